// Atmospheric correction: the table lookup on an injected table whose records
// encode their own indices, the gain factor, the updater, and the generated
// table against the absorption it corrects.
#include "ResponseTestSupport.h"
#include "common/ZynAirAttenuationTables.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "prediction/core/ZynAirAttenuation.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynProcessorEnvironment.h"
#include "processors/responses/ZynAtmosphericFilterTable.h"
#include "processors/responses/ZynAtmosphericTableLayout.h"
#include "processors/responses/ZynFilterSections.h"
#include "processors/tools/atmos-gen/ZynAtmosphericTableGenerator.h"

#include "tests/support/NearCompare.h"

#include <QFile>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace ResponseTest;
namespace Layout = ZynAtmosphericTableLayout;

static void InitEmbeddedTable()
{
    Q_INIT_RESOURCE(atmos_filter);
}

namespace {

// Record (p, d, h, t) holds d, h, t, p and then `bandwidthCode`, `gainCode`.
QByteArray IndexTable(unsigned char bandwidthCode = 0, unsigned char gainCode = 0)
{
    QByteArray table(int(Layout::kTableBytes), '\0');
    for (int p = 0; p < Layout::kPressureCount; ++p)
        for (int d = 0; d < Layout::kDistanceCount; ++d)
            for (int h = 0; h < Layout::kHumidityCount; ++h)
                for (int t = 0; t < Layout::kTemperatureCount; ++t) {
                    char* r = table.data() + Layout::RecordOffset(p, d, h, t);
                    const unsigned char bytes[6] = { (unsigned char)d, (unsigned char)h, (unsigned char)t,
                        (unsigned char)p, bandwidthCode, gainCode };
                    std::copy(bytes, bytes + 6, r);
                }
    return table;
}

int CodeOf(const float* vector, float value)
{
    return int(std::find(vector, vector + Layout::kCodeCount, value) - vector);
}

double Alpha(double frequency)
{
    double alpha = 0.0;
    int32_t count = 0;
    ZynCore::AirAttenuationCoefficients(&frequency, 1, 20.0, 50.0, 101325.0, &alpha, &count);
    return alpha;
}

} // namespace

class TestAtmospheric : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lookup_data();
    void lookup();
    void gainFactor_data();
    void gainFactor();
    void updater();
    void unusableTables();
    void absorption();
    void generatedTable();

private:
    std::unique_ptr<ZynDeviceConfigurationSettings> m_device;
    ZynOutputChannel* m_output = nullptr;
};

void TestAtmospheric::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestAtmospheric::init()
{
    QVERIFY(NewActiveProject());
    m_device = CreateDeviceConfiguration(QStringLiteral("ALDREN 816"), QStringLiteral("Main"));
    m_output = m_device->GetOutputMap()->FindChannel(0);
    m_output->GetSettings()->SetAtmosCorrectionEnabled(true);
    m_output->GetSettings()->SetAtmosCorrectionDistance(20.0f);
    m_output->GetSettings()->SetAtmosCorrectionGainFactor(QStringLiteral("100%"));
}

