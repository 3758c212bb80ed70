/*
 * Exports in-memory projects to a temporary directory, reads the XML back through a small parser
 * and compares addresses, values and counts with fixed expectations. The parser turns the document
 * into Device records whose points keep document order, so a check can ask for a position as well
 * as for a value. Three tests of full documents and the write-failure test share one fixture of
 * five processors, but each builds its own project, so no model state passes between tests. The
 * table tests need no processors and query the exporter's lookups directly.
 */
#include "io/exchange/quenor/ZynQuenorExporter.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

using Point = QPair<QString, QString>;

// One parsed Device element. The points stay in a list rather than a map, because the tests check
// their order and a map would hide a repeated address.
struct Device
{
    QString groupName;
    QString deviceName;
    QString typeName;
    QList<Point> points;

    // Value of the first point at `address`; a null string when absent.
    QString value(const QString& address) const
    {
        // Linear search, first match wins. A null QString compares equal to an empty one, so a
        // check that expects empty text could not tell it from a missing address; the checks below
        // all expect non-empty values.
        for (const Point& p : points) {
            if (p.first == address)
                return p.second;
        }
        return QString();
    }
    int indexOf(const QString& address) const
    {
        // Tells presence apart from value: -1 means that the address does not occur in this device
        // at all.
        for (int i = 0; i < points.size(); ++i) {
            if (points[i].first == address)
                return i;
        }
        return -1;
    }
};

// An unreadable file gives an empty array, the same as an empty file. parse then reports a reader
// error and returns no devices, so the callers' size checks fail.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Parses the document strictly: only the expected elements, Address always
// followed by Value.
QList<Device> parse(const QByteArray& document)
{
    // Any breach of the rules drops the devices collected so far and returns an empty list, so
    // callers only have to compare the size before they index into the result.
    QList<Device> devices;
    QXmlStreamReader xml(document);
    QString address;
    // True between an Address and its Value. Two addresses in a row, or a value without an
    // address, end the parse with an empty list.
    bool pending = false;
    while (!xml.atEnd()) {
        // End tags, indentation and the document start are passed over; the state changes at start
        // tags only.
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Refers to the reader's own storage, so it is compared before readElementText moves the
        // reader on and not used after that.
        const QStringRef name = xml.name();
        if (!xml.attributes().isEmpty())
            return {};
        if (name == QLatin1String("Device")) {
            // The new record becomes the target of the elements that follow, which write into
            // devices.last().
            devices.append(Device());
        } else if (name == QLatin1String("GroupName")) {
            devices.last().groupName = xml.readElementText();
        } else if (name == QLatin1String("DeviceName")) {
            devices.last().deviceName = xml.readElementText();
        } else if (name == QLatin1String("TypeName")) {
            devices.last().typeName = xml.readElementText();
        } else if (name == QLatin1String("Address")) {
            if (pending)
                return {};
            // Returns the text with entities resolved and moves past the end tag, so a label
            // written with escaped "<" and "&" compares equal to the model text.
            address = xml.readElementText();
            pending = true;
        } else if (name == QLatin1String("Value")) {
            if (!pending)
                return {};
            devices.last().points.append({ address, xml.readElementText() });
            pending = false;
        }
    }
    // A document that breaks off after some complete devices still counts as a failure; the
    // partial list is not returned.
    return xml.hasError() ? QList<Device>() : devices;
}

// The index counts from 0 while the exported labels count from 1, so index 0 is "Output 1". The
// channel must exist, as nothing is checked for null. The returned pointer edits the project's own
// settings.
ZynOutputChannelSettings* settingsOf(ZynDeviceConfigurationSettings* processor, int index)
{
    return processor->GetOutputMap()->FindChannel(index)->GetSettings();
}

