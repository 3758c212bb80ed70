// Meshing of an object's listening faces with gmsh: one legacy VTK file per
// prediction face of the object's OpenCASCADE shape, or, for a curved free
// draw, one file per triangle of its surface. The run operations report
// progress and timing and obey the worker's abort flag; the background
// operation obeys the abort-meshing flag and the object's cancel request.
#pragma once

#include "prediction/ZynGmshFaceMesher.h"

#include <QHash>
#include <QList>
#include <QString>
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

    // Faces meshed ahead of a run's walk, by mesh file name; each result is
    // taken once (a face meshed again later goes to gmsh in this process).
    using PreparedFaces = QHash<QString, ZynGmshFaceMesher::Result>;

    // A free draw that is not both planar and holding a prediction face is
    // meshed triangle by triangle along its stored normal.
    static bool UsesNormalsPath(ZynObject* object);

    // Meshes every prediction face of the object's shape (run). layerCount,
    // objectsInLayer and the 1-based layer and object numbers place the
    // object in the progress value. False on abort, a face without a normal,
    // a missing shape or a face gmsh could not mesh.
    // A face in `prepared` takes its result from there instead of gmsh.
    static bool MeshFaceFromShape(ZynPredictionWorkerThread& worker, ZynObject* object, Totals& totals,
        double& lastTime, int layerCount, int objectsInLayer, int layerNumber, int objectNumber,
        PreparedFaces* prepared = nullptr);
    // Meshes the faces MeshFaceFromShape would mesh for these objects (run)
    // side by side in helper processes, up to the calling thread's OpenMP
    // thread count at once, and records their results in `prepared`. Leaves
    // `prepared` empty (the walk meshes in this process, face after face)
    // with fewer than two faces or threads, or without the helper program.
    static void PrepareShapeFaces(
        ZynPredictionWorkerThread& worker, const QList<ZynObject*>& objects, PreparedFaces& prepared);
    // Meshes every triangle of a curved free draw with face 0's normal and offset (run).
    static bool MeshFaceFromNormals(
        ZynPredictionWorkerThread& worker, ZynObject* object, Totals& totals, double& lastTime);
    // Background meshing of one object; clears its meshInProgress flag on every way out.
    static void GenerateObjectMesh(ZynPredictionWorkerThread& worker, ZynObject* object);
};
