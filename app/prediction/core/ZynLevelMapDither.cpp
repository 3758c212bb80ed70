/*
 * Perturbs each stored value of a directivity block by a random-phase term proportional to its
 * magnitude. Each band entry first fills one draw per direction serially, then a parallel loop
 * multiplies the values in polar form, so no conversion to real and imaginary parts is needed.
 */
#include "prediction/core/ZynLevelMapDither.h"

#include "prediction/core/ZynCoreRandom.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynPolarDataFile.h"

#include <cmath>
#include <omp.h>

namespace ZynCore {

void DitherDirectionSplitBlock(double* block, int32_t b, double scale, std::vector<double>& draws)
{
    draws.resize(kPolarDirections);
    for (int32_t k = 0; k < b; ++k) {
        for (double& u : draws)
            u = UniformRandom();
        const double* u = draws.data();
        // D + scale |D| e^(j rho) = D (1 + scale e^(j (rho - arg D))).
#pragma omp parallel for num_threads(omp_get_max_threads()) schedule(static)
        for (int32_t d = 0; d < kPolarDirections; ++d) {
            double* magnitude = block + 2 * static_cast<int64_t>(b) * d + k;
            double* quarterTurns = magnitude + b;
            ZynComplexValue e { 0.0, 6.283185307179586 * u[d] };
            ComplexExp(e);
            const double theta = *quarterTurns * M_PI_2;
            const double c = std::cos(theta);
            const double sn = std::sin(theta);
            // These are 1 + scale cos(rho - theta) and scale sin(rho - theta). With scale 0.1 and
            // rho equal to theta, the magnitude grows by 1.1 and the phase stays.
            const double re = 1.0 + scale * (e.re * c + e.im * sn);
            const double im = scale * (e.im * c - e.re * sn);
            *magnitude *= SafeHypot(re, im);
            *quarterTurns += std::atan2(im, re) * M_2_PI;
        }
    }
}

} // namespace ZynCore
