#include "prediction/core/ZynTransforms.h"

#include "prediction/core/ZynCoreScalar.h"

#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace ZynCore {

namespace {

struct FftwFree
{
    void operator()(void* p) const { fftw_free(p); }
};
template <typename T> using FftwBuffer = std::unique_ptr<T[], FftwFree>;

template <typename T> FftwBuffer<T> AllocateFftw(std::size_t count)
{
    void* block = fftw_malloc(sizeof(T) * count);
    if (!block)
        throw std::bad_alloc();
    return FftwBuffer<T>(static_cast<T*>(block));
}

// The process's plans. Planned once with FFTW_ESTIMATE on scratch arrays of
// fftw_malloc alignment and then only executed on other fftw_malloc arrays
// (new-array execution), which FFTW allows from any thread.
struct Plans
{
    fftw_plan inverse131072 = nullptr; // complex to complex, backward, out of place
    fftw_plan forward1048576 = nullptr; // real to complex, out of place
    fftw_plan inverse1048576 = nullptr; // complex to real, out of place (destroys its input)
};

const Plans& GetPlans()
{
    static std::mutex planMutex;
    static Plans plans;
    static bool planned = false;
    std::lock_guard<std::mutex> lock(planMutex);
    if (!planned) {
        auto complexIn = AllocateFftw<fftw_complex>(kImpulseResponseLength);
        auto complexOut = AllocateFftw<fftw_complex>(kImpulseResponseLength);
        plans.inverse131072 = fftw_plan_dft_1d(
            kImpulseResponseLength, complexIn.get(), complexOut.get(), FFTW_BACKWARD, FFTW_ESTIMATE);
        auto real = AllocateFftw<double>(kConvolutionFftLength);
        auto spectrum = AllocateFftw<fftw_complex>(kConvolutionSpectrumLength);
        plans.forward1048576
            = fftw_plan_dft_r2c_1d(kConvolutionFftLength, real.get(), spectrum.get(), FFTW_ESTIMATE);
        plans.inverse1048576
            = fftw_plan_dft_c2r_1d(kConvolutionFftLength, spectrum.get(), real.get(), FFTW_ESTIMATE);
        if (!plans.inverse131072 || !plans.forward1048576 || !plans.inverse1048576)
            throw std::bad_alloc();
        planned = true;
    }
    return plans;
}

thread_local double t_transformSeconds = 0.0;

// Adds the time of its scope to the calling thread's transform seconds.
class TransformTimer
{
public:
    ~TransformTimer()
    {
        t_transformSeconds
            += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

ZynComplexValue* AsValues(fftw_complex* p)
{
    return reinterpret_cast<ZynComplexValue*>(p);
}

ZynComplexValue SignedMagnitude(const ZynComplexValue& v)
{
    const double m = SafeHypot(v.re, v.im);
    const double a = SafeAtan2(v.im, v.re);
    return { std::fabs(a) < M_PI / 2 ? m : -m, 0.0 };
}

} // namespace

struct ZynTransformWorkspace::Buffers
{
    // Length 2^17: the inverse transform's input and output.
    FftwBuffer<fftw_complex> full;
    FftwBuffer<fftw_complex> inverse;
    // Length 2^20: a real block, its spectrum and the response spectrum.
    FftwBuffer<double> block;
    FftwBuffer<fftw_complex> blockSpectrum;
    FftwBuffer<fftw_complex> responseSpectrum;

