// Placement of scene objects: the transform built from the properties record,
// the record read back from a transform, reference points and mirrored copies.
#include "model/scene/ZynObject.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"
#include "model/systems/ZynArrayElementList.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <vtkGeometryFilter.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkReflectionFilter.h>
#include <vtkTransform.h>

#include <cmath>
#include <iostream>

// Multiplies three half-angle quaternions as Z * Y * X, so a point turns about X first, then Y,
// then Z, and appends the result as one axis-angle turn. With rotX 90 and the rest 0, hx is 45
// degrees, q is (0.707, 0.707, 0, 0), the axis becomes (1, 0, 0) and the angle 2 * atan2(0.707,
// 0.707) = 90 degrees.
void ZynObject::ComposeRotation(vtkTransform* transform) const
{
    if (!m_properties || !transform)
        return;
    const double hx = vtkMath::RadiansFromDegrees(double(m_properties->rotX)) / 2.0;
    const double hy = vtkMath::RadiansFromDegrees(double(m_properties->rotY)) / 2.0;
    const double hz = vtkMath::RadiansFromDegrees(double(m_properties->rotZ)) / 2.0;
    const double qx[4] = { std::cos(hx), std::sin(hx), 0.0, 0.0 };
    const double qy[4] = { std::cos(hy), 0.0, std::sin(hy), 0.0 };
    const double qz[4] = { std::cos(hz), 0.0, 0.0, std::sin(hz) };
    double qzy[4], q[4];
    vtkMath::MultiplyQuaternion(qz, qy, qzy);
    vtkMath::MultiplyQuaternion(qzy, qx, q);

    double axis[3] = { 0.0, 0.0, 0.0 };
    double w = q[0];
    const double length = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    // Without a turn the vector part is zero and cannot be divided by its length. The axis then
    // stays zero and w = 1 makes the angle 0.
    if (length == 0.0) {
        w = 1.0;
    } else {
        axis[0] = q[1] / length;
        axis[1] = q[2] / length;
        axis[2] = q[3] / length;
    }
    const double angle = vtkMath::DegreesFromRadians(2.0 * std::atan2(length, w));
    transform->RotateWXYZ(angle, axis);
}

// The scale is the current size over the initial one, with depth along X, width along Y and height
// along Z. An initial width of 2 and a current width of 3 scale Y by 1.5.
void ZynObject::ApplyScaleToTransform(vtkTransform* transform)
{
    if (!m_properties || !m_initialProperties || !transform)
        return;
    transform->Scale(double(m_properties->depth) / m_initialProperties->depth,
        double(m_properties->width) / m_initialProperties->width,
        double(m_properties->height) / m_initialProperties->height);
}

// The inverse of ApplyScaleToTransform, and it must keep the same axis mapping. It multiplies the
// initial sizes, not the current ones, so repeated calls do not add up: an initial width of 2 with
// a Y scale of 1.5 gives 3 each time.
void ZynObject::UpdateDimensionsFromScale()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties || !m_initialProperties)
        return;
    double scale[3];
    m_transform->GetScale(scale);
    m_properties->width = float(double(m_initialProperties->width) * scale[1]);
    m_properties->height = float(double(m_initialProperties->height) * scale[2]);
    m_properties->depth = float(double(m_initialProperties->depth) * scale[0]);
}

// A vtkTransform premultiplies by default, so the last call here acts first on a point. The two
// closing translations together subtract the reference point, the centre cancelling out; then come
// scale, turn and the move to x, y, z. The reference point therefore lands exactly on the recorded
// position: with centre 1, reference 2 and x = 5, it goes 2, 1, 0 and then 5. Callers must have
// checked m_properties.
void ZynObject::BuildPlacementTransform(vtkTransform* transform)
{
    transform->Identity();
    transform->Translate(m_properties->x, m_properties->y, m_properties->z);
    ComposeRotation(transform);
    ApplyScaleToTransform(transform);

    double center[3], reference[3];
    GetCenter(center);
    GetReferencePosition(reference);
    transform->Translate(
        -(reference[0] - center[0]), -(reference[1] - center[1]), -(reference[2] - center[2]));
    transform->Translate(-center[0], -center[1], -center[2]);
}

