// Directivity data readers on small generated (sparse) files.
#include "LevelMapFixture.h"

#include "prediction/core/ZynDirectivityBand.h"
#include "prediction/core/ZynDirectivityCache.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>

using namespace ZynCore;
using namespace LevelMapTest;

namespace {

// Overwrites eight bytes in place without truncating, so the rest of the file stays as written.
// Being void, it can use ASSERT.
void PatchDouble(const std::string& path, int64_t offset, double value)
{
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, &value, sizeof value, offset), static_cast<ssize_t>(sizeof value));
    ::close(fd);
}

struct PointRead
{
    std::vector<ZynComplexValue> response;
    ZynPolarFileParameters parameters;
};

// Runs the point reader for one direction, given in degrees, and copies the result out before the
// arrays go.
PointRead ReadPoint(const std::string& path, double azimuth, double polar)
{
    ZynArrayPtr name(CreateCharRow(path));
    ZynNumericArray* r = nullptr;
    InitVector(r);
    ZynArrayPtr response(r);
    PointRead read;
    ReadPolarDataFile(*name, azimuth, polar, *response, read.parameters);
    // Relies on the reader delivering 512 values in every case, including a file it cannot open.
    read.response.assign(ArrayData<ZynComplexValue>(*response), ArrayData<ZynComplexValue>(*response) + 512);
    return read;
}

// A file that ends where the directivity data would begin. It is enough for tests that look at
// header values and keeps them quick.
ZynPol3dLayout HeaderOnly()
{
    ZynPol3dLayout layout;
    layout.frequencyCount = 0;
    layout.fileSize = kPolarDataOffset;
    return layout;
}

} // namespace

TEST(Pol3dReaders, VersionFieldSelectsTheFormat)
{
    TempFolder folder;
    ZynPol3dHeader header;
    header.delay = 0.002;
    header.referenceDistance = 2.0;
    header.maxLevel0 = 130;
    header.maxLevel1 = 131;
    header.maxLevel2 = 132;
    header.clipLevel = 133;
    header.shelfEnabled = 1.0;
    header.shelfFrequency = 90;
    const std::string path
        = Write(folder.File("a.pol3d"), ZynPol3dFormat::Version901, header, OmniPattern(0, 0), HeaderOnly());
    const ZynPolarFileParameters v901 = ReadPoint(path, 0, 0).parameters;
    EXPECT_EQ(v901.delay.value, 0.002);
    EXPECT_EQ(v901.referenceDistance.value, 2.0);
    EXPECT_EQ(v901.maxLevel2.value, 132);
    EXPECT_EQ(v901.clipLevel.value, 133);
    EXPECT_TRUE(v901.shelfEnabled);
    EXPECT_EQ(v901.shelfFrequency.value, 90);

    for (double version : { 8.5, 0.0 }) {
        // Byte 1024 holds the version. 8.5 and 0.0 are no known versions, so the file is read as
        // unversioned: the binary fields just checked are ignored and defaults take their place.
        PatchDouble(path, 1024, version);
        const ZynPolarFileParameters p = ReadPoint(path, 0, 0).parameters;
        EXPECT_EQ(p.maxLevel0.value, 0.0) << version;
        EXPECT_EQ(p.clipLevel.value, 24.0) << version;
        EXPECT_EQ(p.delay.value, kPolarDefaultDelay) << version;
        EXPECT_EQ(p.referenceDistance.value, 4.0) << version;
    }

    // A file too short for the version field is unversioned too; a field the
    // file ends before has extent 0.
    ZynPol3dLayout shortLayout = HeaderOnly();
    // 1060 bytes contain the version field and the delay but end before the first maximum level is
    // complete. That level gets value 0 with extent 0, while maxLevel2 is -1000, the value version
    // 8 gives without reading it.
    shortLayout.fileSize = 1060;
    Write(path, ZynPol3dFormat::Version8, header, OmniPattern(0, 0), shortLayout);
    const ZynPolarFileParameters cut = ReadPoint(path, 0, 0).parameters;
    EXPECT_EQ(cut.delay.value, 0.002);
    EXPECT_EQ(cut.maxLevel0.extent, 0);
    EXPECT_EQ(cut.maxLevel0.value, 0.0);
    EXPECT_EQ(cut.maxLevel2.value, -1000);
    // 1030 ends inside the eight bytes of the version field at 1024, so no version can be read and
    // the unversioned clip level of 24 applies.
    shortLayout.fileSize = 1030;
    Write(path, ZynPol3dFormat::Version8, header, OmniPattern(0, 0), shortLayout);
    EXPECT_EQ(ReadPoint(path, 0, 0).parameters.clipLevel.value, 24.0);
}

