/*
 * Holds the state a scene object shares across the program: its GUID, property records,
 * OpenCASCADE shape, and one list of actors per view. A shape comes in through SetOccShape,
 * AdoptOccShape or AdoptLocatedOccShape; the last postpones the costly copy until GetOccShape is
 * first called. BuildViewActors fills the actor lists once, and later GUID changes and bounds
 * queries walk those lists. Methods that write the shape or the property values do so under
 * LockGeometry. Many methods return null or false or do nothing, and GetCenter and GetBounds are
 * written to cope with such answers.
 */
#include "model/scene/ZynObject.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "model/systems/ZynArrayElementList.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <Standard_Failure.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

#include <vtkProperty.h>

#include <QRegularExpression>
#include <QUuid>

// A placement whose deep copy has not been made yet, or was already tried. The base and transform
// are kept so that GetOccShape can make the copy later; the located shape is kept so that
// HoldsPlacedShape still recognises the placement once m_shape holds different faces.
struct ZynObject::LocatedPlacement
{
    TopoDS_Shape base;
    gp_Trsf placement;
    // The shape placed by location, and whether the object holds its copy.
    TopoDS_Shape located;
    bool copied = false;
};

namespace {

ZynObject::Creator& creator()
{
    // Built on the first call, so SetCreator works even from another file's static initialiser,
    // whatever order those run in.
    static ZynObject::Creator instance;
    return instance;
}

} // namespace

void ZynObject::SetCreator(Creator create)
{
    creator() = std::move(create);
}

ZynObject* ZynObject::CreateObjectOfType(
    ZYN_OBJECT_TYPE type, const ZynTransformCallback& onTransform, const ZynUpdateCallback& onUpdate)
{
    // An empty std::function throws when called, so without a registered creator the factory is
    // used directly.
    if (!creator())
        return ZynObjectFactory::CreateObject(type, onTransform, onUpdate, false);
    return creator()(type, onTransform, onUpdate);
}

ZynObject::ZynObject()
{
    const double black[3] = { 0.0, 0.0, 0.0 };
    m_colour.XOR(black);
    m_colour.SetAlpha(1.0);

    // QUuid::toString writes the braces, so a generated GUID has the form that IsValidGuid
    // demands.
    m_guid = QUuid::createUuid().toString();

    m_transform = vtkSmartPointer<vtkTransform>::New();
    m_transform->Identity();

    m_outline = vtkSmartPointer<vtkPolyData>::New();
    m_outlineLines = vtkSmartPointer<vtkCellArray>::New();
    m_outlinePoints = vtkSmartPointer<vtkPoints>::New();
    // The polydata refers to these two containers, so points and lines added to them later belong
    // to the outline without setting them again.
    m_outline->SetPoints(m_outlinePoints);
    m_outline->SetLines(m_outlineLines);

    // Empty but allocated: the shape methods dereference m_shape without testing the pointer, so
    // it has to exist from here until the destructor.
    m_shape = std::make_unique<TopoDS_Shape>();
    m_facePoints = vtkSmartPointer<vtkPoints>::New();

    // Read once, at construction: an object made with no active project gets no folder here, and a
    // later change of project does not alter it.
    if (ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject())
        m_workingFolder = project->GetTemporaryFolder();
}

ZynObject::~ZynObject()
{
    // An indicator switched on holds its actor and the view's renderer, so the
    // three would outlive the object; switched off here, they go with it.
    const auto switchOff = [](vtkActor* actor) {
        if (auto* zyn = ZynActor::SafeDownCast(actor); zyn && zyn->GetAxesIndicator())
            zyn->GetAxesIndicator()->SetEnabled(0);
    };
    // This has to come before the lists and maps are cleared below, since they are the way to
    // reach the actors.
    for (const auto& list : m_viewActors)
        for (const auto& actor : list)
            switchOff(actor);
    for (const auto* maps : { &m_predictionFaceActors, &m_throughFaceActors })
        for (const auto& map : *maps)
            for (const auto& actor : map)
                switchOff(actor);
    m_properties.reset();
    m_initialProperties.reset();
    for (auto& map : m_throughFaceActors)
        map.clear();
    for (auto& map : m_predictionFaceActors)
        map.clear();
    m_predictionFaceRecords.clear();
    m_throughFaceRecords.clear();
    m_labelActors.clear();
    m_elementPlacements.clear();
    m_shape.reset();
    m_facePoints = nullptr;
    m_arrayElements.reset();
    for (auto& list : m_viewActors)
        list.clear();
    m_transformCallback = nullptr;
    m_updateCallback = nullptr;
    m_transform = nullptr;
}

QString ZynObject::GetName() const
{
    return QString::fromStdString(m_name);
}

void ZynObject::SetName(const QString& name)
{
    m_name = name.toStdString();
    UpdateLabels(false, false);
}