// The indicators take their angles straight from the record, while labels and indicator placement
// follow from the matrix in ApplyTransform.
void ZynObject::ApplyPlacementTransform(vtkTransform* transform, bool updateProperties)
{
    for (int view = 0; view < ViewCount; ++view) {
        ZynActor* actor = GetMainActor(view);
        if (actor && actor->GetAxesIndicator())
            actor->GetAxesIndicator()->SetOrientation(
                m_properties->rotX, m_properties->rotY, m_properties->rotZ);
    }
    ApplyTransform(transform, updateProperties);
}

// Returns false both without a record and when the transformed data would leave the axis limits;
// in either case the object stays where it is. With testOnly the answer is the whole effect, which
// is what IsPositionWithinLimits relies on.
bool ZynObject::MoveToPropertiesPosition(bool updateProperties, bool testOnly)
{
    // ApplyTransform takes the geometry lock again further down this path, so the lock has to
    // allow nesting on one thread.
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return false;
    vtkNew<vtkTransform> transform;
    BuildPlacementTransform(transform);
    const bool ok
        = ZynModelViewAxisLimits::GetInstance()->IsTransformedDataInsideLimits(GetOutputData(), transform);
    if (ok && !testOnly)
        ApplyPlacementTransform(transform, updateProperties);
    return ok;
}

// The same placement as MoveToPropertiesPosition without the limits check, so the object is moved
// wherever the record says.
void ZynObject::PlaceAtPropertiesPosition(bool updateProperties)
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    vtkNew<vtkTransform> transform;
    BuildPlacementTransform(transform);
    ApplyPlacementTransform(transform, updateProperties);
}

bool ZynObject::IsPositionWithinLimits()
{
    return MoveToPropertiesPosition(false, true);
}

void ZynObject::ApplyTransform(vtkAbstractTransform* transform, bool updateProperties)
{
    if (!transform)
        return;
    auto* linear = vtkLinearTransform::SafeDownCast(transform);
    if (!linear)
        return; // an object is placed by a linear transform only
    const GeometryLock lock = LockGeometry();
    // The placement's value only: a copy of a transform concatenated from
    // others (a group's, an undo record's inverse) would follow their later
    // changes, and the object with them.
    vtkNew<vtkTransform> value;
    value->SetMatrix(linear->GetMatrix());
    // The existing m_transform is filled rather than replaced, so pointers to it stay valid. It
    // has to be set before the steps below, which all work from the new placement.
    m_transform->DeepCopy(value);

    for (int view = 0; view < ViewCount; ++view) {
        if (ZynActor* actor = GetMainActor(view)) {
            actor->ApplyAxesIndicatorTransform(m_transform);
            actor->UpdateLabelPosition(m_transform);
        }
    }
    MarkFacesForRebuild();
    if (updateProperties)
        UpdateProperties();
    // System objects and their groups have no faces remeshed here; GetMirroredOutput leaves out
    // the same two types when it sets up faces.
    if (m_objectType != ZYN_SYSTEM_OBJECT && m_objectType != ZYN_SYSTEM_GROUP_OBJECT)
        RemeshFaces(m_transform);
    if (m_objectType == ZYN_SYSTEM_OBJECT && m_loudspeaker)
        RebuildCentreLines();
}

void ZynObject::UpdateProperties()
{
    if (!m_properties)
        return;
    // An object without a main actor is not shown (a display copy, or its
    // actors are not built yet): nothing to read, and nothing wrong.
    if (!GetActor())
        return;
    UpdatePropertiesFromTransform();
}

