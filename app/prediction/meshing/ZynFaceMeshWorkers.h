// Faces meshed side by side in helper processes. gmsh keeps process-wide
// state, so one process can mesh only one face at a time: every face goes to
// a process of its own ("tarvek3d-mesher", one gmsh model each), up to a
// given number at once. The face, already moved to its place, goes to the
// process as an OpenCASCADE binary file beside the mesh file; the process
// writes the mesh to a temporary file that replaces the mesh file only when
// it succeeded, so a crashed or killed process leaves no mesh file behind.
#pragma once

#include "prediction/ZynGmshFaceMesher.h"
#include "prediction/meshing/ZynGmshShapeMesh.h"

#include <QString>
#include <QVector>

#include <TopoDS_Shape.hxx>

#include <functional>
#include <vector>

class ZynMeshHelperStandby;

class ZynFaceMeshWorkers
{
public:
    struct Task
    {
        TopoDS_Shape face; // in place (moved by its offset)
        QString fileName;
        ZynGmshShapeSettings settings;
    };

    // The helper program: $TARVEK_MESH_WORKER when set, else the one beside
    // the application, else, for a program of the build tree (its tests and
    // benchmarks), the build tree's; empty when none exists.
    static QString HelperProgram();
    // As HelperProgram() for an application in `applicationDir`.
    static QString HelperProgramFor(const QString& applicationDir);

    // Meshes the tasks on up to `processes` helper processes at once; one
    // result per task, in order. A process that fails, crashes or is killed
    // gives Failed with the meshing error logged and no mesh file; `stop`
    // (polled while the processes run) kills them, and every task not
    // written is Stopped. Takes the helper waiting in `standby` when there
    // is one of `program`.
    static QVector<ZynGmshFaceMesher::Result> Run(const std::vector<Task>& tasks, int processes,
        const std::function<bool()>& stop, const QString& program = HelperProgram(),
        ZynMeshHelperStandby* standby = nullptr);
    // Starts the helper of the next run ahead of it (the prediction data
    // manager keeps it), so that its libraries are loaded before the run.
    static void PrestartHelper();
};
