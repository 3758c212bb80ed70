// Copy, cut, paste and duplicate of the picked objects: the clipboard shared
// by all projects, the limit checks of pasted and duplicated copies and the
// one Paste action each operation records.
#include "model/project/ZynProject.h"

#include "common/ZynMessageHandler.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynSceneObservers.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"

namespace {

ZynObjectPropertiesMapper* hub()
{
    return ZynObjectPropertiesMapper::GetInstance();
}

void show(ZynMessageType type, const char* text, const QString& title = QString())
{
    ZynMessageHandler::instance()->ShowMessage(type, QString::fromLatin1(text), title, -1);
}

bool isGroupType(int type)
{
    return type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
}

const char* const kOutsideLimits = "Object(s) cannot be placed outside Model View Axis Limits";
// An element with one of these texts counts as unassigned, just like one with an empty name; they
// are also what ResetInvalidProcessorAssignments writes back.
const char* const kSelectProcessor = "Select Processor";
const char* const kSelectChannel = "Select Channel";

// Which axes a view-aware paste moves, by the current viewport's view type:
// front and back y and z, left and right x and z, isometric, top and bottom
// x and y, any other view all three.
std::array<bool, 3> pastedAxes(const ZynViewManager* views)
{
    // A type outside 0 to 10 moves all three axes, so 11 holds for a missing view manager, a name
    // that matches no slot and a slot without a viewport.
    int type = 11;
    if (views) {
        const QString name = views->GetCurrentViewportName();
        const QString ids[4]
            = { views->GetIdOfView1(), views->GetIdOfView2(), views->GetIdOfView3(), views->GetIdOfView4() };
        for (int slot = 0; slot < 4; ++slot) {
            if (name != QStringLiteral("Viewport %1").arg(slot + 1))
                continue;
            if (const ZynViewport* view = views->GetViewport(ids[slot]))
                type = view->viewType;
        }
    }
    // These pairs must be tested before the 0 to 10 range below, which would take them in and move
    // x and y instead.
    if (type == 3 || type == 4)
        return { false, true, true };
    if (type == 5 || type == 6)
        return { true, false, true };
    if (type >= 0 && type <= 10)
        return { true, true, false };
    return { true, true, true };
}

void getPropertiesPosition(const ZynObject* object, double position[3])
{
    const ZynPrimitiveProperties* record = object->GetProperties();
    position[0] = record ? record->x : 0.0;
    position[1] = record ? record->y : 0.0;
    position[2] = record ? record->z : 0.0;
}

} // namespace

// Takes over the given objects and deletes the ones held before, so the new list must not contain
// an old object. The new list goes in before the deletion, which leaves no moment when the
// clipboard holds deleted pointers.
void ZynProject::ReplaceClipboard(const QList<ZynObject*>& objects)
{
    if (!m_clipboard)
        return;
    const QList<ZynObject*> previous = *m_clipboard;
    *m_clipboard = objects;
    qDeleteAll(previous);
}

// Puts fresh copies, not the picked objects themselves, on the clipboard. Objects without a layer
// or on a locked one are passed over; if nothing gets copied, the clipboard ends up empty instead
// of keeping its old content.
void ZynProject::CopyPickedObjects()
{
    QList<ZynObject*> copies;
    for (ZynObject* object : GetPickedObjects()) {
        if (!object->GetLayer() || object->GetLayer()->IsLocked())
            continue;
        if (ZynObject* copy = CreateObjectCopy(object, 1))
            copies.append(copy);
    }
    ReplaceClipboard(copies);
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
}

void ZynProject::CutPickedObjects()
{
    QList<ZynObject*> copies;
    QStringList sources;
    for (ZynObject* object : GetPickedObjects()) {
        if (!object->GetLayer() || object->GetLayer()->IsLocked())
            continue;
        // An id is listed for deletion only once its copy exists, so an object that can't be
        // copied stays in the scene.
        if (ZynObject* copy = CreateObjectCopy(object, 2)) {
            copies.append(copy);
            sources.append(object->GetGUID());
        }
    }
    bool loudspeaker = false;
    QStringList surfaces;
    // The picked surfaces and the loudspeaker flag are read before the deletion, while the picked
    // objects are still there to be asked.
    GetPickedPredictionSurfaceIds(loudspeaker, surfaces);
    ZynSceneObservers::OfModel().OnObjectsRemoving(sources);
    bool touched = false;
    DeleteObjects(sources, touched, 1);
    if (loudspeaker) {
        ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
        hub()->EmitClearMVTrace();
    } else if (!surfaces.isEmpty()) {
        ZynSceneObservers::OfModel().OnSurfacesResultsInvalidated(surfaces);
    }
    ReplaceClipboard(copies);
    m_pickedObjectIds.clear();
    hub()->EmitHidePropertiesWidgetUI();
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
}

