// Grouping the picks and breaking groups up, aligning picks to a reference,
// mirrored copies and the extrusion check; each keeps the name maps, the
// mesh queue, centre lines and intersections consistent and records one action.
#include "model/project/ZynProject.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynAlignObjects.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynOffsetModifierProperties.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

namespace {

ZynObjectPropertiesMapper* hub()
{
    return ZynObjectPropertiesMapper::GetInstance();
}

} // namespace

// Returns 0 on success, the code of the failed check, or 1 when no assembly could be made. The
// steps depend on their order: places are noted while the members are still in their layers, the
// group is built, the mesh queue is switched over, and the action is recorded before the picks
// change.
int ZynProject::GroupPickedObjects()
{
    const QList<ZynObject*> objects = GetPickedObjects();
    if (const int code = CheckObjectsCanBeGrouped(objects))
        return code;
    // The first pick decides between a system group and a geometry group for the whole selection.
    const ZYN_OBJECT_TYPE type
        = objects.first()->GetObjectType() == ZYN_SYSTEM_OBJECT ? ZYN_SYSTEM_GROUP_OBJECT : ZYN_GROUP_OBJECT;
    // Must be filled before GetObjectsAssembly runs, which takes the objects out of their layers
    // and with that out of their listed places.
    QMap<QString, ZynListedPlace> listed;
    for (ZynObject* object : objects)
        listed.insert(
            object->GetGUID(), m_layerManager ? m_layerManager->GetListedPlace(object) : ZynListedPlace());
    auto* group = dynamic_cast<ZynObjectAssembly*>(GetObjectsAssembly(objects, type));
    if (!group)
        return 1;

    if (m_settings) {
        // Kept for the actors the views make next, as a re-created group's is.
        const int representation = type == ZYN_SYSTEM_GROUP_OBJECT ? m_settings->objectRepresentation
                                                                   : m_settings->geometryRepresentation;
        group->SetRepresentationValue(representation);
        group->SetRepresentation(representation);
    }
    group->RestoreFaceStates();
    group->SetPickable(true);
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    if (m_settings)
        group->ShowLayerColour(m_settings->showLayerColour);
    ZynSceneObservers::OfModel().OnRenderRequested();

    // A group that contains a system object leaves the mesh queue as it is.
    if (!group->ContainsSystemObject()) {
        // The group is meshed as one object.
        if (group->HasPredictionFace())
            hub()->EmitAddObjToMeshList(group);
        for (ZynObject* member : group->GetMembers()) {
            // Members leave the queue and lose their mesh files, since they would otherwise be
            // meshed a second time next to the group.
            hub()->EmitRemoveObjFromMeshList(member);
            DeleteFaceMeshFiles(member, false);
        }
    }

    if (m_actionExecution) {
        auto* operand = new ZynObjectPropertiesRecord;
        // No null check is needed on the layer manager here, as GetObjectsAssembly returns a group
        // only when there is one.
        if (ZynLayer* current = m_layerManager->GetCurrentLayer())
            operand->layerId = current->GetGUID();
        operand->objectType = type;
        operand->name = group->GetName();
        operand->id = group->GetGUID();
        operand->transform = vtkSmartPointer<vtkTransform>::New();
        // A deep copy, so that moving the group later does not alter the recorded transform.
        operand->transform->DeepCopy(group->GetTransform());
        double centre[3];
        group->GetCenterFromReference(centre);
        for (int i = 0; i < 3; ++i)
            operand->centre[i] = float(centre[i]);
        // Still the ids of the members: the group's own id is added to the picks after the record
        // is complete.
        operand->memberIds = m_pickedObjectIds;
        operand->memberListedPlaces = listed;
        operand->listedPlace = m_layerManager ? m_layerManager->GetListedPlace(group) : ZynListedPlace();
        if (const ZynPrimitiveProperties* properties = group->GetProperties()) {
            operand->rotation[0] = properties->rotX;
            operand->rotation[1] = properties->rotY;
            operand->rotation[2] = properties->rotZ;
        }
        operand->referencePointId = -1;
        operand->faceCount = group->GetFaceCount();
        // The four face lists are filled in step, so the same index in each refers to the same
        // face.
        for (int face = 0; face < group->GetFaceCount(); ++face) {
            operand->facePredictionStates.append(group->GetFacePredictionState(face));
            operand->faceThroughStates.append(group->GetFaceThroughState(face));
            operand->faceReflectiveStates.append(group->GetFaceReflectiveState(face));
            operand->facePredictionOffsets.append(group->GetFacePredictionOffset(face));
        }
        // Kind 1 stands for grouping in the action record; breaking up a group is recorded as 13.
        m_actionExecution->RecordAction(1, { operand });
    }

    AddPickedObject(group->GetGUID(), true);
    HighlightPickedObjects(true);
    return 0;
}

