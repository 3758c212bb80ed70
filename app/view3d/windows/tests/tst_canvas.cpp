// The canvas manager with its windows under a plain main window: the
// instance, the windows and previews, saved views, the scene redraw guard,
// the window headers and the legend placement.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynViewportsModel.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynModelSpaceWidget.h"
#include "view3d/windows/ZynSceneDisplay.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynPaintedButtons.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QtTest>

#include <memory>
#include <stdexcept>

namespace {

// A canvas without the window library, installed while it lives.
class PlainCanvas : public ZynCanvasManager
{
public:
    PlainCanvas() { SetInstanceForTesting(this); }
    // Null ends the override, after which the real canvas is found again;
    // windowsPreviewsAndInstance checks this.
    ~PlainCanvas() override { SetInstanceForTesting(nullptr); }
};

} // namespace

// Each test gets its own main window, canvas and message recorder from init and loses them in
// cleanup. A project is not part of that: tests that need one call openProject first. QObject has
// to stay the first base class, as moc requires.
class TestCanvas : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowsPreviewsAndInstance();
    void defaultViewsAndCustomNames();
    void captureRefusesTakenName();
    void invalidWindowIndexes();
    void suspendedSceneAndReframe();
    void renderBatchRendersEachViewOnce();
    void renderBatchEndsOnException();
    void headerLayouts();
    void saveViewFlow();
    void viewPointModified();
    void shownSavedViewOwnsItsLifetime();
    void closedProjectIsDropped();
    void legendPlacement();

