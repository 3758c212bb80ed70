// Scalar functions of the numeric core with fixed rules for NaN, infinity and
// zero. Every routine of the core that needs an arc tangent, a magnitude, a
// power or a complex exponential uses these, so their results agree everywhere.
#pragma once

#include "prediction/core/ZynNumericArray.h"

namespace ZynCore {

// Angle of (x, y) in radians. NaN when either is NaN; both infinite: atan2 of
// their signs (+-pi/4, +-3pi/4); x == 0: pi/2, -pi/2 or 0 (also for signed zeros)
// by the sign of y; otherwise std::atan2.
double SafeAtan2(double y, double x);

// sqrt(a^2 + b^2) as larger * sqrt((smaller/larger)^2 + 1); equal magnitudes give
// |a| * 1.4142135623730951. NaN when either is NaN.
double SafeHypot(double a, double b);

// base^exponent. NaN when either is NaN; an infinite exponent gives 1 for
// |base| == 1, +inf for |base| > 1 with exponent > 0 or |base| < 1 with
// exponent < 0, else 0; exponents 0, 1, -1, 2 and 0.5 (base >= 0) are computed
// directly; a negative base with a non-integer exponent gives NaN.
double SafePower(double base, double exponent);

// Replaces z by exp(z). An imaginary part of 0 gives (exp(re), 0); (-inf, +-inf)
// gives (0, 0); otherwise the cosine and sine are multiplied by exp(re/2) twice.
void ComplexExp(ZynComplexValue& z);

// v clipped symmetrically at c: above c to c, then below -c to -c (a NaN
// stays NaN).
inline double ClipSymmetricValue(double v, double c)
{
    if (v > c)
        v = c;
    if (v < -c)
        v = -c;
    return v;
}

} // namespace ZynCore
