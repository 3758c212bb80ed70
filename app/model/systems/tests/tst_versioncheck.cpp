// The start-up version check: version comparison, processing of a release
// description against the stored copy, and the remembered notices.
#include "SpeakerDataTestFiles.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/systems/ZynVersionCheck.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace SpeakerDataTestFiles;

namespace {

QVariant notice(const QString& key)
{
    return QSettings(ZynVersionCheck::NoticeFilePath(), QSettings::IniFormat).value(key);
}

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void isLowerVersion_data();
    void isLowerVersion();
    void processVersionFile_data();
    void processVersionFile();
    void storedVersionNotNewerIsForgotten();
    void developerCopyRaisesTheBar();

private:
    QString incomingPath() const { return ZynUISettings::GetInstance()->getAppTempDir() + "/incoming.json"; }
};

void TestVersionCheck::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynLogWriter::GetWriter()->Init();
    QCOMPARE(ZynVersionCheck::RunningVersion(), QString("1.26.1"));
}

void TestVersionCheck::init()
{
    const QString appData = ZynUISettings::GetInstance()->getAppDataLocalDir();
    for (const char* name : { "latest-version.json", "dev-latest-version.json", "updateAvailable.ini" })
        QFile::remove(appData + "/" + name);
    ZynUISettings::GetInstance()->setDefaultMeshType(ZYN_RECURSIVE_MESH);
}

void TestVersionCheck::isLowerVersion_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("lower");
    QTest::newRow("shorter padded") << "1.26"
                                    << "1.26.1" << true;
    QTest::newRow("trailing zero equal") << "1.26.0"
                                         << "1.26" << false;
    QTest::newRow("equal texts") << "3"
                                 << "3" << false;
    QTest::newRow("empty counts as 0") << ""
                                       << "1" << true;
    QTest::newRow("numeric, not textual") << "2.0"
                                          << "10.0" << true;
    QTest::newRow("not a number counts as 0") << "1.a"
                                              << "1.0" << false;
    QTest::newRow("higher") << "1.27"
                            << "1.26.9" << false;
}

void TestVersionCheck::isLowerVersion()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, lower);
    QCOMPARE(ZynVersionCheck::IsLowerVersion(a, b), lower);
}

void TestVersionCheck::processVersionFile_data()
{
    QTest::addColumn<QByteArray>("stored"); // empty: no stored copy
    QTest::addColumn<QByteArray>("incoming");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("version"); // notice and signal, empty: none
    QTest::addColumn<QString>("loudspeakers");
    QTest::addColumn<int>("meshType");
    const QByteArray stored3 = R"({"fileVersion":"3","tarvek3dVersion":"1.20"})";
    QTest::newRow("same file version") << stored3
                                       << QByteArray(R"({"fileVersion":"3","tarvek3dVersion":"2.0",)"
                                                     R"("newLoudspeakers":"KT-9","meshType":"VTK"})")
                                       << false << ""
                                       << "" << int(ZYN_RECURSIVE_MESH);
    QTest::newRow("newer description and version")
        << stored3 << QByteArray(R"({"fileVersion":"3.1","tarvek3dVersion":"1.27"})") << true << "1.27"
        << "" << int(ZYN_RECURSIVE_MESH);
    QTest::newRow("version equal to the running one")
        << stored3
        << QByteArray(R"({"fileVersion":"3.1","tarvek3dVersion":"1.26.1",)"
                      R"("newLoudspeakers":"KT-9, JOR-2","meshType":"Traditional"})")
        << true << ""
        << "KT-9, JOR-2" << int(ZYN_TRADITIONAL_MESH);
    QTest::newRow("mesh type VTK") << stored3 << QByteArray(R"({"fileVersion":"3.1","meshType":"VTK"})")
                                   << true << ""
                                   << "" << int(ZYN_VTK_MESH);
    QTest::newRow("mesh type in lower case")
        << stored3 << QByteArray(R"({"fileVersion":"3.1","meshType":"vtk"})") << true << ""
        << "" << int(ZYN_RECURSIVE_MESH);
    QTest::newRow("markup in the version")
        << stored3 << QByteArray(R"({"fileVersion":"3.1","tarvek3dVersion":"99.0<a href=x>"})") << true << ""
        << "" << int(ZYN_RECURSIVE_MESH);
    QTest::newRow("line break after the version")
        << stored3 << QByteArray(R"({"fileVersion":"3.1","tarvek3dVersion":"99.0\n"})") << true << ""
        << "" << int(ZYN_RECURSIVE_MESH);
    QTest::newRow("invalid JSON") << stored3 << QByteArray(R"({"fileVersion":"4", "tarvek3dVersion":)")
                                  << false << ""
                                  << "" << int(ZYN_RECURSIVE_MESH);
    QTest::newRow("no stored copy") << QByteArray()
                                    << QByteArray(R"({"fileVersion":"1","tarvek3dVersion":"2"})") << true
                                    << "2"
                                    << "" << int(ZYN_RECURSIVE_MESH);
    QTest::newRow("invalid JSON, no stored copy") << QByteArray() << QByteArray("not json") << false << ""
                                                  << "" << int(ZYN_RECURSIVE_MESH);
}