private:
    // Looked up on every call and not stored, because a test may delete the instance and create
    // another.
    ZynCanvasWindows* canvas() const { return ZynCanvasWindows::Instance(); }
    // Dereferences the active project's manager result without a test, and views() goes on from
    // it, so both are for use only while a project is open.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynViewManager* views() const { return project()->GetViewManager(); }
    QString shownName(int window) const
    {
        // A window without a viewport, as after its project closes, gives an empty name. The index
        // must be one for which ViewOf finds a view.
        const ZynViewport* view = ZynCanvasWindows::ViewOf(canvas(), window)->GetViewport();
        return view ? view->name : QString();
    }
    ZynModelSpaceHeader* header(int window) const
    {
        return canvas()->GetModelSpaceWidget(window)->GetHeader();
    }
    void openProject();

    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestCanvas::initTestCase()
{
    ZynMachineKey::setKeyForTesting("canvas-test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

void TestCanvas::init()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_messages = std::make_unique<FakeMessageHandler>();
    // Proves that the previous test's cleanup really removed its canvas. A leftover one would
    // carry its views into this test.
    QVERIFY(!ZynCanvasManager::GetInstance());
    OpenCanvasWindow(QSize(1200, 800));
}

void TestCanvas::cleanup()
{
    // Comes first because saveViewFlow installs a prompt that refers to its local variables, which
    // are gone by now. The canvas then goes before the projects, and the message recorder last, so
    // it is still there while both close.
    ZynModelSpaceWidget::SetNamePrompt({});
    CloseCanvasWindow();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

// Leaves a new project bound to the canvas and the main window on screen. The window must be
// exposed because isVisible() is false for children of an unshown window and the render counts
// need real windows. A failed check returns from this helper only, not from the calling test.
void TestCanvas::openProject()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    canvas()->SetActiveProject(project());
}

void TestCanvas::windowsPreviewsAndInstance()
{
    const int cameraTypes[4] = { 0, 1, 3, 5 };
    for (int i = 0; i < 4; ++i) {
        ZynModelSpaceWidget* window = canvas()->GetModelSpaceWidget(i);
        QVERIFY(window);
        QCOMPARE(window->GetView(), ZynCanvasWindows::ViewOf(canvas(), i));
        QCOMPARE(int(window->GetView()->GetViewIndex()), i);
        QCOMPARE(window->GetView()->GetCameraType(), cameraTypes[i]);
        // Only the first window starts shown. isHidden() is used because the main window itself is
        // not shown yet, so isVisible() would be false for all four.
        QCOMPARE(window->isHidden(), i > 0);
        QCOMPARE(window->GetView()->focusPolicy(), Qt::StrongFocus);
    }
    QStringList previews;
    // The previews are direct children of the main window while the four window views sit deeper,
    // so the direct-children search finds the previews alone. The comparison below also fixes
    // their order of creation.
    for (ZynModelSpaceView* view :
        m_main->findChildren<ZynModelSpaceView*>(QString(), Qt::FindDirectChildrenOnly)) {
        previews << view->objectName();
        QVERIFY(view->isHidden());
        QCOMPARE(int(view->GetViewIndex()), int(ZYN_PREVIEW_VIEW));
        QCOMPARE(view->GetCameraType(), 0);
    }
    QCOMPARE(previews,
        QStringList({ "PreviewForBeamControl", "PreviewForObjectSettings", "PreviewForObjectInsert" }));
    // ViewOf accepts one index more than GetModelSpaceWidget: 4 is a preview, which has a view but
    // no window widget around it.
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas(), 4), canvas()->GetPreview("PreviewForObjectSettings"));
    QVERIFY(!ZynCanvasWindows::ViewOf(canvas(), 5));
    QVERIFY(!ZynCanvasWindows::ViewOf(canvas(), -1));
    QVERIFY(!canvas()->GetModelSpaceWidget(4));

    // The first view's tool as the engine reads and sets it: view 0 alone.
    canvas()->SetActiveTool(ZYN_TOOL_SELECT);
    canvas()->SetFirstViewTool(ZYN_TOOL_FREE_DRAWING);
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas(), 0)->GetActiveTool(), ZYN_TOOL_FREE_DRAWING);
    QCOMPARE(ZynCanvasManager::FirstViewTool(), ZYN_TOOL_FREE_DRAWING);
    QCOMPARE(ZynCanvasWindows::ViewOf(canvas(), 1)->GetActiveTool(), ZYN_TOOL_SELECT);

    // Window code reaches the windows of the canvas in use; a second
    // CreateInstance keeps the instance, and a canvas without the window
    // library has no windows.
    ZynCanvasWindows* published = canvas();
    QVERIFY(published);
    QCOMPARE(ZynCanvasWindows::Of(ZynCanvasManager::GetInstance()), published);
    QCOMPARE(ZynCanvasWindows::CreateInstance(m_main.get()), published);
    // Still four windows, so the second CreateInstance built nothing new.
    QCOMPARE(m_main->findChildren<ZynModelSpaceWidget*>().size(), 4);
    QVERIFY(!ZynCanvasWindows::Of(nullptr));
    {
        // The inner block limits the override: when plain is destroyed at its end, the windowed
        // canvas must be the instance again.
        PlainCanvas plain;
        QVERIFY(!ZynCanvasWindows::Instance());
        QVERIFY(!ZynCanvasWindows::Of(&plain));
    }
    QCOMPARE(ZynCanvasWindows::Instance(), published);

    ZynCanvasManager::DeleteInstance();
    QVERIFY(!ZynCanvasManager::GetInstance());
    // Views and windows went with the instance.
    QVERIFY(m_main->findChildren<ZynModelSpaceView*>().isEmpty());
    // Shows that a canvas can be created again in the same main window, and leaves cleanup one to
    // delete, as in the other tests.
    ZynCanvasWindows::CreateInstance(m_main.get());
}