// Five processors of sixteen outputs, with the values the checks look for.
void buildFixture(ZynProject& project)
{
    // The order of these calls fixes the device indexes used in the tests: 0 is the AES type, 1
    // Ostrel 616, 2 VESK 64, 3 Marrick 616 and 4 ALDREN 816.
    ZynDeviceConfigurationSettings* aes = project.AddSignalProcessor("Ostrel 616 AES", "Stage Left");
    ZynDeviceConfigurationSettings* ostrel = project.AddSignalProcessor("Ostrel 616", "Stage Right");
    ZynDeviceConfigurationSettings* vesk = project.AddSignalProcessor("VESK 64", "Column");
    ZynDeviceConfigurationSettings* marrick = project.AddSignalProcessor("Marrick 616", "Fills");
    ZynDeviceConfigurationSettings* aldren = project.AddSignalProcessor("ALDREN 816", "Main");
    // Checked before the settings are touched, since the code below dereferences aes and aldren.
    QVERIFY(aes && ostrel && vesk && marrick && aldren);

    ZynOutputChannelSettings* first = settingsOf(aes, 0);
    // Contains characters that XML must escape; the test expects the same text back after parsing.
    first->SetLabel(QStringLiteral("Left <Main> & Co"));
    // The export writes the opposite sense: enabled here becomes "Output 1 EQ LowPass ByPass" with
    // "false", while the untouched output 2 gives "true".
    first->SetLowPassEnabled(true);
    first->SetDelayUnit(QStringLiteral("frames (25fps)"));
    first->SetAtmosCorrectionDistance(10.0f);
    // The same "100%" goes to the first Aldren output too. Ostrel is expected to write it as the
    // factor 1, Aldren as the text itself.
    first->SetAtmosCorrectionGainFactor(QStringLiteral("100%"));
    first->SetGain(-3.5f);
    // Large enough to show the number format: six significant digits turn 1234567 into
    // "1.23457e+06ms".
    first->SetDelay(1234567.0f);
    ZynOutputChannelSettings* second = settingsOf(aes, 1);
    second->SetMuted(true);
    // Not in the delay-unit table, so the expected "Delay Type" is 0.
    second->SetDelayUnit(QStringLiteral("fortnights"));
    second->SetAtmosCorrectionGainFactor(QStringLiteral("50%"));
    // Delay-integration band 1 at 125 Hz while the separate all-pass bank says 32 Hz.
    ZynOutputChannel* output = aes->GetOutputMap()->FindChannel(0);
    // Band index 0 appears as "EQ 1 AllPass". The expected "125Hz" proves that those points come
    // from the delay-integration bank, in spite of their address.
    output->GetDelayIntegration()->SetFrequency(0, 125.0f);
    output->GetAllPass()->SetFrequency(0, 32.0f);

    ZynOutputChannelSettings* aldrenFirst = settingsOf(aldren, 0);
    aldrenFirst->SetAtmosCorrectionGainFactor(QStringLiteral("100%"));
    aldrenFirst->SetHighPassFilter(QStringLiteral("Linkwitz-Riley 24 dB/oct"));
    // "OFF" is a preset with id 1, while the unknown preset on the second output falls back to 0,
    // so the two cases stay distinct in the document.
    aldrenFirst->SetDelayIntegration(QStringLiteral("OFF"));
    // Polarity true is expected as "polarity_reversal" with "false": the model flag and the
    // exported one have opposite senses.
    aldrenFirst->SetPolarity(true);
    aldrenFirst->SetAtmosCorrectionDistance(10.0f);
    ZynOutputChannelSettings* aldrenSecond = settingsOf(aldren, 1);
    aldrenSecond->SetHighPassFilter(QStringLiteral("2nd Order"));
    aldrenSecond->SetDelayIntegration(QStringLiteral("No Such Preset pc125"));
    aldrenSecond->SetMuted(true);
    // Array index 0 is number 1 in the address, and disabled is written as bypass "true".
    aldren->GetBeamControlArray(0)->SetEnabled(false);
}

} // namespace

// Qt Test runs the private slots as tests, with initTestCase first and lookups_data supplying the
// rows for lookups. The tests in between do not depend on each other's results.
class TestQuenorExporter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lookups_data();
    void lookups();
    void presetTable();
    void documentOfEveryFamily();
    void ostrelAndGeneralPoints();
    void aldrenPoints();
    void emptyAndDamagedModels();
    void writeFailures();

