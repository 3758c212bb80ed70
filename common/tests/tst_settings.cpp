// Application settings: first start, persistence, file variants, temp folder,
// checksum, version text and a failed save.
#include "common/ZynCryptFile.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The tests share one settings file on disk and the single ZynUISettings object. init drops both
// before each test, and a resetInstanceForTesting inside a test plays the part of a restart: the
// next GetInstance has to read everything back from the file.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void firstStart();
    void saveAndReload();
    void fileVariants_data();
    void fileVariants();
    void undecipherableFileGivesDefaults();
    void deeplyNestedFileGivesDefaults();
    void damagedFileIsKeptBesideTheNewOne();
    void historySizeText_data();
    void historySizeText();
    void recentList();
    void checksum();
    void versionText_data();
    void versionText();
    void privateTempFolder();
    void failedSaveKeepsOldFile();
    void regenerateUserId();
    void webPageAddresses();
    void catalogApiSettings();

private:
    QString settingsPath() const;
    void writeSettings(const QByteArray& xml);
    QByteArray readSettings();
};

// Runs once, before the first init. The key has to be fixed before any file is handled, since
// writeSettings and readSettings use ZynMachineKey::key() and the settings object must be able to
// read what they write.
void TestSettings::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test-machine-key");
}

// Qt Test calls this before each test and each data row. Without the reset, GetInstance would go
// on returning the object of the previous test and its values; the limit is set back here too, in
// case a test ended early.
void TestSettings::init()
{
    ZynUISettings::resetInstanceForTesting();
    ZynUISettings::setWriteLimitForTesting(-1);
    QFile::remove(settingsPath());
    QFile::remove(settingsPath() + ".damaged");
}

QString TestSettings::settingsPath() const
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/settings.xml";
}

// Puts the given XML on disk, enciphered with the key in use. The folder is made first because a
// test may write before the settings object exists. A failed check returns only from this helper,
// not from the calling test, which goes on.
void TestSettings::writeSettings(const QByteArray& xml)
{
    QDir().mkpath(QFileInfo(settingsPath()).path());
    ZynCryptFile file(settingsPath(), ZynMachineKey::key());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.writeData(xml.constData(), xml.size()), qint64(xml.size()));
    file.close();
}

QByteArray TestSettings::readSettings()
{
    ZynCryptFile file(settingsPath(), ZynMachineKey::key());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void TestSettings::firstStart()
{
    ZynUISettings* s = ZynUISettings::GetInstance();
    QVERIFY(s->getAppDataLocalDir().startsWith(QDir::homePath())
        || s->getAppDataLocalDir().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    QCOMPARE(s->getDistanceUnit(), QString("Meters"));
    QCOMPARE(s->getWeightUnit(), QString("Kilograms"));
    QCOMPARE(s->getTemperatureUnit(), QString("Celcius"));
    QCOMPARE(s->getPressureUnit(), QString("Millibars"));
    QCOMPARE(s->getApplicationMode(), QString("PUBLIC"));
    QCOMPARE(s->getHistorySize(), 100);
    QCOMPARE(s->getDefaultMeshType(), ZYN_VTK_MESH);
    QVERIFY(s->GetShowWelcomePage());
    QVERIFY(s->GetRecentProjectList().isEmpty());
    QVERIFY(s->GetTemplateList().isEmpty());
    QCOMPARE(s->decimation, 4.0);
    QCOMPARE(s->sourcesPerChunk, 5);
    QCOMPARE(s->getUserHomeDirPath(), QDir::homePath() + "/Tarvek 3D");
    // These folders must exist as soon as GetInstance has returned; the test has not saved
    // anything yet.
    for (const QString& folder :
        { s->getAppSpeakerDataDir(), s->getAudioDataDir(), s->getAppDataLocalDir() + "/Projects",
            s->getAppDataLocalDir() + "/Help", s->getUserHomeDirPath() + "/Logs" })
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));

    s->SaveSettings();
    const QByteArray xml = readSettings();
    QVERIFY(xml.contains("<DistanceUnit>Meters</DistanceUnit>"));
    QVERIFY(xml.contains("<meshType>vtkMesh</meshType>"));
    // The list's tag is searched without its closing bracket, so that an empty element and one
    // with content both match.
    QVERIFY(xml.indexOf("<UISettings>") < xml.indexOf("<RecentProjectList"));
    // The file on disk is enciphered.
    QFile raw(settingsPath());
    // Read with a plain QFile, not ZynCryptFile, to see the stored bytes; TARVEK3D is the root
    // element's name and would show in unenciphered XML.
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains("TARVEK3D"));
}

