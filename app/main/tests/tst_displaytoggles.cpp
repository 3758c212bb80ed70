// The View menu's drawing-aid toggles of the real main window act on the
// model view: each shows and hides its aid of a loudspeaker system in all
// four windows, is stored in the project and survives a save and reopen.
#include "FlownFixture.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynFileChooser.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynGrid.h"
#include "model/scene/ZynGridRuler.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/scene/vtk/ZynViewpointGlyph.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynInteractorStyle.h"
#include "view3d/ZynViewportsModel.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynModelSpaceWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>
#include <vtkCamera.h>
#include <vtkLinearTransform.h>
#include <vtkMapper.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>
#include <vtkTextActor.h>

#include <cfloat>
#include <cmath>

#include <functional>
#include <memory>

namespace {

using Aids = std::function<QList<vtkActor*>(const ZynSystemObject&)>;
using Flag = std::function<bool(const ZynProjectSettings&)>;

QList<vtkActor*> marker(const ZynSystemObject& system, ZynSystemObject::Marker which)
{
    const ZynCrosshairGlyph* glyph = system.GetMarker(which);
    return { glyph ? glyph->GetActor() : nullptr };
}

QList<vtkActor*> actors(const QList<vtkSmartPointer<vtkActor>>& list)
{
    QList<vtkActor*> plain;
    for (const vtkSmartPointer<vtkActor>& actor : list)
        plain << actor.Get();
    return plain;
}

} // namespace

Q_DECLARE_METATYPE(Aids)
Q_DECLARE_METATYPE(Flag)

class TestDisplayToggles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void toggleShowsItsAidInEveryWindow_data();
    void toggleShowsItsAidInEveryWindow();
    void gridScaleShowsTheRulerOfTheFlatWindows();
    void cameraPointsShowTheSavedViews();
    void impactPointDistanceSwitchesEveryWindow();
    void baseMarkerDrawsOnAFlownArray();
    void gridScaleDrawsInTheFlatViews_data();
    void gridScaleDrawsInTheFlatViews();
    void impactPointDistanceMeasuresWhereACentreLineMeetsASurface();
    void pickedSmallBoxStaysInSightInTopView();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    ZynSystemObject* addSystem();
    // Saves the active project and opens it again through File > Open.
    void saveAndReopen(const QString& name);
    // Whether every window shows all of the aids (in its renderer and visible).
    static bool shownEverywhere(const QList<vtkActor*>& aids, bool visible);
    // Window 1 as the user sees it; and how many of its pixels differ between two pictures,
    // leaving out a band of `margin` pixels along each edge.
    static QImage picture(int window = 0);
    static int changedPixels(const QImage& before, const QImage& after, int margin = 0);
    // The pixels of window 1 that an actor draws (those that change when it
    // is hidden), and their centre.
    static QVector<QPoint> boxPixels(vtkActor* actor, QPoint* centre);
    QString hint() const { return ZynStatusBar::GetInstance()->GetStatusText(false); }

    QTemporaryDir m_appData;
    QTemporaryDir m_folder;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestDisplayToggles::initTestCase()
{
    StartFlownFixtureSuite(m_appData.path());
}

void TestDisplayToggles::init()
{
    StartMainWindowTest(m_messages);
    m_window = MakeFlownFixtureWindow();
    QVERIFY(ShowMainWindow(*m_window));
}

void TestDisplayToggles::cleanup()
{
    ZynFileChooser::SetHandlerForTesting({});
    m_window.reset();
    EndMainWindowTest(m_messages);
}

ZynSystemObject* TestDisplayToggles::addSystem()
{
    const std::string layer = project()->GetCurrentLayerName().toStdString();
    ZynSystemObject* system = AddFixtureFlown(project(), QStringLiteral("Fly"), 0.0, layer, true);
    // Saved with its layer, as an inserted array is.
    if (ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr)
        array->SetLayerId(project()->GetLayerManager()->GetLayerByName(layer)->GetGUID());
    return system;
}

