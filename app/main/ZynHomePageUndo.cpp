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
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynRenderBatch.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QTableWidget>

#include <algorithm>

namespace {

// The selected rows of a table, in ascending order.
QList<int> selectedRows(const QTableWidget* table)
{
    QList<int> rows;
    for (const QModelIndex& index : table->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows << index.row();
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

void ZynHomePage::UndoOrRedo(bool undo)
{
    const ZynRenderBatch batch;
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // A free drawing in progress keeps its tool.
    if (ZynCanvasManager::FirstViewTool() != ZYN_TOOL_FREE_DRAWING)
        OnEscapeKeyPressed();
    if (undo && canvas)
        canvas->CancelFreeDrawPreview();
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
    RefreshGeometryRowChecks();
    if (canvas)
        canvas->UpdateScene(false, false, false);
    SyncInventoryWithGroups();
    m_undoRedoRunning = false;
    const QString reselect = m_pendingGeometryReselect;
    m_pendingGeometryReselect.clear();
    if (!reselect.isEmpty())
        onUndoRedoGeometryRefresh(reselect);
    EnablePredictButton(true);
    RefreshPanelsAfterUndo();
    if (m_advancedProperties)
        m_advancedProperties->ShowPreviewActors();
    GetToolBar()->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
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

void ZynHomePage::RefreshGeometryRowChecks()
{
    QTableWidget* table = m_ui->GeometryTable;
    if (!m_activeProject || !table->selectionModel())
        return;
    const QList<int> rows = selectedRows(table);
    if (rows.isEmpty())
        return;
    const QTableWidgetItem* item = table->item(rows.first(), 0);
    const ZynObject* object = item ? m_activeProject->GetGeometryByName(item->text()) : nullptr;
    if (!object || object->GetObjectType() != ZYN_FREE_DRAW)
        return;
    for (int column : { 1, 2 }) {
        QWidget* cell = table->cellWidget(rows.first(), column);
        if (auto* box = cell ? cell->findChild<QCheckBox*>() : nullptr)
            box->setEnabled(object->IsClosed());
    }
}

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
    if (selectedRows(table).size() == 1)
        onGeometryTableClicked(table->model()->index(item->row(), item->column()));
}

void ZynHomePage::onShowHistory()
{
    ZynLogDebug(QStringLiteral("Begin -> ZynHomePage::onShowHistory"));
    ZynHistoryWidget history;
    history.exec();
    ZynLogDebug(QStringLiteral("End   <- ZynHomePage::onShowHistory"));
}
