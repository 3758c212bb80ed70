// The advanced properties panel under a display: its copy in the shared
// object-settings preview view, the face hover highlight, and the panel
// reached from the real main window's geometry table.
#include "AdvancedPropertiesFixture.h"

#include "main/ZynHomePage.h"
#include "model/scene/vtk/ZynActor.h"
#include "tests/support/ProjectTestFakes.h"
#include "tests/support/UnitDefaults.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QApplication>
#include <QMainWindow>
#include <QSurfaceFormat>
#include <QTableWidget>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

namespace {

// A null view or prop counts as not shown, so a failed lookup ends as a failed check instead of a
// crash. The test is membership in the renderer; it says nothing about opacity or visibility.
bool Shows(ZynModelSpaceView* view, vtkProp* prop)
{
    return view && prop && view->GetRenderer()->HasViewProp(prop);
}

} // namespace

// Each test builds its own window and panel, but the project and canvas managers are singletons.
// That is why each one closes all projects first and tears its scope down in a fixed order.
class TestAdvancedPropertiesView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void previewCopyAndHoverHighlight();
    void reachedFromTheGeometryTable();
    void pointMarkerFollowsTheSelection();
};

void TestAdvancedPropertiesView::initTestCase()
{
    // A failure here makes Qt Test skip every test function of the class.
    QVERIFY(PrepareAdvancedPropertiesServices());
}

void TestAdvancedPropertiesView::init()
{
    // The distance unit is global, and reachedFromTheGeometryTable leaves it at millimetres after
    // passing through metres, so it is reset before each test.
    tarvek::test::resetUnits();
}

void TestAdvancedPropertiesView::previewCopyAndHoverHighlight()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // Declared outside the inner scope so that the main window outlives the fixture and its panel.
    QMainWindow main;
    OpenCanvasWindows(main, QSize(1200, 800));
    {
        AdvancedPropertiesFixture f;
        ZynCanvasManager::GetInstance()->SetActiveProject(f.project());
        f.panel->show();
        ZynObject* box = f.ShowCuboid();
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        ZynModelSpaceView* view = f.panel->GetPreviewView();
        QVERIFY(view);
        // The panel hands out the view registered under this name, not one of its own, and the
        // next check shows that view now sits inside the panel.
        QCOMPARE(view, ZynCanvasWindows::Instance()->GetPreview("PreviewForObjectSettings"));
        QVERIFY(f.panel->isAncestorOf(view));
        ZynObject* copy = f.panel->GetPreviewCopy();
        // The preview must work on a separate object; if it returned the project's box itself,
        // preview changes would land in the project.
        QVERIFY(copy && copy != box);
        QVERIFY(Shows(view, copy->GetActor()));

        // A ticked face shows the copy's face actor in the preview.
        f.prediction(1)->click();
        QVERIFY(Shows(view, copy->GetFaceActor(1, false)));

        // Counted after the face was ticked, so that face's actor is already in the baseline and
        // the hover must account for exactly one more prop.
        const int props = view->GetRenderer()->GetViewProps()->GetNumberOfItems();
        QWidget* frame = f.find<QTableWidget>("objectFaceTable")->cellWidget(2, 0);
        QEvent enter(QEvent::Enter);
        // Sent straight to the cell's widget, so the result does not depend on where the mouse
        // pointer is. sendEvent returns after delivery, so the highlight can be checked at once.
        QCoreApplication::sendEvent(frame, &enter);
        ZynActor* highlight = f.panel->GetHoverHighlight();
        QVERIFY(highlight);
        QCOMPARE(highlight->GetProperty()->GetOpacity(), 0.1);
        QVERIFY(Shows(view, highlight));
        QCOMPARE(view->GetRenderer()->GetViewProps()->GetNumberOfItems(), props + 1);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(frame, &leave);
        // Leaving must take the actor out of the renderer, not just hide it: the getter is null
        // and the prop count is back at the baseline.
        QVERIFY(!f.panel->GetHoverHighlight());
        QCOMPARE(view->GetRenderer()->GetViewProps()->GetNumberOfItems(), props);

        // Loading null empties the panel: the copy and the current object are dropped and the
        // panel hides itself.
        f.panel->LoadPrimitive(nullptr);
        QVERIFY(!f.panel->GetPreviewCopy());
        QVERIFY(!f.panel->GetCurrentObject());
        QVERIFY(f.panel->isHidden());
    }
    // Runs after the inner scope, when the fixture and its panel are already gone, but while the
    // main window still exists.
    ZynCanvasManager::DeleteInstance();
}

