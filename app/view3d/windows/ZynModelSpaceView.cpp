/*
 * Drives one VTK view of the scene: its renderer, camera, display aids, actor lists and picking.
 * The constructor wires renderer, interactor style and markers together; Initialize then gives the
 * view its index and its grid. Loading a view goes through UpdateViewPort, which applies the saved
 * view or a standard camera, refreshes the grid and ends in Render. Render draws a visible view at
 * once, but passes the request to the canvas windows while renders are held back. Mouse work
 * arrives as signals of the interactor style, and camera changes to a saved view are reported
 * through viewPointModified.
 */
#include "view3d/windows/ZynModelSpaceView.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynGrid.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynInteractorStyle.h"
#include "view3d/ZynScalarBarActor.h"
#include "view3d/windows/ZynBorderWidget.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <vtkActorCollection.h>
#include <vtkAreaPicker.h>
#include <vtkAxesActor.h>
#include <vtkBorderRepresentation.h>
#include <vtkCamera.h>
#include <vtkCaptionActor2D.h>
#include <vtkCommand.h>
#include <vtkFieldData.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkIntArray.h>
#include <vtkLabelPlacementMapper.h>
#include <vtkMath.h>
#include <vtkOrientationMarkerWidget.h>
#include <vtkPointSetToLabelHierarchy.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProp3DCollection.h>
#include <vtkPropCollection.h>
#include <vtkPropPicker.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkStringArray.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>

#include <QApplication>
#include <QBitmap>
#include <QShortcut>

#include <cfloat>
#include <cmath>

namespace {

const char* const kFontFile = "arial.ttf";

// The font file of the view's texts, when the system has it.
bool fontFile(QString& path)
{
    return ZynCommonUtils::GetFontFileName(QString::fromLatin1(kFontFile), path);
}

// Falls back to VTK's own Arial when the font file is not found, so the text is drawn either way.
void useFont(vtkTextProperty* text)
{
    QString path;
    if (fontFile(path)) {
        text->SetFontFamily(VTK_FONT_FILE);
        text->SetFontFile(path.toLocal8Bit().constData());
    } else {
        text->SetFontFamilyToArial();
    }
}

// vtkViewport::AddViewProp without its presence check, which walks every
// prop of the renderer: a prop in a renderer has it among its consumers
// (AddViewProp adds it, RemoveViewProp removes it), of which a prop has few.
void addViewProp(vtkRenderer* renderer, vtkProp* prop)
{
    // List entry and consumer entry must stay paired. IsConsumer is the whole presence test here,
    // so a prop listed without its consumer entry would be listed a second time by the next call.
    if (!prop->IsConsumer(renderer)) {
        renderer->GetViewProps()->AddItem(prop);
        prop->AddConsumer(renderer);
    }
}

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// The standard view of a camera type among the project's views, or null.
ZynViewport* standardView(ZynProject* project, int type)
{
    ZynViewManager* manager = project ? project->GetViewManager() : nullptr;
    if (!manager)
        return nullptr;
    for (ZynViewport* view : manager->GetViewportList()) {
        // A view captured from the camera takes over the type of the view it came from, so the
        // type alone does not identify a standard view. The first match in list order wins.
        if (view->standard && !view->unsaved && view->viewType == type)
            return view;
    }
    return nullptr;
}

// Tells whether `view` is itself one of the project's isometric standard views, types 0, 8, 9 and
// 10. The comparison goes by id, so a view of the same type under another id gives false and keeps
// its own framing in UpdateViewPort.
bool isIsometricStandardView(ZynProject* project, const ZynViewport* view)
{
    for (int type : { 0, 8, 9, 10 }) {
        const ZynViewport* standard = standardView(project, type);
        if (standard && standard->id == view->id)
            return true;
    }
    return false;
}

template <class T> void copy3(T* to, const double* from)
{
    for (int i = 0; i < 3; ++i)
        to[i] = T(from[i]);
}

const QStringList& previewNames()
{
    static const QStringList names { QStringLiteral("PreviewForObjectSettings"),
        QStringLiteral("PreviewForBeamControl"), QStringLiteral("PreviewForObjectInsert") };
    return names;
}

// The static initialiser runs once per process, on the first view built; later views pass straight
// through. Qt needs these names registered to copy such arguments in queued connections.
void registerMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<ZynActor*>("ZynActor*");
        qRegisterMetaType<const ZynViewport*>("const ZynViewport*");
        qRegisterMetaType<ZYN_CANVAS_POSITION>("ZYN_CANVAS_POSITION");
        qRegisterMetaType<ZYN_SNAP_TYPE>("ZYN_SNAP_TYPE");
        qRegisterMetaType<ZYN_Mirror_Axis>("ZYN_Mirror_Axis");
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

// The order matters. The style gets its renderer first, the render window gets the renderer before
// the style is set on the interactor, and the markers follow because they attach to both renderer
// and interactor. The grid is left to Initialize, so UpdateGrid has to cope with a view that has
// none.
ZynModelSpaceView::ZynModelSpaceView(QWidget* parent, const int& cameraType)
    : QVTKOpenGLNativeWidget(parent)
    , m_cameraType(cameraType)
{
    registerMetaTypes();
    // 2.
    m_renderer = vtkSmartPointer<vtkRenderer>::New();
    m_style = vtkSmartPointer<ZynInteractorStyle>::New();
    m_style->SetDefaultRenderer(m_renderer);
    m_style->SetCurrentRenderer(m_renderer);
    m_style->UpdateGridSpacing();

    // 3.
    setContentsMargins(0, 0, 0, 0);
    vtkNew<vtkGenericOpenGLRenderWindow> window;
    setRenderWindow(window);
    window->AddRenderer(m_renderer);
    // StartRender brings a stale clipping range up to date here, just before drawing. The returned
    // tag is kept because the destructor must take the observer off a window that can outlive the
    // view.
    m_renderObserver = window->AddObserver(vtkCommand::StartEvent, this, &ZynModelSpaceView::StartRender);
    interactor()->SetInteractorStyle(m_style);
    // VTK's interactor fires RenderEvent even while rendering is switched off on it, which lets
    // DeferHeldRender notice requests that drew nothing.
    m_heldRenderObserver
        = interactor()->AddObserver(vtkCommand::RenderEvent, this, &ZynModelSpaceView::DeferHeldRender);
    m_renderer->GradientBackgroundOn();

    // 4.
    if (ZynProject* project = activeProject()) {
        // Mode 1 runs from a very dark grey to black. Mode 0 gives both ends white, so the
        // gradient switched on above shows as plain white. Any other mode, like a missing project,
        // leaves the renderer's default colours.
        const int mode = int(project->GetSettings()->backgroundMode);
        if (mode == 1) {
            m_renderer->SetBackground(0.136, 0.136, 0.136);
            m_renderer->SetBackground2(0.0, 0.0, 0.0);
        } else if (mode == 0) {
            m_renderer->SetBackground(1.0, 1.0, 1.0);
            m_renderer->SetBackground2(1.0, 1.0, 1.0);
        }
    }

    // 5.-8.
    CreateAxesMarker();
    CreateScalarBar();
    // Hidden directly rather than through SetScalarBarVisible, which would also emit
    // clearSplValues.
    m_scalarBar->SetVisibility(0);
    CreateCrosshair();
    ConnectInteractorStyle();
    // 9.
    CreateShortcuts();
}

// Detaches what hangs on the interactor and the render window while both still exist. The
// held-render observer goes first: rendering is switched off further down, and each request made
// after that would otherwise be handed to the canvas for a view that is going away. The style
// leaves the interactor before its reference is dropped, and the marker widgets are disabled while
// they still have an interactor.
ZynModelSpaceView::~ZynModelSpaceView()
{
    if (vtkRenderWindowInteractor* rwi = interactor())
        rwi->RemoveObserver(m_heldRenderObserver);
    // An axes indicator on this view's interactor holds the renderer; when the
    // interactor's teardown disables it, releasing the renderer destroys the
    // indicator's own actor, and the indicator with it, mid-call. Disabled
    // here, while the renderer still lives, it lets go cleanly. Switching one
    // off removes its handles from the renderer, so they are collected first
    // and switched off after the walk, with rendering off for the teardown.
    if (m_renderer) {
        std::vector<vtkSmartPointer<ZynAxesIndicator>> indicators;
        vtkPropCollection* props = m_renderer->GetViewProps();
        vtkCollectionSimpleIterator it;
        props->InitTraversal(it);
        while (vtkProp* prop = props->GetNextProp(it)) {
            ZynActor* actor = ZynActor::SafeDownCast(prop);
            ZynAxesIndicator* indicator = actor ? actor->GetAxesIndicator() : nullptr;
            // An indicator that sits on another interactor is not this view's to switch off. The
            // collected smart pointers keep each indicator alive through its own SetEnabled(0).
            if (indicator && indicator->GetEnabled() && indicator->GetInteractor() == interactor())
                indicators.emplace_back(indicator);
        }
        if (vtkRenderWindowInteractor* rwi = interactor())
            rwi->EnableRenderOff();
        for (const auto& indicator : indicators)
            indicator->SetEnabled(0);
    }
    m_snapMarker = nullptr;
    m_snapLabel = nullptr;
    if (vtkRenderWindowInteractor* rwi = interactor())
        rwi->SetInteractorStyle(nullptr);
    m_style = nullptr;
    m_exportFrame = nullptr;
    m_grid.reset();
    if (m_crosshairMarker)
        m_crosshairMarker->SetEnabled(0);
    if (m_axesMarker)
        m_axesMarker->SetEnabled(0);
    m_crosshair.reset();
    // The window may outlive the view (the widget's teardown renders it once more).
    if (vtkRenderWindow* window = renderWindow())
        window->RemoveObserver(m_renderObserver);
}

// Puts the X, Y and Z axes in red, green and blue into the lower left corner, a quarter of the
// view wide and high. Without the font file the captions keep VTK's default font.
void ZynModelSpaceView::CreateAxesMarker()
{
    vtkNew<vtkAxesActor> axes;
    axes->GetXAxisShaftProperty()->SetColor(1, 0, 0);
    axes->GetXAxisTipProperty()->SetColor(1, 0, 0);
    axes->GetYAxisShaftProperty()->SetColor(0, 1, 0);
    axes->GetYAxisTipProperty()->SetColor(0, 1, 0);
    axes->GetZAxisShaftProperty()->SetColor(0, 0, 1);
    axes->GetZAxisTipProperty()->SetColor(0, 0, 1);
    QString path;
    const bool haveFont = fontFile(path);
    for (vtkCaptionActor2D* caption :
        { axes->GetXAxisCaptionActor2D(), axes->GetYAxisCaptionActor2D(), axes->GetZAxisCaptionActor2D() }) {
        vtkTextActor* text = caption->GetTextActor();
        text->SetTextScaleModeToNone();
        text->SetNonLinearFontScale(0.01, 16);
        if (haveFont) {
            caption->GetCaptionTextProperty()->SetFontFamily(VTK_FONT_FILE);
            caption->GetCaptionTextProperty()->SetFontFile(path.toLocal8Bit().constData());
        }
    }
    m_axesMarker = vtkSmartPointer<vtkOrientationMarkerWidget>::New();
    m_axesMarker->SetOrientationMarker(axes);
    m_axesMarker->SetDefaultRenderer(m_renderer);
    // VTK wants the interactor set before SetEnabled(1), and an enabled widget before
    // InteractiveOff. With interaction off the user can't drag or resize the marker.
    m_axesMarker->SetInteractor(interactor());
    m_axesMarker->SetViewport(0.0, 0.0, 0.25, 0.25);
    m_axesMarker->SetEnabled(1);
    m_axesMarker->InteractiveOff();
}

// Prepares the faint crosshair shown during pan and orbit. It is an orientation marker in the
// middle of the view, from 0.3 to 0.7 of width and height, so it turns with the camera but does
// not move or scale with the scene.
void ZynModelSpaceView::CreateCrosshair()
{
    m_crosshair = std::make_unique<ZynCrosshairGlyph>();
    m_crosshair->Build();
    m_crosshair->SetVisibility(true);
    ZynActor* actor = m_crosshair->GetActor();
    actor->GetProperty()->SetOpacity(0.1);
    // (128, 0, 128) on VTK's 0..1 scale.
    actor->GetProperty()->SetColor(1.0, 0.0, 1.0);
    m_crosshairMarker = vtkSmartPointer<vtkOrientationMarkerWidget>::New();
    m_crosshairMarker->SetOrientationMarker(actor);
    m_crosshairMarker->SetDefaultRenderer(m_renderer);
    m_crosshairMarker->SetInteractor(interactor());
    m_crosshairMarker->SetViewport(0.3, 0.3, 0.7, 0.7);
    // Enabled just long enough for InteractiveOff to take effect, then off again until
    // SetCrosshairMarkerOn shows it.
    m_crosshairMarker->SetEnabled(1);
    m_crosshairMarker->InteractiveOff();
    m_crosshairMarker->SetEnabled(0);
}

// The window context lets the key work whichever child widget has the focus. The action is passed
// as a member pointer so that it can run on a view other than the one that owns the shortcut.
void ZynModelSpaceView::AddWindowShortcut(const QKeySequence& keys, void (ZynModelSpaceView::*action)())
{
    auto* shortcut = new QShortcut(keys, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action);
    // With several window views the key is ambiguous and Qt hands it to one
    // of the shortcuts only: that one runs the action on the right view.
    connect(shortcut, &QShortcut::activatedAmbiguously, this, [this, action] {
        ZynModelSpaceView* target = nullptr;
        ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
        // The first focused window view is taken. Without one, window 1 acts, and when the canvas
        // or that view is missing, the view owning the shortcut does.
        for (int index = 0; canvas && index < ZynCanvasManager::ViewCount && !target; ++index) {
            ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, index);
            if (view && view->hasFocus())
                target = view;
        }
        if (!target && canvas)
            target = ZynCanvasWindows::ViewOf(canvas, 0);
        if (!target)
            target = this;
        (target->*action)();
    });
}