// Units, welcome flag, mode, history size and mesh type are set to other values than the defaults
// in firstStart, so one that was not saved or not read back shows up.
void TestSettings::saveAndReload()
{
    QTemporaryDir projects;
    const QString project = projects.filePath("Club.tarvek");
    // The project must exist on disk, as the list drops missing files on loading (see recentList).
    // The temporary QFile closes at the end of the statement and leaves an empty file behind.
    QFile(project).open(QIODevice::WriteOnly);

    ZynUISettings* s = ZynUISettings::GetInstance();
    s->SetDistanceUnit("Feet");
    s->SetWeightUnit("Pounds");
    s->SetTemperatureUnit("Farenheit");
    s->SetPressureUnit("Pascals");
    s->SetShowWelcomePage(false);
    s->setApplicationMode("IN_HOUSE");
    s->setHistorySize(42);
    s->setDefaultMeshType(ZYN_TRADITIONAL_MESH);
    s->SetEnableDebugLogs(true);
    s->AddToRecentList(project);
    s->SaveSettings();

    // Without the reset the checks would see the values still in memory and prove nothing about
    // the file.
    ZynUISettings::resetInstanceForTesting();
    s = ZynUISettings::GetInstance();
    QCOMPARE(s->getDistanceUnit(), QString("Feet"));
    QCOMPARE(s->getWeightUnit(), QString("Pounds"));
    QCOMPARE(s->getTemperatureUnit(), QString("Farenheit"));
    QCOMPARE(s->getPressureUnit(), QString("Pascals"));
    QVERIFY(!s->GetShowWelcomePage());
    QCOMPARE(s->getApplicationMode(), QString("IN_HOUSE"));
    QCOMPARE(s->getHistorySize(), 42);
    QCOMPARE(s->getDefaultMeshType(), ZYN_TRADITIONAL_MESH);
    QVERIFY(s->GetEnableDebugLogs());
    QCOMPARE(s->GetRecentProjectList(), QStringList { project });
}

void TestSettings::fileVariants_data()
{
    QTest::addColumn<QByteArray>("ui");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("mesh");
    // The file says Pounds, yet Kilograms is expected: an empty distance unit brings back the
    // default weight unit as well.
    QTest::newRow("empty distance gives default units") << QByteArray(
        "<DistanceUnit></DistanceUnit><WeightUnit>Pounds</WeightUnit><ApplicationMode>PUBLIC</"
        "ApplicationMode>") << "Meters"
                                                        << "Kilograms"
                                                        << "PUBLIC" << int(ZYN_VTK_MESH);
    // A readable file without a mode gives an empty text, whereas a first start gives PUBLIC.
    QTest::newRow("no mode gives empty mode")
        << QByteArray("<DistanceUnit>Feet</DistanceUnit><WeightUnit>Pounds</WeightUnit>") << "Feet"
        << "Pounds"
        << "" << int(ZYN_VTK_MESH);
    QTest::newRow("mixedMesh reads as vtkMesh")
        << QByteArray("<ApplicationMode>DEVELOPMENT</ApplicationMode><meshType>mixedMesh</meshType>")
        << "Meters"
        << "Kilograms"
        << "DEVELOPMENT" << int(ZYN_VTK_MESH);
    QTest::newRow("traditional mesh") << QByteArray("<meshType>traditionalMesh</meshType>") << "Meters"
                                      << "Kilograms"
                                      << "" << int(ZYN_TRADITIONAL_MESH);
}

