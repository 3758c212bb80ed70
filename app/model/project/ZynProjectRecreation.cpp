// Re-creating scene objects from property records: the undo and redo of
// deletions and additions, and the entries of a project's geometry file.
// Loudspeaker systems, microphones and their groups: ZynProjectSystemRecreation.cpp.
#include "model/project/ZynProject.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynExtrusionPrimitive.h"
#include "model/scene/ZynFaceNames.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitive.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynShapeUtils.h"
#include "model/systems/ZynSystemObject.h"

#include <TopoDS_Shape.hxx>

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <exception>
#include <memory>

namespace {

// RecreatePrimitive logs this text; the other re-creations below give up without a message when
// their layer is not found.
const QString kMissingLayer
    = QStringLiteral("Error:The layer in which the object was present does not exist");

ZynObjectPropertiesMapper* hub()
{
    return ZynObjectPropertiesMapper::GetInstance();
}

bool isGroupType(int type)
{
    return type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
}

// Changes the stored angles and nothing else: the object turns when a later step places it from
// its properties. An object without properties is left as it is.
void setRotation(ZynObject* object, const double rotation[3])
{
    if (ZynPrimitiveProperties* properties = object->GetProperties()) {
        properties->rotX = float(rotation[0]);
        properties->rotY = float(rotation[1]);
        properties->rotZ = float(rotation[2]);
    }
}

// Prediction, through and reflective states of each face, each kind only
// when the record holds a state for every face. True when the prediction
// states were applied.
bool applyRecordFaces(ZynObject* object, const ZynObjectPropertiesRecord& record)
{
    // The record's face count is the yardstick for each list. With 6 faces, 6 prediction states
    // and 5 offsets, no prediction state is set at all, while a through list of 6 entries is still
    // applied. A longer list is accepted and its surplus ignored.
    const int faces = record.faceCount;
    const bool prediction
        = faces <= record.facePredictionStates.size() && faces <= record.facePredictionOffsets.size();
    for (int i = 0; prediction && i < faces; ++i)
        object->SetFacePredictionState(
            i, record.facePredictionStates[i], record.facePredictionOffsets[i], true, true);
    if (faces <= record.faceThroughStates.size()) {
        for (int i = 0; i < faces; ++i)
            object->SetFaceThroughState(i, record.faceThroughStates[i], true, nullptr);
    }
    if (faces <= record.faceReflectiveStates.size()) {
        for (int i = 0; i < faces; ++i)
            object->SetFaceReflectiveState(i, record.faceReflectiveStates[i]);
    }
    // RecreatePrimitive uses this answer to decide whether results must be invalidated; the other
    // callers ignore it. A record with no faces also answers true, because empty lists are long
    // enough for it.
    return prediction;
}

// The record's placement and dimensions as the object's current properties.
void setPropertiesFromRecord(ZynObject* object, const ZynObjectPropertiesRecord& record)
{
    // Fills in the values but does not move the object. The callers follow up with
    // MoveToPropertiesPosition, which brings the object to them.
    ZynPrimitiveProperties* properties = object->GetProperties();
    if (!properties)
        return;
    properties->x = record.centre[0];
    properties->y = record.centre[1];
    properties->z = record.centre[2];
    setRotation(object, record.rotation);
    properties->depth = float(record.depth);
    properties->width = float(record.width);
    properties->height = float(record.height);
    properties->length = float(record.length);
    properties->rearWidth = float(record.rearWidth);
    properties->radius = float(record.radius);
}

} // namespace

// The ids of a record may come from a file and name face-mesh files: a
// text that is not a braced UUID is refused and the object keeps its own.
void ZynProject::AdoptRecordGuid(ZynObject* object, const QString& guid)
{
    if (!object->SetGUID(guid))
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Object %1 keeps a new id: the stored id is not a valid GUID")
                .arg(object->GetName()));
}

// A record whose GUID an object of the project already holds is refused:
// nothing is built and the holder stays as it is.
bool ZynProject::IsRecordGuidTaken(const ZynObjectPropertiesRecord& record) const
{
    // Without a layer manager, or with an empty id, there is nothing to compare and the answer is
    // no. The callers ask before they build anything; InsertRecreatedObject catches a clash that
    // shows up later, at insertion.
    if (!m_layerManager || record.id.isEmpty() || !m_layerManager->GetObject(record.id))
        return false;
    // Both texts go into one arg call, which replaces the markers in a single pass, so a name that
    // itself contains "%2" is logged as written.
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("Object %1 not re-created: its GUID %2 belongs to another object")
            .arg(record.name, record.id));
    return true;
}

// Inserts a re-created object into its layer; when the layer already holds
// its GUID the new object is destroyed and the one there stays.
bool ZynProject::InsertRecreatedObject(ZynLayer* layer, ZynObject* object)
{
    // The caller has already released its unique_ptr, so the object belongs to the layer from here
    // on, or is destroyed below. After a false return the caller's raw pointer is dead and must
    // not be touched.
    if (m_layerManager->InsertObjectInLayer(layer, object))
        return true;
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("Object %1 not re-created: its GUID %2 belongs to another object")
            .arg(object->GetName(), object->GetGUID()));
    DiscardRecreatedObject(object);
    return false;
}

ZynLayer* ZynProject::FindRecordLayer(const ZynObjectPropertiesRecord& record, bool byName) const
{
    // The callers pass their fromFile flag as byName: an entry of a file finds its layer by name,
    // a replayed record by the layer's GUID. The result may be null, and each caller checks it.
    if (!m_layerManager)
        return nullptr;
    return byName ? m_layerManager->GetLayerByName(record.layerName.toStdString())
                  : m_layerManager->GetLayerByGuid(record.layerId);
}

