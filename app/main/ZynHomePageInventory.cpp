// The main window's inventory: adding loudspeaker systems, microphones and
// processors to the tables and the express settings, replacing and deleting
// processors, deleting microphones, and keeping the selected processor and
// output the same in every window.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynToolBar.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynInventoryRecorder.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <utility>

namespace {

// The types that belong to a column system and share its name. Code below uses this list to tell
// them from the user's own processors. The match is exact, so a new type must be added here with
// the very text the processor reports.
const QStringList kColumnProcessorTypes
    = { QStringLiteral("VESK 32"), QStringLiteral("VESK 64"), QStringLiteral("VESK 96") };

bool isColumnProcessorType(const QString& type)
{
    return kColumnProcessorTypes.contains(type);
}

// Selects the row of a proxy index in a table unless it is selected already.
// Never the row of an object on a locked layer (it would be picked).
void selectRow(QTableView* table, const QModelIndex& index)
{
    // An invalid index is simply ignored, so callers can pass the result of a search without
    // checking it.
    if (!table || !index.isValid() || index.data(ZynInventoryModel::Locked).toBool())
        return;
    QItemSelectionModel* selection = table->selectionModel();
    // Selecting an already selected row again could reduce a selection of several rows to this
    // one.
    if (selection && selection->isRowSelected(index.row(), index.parent()))
        return;
    table->selectRow(index.row());
}

// True when the rows need more height than the table shows.
bool needsVerticalScrollBar(const QTableView* table)
{
    const QAbstractItemModel* model = table->model();
    if (!model)
        return false;
    // Adds up the real row heights. Ten rows of 30 need 300, which still fits a viewport of 300;
    // one more pixel of row height gives true.
    int height = 0;
    for (int row = 0; row < model->rowCount(); ++row)
        height += table->rowHeight(row);
    return height > table->viewport()->height();
}

} // namespace

void ZynHomePage::EnableClearButtonFromStatus()
{
    // Without a project the button keeps its present state.
    if (m_activeProject)
        GetToolBar()->clear->setEnabled(m_activeProject->CheckPredictionStatus(QString(), false));
}

// Has to run again after rows were added or removed. The columns take 204 together beside a scroll
// bar and 211 without one.
void ZynHomePage::UpdateLoudspeakerColumnWidths()
{
    QTableView* table = m_ui->LoudSpeakerTable;
    if (needsVerticalScrollBar(table)) {
        table->setColumnWidth(0, 102);
        table->setColumnWidth(1, 102);
    } else {
        table->setColumnWidth(0, 106);
        table->setColumnWidth(1, 105);
    }
}

void ZynHomePage::UpdateMicrophoneColumnWidth()
{
    QTableView* table = m_ui->microPhonesTableWidget;
    // The single column takes the same totals as the two loudspeaker columns, 204 or 211.
    table->setColumnWidth(0, needsVerticalScrollBar(table) ? 204 : 211);
}

