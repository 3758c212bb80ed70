// The model-space view's picking, keys, commands, context menu, snapping and
// free drawing, driven under Xvfb through QTest and the style's handlers.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynElementPlacement.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkCallbackCommand.h>
#include <vtkCamera.h>
#include <vtkCellArray.h>
#include <vtkCubeSource.h>
#include <vtkLineSource.h>
#include <vtkMatrix4x4.h>
#include <vtkPlaneSource.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3DCollection.h>
#include <vtkRenderWindow.h>

#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

namespace {

// A canvas without windows, in which the tests register their views.
class ViewCanvas : public ZynCanvasWindows
{
public:
    // Registers itself as the canvas that ZynCanvasWindows::Instance() returns, so the views and
    // tests reach this object. The destructor withdraws it, which means it has to outlive the
    // tests that use it.
    ViewCanvas() { SetInstanceForTesting(this); }
    ~ViewCanvas() override { SetInstanceForTesting(nullptr); }
};

// Null while no project is active; addCuboid depends on that to decide whether to create one.
ZynProject* project()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

// Most tests call the view's handlers directly with display coordinates, while key, wheel and
// enter tests send Qt events to the widget. Results are read from the project's selection, from
// the view's markers, menus and tool, and from signal spies. viewWithTwoCuboids gives the common
// scene: a registered and rendered view with cuboids that the tests address by known world
// corners, which displayOf turns into pixels. Each test owns its view, and cleanup then empties
// the canvas slots and closes the projects.
class TestViewPicking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void markerSphereIsSharedAndContrastFollowsBackground();
    void outlineOfCuboidIsItsFirstEightPoints();
    void clickSelectsAndCtrlClickRemoves();
    void displayBoxCrossing();
    void rubberBandWithSubtractWarns();
    void trimClicksRemoveOnlyPieces();
    void panAndOrbitCursorsLoad();
    void tapePicksRestartCleanly();
    void keys_data();
    void keys();
    void altSevenWhileFreeDrawing();
    void wheelAccumulatesNotches();
    void contextMenuEntries();
    void snappingCycles();
    void midPointSnapsInMagenta();
    void impactPointLabel();
    void freeDrawClosesWithC();
    void snapMarkerCentreReplacesInsertPosition();
    void refusedMenuInsertStillPicks();
    void resetChoiceDeletesDrawing();
    void orbitToFaceTurnsCamera();
    void loudspeakerMenuEntries();
    void selectVertexIgnoresUnlistedOctagonPoint();

private:
    std::unique_ptr<ZynModelSpaceView> newView(int cameraType, ZYN_CANVAS_POSITION index, bool shown);
    QString addCuboid(double x);
    // A shown top view framing everything, with two picked-free cuboids at x = 0 and 10.
    std::unique_ptr<ZynModelSpaceView> viewWithTwoCuboids(QStringList& ids, int cameraType = 1);
    static QPoint displayOf(ZynModelSpaceView* view, const double world[3]);
    static QStringList menuTexts(QMenu* menu);
};

