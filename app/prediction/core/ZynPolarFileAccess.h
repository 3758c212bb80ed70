// Positioned reads of directivity data files through the core's file table.
// Bytes beyond the end of the file read as zero. The files are little-endian,
// as is every host the program is built for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace ZynCore {

// Opens a path in a slot of the core's file table for the handle's lifetime.
// stream() is null when the file cannot be opened or no slot is free.
class ZynCoreFileHandle
{
public:
    explicit ZynCoreFileHandle(const std::string& path);
    ~ZynCoreFileHandle();
    ZynCoreFileHandle(const ZynCoreFileHandle&) = delete;
    ZynCoreFileHandle& operator=(const ZynCoreFileHandle&) = delete;

    std::FILE* stream() const { return m_stream; }

private:
    double m_fileId = -1;
    std::FILE* m_stream = nullptr;
};

// Reads `count` bytes from `offset`; the unread tail is zero. Returns the bytes read.
std::size_t ReadBytesAt(std::FILE* stream, int64_t offset, void* buffer, std::size_t count);
// The same without moving the stream: positioned reads of its file, so that
// several threads may read one open file at once.
std::size_t ReadBytesAtConcurrently(std::FILE* stream, int64_t offset, void* buffer, std::size_t count);
// One float64 at `offset`; false (value untouched) when the file ends before it.
bool ReadFloat64At(std::FILE* stream, int64_t offset, double& value);
// `count` uint16 codes from `offset`, missing ones 0.
void ReadCodesAt(std::FILE* stream, int64_t offset, uint16_t* codes, std::size_t count);
uint16_t ReadCodeAt(std::FILE* stream, int64_t offset);

} // namespace ZynCore
