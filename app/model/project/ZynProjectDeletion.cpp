// Deleting objects: name maps, picks, section planes, the mesh queue and the
// face-mesh files are kept consistent, and one Delete action is recorded.
#include "model/project/ZynProject.h"

#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/systems/ZynSystemObject.h"

#include <QFile>
#include <QSet>

#include <chrono>
#include <thread>

namespace {

ZynObjectPropertiesMapper* hub()
{
    return ZynObjectPropertiesMapper::GetInstance();
}

bool isGroupType(int type)
{
    return type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
}

bool isDeletable(const ZynObject* object)
{
    return object && object->GetLayer() && !object->GetLayer()->IsLocked();
}

// A group and every member at any depth, members first.
QList<ZynObject*> membersOf(ZynObject* group)
{
    QList<ZynObject*> all;
    if (auto* assembly = dynamic_cast<ZynObjectAssembly*>(group)) {
        for (ZynObject* member : assembly->GetMembers()) {
            if (!member)
                continue;
            all.append(membersOf(member));
            all.append(member);
        }
    }
    return all;
}

} // namespace

// A loudspeaker system or microphone leaves the non-owning kind maps before
// it frees its record, and stops being a current system.
void ZynProject::ForgetSystemObject(ZynObject* object)
{
    auto* system = dynamic_cast<ZynSystemObject*>(object);
    if (!system)
        return;
    RemoveSystemName(
        system->GetName(), system->GetStateFlag() ? system->GetSubType() : 6, system->IsVeskLoudSpeaker());
    for (ZynSystemObject*& current : m_currentSystems) {
        if (current == system)
            current = nullptr;
    }
}

void ZynProject::ForgetGroupName(ZynObject* group)
{
    if (!dynamic_cast<const ZynObjectAssembly*>(group) || group->GetObjectType() != ZYN_SYSTEM_GROUP_OBJECT)
        return;
    // Only this group's own entry: the name may stand for another object. The
    // map is not chosen by the members: a broken-up group has none left.
    for (QMap<QString, ZynObject*>* names : { &m_groupedLoudspeakers, &m_groupedMicrophones }) {
        if (names->value(group->GetName()) == group)
            names->remove(group->GetName());
    }
}

void ZynProject::ClearSectionPlaneLinks(ZynObject* plane)
{
    if (!plane || !plane->IsSectionPlane())
        return;
    const QString id = plane->GetGUID();
    for (ZynObject* object : m_groupedLoudspeakers) {
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        if (system && !id.isEmpty() && system->GetSectionPlane() == id) {
            system->SetSectionPlane(QString());
            hub()->EmitUpdateObjectSettings(false);
        }
    }
}

ZynSystemObject* ZynProject::FindSectionPlaneSystem(const QString& planeId) const
{
    if (planeId.isEmpty())
        return nullptr;
    for (ZynObject* object : m_groupedLoudspeakers) {
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        if (system && system->GetSectionPlane() == planeId)
            return system;
    }
    return nullptr;
}

// A loudspeaker system's section plane goes with it; its face flags are
// added to `effects`.
void ZynProject::DeleteSectionPlaneOf(ZynObject* object, DeletionEffects& effects, bool updateAfterwards)
{
    auto* system = dynamic_cast<ZynSystemObject*>(object);
    const QString planeId = system ? system->GetSectionPlane() : QString();
    ZynObject* plane = planeId.isEmpty() ? nullptr : GetObject(planeId);
    if (!plane || plane == object)
        return;
    effects.predictionFace = effects.predictionFace || plane->HasPredictionFace();
    effects.nonThroughFace = effects.nonThroughFace || plane->HasNonThroughFace();
    ZynSceneObservers::OfModel().OnObjectsRemoving({ planeId });
    DeleteObject(plane, false, updateAfterwards);
    effects.released.insert(planeId);
}