// Writes position and sizes back to the record. The angles worked out here are handed to the array
// elements only; writing rotX, rotY and rotZ from a matrix is the work of SyncAnglesFromTransform.
void ZynObject::UpdatePropertiesFromTransform()
{
    if (!m_properties)
        return;

    double wxyz[4];
    m_transform->GetOrientationWXYZ(wxyz);
    double axis[3] = { wxyz[1], wxyz[2], wxyz[3] };
    vtkMath::Normalize(axis);

    double position[3];
    PlacePropertiesAtReference(position);

    double euler[3];
    AxisAngleToEulerAngles(axis, wxyz[0], euler);

    // The elements need the rotation and the position before UpdateTransform, and the anchor is
    // synced after the record's position has been refreshed above.
    if (m_loudspeaker && m_arrayElements) {
        m_arrayElements->SetRotation(euler[0], euler[1], euler[2]);
        m_arrayElements->SetPosition(position[0], position[1], position[2]);
        m_arrayElements->UpdateTransform();
        SyncAnchorFromProperties();
    }
    UpdateDimensionsFromScale();
}

// The counterpart of BuildPlacementTransform: that sends the local reference point to x, y, z, so
// sending the same point through m_transform gives x, y, z back. The caller checks m_properties;
// the unrounded position is returned as well, since the record holds floats.
void ZynObject::PlacePropertiesAtReference(double position[3])
{
    double reference[3];
    GetReferencePosition(reference);
    m_transform->TransformPoint(reference, position);
    m_properties->x = float(position[0]);
    m_properties->y = float(position[1]);
    m_properties->z = float(position[2]);
}

// Brings the whole record in line with m_transform, angles included. Unlike ApplyTransform it
// leaves the transform, the actors and the faces alone.
void ZynObject::SyncPlacementFromTransform()
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    double position[3];
    PlacePropertiesAtReference(position);
    SyncAnglesFromTransform(m_transform);
    UpdateDimensionsFromScale();
}

void ZynObject::SyncAnglesFromTransform(vtkLinearTransform* placement)
{
    if (!m_properties || !placement)
        return;
    // The record's angles stay when they turn as the placement does: an
    // angle typed as 300 is not read back as -60.
    vtkNew<vtkTransform> recorded;
    ComposeRotation(recorded);
    vtkNew<vtkTransform> placed;
    placed->SetMatrix(placement->GetMatrix());
    vtkMatrix4x4* turn = recorded->GetMatrix();
    vtkMatrix4x4* matrix = placed->GetMatrix();
    bool same = true;
    for (int column = 0; same && column < 3; ++column) {
        // Each column holds one axis of the turn times its scale.
        double length = 0.0;
        for (int row = 0; row < 3; ++row)
            length += matrix->GetElement(row, column) * matrix->GetElement(row, column);
        length = std::sqrt(length);
        for (int row = 0; same && row < 3; ++row) {
            // Dividing by the length takes the scale out of the comparison: a width stretched
            // three times gives the column (0, 3, 0), which becomes (0, 1, 0) and matches an
            // unturned record. A column of zero length yields zeros, which cannot match a unit
            // axis, so the angles are then read anew.
            const double value = length > 0.0 ? matrix->GetElement(row, column) / length : 0.0;
            same = std::fabs(value - turn->GetElement(row, column)) < 1e-6;
        }
    }
    if (same)
        return;
    double wxyz[4], euler[3];
    placed->GetOrientationWXYZ(wxyz);
    AxisAngleToEulerAngles(wxyz + 1, wxyz[0], euler); // no turn: all 0
    // A half turn is 180, never -180: rounding must not flip the sign of
    // the same placement read twice.
    for (double& angle : euler) {
        // For example, -179.9999995 falls within the tolerance, becomes 180.0000005 and is stored
        // as the float 180, while -90 is left as it is.
        if (angle <= -180.0 + 1e-6)
            angle += 360.0;
    }
    m_properties->rotX = float(euler[0]);
    m_properties->rotY = float(euler[1]);
    m_properties->rotZ = float(euler[2]);
}

// The coordinates are those of the reference point, not necessarily of the centre. The object
// moves only if the new place is within the limits.
void ZynObject::SetPosition(double x, double y, double z)
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    m_properties->x = float(x);
    m_properties->y = float(y);
    m_properties->z = float(z);
    MoveToPropertiesPosition(false, false);
}

