// The main window's background mesh queue: one QThread per mesh run with a
// prediction worker moved onto it, fed under the worker's mutex.
#include "main/ZynHomePage.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionWorkerThread.h"

#include <QThread>

#include <algorithm>
#include <utility>

void ZynHomePage::AddObjectToMeshList(ZynObject* object)
{
    // While a load thread writes the project, neither its settings nor its
    // objects are read here: they are queued once the load has handed over.
    if (object && m_projectLoading.load()) {
        if (!m_meshListHeldByLoad.contains(object))
            m_meshListHeldByLoad.append(object);
        return;
    }
    ZynProject* project = m_activeProject;
    if (!object || !project || project->GetSettings()->meshType == 2)
        return;
    // The mesher serves one thread at a time: during a prediction run the
    // run's worker holds the queue, and what it leaves is meshed afterwards.
    if (m_predictionWorker) {
        m_predictionWorker->AddtoMeshObjectList(object);
        return;
    }
    if (m_meshThread) {
        // The running worker keeps the project it started with: only its queue grows.
        if (m_meshWorker)
            m_meshWorker->AddtoMeshObjectList(object);
        return;
    }
    m_pendingMeshList.append(object);
    StartMeshRun(project);
}

void ZynHomePage::RemoveObjectFromMeshList(ZynObject* object)
{
    TraceMethod("RemoveObjectFromMeshList");
    if (!object)
        return;
    // The object is about to be deleted or rebuilt: no queue may keep it.
    m_pendingMeshList.removeAll(object);
    m_meshListHeldByLoad.removeAll(object);
    if (m_predictionWorker)
        m_predictionWorker->RemoveFromMeshObjectList(object);
    if (m_meshWorker) {
        object->SetMeshed(false);
        m_meshWorker->RemoveFromMeshObjectList(object);
    }
}

void ZynHomePage::MeshObjectsHeldByLoad()
{
    for (ZynObject* object : std::exchange(m_meshListHeldByLoad, {}))
        AddObjectToMeshList(object);
}

bool ZynHomePage::StartMeshRun(ZynProject* project)
{
    if (!project || project->GetSettings()->meshType == 2 || m_pendingMeshList.isEmpty())
        return false;
    MeshWorkerThreadDelete();
    m_meshWorker = new ZynPredictionWorkerThread(nullptr);
    m_meshThread = new QThread(nullptr);
    ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(false);
    m_meshWorker->SetProject(project);
    m_meshWorker->SetSteps(m_meshSteps);
    m_meshWorker->moveToThread(m_meshThread);
    m_meshWorker->SetAbortMeshing(false);
    m_meshWorker->SetMeshSize(project->GetSettings()->sizeOfTriangle);
    m_meshWorker->SetMeshType(project->GetSettings()->meshType);
    for (ZynObject* object : std::exchange(m_pendingMeshList, {}))
        m_meshWorker->AddtoMeshObjectList(object);
    connect(m_meshThread, &QThread::started, m_meshWorker, &ZynPredictionWorkerThread::GenerateMesh);
    connect(m_meshWorker, &ZynPredictionWorkerThread::AbortMeshProcess, m_meshThread, &QThread::quit);
    // A finished queued before StopMeshRun ended this run must not reach a later run.
    connect(m_meshThread, &QThread::finished, this, [this, run = ++m_meshRunSerial] {
        if (run == m_meshRunSerial)
            MeshThreadDelete();
    });
    m_meshThread->start(QThread::InheritPriority);
    return true;
}

void ZynHomePage::MeshThreadDelete()
{
    if (m_meshThread) {
        m_meshThread->wait();
        delete m_meshThread;
        m_meshThread = nullptr;
        if (m_meshAborted) {
            MeshWorkerThreadDelete();
        } else if (m_meshWorker) {
            // Objects queued after the worker found its queue empty: a new run
            // meshes them first.
            const QList<ZynObject*> leftovers = m_meshWorker->GetMeshObjectList();
            if (!leftovers.isEmpty()) {
                ZynProject* project = m_meshWorker->GetProject();
                m_meshWorker->SetMeshObjectList({});
                m_pendingMeshList = leftovers + m_pendingMeshList;
                if (StartMeshRun(project))
                    return;
            }
        }
    }
    ZynMeshThreadMonitor* monitor = ZynMeshThreadMonitor::GetInstance();
    if (!monitor->IsMeshThreadIdle() && !m_meshAborted)
        monitor->MeshThreadDeleted();
}

void ZynHomePage::MeshWorkerThreadDelete()
{
    delete m_meshWorker;
    m_meshWorker = nullptr;
}

void ZynHomePage::StopMeshRun(bool keepWorker)
{
    if (m_meshThread) {
        if (m_meshWorker)
            m_meshWorker->SetAbortMeshing(true);
        // The run ends here: its finished must not reach MeshThreadDelete.
        ++m_meshRunSerial;
        disconnect(m_meshThread, nullptr, this, nullptr);
        m_meshThread->quit();
        m_meshThread->wait();
        delete m_meshThread;
        m_meshThread = nullptr;
        ZynMeshThreadMonitor::GetInstance()->MeshThreadDeleted();
    }
    if (!keepWorker)
        MeshWorkerThreadDelete();
}

ZynProject* ZynHomePage::StopMeshRunBeforeClose(bool closeAll)
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    const ZynProject* closing = closeAll ? nullptr : manager->GetActiveProject();
    ZynProject* runProject = nullptr;
    QList<ZynObject*> queued;
    if (m_meshWorker) {
        runProject = m_meshWorker->GetProject();
        if (ZynObject* current = m_meshWorker->GetObjectBeingMeshed())
            queued.append(current);
        queued += m_meshWorker->GetMeshObjectList();
        StopMeshRun(true);
        // What the worker took and did not finish goes back in the queue.
        const QList<ZynObject*> remaining = m_meshWorker->GetMeshObjectList();
        queued.erase(
            std::remove_if(queued.begin(), queued.end(),
                [&](ZynObject* object) { return !remaining.contains(object) && object->IsMeshed(); }),
            queued.end());
        MeshWorkerThreadDelete();
    }
    queued += std::exchange(m_pendingMeshList, {});
    if (closeAll || runProject == closing)
        runProject = nullptr;
    if (closeAll)
        return nullptr;
    // Only objects of the projects that stay open are meshed again.
    for (ZynObject* object : queued) {
        if (m_pendingMeshList.contains(object))
            continue;
        for (int i = 0; i < manager->GetProjectCount(); ++i) {
            const ZynProject* project = manager->GetProject(i);
            if (project && project != closing && project->GetObject(object->GetGUID()) == object) {
                m_pendingMeshList.append(object);
                break;
            }
        }
    }
    return runProject;
}
