// Look of scene objects in the views: colour, highlight, labels, visibility,
// lock, axes indicators and representation of the main actors.
#include "model/scene/ZynObject.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemObject.h"

#include <vtkProperty.h>

namespace {

void setColour(vtkActor* actor, const ZynColour& colour)
{
    actor->GetProperty()->SetColor(colour.GetRed(), colour.GetGreen(), colour.GetBlue());
}

} // namespace

// An object without a layer falls back to its own m_colour, so callers need no null check on the
// layer.
ZynColour ZynObject::GetLayerColour() const
{
    return m_layer ? m_layer->GetColour() : m_colour;
}

// With no layer the answer is true, so the visibility of a layerless object then depends on the
// requested value alone.
bool ZynObject::IsLayerVisible() const
{
    return !m_layer || m_layer->IsVisible();
}

// Passing null detaches the object but leaves the actor in its present colour; ShowLayerColour has
// to be called to bring back m_colour.
void ZynObject::SetLayer(ZynLayer* layer)
{
    m_layer = layer;
    if (vtkActor* actor = GetActor(); actor && layer)
        setColour(actor, layer->GetColour());
}

// Works on the first actor of one view's list; an empty list, or a first entry that is not a
// ZynActor, is skipped silently. The operations from 3 up ignore value, so callers may pass
// either.
void ZynObject::ApplyToMainActor(QList<vtkSmartPointer<vtkActor>>& list, int operation, bool value)
{
    if (list.isEmpty())
        return;
    ZynActor* actor = ZynActor::SafeDownCast(list.first());
    if (!actor)
        return;
    ZynAxesIndicator* indicator = actor->GetAxesIndicator();
    switch (operation) {
    case 0:
        actor->SetLocked(value);
        break;
    case 1:
        // Actors of another kind skip the visibility change but still go through the system and
        // indicator steps below.
        if (actor->GetActorKind() == 0)
            actor->SetVisibilityWithLabel(value && IsLayerVisible());
        // The display switches of a loudspeaker system follow its layer.
        if (auto* system = dynamic_cast<ZynSystemObject*>(this)) {
            // These switches take the layer's state and not value, so hiding a single system
            // leaves them as the layer has them.
            const bool layerVisible = IsLayerVisible();
            system->SetCenterLineLayerVisibility(layerVisible);
            system->SetBaseRPMarkerLayerVisibility(layerVisible);
            system->SetFrontRPMarkerLayerVisibility(layerVisible);
            system->SetRearRPMarkerLayerVisibility(layerVisible);
            system->SetCogMarkerLayerVisibility(layerVisible);
            system->SetCogLineLayerVisibility(layerVisible);
        }
        // Showing an object gives back the gizmo of a selected one only: the
        // gizmos of the others would stand in the view at the size they had
        // when their object was last picked, over small loudspeakers too.
        if (indicator)
            indicator->SetEnabled(value && actor->GetAxesIndicatorState() == 1);
        break;
    case 2:
        actor->SetAxesIndicatorState(value ? 1 : 0);
        break;
    case 3:
        actor->SetGuid(m_guid.toStdString());
        break;
    case 4:
        if (indicator && m_properties)
            indicator->SetOrientation(m_properties->rotX, m_properties->rotY, m_properties->rotZ);
        break;
    case 5:
        actor->ApplyAxesIndicatorTransform(m_transform);
        actor->UpdateLabelPosition(m_transform);
        break;
    case 6:
        if (indicator)
            indicator->Refresh();
        break;
    case 7:
        if (indicator) {
            // The same reference point is needed twice: in the object's own coordinates and, after
            // m_transform, in world coordinates.
            double local[3], world[3];
            GetReferencePosition(local);
            m_transform->TransformPoint(local, world);
            indicator->SetPlacement(world, local);
        }
        break;
    default:
        break;
    }
}

// Runs an operation on the main actor of each view, except that operation 2 leaves out the last
// view: its axes indicator state is not touched by highlighting.
void ZynObject::ApplyToMainActors(int operation, bool value)
{
    for (int view = 0; view < ViewCount - 1; ++view)
        ApplyToMainActor(m_viewActors[view], operation, value);
    if (operation != 2)
        ApplyToMainActor(m_viewActors[ViewCount - 1], operation, value);
}

// The flag is stored for DXF and SKP objects too, although their actors are not recoloured. An
// axes indicator state of 1 forces the layer colour even when use is false, so to get m_colour
// back call HighlightActors(false) first and this method after it.
void ZynObject::ShowLayerColour(bool use)
{
    m_useLayerColour = use;
    vtkActor* actor = GetActor();
    if (m_objectType == ZYN_DXF_OBJECT || m_objectType == ZYN_SKP_OBJECT || !actor)
        return;
    ZynColour colour = m_colour;
    const ZynActor* main = ZynActor::SafeDownCast(actor);
    if (use || (main && main->GetAxesIndicatorState() == 1))
        colour = GetLayerColour();
    setColour(actor, colour);
}

