// Re-creating loudspeaker systems, microphones and their groups from property
// records: a fresh inventory record is built from the record's snapshot,
// registered, and the kind's insertion builds the scene object, which then
// takes the recorded GUID.
#include "model/project/ZynProject.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"

#include <algorithm>
#include <memory>

namespace {

// Ties a system kind to the snapshot slot its array was recorded in and to the type text its new
// anchor is built with.
struct SystemKind
{
    ZynObjectPropertiesRecord::ArrayCopy slot;
    const char* anchorType;
};

// Snapshot slot and anchor type text of a system kind; false for an unknown kind.
bool systemKindOf(int kind, bool column, SystemKind& out)
{
    using Record = ZynObjectPropertiesRecord;
    // An unknown kind leaves `out` untouched, so a caller may read it only after a true result.
    switch (kind) {
    case ZynSystemObject::Flown:
        out = { Record::FlownCopy, "Flown Loudspeaker System" };
        return true;
    case ZynSystemObject::GroundStacked:
        out = { Record::GroundStackedCopy, "Ground Stacked Loudspeaker System" };
        return true;
    case ZynSystemObject::PointSource:
        out = { Record::PointSourceCopy, "Point Source Array System" };
        return true;
    case ZynSystemObject::NPointSource:
        out = { Record::NPointSourceCopy, "N-Point Source Array System" };
        return true;
    case ZynSystemObject::Individual:
        // The only kind where `column` counts: Individual with column true reads ColumnCopy, with
        // column false IndividualCopy.
        out = column ? SystemKind { Record::ColumnCopy, "VESK Loudspeaker System" }
                     : SystemKind { Record::IndividualCopy, "Individual Loudspeaker" };
        return true;
    case ZynSystemObject::Gradient:
        out = { Record::GradientCopy, "Gradient Flown Subwoofer Array" };
        return true;
    default:
        return false;
    }
}

// Whether a group of these members registers as loudspeakers (map 10) rather
// than microphones, as ZynObjectAssembly::AnyMemberStateFlag decides.
bool anyLoudspeaker(const QList<ZynObject*>& members)
{
    // Members must not be null. An empty list gives false, so such a group counts as microphones.
    for (ZynObject* member : members) {
        const auto* group = dynamic_cast<const ZynObjectAssembly*>(member);
        const int type = member->GetObjectType();
        // A nested system group is asked about its own members. A plain ZYN_GROUP_OBJECT never
        // counts, whatever its flag says; other members answer with their own state flag.
        if (group && type == ZYN_SYSTEM_GROUP_OBJECT) {
            if (group->AnyMemberStateFlag())
                return true;
        } else if (type != ZYN_GROUP_OBJECT && member->GetStateFlag()) {
            return true;
        }
    }
    return false;
}

} // namespace

// Re-creation never takes a name another system, microphone or group holds
// meanwhile: its map entries would be overwritten.
bool ZynProject::IsRecreatedSystemNameFree(const QString& name, ZYN_INVENTORY_TYPE type) const
{
    if (IsNameUnique(name, type, false))
        return true;
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("%1 %2 not re-created: another object has that name")
            .arg(ZynCommonUtils::groupStringForType(type), name));
    return false;
}

// Entry point for single systems and microphones. Without a layer nothing is created, and null
// tells the caller that the replay failed.
ZynObject* ZynProject::RecreateSystem(ZynObjectPropertiesRecord& record)
{
    // Systems and microphones always find their layer by GUID.
    ZynLayer* layer = FindRecordLayer(record, false);
    if (!layer)
        return nullptr;
    return record.loudSpeaker ? RecreateLoudspeakerSystem(record, layer) : RecreateMicrophone(record, layer);
}

