#include "model/scene/vtk/ZynActorCallbacks.h"

#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActor.h"

#include <vtkObjectFactory.h>

vtkStandardNewMacro(ZynActorCallback);
vtkStandardNewMacro(ZynActorEndInteractionCallback);
vtkStandardNewMacro(ZynActorStartInteractionCallback);

namespace {

ZynAxesIndicator* indicatorOf(vtkObject* caller, ZynActor* actor)
{
    if (ZynAxesIndicator* indicator = ZynAxesIndicator::SafeDownCast(caller))
        return indicator;
    return actor ? actor->GetAxesIndicator() : nullptr;
}

} // namespace

void ZynActorCallback::Execute(vtkObject* caller, unsigned long, void*)
{
    ZynAxesIndicator* indicator = indicatorOf(caller, m_actor);
    if (!indicator)
        return;
    indicator->SetInteracting(true);
    ZynObject* owner = m_actor ? m_actor->GetOwner() : nullptr;
    if (!owner)
        return;
    const double* p = indicator->GetPosition();
    owner->SetPosition(p[0], p[1], p[2]);
    owner->InvokeProjectUpdateCallback(
        owner->GetGUID(), true, false, indicator->IsInteracting(), true, false);
}

void ZynActorEndInteractionCallback::Execute(vtkObject* caller, unsigned long, void*)
{
    ZynAxesIndicator* indicator = indicatorOf(caller, m_actor);
    if (!indicator)
        return;
    if (ZynObject* owner = m_actor ? m_actor->GetOwner() : nullptr) {
        owner->RefreshFaceActors(true);
        owner->InvokeProjectUpdateCallback(
            owner->GetGUID(), true, true, indicator->IsInteracting(), true, true);
    }
    indicator->SetInteracting(false);
}

void ZynActorStartInteractionCallback::Execute(vtkObject* caller, unsigned long, void*)
{
    ZynAxesIndicator* indicator = indicatorOf(caller, m_actor);
    if (!indicator || !m_actor)
        return;
    indicator->SetInteracting(false);
    vtkNew<vtkTransform> start;
    start->DeepCopy(indicator->GetGizmoTransform());
    m_actor->SetUserTransform(start);
    if (ZynObject* owner = m_actor->GetOwner()) {
        owner->InvokeProjectTransformCallback(owner->GetGUID(), false);
        m_actor->SetTransform(indicator->GetGizmoTransform());
        indicator->ApplyTransform(indicator->GetGizmoTransform());
        owner->RefreshFaceActors(false);
    }
}