// Returns null for fewer than two objects, when the first has no layer, without a layer manager,
// or when the factory yields no assembly. These conditions are tested before any object leaves its
// layer, so a refusal changes nothing. The group goes into the layer of the first object, also
// when members come from other layers.
ZynObject* ZynProject::GetObjectsAssembly(const QList<ZynObject*>& objects, ZYN_OBJECT_TYPE type)
{
    ZynLogDebug("Get object assembly... Method ZynProject::GetObjectsAssembly Start");
    ZynObjectAssembly* group = nullptr;
    ZynLayer* layer = objects.isEmpty() ? nullptr : objects.first()->GetLayer();
    if (objects.size() >= 2 && layer && m_layerManager) {
        group = dynamic_cast<ZynObjectAssembly*>(ZynObjectFactory::CreateObjectForProject(this, type, true));
        if (group) {
            // The group owns its members: they leave their layers.
            for (ZynObject* object : objects) {
                // The objects are removed from the layer, not deleted, because the same pointers
                // become the members right after.
                if (ZynLayer* own = object->GetLayer())
                    own->RemoveObject(object->GetGUID());
            }
            group->SetMembers(objects);
            if (type == ZYN_SYSTEM_GROUP_OBJECT) {
                RegisterSystemGroupName(group);
            } else {
                // Faces are set up after SetMembers because a geometry group has no content to
                // derive them from before that. System groups skip this and get their name
                // registered instead.
                group->InitializeFaces();
                group->ResetFaceStates();
                group->ComputeFaceNormals();
            }
            m_layerManager->InsertObjectInLayer(layer, group);
            group->SetLayer(layer);
            m_typeCounters.Increment(type, false);
        }
    }
    ZynLogDebug("Method ZynProject::GetObjectsAssembly End");
    return group;
}

// Breaks up the picked groups and records them as one action. Locked objects, objects that are not
// groups and groups without a layer are passed over, and nothing is broken up when there is no
// action execution to record it.
void ZynProject::ExplodePickedObjects()
{
    ZynLogDebug("UnGroup the grouped objects... Method ZynProject::ExplodePickedObjects Start");
    // A copy, so the loop is not disturbed if the picks change while groups are being removed.
    const QList<QString> ids = m_pickedObjectIds;
    // Sent before the loop, while the objects named in the list still exist.
    ZynSceneObservers::OfModel().OnObjectsRemoving(ids);
    std::vector<ZynObjectPropertiesRecord*> operands;
    // The places before any of them goes: an undo puts each back there.
    const QHash<QString, ZynListedPlace> listed
        = m_layerManager ? m_layerManager->GetListedPlaces(ids) : QHash<QString, ZynListedPlace>();
    for (const QString& id : ids) {
        auto* group = dynamic_cast<ZynObjectAssembly*>(FindUnlockedObject(id));
        if (!group || !m_actionExecution)
            continue;
        const int type = group->GetObjectType();
        ZynLayer* layer = group->GetLayer();
        if ((type != ZYN_GROUP_OBJECT && type != ZYN_SYSTEM_GROUP_OBJECT) || !layer)
            continue;
        // Taken before BreakAssembly, since the members are needed afterwards to queue them for
        // meshing.
        const QList<ZynObject*> members = group->GetMembers();
        if (group->HasPredictionFace())
            RemoveObjectFromMeshing(group);
        // The members stay in the project: the undo gathers them again by id.
        m_actionExecution->CreateOperandFromObject(group, operands, true);
        // back() is the operand just created for this group. It gets the place noted before the
        // loop, because earlier passes may already have shifted the list.
        operands.back()->listedPlace = listed.value(id);
        if (type == ZYN_SYSTEM_GROUP_OBJECT)
            ForgetGroupName(group);
        // The operand above must be complete by now, as it describes the group with its members
        // still gathered.
        group->BreakAssembly(false);
        if (type == ZYN_GROUP_OBJECT) {
            for (ZynObject* member : members) {
                // Reverses what grouping did: the group has left the mesh queue, so members with a
                // prediction face go back in one by one.
                if (member->HasPredictionFace())
                    hub()->EmitAddObjToMeshList(member);
            }
        }
        // Comes last in the pass because `group` is used up to this point.
        layer->DeleteObject(id);
    }
    HighlightPickedObjects(false);
    if (!operands.empty())
        m_actionExecution->RecordAction(13, operands);
    hub()->EmitHidePropertiesWidgetUI();
    ZynSceneObservers::OfModel().OnRenderRequested();
    ZynLogDebug("Method ZynProject::ExplodePickedObjects End");
}

