// Polynomials of the level-map kernels' sine and cosine of a quarter-turn
// fraction s in [-1/2, 1/2], z = s^2: sin(pi/2 s) = s P(z), cos(pi/2 s) =
// 1 + z Q(z), coefficients highest first (Chebyshev fits on [0, 1/4]; errors
// below 3.4e-15 and 2e-16).
#pragma once

namespace ZynCore {
namespace KernelPolynomials {

constexpr int kSinTerms = 6;
constexpr double kSin[kSinTerms]
    = { -3.5563862664173122735958e-6, 1.6042926504937344536934e-4, -4.6817525914594274039082e-3,
          7.9692626155746182359252e-2, -6.4596409750430905383212e-1, 1.5707963267948898966608 };
constexpr int kCosTerms = 6;
constexpr double kCos[kCosTerms]
    = { 4.663205388690343464015e-7, -2.520070376196541298406e-5, 9.192601014426249388186e-4,
          -2.086348075319687915702e-2, 2.536695079008304235494e-1, -1.23370055013616907186 };

} // namespace KernelPolynomials
} // namespace ZynCore