// Lists a new system and updates what depends on it. While m_inventoryFollowUps is set, the
// selection and refresh steps are held there instead of being run, so that adding many systems
// does not repeat them for each one; RunInventoryFollowUps carries them out.
void ZynHomePage::AddLoudSpeakerToInventory(
    const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type)
{
    ZynProject* project = m_activeProject;
    // When the model does not take the entry, nothing else is touched.
    if (!project || !m_inventoryModel->AddItem(name, uuid, type, layerVisible, QVariant()))
        return;
    // Comes before any selection, because selectRow skips rows that are marked as locked.
    ApplyObjectLockToInventory(uuid);
    ZynInventoryFollowUps* later = m_inventoryFollowUps.get();
    using Step = ZynInventoryFollowUps::Step;
    if (layerVisible) {
        // The last argument suppresses the switch of the express selector while steps are being
        // held; the switch is then held as a step of its own.
        AddInventorytoExpressSettings(name, uuid, type, !later);
        if (later) {
            later->Hold(Step::Switch, uuid);
            later->Hold(Step::SelectLoudspeaker, uuid);
        } else {
            selectRow(m_ui->LoudSpeakerTable, m_loudspeakerInventoryModel->FindById(uuid));
        }
    } else {
        // A system on a hidden layer does not enter the express settings, so it is recorded here.
        // On a visible layer AddInventorytoExpressSettings does the recording.
        project->GetInventoryRecorder()->AddInventory(name, int(type));
    }
    if (type == ZYN_INVENTORY_POINT_SOURCE_ARRAY && m_pointSourceSettings) {
        const ZynSystemLoudSpeakerArray* array = project->GetArrayMap(type).value(name, nullptr);
        // The value -1 stands for a missing array or anchor and matches neither of the two points
        // tested below.
        const int anchorPoint = array && array->GetAnchor() ? array->GetAnchor()->GetPickUpPoint() : -1;
        if (anchorPoint == 15 || anchorPoint == 16)
            m_pointSourceSettings->updateObjectSettings(name);
    }
    if (later) {
        // Hiding the panels is a separate step, since the held refresh is later run with false and
        // would not do it.
        if (!layerVisible)
            later->Hold(Step::HidePanels);
        later->Hold(Step::LoudspeakerRefresh);
        return;
    }
    // Nothing is held, so the refresh runs now; for a system on a hidden layer it also hides the
    // panels.
    RefreshAfterListedLoudspeaker(!layerVisible);
}

// The work that is needed once after one or several systems were listed. It reads the state of the
// menu actions, the project and the table as they are now, so it must run after the last system
// was added.
void ZynHomePage::RefreshAfterListedLoudspeaker(bool hidePanels)
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // The new system shows the same markers as the others.
    project->SetCenterLineVisibility(m_ui->actionCenter_Lines_On_Off->isChecked());
    project->SetFrontRPMarkerVisibility(m_ui->actionFront_Rig_Point_Marker_On_Off->isChecked());
    project->SetRearRPMarkerVisibility(m_ui->actionRear_Rig_Point_Marker_On_Off->isChecked());
    project->SetBaseRPMarkerVisibility(m_ui->actionBase_Marker_On_Off->isChecked());
    project->SetCogLineVisibility(m_ui->actionCOG_On_Off->isChecked());
    if (hidePanels)
        HideObjectSettingsPanels();
    GetToolBar()->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
    // The button is enabled when either condition holds: a model view prediction is wanted or the
    // project's results are out of date.
    EnablePredictButton(m_modelViewPrediction || project->IsPredictionOutdated());
    ClearMVTracesOnLSSettingsChanged(true);
    // The new rows may have brought up the scroll bar, so the widths are worked out again.
    UpdateLoudspeakerColumnWidths();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
}

// The counterpart for microphones and microphone groups, with the same holding of steps. A failed
// AddItem ends it before anything else changes.
void ZynHomePage::AddMicrophoneToInventory(
    const QString& name, const QString& uuid, bool layerVisible, ZYN_INVENTORY_TYPE type)
{
    if (!m_activeProject || !m_inventoryModel->AddItem(name, uuid, type, layerVisible, QVariant()))
        return;
    ApplyObjectLockToInventory(uuid);
    ZynInventoryFollowUps* later = m_inventoryFollowUps.get();
    using Step = ZynInventoryFollowUps::Step;
    if (layerVisible) {
        if (later)
            later->Hold(Step::SelectMicrophone, uuid);
        else
            selectRow(m_ui->microPhonesTableWidget, m_microphoneInventoryModel->FindById(uuid));
        // Groups are listed in the table too, but the viewer takes single microphones alone. The
        // delay is restored after the item was added, as it belongs to that item.
        if (m_measurementViewer && type == ZYN_INVENTORY_MICROPHONE) {
            m_measurementViewer->AddInventoryItem(name, ZYN_INVENTORY_MICROPHONE);
            m_measurementViewer->RestoreMicrophoneDelay(uuid, name);
        }
        AddInventorytoExpressSettings(name, uuid, type, !later);
        if (later)
            later->Hold(Step::Switch, uuid);
    }
    if (later)
        later->Hold(Step::MicrophoneRefresh);
    else
        RefreshAfterListedMicrophone();
}

