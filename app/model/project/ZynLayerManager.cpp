/*
 * Keeps three indexes of the same layers in step: m_ordered holds the owning pointers, m_byName
 * and m_byGuid plain ones, so a layer has to enter and leave all of them together. Creation runs
 * from CreateLayer through AddLayer to InsertLayerAfter, and drawing imports take the same path
 * before publishing their model's sub-layer table. Removal detaches a layer from the snapshots,
 * the project, the undo steps and the indexes before it is destroyed. Toggles let the layer make
 * the change and then pass it to the recorder. The current and the insertion layer are tracked
 * apart because a drawing layer can be current without receiving insertions.
 */
#include "model/project/ZynLayerManager.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "model/systems/ZynSystemObject.h"

#include <QUuid>

#include <algorithm>
#include <exception>

namespace {
// Two places depend on this text: GetUniqueLayerName gives it to the first layer, and RemoveLayer
// refuses to remove the layer that bears it.
const std::string defaultLayerName = "Layer 0";

// Looked up anew on each call, since the active project can change. The result may be null, so
// callers test it before use.
ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}
} // namespace

ZynLayerManager::ZynLayerManager()
    : m_snapshots(std::make_unique<ZynLayerSnapshotManager>())
{
    // The snapshots reach back through this pointer for the drawing tables and for the display
    // order.
    m_snapshots->SetLayerManager(this);
    // Room for the full limit is taken once, so creating layers up to MaxLayers does not
    // reallocate the vector.
    m_byGuid.reserve(MaxLayers);
    m_ordered.reserve(MaxLayers);
}

ZynLayerManager::~ZynLayerManager()
{
    // Plain pointers and look-up tables are emptied first, then m_ordered destroys the layers they
    // referred to. The snapshot manager goes last, so it still exists while the layers are being
    // destroyed.
    m_current = nullptr;
    m_insertion = nullptr;
    m_byName.clear();
    m_byGuid.clear();
    m_ordered.clear();
    m_snapshots.reset();
}

// Makes a layer, registers it and makes it current. The description is a private copy, so its name
// and GUID can be corrected here without the caller seeing it; read the final values from the
// returned layer. The pointer stays owned by the manager.
ZynLayer* ZynLayerManager::CreateLayer(ZynLayerDescription description, const std::string& afterName)
{
    if (m_byName.size() >= std::size_t(MaxLayers))
        return nullptr;
    // In an empty project this gives "Layer 0", and a DXF import then ends up as "Layer 0 (DXF)".
    if (description.name.empty())
        description.name = GetUniqueLayerName("Layer");
    // An empty GUID marks a fresh import. A description that brings its own GUID keeps its name as
    // it is, so the suffix is not added a second time.
    if (description.guid.isEmpty() && description.kind == ZynLayerDescription::Dxf)
        description.name += " (DXF)";
    else if (description.guid.isEmpty() && description.kind == ZynLayerDescription::SketchUp)
        description.name += " (SKP)";
    // A clashing name or GUID (only a damaged file brings one) would leave the
    // layer outside the indexes and its objects unsaved.
    if (m_byName.count(description.name)) {
        // The whole clashing name serves as the base: a second "Plan (DXF)" becomes "Plan (DXF)
        // 0".
        const std::string unique = GetUniqueLayerName(description.name);
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("Layer name \"%1\" is in use; the layer is named \"%2\"")
                .arg(QString::fromStdString(description.name), QString::fromStdString(unique)));
        description.name = unique;
    }
    if (!description.guid.isEmpty() && m_byGuid.contains(description.guid)) {
        const QString fresh = QUuid::createUuid().toString();
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("Layer GUID %1 of \"%2\" is in use; the layer gets the GUID %3")
                .arg(description.guid, QString::fromStdString(description.name), fresh));
        description.guid = fresh;
    }

    auto layer = std::make_unique<ZynLayer>(description.name, this, description.guid);
    layer->InitialiseFlags(description.visible, description.locked);
    if (description.hasInactiveColour) {
        const double* c = description.inactiveColour;
        layer->SetInactiveColour(c[0], c[1], c[2], c[3]);
    }
    if (description.hasColour)
        layer->SetColour(
            description.colour[0], description.colour[1], description.colour[2], description.colour[3]);

    // Without a given position the new layer goes right after the current one. With no current
    // layer either, the name stays empty and InsertLayerAfter decides.
    const std::string after = afterName.empty() && m_current ? m_current->GetName() : afterName;
    ZynLayer* created = layer.get();
    // AddLayer wraps the raw pointer in its own unique_ptr only when it succeeds. On failure the
    // local one still owns the layer and destroys it; on success it must let go at once, or the
    // layer would be deleted twice.
    if (!AddLayer(after, created))
        return nullptr;
    layer.release();

    if (m_current) {
        m_current->ApplyColourToObjects();
        m_current->SetCurrent(false);
    }
    m_current = created;
    // A drawing layer becomes m_current but is not flagged as current, and the insertion layer
    // stays the one chosen before.
    if (description.kind == ZynLayerDescription::Plain) {
        created->SetCurrent(true);
        m_insertion = created;
    }
    emit currentLayerChanged(created->GetGUID());
    // The counter starts at -1, so it is 0 after the first layer. GetUniqueLayerName then begins
    // its search at 1 and the second unnamed layer becomes "Layer 1".
    ++m_counter;
    return created;
}

