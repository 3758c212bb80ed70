// Recording of undo actions: operands of objects, loudspeaker systems and
// layers, and the actions each editing operation records.
#include "model/project/ZynActionExecution.h"

#include "common/ZynTrace.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionServices.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerOperand.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/rigging/ZynRigConstraints.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynExtrudeModifierProperties.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemObject.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>

#include <exception>

namespace {

using Slot = ZynObjectPropertiesRecord::ArrayCopy;

// What the operand of each system kind holds.
struct SystemKindEntry
{
    // The slot of the operand that receives the copied array.
    Slot slot;
    // Type text given to the copied anchor in place of the type of the original anchor.
    const char* anchorType;
};

// The front-reference flag of the array's kind data; records without one
// (individual and column loudspeakers, previews) need no correction.
bool isFrontReferenced(const ZynSystemLoudSpeakerArray& array)
{
    // The flag sits in data whose type depends on the array template, so each instantiation is
    // tried in turn.
    if (const auto* line = dynamic_cast<const ZynKindLoudSpeakerArray<ZynLineArrayData>*>(&array))
        return line->GetKindData()->IsFrontReference();
    if (const auto* gradient = dynamic_cast<const ZynKindLoudSpeakerArray<ZynGradientArrayData>*>(&array))
        return gradient->GetKindData()->IsFrontReference();
    if (const auto* point = dynamic_cast<const ZynKindLoudSpeakerArray<ZynPointSourceArrayData>*>(&array))
        return point->GetKindData()->IsFrontReference();
    return true;
}

// Splay angle as recorded: single precision, 0 for models without rigging
// constraints and for frames.
double recordedSplay(const ZynLoudSpeakerElement& element)
{
    // The constraints are looked up by model name, so two elements of the same model always take
    // the same branch.
    const ZynRigConstraints* constraints = ZynRigConstraintsRegistry::GetRigConstraints(element.GetModel());
    if (!constraints || constraints->IsGrid())
        return 0.0;
    return double(float(element.GetSplayAngle()));
}

// Keeps zero positive. Plain negation would turn 0.0 into -0.0, which compares equal but can be
// written out as "-0".
double negated(double angle)
{
    return angle == 0.0 ? 0.0 : -angle;
}

} // namespace

ZynActionExecution::ZynActionExecution() = default;

ZynActionExecution::~ZynActionExecution() = default;

// Default services are bound to a project and are therefore rebuilt for each new one. Services of
// another type, installed through SetServices, survive a change of project.
void ZynActionExecution::SetProject(ZynProject* project)
{
    m_project = project;
    if (!m_services || dynamic_cast<ZynProjectActionServices*>(m_services.get()))
        m_services = std::make_unique<ZynProjectActionServices>(project);
}

// Takes ownership. A null pointer is ignored, so services that are already in place cannot be
// removed this way.
void ZynActionExecution::SetServices(std::unique_ptr<ZynActionServices> services)
{
    if (services)
        m_services = std::move(services);
}

// The common end of the Record methods, and it takes the action over in either case. While
// recording is blocked the action is deleted with its operands and the project is not marked as
// modified.
void ZynActionExecution::AddOrDelete(ZynAction* action)
{
    if (!m_recording) {
        delete action;
        return;
    }
    if (m_project)
        m_project->SetModified(true);
    // The history holds the action from here on, so callers must not use their pointer after this
    // method.
    m_history.AddAction(action);
}

// Wraps object operands in a plain action. The records belong to that action afterwards, even when
// it is dropped at once.
void ZynActionExecution::RecordAction(int type, const ObjectOperands& operands)
{
    auto* action = new ZynAction;
    action->SetActionData(type, operands, {});
    AddOrDelete(action);
}

// Fills the part common to all object operands: layer, type, name, id and listed place. The object
// must not be null; without a layer, or without a project, the matching fields keep their
// defaults. The caller owns the result.
ZynObjectPropertiesRecord* ZynActionExecution::NewOperand(ZynObject* object) const
{
    auto* record = new ZynObjectPropertiesRecord;
    if (ZynLayer* layer = object->GetLayer())
        record->layerId = layer->GetGUID();
    record->objectType = object->GetObjectType();
    // Names the kind in the undo list ("Transform Loudspeaker").
    record->loudSpeaker = record->objectType == ZYN_SYSTEM_OBJECT && object->GetStateFlag();
    record->name = object->GetName();
    record->id = object->GetGUID();
    if (ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr)
        record->listedPlace = layers->GetListedPlace(object);
    return record;
}

