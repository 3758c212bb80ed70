/*
 * Implements what swept objects have in common: a private free-draw profile and extrusion record,
 * the sweep itself, and the placing of face planes. SetBaseProfile or SetBaseProfileFromRecord
 * fills both and sizes the per-face lists; a derived class then passes its sweep operation to
 * SweepProfile, which turns the profile's wire into a shape and display data. PlaceFace puts a
 * face's source under the object transform once that source exists. GetMirroredOutput runs the
 * same path on a newly created object.
 */
#include "model/scene/ZynExtrusionPrimitive.h"

#include "common/ZynLogWriter.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"

#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>

#include <vtkNew.h>
#include <vtkTransform.h>

#include <algorithm>

ZynExtrusionPrimitive::ZynExtrusionPrimitive(ZYN_OBJECT_TYPE type, int extrusionType, const char* className)
    : ZynModifiedObject(0, className)
    , baseObject(std::make_unique<ZynFreeDraw>())
    , extrudeProperties(std::make_unique<ZynExtrudeModifierProperties>())
{
    m_objectType = type;
    SetPropertiesRecords(
        ZynPrimitiveProperties::CreateDefault(type), ZynPrimitiveProperties::CreateDefault(type));
    extrudeProperties->extrusionType = extrusionType;
}

ZynExtrusionPrimitive::~ZynExtrusionPrimitive()
{
    extrudeProperties.reset();
    baseObject.reset();
}

// The four lists are parallel and indexed by face, so they are resized together. A null source
// marks a face that is not built yet, and PlaceFace skips it.
void ZynExtrusionPrimitive::ResetFacePipeline(int faceCount)
{
    // An empty profile arrives as 0 - 1 = -1; without the clamp the cast would turn it into a huge
    // size.
    const auto count = std::size_t(std::max(0, faceCount));
    faceSources.assign(count, nullptr);
    faceFilters.assign(count, nullptr);
    faceBuilt.assign(count, false);
    faceLevels.assign(count, -1);
}

void ZynExtrusionPrimitive::SetBaseProfile(ZynFreeDraw& profile, const ZynExtrudeModifierProperties& record)
{
    const GeometryLock lock = LockGeometry();
    extrudeProperties->CopyFrom(record);
    baseObject->CopyFrom(profile);
    // Five profile points give four faces.
    ResetFacePipeline(int(baseObject->GetNumberOfPoints()) - 1);
}

void ZynExtrusionPrimitive::SetBaseProfileFromRecord(
    const QList<double>& points, const double rotation[3], const ZynExtrudeModifierProperties& record)
{
    const GeometryLock lock = LockGeometry();
    extrudeProperties->CopyFrom(record);
    if (ZynPrimitiveProperties* properties = baseObject->GetProperties()) {
        properties->rotX = float(rotation[0]);
        properties->rotY = float(rotation[1]);
        properties->rotZ = float(rotation[2]);
    }
    // The rotation has to be in the profile's transform before the points arrive, because
    // SetFreeDrawPoints derives local points through the inverse of that transform. Placed
    // afterwards, the points would be turned away from their given model positions.
    baseObject->MoveToPropertiesPosition(false, false);
    baseObject->SetFreeDrawPoints(points);
    // Twelve values are four points and three faces; one or two left-over values are dropped, as
    // in SetFreeDrawPoints.
    ResetFacePipeline(int(points.size() / 3) - 1);
}

std::vector<ZynPoint3> ZynExtrusionPrimitive::ProfilePoints() const
{
    return baseObject->GetModelPointList();
}

TopoDS_Shape ZynExtrusionPrimitive::ProfileWire() const
{
    return MakePolylineWire(ProfilePoints());
}

bool ZynExtrusionPrimitive::SweepProfile(
    const std::function<TopoDS_Shape(const TopoDS_Shape& wire)>& sweep, double step, TopoDS_Shape& shape)
{
    const GeometryLock lock = LockGeometry();
    const TopoDS_Shape wire = ProfileWire();
    if (wire.IsNull())
        return false;
    TopoDS_Shape swept;
    // The sweep runs before any member is written, so a failure leaves input and shape as they
    // were.
    try {
        swept = sweep(wire);
    } catch (const Standard_Failure& failure) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Extrusion %1 not built: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
        return false;
    }
    if (swept.IsNull())
        return false;
    vtkNew<vtkPolyData> data;
    ConvertShapeToPolyData(swept, data, step);
    shape = swept;
    SetInput(data);
    SetOccShape(swept);
    return true;
}

