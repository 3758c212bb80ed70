// A model-space view: one VTK renderer in a Qt widget showing the venue
// model, its loudspeakers, microphones and prediction results, with the
// view's own grid, axes marker, crosshair marker and SPL legend. Mouse input
// comes through the interactor style; the view hands user commands to the
// main window through its signals. GUI thread only.
#pragma once

#include "common/ZynCommonTypes.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectTypes.h"
#include "model/scene/ZynTrimGeometry.h"
#include "model/scene/vtk/ZynActor.h"
#include "view3d/ZynInteractorStyle.h"
#include "view3d/ZynScalarBarActor.h"
#include "view3d/ZynViewTypes.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkNew.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3D.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>
#include <vtkTextActor.h>
#include <vtkWeakPointer.h>

#include <QCursor>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

class QKeyEvent;
class QMenu;
class QShortcut;
class QWheelEvent;
class ZynBorderWidget;
class ZynCrosshairGlyph;
class ZynGrid;
class ZynLayer;
class ZynObject;
class ZynPrimitiveProperties;
class ZynProject;
class ZynViewport;
class vtkAreaPicker;
class vtkDataSet;
class vtkProp;
class vtkProp3DCollection;
class vtkPolyData;

Q_DECLARE_METATYPE(ZynActor*)
Q_DECLARE_OPAQUE_POINTER(const ZynViewport*)
Q_DECLARE_METATYPE(const ZynViewport*)

class ZynModelSpaceView : public QVTKOpenGLNativeWidget
{
    Q_OBJECT

public:
    ZynModelSpaceView(QWidget* parent, const int& cameraType);
    ~ZynModelSpaceView() override;

    ZynModelSpaceView(const ZynModelSpaceView&) = delete;
    ZynModelSpaceView& operator=(const ZynModelSpaceView&) = delete;

    // Index 0-3 for the viewport windows, 4 for the previews: builds the grid
    // and applies the camera.
    void Initialize(ZYN_CANVAS_POSITION viewIndex);
    void ConnectInteractorStyle();

    vtkRenderer* GetRenderer() const { return m_renderer; }
    ZynScalarBarActor* GetScalarBar() const { return m_scalarBar; }
    ZynInteractorStyle* GetInteractorStyle() const { return m_style; }
    ZynTools GetActiveTool() const;
    // The saved view shown; null once that view has been deleted.
    ZynViewport* GetViewport() const { return SavedView(); }
    ZynGrid* GetGrid() const { return m_grid.get(); }
    ZYN_CANVAS_POSITION GetViewIndex() const { return m_viewIndex; }
    int GetCameraType() const { return m_cameraType; }
    const QString& GetViewName() const { return m_viewName; }
    void SetViewName(const QString& name);
    void SetKeyboardEnabled(bool enabled) { m_keyboardEnabled = enabled; }
    bool IsKeyboardEnabled() const { return m_keyboardEnabled; }
    vtkOrientationMarkerWidget* GetAxesMarker() const { return m_axesMarker; }
    vtkOrientationMarkerWidget* GetCrosshairMarker() const { return m_crosshairMarker; }
    ZynCrosshairGlyph* GetCrosshair() const { return m_crosshair.get(); }
    vtkPropCollection* GetAllProps() const { return m_allProps; }
    vtkPropCollection* GetPickableActors() const { return m_pickableActors; }
    ZynActor* GetPickedActor() const;
    // True unless the view is one of the three dialog previews.
    bool IsWindowView() const;

    // Props and actors.
    void AddActor(vtkProp* prop, const bool& resetCamera = false, const bool& noRender = false);
    void AddProp(vtkProp* prop);
    void RemoveActor(vtkProp* prop);
    void RemoveProp(vtkProp* prop);
    void RemoveReferencePointMarker();
    // Between these two, RemoveActor leaves its props in the view's and the
    // renderer's collections, which the end filters once each: removed one
    // by one, each prop walks every collection.
    void BeginRemovalBatch();
    void EndRemovalBatch();

