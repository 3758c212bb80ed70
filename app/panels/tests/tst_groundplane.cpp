// The ground-plane dialog under Xvfb with the real canvas manager: loading
// a new project, Enable exclusivity, what Apply, OK and Predict store and
// emit, the plane transform, units, and the square in the four views.
#include "fixtures/PanelProjectFixture.h"

#include "panels/ZynGroundPlanePrediction.h"
#include "panels/ZynTableSpinBox.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <vtkActorCollection.h>
#include <vtkRenderer.h>
#include <vtkTransform.h>

#include <memory>

// Drives a shown dialog against a fresh project in each test and checks where its values end up:
// the project's settings and prediction data, the signals, and the actor counts of the four canvas
// views. The init slot opens the canvas window, makes the project the active one and only then
// loads the dialog; cleanup takes all of it down again. Tests reach widgets by object name with
// rows counted from zero, edit them, click a button and read the project back. Drawing is checked
// by comparing actor counts with a baseline taken at the start of the test.
class TestGroundPlane : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void newProjectLoads();
    void enableIsExclusiveAndApplyStores();
    void drawnAndRemoved();
    void normals_data();
    void normals();
    void feetAndShortLists();
    void malformedProjectsDrawNothing();

private:
    ZynProject* project() const { return m_project->project(); }
    // The object name is the kind followed by the zero-based row, so box("enable", 2) finds
    // "enable2", the third plane.
    QCheckBox* box(const char* kind, int row) const
    {
        return m_dialog->findChild<QCheckBox*>(QString::fromLatin1(kind) + QString::number(row));
    }
    // Columns 2 to 4 are the position x, y, z and columns 5 to 7 the rotation about x, y, z.
    ZynDoubleSpinBox* cell(int row, int column) const
    {
        return GetTableSpinBox(m_dialog->findChild<QTableWidget*>("groundPlaneTable"), row, column);
    }
    QPushButton* button(const char* name) const { return m_dialog->findChild<QPushButton*>(name); }
    // Actors in each of the four windows' main renderers.
    QList<int> actorCounts() const
    {
        QList<int> counts;
        for (int k = 0; k < 4; ++k)
            counts << ZynCanvasWindows::ViewOf(ZynCanvasManager::GetInstance(), k)
                          ->GetRenderer()
                          ->GetActors()
                          ->GetNumberOfItems();
        return counts;
    }
    // Takes the list by value, so the caller's baseline stays as it was and can be compared again
    // later.
    static QList<int> plus(QList<int> counts, int n)
    {
        for (int& count : counts)
            count += n;
        return counts;
    }

    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<ZynGroundPlanePrediction> m_dialog;
};

void TestGroundPlane::initTestCase()
{
    QVERIFY(PreparePanelServices());
    ZynLogWriter::GetWriter()->Init();
}

void TestGroundPlane::init()
{
    OpenCanvasWindow(QSize(1200, 800));
    m_project = std::make_unique<PanelProject>();
    QVERIFY(project());
    // The unit belongs to the whole process, not to the project. It is set before the dialog is
    // loaded, because the position label and the cells depend on it.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynCanvasManager::GetInstance()->SetActiveProject(project());
    m_dialog = std::make_unique<ZynGroundPlanePrediction>();
    m_dialog->show();
    m_dialog->LoadGroundPlanes();
}

void TestGroundPlane::cleanup()
{
    // The dialog goes first, so the canvas window and the project still exist while it is
    // destroyed.
    m_dialog.reset();
    CloseCanvasWindow();
    m_project.reset();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestGroundPlane::newProjectLoads()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Ground Plane Prediction"));
    QCOMPARE(m_dialog->size(), QSize(760, 317));
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(m_dialog->findChild<QLineEdit*>("name" + QString::number(row))->text(),
            QStringLiteral("Ground Plane %1").arg(row + 1));
        for (int column = 2; column < 8; ++column)
            QCOMPARE(cell(row, column)->value(), 0.0);
        QVERIFY(!box("enable", row)->isChecked());
        QVERIFY(!box("visibility", row)->isChecked());
    }
    // Loading fills the cells from code, and that must not count as an edit: Apply stays disabled
    // until the user changes something.
    QVERIFY(!button("applyBtn")->isEnabled());
    QCOMPARE(m_dialog->findChild<QLabel*>("positionLabel")->text(), QStringLiteral("Position (m)"));
}

