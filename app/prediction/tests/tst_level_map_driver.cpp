// Level-map driver: local axes, source preparation (records, files, images,
// band, cancel) as the core receives it, and the levels written into a
// surface, with a recording core and with the real one on a generated file.
#include "model/results/ZynPredictionConstants.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "prediction/ZynAnalysisBand.h"
#include "prediction/ZynLevelLabel.h"
#include "prediction/ZynPredictionDataManager.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "prediction/core/ZynPol3dWriter.h"

#include "tests/support/NearCompare.h"

#include <QDir>
#include <QtTest>

#include <vtkDoubleArray.h>
#include <vtkIntArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkStringArray.h>
#include <vtkTransform.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace ZynCore;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// What the recording core received in its last call, and the levels it returns.
struct CoreCall
{
    int calls = 0;
    int32_t S = 0;
    // Flattened column by column, as the core gets them: with S sources, component i of source s
    // is at s + S * i.
    std::vector<double> positions, orientations, delays, gains, auxA, auxB;
    QStringList files;
    std::vector<ZynComplexValue> responses;
    std::vector<double> band;
    // -1 means no call yet, which a call with an empty surface (0) must not be confused with.
    int32_t pointCount = -1;
    std::vector<double> points; // x of every point, then y, then z
};
// RecordingCore is a free function, so what it records and what it returns live at namespace
// scope. init() resets both before each test.
CoreCall lastCall;
std::vector<double> levelsToReturn;

// Copies the values, so a record stays readable after the driver has released its arrays. An empty
// array gives an empty vector.
std::vector<double> Doubles(const ZynNumericArray& array)
{
    const double* data = ArrayData<double>(array);
    return std::vector<double>(data, data + ElementCount(array));
}

// Takes the place of the real core through SetLevelMapCallForTesting, so its parameters must keep
// the core's order and types. Unnamed parameters are not recorded.
bool RecordingCore(const ZynNumericArray& positions, const ZynNumericArray& orientations,
    const ZynNumericArray& files, int32_t, double, const ZynNumericArray& auxA, const ZynNumericArray& auxB,
    const ZynNumericArray& gains, const ZynNumericArray& responses, const ZynNumericArray& delays, bool,
    const ZynNumericArray& points, const double* band, const int32_t* bandSize, double, double, double, bool,
    bool, double, double, ZynNumericArray& levels, ZynNumericArray&, ZynNumericArray&, ZynDirectivityCache*)
{
    CoreCall call;
    // The count carries over from the previous call while the other fields start from their
    // defaults.
    call.calls = lastCall.calls + 1;
    call.S = positions.extents[0];
    call.positions = Doubles(positions);
    call.orientations = Doubles(orientations);
    call.delays = Doubles(delays);
    call.gains = Doubles(gains);
    call.auxA = Doubles(auxA);
    call.auxB = Doubles(auxB);
    // The names form a character matrix of S rows, stored column by column: with S = 2, the name
    // of source 1 is read from elements 1, 3, 5 and so on. Zero characters are skipped as padding,
    // so a source without a file yields an empty string.
    const int32_t width = files.extents[1];
    for (int32_t s = 0; s < call.S; ++s) {
        QByteArray row;
        for (int32_t w = 0; w < width; ++w) {
            const char c = ArrayData<char>(files)[s + call.S * w];
            if (c)
                row.append(c);
        }
        call.files << QString::fromUtf8(row);
    }
    const ZynComplexValue* r = ArrayData<ZynComplexValue>(responses);
    call.responses.assign(r, r + ElementCount(responses));
    call.band.assign(band, band + *bandSize);
    call.pointCount = points.extents[0];
    call.points = Doubles(points);
    lastCall = call;

    // One level for each point. Points beyond the end of levelsToReturn get 70.0, so a test that
    // does not care about levels still receives finite ones.
    ResizeVector(levels, points.extents[0], sizeof(double));
    for (int32_t i = 0; i < points.extents[0]; ++i)
        ArrayData<double>(levels)[i] = i < int32_t(levelsToReturn.size()) ? levelsToReturn[i] : 70.0;
    return true;
}

// responseIndex picks an entry of the response list passed along with the records; -1 marks a
// source without output.
ZynSplSourceRecord Record(int responseIndex, const QString& file = QStringLiteral("omni.pol3d"))
{
    ZynSplSourceRecord record;
    record.responseIndex = responseIndex;
    record.polarFileName = file;
    return record;
}

