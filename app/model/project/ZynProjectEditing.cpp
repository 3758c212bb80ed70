// Editing an object's placement and shape through the project: the working
// transform of an interactive edit, the limit test with restore, the
// dependent state, the Transform action; free-draw points and the shift of
// the whole model.
#include "model/project/ZynProject.h"

#include "model/project/ZynActionExecution.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <cmath>

namespace {

ZynObjectPropertiesMapper* hub()
{
    return ZynObjectPropertiesMapper::GetInstance();
}

// Shared by scale, position, orientation and primitive sizes. A difference of 0.00001 still counts
// as equal, while 0.00002 counts as a change, so rounding noise does not create an undo step.
constexpr double kPlacementTolerance = 1.01e-5;

bool differs(const double a[3], const double b[3])
{
    // One axis beyond the tolerance is enough; the differences are not added up.
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(a[i] - b[i]) > kPlacementTolerance)
            return true;
    }
    return false;
}

// Scale first, then position, then orientation.
bool placementChanged(vtkTransform* before, vtkTransform* after)
{
    // The two buffers are reused for scale, position and orientation, so each comparison must be
    // made before the next pair of values is read.
    double a[3], b[3];
    before->GetScale(a);
    after->GetScale(b);
    if (differs(a, b))
        return true;
    before->GetPosition(a);
    after->GetPosition(b);
    if (differs(a, b))
        return true;
    before->GetOrientation(a);
    after->GetOrientation(b);
    return differs(a, b);
}

// Ids of the group's members at any depth.
QStringList memberIdsOf(ZynObject* group)
{
    // Works by recursion, with members of a nested group placed before that group's own id: a
    // group of A and S, where S holds B, gives A, B, S. The id of the outer group is not included
    // and the caller appends it. An object that is no assembly gives an empty list.
    QStringList ids;
    if (auto* assembly = dynamic_cast<ZynObjectAssembly*>(group)) {
        for (ZynObject* member : assembly->GetMembers()) {
            if (!member)
                continue;
            ids << memberIdsOf(member) << member->GetGUID();
        }
    }
    return ids;
}

// Sizes of a primitive that its transform's scale does not hold.
bool reshaped(int type, const ZynPrimitiveProperties& before, const ZynPrimitiveProperties& after)
{
    // The range test relies on the primitive types lying together in the enumeration, from
    // ZYN_CUBOID to ZYN_ELLIPSE. A type added between them is compared too; one outside the range
    // is never reported as reshaped.
    if (type < ZYN_CUBOID || type > ZYN_ELLIPSE)
        return false;
    // Both arrays must list the sizes in the same order, because they are compared by index. A new
    // size has to be added to both, and to the loop limit.
    const float a[6]
        = { before.depth, before.width, before.height, before.rearWidth, before.radius, before.length };
    const float b[6]
        = { after.depth, after.width, after.height, after.rearWidth, after.radius, after.length };
    for (int i = 0; i < 6; ++i) {
        if (std::fabs(double(a[i]) - double(b[i])) > kPlacementTolerance)
            return true;
    }
    return false;
}

} // namespace

// Sets the baseline of an edit: transform, object id and sizes. ModifyObject restores the sizes
// when a placement is refused, and compares against the baseline to decide whether a finished edit
// is worth recording.
void ZynProject::SaveWorkingPlacement(ZynObject* object)
{
    if (!m_workingTransform)
        m_workingTransform = vtkSmartPointer<vtkTransform>::New();
    // A deep copy is needed because the object's own transform goes on changing during the edit;
    // sharing it would make before and after always equal.
    m_workingTransform->DeepCopy(object->GetTransform());
    // The id ties the baseline to one object. ModifyObject checks it, so values saved for another
    // object are not restored into this one.
    m_workingObjectId = object->GetGUID();
    if (!m_workingProperties)
        m_workingProperties = std::make_unique<ZynPrimitiveProperties>();
    if (const ZynPrimitiveProperties* properties = object->GetProperties())
        m_workingProperties->CopyValues(*properties);
}

