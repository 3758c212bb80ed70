// Polynomials of the level-map kernels' sine and cosine of a quarter-turn
// fraction s in [-1/2, 1/2], z = s^2: sin(pi/2 s) = s P(z), cos(pi/2 s) =
// 1 + z Q(z), coefficients highest first (Chebyshev fits on [0, 1/4]; errors
// below 3e-18 and 2e-16).
#pragma once

namespace ZynCore {
namespace KernelPolynomials {

constexpr int kSinTerms = 7;
constexpr double kSin[kSinTerms] = { 5.633933781537853953828e-8, -3.598643352982309702027e-6,
    1.604411507421909105201e-4, -4.681754132340975991661e-3, 7.969262624604300313385e-2,
    -6.459640975062443157299e-1, 1.570796326794896614288 };
constexpr int kCosTerms = 6;
constexpr double kCos[kCosTerms]
    = { 4.663205388690343464015e-7, -2.520070376196541298406e-5, 9.192601014426249388186e-4,
          -2.086348075319687915702e-2, 2.536695079008304235494e-1, -1.23370055013616907186 };

} // namespace KernelPolynomials
} // namespace ZynCore
