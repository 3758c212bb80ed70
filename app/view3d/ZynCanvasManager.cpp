/*
 * Decides which canvas is in use, which saved view each window shows and when the views may
 * render. Notices from the model arrive in the On... methods and lead mostly to UpdateScene,
 * RenderViews or the removal of pressure maps. Renders asked for during a batch are noted and done
 * when the outermost batch ends, while a render lock drops them. Work asked for on another thread
 * is either posted to the canvas's own thread or kept in flags, which TakeOverLoadedProject
 * consumes once the project has been handed over.
 */
#include "view3d/ZynCanvasManager.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynViewportsModel.h"

#include <QScopedValueRollback>
#include <QThread>

#include <vtkBoundingBox.h>

#include <utility>

namespace {

// GetInstance prefers the test canvas, while SyncInteractorRenders always acts on the published
// one.
ZynCanvasManager* s_instance = nullptr;
ZynCanvasManager* s_testInstance = nullptr;

// TARVEK_RENDER_BATCH=off turns render batches and the hold of the
// interactors off, so that the renders they save can be measured on the same
// build.
bool renderHoldsEnabled()
{
    // Read once per process, so a later change of the variable has no effect. Unset, or any value
    // other than exactly "off", leaves the holds on.
    static const bool enabled = qgetenv("TARVEK_RENDER_BATCH") != "off";
    return enabled;
}

ZynViewport* standardViewNamed(ZynViewManager* manager, const QString& name)
{
    for (ZynViewport* view : manager->GetViewportList()) {
        // The standard flag is tested as well as the name, so a user's view with the same name is
        // not taken for the default one.
        if (view && view->standard && view->name == name)
            return view;
    }
    return nullptr;
}

} // namespace

// --- Instance -------------------------------------------------------------------

const ZynCanvasManager::WindowIdentity& ZynCanvasManager::Window(int index)
{
    static const WindowIdentity windows[ViewCount] = {
        { "Viewport 1", 0, "Isometric View 1" },
        { "Viewport 2", 1, "Top View 1" },
        { "Viewport 3", 3, "Front View" },
        { "Viewport 4", 5, "Left View" },
    };
    // The index is not checked here: callers must pass 0 to ViewCount - 1.
    return windows[index];
}

ZynCanvasManager* ZynCanvasManager::GetInstance()
{
    return s_testInstance ? s_testInstance : s_instance;
}

namespace {

// The canvas in use, and no other, listens to the model: called after the
// canvas GetInstance returns may have changed from `before`, which still
// lives and ends the render batches it began.
void listenInUse(ZynCanvasManager* before)
{
    ZynCanvasManager* now = ZynCanvasManager::GetInstance();
    // Publishing a canvas while a test canvas is installed ends here, since GetInstance still
    // returns the test canvas.
    if (now == before)
        return;
    ZynProjectManager* projects = ZynProjectManager::GetInstance();
    projects->SceneObservers().Rest(before);
    projects->AddSceneObserver(now);
}

} // namespace

void ZynCanvasManager::Publish(ZynCanvasManager* canvas)
{
    // Must be read before the assignment, after which GetInstance may already return the new
    // canvas.
    ZynCanvasManager* before = GetInstance();
    s_instance = canvas;
    listenInUse(before);
}

ZynCanvasManager* ZynCanvasManager::Published()
{
    return s_instance;
}

void ZynCanvasManager::DeleteInstance()
{
    ZynCanvasManager* before = GetInstance();
    // The pointer is cleared before the delete, so code that calls GetInstance during the
    // destruction does not get the dying canvas, and listenInUse still works with a live one.
    ZynCanvasManager* doomed = std::exchange(s_instance, nullptr);
    listenInUse(before);
    delete doomed;
}

// The test canvas stays the caller's to delete, as DeleteInstance deletes only the published one.
// Null puts the published canvas back in use.
void ZynCanvasManager::SetInstanceForTesting(ZynCanvasManager* canvas)
{
    ZynCanvasManager* before = GetInstance();
    s_testInstance = canvas;
    listenInUse(before);
}

ZynCanvasManager::ZynCanvasManager()
{
    FollowProjectClosing();
}

void ZynCanvasManager::FollowProjectClosing()
{
    // With this canvas as the receiver, Qt drops the connection when the canvas is destroyed.
    connect(ZynProjectManager::GetInstance(), &ZynProjectManager::projectClosing, this,
        &ZynCanvasManager::onProjectClosing);
}

