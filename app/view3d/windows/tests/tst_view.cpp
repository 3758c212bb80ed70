// The model-space view as a widget under Xvfb (about 400 x 300 pixels): props,
// conditional rendering, legend, tools, picking, the standard cameras, framing,
// saved views and the window shortcuts.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActor.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include "tests/support/NearCompare.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkLookupTable.h>
#include <vtkProperty.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QMutex>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QThread>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Callback for VTK observers. The client data must point to an int that lives as long as the
// observer can fire, because every event adds one to it.
void countEvent(vtkObject*, unsigned long, void* clientData, void*)
{
    ++*static_cast<int*>(clientData);
}

// The edge length of 2 puts the cube at -1 to 1 on each axis around the actor's position. The
// returned actor holds the mapper, which holds the source through its input connection, so both
// outlive the local vtkNew handles. Kind 0 ends up in a view's pickable list, kind 2 does not.
vtkSmartPointer<ZynActor> cubeActor(int kind = 0)
{
    vtkNew<vtkCubeSource> cube;
    cube->SetXLength(2.0);
    cube->SetYLength(2.0);
    cube->SetZLength(2.0);
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputConnection(cube->GetOutputPort());
    auto actor = vtkSmartPointer<ZynActor>::New();
    actor->SetMapper(mapper);
    actor->SetActorKind(kind);
    return actor;
}

// A failing QVERIFY2 leaves only this helper: the calling test is marked as failed but runs on to
// its next line. The comparison is strict, so a difference equal to the tolerance fails.
void expectVector(const double* actual, std::array<double, 3> expected, double tolerance = 1e-9)
{
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(actual[i] - expected[size_t(i)]) < tolerance,
            qPrintable(QStringLiteral("component %1: %2 instead of %3")
                           .arg(i)
                           .arg(actual[i])
                           .arg(expected[size_t(i)])));
}

// Counts the modifications of a camera.
struct CameraCounter
{
    // The command keeps the address of `count`, so a counter has to stay where it was built. Lists
    // of counters therefore hold them through unique_ptr.
    explicit CameraCounter(vtkCamera* camera)
        : m_camera(camera)
    {
        m_command->SetCallback(countEvent);
        m_command->SetClientData(&count);
        m_tag = camera->AddObserver(vtkCommand::ModifiedEvent, m_command);
    }
    // The camera is not owned here, so a counter must be destroyed while the view that owns the
    // camera still exists.
    ~CameraCounter() { m_camera->RemoveObserver(m_tag); }
    int count = 0;

private:
    vtkCamera* m_camera;
    vtkNew<vtkCallbackCommand> m_command;
    unsigned long m_tag = 0;
};

// A canvas without windows, in which the tests register their views.
class ViewCanvas : public ZynCanvasWindows
{
public:
    // The instance is registered for the lifetime of the object, so code that asks
    // ZynCanvasManager or ZynCanvasWindows for the canvas during a test gets this one.
    ViewCanvas() { SetInstanceForTesting(this); }
    ~ViewCanvas() override { SetInstanceForTesting(nullptr); }
};

// Records on which thread each scene call arrives, then runs it.
class ThreadCanvas : public ZynCanvasWindows
{
public:
    // The current instance is remembered before this one replaces it, and the destructor puts it
    // back. The canvas made in main is thus in place again for cleanup and the tests that follow.
    ThreadCanvas()
        : m_previous(ZynCanvasManager::GetInstance())
    {
        SetInstanceForTesting(this);
    }
    ~ThreadCanvas() override { SetInstanceForTesting(m_previous); }
    // This override and those below note the thread before calling the base class. A call from a
    // worker is noted with false; when the work is later run on the GUI thread through the same
    // virtual method, it is noted again with true. The tests count that second note.
    void UpdateScene(bool checkLimits, bool reframe, bool noRender) override
    {
        note("UpdateScene");
        ZynCanvasWindows::UpdateScene(checkLimits, reframe, noRender);
    }
    void RenderViews() override
    {
        note("RenderViews");
        ZynCanvasWindows::RenderViews();
    }
    void RemoveObjectsFromViews(const QStringList& ids) override
    {
        note("RemoveObjectsFromViews");
        ZynCanvasWindows::RemoveObjectsFromViews(ids);
    }
    void ShowFaceActor(vtkActor* actor, int mode, int view) override
    {
        note("ShowFaceActor");
        ZynCanvasWindows::ShowFaceActor(actor, mode, view);
    }
    void ClearPressureMap(bool clearResults) override
    {
        note("ClearPressureMap");
        ZynCanvasWindows::ClearPressureMap(clearResults);
    }
    void RemovePressureMap(const QString& id) override
    {
        note("RemovePressureMap");
        ZynCanvasWindows::RemovePressureMap(id);
    }
    void RemovePressureMaps(const QStringList& ids) override
    {
        note("RemovePressureMaps");
        ZynCanvasWindows::RemovePressureMaps(ids);
    }
    // Calls of `name` that arrived on the GUI thread.
    int onGuiThread(const QString& name) const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls.count(qMakePair(name, true));
    }

private:
    // The worker and the GUI thread both append to the list, hence the lock. The flag is computed
    // in the calling thread and is true only when that is the thread the application lives in.
    void note(const QString& name)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << qMakePair(name, QThread::currentThread() == qApp->thread());
    }
    ZynCanvasManager* m_previous;
    // Mutable because onGuiThread is const but still has to lock.
    mutable QMutex m_mutex;
    QList<QPair<QString, bool>> m_calls;
};

} // namespace