void ZynProject::SaveObjectTransform(const QString& id, bool hideFaces)
{
    ZynObject* object = GetObject(id);
    if (!object)
        return;
    SaveWorkingPlacement(object);
    // Both kinds of face actor are hidden if the object has either kind of face. Systems are left
    // alone whatever hideFaces says.
    if (hideFaces && object->GetObjectType() != ZYN_SYSTEM_OBJECT
        && (object->HasPredictionFace() || object->HasNonThroughFace())) {
        object->SetPredictionFaceActorsVisible(false);
        object->SetThroughFaceActorsVisible(false);
    }
}

// Tries the placement, rebuilds what depends on it, and on finish records the action. False means
// that the placement was refused and the object put back; true also covers the cases with nothing
// to do, such as apply false, an unknown id or an object without properties.
bool ZynProject::ModifyObject(
    const QString& id, bool notify, bool finish, bool apply, bool rebuild, bool restoreFaces)
{
    ZynObject* object = apply ? GetObject(id) : nullptr;
    if (!object || !object->GetProperties())
        return true;
    const int type = object->GetObjectType();
    ZynPrimitiveProperties* record = object->GetProperties();

    // The placement is tried first; a refused one changes nothing: the
    // object goes back to the values saved when the edit began (or, without
    // them, to the record as it came).
    ZynPrimitiveProperties kept;
    // Copied before UpdateProperties and the trial move, so that it holds the record as the caller
    // left it.
    kept.CopyValues(*record);
    if (type != ZYN_FREE_DRAW)
        object->UpdateProperties();
    // This is the one call whose result is checked, and its last argument is true; the later calls
    // pass false and simply place the object.
    if (!object->MoveToPropertiesPosition(true, true)) {
        const bool saved = m_workingProperties && m_workingObjectId == id;
        record->CopyValues(saved ? *m_workingProperties : kept);
        // Copying the values back changes the record alone; this call brings the object to it.
        object->MoveToPropertiesPosition(true, false);
        return false;
    }
    auto* drawing = dynamic_cast<ZynFreeDraw*>(object);
    // A free drawing sends its points here unless it serves as a multilevel visual aid, which
    // sends its own list below. The two updates exclude each other.
    if (drawing && !object->IsMultilevelVisualAid())
        hub()->EmitUpdateFreeDrawPoints(drawing->GetFreeDrawPoints(), false);
    if (object->IsMultilevelVisualAid())
        hub()->EmitUpdateMultiLevelPoints(object->GetMultilevelVisualAidPoints());

    if (rebuild)
        object->BuildShape();
    object->MoveToPropertiesPosition(true, false);

    auto* system = dynamic_cast<ZynSystemObject*>(object);
    if (notify) {
        // A system group takes this branch before the cast result is looked at, and discards
        // results without asking which members it holds.
        if (type == ZYN_SYSTEM_GROUP_OBJECT) {
            hub()->EmitUpdateObjectSettings(false);
            ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
            hub()->EmitClearMVTrace();
            m_predictionOutdated = true;
        } else if (system) {
            // The loudspeaker anchor or the microphone takes over the new values before listeners
            // are told, so that they do not read the old position.
            if (system->IsLoudspeaker())
                system->SyncAnchorFromProperties();
            else
                system->SyncMicrophoneFromProperties();
            hub()->EmitUpdateObjectSettings(false);
            // Moving a loudspeaker makes all results invalid. Moving a microphone leaves them
            // standing and at most clears the trace, and that only if the microphone's name is in
            // the prediction list.
            if (system->IsLoudspeaker()) {
                ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
                hub()->EmitClearMVTrace();
                m_predictionOutdated = true;
            } else if (m_microphonesForPrediction.contains(system->GetName())) {
                hub()->EmitClearMVTrace();
            }
        } else {
            // The second argument is true just for an unfinished edit of an object with a
            // prediction face; the finishing call passes false.
            hub()->NotifyPropertiesUpdated(record, !finish && object->HasPredictionFace());
            const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
            if (type == ZYN_GROUP_OBJECT && group && group->ContainsSystemObject()) {
                if (group->AnyMemberStateFlag()) {
                    ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
                    hub()->EmitClearMVTrace();
                    m_predictionOutdated = true;
                }
            } else if (type == ZYN_GROUP_OBJECT && object->HasPredictionFace()) {
                // The group's id is appended to those of its members, so the results of the group
                // and of nested objects are dropped in one notice.
                ZynSceneObservers::OfModel().OnSurfacesResultsInvalidated(memberIdsOf(object) << id);
            } else if (object->HasPredictionFace()) {
                ZynSceneObservers::OfModel().OnSurfaceResultsInvalidated(id);
            }
        }
    }

    // From here on the work uses the transform that the move has just set, so it must stay below
    // it. It runs with notify false as well, because the faces and the label have to follow the
    // object in either case.
    object->RemeshFaces(object->GetTransform());
    object->UpdateLabelPosition(object->GetTransform());
    if (system && system->IsLoudspeaker()) {
        system->RebuildCentreLines();
        if (ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray()) {
            const ZynGridSettings* grid = GetGridSettings();
            // Falls back to -50, 200 and line mode 1 when the project has no grid or no settings.
            system->UpdateSpeakerMarkers(grid ? grid->zMin() : -50.0, grid ? grid->zExtent : 200.0,
                m_settings ? m_settings->COGExtentionSetting : 1, array->GetAnchor()->GetReferenceIndex());
        }
        system->UpdateElementPositions();
    }

    // Ensures that the finish block finds a transform and a record to compare with. If no edit was
    // begun for this object, the baseline is taken after the move, so finishing in the same call
    // sees no placement change. Callers that want an undo step must save the placement first, as
    // ApplyPropertiesToPickedObject does.
    if (!m_workingTransform || m_workingObjectId != id)
        SaveWorkingPlacement(object);
    if (finish) {
        if (type != ZYN_SYSTEM_OBJECT && object->HasPredictionFace())
            object->SetGeometryChanged(true);
        if (restoreFaces && object->IsPickable())
            object->RefreshFaceActors(true);
        // Comes after the remesh, since the lines are recomputed against the scene as it now
        // stands. An object without a non-through face does not trigger this pass over the layers.
        if (object->HasNonThroughFace())
            UpdateAllCenteralLines();
        if (object->HasPredictionFace())
            UpdateAllIntersections();
        // Compares old with new before the baseline is renewed below. The size test is needed
        // because a wider primitive can keep the same transform: a width going from 2 to 3 is
        // caught by reshaped alone. An edit that ends where it began records nothing.
        if (m_actionExecution
            && (placementChanged(m_workingTransform, object->GetTransform())
                || reshaped(type, *m_workingProperties, *record)))
            m_actionExecution->RecordTransform(id, m_workingTransform, m_workingProperties.get());
        ZynSceneObservers::OfModel().OnRenderRequested();
        // The finished placement becomes the baseline of the next edit, so a second edit of the
        // same object is undone to this point and not to the first one.
        SaveWorkingPlacement(object);
    }
    // Also set by the unfinished steps of an edit, but not by a refused placement or by a call
    // that had nothing to do.
    m_modified = true;
    return true;
}