// Fills both look-up tables before the display position is chosen, so that handlers of layerAdded
// can already find the layer by name, by GUID and by index. The caller must have made the name
// unique: emplace keeps an existing entry and would leave the new layer out of the name index.
bool ZynLayerManager::AddLayer(std::string afterName, ZynLayer* layer)
{
    if (!layer || m_byGuid.contains(layer->GetGUID()))
        return false;
    m_byGuid.insert(layer->GetGUID(), layer);
    m_byName.emplace(layer->GetName(), layer);
    const int index = InsertLayerAfter(afterName, layer);
    emit layerAdded(layer->GetGUID(), index);
    return true;
}

// An unknown or empty name leaves the iterator at the end, so the layer is appended. With layers
// A, B and C, inserting after A gives position 1 and moves B and C down by one.
int ZynLayerManager::InsertLayerAfter(const std::string& afterName, ZynLayer* layer)
{
    auto it = std::find_if(m_ordered.begin(), m_ordered.end(),
        [&afterName](const std::unique_ptr<ZynLayer>& l) { return l->GetName() == afterName; });
    // insert places the layer before the iterator, hence the step past the layer that was found.
    if (it != m_ordered.end())
        ++it;
    it = m_ordered.insert(it, std::unique_ptr<ZynLayer>(layer));
    return int(it - m_ordered.begin());
}

// For an object that is not listed the index is -1 and the predecessor stays empty. An object at
// index 0 has no predecessor either, so only the index tells the two cases apart.
ZynListedPlace ZynLayerManager::GetListedPlace(const ZynObject* object) const
{
    ZynListedPlace place;
    place.index = GetInsertionIndex(object);
    if (place.index > 0)
        place.after = m_inserted.at(place.index - 1)->GetGUID();
    return place;
}

// Ids that belong to no layer's object are left out of the result. An object that is on a layer
// but not listed does get an entry, with index -1, which MoveInsertedObject ignores.
QHash<QString, ZynListedPlace> ZynLayerManager::GetListedPlaces(const QStringList& ids) const
{
    QHash<QString, ZynListedPlace> places;
    for (const QString& id : ids) {
        if (const ZynObject* object = GetObject(id))
            places.insert(id, GetListedPlace(object));
    }
    return places;
}