bool TestDisplayToggles::shownEverywhere(const QList<vtkActor*>& aids, bool visible)
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (int view = 0; view < 4; ++view) {
        vtkRenderer* renderer = ZynCanvasWindows::ViewOf(canvas, view)->GetRenderer();
        for (vtkActor* aid : aids) {
            if (!aid || !renderer->HasViewProp(aid) || bool(aid->GetVisibility()) != visible)
                return false;
        }
    }
    return true;
}

void TestDisplayToggles::toggleShowsItsAidInEveryWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Aids>("aids");
    QTest::addColumn<Flag>("stored");
    QTest::newRow("Center Lines") << "actionCenter_Lines_On_Off" << Aids([](const ZynSystemObject& s) {
        return actors(s.GetCenterLineActors());
    }) << Flag([](const ZynProjectSettings& s) { return s.centreLinesVisible; });
    QTest::newRow("Center of Gravity") << "actionCOG_On_Off" << Aids([](const ZynSystemObject& s) {
        return actors(s.GetCogLineActors()) + marker(s, ZynSystemObject::CogMarker);
    }) << Flag([](const ZynProjectSettings& s) { return s.cogLineVisible; });
    QTest::newRow("Base Marker") << "actionBase_Marker_On_Off" << Aids([](const ZynSystemObject& s) {
        return marker(s, ZynSystemObject::BaseMarker);
    }) << Flag([](const ZynProjectSettings& s) { return s.baseRPmarkerVisible; });
    QTest::newRow("Front Rig Point Marker")
        << "actionFront_Rig_Point_Marker_On_Off"
        << Aids([](const ZynSystemObject& s) { return marker(s, ZynSystemObject::FrontMarker); })
        << Flag([](const ZynProjectSettings& s) { return s.frontRPmarkerVisible; });
    QTest::newRow("Rear Rig Point Marker")
        << "actionRear_Rig_Point_Marker_On_Off"
        << Aids([](const ZynSystemObject& s) { return marker(s, ZynSystemObject::RearMarker); })
        << Flag([](const ZynProjectSettings& s) { return s.rearRPmarkerVisible; });
}

void TestDisplayToggles::toggleShowsItsAidInEveryWindow()
{
    QFETCH(QString, action);
    QFETCH(Aids, aids);
    QFETCH(Flag, stored);
    auto* toggle = m_window->findChild<QAction*>(action);
    QVERIFY(toggle && !toggle->isChecked());
    ZynSystemObject* system = addSystem();
    QVERIFY(system);
    QVERIFY(shownEverywhere(aids(*system), false));

    toggle->trigger();
    QVERIFY(toggle->isChecked());
    QVERIFY(stored(*project()->GetSettings()));
    QVERIFY(shownEverywhere(aids(*system), true));
    toggle->trigger();
    QVERIFY(!stored(*project()->GetSettings()));
    QVERIFY(shownEverywhere(aids(*system), false));

    // Shown, saved and opened again.
    toggle->trigger();
    saveAndReopen(QStringLiteral("Aids"));
    if (QTest::currentTestFailed())
        return;
    ZynSystemLoudSpeakerArray* reopened = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Fly");
    QVERIFY(reopened && reopened->GetSystemObject());
    QVERIFY(toggle->isChecked());
    QVERIFY(stored(*project()->GetSettings()));
    QVERIFY(shownEverywhere(aids(*reopened->GetSystemObject()), true));
}

void TestDisplayToggles::saveAndReopen(const QString& name)
{
    {
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(project(), name + QStringLiteral(".tarvek"), m_folder.path()));
    }
    const QString path = m_folder.filePath(name + QStringLiteral(".tarvek"));
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    QCOMPARE(project()->GetProjectName(), name);
}

