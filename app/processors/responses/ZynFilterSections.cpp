// Must not be built with -ffast-math: the zero-divisor and non-finite checks
// rely on IEEE arithmetic.
#if defined(__FAST_MATH__)
#error "ZynFilterSections.cpp must be built without -ffast-math"
#endif

#include "processors/responses/ZynFilterSections.h"

#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

ZynComplex JOmega(double frequency)
{
    return ZynComplex(0.0, 2.0 * kPi * frequency);
}

// num / den, or (1, 0) when the divisor is exactly zero.
ZynComplex SafeQuotient(const ZynComplex& num, const ZynComplex& den)
{
    if (den.real() == 0.0 && den.imag() == 0.0)
        return ZynComplex(1.0, 0.0);
    return num / den;
}

} // namespace

bool IsUsableFilterValue(double value)
{
    return std::isfinite(value) && value != 0.0;
}

double UnroundedGridFrequency(int i)
{
    return 500.0 * std::pow(2.0, (i - 256) / 48.0);
}

ZynComplex ZeroTinyImaginary(ZynComplex value)
{
    if (std::abs(value.imag()) <= 1e-11)
        value.imag(0.0);
    return value;
}

ZynComplex PeakingSectionResponse(double centre, double bandwidth, double gainDb, double frequency)
{
    if (!IsUsableFilterValue(centre) || !IsUsableFilterValue(bandwidth))
        return ZynComplex(1.0, 0.0);
    const ZynComplex s = JOmega(frequency);
    const double w0 = 2.0 * kPi * centre;
    const double q = 1.43 / bandwidth;
    const ZynComplex plain = s * s + (w0 / q) * s + w0 * w0;
    ZynComplex value;
    if (gainDb >= 0.0)
        value = (s * s + std::pow(10.0, gainDb / 20.0) * (w0 / q) * s + w0 * w0) / plain;
    else
        value = plain / (s * s + std::pow(10.0, -gainDb / 20.0) * (w0 / q) * s + w0 * w0);
    return ZeroTinyImaginary(value);
}

ZynComplex AllPassSectionResponse(double centre, double q, double frequency)
{
    if (!IsUsableFilterValue(centre) || !IsUsableFilterValue(q))
        return ZynComplex(1.0, 0.0);
    const ZynComplex s = JOmega(frequency);
    const double w0 = 2.0 * kPi * centre;
    return SafeQuotient(s * s - (w0 / q) * s + w0 * w0, s * s + (w0 / q) * s + w0 * w0);
}

ZynSPolynomial ScaledPolynomial(const ZynSPolynomial& p, double k)
{
    return { p.s2 * k * k, p.s1 * k, p.s0 };
}

ZynBilinearSection BilinearSection(const ZynSPolynomial& upper, const ZynSPolynomial& divisor, double corner)
{
    return { upper, divisor, std::tan(kPi * corner / ZynFilterSampleRate) };
}

ZynComplex CascadeResponse(const QVector<ZynBilinearSection>& sections, double frequency)
{
    const double warped = std::tan(kPi * frequency / ZynFilterSampleRate);
    const auto evaluate
        = [](const ZynSPolynomial& p, const ZynComplex& s) { return (p.s2 * s + p.s1) * s + p.s0; };
    ZynComplex num(1.0, 0.0);
    ZynComplex den(1.0, 0.0);
    for (const ZynBilinearSection& section : sections) {
        const ZynComplex s(0.0, warped / section.cornerTangent);
        num *= evaluate(section.upper, s);
        den *= evaluate(section.divisor, s);
    }
    return SafeQuotient(num, den);
}

QVector<ZynSPolynomial> ButterworthFactors(int order)
{
    QVector<ZynSPolynomial> factors;
    if (order % 2 == 1)
        factors.append({ 0.0, 1.0, 1.0 });
    for (int k = 1; k <= order / 2; ++k)
        factors.append({ 1.0, 2.0 * std::sin((2 * k - 1) * kPi / (2.0 * order)), 1.0 });
    return factors;
}

int FilterTypeCode(const QString& name, ZynFilterFamily family)
{
    static const struct
    {
        const char* name;
        int lowPass;
        int highPass;
    } codes[] = { { "Low Pass", 0, 0 }, { "Butterworth 6 dB/oct", 1, 13 }, { "Butterworth 12 dB/oct", 2, 14 },
        { "Butterworth 18 dB/oct", 3, 15 }, { "Butterworth 24 dB/oct", 4, 16 },
        { "Butterworth 48 dB/oct", 8, 20 }, { "Linkwitz-Riley 12 dB/oct", 9, 21 },
        { "Linkwitz-Riley 24 dB/oct", 10, 22 }, { "2nd Order", 0, 11 }, { "2nd Order High Pass", 0, 11 },
        { "Elliptical", 0, 12 }, { "Elliptical High Pass", 0, 12 } };
    for (const auto& entry : codes) {
        if (name == QLatin1String(entry.name))
            return family == ZynLowPassFamily ? entry.lowPass : entry.highPass;
    }
    return 0;
}

