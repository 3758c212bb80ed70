/*
 * Turns prediction faces into mesh files: it walks an object's face ids, or the triangles of a
 * curved free draw, gets an OpenCASCADE face for each and gives it to gmsh as a job. A run can
 * have shape faces meshed beforehand in helper processes; those results are filed under the mesh
 * file name, and the later walk takes them out by the same name. The preparation repeats the
 * walk's tests for choosing faces, so a change to one belongs in the other too. Run passes carry
 * on after a face gmsh fails on, while background meshing ends the object there.
 */
#include "prediction/meshing/ZynObjectFaceMeshing.h"

#include "common/ZynTrace.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynActor.h"
#include "prediction/ZynGmshFaceMesher.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/meshing/ZynFaceMeshWorkers.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <vtkCell.h>
#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTriangleFilter.h>

#include <omp.h>

#include <vector>

namespace {

QString Seconds(double seconds)
{
    return QStringLiteral("%1").arg(seconds, 0, 'g', -1);
}

// The face is a prediction face with an actor that draws polydata.
bool IsPredictionFace(ZynObject* object, int id)
{
    return object->GetFacePredictionState(id) == 1 && object->GetFaceActor(id, false);
}

// An actor without a mapper, and a mapper whose input is missing or is another kind of data set,
// both count as not drawing polydata, because SafeDownCast gives null for them.
bool ActorDrawsPolyData(ZynObject* object, int id)
{
    ZynActor* actor = object->GetFaceActor(id, false);
    vtkMapper* mapper = actor ? actor->GetMapper() : nullptr;
    return mapper && vtkPolyData::SafeDownCast(mapper->GetInputAsDataSet());
}

// The faces of the object's shape (or, for a free draw without one, of its
// swept shape), in explorer order; false without a shape.
bool ShapeFaces(ZynObject* object, std::vector<TopoDS_Shape>& faces)
{
    faces.clear();
    // Held until the function returns, so that building the swept shape and listing the faces both
    // happen under the one lock.
    const ZynObject::GeometryLock lock = object->LockGeometry();
    TopoDS_Shape swept;
    if (!object->HasOccShape() && object->GetObjectType() == ZYN_FREE_DRAW)
        object->BuildSweptShape(swept);
    const TopoDS_Shape& shape = object->HasOccShape() ? object->GetOccShape() : swept;
    if (shape.IsNull())
        return false;
    // Callers index this list with the object's face id: id 3 means the fourth face the explorer
    // yields. Filtering or sorting here would pair faces with the normals and offsets of others.
    for (TopExp_Explorer explorer(shape, TopAbs_FACE); explorer.More(); explorer.Next())
        faces.push_back(explorer.Current());
    // A shape that has no faces also gives true with an empty list; callers then find every id out
    // of range and skip it.
    return true;
}

// The triangulated world-space surface of a free draw (its polygon; the
// outline's lines are left out); its cell count goes to the object.
vtkSmartPointer<vtkPolyData> Triangulate(ZynObject* object)
{
    // Without transformed output this stays an empty data set, so callers get zero cells to walk
    // rather than a null pointer.
    auto triangles = vtkSmartPointer<vtkPolyData>::New();
    if (vtkSmartPointer<vtkPolyData> output = object->GetTransformedOutput()) {
        vtkNew<vtkTriangleFilter> filter;
        filter->PassLinesOff();
        filter->PassVertsOff();
        filter->SetInputData(output);
        filter->Update();
        // The copy lets the triangles outlive the filter, which goes away at the end of this
        // block.
        triangles->DeepCopy(filter->GetOutput());
    }
    object->SetMeshTriangleCount(static_cast<int>(triangles->GetNumberOfCells()));
    return triangles;
}

// A planar face through the points of one cell, closed; false when
// OpenCASCADE cannot build it.
bool CellFace(vtkPolyData* triangles, vtkIdType cellId, TopoDS_Shape& face)
{
    // OpenCASCADE can report trouble through IsDone or by throwing; both end as false here, so a
    // degenerate cell doesn't carry an exception into the meshing thread.
    try {
        vtkCell* cell = triangles->GetCell(cellId);
        BRepBuilderAPI_MakePolygon polygon;
        for (vtkIdType i = 0; i < cell->GetNumberOfPoints(); ++i) {
            double p[3];
            cell->GetPoints()->GetPoint(i, p);
            polygon.Add(gp_Pnt(p[0], p[1], p[2]));
        }
        // Adds the edge from the last point back to the first: a triangle's three points give two
        // edges before this and three after it.
        polygon.Close();
        polygon.Build();
        if (!polygon.IsDone())
            return false;
        // Standard_False means a plane is not demanded of the wire; the three corners of a
        // triangle lie in one anyway.
        BRepBuilderAPI_MakeFace maker(polygon.Wire(), Standard_False);
        if (!maker.IsDone())
            return false;
        face = maker.Face();
        return true;
    } catch (const Standard_Failure&) {
        return false;
    }
}

ZynGmshFaceJob FaceJob(const ZynPredictionWorkerThread& worker, const TopoDS_Shape& face,
    const QList<float>& normal, double offset, const QString& fileName)
{
    ZynGmshFaceJob job;
    // The job keeps only the address of the face, so the caller's shape has to stay alive and in
    // place until gmsh is done with the job.
    job.face = &face;
    job.normal = normal;
    job.offset = offset;
    job.meshType = worker.GetMeshType();
    job.meshSize = worker.GetMeshSize();
    job.fileName = fileName;
    return job;
}

// The gmsh procedure of a run: an error while generating or refining is
// logged and the mesh gmsh holds is still written; timing goes to the status
// text and the log.
ZynGmshFaceJob RunJob(const ZynPredictionWorkerThread& worker, const TopoDS_Shape& face,
    const QList<float>& normal, double offset, const QString& fileName)
{
    ZynGmshFaceJob job = FaceJob(worker, face, normal, offset, fileName);
    // Set for run jobs only; background meshing builds its jobs with FaceJob directly and doesn't
    // ask for this.
    job.keepMeshOnGenerateError = true;
    return job;
}

bool RunFaceJob(ZynPredictionWorkerThread& worker, const TopoDS_Shape& face, const QList<float>& normal,
    double offset, const QString& fileName, int faceNumber, double& lastTime,
    ZynObjectFaceMeshing::PreparedFaces* prepared)
{
    // Overwrites whatever the caller passed in, so the time measured covers this face alone. If
    // the job starts at 10 s and the callback comes at 12.5 s, the text is 2.5 and lastTime ends
    // at 12.5.
    lastTime = worker.RunSeconds();
    ZynGmshFaceJob job = RunJob(worker, face, normal, offset, fileName);
    job.beforeWrite = [&worker, &lastTime, faceNumber] {
        const double now = worker.RunSeconds();
        const QString text = Seconds(now - lastTime);
        worker.SetStatusText(text);
        lastTime = now;
        ZynLogDebug(QStringLiteral("Meshing Face Id ") + QStringLiteral("%1- ").arg(faceNumber)
            + QStringLiteral("Time Taken: ") + text + QStringLiteral("s"));
    };
    if (prepared) {
        // The file name is the key shared with PrepareShapeFaces; a face not found there falls
        // through to gmsh below.
        const auto it = prepared->find(fileName);
        if (it != prepared->end()) {
            // The result is copied out before the erase, which makes the iterator invalid.
            // Removing the entry is what makes a second request for the same file go to gmsh.
            const ZynGmshFaceMesher::Result result = it.value();
            prepared->erase(it);
            // No gmsh job runs here to call this, so it is called by hand to keep the status text
            // and log line for the face. The time shown is then only that of the lookup, not of
            // the helper's meshing.
            if (result == ZynGmshFaceMesher::Written)
                job.beforeWrite();
            return result == ZynGmshFaceMesher::Written;
        }
    }
    return ZynGmshFaceMesher::MeshFace(job) == ZynGmshFaceMesher::Written;
}

// A run pass that met no failure marks the object meshed and up to date.
bool FinishRunPass(ZynObject* object, bool failed)
{
    // Reached only when a pass has walked to its end: an abort or other early return leaves both
    // flags as they were. A failed face clears the meshed flag, while the geometry-changed flag is
    // cleared either way.
    object->SetMeshed(!failed);
    object->SetGeometryChanged(false);
    return !failed;
}

} // namespace

