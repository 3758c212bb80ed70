// Layer locks in the inventory tables: the item of an object on a locked layer
// can be neither selected nor renamed in place.
#include "main/ZynHomePage.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynHomePage.h"

#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>

// An unknown id or a missing project changes nothing. An object without a layer counts as
// unlocked, so its item is freed.
void ZynHomePage::ApplyObjectLockToInventory(const QString& id)
{
    ZynProject* project = m_activeProject;
    const ZynObject* object = project ? project->GetObject(id) : nullptr;
    if (object)
        m_inventoryModel->SetLocked(id, object->GetLayer() && object->GetLayer()->IsLocked());
}

void ZynHomePage::ApplyLayerLockToInventory(const QString& layerName)
{
    ZynProject* project = m_activeProject;
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    const ZynLayer* layer = layers ? layers->GetLayerByName(layerName.toStdString()) : nullptr;
    if (!layer)
        return;
    const bool locked = layer->IsLocked();
    const Qt::ItemFlags lockable = Qt::ItemIsEditable | Qt::ItemIsEnabled;
    for (const QString& id : layer->GetObjectIds()) {
        const ZynObject* object = layer->GetObject(id);
        if (!object)
            continue;
        // System objects have their item in the inventory model, keyed by id. Everything else on
        // the layer is looked up in the geometry table by name.
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT) {
            m_inventoryModel->SetLocked(id, locked);
            continue;
        }
        if (QTableWidgetItem* item = FindGeometryItemByName(object->GetName())) {
            // Changing flags makes the table emit itemChanged, which would look like a name edit
            // to its listeners.
            const QSignalBlocker blocker(m_ui->GeometryTable);
            // An item that is selectable, editable and enabled keeps only selectable while locked.
            // Unlocking adds the other two back and leaves the remaining flags alone.
            item->setFlags(locked ? item->flags() & ~lockable : item->flags() | lockable);
        }
    }
}