// Each view binds the same four keys, so as soon as two views share a main window the keys are
// ambiguous and take the activatedAmbiguously route of AddWindowShortcut.
void ZynModelSpaceView::CreateShortcuts()
{
    AddWindowShortcut(QKeySequence(Qt::CTRL + Qt::Key_B), &ZynModelSpaceView::EmitGlobalOffset);
    AddWindowShortcut(QKeySequence(Qt::CTRL + Qt::Key_E), &ZynModelSpaceView::CycleSnappingTool);
    AddWindowShortcut(QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_E), &ZynModelSpaceView::SnappingOff);
    AddWindowShortcut(QKeySequence(Qt::CTRL + Qt::Key_F), &ZynModelSpaceView::CenterViewToSelection);
}

void ZynModelSpaceView::ConnectInteractorStyle()
{
    ZynInteractorStyle* s = m_style;
    connect(s, &ZynInteractorStyle::freeDrawObject, this, &ZynModelSpaceView::OnFreeDrawObject);
    connect(s, &ZynInteractorStyle::drawObject, this, &ZynModelSpaceView::AddPrimitive);
    connect(s, &ZynInteractorStyle::AddPoint, this, &ZynModelSpaceView::AddPointToFreeDraw);
    connect(s, &ZynInteractorStyle::highlightObj, this, &ZynModelSpaceView::highlightObj);
    connect(s, &ZynInteractorStyle::pickedActor, this, &ZynModelSpaceView::onActorPicked);
    connect(s, &ZynInteractorStyle::pickObject, this, &ZynModelSpaceView::onPickPrimitive);
    connect(s, &ZynInteractorStyle::snapDXFObject, this, &ZynModelSpaceView::onSnapDXFObject);
    connect(s, &ZynInteractorStyle::snapImpactPoints, this, &ZynModelSpaceView::onSnapImpactPoints);
    connect(s, &ZynInteractorStyle::snapDistanceTape, this, &ZynModelSpaceView::onSnapDistanceMeasure);
    connect(s, &ZynInteractorStyle::popupMenu, this, &ZynModelSpaceView::onPopupMenu);
    connect(s, &ZynInteractorStyle::ChangePanIcon, this, &ZynModelSpaceView::ChangePanIcon);
    connect(s, &ZynInteractorStyle::updateGrid, this, &ZynModelSpaceView::UpdateGrid);
    connect(s, &ZynInteractorStyle::leftUpMousePos, this, &ZynModelSpaceView::onMouseUpPosChanged);
    connect(s, &ZynInteractorStyle::viewPointModified, this, &ZynModelSpaceView::onViewPointModified);
    connect(s, &ZynInteractorStyle::saveZoomLevels, this, &ZynModelSpaceView::UpdateZoomLevel);
    connect(s, &ZynInteractorStyle::ShowPositionError, this, &ZynModelSpaceView::ShowPositionErrorMessage);
}