// Gives the mean of the recorded positions, not the middle of their extent: x values of 0, 0 and 6
// give 2. An empty clipboard gives the origin and returns before the division.
void ZynProject::GetClipboardCentre(double centre[3]) const
{
    centre[0] = centre[1] = centre[2] = 0.0;
    if (!m_clipboard || m_clipboard->isEmpty())
        return;
    for (const ZynObject* object : *m_clipboard) {
        double p[3];
        getPropertiesPosition(object, p);
        for (int i = 0; i < 3; ++i)
            centre[i] += p[i];
    }
    for (int i = 0; i < 3; ++i)
        centre[i] /= m_clipboard->size();
}

// Tries each copy at its future position without placing it and returns whether the paste may go
// on. All outside gives a warning and false, some outside asks the user, none outside gives true.
// Copies without a record aren't counted. After a yes, PasteObjects still meets the outside copies
// and drops them one by one.
bool ZynProject::CheckPasteLimits(
    const QList<ZynObject*>& copies, const double position[3], const double centre[3])
{
    int tested = 0;
    int outside = 0;
    for (ZynObject* copy : copies) {
        ZynPrimitiveProperties* record = copy ? copy->GetProperties() : nullptr;
        if (!record)
            continue;
        // The record is overwritten for the test and then restored from kept, because PasteObjects
        // works out the final position from the same values; without the restore the shift would
        // be applied twice.
        ZynPrimitiveProperties kept;
        kept.CopyValues(*record);
        record->SetX(float(kept.x - centre[0] + position[0]));
        record->SetY(float(kept.y - centre[1] + position[1]));
        record->SetZ(float(kept.z - centre[2] + position[2]));
        ++tested;
        if (!copy->IsPositionWithinLimits())
            ++outside;
        record->CopyValues(kept);
    }
    if (tested > 0 && outside == tested) {
        show(ZYN_MESSAGE_WARNING, kOutsideLimits);
        return false;
    }
    if (outside > 0) {
        ZynMessageHandler* messages = ZynMessageHandler::instance();
        messages->ShowMessage(ZYN_MESSAGE_QUESTION,
            QStringLiteral("Some of the copied objects falls beyond the grid limits and will not be pasted.\n"
                           "Do you want to continue?"),
            QString(), -1);
        return messages->GetReply() == ZYN_RESPONSE_YES;
    }
    return true;
}

