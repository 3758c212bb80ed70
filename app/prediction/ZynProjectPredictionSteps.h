// The steps of a prediction run over the worker's project: loudspeaker
// sources, listening-surface meshing with gmsh, background meshing of edited
// objects and the level-map pass.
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
    // The level map of every surface result (model view only); microphone
    // prediction is not part of this pass yet.
    bool RunPrediction(ZynSplPredictionData& record, ZynPredictionProgressCallback progress, bool modelView,
        QString& error) override;
};
