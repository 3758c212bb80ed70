// Owner and dispatcher of every 3D view: the four viewport windows and the
// three dialog previews. It binds the views to the active project, keeps the
// project's saved views in step with the windows and the viewports model,
// redraws the scene, shows pressure maps and switches the window layout.
//
// This class is the canvas as the engine sees it: the operations engine code
// calls are virtual and, on this class alone, act on no view (a canvas
// without windows; tests install recording canvases of this kind). The
// window library derives ZynCanvasWindows, which builds the windows,
// overrides them and holds the operations only window code calls.
//
// The process-wide instance exists between ZynCanvasWindows::CreateInstance
// (the main window's constructor) and DeleteInstance; GetInstance is null
// outside that span. The canvas GetInstance returns (a test canvas while one
// is installed) listens to the model: it is the scene observer the project
// manager tells (ZynSceneObserver), and the model never calls it.
#pragma once

#include "model/project/ZynSceneObserver.h"
#include "view3d/ZynViewTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <vector>

class vtkActor;
class vtkRenderWindowInteractor;
class QAbstractItemModel;
class ZynObject;
class ZynProject;
class ZynViewManager;
class ZynViewport;
class ZynViewportsModel;
class ZynViewpointGlyph;

class ZynCanvasManager : public QObject, public ZynSceneObserver
{
    Q_OBJECT

public:
    // The viewport windows; the window part's views also answer index 4, the
    // object-settings preview.
    static constexpr int ViewCount = 4;

    // The test canvas when one is installed, else the instance; null before
    // ZynCanvasWindows::CreateInstance and after DeleteInstance.
    static ZynCanvasManager* GetInstance();
    static void DeleteInstance();
    // Installs (or with null removes) a canvas that GetInstance returns; not owned.
    static void SetInstanceForTesting(ZynCanvasManager* canvas);

    ~ZynCanvasManager() override;
    ZynCanvasManager(const ZynCanvasManager&) = delete;
    ZynCanvasManager& operator=(const ZynCanvasManager&) = delete;

    QAbstractItemModel* GetViewportsModel() const;
    bool IsMultipleView() const { return m_multipleView; }
    ZynProject* GetProject() const { return m_project; }

    // The render lock: while it is set no render request of the canvas or of
    // the views reaches VTK, and UpdateScene returns at once (a worker thread
    // is changing the scene). Whoever clears it redisplays the scene.
    void SetRenderLock(bool locked);
    // True while render requests are held back: the lock is set, a render
    // batch is open or a render pass is running (here or on a test canvas
    // installed in this one's place).
    bool IsRenderLocked() const;

    // Render batches (ZynRenderBatch): while one is open the requests of
    // RenderViews and of the views' own Render wait; when the outermost ends
    // they run, each view rendering once. UpdateScene still updates the scene
    // inside a batch, only its render waits.
    void BeginRenderBatch();
    void EndRenderBatch();
    // A modal dialog inside an operation that shows a view of its own (the
    // missing-model replacement during a project load) lets renders through
    // between these two calls; Resume takes Suspend's answer.
    int SuspendRenderBatches();
    void ResumeRenderBatches(int depth);

    // --- Project and saved views -------------------------------------------
    void SetActiveProject(ZynProject* project);
    // Saves the camera of a window as a new saved view and shows it there;
    // null when the name is taken (with a warning) or nothing was created.
    ZynViewport* CaptureViewport(const QString& name, bool unsaved, int window);
    // The view manager's form: the view is created in `manager`.
    virtual ZynViewport* CaptureViewport(
        ZynViewManager* manager, const QString& name, int window, bool unsaved);
    void AssignViewToWindow(const QString& id, int window);
    virtual void AssignViewToWindow(ZynViewport* view, int window);
    void RestoreViewAssignments();
    virtual void ApplyViewpointToWindow(ZynViewport* view, int positionCode, int window);
    QString NextCustomViewName() const;
    static bool IsDefaultViewName(const QString& name);
    // Id of the standard view a window (0-3) shows by default; empty without one.
    QString DefaultViewId(int window) const;
    bool RenameViewpoint(const QString& id, const QString& name);
    void DeleteViewpoint(const QString& id);
    virtual void AddViewpoint(ZynViewpointGlyph* glyph);
    virtual void RemoveViewpoint(ZynViewpointGlyph* glyph);

