#include "common/ZynLockedTemporaryDir.h"

#include "common/ZynLogWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kLockFileName = QStringLiteral(".tarvek-folder.lock");

QString lockPath(const QTemporaryDir& dir)
{
    return dir.isValid() ? dir.filePath(kLockFileName) : QString();
}

} // namespace

ZynLockedTemporaryDir::ZynLockedTemporaryDir()
    : QTemporaryDir()
    , m_lock(lockPath(*this))
{
    TakeLock();
}

ZynLockedTemporaryDir::ZynLockedTemporaryDir(const QString& templatePath)
    : QTemporaryDir(templatePath)
    , m_lock(lockPath(*this))
{
    TakeLock();
}

ZynLockedTemporaryDir::~ZynLockedTemporaryDir()
{
    m_lock.unlock();
}

void ZynLockedTemporaryDir::TakeLock()
{
    if (!QTemporaryDir::isValid())
        return;
    // Never stale by age: only an ended owner makes the lock stale.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0))
        return;
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_ERROR, QStringLiteral("Cannot lock the temporary folder %1").arg(path()));
    QTemporaryDir::remove();
}

bool ZynLockedTemporaryDir::remove()
{
    m_lock.unlock();
    return QTemporaryDir::remove();
}

QString ZynLockedTemporaryDir::LockFileName()
{
    return kLockFileName;
}

bool ZynLockedTemporaryDir::IsLockFile(const QString& fileName)
{
    return fileName.startsWith(kLockFileName);
}

QStringList ZynLockedTemporaryDir::RemoveStaleFolders(const QString& parent, const QStringList& nameFilters)
{
    QStringList removed;
    if (parent.isEmpty())
        return removed;
    const QDir dir(parent);
    const QFileInfoList folders
        = dir.entryInfoList(nameFilters, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& folder : folders) {
        const QString lockFile = QDir(folder.absoluteFilePath()).filePath(kLockFileName);
        if (!QFileInfo(lockFile).isFile() || QFileInfo(lockFile).isSymLink())
            continue;
        QLockFile lock(lockFile);
        lock.setStaleLockTime(0);
        // Succeeds only when the owner has ended: the stale lock is taken over.
        if (!lock.tryLock(0))
            continue;
        // The taken-over lock goes last, through the lock itself, so that it
        // does not try to remove a file that is already gone.
        QDir stale(folder.absoluteFilePath());
        bool emptied = true;
        const QFileInfoList entries
            = stale.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        for (const QFileInfo& entry : entries) {
            if (IsLockFile(entry.fileName()))
                continue;
            emptied
                = (entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                                       : QFile::remove(entry.absoluteFilePath()))
                && emptied;
        }
        lock.unlock();
        if (emptied && stale.removeRecursively())
            removed << folder.absoluteFilePath();
        else
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QStringLiteral("Cannot remove the folder %1 left by an ended run")
                    .arg(folder.absoluteFilePath()));
    }
    return removed;
}
