#include "view3d/ZynCanvasManager.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynHomePageViewPorts.h"
#include "view3d/ZynModelSpaceView.h"
#include "view3d/ZynModelSpaceWidget.h"
#include "view3d/ZynViewpointGlyph.h"
#include "view3d/ZynViewportsModel.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QThread>
#include <QWindow>

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <utility>

namespace {

ZynCanvasManager* s_instance = nullptr;
ZynCanvasManager* s_testInstance = nullptr;

struct WindowIdentity
{
    const char* name;
    int cameraType;
    const char* defaultView;
};

const WindowIdentity kWindows[ZynCanvasManager::ViewCount] = {
    { "Viewport 1", 0, "Isometric View 1" },
    { "Viewport 2", 1, "Top View 1" },
    { "Viewport 3", 3, "Front View" },
    { "Viewport 4", 5, "Left View" },
};

void debug(const char* text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QString::fromLatin1(text));
}

// TARVEK_RENDER_BATCH=off turns render batches and the hold of the
// interactors off, so that the renders they save can be measured on the same
// build.
bool renderHoldsEnabled()
{
    static const bool enabled = qgetenv("TARVEK_RENDER_BATCH") != "off";
    return enabled;
}

ZynViewport* standardViewNamed(ZynViewManager* manager, const QString& name)
{
    for (ZynViewport* view : manager->GetViewportList()) {
        if (view && view->standard && view->name == name)
            return view;
    }
    return nullptr;
}

} // namespace

// --- Instance -------------------------------------------------------------------

ZynCanvasManager* ZynCanvasManager::CreateInstance(QWidget* parent)
{
    if (s_instance)
        return s_instance;
    s_instance = new ZynCanvasManager(parent);
    s_instance->InitializeViews();
    s_instance->m_viewportPanel->CreateViewportGrid();
    vtkMapper::SetResolveCoincidentTopologyToPolygonOffset();
    return s_instance;
}

ZynCanvasManager* ZynCanvasManager::GetInstance()
{
    return s_testInstance ? s_testInstance : s_instance;
}

void ZynCanvasManager::DeleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void ZynCanvasManager::SetInstanceForTesting(ZynCanvasManager* canvas)
{
    s_testInstance = canvas;
}

ZynCanvasManager::ZynCanvasManager()
    : m_views(ViewCount + 1, nullptr)
{
    FollowProjectClosing();
}

ZynCanvasManager::ZynCanvasManager(QWidget* parent)
{
    CreateViews(parent);
    FollowProjectClosing();
}

void ZynCanvasManager::FollowProjectClosing()
{
    connect(ZynProjectManager::GetInstance(), &ZynProjectManager::projectClosing, this,
        &ZynCanvasManager::onProjectClosing);
}

void ZynCanvasManager::onProjectClosing(ZynProject* project)
{
    if (project && project == m_project)
        ResetViews();
}

ZynCanvasManager::~ZynCanvasManager()
{
    m_views.clear();
    for (ZynModelSpaceWidget* window : m_windows)
        delete window;
    m_windows.clear();
    // Nulled as they go: a view's teardown may still reach the canvas.
    for (ZynModelSpaceView** preview :
        { &m_objectSettingsPreview, &m_beamControlPreview, &m_objectInsertPreview }) {
        delete *preview;
        *preview = nullptr;
    }
    delete m_viewportsModel;
}