// Shared by the immediate and the held path, so both end in the same state.
void ZynHomePage::RefreshAfterListedMicrophone()
{
    EnableClearButtonFromStatus();
    UpdateMicrophoneColumnWidth();
}

// Carries out the steps that the two add methods held. The requests store ids and not rows,
// because rows may have moved while more entries were added; the row is looked up here, at the
// last moment.
void ZynHomePage::RunInventoryFollowUps(ZynInventoryFollowUps& followUps)
{
    using Step = ZynInventoryFollowUps::Step;
    for (const ZynInventoryFollowUps::Request& request : followUps.Take()) {
        switch (request.step) {
        case Step::SelectLoudspeaker:
            // An entry that has gone in the meantime gives an invalid index, which selectRow
            // ignores.
            selectRow(m_ui->LoudSpeakerTable, m_loudspeakerInventoryModel->FindById(request.id));
            break;
        case Step::SelectMicrophone:
            selectRow(m_ui->microPhonesTableWidget, m_microphoneInventoryModel->FindById(request.id));
            break;
        case Step::Switch:
            // The row can be missing when the current filter leaves the entry out; the selector
            // then keeps its entry.
            if (const QModelIndex row = m_switchInventoryModel->FindById(request.id); row.isValid())
                m_ui->comboBoxSwitch->setCurrentIndex(row.row());
            break;
        case Step::HidePanels:
            HideObjectSettingsPanels();
            break;
        case Step::LoudspeakerRefresh:
            // False, because hiding the panels was requested as its own step where it was needed.
            RefreshAfterListedLoudspeaker(false);
            break;
        case Step::MicrophoneRefresh:
            RefreshAfterListedMicrophone();
            break;
        }
    }
}

// Makes an entry known to the recorder, the express selector and the measurement viewer. Pass
// false for select when more entries follow, so that the selector does not jump with every one of
// them.
void ZynHomePage::AddInventorytoExpressSettings(
    const QString& name, const QString& id, ZYN_INVENTORY_TYPE kind, bool select)
{
    m_ui->expressSettingsRename->show();
    m_ui->comboBoxSwitch->show();
    if (m_activeProject)
        m_activeProject->GetInventoryRecorder()->AddInventory(name, int(kind));
    if (select) {
        // The selector's index is the row in the switch model, so an entry that the filter leaves
        // out has no row and is not selected.
        const QModelIndex row = m_switchInventoryModel->FindById(id);
        if (row.isValid())
            m_ui->comboBoxSwitch->setCurrentIndex(row.row());
    }
    // Of all kinds, the viewer is told about microphones and processors alone. Its live trace is
    // cleared after the item was added.
    if (m_measurementViewer && (kind == ZYN_INVENTORY_MICROPHONE || kind == ZYN_INVENTORY_PROCESSOR)) {
        m_measurementViewer->AddInventoryItem(name, int(kind));
        m_measurementViewer->ClearLiveTrace(-1);
    }
}

// Undoes the recorder and viewer parts of AddInventorytoExpressSettings, with the same two kinds
// going to the viewer. It must be given the kind used when adding.
void ZynHomePage::DeleteInventoryInExpressSettings(const QString& name, ZYN_INVENTORY_TYPE kind)
{
    if (!m_activeProject)
        return;
    m_activeProject->GetInventoryRecorder()->RemoveInventory(name, int(kind));
    if (m_measurementViewer && (kind == ZYN_INVENTORY_MICROPHONE || kind == ZYN_INVENTORY_PROCESSOR))
        m_measurementViewer->RemoveInventoryItem(name, int(kind));
}

// Replaces the processor of a column system when the system's model changes, for example from
// "VESK 32" to "VESK 64".
void ZynHomePage::CalModelChange(const QString& model, const QString& name)
{
    // Model and name are captured as copies, since the request may run after this call has
    // returned. The processor is looked up inside the request, because it may have changed or gone
    // by then.
    RunOrDeferProcessorRemoval([this, model, name] {
        const ZynDeviceConfigurationSettings* processor
            = m_activeProject ? m_activeProject->GetSignalProcessor(name) : nullptr;
        if (!processor)
            return;
        // Only the system's own column processor follows its model: a
        // processor of another family that bears the same name is the user's.
        const QString type = processor->GetDeviceType();
        // The same model again needs no work, so an unchanged processor is not removed and built
        // anew.
        if (type == model || !isColumnProcessorType(type))
            return;
        // Removed first, because the new processor takes the same name. The system refers to its
        // processor by name and so finds the new one.
        RemoveVeskProcessor(name);
        onInsertVESKSignalProcessor(model, name);
    });
}

