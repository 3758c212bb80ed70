#include "prediction/ZynGmshFaceMesher.h"

#include "common/ZynCommonTypes.h"
#include "common/ZynLogWriter.h"
#include "model/scene/ZynPrimitive.h"

#include <BRepBuilderAPI_Transform.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>
#include <gp_Vec.hxx>

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <gmsh.h>
#include <omp.h>

#include <exception>
#include <string>

namespace {

void LogGmshError()
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, QString::fromLatin1(ZynGmshFaceMesher::ErrorText()));
}

// Runs a gmsh call; false when it threw.
template <typename F> bool Guarded(F&& call)
{
    try {
        call();
        return true;
    } catch (const std::string&) {
    } catch (const std::exception&) {
    } catch (...) { }
    return false;
}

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

void ThrowIfFault(ZynGmshFaceMesher::Stage stage, const QString& fileName)
{
    if (Fault().stage == stage && Fault().fileName == fileName)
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

// Finalizes gmsh on every way out.
struct GmshSession
{
    bool initialized = false;
    ~GmshSession()
    {
        if (initialized)
            Guarded([] { gmsh::finalize(); });
    }
};

} // namespace

QMutex& ZynGmshFaceMesher::GmshMutex()
{
    static QMutex mutex;
    return mutex;
}

void ZynGmshFaceMesher::SetFaultForTesting(Stage stage, const QString& fileName)
{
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
    return meshType == 1 ? 1.6 : meshSize;
}

ZynGmshFaceMesher::Result ZynGmshFaceMesher::MeshFace(const ZynGmshFaceJob& job)
{
    if (!job.face || job.face->IsNull() || job.normal.size() < 3)
        return Failed;

    gp_Trsf move;
    move.SetTranslation(gp_Vec(double(job.normal[0]) * job.offset, double(job.normal[1]) * job.offset,
        double(job.normal[2]) * job.offset));
    TopoDS_Shape moved;
    try {
        BRepBuilderAPI_Transform transform(*job.face, move, true);
        if (!transform.IsDone())
            return Failed;
        moved = transform.Shape();
    } catch (...) {
        return Failed;
    }

    const QByteArray fileName = job.fileName.toLocal8Bit();
    const double length = CharacteristicLength(job.meshType, job.meshSize);
    const int refinements = RefinementCount(job.meshType, job.meshSize);

    QMutexLocker lock(&GmshMutex());
    const auto fail = [&]() {
        LogGmshError();
        QFile::remove(job.fileName);
        return Failed;
    };
    {
        const OpenMpThreadsKept threads;
        GmshSession session;
        if (!Guarded([] { gmsh::initialize(0, nullptr, false); }))
            return fail();
        session.initialized = true;

        if (!Guarded([&] {
                gmsh::option::setNumber("General.Terminal", 0);
                gmsh::option::setNumber("Mesh.Algorithm", 5);
                gmsh::option::setNumber("General.ExpertMode", 1);
                gmsh::option::setNumber("Mesh.Format", 16);
                gmsh::option::setNumber("Mesh.CharacteristicLengthMin", length);
                gmsh::option::setNumber("Mesh.CharacteristicLengthMax", length);
                gmsh::vectorpair dimTags;
                ThrowIfFault(ImportStage, job.fileName);
                gmsh::model::occ::importShapesNativePointer(&moved, dimTags, false);
                gmsh::model::occ::synchronize();
            }))
            return fail();
        if (job.stop && job.stop())
            return Stopped;

        const bool generated = Guarded([&] {
            ThrowIfFault(GenerateStage, job.fileName);
            gmsh::model::mesh::generate(2);
            for (int i = 0; i < refinements; ++i)
                gmsh::model::mesh::refine();
        });
        if (!generated) {
            if (!job.keepMeshOnGenerateError)
                return fail();
            LogGmshError();
        }
        if (job.stop && job.stop())
            return Stopped;
        if (job.beforeWrite)
            job.beforeWrite();
        if (!Guarded([&] {
                gmsh::write(fileName.toStdString());
                ThrowIfFault(WriteStage, job.fileName);
            }))
            return fail();
    }
    return Written;
}
