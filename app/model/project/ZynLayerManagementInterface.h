// What the layer memory needs of the layer window; the window implements it
// and attaches itself to a project's ZynLayerSnapshotManager.
#pragma once

#include <QString>

class ZynLayer;

class ZynLayerManagementInterface
{
public:
    virtual ~ZynLayerManagementInterface() = default;
    // Empties the layer tree and the memory list.
    virtual void ClearLists() = 0;
    virtual void AddSnapshotName(const QString& name) = 0;
    // Selects the memory and shows it in the name field.
    virtual void ShowCurrentSnapshot(const QString& name) = 0;
    virtual void AddLayer(ZynLayer* layer) = 0;
    virtual void RemoveLayer(const QString& layerName) = 0;
};
