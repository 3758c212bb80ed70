/*
 * Keeps a layer's objects in a GUID-keyed map and, when there is a manager, mirrors every
 * insertion and removal in the manager's list, which supplies the insertion order. Visibility,
 * lock and colour are stored on the layer first and then pushed to the objects' actors or pick
 * state, partly by separate Apply calls. Changes of name, colour, visibility and lock are
 * announced through the manager's signals. Layers with a DXF or SketchUp model take special paths:
 * they give no prediction objects, send no colour signal, and their sub-layers are switched
 * through the model's layer table.
 */
#include "model/project/ZynLayer.h"

#include "common/ZynTrace.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"

#include <QColor>
#include <QUuid>

#include <exception>

namespace {
bool isGroup(const ZynObject* object)
{
    const ZYN_OBJECT_TYPE type = object->GetObjectType();
    return type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
}

// Members of loudspeaker-system groups are searched recursively, geometry
// groups inside a group are skipped.
bool groupHasLoudspeaker(const ZynObject* group)
{
    const auto* assembly = dynamic_cast<const ZynObjectAssembly*>(group);
    if (!assembly)
        return false;
    for (ZynObject* member : assembly->GetMembers()) {
        // A nested system group counts only through its own members, and a nested geometry group
        // not at all, even when its state flag is set. A member of any other type counts by its
        // state flag alone.
        const ZYN_OBJECT_TYPE type = member->GetObjectType();
        if (type == ZYN_SYSTEM_GROUP_OBJECT) {
            if (groupHasLoudspeaker(member))
                return true;
        } else if (type != ZYN_GROUP_OBJECT && member->GetStateFlag()) {
            return true;
        }
    }
    return false;
}

// With `onlyFollowing`, objects that do not use the layer colour keep the colour they have; null
// actors in the list are passed over.
void paintActors(ZynObject* object, const ZynColour& colour, bool onlyFollowing)
{
    for (const auto& actor : object->GetActorList(0)) {
        if (!actor || (onlyFollowing && !object->UsesLayerColour()))
            continue;
        actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
    }
}
} // namespace

// The manager may be null: every use of it in this class is guarded, and the layer then works
// without signals or an insertion order.
ZynLayer::ZynLayer(const std::string& name, ZynLayerManager* manager, const QString& guid)
    : m_name(name)
    , m_guid(guid.isEmpty() ? QUuid::createUuid().toString() : guid)
    , m_manager(manager)
{ }

ZynLayer::~ZynLayer()
{
    DeleteAllObjects();
}

bool ZynLayer::InsertObject(ZynObject* object)
{
    if (!object)
        return false;
    try {
        // Tested before anything is stored, so a duplicate GUID leaves both the map and the
        // manager's list as they were.
        if (m_objects.count(object->GetGUID()))
            return false;
        m_objects.emplace(object->GetGUID(), object);
        if (m_manager)
            m_manager->AddInsertedObject(object);
        return true;
    } catch (const std::exception&) {
        ZynLogException("ZynLayer::InsertObject");
    }
    return false;
}

bool ZynLayer::RemoveObject(const QString& guid)
{
    auto it = m_objects.find(guid);
    if (it == m_objects.end())
        return false;
    // Must come before the erase, which invalidates the iterator that still supplies the object
    // pointer.
    if (m_manager)
        m_manager->RemoveInsertedObject(it->second);
    m_objects.erase(it);
    return true;
}

bool ZynLayer::DeleteObject(const QString& guid)
{
    // The pointer is fetched first because RemoveObject drops the map entry that holds it. Going
    // through RemoveObject also takes the object off the manager's list before it is destroyed.
    ZynObject* object = GetObject(guid);
    if (!object || !RemoveObject(guid))
        return false;
    delete object;
    return true;
}

void ZynLayer::DeleteAllObjects()
{
    // The map is emptied by the swap before the first delete, so a look-up on this layer while an
    // object is being destroyed finds nothing instead of a dangling pointer.
    ObjectMap objects;
    objects.swap(m_objects);
    for (auto& entry : objects) {
        // The manager's list holds raw pointers that GetInsertionObjectIDList dereferences, so
        // each one has to leave that list before its object is deleted.
        if (m_manager)
            m_manager->RemoveInsertedObject(entry.second);
        delete entry.second;
    }
}

