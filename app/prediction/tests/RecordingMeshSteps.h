// Mesh steps for mesh-queue tests: record the order in which objects are
// meshed; each object waits until the test lets it go (or the run is
// stopped), so that a run stays under way.
#pragma once

#include "prediction/ZynPredictionSteps.h"
#include "prediction/ZynPredictionWorkerThread.h"

#include <QList>
#include <QSemaphore>

#include <mutex>

class ZynObject;
class ZynProject;

class RecordingMeshSteps : public ZynPredictionSteps
{
public:
    bool CollectSelectedSources(ZynPredictionWorkerThread&) override { return false; }
    bool CollectAllSources(ZynPredictionWorkerThread&) override { return false; }
    bool MeshListeningSurfaces(ZynPredictionWorkerThread&, ZynPredictionProgressCallback) override
    {
        return false;
    }
    void GenerateObjectMesh(ZynPredictionWorkerThread& worker, ZynObject* object) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            meshed.append(object);
            projects.append(worker.GetProject());
        }
        started.release();
        // Waits for the test, as long as the run is not aborted.
        while (!gate.tryAcquire(1, 10)) {
            if (worker.IsAbortMeshing())
                return;
        }
    }
    bool RunPrediction(ZynSplPredictionData&, ZynPredictionProgressCallback, bool, QString&) override
    {
        return false;
    }
    QList<ZynObject*> Meshed()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return meshed;
    }
    std::mutex mutex;
    QList<ZynObject*> meshed;
    QList<ZynProject*> projects;
    QSemaphore started;
    QSemaphore gate;
};
