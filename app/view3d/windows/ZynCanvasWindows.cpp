/*
 * Owns the model-space windows, the previews and the viewport panel, and passes canvas calls on to
 * the views. CreateInstance builds and publishes the one canvas and then initialises its views.
 * Loops run over m_views, which holds the window views in index order followed by the object
 * settings preview; WindowViews gives the same list without that preview. Scene changes go to
 * ZynSceneDisplay together with the views concerned. Calls that can come from the load thread are
 * posted to the canvas's own thread or dropped there.
 */
#include "view3d/windows/ZynCanvasWindows.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynViewpointGlyph.h"
#include "view3d/ZynViewportsModel.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynModelSpaceWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QThread>
#include <QWindow>

#include <vtkActor.h>
#include <vtkMapper.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkSmartPointer.h>

#include <memory>

namespace { } // namespace

// --- Instance -------------------------------------------------------------------

ZynCanvasWindows* ZynCanvasWindows::CreateInstance(QWidget* parent)
{
    // A second call returns the canvas already published and ignores its parent. The result is
    // null if that canvas is of another class.
    if (ZynCanvasManager* published = Published())
        return Of(published);
    auto* canvas = new ZynCanvasWindows(parent);
    // Published before the views are initialised, so that code reached from Initialize already
    // finds the canvas through GetInstance.
    Publish(canvas);
    canvas->InitializeViews();
    canvas->m_viewportPanel->CreateViewportGrid();
    // A setting for all VTK mappers in the process: polygon offset keeps lines lying on a face
    // from flickering against it.
    vtkMapper::SetResolveCoincidentTopologyToPolygonOffset();
    return canvas;
}

ZynCanvasWindows* ZynCanvasWindows::Instance()
{
    // Null when the registered canvas is not one with windows, so callers have to allow for that.
    return Of(GetInstance());
}

ZynCanvasWindows* ZynCanvasWindows::Of(ZynCanvasManager* canvas)
{
    return qobject_cast<ZynCanvasWindows*>(canvas);
}

ZynModelSpaceView* ZynCanvasWindows::GetView(int index)
{
    // Index ViewCount is valid here and gives the object settings preview, the entry after the
    // window views. Other indexes out of range give null.
    return index >= 0 && index < int(m_views.size()) ? m_views[size_t(index)] : nullptr;
}

ZynModelSpaceView* ZynCanvasWindows::ViewOf(ZynCanvasManager* canvas, int index)
{
    ZynCanvasWindows* windows = Of(canvas);
    return windows ? windows->GetView(index) : nullptr;
}

void ZynCanvasWindows::SetView(int index, ZynModelSpaceView* view)
{
    // While there are windows the slots belong to them, and a request to replace a view is
    // ignored.
    if (index >= 0 && index < int(m_views.size()) && m_windows.empty())
        m_views[size_t(index)] = view;
}

std::vector<ZynModelSpaceView*> ZynCanvasWindows::WindowViews() const
{
    // Stops at ViewCount, so scene work done with this list leaves the object settings preview
    // alone.
    std::vector<ZynModelSpaceView*> views;
    for (size_t i = 0; i < m_views.size() && i < size_t(ViewCount); ++i)
        views.push_back(m_views[i]);
    return views;
}

ZynCanvasWindows::ZynCanvasWindows(QWidget* parent)
{
    // Drops the slots inherited from the base class, so that the entries appended by CreateViews
    // start at index 0.
    m_views.clear();
    CreateViews(parent);
}

ZynCanvasWindows::~ZynCanvasWindows()
{
    // Emptied before anything is deleted: GetView then answers null, and the loops over the views
    // find nothing, if a dying window calls back into the canvas.
    m_views.clear();
    // The windows are children of the viewport panel. Deleting a widget takes it off its parent's
    // list, so the panel will not delete it a second time.
    for (ZynModelSpaceWidget* window : m_windows)
        delete window;
    m_windows.clear();
    // Nulled as they go: a view's teardown may still reach the canvas.
    for (ZynModelSpaceView** preview :
        { &m_objectSettingsPreview, &m_beamControlPreview, &m_objectInsertPreview }) {
        delete *preview;
        *preview = nullptr;
    }
}

