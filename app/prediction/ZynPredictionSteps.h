// The steps of a prediction run that live outside the worker: source
// collection, listening-surface meshing, the meshing of one object in the
// background, and the prediction pass. The worker calls them on its thread.
#pragma once

#include "prediction/ZynPredictionProgress.h"

class QString;
class ZynObject;
class ZynPredictionWorkerThread;
class ZynSplPredictionData;

class ZynPredictionSteps
{
public:
    virtual ~ZynPredictionSteps() = default;

    // Fill the worker's source positions and transforms; false when nothing was collected.
    virtual bool CollectSelectedSources(ZynPredictionWorkerThread& worker) = 0;
    virtual bool CollectAllSources(ZynPredictionWorkerThread& worker) = 0;
    // Meshes the project's listening surfaces into the record; true when at
    // least one surface was meshed.
    virtual bool MeshListeningSurfaces(
        ZynPredictionWorkerThread& worker, ZynPredictionProgressCallback progress)
        = 0;
    // Meshes one object in the background; clears its meshInProgress flag when done.
    virtual void GenerateObjectMesh(ZynPredictionWorkerThread& worker, ZynObject* object) = 0;
    // The prediction pass; a message for the user goes to `error`.
    virtual bool RunPrediction(
        ZynSplPredictionData& record, ZynPredictionProgressCallback progress, bool modelView, QString& error)
        = 0;
};