    // Camera.
    void UpdateViewPort(vtkRenderer* renderer, bool forceReset);
    void SetViewport(ZynViewport* view);
    void ClearViewport();
    void ReapplyViewport(bool forceReset);
    void ResetCameraToBounds(const double bounds[6]);
    void ZoomToExtents(bool keepSavedView = false);
    void ResetPreviewCamera(vtkRenderer* renderer, const double bounds[6], bool fourthIsometric, bool zoomIn);
    void RotatePreviewCamera(vtkRenderer* renderer, const double bounds[6], double angle);
    void CenterViewToSelection();
    // A new saved view holding the camera; the caller owns it.
    ZynViewport* CreateViewportFromCamera();
    void UpdateViewportFromCamera(ZynViewport* view, bool detectOrbiting);
    // The display box of the last ResetCameraToBounds (x0, y0, x1, y1).
    const double* GetDisplayBox() const { return m_displayBox; }

    // Display aids.
    void CreateScalarBar();
    void SetScalarBarVisible(bool visible);
    void ShowSnapLabel(const QString& text);
    void SetActiveTool(ZynTools tool);
    void SetViewCursor(const QCursor& cursor);
    const QCursor& GetViewCursor() const { return m_cursor; }
    void ClearHighlight();
    void ClearLayerHighlight(const QString& layerName);
    void RemovePickHighlight();
    ZynActor* PickActorAt(int x, int y, bool takeAnyCandidate = false);
    void SetPickList(vtkAreaPicker* picker, vtkRenderer* renderer);
    void RefreshPickedActors();
    // Whether the free-draw tool is armed.
    bool IsFreeDrawing() const { return m_freeDrawing; }

    // Image export (paper 1 US Letter, 2 A4; format codes of ZYN_IMAGE_TYPES).
    void GetExportFrameSize(int& width, int& height, int paper, bool portrait);
    void ShowExportFrame(bool show, bool portrait, int paper);
    bool IsExportFrameShown() const;
    ZynBorderWidget* GetExportFrame() const;
    // Sets the render window to the paper's pixel size; returns the old size.
    void SetPaperRenderSize(int paper, int& width, int& height, bool portrait);
    void SaveImage(const QString& path, int format, const bool& skipDpiUpdate, const bool& exportPressureMap,
        const QString& fileName, bool includeWatermark, int paper, ZynExportResolution resolution,
        const bool& portrait);
    // A page of the pictures of viewport windows 1-4 (works on the canvas's windows).
    void ExportViewImages(const QString& path, const std::vector<int>& views, int format, int width,
        int height, bool exportPressureMap, bool includeWatermark, ZynExportResolution resolution, int paper,
        bool portrait);

    // Trim (two objects through PrepareForTrim, or one cutting object).
    bool PrepareSingleTrim(ZynActor* actor);
    void ClearTrimPreview();
    ZynActor* TrimNextCandidate(ZynActor* picked);
    bool IsTrimPending() const { return !m_trimParts.empty(); }
    vtkActor* GetTrimOutline() const { return m_trimOutline; }

    // Distance tape: its label text for a length in metres, and its actors.
    static QString TapeLabelText(double metres);
    bool IsTapeRestarting() const { return m_tapeRestarts; }
    vtkActor* GetTapeLine() const { return m_tapeLine; }
    vtkActor2D* GetTapeLabel() const { return m_tapeLabel; }

    // Markers: the shared sphere mapper of every sphere marker, made once.
    void CreateMarkerSphere();
    vtkPolyDataMapper* GetMarkerSphereMapper() const { return m_markerSphereMapper; }
    // White over a dark background (the project's background mode), else black.
    static void GetContrastColor(double color[3]);
    // The object's placed outline points (the box test, trim); null without data.
    static vtkSmartPointer<vtkPolyData> GetOutlinePolyData(ZynObject* object);

