// The main window's fan-out of object settings: the object chosen in the
// express selector reaches its panel and the express settings, edits of one
// panel reach the others, the per-kind pages open, and a panel's position
// edit becomes one undoable change of the project.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynStatusBar.h"
#include "main/ZynToolBar.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynPropertiesTab.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <memory>

namespace {

// The eleven object-settings panels, in the order the fan-outs walk them.
const int AllPanels[] = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
    ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY,
    ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_MICROPHONE,
    ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, ZynPanelCalls::MultiplePanel, ZYN_INVENTORY_GROUPED_MICROPHONES };

// The test is an inclusive range over enumerator values, so a kind numbered between the two ends
// counts as a system kind. FindSystemObject and RefreshSystemsAfterModeChange loop over the same
// range, so renumbering or inserting inventory kinds changes all three places together.
bool isSystemKind(int kind)
{
    return kind >= ZYN_INVENTORY_FLOWN_ARRAY && kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;
}

// The inventory kind of a system's array (its recorded kind, else derived).
int inventoryKindOf(ZynSystemObject* system)
{
    // A null system and a system without an array both end in -1. UpdateLSObjectSettings passes
    // the result through isSystemKind before it dereferences the system.
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    if (!array)
        return -1;
    // The recorded kind wins when it lies in the system range. Otherwise the kind is derived from
    // the system's subtype and its VESK flag. The system cannot be null here, because a non-null
    // array was read from it.
    const int recorded = array->GetInventoryType();
    if (isSystemKind(recorded))
        return recorded;
    return ZynSystemObject::InventoryTypeOfKind(system->GetSubType(), system->IsVeskLoudSpeaker());
}

} // namespace

// Lookups --------------------------------------------------------------------------

ZynSystemObject* ZynHomePage::FindSystemObject(const QString& name) const
{
    if (!m_activeProject || name.isEmpty())
        return nullptr;
    // Walks one name map per system kind and returns the first system found. If two kinds held the
    // same name, the lower-numbered kind would win. QMap::value gives null for an absent name, and
    // an array without a system object does not end the search.
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        if (ZynSystemLoudSpeakerArray* array = m_activeProject->GetArrayMap(kind).value(name)) {
            if (ZynSystemObject* system = array->GetSystemObject())
                return system;
        }
    }
    return nullptr;
}

// Linear search in layer order for the first object that matches both type and exact name. The
// type test matters because an object of another type may carry the same name; the callers here
// pass ZYN_SYSTEM_GROUP_OBJECT to reach loudspeaker groups.
ZynObject* ZynHomePage::FindTopObjectByName(const QString& name, int objectType) const
{
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    if (!layers || name.isEmpty())
        return nullptr;
    for (int i = 0; i < layers->GetLayerCount(); ++i) {
        const ZynLayer* layer = layers->GetLayerAt(i);
        for (auto it = layer->ObjectsBegin(); it != layer->ObjectsEnd(); ++it) {
            ZynObject* object = it->second;
            if (object && object->GetObjectType() == objectType && object->GetName() == name)
                return object;
        }
    }
    return nullptr;
}

// Pages ------------------------------------------------------------------------------

void ZynHomePage::PutPanelOnPage(int panel)
{
    // Handles placement only: adding a widget the layout already holds moves it to the end instead
    // of listing it twice. Hiding the other panels is left to ShowOnlyObjectSettingsPanel, so
    // refreshes can call this without switching panels.
    QWidget* widget = PanelCalls().PanelWidget(panel);
    if (widget && m_objectSettingsLayout)
        m_objectSettingsLayout->addWidget(widget);
}

// Leaves one panel of AllPanels visible on the settings page. Callers load the object afterwards
// and, where needed, raise the page themselves.
void ZynHomePage::ShowOnlyObjectSettingsPanel(int panel)
{
    const ZynRenderBatch batch;
    PutPanelOnPage(panel);
    // The others are hidden before the requested panel is shown, so two panels do not share the
    // page in between. A panel missing from AllPanels, such as AdvancedPanel, is not hidden by
    // this loop, so a new settings panel has to be added to that list.
    for (int other : AllPanels) {
        if (other == panel)
            continue;
        if (QWidget* widget = PanelCalls().PanelWidget(other))
            widget->hide();
    }
    if (QWidget* widget = PanelCalls().PanelWidget(panel))
        widget->show();
}

// Opens the flown array panel whatever the value of show. Among these handlers, the
// ground-stacked, microphone and grouped-microphone ones act on a false show.
void ZynHomePage::onFlownLSAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    Q_UNUSED(show)
    ZynPanelCalls& calls = PanelCalls();
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_FLOWN_ARRAY);
    // Panel and position controls are first set up as if the array were editable. Enabling the
    // controls here undoes what an earlier array on a locked layer left behind; the lock test
    // below then takes it back if needed.
    calls.LoadObject(ZYN_INVENTORY_FLOWN_ARRAY, name, false);
    calls.ExpressEnablePositionControls(true);
    if (!m_activeProject)
        return;
    const ZynSystemLoudSpeakerArray* array
        = m_activeProject->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value(name);
    const ZynArrayKindData* data = array ? array->GetKindData() : nullptr;
    ZynLayerManager* layers = m_activeProject->GetLayerManager();
    // An unknown name, missing kind data, a missing layer manager or an unmatched layer id all
    // leave the layer null. That counts as not locked, so the panel stays open.
    const ZynLayer* layer = data && layers ? layers->GetLayerByGuid(data->GetLayerId()) : nullptr;
    // On a locked layer the panel has been loaded but is hidden again, and the express position
    // controls are switched off, so neither offers an edit of the array.
    if (layer && layer->IsLocked()) {
        if (QWidget* widget = calls.PanelWidget(ZYN_INVENTORY_FLOWN_ARRAY))
            widget->hide();
        calls.ExpressEnablePositionControls(false);
    }
}