// Picks the builder for the record's type and hands the built object to CompleteRecreation, which
// does the steps common to all types. The builders return null for whatever they refuse, and by
// then they have cleaned up after themselves. Exceptions end here: they are logged and reported as
// false, so a bad record does not stop the caller.
bool ZynProject::CreateObjectsFromProperties(ZynObjectPropertiesRecord& record, bool fromFile,
    const FileFaceStates& faces, bool meshed, const QList<ZynModifiedObjectParameters>& history)
{
    try {
        const int type = record.objectType;
        // A free draw is left out of this early test because a record for a point step carries the
        // GUID of the outline already in the layer. Refused here, such a step could never be
        // replayed; RecreateFreeDraw makes the test itself once it knows that it has to build a
        // new object.
        if (type != ZYN_FREE_DRAW && IsRecordGuidTaken(record))
            return false;
        ZynObject* object = nullptr;
        if (type >= 1 && type <= 16) {
            object = RecreatePrimitive(record, fromFile);
        } else if (type == ZYN_MODIFIED_OBJECT) {
            object = RecreateModifiedObject(record, fromFile, history);
        } else if (type == ZYN_GROUP_OBJECT) {
            object = RecreateGeometryGroup(record, fromFile);
        } else if (type == ZYN_SYSTEM_OBJECT) {
            object = RecreateSystem(record);
        } else if (type == ZYN_FREE_DRAW && !fromFile) {
            // The flag tells two null results apart: a step that was fully handled without a new
            // object, which counts as success, and a failure. A free draw read from a file does
            // not enter this branch and ends in the null test below; CreateFreeDrawFromProperties
            // builds those.
            bool done = false;
            object = RecreateFreeDraw(record, done);
            if (done)
                return true;
        } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
            object = RecreateSystemGroup(record, fromFile);
        }
        if (!object)
            return false;
        return CompleteRecreation(object, record, fromFile, faces, meshed);
    } catch (const std::exception& error) {
        ZynLogException("ZynProject::CreateObjectsFromProperties", error.what());
    } catch (...) {
        ZynLogException("ZynProject::CreateObjectsFromProperties");
    }
    return false;
}

// Builds the base geometry, inserts the object into its layer, then applies the recorded transform
// and derives shape, mesh and faces from the result. For a file entry, CompleteRecreation places
// the object and initialises its faces afterwards; for a replayed record that work is finished
// here.
ZynObject* ZynProject::RecreatePrimitive(ZynObjectPropertiesRecord& record, bool fromFile)
{
    ZynLayer* layer = FindRecordLayer(record, fromFile);
    if (!layer) {
        ZynLog(ZYN_LOG_ERROR, kMissingLayer);
        return nullptr;
    }
    const auto type = ZYN_OBJECT_TYPE(record.objectType);
    // The unique_ptr owns the object until the insertion, so an early return or an exception
    // before that point destroys it.
    std::unique_ptr<ZynObject> created(ZynObjectFactory::CreateObjectForProject(this, type, false));
    if (!created)
        return nullptr;
    ZynObject* object = created.get();
    if (m_settings)
        object->SetRepresentationValue(m_settings->geometryRepresentation);
    // A replayed object is built in the frame its recorded transform maps
    // from, so that the transforms recorded around it replay as they were.
    const bool ownFrame = !fromFile && record.transform;
    // The recorded centre already includes the transform, so it is taken back before the geometry
    // is built. With a transform that moves by 10 along x and a recorded centre at x = 12, the
    // object is built at x = 2, and ApplyTransform further down brings it to 12 again. Without
    // this step it would end at 22.
    double centre[3] = { record.centre[0], record.centre[1], record.centre[2] };
    if (ownFrame)
        record.transform->GetLinearInverse()->TransformPoint(centre, centre);
    object->SetCenterPosition(centre[0], centre[1], centre[2]);
    setRotation(object, record.rotation);
    object->CreateGeometry();
    // Recorded points of a replayed primitive are handed over together with the transform, to
    // match the frame chosen above. In the other cases they become the object's input as they are.
    auto* primitive = dynamic_cast<ZynPrimitive*>(object);
    if (ownFrame && primitive && record.outputData)
        primitive->RestoreOutputPoints(record.outputData, record.transform);
    else if (record.outputData)
        object->SetInput(record.outputData);
    object->SetName(record.name);
    AdoptRecordGuid(object, record.id);
    // The layer is set before the insertion because DiscardRecreatedObject reads it from the
    // object when the insertion is refused.
    object->SetLayer(layer);
    if (m_settings) {
        object->ShowLayerColour(m_settings->showLayerColour);
        object->SetLabelVisibility(m_settings->showAnnotations);
    }
    object->SetGrouped(record.grouped);
    if (!InsertRecreatedObject(layer, created.release()))
        return nullptr;
    object->SetOffsetObject(record.offsetObject);
    if (record.transform)
        object->ApplyTransform(record.transform, true);
    // A trapezoid gets its four dimensions in both the initial and the current properties, so the
    // two sets agree. The other primitives work theirs out from the scale, which is why the
    // transform has to be applied first.
    if (type == ZYN_TRAPEZOID) {
        // A trapezoid keeps its scale at 1: its dimensions are its base.
        for (ZynPrimitiveProperties* properties :
            { object->GetInitialProperties(), object->GetProperties() }) {
            if (!properties)
                continue;
            properties->rearWidth = float(record.rearWidth);
            properties->width = float(record.width);
            properties->height = float(record.height);
            properties->depth = float(record.depth);
        }
    } else {
        object->UpdateDimensionsFromScale();
    }
    // An object built in its own frame takes its placement from the transform just applied;
    // otherwise the recorded angles are written again and stand as recorded.
    if (ownFrame)
        object->SyncPlacementFromTransform();
    else
        setRotation(object, record.rotation);
    // The shape has to exist before the test below, since the faces are meshed from it and with
    // the object's transform.
    object->BuildShape();
    object->UpdateMapper();
    if (object->HasOccShape())
        object->RemeshFaces(object->GetTransform());
    // For a file entry these two steps wait until CompleteRecreation has moved the object to its
    // final place.
    if (!fromFile) {
        object->InitializeFaces();
        object->ComputeFaceNormals();
    }
    // An object read from a file has no pressure map yet, and the file is read
    // off the GUI thread, where the views must not be touched.
    if (applyRecordFaces(object, record) && !fromFile)
        ZynSceneObservers::OfModel().OnSurfaceResultsInvalidated(object->GetGUID());
    hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(object, false);
    if (m_settings && m_settings->meshType == 2)
        RemoveMeshFiles(object);
    RelinkSectionPlane(object, record.sectionPlaneSystemId);
    return object;
}