void ZynLayerManager::MoveInsertedObject(ZynObject* object, const ZynListedPlace& place)
{
    const int from = m_inserted.indexOf(object);
    if (from < 0 || place.index < 0)
        return;
    // The index is the fallback; the predecessor takes priority because it stays right when other
    // objects have been added or removed in the meantime.
    int to = place.index;
    if (!place.after.isEmpty()) {
        const auto before = std::find_if(m_inserted.cbegin(), m_inserted.cend(),
            [&place](const ZynObject* listed) { return listed->GetGUID() == place.after; });
        if (before != m_inserted.cend()) {
            // Its index once the object has left its own place.
            const int at = int(before - m_inserted.cbegin());
            // In A, B, C, D, moving D behind A gives 0 + 1 = 1 and so A, D, B, C. Moving A behind
            // C gives 2, because C slips to 1 once A is taken out: B, C, A, D.
            to = at < from ? at + 1 : at;
        }
    }
    // The list holds at least the object itself here, so the upper bound is never below 0.
    m_inserted.move(from, std::clamp(to, 0, m_inserted.size() - 1));
}

// Tries the base with 0 first and then counts up from the number of the next layer to be created.
// With the counter at 4 and "Layer 0" taken, the next candidate is "Layer 5". The base is ignored
// while no layer exists.
std::string ZynLayerManager::GetUniqueLayerName(const std::string& base) const
{
    if (m_byName.empty())
        return defaultLayerName;
    std::string candidate = base + " 0";
    for (int number = m_counter + 1; m_byName.count(candidate); ++number)
        candidate = base + " " + std::to_string(number);
    return candidate;
}

ZynLayer* ZynLayerManager::AddDrawingModelLayer(
    std::unique_ptr<ZynObject> model, ZynLayerDescription description)
{
    // The geometry is built before the layer exists; the callers read the model's sub-layer table
    // only after this method returns.
    model->CreateGeometry();
    ZynLayer* layer = CreateLayer(description, GetCurrentLayerName());
    if (!layer)
        return nullptr;
    // The model is let go only once there is a layer to take it. On the early return above, the
    // unique_ptr still destroys it.
    ZynObject* object = model.release();
    layer->InsertObject(object);
    object->SetLayer(layer);
    return layer;
}

void ZynLayerManager::WarnAboutSubLayers(
    std::size_t count, const ZynLayerDescription& description, const QString& format)
{
    // Only a fresh import warns, since a description with a GUID does not pass the test. Exactly
    // 100 sub-layers pass silently, 101 do not. The import goes on either way.
    if (count > std::size_t(MaxLayers) && description.guid.isEmpty()) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("The imported %1 file contains more than 100 layers").arg(format), QString(), -1);
    }
}

void ZynLayerManager::AddDXFModelLayer(const QString& fileName, int flag, ZynLayerDescription description)
{
    auto model = std::make_unique<ZynDXFModel>(fileName);
    model->SetExtentFlag(flag != 0);
    model->SetLegacyRules(description.dxfLegacyRules);
    // The unique_ptr is moved away in the call below, so this plain pointer is the way back to the
    // model, which by then belongs to the layer.
    ZynDXFModel* dxf = model.get();
    description.kind = ZynLayerDescription::Dxf;
    ZynLayer* layer = AddDrawingModelLayer(std::move(model), description);
    if (!layer)
        return;
    // The table belongs to the model, and this pointer follows the latest import.
    // ForgetDrawingTables must clear it before that model is destroyed.
    m_dxfTable = dxf->GetLayerTable();
    WarnAboutSubLayers(m_dxfTable->size(), description, QStringLiteral("DXF"));
    emit subLayersAdded(layer->GetGUID());
}

void ZynLayerManager::AddSKPModelLayer(
    const QString& fileName, const bool& flag, ZynLayerDescription description)
{
    auto model = std::make_unique<ZynSKPModel>(fileName);
    model->SetExtentFlag(flag);
    ZynSKPModel* skp = model.get();
    description.kind = ZynLayerDescription::SketchUp;
    ZynLayer* layer = AddDrawingModelLayer(std::move(model), description);
    if (!layer)
        return;
    m_skpTable = skp->GetLayerTable();
    WarnAboutSubLayers(m_skpTable->size(), description, QStringLiteral("SKP"));
    emit subLayersAdded(layer->GetGUID());
}

