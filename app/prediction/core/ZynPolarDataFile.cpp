/*
 * Turns a file name and a whole-degree direction into 512 complex response values and the header
 * values of the file. ReadPolarDataFile resolves the path, lets ReadPolarHeader choose the format
 * and judge the header, and then converts the stored codes through tables shared by all calls. The
 * chosen format decides both which header offsets are read and where the codes of a direction lie.
 * Data missing from a short file is no error: header fields get extent 0 and codes count as 0.
 */
#include "prediction/core/ZynPolarDataFile.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynModelParameters.h"
#include "prediction/core/ZynNumberText.h"
#include "prediction/core/ZynPolarFileAccess.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace ZynCore {

namespace {

// The value of "Key" in the first 1,024 header characters: the first occurrence
// wholly inside them, followed by at most `fieldLength` characters.
double HeaderTextValue(const char* header, const char* key, int32_t fieldLength, double fallback)
{
    constexpr int32_t kTextLength = 1024;
    const int32_t keyLength = static_cast<int32_t>(std::strlen(key));
    for (int32_t start = 0; start + keyLength <= kTextLength; ++start) {
        if (std::memcmp(header + start, key, static_cast<std::size_t>(keyLength)) != 0)
            continue;
        const int32_t from = start + keyLength;
        // Stops at the end of the text: a "Dly = " starting at 1009 leaves 9 of the 17 characters.
        const int32_t length = std::min(fieldLength, kTextLength - from);
        return ParseNumberPair(header + from, length).re;
    }
    return fallback;
}

ZynPolarField Fixed(double value)
{
    return ZynPolarField { value, 1 };
}

// Judges what the file holds: a field with extent 0 is skipped, so a file that ends early can
// still be valid. Levels need only be finite, which lets the -1000 constants pass.
bool HeaderValuesValid(const ZynPolarFileParameters& p)
{
    auto finite = [](const ZynPolarField& f) { return f.extent == 0 || std::isfinite(f.value); };
    auto atLeast = [](const ZynPolarField& f, double minimum) { return f.extent == 0 || f.value >= minimum; };
    const ZynPolarField* fields[] = { &p.delay, &p.referenceDistance, &p.maxLevel0, &p.maxLevel1,
        &p.maxLevel2, &p.clipLevel, &p.overLimitOffset, &p.compressionRatio, &p.compressionThreshold,
        &p.shelfGain, &p.shelfFrequency };
    for (const ZynPolarField* field : fields)
        if (!finite(*field))
            return false;
    return atLeast(p.delay, 0.0) && atLeast(p.compressionRatio, 0.0) && atLeast(p.shelfFrequency, 0.0)
        && (p.referenceDistance.extent == 0 || p.referenceDistance.value > 0.0);
}

} // namespace

std::string PolarFilePath(const ZynNumericArray& fileName)
{
    const char* chars = ArrayData<const char>(fileName);
    const int64_t length = chars ? ElementCount(fileName) : 0;
    std::string path;
    if (length > 0) {
        const void* end = std::memchr(chars, '\0', static_cast<std::size_t>(length));
        path.assign(chars, end ? static_cast<const char*>(end) : chars + length);
    }
    const std::size_t extension = path.find(".pol3d");
    // In "a.pol3d old" the extension is found at 1, and the cut leaves 7 characters, "a.pol3d".
    if (extension != std::string::npos)
        path.resize(extension + 6);
    return path;
}

const ZynPolarCodeTables& PolarCodeTables()
{
    // About 2 MB, built on the heap and kept until the process ends, so the returned reference
    // does not expire.
    static const ZynPolarCodeTables* tables = [] {
        auto* t = new ZynPolarCodeTables;
        for (int code = 0; code < 65536; ++code) {
            // Code 32768 is 90 dB, an amplitude of about 31,623. Code 0 is 0 dB, an amplitude of 1
            // and not silence; with its phase of -180 degrees, a missing code pair yields about
            // -1.
            const double levelOver20 = static_cast<double>(code) * 180.0 / 65536.0 / 20.0;
            t->interleavedAmplitude[code] = SafePower(10.0, levelOver20);
            t->v6Amplitude[code] = std::exp(levelOver20 * M_LN10);
            const double phase = (static_cast<double>(code) * 360.0 / 65536.0 - 180.0) * M_PI / 180.0;
            ZynComplexValue phasor { 0.0, phase };
            ComplexExp(phasor);
            t->phaseCos[code] = phasor.re;
            t->phaseSin[code] = phasor.im;
        }
        return t;
    }();
    return *tables;
}

