// The canvas manager with its windows: builds the four viewport windows and
// the three dialog previews, and carries out on their views what the engine
// asks of the canvas (ZynCanvasManager). ZynCanvasManager::CreateInstance
// publishes one. GUI thread only.
#pragma once

#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynSceneDisplay.h"

class ZynCanvasWindows : public ZynCanvasManager
{
    Q_OBJECT

public:
    // The windows and previews under `parent` (the main window).
    explicit ZynCanvasWindows(QWidget* parent);
    ~ZynCanvasWindows() override;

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
    using ZynCanvasManager::RemovePropFromViews;
    ZynTools GetFirstViewTool() override;
    void SetFirstViewTool(ZynTools tool) override;
    int DevicePixelRatioOf(ZynModelSpaceView* view) const override;

public slots:
    void onActiveViewPortChanged();

protected:
    // A canvas without windows or previews that acts on the views given to
    // SetView (tests).
    ZynCanvasWindows() = default;

    void HoldInteractorRenders(bool hold) override;
    void RenderPass() override;
    void RenderWaitingViews(
        const std::vector<QPointer<ZynModelSpaceView>>& waiting, bool allViewsRendered) override;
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
