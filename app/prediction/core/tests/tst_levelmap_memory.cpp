// Level-map accumulation when memory runs out inside its parallel region: the
// call reports the failure instead of waiting for ever. Its own executable,
// since it replaces the global operator new.
#include "prediction/core/ZynLevelMapAccumulation.h"
#include "prediction/core/ZynLevelMapKernel.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>

namespace {

// Armed: the next allocation by thread `g_failingThread` of an OpenMP team fails.
std::atomic<bool> g_armed { false };
std::atomic<int> g_failingThread { 1 };

} // namespace

void* operator new(std::size_t size)
{
    if (g_armed.load(std::memory_order_relaxed) && omp_in_parallel()
        && omp_get_thread_num() == g_failingThread.load(std::memory_order_relaxed)) {
        g_armed.store(false);
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

// Not inlined: GCC would take the free() of memory from the replaced operator
// new for a mismatched pair.
__attribute__((noinline)) void operator delete(void* p) noexcept
{
    std::free(p);
}

__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

using namespace ZynCore;

namespace {

// Fails the test process when `work` has not returned within a minute.
template <typename Work> void WithinAMinute(Work&& work)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(mutex);
        if (!finished.wait_for(lock, std::chrono::minutes(1), [&] { return done; })) {
            std::fprintf(stderr, "the accumulation did not return\n");
            std::_Exit(1);
        }
    });
    work();
    {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    finished.notify_one();
    watchdog.join();
}

} // namespace

TEST(LevelMapMemory, AThreadsFailedSetupReachesTheCaller)
{
    constexpr int32_t kDirections = 65160;
    ZynLevelMapSlots slots;
    slots.Resize(1, 1);
    slots.axes = { 1, 0, 0, 0, 1, 0, 0, 0, 1 };
    slots.gain[0] = 1.0;
    slots.referenceDistance[0] = 1.0;
    slots.bandRe[0] = 1.0;
    std::vector<double> directivity(2 * kDirections + kKernelRowSlack, 1.0);
    slots.directivity[0] = directivity.data();
    const double frequency = 1000.0, alpha = 0.0;
    ZynLevelMapBand band { 1, &frequency, &alpha, false, 343.0 };
    std::vector<double> x(1000), y(1000, 5.0), z(1000, 0.0);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = 0.01 * double(i);
    const ZynLevelMapPoints points { x.data(), y.data(), z.data(), int64_t(x.size()) };

    const int threads = omp_get_max_threads();
    omp_set_num_threads(4);
    for (int failing : { 0, 1, 3 }) {
        SCOPED_TRACE("failing thread " + std::to_string(failing));
        std::vector<double> P(2 * x.size(), 0.0);
        std::vector<uint8_t> valid(x.size(), 1);
        bool ran = true;
        g_failingThread = failing;
        g_armed = true;
        WithinAMinute([&] { ran = AccumulatePressures(slots, band, points, P.data(), valid.data()); });
        const bool failed = !g_armed.exchange(false);
        // Thread 0 always runs; the others only if the runtime gave them.
        if (failing == 0) {
            EXPECT_TRUE(failed);
        }
        if (failed) {
            EXPECT_FALSE(ran);
        }
    }
    // Without a failure the same call succeeds.
    std::vector<double> P(2 * x.size(), 0.0);
    std::vector<uint8_t> valid(x.size(), 1);
    EXPECT_TRUE(AccumulatePressures(slots, band, points, P.data(), valid.data()));
    EXPECT_NE(P[0], 0.0);
    omp_set_num_threads(threads);
}