// The ruler belongs to the flat (orthographic) windows only; the 3D windows
// never show it.
void TestDisplayToggles::gridScaleShowsTheRulerOfTheFlatWindows()
{
    QAction* toggle = m_window->GetForm()->actionGrid_Scale_Show_Hide;
    QVERIFY(!toggle->isChecked());
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    auto rulersMatch = [&](bool shown) {
        int flat = 0;
        for (int view = 0; view < 4; ++view) {
            ZynGrid* grid = ZynCanvasWindows::ViewOf(canvas, view)->GetGrid();
            if (!grid || !grid->GetRuler())
                return false;
            const bool threeD = ZynGrid::IsThreeDimensionalView(grid->GetSettings()->viewKind);
            flat += threeD ? 0 : 1;
            if (bool(grid->GetRuler()->IsShown()) != (shown && !threeD))
                return false;
        }
        return flat > 0;
    };
    QVERIFY(rulersMatch(false));
    toggle->trigger();
    QVERIFY(project()->GetGridSettings()->showGridScale);
    QVERIFY(project()->IsModified());
    QVERIFY(rulersMatch(true));
    toggle->trigger();
    QVERIFY(!project()->GetGridSettings()->showGridScale);
    QVERIFY(rulersMatch(false));

    toggle->trigger();
    saveAndReopen(QStringLiteral("Scale"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(toggle->isChecked());
    QVERIFY(project()->GetGridSettings()->showGridScale);
    QVERIFY(rulersMatch(true));
}

void TestDisplayToggles::cameraPointsShowTheSavedViews()
{
    QAction* toggle = m_window->GetForm()->action_View_points;
    QVERIFY(!toggle->isChecked());
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynViewport* saved
        = canvas->CaptureViewport(project()->GetViewManager(), QStringLiteral("Balcony"), 0, false);
    QVERIFY(saved && saved->GetGlyph());
    auto glyphShown = [&](bool shown) {
        ZynViewManager* views = project()->GetViewManager();
        if (views->GetViewpointGlyphs().size() != 1)
            return false;
        // One actor of the glyph per window.
        const ZynViewpointGlyph* glyph = views->GetViewpointGlyphs().front();
        if (glyph->IsVisible() != shown || glyph->GetActors().size() != 4)
            return false;
        for (int view = 0; view < 4; ++view) {
            ZynActor* actor = glyph->GetActors()[view];
            if (!ZynCanvasWindows::ViewOf(canvas, view)->GetRenderer()->HasViewProp(actor)
                || bool(actor->GetVisibility()) != shown)
                return false;
        }
        return true;
    };
    QVERIFY(glyphShown(false));
    toggle->trigger();
    QCOMPARE(int(project()->GetSettings()->cameraPoint), 1);
    QVERIFY(project()->IsModified());
    QVERIFY(glyphShown(true));
    toggle->trigger();
    QCOMPARE(int(project()->GetSettings()->cameraPoint), 0);
    QVERIFY(glyphShown(false));

    toggle->trigger();
    saveAndReopen(QStringLiteral("Cameras"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(toggle->isChecked());
    QCOMPARE(int(project()->GetSettings()->cameraPoint), 1);
    QVERIFY(project()->GetViewManager()->HasViewportNamed(QStringLiteral("Balcony")));
    QVERIFY(glyphShown(true));
    // The views read on the load thread reach the window's list of views.
    QString id;
    for (const ZynViewport* view : project()->GetViewManager()->GetViewportList())
        if (view->name == QStringLiteral("Balcony"))
            id = view->id;
    auto* listed = static_cast<ZynViewportsModel*>(canvas->GetViewportsModel());
    QVERIFY(!id.isEmpty() && listed && listed->RowOf(id) >= 0);
}

// A view option, not a project setting: every window takes it, switching it
// off removes the marker of the last pick.
void TestDisplayToggles::impactPointDistanceSwitchesEveryWindow()
{
    QAction* toggle = m_window->GetForm()->action_Impact_Point_Distance;
    QVERIFY(toggle->isCheckable() && !toggle->isChecked());
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    auto everyWindow = [&](bool on) {
        for (int view = 0; view < 4; ++view) {
            if (ZynCanvasWindows::ViewOf(canvas, view)->GetInteractorStyle()->GetImpactPointSnapping() != on)
                return false;
        }
        return true;
    };
    QVERIFY(everyWindow(false));
    toggle->trigger();
    QVERIFY(everyWindow(true));
    toggle->trigger();
    QVERIFY(everyWindow(false));
}

QImage TestDisplayToggles::picture(int window)
{
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), window);
    view->Render();
    return view->grabFramebuffer();
}

int TestDisplayToggles::changedPixels(const QImage& before, const QImage& after, int margin)
{
    if (before.size() != after.size())
        return -1;
    int changed = 0;
    for (int y = margin; y < before.height() - margin; ++y)
        for (int x = margin; x < before.width() - margin; ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    return changed;
}

// The base marker of a flown array, framed in the window: the check draws it
// and takes it away again. A project without flown or gradient arrays has
// nothing to draw it on, and the status line says so.
void TestDisplayToggles::baseMarkerDrawsOnAFlownArray()
{
    QAction* toggle = m_window->GetForm()->actionBase_Marker_On_Off;
    QVERIFY(!toggle->isChecked());
    toggle->trigger();
    QVERIFY(hint().contains(QStringLiteral("flown and gradient arrays")));
    toggle->trigger();

    ZynSystemObject* system = addSystem();
    QVERIFY(system);
    QTest::mouseClick(m_window->GetSideBarForm()->zoomToExtentBtn, Qt::LeftButton);
    system->HighlightActors(false); // opaque, as an array that is not picked
    const QImage before = picture();
    QVERIFY(!before.isNull());
    toggle->trigger();
    const ZynCrosshairGlyph* glyph = system->GetMarker(ZynSystemObject::BaseMarker);
    QVERIFY(glyph && glyph->GetActor()->GetVisibility());
    QVERIFY(!hint().contains(QStringLiteral("flown and gradient arrays")));
    const QImage marked = picture();
    const int onBody = changedPixels(before, marked);
    QVERIFY(onBody > 0);

    // The base point lies inside the lowest element: the marker shows over
    // the opaque body as fully as with the body hidden.
    QList<vtkActor*> body;
    for (const vtkSmartPointer<vtkActor>& actor : system->GetActorList(0)) {
        if (actor != glyph->GetActor() && actor->GetVisibility())
            body.append(actor);
    }
    QVERIFY(!body.isEmpty());
    for (vtkActor* actor : body)
        actor->VisibilityOff();
    const QImage bare = picture();
    glyph->GetActor()->VisibilityOff();
    const int alone = changedPixels(picture(), bare);
    glyph->GetActor()->VisibilityOn();
    for (vtkActor* actor : body)
        actor->VisibilityOn();
    QVERIFY2(alone > 0 && onBody * 10 >= alone * 9,
        qPrintable(QStringLiteral("%1 pixels on the body, %2 alone").arg(onBody).arg(alone)));

    toggle->trigger();
    QVERIFY(!glyph->GetActor()->GetVisibility());
    QCOMPARE(changedPixels(before, picture()), 0);
}

void TestDisplayToggles::gridScaleDrawsInTheFlatViews_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("flat");
    QTest::newRow("isometric") << 0 << false;
    QTest::newRow("top") << 1 << true;
    QTest::newRow("front") << 2 << true;
    QTest::newRow("side") << 3 << true;
}

// The grid scale is the ruler of the flat views: in the top, front and side
// views the check draws the division values inside the scene at every zoom;
// the isometric view has none, and the status line names where it shows.
// The pixels counted leave out the band along the edges where the view's
// frame and the two measuring lines lie.
void TestDisplayToggles::gridScaleDrawsInTheFlatViews()
{
    QFETCH(int, button);
    QFETCH(bool, flat);
    constexpr int frame = 6;
    QAction* toggle = m_window->GetForm()->actionGrid_Scale_Show_Hide;
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    // The header's view buttons show the view of each window in the one window.
    QAbstractButton* viewButton = canvas->GetModelSpaceWidget(0)->GetHeader()->GetViewButton(button);
    QVERIFY(viewButton && viewButton->isVisible());
    QTest::mouseClick(viewButton, Qt::LeftButton);
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, 0);
    ZynGrid* grid = view->GetGrid();
    QCOMPARE(ZynGrid::IsThreeDimensionalView(grid->GetSettings()->viewKind), !flat);
    QTest::mouseClick(m_window->GetSideBarForm()->zoomToExtentBtn, Qt::LeftButton);

    // Framed, zoomed in and zoomed out (Ctrl++ and Ctrl+-): the shortcuts
    // reach the view of the active window only.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    const QList<QPair<Qt::Key, int>> zooms { { Qt::Key_Plus, 0 }, { Qt::Key_Plus, 6 },
        { Qt::Key_Minus, 12 } };
    // The zoom is read from the camera: Mesa's softpipe (the sanitizer runs'
    // renderer) draws no grid lines, so an empty scene may look the same at
    // every zoom.
    vtkCamera* camera = view->GetRenderer()->GetActiveCamera();
    double previousSize = -1.0;
    for (const auto& zoom : zooms) {
        for (int step = 0; step < zoom.second; ++step)
            QTest::keyClick(view, zoom.first, Qt::ControlModifier);
        const QString where = QStringLiteral("%1 steps of %2, division %3 m")
                                  .arg(zoom.second)
                                  .arg(zoom.first == Qt::Key_Plus ? "Ctrl++" : "Ctrl+-")
                                  .arg(grid->GetSettings()->divisionSize);
        const double size
            = camera->GetParallelProjection() ? camera->GetParallelScale() : camera->GetDistance();
        QVERIFY2(previousSize < 0.0 || !qFuzzyCompare(size, previousSize), qPrintable(where));
        previousSize = size;
        const QImage before = picture();
        toggle->trigger();
        QVERIFY(project()->GetGridSettings()->showGridScale);
        const int drawn = changedPixels(before, picture(), frame);
        const bool hinted = hint().contains(QStringLiteral("top, front and side views"));
        toggle->trigger();
        if (flat) {
            QVERIFY2(drawn > 20, qPrintable(QStringLiteral("%1 pixels, %2").arg(drawn).arg(where)));
            QVERIFY(!hinted);
        } else {
            QVERIFY2(drawn == 0, qPrintable(QStringLiteral("%1 pixels, %2").arg(drawn).arg(where)));
            QVERIFY2(hinted, qPrintable(hint()));
        }
        QCOMPARE(changedPixels(before, picture()), 0);
    }
}