void TestSettings::fileVariants()
{
    QFETCH(QByteArray, ui);
    QFETCH(QString, distance);
    QFETCH(QString, weight);
    QFETCH(QString, mode);
    QFETCH(int, mesh);
    writeSettings("<?xml version=\"1.0\"?><TARVEK3D><UISettings>" + ui
        + "</UISettings><RecentProjectList/></TARVEK3D>");
    ZynUISettings* s = ZynUISettings::GetInstance();
    QCOMPARE(s->getDistanceUnit(), distance);
    QCOMPARE(s->getWeightUnit(), weight);
    QCOMPARE(s->getApplicationMode(), mode);
    QCOMPARE(int(s->getDefaultMeshType()), mesh);
    // Saving writes the name of the type now held, so the mixedMesh that was read as vtkMesh must
    // be gone from the file.
    s->SaveSettings();
    QVERIFY(!readSettings().contains("mixedMesh"));
}

void TestSettings::undecipherableFileGivesDefaults()
{
    // Written under another machine's key: deciphers to noise, parse fails.
    QDir().mkpath(QFileInfo(settingsPath()).path());
    ZynCryptFile other(settingsPath(), "another machine");
    QVERIFY(other.open(QIODevice::WriteOnly));
    const QByteArray xml("<TARVEK3D><UISettings><DistanceUnit>Feet</DistanceUnit></UISettings></TARVEK3D>");
    other.writeData(xml.constData(), xml.size());
    other.close();
    ZynUISettings* s = ZynUISettings::GetInstance();
    QCOMPARE(s->getDistanceUnit(), QString("Meters"));
    // PUBLIC shows that the file counts as absent: one that parses but names no mode would give an
    // empty text.
    QCOMPARE(s->getApplicationMode(), QString("PUBLIC"));
    QVERIFY(s->GetShowWelcomePage());
}

void TestSettings::deeplyNestedFileGivesDefaults()
{
    // Crashed every start-up while the DOM parser recursed through it.
    const int depth = 30000;
    // The nesting is balanced, 30000 opening and 30000 closing tags, so depth alone is the reason
    // to refuse the file. Feet and the welcome flag 0 stand before it; the defaults below show
    // that nothing read ahead of the deep part is kept.
    writeSettings(
        "<TARVEK3D><UISettings><DistanceUnit>Feet</DistanceUnit><ShowWelcomePage>0</ShowWelcomePage>"
        + QByteArray("<a>").repeated(depth) + QByteArray("</a>").repeated(depth)
        + "</UISettings></TARVEK3D>");
    ZynUISettings* s = ZynUISettings::GetInstance();
    QCOMPARE(s->getDistanceUnit(), QString("Meters"));
    QVERIFY(s->GetShowWelcomePage());
    QCOMPARE(s->getHistorySize(), 100);
}

// A file cut short gives the defaults; the damaged file stays beside the one
// the next save writes.
void TestSettings::damagedFileIsKeptBesideTheNewOne()
{
    // The repeated element is filler. The XML has 55 + 200 * 22 + 24 = 4479 bytes, so a cut at
    // half falls among the LogLevel elements, well after Feet; Meters below then means that the
    // part before the cut was not used.
    writeSettings("<TARVEK3D><UISettings><DistanceUnit>Feet</DistanceUnit>"
        + QByteArray("<LogLevel>1</LogLevel>").repeated(200) + "</UISettings></TARVEK3D>");
    QFile file(settingsPath());
    QVERIFY(file.resize(file.size() / 2));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray damaged = file.readAll();
    file.close();
    ZynUISettings* s = ZynUISettings::GetInstance();
    QCOMPARE(s->getDistanceUnit(), QString("Meters"));
    QFile copy(settingsPath() + ".damaged");
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), damaged);
    QCOMPARE(
        copy.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    copy.close();
    s->SaveSettings();
    QVERIFY(readSettings().contains("<DistanceUnit>Meters</DistanceUnit>"));
    // Opened anew so that reading starts at the beginning; the save must have left the copy
    // untouched.
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), damaged);
}