void ZynHomePage::onVeskLSAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    Q_UNUSED(show)
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_COLUMN_ARRAY);
    // The refresh must not move the anchor through the reference-point combo.
    if (m_columnSettings)
        m_columnSettings->BlockReferencePointSignals(true);
    // The block must span the whole load and be lifted afterwards, so an early return must not be
    // put between the two calls. Opening passes true as the last argument, while the refresh in
    // UpdateObjectSettings loads the same panel with false.
    PanelCalls().LoadObject(ZYN_INVENTORY_COLUMN_ARRAY, name, true);
    if (m_columnSettings)
        m_columnSettings->BlockReferencePointSignals(false);
}

void ZynHomePage::onGradientLSAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    Q_UNUSED(show)
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_GRADIENT_ARRAY);
    PanelCalls().LoadObject(ZYN_INVENTORY_GRADIENT_ARRAY, name, false);
}

void ZynHomePage::onGroundStackedLSAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    // A false show hides just this panel and leaves the central page as it is, unlike the
    // microphone handlers, which also go back to the model view.
    if (!show) {
        if (QWidget* widget = PanelCalls().PanelWidget(ZYN_INVENTORY_GROUND_STACKED_ARRAY))
            widget->hide();
        return;
    }
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_GROUND_STACKED_ARRAY);
    PanelCalls().LoadObject(ZYN_INVENTORY_GROUND_STACKED_ARRAY, name, false);
}

void ZynHomePage::onIndividualLSAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    Q_UNUSED(show)
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER);
    PanelCalls().LoadObject(ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, name, true);
}

void ZynHomePage::onPointSourceArrayAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    Q_UNUSED(show)
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_POINT_SOURCE_ARRAY);
    PanelCalls().LoadObject(ZYN_INVENTORY_POINT_SOURCE_ARRAY, name, false);
}

void ZynHomePage::onNPointSourceArrayAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    Q_UNUSED(show)
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY);
    PanelCalls().LoadObject(ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, name, false);
}

void ZynHomePage::onGroupedLSAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    Q_UNUSED(show)
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
    PanelCalls().LoadObject(ZYN_INVENTORY_GROUPED_LOUDSPEAKERS, name, false);
}

void ZynHomePage::onMicrophoneAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    // Closing hides the panel and raises the model view, so the user is not left on an empty
    // settings page. Opening does not raise the settings page here; that is up to the caller.
    if (!show) {
        if (QWidget* widget = PanelCalls().PanelWidget(ZYN_INVENTORY_MICROPHONE))
            widget->hide();
        RaiseCentralPage(m_modelViewPage);
        return;
    }
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_MICROPHONE);
    PanelCalls().LoadObject(ZYN_INVENTORY_MICROPHONE, name, false);
}

void ZynHomePage::onGroupedMicAdvancedSettingsButtonClicked(bool show, const QString& name)
{
    if (!show) {
        if (QWidget* widget = PanelCalls().PanelWidget(ZYN_INVENTORY_GROUPED_MICROPHONES))
            widget->hide();
        RaiseCentralPage(m_modelViewPage);
        return;
    }
    ShowOnlyObjectSettingsPanel(ZYN_INVENTORY_GROUPED_MICROPHONES);
    PanelCalls().LoadObject(ZYN_INVENTORY_GROUPED_MICROPHONES, name, false);
}

void ZynHomePage::onMultipleLSAdvancedSettingsButtonClicked()
{
    // The multiple panel takes no object name. It is filled from the systems picked at this
    // moment, so the pick must be complete before this call.
    ShowOnlyObjectSettingsPanel(ZynPanelCalls::MultiplePanel);
    PanelCalls().CollectPickedSystems();
}

void ZynHomePage::on_LSAdvancedSettingsButton_clicked()
{
    TraceMethod("on_LSAdvancedSettingsButton_clicked");
    // The request is dropped while a prediction thread runs; it is not queued for later.
    if (m_predictionThread && m_predictionThread->isRunning())
        return;
    // Several systems picked: the switch shows no single object.
    if (m_ui->comboBoxSwitch->isMultiple()) {
        onMultipleLSAdvancedSettingsButtonClicked();
        RaiseCentralPage(m_objectSettingsPage);
        return;
    }
    const QString name = m_ui->comboBoxSwitch->currentText();
    // Each handler prepares and loads its panel first, and the settings page is raised after the
    // switch, so the page comes up already filled.
    switch (m_ui->comboBoxSwitch->currentData(Qt::UserRole).toInt()) {
    case ZYN_INVENTORY_FLOWN_ARRAY:
        onFlownLSAdvancedSettingsButtonClicked(true, name);
        break;
    case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
        onIndividualLSAdvancedSettingsButtonClicked(true, name);
        break;
    case ZYN_INVENTORY_COLUMN_ARRAY:
        onVeskLSAdvancedSettingsButtonClicked(true, name);
        break;
    case ZYN_INVENTORY_GRADIENT_ARRAY:
        onGradientLSAdvancedSettingsButtonClicked(true, name);
        break;
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        onGroundStackedLSAdvancedSettingsButtonClicked(true, name);
        break;
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        onPointSourceArrayAdvancedSettingsButtonClicked(true, name);
        break;
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        onNPointSourceArrayAdvancedSettingsButtonClicked(true, name);
        break;
    case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
        onGroupedLSAdvancedSettingsButtonClicked(true, name);
        break;
    // Kinds without a loudspeaker panel, such as microphones and processors, end here. The early
    // return skips the raise below, so the current central page stays in front.
    default:
        repaint();
        return;
    }
    RaiseCentralPage(m_objectSettingsPage);
}