void TestViewPicking::initTestCase()
{
    ZynMachineKey::setKeyForTesting("view-picking-test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestViewPicking::init()
{
    // These limits are process-wide, so they are restored before each test to the range in which
    // the scenes below are built.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestViewPicking::cleanup()
{
    // Tests register raw pointers to views they own, and those views are destroyed when the test
    // function returns. Emptying the slots before the projects close keeps closing from reaching a
    // view of the finished test.
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        canvas->SetView(i, nullptr);
    // Releases the lock whatever state the test left it in, since the canvas object is shared by
    // all tests in the run.
    canvas->SetRenderLock(false);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// The caller owns the view. A null result means that the shown window was not exposed in time, so
// callers asking for a shown view check it before use. Initialize runs after the exposure, when
// the native window already exists.
std::unique_ptr<ZynModelSpaceView> TestViewPicking::newView(
    int cameraType, ZYN_CANVAS_POSITION index, bool shown)
{
    auto view = std::make_unique<ZynModelSpaceView>(nullptr, cameraType);
    view->resize(400, 300);
    if (shown) {
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            return nullptr;
    }
    view->Initialize(index);
    return view;
}

QString TestViewPicking::addCuboid(double x)
{
    // The project is created on first use, so two calls in one test put both cuboids into the same
    // project.
    if (!project())
        ZynProjectManager::GetInstance()->CreateProject(QString());
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = x;
    return project()->AddObject(request).id;
}

void TestViewPicking::markerSphereIsSharedAndContrastFollowsBackground()
{
    auto view = newView(0, ZYN_VIEWPORT_1, false);
    // The mapper does not exist until CreateMarkerSphere is called, and a second call must keep
    // the same one so that markers can share it.
    QVERIFY(!view->GetMarkerSphereMapper());
    view->CreateMarkerSphere();
    vtkPolyDataMapper* mapper = view->GetMarkerSphereMapper();
    QVERIFY(mapper);
    view->CreateMarkerSphere();
    QCOMPARE(view->GetMarkerSphereMapper(), mapper);
    // The mapper's input is brought up to date before its bounds are read. The extent of -0.25 to
    // 0.25 in x corresponds to a radius of 0.25, with a tolerance of 0.001 for the faceted sphere.
    mapper->Update();
    double bounds[6];
    mapper->GetInput()->GetBounds(bounds);
    QVERIFY2(std::abs(bounds[1] - 0.25) < 1e-3 && std::abs(bounds[0] + 0.25) < 1e-3,
        qPrintable(QString::number(bounds[0]) + " " + QString::number(bounds[1])));

    // Starts at mid grey, whose sum is 1.5, so a call that left the colour alone would fail. The
    // sum is 0 for black, expected without a project and with backgroundMode off, and 3 for white,
    // expected with it on.
    double colour[3] = { 0.5, 0.5, 0.5 };
    ZynModelSpaceView::GetContrastColor(colour);
    QCOMPARE(colour[0] + colour[1] + colour[2], 0.0);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    project()->GetSettings()->backgroundMode = true;
    ZynModelSpaceView::GetContrastColor(colour);
    QCOMPARE(colour[0] + colour[1] + colour[2], 3.0);
    project()->GetSettings()->backgroundMode = false;
    ZynModelSpaceView::GetContrastColor(colour);
    QCOMPARE(colour[0] + colour[1] + colour[2], 0.0);
}

void TestViewPicking::outlineOfCuboidIsItsFirstEightPoints()
{
    QVERIFY(!ZynModelSpaceView::GetOutlinePolyData(nullptr));
    const QString id = addCuboid(3.0);
    ZynObject* cuboid = project()->GetObject(id);
    QVERIFY(cuboid);
    vtkSmartPointer<vtkPolyData> full = cuboid->GetTransformedOutput();
    // More than eight points are required in the full output, otherwise the comparison below could
    // not tell the outline from a plain copy.
    QVERIFY(full && full->GetNumberOfPoints() > 8);
    vtkSmartPointer<vtkPolyData> outline = ZynModelSpaceView::GetOutlinePolyData(cuboid);
    QVERIFY(outline);
    QCOMPARE(outline->GetNumberOfPoints(), vtkIdType(8));
    // Comparing index by index checks the order of the points as well as their positions, which
    // matters to code that joins them into edges by index.
    for (vtkIdType i = 0; i < 8; ++i) {
        double a[3], b[3];
        full->GetPoint(i, a);
        outline->GetPoint(i, b);
        QCOMPARE(a[0], b[0]);
        QCOMPARE(a[1], b[1]);
        QCOMPARE(a[2], b[2]);
    }
}

// Fills ids in a fixed order: ids[0] is the cuboid at x = 0 and ids[1] the one at x = 10. Each
// measures 5 by 10 by 2, so they cover x from -2.5 to 2.5 and from 7.5 to 12.5, with a gap
// between. Tests use these corners and that gap. The result is null if the window was not exposed.
std::unique_ptr<ZynModelSpaceView> TestViewPicking::viewWithTwoCuboids(QStringList& ids, int cameraType)
{
    ids = QStringList { addCuboid(0.0), addCuboid(10.0) };
    auto view = newView(cameraType, ZYN_VIEWPORT_1, true);
    if (!view)
        return nullptr;
    ZynCanvasWindows::Instance()->SetView(0, view.get());
    for (const QString& id : ids) {
        ZynObject* object = project()->GetObject(id);
        // The object is updated for this view's interactor before its actor is fetched and added
        // to the view.
        object->Update({ view->interactor() }, false);
        view->AddActor(object->GetActor(), false, true);
    }
    // These bounds enclose both cuboids with a margin. The render afterwards applies the camera,
    // on which picking and displayOf both depend.
    double bounds[6] = { -4, 14, -7, 7, -2, 2 };
    view->GetRenderer()->ResetCamera(bounds);
    view->Render();
    return view;
}

// Projects a world point with the current camera, so the result is stale after any camera change.
// VTK display pixels count from the lower left corner, unlike Qt's, so these points go to the
// view's handlers and not into Qt mouse events. Adding 0.5 before truncating rounds to the nearest
// pixel: 10.6 gives 11.
QPoint TestViewPicking::displayOf(ZynModelSpaceView* view, const double world[3])
{
    vtkRenderer* renderer = view->GetRenderer();
    renderer->SetWorldPoint(world[0], world[1], world[2], 1.0);
    renderer->WorldToDisplay();
    const double* d = renderer->GetDisplayPoint();
    return QPoint(int(d[0] + 0.5), int(d[1] + 0.5));
}

// Collects top-level entries alone; a sub-menu contributes its title and not its contents. The
// texts keep their leading spaces, so comparisons must include them.
QStringList TestViewPicking::menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

void TestViewPicking::clickSelectsAndCtrlClickRemoves()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    QSignalSpy highlighted(view.get(), &ZynModelSpaceView::objectsHighlighted);
    const double centre[3] = { 10.0, 0.0, 0.0 };
    const QPoint p = displayOf(view.get(), centre);
    view->onPickPrimitive(p.x(), p.y(), ZYN_TOOL_SELECT, false);
    QCOMPARE(project()->GetPickedObjectIds(), QList<QString>({ ids[1] }));
    QCOMPARE(highlighted.count(), 1);

    // The handler is called without a key event, so Control is set on the interactor itself and
    // cleared right after the click.
    view->interactor()->SetControlKey(1);
    view->onPickPrimitive(p.x(), p.y(), ZYN_TOOL_SELECT, false);
    view->interactor()->SetControlKey(0);
    QVERIFY(project()->GetPickedObjectIds().isEmpty());
    // Emptying the selection is announced as well, so the second click raises the count from 1 to
    // 2.
    QCOMPARE(highlighted.count(), 2);
}

void TestViewPicking::displayBoxCrossing()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    ZynObject* cuboid = project()->GetObject(ids[0]);
    // Builds a square of the given half width in pixels around a world point on the cuboids' top
    // face, z = 1.
    auto boxAround = [&](double x, double y, int half) {
        const double world[3] = { x, y, 1.0 };
        const QPoint p = displayOf(view.get(), world);
        return view->ObjectCrossesDisplayBox(cuboid, p.x() - half, p.y() - half, p.x() + half, p.y() + half);
    };
    // x = 2.5 is the right edge of the cuboid at 0, so a box 12 pixels wide there is crossed by
    // the outline. With a half width of 1000 the box is far larger than the 400 by 300 view; the
    // outline lies wholly inside and crosses nothing, so the answer is false.
    QVERIFY(boxAround(2.5, 0.0, 6)); // over an edge
    QVERIFY(!boxAround(0.0, 0.0, 1000)); // the whole outline inside the box
    QVERIFY(!view->ObjectCrossesDisplayBox(nullptr, 0, 0, 10, 10));
}

void TestViewPicking::rubberBandWithSubtractWarns()
{
    // Created before the view so that it is in place to record the warning, and destroyed after
    // the view.
    FakeMessageHandler messages;
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    view->SetActiveTool(ZYN_TOOL_SUBTRACT);
    QSignalSpy tools(view.get(), &ZynModelSpaceView::selectTool);
    vtkNew<vtkProp3DCollection> band;
    // A rubber band hands over the actors it caught. Both cuboids are in it, while Subtract works
    // with a single object.
    for (const QString& id : ids)
        band->AddItem(project()->GetObject(id)->GetActor());
    view->onActorPicked(band);
    // The two objects stay picked although the operation is refused; the refusal shows as one
    // message and a request for the select tool.
    QCOMPARE(project()->GetPickedObjectCount(), 2);
    QCOMPARE(int(messages.messages.size()), 1);
    QCOMPARE(messages.messages[0].text, QString("Select any one 3D object to perform Subtract"));
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.first().first().value<ZynTools>(), ZYN_TOOL_SELECT);

    // A further subtract pick with no operation pending reports nothing (0 would mean done).
    QVERIFY(!project()->GetModifierOperation());
    QSignalSpy results(view.get(), &ZynModelSpaceView::subtractResult);
    // The tool is set again before each attempt, because a pick may switch it. One attempt calls
    // the handler directly and the other goes through a band with a single actor; neither may emit
    // a result.
    view->SetActiveTool(ZYN_TOOL_SUBTRACT);
    view->subtractSelectedObject(project()->GetObject(ids.first()));
    vtkNew<vtkProp3DCollection> one;
    one->AddItem(project()->GetObject(ids.first())->GetActor());
    view->SetActiveTool(ZYN_TOOL_SUBTRACT);
    view->onActorPicked(one);
    QCOMPARE(results.count(), 0);
}

void TestViewPicking::panAndOrbitCursorsLoad()
{
    // A QPixmap built from a missing resource path is null rather than an error. The images are
    // available because main initialises the resource.
    for (const char* name : { ":/Images/pan.png", ":/Images/pan_on-click.png", ":/Images/orbit.png" })
        QVERIFY2(!QPixmap(QString::fromLatin1(name)).isNull(), name);
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    // Both icon states must give the widget a bitmap cursor with real pixels, since a null pixmap
    // would leave no usable cursor.
    for (int state : { 1, 0 }) {
        view->ChangePanIcon(state);
        QCOMPARE(view->cursor().shape(), Qt::BitmapCursor);
        QVERIFY(!view->cursor().pixmap().isNull());
    }
}

void TestViewPicking::tapePicksRestartCleanly()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    const double a[3] = { 12.5, 5.0, 1.0 };
    const double b[3] = { 2.5, 5.0, 1.0 };
    const double c[3] = { 7.5, -5.0, 1.0 };
    double unused[3] = { 0, 0, 0 };
    // Mimics the user's order: the hover places marker 2 at the snapped point, then the pick uses
    // that point. The three points passed in are top corners of the cuboids, so the hover has
    // something to snap to.
    auto hoverAndPick = [&](const double* world) {
        const QPoint p = displayOf(view.get(), world);
        view->onSnapDistanceMeasure(p.x(), p.y(), unused, ZYN_TOOL_DISTANCE_TAPE);
        QVERIFY(view->GetTapeMarker(2));
        view->onPickPrimitive(p.x(), p.y(), ZYN_TOOL_DISTANCE_TAPE, false);
    };
    // An existing prop is not enough; it must also be in the renderer to be visible.
    auto shown = [&](vtkProp* prop) { return prop && view->GetRenderer()->HasViewProp(prop); };

    // Marker 0 is the start of the tape and marker 1 its end. After one pick there is a start and
    // no line; the second pick adds the end, the line and the label.
    hoverAndPick(a);
    QVERIFY(shown(view->GetTapeMarker(0)));
    QVERIFY(!view->GetTapeLine());
    hoverAndPick(b);
    QVERIFY(shown(view->GetTapeMarker(1)));
    QVERIFY(shown(view->GetTapeLine()) && shown(view->GetTapeLabel()));

    // A third pick starts a new tape: the old one and the hover marker go, the new start shows.
    hoverAndPick(c);
    QVERIFY(shown(view->GetTapeMarker(0)));
    QVERIFY(!view->GetTapeMarker(1) && !view->GetTapeMarker(2));
    QVERIFY(!view->GetTapeLine() && !view->GetTapeLabel());
}

