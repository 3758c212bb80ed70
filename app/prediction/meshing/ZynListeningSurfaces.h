// The meshing step of a prediction run: walks the visible layers and their
// objects, makes sure every listening face has a triangle mesh (gmsh files,
// earlier files read back, or the object's own face mesh), hands each face to
// the prediction record as a surface result, hands over the image sources
// and combines the surfaces of locked layers into one.
#pragma once

#include "prediction/ZynPredictionProgress.h"

class ZynPredictionWorkerThread;

class ZynListeningSurfaces
{
public:
    // True when the prediction record holds a surface result at the end;
    // false at once when the abort flag is set.
    static bool MeshListeningSurfaces(
        ZynPredictionWorkerThread& worker, ZynPredictionProgressCallback progress);
};
