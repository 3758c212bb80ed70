// Block updaters of a processor's outputs, the array presets and the build
// of a whole device, through the model as the processor window drives it.
#include "ResponseTestSupport.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynProcessorEnvironment.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/responses/ZynArrayPresets.h"
#include "processors/responses/ZynAtmosphericFilterTable.h"
#include "processors/responses/ZynFilterSections.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace ResponseTest;

namespace {

using Device = ZynDeviceConfigurationSettings;
using Getter = ZynComplexResponse (ZynOutputChannel::*)() const;

// Grid indices: 0 is 12.4 Hz, 177 is 159.8 Hz, 208 250 Hz, 256 500 Hz,
// 280 707.1 Hz, 304 1000 Hz, 352 2000 Hz, 448 8000 Hz.
struct Expected
{
    // Position in the response grid, which has 48 points per octave: the frequency is 1000 *
    // 2^((index - 304) / 48) Hz, so 144 is 1000 * 2^(-160/48), about 99.2 Hz.
    int index;
    // Expected level in dB; referenceTable accepts a deviation below 0.001 dB.
    double db;
    double phase; // NaN: not checked
};

// One row of the reference table. setUp changes the settings and also runs the updater for output
// 0, so the array that block returns can be read straight afterwards.
struct ReferenceCase
{
    const char* name;
    const char* deviceType;
    // Must end with the Update call that fills the block under test. Settings alone change no
    // response, and the table runner makes no update of its own.
    std::function<void(Device&, ZynOutputChannel&)> setUp;
    // Pointer to the getter of the one block that the case checks, called on output 0.
    Getter block;
    QVector<Expected> points;
};

// NaN marks a phase as unchecked because it cannot collide with a real angle. It compares unequal
// even to itself, so the check has to use std::isnan.
const double kAny = NAN;

// Changes settings only. The response stays as it was until the caller runs
// UpdateHighPassLowPassResponse or BuildOutputs.
void SetLowPass(ZynOutputChannel& output, const char* type, float frequency)
{
    output.GetSettings()->SetLowPassFilter(QString::fromLatin1(type));
    output.GetSettings()->SetLowPassFrequency(frequency);
    output.GetSettings()->SetLowPassEnabled(true);
}

// Counterpart for the high-pass. It also switches the filter on, so a test that wants it off has
// to do that after this call.
void SetHighPass(ZynOutputChannel& output, const char* type, float frequency)
{
    output.GetSettings()->SetHighPassFilter(QString::fromLatin1(type));
    output.GetSettings()->SetHighPassFrequency(frequency);
    output.GetSettings()->SetHighPassEnabled(true);
}

// Only band `band` on, with these values.
void SoloBand(ZynOutputChannel& output, int band, float frequency, float bandwidth, float gain)
{
    // The loop runs over the band count of the record, so bands that a device type does not use
    // are switched off too. An update has to follow before the response shows the change.
    ZynParametricEqSettings* p = output.GetParametric();
    for (int k = 0; k < p->GetBandCount(); ++k)
        p->SetBandEnabled(k, k == band);
    p->SetBandFrequency(band, frequency);
    p->SetBandwidth(band, bandwidth);
    p->SetBandGain(band, gain);
}

// Builds the table on the first call and returns the same object afterwards. The expected values
// are written as numbers, so they do not depend on the filter code they check.
const QVector<ReferenceCase>& ReferenceCases()
{
    static const QVector<ReferenceCase> cases {
        { "BW12 LP 1 kHz", "ALDREN 816",
            [](Device& d, ZynOutputChannel& o) {
                // At its corner a second order Butterworth has the magnitude 1/sqrt(2), which is
                // 20 * log10(0.7071) = -3.0103 dB, and has turned the phase by -90 degrees.
                SetLowPass(o, "Butterworth 12 dB/oct", 1000.0f);
                d.UpdateHighPassLowPassResponse(0);
            },
            &ZynOutputChannel::GetLowPassResponse, { { 304, -3.0103, -90.0 } } },
        { "LR24 LP 1 kHz", "ALDREN 816",
            [](Device& d, ZynOutputChannel& o) {
                // A Linkwitz-Riley of 24 dB/oct is two Butterworth stages of 12 dB/oct in series,
                // so the loss at the corner doubles: 2 * -3.0103 = -6.0206 dB.
                SetLowPass(o, "Linkwitz-Riley 24 dB/oct", 1000.0f);
                d.UpdateHighPassLowPassResponse(0);
            },
            &ZynOutputChannel::GetLowPassResponse, { { 304, -6.0206, kAny }, { 352, -24.6440, kAny } } },
        { "2nd Order HP 1 kHz", "ALDREN 816",
            [](Device& d, ZynOutputChannel& o) {
                // The level at the corner is -0.9151 dB, a magnitude of 0.9, which tells this
                // filter apart from a Butterworth with its -3.0103 dB there.
                SetHighPass(o, "2nd Order", 1000.0f);
                d.UpdateHighPassLowPassResponse(0);
            },
            &ZynOutputChannel::GetHighPassResponse, { { 304, -0.9151, 90.0 } } },
        { "Elliptical HP 1 kHz", "Ostrel 616",
            [](Device& d, ZynOutputChannel& o) {
                // The point at index 0 lies more than six octaves below the corner and is still at
                // -19.4 dB: this filter levels out in its stop band instead of falling further.
                SetHighPass(o, "Elliptical", 1000.0f);
                d.UpdateHighPassLowPassResponse(0);
            },
            &ZynOutputChannel::GetHighPassResponse, { { 0, -19.4235, kAny }, { 304, -1.8218, 82.42 } } },
        { "Low Pass 160 Hz", "VESK 64",
            [](Device& d, ZynOutputChannel& o) {
                // Point 177 is 159.8 Hz, the grid point nearest to the 160 Hz corner, so the
                // expected level and phase belong to that frequency and not to the corner itself.
                SetLowPass(o, "Low Pass", 160.0f);
                d.UpdateHighPassLowPassResponse(0);
            },
            &ZynOutputChannel::GetLowPassResponse,
            { { 0, 0.0113, kAny }, { 177, -2.3309, -101.97 }, { 304, -29.2585, kAny } } },
        { "peak +6 dB 1 oct 1 kHz", "ALDREN 816",
            [](Device& d, ZynOutputChannel& o) {
                // Point 280 lies half an octave below the centre, at the edge of the one octave
                // bandwidth. The expected level there is 3.934 dB, so the bandwidth is not
                // measured at half the gain in dB.
                SoloBand(o, 3, 1000.0f, 1.0f, 6.0f);
                d.UpdateParametricEqResponse(0);
            },
            &ZynOutputChannel::GetParametricResponse,
            { { 304, 6.0, kAny }, { 280, 3.9340, kAny }, { 256, 1.8533, kAny }, { 208, 0.4146, kAny } } },
        { "all-pass 1 kHz Q 1", "ALDREN 816",
            [](Device& d, ZynOutputChannel& o) {
                o.SetAllPassFlagEnabled(true);
                // The Q keeps its default of 1. At 500 Hz the phase is -2 * atan(0.5 / (1 - 0.25))
                // = -67.38 degrees. At 2000 Hz it is -292.62 degrees, which wraps to +67.38.
                o.GetAllPass()->SetFrequency(1, 1000.0f);
                // The enable list is shifted by one against the bands: entry 2 switches band 1,
                // whose frequency was set above.
                o.GetAllPass()->SetEnabled(2, true);
                d.UpdateNewAllPassResponse(0);
            },
            &ZynOutputChannel::GetAllPassResponse,
            { { 256, 0.0, -67.38 }, { 304, 0.0, -180.0 }, { 352, 0.0, 67.38 } } },
        { "Clarivex 6/0/0/0", "Marrick 616",
            [](Device& d, ZynOutputChannel& o) {
                // A step from 6 dB to 0 dB at 100 Hz. The other bands are equal, so the later
                // corners add nothing. Near the corner the level is about 10 * log10((3.98 + 1) /
                // 2) = 3.96 dB; the grid point at 99.2 Hz lies slightly higher, at 3.984.
                o.GetShaping()->SetBandGains({ 6.0f, 0.0f, 0.0f, 0.0f, 0.0f });
                o.GetShaping()->SetCornerFrequencies({ 100.0f, 1000.0f, 10000.0f, 10000.0f });
                d.UpdateClarivexResponse(0);
            },
            &ZynOutputChannel::GetClarivexResponse,
            { { 0, 5.950, kAny }, { 144, 3.984, kAny }, { 256, 0.471, kAny } } },
        { "PELTO (4-9)", "Marrick 408",
            [](Device& d, ZynOutputChannel&) {
                ZynProcessorArray* array = d.GetProcessorArray(0);
                array->SetType(QStringLiteral("PELTO (4-9)"));
                array->SetEnabled(true);
                // The array has to be enabled and to contain output 0; if either is missing, the
                // updater writes unity instead of the preset.
                array->SetChannel(0, true);
                d.UpdateArrayCorrectionResponse(0, array);
            },
            &ZynOutputChannel::GetArrayCorrectionResponse,
            { { 0, -11.0, kAny }, { 304, -9.339, kAny }, { 352, -6.573, kAny }, { 448, -1.139, kAny } } },
        { "Velform x2 at 1 kHz as transition 3", "ALDREN 408",
            [](Device& d, ZynOutputChannel& o) {
                // Corner 2 separates gains 2 and 3, so the step from 0 to 6.0206 dB, a factor of
                // 2, sits at 1 kHz. Both gains above it are equal, which leaves the fourth
                // transition flat. The level at the corner is 10 * log10((1 + 4) / 2) = 3.9794 dB.
                o.GetShaping()->SetCornerFrequency(2, 1000.0f);
                o.GetShaping()->SetBandGains({ 0.0f, 0.0f, 0.0f, 6.0206f, 6.0206f });
                d.UpdateVelformResponse(0);
            },
            &ZynOutputChannel::GetVelformResponse, { { 304, 3.9794, kAny } } },
        { "Velform x2 at 1 kHz as transition 4", "VESK 32",
            [](Device& d, ZynOutputChannel& o) {
                // The same step, now between gains 3 and 4 at corner 3. This transition has the
                // mirrored form: its corner level is 6.0206 - 3.9794 = 2.0412 dB, so the two
                // transitions are not interchangeable.
                o.GetShaping()->SetCornerFrequency(3, 1000.0f);
                o.GetShaping()->SetBandGains({ 0.0f, 0.0f, 0.0f, 0.0f, 6.0206f });
                d.UpdateVelformResponse(0);
            },
            &ZynOutputChannel::GetVelformResponse, { { 304, 2.0412, kAny } } },
    };
    return cases;
}

// Every block array of an output.
const Getter kBlocks[]
    = { &ZynOutputChannel::GetAtmosphericResponse, &ZynOutputChannel::GetParametricResponse,
          &ZynOutputChannel::GetProductIntegrationAllPassResponse, &ZynOutputChannel::GetAllPassResponse,
          &ZynOutputChannel::GetHighPassResponse, &ZynOutputChannel::GetLowPassResponse,
          &ZynOutputChannel::GetClarivexResponse, &ZynOutputChannel::GetVelformResponse,
          &ZynOutputChannel::GetArrayCorrectionResponse, &ZynOutputChannel::GetLowMidAllPassResponse };

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each test function
// or data row. Tests hold their devices in local variables, so these are destroyed before cleanup
// closes the project they were created under.
class TestBlocks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void referenceTable();
    void equalizationOffIsUnity();
    void parametricBandCount_data();
    void parametricBandCount();
    void noEnabledBandIsEmpty();
    void zeroParametersStayFinite();
    void marrickCombinedFilter();
    void highPassLowPassGating();
    void allPassEnables();
    void lowMidWithoutRecord();
    void arrayCorrectionRows_data();
    void arrayCorrectionRows();
    void arrayCorrectionMembership();
    void peltoSecondStage();
    void productIntegration();
    void productIntegrationPresets();
    void buildMarrick408();
    void buildAllBlocksOff();
    void buildAppliesArrays();

private:
    // The caller owns the device. Each call makes a new one with default settings, and several
    // tests rely on those defaults for values they do not set.
    std::unique_ptr<Device> NewDevice(const char* type)
    {
        return CreateDeviceConfiguration(QString::fromLatin1(type), QStringLiteral("Device"));
    }

