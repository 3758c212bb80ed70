/*
 * Keeps a hand-drawn outline as two point lists: localPoints, which outputData displays directly,
 * and modelPoints, the same points taken through m_transform. During drawing AddPoint maintains
 * one extra trailing point that follows the cursor; closing or ending drops it and passes the rest
 * to SetPoints. The bulk setters replace the points, rebuild the cells, place the object, and then
 * refresh face states, normals and mappers, in that order. A closed outline has a polygon and can
 * carry a face plane, an open one has only lines. Swept shapes are built from the model points,
 * face planes from the local outline.
 */
#include "model/scene/ZynFreeDraw.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynFacePlanes.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"

#include <TopoDS_Shape.hxx>

#include <vtkAppendPolyData.h>
#include <vtkCleanPolyData.h>
#include <vtkDataArray.h>
#include <vtkDataSetMapper.h>
#include <vtkExtractCellsByType.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPolyDataNormals.h>
#include <vtkProperty.h>
#include <vtkTransformFilter.h>

#include <exception>

namespace {

// Compares coordinate by coordinate with the tolerance of IsEqual, not by distance.
bool samePoint(const double a[3], const double b[3])
{
    return ZynCommonUtils::IsEqual(a[0], b[0]) && ZynCommonUtils::IsEqual(a[1], b[1])
        && ZynCommonUtils::IsEqual(a[2], b[2]);
}

} // namespace

ZynFreeDraw::ZynFreeDraw()
    : ZynPrimitive(1, "ZynFreeDraw")
{
    m_hasLabel = true;
    m_objectType = ZYN_FREE_DRAW;
    m_flat = true;
    closed = false;
    SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_FREE_DRAW),
        ZynPrimitiveProperties::CreateDefault(ZYN_FREE_DRAW));

    localPoints = vtkSmartPointer<vtkPoints>::New();
    localPoints->SetDataTypeToDouble();
    modelPoints = vtkSmartPointer<vtkPoints>::New();
    modelPoints->SetDataTypeToDouble();
    lines = vtkSmartPointer<vtkCellArray>::New();
    polys = vtkSmartPointer<vtkCellArray>::New();
    outlinePolygon = vtkSmartPointer<vtkPolygon>::New();
    auto outline = vtkSmartPointer<vtkPolyData>::New();
    // outputData shares these three objects with the members. Edits therefore reset and refill
    // them in place; assigning a new object to a member would cut it off from the display.
    outline->SetPoints(localPoints);
    outline->SetLines(lines);
    outline->SetPolys(polys);
    outputData = outline;

    m_axesIndicatorKind = 4;
    pendingIndex = 0;
    pending = false;
}

ZynFreeDraw::~ZynFreeDraw()
{
    triangles = nullptr;
    polys = nullptr;
    outlinePolygon = nullptr;
    lines = nullptr;
    localPoints = nullptr;
    modelPoints = nullptr;
}

// --- drawing -----------------------------------------------------------------

void ZynFreeDraw::SetPendingPoint(const double p[3])
{
    // On an empty list index 0 does not exist yet, so the first call appends and later calls
    // overwrite that entry.
    const vtkIdType count = localPoints->GetNumberOfPoints();
    // SetPoint does not check its index: append instead of writing past the end.
    if (pendingIndex < 0 || pendingIndex >= count)
        pendingIndex = int(localPoints->InsertNextPoint(p));
    else
        localPoints->SetPoint(pendingIndex, p);
}

// Copies all points but the last, which is the cursor's while drawing: four stored points give
// three, and none or one gives an empty list.
std::vector<ZynFreeDraw::Point> ZynFreeDraw::FixedPoints() const
{
    std::vector<Point> points;
    const vtkIdType count = localPoints->GetNumberOfPoints();
    for (vtkIdType i = 0; i + 1 < count; ++i) {
        Point p;
        localPoints->GetPoint(i, p.data());
        points.push_back(p);
    }
    return points;
}

