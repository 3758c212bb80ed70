/*
 * Feeds small hand-built XML documents to ZynTarvekXTParser and checks what ends up in a
 * ZynProject: processors, output settings, snapshots, arrays and microphone channels. The
 * byte-array helpers nest into one another to form a device section and a filter section, and
 * read() wraps both in a root element and runs the parser on them. Accessor helpers then look a
 * processor up by name, such as "Addr 10", and fetch an output or its settings for the assertions.
 * Tests that expect warnings create a FakeMessageHandler before the read they observe and inspect
 * the messages it collected. The tests build their own projects, so they share no state beyond
 * what initTestCase sets up for the process.
 */
#include "io/exchange/older/ZynTarvekXTParser.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"
#include "tests/support/ProjectTestFakes.h"

#include <QDomDocument>
#include <QtTest>

#include <memory>

namespace {

// The text goes in unescaped, which is what lets callers nest the result of one call inside
// another. A literal "&" or "<" in a value would therefore have to be escaped by the caller.
QByteArray tag(const QByteArray& name, const QByteArray& text)
{
    return "<" + name + ">" + text + "</" + name + ">";
}

// A processor configuration; an empty address leaves its element out.
QByteArray configuration(const QByteArray& address, const QByteArray& type, const QByteArray& more = {})
{
    return tag("processorConfiguration",
        (address.isEmpty() ? QByteArray() : tag("processorAddressIndex", address))
            + tag("processorType", type) + more);
}

// Unlike configuration(), this writes the address element even when the address is empty.
// commentIsAnItem depends on that to pair an empty address with a configuration that has none.
QByteArray entry(const QByteArray& address, int channel, const QByteArray& body)
{
    return tag("quenorFilter",
        tag("processorAddressIndex", address) + tag("processorChannelIndex", QByteArray::number(channel))
            + body);
}

// Labels carry no index of their own; the position in the list decides the output, so { "Left",
// "Right" } labels outputs 0 and 1.
QByteArray names(const QList<QByteArray>& labels)
{
    QByteArray channels;
    for (const QByteArray& label : labels)
        channels += tag("processorChannel", tag("name", label));
    return tag("processorChannels", channels);
}

// Reads the two sections into `project` with `parser`.
void read(
    ZynTarvekXTParser& parser, ZynProject& project, const QByteArray& devices, const QByteArray& filters = {})
{
    QDomDocument document;
    // QVERIFY expands to a plain return on failure, so this helper has to be void and hands its
    // result back through the project.
    QVERIFY(document.setContent(
        "<r>" + tag("deviceConfiguration", devices) + tag("quenorFilters", filters) + "</r>"));
    const QDomElement root = document.documentElement();
    parser.ReadDeviceConfigurationData(
        root.firstChildElement("deviceConfiguration"), root.firstChildElement("quenorFilters"), &project);
}

// Uses a new parser per call, for tests that look at the project alone. Tests that also need
// MicrophoneChannels() use the other overload, because that list lives in the parser.
void read(ZynProject& project, const QByteArray& devices, const QByteArray& filters = {})
{
    ZynTarvekXTParser parser({});
    read(parser, project, devices, filters);
}

// Gives null when the processor, its output map or the channel is absent. Most tests dereference
// the result directly, so they must name a processor and output that the read has created.
ZynOutputChannel* output(const ZynProject& project, const QString& name, int index)
{
    const ZynDeviceConfigurationSettings* processor = project.GetSignalProcessor(name);
    return processor && processor->GetOutputMap() ? processor->GetOutputMap()->FindChannel(index) : nullptr;
}

ZynOutputChannelSettings* settings(const ZynProject& project, const QString& name, int index)
{
    ZynOutputChannel* channel = output(project, name, index);
    return channel ? channel->GetSettings() : nullptr;
}

// "name:type:bits" of every processor array.
QStringList arrays(const ZynProject& project, const QString& name)
{
    QStringList result;
    // The four fields are name, type, enabled flag and output mask in hexadecimal, where bit n
    // stands for output n. An enabled "Array 1" of type X on outputs 0 to 3 gives "Array 1:X:1:f".
    // The processor must exist, since the lookup is not checked for null.
    for (const ZynProcessorArray* array : project.GetSignalProcessor(name)->GetProcessorArrays())
        result << QStringLiteral("%1:%2:%3:%4")
                      .arg(array->GetName(), array->GetType())
                      .arg(array->GetEnabled())
                      .arg(array->GetChannelBits(), 0, 16);
    return result;
}

// Returns the arrays of a processor that has just been added and never touched by the parser.
// Tests use it as the baseline, so expected values for untouched arrays follow the built type
// instead of being spelled out.
QStringList builtArrays(const QString& type)
{
    ZynProject project(nullptr);
    project.AddSignalProcessor(type, QStringLiteral("Built"));
    return arrays(project, QStringLiteral("Built"));
}

} // namespace