bool ZynObjectFaceMeshing::UsesNormalsPath(ZynObject* object)
{
    // IsPlanar is asked only when there is a prediction face; a free draw without one takes the
    // normals path whatever its form.
    return object && object->GetObjectType() == ZYN_FREE_DRAW
        && !(object->HasPredictionFace() && object->IsPlanar());
}

void ZynObjectFaceMeshing::PrepareShapeFaces(
    ZynPredictionWorkerThread& worker, const QList<ZynObject*>& objects, PreparedFaces& prepared)
{
    prepared.clear();
    const int threads = omp_get_max_threads();
    // With model view prediction off the walk sends nothing to gmsh, so there would be nothing to
    // prepare.
    if (threads < 2 || !worker.IsModelViewPrediction())
        return;
    // The faces MeshFaceFromShape meshes, in the same order.
    std::vector<ZynFaceMeshWorkers::Task> tasks;
    for (ZynObject* object : objects) {
        if (!object)
            continue;
        std::vector<TopoDS_Shape> faces;
        bool facesRead = false;
        for (int i = 0; i < object->GetFaceCount(); ++i) {
            if (!IsPredictionFace(object, i) || !ActorDrawsPolyData(object, i))
                continue;
            const QList<float> normal = object->GetFaceNormal(i);
            // The walk gives up on the object at this face, so its later faces would be meshed for
            // nothing; the break for a missing shape below has the same reason.
            if (normal.isEmpty())
                break;
            if (!facesRead) {
                if (!ShapeFaces(object, faces))
                    break;
                facesRead = true;
            }
            if (i >= static_cast<int>(faces.size()))
                continue;
            const ZynGmshFaceJob job = RunJob(worker, faces[std::size_t(i)], normal,
                object->GetFacePredictionOffset(i), object->GetFaceMeshFileName(i));
            ZynFaceMeshWorkers::Task task;
            // The task gets a shape of its own here. The job itself can't be kept, since it points
            // into the faces vector, which is gone once this object has been handled.
            if (!ZynGmshFaceMesher::MovedFace(job, task.face))
                continue; // meshed (and failing) in the walk
            task.fileName = job.fileName;
            task.settings = ZynGmshFaceMesher::ShapeSettings(job);
            tasks.push_back(std::move(task));
        }
    }
    // A single face gains nothing from a helper; prepared is still empty, so the walk meshes it
    // itself.
    if (tasks.size() < 2)
        return;
    const QString program = ZynFaceMeshWorkers::HelperProgram();
    if (program.isEmpty()) {
        ZynLog(ZYN_LOG_GENERAL,
            QStringLiteral("The meshing helper tarvek3d-mesher is not beside the program: the faces are "
                           "meshed one after another"));
        return;
    }
    ZynMeshHelperStandby& standby = ZynPredictionDataManager::GetInstance()->MeshHelperStandby();
    // The limit is the smaller of the two counts: 8 threads and 3 faces give 3 at once. The
    // results come back in task order, which the loop below relies on.
    const QVector<ZynGmshFaceMesher::Result> results = ZynFaceMeshWorkers::Run(
        tasks, std::min(threads, static_cast<int>(tasks.size())),
        [&worker] { return worker.IsAbortRequested(); }, program, &standby);
    // The next run's helper loads its libraries while this run goes on.
    standby.Prestart(program);
    // Stopped faces are left out because RunFaceJob counts any stored result other than Written as
    // a failure. Failed ones are kept, so the walk reports them without trying gmsh again.
    for (std::size_t k = 0; k < tasks.size(); ++k)
        if (results[int(k)] != ZynGmshFaceMesher::Stopped)
            prepared.insert(tasks[k].fileName, results[int(k)]);
}