// Refuses an unknown, default or locked layer before anything is touched. After that the order
// matters: listeners and the project let go of the objects while the layer is whole, the indexes
// forget it, and only then is it destroyed. NotFound is also the answer when a standard exception
// interrupts the removal.
int ZynLayerManager::RemoveLayer(std::string name)
{
    // Lives until the method returns, so it spans the whole removal.
    const ZynRenderBatch batch;
    ZynLayer* layer = GetLayerByName(name);
    if (!layer)
        return NotFound;
    if (name == defaultLayerName)
        return DefaultLayer;
    if (layer->IsLocked())
        return Locked;
    ZynProject* project = activeProject();
    if (!project)
        return NoActiveProject;

    try {
        // m_inserted does not own its objects, so their pointers have to leave it before the layer
        // goes.
        for (auto it = layer->ObjectsBegin(); it != layer->ObjectsEnd(); ++it)
            m_inserted.removeAll(it->second);
        // A copy, because the GUID is still needed for the signal and the undo steps after the
        // layer has left the indexes.
        const QString guid = layer->GetGUID();
        emit aboutToRemoveLayer(guid);
        m_snapshots->RemoveLayerState(guid);

        project->RemoveLayerObjectsFromMeshing(layer);
        project->RemoveLayerSystemNames(layer);
        QStringList ids;
        for (const QString& id : layer->GetObjectIds())
            ids.append(id);
        ZynSceneObservers::OfModel().OnObjectsRemoving(ids);

        auto position = std::find_if(m_ordered.begin(), m_ordered.end(),
            [layer](const std::unique_ptr<ZynLayer>& l) { return l.get() == layer; });
        // The insertion layer stays null unless the removed layer was also current and MakeCurrent
        // picks a successor that is not a drawing layer.
        if (m_insertion == layer)
            m_insertion = nullptr;
        if (m_current == layer) {
            m_current = nullptr;
            ZynLayer* next = nullptr;
            // The layer below takes over, or the one above when the last is removed. In A, B, C,
            // removing the current B selects C, and removing the current C selects B. A sole layer
            // leaves no current layer.
            if (position + 1 != m_ordered.end())
                next = (position + 1)->get();
            else if (position != m_ordered.begin())
                next = (position - 1)->get();
            if (next) {
                MakeCurrent(next);
                emit currentLayerChanged(next->GetGUID());
            }
        }

        // Every index forgets the layer before the removal is announced: the
        // layer count (by name) and the ordered list agree in the handlers.
        m_byGuid.remove(guid);
        m_byName.erase(name);
        // Ownership moves to a local pointer so that the slot can be erased while the layer stays
        // alive. The steps below still ask it for its drawing type and its models.
        std::unique_ptr<ZynLayer> owned = std::move(*position);
        m_ordered.erase(position);
        emit layerRemoved(guid);
        // Steps on the layer's objects could never run again and would stop
        // every older step from being undone.
        if (ZynActionExecution* execution = project->GetActionExecution())
            execution->DropActionsOfLayer(guid);

        if (ZynSplPredictionData* prediction = project->GetPredictionData())
            prediction->RemoveResultsByName(QString::fromStdString(name));
        if (layer->IsDXFLayer())
            project->ClearDXFDisplayData();
        DeleteStoredDrawingFiles(layer);
        // Has to run before the layer is destroyed, as it compares the table pointers with those
        // of the layer's own models.
        ForgetDrawingTables(layer);

        owned.reset();
        project->SetModified(true);
        return Removed;
    } catch (const std::exception&) {
        ZynLogException("ZynLayerManager::RemoveLayer");
        return NotFound;
    }
}

void ZynLayerManager::DeleteStoredDrawingFiles(const ZynLayer* layer)
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    if (layer->IsDXFLayer())
        project->DeleteWorkingFile(project->GetDXFFileName());
    if (layer->IsSKPLayer())
        project->DeleteWorkingFile(project->GetSKPFileName());
}