namespace {

// Divisor factors of the Butterworth and Linkwitz-Riley codes (the same for
// both families); empty for the special shapes and unused codes.
QVector<ZynSPolynomial> CascadeFactors(int code)
{
    const int shape = code >= ZynFirstHighPassCode ? code - 12 : code;
    switch (shape) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
        return ButterworthFactors(shape);
    case 9:
        return ButterworthFactors(1) + ButterworthFactors(1);
    case 10:
        return ButterworthFactors(2) + ButterworthFactors(2);
    default:
        return {};
    }
}

} // namespace

ZynHighPassLowPassFilter::ZynHighPassLowPassFilter(double corner, int code)
    : m_corner(corner)
    , m_code(code)
{
    if (!IsUsableFilterValue(corner))
        return;
    const bool highPass = code >= ZynFirstHighPassCode;
    for (const ZynSPolynomial& factor : CascadeFactors(code)) {
        ZynSPolynomial upper; // 1 for low-pass
        if (highPass)
            upper = factor.s2 != 0.0 ? ZynSPolynomial { 1.0, 0.0, 0.0 } : ZynSPolynomial { 0.0, 1.0, 0.0 };
        m_sections.append(BilinearSection(upper, factor, corner));
    }
}

ZynComplex ZynHighPassLowPassFilter::Response(double frequency) const
{
    if (!IsUsableFilterValue(m_corner))
        return ZynComplex(1.0, 0.0);
    if (m_code != 0 && m_code != 11 && m_code != 12)
        return CascadeResponse(m_sections, frequency);

    const ZynComplex s = JOmega(frequency);
    const double w0 = 2.0 * kPi * m_corner;
    const ZynComplex divisor = s * s + (w0 / 0.9) * s + w0 * w0;
    if (m_code == 11)
        return SafeQuotient(s * s, divisor);
    if (m_code == 12) {
        if (divisor == 0.0)
            return ZynComplex(1.0, 0.0);
        return 0.107 + 0.893 * (s * s / divisor);
    }
    const double w1 = 2.0 * kPi * (m_corner <= 160.0 ? 447.0 : 2.79375 * m_corner);
    if (divisor == 0.0 || s + w1 == 0.0)
        return ZynComplex(1.0, 0.0);
    return (0.107 + 0.893 * (w0 * w0 / divisor)) * (w1 / (s + w1));
}

ZynComplex BandSplitResponse(const double gains[4], const double corners[3], double frequency)
{
    // Telescoped form of the four weighted regions: with Pk the product of
    // (1 - Li) for i <= k, H = g1 + (g2 - g1) P1 + (g3 - g2) P2 + (g4 - g3) P3.
    // Equal gains give exactly that gain.
    const double w = 2.0 * kPi * frequency;
    ZynComplex value(gains[0], 0.0);
    ZynComplex rest(1.0, 0.0);
    for (int k = 0; k < 3; ++k) {
        const double wk = 2.0 * kPi * corners[k];
        const ZynComplex lowPass = wk / ZynComplex(wk, w);
        rest *= 1.0 - lowPass;
        value += (gains[k + 1] - gains[k]) * rest;
    }
    return value;
}

int VelformSlopeOrder(const QString& slope)
{
    static const struct
    {
        const char* text;
        int order;
    } orders[] = { { "6 dB/oct", 1 }, { "12 dB/oct", 2 }, { "18 dB/oct", 3 }, { "24 dB/oct", 4 },
        { "30 dB/oct", 5 }, { "36 dB/oct", 6 }, { "48 dB/oct", 8 } };
    for (const auto& entry : orders) {
        if (slope == QLatin1String(entry.text))
            return entry.order;
    }
    return 2;
}

ZynVelformFilter::ZynVelformFilter(const double corners[4], const double levels[5], const int orders[4])
{
    m_constant = levels[4];
    for (int k = 0; k < 4; ++k) {
        const double corner = corners[k];
        if (!IsUsableFilterValue(corner))
            continue;
        const double ratio = levels[k] / levels[k + 1];
        const int order = orders[k];
        const double rho = std::pow(ratio >= 1.0 ? ratio : 1.0 / ratio, 1.0 / order);
        const bool belowCorner = k == 0 || k == 2;
        const bool rises = ratio <= 1.0;
        // Below the corner the shelf spans corner/rho to corner: D(rho s)
        // against D(s); above it corner to corner*rho: D(s) against D(s/rho).
        const double scale = belowCorner ? rho : 1.0 / rho;
        for (const ZynSPolynomial& factor : ButterworthFactors(order)) {
            const ZynSPolynomial scaled = ScaledPolynomial(factor, scale);
            const bool scaledOnTop = belowCorner == rises;
            m_sections.append(scaledOnTop ? BilinearSection(scaled, factor, corner)
                                          : BilinearSection(factor, scaled, corner));
        }
        m_constant *= ratio;
    }
}

ZynComplex ZynVelformFilter::Response(double frequency) const
{
    return ZeroTinyImaginary(m_constant * CascadeResponse(m_sections, frequency));
}