// Captures the whole state of an object so that it can be created again from the record alone. A
// group also captures its members, unless only their ids are wanted; a null object adds nothing.
void ZynActionExecution::CreateOperandFromObject(
    ZynObject* object, std::vector<ZynObjectPropertiesRecord*>& operands, bool membersByIdOnly)
{
    if (!object)
        return;
    // Held by a unique_ptr so that an exception while the record is being filled does not leak it.
    std::unique_ptr<ZynObjectPropertiesRecord> record(NewOperand(object));
    const ZYN_OBJECT_TYPE type = object->GetObjectType();
    const ZynPrimitiveProperties* properties = object->GetProperties();

    record->transform = vtkSmartPointer<vtkTransform>::New();
    // A deep copy, because the record has to keep this position while the object's own transform
    // goes on changing.
    record->transform->DeepCopy(object->GetTransform());
    double centre[3];
    object->GetCenterFromReference(centre);
    for (int i = 0; i < 3; ++i)
        record->centre[i] = float(centre[i]);
    if (properties) {
        record->rotation[0] = properties->rotX;
        record->rotation[1] = properties->rotY;
        record->rotation[2] = properties->rotZ;
    }

    record->offsetObject = object->IsOffsetObject();
    record->grouped = object->IsGrouped();
    if (properties) {
        record->width = properties->width;
        record->rearWidth = properties->rearWidth;
        record->depth = properties->depth;
        record->height = properties->height;
        record->length = properties->length;
    }

    if (object->IsMultilevelVisualAid() && !object->GetMultilevelVisualAidPoints().isEmpty()) {
        record->multilevelPoints = object->GetMultilevelVisualAidPoints();
        record->multilevelVisualAid = true;
        record->multilevelValue = object->GetMultilevelValue();
        double reference[3];
        object->GetReferencePosition(reference);
        record->referencePosition = { reference[0], reference[1], reference[2] };
        if (properties)
            record->multilevelRotationZ = properties->rotZ;
    }

    if (type != ZYN_SYSTEM_OBJECT) {
        // Output data and reference point apply to everything but systems, whose state comes from
        // FillSystemOperand instead.
        record->outputData = object->GetTransformedOutput();
        record->referencePointId = object->GetReferencePointId();
        // A section plane remembers the id of the system it belongs to. The search needs the
        // project, so without one the id stays unset.
        if (object->IsSectionPlane() && m_project)
            if (const ZynSystemObject* system = m_project->FindSectionPlaneSystem(object->GetGUID()))
                record->sectionPlaneSystemId = system->GetGUID();
    } else {
        // Has to run after the rotation was copied from the properties, because for loudspeaker
        // systems it replaces those angles. A failed cast passes null, which the callee accepts.
        FillSystemOperand(dynamic_cast<ZynSystemObject*>(object), record.get());
    }

    if (type == ZYN_FREE_DRAW) {
        auto* drawing = dynamic_cast<ZynFreeDraw*>(object);
        record->freeDrawClosed = object->IsClosed();
        record->freeDrawFinished = true;
        record->keepExtraRow = drawing && drawing->IsPending();
        // Created even when the cast to a drawing failed, so the record then has an empty point
        // list and not a null one.
        record->freeDrawPoints = vtkSmartPointer<vtkPoints>::New();
        if (drawing) {
            // The geometry lock is held to the end of this block, so that it covers the whole copy
            // of the points.
            const ZynObject::GeometryLock lock = drawing->LockGeometry();
            record->freeDrawPoints->DeepCopy(drawing->GetLocalPoints());
        }
    }

    if (type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT) {
        const QList<ZynObject*> members = m_services ? m_services->GetMembers(object) : QList<ZynObject*>();
        record->memberIds.clear();
        record->memberRotations.clear();
        for (ZynObject* member : members) {
            if (!member)
                continue;
            record->memberIds.append(member->GetGUID());
            // The rotations form a flat list with three values per member: member i occupies 3i to
            // 3i + 2. A member without properties adds three zeros, which keeps the list in step
            // with the ids.
            const ZynPrimitiveProperties* angles = member->GetProperties();
            record->memberRotations << (angles ? angles->rotX : 0.0) << (angles ? angles->rotY : 0.0)
                                    << (angles ? angles->rotZ : 0.0);
        }
        if (!membersByIdOnly) {
            // A member's own faces are reset while it is grouped: its record
            // takes its slice of the states the group holds, so that the
            // member re-created from it hands them to the group again.
            const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
            // Index of the member's first face in the lists saved by the group. With members of 6
            // and 4 faces, the first takes entries 0 to 5 and the second 6 to 9.
            int first = 0;
            for (ZynObject* member : members) {
                CreateOperandFromObject(member, operands, membersByIdOnly);
                // Loudspeaker and microphone members take no slice and do not move the index.
                if (!member || member->GetObjectType() == ZYN_SYSTEM_OBJECT)
                    continue;
                // The member's own record is the last one in the list, even if the member is
                // itself a group, because each call appends its record at the end. The id check
                // covers a call that appended nothing of this member.
                if (group && !operands.empty() && operands.back()->id == member->GetGUID())
                    TakeSavedFaceStates(*group, first, *operands.back());
                // Advances even when no states were taken over, otherwise all later members would
                // read the wrong slice.
                first += member->GetFaceCount();
            }
        }
    } else if (IsModifiedObjectType(type)) {
        if (type != ZYN_MODIFIED_OBJECT && m_services) {
            // The parameters are copied into an object owned by the record, which makes it
            // independent of the instance that the services return.
            if (const ZynExtrudeModifierProperties* parameters = m_services->GetExtrudeParameters(object)) {
                record->extrudeParameters = std::make_unique<ZynExtrudeModifierProperties>();
                record->extrudeParameters->CopyFrom(*parameters);
            }
            if (ZynFreeDraw* profile = m_services->GetExtrusionProfile(object)) {
                record->profilePoints = profile->GetFreeDrawPoints();
                if (const ZynPrimitiveProperties* p = profile->GetProperties()) {
                    record->profileRotation[0] = p->rotX;
                    record->profileRotation[1] = p->rotY;
                    record->profileRotationZ = p->rotZ;
                }
                // Marks that a profile was found, so that its absence can be told from a profile
                // with default values.
                record->profileStored = true;
            }
        }
        if (object->HasOccShape() && !object->GetOccShape().IsNull()) {
            try {
                // The two flags ask for a copy of the geometry but not of the mesh. The recorded
                // shape therefore shares no surfaces or curves with the object's own.
                BRepBuilderAPI_Copy copier(object->GetOccShape(), Standard_True, Standard_False);
                record->shape = std::make_unique<TopoDS_Shape>(copier.Shape());
            } catch (const Standard_Failure& failure) {
                // A failed copy costs only the shape: the error is logged and the operand is still
                // recorded with everything else.
                ZynLog(ZYN_LOG_ERROR,
                    QStringLiteral("Shape of %1 not recorded: %2")
                        .arg(object->GetName(), QString::fromUtf8(failure.GetMessageString())));
            }
        }
    }

    record->faceCount = object->GetFaceCount();
    // The four lists are filled together, so each has faceCount entries and the same index means
    // the same face. TakeSavedFaceStates overwrites entries and relies on that length.
    for (int face = 0; face < record->faceCount; ++face) {
        record->facePredictionStates.append(object->GetFacePredictionState(face));
        record->faceThroughStates.append(object->GetFaceThroughState(face));
        record->faceReflectiveStates.append(object->GetFaceReflectiveState(face));
        record->facePredictionOffsets.append(object->GetFacePredictionOffset(face));
    }
    // Appended last, after the members have appended theirs. A group G with members A and B
    // therefore gives the order A, B, G, and nested groups give the innermost members first.
    operands.push_back(record.release());
}