void ZynLayerManager::ForgetDrawingTables(const ZynLayer* layer)
{
    // The pointer is cleared only when it is this layer's table. If a later import has replaced
    // it, removing the older drawing leaves the newer table in use.
    if (ZynDXFModel* dxf = layer->GetDXFModel(); dxf && dxf->GetLayerTable() == m_dxfTable)
        m_dxfTable = nullptr;
    if (ZynSKPModel* skp = layer->GetSKPModel(); skp && skp->GetLayerTable() == m_skpTable)
        m_skpTable = nullptr;
}

// Empties the project without the checks of RemoveLayer, so locked layers and the default layer go
// as well. Without an active project nothing changes. Layers are announced in name order, not in
// display order.
void ZynLayerManager::RemoveAllLayers()
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    for (auto& entry : m_byName) {
        ZynLayer* layer = entry.second;
        emit aboutToRemoveLayer(layer->GetGUID());
        project->RemoveLayerObjectsFromMeshing(layer);
        emit layerRemoved(layer->GetGUID());
        auto position = std::find_if(m_ordered.begin(), m_ordered.end(),
            [layer](const std::unique_ptr<ZynLayer>& l) { return l.get() == layer; });
        if (position != m_ordered.end())
            position->reset();
    }
    m_byGuid.clear();
    m_byName.clear();
    m_ordered.clear();
    m_inserted.clear();
    // Back to the initial value, so numbering starts again as in a new project.
    m_counter = -1;
    m_current = nullptr;
    m_insertion = nullptr;
    m_dxfTable = nullptr;
    m_skpTable = nullptr;
}

int ZynLayerManager::RenameLayer(ZynLayer* layer, const std::string& newName)
{
    // Giving a layer the name it already has also ends here, because its own entry counts as a
    // use.
    if (m_byName.count(newName))
        return NameInUse;
    if (!layer)
        return NotIndexed;
    auto it = m_byName.find(layer->GetName());
    // The entry must lead to this very layer; otherwise the erase below would drop another layer
    // from the index.
    if (it == m_byName.end() || it->second != layer)
        return NotIndexed;
    // The name is the key of the map, so the entry is replaced rather than edited. It has to be
    // found under the old name, before SetName changes it.
    m_byName.erase(it);
    m_byName.emplace(newName, layer);
    layer->SetName(newName);
    m_snapshots->UpdateLayerInSnapshots(layer);
    return Done;
}

// Leaves the previous layer's current flag and the signal to the caller: SetCurrentLayer clears
// the flag first, while RemoveLayer is about to destroy the old layer. The layer must not be null.
void ZynLayerManager::MakeCurrent(ZynLayer* layer)
{
    m_current = layer;
    layer->SetCurrent(true);
    if (!layer->IsDXFLayer() && !layer->IsSKPLayer())
        m_insertion = layer;
}

void ZynLayerManager::SetCurrentLayer(ZynLayer* layer)
{
    if (!layer || layer == m_current)
        return;
    if (m_current)
        m_current->SetCurrent(false);
    MakeCurrent(layer);
    emit currentLayerChanged(layer->GetGUID());
}

// Unlike SetCurrentLayer, this also repaints, and it does its work even when the layer is current
// already. A drawing layer only becomes m_current: it is neither flagged nor repainted, and the
// insertion layer stays.
void ZynLayerManager::SetCurrentLayerByName(const std::string& name, const bool& showLayerColour)
{
    ZynLayer* layer = GetLayerByName(name);
    if (!layer)
        return;
    auto repaint = [showLayerColour](ZynLayer* l) {
        if (showLayerColour)
            l->ApplyColourToObjects();
        else
            l->ApplyDefaultColour();
    };
    if (m_current) {
        m_current->SetCurrent(false);
        repaint(m_current);
    }
    m_current = layer;
    if (!layer->IsDXFLayer() && !layer->IsSKPLayer()) {
        m_insertion = layer;
        repaint(layer);
        layer->SetCurrent(true);
    }
    emit currentLayerChanged(layer->GetGUID());
}

std::string ZynLayerManager::GetCurrentLayerName() const
{
    return m_current ? m_current->GetName() : std::string();
}

