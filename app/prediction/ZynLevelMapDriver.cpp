// Level-map driver of the data manager: turns the run's sources into the
// calculator's source arrays once, then computes one surface at a time and
// writes its levels into the surface's point data.
#include "model/results/ZynPredictionConstants.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "prediction/ZynAnalysisBand.h"
#include "prediction/ZynLevelLabel.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynSourceDataFile.h"
#include "prediction/core/ZynPolarDataFile.h"

#include "common/ZynTrace.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkFloatArray.h>
#include <vtkHomogeneousTransform.h>
#include <vtkIntArray.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkStringArray.h>
#include <vtkTypeInt64Array.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Image of p under the transform, without the perspective division.
void MapPoint(vtkAbstractTransform* transform, vtkMatrix4x4* matrix, const double p[3], double out[3])
{
    if (matrix) {
        const double in[4] = { p[0], p[1], p[2], 1.0 };
        double result[4];
        matrix->MultiplyPoint(in, result);
        out[0] = result[0];
        out[1] = result[1];
        out[2] = result[2];
    } else {
        transform->TransformPoint(p, out);
    }
}

} // namespace

// Turns the three axes in place into unit directions under the transform. Each axis is mapped as a
// point and the image of the origin is subtracted, which removes the translation; normalising
// removes the scale. With a shift of (5, 0, 0) and a scale of 2, x maps to (7, 0, 0), becomes (2,
// 0, 0) and ends as (1, 0, 0). A null transform leaves the axes as passed.
void ZynPredictionDataManager::TransformUnitAxes(
    vtkAbstractTransform* transform, double x[3], double y[3], double z[3])
{
    if (!transform)
        return;
    transform->Update();
    vtkHomogeneousTransform* homogeneous = vtkHomogeneousTransform::SafeDownCast(transform);
    vtkMatrix4x4* matrix = homogeneous ? homogeneous->GetMatrix() : nullptr;

    const double zero[3] = { 0.0, 0.0, 0.0 };
    double origin[3];
    MapPoint(transform, matrix, zero, origin);
    for (double* axis : { x, y, z }) {
        double image[3];
        MapPoint(transform, matrix, axis, image);
        for (int c = 0; c < 3; ++c)
            axis[c] = image[c] - origin[c];
        vtkMath::Normalize(axis);
    }
}

// Fills slot `index` of the prepared lists from one record; positions are left to PrepareSources.
// The lists must already have that slot, and record.responseIndex must be valid for `responses`,
// since neither is checked here. PrepareSources ensures both by sizing the lists first and by
// filtering records through recordOf.
bool ZynPredictionDataManager::PrepareSource(const ZynSplSourceRecord& record,
    const QVector<ZynComplexResponse>& responses, vtkAbstractTransform* transform, int index,
    PreparedSources* prepared, QString* error) const
{
    double x[3] = { 1.0, 0.0, 0.0 };
    double y[3] = { 0.0, 1.0, 0.0 };
    double z[3] = { 0.0, 0.0, 1.0 };
    TransformUnitAxes(transform, x, y, z);
    ZynSourceAxes& axes = prepared->orientations[index];
    for (int c = 0; c < 3; ++c) {
        axes[0][static_cast<std::size_t>(c)] = x[c];
        axes[1][static_cast<std::size_t>(c)] = y[c];
        axes[2][static_cast<std::size_t>(c)] = z[c];
    }

    // Found paths are cached by file name, so sources sharing a speaker file cost one search and
    // one header check. Names that failed are cached too, with an empty path.
    auto found = prepared->foundFiles.find(record.polarFileName);
    if (found == prepared->foundFiles.end()) {
        PreparedSources::FoundFile file;
        file.path = ZynSourceDataFile::Find(record.polarFileName,
            { developmentSpeakerDataDir.absolutePath(), speakerDataDir.absolutePath() });
        // Header values that are not finite or out of range never reach the map:
        // such a file counts as one that is not there.
        file.damaged = !file.path.isEmpty() && !ZynCore::PolarHeaderIsValid(file.path.toUtf8().toStdString());
        // An empty path makes the damaged file fail the same test as a missing one; the flag then
        // only picks the message.
        if (file.damaged)
            file.path.clear();
        found = prepared->foundFiles.insert(record.polarFileName, file);
    }
    const QString path = found->path;
    const bool damaged = found->damaged;
    // Without an error string a missing file does not stop the preparation: the slot is filled
    // with an empty path. With one, the message is appended to whatever the string already holds.
    if (path.isEmpty() && error) {
        error->append(record.polarFileName
            + (damaged ? QStringLiteral(" speaker file is damaged.")
                       : QStringLiteral(" speaker file is not found.")));
        return false;
    }
    prepared->filePaths[index] = path;
    prepared->delays[index] = record.delayMs / 1000.0;
    // The linear gain becomes dB by magnitude, so its sign is dropped: 0.5 and -0.5 both give
    // about -6.02 dB. A gain of zero gives minus infinity.
    prepared->gains[index] = 20.0 * std::log10(std::fabs(record.linearGain));

    ZynComplexResponse response = responses[record.responseIndex];
    // A muted source keeps its slot, so the indices of the others do not shift. Only the local
    // copy is zeroed, as other records may refer to the same response.
    if (record.muted)
        response.fill(ZynComplex(0.0, 0.0));
    prepared->responses[index] = response;
    return true;
}

