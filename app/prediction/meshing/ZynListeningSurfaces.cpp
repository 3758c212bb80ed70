/*
 * Walks the project's layers and collects a surface mesh for each face that takes part in the
 * prediction. SurfaceWalk::Run sends each object down ShapePath or NormalsPath, which mesh it
 * where needed, fetch the face meshes from the primitive or from mesh files, and pass them to
 * AddResult for the prediction record. In a model-view prediction, PrepareFaces first meshes the
 * shape faces that are due, using the same test as the walk. The results of locked layers are
 * merged into one after each such layer. An abort ends the walk early and leaves the results added
 * so far in the record.
 */
#include "prediction/meshing/ZynListeningSurfaces.h"

#include "common/ZynTrace.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitive.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/meshing/ZynMeshFileCache.h"
#include "prediction/meshing/ZynMeshingImageSources.h"
#include "prediction/meshing/ZynObjectFaceMeshing.h"

#include <QFile>

#include <vtkAppendPolyData.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCleanPolyData.h>
#include <vtkFieldData.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

#include <memory>

namespace {

QString Seconds(double seconds)
{
    return QStringLiteral("%1").arg(seconds, 0, 'g', -1);
}

std::unique_ptr<ZynSplSurfaceResult> CreateSurfaceResult()
{
    auto result = std::make_unique<ZynSplSurfaceResult>();
    result->polyData = vtkSmartPointer<vtkPolyData>::New();
    return result;
}

// State of one walk. The totals, the layer number and the combined layer names are not reset by
// Run, so each walk needs a new object.
class SurfaceWalk
{
public:
    SurfaceWalk(ZynPredictionWorkerThread& worker, ZynProject& project, ZynSplPredictionData& record)
        : m_worker(worker)
        , m_project(project)
        , m_record(record)
    { }

    bool Run(ZynPredictionProgressCallback progress);

private:
    // Both return false only when the abort flag ended the walk.
    bool ShapePath(ZynObject* object);
    bool NormalsPath(ZynObject* object);
    // Handles the faces of a group, which are numbered through all its members.
    bool GroupFaces(ZynObjectAssembly* group);
    // Queue test: takes the object off the mesh queue and tells whether it needs meshing.
    bool NeedsMeshing(ZynObject* object);
    // The same test without taking the object off the queue.
    bool WillMesh(ZynObject* object, const QList<ZynObject*>& queue) const;
    // Meshes the faces the walk will mesh side by side, before the walk.
    void PrepareFaces(ZynLayerManager& layers);
    bool MeshFromShape(ZynObject* object);
    // The kept mesh of a face's file; null when the file is missing or its
    // mesh refused (the face is to be meshed again).
    vtkSmartPointer<vtkPolyData> KeptMesh(const QString& fileName);
    // Puts a face's mesh into the result and logs the time taken.
    void ReadFace(vtkPolyData* mesh, int faceId, ZynSplSurfaceResult& result);
    void AddResult(std::unique_ptr<ZynSplSurfaceResult> result);
    void CombineLockedLayer();
    bool Aborted() const { return m_worker.IsAbortRequested(); }

