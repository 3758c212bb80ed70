/*
 * Carries the mesh, view actors and face planes that geometry primitives share. SetInput stores a
 * mesh once in the object's own frame; the mappers draw it, and m_transform places it for
 * transformed copies and mirror images. A face mesh takes another path: GetFaceMesh has the plane
 * built if it is out of date, BuildTransformPipeline places it from the properties, and
 * OffsetFacePlane shifts it along the face normal. The methods that copy or edit the mesh hold the
 * geometry lock meanwhile.
 */
#include "model/scene/ZynPrimitive.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <vtkDataSetMapper.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPassThrough.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cmath>
#include <exception>

// The four lists run in parallel, one slot per face. Level -1, which no mesh size maps to, and the
// false flag make the first GetFaceMesh call build the plane.
ZynPrimitive::ZynPrimitive(int faceCount, const char* className)
    : faceSources(std::size_t(faceCount))
    , faceFilters(std::size_t(faceCount))
    , faceBuilt(std::size_t(faceCount), false)
    , faceLevels(std::size_t(faceCount), -1)
    , m_className(className)
{ }

ZynPrimitive::~ZynPrimitive()
{
    actor = nullptr;
    outputData = nullptr;
    faceFilters.clear();
    faceSources.clear();
}

// The deep copy is independent of the object. The result is null without a mesh, and also for an
// unstructured grid, because the filter keeps the input's type and the cast fails.
vtkSmartPointer<vtkPolyData> ZynPrimitive::GetTransformedOutput()
{
    const GeometryLock lock = LockGeometry();
    if (!outputData)
        return {};
    vtkNew<vtkTransformFilter> filter;
    filter->SetTransform(m_transform);
    filter->SetInputData(outputData);
    filter->Update();
    auto* transformed = vtkPolyData::SafeDownCast(filter->GetOutput());
    if (!transformed)
        return {};
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(transformed);
    return copy;
}

// The live mesh, handed out without a lock: code that edits it has to hold LockGeometry itself, as
// AppendReferencePoints does.
vtkDataSet* ZynPrimitive::GetOutputData()
{
    return outputData;
}

vtkSmartPointer<vtkPolyData> ZynPrimitive::CopyOutputData()
{
    const GeometryLock lock = LockGeometry();
    auto* source = vtkPolyData::SafeDownCast(outputData);
    if (!source)
        return {};
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(source);
    return copy;
}

void ZynPrimitive::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    UpdateActors(interactors, previewOnly, m_outlineMapper);
}

// Does nothing once the actors exist. Exceptions are logged and go no further, and the cleared
// flag lets the next call try again.
void ZynPrimitive::UpdateActors(
    const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly, vtkDataSetMapper* mapper)
{
    if (m_actorsCreated)
        return;
    try {
        BuildViewActors(interactors, previewOnly, mapper);
        actor = GetMainActor(0);
    } catch (const std::exception& error) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Exception during update: ") + error.what());
        m_actorsCreated = false;
    } catch (...) {
        ZynLogException(QLatin1String(m_className) + QStringLiteral("::Update"));
        m_actorsCreated = false;
    }
}

// The first usable mesh stays and later calls return at once. Data that is neither polydata nor an
// unstructured grid is ignored without a log entry, leaving the object open for input.
void ZynPrimitive::SetInput(vtkDataSet* data)
{
    const GeometryLock lock = LockGeometry();
    if (outputData || !data)
        return;
    try {
        if (auto* poly = vtkPolyData::SafeDownCast(data)) {
            auto copy = vtkSmartPointer<vtkPolyData>::New();
            copy->DeepCopy(poly);
            outputData = copy;
        } else if (auto* grid = vtkUnstructuredGrid::SafeDownCast(data)) {
            auto copy = vtkSmartPointer<vtkUnstructuredGrid>::New();
            copy->DeepCopy(grid);
            outputData = copy;
        }
    } catch (...) {
        ZynLogException(QLatin1String(m_className) + QStringLiteral("::SetInput"));
    }
}

ZynObject* ZynPrimitive::TurnedMirrorCopy(int axis, bool reflect)
{
    // Named with its class to bypass overrides, so an override of GetMirroredOutput can call this
    // method without recursion. The copy is made unreflected, and the turn below does the
    // mirroring.
    ZynObject* copy = ZynPrimitive::GetMirroredOutput(axis, false);
    if (reflect && copy) {
        PlaceMirrorImageAsTurn(copy, axis);
        copy->InitializeFaces();
        copy->ComputeFaceNormals();
    }
    return copy;
}

