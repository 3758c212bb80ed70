// Replay of undo actions: re-creating, deleting, moving and restyling the
// objects and layers of the owning project from the recorded operands.
#include "model/project/ZynActionExecution.h"

#include "common/ZynTrace.h"
#include "model/project/ZynActionServices.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerOperand.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemObject.h"

#include <algorithm>
#include <array>
#include <exception>

namespace {

ZynObjectPropertiesMapper* hub()
{
    return ZynObjectPropertiesMapper::GetInstance();
}

bool isGroup(int type)
{
    return type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
}

const QString missingLayerText
    = QStringLiteral("Error:The layer in which the object was present does not exist");

// Clears the project's replaying flag again however the replay ends.
class ReplayScope
{
public:
    // Saves the flag's old value before setting it, so a scope nested in another puts back true,
    // not false. With a null project, the constructor and destructor do nothing.
    explicit ReplayScope(ZynProject* project)
        : m_project(project)
        , m_saved(project && project->IsReplaying())
    {
        if (m_project)
            m_project->SetReplaying(true);
    }
    ~ReplayScope()
    {
        if (m_project)
            m_project->SetReplaying(m_saved);
    }
    // Not copyable: a copy's destructor would put the flag back while the replay is still running.
    ReplayScope(const ReplayScope&) = delete;
    ReplayScope& operator=(const ReplayScope&) = delete;

private:
    ZynProject* m_project;
    bool m_saved;
};

// Depth, width, height, rear width and length of a primitive; a radius is
// a cylinder's scale, and operands do not hold it.
using Sizes = std::array<float, 5>;

// Yields all zeros when the object has no properties. SwapSizes returns early for such an object,
// so these zeros never reach an operand.
Sizes sizesOf(const ZynPrimitiveProperties* properties)
{
    if (!properties)
        return {};
    return { properties->depth, properties->width, properties->height, properties->rearWidth,
        properties->length };
}

// A reshape (sizes the transform's scale does not hold, as a trapezoid's
// widths) is swapped with the operand's sizes as the placement is: the object
// is rebuilt at the operand's sizes, which take the ones it had (`kept`).
void SwapSizes(ZynObject* object, ZynObjectPropertiesRecord* operand, const Sizes& kept)
{
    // Runs after the transform has been applied, which may itself have changed the sizes. That is
    // why the caller measures `kept` beforehand and passes it in, instead of this function reading
    // it here.
    ZynPrimitiveProperties* properties = object->GetProperties();
    const int type = object->GetObjectType();
    // Cast to float so that the comparison with the properties is made at one precision; a wider
    // value could otherwise differ in its last digits and force a rebuild.
    const Sizes target = { float(operand->depth), float(operand->width), float(operand->height),
        float(operand->rearWidth), float(operand->length) };
    // The type test is a range over the enumerators from ZYN_CUBOID to ZYN_ELLIPSE, so their order
    // matters. Five zeros mean the operand recorded no sizes: the object keeps its own, and the
    // operand stays all zero for the next replay too.
    if (!properties || type < ZYN_CUBOID || type > ZYN_ELLIPSE
        || std::all_of(target.begin(), target.end(), [](float size) { return size == 0.0f; }))
        return;
    // Rebuilds only if the sizes still differ once the transform is applied. For example, with an
    // object of width 2 and an operand of width 3, the object becomes 3 and the operand takes 2,
    // so the next replay turns it back.
    if (sizesOf(properties) != target) {
        properties->depth = target[0];
        properties->width = target[1];
        properties->height = target[2];
        properties->rearWidth = target[3];
        properties->length = target[4];
        object->MoveToPropertiesPosition(true, false);
    }
    // Done even when no rebuild was needed, because the transform alone may have brought the
    // object to the target sizes and the operand must still receive the earlier ones.
    operand->depth = kept[0];
    operand->width = kept[1];
    operand->height = kept[2];
    operand->rearWidth = kept[3];
    operand->length = kept[4];
}

// Objects back to the places they were listed at, the lowest first: each
// lands where it was once those before it are back.
void MoveToListedPlaces(ZynLayerManager& layers, std::vector<std::pair<ZynListedPlace, ZynObject*>> placed)
{
    // Take a list A B C D E from which B (index 1) and D (index 3) were removed. Putting B back at
    // 1 gives A B C E, then D at 3 gives A B C D E. With D first, the later insertion of B would
    // push it one place too far.
    std::sort(placed.begin(), placed.end(),
        [](const auto& a, const auto& b) { return a.first.index < b.first.index; });
    for (const auto& [place, object] : placed)
        layers.MoveInsertedObject(object, place);
}

// Whether an object of the project already holds the id of an operand that
// would build a new object (a drawing in progress takes its points instead).
bool AnyIdTaken(ZynProject* project, const ZynActionExecution::ObjectOperands& operands)
{
    // Without a project or layer manager no id can be looked up, so the answer is false and the
    // later creation calls decide the outcome.
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    if (!layers)
        return false;
    // Null operands and empty ids are skipped. The first clash found is logged and ends the
    // search, since one is enough to refuse the whole step.
    for (const ZynObjectPropertiesRecord* operand : operands) {
        if (operand && operand->objectType != ZYN_FREE_DRAW && !operand->id.isEmpty()
            && layers->GetObject(operand->id)) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Undo step not replayed: the id %1 of %2 belongs to another object")
                    .arg(operand->id, operand->name));
            return true;
        }
    }
    return false;
}

} // namespace

