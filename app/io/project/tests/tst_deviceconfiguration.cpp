#include "io/project/ZynDeviceConfigurationXMLParser.h"

#include "ZipFixtures.h"
#include "common/ZynConstants.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynDeviceConfigurationKeys.h"
#include "io/project/ZynProjectArchive.h"
#include "io/project/ZynProjectPartHandlers.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynProcessorEnvironment.h"
#include "processors/model/ZynShapingSettings.h"
#include "tests/support/ProjectTestFakes.h"

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <QtTest>

#include <memory>

using namespace ZynDeviceConfigurationKeys;

namespace {

// Values with at most six significant digits, so that they survive the text form.
class Randomiser
{
public:
    explicit Randomiser(quint32 seed)
        : m_random(seed)
    { }
    bool flag() { return m_random.bounded(2) == 1; }
    int integer(int low, int high) { return m_random.bounded(low, high + 1); }
    float number(int low, int high)
    {
        const double value = m_random.bounded(low * 100, high * 100 + 1) / 100.0;
        return QString::number(value, 'g', 6).toFloat();
    }
    double real(int low, int high) { return m_random.bounded(low * 100, high * 100 + 1) / 100.0; }
    QString text(const char* stem)
    {
        return QString::fromLatin1(stem) + QString::number(m_random.bounded(1000));
    }

private:
    QRandomGenerator m_random;
};

// Changes every field that the part stores for `type`; nothing else.
void randomise(ZynDeviceConfigurationSettings& configuration, const QString& type, Randomiser& r)
{
    const bool marrick = IsMarrickFamily(type);
    const bool ostrel = IsOstrelFamily(type);
    const bool column = IsColumnFamily(type);
    const bool fiveBands = type == kOstrel616Aes || column;
    ZynOutputChannelMap* map = configuration.GetOutputMap();
    for (ZynOutputChannel* output : map->GetChannels()) {
        ZynOutputChannelSettings* s = output->GetSettings();
        s->SetLabel(r.text("Out "));
        s->SetGain(r.number(-20, 10));
        s->SetPolarity(r.flag());
        s->SetDiPolarity(r.flag());
        s->SetDelay(r.number(0, 100));
        s->SetDelayUnit(r.flag() ? QStringLiteral("feet") : QStringLiteral("meters"));
        s->SetDelayIntegration(r.text("DI "));
        s->SetMuted(r.flag());
        if (!marrick)
            s->SetHighPassFilter(r.flag() ? QStringLiteral("4th Order") : QStringLiteral("Butterworth 3"));
        s->SetHighPassFrequency(r.number(10, 200));
        s->SetHighPassEnabled(r.flag());
        s->SetLowPassFilter(r.text("LP "));
        s->SetLowPassFrequency(r.number(50, 500));
        s->SetLowPassEnabled(r.flag());
        s->SetAtmosCorrectionDistance(r.number(1, 90));
        s->SetAtmosCorrectionEnabled(r.flag());
        s->SetAtmosCorrectionGainFactor(QStringLiteral("%1%").arg(r.integer(1, 10) * 10));
        output->SetParametricEnabled(r.flag());
        output->SetEqualizationEnabled(r.flag());

        ZynParametricEqSettings* p = output->GetParametric();
        p->SetSelectAllEnabled(r.flag());
        for (int k = 0; k < p->GetBandCount(); ++k) {
            // The five-band types store only the first five; the rest read back empty.
            const bool stored = !fiveBands || k < 5;
            p->SetBandEnabled(k, stored && r.flag());
            p->SetBandFrequency(k, stored ? r.number(20, 16000) : 0.0f);
            p->SetBandwidth(k, stored ? r.number(0, 3) : 0.0f);
            p->SetBandGain(k, stored ? r.number(-12, 12) : 0.0f);
        }

        output->SetShapingEnabled(r.flag());
        ZynShapingSettings* shaping = output->GetShaping();
        for (int k = 0; k < shaping->GetCornerFrequencyCount(); ++k) {
            shaping->SetCornerFrequency(k, r.number(20, 16000));
            shaping->SetBandGain(k, r.number(-10, 10));
            if (!marrick)
                shaping->SetSlope(k, r.text("slope "));
        }
        if (!marrick) {
            shaping->SetBandGain(shaping->GetCornerFrequencyCount(), r.number(-10, 10));
            output->SetDelayIntApfFlagEnabled(r.flag());
            ZynAllPassSettings* bank = output->GetDelayIntegration();
            for (int i = 0; i < bank->GetEnabledCount(); ++i)
                bank->SetEnabled(i, r.flag());
            for (int k = 0; k < bank->GetFrequencyCount(); ++k) {
                bank->SetFrequency(k, r.number(10, 16000));
                bank->SetQPoint(k, r.number(0, 5));
            }
            ZynLowMidBeamSettings* lowMid = output->GetLowMid();
            lowMid->SetFrequency(r.number(100, 900));
            lowMid->SetQ(r.number(0, 2));
            lowMid->SetEnabled(r.flag());
        }
        if (!ostrel) {
            output->SetAllPassFlagEnabled(r.flag());
            ZynAllPassSettings* bank = output->GetAllPass();
            for (int i = 0; i < bank->GetEnabledCount(); ++i)
                bank->SetEnabled(i, r.flag());
            for (int k = 0; k < bank->GetFrequencyCount(); ++k) {
                bank->SetFrequency(k, r.number(10, 16000));
                bank->SetQPoint(k, r.number(0, 5));
            }
        }
    }
    if (marrick)
        map->SetClarivexNt9Mode(r.flag());

    for (ZynBeamControlArray* a : configuration.GetBeamControlArrays()) {
        a->SetName(r.text("Beam "));
        a->SetEnabled(r.flag());
        a->SetControlType(r.text("Control "));
        a->SetElementsPerOutput(r.integer(1, 4));
        a->SetStartOnOutput(r.integer(1, 16));
        a->SetNumberOfElements(r.integer(1, 24));
        a->SetElementLocation(r.integer(0, 3));
        a->SetProductType(r.text("Product "));
        a->SetBeamAngle(r.number(0, 90));
        a->SetAssociatedOutputs(r.text("Outputs "));
    }
    if (marrick || ostrel) {
        int arrayIndex = 0;
        for (ZynProcessorArray* a : configuration.GetProcessorArrays()) {
            a->SetName(r.text("Array "));
            a->SetEnabled(r.flag());
            a->SetChannelBits(quint16(r.integer(0, 0xffff)));
            if (marrick) {
                a->SetSize(r.integer(1, 24));
                if (arrayIndex++ % 2 == 0) {
                    a->SetType(QStringLiteral("PELTO (4-9)"));
                    a->SetCorrectionStatus(r.flag());
                    a->SetLowSize(r.number(-6, 6));
                    a->SetLowMidSize(r.number(-6, 6));
                } else {
                    a->SetType(QStringLiteral("ZYK"));
                }
            } else {
                a->SetType(r.flag() ? QStringLiteral("GARVEN") : QStringLiteral("TAMSIN with BRASK"));
            }
        }
    }
    if (column) {
        ZynBeamSettings* beams = configuration.GetBeamSettings();
        for (int k = 0; k < beams->GetBeamAngleCount(); ++k)
            beams->SetBeamAngle(k, r.real(10, 60));
        for (int k = 0; k < beams->GetBeamSpreadCount(); ++k)
            beams->SetBeamSpread(k, r.real(10, 60));
        beams->SetBeamControlType(r.integer(0, 3));
        beams->SetMasterGain(r.number(-10, 10));
    }
}

// The stored keys of one configuration, for a readable difference.
QString outputKeys(const ZynDeviceConfigurationSettings* configuration)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("keys"));
    ZynDeviceConfigurationXMLParser::WriteOutputs(nullptr, xml, configuration);
    xml.writeEndElement();
    return text;
}

