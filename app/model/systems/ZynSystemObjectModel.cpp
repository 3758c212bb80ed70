// Model builders of the loudspeaker-system scene object that every kind
// shares: the dispatch by kind, the individual loudspeaker and the anchor
// orientation.
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynSystemObject.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "model/rigging/ZynQuaternion.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include <vtkAppendPolyData.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransformFilter.h>

#include <cmath>

namespace {
// pi / 180, since the anchor angles are in degrees while std::cos and std::sin take radians.
constexpr double DegreesToRadians = 0.017453292519943295;
// 180 / pi, the way back: RotateWXYZ of VTK takes its angle in degrees.
constexpr double RadiansToDegrees = 57.29577951308232;
// Fixed length of an individual loudspeaker's centre line, millimetres.
constexpr double IndividualCentreLineLength = 850.9;
} // namespace

void ZynSystemObject::BuildArrayModel()
{
    // Any other kind falls through to the default and keeps the model it has.
    switch (GetSubType()) {
    case Flown:
        BuildFlownArray();
        break;
    case GroundStacked:
        BuildGroundStackedArray();
        break;
    case PointSource:
    case NPointSource: {
        // The builders need a reference element; "none chosen" (-1) means the first.
        ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
        if (!array)
            return;
        const int reference = std::max(0, array->GetAnchor()->GetReferenceIndex());
        if (GetSubType() == PointSource)
            BuildPointSourceArray(reference);
        else
            BuildNPointSourceArray(reference);
        break;
    }
    case Individual:
        BuildIndividualLoudSpeaker();
        break;
    case Gradient:
        BuildGradientArray();
        break;
    default:
        break;
    }
}

// Stacks and both point-source kinds run their full builder again; the other kinds, the individual
// loudspeaker among them, go through the base class. ApplyElementSplayAngles leaves the angles of
// these same three kinds to this rebuild, so the two lists of kinds have to agree.
void ZynSystemObject::RebuildArrayModel()
{
    switch (GetSubType()) {
    case GroundStacked:
    case PointSource:
    case NPointSource:
        BuildArrayModel();
        break;
    default:
        ZynObject::RebuildArrayModel();
        break;
    }
}

// Only the first element of the record is used. The steps are: check, drop the old element data,
// create a one-element list, place the mesh, record the placement, then let FinishModel do the
// rest.
void ZynSystemObject::BuildIndividualLoudSpeaker()
{
    if (!m_loudspeaker)
        return;
    // A prediction run reads the placements, positions and transform.
    const GeometryLock lock = LockGeometry();
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array)
        return;
    // Both checks come before the old model is dropped, so a failed build
    // leaves the object's model and element data in step.
    if (array->GetElements().empty()) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, "Loudspeaker " + GetName() + " has no element; its model is kept");
        return;
    }
    const ZynLoudSpeakerElement element = array->GetElements().front();
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // Taken before the first lookup and held until the function returns, because model and
    // physical are plain pointers obtained from the store and are used further down.
    const ZynSpeakerDataStore::ReadGuard guard(store);
    const ZynSpeakerModel* model = store->GetModel(element.GetModel());
    if (!model || !model->mesh) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, "No mesh for " + element.GetModel() + "; the model of " + GetName() + " is kept");
        return;
    }
    // May be null, unlike the mesh: the build then goes on with an unnamed list element and a
    // reference point at the origin.
    const ZynSpeakerPhysicalData* physical = store->GetPhysicalData(element.GetModel());

    if (GetArrayElements()) {
        SetArrayElements(nullptr);
    } else if (ZynActor* actor = GetMainActor(0)) {
        if (ZynAxesIndicator* indicator = actor->GetAxesIndicator())
            indicator->ResetPlacement();
    }
    // Both lists are emptied here and get one entry each below, so they stay in step with the
    // one-element list.
    m_elementPlacements.clear();
    m_referencePoints.clear();

    auto list = std::make_unique<ZynArrayElementList>();
    ZynArrayElement listElement;
    if (physical)
        listElement.SetName(physical->name);
    list->AddElement(listElement);
    SetArrayElements(std::move(list));

    const double f = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);
    // VTK concatenates in pre-multiply mode by default, so a mesh point is scaled from millimetres
    // to metres first and then turned by the splay angle. A point at x = 1000 with splay 0 ends at
    // x = 1.
    vtkNew<vtkTransform> c;
    c->Identity();
    c->RotateY(element.GetSplayAngle());
    c->Update();
    c->Scale(f, f, f);

    vtkNew<vtkPolyData> mesh;
    // The filter works on a private copy, so the mesh held by the store is not tied to this
    // object's pipeline.
    mesh->DeepCopy(model->mesh);
    vtkNew<vtkTransformFilter> place;
    place->SetInputData(mesh);
    place->SetTransform(c);
    place->Update();
    vtkNew<vtkAppendPolyData> append;
    append->AddInputData(vtkPolyData::SafeDownCast(place->GetOutput()));

    if (physical)
        m_referencePoints.append(
            QVector3D(float(physical->CRDM[0]), float(physical->CRDM[1]), float(physical->CRDM[2])));
    else
        m_referencePoints.append(QVector3D());

    ZynElementPlacement record;
    // In millimetres, before the transform: with splay 0 the record's transform takes it to x =
    // -0.8509 m.
    record.rearPoint[0] = -IndividualCentreLineLength;
    // Copied by value, so later calls on c do not reach the record.
    record.transform->DeepCopy(c);
    record.anchorCentreLine = array->GetAnchor()->IsCenterLine();
    record.elementCentreLine = element.IsCenterLine();
    m_elementPlacements.append(record);

    // The attach offset of a single element is zero.
    c->Translate(0.0, 0.0, 0.0);

    FinishModel(append);
}