// Restyles the actors of view 0 directly, then passes the state on to the main actors through
// operation 2.
void ZynObject::HighlightActors(bool highlight)
{
    for (const auto& actor : m_viewActors[0]) {
        if (!actor)
            continue;
        const ZynActor* zynActor = ZynActor::SafeDownCast(actor);
        // A ZynActor can opt out through its highlight flag; plain VTK actors have no such flag
        // and are restyled too.
        if (zynActor && !zynActor->GetHighlight())
            continue;
        vtkProperty* property = actor->GetProperty();
        // Surfaces are shown highlighted by opacity and other representations by line width.
        // Ending the highlight sets fixed values (opacity 1.0, width 1) and not the ones held
        // before it.
        if (property->GetRepresentation() == VTK_SURFACE) {
            property->SetOpacity(highlight ? 0.3 : 1.0);
        } else {
            property->SetLineWidth(highlight ? 3.0f : 1.0f);
            property->SetOpacity(1.0);
        }
        // The highlight colour stays after the highlight ends, until
        // ShowLayerColour sets the object's colour again.
        if (highlight)
            setColour(actor, GetLayerColour());
    }
    // Operation 1 reads the state stored here when it decides whether the gizmo is enabled.
    ApplyToMainActors(2, highlight);
}

// Shows or hides the object in all views. It loops over the lists itself, since the main actors
// also need their layer and gizmo rules applied, while face actors take the value directly.
void ZynObject::SetPickable(bool visible)
{
    m_visible = visible;
    for (auto& list : m_viewActors)
        ApplyToMainActor(list, 1, visible);
    for (bool through : { true, false }) {
        for (const auto& map : FaceActorMaps(through)) {
            for (const auto& actor : map)
                actor->SetVisibility(visible);
        }
    }
}

void ZynObject::SetActorsFlag(bool locked)
{
    for (auto& list : m_viewActors)
        ApplyToMainActor(list, 0, locked);
}

// Either all views but the last have a main actor or nothing is added: the first loop checks them
// all, so the second can dereference without a test and m_labelActors is not left half filled.
void ZynObject::CreateLabels()
{
    for (int view = 0; view < ViewCount - 1; ++view) {
        if (!GetMainActor(view))
            return;
    }
    for (int view = 0; view < ViewCount - 1; ++view)
        m_labelActors.append(GetMainActor(view)->GetCaption());
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // The text is dark when backgroundMode is off.
    if (project && project->GetSettings())
        UpdateLabels(true, !project->GetSettings()->backgroundMode);
}

// One empty view list stops the update before any caption has changed. A list that has entries but
// yields no main actor is only skipped.
void ZynObject::UpdateLabels(bool applyColour, bool darkText)
{
    for (int view = 0; view < ViewCount - 1; ++view) {
        if (m_viewActors[view].isEmpty())
            return;
    }
    for (int view = 0; view < ViewCount - 1; ++view) {
        if (ZynActor* actor = GetMainActor(view))
            actor->UpdateCaption(applyColour, darkText);
    }
}

// The flag is stored even when there are no labels yet.
void ZynObject::SetLabelVisibility(bool visible)
{
    for (const auto& label : m_labelActors) {
        if (label)
            label->SetVisibility(visible);
    }
    m_labelVisible = visible;
}

// Moves the label of GetActor() only, with the transform given; operation 5 does the same for a
// view's main actor with m_transform.
void ZynObject::UpdateLabelPosition(vtkLinearTransform* transform)
{
    if (ZynActor* actor = ZynActor::SafeDownCast(GetActor()))
        actor->UpdateLabelPosition(transform);
}

void ZynObject::UpdateAxesIndicators()
{
    ApplyToMainActors(6, true);
}

void ZynObject::RefreshAxesIndicatorPositions()
{
    ApplyToMainActors(7, true);
}

// A full change takes two calls: systems false reaches ordinary objects, systems true reaches
// system objects and groups that contain one. DXF, SKP and system group objects are changed by
// neither call and keep their m_representation.
void ZynObject::SetRepresentationMode(int mode, bool systems, bool refresh)
{
    const auto* group = dynamic_cast<const ZynObjectAssembly*>(this);
    const bool systemGroup = m_objectType == ZYN_GROUP_OBJECT && group && group->ContainsSystemObject();
    if (!systems) {
        const bool skipped = m_objectType == ZYN_DXF_OBJECT || m_objectType == ZYN_SYSTEM_OBJECT
            || m_objectType == ZYN_SKP_OBJECT || m_objectType == ZYN_SYSTEM_GROUP_OBJECT || systemGroup;
        if (!skipped) {
            m_representation = mode;
            SetRepresentation(mode);
        }
    } else if (m_objectType == ZYN_SYSTEM_OBJECT || systemGroup) {
        // Without an actor the mode is not recorded either. Mode 0 gives an unlit wireframe, any
        // other value a lit surface.
        if (vtkActor* actor = GetActor()) {
            m_representation = mode;
            vtkProperty* property = actor->GetProperty();
            if (mode != 0) {
                property->SetRepresentationToSurface();
                property->LightingOn();
            } else {
                property->SetRepresentationToWireframe();
                property->LightingOff();
            }
        }
    }
    // The render is requested even if this object was skipped; with refresh false a caller can
    // change many objects and render once.
    if (refresh)
        ZynSceneObservers::OfModel().OnRenderRequested();
}