// Second half of the setup, run once the window index is known. The grid gets this view's camera
// type before UpdateViewPort loads the camera, because that call ends in UpdateGrid and already
// works with the new grid.
void ZynModelSpaceView::Initialize(ZYN_CANVAS_POSITION viewIndex)
{
    m_viewIndex = viewIndex;
    m_grid = std::make_unique<ZynGrid>();
    m_grid->GetSettings()->viewKind = m_cameraType;
    for (vtkActor* actor : { m_grid->GetActor(), m_grid->GetAxesActor() }) {
        if (actor)
            m_renderer->AddActor(actor);
    }
    UpdateViewPort(m_renderer, false);
}

ZynTools ZynModelSpaceView::GetActiveTool() const
{
    return m_style ? m_style->GetTool() : ZYN_TOOL_NONE;
}

// More than a label: IsWindowView and SetActiveTool compare this name with the preview names, so
// it decides whether the view touches the project's selection.
void ZynModelSpaceView::SetViewName(const QString& name)
{
    m_viewName = name;
    if (m_style)
        m_style->SetName(name);
}

bool ZynModelSpaceView::IsWindowView() const
{
    return !previewNames().contains(m_viewName);
}

ZynActor* ZynModelSpaceView::GetPickedActor() const
{
    return m_pickedActor;
}

// --- Props and actors -------------------------------------------------------

void ZynModelSpaceView::AddActor(vtkProp* prop, const bool& resetCamera, const bool& noRender)
{
    // m_propSet is the presence test. insert().second is false for a prop the view already has, so
    // a repeated call lists nothing twice and sends no second actorAdded, but it still runs the
    // camera and render part below.
    if (m_renderer && prop && m_propSet.insert(prop).second) {
        // Removed in the open batch: still in the view's collections.
        const bool held = m_batchRemoved.erase(prop) > 0;
        if (!held)
            m_allProps->AddItem(prop);
        addViewProp(m_renderer, prop);
        if (ZynActor* actor = ZynActor::SafeDownCast(prop)) {
            // Kind 0 goes into the list PickActorAt picks from first. An actor held by the open
            // batch is still in that list and must not be entered again.
            if (actor->GetKind() == 0 && !held)
                m_pickableActors->AddItem(actor);
            // Window 1 speaks for the rest, so an actor added to all four windows is announced
            // once.
            if (m_viewIndex == ZYN_VIEWPORT_1)
                emit actorAdded(actor);
        }
    }
    if (noRender)
        return;
    if (m_renderer) {
        const ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
        if (resetCamera)
            m_renderer->ResetCamera();
        else if (canvas && canvas->IsRenderLocked())
            m_clippingRangeStale = true;
        else
            m_renderer->ResetCameraClippingRange();
    }
    Render();
}

// Runs at the start of each render of the window, whoever asked for it, so a range left stale by
// AddActor is corrected before anything is drawn and near or far parts are not cut off.
void ZynModelSpaceView::StartRender()
{
    ++m_renderCount;
    if (m_clippingRangeStale && m_renderer) {
        m_clippingRangeStale = false;
        m_renderer->ResetCameraClippingRange();
    }
}

// Bypasses the bookkeeping of AddActor: the prop enters neither m_propSet nor the pickable list,
// sends no signal and causes no render. It suits display aids; take them out again with
// RemoveProp.
void ZynModelSpaceView::AddProp(vtkProp* prop)
{
    if (!prop || !m_renderer)
        return;
    if (auto* actor2D = vtkActor2D::SafeDownCast(prop))
        m_renderer->AddActor2D(actor2D);
    else
        m_renderer->AddActor(prop);
}

// Copes with both ways a prop can come in. One tracked by AddActor leaves the lists and the
// renderer, or is just noted while a removal batch is open; an untracked one leaves the renderer
// at once. Window 1 sends actorRemoved immediately in either case, also inside a batch. Rendering
// is left to the caller.
void ZynModelSpaceView::RemoveActor(vtkProp* prop)
{
    if (!m_renderer || !prop)
        return;
    ZynActor* actor = ZynActor::SafeDownCast(prop);
    // The indicator has handles of its own in the renderer. They would stay behind if the actor
    // went without switching it off.
    if (actor && actor->GetAxesIndicator())
        actor->GetAxesIndicator()->SetEnabled(0);
    if (m_propSet.erase(prop) > 0) {
        if (m_removalBatchOpen) {
            m_batchRemoved.insert(prop);
        } else {
            m_allProps->RemoveItem(prop);
            m_pickableActors->RemoveItem(prop);
            m_renderer->RemoveViewProp(prop);
        }
    } else {
        m_renderer->RemoveViewProp(prop);
    }
    if (actor && m_viewIndex == ZYN_VIEWPORT_1)
        emit actorRemoved(actor);
}

// Until EndRemovalBatch, RemoveActor just collects tracked props. Removing them singly would
// search the lists once per prop, whereas the batch goes through each list once. A prop added
// again meanwhile is taken off the batch by AddActor and keeps its place.
void ZynModelSpaceView::BeginRemovalBatch()
{
    m_removalBatchOpen = true;
}

void ZynModelSpaceView::EndRemovalBatch()
{
    m_removalBatchOpen = false;
    if (m_batchRemoved.empty() || !m_renderer)
        return;
    // A moved-from set has no guaranteed content, so it is cleared before the next batch can use
    // it.
    const std::unordered_set<vtkProp*> removed = std::move(m_batchRemoved);
    m_batchRemoved.clear();
    // What vtkViewport::RemoveViewProp does for each, then the collections
    // without the removed props, in their order. The collections hold the
    // props until they are rebuilt.
    for (vtkProp* prop : removed) {
        if (prop->IsConsumer(m_renderer)) {
            prop->ReleaseGraphicsResources(m_renderer->GetVTKWindow());
            prop->RemoveConsumer(m_renderer);
        }
    }
    // The renderer's own prop list is rebuilt directly, which is possible because the consumer
    // entries were settled in the loop above. A list A B C D with B and D removed becomes A C.
    for (vtkCollection* collection :
        { static_cast<vtkCollection*>(m_allProps.Get()), static_cast<vtkCollection*>(m_pickableActors.Get()),
            static_cast<vtkCollection*>(m_renderer->GetViewProps()) }) {
        // These references keep the remaining items alive: RemoveAllItems drops the collection's
        // own, which may be the last one.
        std::vector<vtkSmartPointer<vtkObject>> kept;
        kept.reserve(std::size_t(collection->GetNumberOfItems()));
        vtkCollectionSimpleIterator it;
        collection->InitTraversal(it);
        while (vtkObject* item = collection->GetNextItemAsObject(it)) {
            if (!removed.count(static_cast<vtkProp*>(item)))
                kept.emplace_back(item);
        }
        collection->RemoveAllItems();
        for (const vtkSmartPointer<vtkObject>& item : kept)
            collection->AddItem(item);
    }
}

// Counterpart of AddProp. For a prop that came in through AddActor use RemoveActor: this method
// leaves m_propSet as it is, and a later AddActor would take the prop for present and not add it.
void ZynModelSpaceView::RemoveProp(vtkProp* prop)
{
    if (!prop || !m_renderer)
        return;
    if (auto* actor2D = vtkActor2D::SafeDownCast(prop))
        m_renderer->RemoveActor2D(actor2D);
    else
        m_renderer->RemoveActor(prop);
}