private:
    // Shared by all tests and removed with the object. The file names differ from test to test;
    // writeFailures relies on no other test creating "missing" or "none.xml".
    QTemporaryDir m_dir;
};

// A failed check here makes Qt Test skip the remaining tests, so none of them runs without the
// settings instance or a usable directory.
void TestQuenorExporter::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QVERIFY(m_dir.isValid());
}

// The first column selects the lookup function. The rows aim at the borders of the tables: first
// and last ids, both sides of each id gap, a text with the wrong letter case, and texts that
// belong to another table or to none.
void TestQuenorExporter::lookups_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("id");
    QTest::newRow("preset OFF") << "preset"
                                << "OFF" << 1;
    QTest::newRow("preset first product") << "preset"
                                          << "QUILL pc125" << 2;
    // The second variant of a row: firstId 18 plus 1.
    QTest::newRow("preset ZYK pc100") << "preset"
                                      << "ZYK pc100" << 19;
    QTest::newRow("preset ZYK pc125") << "preset"
                                      << "ZYK pc125" << 18;
    QTest::newRow("preset letter case") << "preset"
                                        << "zyk pc100" << 0;
    QTest::newRow("preset before the first gap") << "preset"
                                                 << "250-KRV(=420-SUBRA) pc100" << 69;
    QTest::newRow("preset after the first gap") << "preset"
                                                << "BSR-1P(=420-SUBRA) pc125" << 72;
    QTest::newRow("preset before the second gap") << "preset"
                                                  << "DX_12_420_SUBRA pc63" << 113;
    QTest::newRow("preset after the second gap") << "preset"
                                                 << "PYRRA K-3 pc125" << 120;
    QTest::newRow("preset parenthesised") << "preset"
                                          << "280-KRV(=530-SUBRA) pc100" << 59;
    // This product skips pc100, so pc63 is the second variant: 94 plus 1 gives 95.
    QTest::newRow("preset KT-6slimWP") << "preset"
                                       << "KT-6slimWP pc63" << 95;
    QTest::newRow("preset last") << "preset"
                                 << "PYRRA-K19 pc63" << 161;
    // QUILL ends with pc100 at id 3. A third variant must read as 0 and not run on into id 4,
    // which belongs to "BRASK pc125".
    QTest::newRow("preset variant not listed") << "preset"
                                               << "QUILL pc63" << 0;
    QTest::newRow("high-pass 2nd Order") << "high"
                                         << "2nd Order" << 11;
    QTest::newRow("high-pass Elliptical") << "high"
                                          << "Elliptical" << 12;
    // Together with the low-pass row for the same text, which expects 11, this shows that the two
    // filter tables are kept apart.
    QTest::newRow("high-pass Low Pass") << "high"
                                        << "Low Pass" << 0;
    QTest::newRow("high-pass Butterworth 48") << "high"
                                              << "Butterworth 48 dB/oct" << 8;
    QTest::newRow("high-pass Linkwitz-Riley 24") << "high"
                                                 << "Linkwitz-Riley 24 dB/oct" << 10;
    QTest::newRow("low-pass Low Pass") << "low"
                                       << "Low Pass" << 11;
    QTest::newRow("low-pass 2nd Order") << "low"
                                        << "2nd Order" << 0;
    QTest::newRow("low-pass Elliptical") << "low"
                                         << "Elliptical" << 0;
    QTest::newRow("low-pass Butterworth 48") << "low"
                                             << "Butterworth 48 dB/oct" << 8;
    QTest::newRow("slope 42 dB/oct") << "slope"
                                     << "42 dB/oct" << 0;
    QTest::newRow("slope 48 dB/oct") << "slope"
                                     << "48 dB/oct" << 8;
    QTest::newRow("slope 36 dB/oct") << "slope"
                                     << "36 dB/oct" << 6;
    QTest::newRow("delay frames (25fps)") << "delay"
                                          << "frames (25fps)" << 4;
    QTest::newRow("delay samples (96kHz)") << "delay"
                                           << "samples (96kHz)" << 6;
    // Also the id of "milliseconds", so the result alone does not tell an unknown unit from that
    // one.
    QTest::newRow("delay unknown") << "delay"
                                   << "fortnights" << 0;
}