void ZynHomePage::on_processorAdvancedSettingsButton_clicked(bool checked)
{
    TraceMethod("on_processorAdvancedSettingsButton_clicked");
    // The settings page opens for a checked button and fewer than two selected table rows. One
    // selected row opens it; with two rows the size test 2 < 2 fails and control falls through to
    // the model view. A missing selection model counts as no selection.
    if (checked && m_processorSettings) {
        m_processorSettings->SelectProcessor(m_ui->comboBoxSwitch->currentText());
        QItemSelectionModel* selection = m_ui->SignalProcessorTable->selectionModel();
        if (!selection || selection->selectedRows().size() < 2) {
            RaiseCentralPage(m_processorSettings);
            if (QWidget* central = m_processorSettings->centralWidget())
                central->show();
            return;
        }
    }
    // Reached when the button is unchecked, when there is no settings window, or when several
    // processors are selected. The settings' central widget is hidden after the model view has
    // been raised.
    RaiseCentralPage(m_modelViewPage);
    if (m_processorSettings && m_processorSettings->centralWidget())
        m_processorSettings->centralWidget()->hide();
}

// The selector -----------------------------------------------------------------------

void ZynHomePage::onComboBoxSwitchCurrentIndexChanged(int index)
{
    // While views are being removed, the change is merely noted. The index is not stored, so
    // whoever acts on the pending flag has to read the selector again. Resetting
    // m_switchClearedAfterChange means that a true value found later was set after this change.
    if (m_viewRemovalRunning) {
        m_switchChangePending = true;
        m_switchClearedAfterChange = false;
        return;
    }
    const ZynRenderBatch batch;
    TraceMethod("onComboBoxSwitchCurrentIndexChanged");
    ZynCustomComboBox* selector = m_ui->comboBoxSwitch;
    selector->setIsMultiple(false);
    m_ui->expressSettingsRename->setEnabled(index != -1);
    Ui_ZynExpressSettings* express = m_expressSettings;
    // Sets all three sections in one call, so showing one also hides the sections left by the
    // previous item. The pointer is captured by value, and the lambda is used within this function
    // alone.
    auto showSections = [express](bool loudspeaker, bool processor, bool microphone) {
        express->LoudspeakerWidget->setVisible(loudspeaker);
        express->processorWidget->setVisible(processor);
        express->microphoneWidget->setVisible(microphone);
    };
    // With no item the express sections are hidden and no panel call is made. This comes before
    // the project test, so clearing the selector works without an active project too.
    if (index == -1) {
        showSections(false, false, false);
        return;
    }
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Kind and name come from the model row of the index passed in, not from the selector's
    // current item. The roles match those that other methods read through currentData and
    // currentText.
    const QModelIndex row = m_switchInventoryModel->index(index, 0);
    const int kind = row.data(Qt::UserRole).toInt();
    const QString name = row.data(Qt::DisplayRole).toString();
    ZynPanelCalls& calls = PanelCalls();
    switch (kind) {
    case ZYN_INVENTORY_MICROPHONE:
        showSections(false, false, true);
        // QMap::value returns a default value for an unknown name and inserts nothing, so a lookup
        // here cannot add an empty entry to the project's map.
        calls.ExpressSetMicrophone(project->GetMicrophoneMap().value(name));
        break;
    case ZYN_INVENTORY_FLOWN_ARRAY:
    case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
    case ZYN_INVENTORY_COLUMN_ARRAY:
    case ZYN_INVENTORY_GRADIENT_ARRAY:
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        showSections(true, false, false);
        calls.ExpressSetLoudspeaker(FindSystemObject(name));
        break;
    case ZYN_INVENTORY_PROCESSOR: {
        showSections(false, true, false);
        calls.ExpressSetProcessor(project->GetProcessorMap().value(name));
        if (m_processorSettings) {
            m_processorSettings->SelectProcessor(name);
            m_processorSettings->show();
            if (QWidget* central = m_processorSettings->centralWidget())
                central->show();
        }
        // The selector's row, carried through the shared inventory model into
        // the processor table's filter.
        const QModelIndex tableRow
            = m_processorInventoryModel->mapFromSource(m_switchInventoryModel->mapToSource(row));
        // The processor table's filter may leave this processor out, and mapFromSource then
        // returns an invalid index. In that case the table keeps the selection it had.
        if (tableRow.isValid())
            m_ui->SignalProcessorTable->selectRow(tableRow.row());
        break;
    }
    case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
        showSections(true, false, false);
        calls.ExpressSetGroupedObject(FindTopObjectByName(name, ZYN_SYSTEM_GROUP_OBJECT));
        break;
    case ZYN_INVENTORY_GROUPED_MICROPHONES: {
        showSections(false, false, true);
        ZynObject* group = project->GetMicrophoneObject(name);
        // A group must really be an assembly. If the name resolves to a single microphone, the
        // cast fails and null is passed instead of that object.
        calls.ExpressUpdateObjectPosition(dynamic_cast<ZynObjectAssembly*>(group) ? group : nullptr);
        break;
    }
    default:
        break;
    }
}

