#include "prediction/core/ZynLevelMapAccumulation.h"

#include "prediction/core/ZynBandLevels.h"
#include "prediction/core/ZynLevelMapGeometry.h"
#include "prediction/core/ZynLevelMapKernel.h"
#include "prediction/core/ZynLevelMapKernelAirTable.h"
#include "prediction/core/ZynParallelFailure.h"
#include "prediction/core/ZynSplMapPrediction.h"

#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace ZynCore {

namespace {

constexpr int32_t kMaxBand = 49;

// Bounding box of the points' finite coordinates, per axis; low > high on an
// axis without any.
struct PointBounds
{
    double low[3] = { HUGE_VAL, HUGE_VAL, HUGE_VAL };
    double high[3] = { -HUGE_VAL, -HUGE_VAL, -HUGE_VAL };
};

PointBounds BoundsOf(const ZynLevelMapPoints& points)
{
    PointBounds bounds;
    const double* coordinates[3] = { points.x, points.y, points.z };
    for (int64_t i = 0; i < points.count; ++i) {
        for (int a = 0; a < 3; ++a) {
            const double c = coordinates[a][i];
            if (std::isfinite(c)) {
                bounds.low[a] = std::min(bounds.low[a], c);
                bounds.high[a] = std::max(bounds.high[a], c);
            }
        }
    }
    return bounds;
}

// Points in the order of the pass: grouped by cells of about 64 points over
// their bounding box, cell by cell, each cell's points in their own order.
// Neighbouring points look at the sources in neighbouring directions, so a
// cell's directivity rows stay in the cache, and each block of the pass a
// thread takes is a compact region. Every point still gets only its own result.
std::vector<int64_t> VisitingOrder(const ZynLevelMapPoints& points)
{
    const int64_t n = points.count;
    std::vector<int64_t> visit(static_cast<std::size_t>(n));
    constexpr int64_t kPointsPerCell = 64;
    const PointBounds bounds = BoundsOf(points);
    const double* low = bounds.low;
    const double* high = bounds.high;
    const double* coordinates[3] = { points.x, points.y, points.z };
    double extent[3];
    for (int a = 0; a < 3; ++a)
        extent[a] = high[a] >= low[a] ? high[a] - low[a] : 0.0;
    std::sort(extent, extent + 3);
    // Cells of edge h: about n / 64 of them over the two largest extents (a surface).
    const double area = extent[2] * std::max(extent[1], extent[2] * 1e-3);
    double h = std::sqrt(area * kPointsPerCell / std::max<double>(static_cast<double>(n), 1.0));
    int64_t cells[3] = { 1, 1, 1 };
    int64_t total = 1;
    for (int attempt = 0; attempt < 64; ++attempt) {
        total = 1;
        for (int a = 0; a < 3; ++a) {
            const double span = high[a] >= low[a] ? high[a] - low[a] : 0.0;
            cells[a] = h > 0.0 && std::isfinite(span / h) ? static_cast<int64_t>(span / h) + 1 : 1;
            total = cells[a] > (int64_t(1) << 20) ? (int64_t(1) << 40) : total * cells[a];
        }
        if (total <= 2 * n / kPointsPerCell + 1)
            break;
        h *= 1.5;
    }
    if (n < 2 * kPointsPerCell || total <= 1 || total > 2 * n / kPointsPerCell + 1) {
        for (int64_t i = 0; i < n; ++i)
            visit[static_cast<std::size_t>(i)] = i;
        return visit;
    }
    // Each point's cell, once; the order only keeps neighbours together, so a
    // product with the inverse edge serves as well as the quotient.
    const double perCell = 1.0 / h;
    std::vector<int64_t> cell(static_cast<std::size_t>(n));
    for (int64_t i = 0; i < n; ++i) {
        int64_t index = 0;
        for (int a = 2; a >= 0; --a) {
            const double c = (coordinates[a][i] - low[a]) * perCell;
            int64_t k = c >= 0.0 && c < static_cast<double>(cells[a]) ? static_cast<int64_t>(c) : 0;
            k = c >= static_cast<double>(cells[a]) ? cells[a] - 1 : k;
            index = index * cells[a] + k;
        }
        cell[static_cast<std::size_t>(i)] = index;
    }
    // Counting sort by cell.
    std::vector<int64_t> start(static_cast<std::size_t>(total) + 1, 0);
    for (int64_t i = 0; i < n; ++i)
        ++start[static_cast<std::size_t>(cell[static_cast<std::size_t>(i)]) + 1];
    for (std::size_t c = 1; c < start.size(); ++c)
        start[c] += start[c - 1];
    for (int64_t i = 0; i < n; ++i)
        visit[static_cast<std::size_t>(start[static_cast<std::size_t>(cell[static_cast<std::size_t>(i)])]++)]
            = i;
    return visit;
}

thread_local double t_accumulationSeconds = 0.0;

// Points of the visiting order a thread takes at a time: about one cell.
constexpr int64_t kPointBlock = 64;

// The farthest any point can be from a slot, from the points' bounding box;
// -1 without a box (some axis has no finite coordinate).
double FarthestDistance(const ZynLevelMapSlotTable& slots, const ZynLevelMapPoints& points)
{
    const PointBounds bounds = BoundsOf(points);
    for (int a = 0; a < 3; ++a) {
        if (!(bounds.low[a] <= bounds.high[a]))
            return -1.0;
    }
    double farthest = 0.0;
    for (int32_t l = 0; l < slots.count; ++l) {
        const std::size_t s = static_cast<std::size_t>(l);
        const double position[3] = { slots.x[s], slots.y[s], slots.z[s] };
        double sum = 0.0;
        for (int a = 0; a < 3; ++a) {
            const double d
                = std::max(std::fabs(bounds.low[a] - position[a]), std::fabs(bounds.high[a] - position[a]));
            sum += d * d;
        }
        const double d = std::sqrt(sum);
        farthest = d > farthest || d != d ? d : farthest;
    }
    return farthest;
}

// Into P (+=), or, with `weights`, straight into each point's level.
bool AccumulateInto(const std::vector<ZynLevelMapChunk>& chunks, const ZynLevelMapBand& band,
    const ZynLevelMapPoints& points, double* P, uint8_t* valid, const double* weights, double* levels)
{
    int32_t b = 0;
    int32_t widest = 0;
    for (const ZynLevelMapChunk& chunk : chunks) {
        if (chunk.active > 0)
            b = chunk.slots->bandSize;
        widest = std::max(widest, chunk.active);
    }
    if (levels)
        b = band.size;
    if ((widest <= 0 && !levels) || b <= 0 || points.count <= 0)
        return true;
    const ZynChunkKernel kernel = SelectChunkKernel();
    const int32_t stride = PaddedBandSize(b);
    const std::size_t width = static_cast<std::size_t>(stride);
    // Per-frequency values in whole vectors, zeros beyond the band.
    std::vector<double> frequencies(width, 0.0);
    std::vector<double> airExponent;
    double highest = 0.0;
    for (int32_t k = 0; k < b; ++k) {
        frequencies[static_cast<std::size_t>(k)] = band.frequencies[k];
        // NaN stays: it sends every slot to the library.
        const double f = std::fabs(band.frequencies[k]);
        highest = f > highest || f != f ? f : highest;
    }
    if (band.airAttenuation) {
        airExponent.assign(width, 0.0);
        for (int32_t k = 0; k < b; ++k)
            airExponent[static_cast<std::size_t>(k)] = band.alpha[k] / -20.0 * M_LN10;
    }
    const double c = band.speedOfSound;
    const int64_t directionStride = 2 * static_cast<int64_t>(b);

    // Slots of all chunks one after another; chunk n's begin at slotOffset[n].
    std::vector<int32_t> slotOffset(chunks.size() + 1, 0);
    for (std::size_t n = 0; n < chunks.size(); ++n)
        slotOffset[n + 1] = slotOffset[n] + std::max(chunks[n].active, 0);
    const std::size_t totalSlots = static_cast<std::size_t>(std::max(slotOffset.back(), 1));

    // Every slot of every chunk in one table, so that a point's geometry
    // against all of them is one vector pass.
    ZynLevelMapSlotTable table;
    table.Resize(slotOffset.back());
    for (std::size_t n = 0; n < chunks.size(); ++n) {
        const ZynLevelMapSlots& slots = *chunks[n].slots;
        for (int32_t l = 0; l < chunks[n].active; ++l) {
            const std::size_t s = static_cast<std::size_t>(l);
            const std::size_t o = static_cast<std::size_t>(slotOffset[n] + l);
            table.x[o] = slots.x[s];
            table.y[o] = slots.y[s];
            table.z[o] = slots.z[s];
            for (std::size_t a = 0; a < 9; ++a)
                table.axes[a][o] = slots.axes[9 * s + a];
            table.referenceDistance[o] = slots.referenceDistance[s];
            table.extraDelay[o] = slots.extraDelay[s];
            table.dataDelay[o] = slots.dataDelay[s];
        }
    }
    // The kernel's per-slot values of every chunk, slot o at stride o: each
    // band response in polar form, its magnitude times the gain.
    std::vector<double> divisor(totalSlots);
    std::vector<const double*> block(totalSlots);
    std::vector<double> bandMagnitude(totalSlots * width, 0.0), bandPhase(totalSlots * width, 0.0);
    for (std::size_t n = 0; n < chunks.size(); ++n) {
        const ZynLevelMapSlots& slots = *chunks[n].slots;
        for (int32_t l = 0; l < chunks[n].active; ++l) {
            const std::size_t s = static_cast<std::size_t>(l);
            const std::size_t o = static_cast<std::size_t>(slotOffset[n] + l);
            divisor[o] = slots.clipDivisor[s];
            block[o] = slots.SlotDirectivity(l);
            for (std::size_t k = 0; k < static_cast<std::size_t>(b); ++k) {
                const double re = slots.bandRe[b * s + k];
                const double im = slots.bandIm[b * s + k];
                bandMagnitude[width * o + k] = std::hypot(re, im) * slots.gain[s];
                bandPhase[width * o + k] = std::atan2(im, re) * M_2_PI;
            }
        }
    }
    // The chunks' ends; the kernel sums each chunk on its own and adds the
    // sums in chunk order, as accumulating the chunks one after another does.
    std::vector<int32_t> chunkEnd;
    for (std::size_t n = 0; n < chunks.size(); ++n)
        if (chunks[n].active > 0)
            chunkEnd.push_back(slotOffset[n + 1]);
    const ZynLevelMapAirTable air = band.airAttenuation
        ? BuildLevelMapAirTable(airExponent.data(), b, FarthestDistance(table, points))
        : ZynLevelMapAirTable {};
    ZynLevelMapKernelPass pass;
    pass.b = b;
    pass.stride = stride;
    pass.frequencies = frequencies.data();
    pass.airExponent = band.airAttenuation ? airExponent.data() : nullptr;
    pass.air = air.coarseCount > 0 ? &air : nullptr;
    pass.bandMagnitude = bandMagnitude.data();
    pass.bandPhase = bandPhase.data();
    pass.chunkEnd = chunkEnd.data();
    pass.chunkCount = static_cast<int32_t>(chunkEnd.size());
    pass.highestFrequency = highest;
    const std::size_t scratchSize
        = static_cast<std::size_t>(KernelScratchSize(static_cast<int32_t>(totalSlots), b));
    const ZynPointGeometryKernel pointGeometry = SelectGeometryKernels().point;
    const std::vector<int64_t> visit = VisitingOrder(points);

    ZynParallelFailureFlag failure;
#pragma omp parallel num_threads(omp_get_max_threads())
    [&] {
        // A point's geometry for every slot: its distance, delay in quarter
        // turns, distance ratio and directivity row. The next point's is found
        // before the current point's kernel runs, which fetches the next rows
        // slot by slot while it computes, so the scattered rows arrive in time.
        struct Geometry
        {
            std::vector<double> dist, ratio, quarterTurns;
            std::vector<int32_t> direction;
            std::vector<const double*> row;
            std::size_t firstNear = 0; // chunks before this one are accumulated
            int64_t point = -1;
        };
        Geometry geometry[2];
        std::vector<double> geometryScratch;
        std::vector<const double*> directivity;
        std::vector<ZynKernelSlot> kernelSlots;
        std::vector<double> scratch;
        std::vector<double> clipped;
        // Every thread of the team must reach the loop below, or the others
        // wait at its end for ever: a thread without its arrays (memory ran
        // out, here or in another thread) takes part in it without work.
        bool ready = false;
        failure.Guard([&] {
            for (Geometry& g : geometry) {
                g.dist.resize(totalSlots);
                g.ratio.resize(totalSlots);
                g.quarterTurns.resize(totalSlots);
                g.direction.resize(totalSlots);
                g.row.resize(totalSlots);
            }
            geometryScratch.resize(3 * totalSlots);
            directivity.resize(totalSlots);
            kernelSlots.resize(totalSlots);
            scratch.assign(scratchSize, 0.0);
            clipped.resize(totalSlots * static_cast<std::size_t>(directionStride) + kKernelRowSlack);
            ready = true;
        });
        auto locate = [&](int64_t i, Geometry& g) {
            g.point = i;
            g.firstNear = chunks.size();
            ZynLevelMapPointGeometry out { g.dist.data(), g.ratio.data(), g.quarterTurns.data(),
                g.direction.data(), geometryScratch.data() };
            pointGeometry(table, points.x[i], points.y[i], points.z[i], c, out);
            for (std::size_t n = 0; n < chunks.size(); ++n) {
                const int32_t active = chunks[n].active;
                if (active <= 0)
                    continue;
                const double* dist = g.dist.data() + slotOffset[n];
                for (int32_t l = 0; l < active; ++l) {
                    if (!(dist[l] >= 1.0)) {
                        g.firstNear = n;
                        return;
                    }
                }
                for (int32_t l = 0; l < active; ++l) {
                    const std::size_t o = static_cast<std::size_t>(slotOffset[n] + l);
                    g.row[o] = block[o] + directionStride * g.direction[o];
                }
            }
        };

        double pointRow[2 * kMaxBand];
        ZynLevelMapKernelPoint point;
        point.directivity = directivity.data();
        point.slots = kernelSlots.data();
        point.scratch = scratch.data();
        int current = 0;
        // Blocks of the visiting order handed out as threads become free, so
        // that no thread waits for one slowed by its share or by other work
        // on its core; every point's result is the same from any thread.
        const int64_t blocks = (points.count + kPointBlock - 1) / kPointBlock;
#pragma omp for schedule(dynamic, 1)
        for (int64_t block = 0; block < blocks; ++block) {
            if (!ready || failure.Failed())
                continue;
            const int64_t end = std::min(points.count, (block + 1) * kPointBlock);
            for (int64_t j = block * kPointBlock; j < end; ++j) {
                const int64_t i = visit[static_cast<std::size_t>(j)];
                double* row = levels ? pointRow : P + directionStride * i;
                if (levels)
                    std::fill(pointRow, pointRow + directionStride, 0.0);
                if (valid[i]) {
                    if (geometry[current].point != i)
                        locate(i, geometry[current]);
                    point.upcoming = nullptr;
                    if (j + 1 < end) {
                        Geometry& next = geometry[1 - current];
                        locate(visit[static_cast<std::size_t>(j + 1)], next);
                        if (next.firstNear == chunks.size())
                            point.upcoming = next.row.data();
                    }
                    const Geometry& g = geometry[current];
                    if (g.firstNear < chunks.size()) {
                        valid[i] = 0;
                    } else if (pass.chunkCount > 0) {
                        for (std::size_t o = 0; o < static_cast<std::size_t>(slotOffset.back()); ++o) {
                            const double* D = g.row[o];
                            if (divisor[o] != 0.0) {
                                // The same division of the magnitudes as dividing the whole block in place.
                                double* own = clipped.data() + directionStride * static_cast<int64_t>(o);
                                for (int32_t k = 0; k < b; ++k) {
                                    own[k] = D[k] / divisor[o];
                                    own[b + k] = D[b + k];
                                }
                                D = own;
                            }
                            directivity[o] = D;
                        }
                        point.quarterTurns = g.quarterTurns.data();
                        point.distance = g.dist.data();
                        point.distanceRatio = g.ratio.data();
                        kernel(pass, point, row, row + b);
                    }
                    current = 1 - current;
                }
                if (levels)
                    levels[i] = valid[i] ? BandLevel(weights, pointRow, b) : 0.0;
            }
        }
    }();
    return !failure.Failed();
}

// AccumulateInto, timed.
bool Accumulate(const std::vector<ZynLevelMapChunk>& chunks, const ZynLevelMapBand& band,
    const ZynLevelMapPoints& points, double* P, uint8_t* valid, const double* weights = nullptr,
    double* levels = nullptr)
{
    const auto start = std::chrono::steady_clock::now();
    const bool done = AccumulateInto(chunks, band, points, P, valid, weights, levels);
    t_accumulationSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return done;
}

} // namespace