// Qt Test finds the tests through the meta-object: private slots run in declaration order, and a
// slot ending in _data supplies the rows for the slot of the same name. A new test must be
// declared here to run.
class TestOlderProcessors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void processorNames_data();
    void processorNames();
    void entryAddressComparedAsText();
    void outputSettings();
    void labelsShorterThanOutputs();
    void equalisationGroups();
    void filterTypes();
    void productTypes_data();
    void productTypes();
    void snapshots();
    void tooManyConfigurations();
    void unknownTypeWarnedOnce();
    void ostrelArrays();
    void marrickArrays();
    void beamControlArrays();
    void microphoneChannels();
    void commentIsAnItem();
};

// Qt Test calls this once before the other slots and runs none of them if it fails. The key, the
// settings singleton and an active project are process-wide, so they are prepared here and not in
// the individual tests.
void TestOlderProcessors::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QStringLiteral("Active")),
        int(ZynProjectManager::Created));
}

void TestOlderProcessors::processorNames_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("builtType");
    // The name is "Addr " plus the address plus 10, so 5 becomes "Addr 15". A missing or malformed
    // address counts as 0 and gives "Addr 10".
    QTest::newRow("address 5") << QByteArray("5") << QByteArray("aldren") << "Addr 15"
                               << "ALDREN 816";
    QTest::newRow("no address") << QByteArray() << QByteArray("marrick408") << "Addr 10"
                                << "Marrick 408";
    QTest::newRow("malformed address") << QByteArray("x") << QByteArray("ostrel616aes") << "Addr 10"
                                       << "Ostrel 616 AES";
    // 2147483647 is the largest 32-bit signed value; adding 10 must give 2147483657 and not wrap
    // to a negative number, so the sum needs a wider type.
    QTest::newRow("largest address") << QByteArray("2147483647") << QByteArray("VESK 32") << "Addr 2147483657"
                                     << "VESK 32";
    // Type names are matched with case, so "Aldren" is unknown although "aldren" is known. The
    // empty expected name marks this as the row that must be rejected.
    QTest::newRow("type in other case") << QByteArray("1") << QByteArray("Aldren") << ""
                                        << "";
}

void TestOlderProcessors::processorNames()
{
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, type);
    QFETCH(QString, name);
    QFETCH(QString, builtType);
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    read(project, tag("s", configuration(address, type)));
    // For a rejected type the test ends here: no processor may exist and exactly one message must
    // have been raised. The checks below would dereference a processor that was never made.
    if (name.isEmpty()) {
        QVERIFY(project.GetSignalProcessorNames(true).isEmpty());
        QCOMPARE(int(messages.messages.size()), 1);
        QCOMPARE(messages.messages.front().text, QStringLiteral("Processor not found"));
        return;
    }
    QCOMPARE(project.GetSignalProcessorNames(true), QStringList { name });
    QCOMPARE(project.GetSignalProcessor(name)->GetDeviceType(), builtType);
    QVERIFY(messages.messages.empty());
}

void TestOlderProcessors::entryAddressComparedAsText()
{
    ZynProject project(nullptr);
    // "05" and "5" are the same number but different text, so this entry does not belong to the
    // processor and the gain stays at 0.
    read(project, tag("s", configuration("5", "aldren")), entry("05", 0, tag("gain", "6")));
    QCOMPARE(settings(project, "Addr 15", 0)->GetGain(), 0.0f);
    // The second read finds "Addr 15" already in the project and still applies the matching entry
    // to it, which shows that settings are written to existing processors too.
    read(project, tag("s", configuration("5", "aldren")), entry("5", 0, tag("gain", "6")));
    QCOMPARE(settings(project, "Addr 15", 0)->GetGain(), 6.0f);
}

