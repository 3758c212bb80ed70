// Reads and writes project archives: a flat zip of the project's working
// folder, whose XML parts are written before and read after the zip work.
// Short-lived: each operation builds one archive object and drops it.
#pragma once

#include "io/project/ZynProjectPartHandlers.h"
#include "model/project/ZynProjectStore.h"

#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class QDir;
class QTemporaryDir;
class ZynProject;

class ZynProjectArchive
{
public:
    // `progress` may be empty; `parts` are the part writers and readers to use.
    explicit ZynProjectArchive(
        ZynProgressCallback progress = {}, ZynProjectPartHandlers parts = ZynProjectPartHandlers::Defaults());

    // Writes the parts into the working folder, then zips the folder into
    // folder/fileName (fileName ends with ".tarvek"). The previous archive is
    // replaced only when everything succeeded; a part that the open would
    // refuse (beyond its size or memory bound) stops the save before the
    // archive is touched, with the reason in ErrorText(). `encrypt` is ignored.
    bool SaveTarvekFile(ZynProject* project, QString fileName, QString folder, bool encrypt = false);
    // Extracts the archive into the project's working folder and reads its
    // parts; false when the extraction fails or, for an older ".zip"
    // project, when its scenario document is missing or unreadable (nothing
    // is extracted then). `projectName` is unused.
    bool OpenTarvekFile(ZynProject* project, QString projectName, QString path,
        const ZynReplacementNameCallback& replacement);
    // Zips the Quenor import file alone into folder/fileName.
    bool ExportQuenorFile(ZynProject* project, QString fileName, QString folder);
    // "TARVEK3D" for our archives, the older product's kind for its ".zip"
    // projects, empty otherwise.
    QString GetProjectFileType(QString path);
    // Adds the geometries of another project archive, with the layers they
    // need, to `project`: its ".xml" and ".brep" entries are extracted into a
    // scratch folder and its geometry part read with the import behaviour
    // (new GUIDs, unique names). Warns when the other project's limits exceed
    // the current ones. False only when the archive cannot be extracted.
    bool ImportTarvekGeometries(ZynProject* project, QString path);
    // Of an older ".zip" project: the file name of its drawing and its distance unit text.
    QPair<QString, QString> ImportDxfFromArchive(QString path);

    // Extract the entries whose names end with one of `suffixes` (all when
    // empty; case-sensitive), each under its bare file name; names that would
    // leave the folder are skipped. All or nothing: the entries are checked
    // (count, declared sizes against the limits and the free space, names
    // unique once flattened) and unpacked (every size and CRC verified) into a
    // staging folder first, and reach the folder only when all succeeded.
    // False, with the reason in ErrorText(), otherwise.
    bool ExtractArchive(QString archivePath, const QDir& folder, const QStringList& suffixes);
    bool ExtractToTemporaryFolder(
        QString archivePath, const QTemporaryDir& folder, const QStringList& suffixes);

    static bool FileExists(QString path);
    // Path of the older product's scenario document in `folder`: the archive's
    // base name with ".xml", else the one ".xml" file whose name matches it
    // ignoring case; the exact name when neither exists.
    static QString FindScenarioDocument(const QString& folder, const QString& archivePath);

    // Asked between the parts and entries of an open; true ends the open
    // (as failed, with ErrorText() saying it was cancelled).
    void SetCancelCheck(std::function<bool()> cancelled) { m_cancelled = std::move(cancelled); }
    bool IsCancelled() const;

    // Why the last open, extraction or save failed; empty after a success.
    QString ErrorText() const { return m_error; }
    // True when the last failure came from the folder written into (no room,
    // not writable), not from the file read.
    bool FolderFault() const { return m_folderFault; }
    // The parts that every save writes, and the optional stored traces, that
    // the last open found missing or unreadable: their share of the project
    // was left at its defaults.
    QStringList DamagedParts() const { return m_damagedParts; }
    // What the last open left out of parts it read otherwise, one text a part
    // ("MVTraceManagement.xml: the stored trace ... was left out ...").
    QStringList LeftOut() const { return m_leftOut; }

    // An archive with more entries, or whose entries to extract declare more
    // bytes in all, is refused before anything is written.
    static constexpr qint64 MaxEntries = 100000;
    static constexpr qint64 MaxExtractedBytes = qint64(8) << 30;
    // Test seam: when >= 0, the free space assumed on the target disk.
    static void setFreeSpaceForTesting(qint64 bytes);

private:
    void ReportProgress(int percent) const;
    // Why the parts of a project about to be saved could not be opened
    // again (a part beyond its size or memory bound); empty when they can.
    static QString UnopenablePart(ZynProject* project, const QStringList& files);
    // Zips `files` flat into a temporary file beside `archivePath` and renames
    // it over `archivePath` when the zip closed without error.
    bool WriteArchive(const QStringList& files, const QString& archivePath);
    // `accept`, when set, sees the staging folder once every entry came out
    // whole; when it answers false (with the reason in m_error) nothing
    // reaches the folder.
    bool Extract(const QString& archivePath, const QString& folder, const QStringList& suffixes,
        const std::function<bool(const QString& staged)>& accept = {});
    // True when `folder` holds the older project's scenario document of
    // `archivePath` as readable XML; otherwise false with the reason in
    // m_error and the error logged.
    bool HasReadableScenario(const QString& folder, const QString& archivePath);
    bool Fail(const QString& archivePath, const QString& reason);
    // Runs the part readers of an extracted archive (or the older-format reader).
    void ReadParts(ZynProject* project, const QString& path, const QString& workingFolder, bool ownFormat,
        const ZynReplacementNameCallback& replacement);

    ZynProgressCallback m_progress;
    std::function<bool()> m_cancelled;
    ZynProjectPartHandlers m_parts;
    QString m_error;
    bool m_folderFault = false;
    QStringList m_damagedParts;
    QStringList m_leftOut;
};
