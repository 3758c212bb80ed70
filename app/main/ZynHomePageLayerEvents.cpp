// The main window's answers to the active project's layer signals: shown or
// hidden, locked or unlocked, added and removed layers keep the inventory,
// the selection, the object-settings panels, the express settings and the
// pressure maps in step; the layer states into the inventory and the layer
// management command.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "main/ZynToolBar.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynLayerManagement.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>

namespace {

constexpr Qt::ItemFlags kLockableFlags = Qt::ItemIsEditable | Qt::ItemIsEnabled;

// The object-settings panels that show one object of a layer (the several
// loudspeakers panel is handled on its own).
const int kObjectPanels[] = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_POINT_SOURCE_ARRAY,
    ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER,
    ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY, ZYN_INVENTORY_MICROPHONE,
    ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZYN_INVENTORY_GROUPED_MICROPHONES };

// The panel of a loudspeaker system by its system kind (sub type).
int panelOfSystem(const ZynSystemObject* system)
{
    switch (system->GetSubType()) {
    case ZynSystemObject::Flown:
        return ZYN_INVENTORY_FLOWN_ARRAY;
    case ZynSystemObject::GroundStacked:
        return ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    case ZynSystemObject::PointSource:
        return ZYN_INVENTORY_POINT_SOURCE_ARRAY;
    case ZynSystemObject::NPointSource:
        return ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;
    case ZynSystemObject::Individual:
        return system->IsVeskLoudSpeaker() ? ZYN_INVENTORY_COLUMN_ARRAY
                                           : ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER;
    case ZynSystemObject::Gradient:
        return ZYN_INVENTORY_GRADIENT_ARRAY;
    default:
        return -1;
    }
}

} // namespace

// Helpers --------------------------------------------------------------------------

void ZynHomePage::RefreshPredictButtonForLayers()
{
    EnablePredictButton(
        m_modelViewPrediction || (m_activeProject && m_activeProject->IsPredictionOutdated()));
}

void ZynHomePage::ClearPredictionForLayers()
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
    PanelCalls().ViewerClearLiveTrace(-1);
}

void ZynHomePage::ClearLayerPredictionObjects(const ZynLayer* layer)
{
    bool hasLoudspeaker = false;
    std::vector<QString> surfaces;
    layer->GetPredictionObjects(hasLoudspeaker, surfaces);
    if (hasLoudspeaker) {
        ClearPredictionForLayers();
    } else if (!surfaces.empty()) {
        QStringList ids;
        for (const QString& id : surfaces)
            ids << id;
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->RemovePressureMaps(ids);
    }
}

void ZynHomePage::RefreshToolBarConsumption()
{
    if (ZynToolBar* toolBar = GetToolBar())
        toolBar->UpdateElectricalConsumption(toolBar->electricalConsumption->currentText());
}

ZynObject* ZynHomePage::FindObjectShownAs(int kind, const QString& name) const
{
    // Names are unique within one inventory group only: look in the kind's own.
    if (!m_activeProject || name.isEmpty())
        return nullptr;
    switch (kind) {
    case ZYN_INVENTORY_MICROPHONE:
    case ZYN_INVENTORY_GROUPED_MICROPHONES:
        return m_activeProject->GetMicrophoneObject(name);
    case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
        if (ZynObject* group = m_activeProject->GetLoudspeakerObject(name))
            return group;
        return FindTopObjectByName(name, ZYN_SYSTEM_GROUP_OBJECT);
    case ZynPanelCalls::MultiplePanel:
        return FindSystemObject(name);
    default:
        if (kind >= ZYN_INVENTORY_FLOWN_ARRAY && kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY)
            return FindSystemObject(name);
        return nullptr;
    }
}

