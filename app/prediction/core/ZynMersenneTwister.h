// 32-bit Mersenne Twister (MT19937) with the same outputs as std::mt19937 and a
// jump ahead: Discard skips any number of outputs in a few milliseconds,
// whatever the number, by the generator's characteristic polynomial.
#pragma once

#include <array>
#include <cstdint>

namespace ZynCore {

class ZynMersenneTwister
{
public:
    static constexpr int kStateWords = 624;

    explicit ZynMersenneTwister(uint32_t seed = 5489u) { Seed(seed); }

    void Seed(uint32_t seed);
    // Next tempered 32-bit output.
    uint32_t operator()()
    {
        if (m_index == kStateWords)
            Regenerate();
        uint32_t y = m_state[static_cast<std::size_t>(m_index++)];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        y ^= y >> 18;
        return y;
    }
    // Leaves the generator as `count` calls of operator() would.
    void Discard(uint64_t count);

    bool operator==(const ZynMersenneTwister& other) const
    {
        return m_index == other.m_index && m_state == other.m_state;
    }
    bool operator!=(const ZynMersenneTwister& other) const { return !(*this == other); }

private:
    void Regenerate();

    std::array<uint32_t, kStateWords> m_state {};
    int m_index = kStateWords; // next output's word; kStateWords: regenerate first
};

} // namespace ZynCore
