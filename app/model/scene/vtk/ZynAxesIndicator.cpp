#include "model/scene/vtk/ZynAxesIndicator.h"

#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynGizmoStyle.h"

#include <vtkActor.h>
#include <vtkCallbackCommand.h>
#include <vtkConeSource.h>
#include <vtkCylinderSource.h>
#include <vtkDataSet.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPlane.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkPropPicker.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSphereSource.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Tools under which the gizmo may stay enabled (ZynTools values).
constexpr int PanTool = 1;
constexpr int OrbitTool = 2;
constexpr int MoveTool = 5;
constexpr int RotateTool = 6;
constexpr int SelectTool = 12;

constexpr int HandleCount = 7;
constexpr int BallIndex = 6;

// Frame of arrow `axis` (0 X, 1 Y, 2 Z): the Y arrow runs along the frame's +y.
void turnToAxis(vtkTransform* transform, int axis)
{
    if (axis == 0)
        transform->RotateZ(-90.0);
    else if (axis == 2)
        transform->RotateX(90.0);
}

} // namespace

vtkStandardNewMacro(ZynTimerCallback);

void ZynTimerCallback::Execute(vtkObject*, unsigned long eventId, void* callData)
{
    if (eventId != vtkCommand::TimerEvent || !callData || !m_indicator || m_timerId == -1)
        return;
    if (*static_cast<int*>(callData) == m_timerId)
        m_indicator->InvokeEvent(vtkCommand::InteractionEvent, nullptr);
}

vtkStandardNewMacro(ZynAxesIndicator);

ZynAxesIndicator::ZynAxesIndicator()
{
    EventCallbackCommand->SetCallback(ZynAxesIndicator::ProcessEvents);
    for (auto& handle : m_handles)
        handle = vtkSmartPointer<vtkActor>::New();
    m_picker = vtkSmartPointer<vtkPropPicker>::New();
    m_timerCallback = vtkSmartPointer<ZynTimerCallback>::New();
    m_timerCallback->SetIndicator(this);
    m_gizmoTransform->Identity();
}

ZynAxesIndicator::~ZynAxesIndicator()
{
    if (Enabled)
        SetEnabled(0);
    m_timerCallback->SetIndicator(nullptr);
    SetProp3D(nullptr);
}

void ZynAxesIndicator::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    os << indent << "State: " << m_state << "\n";
    os << indent << "Position: (" << m_position[0] << ", " << m_position[1] << ", " << m_position[2] << ")\n";
}

vtkActor* ZynAxesIndicator::GetHandleActor(int index) const
{
    return index >= 0 && index < HandleCount ? m_handles[size_t(index)].Get() : nullptr;
}

void ZynAxesIndicator::SetProp3D(vtkProp3D* prop)
{
    if (prop == m_prop)
        return;
    vtkProp3D* previous = m_prop;
    m_prop = prop;
    if (m_prop)
        m_prop->Register(this);
    if (previous)
        previous->UnRegister(this);
    Modified();
}

void ZynAxesIndicator::BuildRepresentation()
{
    if (m_built)
        return;
    m_highlightedHandle = NoHandle;

    vtkNew<vtkCylinderSource> shaft;
    shaft->SetCenter(0.0, 0.4, 0.0);
    shaft->SetRadius(0.02);
    shaft->SetHeight(0.8);
    shaft->SetResolution(16);
    vtkNew<vtkConeSource> cone;
    cone->SetHeight(0.2);
    cone->SetRadius(0.08);
    cone->SetDirection(0.0, 1.0, 0.0);
    cone->SetResolution(16);
    vtkNew<vtkSphereSource> ball;
    ball->SetRadius(0.25);
    ball->SetThetaResolution(16);
    ball->SetPhiResolution(16);
    m_shaftMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    m_shaftMapper->SetInputConnection(shaft->GetOutputPort());
    m_coneMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    m_coneMapper->SetInputConnection(cone->GetOutputPort());
    m_ballMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    m_ballMapper->SetInputConnection(ball->GetOutputPort());

    for (int axis = 0; axis < 3; ++axis) {
        m_handles[size_t(axis)]->SetMapper(m_shaftMapper);
        m_handles[size_t(axis)]->GetProperty()->SetColor(m_colours[axis]);
        m_handles[size_t(axis + 3)]->SetMapper(m_coneMapper);
        m_handles[size_t(axis + 3)]->GetProperty()->SetColor(m_colours[axis]);
    }
    m_handles[BallIndex]->SetMapper(m_ballMapper);
    m_handles[BallIndex]->GetProperty()->SetColor(1.0, 1.0, 0.0);
    for (const auto& handle : m_handles) {
        handle->SetVisibility(m_handlesVisible);
        m_picker->AddPickList(handle);
    }
    m_picker->PickFromListOn();

    if (m_prop) {
        const double* centre = m_prop->GetCenter();
        for (int i = 0; i < 3; ++i) {
            m_position[i] = centre[i];
            m_anchor[i] = centre[i];
            m_scale[i] = 1.0;
        }
    }
    m_built = true;
    UpdateHandles();
    if (Interactor)
        ScaleHandles();
}