// A section plane whose deletion is undone is its system's plane again, so
// that deleting the system takes it along.
void ZynProject::RelinkSectionPlane(ZynObject* plane, const QString& systemId)
{
    // An empty id, a missing system and an id that belongs to something other than a system all
    // give null here, and the plane is then left as an ordinary object.
    auto* system = systemId.isEmpty() || !m_layerManager
        ? nullptr
        : dynamic_cast<ZynSystemObject*>(m_layerManager->GetObject(systemId));
    // A system that already has a section plane keeps it; a second plane never replaces the first.
    if (!system || !system->GetSectionPlane().isEmpty() || !plane->GetProperties())
        return;
    // The link has two halves, a mark on the plane and the plane's GUID in the system. The GUID
    // must be final by now, which is why RecreatePrimitive calls this after it has adopted the
    // recorded id.
    plane->GetProperties()->SetSectionPlane(true);
    system->SetSectionPlane(plane->GetGUID());
    hub()->EmitUpdateObjectSettings(false);
}

// Works from a stored shape instead of base geometry. The shape is taken back through a frame,
// meshed there, and then brought forward again by applying that frame, so that the object ends up
// with both the right position and a transform that explains it. A record without a shape is
// placed by its properties alone.
ZynObject* ZynProject::RecreateModifiedObject(
    ZynObjectPropertiesRecord& record, bool fromFile, const QList<ZynModifiedObjectParameters>& history)
{
    ZynLayer* layer = FindRecordLayer(record, fromFile);
    if (!layer)
        return nullptr;
    std::unique_ptr<ZynObject> created(
        ZynObjectFactory::CreateObjectForProject(this, ZYN_MODIFIED_OBJECT, false));
    if (!created)
        return nullptr;
    ZynObject* object = created.get();
    double centre[3] = { record.centre[0], record.centre[1], record.centre[2] };
    // The angles must be in the properties before the frame for a file shape is composed further
    // down.
    setRotation(object, record.rotation);
    // As a primitive: a replayed object keeps the frame of its recorded
    // transform. A shape read from a file was saved where it stood, turned by
    // the recorded angles: its frame is that turn about the saved centre, so
    // that the angles do not turn it a second time.
    vtkSmartPointer<vtkTransform> frame;
    // A replayed record shares its transform with the frame, so the frame must not be changed.
    // With neither a usable transform nor a file shape the frame stays null, and that later
    // selects placement by properties.
    if (record.shape && !fromFile && record.transform) {
        frame = record.transform;
    } else if (record.shape && fromFile) {
        frame = vtkSmartPointer<vtkTransform>::New();
        // A point passes through these steps from the last to the first: centre to the origin,
        // turn, and back. With the centre at (5, 0, 0) and a turn of 90 degrees about z, the point
        // (6, 0, 0) becomes (1, 0, 0), then (0, 1, 0), then (5, 1, 0). The centre itself does not
        // move.
        frame->Translate(centre);
        object->ComposeRotation(frame);
        frame->Translate(-centre[0], -centre[1], -centre[2]);
    }
    const bool ownFrame = frame != nullptr;
    TopoDS_Shape shape = record.shape ? *record.shape : TopoDS_Shape();
    if (ownFrame && !frame->GetMatrix()->IsIdentity()) {
        // Inverse changes a transform in place. The copy keeps the frame intact, both for
        // ApplyTransform below and for the record, which may own that same transform and need it
        // for the next replay.
        vtkNew<vtkTransform> inverse;
        inverse->DeepCopy(frame);
        inverse->Inverse();
        // Shape and centre go back together; if one of them stayed behind, the object would be
        // shifted against its own centre once the frame is applied.
        shape = PlaceShapeByTransform(shape, inverse);
        inverse->TransformPoint(centre, centre);
    }
    // A shape read from the file was read for this object alone; a record
    // replayed by undo keeps its shape for the next replay.
    if (record.shape && fromFile)
        object->AdoptOccShape(shape);
    else if (record.shape)
        object->SetOccShape(shape);
    object->SetName(record.name);
    AdoptRecordGuid(object, record.id);
    object->SetLayer(layer);
    if (m_settings) {
        object->SetRepresentationValue(m_settings->geometryRepresentation);
        object->ShowLayerColour(m_settings->showLayerColour);
    }
    object->SetGrouped(record.grouped);
    object->SetCenterPosition(centre[0], centre[1], centre[2]);
    // The display data comes from the shape already taken back into the frame, so applying the
    // frame below places it once and not twice.
    if (record.shape) {
        auto data = vtkSmartPointer<vtkPolyData>::New();
        ConvertShapeToPolyData(shape, data, 0.5);
        object->SetInput(data);
    }
    object->UpdateMapper();
    // Either the frame places the object and the properties follow it, or the properties place the
    // object. Doing both would turn it twice.
    if (ownFrame) {
        object->ApplyTransform(frame, true);
        object->SyncPlacementFromTransform();
    } else {
        object->MoveToPropertiesPosition(true, false);
    }
    object->BuildShape();
    if (!InsertRecreatedObject(layer, created.release()))
        return nullptr;
    object->BuildShape();
    if (!fromFile) {
        object->InitializeFaces();
        object->ComputeFaceNormals();
    }
    applyRecordFaces(object, record);
    if (object->HasOccShape())
        object->RemeshFaces(object->GetTransform());
    hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(object, false);
    // The history goes in last, onto the finished object; an empty one leaves the object's
    // parameters alone.
    if (auto* modified = dynamic_cast<ZynModifiedObject*>(object); modified && !history.isEmpty())
        modified->SetModifiedObjectParameters(history);
    return object;
}