void ZynProject::ApplyPropertiesToPickedObject(ZynPrimitiveProperties* properties)
{
    // The hub learns the current properties even when they are null or when the selection is not
    // exactly one object; just the change to the object depends on those tests.
    hub()->SetCurrentProperties(properties);
    if (!properties || m_pickedObjectIds.size() != 1)
        return;
    ZynObject* object = GetObject(m_pickedObjectIds.first());
    if (!object || !object->GetProperties())
        return;
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    // Must run before the values are copied in. It gives ModifyObject the old placement both to
    // restore on refusal and to record as the state before the change.
    SaveWorkingPlacement(object);
    object->GetProperties()->CopyValues(*properties);
    object->MoveToPropertiesPosition(true, false);
    // Runs as a finished edit with notify false, so the step can be recorded while the
    // invalidation and property notices in ModifyObject are left out.
    ModifyObject(object->GetGUID(), false, true, true, true, false);
}

// Takes a snapshot of the drawing in a record made with new; callers pass it on to RecordAction.
// With dropPendingPoint set, a point that is still pending is left out of the copy.
ZynObjectPropertiesRecord* ZynProject::MakeFreeDrawRecord(ZynFreeDraw* drawing, bool dropPendingPoint) const
{
    auto* operand = new ZynObjectPropertiesRecord;
    if (ZynLayer* layer = drawing->GetLayer())
        operand->layerId = layer->GetGUID();
    operand->objectType = ZYN_FREE_DRAW;
    operand->name = drawing->GetName();
    operand->id = drawing->GetGUID();
    operand->transform = vtkSmartPointer<vtkTransform>::New();
    // Transform and points are deep copies, so later changes to the drawing do not alter the
    // recorded state.
    operand->transform->DeepCopy(drawing->GetTransform());
    double centre[3];
    drawing->GetCenterFromReference(centre);
    for (int i = 0; i < 3; ++i)
        operand->centre[i] = float(centre[i]);
    operand->freeDrawClosed = drawing->IsClosed();
    operand->keepExtraRow = drawing->IsPending();
    operand->freeDrawPoints = vtkSmartPointer<vtkPoints>::New();
    operand->freeDrawPoints->DeepCopy(drawing->GetLocalPoints());
    // Cuts the last point from the copy, not from the drawing: four points with one pending are
    // recorded as three. The count test prevents a resize to -1 when there are no points.
    if (dropPendingPoint && drawing->IsPending() && operand->freeDrawPoints->GetNumberOfPoints() > 0)
        operand->freeDrawPoints->Resize(operand->freeDrawPoints->GetNumberOfPoints() - 1);
    operand->freeDrawFinished = false;
    if (const ZynPrimitiveProperties* properties = drawing->GetProperties()) {
        operand->rotation[0] = properties->rotX;
        operand->rotation[1] = properties->rotY;
        operand->rotation[2] = properties->rotZ;
        operand->width = properties->width;
        operand->length = properties->length;
        operand->height = properties->height;
        operand->depth = properties->depth;
    }
    operand->referencePointId = drawing->GetReferencePointId();
    return operand;
}

