#include "io/project/ZynProjectArchive.h"
#include "io/project/ZynShapeFile.h"

#include "common/ZynLockedTemporaryDir.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynXmlDocument.h"
#include "io/project/ZynGeometryXMLParser.h"
#include "io/project/ZynProjectXMLParser.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QVector>

#include <atomic>
#include <climits>
#include <cstdio>
#include <new>
#include <utility>

namespace {

const QString tarvekSuffix = QStringLiteral(".tarvek");

// Shape files read ahead at an open: the largest few, of a size whose read
// takes long enough to matter.
constexpr int shapeReadsAhead = 2;
constexpr qint64 shapeReadAheadBytes = qint64(4) << 20;

// What the reader of a part leaves unread, and so its DOM never holds.
QStringList unreadElementsOf(const QString& part)
{
    return part == QLatin1String("geometry.xml") ? ZynGeometryXMLParser::UnreadElements() : QStringList();
}

// A processor holding more snapshots than an open reads, or an empty text.
QString snapshotCountProblem(ZynProject& project)
{
    for (const QString& name : project.GetSignalProcessorNames(true)) {
        const ZynDeviceConfigurationSettings* processor = project.GetSignalProcessor(name);
        if (processor && processor->GetSnapshotCount() > ZynDeviceConfigurationSettings::MaxStoredSnapshots)
            return QStringLiteral(
                "its processor \"%1\" holds %2 snapshots, more than the %3 that an open reads")
                .arg(name)
                .arg(processor->GetSnapshotCount())
                .arg(ZynDeviceConfigurationSettings::MaxStoredSnapshots);
    }
    return QString();
}
constexpr qint64 copyBlockSize = 4096;
// Deflate settings of every entry: zlib's default level, raw stream, memory level 8.
constexpr int deflateLevel = Z_DEFAULT_COMPRESSION;
constexpr int deflateWindowBits = -MAX_WBITS;
constexpr int deflateMemoryLevel = 8;

std::atomic<qint64> g_freeSpaceForTesting { -1 };

// Text after the last "/" or "\" of an entry name.
QString bareName(const QString& entryName)
{
    const int slash = qMax(entryName.lastIndexOf(QLatin1Char('/')), entryName.lastIndexOf(QLatin1Char('\\')));
    return entryName.mid(slash + 1);
}

bool endsWithAny(const QString& name, const QStringList& suffixes)
{
    for (const QString& suffix : suffixes) {
        if (name.endsWith(suffix, Qt::CaseSensitive))
            return true;
    }
    return false;
}

// Every entry of the working folder, in the order the archive lists them.
QStringList listWorkingFolder(const QString& folder)
{
    const QDir dir(folder);
    QStringList files;
    const QStringList names = dir.entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        // The folder's lock belongs to this run, not to the project.
        if (!ZynLockedTemporaryDir::IsLockFile(name))
            files << dir.absoluteFilePath(name);
    }
    return files;
}

QString dataSize(quint64 bytes)
{
    return QLocale::c().formattedDataSize(qint64(qMin<quint64>(bytes, quint64(LLONG_MAX))));
}