void TestOlderProcessors::outputSettings()
{
    ZynProject project(nullptr);
    // Labels come from the configuration and the remaining settings from the filter entries,
    // joined by address and channel index. Output 2 gets a label but no entry, so it shows which
    // values arrive without one.
    read(project, tag("s", configuration("0", "aldren", names({ "Left", "Right", "Sub" }))),
        entry("0", 0,
            tag("enabled", "true") + tag("gain", "-3.5") + tag("delay", "1.25") + tag("muted", "true")
                + tag("polarityReversed", "false"))
            + entry("0", 1, tag("gain", "2")) + entry("0", 99, tag("gain", "9")));
    const ZynOutputChannelSettings* first = settings(project, "Addr 10", 0);
    QCOMPARE(first->GetLabel(), QStringLiteral("Left"));
    QCOMPARE(first->GetGain(), -3.5f);
    QCOMPARE(first->GetDelay(), 1.25f);
    QVERIFY(first->GetMuted());
    // GetPolarity is the inverse of the XML flag: "polarityReversed" set to "false" reads back as
    // true.
    QVERIFY(first->GetPolarity());
    // The entry's own "enabled" element ends up as the equalization switch of the output channel,
    // not in its settings object.
    QVERIFY(output(project, "Addr 10", 0)->GetEqualizationEnabled());
    const ZynOutputChannelSettings* second = settings(project, "Addr 10", 1);
    QCOMPARE(second->GetLabel(), QStringLiteral("Right"));
    QVERIFY(!second->GetPolarity()); // no "polarityReversed": reversed
    QVERIFY(!second->GetMuted());
    QCOMPARE(settings(project, "Addr 10", 2)->GetGain(), 0.0f); // no entry
    QCOMPARE(settings(project, "Addr 10", 2)->GetLabel(), QStringLiteral("Sub"));
}

void TestOlderProcessors::labelsShorterThanOutputs()
{
    ZynProject project(nullptr);
    read(project, tag("s", configuration("0", "aldren", names({ "A", "B", "C" }))));
    const int outputs = project.GetSignalProcessor("Addr 10")->GetOutputMap()->GetChannelCount();
    QVERIFY(outputs > 3);
    QCOMPARE(settings(project, "Addr 10", 2)->GetLabel(), QStringLiteral("C"));
    // Outputs beyond the label list keep a default label that counts from 1, while the index
    // counts from 0. With 16 outputs, index 15 would be "Output Channel 16".
    QCOMPARE(settings(project, "Addr 10", outputs - 1)->GetLabel(),
        QStringLiteral("Output Channel %1").arg(outputs));
}