// Registers a new inventory record first, then has AddLoudSpeaker build the scene object. That
// call returns only a bool, so the object is fetched from m_groupedMicrophones by the recorded
// name.
ZynObject* ZynProject::RecreateMicrophone(ZynObjectPropertiesRecord& record, ZynLayer* layer)
{
    if (!IsRecreatedSystemNameFree(record.name, ZYN_INVENTORY_MICROPHONE))
        return nullptr;
    auto* microphone = new ZynMicrophone(record.name);
    microphone->x = record.centre[0];
    microphone->y = record.centre[1];
    microphone->z = record.centre[2];
    // The index is read from the layer as it is now, while the layer's id comes from the record.
    microphone->flag = layer->GetIndexValue();
    microphone->layerId = record.layerId;
    InsertMicrophone(microphone);

    const double position[3] = { record.centre[0], record.centre[1], record.centre[2] };
    const double orientation[3] = { 0.0, 0.0, 0.0 };
    bool addToLayer = false;
    const bool built = AddLoudSpeaker(position, orientation, { QStringLiteral("Microphone") }, { 0.0 },
        layer->GetName(), false, record.name, false, { false }, 0.0, 0.0, 0.0, {}, false, 0, 6, false,
        addToLayer, false, true);
    ZynObject* object = built ? m_groupedMicrophones.value(record.name) : nullptr;
    // The map entry and the name go only if the map still points at this record, so another
    // microphone's entry under that name would stay. They go before the delete, so the map keeps
    // no freed pointer.
    if (!object) {
        // The record would be owned by nobody.
        if (m_microphones.value(record.name) == microphone) {
            m_microphones.remove(record.name);
            m_microphoneNames.removeAll(record.name);
        }
        delete microphone;
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Microphone %1 could not be re-created").arg(record.name));
        return nullptr;
    }
    object->SetGrouped(record.grouped);
    // The recorded GUID is set before the object enters the layer, so it is already in place when
    // the layer receives the object.
    AdoptRecordGuid(object, record.id);
    if (!InsertRecreatedObject(layer, object))
        return nullptr;
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    // Applied after the views were told of the object. Without a recorded transform the microphone
    // stays where the recorded centre put it.
    if (record.transform)
        object->ApplyTransform(record.transform, true);
    return object;
}

