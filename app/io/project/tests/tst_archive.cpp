/*
 * Runs project saves, opens, exports and archive extraction against real zip files in temporary
 * folders and checks what is left behind: entries, file bytes, messages, progress and project
 * state. Small helpers read an archive back or forge one byte by byte, and the tests feed the
 * result to ZynProjectArchive, either directly or through ZynProjectManager, where the user's
 * messages can be checked too. A test that has to watch or break one step changes single handlers
 * in a copy of ZynProjectPartHandlers::Defaults() and passes that copy to the archive.
 * initTestCase sets up singletons shared by all tests, so tests that create a project in the
 * manager close all projects at their end.
 */
#include "io/project/ZynProjectArchive.h"

#include "ZipFixtures.h"
#include "common/ZynConstants.h"
#include "common/ZynLockedTemporaryDir.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynXmlDocument.h"
#include "io/exchange/ZynDrawingFileReaders.h"
#include "io/project/ZynArchiveProjectStore.h"
#include "io/project/ZynDeviceConfigurationXMLParser.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "tests/support/NearCompare.h"
#include "tests/support/ProjectTestFakes.h"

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

using Entries = ZipEntries;

// Lists the entries in the order the archive stores them, which saveWritesFlatArchive relies on.
// An archive that cannot be opened gives an empty list, just like one without entries.
QList<QuaZipFileInfo64> zipEntries(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return {};
    return zip.getFileInfoList64();
}

// Gives the uncompressed bytes of one entry. An unreadable archive, an absent entry and an empty
// entry all come back as an empty array.
QByteArray zipEntry(const QString& path, const QString& name)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(name))
        return QByteArray();
    // A QuaZipFile built on an open QuaZip reads that archive's current entry, so setCurrentFile
    // above has to succeed first.
    QuaZipFile file(&zip);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Digest for showing that a file stayed the same byte for byte. An unreadable file gives an empty
// array, which a caller can test for before it compares two digests.
QByteArray sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// WriteOnly truncates, so a second call replaces the content, as extractionStaysInsideFolder does
// with its archive. The QFile destructor flushes and closes the file on return, so a reader may
// open it straight afterwards.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Small project.xml with the root element that projectFileType expects to be recognised as
// TARVEK3D.
const QByteArray projectXml = "<?xml version=\"1.0\"?><TARVEK3D><units/></TARVEK3D>";

// Zip bytes built by hand, so that a test can make what QuaZip never writes:
// sizes and checksums that lie, and names that flatten to one file.
struct ForgedEntry
{
    // Raw bytes with their own length, so a name may hold a NUL, carry folder parts or repeat the
    // name of another entry.
    QByteArray name;
    // The real content. Unless overridden below, the recorded size and checksum are computed from
    // it.
    QByteArray data;
    // True stores the data compressed under method 8, false stores the bytes as they are under
    // method 0.
    bool deflate = true;
    // Changes just the uncompressed size in both headers. The compressed size stays real, so the
    // entry's data can still be located.
    qint64 declaredSize = -1; // uncompressed size recorded; -1: the real one
    // Wider than the 32-bit checksum, so that any checksum, 0 included, can be forged while -1
    // stays free as the marker.
    qint64 declaredCrc = -1; // -1: the real one
};

// Low byte first, as zip fields need, whatever the byte order of the host. Bits above the low 16
// are dropped: 0x4b50 becomes the bytes 50 4b, which read "PK".
void put16(QByteArray& bytes, quint32 value)
{
    bytes.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
}

