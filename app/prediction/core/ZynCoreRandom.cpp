#include "prediction/core/ZynCoreRandom.h"

#include <cstdint>
#include <random>

namespace ZynCore {

namespace {

// Function-local so the generator is usable during static initialisation.
std::mt19937& Generator()
{
    static std::mt19937 generator(5489u);
    return generator;
}

} // namespace

void SeedRandomGenerator()
{
    Generator().seed(5489u);
}

double UniformRandom()
{
    std::mt19937& generator = Generator();
    double value = 0.0;
    do {
        const uint32_t a = static_cast<uint32_t>(generator()) >> 5;
        const uint32_t b = static_cast<uint32_t>(generator()) >> 6;
        value = (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    } while (value == 0.0);
    return value;
}

} // namespace ZynCore