// Call it once all objects of the step exist again: the recorded indices refer to the complete
// list, so placing objects one by one during creation would put some of them wrong.
void ZynActionExecution::RestoreInsertionOrder(const ObjectOperands& operands)
{
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    if (!layers)
        return;
    std::vector<std::pair<ZynListedPlace, ZynObject*>> placed;
    for (const ZynObjectPropertiesRecord* operand : operands) {
        // A negative listed index means no place was recorded, and such an object stays where
        // creation put it.
        ZynObject* object
            = operand && operand->listedPlace.index >= 0 ? layers->GetObject(operand->id) : nullptr;
        // An object that the layer manager does not list has no place to be moved from, so it is
        // left out.
        if (object && layers->GetInsertionIndex(object) >= 0)
            placed.emplace_back(operand->listedPlace, object);
    }
    MoveToListedPlaces(*layers, placed);
}

// Does for the members of a group what RestoreInsertionOrder does for the operands themselves. The
// places come from the group's own record, keyed by member id, because a broken group's members
// have no operands in the step.
void ZynActionExecution::RestoreMemberOrder(const ZynObjectPropertiesRecord& group)
{
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    if (!layers)
        return;
    std::vector<std::pair<ZynListedPlace, ZynObject*>> placed;
    for (auto it = group.memberListedPlaces.cbegin(); it != group.memberListedPlaces.cend(); ++it) {
        ZynObject* member = it.value().index >= 0 ? layers->GetObject(it.key()) : nullptr;
        if (member && layers->GetInsertionIndex(member) >= 0)
            placed.emplace_back(it.value(), member);
    }
    MoveToListedPlaces(*layers, placed);
}

// The newest first: a group goes before the members it was given, which
// stay in the project until their own turn.
void ZynActionExecution::TakeBackCreated(const QStringList& ids)
{
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    if (!layers)
        return;
    // The caller prepends ids as objects are built, so this order is the reverse of creation. Ids
    // that no longer resolve are skipped.
    for (const QString& id : ids) {
        ZynObject* object = layers->GetObject(id);
        if (!object)
            continue;
        // The group must be broken up before it is deleted, so that its members are no longer tied
        // to it when it goes.
        if (isGroup(object->GetObjectType()) && m_services)
            m_services->BreakAssembly(object, false);
        // Deletes one id at a time, so that each later id is looked up again in the project as the
        // previous deletion left it.
        DeleteByIds({ id });
    }
}

// Runs one step of the history, which calls back into this object's operand methods. Returns false
// for a null direction, and otherwise whatever the history reports. The project is marked modified
// only if the step succeeded.
bool ZynActionExecution::PerfromLastOperation(const int* direction)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Perfom last action...Method ZynActionExecution::PerfromLastOperation Start"));
    if (!direction)
        return false;
    // Reset before the replay, so that only a request raised by this very step can empty the
    // history.
    m_clearRequested = false;
    bool result = false;
    {
        // The inner block ends the replaying state before the history is cleared and the project
        // is marked modified.
        const ReplayScope replaying(m_project);
        result = m_history.PerfromLastAction(*direction, this);
    }
    // ChangeObjectLayerFromOperandList sets this flag when both layers of a move are gone.
    // Clearing has to wait until PerfromLastAction has returned, because the history would
    // otherwise destroy the action whose code is still running.
    if (m_clearRequested) {
        m_clearRequested = false;
        m_history.Clear();
    }
    if (result && m_project)
        m_project->SetModified(true);
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynActionExecution::PerfromLastOperation End"));
    return result;
}

void ZynActionExecution::ClearHistory()
{
    m_history.Clear();
}