void TestViewPicking::trimClicksRemoveOnlyPieces()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    // Adds two parallel lines at y = -3 and y = 3. At x = 5 they run through the gap between the
    // cuboids, so a click there meets a line with no cuboid in front of it.
    for (double y : { -3.0, 3.0 }) {
        vtkNew<vtkLineSource> line;
        line->SetPoint1(0, y, 0);
        line->SetPoint2(10, y, 0);
        line->Update();
        auto piece = std::make_unique<ZynTrimPiece>();
        piece->polyData = line->GetOutput();
        vtkNew<vtkPolyDataMapper> mapper;
        mapper->SetInputData(piece->polyData);
        piece->actor = vtkSmartPointer<vtkActor>::New();
        piece->actor->SetMapper(mapper);
        piece->pickable = 1;
        // The piece moves into the view, so the pointer is empty afterwards and the test reads it
        // back through GetTrimPreview.
        view->AddTrimPreviewPiece(std::move(piece));
    }
    vtkActor* second = view->GetTrimPreview()[1]->actor;
    // This point lies 1.5 units from the nearer line, so a click there must leave both pieces in
    // place.
    const double empty[3] = { 5.0, 4.5, 0.0 };
    QPoint p = displayOf(view.get(), empty);
    view->onPickPrimitive(p.x(), p.y(), ZYN_TOOL_TRIM, false);
    QCOMPARE(int(view->GetTrimPreview().size()), 2);
    const double onFirst[3] = { 5.0, -3.0, 0.0 };
    p = displayOf(view.get(), onFirst);
    view->onPickPrimitive(p.x(), p.y(), ZYN_TOOL_TRIM, false);
    QCOMPARE(int(view->GetTrimPreview().size()), 1);
    // Compares the actor and not just the count, so that removing the wrong piece would be
    // noticed.
    QCOMPARE(view->GetTrimPreview()[0]->actor.GetPointer(), second);
}