void TestOlderProcessors::equalisationGroups()
{
    const QByteArray parametric = tag("dq30",
        tag("enabled", "true")
            + tag("parametricFilter",
                tag("enabled", "false") + tag("centerFrequency", "100") + tag("bandwidth", "1")
                    + tag("gain", "-2"))
            + tag("parametricFilter",
                tag("enabled", "true") + tag("centerFrequency", "200") + tag("bandwidth", "2")
                    + tag("gain", "3")));
    const QByteArray allPass = tag("fourBandAllPass",
        tag("enabled", "true")
            + tag("allPassFilter",
                tag("enabled", "true") + tag("centerFrequency", "90") + tag("bandwidth", "0.7")));
    const QByteArray velform = tag("velform",
        tag("enabled", "true") + tag("f1", "50") + tag("f2", "60") + tag("f3", "70") + tag("s1", "24")
            + tag("s2", "6") + tag("s3", "12") + tag("c1", "1") + tag("c2", "2") + tag("c3", "3")
            + tag("c4", "4") + tag("c5", "5"));
    const QByteArray nt4 = tag("nt4",
        tag("enabled", "true") + tag("f1", "50") + tag("f2", "60") + tag("f3", "70") + tag("f4", "80")
            + tag("c1", "1") + tag("c2", "2") + tag("c3", "3") + tag("c4", "4") + tag("c5", "5"));
    ZynProject project(nullptr);
    // Both processors receive velform and nt4 together, so the results show which group each type
    // reads. The two differ in f4, which is 80 in nt4 and absent from velform.
    read(project, tag("s", configuration("0", "ostrel") + configuration("1", "marrick")),
        entry("0", 0, parametric + allPass + velform + nt4) + entry("1", 0, velform + nt4));

    const ZynOutputChannel* ostrel = output(project, "Addr 10", 0);
    const ZynParametricEqSettings* peq = ostrel->GetParametric();
    QVERIFY(ostrel->GetParametricEnabled());
    QVERIFY(!peq->GetSelectAllEnabled());
    // The XML describes two bands, so the comparison is cut to the first two entries of the band
    // list.
    QCOMPARE(peq->GetBandEnabled().mid(0, 2), (QVector<bool> { false, true }));
    QCOMPARE(peq->GetBandFrequencies().at(1), 200.0f);
    QCOMPARE(peq->GetBandGains().at(0), -2.0f);

    const ZynAllPassSettings* ap = ostrel->GetAllPass();
    QVERIFY(ostrel->GetAllPassFlagEnabled());
    QCOMPARE(ap->GetFrequencies().at(0), 90.0f);
    QCOMPARE(ap->GetQPoints().at(0), 0.7f);
    // A single allPassFilter is given, yet the band after it must read as enabled as well.
    QVERIFY(ap->GetEnabled().at(0) && ap->GetEnabled().at(1));

    // Velform: four corners; "f4" and "s4" missing read 0 and " dB/oct".
    const ZynShapingSettings* shaping = ostrel->GetShaping();
    QVERIFY(ostrel->GetShapingEnabled());
    QCOMPARE(shaping->GetCornerFrequencies(), (QList<float> { 50, 60, 70, 0 }));
    QCOMPARE(shaping->GetSlopes(), (QList<QString> { "24 dB/oct", "6 dB/oct", "12 dB/oct", " dB/oct" }));
    QCOMPARE(shaping->GetBandGains(), (QList<float> { 1, 2, 3, 4, 5 }));

    // Marrick: nt4 with corners and gains 1 to 4 only.
    const ZynShapingSettings* marrick = output(project, "Addr 11", 0)->GetShaping();
    QCOMPARE(marrick->GetCornerFrequencies(), (QList<float> { 50, 60, 70, 80 }));
    // The entry carries c5 as 5, but the fifth gain stays 0 for this type. The slopes below are
    // likewise 12 dB/oct throughout, although the velform group in the same entry says 24 and 6.
    QCOMPARE(marrick->GetBandGains(), (QList<float> { 1, 2, 3, 4, 0 }));
    QCOMPARE(marrick->GetSlopes(), (QList<QString> { "12 dB/oct", "12 dB/oct", "12 dB/oct", "12 dB/oct" }));
}

void TestOlderProcessors::filterTypes()
{
    const QByteArray filters
        = tag("highPass",
              tag("enabled", "true") + tag("frequency", "30") + tag("algorithm", "Butterworth 24 dB/Octave"))
        + tag("lowPass",
            tag("enabled", "true") + tag("frequency", "120") + tag("algorithm", "Linkwitz 24 dB/Octave"))
        + tag("lowMidBeamControlAllPass",
            tag("enabled", "true") + tag("centerFrequency", "250") + tag("bandwidth", "2"))
        + tag("fourteenBandAllPass", tag("enabled", "true") + tag("polarityReversed", "true"));
    ZynProject project(nullptr);
    // The same filter XML goes to two processor types, so differences between the two halves below
    // come from the type and not from the input.
    read(project, tag("s", configuration("0", "aldren") + configuration("1", "marrick616")),
        entry("0", 0, filters) + entry("1", 0, filters));
    const ZynOutputChannelSettings* aldren = settings(project, "Addr 10", 0);
    // The algorithm text is rewritten from "dB/Octave" to the "dB/oct" spelling; the rest of the
    // name is kept.
    QCOMPARE(aldren->GetHighPassFilter(), QStringLiteral("Butterworth 24 dB/oct"));
    QCOMPARE(aldren->GetLowPassFilter(), QStringLiteral("Linkwitz 24 dB/oct"));
    QCOMPARE(aldren->GetHighPassFrequency(), 30.0f);
    QVERIFY(aldren->GetLowPassEnabled());
    // Inverted like the output polarity: "polarityReversed" is "true" in the fourteenBandAllPass
    // group, so this reads false.
    QVERIFY(!aldren->GetDiPolarity());
    QVERIFY(output(project, "Addr 10", 0)->GetDelayIntApfFlagEnabled());
    QCOMPARE(output(project, "Addr 10", 0)->GetLowMid()->GetFrequency(), 250.0f);
    const ZynOutputChannelSettings* marrick = settings(project, "Addr 11", 0);
    QCOMPARE(marrick->GetHighPassFilter(), QStringLiteral("Butterworth 24 dB/oct"));
    QCOMPARE(marrick->GetLowPassFilter(), QStringLiteral("Low Pass")); // as built
    // The low-pass frequency is taken from the entry even though the filter name above keeps its
    // built value, so the two are handled separately for this type.
    QCOMPARE(marrick->GetLowPassFrequency(), 120.0f);
}

