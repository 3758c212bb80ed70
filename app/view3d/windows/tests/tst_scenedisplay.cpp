// The scene display through the canvas manager: objects of locked layers and
// group members, the colour scale of the pressure maps, the not-predicted
// marker, the level labels and the removal of the last map.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynPredictionConstants.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/ZynSceneDisplay.h"

#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkMapper.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkStringArray.h>

#include <QApplication>
#include <QMainWindow>
#include <QSurfaceFormat>
#include <QtTest>

#include <memory>

namespace {

// A 2 x 2 point square whose levels are `levels`, with its label arrays.
vtkSmartPointer<vtkPolyData> square(const double levels[4])
{
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> cells;
    const double xy[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    vtkNew<vtkDoubleArray> scalars;
    vtkNew<vtkStringArray> labels;
    // The arrays are found by name, unlike the levels, which become the active scalars of the
    // points.
    labels->SetName("labels");
    vtkNew<vtkIntArray> sizes;
    sizes->SetName("sizes");
    for (int i = 0; i < 4; ++i) {
        points->InsertNextPoint(xy[i][0], xy[i][1], 0.0);
        scalars->InsertNextValue(levels[i]);
        labels->InsertNextValue(QByteArray::number(levels[i]).constData());
        sizes->InsertNextValue(1);
        vtkIdType id = i;
        // One vertex cell per point and no faces, so a point can be dropped without breaking a
        // polygon that shares it.
        cells->InsertNextCell(1, &id);
    }
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    mesh->SetPoints(points);
    mesh->SetVerts(cells);
    mesh->GetPointData()->SetScalars(scalars);
    mesh->GetPointData()->AddArray(labels);
    mesh->GetPointData()->AddArray(sizes);
    return mesh;
}

} // namespace

// Drives the scene through the canvas manager and checks which actors end up in which renderer.
// Each test and data row gets a new project and canvas window from init, so settings and
// prediction results do not carry over. The object test switches a layer lock and a group flag and
// looks at the same actors after each update. The map tests check the scale computed from the
// settings alone, and then feed hand-made surfaces from square into the prediction data and follow
// them from drawing to removal.
class TestSceneDisplay : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockedLayersAndGroupMembers();
    void colourScale_data();
    void colourScale();
    void pressureMapsAndLegends();

private:
    ZynCanvasWindows* canvas() const { return ZynCanvasWindows::Instance(); }
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // Tells whether the prop has been added to the renderer of that window, counted from 0. It
    // ignores the visibility flag, so a hidden prop that was not removed still counts as shown.
    bool shown(vtkProp* prop, int window) const
    {
        return ZynCanvasWindows::ViewOf(canvas(), window)->GetRenderer()->HasViewProp(prop);
    }
    void addSurface(const QString& owner, const double levels[4]);
};