// Replaces the face states of a member's record by the ones its group saved, starting at the given
// face index.
void ZynActionExecution::TakeSavedFaceStates(
    const ZynObjectAssembly& group, int first, ZynObjectPropertiesRecord& record)
{
    // One past the last entry needed: first 6 with 4 faces gives 10. If any of the four lists is
    // shorter than that, the record keeps all its own states, so the two sources are never mixed.
    const int end = first + record.faceCount;
    if (end > group.SavedPredictionStates().size() || end > group.SavedThroughStates().size()
        || end > group.SavedReflectiveStates().size() || end > group.SavedPredictionOffsets().size())
        return;
    for (int face = 0; face < record.faceCount; ++face) {
        record.facePredictionStates[face] = group.SavedPredictionStates()[first + face];
        record.faceThroughStates[face] = group.SavedThroughStates()[first + face];
        record.faceReflectiveStates[face] = group.SavedReflectiveStates()[first + face];
        record.facePredictionOffsets[face] = group.SavedPredictionOffsets()[first + face];
    }
}

// Adds the loudspeaker part of a system's operand: a copy of the array with its own anchor, the
// rotations, and one entry per element in each element list. For a microphone only the flag is set
// and the element lists are emptied.
void ZynActionExecution::FillSystemOperand(ZynSystemObject* system, ZynObjectPropertiesRecord* record)
{
    if (!system || !record)
        return;
    record->loudSpeaker = system->GetStateFlag();
    record->elementModels.clear();
    record->elementSplayAngles.clear();
    record->elementCentreLines.clear();
    record->elementProcessors.clear();
    record->elementOutputChannels.clear();
    if (!record->loudSpeaker)
        return; // a microphone keeps its own record

    record->systemKind = system->GetSubType();
    ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    const ZynSystemLoudSpeakerAnchor* anchor = array ? array->GetAnchor() : nullptr;
    // Indexed by the system's sub type, so the order of the rows must match the values 0 to 5.
    static const SystemKindEntry kinds[] = {
        { ZynObjectPropertiesRecord::FlownCopy, "Flown Loudspeaker System" },
        { ZynObjectPropertiesRecord::GroundStackedCopy, "Ground Stacked Loudspeaker System" },
        { ZynObjectPropertiesRecord::PointSourceCopy, "Point Source Array System" },
        { ZynObjectPropertiesRecord::NPointSourceCopy, "N-Point Source Array System" },
        { ZynObjectPropertiesRecord::IndividualCopy, "Individual Loudspeaker" },
        { ZynObjectPropertiesRecord::GradientCopy, "Gradient Flown Subwoofer Array" },
    };
    const int kind = record->systemKind;
    // Protects the table lookup and the access to the first element further down. The kind has
    // already been stored, so the operand remains usable to that extent.
    if (!anchor || array->GetElements().empty() || kind < 0 || kind > 5) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Loudspeaker system %1 has no array with elements: only its kind is recorded")
                .arg(system->GetName()));
        return;
    }
    // A copy of the table row, because a column loudspeaker replaces it while the static table
    // must stay unchanged.
    SystemKindEntry entry = kinds[kind];
    const bool column = kind == ZynSystemObject::Individual && system->IsVeskLoudSpeaker();
    if (column)
        entry = { ZynObjectPropertiesRecord::ColumnCopy, "VESK Loudspeaker System" };
    const std::vector<ZynLoudSpeakerElement>& elements = array->GetElements();

    // 1. The anchor is recorded at the front of a rear-referenced system.
    double correction[3] = { 0.0, 0.0, 0.0 };
    if (!isFrontReferenced(*array)) {
        ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
        // The physical data belongs to the store, so the guard has to live as long as the pointer
        // is read.
        const ZynSpeakerDataStore::ReadGuard guard(store);
        if (const ZynSpeakerPhysicalData* data = store->GetPhysicalData(elements.front().GetModel())) {
            double reference[3], world[3];
            system->GetReferencePosition(reference);
            // Moves the reference point along the local x axis by the depth of the first element,
            // scaled by 0.001: a depth of 750 adds 0.75. This happens before the transform, so the
            // shift follows the system's rotation.
            reference[0] += data->Depth * 0.001;
            system->GetTransform()->TransformPoint(reference, world);
            // The difference between the shifted point and the anchor, in world coordinates. With
            // the anchor at x = 2 and the point at x = 2.75 it is 0.75, and adding it below puts
            // the copied anchor on that point. Without physical data it stays zero.
            correction[0] = world[0] - anchor->GetX();
            correction[1] = world[1] - anchor->GetY();
            correction[2] = world[2] - anchor->GetZ();
        }
    }

    // 2, 3. The copy with its own anchor.
    auto copiedAnchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(anchor->GetName(),
        QString::fromLatin1(entry.anchorType), anchor->GetX() + correction[0], anchor->GetY() + correction[1],
        anchor->GetZ() + correction[2], anchor->GetTilt(), anchor->GetToe(), anchor->GetRoll(),
        anchor->IsCenterLine(), anchor->IsSolo(), anchor->GetFactorOfSafety(), anchor->GetPickUpPoint());
    copiedAnchor->SetCurrentDraw100(anchor->GetCurrentDraw100());
    copiedAnchor->SetCurrentDraw115(anchor->GetCurrentDraw115());
    copiedAnchor->SetCurrentDraw230(anchor->GetCurrentDraw230());
    copiedAnchor->SetSolo(anchor->IsSolo());
    copiedAnchor->SetAnchorPoint(anchor->GetAnchorPoint());
    // A flown system's rigging results are kept too: its re-creation takes them back.
    if (kind != ZynSystemObject::GroundStacked)
        copiedAnchor->SetRiggingResults(anchor->GetRiggingResults());
    // The copied anchor is moved into the array copy here, so everything set on it has to be set
    // before this line.
    record->SetArrayCopy(entry.slot, CopyArrayOfKind(*array, std::move(copiedAnchor)));
    record->anchorPoint = anchor->GetAnchorPoint();
    const double* cog = system->GetDrawnCog();
    for (int i = 0; i < 3; ++i)
        record->centreOfGravity[i] = cog[i];
    record->splayOptions = system->AllowedSplays();
    record->anchorCentreLine = anchor->IsCenterLine();

    // Per kind: rotations, split index and which splay angles are negated.
    int split = 0; // elements from here on are negated
    if (kind == ZynSystemObject::Flown) {
        // Prefers the object that the array itself refers to and falls back to the system passed
        // in.
        ZynObject* shown = array->GetSystemObject() ? array->GetSystemObject() : system;
        if (const ZynPrimitiveProperties* properties = shown->GetProperties()) {
            record->rotation[0] = properties->rotX;
            record->rotation[1] = properties->rotY;
            record->rotation[2] = properties->rotZ;
        }
    } else {
        // The other kinds take their angles from the anchor: roll becomes x, tilt y and toe z.
        // They replace the angles copied from the properties earlier.
        record->rotation[0] = anchor->GetRoll();
        record->rotation[1] = anchor->GetTilt();
        record->rotation[2] = anchor->GetToe();
    }
    // The two point source kinds store the anchor's reference index in separate fields and also
    // use it as the split. All other kinds keep split 0, which negates every element's angle.
    if (kind == ZynSystemObject::PointSource) {
        record->pointSourceSplitIndex = anchor->GetReferenceIndex();
        split = anchor->GetReferenceIndex();
    } else if (kind == ZynSystemObject::NPointSource) {
        record->nPointSplitIndex = anchor->GetReferenceIndex();
        split = anchor->GetReferenceIndex();
    } else if (kind == ZynSystemObject::Individual) {
        record->column = system->IsVeskLoudSpeaker();
    }

    // 4. The elements.
    for (size_t i = 0; i < elements.size(); ++i) {
        const ZynLoudSpeakerElement& element = elements[i];
        const double splay = recordedSplay(element);
        record->elementModels.append(element.GetModel());
        // Elements before the split keep their sign. Recorded angles 2, 2 and 3 with split 1
        // become 2, -2 and -3; with split 0 all three are negative. The five lists get one entry
        // per pass and so share their index.
        record->elementSplayAngles.append(int(i) >= split ? negated(splay) : splay);
        record->elementCentreLines.append(element.IsCenterLine());
        record->elementProcessors.append(element.GetProcessorName());
        record->elementOutputChannels.append(element.GetOutputChannelName());
    }
}