// Returns null if the layer is gone, locked or hidden, so callers need a single test before they
// change the layer's objects.
ZynLayer* ZynActionExecution::UsableLayer(const QString& layerId) const
{
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    ZynLayer* layer = layers ? layers->GetLayerByGuid(layerId) : nullptr;
    return layer && !layer->IsLocked() && layer->IsVisible() ? layer : nullptr;
}

// Drops only the results that the object can have influenced. It reads the object's present state,
// so callers that delete the object must call it first.
void ZynActionExecution::InvalidateResults(ZynObject* object)
{
    if (!object)
        return;
    const auto clearAll = []() {
        ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
        hub()->EmitClearMVTrace();
    };
    const int type = object->GetObjectType();
    if (type == ZYN_SYSTEM_OBJECT) {
        // A system object with the state flag set affects all results. Without the flag, only the
        // trace is cleared, and only if the object's name is among the microphones chosen for
        // prediction.
        if (object->GetStateFlag())
            clearAll();
        else if (m_project && m_project->GetMicrophonesForPrediction().contains(object->GetName()))
            hub()->EmitClearMVTrace();
    } else if (isGroup(type)) {
        // One flagged member is enough to drop all results. Failing that, a group with a
        // prediction face invalidates just the surfaces of its members and its own.
        if (m_services && m_services->AnyMemberStateFlag(object)) {
            clearAll();
        } else if (object->HasPredictionFace()) {
            QStringList ids = m_services ? m_services->GetMemberIds(object) : QStringList();
            ids.append(object->GetGUID());
            ZynSceneObservers::OfModel().OnSurfacesResultsInvalidated(ids);
        }
    } else if (object->HasPredictionFace()) {
        ZynSceneObservers::OfModel().OnSurfaceResultsInvalidated(object->GetGUID());
    }
}

// Takes back one recorded state of a drawing still in progress. True means the outline was
// shortened and the object must stay; false means there is nothing to step back to, and the caller
// goes on to delete the drawing.
bool ZynActionExecution::RollBackFreeDraw(ZynObjectPropertiesRecord* operand, ZynObject* object)
{
    auto* drawing = dynamic_cast<ZynFreeDraw*>(object);
    // Two points or fewer, or an operand that marks the drawing as finished, means that the whole
    // object is undone instead of its last point.
    if (drawing && drawing->GetNumberOfPoints() > 2 && !operand->freeDrawFinished) {
        static const float origin[3] = { 0.0f, 0.0f, 0.0f };
        const float* rubberBand = m_project ? m_project->GetFreeDrawRubberBand() : origin;
        if (operand->previousFreeDrawPoints) {
            drawing->UpdatePoints(
                operand->previousFreeDrawPoints, operand->freeDrawClosed, false, rubberBand);
        } else {
            // The operand's last point was the rubber-band point of an open outline.
            vtkNew<vtkPoints> points;
            // vtkPoints stores floats by default, which would round the recorded coordinates when
            // they are copied.
            points->SetDataTypeToDouble();
            if (vtkPoints* recorded = operand->freeDrawPoints) {
                const vtkIdType count = recorded->GetNumberOfPoints();
                // An open outline of 5 recorded points keeps 4, while a closed one keeps all 5.
                // With no points and an open outline the limit is -1, so the loop does not run.
                const vtkIdType kept = operand->freeDrawClosed ? count : count - 1;
                for (vtkIdType i = 0; i < kept; ++i)
                    points->InsertNextPoint(recorded->GetPoint(i));
            }
            drawing->UpdatePoints(points, operand->freeDrawClosed, true, rubberBand);
            hub()->EmitUpdateFreeDrawPoints(drawing->GetFreeDrawPoints(), drawing->IsPending());
        }
        ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
        return true;
    }
    // The drawing is about to be deleted by the caller, so the listeners receive an empty point
    // list and the project lets go of its pointer before the object disappears.
    hub()->EmitUpdateFreeDrawPoints({}, drawing && drawing->IsPending());
    if (m_project)
        m_project->SetFreeDrawObject(nullptr);
    return false;
}

// Chooses the service by type. An extrusion is built from its stored profile, so it fails here if
// the operand holds none; other types go through the general path. Objects of a step are created
// through this one function, on undo and redo alike.
bool ZynActionExecution::CreateFromOperand(ZynObjectPropertiesRecord* operand)
{
    if (!operand || !m_services)
        return false;
    const int type = operand->objectType;
    if (type == ZYN_ANGULAR_EXTRUSION || type == ZYN_LINEAR_EXTRUSION)
        return operand->profileStored && m_services->CreatePrimitiveFromProperties(*operand);
    return m_services->CreateObjectsFromProperties(*operand);
}