void ZynFreeDraw::RefreshDisplay()
{
    outputData->Modified();
    UpdateMapper();
    if (actor) {
        if (vtkMapper* mapper = actor->GetMapper()) {
            // The actor may be using the surface mapper, whose input is the triangle filter's
            // output rather than outputData, so that input is marked as well.
            if (vtkDataObject* input = mapper->GetInputDataObject(0, 0))
                input->Modified();
            mapper->Modified();
        }
        actor->Modified();
    }
}

// Returns true for an added point and for a closed outline, and false for a cursor move, a
// duplicate and an ended outline.
bool ZynFreeDraw::AddPoint(double x, double y, double z, int operation)
{
    const GeometryLock lock = LockGeometry();
    const double p[3] = { x, y, z };
    const vtkIdType count = localPoints->GetNumberOfPoints();
    // The count includes the cursor's point: 3 stored points are only 2 fixed ones, which enclose
    // nothing, so closing becomes ending. With 4 the outline closes as a triangle.
    if (operation == ZYN_FREE_DRAW_CLOSE && count <= 3)
        operation = ZYN_FREE_DRAW_END;

    bool result = true;
    switch (operation) {
    case ZYN_FREE_DRAW_MOVE_POINT:
        pending = true;
        SetPendingPoint(p);
        localPoints->Modified();
        result = false;
        break;
    case ZYN_FREE_DRAW_ADD_POINT: {
        pending = true;
        SetPendingPoint(p);
        // The last entry is the pending point, which was just set to p. It is left out of the
        // comparison, otherwise each new point would count as its own duplicate.
        const vtkIdType last = localPoints->GetNumberOfPoints() - 1;
        for (vtkIdType i = 0; i < last; ++i) {
            double q[3];
            localPoints->GetPoint(i, q);
            if (samePoint(p, q))
                return false; // a fixed point is not added twice
        }
        m_referencePointId = 0;
        // The pending point becomes fixed, and a copy at the same place becomes the new pending
        // one. Adding A to an empty list stores A, A with segment 0-1; adding B then overwrites
        // index 1 and stores A, B, B with segment 1-2. The next move shifts only index 2.
        pendingIndex = int(localPoints->InsertNextPoint(p));
        localPoints->Modified();
        if (pendingIndex > 0) {
            const vtkIdType segment[2] = { pendingIndex - 1, pendingIndex };
            lines->InsertNextCell(2, segment);
            lines->Modified();
        }
        break;
    }
    case ZYN_FREE_DRAW_CLOSE:
        closed = true;
        pending = false;
        lines->Reset();
        // Set before SetPoints, which reads the id at its start and applies it again at its end.
        m_referencePointId = -1;
        // FixedPoints returns copies, so they survive the reset of localPoints inside SetPoints.
        SetPoints(FixedPoints());
        break;
    case ZYN_FREE_DRAW_END:
        closed = false;
        pending = false;
        lines->Reset();
        SetPoints(FixedPoints());
        result = false;
        break;
    default:
        break;
    }
    RefreshDisplay();
    return result;
}

// Takes the points as model positions and starts the placement afresh: an earlier rotation or size
// of the object is dropped. SetFreeDrawPoints, in contrast, keeps the object's transform and fits
// the local points to it.
void ZynFreeDraw::SetPoints(const std::vector<Point>& points)
{
    const GeometryLock lock = LockGeometry();
    // Two points cannot enclose an area. This has to be settled before BuildCells, which reads the
    // flag to decide on the polygon.
    if (points.size() <= 2 && closed)
        closed = false;
    localPoints->Reset();
    for (const Point& p : points)
        localPoints->InsertNextPoint(p.data());
    localPoints->Modified();
    BuildCells();

    // The reference id is set aside so that the placement below runs with -1, and is applied again
    // once the points are placed.
    const vtkIdType reference = m_referencePointId;
    m_referencePointId = -1;
    double bounds[6];
    outputData->GetBounds(bounds);
    if (m_properties) {
        // The record's position is the middle of the bounding box, not the mean of the points:
        // (0,0,0), (4,0,0) and (4,2,0) give (2, 1, 0).
        m_properties->x = float((bounds[0] + bounds[1]) / 2.0);
        m_properties->y = float((bounds[2] + bounds[3]) / 2.0);
        m_properties->z = float((bounds[4] + bounds[5]) / 2.0);
        m_properties->rotX = m_properties->rotY = m_properties->rotZ = 0.0f;
        m_properties->depth = m_properties->width = m_properties->height = m_properties->length = 1.0f;
    }
    // Refused outside the model-space limits: transform and model points stay.
    MoveToPropertiesPosition(false, false);
    SetReferencePointId(reference);

    ReapplyFaceStates();
    ComputeFaceNormals();
    UpdateMapper();
}