// Records where an object was before a change, so the former transform and properties are passed
// in and not read from the object. An unknown id or a missing transform records nothing.
void ZynActionExecution::RecordTransform(
    const QString& objectId, vtkTransform* previousTransform, const ZynPrimitiveProperties* previous)
{
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    ZynObject* object = layers ? layers->GetObject(objectId) : nullptr;
    if (!object || !previousTransform)
        return;
    auto* record = NewOperand(object);
    record->transform = vtkSmartPointer<vtkTransform>::New();
    record->transform->DeepCopy(previousTransform);
    if (previous) {
        // The rotations as the properties hold them (x, then y, then z about
        // fixed axes), which the transform's own angles are not.
        record->rotation[0] = previous->rotX;
        record->rotation[1] = previous->rotY;
        record->rotation[2] = previous->rotZ;
        record->width = previous->width;
        record->rearWidth = previous->rearWidth;
        record->depth = previous->depth;
        record->height = previous->height;
        record->length = previous->length;
    } else {
        // Without former properties the angles have to be derived from the transform, and the
        // dimensions keep their defaults.
        previousTransform->GetOrientation(record->rotation);
    }
    double centre[3];
    // Unlike the transform, the centre is read from the object as it stands at the time of the
    // call.
    object->GetCenterFromReference(centre);
    for (int i = 0; i < 3; ++i)
        record->centre[i] = float(centre[i]);
    RecordAction(ZYN_ACTION_TRANSFORM, { record });
}

