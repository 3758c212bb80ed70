// Per-point pressure accumulation of the level map: for every point and band
// frequency, the complex pressure the sources of one chunk add at that point.
//
// Layouts: the band pressures P hold, per point i, b real parts then b
// imaginary parts at 2 b i. A slot's directivity block holds per direction d
// its b magnitudes then b phases in quarter turns at 2 b d (65,160
// directions).
#pragma once

#include <cstdint>
#include <vector>

namespace ZynCore {

// One chunk of sources, prepared by SplMapPrediction. Slot l of Ns.
struct ZynLevelMapSlots
{
    int32_t slotCount = 0; // Ns
    int32_t bandSize = 0; // b
    std::vector<double> x, y, z; // positions
    std::vector<double> axes; // 9 per slot: row i, column j at 9 l + 3 i + j
    std::vector<double> bandRe, bandIm; // Hb at b l + k
    std::vector<double> gain; // linear g
    std::vector<double> extraDelay; // r
    std::vector<double> dataDelay; // tau, corrected for the speed of sound
    std::vector<double> referenceDistance; // d_ref
    // Block of slot l: 2 b 65160 values, then kKernelRowSlack readable ones.
    std::vector<const double*> directivity;
    // Non-zero: the block's magnitudes are taken divided by this (the clip
    // factor of an overloaded source), exactly as if the block had been divided.
    std::vector<double> clipDivisor;

    void Resize(int32_t slots, int32_t b);
    const double* SlotDirectivity(int32_t l) const { return directivity[static_cast<std::size_t>(l)]; }
};

struct ZynLevelMapBand
{
    int32_t size = 0; // b
    const double* frequencies = nullptr; // f_k, b values
    const double* alpha = nullptr; // dB/m, b values
    bool airAttenuation = false;
    double speedOfSound = 0.0;
};

struct ZynLevelMapPoints
{
    const double* x = nullptr;
    const double* y = nullptr;
    const double* z = nullptr;
    int64_t count = 0;
};

// Partial chunk: slots 0 .. floor(rem) - 1 are filled; the rest are empty and skipped.
// Returns false when the region ran out of memory (results then unusable).
bool AccumulatePressuresPartial(const ZynLevelMapSlots& slots, const ZynLevelMapBand& band,
    const ZynLevelMapPoints& points, double rem, double* P, uint8_t* valid);
// Full chunk: every slot holds a source.
bool AccumulatePressures(const ZynLevelMapSlots& slots, const ZynLevelMapBand& band,
    const ZynLevelMapPoints& points, double* P, uint8_t* valid);

// Several chunks in one pass over the points, each point's band pressures
// going straight into its level (ComputeBandLevels with `weights`): to the
// bit the levels of accumulating the chunks one after another (the first
// `active` slots of each) into zeroed pressures. A point gets the same result
// on any number of threads.
struct ZynLevelMapChunk
{
    const ZynLevelMapSlots* slots = nullptr;
    int32_t active = 0;
};
bool AccumulateLevels(const std::vector<ZynLevelMapChunk>& chunks, const ZynLevelMapBand& band,
    const ZynLevelMapPoints& points, const double* weights, uint8_t* valid, double* levels);

} // namespace ZynCore
