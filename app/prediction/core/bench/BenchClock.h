// The clock one core runs at, from a chain of dependent register additions
// (one cycle each; some cores fold additions of a constant at renaming), for
// the benchmarks' cycles per value: the benchmark library reports the
// processor's nominal clock, which a boosting core passes. 0 where the chain
// is not built (not x86-64).
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>

inline double MeasuredClockHz()
{
#if defined(__x86_64__)
    constexpr int64_t kRounds = 20'000'000; // 16 additions each
    double best = 0.0;
    for (int attempt = 0; attempt < 5; ++attempt) {
        uint64_t x = 0;
        const uint64_t one = 1;
        const auto start = std::chrono::steady_clock::now();
        for (int64_t i = 0; i < kRounds; ++i)
            asm volatile("add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
                         "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
                         "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\t"
                         "add %1, %0\n\tadd %1, %0\n\tadd %1, %0\n\tadd %1, %0"
                         : "+r"(x)
                         : "r"(one));
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (seconds > 0)
            best = std::max(best, 16.0 * static_cast<double>(kRounds) / seconds);
    }
    return best;
#else
    return 0.0;
#endif
}

inline const char* GoalVerdict(bool met)
{
    return met ? "met" : "NOT MET";
}