ZynPolarFileParameters ReadPolarHeader(std::FILE* stream, const std::string& path, ZynPolarFormat& format)
{
    ZynPolarFileParameters p;
    format = ZynPolarFormat::Unversioned;
    double version = 0.0;
    // A null stream is allowed: it leaves the unversioned format and thereby the text defaults,
    // which ReadPolarDataFile uses as the values of an empty file.
    if (stream && ReadFloat64At(stream, kPolarVersionOffset, version)) {
        if (version == 6.0)
            format = ZynPolarFormat::Version6;
        else if (version == 8.0)
            format = ZynPolarFormat::Version8;
        else if (version == 9.0)
            format = ZynPolarFormat::Version9;
        else if (version == 901.0)
            format = ZynPolarFormat::Version901;
    }

    auto field = [stream](int64_t offset) {
        ZynPolarField f;
        if (ReadFloat64At(stream, offset, f.value))
            f.extent = 1;
        else
            f.value = 0.0;
        return f;
    };

    switch (format) {
    case ZynPolarFormat::Unversioned: {
        // Zero filled, so where the file is too short, or there is none, no key is found and the
        // defaults apply.
        std::vector<char> header(static_cast<std::size_t>(kPolarHeaderBytes), '\0');
        if (stream)
            ReadBytesAt(stream, 0, header.data(), header.size());
        p.delay = Fixed(HeaderTextValue(header.data(), "Dly = ", 17, kPolarDefaultDelay));
        p.referenceDistance
            = Fixed(HeaderTextValue(header.data(), "Distance = ", 5, kPolarDefaultReferenceDistance));
        p.maxLevel0 = Fixed(0.0);
        p.maxLevel1 = Fixed(0.0);
        p.maxLevel2 = Fixed(0.0);
        p.clipLevel = Fixed(24.0);
        break;
    }
    case ZynPolarFormat::Version6:
        // The version field is where a delay would sit; these files carry none.
        p.delay = Fixed(0.0);
        p.referenceDistance = field(1032);
        p.maxLevel0 = Fixed(55.0);
        p.maxLevel1 = Fixed(65.0);
        p.maxLevel2 = Fixed(-1000.0);
        p.clipLevel = Fixed(-1000.0);
        break;
    case ZynPolarFormat::Version8:
    case ZynPolarFormat::Version9:
    case ZynPolarFormat::Version901:
        p.delay = field(1040);
        p.referenceDistance = field(1048);
        p.maxLevel0 = field(1072);
        p.maxLevel1 = field(1080);
        // The remaining values have three sources: version 901 stores them, version 9 looks them
        // up by path and version 8 gets constants.
        if (format == ZynPolarFormat::Version901) {
            p.maxLevel2 = field(1088);
            p.clipLevel = field(1096);
            p.overLimitOffset = field(1168);
            p.compressionRatio = field(1176);
            p.compressionThreshold = field(1184);
            const ZynPolarField shelf = field(1192);
            // Any nonzero number enables the shelf; a missing one reads as 0 and leaves it off.
            p.shelfEnabled = shelf.value != 0.0;
            p.shelfEnabledExtent = shelf.extent;
            p.shelfGain = field(1200);
            p.shelfFrequency = field(1208);
        } else if (format == ZynPolarFormat::Version9) {
            ZynArrayPtr name(CreateCharRow(path));
            const ZynModelParameters model = LookupModelParameters(*name);
            p.maxLevel2 = Fixed(model.maxLevel2);
            p.clipLevel = Fixed(model.clipLevel);
            p.overLimitOffset = Fixed(model.overLimitOffset);
            p.compressionRatio = Fixed(model.compressionRatio);
            p.compressionThreshold = Fixed(model.compressionThreshold);
            p.shelfEnabled = model.shelfEnabled;
            p.shelfEnabledExtent = 1;
            p.shelfGain = Fixed(model.shelfGain);
            p.shelfFrequency = Fixed(model.shelfFrequency);
        } else {
            p.maxLevel2 = Fixed(-1000.0);
            p.clipLevel = Fixed(-1000.0);
        }
        break;
    }
    // These formats store no such values, yet the extents are 1, so callers see present zeros
    // rather than absent fields.
    if (format != ZynPolarFormat::Version901 && format != ZynPolarFormat::Version9) {
        p.overLimitOffset = Fixed(0.0);
        p.compressionRatio = Fixed(0.0);
        p.compressionThreshold = Fixed(0.0);
        p.shelfEnabled = false;
        p.shelfEnabledExtent = 1;
        p.shelfGain = Fixed(0.0);
        p.shelfFrequency = Fixed(0.0);
    }
    p.valid = HeaderValuesValid(p);
    return p;
}