void TestCanvas::defaultViewsAndCustomNames()
{
    openProject();
    const QStringList defaults { "Isometric View 1", "Top View 1", "Front View", "Left View" };
    for (int i = 0; i < 4; ++i)
        QCOMPARE(shownName(i), defaults[i]);
    // The stored id must lead to a view that carries the same id.
    QCOMPARE(views()->GetIdOfView3(), views()->GetViewport(views()->GetIdOfView3())->id);
    QCOMPARE(header(0)->GetViewBox()->currentText(), QString("Isometric View 1"));
    // The rows of a new project before any view is captured; the counts further down build on this
    // number.
    QCOMPARE(canvas()->GetViewportsModel()->rowCount(), 11);

    // An assignment whose view no longer exists restores the window's default.
    const QString gone = views()->CreateViewport(1, QStringLiteral("Gone"), false, false)->id;
    // The view is assigned first and removed afterwards, so window 2 is left with an id that leads
    // nowhere. Binding the project again has to notice this and fall back to the default.
    views()->SetIdOfView(1, gone);
    QCOMPARE(views()->RemoveViewport(gone), 1);
    canvas()->ResetViews();
    canvas()->SetActiveProject(project());
    QCOMPARE(shownName(1), defaults[1]);
    QCOMPARE(views()->GetIdOfView(1), canvas()->DefaultViewId(1));

    QCOMPARE(canvas()->NextCustomViewName(), QString("Custom View 1"));
    QVERIFY(canvas()->CaptureViewport("Custom View 1", false, 0));
    // Number 2 is skipped on purpose. With 1 and 3 taken the next name must be 2, where counting
    // the views and adding one would give 3, a name already in use. Once 2 exists and 3 is
    // deleted, 3 is free again.
    ZynViewport* third = canvas()->CaptureViewport("Custom View 3", false, 0);
    QVERIFY(third);
    QCOMPARE(shownName(0), QString("Custom View 3"));
    QVERIFY(!third->standard);
    QVERIFY(third->GetGlyph());
    QCOMPARE(canvas()->NextCustomViewName(), QString("Custom View 2"));
    QVERIFY(canvas()->CaptureViewport("Custom View 2", false, 0));
    canvas()->DeleteViewpoint(third->id);
    QCOMPARE(canvas()->NextCustomViewName(), QString("Custom View 3"));
    // 11 rows at the start, three captured and one deleted: 11 + 3 - 1 = 13.
    QCOMPARE(canvas()->GetViewportsModel()->rowCount(), 13);

    // The view-management filter keeps only the user's views.
    ZynCustomViewsModel custom;
    custom.setSourceModel(canvas()->GetViewportsModel());
    // Of the 13 rows only Custom View 1 and Custom View 2 pass the filter.
    QCOMPARE(custom.rowCount(), 2);
    QCOMPARE(custom.headerData(0, Qt::Horizontal).toString(), QString("Custom Views"));
}

void TestCanvas::captureRefusesTakenName()
{
    openProject();
    QVERIFY(canvas()->CaptureViewport("Stage", false, 0));
    const int rows = canvas()->GetViewportsModel()->rowCount();
    // A refusal returns null, adds no row and shows one warning. The count of one message below
    // also shows that the first, accepted capture gave none.
    QVERIFY(!canvas()->CaptureViewport("Stage", false, 0));
    QCOMPARE(canvas()->GetViewportsModel()->rowCount(), rows);
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages[0].text, QString("View name already exists"));
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_WARNING);
    QVERIFY(m_messages->messages[0].title.isEmpty());
    // A hidden window captures nothing.
    QVERIFY(!canvas()->CaptureViewport("Back", false, 2));
}

void TestCanvas::invalidWindowIndexes()
{
    openProject();
    const QString front = views()->GetIdOfView3();
    const QString log = LogTextOf([&] {
        // Index 4 matters here because ViewOf does find a view for it, the settings preview, yet
        // it is no window that a saved view can be assigned to. Each of the two calls must log one
        // line.
        canvas()->AssignViewToWindow(front, 4);
        canvas()->AssignViewToWindow(front, -1);
    });
    QCOMPARE(log.count("Invalid window index "), 2);
    QCOMPARE(shownName(0), QString("Isometric View 1"));

    // A window index with no view leaves the target alone.
    ZynViewport target(1, "Target");
    const float before[3] = { target.camera[0], target.camera[1], target.camera[2] };
    // Index 4 is left out since it has a view. 7, 5 and -1 have none, and the first three camera
    // values and the name must come through unchanged.
    canvas()->StoreWindowView(&target, false, 7);
    canvas()->StoreWindowView(&target, false, 5);
    canvas()->StoreWindowView(&target, false, -1);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(target.camera[k], before[k]);
    QCOMPARE(target.name, QString("Target"));
    // Index 0 copies window 1's view and camera, keeping the target's identity.
    canvas()->StoreWindowView(&target, false, 0);
    QCOMPARE(target.viewType, 0);
    QCOMPARE(target.name, QString("Target"));
}