// Free bytes on the disk of `folder`; -1 when unknown.
qint64 freeSpace(const QString& folder)
{
    const qint64 assumed = g_freeSpaceForTesting;
    if (assumed >= 0)
        return assumed;
    const QStorageInfo storage(folder);
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

// ": the disk is full" when the disk of `folder` has no room left, else empty.
QString freeSpaceNote(const QString& folder)
{
    const qint64 available = freeSpace(folder);
    return available >= 0 && available < copyBlockSize ? QStringLiteral(": the disk is full") : QString();
}

// One entry to extract: where it lies in the archive and what it declares.
struct PlannedEntry
{
    int ordinal; // position among all entries
    QString entryName;
    QString name; // bare file name in the folder
    quint64 size;
    quint32 crc;
};

// Copies the current entry into `path`, verifying its declared size and CRC.
// `total` counts the bytes really written by the whole extraction. Returns an
// empty text, or why the entry failed (`damaged` tells the archive's fault
// from the disk's).
QString extractEntry(
    QuaZip& zip, const PlannedEntry& planned, const QString& path, qint64& total, bool& damaged)
{
    damaged = true;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return QStringLiteral("the entry \"%1\" cannot be read").arg(planned.entryName);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        damaged = false;
        return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
    }
    char buffer[copyBlockSize];
    qint64 read = 0;
    quint64 written = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    while ((read = entry.read(buffer, copyBlockSize)) > 0) {
        // Declared sizes lie: count what really comes out.
        written += quint64(read);
        total += read;
        if (written > planned.size || total > ZynProjectArchive::MaxExtractedBytes)
            return QStringLiteral("the entry \"%1\" holds more than it declares").arg(planned.entryName);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(read));
        if (out.write(buffer, read) != read) {
            damaged = false;
            return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        }
    }
    entry.close();
    if (read < 0 || entry.getZipError() != UNZ_OK || written != planned.size || crc != planned.crc)
        return QStringLiteral("the entry \"%1\" does not match its recorded size and checksum")
            .arg(planned.entryName);
    if (!out.flush()) {
        damaged = false;
        return QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
    }
    out.close();
    damaged = false;
    return QString();
}

// Adds one file as a flat entry. False (with the warning of the failing side)
// when the file cannot be read or the entry not written.
bool addEntry(QuaZip& zip, const QString& path, const QString& archiveName)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        ZynLog(
            ZYN_LOG_ERROR, QStringLiteral("Cannot open %1 for the archive: %2").arg(path, in.errorString()));
        return false;
    }
    const QuaZipNewInfo info(QFileInfo(path).fileName(), path);
    QuaZipFile out(&zip);
    if (!out.open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, deflateLevel, false, deflateWindowBits,
            deflateMemoryLevel, Z_DEFAULT_STRATEGY))
        return false;
    char buffer[copyBlockSize];
    while (!in.atEnd()) {
        const qint64 read = in.read(buffer, copyBlockSize);
        if (read < 1) {
            qWarning("Couldn't read %s", qUtf8Printable(path));
            return false;
        }
        if (out.write(buffer, read) != read) {
            qWarning("Couldn't write to %s in %s", qUtf8Printable(path), qUtf8Printable(archiveName));
            return false;
        }
    }
    out.close();
    in.close();
    return out.getZipError() == ZIP_OK;
}

} // namespace

ZynProjectArchive::ZynProjectArchive(ZynProgressCallback progress, ZynProjectPartHandlers parts)
    : m_progress(std::move(progress))
    , m_parts(std::move(parts))
{ }

void ZynProjectArchive::ReportProgress(int percent) const
{
    if (m_progress)
        m_progress(percent);
}

