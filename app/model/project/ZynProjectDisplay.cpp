// Display settings of a project: each stores the setting and fans it out to
// every object of every layer. Also the recomputation of all centre lines,
// the marker rebuild and the log lines that describe a new project.
#include "model/project/ZynProject.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerObjects.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/project/ZynViewManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

namespace {

using SystemSwitch = void (ZynSystemObject::*)(bool);

// The system's own switch takes the value, its layer switch the layer's visibility.
void applyToSystems(const ZynLayerManager* layers, bool value, SystemSwitch own, SystemSwitch layerSwitch)
{
    // Each system gets two separate calls: own carries the requested value and layerSwitch the
    // visibility of the layer it sits in. With value true and a hidden layer, own receives true
    // and layerSwitch false, so the user's choice is not lost while the layer is hidden.
    ForEachLayerObject(layers, [&](ZynObject* object, ZynLayer* layer) {
        // The cheap type test runs first, so the dynamic_cast is made just for objects that report
        // themselves as systems. Other objects end up with a null pointer and are skipped below.
        auto* system
            = object->GetObjectType() == ZYN_SYSTEM_OBJECT ? dynamic_cast<ZynSystemObject*>(object) : nullptr;
        if (!system)
            return;
        (system->*own)(value);
        (system->*layerSwitch)(layer->IsVisible());
    });
}

// True for an individual system of the Vesk loudspeaker kind. An object that is no ZynSystemObject
// fails the cast and gives false, so a true result also proves the type to the caller.
bool isColumnWithBeams(ZynObject* object)
{
    auto* system = dynamic_cast<ZynSystemObject*>(object);
    return system && system->GetSubType() == ZynSystemObject::Individual && system->IsVeskLoudSpeaker();
}

} // namespace

// The setting is stored before the fan-out because UpdateAllCenteralLines reads it later to decide
// whether recomputing the lines is worthwhile.
void ZynProject::SetCenterLineVisibility(bool visible)
{
    m_settings->centreLinesVisible = visible;
    applyToSystems(m_layerManager.get(), visible, &ZynSystemObject::SetCenterLineVisibility,
        &ZynSystemObject::SetCenterLineLayerVisibility);
}

void ZynProject::SetBaseRPMarkerVisibility(bool visible)
{
    m_settings->baseRPmarkerVisible = visible;
    applyToSystems(m_layerManager.get(), visible, &ZynSystemObject::SetBaseRPMarkerVisibility,
        &ZynSystemObject::SetBaseRPMarkerLayerVisibility);
}

void ZynProject::SetFrontRPMarkerVisibility(bool visible)
{
    m_settings->frontRPmarkerVisible = visible;
    applyToSystems(m_layerManager.get(), visible, &ZynSystemObject::SetFrontRPMarkerVisibility,
        &ZynSystemObject::SetFrontRPMarkerLayerVisibility);
}

void ZynProject::SetRearRPMarkerVisibility(bool visible)
{
    m_settings->rearRPmarkerVisible = visible;
    applyToSystems(m_layerManager.get(), visible, &ZynSystemObject::SetRearRPMarkerVisibility,
        &ZynSystemObject::SetRearRPMarkerLayerVisibility);
}

void ZynProject::SetCogLineVisibility(bool visible)
{
    m_settings->cogLineVisible = visible;
    applyToSystems(m_layerManager.get(), visible, &ZynSystemObject::SetCogLineVisibility,
        &ZynSystemObject::SetCogLineLayerVisibility);
}

// Unlike the switches above, this one passes no layer visibility, and it reaches just the systems
// that isColumnWithBeams accepts.
void ZynProject::SetBeamLineVisibility(bool visible)
{
    m_settings->beamLinesVisible = visible;
    ForEachLayerObject(m_layerManager.get(), [visible](ZynObject* object, ZynLayer*) {
        // The static_cast relies on isColumnWithBeams having already proved the type with a
        // dynamic_cast; keep that test in front of it.
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT && isColumnWithBeams(object))
            static_cast<ZynSystemObject*>(object)->SetBeamLineVisibility(visible);
    });
}

// Goes to objects of whatever type, and no project setting is written here.
void ZynProject::SetDisplayLayerColors(bool useLayerColour)
{
    ForEachLayerObject(m_layerManager.get(),
        [useLayerColour](ZynObject* object, ZynLayer*) { object->ShowLayerColour(useLayerColour); });
}

void ZynProject::SetLabelVisibilityOfAllObjects(bool visible)
{
    ForEachLayerObject(m_layerManager.get(), [visible](ZynObject* object, ZynLayer* layer) {
        // A label shows when both the request and the layer agree: visible true on a hidden layer
        // still gives false. Showing the layer later therefore needs another pass to bring its
        // labels back.
        object->SetLabelVisibility(visible && layer->IsVisible());
    });
}

void ZynProject::ApplyCentreLineColourToAll(bool useObjectColour)
{
    // The object's own colouring covers the beam lines of column loudspeakers.
    ForEachLayerObject(m_layerManager.get(), [useObjectColour](ZynObject* object, ZynLayer*) {
        // Objects that are not systems keep their colouring. No cast is needed, since the call is
        // made through the ZynObject interface.
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT)
            object->ApplyCentreLineColouring(useObjectColour);
    });
}

