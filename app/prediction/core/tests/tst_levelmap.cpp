// Level-map core: levels against the formulas, chunking, level check, band
// sums, dithering, and the cross-check against the scalar reference.
#include "LevelMapFixture.h"

#include "prediction/core/ZynAcousticCore.h"
#include "prediction/core/ZynBandLevels.h"
#include "prediction/core/ZynCoreRandom.h"
#include "prediction/core/ZynCoreScalar.h"
#include "prediction/core/ZynDirectivityCache.h"
#include "prediction/core/ZynKernelVariant.h"
#include "prediction/core/ZynLevelMapDirection.h"
#include "prediction/core/ZynLevelMapDither.h"
#include "prediction/core/ZynLevelMapGeometry.h"
#include "prediction/core/ZynLevelMapKernel.h"
#include "prediction/core/ZynLevelMapKernelAirTable.h"
#include "prediction/core/reference/ZynLevelMapReference.h"

#include <omp.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <limits>
#include <memory>
#include <random>

using namespace ZynCore;
using namespace LevelMapTest;

namespace {

constexpr uint16_t kCode = 30000;

class LevelMap : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = std::make_unique<TempFolder>();
        ZynPol3dHeader header;
        header.referenceDistance = 1.0;
        header.maxLevel0 = 10;
        header.maxLevel1 = 10;
        header.maxLevel2 = -1000;
        s_omni = Write(
            s_folder->File("omni.pol3d"), ZynPol3dFormat::Version901, header, OmniPattern(kCode, 32768));
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    static Call OneSource()
    {
        Call call;
        call.sources.resize(1);
        call.sources[0].file = s_omni;
        call.points = { { 0, 0, 10 } };
        return call;
    }

    static std::unique_ptr<TempFolder> s_folder;
    static std::string s_omni;
};
std::unique_ptr<TempFolder> LevelMap::s_folder;
std::string LevelMap::s_omni;

const double kOnAxis = 20.0 * std::log10(std::pow(10.0, kCode * 180.0 / 65536 / 20) * 1.0 / 10.0)
    + 10.0 * std::log10(1.0 / 2048);

// The kernels' quarter-turn sine and cosine of the variants this processor runs.
struct SinCosVariant
{
    ZynKernelVariant variant;
    void (*sinCos)(const double*, double*, double*, int64_t);
};

std::vector<SinCosVariant> SinCosVariants()
{
    std::vector<SinCosVariant> variants;
    for (ZynKernelVariant v : AvailableKernelVariants()) {
        if (v == ZynKernelVariant::Sse2)
            variants.push_back({ v, &QuarterTurnSinCosSse2 });
        if (v == ZynKernelVariant::Avx2)
            variants.push_back({ v, &QuarterTurnSinCosAvx2 });
        if (v == ZynKernelVariant::Avx512)
            variants.push_back({ v, &QuarterTurnSinCosAvx512 });
    }
    return variants;
}

// Restores the kernel variant that was active when it was made.
class KernelVariantGuard
{
public:
    ~KernelVariantGuard() { UseKernelVariant(m_variant); }

private:
    ZynKernelVariant m_variant = ActiveKernelVariant();
};

} // namespace

TEST(BandLevels, RNoiseWeightingRows)
{
    EXPECT_NEAR(RNoiseWeighting(1), 0.0004478578897897005, 0.0004478578897897005 * 1e-6);
    EXPECT_NEAR(RNoiseWeighting(305), 1.0000000053593685, 1e-6);
    EXPECT_NEAR(RNoiseWeighting(316), 1.0019344249930553, 1e-6);
    EXPECT_NEAR(RNoiseWeighting(512), 0.07782961948227832, 0.07782961948227832 * 1e-6);
}

// The direction, scalar and in every vector variant the processor runs, must
// give the library-formula index for every offset: random ones, ones on, a few
// ulps either side of and near the margins about each cell boundary, the axes,
// the origin and non-finite ones.
TEST(LevelMapDirection, MatchesTheLibraryFormula)
{
    std::vector<double> us, vs, ws, dists;
    auto expectSame = [&](double u, double v, double w) {
        const double dist = std::sqrt(v * v + u * u + w * w);
        ASSERT_EQ(LevelMapDirection(u, v, w, dist), LevelMapDirectionExact(u, v, w, dist))
            << u << " " << v << " " << w;
        us.push_back(u);
        vs.push_back(v);
        ws.push_back(w);
        dists.push_back(dist);
    };
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int n = 0; n < 200000; ++n) {
        const double scale = std::pow(10.0, 4.0 * unit(random));
        expectSame(scale * unit(random), scale * unit(random), scale * unit(random));
    }
    const double degree = M_PI / 180.0;
    for (int cell = -181; cell <= 181; ++cell) {
        const double boundary = (cell + 0.5) * degree;
        // The last shifts lie about the batches' margins for the approximate angles.
        for (double shift : { 0.0, 1e-15, -1e-15, 1e-13, -1e-13, 1e-11, -1e-11, 1e-9, -1e-9, 2.5e-5, -2.5e-5,
                 7e-5, -7e-5, 1.3e-4, -1.3e-4, 1.5e-4, -1.5e-4 }) {
            // Polar boundary in the plane of a random azimuth, then azimuth boundary.
            const double a = unit(random) * M_PI;
            const double polar = boundary + shift;
            expectSame(std::sin(polar) * std::cos(a), std::sin(polar) * std::sin(a), std::cos(polar));
            expectSame(std::nextafter(std::cos(polar), 2.0), 0.0, 0.0);
            const double z = 0.3 * unit(random);
            expectSame(std::cos(boundary + shift), std::sin(boundary + shift), z);
            expectSame(std::cos(boundary) * 7.0, std::nextafter(std::sin(boundary) * 7.0, 0.0), z);
        }
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (double u : { 0.0, -0.0, 1.0, -1.0, 1e-160, inf, std::nan("") }) {
        for (double v : { 0.0, -0.0, 1.0, -1.0, -1e-160, inf })
            for (double w : { 0.0, -0.0, 2.0, -2.0 })
                expectSame(u, v, w);
    }

    const int32_t n = static_cast<int32_t>(us.size());
    for (const ZynLevelMapGeometryKernels& kernels : AvailableGeometryKernels()) {
        // Offsets in every lane position: the batch from each of the first eight.
        for (int32_t first = 0; first < 8; ++first) {
            std::vector<int32_t> directions(static_cast<std::size_t>(n - first), -2);
            kernels.directions(us.data() + first, vs.data() + first, ws.data() + first, dists.data() + first,
                n - first, directions.data());
            for (int32_t i = first; i < n; ++i)
                ASSERT_EQ(directions[static_cast<std::size_t>(i - first)],
                    LevelMapDirectionExact(us[i], vs[i], ws[i], dists[i]))
                    << us[i] << " " << vs[i] << " " << ws[i];
        }
    }
}