void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document holding `body` under the root.
QByteArray document(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DEVICECONFIGURATION>" + body
        + "</DEVICECONFIGURATION>";
}

QByteArray processorElement(const QByteArray& name, const QByteArray& type, const QByteArray& keys = {})
{
    return "<SignalProcessor><DeviceName>" + name + "</DeviceName><DeviceType>" + type + "</DeviceType>"
        + keys + "</SignalProcessor>";
}

QByteArray snapshotElement(const QByteArray& name, const QByteArray& type, int id)
{
    return "<SNAPSHOT><DeviceName>" + name + "</DeviceName><DeviceType>" + type + "</DeviceType><SnapShotID>"
        + QByteArray::number(id) + "</SnapShotID><SnapShotName>S" + QByteArray::number(id)
        + "</SnapShotName></SNAPSHOT>";
}

int countOf(const QByteArray& haystack, const QByteArray& needle)
{
    return haystack.count(needle);
}

} // namespace

class TestDeviceConfigurationFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void typeNamesAndRefusals_data();
    void typeNamesAndRefusals();
    void duplicateNameKeepsFirst();
    void snapshotsShareTheirInitialArrays();
    void missingAndMalformedValues();
    void banksStopBelowTenHertz();
    void emptyProjectWritesEmptyRoot();
    void fiveBandTypes_data();
    void fiveBandTypes();
    void marrickArrayRecords();
    void velformGainsWrittenTwice();
    void columnBeamAngles();
    void unreadableFileChangesNothing();
    void archiveSavesAndOpensProcessors();
    void writeToFullDevice();
    void snapshotsAtLargeCountsSaveAndOpen();
    void snapshotDifferencesNameMissingKeys();
    void snapshotsWrittenAgainstTheOneBefore();
    void snapshotsBeyondTheBoundRefuseTheOpen();

private:
    QTemporaryDir m_dir;
};

void TestDeviceConfigurationFile::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QVERIFY(m_dir.isValid());
    // Outputs recombine their responses with the settings of the active project.
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QStringLiteral("Active")),
        int(ZynProjectManager::Created));
    QVERIFY(ZynProjectManager::GetInstance()->GetActiveProject());
}

void TestDeviceConfigurationFile::roundTrip_data()
{
    QTest::addColumn<QString>("type");
    for (const QString& type : kProcessorTypeList)
        QTest::newRow(qPrintable(type)) << type;
}

void TestDeviceConfigurationFile::roundTrip()
{
    QFETCH(QString, type);
    FakeMessageHandler messages;
    Randomiser r(qHash(type));
    ZynProject source(nullptr);
    source.GetSettings()->applicationMode = 0;
    ZynDeviceConfigurationSettings* original = source.AddSignalProcessor(type, QStringLiteral("Main"));
    QVERIFY(original);
    randomise(*original, type, r);
    QList<ZynDeviceSnapshot*> snapshots;
    for (int id : { 7, 3 }) {
        std::unique_ptr<ZynDeviceConfigurationSettings> copy = source.CreateSignalProcessor(type, "Main");
        copy->CopySettingsFrom(original);
        randomise(*copy, type, r);
        auto* snapshot = new ZynDeviceSnapshot(copy.release());
        snapshot->SetSnapShotID(id);
        snapshot->SetSnapShotName(QStringLiteral("Snap %1").arg(id));
        snapshot->SetSnapShotDescription(QStringLiteral(" described & <%1> ").arg(id));
        snapshots.append(snapshot);
    }
    original->SetSnapshots(snapshots);
    // A second processor keeps its own keys apart.
    QVERIFY(source.AddSignalProcessor(kAldren816, QStringLiteral("Other")));
    original->BuildOutputs(ZynProcessorEnvironment());

    const QString path = m_dir.filePath(QStringLiteral("roundtrip.xml"));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&source, path));
    ZynProject target(nullptr);
    target.GetSettings()->applicationMode = 0;
    ZynDeviceConfigurationXMLParser().ReadXMLData(&target, path);
    QVERIFY(messages.messages.empty());
    QCOMPARE(target.GetSignalProcessorNames(true), QStringList({ "Main", "Other" }));

    const ZynDeviceConfigurationSettings* read = target.GetSignalProcessor(QStringLiteral("Main"));
    QVERIFY(read);
    QCOMPARE(outputKeys(read), outputKeys(original));
    QVERIFY(!original->IsDifferentFrom(read));
    const ZynOutputChannelMap* left = original->GetOutputMap();
    const ZynOutputChannelMap* right = read->GetOutputMap();
    for (int index = 0; index < left->GetChannelCount(); ++index) {
        if (index < (type == kMarrick408 ? 8 : 16))
            QCOMPARE(right->FindChannel(index)->GetProcessingResponse().size(), 512);
        QCOMPARE(right->FindChannel(index)->GetProcessingResponse(),
            left->FindChannel(index)->GetProcessingResponse());
        QCOMPARE(right->FindChannel(index)->GetProcessorResponse(),
            left->FindChannel(index)->GetProcessorResponse());
        QCOMPARE(right->FindChannel(index)->GetMagnitudeDb(), left->FindChannel(index)->GetMagnitudeDb());
    }

    QCOMPARE(read->GetSnapshotCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const ZynDeviceSnapshot* a = original->GetSnapshot(i);
        const ZynDeviceSnapshot* b = read->GetSnapshot(i);
        QCOMPARE(b->GetSnapShotID(), a->GetSnapShotID());
        QCOMPARE(b->GetSnapShotName(), a->GetSnapShotName());
        QCOMPARE(b->GetSnapShotDescription(), a->GetSnapShotDescription());
        QCOMPARE(outputKeys(b->GetConfiguration()), outputKeys(a->GetConfiguration()));
        QVERIFY(!a->GetConfiguration()->IsDifferentFrom(b->GetConfiguration()));
    }
}

