// Level calculator: the array layouts, the points and chunk size it hands to
// the core, and one level against the closed form with the real core.
#include "prediction/ZynSplCalculator.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "prediction/core/ZynDirectivityCache.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPol3dWriter.h"

#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <vector>

using namespace ZynCore;

namespace {

// What the last call of the fake core received.
struct CoreCallRecord
{
    int calls = 0;
    // -1 means that no call was recorded; 0 is a real result, since an empty point list also
    // reaches the core.
    int32_t pointRows = -1;
    int32_t pointColumns = -1;
    std::vector<double> points;
    double chunk = 0.0;
    ZynSplCalculator::Settings settings {};
};
// Written by FakeCore and read by the tests after a computation. It outlives a single test, so
// init() resets it.
CoreCallRecord lastCall;

// Stands in for the level-map core: it records what the calculator passed and computes no
// acoustics. Row i gets the level 50 + i, so a test can tell from the returned list that its
// length and order follow the points.
bool FakeCore(const ZynNumericArray&, const ZynNumericArray&, const ZynNumericArray&, int32_t kind,
    double generatorLevel, const ZynNumericArray&, const ZynNumericArray&, const ZynNumericArray&,
    const ZynNumericArray&, const ZynNumericArray&, bool compensate, const ZynNumericArray& points,
    const double*, const int32_t*, double temperature, double humidity, double pressure, bool air,
    bool dithering, double ditherAmount, double chunkSize, ZynNumericArray& levels, ZynNumericArray&,
    ZynNumericArray&, ZynDirectivityCache*)
{
    ++lastCall.calls;
    lastCall.pointRows = points.extents[0];
    lastCall.pointColumns = points.extents[1];
    const int64_t count = ElementCount(points);
    lastCall.points.assign(ArrayData<double>(points), ArrayData<double>(points) + count);
    lastCall.chunk = chunkSize;
    // The initialiser follows the member order of Settings, which has pressure before humidity,
    // while the parameters arrive with humidity first. Both are doubles, so a mix-up would compile
    // and only show in the values.
    lastCall.settings
        = { temperature, pressure, humidity, air, dithering, ditherAmount, kind, compensate, generatorLevel };
    // The output must have its size before the loop writes through its data pointer. With zero
    // rows the loop does not run and the levels stay empty.
    ResizeVector(levels, points.extents[0], sizeof(double));
    for (int32_t i = 0; i < points.extents[0]; ++i)
        ArrayData<double>(levels)[i] = 50.0 + i;
    return true;
}

// Source arrays for S sources with empty names and unit responses.
void Prepare(ZynSplCalculator& calculator, int32_t S, const QStringList& files = {},
    const QVector<double>& positions = {}, const std::vector<double>& band = { 1000.0 })
{
    // Every source gets the identity matrix as its axes, so source and world directions agree.
    QVector<ZynSourceAxes> axes(S, ZynSourceAxes { { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } });
    QVector<ZynComplexResponse> responses(S, ZynComplexResponse(512, ZynComplex(1.0, 0.0)));
    QVector<double> zeros(S, 0.0);
    QStringList names = files;
    // Fills the list up to S entries, so a test names only the files it needs; an empty name
    // stands for a source without a data file.
    while (names.size() < S)
        names << QString();
    // Without given positions all sources sit at the origin, three coordinates each. The band
    // length is passed separately because the band itself goes in as a bare pointer.
    calculator.initialisationOfPreRequisites(S, static_cast<int32_t>(band.size()),
        positions.isEmpty() ? QVector<double>(3 * S, 0.0) : positions, axes, names, zeros, zeros, zeros,
        responses, zeros, band.data());
}

} // namespace

class TestCalculator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void defaults();
    void conversionLayouts();
    void fileNamesPaddedToLongestUtf8();
    void originPointIsMoved();
    void emptyPointsStillCallTheCore();
    void chunkSizeFromSettings_data();
    void chunkSizeFromSettings();
    void onAxisLevelMatchesClosedForm();
    void releaseDropsArraysKeepsCache();
    void cacheKeepsUnchangedFilesBetweenRuns();
};

void TestCalculator::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestCalculator::init()
{
    // QtTest calls init() before every test function and every data row. The settings object is a
    // singleton, so without this reset the chunk size of the last row of chunkSizeFromSettings
    // would carry over into the tests after it.
    lastCall = CoreCallRecord();
    ZynUISettings::GetInstance()->sourcesPerChunk = 5;
}

