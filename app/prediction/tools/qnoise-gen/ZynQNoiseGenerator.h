// The Q-Noise excitation signal the program ships: noise with a slow,
// music-like envelope, 2,544,004 samples at 48 kHz, RMS -21.5 dB and peak
// -3.5 dB re 1.0, stored as little-endian doubles without a header.
//
// Generation is deterministic and bit-identical on every build: a fixed-seed
// std::mt19937 and only +, -, *, / and sqrt, with every constant a literal.
#pragma once

#include <string>
#include <vector>

namespace ZynQNoise {

constexpr int kSampleRate = 48000;
// RMS and peak the signal is scaled to: 10^(-21.5/20) and 10^(-3.5/20).
constexpr double kTargetRms = 0.08413951416451952;
constexpr double kTargetPeak = 0.6683439175686147;

// The signal's samples. Throws std::runtime_error if the limiter cannot reach
// the crest factor (a change of the generator, never of the machine).
std::vector<double> GenerateQNoise();

// Writes the samples as little-endian doubles to `path` through a temporary
// file in the same folder and a rename. Returns false with `error` set on failure.
bool WriteQNoiseFile(const std::vector<double>& samples, const std::string& path, std::string& error);

} // namespace ZynQNoise