void ZynHomePage::onComboBoxSwitchActivated(int index)
{
    TraceMethod("onComboBoxSwitchActivated");
    ZynCustomComboBox* selector = m_ui->comboBoxSwitch;
    // Id, kind and name are read before HighlightObject runs, so the steps after it still describe
    // the item that was activated even if highlighting moves the selector.
    const QString id = selector->currentData(ZynInventoryModel::Id).toString();
    const int kind = selector->currentData(Qt::UserRole).toInt();
    const QString name = selector->currentText();
    ZynProject* project = m_activeProject;
    ZynPanelCalls& calls = PanelCalls();
    // Microphones and microphone groups share one route, systems and loudspeaker groups the other;
    // a processor takes neither and just gets the refresh below. On both routes the position
    // controls follow the layer lock, and an empty id skips the highlight but not that step.
    if (project && (kind == ZYN_INVENTORY_MICROPHONE || kind == ZYN_INVENTORY_GROUPED_MICROPHONES)) {
        if (ZynObject* object = project->GetMicrophoneObject(name))
            calls.ExpressEnableMicrophonePosition(!object->IsLayerLocked());
        if (!id.isEmpty())
            HighlightObject(id, false, true, false, true, false);
    } else if (project && (isSystemKind(kind) || kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS)) {
        ZynObject* object = kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS
            ? FindTopObjectByName(name, ZYN_SYSTEM_GROUP_OBJECT)
            : FindSystemObject(name);
        if (object)
            calls.ExpressEnablePositionControls(!object->IsLayerLocked());
        if (!id.isEmpty())
            HighlightObject(id, true, false, false, true, false);
    }
    // The refresh is called directly because choosing the current item again changes no index, so
    // no index change would trigger it. It uses the selector's index as it stands after
    // highlighting, not the argument.
    onComboBoxSwitchCurrentIndexChanged(selector->currentIndex());
    if (kind == ZYN_INVENTORY_MICROPHONE)
        calls.ViewerSetCurrentProcessorIndex();
    Q_UNUSED(index)
}

void ZynHomePage::onGenLevelValueChanged(float level)
{
    TraceMethod("onGenLevelValueChanged");
    // The tool bar reports only the user's changes (the window writes it blocked).
    if (m_activeProject)
        m_activeProject->SetModified(true);
    // The pressure map and the viewer's level are updated without a project as well; the modified
    // flag is the one step that needs one.
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
    PanelCalls().ViewerSetGeneratorLevel(level);
}

// Fan-outs ----------------------------------------------------------------------------

void ZynHomePage::UpdateObjectSettings(bool clear)
{
    // Reloads the panel and express settings of the object in the selector. It places panels on
    // the page but does not raise the page or hide the other panels, so it can run while the user
    // is working elsewhere.
    const ZynRenderBatch batch;
    TraceMethod("UpdateObjectSettings");
    // A refresh asked for during a prediction is dropped, clear request included. The delete case
    // below is different: it is remembered.
    if (m_predictionThread && m_predictionThread->isRunning())
        return;
    // A delete in progress may have freed the objects the panels hold; the
    // refresh runs once the panels have forgotten them.
    if (m_deleteRunning) {
        m_objectSettingsPending = true;
        // Clear requests are merged with OR, because several refreshes may arrive during one
        // delete. Calls with false, true, false leave the flag true, so the request in the middle
        // is not lost by the single later refresh.
        m_objectSettingsPendingClear = m_objectSettingsPendingClear || clear;
        return;
    }
    ZynProject* project = m_activeProject;
    if (project && m_ui->comboBoxSwitch->isMultiple()) {
        // Several systems picked: the switch stands on no item, whose kind
        // would read as a microphone's.
        PutPanelOnPage(ZynPanelCalls::MultiplePanel);
        PanelCalls().CollectPickedSystems();
    } else if (project) {
        const QString name = m_ui->comboBoxSwitch->currentText();
        const int kind = m_ui->comboBoxSwitch->currentData(Qt::UserRole).toInt();
        // Zero or one picked object counts as single. The picked count is tested as well as the
        // selector's multiple state, because the two can differ: with two picked, loadSystem fills
        // the multiple panel even though the selector still names one item.
        const bool single = project->GetPickedObjectCount() < 2;
        ZynPanelCalls& calls = PanelCalls();
        auto loadSystem = [&](int panel) {
            if (single) {
                PutPanelOnPage(panel);
                calls.LoadObject(panel, name, false);
            } else {
                PutPanelOnPage(ZynPanelCalls::MultiplePanel);
                calls.CollectPickedSystems();
            }
        };
        switch (kind) {
        case ZYN_INVENTORY_MICROPHONE:
            PutPanelOnPage(ZYN_INVENTORY_MICROPHONE);
            calls.LoadObject(ZYN_INVENTORY_MICROPHONE, name, false);
            calls.ExpressSetMicrophone(project->GetMicrophoneMap().value(name));
            // This extra update is sent only while the measurement viewer floats in its own
            // window; for a docked viewer it is skipped.
            if (m_centralTabs && m_measurementViewer && m_centralTabs->isFloating(m_measurementViewer))
                calls.ExpressMicrophoneUpdates();
            break;
        // Individual loudspeakers bypass loadSystem, so their own panel is loaded even when
        // several objects are picked.
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            PutPanelOnPage(kind);
            calls.LoadObject(kind, name, false);
            calls.ExpressSetLoudspeaker(FindSystemObject(name));
            break;
        case ZYN_INVENTORY_FLOWN_ARRAY:
        case ZYN_INVENTORY_COLUMN_ARRAY:
        case ZYN_INVENTORY_GRADIENT_ARRAY:
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            loadSystem(kind);
            // The beam preview in the processor settings is refreshed after the column panel has
            // been loaded, and for column arrays alone.
            if (kind == ZYN_INVENTORY_COLUMN_ARRAY && m_processorSettings)
                m_processorSettings->UpdateBeamPreviewModel();
            calls.ExpressSetLoudspeaker(FindSystemObject(name));
            break;
        case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
            // The group is looked up before anything is placed, so a name that no longer matches a
            // group leaves the page and the express settings untouched.
            if (ZynObject* group = FindTopObjectByName(name, ZYN_SYSTEM_GROUP_OBJECT)) {
                loadSystem(ZYN_INVENTORY_GROUPED_LOUDSPEAKERS);
                calls.ExpressSetGroupedObject(group);
            }
            break;
        case ZYN_INVENTORY_GROUPED_MICROPHONES: {
            ZynObject* group = project->GetMicrophoneObject(name);
            if (dynamic_cast<ZynObjectAssembly*>(group)) {
                PutPanelOnPage(ZYN_INVENTORY_GROUPED_MICROPHONES);
                calls.LoadObject(ZYN_INVENTORY_GROUPED_MICROPHONES, name, false);
                calls.ExpressUpdateObjectPosition(group);
            }
            break;
        }
        default:
            break;
        }
    }
    // Runs last, after the panels were refreshed from the current selection, and also without a
    // project. The early returns above do not reach it.
    if (clear)
        OnClearButtonClicked();
}

