// The model-space view's picking, keys, commands, context menu, snapping and
// free drawing, driven under Xvfb through QTest and the style's handlers.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynModelSpaceView.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkPolyDataMapper.h>

#include <QApplication>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QtTest>

#include <memory>

namespace {

// A canvas without windows, in which the tests register their views.
class ViewCanvas : public ZynCanvasManager
{
public:
    // Registers itself as the canvas, so code that asks for the instance finds this one without
    // any windows being built. The destructor takes the registration back, leaving no pointer to a
    // destroyed object.
    ViewCanvas() { SetInstanceForTesting(this); }
    ~ViewCanvas() override { SetInstanceForTesting(nullptr); }
};

// Null until a test has created a project; addCuboid relies on that to decide whether it has to
// make one.
ZynProject* project()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

class TestViewPicking : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void markerSphereIsSharedAndContrastFollowsBackground();
    void outlineOfCuboidIsItsFirstEightPoints();

private:
    std::unique_ptr<ZynModelSpaceView> newView(int cameraType, ZYN_CANVAS_POSITION index, bool shown);
    QString addCuboid(double x);
};

void TestViewPicking::initTestCase()
{
    ZynMachineKey::setKeyForTesting("view-picking-test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestViewPicking::init()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

// A view is a local of its test and is already destroyed when this runs. Emptying the slots keeps
// the canvas from holding pointers to such views when the next test starts.
void TestViewPicking::cleanup()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i)
        canvas->SetView(i, nullptr);
    // Undone here so that a test which suspends rendering cannot silence the tests after it, even
    // if it fails halfway.
    canvas->SetRenderingSuspended(false);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// The caller owns the view. The result is null if a view to be shown is not exposed in time, so
// callers passing true for shown have to check it.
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
    // Comes after the window is exposed when the view is to be shown, so the view is set up with
    // its final size and a window on screen.
    view->Initialize(index);
    return view;
}

// Creates a project on first use and adds to the same one afterwards. Coordinates other than x
// keep the defaults of the request.
QString TestViewPicking::addCuboid(double x)
{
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
    // The sphere is made on demand: a view that never needs the marker has no mapper for it.
    QVERIFY(!view->GetMarkerSphereMapper());
    view->CreateMarkerSphere();
    vtkPolyDataMapper* mapper = view->GetMarkerSphereMapper();
    QVERIFY(mapper);
    view->CreateMarkerSphere();
    // The same pointer after a second call shows that the existing sphere is kept and not rebuilt.
    QCOMPARE(view->GetMarkerSphereMapper(), mapper);
    // VTK pipelines run on demand. Without the update the mapper's input would have no geometry to
    // measure.
    mapper->Update();
    double bounds[6];
    mapper->GetInput()->GetBounds(bounds);
    // A radius of 0.25 about the origin gives x from -0.25 to 0.25; the tolerance allows for the
    // flat facets and single-precision points of the sphere.
    QVERIFY2(std::abs(bounds[1] - 0.25) < 1e-3 && std::abs(bounds[0] + 0.25) < 1e-3,
        qPrintable(QString::number(bounds[0]) + " " + QString::number(bounds[1])));

    // Starts from grey, whose sum of 1.5 is neither result, so a call that leaves the colour
    // untouched fails the check.
    double colour[3] = { 0.5, 0.5, 0.5 };
    ZynModelSpaceView::GetContrastColor(colour);
    // With components from 0 to 1, a sum of 0 can only be black and a sum of 3 only white. Without
    // a project the answer is black.
    QCOMPARE(colour[0] + colour[1] + colour[2], 0.0);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), 13);
    // True is the dark background, which needs a white contrast colour; the switch back below
    // checks that the setting is read on every call.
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
    // The full output must have more than eight points, or the comparison could not show that the
    // outline leaves some out.
    QVERIFY(full && full->GetNumberOfPoints() > 8);
    vtkSmartPointer<vtkPolyData> outline = ZynModelSpaceView::GetOutlinePolyData(cuboid);
    QVERIFY(outline);
    QCOMPARE(outline->GetNumberOfPoints(), vtkIdType(8));
    // Compares point by point at the same index, so the outline has to keep the order of the full
    // geometry and not just the same set of points.
    for (vtkIdType i = 0; i < 8; ++i) {
        double a[3], b[3];
        full->GetPoint(i, a);
        outline->GetPoint(i, b);
        QCOMPARE(a[0], b[0]);
        QCOMPARE(a[1], b[1]);
        QCOMPARE(a[2], b[2]);
    }
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application and before the test object, so the canvas is registered
    // before the first test and outlives them all.
    ViewCanvas canvas;
    TestViewPicking test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_viewpicking.moc"