// The return value does not tell whether anything was deleted: it tells whether the deletion
// touched results, and UndoPastedObjectsFromList uses it to drop them all.
bool ZynActionExecution::DeleteByIds(const QStringList& ids)
{
    if (ids.isEmpty())
        return false;
    // Sent before the deletion, while observers can still look the objects up by id.
    ZynSceneObservers::OfModel().OnObjectsRemoving(ids);
    bool touchedResults = false;
    if (m_services)
        m_services->DeleteObjects(ids, touchedResults);
    return touchedResults;
}

bool ZynActionExecution::UpdateLastSizeFromObjects(const ObjectOperands&)
{
    return true;
}

bool ZynActionExecution::UpdateLastSizeFromOperands(const ObjectOperands&)
{
    return true;
}

// Serves undo and redo with the same code, because it exchanges values instead of setting them.
// With an object at x = 1 and an operand at x = 5, the first replay leaves 5 in the object and 1
// in the operand; the second reverses that.
bool ZynActionExecution::ApplyTransformFromOperandList(const ObjectOperands& operands)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Apply transform...Method ZynActionExecution::ApplyTransformFromOperandList Start"));
    try {
        // Either every object of the step is swapped or none: a step applied
        // in part would swap the others back when it is tried again.
        for (const ZynObjectPropertiesRecord* operand : operands) {
            if (operand && !UsableLayer(operand->layerId)) {
                ZynLog(ZYN_LOG_ERROR, missingLayerText);
                return false;
            }
        }
        bool result = false;
        bool nonThroughFaceMoved = false;
        for (ZynObjectPropertiesRecord* operand : operands) {
            if (!operand)
                continue;
            // Not null at this point: the first loop has returned already if a layer of any
            // operand was unusable.
            ZynLayer* layer = UsableLayer(operand->layerId);
            ZynObject* object = layer->GetObject(operand->id);
            if (!object) {
                // An object that no longer exists counts as replayed, so that it does not make the
                // step fail.
                result = true;
                continue;
            }
            {
                // Swap placement and rotations with the operand: the same
                // operand then serves the other direction.
                const ZynObject::GeometryLock lock = object->LockGeometry();
                // Sizes, rotations and transform are all copied before ApplyTransform, since that
                // call and the synchronisation after it can overwrite them.
                const Sizes keptSizes = sizesOf(object->GetProperties());
                ZynPrimitiveProperties* properties = object->GetProperties();
                const double keptRotation[3] = { properties ? properties->rotX : 0.0,
                    properties ? properties->rotY : 0.0, properties ? properties->rotZ : 0.0 };
                vtkNew<vtkTransform> kept;
                kept->DeepCopy(object->GetTransform());
                // An operand without a transform leaves the object where it is and only receives
                // its placement, so the following replay has something to apply.
                if (operand->transform)
                    object->ApplyTransform(operand->transform, true);
                else
                    operand->transform = vtkSmartPointer<vtkTransform>::New();
                operand->transform->DeepCopy(kept);
                // The properties must follow the new transform before the rotations and sizes are
                // swapped, or the synchronisation would overwrite the swapped values.
                if (object->GetObjectType() != ZYN_SYSTEM_OBJECT)
                    object->SyncPlacementFromTransform();
                else
                    object->UpdatePropertiesFromTransform();
                // The rotation angles are exchanged on their own, and the operand's angles replace
                // what the synchronisation has just written.
                if (properties) {
                    properties->rotX = float(operand->rotation[0]);
                    properties->rotY = float(operand->rotation[1]);
                    properties->rotZ = float(operand->rotation[2]);
                    for (int i = 0; i < 3; ++i)
                        operand->rotation[i] = keptRotation[i];
                }
                SwapSizes(object, operand, keptSizes);
                // Comes last in the block, so that the shape is built from the final transform,
                // rotations and sizes.
                object->BuildShape();
            }
            if (object->HasOccShape())
                object->RemeshFaces(object->GetTransform());

            InvalidateResults(object);
            const int type = object->GetObjectType();
            if (type != ZYN_SYSTEM_OBJECT && object->HasNonThroughFace())
                nonThroughFaceMoved = true;
            // The listeners depend on the type. A system object brings its anchor or microphone
            // data up to date first, according to its state flag, and only then announces the
            // change.
            if (type == ZYN_SYSTEM_OBJECT) {
                if (object->GetStateFlag())
                    object->SyncAnchorFromProperties();
                else
                    object->SyncMicrophoneFromProperties();
                hub()->EmitUpdateObjectSettings(false);
            } else if (type == ZYN_FREE_DRAW) {
                auto* drawing = dynamic_cast<ZynFreeDraw*>(object);
                hub()->EmitUpdateFreeDrawPoints(
                    drawing ? drawing->GetFreeDrawPoints() : QList<double>(), false);
            } else {
                // Other objects report their properties, and those with a prediction face are
                // queued for meshing again because their surface has moved.
                hub()->NotifyPropertiesUpdated(object->GetProperties(), false);
                if (object->HasPredictionFace())
                    hub()->EmitAddObjToMeshList(object);
            }
            result = true;
        }
        // Done once after the loop and not per object, as it recalculates the lines of the whole
        // project.
        if (nonThroughFaceMoved && m_project)
            m_project->UpdateAllCenteralLines();
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynActionExecution::ApplyTransformFromOperandList End"));
        return result;
    } catch (...) {
        ZynLogException("ZynActionExecution::ApplyTransformFromOperandList");
        return false;
    }
}