TEST(Pol3dReaders, HeaderValuesPerFormat)
{
    TempFolder folder;
    ZynPol3dHeader header;
    header.referenceDistance = 3.0;
    // Set so that the zero delay expected of version 6 cannot simply be the header's value handed
    // back.
    header.delay = 0.5;
    const std::string v6
        = Write(folder.File("six.pol3d"), ZynPol3dFormat::Version6, header, OmniPattern(0, 0), HeaderOnly());
    const ZynPolarFileParameters p6 = ReadPoint(v6, 0, 0).parameters;
    // Version 6 takes its reference distance from the file, but its maximum levels are fixed and
    // its delay is zero.
    EXPECT_EQ(p6.maxLevel0.value, 55);
    EXPECT_EQ(p6.maxLevel1.value, 65);
    EXPECT_EQ(p6.maxLevel2.value, -1000);
    EXPECT_EQ(p6.delay.value, 0.0);
    EXPECT_EQ(p6.referenceDistance.value, 3.0);

    const std::string v9 = Write(
        folder.File("NoSuchModel.pol3d"), ZynPol3dFormat::Version9, header, OmniPattern(0, 0), HeaderOnly());
    // Where version 901 read the clip level and shelf frequency from the header, this version 9
    // file yields the stand-by values -1000 and 1000.
    const ZynPolarFileParameters p9 = ReadPoint(v9, 0, 0).parameters;
    EXPECT_EQ(p9.maxLevel2.value, -1000);
    EXPECT_EQ(p9.clipLevel.value, -1000);
    EXPECT_EQ(p9.shelfFrequency.value, 1000);
    EXPECT_EQ(p9.compressionRatio.value, 0);
    EXPECT_FALSE(p9.shelfEnabled);

    struct TextCase
    {
        std::string text;
        double delay;
        double distance;
    };
    const std::string blanks(40, ' ');
    // The two keys are found anywhere in the text and in either order, and each falls back on its
    // own: with no distance given, the first case still takes its delay from the text and 4.0 for
    // the distance.
    for (const TextCase& c : { TextCase { "Dly = 0.0125" + blanks, 0.0125, 4.0 },
             TextCase { "xx Distance = 7.5  Dly = 0.003" + blanks, 0.003, 7.5 },
             TextCase { "nothing here", kPolarDefaultDelay, 4.0 } }) {
        header.text = c.text;
        const std::string path = Write(
            folder.File("text.pol3d"), ZynPol3dFormat::Unversioned, header, OmniPattern(0, 0), HeaderOnly());
        const ZynPolarFileParameters p = ReadPoint(path, 0, 0).parameters;
        EXPECT_EQ(p.delay.value, c.delay) << c.text;
        EXPECT_EQ(p.referenceDistance.value, c.distance) << c.text;
    }
}