// Lays out one slot per source in every prepared list, direct sources first and their images after
// them. With four direct sources and four images, image 1 sits in slot 5 and is described by
// record 1. A cancel returns false without adding to `error`, so the caller has to ask
// IsCancelRequested() to tell it from a missing file.
bool ZynPredictionDataManager::PrepareSources(const QVector<ZynSplSourceRecord>& sources,
    const QVector<ZynComplexResponse>& responses, PreparedSources* prepared, QString* error) const
{
    const int directCount = directPositions.size() / 3;
    const int imageCount = imagePositions.size() / 3;
    const int total = directCount + imageCount;

    // mid() drops an incomplete trailing triple, which the division above did not count; the image
    // positions appended later would otherwise be shifted.
    prepared->positions = directPositions.mid(0, 3 * directCount);
    prepared->positions.reserve(3 * total);
    prepared->orientations = QVector<ZynSourceAxes>(total, ZynSourceAxes {});
    prepared->filePaths.clear();
    for (int s = 0; s < total; ++s)
        prepared->filePaths.append(QString());
    prepared->delays = QVector<double>(total, 0.0);
    prepared->gains = QVector<double>(total, 0.0);
    // Slots whose source has no usable record keep these defaults: an empty file path, no delay, 0
    // dB and a response of one at every point.
    prepared->responses
        = QVector<ZynComplexResponse>(total, ZynComplexResponse(ZynResponsePointCount, ZynComplex(1.0, 0.0)));

    // The record of a source, or null when the source carries no data: no
    // processor output, or no record at all (image lists left from an earlier
    // run may outnumber the records).
    auto recordOf = [&](int v) -> const ZynSplSourceRecord* {
        if (v >= sources.size())
            return nullptr;
        const ZynSplSourceRecord& record = sources[v];
        // -1 is the regular mark for no output and passes silently; any other index outside the
        // list is logged.
        if (record.responseIndex == -1)
            return nullptr;
        if (record.responseIndex < 0 || record.responseIndex >= responses.size()) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Source %1 refers to response %2 of %3; left without data")
                    .arg(v)
                    .arg(record.responseIndex)
                    .arg(responses.size()));
            return nullptr;
        }
        return &record;
    };

    for (int v = 0; v < directCount; ++v) {
        if (IsCancelRequested())
            return false;
        const ZynSplSourceRecord* record = recordOf(v);
        if (!record)
            continue;
        // A missing transform is passed on as null, which gives the source the unrotated axes.
        vtkAbstractTransform* transform = v < directTransforms.size() ? directTransforms[v].Get() : nullptr;
        if (!PrepareSource(*record, responses, transform, v, prepared, error))
            return false;
    }

    for (int j = 0; j < imageCount; ++j) {
        if (IsCancelRequested())
            return false;
        // Image j reuses the record of direct source j, so the two share file, gain, delay and
        // response and differ in position and orientation.
        if (const ZynSplSourceRecord* record = recordOf(j)) {
            vtkAbstractTransform* transform = j < imageTransforms.size() ? imageTransforms[j].Get() : nullptr;
            if (!PrepareSource(*record, responses, transform, directCount + j, prepared, error))
                return false;
        }
        // Appended even when the image has no record, because positions must hold three values for
        // every slot of the other lists.
        prepared->positions.append(imagePositions.mid(3 * j, 3));
    }
    return true;
}