    // --- Scene and display --------------------------------------------------
    // Redisplays every object; `reframe` re-frames the visible windows that
    // show a default view.
    virtual void UpdateScene(bool checkLimits, bool reframe, bool noRender);
    virtual void RenderViews();
    virtual void RemoveObjectsFromViews(const QStringList& objectIds);
    virtual void RefreshLayerObjects(const QString& layerName);
    // Mode 1 adds a face actor to view 0-4 (when listening surfaces show),
    // any other mode removes it.
    virtual void ShowFaceActor(vtkActor* actor, int mode, int view);
    virtual void ClearPressureMap(bool clearResults);
    virtual void RemovePressureMap(const QString& surfaceId);
    virtual void RemovePressureMaps(const QStringList& surfaceIds);
    // Takes the object's main actor and each view's copies out of the views.
    virtual void RemovePropFromViews(ZynObject* object);
    // Unbinds the project (closed or about to be) from the views, the
    // windows and the viewports model.
    void ResetViews();
    // No view holds a free-draw preview actor of its own: nothing to cancel.
    virtual void CancelFreeDrawPreview() { }
    // The active tool of view 0, and setting it on view 0 alone (an undone
    // drawing hands the drawing tool back); none without a view.
    virtual ZynTools GetFirstViewTool();
    virtual void SetFirstViewTool(ZynTools tool);
    // The active tool of view 0 of the canvas in use (none without one).
    static ZynTools FirstViewTool();

    // --- What the model tells (ZynSceneObserver) ------------------------------
    // Each carries out the canvas operation of the same effect above.
    void OnSceneChanged(bool checkLimits, bool reframe, bool noRender) override;
    void OnObjectsRemoving(const QStringList& ids) override;
    void OnObjectActorsReleased(ZynObject* object) override;
    void OnLayerObjectsChanged(const QString& layerName) override;
    void OnFaceActorChanged(vtkActor* actor, bool shown, int view) override;
    void OnRenderRequested() override;
    // Batches of another thread than the canvas's are not the canvas's.
    void OnRenderBatchBegun() override;
    void OnRenderBatchEnded() override;
    void OnSurfaceResultsInvalidated(const QString& surfaceId) override;
    void OnSurfacesResultsInvalidated(const QStringList& surfaceIds) override;
    void OnAllResultsInvalidated(bool dropResults) override;
    // The first view's free-drawing tool goes back to free draw.
    void OnFreeDrawingUndone() override;
    void OnViewpointGlyphAdded(ZynViewpointGlyph* glyph) override;
    void OnViewpointGlyphRemoved(ZynViewpointGlyph* glyph) override;
    void OnUnsavedViewMoved(ZynViewport* view, int positionCode, int window, bool reassign) override;
    ZynViewport* OnUnsavedViewNeeded(ZynViewManager* manager, const QString& name, int window) override;

public slots:
    void RefreshDisplay() { RenderViews(); }
    // Lists the active project's views again (after a load, on the GUI thread).
    void RefreshViewportsModel();
    // The project read on the load thread has been handed over (called on
    // this canvas's thread): lists its views and does, once, the pressure-map
    // clear and the scene update its load asked for.
    void TakeOverLoadedProject();
    void onViewportAdded(ZynViewport* view) override;
    void onViewportRemoved(const QString& id) override;
    void onViewAssignmentsChanged() override;
    // Drops the bound project before the project manager deletes it.
    void onProjectClosing(ZynProject* project);

protected:
    // A canvas without windows or previews (recording canvases of the tests).
    ZynCanvasManager();

    // The name, camera and default saved view of window 0-3.
    struct WindowIdentity
    {
        const char* name;
        int cameraType;
        const char* defaultView;
    };
    static const WindowIdentity& Window(int index);
    // Makes `canvas` the process-wide instance (CreateInstance).
    static void Publish(ZynCanvasManager* canvas);
    static ZynCanvasManager* Published();
    // The views waiting for the open batch (of this canvas or of the test
    // canvas installed in its place); null without an open batch. The views
    // are the window part's, held here as QObjects.
    std::vector<QPointer<QObject>>* OpenBatchWaitingViews();
    ZynViewManager* ViewManager() const;

