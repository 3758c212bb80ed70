// Process-wide state of the background mesh thread: the idle flag (true while
// no mesh thread exists) and the signal sent once a finished mesh thread has
// been deleted, which wakes a waiting prediction worker.
#pragma once

#include <QObject>

#include <atomic>

class ZynMeshThreadMonitor : public QObject
{
    Q_OBJECT

public:
    static ZynMeshThreadMonitor* GetInstance();

    bool IsMeshThreadIdle() const { return m_meshThreadIdle.load(); }
    // Cleared when a mesh thread starts.
    void SetMeshThreadIdle(bool idle) { m_meshThreadIdle.store(idle); }
    // Called once the finished mesh thread has been deleted: sets the idle
    // flag, then emits meshThreadDeletedSuccessfully.
    void MeshThreadDeleted();

signals:
    void meshThreadDeletedSuccessfully();

private:
    ZynMeshThreadMonitor() = default;

    std::atomic<bool> m_meshThreadIdle { true };
};