void TestOlderProcessors::productTypes_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("product");
    QTest::addColumn<QString>("result");
    // The test supplies the phase curve "pc63" in every row, so a result without it means the
    // curve was dropped for that product or processor type.
    QTest::newRow("sorrel") << QByteArray("aldren") << QByteArray("sorrel") << "Sorrel";
    QTest::newRow("off") << QByteArray("aldren") << QByteArray("off") << "OFF";
    // Case matters here: exact "off" gives a bare "OFF", while "Off" is upper-cased to the same
    // word but keeps the phase curve. On an Ostrel even "Off" comes out bare, as the next row
    // shows.
    QTest::newRow("Off with phase curve") << QByteArray("aldren") << QByteArray("Off") << "OFF pc63";
    QTest::newRow("Off on Ostrel") << QByteArray("ostrel") << QByteArray("Off") << "OFF";
    QTest::newRow("upper case with phase curve")
        << QByteArray("marrick") << QByteArray("ktsmini") << "KTSMINI pc63";
}

void TestOlderProcessors::productTypes()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, product);
    QFETCH(QString, result);
    ZynProject project(nullptr);
    read(project, tag("s", configuration("0", type)),
        entry("0", 0, tag("delayIntegrationProductType", product) + tag("phaseCurveFrequency", "pc63")));
    QCOMPARE(settings(project, "Addr 10", 0)->GetDelayIntegration(), result);
}

void TestOlderProcessors::snapshots()
{
    ZynProject project(nullptr);
    // The two entries describe the same address, so they yield one processor with two snapshots.
    // The names "first" and "second" are arbitrary, as are "s" and "t" elsewhere: the parser goes
    // through the children whatever they are called.
    read(project,
        tag("first", tag("SnapShotID", "4") + tag("SnapShotName", "Day") + configuration("0", "aldren"))
            + tag("second",
                tag("SnapShotID", "7") + tag("SnapShotName", "Night") + tag("SnapShotDescription", "late")
                    + configuration("0", "aldren", names({ "Main" }))),
        entry("0", 0, tag("gain", "4")));
    QCOMPARE(project.GetSignalProcessorNames(true), QStringList { "Addr 10" });
    const ZynDeviceConfigurationSettings* processor = project.GetSignalProcessor("Addr 10");
    QCOMPARE(processor->GetSnapshotCount(), 2);
    QCOMPARE(processor->GetSnapshot(0)->GetSnapShotID(), 4);
    QCOMPARE(processor->GetSnapshot(0)->GetSnapShotName(), QStringLiteral("Day"));
    QCOMPARE(processor->GetSnapshot(1)->GetSnapShotID(), 7);
    QCOMPARE(processor->GetSnapshot(1)->GetSnapShotDescription(), QStringLiteral("late"));
    // Snapshots hold the type's defaults; the processor the last entry's settings.
    const ZynDeviceConfigurationSettings* defaults = processor->GetSnapshot(1)->GetConfiguration();
    QCOMPARE(defaults->GetDeviceType(), QStringLiteral("ALDREN 816"));
    QCOMPARE(defaults->GetOutputMap()->FindChannel(0)->GetSettings()->GetGain(), 0.0f);
    QCOMPARE(settings(project, "Addr 10", 0)->GetGain(), 4.0f);
    QCOMPARE(settings(project, "Addr 10", 0)->GetLabel(), QStringLiteral("Main"));

    // An existing name is reused without comparing the type; a type that
    // cannot be built makes no snapshot, and an unknown one no processor.
    FakeMessageHandler messages;
    // "Aldren" at address 0 meets the existing "Addr 10" and raises no message, while "none" at
    // address 3 has no processor to fall back on and raises the single one. The pointer taken
    // earlier is used again afterwards, so the read must not replace the processor.
    read(project, tag("s", configuration("0", "Aldren") + configuration("3", "none")));
    QCOMPARE(processor->GetSnapshotCount(), 2);
    QCOMPARE(project.GetSignalProcessorNames(true), QStringList { "Addr 10" });
    QCOMPARE(int(messages.messages.size()), 1);
}