void TestDeviceConfigurationFile::typeNamesAndRefusals_data()
{
    QTest::addColumn<QByteArray>("fileType");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("createdType");
    QTest::addColumn<QString>("warning");
    QTest::newRow("older spelling with blanks")
        << QByteArray(" Aldren 816 ") << 2 << "ALDREN 816" << QString();
    QTest::newRow("older AES spelling") << QByteArray("Aldren 816 AES") << 2 << "ALDREN 816 AES" << QString();
    QTest::newRow("lower case is refused")
        << QByteArray("aldren 816") << 2 << QString() << "Processor not found";
    QTest::newRow("column type in development") << QByteArray("VESK32") << 0 << "VESK 32" << QString();
    QTest::newRow("column type in public")
        << QByteArray("VESK32") << 2 << QString() << "Unsupported processor type 'VESK 32' cannot be loaded";
    QTest::newRow("column type in-house")
        << QByteArray("VESK 96") << 1 << QString() << "Unsupported processor type 'VESK 96' cannot be loaded";
}

void TestDeviceConfigurationFile::typeNamesAndRefusals()
{
    QFETCH(QByteArray, fileType);
    QFETCH(int, mode);
    QFETCH(QString, createdType);
    QFETCH(QString, warning);
    FakeMessageHandler messages;
    const QString path = m_dir.filePath(QStringLiteral("types.xml"));
    writeText(path,
        document(processorElement(" P1 ", fileType) + snapshotElement("P1", fileType.trimmed(), 4)
            + snapshotElement("P1", "ALDREN 816", 5)));
    ZynProject project(nullptr);
    project.GetSettings()->applicationMode = mode;
    ZynDeviceConfigurationXMLParser().ReadXMLData(&project, path);

    if (warning.isEmpty()) {
        const ZynDeviceConfigurationSettings* processor = project.GetSignalProcessor(QStringLiteral("P1"));
        QVERIFY(processor);
        QCOMPARE(processor->GetDeviceType(), createdType);
        QCOMPARE(processor->GetDeviceName(), QStringLiteral("P1"));
        // Snapshot types are taken as written: an older spelling builds
        // nothing, silently. The "ALDREN 816" snapshot is kept by an
        // ALDREN 816 and refused, with a warning, by any other type.
        if (createdType == QLatin1String("ALDREN 816")) {
            QVERIFY(messages.messages.empty());
            QCOMPARE(processor->GetSnapshotCount(), 1);
            QCOMPARE(processor->GetSnapshot(0)->GetSnapShotID(), 5);
        } else {
            QCOMPARE(int(messages.messages.size()), 1);
            QCOMPARE(messages.messages[0].type, ZYN_MESSAGE_WARNING);
            QVERIFY2(messages.messages[0].text.contains("of processor 'P1' is of type 'ALDREN 816', not '"
                         + createdType + "'; it was not loaded."),
                qPrintable(messages.messages[0].text));
            QCOMPARE(processor->GetSnapshotCount(), 0);
        }
    } else {
        QCOMPARE(int(messages.messages.size()), 1);
        QCOMPARE(messages.messages[0].type, ZYN_MESSAGE_WARNING);
        QCOMPARE(messages.messages[0].text, warning);
        QCOMPARE(messages.messages[0].title, QString());
        QCOMPARE(messages.messages[0].timeout, -1);
        QVERIFY(project.GetSignalProcessorNames(true).isEmpty());
    }
}

void TestDeviceConfigurationFile::duplicateNameKeepsFirst()
{
    FakeMessageHandler messages;
    const QString path = m_dir.filePath(QStringLiteral("duplicate.xml"));
    writeText(path,
        document(processorElement("P1", "ALDREN 408", "<Output1_Gain>-3</Output1_Gain>")
            + processorElement("P1", "Marrick 616", "<Output1_Gain>5</Output1_Gain>")
            // Processor names are trimmed, snapshot names are not: this one finds nothing.
            + snapshotElement(" P1", "ALDREN 408", 1) + snapshotElement("P1", "Unknown", 2)
            + snapshotElement("P1", "ALDREN 408", 3)));
    ZynProject project(nullptr);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&project, path);
    QVERIFY(messages.messages.empty());
    QCOMPARE(project.GetSignalProcessorNames(true), QStringList { "P1" });
    const ZynDeviceConfigurationSettings* processor = project.GetSignalProcessor(QStringLiteral("P1"));
    QCOMPARE(processor->GetDeviceType(), QStringLiteral("ALDREN 408"));
    QCOMPARE(processor->GetOutputMap()->FindChannel(0)->GetSettings()->GetGain(), -3.0f);
    QCOMPARE(processor->GetSnapshotCount(), 1);
    QCOMPARE(processor->GetSnapshot(0)->GetSnapShotID(), 3);
}

