// The main window's side of the background mesh queue: the window's load
// state, active project and prediction run feed it.
#include "main/ZynHomePage.h"

#include "prediction/ZynMeshQueue.h"
#include "prediction/ZynPredictionWorkerThread.h"

void ZynHomePage::SetupMeshQueue()
{
    // Every other method in this file dereferences m_meshQueue without a null test, so this has to
    // run before any of them.
    m_meshQueue = new ZynMeshQueue(this);
    // The three callbacks capture the window and read its members each time they are called, so
    // the queue sees a project, load state or worker that changed after setup.
    m_meshQueue->SetLoadCheck([this] { return m_projectLoading.load(); });
    m_meshQueue->SetProjectSource([this] { return m_activeProject; });
    m_meshQueue->SetPredictionWorkerSource(
        [this]() -> ZynPredictionWorkerThread* { return m_predictionWorker; });
}

QThread* ZynHomePage::GetMeshThread() const
{
    return m_meshQueue->GetThread();
}

ZynPredictionWorkerThread* ZynHomePage::GetMeshWorker() const
{
    return m_meshQueue->GetWorker();
}

void ZynHomePage::SetPendingMeshList(const QList<ZynObject*>& objects)
{
    m_meshQueue->SetPending(objects);
}

void ZynHomePage::SetMeshSteps(std::shared_ptr<ZynPredictionSteps> steps)
{
    // The parameter is already this function's own reference to the steps; moving it passes that
    // reference on without another count change.
    m_meshQueue->SetSteps(std::move(steps));
}

void ZynHomePage::AddObjectToMeshList(ZynObject* object)
{
    m_meshQueue->Add(object);
}

void ZynHomePage::RemoveObjectFromMeshList(ZynObject* object)
{
    TraceMethod("RemoveObjectFromMeshList");
    m_meshQueue->Remove(object);
}

void ZynHomePage::MeshObjectsHeldByLoad()
{
    m_meshQueue->AddHeldByLoad();
}

bool ZynHomePage::StartMeshRun(ZynProject* project)
{
    return m_meshQueue->StartRun(project);
}

void ZynHomePage::MeshThreadDelete()
{
    // Nothing is deleted here: the end of a run goes to the queue's RunFinished, while
    // MeshWorkerThreadDelete forwards to DeleteWorker.
    m_meshQueue->RunFinished();
}

void ZynHomePage::MeshWorkerThreadDelete()
{
    m_meshQueue->DeleteWorker();
}

void ZynHomePage::StopMeshRun(bool keepWorker)
{
    m_meshQueue->Stop(keepWorker);
}

ZynProject* ZynHomePage::StopMeshRunBeforeClose(bool closeAll)
{
    return m_meshQueue->StopBeforeClose(closeAll);
}
