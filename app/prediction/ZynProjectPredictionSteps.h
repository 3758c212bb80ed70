// The steps of a prediction run over the worker's project: loudspeaker
// sources, listening-surface meshing with gmsh, background meshing of edited
// objects and the prediction pass.
#pragma once

#include "prediction/ZynPredictionSteps.h"

class ZynProjectPredictionSteps : public ZynPredictionSteps
{
public:
    bool CollectSelectedSources(ZynPredictionWorkerThread& worker) override;
    bool CollectAllSources(ZynPredictionWorkerThread& worker) override;
    bool MeshListeningSurfaces(
        ZynPredictionWorkerThread& worker, ZynPredictionProgressCallback progress) override;
    void GenerateObjectMesh(ZynPredictionWorkerThread& worker, ZynObject* object) override;
    // The chosen microphones, then (model view only) the level map of every
    // surface result with its maximum, minimum and relative display.
    bool RunPrediction(ZynSplPredictionData& record, ZynPredictionProgressCallback progress, bool modelView,
        QString& error) override;
};