bool ZynObjectFaceMeshing::MeshFaceFromShape(ZynPredictionWorkerThread& worker, ZynObject* object, Totals&,
    double& lastTime, int layerCount, int objectsInLayer, int layerNumber, int objectNumber,
    PreparedFaces* prepared)
{
    // Also keeps the two divisions below from dividing by zero; the division by t happens only
    // inside the loop, which doesn't run when t is 0.
    if (!object || layerCount <= 0 || objectsInLayer <= 0)
        return false;
    const int t = object->GetFaceCount();
    // Each layer gets an equal share of 100 and each object an equal share of its layer, in whole
    // numbers. With 2 layers, 5 objects and 5 faces, u is 50, v is 10 and a face counts 2, so the
    // second face of object 3 in layer 2 reports 4 + 20 + 50 = 74. With more faces than v, a face
    // counts 0 and the value stands still within the object.
    const int u = 100 / layerCount;
    const int v = u / objectsInLayer;
    const QString progressText = QStringLiteral("Meshing Surfaces ...");
    std::vector<TopoDS_Shape> faces;
    bool facesRead = false;
    bool failed = false;
    for (int i = 0; i < t; ++i) {
        // Sent before any test of the face, so skipped faces move the progress on as well.
        emit worker.Progress(
            (v / t) * (i + 1) + v * (objectNumber - 1) + u * (layerNumber - 1), progressText);
        if (layerCount == 1 && objectsInLayer == 1 && t == 1)
            emit worker.Progress(100, progressText);
        // Run jobs are given no stop callback, so the pass itself notices an abort only at these
        // checks between steps.
        if (worker.IsAbortRequested())
            return false;
        if (!IsPredictionFace(object, i))
            continue;
        if (worker.IsAbortRequested())
            return false;
        if (!ActorDrawsPolyData(object, i))
            continue;
        const QList<float> normal = object->GetFaceNormal(i);
        if (normal.isEmpty()) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Can't generate mesh from OCCShape.Object doesn't contain face normals"));
            return false;
        }
        if (worker.IsAbortRequested())
            return false;
        // Comes after the normal check, so a prediction face without a normal fails the pass even
        // when nothing is to be meshed.
        if (!worker.IsModelViewPrediction())
            continue;
        // The shape is read once, when the first face needs it, so an object with no face to mesh
        // doesn't fail for lacking a shape.
        if (!facesRead) {
            if (!ShapeFaces(object, faces))
                return false;
            facesRead = true;
        }
        if (i >= static_cast<int>(faces.size())) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("The shape of %1 has no face %2; face skipped").arg(object->GetName()).arg(i));
            continue;
        }
        // One failed face doesn't end the walk: the others still get their files, and the failure
        // shows in the return value.
        if (!RunFaceJob(worker, faces[std::size_t(i)], normal, object->GetFacePredictionOffset(i),
                object->GetFaceMeshFileName(i), i, lastTime, prepared))
            failed = true;
        if (worker.IsAbortRequested())
            return false;
    }
    return FinishRunPass(object, failed);
}

