#include "prediction/core/ZynDirectivityCache.h"

#include <filesystem>

namespace ZynCore {

ZynDirectivityCache::ZynDirectivityCache(int64_t capacityBytes)
    : m_capacityBytes(capacityBytes)
{ }

std::shared_ptr<const ZynDirectivityBandCodes> ZynDirectivityCache::Band(
    const std::string& path, double bandStartFrequency, int32_t N)
{
    namespace fs = std::filesystem;
    std::error_code error;
    Entry key;
    if (!path.empty()) {
        const fs::path canonical = fs::canonical(path, error);
        if (!error) {
            key.canonicalPath = canonical.string();
            key.size = fs::file_size(canonical, error);
        }
        if (!error) {
            const auto time = fs::last_write_time(canonical, error);
            key.modified = static_cast<int64_t>(time.time_since_epoch().count());
        }
    }
    key.bandStart = bandStartFrequency;
    key.bandSize = N;

    if (path.empty() || error) {
        ++m_fileReads;
        return std::make_shared<const ZynDirectivityBandCodes>(
            ReadDirectivityBandCodes(path, bandStartFrequency, N));
    }

    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->canonicalPath == key.canonicalPath && it->size == key.size && it->modified == key.modified
            && it->bandStart == key.bandStart && it->bandSize == key.bandSize) {
            m_entries.splice(m_entries.begin(), m_entries, it);
            return m_entries.front().codes;
        }
    }

    ++m_fileReads;
    key.codes = std::make_shared<const ZynDirectivityBandCodes>(
        ReadDirectivityBandCodes(path, bandStartFrequency, N));
    const int64_t bytes = key.codes->byteSize();
    auto result = key.codes;
    m_entries.push_front(std::move(key));
    m_bytesHeld += bytes;
    while (m_bytesHeld > m_capacityBytes && m_entries.size() > 1) {
        m_bytesHeld -= m_entries.back().codes->byteSize();
        m_entries.pop_back();
    }
    if (m_bytesHeld > m_capacityBytes) {
        m_bytesHeld = 0;
        m_entries.clear();
    }
    return result;
}

void ZynDirectivityCache::Clear()
{
    m_entries.clear();
    m_bytesHeld = 0;
    m_workBlock.reset();
    m_workBlockSize = 0;
}

double* ZynDirectivityCache::WorkBlock(std::size_t count)
{
    if (count > m_workBlockSize) {
        m_workBlock.reset();
        m_workBlock.reset(new double[count]);
        m_workBlockSize = count;
    }
    return m_workBlock.get();
}

} // namespace ZynCore