void TestOlderProcessors::tooManyConfigurations()
{
    // One more than the bound, spread over two snapshot entries: nothing of
    // the processors is built, one message says why, microphones still read.
    QByteArray first;
    QByteArray second;
    // Puts 500 configurations in the first entry and 501 in the second. Neither exceeds 1000
    // alone, so the bound is reached only if the count runs across entries.
    for (int i = 0; i < 1001; ++i)
        (i < 500 ? first : second) += configuration(QByteArray::number(i % 3), "aldren");
    second += tag("microphoneConfiguration",
        tag("microphoneAddressIndex", "1")
            + tag("microphoneChannels",
                tag("microphoneChannel", tag("microphoneChannelIndex", "0") + tag("name", "FOH"))));
    ZynProject project(nullptr);
    // A processor that is already present lets the test see that a refused read adds no snapshots
    // to it either.
    project.AddSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Addr 10"));
    FakeMessageHandler messages;
    ZynTarvekXTParser parser({});
    read(parser, project, tag("s", first) + tag("t", second));
    QCOMPARE(project.GetSignalProcessorNames(true), QStringList { "Addr 10" });
    QCOMPARE(project.GetSignalProcessor("Addr 10")->GetSnapshotCount(), 0);
    QCOMPARE(int(messages.messages.size()), 1);
    QVERIFY(messages.messages.front().text.contains(QLatin1String("too many processor configurations")));
    QCOMPARE(parser.MicrophoneChannels().size(), 1);

    // At the bound the processors are read.
    QByteArray atBound;
    // Addresses alternate between 0 and 1, so 1000 configurations make two processors with 500
    // snapshots each.
    for (int i = 0; i < 1000; ++i)
        atBound += configuration(QByteArray::number(i % 2), "aldren");
    ZynProject accepted(nullptr);
    read(accepted, tag("s", atBound));
    QCOMPARE(accepted.GetSignalProcessorNames(true), (QStringList { "Addr 10", "Addr 11" }));
    QCOMPARE(accepted.GetSignalProcessor("Addr 10")->GetSnapshotCount(), 500);
}

void TestOlderProcessors::unknownTypeWarnedOnce()
{
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    // Four configurations use two unknown types, "none" and "other". Two messages are expected, so
    // the warning is given once per type and is remembered from one entry to the next.
    read(project,
        tag("s", configuration("0", "none") + configuration("1", "none") + configuration("2", "other"))
            + tag("t", configuration("3", "none")));
    QVERIFY(project.GetSignalProcessorNames(true).isEmpty());
    QCOMPARE(int(messages.messages.size()), 2);
    for (const auto& message : messages.messages)
        QCOMPARE(message.text, QStringLiteral("Processor not found"));
}

