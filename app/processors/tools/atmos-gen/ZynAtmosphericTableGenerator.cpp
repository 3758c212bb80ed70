/*
 * Fits, for each cell of a pressure, humidity, temperature and distance grid, six one-byte codes
 * of two peaking sections to an absorption curve. GenerateTable scales the absorption per metre by
 * the distance to get a target in dB, and FitRecord moves one code at a time until the summed
 * section levels stop getting closer to it. The section levels come from SectionTables, which is
 * built once and then only read, so the parallel chains can share it. Within a chain the distances
 * have to run in order, because each fit starts from the previous one.
 */
#include "processors/tools/atmos-gen/ZynAtmosphericTableGenerator.h"

#include "common/ZynAirAttenuationTables.h"
#include "prediction/core/ZynAirAttenuation.h"
#include "processors/responses/ZynAtmosphericTableLayout.h"

#include <algorithm>
#include <cmath>

namespace ZynAtmosphericTableGen {

namespace Layout = ZynAtmosphericTableLayout;

namespace {

// Sizes the share table and the level arrays and bounds the loops over a target, so a target
// passed to the fit needs at least this many values.
constexpr int kFitPointCount = 14;
// About 4 kHz and 16 kHz, 1 octave, 0 dB.
constexpr Record kStart { 117, 48, 0, 236, 48, 0 };
// Sum of squares of a fit within about 0.05 dB RMS.
constexpr double kCloseFitCost = 14 * 0.05 * 0.05;
constexpr double kBandwidthCap = 2.0; // octaves, as the program caps it

// Largest bandwidth code whose bandwidth does not exceed the cap: larger codes
// would be used as the cap anyway.
int MaxBandwidthCode()
{
    int code = 0;
    // Stops at the first code above the cap, so it relies on bandwidths that rise with the code.
    // Code 0 is accepted untested.
    while (code + 1 < Layout::kCodeCount && airAtten_Octave3dBVector[code + 1] <= kBandwidthCap)
        ++code;
    return code;
}

// Per centre code, bandwidth code and fit point, the share r with which a
// section's power gain g^2 enters: |H|^2 = 1 + (g^2 - 1) r, where
// r = v^2 / (u^2 + v^2), u = 1 - x^2, v = x / Q, x = f / fc, Q = 1.43 / bw.
// This is the magnitude of the boost form of the program's peaking section.
struct SectionTables
{
    // Initialised before the constructor body runs, which needs it to size and index the shares.
    int maxBandwidthCode = MaxBandwidthCode();
    std::vector<double> share; // [centre][bandwidth][point]
    double powerGainMinusOne[Layout::kCodeCount];

    SectionTables()
    {
        const std::vector<double>& points = FitFrequencies();
        share.resize(size_t(Layout::kCodeCount) * (maxBandwidthCode + 1) * kFitPointCount);
        for (int c = 0; c < Layout::kCodeCount; ++c) {
            for (int b = 0; b <= maxBandwidthCode; ++b) {
                // One octave gives Q = 1.43, two octaves 0.715.
                const double q = 1.43 / std::min(double(airAtten_Octave3dBVector[b]), kBandwidthCap);
                for (int j = 0; j < kFitPointCount; ++j) {
                    const double x = points[j] / double(airAtten_FcVector[c]);
                    const double u = 1.0 - x * x;
                    const double v = x / q;
                    // At the centre x = 1, so u = 0 and r = 1: the full gain applies. With Q =
                    // 1.43 and x = 2, u = -3 and v is about 1.4, so r is about 0.18 and a 10 dB
                    // section still adds about 4.2 dB.
                    share[Index(c, b, j)] = v * v / (u * u + v * v);
                }
            }
        }
        // A 0 dB code gives 0, so its section is flat whatever its centre and bandwidth; 10 dB
        // gives 9.
        for (int g = 0; g < Layout::kCodeCount; ++g)
            powerGainMinusOne[g] = std::pow(10.0, double(airAtten_GaindBVector[g]) / 10.0) - 1.0;
    }