// The order matters: the windows need the shared model and the panel to exist, the header
// connections need the windows, and m_views is filled at the end.
void ZynCanvasWindows::CreateViews(QWidget* parent)
{
    m_viewportsModel = new ZynViewportsModel();

    auto preview = [parent](const char* name) {
        auto* view = new ZynModelSpaceView(parent, 0);
        // The object name is the key by which GetPreview finds a preview, so it must stay
        // different for each of them.
        view->setObjectName(QString::fromLatin1(name));
        view->SetViewName(QString::fromLatin1(name));
        return view;
    };
    m_beamControlPreview = preview("PreviewForBeamControl");
    m_objectSettingsPreview = preview("PreviewForObjectSettings");
    m_objectInsertPreview = preview("PreviewForObjectInsert");

    m_viewportPanel = new ZynHomePageViewPorts(parent);
    connect(m_viewportPanel, &ZynHomePageViewPorts::activeViewPortChanged, this,
        &ZynCanvasWindows::onActiveViewPortChanged);

    for (int i = 0; i < ViewCount; ++i) {
        const WindowIdentity& identity = Window(i);
        // The loop index is at once the window's number, its place in m_windows and later the
        // index its view is initialised with. These have to stay the same.
        m_windows.push_back(new ZynModelSpaceWidget(
            i, identity.cameraType, QString::fromLatin1(identity.name), m_viewportsModel, m_viewportPanel));
    }

    ZynHomePageViewPorts* panel = m_viewportPanel;
    connect(m_windows[0]->GetHeader(), &ZynModelSpaceHeader::viewPortRequested, panel,
        &ZynHomePageViewPorts::SetViewportLayout);
    for (int i = 0; i < ViewCount; ++i) {
        // The panel and the index are captured by value, and the panel is also the receiver, so
        // the connection ends with it. Window i asks for the layout with the same number.
        connect(m_windows[size_t(i)]->GetHeader(), &ZynModelSpaceHeader::expandViewClicked, panel,
            [panel, i] { panel->SetViewportLayout(ZYN_VIEWPORT(i)); });
    }

    // Starts with window 0 alone; the others stay hidden until the panel lays them out.
    for (int i = 1; i < ViewCount; ++i)
        m_windows[size_t(i)]->hide();
    for (ZynModelSpaceView* view : { m_beamControlPreview, m_objectSettingsPreview, m_objectInsertPreview })
        view->hide();

    // The order is relied on elsewhere: window i must be at index i and the object settings
    // preview directly after the last window.
    for (ZynModelSpaceWidget* window : m_windows)
        m_views.push_back(window->GetView());
    m_views.push_back(m_objectSettingsPreview);

    for (ZynModelSpaceView* view : m_views)
        view->setFocusPolicy(Qt::StrongFocus);
    // These two previews are not in m_views, so the loop above does not reach them. Methods that
    // must include them name them separately.
    m_beamControlPreview->setFocusPolicy(Qt::StrongFocus);
    m_objectInsertPreview->setFocusPolicy(Qt::StrongFocus);
}

void ZynCanvasWindows::InitializeViews()
{
    // The position given here is what GetViewIndex later returns when a window is looked up by
    // number. The previews share one position and are told apart by name.
    for (int i = 0; i < ViewCount; ++i)
        m_windows[size_t(i)]->GetView()->Initialize(ZYN_CANVAS_POSITION(i));
    for (ZynModelSpaceView* view : { m_beamControlPreview, m_objectSettingsPreview, m_objectInsertPreview })
        view->Initialize(ZYN_PREVIEW_VIEW);
}