void TestCanvas::suspendedSceneAndReframe()
{
    openProject();
    canvas()->GetViewportPanel()->SetViewportLayout(ZYN_VIEWPORT_ALL);
    QVERIFY(canvas()->IsMultipleView());
    for (int i = 0; i < 4; ++i)
        QVERIFY(canvas()->GetModelSpaceWidget(i)->isVisible());

    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = 30.0;
    const QString id = project()->AddObject(request).id;
    ZynObject* object = project()->GetObject(id);
    QVERIFY(object);
    // Clearing the flag makes it a probe: it turns true again only if UpdateScene really processed
    // the object.
    object->SetActorsCreated(false);

    canvas()->SetRenderLock(true);
    // Under the render lock the update must leave the object alone, so the flag stays false.
    canvas()->UpdateScene(true, true, false);
    QVERIFY(!object->AreActorsCreated());
    canvas()->SetRenderLock(false);

    // Window 2 shows "Top View 2": the re-frame keeps its camera.
    ZynViewport* topTwo = nullptr;
    for (ZynViewport* view : views()->GetViewportList())
        if (view->name == "Top View 2")
            topTwo = view;
    QVERIFY(topTwo);
    canvas()->AssignViewToWindow(topTwo->id, 1);
    vtkCamera* second = ZynCanvasWindows::ViewOf(canvas(), 1)->GetRenderer()->GetActiveCamera();
    // The position is an unusual one, so any re-framing of this camera would show up in the
    // comparison below.
    second->SetPosition(1.0, 2.0, 300.0);
    second->SetFocalPoint(1.0, 2.0, 0.0);
    vtkCamera* first = ZynCanvasWindows::ViewOf(canvas(), 0)->GetRenderer()->GetActiveCamera();
    // The counterpart: window 1 shows a view that is re-framed, so this position must not survive
    // the update.
    first->SetPosition(500.0, 500.0, 500.0);

    canvas()->UpdateScene(true, true, false);
    QVERIFY(object->AreActorsCreated());
    double position[3];
    second->GetPosition(position);
    QCOMPARE(position[0], 1.0);
    QCOMPARE(position[2], 300.0);
    first->GetPosition(position);
    QVERIFY(position[0] != 500.0);
    QVERIFY(!canvas()->IsRenderLocked());
}

