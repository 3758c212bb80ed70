// Move/rotate gizmo of a scene-object actor: three arrows (red X, green Y,
// blue Z) and a yellow ball at the object's reference point. With the select
// tool the ball drags the object over the work plane; with the move and
// rotate tools the gizmo only reports which handle was grabbed. It keeps the
// object's placement (position P, orientation, scale S, anchor A) and derives
// from it the gizmo transform Translate(P) Rotate Scale(S) Translate(-A).
#pragma once

#include "model/rigging/ZynQuaternion.h"

#include <vtkCommand.h>
#include <vtkInteractorObserver.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <array>

class ZynActor;
class ZynAxesIndicator;
class ZynGizmoStyle;
class ZynObject;
class vtkActor;
class vtkPolyDataMapper;
class vtkProp3D;
class vtkPropPicker;

// One-shot timer of the gizmo: reacts only to the timer it was told to wait for.
class ZynTimerCallback : public vtkCommand
{
public:
    static ZynTimerCallback* New();
    vtkTypeMacro(ZynTimerCallback, vtkCommand);

    void Execute(vtkObject* caller, unsigned long eventId, void* callData) override;

    void SetIndicator(ZynAxesIndicator* indicator) { m_indicator = indicator; }
    void SetInteractor(vtkRenderWindowInteractor* interactor) { m_interactor = interactor; }
    vtkRenderWindowInteractor* GetInteractor() const { return m_interactor; }
    int GetTimerId() const { return m_timerId; }
    void SetTimerId(int id) { m_timerId = id; }

protected:
    ZynTimerCallback() = default;

private:
    vtkRenderWindowInteractor* m_interactor = nullptr;
    ZynAxesIndicator* m_indicator = nullptr;
    int m_timerId = -1;
};

class ZynAxesIndicator : public vtkInteractorObserver
{
public:
    // Interaction states.
    enum State { Idle = 0, Dragging = 1, Moving = 2, Rotating = 3, Outside = 4 };
    // Handles: 0 X arrow, 1 Y arrow, 2 Z arrow, 3 centre ball.
    enum Handle { NoHandle = -1, XArrow = 0, YArrow = 1, ZArrow = 2, Ball = 3 };

    static ZynAxesIndicator* New();
    vtkTypeMacro(ZynAxesIndicator, vtkInteractorObserver);
    void PrintSelf(ostream& os, vtkIndent indent) override;
    void PrintHeader(ostream&, vtkIndent) override { }
    void PrintTrailer(ostream&, vtkIndent) override { }

    void SetEnabled(int enabling) override;
    // The prop the gizmo sits on (held with a reference); placement comes
    // only from SetPlacement and ApplyTransform.
    void SetProp3D(vtkProp3D* prop);
    vtkProp3D* GetProp3D() const { return m_prop; }

    // Builds the seven handles once.
    void BuildRepresentation();
    bool IsBuilt() const { return m_built; }

    // The actor this indicator serves (set once by ZynActor::AttachAxesIndicator).
    ZynActor* GetServedActor() const { return m_servedActor; }
    void SetServedActor(ZynActor* actor) { m_servedActor = actor; }
    // Attached to an actor.
    bool IsBound() const { return m_servedActor != nullptr; }

    // Current tool (ZynTools value); the gizmo is disabled for tools other than
    // pan, orbit, move, rotate and select.
    void SetTool(int tool);
    int GetTool() const { return m_tool; }

    void SetPlacement(const double position[3], const double anchor[3]);
    void ApplyTransform(vtkLinearTransform* transform);
    // The handle scale of the interactor style becomes the size of the
    // handles; the centre ball is kept within a quarter of the object's
    // thinnest side, so that a small object stays in sight around it.
    void ScaleHandles();
    void Refresh() { ScaleHandles(); }
    void SetHandlesVisible(bool visible);
    void SetShown(bool shown) { SetHandlesVisible(shown); }
    bool AreHandlesVisible() const { return m_handlesVisible; }
    bool IsShown() const { return m_handlesVisible; }
    void SetHandlesUnpickable();

