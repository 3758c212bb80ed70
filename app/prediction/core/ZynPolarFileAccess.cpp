#include "prediction/core/ZynPolarFileAccess.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynNumericArray.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ZynCore {

ZynCoreFileHandle::ZynCoreFileHandle(const std::string& path)
{
    if (path.empty())
        return;
    ZynArrayPtr name(CreateCharRow(path));
    const int8_t id = OpenCoreFile(*name);
    if (id < 0)
        return;
    m_fileId = id;
    m_stream = GetCoreFileStream(m_fileId);
}

ZynCoreFileHandle::~ZynCoreFileHandle()
{
    if (m_stream)
        CloseCoreFile(m_fileId);
}

std::size_t ReadBytesAt(std::FILE* stream, int64_t offset, void* buffer, std::size_t count)
{
    std::size_t got = 0;
    if (stream && offset >= 0 && fseeko(stream, static_cast<off_t>(offset), SEEK_SET) == 0)
        got = std::fread(buffer, 1, count, stream);
    if (got < count)
        std::memset(static_cast<char*>(buffer) + got, 0, count - got);
    return got;
}

std::size_t ReadBytesAtConcurrently(std::FILE* stream, int64_t offset, void* buffer, std::size_t count)
{
    std::size_t got = 0;
    const int fd = stream && offset >= 0 ? fileno(stream) : -1;
    while (fd >= 0 && got < count) {
        const ssize_t n
            = pread(fd, static_cast<char*>(buffer) + got, count - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got < count)
        std::memset(static_cast<char*>(buffer) + got, 0, count - got);
    return got;
}

bool ReadFloat64At(std::FILE* stream, int64_t offset, double& value)
{
    double v = 0.0;
    if (ReadBytesAt(stream, offset, &v, sizeof v) != sizeof v)
        return false;
    value = v;
    return true;
}

void ReadCodesAt(std::FILE* stream, int64_t offset, uint16_t* codes, std::size_t count)
{
    const std::size_t got = ReadBytesAt(stream, offset, codes, count * sizeof(uint16_t));
    // A half code at the very end counts as missing.
    if (got % 2)
        codes[got / 2] = 0;
}

uint16_t ReadCodeAt(std::FILE* stream, int64_t offset)
{
    uint16_t code = 0;
    ReadCodesAt(stream, offset, &code, 1);
    return code;
}

} // namespace ZynCore
