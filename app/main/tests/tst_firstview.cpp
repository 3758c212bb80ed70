// The 3D view and the side bar as a new user meets them, on the real main
// window at 1366 x 768: Zoom To Extents frames a freshly inserted loudspeaker
// in one call, in parallel and in perspective projection; the selection
// gizmo has the same size after a save and reopen as after the insert; Move
// Axis Reference Point moves every drawn part of every object as one undo
// step; leaving the free-draw pencil gives the side bar back and leaves no
// object behind.
#include "IndividualInsertDriver.h"
#include "MainWindowFixture.h"

#include "common/ZynMachineKey.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynFileChooser.h"
#include "main/ZynMoveAxisDialog.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/project/tests/SystemFixture.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/models/ZynInventoryModel.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkCubeSource.h>
#include <vtkNew.h>
#include <vtkRenderer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>

namespace {

ZynModelSpaceView* firstView()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    return canvas ? ZynCanvasWindows::ViewOf(canvas, 0) : nullptr;
}

// Where a box lies in a view: whether all eight corners are inside the view
// frustum (normalised view coordinates within [-1, 1], depth inside the
// clipping range), and the larger of the box's width and height as a share
// of the view's.
struct Framing
{
    bool inside = false;
    double share = 0.0;
};

Framing frameOf(ZynModelSpaceView* view, const double bounds[6])
{
    Framing framing;
    vtkRenderer* renderer = view->GetRenderer();
    double low[3] = { DBL_MAX, DBL_MAX, DBL_MAX }, high[3] = { -DBL_MAX, -DBL_MAX, -DBL_MAX };
    for (int corner = 0; corner < 8; ++corner) {
        renderer->SetWorldPoint(
            bounds[(corner & 1) ? 1 : 0], bounds[(corner & 2) ? 3 : 2], bounds[(corner & 4) ? 5 : 4], 1.0);
        renderer->WorldToView();
        const double* p = renderer->GetViewPoint();
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], p[i]);
            high[i] = std::max(high[i], p[i]);
        }
    }
    framing.inside = true;
    for (int i = 0; i < 3; ++i)
        framing.inside = framing.inside && low[i] >= -1.0 && high[i] <= 1.0;
    framing.share = std::max(high[0] - low[0], high[1] - low[1]) / 2.0;
    return framing;
}

QString describe(const Framing& framing)
{
    return QStringLiteral("inside %1, share %2").arg(framing.inside).arg(framing.share);
}

// Bounds of the drawn body of an object in view 0.
bool bodyBounds(ZynObject* object, double bounds[6])
{
    bounds[0] = bounds[2] = bounds[4] = DBL_MAX;
    bounds[1] = bounds[3] = bounds[5] = -DBL_MAX;
    object->ExpandBounds(bounds);
    return bounds[0] <= bounds[1];
}

} // namespace

class TestFirstView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void zoomToExtentsFramesAnInsertAtOnce();
    void perspectiveKeepsTheSceneInView();
    void gizmoSizeSurvivesAReopen();
    void moveAxisMovesEverythingAsOne();
    void pencilShowsItsKeysAtOnce();
    void leavingThePencilGivesTheSideBarBack_data();
    void leavingThePencilGivesTheSideBarBack();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    Ui_ZynHomePageSideBarWidget* side() const { return m_window->GetSideBarForm(); }
    // The individual loudspeaker "Solo Box" at (x, y, z) through the insert dialog.
    ZynSystemObject* insertLoudspeaker(double x, double y, double z);
    void zoomToExtents() { m_window->GetForm()->actionZoom_Extents->trigger(); }
    // insertLoudspeaker, then Zoom To Extents once; the loudspeaker's bounds.
    bool insertAndZoom(double x, double y, double z, double bounds[6])
    {
        ZynSystemObject* system = insertLoudspeaker(x, y, z);
        if (!system)
            return false;
        zoomToExtents();
        return bodyBounds(system, bounds);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
    QStringList m_chosen;
};

void TestFirstView::initTestCase()
{
    QVERIFY(m_dir.isValid());
    ZynMachineKey::setKeyForTesting("test");
    StartMainWindowTestLog();
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAudioDataDir()));
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request&) {
        return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
    });
}

void TestFirstView::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    // The window's construction reloads the speaker data.
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    m_window->setGeometry(0, 0, 1366, 768);
    QVERIFY(ShowMainWindow(*m_window));
    m_messages->messages.clear(); // the start-up notices
}

void TestFirstView::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
}

ZynSystemObject* TestFirstView::insertLoudspeaker(double x, double y, double z)
{
    return InsertSoloBoxThroughDialog(*m_window, x, y, z);
}