// Qt Test calls init before and cleanup after each test function, and for data-driven tests around
// each row. The tests share process-wide objects: the axis limits, the project manager, the canvas
// and its render lock. What a test changes there has to be put back in one of these two.
class TestView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addActorOnceAndSignalFromFirstWindow();
    void removalBatchLeavesTheOthersInOrder();
    void rendersOnlyWhenShownAndNotSuspended();
    void hidingLegendClearsValues();
    void previewTakesOnlyNavigationTools();
    void pickActorAtFindsCubeAndLegend();
    void standardCameras_data();
    void standardCameras();
    void zeroSizeBoxZoomsFinitely();
    void unshownViewKeepsItsCameraOnFraming();
    void deletedSavedViewIsForgotten();
    void emptyProjectFramesLimits();
    void orbitedTopViewBecomesPerspectiveOnce();
    void ctrlFCentresSelection();
    void ctrlFWithFourWindowsCentresFocusedViewOnce();
    void vtkKeysChangeNothing();
    void destroyingViewReleasesEnabledIndicators();
    void deletedObjectLetsGoOfTheViewItsIndicatorHeld();
    void offThreadSceneCallsRunOnGuiThread_data();
    void offThreadSceneCallsRunOnGuiThread();

private:
    // Returns null when a view asked to be shown is not exposed in time, so tests that pass true
    // check the pointer first.
    std::unique_ptr<ZynModelSpaceView> newView(int cameraType, ZYN_CANVAS_POSITION index, bool shown);
    // The pointer is valid until the project is closed, so it is fetched anew at each use rather
    // than stored.
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // Two picked cuboids of the active project at x = 0 and x = 10.
    void pickTwoCuboids();
};

// Runs once before the first test. If the check fails, Qt Test runs none of the test functions.
void TestView::initTestCase()
{
    ZynMachineKey::setKeyForTesting("view-test");
    QVERIFY(ZynUISettings::GetInstance());
}

// The limits belong to a singleton and emptyProjectFramesLimits narrows them, so they are reset
// before every test.
void TestView::init()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

// Also runs after a failed test. By then the test's local views are destroyed, so the canvas must
// not keep them in its slots for the next test.
void TestView::cleanup()
{
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        canvas->SetView(i, nullptr);
    // A check that fails in rendersOnlyWhenShownAndNotSuspended can leave the test with the lock
    // still on, which would stop rendering in the tests after it.
    canvas->SetRenderLock(false);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// The view has no parent, so the caller owns it through the unique_ptr. The size is set before
// showing, so that the window opens at 400 x 300. An unshown view still gets its camera and props,
// but its renderer has no pixels, which matters for framing and picking.
std::unique_ptr<ZynModelSpaceView> TestView::newView(int cameraType, ZYN_CANVAS_POSITION index, bool shown)
{
    auto view = std::make_unique<ZynModelSpaceView>(nullptr, cameraType);
    view->resize(400, 300);
    if (shown) {
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
    }
    // Initialize comes after the exposure, so a shown view is set up with a real window behind it.
    view->Initialize(index);
    return view;
}

// A check that fails in here returns to the caller without stopping the test. The x positions 0
// and 10 give a midpoint of 5, which ctrlFCentresSelection verifies before it relies on the
// selection.
void TestView::pickTwoCuboids()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    QList<QString> ids;
    for (double x : { 0.0, 10.0 }) {
        ZynAddObjectRequest request;
        request.type = ZYN_CUBOID;
        request.x = x;
        ids << project()->AddObject(request).id;
        QVERIFY(project()->GetObject(ids.last()));
    }
    project()->SetPickedObjectIds(ids);
    QCOMPARE(project()->GetPickedObjects().size(), 2);
}

void TestView::addActorOnceAndSignalFromFirstWindow()
{
    auto first = newView(0, ZYN_VIEWPORT_1, false);
    auto second = newView(1, ZYN_VIEWPORT_2, false);
    QSignalSpy firstAdded(first.get(), &ZynModelSpaceView::actorAdded);
    QSignalSpy secondAdded(second.get(), &ZynModelSpaceView::actorAdded);
    QSignalSpy firstRemoved(first.get(), &ZynModelSpaceView::actorRemoved);
    vtkSmartPointer<ZynActor> body = cubeActor(0);
    vtkSmartPointer<ZynActor> marker = cubeActor(2);

    // The second add of the same actor must change nothing: two props and two signals come from
    // body and marker, not three. Only body, of kind 0, becomes pickable.
    first->AddActor(body, false, true);
    first->AddActor(body, false, true);
    first->AddActor(marker, false, true);
    second->AddActor(body, false, true);
    QCOMPARE(first->GetAllProps()->GetNumberOfItems(), 2);
    QCOMPARE(first->GetPickableActors()->GetNumberOfItems(), 1);
    QCOMPARE(first->GetRenderer()->GetActors()->IsItemPresent(body) != 0, true);
    QCOMPARE(firstAdded.count(), 2);
    // The same body shown in the second view is not announced again: the signal comes from the
    // view at ZYN_VIEWPORT_1, so listeners hear of an actor once however many views show it.
    QCOMPARE(secondAdded.count(), 0);

    first->RemoveActor(body);
    QCOMPARE(first->GetAllProps()->GetNumberOfItems(), 1);
    QCOMPARE(first->GetPickableActors()->GetNumberOfItems(), 0);
    QCOMPARE(firstRemoved.count(), 1);
    // `body` keeps the actor alive after its removal, so the pointer carried by the signal can
    // still be compared.
    QCOMPARE(firstRemoved.first().first().value<ZynActor*>(), body.GetPointer());
}