    // What the windows add to the operations above; nothing on this class.
    // The views' interactors render or wait (the hold of the render batches).
    virtual void HoldInteractorRenders(bool hold) { Q_UNUSED(hold) }
    // Renders every visible view once.
    virtual void RenderPass() { }
    // Renders the views whose own requests waited for the batch that ended;
    // `allViewsRendered` when RenderViews ran for the batch too.
    virtual void RenderWaitingViews(const std::vector<QPointer<QObject>>& waiting, bool allViewsRendered)
    {
        Q_UNUSED(waiting)
        Q_UNUSED(allViewsRendered)
    }
    // Whether the scene is displayed at all (not while the windows are torn down).
    virtual bool ShowsViews() const { return true; }
    // The interactors of the views (labels are laid out for them) and the
    // placing of one brought-up-to-date object in the windows.
    virtual QList<vtkRenderWindowInteractor*> ViewInteractors() const { return {}; }
    virtual void PlaceObjectInWindows(ZynObject* object, bool grouped, bool noRender)
    {
        Q_UNUSED(object)
        Q_UNUSED(grouped)
        Q_UNUSED(noRender)
    }
    // Takes the pressure-map actors (of the surfaces in `surfaceIds`, all
    // when empty) out of the windows; hides the windows' legends.
    virtual void RemovePressureMapActors(const QStringList& surfaceIds) { Q_UNUSED(surfaceIds) }
    virtual void HideLegends() { }
    // The visible windows that show a default view re-frame the scene.
    virtual void ReframeDefaultViews() { }
    // Shows `view` in window 0-3 (re-framed when standard).
    virtual void ShowViewInWindow(ZynViewport* view, int window)
    {
        Q_UNUSED(view)
        Q_UNUSED(window)
    }
    // The windows and previews show no saved view any more.
    virtual void ClearWindowViewports() { }

    // Called off the manager's thread (the project load thread), posts `call`
    // to the manager's thread and returns true; the views and the scene are
    // only touched there.
    template <typename Call> bool PostToOwnThread(Call call)
    {
        if (QThread::currentThread() == thread())
            return false;
        QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
        return true;
    }
    ZynProject* m_project = nullptr;
    ZynViewportsModel* m_viewportsModel = nullptr;
    bool m_multipleView = false;
    // Held back by the open batch: the views whose own render requests wait.
    std::vector<QPointer<QObject>> m_deferredViews;

private:
    void FollowProjectClosing();
    // The canvas whose batch is open: this one or the test canvas installed
    // in its place; null without an open batch.
    ZynCanvasManager* OpenBatch();
    // The render lock of this canvas or of the test canvas in its place.
    bool RenderLockSet() const;
    // Renders are held back: lock, open batch or scene update (here or on the
    // test canvas in this one's place); a running render pass is not a hold.
    bool HoldsRenders() const;
    void RenderDeferred();
    // The views' interactors follow the hold, so that the renders the views'
    // VTK widgets ask for directly wait as well.
    static void SyncInteractorRenders();
    // Brings the project's objects up to date and places them in the windows.
    void DisplayObjects(bool checkLimits, bool noRender);
    // Takes a surface's map out of the windows and its results out of the project.
    void DropPressureMap(const QString& surfaceId);

    bool m_renderLock = false;
    // Re-entry guards of the render passes and of UpdateScene.
    bool m_rendering = false;
    bool m_updatingScene = false;
    int m_batchDepth = 0;
    // Held back by the open batch: a RenderViews request.
    bool m_viewsRenderDeferred = false;
    // A pressure-map clear asked on the load thread (and whether it drops the
    // results), done by TakeOverLoadedProject.
    std::atomic<bool> m_clearDeferred { false };
    std::atomic<bool> m_resultsClearDeferred { false };
    // A scene update asked on a worker thread, with its limit check and
    // re-framing, done by TakeOverLoadedProject.
    std::atomic<bool> m_sceneUpdateDeferred { false };
    std::atomic<bool> m_sceneLimitsCheckDeferred { false };
    std::atomic<bool> m_sceneReframeDeferred { false };
};