ZynObject* ZynLayer::GetObject(const QString& guid) const
{
    auto it = m_objects.find(guid);
    return it == m_objects.end() ? nullptr : it->second;
}

std::vector<QString> ZynLayer::GetObjectIds() const
{
    std::vector<QString> ids;
    ids.reserve(m_objects.size());
    for (const auto& entry : m_objects)
        ids.push_back(entry.first);
    return ids;
}

std::vector<QString> ZynLayer::GetInsertionObjectIDList() const
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ZynLayer::GetInsertionObjectIDList"));
    std::vector<QString> ids;
    if (m_manager) {
        // The manager's list can hold objects of other layers, so entries are filtered by layer
        // name, keeping the list's order. Without a manager the result is empty, even if the layer
        // has objects.
        for (ZynObject* object : m_manager->GetInsertedObjects()) {
            const ZynLayer* layer = object->GetLayer();
            if (layer && layer->GetName() == m_name)
                ids.push_back(object->GetGUID());
        }
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End -> ZynLayer::GetInsertionObjectIDList"));
    return ids;
}

// Resets `hasLoudspeaker` but only appends to `ids`, so a caller can collect several layers in one
// vector and must combine the flag itself. A drawing layer gives false and adds nothing.
void ZynLayer::GetPredictionObjects(bool& hasLoudspeaker, std::vector<QString>& ids) const
{
    hasLoudspeaker = false;
    if (IsDXFLayer() || IsSKPLayer())
        return;
    for (const auto& entry : m_objects) {
        const ZynObject* object = entry.second;
        // A single system counts by its state flag, a group by a search of its members; any other
        // type never sets the flag.
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT ? object->GetStateFlag()
                                                         : isGroup(object) && groupHasLoudspeaker(object)) {
            hasLoudspeaker = true;
            break;
        }
    }
    for (const auto& entry : m_objects) {
        ZynObject* object = entry.second;
        if (!object->HasPredictionFace())
            continue;
        if (isGroup(object)) {
            // A group contributes its members' ids first and then its own: group G with members A
            // and B adds A, B, G. Members are not tested for a prediction face here, only the
            // group is.
            if (const auto* assembly = dynamic_cast<const ZynObjectAssembly*>(object)) {
                const std::vector<QString> members = assembly->GetMemberIds();
                ids.insert(ids.end(), members.begin(), members.end());
            }
            ids.push_back(entry.first);
        } else if (object->GetObjectType() != ZYN_SYSTEM_OBJECT) {
            ids.push_back(entry.first);
        }
    }
}

bool ZynLayer::IsDXFLayer() const
{
    for (const auto& entry : m_objects) {
        if (entry.second->GetObjectType() == ZYN_DXF_OBJECT)
            return true;
    }
    return false;
}

bool ZynLayer::IsSKPLayer() const
{
    for (const auto& entry : m_objects) {
        if (entry.second->GetObjectType() == ZYN_SKP_OBJECT)
            return true;
    }
    return false;
}

// Null when the layer has no DXF object. The loop does not stop at a match, so with several the
// last in GUID order is returned.
ZynDXFModel* ZynLayer::GetDXFModel() const
{
    ZynDXFModel* model = nullptr;
    for (const auto& entry : m_objects) {
        if (entry.second->GetObjectType() == ZYN_DXF_OBJECT)
            model = dynamic_cast<ZynDXFModel*>(entry.second);
    }
    return model;
}

ZynSKPModel* ZynLayer::GetSKPModel() const
{
    ZynSKPModel* model = nullptr;
    for (const auto& entry : m_objects) {
        if (entry.second->GetObjectType() == ZYN_SKP_OBJECT)
            model = dynamic_cast<ZynSKPModel*>(entry.second);
    }
    return model;
}

// The same array passes through every object in turn, so the caller must fill it with starting
// bounds; an empty layer leaves it unchanged.
void ZynLayer::ExpandBounds(double bounds[6])
{
    for (auto& entry : m_objects)
        entry.second->ExpandBounds(bounds);
}

void ZynLayer::SetName(const std::string& name)
{
    if (name == m_name)
        return;
    // Stored before the signal, so a directly connected slot that calls GetName already reads the
    // new name.
    m_name = name;
    if (m_manager)
        emit m_manager->layerNameChanged(m_guid, QString::fromStdString(m_name));
}

