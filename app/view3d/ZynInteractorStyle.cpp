/*
 * Turns the mouse events of a view into camera motion, rubber-band picks and Qt signals, depending
 * on the active tool. A press finds the renderer and starts a pan, rotation or band, a move
 * carries it on, and a release ends it and then performs the tool's click action on the rounded
 * work-plane point. Zooms go through ZoomStep to Dolly, which relies on the camera and cursor
 * record that pointer motion refreshes in m_zoom. The band's corners and saved frame live in
 * m_band from press to release. Whether orbiting may start is a static flag, shared by all
 * instances and set by the camera callback.
 */
#include "view3d/ZynInteractorStyle.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActor.h"

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkAreaPicker.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkDataSetMapper.h>
#include <vtkMath.h>
#include <vtkObjectFactory.h>
#include <vtkPolyData.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>

#include <QString>
#include <QTime>

#include <algorithm>
#include <cmath>

vtkStandardNewMacro(ZynInteractorStyle);

namespace {

// Bounds of the grid spacing. With the perspective rule of UpdateGridSpacing (distance / 60) they
// are reached at camera distances of 0.6 and 360; beyond these the spacing stays constant.
constexpr double MinimumGridSpacing = 0.01;
constexpr double MaximumGridSpacing = 6.0;
// Wheel events per zoom step.
constexpr int ForwardWheelEvents = 7;
constexpr int BackwardWheelEvents = 6;

// Clamps in double and narrows to float last, since the bounds and the camera values are doubles.
float clampSpacing(double spacing)
{
    return float(std::clamp(spacing, MinimumGridSpacing, MaximumGridSpacing));
}

// Three decimals, as fixed-point text read back (C locale both ways).
double roundToThreeDecimals(double value)
{
    // 1.23456 becomes the text "1.235" and then the number 1.235, so the signals carry the value a
    // user would read at three decimals.
    return QString::number(value, 'f', 3).toDouble();
}

// Default clock of the double-click test; OnLeftButtonUp also falls back to it when m_clock is
// empty.
double millisecondsSinceMidnight()
{
    return double(QTime::currentTime().msecsSinceStartOfDay());
}

// The function-local static runs the registrations once, however many styles are constructed. Qt
// needs the types registered under these names to carry them as arguments of queued signals.
void registerMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<ZynTools>("ZynTools");
        qRegisterMetaType<ZYN_OBJECT_TYPE>("ZYN_OBJECT_TYPE");
        qRegisterMetaType<ZynPoint3>("std::array<double,3>");
        qRegisterMetaType<vtkProp3DCollection*>("vtkProp3DCollection*");
        return true;
    }();
    Q_UNUSED(registered)
}

// Object type drawn by an insertion tool (13-18).
ZYN_OBJECT_TYPE insertedType(ZynTools tool)
{
    // Any tool not listed gives an ellipse, so callers check isInsertionTool first.
    switch (tool) {
    case ZYN_TOOL_INSERT_CYLINDER:
        return ZYN_CYLINDER;
    case ZYN_TOOL_INSERT_CUBOID:
        return ZYN_CUBOID;
    case ZYN_TOOL_INSERT_TRAPEZOID:
        return ZYN_TRAPEZOID;
    case ZYN_TOOL_INSERT_HALF_OCTAGON:
        return ZYN_HALF_OCTAGON;
    case ZYN_TOOL_INSERT_RECTANGLE:
        return ZYN_RECTANGLE;
    default:
        return ZYN_ELLIPSE;
    }
}

bool isInsertionTool(int tool)
{
    // A range test: it holds only while the insertion tools keep consecutive enum values with the
    // cylinder first and the ellipse last.
    return tool >= ZYN_TOOL_INSERT_CYLINDER && tool <= ZYN_TOOL_INSERT_ELLIPSE;
}

// Tools whose release places something at the work-plane point, and which therefore do nothing
// when the pointer's line misses the plane.
bool isDrawingTool(int tool)
{
    return isInsertionTool(tool) || tool == ZYN_TOOL_FREE_DRAW || tool == ZYN_TOOL_FREE_DRAWING;
}

// These tools are also listed as cases in OnLeftButtonDown, which starts the band, and
// OnLeftButtonUp, which ends it. A tool added here alone would never have a running band to move.
bool isBandTool(int tool)
{
    return tool == ZYN_TOOL_MOVE || tool == ZYN_TOOL_ROTATE || tool == ZYN_TOOL_SELECT
        || tool == ZYN_TOOL_SUBTRACT || tool == ZYN_TOOL_TRIM;
}

} // namespace

// The work plane starts as z = 0. The camera callback is created once here but attached to a
// camera only by ObserveCameraModification.
ZynInteractorStyle::ZynInteractorStyle()
    : m_clock(millisecondsSinceMidnight)
{
    registerMetaTypes();
    const double origin[3] = { 0.0, 0.0, 0.0 }, normal[3] = { 0.0, 0.0, 1.0 };
    SetWorkPlane(origin, normal);
    m_previewActor = vtkSmartPointer<vtkActor>::New();
    m_previewMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_previewActor->SetMapper(m_previewMapper);
    m_areaPicker = vtkSmartPointer<vtkAreaPicker>::New();
    m_cameraCallback = vtkSmartPointer<vtkCallbackCommand>::New();
    m_cameraCallback->SetCallback(&ZynInteractorStyle::CameraModified);
    m_cameraCallback->SetClientData(this);
}

// The callback holds this object as a raw pointer, so a camera that outlives the style must lose
// the observer, or its next change would call into a deleted object.
ZynInteractorStyle::~ZynInteractorStyle()
{
    if (m_observedCamera)
        m_observedCamera->RemoveObserver(m_cameraObserver);
}

// The early return keeps an unchanged factor from raising the VTK modification time and notifying
// observers.
void ZynInteractorStyle::SetMotionFactor(double factor)
{
    if (m_motionFactor == factor)
        return;
    m_motionFactor = factor;
    Modified();
}