void TestCanvas::renderBatchRendersEachViewOnce()
{
    openProject();
    canvas()->GetViewportPanel()->SetViewportLayout(ZYN_VIEWPORT_ALL);
    ZynModelSpaceView* preview = canvas()->GetPreview(QStringLiteral("PreviewForObjectInsert"));
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // Lets paint events still pending from showing the windows run now, so that they are not
    // counted as renders of the batch.
    QTest::qWait(50);
    // Five counters: windows 1 to 4 in order, then the preview. The expected lists below use the
    // same order.
    auto counts = [&] {
        std::vector<int> renders;
        for (int i = 0; i < 4; ++i)
            renders.push_back(ZynCanvasWindows::ViewOf(canvas(), i)->GetRenderCount());
        renders.push_back(preview->GetRenderCount());
        return renders;
    };
    // Works on differences, so renders from before the start snapshot do not matter.
    auto rendersSince = [&](const std::vector<int>& start) {
        std::vector<int> renders = counts();
        for (std::size_t i = 0; i < renders.size(); ++i)
            renders[i] -= start[i];
        return renders;
    };

    // Nested batches: the scene is updated at once, the renders wait for the
    // outermost end and each view then renders once.
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(object);
    object->SetActorsCreated(false);
    std::vector<int> start = counts();
    {
        const ZynRenderBatch outer;
        canvas()->UpdateScene(false, true, false);
        QVERIFY(object->AreActorsCreated());
        {
            const ZynRenderBatch inner;
            canvas()->RenderViews();
            preview->Render();
            ZynCanvasWindows::ViewOf(canvas(), 2)->Render();
        }
        // The inner batch has ended here, yet the lock must hold because the outer one is still
        // alive.
        QVERIFY(canvas()->IsRenderLocked());
        canvas()->RenderViews();
        preview->Render();
        QCOMPARE(rendersSince(start), std::vector<int>(5, 0));
    }
    QVERIFY(!canvas()->IsRenderLocked());
    // The view at index 2 was asked by both RenderViews calls and by its own Render, the preview
    // by two Render calls. Each still renders exactly once when the outer batch ends.
    QCOMPARE(rendersSince(start), std::vector<int>(5, 1));

    // Only what asked for a render renders; nothing asked, nothing renders.
    start = counts();
    {
        const ZynRenderBatch batch;
        preview->Render();
        preview->Render();
    }
    // Two requests for the preview merge into one render, and the four windows, which nobody asked
    // for, stay at 0.
    QCOMPARE(rendersSince(start), (std::vector<int> { 0, 0, 0, 0, 1 }));
    start = counts();
    {
        const ZynRenderBatch batch;
    }
    QCOMPARE(rendersSince(start), std::vector<int>(5, 0));

    // The lock still set at the end: its holder redisplays, the batch renders
    // nothing; inside the lock UpdateScene leaves the scene to its holder.
    start = counts();
    object->SetActorsCreated(false);
    {
        const ZynRenderBatch batch;
        canvas()->RenderViews();
        // Set after the render request, so the batch ends with a request pending and the lock
        // held.
        canvas()->SetRenderLock(true);
        canvas()->UpdateScene(false, false, false);
    }
    QVERIFY(!object->AreActorsCreated());
    QCOMPARE(rendersSince(start), std::vector<int>(5, 0));
    canvas()->SetRenderLock(false);
    canvas()->UpdateScene(false, false, false);
    QVERIFY(object->AreActorsCreated());
    // One render per window, all from this UpdateScene: the request made inside the batch is not
    // caught up later. The preview stays at 0 because the update renders only the four windows.
    QCOMPARE(rendersSince(start), (std::vector<int> { 1, 1, 1, 1, 0 }));
}

void TestCanvas::renderBatchEndsOnException()
{
    openProject();
    QTest::qWait(50);
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas(), 0);
    const int start = view->GetRenderCount();
    try {
        // The batch is destroyed while the exception unwinds the block, before the handler runs.
        // Its destructor must both release the lock and carry out the pending render, which gives
        // start + 1.
        const ZynRenderBatch batch;
        canvas()->RenderViews();
        throw std::runtime_error("operation failed");
    } catch (const std::runtime_error&) { }
    QVERIFY(!canvas()->IsRenderLocked());
    QCOMPARE(view->GetRenderCount(), start + 1);
    // An immediate render, start + 2, shows that requests are no longer being collected.
    canvas()->RenderViews();
    QCOMPARE(view->GetRenderCount(), start + 2);
}

