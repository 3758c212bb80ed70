/*
 * Builds a directivity file under a temporary name and moves it to its final name once its
 * contents are on disk. WritePol3dFile drives the work: it sets the file length, then has the
 * header, the frequency table and the code pairs placed at absolute offsets. All of them write
 * through one Output, which drops what lies beyond the requested size. Directions and frequencies
 * outside the layout are not written and read back as zeros.
 */
#include "prediction/core/ZynPol3dWriter.h"

#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace ZynCore {

namespace {

// Writes at absolute offsets within a fixed size. The descriptor is borrowed: WritePol3dFile opens
// and closes it.
class Output
{
public:
    Output(int fd, int64_t size)
        : m_fd(fd)
        , m_size(size)
    { }
    // Writes what lies inside the file size; false on a write error.
    bool Put(int64_t offset, const void* data, std::size_t bytes)
    {
        // Data beyond the size counts as written, so a shortened layout runs through the same code
        // as a full one; a real write there would make the file grow.
        if (offset >= m_size)
            return true;
        // A block across the end is cut: with a size of 12290, four bytes at 12288 become two.
        bytes = static_cast<std::size_t>(std::min<int64_t>(static_cast<int64_t>(bytes), m_size - offset));
        const char* p = static_cast<const char*>(data);
        while (bytes > 0) {
            const ssize_t n = pwrite(m_fd, p, bytes, static_cast<off_t>(offset));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            p += n;
            offset += n;
            bytes -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool PutDouble(int64_t offset, double value) { return Put(offset, &value, sizeof value); }

private:
    int m_fd;
    int64_t m_size;
};

bool WriteHeader(Output& out, ZynPol3dFormat format, const ZynPol3dHeader& h)
{
    // The first 1,024 bytes: the unversioned format's header text; no other
    // format reads them.
    bool ok = out.Put(0, h.text.data(), std::min<std::size_t>(h.text.size(), 1024));
    // The unversioned case leaves the number at 1024 as ftruncate made it, zero, which
    // ReadPolarHeader matches to no version.
    switch (format) {
    case ZynPol3dFormat::Unversioned:
        break;
    case ZynPol3dFormat::Version6:
        ok = ok && out.PutDouble(1024, 6.0) && out.PutDouble(1032, h.referenceDistance);
        break;
    case ZynPol3dFormat::Version8:
    case ZynPol3dFormat::Version9:
    case ZynPol3dFormat::Version901: {
        const double version = format == ZynPol3dFormat::Version8 ? 8.0
            : format == ZynPol3dFormat::Version9                  ? 9.0
                                                                  : 901.0;
        ok = ok && out.PutDouble(1024, version) && out.PutDouble(1040, h.delay)
            && out.PutDouble(1048, h.referenceDistance) && out.PutDouble(1072, h.maxLevel0)
            && out.PutDouble(1080, h.maxLevel1);
        // Version 9 ends here although h may hold more: its reader takes the remaining values from
        // a lookup by path, and version 8 gets constants.
        if (ok && format == ZynPol3dFormat::Version901) {
            ok = out.PutDouble(1088, h.maxLevel2) && out.PutDouble(1096, h.clipLevel)
                && out.PutDouble(1168, h.overLimitOffset) && out.PutDouble(1176, h.compressionRatio)
                && out.PutDouble(1184, h.compressionThreshold) && out.PutDouble(1192, h.shelfEnabled)
                && out.PutDouble(1200, h.shelfGain) && out.PutDouble(1208, h.shelfFrequency);
        }
        break;
    }
    }
    return ok;
}

bool WriteCodes(
    Output& out, ZynPol3dFormat format, const ZynPol3dPattern& pattern, const ZynPol3dLayout& layout)
{
    // A negative start moves to 0 without shortening the count: start -3 with count 10 gives 0 to
    // 9. The end is cut at the grid, so start 500 with count 20 gives 500 to 511.
    const int32_t k0 = std::max(0, layout.firstFrequency);
    const int32_t k1 = std::min(kPolarFrequencies, k0 + std::max(0, layout.frequencyCount));
    if (k1 <= k0)
        return true;
    std::vector<int32_t> directions = layout.directions;
    if (directions.empty()) {
        directions.resize(kPolarDirections);
        for (int32_t d = 0; d < kPolarDirections; ++d)
            directions[static_cast<std::size_t>(d)] = d;
    }

    if (format == ZynPol3dFormat::Version6) {
        std::vector<uint16_t> magnitude(kPolarDirections, 0), phase(kPolarDirections, 0);
        for (int32_t k = k0; k < k1; ++k) {
            for (int32_t d : directions) {
                const ZynPol3dCodePair pair = pattern(d, k);
                magnitude[static_cast<std::size_t>(d)] = pair.magnitude;
                phase[static_cast<std::size_t>(d)] = pair.phase;
            }
            const int64_t row = kPolarV6RowBytes * k;
            // With all directions requested, a frequency row is contiguous and goes out in two
            // writes of 130,320 bytes. Listed directions are written one code at a time, leaving
            // the gaps between them unwritten.
            if (layout.directions.empty()) {
                if (!out.Put(kPolarDataOffset + row, magnitude.data(), kPolarV6RowBytes)
                    || !out.Put(kPolarV6PhaseOffset + row, phase.data(), kPolarV6RowBytes))
                    return false;
                continue;
            }
            for (int32_t d : directions) {
                if (!out.Put(kPolarDataOffset + row + 2 * d, &magnitude[static_cast<std::size_t>(d)], 2)
                    || !out.Put(kPolarV6PhaseOffset + row + 2 * d, &phase[static_cast<std::size_t>(d)], 2))
                    return false;
            }
        }
        return true;
    }

    std::vector<uint16_t> codes(2 * static_cast<std::size_t>(k1 - k0));
    for (int32_t d : directions) {
        for (int32_t k = k0; k < k1; ++k) {
            const ZynPol3dCodePair pair = pattern(d, k);
            codes[2 * static_cast<std::size_t>(k - k0)] = pair.magnitude;
            codes[2 * static_cast<std::size_t>(k - k0) + 1] = pair.phase;
        }
        // Each direction takes 2,048 bytes and each frequency 4 of them: direction 10 from
        // frequency 3 starts at 12288 + 20480 + 12 = 32780.
        const int64_t offset = kPolarDataOffset + kPolarDirectionBytes * d + 4 * static_cast<int64_t>(k0);
        if (!out.Put(offset, codes.data(), codes.size() * 2))
            return false;
    }
    return true;
}

} // namespace

ZynPol3dPattern OmniPattern(uint16_t magnitude, uint16_t phase)
{
    return [magnitude, phase](int32_t, int32_t) { return ZynPol3dCodePair { magnitude, phase }; };
}

uint16_t MagnitudeCode(double level)
{
    // 90 dB gives 32768; 180 dB would give 65536, which does not fit 16 bits and is held at 65535.
    const double code = std::round(level * 65536.0 / 180.0);
    return static_cast<uint16_t>(std::max(0.0, std::min(65535.0, code)));
}

ZynPol3dPattern CardioidPattern(double onAxisLevel, uint16_t phase)
{
    std::vector<uint16_t> byPolar(181);
    for (int32_t polar = 0; polar <= 180; ++polar) {
        const double ratio = (1.0 + std::cos(polar * M_PI / 180.0)) / 2.0;
        // At 90 degrees the ratio is 0.5 and the level about 6 dB below the axis. At 180 degrees
        // the ratio reaches 0, whose logarithm is infinite, hence the separate branch.
        const double level = ratio > 0 ? onAxisLevel + 20.0 * std::log10(ratio) : 0.0;
        byPolar[static_cast<std::size_t>(polar)] = MagnitudeCode(level);
    }
    // The table is captured by value since the returned callable outlives this function. The
    // remainder by 181 strips the azimuth from 181 * azimuth + polar.
    return [byPolar, phase](int32_t direction, int32_t) {
        return ZynPol3dCodePair { byPolar[static_cast<std::size_t>(direction % 181)], phase };
    };
}

bool WritePol3dFile(const std::string& path, ZynPol3dFormat format, const ZynPol3dHeader& header,
    const ZynPol3dPattern& pattern, const ZynPol3dLayout& layout, std::string* error)
{
    auto fail = [error](const std::string& message) {
        if (error)
            *error = message;
        return false;
    };
    if (layout.fileSize < 0)
        return fail("Negative file size");
    // A new file of a unique name in the destination folder (mkstemp opens it
    // with O_CREAT | O_EXCL, so no planted file or link is ever followed).
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    // Same folder as the target, since rename cannot cross file systems: "a/b.pol3d" gives
    // "a/.b.pol3d.XXXXXX".
    std::string temporary = (slash == std::string::npos ? std::string() : folder) + "." + base + ".XXXXXX";
    const int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0)
        return fail("Cannot create a temporary file beside " + path + ": " + std::strerror(errno));
    ::fchmod(fd, 0644); // mkstemp makes it private

