// The set lines, the complete push and the subscriptions.
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/network/ZynProtocolLines.h"

#include <QtTest>

#include <functional>
#include <memory>

using Configuration = ZynDeviceConfigurationSettings;
namespace Lines = ZynProtocolLines;

// The tests build lines from a default ALDREN 816 configuration and compare the exact text.
// Outputs, bands and arrays are numbered from zero in the calls but from one in the lines, so
// output 0 appears as /processing/output/1/.
class TestProtocolLines : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void setLines();
    void realsAsPercentG();
    void namesCannotInjectLines();
    void missingRecordsSendNothing();
    void completePushOfDefaultAldren816();
    void pushStopsAtTheFirstMissingOutput();

private:
    // Returns the live settings inside the configuration, so changes made through the pointer
    // reach the next line built. Nothing is checked for null: the output must exist. The pointer
    // must not be kept across init(), which replaces the configuration.
    ZynOutputChannelSettings* Settings(int output) const
    {
        return m_configuration->GetOutputMap()->FindChannel(output)->GetSettings();
    }

    // Owns the configuration of the running test, along with the records that the raw pointers in
    // the tests refer to.
    std::unique_ptr<Configuration> m_configuration;
};

// Qt Test calls this before each test function, so changes made by one test don't reach the next.
void TestProtocolLines::init()
{
    m_configuration = CreateDeviceConfiguration(QStringLiteral("ALDREN 816"), QStringLiteral("Stage"));
}