// The run-time choice: only variants the processor runs can be made active
// (another would stop the program at its first instruction), SSE2 always;
// the environment's keys name them.
TEST(KernelVariant, OnlySupportedVariantsBecomeActive)
{
    KernelVariantGuard restore;
    const std::vector<ZynKernelVariant> available = AvailableKernelVariants();
    ASSERT_FALSE(available.empty());
    EXPECT_EQ(available.front(), ZynKernelVariant::Sse2);
    for (ZynKernelVariant v : { ZynKernelVariant::Sse2, ZynKernelVariant::Avx2, ZynKernelVariant::Avx512 }) {
        const ZynKernelVariant before = ActiveKernelVariant();
        const bool supported = std::find(available.begin(), available.end(), v) != available.end();
        EXPECT_EQ(UseKernelVariant(v), supported) << KernelVariantName(v);
        EXPECT_EQ(ActiveKernelVariant(), supported ? v : before) << KernelVariantName(v);
    }
    const struct
    {
        const char* key;
        bool known;
        ZynKernelVariant variant;
    } keys[] = { { "sse2", true, ZynKernelVariant::Sse2 }, { "avx2", true, ZynKernelVariant::Avx2 },
        { "avx512", true, ZynKernelVariant::Avx512 }, { "AVX2", false, ZynKernelVariant::Sse2 },
        { "avx-512", false, ZynKernelVariant::Sse2 }, { "", false, ZynKernelVariant::Sse2 } };
    for (const auto& k : keys) {
        ZynKernelVariant v = ZynKernelVariant::Sse2;
        EXPECT_EQ(KernelVariantFromKey(k.key, v), k.known) << k.key;
        if (k.known) {
            EXPECT_EQ(v, k.variant) << k.key;
        }
    }
}

// The kernels' sine and cosine of a phase in quarter turns against the
// library on the exactly reduced phase: random phases of the level map's
// range and beyond, phases next to odd multiples of a half (where the
// quadrant changes), whole and non-finite ones, and lengths that end inside a
// vector. AVX2 and AVX-512 (fused multiply-adds both) agree to the bit.
TEST(LevelMapSinCos, MatchesTheLibrary)
{
    std::vector<double> x;
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int n = 0; n < 100000; ++n)
        x.push_back(unit(random) * std::pow(10.0, 13.0 * std::fabs(unit(random))));
    for (int k = -4001; k <= 4001; k += 14) {
        for (double shift : { 0.0, 1e-12, -1e-9 })
            x.push_back(std::nextafter(k * 0.5 + shift, 0.0));
        x.push_back(k);
    }
    const double inf = std::numeric_limits<double>::infinity();
    for (double v : { 0.0, -0.0, 3e7, -1e12, 6.9e13, inf, -inf, std::nan("") })
        x.push_back(v);
    const long double halfPi = 1.5707963267948966192313216916397514L;
    std::vector<double> fusedSine;
    for (const SinCosVariant& variant : SinCosVariants()) {
        SCOPED_TRACE(KernelVariantName(variant.variant));
        for (int64_t n : { int64_t(x.size()), int64_t(x.size()) - 3, int64_t(5) }) {
            std::vector<double> s(x.size(), 7.0), c(x.size(), 7.0);
            variant.sinCos(x.data(), s.data(), c.data(), n);
            for (int64_t i = 0; i < n; ++i) {
                if (!std::isfinite(x[i])) {
                    EXPECT_TRUE(std::isnan(s[i]) && std::isnan(c[i])) << x[i];
                    continue;
                }
                // q - round(q) is exact: the reference needs no further reduction.
                const double whole = std::nearbyint(x[i]);
                const long double r = static_cast<long double>(x[i] - whole) * halfPi;
                const int quadrant = static_cast<int>(std::fmod(std::fabs(whole), 4.0));
                const int q = whole < 0 ? (4 - quadrant) % 4 : quadrant;
                const long double sr = std::sin(r), cr = std::cos(r);
                const long double sine[4] = { sr, cr, -sr, -cr };
                const long double cosine[4] = { cr, -sr, -cr, sr };
                // The polynomial of sin(pi/2 s) is good to 1.9e-15, that of
                // the cosine to 3.1e-16; odd quadrants exchange them.
                const double fromSine = 2.5e-15, fromCosine = 4e-16;
                ASSERT_NEAR(s[i], static_cast<double>(sine[q]), q % 2 ? fromCosine : fromSine) << x[i];
                ASSERT_NEAR(c[i], static_cast<double>(cosine[q]), q % 2 ? fromSine : fromCosine) << x[i];
            }
            if (n < static_cast<int64_t>(x.size())) {
                EXPECT_EQ(s[static_cast<std::size_t>(n)], 7.0) << "written past the end";
                EXPECT_EQ(c[static_cast<std::size_t>(n)], 7.0) << "written past the end";
            } else if (variant.variant != ZynKernelVariant::Sse2) {
                if (fusedSine.empty())
                    fusedSine = s;
                for (std::size_t i = 0; i < x.size(); ++i) {
                    if (std::isfinite(x[i])) {
                        ASSERT_EQ(s[i], fusedSine[i]) << x[i];
                    }
                }
            }
        }
    }
}

