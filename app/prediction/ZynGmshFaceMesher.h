// Meshing of one face with gmsh: the face is moved along its normal by its
// offset, meshed into triangles and written as a legacy VTK file. gmsh keeps
// process-wide state, so every use holds GmshMutex() from initialize to
// finalize.
#pragma once

#include <QList>
#include <QString>

#include <functional>

class QMutex;
class TopoDS_Shape;
struct ZynGmshShapeSettings;

struct ZynGmshFaceJob
{
    const TopoDS_Shape* face = nullptr;
    QList<float> normal;
    double offset = 0.0;
    int meshType = 0; // ZYN_MESH_TYPE
    double meshSize = 0.4;
    QString fileName;
    // Run meshing: an error in generation or refinement is logged and the
    // mesh gmsh holds is still written.
    bool keepMeshOnGenerateError = false;
    // Checked after the import and after the generation; true stops the job
    // without writing.
    std::function<bool()> stop;
    // Called between generation and writing (timing and status of a run).
    std::function<void()> beforeWrite;
};

class ZynGmshFaceMesher
{
public:
    enum Result { Written, Stopped, Failed };
    // gmsh calls a test can make throw.
    enum Stage { NoStage, ImportStage, GenerateStage, WriteStage };

    static QMutex& GmshMutex();
    // Refinements of the recursive mesh type for a mesh size (exact match).
    static int RefinementCount(int meshType, double meshSize);
    static double CharacteristicLength(int meshType, double meshSize);
    // Runs the job; Failed removes a file gmsh may have left.
    static Result MeshFace(const ZynGmshFaceJob& job);
    // The job's face moved along its normal by its offset; false for a job
    // without a face or normal, or a face OpenCASCADE cannot move.
    static bool MovedFace(const ZynGmshFaceJob& job, TopoDS_Shape& moved);
    // The job's gmsh settings (length, refinements, keeping a mesh after an error).
    static ZynGmshShapeSettings ShapeSettings(const ZynGmshFaceJob& job);
    // The error line every failed or faulty meshing logs.
    static void LogMeshingError();

    static const char* ErrorText() { return "Unrecoverable error in gmsh--aborting mesh!"; }

    // Test seam: jobs writing `fileName` throw at `stage` as a failing gmsh
    // call would; NoStage switches it off.
    static void SetFaultForTesting(Stage stage, const QString& fileName = QString());
};