// Low half first keeps the whole value little-endian: 0x04034b50 becomes 50 4b 03 04.
void put32(QByteArray& bytes, quint32 value)
{
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

// Needed just for the ZIP64 records, whose counts, sizes and offsets are 64 bits wide.
void put64(QByteArray& bytes, quint64 value)
{
    put32(bytes, quint32(value & 0xffffffffu));
    put32(bytes, quint32(value >> 32));
}

// Compresses in a single call, without a loop over output chunks, because the buffer is sized for
// the worst case beforehand.
QByteArray rawDeflate(const QByteArray& data)
{
    z_stream stream {};
    // Negative window bits ask zlib for raw deflate data. With a positive value it would add its
    // own header and checksum, which a zip entry does not hold.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, so it is asked for after deflateInit2.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the unused tail of the worst-case buffer; otherwise its zero bytes would count towards
    // the entry's compressed size.
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

// More than 65,535 entries get the ZIP64 end records, as any zip tool writes them.
QByteArray forgeZip(const QList<ForgedEntry>& entries)
{
    // Local headers and data go straight into zip while the central records gather in directory,
    // which is appended after the last entry.
    QByteArray zip;
    QByteArray directory;
    for (const ForgedEntry& entry : entries) {
        // The compressed size written below comes from stored, whereas the checksum and the
        // uncompressed size describe entry.data, as the format defines them.
        const QByteArray stored = entry.deflate ? rawDeflate(entry.data) : entry.data;
        const quint32 crc = entry.declaredCrc >= 0
            ? quint32(entry.declaredCrc)
            : quint32(
                crc32(0, reinterpret_cast<const Bytef*>(entry.data.constData()), uInt(entry.data.size())));
        // Cut to 32 bits, so a declared size has to stay below 4 GiB to be recorded as given. The
        // largest one used here is just over 2 GiB.
        const quint32 size = quint32(entry.declaredSize >= 0 ? entry.declaredSize : entry.data.size());
        // Taken before the local header is appended, so it points at that header. The central
        // record stores it to lead a reader back to the entry.
        const quint32 offset = quint32(zip.size());
        // Writes either kind of header, since both share the fields from the needed version to the
        // extra-field length. The local one is 30 bytes plus the name. The central one has 2 more
        // bytes in front and 14 behind, so 46 plus the name.
        auto header = [&](QByteArray& out, bool central) {
            put32(out, central ? 0x02014b50 : 0x04034b50);
            if (central)
                put16(out, 20);
            put16(out, 20);
            // No flags set: sizes and checksum stand in the header itself, and no data descriptor
            // follows the data.
            put16(out, 0);
            put16(out, entry.deflate ? 8 : 0);
            put16(out, 0);
            // DOS date with month 1 and day 1, packed as (1 << 5) | 1. A plain 0 would mean month
            // 0 and day 0, which is no calendar date.
            put16(out, 0x21);
            put32(out, crc);
            put32(out, quint32(stored.size()));
            put32(out, size);
            put16(out, quint32(entry.name.size()));
            put16(out, 0);
            // These fields exist in the central record alone. In a local header they would shift
            // the name and the data behind it.
            if (central) {
                put16(out, 0);
                put16(out, 0);
                put16(out, 0);
                put32(out, 0);
                put32(out, offset);
            }
            // The name follows the fixed fields in both kinds. Extra field and comment have length
            // 0, so nothing comes after it.
            out.append(entry.name);
        };
        // A reader finds the data from the end of the local header, so stored has to follow it at
        // once.
        header(zip, false);
        zip.append(stored);
        header(directory, true);
    }
    // Taken before the directory is appended, because the end records must give the place where it
    // starts.
    const quint64 directoryOffset = quint64(zip.size());
    zip.append(directory);
    const quint64 count = quint64(entries.size());
    // The plain end record counts entries in 16 bits. 100,001 entries would wrap to 34,465 there,
    // so the true count goes into the ZIP64 record. Exactly 65,535 entries still go without it.
    if (count > 0xffff) {
        const quint64 record = quint64(zip.size());
        put32(zip, 0x06064b50);
        // Size of the rest of this record, without the signature and this field: 2 + 2 + 4 + 4 + 4
        // x 8 = 44.
        put64(zip, 44);
        put16(zip, 45);
        put16(zip, 45);
        put32(zip, 0);
        put32(zip, 0);
        put64(zip, count);
        put64(zip, count);
        put64(zip, quint64(directory.size()));
        put64(zip, directoryOffset);
        // The locator holds the offset of the ZIP64 record. Its fixed 20 bytes stand right before
        // the plain end record, where a reader coming from the end of the file looks for them.
        put32(zip, 0x07064b50);
        put32(zip, 0);
        put64(zip, record);
        put32(zip, 1);
    }
    put32(zip, 0x06054b50);
    put16(zip, 0);
    put16(zip, 0);
    // A count capped at 0xffff tells a reader to take the real one from the ZIP64 record. Below
    // that the value is the count itself.
    put16(zip, quint32(qMin<quint64>(count, 0xffff)));
    put16(zip, quint32(qMin<quint64>(count, 0xffff)));
    put32(zip, quint32(directory.size()));
    put32(zip, quint32(directoryOffset));
    // No archive comment, so the 22-byte end record is the very end of the file.
    put16(zip, 0);
    return zip;
}

// Every file of a folder but its lock.
QStringList folderContent(const QString& folder)
{
    // Hidden files are listed too, so that a leftover with a leading dot cannot escape a test.
    // removeAll changes nothing in a folder that has no lock.
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(ZynLockedTemporaryDir::LockFileName());
    return names;
}

// The parts every save writes, as a project of this program holds them.
Entries completeProject()
{
    // Tests take one entry out by name or put another in its place. MVTraceManagement.xml is not
    // among these, and an open without it reports no damage.
    return { { "project.xml", projectXml }, { "geometry.xml", "<Geometries/>" },
        { "deviceconfiguration.xml", "<DEVICECONFIGURATION/>" }, { "loudspeaker.xml", "<Loudspeakers/>" },
        { "microphone.xml", "<Microphones/>" }, { "measurementviewer.xml", "<MeasurementViewer/>" },
        { "quenorimport.xml", "<Project/>" } };
}

// A processor at its defaults with `count` snapshots stored whole without
// a key, as an earlier build wrote a library of snapshots: each reads as a
// configuration that differs from its processor in every key.
QByteArray keylessSnapshotLibrary(int count)
{
    // Lets the present writer make the document and splices the snapshots into it, so the
    // processor's part follows the writer's format. A failed write or read gives an empty array.
    QTemporaryDir dir;
    ZynProject project(nullptr);
    // The snapshots below repeat this device name, so the two have to be changed together.
    project.AddSignalProcessor(kAldren816, QStringLiteral("Amp"));
    const QString path = dir.filePath(QStringLiteral("d.xml"));
    if (!ZynDeviceConfigurationXMLParser().WriteXMLData(&project, path))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray bytes = file.readAll();
    QByteArray snapshots;
    for (int i = 0; i < count; ++i)
        snapshots += "<SNAPSHOT><DeviceName>Amp</DeviceName><DeviceType>ALDREN 816</DeviceType><SnapShotID>"
            + QByteArray::number(i) + "</SnapShotID><SnapShotName>S" + QByteArray::number(i)
            + "</SnapShotName></SNAPSHOT>";
    // The last closing tag is that of the root element, so the snapshots become its last children.
    bytes.insert(bytes.lastIndexOf("</DEVICECONFIGURATION>"), snapshots);
    return bytes;
}

// What an open accepted its Save writes, the next open reads it without a
// damaged part, and from then on open and save change no part. (A new
// project's live trace row gains its empty microphone at the first open.)
void expectSaveOpenSave(ZynProject* project, const QString& folder)
{
    ZynProjectArchive archive;
    QVERIFY2(archive.SaveTarvekFile(project, QStringLiteral("save1.tarvek"), folder),
        qPrintable(archive.ErrorText()));
    // Round 1 opens save1 and writes save2; round 2 opens save2 and writes save3. save1 is left
    // out of the comparison below because the first open may still add to the project.
    for (int round = 1; round <= 2; ++round) {
        const QString saved = QDir(folder).filePath(QStringLiteral("save%1.tarvek").arg(round));
        ZynProject reopened(nullptr);
        ZynProjectArchive opener;
        QVERIFY2(opener.OpenTarvekFile(&reopened, QString(), saved, {}), qPrintable(opener.ErrorText()));
        QVERIFY2(opener.DamagedParts().isEmpty(), qPrintable(opener.DamagedParts().join(", ")));
        const QString next = QStringLiteral("save%1.tarvek").arg(round + 1);
        QVERIFY2(opener.SaveTarvekFile(&reopened, next, folder), qPrintable(opener.ErrorText()));
    }
    const QString second = QDir(folder).filePath(QStringLiteral("save2.tarvek"));
    const QString third = QDir(folder).filePath(QStringLiteral("save3.tarvek"));
    for (const QuaZipFileInfo64& info : zipEntries(second)) {
        // project.xml is exempt from the comparison. Any other part has to match byte for byte,
        // and a mismatch reports the part's name.
        if (info.name != QLatin1String("project.xml"))
            QVERIFY2(zipEntry(third, info.name) == zipEntry(second, info.name), qPrintable(info.name));
    }
}

} // namespace

// Qt Test runs the private slots in the order declared here, initTestCase once before the others.
// A slot with a partner named with _data runs once for each row the partner adds. A method outside
// this section would not be run as a test.
class TestProjectArchive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void saveWritesFlatArchive();
    void openRunsReadersInOrder();
    void openOlderFormat();
    void olderProjectWithoutScenarioOpensNothing_data();
    void olderProjectWithoutScenarioOpensNothing();
    void failedSaveKeepsPreviousArchive_data();
    void failedSaveKeepsPreviousArchive();
    void unreadableArchiveOpensNothing_data();
    void unreadableArchiveOpensNothing();
    void extractionStaysInsideFolder();
    void refusedArchiveWritesNothing_data();
    void refusedArchiveWritesNothing();
    void damagedPartOpensWithoutPath_data();
    void damagedPartOpensWithoutPath();
    void lockFileIsNeitherSavedNorExtracted();
    void outOfMemoryEndsOnlyThisOpen();
    void partBeyondMemoryBoundRefusesTheOpen_data();
    void partBeyondMemoryBoundRefusesTheOpen();
    void saveRefusesWhatTheOpenWouldRefuse();
    void cancelledOpenStopsBetweenParts();
    void projectFileType_data();
    void projectFileType();
    void drawingOfOlderProject();
    void quenorExport();
    void sketchUpModelSurvivesSaveAndOpen();
};

