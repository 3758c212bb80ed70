// The demonstration loudspeakers through the whole prediction: the generated
// set, the real data writer, the sources the worker collects from placed
// systems, the level-map driver and the microphone prediction. They point
// where they are aimed, their sound arrives on time and they have limits a
// user can reach.
#include "prediction/tests/DemonstrationLevels.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "prediction/tests/PredictionRunSupport.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "measurement/ZynMeasurementAxes.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/tools/speakerdata-gen/ZynDemonstrationDirectivity.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/core/ZynFrequencyGrids.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using ZynSpeakerDataGen::ZynDemonstrationRadiator;

namespace {

const QString kProduct = QStringLiteral("PYRRA-K7 (110 x 50)");
const QString kKey = QStringLiteral("pyrra-k7_110x50");
constexpr double kSample = 1.0 / 48000.0;
constexpr double kCell = 0.25; // floor grid, metres

using Point = ZynPoint;

ZynOutputChannelSettings* Output(ZynProject* project, int index)
{
    ZynOutputChannel* channel
        = project->GetSignalProcessor(QStringLiteral("Amp"))->GetOutputMap()->FindChannel(index);
    return channel ? channel->GetSettings() : nullptr;
}

// World to the element's frame: the inverse of the object transform's
// rotation (about x by roll, then y by tilt, then z by toe).
Point Unrotate(const Point& p, double roll, double tilt, double toe)
{
    const double a = qDegreesToRadians(-roll), b = qDegreesToRadians(-tilt), c = qDegreesToRadians(-toe);
    Point q = { std::cos(c) * p[0] - std::sin(c) * p[1], std::sin(c) * p[0] + std::cos(c) * p[1], p[2] };
    q = { std::cos(b) * q[0] + std::sin(b) * q[2], q[1], -std::sin(b) * q[0] + std::cos(b) * q[2] };
    return { q[0], std::cos(a) * q[1] - std::sin(a) * q[2], std::sin(a) * q[1] + std::cos(a) * q[2] };
}

// A square floor grid at z = 0 centred under the origin, symmetric under
// quarter turns about the z axis.
QVector<Point> Floor(double half)
{
    QVector<Point> points;
    const int n = int(std::lround(half / kCell));
    for (int i = -n; i <= n; ++i)
        for (int j = -n; j <= n; ++j)
            points.append({ i * kCell, j * kCell, 0.0 });
    return points;
}

int Loudest(const QVector<double>& levels)
{
    return int(std::max_element(levels.begin(), levels.end()) - levels.begin());
}

double Distance(const Point& a, const Point& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

} // namespace

class TestDemonstrationSound : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void lobeOnTheCentreLine();
    void tiltAimsTheMap_data();
    void tiltAimsTheMap();
    void panTurnsTheMap();
    void arrivalTimes();
    void automaticDelayAlignsTwoLoudspeakers();
    void limitsCanBeReached();

private:
    ZynProject* Project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynSystemObject* Add(const QString& name, const QString& model, const Point& position, double tilt = 0.0,
        double toe = 0.0, int output = 0);
    void AddMicrophone(const QString& name, const Point& position);
    // The worker's run: sources, demonstration data, the chosen microphones.
    void Run();
    QVector<double> MapLevels(const QVector<Point>& points)
    {
        return RunMapLevels(*Project()->GetPredictionData(), Project()->GetPredictionFrequency(), points);
    }
    // The level that the geometry and the data predict at `point` for one
    // source at `source` turned by tilt and toe, up to a constant (dB).
    double ExpectedLevel(const Point& source, double tilt, double toe, const Point& point) const;

    std::vector<std::unique_ptr<ZynMicrophone>> m_microphones;
};

void TestDemonstrationSound::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    const QString appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    // The set in place before the data manager first looks at its folders.
    QVERIFY(ZynSpeakerDataGen::EnsureSyntheticSpeakerData(appData));
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetModel(kProduct));
    QVERIFY(QDir().mkpath(appData + "/Audio Data"));
}

void TestDemonstrationSound::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    QCOMPARE(Project()->CreateDefaultLayer(), 0);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynProjectSettings* settings = Project()->GetSettings();
    settings->useAirAttenuation = false;
    settings->useDithering = false;
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    manager->ClearPredictedResponses();
    manager->SetNoiseType(0);
    manager->SetGeneratorLevel(0.0);
}