    // Written by init for each run and not reset by cleanup, so between two runs it must not be
    // used.
    ZynProject* m_project = nullptr;
};

// Runs once, ahead of the first init. The flat atmospheric table keeps that correction out of the
// levels which the tests compare.
void TestBlocks::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    SetAtmosphericFilterTableForTesting(QByteArray()); // all records 0 dB
}

void TestBlocks::init()
{
    m_project = NewActiveProject();
    // A failure here makes Qt Test skip the test function, so no device is created without an
    // active project.
    QVERIFY(m_project);
}

void TestBlocks::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Runs the reference cases in one test function. The first mismatch returns from it and the
// remaining cases are not run, so the message carries the case name, the grid index and the value
// found.
void TestBlocks::referenceTable()
{
    for (const ReferenceCase& c : ReferenceCases()) {
        // A new device for each case keeps the filters and bands of one case out of the next.
        const std::unique_ptr<Device> device = NewDevice(c.deviceType);
        ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
        c.setUp(*device, *output);
        const ZynComplexResponse response = (output->*c.block)();
        // Checked before the points are indexed, because a block can legitimately be empty, as it
        // is with no equalizer band enabled.
        QVERIFY2(response.size() == ZynResponsePointCount, c.name);
        for (const Expected& e : c.points) {
            const QString where = QStringLiteral("%1 at %2: ").arg(QLatin1String(c.name)).arg(e.index);
            const double db = Db(response[e.index]);
            QVERIFY2(std::abs(db - e.db) < 1e-3, qPrintable(where + QString::number(db, 'f', 5) + " dB"));
            if (!std::isnan(e.phase)) {
                const double phase = PhaseDeg(response[e.index]);
                // The all-pass case expects -180 degrees, where rounding can turn the result into
                // +180. A plain subtraction would report an error of 360 degrees there.
                QVERIFY2(std::abs(AngleDifference(phase, e.phase)) < 0.01,
                    qPrintable(where + QString::number(phase, 'f', 4) + " deg"));
            }
        }
        // The updater recombined: the curves hold the block.
        QCOMPARE(output->GetFrequencies(), ResponseFrequencyGrid());
    }
}