bool ZynObjectFaceMeshing::MeshFaceFromNormals(
    ZynPredictionWorkerThread& worker, ZynObject* object, Totals&, double& lastTime)
{
    if (!object)
        return false;
    // No triangles means the loop is skipped and the object counts as meshed.
    const vtkSmartPointer<vtkPolyData> triangles = Triangulate(object);
    bool failed = false;
    for (vtkIdType k = 0; k < triangles->GetNumberOfCells(); ++k) {
        if (worker.IsAbortRequested())
            return false;
        if (!IsPredictionFace(object, 0) || !ActorDrawsPolyData(object, 0))
            continue;
        if (worker.IsAbortRequested())
            return false;
        const QList<float> normal = object->GetFaceNormal(0);
        if (normal.isEmpty()) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("Can't generate mesh from normals. Object doesn't contain face normals"));
            return false;
        }
        if (worker.IsModelViewPrediction()) {
            if (worker.IsAbortRequested())
                return false;
            TopoDS_Shape face;
            // A triangle that can't become a face ends the pass at once, unlike a gmsh failure,
            // which is only remembered.
            if (!CellFace(triangles, k, face))
                return false;
            // State, normal and offset come from face 0, but the file name comes from the
            // triangle's number, which gives each triangle its own file name. No prepared results
            // are used on this path.
            if (!RunFaceJob(worker, face, normal, object->GetFacePredictionOffset(0),
                    object->GetFaceMeshFileName(static_cast<int>(k)), 0, lastTime, nullptr))
                failed = true;
        }
        if (worker.IsAbortRequested())
            return false;
    }
    return FinishRunPass(object, failed);
}