bool ZynProjectArchive::WriteArchive(const QStringList& files, const QString& archivePath)
{
    const QString archiveName = QFileInfo(archivePath).fileName();
    // Uncommitted, the temporary file is removed and the old archive stays.
    QSaveFile target(archivePath);
    if (!target.open(QIODevice::WriteOnly)) {
        m_error
            = QStringLiteral("cannot write in %1: %2")
                  .arg(QDir::toNativeSeparators(QFileInfo(archivePath).absolutePath()), target.errorString());
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Cannot create %1: %2").arg(archivePath, target.errorString()));
        return false;
    }
    QuaZip zip(&target);
    zip.setAutoClose(false); // the commit below decides, not QuaZip's close
    zip.setZip64Enabled(true);
    if (!zip.open(QuaZip::mdCreate)) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Cannot create the archive %1 (%2)").arg(archivePath).arg(zip.getZipError()));
        target.cancelWriting();
        return false;
    }
    bool added = true;
    for (const QString& file : files) {
        if (!addEntry(zip, file, archiveName)) {
            added = false;
            break;
        }
    }
    zip.close();
    if (!added || zip.getZipError() != ZIP_OK) {
        // The system's reason when the disk refused the bytes (full, gone);
        // QuaZip may have dropped it, the free space still tells.
        const QString folder = QFileInfo(archivePath).absolutePath();
        if (target.error() == QFileDevice::NoError)
            target.flush();
        if (target.error() != QFileDevice::NoError)
            m_error = QStringLiteral("cannot write the file: %1").arg(target.errorString());
        else if (!freeSpaceNote(folder).isEmpty())
            m_error = QStringLiteral("there is no room left on the disk of %1")
                          .arg(QDir::toNativeSeparators(folder));
        else
            m_error = QStringLiteral("a file of the project could not be put into the archive");
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("The archive %1 was not written; the previous file is unchanged")
                .arg(archivePath));
        target.cancelWriting();
        return false;
    }
    if (!target.commit()) {
        m_error = QStringLiteral("cannot write the file: %1").arg(target.errorString());
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Cannot replace %1: %2").arg(archivePath, target.errorString()));
        return false;
    }
    return true;
}

bool ZynProjectArchive::SaveTarvekFile(
    ZynProject* project, QString fileName, QString folder, bool /*encrypt*/)
{
    if (!project)
        return false;
    const QString projectName
        = fileName.endsWith(tarvekSuffix) ? fileName.chopped(tarvekSuffix.size()) : fileName;
    const QString archivePath = folder + QLatin1Char('/') + fileName;
    if (project->GetFilePath().isEmpty())
        project->SetFilePath(archivePath);

    const QString workingFolder = project->GetTemporaryFolder();
    if (workingFolder.isEmpty()) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("The project has no working folder; nothing saved"));
        return false;
    }
    const QDir dir(workingFolder);
    ZynProjectXMLParser projectParser(projectName);
    const std::pair<QString, ZynProjectPartHandlers::Writer> writers[] = {
        { QStringLiteral("project.xml"),
            [&projectParser](
                ZynProject* p, const QString& path) { return projectParser.WriteXMLData(p, path, false); } },
        { QStringLiteral("geometry.xml"), m_parts.writeGeometry },
        { QStringLiteral("deviceconfiguration.xml"), m_parts.writeDeviceConfiguration },
        { QStringLiteral("measurementviewer.xml"), m_parts.writeMeasurementViewer },
        { QStringLiteral("quenorimport.xml"), m_parts.writeQuenorImport },
        { QStringLiteral("loudspeaker.xml"), m_parts.writeLoudspeakers },
        { QStringLiteral("microphone.xml"), m_parts.writeMicrophones },
    };
    m_error.clear();
    for (const auto& writer : writers) {
        if (!writer.second || !writer.second(project, dir.filePath(writer.first))) {
            m_error = QStringLiteral("its part \"%1\" could not be written into the working folder %2%3")
                          .arg(writer.first, QDir::toNativeSeparators(workingFolder),
                              freeSpaceNote(workingFolder));
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Cannot write %1; the project was not saved").arg(writer.first));
            return false;
        }
    }
    // Every part must pass what the open asks of it, or the saved project
    // could not be opened again: the archive is then left as it was.
    const QStringList files = listWorkingFolder(workingFolder);
    const QString problem = UnopenablePart(project, files);
    if (!problem.isEmpty()) {
        m_error = problem;
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("The project was not saved: %1").arg(problem));
        return false;
    }
    if (!WriteArchive(files, archivePath))
        return false;
    project->SetModified(false);
    return true;
}