ZynModelSpaceWidget* ZynCanvasWindows::GetModelSpaceWidget(int index) const
{
    // Unlike GetView, this has no entry for ViewCount, since the preview there has no window
    // around it.
    return index >= 0 && index < int(m_windows.size()) ? m_windows[size_t(index)] : nullptr;
}

ZynModelSpaceView* ZynCanvasWindows::GetPreview(const QString& name) const
{
    for (ZynModelSpaceView* view : { m_beamControlPreview, m_objectSettingsPreview, m_objectInsertPreview }) {
        // The null check matters during teardown, when the destructor clears the previews one
        // after another.
        if (view && view->objectName() == name)
            return view;
    }
    return nullptr;
}

int ZynCanvasWindows::DevicePixelRatioOf(ZynModelSpaceView* view) const
{
    // The fraction is cut off: a ratio of 1.5 counts as 1, and 2.5 as 2. Without a view the answer
    // is 1.
    return view ? int(view->devicePixelRatioF()) : 1;
}

// --- Project and saved views -------------------------------------------------------

ZynViewport* ZynCanvasWindows::CaptureViewport(
    ZynViewManager* manager, const QString& name, int window, bool unsaved)
{
    ZynLogDebug(QStringLiteral(
        "Capture the camera settings in the current view... Method ZynCanvasManager::CaptureViewport Start"));
    ZynViewport* created = nullptr;
    for (ZynModelSpaceView* view : m_views) {
        // Only a visible view can be captured. With no manager or no matching view the loop ends
        // without a result and the method returns null.
        if (!manager || !view || !view->isVisible() || int(view->GetViewIndex()) != window)
            continue;
        // A name already in use leaves the stored view unchanged; the user is warned and the
        // method returns null.
        if (manager->HasViewportNamed(name)) {
            ZynMessageHandler::instance()->ShowMessage(
                ZYN_MESSAGE_WARNING, QStringLiteral("View name already exists"), QString(), -1);
            continue;
        }
        const ZynViewport* shown = view->GetViewport();
        // The new record takes the type of the view being shown, or the camera type if the window
        // has no viewport assigned.
        const int type = shown ? shown->viewType : view->GetCameraType();
        created = manager->CreateViewport(type, name, false, unsaved);
        if (!created)
            continue;
        // The record made from the camera belongs to this method and is freed after its values are
        // copied.
        std::unique_ptr<ZynViewport> capture(view->CreateViewportFromCamera());
        if (capture)
            created->CopyFrom(*capture);
        // Set after the copy, which may bring its own flags: a captured view is never a standard
        // one, whatever it was taken from.
        created->standard = false;
        if (unsaved) {
            // An unsaved view gets no glyph in the scene. A saved one does, shown or hidden
            // according to the project's camera point setting.
            created->unsaved = true;
        } else if (ZynViewpointGlyph* glyph = manager->CreateViewpointGlyph(created)) {
            glyph->SetVisibility(m_project && m_project->GetSettings()->cameraPoint != 0);
            RenderViews();
        }
        AssignViewToWindow(created->id, window);
        break;
    }
    ZynLogDebug(QStringLiteral("Method ZynCanvasManager::CaptureViewport End"));
    return created;
}

void ZynCanvasWindows::ShowViewInWindow(ZynViewport* view, int window)
{
    if (ZynModelSpaceWidget* target = GetModelSpaceWidget(window)) {
        // The view must not be null when the window exists, as its standard flag is read next.
        // Standard views are fitted to the scene; a saved view keeps the camera it was stored
        // with.
        target->SetViewport(view);
        if (view->standard)
            target->GetView()->ZoomToExtents(true);
    }
}

