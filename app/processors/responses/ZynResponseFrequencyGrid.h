// The fixed frequency grid of every output response: 512 points on a
// 1/48-octave scale, entry i = 500 * 2^((i - 256) / 48) Hz rounded to one
// decimal (12.4 Hz to 19869.7 Hz).
#pragma once

#include <QVector>

#include <complex>

constexpr int ZynResponsePointCount = 512;

using ZynComplex = std::complex<double>;
using ZynComplexResponse = QVector<ZynComplex>;

// Built on first use and constant afterwards; safe to read from any thread.
const QVector<float>& ResponseFrequencyGrid();