// Expresses a mirror image as a rotation, which the angles in the properties can hold while a
// reflection cannot. Reflecting the object's own y as well makes it a proper turn, and the result
// is exact for a body symmetric in y. With rotZ 30 and axis 0, turn[0][0] is -0.87 and turn[1][0]
// is 0.5, so the copy gets rotZ 150.
void ZynPrimitive::PlaceMirrorImageAsTurn(ZynObject* copy, int axis)
{
    ZynPrimitiveProperties* record = copy ? copy->GetProperties() : nullptr;
    auto* poly = vtkPolyData::SafeDownCast(outputData);
    if (!record || !poly || axis < 0 || axis > 2)
        return;
    const GeometryLock lock = LockGeometry();
    // The placement reflected through the plane of `axis` after the
    // reflection of the object's own y about its centre: a proper turn (the
    // columns divided by their scale) and the same scale.
    vtkMatrix4x4* placement = m_transform->GetMatrix();
    double turn[3][3];
    for (int column = 0; column < 3; ++column) {
        double length = 0.0;
        for (int row = 0; row < 3; ++row)
            length += placement->GetElement(row, column) * placement->GetElement(row, column);
        length = length > 0.0 ? std::sqrt(length) : 1.0;
        for (int row = 0; row < 3; ++row) {
            const double sign = (row == axis ? -1.0 : 1.0) * (column == 1 ? -1.0 : 1.0);
            // The entry in the axis row and the y column changes sign twice and so keeps it.
            // Rounding can push an entry slightly past 1, hence the clamp before asin.
            turn[row][column] = sign * placement->GetElement(row, column) / length;
        }
    }
    // As the properties hold it: about x, then y, then z, fixed axes.
    const double rotY = std::asin(std::max(-1.0, std::min(1.0, -turn[2][0])));
    const double rotX = std::atan2(turn[2][1], turn[2][2]);
    const double rotZ = std::atan2(turn[1][0], turn[0][0]);

    // The reference point is the y partner of this object's.
    double bounds[6];
    poly->GetBounds(bounds);
    const double centreY = (bounds[2] + bounds[3]) / 2.0;
    vtkIdType partner = -1;
    if (m_referencePointId >= 0 && m_referencePointId < poly->GetNumberOfPoints()) {
        double wanted[3];
        poly->GetPoint(m_referencePointId, wanted);
        // Reflects y about the middle of the bounds: with bounds 0 to 4, a y of 1 becomes 3. The
        // nearest mesh point then serves as partner.
        wanted[1] = 2.0 * centreY - wanted[1];
        double best = -1.0;
        for (vtkIdType i = 0; i < poly->GetNumberOfPoints(); ++i) {
            double point[3];
            poly->GetPoint(i, point);
            const double distance = vtkMath::Distance2BetweenPoints(point, wanted);
            if (best < 0.0 || distance < best) {
                best = distance;
                partner = i;
            }
        }
    }
    double local[3], world[3];
    GetReferencePosition(local);
    m_transform->TransformPoint(local, world);
    // The mirror plane goes through the scene origin, so a change of sign reflects the position.
    world[axis] = -world[axis];

    // Set before the move, because x, y and z in the record are the scene position of the
    // reference point. The partner is -1 when this object has no valid reference point.
    copy->SetReferencePointId(partner);
    record->x = float(world[0]);
    record->y = float(world[1]);
    record->z = float(world[2]);
    record->rotX = float(vtkMath::DegreesFromRadians(rotX));
    record->rotY = float(vtkMath::DegreesFromRadians(rotY));
    record->rotZ = float(vtkMath::DegreesFromRadians(rotZ));
    copy->MoveToPropertiesPosition(true, false);
    copy->BuildShape();
    copy->UpdateMapper();
}

// Brings recorded scene points back into the object's frame through the inverse of their
// placement. The cells stay, so the points must match in count and order; a different count
// returns false with nothing changed.
bool ZynPrimitive::RestoreOutputPoints(vtkPolyData* transformed, vtkLinearTransform* placement)
{
    const GeometryLock lock = LockGeometry();
    auto* poly = vtkPolyData::SafeDownCast(outputData);
    vtkPoints* own = poly ? poly->GetPoints() : nullptr;
    vtkPoints* recorded = transformed ? transformed->GetPoints() : nullptr;
    if (!own || !recorded || !placement || own->GetNumberOfPoints() != recorded->GetNumberOfPoints())
        return false;
    vtkLinearTransform* inverse = placement->GetLinearInverse();
    double local[3];
    for (vtkIdType i = 0; i < own->GetNumberOfPoints(); ++i) {
        inverse->TransformPoint(recorded->GetPoint(i), local);
        own->SetPoint(i, local);
    }
    own->Modified();
    poly->Modified();
    MarkFacesForRebuild();
    return true;
}