// A snapshot holds sixteen outputs of eighteen response arrays that it
// never computes: all of them share one initial array, so 2,000 snapshots
// (once 3.3 GB) cost little more than their settings.
void TestDeviceConfigurationFile::snapshotsShareTheirInitialArrays()
{
    const QString path = m_dir.filePath(QStringLiteral("snapshots.xml"));
    QByteArray body = processorElement("P1", "ALDREN 408");
    for (int id = 1; id <= 2000; ++id)
        body += snapshotElement("P1", "ALDREN 408", id);
    writeText(path, document(body));
    ZynProject project(nullptr);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&project, path);
    const ZynDeviceConfigurationSettings* processor = project.GetSignalProcessor(QStringLiteral("P1"));
    QVERIFY(processor);
    QCOMPARE(processor->GetSnapshotCount(), 2000);
    const ZynOutputChannel* first
        = processor->GetSnapshot(0)->GetConfiguration()->GetOutputMap()->FindChannel(0);
    const ZynOutputChannel* last
        = processor->GetSnapshot(1999)->GetConfiguration()->GetOutputMap()->FindChannel(15);
    QVERIFY(first && last);
    QVERIFY(first->GetArrayCorrectionResponse().isSharedWith(last->GetHighPassResponse()));
    QVERIFY(first->GetMagnitudeDb().isSharedWith(last->GetPhaseDeg()));
    // The live processor's arrays were computed: its own.
    const ZynOutputChannel* live = processor->GetOutputMap()->FindChannel(0);
    QVERIFY(!live->GetMagnitudeDb().isSharedWith(first->GetMagnitudeDb()));
}

void TestDeviceConfigurationFile::missingAndMalformedValues()
{
    FakeMessageHandler messages;
    const QString path = m_dir.filePath(QStringLiteral("values.xml"));
    writeText(path,
        document(processorElement("P1", "ALDREN 816",
            "<Output1_Gain>nan</Output1_Gain><Output1_Delay>inf</Output1_Delay>"
            "<Output1_HighPassFrequency>1e60</Output1_HighPassFrequency>"
            "<Output1_LowPassFrequency> 125.5 </Output1_LowPassFrequency>"
            "<Output1_Muted>true</Output1_Muted><Output1_HighPassEnabled>1.0</Output1_HighPassEnabled>"
            "<Output1_LowPassEnabled>1</Output1_LowPassEnabled>"
            "<Output1_Label>  spaced label </Output1_Label>"
            "<Output2_Polarity>1</Output2_Polarity><Output2_DIPolarity>0</Output2_DIPolarity>"
            "<Wrapper><Output2_Label>nested</Output2_Label></Wrapper>")));
    ZynProject project(nullptr);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&project, path);
    const ZynOutputChannelMap* map = project.GetSignalProcessor(QStringLiteral("P1"))->GetOutputMap();
    const ZynOutputChannelSettings* one = map->FindChannel(0)->GetSettings();
    QCOMPARE(one->GetGain(), 0.0f);
    QCOMPARE(one->GetDelay(), 0.0f);
    QCOMPARE(one->GetHighPassFrequency(), 0.0f);
    QCOMPARE(one->GetLowPassFrequency(), 125.5f);
    QVERIFY(!one->GetMuted());
    QVERIFY(!one->GetHighPassEnabled());
    QVERIFY(one->GetLowPassEnabled());
    QCOMPARE(one->GetLabel(), QStringLiteral("  spaced label "));
    // Missing polarity reads reversed; missing delay-integration polarity keeps the default.
    QVERIFY(!one->GetPolarity());
    QVERIFY(one->GetDiPolarity());
    const ZynOutputChannelSettings* two = map->FindChannel(1)->GetSettings();
    QVERIFY(two->GetPolarity());
    QVERIFY(!two->GetDiPolarity());
    QCOMPARE(two->GetLabel(), QString());
    // Unguarded keys of an output that the file does not hold read as missing.
    const ZynOutputChannel* sixteen = map->FindChannel(15);
    QCOMPARE(sixteen->GetSettings()->GetLabel(), QString());
    QCOMPARE(sixteen->GetSettings()->GetDelayUnit(), QString());
    QVERIFY(!sixteen->GetParametricEnabled());
    QCOMPARE(sixteen->GetParametric()->GetBandFrequencies(), QVector<float>(10, 0.0f));
    QVERIFY(messages.messages.empty());
}

void TestDeviceConfigurationFile::banksStopBelowTenHertz()
{
    FakeMessageHandler messages;
    const QString path = m_dir.filePath(QStringLiteral("banks.xml"));
    // Output 1: delay-integration bank stops at its first band; all-pass
    // frequencies all missing. Output 2: the bank stops at its third band.
    writeText(path,
        document(processorElement("P1", "ALDREN 816",
            "<Output1_DelayIntFrequency1>5</Output1_DelayIntFrequency1>"
            "<Output1_DelayIntQPoint1>3</Output1_DelayIntQPoint1>"
            "<Output1_DelayIntEnabled0>1</Output1_DelayIntEnabled0>"
            "<Output1_QPoint2>2.5</Output1_QPoint2><Output1_AllPassEnabled1>1</Output1_AllPassEnabled1>"
            "<Output2_DelayIntFrequency1>40</Output2_DelayIntFrequency1>"
            "<Output2_DelayIntQPoint1>2</Output2_DelayIntQPoint1>"
            "<Output2_DelayIntFrequency2>80</Output2_DelayIntFrequency2>"
            "<Output2_DelayIntFrequency3>9.99</Output2_DelayIntFrequency3>"
            "<Output2_DelayIntQPoint3>7</Output2_DelayIntQPoint3>"
            "<Output2_DelayIntEnabled0>1</Output2_DelayIntEnabled0>"
            "<Output2_AllPassFrequency1>50</Output2_AllPassFrequency1>"
            "<Output2_AllPassFrequency2>6</Output2_AllPassFrequency2>"
            "<Output2_QPoint2>4</Output2_QPoint2><Output2_AllPassEnabled0>1</Output2_AllPassEnabled0>")));
    ZynProject project(nullptr);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&project, path);
    const ZynDeviceConfigurationSettings* processor = project.GetSignalProcessor(QStringLiteral("P1"));
    const std::unique_ptr<ZynDeviceConfigurationSettings> fresh
        = project.CreateSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("x"));
    const ZynAllPassSettings* defaultBank = fresh->GetOutputMap()->FindChannel(0)->GetDelayIntegration();
    const ZynAllPassSettings* defaultAllPass = fresh->GetOutputMap()->FindChannel(0)->GetAllPass();

    const ZynOutputChannel* one = processor->GetOutputMap()->FindChannel(0);
    QCOMPARE(one->GetDelayIntegration()->GetFrequencies(), defaultBank->GetFrequencies());
    QCOMPARE(one->GetDelayIntegration()->GetQPoints(), defaultBank->GetQPoints());
    QCOMPARE(one->GetDelayIntegration()->GetEnabled(), defaultBank->GetEnabled());
    QCOMPARE(one->GetAllPass()->GetFrequencies(), defaultAllPass->GetFrequencies());
    QCOMPARE(one->GetAllPass()->GetQPoints(), QList<float>({ 1.0f, 2.5f, 1.0f }));
    QCOMPARE(one->GetAllPass()->GetEnabled(), QVector<bool>({ false, true, false, false }));

    const ZynOutputChannel* two = processor->GetOutputMap()->FindChannel(1);
    QList<float> frequencies = defaultBank->GetFrequencies();
    frequencies[0] = 40.0f;
    frequencies[1] = 80.0f;
    QList<float> qPoints = defaultBank->GetQPoints();
    qPoints[0] = 2.0f;
    qPoints[1] = 0.0f;
    QCOMPARE(two->GetDelayIntegration()->GetFrequencies(), frequencies);
    QCOMPARE(two->GetDelayIntegration()->GetQPoints(), qPoints);
    QCOMPARE(two->GetDelayIntegration()->GetEnabled(), defaultBank->GetEnabled());
    QCOMPARE(two->GetAllPass()->GetFrequencies(), QList<float>({ 50.0f, 64.0f, 128.0f }));
    QCOMPARE(two->GetAllPass()->GetQPoints(), defaultAllPass->GetQPoints());
    QCOMPARE(two->GetAllPass()->GetEnabled(), defaultAllPass->GetEnabled());
}

