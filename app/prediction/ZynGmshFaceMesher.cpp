/*
 * Moves one face by its offset, has gmsh mesh it into a file and turns the outcome into a result
 * code. MeshFace drives the rest: it moves the face, takes the mutex, hands the derived settings
 * and the job's callbacks to the shape mesher, then logs and removes files as the outcome demands.
 * The test fault is kept under the same mutex as gmsh, because it is read from inside a meshing
 * run.
 */
#include "prediction/ZynGmshFaceMesher.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"
#include "model/scene/ZynPrimitive.h"
#include "prediction/meshing/ZynGmshShapeMesh.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <omp.h>

#include <string>

namespace {

struct InjectedFault
{
    ZynGmshFaceMesher::Stage stage = ZynGmshFaceMesher::NoStage;
    QString fileName;
};

// Read and written under GmshMutex().
InjectedFault& Fault()
{
    static InjectedFault fault;
    return fault;
}

void ThrowIfFault(ZynGmshStage stage, const QString& fileName)
{
    // The two enums are matched by number, so ZynGmshStage and Stage must keep equal values for
    // the same step.
    if (int(Fault().stage) == int(stage) && Fault().fileName == fileName)
        throw std::string("injected gmsh fault");
}

// gmsh's initialize sets the calling thread's OpenMP thread count to its own
// (one); the prediction's level map and microphone response after the
// meshing run on that thread, so the count is put back on every way out.
struct OpenMpThreadsKept
{
    const int threads = omp_get_max_threads();
    ~OpenMpThreadsKept() { omp_set_num_threads(threads); }
};

} // namespace

QMutex& ZynGmshFaceMesher::GmshMutex()
{
    static QMutex mutex;
    return mutex;
}

void ZynGmshFaceMesher::SetFaultForTesting(Stage stage, const QString& fileName)
{
    // Waits for a running job to finish. The mutex is not recursive, so a call from a callback
    // that runs inside MeshFace would deadlock.
    QMutexLocker lock(&GmshMutex());
    Fault() = InjectedFault { stage, fileName };
}

int ZynGmshFaceMesher::RefinementCount(int meshType, double meshSize)
{
    // The same exact-size ladder as the face display resolution.
    return meshType == 1 ? ZynPrimitive::ResolutionLevelForMeshSize(meshSize) : 0;
}

double ZynGmshFaceMesher::CharacteristicLength(int meshType, double meshSize)
{
    // Mesh type 1 starts from this fixed length; meshSize acts on it only through RefinementCount.
    return meshType == 1 ? 1.6 : meshSize;
}

bool ZynGmshFaceMesher::MovedFace(const ZynGmshFaceJob& job, TopoDS_Shape& moved)
{
    if (!job.face || job.face->IsNull() || job.normal.size() < 3)
        return false;
    // The normal is used at its given length: with offset 0.5, (0, 0, 1) moves the face by 0.5 and
    // (0, 0, 2) by 1.
    gp_Trsf move;
    move.SetTranslation(gp_Vec(double(job.normal[0]) * job.offset, double(job.normal[1]) * job.offset,
        double(job.normal[2]) * job.offset));
    try {
        // The true copies the geometry, so the moved shape does not share it with the job's face.
        BRepBuilderAPI_Transform transform(*job.face, move, true);
        if (!transform.IsDone())
            return false;
        moved = transform.Shape();
    } catch (...) {
        return false;
    }
    return true;
}

ZynGmshShapeSettings ZynGmshFaceMesher::ShapeSettings(const ZynGmshFaceJob& job)
{
    ZynGmshShapeSettings settings;
    settings.characteristicLength = CharacteristicLength(job.meshType, job.meshSize);
    settings.refinements = RefinementCount(job.meshType, job.meshSize);
    settings.keepMeshOnGenerateError = job.keepMeshOnGenerateError;
    return settings;
}

void ZynGmshFaceMesher::LogMeshingError()
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, QString::fromLatin1(ErrorText()));
}

ZynGmshFaceMesher::Result ZynGmshFaceMesher::MeshFace(const ZynGmshFaceJob& job)
{
    TopoDS_Shape moved;
    if (!MovedFace(job, moved))
        return Failed;

    ZynGmshShapeHooks hooks;
    hooks.stop = job.stop;
    hooks.beforeWrite = job.beforeWrite;
    hooks.checkpoint = [&job](ZynGmshStage stage) { ThrowIfFault(stage, job.fileName); };

    // Taken after the move, which needs no gmsh, and held until return, so a failed job's file is
    // removed before another job can start writing it.
    QMutexLocker lock(&GmshMutex());
    ZynGmshOutcome outcome;
    {
        const OpenMpThreadsKept threads;
        outcome
            = ZynGmshMeshShape(moved, ShapeSettings(job), job.fileName.toLocal8Bit().toStdString(), hooks);
    }
    switch (outcome) {
    case ZynGmshOutcome::Written:
        return Written;
    case ZynGmshOutcome::WrittenAfterGenerateError:
        LogMeshingError();
        return Written;
    case ZynGmshOutcome::Stopped:
        return Stopped;
    case ZynGmshOutcome::Failed:
        break;
    }
    LogMeshingError();
    QFile::remove(job.fileName);
    return Failed;
}
