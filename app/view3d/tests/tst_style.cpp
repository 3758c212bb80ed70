// The interactor style under a generic interactor: mouse and wheel events are
// simulated on an off-screen window looking down on the ground from above
// (parallel projection, 400 x 300 pixels, 20 m from the bottom to the top edge).
#include "model/scene/vtk/tests/RecordingObject.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "view3d/ZynInteractorStyle.h"

#include "tests/support/NearCompare.h"

#include <vtkActor.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkGenericRenderWindowInteractor.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderWindow.h>
#include <vtkRenderer.h>

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <cmath>

namespace {

// A window looking down on the ground, its centre pixel over `centre`.
struct Scene
{
    // `centre` may be null, which stands for the origin; its z is not used. A parallel scale of 10
    // is half the view's height, so 300 pixels cover 20 m and one metre is 15 pixels.
    explicit Scene(const double centre[3] = nullptr)
    {
        window->SetOffScreenRendering(1);
        window->SetSize(400, 300);
        window->AddRenderer(renderer);
        // The first call creates the camera, so the whole view is set on it afterwards.
        vtkCamera* camera = renderer->GetActiveCamera();
        camera->ParallelProjectionOn();
        camera->SetParallelScale(10.0);
        const double c[3] = { centre ? centre[0] : 0.0, centre ? centre[1] : 0.0, 0.0 };
        camera->SetFocalPoint(c);
        camera->SetPosition(c[0], c[1], 50.0);
        camera->SetViewUp(0, 1, 0);
        // The renderer has no props yet from which to work out a clipping range, so a box around
        // the ground is given.
        renderer->ResetCameraClippingRange(-20, 20, -20, 20, -20, 20);
        interactor->SetRenderWindow(window);
        interactor->SetInteractorStyle(style);
        style->SetDefaultRenderer(renderer);
        // Set by hand so that a test can call the style directly, as the gizmo test does, before a
        // mouse event has made it look for a renderer.
        style->SetCurrentRenderer(renderer);
        // A VTK interactor drops mouse and key events while it is not enabled; without this, no
        // simulated event would reach the style.
        interactor->Enable();
        window->Render();
    }

    // Sends one event as a native window would: the position is stored first, because the handler
    // reads it from the interactor. No modifier keys are set, and y counts upwards from the bottom
    // edge.
    void event(int x, int y, void (vtkRenderWindowInteractor::*handler)())
    {
        interactor->SetEventInformation(x, y);
        (interactor.GetPointer()->*handler)();
    }
    void press(int x, int y) { event(x, y, &vtkRenderWindowInteractor::LeftButtonPressEvent); }
    void move(int x, int y) { event(x, y, &vtkRenderWindowInteractor::MouseMoveEvent); }
    void release(int x, int y) { event(x, y, &vtkRenderWindowInteractor::LeftButtonReleaseEvent); }

    // Members are destroyed in reverse order: the style and the interactor go before the renderer
    // and window they work on.
    vtkNew<vtkRenderWindow> window;
    vtkNew<vtkRenderer> renderer;
    vtkNew<vtkGenericRenderWindowInteractor> interactor;
    vtkNew<ZynInteractorStyle> style;
};

// Unpacks the point a signal carried as its first argument. The list must not be empty, so callers
// check the spy's count first.
std::array<double, 3> pointOf(const QList<QVariant>& arguments)
{
    return arguments.first().value<std::array<double, 3>>();
}

} // namespace

// The axis limits, the open projects and the orbit permission belong to the whole process, not to
// a scene, so init() and cleanup() put them back around every test. The rest of a test's state
// lives in its local Scene.
class TestStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void doubleClick_data();
    void doubleClick();
    void releasePointIsRoundedAndLimited_data();
    void releasePointIsRoundedAndLimited();
    void insertionOutsideLimitsOnlyReports();
    void dragDistanceChoosesClickOrAreaPick();
    void wheelZoomsOnSeventhEventWithinPermission();
    void parallelZoomKeepsPointerPoint();
    void zoomAfterCameraMovedElsewhereStaysThere();
    void orbitRefusalIsSharedByStyles();
    void selectToolKeepsSelectionMode();
    void gizmoReadsSpacingAndWorkPlane();
    void keysChangeNothing();