// Puts settings that would shape the response on one output, then switches off its equalization.
// BuildOutputs must leave unity in the blocks listed in kBlocks, whatever their own enable flags
// say.
void TestBlocks::equalizationOffIsUnity()
{
    for (const char* type : { "ALDREN 816", "Marrick 616", "Ostrel 616" }) {
        const std::unique_ptr<Device> device = NewDevice(type);
        ZynOutputChannel* output = device->GetOutputMap()->FindChannel(2);
        SetHighPass(*output, "Butterworth 24 dB/oct", 100.0f);
        SetLowPass(*output, "Butterworth 24 dB/oct", 1000.0f);
        SoloBand(*output, 1, 200.0f, 1.0f, 5.0f);
        output->GetShaping()->SetBandGains({ 3.0f, 1.0f, -2.0f, 4.0f, 0.0f });
        output->SetAllPassFlagEnabled(true);
        output->GetAllPass()->SetEnabled(1, true);
        output->GetDelayIntegration()->SetEnabled(1, true);
        output->SetDelayIntApfFlagEnabled(true);
        // The low-mid record is a null pointer on device types that do not have one.
        if (output->GetLowMid())
            output->GetLowMid()->SetEnabled(true);
        output->GetSettings()->SetAtmosCorrectionEnabled(true);
        output->GetSettings()->SetAtmosCorrectionDistance(40.0f);
        ZynProcessorArray* array = device->GetProcessorArray(0);
        array->SetEnabled(true);
        array->SetChannel(2, true);
        output->SetEqualizationEnabled(false);
        // With a built device every block holds something else first.
        device->BuildOutputs(ZynProcessorEnvironment());
        for (Getter block : kBlocks)
            QVERIFY2(IsUnity((output->*block)()), type);
    }
}

// The flag tells whether band 5, the sixth, takes part in the response of that device type.
void TestBlocks::parametricBandCount_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("sixthBandUsed");
    QTest::newRow("Ostrel 616 AES") << "Ostrel 616 AES" << false;
    QTest::newRow("VESK 96") << "VESK 96" << false;
    QTest::newRow("Ostrel 616") << "Ostrel 616" << true;
    QTest::newRow("Marrick 616") << "Marrick 616" << true;
}