bool ZynActionExecution::CreateObjectsFromOperandList(const ObjectOperands& operands)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Create objects from the properties...Method "
                       "ZynActionExecution::CreateObjectsFromOperandList Start"));
    try {
        // The id is noted before anything is built, because the creation below may change which
        // drawing the project has in progress. It is compared with the operand further down.
        ZynObject* drawing = m_project ? m_project->GetFreeDrawObject() : nullptr;
        const QString drawingId = drawing ? drawing->GetGUID() : QString();
        // Each way out, the handler included, must switch bulk update off again, or the project
        // would stay in that mode.
        if (m_project)
            m_project->SetBulkUpdate(true);
        // A step that cannot be replayed whole changes nothing: an id already
        // held refuses it before anything is built, and a creation that fails
        // takes back the objects built before it.
        bool result = !AnyIdTaken(m_project, operands);
        QStringList created;
        for (auto it = operands.begin(); result && it != operands.end(); ++it) {
            result = CreateFromOperand(*it);
            // A free drawing is not listed, since its creation may only have added points to a
            // drawing that existed before, which must not be deleted on failure. Prepending gives
            // TakeBackCreated the newest object first.
            if (result && (*it)->objectType != ZYN_FREE_DRAW)
                created.prepend((*it)->id);
        }
        // If the id check refused the step, the list is empty and nothing is taken back. Places
        // are restored only when the whole step succeeded.
        if (!result)
            TakeBackCreated(created);
        else
            RestoreInsertionOrder(operands);
        if (m_project)
            m_project->SetBulkUpdate(false);
        ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
        // When the step consists solely of the drawing in progress, the geometry refresh is
        // skipped. Otherwise it is sent with the name of the last operand.
        const bool drawingOnly = operands.size() == 1 && operands.front() && !drawingId.isEmpty()
            && operands.front()->id == drawingId;
        if (!operands.empty() && operands.back() && !drawingOnly)
            hub()->NotifyUndoRedoGeometryRefresh(operands.back()->name);
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynActionExecution::CreateObjectsFromOperandList End"));
        return result;
    } catch (...) {
        if (m_project)
            m_project->SetBulkUpdate(false);
        ZynLogException("ZynActionExecution::CreateObjectsFromOperandList");
        return false;
    }
}