void TestCanvas::headerLayouts()
{
    openProject();
    canvas()->GetViewportPanel()->SetViewportLayout(ZYN_VIEWPORT_ALL);
    // In the four-window layout every header offers the view box and the expand button. The
    // four-pane button, the save button and the view buttons must stay out of sight.
    for (int i = 0; i < 4; ++i) {
        ZynModelSpaceHeader* bar = header(i);
        QVERIFY(bar->GetViewBox()->isVisible());
        QVERIFY(bar->GetExpandButton()->isVisible());
        QVERIFY(!bar->GetFourPaneButton()->isVisible());
        QVERIFY(!bar->GetSaveViewButton()->isVisible());
        for (int b = 0; b < 4; ++b)
            QVERIFY(!bar->GetViewButton(b)->isVisible());
        QCOMPARE(bar->GetViewBox()->size(), QSize(150, 25));
        QCOMPARE(bar->GetViewBox()->focusPolicy(), Qt::NoFocus);
    }

    // Expanding window 3 does not keep that window: its view moves to window 1, the only one the
    // single layout shows. That is why the checks below look at header 0 and expect Front View
    // there, with view button 2 checked.
    QTest::mouseClick(header(2)->GetExpandButton(), Qt::LeftButton);
    QVERIFY(!canvas()->IsMultipleView());
    QVERIFY(!canvas()->GetModelSpaceWidget(2)->isVisible());
    QCOMPARE(shownName(0), QString("Front View"));
    ZynModelSpaceHeader* bar = header(0);
    for (int b = 0; b < 4; ++b) {
        QVERIFY(bar->GetViewButton(b)->isVisible());
        QCOMPARE(bar->GetViewButton(b)->isChecked(), b == 2);
    }
    // The two outer buttons of the row are told which end they form.
    QCOMPARE(bar->GetViewButton(0)->end(), ZynViewButton::Left);
    QCOMPARE(bar->GetViewButton(3)->end(), ZynViewButton::Right);
    QVERIFY(bar->GetFourPaneButton()->isVisible());
    QVERIFY(!bar->GetExpandButton()->isVisible());

    QTest::mouseClick(bar->GetFourPaneButton(), Qt::LeftButton);
    QVERIFY(canvas()->IsMultipleView());
    QVERIFY(canvas()->GetModelSpaceWidget(3)->isVisible());
    QVERIFY(bar->GetExpandButton()->isVisible());
}

void TestCanvas::saveViewFlow()
{
    openProject();
    QString proposed;
    QString answer;
    bool accept = true;
    QString asked;
    // Replaces the name dialog. The lambda records the title and proposal it was given and returns
    // the current answer and accept, so the test can steer each save by changing these variables.
    ZynModelSpaceWidget::SetNamePrompt([&](const QString& title, const QString& proposal, QString& name) {
        asked = title;
        proposed = proposal;
        name = answer;
        return accept;
    });
    ZynModelSpaceWidget* window = canvas()->GetModelSpaceWidget(0);
    const int rows = canvas()->GetViewportsModel()->rowCount();

    // Accepted with nothing entered: one warning and no new row.
    window->onSaveView();
    QCOMPARE(asked, QString("Save View"));
    QCOMPARE(proposed, QString("Custom View 1"));
    QCOMPARE(int(m_messages->messages.size()), 1);
    QCOMPARE(m_messages->messages[0].text, QString("Invalid view name"));
    QCOMPARE(canvas()->GetViewportsModel()->rowCount(), rows);

    // Cancelled with a name filled in: the name must be ignored and no view created.
    accept = false;
    answer = "Ignored";
    window->onSaveView();
    QCOMPARE(canvas()->GetViewportsModel()->rowCount(), rows);
    QVERIFY(!views()->HasViewportNamed("Ignored"));

    accept = true;
    answer = "Stage";
    // The button is hidden until a view has been changed, so it is shown by hand before the click.
    header(0)->SetSaveViewVisible(true);
    QTest::mouseClick(header(0)->GetSaveViewButton(), Qt::LeftButton);
    QVERIFY(views()->HasViewportNamed("Stage"));
    QCOMPARE(shownName(0), QString("Stage"));
    QCOMPARE(canvas()->GetViewportsModel()->rowCount(), rows + 1);

    // The view reports a moved camera of a saved view; choosing a saved view
    // in the box hides "Save View" again.
    header(0)->SetSaveViewVisible(true);
    ZynCustomComboBox* box = header(0)->GetViewBox();
    const int top = box->findText("Top View 1");
    QVERIFY(top >= 0);
    // Emitted directly because a combo box sends activated only for a user's choice, not when its
    // index is set from code.
    emit box->activated(top);
    QVERIFY(!header(0)->GetSaveViewButton()->isVisible());
    QCOMPARE(shownName(0), QString("Top View 1"));
    QCOMPARE(views()->GetIdOfView1(), views()->GetViewport(views()->GetIdOfView1())->id);
}