void ZynCanvasManager::onProjectClosing(ZynProject* project)
{
    // The closing of a project other than the active one leaves the windows alone.
    if (project && project == m_project)
        ResetViews();
}

ZynCanvasManager::~ZynCanvasManager()
{
    // Leaves the model's observers before the members go, so no notice reaches a half-destroyed
    // canvas.
    ZynProjectManager::GetInstance()->RemoveSceneObserver(this);
    delete m_viewportsModel;
}

QAbstractItemModel* ZynCanvasManager::GetViewportsModel() const
{
    return m_viewportsModel;
}

ZynViewManager* ZynCanvasManager::ViewManager() const
{
    return m_project ? m_project->GetViewManager() : nullptr;
}

// --- Project and saved views -------------------------------------------------------

void ZynCanvasManager::SetActiveProject(ZynProject* project)
{
    m_project = project;
    ZynViewManager* manager = ViewManager();
    // A null project ends here with the list of views untouched; ResetViews is what empties it.
    if (!manager)
        return;
    // The standard views must exist before the list is filled from the manager and before
    // RestoreViewAssignments looks for defaults among them.
    manager->CreateStandardViews();
    manager->SetPopulating(true);
    RefreshViewportsModel();
    manager->SetPopulating(false);
    RestoreViewAssignments();
}

void ZynCanvasManager::RefreshViewportsModel()
{
    ZynViewManager* manager = ViewManager();
    if (!m_viewportsModel || !manager)
        return;
    // Emptied first, so a second refresh does not list the views twice.
    m_viewportsModel->Clear();
    for (ZynViewport* view : manager->GetViewportList())
        m_viewportsModel->AddViewport(view->id, view->name, view->unsaved, view->standard);
}

ZynViewport* ZynCanvasManager::CaptureViewport(const QString& name, bool unsaved, int window)
{
    // The other overload takes the window before the unsaved flag, the reverse of this one.
    return CaptureViewport(ViewManager(), name, window, unsaved);
}

ZynViewport* ZynCanvasManager::CaptureViewport(ZynViewManager*, const QString&, int, bool)
{
    return nullptr;
}

void ZynCanvasManager::AssignViewToWindow(const QString& id, int window)
{
    if (window < 0 || window >= ViewCount) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, QStringLiteral("Invalid window index "));
        return;
    }
    ZynViewManager* manager = ViewManager();
    // An unknown id is ignored without a log entry, unlike a window index out of range.
    if (!manager || !manager->HasViewport(id))
        return;
    manager->AssignViewportToWindow(id, window);
    ShowViewInWindow(manager->GetViewport(id), window);
}

void ZynCanvasManager::AssignViewToWindow(ZynViewport* view, int window)
{
    if (view)
        AssignViewToWindow(view->id, window);
}

void ZynCanvasManager::RestoreViewAssignments()
{
    ZynViewManager* manager = ViewManager();
    if (!manager)
        return;
    // The loop makes each window current in turn; the name in force before it is kept so that it
    // can be put back.
    const QString current = manager->GetCurrentViewportName();
    for (int n = 0; n < ViewCount; ++n) {
        manager->SetCurrentViewportName(QString::fromLatin1(Window(n).name));
        // An id without a view (empty, or deleted since) falls back to the
        // window's default view.
        if (!manager->HasViewport(manager->GetIdOfView(n)))
            manager->SetIdOfView(n, DefaultViewId(n));
        // The id is read again because the fallback above may just have replaced it.
        AssignViewToWindow(manager->GetIdOfView(n), n);
    }
    // If no window was current before, the first one becomes current.
    manager->SetCurrentViewportName(current.isEmpty() ? QString::fromLatin1(Window(0).name) : current);
}

void ZynCanvasManager::ApplyViewpointToWindow(ZynViewport*, int, int) { }

QString ZynCanvasManager::NextCustomViewName() const
{
    ZynViewManager* manager = ViewManager();
    // Finds the lowest free number: with "Custom View 1" and "Custom View 3" taken it returns
    // "Custom View 2". Without a project the first name is returned.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Custom View %1").arg(n);
        if (!manager || !manager->HasViewportNamed(name))
            return name;
    }
}

bool ZynCanvasManager::IsDefaultViewName(const QString& name)
{
    for (int n = 0; n < ViewCount; ++n) {
        if (name == QLatin1String(Window(n).defaultView))
            return true;
    }
    return false;
}

