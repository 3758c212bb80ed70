#include "prediction/ZynMeshQueue.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionWorkerThread.h"

#include <QThread>

#include <algorithm>
#include <utility>

ZynMeshQueue::ZynMeshQueue(QObject* parent)
    : QObject(parent)
{ }

ZynMeshQueue::~ZynMeshQueue()
{
    Stop();
}

ZynProject* ZynMeshQueue::ActiveProject() const
{
    return m_projectSource ? m_projectSource() : ZynProjectManager::GetInstance()->GetActiveProject();
}

void ZynMeshQueue::Add(ZynObject* object)
{
    // While a load thread writes the project, neither its settings nor its
    // objects are read here: they are queued once the load has handed over.
    if (object && m_loadCheck && m_loadCheck()) {
        if (!m_heldByLoad.contains(object))
            m_heldByLoad.append(object);
        return;
    }
    ZynProject* project = ActiveProject();
    if (!object || !project || project->GetSettings()->meshType == 2)
        return;
    // The mesher serves one thread at a time: during a prediction run the
    // run's worker holds the queue, and what it leaves is meshed afterwards.
    if (ZynPredictionWorkerThread* prediction
        = m_predictionWorkerSource ? m_predictionWorkerSource() : nullptr) {
        prediction->AddtoMeshObjectList(object);
        return;
    }
    if (m_thread) {
        // The running worker keeps the project it started with: only its queue grows.
        if (m_worker)
            m_worker->AddtoMeshObjectList(object);
        return;
    }
    m_pending.append(object);
    StartRun(project);
}

void ZynMeshQueue::Remove(ZynObject* object)
{
    if (!object)
        return;
    // The object is about to be deleted or rebuilt: no queue may keep it.
    m_pending.removeAll(object);
    m_heldByLoad.removeAll(object);
    if (ZynPredictionWorkerThread* prediction
        = m_predictionWorkerSource ? m_predictionWorkerSource() : nullptr)
        prediction->RemoveFromMeshObjectList(object);
    if (m_worker) {
        object->SetMeshed(false);
        m_worker->RemoveFromMeshObjectList(object);
    }
}

void ZynMeshQueue::AddHeldByLoad()
{
    for (ZynObject* object : std::exchange(m_heldByLoad, {}))
        Add(object);
}

bool ZynMeshQueue::StartRun(ZynProject* project)
{
    if (!project || project->GetSettings()->meshType == 2 || m_pending.isEmpty())
        return false;
    DeleteWorker();
    m_worker = new ZynPredictionWorkerThread(nullptr);
    m_thread = new QThread(nullptr);
    ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(false);
    m_worker->SetProject(project);
    m_worker->SetSteps(m_steps);
    m_worker->moveToThread(m_thread);
    m_worker->SetAbortMeshing(false);
    m_worker->SetMeshSize(project->GetSettings()->sizeOfTriangle);
    m_worker->SetMeshType(project->GetSettings()->meshType);
    for (ZynObject* object : std::exchange(m_pending, {}))
        m_worker->AddtoMeshObjectList(object);
    connect(m_thread, &QThread::started, m_worker, &ZynPredictionWorkerThread::GenerateMesh);
    connect(m_worker, &ZynPredictionWorkerThread::AbortMeshProcess, m_thread, &QThread::quit);
    // A finished queued before Stop ended this run must not reach a later run.
    connect(m_thread, &QThread::finished, this, [this, run = ++m_runSerial] {
        if (run == m_runSerial)
            RunFinished();
    });
    m_thread->start(QThread::InheritPriority);
    return true;
}

void ZynMeshQueue::RunFinished()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        if (m_worker) {
            // Objects queued after the worker found its queue empty: a new run
            // meshes them first.
            const QList<ZynObject*> leftovers = m_worker->GetMeshObjectList();
            if (!leftovers.isEmpty()) {
                ZynProject* project = m_worker->GetProject();
                m_worker->SetMeshObjectList({});
                m_pending = leftovers + m_pending;
                if (StartRun(project))
                    return;
            }
        }
    }
    ZynMeshThreadMonitor* monitor = ZynMeshThreadMonitor::GetInstance();
    if (!monitor->IsMeshThreadIdle())
        monitor->MeshThreadDeleted();
}

void ZynMeshQueue::DeleteWorker()
{
    delete m_worker;
    m_worker = nullptr;
}

void ZynMeshQueue::Stop(bool keepWorker)
{
    if (m_thread) {
        if (m_worker)
            m_worker->SetAbortMeshing(true);
        // The run ends here: its finished must not reach RunFinished.
        ++m_runSerial;
        disconnect(m_thread, nullptr, this, nullptr);
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        ZynMeshThreadMonitor::GetInstance()->MeshThreadDeleted();
    }
    if (!keepWorker)
        DeleteWorker();
}

ZynProject* ZynMeshQueue::StopBeforeClose(bool closeAll)
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    const ZynProject* closing = closeAll ? nullptr : manager->GetActiveProject();
    ZynProject* runProject = nullptr;
    QList<ZynObject*> queued;
    if (m_worker) {
        runProject = m_worker->GetProject();
        if (ZynObject* current = m_worker->GetObjectBeingMeshed())
            queued.append(current);
        queued += m_worker->GetMeshObjectList();
        Stop(true);
        // What the worker took and did not finish goes back in the queue.
        const QList<ZynObject*> remaining = m_worker->GetMeshObjectList();
        queued.erase(
            std::remove_if(queued.begin(), queued.end(),
                [&](ZynObject* object) { return !remaining.contains(object) && object->IsMeshed(); }),
            queued.end());
        DeleteWorker();
    }
    queued += std::exchange(m_pending, {});
    if (closeAll || runProject == closing)
        runProject = nullptr;
    if (closeAll)
        return nullptr;
    // Only objects of the projects that stay open are meshed again.
    for (ZynObject* object : queued) {
        if (m_pending.contains(object))
            continue;
        for (int i = 0; i < manager->GetProjectCount(); ++i) {
            const ZynProject* project = manager->GetProject(i);
            if (project && project != closing && project->GetObject(object->GetGUID()) == object) {
                m_pending.append(object);
                break;
            }
        }
    }
    return runProject;
}
