// Microphone driver: what the calculator hands the core per microphone, the
// excitation-file digest, the stored results with their headroom, rounding
// of the arrival delay, and the refusals.
#include "model/measurement/ZynPredictionTraces.h"
#include "model/results/ZynSplPredictionTypes.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/tests/PredictionRunSupport.h"
#include "prediction/tests/RecordingPointCore.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "prediction/core/ZynPol3dWriter.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <cmath>

namespace {

// Receives what ApplyResponseToTrace() delivers and keeps it for comparison. The manager looks up
// the stored response by GetName(), so the name given to the constructor decides which
// microphone's result arrives.
class StoredTrace : public ZynHeadroomTraceTarget
{
public:
    explicit StoredTrace(const QString& name)
        : m_name(name)
    { }
    QString GetName() const override { return m_name; }
    void SetFromPrediction(const QVector<float>& bands, const QVector<float>& bandPeaks,
        const QVector<float>& maxBands, const QVector<float>& maxBandPeaks, double levelA, double,
        double levelTotal, double, double maxLevelPeak) override
    {
        ++calls;
        // The order matters to the tests that index this list: 0 is bands, 1 band peaks, 2 maximum
        // bands and 3 maximum band peaks.
        lists = { bands, bandPeaks, maxBands, maxBandPeaks };
        this->levelA = levelA;
        this->levelTotal = levelTotal;
        this->maxLevelPeak = maxLevelPeak;
    }
    // Stays 0 when the manager holds nothing under the name, which tells a missing result from one
    // whose levels are zero.
    int calls = 0;
    QVector<QVector<float>> lists;
    double levelA = 0, levelTotal = 0, maxLevelPeak = 0;

private:
    QString m_name;
};

// Builds a source whose response index points into the list given to CalculateResult(); -1 means
// that no output is connected. The other names derive from the system, so "A" yields "Amp A" and
// "Out A", and a headroom entry can be traced to its source.
ZynSplSourceRecord Record(int responseIndex, const QString& system = QString())
{
    ZynSplSourceRecord record;
    record.responseIndex = responseIndex;
    record.polarFileName = QStringLiteral("omni.pol3d");
    record.systemName = system;
    record.processorName = QStringLiteral("Amp ") + system;
    record.outputName = QStringLiteral("Out ") + system;
    return record;
}

// Unit gain with no phase at all 512 points. Predict() passes it as the only response, so 0 is the
// one valid index.
const ZynComplexResponse kFlat(512, ZynComplex(1.0, 0.0));

} // namespace

// All tests share the manager singleton, so whatever one of them sets remains until init() or the
// test itself puts it back.
class TestMicrophoneDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void emptyMicrophoneListStoresNothing();
    void responsesStoredByName();
    void excitationFileDigest_data();
    void excitationFileDigest();
    void arrivalDelayInMilliseconds_data();
    void arrivalDelayInMilliseconds();
    void headroomOfConnectedDirectSources();
    void refusals();

private:
    // A failed check inside this helper leaves only the helper; the calling test goes on with its
    // next statement.
    void Predict(const QVector<ZynSplSourceRecord>& records, bool expected = true);

    ZynPredictionDataManager* manager = nullptr;
    QDir audioData;
};

void TestMicrophoneDriver::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The folders and the directivity file have to exist before the manager is first asked for,
    // which is why GetInstance() comes last here.
    QDir appLocal(ZynUISettings::GetInstance()->getAppDataLocalDir());
    QVERIFY(appLocal.mkpath(QStringLiteral("Speaker Data")));
    QVERIFY(appLocal.mkpath(QStringLiteral("Audio Data")));
    audioData = QDir(appLocal.filePath(QStringLiteral("Audio Data")));
    ZynCore::ZynPol3dLayout layout;
    layout.directions = { 0 };
    std::string error;
    QVERIFY2(
        ZynCore::WritePol3dFile(appLocal.filePath(QStringLiteral("Speaker Data/omni.pol3d")).toStdString(),
            ZynCore::ZynPol3dFormat::Version901, ZynCore::ZynPol3dHeader(),
            ZynCore::OmniPattern(30000, 32768), layout, &error),
        error.c_str());
    // The manager enters the folders once, at construction.
    manager = ZynPredictionDataManager::GetInstance();
}