void ZynObjectFaceMeshing::GenerateObjectMesh(ZynPredictionWorkerThread& worker, ZynObject* object)
{
    if (!object)
        return;
    // The destructor clears the flag on whichever return is taken, and does so after the meshed
    // flag has been given its final value.
    struct MeshingEnd
    {
        ZynObject* object;
        ~MeshingEnd() { object->SetMeshing(false); }
    } end { object };

    const bool normalsPath = UsesNormalsPath(object);
    // Cleared up front so that the early return for EndObject leaves the object unmeshed.
    object->SetMeshed(false);
    ZynLogDebug(QStringLiteral("Creating Mesh for object ") + object->GetName());

    const auto aborted = [&worker] { return worker.IsAbortMeshing(); };
    const auto cancelled = [object] { return object->IsMeshCancelRequested(); };
    // Next goes on with the walk, StopWalk only leaves it, and EndObject also skips everything
    // after it.
    enum Outcome { Next, StopWalk, EndObject };
    // Meshes one face; EndObject ends the object without the end line.
    const auto meshOne
        = [&](const TopoDS_Shape& face, const QList<float>& normal, double offset, const QString& fileName) {
              ZynGmshFaceJob job = FaceJob(worker, face, normal, offset, fileName);
              job.stop = [&] { return aborted() || cancelled(); };
              switch (ZynGmshFaceMesher::MeshFace(job)) {
              case ZynGmshFaceMesher::Written:
                  return Next;
              case ZynGmshFaceMesher::Stopped:
                  // Stopped doesn't say which request caused it, so the flag is read again; abort
                  // wins when both are set, as it does in check.
                  return aborted() ? EndObject : StopWalk;
              case ZynGmshFaceMesher::Failed:
                  break;
              }
              return EndObject;
          };
    // The checks before reading the object or calling gmsh.
    const auto check = [&] { return aborted() ? EndObject : (cancelled() ? StopWalk : Next); };
    const auto missingNormal = [] {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Can't generate mesh. Current object doesn't contain face normals"));
        return EndObject;
    };

    const auto walk = [&]() -> Outcome {
        if (normalsPath) {
            const vtkSmartPointer<vtkPolyData> triangles = Triangulate(object);
            for (vtkIdType k = 0; k < triangles->GetNumberOfCells(); ++k) {
                if (Outcome o = check(); o != Next)
                    return o;
                if (!IsPredictionFace(object, 0) || !ActorDrawsPolyData(object, 0))
                    continue;
                const QList<float> normal = object->GetFaceNormal(0);
                if (normal.isEmpty())
                    return missingNormal();
                if (Outcome o = check(); o != Next)
                    return o;
                TopoDS_Shape face;
                if (!CellFace(triangles, k, face))
                    return EndObject;
                if (Outcome o = meshOne(face, normal, object->GetFacePredictionOffset(0),
                        object->GetFaceMeshFileName(static_cast<int>(k)));
                    o != Next)
                    return o;
            }
            return Next;
        }
        std::vector<TopoDS_Shape> faces;
        bool facesRead = false;
        for (int i = 0; i < object->GetFaceCount(); ++i) {
            if (Outcome o = check(); o != Next)
                return o;
            if (!IsPredictionFace(object, i) || !ActorDrawsPolyData(object, i))
                continue;
            const QList<float> normal = object->GetFaceNormal(i);
            if (normal.isEmpty())
                return missingNormal();
            if (Outcome o = check(); o != Next)
                return o;
            if (!facesRead) {
                if (!ShapeFaces(object, faces))
                    return StopWalk;
                facesRead = true;
            }
            // Skipped as in the run pass, but without a log entry.
            if (i >= static_cast<int>(faces.size()))
                continue;
            if (Outcome o = meshOne(faces[std::size_t(i)], normal, object->GetFacePredictionOffset(i),
                    object->GetFaceMeshFileName(i));
                o != Next)
                return o;
        }
        return Next;
    };

    if (walk() == EndObject)
        return;
    ZynLogDebug(
        QStringLiteral("Mesh created for object ") + object->GetName() + QStringLiteral(" successfully"));
    // A grouped object keeps the false written at the start.
    if (!object->IsGrouped())
        object->SetMeshed(true);
}