vtkActor* ZynPrimitive::GetActor()
{
    return actor;
}

void ZynPrimitive::SetRepresentation(int representation)
{
    vtkActor* main = GetActor();
    if (!main)
        return;
    if (representation == 0) {
        main->GetProperty()->SetRepresentationToWireframe();
        main->GetProperty()->LightingOff();
    } else {
        main->GetProperty()->SetRepresentationToSurface();
        main->GetProperty()->LightingOn();
    }
}

void ZynPrimitive::SetRepresentationWithMappers(int representation)
{
    ZynPrimitive::SetRepresentation(representation);
    vtkDataSetMapper* mapper = representation == 0 ? m_outlineMapper : m_surfaceMapper;
    if (!actor || !mapper)
        return;
    actor->SetMapper(mapper);
    // The copies in the other views keep their own mappers: give them the same data.
    for (int view = 1; view < ViewCount; ++view) {
        ZynActor* copy = GetMainActor(view);
        if (copy && copy->GetMapper())
            copy->GetMapper()->SetInputDataObject(mapper->GetInputDataObject(0, 0));
    }
}

void ZynPrimitive::UpdateMapper()
{
    if (!outputData)
        return;
    if (!m_outlineMapper)
        m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_outlineMapper->SetInputData(outputData);
}

void ZynPrimitive::AppendReferencePoints(const QString& tag, const QString& kind,
    const std::function<std::vector<ZynPoint3>(vtkPolyData*)>& points)
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    if (!tag.isEmpty())
        log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ") + tag);
    try {
        const GeometryLock lock = LockGeometry();
        if (auto* poly = vtkPolyData::SafeDownCast(GetOutputData()); poly && poly->GetPoints()) {
            vtkPoints* target = poly->GetPoints();
            // The callback returns its whole list before the first insertion, so it may read the
            // points that are about to grow. Appending keeps the ids used by existing cells valid.
            for (const ZynPoint3& point : points(poly))
                target->InsertNextPoint(point.data());
            target->Modified();
            if (vtkCellArray* polygons = poly->GetPolys())
                polygons->Modified();
        }
    } catch (const std::exception& error) {
        log->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Error while updating reference point for ") + kind + error.what());
    }
    if (!tag.isEmpty())
        log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("End <- ") + tag);
}

void ZynPrimitive::ApplyScaleToTransform(vtkTransform* transform)
{
    if (!transform)
        return;
    double scale[3];
    GetAxisScale(scale);
    transform->Scale(scale);
}

bool ZynPrimitive::GetShapeRotation(const double centre[3], gp_Trsf& rotation) const
{
    if (!m_transform)
        return false;
    double wxyz[4];
    m_transform->GetOrientationWXYZ(wxyz);
    rotation = gp_Trsf();
    // An axis of zero length cannot form a gp_Dir, so the rotation then stays the identity and the
    // method still succeeds.
    if (vtkMath::Norm(wxyz + 1) > 0.0)
        rotation.SetRotation(
            gp_Ax1(gp_Pnt(centre[0], centre[1], centre[2]), gp_Dir(wxyz[1], wxyz[2], wxyz[3])),
            vtkMath::RadiansFromDegrees(wxyz[0]));
    return true;
}

// Compares exactly, so the size has to be one of the five literals. Another value, such as 0.3,
// gets level 0 like 1.6.
int ZynPrimitive::ResolutionLevelForMeshSize(double meshSize)
{
    if (meshSize == 1.6)
        return 0;
    if (meshSize == 0.8)
        return 1;
    if (meshSize == 0.4)
        return 2;
    if (meshSize == 0.2)
        return 3;
    if (meshSize == 0.1)
        return 4;
    return 0;
}

int ZynPrimitive::GetFaceLevel(int faceIndex) const
{
    return IsFaceIndexValid(faceIndex) ? faceLevels[std::size_t(faceIndex)] : -1;
}

void ZynPrimitive::GetAxisScale(double scale[3]) const
{
    scale[0] = scale[1] = scale[2] = 1.0;
    if (!m_properties || !m_initialProperties)
        return;
    // Depth runs along x, width along y and height along z: depth 3 from an initial 2 gives 1.5 on
    // x. Initial sizes must not be zero.
    scale[0] = double(m_properties->depth) / m_initialProperties->depth;
    scale[1] = double(m_properties->width) / m_initialProperties->width;
    scale[2] = double(m_properties->height) / m_initialProperties->height;
}