QString ZynCanvasManager::DefaultViewId(int window) const
{
    ZynViewManager* manager = ViewManager();
    // An empty id stands for no project, a window out of range or, further down, a missing
    // standard view.
    if (!manager || window < 0 || window >= ViewCount)
        return QString();
    const ZynViewport* view = standardViewNamed(manager, QString::fromLatin1(Window(window).defaultView));
    return view ? view->id : QString();
}

bool ZynCanvasManager::RenameViewpoint(const QString& id, const QString& name)
{
    ZynViewManager* manager = ViewManager();
    // The list is renamed only after the manager has accepted the name, so the two keep showing
    // the same one.
    if (!manager || !manager->RenameViewport(id, name))
        return false;
    if (m_viewportsModel)
        m_viewportsModel->RenameViewport(id, name);
    return true;
}

void ZynCanvasManager::DeleteViewpoint(const QString& id)
{
    // The row in the list of views is not removed here but in onViewportRemoved.
    if (ZynViewManager* manager = ViewManager())
        manager->RemoveViewport(id);
}

void ZynCanvasManager::AddViewpoint(ZynViewpointGlyph*) { }

void ZynCanvasManager::RemoveViewpoint(ZynViewpointGlyph*)
{
    RenderViews();
}

// A project being read on the load thread creates its views there; the
// window's list of views is not touched from that thread: it is filled from
// the project's views when the project is handed over (TakeOverLoadedProject).
void ZynCanvasManager::onViewportAdded(ZynViewport* view)
{
    if (view && m_viewportsModel && QThread::currentThread() == thread())
        m_viewportsModel->AddViewport(view->id, view->name, view->unsaved, view->standard);
}

void ZynCanvasManager::onViewportRemoved(const QString& id)
{
    if (m_viewportsModel && QThread::currentThread() == thread())
        m_viewportsModel->RemoveViewport(id);
}

void ZynCanvasManager::onViewAssignmentsChanged()
{
    ZynViewManager* manager = ViewManager();
    if (!manager || !m_viewportsModel)
        return;
    // Built anew from all windows, so a view that has left a window loses that entry. Windows
    // count from 1 in the list: a view in windows 0 and 2 gets 1 and 3.
    ZynViewportsModel::Assignments assignments;
    for (int n = 0; n < ViewCount; ++n) {
        const QString id = manager->GetIdOfView(n);
        if (!id.isEmpty())
            assignments[id].append(n + 1);
    }
    m_viewportsModel->SetViewAssignments(assignments);
}

// --- Render lock and batches --------------------------------------------------------

bool ZynCanvasManager::RenderLockSet() const
{
    const ZynCanvasManager* installed = GetInstance();
    // A canvas that is not in use also obeys the lock of the one that is.
    return m_renderLock || (installed && installed->m_renderLock);
}

ZynCanvasManager* ZynCanvasManager::OpenBatch()
{
    // The canvas's own batch comes first; otherwise the request joins the batch of the canvas in
    // use. Null means that no batch is open and a render need not wait for one.
    if (m_batchDepth > 0)
        return this;
    ZynCanvasManager* installed = GetInstance();
    return installed && installed->m_batchDepth > 0 ? installed : nullptr;
}

std::vector<QPointer<QObject>>* ZynCanvasManager::OpenBatchWaitingViews()
{
    // Points into the canvas that owns the batch, which may be another than this one. Its entries
    // are QPointers, so a view destroyed while it waits reads as null.
    ZynCanvasManager* batch = OpenBatch();
    return batch ? &batch->m_deferredViews : nullptr;
}

bool ZynCanvasManager::HoldsRenders() const
{
    const ZynCanvasManager* installed = GetInstance();
    return m_updatingScene || m_batchDepth > 0 || RenderLockSet()
        || (installed && installed->m_batchDepth > 0);
}

bool ZynCanvasManager::IsRenderLocked() const
{
    // A pass in progress counts here but not in HoldsRenders, so rendering alone does not make
    // SyncInteractorRenders hold the interactors.
    return m_rendering || HoldsRenders();
}

void ZynCanvasManager::SyncInteractorRenders()
{
    ZynCanvasManager* canvas = s_instance;
    if (!canvas || !renderHoldsEnabled())
        return;
    // The hold is worked out from the current state instead of being toggled, so this has to be
    // called after the lock, the batch depth or the updating flag has changed.
    canvas->HoldInteractorRenders(canvas->HoldsRenders());
}

void ZynCanvasManager::SetRenderLock(bool locked)
{
    // A flag and not a count: one release clears the lock however often it was set.
    m_renderLock = locked;
    SyncInteractorRenders();
}