void ZynExtrusionPrimitive::PlaceFace(int faceIndex, const double* shift)
{
    if (!IsFaceIndexValid(faceIndex))
        return;
    const auto i = std::size_t(faceIndex);
    if (!faceSources[i])
        return;
    vtkNew<vtkTransform> transform;
    // With PostMultiply the calls below apply to a point in the order written: shift in the
    // object's frame, object transform, then the offset along model axes. The default order would
    // reverse them.
    transform->PostMultiply();
    if (shift)
        transform->Translate(shift);
    // Passing the matrix copies its present values, so the face has to be placed again after the
    // object moves.
    transform->Concatenate(m_transform->GetMatrix());
    const QList<float> normal = GetFaceNormal(faceIndex);
    if (normal.size() >= 3) {
        const double offset = GetFacePredictionOffset(faceIndex);
        transform->Translate(normal[0] * offset, normal[1] * offset, normal[2] * offset);
    }
    auto filter = vtkSmartPointer<vtkTransformFilter>::New();
    filter->SetTransform(transform);
    filter->SetInputConnection(faceSources[i]->GetOutputPort());
    filter->Update();
    faceFilters[i] = filter;
}

ZynObject* ZynExtrusionPrimitive::GetMirroredOutput(int axis, bool reflect)
{
    if (axis < 0 || axis > 2 || !m_properties)
        return nullptr;
    const GeometryLock lock = LockGeometry();

    // 1, 2: the mirrored centre and record.
    double centre[3];
    GetCenterFromReference(centre);
    centre[axis] = -centre[axis];
    ZynExtrudeModifierProperties record = *extrudeProperties;
    // Reflecting at x turns a sweep of 90 degrees about (2, 1, 0) into one of -90 about (-2, 1,
    // 0). For z both values are kept.
    if (reflect && axis != 2) {
        record.angle = -record.angle;
        record.rotationPoint[axis] = -record.rotationPoint[axis];
    }
    // 3: two rotations negated, the one about the mirror axis kept.
    float angles[3] = { m_properties->rotX, m_properties->rotY, m_properties->rotZ };
    // Reflecting at x turns rotations (10, 20, 30) into (10, -20, -30).
    if (reflect) {
        for (int i = 0; i < 3; ++i) {
            if (i != axis)
                angles[i] = -angles[i];
        }
    }

    // 4, 5: the new object with its profile.
    std::unique_ptr<ZynObject> created(
        CreateObjectOfType(m_objectType, m_transformCallback, m_updateCallback));
    // The smart pointer still owns the new object here, so each early return deletes it; release()
    // at the end passes it to the caller.
    auto* copy = dynamic_cast<ZynExtrusionPrimitive*>(created.get());
    if (!copy)
        return nullptr;
    if (reflect) {
        std::unique_ptr<ZynObject> mirrored(baseObject->GetMirroredOutput(axis, reflect));
        auto* profile = dynamic_cast<ZynFreeDraw*>(mirrored.get());
        if (!profile)
            return nullptr;
        copy->SetBaseProfile(*profile, record);
    } else {
        // Without reflection the profile and the original record are taken over unchanged, and
        // only the centre moves to the other side.
        copy->SetBaseProfile(*baseObject, *extrudeProperties);
    }

    // 6: its geometry.
    TopoDS_Shape swept;
    copy->BuildSweptShape(swept);
    // SweepProfile fills the copy's input, so the sweep has to come before its placed output can
    // be read.
    if (vtkSmartPointer<vtkPolyData> output = copy->GetTransformedOutput()) {
        copy->SetInput(output);
        copy->SetCenterPosition(centre[0], centre[1], centre[2]);
        ZynPrimitiveProperties* properties = copy->GetProperties();
        properties->rotX = angles[0];
        properties->rotY = angles[1];
        properties->rotZ = angles[2];
        copy->SetRepresentationValue(m_representation);
        copy->SetOccShape(swept);
        copy->BuildShape();
        copy->UpdateMapper();
        copy->InitializeFaces();
        copy->ComputeFaceNormals();
    }
    return created.release();
}