void ZynCanvasManager::CreateViews(QWidget* parent)
{
    m_viewportsModel = new ZynViewportsModel();

    auto preview = [parent](const char* name) {
        auto* view = new ZynModelSpaceView(parent, 0);
        view->setObjectName(QString::fromLatin1(name));
        view->SetViewName(QString::fromLatin1(name));
        return view;
    };
    m_beamControlPreview = preview("PreviewForBeamControl");
    m_objectSettingsPreview = preview("PreviewForObjectSettings");
    m_objectInsertPreview = preview("PreviewForObjectInsert");

    m_viewportPanel = new ZynHomePageViewPorts(parent);
    connect(m_viewportPanel, &ZynHomePageViewPorts::activeViewPortChanged, this,
        &ZynCanvasManager::onActiveViewPortChanged);

    for (int i = 0; i < ViewCount; ++i) {
        const WindowIdentity& identity = kWindows[i];
        m_windows.push_back(new ZynModelSpaceWidget(
            i, identity.cameraType, QString::fromLatin1(identity.name), m_viewportsModel, m_viewportPanel));
    }

    ZynHomePageViewPorts* panel = m_viewportPanel;
    connect(m_windows[0]->GetHeader(), &ZynModelSpaceHeader::viewPortRequested, panel,
        &ZynHomePageViewPorts::SetViewportLayout);
    for (int i = 0; i < ViewCount; ++i) {
        connect(m_windows[size_t(i)]->GetHeader(), &ZynModelSpaceHeader::expandViewClicked, panel,
            [panel, i] { panel->SetViewportLayout(ZYN_VIEWPORT(i)); });
    }

    for (int i = 1; i < ViewCount; ++i)
        m_windows[size_t(i)]->hide();
    for (ZynModelSpaceView* view : { m_beamControlPreview, m_objectSettingsPreview, m_objectInsertPreview })
        view->hide();

    for (ZynModelSpaceWidget* window : m_windows)
        m_views.push_back(window->GetView());
    m_views.push_back(m_objectSettingsPreview);

    for (ZynModelSpaceView* view : m_views)
        view->setFocusPolicy(Qt::StrongFocus);
    m_beamControlPreview->setFocusPolicy(Qt::StrongFocus);
    m_objectInsertPreview->setFocusPolicy(Qt::StrongFocus);
}

void ZynCanvasManager::InitializeViews()
{
    for (int i = 0; i < ViewCount; ++i)
        m_windows[size_t(i)]->GetView()->Initialize(ZYN_CANVAS_POSITION(i));
    for (ZynModelSpaceView* view : { m_beamControlPreview, m_objectSettingsPreview, m_objectInsertPreview })
        view->Initialize(ZYN_PREVIEW_VIEW);
}

ZynModelSpaceView* ZynCanvasManager::GetView(int index)
{
    return index >= 0 && index < int(m_views.size()) ? m_views[size_t(index)] : nullptr;
}

void ZynCanvasManager::SetView(int index, ZynModelSpaceView* view)
{
    if (index >= 0 && index < int(m_views.size()) && m_windows.empty())
        m_views[size_t(index)] = view;
}

ZynModelSpaceWidget* ZynCanvasManager::GetModelSpaceWidget(int index) const
{
    return index >= 0 && index < int(m_windows.size()) ? m_windows[size_t(index)] : nullptr;
}

ZynModelSpaceView* ZynCanvasManager::GetPreview(const QString& name) const
{
    for (ZynModelSpaceView* view : { m_beamControlPreview, m_objectSettingsPreview, m_objectInsertPreview }) {
        if (view && view->objectName() == name)
            return view;
    }
    return nullptr;
}

QAbstractItemModel* ZynCanvasManager::GetViewportsModel() const
{
    return m_viewportsModel;
}

ZynViewManager* ZynCanvasManager::ViewManager() const
{
    return m_project ? m_project->GetViewManager() : nullptr;
}

std::vector<ZynModelSpaceView*> ZynCanvasManager::WindowViews() const
{
    std::vector<ZynModelSpaceView*> views;
    for (size_t i = 0; i < m_views.size() && i < size_t(ViewCount); ++i)
        views.push_back(m_views[i]);
    return views;
}

int ZynCanvasManager::DevicePixelRatioOf(ZynModelSpaceView* view) const
{
    return view ? int(view->devicePixelRatioF()) : 1;
}

// --- Project and saved views -------------------------------------------------------

void ZynCanvasManager::SetActiveProject(ZynProject* project)
{
    m_project = project;
    ZynViewManager* manager = ViewManager();
    if (!manager)
        return;
    manager->CreateStandardViews();
    manager->SetPopulating(true);
    if (m_viewportsModel) {
        m_viewportsModel->Clear();
        for (ZynViewport* view : manager->GetViewportList())
            m_viewportsModel->AddViewport(view->id, view->name, view->unsaved, view->standard);
    }
    manager->SetPopulating(false);
    RestoreViewAssignments();
}

