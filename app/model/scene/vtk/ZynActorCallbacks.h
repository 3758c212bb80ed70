// The three observers with which a ZynActor turns its axes indicator's
// start, progress and end of an interaction into updates of the scene object
// and, through it, of the project.
#pragma once

#include <vtkCommand.h>

class ZynActor;

class ZynActorCallbackBase : public vtkCommand
{
public:
    vtkTypeMacro(ZynActorCallbackBase, vtkCommand);
    ZynActor* GetActor() const { return m_actor; }
    void SetActor(ZynActor* actor) { m_actor = actor; }

protected:
    ZynActorCallbackBase() = default;
    ZynActor* m_actor = nullptr; // not reference counted
};

// InteractionEvent: the owner moves to the gizmo's position and the project
// hears (true, false, interacting, true, false).
class ZynActorCallback : public ZynActorCallbackBase
{
public:
    static ZynActorCallback* New();
    vtkTypeMacro(ZynActorCallback, ZynActorCallbackBase);
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

protected:
    ZynActorCallback() = default;
};

// EndInteractionEvent: face actors shown again, then the project hears
// (true, true, interacting, true, true).
class ZynActorEndInteractionCallback : public ZynActorCallbackBase
{
public:
    static ZynActorEndInteractionCallback* New();
    vtkTypeMacro(ZynActorEndInteractionCallback, ZynActorCallbackBase);
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

protected:
    ZynActorEndInteractionCallback() = default;
};

// StartInteractionEvent: the project saves the object's transform, then the
// face actors are hidden for the drag.
class ZynActorStartInteractionCallback : public ZynActorCallbackBase
{
public:
    static ZynActorStartInteractionCallback* New();
    vtkTypeMacro(ZynActorStartInteractionCallback, ZynActorCallbackBase);
    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

protected:
    ZynActorStartInteractionCallback() = default;
};