void TestGroundPlane::enableIsExclusiveAndApplyStores()
{
    QSignalSpy clear(m_dialog.get(), &ZynGroundPlanePrediction::clearPrediction);
    QSignalSpy caption(m_dialog.get(), &ZynGroundPlanePrediction::predictButtonNameUpdate);
    QSignalSpy predict(m_dialog.get(), &ZynGroundPlanePrediction::GroundPlanePredictBtnClicked);
    box("enable", 0)->click();
    box("enable", 2)->click();
    // Clicking the third plane's box unchecks the first. The project stores a single
    // groundPlaneRow, so at most one plane can be the enabled one.
    QVERIFY(!box("enable", 0)->isChecked());
    QVERIFY(box("enable", 2)->isChecked());
    QVERIFY(button("applyBtn")->isEnabled());
    cell(2, 4)->setValue(1.5);
    cell(2, 5)->setValue(30);

    button("applyBtn")->click();
    const ZynProjectSettings* settings = project()->GetSettings();
    QVERIFY(settings->enableReflectiveProperty);
    QCOMPARE(settings->groundPlaneRow, 2);
    QCOMPARE(caption.size(), 1);
    QCOMPARE(clear.size(), 1);
    QVERIFY(!button("applyBtn")->isEnabled());
    const ZynSplPredictionData* data = project()->GetPredictionData();
    // All four rows are stored, not just the enabled one: 4 rows of 3 values make 12. Row 2,
    // column 4 is its z, at index 2 * 3 + 2 = 8; its rotation about x is at 2 * 3 + 0 = 6.
    QCOMPARE(data->GetGroundPlanePositions().size(), 12);
    QCOMPARE(data->GetGroundPlanePositions()[8], 1.5);
    QCOMPARE(data->GetGroundPlaneRotations()[6], 30.0);
    QCOMPARE(data->GetGroundPlaneNames().size(), 4);

    // OK and Predict store too, without clearing the prediction.
    button("groundPlanePredict")->click();
    QCOMPARE(predict.size(), 1);
    button("OkBtn")->click();
    // Still the one emission from Apply, while the caption signal has come twice more, from
    // Predict and OK.
    QCOMPARE(clear.size(), 1);
    QCOMPARE(caption.size(), 3);
    QVERIFY(!m_dialog->isVisible());

    // Cancel stores nothing; showing again loads the project's values.
    m_dialog->show();
    m_dialog->LoadGroundPlanes();
    // Unchecks the plane in the dialog only. The stored flag stays true, and the next load brings
    // the check back.
    box("enable", 2)->click();
    button("CancelBtn")->click();
    QVERIFY(settings->enableReflectiveProperty);
    m_dialog->LoadGroundPlanes();
    QVERIFY(box("enable", 2)->isChecked());
    QCOMPARE(cell(2, 4)->value(), 1.5);
}

void TestGroundPlane::drawnAndRemoved()
{
    // A baseline, so the test does not depend on how many actors the views hold to begin with.
    const QList<int> before = actorCounts();
    // Visible but not enabled: nothing drawn.
    box("visibility", 1)->click();
    button("applyBtn")->click();
    QCOMPARE(actorCounts(), before);

    box("enable", 1)->click();
    button("applyBtn")->click();
    // One more actor in each of the four views.
    QCOMPARE(actorCounts(), plus(before, 1));
    // Applying again replaces the square.
    button("applyBtn")->click();
    QCOMPARE(actorCounts(), plus(before, 1));

    // The second click unchecks the box. The plane is still marked visible, but with none enabled
    // Apply clears the stored flag and takes the square away.
    box("enable", 1)->click();
    button("applyBtn")->click();
    QVERIFY(!project()->GetSettings()->enableReflectiveProperty);
    QCOMPARE(actorCounts(), before);
    // Nothing is drawn by now, so removing, even twice, must leave the other actors alone.
    m_dialog->RemoveGroundPlanes();
    m_dialog->RemoveGroundPlanes();
    QCOMPARE(actorCounts(), before);
}

void TestGroundPlane::normals_data()
{
    QTest::addColumn<double>("rx");
    QTest::addColumn<double>("ry");
    QTest::addColumn<double>("rz");
    QTest::addColumn<QVector<double>>("normal");
    QTest::newRow("flat") << 0.0 << 0.0 << 0.0 << QVector<double>({ 0, 0, 1 });
    QTest::newRow("about x") << 90.0 << 0.0 << 0.0 << QVector<double>({ 0, -1, 0 });
    // Pins the order of the rotations: 90 about y takes (0, 0, 1) to (1, 0, 0), and 90 about z
    // takes that to (0, 1, 0). With z first the result would be (1, 0, 0).
    QTest::newRow("y then z") << 0.0 << 90.0 << 90.0 << QVector<double>({ 0, 1, 0 });
}