// Takes the marker out of the renderer but keeps the object, so UpdateGrid goes on scaling it.
void ZynModelSpaceView::RemoveReferencePointMarker()
{
    if (m_referencePointMarker && m_renderer)
        m_renderer->RemoveActor(m_referencePointMarker);
}

// --- Rendering and display aids ----------------------------------------------

void ZynModelSpaceView::Render()
{
    // A hidden view drops the request altogether; it is not queued for later either.
    if (!isVisible())
        return;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // While renders are held back the view is handed to the canvas, which renders it when the open
    // batch ends. A canvas without windows has no such queue, and the request ends here.
    if (canvas && canvas->IsRenderLocked()) {
        if (ZynCanvasWindows* windows = ZynCanvasWindows::Of(canvas))
            windows->DeferRender(this);
        return;
    }
    if (vtkRenderWindowInteractor* rwi = interactor())
        rwi->Render();
}

// Catches requests that reach the interactor without passing through Render(), such as those of
// VTK widgets. With rendering switched off the interactor has drawn nothing, so the view is put on
// the canvas's waiting list. With rendering on, the window is already drawn and nothing is left to
// do.
void ZynModelSpaceView::DeferHeldRender()
{
    vtkRenderWindowInteractor* rwi = interactor();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    if (rwi && !rwi->GetEnableRender() && canvas && isVisible())
        canvas->DeferRender(this);
}

// Recomputes the grid for the present camera and window size and rescales the markers that go by
// its spacing. Call it after a camera change, as UpdateViewPort and ZoomToExtents do.
void ZynModelSpaceView::UpdateGrid()
{
    ZynProject* project = activeProject();
    if (project && m_grid) {
        ZynGridSettings* settings = m_grid->GetSettings();
        // The assignment overwrites all settings with the project's, so size and view kind, which
        // belong to this view, have to be set after it.
        if (const ZynGridSettings* projectGrid = project->GetGridSettings())
            *settings = *projectGrid;
        const int* size = renderWindow()->GetSize();
        settings->viewWidth = size[0];
        settings->viewHeight = size[1];
        const ZynViewport* saved = SavedView();
        // A perspective view takes kind 0, the value of the first isometric camera type, since a
        // plane-aligned kind no longer fits its direction.
        settings->viewKind = saved && saved->perspective ? 0 : m_cameraType;
        m_grid->Update({ interactor() }, false);
    }
    // Has to precede the scale below: in a window view with a project it updates the style's grid
    // spacing. A spacing of 0.5 then gives the markers a scale of 0.15.
    RefreshPickedActors();
    const double scale = 0.3 * m_style->GetGridSpacing();
    for (vtkActor* marker : { static_cast<vtkActor*>(m_tapeMarkers[0]),
             static_cast<vtkActor*>(m_tapeMarkers[1]), static_cast<vtkActor*>(m_impactMarker),
             m_pivotMarker.GetPointer(), m_referencePointMarker.GetPointer() }) {
        if (marker)
            marker->SetScale(scale);
    }
}

void ZynModelSpaceView::UpdateAxis(bool show)
{
    if (m_grid)
        m_grid->SetAxisVisible(show);
    UpdateGrid();
}

// Takes an existing bar out of the renderer first, so a repeated call doesn't leave two. Whatever
// was set on the old bar is lost, and the new one has to be hidden by the caller if it should not
// show.
void ZynModelSpaceView::CreateScalarBar()
{
    if (m_scalarBar) {
        m_renderer->RemoveActor2D(m_scalarBar);
        m_scalarBar = nullptr;
    }
    m_scalarBar = vtkSmartPointer<ZynScalarBarActor>::New();
    m_scalarBar->SetMaximumNumberOfColors(256);
    m_scalarBar->DrawFrameOn();
    m_scalarBar->DrawBackgroundOn();
    useFont(m_scalarBar->GetTitleTextProperty());
    useFont(m_scalarBar->GetLabelTextProperty());
    m_scalarBar->GetTitleTextProperty()->SetJustificationToLeft();
    m_scalarBar->GetLabelTextProperty()->SetJustificationToLeft();
    m_scalarBar->SetBarRatio(0.45);
    m_renderer->AddActor2D(m_scalarBar);
}

// Hiding emits clearSplValues even when the bar was already hidden.
void ZynModelSpaceView::SetScalarBarVisible(bool visible)
{
    m_scalarBar->SetVisibility(visible);
    if (!visible)
        emit clearSplValues();
}

// Shows `text` at the centre of the snap marker and does nothing without one. The text runs
// through VTK's label pipeline as a single labelled point. The data is built anew on each call but
// the actor is reused, so a new text replaces the old one instead of adding to it. Rendering is
// left to the caller.
void ZynModelSpaceView::ShowSnapLabel(const QString& text)
{
    if (!m_snapMarker)
        return;
    vtkNew<vtkPolyData> data;
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(m_snapMarker->GetCenter());
    data->SetPoints(points);
    vtkNew<vtkStringArray> labels;
    labels->SetName("labels");
    labels->InsertNextValue(text.toStdString());
    vtkNew<vtkIntArray> sizes;
    sizes->SetName("sizes");
    sizes->InsertNextValue(text.size());
    data->GetFieldData()->AddArray(labels);
    data->GetFieldData()->AddArray(sizes);
    vtkNew<vtkPointSetToLabelHierarchy> hierarchy;
    hierarchy->SetInputData(data);
    hierarchy->SetLabelArrayName("labels");
    hierarchy->SetSizeArrayName("sizes");
    QString path;
    if (fontFile(path)) {
        hierarchy->GetTextProperty()->SetFontFamily(VTK_FONT_FILE);
        hierarchy->GetTextProperty()->SetFontFile(path.toLocal8Bit().constData());
    }
    vtkNew<vtkLabelPlacementMapper> mapper;
    mapper->SetInputConnection(hierarchy->GetOutputPort());
    if (!m_snapLabel)
        m_snapLabel = vtkSmartPointer<vtkActor2D>::New();
    m_snapLabel->SetMapper(mapper);
    m_snapLabel->SetVisibility(1);
    m_renderer->AddActor2D(m_snapLabel);
}

// VTK reports an error when a widget without an interactor is switched, hence the test.
void ZynModelSpaceView::SetCrosshairMarkerOn(bool on)
{
    if (m_crosshairMarker && m_crosshairMarker->GetInteractor())
        m_crosshairMarker->SetEnabled(on ? 1 : 0);
}

// Hands the tool to the style and brings selection, axes indicators and crosshair into line with
// it. The tests below go by the order of the enum: a tool inserted between PAN and ZOOM_OUT or
// between PAN and MIRROR falls into these ranges.
void ZynModelSpaceView::SetActiveTool(ZynTools tool)
{
    if (m_style) {
        // This preview takes the camera tools of the range and keeps its present tool for any
        // other. It leaves the project's selection and the axes indicators alone, since they
        // belong to the main windows.
        if (m_viewName == QLatin1String("PreviewForObjectSettings")) {
            if (tool >= ZYN_TOOL_PAN && tool <= ZYN_TOOL_ZOOM_OUT)
                m_style->SetTool(tool);
        } else {
            // Tools in this group work on what is selected, so the highlight stays; choosing any
            // other tool clears it.
            const bool keepsSelection = (tool >= ZYN_TOOL_PAN && tool <= ZYN_TOOL_MIRROR)
                || tool == ZYN_TOOL_ALIGN || tool == ZYN_TOOL_SELECT || tool == ZYN_TOOL_SUBTRACT;
            if (!keepsSelection)
                ClearHighlight();
            if (ZynProject* project = activeProject()) {
                for (ZynObject* object : project->GetPickedObjects()) {
                    ZynActor* actor = object ? ZynActor::SafeDownCast(object->GetActor()) : nullptr;
                    if (actor && actor->GetAxesIndicator())
                        actor->GetAxesIndicator()->SetTool(tool);
                }
            }
            // The pivot marker goes with the rotate tool. It leaves the renderer but the object is
            // kept.
            if (tool != ZYN_TOOL_ROTATE && m_pivotMarker)
                m_renderer->RemoveActor(m_pivotMarker);
            m_style->SetTool(tool);
        }
    }
    SetCrosshairMarkerOn(false);
    if (tool == ZYN_TOOL_PAN || tool == ZYN_TOOL_ORBIT)
        SetCrosshairMarkerOn(true);
    Render();
}

