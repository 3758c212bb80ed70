// The auto-save ring: at each tick of its timer a backup of the active
// project goes into the "Tarvek Backup" folder beside the project's file;
// the ring keeps the last three, a fourth takes the oldest one's place.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;
class ZynProject;

class ZynAutoSaveRing : public QObject
{
    Q_OBJECT
public:
    static constexpr int SlotCount = 3;
    // Milliseconds between two backups.
    static constexpr int Interval = 600000;

    using Clock = std::function<QDateTime()>;
    using ProjectSource = std::function<ZynProject*()>;
    using Check = std::function<bool()>;
    using Hook = std::function<void()>;

    explicit ZynAutoSaveRing(QObject* parent = nullptr);

    // Stopped until the first Restart; each tick runs Tick.
    QTimer* GetTimer() const { return m_timer; }
    // The next backup comes one interval from now (after a manual save).
    void Restart();
    void Stop();

    // Where a backup takes its time stamp (tests fix it); null restores the clock.
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // The project a tick backs up; null restores the project manager's active one.
    void SetProjectSource(ProjectSource source) { m_projectSource = std::move(source); }
    // While it answers true a tick writes nothing (a backup then could hold
    // a half-changed project).
    void SetHoldCheck(Check check) { m_holdCheck = std::move(check); }
    // Runs just before a backup is written.
    void SetBeforeWrite(Hook hook) { m_beforeWrite = std::move(hook); }

    // The slot the next backup takes, and the backup a slot holds (empty
    // until one was written there).
    int GetIndex() const { return m_index; }
    QString GetSlot(int index) const { return m_slots[index]; }

public slots:
    // Writes the active project's backup when it has a file and is no
    // template; a backup that was not written leaves the ring as it was.
    void Tick();

signals:
    // A backup of the project named `projectName` was written; `stamp` is
    // its time stamp as its file name has it.
    void BackupWritten(const QString& projectName, const QString& stamp);

private:
    QTimer* m_timer = nullptr;
    Clock m_clock;
    ProjectSource m_projectSource;
    Check m_holdCheck;
    Hook m_beforeWrite;
    int m_index = 0;
    QString m_slots[SlotCount];
};
