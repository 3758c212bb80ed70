// Arrays, their capacity rule, the core life cycle, the file table and the
// random sequence.
#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynCoreRandom.h"
#include "prediction/core/ZynNumericArray.h"
#include "prediction/core/ZynParallelFailure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace ZynCore;

namespace {

// A resize as the core's routines do it: new extents, then the capacity rule.
void ResizeDoubles(ZynNumericArray& array, int32_t n)
{
    // The old count must be taken before the extent changes, because it tells EnsureCapacityDouble
    // how many elements to carry over.
    const int64_t oldCount = ElementCount(array);
    array.extents[0] = n;
    EnsureCapacityDouble(array, oldCount);
}

// The names are fixed, so a later run writes the same files again. The tests leave them in place.
std::string TempPath(const std::string& name)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/" + name;
}

std::string MakeFile(const std::string& path)
{
    // The temporary stream is closed at the end of this statement, so the four bytes are in the
    // file before anyone opens it.
    std::ofstream(path, std::ios::binary) << "data";
    return path;
}

// Returns the slot number, or -1 when the open fails. The name row is needed only during the call
// and is freed on return.
int8_t Open(const std::string& path)
{
    ZynArrayPtr row(CreateCharRow(path));
    return OpenCoreFile(*row);
}

} // namespace

