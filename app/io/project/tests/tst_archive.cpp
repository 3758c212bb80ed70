#include "io/project/ZynProjectArchive.h"

#include "../../../model/project/tests/ProjectTestFakes.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipfileinfo.h>
#include <quazipnewinfo.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using Entries = QList<QPair<QString, QByteArray>>;

// A zip whose entries are named exactly as given.
void makeZip(const QString& path, const Entries& entries)
{
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (const auto& entry : entries) {
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)));
        QCOMPARE(file.write(entry.second), qint64(entry.second.size()));
        file.close();
    }
    zip.close();
    QCOMPARE(zip.getZipError(), ZIP_OK);
}

QList<QuaZipFileInfo64> zipEntries(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    return zip.getFileInfoList64();
}

QByteArray sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

const QByteArray projectXml = "<?xml version=\"1.0\"?><TARVEK3D><units/></TARVEK3D>";

} // namespace

class TestProjectArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveWritesFlatArchive();
    void openRunsReadersInOrder();
    void openOlderFormat();
    void failedSaveKeepsPreviousArchive_data();
    void failedSaveKeepsPreviousArchive();
    void unreadableArchiveOpensNothing_data();
    void unreadableArchiveOpensNothing();
    void extractionStaysInsideFolder();
    void projectFileType_data();
    void projectFileType();
    void drawingOfOlderProject();
    void quenorExport();
};

void TestProjectArchive::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestProjectArchive::saveWritesFlatArchive()
{
    QTemporaryDir dir;
    ZynProject project(nullptr);
    QVERIFY(project.GetProjectName().isEmpty());
    const QDir work(project.GetTemporaryFolder());
    writeFile(work.filePath(QStringLiteral("shape.brep")), "shape");
    QVERIFY(QFile::setPermissions(work.filePath(QStringLiteral("shape.brep")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther));
    writeFile(work.filePath(QStringLiteral("Face.vtk")), QByteArray());
    project.SetModified(true);

    ZynProjectArchive archive;
    QVERIFY(archive.SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    const QString path = dir.filePath(QStringLiteral("p.tarvek"));
    QStringList names;
    for (const QuaZipFileInfo64& info : zipEntries(path)) {
        names << info.name;
        QCOMPARE(info.method, quint16(Z_DEFLATED));
        if (info.name == QLatin1String("Face.vtk"))
            QCOMPARE(info.uncompressedSize, quint64(0));
        if (info.name == QLatin1String("shape.brep")) {
            const QFileInfo source(work.filePath(info.name));
            // Zip entries carry owner, group and other bits; Qt's "user" bits are not stored.
            const QFile::Permissions userBits = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
            QCOMPARE(info.getPermissions() & ~userBits, source.permissions() & ~userBits);
            QVERIFY(qAbs(info.dateTime.secsTo(source.lastModified())) <= 2);
        }
    }
    QCOMPARE(names,
        QStringList({ "deviceconfiguration.xml", "Face.vtk", "geometry.xml", "loudspeaker.xml",
            "measurementviewer.xml", "microphone.xml", "project.xml", "quenorimport.xml", "shape.brep" }));
    QCOMPARE(project.GetProjectName(), QStringLiteral("p"));
    QCOMPARE(project.GetFilePath(), path);
    QVERIFY(!project.IsModified());

    // A later save replaces the archive and keeps its permissions.
    QVERIFY(QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup));
    const QFile::Permissions kept = QFileInfo(path).permissions();
    QFile::remove(work.filePath(QStringLiteral("shape.brep")));
    QVERIFY(archive.SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    QCOMPARE(zipEntries(path).size(), 8);
    QCOMPARE(QFileInfo(path).permissions(), kept);
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { "p.tarvek" });
}

void TestProjectArchive::openRunsReadersInOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.tarvek"));
    // No microphone.xml: the open goes on without it.
    makeZip(path,
        { { "project.xml", projectXml }, { "geometry.xml", "<Geometries/>" },
            { "MVTraceManagement.xml", "<Traces/>" } });

    QStringList events;
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    auto recorder = [&events](ZynProject*, const QString& file, const ZynProjectLoadData& load,
                        const ZynReplacementNameCallback& replacement) {
        events << QFileInfo(file).fileName() + (QFileInfo(file).exists() ? "" : " (missing)");
        QCOMPARE(load.distanceFactor, 1.0);
        QVERIFY(bool(replacement));
    };
    parts.readDeviceConfiguration = parts.readLoudspeakers = parts.readMicrophones = parts.readGeometry
        = parts.readStoredTraces = parts.readMeasurementViewer = recorder;
    ZynProjectArchive archive([&events](int percent) { events << QString::number(percent); }, parts);
    ZynProject project(nullptr);
    const ZynReplacementNameCallback replacement = [](const QString& name) { return name; };
    QVERIFY(archive.OpenTarvekFile(&project, QStringLiteral("show"), path, replacement));
    QCOMPARE(events,
        QStringList({ "20", "25", "deviceconfiguration.xml (missing)", "30", "loudspeaker.xml (missing)",
            "35", "microphone.xml (missing)", "40", "geometry.xml", "70", "MVTraceManagement.xml", "75",
            "measurementviewer.xml (missing)", "80" }));
    QVERIFY(project.IsLoadingMode());
    QVERIFY(QFileInfo(QDir(project.GetTemporaryFolder()).filePath("geometry.xml")).isFile());
}