TEST(Pol3dReaders, PointReaderCodesAndDirections)
{
    TempFolder folder;
    ZynPol3dLayout last;
    // The last direction lies at the end of the data, so writing it alone gives the file its full
    // size, with a hole in place of the rest.
    last.directions = { kPolarDirections - 1 };
    const std::string path
        = Write(folder.File("m.pol3d"), ZynPol3dFormat::Version901, {}, OmniPattern(65535, 32768), last);
    ASSERT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(kPolarFileBytes));

    const PointRead top = ReadPoint(path, 359, 180);
    // The highest magnitude code: 65535 * 180 / 65536 dB. Phase code 32768 stands for phase 0,
    // hence the zero imaginary part.
    const double expected = std::pow(10.0, 179.99725341796875 / 20);
    for (int k : { 0, 255, 511 }) {
        EXPECT_NEAR(top.response[k].re, expected, expected * 1e-15);
        EXPECT_EQ(top.response[k].im, 0.0);
    }
    // An unwritten direction reads as code pair 0, 0. That is not silence: magnitude code 0 is 0
    // dB, or 1, and phase code 0 is -180 degrees, which together give -1.
    const PointRead zero = ReadPoint(path, 0, 0);
    for (int k : { 0, 511 }) {
        EXPECT_NEAR(zero.response[k].re, -1.0, 1e-15);
        EXPECT_NEAR(zero.response[k].im, 0.0, 1e-15);
    }

    // Name cut after the extension; an unopenable file gives zeros.
    const PointRead cut = ReadPoint(path + ".old", 359, 180);
    EXPECT_NEAR(cut.response[3].re, expected, expected * 1e-15);
    // Unlike a hole in the data, a file that cannot be opened yields true zeros. The empty name
    // counts as such a file.
    for (const std::string& missing : { folder.File("missing.pol3d"), std::string() }) {
        const PointRead none = ReadPoint(missing, 0, 0);
        EXPECT_EQ(none.response[0].re, 0.0);
        EXPECT_EQ(none.response[0].im, 0.0);
    }

    // Version 6 holds the same values in its frequency-major blocks.
    ZynPol3dLayout v6layout;
    v6layout.directions = { 181 * 10 + 20 };
    const std::string v6 = Write(
        folder.File("v6.pol3d"), ZynPol3dFormat::Version6, {},
        [](int32_t, int32_t k) {
            return ZynPol3dCodePair { static_cast<uint16_t>(1000 + k), 16384 };
        },
        v6layout);
    const PointRead six = ReadPoint(v6, 10, 20);
    // Grid point 7 has code 1007, about 2.77 dB or 1.375, and phase code 16384 is -90 degrees, so
    // the value is about -1.375i.
    EXPECT_NEAR(six.response[7].im, -std::pow(10.0, 1007 * 180.0 / 65536 / 20), 1e-12);
    // The neighbouring polar angle was not written and must read as a hole, which shows that
    // directions are kept apart within each frequency block.
    EXPECT_NEAR(ReadPoint(v6, 10, 21).response[7].re, -1.0, 1e-15);
}

TEST(Pol3dReaders, MapReaderMatchesPointReader)
{
    TempFolder folder;
    const std::string path = Write(
        folder.File("card.pol3d"), ZynPol3dFormat::Version901, {},
        [](int32_t d, int32_t k) {
            // The magnitude depends on the polar angle and the phase on the whole direction index,
            // so a swapped axis changes the result. The phase code wraps at 65536 through the
            // cast: direction 65159 gives 456113, stored as 62897.
            return ZynPol3dCodePair { static_cast<uint16_t>(20000 + (d % 181) * 50 + k),
                static_cast<uint16_t>(d * 7 + k * 1000) };
        },
        Frequencies(0, 1));
    ZynArrayPtr name(CreateCharRow(path));
    ZynNumericArray* d = nullptr;
    InitVector(d);
    ZynArrayPtr D(d);
    ZynDirectivityValues values;
    ComputeSourceContributions(*name, kAnalysisGridFrequencies[0], 1, *D, values);
    ASSERT_EQ(D->extents[0], kPolarDirections);
    ASSERT_EQ(D->extents[1], 1);
    // The first direction, the end of the first azimuth, one in the middle and the last. Dividing
    // by 181 gives the azimuth and the remainder the polar angle: 181 * 90 + 45 is azimuth 90,
    // polar 45.
    for (int direction : { 0, 180, 181 * 90 + 45, kPolarDirections - 1 }) {
        const PointRead point = ReadPoint(path, direction / 181, direction % 181);
        // Equal to the bit, so a prediction does not depend on which of the two readers supplied
        // the data.
        EXPECT_EQ(ArrayData<ZynComplexValue>(*D)[direction].re, point.response[0].re);
        EXPECT_EQ(ArrayData<ZynComplexValue>(*D)[direction].im, point.response[0].im);
    }
}