    // Picking and keys.
    // Whether the object's outline, projected to the display, crosses an edge
    // of the box with corners (x1, y1) and (x2, y2).
    bool ObjectCrossesDisplayBox(ZynObject* object, int x1, int y1, int x2, int y2);
    // Temporary pan/orbit on the four window views with that cursor.
    void SetTemporaryPanCursor(bool on, const QCursor& cursor);
    void SetTemporaryOrbitCursor(bool on, const QCursor& cursor);
    // Switches one temporary style mode and the cursor on every window view.
    void SetTemporaryModeCursor(bool on, const QCursor& cursor, void (ZynInteractorStyle::*setMode)(bool));
    void SetModifierKeyPressed(bool pressed) { m_zoomToLimitsOnce = pressed; }
    bool IsZoomToLimitsOnce() const { return m_zoomToLimitsOnce; }
    void SetTrimObject(ZynActor* actor) { m_trimObject = actor; }
    int GetWheelAccumulator() const { return m_wheelAccumulator; }

    // Context menu: the menu of a right click at (x, y) (deletes itself when
    // closed), or null when the tool offers none; onPopupMenu shows it.
    QMenu* BuildPopupMenu(int x, int y, bool showGeneralMenu);
    // Turns the camera to face the primitive face under (x, y).
    void OrbitToFace(int x, int y);

    // Snapping and markers.
    ZYN_SNAP_TYPE GetSnapType() const { return m_snapType; }
    vtkProp3D* GetSnapMarker() const { return m_snapMarker; }
    vtkActor2D* GetSnapLabel() const { return m_snapLabel; }
    bool IsSnapMarkerShown() const { return m_snapMarkerShown; }
    QString GetSnapText() const { return m_snapText; }
    ZynActor* GetTapeMarker(int index) const { return m_tapeMarkers[index]; }
    ZynActor* GetImpactMarker() const { return m_impactMarker; }
    vtkTextActor* GetImpactLabel() const { return m_impactLabel; }
    void ShowReferencePointMarker(const double point[3]);
    void ShowPivotMarker(const double point[3]);
    // The rotate tool's centre: a blue sphere made on first use and kept in
    // the renderer, moved to `point`.
    void ShowRotationCenterMarker(const double point[3]);
    vtkActor* GetRotationCenterMarker() const { return m_rotationCenterMarker; }
    bool GetLastInsertSucceeded() const { return m_lastInsertSucceeded; }

    // The window layer's widgets, installed once at start-up (this library
    // sits below the window folders): the context-menu class honouring the
    // "NoClose" and "MenuAction" action properties, and the modal move-axis
    // dialog. Without them a plain menu is used and the dialog is not run.
    struct UiFactory
    {
        std::function<QMenu*(QWidget* parent)> createMenu;
        std::function<void(const double position[3])> runMoveAxisDialog;
    };
    static void SetUiFactory(UiFactory factory);

    // Test seams: the Reset/End choice of CancelFreeDraw (true for Reset) and
    // the move-axis dialog run; the defaults show the modal boxes.
    void SetFreeDrawChooser(std::function<bool()> chooser) { m_freeDrawChooser = std::move(chooser); }
    void SetMoveAxisRunner(std::function<void(const double[3])> runner)
    {
        m_moveAxisRunner = std::move(runner);
    }
    // Adds a removable piece to the trim preview, its actor to the renderer.
    void AddTrimPreviewPiece(std::unique_ptr<ZynTrimPiece> piece);
    const ZynTrimPieces& GetTrimPreview() const { return m_trimPreview; }

