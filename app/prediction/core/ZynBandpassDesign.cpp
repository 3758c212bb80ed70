/*
 * Turns a Butterworth band-pass specification into two second-order sections, in stages that hand
 * plain arrays to one another and share no state. ButterworthBandpassPolynomials yields
 * coefficients, PolynomialRoots factors them through QuarticRoots, and RootsToSections or its
 * complex-gain variant regroups the roots and multiplies them back into quadratics. The order in
 * which QuarticRoots writes its roots matters, because OrderRootsForSections sorts stably and lets
 * ties keep it.
 */
#include "prediction/core/ZynBandpassDesign.h"

#include "prediction/core/ZynCoreScalar.h"

#include <algorithm>
#include <cmath>

namespace ZynCore {

namespace {

constexpr double kSqrt2 = 1.414213562373095;
// Parts above these are scaled before a modulus or logarithm is formed.
constexpr double kHalfLargest = 8.988465674311579e307;
constexpr double kQuarterLargest = 4.4942328371557893e307;

bool IsFinite(ZynComplex z)
{
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

double Magnitude(ZynComplex z)
{
    return SafeHypot(z.real(), z.imag());
}

double Angle(ZynComplex z)
{
    return SafeAtan2(z.imag(), z.real());
}

// With q = 0 the quartic is a quadratic in y^2, so y^2 = -p/2 +- sqrt(p^2/4 - r), and each value
// gives a pair of opposite roots. For a = 0, p = -5, r = 4 the square root is 1.5, t = 4 and t2 =
// 1, giving 2, -2, 1, -1.
void BiquadraticRoots(double p, double r, double a, ZynComplex roots[4])
{
    const ZynComplex root = ComplexSqrt(ZynComplex(p * p / 4 - r, 0.0));
    const ZynComplex t = -p / 2 + root;
    const ZynComplex t2 = -p / 2 - root;
    const ZynComplex st = ComplexSqrt(t);
    const ZynComplex st2 = ComplexSqrt(t2);
    const double shift = a / 4;
    roots[0] = st - shift;
    roots[1] = -st - shift;
    roots[2] = st2 - shift;
    roots[3] = -st2 - shift;
}

// The two section polynomials [1, -(r0 + r1), r0 r1] and [1, -(r2 + r3), r2 r3].
void SectionPolynomials(const ZynComplex r[4], ZynComplex first[3], ZynComplex second[3])
{
    first[0] = 1.0;
    first[1] = -(r[0] + r[1]);
    first[2] = r[0] * r[1];
    second[0] = 1.0;
    second[1] = -(r[2] + r[3]);
    second[2] = r[2] * r[3];
}

// Orders copies of the roots into sections, fills the second numerator (gain
// g) and both pole sections, and returns the first section's zero polynomial
// [1, -(z0 + z1), z0 z1] for the caller's gain form.
void FillSections(const ZynComplex zeros[4], const ZynComplex poles[4], double g, ZynBiquadCoefficients s[2],
    ZynComplex first[3])
{
    ZynComplex z[4], p[4];
    std::copy(zeros, zeros + 4, z);
    std::copy(poles, poles + 4, p);
    OrderRootsForSections(z);
    OrderRootsForSections(p);
    ZynComplex z2[3], p1[3], p2[3];
    SectionPolynomials(z, first, z2);
    SectionPolynomials(p, p1, p2);
    for (int i = 0; i < 3; ++i) {
        // Dropping the imaginary parts loses nothing when a section's two roots are real or
        // conjugates: 0.5 +- 0.5j gives [1, -1, 0.5]. s[0].b stays unset, because the caller still
        // has to apply the sign or phase of the gain.
        s[1].b[i] = g * z2[i].real();
        s[0].a[i] = p1[i].real();
        s[1].a[i] = p2[i].real();
    }
}

// -1, 0 or 1; NaN stays NaN.
double Sign(double v)
{
    return std::isnan(v) ? v : (v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0));
}

} // namespace

void ButterworthBandpassPolynomials(double c, double beta, double B[5], double A[5])
{
    // beta has to be above 0: at 0 both omega and h vanish, and PolynomialRoots divides by B[0].
    // For beta = 0.5, omega is 1, h = 0.2929, m = 0 and f = 0.1716.
    const double omega = std::tan(M_PI * beta / 2);
    const double omega2 = omega * omega;
    const double g = omega2 + kSqrt2 * omega + 1;
    const double h = omega2 / g;
    const double m = 2 * (omega2 - 1) / g;
    const double f = (omega2 - kSqrt2 * omega + 1) / g;

    double d;
    // The exact centres bypass the cosine because cos(M_PI * 0.5) comes out near 6e-17 instead of
    // 0. An exact 1 or -1 is also what selects the second-order branch below.
    if (c == 0)
        d = 1;
    else if (c == 1)
        d = -1;
    else if (c == 0.5)
        d = 0;
    else
        d = std::cos(M_PI * c);

    if (d != 1 && d != -1) {
        const double b[5] = { h, 0, -2 * h, 0, h };
        const double a[5] = { 1, d * (m - 2), d * d * (1 - m + f) - m, d * (m - 2 * f), f };
        std::copy(b, b + 5, B);
        std::copy(a, a + 5, A);
    } else {
        const double b[5] = { h, 2 * h * d, h, 0, 0 };
        const double a[5] = { 1, m * d, f, 0, 0 };
        std::copy(b, b + 5, B);
        std::copy(a, a + 5, A);
    }
}

ZynComplex ComplexSqrt(ZynComplex z)
{
    const double re = z.real();
    const double im = z.imag();
    // Zero leaves early, since t would be 0 and the division below 0/0.
    if (re == 0 && im == 0)
        return ZynComplex(0.0, im);
    double modulus;
    if (std::fabs(re) > kQuarterLargest || std::fabs(im) > kQuarterLargest)
        modulus = 2 * SafeHypot(re / 2, im / 2);
    else
        modulus = SafeHypot(re, im);
    if (re >= 0) {
        const double t = std::sqrt(0.5 * modulus + 0.5 * re);
        return ZynComplex(t, im / (2 * t));
    }
    // Subtracting the negative re adds two non-negative terms, so no digits cancel. For -3 + 4j
    // the modulus is 5, t = 2 and the result is 1 + 2j.
    const double t = std::sqrt(0.5 * modulus - 0.5 * re);
    return ZynComplex(std::fabs(im) / (2 * t), im < 0 ? -t : t);
}

ZynComplex ComplexCubeRoot(ZynComplex z)
{
    const double re = z.real();
    const double im = z.imag();
    if (im == 0 && re >= 0)
        return ZynComplex(SafePower(re, 1.0 / 3.0), 0.0);
    double logModulus;
    if (std::fabs(re) > kHalfLargest || std::fabs(im) > kHalfLargest)
        logModulus = std::log(SafeHypot(re / 2, im / 2)) + M_LN2;
    else
        logModulus = std::log(SafeHypot(re, im));
    // A negative real is pinned to angle pi even if its imaginary part is -0.0, so -8 gives 1 +
    // 1.732j and not -2.
    const double angle = (im == 0 && re < 0 ? M_PI : Angle(z)) / 3;
    const double radius = std::exp(logModulus / 3);
    if (angle == 0)
        return ZynComplex(radius, 0.0);
    return ZynComplex(radius * std::cos(angle), radius * std::sin(angle));
}

void QuarticRoots(double a, double b, double c, double e, ZynComplex roots[4])
{
    // Depressed quartic y^4 + p y^2 + q y + r in y = x + a/4.
    const double a2 = a * a;
    const double p = b - 3 * a2 / 8;
    const double q = a2 * a / 8 - a * b / 2 + c;
    const double r = a2 * b / 16 - 3 * a2 * a2 / 256 - a * c / 4 + e;
    // With q = 0 the resolvent has the root m = 0, and sigma = sqrt(m) is a divisor further down,
    // so this case is solved separately.
    if (std::fabs(q) < 1e-12) {
        BiquadraticRoots(p, r, a, roots);
        return;
    }

    // Resolvent cubic m^3 + G m^2 + F m - q^2, depressed to t^3 + h t + K.
    const double F = p * p - 4 * r;
    const double G = 2 * p;
    const double h = F - G * G / 3;
    if (std::fabs(h) < 1e-15) {
        roots[0] = roots[1] = roots[2] = 0.0;
        roots[3] = -a;
        return;
    }
    const double K = 2 * G * G * G / 27 - q * q - F * G / 3;
    const ZynComplex D = ComplexSqrt(ZynComplex(h * h * h / 27 + K * K / 4, 0.0));
    const ZynComplex v1 = ComplexCubeRoot(-K / 2 + D);
    const ZynComplex v2 = ComplexCubeRoot(-K / 2 - D);
    const ZynComplex m1 = v1 - h / (3.0 * v1) - G / 3;
    const ZynComplex m2 = v2 - h / (3.0 * v2) - G / 3;
    ZynComplex m = m1;
    // m2 takes over when m1 is not finite (v1 = 0 divides by zero), when v2 is larger and so
    // suffered less cancellation, or when m1 is so small that dividing by its square root would
    // magnify its error.
    if (!IsFinite(m1))
        m = m2;
    else if (IsFinite(m2)
        && (Magnitude(v2) > Magnitude(v1) || (Magnitude(m1) < 1e-4 && Magnitude(m2) > 3 * Magnitude(m1))))
        m = m2;
    if (std::fabs(m.imag()) <= 4.440892098500626e-16)
        m = ZynComplex(m.real(), 0.0);

    // q is tiny yet larger than m, so q / sigma would rest on a poorly determined sigma; q is
    // treated as 0 instead.
    if (std::fabs(q) < 1e-11 && std::fabs(q) > Magnitude(m)) {
        BiquadraticRoots(p, r, a, roots);
        return;
    }
    // Each sign of sigma belongs to one quadratic factor, whose two roots stay adjacent. For a =
    // 0, p = -7, q = -6, r = 0: m = 9, sigma = 3, R1 = 1 and R2 = 3, giving -1, -2, 3, 0.
    const ZynComplex sigma = ComplexSqrt(m);
    const ZynComplex R1 = ComplexSqrt(2 * q / sigma - m - 2 * p);
    const ZynComplex R2 = ComplexSqrt(-2 * q / sigma - m - 2 * p);
    const double shift = a / 4;
    roots[0] = (R1 - sigma) / 2.0 - shift;
    roots[1] = (-sigma - R1) / 2.0 - shift;
    roots[2] = (R2 + sigma) / 2.0 - shift;
    roots[3] = (sigma - R2) / 2.0 - shift;
}

void PolynomialRoots(
    const double B[5], const double A[5], ZynComplex zeros[4], ZynComplex poles[4], double& k)
{
    k = B[0] / A[0];
    double b[5], a[5];
    for (int i = 0; i < 5; ++i) {
        // Both leading coefficients have to be non-zero. Dividing h and -2h by h gives exactly 1
        // and -2, which is why the tests below can use ==.
        b[i] = B[i] / B[0];
        a[i] = A[i] / A[0];
    }
    if (b[0] == 1 && b[1] == 0 && b[2] == -2 && b[3] == 0 && b[4] == 1) {
        zeros[0] = 1.0;
        zeros[1] = -1.0;
        zeros[2] = 1.0;
        zeros[3] = -1.0;
    } else if (b[0] == 1 && b[1] == -2 && b[2] == 1 && b[3] == 0 && b[4] == 0) {
        zeros[0] = 1.0;
        zeros[1] = 0.0;
        zeros[2] = 1.0;
        zeros[3] = 0.0;
    } else {
        // The low-pass numerator [1, 2, 1, 0, 0] arrives here: p = -0.5, q = 0 and r = 0.0625 lead
        // through BiquadraticRoots to 0, -1, 0, -1.
        QuarticRoots(b[1], b[2], b[3], b[4], zeros);
    }
    QuarticRoots(a[1], a[2], a[3], a[4], poles);
}

void SortFourWithIndex(const double keys[4], int order[4])
{
    for (int i = 0; i < 4; ++i)
        order[i] = i;
    std::stable_sort(order, order + 4, [keys](int x, int y) {
        const double kx = keys[x];
        const double ky = keys[y];
        // A number precedes NaN and two NaN keys tie, which keeps this the strict weak ordering
        // std::stable_sort requires. Keys 2, NaN, 1, 2 give the order 2, 0, 3, 1.
        if (std::isnan(ky))
            return !std::isnan(kx);
        return kx < ky;
    });
}

void OrderRootsForSections(ZynComplex roots[4])
{
    double keys[4];
    for (int i = 0; i < 4; ++i)
        keys[i] = std::fabs(roots[i].imag());
    int order[4];
    SortFourWithIndex(keys, order);
    ZynComplex r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = roots[order[i]];

    constexpr double kAngleTolerance = 2.220446049250313e-16;
    const double a0 = std::fabs(Angle(r[0]));
    const double a1 = std::fabs(Angle(r[1]));
    const double a2 = std::fabs(Angle(r[2]));
    const double a3 = std::fabs(Angle(r[3]));
    // When the outer or the inner two agree in |angle|, the swap puts them side by side: 45, 135,
    // -135, -45 degrees become -135, 135, 45, -45.
    if (std::fabs(a0 - a3) <= kAngleTolerance || std::fabs(a1 - a2) <= kAngleTolerance)
        std::swap(r[0], r[2]);
    // Two double roots are shared out between the sections: 1, 1, -1, -1 becomes 1, -1, 1, -1.
    if (r[0] == r[1] && r[2] == r[3])
        std::swap(r[1], r[2]);
    std::copy(r, r + 4, roots);
}

void RootsToSections(
    const ZynComplex zeros[4], const ZynComplex poles[4], double k, ZynBiquadCoefficients sections[2])
{
    // For k = -4, g is 2 and the numerators carry -2 and 2, whose product is k again.
    const double g = std::sqrt(std::fabs(k));
    ZynComplex first[3];
    FillSections(zeros, poles, g, sections, first);
    const double sigma = Sign(k);
    for (int i = 0; i < 3; ++i)
        sections[0].b[i] = sigma * g * first[i].real();
}

void RootsToSectionsComplexGain(
    const ZynComplex zeros[4], const ZynComplex poles[4], ZynComplex k, ZynBiquadCoefficients sections[2])
{
    const double magnitude = Magnitude(k);
    const double g = std::sqrt(magnitude);
    ZynComplex phi;
    if (k.imag() == 0) {
        phi = Sign(k.real());
    } else if (magnitude == 0) {
        phi = 0.0;
    } else if (std::fabs(k.real()) > kHalfLargest || std::fabs(k.imag()) > kHalfLargest) {
        const ZynComplex half = k / 2.0;
        phi = half / Magnitude(half);
    } else {
        // For k = 3 + 4j the magnitude is 5 and phi = 0.6 + 0.8j.
        phi = k / magnitude;
    }
    ZynComplex first[3];
    FillSections(zeros, poles, g, sections, first);
    // The real part is taken after the multiplication, because a complex phi also draws on the
    // imaginary part of first[i].
    for (int i = 0; i < 3; ++i)
        sections[0].b[i] = (phi * g * first[i]).real();
}

} // namespace ZynCore