ZynViewport* ZynCanvasManager::CaptureViewport(const QString& name, bool unsaved, int window)
{
    return CaptureViewport(ViewManager(), name, window, unsaved);
}

ZynViewport* ZynCanvasManager::CaptureViewport(
    ZynViewManager* manager, const QString& name, int window, bool unsaved)
{
    debug(
        "Capture the camera settings in the current view... Method ZynCanvasManager::CaptureViewport Start");
    ZynViewport* created = nullptr;
    for (ZynModelSpaceView* view : m_views) {
        if (!manager || !view || !view->isVisible() || int(view->GetViewIndex()) != window)
            continue;
        if (manager->HasViewportNamed(name)) {
            ZynMessageHandler::instance()->ShowMessage(
                ZYN_MESSAGE_WARNING, QStringLiteral("View name already exists"), QString(), -1);
            continue;
        }
        const ZynViewport* shown = view->GetViewport();
        const int type = shown ? shown->viewType : view->GetCameraType();
        created = manager->CreateViewport(type, name, false, unsaved);
        if (!created)
            continue;
        std::unique_ptr<ZynViewport> capture(view->CreateViewportFromCamera());
        if (capture)
            created->CopyFrom(*capture);
        created->standard = false;
        if (unsaved) {
            created->unsaved = true;
        } else if (ZynViewpointGlyph* glyph = manager->CreateViewpointGlyph(created)) {
            glyph->SetVisibility(m_project && m_project->GetSettings()->cameraPoint != 0);
            RenderViews();
        }
        AssignViewToWindow(created->id, window);
        break;
    }
    debug("Method ZynCanvasManager::CaptureViewport End");
    return created;
}

void ZynCanvasManager::AssignViewToWindow(const QString& id, int window)
{
    if (window < 0 || window >= ViewCount) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, QStringLiteral("Invalid window index "));
        return;
    }
    ZynViewManager* manager = ViewManager();
    if (!manager || !manager->HasViewport(id))
        return;
    manager->AssignViewportToWindow(id, window);
    ZynViewport* view = manager->GetViewport(id);
    if (ZynModelSpaceWidget* target = GetModelSpaceWidget(window)) {
        target->SetViewport(view);
        if (view->standard)
            target->GetView()->ZoomToExtents(true);
    }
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
    const QString current = manager->GetCurrentViewportName();
    for (int n = 0; n < ViewCount; ++n) {
        manager->SetCurrentViewportName(QString::fromLatin1(kWindows[n].name));
        // An id without a view (empty, or deleted since) falls back to the
        // window's default view.
        if (!manager->HasViewport(manager->GetIdOfView(n)))
            manager->SetIdOfView(n, DefaultViewId(n));
        AssignViewToWindow(manager->GetIdOfView(n), n);
    }
    manager->SetCurrentViewportName(current.isEmpty() ? QString::fromLatin1(kWindows[0].name) : current);
}

void ZynCanvasManager::StoreWindowView(ZynViewport* target, bool snap, int window)
{
    // Any index outside the views (not only 5) has no window to read.
    if (!m_project || !target || window < 0 || window > ViewCount)
        return;
    for (ZynModelSpaceView* view : m_views) {
        if (!view || !view->isVisible() || int(view->GetViewIndex()) != window)
            continue;
        if (const ZynViewport* shown = view->GetViewport(); shown && shown != target)
            target->CopyFrom(*shown);
        view->UpdateViewportFromCamera(target, snap);
        return;
    }
}

void ZynCanvasManager::ApplyViewpointToWindow(ZynViewport* view, int positionCode, int window)
{
    StoreWindowView(view, positionCode != 0, window);
}

QString ZynCanvasManager::NextCustomViewName() const
{
    ZynViewManager* manager = ViewManager();
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Custom View %1").arg(n);
        if (!manager || !manager->HasViewportNamed(name))
            return name;
    }
}

bool ZynCanvasManager::IsDefaultViewName(const QString& name)
{
    for (const WindowIdentity& identity : kWindows) {
        if (name == QLatin1String(identity.defaultView))
            return true;
    }
    return false;
}