void ZynFreeDraw::FinishWithPoints(const std::vector<Point>& points, bool closedOutline)
{
    const GeometryLock lock = LockGeometry();
    pending = false;
    // Must be set before SetPoints, which builds the cells from it and may still open an outline
    // of two points or fewer.
    closed = closedOutline;
    SetPoints(points);
}

// Replaces the fixed points while a drawing may still be in progress and, if so, puts the cursor's
// point back at the end.
void ZynFreeDraw::UpdatePoints(
    vtkPoints* points, bool closedOutline, bool forceOpen, const float rubberBand[3])
{
    if (!points)
        return;
    const GeometryLock lock = LockGeometry();
    const vtkIdType n = points->GetNumberOfPoints();
    const vtkIdType count = localPoints->GetNumberOfPoints();
    bool hasCandidate = false;
    Point candidate {};
    // If the stored list is at least as long as the new one, its last entry is the cursor's point.
    // With three fixed points and the cursor stored and n = 2, stored point 3 is carried over. If
    // the list has grown instead, the cursor's position comes from rubberBand.
    if (count >= n && count > 0) {
        localPoints->GetPoint(count - 1, candidate.data());
        hasCandidate = true;
    } else if (count < n && !closedOutline && rubberBand) {
        candidate = { double(rubberBand[0]), double(rubberBand[1]), double(rubberBand[2]) };
        hasCandidate = true;
    }

    // The points are copied out first, so `points` may even be localPoints, which SetPoints
    // resets.
    std::vector<Point> list;
    for (vtkIdType i = 0; i < n; ++i) {
        Point p;
        points->GetPoint(i, p.data());
        list.push_back(p);
    }
    if (!closedOutline && hasCandidate && pending) {
        list.push_back(candidate);
        // Index of the entry just appended, so that the next cursor move overwrites it and not a
        // fixed point.
        pendingIndex = int(n);
    }
    const vtkIdType lastIndex = vtkIdType(list.size()) - 1;
    // A shortened list may no longer contain the reference point. An empty list gives a last index
    // of -1, and the id follows it.
    if (m_referencePointId > lastIndex)
        m_referencePointId = lastIndex;

    closed = closedOutline && !forceOpen;
    SetPoints(list);
    UpdateMapper();
}

