// The main window's property panels: hiding them before another one shows,
// and passing changed settings on to the measurement viewer and the
// processor settings window.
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
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynPanelCalls.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "panels/ZynPropertiesTab.h"

#include "model/project/ZynProject.h"
#include "model/scene/ZynObject.h"

namespace {

// Hides the main window's property and settings panels and relays changed settings to the
// measurement viewer, the processor window and the drawing panels. The hiding methods each cover
// their own set of panels, and one of them hides a panel only when the layer of its object is
// invisible. Hiding leaves a panel's object and preview alone; dropping those is a separate step.
// The panels may not exist yet, so the methods pass over null members.
void hideIfPresent(QWidget* widget)
{
    if (widget)
        widget->hide();
}

} // namespace

void ZynHomePage::HideAllProperties()
{
    if (!m_propertiesTab)
        return;
    // The scale and rotate panels are not in this list; HidePropertiesWidget covers those but
    // leaves out the extrude and offset panels.
    for (QWidget* panel : { m_extrudePanel, m_propertiesPanel, m_offsetPanel, m_freeDrawPanel })
        hideIfPresent(panel);
}

void ZynHomePage::HideObjectSettingsPanels()
{
    // The advanced properties are part of the list although they are no settings panel of one
    // object kind. A new settings panel has to be added here, or it stays visible when another one
    // opens.
    const QList<QWidget*> panels
        = { m_flownSettings, m_gradientSettings, m_groundStackedSettings, m_individualSettings,
              m_columnSettings, m_pointSourceSettings, m_nPointSourceSettings, m_microphoneSettings,
              m_advancedProperties, m_groupedSettings, m_multipleSettings, m_groupedMicSettings };
    for (QWidget* panel : panels)
        hideIfPresent(panel);
}

// For each visible panel the object it shows is looked up by name, and the panel is hidden if that
// object's layer is invisible. Panels whose object cannot be found stay as they are.
void ZynHomePage::HidePanelsOfHiddenObjects()
{
    const ZynProject* project = m_activeProject;
    if (!project)
        return;
    const auto hideWhenHidden = [](QWidget* panel, const ZynObject* object) {
        if (panel && object && !object->IsLayerVisible())
            panel->hide();
    };
    // Returns null for a panel that is missing or not visible, which hideWhenHidden takes as
    // nothing to do.
    const auto shownObject = [&](int panel, bool microphone) -> const ZynObject* {
        const QWidget* widget = PanelCalls().PanelWidget(panel);
        if (!widget || !widget->isVisible())
            return nullptr;
        // Only the first name decides: for a group showing A and B, the layer of A counts. For an
        // empty list value(0) gives an empty string instead of reading past the end.
        const QString name = PanelCalls().ShownObjectNames(panel).value(0);
        return microphone ? project->GetMicrophoneObject(name) : project->GetLoudspeakerObject(name);
    };
    for (int panel : { ZYN_INVENTORY_FLOWN_ARRAY, ZYN_INVENTORY_GROUND_STACKED_ARRAY,
             ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY,
             ZYN_INVENTORY_GRADIENT_ARRAY, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZYN_INVENTORY_COLUMN_ARRAY,
             ZYN_INVENTORY_GROUPED_LOUDSPEAKERS })
        hideWhenHidden(PanelCalls().PanelWidget(panel), shownObject(panel, false));
    // Microphones are looked up separately from loudspeakers, so these two panels need their own
    // loop with the flag set to true.
    for (int panel : { ZYN_INVENTORY_GROUPED_MICROPHONES, ZYN_INVENTORY_MICROPHONE })
        hideWhenHidden(PanelCalls().PanelWidget(panel), shownObject(panel, true));
    // The advanced properties show geometry, found by its name, and are considered only while the
    // object settings page is visible.
    if (m_advancedProperties && m_objectSettingsPage && m_objectSettingsPage->isVisible())
        hideWhenHidden(
            m_advancedProperties, project->GetGeometryByName(m_advancedProperties->GetObjectName()));
}

void ZynHomePage::HidePropertiesWidget()
{
    if (m_propertiesTab) {
        for (QWidget* panel : { m_propertiesPanel, m_freeDrawPanel, m_scalePanel, m_rotatePanel })
            hideIfPresent(panel);
    }
    // Does not depend on the properties tab: the dimension fields are reset even if that tab does
    // not exist.
    if (m_advancedProperties)
        m_advancedProperties->ResetDimensionFields(true);
}

void ZynHomePage::HeadRoomColorUpdate()
{
    if (m_measurementViewer)
        m_measurementViewer->UpdateHeadroomTraces();
}

void ZynHomePage::MeasurementViewerUpdate()
{
    if (m_measurementViewer) {
        m_measurementViewer->RestorePlotAxisSettings();
        m_measurementViewer->UpdateEnvironmentLabels();
    }
    // Outside the viewer check, so the processor window is updated even without a measurement
    // viewer.
    ProcessorSettingsUpdate();
}

void ZynHomePage::UpdateMeasurementViewWindowCenter()
{
    if (m_measurementViewer)
        m_measurementViewer->ApplyWindowCentering();
}

void ZynHomePage::ProcessorSettingsUpdate()
{
    if (m_processorSettings)
        m_processorSettings->UpdateAtmosphericCorrection(m_processorSettings->GetShownOutput());
}

void ZynHomePage::ProcessorHandlesUpdate()
{
    if (m_processorSettings)
        m_processorSettings->UpdatePlotHandles(true);
}

void ZynHomePage::LoadFreeDrawPoints(std::vector<double> points, bool multiLevel)
{
    // An empty list is a reset, whatever multiLevel says, and reaches only the properties tab; the
    // advanced properties keep their points.
    if (points.empty()) {
        if (m_propertiesTab)
            m_propertiesTab->ResetFreeDrawPoints(false);
        return;
    }
    // The panels take a QList, so the vector is copied once and shared by both branches.
    const QList<double> list(points.begin(), points.end());
    // The two kinds of points go to different setters, and the return keeps multilevel points from
    // also being loaded as free-draw points.
    if (multiLevel) {
        if (m_propertiesTab)
            m_propertiesTab->SetMultiLevelPoints(list);
        if (m_advancedProperties)
            m_advancedProperties->UpdateMultiLevelPoints(list);
        return;
    }
    if (m_propertiesTab)
        m_propertiesTab->SetFreeDrawPoints(list);
    if (m_advancedProperties)
        m_advancedProperties->SetFreeDrawPoints(list);
}