void TestCalculator::defaults()
{
    ZynSplCalculator calculator;
    const ZynSplCalculator::Settings s = calculator.GetSettings();
    QCOMPARE(s.temperature, 20.0);
    QCOMPARE(s.pressure, 101325.0);
    QCOMPARE(s.humidity, 50.0);
    QVERIFY(s.airAttenuationEnabled);
    QVERIFY(s.ditheringEnabled);
    QCOMPARE(s.ditherPercentage, 8.0);
    // This value is the one init() put into the user settings, not a constant of the calculator.
    QCOMPARE(calculator.GetChunkSize(), 5.0);
    QCOMPARE(s.noiseType, 0);
    QVERIFY(s.compensateGain);
    QCOMPARE(s.generatorLevel, 0.0);
    QVERIFY(calculator.GetSpeakerDataDir().path().endsWith(QStringLiteral("/Speaker Data")));
}

void TestCalculator::conversionLayouts()
{
    const int32_t S = 2;
    // The input lists x, y, z source by source, the result is column-major with the source index
    // running fastest. The y of source 1 is the fifth input value and lands at 1 + 2 * 1 = 3.
    ZynArrayPtr positions = ZynSplCalculator::ConvertPositions(S, { 1, 2, 3, 4, 5, 6 });
    QCOMPARE(positions->rank, 2);
    QCOMPARE(positions->extents[0], 2);
    QCOMPARE(positions->extents[1], 3);
    const double* p = ArrayData<double>(*positions);
    for (int s = 0; s < S; ++s)
        for (int c = 0; c < 3; ++c)
            QCOMPARE(p[s + S * c], double(3 * s + c + 1));

    QVector<ZynSourceAxes> axes(S);
    for (int s = 0; s < S; ++s)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                axes[s][i][j] = 100 * s + 10 * i + j;
    // Each entry spells out its own indices, so a transposed matrix cannot pass. For s = 1, i = 2,
    // j = 1 the value 121 is expected at 1 + 2 * 2 + 6 * 1 = 11.
    ZynArrayPtr orientations = ZynSplCalculator::ConvertOrientations(S, axes);
    QCOMPARE(orientations->rank, 3);
    const double* o = ArrayData<double>(*orientations);
    for (int s = 0; s < S; ++s)
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                QCOMPARE(o[s + S * i + 3 * S * j], double(100 * s + 10 * i + j));

    QVector<ZynComplexResponse> responses(S, ZynComplexResponse(512));
    for (int s = 0; s < S; ++s)
        for (int k = 0; k < 512; ++k)
            responses[s][k] = ZynComplex(s + 0.5, k);
    // The real parts end in .5 and the imaginary parts are whole numbers, so swapped parts would
    // show as well as swapped indices.
    ZynArrayPtr converted = ZynSplCalculator::ConvertResponses(S, 512, responses);
    QCOMPARE(converted->extents[0], 2);
    QCOMPARE(converted->extents[1], 512);
    const ZynComplexValue* r = ArrayData<ZynComplexValue>(*converted);
    for (int s = 0; s < S; ++s)
        for (int k = 0; k < 512; ++k) {
            QCOMPARE(r[s + S * k].re, s + 0.5);
            QCOMPARE(r[s + S * k].im, double(k));
        }

    ZynArrayPtr values = ZynSplCalculator::ConvertValueList(S, { -3.0, 7.5 });
    QCOMPARE(values->rank, 1);
    QCOMPARE(values->extents[0], 2);
    QCOMPARE(ArrayData<double>(*values)[0], -3.0);
    QCOMPARE(ArrayData<double>(*values)[1], 7.5);
}

void TestCalculator::fileNamesPaddedToLongestUtf8()
{
    // The second name has 9 characters but 10 bytes, because the accented letter takes two bytes
    // in UTF-8. The column count has to come from the bytes, or the last one would be cut off.
    const QStringList names { QStringLiteral("a.pol3d"), QString::fromUtf8("\xc3\xa9/b.pol3d") };
    ZynArrayPtr converted = ZynSplCalculator::ConvertFileNames(2, names);
    QCOMPARE(converted->extents[0], 2);
    QCOMPARE(converted->extents[1], 10);
    const char* bytes = ArrayData<char>(*converted);
    QByteArray row0, row1;
    for (int w = 0; w < 10; ++w) {
        // The characters of one name are not adjacent in memory: with two rows, character w of a
        // name is 2 * w bytes after its first.
        row0.append(bytes[0 + 2 * w]);
        row1.append(bytes[1 + 2 * w]);
    }
    // The explicit length keeps the three padding zeros in the comparison; without it the array
    // would end at the first zero byte.
    QCOMPARE(row0, QByteArray("a.pol3d\0\0\0", 10));
    QCOMPARE(row1, QByteArray("\xc3\xa9/b.pol3d", 10));

    // With only empty names the longest has 0 bytes, so the array keeps its two rows and has no
    // columns.
    ZynArrayPtr empty = ZynSplCalculator::ConvertFileNames(2, { QString(), QString() });
    QCOMPARE(empty->extents[1], 0);
}