// Takes a column processor out of the tables, windows and project but leaves the column system in
// place, unlike RemoveProcessorEverywhere.
void ZynHomePage::RemoveVeskProcessor(const QString& name)
{
    // While its loudspeakers still name it: the traces they shaped go.
    ClearMeasurementLiveTrace(name);
    // By its id: the column system bears the same name.
    const ZynDeviceConfigurationSettings* processor
        = m_activeProject ? m_activeProject->GetSignalProcessor(name) : nullptr;
    if (processor)
        m_inventoryModel->RemoveItem(processor->GetIdentifier());
    if (m_processorSettings)
        m_processorSettings->RemoveProcessor(name);
    if (m_measurementViewer)
        m_measurementViewer->RemoveProcessor(name);
    if (ZynProject* project = m_activeProject) {
        // The recorder entry goes first, then the processor; the consumption shown afterwards is
        // read once the processor has gone.
        DeleteInventoryInExpressSettings(name, ZYN_INVENTORY_PROCESSOR);
        project->RemoveSignalProcessor(name);
        GetToolBar()->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
        EnableClearButtonFromStatus();
    }
    // Comes after the removal, so the option lists are rebuilt from the processors that remain.
    RefreshProcessorOptions();
    if (m_measurementViewer)
        m_measurementViewer->UpdateProcessorList();
}

// Renews the processor choice in the insert dialog and seven settings windows, skipping those that
// do not exist. Call it after processors were added to or removed from the project.
void ZynHomePage::RefreshProcessorOptions()
{
    // The empty map says that no processor was renamed; just the set of choices has changed.
    const QHash<QString, QString> noRenames;
    if (m_lsInsert)
        m_lsInsert->UpdateProcessorOptions(noRenames);
    if (m_flownSettings)
        m_flownSettings->UpdateProcessorOptions(noRenames);
    if (m_pointSourceSettings)
        m_pointSourceSettings->UpdateProcessorOptions(noRenames);
    if (m_nPointSourceSettings)
        m_nPointSourceSettings->UpdateProcessorOptions(noRenames);
    if (m_gradientSettings)
        m_gradientSettings->UpdateProcessorOptions(noRenames);
    if (m_individualSettings)
        m_individualSettings->UpdateProcessorOptions(noRenames);
    if (m_columnSettings)
        m_columnSettings->UpdateProcessorOptions(noRenames);
    if (m_groundStackedSettings)
        m_groundStackedSettings->UpdateProcessorOptions(noRenames);
}

// Brings table, loudspeaker system, viewer and express selector to one processor, given by its id.
// An unknown id changes nothing.
void ZynHomePage::ChangeSelectedProcessor(const QString& id)
{
    const QModelIndex row = m_processorInventoryModel->FindById(id);
    if (!row.isValid())
        return;
    selectRow(m_ui->SignalProcessorTable, row);
    const QString name = row.data(Qt::DisplayRole).toString();
    const QString type = row.data(ZynInventoryModel::SubType).toString();
    // Looks for a loudspeaker system that bears the processor's name. For most processors there
    // need not be one, and the steps inside are then skipped.
    const QModelIndex system = m_loudspeakerInventoryModel->FindByName(name);
    if (system.isValid()) {
        selectRow(m_ui->LoudSpeakerTable, system);
        if (ZynCanvasWindows* canvas = ZynCanvasWindows::Instance())
            canvas->RenderVisibleViews();
        // Objects are keyed by GUID: the system's row carries it.
        if (m_activeProject && m_activeProject->GetPickedObjectCount() == 1 && !isColumnProcessorType(type))
            HighlightObject(system.data(ZynInventoryModel::Id).toString(), true, false, false, true, false);
    }
    if (m_measurementViewer)
        m_measurementViewer->SelectProcessor(name);
    // The selector uses another filter than the processor table, so the row has to be looked up
    // again and may not exist.
    const QModelIndex entry = m_switchInventoryModel->FindById(id);
    if (entry.isValid())
        m_ui->comboBoxSwitch->setCurrentIndex(entry.row());
}