void TestDeviceConfigurationFile::emptyProjectWritesEmptyRoot()
{
    ZynProject project(nullptr);
    const QString path = m_dir.filePath(QStringLiteral("empty.xml"));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&project, path));
    const QByteArray bytes = readBytes(path);
    QVERIFY(bytes.endsWith("<DEVICECONFIGURATION/>"));
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

    ZynProject target(nullptr);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&target, path);
    QVERIFY(target.GetSignalProcessorNames(true).isEmpty());

    QVERIFY(project.AddSignalProcessor(kOstrel616, QStringLiteral("P")));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&project, path));
    QVERIFY(readBytes(path).endsWith("</SignalProcessor>\n</DEVICECONFIGURATION>"));
}

void TestDeviceConfigurationFile::fiveBandTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("bands");
    QTest::newRow("Ostrel 616 AES") << kOstrel616Aes << 5;
    QTest::newRow("VESK 64") << kVesk64 << 5;
    QTest::newRow("Ostrel 616") << kOstrel616 << 10;
}

void TestDeviceConfigurationFile::fiveBandTypes()
{
    QFETCH(QString, type);
    QFETCH(int, bands);
    ZynProject project(nullptr);
    project.GetSettings()->applicationMode = 0;
    QVERIFY(project.AddSignalProcessor(type, QStringLiteral("P")));
    const QString path = m_dir.filePath(QStringLiteral("bands.xml"));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&project, path));
    const QByteArray bytes = readBytes(path);
    QCOMPARE(countOf(bytes, "<Output1_Frequency"), bands);
    QCOMPARE(countOf(bytes, "<Output16_Gain"), bands + 1);

    ZynProject target(nullptr);
    target.GetSettings()->applicationMode = 0;
    ZynDeviceConfigurationXMLParser().ReadXMLData(&target, path);
    const ZynParametricEqSettings* read
        = target.GetSignalProcessor(QStringLiteral("P"))->GetOutputMap()->FindChannel(3)->GetParametric();
    const ZynParametricEqSettings* held
        = project.GetSignalProcessor(QStringLiteral("P"))->GetOutputMap()->FindChannel(3)->GetParametric();
    QCOMPARE(read->GetBandCount(), 10);
    for (int k = 0; k < 10; ++k) {
        QCOMPARE(read->GetBandEnabled()[k], k < bands && held->GetBandEnabled()[k]);
        QCOMPARE(read->GetBandFrequencies()[k], k < bands ? held->GetBandFrequencies()[k] : 0.0f);
        QCOMPARE(read->GetBandwidths()[k], k < bands ? held->GetBandwidths()[k] : 0.0f);
    }
}

void TestDeviceConfigurationFile::marrickArrayRecords()
{
    ZynProject project(nullptr);
    ZynDeviceConfigurationSettings* processor = project.AddSignalProcessor(kMarrick616, QStringLiteral("M"));
    ZynProcessorArray* three = processor->GetProcessorArray(2);
    three->SetChannel(1, true);
    three->SetChannel(4, true);
    three->SetType(QStringLiteral("PELTO (8-12)"));
    three->SetCorrectionStatus(true);
    three->SetLowSize(2.5f);
    processor->GetProcessorArray(0)->SetChannelBits(0xffff);
    const QString path = m_dir.filePath(QStringLiteral("marrick.xml"));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&project, path));
    const QByteArray bytes = readBytes(path);
    QCOMPARE(countOf(bytes, "<MarrickArray3_Name>"), 16);
    QCOMPARE(countOf(bytes, "<MarrickArray3_Channel_16>"), 16);
    QCOMPARE(countOf(bytes, "<MarrickArray3_LowSize>"), 16);
    QCOMPARE(countOf(bytes, "<MarrickArray2_LowSize>"), 0);
    QCOMPARE(countOf(bytes, "Output1_HighPassFilter"), 0);

    // A file holding each record key once reads the same.
    QDomDocument dom;
    QVERIFY(dom.setContent(bytes));
    QDomElement element = dom.documentElement().firstChildElement(QStringLiteral("SignalProcessor"));
    QSet<QString> seen;
    for (QDomElement child = element.firstChildElement(); !child.isNull();) {
        const QDomElement next = child.nextSiblingElement();
        if (child.tagName().startsWith(QLatin1String("MarrickArray")) && seen.contains(child.tagName()))
            element.removeChild(child);
        seen.insert(child.tagName());
        child = next;
    }
    const QString once = m_dir.filePath(QStringLiteral("marrick-once.xml"));
    writeText(once, dom.toByteArray());
    QCOMPARE(countOf(readBytes(once), "<MarrickArray3_Name>"), 1);

    for (const QString& file : { path, once }) {
        ZynProject target(nullptr);
        ZynDeviceConfigurationXMLParser().ReadXMLData(&target, file);
        const ZynDeviceConfigurationSettings* read = target.GetSignalProcessor(QStringLiteral("M"));
        QCOMPARE(read->GetProcessorArray(2)->GetChannelBits(), quint16((1u << 1) | (1u << 4)));
        QCOMPARE(read->GetProcessorArray(0)->GetChannelBits(), quint16(0xffff));
        QCOMPARE(read->GetProcessorArray(1)->GetChannelBits(), quint16(0));
        QVERIFY(read->GetProcessorArray(2)->GetCorrectionStatus());
        QCOMPARE(read->GetProcessorArray(2)->GetLowSize(), 2.5f);
        // The Marrick high-pass name is not stored: the new processor's stands.
        QCOMPARE(read->GetOutputMap()->FindChannel(0)->GetSettings()->GetHighPassFilter(),
            QStringLiteral("2nd Order"));
    }
}