// Undoes a creation or redoes a deletion. Before an object goes, its present state is written into
// the operand, which is the only source for building it again. Returns true if at least one
// operand had a usable layer, even if the object itself was already gone.
bool ZynActionExecution::DeleteObjectsFromOperandList(const ObjectOperands& operands)
{
    try {
        bool result = false;
        QStringList ids;
        for (ZynObjectPropertiesRecord* operand : operands) {
            if (!operand)
                continue;
            ZynLayer* layer = UsableLayer(operand->layerId);
            if (!layer)
                continue;
            result = true;
            ZynObject* object = layer->GetObject(operand->id);
            if (!object)
                continue;
            // Must come before the deletion, since it needs the live object and, for a group, its
            // members.
            InvalidateResults(object);

            const int type = object->GetObjectType();
            if (isGroup(type) && m_services) {
                // The members stay in the project.
                const QList<ZynObject*> members = m_services->GetMembers(object);
                const bool systems = m_services->ContainsSystemObject(object);
                m_services->BreakAssembly(object, false);
                // Breaking up the group may leave its members at other places in the list, so they
                // are moved back to the ones the group recorded.
                RestoreMemberOrder(*operand);
                // Members with a prediction face now stand alone and are queued for meshing
                // themselves, unless the group contains a system object.
                if (!systems) {
                    for (ZynObject* member : members) {
                        if (member && member->HasPredictionFace())
                            hub()->EmitAddObjToMeshList(member);
                    }
                }
                operand->referencePointId = object->GetReferencePointId();
            }
            // A later redo re-creates the object as it is now.
            if (object->IsMultilevelVisualAid() && !object->GetMultilevelVisualAidPoints().isEmpty()) {
                operand->multilevelPoints = object->GetMultilevelVisualAidPoints();
                operand->multilevelVisualAid = true;
                operand->name = object->GetName();
                double reference[3];
                object->GetReferencePosition(reference);
                operand->referencePosition = { reference[0], reference[1], reference[2] };
                operand->multilevelValue = object->GetMultilevelValue();
                if (const ZynPrimitiveProperties* properties = object->GetProperties())
                    operand->multilevelRotationZ = properties->rotZ;
            }
            if (type == ZYN_SYSTEM_OBJECT) {
                // Also a snapshot for re-creation, taken while the system object still exists.
                FillSystemOperand(dynamic_cast<ZynSystemObject*>(object), operand);
                hub()->EmitClearLoudSpeakerArray();
            }

            if (type == ZYN_FREE_DRAW) {
                if (RollBackFreeDraw(operand, object))
                    return true; // the drawing goes on; nothing is deleted
                ZynSceneObservers::OfModel().OnFreeDrawingUndone();
            }
            ids.append(operand->id);
        }
        // The ids are collected first and deleted in one call, so the loop never looks up an
        // object among half-deleted ones.
        DeleteByIds(ids);
        ZynSceneObservers::OfModel().OnSceneChanged(true, false, false);
        hub()->EmitShowAdvancedProp();
        return result;
    } catch (...) {
        ZynLogException("ZynActionExecution::DeleteObjectsFromOperandList");
        return false;
    }
}

// Differs from DeleteObjectsFromOperandList in that it accepts hidden layers, writes nothing back
// for deleted objects and works with an empty picked list, which it restores on each way out.
bool ZynActionExecution::UndoPastedObjectsFromList(const ObjectOperands& operands)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Undo pasted objects...Method ZynActionExecution::UndoPastedObjectsFromList Start"));
    // Copied outside the try block, so that the handler can put the selection back as well.
    const QList<QString> picked = m_project ? m_project->GetPickedObjectIds() : QList<QString>();
    try {
        if (m_project)
            m_project->SetPickedObjectIds({});
        ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
        bool result = false;
        bool nonThroughFace = false;
        QStringList ids;
        for (ZynObjectPropertiesRecord* operand : operands) {
            ZynLayer* layer = operand && layers ? layers->GetLayerByGuid(operand->layerId) : nullptr;
            if (!layer || layer->IsLocked())
                continue; // hidden layers are accepted
            result = true;
            ZynObject* object = layer->GetObject(operand->id);
            if (!object)
                continue;
            InvalidateResults(object);
            const int type = object->GetObjectType();
            // Noted now because the object can no longer be asked after the deletion; the centre
            // lines are updated once at the end.
            if (type != ZYN_SYSTEM_OBJECT && object->HasNonThroughFace())
                nonThroughFace = true;
            if (type == ZYN_SYSTEM_OBJECT)
                hub()->EmitClearLoudSpeakerArray();
            if (type == ZYN_FREE_DRAW && RollBackFreeDraw(operand, object)) {
                if (m_project)
                    m_project->SetPickedObjectIds(picked);
                return true; // the drawing goes on; nothing is deleted
            }
            ids.append(operand->id);
            if (m_services)
                m_services->SelectObject(operand->id);
        }
        if (DeleteByIds(ids)) {
            ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
            hub()->EmitClearMVTrace();
        }
        // The properties panel is hidden if it may be showing a deleted object, that is, if one of
        // the deleted ids was picked before. One hit is enough.
        for (const QString& id : ids) {
            if (picked.contains(id)) {
                hub()->EmitHidePropertiesWidgetUI();
                break;
            }
        }
        ZynSceneObservers::OfModel().OnSceneChanged(true, false, false);
        if (nonThroughFace && m_project)
            m_project->UpdateAllCenteralLines();
        if (m_project)
            m_project->SetPickedObjectIds(picked);
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynActionExecution::UndoPastedObjectsFromList End"));
        return result;
    } catch (...) {
        if (m_project)
            m_project->SetPickedObjectIds(picked);
        ZynLogException("ZynActionExecution::UndoPastedObjectsFromList");
        return false;
    }
}