// The selection mode goes in first, so the style already has it when SetActiveTool passes on the
// tool and renders.
void ZynModelSpaceView::UpdateSelectTool()
{
    m_style->SetSelectionMode(ZYN_TOOL_SELECT);
    SetActiveTool(ZYN_TOOL_SELECT);
}

void ZynModelSpaceView::UpdateSetSelectVertex()
{
    m_style->SetSelectionMode(ZYN_TOOL_SELECT_VERTEX);
    SetActiveTool(ZYN_TOOL_SELECT_VERTEX);
}

void ZynModelSpaceView::freeDrawClicked(bool armed)
{
    m_freeDrawing = armed;
}

// Goes by the tool of window 1, whichever view receives the cursor. Without a canvas or a first
// view the tool counts as NONE and the crosshair is left as it is.
void ZynModelSpaceView::SetViewCursor(const QCursor& cursor)
{
    m_cursor = cursor;
    setCursor(cursor);
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynModelSpaceView* first = canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
    const ZynTools tool = first ? first->GetActiveTool() : ZYN_TOOL_NONE;
    if (tool == ZYN_TOOL_PAN || tool == ZYN_TOOL_ORBIT) {
        // Off and on again, because enabling a VTK widget that is already enabled does nothing.
        SetCrosshairMarkerOn(false);
        SetCrosshairMarkerOn(true);
    }
    Render();
}

// State 1 shows the clicked icon, any other value the normal one. m_cursor is left alone and still
// holds the cursor last given to SetViewCursor.
void ZynModelSpaceView::ChangePanIcon(int state)
{
    const QPixmap pixmap(
        state == 1 ? QStringLiteral(":/Images/pan_on-click.png") : QStringLiteral(":/Images/pan.png"));
    setCursor(QCursor(pixmap));
}

void ZynModelSpaceView::SetTemporaryPanning(bool on)
{
    m_style->SetTemporaryPan(on);
}

void ZynModelSpaceView::SetTemporaryOrbit(bool on)
{
    m_style->SetTemporaryOrbit(on);
}

// --- Selection look and picking --------------------------------------------------

void ZynModelSpaceView::RemovePickHighlight()
{
    if (m_pickHighlight) {
        m_renderer->RemoveActor(m_pickHighlight);
        m_pickHighlight = nullptr;
    }
    m_pickHighlightShown = false;
}

// Asks the project to take the highlight off its picked objects, which concerns all views, and
// then drops what belongs to this view: the picked actor and the pick highlight.
// objectsHighlighted is emitted even when nothing was highlighted.
void ZynModelSpaceView::ClearHighlight()
{
    if (ZynProject* project = activeProject())
        project->HighlightPickedObjects(false);
    if (ZynActor* picked = m_pickedActor)
        picked->SetAxesIndicatorState(0);
    m_pickedActor = nullptr;
    RemovePickHighlight();
    emit objectsHighlighted();
    Render();
}

// Narrower than ClearHighlight for the project's objects, whose layer name must match exactly,
// case included. This view's picked actor and pick highlight are dropped whatever layer they are
// on.
void ZynModelSpaceView::ClearLayerHighlight(const QString& layerName)
{
    if (ZynProject* project = activeProject()) {
        const std::string name = layerName.toStdString();
        for (ZynObject* object : project->GetPickedObjects()) {
            if (object && object->GetLayer() && object->GetLayer()->GetName() == name)
                object->HighlightActors(false);
        }
    }
    if (ZynActor* picked = m_pickedActor)
        picked->SetAxesIndicatorState(0);
    m_pickedActor = nullptr;
    RemovePickHighlight();
    emit objectsHighlighted();
    Render();
}

// Picks in up to three steps, each tried after the one before found nothing: an exact pick among
// the pickable actors, a search in a small box around the point, and a test for the scalar bar,
// which emits ShowMaxSPLSignal. The result stays in m_pickedActor and is null after a miss. x and
// y are display pixels counted from the lower left.
ZynActor* ZynModelSpaceView::PickActorAt(int x, int y, bool takeAnyCandidate)
{
    m_pickedActor = nullptr;
    vtkNew<vtkPropPicker> picker;
    if (picker->PickProp(x, y, m_renderer, m_pickableActors))
        m_pickedActor = ZynActor::SafeDownCast(picker->GetViewProp());

    ZynProject* project = activeProject();
    // Applies to representation 0 only. A click at (100, 50) searches the box from (94, 44) to
    // (106, 56), so it need not hit the object exactly.
    if (!m_pickedActor && project && project->GetSettings()->geometryRepresentation == 0) {
        vtkNew<vtkAreaPicker> area;
        area->AreaPick(x - 6, y - 6, x + 6, y + 6, m_renderer);
        vtkProp3DCollection* props = area->GetProp3Ds();
        vtkCollectionSimpleIterator it;
        props->InitTraversal(it);
        while (vtkProp3D* prop = props->GetNextProp3D(it)) {
            ZynActor* actor = ZynActor::SafeDownCast(prop);
            if (!actor || !actor->IsSceneObjectBody())
                continue;
            // VTK's area picker goes by bounding boxes, so a candidate may have nothing near the
            // click. The object is therefore checked against the same box, unless the caller is
            // content with the first scene body found.
            if (takeAnyCandidate || ObjectCrossesDisplayBox(actor->GetOwner(), x - 6, y - 6, x + 6, y + 6)) {
                m_pickedActor = actor;
                break;
            }
        }
    }
    if (!m_pickedActor) {
        // The scalar bar is not in m_pickableActors, which is why this picker goes through all
        // props of the renderer.
        vtkNew<vtkPropPicker> any;
        if (any->PickProp(x, y, m_renderer) && ZynScalarBarActor::SafeDownCast(any->GetViewProp()))
            emit ShowMaxSPLSignal();
    }
    return m_pickedActor;
}

void ZynModelSpaceView::SetPickList(vtkAreaPicker* picker, vtkRenderer* renderer)
{
    if (!picker || !renderer)
        return;
    // Limits the picker to the bodies of scene objects, so grid and markers are not hit. With the
    // list on and no such body in the renderer, nothing can be picked. Entries already in the
    // picker's list stay.
    picker->PickFromListOn();
    vtkActorCollection* actors = renderer->GetActors();
    vtkCollectionSimpleIterator it;
    actors->InitTraversal(it);
    while (vtkActor* actor = actors->GetNextActor(it)) {
        ZynActor* zynActor = ZynActor::SafeDownCast(actor);
        if (zynActor && zynActor->IsSceneObjectBody())
            picker->AddPickList(zynActor);
    }
}

// A preview just renders; spacing and picked objects are refreshed from window views alone.
void ZynModelSpaceView::RefreshPickedActors()
{
    ZynProject* project = activeProject();
    if (project && IsWindowView()) {
        m_style->UpdateGridSpacing();
        project->RefreshPickedObjects();
    }
    Render();
}

// --- Camera ----------------------------------------------------------------------

void ZynModelSpaceView::SetSavedView(ZynViewport* view)
{
    // The pointer does not own the view. The weak handle beside it tells a view that still exists
    // from a deleted one, so the two must change together: set the view through this method and
    // read it through SavedView().
    m_savedView = view;
    m_savedViewLifetime = view ? view->GetLifetime() : std::weak_ptr<const void>();
}

// Null leaves the camera type as it was, so UpdateViewPort then loads the standard camera for the
// type of the view shown last. ClearViewport does the same.
void ZynModelSpaceView::SetViewport(ZynViewport* view)
{
    SetSavedView(view);
    if (view)
        m_cameraType = view->viewType;
    UpdateViewPort(m_renderer, false);
}

void ZynModelSpaceView::ClearViewport()
{
    SetSavedView(nullptr);
    UpdateViewPort(m_renderer, false);
}