// Cursor coordinates, drawn points, the popup position and the orbit centre are taken on this
// plane through WorkPlanePoint, so a change affects them from the next event on.
void ZynInteractorStyle::SetWorkPlane(const double origin[3], const double normal[3])
{
    m_workPlane->SetOrigin(origin[0], origin[1], origin[2]);
    m_workPlane->SetNormal(normal[0], normal[1], normal[2]);
}

void ZynInteractorStyle::GetWorkPlaneNormal(double normal[3]) const
{
    m_workPlane->GetNormal(normal);
}

// Gives the work-plane point of the last right press that hit the plane. A press that misses
// leaves the older point here, while GetPopupDisplayPoint follows each press.
void ZynInteractorStyle::GetPopupPosition(double position[3]) const
{
    std::copy(m_popupPosition, m_popupPosition + 3, position);
}

void ZynInteractorStyle::GetPopupDisplayPoint(double point[2]) const
{
    point[0] = m_popupDisplayPoint[0];
    point[1] = m_popupDisplayPoint[1];
}

// Accepts just the two selection tools and ignores other values. The active tool is not touched:
// the mode is read when SetTool is asked for ZYN_TOOL_SELECT.
void ZynInteractorStyle::SetSelectionMode(int mode)
{
    if (mode != ZYN_TOOL_SELECT_VERTEX && mode != ZYN_TOOL_SELECT)
        return;
    m_previousSelectionMode = m_selectionMode;
    m_selectionMode = mode;
}

void ZynInteractorStyle::SetTool(ZynTools tool)
{
    if (tool == m_tool)
        return;
    // ZYN_TOOL_SELECT stands for the current selection mode, so m_tool may become
    // ZYN_TOOL_SELECT_VERTEX, which picks by click and has no rubber band.
    m_tool = tool == ZYN_TOOL_SELECT ? ZynTools(m_selectionMode) : tool;
    // The tool is already stored at this point; only the gizmo permissions below need a renderer
    // with actors.
    if (!CurrentRenderer)
        return;
    // Gizmo permissions per tool: translation, rotation, scaling.
    bool permissions[3];
    // Move and rotate exclude each other's gizmo motion but both keep scaling; mirror turns all
    // three off.
    if (tool == ZYN_TOOL_MOVE) {
        permissions[0] = true, permissions[1] = false, permissions[2] = true;
    } else if (tool == ZYN_TOOL_ROTATE) {
        permissions[0] = false, permissions[1] = true, permissions[2] = true;
    } else if (tool == ZYN_TOOL_MIRROR) {
        permissions[0] = permissions[1] = permissions[2] = false;
    } else {
        // Other tools leave the actors as they are: after Move and then Pan, translation is still
        // enabled.
        return;
    }
    vtkActorCollection* actors = CurrentRenderer->GetActors();
    // The iterator keeps the traversal position outside the collection, so another traversal of
    // the same actors does not disturb this one.
    vtkCollectionSimpleIterator it;
    actors->InitTraversal(it);
    while (vtkActor* actor = actors->GetNextActor(it)) {
        if (ZynActor* zynActor = ZynActor::SafeDownCast(actor)) {
            zynActor->SetTranslationEnabled(permissions[0]);
            zynActor->SetRotationEnabled(permissions[1]);
            zynActor->SetScalingEnabled(permissions[2]);
        }
    }
}

// The result is false only without a renderer, because VTK creates an active camera for a renderer
// that has none.
bool ZynInteractorStyle::CameraOfRenderer(vtkCamera*& camera) const
{
    camera = CurrentRenderer ? CurrentRenderer->GetActiveCamera() : nullptr;
    return camera != nullptr;
}

// Derives the spacing from how much of the scene is visible: a parallel scale of 10 gives 1.5, a
// perspective distance of 120 gives 2. Without a camera the last spacing is returned. Dolly writes
// the same field with factors of its own.
float ZynInteractorStyle::UpdateGridSpacing()
{
    vtkCamera* camera = nullptr;
    if (CameraOfRenderer(camera)) {
        m_gridSpacing = clampSpacing(camera->GetParallelProjection() ? camera->GetParallelScale() * 0.15
                                                                     : camera->GetDistance() / 60.0);
    }
    return m_gridSpacing;
}

// Makes the renderer under the pointer the current one; the camera methods here work on
// CurrentRenderer and do nothing while it is null.
void ZynInteractorStyle::FindRenderer()
{
    if (!Interactor)
        return;
    const int* position = Interactor->GetEventPosition();
    FindPokedRenderer(position[0], position[1]);
}

// Intersects the work plane with the line of sight through a display pixel. `point` is meaningful
// only when the result is true; callers skip their point signals otherwise.
bool ZynInteractorStyle::WorkPlanePoint(int x, int y, double point[3])
{
    if (!CurrentRenderer)
        return false;
    double front[4], back[4];
    ComputeDisplayToWorld(CurrentRenderer, double(x), double(y), 1.0, front);
    ComputeDisplayToWorld(CurrentRenderer, double(x), double(y), -1.0, back);
    // A degenerate camera or viewport can give infinite or NaN coordinates, which would otherwise
    // spread into the intersection and the emitted points.
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(front[i]) || !std::isfinite(back[i]))
            return false;
    }
    // The intersection returns 0 when the line runs parallel to the plane or meets it outside the
    // segment from front to back, for instance when a side view looks along the plane.
    double t = 0.0;
    return m_workPlane->IntersectWithLine(front, back, t, point) != 0;
}

