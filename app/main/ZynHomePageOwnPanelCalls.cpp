// The window's own panel calls: each forwards to the panel, the express
// settings, the measurement viewer or the visual-aid dialog it names, and
// does nothing when that member does not exist.
#include "main/ZynHomePage.h"

#include "dialogs/loudspeakers/advanced/ZynAdvancedProperties.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroupedMicObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynIndividualLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynNPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynPointSourceLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynVESKLSObjectSettings.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "main/ZynPanelFillScope.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "panels/ZynMultilevelVisualAidInsert.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <memory>

// Turns a panel number into a call on the matching settings widget of ZynHomePage. PanelWidget
// does the lookup, and the methods that switch over panel numbers use its null result as their
// guard, so the typed member used in the matching case is known to exist. A number without a case
// ends in the default branch and has no effect. Calls that refill a panel hold a ZynPanelFillScope
// until they return. The window's pointers are read afresh on each call and never cached here.
// PanelCalls builds the object on first use, and SetPanelCallsForTesting can replace it.
class ZynHomePageOwnPanelCalls : public ZynPanelCalls
{
public:
    // Stores only the reference and reads no panel pointer yet, so the object may be built before
    // the panels are, and a panel created later is found by the next call.
    explicit ZynHomePageOwnPanelCalls(ZynHomePage& window)
        : w(window)
    { }

    // The lookup the other methods guard themselves with. Null has two meanings that callers do
    // not tell apart: the number has no case here, or the window's member for it is null. A new
    // panel needs a case here as well as in each switch below that should serve it, because
    // without this one the guard returns before the switch is reached.
    QWidget* PanelWidget(int panel) override
    {
        switch (panel) {
        case ZYN_INVENTORY_MICROPHONE:
            return w.m_microphoneSettings;
        case ZYN_INVENTORY_FLOWN_ARRAY:
            return w.m_flownSettings;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            return w.m_individualSettings;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            return w.m_columnSettings;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            return w.m_gradientSettings;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            return w.m_groundStackedSettings;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            return w.m_pointSourceSettings;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            return w.m_nPointSourceSettings;
        case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
            return w.m_groupedSettings;
        case ZYN_INVENTORY_GROUPED_MICROPHONES:
            return w.m_groupedMicSettings;
        case MultiplePanel:
            return w.m_multipleSettings;
        case AdvancedPanel:
            return w.m_advancedProperties;
        // ExpressPanel has no case and ends here, so the express settings tab cannot be reached
        // through this lookup. UpdateLayersList handles that number before it asks.
        default:
            return nullptr;
        }
    }

    // Fills one panel from the object called name. The two microphone panels take it through
    // updatingValues, the loudspeaker panels through updateObjectSettings. MultiplePanel and
    // AdvancedPanel pass the guard but match no case, so nothing is loaded for them; the multiple
    // panel is filled by CollectPickedSystems, which needs no name.
    void LoadObject(int panel, const QString& name, bool blockSignals) override
    {
        QWidget* widget = PanelWidget(panel);
        if (!widget)
            return;
        // Must be a named local: it lasts until the method returns and so spans the whole load.
        // Being declared before the signal blocker, it is also destroyed after it, so the panel's
        // signals are restored while the scope is still open.
        const ZynPanelFillScope filling(widget);
        // A QSignalBlocker given null blocks nothing, which makes the blocking optional without a
        // second code path. It silences signals sent by the panel widget itself, not those of its
        // child widgets, and on return puts back the blocked state it found.
        const QSignalBlocker blocker(blockSignals ? widget : nullptr);
        switch (panel) {
        case ZYN_INVENTORY_MICROPHONE:
            w.m_microphoneSettings->updatingValues(name);
            break;
        case ZYN_INVENTORY_GROUPED_MICROPHONES:
            w.m_groupedMicSettings->updatingValues(name);
            break;
        case ZYN_INVENTORY_FLOWN_ARRAY:
            w.m_flownSettings->updateObjectSettings(name);
            break;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            w.m_individualSettings->updateObjectSettings(name);
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            w.m_columnSettings->updateObjectSettings(name);
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            w.m_gradientSettings->updateObjectSettings(name);
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            w.m_groundStackedSettings->updateObjectSettings(name);
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            w.m_pointSourceSettings->updateObjectSettings(name);
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            w.m_nPointSourceSettings->updateObjectSettings(name);
            break;
        case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
            w.m_groupedSettings->updateObjectSettings(name);
            break;
        default:
            break;
        }
    }

