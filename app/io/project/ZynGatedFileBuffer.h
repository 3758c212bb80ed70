// A file read as a std::streambuf, optionally held behind a gate: asked for
// the file offset its reader wants next, the gate gives the offset up to
// which the reader may go (waiting as long as it needs to), or one not past
// the offset asked to refuse the rest, which fails the read there (a stream
// set to throw on badbit throws std::ios_base::failure). It also tells how
// far its reader has taken bytes, for a reader that another one follows.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <streambuf>
#include <vector>

class ZynGatedFileBuffer : public std::streambuf
{
public:
    using Gate = std::function<qint64(qint64 wanted)>;

    // `path` in the file system's encoding.
    explicit ZynGatedFileBuffer(const QByteArray& path, Gate gate = Gate());
    ~ZynGatedFileBuffer() override;
    ZynGatedFileBuffer(const ZynGatedFileBuffer&) = delete;
    ZynGatedFileBuffer& operator=(const ZynGatedFileBuffer&) = delete;

    bool IsOpen() const { return m_file >= 0; }
    // Whether the reader was given any byte.
    bool Served() const { return m_served; }
    // The file offset of the next byte the reader takes.
    qint64 Consumed() const { return m_start + (gptr() - eback()); }

protected:
    int_type underflow() override;
    pos_type seekoff(
        off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;

private:
    int m_file = -1;
    Gate m_gate;
    std::vector<char> m_buffer;
    // The file offset of the buffer's first byte.
    qint64 m_start = 0;
    bool m_served = false;
};
