#include "prediction/core/ZynMersenneTwister.h"

#include <algorithm>
#include <vector>

namespace ZynCore {

namespace {

constexpr int kDegree = 19937;
constexpr int kMiddle = 397;
constexpr uint32_t kMatrix = 0x9908b0dfu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7fffffffu;

// Exponents of the non-zero terms of the characteristic polynomial of the
// word recurrence (degree 19937, 135 terms), found by Berlekamp-Massey on the
// top bit of the words.
constexpr int kCharacteristicTerms[] = { 0, 1189, 1416, 1585, 1643, 1870, 2493, 2773, 3000, 3227, 3454, 3681,
    3908, 4135, 4362, 4753, 5661, 6337, 6569, 7129, 7477, 7525, 7583, 7752, 7979, 8206, 9505, 9901, 9969,
    10128, 10693, 10761, 10920, 11089, 11147, 11157, 11215, 11321, 11374, 11384, 11485, 11611, 11712, 11717,
    11838, 11881, 11944, 11997, 12277, 12335, 12393, 12504, 12509, 12620, 12673, 12731, 12736, 12789, 12905,
    12958, 12963, 13137, 13185, 13190, 13243, 13301, 13412, 13528, 13533, 13639, 13697, 13760, 13813, 13866,
    14093, 14151, 14209, 14320, 14325, 14436, 14547, 14552, 14605, 14721, 14774, 14779, 14953, 15001, 15006,
    15059, 15117, 15228, 15344, 15349, 15455, 15513, 15576, 15629, 15682, 15909, 15967, 16025, 16136, 16141,
    16252, 16363, 16368, 16421, 16537, 16590, 16595, 16817, 16822, 16875, 16933, 17044, 17160, 17271, 17329,
    17445, 17498, 17725, 17783, 17841, 17952, 18068, 18179, 18237, 18406, 18633, 18691, 18860, 19087, 19314,
    19937 };

// Polynomials over GF(2), bit i of word i / 64 holding the coefficient of x^i;
// room for the product of two reduced ones.
constexpr int kReducedWords = (kDegree + 63) / 64;
constexpr int kProductWords = 2 * kReducedWords;
using Polynomial = std::vector<uint64_t>;

uint64_t Bits(const Polynomial& p, int position, int width)
{
    const std::size_t word = static_cast<std::size_t>(position / 64);
    const int offset = position % 64;
    uint64_t value = p[word] >> offset;
    if (offset != 0 && word + 1 < p.size())
        value |= p[word + 1] << (64 - offset);
    return width == 64 ? value : value & ((uint64_t(1) << width) - 1);
}

void XorBits(Polynomial& p, int position, uint64_t value)
{
    const std::size_t word = static_cast<std::size_t>(position / 64);
    const int offset = position % 64;
    p[word] ^= value << offset;
    if (offset != 0 && word + 1 < p.size())
        p[word + 1] ^= value >> (64 - offset);
}

// p mod the characteristic polynomial, from the top down in blocks of 64
// terms: x^19937 is replaced by the lower terms (the highest below 19937 is
// far enough down that a block never lands on itself).
void Reduce(Polynomial& p)
{
    int high = kProductWords * 64;
    while (high > kDegree) {
        const int width = std::min(64, high - kDegree);
        const int low = high - width;
        const uint64_t block = Bits(p, low, width);
        if (block != 0)
            for (int term : kCharacteristicTerms)
                XorBits(p, low - kDegree + term, block); // the top term clears the block
        high = low;
    }
}

// The 32 bits of v spread to the even bits of a 64-bit word.
uint64_t Spread(uint64_t v)
{
    v = (v | (v << 16)) & 0x0000ffff0000ffffull;
    v = (v | (v << 8)) & 0x00ff00ff00ff00ffull;
    v = (v | (v << 4)) & 0x0f0f0f0f0f0f0f0full;
    v = (v | (v << 2)) & 0x3333333333333333ull;
    v = (v | (v << 1)) & 0x5555555555555555ull;
    return v;
}

void SquareReduced(Polynomial& p)
{
    for (int i = kReducedWords - 1; i >= 0; --i) {
        const uint64_t w = p[static_cast<std::size_t>(i)];
        p[static_cast<std::size_t>(2 * i + 1)] = Spread(w >> 32);
        p[static_cast<std::size_t>(2 * i)] = Spread(w & 0xffffffffull);
    }
    Reduce(p);
}

void TimesXReduced(Polynomial& p)
{
    for (int i = kReducedWords; i > 0; --i)
        p[static_cast<std::size_t>(i)]
            = (p[static_cast<std::size_t>(i)] << 1) | (p[static_cast<std::size_t>(i - 1)] >> 63);
    p[0] <<= 1;
    Reduce(p);
}

// x^steps mod the characteristic polynomial.
Polynomial JumpPolynomial(uint64_t steps)
{
    Polynomial p(static_cast<std::size_t>(kProductWords), 0);
    p[0] = 1;
    for (int bit = 63; bit >= 0; --bit) {
        SquareReduced(p);
        if ((steps >> bit) & 1)
            TimesXReduced(p);
    }
    return p;
}

// The word that follows the 624 words from `w` (oldest first).
inline uint32_t NextWord(const uint32_t* w)
{
    const uint32_t y = (w[0] & kUpper) | (w[1] & kLower);
    return w[kMiddle] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
}

} // namespace

void ZynMersenneTwister::Seed(uint32_t seed)
{
    m_state[0] = seed;
    for (std::size_t i = 1; i < m_state.size(); ++i)
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + static_cast<uint32_t>(i);
    m_index = kStateWords;
}

void ZynMersenneTwister::Regenerate()
{
    // In place: the words still to be replaced are the old ones, those
    // replaced already the new ones the recurrence needs.
    uint32_t* w = m_state.data();
    constexpr int kGap = kStateWords - kMiddle;
    for (int i = 0; i < kGap; ++i)
        w[i] = NextWord(w + i);
    for (int i = kGap; i < kStateWords - 1; ++i) {
        const uint32_t y = (w[i] & kUpper) | (w[i + 1] & kLower);
        w[i] = w[i - kGap] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    }
    const uint32_t y = (w[kStateWords - 1] & kUpper) | (w[0] & kLower);
    w[kStateWords - 1] = w[kMiddle - 1] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    m_index = 0;
}

void ZynMersenneTwister::Discard(uint64_t count)
{
    const uint64_t inBlock = std::min<uint64_t>(count, static_cast<uint64_t>(kStateWords - m_index));
    m_index += static_cast<int>(inBlock);
    count -= inBlock;
    if (count == 0)
        return;
    // The state now holds the last 624 words made, oldest first. The block
    // holding the last skipped output is made by an ordinary regeneration, so
    // every word of the state ends exact (a jump leaves the oldest word's
    // lower 31 bits, which no later word uses, undefined).
    uint64_t blocks = (count - 1) / kStateWords;
    const int last = static_cast<int>(count - blocks * kStateWords);
    // About the cost of 2,000 regenerations.
    constexpr uint64_t kJumpFrom = 4096;
    if (blocks >= kJumpFrom) {
        const Polynomial g = JumpPolynomial(blocks * kStateWords);
        std::vector<uint32_t> words(static_cast<std::size_t>(kStateWords + kDegree));
        std::copy(m_state.begin(), m_state.end(), words.begin());
        for (std::size_t n = kStateWords; n < words.size(); ++n)
            words[n] = NextWord(&words[n - kStateWords]);
        // g(A) applied to the state: the sum of the states i words on for the
        // terms x^i of g.
        std::array<uint32_t, kStateWords> sum {};
        for (int i = 0; i < kDegree; ++i) {
            if (!((g[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1))
                continue;
            const uint32_t* from = &words[static_cast<std::size_t>(i)];
            for (int j = 0; j < kStateWords; ++j)
                sum[static_cast<std::size_t>(j)] ^= from[j];
        }
        m_state = sum;
        blocks = 0;
    }
    for (; blocks > 0; --blocks)
        Regenerate();
    Regenerate();
    m_index = last;
}

} // namespace ZynCore
