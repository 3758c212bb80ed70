/*
 * Wraps the standard math functions with early returns for NaN, infinity and zero, so that the
 * general formula at the end of each function meets only inputs it can handle.
 */
#include "prediction/core/ZynCoreScalar.h"

#include <cmath>

namespace ZynCore {

double SafeAtan2(double y, double x)
{
    if (std::isnan(y) || std::isnan(x))
        return std::nan("");
    if (std::isinf(y) && std::isinf(x))
        return std::atan2(y > 0 ? 1.0 : -1.0, x > 0 ? 1.0 : -1.0);
    if (x == 0.0) {
        if (y > 0)
            return M_PI / 2;
        if (y < 0)
            return -M_PI / 2;
        // std::atan2(0.0, -0.0) would return pi here.
        return 0.0;
    }
    return std::atan2(y, x);
}

double SafeHypot(double a, double b)
{
    const double A = std::fabs(a);
    const double B = std::fabs(b);
    if (std::isnan(A) || std::isnan(B))
        return std::nan("");
    if (B > A) {
        // The ratio is at most 1, so squaring it cannot overflow: 3e200 and 4e200 give r = 0.75
        // and 4e200 * 1.25 = 5e200.
        const double r = A / B;
        return B * std::sqrt(r * r + 1.0);
    }
    if (A > B) {
        const double r = B / A;
        return A * std::sqrt(r * r + 1.0);
    }
    // Equal magnitudes stay out of the division, where 0/0 or inf/inf would give NaN.
    return A * 1.4142135623730951;
}

double SafePower(double base, double exponent)
{
    if (std::isnan(base) || std::isnan(exponent))
        return std::nan("");
    if (std::isinf(exponent)) {
        const double magnitude = std::fabs(base);
        if (magnitude == 1.0)
            return 1.0;
        if ((magnitude > 1.0 && exponent > 0) || (magnitude < 1.0 && exponent < 0))
            return HUGE_VAL;
        return 0.0;
    }
    if (exponent == 0.0)
        return 1.0;
    if (exponent == 1.0)
        return base;
    if (exponent == -1.0)
        return 1.0 / base;
    if (exponent == 2.0)
        return base * base;
    if (exponent == 0.5 && base >= 0.0)
        return std::sqrt(base);
    if (base < 0.0 && std::floor(exponent) != exponent)
        return std::nan("");
    return std::pow(base, exponent);
}

void ComplexExp(ZynComplexValue& z)
{
    // Without this case an infinite exp(re) times sin(0) would be NaN.
    if (z.im == 0.0) {
        z.re = std::exp(z.re);
        z.im = 0.0;
        return;
    }
    if (std::isinf(z.im) && z.re == -HUGE_VAL) {
        z.re = 0.0;
        z.im = 0.0;
        return;
    }
    // For re = 710 exp(re) overflows, yet c * r * r stays finite when c is 0.5, because c is
    // multiplied in first.
    const double r = std::exp(z.re / 2);
    const double c = std::cos(z.im);
    const double s = std::sin(z.im);
    z.re = c * r * r;
    z.im = s * r * r;
}

} // namespace ZynCore
