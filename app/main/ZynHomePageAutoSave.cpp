// The main window's auto-save: a ring of three backups of the active project
// in the "Tarvek Backup" folder beside its project file.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/tools/ZynArrayRectangle.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kAutoSaveSlots = 3;
const QString kBackupFolderName = QStringLiteral("Tarvek Backup");
const QString kBackupSuffix = QStringLiteral(".tarvek");

} // namespace

void ZynHomePage::SetAutoSaveClock(AutoSaveClock clock)
{
    m_autoSaveClock = std::move(clock);
}

void ZynHomePage::AutoSaveTask()
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save Initiated"));
    // The array tool edits the project on a worker while nested event loops
    // still fire timers: a backup now could hold a half-changed project.
    // A load fills the active project on its own thread while the progress
    // window's modal loop still fires this timer: nothing is saved then.
    if (IsLoadInProgress() || (m_arrayRectangle && m_arrayRectangle->IsRunning())) {
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save skipped"));
        ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save Performed"));
        return;
    }
    ZynProject* project = m_activeProject;
    if (project && !project->GetFilePath().isEmpty() && !project->GetProperties()->templateFlag) {
        const QDateTime now = m_autoSaveClock ? m_autoSaveClock() : QDateTime::currentDateTime();
        const QString stamp = now.toString(QStringLiteral("yyMMddhhmm"));
        // Beside the project's current file: a Save As elsewhere moves it.
        QString folder
            = QFileInfo(project->GetFilePath()).absolutePath() + QLatin1Char('/') + kBackupFolderName;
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
            ResetMeshingFlags();
            ZynProjectManager::GetInstance()->SaveProject(path, true, false);
            // Counts only when this save wrote a regular, non-empty file.
            const QFileInfo after(path);
            saved
                = after.isFile() && after.size() > 0 && (!existed || after.lastModified() != modifiedBefore);
        }
        if (saved) {
            QString& slot = m_autoSaveSlots[m_autoSaveIndex];
            if (!slot.isEmpty() && slot != path)
                QFile::remove(slot);
            slot = path;
            m_autoSaveIndex = (m_autoSaveIndex + 1) % kAutoSaveSlots;
            ZynStatusBar::GetInstance(this)->SetStatusText(
                tr("%1 :: Autosaved : %2").arg(project->GetProjectName(), stamp), true);
        } else {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Auto Save failed: %1").arg(ZynLogWriter::EscapeControlCharacters(path)));
        }
    }
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save Performed"));
}