// Finds out whether band 5 is evaluated by computing the response with the band on, then with it
// off, and comparing the two. They may differ only on types that use it.
void TestBlocks::parametricBandCount()
{
    QFETCH(QString, type);
    QFETCH(bool, sixthBandUsed);
    const std::unique_ptr<Device> device = NewDevice(qPrintable(type));
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
    output->GetParametric()->SetBandGain(0, 3.0f);
    // No call enables band 5 here, so the rows that expect a difference depend on bands being on
    // by default. The 9 dB gain is what makes switching it off visible.
    output->GetParametric()->SetBandGain(5, 9.0f);
    device->UpdateParametricEqResponse(0);
    // Taken as a copy, since the second update overwrites the block.
    const ZynComplexResponse withBand = output->GetParametricResponse();
    output->GetParametric()->SetBandEnabled(5, false);
    device->UpdateParametricEqResponse(0);
    QCOMPARE(withBand != output->GetParametricResponse(), sixthBandUsed);
}

// Separates two states. An enabled equalizer without an enabled band leaves its block empty, and
// the chain takes that as unity. A disabled equalizer writes unity into the block itself.
void TestBlocks::noEnabledBandIsEmpty()
{
    const std::unique_ptr<Device> device = NewDevice("ALDREN 816");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(1);
    output->GetParametric()->SetBandEnabled(QVector<bool>(10, false));
    device->UpdateParametricEqResponse(1);
    QVERIFY(output->GetParametricResponse().isEmpty());
    QVERIFY(IsUnity(output->GetProcessingResponse()));
    output->SetParametricEnabled(false);
    device->UpdateParametricEqResponse(1);
    QVERIFY(IsUnity(output->GetParametricResponse()));
}

// A Q, bandwidth or frequency of 0 (a missing value reads 0) must not put NaN
// into the chain the prediction multiplies into every level.
void TestBlocks::zeroParametersStayFinite()
{
    for (const char* type : { "Ostrel 616", "Marrick 616" }) {
        const std::unique_ptr<Device> device = NewDevice(type);
        ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
        // Must come first, since it switches every other band off; band 4 is enabled again after
        // it.
        SoloBand(*output, 2, 125.0f, 0.0f, 6.0f);
        output->GetParametric()->SetBandEnabled(4, true);
        output->GetParametric()->SetBandFrequency(4, 0.0f);
        output->GetParametric()->SetBandGain(4, 3.0f);
        output->SetAllPassFlagEnabled(true);
        output->GetAllPass()->SetEnabled(1, true);
        // Index 0 is the Q of the band that enable entry 1 has just switched on. An invalid value
        // in a disabled band would test nothing.
        output->GetAllPass()->SetQPoint(0, 0.0f);
        output->SetDelayIntApfFlagEnabled(true);
        output->GetDelayIntegration()->SetEnabled(3, true);
        output->GetDelayIntegration()->SetQPoint(2, 0.0f);
        output->GetDelayIntegration()->SetEnabled(4, true);
        // Band 3 goes with enable entry 4 above. This covers a frequency that is already NaN, next
        // to the zeros.
        output->GetDelayIntegration()->SetFrequency(3, float(NAN));
        if (output->GetLowMid()) {
            output->GetLowMid()->SetEnabled(true);
            output->GetLowMid()->SetQ(0.0f);
        }
        SetHighPass(*output, "Butterworth 18 dB/oct", 0.0f);
        SetLowPass(*output, "Butterworth 6 dB/oct", 0.0f);
        output->GetShaping()->SetCornerFrequency(0, 0.0f);
        // The 4 dB step gives the transition at the 0 Hz corner something to do; with equal gains
        // that corner would not matter.
        output->GetShaping()->SetBandGains({ 4.0f, 0.0f, 0.0f, 0.0f, 0.0f });
        device->BuildOutputs(ZynProcessorEnvironment());
        QVERIFY2(AllFinite(output->GetProcessingResponse()), type);
        QVERIFY2(AllFinite(output->GetProcessorResponse()), type);
        // The levels are checked separately because a finite response can still give an infinite
        // dB value: a magnitude of 0 has the logarithm minus infinity.
        for (float value : output->GetMagnitudeDb())
            QVERIFY2(std::isfinite(value), type);
    }
}

// On this type one filter, taken from the low-pass settings, serves both blocks. Its name decides
// which block it fills, and the other is emptied so that it adds nothing to the chain.
void TestBlocks::marrickCombinedFilter()
{
    const std::unique_ptr<Device> device = NewDevice("Marrick 616 AES");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(3);
    SetHighPass(*output, "Butterworth 24 dB/oct", 1000.0f); // ignored on these types
    SetLowPass(*output, "2nd Order High Pass", 80.0f);
    device->UpdateHighPassLowPassResponse(3);
    QVERIFY(output->GetLowPassResponse().isEmpty());
    QCOMPARE(output->GetHighPassResponse().size(), ZynResponsePointCount);
    // Reference built directly from the corner and the type number that "2nd Order High Pass" has
    // to resolve to. The comparison is exact, as both sides run the same calculation.
    const ZynHighPassLowPassFilter secondOrder(80.0, 11);
    for (int i : { 0, 150, 511 })
        QCOMPARE(output->GetHighPassResponse()[i], secondOrder.Response(ResponseFrequencyGrid()[i]));

    // Changing the name moves the filter to the other block. The high-pass block filled before
    // must be emptied, or the chain would contain both filters.
    SetLowPass(*output, "Low Pass", 80.0f);
    device->UpdateHighPassLowPassResponse(3);
    QVERIFY(output->GetHighPassResponse().isEmpty());
    QCOMPARE(output->GetLowPassResponse().size(), ZynResponsePointCount);

    // A disabled filter writes unity to both blocks, unlike the enabled one, which leaves the
    // unused block empty.
    output->GetSettings()->SetLowPassEnabled(false);
    device->UpdateHighPassLowPassResponse(3);
    QVERIFY(IsUnity(output->GetHighPassResponse()));
    QVERIFY(IsUnity(output->GetLowPassResponse()));
}