// Used for what is shown to the user and for snapping; drawing signals such as drawObject and
// AddPoint carry the unconverted point. With a factor of 100, 1.25 becomes 125.
void ZynInteractorStyle::ToDisplayUnit(const double metres[3], double converted[3])
{
    const double factor = ZynUnitManager::GetUnitFactor(
        ZYN_METERS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
    for (int i = 0; i < 3; ++i)
        converted[i] = metres[i] * factor;
}

// Replaces one coordinate when the model limits on that axis lie wholly on one side of 0. On the
// default plane z is 0, which a z range of 2 to 9 excludes, so z becomes 2. The same range on x
// gives 9. Without a project or a first view the point is left alone.
void ZynInteractorStyle::PullIntoLimits(double point[3])
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    ZynViewManager* views = project ? project->GetViewManager() : nullptr;
    ZynViewport* view = views ? views->GetViewport(views->GetIdOfView1()) : nullptr;
    if (!view)
        return;
    // The axis depends on the type of the project's view 1: x for types 3 and 4, y for 5 and 6, z
    // for the others listed. An unlisted type changes nothing.
    int axis;
    switch (view->viewType) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
    case 10:
        axis = 2;
        break;
    case 3:
    case 4:
        axis = 0;
        break;
    case 5:
    case 6:
        axis = 1;
        break;
    default:
        return;
    }
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    // Truncation drops the fraction toward 0, so a limit of 0.5 counts as 0 and a range of 0.5 to
    // 4 leaves the point unchanged.
    const double low = std::trunc(limits[2 * axis]), high = std::trunc(limits[2 * axis + 1]);
    // A range on one side of 0: y and z take the limit nearer to 0, x the farther one.
    if (low > 0.0)
        point[axis] = axis == 0 ? high : low;
    else if (high < 0.0)
        point[axis] = axis == 0 ? low : high;
}

// Starts whatever a drag may continue. Tools missing from the switch act on release alone, so a
// press only records its position for them.
void ZynInteractorStyle::OnLeftButtonDown()
{
    if (!Interactor)
        return;
    // The press position is the reference for the drag threshold in OnMouseMove.
    const int* position = Interactor->GetEventPosition();
    m_leftDown[0] = float(position[0]);
    m_leftDown[1] = float(position[1]);

    // An armed temporary pan or orbit takes precedence over the tool, and pan over orbit. The
    // "panning" and "orbiting" flags tell OnMouseMove that the button is down, as opposed to the
    // mode being merely armed.
    if (m_temporaryPan || m_temporaryOrbit) {
        FindRenderer();
        if (!CurrentRenderer)
            return;
        GrabFocus(EventCallbackCommand);
        if (m_temporaryPan) {
            StartPan();
            m_temporaryPanning = true;
        } else {
            StartRotate();
            m_temporaryOrbiting = true;
        }
        return;
    }
    switch (m_tool) {
    case ZYN_TOOL_PAN:
        FindRenderer();
        if (!CurrentRenderer)
            return;
        GrabFocus(EventCallbackCommand);
        StartPan();
        break;
    case ZYN_TOOL_ORBIT: {
        // Cleared by CameraModified when the view-up dips below the horizontal; no focus has been
        // taken yet, so returning leaves nothing to undo.
        if (!s_orbitAllowed)
            return;
        FindRenderer();
        if (!CurrentRenderer)
            return;
        GrabFocus(EventCallbackCommand);
        // The orbit turns about the work-plane point in the middle of the view.
        const double* viewport = CurrentRenderer->GetViewport();
        // The viewport is given in fractions of the window: a full viewport in an 800 x 600 window
        // gives pixel (400, 300). If that pixel's line misses the plane, the focal point stays
        // where it was.
        const int* size = CurrentRenderer->GetRenderWindow()->GetSize();
        const int x = int((viewport[0] + viewport[2]) / 2.0 * size[0]);
        const int y = int((viewport[1] + viewport[3]) / 2.0 * size[1]);
        double centre[3];
        if (WorkPlanePoint(x, y, centre))
            CurrentRenderer->GetActiveCamera()->SetFocalPoint(centre);
        StartRotate();
        break;
    }
    case ZYN_TOOL_MOVE:
    case ZYN_TOOL_ROTATE:
    case ZYN_TOOL_SELECT:
    case ZYN_TOOL_SUBTRACT:
    case ZYN_TOOL_TRIM:
        // Until the pointer passes the drag threshold the gesture counts as a click, which
        // OnLeftButtonUp turns into pickObject.
        m_band.dragged = false;
        // Rendered before the band starts, because StartRubberBand copies the window's pixels and
        // restores them under each redrawn band.
        Interactor->Render();
        StartRubberBand();
        Interactor->Render();
        break;
    default:
        break;
    }
}

