// The main window's background mesh queue: one QThread per mesh run with a
// prediction worker moved onto it, fed under the worker's mutex.
#include "main/ZynHomePage.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionWorkerThread.h"

#include <QThread>

void ZynHomePage::AddObjectToMeshList(ZynObject* object)
{
    ZynProject* project = m_activeProject;
    if (!object || !project || project->GetSettings()->meshType == 2)
        return;
    if (m_meshThread) {
        // The running worker keeps the project it started with: only its queue grows.
        if (m_meshWorker)
            m_meshWorker->AddtoMeshObjectList(object);
        return;
    }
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
    if (!m_pendingMeshList.isEmpty()) {
        m_meshWorker->SetMeshObjectList(m_pendingMeshList);
        m_pendingMeshList.clear();
    }
    m_meshWorker->AddtoMeshObjectList(object);
    connect(m_meshThread, &QThread::started, m_meshWorker, &ZynPredictionWorkerThread::GenerateMesh);
    connect(m_meshWorker, &ZynPredictionWorkerThread::AbortMeshProcess, m_meshThread, &QThread::quit);
    connect(m_meshThread, &QThread::finished, this, &ZynHomePage::MeshThreadDelete);
    m_meshThread->start(QThread::InheritPriority);
}

void ZynHomePage::MeshThreadDelete()
{
    if (m_meshThread) {
        m_meshThread->wait();
        delete m_meshThread;
        m_meshThread = nullptr;
        if (m_meshAborted)
            MeshWorkerThreadDelete();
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

void ZynHomePage::StopMeshRun()
{
    if (m_meshThread) {
        if (m_meshWorker)
            m_meshWorker->SetAbortMeshing(true);
        m_meshThread->quit();
        m_meshThread->wait();
        delete m_meshThread;
        m_meshThread = nullptr;
        ZynMeshThreadMonitor::GetInstance()->MeshThreadDeleted();
    }
    MeshWorkerThreadDelete();
}
