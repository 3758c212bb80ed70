/*
 * Passes each project file operation to a project archive that lives for that one call. Opening,
 * saving and asking for the file type copy the archive's findings into the caller's report before
 * the archive goes away. Export and DXF import hand back only the archive's result.
 */
#include "io/project/ZynArchiveProjectStore.h"

#include "io/project/ZynProjectArchive.h"

#include <utility>

namespace {

void fillReport(const ZynProjectArchive& archive, ZynProjectStoreReport& report)
{
    // Sets four fields and leaves `cancelled` alone, so after a save or a file type query that
    // field still holds what the caller put there.
    report.errorText = archive.ErrorText();
    report.folderFault = archive.FolderFault();
    report.damagedParts = archive.DamagedParts();
    report.leftOut = archive.LeftOut();
}

} // namespace

bool ZynArchiveProjectStore::OpenTarvekFile(ZynProject* project, const QString& projectName,
    const QString& path, const ZynReplacementNameCallback& replacement, ZynProgressCallback progress,
    std::function<bool()> cancelled, ZynProjectStoreReport& report)
{
    ZynProjectArchive archive(std::move(progress));
    // The cancel check has to be in place before the open starts, as the archive is asked about it
    // again afterwards.
    archive.SetCancelCheck(std::move(cancelled));
    const bool opened = archive.OpenTarvekFile(project, projectName, path, replacement);
    fillReport(archive, report);
    // Asked only of a failed open, as the cancel check may ask the user's window.
    report.cancelled = !opened && archive.IsCancelled();
    return opened;
}

bool ZynArchiveProjectStore::SaveTarvekFile(ZynProject* project, const QString& fileName,
    const QString& folder, bool encrypt, ZynProjectStoreReport& report)
{
    ZynProjectArchive archive;
    const bool saved = archive.SaveTarvekFile(project, fileName, folder, encrypt);
    fillReport(archive, report);
    return saved;
}

bool ZynArchiveProjectStore::ExportQuenorFile(
    ZynProject* project, const QString& fileName, const QString& folder)
{
    return ZynProjectArchive().ExportQuenorFile(project, fileName, folder);
}

QString ZynArchiveProjectStore::GetProjectFileType(const QString& path, ZynProjectStoreReport& report)
{
    ZynProjectArchive archive;
    const QString kind = archive.GetProjectFileType(path);
    fillReport(archive, report);
    return kind;
}

QPair<QString, QString> ZynArchiveProjectStore::ImportDxfFromArchive(const QString& path)
{
    return ZynProjectArchive().ImportDxfFromArchive(path);
}