// The same value at all 512 frequencies, so a test may check the response at whichever index it
// likes.
ZynComplexResponse Flat(double re, double im = 0.0)
{
    return ZynComplexResponse(512, ZynComplex(re, im));
}

// A polydata holding only these points, stored as `type` (float as gmsh's meshes, or double).
vtkSmartPointer<vtkPolyData> Surface(const QVector<std::array<double, 3>>& points, int type = VTK_FLOAT)
{
    vtkNew<vtkPoints> list;
    // Set before the first insertion: vtkPoints replaces its data array when the type changes, and
    // points already stored would be lost.
    list->SetDataType(type);
    for (const auto& p : points)
        list->InsertNextPoint(p.data());
    auto surface = vtkSmartPointer<vtkPolyData>::New();
    surface->SetPoints(list);
    return surface;
}

// Writes a speaker file whose reference distance the test can choose. With -1 the file is still
// written, and the refusal comes when the driver reads its header.
bool WriteOmni(const QString& path, double referenceDistance = 1.0)
{
    ZynPol3dHeader header;
    header.referenceDistance = referenceDistance;
    header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = 1000;
    std::string error;
    return WritePol3dFile(
        path.toStdString(), ZynPol3dFormat::Version901, header, OmniPattern(30000, 32768), {}, &error);
}

struct ProgressCall
{
    int calls = 0;
    int percentage = -1;
    QString text;
};
ProgressCall progress;

// Copies the values behind both pointers, so the tests do not depend on how long the driver keeps
// them.
bool RecordProgress(int* percentage, QString* text)
{
    ++progress.calls;
    progress.percentage = *percentage;
    progress.text = *text;
    return true;
}

} // namespace

// The tests share one manager, so whatever one test sets could reach the next. init() clears
// transforms, image lists and cancel requests but not the source positions, which is why each test
// that prepares sources sets its own.
class TestLevelMapDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void unitAxesFollowTheLinearPart();
    void preparationFillsEverySource();
    void imagesUseTheirDirectRecord();
    void moreImagesThanRecords();
    void developmentCopyWins();
    void missingFile_data();
    void missingFile();
    void missingFileWithoutErrorTextGoesOn();
    void refusals();
    void levelsMinimumAndMaximum();
    void emptyAndAbsentSurfaces();
    void realCoreNearPointHasNoLevel();
    void labelsAsQtWritesThem();

private:
    // Borrowed from GetInstance() and not deleted here.
    ZynPredictionDataManager* manager = nullptr;
    QDir speakerData;
    QDir developmentData;
};

void TestLevelMapDriver::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QDir appLocal(ZynUISettings::GetInstance()->getAppDataLocalDir());
    // mkpath also succeeds when the folder is left from an earlier run. Both folders have to exist
    // before GetInstance() below.
    QVERIFY(appLocal.mkpath(QStringLiteral("Speaker Data")));
    QVERIFY(appLocal.mkpath(QStringLiteral("Development Speaker Data")));
    speakerData = QDir(appLocal.filePath(QStringLiteral("Speaker Data")));
    developmentData = QDir(appLocal.filePath(QStringLiteral("Development Speaker Data")));
    QVERIFY(WriteOmni(speakerData.filePath(QStringLiteral("omni.pol3d"))));
    QVERIFY(WriteOmni(speakerData.filePath(QStringLiteral("both.pol3d"))));
    // The same name in both folders lets the tests see which copy is taken.
    QVERIFY(WriteOmni(developmentData.filePath(QStringLiteral("both.pol3d"))));
    QVERIFY(WriteOmni(speakerData.filePath(QStringLiteral("damaged.pol3d")), -1.0));
    // The manager enters the folders once, at construction.
    manager = ZynPredictionDataManager::GetInstance();
}

void TestLevelMapDriver::init()
{
    lastCall = CoreCall();
    levelsToReturn.clear();
    progress = ProgressCall();
    // A cancel request stays in force until it is reset, and refusals() ends with one pending.
    manager->ResetCancel();
    manager->GetCalculator()->SetLevelMapCallForTesting(&RecordingCore);
    manager->SetSourceTransforms({});
    manager->SetImageSourceTransforms({});
    manager->SetImageSourcePositions({});
}

// Qt Test calls this after a failed test too, so the recording core and the prepared arrays do not
// outlive the test that set them up.
void TestLevelMapDriver::cleanup()
{
    manager->ReleaseCalculatorArrays();
    manager->GetCalculator()->SetLevelMapCallForTesting(nullptr);
    manager->ResetCancel();
}