void ZynLevelMapSlots::Resize(int32_t slots, int32_t b)
{
    slotCount = slots;
    bandSize = b;
    const std::size_t n = static_cast<std::size_t>(slots);
    for (std::vector<double>* v : { &x, &y, &z, &gain, &extraDelay, &dataDelay, &referenceDistance })
        v->assign(n, 0.0);
    axes.assign(9 * n, 0.0);
    directivity.assign(n, nullptr);
    clipDivisor.assign(n, 0.0);
    bandRe.assign(n * static_cast<std::size_t>(b), 0.0);
    bandIm.assign(n * static_cast<std::size_t>(b), 0.0);
}

bool AccumulatePressuresPartial(const ZynLevelMapSlots& slots, const ZynLevelMapBand& band,
    const ZynLevelMapPoints& points, double rem, double* P, uint8_t* valid)
{
    const int32_t filled
        = rem < 1.0 ? 0 : static_cast<int32_t>(std::min<double>(std::floor(rem), slots.slotCount));
    return Accumulate({ { &slots, filled } }, band, points, P, valid);
}

bool AccumulatePressures(const ZynLevelMapSlots& slots, const ZynLevelMapBand& band,
    const ZynLevelMapPoints& points, double* P, uint8_t* valid)
{
    return Accumulate({ { &slots, slots.slotCount } }, band, points, P, valid);
}

bool AccumulateLevels(const std::vector<ZynLevelMapChunk>& chunks, const ZynLevelMapBand& band,
    const ZynLevelMapPoints& points, const double* weights, uint8_t* valid, double* levels)
{
    return Accumulate(chunks, band, points, nullptr, valid, weights, levels);
}

double LevelMapAccumulationSeconds()
{
    return t_accumulationSeconds;
}

ZynChunkKernel ChunkKernelOf(ZynKernelVariant variant)
{
    switch (variant) {
    case ZynKernelVariant::Avx512:
        return &ChunkKernelAvx512;
    case ZynKernelVariant::Avx2:
        return &ChunkKernelAvx2;
    case ZynKernelVariant::Sse2:
        break;
    }
    return &ChunkKernelSse2;
}

ZynChunkKernel SelectChunkKernel()
{
    return ChunkKernelOf(ActiveKernelVariant());
}

} // namespace ZynCore