private:
    // Time in milliseconds that doubleClick() hands to the style through a clock function, so no
    // test has to wait.
    double m_now = 0.0;
};

void TestStyle::initTestCase()
{
    ZynMachineKey::setKeyForTesting("style-test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestStyle::init()
{
    // Far wider than the roughly 27 x 20 m a scene shows, so only tests that set narrower limits
    // meet them.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynInteractorStyle::SetOrbitAllowed(true);
}

// Runs even when a failed check has left a test early, for example while orbiting is still
// refused.
void TestStyle::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ZynInteractorStyle::SetOrbitAllowed(true);
}

void TestStyle::doubleClick_data()
{
    QTest::addColumn<double>("milliseconds");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("expected");
    // One row meets both conditions and each other row breaks just one: the time limit lies
    // between 150 and 250 ms, the distance limit between 1 and 2 pixels.
    QTest::newRow("150 ms, 1 px") << 150.0 << 1 << true;
    QTest::newRow("250 ms, 1 px") << 250.0 << 1 << false;
    QTest::newRow("150 ms, 2 px") << 150.0 << 2 << false;
}

void TestStyle::doubleClick()
{
    QFETCH(double, milliseconds);
    QFETCH(int, pixels);
    QFETCH(bool, expected);
    Scene scene;
    // The function reads m_now at each call, so raising the member between two releases is enough
    // to let time pass.
    scene.style->SetClock([this] { return m_now; });
    scene.style->SetTool(ZYN_TOOL_SELECT_VERTEX);
    QSignalSpy picks(scene.style.GetPointer(), &ZynInteractorStyle::pickObject);
    m_now = 40000000.0;
    scene.release(100, 100);
    m_now += milliseconds;
    scene.release(100 + pixels, 100);
    QCOMPARE(picks.count(), 2);
    // Argument 3 is the double click flag and argument 2 the tool. The first release has no
    // partner and must count as single.
    QCOMPARE(picks.at(0).at(3).toBool(), false);
    QCOMPARE(picks.at(1).at(3).toBool(), expected);
    QCOMPARE(picks.at(1).at(2).value<ZynTools>(), ZYN_TOOL_SELECT_VERTEX);
    // A double click starts the count again.
    m_now += 50.0;
    scene.release(100 + pixels, 100);
    // In the first row the second release completed a pair, so this one is single again. In the
    // other rows the second release was itself a first click, and this one, 50 ms later on the
    // same pixel, completes it.
    QCOMPARE(picks.at(2).at(3).toBool(), !expected);
}

void TestStyle::releasePointIsRoundedAndLimited_data()
{
    QTest::addColumn<double>("zLow");
    QTest::addColumn<double>("expectedZ");
    QTest::newRow("no saved view") << -1.0 << 0.0;
    QTest::newRow("limits above the ground") << 2.0 << 2.0;
    // The lower limit 0.5 is cut to 0 before use, so the ground at z = 0 counts as inside and the
    // point is not lifted to 0.5.
    QTest::newRow("range truncated to contain 0") << 0.5 << 0.0;
}

void TestStyle::releasePointIsRoundedAndLimited()
{
    QFETCH(double, zLow);
    QFETCH(double, expectedZ);
    // The row with -1 runs without any project; the others need a project whose first window has a
    // view.
    if (zLow >= 0.0) {
        // Window 1 shows the first isometric view.
        QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
        ZynViewManager* views = ZynProjectManager::GetInstance()->GetActiveProject()->GetViewManager();
        views->CreateStandardViews();
        for (ZynViewport* view : views->GetViewportList()) {
            if (view->viewType == 0)
                views->SetIdOfView1(view->id);
        }
        QVERIFY(views->GetViewport(views->GetIdOfView1()));
    }
    // Set after the project is made, so the row's range is the one in force at the release.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, zLow, 10);
    const double centre[3] = { 1.23456, 2.0, 0.0 };
    Scene scene(centre);
    QSignalSpy points(scene.style.GetPointer(), &ZynInteractorStyle::leftUpMousePos);
    // The centre pixel, so the point under it is `centre` itself; x = 1.23456 is then rounded to
    // three decimals.
    scene.release(200, 150);
    QCOMPARE(points.count(), 1);
    const std::array<double, 3> point = pointOf(points.first());
    QCOMPARE(point[0], 1.235);
    QCOMPARE(point[1], 2.0);
    // QCOMPARE allows doubles only a tiny relative difference, so an expected 0 has to be met
    // exactly.
    QCOMPARE(point[2], expectedZ);
}

void TestStyle::insertionOutsideLimitsOnlyReports()
{
    Scene scene;
    scene.style->SetTool(ZYN_TOOL_INSERT_CUBOID);
    // The point goes by reference: it is read as it is sent.
    QList<std::array<double, 4>> drawn;
    connect(scene.style.GetPointer(), &ZynInteractorStyle::drawObject, this,
        [&drawn](double& x, double& y, double& z, ZYN_OBJECT_TYPE type, bool) {
            drawn.append({ x, y, z, double(type) });
        });
    QSignalSpy highlighted(scene.style.GetPointer(), &ZynInteractorStyle::highlightObj);
    QSignalSpy refused(scene.style.GetPointer(), &ZynInteractorStyle::ShowPositionError);

    // Ten metres right of the centre: outside x limits -5..5, then inside.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-5, 5, -5, 5, -5, 5);
    scene.release(350, 150);
    // A refused position sends the error alone: neither an object to draw nor a highlight.
    QCOMPARE(refused.count(), 1);
    QCOMPARE(drawn.count(), 0);
    QCOMPARE(highlighted.count(), 0);

    scene.release(250, 150);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(drawn.count(), 1);
    // 50 pixels right of the centre are 50 / 15 = 3.3333 m, rounded to 3.333.
    QCOMPARE(drawn.first()[0], 3.333);
    QCOMPARE(drawn.first()[3], double(ZYN_CUBOID));
    QCOMPARE(highlighted.count(), 1);
}

void TestStyle::dragDistanceChoosesClickOrAreaPick()
{
    Scene scene;
    vtkNew<vtkCubeSource> cube;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(cube->GetOutputPort());
    vtkNew<vtkActor> box;
    box->SetMapper(mapper);
    // A cube of one metre at the origin covers about 15 x 15 pixels around (200, 150).
    scene.renderer->AddActor(box);
    scene.window->Render();
    scene.style->SetTool(ZYN_TOOL_SELECT);
    QSignalSpy clicks(scene.style.GetPointer(), &ZynInteractorStyle::pickObject);
    QSignalSpy areas(scene.style.GetPointer(), &ZynInteractorStyle::pickedActor);

    // 25 pixels: still a click, at the release point.
    scene.press(150, 100);
    scene.move(175, 100);
    scene.release(175, 100);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().at(0).toInt(), 175);
    QCOMPARE(areas.count(), 0);
    // The short drag must leave no rubber band behind for the next press.
    QCOMPARE(scene.style->GetRubberBandState(), int(ZynInteractorStyle::BandIdle));

    // 31 pixels diagonally over the cube: an area pick that finds it.
    scene.press(180, 130);
    scene.move(202, 152);
    scene.move(202, 153);
    scene.release(202, 153);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(areas.count(), 1);
    // The signal carries a pointer, not a copy of the list, so it is read before another pick can
    // change it.
    auto* props = areas.first().first().value<vtkProp3DCollection*>();
    QVERIFY(props);
    QCOMPARE(props->GetNumberOfItems(), 1);
    QCOMPARE(props->GetItemAsObject(0), static_cast<vtkObject*>(box.GetPointer()));
}