// Prepares state held by singletons and statics for the whole run. The manager takes ownership of
// the readers and the store through unique_ptr, so they outlive this method.
void TestProjectArchive::initTestCase()
{
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynProjectManager::GetInstance()->SetProjectStore(std::make_unique<ZynArchiveProjectStore>());
}

// Puts two files into the working folder by hand and saves. They travel along with the seven parts
// that the save itself writes, which makes 9 entries.
void TestProjectArchive::saveWritesFlatArchive()
{
    QTemporaryDir dir;
    ZynProject project(nullptr);
    QVERIFY(project.GetProjectName().isEmpty());
    const QDir work(project.GetTemporaryFolder());
    writeFile(work.filePath(QStringLiteral("shape.brep")), "shape");
    QVERIFY(QFile::setPermissions(work.filePath(QStringLiteral("shape.brep")),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther));
    // An empty file must get an entry as well, with a recorded size of 0.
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
            // Zip keeps DOS times in steps of two seconds, so the stored time may differ from the
            // file's by up to 2.
            TARVEK_COMPARE_NEAR_AT_MOST(info.dateTime.secsTo(source.lastModified()), 0, 2);
        }
    }
    // The order counts. Entries are sorted by name regardless of case, so Face.vtk stands between
    // deviceconfiguration.xml and geometry.xml; a plain byte order would put it first.
    QCOMPARE(names,
        QStringList({ "deviceconfiguration.xml", "Face.vtk", "geometry.xml", "loudspeaker.xml",
            "measurementviewer.xml", "microphone.xml", "project.xml", "quenorimport.xml", "shape.brep" }));
    // The project had no name before. A successful save takes it from the file name, remembers the
    // path and clears the modified flag.
    QCOMPARE(project.GetProjectName(), QStringLiteral("p"));
    QCOMPARE(project.GetFilePath(), path);
    QVERIFY(!project.IsModified());

    // A later save replaces the archive and keeps its permissions.
    QVERIFY(QFile::setPermissions(
        path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup));
    // Read back from the file instead of repeating the constants, so that the comparison uses the
    // bits as the system reports them.
    const QFile::Permissions kept = QFileInfo(path).permissions();
    // With this file gone the next save must give 9 - 1 = 8 entries, which shows that the archive
    // is built anew from the folder and not added to.
    QFile::remove(work.filePath(QStringLiteral("shape.brep")));
    QVERIFY(archive.SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    QCOMPARE(zipEntries(path).size(), 8);
    QCOMPARE(QFileInfo(path).permissions(), kept);
    // Hidden is included so that a temporary file left beside the archive would fail the
    // comparison.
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
    // Notes whether the file exists, because a reader is called even when its part is absent from
    // the archive.
    auto recorder = [&events](ZynProject*, const QString& file, const ZynProjectLoadData& load,
                        const ZynReplacementNameCallback& replacement) {
        events << QFileInfo(file).fileName() + (QFileInfo(file).exists() ? "" : " (missing)");
        // projectXml has an empty units element, and the factor handed to the readers is then 1.
        QCOMPARE(load.distanceFactor, 1.0);
        QVERIFY(bool(replacement));
    };
    // readGeometry gets this recorder too, but is replaced below by a wrapper that calls it and
    // then counts two dropped entries.
    parts.readDeviceConfiguration = parts.readLoudspeakers = parts.readMicrophones = parts.readGeometry
        = parts.readStoredTraces = parts.readMeasurementViewer = recorder;
    // Two geometry entries outside the limits: one warning at the end of the load.
    parts.readGeometry = [&recorder](ZynProject* project, const QString& file, const ZynProjectLoadData& load,
                             const ZynReplacementNameCallback& replacement) {
        recorder(project, file, load, replacement);
        project->NoteDroppedGeometryEntry();
        project->NoteDroppedGeometryEntry();
    };
    // Nothing is handed this object: once it exists, messages shown to the user are collected in
    // it. It therefore has to be created before the call under test.
    FakeMessageHandler messages;
    ZynProjectArchive archive([&events](int percent) { events << QString::number(percent); }, parts);
    ZynProject project(nullptr);
    const ZynReplacementNameCallback replacement = [](const QString& name) { return name; };
    QVERIFY(archive.OpenTarvekFile(&project, QStringLiteral("show"), path, replacement));
    QCOMPARE(int(messages.messages.size()), 1);
    QCOMPARE(messages.messages.front().text,
        QString("2 object(s) outside the Model View Axis Limits were not loaded."));
    // The count starts again at 0 after the warning, so the same entries are not reported twice.
    QCOMPARE(project.GetDroppedGeometryEntryCount(), 0);
    // 20 stands alone at the start, then each reader follows its own percentage, and 80 closes the
    // list after the last reader.
    QCOMPARE(events,
        QStringList({ "20", "25", "deviceconfiguration.xml (missing)", "30", "loudspeaker.xml (missing)",
            "35", "microphone.xml (missing)", "40", "geometry.xml", "70", "MVTraceManagement.xml", "75",
            "measurementviewer.xml (missing)", "80" }));
    // A successful open leaves loading mode on, whereas the tests of failing opens expect it to be
    // off.
    QVERIFY(project.IsLoadingMode());
    QVERIFY(QFileInfo(QDir(project.GetTemporaryFolder()).filePath("geometry.xml")).isFile());
}

// An archive with the suffix .zip goes to the older format's reader, which gets the extracted
// document named after the archive: old.zip leads to old.xml. The archive itself reports just the
// 20, none of the later steps.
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

void TestProjectArchive::olderProjectWithoutScenarioOpensNothing_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("reason");
    const QByteArray scenario = "<ns2:scenario savedFrom=\"Tarvek XT 1.2.5\"/>";
    // The scenario is sound but not named after the archive old.zip, so it does not count.
    QTest::newRow("missing") << Entries { { "venue.xml", scenario }, { "old.dxf", "0" } }
                             << "the archive holds no scenario document \"old.xml\"";
    // Neither name is exactly old.xml, and the two differ just in case, so the open must not
    // settle on one of them.
    QTest::newRow("two spellings") << Entries { { "OLD.xml", scenario }, { "Old.xml", scenario } }
                                   << "the archive holds no scenario document \"old.xml\"";
    // The expected text stops after the colon because the test compares the beginning. The detail
    // that follows is left open.
    QTest::newRow("not XML") << Entries { { "old.xml", "<ns2:scenario savedFrom=" } }
                             << "its scenario document \"old.xml\" cannot be read: ";
    QTest::newRow("empty") << Entries { { "old.xml", QByteArray() } }
                           << "its scenario document \"old.xml\" cannot be read: ";
}