// Capacity starts at 16, or at the present value if larger, and doubles until the count fits: 20
// goes through 40 and 80 to 160 for a count of 100. It never shrinks, so 500 stays 500 for a count
// of 10.
TEST(NumericArray, GrowCapacityDoublesFromSixteen)
{
    struct Case
    {
        int32_t capacity;
        int64_t count;
        int32_t expected;
    };
    const Case cases[] = {
        { 0, 1, 16 },
        { 0, 16, 16 },
        { 0, 17, 32 },
        { 20, 100, 160 },
        { 20, 20, 20 },
        { 500, 10, 500 },
        { 1 << 30, (int64_t(1) << 30) + 1, 2147483647 },
        { 16, (int64_t(1) << 30) + 5, 2147483647 },
        { 0, 2147483647, 2147483647 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GrowCapacity(c.capacity, c.count), c.expected) << c.capacity << " -> " << c.count;
    EXPECT_THROW(GrowCapacity(0, int64_t(2147483647) + 1), std::bad_alloc);
}

// A new record owns its data even while it has none. Destroying it resets the caller's pointer to
// null, which is why a second call has nothing to do.
TEST(NumericArray, InitAndCreate)
{
    ZynNumericArray* a = nullptr;
    InitArray(a, 2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->rank, 2);
    EXPECT_EQ(a->extents[0], 0);
    EXPECT_EQ(a->extents[1], 0);
    EXPECT_EQ(a->capacity, 0);
    EXPECT_EQ(a->data, nullptr);
    EXPECT_TRUE(a->ownsData);
    DestroyArray(a);
    EXPECT_EQ(a, nullptr);
    DestroyArray(a); // ignored

    const int32_t extents[2] = { 3, 5 };
    ZynArrayPtr d(CreateDoubleArray(2, extents));
    EXPECT_EQ(d->capacity, 15); // exactly the count, no rounding up
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(ArrayData<double>(*d)[i], 0.0);
    ZynArrayPtr z(CreateComplexArray(2, extents));
    EXPECT_EQ(ArrayData<ZynComplexValue>(*z)[14].im, 0.0);

    const int32_t empty = 0;
    ZynArrayPtr e(CreateDoubleArray(1, &empty));
    EXPECT_EQ(e->capacity, 0);
    EXPECT_EQ(ElementCount(*e), 0);

    // A 32-bit product would wrap; the count is refused instead.
    const int32_t huge[2] = { 65536, 65536 };
    EXPECT_THROW(CreateBoolArray(2, huge), std::bad_alloc);
}

// Shows that the extent and the capacity are separate: shrinking changes only the extent, and a
// new block is made only when the count passes the capacity.
TEST(NumericArray, ResizeKeepsOldCountAndZeroesTheRest)
{
    ZynNumericArray* a = nullptr;
    InitVector(a);
    ResizeDoubles(*a, 10);
    EXPECT_EQ(a->capacity, 16);
    for (int i = 0; i < 10; ++i)
        ArrayData<double>(*a)[i] = i + 1;

    // Shrinking and growing within the capacity keeps elements 6..10.
    ResizeDoubles(*a, 5);
    ResizeDoubles(*a, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(ArrayData<double>(*a)[i], i + 1);

    // Beyond the capacity only the old count (5) is copied.
    ResizeDoubles(*a, 5);
    ResizeDoubles(*a, 40);
    // 16 doubles to 32 and then 64, the first size that holds 40.
    EXPECT_EQ(a->capacity, 64);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(ArrayData<double>(*a)[i], i < 5 ? i + 1 : 0.0) << i;
    DestroyArray(a);
}

// The record points at memory on the stack that it does not own. Growing it must copy the two old
// values into a new block, leave the local array untouched and set ownsData.
TEST(NumericArray, ViewRecordGetsOwnBlockWhenGrown)
{
    double local[2] = { 7, 8 };
    int32_t extent = 2;
    ZynNumericArray view { local, &extent, 2, 1, false };
    const int64_t old = ElementCount(view);
    extent = 3;
    EnsureCapacityDouble(view, old);
    EXPECT_NE(view.data, static_cast<void*>(local));
    EXPECT_TRUE(view.ownsData);
    EXPECT_EQ(ArrayData<double>(view)[1], 8.0);
    EXPECT_EQ(local[0], 7.0);
    // Record and extent are local variables, so only the new block is released here, not the
    // record through DestroyArray.
    std::free(view.data);
}

// The usual doubling would take 20 to 640; this routine gives 512 exactly, one place per grid
// frequency. The old values stay, the rest is zero, and a second call keeps the same block.
TEST(NumericArray, ReserveGridCapacityGivesExactly512)
{
    const int32_t n = 20;
    ZynArrayPtr a(CreateDoubleArray(1, &n));
    ArrayData<double>(*a)[19] = 3.5;
    ReserveGridCapacity(*a);
    EXPECT_EQ(a->capacity, 512);
    EXPECT_TRUE(a->ownsData);
    EXPECT_EQ(ArrayData<double>(*a)[19], 3.5);
    EXPECT_EQ(ArrayData<double>(*a)[511], 0.0);
    void* block = a->data;
    ReserveGridCapacity(*a);
    EXPECT_EQ(a->data, block);
}

// Numbers 0 to 2 belong to the standard streams and files get 3 to 22. The expected numbers rely
// on the initialisation, which empties the table, and on the lowest free slot being taken first.
TEST(CoreFiles, SlotsOpenCloseAndStreams)
{
    AcousticCoreInitialize();
    const std::string path = MakeFile(TempPath("core-file.bin"));
    EXPECT_EQ(Open(path), 3);
    for (int id = 4; id <= 22; ++id)
        EXPECT_EQ(Open(path), id);
    EXPECT_EQ(Open(path), -1); // all 20 in use
    // Frees a slot in the middle of a full table: the next open must reuse 3, not go on counting.
    EXPECT_EQ(CloseCoreFile(3), 0);
    EXPECT_EQ(Open(path), 3);
    for (int id = 3; id <= 22; ++id)
        EXPECT_EQ(CloseCoreFile(id), 0);

    EXPECT_EQ(Open(TempPath("missing.bin")), -1);
    EXPECT_EQ(Open(path), 3); // the failed open took no slot

    EXPECT_EQ(CloseCoreFile(3), 0);
    EXPECT_EQ(CloseCoreFile(3), -1);
    // The number arrives as a double, so 3.5 must be refused and not cut down to 3. The standard
    // streams cannot be closed this way either.
    for (double id : { 0.0, 1.0, 2.0, -1.0, 3.5, 23.0 })
        EXPECT_EQ(CloseCoreFile(id), -1) << id;
    EXPECT_EQ(GetCoreFileStream(0), stdin);
    EXPECT_EQ(GetCoreFileStream(1), stdout);
    EXPECT_EQ(GetCoreFileStream(2), stderr);
    // 3.0 is in range but closed by now, so it has no stream.
    for (double id : { 2.5, -1.0, 23.0, 3.0 })
        EXPECT_EQ(GetCoreFileStream(id), nullptr) << id;
}

// Threads that open, read and close files at once each get a slot of their
// own: none reads another's file or closes it.
TEST(CoreFiles, SlotsTakenFromManyThreadsAtOnce)
{
    AcousticCoreInitialize();
    constexpr int kThreads = 8;
    std::vector<std::string> paths;
    for (int t = 0; t < kThreads; ++t) {
        paths.push_back(TempPath("core-file-" + std::to_string(t) + ".bin"));
        std::ofstream(paths.back(), std::ios::binary) << static_cast<char>('a' + t);
    }
    // Each file holds its own letter, so a slot shared by two threads shows up as a wrong letter
    // or a failed close. Faults are only counted in the threads and checked after the join.
    std::atomic<int> faults { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int n = 0; n < 500; ++n) {
                const int8_t id = Open(paths[static_cast<std::size_t>(t)]);
                std::FILE* stream = GetCoreFileStream(id);
                char c = 0;
                // The conditions stop at the first failure, so a wrong read also skips the close.
                // Eight threads hold at most eight of the 20 slots, so a full table cannot explain
                // a failed open.
                if (id < 0 || !stream || std::fread(&c, 1, 1, stream) != 1 || c != 'a' + t
                    || CloseCoreFile(id) != 0)
                    ++faults;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(faults.load(), 0);
    // No slot may remain in use once every thread has closed its files.
    for (int id = 3; id <= 22; ++id)
        EXPECT_EQ(GetCoreFileStream(id), nullptr) << "left open: " << id;
}

TEST(CoreFiles, LongNamesOpenAndZeroByteEndsTheName)
{
    AcousticCoreInitialize();
    // The length is spread over two folders and a file name because file systems commonly limit a
    // single name to 255 bytes. The whole path passes 300.
    std::string dir = TempPath(std::string(120, 'd'));
    std::string nested = dir + "/" + std::string(120, 'e');
    std::filesystem::create_directories(nested);
    const std::string path = MakeFile(nested + "/" + std::string(60, 'f') + ".pol3d");
    ASSERT_GT(path.size(), 300u);

    const int8_t id = Open(path);
    ASSERT_EQ(id, 3);
    char buffer[4];
    EXPECT_EQ(std::fread(buffer, 1, 4, GetCoreFileStream(id)), 4u);
    EXPECT_EQ(CloseCoreFile(id), 0);

    // Zero bytes after the name (padded name rows) do not reach the open.
    EXPECT_EQ(Open(path + std::string(5, '\0')), 3);
    EXPECT_EQ(CloseCoreFile(3), 0);
}

// The values are compared exactly, not within a tolerance, so any change to the seed or to the way
// a double is formed from the generator's output fails here.
TEST(CoreLifecycle, RandomSequenceRestartsAtInitialisation)
{
    const double expected[3] = { 0.8147236863931789, 0.9057919370756192, 0.12698681629350606 };
    AcousticCoreInitialize();
    for (double value : expected)
        EXPECT_EQ(UniformRandom(), value);

    // Termination followed by the automatic initialisation must also restart the sequence, not
    // continue it.
    AcousticCoreTerminate();
    EXPECT_FALSE(IsAcousticCoreInitialized());
    EnsureAcousticCoreInitialized(); // what the next entry call does
    EXPECT_TRUE(IsAcousticCoreInitialized());
    for (double value : expected)
        EXPECT_EQ(UniformRandom(), value);

    for (int i = 0; i < 100000; ++i) {
        const double v = UniformRandom();
        // Both ends are excluded: neither 0 nor 1 may be drawn.
        ASSERT_TRUE(v > 0.0 && v < 1.0);
    }
}

// The core's twister gives std::mt19937's outputs, and a skip, by single
// regenerations or by the jump, leaves it as stepping would: every state word,
// so every later output.
TEST(CoreRandom, TwisterSkipsAsSteppingWould)
{
    // A default twister must start in the state that seed 5489 gives the standard generator.
    ZynMersenneTwister twister;
    std::mt19937 standard(5489u);
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(twister(), standard());
    // The state has 624 words, so the counts lie on and beside the edge of one block, and then on
    // and beside 4096 and 4097 blocks.
    const uint64_t counts[] = { 0, 1, 623, 624, 625, 5000, 624ull * 4096, 624ull * 4096 + 1, 624ull * 4097,
        624ull * 4097 + 1, 3000001 };
    for (uint64_t count : counts) {
        // Starts the skip from a fresh state, from within a block and from the exact end of one,
        // since the position in the block decides how much is left before the next regeneration.
        for (int before : { 0, 1, 300, 624 }) {
            SCOPED_TRACE("skip " + std::to_string(count) + " after " + std::to_string(before));
            ZynMersenneTwister skipped, stepped;
            std::mt19937 reference(5489u);
            for (int i = 0; i < before; ++i) {
                skipped();
                stepped();
            }
            reference.discard(static_cast<unsigned long long>(before) + count);
            skipped.Discard(count);
            for (uint64_t i = 0; i < count; ++i)
                stepped();
            EXPECT_TRUE(skipped == stepped);
            // 1300 outputs exceed two full blocks of 624, so the regenerated state is compared as
            // well as the current one.
            for (int i = 0; i < 1300; ++i)
                ASSERT_EQ(skipped(), reference());
        }
    }
}

// Makes the same sequence twice, once by drawing and once by skipping, and compares the generator
// state and the next value. The large count passes 624 * 4096 = 2555904 outputs even at one output
// per value.
TEST(CoreRandom, SkippedValuesLeaveTheSequenceAsDrawnOnes)
{
    for (uint64_t count : { uint64_t(1), uint64_t(3000000) }) {
        AcousticCoreInitialize();
        UniformRandom();
        for (uint64_t i = 0; i < count; ++i)
            UniformRandom();
        // This is a copy, taken before the next draw moves the generator on.
        const ZynMersenneTwister drawn = RandomGeneratorState();
        const double next = UniformRandom();

        AcousticCoreInitialize();
        UniformRandom();
        SkipUniformRandom(count);
        EXPECT_TRUE(RandomGeneratorState() == drawn);
        EXPECT_EQ(UniformRandom(), next);
    }
    // Initialisation drops a pending skip.
    AcousticCoreInitialize();
    const double first = UniformRandom();
    SkipUniformRandom(10);
    AcousticCoreInitialize();
    EXPECT_EQ(UniformRandom(), first);
}

// Terminating keeps the file table, so the same stream is still found. Initialising clears the
// table without closing anything, and so the test keeps the stream pointer and closes it itself.
TEST(CoreLifecycle, TerminateLeavesFilesOpenAndInitialiseForgetsThem)
{
    AcousticCoreInitialize();
    const std::string path = MakeFile(TempPath("core-life.bin"));
    const int8_t id = Open(path);
    ASSERT_EQ(id, 3);
    std::FILE* stream = GetCoreFileStream(id);
    AcousticCoreTerminate();
    EXPECT_EQ(GetCoreFileStream(id), stream);
    AcousticCoreInitialize();
    EXPECT_EQ(GetCoreFileStream(id), nullptr);
    std::fclose(stream);
}

// An exception must not leave an OpenMP region, or the program ends. Guard holds it inside the
// iteration and records it, and the flag is read once the loop is over.
TEST(ParallelFailure, AllocationFailureInsideRegionIsReported)
{
    ZynParallelFailureFlag flag;
    // One int per iteration, so threads write separate elements; vector<bool> would pack several
    // into a shared word.
    std::vector<int> done(64, 0);
#pragma omp parallel for schedule(static)
    for (int i = 0; i < 64; ++i) {
        flag.Guard([&] {
            if (i == 17)
                throw std::bad_alloc();
            done[static_cast<std::size_t>(i)] = 1;
        });
    }
    EXPECT_TRUE(flag.Failed());
    // The throw comes before the assignment, so element 17 stays 0. The other elements are not
    // checked.
    EXPECT_EQ(done[17], 0);
}