void TestCanvas::viewPointModified()
{
    openProject();
    ZynModelSpaceView* preview = ZynCanvasWindows::ViewOf(canvas(), 4);
    QSignalSpy previewSpy(preview, &ZynModelSpaceView::viewPointModified);
    // A preview shows no saved view, so a moved camera there must not be reported.
    preview->onViewPointModified(true);
    QCOMPARE(previewSpy.count(), 0);

    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas(), 0);
    QSignalSpy spy(view, &ZynModelSpaceView::viewPointModified);
    view->onViewPointModified(true);
    // The same call on a window's view emits once, carrying that view's own viewport and the flag
    // passed in.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(
        spy.at(0).at(0).value<const ZynViewport*>(), static_cast<const ZynViewport*>(view->GetViewport()));
    QCOMPARE(spy.at(0).at(1).toBool(), true);

    // A camera change reported on an unsaved view offers "Save View".
    ZynViewport* unsaved = views()->CreateViewport(0, "Unsaved View 1", false, true);
    emit view->viewPointModified(unsaved, false, ZYN_VIEWPORT_1);
    QVERIFY(header(0)->GetSaveViewButton()->isVisible());
    // Showing a saved view drops the window's unsaved view.
    views()->SetUnsavedView1(unsaved);
    view->SetViewport(unsaved);
    // Starts from 0 so that the 2 expected at the end can only have been set by ShowSavedView.
    view->GetInteractorStyle()->SetZoomLimitState(0);
    view->ShowSavedView(views()->GetIdOfView2());
    QCOMPARE(shownName(0), QString("Top View 1"));
    QVERIFY(!views()->HasViewportNamed("Unsaved View 1"));
    QCOMPARE(view->GetInteractorStyle()->GetZoomLimitState(), 2);
}

void TestCanvas::shownSavedViewOwnsItsLifetime()
{
    openProject();
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas(), 0);
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();

    // From the unsaved view to a custom one: the window shows the custom
    // view's camera (its scale), not the standard one.
    ZynViewport* unsaved = views()->CreateViewport(0, "Unsaved View 1", false, true);
    views()->SetUnsavedView1(unsaved);
    view->SetViewport(unsaved);
    ZynViewport* custom = views()->CreateViewport(0, "Mine", false, false);
    // Set before the view is shown, so a camera scale of 23.5 proves that the custom view's own
    // values reached the camera.
    custom->parallelScale = 23.5;
    view->ShowSavedView(custom->id);
    QCOMPARE(view->GetViewport(), custom);
    QVERIFY(!views()->HasViewportNamed("Unsaved View 1"));
    QCOMPARE(camera->GetParallelScale(), 23.5);

    // From a standard view to a custom one that is then deleted: the window
    // forgets it.
    view->SetViewport(views()->GetViewport(views()->GetIdOfView2()));
    ZynViewport* doomed = views()->CreateViewport(0, "Doomed", false, false);
    view->ShowSavedView(doomed->id);
    QCOMPARE(view->GetViewport(), doomed);
    QCOMPARE(views()->RemoveViewport(doomed->id), 1);
    // The window must drop its pointer when the view is removed; otherwise it would refer to a
    // deleted object. With no viewport left, a camera change reported afterwards emits nothing.
    QCOMPARE(view->GetViewport(), nullptr);
    QSignalSpy spy(view, &ZynModelSpaceView::viewPointModified);
    view->onViewPointModified(false);
    QCOMPARE(spy.count(), 0);
}