    // Renders of this view's window since the view was made, whoever asked
    // for them (tests count the renders of one operation).
    int GetRenderCount() const { return m_renderCount; }

public slots:
    // Renders the view when it is shown; while the canvas holds renders back
    // the request waits for the end of the render batch.
    void Render();
    void UpdateGrid();
    void UpdateAxis(bool show);
    void UpdateZoomLevel(double distance, double parallelScale);
    void UpdateSelectTool();
    void UpdateSetSelectVertex();
    void freeDrawClicked(bool armed);
    void ChangePanIcon(int state);
    void SetTemporaryPanning(bool on);
    void SetTemporaryOrbit(bool on);

    // Free drawing and primitive insertion.
    void AddPrimitive(double& x, double& y, double& z, ZYN_OBJECT_TYPE type, bool fromMenu = false);
    void AddPointToFreeDraw(double x, double y, double z, ZYN_FREE_DRAW_OPERATIONS operation);
    void OnFreeDrawClick(bool checked);
    void OnFreeDrawObject(double x, double y, double z);
    void CloseGeometry(bool checked);
    void StopFreeDraw(bool checked);
    void CancelFreeDraw(bool checked);
    void OnCuboidPrimitiveClick(bool checked);
    void OnCylinderPrimitiveClick(bool checked);
    void OnTrapezoidPrimitiveClick(bool checked);
    void OnRectanglePrimitiveClick(bool checked);
    void OnHalfOctagonPrimitiveClick(bool checked);
    void OnEllipsePrimitiveClick(bool checked);
    void ShowPositionErrorMessage();

    // Editing and context-menu commands.
    void AlignOnXAxis();
    void AlignOnYAxis();
    void AlignOnZAxis();
    void MirrorAlongXAxis();
    void MirrorAlongYAxis();
    void MirrorAlongZAxis();
    void CutOperation();
    void CopyOperation();
    void PasteOperation();
    void OnSnappingToolClick(ZYN_SNAP_TYPE type);
    void CycleSnappingTool();
    void OnDisplayLayerColors(bool on);
    void OnCameraContextMenuClick(bool checked = false);
    void OnAlignContextMenuClick(bool checked = false);
    void OnDistanceTapeMeasureContextMenuClick(bool checked = false);
    void OnEditLoudSpeakerContextMenuClick(bool checked = false);
    void OnEditMicContextMenuClick(bool checked = false);
    void OnEditPrimitiveContextMenuClick(bool checked = false);
    void OnExportLoudspeakerDataContextMenuClick(bool checked = false);
    void OnExportRiggingReportContextMenuClick(bool checked = false);
    void OnExtrudeContextMenuClick(bool checked = false);
    void OnGeometryContextMenuClick(bool checked = false);
    void OnHideCentreLinesContextMenuClick(bool checked = false);
    void OnShowCentreLinesContextMenuClick(bool checked = false);
    void OnIntersectContextMenuClick(bool checked = false);
    void OnMultilevelVisualAidClick(bool checked = false);
    void OnOffsetContextMenuClick(bool checked = false);
    void OnOrbitContextMenuClick(bool checked = false);
    void OnPanContextMenuClick(bool checked = false);
    void OnPlaceholderContextMenuClick(bool checked = false);
    void OnRotateContextMenuClick(bool checked = false);
    void OnScaleContextMenuClick(bool checked = false);
    void OnSelectContextMenuClick(bool checked = false);
    void OnShowMaxSPLContextMenuClick(bool checked = false);
    void OnSubtractContextMenuClick(bool checked = false);
    void OnTrimContextMenuClick(bool checked = false);
    void OnUnionContextMenuClick(bool checked = false);
    void OnZoomInContextMenuClick(bool checked = false);
    void OnZoomOutContextMenuClick(bool checked = false);
    void OnZoomToExtentsContextMenuClick(bool checked = false);
    void OnLoudSpeakerContextMenuClick(bool checked = false);
    void OnMicrophoneContextMenuClick(bool checked = false);
    void OnGeometryClick();

    // Distance tape and trim.
    void ClearAllDistanceTapeActors();
    void CalculateDistanceAndRenderActor(double point[]);
    int PrepareForTrim(ZynActor* first, ZynActor* second);
    void FinaliseTrim(bool cancel);