void ZynCanvasWindows::StoreWindowView(ZynViewport* target, bool snap, int window)
{
    // Any index outside the views (not only 5) has no window to read.
    if (!m_project || !target || window < 0 || window > ViewCount)
        return;
    for (ZynModelSpaceView* view : m_views) {
        if (!view || !view->isVisible() || int(view->GetViewIndex()) != window)
            continue;
        // The settings of the view on display are taken over first, then the live camera is
        // written over them. The order matters, because the user may have moved the camera since.
        // A record is not copied onto itself.
        if (const ZynViewport* shown = view->GetViewport(); shown && shown != target)
            target->CopyFrom(*shown);
        view->UpdateViewportFromCamera(target, snap);
        return;
    }
}

void ZynCanvasWindows::ApplyViewpointToWindow(ZynViewport* view, int positionCode, int window)
{
    // Any position code other than 0 counts as a request to snap.
    StoreWindowView(view, positionCode != 0, window);
}

// The views read on the load thread get their glyphs when the project is
// handed over (AddAllViewpoints); the windows are not touched from there.
void ZynCanvasWindows::AddViewpoint(ZynViewpointGlyph* glyph)
{
    if (QThread::currentThread() != thread())
        return;
    ZynLogDebug(
        QStringLiteral("Add user created camera points... Method ZynCanvasManager::AddViewpoint Start"));
    m_sceneDisplay.AddViewpointGlyph(glyph, WindowViews());
    ZynLogDebug(QStringLiteral("Method ZynCanvasManager::AddViewpoint End"));
}

void ZynCanvasWindows::RemoveViewpoint(ZynViewpointGlyph* glyph)
{
    m_sceneDisplay.RemoveViewpointGlyph(glyph, WindowViews());
    // The base class follows once the windows have let go of the glyph.
    ZynCanvasManager::RemoveViewpoint(glyph);
}

void ZynCanvasWindows::AddAllViewpoints()
{
    ZynSceneDisplay().AddAllViewpointGlyphs(m_project, WindowViews());
    RenderViews();
}

void ZynCanvasWindows::onActiveViewPortChanged()
{
    ZynViewManager* manager = ViewManager();
    // Without a view manager the name is empty, so no header goes on marking a view of a project
    // that is gone.
    const QString current = manager ? manager->GetCurrentViewportName() : QString();
    for (ZynModelSpaceWidget* window : m_windows)
        window->GetHeader()->SetActiveViewport(current);
}

// --- Renders ----------------------------------------------------------------------

void ZynCanvasWindows::RenderPass()
{
    for (ZynModelSpaceView* view : m_views) {
        if (!view || !view->isVisible())
            continue;
        // The scene may have grown or shrunk since the last frame. With the old near and far
        // planes, parts of it could be cut off.
        view->GetRenderer()->ResetCameraClippingRange();
        if (vtkRenderWindowInteractor* interactor = view->interactor())
            interactor->Render();
    }
}

void ZynCanvasWindows::HoldInteractorRenders(bool hold)
{
    // Works on a copy extended by the two previews missing from m_views, so that no preview draws
    // while renders are held.
    std::vector<ZynModelSpaceView*> views = m_views;
    views.insert(views.end(), { m_beamControlPreview, m_objectInsertPreview });
    for (ZynModelSpaceView* view : views) {
        vtkRenderWindowInteractor* interactor = view ? view->interactor() : nullptr;
        // Acts only where the state has to change: with hold true, an interactor that still
        // renders is switched off, and one already off is left alone.
        if (interactor && bool(interactor->GetEnableRender()) == hold)
            interactor->SetEnableRender(!hold);
    }
}

void ZynCanvasWindows::DeferRender(ZynModelSpaceView* view)
{
    // The list exists only while a batch is open; outside a batch there is nothing to wait for and
    // the call does nothing.
    std::vector<QPointer<QObject>>* waiting = OpenBatchWaitingViews();
    if (!waiting || !view)
        return;
    // A view is noted once however often it asks, so the end of the batch draws it once. The
    // guarded pointer turns null if the view is destroyed before then.
    for (const QPointer<QObject>& held : *waiting) {
        if (held == view)
            return;
    }
    waiting->emplace_back(view);
}