bool PolarHeaderIsValid(const std::string& path)
{
    ZynCoreFileHandle file(path);
    // Needed before the header is read: without a stream ReadPolarHeader returns defaults that
    // count as valid.
    if (!file.stream())
        return false;
    ZynPolarFormat format = ZynPolarFormat::Unversioned;
    return ReadPolarHeader(file.stream(), path, format).valid;
}

void ReadPolarDataFile(const ZynNumericArray& fileName, double azimuthIndex, double polarIndex,
    ZynNumericArray& response, ZynPolarFileParameters& parameters)
{
    EnsureAcousticCoreInitialized();
    ResizeVector(response, kPolarFrequencies, sizeof(ZynComplexValue));
    ZynComplexValue* out = ArrayData<ZynComplexValue>(response);
    // The early returns below rely on these zeros as their result.
    std::fill(out, out + kPolarFrequencies, ZynComplexValue { 0.0, 0.0 });

    const std::string path = PolarFilePath(fileName);
    ZynCoreFileHandle file(path);
    ZynPolarFormat format = ZynPolarFormat::Unversioned;
    parameters = ReadPolarHeader(file.stream(), path, format);
    // valid stays true here, so that flag tells a file that did not open from one whose header was
    // refused.
    if (!file.stream())
        return;
    if (!parameters.valid) {
        // The refused values are replaced by those of an empty file. This second read sets valid
        // to true, so it has to be cleared again afterwards.
        parameters = ReadPolarHeader(nullptr, path, format);
        parameters.valid = false;
        return;
    }

    // A NaN index fails the floor comparison and an infinite one the range check. Azimuth 360 is
    // refused, not wrapped to 0; the header values already read are kept.
    const bool wholeIndices
        = std::floor(azimuthIndex) == azimuthIndex && std::floor(polarIndex) == polarIndex;
    if (!wholeIndices || azimuthIndex < 0 || azimuthIndex > 359 || polarIndex < 0 || polarIndex > 180)
        return;
    // Azimuth 90 and polar 45 give 16335; the largest pair, 359 and 180, gives 65159, the last of
    // the 65,160 directions.
    const int64_t d = 181 * static_cast<int64_t>(azimuthIndex) + static_cast<int64_t>(polarIndex);

    const ZynPolarCodeTables& tables = PolarCodeTables();
    if (format == ZynPolarFormat::Version6) {
        for (int k = 0; k < kPolarFrequencies; ++k) {
            // One direction is spread over 512 rows here, so each frequency needs its own two
            // reads. For d = 16335 and k = 2 the offset is 32670 + 260640 = 293310, the same in
            // both blocks.
            const int64_t row = 2 * d + kPolarV6RowBytes * k;
            const uint16_t m = ReadCodeAt(file.stream(), kPolarDataOffset + row);
            const uint16_t ph = ReadCodeAt(file.stream(), kPolarV6PhaseOffset + row);
            out[k] = { tables.v6Amplitude[m] * tables.phaseCos[ph],
                tables.v6Amplitude[m] * tables.phaseSin[ph] };
        }
        return;
    }
    // A single call fetches all 1,024 codes, because these formats keep a direction contiguous.
    uint16_t codes[kPolarCodesPerDirection] = {};
    ReadCodesAt(file.stream(), kPolarDataOffset + kPolarDirectionBytes * d, codes, kPolarCodesPerDirection);
    for (int k = 0; k < kPolarFrequencies; ++k) {
        const uint16_t m = codes[2 * k];
        const uint16_t ph = codes[2 * k + 1];
        const double amplitude = tables.interleavedAmplitude[m];
        out[k] = { amplitude * tables.phaseCos[ph], amplitude * tables.phaseSin[ph] };
    }
}

} // namespace ZynCore