void TestAtmospheric::cleanup()
{
    m_device.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestAtmospheric::lookup_data()
{
    QTest::addColumn<int>("pressure");
    QTest::addColumn<float>("humidity"); // %
    QTest::addColumn<float>("temperature");
    QTest::addColumn<float>("distance");
    QTest::addColumn<int>("d");
    QTest::addColumn<int>("h");
    QTest::addColumn<int>("t");
    QTest::newRow("25 m is the midpoint: 24 m") << 0 << 50.0f << 20.0f << 25.0f << 11 << 25 << 20;
    QTest::newRow("25.1 m: 26 m") << 0 << 50.0f << 20.0f << 25.1f << 12 << 25 << 20;
    QTest::newRow("72 m: 69 m") << 1 << 50.0f << 20.0f << 72.0f << 27 << 25 << 20;
    QTest::newRow("72.1 m: 75 m") << 1 << 50.0f << 20.0f << 72.1f << 28 << 25 << 20;
    QTest::newRow("150 m") << 2 << 50.0f << 20.0f << 150.0f << 38 << 25 << 20;
    QTest::newRow("200 m: index 0") << 2 << 50.0f << 20.0f << 200.0f << 0 << 25 << 20;
    QTest::newRow("1 m: index 0") << 0 << 50.0f << 20.0f << 1.0f << 0 << 25 << 20;
    QTest::newRow("NaN m: index 0") << 0 << 50.0f << 20.0f << float(NAN) << 0 << 25 << 20;
    QTest::newRow("humidity 100 %") << 0 << 100.0f << 20.0f << 2.0f << 0 << 35 << 20;
    QTest::newRow("humidity 5 %: index 0") << 0 << 5.0f << 20.0f << 2.0f << 0 << 0 << 20;
    QTest::newRow("humidity 57 %") << 0 << 57.0f << 20.0f << 2.0f << 0 << 26 << 20;
    QTest::newRow("20.5 C: 20 C") << 0 << 50.0f << 20.5f << 10.0f << 4 << 25 << 20;
    QTest::newRow("20.6 C: 21 C") << 0 << 50.0f << 20.6f << 10.0f << 4 << 25 << 21;
    QTest::newRow("-3 C: index 0") << 0 << 50.0f << -3.0f << 10.0f << 4 << 25 << 0;
    QTest::newRow("46 C: index 0") << 0 << 50.0f << 46.0f << 10.0f << 4 << 25 << 0;
}

void TestAtmospheric::lookup()
{
    QFETCH(int, pressure);
    QFETCH(float, humidity);
    QFETCH(float, temperature);
    QFETCH(float, distance);
    QFETCH(int, d);
    QFETCH(int, h);
    QFETCH(int, t);
    SetAtmosphericFilterTableForTesting(IndexTable());
    const ZynAtmosphericFilters filters
        = LookupAtmosphericFilters(pressure, humidity / 100.0f, temperature, distance, 1.0f);
    QCOMPARE(filters.frequencies.size(), 2);
    QCOMPARE(CodeOf(airAtten_FcVector, filters.frequencies[0]), d);
    QCOMPARE(CodeOf(airAtten_Octave3dBVector, filters.bandwidths[0]), h);
    QCOMPARE(CodeOf(airAtten_GaindBVector, filters.gains[0]), t);
    QCOMPARE(CodeOf(airAtten_FcVector, filters.frequencies[1]), pressure);
}

void TestAtmospheric::gainFactor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("factor");
    QTest::newRow("100%") << "100%" << 1.0f;
    QTest::newRow("10%") << "10%" << 0.1f;
    QTest::newRow("50%") << "50%" << 0.5f;
    QTest::newRow("5%") << "5%" << 0.0f;
    QTest::newRow("100 without sign") << "100" << 0.1f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("text") << "ab%" << 0.0f;
}

void TestAtmospheric::gainFactor()
{
    QFETCH(QString, text);
    QFETCH(float, factor);
    QCOMPARE(AtmosphericGainFactor(text), factor);
}

void TestAtmospheric::updater()
{
    const unsigned char wideCode = 252; // 3.956 octaves
    TARVEK_COMPARE_NEAR(airAtten_Octave3dBVector[wideCode], 3.956f, 1e-3f);
    SetAtmosphericFilterTableForTesting(IndexTable(wideCode, 200));
    ZynProcessorEnvironment environment;
    environment.altitude = 1;

    const auto expect = [&](float factor) {
        // Record d = 9 (20 m), h = 25 (50 %), t = 20 (20 C), p = 1.
        const double f1 = airAtten_FcVector[9], w1 = airAtten_Octave3dBVector[25];
        const double g1 = double(airAtten_GaindBVector[20] * factor);
        const double f2 = airAtten_FcVector[1], w2 = 2.0, g2 = double(airAtten_GaindBVector[200] * factor);
        const ZynComplexResponse response = m_output->GetAtmosphericResponse();
        QCOMPARE(response.size(), ZynResponsePointCount);
        for (int i = 0; i < ZynResponsePointCount; ++i) {
            const double f = UnroundedGridFrequency(i);
            const ZynComplex expected
                = PeakingSectionResponse(f1, w1, g1, f) * PeakingSectionResponse(f2, w2, g2, f);
            QVERIFY2(std::abs(response[i] - expected) < 1e-12, qPrintable(QString::number(i)));
        }
    };
    m_device->UpdateAtmosphericResponse(0, environment);
    expect(1.0f);
    TARVEK_COMPARE_NEAR(
        m_output->GetMagnitudeDb()[300], float(Db(m_output->GetAtmosphericResponse()[300])), 1e-4f);

    m_output->GetSettings()->SetAtmosCorrectionGainFactor(QStringLiteral("10%"));
    m_device->UpdateAtmosphericResponse(0, environment);
    expect(0.1f);

    m_output->SetEqualizationEnabled(false);
    m_device->UpdateAtmosphericResponse(0, environment);
    QVERIFY(IsUnity(m_output->GetAtmosphericResponse()));
    m_output->SetEqualizationEnabled(true);
    m_output->GetSettings()->SetAtmosCorrectionEnabled(false);
    m_device->UpdateAtmosphericResponse(0, environment);
    QVERIFY(IsUnity(m_output->GetAtmosphericResponse()));

    // A class outside 0..2 (an unknown altitude in the project file) has no
    // record: unity, not a read past the table.
    m_output->GetSettings()->SetAtmosCorrectionEnabled(true);
    for (int altitude : { 3, -1, 1000000 }) {
        environment.altitude = altitude;
        m_device->UpdateAtmosphericResponse(0, environment);
        QVERIFY(IsUnity(m_output->GetAtmosphericResponse()));
        QVERIFY(LookupAtmosphericFilters(altitude, 0.5f, 20.0f, 20.0f, 1.0f).frequencies.isEmpty());
    }
    m_device->UpdateAtmosphericResponse(16, environment); // no such output: nothing happens
}