void TestGroundPlane::normals()
{
    QFETCH(double, rx);
    QFETCH(double, ry);
    QFETCH(double, rz);
    QFETCH(QVector<double>, normal);
    box("enable", 3)->click();
    cell(3, 5)->setValue(rx);
    cell(3, 6)->setValue(ry);
    cell(3, 7)->setValue(rz);
    // Apply stores the angles before the transform is asked for. The visibility box is left
    // unchecked, so the transform does not depend on it.
    button("applyBtn")->click();
    vtkSmartPointer<vtkTransform> transform = m_dialog->CreateGroundPlaneTransform();
    QVERIFY(transform);
    double n[3] = { 0, 0, 1 };
    // A normal is not affected by translation, so only the rotations show in the result. The array
    // is both input and output.
    transform->TransformNormal(n, n);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(n[i] - normal[i]) < 1e-9, qPrintable(QString::number(n[i])));
}

void TestGroundPlane::feetAndShortLists()
{
    // The dialog was already loaded in metres by init; the load further down has to refresh the
    // label and convert the values.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynSplPredictionData* data = project()->GetPredictionData();
    // Leaves one position, one name and no rotation for a table of four rows.
    data->ClearGroundPlanes();
    data->AddGroundPlanePosition(3.048, 0, 0);
    data->AddGroundPlaneName(QStringLiteral("Stage"));
    cell(1, 2)->setValue(7);
    m_dialog->LoadGroundPlanes();
    QCOMPARE(m_dialog->findChild<QLabel*>("positionLabel")->text(), QStringLiteral("Position (ft)"));
    // Positions are stored in metres: 3.048 / 0.3048 = 10 ft.
    TARVEK_COMPARE_NEAR(cell(0, 2)->value(), 10.0, 1e-6);
    // Cells the short lists do not cover keep their values.
    QCOMPARE(cell(1, 2)->value(), 7.0);
    QCOMPARE(m_dialog->findChild<QLineEdit*>("name0")->text(), QStringLiteral("Stage"));
    QCOMPARE(m_dialog->findChild<QLineEdit*>("name1")->text(), QStringLiteral("Ground Plane 2"));

    cell(0, 5)->setValue(45);
    button("applyBtn")->click();
    TARVEK_COMPARE_NEAR(data->GetGroundPlanePositions()[0], 3.048, 1e-6);
    // Index 3 is the x of the second row. The 7 that was left in its cell is read as feet and
    // stored as 2.1336 m.
    TARVEK_COMPARE_NEAR(data->GetGroundPlanePositions()[3], 7 * 0.3048, 1e-6);
    // Angles are stored as typed; the distance unit does not touch them.
    QCOMPARE(data->GetGroundPlaneRotations()[0], 45.0);
}

void TestGroundPlane::malformedProjectsDrawNothing()
{
    const QList<int> before = actorCounts();
    ZynProjectSettings* settings = project()->GetSettings();
    ZynSplPredictionData* data = project()->GetPredictionData();
    // Two positions against four rotations: the enabled row 2 would need position values 6 to 8,
    // and the list ends at 5. Every plane is marked visible, so the missing position is the only
    // reason for drawing nothing.
    data->ClearGroundPlanes();
    data->AddGroundPlanePosition(0, 0, 0);
    data->AddGroundPlanePosition(1, 1, 1);
    for (int i = 0; i < 4; ++i)
        data->AddGroundPlaneRotation(0, 0, 0);
    settings->enableReflectiveProperty = true;
    settings->groundPlaneRow = 2;
    settings->groundPlaneVisibility = { true, true, true, true };
    m_dialog->LoadGroundPlanes();
    m_dialog->ShowGroundPlanes();
    QVERIFY(!m_dialog->CreateGroundPlaneTransform());
    QCOMPARE(actorCounts(), before);

    // A row outside 0 to 3 matches no check box, so none is checked although the stored flag is
    // still true.
    settings->groundPlaneRow = 7;
    m_dialog->LoadGroundPlanes();
    m_dialog->ShowGroundPlanes();
    for (int row = 0; row < 4; ++row)
        QVERIFY(!box("enable", row)->isChecked());
    QCOMPARE(actorCounts(), before);
}

QTEST_MAIN(TestGroundPlane)
#include "tst_groundplane.moc"