// Turns the collected meshes into m_systemData and then refreshes what is shown. The element list
// must be set before this call, because ApplyAnchorOrientation returns without moving anything
// when there is none.
void ZynSystemObject::FinishModel(vtkAppendPolyData* append)
{
    append->Update();
    vtkNew<vtkPolyData> assembled;
    // Cuts the tie to the append filter, so the result no longer depends on the builder's local
    // pipeline.
    assembled->DeepCopy(append->GetOutput());
    vtkNew<vtkTransform> identity;
    vtkNew<vtkTransformFilter> finish;
    finish->SetInputData(assembled);
    finish->SetTransform(identity);
    finish->Update();
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->DeepCopy(finish->GetOutput());
    data->Modified();
    m_systemData = data;

    UpdateMapper();
    ApplyAnchorOrientation();
    UpdateCenteralLines();
    UpdateElementPositions();
}

// Places the model so that its reference position lies on the anchor position, turned about that
// point by roll (x), tilt (y) and toe (z).
void ZynSystemObject::ApplyAnchorOrientation()
{
    if (!m_loudspeaker)
        return;
    ZynSystemLoudSpeakerArray* array = GetLoudSpeakerArray();
    if (!array || !GetArrayElements())
        return;
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();

    // A unit quaternion holds the half angle: a roll of 90 degrees gives (0.7071, 0.7071, 0, 0).
    const double a = anchor->GetRoll() * DegreesToRadians * 0.5;
    const double b = anchor->GetTilt() * DegreesToRadians * 0.5;
    const double c = anchor->GetToe() * DegreesToRadians * 0.5;
    const ZynQuaternion qr { std::cos(a), std::sin(a), 0.0, 0.0 };
    const ZynQuaternion qt { std::cos(b), 0.0, std::sin(b), 0.0 };
    const ZynQuaternion qz { std::cos(c), 0.0, 0.0, std::sin(c) };
    ZynQuaternion qzt, q;
    // The factors stand as toe, tilt, roll, and the rightmost acts first: roll, then tilt, then
    // toe.
    ZynQuaternion::Multiply(qz, qt, qzt);
    ZynQuaternion::Multiply(qzt, qr, q);
    double axis[3];
    const double angle = ZynQuaternion::GetAxisAngle(q, axis);

    double c0[3], p0[3];
    GetCenter(c0);
    GetReferencePosition(p0);
    vtkNew<vtkTransform> t;
    // With pre-multiplication the calls below act on a point from last to first: shift to the
    // reference position, rotate, move to the anchor.
    t->PreMultiply();
    t->Identity();
    t->Translate(anchor->GetX(), anchor->GetY(), anchor->GetZ());
    // A zero rotation has no meaningful axis, so it is left out.
    if (angle != 0.0)
        t->RotateWXYZ(angle * RadiansToDegrees, axis);
    // This shift and the next add up to minus p0: with p0 x = 3 and c0 x = 1 they are -2 and -1,
    // together -3.
    t->Translate(-(p0[0] - c0[0]), -(p0[1] - c0[1]), -(p0[2] - c0[2]));
    t->Translate(-c0[0], -c0[1], -c0[2]);
    t->Update();
    ApplyTransform(t, true);

    // Keeps the properties in step with the anchor position; the rotation properties are not
    // written here.
    m_properties->SetX(float(anchor->GetX()));
    m_properties->SetY(float(anchor->GetY()));
    m_properties->SetZ(float(anchor->GetZ()));
}