// Impact Point Distance (Ctrl+D), the centre lines shown and a wall with prediction faces across the
// array's centre line: the pointer on the centre line where it meets the wall
// shows the distance label; switching it off takes the label away. Without
// the centre lines the status line says what to show first.
void TestDisplayToggles::impactPointDistanceMeasuresWhereACentreLineMeetsASurface()
{
    QAction* toggle = m_window->GetForm()->action_Impact_Point_Distance;
    QCOMPARE(toggle->shortcut(), QKeySequence(QStringLiteral("Ctrl+D")));
    toggle->trigger();
    QVERIFY2(hint().contains(QStringLiteral("View > Center Lines")), qPrintable(hint()));
    toggle->trigger();

    ZynSystemObject* system = addSystem();
    QVERIFY(system);
    m_window->GetForm()->actionCenter_Lines_On_Off->trigger();
    QVERIFY(project()->GetSettings()->centreLinesVisible);
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0);
    auto* line = ZynActor::SafeDownCast(system->GetCenterLineActors().value(0));
    QVERIFY(line && line->GetVisibility());
    auto* data = vtkPolyData::SafeDownCast(line->GetMapper()->GetInput());
    QVERIFY(data && data->GetNumberOfPoints() >= 2);
    double a[3], b[3];
    data->GetPoint(0, a);
    data->GetPoint(1, b);
    if (vtkLinearTransform* placed = line->GetUserTransform()) {
        placed->TransformPoint(a, a);
        placed->TransformPoint(b, b);
    }
    const QString lineText = QString("centre line (%1 %2 %3) to (%4 %5 %6)")
                                 .arg(a[0])
                                 .arg(a[1])
                                 .arg(a[2])
                                 .arg(b[0])
                                 .arg(b[1])
                                 .arg(b[2]);
    // The line runs along x: a wall 0.5 m thick 20 m in front of the array.
    QVERIFY2(
        std::abs(b[0] - a[0]) > 4.0 * (std::abs(b[1] - a[1]) + std::abs(b[2] - a[2])), qPrintable(lineText));
    const double wallX = a[0] + 20.0;
    QTest::mouseClick(m_window->GetSideBarForm()->cuboidPrimitiveBtn, Qt::LeftButton);
    auto* insert = m_window->findChild<QPushButton*>(QStringLiteral("applyPrimitive"));
    QVERIFY(insert && insert->isVisible());
    const QMap<QString, double> fields { { "lineEditXPos", wallX }, { "lineEditYPos", a[1] },
        { "lineEditZPos", a[2] }, { "depthSpinBox", 0.5 }, { "WidthSpinBox", 20.0 },
        { "heightSpinBox", 20.0 } };
    for (auto field = fields.begin(); field != fields.end(); ++field) {
        auto* box = insert->window()->findChild<ZynDoubleSpinBox*>(field.key());
        QVERIFY2(box && box->isVisible(), qPrintable(field.key()));
        box->setValue(field.value());
    }
    QTableWidget* geometry = m_window->GetForm()->GeometryTable;
    QTest::mouseClick(insert, Qt::LeftButton);
    QVERIFY2(geometry->rowCount() == 1, qPrintable(m_messages->texts().join("; ") + ", " + lineText));
    // The inserted wall is the selection.
    ZynObject* wall = project()->GetPickedObjects().value(0);
    QVERIFY(wall && wall->GetObjectType() == ZYN_CUBOID);
    QCheckBox* predict = geometry->cellWidget(0, 1)->findChild<QCheckBox*>();
    QVERIFY(predict);
    QTest::mouseClick(predict, Qt::LeftButton);
    QVERIFY(predict->isChecked());
    double bounds[6] = { DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX };
    wall->ExpandBounds(bounds);
    QVERIFY2(bounds[2] < a[1] && a[1] < bounds[3] && bounds[4] < a[2] && a[2] < bounds[5],
        qPrintable(
            QString("wall y %1..%2 z %3..%4").arg(bounds[2]).arg(bounds[3]).arg(bounds[4]).arg(bounds[5])));
    QTest::mouseClick(m_window->GetSideBarForm()->zoomToExtentBtn, Qt::LeftButton);

    toggle->trigger();
    QVERIFY(toggle->isChecked());
    QVERIFY(!hint().contains(QStringLiteral("View > Center Lines")));
    // The point where the line meets the near face of the wall, in the
    // window's pixels (Qt's y runs down).
    const double nearX = bounds[0];
    const double t = (nearX - a[0]) / (b[0] - a[0]);
    QVERIFY2(t > 0.0 && t < 1.0,
        qPrintable(QString("wall from x %1, line %2 to %3").arg(nearX).arg(a[0]).arg(b[0])));
    double hit[3];
    for (int k = 0; k < 3; ++k)
        hit[k] = a[k] + t * (b[k] - a[k]);
    vtkRenderer* renderer = view->GetRenderer();
    renderer->SetWorldPoint(hit[0], hit[1], hit[2], 1.0);
    renderer->WorldToDisplay();
    const double* display = renderer->GetDisplayPoint();
    const qreal ratio = view->devicePixelRatioF();
    const QPoint pointer(qRound(display[0] / ratio), view->height() - qRound(display[1] / ratio));
    const QImage before = picture();
    QTest::mouseMove(view, pointer + QPoint(30, 30));
    QTest::mouseMove(view, pointer);
    QTRY_VERIFY(view->GetImpactLabel() && view->GetImpactLabel()->GetVisibility());
    const QString text = QString::fromUtf8(view->GetImpactLabel()->GetInput());
    QVERIFY2(text.startsWith(QStringLiteral("Distance: ")) && text.contains(QStringLiteral("To Fly")),
        qPrintable(text));
    QVERIFY(changedPixels(before, picture()) > 0);

    toggle->trigger();
    QVERIFY(!toggle->isChecked());
    QVERIFY(!view->GetImpactLabel() && !view->GetImpactMarker());
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestDisplayToggles test;
    return QTest::qExec(&test, argc, argv);
}

