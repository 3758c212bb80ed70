// The control-point parser, and the split of inbound lines by the node.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynControlPointParser.h"

#include "tests/support/NearCompare.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The arguments of one ProcessControlPoint call, without the inbound line that goes with them for
// the log. Being an aggregate, it lets the tables below write a point as a braced list; root comes
// last and has a default, so the beam control array and "input" cases are the ones that spell out
// a sixth value.
struct ControlPoint
{
    // Zero-based, while the numbers inside the text fields are one-based: output 2 goes with index
    // "3" in the mute case.
    int output;
    QString parameter;
    QString value;
    // The path element in front of the parameter, such as "eq". A parameter that sits directly
    // under the output has no such element, and the whole "parameter=value" text stands here
    // instead, as in "mute=true".
    QString block;
    // Depends on the depth of the parameter: the band number for a band ("5"), the block's name
    // again for a setting of the whole block ("eq"), or the output's one-based number for a
    // setting of the output itself.
    QString index;
    QString root = QStringLiteral("output");
};

// Opens the log by name again on each call, so the text includes what was written since the call
// before. Nothing here empties the log between tests, so callers look for a particular line or
// compare sizes, and don't expect the log to start empty.
QString LogText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

} // namespace

// QtTest runs the private slots as tests, with init() before and cleanup() after each one, so
// every test starts with its own configuration and parser. Helpers belong in the plain private
// section; as slots they would be run as tests.
class TestControlPointParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void appliesControlPoints();
    void convertsDelays();
    void numbersFromThePeer();
    void flagsFromThePeer();
    void changesNothingWithoutTargetOutputOrRecord();
    void beamControlArrays();

    void splitsInboundLines();
    void badOutputNumbersAreLogged();
    void releasedNodeHandsNothingToTheParser();

private:
    // Takes the zero-based index and looks the channel up on every call, so the result belongs to
    // the current configuration. A pointer kept across init() would belong to the configuration
    // that init() replaced.
    ZynOutputChannel* Output(int index) const { return m_configuration->GetOutputMap()->FindChannel(index); }
    ZynOutputChannelSettings* Settings(int index) const { return Output(index)->GetSettings(); }
    // Applies the control point; the kinds announced.
    QList<int> Apply(const ControlPoint& point);

    // Owns the model the parser writes to. It is declared before the parser, so at destruction the
    // parser goes first, the same order as in cleanup().
    std::unique_ptr<ZynDeviceConfigurationSettings> m_configuration;
    std::unique_ptr<ZynControlPointParser> m_parser;
};

// Runs once, ahead of the first init(), so the log writer is initialised before any test has
// LogText() ask for its file name.
void TestControlPointParser::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynLogWriter::GetWriter()->Init();
}

// Also called directly from the loop in appliesControlPoints(), so it must be able to run again
// without a cleanup() in between. SetDevice gets a plain pointer; ownership stays with
// m_configuration.
void TestControlPointParser::init()
{
    // "Stage" is the device name that Apply() expects in every announcement; change both together.
    m_configuration = CreateDeviceConfiguration(QStringLiteral("ALDREN 816"), QStringLiteral("Stage"));
    m_parser = std::make_unique<ZynControlPointParser>();
    m_parser->SetDevice(m_configuration.get());
}

void TestControlPointParser::cleanup()
{
    // The parser was given a plain pointer to the configuration, so it is released before what it
    // points to.
    m_parser.reset();
    m_configuration.reset();
}

