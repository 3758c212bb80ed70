// Physical data files: line rules, unit conversion, versioned keys, format
// errors and the C-locale number reading.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include "tests/support/NearCompare.h"

#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <locale>
#include <stdexcept>

class TestPhysicalData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lineTable_data();
    void lineTable();
    void versionedKeys_data();
    void versionedKeys();
    void emptyLineEndsReading();
    void textWithoutKeysIsNoRecord_data();
    void textWithoutKeysIsNoRecord();
    void germanLocaleReadsTheSame();
    void fileErrors();
    void overflowingValueRefusesFile_data();
    void overflowingValueRefusesFile();
    void anchorPoints();

private:
    static QString logText();
    QTemporaryDir m_dir;
};

void TestPhysicalData::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

QString TestPhysicalData::logText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

using Getter = std::function<ZynPoint3(const ZynSpeakerPhysicalData&)>;
Q_DECLARE_METATYPE(Getter)
Q_DECLARE_METATYPE(ZynPoint3)

void TestPhysicalData::lineTable_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Getter>("field");
    QTest::addColumn<ZynPoint3>("expected");
    QTest::newRow("point in inches") << QByteArray("LAP-FLT : 1 2 3")
                                     << Getter([](auto& r) { return r.LAP_FLT; })
                                     << ZynPoint3 { 25.4, 50.8, 76.2 };
    QTest::newRow("pounds") << QByteArray("Weight : 220.46232402") << Getter([](auto& r) {
        return ZynPoint3 { r.Weight, 0, 0 };
    }) << ZynPoint3 { 100, 0, 0 };
    QTest::newRow("centre line in degrees")
        << QByteArray("CL-XYZ : 0 5 90") << Getter([](auto& r) { return r.CL_XYZ; })
        << ZynPoint3 { 0, 5, 90 };
    QTest::newRow("current unconverted") << QByteArray("EC-MC230 : 1.9") << Getter([](auto& r) {
        return ZynPoint3 { r.EC_MC230, 0, 0 };
    }) << ZynPoint3 { 1.9, 0, 0 };
    QTest::newRow("depth and rear anchor") << QByteArray("Depth : 20") << Getter([](auto& r) {
        return r.GetAnchorPoint(ZYN_ANCHOR_REAR_OF_LOUDSPEAKER);
    }) << ZynPoint3 { -508, 0, 0 };
    QTest::newRow("no blank before colon") << QByteArray("Weight: 5") << Getter([](auto& r) {
        return ZynPoint3 { r.Weight, 0, 0 };
    }) << ZynPoint3 { 0, 0, 0 };
    QTest::newRow("bad number ends the line")
        << QByteArray("LAP-FLT : 1 x 3") << Getter([](auto& r) { return r.LAP_FLT; })
        << ZynPoint3 { 25.4, 0, 0 };
    QTest::newRow("carriage return dropped")
        << QByteArray("GRP-B-AP1 : 1 1 1\r") << Getter([](auto& r) { return r.GRP_B_AP1; })
        << ZynPoint3 { 25.4, 25.4, 25.4 };
}

void TestPhysicalData::lineTable()
{
    QFETCH(QByteArray, line);
    QFETCH(Getter, field);
    QFETCH(ZynPoint3, expected);
    // A known key of its own keeps a row whose line is ignored a record.
    const auto record = ZynSpeakerPhysicalData::Parse("# comment\nRear Width : 1\n" + line + "\n", "mem.phy");
    const ZynPoint3 value = field(*record);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(qAbs(value[i] - expected[i]) < 1e-9, qPrintable(QString::number(value[i])));
}

void TestPhysicalData::versionedKeys_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("fosbX");
    QTest::addColumn<int>("version");
    QTest::newRow("unversioned") << QByteArray("GRP-FOSB-AP1 : 1 0 0\nphy file version: 3\n") << 0.0 << 0;
    QTest::newRow("version 2") << QByteArray("phy file version : 2\nGRP-FOSB-AP1 : 1 0 0\n") << 25.4 << 2;
    QTest::newRow("version text in a comment")
        << QByteArray("# phy file version : 7\nGRP-FOSB-AP1 : 1 0 0\n") << 25.4 << 0;
}

void TestPhysicalData::versionedKeys()
{
    QFETCH(QByteArray, text);
    QFETCH(double, fosbX);
    QFETCH(int, version);
    const auto record = ZynSpeakerPhysicalData::Parse("Depth : 1\n" + text, "mem.phy");
    QCOMPARE(record->GRP_FOSB_AP1[0], fosbX);
    QCOMPARE(record->version, version);
}