void TestSceneDisplay::initTestCase()
{
    ZynMachineKey::setKeyForTesting("scene-display-test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestSceneDisplay::init()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    OpenCanvasWindow(QSize(1000, 700));
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    canvas()->SetActiveProject(project());
}

// The canvas window goes first, while the project whose actors it displays still exists.
void TestSceneDisplay::cleanup()
{
    CloseCanvasWindow();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestSceneDisplay::lockedLayersAndGroupMembers()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    const QString id = project()->AddObject(request).id;
    ZynObject* object = project()->GetObject(id);
    QVERIFY(object);
    // Fills the views, after which the object has one actor list per window. The first and last
    // windows stand for the four.
    canvas()->UpdateScene(true, false, true);
    // value(0) gives a null pointer for an empty list, so a missing actor fails the check below
    // instead of crashing the test.
    vtkActor* first = object->GetActorList(0).value(0);
    vtkActor* fourth = object->GetActorList(3).value(0);
    QVERIFY(first && fourth);
    QVERIFY(shown(first, 0));
    QVERIFY(shown(fourth, 3));

    ZynLayer* layer = object->GetLayer();
    QVERIFY(layer);
    layer->SetLocked(true);
    // The same call is made twice. With the layer locked it must leave the actor in place, and
    // after unlocking it must take it out of the first and the fourth window.
    canvas()->RemoveObjectsFromViews({ id });
    QVERIFY(shown(first, 0));
    layer->SetLocked(false);
    canvas()->RemoveObjectsFromViews({ id });
    QVERIFY(!shown(first, 0));
    QVERIFY(!shown(fourth, 3));

    canvas()->UpdateScene(true, false, true);
    // The pointer is still the one fetched at the start: the object has to keep its actors when it
    // is taken out and put back.
    QVERIFY(shown(first, 0));
    object->SetGrouped(true);
    // The actor is in the view at this point, so the update has to take out a group member that is
    // already drawn, not just skip adding it. Clearing the flag brings it back at the next update.
    canvas()->UpdateScene(true, false, true);
    QVERIFY(!shown(first, 0));
    QVERIFY(!shown(fourth, 3));
    object->SetGrouped(false);
    canvas()->UpdateScene(true, false, true);
    QVERIFY(shown(first, 0));
}

void TestSceneDisplay::colourScale_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("range");
    QTest::addColumn<int>("palette");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("labels");
    QTest::addColumn<QString>("format");
    // The maximum is 110 in all SPL rows, so the scale reaches down to 110 - 42 = 68 with 42 / 6 =
    // 7 colours. The 8 labels are the borders of those 7 steps.
    QTest::newRow("SPL 42, 6 dB") << 0 << 42.0 << 4 << 68.0 << 7 << 8 << "  %3.0f ";
    // 40 is no multiple of 6. The range grows to 7 whole steps, 42 dB, and the minimum moves from
    // 70 to 68.
    QTest::newRow("SPL 40, 6 dB moves down") << 0 << 40.0 << 4 << 68.0 << 7 << 8 << "  %3.0f ";
    // The range grows to 42 here as well, now in 42 / 3 = 14 colours. The labels stay 6 dB apart,
    // hence 8 again.
    QTest::newRow("SPL 40, 3 dB") << 0 << 40.0 << 3 << 68.0 << 14 << 8 << "  %3.0f ";
    // Steps of 1 dB fit 40 exactly, so the minimum stays at 110 - 40 = 70 with 40 colours.
    QTest::newRow("SPL 40, 1 dB") << 0 << 40.0 << 2 << 70.0 << 40 << 7 << "  %3.0f ";
    QTest::newRow("SPL 40, 256") << 0 << 40.0 << 0 << 70.0 << 256 << 7 << "  %3.0f ";
    // Attenuation runs from minus the range up to 0. The spaces in the format count: there are two
    // after the number here and one in the SPL rows.
    QTest::newRow("ATT 12, 64") << 1 << 12.0 << 1 << -12.0 << 64 << 3 << "  %3.0f  ";
    // A small range leaves a single label and switches to one decimal place.
    QTest::newRow("ATT 4, small") << 1 << 4.0 << 1 << -4.0 << 64 << 1 << "  %0.1f  ";
}

void TestSceneDisplay::colourScale()
{
    QFETCH(int, mode);
    QFETCH(double, range);
    QFETCH(int, palette);
    ZynProjectSettings* settings = project()->GetSettings();
    settings->SplorAtt = mode;
    settings->appliedSplMax = 110.0;
    // The range goes into both the SPL and the attenuation field, and the mode decides which
    // applies. The values in the table are whole numbers, so the cast to float loses nothing.
    settings->appliedSplRange = range;
    settings->attenuationRange = float(range);
    settings->colorPalette = palette;
    const ZynSceneDisplay::MapScale scale = ZynSceneDisplay::PressureMapScale(*project());
    QTEST(scale.minimum, "minimum");
    QCOMPARE(scale.maximum, mode == 0 ? 110.0 : 0.0);
    QTEST(scale.colours, "colours");
    QTEST(scale.labels, "labels");
    QTEST(scale.format, "format");
    QCOMPARE(scale.title, mode == 0 ? QString("SPL ") : QString("ATT "));
}