// Moves the unlocked picks to the reference along one axis. Nothing happens with fewer than two
// picks or without a reference.
void ZynProject::AlignPickedObjects(ZynObject* reference, int axis)
{
    if (m_pickedObjectIds.size() < 2 || !reference)
        return;
    std::vector<ZynObjectPropertiesRecord*> operands;
    QList<ZynObject*> aligned;
    QStringList alignedIds;
    bool predictionFace = false;
    bool nonThroughFace = false;
    for (const QString& id : m_pickedObjectIds) {
        ZynObject* object = GetObject(id);
        if (!object || object->IsLayerLocked())
            continue;
        // Recorded before Align moves anything, so the operands hold the placement to return to.
        // The reference is recorded too if it is picked and unlocked, although it is not moved.
        if (m_actionExecution)
            m_actionExecution->CreateOperandFromObject(object, operands, false);
        if (object->GetGUID() == reference->GetGUID())
            continue;
        aligned.append(object);
        alignedIds.append(id);
        // The flags are gathered over the moved objects to decide below which project-wide updates
        // are worth running.
        predictionFace = predictionFace || object->HasPredictionFace();
        nonThroughFace = nonThroughFace || object->HasNonThroughFace();
    }
    // Any axis other than 1 and 2 counts as x.
    const double factors[3]
        = { axis != 1 && axis != 2 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0 };
    ZynAlignObjects align;
    align.SetReferenceObject(reference);
    align.SetAxisFactors(factors);
    align.SetObjects(aligned);
    align.Align();

    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    // Results are dropped for the moved objects alone; the reference keeps its own.
    ZynSceneObservers::OfModel().OnSurfacesResultsInvalidated(alignedIds);
    for (ZynObject* object : aligned) {
        if (object->HasPredictionFace())
            hub()->EmitAddObjToMeshList(object);
    }
    // These updates follow Align because they have to work from the new positions. Centre lines
    // are refreshed when a moved object has a face that is not through, intersections when one has
    // a prediction face.
    if (nonThroughFace)
        UpdateAllCenteralLines();
    if (predictionFace)
        UpdateAllIntersections();
    // The recorded action takes over the operands; when none is recorded they are deleted here.
    if (m_actionExecution && !operands.empty())
        m_actionExecution->RecordAction(3, operands);
    else
        qDeleteAll(operands);
}