TEST(Pol3dReaders, MapReaderBandEdges)
{
    TempFolder folder;
    auto pattern = [](int32_t d, int32_t k) {
        return ZynPol3dCodePair { static_cast<uint16_t>(k * 100 + d % 3), 32768 };
    };
    // Writes just the last three grid points, 509 to 511, so the band ends exactly where the grid
    // does.
    const std::string path
        = Write(folder.File("top.pol3d"), ZynPol3dFormat::Version8, {}, pattern, Frequencies(509, 3));
    const ZynDirectivityBandCodes top = ReadDirectivityBandCodes(path, kAnalysisGridFrequencies[509], 3);
    // firstFrequency counts from 1, so grid index 509 is reported as 510.
    ASSERT_EQ(top.firstFrequency, 510);
    ASSERT_EQ(top.columns, 3);
    // Codes lie column after column, one column per frequency. The third column is grid point 511,
    // so the last direction holds 51100 plus its remainder by 3.
    EXPECT_EQ(
        top.magnitude[2 * kPolarDirections + kPolarDirections - 1], 511 * 100 + (kPolarDirections - 1) % 3);
    EXPECT_EQ(top.values.maxLevel2, -1000);

    // Past frequency 512: columns from the file, the rest zero.
    const ZynDirectivityBandCodes over = ReadDirectivityBandCodes(path, kAnalysisGridFrequencies[510], 5);
    EXPECT_EQ(over.columns, 2);
    std::vector<ZynComplexValue> block(5 * kPolarDirections);
    DecodeDirectivityBand(over, 0, 5, ZynDirectivityLayout::ColumnMajor, block.data());
    // Column 1 is grid point 511, whose code of at least 51100 is about 140 dB. Columns 2 to 4
    // must be zero and not the -1 that code pair 0, 0 would decode to.
    EXPECT_GT(block[kPolarDirections].re, 1.0);
    EXPECT_EQ(block[2 * kPolarDirections].re, 0.0);
    EXPECT_EQ(block[5 * kPolarDirections - 1].im, 0.0);

    // No matching start, or no file: no columns, zero directivity.
    EXPECT_EQ(ReadDirectivityBandCodes(path, 1234.5, 3).columns, 0);
    const ZynDirectivityBandCodes none = ReadDirectivityBandCodes(folder.File("none.pol3d"), 1000.0, 3);
    EXPECT_FALSE(none.opened);
    EXPECT_EQ(none.columns, 0);

    // Unversioned maximum levels of the map reader.
    const std::string plain
        = Write(folder.File("plain.pol3d"), ZynPol3dFormat::Unversioned, {}, pattern, Frequencies(0, 0));
    const ZynDirectivityBandCodes text = ReadDirectivityBandCodes(plain, kAnalysisGridFrequencies[0], 1);
    // These differ from the point reader, which gives a maxLevel0 of 0 for an unversioned file.
    EXPECT_EQ(text.values.maxLevel0, 35);
    EXPECT_EQ(text.values.maxLevel1, 40);
    EXPECT_EQ(text.values.maxLevel2, 45);
}

TEST(Pol3dReaders, Version6BandEqualsPointReads)
{
    TempFolder folder;
    auto pattern = [](int32_t d, int32_t k) {
        return ZynPol3dCodePair { static_cast<uint16_t>(30000 + k + d % 50),
            static_cast<uint16_t>(d * 13 + k) };
    };
    const std::string path
        = Write(folder.File("v6.pol3d"), ZynPol3dFormat::Version6, {}, pattern, Frequencies(100, 4));
    ZynArrayPtr name(CreateCharRow(path));
    ZynNumericArray* d = nullptr;
    InitVector(d);
    ZynArrayPtr D(d);
    ZynDirectivityValues values;
    // The band starts at grid index 100, so its column k must match element 100 + k of a point
    // read, although version 6 stores its data in another order.
    ComputeSourceContributions(*name, kAnalysisGridFrequencies[100], 4, *D, values);
    for (int direction : { 0, 1234, kPolarDirections - 1 }) {
        const PointRead point = ReadPoint(path, direction / 181, direction % 181);
        for (int k = 0; k < 4; ++k) {
            // Column-major: the direction runs fastest and each frequency adds one full column.
            const ZynComplexValue v = ArrayData<ZynComplexValue>(*D)[direction + kPolarDirections * k];
            EXPECT_EQ(v.re, point.response[100 + k].re);
            EXPECT_EQ(v.im, point.response[100 + k].im);
        }
    }
}

namespace {

// Two omnidirectional files of one bin at different levels, for the cache tests.
std::pair<std::string, std::string> TwoOneBinFiles(TempFolder& folder)
{
    // The codes 20000 and 21000 are about 54.9 and 57.7 dB, so the number read tells which file it
    // came from.
    return { Write(folder.File("a.pol3d"), ZynPol3dFormat::Version901, {}, OmniPattern(20000, 32768),
                 Frequencies(304, 1)),
        Write(folder.File("b.pol3d"), ZynPol3dFormat::Version901, {}, OmniPattern(21000, 32768),
            Frequencies(304, 1)) };
}

} // namespace