ZynLayer* ZynLayerManager::GetLayerByName(const std::string& name) const
{
    auto it = m_byName.find(name);
    return it == m_byName.end() ? nullptr : it->second;
}

QString ZynLayerManager::GetLayerNameByGuid(const QString& guid) const
{
    const ZynLayer* layer = GetLayerByGuid(guid);
    return layer ? QString::fromStdString(layer->GetName()) : QString();
}

// Asks the layers one after another in display order, so the cost grows with their number. Null
// means that no layer holds the GUID.
ZynObject* ZynLayerManager::GetObject(const QString& guid) const
{
    for (const auto& layer : m_ordered) {
        if (ZynObject* object = layer->GetObject(guid))
            return object;
    }
    return nullptr;
}

bool ZynLayerManager::HasObjectNamed(const QString& name) const
{
    for (const auto& layer : m_ordered) {
        for (auto it = layer->ObjectsBegin(); it != layer->ObjectsEnd(); ++it) {
            if (it->second->GetName() == name)
                return true;
        }
    }
    return false;
}

// The test is a pointer to a member function, which lets the DXF and SketchUp queries share one
// loop. The name is left untouched when no layer matches.
bool ZynLayerManager::FirstLayerName(bool (ZynLayer::*test)() const, std::string& name) const
{
    for (const auto& layer : m_ordered) {
        if (((*layer).*test)()) {
            name = layer->GetName();
            return true;
        }
    }
    return false;
}

bool ZynLayerManager::GetDXFLayerName(std::string& name) const
{
    return FirstLayerName(&ZynLayer::IsDXFLayer, name);
}

bool ZynLayerManager::GetSKPLayerName(std::string& name) const
{
    return FirstLayerName(&ZynLayer::IsSKPLayer, name);
}

// The same six values pass through the layers in turn, so the caller has to initialise them first.
void ZynLayerManager::ExpandBounds(double bounds[6])
{
    for (const auto& layer : m_ordered)
        layer->ExpandBounds(bounds);
}

bool ZynLayerManager::InsertObjectInLayer(ZynLayer* layer, ZynObject* object)
{
    return layer && layer->InsertObject(object);
}

// Moves an object together with what depends on it: the members of an assembly and the section
// plane of a system. Each goes through this same method, so nested assemblies are followed too.
void ZynLayerManager::MoveObjectToLayer(ZynObject* object, ZynLayer* from, ZynLayer* to)
{
    if (!object || !from || !to)
        return;
    if (from->RemoveObject(object->GetGUID())) {
        to->InsertObject(object);
        object->SetLayer(to);
        to->ApplyColourToObjects();
        to->ApplyVisibilityToObjects();
    }
    // Runs even if the assembly itself was not on the source layer, so members that are there
    // still move.
    if (auto* group = dynamic_cast<ZynObjectAssembly*>(object)) {
        for (ZynObject* member : group->GetMembers())
            MoveObjectToLayer(member, from, to);
    }
    auto* system
        = object->GetObjectType() == ZYN_SYSTEM_OBJECT ? dynamic_cast<ZynSystemObject*>(object) : nullptr;
    ZynProject* project = activeProject();
    // Checked against the object's actual layer, so the inventory is updated only for a system
    // that now stands on the target.
    if (!system || !project || object->GetLayer() != to)
        return;
    project->UpdateInventoryLayerId(system);
    // The section plane stays on its system's layer.
    if (ZynObject* plane
        = system->GetSectionPlane().isEmpty() ? nullptr : project->GetObject(system->GetSectionPlane()))
        MoveObjectToLayer(plane, plane->GetLayer(), to);
}

void ZynLayerManager::RecordLayerAction(
    ZynLayer* layer, int kind, bool dxfSubLayer, bool skpSubLayer, const std::string& subLayer)
{
    // Calling an empty std::function would throw, so the test is needed until a recorder is set.
    if (m_recorder)
        m_recorder(layer, kind, dxfSubLayer, skpSubLayer, subLayer);
}