void ZynHomePage::UpdateLSObjectSettings(QVector<ZynSystemObject*> objects, bool first, bool second)
{
    TraceMethod("UpdateLSObjectSettings");
    ZynPanelCalls& calls = PanelCalls();
    // The kind is worked out per object, not from the selector, because the list may mix kinds and
    // each change must reach the matching panel. Objects without an array are filtered out here.
    // The list is passed by value, so changes to the caller's list do not disturb the loop.
    for (ZynSystemObject* system : objects) {
        const int kind = inventoryKindOf(system);
        if (isSystemKind(kind))
            calls.ExpressChanged(kind, system->GetLoudSpeakerArray(), first, second);
    }
    // With more than one object the multiple panel is told as well, after the single panels have
    // received their changes.
    if (objects.size() > 1)
        calls.MultipleExpressChanged(first, second);
    if (second && m_measurementViewer)
        calls.ViewerClearLiveTrace(-1);
}

void ZynHomePage::UpdateLSObjectSettings(ZynObjectAssembly* group, bool flag)
{
    TraceMethod("UpdateLSObjectSettings");
    if (!m_activeProject)
        return;
    // The selector's kind decides which group panel is told, not the type of the group passed in.
    // If the selector stands on anything else, the change goes to no panel.
    const int kind = m_ui->comboBoxSwitch->currentData(Qt::UserRole).toInt();
    if (kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS || kind == ZYN_INVENTORY_GROUPED_MICROPHONES)
        PanelCalls().GroupExpressChanged(kind, group, flag);
}

void ZynHomePage::UpdateLSModel(bool first, bool second)
{
    TraceMethod("UpdateLSModel");
    ZynPanelCalls& calls = PanelCalls();
    // Tested first, because with several systems picked the selector stands on no item and its
    // kind would be misleading.
    if (m_ui->comboBoxSwitch->isMultiple()) {
        calls.UpdateModel(ZynPanelCalls::MultiplePanel, first, second);
        return;
    }
    const int kind = m_ui->comboBoxSwitch->currentData(Qt::UserRole).toInt();
    // The flown panel has its own route when first is set: its element table is read and
    // UpdateModel is not called, so second has no effect then. With first false it is handled like
    // the other kinds.
    if (kind == ZYN_INVENTORY_FLOWN_ARRAY) {
        if (first)
            calls.FlownReadElementTable();
        else
            calls.UpdateModel(kind, first, second);
    } else if (isSystemKind(kind) || kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS
        || kind == ZYN_INVENTORY_GROUPED_MICROPHONES) {
        calls.UpdateModel(kind, first, second);
    }
}

void ZynHomePage::UpdateLsOnEcIndexChanged()
{
    TraceMethod("UpdateLsOnEcIndexChanged");
    ZynPanelCalls& calls = PanelCalls();
    for (int panel : { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER,
             ZYN_INVENTORY_COLUMN_ARRAY, ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_POINT_SOURCE_ARRAY,
             ZYN_INVENTORY_N_POINT_SOURCE_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY }) {
        // isVisible is also false when a parent is hidden, so panels on a page that is not in
        // front are skipped. The list covers the single loudspeaker panels; the group, microphone
        // and multiple panels are not refreshed here.
        QWidget* widget = calls.PanelWidget(panel);
        if (widget && widget->isVisible())
            calls.RefreshStatus(panel);
    }
}

void ZynHomePage::UpdateLsTransform(const QString& systemName)
{
    TraceMethod("UpdateLsTransform");
    ZynSystemObject* system = FindSystemObject(systemName);
    ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr;
    const ZynSystemLoudSpeakerAnchor* anchor = array ? array->GetAnchor() : nullptr;
    // Copies the anchor's roll, tilt and toe to the system object, narrowed from the anchor's
    // values to float. Without a system, array or anchor the rotation is left alone. A non-null
    // anchor implies a non-null system, so no second test is needed.
    if (anchor)
        system->SetRotation(float(anchor->GetRoll()), float(anchor->GetTilt()), float(anchor->GetToe()));
}

void ZynHomePage::RebuildSpeakerMarkers(ZynSystemObject* system, ZynSystemLoudSpeakerArray* array)
{
    // The system must not be null; both callers check it. The array may be null, and the anchor
    // point then stays 0.
    ZynProject* project = m_activeProject;
    double zMinimum = 0.0;
    double zExtent = 0.0;
    int cogLineMode = 1;
    int anchorPoint = 0;
    if (project) {
        const ZynGridSettings* grid = project->GetGridSettings();
        // Two levels of fallback apply. A project without grid settings uses a minimum of -50 and
        // an extent of 200, whereas without a project both stay 0. The line mode falls back to 1
        // in either case.
        zMinimum = grid ? grid->zMin() : -50.0;
        zExtent = grid ? grid->zExtent : 200.0;
        cogLineMode = project->GetSettings() ? project->GetSettings()->COGExtentionSetting : 1;
        const ZynSystemLoudSpeakerAnchor* anchor = array ? array->GetAnchor() : nullptr;
        anchorPoint = anchor ? anchor->GetAnchorPoint() : 0;
    }
    system->UpdateSpeakerMarkers(zMinimum, zExtent, cogLineMode, anchorPoint);
}