// The reference point is reset first so that x, y, z mean the centre. The reset itself shifts the
// recorded position, so the new values must be written after it. Only the record changes here; the
// object moves when it is next placed from its properties.
void ZynObject::SetCenterPosition(double x, double y, double z)
{
    const GeometryLock lock = LockGeometry();
    ResetReferencePoint();
    if (!m_properties)
        return;
    m_properties->x = float(x);
    m_properties->y = float(y);
    m_properties->z = float(z);
}

// Gives the reference point in the object's local coordinates, before m_transform. A fixed
// position wins over a point id, and without output data the result is the origin.
void ZynObject::GetReferencePosition(double position[3])
{
    if (m_fixedReferenceSet) {
        for (int i = 0; i < 3; ++i)
            position[i] = m_fixedReferencePosition[i];
        return;
    }
    position[0] = position[1] = position[2] = 0.0;
    vtkDataSet* data = GetOutputData();
    if (!data)
        return;
    // An id beyond the output's points falls back to the centre.
    if (m_referencePointId < 0 || m_referencePointId >= data->GetNumberOfPoints())
        data->GetCenter(position);
    else
        data->GetPoint(m_referencePointId, position);
}

// Choosing a point id drops any fixed position. The reference is read before and after the change
// so that the record can be shifted by the difference and the object stays put. The id is not
// checked here, because GetReferencePosition copes with one out of range; -1 stands for the
// centre.
void ZynObject::SetReferencePointId(vtkIdType id)
{
    const GeometryLock lock = LockGeometry();
    double before[3], after[3];
    GetReferencePosition(before);
    m_referencePointId = id;
    m_fixedReferenceSet = false;
    GetReferencePosition(after);
    KeepPlaceAfterReferenceChange(before, after);
}

void ZynObject::ResetReferencePoint()
{
    SetReferencePointId(-1);
}

// The coordinates are local, like those of an output point. Clearing the id means that a later
// return to a point has to name it again.
void ZynObject::SetFixedReferencePosition(double x, double y, double z)
{
    const GeometryLock lock = LockGeometry();
    double before[3], after[3];
    GetReferencePosition(before);
    m_fixedReferencePosition[0] = x;
    m_fixedReferencePosition[1] = y;
    m_fixedReferencePosition[2] = z;
    m_fixedReferenceSet = true;
    m_referencePointId = -1;
    GetReferencePosition(after);
    KeepPlaceAfterReferenceChange(before, after);
}

// The shift between the reference points is local, so it is scaled and turned before it is added
// to the recorded position. If the reference moves by (1, 0, 0) on an object with depth scale 2
// and rotZ 90, the scale gives (2, 0, 0), the turn (0, 2, 0), and y grows by 2. Without this the
// next placement would make the object jump.
void ZynObject::KeepPlaceAfterReferenceChange(const double oldPosition[3], const double newPosition[3])
{
    if (m_properties) {
        double d[3];
        vtkMath::Subtract(newPosition, oldPosition, d);
        vtkNew<vtkTransform> transform;
        ComposeRotation(transform);
        ApplyScaleToTransform(transform);
        double moved[3];
        transform->TransformVector(d, moved);
        m_properties->x = float(m_properties->x + moved[0]);
        m_properties->y = float(m_properties->y + moved[1]);
        m_properties->z = float(m_properties->z + moved[2]);
    }
    PlaceAxesIndicators();
}

// The world point comes from m_transform, so the indicators sit on the object as it is placed now,
// even if the record has not been applied yet.
void ZynObject::PlaceAxesIndicators()
{
    double local[3], world[3];
    GetReferencePosition(local);
    m_transform->TransformPoint(local, world);
    for (int view = 0; view < ViewCount; ++view) {
        ZynActor* actor = GetMainActor(view);
        if (actor && actor->GetAxesIndicator())
            actor->GetAxesIndicator()->SetPlacement(world, local);
    }
}

// Adds the offset from reference point to centre, scaled and turned as in the placement. Without
// output data there is no offset to work out and the plain position is returned.
void ZynObject::GetCenterFromReference(double position[3])
{
    GetPosition(position);
    if (!GetOutputData())
        return;
    double center[3], reference[3], d[3], moved[3];
    GetCenter(center);
    GetReferencePosition(reference);
    vtkMath::Subtract(center, reference, d);
    vtkNew<vtkTransform> transform;
    ComposeRotation(transform);
    ApplyScaleToTransform(transform);
    transform->TransformVector(d, moved);
    vtkMath::Add(position, moved, position);
}