// `forceReset` frames the whole scene, but counts only while a saved view is shown; without one
// UpdateViewPort keeps the standard camera.
void ZynModelSpaceView::ReapplyViewport(bool forceReset)
{
    UpdateViewPort(m_renderer, forceReset);
}

void ZynModelSpaceView::ApplyStandardCamera()
{
    struct Standard
    {
        double position[3];
        double up[3];
        double focal[3];
        double azimuth;
        double normal[3];
    };
    // Indexed by camera type. Types 0 and 8 to 10 share one position and differ in the turn about
    // Z: type 0 turns (50, 50, 50) by 180 degrees to (-50, -50, 50), type 8 by 90 degrees to (-50,
    // 50, 50). The others look along an axis; type 1 looks down from z = 40 with Y up.
    static const Standard cameras[11] = {
        { { 50, 50, 50 }, { 0, 0, 1 }, { 0, 0, 0 }, 180, { 0, 0, 1 } },
        { { 10, 0, 40 }, { 0, 1, 0 }, { 10, 0, 0 }, 0, { 0, 0, 1 } },
        { { 10, 0, -40 }, { 0, -1, 0 }, { 10, 0, 0 }, 0, { 0, 0, 1 } },
        { { 40, 0, 0 }, { 0, 0, 1 }, { 0, 0, 0 }, 0, { -1, 0, 0 } },
        { { -40, 0, 0 }, { 0, 0, 1 }, { 0, 0, 0 }, 0, { -1, 0, 0 } },
        { { 10, -40, 0 }, { 0, 0, 1 }, { 10, 0, 0 }, 0, { 0, 1, 0 } },
        { { 10, 40, 0 }, { 0, 0, 1 }, { 10, 0, 0 }, 0, { 0, 1, 0 } },
        { { 5, 0, 40 }, { -1, 0, 0 }, { 5, 0, 0 }, 0, { 0, 0, 1 } },
        { { 50, 50, 50 }, { 0, 0, 1 }, { 0, 0, 0 }, 90, { 0, 0, 1 } },
        { { 50, 50, 50 }, { 0, 0, 1 }, { 0, 0, 0 }, 0, { 0, 0, 1 } },
        { { 50, 50, 50 }, { 0, 0, 1 }, { 0, 0, 0 }, -90, { 0, 0, 1 } },
    };
    // The camera a type outside 0-10 ends up with. Such a type also leaves the work plane
    // unchanged.
    vtkCamera* camera = m_renderer->GetActiveCamera();
    camera->SetPosition(0, 50, 0);
    camera->SetViewUp(0, 0, 1);
    camera->SetFocalPoint(0, 0, 0);
    if (m_cameraType < 0 || m_cameraType > 10)
        return;
    const Standard& standard = cameras[m_cameraType];
    camera->SetPosition(standard.position);
    camera->SetViewUp(standard.up);
    camera->SetFocalPoint(standard.focal);
    const bool isometric = m_cameraType == 0 || m_cameraType >= 8;
    if (isometric) {
        // Azimuth turns about the view-up vector, so it must run while that is still the vertical
        // Z axis. Making it perpendicular to the slanted line of sight first would tilt the axis
        // of the turn.
        camera->Azimuth(standard.azimuth);
        camera->OrthogonalizeViewUp();
    }
    const double origin[3] = { 0, 0, 0 };
    m_style->SetWorkPlane(origin, standard.normal);
}

// Loads the camera from scratch: neutral values, then the saved view or the standard camera, then
// grid, plane offset, framing and render. `renderer` is ignored in favour of the view's own.
void ZynModelSpaceView::UpdateViewPort(vtkRenderer* renderer, bool forceReset)
{
    Q_UNUSED(renderer)
    if (!m_style)
        return;
    ZynLogDebug(QStringLiteral("Update camera properties... Method ZynModelSpaceView::UpdateViewPort Start"));
    vtkCamera* camera = m_renderer->GetActiveCamera();
    // 2.
    camera->SetClippingRange(1.0, 1000.0);
    // A neutral start, so that nothing of the previous camera shows through where the branches
    // below set no value. The standard cameras, for one, rely on the parallel scale of 10 given
    // here.
    camera->ParallelProjectionOn();
    camera->SetParallelScale(10.0);
    camera->Azimuth(0.0);
    camera->Yaw(0.0);
    camera->Roll(0.0);
    camera->SetDistance(40.0);
    camera->OrthogonalizeViewUp();

    ZynProject* project = activeProject();
    ZynViewport* const saved = SavedView();
    if (ZynViewport* view = saved) {
        // 3.
        camera->SetPosition(view->camera[0], view->camera[1], view->camera[2]);
        camera->SetViewUp(view->viewUp[0], view->viewUp[1], view->viewUp[2]);
        camera->SetFocalPoint(view->focalPoint[0], view->focalPoint[1], view->focalPoint[2]);
        camera->Azimuth(view->azimuth);
        camera->SetParallelScale(view->parallelScale);
        // zoomRatio holds a camera distance, as CreateViewportFromCamera stores it. SetDistance
        // moves the focal point along the line of sight and leaves the eye at the stored position.
        // VTK wants a positive distance, so 0 counts as not set.
        if (!view->perspective && view->zoomRatio > 0.0)
            camera->SetDistance(view->zoomRatio);
        const double origin[3]
            = { view->referencePlaneOrigin[0], view->referencePlaneOrigin[1], view->referencePlaneOrigin[2] };
        const double normal[3]
            = { view->referencePlaneNormal[0], view->referencePlaneNormal[1], view->referencePlaneNormal[2] };
        // A view without a plane (a captured camera) keeps the current one.
        if (normal[0] != 0.0 || normal[1] != 0.0 || normal[2] != 0.0)
            m_style->SetWorkPlane(origin, normal);
        if (project)
            camera->SetParallelProjection(project->GetSettings()->viewProjection != 0);
        // A perspective view works on the ground plane through the origin. This comes after the
        // stored plane was applied and replaces it.
        if (view->perspective) {
            const double ground[3] = { 0, 0, 0 }, up[3] = { 0, 0, 1 };
            m_style->SetWorkPlane(ground, up);
        }
        camera->OrthogonalizeViewUp();
    } else {
        // 4.
        ApplyStandardCamera();
    }

    // 5.
    UpdateGrid();
    // The sign follows the side the camera is on: types 1 and 7 look from above, type 2 from
    // below. Other types get no offset here.
    if (m_cameraType == 1 || m_cameraType == 7)
        m_style->SetPlaneOffset(0.1);
    else if (m_cameraType == 2)
        m_style->SetPlaneOffset(-0.1);

    // 6.
    if (saved && (forceReset || isIsometricStandardView(project, saved)))
        m_renderer->ResetCamera();
    else
        m_renderer->ResetCameraClippingRange();

    ZynLogDebug(QStringLiteral("Method ZynModelSpaceView::UpdateViewPort End"));
    Render();
}

