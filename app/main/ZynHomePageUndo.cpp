// The Undo, Redo and History commands of the main window: the project's
// history does the model work; the window ends the tool, refreshes the scene,
// the panels and the geometry rows around it.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "main/ZynHistoryWidget.h"
#include "main/ZynToolBar.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

namespace {

// The selected rows of a table, in ascending order.
QList<int> selectedRows(const QTableWidget* table)
{
    QList<int> rows;
    // A selected row yields one index for each selected cell, so the contains check keeps the row
    // once: cells (4,0), (4,1) and (2,0) give 4 and 2.
    for (const QModelIndex& index : table->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    // The indexes need not come in row order; callers take rows.first() as the topmost selected
    // row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

// Runs one history step for both commands. The order matters: note the shown panel, end the tool,
// change the model, rebuild scene and inventory, then reopen and refresh the panels. Without an
// active project nothing happens.
void ZynHomePage::UndoOrRedo(bool undo)
{
    const ZynRenderBatch batch;
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Ending the tool below may hide the panels: what they show is taken first.
    const ShownSettingsObject shown = CurrentSettingsObject();
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // A free drawing in progress keeps its tool.
    if (ZynCanvasManager::FirstViewTool() != ZYN_TOOL_FREE_DRAWING)
        OnEscapeKeyPressed();
    // Redo leaves the preview of an unfinished free drawing alone; an undo drops it before the
    // history changes the model.
    if (undo && canvas)
        canvas->CancelFreeDrawPreview();
    // The preview actors go before the step changes the geometry behind them, and come back once
    // the panels are refreshed.
    if (m_advancedProperties)
        m_advancedProperties->RemovePreviewActors(false);
    // A geometry the step re-creates gets its row from the scene update
    // below; its reselection waits for that row.
    m_undoRedoRunning = true;
    // A step that brings back many systems lists each of them; the row
    // selection and scene update that follow a listed system run once.
    WithInventoryFollowUpsHeld([project, undo] {
        if (undo)
            project->Undo();
        else
            project->Redo();
    });
    // The step may have opened or closed the selected free drawing, which decides whether its
    // row's check boxes can be used.
    RefreshGeometryRowChecks();
    if (canvas)
        canvas->UpdateScene(false, false, false);
    SyncInventoryWithGroups();
    // Cleared before the parked name is retried: with the flag still set, a name without a row
    // would be parked again instead of dropped. The member is emptied first so the name cannot
    // leak into the next step.
    m_undoRedoRunning = false;
    const QString reselect = m_pendingGeometryReselect;
    m_pendingGeometryReselect.clear();
    if (!reselect.isEmpty())
        onUndoRedoGeometryRefresh(reselect);
    EnablePredictButton(true);
    // Reopening comes before the refresh, because RefreshPanelsAfterUndo skips hidden panels.
    ReshowSettingsObject(shown);
    RefreshPanelsAfterUndo();
    if (m_advancedProperties)
        m_advancedProperties->ShowPreviewActors();
    GetToolBar()->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
    // An undo leaves a step that can be redone.
    if (undo)
        m_ui->actionRedo->setEnabled(true);
}

void ZynHomePage::onActionUndoTriggered()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePage::onActionUndoTriggered"), QStringLiteral("On performing undo..."));
    UndoOrRedo(true);
}

void ZynHomePage::onActionRedoTriggered()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynHomePage::onActionRedoTriggered"), QStringLiteral("On performing redo..."));
    UndoOrRedo(false);
}

void ZynHomePage::RefreshPanelsAfterUndo()
{
    if (m_advancedProperties && m_advancedProperties->isVisible())
        m_advancedProperties->SyncPreviewFaces();
    // Unlike the list in CurrentSettingsObject, this one includes the multiple-selection panel: it
    // can be refreshed in place but is not reopened for a single object.
    const int order[] = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER,
        ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_POINT_SOURCE_ARRAY,
        ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
        ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZynPanelCalls::MultiplePanel, ZYN_INVENTORY_MICROPHONE,
        ZYN_INVENTORY_GROUPED_MICROPHONES };
    for (int panel : order) {
        QWidget* widget = PanelCalls().PanelWidget(panel);
        if (widget && widget->isVisible())
            PanelCalls().RefreshAfterUndo(panel);
    }
}

// Returns the first visible settings panel in list order with its object's name and id. The
// advanced window is the fallback when none of them is visible.
ZynHomePage::ShownSettingsObject ZynHomePage::CurrentSettingsObject()
{
    ShownSettingsObject shown;
    const ZynProject* project = m_activeProject;
    if (!project)
        return shown;
    const int panels[] = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER,
        ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_POINT_SOURCE_ARRAY,
        ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
        ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZYN_INVENTORY_MICROPHONE, ZYN_INVENTORY_GROUPED_MICROPHONES };
    ZynPanelCalls& calls = PanelCalls();
    for (int panel : panels) {
        const QWidget* widget = calls.PanelWidget(panel);
        if (!widget || !widget->isVisible())
            continue;
        shown.panel = panel;
        // value(0) gives an empty name when the panel shows no object, where indexing an empty
        // list would be invalid.
        shown.name = calls.ShownObjectNames(panel).value(0);
        const bool microphone
            = panel == ZYN_INVENTORY_MICROPHONE || panel == ZYN_INVENTORY_GROUPED_MICROPHONES;
        const ZynObject* object = microphone ? project->GetMicrophoneObject(shown.name)
                                             : project->GetLoudspeakerObject(shown.name);
        if (object)
            shown.id = object->GetGUID();
        return shown;
    }
    // Geometry is noted by name alone, and ReshowSettingsObject looks it up by name too.
    if (m_advancedProperties && m_advancedProperties->isVisible()) {
        shown.panel = ZynPanelCalls::AdvancedPanel;
        shown.name = m_advancedProperties->GetObjectName();
    }
    return shown;
}