QString ZynCanvasManager::DefaultViewId(int window) const
{
    ZynViewManager* manager = ViewManager();
    if (!manager || window < 0 || window >= ViewCount)
        return QString();
    const ZynViewport* view = standardViewNamed(manager, QString::fromLatin1(kWindows[window].defaultView));
    return view ? view->id : QString();
}

bool ZynCanvasManager::RenameViewpoint(const QString& id, const QString& name)
{
    ZynViewManager* manager = ViewManager();
    if (!manager || !manager->RenameViewport(id, name))
        return false;
    if (m_viewportsModel)
        m_viewportsModel->RenameViewport(id, name);
    return true;
}

void ZynCanvasManager::DeleteViewpoint(const QString& id)
{
    if (ZynViewManager* manager = ViewManager())
        manager->RemoveViewport(id);
}

void ZynCanvasManager::AddViewpoint(ZynViewpointGlyph* glyph)
{
    debug("Add user created camera points... Method ZynCanvasManager::AddViewpoint Start");
    m_sceneDisplay.AddViewpointGlyph(glyph, WindowViews());
    debug("Method ZynCanvasManager::AddViewpoint End");
}

void ZynCanvasManager::RemoveViewpoint(ZynViewpointGlyph* glyph)
{
    m_sceneDisplay.RemoveViewpointGlyph(glyph, WindowViews());
    RenderViews();
}

void ZynCanvasManager::AddAllViewpoints()
{
    m_sceneDisplay.AddAllViewpointGlyphs(m_project, WindowViews());
    RenderViews();
}

void ZynCanvasManager::onViewportAdded(ZynViewport* view)
{
    if (view && m_viewportsModel)
        m_viewportsModel->AddViewport(view->id, view->name, view->unsaved, view->standard);
}

void ZynCanvasManager::onViewportRemoved(const QString& id)
{
    if (m_viewportsModel)
        m_viewportsModel->RemoveViewport(id);
}

void ZynCanvasManager::onViewAssignmentsChanged()
{
    ZynViewManager* manager = ViewManager();
    if (!manager || !m_viewportsModel)
        return;
    ZynViewportsModel::Assignments assignments;
    for (int n = 0; n < ViewCount; ++n) {
        const QString id = manager->GetIdOfView(n);
        if (!id.isEmpty())
            assignments[id].append(n + 1);
    }
    m_viewportsModel->SetViewAssignments(assignments);
}

void ZynCanvasManager::onActiveViewPortChanged()
{
    ZynViewManager* manager = ViewManager();
    const QString current = manager ? manager->GetCurrentViewportName() : QString();
    for (ZynModelSpaceWidget* window : m_windows)
        window->GetHeader()->SetActiveViewport(current);
}

// --- Scene and display ------------------------------------------------------------

void ZynCanvasManager::RenderPass()
{
    for (ZynModelSpaceView* view : m_views) {
        if (!view || !view->isVisible())
            continue;
        view->GetRenderer()->ResetCameraClippingRange();
        if (vtkRenderWindowInteractor* interactor = view->interactor())
            interactor->Render();
    }
}

bool ZynCanvasManager::RenderLockSet() const
{
    const ZynCanvasManager* installed = GetInstance();
    return m_renderLock || (installed && installed->m_renderLock);
}

ZynCanvasManager* ZynCanvasManager::OpenBatch()
{
    if (m_batchDepth > 0)
        return this;
    ZynCanvasManager* installed = GetInstance();
    return installed && installed->m_batchDepth > 0 ? installed : nullptr;
}

bool ZynCanvasManager::HoldsRenders() const
{
    const ZynCanvasManager* installed = GetInstance();
    return m_updatingScene || m_batchDepth > 0 || RenderLockSet()
        || (installed && installed->m_batchDepth > 0);
}

bool ZynCanvasManager::IsRenderLocked() const
{
    return m_rendering || HoldsRenders();
}

