// Constants of the vector sine, cosine and exponential of the level-map
// kernels, shared by the AVX2 and AVX-512 variants so that both compute the
// same values. Sine and cosine: reduction by pi/2 in three parts, then the
// polynomials of the classic fdlibm kernels on |r| <= pi/4. Exponential:
// reduction by ln 2 in two parts, the Taylor polynomial to degree 13 on
// |r| <= ln(2)/2, scaled by 2^n.
#pragma once

namespace ZynCore {
namespace VectorMath {

// pi/2 = kPiHalf1 + kPiHalf2 + kPiHalf3 to far beyond double precision.
constexpr double kPiHalf1 = 1.5707963267948966;
constexpr double kPiHalf2 = 6.123233995736766e-17;
constexpr double kPiHalf3 = -1.4973849048591698e-33;
constexpr double kTwoOverPi = 0.6366197723675814;
// Phases at or beyond this magnitude (and non-finite ones) go to the library.
constexpr double kReductionLimit = 16777216.0; // 2^24

// sin r = r + r z (S1 + z (S2 + ... + z S6)), z = r^2; highest first.
constexpr double kSinCoefficients[6]
    = { 1.58969099521155010221e-10, -2.50507602534068634195e-08, 2.75573137070700676789e-06,
          -1.98412698298579493134e-04, 8.33333333332248946124e-03, -1.66666666666666324348e-01 };
// cos r = w + (((1 - w) - z/2) + z^2 (C1 + z (C2 + ... + z C6))), w = 1 - z/2; highest first.
constexpr double kCosCoefficients[6]
    = { -1.13596475577881948265e-11, 2.08757232129817482790e-09, -2.75573143513906633035e-07,
          2.48015872894767294178e-05, -1.38888888888741095749e-03, 4.16666666666666019037e-02 };

constexpr double kLog2E = 1.4426950408889634;
// ln 2 = kLn2High + kLn2Low, the high part with 32 significant bits.
constexpr double kLn2High = 0.6931471803691238;
constexpr double kLn2Low = 1.9082149292705877e-10;
// 1/k! for k = 13 down to 0.
constexpr int kExpTerms = 14;
constexpr double kInverseFactorials[kExpTerms]
    = { 1.6059043836821613e-10, 2.08767569878681e-09, 2.505210838544172e-08, 2.755731922398589e-07,
          2.7557319223985893e-06, 2.48015873015873e-05, 0.0001984126984126984, 0.001388888888888889,
          0.008333333333333333, 0.041666666666666664, 0.16666666666666666, 0.5, 1.0, 1.0 };

} // namespace VectorMath
} // namespace ZynCore
