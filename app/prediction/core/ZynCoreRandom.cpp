/*
 * Draws reproducible uniform numbers from one generator shared by the whole process. Skips are
 * merely counted, and Twister() settles that count before handing out the twister, so anything
 * that reads outputs has to go through it.
 */
#include "prediction/core/ZynCoreRandom.h"

namespace ZynCore {

namespace {

struct CoreGenerator
{
    ZynMersenneTwister twister { 5489u };
    uint64_t skippedOutputs = 0; // not yet applied to the twister
};

// Function-local so the generator is usable during static initialisation.
CoreGenerator& Generator()
{
    static CoreGenerator generator;
    return generator;
}

ZynMersenneTwister& Twister()
{
    CoreGenerator& generator = Generator();
    if (generator.skippedOutputs != 0) {
        generator.twister.Discard(generator.skippedOutputs);
        generator.skippedOutputs = 0;
    }
    return generator.twister;
}

} // namespace

void SeedRandomGenerator()
{
    Generator().twister.Seed(5489u);
    // A skip still pending would otherwise advance the freshly seeded state.
    Generator().skippedOutputs = 0;
}

double UniformRandom()
{
    ZynMersenneTwister& twister = Twister();
    double value = 0.0;
    do {
        // Separate statements fix the draw order; within one expression it would be unspecified.
        const uint32_t a = twister() >> 5;
        const uint32_t b = twister() >> 6;
        value = (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
    } while (value == 0.0);
    return value;
}

void SkipUniformRandom(uint64_t count)
{
    Generator().skippedOutputs += 2 * count;
}

ZynMersenneTwister RandomGeneratorState()
{
    return Twister();
}

} // namespace ZynCore