void ZynCanvasManager::SyncInteractorRenders()
{
    ZynCanvasManager* canvas = s_instance;
    if (!canvas || !renderHoldsEnabled())
        return;
    const bool enable = !canvas->HoldsRenders();
    std::vector<ZynModelSpaceView*> views = canvas->m_views;
    views.insert(views.end(), { canvas->m_beamControlPreview, canvas->m_objectInsertPreview });
    for (ZynModelSpaceView* view : views) {
        vtkRenderWindowInteractor* interactor = view ? view->interactor() : nullptr;
        if (interactor && bool(interactor->GetEnableRender()) != enable)
            interactor->SetEnableRender(enable);
    }
}

void ZynCanvasManager::SetRenderLock(bool locked)
{
    m_renderLock = locked;
    SyncInteractorRenders();
}

void ZynCanvasManager::BeginRenderBatch()
{
    if (!renderHoldsEnabled())
        return;
    if (++m_batchDepth == 1)
        SyncInteractorRenders();
}

void ZynCanvasManager::EndRenderBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    SyncInteractorRenders();
    RenderDeferred();
}

int ZynCanvasManager::SuspendRenderBatches()
{
    const int depth = std::exchange(m_batchDepth, 0);
    SyncInteractorRenders();
    return depth;
}

void ZynCanvasManager::ResumeRenderBatches(int depth)
{
    m_batchDepth += depth;
    SyncInteractorRenders();
}

void ZynCanvasManager::DeferRender(ZynModelSpaceView* view)
{
    ZynCanvasManager* batch = OpenBatch();
    if (!batch || !view)
        return;
    for (const QPointer<ZynModelSpaceView>& waiting : batch->m_deferredViews) {
        if (waiting == view)
            return;
    }
    batch->m_deferredViews.emplace_back(view);
}

void ZynCanvasManager::RenderDeferred()
{
    const bool allViews = std::exchange(m_viewsRenderDeferred, false);
    const std::vector<QPointer<ZynModelSpaceView>> waiting = std::exchange(m_deferredViews, {});
    // The lock's holder redisplays the scene when it clears the lock.
    if (RenderLockSet())
        return;
    if (allViews)
        RenderViews();
    for (const QPointer<ZynModelSpaceView>& view : waiting) {
        bool rendered = false;
        for (int index = 0; allViews && index <= ViewCount && !rendered; ++index)
            rendered = GetView(index) == view;
        if (view && !rendered)
            view->Render();
    }
}

void ZynCanvasManager::RenderViews()
{
    // A project read on the load thread reaches here too: its views render
    // on the GUI thread (rendering elsewhere ends the program).
    if (PostToOwnThread([this] { RenderViews(); }))
        return;
    if (ZynCanvasManager* batch = OpenBatch()) {
        batch->m_viewsRenderDeferred = true;
        return;
    }
    if (m_rendering || m_updatingScene || RenderLockSet())
        return;
    const QScopedValueRollback<bool> rendering(m_rendering, true);
    RenderPass();
}

void ZynCanvasManager::UpdateScene(bool checkLimits, bool reframe, bool noRender)
{
    if (PostToOwnThread(
            [this, checkLimits, reframe, noRender] { UpdateScene(checkLimits, reframe, noRender); }))
        return;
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
            ~Updating()
            {
                flag = false;
                SyncInteractorRenders();
            }
        } updating(m_updatingScene);
        m_sceneDisplay.UpdateObjects(m_project, m_views, checkLimits, noRender);
    }
    RenderViews();
    if (!reframe)
        return;
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible() && view->GetViewport() && IsDefaultViewName(view->GetViewport()->name))
            view->ZoomToExtents(true);
    }
}

void ZynCanvasManager::RemoveObjectsFromViews(const QStringList& objectIds)
{
    if (PostToOwnThread([this, objectIds] { RemoveObjectsFromViews(objectIds); }))
        return;
    bool anyAcoustic = false;
    m_sceneDisplay.RemoveObjects(m_project, WindowViews(), objectIds, anyAcoustic);
    RenderViews();
}

void ZynCanvasManager::RemoveAllObjectsFromViews(bool withFaces)
{
    if (!m_project)
        return;
    m_sceneDisplay.RemoveAllObjects(m_project, WindowViews(), withFaces);
    RenderViews();
}

void ZynCanvasManager::RefreshLayerObjects(const QString& layerName)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->ClearLayerHighlight(layerName);
    }
}