void ZynProject::AddPointToFreeDraw(double x, double y, double z, int mode)
{
    auto* drawing = dynamic_cast<ZynFreeDraw*>(m_freeDrawObject);
    // AddPoint stands before the test of m_actionExecution, so the point is added even when no
    // actions are recorded. A point that AddPoint refuses leaves no record.
    if (drawing && drawing->AddPoint(x, y, z, mode) && m_actionExecution) {
        // Closing or ending the drawing keeps all points in the record; in other modes a pending
        // last point is left out.
        const bool allPoints = mode == ZYN_FREE_DRAW_CLOSE || mode == ZYN_FREE_DRAW_END;
        m_actionExecution->RecordAction(1, { MakeFreeDrawRecord(drawing, !allPoints) });
    }
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
}

void ZynProject::EditFreeDrawPoints(const std::vector<double>& points)
{
    auto* drawing = m_pickedObjectIds.isEmpty()
        ? nullptr
        : dynamic_cast<ZynFreeDraw*>(GetObject(m_pickedObjectIds.first()));
    if (!drawing)
        return;
    // The edited drawing becomes the current one, so ComputeFreeDrawFaceNormals and
    // PlaceFreeDrawAsVisualAid act on it afterwards.
    m_freeDrawObject = drawing;
    vtkNew<vtkPoints> previous;
    // Copied before SetFreeDrawPoints replaces the points; taken later, the record would hold the
    // new points twice.
    previous->DeepCopy(drawing->GetLocalPoints());
    drawing->SetFreeDrawPoints(QList<double>(points.begin(), points.end()));
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    if (m_actionExecution) {
        ZynObjectPropertiesRecord* operand = MakeFreeDrawRecord(drawing, false);
        if (const ZynPrimitiveProperties* properties = drawing->GetProperties()) {
            // Replaces the centre that MakeFreeDrawRecord took from the reference point with the
            // position in the properties.
            operand->centre[0] = properties->x;
            operand->centre[1] = properties->y;
            operand->centre[2] = properties->z;
        }
        operand->previousFreeDrawPoints = previous.Get();
        m_actionExecution->RecordAction(1, { operand });
    }
    if (drawing->HasPredictionFace())
        drawing->SetGeometryChanged(true);
}