void TestVersionCheck::processVersionFile()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, incoming);
    QFETCH(bool, taken);
    QFETCH(QString, version);
    QFETCH(QString, loudspeakers);
    QFETCH(int, meshType);
    if (!stored.isEmpty())
        writeFile(ZynVersionCheck::StoredCopyPath(), stored);
    writeFile(incomingPath(), incoming);

    ZynVersionCheck check;
    QSignalSpy versionSpy(&check, &ZynVersionCheck::newVersionAvailable);
    QSignalSpy speakersSpy(&check, &ZynVersionCheck::newSpeakerFilesAvailable);
    check.processVersionFile(incomingPath());

    QCOMPARE(readFile(ZynVersionCheck::StoredCopyPath()),
        taken ? incoming : (stored.isEmpty() ? QByteArray("<missing>") : stored));
    QCOMPARE(notice("tarvek3dVersion").toString(), version);
    QCOMPARE(notice("newLoudspeakers").toString(), loudspeakers);
    QCOMPARE(versionSpy.size(), version.isEmpty() ? 0 : 1);
    if (!version.isEmpty())
        QCOMPARE(versionSpy.at(0).at(0).toString(), version);
    QCOMPARE(speakersSpy.size(), loudspeakers.isEmpty() ? 0 : 1);
    if (!loudspeakers.isEmpty())
        QCOMPARE(speakersSpy.at(0).at(0).toString(), loudspeakers);
    QCOMPARE(int(ZynUISettings::GetInstance()->getDefaultMeshType()), meshType);
    // The stored copy is written whole through a temporary file.
    QCOMPARE(QDir(ZynUISettings::GetInstance()->getAppDataLocalDir())
                 .entryList({ "latest-version.json*" }, QDir::Files | QDir::Hidden)
                 .size(),
        taken || !stored.isEmpty() ? 1 : 0);
}

void TestVersionCheck::storedVersionNotNewerIsForgotten()
{
    ZynVersionCheck check;
    {
        QSettings notices(ZynVersionCheck::NoticeFilePath(), QSettings::IniFormat);
        notices.setValue("tarvek3dVersion", "1.27.0");
        notices.setValue("newLoudspeakers", "KT-9");
    }
    QCOMPARE(check.GetAvailableVersion(), QString("1.27.0"));
    QCOMPARE(check.GetNewLoudspeakers(), QString("KT-9"));

    // After an upgrade to the noticed version the notice goes.
    QSettings(ZynVersionCheck::NoticeFilePath(), QSettings::IniFormat).setValue("tarvek3dVersion", "1.26.1");
    QCOMPARE(check.GetAvailableVersion(), QString());
    QVERIFY(!notice("tarvek3dVersion").isValid());
    QCOMPARE(check.GetNewLoudspeakers(), QString("KT-9"));

    check.ClearNewLoudspeakers();
    QVERIFY(!notice("newLoudspeakers").isValid());
    QSettings(ZynVersionCheck::NoticeFilePath(), QSettings::IniFormat).setValue("tarvek3dVersion", "2");
    check.ClearAvailableVersion();
    QCOMPARE(check.GetAvailableVersion(), QString());
}

void TestVersionCheck::developerCopyRaisesTheBar()
{
    const QByteArray developer = R"({"fileVersion":"5","tarvek3dVersion":"1.30"})";
    writeFile(ZynUISettings::GetInstance()->getAppDataLocalDir() + "/dev-latest-version.json", developer);
    ZynVersionCheck check;
    check.ProcessDeveloperCopy();
    QCOMPARE(readFile(ZynVersionCheck::StoredCopyPath()), developer);
    QCOMPARE(check.GetAvailableVersion(), QString("1.30"));

    // A later description must be higher still.
    writeFile(incomingPath(), R"({"fileVersion":"4.9","tarvek3dVersion":"1.40"})");
    check.processVersionFile(incomingPath());
    QCOMPARE(check.GetAvailableVersion(), QString("1.30"));
}

QTEST_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
