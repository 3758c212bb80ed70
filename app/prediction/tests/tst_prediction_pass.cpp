// The prediction pass over the project's record: microphones first, then the
// level map of every surface with progress, logs, maximum and minimum, the
// relative display and the validity flags; failures on the way.
#include "model/results/ZynPredictionConstants.h"
#include "model/results/ZynSplPredictionData.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynProjectPredictionSteps.h"
#include "prediction/tests/RecordingPointCore.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "prediction/core/ZynPol3dWriter.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <vtkDataArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>

#include <deque>
#include <limits>
#include <vector>

using namespace ZynCore;

namespace {

// Level-map core: each call takes the next list of levels; the call numbered
// `failingCall` (1-based) fails.
std::deque<std::vector<double>> mapLevels;
// Counts failing calls too, because it is raised before the comparison with failingCall.
int mapCalls = 0;
// The count starts at 1, so 0 means that no call fails.
int failingCall = 0;

// Takes the place of the level computation in the calculator. The parameter list has to match what
// SetLevelMapCallForTesting() accepts; only the points and the output levels are used, and the
// unnamed arguments are ignored.
bool LevelMapCore(const ZynNumericArray&, const ZynNumericArray&, const ZynNumericArray&, int32_t, double,
    const ZynNumericArray&, const ZynNumericArray&, const ZynNumericArray&, const ZynNumericArray&,
    const ZynNumericArray&, bool, const ZynNumericArray& points, const double*, const int32_t*, double,
    double, double, bool, bool, double, double, ZynNumericArray& levels, ZynNumericArray&, ZynNumericArray&,
    ZynDirectivityCache*)
{
    if (++mapCalls == failingCall)
        return false;
    // Copied before the front entry is removed, since a reference into the deque would dangle
    // after pop_front().
    const std::vector<double> values = mapLevels.empty() ? std::vector<double>() : mapLevels.front();
    if (!mapLevels.empty())
        mapLevels.pop_front();
    const int32_t N = points.extents[0];
    ResizeVector(levels, N, sizeof(double));
    // A list shorter than the surface is filled up with 70.0, and with no list queued every point
    // gets 70.0.
    for (int32_t i = 0; i < N; ++i)
        ArrayData<double>(levels)[i] = i < int32_t(values.size()) ? values[i] : 70.0;
    return true;
}

QVector<QPair<int, QString>> reports;

bool Report(int* percentage, QString* text)
{
    // The values are copied because the pointers refer to the caller's variables, which may change
    // before the next report.
    reports.append({ *percentage, *text });
    return true;
}

// A negative count gives a result without polydata, the case of a surface with no mesh. Otherwise
// the points lie at x = 2, 3, 4 and so on, clear of the source at the origin, and carry no
// scalars, so scalars found later were written by the pass.
std::unique_ptr<ZynSplSurfaceResult> Surface(int pointCount)
{
    auto result = std::make_unique<ZynSplSurfaceResult>();
    if (pointCount < 0)
        return result; // no polydata
    vtkNew<vtkPoints> points;
    for (int i = 0; i < pointCount; ++i)
        points->InsertNextPoint(2.0 + i, 0, 0);
    result->polyData = vtkSmartPointer<vtkPolyData>::New();
    result->polyData->SetPoints(points);
    return result;
}

// Returns an empty list when the surface has points but no levels yet. The polydata itself must
// exist, so this cannot be called for a result made with Surface(-1).
QVector<double> Levels(const ZynSplSurfaceResult* result)
{
    QVector<double> levels;
    vtkDataArray* scalars = result->polyData->GetPointData()->GetScalars();
    for (vtkIdType i = 0; scalars && i < scalars->GetNumberOfTuples(); ++i)
        levels.append(scalars->GetTuple1(i));
    return levels;
}

// Returns an empty text if the file cannot be opened. init() does not reset the log, so lines from
// earlier passes can be in it as well.
QByteArray LogText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The record is rebuilt for each test, but the manager and its calculator are shared, so the
// functions set on them are installed in init() and taken out in cleanup().
class TestPredictionPass : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void measurementViewComputesMicrophonesOnly();
    void noSourcesNoMap();
    void surfacesInOrderWithProgressAndLogs();
    void relativeDisplay();
    void failingSurfaceKeepsTheExtremes();
    void failingMicrophonesEndThePass();

private:
    bool Run(bool modelView);

    std::unique_ptr<ZynSplPredictionData> record;
    QString error;
};