    ZynPredictionWorkerThread& m_worker;
    ZynProject& m_project;
    ZynSplPredictionData& m_record;
    ZynObjectFaceMeshing::Totals m_totals;
    // Run time at the last log entry. The time shown for a face is the difference from it, so
    // whoever logs a time must also move it on.
    double m_lastTime = 0.0;
    int m_layerCount = 0;
    int m_layerNumber = 0;
    int m_objectNumber = 0;
    int m_objectsInLayer = 0;
    // Counts results since the layer began; above zero it lets a locked layer be combined.
    int m_resultsInLayer = 0;
    // The layer being walked, not owned. It is null until Run reaches the first layer, and
    // AddResult and CombineLockedLayer use it without a test.
    ZynLayer* m_layer = nullptr;
    QStringList m_combinedLayerNames;
    // Filled by PrepareFaces and handed to each MeshFromShape call; it stays empty outside a
    // model-view prediction.
    ZynObjectFaceMeshing::PreparedFaces m_prepared;
};

bool SurfaceWalk::Run(ZynPredictionProgressCallback progress)
{
    ZynLogDebug(QStringLiteral("Finding listening surfaces.."));
    if (m_worker.IsModelViewPrediction() && progress) {
        int percentage = 10;
        QString text = QStringLiteral("Meshing Surfaces...");
        progress(&percentage, &text);
    }
    ZynLayerManager* layers = m_project.GetLayerManager();
    m_layerCount = layers ? layers->GetLayerCount() : 0;
    if (layers && m_worker.IsModelViewPrediction())
        PrepareFaces(*layers);
    if (layers) {
        for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it) {
            // Counted before the skip below, so that the number fits m_layerCount, which includes
            // skipped layers: with the second of three layers hidden, the last is still number 3
            // of 3.
            ++m_layerNumber;
            if (Aborted())
                return false;
            m_layer = it->get();
            if (m_layer->IsDXFLayer() || m_layer->IsSKPLayer() || !m_layer->IsVisible())
                continue;
            m_objectsInLayer = m_layer->GetObjectCount();
            m_resultsInLayer = 0;
            m_objectNumber = 0;
            for (auto object = m_layer->ObjectsBegin(); object != m_layer->ObjectsEnd(); ++object) {
                ++m_objectNumber;
                // Exactly one path handles an object. PrepareFaces asks the same question, so
                // objects of the normals path are not prepared there.
                const bool walked = ZynObjectFaceMeshing::UsesNormalsPath(object->second)
                    ? NormalsPath(object->second)
                    : ShapePath(object->second);
                if (!walked)
                    return false;
            }
            // Must wait until the last object of the layer, as the merge takes all the results the
            // layer has added.
            if (m_layer->IsLocked() && m_resultsInLayer > 0)
                CombineLockedLayer();
        }
    }
    ZynLog(ZYN_LOG_GENERAL,
        QStringLiteral("Total number of points: %1, Total number of cells: %2")
            .arg(m_totals.points)
            .arg(m_totals.cells));
    // False here means that the record holds no surface at all. Callers get the same value after
    // an abort and have to ask the worker to tell the two apart.
    return m_record.GetSurfaceResultCount() > 0;
}

bool SurfaceWalk::NeedsMeshing(ZynObject* object)
{
    // Taken off before the early return and outside the condition below, where short-circuiting
    // could skip the call. An object thus leaves the queue even when it turns out to need no
    // meshing.
    const bool taken = m_worker.TakeFromMeshQueue(object);
    if (m_worker.GetMeshType() == 2 && object->IsParametric())
        return false;
    return !object->IsMeshed() || taken || object->IsGeometryChanged();
}

// Has to stay in step with NeedsMeshing: if the two differ, faces are prepared that the walk does
// not mesh, or the walk meshes faces that were not prepared.
bool SurfaceWalk::WillMesh(ZynObject* object, const QList<ZynObject*>& queue) const
{
    if (m_worker.GetMeshType() == 2 && object->IsParametric())
        return false;
    return !object->IsMeshed() || queue.contains(object) || object->IsGeometryChanged();
}

void SurfaceWalk::PrepareFaces(ZynLayerManager& layers)
{
    // A list of its own to look things up in. The worker's queue stays as it is, because
    // NeedsMeshing still has to find the objects there during the walk.
    const QList<ZynObject*> queue = m_worker.GetMeshObjectList();
    QList<ZynObject*> objects;
    for (auto it = layers.LayersBegin(); it != layers.LayersEnd(); ++it) {
        ZynLayer* layer = it->get();
        // The same layers are skipped as in Run, so no face is prepared for a layer the walk
        // passes over.
        if (layer->IsDXFLayer() || layer->IsSKPLayer() || !layer->IsVisible())
            continue;
        for (auto object = layer->ObjectsBegin(); object != layer->ObjectsEnd(); ++object)
            if (!ZynObjectFaceMeshing::UsesNormalsPath(object->second) && WillMesh(object->second, queue))
                objects.append(object->second);
    }
    ZynObjectFaceMeshing::PrepareShapeFaces(m_worker, objects, m_prepared);
}

bool SurfaceWalk::MeshFromShape(ZynObject* object)
{
    return ZynObjectFaceMeshing::MeshFaceFromShape(m_worker, object, m_totals, m_lastTime, m_layerCount,
        m_objectsInLayer, m_layerNumber, m_objectNumber, &m_prepared);
}

vtkSmartPointer<vtkPolyData> SurfaceWalk::KeptMesh(const QString& fileName)
{
    // Null covers both cases, so callers need a single test before they mesh again.
    return QFile::exists(fileName) ? m_record.MeshFiles().UsableMesh(fileName) : nullptr;
}