// Toggling is its own inverse, so undo and redo both call this without a direction. `lockSelector`
// chooses between the lock and the visibility of the layers. Returns true if at least one layer
// was found.
bool ZynActionExecution::ApplyLayerStatesFromOperandList(const LayerOperands& operands, bool lockSelector)
{
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    if (!layers || operands.empty())
        return false;
    bool result = false;
    bool centreLinesChanged = false;
    for (const ZynLayerOperand* operand : operands) {
        ZynLayer* layer = operand ? layers->GetLayerByGuid(operand->layerId) : nullptr;
        if (!layer)
            continue;
        result = true;
        if (lockSelector) {
            layer->ToggleLock(operand->dxfSubLayer, operand->skpSubLayer, operand->subLayerName);
        } else {
            layer->ToggleVisibility(
                &centreLinesChanged, operand->dxfSubLayer, operand->skpSubLayer, operand->subLayerName);
            const QString name = QString::fromStdString(layer->GetName());
            hub()->RequestToggleObjectsInInventory(name);
            ZynSceneObservers::OfModel().OnLayerObjectsChanged(name);
        }
    }
    const ZynProjectSettings* settings = m_project->GetSettings();
    // The lines are recalculated only if a visibility change affected them and the project
    // settings show them at all.
    if (centreLinesChanged && settings && settings->centreLinesVisible)
        m_project->UpdateAllCenteralLines();
    return result;
}

// Each operand holds the old and the new face states side by side. `undo` decides which list is
// applied, and the other serves only to find the faces that changed.
bool ZynActionExecution::ApplyPredictionSurfaceFromOperandList(const ObjectOperands& operands, bool undo)
{
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    if (!layers || operands.empty())
        return false;
    bool result = false;
    bool throughChanged = false;
    for (ZynObjectPropertiesRecord* operand : operands) {
        ZynLayer* layer = operand ? layers->GetLayerByGuid(operand->layerId) : nullptr;
        ZynObject* object = layer ? layer->GetObject(operand->id) : nullptr;
        if (!object)
            continue;
        // No geometry lock here: the withdrawal waits for the mesher.
        if (object->HasPredictionFace() && m_services)
            m_services->WithdrawFromMeshing(object);

        const QVector<int>& prediction
            = undo ? operand->previousPredictionStates : operand->facePredictionStates;
        const QVector<int>& otherPrediction
            = undo ? operand->facePredictionStates : operand->previousPredictionStates;
        const QVector<double>& offsets
            = undo ? operand->previousPredictionOffsets : operand->facePredictionOffsets;
        const QVector<int>& through = undo ? operand->previousThroughStates : operand->faceThroughStates;
        const QVector<int>& otherThrough = undo ? operand->faceThroughStates : operand->previousThroughStates;
        // Only faces that differ between the lists are touched. With previous states 1, 0 and new
        // states 1, 1, an undo leaves face 0 alone and sets face 1 back to 0. Faces beyond the end
        // of either list are skipped, and an absent offset counts as 0.
        for (int face = 0; face < operand->faceCount; ++face) {
            if (face < prediction.size() && face < otherPrediction.size()
                && prediction[face] != otherPrediction[face])
                object->SetFacePredictionState(face, prediction[face], offsets.value(face), true, true);
            if (face < through.size() && face < otherThrough.size() && through[face] != otherThrough[face]) {
                object->SetFaceThroughState(face, through[face], true, nullptr);
                throughChanged = true;
            }
        }
        result = true;

        if (object->HasPredictionFace()) {
            // The cancel request has to be lifted before the object is queued again, so that the
            // new meshing run does not begin as a cancelled one.
            object->SetMeshCancelRequested(false);
            hub()->EmitAddObjToMeshList(object);
        }
        ZynSceneObservers::OfModel().OnSurfaceResultsInvalidated(object->GetGUID());
        hub()->EmitUpdatePredictionAndThroughCheckBoxesInUI(object);
    }
    if (throughChanged)
        m_project->UpdateAllCenteralLines();
    return result;
}

