// Owner of the model-space views (stand-in until the canvas and the scene
// display exist: views are registered with it, it renders nothing itself).
// The operations are virtual so that tests can install a recording canvas.
#pragma once

#include "view3d/ZynViewTypes.h"

#include <QString>
#include <QStringList>

#include <array>

class vtkActor;
class ZynModelSpaceView;
class ZynObject;
class ZynViewManager;
class ZynViewport;
class ZynViewpointGlyph;

class ZynCanvasManager
{
public:
    static constexpr int ViewCount = 4;

    // The test canvas when one is installed, else the process-wide one.
    static ZynCanvasManager* GetInstance()
    {
        if (s_testInstance)
            return s_testInstance;
        static ZynCanvasManager manager;
        return &manager;
    }
    // Installs (or with null removes) a canvas that GetInstance returns; not owned.
    static void SetInstanceForTesting(ZynCanvasManager* canvas) { s_testInstance = canvas; }

    virtual ~ZynCanvasManager() = default;
    ZynCanvasManager(const ZynCanvasManager&) = delete;
    ZynCanvasManager& operator=(const ZynCanvasManager&) = delete;

    // Takes the actors of the objects out of the four views, then renders.
    virtual void RemoveObjectsFromViews(const QStringList& /*objectIds*/) { }
    virtual void RenderViews() { }
    // Takes the object's main actor out of the four views.
    virtual void RemovePropFromViews(ZynObject* /*object*/) { }
    void RefreshDisplay() { RenderViews(); }
    // Mode 1 adds a face actor to view 0..4, mode 2 removes it.
    virtual void ShowFaceActor(vtkActor* /*actor*/, int /*mode*/, int /*view*/) { }
    // Redisplays every object of every layer; `reframe` re-frames the views
    // that show a standard view.
    virtual void UpdateScene(bool /*reframe*/, bool /*second*/, bool /*third*/) { }
    // Removes every pressure map and legend; with `reset` also the prediction results.
    virtual void ClearPressureMap(bool /*reset*/) { }
    virtual void RemovePressureMap(const QString& /*objectId*/) { }
    virtual void RemovePressureMaps(const QStringList& /*objectIds*/) { }
    // Refreshes the actors of the layer's objects in every view.
    virtual void RefreshLayerObjects(const QString& /*layerName*/) { }
    // Views of a project (ZynViewManager) being added, removed or assigned.
    virtual void onViewportAdded(ZynViewport* /*view*/) { }
    virtual void onViewportRemoved(const QString& /*id*/) { }
    virtual void onViewAssignmentsChanged() { }
    // A saved view's camera glyph enters or leaves the views.
    virtual void AddViewpoint(ZynViewpointGlyph* /*glyph*/) { }
    virtual void RemoveViewpoint(ZynViewpointGlyph* /*glyph*/) { }
    // Moves the window's camera to the view (`positionCode` says which part).
    virtual void ApplyViewpointToWindow(ZynViewport* /*view*/, int /*positionCode*/, int /*window*/) { }
    virtual void AssignViewToWindow(ZynViewport* /*view*/, int /*window*/) { }
    // A new view of the manager holding the window's camera (the stand-in
    // has no camera: the view keeps its defaults).
    virtual ZynViewport* CaptureViewport(
        ZynViewManager* manager, const QString& name, int window, bool unsaved);
    // View of an index (0 the main view), or null.
    virtual ZynModelSpaceView* GetView(int index)
    {
        return index >= 0 && index < ViewCount ? m_views[size_t(index)] : nullptr;
    }
    // Registers the view of a window index (not owned; null removes it).
    void SetView(int index, ZynModelSpaceView* view)
    {
        if (index >= 0 && index < ViewCount)
            m_views[size_t(index)] = view;
    }

    // While set, no view renders.
    bool IsRenderingSuspended() const { return m_renderingSuspended; }
    void SetRenderingSuspended(bool suspended) { m_renderingSuspended = suspended; }

protected:
    ZynCanvasManager() = default;

private:
    std::array<ZynModelSpaceView*, ViewCount> m_views {};
    bool m_renderingSuspended = false;
    static inline ZynCanvasManager* s_testInstance = nullptr;
};