void TestCalculator::originPointIsMoved()
{
    ZynSplCalculator calculator;
    calculator.SetLevelMapCallForTesting(&FakeCore);
    Prepare(calculator, 1);
    QVector<double> levels;
    // Only a point with all three coordinates zero is shifted, by 1e-6 on each axis. The second
    // point has two zeros and must arrive unchanged.
    QVERIFY(calculator.computeSplMapPrediction({ 0, 0, 0, 0, 0, 2 }, levels));
    QCOMPARE(lastCall.pointRows, 2);
    QCOMPARE(lastCall.pointColumns, 3);
    // Column-major N x 3: x0 x1 y0 y1 z0 z1.
    const std::vector<double> expected { 1e-6, 0, 1e-6, 0, 1e-6, 2 };
    QCOMPARE(lastCall.points, expected);
    QCOMPARE(levels, QVector<double>({ 50.0, 51.0 }));

    // Each call reads the settings at its start.
    calculator.SetEnvironment(12.0, 70.0, 90000.0, false);
    calculator.SetDithering(3.0, false);
    calculator.SetNoiseType(2);
    calculator.SetGeneratorLevel(-6.0);
    calculator.SetCompensateGain(false);
    // The source arrays from Prepare() are still in place, so a second computation needs no new
    // setup. Going from two points to one also shows that the old contents of the level list are
    // replaced.
    QVERIFY(calculator.computeSplMapPrediction({ 1, 2, 3 }, levels));
    QCOMPARE(lastCall.settings.temperature, 12.0);
    QCOMPARE(lastCall.settings.humidity, 70.0);
    QCOMPARE(lastCall.settings.pressure, 90000.0);
    QVERIFY(!lastCall.settings.airAttenuationEnabled);
    QVERIFY(!lastCall.settings.ditheringEnabled);
    QCOMPARE(lastCall.settings.ditherPercentage, 3.0);
    QCOMPARE(lastCall.settings.noiseType, 2);
    QCOMPARE(lastCall.settings.generatorLevel, -6.0);
    QVERIFY(!lastCall.settings.compensateGain);
    QCOMPARE(levels, QVector<double>({ 50.0 }));
}

void TestCalculator::emptyPointsStillCallTheCore()
{
    ZynSplCalculator calculator;
    calculator.SetLevelMapCallForTesting(&FakeCore);
    Prepare(calculator, 1);
    QVector<double> levels;
    // No points is a valid request: the core gets a 0 x 3 array, the call succeeds and the level
    // list is empty.
    QVERIFY(calculator.computeSplMapPrediction({}, levels));
    QCOMPARE(lastCall.calls, 1);
    QCOMPARE(lastCall.pointRows, 0);
    QCOMPARE(lastCall.pointColumns, 3);
    QVERIFY(levels.isEmpty());

    // Without source arrays nothing is computed.
    calculator.ReleaseArrays();
    // Here the result is false, unlike for an empty point list, and the unchanged call count shows
    // that the core was not reached.
    QVERIFY(!calculator.computeSplMapPrediction({ 1, 2, 3 }, levels));
    QCOMPARE(lastCall.calls, 1);
}

// The chunk size handed to the core is never below 1: settings of 0 and -3 both give 1.0, while 1,
// 5 and 100 pass through as doubles.
void TestCalculator::chunkSizeFromSettings_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<double>("chunk");
    QTest::newRow("zero") << 0 << 1.0;
    QTest::newRow("negative") << -3 << 1.0;
    QTest::newRow("one") << 1 << 1.0;
    QTest::newRow("default") << 5 << 5.0;
    QTest::newRow("largest") << 100 << 100.0;
}

void TestCalculator::chunkSizeFromSettings()
{
    QFETCH(int, setting);
    QFETCH(double, chunk);
    ZynSplCalculator calculator;
    calculator.SetLevelMapCallForTesting(&FakeCore);
    Prepare(calculator, 1);
    // Changed only after the calculator is constructed and prepared, so the row also shows that
    // the setting is read when the computation runs.
    ZynUISettings::GetInstance()->sourcesPerChunk = setting;
    QVector<double> levels;
    QVERIFY(calculator.computeSplMapPrediction({ 1, 1, 1 }, levels));
    QCOMPARE(lastCall.chunk, chunk);
}