// Only stores and announces the colour; the actors change when ApplyColourToObjects runs.
// Components are expected in 0.0 to 1.0, the range QColor::fromRgbF takes.
void ZynLayer::SetColour(double red, double green, double blue, double alpha)
{
    m_colour = ZynColour(red, green, blue, alpha);
    if (m_manager && !IsDXFLayer() && !IsSKPLayer())
        emit m_manager->layerColourChanged(m_guid, QColor::fromRgbF(red, green, blue, alpha));
}

void ZynLayer::SetInactiveColour(double red, double green, double blue, double alpha)
{
    m_inactiveColour = ZynColour(red, green, blue, alpha);
}

void ZynLayer::InitialiseFlags(bool visible, bool locked)
{
    m_visible = visible;
    m_locked = locked;
}

void ZynLayer::ApplyColourToObjects()
{
    if (IsSKPLayer())
        return;
    for (auto& entry : m_objects)
        paintActors(entry.second, m_colour, true);
}

void ZynLayer::ApplyDefaultColour()
{
    if (IsSKPLayer())
        return;
    const ZynColour standard(0.7617, 0.6875, 0.5664, 1.0);
    for (auto& entry : m_objects) {
        for (const auto& actor : entry.second->GetActorList(0)) {
            // An actor that is not a ZynActor casts to null and gets the standard colour; only one
            // whose axes indicator state is 1 takes the layer colour.
            auto* zynActor = ZynActor::SafeDownCast(actor);
            const ZynColour& colour
                = zynActor && zynActor->GetAxesIndicatorState() == 1 ? m_colour : standard;
            actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
        }
    }
}

// Sets a given state, whereas ToggleVisibility inverts it and checks the objects first. The
// layer's own flag changes and is signalled even when a sub-layer flag is given; in that case only
// the drawing models are updated and the pick state of other objects stays.
void ZynLayer::SetLayerVisibility(
    const bool& visible, const bool& dxfSubLayer, const bool& skpSubLayer, const std::string& subLayer)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_manager)
        emit m_manager->layerVisibilityChanged(m_guid, m_visible);
    const bool lockSelector = false;
    try {
        for (auto& entry : m_objects) {
            ZynObject* object = entry.second;
            if (dxfSubLayer || skpSubLayer) {
                if (object->GetObjectType() == ZYN_DXF_OBJECT)
                    object->SetDxfLayerState(m_visible, m_visible, subLayer, lockSelector);
                else if (object->GetObjectType() == ZYN_SKP_OBJECT)
                    object->SetSkpLayerState(m_visible, m_visible, subLayer, lockSelector);
            } else {
                object->SetPickable(m_visible);
            }
        }
    } catch (const std::exception&) {
        ZynLogException("ZynLayer::SetLayerVisibility");
    }
}

// One drawing with a locked sub-layer of this name is enough to refuse. A name missing from a
// drawing's table does not block, and objects that are no drawings are ignored.
bool ZynLayer::CanToggleSubLayer(bool dxfSubLayer, bool skpSubLayer, const std::string& subLayer) const
{
    if (!dxfSubLayer && !skpSubLayer)
        return true;
    for (const auto& entry : m_objects) {
        if (auto* dxf = dynamic_cast<ZynDXFModel*>(entry.second)) {
            auto it = dxf->GetLayerTable()->find(subLayer);
            if (it != dxf->GetLayerTable()->end() && it->second.locked)
                return false;
        } else if (auto* skp = dynamic_cast<ZynSKPModel*>(entry.second)) {
            auto it = skp->GetLayerTable()->find(subLayer);
            if (it != skp->GetLayerTable()->end() && it->second.locked)
                return false;
        }
    }
    return true;
}

bool ZynLayer::AreObjectsInsideLimits() const
{
    const ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    for (const auto& entry : m_objects) {
        ZynObject* object = entry.second;
        const ZYN_OBJECT_TYPE type = object->GetObjectType();
        // Drawings are exempt from the limits, and objects without an actor have no bounds to
        // test.
        if (type == ZYN_DXF_OBJECT || type == ZYN_SKP_OBJECT)
            continue;
        vtkActor* actor = object->GetActor();
        if (!actor)
            continue;
        const double* bounds = actor->GetBounds();
        if (bounds && !limits->IsBoxInsideLimits(bounds)) {
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral("Layer visibility not changed: object %1 lies outside the model-space limits")
                    .arg(object->GetName()));
            return false;
        }
    }
    return true;
}