void TestSettings::historySizeText_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<int>("size");
    // Text that is no number must not be stored as 0, which is a valid size of its own (fourth
    // row).
    QTest::newRow("not a number keeps 100") << QByteArray("<historySize>lots</historySize>") << 100;
    QTest::newRow("empty keeps 100") << QByteArray("<historySize/>") << 100;
    QTest::newRow("negative never trims") << QByteArray("<historySize>-1</historySize>") << -1;
    QTest::newRow("0 keeps no history") << QByteArray("<historySize>0</historySize>") << 0;
    QTest::newRow("number") << QByteArray("<historySize>7</historySize>") << 7;
}

void TestSettings::historySizeText()
{
    QFETCH(QByteArray, element);
    QFETCH(int, size);
    writeSettings("<TARVEK3D><UISettings>" + element + "</UISettings></TARVEK3D>");
    QCOMPARE(ZynUISettings::GetInstance()->getHistorySize(), size);
}

void TestSettings::recentList()
{
    QTemporaryDir dir;
    QStringList paths;
    for (const char* name : { "a.tarvek", "b.tarvek", "c.tarvek" }) {
        paths << dir.filePath(name);
        QFile(paths.last()).open(QIODevice::WriteOnly);
    }
    ZynUISettings* s = ZynUISettings::GetInstance();
    for (const QString& p : paths)
        s->AddToRecentList(p);
    // Adding a path that is already listed moves it to the end instead of doubling it: a, b, c
    // becomes a, c, b.
    s->AddToRecentList(paths[1]);
    QCOMPARE(s->GetRecentProjectList(), (QStringList { paths[0], paths[2], paths[1] }));
    s->SaveSettings();

    // Deleted after the save, so the saved list still names c and the reload has to leave it out:
    // a, c, b becomes a, b.
    QFile::remove(paths[2]);
    ZynUISettings::resetInstanceForTesting();
    s = ZynUISettings::GetInstance();
    QCOMPARE(s->GetRecentProjectList(), (QStringList { paths[0], paths[1] }));
    s->RemoveFromRecentList(paths[0]);
    QCOMPARE(s->GetRecentProjectList(), QStringList { paths[1] });
    s->RemoveAllfromRecentList();
    QVERIFY(s->GetRecentProjectList().isEmpty());
}

void TestSettings::checksum()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath("empty");
    QFile(empty).open(QIODevice::WriteOnly);
    // An empty file still has a checksum of four characters, while an empty path and a missing
    // file both give a null string; a caller can thus tell the cases apart.
    QCOMPARE(ZynUISettings::GetFileChecksum(empty), QString("d41d"));
    QVERIFY(ZynUISettings::GetFileChecksum(QString()).isNull());
    QVERIFY(ZynUISettings::GetFileChecksum(dir.filePath("missing")).isNull());
}

void TestSettings::versionText_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("expected");
    // The minor number decides: 26 is even and adds nothing, 27 is odd and adds BETA. The two
    // spaces in the date are the form __DATE__ has for days below 10.
    QTest::newRow("even minor") << "1.26.1"
                                << "Tarvek 3D Version 1.26.1 Build 8137 Dec  5 2026";
    QTest::newRow("odd minor") << "1.27.0"
                               << "Tarvek 3D Version 1.27.0 Build 8137 Dec  5 2026 BETA";
}

void TestSettings::versionText()
{
    QFETCH(QString, version);
    QFETCH(QString, expected);
    QCOMPARE(ZynUISettings::BuildDetailedVersionString(version, "8137", "Dec  5 2026"), expected);
    QVERIFY(ZynUISettings::GetInstance()->GetDetailedVersionString().startsWith(
        "Tarvek 3D Version 1.26.1 Build 8137 "));
}