TEST(Pol3dReaders, CacheReadsEachFileOnceAndStaysSmall)
{
    TempFolder folder;
    const auto [a, b] = TwoOneBinFiles(folder);

    // Taken after the files were written, so their creation does not count. ru_maxrss is the peak
    // for the process and never falls, and the difference is therefore what the runs added to it.
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    ZynDirectivityCache cache;
    // Two runs of three sources name a file six times, yet the two distinct files are read once
    // each: file a repeats within a run, and both repeat across runs.
    for (int call = 0; call < 2; ++call) {
        Call run;
        run.sources.resize(3);
        run.sources[0].file = a;
        run.sources[1].file = b;
        run.sources[2].file = a;
        run.sources[1].position = { 5, 0, 0 };
        run.points = { { 0, 0, 10 } };
        ASSERT_TRUE(run.Run(&cache));
        EXPECT_TRUE(std::isfinite(run.levels[0]));
    }
    EXPECT_EQ(cache.fileReads(), 2);
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    // Whole-file buffers would take hundreds of MB; band reads of one bin take
    // far less than 32 MB above what the process held before.
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 32 * 1024);
}

// Between runs the cache keeps every file's codes, and the decoded blocks
// only of the files the previous run used.
TEST(Pol3dReaders, CacheKeepsDecodedBlocksOfThePreviousRun)
{
    TempFolder folder;
    const auto [a, b] = TwoOneBinFiles(folder);
    // Without the earlier time the cache would treat the files as recently written and read them
    // again in the next run, which would upset the count of reads.
    for (const std::string& file : { a, b }) // data files installed an hour ago
        std::filesystem::last_write_time(
            file, std::filesystem::last_write_time(file) - std::chrono::hours(1));
    const double start = kAnalysisGridFrequencies[304];
    // One decoded bin: a real and an imaginary double per direction.
    const int64_t block = 2 * int64_t(kPolarDirections) * int64_t(sizeof(double));
    ZynDirectivityCache cache;
    cache.BeginRun();
    const ZynDecodedDirectivityBand first = cache.DecodedBand(a, start, 1, 0, 1);
    EXPECT_TRUE(first.kept);
    cache.BeginRun();
    // The same address shows that the block was reused and not decoded again to equal values.
    EXPECT_EQ(cache.DecodedBand(a, start, 1, 0, 1).block, first.block); // kept from the run before
    cache.DecodedBand(b, start, 1, 0, 1);
    // The block of b joins that of a, as both were used in this run.
    EXPECT_EQ(cache.decodedBytesHeld(), 2 * block);
    // From here a run uses b alone. The BeginRun after it is the one that drops the block of a,
    // since blocks are discarded when a run begins and not when they go unused.
    cache.BeginRun();
    cache.DecodedBand(b, start, 1, 0, 1);
    cache.BeginRun(); // a was not used in the last run
    EXPECT_EQ(cache.decodedBytesHeld(), block);
    EXPECT_EQ(cache.fileReads(), 2);
    // The block of a has to be decoded anew, from the codes still held in memory.
    EXPECT_NE(cache.DecodedBand(a, start, 1, 0, 1).block, first.block);
    EXPECT_EQ(cache.fileReads(), 2); // its codes stayed
}