    void EnsureShort()
    {
        if (!full) {
            full = AllocateFftw<fftw_complex>(kImpulseResponseLength);
            inverse = AllocateFftw<fftw_complex>(kImpulseResponseLength);
        }
    }
    void EnsureLong()
    {
        if (!block) {
            block = AllocateFftw<double>(kConvolutionFftLength);
            blockSpectrum = AllocateFftw<fftw_complex>(kConvolutionSpectrumLength);
            responseSpectrum = AllocateFftw<fftw_complex>(kConvolutionSpectrumLength);
        }
    }
};

ZynTransformWorkspace::ZynTransformWorkspace()
    : m_buffers(std::make_unique<Buffers>())
{ }

ZynTransformWorkspace::~ZynTransformWorkspace() = default;

ZynTransformWorkspace::Buffers& ZynTransformWorkspace::buffers()
{
    return *m_buffers;
}

namespace {

// The inverse 2^17 transform of the workspace's `full` buffer into its
// `inverse` buffer, unscaled.
void ExecuteInverse131072(ZynTransformWorkspace::Buffers& b)
{
    const TransformTimer timer;
    fftw_execute_dft(GetPlans().inverse131072, b.full.get(), b.inverse.get());
}

// Forward 2^20 transform of the first `count` samples of `source` (the rest
// zero) into `spectrum`, through the workspace's real block.
void ForwardLong(
    ZynTransformWorkspace::Buffers& b, const double* source, int32_t count, fftw_complex* spectrum)
{
    count = std::max<int32_t>(0, std::min(count, kConvolutionFftLength));
    if (count > 0)
        std::memcpy(b.block.get(), source, sizeof(double) * static_cast<std::size_t>(count));
    std::fill(b.block.get() + count, b.block.get() + kConvolutionFftLength, 0.0);
    const TransformTimer timer;
    fftw_execute_dft_r2c(GetPlans().forward1048576, b.block.get(), spectrum);
}

// Inverse 2^20 transform of the workspace's block spectrum (destroyed) into its
// real block, scaled by 2^-20.
void InverseLong(ZynTransformWorkspace::Buffers& b)
{
    {
        const TransformTimer timer;
        fftw_execute_dft_c2r(GetPlans().inverse1048576, b.blockSpectrum.get(), b.block.get());
    }
    const double scale = 1.0 / kConvolutionFftLength;
    double* y = b.block.get();
    for (int32_t i = 0; i < kConvolutionFftLength; ++i)
        y[i] *= scale;
}

} // namespace

double TransformSeconds()
{
    return t_transformSeconds;
}

void BuildHermitianSpectrum(const ZynComplexValue* half, ZynComplexValue* full)
{
    std::copy(half, half + kHalfSpectrumLength, full);
    ZynComplexValue* upper = full + kHalfSpectrumLength;
    for (int32_t k = 0; k < kReversedBlockLength; ++k)
        upper[k] = { half[k + 1].re, -half[k + 1].im };
    ReverseComplexBlock(upper);
    const int32_t nyquist = kHalfSpectrumLength - 1;
    full[nyquist] = SignedMagnitude(full[nyquist]);
    full[0] = SignedMagnitude(full[0]);
}

void ReverseComplexBlock(ZynComplexValue* block)
{
    for (int32_t i = 0; i < kReversedBlockLength / 2; ++i)
        std::swap(block[i], block[kReversedBlockLength - 1 - i]);
}

void InverseFft131072(ZynTransformWorkspace& workspace, const ZynComplexValue* in, ZynComplexValue* out)
{
    auto& b = workspace.buffers();
    b.EnsureShort();
    std::copy(in, in + kImpulseResponseLength, AsValues(b.full.get()));
    ExecuteInverse131072(b);
    const double scale = 1.0 / kImpulseResponseLength;
    const ZynComplexValue* z = AsValues(b.inverse.get());
    for (int32_t n = 0; n < kImpulseResponseLength; ++n)
        out[n] = { z[n].re * scale, z[n].im * scale };
}

void RotateImpulseResponse(double* ir)
{
    std::rotate(ir, ir + (kImpulseResponseLength - kImpulseRotation), ir + kImpulseResponseLength);
}

void BuildImpulseResponse(ZynTransformWorkspace& workspace, const ZynComplexValue* half, double* ir)
{
    auto& b = workspace.buffers();
    b.EnsureShort();
    BuildHermitianSpectrum(half, AsValues(b.full.get()));
    ExecuteInverse131072(b);
    const double scale = 1.0 / kImpulseResponseLength;
    const ZynComplexValue* z = AsValues(b.inverse.get());
    for (int32_t n = 0; n < kImpulseResponseLength; ++n)
        ir[n] = z[n].re * scale;
    RotateImpulseResponse(ir);
}

void ResponseFft1048576(ZynTransformWorkspace& workspace, const double* response, ZynComplexValue* spectrum)
{
    BlockFft1048576(workspace, response, kImpulseResponseLength, spectrum);
}

void BlockFft1048576(
    ZynTransformWorkspace& workspace, const double* block, int32_t count, ZynComplexValue* spectrum)
{
    auto& b = workspace.buffers();
    b.EnsureLong();
    ForwardLong(b, block, count, b.blockSpectrum.get());
    std::copy(AsValues(b.blockSpectrum.get()), AsValues(b.blockSpectrum.get()) + kConvolutionSpectrumLength,
        spectrum);
}

void InverseFft1048576(ZynTransformWorkspace& workspace, const ZynComplexValue* spectrum, double* out)
{
    auto& b = workspace.buffers();
    b.EnsureLong();
    std::copy(spectrum, spectrum + kConvolutionSpectrumLength, AsValues(b.blockSpectrum.get()));
    InverseLong(b);
    std::copy(b.block.get(), b.block.get() + kConvolutionFftLength, out);
}

namespace {

// Overlap-add of ConvolveFull; `add(n, y, first)` adds y to output sample n,
// `first` telling that n has not been written yet (its value is then
// 0 + y). The inverse transforms' scaling is applied as each sample is added.
// `taken(start)` is called once a block's input has been copied for its
// transform, before its samples are added.
template <typename Add, typename Taken>
void ConvolveOverlapAdd(
    ZynTransformWorkspace& workspace, const double* response, const double* input, Add&& add, Taken&& taken)
{
    auto& b = workspace.buffers();
    b.EnsureLong();
    ForwardLong(b, response, kImpulseResponseLength, b.responseSpectrum.get());

    const ZynComplexValue* H = AsValues(b.responseSpectrum.get());
    int64_t written = 0; // output samples [0, written) hold a value
    for (int32_t start = 0; start < kConvolutionLength; start += kConvolutionBlockLength) {
        const int32_t count = std::min(start + kConvolutionBlockLength, kConvolutionLength) - start;
        ForwardLong(b, input + start, count, b.blockSpectrum.get());
        taken(start);
        ZynComplexValue* X = AsValues(b.blockSpectrum.get());
        for (int32_t k = 0; k < kConvolutionSpectrumLength; ++k) {
            const double re = X[k].re * H[k].re - X[k].im * H[k].im;
            const double im = X[k].re * H[k].im + X[k].im * H[k].re;
            X[k] = { re, im };
        }
        {
            const TransformTimer timer;
            fftw_execute_dft_c2r(GetPlans().inverse1048576, b.blockSpectrum.get(), b.block.get());
        }
        // The block's linear convolution fills the whole transform; add the
        // part that falls inside the output.
        const int64_t reach
            = std::min<int64_t>(int64_t(start) + kConvolutionFftLength, kConvolutionLength) - start;
        const double scale = 1.0 / kConvolutionFftLength;
        const double* y = b.block.get();
        const int64_t overlap = std::min(reach, written - start);
        for (int64_t i = 0; i < overlap; ++i)
            add(start + i, y[i] * scale, false);
        for (int64_t i = std::max<int64_t>(overlap, 0); i < reach; ++i)
            add(start + i, y[i] * scale, true);
        written = std::max(written, start + reach);
    }
}

} // namespace

void ConvolveFull(
    ZynTransformWorkspace& workspace, const double* response, const double* input, ZynComplexValue* output)
{
    ConvolveOverlapAdd(
        workspace, response, input,
        [output](int64_t n, double y, bool first) {
            output[n] = { first ? 0.0 + y : output[n].re + y, 0.0 };
        },
        [](int32_t) {});
}

void ConvolveFull(
    ZynTransformWorkspace& workspace, const double* response, const double* input, double* output)
{
    ConvolveOverlapAdd(
        workspace, response, input,
        [output](int64_t n, double y, bool first) { output[n] = first ? 0.0 + y : output[n] + y; },
        [](int32_t) {});
}

void ConvolveInPlace(
    ZynTransformWorkspace& workspace, const double* response, double* signal, int32_t shift, int32_t count)
{
    // Output sample n goes to signal[n - shift] while later blocks still read
    // the signal: a block's samples that land on the next block's input are
    // held back until that block has been copied for its transform.
    struct Held
    {
        double value;
        bool first;
    };
    std::vector<Held> held(static_cast<std::size_t>(kConvolutionFftLength - kConvolutionBlockLength));
    int64_t nextStart = 0; // where the next block's input begins (kept from writes)
    int64_t heldEnd = 0; // held[0, heldEnd) for signal[nextStart - ...] of the block before
    int64_t heldFrom = 0;
    auto write = [signal](int64_t d, double y, bool first) { signal[d] = first ? 0.0 + y : signal[d] + y; };
    ConvolveOverlapAdd(
        workspace, response, signal,
        [&](int64_t n, double y, bool first) {
            const int64_t d = n - shift;
            if (d < 0 || d >= count)
                return;
            if (d < nextStart) {
                write(d, y, first);
                return;
            }
            const int64_t h = d - nextStart;
            held[static_cast<std::size_t>(h)] = { y, first };
            heldEnd = std::max(heldEnd, h + 1);
        },
        [&](int32_t start) {
            for (int64_t h = 0; h < heldEnd; ++h)
                write(heldFrom + h, held[static_cast<std::size_t>(h)].value,
                    held[static_cast<std::size_t>(h)].first);
            heldEnd = 0;
            nextStart = start + int64_t(kConvolutionBlockLength) < kConvolutionLength
                ? start + int64_t(kConvolutionBlockLength)
                : std::numeric_limits<int64_t>::max();
            heldFrom = nextStart;
        });
}

} // namespace ZynCore
