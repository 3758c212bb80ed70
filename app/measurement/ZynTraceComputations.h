// Turns predicted responses and processor-output responses into the curves of
// the measurement viewer's traces, and applies smoothing and the trace delay.
// Levels are 20 log10 of the magnitude (dB), phases atan2 in degrees, both as
// float; frequency curves have the 512 analysis frequencies as x.
//
// GUI thread only. The data manager calls the two fills while it holds its
// mutex over the stored results; nothing here takes a lock.
#pragma once

#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QString>
#include <QVector>

class ZynHeadroomTrace;
class ZynMeasurementTrace;
class ZynOutputChannel;
struct ZynPredictedResponse;

// The headroom spectra and levels of one microphone.
struct ZynPredictedSpectra
{
    QVector<float> rms;
    QVector<float> peak;
    QVector<float> rmsMax;
    QVector<float> peakMax;
    double levelA = 0.0;
    double levelC = 0.0;
    double levelZ = 0.0;
    double levelPeak = 0.0;
    double levelPeakMax = 0.0;
};

// Times (ms) of the 131072 impulse samples, (i - 65536) * 1000 / 48000 in
// single precision; built once and shared.
QVector<float> GetIfftTimeAxis();

// Each point multiplied by cos(phi) + j sin(phi), phi = 2 pi f delayMs / 1000,
// f the analysis frequency of the point; points beyond the grid stay.
ZynComplexResponse DelayComplexResponse(const ZynComplexResponse& response, double delayMs);

// Smooths in place for "1/3 Octave Smoothing" and "1/6 Octave Smoothing";
// any other text, or fewer than 512 points, leaves the response alone.
void SmoothComplexResponse(const QString& smoothing, ZynComplexResponse& response);

// Rebuilds every frequency curve, the impulse and the complex responses of
// the trace from a microphone's prediction and the output's processor
// response. Without an active output (null or muted) the seven frequency
// curves get empty y. Nothing happens when the predicted response is empty.
void FillTraceFromPrediction(
    const ZynOutputChannel* output, ZynMeasurementTrace* trace, const ZynPredictedResponse& response);

// Rebuilds the processor curves and response of the trace from the output.
void FillProcessorCurves(const ZynOutputChannel& output, ZynMeasurementTrace* trace);

// Recomputes the result and room level and phase from the stored complex
// responses with the smoothing; the room curves are emptied when the trace
// has no (complete) processor response. x stays.
void SmoothTraceCurves(const QString& smoothing, ZynMeasurementTrace* trace);

// Recomputes the phases (delay before smoothing) and the delayed impulse of
// the trace and stores the delay as its ResultValue; the level curves stay.
// A trace without a result response is left unchanged.
void ApplyTraceDelay(
    const ZynOutputChannel& output, ZynMeasurementTrace* trace, double delayMs, const QString& smoothing);

// SmoothTraceCurves, then ApplyTraceDelay.
void RefreshLiveTrace(
    ZynMeasurementTrace* trace, const ZynOutputChannel& output, double delayMs, const QString& smoothing);

// Moves the trace's ResultValue delay into its complex result and impulse;
// the curves and ResultValue stay (they already show the delay).
void BakeTraceDelay(ZynMeasurementTrace* trace);

// Level and phase of the smoothed result, and of the smoothed result over the
// processor response when the trace has one; no delay. Empty series for a
// trace without a result response.
void ComputeTraceCurves(const QString& smoothing, const ZynMeasurementTrace& trace,
    QVector<float>& resultLevel, QVector<float>& resultPhase, QVector<float>& roomLevel,
    QVector<float>& roomPhase);

// Replaces the four spectra (y only) and the five levels of the headroom trace.
void FillHeadroomSpectra(ZynHeadroomTrace* trace, const ZynPredictedSpectra& spectra);

// The viewer's names for the operations above.
inline void RecomputeStoredTraceCurves(const QString& smoothing, ZynMeasurementTrace* trace)
{
    SmoothTraceCurves(smoothing, trace);
}
inline void FillTraceProcessorCurves(const ZynOutputChannel& output, ZynMeasurementTrace* trace)
{
    FillProcessorCurves(output, trace);
}
