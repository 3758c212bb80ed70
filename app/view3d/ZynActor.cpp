/*
 * Connects an actor to its axes indicator and caption and copies the owner's current state into
 * them.
 */
#include "view3d/ZynActor.h"

#include "model/scene/ZynObject.h"

#include <vtkTextProperty.h>

void ZynActor::AttachAxesIndicator(vtkRenderWindowInteractor* interactor, bool preview)
{
    if (!m_indicator || m_indicator->IsBound() || !interactor)
        return;
    m_indicator->Bind(interactor);
    m_indicator->SetState(0);
    if (preview)
        m_name = "ObjectSettingsPreviewActor";
    // The indicator is already bound here, so a later call returns early: an owner set after this
    // one is not picked up.
    if (!m_owner)
        return;
    m_locked = m_owner->IsLayerLocked();
    m_indicator->SetMovable(!m_owner->IsSectionPlane());
    m_indicator->SetKind(m_owner->GetAxesIndicatorKind());
    double local[3], world[3];
    m_owner->GetReferencePosition(local);
    // The indicator keeps both the owner's untransformed reference point and its transformed
    // position.
    m_owner->GetTransform()->TransformPoint(local, world);
    m_indicator->SetPlacement(world, local);
    m_caption->SetCaption(m_owner->GetName().toStdString().c_str());
}

void ZynActor::SetVisibilityWithLabel(bool visible)
{
    SetVisibility(visible);
    // Without an owner the caption stays hidden even when the actor is shown.
    m_caption->SetVisibility(visible && m_owner && m_owner->GetLabelVisibility());
    if (m_secondPart)
        m_secondPart->SetVisibility(visible);
}

void ZynActor::UpdateCaption(bool applyColour, bool darkText)
{
    if (m_owner)
        m_caption->SetCaption(m_owner->GetName().toStdString().c_str());
    if (applyColour) {
        const double value = darkText ? 0.0 : 1.0;
        m_caption->GetCaptionTextProperty()->SetColor(value, value, value);
    }
}