void ZynCanvasWindows::RenderWaitingViews(
    const std::vector<QPointer<QObject>>& waiting, bool allViewsRendered)
{
    for (const QPointer<QObject>& held : waiting) {
        auto* view = qobject_cast<ZynModelSpaceView*>(held.data());
        bool rendered = false;
        // After a full pass, the views at index 0 to ViewCount have had their turn and are left
        // out; the beam control and object insert previews are still drawn. Without a full pass
        // the loop does not run, and each waiting view is rendered.
        for (int index = 0; allViewsRendered && index <= ViewCount && !rendered; ++index)
            rendered = GetView(index) == view;
        if (view && !rendered)
            view->Render();
    }
}

// --- Scene and display ------------------------------------------------------------

QList<vtkRenderWindowInteractor*> ZynCanvasWindows::ViewInteractors() const
{
    QList<vtkRenderWindowInteractor*> interactors;
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            interactors.append(view->interactor());
    }
    return interactors;
}

void ZynCanvasWindows::PlaceObjectInWindows(ZynObject* object, bool grouped, bool noRender)
{
    // Placing uses m_views, so the object settings preview receives the object too, while the
    // methods that pass WindowViews reach the windows alone.
    m_sceneDisplay.PlaceObject(object, grouped, m_views, noRender);
}

void ZynCanvasWindows::ReframeDefaultViews()
{
    for (ZynModelSpaceView* view : m_views) {
        // Only views still showing a default view are fitted again; a camera the user saved under
        // another name is not moved.
        if (view && view->isVisible() && view->GetViewport() && IsDefaultViewName(view->GetViewport()->name))
            view->ZoomToExtents(true);
    }
}

void ZynCanvasWindows::RemoveObjectsFromViews(const QStringList& objectIds)
{
    // From another thread this queues the same call and returns. The ids are captured by value, so
    // they outlive the caller's list.
    if (PostToOwnThread([this, objectIds] { RemoveObjectsFromViews(objectIds); }))
        return;
    bool anyAcoustic = false;
    m_sceneDisplay.RemoveObjects(m_project, WindowViews(), objectIds, anyAcoustic);
    // The base class does its part last, after the objects have left the windows.
    ZynCanvasManager::RemoveObjectsFromViews(objectIds);
}

void ZynCanvasWindows::RemoveAllObjectsFromViews(bool withFaces)
{
    if (!m_project)
        return;
    ZynSceneDisplay().RemoveAllObjects(m_project, WindowViews(), withFaces);
    RenderViews();
}

void ZynCanvasWindows::RefreshLayerObjects(const QString& layerName)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->ClearLayerHighlight(layerName);
    }
}

void ZynCanvasWindows::ShowFaceActor(vtkActor* actor, int mode, int view)
{
    // Faces of an object read on the load thread reach the views on the GUI thread.
    const vtkSmartPointer<vtkActor> held(actor);
    // The smart pointer in the queued call keeps the actor alive until the GUI thread gets to it,
    // even if the loader has let go of it by then.
    if (PostToOwnThread([this, held, mode, view] { ShowFaceActor(held, mode, view); }))
        return;
    ZynModelSpaceView* target = GetView(view);
    if (!actor || !target)
        return;
    // Mode 1 adds the face, and only if the project shows listening surfaces. Any other mode
    // removes it whatever the setting, so switching the setting off cannot strand a face.
    if (mode == 1) {
        if (m_project && m_project->GetSettings()->showListeningSurface)
            target->AddActor(actor);
    } else {
        target->RemoveActor(actor);
    }
}