void ZynFreeDraw::SetFreeDrawPoints(const QList<double>& values)
{
    const GeometryLock lock = LockGeometry();
    // Nine values make three points, the fewest that can be closed.
    if (values.size() < 9 && closed)
        closed = false;
    modelPoints->Reset();
    // One or two values left over at the end are ignored.
    for (int i = 0; i + 2 < values.size(); i += 3) {
        // Single precision, widened by the double point array.
        const float rounded[3] = { float(values[i]), float(values[i + 1]), float(values[i + 2]) };
        modelPoints->InsertNextPoint(rounded);
    }
    modelPoints->Modified();

    if (m_transform) {
        // Local points are the model points taken back through the object transform, so that
        // transforming them again gives the input. With a shift of (10, 0, 0), model point (12, 0,
        // 0) is stored as local (2, 0, 0).
        vtkNew<vtkMatrix4x4> inverse;
        vtkMatrix4x4::Invert(m_transform->GetMatrix(), inverse);
        localPoints->Reset();
        const vtkIdType count = modelPoints->GetNumberOfPoints();
        for (vtkIdType i = 0; i < count; ++i) {
            // GetPoint fills the first three entries only; the fourth must stay 1 or the matrix's
            // translation would drop out.
            double in[4] = { 0.0, 0.0, 0.0, 1.0 };
            modelPoints->GetPoint(i, in);
            double out[4];
            inverse->MultiplyPoint(in, out);
            localPoints->InsertNextPoint(out); // no homogeneous division
        }
        localPoints->Modified();
    }
    BuildCells();

    const vtkIdType reference = m_referencePointId;
    double c[3] = { 0.0, 0.0, 0.0 };
    // The centre is measured on the placed outline, since SetCenterPosition gets it in model
    // coordinates while localPoints are not.
    if (vtkSmartPointer<vtkPolyData> placed = GetTransformedOutput()) {
        double bounds[6];
        placed->GetBounds(bounds);
        c[0] = (bounds[0] + bounds[1]) / 2.0;
        c[1] = (bounds[2] + bounds[3]) / 2.0;
        c[2] = (bounds[4] + bounds[5]) / 2.0;
    }
    SetCenterPosition(c[0], c[1], c[2]);
    SetReferencePointId(reference);

    ReapplyFaceStates();
    ComputeFaceNormals();
    UpdateMapper();
}

std::vector<ZynFreeDraw::Point> ZynFreeDraw::GetModelPointList() const
{
    // The list is copied under the lock, so callers can go on using it without holding the lock.
    const GeometryLock lock = LockGeometry();
    std::vector<Point> points;
    const vtkIdType count = modelPoints->GetNumberOfPoints();
    for (vtkIdType i = 0; i < count; ++i) {
        Point p;
        modelPoints->GetPoint(i, p.data());
        points.push_back(p);
    }
    return points;
}

QList<double> ZynFreeDraw::GetFreeDrawPoints() const
{
    const GeometryLock lock = LockGeometry();
    QList<double> values;
    const vtkIdType count = modelPoints->GetNumberOfPoints();
    for (vtkIdType i = 0; i < count; ++i) {
        double p[3];
        modelPoints->GetPoint(i, p);
        values << p[0] << p[1] << p[2];
    }
    return values;
}

void ZynFreeDraw::CopyFrom(ZynFreeDraw& other)
{
    // Copying from itself would empty the points in the reset below before they could be read.
    if (&other == this)
        return;
    const GeometryLock lock = LockGeometry();
    const GeometryLock otherLock = other.LockGeometry();
    localPoints->Reset();
    localPoints->DeepCopy(other.localPoints);
    closed = other.closed;
    BuildCells();

    // The record has to be taken over before MoveToPropertiesPosition, which places the object
    // from it. The model points are not copied; that call recomputes them.
    if (other.m_properties)
        SetProperties(*other.m_properties);
    m_referencePointId = other.m_referencePointId;
    for (int i = 0; i < 3; ++i)
        m_fixedReferencePosition[i] = other.m_fixedReferencePosition[i];
    m_fixedReferenceSet = other.m_fixedReferenceSet;
    MoveToPropertiesPosition(false, false);

    ReapplyFaceStates();
    ComputeFaceNormals();
    UpdateMapper();
}