void TestPredictionPass::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    QDir appLocal(ZynUISettings::GetInstance()->getAppDataLocalDir());
    QVERIFY(appLocal.mkpath(QStringLiteral("Speaker Data")));
    ZynPol3dLayout layout;
    layout.directions = { 0 };
    std::string message;
    QVERIFY(WritePol3dFile(appLocal.filePath(QStringLiteral("Speaker Data/omni.pol3d")).toStdString(),
        ZynPol3dFormat::Version901, ZynPol3dHeader(), OmniPattern(30000, 32768), layout, &message));
}

void TestPredictionPass::init()
{
    RecordingPointCore::Reset();
    mapLevels.clear();
    mapCalls = 0;
    failingCall = 0;
    reports.clear();
    error.clear();
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    manager->GetCalculator()->SetPointResponseCallForTesting(&RecordingPointCore::Record);
    manager->GetCalculator()->SetLevelMapCallForTesting(&LevelMapCore);
    manager->SetImageSourcePositions({});

    record = std::make_unique<ZynSplPredictionData>();
    ZynSplSourceRecord source;
    source.responseIndex = 0;
    source.polarFileName = QStringLiteral("omni.pol3d");
    record->Sources().append(source);
    // The source above refers to this entry by its response index of 0.
    record->Responses().append(ZynComplexResponse(512, ZynComplex(1.0, 0.0)));
    record->SetSourcePositions({ 0, 0, 0 });
    record->SetMicrophones({ { QStringLiteral("Mic"), 0, 0, 5 } });
    record->SetPredictMicrophones(true);
    // Both validity flags start as true, so a test that finds one false knows that the pass
    // cleared it.
    record->SetMapResultsValid(true);
    record->SetMicrophoneResultsValid(true);
    // Limits of 50 and 40 differ from the results in the tests, which shows whether a pass
    // replaced them or left them alone.
    record->SetMaxSpl(50.0);
    record->SetMinSpl(40.0);
}

void TestPredictionPass::cleanup()
{
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    manager->GetCalculator()->SetPointResponseCallForTesting(nullptr);
    manager->GetCalculator()->SetLevelMapCallForTesting(nullptr);
    // Stored responses live in the manager and would otherwise be visible to the next test under
    // the same microphone name.
    manager->ClearPredictedResponses();
    record.reset();
}

bool TestPredictionPass::Run(bool modelView)
{
    return ZynProjectPredictionSteps().RunPrediction(*record, &Report, modelView, error);
}

// Outside the model view the pass ends after the microphones. The map flag is cleared although no
// map was attempted, and no progress is reported, since the reports belong to the map part.
void TestPredictionPass::measurementViewComputesMicrophonesOnly()
{
    record->AddSurfaceResult(Surface(2));
    QVERIFY(Run(false));
    QCOMPARE(RecordingPointCore::calls.size(), 1);
    QCOMPARE(mapCalls, 0);
    QVERIFY(record->IsMicrophoneResultsValid());
    QVERIFY(!record->IsMapResultsValid());
    QVERIFY(!record->GetSurfaceResult(0)->polyData->GetPointData()->GetScalars());
    QVERIFY(reports.isEmpty());
    QCOMPARE(ZynPredictionDataManager::GetInstance()->GetSourceHeadroom(QStringLiteral("Mic")).size(), 1);
    QVERIFY(LogText().contains("Prediction started..."));
}

// Having nothing to compute is a success, not an error. Without sources the map flag is cleared;
// with sources but no mesh the map counts as valid although it contains no levels.
void TestPredictionPass::noSourcesNoMap()
{
    record->AddSurfaceResult(Surface(2));
    record->SetPredictMicrophones(false);
    record->SetSourcePositions({});
    QVERIFY(Run(true));
    QCOMPARE(RecordingPointCore::calls.size(), 0);
    QCOMPARE(mapCalls, 0);
    QVERIFY(!record->IsMicrophoneResultsValid());
    QVERIFY(!record->IsMapResultsValid());

    // Sources but no surface with a mesh: the maximum starts afresh, the
    // minimum stays as it was.
    record->ClearResults();
    record->AddSurfaceResult(Surface(-1));
    record->SetSourcePositions({ 0, 0, 0 });
    QVERIFY(Run(true));
    QVERIFY(record->IsMapResultsValid());
    // For a double, min() is the smallest positive normal number and not the most negative one. It
    // is the value the search for the maximum starts from, and any ordinary positive level
    // replaces it.
    QCOMPARE(record->GetMaxSpl(), std::numeric_limits<double>::min());
    QCOMPARE(record->GetMinSpl(), 40.0);
}