QString ZynProjectArchive::UnopenablePart(ZynProject* project, const QStringList& files)
{
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QString name = info.fileName();
        if (!name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) || !info.isFile())
            continue;
        const qint64 partLimit = ZynXmlDocument::MaxFileBytes(unreadElementsOf(name));
        if (info.size() > partLimit)
            return QStringLiteral("its part \"%1\" would take %2, more than the %3 that a part can hold")
                .arg(name, dataSize(quint64(info.size())), dataSize(quint64(partLimit)));
        if (name == QLatin1String("deviceconfiguration.xml")) {
            const QString problem = snapshotCountProblem(*project);
            if (!problem.isEmpty())
                return problem;
        }
        // The stored traces are held in memory as the open would hold them.
        if (name == QLatin1String("MVTraceManagement.xml")) {
            const ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
            if (data && data->StoredTraces().OpeningBytes() > ZynStoredTraces::MaxMemoryBytes)
                return QStringLiteral("its stored traces would take more than %1 MiB in memory")
                    .arg(ZynStoredTraces::MaxMemoryBytes >> 20);
            continue;
        }
        QString error;
        bool tooLarge = false;
        if (!ZynXmlDocument::CheckFile(file, &error, &tooLarge, unreadElementsOf(name)) && tooLarge)
            return QStringLiteral("its part \"%1\" could not be opened again: %2").arg(name, error);
    }
    return QString();
}

bool ZynProjectArchive::IsCancelled() const
{
    return m_cancelled && m_cancelled();
}

void ZynProjectArchive::setFreeSpaceForTesting(qint64 bytes)
{
    g_freeSpaceForTesting = bytes;
}

bool ZynProjectArchive::Fail(const QString& archivePath, const QString& reason)
{
    m_error = reason;
    ZynLog(ZYN_LOG_ERROR, QStringLiteral("Cannot extract the archive %1: %2").arg(archivePath, reason));
    return false;
}

bool ZynProjectArchive::OpenTarvekFile(
    ZynProject* project, QString /*projectName*/, QString path, const ZynReplacementNameCallback& replacement)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> OpenTarvekFile"));
    m_error.clear();
    m_damagedParts.clear();
    m_leftOut.clear();
    if (!project)
        return false;
    const QString workingFolder = project->GetTemporaryFolder();
    const bool ownFormat = path.endsWith(tarvekSuffix, Qt::CaseSensitive);
    // Without its scenario document an older project would open empty.
    const auto scenarioReadable
        = [this, &path](const QString& staged) { return HasReadableScenario(staged, path); };
    if (!Extract(path, workingFolder, QStringList(),
            ownFormat ? std::function<bool(const QString&)>() : scenarioReadable))
        return false;
    ReportProgress(20);
    project->SetLoadingMode(true);
    // A part too large for memory ends this open alone, with a message; the
    // other open projects and their unsaved work stay.
    try {
        ReadParts(project, path, workingFolder, ownFormat, replacement);
    } catch (const std::bad_alloc&) {
        m_error = QStringLiteral("there is not enough memory to read it");
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Out of memory while reading %1").arg(path));
        project->SetLoadingMode(false);
        return false;
    } catch (const ZynPartRefused& refused) {
        m_error = refused.reason;
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Cannot read %1: %2")
                .arg(path, ZynLogWriter::EscapeControlCharacters(refused.reason)));
        project->SetLoadingMode(false);
        return false;
    }
    if (IsCancelled()) {
        m_error = QStringLiteral("the open was cancelled");
        project->SetLoadingMode(false);
        return false;
    }
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- OpenTarvekFile"));
    return true;
}