    // Picking, pop-up menu and snapping.
    void highlightObj();
    void onActorPicked(vtkProp3DCollection* props);
    void onPickPrimitive(
        const int& x, const int& y, const ZynTools& tool, bool doubleClick, bool showGlyphView = false);
    void onMouseUpPosChanged(std::array<double, 3> point);
    void onViewPointModified(bool orbit);
    // Shows the project's saved view of that id (the window header's choice).
    void ShowSavedView(const QString& id);
    void onImpactPointsToggled(bool on);
    void onPopupMenu(int x, int y, bool show = true);
    void onSnapDXFObject(int x, int y, double point[3], ZynTools tool);
    void onSnapImpactPoints(int x, int y);
    void onSnapDistanceMeasure(int x, int y, double point[3], ZynTools tool);
    void onMoveAxisReferencePoint();
    void subtractSelectedObject(ZynObject* object);
    bool getFlipMirroredObject() const { return m_flipMirroredObject; }
    bool toggleFlipMirroredObject();

signals:
    // Keys.
    void escKeyPress();
    void controlKeyPress();
    void controlKeyRelease();
    void deletePress();
    void startPrediction();
    void clearPrediction();
    // Scene.
    void RenderObject(bool render);
    void RefreshCanvas();
    void actorAdded(ZynActor* actor);
    void actorRemoved(ZynActor* actor);
    void objectsHighlighted();
    void HighlightInsertedObject();
    void clearSplValues();
    // Tools.
    void selectTool(ZynTools tool);
    void EnableToolsAndMenus(bool enable);
    void enableToolsForOS(bool enable = false);
    ZynPrimitiveProperties* getPrimitiveProperties();
    void UpdateProperties(ZYN_OBJECT_TYPE type);
    void showPropertiesTabOnPrimitivesClick();
    void AddPointSignal(double x, double y, double z, ZYN_FREE_DRAW_OPERATIONS operation);
    void loudSpeakerPosition(double& x, double& y, double& z, bool microphone = false);
    void LoadFreeDrawPointsSignal(std::vector<double> points, bool closed);
    void RefreshAdvancedProperties(bool refresh);
    void clearAdvancedPropsModelView();
    void clearAllInventorySelections();
    void singleTrim();
    void subtractResult(int code);
    // Context-menu commands.
    void ShowLoudspeakerDataSignal();
    void ExportRiggingReportSignal();
    void ShowCameraSignal(ZYN_CANVAS_POSITION position);
    void ShowMultilevelVisualAidSignal();
    void ShowInsertLoudspeakerSignal();
    void ShowMicrophoneSignal();
    void ShowGeometrySignal();
    void ShowHideCentreLinesSignal(bool show = false);
    void ShowMaxSPLSignal();
    void SelectSignal();
    void ScaleSignal();
    void RotateSignal();
    void ArraySignal();
    void PanSignal();
    void AlignSignal();
    void OrbitSignal();
    void ZoomInSignal();
    void ZoomOutSignal();
    void ZoomToExtentsSignal();
    void DistanceTapeMeasureSignal();
    void ExtrudeSignal();
    void OffsetSignal();
    void UnionSignal();
    void IntersectSignal();
    void TrimSignal();
    void SubtractSignal();
    void EditPrimitiveSignal();
    void EditMicSignal();
    void EditLoudSpeakerSignal();
    void pasteToCoordinatesSignal();
    void xMirrorSignal();
    void yMirrorSignal();
    void zMirrorSignal();
    void onGroupSignal();
    void onUnGroupSignal();
    void CuboidInsertSignal();
    void CylinderInsertSignal();
    void HalfOctagonInsertSignal();
    void RectangleInsertSignal();
    void TrapezoidInsertSignal();
    void EllipseInsertSignal();
    void FreeDrawInsertSignal();
    // Views.
    void viewPointModified(const ZynViewport* view, bool orbit, ZYN_CANVAS_POSITION position);
    void globalOffset();
    // Part of the interface; this view does not emit them.
    void MirrorSignal();
    void deleteObjComplete();
    void appendPickedId(QString id, bool append);
    void highLightActors(bool highlight);
    void mirrorObject(QString id, ZYN_Mirror_Axis axis);
    void CheckLayerLockState(QString layerName);
    void ProportionalScalingSignal(bool proportional = false);

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // A render starts: counted, and the camera's clipping range reset when
    // props came in while renders were held back (once for all of them).
    void StartRender();
    // A render of the interactor refused while the canvas holds renders back
    // (the views' VTK widgets render through the interactor) waits for the
    // end of the render batch.
    void DeferHeldRender();
    void CreateAxesMarker();
    void CreateCrosshair();
    void CreateShortcuts();
    // Runs a window shortcut's action; an ambiguous press (every window view
    // holds the same shortcut) runs it once, on the focused window view or
    // else on window 1's view.
    void AddWindowShortcut(const QKeySequence& keys, void (ZynModelSpaceView::*action)());
    void EmitGlobalOffset() { emit globalOffset(); }
    void RemoveSnapMarker();
    void PointsForPanels(ZynObject* object);
    void AlignPicked(int axis);
    void MirrorPicked(ZYN_Mirror_Axis axis);
    void PopupPosition(double position[3]) const;
    void InsertFromMenu(ZYN_OBJECT_TYPE type);
    void EndFreeDraw(ZYN_FREE_DRAW_OPERATIONS operation);
    void RunSubtract(ZynObject* object);
    // A sphere marker with the shared mapper, the marker scale and a colour.
    vtkSmartPointer<ZynActor> NewSphereMarker(const double position[3], const double colour[3]);
    double MarkerScale() const;
    // The blue sphere of the pivot and rotation-centre markers, scaled to the grid.
    vtkSmartPointer<ZynActor> NewCentreSphere() const;
    // World position of the picked point of a prop's input (user transform applied).
    static vtkSmartPointer<vtkDataSet> ExtractPickedPoint(vtkProp3D* prop, vtkIdType pointId);
    void RemoveTapeActors();
    static bool InsideModelLimits(const double point[3]);
    void SnappingOff() { OnSnappingToolClick(ZYN_SNAP_NONE); }
    void SetCrosshairMarkerOn(bool on);
    void ApplyStandardCamera();
    ZynViewport* SavedView() const { return m_savedViewLifetime.expired() ? nullptr : m_savedView; }
    void SetSavedView(ZynViewport* view);
    // Bounds of every object of the active project's layers; false when none.
    bool SceneBounds(double bounds[6]) const;
    // Step 4 of ResetCameraToBounds for a perspective camera; aspect is width / height.
    void FramePerspective(const double bounds[6], double aspect);
    int PrepareTwoObjectTrim(ZynProject* project, ZynActor* first, ZynActor* second);
    // Cuts the target where the cutter crosses it into the trim preview.
    int SplitForTrim(
        vtkPolyData* cutter, vtkPolyData* target, bool cutterClosed, bool targetClosed, bool ellipseTarget);
    // Gives every preview piece without an actor one (showing `shownInstead` when set).
    void ShowTrimPieces(vtkPolyData* shownInstead);
    bool RefuseSingleTrim(const QString& text, ZynMessageType type = ZYN_MESSAGE_WARNING);
    // The objects that a performed trim replaces.
    QList<ZynObject*> TrimmedObjects();
    ZynObject* CreateTrimResult(
        ZynProject* project, std::vector<std::array<double, 3>> points, ZynLayer* layer);