void ZynFreeDraw::RestoreFromRecord(const ZynObjectPropertiesRecord& record)
{
    const GeometryLock lock = LockGeometry();
    SetName(record.name);
    // A record without an id leaves the object's present GUID in place.
    if (!record.id.isEmpty())
        SetGUID(record.id);
    SetGrouped(record.grouped);

    localPoints->Reset();
    // These are local points, stored next to centre and rotation, so they are copied as they are
    // and placed through the record. A record without points gives an empty outline.
    if (record.freeDrawPoints)
        localPoints->DeepCopy(record.freeDrawPoints);
    closed = record.freeDrawClosed;
    BuildCells();

    if (m_properties) {
        m_properties->x = record.centre[0];
        m_properties->y = record.centre[1];
        m_properties->z = record.centre[2];
        m_properties->rotX = float(record.rotation[0]);
        m_properties->rotY = float(record.rotation[1]);
        m_properties->rotZ = float(record.rotation[2]);
        m_properties->depth = float(record.depth);
        m_properties->width = float(record.width);
        m_properties->height = float(record.height);
        m_properties->length = float(record.length);
    }
    // The id stays at -1 during the placement; the stored one is applied once the object is in
    // position.
    m_referencePointId = -1;
    MoveToPropertiesPosition(false, false);
    SetReferencePointId(record.referencePointId);

    ReapplyFaceStates();
    ComputeFaceNormals();
    UpdateMapper();
}

// Replaces points and cells only. Record, transform and model points keep their old values until
// the caller places or transforms the object.
void ZynFreeDraw::SetOutline(vtkPoints* points, bool closedOutline)
{
    const GeometryLock lock = LockGeometry();
    localPoints->Reset();
    if (points)
        localPoints->DeepCopy(points);
    closed = closedOutline;
    BuildCells();
}

void ZynFreeDraw::BuildCells()
{
    const GeometryLock lock = LockGeometry();
    lines->Reset();
    polys->Reset();
    const vtkIdType count = localPoints->GetNumberOfPoints();
    if (count > 0) {
        for (vtkIdType i = 0; i < count; ++i) {
            // With four points the pairs are 0-1, 1-2, 2-3 and 3-0; the last one is skipped for an
            // open outline. A single point pairs with itself and so gives no segment when open.
            const vtkIdType next = (i + 1) % count;
            if (!closed && next == 0)
                continue; // an open outline has no closing segment
            const vtkIdType segment[2] = { i, next };
            lines->InsertNextCell(2, segment);
        }
        if (closed) {
            // The polygon lists the ids in drawing order, and its id list is resized on each call
            // because the member is reused.
            outlinePolygon->GetPointIds()->SetNumberOfIds(count);
            for (vtkIdType i = 0; i < count; ++i)
                outlinePolygon->GetPointIds()->SetId(i, i);
            polys->InsertNextCell(outlinePolygon);
        }
    }
    lines->Modified();
    polys->Modified();

    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(outputData);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    // Splitting would duplicate points at sharp edges, and the normals would no longer match the
    // outline's points in number.
    normals->SplittingOff();
    normals->Update();
    vtkDataArray* computed = normals->GetOutput()->GetPointData()->GetNormals();
    // Only normals that match the points one to one are kept.
    if (computed && computed->GetNumberOfTuples() == count)
        Outline()->GetPointData()->SetNormals(computed);
    else
        Outline()->GetPointData()->SetNormals(nullptr);
    outputData->Modified();
}

// Switches face 0 out of its present state and back, so that its planes follow the new outline.
// The prediction plane is handled when its state is 1, the through plane when its state is 0;
// other states are left alone. The offset is read first because both calls need it.
void ZynFreeDraw::ReapplyFaceStates()
{
    if (GetFacePredictionState(0) == 1) {
        const double offset = GetFacePredictionOffset(0);
        SetFacePredictionState(0, 0, offset, true, true);
        SetFacePredictionState(0, 1, offset, true, true);
    }
    if (GetFaceThroughState(0) == 0) {
        SetFaceThroughState(0, 1, true, nullptr);
        SetFaceThroughState(0, 0, true, nullptr);
    }
}

// --- overrides -----------------------------------------------------------------

bool ZynFreeDraw::CreateGeometry()
{
    // The points come from drawing or from a record, so there is no shape to generate here, only
    // the mappers to set up.
    UpdateMapper();
    return true;
}

