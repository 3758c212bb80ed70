// The main window's inventory tables: table clicks and selections to the
// picked set, the picked set back to the rows, Control multi selection, the
// geometry rows with their Predict and Through boxes, and the table layout.
#include "main/ZynHomePage.h"
#include "main/ZynPanelFillScope.h"

#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QTableView>
#include <QTableWidget>

namespace {

// Shown in place of an empty name. Adding and removing a geometry both substitute it.
const QString kUnidentified = QStringLiteral("Unidentified object");
// Processor subtypes that belong to a column loudspeaker of the same name. The click handlers use
// them to open the processor and its loudspeaker together.
const QStringList kColumnTypes
    = { QStringLiteral("VESK 32"), QStringLiteral("VESK 64"), QStringLiteral("VESK 96") };
// Header style while a loudspeaker row is selected. OnLoudspeakerTableItemActivated switches
// between this and the normal one.
const char* const kBoldHeader
    = "QTableWidget{text-align:left;border-top:none;} QHeaderView::section {font-weight: bold;}";
const char* const kNormalHeader
    = "QTableWidget{text-align:left;border-top:none;} QHeaderView::section {font-weight: normal;}";

// After a row was deselected: when exactly one row stays selected, the express
// selector shows it. Returns how many rows stay selected.
int ShowSingleSelectionInSelector(
    const QItemSelectionModel* selection, const ZynTypedInventoryModel* selectorModel, QComboBox* selector)
{
    const QModelIndexList rows = selection->selectedRows();
    if (rows.size() == 1) {
        // The row is matched by id because the table and the selector have different models. The
        // selector may not list the system at all, in which case it keeps its entry.
        const QModelIndex row = selectorModel->FindById(rows.first().data(ZynInventoryModel::Id).toString());
        if (row.isValid())
            selector->setCurrentIndex(row.row());
    }
    return rows.size();
}

void updateScene()
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
}

// Reads the modifiers Qt recorded with its latest input event, so it works from any handler
// without a key event at hand.
bool controlHeld()
{
    return QGuiApplication::keyboardModifiers() & Qt::ControlModifier;
}

// A null object, or one without a layer, counts as unlocked. Callers that need an object must test
// for it themselves.
bool isLocked(const ZynObject* object)
{
    return object && object->GetLayer() && object->GetLayer()->IsLocked();
}

// Table selections pick their objects, except those on a locked layer.
void pickUnlessLocked(ZynProject* project, const QString& id)
{
    if (!isLocked(project->GetObject(id)))
        project->AddPickedObject(id, false);
}

// The project picks the objects of the rows a selection change selected and
// lets go of those it deselected.
void followRowPicks(ZynProject* project, const QItemSelection& selected, const QItemSelection& deselected)
{
    // A selected row delivers one index per column; keeping column 0 handles each object once.
    // Deselected rows are released before the new ones are picked.
    for (const QModelIndex& index : deselected.indexes())
        if (index.column() == 0)
            project->UnpickObject(index.data(ZynInventoryModel::Id).toString());
    for (const QModelIndex& index : selected.indexes())
        if (index.column() == 0)
            pickUnlessLocked(project, index.data(ZynInventoryModel::Id).toString());
}

// The check box in the frame of a geometry cell, or null.
QCheckBox* stateBox(const QTableWidget* table, int row, int column)
{
    // The cell widget is the frame OnGeometryAdded builds around the box, so the box must be
    // searched for inside it. Column 0 has no such frame and yields null.
    QWidget* cell = table->cellWidget(row, column);
    return cell ? cell->findChild<QCheckBox*>() : nullptr;
}

bool groupHoldsSystem(const ZynObject* object)
{
    // Looks at the direct members and does not descend into nested groups. An object that is no
    // assembly holds no system.
    const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
    if (!group)
        return false;
    for (const ZynObject* member : group->GetMembers())
        if (member->GetObjectType() == ZYN_SYSTEM_OBJECT)
            return true;
    return false;
}

// A group of systems counts as loudspeakers when any member is one.
bool isLoudspeakerObject(const ZynObject* object)
{
    if (object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT) {
        const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
        return group && group->AnyMemberStateFlag();
    }
    const auto* system = dynamic_cast<const ZynSystemObject*>(object);
    return system && system->IsLoudspeaker();
}

} // namespace

// Selection modes ------------------------------------------------------------

void ZynHomePage::SetInventorySelectionMode(bool multi)
{
    // Covers the three tables whose rows stand for scene objects. The processor table is not
    // included; its handlers put it in single selection themselves.
    const auto mode = multi ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection;
    m_ui->GeometryTable->setSelectionMode(mode);
    m_ui->microPhonesTableWidget->setSelectionMode(mode);
    m_ui->LoudSpeakerTable->setSelectionMode(mode);
}

void ZynHomePage::OnControlKeyPressed()
{
    TraceMethod("OnControlKeyPressed");
    SetInventorySelectionMode(true);
}

void ZynHomePage::OnControlKeyReleased()
{
    SetInventorySelectionMode(false);
}