void TestLevelMapDriver::unitAxesFollowTheLinearPart()
{
    double x[3] = { 1, 0, 0 }, y[3] = { 0, 1, 0 }, z[3] = { 0, 0, 1 };
    ZynPredictionDataManager::TransformUnitAxes(nullptr, x, y, z);
    // Without a transform the axes come out as the unit vectors that went in.
    QCOMPARE(x[0], 1.0);
    QCOMPARE(y[1], 1.0);
    QCOMPARE(z[2], 1.0);

    // Translation drops out, scale is normalised away.
    vtkNew<vtkTransform> transform;
    // vtkTransform premultiplies by default, so the scale acts first and the translation last. For
    // the x axis: (1, 0, 0) becomes (2, 0, 0), turns into (0, 2, 0) and is normalised to (0, 1,
    // 0).
    transform->Translate(5, -7, 3);
    transform->RotateZ(90);
    transform->Scale(2, 3, 4);
    ZynPredictionDataManager::TransformUnitAxes(transform, x, y, z);
    const double expected[3][3] = { { 0, 1, 0 }, { -1, 0, 0 }, { 0, 0, 1 } };
    const double* axes[3] = { x, y, z };
    // A tolerance is needed because the cosine of 90 degrees comes out near 6e-17 and not as 0.
    for (int a = 0; a < 3; ++a)
        for (int c = 0; c < 3; ++c)
            QVERIFY2(
                std::abs(axes[a][c] - expected[a][c]) < 1e-12, qPrintable(QString("%1 %2").arg(a).arg(c)));
}