void ZynFreeDraw::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    // Actors are created once; later calls do nothing.
    if (m_actorsCreated)
        return;
    if (!m_outlineMapper)
        UpdateMapper();
    UpdateActors(interactors, previewOnly, m_outlineMapper);
}

void ZynFreeDraw::SetInput(vtkDataSet* data)
{
    const GeometryLock lock = LockGeometry();
    try {
        auto* poly = vtkPolyData::SafeDownCast(data);
        if (!poly)
            return;
        // Copies into the arrays outputData already shares. Input without points or lines empties
        // the matching array instead of leaving old data behind.
        if (vtkPoints* points = poly->GetPoints())
            localPoints->DeepCopy(points);
        else
            localPoints->Reset();
        if (vtkCellArray* source = poly->GetLines())
            lines->DeepCopy(source);
        else
            lines->Reset();
        outputData->Modified();
        if (actor) {
            if (vtkMapper* mapper = actor->GetMapper())
                mapper->Modified();
            actor->Modified();
        }
    } catch (...) {
        ZynLogException("ZynFreeDraw::SetInput");
    }
}

ZynObject* ZynFreeDraw::Clone(bool keepOwnGuid)
{
    return ClonePrimitive<ZynFreeDraw>(keepOwnGuid, true);
}

void ZynFreeDraw::ApplyScaleToTransform(vtkTransform* transform)
{
    if (!transform || !m_properties || !m_initialProperties)
        return;
    // A single factor scales all three axes, so the drawing keeps its proportions: length 3 over
    // an initial 1.5 gives 2.
    const double scale = double(m_properties->length) / m_initialProperties->length;
    transform->Scale(scale, scale, scale);
}

void ZynFreeDraw::UpdateDimensionsFromScale()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties || !m_initialProperties)
        return;
    double scale[3];
    m_transform->GetScale(scale);
    // The x factor is enough because the scale is uniform. Taking the initial length as the base
    // keeps repeated calls from adding up.
    m_properties->length = float(double(m_initialProperties->length) * scale[0]);
}

bool ZynFreeDraw::IsPlanar()
{
    // An open outline has no area and is never reported as planar, even if its points lie in one
    // plane.
    if (!closed)
        return false;
    const GeometryLock lock = LockGeometry();
    // Tested on local points, so the object's position and rotation do not affect the result.
    return ArePointsCoplanar(localPoints, 1e-8);
}

void ZynFreeDraw::SetRepresentation(int representation)
{
    if (!actor)
        return;
    // Makes sure that both mappers and the triangle filter exist, since they are used below
    // without a check.
    UpdateMapper();
    vtkDataSetMapper* mapper = representation == 0 ? m_outlineMapper : m_surfaceMapper;
    actor->SetMapper(mapper);
    if (representation == 0) {
        actor->GetProperty()->SetRepresentationToWireframe();
        // Lines are drawn in their plain colour; only the filled surface is shaded.
        actor->GetProperty()->LightingOff();
    } else {
        actor->GetProperty()->SetRepresentationToSurface();
        actor->GetProperty()->LightingOn();
    }
    // The copies in the other views share the property; their own mappers
    // follow the main actor's input.
    for (int view = 1; view < ViewCount; ++view) {
        ZynActor* copy = GetMainActor(view);
        vtkMapper* copyMapper = copy ? copy->GetMapper() : nullptr;
        if (!copyMapper)
            continue;
        if (representation == 0)
            copyMapper->SetInputDataObject(outputData);
        else
            copyMapper->SetInputConnection(triangles->GetOutputPort());
    }
}

// Creates filter and mappers once and only renews their input afterwards, so actors that already
// hold a mapper stay connected.
void ZynFreeDraw::UpdateMapper()
{
    const GeometryLock lock = LockGeometry();
    if (!m_outlineMapper)
        m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_outlineMapper->SetInputData(outputData);
    if (!triangles)
        triangles = vtkSmartPointer<vtkTriangleFilter>::New();
    triangles->SetInputData(outputData);
    triangles->Update();
    if (!m_surfaceMapper)
        m_surfaceMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_surfaceMapper->SetInputConnection(triangles->GetOutputPort());
}