// Each row gives a key with modifiers, the signal to watch, how often it must be emitted and
// whether the camera must zoom. An empty signal name means none is watched. Many rows pair a
// Control shortcut with its Shift variant, because the extra modifier must not be ignored: Control
// with = zooms, and Control and Shift with = does nothing.
void TestViewPicking::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("zooms");
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("ctrl+shift+z does nothing")
        << int(Qt::Key_Z) << ctrlShift << "RefreshAdvancedProperties" << 0 << false;
    QTest::newRow("ctrl+z undoes") << int(Qt::Key_Z) << int(Qt::ControlModifier)
                                   << "RefreshAdvancedProperties" << 2 << false;
    QTest::newRow("ctrl+shift+r clears") << int(Qt::Key_R) << ctrlShift << "clearPrediction" << 1 << false;
    QTest::newRow("ctrl+r starts") << int(Qt::Key_R) << int(Qt::ControlModifier) << "startPrediction" << 1
                                   << false;
    QTest::newRow("ctrl+shift+= nothing") << int(Qt::Key_Equal) << ctrlShift << "" << 0 << false;
    QTest::newRow("ctrl+shift++ zooms") << int(Qt::Key_Plus) << ctrlShift << "" << 0 << true;
    QTest::newRow("ctrl+= zooms") << int(Qt::Key_Equal) << int(Qt::ControlModifier) << "" << 0 << true;
    QTest::newRow("ctrl+shift+- nothing") << int(Qt::Key_Minus) << ctrlShift << "" << 0 << false;
    QTest::newRow("ctrl+0 extents") << int(Qt::Key_0) << int(Qt::ControlModifier) << "ZoomToExtentsSignal"
                                    << 1 << false;
    QTest::newRow("ctrl+shift+g nothing") << int(Qt::Key_G) << ctrlShift << "onGroupSignal" << 0 << false;
    QTest::newRow("alt+1 cuboid") << int(Qt::Key_1) << int(Qt::AltModifier) << "CuboidInsertSignal" << 1
                                  << false;
    QTest::newRow("shift+i outside development")
        << int(Qt::Key_I) << int(Qt::ShiftModifier) << "RefreshCanvas" << 0 << false;
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "deletePress" << 1 << false;
}

void TestViewPicking::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, signal);
    QFETCH(int, count);
    QFETCH(bool, zooms);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    auto view = newView(0, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    std::unique_ptr<QSignalSpy> spy;
    if (!signal.isEmpty()) {
        // Turns the bare name from the table into a full signature. RefreshAdvancedProperties
        // takes a bool and the other listed signals take nothing, so a new row with another
        // parameter list needs a case here. An unknown name gives a negative index and fails the
        // test.
        const int index = view->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(
            qPrintable(signal + (signal == "RefreshAdvancedProperties" ? "(bool)" : "()"))));
        QVERIFY(index >= 0);
        // The leading 2 is the code Qt's SIGNAL macro puts before a signature; the string form of
        // QSignalSpy expects it.
        spy = std::make_unique<QSignalSpy>(
            view.get(), qPrintable(QString("2") + view->metaObject()->method(index).methodSignature()));
    }
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    // The sum changes whether a zoom alters the parallel scale or moves the camera, so one number
    // covers both projections.
    const double before = camera->GetParallelScale() + camera->GetDistance();
    QTest::keyClick(view.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (spy)
        QCOMPARE(spy->count(), count);
    const double after = camera->GetParallelScale() + camera->GetDistance();
    QCOMPARE(after != before, zooms);
}

void TestViewPicking::altSevenWhileFreeDrawing()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    auto view = newView(0, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    QSignalSpy freeDraw(view.get(), &ZynModelSpaceView::FreeDrawInsertSignal);
    // With free drawing already on, Alt+7 must not ask for it again. After Escape ends it, the
    // same keys emit the signal once and turn drawing back on.
    view->freeDrawClicked(true);
    QTest::keyClick(view.get(), Qt::Key_7, Qt::AltModifier);
    QCOMPARE(freeDraw.count(), 0);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    QTest::keyClick(view.get(), Qt::Key_7, Qt::AltModifier);
    QCOMPARE(freeDraw.count(), 1);
    QVERIFY(view->IsFreeDrawing());

    // A preview view never asks for the tools on enter; a window view does.
    QSignalSpy windowEnter(view.get(), &ZynModelSpaceView::enableToolsForOS);
    QEvent enter(QEvent::Enter);
    // The event is delivered directly, so the test does not depend on where the pointer is, and
    // the preview view need not be shown to receive it.
    QApplication::sendEvent(view.get(), &enter);
    QCOMPARE(windowEnter.count(), 1);
    auto preview = newView(0, ZYN_PREVIEW_VIEW, false);
    preview->SetViewName("PreviewForObjectSettings");
    QSignalSpy previewEnter(preview.get(), &ZynModelSpaceView::enableToolsForOS);
    QApplication::sendEvent(preview.get(), &enter);
    QCOMPARE(previewEnter.count(), 0);
}

void TestViewPicking::wheelAccumulatesNotches()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    auto view = newView(0, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    ZynViewport* saved = project()->GetViewManager()->CreateViewport(1, QStringLiteral("Mine"), false, false);
    // Showing a saved view sets the style's zoom permission to 2, which the first series of
    // notches below depends on.
    view->ShowSavedView(saved->id);
    QCOMPARE(view->GetInteractorStyle()->GetZoomLimitState(), 2);
    QSignalSpy steps(view.get(), &ZynModelSpaceView::viewPointModified);
    const QPoint centre(view->width() / 2, view->height() / 2);
    // A delta of 120 is one standard wheel notch. The pixel delta stays empty, so the view has to
    // work from the angle delta.
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(centre), QPointF(view->mapToGlobal(centre)), QPoint(), QPoint(0, delta),
            Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &event);
    };
    // One large delta gives a single step and leaves 60 in the accumulator. A zero delta must
    // neither step nor disturb that remainder.
    wheel(240);
    QCOMPARE(view->GetWheelAccumulator(), 60);
    QCOMPARE(steps.count(), 1);
    wheel(0);
    QCOMPARE(steps.count(), 1);
    QCOMPARE(view->GetWheelAccumulator(), 60);

    // Seven notches: seven view steps and, with permission 2, one style step.
    wheel(-60);
    steps.clear();
    QSignalSpy firstStyleSteps(view->GetInteractorStyle(), &ZynInteractorStyle::viewPointModified);
    for (int i = 0; i < 7; ++i)
        wheel(120);
    // The view's signal counts the style's step too: seven steps of its own plus one from the
    // style make 8.
    QCOMPARE(steps.count(), 8);
    QCOMPARE(firstStyleSteps.count(), 1);
    // The grid resets the permission after every zoom: set it before each notch.
    steps.clear();
    QSignalSpy styleSteps(view->GetInteractorStyle(), &ZynInteractorStyle::viewPointModified);
    for (int i = 0; i < 7; ++i) {
        // With permission 1 the style takes no step of its own, so seven notches give exactly
        // seven view steps.
        view->GetInteractorStyle()->SetZoomLimitState(1);
        wheel(120);
    }
    QCOMPARE(styleSteps.count(), 0);
    QCOMPARE(steps.count(), 7);
}

