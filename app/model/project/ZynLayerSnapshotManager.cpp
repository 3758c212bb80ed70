/*
 * Stores named snapshots of layer states, each a table keyed by layer GUID, and owns them in
 * m_memories. m_current points into that map without owning, and adding or removing a state works
 * on this snapshot, whereas an update reaches all of them. FirstSnapshot and NextSnapshot share
 * one cursor, so only one walk can be under way, and whatever erases an entry has to reset the
 * cursor. The view is optional and is told of changes only when it is set.
 */
#include "model/project/ZynLayerSnapshotManager.h"

#include "common/ZynMessageHandler.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManagementInterface.h"
#include "model/project/ZynLayerManager.h"

namespace {
void copyColour(const ZynColour& colour, double target[4])
{
    target[0] = colour.GetRed();
    target[1] = colour.GetGreen();
    target[2] = colour.GetBlue();
    target[3] = colour.GetAlpha();
}

// Overloads chosen by the state type let one merge template serve both tables. The SketchUp
// version is empty because there is no further field to copy.
void copyStoredExtras(const ZynDxfLayerState& from, ZynDxfLayerState& to)
{
    to.colourCode = from.colourCode;
}
void copyStoredExtras(const ZynSkpLayerState&, ZynSkpLayerState&) { }

// Visible and locked flags (and a DXF sub-layer's colour code) of every
// sub-layer of `from`; sub-layers missing from `to` are added, its other
// fields stay.
template <typename Table> void mergeSubLayerStates(const Table& from, Table& to)
{
    for (const auto& entry : from) {
        auto& target = to[entry.first];
        target.visible = entry.second.visible;
        target.locked = entry.second.locked;
        copyStoredExtras(entry.second, target);
    }
}
} // namespace

ZynLayerSnapshotManager::~ZynLayerSnapshotManager()
{
    Clear();
}

// The map owns the new snapshot, and the returned pointer is valid until it is deleted or cleared.
// It does not become current by itself; SetCurrentSnapshot has to follow before AddLayerState can
// fill it.
ZynLayerSnapshot* ZynLayerSnapshotManager::CreateSnapshot(const QString& name)
{
    if (m_memories.count(name))
        return nullptr;
    auto* memory = new ZynLayerSnapshot;
    m_memories.emplace(name, std::unique_ptr<ZynLayerSnapshot>(memory));
    if (m_view)
        m_view->AddSnapshotName(name);
    return memory;
}

ZynLayerState* ZynLayerSnapshotManager::AddLayerState(const ZynLayerState& state)
{
    // Null means either that no snapshot is current or that it already holds this GUID. An
    // existing state is not overwritten.
    if (!m_current || m_current->count(state.guid))
        return nullptr;
    auto copy = std::make_unique<ZynLayerState>();
    copy->name = state.name;
    copy->guid = state.guid;
    copy->visible = state.visible;
    copy->locked = state.locked;
    std::copy(state.colour, state.colour + 4, copy->colour);
    // The layer's name decides which sub-layer table is taken over, and the match is
    // case-sensitive. CreateLayer adds these letters to the names of fresh imports.
    if (state.name.contains(QLatin1String("DXF")))
        mergeSubLayerStates(state.dxfSubLayers, copy->dxfSubLayers);
    if (state.name.contains(QLatin1String("SKP")))
        mergeSubLayerStates(state.skpSubLayers, copy->skpSubLayers);
    // Taken before the move, which leaves the unique_ptr empty.
    ZynLayerState* stored = copy.get();
    m_current->emplace(state.guid, std::move(copy));
    return stored;
}

ZynLayerSnapshot* ZynLayerSnapshotManager::GetSnapshot(const QString& name) const
{
    auto it = m_memories.find(name);
    return it == m_memories.end() ? nullptr : it->second.get();
}

// An unknown name leaves no snapshot current.
void ZynLayerSnapshotManager::SetCurrentSnapshot(const QString& name)
{
    m_current = GetSnapshot(name);
}

QString ZynLayerSnapshotManager::GetCurrentSnapshotName() const
{
    // Only the pointer to the current snapshot is kept, so its name is found by comparing
    // addresses.
    for (const auto& entry : m_memories) {
        if (entry.second.get() == m_current && m_current)
            return entry.first;
    }
    return QString();
}

ZynLayerSnapshot* ZynLayerSnapshotManager::FirstSnapshot(QString* name)
{
    m_cursor = m_memories.cbegin();
    if (m_cursor == m_memories.cend())
        return nullptr;
    if (name)
        *name = m_cursor->first;
    return m_cursor->second.get();
}