// Makes the plane the head of the face's pipeline; the index must be valid. The filter in
// faceFilters still hangs on the previous head until BuildTransformPipeline runs.
void ZynPrimitive::SetFacePlane(int faceIndex, vtkAlgorithm* plane, int level)
{
    const auto i = std::size_t(faceIndex);
    vtkNew<vtkPassThrough> head;
    head->SetInputConnection(plane->GetOutputPort());
    faceSources[i] = head;
    faceBuilt[i] = true;
    faceLevels[i] = level;
}

void ZynPrimitive::BuildTransformPipeline(int faceIndex)
{
    if (!IsFaceIndexValid(faceIndex) || !m_properties)
        return;
    const auto i = std::size_t(faceIndex);
    if (!faceSources[i])
        return;

    double c[3], r[3], s[3];
    GetCenter(c);
    GetReferencePosition(r);
    GetAxisScale(s);

    // Post-multiply applies the steps as written: reference point to the origin, turns, then the
    // move to the properties' position. The plane has to arrive scaled and relative to the centre:
    // with scale 2, centre 0 and reference x 1, its points shift by -2, so the scaled reference
    // point lands on x, y, z.
    vtkNew<vtkTransform> first;
    first->PostMultiply();
    first->Translate(-s[0] * (r[0] - c[0]), -s[1] * (r[1] - c[1]), -s[2] * (r[2] - c[2]));
    first->RotateX(m_properties->rotX);
    first->RotateY(m_properties->rotY);
    first->RotateZ(m_properties->rotZ);
    first->Translate(m_properties->x, m_properties->y, m_properties->z);
    vtkNew<vtkTransformFilter> placed;
    placed->SetTransform(first);
    placed->SetInputConnection(faceSources[i]->GetOutputPort());
    OffsetFacePlane(faceIndex, placed);
}

// In pre-multiply order the shift along the normal acts first and the face transform after it. A
// normal with fewer than three parts gives no shift.
void ZynPrimitive::OffsetFacePlane(int faceIndex, vtkAlgorithm* placed)
{
    vtkNew<vtkTransform> second;
    if (vtkLinearTransform* face = GetFaceTransform(faceIndex))
        second->Concatenate(face);
    const QList<float> normal = GetFaceNormal(faceIndex);
    if (normal.size() >= 3) {
        const double offset = GetFacePredictionOffset(faceIndex);
        second->Translate(normal[0] * offset, normal[1] * offset, normal[2] * offset);
    }
    auto offsetFilter = vtkSmartPointer<vtkTransformFilter>::New();
    offsetFilter->SetTransform(second);
    offsetFilter->SetInputConnection(placed->GetOutputPort());
    offsetFilter->Update();
    faceFilters[std::size_t(faceIndex)] = offsetFilter;
}

// The placement is rebuilt on each call, so a changed position shows without a new plane. The
// result is the filter's own output, not a copy, but the next call makes a new filter.
vtkSmartPointer<vtkPolyData> ZynPrimitive::GetFaceMesh(double meshSize, int faceIndex)
{
    const GeometryLock lock = LockGeometry();
    if (!IsFaceIndexValid(faceIndex))
        return {};
    const auto i = std::size_t(faceIndex);
    // The mark concerns the whole object, so the flags of all faces are cleared; this face is
    // built now, the others when next asked for.
    if (m_faceRebuildMark.load()) {
        std::fill(faceBuilt.begin(), faceBuilt.end(), false);
        m_faceRebuildMark.store(false);
        GetFacePlaneCells(meshSize, faceIndex);
    } else if (ResolutionLevelForMeshSize(meshSize) != faceLevels[i] || !faceBuilt[i]) {
        GetFacePlaneCells(meshSize, faceIndex);
    }
    BuildTransformPipeline(faceIndex);
    if (!faceFilters[i])
        return {};
    return vtkPolyData::SafeDownCast(faceFilters[i]->GetOutput());
}

// Leaves the earlier shape set when the input is null, m_transform is missing or the
// transformation fails. Standard_False lets the turned shape share geometry with the given one.
void ZynPrimitive::SetRotatedShape(const TopoDS_Shape& shape, const double centre[3])
{
    gp_Trsf rotation;
    if (shape.IsNull() || !GetShapeRotation(centre, rotation))
        return;
    try {
        SetOccShape(BRepBuilderAPI_Transform(shape, rotation, Standard_False).Shape());
    } catch (const Standard_Failure& failure) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Shape of %1 not built: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
    }
}