void TestMicrophoneDriver::init()
{
    RecordingPointCore::Reset();
    // The recording function takes the place of the point computation, so the tests see the exact
    // arguments and choose the outputs.
    manager->GetCalculator()->SetPointResponseCallForTesting(&RecordingPointCore::Record);
    manager->ResetCancel();
    manager->ClearPredictedResponses();
    manager->SetNoiseType(0);
    manager->SetSourcePositions({ 0, 0, 0 });
    // Clears the image source that the headroom test adds; it would otherwise raise the source
    // count in later tests.
    manager->SetImageSourcePositions({});
    manager->SetMicrophones({ { QStringLiteral("Mic"), 1, 2, 3 } });
    // QFile::copy() refuses to overwrite, so a file left by one data row would make the next row's
    // copy fail. Removing it also provides the rows that need no file.
    QFile::remove(audioData.filePath(QStringLiteral("qNoise_48.bin")));
}

void TestMicrophoneDriver::cleanup()
{
    // The calculator outlives each test, so the recording function is taken out again.
    manager->GetCalculator()->SetPointResponseCallForTesting(nullptr);
    manager->ResetCancel();
}

void TestMicrophoneDriver::Predict(const QVector<ZynSplSourceRecord>& records, bool expected)
{
    QString error;
    QCOMPARE(manager->CalculateResult(records, { kFlat }, &error), expected);
    if (expected)
        QVERIFY2(error.isEmpty(), qPrintable(error));
}

// An empty microphone list counts as success, not as a refusal, and leaves earlier results alone.
// The stored level of 12.5 would be lost if the pass cleared the old responses before noticing
// that it had nothing to compute.
void TestMicrophoneDriver::emptyMicrophoneListStoresNothing()
{
    ZynPredictedResponse kept;
    kept.levelA = 12.5;
    manager->SetPredictedResponseForTesting(QStringLiteral("Earlier"), kept);
    manager->SetMicrophones({});
    Predict({ Record(0) });
    QVERIFY(RecordingPointCore::calls.isEmpty());
    StoredTrace earlier(QStringLiteral("Earlier"));
    manager->ApplyResponseToTrace(&earlier);
    QCOMPARE(earlier.levelA, 12.5);
}

void TestMicrophoneDriver::responsesStoredByName()
{
    // Makes the recorded total level equal to the microphone's x coordinate, so each stored result
    // reveals which microphone it came from.
    RecordingPointCore::levelFromMicrophone = true;
    manager->SetGeneratorLevel(4.0);
    manager->SetMicrophones({ { QStringLiteral("Mic"), 1, 2, 3 }, { QStringLiteral("Other"), 5, 0, 0 },
        { QStringLiteral("Mic"), 7, 8, 9 } });
    Predict({ Record(0) });
    // init() does not reset the generator level, so it is put back here.
    manager->SetGeneratorLevel(0.0);

    // Three calls for two names: both microphones called "Mic" are computed, and the repeated name
    // matters only when results are stored.
    QCOMPARE(RecordingPointCore::calls.size(), 3);
    const RecordingPointCore::Call& first = RecordingPointCore::calls[0];
    QCOMPARE(first.sourceCount, 1);
    QCOMPARE(first.microphone, (std::array<double, 3> { 1, 2, 3 }));
    QCOMPARE(first.generatorLevel, 4.0);
    QCOMPARE(first.firstFileName,
        QDir(ZynUISettings::GetInstance()->getAppDataLocalDir())
            .absoluteFilePath("Speaker Data/omni.pol3d")
            .toUtf8());
    QCOMPARE(RecordingPointCore::calls[2].microphone, (std::array<double, 3> { 7, 8, 9 }));
    // The calculator holds no source arrays after a microphone.
    QVERIFY(!manager->GetCalculator()->HasSourceArrays());

    // The second microphone of a name replaces the first.
    StoredTrace mic(QStringLiteral("Mic")), other(QStringLiteral("Other"));
    manager->ApplyResponseToTrace(&mic);
    manager->ApplyResponseToTrace(&other);
    // 7 is the x of the third microphone; 1 would mean that the first "Mic" had been kept.
    QCOMPARE(mic.levelTotal, 7.0);
    QCOMPARE(other.levelTotal, 5.0);

    // The core's outputs, converted: 512 points, 131072 samples, 33 bands.
    QCOMPARE(mic.levelA, 91.5);
    QCOMPARE(mic.maxLevelPeak, 120.5);
    QCOMPARE(mic.lists.size(), 4);
    for (const QVector<float>& list : qAsConst(mic.lists))
        QCOMPARE(list.size(), 33);
    // The stored lists hold floats, so the expected values are float literals; comparing with the
    // double 63.1 would fail.
    QCOMPARE(mic.lists[0][3], 63.1f);
    QCOMPARE(mic.lists[3][32], -32.0f);
    StoredLive live(QStringLiteral("Mic"));
    manager->ApplyResponseToChannel(nullptr, &live);
    QCOMPARE(live.response.pointResponse.size(), 512);
    QCOMPARE(live.response.pointResponse[511], ZynComplex(511.0, -0.5));
    QCOMPARE(live.response.impulseResponse.size(), 131072);
    QCOMPARE(live.response.impulseResponse[1000], 1.0f);
    // A third has no exact binary form, so this sample shows that the value was narrowed to float
    // on the way to the channel.
    QCOMPARE(live.response.impulseResponse[0], 1.0f / 3.0f);
}