void TestViewPicking::contextMenuEntries()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    view->SetActiveTool(ZYN_TOOL_SELECT);
    project()->SetPickedObjectIds(ids);
    // The caller owns the returned menu. Holding it in a unique_ptr means each reset below deletes
    // the previous menu, and pointers taken to its sub-menus must not be used after that.
    std::unique_ptr<QMenu> menu(view->BuildPopupMenu(5, 5, true));
    QVERIFY(menu);
    QStringList texts = menuTexts(menu.get());
    // With two objects picked the menu starts with the clipboard entries, and the insert, tool and
    // modifier sub-menus are left out.
    QCOMPARE(texts.mid(0, 2), QStringList({ "    Cut", "    Copy" }));
    QVERIFY(!texts.contains("    Insert Primitives"));
    QVERIFY(!texts.contains("    Tools"));
    QVERIFY(!texts.contains("    Modifiers"));
    QVERIFY(!texts.contains("    Insert Loudspeaker System"));

    // One object: the insert sub-menus, the snapping sub-menu ticks type 2.
    project()->SetPickedObjectIds({ ids[0] });
    view->OnSnappingToolClick(ZYN_SNAP_GEOMETRY);
    menu.reset(view->BuildPopupMenu(5, 5, true));
    texts = menuTexts(menu.get());
    QCOMPARE(texts.first(), QString("    Edit Geometry Properties"));
    QVERIFY(texts.contains("    Insert Primitives"));
    QMenu* snapping = nullptr;
    QMenu* tools = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == "    Select Snapping Tool")
            snapping = action->menu();
        if (action->text() == "    Tools")
            tools = action->menu();
    }
    QVERIFY(snapping && tools);
    // The sub-menu's own title carries a tick while snapping is on, apart from the tick on the
    // chosen type inside it.
    QVERIFY(snapping->menuAction()->isChecked());
    QCOMPARE(snapping->menuAction()->property("MenuAction").toBool(), true);
    // Checks all entries, so a second ticked type fails as well as a missing one.
    for (QAction* action : snapping->actions())
        QCOMPARE(action->isChecked(), action->text() == "    Tarvek 3D Geometries");
    QMenu* mirror = nullptr;
    for (QAction* action : tools->actions())
        if (action->text() == "    Mirror")
            mirror = action->menu();
    QVERIFY(mirror);
    QAction* flip = mirror->actions().last();
    QCOMPARE(flip->text(), QString(" Flip Object"));
    QCOMPARE(flip->property("NoClose").toBool(), true);
    // Flipping starts switched on. Triggering the entry twice brings it back, which shows that it
    // toggles the view's setting and does not merely set it.
    QVERIFY(view->getFlipMirroredObject());
    flip->trigger();
    QVERIFY(!view->getFlipMirroredObject());
    flip->trigger();
    QVERIFY(view->getFlipMirroredObject());
    // Triggering the ticked title itself switches snapping off, whichever type was chosen.
    snapping->menuAction()->trigger();
    QCOMPARE(view->GetSnapType(), ZYN_SNAP_NONE);

    // Free drawing in progress: End Drawing, and Close Geometry from 4 points
    // (the fixed ones and the rubber-band point) on.
    view->SetActiveTool(ZYN_TOOL_FREE_DRAW);
    double x = 0, y = 20, z = 0;
    view->OnFreeDrawObject(x, y, z);
    QCOMPARE(view->GetActiveTool(), ZYN_TOOL_FREE_DRAWING);
    view->AddPointToFreeDraw(3, 20, 0, ZYN_FREE_DRAW_ADD_POINT);
    auto* drawing = dynamic_cast<ZynFreeDraw*>(project()->GetFreeDrawObject());
    QVERIFY(drawing);
    // The start point, the point just added and the rubber-band point make 3, one short of what
    // Close Geometry needs. The next point added brings it to 4.
    QCOMPARE(drawing->GetLocalPoints()->GetNumberOfPoints(), vtkIdType(3));
    menu.reset(view->BuildPopupMenu(5, 5, true));
    QCOMPARE(menuTexts(menu.get()), QStringList({ "    End Drawing" }));
    view->AddPointToFreeDraw(3, 23, 0, ZYN_FREE_DRAW_ADD_POINT);
    menu.reset(view->BuildPopupMenu(5, 5, true));
    QCOMPARE(menuTexts(menu.get()), QStringList({ "    Close Geometry", "    End Drawing" }));
}

void TestViewPicking::snappingCycles()
{
    auto view = newView(0, ZYN_VIEWPORT_1, false);
    // The sequence begins after no snapping, the state of a new view, and ends there, so four
    // calls make a full round. The style's flag must follow at each step and is off for that last
    // state alone.
    const ZYN_SNAP_TYPE order[] = { ZYN_SNAP_DRAWINGS, ZYN_SNAP_GEOMETRY, ZYN_SNAP_BOTH, ZYN_SNAP_NONE };
    for (ZYN_SNAP_TYPE expected : order) {
        view->CycleSnappingTool();
        QCOMPARE(view->GetSnapType(), expected);
        QCOMPARE(view->GetInteractorStyle()->GetSnappingEnabled(), expected != ZYN_SNAP_NONE);
    }
}