bool ZynObject::IsValidGuid(const QString& guid)
{
    // The GUID names the object's mesh and shape files: only a braced UUID is safe there.
    static const QRegularExpression pattern(QStringLiteral("^\\{[0-9a-fA-F-]{36}\\}$"));
    // The pattern alone would accept 36 hyphens between braces, so the text must also parse. The
    // all-zero UUID matches the pattern too, but is refused as null.
    return pattern.match(guid).hasMatch() && !QUuid::fromString(guid).isNull();
}

bool ZynObject::SetGUID(const QString& guid)
{
    // On refusal the object and its actors keep their previous GUID, so the caller has to look at
    // the return value.
    if (!IsValidGuid(guid)) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Rejected object GUID \"%1\" of %2").arg(guid, GetName()));
        return false;
    }
    // BuildViewActors gave the actors the GUID as well, so the object and its view actors have to
    // change together.
    m_guid = guid;
    const std::string text = guid.toStdString();
    for (auto& list : m_viewActors) {
        for (const auto& actor : list) {
            if (ZynActor* zynActor = ZynActor::SafeDownCast(actor))
                zynActor->SetGuid(text);
        }
    }
    return true;
}

// Copies values into the existing record and never creates one. Without a record the values are
// dropped, yet the faces are still marked for rebuilding.
void ZynObject::SetProperties(const ZynPrimitiveProperties& properties)
{
    const GeometryLock lock = LockGeometry();
    if (m_properties)
        m_properties->CopyValues(properties);
    MarkFacesForRebuild();
}

// Takes ownership of both records and lets go of the previous ones. The two pointers must be
// different heap objects, or the same record would have two owners.
void ZynObject::SetPropertiesRecords(ZynPrimitiveProperties* current, ZynPrimitiveProperties* initial)
{
    m_properties.reset(current);
    m_initialProperties.reset(initial);
}

void ZynObject::SetOccShape(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return;
    const GeometryLock lock = LockGeometry();
    try {
        // The geometry is duplicated, so later changes to the source's geometry do not reach this
        // object; the flags leave the triangulation out. If copying throws, neither the old shape
        // nor its pending placement has been touched.
        BRepBuilderAPI_Copy copier(shape, Standard_True, Standard_False);
        *m_shape = copier.Shape();
        // A pending placement left here would make the next GetOccShape overwrite the new shape
        // with a copy of the old base.
        m_located.reset();
    } catch (const Standard_Failure& failure) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Shape of %1 not copied: %2")
                .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
    }
}

// Shares the underlying geometry with the caller's shape instead of copying it as SetOccShape
// does, so a change made to that geometry shows in both. A null shape is ignored and the current
// one kept; ReleaseOccShape is the way to empty it.
void ZynObject::AdoptOccShape(const TopoDS_Shape& shape)
{
    if (shape.IsNull())
        return;
    const GeometryLock lock = LockGeometry();
    *m_shape = shape;
    m_located.reset();
}

// Cheap placement: Moved only attaches a location, so many objects can share one base. The members
// are assigned after the placement has been worked out, so an exception from Moved leaves the
// object as it was.
void ZynObject::AdoptLocatedOccShape(const TopoDS_Shape& base, const gp_Trsf& placement)
{
    const GeometryLock lock = LockGeometry();
    auto located = std::make_unique<LocatedPlacement>();
    located->base = base;
    located->placement = placement;
    located->located = base.Moved(TopLoc_Location(placement));
    *m_shape = located->located;
    m_located = std::move(located);
}

// IsEqual compares identity (same underlying shape, location and orientation), not geometry.
// Before the copy, m_shape is the located shape and the first test matches. After it, m_shape has
// new faces, so the remembered located shape is compared instead.
bool ZynObject::HoldsPlacedShape(const TopoDS_Shape& placed) const
{
    const GeometryLock lock = LockGeometry();
    return m_shape->IsEqual(placed) || (m_located && m_located->copied && m_located->located.IsEqual(placed));
}

// The first call after AdoptLocatedOccShape replaces the shared shape by the object's own copy, so
// this const method can be slow and can change m_shape. The reference is to the object's own
// member and shows any later shape; keep a TopoDS_Shape by value to hold on to the current one.
const TopoDS_Shape& ZynObject::GetOccShape() const
{
    const GeometryLock lock = LockGeometry();
    if (m_located && !m_located->copied) {
        // The copy a placement by copy made: the same faces in the same
        // order, its geometry and meshes moved.
        m_located->copied = true;
        // The flag is already set, so a copy that fails is logged once and not tried again on each
        // call.
        try {
            *m_shape = CopyShapePlaced(m_located->base, m_located->placement);
        } catch (const Standard_Failure& failure) {
            // The located shape stays: the same geometry, shared.
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QStringLiteral("Shape of %1 not copied: %2")
                    .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
        }
    }
    return *m_shape;
}

