// Per-run cache of directivity band reads for the level map. The prediction's
// calculator owns one for the length of a run and hands it to every
// SplMapPrediction call, so each data file is read once per run and band even
// when several surfaces and reflections use it.
//
// It keeps the raw band codes (2 x 65,160 x N uint16, about 12.8 MB per file at
// N = 49), keyed by canonical path, file size, modification time, band start
// and N, and drops the least recently used entries beyond its byte cap. Paths
// that are empty or cannot be resolved are read directly and never cached.
// Not thread-safe: it is used on the prediction worker thread only.
#pragma once

#include "prediction/core/ZynDirectivityBand.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>

namespace ZynCore {

class ZynDirectivityCache
{
public:
    static constexpr int64_t kDefaultCapacityBytes = int64_t(512) << 20;

    explicit ZynDirectivityCache(int64_t capacityBytes = kDefaultCapacityBytes);

    // The band codes of `path` (already cut after ".pol3d"), read on a miss.
    std::shared_ptr<const ZynDirectivityBandCodes> Band(
        const std::string& path, double bandStartFrequency, int32_t N);

    // Files read through this cache (misses and uncacheable paths).
    int64_t fileReads() const { return m_fileReads; }
    int64_t bytesHeld() const { return m_bytesHeld; }
    void Clear();

    // Scratch block of at least `count` doubles for the level map's directivity
    // slots, kept between calls so that each surface does not fault in a new
    // block of several hundred MB. Its contents are unspecified.
    double* WorkBlock(std::size_t count);

private:
    struct Entry
    {
        std::string canonicalPath;
        uintmax_t size = 0;
        int64_t modified = 0;
        double bandStart = 0.0;
        int32_t bandSize = 0;
        std::shared_ptr<const ZynDirectivityBandCodes> codes;
    };

    int64_t m_capacityBytes;
    int64_t m_bytesHeld = 0;
    int64_t m_fileReads = 0;
    std::list<Entry> m_entries; // most recently used first
    std::unique_ptr<double[]> m_workBlock;
    std::size_t m_workBlockSize = 0;
};

} // namespace ZynCore
