// Fixed-size transforms of the point response and the excitation analysis:
// one-sided 65,537-bin spectra become 131,072-sample impulse responses, and
// 2.7-million-sample signals are filtered with them by FFT overlap-add.
//
// DFT conventions: forward X[k] = sum_n x[n] e^(-j 2 pi k n / L); inverse
// x[n] = (1 / L) sum_k X[k] e^(+j 2 pi k n / L). The transforms run on FFTW
// plans that are created once per process (by the first caller while any
// other waits; the planner is not thread-safe) and executed on the
// FFTW-aligned buffers of a ZynTransformWorkspace. A workspace is used by one
// thread at a time; separate workspaces may run in parallel.
#pragma once

#include "prediction/core/ZynAirAttenuation.h"
#include "prediction/core/ZynNumericArray.h"

#include <cstdint>
#include <memory>

namespace ZynCore {

// Length of an impulse response and of the full spectrum it comes from (2^17).
constexpr int32_t kImpulseResponseLength = 131072;
// Bins of a one-sided spectrum: DC .. Nyquist of kImpulseResponseLength.
constexpr int32_t kHalfSpectrumLength = kTransformBinCount;
static_assert(kHalfSpectrumLength == kImpulseResponseLength / 2 + 1, "one-sided spectrum length");
// Values ReverseComplexBlock reverses: the bins strictly between DC and Nyquist.
constexpr int32_t kReversedBlockLength = kHalfSpectrumLength - 2;
// Right shift of RotateImpulseResponse.
constexpr int32_t kImpulseRotation = 65537;

// Overlap-add convolution: transform length 2^20, blocks that keep each
// block's linear convolution inside one transform, fixed signal length.
constexpr int32_t kConvolutionFftLength = 1048576;
constexpr int32_t kConvolutionBlockLength = kConvolutionFftLength - kImpulseResponseLength + 1; // 917,505
// Non-redundant bins of a real 2^20-point signal's spectrum (DC .. Nyquist).
constexpr int32_t kConvolutionSpectrumLength = kConvolutionFftLength / 2 + 1;
// Excitation length and the convolution input: the excitation followed by
// kImpulseResponseLength - 1 zeros.
constexpr int32_t kExcitationSampleCount = 2544004;
constexpr int32_t kConvolutionLength = kExcitationSampleCount + kImpulseResponseLength - 1; // 2,675,075
// Overlap-add blocks of a convolution input.
constexpr int32_t kConvolutionBlockCount
    = (kConvolutionLength + kConvolutionBlockLength - 1) / kConvolutionBlockLength; // 3

// FFTW-aligned working storage of the transforms, allocated on first use.
class ZynTransformWorkspace
{
public:
    ZynTransformWorkspace();
    ~ZynTransformWorkspace();
    ZynTransformWorkspace(const ZynTransformWorkspace&) = delete;
    ZynTransformWorkspace& operator=(const ZynTransformWorkspace&) = delete;