// The air table: a power-of-two fine step as long as the kernel's polynomial
// allows, coarse rows from 0 past the farthest distance, e^(a m step) in
// each, and every distance within them split into its rows and a remainder
// within reach; no table for exponents it cannot serve or an unknown distance.
TEST(LevelMapAirTable, RowsCoverThePassWithinReach)
{
    const double steep[3] = { -0.02, -0.115, -0.06 };
    const ZynLevelMapAirTable table = BuildLevelMapAirTable(steep, 3, 250.0);
    ASSERT_GT(table.coarseCount, 0);
    int exponent = 0;
    EXPECT_EQ(std::frexp(table.fineStep, &exponent), 0.5);
    EXPECT_EQ(table.coarseStep, table.fineStep * kAirFineRows);
    EXPECT_LE(0.115 * table.fineStep / 2, kAirTableReach);
    EXPECT_GT(0.115 * 2 * table.fineStep / 2, kAirTableReach) << "not the longest step";
    EXPECT_GE((table.coarseCount - 1) * table.coarseStep, 250.0 + table.coarseStep / 2);
    EXPECT_EQ(table.stride, PaddedBandSize(3));
    const std::size_t stride = static_cast<std::size_t>(table.stride);
    for (int32_t m : { 0, 1, table.coarseCount / 2, table.coarseCount - 1 })
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(table.coarse[stride * m + k], std::exp(steep[k] * m * table.coarseStep));
    for (int32_t m : { 0, 1, table.fineCount - 1 })
        for (int k = 0; k < 3; ++k)
            EXPECT_DOUBLE_EQ(table.fine[stride * m + k], std::exp(steep[k] * m * table.fineStep));
    for (double dist :
        { 0.0, 1.0, 7.3, table.coarseStep * 3 - table.fineStep / 2, 250.0, 250.0 + table.coarseStep }) {
        const double* coarse = nullptr;
        const double* fine = nullptr;
        double remainder = 0.0;
        ASSERT_TRUE(LocateAirRows(table, dist, coarse, fine, remainder)) << dist;
        EXPECT_LE(0.115 * std::fabs(remainder), kAirTableReach) << dist;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(coarse[k] * fine[k] * std::exp(steep[k] * remainder), std::exp(steep[k] * dist),
                1e-15 * std::exp(steep[k] * dist))
                << dist;
    }
    const double* coarse = nullptr;
    const double* fine = nullptr;
    double remainder = 0.0;
    for (double dist : { -1.0, table.coarseStep * table.coarseCount, std::nan("") })
        EXPECT_FALSE(LocateAirRows(table, dist, coarse, fine, remainder)) << dist;

    // A table of few rows keeps the products of its coarse and fine rows, each
    // the kernel's product to the bit; a larger one has none.
    const double* product = nullptr;
    EXPECT_TRUE(LocateAirRows(table, 7.3, coarse, fine, remainder, &product));
    EXPECT_EQ(product, nullptr) << table.coarseCount << " coarse rows";
    const ZynLevelMapAirTable near = BuildLevelMapAirTable(steep, 3, 5.0);
    ASSERT_LE(near.coarseCount * near.fineCount, kMaxLevelMapAirProductRows);
    for (double dist : { 0.0, 1.0, 4.99 }) {
        ASSERT_TRUE(LocateAirRows(near, dist, coarse, fine, remainder, &product)) << dist;
        ASSERT_NE(product, nullptr) << dist;
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(product[k], coarse[k] * fine[k]) << dist;
    }

    const double flat[2] = { 0.0, -0.0 };
    EXPECT_EQ(BuildLevelMapAirTable(flat, 2, 10.0).fineStep, std::ldexp(1.0, 15));
    EXPECT_EQ(BuildLevelMapAirTable(steep, 3, 1e12).coarseCount, kMaxLevelMapAirRows);
    const double nan[2] = { -0.01, std::nan("") };
    const double huge[1] = { -1e300 };
    EXPECT_EQ(BuildLevelMapAirTable(nan, 2, 10.0).coarseCount, 0);
    EXPECT_EQ(BuildLevelMapAirTable(huge, 1, 10.0).coarseCount, 0);
    EXPECT_EQ(BuildLevelMapAirTable(steep, 3, -1.0).coarseCount, 0);
    EXPECT_EQ(BuildLevelMapAirTable(steep, 3, std::nan("")).coarseCount, 0);
}

namespace {

// Inputs of one kernel call: five slots at a point, in one or two chunks.
struct KernelCase
{
    int b;
    std::vector<double> f, air, quarterTurns, dist, ratio, magnitude, phase;
    std::vector<std::vector<double>> rows; // per slot: b magnitudes, then b phases
    std::vector<const double*> directivity;
    std::vector<ZynKernelSlot> slots;
    std::vector<double> scratch;
    std::vector<int32_t> chunkEnd;
    ZynLevelMapAirTable table;
    ZynLevelMapKernelPass pass;
    ZynLevelMapKernelPoint point;