void ZynHomePage::SetModelsChanged(ZynSystemLoudSpeakerArray* array)
{
    TraceMethod("SetModelsChanged");
    ZynSystemObject* system = array ? array->GetSystemObject() : nullptr;
    if (!system)
        return;
    // Markers are rebuilt before the express settings and the scene are refreshed, so both see the
    // new ones. This method does not mark the project as modified; UpdateSystemModel does.
    RebuildSpeakerMarkers(system, array);
    PanelCalls().ExpressRefreshArray(array);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(true, false, false);
}

void ZynHomePage::UpdateSystemModel(ZynSystemLoudSpeakerArray* array, double x, double y, double z)
{
    TraceMethod("UpdateSystemModel");
    ZynSystemObject* system = array ? array->GetSystemObject() : nullptr;
    if (!system)
        return;
    // Coordinates arrive in metres and are stored in millimetres, so an x of 1.5 becomes 1500. A
    // caller that already holds millimetres must convert first.
    const double factor = ZynUnitManager::GetUnitFactor(ZYN_METERS, ZYN_MILLIMETERS, ZYN_UNIT_DISTANCE);
    // Written before the markers are rebuilt, so the rebuild runs with the new position already in
    // the system object.
    system->SetCog(x * factor, y * factor, z * factor);
    RebuildSpeakerMarkers(system, array);
    PanelCalls().ExpressRefreshArray(array);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->UpdateScene(false, false, false);
    if (m_activeProject)
        m_activeProject->SetModified(true);
}

void ZynHomePage::removeLoudspeakerFromInventoryAndExpSettings(
    const QString& guid, const QString& name, ZYN_INVENTORY_TYPE type)
{
    TraceMethod("removeLoudspeakerFromInventoryAndExpSettings");
    // The inventory is keyed by guid and the express settings by name and type, so both
    // identifiers must belong to the same loudspeaker. The second removal runs even without an
    // inventory model.
    if (m_inventoryModel)
        m_inventoryModel->RemoveItem(guid);
    DeleteInventoryInExpressSettings(name, type);
}

// Undoable property edits --------------------------------------------------------------

void ZynHomePage::RecordSystemObjectTransform(const QString& id, bool begin)
{
    // One edit is bracketed by two calls with the same id: begin saves the transform before the
    // change, and the closing call turns the difference into a change of the project. Making the
    // edit before the begin call would save the new state as the old one.
    TraceMethod("RecordSystemObjectTransform");
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    if (begin) {
        // A begin without its end (a refused edit) is replaced by the next one.
        bool hide = false;
        project->SaveObjectTransform(id, hide);
        m_transformBracketId = id;
        return;
    }
    // An end has to match the open begin. After a begin for A, an end for B is logged and records
    // nothing, yet A stays open and its own end still works.
    if (m_transformBracketId.isEmpty() || m_transformBracketId != id) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
            QStringLiteral("Property change of %1 ended without its start; nothing recorded").arg(id));
        return;
    }
    // Cleared before the change is recorded, so a second end for the same id counts as unmatched
    // and cannot record the edit twice.
    m_transformBracketId.clear();
    project->ModifyObject(id, true, true, true, true, false);
}

// Advanced properties -----------------------------------------------------------------

void ZynHomePage::ShowAdvancedProperties()
{
    const ZynRenderBatch batch;
    TraceMethod("ShowAdvancedProperties");
    if (!m_advancedProperties)
        return;
    // Preview actors and fields of the previous object are removed first, so nothing of it remains
    // when the panel comes back on the page.
    m_advancedProperties->RemovePreviewActors(true);
    m_advancedProperties->Reset();
    PutPanelOnPage(ZynPanelCalls::AdvancedPanel);
    showPropertiesPanel();
    // The count of exactly one also protects first(), which must not be called on an empty list.
    // With none or several picked, there is no single primitive to show and the dimension fields
    // are reset.
    if (m_activeProject && m_activeProject->GetPickedObjectCount() == 1) {
        m_advancedProperties->LoadPrimitive(
            m_activeProject->GetObject(m_activeProject->GetPickedObjectIds().first()));
    } else {
        m_advancedProperties->ResetDimensionFields(true);
    }
    repaint();
}

void ZynHomePage::RefreshAdvancedProperties(bool refresh)
{
    const ZynRenderBatch batch;
    TraceMethod("RefreshAdvancedProperties");
    if (!m_advancedProperties)
        return;
    // Switches the preview actors on or off; the fields, the loaded primitive and the panel's
    // place on the page are not touched.
    if (refresh)
        m_advancedProperties->ShowPreviewActors();
    else
        m_advancedProperties->RemovePreviewActors(false);
}

// The model-view page shown or hidden -----------------------------------------------------