void ZynCanvasManager::BeginRenderBatch()
{
    if (!renderHoldsEnabled())
        return;
    // Only the outermost batch changes the hold. For two nested batches the depth runs 1, 2, 1, 0,
    // and the deferred renders happen at the last step.
    if (++m_batchDepth == 1)
        SyncInteractorRenders();
}

void ZynCanvasManager::EndRenderBatch()
{
    // Depth 0 is tested before the decrement, because with the holds turned off BeginRenderBatch
    // never counts and the depth would go negative.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    // The depth is 0 by now, so the hold is worked out again before the deferred views render.
    SyncInteractorRenders();
    RenderDeferred();
}

int ZynCanvasManager::SuspendRenderBatches()
{
    // Returns the depth that must be handed to ResumeRenderBatches. Nothing waiting is rendered
    // here; it stays noted for the end of a later batch.
    const int depth = std::exchange(m_batchDepth, 0);
    SyncInteractorRenders();
    return depth;
}

void ZynCanvasManager::ResumeRenderBatches(int depth)
{
    // Added and not assigned, so a batch begun since the suspension and still open is kept: 1 open
    // plus 2 suspended gives 3.
    m_batchDepth += depth;
    SyncInteractorRenders();
}

void ZynCanvasManager::RenderDeferred()
{
    // Both records are taken and cleared before any rendering, so a request made meanwhile is not
    // wiped out afterwards.
    const bool allViews = std::exchange(m_viewsRenderDeferred, false);
    const std::vector<QPointer<QObject>> waiting = std::exchange(m_deferredViews, {});
    // The lock's holder redisplays the scene when it clears the lock.
    if (RenderLockSet())
        return;
    if (allViews)
        RenderViews();
    RenderWaitingViews(waiting, allViews);
}

// --- Scene and display ------------------------------------------------------------

void ZynCanvasManager::RenderViews()
{
    // A project read on the load thread reaches here too: its views render
    // on the GUI thread (rendering elsewhere ends the program).
    if (PostToOwnThread([this] { RenderViews(); }))
        return;
    // Tested before the lock: inside a batch the request is noted even while the lock is set, and
    // RenderDeferred decides at the end whether it is still wanted.
    if (ZynCanvasManager* batch = OpenBatch()) {
        batch->m_viewsRenderDeferred = true;
        return;
    }
    if (m_rendering || m_updatingScene || RenderLockSet())
        return;
    // Makes a RenderViews call from within the pass return at the test above; the old value comes
    // back even if the pass throws.
    const QScopedValueRollback<bool> rendering(m_rendering, true);
    RenderPass();
}

// Asked on a worker thread (the project load, the array tool), the update
// would walk the layers that thread is still filling: it waits for the
// hand-over (TakeOverLoadedProject; the array tool updates the scene itself
// when it ends).
void ZynCanvasManager::UpdateScene(bool checkLimits, bool reframe, bool noRender)
{
    if (QThread::currentThread() != thread()) {
        // The options are stored before the update flag, so whoever finds that flag set also finds
        // them. Repeated requests merge into one update with every option that was asked for;
        // noRender is not kept.
        if (checkLimits)
            m_sceneLimitsCheckDeferred = true;
        if (reframe)
            m_sceneReframeDeferred = true;
        m_sceneUpdateDeferred = true;
        return;
    }
    // Open batches are not tested, unlike in RenderViews: the objects are updated at once and only
    // the render waits.
    if (m_rendering || m_updatingScene || RenderLockSet())
        return;
    {
        // Objects placed in the views render once, after the update.
        struct Updating
        {
            bool& flag;
            explicit Updating(bool& updating)
                : flag(updating)
            {
                flag = true;
                SyncInteractorRenders();
            }
            // Runs at the end of the inner block, even after an exception, and so before
            // RenderViews below, which would return early while the flag is set.
            ~Updating()
            {
                flag = false;
                SyncInteractorRenders();
            }
        } updating(m_updatingScene);
        DisplayObjects(checkLimits, noRender);
    }
    RenderViews();
    if (reframe)
        ReframeDefaultViews();
}