// Follows a choice made in the viewer's processor box. The argument is an id, not a name; the
// settings window wants the name, which is read from the row.
void ZynHomePage::ChangeSelectedProcessorMVComboChange(const QString& processor)
{
    const QModelIndex row = m_processorInventoryModel->FindById(processor);
    if (row.isValid()) {
        selectRow(m_ui->SignalProcessorTable, row);
        if (m_processorSettings)
            m_processorSettings->SelectProcessor(row.data(Qt::DisplayRole).toString());
    }
    // Set even if the id was not found, as the viewer's choice has changed in either case.
    m_measurementPredictionPending = true;
}

void ZynHomePage::ChangeSelectedChannelMVComboChange(int channel)
{
    // Channels count from 1 here. A value of 0 or less presses no button but still marks the
    // prediction as pending.
    if (m_processorSettings && channel >= 1)
        m_processorSettings->ClickOutputChannelButton(channel);
    m_measurementPredictionPending = true;
}

void ZynHomePage::ChangeSelectedChannelPS(int index)
{
    // The index is passed on unchanged, so it must already count the way the viewer does.
    if (m_measurementViewer)
        m_measurementViewer->SetChannelIndex(index);
}

void ZynHomePage::ChannelDropDownSetPScurrentSelection()
{
    // The viewer's index is one above the shown output: output 0 is index 1. Leaving out the 1
    // would select the entry before the right one.
    if (m_measurementViewer && m_processorSettings)
        m_measurementViewer->SetChannelIndex(m_processorSettings->GetShownOutput() + 1);
}

// Clears the loudspeaker, microphone and geometry tables and closes the settings panels; the
// processor table is not touched.
void ZynHomePage::ClearInventorySelections()
{
    m_ui->LoudSpeakerTable->clearSelection();
    m_ui->microPhonesTableWidget->clearSelection();
    m_ui->GeometryTable->clearSelection();
    HideObjectSettingsPanels();
}

// Lists a processor in the tables and windows. When several are inserted in a row, last is true
// for the final one, and the windows switch to that one alone.
void ZynHomePage::InsertProcessorToInventory(
    const QString& type, const QString& name, const QString& id, bool last)
{
    if (!m_activeProject)
        return;
    if (m_processorInsert)
        m_processorInsert->AdvanceProposedName();
    // The type is stored with the entry, where the selection and removal methods later read it as
    // the sub-type.
    m_inventoryModel->AddItem(name, id, ZYN_INVENTORY_PROCESSOR, true, type);
    if (m_processorSettings) {
        m_processorSettings->AddProcessor(name, last);
        if (last)
            m_processorSettings->ShowFirstOutput();
    }
    if (m_measurementViewer)
        m_measurementViewer->AddProcessor(name);
    // A column processor is left out of the express settings, where its system is already listed
    // under the same name.
    if (!isColumnProcessorType(type))
        AddInventorytoExpressSettings(name, id, ZYN_INVENTORY_PROCESSOR, last);
    RefreshProcessorOptions();
    if (m_measurementViewer)
        m_measurementViewer->UpdateProcessorList();
    EnableClearButtonFromStatus();
    // A new processor enables the button without asking the project.
    EnablePredictButton(true);
}

// Links the end of a prediction to the removals that had to wait for it. A worker without this
// connection would leave them waiting.
void ZynHomePage::ConnectPredictionFinished(ZynPredictionWorkerThread* worker)
{
    if (worker)
        connect(
            worker, &ZynPredictionWorkerThread::Finished, this, &ZynHomePage::RunDeferredProcessorRemovals);
}