// Assigns an empty shape and keeps the pointer, since other methods dereference it. The placement
// goes too, or GetOccShape would bring the shape back from its base.
void ZynObject::ReleaseOccShape()
{
    const GeometryLock lock = LockGeometry();
    if (m_shape)
        *m_shape = TopoDS_Shape();
    m_located.reset();
}

// Also true for a placement not yet copied, and asking does not trigger the copy.
bool ZynObject::HasOccShape() const
{
    return m_shape && !m_shape->IsNull();
}

void ZynObject::SetArrayElements(std::unique_ptr<ZynArrayElementList> elements)
{
    m_arrayElements = std::move(elements);
}

ZynActor* ZynObject::GetMainActor(int view) const
{
    if (view < 0 || view >= ViewCount || m_viewActors[view].isEmpty())
        return nullptr;
    return ZynActor::SafeDownCast(m_viewActors[view].first());
}

// Makes one actor for view 0 and, unless previewOnly is set, a copy for each further view. Further
// calls do nothing while m_actorsCreated is set.
void ZynObject::BuildViewActors(
    const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly, vtkDataSetMapper* mapper)
{
    if (m_actorsCreated)
        return;

    // New returns an object with one reference; Take adopts it without adding another, which would
    // otherwise never be released.
    vtkSmartPointer<ZynActor> actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    actor->SetOwner(this);
    actor->SetMapper(mapper);
    if (m_representation == 1) {
        actor->GetProperty()->SetRepresentationToSurface();
        actor->GetProperty()->LightingOn();
    } else {
        actor->GetProperty()->SetRepresentationToWireframe();
        actor->GetProperty()->LightingOff();
    }
    // The layer's colour wins; the object's own is used only when it has no layer.
    const ZynColour colour = m_layer ? m_layer->GetColour() : m_colour;
    actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    actor->SetGuid(m_guid.toStdString());
    actor->EnsureAxesIndicator();

    // Stays the identity unless a restore was requested. The request is used up here, once, and
    // every view's indicator then gets the same start transform.
    vtkNew<vtkTransform> start;
    if (m_restoreTransformOnUpdate) {
        m_restoreTransformOnUpdate = false;
        start->DeepCopy(m_transform);
    }
    if (!interactors.isEmpty() && interactors[0]) {
        actor->AttachAxesIndicator(interactors[0], false);
        actor->ApplyAxesIndicatorTransform(start);
    }
    m_viewActors[0].append(actor);

    if (!previewOnly) {
        for (int view = 1; view < ViewCount; ++view) {
            vtkSmartPointer<ZynActor> copy = vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(actor));
            copy->EnsureAxesIndicator();
            // The interactor list may be shorter than the number of views or hold nulls. Such a
            // view still gets its actor, but the indicator is not attached.
            if (view < interactors.size() && interactors[view]) {
                copy->AttachAxesIndicator(interactors[view], view == ViewCount - 1);
                copy->ApplyAxesIndicatorTransform(start);
            }
            m_viewActors[view].append(copy);
        }
    }

    m_actorsCreated = true;
    MoveToPropertiesPosition(true, false);
}

// View 0 shows the given actor itself and the others show copies. Everything appended is also
// reported in added: ViewCount entries, or one for a preview.
void ZynObject::AddActorToViews(ZynActor* actor, bool previewOnly, QList<vtkSmartPointer<vtkActor>>& added)
{
    if (!actor)
        return;
    m_viewActors[0].append(actor);
    added.append(actor);
    if (previewOnly)
        return;
    for (int view = 1; view < ViewCount; ++view) {
        vtkSmartPointer<ZynActor> copy = vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(actor));
        m_viewActors[view].append(copy);
        added.append(copy);
    }
}

// Leaves m_actorsCreated as it is, so clearing alone does not let BuildViewActors run again.
void ZynObject::ClearActorLists()
{
    for (auto& list : m_viewActors)
        list.clear();
}

int ZynObject::GetAxesIndicatorKind() const
{
    return m_axesIndicatorKind;
}
bool ZynObject::GetLabelVisibility() const
{
    return m_labelVisible;
}
int ZynObject::GetSubType() const
{
    return m_subType;
}
ZYN_OBJECT_TYPE ZynObject::GetObjectType() const
{
    return m_objectType;
}
bool ZynObject::GetStateFlag() const
{
    return m_loudspeaker;
}
bool ZynObject::IsPickable() const
{
    return m_visible;
}
bool ZynObject::IsParametric() const
{
    return false;
}
vtkDataSet* ZynObject::GetOutputData()
{
    return nullptr;
}
void ZynObject::CalculateCenterAndSideReferencePoints() { }

void ZynObject::GetPosition(double position[3]) const
{
    position[0] = m_properties ? m_properties->x : 0.0;
    position[1] = m_properties ? m_properties->y : 0.0;
    position[2] = m_properties ? m_properties->z : 0.0;
}