void ZynProjectArchive::ReadParts(ZynProject* project, const QString& path, const QString& workingFolder,
    bool ownFormat, const ZynReplacementNameCallback& replacement)
{
    const QDir dir(workingFolder);
    if (ownFormat) {
        const QString projectFile = dir.filePath(QStringLiteral("project.xml"));
        if (!ZynProjectXMLParser::IsProjectFile(projectFile))
            m_damagedParts << QStringLiteral("project.xml");
        const ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadXMLData(project, projectFile);
        ReportProgress(25);
        // Each part with the progress reported once it has been read.
        struct PartReader
        {
            QString file;
            const ZynProjectPartHandlers::Reader* reader;
            int progressAfter;
        };
        const PartReader readers[] = {
            { QStringLiteral("deviceconfiguration.xml"), &m_parts.readDeviceConfiguration, 30 },
            { QStringLiteral("loudspeaker.xml"), &m_parts.readLoudspeakers, 35 },
            { QStringLiteral("microphone.xml"), &m_parts.readMicrophones, 40 },
            { QStringLiteral("geometry.xml"), &m_parts.readGeometry, 70 },
            { QStringLiteral("MVTraceManagement.xml"), &m_parts.readStoredTraces, 75 },
            { QStringLiteral("measurementviewer.xml"), &m_parts.readMeasurementViewer, 80 },
        };
        // The largest shape files are read (each in its child) while the
        // parts before them are checked and read; the geometry reader takes
        // them. Reads not taken are stopped when this ends.
        ZynShapeFile::StartedReads shapeReads;
        const QFileInfoList shapeFiles = dir.entryInfoList(
            { QStringLiteral("*.brep") }, QDir::Files | QDir::NoSymLinks | QDir::CaseSensitive, QDir::Size);
        for (int i = 0; i < shapeFiles.size() && i < shapeReadsAhead; ++i) {
            if (shapeFiles[i].size() >= shapeReadAheadBytes)
                shapeReads.Start(shapeFiles[i].absoluteFilePath());
        }
        // Every save writes these parts; the stored traces may be absent.
        // Their reader reads them in one pass within its own bounds and says
        // itself what it left out.
        const QString storedTraces = QStringLiteral("MVTraceManagement.xml");
        for (const PartReader& part : readers) {
            if (IsCancelled())
                return;
            const QString file = dir.filePath(part.file);
            const bool present = QFileInfo(file).isFile();
            // A part with elements left unread is read from the DOM its check
            // built: it is scanned once.
            ZynProjectLoadData partLoad = load;
            QDomDocument checked;
            if (!present && part.file != storedTraces) {
                m_damagedParts << part.file;
            } else if (present && part.file != storedTraces) {
                QString error;
                bool tooLarge = false;
                const QStringList unread = unreadElementsOf(part.file);
                const bool sound = unread.isEmpty()
                    ? ZynXmlDocument::CheckFile(file, &error, &tooLarge)
                    : ZynXmlDocument::ParseFile(file, checked, &error, &tooLarge, unread);
                if (sound) {
                    if (!unread.isEmpty())
                        partLoad.checkedDocument = &checked;
                    if (part.reader == &m_parts.readGeometry)
                        partLoad.shapeReads = &shapeReads;
                } else {
                    // Sound but beyond what a part may cost: refused like a part beyond its size.
                    if (tooLarge)
                        throw ZynPartRefused {
                            QStringLiteral("the part \"%1\" cannot be read: %2").arg(part.file, error)
                        };
                    m_damagedParts << part.file;
                }
            }
            if (*part.reader)
                (*part.reader)(project, file, partLoad, replacement);
            // Reads its geometry did not take are of no use past it.
            if (part.reader == &m_parts.readGeometry)
                shapeReads.Clear();
            if (part.file == storedTraces && project->GetMeasurementViewerData()) {
                // A file read in part says what it left out; only one not read at all was replaced.
                const ZynStoredTraces& traces = project->GetMeasurementViewerData()->StoredTraces();
                if (traces.ReadFailed())
                    m_damagedParts << part.file;
                else if (!traces.ReadProblem().isEmpty())
                    m_leftOut << QStringLiteral("%1: %2").arg(part.file, traces.ReadProblem());
            }
            ReportProgress(part.progressAfter);
        }
    } else {
        if (m_parts.readOlderFormat)
            m_parts.readOlderFormat(
                project, FindScenarioDocument(workingFolder, path), ZynProjectLoadData(), replacement);
    }
    // One warning for every geometry entry left out for lying outside the limits.
    project->ReportDroppedGeometryEntries();
    project->ReportCutNames();
}