// Ends the camera motion first, then tests for a double click, computes the point and runs the
// tool's action. The order matters: the tool cases may take the focus again or read band state
// that EndRubberBand clears.
void ZynInteractorStyle::OnLeftButtonUp()
{
    if (!Interactor)
        return;
    // 1.
    if (State == VTKIS_PAN)
        EndPan();
    if (State == VTKIS_ROTATE)
        EndRotate();
    // Only the flags for the pressed button are cleared here; the armed pan mode itself is dropped
    // in step 7.
    m_temporaryPanning = m_temporaryOrbiting = false;
    ReleaseFocus();

    // 2. Double click.
    const int* position = Interactor->GetEventPosition();
    // m_clock may be replaced by another time source; an empty one falls back to the time of day.
    const double now = m_clock ? m_clock() : millisecondsSinceMidnight();
    const double travelled
        = std::hypot(double(position[0]) - m_lastRelease[0], double(position[1]) - m_lastRelease[1]);
    // Both conditions must hold: a quick second click far from the first is two single clicks, and
    // so is a slow one at the same pixel.
    const bool doubleClick
        = now - m_lastReleaseTime <= DoubleClickMilliseconds && travelled <= DoubleClickPixels;
    // After a double click the record is reset, so a third click is compared with time 0 and pixel
    // (0, 0) and not with the second click.
    if (doubleClick) {
        m_lastReleaseTime = 0.0;
        m_lastRelease[0] = m_lastRelease[1] = 0.0f;
    } else {
        m_lastReleaseTime = now;
        m_lastRelease[0] = float(position[0]);
        m_lastRelease[1] = float(position[1]);
    }

    // 3.-5. The rounded, limited work-plane point.
    double point[3] = { 0.0, 0.0, 0.0 };
    const bool hit = WorkPlanePoint(position[0], position[1], point);
    // Rounding comes before the limits so that a limit value is used exactly as PullIntoLimits
    // sets it. The signal goes out for every tool, pan and zoom included, before the tool's own
    // action.
    if (hit) {
        for (double& value : point)
            value = roundToThreeDecimals(value);
        PullIntoLimits(point);
        emit leftUpMousePos({ point[0], point[1], point[2] });
    }

    // 6.
    const int x = position[0], y = position[1];
    bool clearTemporaryPan = true;
    switch (m_tool) {
    case ZYN_TOOL_PAN:
    case ZYN_TOOL_ORBIT:
        break; // the pan or rotate ended above
    case ZYN_TOOL_ZOOM_IN:
    case ZYN_TOOL_ZOOM_OUT:
        GrabFocus(EventCallbackCommand);
        // One click zooms by two steps of 1.1: a factor of 1.21 inward or about 0.826 outward.
        ZoomStep(m_tool == ZYN_TOOL_ZOOM_IN ? std::pow(1.1, 2.0) : std::pow(1.1, -2.0));
        emit viewPointModified(false);
        break;
    case ZYN_TOOL_MOVE:
    case ZYN_TOOL_ROTATE:
    case ZYN_TOOL_SELECT:
    case ZYN_TOOL_SUBTRACT:
    case ZYN_TOOL_TRIM:
        m_band.state = BandIdle;
        // Read before EndRubberBand, which clears it. Trim passes false: its band runs the area
        // picker but emits no pickedActor. An undragged band is a click at the release pixel.
        if (m_band.dragged) {
            EndRubberBand(m_tool != ZYN_TOOL_TRIM);
        } else {
            emit pickObject(x, y, m_tool, doubleClick, false);
        }
        ReleasePixels();
        break;
    case ZYN_TOOL_MIRROR:
    case ZYN_TOOL_ALIGN:
        ReleaseFocus();
        emit pickObject(x, y, m_tool, doubleClick, false);
        // Mirror and align keep an armed temporary pan alive past this release; the other tools
        // drop it in step 7.
        clearTemporaryPan = false;
        break;
    case ZYN_TOOL_SELECT_VERTEX:
    case ZYN_TOOL_DISTANCE_TAPE:
        emit pickObject(x, y, m_tool, doubleClick, false);
        break;
    default:
        if (!isDrawingTool(m_tool) || !hit)
            break;
        // Tests the rounded and limited point, the same one that would be drawn. Outside the model
        // limits only the error signal is sent and nothing is placed.
        if (!ZynModelViewAxisLimits::GetInstance()->IsPointInsideLimits(point[0], point[1], point[2])) {
            emit ShowPositionError();
            break;
        }
        if (isInsertionTool(m_tool))
            emit drawObject(point[0], point[1], point[2], insertedType(m_tool), true);
        else if (m_tool == ZYN_TOOL_FREE_DRAW)
            emit freeDrawObject(point[0], point[1], point[2]);
        else
            emit AddPoint(point[0], point[1], point[2], ZYN_FREE_DRAW_ADD_POINT);
        // Free drawing is left out because its click adds one point to a drawing in progress,
        // whereas the other tools here place an object.
        if (m_tool != ZYN_TOOL_FREE_DRAWING)
            emit highlightObj();
        break;
    }
    // 7.
    if (clearTemporaryPan) {
        m_temporaryPanning = false;
        m_temporaryPan = false;
    }
}

// Reports the cursor, continues a running gesture and then refreshes the zoom record. While a
// temporary mode is armed, snapping, bands and drawing previews are suspended even if no button is
// down.
void ZynInteractorStyle::OnMouseMove()
{
    if (!Interactor)
        return;
    const int* position = Interactor->GetEventPosition();
    const int x = position[0], y = position[1];
    if (!CurrentRenderer)
        FindRenderer();

    // 1.
    double point[3] = { 0.0, 0.0, 0.0 }, converted[3] = { 0.0, 0.0, 0.0 };
    // `point` stays in world units and `converted` is its display-unit copy; both are used only
    // when the plane was hit.
    const bool hit = WorkPlanePoint(x, y, point);
    if (hit) {
        ToDisplayUnit(point, converted);
        emit cursorPositionUpdate(converted[0], converted[1], converted[2]);
    }

    if (m_temporaryPan) {
        // 2.
        if (m_temporaryPanning) {
            // The renderer is looked up again on each motion, since Pan and Rotate act on the one
            // current at that moment.
            FindRenderer();
            Pan();
            InvokeEvent(vtkCommand::InteractionEvent, nullptr);
            emit updateGrid();
            emit viewPointModified(false);
        }
    } else if (m_temporaryOrbit) {
        // 3.
        if (m_temporaryOrbiting && State == VTKIS_ROTATE) {
            // The observer must be in place before Rotate changes the camera, or the first step
            // would escape the view-up check in CameraModified.
            ObserveCameraModification();
            FindRenderer();
            Rotate();
            InvokeEvent(vtkCommand::InteractionEvent, nullptr);
            emit viewPointModified(true);
        }
    } else {
        // 4.
        if (m_snapping && hit)
            emit snapDXFObject(x, y, converted, ZYN_TOOL_DRAWING_SNAP);
        // Needs no work-plane hit, unlike the other two snap signals: it passes only display
        // coordinates.
        if (m_impactSnapping)
            emit snapImpactPoints(x, y);
        if (m_tool == ZYN_TOOL_DISTANCE_TAPE && hit)
            emit snapDistanceTape(x, y, converted, ZYN_TOOL_DISTANCE_TAPE);
        if (m_tool == ZYN_TOOL_PAN && State == VTKIS_PAN) {
            FindRenderer();
            Pan();
            InvokeEvent(vtkCommand::InteractionEvent, nullptr);
            emit updateGrid();
            emit viewPointModified(false);
        } else if (m_tool == ZYN_TOOL_ORBIT) {
            ObserveCameraModification();
            if (State == VTKIS_ROTATE) {
                FindRenderer();
                Rotate();
                InvokeEvent(vtkCommand::InteractionEvent, nullptr);
                emit viewPointModified(true);
            }
        } else if (isBandTool(m_tool) && m_band.state == BandRunning) {
            m_band.end[0] = x;
            m_band.end[1] = y;
            // The distance is measured from the press. Once exceeded, `dragged` stays set, so
            // coming back to the start does not turn the gesture into a click again.
            if (std::hypot(double(x) - m_leftDown[0], double(y) - m_leftDown[1]) > BandDragPixels) {
                m_band.dragged = true;
                if (vtkRenderWindow* window = Interactor->GetRenderWindow()) {
                    // The pointer can leave the window while the button is held; in a window 800
                    // pixels wide the band ends at column 799 at the latest.
                    const int* size = window->GetSize();
                    m_band.end[0] = std::clamp(x, 0, std::max(size[0] - 1, 0));
                    m_band.end[1] = std::clamp(y, 0, std::max(size[1] - 1, 0));
                }
                RedrawRubberBand();
            }
        } else if (isDrawingTool(m_tool) && hit) {
            // The display-unit coordinates are for showing. For free drawing the world point
            // follows as ZYN_FREE_DRAW_MOVE_POINT, while the release sends
            // ZYN_FREE_DRAW_ADD_POINT.
            emit mousePosChanged(float(converted[0]), float(converted[1]), float(converted[2]));
            if (m_tool == ZYN_TOOL_FREE_DRAWING)
                emit AddPoint(point[0], point[1], point[2], ZYN_FREE_DRAW_MOVE_POINT);
        }
    }

    // 5. The zoom state follows the pointer.
    vtkCamera* camera = nullptr;
    // Done last so that the record includes a pan or rotation made above. StoreCameraState goes
    // first because ComputeZoomCentre reads the focal point and position it saves.
    if (CameraOfRenderer(camera)) {
        StoreCameraState();
        ComputeZoomCentre();
    }
}