void TestQuenorExporter::lookups()
{
    QFETCH(QString, table);
    QFETCH(QString, text);
    QFETCH(int, id);
    // An empty project is enough, because the tables are filled whether or not there is a
    // processor to write.
    ZynProject project(nullptr);
    ZynQuenorExporter exporter;
    // Tables are filled by the export; a second export refills them unchanged.
    for (int run = 0; run < 2; ++run) {
        // Has to come before the lookups: in a fresh exporter the tables are empty and every text
        // would read as 0.
        QVERIFY(exporter.Export(&project, m_dir.filePath(QStringLiteral("tables.xml"))));
        // Not an id of any table, unlike 0, which is a valid expectation. The last branch takes
        // every table name other than the four tested before it.
        int found = -1;
        if (table == QLatin1String("preset"))
            found = exporter.GetPresetId(text);
        else if (table == QLatin1String("high"))
            found = exporter.GetHighPassTypeId(text);
        else if (table == QLatin1String("low"))
            found = exporter.GetLowPassTypeId(text);
        else if (table == QLatin1String("slope"))
            found = exporter.GetSlopeId(text);
        else
            found = exporter.GetDelayUnitId(text);
        QCOMPARE(found, id);
    }
}

void TestQuenorExporter::presetTable()
{
    ZynQuenorExporter exporter;
    // Called twice on purpose: the second fill must leave the same table as the first.
    exporter.InitProductPresets();
    exporter.InitProductPresets();
    const QMap<QString, int> presets = exporter.GetPresets();
    // 161 ids less 70 and 71 and the six from 114 to 119 leaves 153.
    QCOMPARE(presets.size(), 153);
    // Ids 1..161 without 70, 71 and 114..119, each used once.
    QSet<int> expected;
    for (int id = 1; id <= 161; ++id) {
        if (id != 70 && id != 71 && (id < 114 || id > 119))
            expected.insert(id);
    }
    // A set drops repeats, so equality with 153 expected ids, together with the entry count of
    // 153, proves that no id occurs twice.
    const QList<int> ids = presets.values();
    QCOMPARE(QSet<int>(ids.begin(), ids.end()), expected);
    // Guards the way keys are joined: a missing blank before the variant or a stray one after it
    // fails here, and the message names the key.
    for (auto it = presets.cbegin(); it != presets.cend(); ++it) {
        QVERIFY2(it.key() == QLatin1String("OFF") || it.key().endsWith(QLatin1String(" pc125"))
                || it.key().endsWith(QLatin1String(" pc100")) || it.key().endsWith(QLatin1String(" pc63")),
            qPrintable(it.key()));
    }
}