// The first half shared by the group re-creations: it finds the layer, creates the empty group and
// collects the members that exist. The results are returned in start, whose unique_ptr still owns
// the group, so a caller that stops early destroys it. The members still belong to whoever held
// them.
bool ZynProject::BeginGroupRecreation(
    const ZynObjectPropertiesRecord& record, bool fromFile, int groupType, GroupRecreation& start)
{
    start.layer = FindRecordLayer(record, fromFile);
    if (!start.layer)
        return false;
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    start.created.reset(ZynObjectFactory::CreateObjectForProject(this, ZYN_OBJECT_TYPE(groupType), false));
    start.group = dynamic_cast<ZynObjectAssembly*>(start.created.get());
    if (!start.group)
        return false;
    // Runs parallel to start.members and not to record.memberIds, since some ids may be skipped
    // below.
    QList<const double*> angles;
    for (int i = 0; i < record.memberIds.size(); ++i) {
        ZynObject* member = m_layerManager->GetObject(record.memberIds[i]);
        // An id without an object, or one listed twice, is passed over. With ids A, X and B, where
        // X no longer exists, the members are A and B, and their angles start at the values 0 and
        // 6 of the record's list.
        if (!member || start.members.contains(member))
            continue;
        start.members.append(member);
        // Each member has three angles in one flat list, so the third member needs at least 9
        // values. A list that is too short gives a null pointer for that member. The pointers lead
        // into the record's own list, which therefore must not change while they are in use.
        angles.append(
            record.memberRotations.size() >= 3 * (i + 1) ? record.memberRotations.data() + 3 * i : nullptr);
    }
    // Members that an ungroup left in the model go back into the group's
    // frame, with the angles they had in it; members re-created from their
    // own records are in it already.
    if (!fromFile && record.transform) {
        for (int i = 0; i < start.members.size(); ++i) {
            if (!start.members[i]->IsGrouped())
                start.group->ReturnToGroupFrame(start.members[i], record.transform, angles[i]);
        }
    }
    return true;
}

// Takes the members out of their layers' lists without deleting them, because the group receives
// the same pointers right afterwards. Members without a layer are passed over.
void ZynProject::TakeMembersFromLayers(const QList<ZynObject*>& members)
{
    for (ZynObject* member : members) {
        if (ZynLayer* memberLayer = member->GetLayer())
            memberLayer->RemoveObject(member->GetGUID());
    }
}

// Gathers the members into a new group, inserts it and then places it as a whole. The members must
// exist already, as they are looked up by GUID and not built here. Shape, mapper, mesh and faces
// come after the placement because they depend on it.
ZynObject* ZynProject::RecreateGeometryGroup(ZynObjectPropertiesRecord& record, bool fromFile)
{
    GroupRecreation start;
    if (!BeginGroupRecreation(record, fromFile, ZYN_GROUP_OBJECT, start))
        return nullptr;
    // The two raw pointers are kept because the owning pointer in start is given up at the
    // insertion.
    ZynLayer* layer = start.layer;
    ZynObjectAssembly* group = start.group;
    TakeMembersFromLayers(start.members);
    AdoptRecordGuid(group, record.id);
    group->SetMembers(start.members);
    group->SetName(record.name);
    group->SetLayer(layer);
    // If this is refused, the group is destroyed, but its members are not: DiscardRecreatedObject
    // ungroups them and puts them back into a layer. The group's layer, set just above, is the
    // fallback for a member that has none.
    if (!InsertRecreatedObject(layer, start.created.release()))
        return nullptr;
    // This depends on the members, so it must follow SetMembers: a group with a system in it is
    // shown like the systems, another one like geometry.
    if (m_settings)
        group->SetRepresentationValue(group->ContainsSystemObject() ? m_settings->objectRepresentation
                                                                    : m_settings->geometryRepresentation);
    if (record.multilevelVisualAid) {
        group->SetMultilevelVisualAidPoints(record.multilevelPoints);
        group->SetMultilevelVisualAid(true);
        group->SetMultilevelValue(record.multilevelValue);
        hub()->EmitUpdateMultiLevelPoints(record.multilevelPoints);
    }
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    if (record.transform) {
        group->ApplyTransform(record.transform, true);
        // Placed by its own transform also before the views give it actors.
        group->SyncPlacementFromTransform();
    }
    // Written after the placement was synchronised, so the recorded angles are the ones that stay
    // in the properties.
    setRotation(group, record.rotation);
    group->BuildShape();
    group->UpdateMapper();
    if (m_settings)
        group->ShowLayerColour(m_settings->showLayerColour);
    if (group->HasOccShape())
        group->RemeshFaces(group->GetTransform());
    if (!fromFile) {
        group->InitializeFaces();
        group->ComputeFaceNormals();
    }
    applyRecordFaces(group, record);
    hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(group, false);
    // A flagged member affects the prediction as a whole, so all results are dropped here and not
    // just those of one surface, and the prediction is marked as outdated.
    if (group->AnyMemberStateFlag()) {
        ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
        hub()->EmitClearMVTrace();
        m_predictionOutdated = true;
    }
    return group;
}