void TestDemonstrationSound::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_microphones.clear();
}

void TestDemonstrationSound::cleanupTestCase()
{
    // 133 MB each.
    const QDir data(ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Speaker Data");
    for (const QString& name : data.entryList({ "*.pol3d" }, QDir::Files))
        QFile::remove(data.filePath(name));
    ZynSpeakerDataStore::DeleteInstance();
}

ZynSystemObject* TestDemonstrationSound::Add(
    const QString& name, const QString& model, const Point& position, double tilt, double toe, int output)
{
    const double rotation[3] = { 0.0, tilt, toe };
    return AddPatchedLoudspeaker(
        Project(), name, model, position.data(), rotation, QStringLiteral("Amp"), output);
}

void TestDemonstrationSound::AddMicrophone(const QString& name, const Point& position)
{
    auto microphone = std::make_unique<ZynMicrophone>(name);
    microphone->x = position[0];
    microphone->y = position[1];
    microphone->z = position[2];
    Project()->InsertMicrophone(microphone.get());
    m_microphones.push_back(std::move(microphone));
    QStringList names;
    for (const auto& m : m_microphones)
        names << m->GetName();
    Project()->SetMicrophonesForPrediction(names);
}

void TestDemonstrationSound::Run()
{
    ZynPredictionWorkerThread worker;
    RunWorker(worker, Project(), false, 0.5);
}

double TestDemonstrationSound::ExpectedLevel(
    const Point& source, double tilt, double toe, const Point& point) const
{
    const ZynDemonstrationRadiator radiator(kKey);
    const Point d = { point[0] - source[0], point[1] - source[1], point[2] - source[2] };
    const Point local = Unrotate(d, 0.0, tilt, toe);
    const double power = BandPower(Project()->GetPredictionFrequency(),
        Project()->GetPredictionData()->GetOctaveFraction(), [&](double f) {
            return radiator.OnAxisLevel(f) + radiator.RelativeLevel(local[0], local[1], local[2], f);
        });
    return 10.0 * std::log10(power) - 20.0 * std::log10(Distance(point, source));
}

void TestDemonstrationSound::lobeOnTheCentreLine()
{
    const Point source = { 0.0, 0.0, 3.0 };
    ZynSystemObject* system = Add("Front", kProduct, source);
    QVERIFY(system);
    AddMicrophone("Front", { 8.0, 0.0, 3.0 });
    AddMicrophone("Behind", { -8.0, 0.0, 3.0 });
    AddMicrophone("Above", { 0.0, 0.0, 11.0 });
    Run();
    // The microphones hear it so.
    const double atFront = StoredResponse("Front").levelTotal;
    QVERIFY(atFront > StoredResponse("Behind").levelTotal + 3.0);
    QVERIFY(atFront > StoredResponse("Above").levelTotal + 3.0);
    // The drawn centre line of the element (world coordinates).
    double start[3], end[3];
    QVERIFY(system->GetCentreLineEnds(0, start, end));
    Point axis = { end[0] - start[0], end[1] - start[1], end[2] - start[2] };
    const double length = std::hypot(axis[0], axis[1], axis[2]);
    for (double& c : axis)
        c /= length;
    QVERIFY2(
        Distance({ start[0], start[1], start[2] }, source) < 1e-6, "the centre line starts at the source");
    const auto along = [&](double distance, const Point& direction) {
        return Point { source[0] + distance * direction[0], source[1] + distance * direction[1],
            source[2] + distance * direction[2] };
    };
    const QVector<double> levels = MapLevels({ along(8, axis), along(-8, axis), along(8, { 0, 0, 1 }) });
    QCOMPARE(levels.size(), 3);
    const double front = levels[0], behind = levels[1], above = levels[2];
    const int fraction = Project()->GetPredictionData()->GetOctaveFraction();
    const double ratio = BandFrontToBackRatio(kKey, Project()->GetPredictionFrequency(), fraction);
    QVERIFY2(ratio > 20.0 && std::abs(front - behind - ratio) < 0.05,
        qPrintable(QString("front %1, behind %2, ratio %3").arg(front).arg(behind).arg(ratio)));
    QVERIFY2(front > above + 20.0, qPrintable(QString("front %1, above %2").arg(front).arg(above)));
    // On axis at 8 m: the on-axis level over the band, 1/r from the reference distance.
    const ZynDemonstrationRadiator radiator(kKey);
    const double frontPower = BandPower(
        Project()->GetPredictionFrequency(), fraction, [&](double f) { return radiator.OnAxisLevel(f); });
    const double expected = 10.0 * std::log10(frontPower / 512.0)
        - 20.0 * std::log10(8.0 / ZynSpeakerDataGen::kReferenceDistance);
    QVERIFY2(std::abs(front - expected) < 0.05, qPrintable(QString("%1 / %2").arg(front).arg(expected)));
}

void TestDemonstrationSound::tiltAimsTheMap_data()
{
    QTest::addColumn<double>("tilt");
    // Tilt turns about the y axis by the right-hand rule: a positive tilt
    // turns the forward axis down.
    QTest::newRow("down 30") << 30.0;
    QTest::newRow("up 30") << -30.0;
}

void TestDemonstrationSound::tiltAimsTheMap()
{
    // From 3 m over a floor at z = 0.
    QFETCH(double, tilt);
    const Point source = { 0.0, 0.0, 3.0 };
    ZynSystemObject* system = Add("Aimed", kProduct, source, tilt);
    QVERIFY(system);
    AddMicrophone("Mic", { 8.0, 0.0, 1.5 });
    Run();
    double start[3], end[3];
    QVERIFY(system->GetCentreLineEnds(0, start, end));
    const double rise
        = (end[2] - start[2]) / Distance({ start[0], start[1], start[2] }, { end[0], end[1], end[2] });
    QVERIFY2(std::abs(rise + std::sin(qDegreesToRadians(tilt))) < 1e-9, qPrintable(QString::number(rise)));

    const QVector<Point> floor = Floor(10.0);
    const QVector<double> levels = MapLevels(floor);
    QCOMPARE(levels.size(), floor.size());
    QVector<double> expected;
    for (const Point& p : floor)
        expected.append(ExpectedLevel(source, tilt, 0.0, p));
    const Point loudest = floor[Loudest(levels)], predicted = floor[Loudest(expected)];
    const QString at = QString("map maximum (%1, %2), predicted (%3, %4)")
                           .arg(loudest[0])
                           .arg(loudest[1])
                           .arg(predicted[0])
                           .arg(predicted[1]);
    QVERIFY2(Distance(loudest, predicted) <= kCell * std::sqrt(2.0) + 1e-9, qPrintable(at));
    // From 5 m on, the floor in front of the box is louder than the floor
    // as far behind it.
    const int n = int(std::lround(10.0 / kCell)), side = 2 * n + 1;
    for (int i = int(std::lround(5.0 / kCell)); i <= n; ++i)
        for (int j = 0; j < side; ++j)
            QVERIFY2(levels[(n + i) * side + j] > levels[(n - i) * side + j],
                qPrintable(QString("x %1, y %2")
                               .arg(floor[(n + i) * side + j][0])
                               .arg(floor[(n + i) * side + j][1])));
    if (rise < 0.0) {
        // The maximum under the centre line, in front of the box, nearer where
        // the centre line meets the floor than the box's foot is. (Aimed
        // above the floor, the loudest point is the nearest, under the box.)
        QVERIFY2(loudest[0] > 0.0 && std::abs(loudest[1]) <= kCell + 1e-9, qPrintable(at));
        const double t = start[2] / (start[2] - end[2]);
        const Point hit = { start[0] + t * (end[0] - start[0]), start[1] + t * (end[1] - start[1]), 0.0 };
        QVERIFY2(std::abs(hit[0] - 3.0 / std::tan(qDegreesToRadians(tilt))) < 1e-3, qPrintable(at));
        QVERIFY2(Distance(loudest, hit) < Distance({ 0.0, 0.0, 0.0 }, hit), qPrintable(at));
    }
    // The whole map follows the data up to its constant.
    const double offset = levels[Loudest(levels)] - expected[Loudest(levels)];
    for (int i = 0; i < floor.size(); i += 7)
        QVERIFY2(std::abs(levels[i] - expected[i] - offset) < 0.6, qPrintable(QString::number(i)));
}

void TestDemonstrationSound::panTurnsTheMap()
{
    const Point source = { 0.0, 0.0, 3.0 };
    const QVector<Point> floor = Floor(8.0);
    QVector<double> maps[2];
    for (int turn = 0; turn < 2; ++turn) {
        if (turn == 1) {
            cleanup();
            init();
        }
        QVERIFY(Add("Aimed", kProduct, source, 30.0, 90.0 * turn));
        AddMicrophone("Mic", { 8.0, 0.0, 1.5 });
        Run();
        maps[turn] = MapLevels(floor);
        QCOMPARE(maps[turn].size(), floor.size());
    }
    // The level at p before the pan is the level at p turned by 90 degrees after it.
    const int n = int(std::lround(8.0 / kCell)), side = 2 * n + 1;
    double largest = 0.0;
    for (int i = -n; i <= n; ++i) {
        for (int j = -n; j <= n; ++j) {
            const int before = (i + n) * side + (j + n), after = (-j + n) * side + (i + n);
            QCOMPARE(floor[after][0], -floor[before][1]);
            largest = std::max(largest, std::abs(maps[0][before] - maps[1][after]));
        }
    }
    QVERIFY2(largest < 0.5, qPrintable(QString::number(largest)));
    const Point loudest = floor[Loudest(maps[1])];
    QVERIFY2(loudest[1] > 0.0 && std::abs(loudest[0]) <= kCell + 1e-9,
        qPrintable(QString("%1, %2").arg(loudest[0]).arg(loudest[1])));
}

void TestDemonstrationSound::arrivalTimes()
{
    QVERIFY(Add("Front", kProduct, { 0.0, 0.0, 3.0 }));
    AddMicrophone("Near", { 8.0, 0.0, 3.0 });
    AddMicrophone("Far", { 16.0, 0.0, 3.0 });
    Run();
    const ZynSplCalculator::Settings settings
        = ZynPredictionDataManager::GetInstance()->GetCalculator()->GetSettings();
    const double c = ZynCore::SpeedOfSound(settings.temperature, settings.humidity, settings.pressure);
    QVERIFY(c > 330 && c < 360);
    for (const auto& [name, distance] : { std::pair<QString, double> { "Near", 8.0 }, { "Far", 16.0 } }) {
        const ZynPredictedResponse stored = StoredResponse(name);
        const double arrival = stored.arrivalDelayMs / 1000.0;
        QVERIFY2(std::abs(arrival - distance / c) <= kSample,
            qPrintable(
                QString("%1: %2 ms for %3 ms").arg(name).arg(arrival * 1000).arg(distance / c * 1000)));
        // On axis the box is flat: its impulse is one peak, all its energy
        // within a quarter of a millisecond of it, at every frequency on time.
        const QVector<float>& impulse = stored.impulseResponse;
        QVERIFY(!impulse.isEmpty());
        const int peak = int(std::max_element(impulse.begin(), impulse.end(), [](float a, float b) {
            return std::abs(a) < std::abs(b);
        }) - impulse.begin());
        double near = 0.0, all = 0.0;
        for (int n = 0; n < impulse.size(); ++n) {
            all += double(impulse[n]) * impulse[n];
            if (std::abs(n - peak) <= 12)
                near += double(impulse[n]) * impulse[n];
        }
        QVERIFY2(near > 0.95 * all,
            qPrintable(QString("%1: %2 of the energy at the peak").arg(name).arg(near / all)));
    }
}

void TestDemonstrationSound::automaticDelayAlignsTwoLoudspeakers()
{
    // One microphone, a loudspeaker 8 m in front of it on one output and one
    // 16 m in front of it on another.
    QVERIFY(Add("Near", kProduct, { 8.0, 0.0, 3.0 }, 0.0, 0.0, 0));
    QVERIFY(Add("Far", kProduct, { 0.0, 0.0, 3.0 }, 0.0, 0.0, 1));
    AddMicrophone("Mic", { 16.0, 0.0, 3.0 });
    ZynOutputChannelSettings* near = Output(Project(), 0);
    ZynOutputChannelSettings* far = Output(Project(), 1);
    QVERIFY(near && far);
    // Each alone: its arrival.
    double arrival[2];
    for (int alone = 0; alone < 2; ++alone) {
        near->SetMuted(alone != 0);
        far->SetMuted(alone != 1);
        Run();
        arrival[alone] = StoredResponse("Mic").arrivalDelayMs;
    }
    const ZynSplCalculator::Settings settings
        = ZynPredictionDataManager::GetInstance()->GetCalculator()->GetSettings();
    const double c = ZynCore::SpeedOfSound(settings.temperature, settings.humidity, settings.pressure);
    QVERIFY2(std::abs((arrival[1] - arrival[0]) / 1000.0 - 8.0 / c) <= kSample,
        qPrintable(QString("%1 ms, %2 ms").arg(arrival[0]).arg(arrival[1])));
    // The near one delayed by the difference: both arrive with the far one's
    // time and add in phase.
    near->SetMuted(false);
    far->SetMuted(false);
    near->SetDelayUnit(QStringLiteral("milliseconds"));
    near->SetDelay(float(arrival[1] - arrival[0]));
    Run();
    const ZynPredictedResponse both = StoredResponse("Mic");
    QVERIFY2(std::abs(both.arrivalDelayMs - arrival[1]) <= 1000.0 * kSample,
        qPrintable(QString::number(both.arrivalDelayMs)));
    // At 1 kHz the far one is 6 dB down: in phase the sum is 20 log10(1.5) above the near one alone.
    near->SetMuted(false);
    far->SetMuted(true);
    Run();
    const ZynPredictedResponse nearAlone = StoredResponse("Mic");
    const double gain
        = 20.0 * std::log10(std::abs(both.pointResponse[304]) / std::abs(nearAlone.pointResponse[304]));
    QVERIFY2(std::abs(gain - 20.0 * std::log10(1.5)) < 0.1, qPrintable(QString::number(gain)));
}

void TestDemonstrationSound::limitsCanBeReached()
{
    // A point source and a line module, whose class has the higher limits,
    // each on its own output, heard by one microphone.
    QVERIFY(Add("Point", kProduct, { 0.0, 0.0, 3.0 }, 0.0, 0.0, 0));
    QVERIFY(Add("Line", QStringLiteral("TAMSIN"), { 0.0, 4.0, 3.0 }, 0.0, 0.0, 1));
    AddMicrophone("Mic", { 8.0, 2.0, 3.0 });
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    const double point = ZynDemonstrationRadiator(kKey).Limits().pinkNoise;
    const double line = ZynDemonstrationRadiator("tamsin").Limits().pinkNoise;
    QVERIFY(point < line);
    const auto excess = [manager](const QString& system) {
        for (const ZynSourceHeadroomEntry& entry : manager->GetSourceHeadroom("Mic"))
            if (entry.systemName == system)
                return entry.excess;
        return qQNaN();
    };
    // At the generator's default level both stand well below their limits:
    // green. The excess is the drive level minus the limit (the outputs have
    // no gain and no peak).
    Run();
    QCOMPARE(excess("Point"), -point);
    QCOMPARE(excess("Line"), -line);
    QCOMPARE(HeadroomStatusOf({ excess("Point"), excess("Line") }).colour, QString("#00CA88"));
    // Driven up between the two limits: the point source is over its limit
    // (red), the line module under it.
    manager->SetGeneratorLevel((point + line) / 2.0);
    Run();
    QVERIFY(excess("Point") > 0.0 && excess("Line") < 0.0);
    QVERIFY(manager->GetSourceHeadroom("Mic").at(0).overloaded
            + manager->GetSourceHeadroom("Mic").at(1).overloaded
        == 1);
    QCOMPARE(HeadroomStatusOf(excess("Point")).colour, QString("#F65B5B"));
    QVERIFY(!HeadroomStatusOf(excess("Line")).exceeded);
    QVERIFY(HeadroomStatusOf({ excess("Point"), excess("Line") }).exceeded);
}

QTEST_GUILESS_MAIN(TestDemonstrationSound)
#include "tst_demonstration_sound.moc"