void TestOlderProcessors::ostrelArrays()
{
    const auto product = [](const QByteArray& address, int channel, const QByteArray& type) {
        return entry(address, channel, tag("delayIntegrationProductType", type));
    };
    const QStringList built = builtArrays("Ostrel 616");
    ZynProject project(nullptr);
    // Arrays are formed by grouping outputs with the same product, in order of first appearance.
    // On address 0, outputs 0 to 3 hold X and 4 to 7 hold Y, which gives the masks f and f0.
    // Address 1 has just "off", which forms no array.
    QByteArray filters;
    for (int i = 0; i < 8; ++i)
        filters += product("0", i, i < 4 ? "X" : "Y");
    filters += product("1", 0, "off") + product("2", 3, "BRASK_WITH_QUILL")
        + product("2", 5, "TAMSIN_WITH_BRASK");
    for (int i = 0; i < 16; ++i)
        filters += product("3", i, "P" + QByteArray::number(i % 9));
    read(project,
        tag("s",
            configuration("0", "ostrel") + configuration("1", "ostrel") + configuration("2", "ostrel616aes")
                + configuration("3", "ostrel")),
        filters);

    QStringList expected = built;
    expected[0] = "Array 1:X:1:f";
    expected[1] = "Array 2:Y:1:f0";
    QCOMPARE(arrays(project, "Addr 10"), expected);
    QCOMPARE(arrays(project, "Addr 11"), built);
    const QStringList aes = arrays(project, "Addr 12");
    // "_WITH_" becomes " with ", and a type ending in QUILL also gains "-M"; the next one, ending
    // in BRASK, does not. Output 3 is bit 8 and output 5 is bit 20 in hexadecimal.
    QCOMPARE(aes.at(0), QStringLiteral("Array 1:BRASK with QUILL-M:1:8"));
    QCOMPARE(aes.at(1), QStringLiteral("Array 2:TAMSIN with BRASK:1:20"));
    // Nine products: the ninth (output 8) joins no array.
    const QStringList nine = arrays(project, "Addr 13");
    // With i % 9, P0 falls on outputs 0 and 9, so the mask is 1 + 200 = 201 in hexadecimal. P7
    // falls on output 7 alone, giving 80.
    QCOMPARE(nine.at(0), QStringLiteral("Array 1:P0:1:201"));
    QCOMPARE(nine.at(7), QStringLiteral("Array 8:P7:1:80"));
}

void TestOlderProcessors::marrickArrays()
{
    const auto correction = [](const QByteArray& label, const QList<QByteArray>& assignments) {
        QByteArray outputs;
        for (const QByteArray& a : assignments)
            outputs += tag("outputAssignment", a);
        // The second outputAssignments element is a decoy. If it were read too, three corrections
        // would give nine assignments and the mask 1ff instead of 3f.
        return tag("arrayCorrection",
            tag("enabled", "true") + tag("arrayLabel", label) + tag("arrayType", "T" + label)
                + tag("arraySize", "3") + tag("outputAssignments", outputs)
                + tag("outputAssignments", tag("outputAssignment", "true")));
    };
    const QList<QByteArray> firstTwo = { "true", "true" };
    QByteArray threeCorrections;
    for (const QByteArray& label : { QByteArray("a"), QByteArray("b"), QByteArray("c") })
        threeCorrections += correction(label, firstTwo);
    const QByteArray group = tag("arrayGroup", tag("arrayCorrections", threeCorrections));
    ZynProject project(nullptr);
    // Address 0 has no array group and address 1 is a 408 that has one; both must keep their built
    // arrays. Of the three, the 616 AES alone takes the corrections over.
    read(project,
        tag("s",
            configuration("0", "marrick") + configuration("1", "marrick408", group)
                + configuration("2", "marrick616aes", group)));
    QCOMPARE(arrays(project, "Addr 10"), builtArrays("Marrick 616"));
    QCOMPARE(arrays(project, "Addr 11"), builtArrays("Marrick 408"));
    // Three corrections of two assignments each: six assignments in all,
    // array 0 takes the first six outputs' flags and arrays 3 to 7 keep theirs.
    QStringList expected = builtArrays("Marrick 616 AES");
    expected[0] = "a:Ta:1:3f";
    // section(':', 3) keeps the mask from the built array, so label, type and enabled flag are
    // expected to change while the outputs stay as they were.
    expected[1] = "b:Tb:1:" + expected[1].section(':', 3);
    expected[2] = "c:Tc:1:" + expected[2].section(':', 3);
    QCOMPARE(arrays(project, "Addr 12"), expected);
    QCOMPARE(project.GetSignalProcessor("Addr 12")->GetProcessorArray(0)->GetSize(), 3);
}