void TestViewPicking::midPointSnapsInMagenta()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    // A drawing's mid point in front of the cuboids.
    ZynDXFModel drawing(QStringLiteral("unused.dxf"));
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(5.0, 3.0, 1.5);
    vtkNew<vtkPolyData> data;
    data->SetPoints(points);
    // Points without cells are not drawn and cannot be picked, so the mid point gets a vertex
    // cell.
    vtkNew<vtkCellArray> verts;
    const vtkIdType id = 0;
    verts->InsertNextCell(1, &id);
    data->SetVerts(verts);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(data);
    vtkNew<ZynActor> mid;
    mid->SetMapper(mapper);
    // The snapping code tells a drawing's points from other actors by owner and tag, so this
    // hand-made actor needs both.
    mid->SetOwner(&drawing);
    mid->SetTag("MID_POINT");
    view->GetRenderer()->AddActor(mid);
    const double world[3] = { 5.0, 3.0, 1.5 };
    const QPoint p = displayOf(view.get(), world);
    double unused[3] = { 0, 0, 0 };

    view->OnSnappingToolClick(ZYN_SNAP_DRAWINGS);
    view->onSnapDXFObject(p.x(), p.y(), unused, ZYN_TOOL_DRAWING_SNAP);
    QVERIFY(view->IsSnapMarkerShown());
    QCOMPARE(view->GetSnapText(), QString("Mid Point"));
    const double* colour = vtkActor::SafeDownCast(view->GetSnapMarker())->GetProperty()->GetColor();
    QCOMPARE(colour[0], 1.0);
    QCOMPARE(colour[1], 0.0);
    QCOMPARE(colour[2], 1.0);

    // Drawings only over a cuboid corner alone: no marker.
    const double corner[3] = { 12.5, 5.0, 1.0 };
    const QPoint c = displayOf(view.get(), corner);
    // A marker from the previous hover is still shown at this moment, so the check also proves
    // that a hover without a match removes it.
    view->onSnapDXFObject(c.x(), c.y(), unused, ZYN_TOOL_DRAWING_SNAP);
    QVERIFY(!view->IsSnapMarkerShown());
    QVERIFY(!view->GetSnapMarker());

    // Switching off removes a shown marker.
    view->onSnapDXFObject(p.x(), p.y(), unused, ZYN_TOOL_DRAWING_SNAP);
    QVERIFY(view->IsSnapMarkerShown());
    // The snapping type is drawings here, so three steps pass through geometry and both and arrive
    // at none.
    view->CycleSnappingTool();
    view->CycleSnappingTool();
    view->CycleSnappingTool();
    QCOMPARE(view->GetSnapType(), ZYN_SNAP_NONE);
    QVERIFY(!view->IsSnapMarkerShown());
    QVERIFY(!view->GetSnapMarker());
    // The renderer still holds this actor, and the view outlives the local drawing because it was
    // declared earlier. Clearing the owner keeps the actor from pointing at a destroyed drawing.
    mid->SetOwner(nullptr);
}

void TestViewPicking::impactPointLabel()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    // A cuboid serves as the owner of the centre line, so no loudspeaker system has to be built
    // for this test.
    ZynObject* system = project()->GetObject(ids[0]);
    // A 34.25 m centre line and a surface 0.05 m beyond its end.
    vtkNew<vtkLineSource> line;
    line->SetPoint1(0, 0, 0);
    line->SetPoint2(34.25, 0, 0);
    vtkNew<vtkPolyDataMapper> lineMapper;
    lineMapper->SetInputConnection(line->GetOutputPort());
    vtkNew<ZynActor> centreLine;
    centreLine->SetMapper(lineMapper);
    centreLine->SetActorKind(1);
    centreLine->SetOwner(system);
    vtkNew<vtkPlaneSource> plane;
    plane->SetOrigin(34.3, -2, -2);
    plane->SetPoint1(34.3, 2, -2);
    plane->SetPoint2(34.3, -2, 2);
    vtkNew<vtkPolyDataMapper> planeMapper;
    planeMapper->SetInputConnection(plane->GetOutputPort());
    vtkNew<ZynActor> surface;
    surface->SetMapper(planeMapper);
    surface->SetActorKind(5);
    view->GetRenderer()->AddActor(centreLine);
    view->GetRenderer()->AddActor(surface);
    // The line reaches x = 34.25, far beyond the two cuboids, so the camera is fitted again and
    // rendered before display points are computed.
    double bounds[6] = { -2, 36, -5, 5, -3, 3 };
    view->GetRenderer()->ResetCamera(bounds);
    view->Render();
    // Just short of the line's end at 34.25, so that the pick lands on the line.
    const double end[3] = { 34.2, 0.0, 0.0 };
    const QPoint p = displayOf(view.get(), end);

    view->onSnapImpactPoints(p.x(), p.y());
    QVERIFY(view->GetImpactLabel());
    QString text = QString::fromUtf8(view->GetImpactLabel()->GetInput());
    // The distance runs to the surface at 34.3 and not to the line's end at 34.25. The time
    // follows from it: 34.3 m in 100 ms is 343 m/s, the usual speed of sound in air.
    QVERIFY2(text.startsWith("Distance: 34.30 "), qPrintable(text));
    QVERIFY2(text.contains("Time: 100.00 ms"), qPrintable(text));
    QVERIFY2(text.endsWith("Element 1"), qPrintable(text));

    const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    view->onSnapImpactPoints(p.x(), p.y());
    text = QString::fromUtf8(view->GetImpactLabel()->GetInput());
    // The unit is a global setting. It is restored before the checks, because a failed check
    // returns at once and would leave feet set for the tests that follow.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
    // 34.3 m times 3.28084 is 112.53 ft. The time must stay the same, since it must not be worked
    // out from the converted distance.
    QVERIFY2(text.startsWith("Distance: 112.53 "), qPrintable(text));
    QVERIFY2(text.contains("Time: 100.00 ms"), qPrintable(text));

    view->onImpactPointsToggled(false);
    QVERIFY(!view->GetImpactLabel() && !view->GetImpactMarker());
    centreLine->SetOwner(nullptr);
}

void TestViewPicking::freeDrawClosesWithC()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    auto view = newView(1, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    // The view is registered first, so that the tool set through the canvas on the next line has a
    // view to reach.
    ZynCanvasWindows::Instance()->SetView(0, view.get());
    ZynCanvasWindows::Instance()->SetActiveTool(ZYN_TOOL_FREE_DRAW);
    QSignalSpy tools(view.get(), &ZynModelSpaceView::selectTool);
    view->OnFreeDrawObject(0, 0, 0);
    // Together with the start point these give the four corners of a 4 by 4 square, enough to
    // close the outline.
    view->AddPointToFreeDraw(4, 0, 0, ZYN_FREE_DRAW_ADD_POINT);
    view->AddPointToFreeDraw(4, 4, 0, ZYN_FREE_DRAW_ADD_POINT);
    view->AddPointToFreeDraw(0, 4, 0, ZYN_FREE_DRAW_ADD_POINT);
    // Fetched before the key press, so that the closed state is read from this same object even if
    // the project no longer treats it as the current drawing.
    ZynObject* drawing = project()->GetFreeDrawObject();
    QVERIFY(drawing);
    QTest::keyClick(view.get(), Qt::Key_C);
    QVERIFY(drawing->IsClosed());
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.first().first().value<ZynTools>(), ZYN_TOOL_SELECT);
    QCOMPARE(view->GetActiveTool(), ZYN_TOOL_SELECT);
}