// Frames `bounds` without turning the camera: the eight corners are projected to pixels, the
// middle of the box around them is moved to the middle of the view, and then the camera zooms or
// changes its distance. m_displayBox keeps low x, low y, high x, high y as measured before that
// move.
void ZynModelSpaceView::ResetCameraToBounds(const double bounds[6])
{
    vtkCamera* camera = m_renderer->GetActiveCamera();
    // 1. A renderer without pixels (a window not shown yet) has no display
    // box to frame: the camera stays as it is rather than turn NaN.
    const int* size = m_renderer->GetSize();
    const int width = size[0], height = size[1];
    if (width <= 0 || height <= 0)
        return;
    const int* origin = m_renderer->GetOrigin();
    const int ox = origin[0], oy = origin[1];
    double limits[6];
    ZynModelViewAxisLimits::GetInstance()->GetLimits(limits);
    // Puts the camera into a known state first, so the result does not depend on how far the view
    // was zoomed before. The zoom factor below is relative to the scale of 50.
    m_renderer->ResetCamera(limits);
    camera->SetParallelScale(50.0);

    // 2. A box whose two values are both exactly 0 counts as empty.
    std::fill(m_displayBox, m_displayBox + 4, 0.0);
    // Bits 0, 1 and 2 of `corner` choose low or high for x, y and z: corner 5 is high x, low y,
    // high z.
    for (int corner = 0; corner < 8; ++corner) {
        m_renderer->SetWorldPoint(
            bounds[(corner & 1) ? 1 : 0], bounds[(corner & 2) ? 3 : 2], bounds[(corner & 4) ? 5 : 4], 1.0);
        m_renderer->WorldToDisplay();
        const double* p = m_renderer->GetDisplayPoint();
        for (int axis = 0; axis < 2; ++axis) {
            double& low = m_displayBox[axis];
            double& high = m_displayBox[axis + 2];
            if (low == 0.0 && high == 0.0) {
                low = high = p[axis];
            } else {
                low = std::min(low, p[axis]);
                high = std::max(high, p[axis]);
            }
        }
    }

    // 3. The box centre moves to the middle of the view.
    double focal[3], position[3], depth[3];
    camera->GetFocalPoint(focal);
    camera->GetPosition(position);
    // The depth of the focal point serves both screen points below. They then lie in one plane
    // parallel to the screen, and their difference is a pure sideways shift.
    m_renderer->SetWorldPoint(focal[0], focal[1], focal[2], 1.0);
    m_renderer->WorldToDisplay();
    m_renderer->GetDisplayPoint(depth);
    const auto worldAt = [&](double x, double y, double world[3]) {
        m_renderer->SetDisplayPoint(x, y, depth[2]);
        m_renderer->DisplayToWorld();
        const double* w = m_renderer->GetWorldPoint();
        for (int i = 0; i < 3; ++i)
            world[i] = w[3] != 0.0 ? w[i] / w[3] : w[i];
    };
    double boxCentre[3], viewCentre[3];
    worldAt((m_displayBox[0] + m_displayBox[2]) / 2.0, (m_displayBox[1] + m_displayBox[3]) / 2.0, boxCentre);
    worldAt(ox + width / 2.0, oy + height / 2.0, viewCentre);
    for (int i = 0; i < 3; ++i) {
        // Eye and focal point move by the same amount, which keeps direction and distance.
        const double shift = boxCentre[i] - viewCentre[i];
        focal[i] += shift;
        position[i] += shift;
    }
    camera->SetFocalPoint(focal);
    camera->SetPosition(position);

    // 4.
    if (camera->GetParallelProjection()) {
        const double boxWidth = m_displayBox[2] - m_displayBox[0];
        const double boxHeight = m_displayBox[3] - m_displayBox[1];
        // The smaller factor wins so that both sides fit. A box of 400 x 200 pixels in a view of
        // 800 x 600 gives 600 / 210 = 2.86 and 800 / 420 = 1.90, so 1.90 is used. The margin is 5
        // % but at least 2 pixels, which also keeps a box without width or height from dividing by
        // zero.
        const double zoom = std::min(height / (boxHeight + std::max(0.05 * boxHeight, 2.0)),
            width / (boxWidth + std::max(0.05 * boxWidth, 2.0)));
        if (zoom > 0.0 && std::isfinite(zoom))
            camera->Zoom(zoom);
    } else {
        // On a perspective camera VTK's Zoom narrows the view angle instead of bringing the eye
        // nearer, so this case is framed by distance.
        FramePerspective(bounds, double(width) / double(height));
    }
}

void ZynModelSpaceView::FramePerspective(const double bounds[6], double aspect)
{
    // The camera keeps its direction and looks at the box centre from the
    // distance at which the box's bounding sphere fills the narrower view
    // angle, with the same 5 % margin as the parallel zoom. Moving only
    // sideways would leave it where the limits box put it, hundreds of
    // metres away.
    vtkCamera* camera = m_renderer->GetActiveCamera();
    double centre[3], radius = 0.0;
    for (int i = 0; i < 3; ++i) {
        centre[i] = (bounds[2 * i] + bounds[2 * i + 1]) / 2.0;
        radius += (bounds[2 * i + 1] - bounds[2 * i]) * (bounds[2 * i + 1] - bounds[2 * i]) / 4.0;
    }
    // A box shrunk to a point has radius 0, which would put the eye on the focal point; the lower
    // limit prevents that.
    radius = std::max(std::sqrt(radius), 0.05);
    double half = vtkMath::RadiansFromDegrees(camera->GetViewAngle()) / 2.0;
    // VTK's view angle is vertical unless the horizontal flag is set, and the smaller of the two
    // angles is needed. In a view half as wide as high, a vertical half angle of 15 degrees gives
    // atan(0.268 * 0.5), about 7.6 degrees.
    if (camera->GetUseHorizontalViewAngle()) {
        if (aspect > 1.0)
            half = std::atan(std::tan(half) / aspect);
    } else if (aspect < 1.0) {
        half = std::atan(std::tan(half) * aspect);
    }
    // Sine, not tangent, since the view cone touches the sphere instead of cutting through its
    // centre plane. A 4 x 4 x 2 box has radius 3; at a half angle of 15 degrees the distance is
    // 3.15 / 0.259, about 12.2.
    const double distance = 1.05 * radius / std::sin(half);
    if (!std::isfinite(distance))
        return;
    double direction[3];
    // Read before the focal point is changed, because that changes the direction as well.
    camera->GetDirectionOfProjection(direction);
    camera->SetFocalPoint(centre);
    camera->SetPosition(centre[0] - distance * direction[0], centre[1] - distance * direction[1],
        centre[2] - distance * direction[2]);
}

// Starts with low above high on each axis, so the first bounds merged in replace both. If nothing
// widens them they stay inverted and the result is false; the values must not be used then.
bool ZynModelSpaceView::SceneBounds(double bounds[6]) const
{
    bounds[0] = bounds[2] = bounds[4] = DBL_MAX;
    bounds[1] = bounds[3] = bounds[5] = -DBL_MAX;
    ZynProject* project = activeProject();
    if (project && project->GetLayerManager())
        project->GetLayerManager()->ExpandBounds(bounds);
    return bounds[0] <= bounds[1] && bounds[2] <= bounds[3] && bounds[4] <= bounds[5];
}

// Frames the scene, or the axis limits when the scene has no bounds or m_zoomToLimitsOnce is set.
// That flag holds for one call. Without a project the camera stays where it is and just clipping
// and grid are refreshed.
void ZynModelSpaceView::ZoomToExtents(bool keepSavedView)
{
    ZynProject* project = activeProject();
    if (project) {
        double bounds[6];
        if (!SceneBounds(bounds) || m_zoomToLimitsOnce)
            ZynModelViewAxisLimits::GetInstance()->GetLimits(bounds);
        m_zoomToLimitsOnce = false;
        ResetCameraToBounds(bounds);
    }
    m_renderer->ResetCameraClippingRange();
    UpdateGrid();
    // Reports the new framing as a change to the saved view. ShowSavedView suppresses this, as it
    // has just loaded a standard view and framing it is not an edit.
    if (ZynViewport* saved = SavedView(); saved && !keepSavedView)
        emit viewPointModified(saved, false, m_viewIndex);
    if (project && m_style)
        RefreshPickedActors();
    Render();
}

void ZynModelSpaceView::ResetPreviewCamera(
    vtkRenderer*, const double bounds[6], bool fourthIsometric, bool zoomIn)
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    // The project's standard view of type 10 or 0 supplies the direction. If the project has none,
    // the preview keeps its camera.
    ZynViewport* view = standardView(project, fourthIsometric ? 10 : 0);
    if (!view)
        return;
    SetSavedView(view);
    m_cameraType = view->viewType;
    UpdateViewPort(m_renderer, false);
    ResetCameraToBounds(bounds);
    // Has to follow ResetCameraToBounds, which sets a scale of its own and would undo an earlier
    // zoom.
    if (zoomIn)
        m_renderer->GetActiveCamera()->Zoom(3.0);
    m_renderer->ResetCameraClippingRange();
    UpdateGrid();
    Render();
}