void SurfaceWalk::ReadFace(vtkPolyData* mesh, int faceId, ZynSplSurfaceResult& result)
{
    // A copy of its own, but for the polygons, lines and strips, which
    // nothing changes and which stay shared with the kept mesh: the points,
    // their data and the vertex cells (to which the level map appends its
    // own) are the result's.
    result.polyData->ShallowCopy(mesh);
    if (vtkPoints* points = mesh->GetPoints()) {
        // In the mesh's own type: a copy converts to the receiving type.
        vtkNew<vtkPoints> own;
        own->SetDataType(points->GetDataType());
        own->DeepCopy(points);
        result.polyData->SetPoints(own);
    }
    // ShallowCopy shares the data arrays with the kept mesh. Without these deep copies, values
    // written to the result would also change the mesh that later runs take from the cache.
    result.polyData->GetPointData()->DeepCopy(mesh->GetPointData());
    result.polyData->GetCellData()->DeepCopy(mesh->GetCellData());
    if (result.polyData->GetFieldData() && mesh->GetFieldData())
        result.polyData->GetFieldData()->DeepCopy(mesh->GetFieldData());
    if (mesh->GetNumberOfVerts() > 0) {
        vtkNew<vtkCellArray> vertices;
        vertices->DeepCopy(mesh->GetVerts());
        result.polyData->SetVerts(vertices);
    }
    // The cell map, if the kept mesh had one, is its own.
    result.polyData->DeleteCells();
    // With the last entry at 12 seconds and now at 12.5, the text reads "12.5 - 0.5": run time
    // first, then the time since the last entry.
    const double now = m_worker.RunSeconds();
    const QString text = QStringLiteral("%1 - %2").arg(Seconds(now), Seconds(now - m_lastTime));
    m_worker.SetStatusText(text);
    m_lastTime = now;
    ZynLogDebug(QStringLiteral("Creating Poly Data For Face Id ") + QStringLiteral("%1- ").arg(faceId)
        + QStringLiteral("Time Taken: ") + text + QStringLiteral("s"));
}

void SurfaceWalk::AddResult(std::unique_ptr<ZynSplSurfaceResult> result)
{
    // Counted before the move below, which leaves result empty. CombineLockedLayer takes these
    // same counts off again when it replaces a result.
    m_totals.points += result->polyData->GetNumberOfPoints();
    m_totals.cells += result->polyData->GetNumberOfCells();
    result->layerVisible = m_layer->IsVisible() ? 1 : 0;
    // CombineLockedLayer finds and removes results by this name.
    result->layerName = QString::fromStdString(m_layer->GetName());
    m_record.AddSurfaceResult(std::move(result));
    ++m_resultsInLayer;
}

bool SurfaceWalk::ShapePath(ZynObject* object)
{
    // Comes before the model-view test, so the images are handed over in both kinds of prediction.
    // In the other kind the object is not meshed here and stays on the mesh queue.
    if (!ZynMeshingImageSources::HandOverGroundPlaneImages(m_worker, m_record))
        return false;
    if (!m_worker.IsModelViewPrediction())
        return true;
    if (NeedsMeshing(object))
        MeshFromShape(object);

    // A group returns here, and its faces do not go through the loop below.
    if (object->GetObjectType() == ZYN_GROUP_OBJECT)
        if (auto* group = dynamic_cast<ZynObjectAssembly*>(object))
            return GroupFaces(group);

    auto* primitive = dynamic_cast<ZynPrimitive*>(object);
    // Such a face comes straight from the primitive, without a mesh file. The dynamic_cast result
    // is part of the test because it is dereferenced below.
    const bool ownMesh = m_worker.GetMeshType() == 2 && object->IsParametric() && primitive;
    for (int i = 0; i < object->GetFaceCount(); ++i) {
        if (object->GetFacePredictionState(i) != 1 || !object->GetFaceActor(i, false))
            continue;
        auto result = CreateSurfaceResult();
        result->ownerGuid = object->GetGUID();
        result->faceId = i;
        if (ownMesh) {
            // When the primitive has no mesh for the face, the result is still added, with empty
            // poly data.
            if (vtkSmartPointer<vtkPolyData> mesh = primitive->GetFaceMesh(m_worker.GetMeshSize(), i))
                result->polyData->DeepCopy(mesh);
        } else {
            const QString fileName = object->GetFaceMeshFileName(i);
            // A refused file is meshed again like a missing one.
            vtkSmartPointer<vtkPolyData> mesh = KeptMesh(fileName);
            if (!mesh) {
                const bool meshed = MeshFromShape(object);
                // Asked before meshed: an abort ends the whole walk, while a plain failure only
                // leaves out this face.
                if (Aborted())
                    return false;
                if (!meshed)
                    continue;
                // The file has just been written again, so it is read through the cache by the
                // same name.
                mesh = m_record.MeshFiles().Read(fileName);
            }
            ReadFace(mesh, i, *result);
        }
        AddResult(std::move(result));
    }
    return true;
}

