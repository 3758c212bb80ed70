// Cache of directivity band reads for the level map. The prediction's
// calculator owns one and hands it to every SplMapPrediction call, so each
// data file is read once per band even when several surfaces, reflections and
// runs use it. Every lookup checks the file's size and modification time: a
// file that changed is read again. A file read within two seconds of its last
// write is kept for that run only: a second write in the same tick of the
// file system's clock would leave its size and time unchanged. Within a run
// the level map's later surfaces take the first surface's source setup
// (SourceSetup) and look no file up.
//
// It keeps the raw band codes (2 x 65,160 x N uint16, about 12.8 MB per file at
// N = 49), keyed by canonical path, file size, modification time, band start
// and N, and drops the least recently used entries beyond its byte cap. Paths
// that are empty or cannot be resolved are read directly and never cached.
//
// Decoded blocks (2 x 65,160 x b doubles, about 51 MB per file at b = 49) are
// kept beside the codes of their entry within a budget of their own. Once the
// budget is full, further blocks are decoded for each call and not kept, so a
// run going round more files than fit keeps the blocks it has rather than
// replacing them one by one. BeginRun gives back the decoded blocks of files
// the previous run did not use, so that blocks of earlier bands do not hold
// the budget.
// Not thread-safe: it is used on the prediction worker thread only.
#pragma once

#include "prediction/core/ZynDirectivityBand.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>

namespace ZynCore {

struct ZynLevelMapSourceSetup;

class ZynDirectivityCache
{
public:
    static constexpr int64_t kDefaultCapacityBytes = int64_t(512) << 20;
    static constexpr int64_t kDefaultDecodedCapacityBytes = int64_t(384) << 20;

    explicit ZynDirectivityCache(int64_t capacityBytes = kDefaultCapacityBytes,
        int64_t decodedCapacityBytes = kDefaultDecodedCapacityBytes);

    // The band codes of `path` (already cut after ".pol3d"), read on a miss.
    std::shared_ptr<const ZynDirectivityBandCodes> Band(
        const std::string& path, double bandStartFrequency, int32_t N);

    // The band codes and their block decoded with DecodeDirectivityBand in the
    // direction-split layout (`firstEntry`, `width`).
    ZynDecodedDirectivityBand DecodedBand(
        const std::string& path, double bandStartFrequency, int32_t N, int32_t firstEntry, int32_t width);

    // Files read through this cache (misses and uncacheable paths).
    int64_t fileReads() const { return m_fileReads; }
    int64_t bytesHeld() const { return m_bytesHeld; }
    int64_t decodedBytesHeld() const { return m_decodedBytesHeld; }
    void Clear();
    // Starts a run: entries read within two seconds of their file's last
    // write are dropped; entries not looked up in the previous run keep their
    // codes but lose their decoded blocks. The source setup is dropped.
    void BeginRun();

    // The level map's prepared sources of this run (slots, level checks and
    // the decoded blocks they use, all held by this cache), kept by the level
    // map for its next surface: the surfaces of a run share their sources,
    // and the setup is the same for each. Null before the first surface of a
    // run and after Clear.
    const std::shared_ptr<const ZynLevelMapSourceSetup>& SourceSetup() const { return m_sourceSetup; }
    void KeepSourceSetup(std::shared_ptr<const ZynLevelMapSourceSetup> setup)
    {
        m_sourceSetup = std::move(setup);
    }

private:
    struct Decoded
    {
        int32_t firstEntry = 0;
        int32_t width = 0;
        std::shared_ptr<const double[]> block;
    };
    struct Entry
    {
        std::string canonicalPath;
        uintmax_t size = 0;
        int64_t modified = 0;
        double bandStart = 0.0;
        int32_t bandSize = 0;
        std::shared_ptr<const ZynDirectivityBandCodes> codes;
        std::list<Decoded> decoded;
        int64_t lastRun = 0; // the run that last looked it up
        bool recent = false; // read within two seconds of the file's last write
    };

    // The cached entry of `path`, read on a miss; null for an uncacheable path,
    // whose codes then go to `uncached`.
    Entry* Lookup(const std::string& path, double bandStartFrequency, int32_t N,
        std::shared_ptr<const ZynDirectivityBandCodes>& uncached);
    void DropDecoded(Entry& entry);

    int64_t m_capacityBytes;
    int64_t m_decodedCapacityBytes;
    int64_t m_bytesHeld = 0;
    int64_t m_decodedBytesHeld = 0;
    int64_t m_fileReads = 0;
    int64_t m_run = 0;
    std::list<Entry> m_entries; // most recently used first
    std::shared_ptr<const ZynLevelMapSourceSetup> m_sourceSetup;
};

} // namespace ZynCore