// One click of Zoom To Extents right after the insert frames the 0.4 m box:
// inside the first window's view and filling at least half of it.
void TestFirstView::zoomToExtentsFramesAnInsertAtOnce()
{
    double bounds[6];
    QVERIFY(insertAndZoom(0.0, 0.0, 0.0, bounds));
    QVERIFY2(bounds[1] - bounds[0] < 1.0, "a box of less than a metre");
    const Framing framing = frameOf(firstView(), bounds);
    QVERIFY2(framing.inside && framing.share > 0.5 && framing.share <= 1.0, qPrintable(describe(framing)));
    QVERIFY(firstView()->GetRenderer()->GetActiveCamera()->GetParallelProjection());
}

// Perspective on keeps the loudspeaker in view; Zoom To Extents then frames
// it as in the parallel projection.
void TestFirstView::perspectiveKeepsTheSceneInView()
{
    double bounds[6];
    QVERIFY(insertAndZoom(2.0, 3.0, 1.0, bounds));

    QAction* perspective = m_window->GetForm()->actionPerspective_View;
    perspective->trigger();
    QVERIFY(perspective->isChecked());
    QCOMPARE(project()->GetSettings()->viewProjection, 0);
    vtkCamera* camera = firstView()->GetRenderer()->GetActiveCamera();
    QVERIFY(!camera->GetParallelProjection());
    Framing framing = frameOf(firstView(), bounds);
    QVERIFY2(framing.inside && framing.share > 0.2, qPrintable(describe(framing)));

    zoomToExtents();
    QVERIFY(!camera->GetParallelProjection());
    framing = frameOf(firstView(), bounds);
    QVERIFY2(framing.inside && framing.share > 0.5 && framing.share <= 1.0, qPrintable(describe(framing)));

    // And back: parallel again, still framed.
    perspective->trigger();
    QVERIFY(camera->GetParallelProjection());
    framing = frameOf(firstView(), bounds);
    QVERIFY2(framing.inside && framing.share > 0.2, qPrintable(describe(framing)));
}

// The gizmo of the picked loudspeaker (arrows and ball) has one size after
// the insert and after the project is saved and opened again.
void TestFirstView::gizmoSizeSurvivesAReopen()
{
    // Picked as the user picks it: its row in the loudspeaker table.
    const auto ballScale = [this](ZynSystemObject* system) {
        QTableView* table = m_window->GetForm()->LoudSpeakerTable;
        table->clearSelection();
        table->selectRow(0);
        QCoreApplication::processEvents();
        if (!project()->GetPickedObjectIds().contains(system->GetGUID()))
            return -2.0;
        ZynActor* actor = ZynActor::SafeDownCast(system->GetActor());
        ZynAxesIndicator* gizmo = actor ? actor->GetAxesIndicator() : nullptr;
        vtkActor* ball = gizmo ? gizmo->GetHandleActor(6) : nullptr;
        return ball ? ball->GetScale()[0] : -1.0;
    };
    ZynSystemObject* system = insertLoudspeaker(0.0, 0.0, 1.0);
    QVERIFY(system);
    zoomToExtents();
    const double inserted = ballScale(system);
    QVERIFY(inserted > 0.0);

    const QString path = m_dir.filePath(QStringLiteral("Gizmo.tarvek"));
    m_chosen << path;
    m_window->GetForm()->actionSave_Project->trigger();
    QVERIFY(QFileInfo(path).isFile());
    // Opened in a program started afresh.
    m_window.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_window = std::make_unique<ZynHomePage>();
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    m_window->setGeometry(0, 0, 1366, 768);
    QVERIFY(ShowMainWindow(*m_window));
    m_chosen << path;
    m_window->GetForm()->actionOpen_Project->trigger();
    QVERIFY(QTest::qWaitFor([this] { return !m_window->GetLoadThread(); }, 30000));
    QAbstractItemModel* table = m_window->GetForm()->LoudSpeakerTable->model();
    QCOMPARE(table->rowCount(), 1);
    auto* opened = dynamic_cast<ZynSystemObject*>(
        project()->GetObject(table->index(0, 0).data(ZynInventoryModel::Id).toString()));
    QVERIFY(opened && opened != system);
    const double reopened = ballScale(opened);
    QVERIFY2(std::abs(reopened - inserted) <= 0.05 * inserted,
        qPrintable(QStringLiteral("%1 after the insert, %2 after the reopen").arg(inserted).arg(reopened)));
}

