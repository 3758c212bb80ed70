// Polynomials of the level-map kernels' sine and cosine of a quarter-turn
// fraction s in [-1/2, 1/2], z = s^2: sin(pi/2 s) = s P(z), cos(pi/2 s) =
// 1 + z Q(z), coefficients highest first: s P(z) a minimax fit of the sine on
// s in [0, 1/2], Q a Chebyshev fit on z in [0, 1/4]; as the kernels evaluate
// them, errors below 1.9e-15 and 3.1e-16.
#pragma once

namespace ZynCore {
namespace KernelPolynomials {

constexpr int kSinTerms = 6;
constexpr double kSin[kSinTerms] = { -3.552870235882877e-6, 1.604268476159888e-4, -4.681751987050357e-3,
    7.969262608963181e-2, -0.6459640975013571, 1.570796326794853 };
constexpr int kCosTerms = 6;
constexpr double kCos[kCosTerms]
    = { 4.663205388690343464015e-7, -2.520070376196541298406e-5, 9.192601014426249388186e-4,
          -2.086348075319687915702e-2, 2.536695079008304235494e-1, -1.23370055013616907186 };

} // namespace KernelPolynomials
} // namespace ZynCore
