// The core's signal utilities in the program's containers: the measurement
// viewer delays a trace's impulse response and smooths its frequency response
// (the jet colour lookup table is filled by model/scene/vtk/ZynColourTables.h,
// included here for the callers of both). Safe on the GUI thread
// while a prediction runs: they touch no core state but its initialised flag.
#pragma once

#include "model/scene/vtk/ZynColourTables.h"
#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QVector>

#include <cstdint>

// Length of a trace's impulse response (2^17 samples at 48 kHz).
constexpr int ZynTraceImpulseLength = 131072;

// The samples shifted circularly by delayMs (ZynCore::DelaySignal): a positive
// delay moves the content towards the start. A trace's response of
// ZynTraceImpulseLength samples gives as many; any other length gives the
// shifted signal at its own length; an empty input gives an empty result.
QVector<float> DelayImpulseResponse(const QVector<float>& samples, double delayMs);

// The first 512 values of `in` smoothed over 1/fraction octave into the first
// 512 values of `out` (`in` may be `out`). Either vector shorter than 512
// values leaves `out` unchanged.
void SmoothFrequencyResponse(const ZynComplexResponse& in, ZynComplexResponse& out, int fraction);
