// Uniform random generator of the numeric core: a 32-bit Mersenne Twister
// (MT19937) seeded with 5489 at every core initialisation, so the sequence is the
// same in every run.
#pragma once

#include "prediction/core/ZynMersenneTwister.h"

#include <cstdint>

namespace ZynCore {

// Standard MT19937 initialisation from the seed 5489.
void SeedRandomGenerator();

// Next value in (0, 1): from two 32-bit outputs a and b,
// ((a >> 5) * 2^26 + (b >> 6)) * 2^-53, drawn again when exactly 0.
double UniformRandom();

// Advances the generator as `count` calls of UniformRandom would, by a jump
// made when the next value is drawn. A skipped value that would have been
// exactly 0 (odds 2^-53 a value) is not drawn again.
void SkipUniformRandom(uint64_t count);

// The generator with any skip applied, for comparing states in tests.
ZynMersenneTwister RandomGeneratorState();

} // namespace ZynCore