void TestDeviceConfigurationFile::velformGainsWrittenTwice()
{
    ZynProject project(nullptr);
    ZynDeviceConfigurationSettings* processor = project.AddSignalProcessor(kAldren408, QStringLiteral("A"));
    ZynShapingSettings* shaping = processor->GetOutputMap()->FindChannel(0)->GetShaping();
    shaping->SetCornerFrequencies({ 100.0f, 1000.0f, 8000.0f });
    shaping->SetBandGains({ 1.0f, 2.0f, 3.0f, 4.0f });
    shaping->SetSlopes({ "a", "b", "c" });
    const QString path = m_dir.filePath(QStringLiteral("velform.xml"));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&project, path));
    const QByteArray bytes = readBytes(path);
    QCOMPARE(countOf(bytes, "<Output1_VelformGain"), 7);
    QCOMPARE(countOf(bytes, "<Output1_VelformGain4>4</Output1_VelformGain4>"), 1);
    QCOMPARE(countOf(bytes, "<Output1_VelformGain2>2</Output1_VelformGain2>"), 2);
}

void TestDeviceConfigurationFile::columnBeamAngles()
{
    FakeMessageHandler messages;
    ZynProject project(nullptr);
    project.GetSettings()->applicationMode = 0;
    ZynDeviceConfigurationSettings* processor = project.AddSignalProcessor(kVesk32, QStringLiteral("V"));
    ZynBeamSettings* beams = processor->GetBeamSettings();
    beams->SetBeamAngles({ 5.0, 12.0 });
    beams->SetBeamSpreads({ 30.0, 9.5 });
    beams->SetMasterGain(-4.5f);
    beams->SetMasterDelay(2.0f);
    beams->SetMasterMuted(true);
    const QString path = m_dir.filePath(QStringLiteral("beams.xml"));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&project, path));
    QCOMPARE(countOf(readBytes(path), "<Output1_BeamDelay>-4.5</Output1_BeamDelay>"), 1);

    ZynProject target(nullptr);
    target.GetSettings()->applicationMode = 0;
    ZynDeviceConfigurationXMLParser().ReadXMLData(&target, path);
    const ZynBeamSettings* read = target.GetSignalProcessor(QStringLiteral("V"))->GetBeamSettings();
    const ZynBeamSettings defaults;
    QCOMPARE(read->GetBeamAngles(), QList<double>({ defaults.GetBeamAngles()[0], 12.0 }));
    QCOMPARE(read->GetBeamSpreads(), QList<double>({ 30.0, defaults.GetBeamSpreads()[1] }));
    QCOMPARE(read->GetMasterGain(), -4.5f);
    QCOMPARE(read->GetMasterDelay(), defaults.GetMasterDelay());
    QCOMPARE(read->GetMasterMuted(), defaults.GetMasterMuted());
    QVERIFY(messages.messages.empty());
}

void TestDeviceConfigurationFile::unreadableFileChangesNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("broken.xml"));
    writeText(path, document(processorElement("P1", "ALDREN 816")).left(60));
    ZynProject project(nullptr);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&project, path);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&project, m_dir.filePath(QStringLiteral("absent.xml")));
    QVERIFY(project.GetSignalProcessorNames(true).isEmpty());
}

void TestDeviceConfigurationFile::archiveSavesAndOpensProcessors()
{
    FakeMessageHandler messages;
    ZynProject source(nullptr);
    ZynDeviceConfigurationSettings* processor
        = source.AddSignalProcessor(kOstrel616, QStringLiteral("Stage"));
    processor->GetOutputMap()->FindChannel(4)->GetSettings()->SetGain(-7.5f);
    std::unique_ptr<ZynDeviceConfigurationSettings> copy = source.CreateSignalProcessor(kOstrel616, "Stage");
    auto* snapshot = new ZynDeviceSnapshot(copy.release());
    snapshot->SetSnapShotName(QStringLiteral("Before"));
    processor->SetSnapshots({ snapshot });
    QVERIFY(ZynProjectArchive().SaveTarvekFile(&source, QStringLiteral("p.tarvek"), m_dir.path()));

    ZynProject opened(nullptr);
    QVERIFY(ZynProjectArchive().OpenTarvekFile(
        &opened, QString(), m_dir.filePath(QStringLiteral("p.tarvek")), {}));
    const ZynDeviceConfigurationSettings* read = opened.GetSignalProcessor(QStringLiteral("Stage"));
    QVERIFY(read);
    QCOMPARE(read->GetOutputMap()->FindChannel(4)->GetSettings()->GetGain(), -7.5f);
    QCOMPARE(read->GetSnapshotCount(), 1);
    QCOMPARE(read->GetSnapshot(0)->GetSnapShotName(), QStringLiteral("Before"));
    QVERIFY(messages.messages.empty());
}

void TestDeviceConfigurationFile::writeToFullDevice()
{
    ZynProject project(nullptr);
    QVERIFY(project.AddSignalProcessor(kAldren816, QStringLiteral("P")));
    QVERIFY(!ZynDeviceConfigurationXMLParser().WriteXMLData(&project, QStringLiteral("/dev/full")));
    QVERIFY(!ZynDeviceConfigurationXMLParser().WriteXMLData(&project, m_dir.filePath("no/such/folder.xml")));
}