// A box smaller than the gizmo, on a floor that frames a large scene, picked
// by a click in the top view: most of the pixels the picked box draws are
// drawn as they are with the gizmo out of sight (its centre ball kept within
// the box), and the gizmo itself is drawn.
void TestDisplayToggles::pickedSmallBoxStaysInSightInTopView()
{
    QVERIFY(AddTestRectangle(project(), QStringLiteral("Floor"), 0.0, 0.0, 0.0, 40.0, 40.0));
    ZynPrimitiveProperties dimensions;
    dimensions.SetWidth(0.8f);
    dimensions.SetDepth(0.8f);
    dimensions.SetHeight(0.8f);
    const double rotation[3] = { 0.0, 0.0, 0.0 };
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = 4.0;
    request.y = 3.0;
    request.z = 0.4;
    request.name = QStringLiteral("Box");
    request.rotation = rotation;
    request.dimensions = &dimensions;
    request.applyRotationAndDimensions = true;
    ZynObject* box = project()->GetObject(project()->AddObject(request).id);
    QVERIFY(box);
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    ZynActor* actor = box->GetMainActor(0);
    QVERIFY(actor);
    // Picked as the user picks it, by a click on it.
    ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), 0)->ClearHighlight();
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();
    QTest::mouseClick(canvas->GetModelSpaceWidget(0)->GetHeader()->GetViewButton(1), Qt::LeftButton);
    ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, 0);
    QVERIFY(!ZynGrid::IsThreeDimensionalView(view->GetGrid()->GetSettings()->viewKind));
    QTest::mouseClick(m_window->GetSideBarForm()->zoomToExtentBtn, Qt::LeftButton);

    QVERIFY(!project()->GetPickedObjectIds().contains(box->GetGUID()));
    QPoint centre;
    QVERIFY(boxPixels(actor, &centre).size() >= 32);
    QTest::mouseClick(view, Qt::LeftButton, {}, centre);
    QTRY_VERIFY(project()->GetPickedObjectIds().contains(box->GetGUID()));
    ZynAxesIndicator* gizmo = actor->GetAxesIndicator();
    QVERIFY(gizmo && gizmo->GetEnabled() && gizmo->AreHandlesVisible());

    // The picked box's pixels with the gizmo shown and out of sight.
    const QImage picked = picture();
    // The window as the user sees it, for the screenshots script.
    const QString folder = qEnvironmentVariable("TARVEK_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        m_window->grab().save(QDir(folder).filePath(QStringLiteral("top-view-picked-small-box.png")));
    gizmo->SetHandlesVisible(false);
    const QImage bare = picture();
    const QVector<QPoint> pixels = boxPixels(actor, nullptr);
    gizmo->SetHandlesVisible(true);
    QVERIFY(changedPixels(picked, bare) > 0);
    QVERIFY(pixels.size() >= 32);
    int kept = 0;
    for (const QPoint& pixel : pixels)
        kept += picked.pixel(pixel) == bare.pixel(pixel) ? 1 : 0;
    QVERIFY2(kept * 2 >= pixels.size(),
        qPrintable(QStringLiteral("%1 of the box's %2 pixels drawn as without the gizmo")
                       .arg(kept)
                       .arg(pixels.size())));
}

QVector<QPoint> TestDisplayToggles::boxPixels(vtkActor* actor, QPoint* centre)
{
    const QImage shown = picture();
    actor->SetVisibility(false);
    const QImage without = picture();
    actor->SetVisibility(true);
    QVector<QPoint> pixels;
    QPoint sum;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != without.pixel(x, y)) {
                pixels << QPoint(x, y);
                sum += QPoint(x, y);
            }
        }
    if (centre && !pixels.isEmpty())
        *centre = sum / pixels.size();
    return pixels;
}

#include "tst_displaytoggles.moc"