// An older project whose scenario document is missing or unreadable is
// refused: nothing is read or extracted, and the user is told why.
void TestProjectArchive::olderProjectWithoutScenarioOpensNothing()
{
    QFETCH(Entries, entries);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.zip"));
    makeZip(path, entries);

    // Stays 0 if the refusal comes before the older format's reader is called.
    int reads = 0;
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    parts.readOlderFormat = [&reads](ZynProject*, const QString&, const ZynProjectLoadData&,
                                const ZynReplacementNameCallback&) { ++reads; };
    {
        ZynProjectArchive archive({}, parts);
        ZynProject project(nullptr);
        QVERIFY(!archive.OpenTarvekFile(&project, QStringLiteral("old"), path, {}));
        QCOMPARE(reads, 0);
        QVERIFY2(archive.ErrorText().startsWith(reason), qPrintable(archive.ErrorText()));
        QCOMPARE(folderContent(project.GetTemporaryFolder()), QStringList());
        QVERIFY(!project.IsLoadingMode());
    }

    // Second pass through the manager, which is the way that tells the user. Its message is a
    // fixed prefix, the path and, in brackets, the same reason that ErrorText gave.
    FakeMessageHandler messages;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CreateProject(QString());
    ZynProject* project = manager->GetActiveProject();
    ZynReplacementNameCallback callback;
    QList<int> progress;
    manager->OpenProject(project, path, callback, [&progress](int percent) { progress << percent; });
    // Not even the first 20 is reported, so the refusal comes before that step.
    QVERIFY(progress.isEmpty());
    QVERIFY(project->GetFilePath().isEmpty());
    QCOMPARE(folderContent(project->GetTemporaryFolder()), QStringList());
    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_ERROR);
    QVERIFY2(messages.messages.front().text.startsWith(
                 QStringLiteral("Cannot open project file: ") + path + QStringLiteral(" (") + reason),
        qPrintable(messages.messages.front().text));
    manager->CloseAllProjects(false);
}

void TestProjectArchive::failedSaveKeepsPreviousArchive_data()
{
    // The word selects the branch in the test that sets up the failure. Words beginning with
    // "full" share one branch and differ in the part they block.
    QTest::addColumn<QString>("failure");
    QTest::newRow("geometry writer fails") << "geometry";
    QTest::newRow("sub-folder in the working folder") << "folder";
    QTest::newRow("project.xml on a full device") << "full";
    QTest::newRow("deviceconfiguration.xml on a full device") << "full-devices";
    QTest::newRow("geometry.xml on a full device") << "full-geometry";
    QTest::newRow("quenorimport.xml on a full device") << "full-quenor";
    QTest::newRow("folder of the archive is read-only") << "read-only";
}

void TestProjectArchive::failedSaveKeepsPreviousArchive()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    ZynProject project(nullptr);
    const QDir work(project.GetTemporaryFolder());
    writeFile(work.filePath(QStringLiteral("shape.brep")), QByteArray(10000, 'x'));
    // A first good save gives the archive that must survive, and leaves the written parts in the
    // working folder for the branches below.
    QVERIFY(ZynProjectArchive().SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    const QString path = dir.filePath(QStringLiteral("p.tarvek"));
    const QByteArray before = sha256(path);
    // Two unreadable files would both give an empty digest and compare as equal, so the first one
    // is checked here.
    QVERIFY(!before.isEmpty());

    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    if (failure == QLatin1String("geometry"))
        parts.writeGeometry = [](ZynProject*, const QString&) { return false; };
    else if (failure == QLatin1String("folder"))
        QVERIFY(work.mkdir(QStringLiteral("sub")));
    else if (failure.startsWith(QLatin1String("full"))) {
        const QString part = failure == QLatin1String("full") ? QStringLiteral("project.xml")
            : failure == QLatin1String("full-devices")        ? QStringLiteral("deviceconfiguration.xml")
            : failure == QLatin1String("full-geometry")       ? QStringLiteral("geometry.xml")
                                                              : QStringLiteral("quenorimport.xml");
        // /dev/full can be opened but reports a full device on writing. With the part replaced by
        // a link to it, the writer meets that error in the middle of its work. remove has to
        // succeed, which also shows that the first save left the part in place.
        QVERIFY(QFile::remove(work.filePath(part))
            && QFile::link(QStringLiteral("/dev/full"), work.filePath(part)));
    } else {
        // Without the write right no file can be created, renamed or removed in the folder, though
        // the archive stays readable.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        // An account such as root ignores these rights and the save would succeed, so the row is
        // skipped when a file can be created anyway. The rights are restored first, so that
        // QTemporaryDir can remove the folder.
        QFile probe(dir.filePath("probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("running with rights that ignore folder permissions");
        }
    }
    project.SetModified(true);
    // A changed property makes sure that a save which went through would give other bytes than
    // before.
    project.GetProperties()->venue = QStringLiteral("changed");
    const bool saved
        = ZynProjectArchive({}, parts).SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path());
    // Restored before the first check, because a failing QVERIFY returns at once and the folder
    // could then not be removed.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!saved);
    QCOMPARE(sha256(path), before);
    // The change is still unsaved, so the flag must stay set for the user to be asked again.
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
    // The central directory stands at the end of a zip, so the first half holds no list of
    // entries.
    QTest::newRow("truncated archive") << whole.left(whole.size() / 2);
    QByteArray damaged = whole;
    // Inside the compressed data of the second entry, after its 30-byte header and name.
    const int second = whole.indexOf("PK\x03\x04", 4);
    // The search starts at 4 to pass the signature of the first entry at offset 0.
    QVERIFY(second > 0);
    // 30 header bytes, 12 characters of "geometry.xml" and 1 more lead past the name into the
    // data. An XOR with a value other than 0 is certain to change the byte.
    damaged[second + 30 + 12 + 1] = char(damaged[second + 30 + 12 + 1] ^ 0x55);
    QTest::newRow("damaged entry") << damaged;
}

// Each row goes through the manager, so the message, the paths and the working folder are checked
// as the user would meet them.
void TestProjectArchive::unreadableArchiveOpensNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("broken.tarvek"));
    writeFile(path, content);
    const QByteArray before = sha256(path);

    FakeMessageHandler messages;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* project = manager->GetActiveProject();
    ZynReplacementNameCallback callback;
    QList<int> progress;
    manager->OpenProject(project, path, callback, [&progress](int percent) { progress << percent; });
    // The damage is found before the first progress step, in the "damaged entry" row as well,
    // where the archive's directory is intact.
    QVERIFY(progress.isEmpty());
    QVERIFY(project->GetFilePath().isEmpty());
    QVERIFY(project->GetLastSavedPath().isEmpty());
    QVERIFY(!project->IsLoadingMode());
    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_ERROR);
    QVERIFY2(
        messages.messages.front().text.startsWith(QStringLiteral("Cannot open project file: ") + path + " ("),
        qPrintable(messages.messages.front().text));
    QCOMPARE(sha256(path), before);
    // Nothing of it is left to travel with the next save.
    QCOMPARE(folderContent(project->GetTemporaryFolder()), QStringList());
    // Asking for the type of such a file gives an empty kind and no further failure.
    QCOMPARE(ZynProjectArchive().GetProjectFileType(path), QString());
    manager->CloseAllProjects(false);
}

