// Rule for memory exhaustion inside the core's OpenMP parallel regions: an
// exception must not leave a region (the runtime would terminate the program),
// so each iteration's work runs through ZynParallelFailureFlag::Guard, which
// catches std::bad_alloc and records it. After the region the entry checks
// Failed() and reports the failure to its caller (the prediction driver shows
// it as a failed run) instead of using incomplete results. In a region with
// a worksharing loop, only a thread's own setup runs through Guard: every
// thread must still reach the loop (skipping its work), or the others wait
// at its end for ever.
#pragma once

#include <atomic>
#include <new>

namespace ZynCore {

class ZynParallelFailureFlag
{
public:
    // Runs `work`; a std::bad_alloc it throws sets the flag. Once the flag is
    // set, further work is skipped so the region ends quickly.
    template <typename Work> void Guard(Work&& work) noexcept
    {
        if (m_failed.load(std::memory_order_relaxed))
            return;
        try {
            work();
        } catch (const std::bad_alloc&) {
            m_failed.store(true, std::memory_order_relaxed);
        }
    }

    bool Failed() const { return m_failed.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> m_failed { false };
};

} // namespace ZynCore