// Serves two kinds of record: a step in an outline still being drawn, which only moves points of
// the existing object, and a complete outline, which is built anew. The done flag is set for the
// first kind and for a record without points; the null result then means success.
ZynObject* ZynProject::RecreateFreeDraw(ZynObjectPropertiesRecord& record, bool& done)
{
    done = false;
    ZynLayer* layer = FindRecordLayer(record, false);
    if (!layer)
        return nullptr;
    if (!record.freeDrawPoints) {
        done = true; // nothing to build
        return nullptr;
    }
    const vtkIdType pointCount = record.freeDrawPoints->GetNumberOfPoints();
    // All three conditions are needed for a step: at least two points, an outline in progress and
    // a record not marked as finished. A record with a single point, or one that arrives when
    // nothing is being drawn, falls through and builds a new object.
    if (pointCount >= 2 && m_freeDrawObject && !record.freeDrawFinished) {
        // A point step of the outline being drawn: move its points.
        done = true;
        // The layer decides which object is the current drawing. If it has no free draw under this
        // GUID, the current drawing becomes null and the step still counts as handled.
        auto* drawing = dynamic_cast<ZynFreeDraw*>(layer->GetObject(record.id));
        m_freeDrawObject = drawing;
        if (drawing) {
            drawing->UpdatePoints(
                record.freeDrawPoints, record.freeDrawClosed, false, GetFreeDrawRubberBand());
            hub()->EmitUpdateFreeDrawPoints(drawing->GetFreeDrawPoints(), drawing->IsPending());
            // Faces are set up here only once the outline is closed.
            if (drawing->IsClosed()) {
                drawing->InitializeFaces();
                drawing->ComputeFaceNormals();
            }
        }
        return nullptr;
    }

    // Asked only now, because a step handled above is expected to find its own outline under this
    // GUID.
    if (IsRecordGuidTaken(record))
        return nullptr;
    std::unique_ptr<ZynObject> created(ZynObjectFactory::CreateObjectForProject(this, ZYN_FREE_DRAW, false));
    auto* drawing = dynamic_cast<ZynFreeDraw*>(created.get());
    if (!drawing)
        return nullptr;
    drawing->RestoreFromRecord(record);
    if (drawing->GetGUID() != record.id)
        AdoptRecordGuid(drawing, record.id); // logs the refusal
    drawing->SetLayer(layer);
    if (m_settings) {
        drawing->ShowLayerColour(m_settings->showLayerColour);
        drawing->SetLabelVisibility(m_settings->showAnnotations);
        drawing->SetRepresentationValue(m_settings->geometryRepresentation);
    }
    if (!InsertRecreatedObject(layer, created.release()))
        return nullptr;
    // Set after the insertion, so that a refused object never becomes the current drawing. Later
    // point steps depend on this pointer to reach the branch above.
    m_freeDrawObject = drawing;
    if (!record.freeDrawFinished)
        drawing->UpdatePoints(record.freeDrawPoints, record.freeDrawClosed, false, nullptr);
    hub()->EmitUpdateFreeDrawPoints(drawing->GetFreeDrawPoints(), false);
    if (record.multilevelVisualAid) {
        drawing->SetMultilevelVisualAidPoints(record.multilevelPoints);
        drawing->SetMultilevelVisualAid(true);
        drawing->SetMultilevelValue(record.multilevelValue);
        hub()->EmitUpdateMultiLevelPoints(record.multilevelPoints);
    }
    drawing->InitializeFaces();
    drawing->ComputeFaceNormals();
    if (drawing->HasOccShape())
        drawing->RemeshFaces(drawing->GetTransform());
    applyRecordFaces(drawing, record);
    hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(drawing, false);
    if (m_settings && m_settings->meshType == 2)
        RemoveMeshFiles(drawing);
    return drawing;
}

// The last stage for objects built by CreateObjectsFromProperties. File entries are placed,
// checked against the limits and given their saved face states; after that, file entries and
// replayed ones alike are added to the geometry and queued for meshing. A false return means that
// the object has been destroyed.
bool ZynProject::CompleteRecreation(ZynObject* object, ZynObjectPropertiesRecord& record, bool fromFile,
    const FileFaceStates& faces, bool meshed)
{
    const int type = object->GetObjectType();
    if (fromFile) {
        // The values must be in the properties before the move, and the move must come before the
        // limit test, which looks at the position reached. Shape, faces and normals are then made
        // for that position.
        setPropertiesFromRecord(object, record);
        if (!object->MoveToPropertiesPosition(true, false) || !object->IsPositionWithinLimits()) {
            // Dropped like the entries the geometry reader leaves out; the
            // load reports how many.
            NoteDroppedGeometryEntry();
            DiscardRecreatedObject(object);
            return false;
        }
        if (object->HasOccShape())
            object->RemeshFaces(object->GetTransform());
        // Objects of the modified kinds keep the shape they already have; the others have theirs
        // rebuilt from the properties just set.
        if (!IsModifiedObjectType(ZYN_OBJECT_TYPE(type))) {
            object->BuildShape();
            object->UpdateMapper();
        }
        object->InitializeFaces();
        if (type != ZYN_SYSTEM_OBJECT)
            object->ComputeFaceNormals();
        if (type == ZYN_SYSTEM_OBJECT || object->HasPredictionFace())
            ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
        // Follows InitializeFaces, so the saved states land on the faces the object finally has.
        // The mesh flag is set next and is read further down to decide about the queue.
        ApplyFileFaceStates(object, faces);
        object->SetMeshed(meshed);
        // A multilevel visual aid is counted under its own key, whatever type of object carries
        // it.
        RegisterRecreatedName(record.multilevelVisualAid ? ZYN_MULTILEVEL_VISUAL_AID : type, record.name);
    }

    if (type != ZYN_SYSTEM_OBJECT && type != ZYN_SYSTEM_GROUP_OBJECT) {
        InsertGeometry(object);
        object->SetReferencePointId(vtkIdType(record.referencePointId));
        if (object->IsMultilevelVisualAid() && record.referencePosition.size() >= 3) {
            object->SetFixedReferencePosition(
                record.referencePosition[0], record.referencePosition[1], record.referencePosition[2]);
            // A group used as a visual aid has a separate recorded angle about z. It is written to
            // the properties first and takes effect through the move.
            if (type == ZYN_GROUP_OBJECT) {
                if (ZynPrimitiveProperties* properties = object->GetProperties())
                    properties->rotZ = float(record.multilevelRotationZ);
                object->MoveToPropertiesPosition(true, false);
            }
        }
    }
    // A replayed object is queued whatever its mesh flag says; a file entry only when it was saved
    // without a mesh.
    const bool queue = !fromFile || !object->IsMeshed();
    if (type != ZYN_SYSTEM_OBJECT && type != ZYN_GROUP_OBJECT && object->HasPredictionFace() && queue)
        hub()->EmitAddObjToMeshList(object);
    if (isGroupType(type)) {
        auto* group = dynamic_cast<ZynObjectAssembly*>(object);
        // A group that contains a system is not meshed as one object, and its members keep their
        // own entries and files.
        if (group && !group->ContainsSystemObject() && group->HasPredictionFace() && queue) {
            // The group is meshed as one object.
            hub()->EmitAddObjToMeshList(group);
            for (ZynObject* member : group->GetMembers()) {
                if (member && member->HasPredictionFace()) {
                    // A member may have queued itself when it was re-created before its group. Its
                    // entry and its face mesh files go, since the group's mesh now covers it.
                    hub()->EmitRemoveObjFromMeshList(member);
                    DeleteFaceMeshFiles(member, false);
                }
            }
        }
    }
    // Shown as its layer is: a scene update during the re-creation, a bulk
    // update, left it hidden, and a hidden system is neither drawn nor predicted.
    if (!fromFile && !object->IsGrouped())
        if (ZynLayer* layer = object->GetLayer())
            object->SetPickable(layer->IsVisible());
    return true;
}