void TestAtmospheric::unusableTables()
{
    for (int size : { 0, 1000, int(Layout::kTableBytes) + 1 }) {
        SetAtmosphericFilterTableForTesting(QByteArray(size, char(200)));
        m_device->UpdateAtmosphericResponse(0, ZynProcessorEnvironment());
        QVERIFY2(
            MaxDistance(m_output->GetAtmosphericResponse(), ZynComplexResponse(ZynResponsePointCount, 1.0))
                < 1e-15,
            qPrintable(QString::number(size)));
    }
}

void TestAtmospheric::absorption()
{
    const std::vector<double> alpha
        = ZynAtmosphericTableGen::AbsorptionAtFitFrequencies(20.0, 50.0, 101325.0);
    QCOMPARE(ZynAtmosphericTableGen::FitFrequencies().front(), 1000.0);
    TARVEK_COMPARE_NEAR(alpha.front() * 1000.0 / 4.66, 1.0, 0.01);
    TARVEK_COMPARE_NEAR(Alpha(8000.0) * 1000.0 / 105.3, 1.0, 0.01);
    TARVEK_COMPARE_NEAR(Alpha(1000.0), alpha.front(), 1e-15);
}

void TestAtmospheric::generatedTable()
{
    const std::vector<uint8_t> generated = ZynAtmosphericTableGen::GenerateTable();
    QCOMPARE(qint64(generated.size()), qint64(1162512));

    // The build ran the generator too: the embedded table is the same bytes.
    InitEmbeddedTable();
    QFile file(QStringLiteral(":/FilterData/atmos.bin"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray embedded = file.readAll();
    QCOMPARE(embedded.size(), int(generated.size()));
    QVERIFY(std::equal(
        generated.begin(), generated.end(), reinterpret_cast<const uint8_t*>(embedded.constData())));

    // The stored bandwidths never exceed the cap the program applies.
    for (size_t offset = 0; offset < generated.size(); offset += Layout::kRecordBytes) {
        QVERIFY(airAtten_Octave3dBVector[generated[offset + 1]] <= 2.0f);
        QVERIFY(airAtten_Octave3dBVector[generated[offset + 4]] <= 2.0f);
    }

    SetAtmosphericFilterTableForTesting(embedded);
    ZynProcessorEnvironment environment; // 20 C, 50 %, below 800 m
    const auto correctionAt = [&](float distance) {
        m_output->GetSettings()->SetAtmosCorrectionDistance(distance);
        m_device->UpdateAtmosphericResponse(0, environment);
        return m_output->GetAtmosphericResponse();
    };
    const ZynComplexResponse at20 = correctionAt(20.0f);
    int checked = 0;
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        const double f = UnroundedGridFrequency(i);
        if (f < 1000.0 || f > 16000.0)
            continue;
        ++checked;
        QVERIFY2(std::abs(Db(at20[i]) - Alpha(f) * 20.0) < 1.0,
            qPrintable(
                QStringLiteral("%1 Hz: %2 dB for %3 dB").arg(f).arg(Db(at20[i])).arg(Alpha(f) * 20.0)));
    }
    QCOMPARE(checked, 193); // 1 kHz to 16 kHz at 1/48 octave

    const int at16k = 496;
    QCOMPARE(UnroundedGridFrequency(at16k), 16000.0);
    const double db20 = Db(at20[at16k]);
    const double db50 = Db(correctionAt(50.0f)[at16k]);
    const double db100 = Db(correctionAt(100.0f)[at16k]);
    QVERIFY2(db20 < db50 && db50 <= db100,
        qPrintable(QStringLiteral("%1, %2, %3 dB").arg(db20).arg(db50).arg(db100)));
}

QTEST_GUILESS_MAIN(TestAtmospheric)
#include "tst_atmospheric.moc"