// Moving the origin by X = 5 moves every drawn part of a cuboid, a
// loudspeaker and a microphone (bodies, outlines, face fills, system parts)
// by -5 m, each Apply is one undo step, and Undo puts every part back.
void TestFirstView::moveAxisMovesEverythingAsOne()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.x = 1.0;
    request.y = 2.0;
    request.name = project()->GetNextObjectName(ZYN_CUBOID);
    ZynObject* cuboid = project()->GetObject(project()->AddObject(request).id);
    ZynSystemObject* loudspeaker = insertLoudspeaker(3.0, 0.0, 2.0);
    vtkNew<vtkCubeSource> shape;
    shape->Update();
    ZynObject* microphone = AddTestMicrophone(project(), QStringLiteral("Mic"), -4.0, shape->GetOutput());
    ZynObject* floor = AddTestRectangle(project(), QStringLiteral("Floor"), 0.0, 0.0, 0.0, 10.0, 10.0);
    QVERIFY(cuboid);
    QVERIFY(floor);
    QVERIFY(loudspeaker);
    QVERIFY(microphone);
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    // A prediction surface on the cuboid's first face: its fill is drawn too.
    cuboid->SetFacePredictionState(0, 1, 0.0, true, true);
    floor->SetFacePredictionState(0, 1, 0.0, true, true);
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    QCoreApplication::processEvents();

    // Bounds of every actor of an object in view 0, by actor.
    const auto parts = [](ZynObject* object) {
        QMap<vtkActor*, QVector<double>> map;
        vtkActorCollection* actors = firstView()->GetRenderer()->GetActors();
        vtkCollectionSimpleIterator it;
        actors->InitTraversal(it);
        while (vtkActor* actor = actors->GetNextActor(it)) {
            ZynActor* part = ZynActor::SafeDownCast(actor);
            if (!part || !part->GetVisibility() || !part->GetMapper())
                continue;
            if (part->GetOwner() != object && QString::fromStdString(part->GetGuid()) != object->GetGUID())
                continue;
            const double* b = part->GetBounds();
            if (b && b[0] <= b[1])
                map.insert(part, QVector<double>(b, b + 6));
        }
        return map;
    };
    const auto compareShifted = [](const QMap<vtkActor*, QVector<double>>& now,
                                    const QMap<vtkActor*, QVector<double>>& before, double dx) {
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (!now.contains(it.key()))
                return QStringLiteral("a part is gone");
            const QVector<double> b = now.value(it.key());
            for (int i = 0; i < 6; ++i) {
                const double expected = it.value()[i] + (i < 2 ? dx : 0.0);
                if (std::abs(b[i] - expected) > 1e-3)
                    return QStringLiteral("part of kind %1: bound %2 is %3, not %4")
                        .arg(ZynActor::SafeDownCast(it.key())->GetKind())
                        .arg(i)
                        .arg(b[i])
                        .arg(expected);
            }
        }
        return QString();
    };
    QList<ZynObject*> objects { cuboid, floor, loudspeaker, microphone };
    QList<QMap<vtkActor*, QVector<double>>> before;
    for (ZynObject* object : objects) {
        before << parts(object);
        QVERIFY2(!before.last().isEmpty(), qPrintable(object->GetName()));
    }
    QVERIFY2(before.first().size() > 1, "the cuboid's body and its face fill");
    ZynActionHistory& history = project()->GetActionExecution()->GetHistory();
    const int steps = history.GetUndoList().size();

    m_window->SetDialogRunner([](QDialog& dialog) {
        auto* move = qobject_cast<ZynMoveAxisDialog*>(&dialog);
        if (!move)
            return 0;
        move->findChild<ZynDoubleSpinBox*>("xOffset")->setValue(5.0);
        move->findChild<QPushButton*>("applyBtn")->click();
        move->findChild<QPushButton*>("okBtn")->click();
        return move->result();
    });
    m_window->GetForm()->actionMove_Axis_Reference_Point->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(history.GetUndoList().size(), steps + 1);
    for (int i = 0; i < objects.size(); ++i) {
        const QString fault = compareShifted(parts(objects[i]), before[i], -5.0);
        QVERIFY2(fault.isEmpty(), qPrintable(objects[i]->GetName() + ": " + fault));
    }
    double p[3];
    loudspeaker->GetPosition(p);
    QVERIFY2(std::abs(p[0] + 2.0) < 1e-4, qPrintable(QString::number(p[0])));

    m_window->GetForm()->actionUndo->trigger();
    QCoreApplication::processEvents();
    QCOMPARE(history.GetUndoList().size(), steps);
    for (int i = 0; i < objects.size(); ++i) {
        const QString fault = compareShifted(parts(objects[i]), before[i], 0.0);
        QVERIFY2(fault.isEmpty(), qPrintable(objects[i]->GetName() + " after Undo: " + fault));
    }
    cuboid->GetPosition(p);
    QVERIFY2(std::abs(p[0] - 1.0) < 1e-4 && std::abs(p[1] - 2.0) < 1e-4, qPrintable(QString::number(p[0])));
}