void TestLevelMapDriver::preparationFillsEverySource()
{
    // Source 0 has no output, 1 is muted, 2 is a regular source.
    manager->SetSourcePositions({ 1, 2, 3, 4, 5, 6, 7, 8, 9 });
    vtkNew<vtkTransform> turned;
    turned->RotateZ(90);
    manager->SetSourceTransforms({ turned.Get(), turned.Get(), turned.Get() });
    // Points at the response of 2.0, so the zeros expected below can come only from the muting.
    ZynSplSourceRecord muted = Record(0);
    muted.muted = true;
    ZynSplSourceRecord regular = Record(1);
    regular.delayMs = 12.5;
    regular.linearGain = -0.5;
    // The first record names a file that does not exist, yet preparation succeeds: a source
    // without output needs no file.
    const QVector<ZynSplSourceRecord> records { Record(-1, QStringLiteral("absent.pol3d")), muted, regular };
    const QVector<ZynComplexResponse> responses { Flat(2.0), Flat(0.25, -0.5) };

    double base = 10.0;
    QString error;
    QVERIFY(manager->PreRequisiteForSplMapPrediction(
        records, responses, 4000.0, 3, &base, 20.9, &RecordProgress, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(manager->GetSourceCount(), 3);
    QCOMPARE(progress.calls, 1);
    QCOMPARE(progress.percentage, 25);
    QCOMPARE(progress.text, QStringLiteral("Pressure map prediction..."));

    QVector<double> levels;
    // Preparation fills the arrays without calling the core. This call is the one that runs it and
    // fills lastCall.
    QVERIFY(manager->GetCalculator()->computeSplMapPrediction({ 0, 0, 5 }, levels));
    const int S = 3;
    QCOMPARE(lastCall.S, S);
    // Positions are passed for every source, column-major.
    QCOMPARE(lastCall.positions, std::vector<double>({ 1, 4, 7, 2, 5, 8, 3, 6, 9 }));
    for (int s = 0; s < S; ++s) {
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                // Rotated 90 degrees about z: x -> (0, 1, 0), y -> (-1, 0, 0), z -> z.
                const double turnedAxes[3][3] = { { 0, 1, 0 }, { -1, 0, 0 }, { 0, 0, 1 } };
                // Axis i, component j of source s is at s + 3 * i + 9 * j here; for s = 1, the y
                // component of its x axis is element 1 + 0 + 9 = 10. The source without output
                // keeps zero axes although it was given a transform, while the muted one is turned
                // like the regular one.
                const double want = s == 0 ? 0.0 : turnedAxes[i][j];
                TARVEK_COMPARE_NEAR(lastCall.orientations[s + S * i + 3 * S * j], want, 1e-12);
            }
        QCOMPARE(lastCall.auxA[s], 0.0);
        QCOMPARE(lastCall.auxB[s], 0.0);
    }
    // Muting does not remove the file: source 1 keeps its name and is silenced through its
    // response.
    QCOMPARE(lastCall.files,
        QStringList({ QString(), speakerData.absoluteFilePath(QStringLiteral("omni.pol3d")),
            speakerData.absoluteFilePath(QStringLiteral("omni.pol3d")) }));
    // 12.5 ms is handed over as 0.0125 s.
    QCOMPARE(lastCall.delays, std::vector<double>({ 0.0, 0.0, 0.0125 }));
    QCOMPARE(lastCall.gains[0], 0.0);
    QCOMPARE(lastCall.gains[1], 0.0);
    // The gain of -0.5 goes in by its magnitude, about -6.02 dB. Its sign is not moved into the
    // response, which is compared unchanged below.
    QCOMPARE(lastCall.gains[2], 20.0 * std::log10(0.5));
    // Steps of 73 sample eight of the 512 frequencies and hit both ends, since 7 * 73 = 511.
    for (int k = 0; k < 512; k += 73) {
        const ZynComplexValue none = lastCall.responses[0 + S * k];
        const ZynComplexValue silent = lastCall.responses[1 + S * k];
        const ZynComplexValue own = lastCall.responses[2 + S * k];
        // No output means a neutral response of 1, muted means 0. The two must not be swapped, as
        // one leaves a factor unchanged and the other removes the source.
        QCOMPARE(none.re, 1.0);
        QCOMPARE(none.im, 0.0);
        QCOMPARE(silent.re, 0.0);
        QCOMPARE(silent.im, 0.0);
        QCOMPARE(own.re, 0.25);
        QCOMPARE(own.im, -0.5);
    }

    // The band of 4 kHz in thirds: grid points 392 .. 408.
    const QVector<double>& grid = ZynAnalysisBand::AnalysisFrequencyGrid();
    // The end iterator is exclusive, so 409 - 392 = 17 frequencies are expected, 408 included.
    QCOMPARE(lastCall.band, std::vector<double>(grid.begin() + 392, grid.begin() + 409));
}

void TestLevelMapDriver::imagesUseTheirDirectRecord()
{
    // Image k belongs to direct source k, so each image lies at the negated z of its partner. No
    // direct transforms are set; init() has emptied that list.
    manager->SetSourcePositions({ 0, 0, 1, 0, 0, 2 });
    manager->SetImageSourcePositions({ 0, 0, -1, 0, 0, -2 });
    vtkNew<vtkTransform> mirrored;
    mirrored->Scale(1, 1, -1);
    manager->SetImageSourceTransforms({ mirrored.Get(), mirrored.Get() });
    ZynSplSourceRecord second = Record(0, QStringLiteral("both.pol3d"));
    second.delayMs = 3.0;
    QVERIFY(manager->PreRequisiteForSplMapPrediction(
        { Record(-1), second }, { Flat(0.5) }, 1000.0, 48, nullptr, 0.0, nullptr, nullptr));
    // Two direct sources and two images.
    QCOMPARE(manager->GetSourceCount(), 4);

    QVector<double> levels;
    QVERIFY(manager->GetCalculator()->computeSplMapPrediction({ 3, 0, 0 }, levels));
    const int S = 4;
    // Direct sources come first, then the images, so image 0 is row 2 and image 1 is row 3. The
    // last four values are the z column: 1, 2, -1, -2.
    QCOMPARE(lastCall.positions, std::vector<double>({ 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, -1, -2 }));
    const QString development = developmentData.absoluteFilePath(QStringLiteral("both.pol3d"));
    // Each image repeats the file, and below the delay, of its direct record; image 0 follows a
    // record without output and so has no name either.
    QCOMPARE(lastCall.files, QStringList({ QString(), development, QString(), development }));
    QCOMPARE(lastCall.delays, std::vector<double>({ 0.0, 0.003, 0.0, 0.003 }));
    QCOMPARE(lastCall.responses[2].re, 1.0); // image 0: no output
    QCOMPARE(lastCall.responses[3].re, 0.5);
    // Image 1 takes the image transform: its z axis points down.
    QCOMPARE(lastCall.orientations[3 + S * 2 + 3 * S * 2], -1.0);
    // Element 1 + 4 * 2 + 12 * 2 = 33 is the z component of the z axis of direct source 1. It has
    // no transform, so its axis still points up.
    QCOMPARE(lastCall.orientations[1 + S * 2 + 3 * S * 2], 1.0);
    // A fraction of 48 at 1 kHz leaves a single grid point, against 17 for thirds at 4 kHz.
    QCOMPARE(lastCall.band.size(), std::size_t(1));
}

void TestLevelMapDriver::moreImagesThanRecords()
{
    // Image lists left from an earlier run: three images, one record.
    manager->SetSourcePositions({ 0, 0, 1 });
    manager->SetImageSourcePositions({ 0, 0, -1, 5, 0, -1, 9, 0, -1 });
    // Shrinking keeps the capacity, so a read past the end would meet these
    // records (their name is static data, left intact) and fail on the name.
    QVector<ZynSplSourceRecord> records(3, Record(0, QStringLiteral("stale.pol3d")));
    // Entry 0 becomes a usable record before the list is cut to one; entries 1 and 2 keep the name
    // that would give a read past the end away.
    records[0] = Record(0);
    records.resize(1);
    QString error;
    QVERIFY2(manager->PreRequisiteForSplMapPrediction(
                 records, { Flat(0.5) }, 1000.0, 3, nullptr, 0.0, nullptr, &error),
        qPrintable(error));
    // One direct source and three images: the spare images are counted, not dropped.
    QCOMPARE(manager->GetSourceCount(), 4);

    QVector<double> levels;
    QVERIFY(manager->GetCalculator()->computeSplMapPrediction({ 3, 0, 0 }, levels));
    const int S = 4;
    QCOMPARE(lastCall.positions, std::vector<double>({ 0, 0, 5, 9, 0, 0, 0, 0, 1, -1, -1, -1 }));
    const QString omni = speakerData.absoluteFilePath(QStringLiteral("omni.pol3d"));
    // Image 0 shares record 0 with the direct source. Images 1 and 2 have no record and therefore
    // no file.
    QCOMPARE(lastCall.files, QStringList({ omni, omni, QString(), QString() }));
    // An image without a record is filled like a source without output: response 1, and zero for
    // delay, gain and all nine axis components.
    for (int s = 2; s < S; ++s) {
        QCOMPARE(lastCall.responses[s].re, 1.0);
        QCOMPARE(lastCall.delays[s], 0.0);
        QCOMPARE(lastCall.gains[s], 0.0);
        for (int e = 0; e < 9; ++e)
            QCOMPARE(lastCall.orientations[s + S * e], 0.0);
    }
}

void TestLevelMapDriver::developmentCopyWins()
{
    manager->SetSourcePositions({ 0, 0, 0 });
    QString error;
    QVERIFY(manager->PreRequisiteForSplMapPrediction({ Record(0, QStringLiteral("both.pol3d")) },
        { Flat(1.0) }, 1000.0, 3, nullptr, 0.0, nullptr, &error));
    QVector<double> levels;
    QVERIFY(manager->GetCalculator()->computeSplMapPrediction({ 3, 0, 0 }, levels));
    // The name exists in both folders, and the development folder has to be the one chosen.
    QCOMPARE(lastCall.files, QStringList({ developmentData.absoluteFilePath(QStringLiteral("both.pol3d")) }));
}

void TestLevelMapDriver::missingFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("absent") << QStringLiteral("x.pol3d") << "not found";
    // Exists, but only through a path: refused.
    QTest::newRow("parent folder") << QStringLiteral("../Speaker Data/omni.pol3d") << "not found";
    // The path is read from speakerData here, which works because Qt Test runs initTestCase before
    // the data functions.
    QTest::newRow("absolute") << speakerData.absoluteFilePath(QStringLiteral("omni.pol3d")) << "not found";
    // The name is pasted in as it is, so the expected text has two blanks in a row after "Run:".
    QTest::newRow("empty") << QString() << "not found";
    // Its header holds a negative reference distance.
    QTest::newRow("damaged header") << QStringLiteral("damaged.pol3d") << "damaged";
}