void TestSettings::privateTempFolder()
{
    // A folder planted under the old shared name must never be used or removed.
    const QString tempRoot = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // Stands for someone else's folder. victim.txt shows at the end whether cleaning up followed
    // the link into it.
    QTemporaryDir foreign;
    QFile(foreign.filePath("victim.txt")).open(QIODevice::WriteOnly);
    const QString planted = tempRoot + "/" + QCoreApplication::applicationName();
    // Clears a link left by an interrupted run, since QFile::link fails when the name is taken.
    // Removing a link leaves its target alone.
    QFile::remove(planted);
    QVERIFY(QFile::link(foreign.path(), planted));

    ZynUISettings* s = ZynUISettings::GetInstance();
    const QString temp = s->getAppTempDir();
    QVERIFY(!temp.isEmpty());
    QVERIFY(temp != planted);
    QVERIFY(!QFileInfo(temp).isSymLink());
    struct stat st;
    QCOMPARE(::stat(QFile::encodeName(temp).constData(), &st), 0);
    // stat also returns the file type in st_mode; the mask 0777 keeps the permission bits, and
    // 0700 leaves access to the owner alone. As stat follows links, the isSymLink check above is
    // needed too.
    QCOMPARE(int(st.st_mode & 0777), 0700);
    QVERIFY(QFileInfo(s->getTempSpeakerDataDir()).isDir());
    QCOMPARE(s->getTempSpeakerDataDir(), temp + "/SpeakerData");

    s->RemoveAppTempDirectory();
    QVERIFY(!QFileInfo::exists(temp));
    QVERIFY(QFileInfo::exists(foreign.filePath("victim.txt")));
    // QTemporaryDir removes the foreign folder but not this link, which would stay behind pointing
    // nowhere.
    QFile::remove(planted);
}

void TestSettings::failedSaveKeepsOldFile()
{
    ZynUISettings* s = ZynUISettings::GetInstance();
    s->SetDistanceUnit("Feet");
    s->SaveSettings();
    const QByteArray before = readSettings();
    QVERIFY(before.contains("Feet"));

    s->SetDistanceUnit("Inches");
    // The limit makes the next save fail. Had it succeeded, the file would hold Inches and the
    // comparison below would fail. It is lifted before the checks, because a failed check leaves
    // the function at once.
    ZynUISettings::setWriteLimitForTesting(10);
    s->SaveSettings();
    ZynUISettings::setWriteLimitForTesting(-1);
    QCOMPARE(readSettings(), before);
    // No half-written file may remain beside the old one. The pattern needs a further dot, so
    // settings.xml itself does not match.
    QVERIFY(QDir(QFileInfo(settingsPath()).path()).entryList({ "settings.xml.*" }, QDir::Files).isEmpty());
}

void TestSettings::regenerateUserId()
{
    ZynUISettings* s = ZynUISettings::GetInstance();
    QVERIFY(s->getUserId().isEmpty());
    const QByteArray id = s->regenerateUserId();
    // Lower-case hexadecimal in groups of 8, 4, 4, 4 and 12, without the braces that
    // QUuid::toString adds by default.
    QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                .match(QString::fromLatin1(id))
                .hasMatch());
    // There is no SaveSettings before the reset, so regenerateUserId must have stored the new id
    // itself.
    ZynUISettings::resetInstanceForTesting();
    QCOMPARE(ZynUISettings::GetInstance()->getUserId(), id);
}