bool ZynCanvasWindows::ShowPressureMap(bool fixedSize)
{
    if (!m_project)
        return fixedSize;
    // One factor for each window view, in the same order as the list passed along: 2 on a screen
    // with a pixel ratio of 2 or more, otherwise 1.
    std::vector<int> factors;
    for (ZynModelSpaceView* view : WindowViews())
        factors.push_back(DevicePixelRatioOf(view) >= 2 ? 2 : 1);
    ZynSceneDisplay().ShowPressureMap(m_project, WindowViews(), m_multipleView, fixedSize, factors);
    // Tells the caller that the fixed-size request has been used up. Without a project the flag
    // comes back unchanged, so the request stays open.
    return false;
}

void ZynCanvasWindows::RemovePressureMapActors(const QStringList& surfaceIds)
{
    ZynSplPredictionData* record = m_project ? m_project->GetPredictionData() : nullptr;
    m_sceneDisplay.SetPressureMapActors(m_project, false, record, WindowViews(), surfaceIds);
}

void ZynCanvasWindows::HideLegends()
{
    ZynSceneDisplay::HideLegends(WindowViews());
}

void ZynCanvasWindows::RefreshDXFModels(bool noRender)
{
    ZynSceneDisplay().RefreshDXFModels(m_project, WindowViews(), noRender);
    RenderViews();
}

void ZynCanvasWindows::RefreshSKPModels()
{
    ZynSceneDisplay().RefreshSKPModels(m_project, WindowViews());
    RenderViews();
}

void ZynCanvasWindows::RemovePropFromViews(vtkProp* prop)
{
    if (!prop)
        return;
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->RemoveProp(prop);
    }
    RenderViews();
}

void ZynCanvasWindows::RemovePropFromViews(ZynObject* object)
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
    ZynCanvasManager::RemovePropFromViews(object);
}

void ZynCanvasWindows::UpdateBackground()
{
    if (!m_project)
        return;
    const bool dark = m_project->GetSettings()->backgroundMode;
    for (ZynModelSpaceView* view : m_views) {
        if (!view)
            continue;
        if (dark) {
            // Two shades make a gradient from dark grey to black. The light background sets both
            // colours to white and so looks the same with or without a gradient.
            view->GetRenderer()->SetBackground(0.136, 0.136, 0.136);
            view->GetRenderer()->SetBackground2(0.0, 0.0, 0.0);
        } else {
            view->GetRenderer()->SetBackground(1.0, 1.0, 1.0);
            view->GetRenderer()->SetBackground2(1.0, 1.0, 1.0);
        }
    }
}

void ZynCanvasWindows::UpdateViewPorts(bool force)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->ReapplyViewport(force);
    }
    RenderViews();
}

void ZynCanvasWindows::ZoomToExtents()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->ZoomToExtents();
    }
}

void ZynCanvasWindows::UpdateAxis(bool visible)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->UpdateAxis(visible);
    }
}

void ZynCanvasWindows::UpdateGrid()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->UpdateGrid();
    }
}

void ZynCanvasWindows::RenderVisibleViews()
{
    for (ZynModelSpaceView* view : m_views) {
        // Restores the highlighting of picked actors in the views on screen; hidden ones are left
        // out.
        if (view && view->isVisible())
            view->RefreshPickedActors();
    }
}

void ZynCanvasWindows::ApplyViewportLayout(bool fourWindows)
{
    // Stored before PlaceLegends runs, since that method reads it to choose the position for one
    // window or four.
    m_multipleView = fourWindows;
    if (ZynViewManager* manager = ViewManager())
        manager->SetMultipleView(fourWindows);
    if (!m_windows.empty())
        m_windows[0]->GetHeader()->SetSingleViewMode(!fourWindows);
    PlaceLegends();
}