    // Takes no name or list: the multiple panel gathers the picked systems itself. The scope is
    // opened ahead of the null test, so it is handed a null pointer when the panel does not exist.
    void CollectPickedSystems() override
    {
        const ZynPanelFillScope filling(w.m_multipleSettings);
        if (w.m_multipleSettings)
            w.m_multipleSettings->updateObjectSettings();
    }

    // Makes a panel let go of the object it shows. Unlike LoadObject it opens no fill scope, so
    // whatever the panel does while clearing runs outside one. AdvancedPanel passes the guard but
    // has no case and is left as it is.
    void ClearCurrentObject(int panel) override
    {
        if (!PanelWidget(panel))
            return;
        switch (panel) {
        // The microphone panel is the exception in this switch: its call is ClearSelection, while
        // the other cases use ClearCurrentObject.
        case ZYN_INVENTORY_MICROPHONE:
            w.m_microphoneSettings->ClearSelection();
            break;
        case ZYN_INVENTORY_FLOWN_ARRAY:
            w.m_flownSettings->ClearCurrentObject();
            break;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            w.m_individualSettings->ClearCurrentObject();
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            w.m_columnSettings->ClearCurrentObject();
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            w.m_gradientSettings->ClearCurrentObject();
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            w.m_groundStackedSettings->ClearCurrentObject();
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            w.m_pointSourceSettings->ClearCurrentObject();
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            w.m_nPointSourceSettings->ClearCurrentObject();
            break;
        case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
            w.m_groupedSettings->ClearCurrentObject();
            break;
        case ZYN_INVENTORY_GROUPED_MICROPHONES:
            w.m_groupedMicSettings->ClearCurrentObject();
            break;
        case MultiplePanel:
            w.m_multipleSettings->ClearCurrentObject();
            break;
        default:
            break;
        }
    }

    // Passes a change made in the express settings to the panel of a single loudspeaker system.
    // The array pointer and both flags go on unchecked and unchanged. Groups and the multiple
    // panel take different arguments and have their own methods, GroupExpressChanged and
    // MultipleExpressChanged; their numbers fall to the default here.
    void ExpressChanged(int panel, ZynSystemLoudSpeakerArray* array, bool first, bool second) override
    {
        if (!PanelWidget(panel))
            return;
        // Opened only after the guard, so the scope gets an existing widget here.
        const ZynPanelFillScope filling(PanelWidget(panel));
        switch (panel) {
        case ZYN_INVENTORY_FLOWN_ARRAY:
            w.m_flownSettings->onExpressSettingsChanged(array, first, second);
            break;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            w.m_individualSettings->onExpressSettingsChanged(array, first, second);
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            w.m_columnSettings->onExpressSettingsChanged(array, first, second);
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            w.m_gradientSettings->onExpressSettingsChanged(array, first, second);
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            w.m_groundStackedSettings->onExpressSettingsChanged(array, first, second);
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            w.m_pointSourceSettings->onExpressSettingsChanged(array, first, second);
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            w.m_nPointSourceSettings->onExpressSettingsChanged(array, first, second);
            break;
        default:
            break;
        }
    }

    // Counterpart of ExpressChanged for the multiple panel. It carries no array, as the panel
    // works on its own selection, and the scope is again opened before the null test.
    void MultipleExpressChanged(bool first, bool second) override
    {
        const ZynPanelFillScope filling(w.m_multipleSettings);
        if (w.m_multipleSettings)
            w.m_multipleSettings->onExpressSettingsChanged(first, second);
    }

    // Serves the two group panels only. The flag reaches the loudspeaker group panel and is
    // dropped for a microphone group, whose handler takes just the group.
    void GroupExpressChanged(int panel, ZynObjectAssembly* group, bool flag) override
    {
        // The scope follows the panel number and not the branches below. For the number of a flown
        // array, for example, it is opened on that panel although neither branch then runs; for a
        // number without a widget it is given null.
        const ZynPanelFillScope filling(PanelWidget(panel));
        // Each branch tests its own member, since there is no early return on a null PanelWidget
        // in this method.
        if (panel == ZYN_INVENTORY_GROUPED_LOUDSPEAKERS && w.m_groupedSettings)
            w.m_groupedSettings->onExpressSettingsChanged(group, flag);
        else if (panel == ZYN_INVENTORY_GROUPED_MICROPHONES && w.m_groupedMicSettings)
            w.m_groupedMicSettings->onExpressSettingsChanged(group);
    }