void ZynAxesIndicator::PlaceHandle(int index, vtkTransform* frame, bool cone)
{
    vtkNew<vtkTransform> placed;
    placed->DeepCopy(frame);
    turnToAxis(placed, index == BallIndex ? 1 : index % 3);
    if (cone)
        placed->Translate(0.0, 0.8, 0.0);
    vtkActor* handle = m_handles[size_t(index)];
    handle->SetPosition(placed->GetPosition());
    handle->SetOrientation(placed->GetOrientation());
    handle->SetScale(placed->GetScale());
}

void ZynAxesIndicator::UpdateHandles()
{
    // The placement holds whether or not the handles exist: copies of an
    // actor in views without an interactor take their transform from it.
    m_gizmoTransform->Identity();
    m_gizmoTransform->PreMultiply();
    m_gizmoTransform->Translate(m_position);
    m_gizmoTransform->RotateWXYZ(m_angle, m_axis);
    m_gizmoTransform->Scale(m_scale);
    m_gizmoTransform->Translate(-m_anchor[0], -m_anchor[1], -m_anchor[2]);
    if (!m_built)
        return;
    if (ZynActor* actor = ZynActor::SafeDownCast(m_prop)) {
        vtkMapper* mapper = actor->GetMapper();
        vtkDataSet* input = mapper ? mapper->GetInput() : nullptr;
        if (input && input->GetNumberOfPoints() > 0) {
            double bounds[6];
            input->GetBounds(bounds);
            double low[3] = { bounds[0], bounds[2], bounds[4] },
                   high[3] = { bounds[1], bounds[3], bounds[5] };
            if (vtkLinearTransform* user = actor->GetUserTransform()) {
                user->TransformPoint(low, low);
                user->TransformPoint(high, high);
            }
            const double d = std::sqrt(vtkMath::Distance2BetweenPoints(low, high)) / 2.0;
            m_handleSize[0] = m_handleSize[1] = m_handleSize[2] = d;
        }
    }
    m_frameTransform->Identity();
    m_frameTransform->PreMultiply();
    m_frameTransform->Translate(m_position);
    m_frameTransform->Scale(m_handleSize);
    m_frameTransform->RotateWXYZ(m_angle, m_axis);
    for (int axis = 0; axis < 3; ++axis) {
        PlaceHandle(axis, m_frameTransform, false);
        PlaceHandle(axis + 3, m_frameTransform, true);
    }
    PlaceHandle(BallIndex, m_frameTransform, false);
}

ZynGizmoStyle* ZynAxesIndicator::GetGizmoStyle() const
{
    if (!Interactor)
        return nullptr;
    return dynamic_cast<ZynGizmoStyle*>(Interactor->GetInteractorStyle());
}

void ZynAxesIndicator::ScaleHandles()
{
    const ZynGizmoStyle* style = GetGizmoStyle();
    if (!style || !m_built)
        return;
    const double s = style->GetHandleScale();
    vtkNew<vtkTransform> frame;
    frame->Translate(m_position);
    frame->Scale(s, s, s);
    frame->RotateWXYZ(m_angle, m_axis);
    for (int axis = 0; axis < 3; ++axis) {
        PlaceHandle(axis + 3, frame, true);
        m_handles[size_t(axis)]->SetScale(s, s, s);
    }
    const double ball = BallScale(s);
    m_handles[BallIndex]->SetScale(ball, ball, ball);
}

double ZynAxesIndicator::BallScale(double handleScale) const
{
    const double* bounds = m_prop ? m_prop->GetBounds() : nullptr;
    if (!bounds || !vtkMath::AreBoundsInitialized(bounds))
        return handleScale;
    // Limited by the object's middle side: a small object stays in sight
    // around the ball, while a floor or wall, thin in one side only, keeps a
    // ball large enough to grab.
    std::array<double, 3> sides {};
    for (int axis = 0; axis < 3; ++axis)
        sides[size_t(axis)] = bounds[2 * axis + 1] - bounds[2 * axis];
    std::sort(sides.begin(), sides.end());
    const double limit = sides[1] > 0.0 ? sides[1] : sides[2];
    return limit > 0.0 ? std::min(handleScale, limit) : handleScale;
}