bool ZynLayer::ToggleVisibility(
    bool* nonThroughFace, const bool& dxfSubLayer, const bool& skpSubLayer, const std::string& subLayer)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Toggle the layer visibility...Method ZynLayer::ToggleVisibility Start"));
    const bool subLayerCase = dxfSubLayer || skpSubLayer;
    try {
        // Nothing may change when one object cannot follow.
        if (subLayerCase ? !CanToggleSubLayer(dxfSubLayer, skpSubLayer, subLayer) : !AreObjectsInsideLimits())
            return false;
        // Inverted before the loop because SetPickable and the signal below both read the new
        // value. A sub-layer toggle leaves the layer's own flag alone.
        if (!subLayerCase)
            m_visible = !m_visible;
        const bool lockSelector = false;
        for (auto& entry : m_objects) {
            ZynObject* object = entry.second;
            if (subLayerCase) {
                if (auto* dxf = dynamic_cast<ZynDXFModel*>(object)) {
                    auto it = dxf->GetLayerTable()->find(subLayer);
                    // The new state is the opposite of the table's: a visible sub-layer gives
                    // false, a hidden one true. A name not in the table also gives false.
                    const bool state = it != dxf->GetLayerTable()->end() && !it->second.visible;
                    dxf->SetDxfLayerState(state, m_visible, subLayer, lockSelector);
                } else if (auto* skp = dynamic_cast<ZynSKPModel*>(object)) {
                    auto it = skp->GetLayerTable()->find(subLayer);
                    const bool state = it != skp->GetLayerTable()->end() && !it->second.visible;
                    skp->SetSkpLayerState(state, m_visible, subLayer, lockSelector);
                }
                continue;
            }
            // The flag is only ever raised, so the caller must start it at false; null skips the
            // test. It is set when hiding as well as when showing.
            if (nonThroughFace && !*nonThroughFace && object->HasNonThroughFace())
                *nonThroughFace = true;
            object->SetPickable(m_visible);
        }
        if (m_manager) {
            // The sub-layer signal carries only the layer's GUID, so a receiver has to look up
            // which sub-layer changed and how.
            if (subLayerCase)
                emit m_manager->sublayerVisibilityChanged(m_guid);
            else
                emit m_manager->layerVisibilityChanged(m_guid, m_visible);
        }
    } catch (const std::exception&) {
        ZynLogException("ZynLayer::ToggleVisibility");
        return false;
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynLayer::ToggleVisibility End"));
    return true;
}

// Objects that are not pickable at this moment are left alone, unlike in ApplyPickability, which
// sets all of them.
void ZynLayer::ApplyVisibilityToObjects()
{
    for (auto& entry : m_objects) {
        if (entry.second->IsPickable())
            entry.second->SetPickable(m_visible);
    }
}

void ZynLayer::ApplyPickability()
{
    for (auto& entry : m_objects)
        entry.second->SetPickable(m_visible);
}

void ZynLayer::SetLocked(const bool& locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    if (m_manager)
        emit m_manager->layerLockedChanged(m_guid, m_locked);
    // The lock reaches the scene through the actors' flag; an object inserted later does not get
    // it from InsertObject.
    for (auto& entry : m_objects)
        entry.second->SetActorsFlag(m_locked);
}

bool ZynLayer::ToggleLock(const bool& dxfSubLayer, const bool& skpSubLayer, const std::string&)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Toggle lock in layer tab...Method ZynLayer::ToggleLock Start"));
    // Returns before the layer's own lock is touched, so a sub-layer request never locks the whole
    // drawing.
    if (dxfSubLayer || skpSubLayer)
        return false;
    try {
        m_locked = !m_locked;
        if (m_manager)
            emit m_manager->layerLockedChanged(m_guid, m_locked);
        for (auto& entry : m_objects)
            entry.second->SetActorsFlag(m_locked);
    } catch (const std::exception&) {
        ZynLogException("ZynLayer::ToggleLock");
        return true;
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynLayer::ToggleLock End"));
    return true;
}