void TestStyle::wheelZoomsOnSeventhEventWithinPermission()
{
    Scene scene;
    vtkCamera* camera = scene.renderer->GetActiveCamera();
    scene.move(200, 150);
    const auto wheel = [&](int events, bool forward) {
        for (int i = 0; i < events; ++i)
            scene.event(200, 150,
                forward ? &vtkRenderWindowInteractor::MouseWheelForwardEvent
                        : &vtkRenderWindowInteractor::MouseWheelBackwardEvent);
    };
    wheel(6, true);
    // Six events only add up; the seventh changes the scale, once and by a factor of 1.1.
    QCOMPARE(camera->GetParallelScale(), 10.0);
    wheel(1, true);
    TARVEK_COMPARE_NEAR(camera->GetParallelScale(), 10.0 / 1.1, 1e-9);

    // Only zooming out allowed: seven forward events do nothing, the sixth backward one zooms.
    scene.style->SetZoomLimitState(1);
    const double scale = camera->GetParallelScale();
    wheel(7, true);
    QCOMPARE(camera->GetParallelScale(), scale);
    wheel(5, false);
    QCOMPARE(camera->GetParallelScale(), scale);
    wheel(1, false);
    // A larger parallel scale shows more ground, so zooming out multiplies: 10 / 1.1 = 9.09 goes
    // back to 10.
    TARVEK_COMPARE_NEAR(camera->GetParallelScale(), scale * 1.1, 1e-9);
}