// Every member of a group (any depth) is cleaned up as if deleted on its
// own before the group destroys it: names, section planes, the mesh queue,
// the free draw in progress and the picks. Grouped geometry keeps its
// members' face states in the group's saved vectors.
ZynProject::DeletionEffects ZynProject::ReleaseGroupMembers(ZynObject* group)
{
    DeletionEffects effects;
    QList<ZynObject*> tree = membersOf(group);
    tree.append(group);
    for (ZynObject* member : tree) {
        const int type = member->GetObjectType();
        if (auto* assembly = dynamic_cast<ZynObjectAssembly*>(member)) {
            effects.predictionFace = effects.predictionFace || assembly->SavedPredictionStates().contains(1);
            effects.nonThroughFace = effects.nonThroughFace || assembly->SavedThroughStates().contains(0);
        }
        if (member == group)
            continue;
        if (type == ZYN_SYSTEM_OBJECT) {
            ForgetSystemObject(member);
            DeleteSectionPlaneOf(member, effects, false);
            effects.system = true;
        } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
            ForgetGroupName(member);
        } else {
            ClearSectionPlaneLinks(member);
            effects.predictionFace = effects.predictionFace || member->HasPredictionFace();
            effects.nonThroughFace
                = effects.nonThroughFace || (type != ZYN_GROUP_OBJECT && member->HasNonThroughFace());
            if (member->HasPredictionFace())
                RemoveObjectFromMeshing(member);
        }
        if (m_freeDrawObject == member)
            m_freeDrawObject = nullptr;
        m_pickedObjectIds.removeAll(member->GetGUID());
        effects.released.insert(member->GetGUID());
    }
    return effects;
}

bool ZynProject::DeleteObject(ZynObject* object, bool record, bool updateAfterwards)
{
    if (!isDeletable(object))
        return false;
    ZynLayer* layer = object->GetLayer();
    const QString id = object->GetGUID();
    const int type = object->GetObjectType();

    if (m_actionExecution && record) {
        std::vector<ZynObjectPropertiesRecord*> operands;
        m_actionExecution->CreateOperandFromObject(object, operands, false);
        if (!operands.empty())
            m_actionExecution->RecordAction(0, operands);
    }

    DeletionEffects members;
    if (type == ZYN_SYSTEM_OBJECT) {
        ForgetSystemObject(object);
        DeletionEffects plane; // the plane's own deletion runs its updates
        DeleteSectionPlaneOf(object, plane, updateAfterwards);
    } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
        ForgetGroupName(object);
    } else {
        ClearSectionPlaneLinks(object);
        if (object->HasPredictionFace())
            RemoveObjectFromMeshing(object);
    }
    // The group destroys its members with itself.
    if (isGroupType(type))
        members = ReleaseGroupMembers(object);

    const bool predictionFace = object->HasPredictionFace() || members.predictionFace;
    const bool nonThroughFace
        = (type != ZYN_GROUP_OBJECT && object->HasNonThroughFace()) || members.nonThroughFace;
    if (m_freeDrawObject == object)
        m_freeDrawObject = nullptr;
    RemoveGeometry(object, true);
    const bool deleted = layer->DeleteObject(id);
    if (deleted) {
        if (nonThroughFace && updateAfterwards)
            UpdateAllCenteralLines();
        if (predictionFace)
            UpdateAllIntersections();
    }
    m_pickedObjectIds.removeAll(id);
    return deleted;
}