void TestBlocks::highPassLowPassGating()
{
    const std::unique_ptr<Device> device = NewDevice("ALDREN 816");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
    SetHighPass(*output, "Butterworth 12 dB/oct", 100.0f);
    SetLowPass(*output, "Butterworth 12 dB/oct", 5000.0f);
    // Comes after SetHighPass, which switches the filter on. The corner of 100 Hz stays set, so
    // just the flag keeps the block at unity.
    output->GetSettings()->SetHighPassEnabled(false);
    device->UpdateHighPassLowPassResponse(0);
    QVERIFY(IsUnity(output->GetHighPassResponse()));
    QVERIFY(!IsUnity(output->GetLowPassResponse()));
    // The chain holds the low-pass: -3 dB at its corner (grid 5000 Hz is not
    // a grid point; compare against the block itself).
    QCOMPARE(output->GetProcessingResponse(), output->GetLowPassResponse());

    // An unknown low-pass name is evaluated as "Low Pass".
    output->GetSettings()->SetLowPassFilter(QStringLiteral("Bessel"));
    device->UpdateHighPassLowPassResponse(0);
    // Type number 0 is "Low Pass", and the corner remains at the 5000 Hz set above.
    const ZynHighPassLowPassFilter lowPass(5000.0, 0);
    QCOMPARE(output->GetLowPassResponse()[100], lowPass.Response(ResponseFrequencyGrid()[100]));
}

void TestBlocks::allPassEnables()
{
    const std::unique_ptr<Device> device = NewDevice("Ostrel 616");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
    ZynAllPassSettings* bank = output->GetDelayIntegration();
    bank->SetEnabled(0, true); // entry 0 never switches a band
    device->UpdateAllPassResponse(0);
    QVERIFY(IsUnity(output->GetProductIntegrationAllPassResponse()));

    bank->SetEnabled(1, true); // band 0, 32 Hz
    device->UpdateAllPassResponse(0);
    const ZynComplexResponse response = output->GetProductIntegrationAllPassResponse();
    // Band 0 still has its default Q of 1. The other bands are off, so the whole block must equal
    // this single section.
    for (int i = 0; i < ZynResponsePointCount; ++i)
        TARVEK_COMPARE_NEAR(
            response[i], AllPassSectionResponse(32.0, 1.0, ResponseFrequencyGrid()[i]), 1e-15);

    output->SetDelayIntApfFlagEnabled(false);
    device->UpdateAllPassResponse(0);
    QVERIFY(IsUnity(output->GetProductIntegrationAllPassResponse()));

    // An empty enable list stops before the recombination.
    output->SetDelayIntApfFlagEnabled(true);
    // The polarity is changed just before the update. Had the chain been recombined, the inversion
    // would show in the phase; the 0 degrees at point 10 prove that the update stopped earlier.
    bank->SetEnabled(QVector<bool>());
    output->GetSettings()->SetPolarity(false);
    device->UpdateAllPassResponse(0);
    QVERIFY(IsUnity(output->GetProductIntegrationAllPassResponse()));
    QCOMPARE(output->GetPhaseDeg()[10], 0.0f);
}

void TestBlocks::lowMidWithoutRecord()
{
    const std::unique_ptr<Device> device = NewDevice("Marrick 408");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
    QVERIFY(!output->GetLowMid());
    // Clears the block first, so that a unity left from creation cannot pass for the result of the
    // update.
    output->SetLowMidAllPassResponse({});
    device->UpdateLmbcAllPassResponse(0);
    QVERIFY(IsUnity(output->GetLowMidAllPassResponse()));

    const std::unique_ptr<Device> aldren = NewDevice("ALDREN 816");
    ZynOutputChannel* withRecord = aldren->GetOutputMap()->FindChannel(0);
    withRecord->GetLowMid()->SetEnabled(true);
    aldren->UpdateLmbcAllPassResponse(0);
    // The record is only enabled, so the default 400 Hz and Q apply. The Q is stored as a float,
    // and 0.64f is about 0.639999986 as a double. The exact comparison would fail against a plain
    // 0.64.
    QCOMPARE(
        withRecord->GetLowMidAllPassResponse()[304], AllPassSectionResponse(400.0, double(0.64f), 1000.0));
}

// The table has 25 rows per type for the sizes 0 to 24, so a row is the start of its type plus the
// size. ZYM starts at 25 and gives 25 + 3 = 28. Size 40 becomes 24, size -3 becomes 0, and names
// that do not match exactly give row 0.
void TestBlocks::arrayCorrectionRows_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("row");
    QTest::newRow("ZYK 0") << "ZYK" << 0 << 0;
    QTest::newRow("ZYM 3") << "ZYM" << 3 << 28;
    QTest::newRow("GARVEN 24") << "GARVEN" << 24 << 74;
    QTest::newRow("VERRO 7") << "VERRO" << 7 << 107;
    QTest::newRow("Sorrel 12") << "Sorrel" << 12 << 137;
    QTest::newRow("PELTO (8-12) 24") << "PELTO (8-12)" << 24 << 224;
    QTest::newRow("size 40 clamped") << "ZYK" << 40 << 24;
    QTest::newRow("size -3 clamped") << "ZYN" << -3 << 75;
    QTest::newRow("Ostrel type") << "QUILL-M with GARVEN Family" << 5 << 0;
    QTest::newRow("other case") << "zyk" << 5 << 0;
}

void TestBlocks::arrayCorrectionRows()
{
    QFETCH(QString, type);
    QFETCH(int, size);
    QFETCH(int, row);
    QCOMPARE(ArrayCorrectionPresetRow(type, size), row);
    // Nine types with 25 sizes each make 225 rows.
    QCOMPARE(ArrayCorrectionPresets().size(), 225);
}