ZynLayerSnapshot* ZynLayerSnapshotManager::NextSnapshot(QString* name)
{
    // The first test keeps an iterator at the end from being advanced. After a finished or reset
    // walk the method returns null until FirstSnapshot starts a new one.
    if (m_cursor == m_memories.cend() || ++m_cursor == m_memories.cend())
        return nullptr;
    if (name)
        *name = m_cursor->first;
    return m_cursor->second.get();
}

QString ZynLayerSnapshotManager::GetNextSnapshotName()
{
    // Reads the counter afresh on each call. With the counter at 1 and "Layer Memory 1" taken, the
    // second call gives "Layer Memory 2". The counter stays there, so the same name is offered
    // again until a snapshot uses it.
    auto candidate = [this] { return QStringLiteral("Layer Memory %1").arg(m_counter); };
    QString name = candidate();
    while (m_memories.count(name)) {
        ++m_counter;
        name = candidate();
    }
    return name;
}

bool ZynLayerSnapshotManager::RenameSnapshot(const QString& oldName, const QString& newName)
{
    auto it = m_memories.find(oldName);
    if (it == m_memories.end())
        return false;
    // Also true when both names are equal, so renaming a snapshot to itself warns and fails.
    if (m_memories.count(newName)) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("Layer with name ") + newName + QStringLiteral(" is already exists"), QString(),
            -1);
        return false;
    }
    // Only the owning pointer moves to the new key. The snapshot keeps its address, so m_current
    // stays valid through a rename.
    std::unique_ptr<ZynLayerSnapshot> memory = std::move(it->second);
    m_memories.erase(it);
    m_memories.emplace(newName, std::move(memory));
    // The cursor may have stood on the erased entry, so a walk in progress ends here.
    m_cursor = m_memories.cend();
    return true;
}

void ZynLayerSnapshotManager::DeleteSnapshot(const QString& name)
{
    auto it = m_memories.find(name);
    if (it == m_memories.end())
        return;
    // Compared before the erase, which destroys the snapshot and would leave m_current dangling.
    if (it->second.get() == m_current)
        m_current = nullptr;
    m_memories.erase(it);
    m_cursor = m_memories.cend();
}

// Affects the current snapshot only; the others keep their state of the layer. False means that
// there was nothing to remove.
bool ZynLayerSnapshotManager::RemoveLayerState(const QString& layerGuid)
{
    if (!m_current)
        return false;
    auto it = m_current->find(layerGuid);
    if (it == m_current->end())
        return false;
    // The view needs the name held in the state, so it is told before the erase destroys it.
    if (m_view)
        m_view->RemoveLayer(it->second->name);
    m_current->erase(it);
    return true;
}

// Refreshes the layer's state in each snapshot that has one and adds none to the rest. Not only
// the name is replaced: lock, visibility and colour take the layer's present values too.
void ZynLayerSnapshotManager::UpdateLayerInSnapshots(ZynLayer* layer)
{
    if (!layer)
        return;
    const QString guid = layer->GetGUID();
    // Stays null for a layer of another type, so a plain layer does not pick up the sub-layers of
    // a drawing.
    const ZynDxfLayerTable* dxfTable
        = layer->IsDXFLayer() && m_layerManager ? m_layerManager->GetDXFLayerTable() : nullptr;
    const ZynSkpLayerTable* skpTable
        = layer->IsSKPLayer() && m_layerManager ? m_layerManager->GetSKPLayerTable() : nullptr;
    for (auto& memory : m_memories) {
        auto it = memory.second->find(guid);
        if (it == memory.second->end())
            continue;
        ZynLayerState& state = *it->second;
        state.locked = layer->IsLocked();
        state.visible = layer->IsVisible();
        state.name = QString::fromStdString(layer->GetName());
        state.guid = guid;
        copyColour(layer->GetColour(), state.colour);
        // Sub-layers missing from an older state are added.
        if (dxfTable)
            mergeSubLayerStates(*dxfTable, state.dxfSubLayers);
        if (skpTable)
            mergeSubLayerStates(*skpTable, state.skpSubLayers);
    }
}

void ZynLayerSnapshotManager::PopulateLayerManagementView()
{
    if (!m_view)
        return;
    // Cleared first, because the names and layers below are appended and would otherwise show up
    // twice.
    m_view->ClearLists();
    for (const auto& entry : m_memories)
        m_view->AddSnapshotName(entry.first);
    if (m_current)
        m_view->ShowCurrentSnapshot(GetCurrentSnapshotName());
    if (!m_layerManager)
        return;
    for (auto it = m_layerManager->LayersBegin(); it != m_layerManager->LayersEnd(); ++it)
        m_view->AddLayer(it->get());
}

void ZynLayerSnapshotManager::Clear()
{
    m_current = nullptr;
    m_memories.clear();
    // Clearing the map invalidates its iterators, so the cursor is set to the new end.
    m_cursor = m_memories.cend();
}