void ZynCanvasManager::ShowFaceActor(vtkActor* actor, int mode, int view)
{
    // Faces of an object read on the load thread reach the views on the GUI thread.
    const vtkSmartPointer<vtkActor> held(actor);
    if (PostToOwnThread([this, held, mode, view] { ShowFaceActor(held, mode, view); }))
        return;
    ZynModelSpaceView* target = GetView(view);
    if (!actor || !target)
        return;
    if (mode == 1) {
        if (m_project && m_project->GetSettings()->showListeningSurface)
            target->AddActor(actor);
    } else {
        target->RemoveActor(actor);
    }
}

bool ZynCanvasManager::ShowPressureMap(bool fixedSize)
{
    if (!m_project)
        return fixedSize;
    std::vector<int> factors;
    for (ZynModelSpaceView* view : WindowViews())
        factors.push_back(DevicePixelRatioOf(view) >= 2 ? 2 : 1);
    m_sceneDisplay.ShowPressureMap(m_project, WindowViews(), m_multipleView, fixedSize, factors);
    return false;
}

void ZynCanvasManager::ClearPressureMap(bool clearResults)
{
    if (PostToOwnThread([this, clearResults] { ClearPressureMap(clearResults); }))
        return;
    m_sceneDisplay.ClearPressureMap(m_project, WindowViews(), clearResults);
    if (m_project) {
        const int representation = m_project->GetSettings()->geometryRepresentation;
        m_project->SetRepresentationOfAllObjects(representation, true);
    }
    RenderViews();
}

void ZynCanvasManager::RemovePressureMap(const QString& surfaceId)
{
    if (PostToOwnThread([this, surfaceId] { RemovePressureMap(surfaceId); }))
        return;
    m_sceneDisplay.RemovePressureMap(m_project, WindowViews(), surfaceId);
    RenderViews();
}

void ZynCanvasManager::RemovePressureMaps(const QStringList& surfaceIds)
{
    if (PostToOwnThread([this, surfaceIds] { RemovePressureMaps(surfaceIds); }))
        return;
    for (const QString& id : surfaceIds)
        m_sceneDisplay.RemovePressureMap(m_project, WindowViews(), id);
    RenderViews();
}

void ZynCanvasManager::RefreshDXFModels(bool noRender)
{
    m_sceneDisplay.RefreshDXFModels(m_project, WindowViews(), noRender);
    RenderViews();
}

void ZynCanvasManager::RefreshSKPModels()
{
    m_sceneDisplay.RefreshSKPModels(m_project, WindowViews());
    RenderViews();
}

void ZynCanvasManager::RemovePropFromViews(vtkProp* prop)
{
    if (!prop)
        return;
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->RemoveProp(prop);
    }
    RenderViews();
}

void ZynCanvasManager::RemovePropFromViews(ZynObject* object)
{
    if (!object)
        return;
    RemovePropFromViews(object->GetActor());
    // Each view shows its own copies of the object's actors: they leave their
    // view too, their axes indicators disabled. A copy left behind would stay
    // drawn after the object is gone, and an enabled indicator keeps its
    // renderer alive until the window closes, then crashes the teardown.
    for (size_t view = 0; view < m_views.size() && view < size_t(ZynObject::ViewCount); ++view) {
        if (ZynModelSpaceView* target = m_views[view]) {
            for (const vtkSmartPointer<vtkActor>& actor : object->GetActorList(int(view)))
                target->RemoveActor(actor);
        }
    }
    RenderViews();
}

void ZynCanvasManager::UpdateBackground()
{
    if (!m_project)
        return;
    const bool dark = m_project->GetSettings()->backgroundMode;
    for (ZynModelSpaceView* view : m_views) {
        if (!view)
            continue;
        if (dark) {
            view->GetRenderer()->SetBackground(0.136, 0.136, 0.136);
            view->GetRenderer()->SetBackground2(0.0, 0.0, 0.0);
        } else {
            view->GetRenderer()->SetBackground(1.0, 1.0, 1.0);
            view->GetRenderer()->SetBackground2(1.0, 1.0, 1.0);
        }
    }
}