    // Forwards both flags to UpdateLSModel. Groups of either kind and the multiple panel are
    // served too, so this switch covers more than ExpressChanged does. The single microphone panel
    // has no case and keeps its state.
    void UpdateModel(int panel, bool first, bool second) override
    {
        if (!PanelWidget(panel))
            return;
        const ZynPanelFillScope filling(PanelWidget(panel));
        switch (panel) {
        case ZYN_INVENTORY_FLOWN_ARRAY:
            w.m_flownSettings->UpdateLSModel(first, second);
            break;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            w.m_individualSettings->UpdateLSModel(first, second);
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            w.m_columnSettings->UpdateLSModel(first, second);
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            w.m_gradientSettings->UpdateLSModel(first, second);
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            w.m_groundStackedSettings->UpdateLSModel(first, second);
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            w.m_pointSourceSettings->UpdateLSModel(first, second);
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            w.m_nPointSourceSettings->UpdateLSModel(first, second);
            break;
        case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
            w.m_groupedSettings->UpdateLSModel(first, second);
            break;
        case ZYN_INVENTORY_GROUPED_MICROPHONES:
            w.m_groupedMicSettings->UpdateLSModel(first, second);
            break;
        case MultiplePanel:
            w.m_multipleSettings->UpdateLSModel(first, second);
            break;
        default:
            break;
        }
    }

    // Names the flown panel directly instead of taking a number, because reading an element table
    // back is asked of no other panel here.
    void FlownReadElementTable() override
    {
        if (!w.m_flownSettings)
            return;
        const ZynPanelFillScope filling(w.m_flownSettings);
        // The table is read into the array first and the rigging status refreshed second. In the
        // reverse order the status would be refreshed before the table's edits had reached the
        // array.
        w.m_flownSettings->UpdateArrayFromTable();
        w.m_flownSettings->UpdateRiggingStatus();
    }

    // Which status is refreshed depends on the panel: individual loudspeakers and column arrays
    // refresh the electrical status, the flown, gradient, ground-stacked and both point source
    // arrays the rigging status. Microphone, group and multiple panels have no case and are left
    // alone.
    void RefreshStatus(int panel) override
    {
        if (!PanelWidget(panel))
            return;
        const ZynPanelFillScope filling(PanelWidget(panel));
        switch (panel) {
        case ZYN_INVENTORY_FLOWN_ARRAY:
            w.m_flownSettings->UpdateRiggingStatus();
            break;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            w.m_individualSettings->UpdateElectricalStatus();
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            w.m_columnSettings->UpdateElectricalStatus();
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            w.m_gradientSettings->UpdateRiggingStatus();
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            w.m_groundStackedSettings->UpdateRiggingStatus();
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            w.m_pointSourceSettings->UpdateRiggingStatus();
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            w.m_nPointSourceSettings->UpdateRiggingStatus();
            break;
        default:
            break;
        }
    }

    // Asks the panel for a new preview. This reaches each panel PanelWidget knows except
    // AdvancedPanel, which ends in the default branch.
    void RebuildPreview(int panel) override
    {
        if (!PanelWidget(panel))
            return;
        const ZynPanelFillScope filling(PanelWidget(panel));
        switch (panel) {
        case ZYN_INVENTORY_MICROPHONE:
            w.m_microphoneSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_FLOWN_ARRAY:
            w.m_flownSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            w.m_individualSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            w.m_columnSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            w.m_gradientSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            w.m_groundStackedSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            w.m_pointSourceSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            w.m_nPointSourceSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
            w.m_groupedSettings->UpdatePreview();
            break;
        case ZYN_INVENTORY_GROUPED_MICROPHONES:
            w.m_groupedMicSettings->UpdatePreview();
            break;
        case MultiplePanel:
            w.m_multipleSettings->UpdatePreview();
            break;
        default:
            break;
        }
    }