// Checks the frame of the document and the number of points per family. The details of the
// addresses and values follow in the next two tests.
void TestQuenorExporter::documentOfEveryFamily()
{
    ZynProject project(nullptr);
    buildFixture(project);
    const QString path = m_dir.filePath(QStringLiteral("every.xml"));
    QVERIFY(ZynQuenorExporter().Export(&project, path));
    const QByteArray document = readAll(path);
    // Compares raw bytes, as the parser would not notice a change of the declaration, the line
    // breaks or the indentation of four blanks.
    QVERIFY(document.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project>\n    <Device>\n"));
    QVERIFY(document.endsWith("\n</Project>"));

    const QList<Device> devices = parse(document);
    QCOMPARE(devices.size(), 5);
    struct Expected
    {
        const char* name;
        const char* typeName;
        // For example 94 on the AES type: 18 fixed points, 5 bands of 4, 42 for delay integration,
        // and 14 for Velform. Ostrel 616 has 10 bands and so reaches 114.
        int perOutput;
        // Points behind the last output; only the Aldren device has them, 36 for four beam control
        // arrays of 9 points.
        int after;
        const char* firstAddress;
        const char* secondOutputFirst;
    };
    const Expected expected[] = {
        { "Stage Left", "Marrick Ostrel 616 AES", 94, 0, "Output 1 Label", "Output 2 Label" },
        { "Stage Right", "Marrick Ostrel 616", 114, 0, "Output 1 Label", "Output 2 Label" },
        { "Column", "VESK 64", 41, 0, "Output 1 Label", "Output 2 Label" },
        { "Fills", "Marrick 616", 61, 0, "Output 1 Label", "Output 2 Label" },
        { "Main", "ALDREN 816", 114, 36, "/processing/output/1/mute", "/processing/output/2/mute" },
    };
    // The processor name is expected as both group and device name. The type name is the model
    // text, with "Marrick " put in front for the two Ostrel types.
    for (int i = 0; i < 5; ++i) {
        const Device& device = devices[i];
        QCOMPARE(device.groupName, QString::fromLatin1(expected[i].name));
        QCOMPARE(device.deviceName, QString::fromLatin1(expected[i].name));
        QCOMPARE(device.typeName, QString::fromLatin1(expected[i].typeName));
        // For the Aldren device this is 16 * 114 + 36 = 1860.
        QCOMPARE(device.points.size(), 16 * expected[i].perOutput + expected[i].after);
        QCOMPARE(device.points.first().first, QString::fromLatin1(expected[i].firstAddress));
        QCOMPARE(
            device.points[expected[i].perOutput].first, QString::fromLatin1(expected[i].secondOutputFirst));
    }

    // Same project, same bytes; a save writes the same document as the export.
    const QString again = m_dir.filePath(QStringLiteral("again.xml"));
    // A second, fresh exporter must give identical bytes, so nothing in the document may depend on
    // time or on unordered iteration.
    QVERIFY(ZynQuenorExporter().Export(&project, again));
    QCOMPARE(readAll(again), document);
}

// Positions are checked first, then selected values, since both the order and the content of the
// points are part of the expected document.
void TestQuenorExporter::ostrelAndGeneralPoints()
{
    ZynProject project(nullptr);
    buildFixture(project);
    const QString path = m_dir.filePath(QStringLiteral("ostrel.xml"));
    QVERIFY(ZynQuenorExporter().Export(&project, path));
    const QList<Device> devices = parse(readAll(path));
    QCOMPARE(devices.size(), 5);
    const Device& aes = devices[0];

    // The fixed points of an Ostrel output, in order.
    const QStringList ostrelFixed = { " Label", " Mute", " EQ Bypass", " AtmosphericCompensation Gain",
        " Distance", " AtmosphericCompensation Bypass", " Gain", " Delay", " Delay Type", " Invert",
        " EQ LowPass ByPass", " EQ LowPass Type", " DelayIntegrationArray Index", " EQ LowPass Frequency",
        " EQ HighPass ByPass", " EQ HighPass Type", " EQ HighPass Frequency",
        " EQ Parametric Channel Bypass" };
    for (int i = 0; i < ostrelFixed.size(); ++i)
        QCOMPARE(aes.points[i].first, QStringLiteral("Output 1") + ostrelFixed[i]);
    // The 18 fixed points take indexes 0 to 17, so the first parametric band starts at 18.
    QCOMPARE(aes.points[18].first, QStringLiteral("Output 1 EQ 1 Parametric Bypass"));
    // Five bands on the AES type, then the delay-integration bands, Velform bypass, gains, corners.
    QCOMPARE(aes.points[18 + 20].first, QStringLiteral("Output 1 EQ 1 AllPass Bypass"));
    // Index 80: 18 fixed points, 20 for the five bands and 42 for delay integration.
    QCOMPARE(aes.points[18 + 20 + 42].first, QStringLiteral("Output 1 EQ Velform Bypass"));
    // The five gains follow the bypass at 81 to 85.
    QCOMPARE(aes.points[18 + 20 + 42 + 5].first, QStringLiteral("Output 1 EQ 5 Velform Gain"));
    // Four corners of frequency and slope fill 86 to 93, which is the last of the 94 points.
    QCOMPARE(aes.points[93].first, QStringLiteral("Output 1 EQ 4 Velform Slope"));
    // Ten bands instead of five move the delay-integration points from index 38 to 58.
    QCOMPARE(devices[1].points[18 + 40].first, QStringLiteral("Output 1 EQ 1 AllPass Bypass"));

    struct Check
    {
        const char* address;
        const char* value;
    };
    // The expected forms differ from point to point: low-pass type and delay type are table ids,
    // while high-pass type and delay-integration index are plain texts. Distance carries both
    // units, so 10 m becomes "10m /32.8084ft".
    const Check ostrelChecks[] = {
        { "Output 1 Label", "Left <Main> & Co" },
        { "Output 1 Mute", "false" },
        { "Output 2 Mute", "true" },
        { "Output 1 EQ LowPass ByPass", "false" },
        { "Output 2 EQ LowPass ByPass", "true" },
        { "Output 1 EQ LowPass Type", "11" },
        { "Output 1 Delay Type", "4" },
        { "Output 2 Delay Type", "0" },
        { "Output 1 Distance", "10m /32.8084ft" },
        { "Output 3 Distance", "0m /0ft" },
        { "Output 1 AtmosphericCompensation Gain", "1" },
        { "Output 2 AtmosphericCompensation Gain", "0.5" },
        { "Output 1 Gain", "-3.5dB" },
        { "Output 1 Delay", "1.23457e+06ms" },
        { "Output 1 Invert", "false" },
        { "Output 1 DelayIntegrationArray Index", "OFF" },
        { "Output 1 EQ HighPass Type", "2nd Order" },
        { "Output 1 EQ 1 AllPass Frequency", "125Hz" },
        { "Output 1 EQ 4 Velform Slope", "2" },
    };
    for (const Check& check : ostrelChecks)
        QCOMPARE(aes.value(QString::fromLatin1(check.address)), QString::fromLatin1(check.value));
    // The AES type stops at band 5, the plain Ostrel 616 goes on to band 10.
    QCOMPARE(aes.indexOf(QStringLiteral("Output 1 EQ 6 Parametric Bypass")), -1);
    QVERIFY(devices[1].indexOf(QStringLiteral("Output 1 EQ 10 Parametric Gain")) >= 0);

    // General family: its own order, no high-pass, delay-type, all-pass or slope points.
    const QStringList generalFixed = { " Label", " Mute", " EQ Bypass", " AtmosphericCompensation Gain",
        " AtmosphericCompensation Bypass", " Distance", " Gain", " delay", " Invert", " EQ LowPass ByPass",
        " EQ LowPass Type", " EQ LowPass Frequency", " EQ Parametric Channel Bypass" };
    // Covers VESK 64 and Marrick 616, which share the same 13 fixed points although their numbers
    // of parametric bands differ.
    for (const Device* general : { &devices[2], &devices[3] }) {
        for (int i = 0; i < generalFixed.size(); ++i)
            QCOMPARE(general->points[i].first, QStringLiteral("Output 1") + generalFixed[i]);
        // Runs over all sixteen outputs, not just the first. The match is case-sensitive, so the "
        // delay" point of this family does not collide with "Delay Type".
        for (const Point& p : general->points) {
            QVERIFY2(!p.first.contains(QLatin1String("HighPass"))
                    && !p.first.contains(QLatin1String("AllPass"))
                    && !p.first.contains(QLatin1String("Slope"))
                    && !p.first.contains(QLatin1String("Delay Type")),
                qPrintable(p.first));
        }
    }
    const Device& marrick = devices[3];
    // The two blanks after "EQ" belong to the expected address. Index 53 is 13 fixed points plus
    // ten bands of 4.
    QCOMPARE(marrick.points[13 + 40].first, QStringLiteral("Output 1 EQ  Clarivex Bypass"));
    // The last of the 61 points per output, so the Clarivex block fills 53 to 60.
    QCOMPARE(marrick.points[60].first, QStringLiteral("Output 1 EQ 3 Clarivex Frequency"));
    // Five bands on the VESK type put the same block at 13 + 20 = 33.
    QCOMPARE(devices[2].points[13 + 20].first, QStringLiteral("Output 1 EQ  Clarivex Bypass"));
}

// Covers the path addresses of the Aldren device, its beam control arrays and the values that are
// written in another form than for Ostrel.
void TestQuenorExporter::aldrenPoints()
{
    ZynProject project(nullptr);
    buildFixture(project);
    const QString path = m_dir.filePath(QStringLiteral("aldren.xml"));
    QVERIFY(ZynQuenorExporter().Export(&project, path));
    const QList<Device> devices = parse(readAll(path));
    QCOMPARE(devices.size(), 5);
    const Device& aldren = devices[4];

    // Mute and name lie under different roots, "/processing" and "/device", although they are
    // neighbours in the document.
    QCOMPARE(aldren.points[0].first, QStringLiteral("/processing/output/1/mute"));
    QCOMPARE(aldren.points[1].first, QStringLiteral("/device/output/1/name"));
    // Row 19: gain m, frequency m, slope m for m <= 4, then gain 5.
    const QStringList velform = { "/velform/bypass", "/velform/1/gain", "/velform/1/frequency",
        "/velform/1/slope", "/velform/2/gain" };
    // Index 17 holds the Velform bypass, followed by groups of gain, frequency and slope.
    for (int i = 0; i < velform.size(); ++i)
        QCOMPARE(aldren.points[17 + i].first, QStringLiteral("/processing/output/1") + velform[i]);
    // The bypass and four groups of three take 13 places, so gain 5 is at 30; it has no frequency
    // or slope, and delay integration begins at 31.
    QCOMPARE(aldren.points[17 + 13].first, QStringLiteral("/processing/output/1/velform/5/gain"));
    QCOMPARE(aldren.points[17 + 14].first, QStringLiteral("/processing/output/1/delay_integration/bypass"));
    QCOMPARE(aldren.points[113].first, QStringLiteral("/processing/output/1/eq/10/gain"));
    // The arrays begin behind all outputs, at index 1824.
    QCOMPARE(aldren.points[16 * 114].first, QStringLiteral("/processing/beam_control_array/1/name"));
    QCOMPARE(aldren.points.last().first, QStringLiteral("/processing/beam_control_array/4/beam_angle"));

    struct Check
    {
        const char* address;
        const char* value;
    };
    // Atmospheric gain stays the text "100%" and distance is a bare "10", where Ostrel writes "1"
    // and both units. High-pass and delay-integration types are table ids here, not texts.
    const Check checks[] = {
        { "/processing/output/1/mute", "false" },
        { "/processing/output/2/mute", "true" },
        { "/processing/output/1/atmospheric/gain", "100%" },
        { "/processing/output/1/atmospheric/distance", "10" },
        { "/processing/output/1/highpass/type", "10" },
        { "/processing/output/2/highpass/type", "11" },
        { "/processing/output/1/delay_integration/type", "1" },
        { "/processing/output/2/delay_integration/type", "0" },
        { "/processing/output/1/polarity_reversal", "false" },
        { "/processing/output/1/lowpass/type", "11" },
        { "/processing/beam_control_array/1/bypass", "true" },
    };
    for (const Check& check : checks)
        QCOMPARE(aldren.value(QString::fromLatin1(check.address)), QString::fromLatin1(check.value));
}

// Exports models with parts taken away. Export must still succeed, leave out just the points whose
// source is gone and keep the numbers of the remaining outputs.
void TestQuenorExporter::emptyAndDamagedModels()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged.xml"));
    {
        ZynProject project(nullptr);
        QVERIFY(ZynQuenorExporter().Export(&project, path));
        // Success with no Device element: the root is written as an empty element.
        QCOMPARE(readAll(path), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Project/>"));
    }

    ZynProject project(nullptr);
    ZynDeviceConfigurationSettings* emptied = project.AddSignalProcessor("ALDREN 816", "Emptied");
    ZynDeviceConfigurationSettings* fewArrays = project.AddSignalProcessor("ALDREN 408", "Few Arrays");
    ZynDeviceConfigurationSettings* noMap = project.AddSignalProcessor("Marrick 616", "No Map");
    ZynDeviceConfigurationSettings* holes = project.AddSignalProcessor("Ostrel 616", "Holes");
    QVERIFY(emptied && fewArrays && noMap && holes);
    // An empty map and, on the next device, a null map both have to give no output points while
    // the beam control arrays are still written.
    emptied->SetOutputMap(new ZynOutputChannelMap);
    fewArrays->SetOutputMap(nullptr);
    QList<ZynBeamControlArray*> arrays = fewArrays->GetBeamControlArrays();
    QVERIFY(arrays.size() >= 4);
    // Keeps the first two arrays: 2 * 9 gives the 18 points expected below.
    fewArrays->SetBeamControlArrays(arrays.mid(0, 2));
    noMap->SetOutputMap(nullptr);
    // Output 2 missing, output 1 without settings and with a short delay-integration bank.
    ZynOutputChannelMap* map = holes->GetOutputMap();
    // Changes are made on a local map and take effect through SetChannels. Keys count from 0, so
    // removing key 1 takes out output 2.
    QMap<int, ZynOutputChannel*> channels = map->GetChannels();
    channels.remove(1);
    map->SetChannels(channels);
    map->FindChannel(0)->SetSettings(nullptr);
    // The three lists have lengths 2, 1 and 0. Only a bypass and a frequency for band 1 are
    // expected, so values that a band lacks are left out.
    map->FindChannel(0)->SetDelayIntegration(new ZynAllPassSettings({ true, true }, { 100.0f }, {}));

    QVERIFY(ZynQuenorExporter().Export(&project, path));
    const QList<Device> devices = parse(readAll(path));
    QCOMPARE(devices.size(), 4);
    QCOMPARE(devices[0].points.size(), 36);
    QCOMPARE(devices[0].points.first().first, QStringLiteral("/processing/beam_control_array/1/name"));
    QCOMPARE(devices[1].points.size(), 18);
    QCOMPARE(devices[1].points.last().first, QStringLiteral("/processing/beam_control_array/2/beam_angle"));
    QCOMPARE(devices[2].typeName, QStringLiteral("Marrick 616"));
    // The Device element is still there with its names, just without points.
    QVERIFY(devices[2].points.isEmpty());

    const Device& ostrel = devices[3];
    // Output 1: two channel flags, 40 parametric points, band 1 of the bank
    // (bypass and frequency), the Velform bypass, 5 gains and 4 corners.
    QCOMPARE(ostrel.points.size(), 2 + 40 + 2 + 1 + 5 + 8 + 14 * 114);
    // Label and mute come from the settings, which are null here, so the first point left is the
    // bypass flag.
    QCOMPARE(ostrel.points[0].first, QStringLiteral("Output 1 EQ Bypass"));
    QCOMPARE(ostrel.value(QStringLiteral("Output 1 EQ 1 AllPass Frequency")), QStringLiteral("100Hz"));
    QCOMPARE(ostrel.indexOf(QStringLiteral("Output 2 Label")), -1);
    // Output 1 shrinks to 58 points, and the next address says 3, not 2: numbers follow the
    // channel key, not the position in the document.
    QCOMPARE(ostrel.points[2 + 40 + 2 + 1 + 5 + 8].first, QStringLiteral("Output 3 Label"));
}

// Covers the ways Export can return false: a path that cannot be opened, a target that accepts the
// open but not the data, and a null project.
void TestQuenorExporter::writeFailures()
{
    ZynProject project(nullptr);
    buildFixture(project);
    QVERIFY(
        !ZynQuenorExporter().Export(&project, m_dir.filePath(QStringLiteral("missing/quenorimport.xml"))));
    // Export must not create the directories of its path.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("missing"))));
    // Opening succeeds; the writes fail at the flush.
    QVERIFY(!ZynQuenorExporter().Export(&project, QStringLiteral("/dev/full")));
    // The null project has to be refused before the file is opened, or an empty "none.xml" would
    // be left behind.
    QVERIFY(!ZynQuenorExporter().Export(nullptr, m_dir.filePath(QStringLiteral("none.xml"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.xml"))));
}

// Supplies main(). The moc file is included after it because a class with Q_OBJECT is defined in
// this source file instead of a header.
QTEST_MAIN(TestQuenorExporter)
#include "tst_quenorexporter.moc"