// Reopens the panel noted before the step if it was closed meanwhile. A negative panel number
// means nothing was shown, and a panel still visible is left as it is.
void ZynHomePage::ReshowSettingsObject(const ShownSettingsObject& shown)
{
    ZynProject* project = m_activeProject;
    QWidget* widget = shown.panel >= 0 ? PanelCalls().PanelWidget(shown.panel) : nullptr;
    if (!project || !widget || widget->isVisible())
        return;
    if (shown.panel == ZynPanelCalls::AdvancedPanel) {
        const ZynObject* geometry = project->GetGeometryByName(shown.name);
        if (geometry && geometry->IsLayerVisible())
            onUndoRedoGeometryRefresh(shown.name);
        return;
    }
    const bool microphone
        = shown.panel == ZYN_INVENTORY_MICROPHONE || shown.panel == ZYN_INVENTORY_GROUPED_MICROPHONES;
    // The step may have made the object anew under its id, or renamed it.
    const ZynObject* object = project->GetObject(shown.id);
    // The id finds an object whose name changed in the step; the name finds one that came back
    // under another id.
    if (!object)
        object = microphone ? project->GetMicrophoneObject(shown.name)
                            : project->GetLoudspeakerObject(shown.name);
    if (!object || !object->IsLayerVisible() || object->IsLayerLocked())
        return;
    ZynTypedInventoryModel* model = microphone ? m_microphoneInventoryModel : m_loudspeakerInventoryModel;
    QTableView* table = microphone ? m_ui->microPhonesTableWidget : m_ui->LoudSpeakerTable;
    // The row comes from the inventory model by id, so an object without a row there is not
    // reopened.
    const QModelIndex row = model ? model->FindById(object->GetGUID()) : QModelIndex();
    if (!row.isValid())
        return;
    // As the user's click on its row and the settings button do.
    table->selectRow(row.row());
    const QModelIndex cell = table->model()->index(row.row(), 0);
    if (microphone) {
        onMicroPhonesTableWidgetClicked(cell);
        MicrophoneAdvancedSettings();
    } else {
        onLoudSpeakerTableClicked(cell);
        on_LSAdvancedSettingsButton_clicked();
    }
}

void ZynHomePage::RefreshGeometryRowChecks()
{
    QTableWidget* table = m_ui->GeometryTable;
    if (!m_activeProject || !table->selectionModel())
        return;
    const QList<int> rows = selectedRows(table);
    if (rows.isEmpty())
        return;
    // Column 0 holds the geometry's name, the key to its object in the project.
    const QTableWidgetItem* item = table->item(rows.first(), 0);
    const ZynObject* object = item ? m_activeProject->GetGeometryByName(item->text()) : nullptr;
    if (!object || object->GetObjectType() != ZYN_FREE_DRAW)
        return;
    // Columns 1 and 2 carry their check box inside a cell widget; an open free drawing gets both
    // disabled, a closed one enabled.
    for (int column : { 1, 2 }) {
        QWidget* cell = table->cellWidget(rows.first(), column);
        if (auto* box = cell ? cell->findChild<QCheckBox*>() : nullptr)
            box->setEnabled(object->IsClosed());
    }
}

// Also reached from the mapper's signal of the same name. During a history step a missing row
// parks the name for UndoOrRedo; at other times the call is dropped.
void ZynHomePage::onUndoRedoGeometryRefresh(const QString& objectName)
{
    TraceMethod("onUndoRedoGeometryRefresh");
    QTableWidgetItem* item = FindGeometryItemByName(objectName);
    if (!item) {
        if (m_undoRedoRunning)
            m_pendingGeometryReselect = objectName;
        return;
    }
    QTableWidget* table = m_ui->GeometryTable;
    table->setCurrentItem(item);
    // With several rows selected the click handler is skipped, as it acts on one geometry.
    if (selectedRows(table).size() == 1)
        onGeometryTableClicked(table->model()->index(item->row(), item->column()));
}

void ZynHomePage::onShowHistory()
{
    ZynLogDebug(QStringLiteral("Begin -> ZynHomePage::onShowHistory"));
    ZynHistoryWidget history;
    // exec() blocks until the dialog closes, so the end line is logged after that.
    history.exec();
    ZynLogDebug(QStringLiteral("End   <- ZynHomePage::onShowHistory"));
}
