// Filter sections of the output responses, evaluated at one frequency:
// analogue prototypes at s = j 2 pi f and digital biquads designed at 96 kHz
// by the bilinear transform with the corner prewarped.
//
// A section whose frequency, Q or bandwidth is 0 or not finite would give NaN
// at every point; it contributes (1, 0) instead.
#pragma once

#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QString>
#include <QVector>

constexpr double ZynFilterSampleRate = 96000.0;

// A filter parameter that makes a defined section: finite and not 0.
bool IsUsableFilterValue(double value);

// 500 * 2^((i - 256) / 48) Hz: the grid without its rounding to one decimal,
// on which the peaking sections are evaluated.
double UnroundedGridFrequency(int i);

// Imaginary parts at most 1e-11 in magnitude become 0.
ZynComplex ZeroTinyImaginary(ZynComplex value);

// Analogue peaking section: Q = 1.43 / bandwidth (octaves); boost and cut are
// mirror images and peak by exactly gainDb at the centre.
ZynComplex PeakingSectionResponse(double centre, double bandwidth, double gainDb, double frequency);

// Analogue second-order all-pass (s^2 - (w0/Q)s + w0^2) / (s^2 + (w0/Q)s + w0^2).
ZynComplex AllPassSectionResponse(double centre, double q, double frequency);

// s-polynomial s2 s^2 + s1 s + s0, s normalised to a corner.
struct ZynSPolynomial
{
    double s2 = 0.0;
    double s1 = 0.0;
    double s0 = 1.0;
};

// The polynomial at k s.
ZynSPolynomial ScaledPolynomial(const ZynSPolynomial& p, double k);

// A digital section designed at 96 kHz by the bilinear transform of
// upper / divisor with the corner prewarped. Its value at f equals that of the
// biquad (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2) at z^-1 = e^(-j 2 pi f / 96000),
// whose coefficients follow from the weights 1 + cos w, sin w and 1 - cos w
// (w = 2 pi corner / 96000); it is evaluated in the equal form
// upper(s) / divisor(s) at s = j tan(pi f / 96000) / tan(pi corner / 96000),
// which keeps full precision for corners far below the sample rate, where
// the coefficient form loses digits to cancellation.
struct ZynBilinearSection
{
    ZynSPolynomial upper;
    ZynSPolynomial divisor;
    double cornerTangent = 1.0; // tan(pi corner / 96000)
};

ZynBilinearSection BilinearSection(const ZynSPolynomial& upper, const ZynSPolynomial& divisor, double corner);

// Product of the sections at `frequency` (Hz); a point whose divisor is
// exactly zero is (1, 0).
ZynComplex CascadeResponse(const QVector<ZynBilinearSection>& sections, double frequency);

// Factors of the normalised Butterworth polynomial of order n: s + 1 first
// when n is odd, then s^2 + 2 sin((2k - 1) pi / 2n) s + 1 for k = 1 ... n/2.
QVector<ZynSPolynomial> ButterworthFactors(int order);

// Filter type codes: below 11 low-pass, 11 and above high-pass.
enum ZynFilterFamily { ZynLowPassFamily, ZynHighPassFamily };
constexpr int ZynFirstHighPassCode = 11;
// Code of a type name in a family; an unknown name gives 0 ("Low Pass").
int FilterTypeCode(const QString& name, ZynFilterFamily family);
// The response of a filter code at corner `corner` and `frequency`.
class ZynHighPassLowPassFilter
{
public:
    ZynHighPassLowPassFilter(double corner, int code);
    ZynComplex Response(double frequency) const;

private:
    double m_corner;
    int m_code;
    QVector<ZynBilinearSection> m_sections; // Butterworth and Linkwitz-Riley codes
};

// Three-corner band split with first-order splits Lk = wk / (wk + j w):
// g1 L1 + g2 (1 - L1) L2 + g3 (1 - L1)(1 - L2) L3 + g4 (1 - L1)(1 - L2)(1 - L3),
// gains as linear factors, corners in Hz.
ZynComplex BandSplitResponse(const double gains[4], const double corners[3], double frequency);

// Transition order of a Velform slope text ("6 dB/oct" 1 ... "36 dB/oct" 6,
// "48 dB/oct" 8); any other text gives 2, the order of "12 dB/oct".
int VelformSlopeOrder(const QString& slope);

// Velform: levels L0 ... L4 (linear) joined at four corners by Butterworth
// shelving transitions of the given orders; transitions 1 and 3 lie below
// their corner, 2 and 4 above it.
class ZynVelformFilter
{
public:
    ZynVelformFilter(const double corners[4], const double levels[5], const int orders[4]);
    ZynComplex Response(double frequency) const;

private:
    double m_constant = 1.0;
    QVector<ZynBilinearSection> m_sections;
};