void TestView::removalBatchLeavesTheOthersInOrder()
{
    auto view = newView(0, ZYN_VIEWPORT_1, false);
    QSignalSpy removed(view.get(), &ZynModelSpaceView::actorRemoved);
    std::vector<vtkSmartPointer<ZynActor>> actors;
    for (int i = 0; i < 6; ++i) {
        // Every third actor is of kind 2: actors 2 and 5 are not pickable, while 0, 1, 3 and 4
        // are.
        actors.push_back(cubeActor(i % 3 == 2 ? 2 : 0));
        view->AddActor(actors.back(), false, true);
    }
    vtkRenderer* renderer = view->GetRenderer();
    // The renderer also holds props of the view itself, so the test compares with this count
    // instead of expecting a fixed number.
    const int before = renderer->GetViewProps()->GetNumberOfItems();
    // Lists a collection's items in order as plain pointers. The traversal state sits in the local
    // iterator, so the collection's own traversal position is not disturbed.
    auto order = [](vtkCollection* collection) {
        std::vector<vtkObject*> items;
        vtkCollectionSimpleIterator it;
        collection->InitTraversal(it);
        while (vtkObject* item = collection->GetNextItemAsObject(it))
            items.push_back(item);
        return items;
    };

    // 1 and 2 go, 4 goes and comes back within the batch.
    view->BeginRemovalBatch();
    for (int i : { 1, 2, 4 })
        view->RemoveActor(actors[std::size_t(i)]);
    // The signals are sent at each RemoveActor and do not wait for the end of the batch.
    QCOMPARE(removed.count(), 3);
    // Adding actor 4 again takes it off the pending removals. It must stay between 3 and 5 and not
    // move to the end, giving 0, 3, 4, 5.
    view->AddActor(actors[4], false, true);
    view->EndRemovalBatch();

    const std::vector<vtkObject*> kept { actors[0], actors[3], actors[4], actors[5] };
    QCOMPARE(order(view->GetAllProps()), kept);
    QCOMPARE(order(view->GetPickableActors()), std::vector<vtkObject*>({ actors[0], actors[3], actors[4] }));
    // Three removals and one return within the batch leave the renderer two props short.
    QCOMPARE(renderer->GetViewProps()->GetNumberOfItems(), before - 2);
    for (int i = 0; i < 6; ++i) {
        const bool shown = i != 1 && i != 2;
        QCOMPARE(renderer->HasViewProp(actors[std::size_t(i)]) != 0, shown);
        // A renderer registers itself as a consumer of the props it holds. Dropping a prop from
        // the list is not enough: that link has to go as well, and actor 4 must still have it.
        QCOMPARE(actors[std::size_t(i)]->IsConsumer(renderer) != 0, shown);
    }
    // Outside a batch a prop goes at once, and one added again comes back once.
    view->RemoveActor(actors[0]);
    QVERIFY(!renderer->HasViewProp(actors[0]));
    view->AddActor(actors[1], false, true);
    // Four actors were left after the batch; one went and one came back, so the count is four
    // again.
    QCOMPARE(view->GetAllProps()->GetNumberOfItems(), 4);
    QVERIFY(renderer->HasViewProp(actors[1]));
}

void TestView::rendersOnlyWhenShownAndNotSuspended()
{
    auto view = newView(0, ZYN_VIEWPORT_1, false);
    int renders = 0;
    vtkNew<vtkCallbackCommand> counter;
    counter->SetCallback(countEvent);
    counter->SetClientData(&renders);
    view->renderWindow()->AddObserver(vtkCommand::EndEvent, counter);

    // The window has not been shown yet, so the request must be dropped without a frame.
    view->Render();
    QCOMPARE(renders, 0);

    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // Frames are drawn from the event loop, so the check polls instead of looking once.
    QTRY_VERIFY(renders > 0);
    ZynCanvasManager::GetInstance()->SetRenderLock(true);
    // Frames drawn while the window was being exposed are discarded, so that the next check sees
    // only what happens under the lock.
    renders = 0;
    view->Render();
    QCOMPARE(renders, 0);

    ZynCanvasManager::GetInstance()->SetRenderLock(false);
    view->Render();
    QTRY_VERIFY(renders > 0);
}

void TestView::hidingLegendClearsValues()
{
    auto view = newView(0, ZYN_VIEWPORT_1, false);
    QSignalSpy cleared(view.get(), &ZynModelSpaceView::clearSplValues);
    QVERIFY(!view->GetScalarBar()->GetVisibility());
    view->SetScalarBarVisible(true);
    // Showing the legend must not clear the values; only the change to hidden sends the signal.
    QCOMPARE(cleared.count(), 0);
    QVERIFY(view->GetScalarBar()->GetVisibility());
    view->SetScalarBarVisible(false);
    QCOMPARE(cleared.count(), 1);
    // The colour count and bar ratio are set by the view and differ from the defaults of
    // vtkScalarBarActor.
    QCOMPARE(view->GetScalarBar()->GetMaximumNumberOfColors(), 256);
    QCOMPARE(view->GetScalarBar()->GetBarRatio(), 0.45);
}