void ZynInteractorStyle::OnMiddleButtonDown()
{
    FindRenderer();
    if (!CurrentRenderer)
        return;
    GrabFocus(EventCallbackCommand);
    StartPan();
}

void ZynInteractorStyle::OnMiddleButtonUp()
{
    // The state check keeps a release from giving up the focus when no pan was started, for
    // example because no renderer was found at the press.
    if (State == VTKIS_PAN) {
        EndPan();
        ReleaseFocus();
    }
}

// Stores the click for the popup's users before announcing it; the popup is requested even when
// the work plane is missed.
void ZynInteractorStyle::OnRightButtonDown()
{
    if (!Interactor)
        return;
    const int* position = Interactor->GetEventPosition();
    m_popupDisplayPoint[0] = float(position[0]);
    m_popupDisplayPoint[1] = float(position[1]);
    if (!CurrentRenderer)
        FindRenderer();
    double point[3];
    if (WorkPlanePoint(position[0], position[1], point))
        std::copy(point, point + 3, m_popupPosition);
    emit popupMenu(position[0], position[1], true);
}

// Only free drawing asks for the popup again on release; for other tools the press alone does.
void ZynInteractorStyle::OnRightButtonUp()
{
    if (!Interactor || m_tool != ZYN_TOOL_FREE_DRAWING)
        return;
    const int* position = Interactor->GetEventPosition();
    emit popupMenu(position[0], position[1], true);
}

// A zoom also releases the focus it took: a click or key zoom must not leave
// the other observers of the interactor (the gizmo) without events.
void ZynInteractorStyle::ZoomStep(double factor)
{
    // Start and End set the VTK interaction state and notify observers around the camera change.
    // Factors above 1 zoom in, those below 1 zoom out.
    StartDolly();
    Dolly(factor);
    EndDolly();
    ReleaseFocus();
}

// Acts on the seventh event since the last forward step and discards the six before it. Forward
// and backward have separate counters, so turning the wheel back does not reset this one.
void ZynInteractorStyle::OnMouseWheelForward()
{
    if (++m_zoom.forwardCount < ForwardWheelEvents)
        return;
    FindRenderer();
    // States 0 and 2 allow zooming in, 1 and 2 zooming out. The counter restarts even when the
    // state blocks the step, so a blocked step is not made up later.
    if (CurrentRenderer && (m_zoomLimitState == 0 || m_zoomLimitState == 2)) {
        GrabFocus(EventCallbackCommand);
        ZoomStep(std::pow(1.1, 0.1 * m_motionFactor * MouseWheelMotionFactor));
        emit viewPointModified(false);
    }
    m_zoom.forwardCount = 0;
}

void ZynInteractorStyle::OnMouseWheelBackward()
{
    if (++m_zoom.backwardCount < BackwardWheelEvents)
        return;
    FindRenderer();
    if (CurrentRenderer && (m_zoomLimitState == 1 || m_zoomLimitState == 2)) {
        GrabFocus(EventCallbackCommand);
        ZoomStep(std::pow(1.1, -0.1 * m_motionFactor * MouseWheelMotionFactor));
        emit viewPointModified(false);
    }
    m_zoom.backwardCount = 0;
}

// Works without a pointer event: Dolly uses the renderer found last and does nothing if there is
// none.
void ZynInteractorStyle::ZoomIn()
{
    if (!Interactor)
        return;
    GrabFocus(EventCallbackCommand);
    ZoomStep(std::pow(1.1, 2.0));
    emit viewPointModified(false);
}

void ZynInteractorStyle::ZoomOut()
{
    if (!Interactor)
        return;
    GrabFocus(EventCallbackCommand);
    ZoomStep(std::pow(1.1, -2.0));
    emit viewPointModified(false);
}

void ZynInteractorStyle::StoreCameraState()
{
    vtkCamera* camera = nullptr;
    if (!CameraOfRenderer(camera))
        return;
    camera->GetFocalPoint(m_zoom.focalPoint);
    camera->GetPosition(m_zoom.position);
}