// Entry names with folder parts or absolute names land in the folder under
// their bare names, or not at all.
void TestProjectArchive::extractionStaysInsideFolder()
{
    QTemporaryDir base;
    const QDir baseDir(base.path());
    // target lies one level below base, so an entry that climbs out with ".." would turn up in
    // base, where the listing shows it.
    QVERIFY(baseDir.mkdir("target") && baseDir.mkdir("outside"));
    const QString absolute = baseDir.filePath("outside/absolute.xml");
    const QString path = baseDir.filePath("evil.tarvek");
    const QString zipPath = baseDir.filePath("evil.zip");
    // Expected results: "../escape.xml", the absolute path and "sub/project.xml" keep just their
    // last part, a backslash counts as a separator too, and "sub/" and ".." give no file at all.
    const Entries entries { { "../escape.xml", "<a/>" }, { absolute, "<b/>" },
        { "sub/project.xml", projectXml }, { "sub/", QByteArray() }, { "..", "x" },
        { "..\\back.dxf", "dxf" } };
    makeZip(path, entries);
    makeZip(zipPath, entries);
    // Run after the extracting calls. The system's temporary folder is checked as well, because
    // scratch folders lie directly in it and a ".." from there would end up in it.
    auto nothingOutside = [&]() {
        QCOMPARE(baseDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ "evil.tarvek", "evil.zip", "outside", "target" }));
        QVERIFY(QDir(baseDir.filePath("outside")).isEmpty());
        QVERIFY(!QFile::exists(QDir::temp().filePath("escape.xml")));
        QVERIFY(!QFile::exists(QDir::temp().filePath("back.dxf")));
    };

    ZynProjectArchive archive;
    // An empty suffix list means no filter, so the drawing is extracted along with the XML files.
    QVERIFY(archive.ExtractArchive(path, QDir(baseDir.filePath("target")), {}));
    QCOMPARE(QDir(baseDir.filePath("target")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList({ "absolute.xml", "back.dxf", "escape.xml", "project.xml" }));
    nothingOutside();

    {
        QTemporaryDir scratch;
        // The filter keeps names ending in .xml, which leaves back.dxf out.
        QVERIFY(archive.ExtractToTemporaryFolder(path, scratch, { ".xml" }));
        QCOMPARE(QDir(scratch.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList({ "absolute.xml", "escape.xml", "project.xml" }));
    }
    nothingOutside();

    // The entry is stored as "sub/project.xml" and is still recognised by its bare name.
    QCOMPARE(archive.GetProjectFileType(path), QStringLiteral("TARVEK3D"));
    QCOMPARE(archive.ImportDxfFromArchive(zipPath).first, QStringLiteral("back.dxf"));
    nothingOutside();

    ZynProject project(nullptr);
    QVERIFY(archive.OpenTarvekFile(&project, QStringLiteral("evil"), path, {}));
    const QDir work(project.GetTemporaryFolder());
    QVERIFY(QFileInfo(work.filePath("project.xml")).isFile());
    // The parent of the working folder is where "../escape.xml" would have landed.
    QVERIFY(!QFile::exists(QFileInfo(work.path()).dir().filePath("escape.xml")));
    QVERIFY(!QFile::exists(QFileInfo(work.path()).dir().filePath("back.dxf")));
    nothingOutside();

    // A name that no file can carry is skipped as well.
    writeFile(path, forgeZip({ { "project.xml", projectXml }, { QByteArray("a\0b.xml", 7), "<b/>" } }));
    QTemporaryDir nul;
    // Skipping an entry is no failure, so the call still returns true. The name "a\0b.xml" was
    // given with its length of 7, because otherwise it would end at the NUL.
    QVERIFY(archive.ExtractToTemporaryFolder(path, nul, {}));
    QCOMPARE(folderContent(nul.path()), QStringList { "project.xml" });
}

void TestProjectArchive::refusedArchiveWritesNothing_data()
{
    QTest::addColumn<QByteArray>("archive");
    // Free bytes the archive is to assume; -1 switches the override off.
    QTest::addColumn<qint64>("freeSpace");
    QTest::addColumn<QString>("reason");
    const QByteArray text = "<a>" + QByteArray(2000, 'x') + "</a>";
    QList<ForgedEntry> many;
    // The loop includes MaxEntries, which gives one entry more than allowed: 100,001 with a limit
    // of 100,000. They are empty and stored, so that the limit on the count is what stops the
    // open.
    for (int i = 0; i <= ZynProjectArchive::MaxEntries; ++i)
        many.append({ "e" + QByteArray::number(i) + ".xml", QByteArray(), false });
    QTest::newRow("too many entries") << forgeZip(many) << qint64(-1) << "100001 entries";
    // Parts each below the part limit, more than the extraction limit together.
    QList<ForgedEntry> large { { "project.xml", projectXml } };
    // 40 parts of 250 MiB declare 10,000 MiB, about 9.77 GiB and so above the 8 GiB in all, while
    // each stays below the 256 MiB allowed for one part. The real data are 2,007 bytes each.
    for (int i = 0; i < 40; ++i)
        large.append({ "p" + QByteArray::number(i) + ".xml", text, true, qint64(250) << 20 });
    QTest::newRow("declares more than the limit") << forgeZip(large) << qint64(-1) << "more than 8.00 GiB";
    // text alone is 3 + 2000 + 4 = 2,007 bytes, more than the 1,500 said to be free. 1500 / 1024
    // gives the 1.46 KiB in the message.
    QTest::newRow("more than the free space")
        << forgeZip({ { "project.xml", projectXml }, { "big.xml", text } }) << qint64(1500)
        << "1.46 KiB is free";
    // Declares 2,107 bytes but unpacks to 2,007, so the mismatch shows at the end of the data.
    QTest::newRow("entry shorter than it declares")
        << forgeZip({ { "project.xml", projectXml }, { "shape.xml", text, true, text.size() + 100 } })
        << qint64(-1) << "\"shape.xml\" does not match its recorded size and checksum";
    // Declares 100 bytes although 2,007 come out, so the declared size cannot be relied on to
    // bound what is written.
    QTest::newRow("entry longer than it declares")
        << forgeZip({ { "project.xml", projectXml }, { "shape.xml", text, true, 100 } }) << qint64(-1)
        << "the archive is damaged: the entry \"shape.xml\"";
    // Stored without compression and with its true size, so the checksum is the one thing that
    // gives it away.
    QTest::newRow("stored entry with a wrong checksum")
        << forgeZip({ { "project.xml", projectXml }, { "shape.xml", text, false, -1, 12345 } }) << qint64(-1)
        << "\"shape.xml\" does not match";
    // One byte above the limit, which still rounds to 256.00 MiB. That is why the message shows
    // the same figure twice.
    QTest::newRow("part larger than a part can hold")
        << forgeZip({ { "project.xml", projectXml },
               { "loudspeaker.xml", text, true, ZynXmlDocument::MaxDocumentBytes + 1 } })
        << qint64(-1) << "the part \"loudspeaker.xml\" would take 256.00 MiB, more than the 256.00 MiB";
    // Its display data are passed over unread, not held.
    QTest::newRow("geometry part larger than it can be")
        << forgeZip({ { "project.xml", projectXml },
               { "geometry.xml", text, true, ZynXmlDocument::MaxFileBytesWithUnread + 1 } })
        << qint64(-1) << "the part \"geometry.xml\" would take 2.00 GiB, more than the 2.00 GiB";
    // Folder parts are dropped, so both entries would become project.xml and one would overwrite
    // the other.
    QTest::newRow("names that flatten to one")
        << forgeZip({ { "project.xml", projectXml }, { "other/project.xml", "<TARVEK3D/>" } }) << qint64(-1)
        << "more than one entry is named \"project.xml\"";
}

// Refused before or while extracting: the open says why, the working folder
// stays empty and the archive is untouched.
void TestProjectArchive::refusedArchiveWritesNothing()
{
    QFETCH(QByteArray, archive);
    QFETCH(qint64, freeSpace);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.tarvek"));
    writeFile(path, archive);
    const QByteArray before = sha256(path);

    // A static override that stays in force until it is reset. It has to be set before the open
    // that measures the space.
    ZynProjectArchive::setFreeSpaceForTesting(freeSpace);
    FakeMessageHandler messages;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* project = manager->GetActiveProject();
    ZynReplacementNameCallback callback;
    manager->OpenProject(project, path, callback, {});
    QCOMPARE(ZynProjectArchive().GetProjectFileType(path), QString());
    // Reset before the checks on the message and the folder, so that a failure there does not
    // carry the override into the next row.
    ZynProjectArchive::setFreeSpaceForTesting(-1);

    QCOMPARE(messages.messages.size(), std::size_t(1));
    QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_ERROR);
    QVERIFY2(messages.messages.front().text.contains(reason), qPrintable(messages.messages.front().text));
    QVERIFY(project->GetFilePath().isEmpty());
    QCOMPARE(folderContent(project->GetTemporaryFolder()), QStringList());
    QCOMPARE(sha256(path), before);
    manager->CloseAllProjects(false);
}