void TestProtocolLines::setLines()
{
    // One row of the table: change a fresh configuration, build lines from it, compare them with
    // the expected ones.
    struct Case
    {
        const char* name;
        // Receives the whole configuration as well as the settings of output 0, since the array
        // and all-pass rows change records outside those settings.
        std::function<void(Configuration&, ZynOutputChannelSettings&)> setup;
        // Takes a const pointer, so building lines can't alter the configuration being read.
        std::function<QStringList(const Configuration*)> build;
        // Holds whole lines in sending order. An empty list means that nothing may be sent.
        QStringList expected;
    };
    // Delays go out as samples at 96 per millisecond, so 1 ms is 96. Delay stops at 192000, which
    // is 2000 ms, but DelayType sends the same 2500 ms uncapped as 240000. The first gain row
    // changes output 0 and reads output 2, which must still say 0. Switches are stored the other
    // way round from the lines: polarity false becomes polarity_reversal=true, and a block that is
    // on becomes bypass=false. An unknown filter name falls back to type 0, and an index outside
    // its list gives no line.
    const QList<Case> cases = {
        { "1 ms", [](Configuration&, ZynOutputChannelSettings& s) { s.SetDelay(1.0f); },
            [](const Configuration* c) { return Lines::Delay(c, 0); },
            { "/processing/output/1/delay=96\r\n" } },
        { "2500 ms capped", [](Configuration&, ZynOutputChannelSettings& s) { s.SetDelay(2500.0f); },
            [](const Configuration* c) { return Lines::Delay(c, 0); },
            { "/processing/output/1/delay=192000\r\n" } },
        { "2500 ms after the delay type",
            [](Configuration&, ZynOutputChannelSettings& s) { s.SetDelay(2500.0f); },
            [](const Configuration* c) { return Lines::DelayType(c, 0); },
            { "/processing/output/1/delay_type=0\r\n", "/processing/output/1/delay=240000\r\n" } },
        { "4800 samples at 48 kHz",
            [](Configuration&, ZynOutputChannelSettings& s) {
                s.SetDelayUnit("samples (48kHz)");
                // 4800 samples at 48 kHz last 100 ms, which is 9600 samples at the 96 per
                // millisecond used in the lines.
                s.SetDelay(4800.0f);
            },
            [](const Configuration* c) { return Lines::Delay(c, 0); },
            { "/processing/output/1/delay=9600\r\n" } },
        { "feet",
            [](Configuration&, ZynOutputChannelSettings& s) {
                s.SetDelayUnit("feet");
                // 10 feet are 3.048 m. At 343 m/s sound needs about 8.886 ms for that, and times
                // 96 this gives 853 samples. The unit also changes delay_type to 1.
                s.SetDelay(10.0f);
            },
            [](const Configuration* c) { return Lines::DelayType(c, 0); },
            { "/processing/output/1/delay_type=1\r\n", "/processing/output/1/delay=853\r\n" } },
        { "gain", [](Configuration&, ZynOutputChannelSettings& s) { s.SetGain(-3.25f); },
            [](const Configuration* c) { return Lines::Gain(c, 2); }, { "/processing/output/3/gain=0\r\n" } },
        { "gain -3.25", [](Configuration&, ZynOutputChannelSettings& s) { s.SetGain(-3.25f); },
            [](const Configuration* c) { return Lines::Gain(c, 0); },
            { "/processing/output/1/gain=-3.25\r\n" } },
        { "high-pass frequency",
            [](Configuration&, ZynOutputChannelSettings& s) { s.SetHighPassFrequency(1234.567f); },
            [](const Configuration* c) { return Lines::HighPass(c, 0, "frequency"); },
            { "/processing/output/1/highpass/frequency=1234.57\r\n" } },
        { "low-pass frequency large",
            [](Configuration&, ZynOutputChannelSettings& s) { s.SetLowPassFrequency(1234567.0f); },
            [](const Configuration* c) { return Lines::LowPass(c, 0, "frequency"); },
            { "/processing/output/1/lowpass/frequency=1.23457e+06\r\n" } },
        { "atmospheric 100%",
            [](Configuration&, ZynOutputChannelSettings& s) { s.SetAtmosCorrectionGainFactor("100%"); },
            [](const Configuration* c) { return Lines::Atmospheric(c, 0, "gain"); },
            { "/processing/output/1/atmospheric/gain=100\r\n" } },
        { "atmospheric 10%", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::Atmospheric(c, 0, "gain"); },
            { "/processing/output/1/atmospheric/gain=10\r\n" } },
        { "unknown high-pass type",
            [](Configuration&, ZynOutputChannelSettings& s) { s.SetHighPassFilter("Bessel"); },
            [](const Configuration* c) { return Lines::HighPass(c, 0, "type"); },
            { "/processing/output/1/highpass/type=0\r\n" } },
        { "2nd order high-pass", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::HighPass(c, 0, "type"); },
            { "/processing/output/1/highpass/type=11\r\n" } },
        { "reversed polarity", [](Configuration&, ZynOutputChannelSettings& s) { s.SetPolarity(false); },
            [](const Configuration* c) { return Lines::PolarityReversal(c, 0); },
            { "/processing/output/1/polarity_reversal=true\r\n" } },
        { "muted", [](Configuration&, ZynOutputChannelSettings& s) { s.SetMuted(true); },
            [](const Configuration* c) { return Lines::Mute(c, 0); },
            { "/processing/output/1/mute=true\r\n" } },
        { "eq block on", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::Bypass(c, 0, 1); },
            { "/processing/output/1/eq/bypass=false\r\n" } },
        { "high-pass off", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::Bypass(c, 0, 6); },
            { "/processing/output/1/highpass/bypass=true\r\n" } },
        { "eq band 1 gain", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::EqBand(c, 0, 0, 2); },
            { "/processing/output/1/eq/1/gain=0\r\n" } },
        { "all-pass band 1 enable is element 1",
            [](Configuration& c, ZynOutputChannelSettings&) {
                // Only element 1 is true, yet it is band 0 that must report band_bypass=false.
                // Reading element 0 for that band would give true, so this row guards the shift by
                // one between the list and the bands.
                c.GetOutputMap()->FindChannel(0)->GetAllPass()->SetEnabled(
                    QVector<bool> { false, true, false, false });
            },
            [](const Configuration* c) { return Lines::AllPass(c, 0, 0, 2); },
            { "/processing/output/1/allpass/1/band_bypass=false\r\n" } },
        { "delay-integration band 14 q", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::DelayIntegration(c, 0, 13, 1); },
            { "/processing/output/1/delay_integration/14/q=1\r\n" } },
        { "delay-integration polarity", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::DelayIntegrationType(c, 0, 4); },
            { "/processing/output/1/delay_integration/polarity_reversal=false\r\n" } },
        { "low-mid q", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::BeamControlAllPass(c, 0, 1); },
            { "/processing/output/1/beam_control_allpass/q=0.64\r\n" } },
        { "velform slope", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::Velform(c, 0, 3, 2); },
            { "/processing/output/1/velform/4/slope=2\r\n" } },
        { "array name",
            [](Configuration& c, ZynOutputChannelSettings&) { c.GetBeamControlArray(0)->SetName("Left's"); },
            [](const Configuration* c) { return Lines::BeamControlArray(c, 0, 0); },
            { "/processing/beam_control_array/1/name='Left's'\r\n" } },
        { "array outside the list", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::BeamControlArray(c, 4, 0); }, {} },
        { "band outside the list", [](Configuration&, ZynOutputChannelSettings&) {},
            [](const Configuration* c) { return Lines::EqBand(c, 0, 10, 0); }, {} },
    };
    for (const Case& c : cases) {
        // Each row needs its own start, or a delay or unit set by an earlier row would still be
        // there. It has to come before Settings(0) is called, because the old settings go away
        // with the old configuration.
        init();
        c.setup(*m_configuration, *Settings(0));
        // Comparing the lists checks the number and order of lines too, so delay_type must come
        // before its delay. A mismatch leaves the function, and the rows after it don't run.
        QCOMPARE(c.build(m_configuration.get()), c.expected);
    }
}