// The owner is the key by which RemovePressureMap later finds the surface, as the layer name is
// the same for all. The prediction data takes over the result, and each call builds a mesh of its
// own.
void TestSceneDisplay::addSurface(const QString& owner, const double levels[4])
{
    auto result = std::make_unique<ZynSplSurfaceResult>();
    result->polyData = square(levels);
    result->layerName = "Surface";
    result->ownerGuid = owner;
    project()->GetPredictionData()->AddSurfaceResult(std::move(result));
}

void TestSceneDisplay::pressureMapsAndLegends()
{
    ZynSplPredictionData* record = project()->GetPredictionData();
    QVERIFY(record);
    QVERIFY(!record->IsMapsShown());
    ZynProjectSettings* settings = project()->GetSettings();
    // Stays on for the whole test, so the missing labels in the first part are due to the
    // application mode alone.
    settings->showSplValues = true;
    settings->applicationMode = 1;
    // The third point carries the marker for a level that was not predicted.
    const double levels[4] = { 80.0, 90.0, kNoPredictedLevel, 100.0 };
    addSurface("A", levels);
    addSurface("B", levels);
    canvas()->ShowPressureMap(false);
    QVERIFY(record->IsMapsShown());
    // A copy of the list, so it can still be used after maps are removed. View 1 here is window 0
    // in the checks below.
    const QList<ZynPressureMapViewEntry> entries = record->GetViewActors(1);
    QCOMPARE(entries.size(), 2);
    for (const ZynPressureMapViewEntry& entry : entries) {
        QVERIFY(!entry.labelItem); // not in development mode
        QCOMPARE(ZynSceneDisplay::ObjectName(entry.actor), QString("PressureMap"));
        QVERIFY(shown(entry.actor, 0));
        vtkMapper* mapper = entry.actor->GetMapper();
        // VTK pipelines run on demand. Without the update the mapper's input might not have been
        // computed when it is read.
        mapper->Update();
        vtkDataSet* drawn = mapper->GetInputAsDataSet();
        // Of the four points the marked one is gone, and the highest level left is 100.
        QCOMPARE(int(drawn->GetNumberOfPoints()), 3);
        double range[2];
        drawn->GetPointData()->GetScalars()->GetRange(range);
        QCOMPARE(range[1], 100.0);
    }
    for (int i = 0; i < 4; ++i)
        QVERIFY(ZynCanvasWindows::ViewOf(canvas(), i)->GetScalarBar()->GetVisibility());

    canvas()->RemovePressureMap("A");
    QVERIFY(record->IsMapsShown());
    QVERIFY(ZynCanvasWindows::ViewOf(canvas(), 0)->GetScalarBar()->GetVisibility());
    // Relies on the entries keeping the order in which the surfaces were added, so that the first
    // one belongs to A.
    QVERIFY(!shown(entries[0].actor, 0));
    // The legends and the shown flag belong to the maps as a whole: they outlast the removal of A
    // and go with the last map, in all four windows.
    canvas()->RemovePressureMap("B");
    QVERIFY(!record->IsMapsShown());
    for (int i = 0; i < 4; ++i)
        QVERIFY(!ZynCanvasWindows::ViewOf(canvas(), i)->GetScalarBar()->GetVisibility());

    // In development mode with "Show SPL Values" every entry has its labels.
    settings->applicationMode = 0;
    addSurface("C", levels);
    canvas()->ShowPressureMap(false);
    QVERIFY(record->GetViewActors(2).value(0).labelItem);
    // With true the stored results are dropped along with the drawn maps, which the count of 0
    // confirms.
    canvas()->ClearPressureMap(true);
    QVERIFY(!record->IsMapsShown());
    QCOMPARE(record->GetSurfaceResultCount(), 0);
}

int main(int argc, char** argv)
{
    // As the format and context sharing apply to contexts created later, both are set before the
    // application. The result of qExec becomes the exit code, which is not zero when a test fails.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestSceneDisplay test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scenedisplay.moc"