void TestViewPicking::snapMarkerCentreReplacesInsertPosition()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    view->OnSnappingToolClick(ZYN_SNAP_GEOMETRY);
    const double corner[3] = { 12.5, 5.0, 1.0 };
    double unused[3] = { 0, 0, 0 };
    const QPoint c = displayOf(view.get(), corner);
    view->onSnapDXFObject(c.x(), c.y(), unused, ZYN_TOOL_DRAWING_SNAP);
    QVERIFY(view->GetSnapMarker());
    QCOMPARE(view->GetSnapText(), QString("Vertex"));
    // The pointer refers to storage inside the marker, and the insertion may remove the marker, so
    // the three numbers are copied out first.
    const double* centre = view->GetSnapMarker()->GetCenter();
    const double expected[3] = { centre[0], centre[1], centre[2] };
    QSignalSpy asked(view.get(), &ZynModelSpaceView::getPrimitiveProperties);
    // Starts well away from the marker. AddPrimitive takes the coordinates by reference and writes
    // the position it used back into them, so unchanged values would show that the marker was
    // ignored.
    double x = -20, y = -20, z = 0;
    view->AddPrimitive(x, y, z, ZYN_CUBOID, true);
    QCOMPARE(asked.count(), 0);
    QVERIFY(view->GetLastInsertSucceeded());
    QCOMPARE(x, expected[0]);
    QCOMPARE(y, expected[1]);
    QCOMPARE(z, expected[2]);
}

void TestViewPicking::refusedMenuInsertStillPicks()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids);
    QVERIFY(view);
    view->SetActiveTool(ZYN_TOOL_SELECT);
    // No insert panel answers getPrimitiveProperties: the insertion fails.
    QSignalSpy shown(view.get(), &ZynModelSpaceView::showPropertiesTabOnPrimitivesClick);
    QSignalSpy highlighted(view.get(), &ZynModelSpaceView::objectsHighlighted);
    const int before = project()->GetObjectCount(ZYN_CUBOID);
    project()->SetPickedObjectIds({ ids[0] });
    view->OnCuboidPrimitiveClick(false);
    QVERIFY(!view->GetLastInsertSucceeded());
    QCOMPARE(project()->GetObjectCount(ZYN_CUBOID), before);
    // The properties tab is still requested although nothing was inserted and the number of
    // cuboids did not change.
    QCOMPARE(shown.count(), 1);
    // The pick at the (empty) menu point cleared the selection.
    QVERIFY(project()->GetPickedObjectIds().isEmpty());
    QCOMPARE(highlighted.count(), 1);
}

void TestViewPicking::resetChoiceDeletesDrawing()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    auto view = newView(0, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    QSignalSpy deleted(view.get(), &ZynModelSpaceView::deletePress);
    QSignalSpy tools(view.get(), &ZynModelSpaceView::selectTool);
    // The chooser supplies the user's answer. True must delete the drawing and false must keep it,
    // while both go back to a tool selection, so the tool count rises to 2 and the delete count
    // stays at 1.
    view->SetFreeDrawChooser([] { return true; });
    view->CancelFreeDraw(false);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(tools.count(), 1);
    view->SetFreeDrawChooser([] { return false; });
    view->CancelFreeDraw(false);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(tools.count(), 2);
}

void TestViewPicking::orbitToFaceTurnsCamera()
{
    QStringList ids;
    auto view = viewWithTwoCuboids(ids, 1);
    QVERIFY(view);
    view->SetActiveTool(ZYN_TOOL_SELECT);
    const double top[3] = { 0.0, 0.0, 1.0 };
    QPoint p = displayOf(view.get(), top);
    std::unique_ptr<QMenu> menu(view->BuildPopupMenu(p.x(), p.y(), true));
    QVERIFY(menuTexts(menu.get()).contains("    Orbit to face"));
    view->OrbitToFace(p.x(), p.y());
    const double* up = view->GetRenderer()->GetActiveCamera()->GetViewUp();
    // QCOMPARE on doubles uses a relative tolerance that shrinks to nothing at zero, so these
    // zeros must be exact.
    QCOMPARE(up[0], 0.0);
    QCOMPARE(up[1], 1.0);
    QCOMPARE(up[2], 0.0);
    // A view-up without height: the work plane is offset.
    QCOMPARE(view->GetInteractorStyle()->GetPlaneOffset(), 0.1);

    // From the front (looking along +y) the cuboid's side face y = -5.
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    // Moves the camera in front of the cuboids, level with them and with z up. ResetCamera keeps
    // that direction and only adjusts the distance and the centre.
    camera->SetPosition(0, -60, 0);
    camera->SetFocalPoint(0, 0, 0);
    camera->SetViewUp(0, 0, 1);
    double bounds[6] = { -4, 14, -7, 7, -2, 2 };
    view->GetRenderer()->ResetCamera(bounds);
    view->Render();
    // The first half left the offset at 0.1. Setting it to 0 lets the last check show that a turn
    // ending with an upright view-up adds none.
    view->GetInteractorStyle()->SetPlaneOffset(0.0);
    const double side[3] = { 0.0, -5.0, 0.0 };
    p = displayOf(view.get(), side);
    view->OrbitToFace(p.x(), p.y());
    up = camera->GetViewUp();
    // This view-up is a computed result, so an absolute tolerance of 1e-9 replaces the exact
    // comparison with zero.
    TARVEK_COMPARE_NEAR(up[0], 0, 1e-9);
    TARVEK_COMPARE_NEAR(up[1], 0, 1e-9);
    TARVEK_COMPARE_NEAR(up[2], 1.0, 1e-9);
    QCOMPARE(view->GetInteractorStyle()->GetPlaneOffset(), 0.0);
}