bool ZynFreeDraw::MoveToPropertiesPosition(bool updateProperties, bool testOnly)
{
    const GeometryLock lock = LockGeometry();
    const bool placed = ZynPrimitive::MoveToPropertiesPosition(updateProperties, testOnly);
    // Model points follow only a placement that was accepted and really carried out. After a
    // refusal or a mere test they still match the unchanged transform.
    if (placed && !testOnly)
        UpdateModelPoints();
    return placed;
}

void ZynFreeDraw::ApplyTransform(vtkAbstractTransform* transform, bool updateProperties)
{
    const GeometryLock lock = LockGeometry();
    ZynPrimitive::ApplyTransform(transform, updateProperties);
    if (transform)
        UpdateModelPoints();
}

// Has to run after each change of the transform or the local points; otherwise sweeps and stored
// points would use old positions. It is the opposite direction of SetFreeDrawPoints.
void ZynFreeDraw::UpdateModelPoints()
{
    const GeometryLock lock = LockGeometry();
    if (!m_transform)
        return;
    modelPoints->Reset();
    const vtkIdType count = localPoints->GetNumberOfPoints();
    for (vtkIdType i = 0; i < count; ++i) {
        double local[3], model[3];
        localPoints->GetPoint(i, local);
        m_transform->TransformPoint(local, model);
        modelPoints->InsertNextPoint(model);
    }
    modelPoints->Modified();
}

bool ZynFreeDraw::BuildSweptShape(TopoDS_Shape& shape)
{
    const GeometryLock lock = LockGeometry();
    std::vector<Point> points = GetModelPointList();
    TopoDS_Shape profile;
    if (closed) {
        // The orientation is measured on the local points, but the copied model list is reversed.
        // The stored drawing order stays as it is.
        if (GetPolygonOrientation(localPoints) < 1)
            std::reverse(points.begin(), points.end());
        profile = MakePolygonFace(points, false);
    } else {
        profile = MakePolylineWire(points);
    }
    // On failure `shape` keeps what the caller passed in.
    if (profile.IsNull())
        return false;
    shape = profile;
    return true;
}

void ZynFreeDraw::GetFacePlaneCells(double meshSize, int faceIndex)
{
    const GeometryLock lock = LockGeometry();
    if (!closed || faceIndex != 0 || !IsFaceIndexValid(faceIndex))
        return;
    vtkNew<vtkExtractCellsByType> cells;
    // BuildPlanarFaceMesh works with one plane per cell. A planar outline can go in as a whole
    // polygon; a warped one is cut into triangles first, so four corners out of plane give two
    // meshes.
    const bool planar = IsPlanar();
    if (planar) {
        cells->SetInputData(outputData);
        cells->AddCellType(VTK_TRIANGLE);
        cells->AddCellType(VTK_QUAD);
        cells->AddCellType(VTK_POLYGON);
        cells->Update();
    } else {
        vtkNew<vtkTriangleFilter> triangulated;
        triangulated->SetInputData(outputData);
        cells->SetInputConnection(triangulated->GetOutputPort());
        cells->AddCellType(VTK_TRIANGLE);
        cells->Update();
    }
    vtkDataSet* extracted = vtkDataSet::SafeDownCast(cells->GetOutputDataObject(0));
    const vtkIdType count = extracted ? extracted->GetNumberOfCells() : 0;
    if (!planar)
        SetMeshTriangleCount(int(count));

    vtkNew<vtkAppendPolyData> append;
    // GetCell returns an object that the data set reuses on the next call, so each cell is meshed
    // before the next one is fetched.
    for (vtkIdType i = 0; i < count; ++i) {
        vtkNew<vtkPolyData> mesh;
        ZynFacePlanes::BuildPlanarFaceMesh(extracted->GetCell(i), meshSize, mesh);
        append->AddInputData(mesh);
    }
    // Meshes of neighbouring triangles bring their own points along the shared edge; the cleaning
    // merges those that coincide.
    auto clean = vtkSmartPointer<vtkCleanPolyData>::New();
    clean->SetOutputPointsPrecision(vtkAlgorithm::DOUBLE_PRECISION);
    // Without cells an empty data set goes in, so the face still gets a valid source.
    if (count > 0)
        clean->SetInputConnection(append->GetOutputPort());
    else
        clean->SetInputData(vtkSmartPointer<vtkPolyData>::New());
    clean->Update();
    SetFacePlane(faceIndex, clean, ResolutionLevelForMeshSize(meshSize));
}

