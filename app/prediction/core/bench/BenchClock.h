// The clock a thread runs at, from a chain of dependent register additions
// (one cycle each; the added value is in a register, as some cores fold
// additions of a constant at renaming), for the benchmarks' cycles per value:
// the benchmark library reports the processor's nominal clock, which a
// boosting core passes, and a clock measured at another moment or on another
// thread than the work it divides moves with the machine's load. 0 where the
// chain is not built (not x86-64).
#pragma once

#include <cstdint>
#include <ctime>
#include <utility>

// CPU seconds of the calling thread: what it ran, not the time another
// process held its core.
inline double ThreadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// CPU seconds of all the process's threads.
inline double ProcessCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// `rounds` x 16 dependent additions, about as many cycles.
inline void AdditionChain(int64_t rounds)
{
#if defined(__x86_64__)
    uint64_t x = 0;
    const uint64_t one = 1;
    for (int64_t i = 0; i < rounds; ++i)
        asm volatile("add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
                     "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
                     "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
                     "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0"
                     : "+r"(x)
                     : "r"(one));
#else
    (void)rounds;
#endif
}

// Cycles per CPU second of the calling thread, from the chain timed by that
// thread's CPU time (about 5 ms): the clock of the core the thread runs on
// now, which a descheduling does not dilute. 0 where the chain is not built.
inline double ThreadClockHz()
{
#if defined(__x86_64__)
    constexpr int64_t kRounds = 1'000'000;
    const double start = ThreadCpuSeconds();
    AdditionChain(kRounds);
    const double seconds = ThreadCpuSeconds() - start;
    return seconds > 0 ? 16.0 * static_cast<double>(kRounds) / seconds : 0.0;
#else
    return 0.0;
#endif
}

// The cycles `work` takes on the calling thread: its CPU time on that thread
// at the clock the chain measures on the same thread just before and just
// after it. 0 where the chain is not built. The work's own threads other
// than the caller are not counted: call it with the work on one thread.
template <typename Work> double ThreadCyclesOf(Work&& work)
{
    const double before = ThreadClockHz();
    const double start = ThreadCpuSeconds();
    std::forward<Work>(work)();
    const double seconds = ThreadCpuSeconds() - start;
    const double after = ThreadClockHz();
    return seconds * 0.5 * (before + after);
}

inline const char* GoalVerdict(bool met)
{
    return met ? "met" : "NOT MET";
}
