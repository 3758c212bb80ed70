// Layer memories of a project: named records of the visibility, lock, colour
// and drawing sub-layer states of its layers. Owned by the layer manager.
#pragma once

#include "model/project/ZynLayerState.h"

#include <QString>

#include <map>
#include <memory>

class ZynLayer;
class ZynLayerManagementInterface;
class ZynLayerManager;

// One memory: the states by layer GUID (owned).
using ZynLayerSnapshot = std::map<QString, std::unique_ptr<ZynLayerState>>;

class ZynLayerSnapshotManager
{
public:
    ZynLayerSnapshotManager() = default;
    ~ZynLayerSnapshotManager();

    ZynLayerSnapshotManager(const ZynLayerSnapshotManager&) = delete;
    ZynLayerSnapshotManager& operator=(const ZynLayerSnapshotManager&) = delete;

    void SetLayerManager(ZynLayerManager* manager) { m_layerManager = manager; }
    // The layer window (may be null; not owned).
    void SetLayerManagementView(ZynLayerManagementInterface* view) { m_view = view; }
    ZynLayerManagementInterface* GetLayerManagementView() const { return m_view; }

    // Null when a memory of that name exists.
    ZynLayerSnapshot* CreateSnapshot(const QString& name);
    // A copy stored in the current memory; null without one or when it holds the GUID.
    ZynLayerState* AddLayerState(const ZynLayerState& state);
    ZynLayerSnapshot* GetSnapshot(const QString& name) const;
    void SetCurrentSnapshot(const QString& name);
    ZynLayerSnapshot* GetCurrentSnapshot() const { return m_current; }
    QString GetCurrentSnapshotName() const;
    // Iteration in name order; null at the end.
    ZynLayerSnapshot* FirstSnapshot(QString* name = nullptr);
    ZynLayerSnapshot* NextSnapshot(QString* name = nullptr);
    int GetSnapshotCount() const { return int(m_memories.size()); }

    void IncrementCounter() { ++m_counter; }
    int GetCounter() const { return m_counter; }
    QString GetNextSnapshotName();
    bool RenameSnapshot(const QString& oldName, const QString& newName);
    void DeleteSnapshot(const QString& name);
    // Takes the layer's state out of the current memory only.
    bool RemoveLayerState(const QString& layerGuid);
    // Every memory holding the layer takes its present state.
    void UpdateLayerInSnapshots(ZynLayer* layer);
    void PopulateLayerManagementView();
    void Clear();

private:
    using MemoryMap = std::map<QString, std::unique_ptr<ZynLayerSnapshot>>;

    int m_counter = -1;
    ZynLayerManager* m_layerManager = nullptr;
    MemoryMap m_memories;
    MemoryMap::const_iterator m_cursor = m_memories.cend();
    ZynLayerManagementInterface* m_view = nullptr;
    ZynLayerSnapshot* m_current = nullptr;
};