// Adds a mirrored copy to the layer of the original, names it, carries over its face states and
// records it. `axis` is 1 for y, 2 for z and x for any other value.
void ZynProject::MirrorPickedObjects(const QString& id, int axis, bool reflect)
{
    ZynObject* object = GetObject(id);
    ZynLayer* layer = object ? object->GetLayer() : nullptr;
    if (!object || !layer)
        return;
    double bounds[6];
    object->GetBounds(bounds);
    const int a = axis == 1 ? 1 : axis == 2 ? 2 : 0;
    // Mirrors the box through zero on the chosen axis. The two limits swap roles, so low is kept
    // before it is overwritten: 2 to 5 becomes -5 to -2.
    const double low = bounds[2 * a];
    bounds[2 * a] = -bounds[2 * a + 1];
    bounds[2 * a + 1] = -low;
    // Tested on the box before the copy exists, so a refusal leaves the project as it was.
    if (!ZynModelViewAxisLimits::GetInstance()->IsBoxInsideLimits(bounds)) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("Cannot perform Mirror Operation. Mirror Object is outside of Model View Axis "
                           "Limits Object out of bounds"),
            QString(), -1);
        return;
    }
    ZynObject* copy = object->GetMirroredOutput(axis, reflect);
    if (!copy)
        return;
    const int type = copy->GetObjectType();
    const bool geometry = type != ZYN_SYSTEM_OBJECT && type != ZYN_SYSTEM_GROUP_OBJECT;
    // Named as an added object is: the geometry table finds objects by name.
    if (geometry) {
        NameMirroredGeometry(copy);
    } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
        // A system group is named here because NameMirroredGeometry is called for geometry alone.
        // The name must be set before RegisterSystemGroupName further down.
        copy->SetName(GetNextObjectName(ZYN_SYSTEM_GROUP_OBJECT));
        m_typeCounters.Increment(ZYN_SYSTEM_GROUP_OBJECT, false);
    }

    // The copy may already be in the layer, and inserting it again would list it twice.
    if (!layer->GetObject(copy->GetGUID()))
        m_layerManager->InsertObjectInLayer(layer, copy);
    copy->SetLayer(layer);
    // A group shows as a new one does (its members keep their own look).
    if (m_settings && (type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT))
        copy->SetRepresentationValue(type == ZYN_SYSTEM_GROUP_OBJECT ? m_settings->objectRepresentation
                                                                     : m_settings->geometryRepresentation);
    const bool layerColour = m_settings && m_settings->showLayerColour;
    copy->ShowLayerColour(layerColour);
    if (auto* group = dynamic_cast<ZynObjectAssembly*>(copy)) {
        for (ZynObject* member : group->GetMembers()) {
            // The members need the layer as well, since setting it on the group is not relied on
            // to reach them.
            member->SetLayer(layer);
            member->ShowLayerColour(layerColour);
        }
        if (copy->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT)
            RegisterSystemGroupName(copy);
    }
    copy->BuildShape();
    copy->UpdateMapper();

    auto* system = dynamic_cast<ZynSystemObject*>(copy);
    if (system && system->IsLoudspeaker() && system->IsVeskLoudSpeaker()) {
        ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
        if (array && !array->GetElements().empty())
            hub()->RequestInsertVeskProcessor(
                array->GetElements().front().GetModel(), array->GetAnchor()->GetName());
    }
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    // The faces have to exist before the states of the original are copied onto them below.
    if (geometry) {
        copy->BuildShape();
        copy->InitializeFaces();
        copy->ComputeFaceNormals();
        copy->RemeshFaces(copy->GetTransform());
    }

    // For these types, and for a copy without faces, no face states are carried over; the check
    // boxes are refreshed all the same. A new loudspeaker also makes the existing results invalid.
    if (type == ZYN_HALF_OCTAGON || type == ZYN_TRAPEZOID || type == ZYN_SYSTEM_OBJECT
        || type == ZYN_SYSTEM_GROUP_OBJECT || copy->GetFaceCount() == 0) {
        hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(copy, false);
        if (system && system->IsLoudspeaker()) {
            ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
            hub()->EmitClearMVTrace();
        }
    } else {
        // The smaller count keeps the face index valid for both objects: with 6 and 5 faces, the
        // first 5 are copied.
        const int faces = std::min(copy->GetFaceCount(), object->GetFaceCount());
        for (int face = 0; face < faces; ++face) {
            copy->SetFaceReflectiveState(face, object->GetFaceReflectiveState(face));
            copy->SetFaceThroughState(face, object->GetFaceThroughState(face), true, nullptr);
            copy->SetFacePredictionState(face, object->GetFacePredictionState(face),
                object->GetFacePredictionOffset(face), true, true);
        }
        hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(copy, false);
    }
    // Checked after the face states are copied, because the copy may get its prediction faces from
    // there.
    if (copy->HasPredictionFace()) {
        hub()->EmitAddObjToMeshList(copy);
        UpdateAllIntersections();
    }
    if (copy->HasNonThroughFace())
        UpdateAllCenteralLines();

    copy->MoveToPropertiesPosition(true, false);
    if (m_actionExecution) {
        std::vector<ZynObjectPropertiesRecord*> operands;
        // Recorded at the end, so the operand describes the copy in its final name, layer and face
        // states.
        m_actionExecution->CreateOperandFromObject(copy, operands, false);
        if (!operands.empty())
            m_actionExecution->RecordAction(2, operands);
    }
}

// Works through nested groups from the inside out: members are named first, then the group itself.
// System objects inside a group keep the name they have.
void ZynProject::NameMirroredGeometry(ZynObject* copy)
{
    if (auto* group = dynamic_cast<ZynObjectAssembly*>(copy)) {
        for (ZynObject* member : group->GetMembers()) {
            if (member && member->GetObjectType() != ZYN_SYSTEM_OBJECT)
                NameMirroredGeometry(member);
        }
    }
    const auto type = ZYN_OBJECT_TYPE(copy->GetObjectType());
    copy->SetName(GetNextObjectName(type));
    InsertGeometry(copy);
    // Raised after each insertion, so the next object of this type is named with this one already
    // counted.
    m_typeCounters.Increment(type, false);
}

// Returns 0 when the object can be extruded and otherwise a code: 25 for no pick or an unknown id,
// 2 for a multilevel visual aid, 28 for other groups, 30 for an object that is not flat. With
// several picks just the first is examined.
int ZynProject::CanExtrudePickedObject() const
{
    ZynObject* object = m_pickedObjectIds.isEmpty() ? nullptr : GetObject(m_pickedObjectIds.first());
    if (!object)
        return 25;
    const int type = object->GetObjectType();
    // Must stand before the general group test, which would otherwise answer 28 for this case too.
    if (type == ZYN_GROUP_OBJECT && object->IsMultilevelVisualAid())
        return 2;
    if (type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT)
        return 28;
    return object->IsFlat() ? 0 : 30;
}

// Copies the values into the project's own parameter object; without one the call has no effect.
void ZynProject::SetExtrudeProperties(const ZynExtrudeModifierProperties& properties)
{
    if (m_extrudeParameters)
        m_extrudeParameters->CopyFrom(properties);
}

// Like the extrude setter, this overwrites the existing object and does not create one.
void ZynProject::SetOffsetProperties(const ZynOffsetModifierProperties& properties)
{
    if (m_offsetParameters)
        *m_offsetParameters = properties;
}