void ZynProject::DeleteObjects(const QStringList& ids, bool& touchedResults, int record)
{
    touchedResults = false;
    if (ids.isEmpty() || !m_layerManager)
        return;
    std::vector<ZynObjectPropertiesRecord*> operands;
    bool centreLines = false;
    QSet<QString> done;
    // The places before any of them goes: an undo puts each back there.
    const QHash<QString, ZynListedPlace> listed = m_layerManager->GetListedPlaces(ids);
    for (const QString& id : ids) {
        if (done.contains(id))
            continue;
        ZynObject* object = GetObject(id);
        if (!isDeletable(object))
            continue;
        done.insert(id);
        ZynLayer* layer = object->GetLayer();
        const int type = object->GetObjectType();
        // The record is taken while the object and its names are intact.
        if (record == 1 && m_actionExecution) {
            m_actionExecution->CreateOperandFromObject(object, operands, false);
            operands.back()->listedPlace = listed.value(id);
        }

        DeletionEffects effects;
        if (type == ZYN_SYSTEM_OBJECT) {
            ForgetSystemObject(object);
            DeleteSectionPlaneOf(object, effects, false);
            touchedResults = true;
        } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
            ForgetGroupName(object);
        } else {
            ClearSectionPlaneLinks(object);
            touchedResults = touchedResults || object->HasPredictionFace();
            centreLines = centreLines || (type != ZYN_GROUP_OBJECT && object->HasNonThroughFace());
        }
        if (type == ZYN_FREE_DRAW && m_freeDrawObject == object)
            m_freeDrawObject = nullptr;
        if (type != ZYN_SYSTEM_OBJECT && object->HasPredictionFace())
            RemoveObjectFromMeshing(object);
        // Members go with their group, each once: a member id later in the
        // list no longer finds an object. Deleted systems touch the results.
        if (isGroupType(type))
            effects = ReleaseGroupMembers(object);
        touchedResults = touchedResults || effects.predictionFace || effects.system;
        centreLines = centreLines || effects.nonThroughFace;
        done.unite(effects.released);
        RemoveGeometry(object, true);
        layer->DeleteObject(id);
        m_pickedObjectIds.removeAll(id);
    }
    if (centreLines)
        UpdateAllCenteralLines();
    if (touchedResults)
        UpdateAllIntersections();
    hub()->EmitHidePropertiesWidgetUI();
    if (!operands.empty())
        m_actionExecution->RecordAction(0, operands);
}

void ZynProject::GetPickedPredictionSurfaceIds(bool& loudspeakerPicked, QStringList& ids) const
{
    for (ZynObject* object : GetPickedObjects()) {
        const int type = object->GetObjectType();
        const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
        if ((type == ZYN_SYSTEM_OBJECT && object->GetStateFlag())
            || (isGroupType(type) && group && group->AnyMemberStateFlag()))
            loudspeakerPicked = true;
        if (type != ZYN_SYSTEM_OBJECT && type != ZYN_GROUP_OBJECT && object->HasPredictionFace())
            ids.append(object->GetGUID());
        if (isGroupType(type) && group && object->HasPredictionFace()) {
            for (const QString& member : group->GetMemberIds())
                ids.append(member);
            ids.append(object->GetGUID());
        }
    }
}

bool ZynProject::IsLoudspeakerPicked() const
{
    for (ZynObject* object : GetPickedObjects()) {
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT && object->GetStateFlag())
            return true;
    }
    return false;
}

void ZynProject::RemoveObjectFromMeshing(ZynObject* object)
{
    if (!object)
        return;
    hub()->EmitRemoveObjFromMeshList(object);
    if (object->IsMeshing()) {
        object->SetMeshCancelRequested(true);
        // The mesher drops the flag at its next abort check; it never waits
        // for this thread, so the wait ends.
        while (object->IsMeshing())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    DeleteFaceMeshFiles(object, false);
}

void ZynProject::RemoveLayerObjectsFromMeshing(ZynLayer* layer)
{
    if (!layer)
        return;
    for (auto it = layer->ObjectsBegin(); it != layer->ObjectsEnd(); ++it) {
        ZynObject* object = it->second;
        if (object && object->GetObjectType() != ZYN_SYSTEM_OBJECT && object->HasPredictionFace())
            RemoveObjectFromMeshing(object);
    }
}

void ZynProject::DeleteFaceMeshFiles(ZynObject* object, bool keepPredicted)
{
    if (!object || object->GetWorkingFolder().isEmpty())
        return;
    auto* drawing = dynamic_cast<ZynFreeDraw*>(object);
    if (drawing && drawing->IsNonPlanar()) {
        // One mesh file per surface piece (triangle) of the outline.
        const int pieces = std::max(object->GetMeshTriangleCount(), object->GetFaceCount());
        for (int k = 0; k < pieces; ++k)
            QFile::remove(object->GetFaceMeshFileName(k));
        return;
    }
    for (int face = 0; face < object->GetFaceCount(); ++face) {
        if (keepPredicted && object->GetFacePredictionState(face) != 0)
            continue;
        const QString file = object->GetFaceMeshFileName(face);
        if (QFile::exists(file))
            QFile::remove(file);
    }
}
