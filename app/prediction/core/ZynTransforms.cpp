#include "prediction/core/ZynTransforms.h"

#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynLargeBlocks.h"

#include <fftw3.h>
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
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

struct AlignedFree
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using LargeBuffer = std::unique_ptr<T[], AlignedFree>;

// A buffer of the convolution (megabytes, passed over with large strides),
// in huge pages where the kernel gives them. The alignment is more than
// FFTW's, so its plans run on it.
template <typename T> LargeBuffer<T> AllocateLarge(std::size_t count)
{
    return LargeBuffer<T>(static_cast<T*>(AllocateLargeBlock(sizeof(T) * count)));
}

// The process's plans. Planned once with FFTW_ESTIMATE on scratch arrays of
// fftw_malloc alignment and then only executed on other fftw_malloc arrays
// (new-array execution), which FFTW allows from any thread.
struct Plans
{
    fftw_plan inverse131072 = nullptr; // complex to complex, backward, out of place
    fftw_plan forward1048576 = nullptr; // real to complex, out of place
    fftw_plan inverse1048576 = nullptr; // complex to real, out of place (destroys its input)
    // The pieces of the convolution's blocked transform (laid out as told at kRowLength).
    fftw_plan forwardColumns = nullptr; // kColumnBatch contiguous columns, in place
    fftw_plan inverseColumns = nullptr;
    fftw_plan forwardRow = nullptr; // one row, in place
    fftw_plan inverseRow = nullptr;
};

// The convolution's 2^20-point real transforms run as 2^19-point complex
// transforms of the samples taken in pairs (z[m] = x[2m] + j x[2m+1]), each
// split into kRowCount x kRowLength (four-step): z[n1 + kRowLength n2] is a
// matrix of kRowCount rows; the column transforms (over n2, length kRowCount)
// run kColumnBatch columns at a time in a scratch that stays in the core's
// cache, and the row transforms (over n1, length kRowLength) one row pair at a
// time, so a transform passes over memory twice however many run at once. Bin
// k2 + kRowCount k1 of the 2^19-point spectrum stays at k1 + kRowLength k2
// (transposed order), which the product and the inverse transform accept as it is.
constexpr int32_t kPackedLength = kConvolutionFftLength / 2; // 2^19
constexpr int32_t kRowLength = 1024;
constexpr int32_t kRowCount = kPackedLength / kRowLength; // 512
constexpr int32_t kColumnBatch = 16;
static_assert(kRowLength * kRowCount == kPackedLength && kRowLength % kColumnBatch == 0, "blocked layout");

Plans MakePlans()
{
    Plans plans;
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
    auto columns = AllocateFftw<fftw_complex>(std::size_t(kRowCount) * kColumnBatch);
    const int columnLength = kRowCount;
    plans.forwardColumns = fftw_plan_many_dft(1, &columnLength, kColumnBatch, columns.get(), nullptr, 1,
        kRowCount, columns.get(), nullptr, 1, kRowCount, FFTW_FORWARD, FFTW_ESTIMATE);
    plans.inverseColumns = fftw_plan_many_dft(1, &columnLength, kColumnBatch, columns.get(), nullptr, 1,
        kRowCount, columns.get(), nullptr, 1, kRowCount, FFTW_BACKWARD, FFTW_ESTIMATE);
    plans.forwardRow
        = fftw_plan_dft_1d(kRowLength, columns.get(), columns.get(), FFTW_FORWARD, FFTW_ESTIMATE);
    plans.inverseRow
        = fftw_plan_dft_1d(kRowLength, columns.get(), columns.get(), FFTW_BACKWARD, FFTW_ESTIMATE);
    if (!plans.inverse131072 || !plans.forward1048576 || !plans.inverse1048576 || !plans.forwardColumns
        || !plans.inverseColumns || !plans.forwardRow || !plans.inverseRow)
        throw std::bad_alloc();
    return plans;
}