// Looks level at the Z axis from a circle around it: 0 degrees from +X, 90 degrees from +Y. The
// radius of 50 serves just to set the direction, since ResetCameraToBounds finds the final
// distance or scale.
void ZynModelSpaceView::RotatePreviewCamera(vtkRenderer*, const double bounds[6], double angle)
{
    m_renderer->ResetCamera();
    vtkCamera* camera = m_renderer->GetActiveCamera();
    camera->SetViewUp(0, 0, 1);
    const double radians = vtkMath::RadiansFromDegrees(angle);
    camera->SetPosition(50.0 * std::cos(radians), 50.0 * std::sin(radians), 0.0);
    camera->SetFocalPoint(0, 0, 0);
    camera->OrthogonalizeViewUp();
    ResetCameraToBounds(bounds);
    m_renderer->ResetCameraClippingRange();
    UpdateGrid();
    Render();
}

// Shifts the camera, without turning it or changing its parallel scale, until the line of sight
// passes through the mean position of the picked objects. Two objects at x = 2 and x = 6 centre
// the view on x = 4. Null entries don't count, and an empty selection changes nothing.
void ZynModelSpaceView::CenterViewToSelection()
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    const QList<ZynObject*> picked = project->GetPickedObjects();
    double m[3] = { 0, 0, 0 };
    int count = 0;
    for (ZynObject* object : picked) {
        if (!object)
            continue;
        double p[3];
        object->GetPosition(p);
        for (int i = 0; i < 3; ++i)
            m[i] += p[i];
        ++count;
    }
    if (count == 0)
        return;
    for (double& v : m)
        v /= count;
    vtkCamera* camera = m_renderer->GetActiveCamera();
    double d[3], position[3];
    camera->GetDirectionOfProjection(d);
    vtkMath::Normalize(d);
    camera->GetPosition(position);
    // The new eye lies as far from the mean point as the old one did, straight back along the view
    // direction. The focal point keeps its own distance from the eye, so it need not coincide with
    // the mean point.
    const double h = std::sqrt(vtkMath::Distance2BetweenPoints(position, m));
    const double distance = camera->GetDistance();
    double newPosition[3], focal[3];
    for (int i = 0; i < 3; ++i) {
        newPosition[i] = m[i] - h * d[i];
        focal[i] = newPosition[i] + distance * d[i];
    }
    camera->SetPosition(newPosition);
    camera->SetFocalPoint(focal);
    Render();
}

// Returns a new view, handed over to the caller, with the camera as it stands. A saved view
// supplies the fields the camera does not have, such as the reference plane.
ZynViewport* ZynModelSpaceView::CreateViewportFromCamera()
{
    const ZynViewport* saved = SavedView();
    auto* view = new ZynViewport(saved ? saved->viewType : m_cameraType, QString());
    if (saved) {
        view->CopyFrom(*saved);
        // The copy must not pass for the view it was made from, which is looked up by id.
        view->id.clear();
        view->name.clear();
    }
    vtkCamera* camera = m_renderer->GetActiveCamera();
    copy3(view->camera, camera->GetPosition());
    copy3(view->viewUp, camera->GetViewUp());
    copy3(view->focalPoint, camera->GetFocalPoint());
    view->parallelScale = camera->GetParallelScale();
    view->zoomRatio = camera->GetDistance();
    // The position read from the camera already contains any turn. A stored azimuth of 90 would
    // make UpdateViewPort turn the view by another 90 degrees on loading.
    view->azimuth = 0.0;
    return view;
}

// Writes position, up vector and focal point back into `view`; scale and distance are left to
// UpdateZoomLevel. With `detectOrbiting` it also switches the view between plane-aligned and
// perspective, and reloads it when that changes.
void ZynModelSpaceView::UpdateViewportFromCamera(ZynViewport* view, bool detectOrbiting)
{
    if (!view)
        return;
    vtkCamera* camera = m_renderer->GetActiveCamera();
    copy3(view->camera, camera->GetPosition());
    copy3(view->viewUp, camera->GetViewUp());
    copy3(view->focalPoint, camera->GetFocalPoint());
    view->azimuth = 0.0;
    if (!detectOrbiting)
        return;
    // VTK gives the orientation as three angles in degrees. One exact multiple of 90, 0 included,
    // is enough to count as on axis: (90, 12.5, 30) does, (57, 12.5, 30) does not. The cast to
    // float drops rounding noise, so 89.9999999999 becomes 90.
    const double* orientation = camera->GetOrientation();
    bool onAxis = false;
    for (int i = 0; i < 3; ++i) {
        const float angle = float(orientation[i]);
        if (std::fmod(angle, 90.0f) == 0.0f)
            onAxis = true;
    }
    if (!onAxis) {
        if (view->perspective)
            return;
        // Orbited out of its axis: the view becomes a perspective view seen from far out.
        view->perspective = true;
        const float s = float(view->parallelScale);
        // Moves the eye further out on the axis the view looked along and leaves the other two
        // coordinates alone. With a parallel scale of 25, type 1 gets z = 1025 and type 4 gets x =
        // -1268. Types not listed keep their position.
        switch (view->viewType) {
        case 1:
            view->camera[2] = s + 1000.0f;
            break;
        case 2:
            view->camera[2] = -1000.0f - s;
            break;
        case 3:
            view->camera[0] = s + 1243.0f;
            break;
        case 4:
            view->camera[0] = -1243.0f - s;
            break;
        case 5:
            view->camera[1] = -1443.0f - s;
            break;
        case 6:
            view->camera[1] = s + 1443.0f;
            break;
        default:
            break;
        }
        camera->SetPosition(view->camera[0], view->camera[1], view->camera[2]);
        UpdateViewPort(m_renderer, false);
    } else if (view->perspective) {
        // Turned back onto an axis, the view becomes plane-aligned again and is reloaded, which
        // brings its own work plane back.
        view->perspective = false;
        UpdateViewPort(m_renderer, false);
    }
}

// Standard views keep their stored zoom; other saved views remember the last one. The distance
// goes into zoomRatio, from where UpdateViewPort hands it to SetDistance.
void ZynModelSpaceView::UpdateZoomLevel(double distance, double parallelScale)
{
    ZynViewport* saved = SavedView();
    if (!saved || saved->standard)
        return;
    saved->zoomRatio = distance;
    saved->parallelScale = parallelScale;
}

// --- Slots filled by the view's picking, editing, drawing and measuring --------

void ZynModelSpaceView::highlightObj()
{
    emit HighlightInsertedObject();
}
void ZynModelSpaceView::onMouseUpPosChanged(std::array<double, 3> point)
{
    std::copy(point.begin(), point.end(), m_lastMouseUp);
}
void ZynModelSpaceView::onViewPointModified(bool orbit)
{
    if (ZynViewport* saved = SavedView())
        emit viewPointModified(saved, orbit, m_viewIndex);
}

// Switches this view to the stored view `id`. Nothing happens for an unknown id or while the
// manager is still filling its list, when the selection may change without the user.
void ZynModelSpaceView::ShowSavedView(const QString& id)
{
    ZynProject* project = activeProject();
    ZynViewManager* manager = project ? project->GetViewManager() : nullptr;
    if (!manager || manager->IsPopulating())
        return;
    ZynViewport* view = manager->GetViewport(id);
    if (!view)
        return;
    m_cameraType = view->viewType;
    if (m_style)
        m_style->SetZoomLimitState(2);
    // Going from an unsaved view to a saved one gives up the unsaved one. The pointer is released
    // first, so this view no longer refers to it when the manager clears it.
    if (const ZynViewport* shown = SavedView(); shown && shown->unsaved && !view->unsaved) {
        SetSavedView(nullptr);
        manager->ClearUnsavedView(int(m_viewIndex));
    }
    SetSavedView(view);
    UpdateViewPort(m_renderer, false);
    manager->SetViewOfCurrentViewport(id, int(m_viewIndex));
    // A standard view is framed to the scene as it is now, while any other keeps the camera it was
    // stored with.
    if (view->standard)
        ZoomToExtents(true);
    Render();
}

// Returns the state after the switch, not the one before.
bool ZynModelSpaceView::toggleFlipMirroredObject()
{
    m_flipMirroredObject = !m_flipMirroredObject;
    return m_flipMirroredObject;
}