// Eleven processors with 121 snapshots each, every snapshot a few values
// away from its processor: once 266.7 MiB that the next open refused, now
// written as differences, far inside the limits, and read back with every
// value the part stores.
void TestDeviceConfigurationFile::snapshotsAtLargeCountsSaveAndOpen()
{
    FakeMessageHandler messages;
    ZynProject source(nullptr);
    QStringList types;
    for (const QString& type : kProcessorTypeList) {
        if (!kDevelopmentOnlyProducts.contains(type))
            types << type;
    }
    Randomiser r(164);
    for (int p = 0; p < 11; ++p) {
        const QString type = types.at(p % types.size());
        ZynDeviceConfigurationSettings* processor
            = source.AddSignalProcessor(type, QStringLiteral("P%1").arg(p));
        QVERIFY(processor);
        QList<ZynDeviceSnapshot*> snapshots;
        for (int id = 1; id <= 121; ++id) {
            std::unique_ptr<ZynDeviceConfigurationSettings> copy
                = source.CreateSignalProcessor(type, processor->GetDeviceName());
            copy->CopySettingsFrom(processor);
            ZynOutputChannel* output = copy->GetOutputMap()->FindChannel(id % 8);
            output->GetSettings()->SetGain(r.number(-20, 10));
            output->GetSettings()->SetDelay(r.number(0, 100));
            output->GetParametric()->SetBandGain(id % 5, r.number(-12, 12));
            auto* snapshot = new ZynDeviceSnapshot(copy.release());
            snapshot->SetSnapShotID(id);
            snapshot->SetSnapShotName(QStringLiteral("Snapshot %1").arg(id));
            snapshots.append(snapshot);
        }
        processor->SetSnapshots(snapshots);
    }
    QVERIFY(ZynProjectArchive().SaveTarvekFile(&source, QStringLiteral("large.tarvek"), m_dir.path()));
    const QString part
        = QDir(source.GetTemporaryFolder()).filePath(QStringLiteral("deviceconfiguration.xml"));
    QVERIFY2(QFileInfo(part).size() < qint64(8) << 20, qPrintable(QString::number(QFileInfo(part).size())));
    QVERIFY(ZynXmlDocument::CheckFile(part));

    ZynProject opened(nullptr);
    ZynProjectArchive archive;
    QVERIFY(archive.OpenTarvekFile(&opened, QString(), m_dir.filePath(QStringLiteral("large.tarvek")), {}));
    QVERIFY(archive.DamagedParts().isEmpty());
    QVERIFY(messages.messages.empty());
    for (int p = 0; p < 11; ++p) {
        const ZynDeviceConfigurationSettings* a = source.GetSignalProcessor(QStringLiteral("P%1").arg(p));
        const ZynDeviceConfigurationSettings* b = opened.GetSignalProcessor(QStringLiteral("P%1").arg(p));
        QVERIFY(b);
        // What the part stores (five-band types keep five of their ten bands).
        QCOMPARE(outputKeys(b), outputKeys(a));
        QCOMPARE(b->GetSnapshotCount(), 121);
        // Every snapshot's name and the values it changed, as stored; all its
        // keys for every tenth (rendering them all takes most of the test's
        // time in the instrumented builds).
        auto stored = [](double value) { return QString::number(value, 'g', 6); };
        for (int i = 0; i < 121; ++i) {
            const QString which = QStringLiteral("P%1 snapshot %2").arg(p).arg(i + 1);
            const ZynDeviceConfigurationSettings* was = a->GetSnapshot(i)->GetConfiguration();
            const ZynDeviceConfigurationSettings* is = b->GetSnapshot(i)->GetConfiguration();
            QCOMPARE(b->GetSnapshot(i)->GetSnapShotName(), a->GetSnapshot(i)->GetSnapShotName());
            const int id = i + 1;
            const ZynOutputChannel* before = was->GetOutputMap()->FindChannel(id % 8);
            const ZynOutputChannel* after = is->GetOutputMap()->FindChannel(id % 8);
            QVERIFY2(after, qPrintable(which));
            QCOMPARE(stored(after->GetSettings()->GetGain()), stored(before->GetSettings()->GetGain()));
            QCOMPARE(stored(after->GetSettings()->GetDelay()), stored(before->GetSettings()->GetDelay()));
            QCOMPARE(stored(after->GetParametric()->GetBandGains().value(id % 5)),
                stored(before->GetParametric()->GetBandGains().value(id % 5)));
            if (i % 10 == 0 || i == 120)
                QVERIFY2(outputKeys(is) == outputKeys(was), qPrintable(which));
        }
    }
}

// A snapshot lacking keys its processor writes (a PELTO array's sizes, here)
// names them, and a snapshot holding keys its processor lacks writes them.
void TestDeviceConfigurationFile::snapshotDifferencesNameMissingKeys()
{
    ZynProject source(nullptr);
    ZynDeviceConfigurationSettings* processor = source.AddSignalProcessor(kMarrick616, QStringLiteral("M"));
    processor->GetProcessorArray(2)->SetType(QStringLiteral("PELTO (8-12)"));
    processor->GetProcessorArray(2)->SetLowSize(2.5f);
    QList<ZynDeviceSnapshot*> snapshots;
    for (const char* type : { "ZYK", "PELTO (2-5)" }) {
        std::unique_ptr<ZynDeviceConfigurationSettings> copy = source.CreateSignalProcessor(kMarrick616, "M");
        copy->CopySettingsFrom(processor);
        copy->GetProcessorArray(2)->SetType(QString::fromLatin1(type));
        copy->GetProcessorArray(1)->SetType(QString::fromLatin1(type));
        snapshots.append(new ZynDeviceSnapshot(copy.release()));
    }
    processor->SetSnapshots(snapshots);
    const QString path = m_dir.filePath(QStringLiteral("differences.xml"));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&source, path));
    const QByteArray bytes = readBytes(path);
    QCOMPARE(countOf(bytes, "<SnapShotForm>differences</SnapShotForm>"), 2);
    QCOMPARE(countOf(bytes, "<SnapShotWithout>MarrickArray3_LowSize</SnapShotWithout>"), 1);
    QCOMPARE(countOf(bytes, "<MarrickArray2_LowSize>"), 1); // the second snapshot's, once

    ZynProject target(nullptr);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&target, path);
    const ZynDeviceConfigurationSettings* read = target.GetSignalProcessor(QStringLiteral("M"));
    QVERIFY(read);
    QCOMPARE(read->GetSnapshotCount(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(outputKeys(read->GetSnapshot(i)->GetConfiguration()),
            outputKeys(processor->GetSnapshot(i)->GetConfiguration()));
    }
}