// Planned by the first caller (a function-local static: other callers wait
// for it, and every later call reads the plans without a lock).
const Plans& GetPlans()
{
    static const Plans plans = MakePlans();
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
    // Length 2^20: a real block and its spectrum (the single transforms).
    FftwBuffer<double> block;
    FftwBuffer<fftw_complex> blockSpectrum;
    // The blocked convolution: the packed block (2^19 complex, later the
    // block's 2^20 output samples), the response's spectrum in transposed
    // order and the column scratch.
    LargeBuffer<fftw_complex> packed;
    LargeBuffer<fftw_complex> packedResponse;
    FftwBuffer<fftw_complex> columns;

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
        }
    }
    void EnsureConvolution()
    {
        if (!packed) {
            packed = AllocateLarge<fftw_complex>(kPackedLength);
            packedResponse = AllocateLarge<fftw_complex>(kPackedLength);
            columns = AllocateFftw<fftw_complex>(std::size_t(kRowCount) * kColumnBatch);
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

struct ZynSharedBlockSpectra::Blocks
{
    // Per block the 2^19 values of F in transposed order (see kRowLength).
    LargeBuffer<fftw_complex> spectra[kConvolutionBlockCount];
    bool ready = false;

    void Ensure()
    {
        for (auto& spectrum : spectra)
            if (!spectrum)
                spectrum = AllocateLarge<fftw_complex>(kPackedLength);
    }
    double* Values(int32_t block) const { return reinterpret_cast<double*>(spectra[block].get()); }
};

ZynSharedBlockSpectra::ZynSharedBlockSpectra()
    : m_blocks(std::make_unique<Blocks>())
{ }

ZynSharedBlockSpectra::~ZynSharedBlockSpectra() = default;

ZynSharedBlockSpectra::Blocks& ZynSharedBlockSpectra::blocks()
{
    return *m_blocks;
}

const ZynSharedBlockSpectra::Blocks& ZynSharedBlockSpectra::blocks() const
{
    return *m_blocks;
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

// The blocked transform of the convolution (the layout is described at
// kRowLength). F(x) denotes twice the 2^20-point spectrum of the real block x.
struct Cx
{
    double re, im;
};

inline Cx Mul(Cx a, Cx b)
{
    return { a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re };
}

// a conj(b)
inline Cx MulConj(Cx a, Cx b)
{
    return { a.re * b.re + a.im * b.im, a.im * b.re - a.re * b.im };
}

struct BlockedTwiddles
{
    // w_M^p (M = 2^19) for p = n1 k2 of the column pass: high[p >> 10] low[p & 1023].
    std::vector<Cx> high, low;
    // w_N^k (N = 2^20) for k = k2 + kRowCount k1 of the row pass: rows[k2] columns[k1].
    std::vector<Cx> rows, columns;
};

constexpr int32_t kTwiddleSplit = 1024;

const BlockedTwiddles& Twiddles()
{
    static const BlockedTwiddles twiddles = [] {
        // e^(-j 2 pi i / length), exact at the quarter turns.
        auto unit = [](int64_t i, int64_t length) {
            if ((4 * i) % length == 0) {
                static const Cx quarters[4] = { { 1, 0 }, { 0, -1 }, { -1, 0 }, { 0, 1 } };
                return quarters[(4 * i / length) % 4];
            }
            const double angle = -2.0 * M_PI * static_cast<double>(i) / static_cast<double>(length);
            return Cx { std::cos(angle), std::sin(angle) };
        };
        BlockedTwiddles t;
        for (int32_t i = 0; i < kPackedLength / kTwiddleSplit; ++i)
            t.high.push_back(unit(int64_t(i) * kTwiddleSplit, kPackedLength));
        for (int32_t i = 0; i < kTwiddleSplit; ++i)
            t.low.push_back(unit(i, kPackedLength));
        for (int32_t k2 = 0; k2 < kRowCount; ++k2)
            t.rows.push_back(unit(k2, kConvolutionFftLength));
        for (int32_t k1 = 0; k1 < kRowLength; ++k1)
            t.columns.push_back(unit(int64_t(k1) * kRowCount, kConvolutionFftLength));
        return t;
    }();
    return twiddles;
}

inline Cx ColumnTwiddle(const BlockedTwiddles& t, int32_t p)
{
    return Mul(t.high[static_cast<std::size_t>(p / kTwiddleSplit)],
        t.low[static_cast<std::size_t>(p % kTwiddleSplit)]);
}

Cx* Packed(ZynTransformWorkspace::Buffers& b)
{
    return reinterpret_cast<Cx*>(b.packed.get());
}

// Pass 1 on columns c0 .. c0 + kColumnBatch - 1: the first `count` samples of
// `source` (the rest zero) taken in pairs, their column transforms times the
// twiddles into `work`. With a `clip`, each sample is clipped as
// ClipSymmetric does (above clip to clip, then below -clip to -clip) as it is read.
void ForwardColumnBatch(
    Cx* work, Cx* scratch, const double* source, int32_t count, int32_t c0, const double* clip = nullptr)
{
    count = std::max<int32_t>(0, std::min(count, kConvolutionFftLength));
    const BlockedTwiddles& tw = Twiddles();
    auto take = [clip](double v) { return clip ? ClipSymmetricValue(v, *clip) : v; };
    for (int32_t n2 = 0; n2 < kRowCount; ++n2) {
        const int64_t first = 2 * (int64_t(c0) + int64_t(kRowLength) * n2);
        if (first + 2 * kColumnBatch <= count) {
            const double* x = source + first;
            if (clip) {
                for (int32_t j = 0; j < kColumnBatch; ++j)
                    scratch[j * kRowCount + n2] = { take(x[2 * j]), take(x[2 * j + 1]) };
            } else {
                for (int32_t j = 0; j < kColumnBatch; ++j)
                    scratch[j * kRowCount + n2] = { x[2 * j], x[2 * j + 1] };
            }
        } else {
            for (int32_t j = 0; j < kColumnBatch; ++j) {
                const int64_t i = first + 2 * j;
                scratch[j * kRowCount + n2]
                    = { i < count ? take(source[i]) : 0.0, i + 1 < count ? take(source[i + 1]) : 0.0 };
            }
        }
    }
    fftw_execute_dft(GetPlans().forwardColumns, reinterpret_cast<fftw_complex*>(scratch),
        reinterpret_cast<fftw_complex*>(scratch));
    for (int32_t k2 = 0; k2 < kRowCount; ++k2) {
        Cx* row = work + int64_t(kRowLength) * k2 + c0;
        for (int32_t j = 0; j < kColumnBatch; ++j)
            row[j] = Mul(scratch[j * kRowCount + k2], ColumnTwiddle(tw, (c0 + j) * k2));
    }
}

// Pass 1 on every column.
void ForwardColumns(Cx* work, Cx* scratch, const double* source, int32_t count, const double* clip = nullptr)
{
    for (int32_t c0 = 0; c0 < kRowLength; c0 += kColumnBatch)
        ForwardColumnBatch(work, scratch, source, count, c0, clip);
}

// Pass 3: the inverse of pass 1 on `work`, whose samples then are the block's
// 2^20 output samples in order.
void InverseColumns(Cx* work, Cx* scratch)
{
    const Plans& plans = GetPlans();
    const BlockedTwiddles& tw = Twiddles();
    for (int32_t c0 = 0; c0 < kRowLength; c0 += kColumnBatch) {
        for (int32_t k2 = 0; k2 < kRowCount; ++k2) {
            const Cx* row = work + int64_t(kRowLength) * k2 + c0;
            for (int32_t j = 0; j < kColumnBatch; ++j)
                scratch[j * kRowCount + k2] = MulConj(row[j], ColumnTwiddle(tw, (c0 + j) * k2));
        }
        fftw_execute_dft(plans.inverseColumns, reinterpret_cast<fftw_complex*>(scratch),
            reinterpret_cast<fftw_complex*>(scratch));
        for (int32_t n2 = 0; n2 < kRowCount; ++n2) {
            Cx* row = work + int64_t(kRowLength) * n2 + c0;
            for (int32_t j = 0; j < kColumnBatch; ++j)
                row[j] = scratch[j * kRowCount + n2];
        }
    }
}

// F[k] and F[M - k] of the 2^19-point spectrum's Z[k] and Z[M - k]; t = w_N^k.
inline void Untangle(Cx zk, Cx zp, Cx t, Cx& fk, Cx& fp)
{
    const Cx e { zk.re + zp.re, zk.im - zp.im }; // zk + conj(zp)
    const Cx o { zk.im + zp.im, zp.re - zk.re }; // -j (zk - conj(zp))
    const Cx to = Mul(t, o);
    fk = { e.re + to.re, e.im + to.im };
    fp = { e.re - to.re, to.im - e.im }; // conj(e - t o)
}

// The inverse: from the product's bins k and M - k to twice Z'[k] and Z'[M - k],
// the 2^19-point spectrum of the output taken in pairs.
inline void Tangle(Cx pk, Cx pp, Cx t, Cx& zk, Cx& zp)
{
    const Cx e { pk.re + pp.re, pk.im - pp.im }; // pk + conj(pp)
    const Cx o = MulConj({ pk.re - pp.re, pk.im + pp.im }, t); // (pk - conj(pp)) conj(t)
    const Cx jo { -o.im, o.re };
    zk = { e.re + jo.re, e.im + jo.im };
    zp = { e.re - jo.re, jo.im - e.im }; // conj(e - j o)
}

// The response's F times 2^-22 (the scale of the whole convolution: the two
// factors of 2 of F and of Tangle and the inverse transform's 2^19), in
// transposed order; bin 0 holds F[0] and F[M], both real, as one value.
constexpr double kResponseScale = 0x1p-22;

// What pass 2 does with a row pair.
enum class RowMode {
    Spectrum, // the forward row transforms of `work` and F, times `scale`, into `out`
    Product, // the same, then the product with H and the inverse row transforms in `work`
    SharedProduct, // F read from `in`, the product with H and the inverse row transforms in `work`
};

// Pass 2 on row `a` and its partner, the row of the bins M - k.
void RowPair(Cx* work, const Cx* in, Cx* out, const Cx* H, double scale, RowMode mode, int32_t a)
{
    const Plans& plans = GetPlans();
    const BlockedTwiddles& tw = Twiddles();
    const int32_t other = (kRowCount - a) % kRowCount;
    const int64_t baseA = int64_t(kRowLength) * a, baseB = int64_t(kRowLength) * other;
    fftw_complex* rowA = reinterpret_cast<fftw_complex*>(work + baseA);
    fftw_complex* rowB = reinterpret_cast<fftw_complex*>(work + baseB);
    if (mode != RowMode::SharedProduct) {
        fftw_execute_dft(plans.forwardRow, rowA, rowA);
        if (other != a)
            fftw_execute_dft(plans.forwardRow, rowB, rowB);
    }
    auto pair = [&](int64_t at, int64_t partner, Cx t) {
        Cx fk, fp;
        if (mode == RowMode::SharedProduct) {
            fk = in[at];
            fp = in[partner];
        } else {
            Untangle(work[at], work[partner], t, fk, fp);
        }
        if (mode == RowMode::Spectrum) {
            out[at] = { fk.re * scale, fk.im * scale };
            out[partner] = { fp.re * scale, fp.im * scale };
        } else {
            Tangle(Mul(fk, H[at]), Mul(fp, H[partner]), t, work[at], work[partner]);
        }
    };
    if (a == 0) {
        // Bin 0 with bin M (the DC and Nyquist bins of F), then k = kRowCount k1
        // with M - k = kRowCount (kRowLength - k1) (k1 = kRowLength / 2 its own partner).
        double f0, fm;
        if (mode == RowMode::SharedProduct) {
            f0 = in[0].re;
            fm = in[0].im;
        } else {
            const Cx z = work[0];
            f0 = 2 * (z.re + z.im);
            fm = 2 * (z.re - z.im);
        }
        if (mode == RowMode::Spectrum) {
            out[0] = { f0 * scale, fm * scale };
        } else {
            const double p0 = f0 * H[0].re, pm = fm * H[0].im;
            work[0] = { p0 + pm, p0 - pm };
        }
        for (int32_t k1 = 1; k1 <= kRowLength / 2; ++k1)
            pair(k1, kRowLength - k1, tw.columns[static_cast<std::size_t>(k1)]);
    } else {
        // k = a + kRowCount k1, M - k = other + kRowCount (kRowLength - 1 - k1).
        const Cx ta = tw.rows[static_cast<std::size_t>(a)];
        const int32_t end = other == a ? kRowLength / 2 : kRowLength;
        for (int32_t k1 = 0; k1 < end; ++k1)
            pair(
                baseA + k1, baseB + (kRowLength - 1 - k1), Mul(ta, tw.columns[static_cast<std::size_t>(k1)]));
    }
    if (mode != RowMode::Spectrum) {
        fftw_execute_dft(plans.inverseRow, rowA, rowA);
        if (other != a)
            fftw_execute_dft(plans.inverseRow, rowB, rowB);
    }
}

// The row pairs of pass 2.
constexpr int32_t kRowPairCount = kRowCount / 2 + 1;

// Pass 2 on every row pair.
void RowPass(Cx* work, const Cx* in, Cx* out, const Cx* H, double scale, RowMode mode)
{
    for (int32_t a = 0; a < kRowPairCount; ++a)
        RowPair(work, in, out, H, scale, mode, a);
}

// Overlap-add of ConvolveFull; `add(start, y, overlap, reach)` adds a
// block's samples: y[i] for i < reach is the block's part of output sample start + i,
// which for i < overlap already holds a value and from there on has not been
// written yet (its value is then 0 + y[i]). The response's spectrum carries
// the inverse transform's scaling. `taken(start)` is called once a block's
// input has been read for its transform, before its samples are added.
// `shared`, when given, holds the spectra of the input's blocks (`input` is
// then not read); `clip`, when given, clips the input as it is read.
template <typename Add, typename Taken>
void ConvolveOverlapAdd(ZynTransformWorkspace& workspace, const double* response, const double* input,
    const ZynSharedBlockSpectra::Blocks* shared, const double* clip, Add&& add, Taken&& taken)
{
    auto& b = workspace.buffers();
    b.EnsureConvolution();
    Cx* work = Packed(b);
    Cx* scratch = reinterpret_cast<Cx*>(b.columns.get());
    Cx* H = reinterpret_cast<Cx*>(b.packedResponse.get());
    {
        const TransformTimer timer;
        ForwardColumns(work, scratch, response, kImpulseResponseLength);
        RowPass(work, nullptr, H, nullptr, kResponseScale, RowMode::Spectrum);
    }
    int64_t written = 0; // output samples [0, written) hold a value
    for (int32_t block = 0; block < kConvolutionBlockCount; ++block) {
        const int32_t start = block * kConvolutionBlockLength;
        const int32_t count = std::min(start + kConvolutionBlockLength, kConvolutionLength) - start;
        if (!shared) {
            const TransformTimer timer;
            ForwardColumns(work, scratch, input + start, count, clip);
        }
        taken(start);
        {
            const TransformTimer timer;
            if (shared)
                RowPass(work, reinterpret_cast<const Cx*>(shared->Values(block)), nullptr, H, 1.0,
                    RowMode::SharedProduct);
            else
                RowPass(work, nullptr, nullptr, H, 1.0, RowMode::Product);
            InverseColumns(work, scratch);
        }
        // The block's linear convolution fills the whole transform; add the
        // part that falls inside the output.
        const int64_t reach
            = std::min<int64_t>(int64_t(start) + kConvolutionFftLength, kConvolutionLength) - start;
        add(int64_t(start), reinterpret_cast<const double*>(work),
            std::clamp<int64_t>(written - start, 0, reach), reach);
        written = std::max(written, start + reach);
    }
}

// out[i + offset] += y[i] for i in [from, overlap), out[i + offset] = 0 + y[i]
// for i in [overlap, to) (overlap clamped to the range).
inline void AddRange(double* out, int64_t offset, const double* y, int64_t from, int64_t to, int64_t overlap)
{
    const int64_t middle = std::clamp(overlap, from, std::max(from, to));
    double* o = out + offset;
    for (int64_t i = from; i < middle; ++i)
        o[i] = o[i] + y[i];
    for (int64_t i = middle; i < to; ++i)
        o[i] = 0.0 + y[i];
}

} // namespace

void ConvolveFull(
    ZynTransformWorkspace& workspace, const double* response, const double* input, ZynComplexValue* output)
{
    ConvolveOverlapAdd(
        workspace, response, input, nullptr, nullptr,
        [output](int64_t start, const double* y, int64_t overlap, int64_t reach) {
            ZynComplexValue* o = output + start;
            for (int64_t i = 0; i < overlap; ++i)
                o[i] = { o[i].re + y[i], 0.0 };
            for (int64_t i = overlap; i < reach; ++i)
                o[i] = { 0.0 + y[i], 0.0 };
        },
        [](int32_t) {});
}

void ConvolveFull(
    ZynTransformWorkspace& workspace, const double* response, const double* input, double* output)
{
    ConvolveOverlapAdd(
        workspace, response, input, nullptr, nullptr,
        [output](int64_t start, const double* y, int64_t overlap, int64_t reach) {
            AddRange(output, start, y, 0, reach, overlap);
        },
        [](int32_t) {});
}

namespace {

void ConvolveInPlace(ZynTransformWorkspace& workspace, const double* response, double* signal, int32_t shift,
    int32_t count, const double* clip)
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
        workspace, response, signal, nullptr, clip,
        [&](int64_t start, const double* y, int64_t overlap, int64_t reach) {
            // Sample i goes to signal[start + i - shift], kept when that is inside [0, count).
            const int64_t from = std::max<int64_t>(0, int64_t(shift) - start);
            const int64_t to = std::min<int64_t>(reach, int64_t(count) + shift - start);
            const int64_t split = nextStart == std::numeric_limits<int64_t>::max()
                ? std::max(from, to)
                : std::clamp<int64_t>(nextStart + shift - start, from, std::max(from, to));
            AddRange(signal, start - shift, y, from, split, overlap);
            for (int64_t i = split; i < to; ++i) {
                const int64_t h = start + i - shift - nextStart;
                held[static_cast<std::size_t>(h)] = { y[i], i >= overlap };
                heldEnd = std::max(heldEnd, h + 1);
            }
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

} // namespace

void ConvolveInPlace(
    ZynTransformWorkspace& workspace, const double* response, double* signal, int32_t shift, int32_t count)
{
    ConvolveInPlace(workspace, response, signal, shift, count, nullptr);
}

void ConvolveClippedInPlace(ZynTransformWorkspace& workspace, const double* response, double* signal,
    int32_t shift, int32_t count, double clip)
{
    ConvolveInPlace(workspace, response, signal, shift, count, &clip);
}

void TransformConvolutionBlocks(const double* input, int32_t count, ZynSharedBlockSpectra& spectra)
{
    ZynSharedBlockSpectra::Blocks& blocks = spectra.blocks();
    blocks.ready = false;
    blocks.Ensure();
    const int threads = std::max(1, omp_get_max_threads());
    std::vector<FftwBuffer<fftw_complex>> scratches;
    for (int t = 0; t < threads; ++t)
        scratches.push_back(AllocateFftw<fftw_complex>(std::size_t(kRowCount) * kColumnBatch));
    GetPlans();
    Twiddles();
    constexpr int32_t kBatches = kRowLength / kColumnBatch;
    const TransformTimer timer;
#pragma omp parallel num_threads(threads)
    {
        Cx* scratch = reinterpret_cast<Cx*>(scratches[static_cast<std::size_t>(omp_get_thread_num())].get());
#pragma omp for schedule(dynamic)
        for (int32_t task = 0; task < kConvolutionBlockCount * kBatches; ++task) {
            const int32_t block = task / kBatches;
            const int32_t start = block * kConvolutionBlockLength;
            const int32_t length = std::min(start + kConvolutionBlockLength, kConvolutionLength) - start;
            const int32_t taken = std::clamp(count - start, 0, length);
            ForwardColumnBatch(reinterpret_cast<Cx*>(blocks.Values(block)), scratch,
                taken > 0 ? input + start : input, taken, (task % kBatches) * kColumnBatch);
        }
#pragma omp for schedule(dynamic)
        for (int32_t task = 0; task < kConvolutionBlockCount * kRowPairCount; ++task) {
            Cx* work = reinterpret_cast<Cx*>(blocks.Values(task / kRowPairCount));
            RowPair(work, nullptr, work, nullptr, 1.0, RowMode::Spectrum, task % kRowPairCount);
        }
    }
    blocks.ready = true;
}

void ConvolveShared(ZynTransformWorkspace& workspace, const double* response,
    const ZynSharedBlockSpectra& spectra, double* output, int32_t shift, int32_t count)
{
    if (!spectra.blocks().ready)
        throw std::logic_error("ConvolveShared before TransformConvolutionBlocks");
    ConvolveOverlapAdd(
        workspace, response, nullptr, &spectra.blocks(), nullptr,
        [output, shift, count](int64_t start, const double* y, int64_t overlap, int64_t reach) {
            // Sample i goes to output[start + i - shift], kept when that is inside [0, count).
            const int64_t from = std::max<int64_t>(0, int64_t(shift) - start);
            const int64_t to = std::min<int64_t>(reach, int64_t(count) + shift - start);
            AddRange(output, start - shift, y, from, to, overlap);
        },
        [](int32_t) {});
}

} // namespace ZynCore
