#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/responses/ZynDelayConversion.h"
#include "processors/responses/ZynResponseFrequencyGrid.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <cmath>

namespace {
constexpr int Development = 0;
constexpr int Public = 2;

// A response with phase `degrees` at every point.
ZynComplexResponse Rotation(double degrees)
{
    return ZynComplexResponse(ZynResponsePointCount, std::polar(1.0, degrees * std::acos(-1.0) / 180.0));
}

bool AllEqual(const QVector<float>& values, float expected)
{
    return values.size() == ZynResponsePointCount
        && std::all_of(values.cbegin(), values.cend(), [expected](float v) { return v == expected; });
}
} // namespace

namespace {
ZynProject* NewActiveProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CreateProject(QString());
    return manager->GetActiveProject();
}
} // namespace

class TestResponses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void grid_data();
    void grid();
    void newOutputIsFlat();
    void reversedPolarity();
    void gainOnlyInProcessorResponse();
    void delayInProcessorResponse_data();
    void delayInProcessorResponse();
    void atmosphereOutsideCurves();
    void delayIntegrationByMode_data();
    void delayIntegrationByMode();
    void diPolarityNeedsEqualization();
    void emptyBlockIsUnity();
    void blockProductEntersChain();
    void withoutProjectCurvesStay();
    void polarityUpdater();

private:
    ZynProject* m_project = nullptr;
    std::unique_ptr<ZynDeviceConfigurationSettings> m_device;
    ZynOutputChannel* m_output = nullptr;
};

void TestResponses::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestResponses::init()
{
    m_project = NewActiveProject();
    QVERIFY(m_project);
    m_project->GetSettings()->applicationMode = Public;
    m_project->GetSettings()->atmosCorrResponse = true;
    m_device = CreateDeviceConfiguration("ALDREN 816", "Main");
    m_output = m_device->GetOutputMap()->FindChannel(0);
}

void TestResponses::cleanup()
{
    m_device.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestResponses::grid_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<float>("frequency");
    QTest::newRow("0") << 0 << 12.4f;
    QTest::newRow("1") << 1 << 12.6f;
    QTest::newRow("48") << 48 << 24.8f;
    QTest::newRow("208") << 208 << 250.0f;
    QTest::newRow("256") << 256 << 500.0f;
    QTest::newRow("304") << 304 << 1000.0f;
    QTest::newRow("511") << 511 << 19869.7f;
}

void TestResponses::grid()
{
    QFETCH(int, index);
    QFETCH(float, frequency);
    QCOMPARE(ResponseFrequencyGrid().size(), ZynResponsePointCount);
    QCOMPARE(ResponseFrequencyGrid()[index], frequency);
    QCOMPARE(&ResponseFrequencyGrid(), &ResponseFrequencyGrid());
}

void TestResponses::newOutputIsFlat()
{
    QVERIFY(AllEqual(m_output->GetFrequencies(), 0.0f)); // before the first recombination
    m_output->CombineResponses();
    QCOMPARE(m_output->GetFrequencies(), ResponseFrequencyGrid());
    QVERIFY(AllEqual(m_output->GetMagnitudeDb(), 0.0f));
    QVERIFY(AllEqual(m_output->GetPhaseDeg(), 0.0f));
    QCOMPARE(m_output->GetProcessorResponse(), ZynComplexResponse(ZynResponsePointCount, ZynComplex(1, 0)));
    QCOMPARE(m_output->GetProcessingResponse(), ZynComplexResponse(ZynResponsePointCount, ZynComplex(1, 0)));
}

void TestResponses::reversedPolarity()
{
    m_output->GetSettings()->SetPolarity(false);
    m_output->CombineResponses();
    const ZynComplexResponse chain = m_output->GetProcessingResponse();
    const ZynComplexResponse processor = m_output->GetProcessorResponse();
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        QCOMPARE(chain[i].real(), -1.0);
        QVERIFY(chain[i].imag() == 0.0 && std::signbit(chain[i].imag()));
        QCOMPARE(processor[i].real(), -1.0);
        QVERIFY(std::signbit(processor[i].imag()));
    }
    QVERIFY(AllEqual(m_output->GetPhaseDeg(), -180.0f));
    QVERIFY(AllEqual(m_output->GetMagnitudeDb(), 0.0f));
}

void TestResponses::gainOnlyInProcessorResponse()
{
    m_output->GetSettings()->SetGain(6.0f);
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetMagnitudeDb(), 0.0f));
    for (const ZynComplex& value : m_output->GetProcessorResponse()) {
        TARVEK_COMPARE_NEAR(value.real(), 1.99526, 1e-5);
        QCOMPARE(value.imag(), 0.0);
    }
}

void TestResponses::delayInProcessorResponse_data()
{
    QTest::addColumn<float>("delay");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("milliseconds");
    QTest::newRow("1 ms") << 1.0f << "milliseconds" << 1.0;
    QTest::newRow("1 m") << 1.0f << "meters" << 2.9138;
    QTest::newRow("2 ft") << 2.0f << "feet" << 2 * 0.88811;
    QTest::newRow("1 frame at 24") << 1.0f << "frames (24fps)" << 41.0;
    QTest::newRow("1 frame at 30") << 1.0f << "frames (30fps)" << 33.0;
    QTest::newRow("48 samples at 48 kHz") << 48.0f << "samples (48kHz)" << 48 * 0.02083333;
    QTest::newRow("96 samples at 96 kHz") << 96.0f << "samples (96kHz)" << 96 * 0.01041667;
    QTest::newRow("empty unit") << 5.0f << "" << 0.0;
    QTest::newRow("other case") << 5.0f << "Meters" << 0.0;
}