void TestCanvas::closedProjectIsDropped()
{
    // Closing the active project, alone or with all others, unbinds it; the
    // canvas operations then run without one.
    for (const bool all : { false, true }) {
        openProject();
        QVERIFY(canvas()->GetProject());
        if (all)
            ZynProjectManager::GetInstance()->CloseAllProjects(false);
        else
            ZynProjectManager::GetInstance()->CloseProject(QStringLiteral("closing"), true);
        QCOMPARE(canvas()->GetProject(), nullptr);
        QCOMPARE(shownName(0), QString());
        QCOMPARE(canvas()->GetViewportsModel()->rowCount(), 0);

        // These calls have no result to compare. They pass by running to the end without a
        // project.
        canvas()->SetActiveTool(ZYN_TOOL_FREE_DRAW);
        canvas()->ApplyViewportLayout(true);
        canvas()->ApplyViewportLayout(false);
        canvas()->UpdateScene(false, true, false);
        canvas()->ClearPressureMap(true);
        // The temporary actor lives until the end of this statement, long enough for the call.
        canvas()->ShowFaceActor(vtkNew<vtkActor>().GetPointer(), 1, 0);
        QVERIFY(!canvas()->CaptureViewport(QStringLiteral("After close"), false, 0));
        ZynProjectManager::GetInstance()->CloseAllProjects(false);
    }
}

void TestCanvas::legendPlacement()
{
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas(), 0);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    // The size is read from the render window, whose pixels are the ones the legend is placed in,
    // and only after the window is exposed, when it is no longer zero.
    const int* size = view->renderWindow()->GetSize();
    const double w = size[0];
    const double h = size[1];
    QVERIFY(w > 0 && h > 0);
    ZynScalarBarActor* bar = view->GetScalarBar();
    struct Case
    {
        bool four;
        int f;
        double x, y;
        int width, height;
    };
    // Positions are fractions of the window, measured to the legend's lower left corner. At f = 1
    // in a window 1000 pixels wide, x is (1000 - 75.2) / 1000 = 0.9248. Factor 2 doubles the
    // offsets, 75.2 to 150.4. The height goes from 168 to 337, not 336, so doubling the
    // whole-pixel height would miss the expected value.
    const Case cases[] = {
        { true, 1, (w - 75.2) / w, (h - 191.9) / h, 45, 168 },
        { true, 2, (w - 150.4) / w, (h - 383.8) / h, 90, 337 },
        { false, 1, (w - 90.0) / w, (h - 250.0) / h, 50, 225 },
        { false, 2, (w - 180.0) / w, (h - 500.0) / h, 100, 450 },
    };
    for (const Case& c : cases) {
        ZynSceneDisplay::PlaceLegend(view, c.four, c.f, false);
        TARVEK_COMPARE_NEAR(bar->GetPosition()[0], c.x, 1e-9);
        TARVEK_COMPARE_NEAR(bar->GetPosition()[1], c.y, 1e-9);
        QCOMPARE(bar->GetMaximumWidthInPixels(), c.width);
        QCOMPARE(bar->GetMaximumHeightInPixels(), c.height);
        QCOMPARE(bar->GetBackgroundProperty()->GetOpacity(), 0.7);
        QCOMPARE(bar->GetVerticalTitleSeparation(), 5);
        QVERIFY(bar->GetDrawBackground());
    }

    // The layout switch places only visible legends, with f = 1 under Xvfb.
    view->SetScalarBarVisible(true);
    // The expected fractions reuse w from the start of the test, so they hold only while window
    // 1's render window keeps that size.
    canvas()->ApplyViewportLayout(true);
    TARVEK_COMPARE_NEAR(bar->GetPosition()[0], (w - 75.2) / w, 1e-9);
    QCOMPARE(bar->GetMaximumHeightInPixels(), 168);
    canvas()->ApplyViewportLayout(false);
    TARVEK_COMPARE_NEAR(bar->GetPosition()[0], (w - 90.0) / w, 1e-9);
    QCOMPARE(bar->GetMaximumWidthInPixels(), 50);
}

int main(int argc, char** argv)
{
    // Written out because the surface format and the context sharing attribute must both be set
    // before the QApplication object exists. VTK's widgets depend on that format for their OpenGL
    // contexts.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestCanvas test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_canvas.moc"