// Finds the world point under the pointer at the depth of the focal point, and takes the present
// distance and scale as the base of later zoom ratios. Needs a preceding StoreCameraState.
void ZynInteractorStyle::ComputeZoomCentre()
{
    vtkCamera* camera = nullptr;
    if (!CameraOfRenderer(camera) || !Interactor)
        return;
    const int* position = Interactor->GetEventPosition();
    double focal[3];
    // Only the depth focal[2] is used: it places the cursor point on the screen-parallel plane
    // through the focal point.
    ComputeWorldToDisplay(
        CurrentRenderer, m_zoom.focalPoint[0], m_zoom.focalPoint[1], m_zoom.focalPoint[2], focal);
    double cursor[4];
    ComputeDisplayToWorld(CurrentRenderer, double(position[0]), double(position[1]), focal[2], cursor);
    for (int i = 0; i < 3; ++i) {
        m_zoom.cursor[i] = cursor[i];
        // The camera position shifted sideways until it faces the cursor point. Focal (0, 0, 0),
        // position (0, 0, 10) and cursor (2, 0, 0) give the target (2, 0, 10).
        m_zoom.target[i] = cursor[i] - m_zoom.focalPoint[i] + m_zoom.position[i];
    }
    m_zoom.distance = camera->GetDistance();
    m_zoom.parallelScale = camera->GetParallelScale();
    m_zoom.valid = true;
    NoteCameraSeen(camera);
}

// Remembers the camera as this class last left or measured it, for comparison in
// CameraMovedElsewhere.
void ZynInteractorStyle::NoteCameraSeen(vtkCamera* camera)
{
    camera->GetFocalPoint(m_zoom.seenFocalPoint);
    camera->GetPosition(m_zoom.seenPosition);
    m_zoom.seenParallelScale = camera->GetParallelScale();
}

// Exact comparison is right here because the stored values are plain copies: any difference means
// a later change. The view-up is not compared.
bool ZynInteractorStyle::CameraMovedElsewhere(vtkCamera* camera) const
{
    const double* focal = camera->GetFocalPoint();
    const double* position = camera->GetPosition();
    return !std::equal(focal, focal + 3, m_zoom.seenFocalPoint)
        || !std::equal(position, position + 3, m_zoom.seenPosition)
        || camera->GetParallelScale() != m_zoom.seenParallelScale;
}

// Zooms so that the point under the cursor stays under it. Positions are computed from the record
// in m_zoom, not from the previous step, so successive wheel steps add no drift. The factor must
// be positive.
void ZynInteractorStyle::Dolly(double factor)
{
    vtkCamera* camera = nullptr;
    if (!CameraOfRenderer(camera))
        return;
    // A zoom before any pointer motion (a key or a menu), or after the camera
    // was moved by other means, zooms about the pointer's last known place
    // from where the camera is now.
    if (!m_zoom.valid || m_zoom.distance <= 0.0 || m_zoom.parallelScale <= 0.0
        || CameraMovedElsewhere(camera)) {
        StoreCameraState();
        ComputeZoomCentre();
    }
    const double* c = m_zoom.cursor;
    const double* f = m_zoom.focalPoint;
    const double* p = m_zoom.position;
    double focal[3], position[3];
    if (camera->GetParallelProjection()) {
        const double s = camera->GetParallelScale();
        m_gridSpacing = clampSpacing(s / factor * 0.17);
        camera->SetParallelScale(s / factor);
        // Ratio of the new scale to the recorded one. With both scales 10 and a factor of 1.21 it
        // is about 0.826; a focal x of 0 and cursor x of 2 then give a focal x of about 0.347. The
        // position moves by the same amount, so the camera distance is kept.
        const double r = (s / factor) / m_zoom.parallelScale;
        for (int i = 0; i < 3; ++i) {
            focal[i] = c[i] + r * (f[i] - c[i]);
            position[i] = m_zoom.target[i] + r * (p[i] - m_zoom.target[i]);
        }
    } else {
        // Used to obtain the new distance: 10 with a factor of 1.21 becomes about 8.26. The focal
        // point and position are then set from the record, both drawn toward the cursor point by
        // the same ratio.
        camera->Dolly(factor);
        if (AutoAdjustCameraClippingRange)
            CurrentRenderer->ResetCameraClippingRange();
        m_gridSpacing = clampSpacing(camera->GetDistance() / 20.0);
        const double r = camera->GetDistance() / m_zoom.distance;
        for (int i = 0; i < 3; ++i) {
            focal[i] = c[i] + r * (f[i] - c[i]);
            position[i] = c[i] + r * (p[i] - c[i]);
        }
    }
    camera->SetFocalPoint(focal);
    camera->SetPosition(position);
    // Without this the next step would take this zoom for an outside camera change and rebuild the
    // record.
    NoteCameraSeen(camera);
    if (Interactor && Interactor->GetLightFollowCamera())
        CurrentRenderer->UpdateLightsGeometryToFollowCamera();
    // Sent after the camera has its final position, so that the distance is the one now in effect.
    emit saveZoomLevels(camera->GetDistance(), camera->GetParallelScale());
    emit updateGrid();
    if (Interactor)
        Interactor->Render();
}

// Keeps the observer on one camera at a time. Returning for the same camera prevents a second
// registration on each mouse move.
void ZynInteractorStyle::ObserveCameraModification()
{
    vtkCamera* camera = nullptr;
    if (!CameraOfRenderer(camera) || camera == m_observedCamera)
        return;
    if (m_observedCamera)
        m_observedCamera->RemoveObserver(m_cameraObserver);
    m_observedCamera = camera;
    m_cameraObserver = camera->AddObserver(vtkCommand::ModifiedEvent, m_cameraCallback);
}

