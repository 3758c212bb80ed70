// The interactor style of every model-space view: turns VTK's mouse events
// into camera motion (pan, turntable orbit, zoom about the pointer), rubber-
// band area picks and Qt signals carrying the pointer in display pixels, its
// point on the view's work plane and the active tool. The view's slots do the
// work on the scene. It also answers the axes gizmo's questions (handle scale
// and work plane).
#pragma once

#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/scene/vtk/ZynGizmoStyle.h"
#include "model/scene/vtk/ZynGridStyle.h"
#include "view3d/ZynViewTypes.h"

#include <vtkInteractorStyle.h>
#include <vtkNew.h>
#include <vtkPlane.h>
#include <vtkProp3DCollection.h>
#include <vtkSmartPointer.h>
#include <vtkUnsignedCharArray.h>
#include <vtkWeakPointer.h>

#include <QObject>
#include <QString>

#include <functional>

class vtkActor;
class vtkAreaPicker;
class vtkCamera;
class vtkCallbackCommand;
class vtkDataSetMapper;

Q_DECLARE_METATYPE(vtkProp3DCollection*)

class ZynInteractorStyle : public QObject,
                           public vtkInteractorStyle,
                           public ZynGizmoStyle,
                           public ZynGridStyle
{
    Q_OBJECT

public:
    static ZynInteractorStyle* New();
    vtkTypeMacro(ZynInteractorStyle, vtkInteractorStyle);

    // Rubber-band states.
    enum { BandIdle = -1, BandRunning = 1 };
    // Double-click limits of two left releases.
    static constexpr double DoubleClickMilliseconds = 200.0;
    static constexpr double DoubleClickPixels = 1.0;
    // A band dragged farther than this from the press is an area pick.
    static constexpr int BandDragPixels = 30;

    // Own virtual operations.
    virtual void Dolly(double factor);
    virtual double GetMotionFactor() const { return m_motionFactor; }
    virtual void SetMotionFactor(double factor);
    // Area pick of the rubber band's rectangle.
    virtual void Pick();

    void OnMouseMove() override;
    void OnLeftButtonDown() override;
    void OnLeftButtonUp() override;
    void OnMiddleButtonDown() override;
    void OnMiddleButtonUp() override;
    void OnRightButtonDown() override;
    void OnRightButtonUp() override;
    void OnMouseWheelForward() override;
    void OnMouseWheelBackward() override;
    // VTK's key bindings (wireframe, stereo, reset, fly-to ...) would change the
    // scene behind the program's back: the view's own keys are its whole key
    // interface.
    void OnChar() override { }
    void Rotate() override;
    void Spin() override;
    void Pan() override;

    void SetName(const QString& name) { m_name = name; }
    const QString& GetName() const { return m_name; }
    void SetTool(ZynTools tool);
    ZynTools GetTool() const { return m_tool; }
    // 11 (select vertex) or 12 (select); other values are ignored.
    void SetSelectionMode(int mode);
    int GetSelectionMode() const { return m_selectionMode; }
    int GetPreviousSelectionMode() const { return m_previousSelectionMode; }
    float GetGridSpacing() const { return m_gridSpacing; }
    // Recomputes the grid spacing from the camera (clamped to 0.01..6).
    float UpdateGridSpacing();
    vtkPlane* GetWorkPlane() const { return m_workPlane; }
    vtkPlane* GetWorkingPlane() const override { return GetWorkPlane(); }
    void SetWorkPlane(const double origin[3], const double normal[3]);
    double GetPlaneOffset() const { return m_planeOffset; }
    void SetPlaneOffset(double offset) { m_planeOffset = offset; }
    // 0 only zoom in, 1 only zoom out, 2 both.
    void SetZoomLimitState(int state) { m_zoomLimitState = state; }
    void SetGridZoomState(int state) override { SetZoomLimitState(state); }
    int GetZoomLimitState() const { return m_zoomLimitState; }
    void GetPopupPosition(double position[3]) const;
    void GetPopupDisplayPoint(double point[2]) const;
    void SetTemporaryPan(bool on) { m_temporaryPan = on; }
    bool GetTemporaryPan() const { return m_temporaryPan; }
    void SetTemporaryOrbit(bool on) { m_temporaryOrbit = on; }
    bool GetTemporaryOrbit() const { return m_temporaryOrbit; }
    void SetSnappingEnabled(bool on) { m_snapping = on; }
    bool GetSnappingEnabled() const { return m_snapping; }
    void SetImpactPointSnapping(bool on) { m_impactSnapping = on; }
    bool GetImpactPointSnapping() const { return m_impactSnapping; }
    int GetRubberBandState() const { return m_band.state; }
    // The empty actor and its drawing stage kept for the owning view.
    vtkActor* GetPreviewActor() const { return m_previewActor; }
    vtkDataSetMapper* GetPreviewMapper() const { return m_previewMapper; }

    // The two steps that prepare a zoom about the pointer.
    void StoreCameraState();
    void ComputeZoomCentre();

    // Point where the ray through display pixel (x, y) meets the work plane.
    bool WorkPlanePoint(int x, int y, double point[3]);

    // Time source of the double-click test, in milliseconds (default: since midnight).
    void SetClock(std::function<double()> clock) { m_clock = std::move(clock); }

    // Orbiting is refused while some view's camera has its view-up below the
    // horizon; one flag for every view (GUI thread).
    static bool IsOrbitAllowed() { return s_orbitAllowed; }
    static void SetOrbitAllowed(bool allowed) { s_orbitAllowed = allowed; }
    // Starts following the current renderer's camera for that rule.
    void ObserveCameraModification();

    // ZynGizmoStyle: the grid spacing sizes the gizmo handles.
    double GetHandleScale() const override { return m_gridSpacing; }
    void GetWorkPlaneNormal(double normal[3]) const override;

public slots:
    void ZoomIn();
    void ZoomOut();

signals:
    void drawObject(double& x, double& y, double& z, ZYN_OBJECT_TYPE type, bool inserted = true);
    void ShowPositionError();
    void pickObject(int x, int y, ZynTools tool, bool doubleClick, bool showGlyphView = false);
    void snapDXFObject(int x, int y, double point[3], ZynTools tool);
    void snapImpactPoints(int x, int y);
    void snapDistanceTape(int x, int y, double point[3], ZynTools tool);
    void pickedActor(vtkProp3DCollection* props);
    void AddViewPoint();
    void popupMenu(int x, int y, bool show = true);
    void updateGrid();
    void mousePosChanged(float x, float y, float z);
    void leftUpMousePos(std::array<double, 3> point);
    void viewPointModified(bool orbit);
    void AddPoint(double x, double y, double z, ZYN_FREE_DRAW_OPERATIONS operation);
    void ChangePanIcon(int state);
    void saveZoomLevels(double distance, double parallelScale);
    void highlightObj();
    void freeDrawObject(double x, double y, double z);
    void cursorPositionUpdate(double x, double y, double z);

protected:
    ZynInteractorStyle();
    ~ZynInteractorStyle() override;

private:
    ZynInteractorStyle(const ZynInteractorStyle&) = delete;
    void operator=(const ZynInteractorStyle&) = delete;

    struct ZoomState
    {
        int forwardCount = 0;
        int backwardCount = 0;
        double distance = 0.0;
        double parallelScale = 0.0;
        double focalPoint[3] = { 0, 0, 0 };
        double position[3] = { 0, 0, 0 };
        double cursor[3] = { 0, 0, 0 };
        double target[3] = { 0, 0, 0 };
        bool valid = false;
        // The camera as the style last read or moved it: a camera that has
        // moved otherwise since (a reset, a view switch, a centring) voids the
        // state, or the next zoom would jump back.
        double seenFocalPoint[3] = { 0, 0, 0 };
        double seenPosition[3] = { 0, 0, 0 };
        double seenParallelScale = 0.0;
    };
    struct RubberBand
    {
        int state = BandIdle;
        bool dragged = false;
        bool moving = false;
        int start[2] = { 0, 0 };
        int end[2] = { 0, 0 };
        vtkSmartPointer<vtkUnsignedCharArray> pixels;
    };

    void FindRenderer();
    void ZoomStep(double factor);
    void NoteCameraSeen(vtkCamera* camera);
    bool CameraMovedElsewhere(vtkCamera* camera) const;
    // Metres to the current distance unit.
    static void ToDisplayUnit(const double metres[3], double converted[3]);
    // The coordinate normal to window 1's view pulled into the model-space limits.
    static void PullIntoLimits(double point[3]);
    void StartRubberBand();
    void RedrawRubberBand();
    void EndRubberBand(bool pick);
    void ReleasePixels();
    bool CameraOfRenderer(vtkCamera*& camera) const;
    static void CameraModified(vtkObject* caller, unsigned long event, void* clientData, void* callData);

    QString m_name;
    ZynTools m_tool = ZYN_TOOL_NONE;
    int m_selectionMode = ZYN_TOOL_SELECT;
    int m_previousSelectionMode = ZYN_TOOL_SELECT;
    vtkNew<vtkPlane> m_workPlane;
    double m_motionFactor = 10.0;
    float m_gridSpacing = 1.0f;
    double m_planeOffset = 0.1;
    int m_zoomLimitState = 2;
    bool m_temporaryPan = false;
    bool m_temporaryOrbit = false;
    bool m_temporaryPanning = false;
    bool m_temporaryOrbiting = false;
    bool m_snapping = false;
    bool m_impactSnapping = false;
    float m_leftDown[2] = { 0, 0 };
    double m_lastReleaseTime = 0.0;
    float m_lastRelease[2] = { 0, 0 };
    float m_popupDisplayPoint[2] = { 0, 0 };
    double m_popupPosition[3] = { 0, 0, 0 };
    ZoomState m_zoom;
    RubberBand m_band;
    vtkSmartPointer<vtkActor> m_previewActor;
    vtkSmartPointer<vtkDataSetMapper> m_previewMapper;
    vtkSmartPointer<vtkAreaPicker> m_areaPicker;
    std::function<double()> m_clock;
    vtkWeakPointer<vtkCamera> m_observedCamera;
    unsigned long m_cameraObserver = 0;
    vtkSmartPointer<vtkCallbackCommand> m_cameraCallback;
    bool m_adjustingViewUp = false;

    static inline bool s_orbitAllowed = true;
};