void ZynFreeDraw::BuildTransformPipeline(int faceIndex)
{
    const GeometryLock lock = LockGeometry();
    // The face source must exist already, so GetFacePlaneCells has to come before this call.
    if (!IsFaceIndexValid(faceIndex) || !faceSources[std::size_t(faceIndex)])
        return;
    // The source lies in local coordinates: the object transform is applied first, and the face
    // offset is added to the placed plane.
    vtkNew<vtkTransformFilter> placed;
    placed->SetTransform(m_transform);
    placed->SetInputConnection(faceSources[std::size_t(faceIndex)]->GetOutputPort());
    OffsetFacePlane(faceIndex, placed);
}

void ZynFreeDraw::CalculateCenterAndSideReferencePoints()
{
    ZynLogWriter* writer = ZynLogWriter::GetWriter();
    writer->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> FreedrawCalculateCenterAndSideReferencePoints"));
    AppendReferencePoints(QString(), QStringLiteral("free draw"), [](vtkPolyData* poly) {
        std::vector<ZynPoint3> points;
        vtkPoints* source = poly->GetPoints();
        // Only an open outline gets the midpoints here, one for each pair of neighbours: (0,0,0)
        // and (2,0,0) give (1,0,0), and n points give n - 1.
        if (poly->GetNumberOfPolys() == 0) {
            for (vtkIdType i = 0; i + 1 < source->GetNumberOfPoints(); ++i) {
                double a[3], b[3];
                source->GetPoint(i, a);
                source->GetPoint(i + 1, b);
                points.push_back({ (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0 });
            }
        }
        const std::vector<ZynPoint3> sides = SideReferencePoints(poly, false);
        points.insert(points.end(), sides.begin(), sides.end());
        return points;
    });
    writer->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("End <- FreeDrawCalculateCenterAndSideReferencePoints"));
}

// Counts points whether the outline is open or closed: 0 for a point, 1 for a line, 2 for a plane,
// 3 for a warped outline.
int ZynFreeDraw::GetDimension() const
{
    const GeometryLock lock = LockGeometry();
    const vtkIdType count = localPoints->GetNumberOfPoints();
    if (count == 1)
        return 0;
    if (count == 2)
        return 1;
    if (count >= 3) {
        // Looks for three consecutive points that span a triangle; the norm of the cross product
        // is twice its area. For (0,0), (1,0), (2,0), (2,1) the first triple gives 0 and the
        // second gives 1, which ends the search.
        bool spread = false;
        for (vtkIdType i = 0; i + 2 < count && !spread; ++i) {
            double p0[3], p1[3], p2[3], u[3], w[3], n[3];
            localPoints->GetPoint(i, p0);
            localPoints->GetPoint(i + 1, p1);
            localPoints->GetPoint(i + 2, p2);
            vtkMath::Subtract(p1, p0, u);
            vtkMath::Subtract(p2, p0, w);
            vtkMath::Cross(u, w, n);
            spread = vtkMath::Norm(n) > 1e-8;
        }
        if (!spread)
            return 1; // all points on one line
    }
    return ArePointsCoplanar(localPoints, 1e-8) ? 2 : 3;
}
