// The main window's side of the auto-save ring: what holds a backup back,
// what runs before one is written, and the status line that tells of it.
#include "main/ZynHomePage.h"

#include "common/ZynTrace.h"
#include "dialogs/loudspeakers/tools/ZynArrayRectangle.h"
#include "io/project/ZynAutoSaveRing.h"
#include "main/ZynStatusBar.h"

void ZynHomePage::SetupAutoSaveRing()
{
    m_autoSaveRing = new ZynAutoSaveRing(this);
    m_autoSaveRing->SetProjectSource([this] { return m_activeProject; });
    // The array tool edits the project on a worker while nested event loops
    // still fire timers: a backup now could hold a half-changed project.
    // A load fills the active project on its own thread while the progress
    // window's modal loop still fires this timer: nothing is saved then.
    m_autoSaveRing->SetHoldCheck(
        [this] { return IsLoadInProgress() || (m_arrayRectangle && m_arrayRectangle->IsRunning()); });
    m_autoSaveRing->SetBeforeWrite([this] { ResetMeshingFlags(); });
    connect(m_autoSaveRing, &ZynAutoSaveRing::BackupWritten, this,
        [this](const QString& projectName, const QString& stamp) {
            ZynStatusBar::GetInstance(this)->SetStatusText(
                tr("%1 :: Autosaved : %2").arg(projectName, stamp), true);
        });
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("Auto Save of Project Initiated"));
}

QTimer* ZynHomePage::GetAutoSaveTimer() const
{
    return m_autoSaveRing ? m_autoSaveRing->GetTimer() : nullptr;
}

void ZynHomePage::SetAutoSaveClock(AutoSaveClock clock)
{
    m_autoSaveRing->SetClock(std::move(clock));
}

int ZynHomePage::GetAutoSaveIndex() const
{
    return m_autoSaveRing->GetIndex();
}

QString ZynHomePage::GetAutoSaveSlot(int index) const
{
    return m_autoSaveRing->GetSlot(index);
}

void ZynHomePage::AutoSaveTask()
{
    m_autoSaveRing->Tick();
}
