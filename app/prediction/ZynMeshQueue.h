// The background mesh queue: the face meshes of edited objects, run one
// object after the other on a worker thread of their own. Objects queued
// while a run lasts join its queue; a running prediction takes the queue
// over. A load holds back what is queued until it has handed the project over.
#pragma once

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QThread;
class ZynObject;
class ZynPredictionSteps;
class ZynPredictionWorkerThread;
class ZynProject;

class ZynMeshQueue : public QObject
{
    Q_OBJECT
public:
    using Check = std::function<bool()>;
    using ProjectSource = std::function<ZynProject*()>;
    using WorkerSource = std::function<ZynPredictionWorkerThread*()>;

    explicit ZynMeshQueue(QObject* parent = nullptr);
    // Stops a run that still lasts and waits for its thread.
    ~ZynMeshQueue() override;

    // True while a load thread writes the project: Add holds objects back.
    void SetLoadCheck(Check check) { m_loadCheck = std::move(check); }
    // The project Add meshes for; null restores the project manager's active one.
    void SetProjectSource(ProjectSource source) { m_projectSource = std::move(source); }
    // The worker of a running prediction (null while none runs): it holds
    // the mesher, and Add queues on it.
    void SetPredictionWorkerSource(WorkerSource source) { m_predictionWorkerSource = std::move(source); }
    // What a run's worker uses to mesh one object (tests record the order).
    void SetSteps(std::shared_ptr<ZynPredictionSteps> steps) { m_steps = std::move(steps); }

    // Queues `object` for meshing in the active project: on the running
    // prediction, on the running mesh run, else in a new run. Nothing with
    // mesh type 2 or without a project.
    void Add(ZynObject* object);
    // Takes `object` out of every queue (it is about to be deleted or rebuilt).
    void Remove(ZynObject* object);
    // Queues what a finished load held back; DropHeldByLoad forgets it.
    void AddHeldByLoad();
    void DropHeldByLoad() { m_heldByLoad.clear(); }

    // Starts a run of `project` on the pending list; false (the list kept)
    // without a project, with mesh type 2 or with nothing pending.
    bool StartRun(ZynProject* project);
    // The run's thread has ended: it goes, and objects queued after the
    // worker found its queue empty start a new run; once no run follows, the
    // mesh thread monitor hears of it.
    void RunFinished();
    void DeleteWorker();
    // Aborts a running run and waits for its thread; the worker and its
    // queue stay when `keepWorker`.
    void Stop(bool keepWorker = false);
    // Ends the run before the active project (or all of them) closes and
    // leaves the unmeshed objects of the projects that stay open pending;
    // returns the run's project when it stays open, else null.
    ZynProject* StopBeforeClose(bool closeAll);

    // The running thread and its worker (null while none exists).
    QThread* GetThread() const { return m_thread; }
    ZynPredictionWorkerThread* GetWorker() const { return m_worker; }
    // Objects a finished or interrupted run left unmeshed.
    QList<ZynObject*> GetPending() const { return m_pending; }
    void SetPending(const QList<ZynObject*>& objects) { m_pending = objects; }
    QList<ZynObject*> GetHeldByLoad() const { return m_heldByLoad; }

private:
    ZynProject* ActiveProject() const;

    Check m_loadCheck;
    ProjectSource m_projectSource;
    WorkerSource m_predictionWorkerSource;
    std::shared_ptr<ZynPredictionSteps> m_steps;
    QThread* m_thread = nullptr;
    ZynPredictionWorkerThread* m_worker = nullptr;
    QList<ZynObject*> m_pending;
    // Objects queued while a load thread still writes them: meshed after the hand-over.
    QList<ZynObject*> m_heldByLoad;
    // Counts runs started or stopped; a finished of an older run is ignored.
    quint64 m_runSerial = 0;
};