    KernelCase(int bins, std::mt19937& random)
        : b(bins)
    {
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        const int stride = PaddedBandSize(b);
        const int first = b == 49 ? 463 : 300;
        f.assign(kAnalysisGridFrequencies + first, kAnalysisGridFrequencies + first + b);
        f.resize(static_cast<std::size_t>(stride), 0.0);
        air.assign(static_cast<std::size_t>(stride), 0.0);
        for (int k = 0; k < b; ++k)
            air[static_cast<std::size_t>(k)] = -0.12 * std::pow(f[static_cast<std::size_t>(k)] / 20000.0, 2);
        table = BuildLevelMapAirTable(air.data(), b, 300.0);
        // Beyond the rows, exactly between two fine rows, near, and with
        // delays whose phases are large (2000 s) and beyond the vector split (1e10 s).
        dist = { 1.0, table.coarseStep * table.coarseCount + 7.3,
            (std::floor(40 / table.fineStep) + 0.5) * table.fineStep, 25.0, 12.0 };
        const double extra[5] = { 0.004, 0.0, 0.0012, 2000.0, 1e10 };
        magnitude.assign(static_cast<std::size_t>(5 * stride), 0.0);
        phase = magnitude;
        for (int l = 0; l < 5; ++l) {
            quarterTurns.push_back(-4.0 * (dist[l] / 343.0 + extra[l]));
            ratio.push_back(1.5 / dist[l]);
            const double gain = 0.3 + unit(random);
            std::vector<double> row;
            for (int k = 0; k < b; ++k) {
                magnitude[static_cast<std::size_t>(stride * l + k)]
                    = l == 1 && k % 2 ? 0.0 : gain * unit(random);
                phase[static_cast<std::size_t>(stride * l + k)] = 4 * unit(random) - 2;
                row.push_back(0.1 + unit(random));
            }
            for (int k = 0; k < b; ++k)
                row.push_back(std::floor(65536 * unit(random)) / 16384 - 2);
            // What follows a row is read into lanes whose terms are never
            // used: not a number there must not reach the sums.
            row.resize(row.size() + kKernelRowSlack, std::numeric_limits<double>::quiet_NaN());
            rows.push_back(row);
        }
        for (const auto& row : rows)
            directivity.push_back(row.data());
        slots.resize(5);
        scratch.assign(static_cast<std::size_t>(KernelScratchSize(5, b)), 0.0);
        chunkEnd = { 5 };
        pass.b = b;
        pass.stride = stride;
        pass.frequencies = f.data();
        pass.airExponent = air.data();
        pass.air = &table;
        pass.bandMagnitude = magnitude.data();
        pass.bandPhase = phase.data();
        pass.highestFrequency = f[static_cast<std::size_t>(b - 1)];
        point.quarterTurns = quarterTurns.data();
        point.distance = dist.data();
        point.distanceRatio = ratio.data();
        point.directivity = directivity.data();
        point.slots = slots.data();
        point.scratch = scratch.data();
    }

    void Run(ZynKernelVariant variant, std::vector<double>& re, std::vector<double>& im)
    {
        pass.chunkEnd = chunkEnd.data();
        pass.chunkCount = static_cast<int32_t>(chunkEnd.size());
        ChunkKernelOf(variant)(pass, point, re.data(), im.data());
    }
};

} // namespace

// Every kernel variant against the formula in long double, with and without
// air attenuation: terms with rows and without (the library exponential),
// large phases and phases left to the library, a slot without response,
// lengths that end inside a vector (nothing written past the band) and a
// NaN phase. Chunks: one call over two chunks equals two calls of one chunk
// each, to the bit.
TEST(ChunkKernel, EveryVariantMatchesTheFormula)
{
    std::mt19937 random(3);
    const long double halfPi = 1.5707963267948966192313216916397514L;
    // Band sizes that leave every count of lanes in the last vector of each
    // variant's width.
    for (const int b : { 49, 17, 13, 12, 7, 6, 3, 2, 1 }) {
        KernelCase kc(b, random);
        ASSERT_GT(kc.table.coarseCount, 0);
        for (bool withAir : { true, false }) {
            kc.pass.airExponent = withAir ? kc.air.data() : nullptr;
            for (ZynKernelVariant variant : AvailableKernelVariants()) {
                SCOPED_TRACE(std::string(KernelVariantName(variant)) + ", b=" + std::to_string(b)
                    + (withAir ? ", air" : ""));
                std::vector<double> re(static_cast<std::size_t>(b) + 1, 7.0), im = re;
                std::fill(re.begin(), re.end() - 1, 0.25);
                std::fill(im.begin(), im.end() - 1, -0.5);
                kc.chunkEnd = { 5 };
                kc.Run(variant, re, im);
                EXPECT_EQ(re.back(), 7.0) << "written past the band";
                EXPECT_EQ(im.back(), 7.0) << "written past the band";
                for (int k = 0; k < b; ++k) {
                    // The phase as the kernels form it, T f in doubles, is
                    // only good to its last bit: each term is allowed that
                    // rounding of its phase and 1e-14 of its size.
                    std::complex<long double> sum(0.25L, -0.5L);
                    long double allowed = 1e-14L;
                    for (int l = 0; l < 5; ++l) {
                        const std::size_t s = static_cast<std::size_t>(l);
                        const std::size_t o = static_cast<std::size_t>(kc.pass.stride * l + k);
                        const double* row = kc.rows[s].data();
                        const long double q = static_cast<long double>(kc.quarterTurns[s] * kc.f[k])
                            + kc.phase[o] + row[b + k];
                        const long double attenuation = withAir
                            ? std::exp(
                                static_cast<long double>(kc.air[static_cast<std::size_t>(k)]) * kc.dist[s])
                            : 1.0L;
                        const std::complex<long double> term = std::polar(
                            static_cast<long double>(kc.magnitude[o]) * row[k] * kc.ratio[s] * attenuation,
                            q * halfPi);
                        sum += term;
                        allowed += std::abs(term) * (1e-14L + 4e-16L * std::fabs(q * halfPi));
                    }
                    EXPECT_NEAR(re[static_cast<std::size_t>(k)], static_cast<double>(sum.real()),
                        static_cast<double>(allowed))
                        << k;
                    EXPECT_NEAR(im[static_cast<std::size_t>(k)], static_cast<double>(sum.imag()),
                        static_cast<double>(allowed))
                        << k;
                }

                // Two chunks in one call, and one chunk per call.
                std::vector<double> twoRe(re.size(), 0.0), twoIm = twoRe, oneRe = twoRe, oneIm = twoRe;
                kc.chunkEnd = { 2, 5 };
                kc.Run(variant, twoRe, twoIm);
                kc.chunkEnd = { 2 };
                kc.Run(variant, oneRe, oneIm);
                KernelCase rest = kc;
                for (auto* v : { &rest.quarterTurns, &rest.dist, &rest.ratio })
                    v->erase(v->begin(), v->begin() + 2);
                rest.directivity.erase(rest.directivity.begin(), rest.directivity.begin() + 2);
                for (auto* v : { &rest.magnitude, &rest.phase })
                    v->erase(v->begin(), v->begin() + 2 * kc.pass.stride);
                rest.pass.bandMagnitude = rest.magnitude.data();
                rest.pass.bandPhase = rest.phase.data();
                rest.pass.frequencies = rest.f.data();
                rest.pass.airExponent = withAir ? rest.air.data() : nullptr;
                rest.pass.air = &rest.table;
                rest.point.quarterTurns = rest.quarterTurns.data();
                rest.point.distance = rest.dist.data();
                rest.point.distanceRatio = rest.ratio.data();
                rest.point.directivity = rest.directivity.data();
                rest.point.slots = rest.slots.data();
                rest.point.scratch = rest.scratch.data();
                rest.chunkEnd = { 3 };
                rest.Run(variant, oneRe, oneIm);
                for (int k = 0; k < b; ++k) {
                    ASSERT_EQ(twoRe[static_cast<std::size_t>(k)], oneRe[static_cast<std::size_t>(k)]) << k;
                    ASSERT_EQ(twoIm[static_cast<std::size_t>(k)], oneIm[static_cast<std::size_t>(k)]) << k;
                }

                const double kept = kc.quarterTurns[2];
                kc.quarterTurns[2] = std::nan("");
                kc.chunkEnd = { 5 };
                kc.Run(variant, re, im);
                kc.quarterTurns[2] = kept;
                for (int k = 0; k < b; ++k)
                    EXPECT_TRUE(std::isnan(re[static_cast<std::size_t>(k)])
                        && std::isnan(im[static_cast<std::size_t>(k)]))
                        << k;
            }
        }
    }
}