    size_t Index(int c, int b, int j) const
    {
        // The point varies fastest, so the values of one section lie side by side and SectionDb
        // can walk them through one pointer.
        return (size_t(c) * (maxBandwidthCode + 1) + b) * kFitPointCount + j;
    }

    void SectionDb(int centre, int bandwidth, int gain, double* out) const
    {
        // The bandwidth code must not exceed maxBandwidthCode, or the index would run into the
        // next centre's shares; UpdateSection clamps it.
        const double* r = &share[Index(centre, bandwidth, 0)];
        const double dbPerNeper = 10.0 / std::log(10.0);
        for (int j = 0; j < kFitPointCount; ++j)
            out[j] = dbPerNeper * std::log(1.0 + powerGainMinusOne[gain] * r[j]);
    }
};

const SectionTables& Tables()
{
    // C++ runs the initialisation of a local static once even when several threads arrive
    // together, so the first chains may call this at the same time.
    static const SectionTables tables;
    return tables;
}

// One candidate of the search. The levels are a cache of the codes: after a code changes,
// UpdateSection must run for its section before Cost reads the state.
struct SearchState
{
    int codes[6];
    double sectionDb[2][kFitPointCount];
};

double Cost(const SearchState& state, const std::vector<double>& target)
{
    double sum = 0.0;
    for (int j = 0; j < kFitPointCount; ++j) {
        // Adding levels in dB multiplies the gains, as for two filters in series.
        const double e = state.sectionDb[0][j] + state.sectionDb[1][j] - target[j];
        sum += e * e;
    }
    return sum;
}

void UpdateSection(SearchState& state, int section)
{
    // Section 0 owns codes 0 to 2 and section 1 owns codes 3 to 5.
    const int* c = &state.codes[3 * section];
    Tables().SectionDb(c[0], std::min(c[1], Tables().maxBandwidthCode), c[2], state.sectionDb[section]);
}

} // namespace

const std::vector<double>& FitFrequencies()
{
    static const std::vector<double> points = [] {
        std::vector<double> values(kFitPointCount);
        // The last point, k = 13, lies at about 19953 Hz.
        for (int k = 0; k < kFitPointCount; ++k)
            values[k] = 1000.0 * std::pow(10.0, k / 10.0);
        return values;
    }();
    return points;
}

std::vector<double> AbsorptionAtFitFrequencies(double temperature, double humidity, double pressure)
{
    const std::vector<double>& points = FitFrequencies();
    std::vector<double> alpha(points.size());
    int32_t count = 0;
    ZynCore::AirAttenuationCoefficients(
        points.data(), int32_t(points.size()), temperature, humidity, pressure, alpha.data(), &count);
    return alpha;
}

std::vector<double> RecordResponseDb(const Record& record)
{
    SearchState state;
    for (int i = 0; i < 6; ++i)
        state.codes[i] = record[i];
    // Both sections must be filled before the sum, as the state starts uninitialised.
    UpdateSection(state, 0);
    UpdateSection(state, 1);
    std::vector<double> level(kFitPointCount);
    for (int j = 0; j < kFitPointCount; ++j)
        level[j] = state.sectionDb[0][j] + state.sectionDb[1][j];
    return level;
}

double FitCost(const Record& record, const std::vector<double>& targetDb)
{
    const std::vector<double> level = RecordResponseDb(record);
    double sum = 0.0;
    for (int j = 0; j < kFitPointCount; ++j)
        sum += (level[j] - targetDb[j]) * (level[j] - targetDb[j]);
    return sum;
}

// Tries each code one step up, then one step down, and sweeps again until no single move helps;
// only then does it take the next smaller step. The result is a local minimum that depends on the
// start.
Record FitRecord(const std::vector<double>& targetDb, const Record& start, bool wide)
{
    // Keeps bandwidth codes inside the share table and all codes within the uint8_t they are cast
    // to at the end.
    const int limits[6] = { 255, Tables().maxBandwidthCode, 255, 255, Tables().maxBandwidthCode, 255 };
    SearchState state;
    for (int i = 0; i < 6; ++i)
        state.codes[i] = std::min(int(start[i]), limits[i]);
    UpdateSection(state, 0);
    UpdateSection(state, 1);
    double best = Cost(state, targetDb);

    static const int wideSteps[] = { 64, 32, 16, 8, 4, 2, 1 };
    static const int warmSteps[] = { 16, 8, 4, 2, 1 };
    const int* steps = wide ? wideSteps : warmSteps;
    // Must equal the lengths of the two step arrays.
    const int stepCount = wide ? 7 : 5;
    for (int s = 0; s < stepCount; ++s) {
        const int step = steps[s];
        bool improved = true;
        while (improved) {
            improved = false;
            for (int coordinate = 0; coordinate < 6; ++coordinate) {
                const int section = coordinate / 3;
                for (int direction : { 1, -1 }) {
                    const int old = state.codes[coordinate];
                    // Clamping lets a large step reach the edge: 250 + 16 becomes 255. From 255
                    // the same step changes nothing and is skipped.
                    const int value = std::clamp(old + direction * step, 0, limits[coordinate]);
                    if (value == old)
                        continue;
                    SearchState trial = state;
                    trial.codes[coordinate] = value;
                    UpdateSection(trial, section);
                    const double cost = Cost(trial, targetDb);
                    // The strict comparison makes the cost fall with each accepted move, so the
                    // search cannot cycle among equal fits and must end.
                    if (cost < best) {
                        best = cost;
                        state = trial;
                        improved = true;
                        break;
                    }
                }
            }
        }
    }
    Record result;
    for (int i = 0; i < 6; ++i)
        result[i] = uint8_t(state.codes[i]);
    return result;
}

std::vector<uint8_t> GenerateTable()
{
    std::vector<uint8_t> table(size_t(Layout::kTableBytes), 0);
    const int chains = Layout::kPressureCount * Layout::kHumidityCount * Layout::kTemperatureCount;
    // Each chain runs over the distances of one pressure, humidity and
    // temperature, warm-started from the previous distance; chains are
    // independent, so the bytes do not depend on the thread count.
#pragma omp parallel for schedule(dynamic, 8)
    for (int chain = 0; chain < chains; ++chain) {
        // Temperature varies fastest, then humidity, then pressure. With 10 temperatures and 5
        // humidities, for instance, chain 57 gives t = 7, h = 5 % 5 = 0 and p = 57 / 50 = 1.
        const int t = chain % Layout::kTemperatureCount;
        const int h = (chain / Layout::kTemperatureCount) % Layout::kHumidityCount;
        const int p = chain / (Layout::kTemperatureCount * Layout::kHumidityCount);
        const std::vector<double> alpha = AbsorptionAtFitFrequencies(airAtten_temperatureArray[t],
            airAtten_humidityArray[h], 1000.0 * double(airAtten_pressureArray[p]));
        Record record = kStart;
        for (int d = 0; d < Layout::kDistanceCount; ++d) {
            // Absorption in dB grows in proportion to distance, so one alpha curve serves the
            // whole chain.
            std::vector<double> target(alpha.size());
            for (size_t j = 0; j < alpha.size(); ++j)
                target[j] = alpha[j] * double(airAtten_distanceArray[d]);
            // The warm start follows the previous distance; unless its fit is
            // already close, a search from the fixed start may leave a poor
            // local minimum.
            record = FitRecord(target, record, false);
            const double warmCost = FitCost(record, target);
            if (warmCost > kCloseFitCost) {
                const Record fresh = FitRecord(target, kStart, true);
                if (FitCost(fresh, target) < warmCost)
                    record = fresh;
            }
            // Lower centre frequency first.
            Record stored = record;
            // Swapping whole sections leaves the summed level unchanged. It is done on a copy, so
            // the next distance starts from the order the search left.
            if (stored[3] < stored[0])
                std::swap_ranges(stored.begin(), stored.begin() + 3, stored.begin() + 3);
            const long long offset = Layout::RecordOffset(p, d, h, t);
            // Threads write here without a lock, which relies on RecordOffset giving each cell its
            // own bytes.
            std::copy(stored.begin(), stored.end(), table.begin() + offset);
        }
    }
    return table;
}

} // namespace ZynAtmosphericTableGen