// Done means that the layer was found, not that anything changed. An action is recorded only when
// the layer reports a change and a project is active.
int ZynLayerManager::ToggleLayerVisibility(
    const std::string& name, const bool& dxfSubLayer, const bool& skpSubLayer, const std::string& subLayer)
{
    const ZynRenderBatch batch;
    auto it = m_byName.find(name);
    if (it == m_byName.end())
        return NotFound;
    ZynLayer* layer = it->second;
    if (!layer)
        return NotIndexed;
    bool nonThroughFace = false;
    const bool changed = layer->ToggleVisibility(&nonThroughFace, dxfSubLayer, skpSubLayer, subLayer);
    ZynProject* project = activeProject();
    if (!project || !changed)
        return Done;
    if (nonThroughFace && project->GetSettings() && project->GetSettings()->centreLinesVisible)
        project->UpdateAllCenteralLines();
    RecordLayerAction(layer, 3, dxfSubLayer, skpSubLayer, subLayer);
    return Done;
}

int ZynLayerManager::ToggleLayerLock(
    const std::string& name, const bool& dxfSubLayer, const bool& skpSubLayer, const std::string& subLayer)
{
    const ZynRenderBatch batch;
    auto it = m_byName.find(name);
    if (it == m_byName.end())
        return NotFound;
    ZynLayer* layer = it->second;
    if (!layer)
        return NotIndexed;
    const bool changed = layer->ToggleLock(dxfSubLayer, skpSubLayer, subLayer);
    if (activeProject() && changed)
        RecordLayerAction(layer, 2, dxfSubLayer, skpSubLayer, subLayer);
    return Done;
}

void ZynLayerManager::SetLayerColour(ZynLayer* layer, const QColor& colour)
{
    const ZynRenderBatch batch;
    if (!layer)
        return;
    // QColor gives its channels as fractions, so a red of 255 is passed on as 1.0.
    layer->SetColour(colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF());
    layer->ApplyColourToObjects();
    emit layerColourChanged(layer->GetGUID(), colour);
}

void ZynLayerManager::RepaintLayer(const std::string& name)
{
    if (ZynLayer* layer = GetLayerByName(name))
        layer->ApplyColourToObjects();
}

// Brings the open drawing's sub-layers to the stored states. Only names present in both tables are
// touched, and equal states are skipped, so no needless undo action arises.
void ZynLayerManager::ApplyDXFSubLayerStates(const std::string& layerName, const ZynDxfLayerTable& stored)
{
    if (!m_dxfTable)
        return;
    const bool dxf = true;
    const bool skp = false;
    for (const auto& entry : stored) {
        auto it = m_dxfTable->find(entry.first);
        if (it == m_dxfTable->end())
            continue;
        if (it->second.locked != entry.second.locked) {
            if (ZynLayer* layer = GetLayerByName(layerName))
                RecordLayerAction(layer, 2, dxf, skp, entry.first);
            // Written even when no layer has the given name; only the recording depends on the
            // layer.
            it->second.locked = entry.second.locked;
        }
        if (it->second.visible != entry.second.visible) {
            // A toggle flips the state, so it may run only when the two differ. The assignment
            // after it fixes the flag at the stored value, whatever the toggle left in the table.
            ToggleLayerVisibility(layerName, dxf, skp, entry.first);
            it->second.visible = entry.second.visible;
        }
    }
}

// Works like the DXF variant, except that the lock also goes through its toggle, which records the
// change itself.
void ZynLayerManager::ApplySKPSubLayerStates(const std::string& layerName, const ZynSkpLayerTable& stored)
{
    if (!m_skpTable)
        return;
    const bool dxf = false;
    const bool skp = true;
    for (const auto& entry : stored) {
        auto it = m_skpTable->find(entry.first);
        if (it == m_skpTable->end())
            continue;
        if (it->second.visible != entry.second.visible)
            ToggleLayerVisibility(layerName, dxf, skp, entry.first);
        if (it->second.locked != entry.second.locked)
            ToggleLayerLock(layerName, dxf, skp, entry.first);
        it->second.visible = entry.second.visible;
        it->second.locked = entry.second.locked;
    }
}