// No replacement for the core is set here, so the level passes through the file reader, the
// response and the distance law.
void TestCalculator::onAxisLevelMatchesClosedForm()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string file = folder.filePath(QStringLiteral("omni.pol3d")).toStdString();
    ZynPol3dHeader header;
    header.referenceDistance = 1.0;
    header.maxLevel0 = 1000;
    header.maxLevel1 = 1000;
    header.maxLevel2 = 1000;
    constexpr uint16_t code = 30000;
    std::string error;
    QVERIFY2(WritePol3dFile(file, ZynPol3dFormat::Version901, header, OmniPattern(code, 32768), {}, &error),
        error.c_str());

    ZynSplCalculator calculator;
    calculator.SetEnvironment(20.0, 50.0, 101325.0, false);
    // Air attenuation and dithering are both off, because either would add a term that the closed
    // form below leaves out. The dither amount of 8.0 has no effect while its switch is false.
    calculator.SetDithering(8.0, false);
    Prepare(calculator, 1, { QString::fromStdString(file) }, { 0, 0, 0 }, { kAnalysisGridFrequencies[304] });
    QVector<double> levels;
    QVERIFY(calculator.computeSplMapPrediction({ 0, 0, 10 }, levels));
    QCOMPARE(levels.size(), 1);
    // Data magnitude at 1 m, distance law to 10 m, single-bin band weight.
    const double expected
        = 20.0 * std::log10(std::pow(10.0, code * 180.0 / 65536 / 20) / 10.0) + 10.0 * std::log10(1.0 / 2048);
    // The code stands for 30000 * 180 / 65536 = 82.397 dB. Ten times the distance takes off 20 dB
    // and the bin weight another 33.113 dB, which leaves about 29.284 dB.
    QVERIFY2(
        std::abs(levels[0] - expected) < 1e-9, qPrintable(QString::number(levels[0] - expected, 'g', 17)));
    calculator.ReleaseArrays();
}

void TestCalculator::releaseDropsArraysKeepsCache()
{
    ZynSplCalculator calculator;
    Prepare(calculator, 2);
    QVERIFY(calculator.HasSourceArrays());
    ZynDirectivityCache* cache = calculator.GetDirectivityCache();
    QVERIFY(cache);
    calculator.ReleaseArrays();
    QVERIFY(!calculator.HasSourceArrays());
    // Comparing the pointers shows that the same cache object survives, not merely that some cache
    // exists afterwards.
    QCOMPARE(calculator.GetDirectivityCache(), cache);
}

// A run after the first reads no unchanged data file again; a file edited
// between runs is read anew, and the map shows the edit.
void TestCalculator::cacheKeepsUnchangedFilesBetweenRuns()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const std::string file = folder.filePath(QStringLiteral("omni.pol3d")).toStdString();
    // Writes to the same path each time, so a second call replaces the file under the name the
    // cache already knows. Apart from the level code both versions are written alike.
    auto write = [&file](uint16_t code) {
        ZynPol3dHeader header;
        header.referenceDistance = 1.0;
        header.maxLevel0 = header.maxLevel1 = header.maxLevel2 = 1000;
        std::string error;
        return WritePol3dFile(file, ZynPol3dFormat::Version901, header, OmniPattern(code, 32768), {}, &error);
    };
    QVERIFY(write(30000));
    namespace fs = std::filesystem;
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1)); // installed an hour ago
    ZynSplCalculator calculator;
    calculator.SetEnvironment(20.0, 50.0, 101325.0, false);
    calculator.SetDithering(0.0, false);
    // One complete cycle of prepare, compute and release. The arrays are gone after each run, so
    // only the calculator and its cache can carry anything over to the next. A failed computation
    // gives 0.0.
    auto run = [&] {
        Prepare(
            calculator, 1, { QString::fromStdString(file) }, { 0, 0, 0 }, { kAnalysisGridFrequencies[304] });
        QVector<double> levels;
        const bool computed = calculator.computeSplMapPrediction({ 0, 0, 10 }, levels);
        calculator.ReleaseArrays(); // as the pass does when its surfaces are done
        return computed ? levels.value(0) : 0.0;
    };
    const double first = run();
    QVERIFY(calculator.GetDirectivityCache());
    QCOMPARE(calculator.GetDirectivityCache()->fileReads(), int64_t(1));
    QCOMPARE(run(), first);
    // The count is still 1 although the source arrays were built anew, so the second level came
    // from cached data.
    QCOMPARE(calculator.GetDirectivityCache()->fileReads(), int64_t(1));

    // 3 dB more in the file, saved again half an hour ago.
    const uint16_t louder = static_cast<uint16_t>(30000 + std::lround(3.0 * 65536 / 180));
    QVERIFY(write(louder));
    // The first version is dated an hour back and this one half an hour, so their times differ
    // clearly however coarse the file system's time stamps are.
    fs::last_write_time(file, fs::last_write_time(file) - std::chrono::minutes(30));
    const double edited = run();
    QCOMPARE(calculator.GetDirectivityCache()->fileReads(), int64_t(2));
    // The expected change is taken from the whole number of steps, not from 3 dB; the rounding
    // alone would exceed the tolerance of 1e-9.
    QVERIFY2(std::abs(edited - first - (louder - 30000) * 180.0 / 65536) < 1e-9,
        qPrintable(QString::number(edited - first, 'g', 17)));
}

QTEST_GUILESS_MAIN(TestCalculator)
#include "tst_calculator.moc"