// Only noise type 2 depends on the file. Types 0 and 1 count as verified whether the file is
// absent or altered.
void TestMicrophoneDriver::excitationFileDigest_data()
{
    QTest::addColumn<int>("noiseType");
    QTest::addColumn<QString>("file"); // "generated", "altered" or absent
    QTest::addColumn<bool>("verified");
    QTest::newRow("pink noise, no file") << 0 << QString() << true;
    QTest::newRow("R-Noise, altered file") << 1 << QStringLiteral("altered") << true;
    QTest::newRow("Q-Noise, generated file") << 2 << QStringLiteral("generated") << true;
    QTest::newRow("Q-Noise, one byte changed") << 2 << QStringLiteral("altered") << false;
    QTest::newRow("Q-Noise, no file") << 2 << QString() << false;
}

void TestMicrophoneDriver::excitationFileDigest()
{
    QFETCH(int, noiseType);
    QFETCH(QString, file);
    QFETCH(bool, verified);
    const QString path = audioData.absoluteFilePath(QStringLiteral("qNoise_48.bin"));
    if (!file.isEmpty()) {
        QVERIFY(QFile::copy(QStringLiteral(TARVEK_QNOISE_FILE), path));
        if (file == QStringLiteral("altered")) {
            QFile altered(path);
            QVERIFY(altered.open(QIODevice::ReadWrite));
            // A change deep inside the file leaves its size and its beginning intact, so only a
            // check over the contents can notice it.
            QVERIFY(altered.seek(1234567));
            char byte = 0;
            QVERIFY(altered.getChar(&byte));
            // Reading the byte moved the position on by one, so it is set back before writing.
            QVERIFY(altered.seek(1234567));
            // Flipping the lowest bit changes the byte whatever its value was.
            QVERIFY(altered.putChar(char(byte ^ 1)));
        }
    }
    manager->SetNoiseType(noiseType);
    Predict({ Record(0) });
    // A failed digest does not stop the prediction: the core is still called once and learns of
    // the failure through the flag.
    QCOMPARE(RecordingPointCore::calls.size(), 1);
    const RecordingPointCore::Call& call = RecordingPointCore::calls[0];
    QCOMPARE(call.noiseType, noiseType);
    QCOMPARE(call.noiseFileValid, verified);
    QCOMPARE(call.noiseFilePath, path.toUtf8());
    // The path is handed over as one row of bytes, so the second extent is the length in UTF-8 and
    // not the number of characters.
    QCOMPARE(call.pathExtents[0], 1);
    QCOMPARE(call.pathExtents[1], path.toUtf8().size());
}