void TestStyle::parallelZoomKeepsPointerPoint()
{
    Scene scene;
    QSignalSpy levels(scene.style.GetPointer(), &ZynInteractorStyle::saveZoomLevels);
    // Finds the world point under a pixel at the depth of the focal point. That point is projected
    // first only to learn its depth; the result is homogeneous and must be divided by its fourth
    // component.
    const auto worldAt = [&](int x, int y, double world[3]) {
        double focal[4];
        scene.renderer->GetActiveCamera()->GetFocalPoint(focal);
        scene.renderer->SetWorldPoint(focal[0], focal[1], focal[2], 1.0);
        scene.renderer->WorldToDisplay();
        const double depth = scene.renderer->GetDisplayPoint()[2];
        scene.renderer->SetDisplayPoint(x, y, depth);
        scene.renderer->DisplayToWorld();
        const double* w = scene.renderer->GetWorldPoint();
        for (int i = 0; i < 3; ++i)
            world[i] = w[i] / w[3];
    };
    double before[3], after[3];
    scene.move(310, 70);
    // Pixel (310, 70) is 110 right of and 80 below the centre, at about (7.33, -5.33). After the
    // first zoom the scale is 6.67, so the centre has to move to about (2.44, -1.78) to keep that
    // point under the pointer.
    worldAt(310, 70, before);
    for (double factor : { 1.5, 1.5, 0.4 }) {
        scene.style->Dolly(factor);
        worldAt(310, 70, after);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(
                std::abs(after[i] - before[i]) < 1e-6, qPrintable(QString::number(after[i] - before[i])));
    }
    QCOMPARE(levels.count(), 3);
    // Each Dolly() reports once, with the new parallel scale as argument 1. The factors multiply
    // to 0.9, so the last report is 11.11.
    TARVEK_COMPARE_NEAR(levels.last().at(1).toDouble(), 10.0 / (1.5 * 1.5 * 0.4), 1e-9);

    // The grid spacing follows the parallel scale within 0.01..6.
    scene.style->Dolly(1000.0);
    // The scale is now about 0.011; times 0.15 that gives 0.0017, which is raised to the lower
    // bound.
    QCOMPARE(scene.style->GetGridSpacing(), 0.01f);
    scene.style->Dolly(1.0 / 1e6);
    // The scale is now about 11111, which would give a spacing of some 1667; the upper bound holds
    // it at 6, and the handles follow.
    QCOMPARE(scene.style->GetGridSpacing(), 6.0f);
    QCOMPARE(scene.style->GetHandleScale(), 6.0);
}

