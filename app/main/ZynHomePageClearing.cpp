// The main window's clearing slots: prediction results and traces that a
// change in the project makes outdated are thrown away.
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
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "panels/ZynMicrophoneObjectSettings.h"
#include "view3d/ZynCanvasManager.h"

#include <vector>

namespace {

bool hasMapResults(const ZynProject* project)
{
    // A missing project or missing prediction data counts as having no results.
    const ZynSplPredictionData* data = project ? project->GetPredictionData() : nullptr;
    return data && data->GetSurfaceResultCount() > 0;
}

void clearPressureMap()
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->ClearPressureMap(true);
}

// One template serves panels of different classes, as long as they have ClearCurrentObject. A null
// panel is skipped, so callers need no check of their own.
template <typename Panel> void forgetObject(Panel* panel)
{
    if (panel)
        panel->ClearCurrentObject();
}

} // namespace

bool ZynHomePage::IsLayerInPrediction(const QString& layer) const
{
    const ZynSplPredictionData* data = m_activeProject ? m_activeProject->GetPredictionData() : nullptr;
    if (!data)
        return false;
    // Null results are passed over, and the first one naming the layer ends the search. Case
    // counts: "Roof" does not match "roof".
    for (int i = 0; i < data->GetSurfaceResultCount(); ++i) {
        const ZynSplSurfaceResult* result = data->GetSurfaceResult(i);
        if (result && result->combinedLayerNames.contains(layer, Qt::CaseSensitive))
            return true;
    }
    return false;
}

void ZynHomePage::ClearAdvancedPropsView()
{
    if (m_advancedProperties)
        m_advancedProperties->RemovePreviewActors(true);
}

void ZynHomePage::ClearLoudSpeakerArray()
{
    // Every panel is told to let go of its object, whichever one is in use. The express tab and
    // the microphone panel offer ClearSelection instead, so they are checked by hand rather than
    // through forgetObject.
    forgetObject(m_flownSettings);
    forgetObject(m_groundStackedSettings);
    forgetObject(m_pointSourceSettings);
    forgetObject(m_nPointSourceSettings);
    forgetObject(m_individualSettings);
    forgetObject(m_columnSettings);
    forgetObject(m_gradientSettings);
    if (m_expressSettingsTab)
        m_expressSettingsTab->ClearSelection();
    if (m_microphoneSettings)
        m_microphoneSettings->ClearSelection();
    forgetObject(m_groupedSettings);
    forgetObject(m_multipleSettings);
    forgetObject(m_groupedMicSettings);
}

void ZynHomePage::ClearMVTrace()
{
    // A clear the load thread asks for while it reads a project would redraw
    // the viewer into the settings being read; the loaded project has no live
    // traces to clear.
    if (m_measurementViewer && !m_projectLoading.load())
        m_measurementViewer->ClearLiveTrace(-1);
}

void ZynHomePage::ClearMVTracesOnLSSettingsChanged(bool clearMap)
{
    // The live traces are cleared whatever clearMap says; the pressure map goes only if the caller
    // asks for it and the project holds surface results.
    ClearMVTrace();
    if (clearMap && hasMapResults(m_activeProject))
        clearPressureMap();
}

void ZynHomePage::ClearMeasurementLiveTrace(const QString& processor)
{
    // The order of the tests matters: ClearMeasurementTraces changes the project, so it runs only
    // once the viewer and the project are known to exist. The viewer is then cleared only if that
    // call returns true.
    if (m_measurementViewer && m_activeProject && m_activeProject->ClearMeasurementTraces(processor))
        m_measurementViewer->ClearLiveTrace(-1);
}

void ZynHomePage::ClearMeasurementViewTraces(const QString& processor)
{
    if (!m_measurementViewer)
        return;
    ClearMeasurementLiveTrace(processor);
    // The button is enabled whether or not a trace was cleared, but not when there is no viewer.
    EnablePredictButton(true);
}

void ZynHomePage::ClearModelViewPressureMap(const QString& processor)
{
    // While a prediction runs, the map is left as it is, even for an assigned processor.
    if (m_predictionRunning)
        return;
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // A processor that the active project does not assign leaves the map untouched.
    if (project && project->IsSignalProcessorAssigned(processor))
        clearPressureMap();
}

void ZynHomePage::ClearPredictionOnLayerChange(std::string layerName)
{
    ZynLayerManager* layers = m_activeProject ? m_activeProject->GetLayerManager() : nullptr;
    const ZynLayer* layer = layers ? layers->GetLayerByName(layerName) : nullptr;
    if (!layer)
        return;
    bool hasLoudspeaker = false;
    std::vector<QString> surfaces;
    // The call fills both arguments: whether the layer holds a loudspeaker, and the names of its
    // surfaces.
    layer->GetPredictionObjects(hasLoudspeaker, surfaces);
    // A loudspeaker on the layer, or a layer already named in the results, clears the whole map
    // and the live traces. Otherwise only the layer's own surfaces lose their maps and the traces
    // stay: with no loudspeaker, no result and two surfaces, just those two names are passed on.
    // An empty layer changes nothing.
    if (hasLoudspeaker || IsLayerInPrediction(QString::fromStdString(layerName))) {
        clearPressureMap();
        ClearMVTrace();
    } else if (!surfaces.empty()) {
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->RemovePressureMaps(QStringList(surfaces.begin(), surfaces.end()));
    }
}

void ZynHomePage::ClearPredictionOnProjectSettingChanges()
{
    // Unlike ClearMVTracesOnLSSettingsChanged, this does not first ask whether the project holds
    // results.
    clearPressureMap();
    ClearMVTrace();
}