void TestProjectArchive::damagedPartOpensWithoutPath_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QByteArray>("content"); // null: the part is absent
    QTest::addColumn<QString>("damaged");
    // A null name matches no entry and null content adds none, so the archive stays complete. An
    // empty last column means that no warning is expected.
    QTest::newRow("complete") << QString() << QByteArray() << QString();
    QTest::newRow("project.xml with another root")
        << "project.xml" << QByteArray("<OTHER/>") << "project.xml";
    QTest::newRow("project.xml unparseable") << "project.xml" << QByteArray("<TARVEK3D>") << "project.xml";
    QTest::newRow("project.xml absent") << "project.xml" << QByteArray() << "project.xml";
    QTest::newRow("geometry.xml absent") << "geometry.xml" << QByteArray() << "geometry.xml";
    QTest::newRow("geometry.xml unparseable")
        << "geometry.xml" << QByteArray("<Geometries") << "geometry.xml";
    QByteArray attributes = "<Geometries";
    // Counts up to and including the limit, so the element carries one attribute too many. The
    // numbers keep the names distinct, as well-formed XML requires.
    for (int i = 0; i <= ZynXmlDocument::MaxAttributes; ++i)
        attributes += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("geometry.xml with an element of too many attributes")
        << "geometry.xml" << attributes + "/>"
        << "geometry.xml";
    QTest::newRow("stored traces unparseable")
        << "MVTraceManagement.xml" << QByteArray("<Traces") << "MVTraceManagement.xml";
    // Once refused by its own Save: every snapshot's differences from the
    // processor would have taken more memory than an open allows.
    QTest::newRow("library of keyless snapshots")
        << "deviceconfiguration.xml" << keylessSnapshotLibrary(1000) << QString();
    // One trace left out: the message names it, not the whole part.
    QTest::newRow("one stored trace left out")
        << "MVTraceManagement.xml"
        << "<TraceMangement><TraceList><noOfTraces>2</noOfTraces><StoredTrace1>Hall</StoredTrace1>"
           "<StoredTrace2>Stage</StoredTrace2></TraceList><StoredTrace1><ResultAmplitude>"
            + QByteArray("0,").repeated(131072) + "0</ResultAmplitude></StoredTrace1></TraceMangement>"
        << "MVTraceManagement.xml: the stored trace \"Hall\" was left out: it holds a series of more than "
           "131072 values";
}

// The open stays tolerant, but says which parts it replaced by defaults and
// forgets the path, so that the next Save asks for a name.
void TestProjectArchive::damagedPartOpensWithoutPath()
{
    QFETCH(QString, part);
    QFETCH(QByteArray, content);
    QFETCH(QString, damaged);
    Entries entries = completeProject();
    // Runs backwards so that removing an entry does not shift those still to be visited.
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].first == part)
            entries.removeAt(i);
    }
    // Null means that the part stays absent; content that is empty but not null would still be
    // added as an entry.
    if (!content.isNull())
        entries.append({ part, content });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.tarvek"));
    makeZip(path, entries);

    FakeMessageHandler messages;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* project = manager->GetActiveProject();
    project->GetProperties()->venue = QStringLiteral("default venue");
    ZynReplacementNameCallback callback;
    QList<int> progress;
    manager->OpenProject(project, path, callback, [&progress](int percent) { progress << percent; });
    // Even with a damaged part the open goes through all its steps to 80.
    QCOMPARE(progress.last(), 80);
    if (damaged.isEmpty()) {
        QVERIFY(messages.messages.empty());
        QCOMPARE(project->GetFilePath(), path);
        QCOMPARE(project->GetLastSavedPath(), path);
    } else {
        QCOMPARE(messages.messages.size(), std::size_t(1));
        QCOMPARE(messages.messages.front().type, ZYN_MESSAGE_WARNING);
        // The colon before and the full stop after tie the match to the message's whole list, so a
        // second damaged part would make it fail.
        QVERIFY2(messages.messages.front().text.contains(": " + damaged + "."),
            qPrintable(messages.messages.front().text));
        // A part that lost a single trace was not replaced, and the message must not say so. In
        // that row "Hall" holds 131,072 times "0," and a last "0", which is 131,073 values and one
        // above the limit.
        QCOMPARE(
            messages.messages.front().text.contains("replaced by defaults"), !damaged.contains("left out"));
        QVERIFY(project->GetFilePath().isEmpty());
        QVERIFY(project->GetLastSavedPath().isEmpty());
    }
    // Run for damaged rows too: once defaults have filled the gaps, the project must save and open
    // again without damage.
    expectSaveOpenSave(project, dir.path());
    manager->CloseAllProjects(false);
}