bool ZynProjectArchive::ExportQuenorFile(ZynProject* project, QString fileName, QString folder)
{
    if (!project || project->GetTemporaryFolder().isEmpty() || !m_parts.writeQuenorImport)
        return false;
    const QString part = QDir(project->GetTemporaryFolder()).filePath(QStringLiteral("quenorimport.xml"));
    if (!m_parts.writeQuenorImport(project, part))
        return false;
    return WriteArchive(QStringList { part }, folder + QLatin1Char('/') + fileName);
}

QString ZynProjectArchive::GetProjectFileType(QString path)
{
    const ZynLockedTemporaryDir scratch;
    if (!scratch.isValid()) {
        m_folderFault = true;
        const QString temporary = QDir::toNativeSeparators(QDir::tempPath());
        m_error = freeSpaceNote(QDir::tempPath()).isEmpty()
            ? QStringLiteral("cannot make a folder in the temporary folder %1: %2")
                  .arg(temporary, scratch.errorString())
            : QStringLiteral("there is no room left in the temporary folder %1").arg(temporary);
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Cannot tell the kind of %1: %2").arg(path, m_error));
        return QString();
    }
    if (!ExtractToTemporaryFolder(path, scratch, { QStringLiteral(".xml") }))
        return QString();
    if (path.endsWith(tarvekSuffix, Qt::CaseSensitive)) {
        return ZynProjectXMLParser::IsProjectFile(scratch.filePath(QStringLiteral("project.xml")))
            ? QStringLiteral("TARVEK3D")
            : QString();
    }
    if (path.endsWith(QLatin1String(".zip"), Qt::CaseSensitive) && m_parts.olderFormatKind)
        return m_parts.olderFormatKind(FindScenarioDocument(scratch.path(), path));
    return QString();
}

QString ZynProjectArchive::FindScenarioDocument(const QString& folder, const QString& archivePath)
{
    const QDir dir(folder);
    const QString wanted = QFileInfo(archivePath).completeBaseName() + QStringLiteral(".xml");
    if (QFileInfo(dir.filePath(wanted)).isFile())
        return dir.filePath(wanted);
    QStringList matches;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            matches << name;
    return dir.filePath(matches.size() == 1 ? matches.first() : wanted);
}

bool ZynProjectArchive::HasReadableScenario(const QString& folder, const QString& archivePath)
{
    const QString scenario = FindScenarioDocument(folder, archivePath);
    const QString name = QFileInfo(scenario).fileName();
    QString error;
    if (!QFileInfo(scenario).isFile())
        error = QStringLiteral("the archive holds no scenario document \"%1\"").arg(name);
    else if (!ZynXmlDocument::CheckFile(scenario, &error))
        error = QStringLiteral("its scenario document \"%1\" cannot be read: %2").arg(name, error);
    if (error.isEmpty())
        return true;
    m_error = error;
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("Error: Cannot read file %1 (%2)")
            .arg(archivePath, ZynLogWriter::EscapeControlCharacters(error)));
    return false;
}