void TestLevelMapDriver::missingFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    manager->SetSourcePositions({ 0, 0, 0, 1, 0, 0 });
    // Text already in the string has to survive: the message is appended to it.
    QString error = QStringLiteral("Run: ");
    // The first record is usable, so the refusal comes from the second, after a good source has
    // already been seen.
    QVERIFY(!manager->PreRequisiteForSplMapPrediction(
        { Record(0), Record(0, name) }, { Flat(1.0) }, 1000.0, 3, nullptr, 0.0, &RecordProgress, &error));
    QCOMPARE(error, QStringLiteral("Run: ") + name + QStringLiteral(" speaker file is ") + reason + ".");
    QCOMPARE(progress.calls, 0);
    // A refusal leaves no half-filled arrays for a later calculation to pick up.
    QVERIFY(!manager->GetCalculator()->HasSourceArrays());
}

void TestLevelMapDriver::missingFileWithoutErrorTextGoesOn()
{
    manager->SetSourcePositions({ 0, 0, 0, 1, 0, 0 });
    // With a null error string, the file that is not found does not end the preparation. Source 0
    // goes on with an empty name and source 1 is prepared as usual.
    QVERIFY(manager->PreRequisiteForSplMapPrediction({ Record(0, QStringLiteral("x.pol3d")), Record(0) },
        { Flat(1.0) }, 1000.0, 3, nullptr, 0.0, nullptr, nullptr));
    QVector<double> levels;
    QVERIFY(manager->GetCalculator()->computeSplMapPrediction({ 3, 0, 0 }, levels));
    QCOMPARE(lastCall.files,
        QStringList({ QString(), speakerData.absoluteFilePath(QStringLiteral("omni.pol3d")) }));
}