TEST_F(LevelMap, OnAxisLevelMatchesTheFormula)
{
    Call call = OneSource();
    ASSERT_TRUE(call.Run());
    EXPECT_NEAR(call.levels[0], kOnAxis, 1e-9);
    EXPECT_EQ(call.overloaded[0], 0);
    EXPECT_EQ(call.excess[0], 0.0);

    call.generatorLevel = 20;
    ASSERT_TRUE(call.Run());
    EXPECT_NEAR(call.levels[0], kOnAxis + 20, 1e-9);

    call.generatorLevel = 0;
    call.points = { { 0, 0, 1.0 }, { 0, 0.999, 0 }, { 0, 0, 5 } };
    ASSERT_TRUE(call.Run());
    EXPECT_NE(call.levels[0], 0.0);
    EXPECT_EQ(call.levels[1], 0.0);
    EXPECT_NEAR(call.levels[2], kOnAxis + 20 * std::log10(2.0), 1e-9);
}

TEST_F(LevelMap, DelayedTwinCancels)
{
    Call call = OneSource();
    call.sources.push_back(call.sources[0]);
    call.sources[1].delay = 1.0 / (2.0 * call.band[0]);
    ASSERT_TRUE(call.Run());
    EXPECT_LT(call.levels[0], kOnAxis - 200);
}

TEST_F(LevelMap, EmptyInputs)
{
    Call call = OneSource();
    call.sources.clear();
    call.points = { { 0, 0, 10 }, { 3, 3, 3 } };
    ASSERT_TRUE(call.Run());
    EXPECT_EQ(call.levels[0], -HUGE_VAL);
    EXPECT_EQ(call.levels[1], -HUGE_VAL);

    call = OneSource();
    call.kind = 0;
    call.generatorLevel = 30;
    call.points.clear();
    ASSERT_TRUE(call.Run());
    EXPECT_TRUE(call.levels.empty());
    EXPECT_EQ(call.overloaded, std::vector<uint8_t>({ 1 }));
    EXPECT_EQ(call.excess, std::vector<double>({ 20.0 }));
}

TEST_F(LevelMap, LevelCheck)
{
    Call call = OneSource();
    call.points.clear();
    call.kind = 0;
    call.generatorLevel = 10; // equals maxLevel0
    ASSERT_TRUE(call.Run());
    EXPECT_EQ(call.overloaded[0], 0);
    EXPECT_EQ(call.excess[0], 0.0);

    call.kind = 2;
    ASSERT_TRUE(call.Run());
    EXPECT_EQ(call.overloaded[0], 1);
    EXPECT_EQ(call.excess[0], 10.0 + 1000.0);

    call.kind = 0;
    call.peakCompensation = true;
    call.sources[0].response[100] = { 0.0, 2.0 };
    ASSERT_TRUE(call.Run());
    EXPECT_NEAR(call.excess[0], 6.0206, 1e-4);
}

TEST_F(LevelMap, OverloadedSourceIsClippedToItsLimit)
{
    Call call = OneSource();
    call.kind = 0;
    call.generatorLevel = 25; // 15 dB over maxLevel0 = 10
    ASSERT_TRUE(call.Run());
    EXPECT_EQ(call.overloaded[0], 1);
    EXPECT_NEAR(call.levels[0], kOnAxis + 10, 1e-9);
}