bool SurfaceWalk::GroupFaces(ZynObjectAssembly* group)
{
    // A group that contains a system object gets an empty list and so adds no results, though the
    // walk goes on.
    const QList<ZynObject*> members
        = group->ContainsSystemObject() ? QList<ZynObject*>() : group->GetMembers();
    int k = 0;
    for (ZynObject* member : members) {
        // l counts within the member and k through the whole group. With members of 6 and 4 faces,
        // face 2 of the second member is face 8 of the group. k advances in the loop header, so
        // the continue statements below keep it right.
        for (int l = 0; l < member->GetFaceCount(); ++l, ++k) {
            if (group->GetFacePredictionState(k) == 0)
                continue;
            auto result = CreateSurfaceResult();
            // The result names the member as its owner but carries the face number of the group.
            result->ownerGuid = member->GetGUID();
            result->faceId = k;
            auto* primitive = dynamic_cast<ZynPrimitive*>(member);
            if (m_worker.GetMeshType() == 2 && member->IsParametric() && primitive) {
                // The member's face mesh carries the member's offset: take it
                // off, place the face with the group and add the group's offset.
                const QList<float> normal = member->GetFaceNormal(l);
                if (normal.size() < 3)
                    continue;
                const vtkSmartPointer<vtkPolyData> mesh = primitive->GetFaceMesh(m_worker.GetMeshSize(), l);
                if (!mesh)
                    continue;
                const double memberOffset = member->GetFacePredictionOffset(l);
                const double groupOffset = group->GetFacePredictionOffset(k);
                vtkNew<vtkTransform> transform;
                // PostMultiply applies the steps in the order written. With normal (0, 0, 1),
                // member offset 0.5, group offset 1.2 and a group moved by 3 in x, the point (0,
                // 0, 0.5) goes to (0, 0, 0), then (3, 0, 0), then (3, 0, 1.2).
                transform->PostMultiply();
                transform->Identity();
                transform->Translate(
                    -normal[0] * memberOffset, -normal[1] * memberOffset, -normal[2] * memberOffset);
                transform->Concatenate(group->GetTransform());
                transform->Translate(
                    normal[0] * groupOffset, normal[1] * groupOffset, normal[2] * groupOffset);
                vtkNew<vtkTransformPolyDataFilter> placed;
                placed->SetTransform(transform);
                placed->SetInputData(mesh);
                placed->Update();
                // A deep copy, so the result shares nothing with the filter or the primitive's
                // mesh.
                result->polyData->DeepCopy(placed->GetOutput());
            } else {
                const QString fileName = group->GetFaceMeshFileName(k);
                vtkSmartPointer<vtkPolyData> mesh = KeptMesh(fileName);
                if (!mesh) {
                    // Meshes the group as a whole, not the member, since the mesh file belongs to
                    // the group's face k.
                    const bool meshed = MeshFromShape(group);
                    if (Aborted())
                        return false;
                    if (!meshed)
                        continue;
                    mesh = m_record.MeshFiles().Read(fileName);
                }
                ReadFace(mesh, k, *result);
            }
            AddResult(std::move(result));
        }
    }
    return true;
}