void TestProjectArchive::openOlderFormat()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.zip"));
    makeZip(path, { { "old.xml", "<scenario/>" } });
    QList<int> progress;
    QString scenario;
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    parts.readOlderFormat = [&scenario](ZynProject*, const QString& file, const ZynProjectLoadData&,
                                const ZynReplacementNameCallback&) { scenario = file; };
    ZynProjectArchive archive([&progress](int percent) { progress << percent; }, parts);
    ZynProject project(nullptr);
    QVERIFY(archive.OpenTarvekFile(&project, QStringLiteral("old"), path, {}));
    QCOMPARE(progress, QList<int> { 20 });
    QCOMPARE(scenario, QDir(project.GetTemporaryFolder()).filePath("old.xml"));
}

void TestProjectArchive::failedSaveKeepsPreviousArchive_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("geometry writer fails") << "geometry";
    QTest::newRow("sub-folder in the working folder") << "folder";
    QTest::newRow("project.xml on a full device") << "full";
    QTest::newRow("folder of the archive is read-only") << "read-only";
}

void TestProjectArchive::failedSaveKeepsPreviousArchive()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    ZynProject project(nullptr);
    const QDir work(project.GetTemporaryFolder());
    writeFile(work.filePath(QStringLiteral("shape.brep")), QByteArray(10000, 'x'));
    QVERIFY(ZynProjectArchive().SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    const QString path = dir.filePath(QStringLiteral("p.tarvek"));
    const QByteArray before = sha256(path);
    QVERIFY(!before.isEmpty());

    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    if (failure == QLatin1String("geometry"))
        parts.writeGeometry = [](ZynProject*, const QString&) { return false; };
    else if (failure == QLatin1String("folder"))
        QVERIFY(work.mkdir(QStringLiteral("sub")));
    else if (failure == QLatin1String("full"))
        QVERIFY(QFile::remove(work.filePath(QStringLiteral("project.xml")))
            && QFile::link(QStringLiteral("/dev/full"), work.filePath(QStringLiteral("project.xml"))));
    else {
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        QFile probe(dir.filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running with rights that ignore folder permissions");
        }
    }
    project.SetModified(true);
    project.GetProperties()->venue = QStringLiteral("changed");
    const bool saved
        = ZynProjectArchive({}, parts).SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path());
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(sha256(path), before);
    QVERIFY(project.IsModified());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList { "p.tarvek" });
}

void TestProjectArchive::unreadableArchiveOpensNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a zip") << QByteArray("this is no archive");
    QTest::newRow("empty file") << QByteArray();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.tarvek"));
    makeZip(path, { { "project.xml", projectXml }, { "geometry.xml", QByteArray(5000, 'g') } });
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    QTest::newRow("truncated archive") << whole.left(whole.size() / 2);
    QByteArray damaged = whole;
    // Inside the compressed data of the second entry, after its 30-byte header and name.
    const int second = whole.indexOf("PK\x03\x04", 4);
    QVERIFY(second > 0);
    damaged[second + 30 + 12 + 1] = char(damaged[second + 30 + 12 + 1] ^ 0x55);
    QTest::newRow("damaged entry") << damaged;
}

void TestProjectArchive::unreadableArchiveOpensNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.tarvek"));
    writeFile(path, content);
    const QByteArray before = sha256(path);

    FakeMessageHandler messages;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    QCOMPARE(manager->CreateProject(QString()), 13);
    ZynProject* project = manager->GetActiveProject();
    ZynReplacementNameCallback callback;
    QList<int> progress;
    manager->OpenProject(project, path, callback, [&progress](int percent) { progress << percent; });
    QVERIFY(progress.isEmpty());
    QVERIFY(project->GetFilePath().isEmpty());
    QVERIFY(project->GetLastSavedPath().isEmpty());
    QVERIFY(!project->IsLoadingMode());
    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_ERROR);
    QCOMPARE(messages.messages.front().text, QStringLiteral("Cannot open project file: ") + path);
    QCOMPARE(sha256(path), before);
    QCOMPARE(ZynProjectArchive().GetProjectFileType(path), QString());
    manager->CloseAllProjects(false);
}

