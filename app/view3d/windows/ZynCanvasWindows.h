// The canvas manager with its windows: builds the four viewport windows and
// the three dialog previews, carries out on their views what the engine asks
// of the canvas (ZynCanvasManager), and holds the operations that only window
// code calls. CreateInstance publishes one. GUI thread only.
#pragma once

#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynSceneDisplay.h"

class QCursor;
class QKeyEvent;
class QWidget;
class vtkProp;
class ZynHomePageViewPorts;
class ZynModelSpaceView;
class ZynModelSpaceWidget;

class ZynCanvasWindows : public ZynCanvasManager
{
    Q_OBJECT

public:
    // Builds the instance with its windows and previews under `parent` (the
    // main window) and publishes it. A second call returns the existing one.
    static ZynCanvasWindows* CreateInstance(QWidget* parent);
    // The canvas in use (ZynCanvasManager::GetInstance) with its windows;
    // null without one and for a test canvas without the window library,
    // which has no view for these operations to act on.
    static ZynCanvasWindows* Instance();
    // `canvas` with its windows; null for null and for a canvas without them.
    static ZynCanvasWindows* Of(ZynCanvasManager* canvas);

    // The windows and previews under `parent` (the main window).
    explicit ZynCanvasWindows(QWidget* parent);
    ~ZynCanvasWindows() override;

    // View of index 0-4 (4 the object-settings preview), null otherwise.
    virtual ZynModelSpaceView* GetView(int index);
    // The view of index 0-4 of `canvas`; null for a canvas without windows.
    static ZynModelSpaceView* ViewOf(ZynCanvasManager* canvas, int index);
    // Registers a view under a window index on a canvas without windows (test seam).
    void SetView(int index, ZynModelSpaceView* view);
    // Device-pixel ratio of a view's screen, truncated; overridable for tests.
    virtual int DevicePixelRatioOf(ZynModelSpaceView* view) const;

    // Window of index 0-3, null otherwise.
    ZynModelSpaceWidget* GetModelSpaceWidget(int index) const;
    ZynModelSpaceView* GetPreview(const QString& name) const;
    ZynHomePageViewPorts* GetViewportPanel() const { return m_viewportPanel; }

    // A view's render request refused while renders are held back: the end
    // of the open batch renders the view (nothing without an open batch).
    void DeferRender(ZynModelSpaceView* view);

    // --- Scene and display -----------------------------------------------------
    // Copies the view shown in the window into `target`, then the window's
    // camera; nothing for an index outside 0-4 or without a project.
    void StoreWindowView(ZynViewport* target, bool snap, int window);
    void AddAllViewpoints();
    void RemoveAllObjectsFromViews(bool withFaces);
    bool ShowPressureMap(bool fixedSize);
    void RefreshDXFModels(bool noRender);
    void RefreshSKPModels();
    void RemovePropFromViews(vtkProp* prop);
    void UpdateBackground();
    void UpdateViewPorts(bool force);
    void ZoomToExtents();
    void UpdateAxis(bool visible);
    void UpdateGrid();
    void RenderVisibleViews();
    void ApplyViewportLayout(bool fourWindows);
    // Places the shown SPL legends for the layout, the window size and the
    // screen's pixel ratio.
    void PlaceLegends();

    // --- Tools and input -------------------------------------------------------
    void SetActiveTool(ZynTools tool);
    // Zoom to limits once on every visible view (Shift held).
    void SetModifierKeyPressed(bool pressed);
    void SetViewCursor(const QCursor& cursor, bool alsoPreview);
    void SetTemporaryOrbit(bool on);
    void SetTemporaryPanning(bool on);
    void ForwardKeyPress(QKeyEvent* event);
    void ForwardKeyRelease(QKeyEvent* event);
    void ClearDistanceTapes();
    void ClearPickHighlights();
    void FreeDrawClicked(bool on);

    // --- What the engine asks of the canvas ------------------------------------

    ZynViewport* CaptureViewport(
        ZynViewManager* manager, const QString& name, int window, bool unsaved) override;
    using ZynCanvasManager::CaptureViewport;
    void ApplyViewpointToWindow(ZynViewport* view, int positionCode, int window) override;
    void AddViewpoint(ZynViewpointGlyph* glyph) override;
    void RemoveViewpoint(ZynViewpointGlyph* glyph) override;
    void RemoveObjectsFromViews(const QStringList& objectIds) override;
    void RefreshLayerObjects(const QString& layerName) override;
    void ShowFaceActor(vtkActor* actor, int mode, int view) override;
    void RemovePropFromViews(ZynObject* object) override;
    ZynTools GetFirstViewTool() override;
    void SetFirstViewTool(ZynTools tool) override;

public slots:
    void onActiveViewPortChanged();

protected:
    // A canvas without windows or previews that acts on the views given to
    // SetView (tests).
    ZynCanvasWindows() = default;

    void HoldInteractorRenders(bool hold) override;
    void RenderPass() override;
    void RenderWaitingViews(const std::vector<QPointer<QObject>>& waiting, bool allViewsRendered) override;
    bool ShowsViews() const override { return !m_views.empty(); }
    // The views of windows 1-4, visible or not.
    std::vector<ZynModelSpaceView*> WindowViews() const;

    std::vector<ZynModelSpaceView*> m_views = std::vector<ZynModelSpaceView*>(ViewCount + 1, nullptr);
    std::vector<ZynModelSpaceWidget*> m_windows;
    ZynHomePageViewPorts* m_viewportPanel = nullptr;
    ZynModelSpaceView* m_objectSettingsPreview = nullptr;
    ZynModelSpaceView* m_beamControlPreview = nullptr;
    ZynModelSpaceView* m_objectInsertPreview = nullptr;
    QList<vtkRenderWindowInteractor*> ViewInteractors() const override;
    void PlaceObjectInWindows(ZynObject* object, bool grouped, bool noRender) override;
    void RemovePressureMapActors(const QStringList& surfaceIds) override;
    void HideLegends() override;
    void ReframeDefaultViews() override;
    void ShowViewInWindow(ZynViewport* view, int window) override;
    void ClearWindowViewports() override;

private:
    friend class ZynCanvasManager;
    void CreateViews(QWidget* parent);
    void InitializeViews();

    ZynSceneDisplay m_sceneDisplay;
};
