// Generator of the air-absorption filter table "atmos.bin": for every
// pressure, distance, humidity and temperature of the table's grids, two
// peaking sections (as codes) whose boost best matches, in the least-squares
// sense, the ISO 9613-1 absorption over the distance on 1/3-octave points
// from 1 to 20 kHz. Deterministic: the same bytes on every run and thread count.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ZynAtmosphericTableGen {

// Centre, bandwidth and gain code of section 1, then of section 2.
using Record = std::array<uint8_t, 6>;

// 1000 * 10^(k/10) Hz, k = 0 to 13.
const std::vector<double>& FitFrequencies();

// Absorption in dB per metre at the fit frequencies (degrees C, %, Pa).
std::vector<double> AbsorptionAtFitFrequencies(double temperature, double humidity, double pressure);

// Level in dB of a record's two sections at the fit frequencies, with the
// bandwidth capped at 2 octaves as the program applies it.
std::vector<double> RecordResponseDb(const Record& record);

// Sum of squared differences between a record's level and the target.
double FitCost(const Record& record, const std::vector<double>& targetDb);

// Least-squares fit of a record to `targetDb` by a pattern search over the
// codes, starting from `start`; `wide` starts with coarser steps.
Record FitRecord(const std::vector<double>& targetDb, const Record& start, bool wide);

// The whole table in file layout.
std::vector<uint8_t> GenerateTable();

} // namespace ZynAtmosphericTableGen