TEST_F(LevelMap, ChunkingDoesNotChangeLevels)
{
    ZynPol3dHeader header;
    header.referenceDistance = 2.0;
    header.delay = 0.003;
    header.maxLevel0 = 5;
    const std::string other = Write(s_folder->File("card.pol3d"), ZynPol3dFormat::Version8, header,
        CardioidPattern(100, 20000), Frequencies(300, 9));
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    // Enough points that a sum formed in another order than chunk by chunk
    // shows in the last bit of some level.
    std::vector<std::array<double, 3>> points = { { 0, 0, 0 }, { 20, -3, 1 }, { -7, 12, 0.5 } };
    for (int i = 0; i < 200; ++i)
        points.push_back({ 15 * unit(random), 15 * unit(random), 2 * unit(random) });
    KernelVariantGuard restore;
    for (int S : { 3, 7, 10 }) {
        Call call = OneSource();
        call.kind = 0;
        call.generatorLevel = 0;
        call.band.assign(kAnalysisGridFrequencies + 300, kAnalysisGridFrequencies + 309);
        call.sources.clear();
        for (int s = 0; s < S; ++s) {
            Source src;
            src.file = s % 3 == 0 ? s_omni : other;
            src.position = { 5 + 3 * unit(random), 5 + 3 * unit(random), 2 + unit(random) };
            src.gain = s == 4 ? 10.0 : -5.0 * s; // source 4 (card) is overloaded
            src.delay = 0.001 * s;
            const double a = unit(random) * 3;
            src.axes = { { { std::cos(a), std::sin(a), 0 }, { -std::sin(a), std::cos(a), 0 }, { 0, 0, 1 } } };
            call.sources.push_back(src);
        }
        call.points = points;
        for (ZynKernelVariant variant : AvailableKernelVariants()) {
            SCOPED_TRACE(std::string(KernelVariantName(variant)) + ", S=" + std::to_string(S));
            ASSERT_TRUE(UseKernelVariant(variant));
            call.chunk = 5;
            call.dithering = false;
            ASSERT_TRUE(call.Run());
            const std::vector<double> chunked = call.levels;
            // Dithering by 0 leaves the values as read: bit for bit the levels
            // without dithering; the generator moves on by one draw a value.
            call.dithering = true;
            AcousticCoreInitialize();
            ASSERT_TRUE(call.Run());
            for (std::size_t i = 0; i < chunked.size(); ++i)
                ASSERT_EQ(chunked[i], call.levels[i]) << "point " << i;
            const ZynMersenneTwister afterCall = RandomGeneratorState();
            AcousticCoreInitialize();
            for (int64_t n = 0; n < int64_t(S) * int64_t(call.band.size()) * kPolarDirections; ++n)
                UniformRandom();
            EXPECT_TRUE(RandomGeneratorState() == afterCall);
            call.dithering = false;
            call.chunk = 1;
            ASSERT_TRUE(call.Run());
            if (S > 4) {
                EXPECT_EQ(call.overloaded[4], 1);
            }
            for (std::size_t i = 0; i < chunked.size(); ++i) {
                EXPECT_TRUE(std::isfinite(chunked[i]));
                ASSERT_NEAR(chunked[i], call.levels[i], 1e-12) << "point " << i;
            }
        }
    }
}

// The surfaces of a run share their sources: a call with the run's cache
// takes the setup of the previous call when its sources and settings are the
// same, and only then. Each changed input gives the levels and level checks
// of a call without the cache.
TEST_F(LevelMap, LaterSurfacesOfARunShareTheSourceSetup)
{
    ZynPol3dHeader header;
    header.referenceDistance = 2.0;
    header.maxLevel0 = 5;
    const std::string other = Write(s_folder->File("shared.pol3d"), ZynPol3dFormat::Version8, header,
        CardioidPattern(100, 20000), Frequencies(300, 9));
    Call base = OneSource();
    base.kind = 0;
    base.peakCompensation = true;
    base.band.assign(kAnalysisGridFrequencies + 300, kAnalysisGridFrequencies + 309);
    base.sources.resize(3, base.sources[0]);
    base.sources[1].file = other;
    base.sources[1].position = { 2, 1, 0 };
    base.sources[2].position = { -1, 3, 1 };
    base.sources[2].gain = 12.0; // overloaded
    base.points = { { 0, 0, 10 }, { 4, -2, 6 }, { -3, 5, 8 } };
    const std::vector<std::array<double, 3>> nextSurface = { { 1, 1, 9 }, { 6, 2, 5 } };

    struct Change
    {
        const char* name;
        void (*apply)(Call&, const std::string& other);
    };
    const Change changes[] = {
        { "nothing", [](Call&, const std::string&) {} },
        { "gain", [](Call& c, const std::string&) { c.sources[0].gain = -6.0; } },
        { "response",
            [](Call& c, const std::string&) {
                c.sources[1].response[301] = { 0.0, 3.0 };
            } },
        { "peak outside the band",
            [](Call& c, const std::string&) {
                c.sources[0].response[20] = { 8.0, 0.0 };
            } },
        { "delay", [](Call& c, const std::string&) { c.sources[2].delay = 0.002; } },
        { "position", [](Call& c, const std::string&) { c.sources[1].position[2] = 2.0; } },
        { "axes",
            [](Call& c, const std::string&) {
                c.sources[1].axes[0] = { 0, 1, 0 };
            } },
        { "file", [](Call& c, const std::string& o) { c.sources[0].file = o; } },
        { "source count", [](Call& c, const std::string&) { c.sources.pop_back(); } },
        { "kind", [](Call& c, const std::string&) { c.kind = 1; } },
        { "generator level", [](Call& c, const std::string&) { c.generatorLevel = 4.0; } },
        { "peak compensation", [](Call& c, const std::string&) { c.peakCompensation = false; } },
        { "band", [](Call& c, const std::string&) { c.band.pop_back(); } },
        { "chunk size", [](Call& c, const std::string&) { c.chunk = 2; } },
        { "air", [](Call& c, const std::string&) { c.air = true; } },
    };
    // The reference calls read through a cache of their own, with no setup to take.
    ZynDirectivityCache cache, reference;
    cache.BeginRun();
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Call call = base;
        ASSERT_TRUE(call.Run(&cache));
        ASSERT_TRUE(cache.SourceSetup());
        change.apply(call, other);
        call.points = nextSurface;
        Call alone = call;
        reference.KeepSourceSetup(nullptr);
        ASSERT_TRUE(alone.Run(&reference));
        ASSERT_TRUE(call.Run(&cache));
        EXPECT_EQ(call.levels, alone.levels);
        EXPECT_EQ(call.overloaded, alone.overloaded);
        EXPECT_EQ(call.excess, alone.excess);
    }
}