void ZynProject::ApplyFileFaceStates(ZynObject* object, const FileFaceStates& faces)
{
    // A rename changes only the names of the face renamed.
    const QHash<int, QString> names = ZynFaceNamesById(*object);
    // The prediction list sets how many faces are visited; the other lists may be shorter, and a
    // face beyond their end keeps that state. With 6 prediction and 4 through states, faces 4 and
    // 5 get a prediction state and no through state. A missing offset counts as 0.
    for (int i = 0; i < faces.prediction.size(); ++i) {
        object->SetFacePredictionState(i, faces.prediction[i], faces.offsets.value(i), true, true);
        if (i < faces.through.size())
            object->SetFaceThroughState(i, faces.through[i], true, nullptr);
        if (i < faces.reflective.size())
            object->SetFaceReflectiveState(i, faces.reflective[i]);
        if (i < faces.partialPrediction.size())
            object->SetPartialPredictionState(i, faces.partialPrediction[i]);
        if (i < faces.partialThrough.size())
            object->SetPartialThroughState(i, faces.partialThrough[i]);
        if (i < faces.partialReflective.size())
            object->SetPartialReflectiveState(i, faces.partialReflective[i]);
        // An empty saved name means that the face keeps the name it has.
        if (i < faces.names.size() && !faces.names[i].isEmpty())
            object->RenameFace(names.value(i), faces.names[i]);
    }
}

// Keeps the used names by type and raises the type's counter once for each new name. If "Box 1" is
// registered twice under one type, the list holds it once and the counter goes up by one.
void ZynProject::RegisterRecreatedName(int key, const QString& name)
{
    const auto type = ZYN_OBJECT_TYPE(key);
    auto entry = m_usedNames.find(type);
    if (entry == m_usedNames.end()) {
        m_usedNames.insert(type, { name });
        m_typeCounters.Increment(key, false);
    } else if (!entry->contains(name)) {
        entry->append(name);
        m_typeCounters.Increment(key, false);
    }
}

// Destroys an object whose re-creation failed, before or after its insertion. Whatever else still
// refers to it is cleared first: group name, members, system registration and current drawing. The
// caller must not use the pointer afterwards.
void ZynProject::DiscardRecreatedObject(ZynObject* object)
{
    if (!object)
        return;
    ZynLayer* layer = object->GetLayer();
    if (auto* group = dynamic_cast<ZynObjectAssembly*>(object);
        group && isGroupType(object->GetObjectType())) {
        // The group's name must not outlive it, and its members stay in the
        // project as ordinary objects the geometry writer saves.
        ForgetGroupName(group);
        // The list is copied before the group is emptied. The group must have no members when it
        // is destroyed, and the loop below still needs them.
        const QList<ZynObject*> members = group->GetMembers();
        group->SetMembers({});
        for (ZynObject* member : members) {
            if (!member)
                continue;
            member->SetGrouped(false);
            // A member goes back to its own layer or, failing that, to the group's. With neither
            // there is no owner left for it, so it is deleted.
            ZynLayer* home = member->GetLayer() ? member->GetLayer() : layer;
            if (home) {
                member->SetLayer(home);
                home->InsertObject(member);
            } else {
                delete member;
            }
        }
    } else if (object->GetObjectType() == ZYN_SYSTEM_OBJECT
        && (m_groupedLoudspeakers.value(object->GetName()) == object
            || m_groupedMicrophones.value(object->GetName()) == object)) {
        // Reached only when the registered entry is this very object. A refused duplicate with the
        // same name therefore leaves the registration of the existing system alone.
        ForgetSystemObject(object);
    }
    if (m_freeDrawObject == object)
        m_freeDrawObject = nullptr;
    RemoveGeometry(object, false);
    // The layer may hold another object under this GUID: that one stays.
    if (layer && layer->GetObject(object->GetGUID()) == object) {
        // The pick list works by GUID, so it is cleaned only when the GUID really stands for this
        // object. When another object holds it, that object stays picked.
        m_pickedObjectIds.removeAll(object->GetGUID());
        layer->DeleteObject(object->GetGUID());
    } else {
        // One of the two branches frees the object, never both: the layer deletes what it holds,
        // and an object that it does not hold is deleted directly.
        delete object;
    }
}

