#include "prediction/core/ZynPointImpulseResponse.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynTransforms.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZynCore {

namespace {

constexpr int32_t kTimeZeroIndex = kImpulseResponseLength / 2;

const std::vector<double>& TimeTable()
{
    static const std::vector<double> table = [] {
        std::vector<double> t(kImpulseResponseLength);
        for (int32_t n = 0; n < kImpulseResponseLength; ++n)
            t[n] = (n - kTimeZeroIndex) / 48000.0;
        return t;
    }();
    return table;
}

// Rotation psi that turns the Nyquist bin of angle phi onto the real axis.
double NyquistRotation(double phi)
{
    if (phi >= M_PI / 2)
        return M_PI - phi;
    if ((phi > 0 && phi < M_PI / 2) || (phi >= -M_PI / 2 && phi < 0))
        return -phi;
    return -(phi + M_PI);
}

} // namespace

void PointImpulseResponse(
    const ZynComplexValue* X, double* impulseResponse, double* timeAxis, double& arrivalDelay)
{
    EnsureAcousticCoreInitialized();
    const std::vector<double>& t = TimeTable();
    std::copy(t.begin(), t.end(), timeAxis);

    // Advance by a so that the Nyquist bin becomes real.
    const ZynComplexValue& nyquist = X[kHalfSpectrumLength - 1];
    const double a = NyquistRotation(SafeAtan2(nyquist.im, nyquist.re)) / kNyquistAngularFrequency;
    // Each bin on its own: in parallel, with the same values.
    // The working storage is kept by the calling thread from call to call, so
    // that its megabytes are not allocated and faulted in anew each time.
    static thread_local std::vector<ZynComplexValue> rotatedStorage(kHalfSpectrumLength);
    ZynComplexValue* rotated = rotatedStorage.data(); // the calling thread's, written by every thread
#pragma omp parallel for schedule(static)
    for (int32_t m = 0; m < kHalfSpectrumLength; ++m) {
        const double angle = m * 48000.0 * 0x1p-17 * (2 * M_PI) * a;
        if (angle == 0) {
            rotated[m] = X[m];
        } else {
            const double c = std::cos(angle);
            const double s = std::sin(angle);
            rotated[m] = { X[m].re * c - X[m].im * s, X[m].re * s + X[m].im * c };
        }
    }

    static thread_local ZynTransformWorkspace workspace;
    static thread_local std::vector<ZynComplexValue> full(kImpulseResponseLength);
    BuildHermitianSpectrum(rotated, full.data());
    InverseFft131072(workspace, full.data(), full.data());
    // Half swap: time 0 (sample 0 of the inverse transform) moves to the middle.
    for (int32_t n = 0; n < kImpulseResponseLength; ++n)
        impulseResponse[n] = full[(n + kTimeZeroIndex) % kImpulseResponseLength].re;

    // First largest magnitude, NaN skipped; index 0 when every value is NaN.
    int32_t peak = 0;
    double largest = std::nan("");
    for (int32_t n = 0; n < kImpulseResponseLength; ++n) {
        const double v = std::fabs(impulseResponse[n]);
        if ((std::isnan(largest) && !std::isnan(v)) || v > largest) {
            largest = v;
            peak = n;
        }
    }
    arrivalDelay = a + t[peak];

    const double M = std::fabs(impulseResponse[peak]);
    if (M == 0)
        return; // nothing but zeros: the series stays as it is
    for (int32_t n = 0; n < kImpulseResponseLength; ++n)
        impulseResponse[n] /= M;
}

} // namespace ZynCore