// The text follows printf's %g: six significant digits, no trailing zeros, and an exponent once
// the value is below 0.0001 or needs more than six digits before the point. So 123456 stays plain
// while 1234567 is rounded to 1.23457e+06. The 0.64 row shows that the float's tiny error is
// rounded away.
void TestProtocolLines::realsAsPercentG()
{
    QCOMPARE(Lines::Real(40.0f), QString("40"));
    QCOMPARE(Lines::Real(0.64f), QString("0.64"));
    QCOMPARE(Lines::Real(-3.5f), QString("-3.5"));
    QCOMPARE(Lines::Real(0.0001f), QString("0.0001"));
    QCOMPARE(Lines::Real(0.00001f), QString("1e-05"));
    QCOMPARE(Lines::Real(123456.0f), QString("123456"));
    QCOMPARE(Lines::Real(1234567.0f), QString("1.23457e+06"));
}

// A line ends at CR LF, so a line break inside a user's text would start a second command. The
// control characters are dropped and the other text is kept, which leaves one line with the
// would-be command inside the quotes.
void TestProtocolLines::namesCannotInjectLines()
{
    Settings(0)->SetLabel("A\r\n/processing/output/1/gain=6");
    QCOMPARE(Lines::OutputName(m_configuration.get(), 0),
        QStringList { "/device/output/1/name='A/processing/output/1/gain=6'\r\n" });
    // The choices 10% and 100% are sent as bare numbers in setLines. This text is neither, so it
    // goes out as written, per cent sign included, less the line feed.
    Settings(0)->SetAtmosCorrectionGainFactor("\n5%");
    QCOMPARE(Lines::Atmospheric(m_configuration.get(), 0, "gain"),
        QStringList { "/processing/output/1/atmospheric/gain=5%\r\n" });
    // The null character is added as a QChar because a C string literal would end there. 0x85 is
    // the Unicode next-line control, which must go just like CR and LF.
    m_configuration->GetBeamControlArray(0)->SetName(QString("L") + QChar(0) + QChar(0x85) + "R");
    QCOMPARE(Lines::BeamControlArray(m_configuration.get(), 0, 0),
        QStringList { "/processing/beam_control_array/1/name='LR'\r\n" });
}

void TestProtocolLines::missingRecordsSendNothing()
{
    QCOMPARE(Lines::Gain(nullptr, 0), QStringList());
    // The outputs run from 0 to 15, so 16 is the first index past the end.
    QCOMPARE(Lines::Gain(m_configuration.get(), 16), QStringList());
    QCOMPARE(Lines::CompletePush(nullptr), QStringList());
    ZynOutputChannel* output = m_configuration->GetOutputMap()->FindChannel(0);
    // Each record can be missing on its own. Its lines are then left out, while the rest of the
    // output is still sent.
    output->SetLowMid(nullptr);
    output->SetParametric(nullptr);
    QCOMPARE(Lines::BeamControlAllPass(m_configuration.get(), 0, 0), QStringList());
    QCOMPARE(Lines::EqBand(m_configuration.get(), 0, 0, 0), QStringList());
    // The block switch lives on the output and still goes out.
    QCOMPARE(Lines::Bypass(m_configuration.get(), 0, 1).size(), 1);
    // 130 lines less the 3 low-mid lines and the 40 band lines.
    const QStringList push = Lines::CompletePush(m_configuration.get());
    // The band lines are 10 bands of 4 values. Only output 1 loses lines, so the total falls from
    // 2116 to 2073.
    QCOMPARE(push.size(), 2116 - 43);
    // The slash after the output number keeps this from matching outputs 10 to 16.
    QVERIFY(!push.join("").contains("/processing/output/1/eq/1/"));
    QVERIFY(push.join("").contains("/processing/output/2/beam_control_allpass/q=0.64\r\n"));
}