// Re-creates an extrusion by sweeping a recorded profile. It does not pass through
// CompleteRecreation; the fromFile block below does the matching work for file entries, namely
// limit test, face states, name and geometry. It needs a profile and parameters and returns false
// without them.
bool ZynProject::CreatePrimitiveFromProperties(ZynObjectPropertiesRecord& record,
    const QList<double>& profilePoints, const ZynExtrudeModifierProperties* parameters, bool fromFile,
    const FileFaceStates& faces, bool meshed)
{
    if (profilePoints.isEmpty() || !parameters)
        return false;
    ZynLayer* layer = FindRecordLayer(record, fromFile);
    if (!layer || IsRecordGuidTaken(record))
        return false;
    // The parameters choose the class of object: 1 sweeps along an angle, 0 along a line, and
    // other values are refused before anything is created.
    const int kind = parameters->GetExtrusionType();
    ZYN_OBJECT_TYPE type;
    if (kind == 1)
        type = ZYN_ANGULAR_EXTRUSION;
    else if (kind == 0)
        type = ZYN_LINEAR_EXTRUSION;
    else
        return false;
    try {
        std::unique_ptr<ZynObject> created(ZynObjectFactory::CreateObjectForProject(this, type, false));
        auto* extrusion = dynamic_cast<ZynExtrusionPrimitive*>(created.get());
        if (!extrusion)
            return false;
        extrusion->SetObjectType(type);
        // The three profile angles come from two places in the record: the first two from
        // profileRotation, the third from its own field.
        const double rotation[3]
            = { record.profileRotation[0], record.profileRotation[1], record.profileRotationZ };
        extrusion->SetBaseProfileFromRecord(profilePoints, rotation, *parameters);
        extrusion->SetName(record.name);
        AdoptRecordGuid(extrusion, record.id);
        extrusion->SetLayer(layer);
        if (m_settings) {
            extrusion->SetRepresentationValue(m_settings->geometryRepresentation);
            extrusion->ShowLayerColour(m_settings->showLayerColour);
        }
        extrusion->SetGrouped(record.grouped);
        extrusion->SetCenterPosition(record.centre[0], record.centre[1], record.centre[2]);
        TopoDS_Shape swept;
        extrusion->BuildSweptShape(swept);
        extrusion->MoveToPropertiesPosition(true, false);
        extrusion->InitializeFaces();
        extrusion->ComputeFaceNormals();
        extrusion->BuildShape();
        extrusion->UpdateMapper();
        // The extrusion is complete before it enters the layer. Until then the unique_ptr destroys
        // it if one of the steps throws.
        if (!InsertRecreatedObject(layer, created.release()))
            return false;
        applyRecordFaces(extrusion, record);
        if (extrusion->HasOccShape())
            extrusion->RemeshFaces(extrusion->GetTransform());
        hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(extrusion, false);
        if (fromFile) {
            // The recorded placement and dimensions replace those that came from the sweep, so the
            // object is moved, shaped, meshed and given faces a second time. The result of the
            // move is kept while the shape is rebuilt, and the entry stays only if both the move
            // and the position are accepted.
            setPropertiesFromRecord(extrusion, record);
            const bool inside = extrusion->MoveToPropertiesPosition(true, false);
            extrusion->BuildShape();
            extrusion->UpdateMapper();
            if (!inside || !extrusion->IsPositionWithinLimits()) {
                NoteDroppedGeometryEntry();
                DiscardRecreatedObject(extrusion);
                return false;
            }
            if (extrusion->HasOccShape())
                extrusion->RemeshFaces(extrusion->GetTransform());
            extrusion->InitializeFaces();
            extrusion->ComputeFaceNormals();
            if (extrusion->HasPredictionFace())
                ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
            ApplyFileFaceStates(extrusion, faces);
            extrusion->SetMeshed(meshed);
            RegisterRecreatedName(type, record.name);
            InsertGeometry(extrusion);
            if (m_settings && m_settings->meshType == 2)
                RemoveMeshFiles(extrusion);
        }
        return true;
    } catch (...) {
        ZynLogException("ZynProject::CreatePrimitiveFromProperties");
        return false;
    }
}

// Restores a finished outline in one go, without the step logic of RecreateFreeDraw. The outline
// is inserted into its layer first; its faces, saved states and mesh data follow for file entries.
bool ZynProject::CreateFreeDrawFromProperties(ZynObjectPropertiesRecord& record, bool fromFile,
    const FileFaceStates& faces, bool meshed, int triangleCount)
{
    if (IsRecordGuidTaken(record))
        return false;
    ZynLayer* layer = FindRecordLayer(record, fromFile);
    ZynFreeDraw* drawing = nullptr;
    if (layer) {
        std::unique_ptr<ZynObject> created(
            ZynObjectFactory::CreateObjectForProject(this, ZYN_FREE_DRAW, false));
        drawing = dynamic_cast<ZynFreeDraw*>(created.get());
        if (drawing) {
            drawing->RestoreFromRecord(record);
            if (fromFile && record.freeDrawPoints) {
                // A file holds the outline in model coordinates, already
                // turned and scaled: back through the transform, not twice through it.
                QList<double> values;
                for (vtkIdType i = 0; i < record.freeDrawPoints->GetNumberOfPoints(); ++i) {
                    // GetPoint returns a buffer that the next call may overwrite, so the
                    // coordinates are copied at once. They are stored flat: 4 points give 12
                    // values.
                    const double* point = record.freeDrawPoints->GetPoint(i);
                    values << point[0] << point[1] << point[2];
                }
                drawing->SetFreeDrawPoints(values);
            }
            if (drawing->GetGUID() != record.id)
                AdoptRecordGuid(drawing, record.id);
            drawing->SetLayer(layer);
            if (!InsertRecreatedObject(layer, created.release()))
                return false;
        }
    }
    // Done before the null test, so the name counts as used even when the layer was missing or no
    // outline could be created. An entry refused for its GUID has returned earlier and is not
    // counted.
    RegisterRecreatedName(
        record.multilevelVisualAid ? ZYN_MULTILEVEL_VISUAL_AID : ZYN_FREE_DRAW, record.name);
    if (!drawing)
        return false;
    InsertGeometry(drawing);
    if (fromFile) {
        drawing->InitializeFaces();
        drawing->SetMeshed(meshed);
        if (record.multilevelVisualAid) {
            drawing->SetMultilevelVisualAidPoints(record.multilevelPoints);
            drawing->SetMultilevelVisualAid(true);
            if (record.referencePosition.size() >= 3)
                drawing->SetFixedReferencePosition(
                    record.referencePosition[0], record.referencePosition[1], record.referencePosition[2]);
        }
        for (int i = 0; i < faces.prediction.size(); ++i) {
            drawing->SetFacePredictionState(i, faces.prediction[i], faces.offsets.value(i), true, true);
            if (i < faces.through.size())
                drawing->SetFaceThroughState(i, faces.through[i], true, nullptr);
            if (i < faces.reflective.size())
                drawing->SetFaceReflectiveState(i, faces.reflective[i]);
            if (i < faces.names.size() && !faces.names[i].isEmpty())
                drawing->RenameFace(drawing->GetFaceName(i), faces.names[i]);
        }
        drawing->SetMeshTriangleCount(triangleCount);
        // Must follow the loop that sets the prediction states and the call that sets the mesh
        // flag, since both decide whether the outline still needs a mesh.
        if (drawing->HasPredictionFace() && !drawing->IsMeshed())
            hub()->EmitAddObjToMeshList(drawing);
        if (m_settings && m_settings->meshType == 2)
            RemoveMeshFiles(drawing);
    }
    return true;
}