// Returns the kinds in the order they were announced, so callers compare order and number as well
// as content. An empty list means the point was passed over in silence. The inbound line is not
// passed on, so tests that look for it in the log call ProcessControlPoint themselves.
QList<int> TestControlPointParser::Apply(const ControlPoint& point)
{
    // Made afresh for each call and before the point is processed, so it holds the announcements
    // of this one point alone.
    QSignalSpy spy(m_parser.get(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    m_parser->ProcessControlPoint(
        point.output, point.parameter, point.value, point.block, point.index, point.root);
    QList<int> kinds;
    // qAsConst keeps the range loop from detaching the spy's list, which would copy it.
    for (const QList<QVariant>& arguments : qAsConst(spy)) {
        kinds.append(arguments.at(5).value<ZYN_QUENOR_SUBS_DATA>());
        // A wrong name adds -1 to the list instead of failing here, so the caller's comparison
        // with the expected kinds fails.
        if (arguments.at(3).toString() != QLatin1String("Stage"))
            kinds.append(-1); // wrong device name
    }
    return kinds;
}

void TestControlPointParser::appliesControlPoints()
{
    struct Case
    {
        const char* name;
        ControlPoint point;
        // Exact and in order. Some parameter names announce a general kind first and then the
        // block's: gain in "eq" gives 2 then 13, bypass in "eq" 8 then 13. Others, such as
        // frequency, give the block's kind alone. An unlisted parameter in a listed block still
        // gives the block's kind; an unlisted block or the "input" root gives none.
        QList<int> kinds;
        // Receives the test object when it runs, after init() has rebuilt the configuration. A
        // settings pointer captured while the table is built would belong to the configuration
        // that was replaced.
        std::function<bool(TestControlPointParser&)> check;
    };
    auto settings = [](TestControlPointParser& t, int output) { return t.Settings(output); };
    const QList<Case> cases = {
        { "mute exact true", { 2, "mute", "true", "mute=true", "3" }, { 1 },
            [&](TestControlPointParser& t) { return settings(t, 2)->GetMuted(); } },
        { "output gain", { 0, "gain", "-2.5", "gain=-2.5", "1" }, { 2 },
            [&](TestControlPointParser& t) { return settings(t, 0)->GetGain() == -2.5f; } },
        { "eq band gain leaves the output gain", { 2, "gain", "2.5", "eq", "5" }, { 2, 13 },
            [&](TestControlPointParser& t) {
                // Band "5" is element 4 of the gains. The general gain kind 2 is announced as
                // well, so the check makes sure that the output's own gain stayed at 0.
                return settings(t, 2)->GetGain() == 0.0f
                    && t.Output(2)->GetParametric()->GetBandGains()[4] == 2.5f;
            } },
        { "velform gain", { 0, "gain", "4", "velform", "5" }, { 2, 14 },
            [&](TestControlPointParser& t) {
                return settings(t, 0)->GetGain() == 0.0f
                    && t.Output(0)->GetShaping()->GetBandGains()[4] == 4.0f;
            } },
        { "atmospheric gain", { 0, "gain", "-3", "atmospheric", "atmospheric" }, { 2, 11 },
            [&](TestControlPointParser& t) {
                // This gain is held as text with a percent sign, so "-3" is compared as "-3%" and
                // not as a number.
                return settings(t, 0)->GetGain() == 0.0f
                    && settings(t, 0)->GetAtmosCorrectionGainFactor() == QLatin1String("-3%");
            } },
        { "polarity", { 0, "polarity_reversal", "true", "polarity_reversal=true", "1" }, { 4 },
            [&](TestControlPointParser& t) { return !settings(t, 0)->GetPolarity(); } },
        { "delay-integration polarity",
            { 0, "polarity_reversal", "true", "delay_integration", "delay_integration" }, { 4, 12 },
            [&](TestControlPointParser& t) {
                // The message says "reversed" while the model holds "normal", so "true" clears the
                // flag. Within delay_integration it clears the block's own polarity flag and
                // leaves the output's set, the opposite of the case above.
                return settings(t, 0)->GetPolarity() && !settings(t, 0)->GetDiPolarity();
            } },
        { "equalisation master", { 0, "equalization_bypass", "true", "equalization_bypass=true", "1" }, { 5 },
            [](TestControlPointParser& t) { return !t.Output(0)->GetEqualizationEnabled(); } },
        { "name", { 3, "name", "Main L", "name=Main L", "4" }, { 6 },
            [&](TestControlPointParser& t) {
                return settings(t, 3)->GetLabel() == QLatin1String("Main L");
            } },
        { "eq bypass", { 0, "bypass", "true", "eq", "eq" }, { 8, 13 },
            [](TestControlPointParser& t) { return !t.Output(0)->GetParametricEnabled(); } },
        { "velform bypass", { 0, "bypass", "true", "velform", "velform" }, { 8, 14 },
            [](TestControlPointParser& t) { return !t.Output(0)->GetShapingEnabled(); } },
        { "all-pass bypass false", { 0, "bypass", "false", "allpass", "allpass" }, { 8, 15 },
            [](TestControlPointParser& t) { return t.Output(0)->GetAllPassFlagEnabled(); } },
        { "high-pass bypass false", { 0, "bypass", "false", "highpass", "highpass" }, { 8, 9 },
            [&](TestControlPointParser& t) { return settings(t, 0)->GetHighPassEnabled(); } },
        { "high-pass type", { 0, "type", "4", "highpass", "highpass" }, { 9 },
            [&](TestControlPointParser& t) {
                // Filter types arrive as numbers and are held as names; 4 gives this one. The 5 in
                // the next case has no name: the filter text becomes empty and kind 9 is still
                // announced.
                return settings(t, 0)->GetHighPassFilter() == QLatin1String("Butterworth 24 dB/oct");
            } },
        { "high-pass type outside the table", { 0, "type", "5", "highpass", "highpass" }, { 9 },
            [&](TestControlPointParser& t) { return settings(t, 0)->GetHighPassFilter().isEmpty(); } },
        { "low-pass frequency", { 0, "frequency", "1200", "lowpass", "lowpass" }, { 10 },
            [&](TestControlPointParser& t) { return settings(t, 0)->GetLowPassFrequency() == 1200.0f; } },
        { "atmospheric distance", { 0, "distance", "35.5", "atmospheric", "atmospheric" }, { 11 },
            [&](TestControlPointParser& t) {
                return settings(t, 0)->GetAtmosCorrectionDistance() == 35.5f;
            } },
        { "delay-integration band 3 enable is element 3",
            { 0, "band_bypass", "false", "delay_integration", "3" }, { 12 },
            [](TestControlPointParser& t) {
                // Enable flags here are indexed by the band number itself: "3" sets element 3. The
                // frequency case below uses the number less one, so "3" is element 2 there.
                // Elements 2 and 0 are checked so that a shift by one shows up. "false" for a
                // bypass means enabled.
                const QVector<bool> enabled = t.Output(0)->GetDelayIntegration()->GetEnabled();
                return enabled[3] && !enabled[2] && !enabled[0];
            } },
        { "delay-integration band 3 frequency is element 2",
            { 0, "frequency", "99", "delay_integration", "3" }, { 12 },
            [](TestControlPointParser& t) {
                return t.Output(0)->GetDelayIntegration()->GetFrequencies()[2] == 99.0f;
            } },
        { "delay-integration type", { 0, "type", "72", "delay_integration", "delay_integration" }, { 12 },
            [&](TestControlPointParser& t) {
                // The settings hold the chosen type as text, found by its number; the channel's
                // getter of the same name returns the record with the bands.
                return settings(t, 0)->GetDelayIntegration() == QLatin1String("BSR-1P(=420-SUBRA) pc125");
            } },
        { "delay-integration switch", { 0, "bypass", "false", "delay_integration", "delay_integration" },
            { 8, 12 }, [](TestControlPointParser& t) { return t.Output(0)->GetDelayIntApfFlagEnabled(); } },
        { "all-pass band 1 enable is element 1", { 0, "band_bypass", "false", "allpass", "1" }, { 15 },
            [](TestControlPointParser& t) {
                // Same indexing as the delay-integration flags: band "1" is element 1, while the q
                // of band "3" in the next case is element 2.
                const QVector<bool> enabled = t.Output(0)->GetAllPass()->GetEnabled();
                return enabled[1] && !enabled[0];
            } },
        { "all-pass q", { 0, "q", "2.5", "allpass", "3" }, { 15 },
            [](TestControlPointParser& t) { return t.Output(0)->GetAllPass()->GetQPoints()[2] == 2.5f; } },
        { "eq band bypass is element n-1", { 0, "band_bypass", "true", "eq", "1" }, { 13 },
            [](TestControlPointParser& t) {
                // The equaliser's flags do use the number less one, unlike the two blocks above.
                // Band "1" clears element 0, its neighbour stays on, and so does the block's own
                // switch, which "bypass" controls and "band_bypass" does not.
                const QVector<bool> enabled = t.Output(0)->GetParametric()->GetBandEnabled();
                return !enabled[0] && enabled[1] && t.Output(0)->GetParametricEnabled();
            } },
        { "eq bandwidth", { 0, "bandwidth", "0.5", "eq", "10" }, { 13 },
            [](TestControlPointParser& t) {
                // Band "10" is the last element, 9. The next case sends "11", one past the end.
                return t.Output(0)->GetParametric()->GetBandwidths()[9] == 0.5f;
            } },
        { "eq band outside the list", { 0, "frequency", "99", "eq", "11" }, { 13 },
            [](TestControlPointParser& t) {
                // A band past the end must not make the list grow. The point is still announced
                // with 13, although no band took the value.
                return t.Output(0)->GetParametric()->GetBandFrequencies().size() == 10;
            } },
        { "velform slope", { 0, "slope", "4", "velform", "2" }, { 14 },
            [](TestControlPointParser& t) {
                // Slopes are a number on the wire and a text in the model: "4" for band "2"
                // becomes "24 dB/oct" in element 1.
                return t.Output(0)->GetShaping()->GetSlopes()[1] == QLatin1String("24 dB/oct");
            } },
        { "low-mid enable", { 0, "band_bypass", "false", "beam_control_allpass", "beam_control_allpass" },
            { 16 }, [](TestControlPointParser& t) { return t.Output(0)->GetLowMid()->GetEnabled(); } },
        { "low-mid frequency", { 0, "frequency", "350", "beam_control_allpass", "beam_control_allpass" },
            { 16 },
            [](TestControlPointParser& t) { return t.Output(0)->GetLowMid()->GetFrequency() == 350.0f; } },
        { "unlisted parameter of a block", { 0, "colour", "red", "eq", "1" }, { 13 },
            [](TestControlPointParser&) { return true; } },
        { "unlisted block and parameter", { 0, "colour", "red", "paint", "1" }, {},
            [](TestControlPointParser&) { return true; } },
        { "other root", { 0, "gain", "-6", "gain=-6", "1", "input" }, {},
            [&](TestControlPointParser& t) { return settings(t, 0)->GetGain() == 0.0f; } },
    };
    for (const Case& c : cases) {
        // Each case needs the defaults back, since many checks rely on them, such as an output
        // gain of 0 or a band that is still enabled.
        init();
        const QList<int> kinds = Apply(c.point);
        // QVERIFY2 leaves the function on failure, so the first failing case ends the loop, and
        // its name is the message that identifies it.
        QVERIFY2(kinds == c.kinds, c.name);
        QVERIFY2(c.check(*this), c.name);
    }
}

void TestControlPointParser::convertsDelays()
{
    QCOMPARE(ZynControlPointParser::ConvertDelay(1.0f, "milliseconds", "frames (24fps)"), 41.0f);
    QCOMPARE(ZynControlPointParser::ConvertDelay(1.0f, "milliseconds", "frames (30fps)"), 33.0f);
    // Unit names are matched with their case, so the capital M makes this one unknown. An unknown
    // unit on either side gives 0, not the delay unchanged; the next line shows it for an empty
    // source unit.
    QCOMPARE(ZynControlPointParser::ConvertDelay(10.0f, "milliseconds", "Milliseconds"), 0.0f);
    QCOMPARE(ZynControlPointParser::ConvertDelay(10.0f, "", "milliseconds"), 0.0f);

    // Delays arrive in 96 kHz samples: 9600 x 0.01041667, not 100.
    Apply({ 0, "delay", "9600", "delay=9600", "1" });
    // Compared with == on purpose: QCOMPARE allows floats a small relative difference and would
    // accept a plain 100 as well, which would hide a change of the factor.
    QVERIFY(Settings(0)->GetDelay() == 100.00003f);

    // A new unit converts the held delay: 10 ms in feet.
    Settings(1)->SetDelay(10.0f);
    QCOMPARE(Apply({ 1, "delay_type", "1", "delay_type=1", "2" }), QList<int>({ 7 }));
    QCOMPARE(Settings(1)->GetDelayUnit(), QString("feet"));
    // 10 ms x 1.126 feet per ms = 11.26. The held number changes with its unit, so the delay
    // itself stays the same.
    TARVEK_COMPARE_NEAR(Settings(1)->GetDelay(), 11.26f, 0.001f);
    Apply({ 1, "delay", "9600", "delay=9600", "2" });
    // 9600 samples at 96 kHz are 100 ms, and 100 x 1.126 = 112.6: an arriving delay is stored in
    // the unit the output has now. The tolerance is ten times that above, as is the value.
    TARVEK_COMPARE_NEAR(Settings(1)->GetDelay(), 112.6f, 0.01f);

    // A type outside the table: no unit, no delay.
    Settings(2)->SetDelay(10.0f);
    Apply({ 2, "delay_type", "9", "delay_type=9", "3" });
    QCOMPARE(Settings(2)->GetDelayUnit(), QString());
    QCOMPARE(Settings(2)->GetDelay(), 0.0f);
}

// Runs the refused values one after another on the same settings, without init() in between, then
// the values that must be accepted, among them the ends of the gain range and the largest delay.
void TestControlPointParser::numbersFromThePeer()
{
    // A value that does not read as a number, or lies outside the range of the
    // control that shows it, changes nothing, is not announced and is logged.
    struct Case
    {
        ControlPoint point;
        // Reads the field that the point would have changed, so one loop can serve gain, delay and
        // both filter frequencies.
        std::function<float(const ZynOutputChannelSettings&)> read;
    };
    auto gain = [](const ZynOutputChannelSettings& s) { return s.GetGain(); };
    auto delay = [](const ZynOutputChannelSettings& s) { return s.GetDelay(); };
    auto highPass = [](const ZynOutputChannelSettings& s) { return s.GetHighPassFrequency(); };
    auto lowPass = [](const ZynOutputChannelSettings& s) { return s.GetLowPassFrequency(); };
    const Case refused[] = {
        { { 0, "gain", "abc", "gain=abc", "1" }, gain },
        { { 0, "gain", "nan", "gain=nan", "1" }, gain },
        { { 0, "gain", "inf", "gain=inf", "1" }, gain },
        { { 0, "gain", "1e309", "gain=1e309", "1" }, gain },
        { { 0, "gain", "", "gain=", "1" }, gain },
        { { 0, "gain", "999", "gain=999", "1" }, gain },
        { { 0, "gain", "-999", "gain=-999", "1" }, gain },
        { { 0, "gain", "10.01", "gain=10.01", "1" }, gain },
        { { 0, "delay", "-50", "delay=-50", "1" }, delay },
        { { 0, "delay", "99999999", "delay=99999999", "1" }, delay },
        { { 0, "delay", "192001", "delay=192001", "1" }, delay },
        { { 0, "delay", "x", "delay=x", "1" }, delay },
        { { 0, "frequency", "0", "highpass", "highpass" }, highPass },
        { { 0, "frequency", "nan", "highpass", "highpass" }, highPass },
        { { 0, "frequency", "10001", "highpass", "highpass" }, highPass },
        { { 0, "frequency", "15.9", "lowpass", "lowpass" }, lowPass },
        { { 0, "frequency", "20001", "lowpass", "lowpass" }, lowPass },
    };
    ZynOutputChannelSettings* settings = Settings(0);
    // Start values other than 0, so a text wrongly read as 0 shows as a change: "abc" taken as a
    // gain of 0 would replace -4.5.
    settings->SetGain(-4.5f);
    settings->SetDelay(12.0f);
    settings->SetHighPassFrequency(100.0f);
    settings->SetLowPassFrequency(150.0f);
    for (const Case& c : refused) {
        const float before = c.read(*settings);
        // Serves only as the text the parser is expected to repeat in the log. For an output's own
        // parameter the block already holds "gain=abc", so the line reads
        // /processing/output/1/gain=abc/gain=abc; it need not be a line a device would send.
        const QString line
            = "/processing/output/1/" + c.point.block + "/" + c.point.parameter + "=" + c.point.value;
        QSignalSpy spy(m_parser.get(), &ZynControlPointParser::UpdateProcessorSettingsUI);
        m_parser->ProcessControlPoint(c.point.output, c.point.parameter, c.point.value, c.point.block,
            c.point.index, c.point.root, line);
        // Exact comparison, which also catches a stored nan, since nan is equal to nothing.
        QVERIFY2(c.read(*settings) == before, qPrintable(line));
        QVERIFY2(spy.isEmpty(), qPrintable(line));
        QVERIFY2(
            LogText().contains("Device value ignored (unreadable or outside its control's range): " + line),
            qPrintable(line));
    }
    // The ends of the ranges are taken; a delay in samples lands in the output's unit.
    QCOMPARE(Apply({ 0, "gain", "-89.9", "gain=-89.9", "1" }), QList<int>({ 2 }));
    QCOMPARE(settings->GetGain(), -89.9f);
    QCOMPARE(Apply({ 0, "gain", "10", "gain=10", "1" }), QList<int>({ 2 }));
    QCOMPARE(settings->GetGain(), 10.0f);
    settings->SetDelayUnit("milliseconds");
    Apply({ 0, "delay", "192000", "delay=192000", "1" });
    // 192000 samples at 96 kHz are 2 s, hence 2000 ms.
    QCOMPARE(settings->GetDelay(), 2000.0f);
    Apply({ 0, "delay", "192001", "delay=192001", "1" });
    QCOMPARE(settings->GetDelay(), 2000.0f);
    settings->SetDelayUnit("samples (96kHz)");
    Apply({ 0, "delay", "192000", "delay=192000", "1" });
    // The largest count accepted is the same in this unit, and it is kept as it came, without
    // conversion.
    QCOMPARE(settings->GetDelay(), 192000.0f);
    // Band numbers that do not read as numbers change nothing either.
    const float band = Output(0)->GetParametric()->GetBandGains().value(0);
    // The refusal holds for values inside a block too: band "1" is element 0, and its gain has to
    // stay as it was.
    Apply({ 0, "gain", "abc", "eq", "1" });
    QCOMPARE(Output(0)->GetParametric()->GetBandGains().value(0), band);
    // A name longer than the name fields take is cut to their length.
    QCOMPARE(Apply({ 3, "name", QString(5000, 'X'), "name=X", "4" }), QList<int>({ 6 }));
    // The 5000 characters come from the value argument; the short "name=X" in the block field has
    // no effect on the label.
    QCOMPARE(Settings(3)->GetLabel(), QString(ZynOutputControlRanges::NameLength, 'X'));
}

// A switch is "true" or "false": any other text (a different case, a digit,
// nothing) changes no switch, is not announced and is logged.
void TestControlPointParser::flagsFromThePeer()
{
    ZynOutputChannel* channel = Output(0);
    ZynOutputChannelSettings* settings = channel->GetSettings();
    // Array 0 is the one that index "1" addresses below. The lambda reads through this pointer, so
    // the check that follows ends the test if it is null.
    ZynBeamControlArray* array = m_configuration->GetBeamControlArray(0);
    QVERIFY(array);
    // A snapshot of all the switches this test touches. Comparing the whole list shows a refused
    // text that changes some other switch, not just its own. Muted has to stay first, as the
    // checks on the snapshot rely on it.
    const auto flags = [&] {
        // The band flags all belong to band "2", but the equaliser keeps that in element 1 and the
        // all-pass and delay-integration blocks in element 2.
        return QVariantList { settings->GetMuted(), settings->GetPolarity(), settings->GetDiPolarity(),
            channel->GetEqualizationEnabled(), channel->GetParametricEnabled(),
            channel->GetAllPassFlagEnabled(), channel->GetShapingEnabled(),
            channel->GetDelayIntApfFlagEnabled(), settings->GetHighPassEnabled(),
            settings->GetLowPassEnabled(), settings->GetAtmosCorrectionEnabled(),
            channel->GetParametric()->GetBandEnabled().value(1), channel->GetAllPass()->GetEnabled().value(2),
            channel->GetDelayIntegration()->GetEnabled().value(2), channel->GetLowMid()->GetEnabled(),
            array->GetEnabled() };
    };
    // Every switch away from its default, so that a text read as "false" shows.
    for (const QString line : { "mute=true", "polarity_reversal=true", "equalization_bypass=true" }) {
        // Gives parameter and value, while the unsplit line serves as the block, as it does for
        // any parameter directly under the output.
        const QStringList pair = line.split('=');
        Apply({ 0, pair[0], pair[1], line, "1" });
    }
    Apply({ 0, "polarity_reversal", "true", "delay_integration", "delay_integration" });
    // These are switches of whole blocks, so the block's name is passed as the index too.
    for (const char* block :
        { "eq", "allpass", "velform", "delay_integration", "highpass", "lowpass", "atmospheric" })
        Apply({ 0, "bypass", "true", block, block });
    Apply({ 0, "band_bypass", "true", "eq", "2" });
    Apply({ 0, "band_bypass", "true", "allpass", "2" });
    Apply({ 0, "band_bypass", "true", "delay_integration", "2" });
    Apply({ 0, "band_bypass", "true", "beam_control_allpass", "beam_control_allpass" });
    Apply({ 0, "bypass", "true", "bypass=true", "1", "beam_control_array" });
    const QVariantList before = flags();
    QCOMPARE(before.first(), QVariant(true)); // muted
    // Muted is the one flag that "true" sets. The others hold "enabled" or "normal" against a
    // message of "bypass" or "reversal", so all of them must be false by now. If one is not, its
    // switch never left the default and the loop below would prove nothing for it.
    QCOMPARE(before.count(QVariant(false)), before.size() - 1);

    // One entry for each flag in the snapshot; a new switch needs a line in both. The values are
    // empty because the loop fills them in.
    const ControlPoint switches[] = {
        { 0, "mute", "", "mute=", "1" },
        { 0, "polarity_reversal", "", "polarity_reversal=", "1" },
        { 0, "equalization_bypass", "", "equalization_bypass=", "1" },
        { 0, "polarity_reversal", "", "delay_integration", "delay_integration" },
        { 0, "bypass", "", "eq", "eq" },
        { 0, "bypass", "", "allpass", "allpass" },
        { 0, "bypass", "", "velform", "velform" },
        { 0, "bypass", "", "delay_integration", "delay_integration" },
        { 0, "bypass", "", "highpass", "highpass" },
        { 0, "bypass", "", "lowpass", "lowpass" },
        { 0, "bypass", "", "atmospheric", "atmospheric" },
        { 0, "band_bypass", "", "eq", "2" },
        { 0, "band_bypass", "", "allpass", "2" },
        { 0, "band_bypass", "", "delay_integration", "2" },
        { 0, "band_bypass", "", "beam_control_allpass", "beam_control_allpass" },
        { 0, "bypass", "", "bypass=", "1", "beam_control_array" },
    };
    for (const char* text : { "maybe", "TRUE", "False", "1", "0", "" }) {
        // Taken by copy, since the value is overwritten and the table is used again for the next
        // text.
        for (ControlPoint point : switches) {
            point.value = QString::fromLatin1(text);
            // A line whose last element is its parameter has no block element.
            const QString block = point.block.contains('=') ? QString() : point.block + '/';
            // Gives /processing/output/1/eq/bypass=maybe for a block and
            // /processing/output/1/mute=maybe for the output itself. The four texts go into a
            // single arg() call, so none of them is searched for place markers in turn.
            const QString line = QStringLiteral("/processing/%1/1/%2%3=%4")
                                     .arg(point.root, block, point.parameter, point.value);
            QSignalSpy spy(m_parser.get(), &ZynControlPointParser::UpdateProcessorSettingsUI);
            m_parser->ProcessControlPoint(
                point.output, point.parameter, point.value, point.block, point.index, point.root, line);
            // The same snapshot serves for every line, because a refused line leaves all switches
            // as they were and nothing needs resetting.
            QVERIFY2(flags() == before, qPrintable(line));
            QVERIFY2(spy.isEmpty(), qPrintable(line));
            QVERIFY2(LogText().contains(
                         "Device value ignored (unreadable or outside its control's range): " + line),
                qPrintable(line));
        }
    }
    // "false" still switches.
    QCOMPARE(Apply({ 0, "mute", "false", "mute=false", "1" }), QList<int>({ 1 }));
    QVERIFY(!settings->GetMuted());
}

void TestControlPointParser::changesNothingWithoutTargetOutputOrRecord()
{
    // Before any target.
    ZynControlPointParser fresh;
    // Apply() listens to m_parser, so this separate parser needs a spy of its own.
    QSignalSpy spy(&fresh, &ZynControlPointParser::UpdateProcessorSettingsUI);
    fresh.ProcessControlPoint(0, "gain", "-6", "gain=-6", "1", "output");
    // A null target given to a parser that has none must leave it without one; the count below
    // covers the point sent before and the one sent after.
    fresh.SetDevice(nullptr);
    fresh.ProcessControlPoint(0, "gain", "-6", "gain=-6", "1", "output");
    QCOMPARE(spy.count(), 0);

    // A null target leaves the previous one.
    m_parser->SetDevice(nullptr);
    QCOMPARE(Apply({ 0, "gain", "-6", "gain=-6", "1" }), QList<int>({ 2 }));
    QCOMPARE(Settings(0)->GetGain(), -6.0f);

    // Cleared: nothing.
    m_parser->ClearDevice();
    QCOMPARE(Apply({ 0, "gain", "-9", "gain=-9", "1" }), QList<int>());
    // Still the -6 from above. The configuration itself is untouched by ClearDevice, so it can be
    // read here and given to the parser again.
    QCOMPARE(Settings(0)->GetGain(), -6.0f);
    // Puts the target back, so the silence of the next two points comes from the missing output
    // and the missing record, not from a missing target.
    m_parser->SetDevice(m_configuration.get());

    QCOMPARE(Apply({ 16, "gain", "-6", "gain=-6", "17" }), QList<int>());
    // Takes the low-mid record away while the channel stays. A "q" for that block then has nowhere
    // to go, and kind 16 is not announced.
    Output(0)->SetLowMid(nullptr);
    QCOMPARE(Apply({ 0, "q", "2", "beam_control_allpass", "beam_control_allpass" }), QList<int>());
}

void TestControlPointParser::beamControlArrays()
{
    // A single spy covers all the calls, so the total and the order of the announcements can be
    // checked at the end.
    QSignalSpy spy(m_parser.get(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    // The output argument stays 0 throughout: for this root the index text picks the array. It is
    // one-based, so "2" reaches GetBeamControlArray(1).
    auto apply = [this](const char* parameter, const char* value, const char* index) {
        m_parser->ProcessControlPoint(
            0, parameter, value, QStringLiteral("%1=%2").arg(parameter, value), index, "beam_control_array");
    };
    // Product and control types come as numbers and are stored as names: 2 becomes "TAMSIN", and
    // the 1 in the next line "Steer Up".
    apply("product_type", "2", "2");
    apply("control_type", "1", "2");
    apply("bypass", "false", "2");
    apply("beam_angle", "12.5", "2");
    apply("starting_output_number", "5", "2");
    apply("name", "Left", "4");
    // "5" and "0" lie on either side of the arrays, which run from "1" to "4". Both must be
    // dropped without an announcement.
    apply("name", "Nowhere", "5");
    apply("name", "Nowhere", "0");

    ZynBeamControlArray* second = m_configuration->GetBeamControlArray(1);
    QCOMPARE(second->GetProductType(), QString("TAMSIN"));
    QCOMPARE(second->GetControlType(), QString("Steer Up"));
    QVERIFY(second->GetEnabled());
    QCOMPARE(second->GetBeamAngle(), 12.5f);
    // Kept as sent, one-based; it is not turned into an index as the array number is.
    QCOMPARE(second->GetStartOnOutput(), 5);
    QCOMPARE(m_configuration->GetBeamControlArray(3)->GetName(), QString("Left"));
    // Five for array "2" and one for array "4"; the two "Nowhere" names add none.
    QCOMPARE(spy.count(), 6);
    // The announcement carries the zero-based array: "2" is reported as 1, and in the last check
    // "4" as 3.
    QCOMPARE(spy.at(0).at(0).toInt(), 1);
    QCOMPARE(spy.at(0).at(5).value<ZYN_QUENOR_SUBS_DATA>(), SUBS_BEAM_CONTROL_ARRAY);
    QCOMPARE(spy.at(5).at(0).toInt(), 3);
}

void TestControlPointParser::splitsInboundLines()
{
    // The node has a parser of its own, so the spy listens to that one and m_parser takes no part.
    // Both write to the same configuration, which is why Output() and Settings() show the result.
    // The node is a local and is gone before cleanup() releases the configuration.
    ZynAldrenNode node;
    node.SetDeviceConfiguration(m_configuration.get());
    QSignalSpy spy(node.GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    // Taken before the lines are read, for the comparison at the end: the lines that are skipped
    // must not be logged either.
    const int logSize = LogText().size();

    // Covers a block with a band, a quoted name under another first element, a line without "=",
    // one with two, an empty one, a beam control array and doubled slashes. The third, fourth and
    // fifth are dropped in silence; the doubled slashes count as one.
    node.ReadControlPoints(QStringLiteral("/processing/output/3/eq/2/gain=-1.5\r\n"
                                          "/device/output/4/name='Main L'\r\n"
                                          "/device/output/3\r\n"
                                          "/processing/output/1/gain=1=2\r\n"
                                          "\r\n"
                                          "/processing/beam_control_array/1/beam_angle=15\r\n"
                                          "//processing//output/2/mute=true\r\n"));
    QCOMPARE(Output(2)->GetParametric()->GetBandGains()[1], -1.5f);
    QCOMPARE(Settings(2)->GetGain(), 0.0f);
    // The quotes are removed from the value, but the block text checked below still has them.
    QCOMPARE(Settings(3)->GetLabel(), QString("Main L"));
    QCOMPARE(Settings(0)->GetGain(), 0.0f);
    QVERIFY(Settings(1)->GetMuted());

    // The equaliser gain counts twice, as kinds 2 and 13, then name, beam angle and mute once
    // each. So entry 2 of the spy is the name and entry 3 the beam control array.
    QCOMPARE(spy.count(), 5);
    // eq gain: output 2, parameter gain, index 2, block eq.
    QCOMPARE(spy.at(0).at(0).toInt(), 2);
    QCOMPARE(spy.at(0).at(1).toString(), QString("gain"));
    // The band number, passed on as the text that came; the output in argument 0 is already a
    // zero-based number, 2 for "3".
    QCOMPARE(spy.at(0).at(2).toString(), QString("2"));
    QCOMPARE(spy.at(0).at(4).toString(), QString("eq"));
    // name: block is the whole last part, index the output number.
    QCOMPARE(spy.at(2).at(4).toString(), QString("name='Main L'"));
    QCOMPARE(spy.at(2).at(2).toString(), QString("4"));
    QCOMPARE(spy.at(3).at(5).value<ZYN_QUENOR_SUBS_DATA>(), SUBS_BEAM_CONTROL_ARRAY);
    QCOMPARE(LogText().size(), logSize);
}

void TestControlPointParser::badOutputNumbersAreLogged()
{
    ZynAldrenNode node;
    node.SetDeviceConfiguration(m_configuration.get());
    QSignalSpy spy(node.GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    // Output numbers start at 1, so 0 and -2 are as bad as the "x" that is no number. Unlike the
    // malformed lines in splitsInboundLines(), these are logged.
    node.ReadControlPoints(QStringLiteral("/processing/output/0/gain=1\r\n/processing/output/x/gain=1\r\n"
                                          "/processing/output/-2/gain=1\r\n"));
    QCOMPARE(spy.count(), 0);
    const QString log = LogText();
    // The logged path has lost its leading slash.
    QVERIFY(log.contains("Bad Control Point message: processing/output/0/gain=1"));
    QVERIFY(log.contains("Bad Control Point message: processing/output/x/gain=1"));
    QVERIFY(log.contains("Bad Control Point message: processing/output/-2/gain=1"));
}

void TestControlPointParser::releasedNodeHandsNothingToTheParser()
{
    ZynAldrenNode node;
    node.SetDeviceConfiguration(m_configuration.get());
    // Shows first that the node does deliver, so the silence after the release can be put down to
    // the release.
    node.ReadControlPoints(QStringLiteral("/processing/output/1/gain=-3\r\n"));
    QCOMPARE(Settings(0)->GetGain(), -3.0f);

    // Created after the first line was read, so that line's announcement is not counted.
    QSignalSpy spy(node.GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    // Has to clear the node's pointer and its parser's as well, or the parser would go on writing
    // to a configuration the node has given up. The configuration belongs to the test and outlives
    // the release, so Settings(0) can still be read below.
    node.ReleaseDeviceConfiguration();
    QCOMPARE(node.GetDeviceConfiguration(), nullptr);
    QCOMPARE(node.GetControlPointParser()->GetDevice(), nullptr);
    node.ReadControlPoints(QStringLiteral("/processing/output/1/gain=-9\r\n"));
    QCOMPARE(Settings(0)->GetGain(), -3.0f);
    QCOMPARE(spy.count(), 0);
}

// Runs the tests under a QCoreApplication, without a GUI. The .moc include after it is needed
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestControlPointParser)
#include "tst_controlpointparser.moc"
