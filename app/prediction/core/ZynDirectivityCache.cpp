/*
 * Serves band codes and decoded blocks from a list ordered by last use, reading or decoding on a
 * miss. Band and DecodedBand both go through Lookup, which returns either a list entry or, for a
 * result that cannot be cached, loose codes. Codes and decoded blocks are counted against separate
 * byte limits, so each removal has to lower both counters. Results are shared pointers and stay
 * valid for their holders after the cache drops them. BeginRun belongs before the first lookup of
 * a run, since its clean-up relies on the run number that lookups record.
 */
#include "prediction/core/ZynDirectivityCache.h"

#include "prediction/core/ZynPolarDataFile.h"

#include <chrono>
#include <filesystem>

namespace ZynCore {

namespace {

// Files modified less than this before they were read are read again by the
// next run.
constexpr std::chrono::seconds kRecentWrite(2);

} // namespace

ZynDirectivityCache::ZynDirectivityCache(int64_t capacityBytes, int64_t decodedCapacityBytes)
    : m_capacityBytes(capacityBytes)
    , m_decodedCapacityBytes(decodedCapacityBytes)
{ }

// Sets `uncached` exactly when it returns null. The returned pointer is for immediate use: a later
// lookup, BeginRun or Clear may remove the entry.
ZynDirectivityCache::Entry* ZynDirectivityCache::Lookup(const std::string& path, double bandStartFrequency,
    int32_t N, std::shared_ptr<const ZynDirectivityBandCodes>& uncached)
{
    namespace fs = std::filesystem;
    std::error_code error;
    Entry key;
    if (!path.empty()) {
        // Each step runs only if the one before succeeded, so `error` still holds the first
        // failure below. Size and time are taken before the codes are read: if a write in between
        // changes either, the next lookup misses and reads again.
        const fs::path canonical = fs::canonical(path, error);
        if (!error) {
            key.canonicalPath = canonical.string();
            key.size = fs::file_size(canonical, error);
        }
        if (!error) {
            const auto time = fs::last_write_time(canonical, error);
            key.modified = static_cast<int64_t>(time.time_since_epoch().count());
            // A file written just before it is read may be written again
            // within the same tick of the file system's clock, leaving size
            // and time as they were.
            key.recent = !error && fs::file_time_type::clock::now() - time < kRecentWrite;
        }
    }
    key.bandStart = bandStartFrequency;
    key.bandSize = N;

    if (path.empty() || error) {
        ++m_fileReads;
        uncached = std::make_shared<const ZynDirectivityBandCodes>(
            ReadDirectivityBandCodes(path, bandStartFrequency, N));
        return nullptr;
    }

    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->canonicalPath == key.canonicalPath && it->size == key.size && it->modified == key.modified
            && it->bandStart == key.bandStart && it->bandSize == key.bandSize) {
            // Splicing relinks the node without copying it, and the new lastRun lets its decoded
            // blocks survive the next BeginRun.
            m_entries.splice(m_entries.begin(), m_entries, it);
            m_entries.front().lastRun = m_run;
            return &m_entries.front();
        }
    }

    ++m_fileReads;
    key.codes = std::make_shared<const ZynDirectivityBandCodes>(
        ReadDirectivityBandCodes(path, bandStartFrequency, N));
    // Taken before the entry is moved into the list, which leaves key.codes null.
    const int64_t bytes = key.codes->byteSize();
    key.lastRun = m_run;
    m_entries.push_front(std::move(key));
    m_bytesHeld += bytes;
    // The new entry stays (at the front) while it is the only one, even above the cap.
    while (m_bytesHeld > m_capacityBytes && m_entries.size() > 1) {
        // The least recently used entry goes first. Its sizes are subtracted while it still
        // exists.
        m_bytesHeld -= m_entries.back().codes->byteSize();
        DropDecoded(m_entries.back());
        m_entries.pop_back();
    }
    if (m_bytesHeld > m_capacityBytes) {
        // Reached when the new band alone exceeds the limit. The codes are saved for the caller
        // before Clear empties the cache, source setup included.
        uncached = m_entries.front().codes;
        Clear();
        return nullptr;
    }
    return &m_entries.front();
}

std::shared_ptr<const ZynDirectivityBandCodes> ZynDirectivityCache::Band(
    const std::string& path, double bandStartFrequency, int32_t N)
{
    std::shared_ptr<const ZynDirectivityBandCodes> uncached;
    Entry* entry = Lookup(path, bandStartFrequency, N, uncached);
    return entry ? entry->codes : uncached;
}

ZynDecodedDirectivityBand ZynDirectivityCache::DecodedBand(
    const std::string& path, double bandStartFrequency, int32_t N, int32_t firstEntry, int32_t width)
{
    std::shared_ptr<const ZynDirectivityBandCodes> uncached;
    Entry* entry = Lookup(path, bandStartFrequency, N, uncached);
    if (!entry)
        return DecodeDirectionSplit(std::move(uncached), firstEntry, width);
    // One entry can hold several blocks, one for each combination of firstEntry and width.
    for (const Decoded& decoded : entry->decoded) {
        if (decoded.firstEntry == firstEntry && decoded.width == width)
            return { entry->codes, decoded.block, true };
    }
    ZynDecodedDirectivityBand band = DecodeDirectionSplit(entry->codes, firstEntry, width);
    // At width 49 this is 51,085,440 bytes, so the default budget holds seven such blocks and an
    // eighth is returned without being kept. The kernel slack is not counted, and DropDecoded must
    // use the same formula or the counter drifts.
    const int64_t bytes = 2 * static_cast<int64_t>(width) * kPolarDirections * int64_t(sizeof(double));
    if (m_decodedBytesHeld + bytes <= m_decodedCapacityBytes) {
        entry->decoded.push_back({ firstEntry, width, band.block });
        m_decodedBytesHeld += bytes;
        band.kept = true;
    }
    return band;
}

void ZynDirectivityCache::DropDecoded(Entry& entry)
{
    for (const Decoded& decoded : entry.decoded)
        m_decodedBytesHeld
            -= 2 * static_cast<int64_t>(decoded.width) * kPolarDirections * int64_t(sizeof(double));
    entry.decoded.clear();
}

void ZynDirectivityCache::BeginRun()
{
    m_sourceSetup.reset();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        // Dropped even if the previous run used it, because an unchanged size and time do not
        // prove that its content is current.
        if (it->recent) {
            m_bytesHeld -= it->codes->byteSize();
            DropDecoded(*it);
            it = m_entries.erase(it);
            continue;
        }
        // m_run still has the previous run's number here, so it must be raised after the loop. If
        // that run was 4, an entry last used in run 3 loses its blocks and one used in run 4 keeps
        // them.
        if (it->lastRun < m_run)
            DropDecoded(*it);
        ++it;
    }
    ++m_run;
}

// Leaves the read count and the run number as they are, so Clear can be called in the middle of a
// run.
void ZynDirectivityCache::Clear()
{
    m_sourceSetup.reset();
    m_entries.clear();
    m_bytesHeld = 0;
    m_decodedBytesHeld = 0;
}

} // namespace ZynCore