// Works in three stages: check layer, kind, snapshot and names; build and register a new array;
// build the scene object and confirm that it uses that array. The checks come first so that a
// refused record leaves the inventory maps as they were.
ZynObject* ZynProject::RecreateLoudspeakerSystem(ZynObjectPropertiesRecord& record, ZynLayer* layer)
{
    SystemKind kind;
    if (!systemKindOf(record.systemKind, record.column, kind))
        return nullptr;
    // The snapshot is read through a const pointer and copied further down, so the project's array
    // is a separate object from the one the record keeps.
    const ZynSystemLoudSpeakerArray* snapshot = record.GetArrayCopy(kind.slot);
    const ZynSystemLoudSpeakerAnchor* recorded = snapshot ? snapshot->GetAnchor() : nullptr;
    if (!recorded) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Loudspeaker system %1 has no recorded array; not re-created").arg(record.name));
        return nullptr;
    }
    // The array is registered under its anchor's name, the object under the record's.
    const auto inventory
        = ZYN_INVENTORY_TYPE(ZynSystemObject::InventoryTypeOfKind(record.systemKind, record.column));
    // Both names must be free. If the record is called Left and its anchor Left A, each is looked
    // up in the same inventory; if the two are equal, one look-up is enough.
    if (!IsRecreatedSystemNameFree(record.name, inventory)
        || (recorded->GetName() != record.name && !IsRecreatedSystemNameFree(recorded->GetName(), inventory)))
        return nullptr;

    // The new array gets an anchor of its own, filled value by value from the recorded one.
    // Properties the constructor does not take are set below, so a new anchor property must be
    // added here to survive re-creation.
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(recorded->GetName(),
        QString::fromLatin1(kind.anchorType), recorded->GetX(), recorded->GetY(), recorded->GetZ(),
        recorded->GetTilt(), recorded->GetToe(), recorded->GetRoll(), recorded->IsCenterLine(), true,
        recorded->GetFactorOfSafety(), recorded->GetPickUpPoint());
    // A ground stack skips this step and keeps the rigging results a new anchor starts with.
    if (record.systemKind != ZynSystemObject::GroundStacked)
        anchor->SetRiggingResults(recorded->GetRiggingResults());
    anchor->SetCurrentDraw100(recorded->GetCurrentDraw100());
    anchor->SetCurrentDraw115(recorded->GetCurrentDraw115());
    anchor->SetCurrentDraw230(recorded->GetCurrentDraw230());
    anchor->SetSolo(recorded->IsSolo());
    anchor->SetAnchorPoint(recorded->GetAnchorPoint());
    // The split index comes from the record, not from the recorded anchor, and each of the two
    // point source kinds has its own field for it.
    if (record.systemKind == ZynSystemObject::PointSource)
        anchor->SetReferenceIndex(record.pointSourceSplitIndex);
    else if (record.systemKind == ZynSystemObject::NPointSource)
        anchor->SetReferenceIndex(record.nPointSplitIndex);
    // A gradient array's quantity and rear patching come with the copy.
    std::unique_ptr<ZynSystemLoudSpeakerArray> array = CopyArrayOfKind(*snapshot, std::move(anchor));
    // Nothing is registered yet at this point, so a failed copy needs no clean-up.
    if (!array)
        return nullptr;
    // release() below empties the unique_ptr. This raw pointer is kept to recognise the array in
    // the finished system and to delete it if the build fails.
    ZynSystemLoudSpeakerArray* inserted = array.get();
    // Registration has to come before the Add call below, since the finished system is expected to
    // hold this very array. From release() on no smart pointer frees it. The default case is
    // Gradient, because systemKindOf has already turned unknown kinds away.
    switch (record.systemKind) {
    case ZynSystemObject::Flown:
        InsertFlownArray(array.release());
        break;
    case ZynSystemObject::GroundStacked:
        InsertGroundArray(array.release());
        break;
    case ZynSystemObject::PointSource:
        InsertPointSourceArray(array.release());
        break;
    case ZynSystemObject::NPointSource:
        InsertNPointSourceArray(array.release());
        break;
    case ZynSystemObject::Individual:
        if (record.column)
            InsertVeskArray(array.release());
        else
            InsertIndividualArray(array.release());
        break;
    default:
        InsertGradientArray(array.release());
        break;
    }

    const double position[3] = { record.centre[0], record.centre[1], record.centre[2] };
    const double orientation[3] = { record.rotation[0], record.rotation[1], record.rotation[2] };
    const QStringList models(record.elementModels.begin(), record.elementModels.end());
    const std::string layerName = layer->GetName();
    bool addToLayer = false;
    bool built = false;
    const double* cog = record.centreOfGravity;
    QList<double> splay = record.elementSplayAngles;
    // An N-point array's plates carry its angles, which the record keeps as
    // 0 (accessories): its insertion takes the copy's angles, all as shown,
    // as the array's rebuild does.
    if (record.systemKind == ZynSystemObject::NPointSource) {
        splay.clear();
        // The sign is reversed: snapshot angles of 2.5 and 4 are passed as -2.5 and -4. The list
        // was cleared first, so it ends with one angle for each element of the snapshot.
        for (const ZynLoudSpeakerElement& element : snapshot->GetElements())
            splay.append(-element.GetSplayAngle());
    }
    const QList<bool>& centreLines = record.elementCentreLines;
    // isPreview false and addToLayer false: the object is placed below and
    // the replay records no Add action.
    switch (record.systemKind) {
    // Both kinds share the call that also builds microphones; the sixth argument, true here and
    // false there, tells loudspeakers from microphones, and the comparison with Individual tells
    // these two apart.
    case ZynSystemObject::Flown:
    case ZynSystemObject::Individual:
        built = AddLoudSpeaker(position, orientation, models, splay, layerName, true, record.name,
            record.anchorCentreLine, centreLines, cog[0], cog[1], cog[2], record.splayOptions,
            record.systemKind == ZynSystemObject::Individual, record.anchorPoint, record.systemKind, false,
            addToLayer, false, true);
        break;
    case ZynSystemObject::GroundStacked:
        built = AddGSLoudSpeaker(position, orientation, models, splay, layerName, true, record.name,
            record.anchorCentreLine, centreLines, cog[0], cog[1], cog[2], record.splayOptions, false,
            addToLayer, record.anchorPoint, false, true);
        break;
    case ZynSystemObject::PointSource:
        built = AddPSLoudSpeaker(position, orientation, models, splay, layerName, true, record.name,
            record.anchorCentreLine, centreLines, cog[0], cog[1], cog[2], record.splayOptions,
            record.pointSourceSplitIndex, false, addToLayer, record.anchorPoint, false, true);
        break;
    case ZynSystemObject::NPointSource:
        built = AddNPSLoudSpeaker(position, orientation, models, splay, layerName, true, record.name,
            record.anchorCentreLine, centreLines, cog[0], cog[1], cog[2], record.splayOptions,
            record.nPointSplitIndex, false, addToLayer, record.anchorPoint, false, true);
        break;
    default:
        built = AddGradientLoudSpeaker(position, orientation, models, splay, layerName, true, record.name,
            record.anchorCentreLine, centreLines, cog[0], cog[1], cog[2], record.splayOptions, false,
            record.anchorPoint, ZynSystemObject::Gradient, false, addToLayer, false, true);
        break;
    }

    // A true result from the Add call is not enough. The object must also be found under the
    // recorded name, be a ZynSystemObject and hold the array registered above; otherwise the
    // re-creation counts as failed.
    ZynObject* object = built ? m_groupedLoudspeakers.value(record.name) : nullptr;
    auto* system = dynamic_cast<ZynSystemObject*>(object);
    if (!system || system->GetLoudSpeakerArray() != inserted) {
        // Nothing owns the new record: it leaves the maps and goes.
        RemoveSystemName(record.name, record.systemKind, record.column);
        delete inserted;
        return nullptr;
    }
    // The emptiness test guards models.front(), which is undefined on an empty list. The request
    // carries the anchor's name, which can differ from the record's.
    if (record.systemKind == ZynSystemObject::Individual && record.column && !models.isEmpty())
        ZynObjectPropertiesMapper::GetInstance()->RequestInsertVeskProcessor(
            models.front(), recorded->GetName());
    ShowSystemDisplayPasses(system, layer->IsVisible());

    // As with microphones, the GUID and the grouped flag are set before the layer receives the
    // object.
    AdoptRecordGuid(system, record.id);
    system->SetGrouped(record.grouped);
    if (!InsertRecreatedObject(layer, system))
        return nullptr;
    if (m_settings)
        system->SetRepresentationValue(m_settings->objectRepresentation);
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    return system;
}

