// Prediction record: defaults, forwarding to the data manager, relative
// display of the levels, removal of results and entries, ground planes and the
// view-entry operations.
#include "model/results/ZynSplPredictionData.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynPredictionConstants.h"
#include "prediction/ZynPredictionDataManager.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkProperty.h>
#include <vtkStringArray.h>
#include <vtkTransform.h>
#include <vtkWeakPointer.h>

#include <cmath>

namespace {

// A result whose points carry the given levels with labels and sizes.
std::unique_ptr<ZynSplSurfaceResult> Result(
    const QString& layer, const QString& owner, const QVector<double>& levels)
{
    // Without levels this builds a polydata with no points but with its arrays in place, the case
    // that ApplyRelativeSpl skips.
    auto result = std::make_unique<ZynSplSurfaceResult>();
    result->layerName = layer;
    result->ownerGuid = owner;
    result->polyData = vtkSmartPointer<vtkPolyData>::New();
    vtkNew<vtkPoints> points;
    vtkNew<vtkDoubleArray> scalars;
    vtkNew<vtkStringArray> labels;
    // This name and "sizes" must match the ones ApplyRelativeSpl looks up; with another name the
    // array would silently be left out of the update.
    labels->SetName("labels");
    vtkNew<vtkIntArray> sizes;
    sizes->SetName("sizes");
    for (double level : levels) {
        points->InsertNextPoint(level, 0, 0);
        scalars->InsertNextValue(level);
        // A point without a level gets a text that no number formats to, so a test can tell
        // whether the label was rewritten. Its size is 3, the length of "n/a".
        labels->InsertNextValue(level == kNoPredictedLevel ? "n/a" : QString::number(level).toStdString());
        sizes->InsertNextValue(level == kNoPredictedLevel ? 3 : QString::number(level).size());
    }
    // The polydata takes its own references, so the arrays outlive the local vtkNew holders.
    result->polyData->SetPoints(points);
    result->polyData->GetPointData()->SetScalars(scalars);
    result->polyData->GetPointData()->AddArray(labels);
    result->polyData->GetPointData()->AddArray(sizes);
    return result;
}

// Every call makes a new actor and a new label item, so a change in one view cannot show up in
// another through a shared object.
ZynPressureMapViewEntry Entry(const QString& layer, const QString& owner)
{
    return ZynPressureMapViewEntry { vtkSmartPointer<vtkActor>::New(), layer,
        vtkSmartPointer<vtkActor2D>::New(), owner, 0 };
}

// Stands for one surface shown in all four views, each with its own entry.
void AddEntries(ZynSplPredictionData& record, const QString& layer, const QString& owner)
{
    record.AddViewActors(Entry(layer, owner), Entry(layer, owner), Entry(layer, owner), Entry(layer, owner));
}

} // namespace

class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void defaults();
    void forwardersReachTheProcessWideManager();
    void relativeSplRoundTrip();
    void removeResultsByName();
    void removeSurfaceResultsById();
    void groundPlanes();
    void viewOperationsNeedAnActiveProject();
    void labelsOnlyInDevelopmentModeWithTheFlag_data();
    void labelsOnlyInDevelopmentModeWithTheFlag();
};

// Qt Test runs this once before the other slots. If the check fails, no test function is run.
void TestRecord::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

// Runs after each test function and each data row, even a failed one. Otherwise a project left
// open would break the test that starts without one, and the next row would meet an existing
// "Venue".
void TestRecord::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestRecord::defaults()
{
    ZynSplPredictionData record;
    QCOMPARE(record.GetFrequency(), 4000.0);
    QCOMPARE(record.GetOctaveFraction(), 1);
    QCOMPARE(record.GetScaleRange(), std::make_pair(0.0, 1.0));
    QVERIFY(record.GetPredictMicrophones());
    QVERIFY(!record.IsMapResultsValid());
    QVERIFY(!record.IsMicrophoneResultsValid());
    QCOMPARE(record.GetGroundPlaneNames(),
        QStringList({ "Ground Plane 1", "Ground Plane 2", "Ground Plane 3", "Ground Plane 4" }));
    // Twelve zeros: four planes with three values each.
    QCOMPARE(record.GetGroundPlanePositions(), QList<double>(QVector<double>(12, 0.0).toList()));
    QCOMPARE(record.GetGroundPlaneRotations(), QList<double>(QVector<double>(12, 0.0).toList()));
    QCOMPARE(record.GetSurfaceResultCount(), 0);
    // Index 0 is already out of range in an empty record and must give null.
    QVERIFY(!record.GetSurfaceResult(0));
}

