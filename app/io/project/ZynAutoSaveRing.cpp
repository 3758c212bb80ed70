/*
 * Writes timed backups and remembers their paths in a small ring. The timer calls Tick, which
 * picks the project, builds a time-stamped path, has the project manager save there and then
 * checks the file on disk. Only a confirmed backup changes the ring and emits the signal. The
 * slots start empty with each ring object, so files left by an earlier one are not deleted here.
 */
#include "io/project/ZynAutoSaveRing.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString kBackupFolderName = QStringLiteral("Tarvek Backup");
const QString kBackupSuffix = QStringLiteral(".tarvek");

} // namespace

ZynAutoSaveRing::ZynAutoSaveRing(QObject* parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(Interval);
    connect(m_timer, &QTimer::timeout, this, &ZynAutoSaveRing::Tick);
}

void ZynAutoSaveRing::Restart()
{
    m_timer->start();
}

void ZynAutoSaveRing::Stop()
{
    m_timer->stop();
}

void ZynAutoSaveRing::Tick()
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save Initiated"));
    if (m_holdCheck && m_holdCheck()) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save skipped"));
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save Performed"));
        return;
    }
    ZynProject* project
        = m_projectSource ? m_projectSource() : ZynProjectManager::GetInstance()->GetActiveProject();
    if (project && !project->GetFilePath().isEmpty() && !project->GetProperties()->templateFlag) {
        const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
        // Minute precision: 5 March 2024, 14:07 gives "2403051407", and two ticks within one
        // minute share a path.
        const QString stamp = now.toString(QStringLiteral("yyMMddhhmm"));
        // Beside the project's current file: a Save As elsewhere moves it.
        QString folder
            = QFileInfo(project->GetFilePath()).absolutePath() + QLatin1Char('/') + kBackupFolderName;
        // mkpath also succeeds for an existing folder. On failure the cleared folder skips the
        // save below and leads to the error log.
        if (!QDir().mkpath(folder))
            folder.clear();
        else if (project->GetBackupFolder() != folder)
            project->SetBackupFolder(folder);
        QString path
            = folder + QLatin1Char('/') + project->GetProjectName() + QStringLiteral("_bckp_") + stamp;
        if (!path.endsWith(kBackupSuffix))
            path += kBackupSuffix;

        bool saved = false;
        if (!folder.isEmpty()) {
            const QFileInfo before(path);
            const bool existed = before.exists();
            const QDateTime modifiedBefore = existed ? before.lastModified() : QDateTime();
            if (m_beforeWrite)
                m_beforeWrite();
            ZynProjectManager::GetInstance()->SaveProject(path, true, false);
            // Counts only when this save wrote a regular, non-empty file.
            const QFileInfo after(path);
            saved
                = after.isFile() && after.size() > 0 && (!existed || after.lastModified() != modifiedBefore);
        }
        if (saved) {
            QString& slot = m_slots[m_index];
            // The old backup goes only after the new one is confirmed. A slot already holding this
            // very path must not be removed, or the fresh backup would be lost.
            if (!slot.isEmpty() && slot != path)
                QFile::remove(slot);
            slot = path;
            // Wraps from slot 2 to slot 0, so the index again points at the oldest backup.
            m_index = (m_index + 1) % SlotCount;
            emit BackupWritten(project->GetProjectName(), stamp);
        } else {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Auto Save failed: %1").arg(ZynLogWriter::EscapeControlCharacters(path)));
        }
    }
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save Performed"));
}