bool ZynProjectArchive::ImportTarvekGeometries(ZynProject* project, QString path)
{
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> ImportTarvekGeometries"));
    const ZynLockedTemporaryDir scratch;
    if (!project
        || !ExtractToTemporaryFolder(path, scratch, { QStringLiteral(".xml"), QStringLiteral(".brep") }))
        return false;
    // Objects may go into hidden layers without a question while the import runs.
    struct LoadingMode
    {
        ZynProject* project;
        explicit LoadingMode(ZynProject* p)
            : project(p)
        {
            project->SetLoadingMode(true);
        }
        ~LoadingMode() { project->SetLoadingMode(false); }
    } loadingMode(project);
    const QDir dir(scratch.path());
    ZynProjectLoadData load = ZynProjectXMLParser(QString()).ReadGeometryLimitsAndLayers(
        dir.filePath(QStringLiteral("project.xml")));
    // Even when the other project's settings cannot be read, its objects must
    // take new GUIDs and unique names: the same project imported twice would
    // otherwise give two objects one GUID and one shape file.
    load.importMark = true;
    const double box[6] = { load.xMin, load.xMax, load.yMin, load.yMax, load.zMin, load.zMax };
    if (!ZynModelViewAxisLimits::GetInstance()->IsScaledBoxInsideLimits(box, load.distanceFactor)) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral("The imported geometry limits are larger than the current project limits. Some "
                           "geometries may not be imported!"),
            QString(), -1);
    }
    if (m_parts.readGeometry)
        m_parts.readGeometry(project, dir.filePath(QStringLiteral("geometry.xml")), load, {});
    // Objects left out for lying outside the limits are told now, not at the next open.
    project->ReportDroppedGeometryEntries();
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("End   <- ImportTarvekGeometries"));
    return true;
}

QPair<QString, QString> ZynProjectArchive::ImportDxfFromArchive(QString path)
{
    const ZynLockedTemporaryDir scratch;
    if (!ExtractToTemporaryFolder(path, scratch, { QStringLiteral(".xml"), QStringLiteral(".dxf") }))
        return {};
    const QDir dir(scratch.path());
    const QDir::SortFlags order = QDir::Name | QDir::IgnoreCase;
    const QStringList drawings = dir.entryList({ QStringLiteral("*.dxf") }, QDir::Files, order);
    const QStringList scenarios = dir.entryList({ QStringLiteral("*.xml") }, QDir::Files, order);
    QPair<QString, QString> result;
    if (!drawings.isEmpty())
        result.first = drawings.first();
    if (!scenarios.isEmpty() && m_parts.olderFormatDistanceUnits)
        result.second = m_parts.olderFormatDistanceUnits(dir.filePath(scenarios.first()));
    return result;
}

bool ZynProjectArchive::ExtractArchive(QString archivePath, const QDir& folder, const QStringList& suffixes)
{
    return Extract(archivePath, folder.path(), suffixes);
}

bool ZynProjectArchive::ExtractToTemporaryFolder(
    QString archivePath, const QTemporaryDir& folder, const QStringList& suffixes)
{
    return folder.isValid() && Extract(archivePath, folder.path(), suffixes);
}