// A library that drifts away from its processor, a value more at each
// snapshot, is written against the snapshot before: each element holds
// what changed, and every snapshot reads back whole. A snapshot that went
// back to the processor's values is written against the processor.
void TestDeviceConfigurationFile::snapshotsWrittenAgainstTheOneBefore()
{
    ZynProject source(nullptr);
    ZynDeviceConfigurationSettings* processor = source.AddSignalProcessor(kAldren816, QStringLiteral("A"));
    QList<ZynDeviceSnapshot*> snapshots;
    std::unique_ptr<ZynDeviceConfigurationSettings> drift = source.CreateSignalProcessor(kAldren816, "A");
    drift->CopySettingsFrom(processor);
    const int count = 200;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<ZynDeviceConfigurationSettings> copy = source.CreateSignalProcessor(kAldren816, "A");
        if (i == count / 2) {
            copy->CopySettingsFrom(processor);
        } else {
            ZynOutputChannel* output = drift->GetOutputMap()->FindChannel(i % 16);
            output->GetParametric()->SetBandGain((i / 16) % 10, float(i % 12) - 6.5f);
            output->GetSettings()->SetLabel(QStringLiteral("Step %1").arg(i));
            copy->CopySettingsFrom(drift.get());
        }
        auto* snapshot = new ZynDeviceSnapshot(copy.release());
        snapshot->SetSnapShotID(i + 1);
        snapshot->SetSnapShotName(QStringLiteral("S%1").arg(i));
        snapshots.append(snapshot);
    }
    processor->SetSnapshots(snapshots);
    const QString path = m_dir.filePath(QStringLiteral("drift.xml"));
    QVERIFY(ZynDeviceConfigurationXMLParser().WriteXMLData(&source, path));
    const QByteArray bytes = readBytes(path);
    QCOMPARE(countOf(bytes, "<SnapShotForm>previous differences</SnapShotForm>"), count - 3);
    QCOMPARE(countOf(bytes, "<SnapShotForm>differences</SnapShotForm>"), 3);
    // The processor's keys and, per snapshot, its five texts and form and
    // at most the two values it changed (the one written against the
    // processor: none; the one after it: every value the drift had).
    QVERIFY2(bytes.count("</") < 2 * 2816 + count * 8, qPrintable(QString::number(bytes.count("</"))));

    ZynProject target(nullptr);
    ZynDeviceConfigurationXMLParser().ReadXMLData(&target, path);
    const ZynDeviceConfigurationSettings* read = target.GetSignalProcessor(QStringLiteral("A"));
    QVERIFY(read);
    QCOMPARE(read->GetSnapshotCount(), count);
    for (int i = 0; i < count; ++i) {
        QCOMPARE(read->GetSnapshot(i)->GetSnapShotName(), QStringLiteral("S%1").arg(i));
        QVERIFY2(outputKeys(read->GetSnapshot(i)->GetConfiguration())
                == outputKeys(processor->GetSnapshot(i)->GetConfiguration()),
            qPrintable(QString::number(i)));
    }
    // One snapshot read alone finds the elements it was written against.
    QDomDocument document;
    QVERIFY(ZynXmlDocument::ParseFile(path, document));
    ZynProject single(nullptr);
    QVERIFY(single.AddSignalProcessor(kAldren816, QStringLiteral("A")));
    ZynDeviceConfigurationXMLParser::ReadSnapshot(document.elementsByTagName("SNAPSHOT"), &single, count - 1);
    QCOMPARE(single.GetSignalProcessor(QStringLiteral("A"))->GetSnapshotCount(), 1);
    QCOMPARE(outputKeys(single.GetSignalProcessor(QStringLiteral("A"))->GetSnapshot(0)->GetConfiguration()),
        outputKeys(processor->GetSnapshot(count - 1)->GetConfiguration()));
}

// More snapshots of one processor than a processor may hold refuse the
// open with a message that says so, before anything is read.
void TestDeviceConfigurationFile::snapshotsBeyondTheBoundRefuseTheOpen()
{
    const int count = ZynDeviceConfigurationSettings::MaxStoredSnapshots + 1;
    QByteArray body = processorElement("Amp", "ALDREN 816");
    for (int i = 0; i < count; ++i)
        body += snapshotElement("Amp", "ALDREN 816", i);
    const QString path = m_dir.filePath(QStringLiteral("deviceconfiguration.xml"));
    writeText(path, document(body));
    ZynProject project(nullptr);
    QString reason;
    try {
        ZynDeviceConfigurationXMLParser().ReadXMLData(&project, path);
    } catch (const ZynPartRefused& refused) {
        reason = refused.reason;
    }
    QVERIFY2(reason.contains(QStringLiteral("%1 snapshots of the processor \"Amp\", more than the %2")
                                 .arg(count)
                                 .arg(ZynDeviceConfigurationSettings::MaxStoredSnapshots)),
        qPrintable(reason));
    QVERIFY(project.GetSignalProcessorNames(true).isEmpty());

    // The open says why and keeps nothing.
    const QString archivePath = m_dir.filePath(QStringLiteral("many.tarvek"));
    makeZip(archivePath, { { "project.xml", "<TARVEK3D/>" }, { "deviceconfiguration.xml", document(body) } });
    FakeMessageHandler messages;
    ZynProject opened(nullptr);
    ZynProjectArchive archive;
    QVERIFY(!archive.OpenTarvekFile(&opened, QString(), archivePath, {}));
    QVERIFY2(archive.ErrorText().contains(QStringLiteral("deviceconfiguration.xml")),
        qPrintable(archive.ErrorText()));
    QVERIFY(archive.ErrorText().contains(QStringLiteral("more than the 4000 that a processor may hold")));
}

QTEST_GUILESS_MAIN(TestDeviceConfigurationFile)
#include "tst_deviceconfiguration.moc"