void TestLevelMapDriver::refusals()
{
    manager->SetSourcePositions({ 0, 0, 0 });
    QString error;
    QVERIFY(!manager->PreRequisiteForSplMapPrediction(
        {}, { Flat(1.0) }, 1000.0, 3, nullptr, 0.0, &RecordProgress, &error));
    // An empty record list is refused without a message, so a caller has to look at the result and
    // not at the text.
    QVERIFY(error.isEmpty());

    // Cancelled before preparation: no progress is reported and no arrays are left.
    manager->RequestCancel();
    QVERIFY(!manager->PreRequisiteForSplMapPrediction(
        { Record(0) }, { Flat(1.0) }, 1000.0, 3, nullptr, 0.0, &RecordProgress, &error));
    QCOMPARE(progress.calls, 0);
    QVERIFY(!manager->GetCalculator()->HasSourceArrays());
    manager->ResetCancel();

    QVERIFY(manager->PreRequisiteForSplMapPrediction(
        { Record(0) }, { Flat(1.0) }, 1000.0, 3, nullptr, 0.0, nullptr, nullptr));
    // Cancelled between preparation and calculation: the arrays are in place, but the core must
    // not be called.
    manager->RequestCancel();
    vtkSmartPointer<vtkPolyData> surface = Surface({ { 3, 0, 0 } });
    double maximum = 0.0, minimum = 0.0;
    QVERIFY(!manager->MultiPointSourceCalculation(surface, &maximum, &minimum));
    QCOMPARE(lastCall.calls, 0);
}