// Follows one output through presets, a neutral row, an unknown type and the loss of membership.
// It reuses the same array, so each update must replace what the previous one wrote.
void TestBlocks::arrayCorrectionMembership()
{
    const std::unique_ptr<Device> device = NewDevice("Marrick 616");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(4);
    ZynProcessorArray* array = device->GetProcessorArray(1);
    array->SetEnabled(true);
    array->SetChannel(4, true);

    // A few transcribed rows, as the band split of their values.
    const auto expectRow = [&](const char* type, int size, float g1, float c1, float g2, float c2) {
        array->SetType(QString::fromLatin1(type));
        array->SetSize(size);
        device->UpdateArrayCorrectionResponse(4, array);
        // A preset describes two bands. For ZYK 11 the gains are 10^(-10/20) = 0.316 and
        // 10^(-4/20) = 0.631. The last two bands share the gain 1, so the 8000 Hz corner between
        // them has no effect.
        const double gains[4] = { std::pow(10.0, g1 / 20.0), std::pow(10.0, g2 / 20.0), 1.0, 1.0 };
        const double corners[3] = { c1, c2, 8000.0 };
        const ZynComplexResponse response = output->GetArrayCorrectionResponse();
        for (int i : { 0, 200, 300, 400, 511 })
            QVERIFY2(
                std::abs(response[i] - BandSplitResponse(gains, corners, ResponseFrequencyGrid()[i])) < 1e-12,
                type);
    };
    expectRow("ZYK", 11, -10.0f, 622.0f, -4.0f, 1000.0f);
    expectRow("ZYM", 16, -7.5f, 60.0f, -4.0f, 1000.0f);
    expectRow("GARVEN", 12, -13.0f, 382.0f, -3.0f, 2000.0f);
    expectRow("VERRO", 12, -13.0f, 382.0f, -3.0f, 2000.0f);
    expectRow("ZYN", 22, -15.0f, 172.0f, -5.0f, 3700.0f);
    expectRow("Sorrel", 12, -11.5f, 428.5f, -3.5f, 1500.0f);
    expectRow("PELTO (2-5)", 9, -8.0f, 800.0f, -6.0f, 4600.0f);
    expectRow("ZYK", 40, -14.0f, 361.0f, -4.0f, 1000.0f); // clamped to 24

    array->SetType(QStringLiteral("ZYK"));
    // Size 0 of ZYK is row 0, the neutral row. An unknown type falls back to the same row, so it
    // switches the correction off instead of failing.
    array->SetSize(0);
    device->UpdateArrayCorrectionResponse(4, array);
    QVERIFY(IsUnity(output->GetArrayCorrectionResponse()));

    array->SetType(QStringLiteral("QUILL-M with GARVEN Family"));
    array->SetSize(5);
    device->UpdateArrayCorrectionResponse(4, array);
    QVERIFY(IsUnity(output->GetArrayCorrectionResponse()));

    // Leaving the array resets the block.
    array->SetType(QStringLiteral("ZYM"));
    device->UpdateArrayCorrectionResponse(4, array);
    QVERIFY(!IsUnity(output->GetArrayCorrectionResponse()));
    array->SetChannel(4, false);
    device->UpdateArrayCorrectionResponse(4, array);
    QVERIFY(IsUnity(output->GetArrayCorrectionResponse()));
    // The output joins again before the array is disabled, so the last check depends on the enable
    // flag alone.
    array->SetChannel(4, true);
    array->SetEnabled(false);
    device->UpdateArrayCorrectionResponse(4, array);
    QVERIFY(IsUnity(output->GetArrayCorrectionResponse()));
}

// For a PELTO type the array updater also writes the Clarivex block. It mixes values from the
// array with the upper band gains from the shaping settings of the output.
void TestBlocks::peltoSecondStage()
{
    const std::unique_ptr<Device> device = NewDevice("Marrick 616");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
    output->GetShaping()->SetBandGains({ 5.0f, 4.0f, 3.0f, -2.0f, 0.0f });
    ZynProcessorArray* array = device->GetProcessorArray(0);
    array->SetType(QStringLiteral("PELTO (2-5)"));
    array->SetEnabled(true);
    array->SetChannel(0, true);
    array->SetLowSize(-3.0f);
    array->SetLowMidSize(-1.5f);

    const auto expectStage = [&](const double gainsDb[4], const double corners[3]) {
        double gains[4];
        for (int k = 0; k < 4; ++k)
            gains[k] = std::pow(10.0, gainsDb[k] / 20.0);
        const ZynComplexResponse response = output->GetClarivexResponse();
        for (int i : { 0, 150, 300, 450, 511 })
            TARVEK_COMPARE_NEAR(
                response[i], BandSplitResponse(gains, corners, ResponseFrequencyGrid()[i]), 1e-12);
    };
    array->SetCorrectionStatus(true);
    device->UpdateArrayCorrectionResponse(0, array);
    // With the correction on, the array's low and low-mid sizes serve directly as gains in dB and
    // replace the shaping values 5 and 4. Bands 2 and 3 keep 3 and -2. The corners 800 and 4600 Hz
    // come from the type.
    const double on[4] = { -3.0, -1.5, 3.0, -2.0 };
    const double onCorners[3] = { 800.0, 4600.0, 4600.0 };
    expectStage(on, onCorners);

    array->SetCorrectionStatus(false);
    device->UpdateArrayCorrectionResponse(0, array);
    // With the correction off, the first two gains are 0 dB and not the shaping values 5 and 4;
    // the corners return to those of the shaping settings.
    const double off[4] = { 0.0, 0.0, 3.0, -2.0 };
    const double offCorners[3] = { 125.0, 500.0, 4000.0 };
    expectStage(off, offCorners);

    // The shaping updater writes the same array again afterwards.
    device->UpdateClarivexResponse(0);
    // Whichever updater runs last decides the block. Here the first shaping gain of 5 dB is back;
    // the tolerance of 0.1 allows for the pull of the next band, which is still slightly
    // noticeable at 12.4 Hz.
    TARVEK_COMPARE_NEAR(Db(output->GetClarivexResponse()[0]), 5.0, 0.1);
}