// Adds a rectangle given by its lower corner and size, with prediction switched on for its faces.
// With m_importPlane set it lies in the x-y plane, otherwise in the x-z plane, and minY and sizeY
// then run along z. The grid is adapted first if the rectangle does not fit the axis limits.
void ZynProject::AddPredictionPlane(float minX, float minY, float sizeX, float sizeY)
{
    ZynLayer* layer = m_layerManager ? m_layerManager->GetCurrentLayer() : nullptr;
    if (!layer || !m_gridSettings)
        return;
    ZynGridSettings& grid = *m_gridSettings;
    // The order is lowest and highest x, then y, then z. The sums are made in double so that they
    // do not lose digits in float. The axis across the plane takes the grid's present range.
    double box[6] = { minX, double(minX) + sizeX, 0, 0, 0, 0 };
    if (m_importPlane) {
        box[2] = minY;
        box[3] = double(minY) + sizeY;
        box[4] = grid.zMin();
        box[5] = grid.zMax();
    } else {
        box[2] = grid.yMin();
        box[3] = grid.yMax();
        box[4] = minY;
        box[5] = double(minY) + sizeY;
    }
    if (!ZynModelViewAxisLimits::GetInstance()->IsBoxInsideLimits(box)) {
        const double margin = 5.0;
        // The grid is set to the box plus 5 on each side. A box from -20 to 20 gives an origin of
        // -25 and an extent of 50, so the grid runs from -25 to 25. The box holds copies of the
        // old range, so changing the origins does not disturb the extents worked out after them.
        grid.xOrigin = box[0] - margin;
        grid.yOrigin = box[2] - margin;
        grid.zOrigin = box[4] - margin;
        grid.xExtent = box[1] - box[0] + 2 * margin;
        grid.yExtent = box[3] - box[2] + 2 * margin;
        grid.zExtent = box[5] - box[4] + 2 * margin;
        grid.AutoGrid = 1;
        ApplyGridLimitsToAxisLimits();
    }

    std::unique_ptr<ZynObject> created(ZynObjectFactory::CreateObjectForProject(this, ZYN_RECTANGLE, false));
    if (!created)
        return;
    ZynObject* plane = created.get();
    plane->SetName(GetNextObjectName(ZYN_RECTANGLE));
    if (m_settings)
        plane->SetRepresentationValue(m_settings->geometryRepresentation);
    // The rectangle is placed by its middle: a lower x of 2 and a size of 10 give a centre at 7.
    const double centreX = double(minX) + sizeX / 2.0;
    const double centreOther = double(minY) + sizeY / 2.0;
    if (m_importPlane)
        plane->SetCenterPosition(centreX, centreOther, 0.0);
    else
        plane->SetCenterPosition(centreX, 0.0, centreOther);
    plane->CreateGeometry();
    plane->SetLayer(layer);
    if (m_settings) {
        plane->ShowLayerColour(m_settings->showLayerColour);
        plane->SetLabelVisibility(m_settings->showAnnotations);
    }
    if (ZynPrimitiveProperties* properties = plane->GetProperties()) {
        // Depth runs along x and width along the second axis. The quarter turn about x raises that
        // second axis from y to z for the upright plane.
        properties->depth = sizeX;
        properties->width = sizeY;
        if (!m_importPlane)
            properties->rotX = 90.0f;
    }
    plane->MoveToPropertiesPosition(true, false);
    m_layerManager->InsertObjectInLayer(layer, created.release());
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    plane->BuildShape();
    plane->UpdateMapper();
    if (plane->HasOccShape())
        plane->RemeshFaces(plane->GetTransform());
    plane->InitializeFaces();
    plane->ComputeFaceNormals();
    for (int face = 0; face < plane->GetFaceCount(); ++face)
        plane->SetFacePredictionState(face, 1, 0.0, true, true);
    hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(plane, false);
}

void ZynProject::ApplyGridLimitsToAxisLimits()
{
    // The counter goes up with each call, also when there are no grid settings and the limits stay
    // as they are.
    ++m_gridLimitUpdates;
    if (m_gridSettings) {
        const ZynGridSettings& grid = *m_gridSettings;
        ZynModelViewAxisLimits::GetInstance()->SetLimits(
            grid.xMin(), grid.xMax(), grid.yMin(), grid.yMax(), grid.zMin(), grid.zMax());
    }
}

void ZynProject::ReportDroppedGeometryEntries()
{
    if (m_droppedGeometryEntries <= 0)
        return;
    // The count is taken and cleared before the message is shown, so the next load starts from
    // zero and the same entries are not reported twice.
    const int count = m_droppedGeometryEntries;
    m_droppedGeometryEntries = 0;
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral("%1 object(s) outside the Model View Axis Limits were not loaded.").arg(count),
        QString(), -1);
}

// Lengths are in UTF-16 units. "abcdef" cut to 3 gives "abc"; if the third unit is the first half
// of a surrogate pair, the result has 2 units. A length below 1 returns the name uncut, which also
// keeps the index below from becoming negative.
QString ZynProject::CutName(const QString& name, int length)
{
    if (name.size() <= length || length < 1)
        return name;
    // A surrogate pair stays whole.
    return name.left(name.at(length - 1).isHighSurrogate() ? length - 1 : length);
}

QString ZynProject::BoundedName(const QString& name, int length)
{
    const QString cut = CutName(name, length);
    // A cut always makes the name shorter, so comparing the sizes is enough to tell whether one
    // took place.
    if (cut.size() == name.size())
        return name;
    ++m_cutNames;
    // The name is filled in last, so a percent marker inside it is not replaced by a later
    // argument. It is limited to 64 characters to keep the log line short, and the logged size is
    // the real one, which may be one less than the limit.
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("A name of %1 characters was cut to %2: %3...")
            .arg(name.size())
            .arg(cut.size())
            .arg(name.left(64)));
    return cut;
}

void ZynProject::ReportCutNames()
{
    if (m_cutNames <= 0)
        return;
    // Cleared before the message for the same reason as the dropped entries: each cut is reported
    // once.
    const int count = m_cutNames;
    m_cutNames = 0;
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral("%1 name(s) of the project file were longer than their fields take (at most %2 "
                       "characters) and were cut to that length.")
            .arg(count)
            .arg(MaxNameLength),
        QString(), -1);
}
