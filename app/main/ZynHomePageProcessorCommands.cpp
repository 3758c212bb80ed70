// The main window's processor commands: inserting a processor or a column
// system's own processor, renaming a processor or one of its output channels,
// the column loudspeaker's processor following its system's name, the current
// captions and the express rename.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"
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
#include "dialogs/processors/ZynSignalProcessorManagement.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynInventoryModel.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "ui_ZynHomePage.h"

#include <QComboBox>
#include <QLabel>

#include <utility>

// Everything after AddSignalProcessor depends on its result: a null return skips the log, the
// inventory, the panels and the modified flag together. The panels are optional and are tested one
// by one, so a missing one does not stop the others from being updated.
void ZynHomePage::onInsertSignalProcessor(const QString& type, const QString& name)
{
    TraceMethod("onInsertSignalProcessor");
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // A refused name or type was told to the user and changes nothing.
    if (ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor(type, name)) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_GENERAL, QStringLiteral("Inserted Signal Processor: ") + name);
        if (m_processorSettings)
            m_processorSettings->ShowDeviceOverviewTab();
        // The identifier comes from the new processor, not from its name.
        // RequestVESKProcessorRename later finds the inventory item by this same identifier, so
        // the two have to match.
        InsertProcessorToInventory(type, name, processor->GetIdentifier(), true);
        if (m_processorSettings) {
            m_processorSettings->SetCurrentOutput(0);
            // The new processor is shown: its library starts with "Factory Defaults".
            m_processorSettings->on_createNew_clicked();
        }
        if (m_processorInsert)
            m_processorInsert->close();
        if (m_measurementViewer)
            m_measurementViewer->SelectProcessor(name);
        // The management table is refreshed just while it is on screen.
        if (m_processorManagement && m_processorManagement->isVisible())
            m_processorManagement->UpdateProcessorTable();
        if (m_measurementViewer)
            m_measurementViewer->DisplayDefaultProcessorGraphs();
        project->SetModified(true);
    }
}

void ZynHomePage::onInsertVESKSignalProcessor(const QString& type, const QString& name)
{
    // A column system's own processor: no general log, no snapshot and the
    // modified flag is left to the caller that built the system.
    TraceMethod("onInsertVESKSignalProcessor");
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // A column asks for its processor more than once (its build and its
    // insert page): the one it has stays, with its settings.
    if (const ZynDeviceConfigurationSettings* existing = project->GetSignalProcessor(name);
        existing && existing->GetDeviceType() == type)
        return;
    // Reached when the name is free or belongs to a processor of another type. In the second case
    // AddSignalProcessor decides; if it returns null, neither the inventory nor the viewer is
    // touched.
    if (ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor(type, name)) {
        InsertProcessorToInventory(type, name, processor->GetIdentifier(), true);
        if (m_measurementViewer)
            m_measurementViewer->SelectProcessor(name);
    }
}

// Carries a channel's new name into the places that store it as text: the array elements, the rear
// output of gradient arrays and the open panels. Processor and channel must both match, because
// two processors can have channels of the same name. Renaming "Out 1" to "Left" on "A" changes an
// element set to "A" and "Out 1", but not one set to "B" and "Out 1".
void ZynHomePage::onProcessorChannelRenamed(
    const QString& processor, const QString& oldName, const QString& newName)
{
    TraceMethod("onProcessorChannelRenamed");
    ZynProject* project = m_activeProject;
    if (!project)
        return;
    // Column arrays keep their channels.
    const int kinds[] = { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
        ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
        ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_GRADIENT_ARRAY };
    for (int kind : kinds) {
        for (ZynSystemLoudSpeakerArray* array : project->GetArrayMap(kind)) {
            if (!array)
                continue;
            for (ZynLoudSpeakerElement& element : array->GetElements())
                if (element.GetProcessorName() == processor && element.GetOutputChannelName() == oldName)
                    element.SetOutputChannelName(newName);
        }
    }
    // Gradient arrays hold a second assignment for the rear, outside their elements, so the loop
    // above does not reach it. The cast gives null for a null entry or another array class, and
    // both are skipped.
    for (ZynSystemLoudSpeakerArray* array : project->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY)) {
        auto* gradient = dynamic_cast<ZynGradientLoudSpeakerArray*>(array);
        if (gradient && gradient->GetRearProcessorName() == processor
            && gradient->GetRearOutputChannel() == oldName)
            gradient->SetRearOutputChannel(newName);
    }
    // Keyed by processor, then by old channel name: for the example of "A" above it holds "A" ->
    // ("Out 1" -> "Left"). The panels get it after the project's arrays already carry the new
    // name.
    const QHash<QString, QHash<QString, QString>> renames { { processor, { { oldName, newName } } } };
    if (m_lsInsert)
        m_lsInsert->UpdateOutputChannelOptions(renames);
    if (m_columnSettings)
        m_columnSettings->UpdateOutputChannelOptions(renames);
    if (m_individualSettings)
        m_individualSettings->UpdateOutputChannelOptions(renames);
    if (m_gradientSettings)
        m_gradientSettings->UpdateOutputChannelOptions(renames);
    // Set even when no element used the channel.
    project->SetModified(true);
}