void TestLevelMapDriver::levelsMinimumAndMaximum()
{
    manager->SetSourcePositions({ 0, 0, 0 });
    QVERIFY(manager->PreRequisiteForSplMapPrediction(
        { Record(0) }, { Flat(1.0) }, 1000.0, 3, nullptr, 0.0, nullptr, nullptr));

    for (int type : { VTK_FLOAT, VTK_DOUBLE }) {
        // The start values lie on the far side of the valid levels, 55 below 60.5 and 99 above
        // 50.25, so both have to be replaced.
        double maximum = 55.0, minimum = 99.0;
        // 0 and both infinities count as no level. Were they not skipped, the maximum would become
        // infinite and the minimum minus infinity.
        levelsToReturn = { 0.0, -kInf, kInf, 60.5, 50.25 };
        vtkSmartPointer<vtkPolyData> surface
            = Surface({ { 1, 6, 11 }, { 2, 7, 12 }, { 3, 8, 13 }, { 4, 9, 14 }, { 5, 10, 15 } }, type);
        QVERIFY(manager->MultiPointSourceCalculation(surface, &maximum, &minimum));
        QCOMPARE(maximum, 60.5);
        QCOMPARE(minimum, 50.25); // neither 0 nor -inf

        vtkPointData* data = surface->GetPointData();
        vtkDataArray* scalars = data->GetScalars();
        QVERIFY(scalars);
        QCOMPARE(scalars->GetNumberOfTuples(), vtkIdType(5));
        const double shown[5] = { kNoPredictedLevel, kNoPredictedLevel, kNoPredictedLevel, 60.5, 50.25 };
        for (int i = 0; i < 5; ++i)
            QCOMPARE(scalars->GetTuple1(i), shown[i]);
        // String arrays are no vtkDataArray, so GetArray would return null for the labels and
        // GetAbstractArray is needed.
        auto* labels = vtkStringArray::SafeDownCast(data->GetAbstractArray("labels"));
        auto* sizes = vtkIntArray::SafeDownCast(data->GetArray("sizes"));
        auto* distances = vtkDoubleArray::SafeDownCast(data->GetArray("distanceArray"));
        QVERIFY(labels && sizes && distances);
        // A point without a level is labelled "0", not with the value stored in the scalars.
        QCOMPARE(QString::fromStdString(labels->GetValue(0)), QStringLiteral("0"));
        QCOMPARE(QString::fromStdString(labels->GetValue(4)), QStringLiteral("50.25"));
        QCOMPARE(sizes->GetValue(4), 5);
        QCOMPARE(distances->GetNumberOfValues(), vtkIdType(5));
        QCOMPARE(distances->GetValue(3), 0.0);
        // The surface was built without cells, so these five vertices, which are also all of its
        // cells, come from the calculation.
        QCOMPARE(surface->GetNumberOfVerts(), vtkIdType(5));
        QCOMPARE(surface->GetNumberOfCells(), vtkIdType(5));
        QCOMPARE(lastCall.points, std::vector<double>({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 }));
        // Vertex cell i holds point i; a second run appends a vertex per point.
        for (int run = 1; run <= 2; ++run) {
            QCOMPARE(surface->GetNumberOfVerts(), vtkIdType(5 * run));
            for (vtkIdType c = 0; c < 5 * run; ++c) {
                vtkIdType count = 0;
                const vtkIdType* ids = nullptr;
                surface->GetVerts()->GetCellAtId(c, count, ids);
                QCOMPARE(count, vtkIdType(1));
                // After the second run, cells 5 to 9 refer to points 0 to 4 again.
                QCOMPARE(ids[0], c % 5);
            }
            // Calculates once more on the same surface after the first pass of checks, so the
            // second pass finds ten vertices.
            if (run == 1)
                QVERIFY(manager->MultiPointSourceCalculation(surface, &maximum, &minimum));
        }
    }
    double maximum = 60.5, minimum = 50.25;

    // A surface without any level keeps the earlier minimum and maximum.
    levelsToReturn = { 0.0, -kInf };
    vtkSmartPointer<vtkPolyData> silent = Surface({ { 1, 0, 0 }, { 2, 0, 0 } });
    QVERIFY(manager->MultiPointSourceCalculation(silent, &maximum, &minimum));
    QCOMPARE(minimum, 50.25);
    QCOMPARE(maximum, 60.5);
}

void TestLevelMapDriver::emptyAndAbsentSurfaces()
{
    manager->SetSourcePositions({ 0, 0, 0 });
    QVERIFY(manager->PreRequisiteForSplMapPrediction(
        { Record(0) }, { Flat(1.0) }, 1000.0, 3, nullptr, 0.0, nullptr, nullptr));
    double maximum = 1.0, minimum = 2.0;
    // A null surface is refused before the core is reached.
    QVERIFY(!manager->MultiPointSourceCalculation(nullptr, &maximum, &minimum));
    QCOMPARE(lastCall.calls, 0);

    vtkSmartPointer<vtkPolyData> empty = Surface({});
    // An empty surface is a success: the core is called with zero points, and the scalars and the
    // three named arrays are still attached, so code that looks them up finds them.
    QVERIFY(manager->MultiPointSourceCalculation(empty, &maximum, &minimum));
    QCOMPARE(lastCall.calls, 1);
    QCOMPARE(lastCall.pointCount, 0);
    QVERIFY(empty->GetPointData()->GetScalars());
    QVERIFY(empty->GetPointData()->GetAbstractArray("labels"));
    QVERIFY(empty->GetPointData()->GetArray("sizes"));
    QVERIFY(empty->GetPointData()->GetArray("distanceArray"));
    // With no level to merge, both start values stay.
    QCOMPARE(maximum, 1.0);
    QCOMPARE(minimum, 2.0);
}