bool ZynHomePage::PanelShowsLayer(int panel, const QString& guid)
{
    QStringList names;
    int kind = panel;
    if (panel == ZynPanelCalls::ExpressPanel) {
        // The express settings show the object of the switch.
        const QComboBox* combo = m_ui->comboBoxSwitch;
        names << combo->currentText();
        kind = combo->itemData(combo->currentIndex(), ZynInventoryModel::InventoryType).toInt();
    } else {
        names = PanelCalls().ShownObjectNames(panel);
    }
    for (const QString& name : names) {
        const ZynObject* object = FindObjectShownAs(kind, name);
        if (object && object->GetLayer() && object->GetLayer()->GetGUID() == guid)
            return true;
    }
    return false;
}

void ZynHomePage::SetSwitchToInventoryId(const QString& id)
{
    const QModelIndex row = m_switchInventoryModel->FindById(id);
    if (row.isValid())
        m_ui->comboBoxSwitch->setCurrentIndex(row.row());
}

// Re-picking the table selection -----------------------------------------------------

bool ZynHomePage::RepickSelectedRows(QTableView* table)
{
    bool result = false;
    ZynProject* project = m_activeProject;
    if (!project)
        return result;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    const bool single = table->selectionMode() == QAbstractItemView::SingleSelection;
    for (const QModelIndex& row : rows) {
        const QString id = row.data(ZynInventoryModel::Id).toString();
        project->AddPickedObject(id, single || rows.size() <= 1);
        project->HighlightPickedObjects(true);
        if (single) {
            SetSwitchToInventoryId(id);
            result = true;
        }
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->UpdateScene(false, false, false);
        EnablePredictButton(true);
    }
    return result;
}

bool ZynHomePage::RepickSelectedLoudspeakers()
{
    return RepickSelectedRows(m_ui->LoudSpeakerTable);
}

bool ZynHomePage::RepickSelectedMicrophones()
{
    return RepickSelectedRows(m_ui->microPhonesTableWidget);
}

// Shown or hidden ----------------------------------------------------------------------

void ZynHomePage::onLayerVisibilityChanged(const QString& guid)
{
    const ZynRenderBatch batch;
    TraceMethod("onLayerVisibilityChanged");
    if (m_projectLoading.load())
        return;
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    ZynLayer* layer = layers ? layers->GetLayerByGuid(guid) : nullptr;
    if (layer) {
        ZynProject* project = m_activeProject;
        const QList<QString> picked = project->GetPickedObjectIds();
        const QString name = QString::fromStdString(layer->GetName());
        ToggleItemVisibiltyInInventory(name);
        if (!layer->IsVisible())
            HidePanelsOfHiddenObjects();
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance()) {
            canvas->RefreshLayerObjects(name);
            canvas->RenderViews();
        }
        ClearLayerPredictionObjects(layer);
        if (!layer->IsVisible() && IsLayerInPredictionResults(name))
            ClearPredictionForLayers();
        RefreshPredictButtonForLayers();

        if (picked.size() == 1 && layer->GetObject(picked.first()) && !layer->IsVisible()) {
            m_ui->LoudSpeakerTable->clearSelection();
            m_ui->microPhonesTableWidget->clearSelection();
            m_ui->comboBoxSwitch->setCurrentIndex(0);
            HideObjectSettingsPanels();
            project->SetPickedObjectIds({});
        }
        if (!RepickSelectedMicrophones() && !RepickSelectedLoudspeakers()) {
            const QModelIndexList processors = m_ui->SignalProcessorTable->selectionModel()->selectedRows();
            if (!processors.isEmpty())
                SetSwitchToInventoryId(processors.first().data(ZynInventoryModel::Id).toString());
            HideObjectSettingsPanels();
        }
    }
    RefreshToolBarConsumption();
}

// Locked or unlocked ---------------------------------------------------------------------