// Joining an array overwrites the output's own delay-integration bands and polarity with the
// preset. Leaving it restores defaults, not the values held before.
void TestBlocks::productIntegration()
{
    const std::unique_ptr<Device> device = NewDevice("Ostrel 616");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(6);
    ZynProcessorArray* array = device->GetProcessorArray(2);
    array->SetType(QStringLiteral("VERRO"));
    array->SetEnabled(true);
    array->SetChannel(6, true);
    device->UpdateProductIntegrationResponse(6, array);

    const ZynAllPassSettings* bank = output->GetDelayIntegration();
    QCOMPARE(output->GetSettings()->GetDiPolarity(), false);
    QCOMPARE(bank->GetFrequencies().first(), 1980.0f);
    QCOMPARE(bank->GetQPoints().first(), 1.3f);
    QCOMPARE(bank->GetEnabled().count(true), 10);
    // Ten active bands occupy entries 1 to 10, because entry 0 switches no band. Entry 11 would
    // belong to band 10.
    QVERIFY(
        !bank->GetEnabled()[0] && bank->GetEnabled()[1] && bank->GetEnabled()[10] && !bank->GetEnabled()[11]);
    // The bands are in series, so the expected value is the product of the ten sections at 2000
    // Hz, which is grid point 352.
    ZynComplex expected(1.0, 0.0);
    for (int k = 0; k < 10; ++k)
        expected *= AllPassSectionResponse(bank->GetFrequencies()[k], bank->GetQPoints()[k], 2000.0);
    TARVEK_COMPARE_NEAR(output->GetProductIntegrationAllPassResponse()[352], expected, 1e-12);
    // The inversion of the delay-integration polarity is in the chain.
    TARVEK_COMPARE_NEAR(output->GetProcessingResponse()[304],
        -(output->GetProductIntegrationAllPassResponse()[304] * output->GetFilterProduct()[304]), 1e-12);

    array->SetChannel(6, false);
    device->UpdateProductIntegrationResponse(6, array);
    // A polarity of true means no inversion. It has to be reset together with the bands, or the
    // output would stay inverted after leaving the array.
    QCOMPARE(output->GetSettings()->GetDiPolarity(), true);
    QCOMPARE(bank->GetEnabled().count(true), 0);
    QCOMPARE(bank->GetFrequencies(), DelayIntegrationDefaultFrequencies().toList());
    QCOMPARE(bank->GetQPoints(), QVector<float>(14, 1.0f).toList());
    QVERIFY(IsUnity(output->GetProductIntegrationAllPassResponse()));
}

// Applies presets one after another to the same output, so a preset must also reset what its
// predecessor left behind: GARVEN sets band 13 to 400 Hz, and the next one must bring it back to
// 100 Hz.
void TestBlocks::productIntegrationPresets()
{
    const std::unique_ptr<Device> device = NewDevice("Ostrel 616 AES");
    ZynOutputChannel* output = device->GetOutputMap()->FindChannel(0);
    ZynProcessorArray* array = device->GetProcessorArray(0);
    array->SetEnabled(true);
    array->SetChannel(0, true);
    const ZynAllPassSettings* bank = output->GetDelayIntegration();

    struct Case
    {
        const char* type;
        bool diPolarity;
        // Number of true entries in the enable list, whichever positions they have.
        int activeBands;
        float band13Frequency;
    };
    for (const Case& c :
        { Case { "GARVEN", false, 13, 400.0f }, Case { "PELTO", false, 5, 100.0f },
            Case { "Sorrel", false, 10, 100.0f }, Case { "QUILL-M with GARVEN Family", true, 1, 100.0f },
            Case { "TAMSIN with BRASK", true, 0, 100.0f }, Case { "BRASK with QUILL-M", true, 1, 100.0f } }) {
        // Starts from the opposite polarity, so the expected value can only come from the preset
        // and not from the previous case.
        output->GetSettings()->SetDiPolarity(!c.diPolarity);
        array->SetType(QString::fromLatin1(c.type));
        device->UpdateProductIntegrationResponse(0, array);
        QVERIFY2(output->GetSettings()->GetDiPolarity() == c.diPolarity, c.type);
        QVERIFY2(bank->GetEnabled().count(true) == c.activeBands, c.type);
        QVERIFY2(bank->GetFrequencies()[13] == c.band13Frequency, c.type);
    }
    QCOMPARE(bank->GetFrequencies()[0], 100.0f); // "BRASK with QUILL-M"
    QCOMPARE(bank->GetQPoints()[0], 0.6f);

    // A type without a preset keeps the bands and the polarity.
    array->SetType(QStringLiteral("ZYK"));
    // The last preset left the polarity at true. Changing it to false first shows that the update
    // leaves it alone.
    output->GetSettings()->SetDiPolarity(false);
    device->UpdateProductIntegrationResponse(0, array);
    QCOMPARE(output->GetSettings()->GetDiPolarity(), false);
    QCOMPARE(bank->GetQPoints()[0], 0.6f);
}