void ZynCanvasManager::DisplayObjects(bool checkLimits, bool noRender)
{
    // Sorts the objects of each layer into two cases: those that already have actors are only
    // checked and placed again, the others are updated to be displayed for the first time.
    ZynLayerManager* layers = m_project ? m_project->GetLayerManager() : nullptr;
    if (!layers || !ShowsViews())
        return;
    const QList<vtkRenderWindowInteractor*> interactors = ViewInteractors();
    const bool bulk = m_project->IsBulkUpdate();
    for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it) {
        ZynLayer* layer = it->get();
        if (!layer)
            continue;
        const bool visible = layer->IsVisible();
        for (const QString& id : layer->GetInsertionObjectIDList()) {
            ZynObject* object = layer->GetObject(id);
            if (!object)
                continue;
            const bool member = object->IsGrouped();
            if (object->AreActorsCreated()) {
                if (checkLimits && !member) {
                    double bounds[6];
                    // Starts out invalid and stays so when the object has no bounds, in which case
                    // this check leaves its pickability alone.
                    vtkBoundingBox box;
                    if (object->GetBounds(bounds))
                        box.AddBounds(bounds);
                    double grown[6];
                    box.GetBounds(grown);
                    if (box.IsValid() && ZynModelViewAxisLimits::GetInstance()->IsBoxInsideLimits(grown)
                        && object->IsPickable())
                        object->SetPickable(visible);
                }
                // Without a limits check, objects that already have actors keep their placement;
                // new ones further down are placed in either case.
                if (checkLimits)
                    PlaceObjectInWindows(object, member, noRender);
                if (!bulk && object->IsPickable())
                    object->SetPickable(visible);
                continue;
            }
            if (object->HasLabel()) {
                object->Update(interactors, false);
                object->CreateLabels();
            } else {
                object->Update({}, false);
            }
            // Members of a group get no pickability of their own here. During a bulk update a new
            // object ends up not pickable even if its layer is visible.
            if (!member) {
                object->SetPickable(visible);
                if (bulk)
                    object->SetPickable(false);
            }
            PlaceObjectInWindows(object, member, noRender);
        }
    }
}

void ZynCanvasManager::RemoveObjectsFromViews(const QStringList&)
{
    RenderViews();
}

void ZynCanvasManager::RefreshLayerObjects(const QString&) { }

void ZynCanvasManager::ShowFaceActor(vtkActor*, int, int) { }

// Asked on the load thread, the clear would walk the project still being read
// (its faces, its layers' objects): it waits until the load has handed the
// project over, and is done once then.
void ZynCanvasManager::ClearPressureMap(bool clearResults)
{
    if (QThread::currentThread() != thread()) {
        // Only ever set here, so a later deferred clear that keeps the results does not cancel an
        // earlier one that drops them.
        if (clearResults)
            m_resultsClearDeferred = true;
        m_clearDeferred = true;
        return;
    }
    if (ZynSplPredictionData* record = m_project ? m_project->GetPredictionData() : nullptr) {
        RemovePressureMapActors({});
        HideLegends();
        if (clearResults)
            record->ClearResults();
        m_project->SetFaceOpacity(0.5);
        record->SetMapsShown(false);
    }
    // Done even without prediction data, so the objects return to the representation in the
    // project's settings in either case.
    if (m_project) {
        const int representation = m_project->GetSettings()->geometryRepresentation;
        m_project->SetRepresentationOfAllObjects(representation, true);
    }
    RenderViews();
}

void ZynCanvasManager::TakeOverLoadedProject()
{
    RefreshViewportsModel();
    // Each flag is read and reset in one step, so deferred work is done once. The clear comes
    // before the update, which then displays objects already back in their normal representation.
    if (m_clearDeferred.exchange(false))
        ClearPressureMap(m_resultsClearDeferred.exchange(false));
    if (m_sceneUpdateDeferred.exchange(false))
        UpdateScene(
            m_sceneLimitsCheckDeferred.exchange(false), m_sceneReframeDeferred.exchange(false), false);
}

// Does not render, so RemovePressureMaps can drop several surfaces and render once at the end.
void ZynCanvasManager::DropPressureMap(const QString& surfaceId)
{
    ZynSplPredictionData* record = m_project ? m_project->GetPredictionData() : nullptr;
    if (!record)
        return;
    RemovePressureMapActors({ surfaceId });
    record->RemoveSurfaceResultsById(surfaceId);
    m_project->SetObjectFaceOpacity(0.5, surfaceId);
    // Views count from 1 here. As long as one of them still has map actors, the maps stay marked
    // as shown and the legends remain.
    for (int i = 1; i <= ViewCount; ++i) {
        if (!record->GetViewActors(i).isEmpty())
            return;
    }
    record->SetMapsShown(false);
    HideLegends();
}