void ZynHomePage::ApplyLockToSystemPanel(ZynSystemObject* system, bool locked)
{
    const int panel = panelOfSystem(system);
    QWidget* widget = panel >= 0 ? PanelCalls().PanelWidget(panel) : nullptr;
    const QStringList shown = panel >= 0 ? PanelCalls().ShownObjectNames(panel) : QStringList();
    ApplyLockToShownPanel(widget, shown.value(0), locked);
    const QSignalBlocker blocker(m_ui->LoudSpeakerTable);
    QWidget* flown = PanelCalls().PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY);
    if (flown && flown->isVisible()) {
        const QModelIndex row = m_loudspeakerInventoryModel->FindById(system->GetGUID());
        if (row.isValid())
            m_ui->LoudSpeakerTable->selectRow(row.row());
    } else {
        m_ui->LoudSpeakerTable->clearSelection();
    }
}

void ZynHomePage::ApplyLockToShownPanel(QWidget* widget, const QString& shownName, bool locked)
{
    ZynSystemObject* shown = FindSystemObject(shownName);
    ZynObject* shownObject = shown ? shown : FindTopObjectByName(shownName, ZYN_SYSTEM_GROUP_OBJECT);
    if (widget && widget->isVisible() && shownObject) {
        if (shownObject->GetLayer() && shownObject->GetLayer()->IsLocked()) {
            widget->hide();
            m_ui->LoudSpeakerTable->clearSelection();
            PanelCalls().ExpressEnablePositionControls(false);
            m_ui->comboBoxSwitch->setCurrentIndex(0);
        } else if (!locked) {
            widget->show();
            PanelCalls().ExpressEnablePositionControls(true);
        }
    } else if (!widget || !widget->isVisible()) {
        PanelCalls().ExpressEnablePositionControls(!locked);
    }
}

void ZynHomePage::ApplyLockToMicrophonePanel(ZynObject* object, bool locked)
{
    QWidget* widget = PanelCalls().PanelWidget(ZYN_INVENTORY_MICROPHONE);
    const bool visible = widget && widget->isVisible();
    if (visible) {
        const QString name = PanelCalls().ShownObjectNames(ZYN_INVENTORY_MICROPHONE).value(0);
        const ZynObject* shown = m_activeProject->GetMicrophoneObject(name);
        if (shown && shown->GetLayer() && shown->GetLayer()->IsLocked()) {
            HideObjectSettingsPanels();
            m_ui->microPhonesTableWidget->clearSelection();
            PanelCalls().ExpressEnableMicrophonePosition(false);
            m_ui->comboBoxSwitch->setCurrentIndex(0);
        }
    } else if (locked) {
        PanelCalls().ExpressEnablePositionControls(false);
    } else {
        PanelCalls().ExpressEnableMicrophonePosition(true);
    }
    if (widget && widget->isVisible()) {
        const QModelIndex row = m_microphoneInventoryModel->FindById(object->GetGUID());
        if (row.isValid())
            m_ui->microPhonesTableWidget->selectRow(row.row());
    } else {
        m_ui->microPhonesTableWidget->clearSelection();
    }
}

void ZynHomePage::ApplyLockToGeometry(ZynObject* object, bool locked, QList<QString>& picked)
{
    if (m_advancedProperties && m_advancedProperties->IsShowingObject(object)) {
        if (locked) {
            if (picked.removeAll(object->GetGUID()) > 0) {
                HideObjectSettingsPanels();
                const QSignalBlocker blocker(m_ui->GeometryTable);
                m_ui->GeometryTable->clearSelection();
                m_activeProject->SetPickedObjectIds(picked);
            }
        } else if (!picked.contains(object->GetGUID())) {
            HideObjectSettingsPanels();
        }
    }
    const int row = rowForGeometryName(object->GetGUID());
    if (row < 0)
        return;
    QTableWidget* table = m_ui->GeometryTable;
    for (int column = 0; column < 3; ++column) {
        if (QTableWidgetItem* item = table->item(row, column)) {
            const QSignalBlocker blocker(table);
            item->setFlags(locked ? item->flags() & ~kLockableFlags : item->flags() | kLockableFlags);
        }
        if (QWidget* box = table->cellWidget(row, column))
            box->setEnabled(!locked);
    }
}