void ZynAxesIndicator::SetHandlesVisible(bool visible)
{
    m_handlesVisible = visible;
    if (!m_built)
        return;
    for (const auto& handle : m_handles)
        handle->SetVisibility(visible);
}

void ZynAxesIndicator::SetHandlesUnpickable()
{
    for (const auto& handle : m_handles)
        handle->PickableOff();
}

void ZynAxesIndicator::ResetAnchor()
{
    m_anchor[0] = m_anchor[1] = m_anchor[2] = 0.0;
}

void ZynAxesIndicator::GetAxisDirections(double x[3], double y[3], double z[3]) const
{
    double* axes[3] = { x, y, z };
    vtkMatrix4x4* m = m_gizmoTransform->GetMatrix();
    for (int column = 0; column < 3; ++column) {
        double length = 0.0;
        for (int row = 0; row < 3; ++row) {
            axes[column][row] = m->GetElement(row, column);
            length += axes[column][row] * axes[column][row];
        }
        length = std::sqrt(length);
        for (int row = 0; row < 3; ++row)
            axes[column][row] = length > 0.0 ? axes[column][row] / length : (row == column ? 1.0 : 0.0);
    }
}

void ZynAxesIndicator::SetTool(int tool)
{
    m_tool = tool;
    if (tool != PanTool && tool != OrbitTool && tool != MoveTool && tool != RotateTool && tool != SelectTool)
        SetEnabled(0);
}

void ZynAxesIndicator::RenderInteractor()
{
    if (Interactor)
        Interactor->Render();
}

void ZynAxesIndicator::DestroyPendingTimer()
{
    const int id = m_timerCallback->GetTimerId();
    if (id == -1)
        return;
    if (Interactor)
        Interactor->DestroyTimer(id);
    m_timerCallback->SetTimerId(-1);
}

void ZynAxesIndicator::SetEnabled(int enabling)
{
    enabling = enabling ? 1 : 0;
    if (enabling == Enabled)
        return;
    if (!Interactor) {
        vtkDebugMacro(<< "Must set interactor before enabling");
        return;
    }
    if (enabling) {
        if (!CurrentRenderer) {
            const int* last = Interactor->GetLastEventPosition();
            SetCurrentRenderer(Interactor->FindPokedRenderer(last[0], last[1]));
            if (!CurrentRenderer)
                return;
        }
        Enabled = 1;
        InvokeEvent(vtkCommand::EnableEvent, nullptr);
        for (unsigned long event : { vtkCommand::MouseMoveEvent, vtkCommand::LeftButtonPressEvent,
                 vtkCommand::LeftButtonReleaseEvent, vtkCommand::MiddleButtonPressEvent,
                 vtkCommand::MiddleButtonReleaseEvent, vtkCommand::RightButtonPressEvent,
                 vtkCommand::RightButtonReleaseEvent })
            Interactor->AddObserver(event, EventCallbackCommand, Priority);
        Interactor->AddObserver(vtkCommand::TimerEvent, m_timerCallback, Priority);
        ScaleHandles();
        if (m_built) {
            for (const auto& handle : m_handles)
                CurrentRenderer->AddActor(handle);
        }
        m_timerCallback->SetInteractor(Interactor);
    } else {
        Enabled = 0;
        Interactor->RemoveObserver(EventCallbackCommand);
        Interactor->RemoveObserver(m_timerCallback);
        DestroyPendingTimer();
        if (CurrentRenderer) {
            for (const auto& handle : m_handles)
                CurrentRenderer->RemoveActor(handle);
        }
        InvokeEvent(vtkCommand::DisableEvent, nullptr);
        SetCurrentRenderer(nullptr);
    }
    RenderInteractor();
}

void ZynAxesIndicator::ProcessEvents(vtkObject*, unsigned long event, void* clientData, void*)
{
    auto* self = static_cast<ZynAxesIndicator*>(clientData);
    switch (event) {
    case vtkCommand::LeftButtonPressEvent:
        self->OnButtonPress(true);
        break;
    case vtkCommand::RightButtonPressEvent:
        self->OnButtonPress(false);
        break;
    case vtkCommand::LeftButtonReleaseEvent:
        self->OnButtonRelease(true);
        break;
    case vtkCommand::RightButtonReleaseEvent:
        self->OnButtonRelease(false);
        break;
    case vtkCommand::MouseMoveEvent:
        self->OnMouseMove();
        break;
    default:
        break;
    }
}