void TestPredictionPass::surfacesInOrderWithProgressAndLogs()
{
    record->AddSurfaceResult(Surface(2));
    record->AddSurfaceResult(Surface(-1));
    record->AddSurfaceResult(Surface(3));
    // Two lists for three surfaces, because the middle one has no mesh and causes no call to the
    // core.
    mapLevels = { { 70.0, 80.0 }, { 60.0, 0.0, 75.0 } };
    QVERIFY(Run(true));
    QCOMPARE(RecordingPointCore::calls.size(), 1);
    QCOMPARE(mapCalls, 2);
    QVERIFY(record->IsMicrophoneResultsValid());
    QVERIFY(record->IsMapResultsValid());
    QCOMPARE(record->GetMaxSpl(), 80.0);
    // The 0.0 in the second list means no level at that point. It is left out of the search, so
    // the minimum is 60 and not 0, and it is stored as kNoPredictedLevel.
    QCOMPARE(record->GetMinSpl(), 60.0);
    QCOMPARE(Levels(record->GetSurfaceResult(0)), QVector<double>({ 70.0, 80.0 }));
    QCOMPARE(Levels(record->GetSurfaceResult(2)), QVector<double>({ 60.0, kNoPredictedLevel, 75.0 }));

    // The preparation reports first, then each surface after its levels.
    const QString text = QStringLiteral("Pressure map prediction...");
    // With three surfaces the step of 33 is 100 / 3 cut to a whole number, and the last report is
    // 100.
    const QVector<QPair<int, QString>> expected { { 0, text }, { 0, text }, { 33, text }, { 100, text } };
    QCOMPARE(reports, expected);
    const QByteArray log = LogText();
    QVERIFY(log.contains("Number of listening surface: 3. Iterating.."));
    QVERIFY(log.contains("Listening surface 0 -  SPL Calculation Time Taken: "));
    QVERIFY(log.contains("Listening surface 1 -  SPL Calculation Time Taken: "));
    // Two timing lines, numbered 0 and 1, match the two calls to the core, although the surfaces
    // with meshes sit at indexes 0 and 2.
    QVERIFY(!log.contains("Listening surface 2 - "));
    QVERIFY(!ZynPredictionDataManager::GetInstance()->GetCalculator()->HasSourceArrays());
}

// Relative levels are differences from the maximum: with 80 as the maximum, 70 becomes -10 and 80
// becomes 0. The point without a level keeps its marker instead of being shifted, and the maximum
// in the record stays absolute.
void TestPredictionPass::relativeDisplay()
{
    record->SetRelativeSpl(1);
    record->AddSurfaceResult(Surface(3));
    mapLevels = { { 70.0, 0.0, 80.0 } };
    QVERIFY(Run(true));
    QCOMPARE(record->GetMaxSpl(), 80.0);
    QCOMPARE(Levels(record->GetSurfaceResult(0)), QVector<double>({ -10.0, kNoPredictedLevel, 0.0 }));
}

void TestPredictionPass::failingSurfaceKeepsTheExtremes()
{
    record->AddSurfaceResult(Surface(2));
    record->AddSurfaceResult(Surface(2));
    // Both values lie outside the old limits of 50 and 40, so they would change the extremes if
    // those were written surface by surface.
    mapLevels = { { 90.0, 30.0 } };
    failingCall = 2;
    QVERIFY(!Run(true));
    QVERIFY(record->IsMicrophoneResultsValid());
    QVERIFY(!record->IsMapResultsValid());
    // The extremes reach the record only when all surfaces have succeeded, while the levels of the
    // first surface are already stored and remain.
    QCOMPARE(record->GetMaxSpl(), 50.0);
    QCOMPARE(record->GetMinSpl(), 40.0);
    QCOMPARE(Levels(record->GetSurfaceResult(0)), QVector<double>({ 90.0, 30.0 }));
    // The source arrays are released on the failing path too.
    QVERIFY(!ZynPredictionDataManager::GetInstance()->GetCalculator()->HasSourceArrays());
}

// A microphone failure stops the pass before the first map call. Both flags end up false and the
// message from the manager reaches the caller unchanged.
void TestPredictionPass::failingMicrophonesEndThePass()
{
    record->AddSurfaceResult(Surface(2));
    record->Sources()[0].polarFileName = QStringLiteral("absent.pol3d");
    QVERIFY(!Run(true));
    QCOMPARE(error, QStringLiteral("absent.pol3d speaker file is not found."));
    QCOMPARE(mapCalls, 0);
    QVERIFY(!record->IsMicrophoneResultsValid());
    QVERIFY(!record->IsMapResultsValid());
}

QTEST_GUILESS_MAIN(TestPredictionPass)
#include "tst_prediction_pass.moc"