void ZynHomePage::ToolBarVisible(bool visible)
{
    // Besides the tool bar, this brings the properties panel, the visible previews, the tool
    // states and the views in line with the page just shown or left. Most of these steps run for
    // both values of visible.
    TraceMethod("ToolBarVisible");
    if (ZynToolBar* toolBar = GetToolBar()) {
        toolBar->bandwidth->setEnabled(visible);
        toolBar->freqRange->setEnabled(visible);
        toolBar->predictionFreq->setEnabled(visible);
    }
    // Enabled for both values of visible, unlike the three tool bar fields above.
    EnablePredictButton(true);
    ZynProject* project = m_activeProject;
    if (project && m_advancedProperties) {
        const QList<ZynObject*> picked = project->GetPickedObjects();
        bool systemPicked = false;
        for (ZynObject* object : picked)
            systemPicked = systemPicked || object->GetObjectType() == ZYN_SYSTEM_OBJECT;
        // The type is -1 unless the list holds exactly one object, so the type test below also
        // guarantees that first() is valid.
        const int type = picked.size() == 1 ? int(picked.first()->GetObjectType()) : -1;
        // One picked object that is neither a system nor a group is loaded into the advanced
        // panel. None, or several without a system among them, reset the fields and hide the
        // settings panels. A single system or group, or a mix with a system, matches neither
        // branch, so its panel stays.
        if (project->GetPickedObjectCount() == 1 && type != -1 && type != ZYN_SYSTEM_OBJECT
            && type != ZYN_SYSTEM_GROUP_OBJECT) {
            m_advancedProperties->Reset();
            PutPanelOnPage(ZynPanelCalls::AdvancedPanel);
            m_advancedProperties->LoadPrimitive(picked.first());
            showPropertiesPanel();
        } else if (project->GetPickedObjectCount() != 1 && !systemPicked) {
            m_advancedProperties->ResetDimensionFields(true);
            HideObjectSettingsPanels();
        }
    }
    ZynPanelCalls& calls = PanelCalls();
    for (int panel : AllPanels) {
        // Previews are rebuilt for visible panels alone, which avoids work for panels the user
        // cannot see.
        QWidget* widget = calls.PanelWidget(panel);
        if (widget && widget->isVisible())
            calls.RebuildPreview(panel);
    }
    if (m_centralTabs) {
        const ZYN_CENTRAL_WIDGETS_TABS focus = m_centralTabs->getCentralTabInFocus();
        // Tools change for these two tabs alone, with true meaning that object settings is in
        // front. For another tab they keep their state.
        if (focus == ZYN_MODEL_VIEW_TAB || focus == ZYN_OBJECT_SETTINGS_TAB)
            EnableToolsforObjectSettings(focus == ZYN_OBJECT_SETTINGS_TAB);
    }
    m_ui->cursorPositionWidget->setVisible(visible);
    ZynStatusBar::GetInstance(this)->SetStatusText(
        visible ? QStringLiteral("Hold Shift to pan, Space to orbit") : QString(), false);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance()) {
        canvas->RenderViews();
        canvas->UpdateScene(false, false, false);
    }
}

// Point tables and primitives ---------------------------------------------------------------

void ZynHomePage::UpdateFreeDrawPointsUI(QList<double> points, bool append)
{
    TraceMethod("UpdateFreeDrawPointsUI");
    // The list is a flat run of x, y, z values in metres. Scaling in place is harmless to the
    // caller, because the parameter is a copy.
    const double factor = ZynUnitManager::MetresToDisplay();
    for (double& value : points)
        value *= factor;
    LoadFreeDrawPoints(std::vector<double>(points.begin(), points.end()), false);
    if (points.isEmpty() || !append || !m_propertiesTab)
        return;
    // The table shows the current unit; the cursor position is in metres.
    const double cursor[3] = { m_lastMousePosition[0] * factor, m_lastMousePosition[1] * factor,
        m_lastMousePosition[2] * factor };
    // Three values make a point, so the quotient is the index just past the last one. Six values
    // fill rows 0 and 1, and the cursor position goes into row 2.
    const int row = points.size() / 3;
    double existing[3];
    // If that row already exists, as from an earlier cursor move, it is overwritten; otherwise it
    // is inserted. Repeated calls therefore update one trailing row instead of adding more.
    if (m_propertiesTab->GetFreeDrawRowPoint(row, existing))
        m_propertiesTab->SetFreeDrawPoint(cursor, row);
    else
        m_propertiesTab->InsertFreeDrawRow(cursor, row);
    // The properties tab's panels live in the side bar.
    if (auto* table = findChild<QTableWidget*>(QStringLiteral("freeDrawGeometryTable")))
        m_propertiesTab->SetCurrentFreeDrawRow(table->model()->index(row, 0));
}

void ZynHomePage::UpdateMultiLevelUI(QList<double> points)
{
    TraceMethod("UpdateMultiLevelUI");
    // The values are passed on unscaled, in contrast to UpdateFreeDrawPointsUI, and the second
    // argument marks them as multi-level.
    LoadFreeDrawPoints(std::vector<double>(points.begin(), points.end()), true);
}

void ZynHomePage::SetPropertiesOnUI(ZYN_OBJECT_TYPE type)
{
    TraceMethod("SetPropertiesOnUI");
    // Types without an insert tool keep ZYN_TOOL_NONE. The views then keep their current tool,
    // while the default properties below are still applied.
    ZynTools tool = ZYN_TOOL_NONE;
    switch (type) {
    case ZYN_CUBOID:
        tool = ZYN_TOOL_INSERT_CUBOID;
        break;
    case ZYN_CYLINDER:
        tool = ZYN_TOOL_INSERT_CYLINDER;
        break;
    case ZYN_RECTANGLE:
        tool = ZYN_TOOL_INSERT_RECTANGLE;
        break;
    case ZYN_HALF_OCTAGON:
        tool = ZYN_TOOL_INSERT_HALF_OCTAGON;
        break;
    case ZYN_TRAPEZOID:
        tool = ZYN_TOOL_INSERT_TRAPEZOID;
        break;
    case ZYN_ELLIPSE:
        tool = ZYN_TOOL_INSERT_ELLIPSE;
        break;
    default:
        break;
    }
    if (tool != ZYN_TOOL_NONE)
        SetActiveToolOnAllViews(tool);
    if (!m_propertiesTab)
        return;
    if (QWidget* apply = findChild<QWidget*>(QStringLiteral("applyPrimitive")))
        apply->hide();
    // The defaults belong to this function and are destroyed when it returns, so
    // ApplyPrimitiveProperties has to take what it needs during the call and must not keep the
    // pointer.
    std::unique_ptr<ZynPrimitiveProperties> defaults(ZynPrimitiveProperties::CreateDefault(type));
    m_propertiesTab->ApplyPrimitiveProperties(defaults.get());
}

void ZynHomePage::UpdatePrimitivePropertiesTab(ZYN_OBJECT_TYPE type)
{
    if (m_propertiesTab)
        m_propertiesTab->SetupForPrimitiveType(type, false);
}