// Sets up the calculator for the whole run: the source arrays and the frequency band are handed
// over once, and the surfaces computed afterwards rely on them. An empty source list returns false
// without a message.
bool ZynPredictionDataManager::PreRequisiteForSplMapPrediction(const QVector<ZynSplSourceRecord>& sources,
    const QVector<ZynComplexResponse>& responses, double frequency, int32_t octaveFraction,
    double* progressBase, double progressSpan, ZynPredictionProgressCallback callback, QString* error)
{
    ZynLogDebug(QStringLiteral("Begin -> PreRequisiteForSplMapPrediction"));
    if (sources.isEmpty())
        return false;
    // The same count as the total in PrepareSources; the calculator reads the prepared lists by
    // it, so the position lists must not change between the two.
    sourceCount = static_cast<int32_t>(directPositions.size() / 3 + imagePositions.size() / 3);

    const QVector<double> band = ZynAnalysisBand::BandFrequencies(frequency, octaveFraction);

    PreparedSources prepared;
    if (!PrepareSources(sources, responses, &prepared, error))
        return false;
    if (IsCancelRequested())
        return false;

    if (callback) {
        // Three quarters of this step's span is added to the base and truncated: a span of 40 on a
        // base of 10 reports 40. The callback gets pointers to locals, valid only during the call.
        int percentage
            = static_cast<int>(std::trunc(progressSpan * 0.75 + (progressBase ? *progressBase : 0.0)));
        QString text = QStringLiteral("Pressure map prediction...");
        callback(&percentage, &text);
    }

    // The calculator takes three gain lists; the first two are passed as zeros and the prepared dB
    // gains go in the third.
    const QVector<double> unusedGains(sourceCount, 0.0);
    calculator->initialisationOfPreRequisites(sourceCount, static_cast<int32_t>(band.size()),
        prepared.positions, prepared.orientations, prepared.filePaths, unusedGains, unusedGains,
        prepared.gains, prepared.responses, prepared.delays, band.constData());

    if (IsCancelRequested())
        return false;
    ZynLogDebug(QStringLiteral("End <- PreRequisiteForSplMapPrediction"));
    return true;
}

// Runs both halves for a single surface: ComputeSurfaceLevels sets `minimum`, WriteSurfaceLevels
// raises `maximum`. A cancel noticed after the writing still returns false, although the surface
// already carries its levels.
bool ZynPredictionDataManager::MultiPointSourceCalculation(
    vtkPolyData* surface, double* maximum, double* minimum)
{
    if (!surface)
        return false;
    ZynLogDebug(QStringLiteral("Begin -> MultiPointSourceCalculation"));
    QVector<SurfaceLevels> computed(1);
    if (!ComputeSurfaceLevels(surface, computed[0], minimum))
        return false;
    WriteSurfaceLevels(computed, maximum);
    if (IsCancelRequested())
        return false;
    ZynLogDebug(QStringLiteral("End <- MultiPointSourceCalculation"));
    return true;
}

// Computes the levels of one surface into `computed` without showing them yet; WriteSurfaceLevels
// later turns them into point data. On false the surface may already hold the new scalar and
// distance arrays, so its point data should not be taken as a result.
bool ZynPredictionDataManager::ComputeSurfaceLevels(
    vtkPolyData* surface, SurfaceLevels& computed, double* minimum)
{
    if (!surface || IsCancelRequested())
        return false;

    vtkPointData* pointData = surface->GetPointData();
    const vtkIdType pointCount = surface->GetNumberOfPoints();
    computed.surface = surface;

    computed.scalars = vtkSmartPointer<vtkDoubleArray>::New();
    // Attached while still empty; WriteSurfaceLevels sizes and fills it.
    pointData->SetScalars(computed.scalars);
    vtkNew<vtkDoubleArray> distances;
    distances->SetName("distanceArray");
    distances->SetNumberOfValues(pointCount);
    distances->Fill(0.0);
    pointData->AddArray(distances);

    // The calculator reads the coordinates where they are.
    vtkDataArray* coordinates = surface->GetPoints() ? surface->GetPoints()->GetData() : nullptr;
    // At most one of the two casts succeeds. Any other coordinate type leaves both null and takes
    // the copying path below.
    vtkDoubleArray* doubles = vtkDoubleArray::FastDownCast(coordinates);
    vtkFloatArray* floats = vtkFloatArray::FastDownCast(coordinates);
    const bool threeComponents = coordinates && coordinates->GetNumberOfComponents() == 3 && pointCount > 0;
    QVector<double> points;
    // Also reached by a surface without points, where the copy is simply empty and no pointer into
    // an empty array is requested.
    if (!(threeComponents && (doubles || floats))) {
        points.resize(static_cast<int>(3 * pointCount));
        for (vtkIdType i = 0; i < pointCount; ++i)
            surface->GetPoint(i, points.data() + 3 * i);
    }
    if (IsCancelRequested())
        return false;

    // Starts at zero, which the code below and WriteSurfaceLevels both read as no level.
    computed.levels = QVector<double>(static_cast<int>(pointCount), 0.0);
    const int32_t count = static_cast<int32_t>(pointCount);
    const bool done = threeComponents && doubles
        ? calculator->computeSplMapPrediction(doubles->GetPointer(0), count, computed.levels)
        : threeComponents && floats
        ? calculator->computeSplMapPrediction(floats->GetPointer(0), count, computed.levels)
        : calculator->computeSplMapPrediction(points, computed.levels);
    if (!done)
        return false;

    // Points without a level (0 or not finite) take no part in the minimum.
    bool anyLevel = false;
    double smallest = 0.0;
    for (double level : qAsConst(computed.levels)) {
        if (level == 0.0 || !std::isfinite(level))
            continue;
        if (!anyLevel || level < smallest)
            smallest = level;
        anyLevel = true;
    }
    // Overwrites the caller's value instead of merging with it, so a caller with several surfaces
    // has to combine the minima itself. Levels of 0, 92, 85 and NaN give 85; with no usable level
    // the value stays untouched.
    if (anyLevel && minimum)
        *minimum = smallest;
    return !IsCancelRequested();
}

