// Extraction of a project archive into a working folder.
#include "FuzzSetup.h"

#include "common/ZynLockedTemporaryDir.h"
#include "io/project/ZynProjectArchive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {
// One working folder serves every input of the process, so each run has to leave "folder" empty,
// or a later refused archive would trap on leftovers.
QTemporaryDir* g_work = nullptr;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Has to come first: it points TMPDIR at the private root, which is where the QTemporaryDir
    // made next is then placed.
    ZynFuzz::Setup("fuzz_archive");
    g_work = new QTemporaryDir();
    QDir(g_work->path()).mkdir(QStringLiteral("folder"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QDir work(g_work->path());
    const QString archive = work.filePath(QStringLiteral("input.tarvek"));
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    // Closing flushes the buffered bytes, since the extractor opens the archive by its path.
    file.close();
    QDir folder(work.filePath(QStringLiteral("folder")));
    ZynProjectArchive extractor;
    const bool extracted = extractor.ExtractArchive(archive, folder, {});
    // A refused archive leaves nothing behind.
    const QStringList left = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (!extracted && !left.isEmpty())
        __builtin_trap();
    // After a successful extraction, no lock file or ".extract-" entry may remain at the top
    // level; the other entries are deleted to empty the folder for the next input.
    for (const QString& name : left) {
        if (ZynLockedTemporaryDir::IsLockFile(name) || name.startsWith(QLatin1String(".extract-")))
            __builtin_trap();
        QFileInfo(folder.filePath(name)).isDir() ? QDir(folder.filePath(name)).removeRecursively()
                                                 : QFile::remove(folder.filePath(name));
    }
    // Nothing lands beside the folder.
    if (work.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
        != QStringList({ QStringLiteral("folder"), QStringLiteral("input.tarvek") }))
        __builtin_trap();
    // Runs for refused archives too; the result is ignored, as only reading arbitrary bytes
    // matters here.
    extractor.GetProjectFileType(archive);
    return 0;
}