    void SetRotationAllowed(bool allowed) { m_rotationAllowed = allowed; }
    bool GetRotationAllowed() const { return m_rotationAllowed; }
    void SetMoveAllowed(bool allowed) { m_moveAllowed = allowed; }
    bool GetMoveAllowed() const { return m_moveAllowed; }
    void SetOwner(ZynObject* owner) { m_owner = owner; }
    ZynObject* GetOwner() const { return m_owner; }
    // Anchor A := (0, 0, 0).
    void ResetAnchor();
    void ResetPlacement() { ResetAnchor(); }
    const double* GetPosition() const { return m_position; }
    const double* GetAnchor() const { return m_anchor; }
    vtkTransform* GetGizmoTransform() const { return m_gizmoTransform; }
    void SetInteracting(bool interacting) { m_interacting = interacting; }
    bool IsInteracting() const { return m_interacting; }

    int GetState() const { return m_state; }
    int GetPickedHandle() const { return m_pickedHandle; }
    int GetHighlightedHandle() const { return m_highlightedHandle; }
    ZynTimerCallback* GetTimerCallback() const { return m_timerCallback; }
    // X arrow shaft, Y, Z shafts, X, Y, Z cones, ball.
    vtkActor* GetHandleActor(int index) const;

    // Kind of gizmo asked for by the owner (stored only).
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    // Rotation angles (degrees about x, y, z) of the owner's record (stored only).
    void SetOrientation(double x, double y, double z)
    {
        m_angles[0] = x;
        m_angles[1] = y;
        m_angles[2] = z;
    }
    const double* GetOrientation() const { return m_angles; }
    // Unit directions of the gizmo's x, y and z axes.
    void GetAxisDirections(double x[3], double y[3], double z[3]) const;

    // Pointer moved over the work plane with the select tool: moves by d when
    // the owner's geometry stays inside the model-space limits.
    void MoveBy(const double d[3]);

protected:
    ZynAxesIndicator();
    ~ZynAxesIndicator() override;

private:
    ZynAxesIndicator(const ZynAxesIndicator&) = delete;
    void operator=(const ZynAxesIndicator&) = delete;

    static void ProcessEvents(vtkObject* caller, unsigned long event, void* clientData, void* callData);
    void OnButtonPress(bool left);
    void OnButtonRelease(bool left);
    void OnMouseMove();
    void UpdateHandles();
    void Highlight(int handle);
    void RenderInteractor();
    ZynGizmoStyle* GetGizmoStyle() const;
    // The ball's scale for a handle scale: its radius (0.25 x scale) at most
    // a quarter of the thinnest side of the object's bounds that has a length.
    double BallScale(double handleScale) const;
    // Intersection of the display ray at (x, y) with the work plane through P.
    bool WorkPlanePoint(int x, int y, double point[3]) const;
    void DestroyPendingTimer();
    void PlaceHandle(int index, vtkTransform* frame, bool cone);

    vtkProp3D* m_prop = nullptr;
    ZynActor* m_servedActor = nullptr;
    int m_state = Idle;
    bool m_built = false;
    bool m_handlesVisible = true;
    bool m_rotationAllowed = true;
    bool m_moveAllowed = true;
    bool m_interacting = false;
    // StartInteractionEvent was sent for the press of the left (0) or right
    // (1) button: only that button's release ends the drag.
    bool m_started[2] = { false, false };
    int m_highlightedHandle = NoHandle;
    int m_pickedHandle = NoHandle;
    int m_leftPress[2] = { 0, 0 };
    int m_rightPress[2] = { 0, 0 };
    double m_colours[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    double m_handleSize[3] = { 30, 30, 30 };
    double m_position[3] = { 50, 50, 50 };
    double m_angle = 0.0;
    double m_axis[3] = { 0, 0, 0 };
    double m_anchor[3] = { 0, 0, 0 };
    double m_scale[3] = { 1, 1, 1 };
    double m_pickPoint[3] = { 0, 0, 0 };
    vtkSmartPointer<vtkTransform> m_frameTransform = vtkSmartPointer<vtkTransform>::New();
    vtkSmartPointer<vtkTransform> m_gizmoTransform = vtkSmartPointer<vtkTransform>::New();
    std::array<vtkSmartPointer<vtkActor>, 7> m_handles;
    vtkSmartPointer<vtkPolyDataMapper> m_shaftMapper;
    vtkSmartPointer<vtkPolyDataMapper> m_coneMapper;
    vtkSmartPointer<vtkPolyDataMapper> m_ballMapper;
    vtkSmartPointer<vtkPropPicker> m_picker;
    ZynQuaternion m_quaternion;
    vtkSmartPointer<ZynTimerCallback> m_timerCallback;
    ZynObject* m_owner = nullptr;
    int m_tool = 12;
    int m_kind = 0;
    double m_angles[3] = { 0, 0, 0 };
};