bool SurfaceWalk::NormalsPath(ZynObject* object)
{
    if (!ZynMeshingImageSources::HandOverReflectiveFaceImages(m_worker, m_record))
        return false;
    // Unlike in ShapePath, meshing comes before the model-view test, so these objects are meshed
    // in both kinds of prediction; only the results below are limited to the model view.
    if (NeedsMeshing(object))
        ZynObjectFaceMeshing::MeshFaceFromNormals(m_worker, object, m_totals, m_lastTime);
    if (!m_worker.IsModelViewPrediction())
        return true;

    auto* primitive = dynamic_cast<ZynPrimitive*>(object);
    const bool ownMesh = m_worker.GetMeshType() == 2 && object->IsParametric() && primitive;
    for (int j = 0; j < object->GetFaceCount(); ++j) {
        if (object->GetFacePredictionState(j) != 1 || !object->GetFaceActor(j, false))
            continue;
        auto result = CreateSurfaceResult();
        if (ownMesh) {
            if (vtkSmartPointer<vtkPolyData> mesh = primitive->GetFaceMesh(m_worker.GetMeshSize(), j))
                result->polyData->DeepCopy(mesh);
        } else if (object->GetMeshTriangleCount() > 0) {
            vtkNew<vtkAppendPolyData> append;
            // The mesh files are numbered by triangle, not by face, and the result joins all of
            // them.
            for (int c = 0; c < object->GetMeshTriangleCount(); ++c) {
                const QString fileName = object->GetFaceMeshFileName(c);
                vtkSmartPointer<vtkPolyData> mesh = KeptMesh(fileName);
                // One call meshes the object, not just file c, so files later in the loop are
                // normally found by KeptMesh.
                if (!mesh && m_worker.GetMeshType() != 2) {
                    ZynObjectFaceMeshing::MeshFaceFromNormals(m_worker, object, m_totals, m_lastTime);
                    if (Aborted())
                        return false;
                }
                append->AddInputData(mesh ? mesh : m_record.MeshFiles().Read(fileName));
            }
            append->Update();
            result->polyData->DeepCopy(append->GetOutput());
        }
        result->ownerGuid = object->GetGUID();
        result->faceId = j;
        const double now = m_worker.RunSeconds();
        const QString text = Seconds(now - m_lastTime) + QStringLiteral(" ");
        m_worker.SetStatusText(text);
        m_lastTime = now;
        ZynLogDebug(QStringLiteral("Creating Poly Data For Face Id ") + QStringLiteral("%1- ").arg(j)
            + QStringLiteral("Time Taken: ") + text + QStringLiteral("s"));
        AddResult(std::move(result));
    }
    return true;
}

void SurfaceWalk::CombineLockedLayer()
{
    // The list grows with each locked layer. With locked layers A and B, the first call leaves one
    // result named A; the second finds A's result and B's faces through the list and leaves one
    // result named B that lists both.
    m_combinedLayerNames.append(QString::fromStdString(m_layer->GetName()));
    vtkNew<vtkAppendPolyData> append;
    const int count = m_record.GetSurfaceResultCount();
    for (int i = 0; i < count; ++i) {
        const ZynSplSurfaceResult* result = m_record.GetSurfaceResult(i);
        if (!m_combinedLayerNames.contains(result->layerName))
            continue;
        append->AddInputData(result->polyData);
        // The combined result counts in place of the ones it replaces.
        m_totals.points -= result->polyData->GetNumberOfPoints();
        m_totals.cells -= result->polyData->GetNumberOfCells();
    }
    append->Update();
    // Merges points that coincide, such as those on edges shared by neighbouring faces, so the
    // combined result can have fewer points than its parts.
    vtkNew<vtkCleanPolyData> clean;
    clean->SetInputConnection(append->GetOutputPort());
    clean->Update();

    // Comes after the filters have run and before the combined result is added. That result
    // carries the current layer's name and would otherwise be removed along with its parts.
    for (const QString& name : qAsConst(m_combinedLayerNames))
        m_record.RemoveSurfaceResultsByName(name);

    auto combined = CreateSurfaceResult();
    combined->polyData->DeepCopy(clean->GetOutput());
    combined->ownerGuid = m_layer->GetGUID();
    combined->faceId = 0;
    combined->combinedLayerNames = m_combinedLayerNames;
    // Adds the merged counts to the totals. If parts of 100, 60 and 60 points merge into 200, the
    // total falls by 220 and rises by 200.
    AddResult(std::move(combined));
}

} // namespace

bool ZynListeningSurfaces::MeshListeningSurfaces(
    ZynPredictionWorkerThread& worker, ZynPredictionProgressCallback progress)
{
    // Without a project or its prediction record there is nowhere to put results, so nothing is
    // walked.
    ZynProject* project = worker.GetProject();
    ZynSplPredictionData* record = project ? project->GetPredictionData() : nullptr;
    if (!record)
        return false;
    // Lists of an earlier run must not outlive a walk that visits no object.
    ZynMeshingImageSources::HandOverEmptyImages(*record);
    SurfaceWalk walk(worker, *project, *record);
    const bool meshed = walk.Run(progress);
    // Only a whole model-view walk reads every face it keeps.
    if (worker.IsModelViewPrediction() && !worker.IsAbortRequested())
        record->MeshFiles().EndWalk();
    return meshed;
}