void ZynActionExecution::DropActionsOfLayer(const QString& layerId)
{
    // Operands of objects without a layer carry an empty id. An empty argument would match them
    // and remove actions that have nothing to do with the layer.
    if (layerId.isEmpty())
        return;
    // One matching operand is enough to remove the whole action, even if its other operands belong
    // to different layers. A layer change matches through its old and its new layer alike.
    m_history.RemoveActions([&layerId](const ZynAction& action) {
        for (const ZynObjectPropertiesRecord* operand : action.GetObjectOperands()) {
            if (operand
                && (operand->layerId == layerId || operand->previousLayerId == layerId
                    || operand->newLayerId == layerId))
                return true;
        }
        for (const ZynLayerOperand* operand : action.GetLayerOperands()) {
            if (operand && operand->layerId == layerId)
                return true;
        }
        return false;
    });
}

// Meant to be called after the change: the current states come from the object, the former ones
// from the arguments. One operand thus holds both sides, and the replay picks one by its undo
// flag.
void ZynActionExecution::RecordPredictionSurfaceChange(ZynObject* object,
    const QList<int>& previousPrediction, const QList<int>& previousThrough, const QList<int>&,
    const QList<double>& previousOffsets)
{
    if (!object)
        return;
    auto* record = NewOperand(object);
    record->transform = vtkSmartPointer<vtkTransform>::New();
    record->transform->DeepCopy(object->GetTransform());
    double centre[3];
    object->GetCenterFromReference(centre);
    for (int i = 0; i < 3; ++i)
        record->centre[i] = float(centre[i]);
    if (const ZynPrimitiveProperties* properties = object->GetProperties()) {
        record->rotation[0] = properties->rotX;
        record->rotation[1] = properties->rotY;
        record->rotation[2] = properties->rotZ;
    }
    if (object->GetObjectType() != ZYN_SYSTEM_OBJECT)
        record->outputData = object->GetTransformedOutput();
    record->faceCount = object->GetFaceCount();
    for (int face = 0; face < record->faceCount; ++face) {
        record->facePredictionStates.append(object->GetFacePredictionState(face));
        record->faceThroughStates.append(object->GetFaceThroughState(face));
        record->faceReflectiveStates.append(object->GetFaceReflectiveState(face));
        record->facePredictionOffsets.append(object->GetFacePredictionOffset(face));
        // A former list may be shorter than the face count. With 6 faces and 4 former states only
        // 4 are stored, and they still line up with faces 0 to 3.
        if (face < previousPrediction.size())
            record->previousPredictionStates.append(previousPrediction[face]);
        if (face < previousThrough.size())
            record->previousThroughStates.append(previousThrough[face]);
        if (face < previousOffsets.size())
            record->previousPredictionOffsets.append(previousOffsets[face]);
    }
    RecordAction(ZYN_ACTION_PREDICTION_SURFACE, { record });
}