void TestSettings::webPageAddresses()
{
    // No address in code: empty until the settings file names one.
    ZynUISettings* s = ZynUISettings::GetInstance();
    QVERIFY(s->GetOnlineHelpAddress().isEmpty());
    QVERIFY(s->GetReleaseNotesAddress().isEmpty());
    QVERIFY(s->GetRiggingSafetyAddress().isEmpty());
    QVERIFY(s->GetAmperageCalculatorAddress().isEmpty());
    QVERIFY(s->GetReleaseDescriptionAddress().isEmpty());
    QVERIFY(s->GetDownloadPageAddress().isEmpty());
    QVERIFY(s->GetNetworkProbeAddress().isEmpty());
    s->SaveSettings();
    QVERIFY(!readSettings().contains("WebPages"));

    // Written while the old object lives, hence the reset after it. The spaces around the first
    // address must be trimmed, and the page not named stays empty.
    writeSettings("<TARVEK3D><UISettings/><WebPages><OnlineHelp> https://help.example/ </OnlineHelp>"
                  "<RiggingSafety>https://example.org/rigging</RiggingSafety></WebPages></TARVEK3D>");
    ZynUISettings::resetInstanceForTesting();
    s = ZynUISettings::GetInstance();
    QCOMPARE(s->GetOnlineHelpAddress(), QString("https://help.example/"));
    QVERIFY(s->GetReleaseNotesAddress().isEmpty());
    QCOMPARE(s->GetRiggingSafetyAddress(), QString("https://example.org/rigging"));
    // Five addresses are set here and two come from the file; the save must keep both sorts.
    s->SetReleaseNotesAddress("https://example.org/notes");
    s->SetAmperageCalculatorAddress("https://example.org/btu");
    s->SetReleaseDescriptionAddress("https://example.org/latest.json");
    s->SetDownloadPageAddress("https://example.org/download");
    s->SetNetworkProbeAddress("https://example.org/probe");
    s->SaveSettings();

    ZynUISettings::resetInstanceForTesting();
    s = ZynUISettings::GetInstance();
    QCOMPARE(s->GetOnlineHelpAddress(), QString("https://help.example/"));
    QCOMPARE(s->GetReleaseNotesAddress(), QString("https://example.org/notes"));
    QCOMPARE(s->GetRiggingSafetyAddress(), QString("https://example.org/rigging"));
    QCOMPARE(s->GetAmperageCalculatorAddress(), QString("https://example.org/btu"));
    QCOMPARE(s->GetReleaseDescriptionAddress(), QString("https://example.org/latest.json"));
    QCOMPARE(s->GetDownloadPageAddress(), QString("https://example.org/download"));
    QCOMPARE(s->GetNetworkProbeAddress(), QString("https://example.org/probe"));
}

void TestSettings::catalogApiSettings()
{
    // No address or token in code; the token is stored only enciphered.
    ZynUISettings* s = ZynUISettings::GetInstance();
    QVERIFY(s->GetCatalogApiAddress().isEmpty());
    QVERIFY(s->GetCatalogApiToken().isEmpty());
    s->SaveSettings();
    QVERIFY(!readSettings().contains("CatalogApi"));

    s->SetCatalogApiAddress("https://api.example.org");
    s->SetCatalogApiToken("tok-7f3a9c");
    s->SaveSettings();
    QFile raw(settingsPath());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(!raw.readAll().contains("tok-7f3a9c"));
    QVERIFY(readSettings().contains("<CatalogApiToken>tok-7f3a9c</CatalogApiToken>"));

    // Other local users cannot read it (its key derives from the machine id,
    // which anyone can read), and a file left readable by an older version is
    // made private at the next start.
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The mask drops the ReadUser and WriteUser flags, which Qt also reports for the current user
    // and which would spoil a plain comparison with ownerOnly.
    QCOMPARE(QFileInfo(settingsPath()).permissions() & (others | ownerOnly), ownerOnly);
    // Opens the file to group and others for reading; GetInstance alone must close it again, with
    // no save in between.
    QVERIFY(
        QFile::setPermissions(settingsPath(), ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    ZynUISettings::resetInstanceForTesting();
    s = ZynUISettings::GetInstance();
    QCOMPARE(s->GetCatalogApiAddress(), QString("https://api.example.org"));
    QCOMPARE(s->GetCatalogApiToken(), QString("tok-7f3a9c"));
    QCOMPARE(QFileInfo(settingsPath()).permissions() & (others | ownerOnly), ownerOnly);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