void ZynAxesIndicator::Highlight(int handle)
{
    const auto paint = [this](int which, double factor) {
        if (which < 0)
            return;
        if (which == Ball) {
            m_handles[BallIndex]->GetProperty()->SetColor(factor, factor, 0.0);
            return;
        }
        const double* c = m_colours[which];
        for (int index : { which, which + 3 })
            m_handles[size_t(index)]->GetProperty()->SetColor(c[0] * factor, c[1] * factor, c[2] * factor);
    };
    paint(m_highlightedHandle, 1.0);
    paint(handle, 0.6);
    m_highlightedHandle = handle;
}

void ZynAxesIndicator::OnButtonPress(bool left)
{
    if (!m_built || !CurrentRenderer || !Interactor)
        return;
    const int button = left ? 0 : 1;
    // A press of the other button during a drag leaves the drag alone.
    if (m_started[1 - button])
        return;
    const int* position = Interactor->GetEventPosition();
    int* press = left ? m_leftPress : m_rightPress;
    press[0] = position[0];
    press[1] = position[1];
    m_started[button] = false;

    int handle = NoHandle;
    if (m_picker->Pick(position[0], position[1], 0.0, CurrentRenderer)) {
        m_picker->GetPickPosition(m_pickPoint);
        vtkProp* picked = m_picker->GetViewProp();
        for (int i = 0; i < HandleCount; ++i) {
            if (m_handles[size_t(i)] == picked)
                handle = i == BallIndex ? Ball : i % 3;
        }
    }
    if (handle == NoHandle) {
        m_state = Outside;
        Highlight(NoHandle);
        m_pickedHandle = NoHandle;
        RenderInteractor();
        return;
    }

    Highlight(handle);
    m_pickedHandle = handle;
    if (m_tool == SelectTool) {
        m_state = Dragging;
        double point[3];
        if (WorkPlanePoint(position[0], position[1], point))
            std::copy(point, point + 3, m_pickPoint);
    } else if (m_tool == RotateTool) {
        if (!left || m_rotationAllowed) {
            m_state = Rotating;
        } else {
            m_state = Outside;
            Highlight(NoHandle);
            return;
        }
    } else if (m_tool == MoveTool) {
        if (m_moveAllowed) {
            m_state = Moving;
        } else if (left) {
            m_state = Outside;
            Highlight(NoHandle);
            return;
        } else {
            return;
        }
    }
    m_started[button] = true;
    InvokeEvent(vtkCommand::StartInteractionEvent, nullptr);
    EventCallbackCommand->SetAbortFlag(1);
    RenderInteractor();
}

void ZynAxesIndicator::OnButtonRelease(bool left)
{
    if (!m_built || !Interactor)
        return;
    const int button = left ? 0 : 1;
    // The release of a button pressed during the other button's drag.
    if (!m_started[button] && m_started[1 - button])
        return;
    if (m_pickedHandle != NoHandle)
        EventCallbackCommand->SetAbortFlag(1);
    Highlight(NoHandle);
    m_state = Idle;
    const int* position = Interactor->GetEventPosition();
    const int* press = left ? m_leftPress : m_rightPress;
    if (position[0] == press[0] && position[1] == press[1]) {
        ZynActor* actor = m_servedActor;
        if (ZynObject* owner = actor ? actor->GetOwner() : nullptr)
            owner->RefreshFaceActors(owner->IsPickable());
    } else if (m_started[button]) {
        // Only a drag that this gizmo started ends an interaction: a drag
        // elsewhere in the view (orbit, pan, a refused grab) reports nothing.
        if (m_timerCallback->GetTimerId() != -1) {
            DestroyPendingTimer();
            InvokeEvent(vtkCommand::InteractionEvent, nullptr);
        }
        InvokeEvent(vtkCommand::EndInteractionEvent, nullptr);
    }
    // A click (or a drag this gizmo did not start) may still have a move
    // timer pending: it must not fire once the gesture is over.
    DestroyPendingTimer();
    m_started[button] = false;
    RenderInteractor();
}

