// The ground-reflection image sources that the meshing step hands to the
// prediction record for each object it visits: mirrored in the selected
// ground plane (shape path) or in the plane of the project's reflective face
// (curved free draws).
#pragma once

class ZynPredictionWorkerThread;
class ZynSplPredictionData;

class ZynMeshingImageSources
{
public:
    // Both hand over the image lists, empty when reflection is off or the
    // plane is missing; false (nothing handed over) when the abort flag is set.
    static bool HandOverGroundPlaneImages(ZynPredictionWorkerThread& worker, ZynSplPredictionData& record);
    static bool HandOverReflectiveFaceImages(ZynPredictionWorkerThread& worker, ZynSplPredictionData& record);
    static void HandOverEmptyImages(ZynSplPredictionData& record);
};