// Entry names with folder parts or absolute names land in the folder under
// their bare names, or not at all.
void TestProjectArchive::extractionStaysInsideFolder()
{
    QTemporaryDir base;
    const QDir baseDir(base.path());
    QVERIFY(baseDir.mkdir("target") && baseDir.mkdir("outside"));
    const QString absolute = baseDir.filePath("outside/absolute.xml");
    const QString path = baseDir.filePath("evil.tarvek");
    const QString zipPath = baseDir.filePath("evil.zip");
    const Entries entries { { "../escape.xml", "<a/>" }, { absolute, "<b/>" },
        { "sub/project.xml", projectXml }, { "sub/", QByteArray() }, { "..", "x" },
        { "..\\back.dxf", "dxf" } };
    makeZip(path, entries);
    makeZip(zipPath, entries);
    auto nothingOutside = [&]() {
        QCOMPARE(baseDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ "evil.tarvek", "evil.zip", "outside", "target" }));
        QVERIFY(QDir(baseDir.filePath("outside")).isEmpty());
        QVERIFY(!QFile::exists(QDir::temp().filePath("escape.xml")));
        QVERIFY(!QFile::exists(QDir::temp().filePath("back.dxf")));
    };

    ZynProjectArchive archive;
    QVERIFY(archive.ExtractArchive(path, QDir(baseDir.filePath("target")), {}));
    QCOMPARE(QDir(baseDir.filePath("target")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ "absolute.xml", "back.dxf", "escape.xml", "project.xml" }));
    nothingOutside();

    {
        QTemporaryDir scratch;
        QVERIFY(archive.ExtractToTemporaryFolder(path, scratch, { ".xml" }));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ "absolute.xml", "escape.xml", "project.xml" }));
    }
    nothingOutside();

    QCOMPARE(archive.GetProjectFileType(path), QStringLiteral("TARVEK3D"));
    QCOMPARE(archive.ImportDxfFromArchive(zipPath).first, QStringLiteral("back.dxf"));
    nothingOutside();

    ZynProject project(nullptr);
    QVERIFY(archive.OpenTarvekFile(&project, QStringLiteral("evil"), path, {}));
    const QDir work(project.GetTemporaryFolder());
    QVERIFY(QFileInfo(work.filePath("project.xml")).isFile());
    QVERIFY(!QFile::exists(QFileInfo(work.path()).dir().filePath("escape.xml")));
    QVERIFY(!QFile::exists(QFileInfo(work.path()).dir().filePath("back.dxf")));
    nothingOutside();
}

void TestProjectArchive::projectFileType_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("kind");
    QTest::newRow("ours") << "a.tarvek"
                          << "project.xml" << projectXml << "TARVEK3D";
    QTest::newRow("other root") << "a.tarvek"
                                << "project.xml" << QByteArray("<OTHER/>") << "";
    QTest::newRow("not xml") << "a.tarvek"
                             << "project.xml" << QByteArray("<TARVEK3D>") << "";
    QTest::newRow("upper-case entry") << "a.tarvek"
                                      << "PROJECT.XML" << projectXml << "";
    QTest::newRow("upper-case suffix") << "a.TARVEK"
                                       << "project.xml" << projectXml << "";
    QTest::newRow("text file") << "a.txt"
                               << "project.xml" << projectXml << "";
    QTest::newRow("older project") << "a.zip"
                                   << "a.xml" << QByteArray("<scenario/>") << "OLDER";
}

void TestProjectArchive::projectFileType()
{
    QFETCH(QString, fileName);
    QFETCH(QString, entry);
    QFETCH(QByteArray, content);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(fileName);
    makeZip(path, { { entry, content } });
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    parts.olderFormatKind
        = [](const QString& file) { return QFileInfo(file).isFile() ? QStringLiteral("OLDER") : QString(); };
    QCOMPARE(ZynProjectArchive({}, parts).GetProjectFileType(path), kind);
}

void TestProjectArchive::drawingOfOlderProject()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.zip"));
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    parts.olderFormatDistanceUnits = [](const QString& file) { return QFileInfo(file).fileName(); };
    ZynProjectArchive archive({}, parts);

    makeZip(path, { { "old.xml", "<s/>" }, { "b.dxf", "1" }, { "A.dxf", "2" }, { "c.DXF", "3" } });
    QCOMPARE(
        archive.ImportDxfFromArchive(path), qMakePair(QStringLiteral("A.dxf"), QStringLiteral("old.xml")));
    makeZip(path, { { "old.xml", "<s/>" } });
    QCOMPARE(archive.ImportDxfFromArchive(path), qMakePair(QString(), QStringLiteral("old.xml")));
    writeFile(path, "no zip");
    QCOMPARE(archive.ImportDxfFromArchive(path), qMakePair(QString(), QString()));
}

void TestProjectArchive::quenorExport()
{
    QTemporaryDir dir;
    ZynProject project(nullptr);
    project.SetModified(true);
    ZynProjectArchive archive;
    QVERIFY(archive.ExportQuenorFile(&project, QStringLiteral("q.zip"), dir.path()));
    const QList<QuaZipFileInfo64> entries = zipEntries(dir.filePath(QStringLiteral("q.zip")));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.front().name, QStringLiteral("quenorimport.xml"));
    QVERIFY(project.IsModified());
    QVERIFY(QFileInfo(QDir(project.GetTemporaryFolder()).filePath("quenorimport.xml")).isFile());
}

QTEST_MAIN(TestProjectArchive)
#include "tst_archive.moc"