// Runs a request at once, or keeps it until the prediction has finished. The caller may have
// returned by then, so a request must hold copies and not references to local values.
void ZynHomePage::RunOrDeferProcessorRemoval(std::function<void()> request)
{
    // The running prediction reads the processors' outputs.
    if (m_predictionRunning) {
        // The project's id is kept with the request, so that it cannot act on another project
        // later. Without a project there is nothing to remove from and the request is dropped.
        if (m_activeProject)
            m_deferredProcessorRemovals.append({ m_activeProject->GetProjectId(), std::move(request) });
        return;
    }
    request();
}

void ZynHomePage::RunDeferredProcessorRemovals()
{
    // The list is emptied before the first request runs, so a request that adds a new one does not
    // change the list being walked through.
    const auto requests = std::exchange(m_deferredProcessorRemovals, {});
    const bool running = m_predictionRunning;
    // With the flag down, a request that itself asks for a removal gets it at once instead of
    // being put back in the list. The former value is restored at the end.
    m_predictionRunning = false;
    // A request whose project was closed or is no longer shown is dropped.
    for (const auto& request : requests) {
        // Tested anew for each request, since an earlier one may have changed the active project.
        if (m_activeProject && m_activeProject->GetProjectId() == request.first)
            request.second();
    }
    m_predictionRunning = running;
}

// Removes one processor from windows, tables and project, and with a column processor its system
// as well. The caller finishes with FinishProcessorRemoval, so the shared lists are rebuilt once
// however many processors go.
void ZynHomePage::RemoveProcessorEverywhere(const QString& name, const QString& id)
{
    // While its loudspeakers still name it: the traces they shaped go.
    ClearMeasurementLiveTrace(name);
    if (m_processorSettings)
        m_processorSettings->RemoveProcessor(name);
    if (m_measurementViewer)
        m_measurementViewer->RemoveProcessor(name);
    // Read before the entry is removed, because its row is gone afterwards. If the id is unknown
    // the type is empty and the processor counts as no column processor.
    const QString type = m_processorInventoryModel->FindById(id).data(ZynInventoryModel::SubType).toString();
    m_inventoryModel->RemoveItem(id);
    ZynProject* project = m_activeProject;
    // Without a project the windows and the table are cleared of the entry, and the project steps
    // are skipped.
    if (!project)
        return;
    DeleteInventoryInExpressSettings(name, ZYN_INVENTORY_PROCESSOR);
    project->RemoveSignalProcessor(name);
    GetToolBar()->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
    EnableClearButtonFromStatus();
    // A column system shares its processor's name: it goes with it.
    const QModelIndex system
        = isColumnProcessorType(type) ? m_loudspeakerInventoryModel->FindByName(name) : QModelIndex();
    if (system.isValid()) {
        // Taken before the highlighting and the deletion, which may change the row it comes from.
        const QString guid = system.data(ZynInventoryModel::Id).toString();
        HighlightObject(guid, true, false, false, true, false);
        // The delete key acts on the pick: only when it is this system alone.
        if (project->GetPickedObjectIds() == QList<QString> { guid })
            OnDeleteKeyPress();
    }
    // With no processor left in the project, the viewer's processor plots have nothing to refer
    // to.
    if (project->GetSignalProcessorNames(true).isEmpty() && m_measurementViewer)
        m_measurementViewer->ClearProcessorPlots();
}

// Closes a round of removals. The pressure map is cleared on request alone, as redoing it costs a
// new prediction.
void ZynHomePage::FinishProcessorRemoval(bool clearMap)
{
    RefreshProcessorOptions();
    if (m_measurementViewer)
        m_measurementViewer->UpdateProcessorList();
    if (!clearMap)
        return;
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
}

void ZynHomePage::DeleteSelectedSignalProcessors()
{
    // Name and id are copied out of the table first. Removing a row makes the model's indexes
    // stale, and the request may run much later than this call.
    QList<QPair<QString, QString>> selected;
    if (QItemSelectionModel* selection = m_ui->SignalProcessorTable->selectionModel()) {
        for (const QModelIndex& index : selection->selectedRows(0))
            selected.append(
                { index.data(Qt::DisplayRole).toString(), index.data(ZynInventoryModel::Id).toString() });
    }
    RunOrDeferProcessorRemoval([this, selected] {
        // A processor that fed no loudspeaker leaves the map as it was.
        bool fedLoudspeakers = false;
        // Asked for all processors before the first one is removed, because the project can no
        // longer tell the assignment of a removed processor. One assigned processor is enough to
        // have the map cleared.
        for (const auto& processor : selected)
            fedLoudspeakers = fedLoudspeakers
                || (m_activeProject && m_activeProject->IsSignalProcessorAssigned(processor.first));
        for (const auto& processor : selected)
            RemoveProcessorEverywhere(processor.first, processor.second);
        FinishProcessorRemoval(fedLoudspeakers);
    });
}