void TestStyle::zoomAfterCameraMovedElsewhereStaysThere()
{
    // The pointer rests while the view moves the camera itself (a reset, a
    // view switch): the next wheel zoom starts from where the camera is now.
    Scene scene;
    vtkCamera* camera = scene.renderer->GetActiveCamera();
    scene.move(310, 70);
    // No mouse event follows the camera's move, so whatever the style remembers of the pointer's
    // ground point, about (7.33, -5.33), is out of date.
    camera->SetFocalPoint(40.0, 30.0, 0.0);
    camera->SetPosition(40.0, 30.0, 50.0);
    camera->SetParallelScale(5.0);
    const auto worldAt = [&](double world[3]) {
        // Any depth will do here: in a parallel view straight down, it changes only z.
        scene.renderer->SetDisplayPoint(310, 70, 0.5);
        scene.renderer->DisplayToWorld();
        const double* w = scene.renderer->GetWorldPoint();
        for (int i = 0; i < 3; ++i)
            world[i] = w[i] / w[3];
    };
    double before[3], after[3];
    // At scale 5 a metre is 30 pixels, so the point under the pointer is now about (43.67, 27.33),
    // and this is the one the zoom must keep.
    worldAt(before);
    for (int i = 0; i < 7; ++i)
        scene.event(310, 70, &vtkRenderWindowInteractor::MouseWheelForwardEvent);
    TARVEK_COMPARE_NEAR(camera->GetParallelScale(), 5.0 / 1.1, 1e-9);
    worldAt(after);
    for (int i = 0; i < 2; ++i)
        QVERIFY2(std::abs(after[i] - before[i]) < 1e-6, qPrintable(QString::number(after[i] - before[i])));
}

void TestStyle::orbitRefusalIsSharedByStyles()
{
    Scene first, second;
    first.style->SetTool(ZYN_TOOL_ORBIT);
    second.style->SetTool(ZYN_TOOL_ORBIT);
    first.move(200, 150); // the orbit tool follows the camera from here on
    vtkCamera* camera = first.renderer->GetActiveCamera();
    // A view-up vector with negative z means the camera has tipped over. No render or mouse event
    // comes before the checks, so the style has to answer the camera's change itself: it flattens
    // z to 0 and withdraws the permission.
    camera->SetViewUp(0.0, 0.6, -0.8);
    double up[3];
    camera->GetViewUp(up);
    QCOMPARE(up[2], 0.0);
    QVERIFY(!ZynInteractorStyle::IsOrbitAllowed());

    // The second style's camera was never touched; only the shared permission can stop it from
    // rotating.
    second.press(200, 150);
    QCOMPARE(second.style->GetState(), VTKIS_NONE);
    second.release(200, 150);

    // Above the horizon again: both may orbit.
    camera->SetViewUp(0.0, 0.6, 0.8);
    QVERIFY(ZynInteractorStyle::IsOrbitAllowed());
    second.press(200, 150);
    QCOMPARE(second.style->GetState(), VTKIS_ROTATE);
    second.release(200, 150);
}

void TestStyle::selectToolKeepsSelectionMode()
{
    Scene scene;
    scene.style->SetSelectionMode(ZYN_TOOL_SELECT_VERTEX);
    scene.style->SetTool(ZYN_TOOL_SELECT);
    // The plain select tool gives way to the selection mode in force, so picking vertices survives
    // a return to it.
    QCOMPARE(scene.style->GetTool(), ZYN_TOOL_SELECT_VERTEX);
    scene.style->SetSelectionMode(7); // ignored
    QCOMPARE(scene.style->GetSelectionMode(), int(ZYN_TOOL_SELECT_VERTEX));
    // The ignored value must not shift the history either: the previous mode is still the one from
    // before the vertex mode.
    QCOMPARE(scene.style->GetPreviousSelectionMode(), int(ZYN_TOOL_SELECT));
}