void ZynHomePage::onLayerLockedChanged(const QString& guid, bool locked)
{
    const ZynRenderBatch batch;
    TraceMethod("onLayerLockedChanged");
    if (m_projectLoading.load())
        return;
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    ZynLayer* layer = layers ? layers->GetLayerByGuid(guid) : nullptr;
    if (layer) {
        ZynProject* project = m_activeProject;
        QList<QString> picked = project->GetPickedObjectIds();
        const QString name = QString::fromStdString(layer->GetName());
        ToggleItemVisibiltyInInventory(name);
        ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
        if (canvas)
            canvas->RefreshLayerObjects(name);
        if (!layer->IsDXFLayer() && !layer->IsSKPLayer()) {
            if (canvas)
                canvas->RefreshLayerObjects(name);
            for (const QString& id : layer->GetObjectIds()) {
                ZynObject* object = layer->GetObject(id);
                if (!object)
                    continue;
                if (object->GetObjectType() == ZYN_SYSTEM_OBJECT) {
                    auto* system = dynamic_cast<ZynSystemObject*>(object);
                    if (system && system->GetLoudSpeakerArray())
                        ApplyLockToSystemPanel(system, locked);
                    else
                        ApplyLockToMicrophonePanel(object, locked);
                    m_inventoryModel->SetLocked(id, locked);
                    m_ui->LoudSpeakerTable->clearSelection();
                    m_ui->microPhonesTableWidget->clearSelection();
                } else if (object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT) {
                    const int panel = ZYN_INVENTORY_GROUPED_LOUDSPEAKERS;
                    ApplyLockToShownPanel(PanelCalls().PanelWidget(panel),
                        PanelCalls().ShownObjectNames(panel).value(0), locked);
                } else {
                    ApplyLockToGeometry(object, locked, picked);
                }
            }
            if (picked.size() == 1 && layer->GetObject(picked.first()) && !locked) {
                m_ui->comboBoxSwitch->setCurrentIndex(0);
                HideObjectSettingsPanels();
                project->SetPickedObjectIds({});
            }
            if (!locked && IsLayerInPredictionResults(name))
                ClearPredictionForLayers();
        }
    }
    RefreshToolBarConsumption();
}

// Added, removed, renamed ----------------------------------------------------------------

void ZynHomePage::onLayerWillBeRemoved(const QString& guid)
{
    const ZynRenderBatch batch;
    TraceMethod("onLayerWillBeRemoved");
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    ZynLayer* layer = layers ? layers->GetLayerByGuid(guid) : nullptr;
    if (!layer)
        return;
    ZynProject* project = m_activeProject;
    // Every panel whose object lies in the layer forgets it before the
    // objects go; a visible one is hidden. Panels of other layers keep theirs.
    for (int panel : kObjectPanels) {
        if (!PanelShowsLayer(panel, guid))
            continue;
        PanelCalls().ClearCurrentObject(panel);
        if (QWidget* widget = PanelCalls().PanelWidget(panel))
            widget->hide();
    }
    if (PanelShowsLayer(ZynPanelCalls::MultiplePanel, guid)) {
        PanelCalls().ClearCurrentObject(ZynPanelCalls::MultiplePanel);
        if (QWidget* widget = PanelCalls().PanelWidget(ZynPanelCalls::MultiplePanel))
            widget->hide();
    }
    // The project's current flown, ground-stacked and gradient systems.
    const struct
    {
        int kind;
        ZynSystemObject* system;
    } current[] = { { ZynSystemObject::Flown, project->GetCurrentFlownSystem() },
        { ZynSystemObject::GroundStacked, project->GetCurrentGroundStackedSystem() },
        { ZynSystemObject::Gradient, project->GetCurrentGradientSystem() } };
    for (const auto& entry : current) {
        if (entry.system && entry.system->GetLayer() == layer)
            project->SetCurrentSystem(entry.kind, nullptr);
    }
    if (PanelShowsLayer(ZynPanelCalls::ExpressPanel, guid))
        PanelCalls().ExpressClearSelection();

    ClearLayerPredictionObjects(layer);
    if (m_advancedProperties)
        m_advancedProperties->OnLayerWillBeRemoved(QString::fromStdString(layer->GetName()));
}