bool ZynObject::HasPredictionFace() const
{
    return m_facePredictionState.contains(1);
}

bool ZynObject::HasNonThroughFace() const
{
    return m_faceThroughState.contains(0);
}

bool ZynObject::IsSectionPlane() const
{
    return m_properties && m_properties->isSectionPlane;
}

bool ZynObject::IsLayerLocked() const
{
    return m_layer && m_layer->IsLocked();
}

// False can also mean that no callback is set, not just that the callback returned false.
bool ZynObject::InvokeProjectUpdateCallback(
    const QString& id, bool notify, bool finish, bool apply, bool rebuild, bool restoreFaces)
{
    if (!m_updateCallback)
        return false;
    return m_updateCallback(id, notify, finish, apply, rebuild, restoreFaces);
}

void ZynObject::InvokeProjectTransformCallback(const QString& id, bool hideFaces)
{
    if (m_transformCallback)
        m_transformCallback(id, hideFaces);
}

void ZynObject::SetRotationX(float degrees)
{
    const GeometryLock lock = LockGeometry();
    if (m_properties)
        m_properties->rotX = degrees;
}

void ZynObject::SetRotationY(float degrees)
{
    const GeometryLock lock = LockGeometry();
    if (m_properties)
        m_properties->rotY = degrees;
}

void ZynObject::SetRotationZ(float degrees)
{
    const GeometryLock lock = LockGeometry();
    if (m_properties)
        m_properties->rotZ = degrees;
}

// Holding the lock across all three calls keeps other threads that take it from seeing a mix of
// old and new angles. Each setter locks again, so the lock must be one that the same thread can
// take repeatedly.
void ZynObject::SetRotation(float x, float y, float z)
{
    const GeometryLock lock = LockGeometry();
    SetRotationX(x);
    SetRotationY(y);
    SetRotationZ(z);
}

vtkSmartPointer<vtkPolyData> ZynObject::GetTransformedOutput()
{
    return {};
}

// Without output data the centre is the origin, which a caller cannot tell from a real centre
// there.
void ZynObject::GetCenter(double center[3])
{
    center[0] = center[1] = center[2] = 0.0;
    if (vtkDataSet* data = GetOutputData())
        data->GetCenter(center);
}

void ZynObject::SetInput(vtkDataSet*) { }
vtkActor* ZynObject::GetActor()
{
    return nullptr;
}
ZynObject* ZynObject::Clone(bool)
{
    return nullptr;
}
vtkSmartPointer<vtkPolyData> ZynObject::CopyOutputData()
{
    return {};
}
void ZynObject::SetDxfLayerState(const bool&, const bool&, const std::string&, const bool&) { }
void ZynObject::SetSkpLayerState(const bool&, const bool&, const std::string&, const bool&) { }
void ZynObject::SyncAnchorFromProperties() { }
void ZynObject::SyncMicrophoneFromProperties() { }
bool ZynObject::IsClosed() const
{
    return false;
}
void ZynObject::SetRepresentation(int) { }
void ZynObject::UpdateMapper() { }
void ZynObject::BuildShape() { }
bool ZynObject::BuildSweptShape(TopoDS_Shape&)
{
    return false;
}
// Not the opposite of IsPlanar, which tests the face points: for points that are not coplanar,
// both answer false here.
bool ZynObject::IsNonPlanar()
{
    return false;
}
void ZynObject::RebuildFacePolyData() { }

bool ZynObject::IsPlanar()
{
    return ArePointsCoplanar(m_facePoints, 1e-8);
}

// When it returns false, the array is left untouched, so test the result before reading it.
bool ZynObject::GetBounds(double bounds[6])
{
    vtkSmartPointer<vtkPolyData> output = GetTransformedOutput();
    if (!output)
        return false;
    output->GetBounds(bounds);
    return true;
}

// Only grows the box, given as minimum and maximum per axis, so the caller must initialise it. An
// x range of 0 to 2 and an actor spanning 1 to 5 give 0 to 5. View 0 is enough, as the other views
// hold copies; hidden actors and those of a non-zero kind do not count.
void ZynObject::ExpandBounds(double box[6])
{
    for (const auto& actor : m_viewActors[0]) {
        ZynActor* zynActor = ZynActor::SafeDownCast(actor);
        if (!zynActor || !zynActor->GetVisibility() || zynActor->GetActorKind() != 0)
            continue;
        const double* b = zynActor->GetBounds();
        if (!b)
            continue;
        for (int axis = 0; axis < 3; ++axis) {
            box[2 * axis] = std::min(box[2 * axis], b[2 * axis]);
            box[2 * axis + 1] = std::max(box[2 * axis + 1], b[2 * axis + 1]);
        }
    }
}