// A re-created loudspeaker system shows its centre lines, beam lines,
// markers and centre-of-gravity line as the project settings and the
// visibility of its layer say (the other systems already do).
void ZynProject::ShowSystemDisplayPasses(ZynSystemObject* system, bool shown)
{
    if (!system || !m_settings)
        return;
    const ZynProjectSettings& settings = *m_settings;
    // The project setting and the layer's visibility are handed over as two values, not combined
    // into one. With the setting on and the layer hidden, the system gets true and false.
    system->SetCenterLineVisibility(settings.centreLinesVisible);
    system->SetCenterLineLayerVisibility(shown);
    // Beam lines are set for VESK systems only, and they get no layer value here.
    if (system->IsVeskLoudSpeaker())
        system->SetBeamLineVisibility(settings.beamLinesVisible);
    system->SetFrontRPMarkerVisibility(settings.frontRPmarkerVisible);
    system->SetFrontRPMarkerLayerVisibility(shown);
    system->SetRearRPMarkerVisibility(settings.rearRPmarkerVisible);
    system->SetRearRPMarkerLayerVisibility(shown);
    system->SetBaseRPMarkerVisibility(settings.baseRPmarkerVisible);
    system->SetBaseRPMarkerLayerVisibility(shown);
    system->SetCogLineVisibility(settings.cogLineVisible);
    system->SetCogLineLayerVisibility(shown);
}