// Settles the selection modes before a click is handled. With Control the three scene tables allow
// several rows. Without it the other two are cleared, so the selection stays within one table.
// Callers read the clicked table's mode afterwards to learn which case applied.
void ZynHomePage::PrepareTableClick(QAbstractItemView* clicked)
{
    EndTrimMode();
    // Control is checked here again rather than relying on the key handlers, so the modes are
    // right even if a key press or release went to another window.
    if (controlHeld()) {
        SetInventorySelectionMode(true);
        m_ui->SignalProcessorTable->setSelectionMode(QAbstractItemView::SingleSelection);
        return;
    }
    for (QAbstractItemView* table : QList<QAbstractItemView*> {
             m_ui->LoudSpeakerTable, m_ui->microPhonesTableWidget, m_ui->GeometryTable }) {
        // The clicked table keeps its selection, because the click has already selected its row by
        // now.
        if (table == clicked)
            continue;
        table->clearSelection();
        table->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    clicked->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Clicks -----------------------------------------------------------------------

void ZynHomePage::onLoudSpeakerTableClicked(const QModelIndex& index)
{
    // Turns a click into a pick or an unpick. Qt updates the selection before it reports the
    // click, so whether the row is selected now tells which of the two the user did. Objects on a
    // locked layer only close the settings panels.
    ZynProject* project = m_activeProject;
    if (!project || !index.isValid())
        return;
    QTableView* table = m_ui->LoudSpeakerTable;
    PrepareTableClick(table);
    table->setStyleSheet(QLatin1String(kBoldHeader));
    // The name is taken from column 0, as the click may have landed in another column.
    const QString name = index.sibling(index.row(), 0).data().toString();
    const QString id = index.data(ZynInventoryModel::Id).toString();
    const bool multi = table->selectionMode() == QAbstractItemView::MultiSelection;
    ZynObject* object = project->GetObject(id);
    if (object && isLocked(object)) {
        HideObjectSettingsPanels();
    } else if (object) {
        // Rotate stays active so that a different object can be chosen for it; other tools give
        // way to the selection tool.
        if (ZynCanvasManager::FirstViewTool() != ZYN_TOOL_ROTATE)
            SelectTools(ZYN_TOOL_SELECT);
        QItemSelectionModel* selection = table->selectionModel();
        if (selection->isRowSelected(index.row(), index.parent())) {
            // In multi mode the object joins the picked set. In single mode `add` is false.
            HighlightObject(id, true, false, multi, true, false);
        } else {
            project->UnpickObject(id);
            project->HighlightPickedObjects(true);
            updateScene();
            EnablePredictButton(true);
            // The selector follows when one row is left. With none left there is nothing to edit,
            // so the panels close.
            if (ShowSingleSelectionInSelector(selection, m_switchInventoryModel, m_ui->comboBoxSwitch) == 0)
                HideObjectSettingsPanels();
        }
        // Applies when a plain click leaves no row selected although a column processor bears the
        // clicked name: that processor and its settings are shown instead.
        if (!multi) {
            const QModelIndex processor = m_processorInventoryModel->FindByName(name);
            if (processor.isValid()
                && kColumnTypes.contains(processor.data(ZynInventoryModel::SubType).toString())
                && !table->selectionModel()->hasSelection()) {
                ChangeSelectedProcessor(id);
                if (m_processorSettings) {
                    m_processorSettings->SelectProcessor(name);
                    m_processorSettings->show();
                }
                if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
                    canvas->RenderVisibleViews();
                HighlightObject(
                    processor.data(ZynInventoryModel::Id).toString(), true, false, false, true, false);
            }
        }
        // The handler is called with empty selections to refresh panels and actions for the
        // current rows. With nothing in them, followRowPicks changes no pick.
        if (project->GetPickedObjectCount() == 0)
            HideObjectSettingsPanels();
        else
            OnLoudspeakerTableItemActivated(QItemSelection(), QItemSelection());
    }
    EnablePredictButton(true);
}

void ZynHomePage::onMicroPhonesTableWidgetClicked(const QModelIndex& index)
{
    // Same scheme as the loudspeaker click, except that the object is looked up by its name as a
    // microphone, and a name without a microphone ends the click at once.
    ZynProject* project = m_activeProject;
    if (!project || !index.isValid())
        return;
    QTableView* table = m_ui->microPhonesTableWidget;
    PrepareTableClick(table);
    const QString name = index.sibling(index.row(), 0).data().toString();
    const QString id = index.data(ZynInventoryModel::Id).toString();
    const bool multi = table->selectionMode() == QAbstractItemView::MultiSelection;
    ZynObject* object = project->GetMicrophoneObject(name);
    if (!object)
        return;
    if (isLocked(object)) {
        HideObjectSettingsPanels();
        return;
    }
    if (ZynCanvasManager::FirstViewTool() != ZYN_TOOL_ROTATE)
        SelectTools(ZYN_TOOL_SELECT);
    QItemSelectionModel* selection = table->selectionModel();
    if (selection->isRowSelected(index.row(), index.parent())) {
        HighlightObject(id, false, true, multi, true, false);
    } else {
        project->UnpickObject(id);
        project->HighlightPickedObjects(true);
        updateScene();
        EnablePredictButton(true);
        // The returned count is not needed here, because the number of picked objects decides
        // about the panels below.
        ShowSingleSelectionInSelector(selection, m_switchInventoryModel, m_ui->comboBoxSwitch);
    }
    // The microphone panel shows a single object, so none or several picks close the panels.
    if (project->GetPickedObjectCount() == 1)
        OnMicrophoneTableItemActivated(QItemSelection(), QItemSelection());
    else
        HideObjectSettingsPanels();
}

void ZynHomePage::onGeometryTableClicked(const QModelIndex& index)
{
    EndTrimMode();
    ZynProject* project = m_activeProject;
    if (!project || !index.isValid())
        return;
    QTableWidget* table = m_ui->GeometryTable;
    PrepareTableClick(table);
    QTableWidgetItem* nameItem = table->item(index.row(), 0);
    // Keeps the name as it was before a possible edit of the cell, and serves as the key for the
    // lookup below. A missing cell gives an empty name.
    m_geometryNameBeforeEdit = nameItem ? nameItem->text() : QString();
    ZynObject* object = project->GetGeometryByName(m_geometryNameBeforeEdit);
    // Read before SelectTools can change it, so the branches at the end act on the tool that was
    // active when the user clicked.
    const ZynTools tool = ZynCanvasManager::FirstViewTool();
    if (object && !isLocked(object)) {
        // Move, rotate and subtract take their object from this click and therefore stay active.
        if (tool != ZYN_TOOL_MOVE && tool != ZYN_TOOL_ROTATE && tool != ZYN_TOOL_SUBTRACT)
            SelectTools(ZYN_TOOL_SELECT);
        const bool multi = table->selectionMode() == QAbstractItemView::MultiSelection;
        if (table->selectionModel()->isRowSelected(index.row(), QModelIndex())) {
            if (m_propertiesTab)
                if (QWidget* apply = m_propertiesTab->findChild<QWidget*>(QStringLiteral("applyPrimitive")))
                    apply->hide();
            HighlightObject(object->GetGUID(), false, false, multi, true, true);
        } else {
            project->UnpickObject(object->GetGUID());
            project->HighlightPickedObjects(true);
            updateScene();
            EnablePredictButton(true);
        }
        if (project->GetPickedObjectCount() != 1)
            HideObjectSettingsPanels();
    } else if (object) {
        HideObjectSettingsPanels();
    }
    // Rotate shows its panel again for the new choice. Subtract passes the chosen object on by
    // signal; the pointer is null when no geometry has the row's name.
    if (tool == ZYN_TOOL_ROTATE && m_propertiesTab)
        m_propertiesTab->ShowRotatePanel();
    else if (tool == ZYN_TOOL_SUBTRACT)
        emit selectdObjectFromInventory(object);
}

void ZynHomePage::onSignalProcessorTableClicked(const QModelIndex& index)
{
    // Shows the clicked processor in the express selector, the processor settings and the
    // measurement viewer. For a column processor the loudspeaker row of the same name is selected
    // as well.
    if (!m_activeProject || !index.isValid())
        return;
    if (ZynCanvasManager::FirstViewTool() == ZYN_TOOL_TRIM)
        OnEscapeKeyPressed();
    QTableView* table = m_ui->SignalProcessorTable;
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // A plain click always ends with the clicked row selected. With Control the result of Qt's own
    // handling stays, which may be no selected row.
    if (!controlHeld()) {
        table->clearSelection();
        table->selectRow(index.row());
    }
    // Edit > Delete and the Delete key reach the selected processor, with
    // its question, also when nothing in the scene is picked.
    if (table->selectionModel()->hasSelection())
        m_ui->actionDelete->setEnabled(true);
    const QString id = index.data(ZynInventoryModel::Id).toString();
    const QString name = index.sibling(index.row(), 0).data().toString();
    const QString type = index.sibling(index.row(), 1).data().toString();
    if (table->selectionModel()->selectedRows().size() == 1) {
        const QModelIndex row = m_switchInventoryModel->FindById(id);
        // Setting the selector to the index it already has raises no change signal, so the
        // settings are opened here directly. In the other branch the changed index sets things
        // going.
        if (row.isValid() && row.row() == m_ui->comboBoxSwitch->currentIndex()) {
            if (m_processorSettings) {
                m_processorSettings->SelectProcessor(name);
                m_processorSettings->show();
            }
        } else if (row.isValid()) {
            m_ui->comboBoxSwitch->setCurrentIndex(row.row());
        }
        if (kColumnTypes.contains(type)) {
            if (m_processorSettings) {
                m_processorSettings->SelectProcessor(name);
                m_processorSettings->show();
            }
            const QModelIndex system = m_loudspeakerInventoryModel->FindByName(name);
            if (system.isValid()) {
                m_ui->LoudSpeakerTable->selectRow(system.row());
                if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
                    canvas->RenderVisibleViews();
                HighlightObject(id, true, false, false, true, false);
            }
        }
    } else if (m_processorSettings) {
        // Reached when the click left no processor selected, so no settings are to be shown.
        m_processorSettings->hide();
    }
    if (m_measurementViewer) {
        // The viewer follows the clicked name whether or not the row is still selected.
        m_measurementViewer->SelectProcessor(name);
        m_measurementViewer->DisplayDefaultProcessorGraphs();
    }
    EnablePredictButton(true);
}

// Selection changes ------------------------------------------------------------

void ZynHomePage::OnLoudspeakerTableItemActivated(
    const QItemSelection& selected, const QItemSelection& deselected)
{
    ZynProject* project = m_activeProject;
    // While the prediction thread runs, a selection change is dropped entirely: neither picks nor
    // panels follow.
    QThread* prediction = GetPredictionThread();
    if (!project || (prediction && prediction->isRunning()))
        return;
    // During a removal from the views only the picks are kept up to date. The flag records that
    // the rest of this handler's work is still owed.
    if (m_viewRemovalRunning) {
        followRowPicks(project, selected, deselected);
        m_loudspeakerSelectionPending = true;
        return;
    }
    QTableView* table = m_ui->LoudSpeakerTable;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    // A single plain selection clears the other two tables, so one kind of object is selected at a
    // time. With Control held their selections are kept.
    if (table->selectionMode() == QAbstractItemView::SingleSelection && rows.size() == 1) {
        if (!controlHeld()) {
            for (QAbstractItemView* other :
                QList<QAbstractItemView*> { m_ui->microPhonesTableWidget, m_ui->GeometryTable }) {
                other->clearSelection();
                other->setSelectionMode(QAbstractItemView::SingleSelection);
            }
        }
        EnableSelectionEditActions();
    }
    if (project->GetPickedObjectCount() == 0)
        HideObjectSettingsPanels();
    EnablePredictButton(true);
    // Both conversions start disabled and are enabled again by the row loop, so nothing carries
    // over from the previous selection.
    m_ui->actionConvert_to_individual_Loudspeakers->setEnabled(false);
    m_ui->actionConvert_to_Flown_LoudSpeaker_System->setEnabled(false);
    // The advanced-settings slot of each kind with an object-settings panel.
    using PanelSlot = void (ZynHomePage::*)(bool, const QString&);
    // Built once on first use. A kind that is not in the table finds no slot and opens no panel.
    static const QHash<int, PanelSlot> kPanelSlots = {
        { ZYN_INVENTORY_FLOWN_ARRAY, &ZynHomePage::onFlownLSAdvancedSettingsButtonClicked },
        { ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, &ZynHomePage::onIndividualLSAdvancedSettingsButtonClicked },
        { ZYN_INVENTORY_COLUMN_ARRAY, &ZynHomePage::onVeskLSAdvancedSettingsButtonClicked },
        { ZYN_INVENTORY_GRADIENT_ARRAY, &ZynHomePage::onGradientLSAdvancedSettingsButtonClicked },
        { ZYN_INVENTORY_GROUND_STACKED_ARRAY, &ZynHomePage::onGroundStackedLSAdvancedSettingsButtonClicked },
        { ZYN_INVENTORY_POINT_SOURCE_ARRAY, &ZynHomePage::onPointSourceArrayAdvancedSettingsButtonClicked },
        { ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
            &ZynHomePage::onNPointSourceArrayAdvancedSettingsButtonClicked },
        { ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, &ZynHomePage::onGroupedLSAdvancedSettingsButtonClicked },
    };
    for (const QModelIndex& row : rows) {
        // The recorder is asked by name, so the cell text is trimmed before the lookup.
        const QString name = row.data().toString().trimmed();
        const int kind = project->GetInventoryRecorder()->GetInventoryType(name);
        // One selected system opens its kind's object-settings panel; not
        // while a delete runs (its own refresh follows once panels let go).
        if (rows.size() == 1 && !m_deleteRunning) {
            if (const PanelSlot slot = kPanelSlots.value(kind, nullptr))
                (this->*slot)(true, name);
        }
        // One suitable row among the selected ones is enough to enable an action. Kind 4 enables
        // both conversions, kind 5 only the one to individual loudspeakers, and kind 2 neither.
        if (kind == 1 || kind == 4 || kind == 5 || kind == 6)
            m_ui->actionConvert_to_individual_Loudspeakers->setEnabled(true);
        if (kind == 4)
            m_ui->actionConvert_to_Flown_LoudSpeaker_System->setEnabled(true);
    }
    // Several systems share one panel. The others are hidden before it is shown, since the call
    // that hides them comes first and cannot take it away again.
    if (rows.size() > 1 && m_multipleSettings) {
        HideObjectSettingsPanels();
        if (m_objectSettingsLayout)
            m_objectSettingsLayout->addWidget(m_multipleSettings);
        m_multipleSettings->show();
    }
    // Moves the picks along with the rows. When the arguments are empty, as in calls made for a
    // refresh, the picked set stays as it is.
    followRowPicks(project, selected, deselected);
    // The multiple panel reads the picked set: fill it once this selection is picked.
    if (rows.size() > 1 && m_multipleSettings) {
        // The scope object must live as long as the fields are being filled; it ends with this
        // block.
        const ZynPanelFillScope filling(m_multipleSettings);
        m_multipleSettings->updateObjectSettings();
    }
    project->HighlightPickedObjects(true);
    updateScene();
    EnablePredictButton(true);
    table->setStyleSheet(
        QLatin1String(table->selectionModel()->hasSelection() ? kBoldHeader : kNormalHeader));
    FitLoudspeakerTableColumns();
    // With rotate or move active, the properties tab returns to that tool's panel, as the
    // selection may have put another one there.
    const ZynTools tool = ZynCanvasManager::FirstViewTool();
    if (m_propertiesTab && tool == ZYN_TOOL_ROTATE)
        m_propertiesTab->ShowRotatePanel();
    else if (m_propertiesTab && tool == ZYN_TOOL_MOVE)
        m_propertiesTab->ShowScalePanel();
}

void ZynHomePage::OnMicrophoneTableItemActivated(
    const QItemSelection& selected, const QItemSelection& deselected)
{
    // Follows the microphone rows with panels, picks and column width. Other than the loudspeaker
    // handler, it does not wait for a running prediction or a view removal.
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    QTableView* table = m_ui->microPhonesTableWidget;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (table->selectionMode() == QAbstractItemView::SingleSelection && rows.size() == 1) {
        if (!controlHeld()) {
            for (QAbstractItemView* other :
                QList<QAbstractItemView*> { m_ui->LoudSpeakerTable, m_ui->GeometryTable }) {
                other->clearSelection();
                other->setSelectionMode(QAbstractItemView::SingleSelection);
            }
        }
        // The selected microphone's object-settings panel; not while a delete
        // runs (its own refresh follows once panels let go).
        if (!m_deleteRunning) {
            const QString name = rows.first().data().toString().trimmed();
            if (project->GetInventoryRecorder()->GetInventoryType(name)
                == ZYN_INVENTORY_GROUPED_MICROPHONES) {
                // The grouped panel opens only if the project finds an object of this name.
                if (project->GetMicrophoneObject(name))
                    onGroupedMicAdvancedSettingsButtonClicked(true, name);
            } else {
                onMicrophoneAdvancedSettingsButtonClicked(true, name);
            }
        }
        EnableSelectionEditActions();
        // If the selection change came from HighlightObject itself, its guard makes this call
        // return at once, so the two do not call each other endlessly.
        HighlightObject(rows.first().data(ZynInventoryModel::Id).toString(), false, true, false, true, false);
    }
    // Counted before followRowPicks below, so the picks made by this very change through that
    // function are not included yet.
    if (project->GetPickedObjectCount() != 1)
        HideObjectSettingsPanels();
    followRowPicks(project, selected, deselected);
    project->HighlightPickedObjects(true);
    updateScene();
    EnablePredictButton(true);
    FitMicrophoneTableColumns();
    if (m_propertiesTab && ZynCanvasManager::FirstViewTool() == ZYN_TOOL_ROTATE)
        m_propertiesTab->ShowRotatePanel();
}

void ZynHomePage::OnGeometryTableItemActivated(
    const QItemSelection& selected, const QItemSelection& deselected)
{
    // Follows the geometry rows: loads the selected object into the properties tab and the
    // advanced panel, then moves the picks. An empty or multiple selection empties the advanced
    // panel instead.
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    QTableWidget* table = m_ui->GeometryTable;
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    // Selecting geometry clears the system tables, here without a look at the Control key, because
    // single mode alone decides.
    if (table->selectionMode() == QAbstractItemView::SingleSelection && !rows.isEmpty()) {
        for (QAbstractItemView* other :
            QList<QAbstractItemView*> { m_ui->LoudSpeakerTable, m_ui->microPhonesTableWidget }) {
            other->clearSelection();
            other->setSelectionMode(QAbstractItemView::SingleSelection);
        }
        QTableWidgetItem* item = table->item(rows.first().row(), 0);
        ZynObject* object = item ? project->GetGeometryByName(item->text()) : nullptr;
        // An object on a locked layer is never picked from a table.
        if (object && !isLocked(object)) {
            if (m_propertiesTab) {
                m_propertiesTab->SetupForPrimitiveType(object->GetObjectType(), false);
                m_propertiesTab->UpdateUnitLabels();
            }
            HighlightObject(object->GetGUID(), false, false, false, true, true);
            if (object->GetObjectType() == ZYN_FREE_DRAW) {
                // An open outline encloses no face, so its Predict and Through boxes stay disabled
                // until it is closed.
                const bool closed = object->IsClosed();
                for (int column = 1; column <= 2; ++column)
                    if (QCheckBox* box = stateBox(table, rows.first().row(), column))
                        box->setEnabled(closed);
            }
            if (rows.size() == 1 && object->GetObjectType() != ZYN_SYSTEM_OBJECT && m_advancedProperties) {
                // The panel is reset and shown before the new primitive is loaded.
                // showPropertiesPanel hides the other settings panels first.
                m_advancedProperties->Reset();
                if (m_objectSettingsLayout)
                    m_objectSettingsLayout->addWidget(m_advancedProperties);
                showPropertiesPanel();
                m_advancedProperties->LoadPrimitive(object);
                if (m_propertiesTab && ZynCanvasManager::FirstViewTool() == ZYN_TOOL_MOVE)
                    m_propertiesTab->ShowScalePanel();
            }
        }
    }
    // With no row or several rows there is no one primitive to show, so the panel lets go of the
    // old object and its fields are cleared.
    if (rows.size() != 1) {
        if (m_advancedProperties) {
            m_advancedProperties->Reset();
            m_advancedProperties->LoadPrimitive(nullptr);
            m_advancedProperties->ResetDimensionFields(true);
        }
    }
    // followRowPicks does not fit here: geometry rows keep the object id under Qt::UserRole in
    // column 0, not under the inventory model's role.
    for (const QModelIndex& index : deselected.indexes())
        if (index.column() == 0)
            project->UnpickObject(index.data(Qt::UserRole).toString());
    for (const QModelIndex& index : selected.indexes())
        if (index.column() == 0)
            pickUnlessLocked(project, index.data(Qt::UserRole).toString());
    project->HighlightPickedObjects(true);
    updateScene();
    EnablePredictButton(true);
    FitGeometryTableColumns();
}

// Scene to tables ----------------------------------------------------------------

void ZynHomePage::OnObjectsHighlighted()
{
    // Carries the picked set over to the tables, the reverse of the selection handlers. The rows
    // are cleared and selected anew with signals blocked; then the three handlers are called by
    // hand to update panels, actions and widths.
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    m_ui->actionConvert_to_individual_Loudspeakers->setEnabled(false);
    m_ui->actionConvert_to_Flown_LoudSpeaker_System->setEnabled(false);
    // A copy of the list, so the loop is not disturbed if a call inside it changes the picked set.
    const QList<ZynObject*> picked = project->GetPickedObjects();
    const int count = picked.size();
    QTableView* loudspeakers = m_ui->LoudSpeakerTable;
    QTableView* microphones = m_ui->microPhonesTableWidget;
    QTableWidget* geometry = m_ui->GeometryTable;
    {
        // The selection models are blocked as well as the tables. Otherwise clearing the rows
        // would report them as deselected, and the handlers would unpick the very objects being
        // shown.
        const QSignalBlocker blockLoudspeakers(loudspeakers->selectionModel());
        const QSignalBlocker blockMicrophones(microphones->selectionModel());
        const QSignalBlocker blockGeometry(geometry->selectionModel());
        const QSignalBlocker blockLoudspeakerTable(loudspeakers);
        const QSignalBlocker blockMicrophoneTable(microphones);
        const QSignalBlocker blockGeometryTable(geometry);
        loudspeakers->clearSelection();
        microphones->clearSelection();
        geometry->clearSelection();
        // With several picks the tables must accept several rows before the loop starts; in single
        // mode each selectRow would replace the row before it.
        SetInventorySelectionMode(count > 1);
        for (ZynObject* object : picked) {
            if (isLocked(object))
                continue;
            const QString id = object->GetGUID();
            const ZYN_OBJECT_TYPE type = object->GetObjectType();
            if (type == ZYN_SYSTEM_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT) {
                const bool loudspeaker = isLoudspeakerObject(object);
                // `pick` is false because the object is picked already; only its row and the
                // selector have to follow.
                HighlightObject(id, loudspeaker, !loudspeaker, count > 1, false, false);
            } else {
                const int row = rowForGeometryName(id);
                // Goes through the selection model, which adds the row whatever the table's
                // selection mode, and needs no highlight call.
                if (row >= 0)
                    geometry->selectionModel()->select(geometry->model()->index(row, 0),
                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
        // The blocked signals cannot start these handlers, so they run here. Empty selections
        // leave followRowPicks nothing to do. The loudspeaker handler comes last, so its panels
        // and conversion actions have the final word.
        OnMicrophoneTableItemActivated(QItemSelection(), QItemSelection());
        OnGeometryTableItemActivated(QItemSelection(), QItemSelection());
        OnLoudspeakerTableItemActivated(QItemSelection(), QItemSelection());
        // Restored after the handlers, because they read the mode to tell a single selection from
        // a multiple one.
        SetInventorySelectionMode(false);
    }
}

void ZynHomePage::on_clearAllInventorySelection()
{
    TraceMethod("on_clearAllInventorySelection");
    {
        // With the selection models blocked no deselection is reported, so only the rows are
        // cleared and the project's picked set is left untouched.
        const QSignalBlocker blockLoudspeakers(m_ui->LoudSpeakerTable->selectionModel());
        const QSignalBlocker blockMicrophones(m_ui->microPhonesTableWidget->selectionModel());
        const QSignalBlocker blockGeometry(m_ui->GeometryTable->selectionModel());
        m_ui->LoudSpeakerTable->clearSelection();
        m_ui->microPhonesTableWidget->clearSelection();
        m_ui->GeometryTable->clearSelection();
        SetInventorySelectionMode(false);
    }
    HideObjectSettingsPanels();
}

// Helpers --------------------------------------------------------------------------

void ZynHomePage::EnableSelectionEditActions()
{
    // Only switches the actions on; disabling them again is up to other code.
    for (QAction* action : { m_ui->actionUndo, m_ui->actionDelete, m_ui->actionDuplicate, m_ui->actionGroup,
             m_ui->actionExplode, m_ui->action_Copy, m_ui->action_Cut })
        action->setEnabled(true);
}

// Despite its name this compares the object id stored with column 0, not the shown name. It
// returns -1 when the object has no row, which callers also use to test whether it is listed.
int ZynHomePage::rowForGeometryName(const QString& id) const
{
    const QTableWidget* table = m_ui->GeometryTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->item(row, 0);
        if (item && item->data(Qt::UserRole).toString() == id)
            return row;
    }
    return -1;
}

// Compares the shown text and returns the first match. Names need not be unique, so callers
// holding an id use rowForGeometryName.
QTableWidgetItem* ZynHomePage::FindGeometryItemByName(const QString& name) const
{
    const QTableWidget* table = m_ui->GeometryTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem* item = table->item(row, 0);
        if (item && item->text() == name)
            return item;
    }
    return nullptr;
}

// Leaves the named row as the only selected one, in single mode. The Predict and Through handlers
// use it to bring an object into the advanced panel. If the name is not found, the selection is
// unchanged and false is returned.
bool ZynHomePage::SelectGeometryRowByName(const QString& name)
{
    QTableWidgetItem* item = FindGeometryItemByName(name);
    if (!item)
        return false;
    QTableWidget* table = m_ui->GeometryTable;
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->clearSelection();
    table->selectRow(item->row());
    return true;
}

void ZynHomePage::showPropertiesPanel()
{
    // Has to come before show, as it closes the settings panels that share the place.
    HideObjectSettingsPanels();
    if (m_advancedProperties)
        m_advancedProperties->show();
}

// Rows of objects on hidden layers stay in the table but take no height, so the column fitting
// subtracts them.
int ZynHomePage::CountHiddenRows(const QTableView* view) const
{
    int hidden = 0;
    const int rows = view->model() ? view->model()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        if (view->isRowHidden(row))
            ++hidden;
    return hidden;
}

namespace {

// Compares the view's height with the header plus the visible rows. At height 200 with a header
// and rows of 25, seven rows need exactly 200 and fit; eight need 225 and bring up the scroll bar.
bool needsScrollBar(const QTableView* view, int rows)
{
    const int rowHeight = view->verticalHeader()->defaultSectionSize();
    return view->height() < view->horizontalHeader()->height() + rows * rowHeight;
}

} // namespace

void ZynHomePage::FitLoudspeakerTableColumns()
{
    UpdateLoudspeakerColumnWidths();
}

void ZynHomePage::FitMicrophoneTableColumns()
{
    QTableView* table = m_ui->microPhonesTableWidget;
    const int rows = (table->model() ? table->model()->rowCount() : 0) - CountHiddenRows(table);
    // Gives up 7 pixels when the vertical scroll bar appears, so the column does not run beneath
    // it.
    table->setColumnWidth(0, needsScrollBar(table, rows) ? 204 : 211);
}

void ZynHomePage::FitGeometryTableColumns()
{
    QTableWidget* table = m_ui->GeometryTable;
    const int rows = table->rowCount() - CountHiddenRows(table);
    // The three widths add up to 211, or to 204 beside a scroll bar, the same totals as in the
    // microphone table. Only the last column gives way.
    table->setColumnWidth(0, 78);
    table->setColumnWidth(1, 64);
    table->setColumnWidth(2, needsScrollBar(table, rows) ? 62 : 69);
}

// Lets the spacer take up the free height only when all four sections are hidden; otherwise the
// visible tables have it.
void ZynHomePage::SetVerticalSpacerInventory()
{
    QSpacerItem* spacer = m_ui->verticalSpacerInventory;
    if (!spacer)
        return;
    // isHidden reports whether the section itself was hidden. isVisible would also be false while
    // a parent is not shown, and the spacer would then expand wrongly.
    const bool allHidden = m_ui->loud_widget->isHidden() && m_ui->mic_widget->isHidden()
        && m_ui->signal_widget->isHidden() && m_ui->geo_widget->isHidden();
    if (allHidden)
        spacer->changeSize(20, 40, QSizePolicy::Minimum, QSizePolicy::MinimumExpanding);
    else
        spacer->changeSize(20, 40, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Changing a spacer's size does not reach the layout by itself; it must be invalidated to take
    // the new size into account.
    if (QWidget* parent = m_ui->loud_widget->parentWidget())
        if (parent->layout())
            parent->layout()->invalidate();
}

void ZynHomePage::RefreshInventoryTables()
{
    // Does not touch any row, in spite of its name: it only enables the Predict button.
    TraceMethod("RefreshInventoryTables");
    EnablePredictButton(true);
}

// Geometry rows -----------------------------------------------------------------

void ZynHomePage::OnGeometryAdded(ZynActor* actor)
{
    // Gives the actor's owner a row in the table for its kind. Systems go to the inventory model
    // through the Add methods, while geometry gets a table row built here with its two state
    // boxes.
    ZynProject* project = m_activeProject;
    // An object the load thread is still building is not read here: the
    // refresh after the load lists the loaded project's objects.
    if (!project || !actor || m_projectLoading.load())
        return;
    m_geometryNameBeforeEdit.clear();
    ZynObject* object = actor->GetOwner();
    // Imported DXF and SKP objects have no inventory rows, and OnGeometryRemoved skips them in the
    // same way.
    if (!object || object->GetObjectType() == ZYN_DXF_OBJECT || object->GetObjectType() == ZYN_SKP_OBJECT)
        return;
    const QString id = object->GetGUID();
    // An object without a layer counts as visible.
    const bool visible = !object->GetLayer() || object->GetLayer()->IsVisible();
    const ZYN_OBJECT_TYPE type = object->GetObjectType();
    if (type == ZYN_SYSTEM_OBJECT) {
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        const QString name = object->GetName().trimmed();
        if (system && system->IsLoudspeaker()) {
            const int kind
                = ZynSystemObject::InventoryTypeOfKind(object->GetSubType(), system->IsVeskLoudSpeaker());
            // A loudspeaker is listed only with its array present and a kind from 1 to 7, so that
            // the cast below stays within the kinds meant here.
            if (system->GetLoudSpeakerArray() && kind >= 1 && kind <= 7)
                AddLoudSpeakerToInventory(name, id, visible, ZYN_INVENTORY_TYPE(kind));
        } else if (system) {
            AddMicrophoneToInventory(name, id, visible, ZYN_INVENTORY_MICROPHONE);
        }
    } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
        if (isLoudspeakerObject(object))
            AddLoudSpeakerToInventory(object->GetName(), id, visible, ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
        else
            AddMicrophoneToInventory(object->GetName(), id, visible, ZYN_INVENTORY_GROUPED_MICROPHONES);
    } else if (rowForGeometryName(id) < 0) {
        QTableWidget* table = m_ui->GeometryTable;
        QHeaderView* header = table->horizontalHeader();
        const int sortSection = header->sortIndicatorSection();
        const Qt::SortOrder sortOrder = header->sortIndicatorOrder();
        // The sort column is switched off while the row is built. With sorting active, setting an
        // item could move the row, and the cells that follow would land in a different one.
        header->setSortIndicator(-1, sortOrder);
        const int row = table->rowCount();
        {
            const QSignalBlocker blocker(table);
            table->insertRow(row);
            const QString name = object->GetName().isEmpty() ? kUnidentified : object->GetName();
            auto* item = new QTableWidgetItem(name);
            item->setData(Qt::UserRole, id);
            table->setItem(row, 0, item);
        }
        // The first state belongs to column 1, Predict, and the second to column 2, Through.
        const int states[2] = { object->GetFaceStateCheckState(false), object->GetFaceStateCheckState(true) };
        for (int column = 1; column <= 2; ++column) {
            const int state = states[column - 1];
            auto* under = new QTableWidgetItem();
            // The item beneath the box holds the state as a number, which gives the column
            // something to sort by. The state handlers keep it in step with the box.
            under->setData(Qt::EditRole, state);
            {
                const QSignalBlocker blocker(table);
                table->setItem(row, column, under);
            }
            auto* frame = new QFrame(table);
            auto* layout = new QHBoxLayout(frame);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setAlignment(Qt::AlignHCenter);
            auto* box = new QCheckBox(frame);
            box->setObjectName(
                column == 1 ? QStringLiteral("predictCheckBox") : QStringLiteral("throughCheckBox"));
            // Ties the box to its object. The handlers find the object through this id, not
            // through the row, which changes with sorting.
            box->setProperty("ObjectID", id);
            box->setTristate(true);
            box->setFocusPolicy(Qt::NoFocus);
            // Set before the signal is connected, so the initial state does not count as a change
            // by the user.
            box->setCheckState(Qt::CheckState(state));
            // The state to return to if a later click cannot be applied.
            box->setProperty("PreviousState", int(box->checkState()));
            layout->addWidget(box);
            if (column == 1)
                connect(box, &QCheckBox::stateChanged, this, &ZynHomePage::OnInventoryPredictionStateChanged);
            else
                connect(box, &QCheckBox::stateChanged, this, &ZynHomePage::OnInventoryThroughStateChanged);
            // Through is not available for a section plane. For outlines and groups the checks
            // below decide afresh and replace this setting.
            if (column == 2)
                box->setEnabled(!object->GetProperties() || !object->GetProperties()->IsSectionPlane());
            if (type == ZYN_FREE_DRAW) {
                box->setEnabled(object->IsClosed());
            } else if (type == ZYN_GROUP_OBJECT) {
                // A group that contains a system gets no usable boxes; they are hidden, not just
                // disabled.
                if (groupHoldsSystem(object)) {
                    box->hide();
                } else {
                    const auto* group = dynamic_cast<const ZynObjectAssembly*>(object);
                    // The boxes are disabled only if every member is an open outline. Two open
                    // outlines disable them; closing one enables them, as there is then a member
                    // that can carry the state. An empty group leaves them enabled.
                    bool allOpen = group && !group->GetMembers().isEmpty();
                    if (group)
                        for (const ZynObject* member : group->GetMembers())
                            if (member->GetObjectType() != ZYN_FREE_DRAW || member->IsClosed())
                                allOpen = false;
                    box->setEnabled(!allOpen);
                }
            }
            table->setCellWidget(row, column, frame);
        }
        // The last use of the row number: restoring the sort order below may move the row.
        table->setRowHidden(row, !visible);
        project->InsertGeometry(object);
        header->setSortIndicator(sortSection, sortOrder);
    }
    EnableSelectionEditActions();
    FitGeometryTableColumns();
}

void ZynHomePage::ClearExpressSelectionAfterRemoval()
{
    // Empties the express selection and notes whether this happened during a view removal, so that
    // the code finishing the removal can tell.
    PanelCalls().ExpressClearSelection();
    m_switchClearedAfterChange = m_viewRemovalRunning;
}

void ZynHomePage::OnGeometryRemoved(ZynActor* actor)
{
    // Undoes OnGeometryAdded for the actor's owner: it removes the row and the express entry and
    // closes panels that may show the object. The work hangs on a row being found, so further
    // actors of the same object change nothing more.
    ZynProject* project = m_activeProject;
    if (!project || !actor)
        return;
    // A listening-surface or through face leaving the view is no removal of its object.
    if (actor->GetActorKind() == ZynActor::FaceActor)
        return;
    m_geometryNameBeforeEdit.clear();
    ZynObject* object = actor->GetOwner();
    if (!object || object->GetObjectType() == ZYN_DXF_OBJECT || object->GetObjectType() == ZYN_SKP_OBJECT)
        return;
    if (m_advancedProperties)
        m_advancedProperties->hide();
    const QString name = object->GetName().isEmpty() ? kUnidentified : object->GetName();
    const QString id = object->GetGUID();
    const ZYN_OBJECT_TYPE type = object->GetObjectType();
    if (type == ZYN_SYSTEM_OBJECT) {
        // RemoveItem reports whether the row existed. Only then are the panels closed and the
        // express entry dropped.
        if (m_inventoryModel->RemoveItem(id)) {
            auto* system = dynamic_cast<ZynSystemObject*>(object);
            if (system && system->IsLoudspeaker()) {
                if (system->GetLoudSpeakerArray()) {
                    const int kind = ZynSystemObject::InventoryTypeOfKind(
                        object->GetSubType(), system->IsVeskLoudSpeaker());
                    m_ui->LoudSpeakerTable->clearSelection();
                    HideObjectSettingsPanels();
                    DeleteInventoryInExpressSettings(name, ZYN_INVENTORY_TYPE(kind));
                    // A column loudspeaker has a processor of the same name in the express
                    // settings, and both entries go together.
                    if (kind == ZYN_INVENTORY_COLUMN_ARRAY)
                        DeleteInventoryInExpressSettings(name, ZYN_INVENTORY_PROCESSOR);
                    RefreshToolBarConsumption();
                    ClearExpressSelectionAfterRemoval();
                }
            } else {
                m_ui->microPhonesTableWidget->clearSelection();
                HideObjectSettingsPanels();
                DeleteInventoryInExpressSettings(name, ZYN_INVENTORY_MICROPHONE);
                // Whichever way the microphone went (delete, undone insertion), its delay
                // goes with it; emptying the views for another project keeps it, and so
                // does grouping, which takes a member's actors out of the views.
                if (m_measurementViewer && !m_viewsClearingForProjectChange && !object->IsGrouped())
                    m_measurementViewer->RemoveMicrophone(name, id);
                ClearExpressSelectionAfterRemoval();
            }
        }
    } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
        // The kind is read while the item still exists. After RemoveItem it could no longer be
        // told which table to clear and which express entry to drop.
        const QModelIndex item = m_inventoryModel->FindById(id);
        const int kind = item.isValid() ? item.data(ZynInventoryModel::InventoryType).toInt() : 0;
        if (m_inventoryModel->RemoveItem(id)) {
            if (kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS)
                m_ui->LoudSpeakerTable->clearSelection();
            else
                m_ui->microPhonesTableWidget->clearSelection();
            HideObjectSettingsPanels();
            ClearExpressSelectionAfterRemoval();
            DeleteInventoryInExpressSettings(name, ZYN_INVENTORY_TYPE(kind));
        }
    } else {
        const int row = rowForGeometryName(id);
        if (row >= 0) {
            if (m_advancedProperties) {
                // The advanced panel must let go of the object before its row and, below, its
                // entry in the project disappear.
                m_advancedProperties->Reset();
                m_advancedProperties->LoadPrimitive(nullptr);
            }
            QTableWidget* table = m_ui->GeometryTable;
            {
                const QSignalBlocker blocker(table);
                table->removeRow(row);
            }
            table->clearSelection();
            // When the views are merely emptied for a change of project, the geometry stays in the
            // project and only the row goes.
            if (!m_viewsClearingForProjectChange)
                project->RemoveGeometry(object, false);
        }
    }
    // Fewer rows may make a scroll bar disappear, so the widths are fitted again whatever kind of
    // object was removed.
    FitGeometryTableColumns();
    FitMicrophoneTableColumns();
    FitLoudspeakerTableColumns();
}

// Predict and Through boxes ----------------------------------------------------------

void ZynHomePage::OnInventoryPredictionStateChanged(int state)
{
    // Applies a click on a Predict box to the object's faces through the advanced panel. The panel
    // has to show the object for that, so its row is selected first if needed; should that not
    // help, the box goes back to its previous state.
    ZynProject* project = m_activeProject;
    auto* box = qobject_cast<QCheckBox*>(sender());
    if (!project || !m_advancedProperties || !box)
        return;
    ZynObject* object = project->GetObject(box->property("ObjectID").toString());
    if (object) {
        // Selecting the row should load the object into the panel. The test is repeated below
        // because this can fail, for example for an object on a locked layer, which the selection
        // handler does not load.
        if (!m_advancedProperties->IsShowingObject(object))
            SelectGeometryRowByName(object->GetName());
        // A three-state box steps from unchecked to partially checked. Partial makes sense only
        // when the faces really differ, so with uniform faces a click on an empty box, state 1, is
        // raised to checked, state 2.
        Qt::CheckState effective = Qt::CheckState(state);
        if (effective == Qt::PartiallyChecked && !m_advancedProperties->HasMixedFaceStates(1))
            effective = Qt::Checked;
        if (m_advancedProperties->IsShowingObject(object)) {
            {
                // Without the blocker, correcting the state would call this handler again.
                const QSignalBlocker blocker(box);
                box->setCheckState(effective);
            }
            // The number 1 stands for Predict here, as in HasMixedFaceStates above; the Through
            // handler passes 2.
            m_advancedProperties->ToggleCheckbox(1, effective);
            if (effective != Qt::Unchecked)
                object->SetMeshed(false);
        } else {
            // The panel cannot show the object: nothing was applied to its faces.
            const QSignalBlocker blocker(box);
            box->setCheckState(Qt::CheckState(box->property("PreviousState").toInt()));
        }
        box->setProperty("PreviousState", int(box->checkState()));
        // With model view prediction the button is always enabled; otherwise it depends on whether
        // the pressure map is cleared.
        EnablePredictButton(m_modelViewPrediction ? true : project->IsPressureMapCleared());
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance()) {
            // For a group of geometry the maps of all members are removed along with the group's
            // own. Other objects have just the one under their own id.
            if (object->GetObjectType() == ZYN_GROUP_OBJECT && !groupHoldsSystem(object)) {
                QStringList ids;
                if (const auto* group = dynamic_cast<const ZynObjectAssembly*>(object))
                    for (const ZynObject* member : group->GetMembers())
                        ids.append(member->GetGUID());
                ids.append(object->GetGUID());
                canvas->RemovePressureMaps(ids);
            } else {
                canvas->RemovePressureMap(object->GetGUID());
            }
        }
        const int row = rowForGeometryName(object->GetGUID());
        if (row >= 0 && m_ui->GeometryTable->item(row, 1)) {
            const QSignalBlocker blocker(m_ui->GeometryTable);
            // Writes the final state of the box, after any correction, to the item beneath it.
            m_ui->GeometryTable->item(row, 1)->setData(Qt::EditRole, int(box->checkState()));
        }
    }
    project->SetModified(true);
}

void ZynHomePage::OnInventoryThroughStateChanged(int state)
{
    // Counterpart of the Predict handler for column 2. It uses the same detour over the advanced
    // panel, but leaves meshes and pressure maps alone and renders the panel's preview instead.
    ZynProject* project = m_activeProject;
    QObject* source = sender();
    if (!project || !m_advancedProperties || !source)
        return;
    auto* box = qobject_cast<QCheckBox*>(source);
    ZynObject* object = project->GetObject(source->property("ObjectID").toString());
    if (object && box) {
        if (!m_advancedProperties->IsShowingObject(object))
            SelectGeometryRowByName(object->GetName());
        Qt::CheckState effective = Qt::CheckState(state);
        if (effective == Qt::PartiallyChecked && !m_advancedProperties->HasMixedFaceStates(2))
            effective = Qt::Checked;
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->RenderViews();
        {
            // Covers both branches, as each of them sets the box and would otherwise call this
            // handler again.
            const QSignalBlocker blocker(box);
            if (m_advancedProperties->IsShowingObject(object)) {
                box->setCheckState(effective);
                m_advancedProperties->ToggleCheckbox(2, effective);
                m_advancedProperties->RenderPreview();
            } else {
                box->setCheckState(Qt::CheckState(box->property("PreviousState").toInt()));
            }
        }
        // Remembers what the box shows now, whether applied or restored, as the fallback for the
        // next click.
        box->setProperty("PreviousState", int(box->checkState()));
        const int row = rowForGeometryName(object->GetGUID());
        if (row >= 0 && m_ui->GeometryTable->item(row, 2)) {
            const QSignalBlocker blocker(m_ui->GeometryTable);
            m_ui->GeometryTable->item(row, 2)->setData(Qt::EditRole, int(box->checkState()));
        }
    }
    project->SetModified(true);
}

// Sets a box from the program's side, with its signals blocked so that the click handlers do not
// run. The item beneath and PreviousState are updated along with it, keeping all three equal.
// Nothing happens if no row has a box for this id.
void ZynHomePage::UpdateGeometryStateInInventory(
    const QString& id, int column, Qt::CheckState state, bool faceChange, bool clearResults)
{
    TraceMethod("UpdateGeometryStateInInventory");
    QTableWidget* table = m_ui->GeometryTable;
    for (int row = 0; row < table->rowCount(); ++row) {
        QCheckBox* box = stateBox(table, row, column);
        if (!box || box->property("ObjectID").toString() != id)
            continue;
        if (QTableWidgetItem* under = table->item(row, column)) {
            const QSignalBlocker blocker(table);
            under->setData(Qt::EditRole, int(state));
        }
        {
            const QSignalBlocker blocker(box);
            box->setCheckState(state);
        }
        box->setProperty("PreviousState", int(state));
        ZynProject* project = m_activeProject;
        ZynObject* object
            = project && project->GetLayerManager() ? project->GetLayerManager()->GetObject(id) : nullptr;
        // Checked faces need a fresh mesh, so the object is marked as not meshed.
        if (state == Qt::Checked) {
            if (object)
                object->SetMeshed(false);
            if (project)
                EnablePredictButton(m_modelViewPrediction ? true : project->IsPressureMapCleared());
        } else if (faceChange && object && project) {
            // With a mesh worker present, the object is also taken off its list, so that no mesh
            // is made for faces just switched off.
            if (GetMeshWorker()) {
                object->SetMeshed(false);
                RemoveObjectFromMeshList(object);
            }
            // The second argument tells a partial change from a complete one: it is true when some
            // faces stay checked.
            project->DeleteFaceMeshFiles(object, state == Qt::PartiallyChecked);
        }
        // Only the Predict column can clear results; for Through the flag has no effect.
        if (column == 1 && clearResults)
            OnClearButtonClicked();
        // An object has one row, so the search ends with the first match.
        return;
    }
}

void ZynHomePage::UpdatePredictionAndThroughCheckBoxesInUI(ZynObject* object, bool clearResults)
{
    TraceMethod("UpdatePredictionAndThroughCheckBoxesInUI");
    // Not while the load thread builds the objects (see OnGeometryAdded).
    if (m_projectLoading.load())
        return;
    // The preview actors are put in place before the boxes are refreshed and removed afterwards.
    // The faces are synchronised only while the panel is not hidden.
    if (m_advancedProperties) {
        m_advancedProperties->ShowPreviewActors();
        if (!m_advancedProperties->isHidden())
            m_advancedProperties->SyncPreviewFaces();
    }
    RefreshGeometryStateBoxes(object, clearResults);
    if (m_advancedProperties)
        m_advancedProperties->RemovePreviewActors(false);
}

void ZynHomePage::RefreshGeometryStateBoxes(ZynObject* object, bool clearResults)
{
    if (!object)
        return;
    // Reduces all face states to one box state by comparing each face with the first. States 1, 1,
    // 1 give checked, 0, 0 give unchecked, and 1, 0 stop at the second face with partially
    // checked. An object without faces is unchecked.
    auto summary = [object](bool through) {
        const int count = object->GetFaceCount();
        if (count == 0)
            return Qt::Unchecked;
        const int first = through ? object->GetFaceThroughState(0) : object->GetFacePredictionState(0);
        for (int face = 1; face < count; ++face) {
            const int value
                = through ? object->GetFaceThroughState(face) : object->GetFacePredictionState(face);
            if (value != first)
                return Qt::PartiallyChecked;
        }
        return first == 1 ? Qt::Checked : Qt::Unchecked;
    };
    // The third-last argument is the state found above; `false` after it says that no face was
    // changed, so mesh files are kept.
    UpdateGeometryStateInInventory(object->GetGUID(), 1, summary(false), false, clearResults);
    UpdateGeometryStateInInventory(object->GetGUID(), 2, summary(true), false, true);
}

// Outlines inserted from the dialogs -------------------------------------------------------

void ZynHomePage::OnGeometryAddedFromUI(std::vector<double> values)
{
    TraceMethod("OnGeometryAddedFromUI");
    // Brings rows and panels in line with the current picks before the points are loaded, so that
    // this refresh does not overwrite them.
    OnObjectsHighlighted();
    if (m_propertiesTab) {
        // No values means starting with an empty outline: the tab's points are reset, while the
        // advanced panel is left as it is.
        if (values.empty())
            m_propertiesTab->ResetFreeDrawPoints(false);
        else
            m_propertiesTab->SetFreeDrawPoints(QList<double>(values.begin(), values.end()));
    }
    if (!values.empty() && m_advancedProperties)
        m_advancedProperties->SetFreeDrawPoints(QList<double>(values.begin(), values.end()));
    showPropertiesTabOnPrimitivesClick();
}

void ZynHomePage::OnMLVAGeometryAddedFromUI(std::vector<double> levels, bool closed)
{
    TraceMethod("OnMLVAGeometryAddedFromUI");
    OnObjectsHighlighted();
    // The flag is passed on inverted: a closed outline is handed over as false.
    LoadFreeDrawPoints(levels, !closed);
    showPropertiesTabOnPrimitivesClick();
}

// Layer visibility -------------------------------------------------------------------

void ZynHomePage::ToggleItemVisibiltyInInventory(const QString& layerName)
{
    TraceMethod("ToggleItemVisibiltyInInventory");
    // Shows or hides the rows of a layer's objects and adds or removes their express entries to
    // match. An unknown layer name changes nothing. The selector is set once at the end, not for
    // each entry.
    ZynProject* project = m_activeProject;
    ZynLayerManager* layers = project ? project->GetLayerManager() : nullptr;
    ZynLayer* layer = layers ? layers->GetLayerByName(layerName.toStdString()) : nullptr;
    if (!layer)
        return;
    const bool visible = layer->IsVisible();
    // In insertion order, so that the express settings end on the last
    // system listed, as a listing does; objects the order does not hold last.
    std::vector<QString> ids = layer->GetInsertionObjectIDList();
    // Used to find ids the insertion order lacks. With an order of a, b and objects a, b, c, the
    // list becomes a, b, c without repeating any.
    const QSet<QString> ordered(ids.begin(), ids.end());
    for (const QString& id : layer->GetObjectIds()) {
        if (!ordered.contains(id))
            ids.push_back(id);
    }
    // The express settings end on the last re-listed entry the selector
    // shows (it lists the kinds of the open section only). Each selection
    // refills the whole settings, so only that one is selected.
    QComboBox* selector = m_ui->comboBoxSwitch;
    // Remembered to tell, at the end, whether the selector moved by itself while entries were
    // removed and added.
    const int indexBefore = selector->currentIndex();
    QString selected;
    // Adds an entry and notes it if the selector really lists it. Each later hit replaces the one
    // before, so `selected` ends on the last.
    auto list = [this, &selected](const QString& name, const QString& id, ZYN_INVENTORY_TYPE kind) {
        AddInventorytoExpressSettings(name, id, kind, false);
        if (m_switchInventoryModel->FindById(id).isValid())
            selected = id;
    };
    for (const QString& id : ids) {
        ZynObject* object = layer->GetObject(id);
        if (!object)
            continue;
        m_inventoryModel->SetVisible(id, visible);
        const QString name = object->GetName();
        const ZYN_OBJECT_TYPE type = object->GetObjectType();
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        if (type == ZYN_SYSTEM_OBJECT && system && system->IsLoudspeaker()) {
            const int kind
                = ZynSystemObject::InventoryTypeOfKind(object->GetSubType(), system->IsVeskLoudSpeaker());
            // A column loudspeaker's processor is found by the shared name and follows the layer,
            // in the table as well as in the processor settings.
            if (system->IsVeskLoudSpeaker()) {
                const QModelIndex processor = m_processorInventoryModel->FindByName(name);
                if (processor.isValid()) {
                    m_inventoryModel->SetVisible(processor.data(ZynInventoryModel::Id).toString(), visible);
                    if (m_processorSettings) {
                        if (visible)
                            m_processorSettings->AddProcessor(name, false);
                        else
                            m_processorSettings->RemoveProcessor(name);
                    }
                }
            }
            // Grouped loudspeakers get no entry of their own even on a visible layer, because
            // their group has one.
            if (visible && !object->IsGrouped())
                list(name, id, ZYN_INVENTORY_TYPE(kind));
            else
                DeleteInventoryInExpressSettings(name, ZYN_INVENTORY_TYPE(kind));
        } else if (type == ZYN_SYSTEM_OBJECT) {
            if (visible)
                list(name, id, ZYN_INVENTORY_MICROPHONE);
            else
                DeleteInventoryInExpressSettings(name, ZYN_INVENTORY_MICROPHONE);
        } else if (type == ZYN_SYSTEM_GROUP_OBJECT) {
            const auto kind = isLoudspeakerObject(object) ? ZYN_INVENTORY_GROUPED_LOUDSPEAKERS
                                                          : ZYN_INVENTORY_GROUPED_MICROPHONES;
            if (visible)
                list(name, id, kind);
            else
                DeleteInventoryInExpressSettings(name, kind);
        } else {
            const int row = rowForGeometryName(id);
            // Geometry rows are hidden rather than removed, so their boxes and states survive
            // until the layer is shown again.
            if (row >= 0)
                m_ui->GeometryTable->setRowHidden(row, !visible);
        }
    }
    // Nothing was listed that the selector shows, for instance because the layer was hidden, so
    // the selector is left alone.
    if (selected.isEmpty())
        return;
    const QModelIndex row = m_switchInventoryModel->FindById(selected);
    if (!row.isValid())
        return;
    // Qt signals only a changed index. If the entry is at row 0 and the selector was at 0 before
    // and after, no signal came and the settings are refilled by hand. If it went from -1 to 0 by
    // itself, they were filled then.
    const int current = selector->currentIndex();
    if (current != row.row())
        selector->setCurrentIndex(row.row());
    else if (current == indexBefore)
        // The index stays while its entry may be new: refilled here.
        onComboBoxSwitchCurrentIndexChanged(row.row());
    // Otherwise an empty selector took this entry by itself and was filled then.
}

void ZynHomePage::OnObjectLayerChanged(std::string layer)
{
    TraceMethod("OnObjectLayerChanged");
    if (!m_activeProject)
        return;
    // The rows and express entries are updated first; then the panels of objects now hidden are
    // closed, and finally the express tab reads the layer again.
    ToggleItemVisibiltyInInventory(QString::fromStdString(layer));
    HidePanelsOfHiddenObjects();
    if (m_expressSettingsTab)
        m_expressSettingsTab->RefreshObjectLayer();
}