// The map of this type also holds outputs 8 to 15, but the build passes them over. Both halves get
// the same settings, so the different results come from the output number alone.
void TestBlocks::buildMarrick408()
{
    const std::unique_ptr<Device> device = NewDevice("Marrick 408");
    for (int n : { 0, 7, 8, 15 }) {
        ZynOutputChannel* output = device->GetOutputMap()->FindChannel(n);
        output->GetShaping()->SetBandGains({ 6.0f, 0.0f, 0.0f, 0.0f, 0.0f });
        SetLowPass(*output, "Low Pass", 80.0f);
    }
    device->BuildOutputs(ZynProcessorEnvironment());
    for (int n : { 0, 7 }) {
        ZynOutputChannel* output = device->GetOutputMap()->FindChannel(n);
        QCOMPARE(output->GetFrequencies(), ResponseFrequencyGrid());
        QVERIFY(!IsUnity(output->GetClarivexResponse()));
        QVERIFY(!IsUnity(output->GetLowPassResponse()));
        // At 12.4 Hz the 6 dB shaping gain is almost fully effective and the 80 Hz low-pass takes
        // little away, so the level must exceed 5 dB.
        QVERIFY(output->GetMagnitudeDb()[0] > 5.0f);
    }
    for (int n : { 8, 15 }) {
        ZynOutputChannel* output = device->GetOutputMap()->FindChannel(n);
        // A frequency list of zeros shows that no curve was ever computed for the output; a
        // computed flat curve would carry the grid.
        QCOMPARE(output->GetFrequencies(), QVector<float>(ZynResponsePointCount, 0.0f));
        QCOMPARE(output->GetMagnitudeDb(), QVector<float>(ZynResponsePointCount, 0.0f));
        for (Getter block : kBlocks)
            QVERIFY(IsUnity((output->*block)()));
    }
}

// With the blocks off, the shaping gains set here must not reach the curve, and the level has to
// be exactly 0 dB. The second part keeps the default enables, so it allows a small rounding error.
void TestBlocks::buildAllBlocksOff()
{
    for (const char* type : { "ALDREN 816", "VESK 32", "Marrick 616" }) {
        const std::unique_ptr<Device> device = NewDevice(type);
        QMap<int, ZynOutputChannel*> channels = device->GetOutputMap()->GetChannels();
        for (ZynOutputChannel* output : channels) {
            output->SetParametricEnabled(false);
            output->SetShapingEnabled(false);
            output->SetDelayIntApfFlagEnabled(false);
            output->GetShaping()->SetBandGains({ 2.0f, -3.0f, 0.0f, 1.0f, 0.0f });
        }
        // A missing output is skipped.
        channels.remove(5);
        // The map was copied, so the removal reaches the device only through this call. The later
        // loop uses the same reduced copy and does not expect curves for output 5.
        device->GetOutputMap()->SetChannels(channels);
        device->BuildOutputs(ZynProcessorEnvironment());
        for (ZynOutputChannel* output : channels) {
            QCOMPARE(output->GetFrequencies(), ResponseFrequencyGrid());
            QVERIFY2(output->GetMagnitudeDb() == QVector<float>(ZynResponsePointCount, 0.0f), type);
        }
    }
    // The default blocks of a new device are flat as well.
    const std::unique_ptr<Device> device = NewDevice("Ostrel 616");
    device->BuildOutputs(ZynProcessorEnvironment());
    for (float value : device->GetOutputMap()->FindChannel(9)->GetMagnitudeDb())
        TARVEK_COMPARE_NEAR(value, 0, 1e-9f);
}

// Here BuildOutputs itself has to find the arrays an output belongs to and apply them. The device
// family decides the effect: array correction on Marrick, product integration on Ostrel, none on
// ALDREN.
void TestBlocks::buildAppliesArrays()
{
    const std::unique_ptr<Device> marrick = NewDevice("Marrick 616");
    ZynProcessorArray* array = marrick->GetProcessorArray(7);
    array->SetType(QStringLiteral("ZYN"));
    array->SetSize(6);
    array->SetEnabled(true);
    array->SetChannel(12, true);
    marrick->BuildOutputs(ZynProcessorEnvironment());
    QVERIFY(!IsUnity(marrick->GetOutputMap()->FindChannel(12)->GetArrayCorrectionResponse()));
    // Output 11 is not in the array, so the preset must not spread to the neighbour.
    QVERIFY(IsUnity(marrick->GetOutputMap()->FindChannel(11)->GetArrayCorrectionResponse()));

    const std::unique_ptr<Device> ostrel = NewDevice("Ostrel 616");
    array = ostrel->GetProcessorArray(0);
    array->SetType(QStringLiteral("PELTO"));
    array->SetEnabled(true);
    array->SetChannel(1, true);
    ostrel->BuildOutputs(ZynProcessorEnvironment());
    QCOMPARE(ostrel->GetOutputMap()->FindChannel(1)->GetSettings()->GetDiPolarity(), false);
    // Output 0 is no member and keeps the default polarity, so the change on output 1 comes from
    // its membership.
    QCOMPARE(ostrel->GetOutputMap()->FindChannel(0)->GetSettings()->GetDiPolarity(), true);

    // Other families do nothing with their arrays here.
    const std::unique_ptr<Device> aldren = NewDevice("ALDREN 816");
    // The same type and membership as on the Ostrel device, so the polarity that stays true here
    // is due to the device family.
    array = aldren->GetProcessorArray(0);
    array->SetType(QStringLiteral("PELTO"));
    array->SetEnabled(true);
    array->SetChannel(1, true);
    aldren->BuildOutputs(ZynProcessorEnvironment());
    QCOMPARE(aldren->GetOutputMap()->FindChannel(1)->GetSettings()->GetDiPolarity(), true);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestBlocks)
#include "tst_blocks.moc"