void TestPhysicalData::emptyLineEndsReading()
{
    const QString path = m_dir.filePath("gap.phy");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Depth : 10\n\nWeight : 22.046232402\n");
    file.close();
    const auto record = ZynSpeakerDataStore::ParsePhysicalDataFile(path);
    QVERIFY(record);
    QCOMPARE(record->Depth, 254.0);
    QCOMPARE(record->Weight, 0.0);
    QVERIFY(logText().contains(path + " File is not in proper format"));
}

void TestPhysicalData::textWithoutKeysIsNoRecord_data()
{
    QTest::addColumn<QByteArray>("text");
    QByteArray garbage;
    for (int i = 0; i < 512; ++i)
        garbage.append(char((i * 7919 + 13) % 256));
    QTest::newRow("deciphered with the wrong passphrase") << garbage;
    QTest::newRow("comments and unknown keys") << QByteArray("# phy file version : 2\nColour : 1 2 3\n");
    QTest::newRow("versioned key in an unversioned file") << QByteArray("GRP-FOSB-AP1 : 1 0 0\n");
    QTest::newRow("empty") << QByteArray();
}

void TestPhysicalData::textWithoutKeysIsNoRecord()
{
    QFETCH(QByteArray, text);
    const QString path = m_dir.filePath(QString("nokeys-%1.phy").arg(QTest::currentDataTag()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    QVERIFY(!ZynSpeakerDataStore::ParsePhysicalDataFile(path));
    QCOMPARE(logText().count(path + " holds no physical data: file ignored"), 1);
}

void TestPhysicalData::germanLocaleReadsTheSame()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C and C++ global locales follow the user's where it is installed.
    const std::string savedC = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const std::locale savedCpp;
    try {
        std::locale::global(std::locale("de_DE.UTF-8"));
    } catch (const std::runtime_error&) { }
    const auto record
        = ZynSpeakerPhysicalData::Parse("Weight : 220.46232402\nLAP-FLT : 1.5 2 3\n", "mem.phy");
    std::locale::global(savedCpp);
    std::setlocale(LC_ALL, savedC.c_str());
    QLocale::setDefault(previous);
    TARVEK_COMPARE_NEAR(record->Weight, 100.0, 1e-9);
    QCOMPARE(record->LAP_FLT[0], 38.1);
}

void TestPhysicalData::fileErrors()
{
    const QString missing = m_dir.filePath("missing.phy");
    QVERIFY(!ZynSpeakerDataStore::ParsePhysicalDataFile(missing));
    QVERIFY(logText().contains(missing + " file does not exists"));

    const QString mic = ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Speaker Data/Mic_Object.phy";
    QFile file(mic);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Depth : 10\n");
    file.close();
    QVERIFY(!ZynSpeakerDataStore::ParsePhysicalDataFile(mic));
    QFile::remove(mic);
}

void TestPhysicalData::overflowingValueRefusesFile_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("refused");
    // Finite in inches, infinite in millimetres.
    QTest::newRow("point") << QByteArray("LAP-FLT : 1 1e308 3") << true;
    QTest::newRow("length") << QByteArray("Depth : -8e307") << true;
    QTest::newRow("largest that converts") << QByteArray("Depth : 7e306") << false;
    QTest::newRow("unreadable number reads as 0") << QByteArray("Weight : 1e999") << false;
}

void TestPhysicalData::overflowingValueRefusesFile()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, refused);
    const QString path = m_dir.filePath("huge.phy");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Weight : 10\n" + line + "\nCoG : 1 2 3\n");
    file.close();
    const auto record = ZynSpeakerDataStore::ParsePhysicalDataFile(path);
    QCOMPARE(!record, refused);
    if (refused)
        QVERIFY(logText().contains(path + " File is refused: the value of "));
    else
        QCOMPARE(record->CoG[0], 25.4);
}

void TestPhysicalData::anchorPoints()
{
    const auto record = ZynSpeakerPhysicalData::Parse("LAP-RRB : 1 2 3\nCRDM : 0 0 1\n", "mem.phy");
    const ZynPoint3 rrb = record->GetAnchorPoint(ZYN_ANCHOR_REAR_RIGHT_BOTTOM);
    QVERIFY(qAbs(rrb[2] - 76.2) < 1e-9 && rrb[0] == 25.4 && rrb[1] == 50.8);
    QCOMPARE(record->GetAnchorPoint(ZYN_ANCHOR_CRDM), (ZynPoint3 { 0, 0, 25.4 }));
    QCOMPARE(record->GetAnchorPoint(ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER), (ZynPoint3 { 0, 0, 0 }));
}

QTEST_GUILESS_MAIN(TestPhysicalData)
#include "tst_physicaldata.moc"
