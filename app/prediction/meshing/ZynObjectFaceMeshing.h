// Meshing of an object's listening faces with gmsh: one legacy VTK file per
// prediction face of the object's OpenCASCADE shape, or, for a curved free
// draw, one file per triangle of its surface. The run operations report
// progress and timing and obey the worker's abort flag; the background
// operation obeys the abort-meshing flag and the object's cancel request.
#pragma once

#include <QtGlobal>

class ZynObject;
class ZynPredictionWorkerThread;

class ZynObjectFaceMeshing
{
public:
    // Point and cell totals of a meshing step (left alone by the face meshers).
    struct Totals
    {
        qint64 points = 0;
        qint64 cells = 0;
    };

    // A free draw that is not both planar and holding a prediction face is
    // meshed triangle by triangle along its stored normal.
    static bool UsesNormalsPath(ZynObject* object);

    // Meshes every prediction face of the object's shape (run). layerCount,
    // objectsInLayer and the 1-based layer and object numbers place the
    // object in the progress value. False on abort, a face without a normal,
    // a missing shape or a face gmsh could not mesh.
    static bool MeshFaceFromShape(ZynPredictionWorkerThread& worker, ZynObject* object, Totals& totals,
        double& lastTime, int layerCount, int objectsInLayer, int layerNumber, int objectNumber);
    // Meshes every triangle of a curved free draw with face 0's normal and offset (run).
    static bool MeshFaceFromNormals(
        ZynPredictionWorkerThread& worker, ZynObject* object, Totals& totals, double& lastTime);
    // Background meshing of one object; clears its meshInProgress flag on every way out.
    static void GenerateObjectMesh(ZynPredictionWorkerThread& worker, ZynObject* object);
};