// The record takes the data manager only when it first forwards, so that a
// record made in the model reaches the one instance all the same.
void TestRecord::forwardersReachTheProcessWideManager()
{
    // Two records take turns in forwarding, and the values are read from the manager itself. If
    // each record had a manager of its own, some of them would be missing there.
    ZynSplPredictionData first;
    ZynSplPredictionData second;
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    // Clears a cancel request left from before, so that the true result further down can come only
    // from AbortPrediction.
    manager->ResetCancel();

    first.SetSourcePositions({ 1, 2, 3 });
    second.SetImageSourcePositions({ 4, 5, 6, 7, 8, 9 });
    ZynTransformList transforms { vtkSmartPointer<vtkTransform>::New() };
    first.SetImageSourceTransforms(transforms);
    second.SetMicrophones({ { QStringLiteral("Mic"), 1, 2, 3 } });
    QCOMPARE(manager->GetSourcePositions(), QVector<double>({ 1, 2, 3 }));
    QCOMPARE(manager->GetImageSourcePositions(), QVector<double>({ 4, 5, 6, 7, 8, 9 }));
    QCOMPARE(manager->GetImageSourceTransforms(), transforms);
    QCOMPARE(manager->GetMicrophones().size(), 1);
    QCOMPARE(manager->GetMicrophones().first().name, QStringLiteral("Mic"));

    second.AbortPrediction();
    // ResetCancel reports whether a cancel was pending and clears it, so this line both checks the
    // abort and leaves no request behind.
    QVERIFY(manager->ResetCancel());
    // The manager lives on after this test, so its inputs are emptied again for whatever runs
    // next.
    first.SetSourcePositions({});
    second.SetImageSourcePositions({});
    first.SetImageSourceTransforms({});
    second.SetMicrophones({});
}

void TestRecord::relativeSplRoundTrip()
{
    ZynSplPredictionData record;
    const QVector<double> levels { 97.123456789, kNoPredictedLevel, 80.25, 112.5 };
    record.AddSurfaceResult(Result("L1", "A", levels));
    record.AddSurfaceResult(Result("L1", "B", {})); // no points: skipped
    // Equal to the highest level in the list, so that point must land on exactly 0.
    record.SetMaxSpl(112.5);

    record.ApplyRelativeSpl(true);
    // The shift writes into the existing arrays, so these pointers remain valid for the way back
    // as well.
    vtkPolyData* polyData = record.GetSurfaceResult(0)->polyData;
    auto* scalars = vtkDoubleArray::SafeDownCast(polyData->GetPointData()->GetScalars());
    auto* labels = vtkStringArray::SafeDownCast(polyData->GetPointData()->GetAbstractArray("labels"));
    auto* sizes = vtkIntArray::SafeDownCast(polyData->GetPointData()->GetAbstractArray("sizes"));
    // Compared with a tolerance because this level has no exact binary form. The levels 80.25 and
    // 112.5 do have one, so their difference of -32.25 can be compared exactly.
    TARVEK_COMPARE_NEAR(scalars->GetValue(0), 97.123456789 - 112.5, 1e-9);
    QCOMPARE(scalars->GetValue(1), kNoPredictedLevel);
    QCOMPARE(scalars->GetValue(2), -32.25);
    QCOMPARE(scalars->GetValue(3), 0.0);
    QCOMPARE(QString::fromStdString(labels->GetValue(2)), QStringLiteral("-32.25"));
    // Six characters with the sign and the point; the same label was five long before the shift.
    QCOMPARE(sizes->GetValue(2), 6);
    QCOMPARE(QString::fromStdString(labels->GetValue(3)), QStringLiteral("0"));
    QCOMPARE(sizes->GetValue(3), 1);
    // Label and size of the point without a level must survive both directions, since the shift
    // skips the whole point and not just its scalar.
    QCOMPARE(QString::fromStdString(labels->GetValue(1)), QStringLiteral("n/a"));
    QCOMPARE(sizes->GetValue(1), 3);

    // The same maximum is still set, so adding it undoes the subtraction: -32.25 + 112.5 = 80.25.
    record.ApplyRelativeSpl(false);
    for (int point = 0; point < levels.size(); ++point)
        TARVEK_COMPARE_NEAR(scalars->GetValue(point), levels[point], 1e-9);
    QCOMPARE(scalars->GetValue(1), kNoPredictedLevel);
    QCOMPARE(QString::fromStdString(labels->GetValue(1)), QStringLiteral("n/a"));
    QCOMPARE(QString::fromStdString(labels->GetValue(2)), QStringLiteral("80.25"));
    QCOMPARE(sizes->GetValue(2), 5);
}

