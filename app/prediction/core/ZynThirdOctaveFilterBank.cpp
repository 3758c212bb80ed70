#include "prediction/core/ZynThirdOctaveFilterBank.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynCoreScalar.h"

#include <omp.h>

#include <cmath>

namespace ZynCore {

namespace {

// 10^(1/20): a band's edges lie this factor below and above its midband frequency.
constexpr double kHalfBandFactor = 1.1220184543019633;
// Bands with s = f_s / (4 f_m) at or above this take the frequency-scaled route.
constexpr double kScaledRouteRatio = 100.0;

void ClearBand(ThirdOctaveFilterBank& bank, int band)
{
    for (ZynBiquadCoefficients& section : bank.sections[band])
        section = ZynBiquadCoefficients();
    bank.scaledRoute[band] = false;
}

void DesignDirect(double c, double beta, ZynBiquadCoefficients sections[2])
{
    double B[5], A[5];
    ButterworthBandpassPolynomials(c, beta, B, A);
    ZynComplex zeros[4], poles[4];
    double k = 0;
    PolynomialRoots(B, A, zeros, poles, k);
    RootsToSections(zeros, poles, k, sections);
}

// The prototype is designed around a quarter of the sample rate, then every
// root r moves to (1 + alpha r) / (alpha + r); poles that land outside the unit
// circle are reflected back with the gain correction that keeps |H|.
void DesignScaled(double u, double s, double w1, double w2, double c, ZynBiquadCoefficients sections[2])
{
    const double su = s * u;
    const double alpha = std::sin(M_PI * (su - u) / 2) / std::sin(M_PI * (u + su) / 2);
    auto warp = [alpha](double w) {
        const ZynComplex e = std::polar(1.0, -M_PI * w);
        const ZynComplex moved = (e - alpha) / (1.0 - alpha * e);
        return -SafeAtan2(moved.imag(), moved.real()) / M_PI;
    };
    const double w1Warped = warp(w1);
    const double w2Warped = warp(w2);

    double B[5], A[5];
    ButterworthBandpassPolynomials(c * s, w2Warped - w1Warped, B, A);
    ZynComplex zeros[4], poles[4];
    double k = 0;
    PolynomialRoots(B, A, zeros, poles, k);

    ZynComplex gain = k;
    ZynComplex zeroProduct = 1.0;
    ZynComplex poleProduct = 1.0;
    for (int i = 0; i < 4; ++i) {
        zeroProduct *= -alpha - zeros[i];
        poleProduct *= -alpha - poles[i];
        zeros[i] = (1.0 + alpha * zeros[i]) / (alpha + zeros[i]);
        poles[i] = (1.0 + alpha * poles[i]) / (alpha + poles[i]);
    }
    gain = gain * zeroProduct / poleProduct;
    for (ZynComplex& pole : poles) {
        if (std::abs(pole) > 1) {
            const ZynComplex reflected = 1.0 / std::conj(pole);
            gain *= (1.0 - reflected) / (1.0 - pole);
            pole = reflected;
        }
    }
    RootsToSectionsComplexGain(zeros, poles, gain, sections);
}

void DesignBand(ThirdOctaveFilterBank& bank, int band)
{
    const double fm = ThirdOctaveMidbandFrequency(band);
    const double u = fm / (bank.sampleRate / 2);
    const double w1 = u / kHalfBandFactor;
    const double w2 = u * kHalfBandFactor;
    const double s = bank.sampleRate / (4 * fm);
    if (w1 >= 1) {
        ClearBand(bank, band);
        return;
    }
    const double ratio = std::sin(M_PI * (w1 + w2)) / (std::sin(M_PI * w1) + std::sin(M_PI * w2));
    double c = std::acos(std::fmin(1.0, std::fmax(-1.0, ratio))) / M_PI;
    double beta = w2 - w1;
    bool direct = s < kScaledRouteRatio;
    if (w2 > 1) {
        c = 1;
        beta = 1 - w1;
    } else if (c == 0) {
        direct = true;
    }
    bank.scaledRoute[band] = !direct;
    if (direct)
        DesignDirect(c, beta, bank.sections[band]);
    else
        DesignScaled(u, s, w1, w2, c, bank.sections[band]);
}

// Divides by a0 when the design left one other than 1.
void NormaliseSection(ZynBiquadCoefficients& section)
{
    const double a0 = section.a[0];
    if (!std::isfinite(a0) || a0 == 0 || a0 == 1)
        return;
    for (double& b : section.b)
        b /= a0;
    section.a[1] /= a0;
    section.a[2] /= a0;
    section.a[0] = 1;
}

} // namespace

double ThirdOctaveMidbandFrequency(int band)
{
    return 1000.0 * std::pow(10.0, (band + kFirstBandNumber - 30) / 10.0);
}

void FilterBankConstruct(ThirdOctaveFilterBank& bank)
{
    EnsureAcousticCoreInitialized();
    bank = ThirdOctaveFilterBank();
}

void DesignThirdOctaveBank(ThirdOctaveFilterBank& bank)
{
    EnsureAcousticCoreInitialized();
    const double nyquist = bank.sampleRate / 2;
    bool beyondNyquist = false;
    for (int band = 0; band < kThirdOctaveBandCount; ++band) {
        // From the first band whose lower edge reaches the Nyquist frequency on,
        // nothing is designed.
        if (!beyondNyquist && ThirdOctaveMidbandFrequency(band) / kHalfBandFactor >= nyquist)
            beyondNyquist = true;
        if (beyondNyquist)
            ClearBand(bank, band);
        else
            DesignBand(bank, band);
        for (ZynBiquadCoefficients& section : bank.sections[band])
            NormaliseSection(section);
    }
}

void FilterBankProcessBand(ThirdOctaveFilterBank& bank, int band, const double* x, int64_t n, double* y)
{
    // Two sections in transposed direct form II, both per sample: the same
    // operations in the same order as one section after the other, with the
    // two recursions overlapping.
    const ZynBiquadCoefficients& c = bank.sections[band][0];
    const ZynBiquadCoefficients& d = bank.sections[band][1];
    const double b0 = c.b[0], b1 = c.b[1], b2 = c.b[2], a1 = c.a[1], a2 = c.a[2];
    const double e0 = d.b[0], e1 = d.b[1], e2 = d.b[2], f1 = d.a[1], f2 = d.a[2];
    double* first = bank.states[band][0];
    double* second = bank.states[band][1];
    double s1 = first[0], s2 = first[1], t1 = second[0], t2 = second[1];
    for (int64_t i = 0; i < n; ++i) {
        const double in = x[i];
        const double mid = b0 * in + s1;
        s1 = b1 * in - a1 * mid + s2;
        s2 = b2 * in - a2 * mid;
        const double out = e0 * mid + t1;
        t1 = e1 * mid - f1 * out + t2;
        t2 = e2 * mid - f2 * out;
        y[i] = out;
    }
    first[0] = s1;
    first[1] = s2;
    second[0] = t1;
    second[1] = t2;
}

void FilterBankProcess(ThirdOctaveFilterBank& bank, const double* x, int64_t n, double* out)
{
    // The bands are independent (each has its own sections, state and output
    // column), so they run in parallel with the same results.
#pragma omp parallel for schedule(static) num_threads(omp_get_max_threads())
    for (int band = 0; band < kThirdOctaveBandCount; ++band)
        FilterBankProcessBand(bank, band, x, n, out + band * n);
}

void FilterBankPrepare(ThirdOctaveFilterBank& bank)
{
    EnsureAcousticCoreInitialized();
    if (bank.state == ZynFilterBankState::New) {
        DesignThirdOctaveBank(bank);
        for (auto& band : bank.states)
            for (auto& section : band)
                section[0] = section[1] = 0.0;
        bank.state = ZynFilterBankState::SetUp;
    }
}

void FilterBankStep(ThirdOctaveFilterBank& bank, const ZynNumericArray& input, ZynNumericArray& output)
{
    FilterBankPrepare(bank);
    const int32_t n = VectorLength(input);
    const int32_t extents[2] = { n, kThirdOctaveBandCount };
    ResizeArray(output, 2, extents, sizeof(double));
    FilterBankProcess(bank, ArrayData<const double>(input), n, ArrayData<double>(output));
}

void FilterBankRelease(ThirdOctaveFilterBank& bank)
{
    bank.state = ZynFilterBankState::Released;
}

} // namespace ZynCore