    // Reads names from what the panel displays and not from the project, so text typed into the
    // name field but not yet applied is what comes back. A missing panel gives an empty list. The
    // multiple panel may give many names, a single-object panel at most one.
    QStringList ShownObjectNames(int panel) override
    {
        QWidget* widget = PanelWidget(panel);
        if (!widget)
            return {};
        QStringList names;
        // Handled apart because this panel stands for a selection of systems. Names are taken as
        // the systems report them, in selection order, neither trimmed nor checked for being
        // empty.
        if (panel == MultiplePanel) {
            for (const ZynSystemObject* system : w.m_multipleSettings->GetSelectedSystems()) {
                // A null entry in the selection is skipped, so the result can be shorter than the
                // selection.
                if (system)
                    names << system->GetName();
            }
            return names;
        }
        // The name field every single-object panel shows.
        for (const char* field : { "insertObjectName", "microphoneLbl" }) {
            // findChild searches nested children as well and compares Qt object names, so renaming
            // either field in a panel's form would silently make this method return nothing for
            // that panel.
            if (const auto* edit = widget->findChild<QLineEdit*>(QLatin1String(field))) {
                // Blanks around the name are dropped: a field showing " Main L " yields "Main L",
                // and a field of blanks only yields no entry.
                const QString name = edit->text().trimmed();
                if (!name.isEmpty())
                    names << name;
                // The first field that exists decides, even when it is blank. With an empty
                // insertObjectName the list stays empty and microphoneLbl is not tried.
                break;
            }
        }
        return names;
    }

    // Lets the panel bring itself up to date after an undo step. As in ClearCurrentObject no fill
    // scope is opened around the call. The multiple panel is included, AdvancedPanel is not.
    void RefreshAfterUndo(int panel) override
    {
        if (!PanelWidget(panel))
            return;
        switch (panel) {
        case ZYN_INVENTORY_MICROPHONE:
            w.m_microphoneSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_FLOWN_ARRAY:
            w.m_flownSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            w.m_individualSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            w.m_columnSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            w.m_gradientSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            w.m_groundStackedSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            w.m_pointSourceSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            w.m_nPointSourceSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
            w.m_groupedSettings->RefreshAfterUndo();
            break;
        case ZYN_INVENTORY_GROUPED_MICROPHONES:
            w.m_groupedMicSettings->RefreshAfterUndo();
            break;
        case MultiplePanel:
            w.m_multipleSettings->RefreshAfterUndo();
            break;
        default:
            break;
        }
    }

    // Refreshes the layer choice a panel offers. MultiplePanel and AdvancedPanel have no case, so
    // the call leaves them unchanged.
    void UpdateLayersList(int panel) override
    {
        // Has to come before the guard: PanelWidget returns null for ExpressPanel, and the method
        // would leave without ever reaching the tab. The return also applies when the tab is
        // missing.
        if (panel == ExpressPanel) {
            if (w.m_expressSettingsTab)
                w.m_expressSettingsTab->UpdateLayerLists();
            return;
        }
        if (!PanelWidget(panel))
            return;
        switch (panel) {
        case ZYN_INVENTORY_MICROPHONE:
            w.m_microphoneSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_FLOWN_ARRAY:
            w.m_flownSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
            w.m_individualSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_COLUMN_ARRAY:
            w.m_columnSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_GRADIENT_ARRAY:
            w.m_gradientSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
            w.m_groundStackedSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
            w.m_pointSourceSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
            w.m_nPointSourceSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
            w.m_groupedSettings->updateLayersList();
            break;
        case ZYN_INVENTORY_GROUPED_MICROPHONES:
            w.m_groupedMicSettings->updateLayersList();
            break;
        default:
            break;
        }
    }

