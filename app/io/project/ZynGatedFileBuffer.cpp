/*
 * Serves a file through one buffer that is refilled with pread at an offset worked out from the
 * buffer's own position, so the descriptor itself is never moved. A refill carries the last bytes
 * already read to the front for putting back, then asks the gate how far it may go. Seeking reads
 * nothing: it drops the buffered bytes and moves the start offset, and the next refill continues
 * from there.
 */
#include "io/project/ZynGatedFileBuffer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ios>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr size_t bufferBytes = size_t(1) << 20;
// Bytes kept before the next ones for the reader to put back.
constexpr size_t putBackBytes = 16;

} // namespace

ZynGatedFileBuffer::ZynGatedFileBuffer(const QByteArray& path, Gate gate)
    : m_gate(std::move(gate))
    , m_buffer(bufferBytes + putBackBytes)
{
    do {
        m_file = open(path.constData(), O_RDONLY | O_CLOEXEC);
    } while (m_file < 0 && errno == EINTR);
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data());
}

ZynGatedFileBuffer::~ZynGatedFileBuffer()
{
    if (m_file >= 0)
        close(m_file);
}

ZynGatedFileBuffer::int_type ZynGatedFileBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    char* const data = m_buffer.data();
    // The offset just past the buffered bytes. With m_start 0 and 1048576 bytes held, next is
    // 1048576, 16 bytes are kept and m_start becomes 1048560, so Consumed() still gives 1048576.
    const qint64 next = m_start + (egptr() - eback());
    const size_t keep = std::min<size_t>(size_t(egptr() - eback()), putBackBytes);
    std::memmove(data, egptr() - keep, keep);
    m_start = next - qint64(keep);
    // Done before the gate and the read, so that a refusal or an end of file leaves an empty get
    // area with an unchanged position.
    setg(data, data + keep, data + keep);
    if (m_file < 0)
        return traits_type::eof();
    const qint64 limit = m_gate ? m_gate(next) : std::numeric_limits<qint64>::max();
    // Not an end of the file: a token cut there must not pass for a whole one.
    if (limit <= next)
        throw std::ios_base::failure("the text is not given further");
    const size_t want = size_t(std::min<qint64>(qint64(bufferBytes), limit - next));
    ssize_t got = 0;
    do {
        got = pread(m_file, data + keep, want, off_t(next));
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return traits_type::eof();
    m_served = true;
    setg(data, data + keep, data + keep + got);
    return traits_type::to_int_type(*gptr());
}

ZynGatedFileBuffer::pos_type ZynGatedFileBuffer::seekoff(
    off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode)
{
    if (direction == std::ios_base::cur)
        return seekpos(pos_type(off_type(Consumed()) + offset), mode);
    if (direction == std::ios_base::beg)
        return seekpos(pos_type(offset), mode);
    return pos_type(off_type(-1));
}

ZynGatedFileBuffer::pos_type ZynGatedFileBuffer::seekpos(pos_type position, std::ios_base::openmode mode)
{
    const qint64 to = qint64(off_type(position));
    if (!(mode & std::ios_base::in) || to < 0)
        return pos_type(off_type(-1));
    if (to == Consumed())
        return position;
    // Read again from there; the gate still bounds what is read.
    m_start = to;
    // The empty get area makes Consumed() equal m_start at once and sends the next read to
    // underflow().
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data());
    return position;
}