// Rebuilds a group around members that BeginGroupRecreation supplies together with the layer and
// the new group object. In this method `fromFile` only holds back the scene notification; the
// remaining steps are the same for a load and a replay.
ZynObject* ZynProject::RecreateSystemGroup(ZynObjectPropertiesRecord& record, bool fromFile)
{
    GroupRecreation start;
    if (!BeginGroupRecreation(record, fromFile, ZYN_SYSTEM_GROUP_OBJECT, start))
        return nullptr;
    // The group has no members yet, so the kind is worked out from the list. It must agree with
    // AnyMemberStateFlag further down, or the name would be checked in one inventory and
    // registered in the other.
    if (!IsRecreatedSystemNameFree(record.name,
            anyLoudspeaker(start.members) ? ZYN_INVENTORY_GROUPED_LOUDSPEAKERS
                                          : ZYN_INVENTORY_GROUPED_MICROPHONES))
        return nullptr;
    ZynLayer* layer = start.layer;
    ZynObjectAssembly* group = start.group;
    // Done only after the name check, so a refused name leaves the members in their layers. From
    // here on they are reached through the group.
    TakeMembersFromLayers(start.members);
    if (m_settings)
        group->SetRepresentationValue(m_settings->objectRepresentation);
    AdoptRecordGuid(group, record.id);
    group->SetMembers(start.members);
    group->SetName(record.name);
    group->SetLayer(layer);
    // The group enters the layer with its GUID, members and name already set. release() gives up
    // ownership, and the later steps go on through the raw pointer.
    if (!InsertRecreatedObject(layer, start.created.release()))
        return nullptr;
    // Replaces the value set before insertion, now that the group can tell what it contains. With
    // the default settings a group holding a system object gets 1, any other gets 0.
    if (m_settings)
        group->SetRepresentationValue(group->ContainsSystemObject() ? m_settings->objectRepresentation
                                                                    : m_settings->geometryRepresentation);
    // Needs the members set above. The answer picks the map and, at the end, whether prediction
    // results are dropped.
    const bool loudspeakers = group->AnyMemberStateFlag();
    if (loudspeakers)
        m_groupedLoudspeakers.insert(record.name, group);
    else
        m_groupedMicrophones.insert(record.name, group);
    // A load redraws the scene once it has finished; the project being read
    // must not be walked by the views meanwhile.
    if (!fromFile)
        ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    if (record.transform) {
        group->ApplyTransform(record.transform, true);
        // Placed by its own transform also before the views give it actors.
        group->SyncPlacementFromTransform();
    }
    // Written after the transform has been applied. The recorded angles are doubles and are
    // narrowed to float here.
    if (ZynPrimitiveProperties* properties = group->GetProperties()) {
        properties->rotX = float(record.rotation[0]);
        properties->rotY = float(record.rotation[1]);
        properties->rotZ = float(record.rotation[2]);
    }
    // The shape is built before the mapper is updated from it, and the check for an OCC shape
    // comes after the build. The faces are then meshed with the group's current transform.
    group->BuildShape();
    group->UpdateMapper();
    if (m_settings)
        group->ShowLayerColour(m_settings->showLayerColour);
    if (group->HasOccShape())
        group->RemeshFaces(group->GetTransform());
    // Loudspeakers affect the predicted sound, so all results are discarded and the prediction is
    // marked outdated, on a load as well. A group of microphones alone leaves the results
    // standing.
    if (loudspeakers) {
        ZynSceneObservers::OfModel().OnAllResultsInvalidated(true);
        ZynObjectPropertiesMapper::GetInstance()->EmitClearMVTrace();
        m_predictionOutdated = true;
    }
    return group;
}