    bool m_pickHighlightShown = false;
    bool m_zoomToLimitsOnce = false;
    bool m_flipMirroredObject = true;
    bool m_keyboardEnabled = true;
    double m_lastMouseUp[3] = { 0.0, 0.0, 0.0 };
    double m_displayBox[4] = { 0.0, 0.0, 0.0, 0.0 };
    QString m_viewName;
    ZYN_SNAP_TYPE m_snapType = ZYN_SNAP_NONE;
    vtkSmartPointer<vtkRenderer> m_renderer;
    vtkNew<vtkPropCollection> m_allProps;
    vtkNew<vtkPropCollection> m_pickableActors;
    // The props of m_allProps, for the membership test of AddActor.
    std::unordered_set<vtkProp*> m_propSet;
    // The props removed in the open removal batch, still in the collections.
    bool m_removalBatchOpen = false;
    std::unordered_set<vtkProp*> m_batchRemoved;
    // Props came in while renders were held: the next render resets the
    // clipping range.
    bool m_clippingRangeStale = false;
    vtkSmartPointer<vtkProp3D> m_snapMarker;
    vtkSmartPointer<vtkActor2D> m_snapLabel;
    vtkSmartPointer<vtkActor> m_pickHighlight;
    vtkWeakPointer<vtkActor> m_pivotMarker;
    vtkWeakPointer<vtkActor> m_referencePointMarker;
    vtkSmartPointer<vtkActor> m_rotationCenterMarker;
    bool m_tapeRestarts = true;
    double m_tapeStart[3] = { 0.0, 0.0, 0.0 };
    vtkSmartPointer<vtkActor> m_tapeLine;
    vtkSmartPointer<vtkActor2D> m_tapeLabel;
    // Start, end and hover marker of the distance tape.
    vtkSmartPointer<ZynActor> m_tapeMarkers[3];
    vtkSmartPointer<ZynActor> m_impactMarker;
    vtkSmartPointer<vtkTextActor> m_impactLabel;
    bool m_snapMarkerShown = false;
    QString m_snapText;
    bool m_lastInsertSucceeded = false;
    bool m_panKey = false;
    bool m_orbitKey = false;
    int m_wheelAccumulator = 0;
    int m_alignAxis = 0;
    ZYN_Mirror_Axis m_mirrorAxis = ZYN_Mirror_Axis(0);
    ZynTrimPieces m_trimPreview;
    std::vector<vtkWeakPointer<ZynActor>> m_trimParts;
    vtkWeakPointer<ZynActor> m_trimObject;
    vtkSmartPointer<vtkActor> m_trimOutline;
    std::function<bool()> m_freeDrawChooser;
    std::function<void(const double[3])> m_moveAxisRunner;
    vtkSmartPointer<vtkPolyDataMapper> m_markerSphereMapper;
    int m_cameraType = 0;
    ZYN_CANVAS_POSITION m_viewIndex = ZYN_PREVIEW_VIEW;
    vtkSmartPointer<ZynInteractorStyle> m_style;
    std::unique_ptr<ZynGrid> m_grid;
    // Read through SavedView(): the view manager may delete the view.
    ZynViewport* m_savedView = nullptr;
    std::weak_ptr<const void> m_savedViewLifetime;
    vtkWeakPointer<ZynActor> m_pickedActor;
    QCursor m_cursor;
    vtkSmartPointer<ZynBorderWidget> m_exportFrame;
    vtkSmartPointer<vtkOrientationMarkerWidget> m_axesMarker;
    vtkSmartPointer<ZynScalarBarActor> m_scalarBar;
    bool m_freeDrawing = false;
    std::unique_ptr<ZynCrosshairGlyph> m_crosshair;
    vtkSmartPointer<vtkOrientationMarkerWidget> m_crosshairMarker;
    vtkSmartPointer<vtkProp3DCollection> m_trimCandidates;
    int m_trimValidation = 3;
    int m_trimCandidateCount = 0;
    int m_renderCount = 0;
    unsigned long m_renderObserver = 0;
    unsigned long m_heldRenderObserver = 0;
};