    // The express calls from here on test the tab pointer only. The object they are given is
    // handed on as it comes, so a null system, microphone, group or device reaches the tab
    // unchanged.
    void ExpressSetLoudspeaker(ZynSystemObject* system) override
    {
        if (w.m_expressSettingsTab)
            w.m_expressSettingsTab->SetLoudspeaker(system);
    }
    void ExpressSetMicrophone(ZynMicrophone* microphone) override
    {
        if (w.m_expressSettingsTab)
            w.m_expressSettingsTab->SetMicrophone(microphone);
    }
    void ExpressSetGroupedObject(ZynObject* group) override
    {
        if (w.m_expressSettingsTab)
            w.m_expressSettingsTab->SetGroupedObject(group);
    }
    // Moves an already shown group's position fields along, where ExpressSetGroupedObject hands
    // the tab the group itself.
    void ExpressUpdateObjectPosition(ZynObject* group) override
    {
        if (w.m_expressSettingsTab)
            w.m_expressSettingsTab->UpdateObjectPosition(group);
    }
    // Calls the tab's handler for processor changes directly, as a plain method call, so it has
    // finished when this returns.
    void ExpressSetProcessor(ZynDeviceConfigurationSettings* device) override
    {
        if (w.m_expressSettingsTab)
            w.m_expressSettingsTab->on_processor_updated_externally(device);
    }
    // Maps one boolean to the tab's separate enable and disable methods. These are the general
    // position controls; the microphone's have their own pair in the next method.
    void ExpressEnablePositionControls(bool enable) override
    {
        if (!w.m_expressSettingsTab)
            return;
        if (enable)
            w.m_expressSettingsTab->EnablePositionControls();
        else
            w.m_expressSettingsTab->DisablePositionControls();
    }
    // Same mapping for the microphone position, kept independent: switching one pair does not call
    // the other.
    void ExpressEnableMicrophonePosition(bool enable) override
    {
        if (!w.m_expressSettingsTab)
            return;
        if (enable)
            w.m_expressSettingsTab->EnableMicrophonePosition();
        else
            w.m_expressSettingsTab->DisableMicrophonePosition();
    }
    void ExpressClearSelection() override
    {
        if (w.m_expressSettingsTab)
            w.m_expressSettingsTab->ClearSelection();
    }
    // Uses the tab's handler for a loudspeaker changed elsewhere. It reports a change to an array,
    // while ExpressSetLoudspeaker is the call that sets one.
    void ExpressRefreshArray(ZynSystemLoudSpeakerArray* array) override
    {
        if (w.m_expressSettingsTab)
            w.m_expressSettingsTab->on_loudspeaker_updated_externally(array);
    }
    // Emits the tab's own signal from outside the tab. Qt signals are public members, so the
    // listeners connected to the tab run just as if the tab had emitted it, and sender() in their
    // slots names the tab.
    void ExpressMicrophoneUpdates() override
    {
        if (w.m_expressSettingsTab)
            emit w.m_expressSettingsTab->expressSettingsMicrophoneUpdates();
    }

    // The index goes to the viewer unchecked, negative values included.
    void ViewerClearLiveTrace(int index) override
    {
        if (w.m_measurementViewer)
            w.m_measurementViewer->ClearLiveTrace(index);
    }
    void ViewerApplyApplicationMode() override
    {
        if (w.m_measurementViewer)
            w.m_measurementViewer->ApplyApplicationMode();
    }
    void ViewerSetGeneratorLevel(float level) override
    {
        if (w.m_measurementViewer)
            w.m_measurementViewer->SetGeneratorLevel(level);
    }
    // Carries no index: the viewer has to find the current processor itself.
    void ViewerSetCurrentProcessorIndex() override
    {
        if (w.m_measurementViewer)
            w.m_measurementViewer->SetCurrentProcessorIndex();
    }

    // Unpacks the request into the long argument list of the visual-aid dialog. Without the dialog
    // the request is dropped and no records are collected.
    void CreateVisualAid(const ZynVisualAidRequest& request) override
    {
        if (!w.m_visualAidInsert)
            return;
        // Stays empty when the request names no source object, and the dialog then receives an
        // empty set. Only a request made from an existing object carries face states over.
        ZynMultilevelVisualAidInsert::FaceStateRecords snapshots;
        if (request.source)
            snapshots = CollectFaceStateRecords(request.source);
        // position and hasPosition travel together, so the dialog can tell a given position from
        // one that was left unset.
        w.m_visualAidInsert->CreateVisualAid(request.definition, request.name, request.layerName,
            request.rotationZ, request.rotationX, request.reference, snapshots, request.position,
            request.hasPosition);
    }

private:
    // A reference, so the window must outlive this object. PanelCalls ensures that by storing the
    // object in the window's own m_panelCalls.
    ZynHomePage& w;
};

// Creates the default forwarder on first use and hands out a reference, not ownership. The
// reference holds until SetPanelCallsForTesting replaces the object, so callers should fetch it
// anew instead of storing it.
ZynPanelCalls& ZynHomePage::PanelCalls()
{
    if (!m_panelCalls)
        m_panelCalls = std::make_unique<ZynHomePageOwnPanelCalls>(*this);
    return *m_panelCalls;
}

// Takes ownership of the replacement and destroys the previous object, which ends references
// obtained earlier from PanelCalls. Passing null is a way back: the next PanelCalls finds the
// pointer empty and builds the default forwarder again.
void ZynHomePage::SetPanelCallsForTesting(std::unique_ptr<ZynPanelCalls> calls)
{
    m_panelCalls = std::move(calls);
}