void TestOlderProcessors::beamControlArrays()
{
    const auto control = [](const QByteArray& label) {
        return tag("lowMidBeamControl",
            tag("enabled", "true") + tag("arrayLabel", label) + tag("arrayType", "RUN")
                + tag("controlType", "Steer") + tag("elementsPerOutput", "2") + tag("startOnOutput", "3")
                + tag("numberOfElements", "8") + tag("elementLocation", "1") + tag("arraySplay", "12.5"));
    };
    // Five elements compete for four arrays, and the empty second one still uses up its place. "C"
    // therefore lands in the third array and "E" is left out.
    const QByteArray controls = tag("arrayGroup",
        tag("lowMidBeamControls",
            control("A") + "<lowMidBeamControl/>" + control("C") + control("D") + control("E")));
    ZynProject project(nullptr);
    read(project, tag("s", configuration("0", "aldren", controls) + configuration("1", "marrick", controls)));
    const QList<ZynBeamControlArray*> beams = project.GetSignalProcessor("Addr 10")->GetBeamControlArrays();
    QCOMPARE(beams.size(), 4);
    QCOMPARE(beams.at(0)->GetName(), QStringLiteral("A"));
    QCOMPARE(beams.at(0)->GetBeamAngle(), 12.5f);
    QCOMPARE(beams.at(0)->GetStartOnOutput(), 3);
    QVERIFY(beams.at(0)->GetEnabled());
    QCOMPARE(beams.at(1)->GetName(), QStringLiteral("Array 2")); // element without children
    QVERIFY(!beams.at(1)->GetEnabled());
    QCOMPARE(beams.at(2)->GetName(), QStringLiteral("C"));
    QCOMPARE(beams.at(3)->GetName(), QStringLiteral("D")); // "E" is the fifth
    // The same controls are given to a Marrick, which has no beam control arrays to receive them.
    QCOMPARE(project.GetSignalProcessor("Addr 11")->GetBeamControlArrayCount(), 0);
}

void TestOlderProcessors::microphoneChannels()
{
    const auto microphones = [](const QByteArray& address, const QByteArray& channels) {
        return tag("microphoneConfiguration",
            tag("microphoneAddressIndex", address) + tag("microphoneChannels", channels));
    };
    const auto channel = [](const QByteArray& index, const QByteArray& name) {
        return tag("microphoneChannel", tag("microphoneChannelIndex", index) + tag("name", name));
    };
    ZynTarvekXTParser parser({});
    ZynProject project(nullptr);
    read(parser, project,
        tag("s",
            microphones("2", channel("1", " FOH ") + channel("2", "Stage"))
                + microphones("2", channel("1", "Late")))
            + "<!-- between -->" + tag("t", microphones("3", channel("0", "Rear"))));
    const QList<ZynLegacyMicrophoneChannel>& list = parser.MicrophoneChannels();
    // Channels are listed in document order without merging duplicates: (2, 1) occurs twice, as "
    // FOH " and "Late", and both stay. The comment between the entries adds nothing, and the
    // spaces around the name are kept.
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0).name, QStringLiteral(" FOH ")); // first of the two for (2, 1)
    QCOMPARE(list.at(0).addressIndex, 2);
    QCOMPARE(list.at(0).channelIndex, 1);
    QCOMPARE(list.at(2).name, QStringLiteral("Late"));
    QCOMPARE(list.at(3).addressIndex, 3);
    // Emptied on every read.
    read(parser, project, QByteArray());
    QVERIFY(parser.MicrophoneChannels().isEmpty());
}

void TestOlderProcessors::commentIsAnItem()
{
    // A comment is an output entry whose fields are all missing: for a
    // processor without address it is the entry of output 0, found first.
    ZynProject project(nullptr);
    // The comment matches address "" and channel 0, ahead of the real entry, so output 0 gets gain
    // 0 and not 5. Output 1 still reads 6, which shows that an empty address element matches a
    // configuration without one.
    read(project, tag("s", configuration("", "aldren")),
        "<!-- c -->" + entry("", 0, tag("gain", "5") + tag("polarityReversed", "false"))
            + entry("", 1, tag("gain", "6")));
    QCOMPARE(settings(project, "Addr 10", 0)->GetGain(), 0.0f);
    QVERIFY(!settings(project, "Addr 10", 0)->GetPolarity());
    QCOMPARE(settings(project, "Addr 10", 1)->GetGain(), 6.0f);
}

// Supplies main() and runs the class. Because the Q_OBJECT class is defined in a .cpp file, its
// generated moc code has to be included after the definition.
QTEST_MAIN(TestOlderProcessors)
#include "tst_processors.moc"