void TestProtocolLines::completePushOfDefaultAldren816()
{
    const QStringList push = Lines::CompletePush(m_configuration.get());
    // 16 outputs of 130 lines are 2080, and 4 arrays of 9 lines add 36.
    QCOMPARE(push.size(), 2116);
    for (const QString& line : push) {
        // Exactly one line end, and that at the very end, means no entry holds two commands or
        // half of one.
        QVERIFY2(line.endsWith("\r\n") && line.count("\r\n") == 1, qPrintable(line));
        QVERIFY2(line.startsWith("/processing/output/") || line.startsWith("/device/output/")
                || line.startsWith("/processing/beam_control_array/"),
            qPrintable(line));
    }
    // The first output, as sent.
    const QStringList head = {
        "/processing/output/1/equalization_bypass=false\r\n",
        "/processing/output/1/mute=false\r\n",
        "/processing/output/1/delay=0\r\n",
        "/processing/output/1/gain=0\r\n",
        "/processing/output/1/polarity_reversal=false\r\n",
        "/device/output/1/name='Output Channel 1'\r\n",
        "/processing/output/1/delay_type=0\r\n",
        "/processing/output/1/delay=0\r\n",
        "/processing/output/1/eq/bypass=false\r\n",
        "/processing/output/1/eq/1/frequency=32\r\n",
    };
    // The delay appears twice, at index 2 on its own and at index 7 behind the delay type.
    // Dropping either would shift the positions checked below.
    QCOMPARE(push.mid(0, head.size()), head);
    // The band lines start at index 9, after eq/bypass, and 10 bands of 4 lines fill 9 to 48.
    QCOMPARE(push.at(48), QString("/processing/output/1/eq/10/band_bypass=false\r\n"));
    QVERIFY(push.contains("/processing/output/1/delay_integration/type=1\r\n"));
    QVERIFY(push.contains("/processing/output/1/highpass/type=11\r\n"));
    QVERIFY(push.contains("/processing/output/16/atmospheric/distance=0\r\n"));
    // Indexes 0 to 129 belong to the first output, so the second one starts at 130.
    QCOMPARE(push.at(129), QString("/processing/output/1/atmospheric/distance=0\r\n"));
    QCOMPARE(push.at(130), QString("/processing/output/2/equalization_bypass=false\r\n"));
    // The arrays after the outputs, in their own order.
    const QStringList firstArray = {
        "/processing/beam_control_array/1/name='Array 1'\r\n",
        "/processing/beam_control_array/1/product_type=9\r\n",
        "/processing/beam_control_array/1/beam_angle=15\r\n",
        "/processing/beam_control_array/1/starting_output_number=1\r\n",
        "/processing/beam_control_array/1/elements_per_output=1\r\n",
        "/processing/beam_control_array/1/number_of_elements=12\r\n",
        "/processing/beam_control_array/1/starting_element=1\r\n",
        "/processing/beam_control_array/1/control_type=0\r\n",
        "/processing/beam_control_array/1/bypass=true\r\n",
    };
    // The arrays start at index 2080, once all 16 outputs are through.
    QCOMPARE(push.mid(16 * 130, 9), firstArray);
    QCOMPARE(push.last(), QString("/processing/beam_control_array/4/bypass=true\r\n"));

    // The three patterns cover the same paths as the pushed lines checked above, so a new path in
    // the push would need a subscription of its own to be followed.
    QCOMPARE(Lines::Subscriptions(),
        QStringList({ "+/processing/output/.*\r\n", "+/processing/beam_control_array/.*\r\n",
            "+/device/output/.*\r\n" }));
    QCOMPARE(Lines::Ping(), QString(":ping TARVEK3D\r\n"));
}

// The push walks the outputs upwards from 0 and ends the output part at the first gap. Outputs 3
// to 15 still exist here but are not sent.
void TestProtocolLines::pushStopsAtTheFirstMissingOutput()
{
    // This is a copy of the map, so the removal takes effect only through SetChannels below. Key 2
    // is the third output.
    QMap<int, ZynOutputChannel*> channels = m_configuration->GetOutputMap()->GetChannels();
    channels.remove(2);
    m_configuration->GetOutputMap()->SetChannels(channels);
    // Without arrays the last line of the push belongs to an output, which lets the check below
    // show where the walk stopped.
    m_configuration->SetBeamControlArrays({});
    const QStringList push = Lines::CompletePush(m_configuration.get());
    // Outputs 0 and 1 are complete, 130 lines each, and nothing of a later output follows.
    QCOMPARE(push.size(), 2 * 130);
    QCOMPARE(push.last(), QString("/processing/output/2/atmospheric/distance=0\r\n"));
}

QTEST_GUILESS_MAIN(TestProtocolLines)
#include "tst_protocollines.moc"