void ZynHomePage::OnUpdateAldrenNodeInProcessorSettings()
{
    TraceMethod("OnUpdateAldrenNodeInProcessorSettings");
    if (m_processorSettings)
        m_processorSettings->UpdateAldrenNode();
}

void ZynHomePage::UpdateProcessorListInMV()
{
    TraceMethod("UpdateProcessorListInMV");
    if (m_measurementViewer)
        m_measurementViewer->UpdateProcessorList();
}

// The hash maps an old processor name to its new one, as in { "Col A" -> "Col B" }. Panels that do
// not exist are passed over.
void ZynHomePage::UpdateProcessorListInObjSet(const QHash<QString, QString>& renames)
{
    if (m_lsInsert)
        m_lsInsert->UpdateProcessorOptions(renames);
    if (m_flownSettings)
        m_flownSettings->UpdateProcessorOptions(renames);
    if (m_pointSourceSettings)
        m_pointSourceSettings->UpdateProcessorOptions(renames);
    if (m_nPointSourceSettings)
        m_nPointSourceSettings->UpdateProcessorOptions(renames);
    if (m_gradientSettings)
        m_gradientSettings->UpdateProcessorOptions(renames);
    if (m_individualSettings)
        m_individualSettings->UpdateProcessorOptions(renames);
    if (m_columnSettings)
        m_columnSettings->UpdateProcessorOptions(renames);
    if (m_groundStackedSettings)
        m_groundStackedSettings->UpdateProcessorOptions(renames);
}

// An empty hash asks the panels to refresh their processor lists with no name to translate.
void ZynHomePage::UpdateProcessorListInObjSet()
{
    UpdateProcessorListInObjSet(QHash<QString, QString>());
}

// Makes a column's processor follow a new system name. If no processor has the requested name, the
// current one is renamed first; if one already has it, the rename is skipped and the column
// elements are simply pointed at it. From "Col A" to "Col B" with "Col B" present, "Col A" stays
// in the project and the elements that used it move to "Col B".
void ZynHomePage::RequestVESKProcessorRename(const QString& current, const QString& requested)
{
    ZynProject* project = m_activeProject;
    if (!project || requested == current)
        return;
    if (!project->GetSignalProcessor(requested)) {
        ZynDeviceConfigurationSettings* processor = project->GetSignalProcessor(current);
        // A valid item implies that the processor was found, which is why the branch below can use
        // the pointer without testing it. With no inventory item the project is renamed directly,
        // and the settings panel then has to be told here.
        const QModelIndex item
            = processor ? m_inventoryModel->FindById(processor->GetIdentifier()) : QModelIndex();
        if (item.isValid()) {
            // The inventory rename reaches onSignalProcessorTableItemRenamed,
            // which renames the processor in the project (or restores the item).
            m_inventoryModel->RenameItemById(processor->GetIdentifier(), requested);
        } else if (project->RenameSignalProcessor(requested, current)) {
            if (m_processorSettings)
                m_processorSettings->RenameProcessor(requested, current);
        } else {
            return;
        }
        // The inventory path returns no result, so success is read from the project: if the old
        // name can still be found, the rename did not happen. Leaving here keeps the panels and
        // the column elements on the old name, which is still the valid one.
        if (project->GetSignalProcessor(current))
            return; // refused
        UpdateProcessorListInObjSet({ { current, requested } });
        if (m_measurementViewer)
            m_measurementViewer->UpdateProcessorList();
        if (m_rename)
            m_rename->close();
    }
    // Elements refer to their processor by name, so they have to be changed along with it or they
    // would point at a name that is gone. This also runs when the rename above was skipped.
    for (ZynSystemLoudSpeakerArray* array : project->GetArrayMap(ZYN_INVENTORY_COLUMN_ARRAY)) {
        if (!array)
            continue;
        for (ZynLoudSpeakerElement& element : array->GetElements())
            if (element.GetProcessorName() == current)
                element.SetProcessorName(requested);
    }
    // Uses the new name, since by now the processor is registered under it.
    if (project->GetSignalProcessor(requested))
        ClearMeasurementLiveTrace(requested);
}