void TestView::previewTakesOnlyNavigationTools()
{
    auto preview = newView(0, ZYN_PREVIEW_VIEW, false);
    preview->SetViewName(QStringLiteral("PreviewForObjectSettings"));
    QVERIFY(!preview->IsWindowView());
    preview->SetActiveTool(ZYN_TOOL_ORBIT);
    QCOMPARE(preview->GetActiveTool(), ZYN_TOOL_ORBIT);
    QVERIFY(preview->GetCrosshairMarker()->GetEnabled());
    // The preview refuses the selection tool and keeps orbit as its active tool, yet the attempt
    // still switches the crosshair marker off.
    preview->SetActiveTool(ZYN_TOOL_SELECT);
    QCOMPARE(preview->GetActiveTool(), ZYN_TOOL_ORBIT);
    QVERIFY(!preview->GetCrosshairMarker()->GetEnabled());

    auto window = newView(0, ZYN_VIEWPORT_1, false);
    QVERIFY(window->IsWindowView());
    window->SetActiveTool(ZYN_TOOL_SELECT);
    QCOMPARE(window->GetActiveTool(), ZYN_TOOL_SELECT);
}

// The view has to be shown, because picking works in pixels and an unshown renderer has none.
void TestView::pickActorAtFindsCubeAndLegend()
{
    auto view = newView(1, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    vtkSmartPointer<ZynActor> body = cubeActor(0);
    body->SetPosition(10.0, 0.0, 0.0); // under the top view's centre
    view->AddActor(body, false, true);
    vtkNew<vtkLookupTable> colours;
    colours->Build();
    view->GetScalarBar()->SetLookupTable(colours);
    view->SetScalarBarVisible(true);
    // The actor was added after the camera was set up, so the clipping range has to be fitted
    // again or the cube could be cut away.
    view->GetRenderer()->ResetCameraClippingRange();
    // A frame is drawn before picking, so that the legend has been laid out with its table and
    // size.
    view->renderWindow()->Render();
    QSignalSpy legend(view.get(), &ZynModelSpaceView::ShowMaxSPLSignal);

    const int* size = view->GetRenderer()->GetSize();
    QCOMPARE(view->PickActorAt(size[0] / 2, size[1] / 2), body.GetPointer());
    QCOMPARE(view->GetPickedActor(), body.GetPointer());
    QCOMPARE(legend.count(), 0);

    // The legend's bar lies inside its box at the right edge.
    const int* low
        = view->GetScalarBar()->GetPositionCoordinate()->GetComputedDisplayValue(view->GetRenderer());
    // GetComputedDisplayValue returns a pointer into the coordinate object, so the numbers are
    // copied before the next coordinate is evaluated.
    const int lowX = low[0], lowY = low[1];
    const int* high
        = view->GetScalarBar()->GetPosition2Coordinate()->GetComputedDisplayValue(view->GetRenderer());
    const int highX = high[0], highY = high[1];
    // A quarter of the way in and at half height: with a box from x = 320 to 380 the click falls
    // on 335. A hit on the legend returns no actor but sends the signal.
    QCOMPARE(view->PickActorAt(lowX + (highX - lowX) / 4, (lowY + highY) / 2), nullptr);
    QCOMPARE(legend.count(), 1);
    // The lower left corner holds neither cube nor legend: no actor is returned and the signal
    // count stays at one.
    QCOMPARE(view->PickActorAt(5, 5), nullptr);
    QCOMPARE(legend.count(), 1);
}

void TestView::standardCameras_data()
{
    using V = std::array<double, 3>;
    QTest::addColumn<int>("type");
    QTest::addColumn<V>("position");
    QTest::addColumn<V>("direction");
    QTest::addColumn<V>("up");
    QTest::addColumn<V>("normal");
    QTest::addColumn<double>("offset");
    // These factors give the isometric vectors unit length: (1, 1, -1) has length sqrt(3) and (1,
    // 1, 2) has sqrt(6). The two are perpendicular, since 1 + 1 - 2 = 0, as a view direction and
    // its up vector must be.
    const double r = 1.0 / std::sqrt(3.0);
    const double u = 1.0 / std::sqrt(6.0);
    QTest::newRow("0 isometric") << 0 << V { -50, -50, 50 } << V { r, r, -r } << V { u, u, 2 * u }
                                 << V { 0, 0, 1 } << 0.1;
    QTest::newRow("1 top") << 1 << V { 10, 0, 40 } << V { 0, 0, -1 } << V { 0, 1, 0 } << V { 0, 0, 1 } << 0.1;
    // Top and bottom share the work plane normal (0, 0, 1); the sign of the offset is what differs
    // between them.
    QTest::newRow("2 bottom") << 2 << V { 10, 0, -40 } << V { 0, 0, 1 } << V { 0, -1, 0 } << V { 0, 0, 1 }
                              << -0.1;
    QTest::newRow("3 front") << 3 << V { 40, 0, 0 } << V { -1, 0, 0 } << V { 0, 0, 1 } << V { -1, 0, 0 }
                             << 0.1;
    QTest::newRow("5 left") << 5 << V { 10, -40, 0 } << V { 0, 1, 0 } << V { 0, 0, 1 } << V { 0, 1, 0 }
                            << 0.1;
    // Looks down like type 1 but with -x pointing up on the screen, a quarter turn from it, and
    // from x = 5 instead of 10.
    QTest::newRow("7 top 2") << 7 << V { 5, 0, 40 } << V { 0, 0, -1 } << V { -1, 0, 0 } << V { 0, 0, 1 }
                             << 0.1;
}

void TestView::standardCameras()
{
    using V = std::array<double, 3>;
    // The alias V is needed because the comma in std::array<double, 3> would split the macro's
    // arguments.
    QFETCH(int, type);
    QFETCH(V, position);
    QFETCH(V, direction);
    QFETCH(V, up);
    QFETCH(V, normal);
    QFETCH(double, offset);
    // The standard cameras do not depend on the window size, so an unshown view is enough here.
    auto view = newView(type, ZYN_VIEWPORT_1, false);
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    expectVector(camera->GetPosition(), position, 1e-9);
    expectVector(camera->GetDirectionOfProjection(), direction, 1e-9);
    expectVector(camera->GetViewUp(), up, 1e-9);
    expectVector(view->GetInteractorStyle()->GetWorkPlane()->GetNormal(), normal);
    expectVector(view->GetInteractorStyle()->GetWorkPlane()->GetOrigin(), { 0, 0, 0 });
    QVERIFY(camera->GetParallelProjection());
    // The parallel scale is half the visible height in world units, so each standard view starts
    // out 20 units high.
    QCOMPARE(camera->GetParallelScale(), 10.0);
    QCOMPARE(view->GetInteractorStyle()->GetPlaneOffset(), offset);
}

void TestView::zeroSizeBoxZoomsFinitely()
{
    auto view = newView(1, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    // Bounds are given as min and max per axis, so this box is the single point (3, 4, 0). A scale
    // derived directly from its size would be zero, hence the checks for a finite and positive
    // scale.
    const double point[6] = { 3, 3, 4, 4, 0, 0 };
    view->ResetCameraToBounds(point);
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    QVERIFY(std::isfinite(camera->GetParallelScale()));
    QVERIFY(camera->GetParallelScale() > 0.0);
    // The point comes to the middle of the view.
    const double* box = view->GetDisplayBox();
    QCOMPARE(box[0], box[2]);
    const int* size = view->GetRenderer()->GetSize();
    // The renderer converts its stored point in place: the world point is set, converted, and then
    // read back as a display point. The fourth component must be 1 for an ordinary position.
    view->GetRenderer()->SetWorldPoint(3, 4, 0, 1);
    view->GetRenderer()->WorldToDisplay();
    const double* p = view->GetRenderer()->GetDisplayPoint();
    TARVEK_COMPARE_NEAR(p[0], size[0] / 2.0, 1.0);
    TARVEK_COMPARE_NEAR(p[1], size[1] / 2.0, 1.0);
}

void TestView::unshownViewKeepsItsCameraOnFraming()
{
    // Before the window is shown the renderer has no pixels: framing leaves
    // the camera as it was instead of filling it with NaN.
    auto view = newView(1, ZYN_VIEWPORT_1, false);
    const int* size = view->GetRenderer()->GetSize();
    // Confirms the precondition of this test: without it the framing below would be free to move
    // the camera.
    QCOMPARE(size[0] * size[1], 0);
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    // GetPosition returns a pointer into the camera. Without a copy the later comparison would
    // check the camera against itself and could not fail.
    const std::array<double, 3> position { camera->GetPosition()[0], camera->GetPosition()[1],
        camera->GetPosition()[2] };
    const std::array<double, 3> focal { camera->GetFocalPoint()[0], camera->GetFocalPoint()[1],
        camera->GetFocalPoint()[2] };
    const double scale = camera->GetParallelScale();
    const double bounds[6] = { 0, 10, 0, 10, 0, 10 };
    view->ResetCameraToBounds(bounds);
    expectVector(camera->GetPosition(), position, 1e-12);
    expectVector(camera->GetFocalPoint(), focal, 1e-12);
    QCOMPARE(camera->GetParallelScale(), scale);
}

void TestView::deletedSavedViewIsForgotten()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    auto view = newView(1, ZYN_VIEWPORT_1, false);
    ZynViewManager* views = project()->GetViewManager();
    ZynViewport* saved = views->CreateViewport(1, QStringLiteral("Mine"), false, false);
    view->SetViewport(saved);
    QCOMPARE(view->GetViewport(), saved);
    // The spy is made after SetViewport, so only signals from the calls below are counted.
    QSignalSpy modified(view.get(), &ZynModelSpaceView::viewPointModified);

    // Removed by its manager, then with its whole project.
    QCOMPARE(views->RemoveViewport(saved->id), 1);
    QCOMPARE(view->GetViewport(), nullptr);
    // Zooming and framing have to work without a saved view and must not announce a change to one.
    view->UpdateZoomLevel(5.0, 5.0);
    view->ZoomToExtents(false);
    // A camera change reported by the style names no deleted view.
    view->onViewPointModified(true);
    QCOMPARE(modified.count(), 0);

    view->SetViewport(views->CreateViewport(1, QStringLiteral("Other"), false, false));
    QVERIFY(view->GetViewport());
    // Closing the projects deletes the saved view together with its manager, so `views` is invalid
    // from here on as well.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    QCOMPARE(view->GetViewport(), nullptr);
    // With no saved view left this call has nothing to apply; it only has to return.
    view->ReapplyViewport(false);
}

void TestView::emptyProjectFramesLimits()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    // The limits are 40 x 20 x 10 with their centre at (40, 0, 5). In a 4:3 window the width
    // decides the zoom, as 20 units of height need only about 27 units of width.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(20, 60, -10, 10, 0, 10);
    auto view = newView(1, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    ZynViewport* saved = project()->GetViewManager()->CreateViewport(1, QStringLiteral("Mine"), false, false);
    view->SetViewport(saved);
    QSignalSpy modified(view.get(), &ZynModelSpaceView::viewPointModified);

    // With false the framing is reported as a change of the saved view; the call with true at the
    // end of the test must not add a second signal.
    view->ZoomToExtents(false);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(modified.first().at(0).value<const ZynViewport*>(), saved);
    // The limits' centre in the middle, their 40 m width across most of the view.
    vtkRenderer* renderer = view->GetRenderer();
    const int* size = renderer->GetSize();
    // Projects a world point to pixels through the renderer's stored point and returns a copy, so
    // two results can be subtracted.
    const auto display = [renderer](double x, double y, double z) {
        renderer->SetWorldPoint(x, y, z, 1);
        renderer->WorldToDisplay();
        return std::array<double, 2> { renderer->GetDisplayPoint()[0], renderer->GetDisplayPoint()[1] };
    };
    const auto centre = display(40, 0, 5);
    TARVEK_COMPARE_NEAR(centre[0], size[0] / 2.0, 1.0);
    TARVEK_COMPARE_NEAR(centre[1], size[1] / 2.0, 1.0);
    const double width = display(60, 0, 5)[0] - display(20, 0, 5)[0];
    // In a renderer 400 pixels wide the limits must cover between 320 and 400 pixels: nearly
    // filling the view without touching its edges.
    QVERIFY2(width > 0.8 * size[0] && width < size[0], qPrintable(QString::number(width)));

    view->ZoomToExtents(true);
    QCOMPARE(modified.count(), 1);
}

void TestView::orbitedTopViewBecomesPerspectiveOnce()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    auto view = newView(1, ZYN_VIEWPORT_1, false);
    ZynViewport* saved
        = project()->GetViewManager()->CreateViewport(1, QStringLiteral("Top copy"), false, false);
    // Set before SetViewport, so that the view takes this scale over when it adopts the saved
    // view.
    saved->parallelScale = 12.0;
    view->SetViewport(saved);
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    QVERIFY(!saved->perspective);

    // Orbited off every axis: orientation (-35, -25, 10).
    camera->Elevation(-35.0);
    camera->Azimuth(25.0);
    camera->Roll(10.0);
    // The turns leave the up vector no longer perpendicular to the view direction; this makes it
    // so again before the orientation is read.
    camera->OrthogonalizeViewUp();
    view->UpdateViewportFromCamera(saved, true);
    QVERIFY(saved->perspective);
    // Becoming perspective also moves the camera: the new height must appear both in the saved
    // values and in the live camera.
    QCOMPARE(saved->camera[2], 1012.0f);
    QCOMPARE(camera->GetPosition()[2], 1012.0);

    // Still off the axes: nothing more happens.
    camera->Azimuth(10.0);
    // The saved view stores floats, so the camera's double is narrowed before the two are
    // compared.
    const float x = float(camera->GetPosition()[0]);
    view->UpdateViewportFromCamera(saved, true);
    QVERIFY(saved->perspective);
    QCOMPARE(saved->camera[0], x);
    // The second update stores where the camera is now. Repeating the change to perspective would
    // have put the height back to 1012.
    QVERIFY(saved->camera[2] != 1012.0f);

    // Back over the axis: the flag is cleared.
    camera->SetPosition(10, 0, 40);
    camera->SetFocalPoint(10, 0, 0);
    camera->SetViewUp(0, 1, 0);
    view->UpdateViewportFromCamera(saved, true);
    QVERIFY(!saved->perspective);
}