void TestViewPicking::selectVertexIgnoresUnlistedOctagonPoint()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynAddObjectRequest request;
    request.type = ZYN_HALF_OCTAGON;
    ZynObject* octagon = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(octagon);
    auto view = newView(1, ZYN_VIEWPORT_1, true);
    QVERIFY(view);
    ZynCanvasWindows::Instance()->SetView(0, view.get());
    octagon->Update({ view->interactor() }, false);
    vtkActor* actor = octagon->GetActor();
    view->AddActor(actor, false, true);
    view->GetRenderer()->ResetCamera(actor->GetBounds());
    view->Render();

    // A point below 312 outside the vertex list, among neighbours that are too.
    vtkDataSet* input = actor->GetMapper()->GetInput();
    // The point ids that may serve as a reference vertex. A pick on any other id below 312 has to
    // leave the reference point as it is.
    const QList<int> listed = { 0, 9, 33, 66, 99, 123, 4, 14, 38, 71, 104, 128 };
    const double top = input->GetBounds()[5];
    vtkIdType chosen = -1;
    for (vtkIdType id = 0; id < std::min<vtkIdType>(312, input->GetNumberOfPoints()) && chosen < 0; ++id) {
        double p[3];
        input->GetPoint(id, p);
        // The camera looks down from above, so a candidate must lie on the top face to be visible
        // to the pick.
        if (listed.contains(int(id)) || std::abs(p[2] - top) > 1e-6)
            continue;
        bool alone = true;
        for (vtkIdType other = 0; other < input->GetNumberOfPoints() && alone; ++other) {
            double q[3];
            input->GetPoint(other, q);
            // Every point within 0.2 of the candidate in x and y must itself be below 312 and
            // unlisted, otherwise the pick could land on a neighbour that counts. The candidate
            // meets its own condition, so it need not be left out of the loop.
            alone
                = std::hypot(p[0] - q[0], p[1] - q[1]) > 0.2 || (other < 312 && !listed.contains(int(other)));
        }
        if (alone)
            chosen = id;
    }
    // Without a suitable point there is nothing to test, so the run is marked as skipped and not
    // as failed.
    if (chosen < 0)
        QSKIP("no isolated unlisted point on this outline");
    double local[4] = { 0.0, 0.0, 0.0, 1.0 }, world[4];
    input->GetPoint(chosen, local);
    // The mapper's input holds local coordinates, while displayOf expects world ones, so the
    // actor's matrix is applied first.
    actor->GetMatrix()->MultiplyPoint(local, world);
    const QPoint p = displayOf(view.get(), world);
    const vtkIdType before = octagon->GetReferencePointId();
    int renders = 0;
    vtkNew<vtkCallbackCommand> counter;
    // VTK takes a plain function pointer, so the lambda captures nothing and reaches the counter
    // through the client data. The observer is added after the first render, which is therefore
    // not counted.
    counter->SetCallback([](vtkObject*, unsigned long, void* data, void*) { ++*static_cast<int*>(data); });
    counter->SetClientData(&renders);
    view->renderWindow()->AddObserver(vtkCommand::EndEvent, counter);
    view->onPickPrimitive(p.x(), p.y(), ZYN_TOOL_SELECT_VERTEX, false);
    QCOMPARE(octagon->GetReferencePointId(), before);
    // Only the render at the start of every click.
    QCOMPARE(renders, 1);
}

void TestViewPicking::loudspeakerMenuEntries()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    FakeMessageHandler messages;
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        QStringLiteral("Main L"), QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    // A flown array with one element goes into the project before the system object. Both carry
    // the name "Main L".
    std::vector<ZynLoudSpeakerElement> elements;
    elements.emplace_back("Box", 0, true, "P", "1");
    project()->InsertFlownArray(
        new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), QMap<QString, int>()));
    vtkNew<vtkCubeSource> cube;
    // A VTK source has no geometry until it is updated, and GetOutput is handed over directly
    // without a pipeline connection that would update it later.
    cube->Update();
    ZynElementPlacement placement;
    placement.rearPoint[0] = -1.0;
    placement.anchorCentreLine = placement.elementCentreLine = true;
    const QList<ZynElementPlacement> placements { placement };
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.z = 3.0;
    request.data = cube->GetOutput();
    request.name = QStringLiteral("Main L");
    request.loudspeaker = true;
    request.systemKind = 0;
    // The request keeps the address of the list and no copy, so the list must live until AddObject
    // has returned.
    request.centreLines = &placements;
    request.elements = std::make_unique<ZynArrayElementList>();
    request.noHiddenLayerQuestion = true;
    const ZynAddObjectResult result = project()->AddObject(request);
    // If the insertion fails, the first recorded message is printed as the reason; without one the
    // text stays empty.
    QVERIFY2(result.success, messages.messages.empty() ? "" : qPrintable(messages.messages.front().text));
    auto* system = dynamic_cast<ZynSystemObject*>(project()->GetObject(result.id));
    QVERIFY(system);
    // Not shown, since building the menu needs no visible window.
    auto view = newView(1, ZYN_VIEWPORT_1, false);
    view->SetActiveTool(ZYN_TOOL_SELECT);
    project()->SetPickedObjectIds({ result.id });

    struct Case
    {
        int mode;
        bool column;
        bool systemReport;
        bool riggingReport;
    };
    // Mode 2 offers the system report alone. Mode 0 offers both reports for an ordinary system,
    // but for a column the system report goes and the rigging report stays. Mode and column flag
    // are set anew for each case, so the order of the cases does not matter.
    for (const Case& c :
        { Case { 2, false, true, false }, Case { 0, false, true, true }, Case { 0, true, false, true } }) {
        project()->GetSettings()->applicationMode = c.mode;
        system->SetVeskLoudSpeaker(c.column);
        std::unique_ptr<QMenu> menu(view->BuildPopupMenu(5, 5, true));
        const QStringList texts = menuTexts(menu.get());
        QCOMPARE(texts.first(), QString("    Edit Loudspeaker Properties"));
        QVERIFY(!texts.contains("    Cut"));
        QCOMPARE(texts.contains("    Loudspeaker System Report"), c.systemReport);
        QCOMPARE(texts.contains("    Loudspeaker Rigging Report"), c.riggingReport);
    }
}

int main(int argc, char** argv)
{
    // Registers the images explicitly, because a linker may drop the resource's own initialiser
    // when it comes from a static library. panAndOrbitCursorsLoad depends on it.
    Q_INIT_RESOURCE(TarvekImages);
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Created after the application and before the test object, so the replacement canvas exists
    // for the whole run and is destroyed before the application.
    ViewCanvas canvas;
    TestViewPicking test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewpicking.moc"