ZynPrimitiveProperties* ZynHomePage::getPrimitiveProperties()
{
    // Null without a properties tab, so callers have to test the result.
    return m_propertiesTab ? m_propertiesTab->GetPanelProperties() : nullptr;
}

// Column beams, centre lines, superseded loudspeakers -----------------------------------------

void ZynHomePage::UpdateVESKBeamLines(const QString& processor)
{
    TraceMethod("UpdateVESKBeamLines");
    // Only the beams of the column panel's preview copy: rebuilding the preview
    // would clear the shared view while another panel shows it.
    if (m_columnSettings)
        m_columnSettings->UpdateBeamLines();
    // The argument is looked up as a system name. Its beams are reset, and the scene updated, when
    // the name leads to a VESK system; the panel's beam lines above were refreshed regardless.
    ZynSystemObject* system = FindSystemObject(processor);
    if (system && system->IsVeskLoudSpeaker()) {
        system->ResetBeamDisplay();
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->UpdateScene(false, false, false);
    }
}

void ZynHomePage::UpdateLoudpeakerCenterLine()
{
    TraceMethod("UpdateLoudpeakerCenterLine");
    if (!m_activeProject)
        return;
    // The lines are updated before the views are rendered, so the new positions show at once.
    m_activeProject->UpdateAllCenteralLines();
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
}

void ZynHomePage::UpdateIndividualLoudspeaker(const QStringList& ids)
{
    TraceMethod("UpdateIndividualLoudspeaker");
    if (!m_activeProject)
        return;
    // Each one through the delete command, as if picked in the inventory:
    // the views, panels, undo history and inventory follow.
    for (const QString& id : ids) {
        // The row is looked up afresh for each id, because every delete can shift the rows that
        // follow. Ids that are gone, or that belong to another inventory kind, are skipped.
        const QModelIndex row = m_loudspeakerInventoryModel->FindById(id);
        if (!row.isValid()
            || row.data(ZynInventoryModel::InventoryType).toInt() != ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER)
            continue;
        // The delete command works on the current selection, so the old one is cleared first;
        // otherwise loudspeakers the user had picked could be deleted too. Selecting and
        // highlighting must both come before the delete.
        m_ui->LoudSpeakerTable->clearSelection();
        m_ui->LoudSpeakerTable->selectRow(row.row());
        HighlightObject(id, true, false, false, true, false);
        OnDeleteKeyPress();
    }
}

// Express-settings processor table -------------------------------------------------------------

void ZynHomePage::resizeExpressSettingsColumns()
{
    QTableView* table = m_ui->SignalProcessorTable;
    const int rows = table->model() ? table->model()->rowCount() : 0;
    // Takes row 0 as the height of all rows. With a header of 25 and five rows of 30, 175 is
    // needed: a table 150 high scrolls and gets columns of 102 and 102, while one exactly 175 high
    // does not and gets 106 and 105. The narrower columns leave room for the scroll bar.
    const int needed = table->horizontalHeader()->height() + (rows > 0 ? table->rowHeight(0) * rows : 0);
    const bool scrolls = table->height() < needed;
    table->setColumnWidth(0, scrolls ? 102 : 106);
    table->setColumnWidth(1, scrolls ? 102 : 105);
}

// Application-mode changes ----------------------------------------------------------------------

void ZynHomePage::ApplyModeToOpenProjects()
{
    // Copies the application mode and mesh type of the active project to the other open ones; the
    // rest of their settings stays their own. Without an active project or its settings there is
    // nothing to copy from.
    ZynProject* active = m_activeProject;
    if (!active || !active->GetSettings())
        return;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    for (int i = 0; i < manager->GetProjectCount(); ++i) {
        ZynProject* project = manager->GetProject(i);
        if (!project || project == active || !project->GetSettings())
            continue;
        project->GetSettings()->applicationMode = active->GetSettings()->applicationMode;
        project->GetSettings()->meshType = active->GetSettings()->meshType;
    }
}

void ZynHomePage::RefreshSystemsAfterModeChange()
{
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        // A local copy of the map, so the loop does not depend on the project's map staying
        // unchanged while the inventory and selector are updated.
        const QMap<QString, ZynSystemLoudSpeakerArray*> arrays = project->GetArrayMap(kind);
        for (ZynSystemLoudSpeakerArray* array : arrays) {
            ZynSystemObject* system = array ? array->GetSystemObject() : nullptr;
            if (!system)
                continue;
            // Whether the system can be picked in the new mode decides all that follows. A
            // pickable one is shown in the inventory and added to the express selector; another is
            // hidden, taken out of the selector, and the open properties are closed.
            const bool pickable = system->IsPickable();
            m_inventoryModel->SetVisible(system->GetGUID(), pickable);
            if (pickable) {
                AddInventorytoExpressSettings(
                    system->GetName(), system->GetGUID(), ZYN_INVENTORY_TYPE(kind), true);
            } else {
                DeleteInventoryInExpressSettings(system->GetName(), ZYN_INVENTORY_TYPE(kind));
                HideAllProperties();
            }
        }
    }
    for (const QString& name : project->GetMicrophoneNames()) {
        ZynObject* microphone = project->GetMicrophoneObject(name);
        // Just the microphones that cannot be picked are handled: they are hidden in the
        // inventory. Pickable ones keep the visibility they have, and the express selector is not
        // changed here.
        if (microphone && !microphone->IsPickable()) {
            m_inventoryModel->SetVisible(microphone->GetGUID(), false);
            HideAllProperties();
        }
    }
    // Selections are dropped once visibility is settled, so no table keeps a hidden row selected,
    // and the settings panels are then hidden because their object may no longer be available.
    m_ui->LoudSpeakerTable->clearSelection();
    m_ui->microPhonesTableWidget->clearSelection();
    m_ui->GeometryTable->clearSelection();
    HideObjectSettingsPanels();
}