    Output out(fd, layout.fileSize);
    std::vector<float> frequencies = layout.frequencies;
    // A list of any length other than 512 is replaced by the analysis grid, not just an empty one.
    if (frequencies.size() != static_cast<std::size_t>(kPolarFrequencies)) {
        frequencies.resize(kPolarFrequencies);
        for (int k = 0; k < kPolarFrequencies; ++k)
            frequencies[static_cast<std::size_t>(k)] = static_cast<float>(kAnalysisGridFrequencies[k]);
    }
    // On disk before it takes the final name: a crash leaves the old file or
    // the whole new one, never a torn one.
    bool ok = ftruncate(fd, static_cast<off_t>(layout.fileSize)) == 0 && WriteHeader(out, format, header)
        && out.Put(kPolarFrequencyOffset, frequencies.data(), frequencies.size() * sizeof(float))
        && WriteCodes(out, format, pattern, layout) && ::fsync(fd) == 0;
    // Kept before close, which may change errno.
    int savedErrno = errno;
    // close runs even after a failure, so the descriptor is released either way, and its own error
    // blocks the rename.
    ok = (::close(fd) == 0) && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return fail("Cannot write " + path + ": " + std::strerror(savedErrno));
    }
    // The new directory entry too.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file already has its final name, so failing to open the folder does not change the
    // result.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace ZynCore