// The delay is converted to milliseconds and rounded to two decimals: 0.012345 s is 12.345 ms and
// becomes 12.35, while 12.344 ms becomes 12.34.
void TestMicrophoneDriver::arrivalDelayInMilliseconds_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("milliseconds");
    QTest::newRow("half up") << 0.012345 << 12.35;
    QTest::newRow("down") << 0.012344 << 12.34;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("whole") << 0.029 << 29.0;
}

void TestMicrophoneDriver::arrivalDelayInMilliseconds()
{
    QFETCH(double, seconds);
    QFETCH(double, milliseconds);
    RecordingPointCore::arrivalDelay = seconds;
    Predict({ Record(0) });
    StoredLive live(QStringLiteral("Mic"));
    manager->ApplyResponseToChannel(nullptr, &live);
    // The tolerance is far below the rounding step of 0.01, so a value rounded the wrong way still
    // fails. Seventeen digits in the message are enough to identify the double exactly.
    QVERIFY2(std::abs(live.response.arrivalDelayMs - milliseconds) < 1e-9,
        qPrintable(QString::number(live.response.arrivalDelayMs, 'g', 17)));
}

void TestMicrophoneDriver::headroomOfConnectedDirectSources()
{
    // A (connected), B (no output), C (connected), and one image source.
    manager->SetSourcePositions({ 0, 0, 0, 1, 0, 0, 2, 0, 0 });
    // One position triple, so the core sees three direct sources and one image source, four in
    // all.
    manager->SetImageSourcePositions({ 0, 0, -4 });
    // Index 2 is C and index 3 is the image source. The overload of the image source must not show
    // up in the results.
    RecordingPointCore::overloadedSources = { 2, 3 };
    Predict({ Record(0, "A"), Record(-1, "B"), Record(0, "C") });
    QCOMPARE(RecordingPointCore::calls[0].sourceCount, 4);

    const QList<ZynSourceHeadroomEntry> headroom = manager->GetSourceHeadroom(QStringLiteral("Mic"));
    // Four sources give two entries: B is left out for its response index of -1, the image source
    // because it is not a direct one.
    QCOMPARE(headroom.size(), 2);
    QCOMPARE(headroom[0].systemName, QStringLiteral("A"));
    QCOMPARE(headroom[0].processorName, QStringLiteral("Amp A"));
    QCOMPARE(headroom[0].outputName, QStringLiteral("Out A"));
    QCOMPARE(headroom[0].excess, 0.5);
    QCOMPARE(headroom[0].overloaded, uint8_t(0));
    QCOMPARE(headroom[1].systemName, QStringLiteral("C"));
    // The values come from C's index among all sources, which is 2, and not from its place in the
    // shortened list. Read at place 1, they would be B's and would not be marked as overloaded.
    QCOMPARE(headroom[1].excess, 20.5);
    QCOMPARE(headroom[1].overloaded, uint8_t(1));
}

void TestMicrophoneDriver::refusals()
{
    QString error;
    // Without sources the calculation fails but gives no message, so callers cannot rely on the
    // text alone to detect a refusal.
    QVERIFY(!manager->CalculateResult({}, { kFlat }, &error));
    QVERIFY(error.isEmpty());

    // A missing directivity file: the message, and nothing computed or stored.
    ZynSplSourceRecord missing = Record(0);
    missing.polarFileName = QStringLiteral("absent.pol3d");
    QVERIFY(!manager->CalculateResult({ missing }, { kFlat }, &error));
    QCOMPARE(error, QStringLiteral("absent.pol3d speaker file is not found."));

    manager->RequestCancel();
    // The cancel request remains in force until ResetCancel(), so it stops a calculation that
    // begins after it. The null error pointer is accepted here.
    QVERIFY(!manager->CalculateResult({ Record(0) }, { kFlat }, nullptr));
    manager->ResetCancel();

    // Checked once for all three refusals: none of them reached the core or stored anything.
    QVERIFY(RecordingPointCore::calls.isEmpty());
    QVERIFY(manager->GetSourceHeadroom(QStringLiteral("Mic")).isEmpty());
    StoredTrace mic(QStringLiteral("Mic"));
    manager->ApplyResponseToTrace(&mic);
    QCOMPARE(mic.calls, 0);
}

QTEST_GUILESS_MAIN(TestMicrophoneDriver)
#include "tst_microphone_driver.moc"