    struct Buffers;
    Buffers& buffers();

private:
    std::unique_ptr<Buffers> m_buffers;
};

// full[k] = half[k] for k = 0..65,536; full[k] = conj(half[131,072 - k]) for
// k = 65,537..131,071 (written out and put in order by ReverseComplexBlock);
// then the Nyquist bin and then the DC bin become their signed magnitude:
// +|v| when |arg v| < pi/2, -|v| otherwise (so a bin on the imaginary axis
// turns negative). `half` holds kHalfSpectrumLength values, `full`
// kImpulseResponseLength; they must not overlap.
void BuildHermitianSpectrum(const ZynComplexValue* half, ZynComplexValue* full);

// Reverses kReversedBlockLength values in place: value i swaps with value
// 65,534 - i; the middle value (32,767) stays.
void ReverseComplexBlock(ZynComplexValue* block);

// Inverse DFT of length kImpulseResponseLength with the 1/131,072 scaling.
// `in` and `out` may be the same storage.
void InverseFft131072(ZynTransformWorkspace& workspace, const ZynComplexValue* in, ZynComplexValue* out);

// Circular right shift by kImpulseRotation: ir'[k] = ir[(k + 65,535) mod 131,072].
void RotateImpulseResponse(double* ir);

// The impulse response of a one-sided spectrum: BuildHermitianSpectrum,
// InverseFft131072, the real parts, RotateImpulseResponse. `ir` receives
// kImpulseResponseLength values.
void BuildImpulseResponse(ZynTransformWorkspace& workspace, const ZynComplexValue* half, double* ir);

// The 2^20-point transforms of the convolution. A real signal's spectrum is
// conjugate-symmetric, so these hold only its kConvolutionSpectrumLength
// non-redundant bins (DC .. Nyquist); bin k of the full spectrum above the
// Nyquist bin is the conjugate of bin 2^20 - k.
//
// The response (kImpulseResponseLength samples) zero-padded to 2^20 and transformed.
void ResponseFft1048576(ZynTransformWorkspace& workspace, const double* response, ZynComplexValue* spectrum);
// A block of 0 to 2^20 samples zero-padded to 2^20 and transformed.
void BlockFft1048576(
    ZynTransformWorkspace& workspace, const double* block, int32_t count, ZynComplexValue* spectrum);
// The inverse DFT of length 2^20 of a real signal's spectrum, scaled by 2^-20;
// `out` receives kConvolutionFftLength samples.
void InverseFft1048576(ZynTransformWorkspace& workspace, const ZynComplexValue* spectrum, double* out);

// Linear convolution output[n] = sum_k response[k] input[n - k] for
// n = 0..kConvolutionLength - 1 (input taken as 0 outside its range), by
// overlap-add over blocks of kConvolutionBlockLength with 2^20-point
// transforms. `response` holds kImpulseResponseLength samples, `input` and
// `output` kConvolutionLength values; the imaginary parts of `output` are 0.
void ConvolveFull(
    ZynTransformWorkspace& workspace, const double* response, const double* input, ZynComplexValue* output);
// The same with the real parts only: `output` holds kConvolutionLength doubles.
void ConvolveFull(
    ZynTransformWorkspace& workspace, const double* response, const double* input, double* output);
// ConvolveFull of `signal` (kConvolutionLength values) with its output samples
// shift .. shift + count - 1 written over signal[0 .. count - 1], without a
// second signal's storage; the values are those ConvolveFull gives. The rest
// of `signal` is left as it is (the zero tail stays zero).
void ConvolveInPlace(
    ZynTransformWorkspace& workspace, const double* response, double* signal, int32_t shift, int32_t count);
// ConvolveInPlace of the signal as ClipSymmetric(signal, kConvolutionLength,
// clip) would leave it (every value above clip becomes clip, then every value
// below -clip becomes -clip), each value clipped as it is read: the same
// output samples without a pass of its own; the values from `count` on are
// left as they are.
void ConvolveClippedInPlace(ZynTransformWorkspace& workspace, const double* response, double* signal,
    int32_t shift, int32_t count, double clip);

// The transforms of the overlap-add blocks of one convolution input, made
// once for its convolutions with several responses (ConvolveShared), which
// may read them from any number of threads at once.
class ZynSharedBlockSpectra
{
public:
    ZynSharedBlockSpectra();
    ~ZynSharedBlockSpectra();
    ZynSharedBlockSpectra(const ZynSharedBlockSpectra&) = delete;
    ZynSharedBlockSpectra& operator=(const ZynSharedBlockSpectra&) = delete;

    struct Blocks;
    Blocks& blocks();
    const Blocks& blocks() const;

private:
    std::unique_ptr<Blocks> m_blocks;
};

// The block transforms of the convolution input whose first `count` values
// are input[0 .. count - 1] and whose others (up to kConvolutionLength) are 0,
// into `spectra` (allocated on first use). The blocks' transforms run on the
// OpenMP threads, with the same values on any number of them.
void TransformConvolutionBlocks(const double* input, int32_t count, ZynSharedBlockSpectra& spectra);

// ConvolveFull of that input with `response`, its output samples shift ..
// shift + count - 1 written to output[0 .. count - 1], the values to the bit
// those ConvolveFull gives; the rest of `output` is left as it is.
void ConvolveShared(ZynTransformWorkspace& workspace, const double* response,
    const ZynSharedBlockSpectra& spectra, double* output, int32_t shift, int32_t count);

// Seconds the calling thread has spent executing the transforms above (the
// FFTs themselves), for the benchmark's share of a run.
double TransformSeconds();

} // namespace ZynCore