void ZynHomePage::onLayerRemoved(const QString& guid)
{
    TraceMethod("onLayerRemoved");
    Q_UNUSED(guid)
    RefreshPredictButtonForLayers();
    updateLayersLists();
}

void ZynHomePage::onLayerAdded(const QString& guid)
{
    TraceMethod("onLayerAdded");
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    ZynLayer* layer = layers ? layers->GetLayerByGuid(guid) : nullptr;
    if (layer && m_advancedProperties && m_advancedProperties->isVisible())
        m_advancedProperties->OnLayerAdded(QString::fromStdString(layer->GetName()));
    updateLayersLists();
}

void ZynHomePage::onLayerColourChanged(const QString& guid)
{
    const ZynRenderBatch batch;
    TraceMethod("onLayerColourChanged");
    if (m_projectLoading.load())
        return;
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    const ZynLayer* layer = layers ? layers->GetLayerByGuid(guid) : nullptr;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (layer && layer->IsVisible() && canvas)
        canvas->RenderViews();
}

void ZynHomePage::onLayerRenamed(const QString& guid)
{
    TraceMethod("onLayerRenamed");
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    ZynLayer* layer = layers ? layers->GetLayerByGuid(guid) : nullptr;
    if (layer && m_advancedProperties && m_advancedProperties->isVisible())
        m_advancedProperties->OnLayerRenamed();
    updateLayersLists();
}

void ZynHomePage::updateLayersLists()
{
    const int order[] = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
        ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
        ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_MICROPHONE,
        ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZYN_INVENTORY_GROUPED_MICROPHONES };
    for (int panel : order) {
        QWidget* widget = PanelCalls().PanelWidget(panel);
        if (widget && widget->isVisible())
            PanelCalls().UpdateLayersList(panel);
    }
    PanelCalls().UpdateLayersList(ZynPanelCalls::ExpressPanel);
}

// Every layer's state into the inventory -------------------------------------------------

void ZynHomePage::UpdateLayerStates()
{
    TraceMethod("UpdateLayerStates");
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    for (int i = 0; layers && i < layers->GetLayerCount(); ++i) {
        ZynLayer* layer = layers->GetLayerAt(i);
        layer->ApplyPickability();
        const QString name = QString::fromStdString(layer->GetName());
        ToggleItemVisibiltyInInventory(name);
        ApplyLayerLockToInventory(name);
    }
}

void ZynHomePage::onActionLayerManagementTriggered()
{
    ZynLogDebug(QStringLiteral("Begin -> ZynHomePage::onActionLayerManagementTriggered"));
    if (m_layerManagement)
        m_layerManagement->showNormal();
    if (m_layerManagement && m_activeProject) {
        ZynLayerManager* layers = m_activeProject->GetLayerManager();
        m_layerManagement->SetLayerManager(layers);
        m_layerManagement->ApplyApplicationMode();
        m_layerManagement->EnableSnapshotButtons(false);
        m_layerManagement->SetLayerCounter(layers->GetCreatedLayerCounter());
        if (ZynLayerSnapshotManager* snapshots = layers->GetSnapshotManager())
            snapshots->PopulateLayerManagementView();
        m_layerManagement->UpdateHeaderStates();
    } else if (m_layerManagement) {
        m_layerManagement->SetLayerManager(nullptr);
    }
    ZynLogDebug(QStringLiteral("End   <- ZynHomePage::onActionLayerManagementTriggered"));
}