void TestRecord::removeResultsByName()
{
    ZynSplPredictionData record;
    record.AddSurfaceResult(Result("Stage", "A", { 90 }));
    record.AddSurfaceResult(Result("Stage", "B", { 91 }));
    record.AddSurfaceResult(Result("Balcony", "C", { 92 }));
    // A weak pointer holds no reference and turns null once the last owner lets go. It shows that
    // the mesh is really freed, not merely taken out of the list.
    vtkWeakPointer<vtkPolyData> removed(record.GetSurfaceResult(0)->polyData.Get());
    AddEntries(record, "Stage", "A");
    AddEntries(record, "Stage", "B");
    for (int view = 1; view <= 4; ++view)
        QCOMPARE(record.GetViewActors(view).size(), 2);

    // Both owners on the layer go, with their results and their entries in every view; "Balcony"
    // had no entries, so the view lists end up empty.
    record.RemoveResultsByName("Stage");
    for (int view = 1; view <= 4; ++view)
        QVERIFY(record.GetViewActors(view).isEmpty());
    QVERIFY(!removed);
    QCOMPARE(record.GetSurfaceResultCount(), 1);
    QCOMPARE(record.GetSurfaceResult(0)->ownerGuid, QStringLiteral("C"));

    // A layer that matches nothing is not an error and changes nothing.
    record.RemoveResultsByName("nothing");
    QCOMPARE(record.GetSurfaceResultCount(), 1);
}

void TestRecord::removeSurfaceResultsById()
{
    ZynSplPredictionData record;
    record.AddSurfaceResult(Result("Stage", "A", { 90 }));
    record.AddSurfaceResult(Result("Stage", "B", { 91 }));
    // The second result of "A" stands behind that of "B", so the removal has to find matches that
    // are not next to each other.
    record.AddSurfaceResult(Result("Stage", "A", { 92 }));
    AddEntries(record, "Stage", "A");
    AddEntries(record, "Stage", "B");
    // No project is open here, and the view entries must go all the same: this path does not ask
    // for one.
    record.RemoveSurfaceResultsById("A");
    QCOMPARE(record.GetSurfaceResultCount(), 1);
    QCOMPARE(record.GetSurfaceResult(0)->ownerGuid, QStringLiteral("B"));
    for (int view = 1; view <= 4; ++view) {
        QCOMPARE(record.GetViewActors(view).size(), 1);
        QCOMPARE(record.GetViewActors(view)[0].ownerGuid, QStringLiteral("B"));
    }
}

void TestRecord::groundPlanes()
{
    ZynSplPredictionData record;
    // A new record already holds four default planes; without this call the loop would end with
    // eight names instead of four.
    record.ClearGroundPlanes();
    QVERIFY(record.GetGroundPlaneNames().isEmpty());
    for (int plane = 0; plane < 4; ++plane) {
        record.AddGroundPlaneName(QStringLiteral("Floor %1").arg(plane));
        // Each call appends three values, x, y and z, to one flat list.
        record.AddGroundPlanePosition(0, 0, -plane);
        record.AddGroundPlaneRotation(plane, 0, 0);
    }
    QCOMPARE(record.GetGroundPlaneNames().size(), 4);
    QCOMPARE(record.GetGroundPlanePositions().size(), 12);
    QCOMPARE(record.GetGroundPlaneRotations().size(), 12);
    // Index 11 is 3 * 3 + 2, the z value of the last plane, which was added as -3.
    QCOMPARE(record.GetGroundPlanePositions()[11], -3.0);
}