void ZynHomePage::VeskModelChange(const QString& model, const QString& name)
{
    TraceMethod("VeskModelChange");
    CalModelChange(model, name);
}

// An empty caption for the index leaves the labels as they are.
void ZynHomePage::UpdateVoltChangedInObjSettings(int index)
{
    TraceMethod("UpdateVoltChangedInObjSettings");
    const QString caption = CurrentCaptionForVoltage(index);
    if (caption.isEmpty())
        return;
    // The current column's caption of each panel that has one (the
    // N-point-source panel's too).
    const std::pair<QWidget*, const char*> captions[] = {
        { m_flownSettings, "flownEcLabel" },
        { m_groundStackedSettings, "groundEcLabel" },
        { m_gradientSettings, "gradientEcLabel" },
        { m_individualSettings, "indivEcLabel" },
        { m_columnSettings, "indivEcLabel" },
        { m_pointSourceSettings, "pointSrcEcLabel" },
        { m_nPointSourceSettings, "pointSrcEcLabel" },
    };
    // Labels are looked up by object name inside their own panel, so "indivEcLabel" can serve two
    // panels without a clash. A missing panel or a name that matches no label is skipped silently,
    // so renaming a label in a form means changing the table above too.
    for (const auto& [panel, name] : captions) {
        if (QLabel* label = panel ? panel->findChild<QLabel*>(QLatin1String(name)) : nullptr)
            label->setText(caption);
    }
}

// Opens the rename popup for the row selected in the combo box. A row carries its inventory kind
// in UserRole, its identifier in UserRole + 1 and its name as the text.
void ZynHomePage::onExpressSettingsRenameClicked()
{
    ZynProject* project = m_activeProject;
    if (!project || !m_rename)
        return;
    QComboBox* selector = m_ui->comboBoxSwitch;
    const int row = selector->currentIndex();
    if (row < 0)
        return;
    // A row whose data is not a number counts as kind 0, which lies outside the loudspeaker range
    // below.
    bool converts = false;
    int kind = selector->itemData(row, Qt::UserRole).toInt(&converts);
    if (!converts)
        kind = 0;
    const QString id = selector->itemData(row, Qt::UserRole + 1).toString();
    const QString name = selector->itemText(row);
    const bool microphone = kind == ZYN_INVENTORY_MICROPHONE || kind == ZYN_INVENTORY_GROUPED_MICROPHONES;
    // The range depends on the numeric values of the inventory kinds: 1 and 7 pass, while 8 passes
    // just if it equals one of the named kinds. Renumbering the kinds would change which rows can
    // be renamed.
    const bool loudspeaker = (kind >= 1 && kind <= 7) || kind == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS;
    if (microphone || loudspeaker) {
        // Microphones and loudspeakers are scene objects, so they must exist and must not sit on a
        // locked layer; an object without a layer may be renamed. Processors skip this test.
        ZynObject* object = project->GetObject(id);
        if (!object || (object->GetLayer() && object->GetLayer()->IsLocked()))
            return;
    } else if (kind != ZYN_INVENTORY_PROCESSOR) {
        return;
    }
    m_rename->ShowPopup(ZYN_RENAME_OBJECT, name, id, nullptr);
}

// Here the key is an inventory identifier, the same one the express rename hands to the popup. The
// rename goes through the inventory model instead of changing the project directly; other popup
// kinds are ignored.
void ZynHomePage::OnRenameOpSuccess(const QString& newName, ZYN_CUSTOM_RENAME_POP_UP kind, const QString& key)
{
    if (kind == ZYN_RENAME_OBJECT)
        m_inventoryModel->RenameItemById(key, newName);
}