// The working folder's lock belongs to the run: a save leaves it out, and an
// entry of that name never replaces it.
void TestProjectArchive::lockFileIsNeitherSavedNorExtracted()
{
    QTemporaryDir dir;
    ZynProject project(nullptr);
    const QString lock = QDir(project.GetTemporaryFolder()).filePath(ZynLockedTemporaryDir::LockFileName());
    // The lock exists as soon as the project does, so the save below really has a file to leave
    // out.
    QVERIFY(QFileInfo(lock).isFile());
    QVERIFY(ZynProjectArchive().SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    for (const QuaZipFileInfo64& info : zipEntries(dir.filePath(QStringLiteral("p.tarvek"))))
        QVERIFY2(!ZynLockedTemporaryDir::IsLockFile(info.name), qPrintable(info.name));

    const QString path = dir.filePath(QStringLiteral("planted.tarvek"));
    makeZip(
        path, { { "project.xml", projectXml }, { ZynLockedTemporaryDir::LockFileName(), "99999\nother\n" } });
    ZynProject opened(nullptr);
    QVERIFY(ZynProjectArchive().OpenTarvekFile(&opened, QStringLiteral("planted"), path, {}));
    // Reads the lock after the open. Planted content would begin with 99999, so any other
    // beginning shows that the project's own lock is still there.
    QFile kept(QDir(opened.GetTemporaryFolder()).filePath(ZynLockedTemporaryDir::LockFileName()));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(!kept.readAll().startsWith("99999"));
}

// A reader that runs out of memory fails this open with its reason instead
// of ending the program.
void TestProjectArchive::outOfMemoryEndsOnlyThisOpen()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.tarvek"));
    makeZip(path, completeProject());
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    // Throws from inside a reader, at the place where a huge part would run out of memory. If the
    // open let it pass, the whole test program would end.
    parts.readGeometry = [](ZynProject*, const QString&, const ZynProjectLoadData&,
                             const ZynReplacementNameCallback&) { throw std::bad_alloc(); };
    ZynProject project(nullptr);
    ZynProjectArchive archive({}, parts);
    QVERIFY(!archive.OpenTarvekFile(&project, QStringLiteral("big"), path, {}));
    QCOMPARE(archive.ErrorText(), QStringLiteral("there is not enough memory to read it"));
    // Loading mode has to be switched off on this path too, although the reader was left by an
    // exception.
    QVERIFY(!project.IsLoadingMode());
}

namespace {
// A part of tiny elements whose DOM would pass the memory bound: some 17 MB,
// a few kilobytes zipped.
QByteArray tinyElements(const QByteArray& root)
{
    // One element more than the bound allows at NodeBytes each. On disk an element takes just 4
    // bytes, which is why the part stays far below the byte limit.
    const int count = int(ZynXmlDocument::MaxDomBytes / ZynXmlDocument::NodeBytes) + 1;
    return "<" + root + ">" + QByteArray("<a/>").repeated(count) + "</" + root + ">";
}
} // namespace

void TestProjectArchive::partBeyondMemoryBoundRefusesTheOpen_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("geometry of tiny elements")
        << "geometry.xml" << tinyElements("Geometries") << "would take more than 1024 MiB in memory";
    // The text is 5 << 20 commas, 5 MiB in one node, above the 4 MiB a text may have. It is few in
    // nodes and so tests another bound than the row above.
    QTest::newRow("stored traces holding one huge text")
        << "MVTraceManagement.xml"
        << "<TraceMangement><TraceList><noOfTraces>1</noOfTraces><StoredTrace1>A</StoredTrace1></TraceList>"
           "<StoredTrace1><IFFTAmplitude>"
            + QByteArray(5 << 20, ',') + "</IFFTAmplitude></StoredTrace1></TraceMangement>"
        << "a text of more than 4 MiB";
}

// A sound part that would take more memory than a part may is refused like
// one beyond the byte limit: the open fails with the reason, nothing is
// replaced by defaults.
void TestProjectArchive::partBeyondMemoryBoundRefusesTheOpen()
{
    QFETCH(QString, part);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    Entries entries = completeProject();
    // Takes out the entry to be replaced, since two of one name would be refused for that reason
    // instead. completeProject has no stored traces, so that row removes nothing.
    for (int i = entries.size() - 1; i >= 0; --i) {
        if (entries[i].first == part)
            entries.removeAt(i);
    }
    entries.append({ part, content });
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("heavy.tarvek"));
    makeZip(path, entries);
    // Shows that the size of the archive gives no hint: less than 1 MiB zipped still unpacks to a
    // part that is too large.
    QVERIFY(QFileInfo(path).size() < 1 << 20);

    ZynProject project(nullptr);
    ZynProjectArchive archive;
    QVERIFY(!archive.OpenTarvekFile(&project, QStringLiteral("heavy"), path, {}));
    QVERIFY2(archive.ErrorText().contains(part) && archive.ErrorText().contains(reason),
        qPrintable(archive.ErrorText()));
    // A refused part is not also listed as damaged, which would stand for a part replaced by
    // defaults.
    QVERIFY(archive.DamagedParts().isEmpty());
    QVERIFY(!project.IsLoadingMode());
}