// Runs the checks that need no copies first, then copies the clipboard, checks the copies together
// and places them one at a time. Each copy ends up either finalized and recorded or discarded.
// Position is where the clipboard's centre goes, so the copies keep their distances from each
// other.
void ZynProject::PasteObjects(const double position[3], bool viewAware)
{
    if (!m_clipboard || m_clipboard->isEmpty() || !m_layerManager)
        return;
    ZynLayer* layer = m_layerManager->GetInsertionLayer();
    if (!layer) {
        show(ZYN_MESSAGE_WARNING, "Paste Operation cannot be completed. Layer is Invalid");
        return;
    }
    if (layer->IsLocked()) {
        show(ZYN_MESSAGE_ERROR, "This operation is not allowed as the layer is locked");
        return;
    }
    if (!layer->IsVisible()) {
        ZynMessageHandler* messages = ZynMessageHandler::instance();
        messages->ShowMessage(ZYN_MESSAGE_QUESTION,
            QStringLiteral(
                "You are trying to paste an object(s) in the hidden layer.\n Do you want to proceed?"),
            QString(), -1);
        if (messages->GetReply() != ZYN_RESPONSE_YES)
            return;
    }
    int code = 0;
    if (!ZynModelViewAxisLimits::GetInstance()->CountAxesInsideLimits(position, code)) {
        show(ZYN_MESSAGE_WARNING, kOutsideLimits);
        return;
    }

    QList<ZynObject*> copies;
    for (ZynObject* object : *m_clipboard) {
        // The clipboard objects stay as they are and are copied again, so the same content can be
        // pasted repeatedly.
        ZynObject* copy = CreateObjectCopy(object, 3);
        if (!copy)
            continue;
        ApplyCopyRepresentation(copy);
        copy->SetPickable(false);
        copies.append(copy);
    }
    HighlightPickedObjects(false);
    ZynSceneObservers::OfModel().OnRenderRequested();

    double centre[3];
    GetClipboardCentre(centre);
    if (!CheckPasteLimits(copies, position, centre)) {
        // All copies exist by now though none is placed, so a refusal has to discard each of them.
        for (ZynObject* copy : copies)
            DiscardPlacedCopy(copy);
        return;
    }

    const std::array<bool, 3> axes
        = viewAware ? pastedAxes(m_viewManager.get()) : std::array<bool, 3> { true, true, true };
    std::vector<ZynObjectPropertiesRecord*> operands;
    bool reset = false;
    bool predictionFace = false;
    bool nonThroughFace = false;
    for (ZynObject* copy : copies) {
        if (!layer->IsVisible())
            RegisterPastedSystem(copy, layer);
        if (copy->GetLayer() != layer)
            m_layerManager->MoveObjectToLayer(copy, copy->GetLayer(), layer);
        if (copy->GetObjectType() == ZYN_SYSTEM_OBJECT && copy->GetStateFlag()) {
            // The call stands left of the ||, so it runs for each loudspeaker even when reset is
            // already true.
            reset = ResetInvalidProcessorAssignments(copy) || reset;
        } else if (auto* group = dynamic_cast<ZynObjectAssembly*>(copy);
                   group && copy->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT) {
            for (ZynObject* member : group->GetMembers()) {
                if (member && member->GetObjectType() == ZYN_SYSTEM_OBJECT && member->GetStateFlag())
                    reset = ResetInvalidProcessorAssignments(member) || reset;
            }
        }
        ZynPrimitiveProperties* record = copy->GetProperties();
        if (record) {
            // An axis that isn't moved keeps the copied coordinate. With a copy at x = 5, a centre
            // at 3 and a position of 10, the copy goes to 12, still 2 from the centre.
            const double p[3] = { record->x, record->y, record->z };
            if (axes[0])
                record->SetX(float(p[0] - centre[0] + position[0]));
            if (axes[1])
                record->SetY(float(p[1] - centre[1] + position[1]));
            if (axes[2])
                record->SetZ(float(p[2] - centre[2] + position[2]));
        }
        // A copy without a record can't be positioned and is discarded like one outside the
        // limits, without a message of its own.
        if (record && copy->MoveToPropertiesPosition(true, false)) {
            FinalizePlacedCopy(copy);
            predictionFace = predictionFace || copy->HasPredictionFace();
            nonThroughFace = nonThroughFace || copy->HasNonThroughFace();
            if (m_actionExecution)
                m_actionExecution->CreateOperandFromObject(copy, operands, false);
        } else {
            DiscardPlacedCopy(copy);
        }
    }
    if (reset)
        show(ZYN_MESSAGE_WARNING,
            "Some Loudspeakers were assigned to processors that do not exist in this project. The "
            "Loudspeakers with invalid assignments have been unassigned. Please verify Loudspeaker "
            "assignments as these may not be assigned anymore.");
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    if (nonThroughFace)
        UpdateAllCenteralLines();
    if (predictionFace)
        UpdateAllIntersections();
    if (m_actionExecution && !operands.empty())
        m_actionExecution->RecordAction(2, operands);
}

