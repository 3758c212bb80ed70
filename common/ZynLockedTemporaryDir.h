// A temporary folder of this run that carries a lock file held for as long as
// the folder lives. A run that crashes leaves its folders behind with a stale
// lock (its process is gone); the next start-up removes exactly those, while
// the folders of a second running instance keep their live locks and folders
// without a lock are never touched.
#pragma once

#include "common/ZynCommonExport.h"

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class ZYNCOMMON_EXPORT ZynLockedTemporaryDir : public QTemporaryDir
{
public:
    // As QTemporaryDir (default template: temp folder/application name-XXXXXX);
    // the lock file is created inside the new folder. A folder whose lock
    // cannot be taken is removed again and the object is not valid.
    ZynLockedTemporaryDir();
    explicit ZynLockedTemporaryDir(const QString& templatePath);
    // Releases the lock before QTemporaryDir removes the folder.
    ~ZynLockedTemporaryDir();

    ZynLockedTemporaryDir(const ZynLockedTemporaryDir&) = delete;
    ZynLockedTemporaryDir& operator=(const ZynLockedTemporaryDir&) = delete;

    // Releases the lock and removes the folder with its contents now.
    bool remove();

    // Name of the lock file inside every such folder; the project archive
    // never saves nor extracts a file of this name.
    static QString LockFileName();
    // True for the lock file and the helper files QLockFile puts beside it.
    static bool IsLockFile(const QString& fileName);

    // Removes every folder in `parent` whose name matches one of `nameFilters`
    // and whose lock file is stale (its owner process has ended). Returns the
    // removed paths. Folders without a lock file and folders whose lock is
    // held by a running process stay.
    static QStringList RemoveStaleFolders(const QString& parent, const QStringList& nameFilters);

private:
    void TakeLock();

    QLockFile m_lock;
};