void TestRecord::viewOperationsNeedAnActiveProject()
{
    ZynSplPredictionData record;
    AddEntries(record, "Stage", "A");
    AddEntries(record, "Balcony", "B");

    // No project: nothing happens.
    QVERIFY(!ZynProjectManager::GetInstance()->GetActiveProject());
    // Both calls go through the project check and must leave the two entries in place, although
    // the same removal by layer works without a project when it comes from RemoveResultsByName.
    record.ApplyToAllViewEntries(ZynSplPredictionData::RemoveByLayer, "Stage", false, QString());
    record.ClearResults();
    QCOMPARE(record.GetViewActors(1).size(), 2);

    // Creating the project also makes it the active one, so from here on the same operations take
    // effect.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject("Venue"), int(ZynProjectManager::Created));
    record.ApplyToAllViewEntries(ZynSplPredictionData::ShowActors, QString(), false, QString());
    for (int view = 1; view <= 4; ++view)
        for (const ZynPressureMapViewEntry& entry : record.GetViewActors(view))
            QVERIFY(!entry.actor->GetVisibility());

    // The first removal leaves "Balcony" alone, which the removal by its owner "B" then takes, so
    // both ways of matching are seen to work.
    record.ApplyToAllViewEntries(ZynSplPredictionData::RemoveByLayer, "Stage", false, QString());
    QCOMPARE(record.GetViewActors(4).size(), 1);
    QCOMPARE(record.GetViewActors(4)[0].layerName, QStringLiteral("Balcony"));
    record.ApplyToAllViewEntries(ZynSplPredictionData::RemoveByOwner, QString(), false, "B");
    QVERIFY(record.GetViewActors(2).isEmpty());

    // Fills the lists again, because ClearResults on empty lists would prove nothing.
    AddEntries(record, "Stage", "A");
    record.ClearResults();
    for (int view = 1; view <= 4; ++view)
        QVERIFY(record.GetViewActors(view).isEmpty());
}

void TestRecord::labelsOnlyInDevelopmentModeWithTheFlag_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("flag");
    // The expected state of the labels after the switch to the surface display, which hides them
    // only where the project shows them.
    QTest::addColumn<bool>("hidden");
    QTest::newRow("development with labels") << 0 << true << true;
    QTest::newRow("development without labels") << 0 << false << false;
    // Modes 1 and 2 have the flag set, so it is the mode alone that prevents the hiding.
    QTest::newRow("in-house") << 1 << true << false;
    QTest::newRow("public") << 2 << true << false;
}

void TestRecord::labelsOnlyInDevelopmentModeWithTheFlag()
{
    QFETCH(int, mode);
    QFETCH(bool, flag);
    QFETCH(bool, hidden);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject("Venue"), int(ZynProjectManager::Created));
    ZynProjectSettings* settings = ZynProjectManager::GetInstance()->GetActiveProject()->GetSettings();
    // Changing the settings after the project was created is enough, since the record reads them
    // at each call.
    settings->applicationMode = mode;
    settings->showSplValues = flag;

    ZynSplPredictionData record;
    AddEntries(record, "Stage", "A");
    record.SetResultsSurfaceRepresentation();
    // A vtkActor2D starts out visible, so a label that is not hidden here was simply never
    // touched.
    for (int view = 1; view <= 4; ++view)
        QCOMPARE(!record.GetViewActors(view)[0].labelItem->GetVisibility(), hidden);
    QCOMPARE(record.GetViewActors(1)[0].actor->GetProperty()->GetRepresentation(), VTK_SURFACE);

    record.SetResultsWireframeRepresentation(true);
    // Holds in every row: in the first the labels are shown again, and in the others they were
    // never hidden.
    QVERIFY(record.GetViewActors(3)[0].labelItem->GetVisibility());
    QCOMPARE(record.GetViewActors(1)[0].actor->GetProperty()->GetRepresentation(), VTK_WIREFRAME);
    // Just the actors of the first view turn to wireframe. Those of the second keep the surface
    // display.
    QCOMPARE(record.GetViewActors(2)[0].actor->GetProperty()->GetRepresentation(), VTK_SURFACE);
}

// Starts a QCoreApplication without the GUI part, so tests added here must not need windows or
// pixmaps.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