void ZynObject::WorldToLocal(const double world[3], double local[3]) const
{
    m_transform->GetLinearInverse()->TransformPoint(world, local);
}

// Slots 0 to 4 are depth, width, height, radius and rear width; an ellipse takes its width from
// slot 5 and its depth from slot 6 instead. With a factor of 0.01, a value of 250 is stored as
// 2.5. Only the record is written, so the geometry keeps its size until it is placed or rebuilt.
void ZynObject::SetDimensionsFromDisplayUnits(const double values[7], ZYN_OBJECT_TYPE type)
{
    const GeometryLock lock = LockGeometry();
    if (!m_properties)
        return;
    const double factor = ZynUnitManager::DisplayToMetres();
    const bool ellipse = type == ZYN_ELLIPSE;
    m_properties->depth = float((ellipse ? values[6] : values[0]) * factor);
    m_properties->width = float((ellipse ? values[5] : values[1]) * factor);
    m_properties->height = float(values[2] * factor);
    m_properties->radius = float(values[3] * factor);
    m_properties->rearWidth = float(values[4] * factor);
}

// Makes a copy on the other side of the world plane through the origin that is normal to the axis
// (0 = X, 1 = Y, 2 = Z). With reflect the shape is mirrored too; without it the same shape is only
// put at the mirrored place. The caller owns the copy and gets null for missing mesh data, a bad
// axis, no record, a type that cannot be created or a failed shape mirror.
ZynObject* ZynObject::GetMirroredOutput(int axis, bool reflect)
{
    vtkPolyData* data = vtkPolyData::SafeDownCast(GetOutputData());
    if (!data) {
        std::cout << "NULL data found" << std::endl;
        return nullptr;
    }
    if (axis < 0 || axis > 2 || !m_properties)
        return nullptr;

    double position[3];
    // The centre is mirrored, whichever reference point is in use: a centre at (3, 1, 0) mirrored
    // along X goes to (-3, 1, 0).
    GetCenterFromReference(position);
    float angles[3] = { m_properties->rotX, m_properties->rotY, m_properties->rotZ };

    vtkNew<vtkPolyData> mirrored;
    position[axis] = -position[axis];
    if (reflect) {
        vtkNew<vtkReflectionFilter> reflection;
        reflection->SetInputData(data);
        // Without this the output would hold the original cells beside the reflected ones.
        reflection->CopyInputOff();
        reflection->SetCenter(0.0);
        reflection->SetPlane(axis == 0 ? vtkReflectionFilter::USE_X
                : axis == 1            ? vtkReflectionFilter::USE_Y
                                       : vtkReflectionFilter::USE_Z);
        // The reflection filter puts out an unstructured grid, and this filter turns it back into
        // the poly data the copy needs.
        vtkNew<vtkGeometryFilter> geometry;
        geometry->SetInputConnection(reflection->GetOutputPort());
        geometry->Update();
        mirrored->DeepCopy(geometry->GetOutput());
        for (int i = 0; i < 3; ++i) {
            // A mirror keeps the turn about its own normal and reverses the other two: along X,
            // angles of 30, 20 and 10 become 30, -20 and -10.
            if (i != axis)
                angles[i] = -angles[i];
        }
    } else {
        mirrored->DeepCopy(data);
    }

    ZynObject* copy = CreateObjectOfType(m_objectType, m_transformCallback, m_updateCallback);
    if (!copy)
        return nullptr;

    // Modified objects and groups mirror their solid shape and mesh the result, so that shape and
    // mesh agree; the mesh mirrored above is not used for them.
    switch (m_objectType) {
    case ZYN_MODIFIED_OBJECT:
    case ZYN_GROUP_OBJECT:
        try {
            // A new gp_Trsf is the identity, so without reflect the shape is copied unchanged. The
            // gp_Ax2 form of SetMirror reflects in the plane normal to its direction; the gp_Ax1
            // form would give a half turn about a line.
            gp_Trsf mirror;
            if (reflect) {
                const gp_Dir normal(axis == 0 ? 1 : 0, axis == 1 ? 1 : 0, axis == 2 ? 1 : 0);
                mirror.SetMirror(gp_Ax2(gp_Pnt(0, 0, 0), normal));
            }
            BRepBuilderAPI_Transform transformer(*m_shape, mirror, Standard_True);
            const TopoDS_Shape shape = transformer.Shape();
            vtkNew<vtkPolyData> polyData;
            ConvertShapeToPolyData(shape, polyData, 0.5);
            copy->SetInput(polyData);
            copy->SetOccShape(shape);
        } catch (const Standard_Failure& failure) {
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QStringLiteral("Mirror of %1 failed: %2")
                    .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
            // The half-built copy is still owned here and has to be freed before null is returned.
            delete copy;
            return nullptr;
        }
        break;
    case ZYN_FREE_DRAW:
        if (auto* drawing = dynamic_cast<ZynFreeDraw*>(copy))
            drawing->SetOutline(mirrored->GetPoints(), IsClosed());
        break;
    case ZYN_ANGULAR_EXTRUSION: // the extrusions build their own mirrored copy
    case ZYN_LINEAR_EXTRUSION:
        break;
    default:
        copy->SetInput(mirrored);
        break;
    }

    if (m_objectType == ZYN_SYSTEM_OBJECT)
        copy->SetSubType(m_subType);

    // The copy must be referenced to its centre at this point, because the position written below
    // is the mirrored centre.
    copy->ResetReferencePoint();
    ZynPrimitiveProperties* record = copy->GetProperties();
    if (record) {
        record->x = float(position[0]);
        record->y = float(position[1]);
        record->z = float(position[2]);
    }
    copy->SetRepresentationValue(m_representation);
    if (record) {
        record->CopyValues(*m_properties);
        // CopyValues has just brought in the source's values, so the mirrored position and angles
        // have to be written after it.
        record->x = float(position[0]);
        record->y = float(position[1]);
        record->z = float(position[2]);
        record->rotX = angles[0];
        record->rotY = angles[1];
        record->rotZ = angles[2];
    }
    // Set only once position, angles and sizes are in the record: the change of reference shifts
    // x, y, z from the centre to the chosen point, using those values.
    copy->SetReferencePointId(m_referencePointId);
    if (record)
        record->isSectionPlane = false;
    copy->MoveToPropertiesPosition(true, false);
    copy->BuildShape();
    copy->UpdateMapper();
    // The flag is flipped rather than set, so mirroring a mirrored object gives one that counts as
    // unmirrored.
    copy->SetMirrored(!m_mirrored);
    if (m_objectType != ZYN_SYSTEM_OBJECT && m_objectType != ZYN_SYSTEM_GROUP_OBJECT) {
        copy->InitializeFaces();
        copy->ComputeFaceNormals();
    }
    return copy;
}

// The angle is absolute and replaces the recorded one; it is not added to it. An axis other than 0
// or 1 is taken as Z.
void ZynObject::ApplyRotation(int axis, double angle)
{
    if (!m_properties)
        return;
    {
        const GeometryLock lock = LockGeometry();
        float& target = axis == 0 ? m_properties->rotX : axis == 1 ? m_properties->rotY : m_properties->rotZ;
        target = float(angle);
        MoveToPropertiesPosition(false, false);
    }
    // The inner block has released this method's lock by now, and the group has its new placement
    // before the section planes of its members are moved.
    if (auto* group = dynamic_cast<ZynObjectAssembly*>(this))
        group->MoveMemberSectionPlanes(0.0);
}

void ZynObject::ApplyRotationX(double angle)
{
    ApplyRotation(0, angle);
}

void ZynObject::ApplyRotationY(double angle)
{
    ApplyRotation(1, angle);
}

void ZynObject::ApplyRotationZ(double angle)
{
    ApplyRotation(2, angle);
}