// Stores both layer ids in a single operand, so the same action can move the object back and
// forth.
void ZynActionExecution::RecordObjectLayerChange(
    ZynObject* object, const QString& previousLayerId, const QString& newLayerId)
{
    if (!object)
        return;
    auto* record = NewOperand(object);
    record->previousLayerId = previousLayerId;
    record->newLayerId = newLayerId;
    RecordAction(ZYN_ACTION_CHANGE_LAYER, { record });
}

void ZynActionExecution::RecordLayerAction(
    ZynLayer* layer, int kind, bool dxfSubLayer, bool skpSubLayer, const std::string& subLayerName)
{
    if (!layer || !m_project || !m_project->GetLayerManager())
        return;
    // Only kind 2 (lock) and kind 3 (visibility) are recorded; any other kind leaves without
    // creating an operand.
    const int type = kind == 2 ? ZYN_ACTION_LAYER_LOCK : kind == 3 ? ZYN_ACTION_LAYER_VISIBILITY : -1;
    if (type < 0)
        return;
    try {
        auto* operand = new ZynLayerOperand;
        operand->layerId = layer->GetGUID();
        operand->layerName = layer->GetName();
        // Both states are stored whichever one changed. The action type decides later which of
        // them is applied.
        operand->visible = layer->IsVisible();
        operand->locked = layer->IsLocked();
        operand->dxfSubLayer = dxfSubLayer;
        operand->skpSubLayer = skpSubLayer;
        operand->subLayerName = subLayerName;
        auto* action = new ZynAction;
        action->SetActionData(type, {}, { operand });
        AddOrDelete(action);
    } catch (const std::exception& error) {
        const QString text = QString::fromUtf8(error.what());
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Exception in Record Modifier method ...")
                + (text.isEmpty() ? QStringLiteral("Unknown exception") : text));
    }
}