void TestLevelMapDriver::realCoreNearPointHasNoLevel()
{
    // init() has installed the recording core; null goes back to the real one.
    manager->GetCalculator()->SetLevelMapCallForTesting(nullptr);
    manager->SetEnvironment(20.0, 50.0, 101325.0, false);
    manager->SetDithering(8.0, false);
    manager->SetSourcePositions({ 0, 0, 0 });
    QString error;
    QVERIFY(manager->PreRequisiteForSplMapPrediction(
        { Record(0) }, { Flat(1.0) }, 4000.0, 3, nullptr, 0.0, nullptr, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // The first point is the near one. The other two are both 2 away from an omnidirectional
    // source, so their levels have to agree.
    vtkSmartPointer<vtkPolyData> surface = Surface({ { 0.5, 0, 0 }, { 2, 0, 0 }, { 0, 2, 0 } });
    // numeric_limits<double>::min() is the smallest positive normal number, not the most negative
    // one. The maximum must rise from there to the level, so the level is positive; the minimum
    // must end at the same level although it starts at 0.0, which shows that a zero minimum counts
    // as not yet set.
    double maximum = std::numeric_limits<double>::min(), minimum = 0.0;
    QVERIFY(manager->MultiPointSourceCalculation(surface, &maximum, &minimum));
    vtkDataArray* scalars = surface->GetPointData()->GetScalars();
    QCOMPARE(scalars->GetTuple1(0), kNoPredictedLevel);
    const double v = scalars->GetTuple1(1);
    QVERIFY(std::isfinite(v) && v != kNoPredictedLevel);
    TARVEK_COMPARE_NEAR(scalars->GetTuple1(2), v, 1e-9);
    TARVEK_COMPARE_NEAR(maximum, v, 1e-9);
    TARVEK_COMPARE_NEAR(minimum, v, 1e-9);
    auto* labels = vtkStringArray::SafeDownCast(surface->GetPointData()->GetAbstractArray("labels"));
    QCOMPARE(QString::fromStdString(labels->GetValue(0)), QStringLiteral("0"));
}

// The point labels keep the text QString's "%1" gives a double: ties at six
// digits round away from zero, both zeros are "0", and the values that are not
// finite keep their names, over every magnitude.
void TestLevelMapDriver::labelsAsQtWritesThem()
{
    // These are QString's own defaults spelled out: no field width, format 'g', and -1 for the
    // default precision.
    auto qt
        = [](double v) { return QStringLiteral("%1").arg(v, 0, 'g', -1, QLatin1Char(' ')).toStdString(); };
    auto label = [](double v) {
        char text[ZynLevelLabel::kCapacity];
        // Format returns the number of characters written, and the string is built from that count
        // without relying on a terminating zero.
        return std::string(text, static_cast<std::size_t>(ZynLevelLabel::Format(v, text)));
    };
    const double inf = std::numeric_limits<double>::infinity();
    // 100.0625 is exact in binary and ties at six digits: rounding away from zero gives 100.063,
    // where rounding to even would give 100.062. 999999.5 rounds up into the next decade and
    // becomes 1e+06. 0.0001 and 1e-5 lie on either side of the switch to exponent form.
    std::vector<double> values { 0.0, -0.0, 100.0625, -100.0625, 12345.25, 1234565, 999999.5, 93.12345, 93.1,
        100, 1e-5, 0.0001, 123456, 1234567, 1e300, 5e-324, -2.2250738585072014e-308, inf, -inf, std::nan(""),
        99.99995, 99.999949999, 9.9999951, 0.00009999995, 0.000099999949, 999999.49, 999999.51, 0.001,
        0.0012345649999, -0.5, 1.5, 10, 1e5, 0.1 };
    // Near the ends of each decade and near halves at six digits.
    for (int e = -5; e <= 6; ++e)
        for (double step : { -3.0, -1.0, 1.0, 3.0 }) {
            // Steps of 1e-7 lie below the sixth digit, so 0.9999997 must print as 1. Steps of
            // 1e-16 give the power of ten itself or a neighbour in the last bits, and the third
            // line stays just off a tie at 1.234565.
            values.push_back(std::pow(10.0, e) * (1.0 + step * 1e-7));
            values.push_back(std::pow(10.0, e) * (1.0 + step * 1e-16));
            values.push_back(std::pow(10.0, e) * (1.234565 + step * 1e-12));
        }
    // The fixed seed repeats the same values from run to run, so a mismatch can be reproduced.
    std::mt19937_64 random(7);
    for (int e = -6; e <= 8; ++e) {
        std::uniform_real_distribution<double> draw(-std::pow(10.0, e), std::pow(10.0, e));
        for (int i = 0; i < 2000; ++i)
            values.push_back(draw(random));
        // Multiples of 1/16 are exact in binary and can be true ties, which plain random draws
        // hardly ever hit. In the smallest ranges they all round to 0 or -0, which must both print
        // as "0".
        for (int i = 0; i < 200; ++i) // exact halves, quarters and sixteenths
            values.push_back(std::round(draw(random) * 16) / 16);
    }
    for (double v : values)
        QCOMPARE(label(v), qt(v));
}

QTEST_GUILESS_MAIN(TestLevelMapDriver)
#include "tst_level_map_driver.moc"