namespace {

// Points below which the levels are written on the calling thread alone.
constexpr vtkIdType kParallelWritePoints = 512;
// Points a thread takes at a time.
constexpr vtkIdType kWriteBlock = 256;

} // namespace

// Works in three steps: all arrays are sized and their addresses collected on one thread, the
// values are filled in parallel, and the changes are announced on one thread again. No array may
// be resized between the first two steps, as the collected pointers would dangle. For the same
// reason each surface may appear only once in the list.
void ZynPredictionDataManager::WriteSurfaceLevels(const QVector<SurfaceLevels>& surfaces, double* maximum)
{
    if (surfaces.isEmpty())
        return;
    // Where each surface's values go: its level and label arrays, and the
    // offsets and point ids of the vertex cells appended for its points.
    struct Target
    {
        vtkIdType count = 0;
        const double* levels = nullptr;
        double* shown = nullptr;
        vtkStringArray* labels = nullptr;
        int* sizes = nullptr;
        vtkTypeInt64* offset = nullptr; // offset[i] = offsetBase + i
        vtkTypeInt64 offsetBase = 0;
        vtkTypeInt64* id = nullptr; // id[i] = i
    };
    std::vector<Target> targets(static_cast<std::size_t>(surfaces.size()));
    std::vector<vtkCellArray*> changedVertices;
    vtkIdType totalPoints = 0;
    for (int n = 0; n < surfaces.size(); ++n) {
        const SurfaceLevels& computed = surfaces[n];
        vtkPolyData* surface = computed.surface;
        Target& target = targets[static_cast<std::size_t>(n)];
        const vtkIdType pointCount = computed.levels.size();
        target.count = pointCount;
        totalPoints += pointCount;
        vtkPointData* pointData = surface->GetPointData();
        vtkNew<vtkStringArray> labels;
        labels->SetName("labels");
        labels->SetNumberOfValues(pointCount);
        vtkNew<vtkIntArray> sizes;
        sizes->SetName("sizes");
        sizes->SetNumberOfValues(pointCount);
        computed.scalars->SetNumberOfValues(pointCount);
        // The point data now holds a reference, which keeps the array alive for the raw pointer in
        // `target` after vtkNew releases it at the end of this pass. An array of the same name
        // from an earlier run is replaced.
        pointData->AddArray(labels);
        pointData->AddArray(sizes);
        target.levels = computed.levels.constData();
        target.shown = pointCount > 0 ? computed.scalars->GetPointer(0) : nullptr;
        target.labels = labels;
        target.sizes = pointCount > 0 ? sizes->GetPointer(0) : nullptr;

        // One vertex cell per point, appended to the vertices the surface has.
        vtkCellArray* existing = surface->GetNumberOfVerts() == 0 ? nullptr : surface->GetVerts();
        if (!existing) {
            vtkNew<vtkCellArray::ArrayType64> offsets, connectivity;
            offsets->SetNumberOfValues(pointCount + 1);
            connectivity->SetNumberOfValues(pointCount);
            // Offsets have one entry more than there are cells. For three points the parallel loop
            // writes 0, 1, 2 and this line the closing 3.
            offsets->SetValue(pointCount, pointCount);
            target.offset = offsets->GetPointer(0);
            target.id = pointCount > 0 ? connectivity->GetPointer(0) : nullptr;
            vtkNew<vtkCellArray> vertices;
            // The cell array shares these two arrays instead of copying them, so the values
            // written later through the pointers reach it.
            vertices->SetData(offsets, connectivity);
            surface->SetVerts(vertices);
        } else if (existing->IsStorage64Bit()) {
            // Appended in place: the mesh's own vertex cells (gmsh's corner
            // points) come first.
            vtkCellArray::ArrayType64* offsets = existing->GetOffsetsArray64();
            vtkCellArray::ArrayType64* connectivity = existing->GetConnectivityArray64();
            const vtkIdType cells = existing->GetNumberOfCells();
            const vtkIdType used = connectivity->GetNumberOfValues();
            offsets->SetNumberOfValues(cells + 1 + pointCount);
            connectivity->SetNumberOfValues(used + pointCount);
            // Pointers are taken after the resizing, which may move the storage. With four
            // one-point cells present and three points added, the offsets grow from 5 to 8
            // entries; entries 5, 6 and 7 receive 5, 6 and 7, each the end of its new cell.
            target.offset = offsets->GetPointer(0) + cells + 1;
            target.offsetBase = used + 1;
            target.id = connectivity->GetPointer(0) + used;
            changedVertices.push_back(existing);
        } else {
            // Cells in 32-bit storage are added here one by one; target.id stays null, so the
            // parallel loop leaves them alone.
            for (vtkIdType i = 0; i < pointCount; ++i)
                existing->InsertNextCell(1, &i);
        }
    }

    // Every array is written in place, each point by one thread, all
    // surfaces in one parallel region (not worth waking the threads for a
    // few points), in blocks handed out as threads become free: the threads
    // wake one after another. The largest level is order-independent.
    struct Block
    {
        const Target* target;
        vtkIdType begin, end;
    };
    std::vector<Block> blocks;
    // 600 points give the blocks 0-256, 256-512 and 512-600. Blocks keep pointers into `targets`,
    // which was given its full size at the start and must not grow now.
    for (const Target& target : targets)
        for (vtkIdType begin = 0; begin < target.count; begin += kWriteBlock)
            blocks.push_back({ &target, begin, std::min(target.count, begin + kWriteBlock) });
    const int64_t blockCount = static_cast<int64_t>(blocks.size());
    // The threshold counts the points of all surfaces together, so many small surfaces still run
    // in parallel.
    const bool parallel = totalPoints >= kParallelWritePoints;
    // Starting from the caller's value lets the maximum run on over several calls.
    double largest = maximum ? *maximum : -std::numeric_limits<double>::infinity();
#pragma omp parallel for schedule(dynamic, 1) reduction(max : largest) if (parallel)
    for (int64_t n = 0; n < blockCount; ++n) {
        const Block& block = blocks[static_cast<std::size_t>(n)];
        const Target& target = *block.target;
        for (vtkIdType i = block.begin; i < block.end; ++i) {
            const double level = target.levels[i];
            double shown = level;
            // A NaN passes neither this test nor the comparison below, so it stays in the scalars
            // and does not affect the maximum.
            if (level == 0.0 || std::isinf(level)) {
                shown = kNoPredictedLevel;
            } else if (level > largest) {
                largest = level;
            }
            target.shown[i] = shown;
            char text[ZynLevelLabel::kCapacity];
            // The label shows the raw level, not the replaced one: a point at 0 reads "0" while
            // its scalar is kNoPredictedLevel. A level of 92.5 gives "92.5" and a size of 4.
            const int length = ZynLevelLabel::Format(level, text);
            // Assigned through the pointer because SetValue would also mark the array's shared
            // lookup as changed from every thread; DataChanged() does that once after the loop.
            target.labels->GetPointer(i)->assign(text, static_cast<std::size_t>(length));
            target.sizes[i] = length;
            if (target.id) {
                target.offset[i] = target.offsetBase + i;
                target.id[i] = i;
            }
        }
    }
    if (maximum && largest > *maximum)
        *maximum = largest;

    // Writes through raw pointers do not update VTK's modification times, so the extended arrays
    // and their cell array are marked by hand.
    for (vtkCellArray* vertices : changedVertices) {
        vertices->GetOffsetsArray64()->Modified();
        vertices->GetConnectivityArray64()->Modified();
        vertices->Modified();
    }
    for (int n = 0; n < surfaces.size(); ++n) {
        targets[static_cast<std::size_t>(n)].labels->DataChanged();
        // Vertex cells were added: the cell map is rebuilt on next use.
        surfaces[n].surface->DeleteCells();
        surfaces[n].surface->Modified();
    }
}