void TestResponses::delayInProcessorResponse()
{
    QFETCH(float, delay);
    QFETCH(QString, unit);
    QFETCH(double, milliseconds);
    m_output->GetSettings()->SetDelay(delay);
    m_output->GetSettings()->SetDelayUnit(unit);
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetPhaseDeg(), 0.0f));

    const double pi = std::acos(-1.0);
    const ZynComplexResponse response = m_output->GetProcessorResponse();
    for (int i : { 0, 208, 304, 511 }) {
        const double phi = -2.0 * pi * double(ResponseFrequencyGrid()[i]) * milliseconds / 1000.0;
        QVERIFY2(std::abs(response[i] - std::polar(1.0, phi)) < 1e-9, qPrintable(QString::number(i)));
    }
    if (unit == "milliseconds") {
        TARVEK_COMPARE_NEAR(response[208], ZynComplex(0, -1), 1e-9); // 250 Hz: a quarter turn
        TARVEK_COMPARE_NEAR(response[304], ZynComplex(1, 0), 1e-9); // 1000 Hz: a full turn
    }
    QCOMPARE(ZynDelayConversion::ToMilliseconds(delay, unit), double(delay) * (milliseconds / delay));
}

void TestResponses::atmosphereOutsideCurves()
{
    const ZynComplexResponse half(ZynResponsePointCount, ZynComplex(0.5, 0.0));
    m_output->SetAtmosphericResponse(half);
    m_project->GetSettings()->atmosCorrResponse = false;
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetMagnitudeDb(), 0.0f));
    QCOMPARE(m_output->GetProcessingResponse(), half);

    m_project->GetSettings()->atmosCorrResponse = true;
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetMagnitudeDb(), float(20.0 * std::log10(0.5))));
    QCOMPARE(m_output->GetProcessingResponse(), half);
}

void TestResponses::delayIntegrationByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("plottedPhase");
    QTest::newRow("development") << Development << 90.0f;
    QTest::newRow("in-house") << 1 << 0.0f;
    QTest::newRow("public") << Public << 0.0f;
}

void TestResponses::delayIntegrationByMode()
{
    QFETCH(int, mode);
    QFETCH(float, plottedPhase);
    m_project->GetSettings()->applicationMode = mode;
    m_output->SetProductIntegrationAllPassResponse(Rotation(90.0));
    m_output->CombineResponses();
    for (float phase : m_output->GetPhaseDeg())
        TARVEK_COMPARE_NEAR(phase, plottedPhase, 1e-4);
    for (const ZynComplex& value : m_output->GetProcessingResponse())
        TARVEK_COMPARE_NEAR(value, ZynComplex(0, 1), 1e-12);
}

void TestResponses::diPolarityNeedsEqualization()
{
    m_project->GetSettings()->applicationMode = Development;
    m_output->GetSettings()->SetDiPolarity(false);
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetPhaseDeg(), -180.0f));
    QCOMPARE(m_output->GetProcessingResponse().first().real(), -1.0);

    m_output->SetEqualizationEnabled(false);
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetPhaseDeg(), 0.0f));

    m_project->GetSettings()->applicationMode = Public;
    m_output->SetEqualizationEnabled(true);
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetPhaseDeg(), 0.0f)); // left out of the curves
    QCOMPARE(m_output->GetProcessingResponse().first().real(), -1.0);
}

void TestResponses::emptyBlockIsUnity()
{
    m_output->SetParametricResponse({});
    m_output->SetLowMidAllPassResponse({});
    m_output->SetAtmosphericResponse({});
    m_output->SetProductIntegrationAllPassResponse({});
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetMagnitudeDb(), 0.0f));
    QCOMPARE(m_output->GetProcessingResponse(), ZynComplexResponse(ZynResponsePointCount, ZynComplex(1, 0)));
}

void TestResponses::blockProductEntersChain()
{
    const ZynComplexResponse twice(ZynResponsePointCount, ZynComplex(2, 0));
    m_output->SetHighPassResponse(twice);
    m_output->SetArrayCorrectionResponse(Rotation(30.0));
    m_output->SetLowMidAllPassResponse(Rotation(-10.0));
    m_output->CombineResponses();
    for (int i = 0; i < ZynResponsePointCount; ++i) {
        TARVEK_COMPARE_NEAR(m_output->GetMagnitudeDb()[i], float(20.0 * std::log10(2.0)), 1e-5);
        TARVEK_COMPARE_NEAR(m_output->GetPhaseDeg()[i], 20.0f, 1e-4);
    }
    TARVEK_COMPARE_NEAR(m_output->GetFilterProduct()[7], 2.0 * Rotation(30.0)[7], 1e-12);
}

void TestResponses::withoutProjectCurvesStay()
{
    m_output->GetSettings()->SetPolarity(false);
    m_output->CombineResponses();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_output->GetSettings()->SetPolarity(true);
    m_output->SetVelformResponse(ZynComplexResponse(ZynResponsePointCount, ZynComplex(4, 0)));
    m_output->CombineResponses();
    QVERIFY(AllEqual(m_output->GetPhaseDeg(), -180.0f));
    QVERIFY(AllEqual(m_output->GetMagnitudeDb(), 0.0f));
}

void TestResponses::polarityUpdater()
{
    m_device->GetOutputMap()->FindChannel(5)->GetSettings()->SetPolarity(false);
    m_device->UpdatePolarityResponse(5);
    m_device->UpdatePolarityResponse(16); // no such output: nothing happens
    QVERIFY(AllEqual(m_device->GetOutputMap()->FindChannel(5)->GetPhaseDeg(), -180.0f));
    QVERIFY(AllEqual(m_device->GetOutputMap()->FindChannel(4)->GetPhaseDeg(), 0.0f));
}

QTEST_GUILESS_MAIN(TestResponses)
#include "tst_responses.moc"