bool ZynAxesIndicator::WorkPlanePoint(int x, int y, double point[3]) const
{
    const ZynGizmoStyle* style = GetGizmoStyle();
    if (!style || !CurrentRenderer)
        return false;
    double nearPoint[4], farPoint[4];
    auto* self = const_cast<ZynAxesIndicator*>(this);
    self->ComputeDisplayToWorld(double(x), double(y), 0.0, nearPoint);
    self->ComputeDisplayToWorld(double(x), double(y), 1.0, farPoint);
    double normal[3];
    style->GetWorkPlaneNormal(normal);
    double t = 0.0;
    double origin[3] = { m_position[0], m_position[1], m_position[2] };
    if (!vtkPlane::IntersectWithLine(nearPoint, farPoint, normal, origin, t, point))
        return false;
    return t >= 0.0 && t <= 1.0;
}

void ZynAxesIndicator::OnMouseMove()
{
    if (m_state < Dragging || m_state > Rotating || !CurrentRenderer || !Interactor)
        return;
    const int* position = Interactor->GetEventPosition();
    double g[3];
    if (!WorkPlanePoint(position[0], position[1], g))
        return;
    int code = 0;
    if (!ZynModelViewAxisLimits::GetInstance()->CountAxesInsideLimits(g, code))
        return;
    if (m_state == Dragging) {
        const double d[3] = { g[0] - m_position[0], g[1] - m_position[1], g[2] - m_position[2] };
        MoveBy(d);
    }
    RenderInteractor();
    std::copy(g, g + 3, m_pickPoint);
    EventCallbackCommand->SetAbortFlag(1);
    DestroyPendingTimer();
    // 0 means the interactor made no timer.
    const int id = Interactor->CreateOneShotTimer(30);
    m_timerCallback->SetTimerId(id > 0 ? id : -1);
}

void ZynAxesIndicator::MoveBy(const double d[3])
{
    if (!m_owner)
        return;
    double q[3];
    for (int i = 0; i < 3; ++i)
        q[i] = double(float(m_position[i] + d[i]));
    vtkSmartPointer<vtkPolyData> data = m_owner->GetTransformedOutput();
    vtkNew<vtkTransform> moved;
    moved->Translate(q);
    moved->Translate(-m_position[0], -m_position[1], -m_position[2]);
    if (!ZynModelViewAxisLimits::GetInstance()->IsTransformedDataInsideLimits(data, moved))
        return;
    if (m_pickedHandle == Ball) {
        for (int i = 0; i < 3; ++i)
            m_position[i] += d[i];
    }
    UpdateHandles();
    ScaleHandles();
    m_owner->ApplyTransform(m_gizmoTransform, false);
    RenderInteractor();
}

void ZynAxesIndicator::SetPlacement(const double position[3], const double anchor[3])
{
    for (int i = 0; i < 3; ++i) {
        m_position[i] = position[i];
        m_anchor[i] = anchor[i];
    }
    ZynActor* actor = ZynActor::SafeDownCast(m_prop);
    ZynObject* owner = actor ? actor->GetOwner() : nullptr;
    UpdateHandles();
    ScaleHandles();
    if (owner && owner->GetObjectType() == ZYN_SYSTEM_OBJECT) {
        m_interacting = true;
        actor->SetUserTransform(m_gizmoTransform);
        ApplyTransform(m_gizmoTransform);
        actor->SetTransform(m_gizmoTransform);
        owner->UpdateProperties();
    }
    m_interacting = false;
}

void ZynAxesIndicator::ApplyTransform(vtkLinearTransform* transform)
{
    if (!transform)
        return;
    // Read everything from a copy: `transform` may be the gizmo transform itself.
    vtkNew<vtkTransform> source;
    source->SetMatrix(transform->GetMatrix());
    const double anchor[4] = { m_anchor[0], m_anchor[1], m_anchor[2], 1.0 };
    double placed[4];
    source->GetMatrix()->MultiplyPoint(anchor, placed);
    for (int i = 0; i < 3; ++i)
        m_position[i] = placed[i];
    source->GetScale(m_scale);
    double wxyz[4];
    source->GetOrientationWXYZ(wxyz);
    m_quaternion
        = ZynQuaternion::FromAxisAngle(vtkMath::RadiansFromDegrees(wxyz[0]), wxyz[1], wxyz[2], wxyz[3]);
    m_angle = vtkMath::DegreesFromRadians(ZynQuaternion::GetAxisAngle(m_quaternion, m_axis));
    UpdateHandles();
    ScaleHandles();
    RenderInteractor();
}
