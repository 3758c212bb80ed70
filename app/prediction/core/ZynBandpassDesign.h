// Design of fourth-order Butterworth band-pass filters as two second-order
// sections: the prototype polynomials, their roots (Ferrari's quartic
// solution in complex arithmetic) and the grouping of roots into sections.
//
// Polynomials hold five coefficients of z^0..z^-4; their roots are those of
// z^4 + c1 z^3 + c2 z^2 + c3 z + c4 after normalisation by the first coefficient.
#pragma once

#include <complex>

namespace ZynCore {

using ZynComplex = std::complex<double>;

// Coefficients of one second-order section: b0, b1, b2 and 1, a1, a2.
struct ZynBiquadCoefficients
{
    double b[3] = { 0.0, 0.0, 0.0 };
    double a[3] = { 1.0, 0.0, 0.0 };
};

// Numerator B and pole polynomial A of a Butterworth band-pass of normalised
// centre c and bandwidth beta (1 = Nyquist): a second-order low-pass of
// bandwidth beta by the bilinear transform, moved to the centre by the
// low-pass to band-pass substitution. c = 0 gives the low-pass and c = 1 the
// high-pass itself (second order, the last two coefficients 0).
void ButterworthBandpassPolynomials(double c, double beta, double B[5], double A[5]);

// Principal square root (branch cut on the negative real axis; a negative real
// x gives j sqrt(|x|)), without overflow for parts near the largest double.
ZynComplex ComplexSqrt(ZynComplex z);
// Principal cube root; a real non-negative value gives its real cube root and
// an angle of exactly 0 a real result.
ZynComplex ComplexCubeRoot(ZynComplex z);

// The four roots of x^4 + a x^3 + b x^2 + c x + e by Ferrari's method, in a
// fixed order (see the source for the cases).
void QuarticRoots(double a, double b, double c, double e, ZynComplex roots[4]);

// Zeros, poles and gain k = B[0] / A[0] of B / A. The band-pass numerator
// [1, 0, -2, 0, 1] (after normalisation) gives the zeros 1, -1, 1, -1 and the
// high-pass numerator [1, -2, 1, 0, 0] the zeros 1, 0, 1, 0; any other is solved.
void PolynomialRoots(
    const double B[5], const double A[5], ZynComplex zeros[4], ZynComplex poles[4], double& k);

// Stable ascending order of four keys with NaN keys last; order[i] is the input
// index of the i-th smallest.
void SortFourWithIndex(const double keys[4], int order[4]);

// Orders four roots so that roots 0, 1 form the first section and 2, 3 the
// second: by |imaginary part|, conjugate partners kept together.
void OrderRootsForSections(ZynComplex roots[4]);

// The two sections of zeros, poles and a real gain k: sqrt(|k|) in each
// numerator, the sign of k in the first.
void RootsToSections(
    const ZynComplex zeros[4], const ZynComplex poles[4], double k, ZynBiquadCoefficients sections[2]);
// The same with a complex gain: its unit phasor enters the first numerator,
// whose terms are the real parts.
void RootsToSectionsComplexGain(
    const ZynComplex zeros[4], const ZynComplex poles[4], ZynComplex k, ZynBiquadCoefficients sections[2]);

} // namespace ZynCore