void TestAdvancedPropertiesView::reachedFromTheGeometryTable()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    FakeMessageHandler messages;
    // Static, so it has to be set before the window is built and cleared with nullptr at the end,
    // or it would stay in place for later tests.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    {
        ZynHomePage window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ZynProject* project = window.GetActiveProject();
        QVERIFY(project);
        // Metres while the box is made, so its sizes 2, 3 and 4 are metres; the switch to
        // millimetres comes before the row is selected.
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
        ZynPrimitiveProperties dimensions;
        dimensions.SetWidth(2);
        dimensions.SetHeight(3);
        dimensions.SetDepth(4);
        const double rotation[3] = { 0, 0, 0 };
        ZynAddObjectRequest request;
        request.type = ZYN_CUBOID;
        request.name = "Box";
        // The request keeps the addresses of rotation and dimensions, so both locals must live
        // until AddObject has returned.
        request.rotation = rotation;
        request.dimensions = &dimensions;
        request.applyRotationAndDimensions = true;
        ZynObject* box = project->GetObject(project->AddObject(request).id);
        QVERIFY(box);
        ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);

        // Selecting the row is the only trigger: the test never loads the box into the panel
        // itself.
        QVERIFY(window.SelectGeometryRowByName("Box"));
        auto* panel = window.findChild<ZynAdvancedProperties*>();
        QVERIFY(panel);
        QVERIFY(window.GetObjectSettingsPage()->isAncestorOf(panel));
        QVERIFY(!panel->isHidden());
        QVERIFY(panel->isAncestorOf(panel->GetPreviewView()));
        QVERIFY(panel->IsShowingObject(box->GetGUID()));
        QCOMPARE(panel->findChild<QLineEdit*>("objectName")->text(), QString("Box"));
        // The box is 2 m wide and 4 m deep, and the unit is now millimetres: 2 * 1000 = 2000 and 4
        // * 1000 = 4000.
        QCOMPARE(panel->findChild<ZynDoubleSpinBox*>("dimensionSpinbox1")->value(), 2000.0);
        QCOMPARE(panel->findChild<ZynDoubleSpinBox*>("dimensionSpinbox3")->value(), 4000.0);

        // The master prediction box reaches the row's Predict box.
        QTableWidget* table = window.GetForm()->GeometryTable;
        // The row is found by its text, so the test does not depend on the table's order; -1
        // remains if no row is called Box.
        int row = -1;
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0) && table->item(r, 0)->text() == "Box")
                row = r;
        QVERIFY(row >= 0);
        auto* predict = table->cellWidget(row, 1)->findChild<QCheckBox*>();
        QVERIFY(predict);
        QCOMPARE(predict->checkState(), Qt::Unchecked);
        panel->findChild<QCheckBox*>("masterPredictionCheckBox")->click();
        QCOMPARE(box->GetFacePredictionState(0), 1);
        QCOMPARE(predict->checkState(), Qt::Checked);

        // A face unticked on the panel leaves the object in the table and the project.
        auto* face
            = panel->findChild<QTableWidget*>("objectFaceTable")->cellWidget(0, 1)->findChild<QCheckBox*>();
        face->click();
        QCOMPARE(box->GetFacePredictionState(0), 0);
        QVERIFY(window.FindGeometryItemByName("Box"));
        QCOMPARE(project->GetGeometryByName("Box"), box);
        QVERIFY(panel->IsShowingObject(box->GetGUID()));
        // The row's box sums up the faces: unchecked at first, checked once the master box ticked
        // them, and partial now that face 0 is off while others stay on.
        QCOMPARE(predict->checkState(), Qt::PartiallyChecked);
    }
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestAdvancedPropertiesView::pointMarkerFollowsTheSelection()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    QMainWindow main;
    OpenCanvasWindows(main, QSize(1200, 800));
    {
        AdvancedPropertiesFixture f;
        ZynCanvasManager::GetInstance()->SetActiveProject(f.project());
        f.panel->show();
        f.Show(f.Add(ZYN_FREE_DRAW, "Outline"));
        QVERIFY(QTest::qWaitForWindowExposed(f.panel.get()));
        // A flat list with three numbers per point, in millimetres: P1 is (0, 0, 0), P2 is (2000,
        // 0, 0), and so on round a square.
        const QList<double> points { 0, 0, 0, 2000, 0, 0, 2000, 2000, 0, 0, 2000, 0 };
        f.tab->SetFreeDrawPoints(points);
        f.panel->SetFreeDrawPoints(points);
        ZynModelSpaceView* view = f.panel->GetPreviewView();
        QVERIFY(view);
        // The baseline holds no marker: selecting a row must add exactly one prop, and clearing
        // the selection must return to this same count.
        const int props = view->GetRenderer()->GetViewProps()->GetNumberOfItems();

        auto* table = f.find<QTableWidget>("freeDrawGeometryTable");
        table->selectRow(1);
        QCOMPARE(view->GetRenderer()->GetViewProps()->GetNumberOfItems(), props + 1);
        // The marker stands at the row's point in metres.
        auto* marker = vtkActor::SafeDownCast(view->GetRenderer()->GetViewProps()->GetLastProp());
        QVERIFY(marker);
        // Row 1 is P2 with x = 2000 mm, so 2000 / 1000 = 2.0. The y of 0 tells it apart from P3,
        // which has the same x.
        QCOMPARE(marker->GetPosition()[0], 2.0);
        QCOMPARE(marker->GetPosition()[1], 0.0);
        table->clearSelection();
        QCOMPARE(view->GetRenderer()->GetViewProps()->GetNumberOfItems(), props);
    }
    ZynCanvasManager::DeleteInstance();
}

// Written by hand instead of QTEST_MAIN because the surface format and the sharing attribute must
// be set before the QApplication exists. Context sharing matters here since the preview's OpenGL
// widget ends up under another window's panel.
int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestAdvancedPropertiesView test;
    // qExec returns the number of failed tests, so the process exits with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_advancedproperties_view.moc"