// A part that the open would refuse stops the save: the archive is not
// touched and the reason names the part.
void TestProjectArchive::saveRefusesWhatTheOpenWouldRefuse()
{
    QTemporaryDir dir;
    ZynProject project(nullptr);
    QVERIFY(ZynProjectArchive().SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    const QString path = dir.filePath(QStringLiteral("p.tarvek"));
    const QByteArray before = sha256(path);

    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    // The writer succeeds and returns true, so the save can notice the trouble just by checking
    // the written part against the limits of an open.
    parts.writeQuenorImport = [](ZynProject*, const QString& file) {
        QFile out(file);
        return out.open(QIODevice::WriteOnly) && out.write(tinyElements("Project")) > 0;
    };
    project.SetModified(true);
    ZynProjectArchive archive({}, parts);
    QVERIFY(!archive.SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    QVERIFY2(archive.ErrorText().contains(QStringLiteral("\"quenorimport.xml\" could not be opened again")),
        qPrintable(archive.ErrorText()));
    QCOMPARE(sha256(path), before);
    QVERIFY(project.IsModified());
}

// A cancelled open stops before its next part and fails without reading it.
void TestProjectArchive::cancelledOpenStopsBetweenParts()
{
    // The loudspeaker reader raises the flag while it runs. It is allowed to finish, and the
    // microphone reader, next in order, must not be called.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("show.tarvek"));
    makeZip(path, completeProject());
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    bool cancelled = false;
    QStringList read;
    parts.readLoudspeakers
        = [&](ZynProject*, const QString&, const ZynProjectLoadData&, const ZynReplacementNameCallback&) {
              read << "loudspeaker.xml";
              cancelled = true;
          };
    parts.readMicrophones = [&](ZynProject*, const QString&, const ZynProjectLoadData&,
                                const ZynReplacementNameCallback&) { read << "microphone.xml"; };
    ZynProject project(nullptr);
    ZynProjectArchive archive({}, parts);
    // The archive asks this function during the open, so it has to be set beforehand. It captures
    // the flag by reference and so sees the reader's change.
    archive.SetCancelCheck([&cancelled] { return cancelled; });
    QVERIFY(!archive.OpenTarvekFile(&project, QStringLiteral("show"), path, {}));
    QCOMPARE(read, QStringList { "loudspeaker.xml" });
    QCOMPARE(archive.ErrorText(), QStringLiteral("the open was cancelled"));
    QVERIFY(archive.IsCancelled());
    QVERIFY(!project.IsLoadingMode());
}

// An empty kind means that the file is not taken for a project. The upper-case rows show that the
// entry name and the suffix have to match in case.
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
    // The .zip suffix leads to the older format, whose document is named after the archive: a.zip
    // holds a.xml.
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
    // Answers "OLDER" just when the file it is given exists, so the result also proves that the
    // document was extracted before the handler was asked.
    parts.olderFormatKind
        = [](const QString& file) { return QFileInfo(file).isFile() ? QStringLiteral("OLDER") : QString(); };
    QCOMPARE(ZynProjectArchive({}, parts).GetProjectFileType(path), kind);
}

void TestProjectArchive::drawingOfOlderProject()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.zip"));
    ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults();
    // Returns the name of the file it was given, so the second half of the result shows which
    // document was used for the units.
    parts.olderFormatDistanceUnits = [](const QString& file) { return QFileInfo(file).fileName(); };
    ZynProjectArchive archive({}, parts);

    // b.dxf comes first in the archive but A.dxf is expected, so the choice does not follow the
    // stored order.
    makeZip(path, { { "old.xml", "<s/>" }, { "b.dxf", "1" }, { "A.dxf", "2" }, { "c.DXF", "3" } });
    QCOMPARE(
        archive.ImportDxfFromArchive(path), qMakePair(QStringLiteral("A.dxf"), QStringLiteral("old.xml")));
    // Writes a new archive over the old one. Without a drawing the units are still reported.
    makeZip(path, { { "old.xml", "<s/>" } });
    QCOMPARE(archive.ImportDxfFromArchive(path), qMakePair(QString(), QStringLiteral("old.xml")));
    // What is no zip gives two empty strings and not an error.
    writeFile(path, "no zip");
    QCOMPARE(archive.ImportDxfFromArchive(path), qMakePair(QString(), QString()));
}

void TestProjectArchive::quenorExport()
{
    QTemporaryDir dir;
    ZynProject project(nullptr);
    // Set so that the check below can show that an export, unlike a save, leaves the project
    // modified.
    project.SetModified(true);
    ZynProjectArchive archive;
    QVERIFY(archive.ExportQuenorFile(&project, QStringLiteral("q.zip"), dir.path()));
    const QList<QuaZipFileInfo64> entries = zipEntries(dir.filePath(QStringLiteral("q.zip")));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries.front().name, QStringLiteral("quenorimport.xml"));
    QVERIFY(project.IsModified());
    // The exported document stays behind in the working folder.
    QVERIFY(QFileInfo(QDir(project.GetTemporaryFolder()).filePath("quenorimport.xml")).isFile());

    // A save archives the same document as the export.
    QVERIFY(project.AddSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Main")));
    // Exports again under the same name, after a processor was added, so that the comparison with
    // the save has real content in it.
    QVERIFY(archive.ExportQuenorFile(&project, QStringLiteral("q.zip"), dir.path()));
    const QByteArray exported
        = zipEntry(dir.filePath(QStringLiteral("q.zip")), QStringLiteral("quenorimport.xml"));
    QVERIFY(exported.contains("<TypeName>ALDREN 816</TypeName>"));
    // Ending exactly with the closing tag shows that the document was written to its end.
    QVERIFY(exported.endsWith("</Project>"));
    QVERIFY(archive.SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    QCOMPARE(
        zipEntry(dir.filePath(QStringLiteral("p.tarvek")), QStringLiteral("quenorimport.xml")), exported);
}

// This build cannot read a SketchUp model: a project holding one still
// opens with it, says so once, and saves the file and its flag unchanged.
void TestProjectArchive::sketchUpModelSurvivesSaveAndOpen()
{
    FakeMessageHandler messages;
    QTemporaryDir dir;
    // The length is given because the data begin with a NUL. 2 bytes, 14 characters and \xff make
    // 17, and the 18th is the literal's own terminator.
    const QByteArray model("\x00\x01SketchUp bytes\xff", 18);
    ZynProject project(nullptr);
    writeFile(QDir(project.GetTemporaryFolder()).filePath(QStringLiteral("m.skp")), model);
    ZynLayerDescription layer;
    layer.name = "Model";
    // Returns true even though the model cannot be loaded: the file stays attached to the project,
    // and the message below is the sole sign of trouble.
    QVERIFY(project.OpenSKPModel(QStringLiteral("m.skp"), true, layer));
    QCOMPARE(messages.texts(), QStringList { "Could not load the Sketchup Model." });
    ZynProjectArchive archive;
    QVERIFY(archive.SaveTarvekFile(&project, QStringLiteral("p.tarvek"), dir.path()));
    const QString first = dir.filePath(QStringLiteral("p.tarvek"));
    QCOMPARE(zipEntry(first, QStringLiteral("m.skp")), model);

    // Cleared so that the next comparison sees just what the reopening reports.
    messages.messages.clear();
    ZynProject reopened(nullptr);
    QVERIFY(archive.OpenTarvekFile(&reopened, QString(), first, {}));
    QCOMPARE(messages.texts(), QStringList { "Could not load the Sketchup Model." });
    QVERIFY(reopened.GetSKPModel());
    std::string name;
    QVERIFY(reopened.GetSKPLayerName(name));
    // Starts as false so that a true can come from nowhere but the reopened project. It is the
    // value passed to OpenSKPModel above.
    bool flag = false;
    reopened.GetSKPModelFlag(flag);
    QVERIFY(flag);
    // Saves the reopened project, not the first one, so the model must have come through the open
    // to be in the second archive.
    QVERIFY(archive.SaveTarvekFile(&reopened, QStringLiteral("q.tarvek"), dir.path()));
    const QString second = dir.filePath(QStringLiteral("q.tarvek"));
    QCOMPARE(zipEntry(second, QStringLiteral("m.skp")), model);
    QVERIFY(zipEntry(second, QStringLiteral("project.xml")).contains("<skpFileName>m.skp</skpFileName>"));
    QVERIFY(zipEntry(second, QStringLiteral("project.xml")).contains("<skpExtentFlag>true</skpExtentFlag>"));
}

// Provides main(). The moc output has to be included after it, because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_MAIN(TestProjectArchive)
#include "tst_archive.moc"