bool ZynProjectArchive::Extract(const QString& archivePath, const QString& folder,
    const QStringList& suffixes, const std::function<bool(const QString& staged)>& accept)
{
    m_error.clear();
    m_folderFault = false;
    // An empty folder would mean the current directory.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return Fail(archivePath, QStringLiteral("there is no folder to extract it into"));
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QFileInfo(archivePath).isFile())
        return Fail(archivePath, QStringLiteral("the file cannot be read"));
    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip)) {
        ZynLog(
            ZYN_LOG_ERROR, QStringLiteral("QuaZip error %1 on %2").arg(zip.getZipError()).arg(archivePath));
        return Fail(archivePath, QStringLiteral("it is not a readable project archive"));
    }
    auto tooManyEntries = [&](qint64 count) {
        return Fail(archivePath,
            QStringLiteral("it holds %1 entries; at most %2 can be opened").arg(count).arg(MaxEntries));
    };
    if (zip.getEntriesCount() > MaxEntries)
        return tooManyEntries(zip.getEntriesCount());

    // Survey: what would be extracted, and refuse before anything is written.
    QVector<PlannedEntry> plan;
    QSet<QString> names;
    quint64 declared = 0;
    int ordinal = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile(), ++ordinal) {
        // The recorded count may have been cut to an int; the entries themselves tell.
        if (ordinal >= MaxEntries)
            return tooManyEntries(qint64(ordinal) + 1);
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return Fail(archivePath, QStringLiteral("the archive is damaged"));
        const QString& entryName = info.name;
        if (!suffixes.isEmpty() && !endsWithAny(entryName, suffixes))
            continue;
        const QString name = bareName(entryName);
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + name);
        if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
            || name.contains(QChar(0)) || QFileInfo(target).absolutePath() != root
            || ZynLockedTemporaryDir::IsLockFile(name)) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Archive entry skipped: \"%1\" in %2").arg(entryName, archivePath));
            continue;
        }
        // Flattened names must stay apart, or one entry silently replaces another.
        if (names.contains(name))
            return Fail(archivePath,
                QStringLiteral("the archive is damaged: more than one entry is named \"%1\"").arg(name));
        names.insert(name);
        if (info.uncompressedSize > quint64(MaxExtractedBytes) - declared)
            return Fail(archivePath,
                QStringLiteral("its files would take more than %1 on disk, the most that can be opened")
                    .arg(dataSize(quint64(MaxExtractedBytes))));
        // Every XML part is read whole into memory, but for the content its reader leaves unread.
        const qint64 partLimit = ZynXmlDocument::MaxFileBytes(unreadElementsOf(name));
        if (name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive)
            && info.uncompressedSize > quint64(partLimit))
            return Fail(archivePath,
                QStringLiteral("the archive is damaged: the part \"%1\" would take %2, more than the %3 "
                               "that a part can hold")
                    .arg(name, dataSize(info.uncompressedSize), dataSize(quint64(partLimit))));
        declared += info.uncompressedSize;
        plan.append({ ordinal, entryName, name, info.uncompressedSize, info.crc });
    }
    if (zip.getZipError() != UNZ_OK)
        return Fail(archivePath, QStringLiteral("the archive is damaged"));
    const qint64 available = freeSpace(root);
    m_folderFault = true;
    if (available >= 0 && declared > quint64(available))
        return Fail(archivePath,
            QStringLiteral("its files would take %1, but only %2 is free on the disk of %3")
                .arg(dataSize(declared), dataSize(quint64(available)), root));

    // Unpack into a staging folder beside the targets; it goes with
    // everything in it unless every entry came out whole.
    ZynLockedTemporaryDir staging(root + QStringLiteral("/.extract-XXXXXX"));
    if (!staging.isValid())
        return Fail(archivePath, QStringLiteral("cannot write in %1: %2").arg(root, staging.errorString()));
    m_folderFault = false;
    qint64 total = 0;
    int next = 0;
    ordinal = 0;
    for (bool more = zip.goToFirstFile(); more && next < plan.size(); more = zip.goToNextFile(), ++ordinal) {
        if (IsCancelled())
            return Fail(archivePath, QStringLiteral("the open was cancelled"));
        if (plan.at(next).ordinal != ordinal)
            continue;
        const PlannedEntry& planned = plan.at(next++);
        bool damaged = false;
        const QString failure = extractEntry(zip, planned, staging.filePath(planned.name), total, damaged);
        if (!failure.isEmpty()) {
            m_folderFault = !damaged;
            return Fail(
                archivePath, damaged ? QStringLiteral("the archive is damaged: ") + failure : failure);
        }
    }
    if (next != plan.size() || zip.getZipError() != UNZ_OK)
        return Fail(archivePath, QStringLiteral("the archive is damaged"));
    zip.close();
    if (accept && !accept(staging.path()))
        return false;

    QStringList moved;
    for (const PlannedEntry& planned : plan) {
        const QString target = root + QLatin1Char('/') + planned.name;
        if (std::rename(QFile::encodeName(staging.filePath(planned.name)).constData(),
                QFile::encodeName(target).constData())
            != 0) {
            for (const QString& file : moved)
                QFile::remove(file);
            m_folderFault = true;
            return Fail(archivePath, QStringLiteral("cannot write %1").arg(target));
        }
        moved << target;
    }
    return true;
}

bool ZynProjectArchive::FileExists(QString path)
{
    return QFileInfo(path).isFile();
}