void ZynCanvasManager::RemovePressureMap(const QString& surfaceId)
{
    // True means the call was posted and will run again on the canvas's thread. The lambda copies
    // the id, since the caller's string may be gone by then.
    if (PostToOwnThread([this, surfaceId] { RemovePressureMap(surfaceId); }))
        return;
    DropPressureMap(surfaceId);
    RenderViews();
}

void ZynCanvasManager::RemovePressureMaps(const QStringList& surfaceIds)
{
    if (PostToOwnThread([this, surfaceIds] { RemovePressureMaps(surfaceIds); }))
        return;
    for (const QString& id : surfaceIds)
        DropPressureMap(id);
    RenderViews();
}

void ZynCanvasManager::RemovePropFromViews(ZynObject*)
{
    RenderViews();
}

void ZynCanvasManager::ResetViews()
{
    // Cleared first, so ViewManager returns null for whatever runs while the windows are emptied.
    // The project itself is not deleted here.
    m_project = nullptr;
    ClearWindowViewports();
    if (m_viewportsModel)
        m_viewportsModel->Clear();
}

// --- Tools ------------------------------------------------------------------------

ZynTools ZynCanvasManager::GetFirstViewTool()
{
    return ZYN_TOOL_NONE;
}

void ZynCanvasManager::SetFirstViewTool(ZynTools) { }

ZynTools ZynCanvasManager::FirstViewTool()
{
    ZynCanvasManager* canvas = GetInstance();
    // Without a canvas the answer is the same as for no tool.
    return canvas ? canvas->GetFirstViewTool() : ZYN_TOOL_NONE;
}

// --- What the model tells ----------------------------------------------------------

void ZynCanvasManager::OnSceneChanged(bool checkLimits, bool reframe, bool noRender)
{
    UpdateScene(checkLimits, reframe, noRender);
}

void ZynCanvasManager::OnObjectsRemoving(const QStringList& ids)
{
    RemoveObjectsFromViews(ids);
}

void ZynCanvasManager::OnObjectActorsReleased(ZynObject* object)
{
    RemovePropFromViews(object);
}

void ZynCanvasManager::OnLayerObjectsChanged(const QString& layerName)
{
    RefreshLayerObjects(layerName);
}

void ZynCanvasManager::OnFaceActorChanged(vtkActor* actor, bool shown, int view)
{
    // The flag becomes the code ShowFaceActor takes: 1 for shown, 2 for not shown.
    ShowFaceActor(actor, shown ? 1 : 2, view);
}

void ZynCanvasManager::OnRenderRequested()
{
    RenderViews();
}

void ZynCanvasManager::OnRenderBatchBegun()
{
    // Notices from other threads do not touch the batch depth. OnRenderBatchEnded applies the same
    // test, so a pair sent from one thread is either counted or ignored as a whole.
    if (QThread::currentThread() == thread())
        BeginRenderBatch();
}

void ZynCanvasManager::OnRenderBatchEnded()
{
    if (QThread::currentThread() == thread())
        EndRenderBatch();
}

void ZynCanvasManager::OnSurfaceResultsInvalidated(const QString& surfaceId)
{
    RemovePressureMap(surfaceId);
}

void ZynCanvasManager::OnSurfacesResultsInvalidated(const QStringList& surfaceIds)
{
    RemovePressureMaps(surfaceIds);
}

void ZynCanvasManager::OnAllResultsInvalidated(bool dropResults)
{
    ClearPressureMap(dropResults);
}

void ZynCanvasManager::OnFreeDrawingUndone()
{
    // Any other tool stays selected after an undo.
    if (GetFirstViewTool() == ZYN_TOOL_FREE_DRAWING)
        SetFirstViewTool(ZYN_TOOL_FREE_DRAW);
}

void ZynCanvasManager::OnViewpointGlyphAdded(ZynViewpointGlyph* glyph)
{
    AddViewpoint(glyph);
}

void ZynCanvasManager::OnViewpointGlyphRemoved(ZynViewpointGlyph* glyph)
{
    RemoveViewpoint(glyph);
}

void ZynCanvasManager::OnUnsavedViewMoved(ZynViewport* view, int positionCode, int window, bool reassign)
{
    // The viewpoint is applied in either case; without reassign the manager's record of which view
    // the window shows is left as it is.
    ApplyViewpointToWindow(view, positionCode, window);
    if (reassign)
        AssignViewToWindow(view, window);
}

ZynViewport* ZynCanvasManager::OnUnsavedViewNeeded(ZynViewManager* manager, const QString& name, int window)
{
    // Uses the manager passed in, which need not belong to the canvas's active project.
    return CaptureViewport(manager, name, window, true);
}