void TestStyle::gizmoReadsSpacingAndWorkPlane()
{
    Scene scene;
    // Declared after the scene, so the object and its actors are destroyed while the renderer and
    // interactor still exist.
    RecordingObject owner;
    owner.Update({ scene.interactor }, true);
    ZynActor* actor = owner.GetMainActor(0);
    scene.renderer->AddActor(actor);
    actor->SetAxesIndicatorState(1);
    ZynAxesIndicator* gizmo = actor->GetAxesIndicator();
    QVERIFY(gizmo->GetEnabled());

    // The handles take the grid spacing (parallel scale 10 x 0.15); the
    // centre ball stays within a quarter of the object's middle side, so a
    // small object shows around it and a flat one keeps a ball to grab.
    QCOMPARE(scene.style->UpdateGridSpacing(), 1.5f);
    // Measures the actor anew at each call, so it follows SetScale() below. Sorting puts the
    // middle side at index 1, whichever axis it lies on.
    const auto middleSide = [actor] {
        double bounds[6];
        actor->GetBounds(bounds);
        double sides[3] = { bounds[1] - bounds[0], bounds[3] - bounds[2], bounds[5] - bounds[4] };
        std::sort(std::begin(sides), std::end(sides));
        return sides[1];
    };
    gizmo->ScaleHandles();
    QCOMPARE(gizmo->GetHandleActor(0)->GetScale()[0], 1.5);
    // With a side of zero the comparison for the ball would expect a scale of zero and prove
    // nothing.
    QVERIFY(middleSide() > 0.0);
    QCOMPARE(gizmo->GetHandleActor(6)->GetScale()[0], std::min(1.5, middleSide()));
    actor->SetScale(100.0, 100.0, 0.001); // a floor: wide, nearly no thickness
    gizmo->ScaleHandles();
    // The middle side of the floor is one of its wide ones, so the spacing is the smaller bound.
    // Taking the thinnest side instead would shrink the ball to almost nothing.
    QVERIFY(middleSide() > 1.5);
    QCOMPARE(gizmo->GetHandleActor(6)->GetScale()[0], 1.5);
    actor->SetScale(1.0, 1.0, 1.0);

    const double origin[3] = { 0, 0, 0 }, normal[3] = { 1, 0, 0 };
    scene.style->SetWorkPlane(origin, normal);
    double read[3];
    // Read through the base class, so the plane set on the style is shown to arrive at that
    // interface too.
    static_cast<ZynGizmoStyle*>(scene.style.GetPointer())->GetWorkPlaneNormal(read);
    QCOMPARE(read[0], 1.0);
    QCOMPARE(read[2], 0.0);
    QCOMPARE(scene.style->GetWorkingPlane(), scene.style->GetWorkPlane());
    // Takes the actors out of the renderer before `owner`, which is destroyed first, lets go of
    // them.
    scene.renderer->RemoveAllViewProps();
}

void TestStyle::keysChangeNothing()
{
    // VTK's own bindings: w wireframe, r reset camera, 3 stereo, s surface, p pick.
    Scene scene;
    vtkNew<vtkCubeSource> cube;
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(cube->GetOutputPort());
    vtkNew<vtkActor> box;
    box->SetMapper(mapper);
    scene.renderer->AddActor(box);
    double position[3];
    // Kept to detect a camera reset: fitting the view to this small cube would bring the camera
    // from z = 50 down to a few metres.
    scene.renderer->GetActiveCamera()->GetPosition(position);
    for (char key : { 'w', 'r', '3', 'f', 'p' }) {
        scene.interactor->SetKeyCode(key);
        // VTK handles these shortcuts on the character event, so no key press or release is needed
        // to trigger them.
        scene.interactor->CharEvent();
    }
    QCOMPARE(box->GetProperty()->GetRepresentation(), VTK_SURFACE);
    QCOMPARE(scene.window->GetStereoRender(), 0);
    double after[3];
    scene.renderer->GetActiveCamera()->GetPosition(after);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(after[i], position[i]);
}

QTEST_MAIN(TestStyle)
#include "tst_style.moc"