// The keys that end, close and delete a drawing are told as soon as the
// pencil is taken, before any click in the view.
void TestFirstView::pencilShowsItsKeysAtOnce()
{
    side()->freeDraw->click();
    QCOMPARE(firstView()->GetActiveTool(), ZYN_TOOL_FREE_DRAW);
    const QString help = ZynStatusBar::GetInstance()->GetStatusText(false);
    for (const char* key : { "\u201ce\u201d", "\u201cc\u201d", "\u201cEsc\u201d" })
        QVERIFY2(help.contains(QString::fromUtf8(key)), qPrintable(help));
    // Another tool puts the usual text back.
    QTest::keyClick(firstView(), Qt::Key_Escape);
    QCOMPARE(ZynStatusBar::GetInstance()->GetStatusText(false),
        QStringLiteral("Hold Shift to pan, Space to orbit"));
}

// The pencil taken, maybe a first point placed, then left by Esc (Reset),
// by "e" or by "c": the select tool, every side-bar tool usable, no
// free-draw section left open, and a cuboid armed next shows its own sizes.
// Only an outline of at least two points stays in the project, as a named
// row of the geometry table.
void TestFirstView::leavingThePencilGivesTheSideBarBack_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("objectsLeft");
    QTest::newRow("no click, Esc") << 0 << int(Qt::Key_Escape) << 0;
    QTest::newRow("one point, Esc") << 1 << int(Qt::Key_Escape) << 0;
    QTest::newRow("one point, e") << 1 << int(Qt::Key_E) << 0;
    QTest::newRow("three points, e") << 3 << int(Qt::Key_E) << 1;
    QTest::newRow("three points, c") << 3 << int(Qt::Key_C) << 1;
}

void TestFirstView::leavingThePencilGivesTheSideBarBack()
{
    QFETCH(int, points);
    QFETCH(int, key);
    QFETCH(int, objectsLeft);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynModelSpaceView* view = firstView();
    view->SetFreeDrawChooser([] { return true; }); // Esc: "Reset"
    QTableWidget* geometry = m_window->GetForm()->GeometryTable;
    QCOMPARE(geometry->rowCount(), 0);

    side()->freeDraw->click();
    for (int i = 0; i < points; ++i) {
        if (i == 0)
            view->OnFreeDrawObject(1.0, 1.0, 0.0);
        else
            view->AddPointToFreeDraw(1.0 + 2.0 * i, 1.0 + (i % 2) * 3.0, 0.0, ZYN_FREE_DRAW_OPERATIONS(1));
    }
    QTest::keyClick(view, Qt::Key(key));
    QCoreApplication::processEvents();

    QCOMPARE(view->GetActiveTool(), ZYN_TOOL_SELECT);
    QVERIFY(!view->IsFreeDrawing());
    QVERIFY(side()->arrowBtn->isChecked());
    for (QPushButton* button : { side()->cuboidPrimitiveBtn, side()->rectangleBtn, side()->freeDraw,
             side()->palmBtn, side()->zoomToExtentBtn })
        QVERIFY2(button->isEnabled() && !button->isChecked(), qPrintable(button->objectName()));
    QVERIFY(side()->toolsWidget->isEnabled());
    QVERIFY(m_window->GetForm()->GeometryTable->isEnabled());
    QWidget* freeDrawSection
        = side()->propertiesWidget->findChild<QWidget*>(QStringLiteral("freeDrawWidget"));
    QVERIFY(freeDrawSection);
    if (objectsLeft == 0)
        QVERIFY(!freeDrawSection->isVisible());

    QCOMPARE(project()->GetGeometryCount(), objectsLeft);
    QCOMPARE(geometry->rowCount(), objectsLeft);
    for (int row = 0; row < geometry->rowCount(); ++row)
        QVERIFY2(geometry->item(row, 0)->text() != QStringLiteral("Unidentified object"),
            qPrintable(geometry->item(row, 0)->text()));

    side()->cuboidPrimitiveBtn->click();
    QCOMPARE(view->GetActiveTool(), ZYN_TOOL_INSERT_CUBOID);
    QVERIFY(!freeDrawSection->isVisible());
    for (const char* name : { "depthWidget", "widthWidget", "heightWidget", "applyPrimitive", "xyzWidget" }) {
        QWidget* row = side()->propertiesWidget->findChild<QWidget*>(QLatin1String(name));
        QVERIFY2(row && row->isVisible(), name);
    }
}

QTEST_MAIN(TestFirstView)
#include "tst_firstview.moc"