// Enters a copy in the project's loudspeaker or microphone maps by name and signals the insertion.
// PasteObjects and PlaceArrayCopy call it for a copy that goes into a hidden layer, before the
// copy is moved to its position. Objects that are neither a system object nor a system group are
// left alone.
void ZynProject::RegisterPastedSystem(ZynObject* copy, ZynLayer* layer)
{
    if (!copy)
        return;
    const bool visible = layer && layer->IsVisible();
    if (auto* system = dynamic_cast<ZynSystemObject*>(copy)) {
        if (system->IsLoudspeaker()) {
            m_groupedLoudspeakers.insert(system->GetName(), system);
            if (ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray()) {
                InsertArray(array->GetInventoryType(), array);
                hub()->EmitLSInserted(
                    array->GetAnchor()->GetName(), system->GetGUID(), visible, array->GetInventoryType());
            }
        } else {
            m_groupedMicrophones.insert(system->GetName(), system);
            // A microphone name already in m_microphones isn't inserted again, but the signal
            // below goes out for each copy.
            if (ZynMicrophone* microphone = system->GetMicrophone();
                microphone && !m_microphones.contains(microphone->GetName()))
                InsertMicrophone(microphone);
            hub()->EmitMicInserted(system->GetName(), system->GetGUID(), visible, ZYN_INVENTORY_MICROPHONE);
        }
        return;
    }
    auto* group = dynamic_cast<ZynObjectAssembly*>(copy);
    if (!group || copy->GetObjectType() != ZYN_SYSTEM_GROUP_OBJECT)
        return;
    const QList<ZynObject*> members = group->GetMembers();
    const ZynObject* first = members.isEmpty() ? nullptr : members.first();
    // The first member decides for the whole group: a system object without the state flag makes
    // it a microphone group. Anything else, an empty group included, is entered as a loudspeaker
    // group.
    if (first && first->GetObjectType() == ZYN_SYSTEM_OBJECT && !first->GetStateFlag()) {
        m_groupedMicrophones.insert(copy->GetName(), copy);
        hub()->EmitMicInserted(copy->GetName(), copy->GetGUID(), visible, ZYN_INVENTORY_GROUPED_MICROPHONES);
    } else {
        m_groupedLoudspeakers.insert(copy->GetName(), copy);
        hub()->EmitLSInserted(copy->GetName(), copy->GetGUID(), visible, ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
    }
}

// Clears what an element refers to but this project lacks, and returns whether anything changed.
// An unknown processor clears both names, a known processor without that output clears only the
// channel, and a channel without a processor is cleared too. Objects without a loudspeaker array
// give false.
bool ZynProject::ResetInvalidProcessorAssignments(ZynObject* object)
{
    auto* system = dynamic_cast<ZynSystemObject*>(object);
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return false;
    bool reset = false;
    for (ZynLoudSpeakerElement& element : array->GetElements()) {
        const QString processor = element.GetProcessorName();
        const QString channel = element.GetOutputChannelName();
        const bool noProcessor = processor.isEmpty() || processor == QLatin1String(kSelectProcessor);
        const bool noChannel = channel.isEmpty() || channel == QLatin1String(kSelectChannel);
        if (!noProcessor) {
            const ZynDeviceConfigurationSettings* settings = GetSignalProcessor(processor);
            if (!settings) {
                element.SetProcessorName(QString::fromLatin1(kSelectProcessor));
                element.SetOutputChannelName(QString::fromLatin1(kSelectChannel));
                reset = true;
            } else if (!noChannel && !settings->FindOutputByName(channel)) {
                element.SetOutputChannelName(QString::fromLatin1(kSelectChannel));
                reset = true;
            }
        } else if (!noChannel) {
            element.SetOutputChannelName(QString::fromLatin1(kSelectChannel));
            reset = true;
        }
    }
    return reset;
}

// Null means that no unlocked layer has the object, so an object on a locked layer looks the same
// as a missing one.
ZynObject* ZynProject::FindUnlockedObject(const QString& id) const
{
    if (!m_layerManager)
        return nullptr;
    for (auto layer = m_layerManager->LayersBegin(); layer != m_layerManager->LayersEnd(); ++layer) {
        if ((*layer)->IsLocked())
            continue;
        if (ZynObject* object = (*layer)->GetObject(id))
            return object;
    }
    return nullptr;
}

// Breaks the group and builds it anew from its members. False means fewer than two members were
// left: the group then stays broken and unpickable, and CreatePolarArray, MakeArrayCopy and
// DuplicatePickedObjects delete it. An object that isn't an assembly gives true at once.
bool ZynProject::RegroupAssembly(ZynObject* object)
{
    auto* group = dynamic_cast<ZynObjectAssembly*>(object);
    if (!group)
        return true;
    // Both members are set only for the rebuild and are cleared at the end whether or not it
    // succeeds, so no return may be put in between.
    m_arrayGroupObject = group;
    m_editFlag = true;
    group->BreakAssembly(true);
    group->SetPickable(false);
    const bool complete = group->GetMemberCount() >= 2;
    if (complete) {
        // The rebuild takes the centre of the members in the group's own
        // frame as the position; the group stays where its transform puts it.
        ZynPrimitiveProperties* record = group->GetProperties();
        const float kept[3]
            = { record ? record->x : 0.0f, record ? record->y : 0.0f, record ? record->z : 0.0f };
        group->UpdateAssembly();
        if (record) {
            record->x = kept[0];
            record->y = kept[1];
            record->z = kept[2];
        }
        group->RestoreFaceStates();
        for (ZynObject* member : group->GetMembers())
            member->SetGrouped(true);
        group->SetPickable(true);
    }
    m_arrayGroupObject = nullptr;
    m_editFlag = false;
    return complete;
}

// Copies each picked object in turn, shifts the copy in x and y and records all kept copies as one
// action. A failure ends only the work on that object; the loop goes on with the next.
void ZynProject::DuplicatePickedObjects()
{
    if (m_pickedObjectIds.isEmpty() || !m_layerManager)
        return;
    std::vector<ZynObjectPropertiesRecord*> operands;
    bool predictionFace = false;
    bool nonThroughFace = false;
    bool warned = false;
    // The loop walks its own list, as the deletions inside it could change m_pickedObjectIds.
    const QList<QString> ids = m_pickedObjectIds;
    for (const QString& id : ids) {
        ZynObject* object = FindUnlockedObject(id);
        if (!object)
            continue;
        const bool group = isGroupType(object->GetObjectType());
        if (group && !RegroupAssembly(object)) {
            DeleteObject(object, true, true);
            continue;
        }
        ZynObject* copy = CreateObjectCopy(object, 0);
        if (!copy) {
            object->HighlightActors(false);
            continue;
        }
        copy->SetPickable(false);
        if (group) {
            ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
            if (!RegroupAssembly(copy)) {
                // Its deletion is recorded on its own: it was never placed.
                DeleteObject(copy, true, true);
                continue;
            }
        }
        ZynPrimitiveProperties* record = copy->GetProperties();
        if (!record)
            continue;
        // Moves a coordinate a tenth further from zero: 10 becomes 11 and -10 becomes -11. Zero
        // would stay where it is, so it becomes 0.1 and the copy doesn't lie exactly on the
        // source.
        const auto scaled = [](double value) {
            const double product = 1.1 * value;
            return product == 0.0 ? 0.1 : product;
        };
        double base[3] = { record->x, record->y, record->z };
        if (copy->IsMultilevelVisualAid()) {
            if (ZynActor* actor = object->GetMainActor(0)) {
                const double* c = actor->GetCenter();
                base[0] = c[0];
                base[1] = c[1];
                base[2] = c[2];
            }
        }
        record->SetX(float(scaled(base[0])));
        record->SetY(float(scaled(base[1])));
        // The record holds the scaled centre here, and taking off base and adding the reference
        // carries the shift over to the reference point. With a centre at x = 10 and a reference
        // at 4, x goes from 11 to 5, which is the reference plus the shift of 1.
        if (copy->IsMultilevelVisualAid() && object->HasFixedReferencePosition()) {
            double reference[3];
            object->GetFixedReferencePosition(reference);
            record->SetX(float(record->x + reference[0] - base[0]));
            record->SetY(float(record->y + reference[1] - base[1]));
            record->SetZ(float(record->z + reference[2] - base[2]));
            copy->SetFixedReferencePosition(reference[0], reference[1], reference[2]);
        }
        if (copy->MoveToPropertiesPosition(true, false)) {
            FinalizePlacedCopy(copy);
            predictionFace = predictionFace || copy->HasPredictionFace();
            nonThroughFace = nonThroughFace || copy->HasNonThroughFace();
            if (m_actionExecution)
                m_actionExecution->CreateOperandFromObject(copy, operands, false);
            object->HighlightActors(false);
        } else {
            if (!warned)
                show(ZYN_MESSAGE_WARNING, "Objects outside of the Model View Axis Limits will not be created",
                    QStringLiteral("Object out of bounds"));
            warned = true;
            DiscardPlacedCopy(copy);
            object->HighlightActors(false);
        }
    }
    // These updates wait until the last copy is placed, so each runs at most once for the whole
    // duplicate.
    if (nonThroughFace)
        UpdateAllCenteralLines();
    if (predictionFace)
        UpdateAllIntersections();
    QueuePickedSurfacesForMeshing();
    HighlightPickedObjects(true);
    if (m_actionExecution && !operands.empty())
        m_actionExecution->RecordAction(2, operands);
}