// Runs on changes of the observed camera, from whatever source, and updates the orbit flag from
// the z part of the view-up.
void ZynInteractorStyle::CameraModified(vtkObject* caller, unsigned long, void* clientData, void*)
{
    auto* self = static_cast<ZynInteractorStyle*>(clientData);
    auto* camera = vtkCamera::SafeDownCast(caller);
    if (!self || !camera || self->m_adjustingViewUp)
        return;
    double up[3];
    camera->GetViewUp(up);
    if (up[2] < 0.0) {
        // Past the top: the view-up goes horizontal and orbiting waits.
        self->m_adjustingViewUp = true;
        // SetViewUp itself reports a modification, so the flag around it stops this callback from
        // re-entering. A view-up of (0.6, 0, -0.8) is set to (0.6, 0, 0), which the camera
        // normalises to (1, 0, 0).
        camera->SetViewUp(up[0], up[1], 0.0);
        self->m_adjustingViewUp = false;
        s_orbitAllowed = false;
    } else {
        s_orbitAllowed = true;
    }
}

// Turns the camera about its focal point. The drag is translated into angles only while the
// view-up points upward; a horizontal one makes the camera step back instead.
void ZynInteractorStyle::Rotate()
{
    vtkCamera* camera = nullptr;
    if (!CameraOfRenderer(camera) || !Interactor)
        return;
    double up[3];
    camera->GetViewUp(up);
    double azimuth = 0.0, elevation = 0.0;
    if (up[2] > 0.0) {
        const int dx = Interactor->GetEventPosition()[0] - Interactor->GetLastEventPosition()[0];
        const int dy = Interactor->GetEventPosition()[1] - Interactor->GetLastEventPosition()[1];
        const double* viewport = CurrentRenderer->GetViewport();
        const int* size = CurrentRenderer->GetRenderWindow()->GetSize();
        const double vx = viewport[2] - viewport[0], vy = viewport[3] - viewport[1];
        // A drag across the whole viewport turns 20 degrees times the motion factor. In a viewport
        // 400 pixels wide, 40 pixels to the right give -2 degrees at factor 1.
        azimuth = dx * (-20.0 / (vx * size[0])) * m_motionFactor;
        elevation = dy * (-20.0 / (vy * size[1])) * m_motionFactor;
    }
    if (m_name == QLatin1String("PreviewForObjectSettings")
        || m_name == QLatin1String("PreviewForObjectInsert")) {
        // The previews orbit about the previewed object.
        vtkActorCollection* actors = CurrentRenderer->GetActors();
        vtkCollectionSimpleIterator it;
        actors->InitTraversal(it);
        while (vtkActor* actor = actors->GetNextActor(it)) {
            auto* preview = ZynActor::SafeDownCast(actor);
            if (!preview || preview->GetTag() != "ObjectSettingsPreviewActor")
                continue;
            if (ZynObject* owner = preview->GetOwner()) {
                // An empty output has no usable centre, so the focal point is then left alone.
                // Only the first actor with the tag is considered.
                vtkSmartPointer<vtkPolyData> output = owner->GetTransformedOutput();
                if (output && output->GetNumberOfPoints() > 0)
                    camera->SetFocalPoint(output->GetCenter());
            }
            break;
        }
    }
    if (up[2] > 0.0) {
        // Azimuth turns about the view-up, so setting it to z first keeps the horizon level. The
        // elevation is remembered for the step back below.
        camera->SetViewUp(0.0, 0.0, 1.0);
        camera->Azimuth(azimuth);
        camera->Elevation(elevation);
        m_planeOffset = elevation;
    } else if (up[2] == 0.0) {
        // Reverses the last elevation: after a step of 2 degrees the camera goes back by 2.
        camera->Elevation(-m_planeOffset);
    }
    camera->OrthogonalizeViewUp();
    if (AutoAdjustCameraClippingRange)
        CurrentRenderer->ResetCameraClippingRange();
    if (Interactor->GetLightFollowCamera())
        CurrentRenderer->UpdateLightsGeometryToFollowCamera();
    Interactor->Render();
}

// Moves focal point and position by the same vector, which leaves viewing direction and distance
// unchanged. Because both pointer places are unprojected at the focal point's depth, scene points
// at that depth follow the pointer.
void ZynInteractorStyle::Pan()
{
    vtkCamera* camera = nullptr;
    if (!CameraOfRenderer(camera) || !Interactor)
        return;
    double focal[3], position[3], display[3], now[4], before[4];
    camera->GetFocalPoint(focal);
    camera->GetPosition(position);
    ComputeWorldToDisplay(focal[0], focal[1], focal[2], display);
    const int* event = Interactor->GetEventPosition();
    const int* last = Interactor->GetLastEventPosition();
    ComputeDisplayToWorld(double(event[0]), double(event[1]), display[2], now);
    ComputeDisplayToWorld(double(last[0]), double(last[1]), display[2], before);
    for (int i = 0; i < 3; ++i) {
        const double motion = before[i] - now[i];
        focal[i] += motion;
        position[i] += motion;
    }
    camera->SetFocalPoint(focal);
    camera->SetPosition(position);
    if (Interactor->GetLightFollowCamera())
        CurrentRenderer->UpdateLightsGeometryToFollowCamera();
    Interactor->Render();
}

// Rolls the camera by the change of the pointer's angle about the renderer's centre: from 10 to 15
// degrees rolls by 5. Crossing the 180-degree seam, from 179 to -179, gives -358, which is the
// same roll as 2.
void ZynInteractorStyle::Spin()
{
    vtkCamera* camera = nullptr;
    if (!CameraOfRenderer(camera) || !Interactor)
        return;
    const double* centre = CurrentRenderer->GetCenter();
    const int* event = Interactor->GetEventPosition();
    const int* last = Interactor->GetLastEventPosition();
    const double now = vtkMath::DegreesFromRadians(std::atan2(event[1] - centre[1], event[0] - centre[0]));
    const double before = vtkMath::DegreesFromRadians(std::atan2(last[1] - centre[1], last[0] - centre[0]));
    camera->Roll(now - before);
    camera->OrthogonalizeViewUp();
    Interactor->Render();
}