// A file read just after it was written is read again by the next run, even
// when a second write left its size and modification time as they were.
TEST(Pol3dReaders, CacheReadsARecentlyWrittenFileAgain)
{
    TempFolder folder;
    const auto [a, b] = TwoOneBinFiles(folder);
    const double start = kAnalysisGridFrequencies[304];
    // Written just now, however long the fixture took to write both files.
    std::filesystem::last_write_time(a, std::filesystem::file_time_type::clock::now());
    ZynDirectivityCache cache;
    cache.BeginRun();
    // The code itself is kept, not a pointer into the cache, because the next run replaces the
    // band.
    const uint16_t before = cache.Band(a, start, 1)->magnitude.at(0);
    const auto written = std::filesystem::last_write_time(a);
    // File b has the same size as a, and the next line puts the old modification time back, so
    // neither reveals the change. What is left to go by is how recently the file had been written
    // when it was read.
    std::filesystem::copy_file(b, a, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::last_write_time(a, written);
    cache.BeginRun();
    const uint16_t after = cache.Band(a, start, 1)->magnitude.at(0);
    // Both reads are of path a, once per run; b served just as the source of the copy.
    EXPECT_EQ(cache.fileReads(), 2);
    EXPECT_EQ(before, 20000);
    EXPECT_EQ(after, 21000);
}

// Header values that are not finite or out of range refuse the file: both
// readers treat it as one they cannot open.
TEST(Pol3dReaders, HeaderValuesOutOfRangeRefuseTheFile)
{
    TempFolder folder;
    struct Case
    {
        const char* name;
        int64_t offset; // a float64 patched into a valid 901 file; 0: text header
        double value;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = { { "valid", 0, 0 }, { "NaN delay", 1040, nan }, { "negative delay", 1040, -0.001 },
        { "zero distance", 1048, 0.0 }, { "negative distance", 1048, -4.0 }, { "infinite level", 1072, inf },
        { "NaN clip level", 1096, nan }, { "negative ratio", 1176, -2.0 },
        { "negative shelf frequency", 1208, -700.0 }, { "text delay not a number", 0, 0 } };
    // One direction is all the checks need, so the file can end after its block.
    ZynPol3dLayout oneDirection;
    oneDirection.directions = { 0 };
    oneDirection.fileSize = kPolarDataOffset + kPolarDirectionBytes;
    for (const Case& c : cases) {
        // Offset 0 means that nothing is patched. That holds for the valid file too, so the name
        // tells the two apart.
        const bool text = c.offset == 0 && std::string(c.name) != "valid";
        ZynPol3dHeader header;
        header.delay = 0.01;
        // Matters for the unversioned case alone. There the delay is followed by a line break and
        // more words, which makes it unreadable as a number, while the 901 cases take 0.01 from
        // the binary field.
        header.text = "Dly = 0.0117\nwords after it" + std::string(40, ' ');
        // Written afresh for each case, so a value patched in earlier does not carry over.
        const std::string path
            = Write(folder.File("h.pol3d"), text ? ZynPol3dFormat::Unversioned : ZynPol3dFormat::Version901,
                header, OmniPattern(MagnitudeCode(100), 32768), oneDirection);
        if (c.offset)
            PatchDouble(path, c.offset, c.value);
        const bool valid = std::string(c.name) == "valid";
        // The header check, the point reader and the band reader must agree on each file;
        // otherwise one could use data that another refuses.
        EXPECT_EQ(PolarHeaderIsValid(path), valid) << c.name;
        const PointRead point = ReadPoint(path, 0, 0);
        EXPECT_EQ(point.parameters.valid, valid) << c.name;
        // The valid file holds 100 dB in this direction, while a refused one gives zeros like a
        // missing file.
        EXPECT_EQ(point.response[0].re != 0.0, valid) << c.name;
        // Even for a refused file the parameters stay usable: a finite delay here, and below a
        // distance above zero, by which a caller may divide.
        EXPECT_TRUE(std::isfinite(point.parameters.delay.value)) << c.name;
        const ZynDirectivityBandCodes band = ReadDirectivityBandCodes(path, kAnalysisGridFrequencies[0], 1);
        EXPECT_EQ(band.opened, valid) << c.name;
        EXPECT_EQ(band.columns, valid ? 1 : 0) << c.name;
        EXPECT_TRUE(std::isfinite(band.values.delay) && band.values.referenceDistance > 0) << c.name;
    }
}

// The writer never follows a link planted at a temporary name, and leaves no
// temporary file behind.
TEST(Pol3dWriter, PlantedLinkIsNotFollowed)
{
    TempFolder folder;
    const std::string victim = folder.File("victim.txt");
    {
        std::ofstream out(victim);
        out << "keep";
    }
    const std::string path = folder.File("m.pol3d");
    // Takes the temporary name before the writer runs. Writing through the link would replace the
    // text in victim.txt.
    ASSERT_EQ(::symlink(victim.c_str(), (path + ".tmp-write").c_str()), 0);
    Write(path, ZynPol3dFormat::Version8, {}, OmniPattern(1, 2), HeaderOnly());
    std::ifstream in(victim);
    std::string content;
    in >> content;
    EXPECT_EQ(content, "keep");
    struct stat st
    {
    };
    // lstat looks at the entry itself, so a link left at the final path would show as a link and
    // not as the file behind it.
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, kPolarDataOffset);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.File("")))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    // The planted link is still in place, and besides it there is just the finished file and the
    // untouched text file.
    EXPECT_EQ(names, (std::vector<std::string> { "m.pol3d", "m.pol3d.tmp-write", "victim.txt" }));
}