// Deletes the processors selected in the table; the name is used just for the layer check before
// it. A column processor on a locked or hidden layer stops the whole deletion, since its system
// would have to go with it.
void ZynHomePage::DeleteSignalProcessor(const QString& name)
{
    ZynProject* project = m_activeProject;
    const QModelIndex row = m_processorInventoryModel->FindByName(name);
    if (project && row.isValid() && isColumnProcessorType(row.data(ZynInventoryModel::SubType).toString())) {
        // A missing array means there is no system to protect, and the deletion goes on.
        const ZynSystemLoudSpeakerArray* array
            = project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY).value(name, nullptr);
        if (array) {
            ZynLayerManager* layers = project->GetLayerManager();
            QString layerName;
            if (!array->GetElements().empty() && array->GetKindData())
                layerName = layers->GetLayerNameByGuid(array->GetKindData()->GetLayerId());
            const ZynLayer* layer = layers->GetLayerByName(layerName.toStdString());
            // Hidden counts like locked here. If no layer is found, nothing is held back.
            if (layer && (layer->IsLocked() || !layer->IsVisible())) {
                ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
                    QStringLiteral("VESK Processor cannot be Deleted in Locked/Hidden layer"), QString(), -1);
                return;
            }
        }
    }
    DeleteSelectedSignalProcessors();
}

// Removes the selected microphones from the project's records and the viewer, then lets the
// general delete command deal with the pick.
void ZynHomePage::DeleteMicAndLs()
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Names are copied before anything is removed, since each removal can shift or drop the
    // selected rows.
    QStringList names;
    if (QItemSelectionModel* selection = m_ui->microPhonesTableWidget->selectionModel()) {
        for (const QModelIndex& index : selection->selectedRows(0))
            names.append(index.data(Qt::DisplayRole).toString());
    }
    for (const QString& name : names) {
        // A table row without a record is logged and passed over, so the remaining microphones are
        // still handled.
        if (!project->GetMicrophoneMap().contains(name)) {
            ZynLogWriter::GetWriter()->WriteLog(
                ZYN_LOG_ERROR, QStringLiteral("ERROR : not found in mic List."));
            continue;
        }
        const ZynObject* object = project->GetMicrophoneObject(name);
        // Microphones on a locked layer keep their record.
        if (!object || object->IsLayerLocked())
            continue;
        // Copied before the record is removed, because the object must not be used after that.
        const QString id = object->GetGUID();
        // The windows follow when the project reports exactly one removal; with any other result
        // they stay as they are.
        if (project->RemoveMicrophoneRecord(name) == 1) {
            if (m_microphoneSettings)
                m_microphoneSettings->hide();
            if (m_measurementViewer)
                m_measurementViewer->RemoveMicrophone(name, id);
        }
    }
    onActionDeleteTriggered();
    // When neither table has a selection left, the selector goes back to its first entry.
    if (!m_ui->LoudSpeakerTable->selectionModel()->hasSelection()
        && !m_ui->microPhonesTableWidget->selectionModel()->hasSelection())
        m_ui->comboBoxSwitch->setCurrentIndex(0);
    ZynToolBar* toolBar = GetToolBar();
    // Read after all deletions, so that the shown consumption fits the systems that remain.
    toolBar->ECValuesInHomePg(project->GetSettings()->voltageConsumed);
    toolBar->UpdateElectricalConsumption(toolBar->electricalConsumption->currentText());
    // The tables may have lost their scroll bar with the removed rows, so both widths are worked
    // out last.
    UpdateMicrophoneColumnWidth();
    UpdateLoudspeakerColumnWidths();
}