void ZynCanvasManager::UpdateViewPorts(bool force)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->ReapplyViewport(force);
    }
    RenderViews();
}

void ZynCanvasManager::ZoomToExtents()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->ZoomToExtents();
    }
}

void ZynCanvasManager::UpdateAxis(bool visible)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->UpdateAxis(visible);
    }
}

void ZynCanvasManager::UpdateGrid()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->UpdateGrid();
    }
}

void ZynCanvasManager::RenderVisibleViews()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->RefreshPickedActors();
    }
}

void ZynCanvasManager::ApplyViewportLayout(bool fourWindows)
{
    m_multipleView = fourWindows;
    if (ZynViewManager* manager = ViewManager())
        manager->SetMultipleView(fourWindows);
    if (!m_windows.empty())
        m_windows[0]->GetHeader()->SetSingleViewMode(!fourWindows);
    PlaceLegends();
}

void ZynCanvasManager::PlaceLegends()
{
    const bool fourWindows = m_multipleView;
    // One factor for all legends: the screen of view 0's top-level window,
    // 1 while that window is hidden.
    ZynModelSpaceView* first = GetView(0);
    const bool shown = first && first->window() && first->window()->isVisible();
    const int f = shown && DevicePixelRatioOf(first) >= 2 ? 2 : 1;
    for (int i = 0; i < ViewCount; ++i) {
        ZynModelSpaceView* view = GetView(i);
        if (!view || !view->GetScalarBar() || !view->GetScalarBar()->GetVisibility())
            continue;
        if (!fourWindows && i != 0)
            continue;
        ZynSceneDisplay::PlaceLegend(view, fourWindows, f, false);
    }
}

void ZynCanvasManager::ResetViews()
{
    m_project = nullptr;
    for (ZynModelSpaceWidget* window : m_windows)
        window->ClearViewport();
    for (ZynModelSpaceView* view : { m_beamControlPreview, m_objectSettingsPreview, m_objectInsertPreview }) {
        if (view)
            view->ClearViewport();
    }
    if (m_viewportsModel)
        m_viewportsModel->Clear();
}

// --- Tools and input -------------------------------------------------------------------

void ZynCanvasManager::SetActiveTool(ZynTools tool)
{
    if (tool == ZYN_TOOL_FREE_DRAW && m_project)
        m_project->SetFreeDrawObject(nullptr);
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->SetActiveTool(tool);
    }
    if (m_objectSettingsPreview)
        m_objectSettingsPreview->SetActiveTool(tool);
}

ZynTools ZynCanvasManager::FirstViewTool()
{
    ZynCanvasManager* canvas = GetInstance();
    ZynModelSpaceView* view = canvas ? canvas->GetView(0) : nullptr;
    return view ? view->GetActiveTool() : ZYN_TOOL_NONE;
}

void ZynCanvasManager::SetModifierKeyPressed(bool pressed)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->SetModifierKeyPressed(pressed);
    }
}

void ZynCanvasManager::SetViewCursor(const QCursor& cursor, bool alsoPreview)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->SetViewCursor(cursor);
    }
    if (alsoPreview && m_objectSettingsPreview)
        m_objectSettingsPreview->setCursor(cursor);
}

void ZynCanvasManager::SetTemporaryOrbit(bool on)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->SetTemporaryOrbit(on);
    }
}

void ZynCanvasManager::SetTemporaryPanning(bool on)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->SetTemporaryPanning(on);
    }
}

void ZynCanvasManager::ForwardKeyPress(QKeyEvent* event)
{
    for (ZynModelSpaceView* view : m_views) {
        if (event && view && view->isVisible())
            QCoreApplication::sendEvent(view, event);
    }
}

void ZynCanvasManager::ForwardKeyRelease(QKeyEvent* event)
{
    ForwardKeyPress(event);
}

void ZynCanvasManager::ClearDistanceTapes()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->ClearAllDistanceTapeActors();
    }
}

void ZynCanvasManager::ClearPickHighlights()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->RemovePickHighlight();
    }
}

void ZynCanvasManager::FreeDrawClicked(bool on)
{
    if (ZynModelSpaceView* view = GetView(0))
        view->freeDrawClicked(on);
}