void ZynProject::ComputeFreeDrawFaceNormals()
{
    if (m_freeDrawObject)
        m_freeDrawObject->ComputeFaceNormals();
}

// Acts on the current free drawing and does nothing without one. With keepPosition set, x, y, z
// and rotationZ are all ignored: the position stays and the rotation about Z becomes 0.
void ZynProject::PlaceFreeDrawAsVisualAid(
    double rotationZ, double x, double y, double z, bool keepPosition, int index)
{
    ZynObject* drawing = m_freeDrawObject;
    if (!drawing || !drawing->GetProperties())
        return;
    ZynPrimitiveProperties* record = drawing->GetProperties();
    double rotation = 0.0;
    if (!keepPosition) {
        drawing->SetFixedReferencePosition(x, y, z);
        record->SetX(float(x));
        record->SetY(float(y));
        record->SetZ(float(z));
        rotation = rotationZ;
    }
    record->SetRotationZ(float(rotation));
    drawing->SetMultilevelVisualAid(true);
    drawing->SetMultilevelValue(index);
    // Placed last because it applies the position and rotation written to the record above.
    drawing->MoveToPropertiesPosition(true, false);
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
}

// Subtracts the given offset: an object at x 5 shifted by 2 ends at 3. Layers with an imported
// drawing or model are left where they are.
void ZynProject::ShiftAllObjects(double x, double y, double z)
{
    if (!m_layerManager)
        return;
    std::vector<ZynObjectPropertiesRecord*> operands;
    for (auto layer = m_layerManager->LayersBegin(); layer != m_layerManager->LayersEnd(); ++layer) {
        if ((*layer)->IsDXFLayer() || (*layer)->IsSKPLayer())
            continue;
        for (auto it = (*layer)->ObjectsBegin(); it != (*layer)->ObjectsEnd(); ++it) {
            ZynObject* object = it->second;
            ZynPrimitiveProperties* record = object ? object->GetProperties() : nullptr;
            if (!record)
                continue;
            // The operand holds the placement before the move: undo swaps it back in.
            if (m_actionExecution)
                m_actionExecution->CreateOperandFromObject(object, operands, false);
            // The subtraction is done in double and narrowed to float when stored.
            record->SetX(float(record->x - x));
            record->SetY(float(record->y - y));
            record->SetZ(float(record->z - z));
            // The object is placed before its faces are remeshed, as RemeshFaces takes the
            // transform that results from the move.
            object->PlaceAtPropertiesPosition(true);
            object->BuildShape();
            object->UpdateMapper();
            object->RemeshFaces(object->GetTransform());
            // Systems pass the new position to their anchor or microphone; other objects with a
            // prediction face are marked as changed instead.
            if (auto* system = dynamic_cast<ZynSystemObject*>(object)) {
                if (system->IsLoudspeaker())
                    system->SyncAnchorFromProperties();
                else
                    system->SyncMicrophoneFromProperties();
            } else if (object->HasPredictionFace()) {
                object->SetGeometryChanged(true);
            }
        }
    }
    // The operands of the whole shift go into one action, so it is undone as a unit. If no object
    // was moved, no empty action is recorded.
    if (m_actionExecution && !operands.empty())
        m_actionExecution->RecordAction(3, operands);
}