TEST_F(LevelMap, BandSums)
{
    // Per-bin values w e_k from single-bin runs: level(b = 1) = 10 log10(w e / 4).
    auto binValue = [](Call call, int grid) {
        call.band = { kAnalysisGridFrequencies[grid] };
        EXPECT_TRUE(call.Run());
        return 4.0 * std::pow(10.0, call.levels[0] / 10.0);
    };
    Call call = OneSource();
    call.sources[0].position = { 1, 2, 0 };
    for (int k = 0; k < 512; ++k)
        call.sources[0].response[k] = { std::cos(k * 0.3) * (1 + k % 5), std::sin(k * 0.3) };
    call.points = { { 4, -3, 12 } };

    // 49-point band from grid index 488 (1-based): 25 bins on the grid.
    call.band.assign(49, 0.0);
    for (int k = 0; k < 25; ++k)
        call.band[k] = kAnalysisGridFrequencies[487 + k];
    ASSERT_TRUE(call.Run());
    double sum = 0.0;
    for (int k = 0; k < 25; ++k)
        sum += (k == 0 ? 0.5 : 1.0) * binValue(call, 487 + k);
    EXPECT_NEAR(call.levels[0], 10 * std::log10(sum), 1e-9);

    // 49-entry band whose first 10 entries lie below the grid.
    call.band.assign(49, 0.0);
    for (int k = 10; k < 49; ++k)
        call.band[k] = kAnalysisGridFrequencies[k - 10];
    ASSERT_TRUE(call.Run());
    sum = 0.0;
    for (int k = 10; k < 49; ++k)
        sum += (k == 48 ? 0.5 : 1.0) * binValue(call, k - 10);
    EXPECT_NEAR(call.levels[0], 10 * std::log10(sum), 1e-9);

    // R-Noise weighting around 1 kHz with equal |P|: 0.0015 dB below pink.
    Call flat = OneSource();
    flat.band.assign(kAnalysisGridFrequencies + 296, kAnalysisGridFrequencies + 313);
    flat.kind = 0;
    flat.generatorLevel = -100; // no clipping
    ASSERT_TRUE(flat.Run());
    const double pink = flat.levels[0];
    flat.kind = 1;
    ASSERT_TRUE(flat.Run());
    EXPECT_NEAR(flat.levels[0] - pink, -0.0015, 0.0001);
}

TEST_F(LevelMap, DitheringDrawsInOrder)
{
    Call call = OneSource();
    call.points = { { 0, 0, -10 } }; // polar 180: direction 180
    ASSERT_TRUE(call.Run());
    const double plain = call.levels[0];

    call.dithering = true;
    AcousticCoreInitialize();
    ASSERT_TRUE(call.Run());
    EXPECT_EQ(call.levels[0], plain);

    const double amount = 30;
    call.ditherAmount = amount;
    AcousticCoreInitialize();
    ASSERT_TRUE(call.Run());
    AcousticCoreInitialize();
    double u = 0;
    for (int draw = 0; draw < 181; ++draw)
        u = UniformRandom();
    // D = -a at the point (phase code 32768 -> 0 deg; polar 180 in an omni file).
    const double a = std::pow(10.0, kCode * 180.0 / 65536 / 20);
    const double re = a + amount / 100 * a * std::cos(2 * M_PI * u);
    const double im = amount / 100 * a * std::sin(2 * M_PI * u);
    const double expected = 10 * std::log10((re * re + im * im) / 100.0 / 2048);
    EXPECT_NEAR(call.levels[0], expected, 1e-9);
}