void TestView::ctrlFCentresSelection()
{
    pickTwoCuboids();
    auto view = newView(0, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    // The midpoint of the picked objects: each of the two adds half of its position.
    double m[3] = { 0, 0, 0 };
    for (ZynObject* object : project()->GetPickedObjects()) {
        double p[3];
        object->GetPosition(p);
        for (int i = 0; i < 3; ++i)
            m[i] += p[i] / 2.0;
    }
    TARVEK_COMPARE_NEAR(m[0], 5.0, 1e-9);
    // Distance and direction are taken before the key press, because both change or are
    // overwritten once the camera moves.
    const double distance = std::sqrt(vtkMath::Distance2BetweenPoints(camera->GetPosition(), m));
    double direction[3];
    camera->GetDirectionOfProjection(direction);
    const std::array<double, 3> before { direction[0], direction[1], direction[2] };

    // Shortcuts are delivered only in an active window, and the view handles this one while it has
    // the focus.
    QApplication::setActiveWindow(view.get());
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    QTest::keyClick(view.get(), Qt::Key_F, Qt::ControlModifier);

    expectVector(camera->GetDirectionOfProjection(), before);
    double expected[3];
    // Centring keeps the direction and the distance and shifts the camera so that it looks at the
    // midpoint. With a midpoint of (5, 0, 0) and the isometric start at (-50, -50, 50), the
    // distance is about 89.58 and the new x is 5 - 89.58 * 0.577, about -46.7.
    for (int i = 0; i < 3; ++i)
        expected[i] = m[i] - distance * before[size_t(i)];
    expectVector(camera->GetPosition(), { expected[0], expected[1], expected[2] }, 1e-6);
}

void TestView::ctrlFWithFourWindowsCentresFocusedViewOnce()
{
    pickTwoCuboids();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    std::vector<ZynModelSpaceView*> views;
    for (int i = 0; i < 4; ++i) {
        // The window is the parent and deletes the views; the vector and the canvas hold plain
        // pointers.
        auto* view = new ZynModelSpaceView(&window, 0);
        view->setMinimumSize(200, 150);
        layout->addWidget(view);
        view->Initialize(ZYN_CANVAS_POSITION(i));
        ZynCanvasWindows::Instance()->SetView(i, view);
        views.push_back(view);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    views[2]->setFocus();
    QTRY_VERIFY(views[2]->hasFocus());

    // How often one centring modifies a camera.
    int once = 0;
    {
        auto probe = newView(0, ZYN_VIEWPORT_1, false);
        // Declared after the probe, so it detaches from the camera before the view is destroyed.
        CameraCounter counter(probe->GetRenderer()->GetActiveCamera());
        probe->CenterViewToSelection();
        once = counter.count;
    }
    QVERIFY(once > 0);

    std::vector<std::unique_ptr<CameraCounter>> counters;
    for (ZynModelSpaceView* view : views)
        counters.push_back(std::make_unique<CameraCounter>(view->GetRenderer()->GetActiveCamera()));
    QTest::keyClick(views[2], Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(counters[0]->count, 0);
    QCOMPARE(counters[1]->count, 0);
    QCOMPARE(counters[2]->count, once);
    QCOMPARE(counters[3]->count, 0);

    // Without a focused window view the first window's view is centred.
    window.setFocus();
    // No view has the focus now, so the shortcut has to choose a view by itself.
    views[2]->clearFocus();
    for (auto& counter : counters)
        counter->count = 0;
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    // This view has not been centred before, so its camera setters meet new values and raise the
    // full number of events.
    QCOMPARE(counters[0]->count, once);
    QCOMPARE(counters[2]->count, 0);
    // The observers are removed here, while the window and its cameras still exist.
    counters.clear();
}

void TestView::vtkKeysChangeNothing()
{
    auto view = newView(0, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    vtkSmartPointer<ZynActor> body = cubeActor(0);
    view->AddActor(body, false, true);
    QApplication::setActiveWindow(view.get());
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    const std::array<double, 3> position { camera->GetPosition()[0], camera->GetPosition()[1],
        camera->GetPosition()[2] };
    // VTK's interactor style normally binds these keys: w to wireframe, r to resetting the camera
    // and 3 to stereo. The three checks below cover them in that order.
    for (char key : { 'w', 'r', '3' })
        QTest::keyClick(view.get(), key);
    QCOMPARE(body->GetProperty()->GetRepresentation(), VTK_SURFACE);
    QCOMPARE(view->renderWindow()->GetStereoRender(), 0);
    expectVector(camera->GetPosition(), position);
}

void TestView::destroyingViewReleasesEnabledIndicators()
{
    // Switching an indicator off removes its handles from the renderer the
    // teardown walks; two picked bodies put handles right behind each body.
    auto view = newView(0, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    // The reference keeps the renderer alive after the view is gone, so its props can still be
    // examined.
    vtkSmartPointer<vtkRenderer> renderer = view->GetRenderer();
    std::vector<vtkSmartPointer<ZynActor>> bodies { cubeActor(0), cubeActor(0) };
    for (const auto& body : bodies) {
        view->AddActor(body, false, true);
        // The interactor is handed over first, as the indicator is switched on in it.
        body->SetAxesIndicatorInteractor(view->interactor());
        body->SetAxesIndicatorState(1);
        QVERIFY(body->GetAxesIndicator()->GetEnabled());
    }
    const int withHandles = renderer->GetViewProps()->GetNumberOfItems();
    QVERIFY(withHandles > 2);
    // Nor does the teardown render.
    int renders = 0;
    vtkNew<vtkCallbackCommand> counter;
    counter->SetCallback(countEvent);
    counter->SetClientData(&renders);
    vtkSmartPointer<vtkRenderWindow> window = view->renderWindow();
    // Counting starts rather than ends of frames also catches a render that is begun but not
    // completed during teardown.
    window->AddObserver(vtkCommand::StartEvent, counter);

    view.reset();
    QCOMPARE(renders, 0);
    for (const auto& body : bodies)
        QVERIFY(!body->GetAxesIndicator()->GetEnabled());
    for (const auto& body : bodies) {
        for (int handle = 0; handle < 7; ++handle) {
            // An index without a handle actor gives null and is skipped; the others must have left
            // the renderer.
            if (vtkProp* prop = body->GetAxesIndicator()->GetHandleActor(handle))
                QVERIFY(!renderer->GetViewProps()->IsItemPresent(prop));
        }
    }
}

void TestView::deletedObjectLetsGoOfTheViewItsIndicatorHeld()
{
    // A pickable object's indicator stays on whether or not its actor is shown,
    // and the renderer's list of last-rendered actors may still hold the actor:
    // deleting the object must release the renderer, and the view's teardown
    // must not meet the indicator again.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(object);
    auto view = newView(0, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    vtkSmartPointer<vtkRenderer> renderer = view->GetRenderer();
    // The baseline before the object is attached. The count must return to exactly this value, so
    // a single forgotten reference shows up.
    const int held = renderer->GetReferenceCount();
    // The object is updated for this view's interactor before its actor is fetched and added.
    object->Update({ view->interactor() }, false);
    auto* actor = ZynActor::SafeDownCast(object->GetActor());
    QVERIFY(actor);
    view->AddActor(actor, false, true);
    actor->SetAxesIndicatorInteractor(view->interactor());
    actor->SetAxesIndicatorState(1);
    QVERIFY(actor->GetAxesIndicator()->GetEnabled());
    // Called for its side effect: it refills the renderer's own actor list, which then still holds
    // the actor after RemoveProp takes it out of the view.
    renderer->GetActors();
    view->RemoveProp(actor);
    QVERIFY(renderer->GetReferenceCount() > held);

    // The object's actor goes with it, so `actor` is not used after this line.
    QVERIFY(project()->DeleteObject(object, false, false));
    QCOMPARE(renderer->GetReferenceCount(), held);
    view.reset();
}

void TestView::offThreadSceneCallsRunOnGuiThread_data()
{
    QTest::addColumn<QString>("call");
    // Waits for the project's hand-over instead of being queued: the call
    // walks the project the worker is still filling.
    QTest::addColumn<bool>("untilHandOver");
    // These calls are queued to the GUI thread, so processing its events is enough to run them.
    for (const char* call : { "RenderViews", "RemoveObjectsFromViews", "ShowFaceActor", "RemovePressureMap",
             "RemovePressureMaps" })
        QTest::newRow(call) << QString::fromLatin1(call) << false;
    for (const char* call : { "UpdateScene", "ClearPressureMap" })
        QTest::newRow(call) << QString::fromLatin1(call) << true;
}

void TestView::offThreadSceneCallsRunOnGuiThread()
{
    // The project load thread reaches the canvas; the views and the scene are
    // only edited on the GUI thread, after it has processed its events or,
    // for what walks the project, once the load has handed it over.
    QFETCH(QString, call);
    QFETCH(bool, untilHandOver);
    // Stands in for the canvas from main during this test. Declared before the view, it is
    // destroyed after it.
    ThreadCanvas canvas;
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    auto view = newView(0, ZYN_VIEWPORT_1, false);
    canvas.SetView(0, view.get());
    canvas.SetActiveProject(project());
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    QVERIFY(!project()->AddObject(request).id.isEmpty());
    QList<bool> addedOnGui;
    // The direct connection runs the lambda in the thread that emits the signal. A queued one
    // would run on the GUI thread whatever the origin and hide an add made by the worker.
    connect(
        view.get(), &ZynModelSpaceView::actorAdded, view.get(),
        [&addedOnGui] { addedOnGui << (QThread::currentThread() == qApp->thread()); }, Qt::DirectConnection);

    // The canvas is captured by reference, so the worker has to finish before the test ends. The
    // id "none" belongs to no object: these calls test the route to the GUI thread, not the
    // removal.
    std::unique_ptr<QThread> worker(QThread::create([&canvas, call] {
        if (call == "UpdateScene")
            canvas.UpdateScene(false, false, false);
        else if (call == "RenderViews")
            canvas.RenderViews();
        else if (call == "RemoveObjectsFromViews")
            canvas.RemoveObjectsFromViews({ QStringLiteral("none") });
        else if (call == "ShowFaceActor")
            canvas.ShowFaceActor(nullptr, 1, 0);
        else if (call == "ClearPressureMap")
            canvas.ClearPressureMap(true);
        else if (call == "RemovePressureMap")
            canvas.RemovePressureMap(QStringLiteral("none"));
        else
            canvas.RemovePressureMaps({ QStringLiteral("none") });
    }));
    worker->start();
    // Waiting here does not run the event loop, so nothing queued can have arrived when the next
    // line expects a count of zero. A call that blocked on the GUI thread would run into the
    // ten-second limit and fail.
    QVERIFY(worker->wait(10000));
    QCOMPARE(canvas.onGuiThread(call), 0);
    if (untilHandOver) {
        // Delivers whatever was posted. The count must stay zero, which shows that the call is
        // held back for the hand-over and not just queued.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(canvas.onGuiThread(call), 0);
        canvas.TakeOverLoadedProject();
        QCOMPARE(canvas.onGuiThread(call), 1);
        // A second hand-over must not run the call again; the count of one is checked below.
        canvas.TakeOverLoadedProject();
    }
    // For the queued calls this runs the event loop until the call arrives; after a hand-over it
    // passes at once.
    QTRY_COMPARE(canvas.onGuiThread(call), 1);
    QVERIFY(!addedOnGui.contains(false));
    // An empty list would satisfy the thread check without proving anything, so the scene update
    // must have added at least one actor.
    if (call == "UpdateScene")
        QVERIFY(!addedOnGui.isEmpty());
    // The view is destroyed before the canvas, so it is taken out of its slot first.
    canvas.SetView(0, nullptr);
}

// The default surface format and context sharing must be set before the QApplication is created to
// take effect for its OpenGL widgets. The canvas is created after the application and destroyed
// before it, and it is registered for the whole run. The exit code is the result of qExec, zero
// when every test passed.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ViewCanvas canvas;
    TestView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_view.moc"