// Records a modifier step with the results in front of the sources, the order that
// ZynModifierAction depends on. The sources are either given by the caller or taken from the
// project's picked objects.
void ZynActionExecution::RecordModifierAction(
    const QList<ZynObject*>& results, bool sourcesGiven, const QList<ZynObject*>& sources)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Adding the modified object into project struture "));
    std::vector<ZynObjectPropertiesRecord*> operands;
    try {
        if (sourcesGiven) {
            for (ZynObject* result : results)
                CreateOperandFromObject(result, operands, false);
            for (ZynObject* source : sources) {
                // DXF and SKP objects are left out when the sources are given, and null entries
                // are skipped as well.
                if (source && source->GetObjectType() != ZYN_DXF_OBJECT
                    && source->GetObjectType() != ZYN_SKP_OBJECT)
                    CreateOperandFromObject(source, operands, false);
            }
        } else {
            // value(0) gives null for an empty list, and a null object adds no operand.
            ZynObject* first = results.value(0);
            CreateOperandFromObject(first, operands, false);
            // An offset object is recorded alone; for other results the picked objects follow as
            // sources.
            if (first && !first->IsOffsetObject() && m_project) {
                for (const QString& id : m_project->GetPickedObjectIds())
                    CreateOperandFromObject(m_project->GetObject(id), operands, false);
            }
        }
        auto* action = new ZynModifierAction(results.size());
        action->SetActionData(ZYN_ACTION_MODIFY_OBJECT, operands, {});
        // Emptied before AddOrDelete, so that an exception from there cannot make the handler
        // below delete the same records a second time.
        operands.clear(); // the action owns them
        AddOrDelete(action);
    } catch (const std::exception& error) {
        // Frees the operands that were created before the exception and had not yet passed to an
        // action.
        qDeleteAll(operands);
        const QString text = QString::fromUtf8(error.what());
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Exception in Record Modifier method ...")
                + (text.isEmpty() ? QStringLiteral("Unknown exception") : text));
    }
}

// --- blocker -----------------------------------------------------------------

ZynActionRecordingBlocker::ZynActionRecordingBlocker(ZynActionExecution* execution)
    : m_execution(execution)
{
    // Saves the former state instead of assuming that recording was on, which lets blockers be
    // nested: an inner one saves false and restores false, and only the outermost turns recording
    // on again. A null execution is accepted and does nothing.
    if (m_execution) {
        m_saved = m_execution->IsRecording();
        m_execution->SetRecording(false);
    }
}

// Restores the state on every way out of the scope, including exceptions. The execution must
// outlive the blocker, which keeps a plain pointer to it.
ZynActionRecordingBlocker::~ZynActionRecordingBlocker()
{
    if (m_execution)
        m_execution->SetRecording(m_saved);
}
