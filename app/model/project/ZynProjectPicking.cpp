// The picked objects of a project: picking, highlighting and what the panels
// and the mesh queue are told about a selection.
#include "model/project/ZynProject.h"

#include "model/project/ZynLayer.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"

namespace {

ZynObjectPropertiesMapper* hub()
{
    return ZynObjectPropertiesMapper::GetInstance();
}

bool isLoudspeakerSystem(const ZynObject* object)
{
    return object->GetObjectType() == ZYN_SYSTEM_OBJECT && object->GetStateFlag();
}

// A group of loudspeaker systems or microphones that holds one.
bool isSystemGroup(const ZynObject* object)
{
    const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
    // The type check alone does not tell what the group holds, so the cast must also succeed
    // before its contents are asked for.
    return object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT && group && group->ContainsSystemObject();
}

} // namespace

// Returns true when the selection changed. Only the id is recorded here; showing the object takes
// a later HighlightPickedObjects(true).
bool ZynProject::AddPickedObject(const QString& id, bool single)
{
    if (single) {
        if (m_pickedObjectIds.size() == 1 && m_pickedObjectIds.front() == id)
            return false;
        // Must run before the append below, because switching the highlight off also empties the
        // id list.
        HighlightPickedObjects(false);
        m_pickedObjectIds.clear();
    } else if (m_pickedObjectIds.contains(id)) {
        return false;
    }
    m_pickedObjectIds.append(id);
    return true;
}

bool ZynProject::UnpickObject(const QString& id)
{
    if (!m_pickedObjectIds.contains(id))
        return false;
    if (ZynObject* object = GetObject(id))
        object->HighlightActors(false);
    // Queued while the id is still in the list, since the queue walks the picked objects; after
    // the removal this object would be missed.
    QueuePickedSurfacesForMeshing();
    m_pickedObjectIds.removeAll(id);
    return true;
}

QList<ZynObject*> ZynProject::GetPickedObjects() const
{
    // Ids that no longer resolve to an object are dropped, so the result can be shorter than the
    // id list.
    QList<ZynObject*> objects;
    for (const QString& id : m_pickedObjectIds) {
        if (ZynObject* object = GetObject(id))
            objects.append(object);
    }
    return objects;
}

// With false this ends the selection, not just its highlight: surfaces are queued for meshing and
// the ids cleared. With true it also decides what the property panels show.
int ZynProject::HighlightPickedObjects(bool highlight)
{
    int counted = 0;
    int geometries = 0; // neither loudspeaker systems, microphones nor groups holding them
    ZynObject* last = nullptr;
    for (const QString& id : m_pickedObjectIds) {
        ZynObject* object = GetObject(id);
        if (!object)
            continue;
        if (object->GetLayer() && object->GetLayer()->IsLocked()) {
            // An object on a locked layer stays in the list but loses its highlight and is not
            // counted. With two ids picked and one of them locked, counted is 1 and the panels
            // treat the other as a single selection.
            object->HighlightActors(false);
            continue;
        }
        object->HighlightActors(highlight);
        ++counted;
        last = object;
        if (object->GetObjectType() != ZYN_SYSTEM_OBJECT && !isSystemGroup(object))
            ++geometries;
    }

    if (!highlight) {
        // The queue reads the id list, so this has to precede the clear.
        if (!m_pickedObjectIds.isEmpty())
            QueuePickedSurfacesForMeshing();
        m_pickedObjectIds.clear();
        hub()->EmitToggleRotateScaleBtnSignal(true, true);
        return 0;
    }

    if (counted == 1 && last) {
        const int type = last->GetObjectType();
        hub()->NotifyPropertiesUpdated(last->GetProperties(), false);
        const bool multilevel = last->IsMultilevelVisualAid();
        if ((type == ZYN_GROUP_OBJECT || type == ZYN_FREE_DRAW) && multilevel) {
            hub()->EmitUpdateMultiLevelPoints(last->GetMultilevelVisualAidPoints());
        } else if (type == ZYN_FREE_DRAW) {
            auto* drawing = dynamic_cast<ZynFreeDraw*>(last);
            hub()->EmitUpdateFreeDrawPoints(drawing ? drawing->GetFreeDrawPoints() : QList<double>(), false);
        }
        if (type != ZYN_SYSTEM_OBJECT && type != ZYN_SYSTEM_GROUP_OBJECT)
            hub()->EmitShowAdvancedProp();
        const bool scalable = !isLoudspeakerSystem(last) && !isSystemGroup(last);
        hub()->EmitToggleRotateScaleBtnSignal(true, scalable);
        return 0;
    }

    // A count of one has already returned, so with fewer than two ids counted is 0 here: nothing
    // picked, or the one object is locked or gone.
    if (m_pickedObjectIds.size() < 2)
        return counted;
    hub()->EmitHidePropertiesWidgetUI();
    // One plain geometry in a mixed selection is enough to pass true as the second flag.
    hub()->EmitToggleRotateScaleBtnSignal(true, geometries > 0);
    return 0;
}

void ZynProject::RefreshPickedObjects()
{
    for (ZynObject* object : GetPickedObjects())
        object->UpdateAxesIndicators();
}

void ZynProject::QueuePickedSurfacesForMeshing()
{
    for (ZynObject* object : GetPickedObjects()) {
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT || !object->HasPredictionFace())
            continue;
        // A surface that already has a mesh is queued again only if its geometry has changed
        // since.
        if (object->IsMeshed() && !object->IsGeometryChanged())
            continue;
        hub()->EmitAddObjToMeshList(object);
    }
}