// Starts an empty band at the pointer and saves the displayed frame, so that dragging can redraw
// the band without rendering the scene.
void ZynInteractorStyle::StartRubberBand()
{
    if (!Interactor)
        return;
    m_band.state = BandRunning;
    m_band.moving = true;
    const int* position = Interactor->GetEventPosition();
    m_band.start[0] = m_band.end[0] = position[0];
    m_band.start[1] = m_band.end[1] = position[1];
    vtkRenderWindow* window = Interactor->GetRenderWindow();
    if (window) {
        const int* size = window->GetSize();
        m_band.pixels = vtkSmartPointer<vtkUnsignedCharArray>::New();
        m_band.pixels->SetNumberOfComponents(4);
        // One RGBA tuple per pixel. The cast makes the product vtkIdType, so a large window does
        // not overflow int.
        m_band.pixels->SetNumberOfTuples(vtkIdType(size[0]) * size[1]);
        window->GetRGBACharPixelData(0, 0, size[0] - 1, size[1] - 1, 1, m_band.pixels);
    }
    // The renderer under the starting corner is the one the pick on release searches.
    FindPokedRenderer(m_band.start[0], m_band.start[1]);
}

void ZynInteractorStyle::RedrawRubberBand()
{
    vtkRenderWindow* window = Interactor ? Interactor->GetRenderWindow() : nullptr;
    if (!window || !m_band.pixels)
        return;
    const int* size = window->GetSize();
    if (m_band.pixels->GetNumberOfTuples() != vtkIdType(size[0]) * size[1])
        return; // the window was resized during the drag
    vtkNew<vtkUnsignedCharArray> frame;
    // Drawing on a copy keeps the saved frame free of bands, so the previous band vanishes with
    // each redraw.
    frame->DeepCopy(m_band.pixels);
    unsigned char* pixels = frame->GetPointer(0);
    const auto clampX = [&](int v) { return std::clamp(v, 0, size[0] - 1); };
    const auto clampY = [&](int v) { return std::clamp(v, 0, size[1] - 1); };
    const int x0 = clampX(std::min(m_band.start[0], m_band.end[0]));
    const int x1 = clampX(std::max(m_band.start[0], m_band.end[0]));
    const int y0 = clampY(std::min(m_band.start[1], m_band.end[1]));
    const int y1 = clampY(std::max(m_band.start[1], m_band.end[1]));
    // Rows follow one another, four bytes a pixel: at width 800, pixel (10, 2) starts at byte
    // 6440. Inverting the colour keeps the line visible on most backgrounds; alpha is not changed.
    const auto invert = [&](int x, int y) {
        unsigned char* pixel = pixels + 4 * (vtkIdType(y) * size[0] + x);
        for (int c = 0; c < 3; ++c)
            pixel[c] = static_cast<unsigned char>(255 - pixel[c]);
    };
    for (int x = x0; x <= x1; ++x) {
        invert(x, y0);
        // Inverting a pixel twice restores it, so a band one pixel high draws its single row once.
        if (y1 != y0)
            invert(x, y1);
    }
    // Starts and stops one row inside, because the horizontal edges have already inverted the
    // corners.
    for (int y = y0 + 1; y < y1; ++y) {
        invert(x0, y);
        if (x1 != x0)
            invert(x1, y);
    }
    // The frame goes to the back buffer, and Frame swaps it onto the screen.
    window->SetRGBACharPixelData(0, 0, size[0] - 1, size[1] - 1, frame, 0);
    window->Frame();
}

// Performs the pick before the corners are reset, since Pick reads them from m_band. The closing
// render replaces the frame that still shows the band.
void ZynInteractorStyle::EndRubberBand(bool pick)
{
    m_band.state = BandIdle;
    m_band.dragged = false;
    // A band without width or height picks nothing.
    if (m_band.moving && m_band.start[0] != m_band.end[0] && m_band.start[1] != m_band.end[1]) {
        if (pick) {
            Pick();
        } else if (CurrentRenderer) {
            m_areaPicker->AreaPick(
                m_band.start[0], m_band.start[1], m_band.end[0], m_band.end[1], CurrentRenderer);
        }
    }
    m_band.start[0] = m_band.start[1] = m_band.end[0] = m_band.end[1] = 0;
    m_band.moving = false;
    if (Interactor)
        Interactor->Render();
}

// Frees the saved frame, which takes four bytes for each window pixel; RedrawRubberBand returns at
// once while there is none.
void ZynInteractorStyle::ReleasePixels()
{
    m_band.pixels = nullptr;
}

// Area-picks the band's rectangle in CurrentRenderer and emits the props found. An empty result
// clears the highlight and sends no signal.
void ZynInteractorStyle::Pick()
{
    if (!CurrentRenderer || !Interactor)
        return;
    const int* size = Interactor->GetRenderWindow()->GetSize();
    // The upper bound is two below the size, so a width of 800 allows 0 to 798; the inner max
    // keeps the range valid for tiny windows.
    const auto clampTo = [](int v, int high) { return std::clamp(v, 0, std::max(high - 2, 0)); };
    const int x0 = clampTo(std::min(m_band.start[0], m_band.end[0]), size[0]);
    const int x1 = clampTo(std::max(m_band.start[0], m_band.end[0]), size[0]);
    const int y0 = clampTo(std::min(m_band.start[1], m_band.end[1]), size[1]);
    const int y1 = clampTo(std::max(m_band.start[1], m_band.end[1]), size[1]);
    m_areaPicker->AreaPick(x0, y0, x1, y1, CurrentRenderer);
    vtkProp3DCollection* props = m_areaPicker->GetProp3Ds();
    if (props && props->GetNumberOfItems() > 0) {
        UpdateGridSpacing();
        PropPicked = 1;
        // The collection belongs to the area picker, which refills it at its next pick, so a
        // receiver that needs the props longer must copy them.
        emit pickedActor(props);
    } else {
        HighlightProp(nullptr);
        PropPicked = 0;
    }
    Interactor->Render();
}