namespace {

// The dithering as it ran before its arithmetic went onto the threads: value
// by value on the calling thread, in the order of the draws.
void SerialDither(double* block, int32_t b, double scale)
{
    for (int32_t k = 0; k < b; ++k) {
        for (int32_t d = 0; d < kPolarDirections; ++d) {
            double* magnitude = block + 2 * static_cast<int64_t>(b) * d + k;
            double* quarterTurns = magnitude + b;
            ZynComplexValue e { 0.0, 6.283185307179586 * UniformRandom() };
            ComplexExp(e);
            const double theta = *quarterTurns * M_PI_2;
            const double c = std::cos(theta);
            const double sn = std::sin(theta);
            const double re = 1.0 + scale * (e.re * c + e.im * sn);
            const double im = scale * (e.im * c - e.re * sn);
            *magnitude *= SafeHypot(re, im);
            *quarterTurns += std::atan2(im, re) * M_2_PI;
        }
    }
}

bool SameBits(const std::vector<double>& a, const std::vector<double>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

} // namespace

// Dithering gives the serial algorithm's values bit for bit and leaves the
// generator where it did, on any number of threads; by 0 the serial algorithm
// left every value as it was.
TEST_F(LevelMap, DitheringIsTheSerialAlgorithmOnAnyThreadCount)
{
    const int32_t b = 5;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> magnitude(1e-3, 10.0), phase(-4.0, 4.0);
    std::vector<double> original(2 * static_cast<std::size_t>(b) * kPolarDirections);
    for (std::size_t d = 0; d < kPolarDirections; ++d)
        for (std::size_t k = 0; k < static_cast<std::size_t>(b); ++k) {
            original[2 * b * d + k] = magnitude(random);
            original[2 * b * d + b + k] = phase(random);
        }
    const int threads = omp_get_max_threads();
    for (double scale : { 0.0, 0.3 }) {
        AcousticCoreInitialize();
        UniformRandom(); // from inside a block of the generator
        std::vector<double> serial = original;
        SerialDither(serial.data(), b, scale);
        const ZynMersenneTwister after = RandomGeneratorState();
        EXPECT_EQ(SameBits(serial, original), scale == 0.0);
        for (int t : { 1, 3, 8 }) {
            SCOPED_TRACE("scale " + std::to_string(scale) + ", threads " + std::to_string(t));
            omp_set_num_threads(t);
            AcousticCoreInitialize();
            UniformRandom();
            std::vector<double> parallel = original, draws;
            DitherDirectionSplitBlock(parallel.data(), b, scale, draws);
            EXPECT_TRUE(SameBits(parallel, serial));
            EXPECT_TRUE(RandomGeneratorState() == after);
        }
    }

    // The whole map: the same levels and generator on 1 and 4 threads.
    Call call = OneSource();
    call.sources.push_back(call.sources[0]);
    call.sources[1].position = { 3, 1, 0 };
    call.points = { { 0, 0, -10 }, { 4, 3, 2 }, { -5, 2, 1 } };
    call.band.assign(kAnalysisGridFrequencies + 300, kAnalysisGridFrequencies + 305);
    call.dithering = true;
    call.ditherAmount = 5;
    std::vector<double> levels;
    ZynMersenneTwister after;
    for (int t : { 1, 4 }) {
        omp_set_num_threads(t);
        AcousticCoreInitialize();
        ASSERT_TRUE(call.Run());
        if (t == 1) {
            levels = call.levels;
            after = RandomGeneratorState();
            continue;
        }
        EXPECT_TRUE(SameBits(call.levels, levels));
        EXPECT_TRUE(RandomGeneratorState() == after);
    }
    omp_set_num_threads(threads);
}

TEST_F(LevelMap, AgreesWithScalarReference)
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::string> files;
    for (int f = 0; f < 5; ++f) {
        ZynPol3dHeader header;
        header.delay = 0.001 * f;
        header.referenceDistance = 1.0 + 0.5 * f;
        header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = f == 1 ? -20.0 : 150.0;
        auto pattern = [f](int32_t d, int32_t k) {
            return ZynPol3dCodePair { static_cast<uint16_t>(25000 + 40 * (d % 181) + 13 * k + 500 * f),
                static_cast<uint16_t>(d * 977 + k * 4001 + f) };
        };
        files.push_back(Write(s_folder->File("x" + std::to_string(f) + ".pol3d"), ZynPol3dFormat::Version901,
            header, pattern, Frequencies(270, 60)));
    }
    Call call;
    std::vector<ZynReference::Source> reference;
    const int fileOf[7] = { 0, 1, 0, 2, 0, 3, 4 };
    for (int s = 0; s < 7; ++s) {
        Source src;
        src.file = files[static_cast<std::size_t>(fileOf[s])];
        src.position = { 10 * unit(random), 10 * unit(random), 3 * unit(random) };
        // Random rotation: orthonormalised random axes.
        double q[4] = { unit(random) - 0.5, unit(random) - 0.5, unit(random) - 0.5, unit(random) - 0.5 };
        const double n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        for (double& v : q)
            v /= n;
        const double w = q[0], x = q[1], y = q[2], z = q[3];
        src.axes = { { { 1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w) },
            { 2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w) },
            { 2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y) } } };
        src.gain = -6 * unit(random);
        src.delay = 0.003 * unit(random);
        for (auto& h : src.response)
            h = { 0.5 + unit(random), unit(random) - 0.5 };
        call.sources.push_back(src);

        ZynReference::Source ref;
        for (int i = 0; i < 3; ++i) {
            ref.position[i] = src.position[static_cast<std::size_t>(i)];
            for (int j = 0; j < 3; ++j)
                ref.axes[i][j] = src.axes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        }
        ref.gainDb = src.gain;
        ref.delay = src.delay;
        for (const auto& h : src.response)
            ref.response.emplace_back(h.re, h.im);
        reference.push_back(ref);
    }
    std::vector<double> px, py, pz;
    for (int i = 0; i < 2000; ++i) {
        std::array<double, 3> p { 30 * unit(random) - 10, 30 * unit(random) - 10, 4 * unit(random) - 1 };
        if (i % 100 == 0) // near a source
            p = { call.sources[i % 7].position[0] + 0.3, call.sources[i % 7].position[1],
                call.sources[i % 7].position[2] };
        call.points.push_back(p);
        px.push_back(p[0]);
        py.push_back(p[1]);
        pz.push_back(p[2]);
    }
    call.kind = 1;
    call.generatorLevel = 3;
    // Every kernel variant agrees with the reference within 1e-9 dB (the
    // variants differ only in the last bits of their sine, cosine and
    // exponential and in the order of the complex products), with and without
    // air attenuation, and gives the same levels to the bit on one thread and
    // on the runtime's maximum.
    KernelVariantGuard restore;
    const int threads = omp_get_max_threads();
    ZynDirectivityCache cache;
    for (bool air : { true, false }) {
        for (int b : { 49, 17 }) {
            call.air = air;
            call.band.assign(kAnalysisGridFrequencies + 275, kAnalysisGridFrequencies + 275 + b);
            ZynReference::Settings settings;
            settings.kind = 1;
            settings.generatorLevel = 3;
            settings.airAttenuation = air;
            settings.bandFrequencies = call.band;
            std::vector<std::shared_ptr<ZynReference::Band>> bands(5);
            for (int f = 0; f < 5; ++f) {
                bands[static_cast<std::size_t>(f)] = std::make_shared<ZynReference::Band>();
                ASSERT_TRUE(ZynReference::LoadBand(files[static_cast<std::size_t>(f)], call.band[0], b,
                    *bands[static_cast<std::size_t>(f)]));
            }
            for (int s = 0; s < 7; ++s)
                reference[static_cast<std::size_t>(s)].band = bands[static_cast<std::size_t>(fileOf[s])];
            std::vector<double> levels, excess;
            std::vector<int> overloaded;
            ZynReference::LevelMap(reference, px, py, pz, settings, levels, overloaded, excess);
            for (ZynKernelVariant variant : AvailableKernelVariants()) {
                ASSERT_TRUE(UseKernelVariant(variant));
                std::vector<double> firstLevels;
                for (int t : { threads, 1 }) {
                    SCOPED_TRACE(std::string(KernelVariantName(variant)) + ", " + std::to_string(t)
                        + " threads, b=" + std::to_string(b) + (air ? ", air" : ""));
                    omp_set_num_threads(t);
                    const bool ran = call.Run(&cache);
                    omp_set_num_threads(threads);
                    ASSERT_TRUE(ran);
                    if (!firstLevels.empty()) {
                        for (std::size_t i = 0; i < levels.size(); ++i)
                            ASSERT_EQ(call.levels[i], firstLevels[i]) << "point " << i;
                        continue;
                    }
                    firstLevels = call.levels;
                    int withoutValue = 0;
                    for (std::size_t i = 0; i < levels.size(); ++i) {
                        if (levels[i] == 0.0)
                            ++withoutValue;
                        EXPECT_EQ(call.levels[i] == 0.0, levels[i] == 0.0) << i;
                        EXPECT_NEAR(call.levels[i], levels[i], 1e-9) << "point " << i;
                    }
                    EXPECT_GE(withoutValue, 20);
                    for (int s = 0; s < 7; ++s) {
                        EXPECT_EQ(call.overloaded[static_cast<std::size_t>(s)],
                            overloaded[static_cast<std::size_t>(s)]);
                        EXPECT_NEAR(call.excess[static_cast<std::size_t>(s)],
                            excess[static_cast<std::size_t>(s)], 1e-12);
                    }
                    EXPECT_EQ(call.overloaded[1], 1);
                }
            }
        }
    }
}