void ZynProject::UpdateFaceDisplay(bool show)
{
    // The listening-surface setting can block showing but not hiding: with the setting off, show
    // true returns here, while show false goes on and reaches the faces.
    if (show && !m_settings->showListeningSurface)
        return;
    // Mode 1 goes with show and mode 2 with hide; the same mode is applied to both actor kinds of
    // a face.
    const int mode = show ? 1 : 2;
    ForEachLayerObject(m_layerManager.get(), [mode](ZynObject* object, ZynLayer*) {
        for (int id = 0; id < object->GetFaceCount(); ++id) {
            // Each face id is handled twice, once per value of the first argument, so that both of
            // its actor sets follow the same mode. An object without faces skips the loop.
            object->ApplyToFaceActors(false, mode, id, false, nullptr);
            object->ApplyToFaceActors(true, mode, id, false, nullptr);
        }
    });
}

void ZynProject::SetRepresentationOfAllObjects(int representation, bool geometry)
{
    // A pressure map stays visible only over a wireframe surface.
    const bool results = m_predictionData && m_predictionData->GetSurfaceResultCount() > 0;
    ForEachLayerObject(m_layerManager.get(), [&](ZynObject* object, ZynLayer*) {
        // Mode 0 overrides the request for objects with a prediction face once surface results
        // exist. With representation 2 and one surface result, such an object gets 0 and the
        // others get 2; without results they all get 2.
        const int mode = results && object->HasPredictionFace() ? 0 : representation;
        object->SetRepresentationMode(mode, !geometry, false);
    });
    // One render request after the loop covers the whole change, rather than one for each object.
    ZynSceneObservers::OfModel().OnRenderRequested();
}

void ZynProject::UpdateAllSpeakerMarkers()
{
    // Without grid settings the markers fall back to -50 and 200, the same pair that ModifyObject
    // uses for a single loudspeaker.
    const double zMin = m_gridSettings ? m_gridSettings->zOrigin : -50.0;
    const double zHeight = m_gridSettings ? m_gridSettings->zExtent : 200.0;
    const int cogLineMode = m_settings->COGExtentionSetting;
    ForEachLayerObject(m_layerManager.get(), [&](ZynObject* object, ZynLayer*) {
        // Systems whose state flag is off are skipped, so their markers keep what they had before
        // this call.
        if (object->GetObjectType() != ZYN_SYSTEM_OBJECT || !object->GetStateFlag())
            return;
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        if (!system)
            return;
        ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
        // A system with no array, or an array with no anchor, uses anchor point 0; both pointers
        // are tested before the anchor is read.
        const int anchorPoint = array && array->GetAnchor() ? array->GetAnchor()->GetAnchorPoint() : 0;
        system->UpdateSpeakerMarkers(zMin, zHeight, cogLineMode, anchorPoint);
    });
}

void ZynProject::UpdateAllCenteralLines()
{
    // The counter rises on each call, also when the lines are hidden and nothing is recomputed, so
    // it counts requests and not recomputations.
    ++m_centreLineUpdates;
    // Hidden lines are not recomputed and may be out of date, so code that shows them again has to
    // call this method after storing the setting.
    if (!m_settings->centreLinesVisible)
        return;
    ForEachLayerObject(m_layerManager.get(), [](ZynObject* object, ZynLayer*) {
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT)
            object->UpdateCenteralLines();
    });
}

void ZynProject::ApplyBackgroundModeToLabels()
{
    // Background mode 0 gives dark text; a non-zero mode gives light text.
    const bool darkText = !m_settings->backgroundMode;
    ForEachLayerObject(m_layerManager.get(),
        [darkText](ZynObject* object, ZynLayer*) { object->UpdateLabels(true, darkText); });
}

void ZynProject::SetResultsWireframe(bool wireframe)
{
    // Without prediction data there is nothing to switch, and the request is not remembered for
    // results that arrive later.
    if (m_predictionData)
        m_predictionData->SetResultsWireframeRepresentation(wireframe);
}

void ZynProject::SetViewpointGlyphsVisible(bool visible)
{
    if (m_viewManager)
        m_viewManager->SetViewpointGlyphsVisible(visible);
}

void ZynProject::LogProjectSettings() const
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Distance unit of TARVEK3D :") + m_settings->distanceUnit);
    log->WriteLog(ZYN_LOG_GENERAL,
        m_settings->viewProjection != 0 ? QStringLiteral("Current Projection of TARVEK3D: Parallel")
                                        : QStringLiteral("Current Projection of TARVEK3D: Perspective"));
    static const int Volts[] = { 100, 115, 230 };
    const int index = m_settings->voltageConsumed;
    // The setting is an index into Volts, not a voltage: 0 gives 100, 1 gives 115 and 2 gives 230.
    // The range test must come before the array access; an index such as -1 or 3 logs 230.
    const int volts = index >= 0 && index < 3 ? Volts[index] : 230;
    log->WriteLog(ZYN_LOG_GENERAL,
        QStringLiteral("Electrical consumption voltage set for the current project: %1 V").arg(volts));
    log->WriteLog(ZYN_LOG_GENERAL,
        m_settings->SplorAtt != 0
            ? QStringLiteral("Pressure Map will be rendered in the scale of: Attenuation")
            : QStringLiteral("Pressure Map will be rendered in the scale of : SPL"));
}