// Moves objects between the operand's previous and new layer. The object is looked up through
// `layerId`, which must therefore always name the layer it is in now.
bool ZynActionExecution::ChangeObjectLayerFromOperandList(const ObjectOperands& operands, bool undo)
{
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    if (!layers)
        return false;
    bool result = false;
    for (ZynObjectPropertiesRecord* operand : operands) {
        ZynLayer* layer = operand ? layers->GetLayerByGuid(operand->layerId) : nullptr;
        ZynObject* object = layer ? layer->GetObject(operand->id) : nullptr;
        if (!object)
            continue;
        ZynLayer* previous = layers->GetLayerByGuid(operand->previousLayerId);
        ZynLayer* next = layers->GetLayerByGuid(operand->newLayerId);
        if (previous) {
            // Both layers must exist, be unlocked and be visible; otherwise this object is skipped
            // and the others are still tried.
            if (!next || !UsableLayer(previous->GetGUID()) || !UsableLayer(next->GetGUID()))
                continue;
            ZynLayer* from = undo ? next : previous;
            ZynLayer* to = undo ? previous : next;
            layers->MoveObjectToLayer(object, from, to);
            if (object->GetObjectType() == ZYN_SYSTEM_OBJECT)
                m_project->UpdateInventoryLayerId(object);
            // Records the object's new home, so that the replay in the other direction finds it
            // there.
            operand->layerId = to->GetGUID();
            ZynSceneObservers::OfModel().OnRenderRequested();
            result = true;
        } else if (!next) {
            // Both layers are gone: the history no longer fits the project.
            // It owns the running action, so it is cleared after the replay.
            m_clearRequested = true;
        }
    }
    return result;
}

// Redoes a modification. The operands hold the results first and then their sources: with 3
// operands and a `resultCount` of 2, operands 0 and 1 are created and operand 2 is deleted.
bool ZynActionExecution::CreateModifiedObjectsFromOperandList(const ObjectOperands& operands, int resultCount)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Create the modified objects... Method "
                       "ZynActionExecution::CreateModifiedObjectsFromOperandList Start"));
    try {
        if (m_project)
            m_project->SetBulkUpdate(true);
        // A step of more than 8 operands is refused before anything is created or deleted.
        if (operands.size() > 8) {
            if (m_project)
                m_project->SetBulkUpdate(false);
            return false;
        }
        // Clamped to the range from 0 to the number of operands, so the count can be used as an
        // index limit in both loops.
        const int results = std::max(0, std::min(resultCount, int(operands.size())));
        bool result = true;
        // CreateFromOperand stands on the left of the `&&`, so it runs for each result even after
        // one has failed.
        for (int i = 0; i < results; ++i)
            result = CreateFromOperand(operands[size_t(i)]) && result;
        if (m_project)
            m_project->SetBulkUpdate(false);
        QStringList sources;
        for (size_t i = size_t(results); i < operands.size(); ++i) {
            // A source marked as an offset object stays in the project next to the result.
            if (operands[i] && !operands[i]->offsetObject)
                sources.append(operands[i]->id);
        }
        DeleteByIds(sources);
        ZynSceneObservers::OfModel().OnSceneChanged(true, false, false);
        if (!operands.empty() && operands.front())
            hub()->NotifyUndoRedoGeometryRefresh(operands.front()->name);
        ZynLog(ZYN_LOG_DEBUG,
            QStringLiteral("Method ZynActionExecution::CreateModifiedObjectsFromOperandList End"));
        return result;
    } catch (...) {
        if (m_project)
            m_project->SetBulkUpdate(false);
        ZynLogException("ZynActionExecution::CreateModifiedObjectsFromOperandList");
        return false;
    }
}

// The reverse of CreateModifiedObjectsFromOperandList, with the same layout of operands: the
// results at the front are deleted, then the sources behind them are built again.
bool ZynActionExecution::DeleteModifiedObjectsFromOperandList(const ObjectOperands& operands, int resultCount)
{
    try {
        if (m_project)
            m_project->SetBulkUpdate(true);
        const int results = std::max(0, std::min(resultCount, int(operands.size())));
        QStringList created;
        for (int i = 0; i < results; ++i) {
            if (operands[size_t(i)])
                created.append(operands[size_t(i)]->id);
        }
        // The results go before the sources return, so the two are never in the project together
        // during this step.
        DeleteByIds(created);
        bool result = true;
        for (size_t i = size_t(results); i < operands.size(); ++i)
            result = CreateFromOperand(operands[i]) && result;
        // The sources are appended as they are built, so they are moved to their recorded places
        // once all have been tried. Results, now deleted, are no longer found and drop out.
        RestoreInsertionOrder(operands);
        if (m_project)
            m_project->SetBulkUpdate(false);
        ZynSceneObservers::OfModel().OnSceneChanged(true, false, false);
        if (!operands.empty() && operands.back())
            hub()->NotifyUndoRedoGeometryRefresh(operands.back()->name);
        return result;
    } catch (...) {
        if (m_project)
            m_project->SetBulkUpdate(false);
        ZynLogException("ZynActionExecution::DeleteModifiedObjectsFromOperandList");
        return false;
    }
}