void ZynCanvasWindows::PlaceLegends()
{
    const bool fourWindows = m_multipleView;
    // One factor for all legends: the screen of view 0's top-level window,
    // 1 while that window is hidden.
    ZynModelSpaceView* first = GetView(0);
    const bool shown = first && first->window() && first->window()->isVisible();
    const int f = shown && DevicePixelRatioOf(first) >= 2 ? 2 : 1;
    for (int i = 0; i < ViewCount; ++i) {
        ZynModelSpaceView* view = GetView(i);
        // Views without a legend, or with a hidden one, are passed over, so placing never makes a
        // legend appear.
        if (!view || !view->GetScalarBar() || !view->GetScalarBar()->GetVisibility())
            continue;
        // With a single window only the legend of view 0 is placed.
        if (!fourWindows && i != 0)
            continue;
        ZynSceneDisplay::PlaceLegend(view, fourWindows, f, false);
    }
}

void ZynCanvasWindows::ClearWindowViewports()
{
    // The windows are cleared through their widget, which also carries a header; the previews have
    // no widget around them and are cleared directly.
    for (ZynModelSpaceWidget* window : m_windows)
        window->ClearViewport();
    for (ZynModelSpaceView* view : { m_beamControlPreview, m_objectSettingsPreview, m_objectInsertPreview }) {
        if (view)
            view->ClearViewport();
    }
}

// --- Tools and input -------------------------------------------------------------------

void ZynCanvasWindows::SetActiveTool(ZynTools tool)
{
    // Choosing free draw lets go of the drawing in progress before the views learn of the tool, so
    // the next points do not go into the old one.
    if (tool == ZYN_TOOL_FREE_DRAW && m_project)
        m_project->SetFreeDrawObject(nullptr);
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->SetActiveTool(tool);
    }
    if (m_objectSettingsPreview)
        m_objectSettingsPreview->SetActiveTool(tool);
}

ZynTools ZynCanvasWindows::GetFirstViewTool()
{
    // View 0 speaks for the canvas here, as SetActiveTool gives the same tool to every view.
    // SetFirstViewTool changes that one view alone.
    ZynModelSpaceView* view = GetView(0);
    return view ? view->GetActiveTool() : ZYN_TOOL_NONE;
}

void ZynCanvasWindows::SetFirstViewTool(ZynTools tool)
{
    if (ZynModelSpaceView* view = GetView(0))
        view->SetActiveTool(tool);
}

void ZynCanvasWindows::SetModifierKeyPressed(bool pressed)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->SetModifierKeyPressed(pressed);
    }
}

void ZynCanvasWindows::SetViewCursor(const QCursor& cursor, bool alsoPreview)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->SetViewCursor(cursor);
    }
    if (alsoPreview && m_objectSettingsPreview)
        m_objectSettingsPreview->setCursor(cursor);
}

void ZynCanvasWindows::SetTemporaryOrbit(bool on)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->SetTemporaryOrbit(on);
    }
}

void ZynCanvasWindows::SetTemporaryPanning(bool on)
{
    for (ZynModelSpaceView* view : m_views) {
        if (view && view->isVisible())
            view->SetTemporaryPanning(on);
    }
}

void ZynCanvasWindows::ForwardKeyPress(QKeyEvent* event)
{
    for (ZynModelSpaceView* view : m_views) {
        // sendEvent delivers at once and does not take the event over, so the same object can go
        // to one view after another and still belongs to the caller.
        if (event && view && view->isVisible())
            QCoreApplication::sendEvent(view, event);
    }
}

void ZynCanvasWindows::ForwardKeyRelease(QKeyEvent* event)
{
    // The event carries its own type, so the loop that passes on presses serves releases as well.
    ForwardKeyPress(event);
}

void ZynCanvasWindows::ClearDistanceTapes()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->ClearAllDistanceTapeActors();
    }
}

void ZynCanvasWindows::ClearPickHighlights()
{
    for (ZynModelSpaceView* view : m_views) {
        if (view)
            view->RemovePickHighlight();
    }
}

void ZynCanvasWindows::FreeDrawClicked(bool on)
{
    // Goes through view 0 alone, so a click on the tool is reported once and not once per view.
    if (ZynModelSpaceView* view = GetView(0))
        view->freeDrawClicked(on);
}
