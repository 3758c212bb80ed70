// Faces of scene objects: names, per-face state vectors, normals and the
// coloured face actors of prediction and non-through faces.
#include "model/scene/ZynObject.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynObjectAssembly.h"

#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTriangleFilter.h>

#include <stdexcept>

namespace {

// Face-actor colours, given to the property as they stand.
constexpr double PredictionColour[3] = { 0.5, 0.5, 5.0 };
constexpr double ThroughColour[3] = { 5.0, 0.5, 0.5 };
constexpr int FaceActorKind = 5;

// An id outside the list gives the fallback, so the getters built on this accept any id, also
// before InitializeFaces has run.
template <typename T> T valueOr(const QList<T>& list, int id, T fallback)
{
    return id >= 0 && id < list.size() ? list[id] : fallback;
}

// Never grows the list: an id out of range is dropped, which keeps the per-face lists at the
// length InitializeFaces gave them.
template <typename T> void setIfPresent(QList<T>& list, int id, T value)
{
    if (id >= 0 && id < list.size())
        list[id] = value;
}

// Unlike valueOr this throws, because a source list that is too short must stop the whole
// transfer. Index 3 in a list of 3 entries already throws.
template <typename T> T checkedAt(const QList<T>& list, int index)
{
    if (index < 0 || index >= list.size())
        throw std::out_of_range("face state index " + std::to_string(index) + " beyond a source list of "
            + std::to_string(list.size()));
    return list[index];
}

// Normals on points or on cells will do; null data counts as having none.
bool hasNormals(vtkPolyData* data)
{
    return data && (data->GetPointData()->GetNormals() || data->GetCellData()->GetNormals());
}

// Point ids of polygon `id`; false when there is none.
bool polygonPointIds(vtkPolyData* data, int id, vtkIdList* ids)
{
    vtkCellArray* polys = data ? data->GetPolys() : nullptr;
    if (!polys || id < 0 || id >= polys->GetNumberOfCells())
        return false;
    polys->GetCellAtId(id, ids);
    return true;
}

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

} // namespace

// A group type whose cast to ZynObjectAssembly fails is treated as faceless as well.
bool ZynObject::IsFacelessGroup() const
{
    if (m_objectType != ZYN_GROUP_OBJECT && m_objectType != ZYN_SYSTEM_GROUP_OBJECT)
        return false;
    const auto* group = dynamic_cast<const ZynObjectAssembly*>(this);
    return !group || !group->CanHaveFaces();
}

// Sets up the per-face lists once: a filled m_facePredictionState marks them as done, so later
// calls keep the user's states. The methods that index these lists directly rely on it having run.
void ZynObject::InitializeFaces()
{
    const GeometryLock lock = LockGeometry();
    vtkSmartPointer<vtkPolyData> out = GetTransformedOutput();
    if (!out || IsFacelessGroup() || !m_facePredictionState.isEmpty())
        return;

    // Only the prediction list is known to be empty here. Clearing the others too makes all seven
    // start together, so index i means the same face in each of them.
    m_facePredictionState.clear();
    m_faceThroughState.clear();
    m_faceReflectiveState.clear();
    m_partialPredictionState.clear();
    m_partialThroughState.clear();
    m_partialReflectiveState.clear();
    m_faceOpacities.clear();

    const vtkIdType polygons = out->GetNumberOfPolys();
    for (int i = 0; i < polygons; ++i) {
        // Names already present are kept and gaps are filled only while there are fewer names than
        // polygons. Polygon 0 becomes "Face 1"; if that name is already taken, it stays with the
        // id it has.
        if (m_faceNames.size() < polygons) {
            const QString name = QStringLiteral("Face %1").arg(i + 1);
            if (!m_faceNames.contains(name))
                m_faceNames.insert(name, i);
        }
        // A new face is no prediction face and is a through face, the pair of states for which no
        // face actor is needed.
        m_facePredictionState.append(0);
        m_faceThroughState.append(1);
        m_faceReflectiveState.append(0);
        m_partialPredictionState.append(0);
        m_partialThroughState.append(1);
        m_partialReflectiveState.append(0);
        m_faceOpacities.append(0.5);
        // A record that already exists keeps its offset and direction; only missing ones are
        // created.
        if (!m_predictionFaceRecords.count(i))
            m_predictionFaceRecords[i] = std::make_unique<FaceOffsetRecord>();
        if (!m_throughFaceRecords.count(i))
            m_throughFaceRecords[i] = std::make_unique<FaceOffsetRecord>();
    }
}

// Gives each polygon without an entry the normal (0, 0, 1) and leaves existing entries alone.
// Nothing is added when the output carries no normals.
void ZynObject::ComputeFaceNormals()
{
    const GeometryLock lock = LockGeometry();
    if (IsFacelessGroup())
        return;
    vtkSmartPointer<vtkPolyData> data = CopyOutputData();
    if (!hasNormals(data))
        return;
    const vtkIdType polygons = data->GetNumberOfPolys();
    for (int i = 0; i < polygons; ++i) {
        if (!m_faceNormals.contains(i))
            m_faceNormals.insert(i, { 0.0f, 0.0f, 1.0f });
    }
}

// The map is keyed by name, so finding an id means walking through it. An unknown id gives an
// empty string.
QString ZynObject::GetFaceName(int id) const
{
    for (auto it = m_faceNames.cbegin(); it != m_faceNames.cend(); ++it) {
        if (it.value() == id)
            return it.key();
    }
    return {};
}

bool ZynObject::RenameFace(const QString& oldName, const QString& newName)
{
    // An unchanged name counts as success before any other check, even if no face has that name.
    if (oldName == newName)
        return true;
    if (newName.isEmpty() || m_faceNames.contains(newName) || !m_faceNames.contains(oldName))
        return false;
    // The id moves to the new key, so states, records and actors, which go by id, are unaffected.
    // The place in the name iteration may change.
    const int id = m_faceNames.take(oldName);
    m_faceNames.insert(newName, id);
    return true;
}

// Starts a walk in the order of the map's keys, which is text order: "Face 10" comes before "Face
// 2". Without names, name and id are left untouched and the next NextFaceName reports the end.
void ZynObject::BeginFaceIteration(QString& name, int& id)
{
    m_faceCursorValid = !m_faceNames.isEmpty();
    if (!m_faceCursorValid)
        return;
    m_faceCursorName = m_faceNames.firstKey();
    name = m_faceCursorName;
    id = m_faceNames.first();
}

void ZynObject::NextFaceName(QString& name, int& id, bool& end)
{
    end = false;
    if (m_faceCursorValid) {
        // The cursor holds a name and not an iterator, so faces may be renamed between calls.
        // upperBound finds the first key after it even if that name is gone. With "Face 1", "Face
        // 10" and "Face 2", starting at "Face 1", the calls give "Face 10", "Face 2" and then end.
        const auto next = m_faceNames.upperBound(m_faceCursorName);
        m_faceCursorValid = next != m_faceNames.cend();
        if (m_faceCursorValid) {
            m_faceCursorName = next.key();
            name = next.key();
            id = next.value();
            return;
        }
    }
    // At the end name and id keep what the caller passed in, so test end before using them.
    end = true;
}

QList<float> ZynObject::GetFaceNormal(int id) const
{
    if (id < 0 || id >= m_faceNormals.size())
        return {};
    return m_faceNormals.value(id);
}

QString ZynObject::GetFaceMeshFileName(int id) const
{
    // All three strings go into one arg call, so a "%2" inside the folder path is not replaced. Id
    // 3 gives a file name ending in "_3.vtk".
    return QStringLiteral("%1/%2_%3.vtk").arg(m_workingFolder, m_guid, QString::number(id));
}

int ZynObject::GetFacePredictionState(int id) const
{
    return valueOr(m_facePredictionState, id, 0);
}

// With updateActors false only the state is stored, and offset and show are ignored. Otherwise
// state 1 creates the actors and any other state erases them.
void ZynObject::SetFacePredictionState(int id, int state, double offset, bool updateActors, bool show)
{
    if (id < 0 || id >= m_facePredictionState.size())
        return;
    m_facePredictionState[id] = state;
    if (!updateActors)
        return;
    if (state == 1) {
        CreateFaceActors(offset, id, false, true, show);
    } else {
        EraseFaceActors(id, false);
        ZynSceneObservers::OfModel().OnRenderRequested();
    }
}

int ZynObject::GetFaceThroughState(int id) const
{
    return valueOr(m_faceThroughState, id, 1);
}

// The reverse of the prediction state: 1 means the face needs no actor, any other value creates
// one. A null show means the actor is shown.
void ZynObject::SetFaceThroughState(int id, int state, bool updateActors, const bool* show)
{
    if (id < 0 || id >= m_faceThroughState.size())
        return;
    m_faceThroughState[id] = state;
    if (!updateActors)
        return;
    if (state == 1) {
        EraseFaceActors(id, true);
        ZynSceneObservers::OfModel().OnRenderRequested();
    } else {
        CreateFaceActors(0.0, id, true, true, show ? *show : true);
    }
}

int ZynObject::GetFaceReflectiveState(int id) const
{
    return valueOr(m_faceReflectiveState, id, 0);
}
void ZynObject::SetFaceReflectiveState(int id, const int& state)
{
    setIfPresent(m_faceReflectiveState, id, state);
}
int ZynObject::GetPartialPredictionState(int id) const
{
    return valueOr(m_partialPredictionState, id, 0);
}
void ZynObject::SetPartialPredictionState(int id, const int& state)
{
    setIfPresent(m_partialPredictionState, id, state);
}
int ZynObject::GetPartialThroughState(int id) const
{
    return valueOr(m_partialThroughState, id, 2);
}
void ZynObject::SetPartialThroughState(int id, const int& state)
{
    setIfPresent(m_partialThroughState, id, state);
}
int ZynObject::GetPartialReflectiveState(int id) const
{
    return valueOr(m_partialReflectiveState, id, 0);
}
void ZynObject::SetPartialReflectiveState(int id, const int& state)
{
    setIfPresent(m_partialReflectiveState, id, state);
}
double ZynObject::GetFaceOpacity(int id) const
{
    return valueOr(m_faceOpacities, id, 0.0);
}
// Changes the stored value only; an actor takes it over when CreateFaceActors builds it.
void ZynObject::SetFaceOpacity(int id, const double& opacity)
{
    setIfPresent(m_faceOpacities, id, opacity);
}

double ZynObject::GetFacePredictionOffset(int id) const
{
    const auto it = m_predictionFaceRecords.find(id);
    return it == m_predictionFaceRecords.end() ? 0.0 : it->second->offset;
}

// The transform belongs to the face record; the caller gets a plain pointer without a reference of
// its own.
vtkLinearTransform* ZynObject::GetFaceTransform(int id) const
{
    const auto it = m_predictionFaceRecords.find(id);
    return it == m_predictionFaceRecords.end() ? nullptr : it->second->transform.GetPointer();
}

// An object with a shape gets the identity, because BuildFacePolyData takes its triangles straight
// from m_shape; others start from a copy of m_transform. The result is a new object each time, so
// callers can translate it without moving the scene object.
vtkSmartPointer<vtkTransform> ZynObject::FaceBaseTransform() const
{
    auto transform = vtkSmartPointer<vtkTransform>::New();
    if (!HasOccShape())
        transform->DeepCopy(m_transform);
    return transform;
}

// False means that no actor was moved. The offset may still have been stored: it is lost only when
// the face has no record, and is kept when just the actor is missing.
bool ZynObject::SetFacePredictionOffset(int id, double offset)
{
    const GeometryLock lock = LockGeometry();
    const auto it = m_predictionFaceRecords.find(id);
    if (it == m_predictionFaceRecords.end())
        return false;
    FaceOffsetRecord& record = *it->second;
    record.offset = offset;
    if (!m_predictionFaceActors[0].value(id))
        return false;
    vtkSmartPointer<vtkTransform> transform = FaceBaseTransform();
    // The shift is the offset times the record's direction: offset 2 with direction (0, 0, 1)
    // gives (0, 0, 2).
    transform->Translate(
        offset * record.direction[0], offset * record.direction[1], offset * record.direction[2]);
    // The actors of all views share this one transform object.
    for (auto& map : m_predictionFaceActors) {
        if (ZynActor* actor = map.value(id))
            actor->SetUserTransform(transform);
    }
    return true;
}

// Sums up the faces in three values: 0 for all off, 1 for mixed, 2 for all on. States 0, 0, 1 give
// 1, and 1, 1, 1 give 2. Without faces the answer matches the initial states: 2 for through, 0 for
// prediction.
int ZynObject::GetFaceStateCheckState(bool through) const
{
    const QList<int>& states = through ? m_faceThroughState : m_facePredictionState;
    if (states.isEmpty())
        return through ? 2 : 0;
    for (int state : states) {
        if (state != states.first())
            return 1;
    }
    return states.first() != 0 ? 2 : 0;
}

// Puts only the through and prediction states back; reflective states, partial states and
// opacities stay. The lists are indexed without a check, so they must hold GetFaceCount() entries.
void ZynObject::ResetFaceStates()
{
    for (int id = 0; id < GetFaceCount(); ++id) {
        m_faceThroughState[id] = 1;
        m_facePredictionState[id] = 0;
        EraseFaceActors(id, true);
        EraseFaceActors(id, false);
    }
    // One render after the loop serves all erased faces.
    ZynSceneObservers::OfModel().OnRenderRequested();
}

void ZynObject::SetFaceStatesFromRange(const ZynFaceStateList& prediction, const ZynFaceStateList& through,
    const ZynFaceStateList& reflective, const ZynFaceStateList& partialPrediction,
    const ZynFaceStateList& partialThrough, const ZynFaceStateList& partialReflective,
    const ZynFaceValueList& opacity, int first, int end, const ZynFaceValueList& offsets, bool rebuild)
{
    const GeometryLock lock = LockGeometry();
    // Every index is checked before anything is written, so a short source
    // leaves the faces as they were.
    for (int pass = 0; pass < 2; ++pass) {
        const bool write = pass == 1;
        // Sources are read from first on, faces are written from 0 on: first 4 and end 7 copy
        // entries 4, 5 and 6 to faces 0, 1 and 2. Entries beyond the face count are neither
        // checked nor used.
        for (int i = first, j = 0; i < end && j < GetFaceCount(); ++i, ++j) {
            const int p = checkedAt(prediction, i);
            const int t = checkedAt(through, i);
            const int r = checkedAt(reflective, i);
            const int pp = checkedAt(partialPrediction, i);
            const int pt = checkedAt(partialThrough, i);
            const int pr = checkedAt(partialReflective, i);
            const double o = checkedAt(opacity, i);
            const double offset = checkedAt(offsets, i);
            if (!write)
                continue;
            m_facePredictionState[j] = p;
            m_faceThroughState[j] = t;
            m_faceReflectiveState[j] = r;
            m_partialPredictionState[j] = pp;
            m_partialThroughState[j] = pt;
            m_partialReflectiveState[j] = pr;
            m_faceOpacities[j] = o;
            const auto record = m_predictionFaceRecords.find(j);
            if (record != m_predictionFaceRecords.end())
                record->second->offset = offset;
        }
    }
    // This has to follow the writing pass, since the refresh decides from the stored states which
    // actors to create or erase.
    if (rebuild)
        RefreshFaceStateActors(offsets, first, end);
}

// Here i indexes the offsets and j = i - first is the face id. If the range is longer than the
// face list, the getters return 0 and 1 for the surplus ids, which leads to harmless erase calls.
// Rendering is held back until all faces are done.
void ZynObject::RefreshFaceStateActors(const ZynFaceValueList& offsets, int first, int end)
{
    for (int i = first; i < end; ++i) {
        const int j = i - first;
        const double offset = valueOr(offsets, i, 0.0);
        if (GetFacePredictionState(j) == 1)
            CreateFaceActors(offset, j, false, false, true);
        else
            EraseFaceActors(j, false);
        if (GetFaceThroughState(j) == 1)
            EraseFaceActors(j, true);
        else
            CreateFaceActors(offset, j, true, false, true);
    }
    ZynSceneObservers::OfModel().OnRenderRequested();
}

// Only a prediction face with an actor and a mapper is really tested; everything else counts as
// inside and so cannot fail a check.
bool ZynObject::IsFaceInsideModelLimits(int id)
{
    if (GetFacePredictionState(id) != 1)
        return true;
    ZynActor* actor = GetFaceActor(id, false);
    if (!actor || !actor->GetMapper())
        return true;
    vtkNew<vtkTransform> identity;
    vtkLinearTransform* user = actor->GetUserTransform();
    // The mapper's data has not been moved by the actor, so the user transform goes along with it,
    // or the identity if there is none.
    return ZynModelViewAxisLimits::GetInstance()->IsTransformedDataInsideLimits(
        vtkDataSet::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0)), user ? user : identity.Get());
}

// Refills the member m_facePoints with the corners of this face before asking IsPlanar(), so the
// points of an earlier call are lost. Without normals or with an unknown id it stays empty.
bool ZynObject::IsFaceNonPlanar(int id)
{
    m_facePoints->Reset();
    vtkSmartPointer<vtkPolyData> data = CopyOutputData();
    vtkNew<vtkIdList> ids;
    if (hasNormals(data) && polygonPointIds(data, id, ids)) {
        for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i)
            m_facePoints->InsertNextPoint(data->GetPoint(ids->GetId(i)));
    }
    // InsertNextPoint does not raise the modification time of vtkPoints, so it is done by hand.
    m_facePoints->Modified();
    return !IsPlanar();
}

// --- face actors -------------------------------------------------------------

void ZynObject::CreateFaceActors(double offset, int id, bool through, bool renderNow, bool show)
{
    // Nothing happens, not even a render request, if the output has no normals or id is no polygon
    // of it.
    vtkSmartPointer<vtkPolyData> data = CopyOutputData();
    vtkNew<vtkIdList> ids;
    if (!hasNormals(data) || !polygonPointIds(data, id, ids))
        return;
    // The offset is recorded even when the actor exists already; moving an existing actor is done
    // by SetFacePredictionOffset.
    if (!through) {
        const auto record = m_predictionFaceRecords.find(id);
        if (record != m_predictionFaceRecords.end())
            record->second->offset = offset;
    }

    std::array<ZynFaceActorMap, ViewCount>& maps = FaceActorMaps(through);
    // View 0 stands for all views: the maps are filled together below and erased together, so one
    // lookup is enough.
    if (!maps[0].contains(id)) {
        vtkNew<vtkPolyData> face;
        BuildFacePolyData(ids->GetNumberOfIds(), data->GetPoints(), id, ids->GetPointer(0), face);

        vtkNew<vtkDataSetMapper> mapper;
        mapper->SetInputData(face);
        // The negative offset pulls the face slightly towards the camera, so it does not flicker
        // against the object's own surface in the same plane.
        mapper->SetRelativeCoincidentTopologyPolygonOffsetParameters(0.0, -1.0);

        // New returns an object that already carries one reference. Take adopts it, where a plain
        // assignment would add a second and leak the actor.
        vtkSmartPointer<ZynActor> actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
        actor->SetMapper(mapper);
        actor->SetActorKind(FaceActorKind);
        actor->SetOwner(this);
        actor->SetGuid(m_guid.toStdString());
        vtkProperty* property = actor->GetProperty();
        property->SetOpacity(GetFaceOpacity(id));
        property->SetRepresentationToSurface();
        const double* colour = through ? ThroughColour : PredictionColour;
        property->SetColor(colour[0], colour[1], colour[2]);

        vtkSmartPointer<vtkTransform> transform = FaceBaseTransform();
        transform->Translate(0.0, 0.0, offset);
        actor->SetUserTransform(transform);

        ZynProject* project = activeProject();
        const bool bulk = project && project->IsBulkUpdate();
        // New face actors start hidden while the object is grouped or the project is in a bulk
        // update; without a project only the grouping counts.
        actor->SetVisibility(!m_grouped && !bulk);
        const int applicationMode
            = project && project->GetSettings() ? project->GetSettings()->applicationMode : 2;
        // Without a project or settings the mode falls back to 2, which leaves backface culling
        // off.
        if (applicationMode != 2 && IsNonPlanar())
            property->BackfaceCullingOn();

        maps[0].insert(id, actor);
        // Each further view gets its own copy, so actors can be added and removed per view.
        for (int view = 1; view < ViewCount; ++view)
            maps[view].insert(id, vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(actor)));
    }

    // Mode 1 leaves out the last view, whose actor exists in the map but is not announced.
    if (show)
        ApplyToFaceActors(through, 1, id, false, nullptr);
    if (renderNow)
        ZynSceneObservers::OfModel().OnRenderRequested();
}

// Fills out with the triangles of one face, by meshing face number id of the shape or by
// triangulating the given polygon. With a shape, count, points and ids are not used, so
// RemeshFaces may pass zero and nulls. An empty out means there was nothing to build.
void ZynObject::BuildFacePolyData(
    vtkIdType count, vtkPoints* points, int id, const vtkIdType* ids, vtkPolyData* out)
{
    if (!out)
        return;
    const GeometryLock lock = LockGeometry();
    // Emptying out first means that no early return can leave the triangles of an earlier face in
    // it.
    out->Initialize();
    if (HasOccShape()) {
        try {
            TopExp_Explorer explorer(*m_shape, TopAbs_FACE);
            // The explorer can only step forward, so id 2 takes two steps to reach the third face.
            for (int i = 0; i < id && explorer.More(); ++i)
                explorer.Next();
            // Ids are polygon indices of the VTK output; the shape may have fewer faces.
            if (id < 0 || !explorer.More())
                return;
            const TopoDS_Face face = TopoDS::Face(explorer.Current());
            // The mesher stores its triangles in the face itself, which shares its data with
            // m_shape; BRep_Tool reads them back from there. That is why the geometry lock must be
            // held.
            BRepMesh_IncrementalMesh mesher(face, 0.1, Standard_False, 0.1, Standard_False);
            TopLoc_Location location;
            const Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(face, location);
            if (triangulation.IsNull())
                return;
            // The nodes are stored without the face's location, so it is applied to each of them
            // to bring them into the shape's coordinates.
            const gp_Trsf trsf = location.Transformation();
            vtkNew<vtkPoints> nodes;
            for (Standard_Integer i = 1; i <= triangulation->NbNodes(); ++i) {
                const gp_Pnt p = triangulation->Node(i).Transformed(trsf);
                nodes->InsertNextPoint(p.X(), p.Y(), p.Z());
            }
            vtkNew<vtkCellArray> triangles;
            for (Standard_Integer i = 1; i <= triangulation->NbTriangles(); ++i) {
                Standard_Integer a, b, c;
                triangulation->Triangle(i).Get(a, b, c);
                // Open CASCADE counts nodes from 1 and VTK counts points from 0. Node i was
                // inserted as point i - 1, so triangle 1, 2, 3 becomes 0, 1, 2.
                const vtkIdType cell[3] = { a - 1, b - 1, c - 1 };
                triangles->InsertNextCell(3, cell);
            }
            out->SetPoints(nodes);
            out->SetPolys(triangles);
        } catch (const Standard_Failure& failure) {
            // A failing face ends up empty and logged, and the exception stops here so that the
            // caller can go on with the other faces.
            out->Initialize();
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QStringLiteral("Face %1 of %2 not triangulated: %3")
                    .arg(id)
                    .arg(GetName(), QString::fromUtf8(failure.GetMessageString())));
        }
        return;
    }

    // Fewer than three corners make no area, so out stays empty.
    if (!points || !ids || count < 3)
        return;
    vtkNew<vtkPolyData> polygon;
    polygon->SetPoints(points);
    vtkNew<vtkCellArray> cells;
    // The cell refers to the object's full point list by id, so no corner has to be copied. A
    // polygon with four corners leaves the filter as two triangles.
    cells->InsertNextCell(count, ids);
    polygon->SetPolys(cells);
    vtkNew<vtkTriangleFilter> triangulate;
    triangulate->SetInputData(polygon);
    triangulate->Update();
    // The deep copy makes the face independent of the object's points, which the filter would
    // otherwise hand on shared.
    out->DeepCopy(triangulate->GetOutput());
}

// Swaps in a new mapper and keeps the actor, so its colour, opacity, visibility and transform
// stay. If id is no polygon the old geometry remains.
void ZynObject::RebuildFaceActorGeometry(int id, ZynActor* actor)
{
    if (!actor)
        return;
    vtkSmartPointer<vtkPolyData> data = CopyOutputData();
    vtkNew<vtkIdList> ids;
    if (!polygonPointIds(data, id, ids))
        return;
    vtkNew<vtkPolyData> face;
    BuildFacePolyData(ids->GetNumberOfIds(), data->GetPoints(), id, ids->GetPointer(0), face);
    vtkNew<vtkDataSetMapper> mapper;
    mapper->SetInputData(face);
    actor->SetMapper(mapper);
}

// Carries out one mode on the map of one view. Modes 0 and 3 act on all its actors and ignore id;
// the others act on the actor of id and do nothing visible when there is none. Each mode reads
// only its own arguments, so callers pass null for the rest.
void ZynObject::ApplyToFaceActorMap(ZynFaceActorMap& map, int id, int mode, bool erase, const bool* value,
    vtkLinearTransform* transform, int view, vtkPolyData* polyData)
{
    ZynSceneObservers& scene = ZynSceneObservers::OfModel();
    ZynActor* actor = map.value(id);
    switch (mode) {
    case 0:
        if (value) {
            for (const auto& each : map)
                each->SetVisibility(*value);
        }
        break;
    case 1:
        if (actor)
            scene.OnFaceActorChanged(actor, true, view);
        break;
    case 2:
        // The scene is told before the entry goes: the map may hold the last reference, and actor
        // is only a plain pointer.
        if (actor)
            scene.OnFaceActorChanged(actor, false, view);
        if (erase)
            map.remove(id);
        break;
    case 3:
        // Each actor is announced as removed while the map still keeps it alive, and only then is
        // the map cleared.
        for (const auto& each : map) {
            scene.OnFaceActorChanged(each, false, view);
        }
        map.clear();
        break;
    case 4:
        if (actor && transform)
            actor->SetUserTransform(transform);
        break;
    case 5:
        if (actor && polyData) {
            // Only the input changes, so the mapper keeps its other settings, such as the polygon
            // offset.
            if (auto* mapper = vtkDataSetMapper::SafeDownCast(actor->GetMapper()))
                mapper->SetInputData(polyData);
            actor->Modified();
        }
        break;
    default:
        break;
    }
}

void ZynObject::ApplyToFaceActors(bool through, int mode, int id, bool erase, const bool* value)
{
    std::array<ZynFaceActorMap, ViewCount>& maps = FaceActorMaps(through);
    for (int view = 0; view < 4; ++view)
        ApplyToFaceActorMap(maps[view], id, mode, erase, value, nullptr, view, nullptr);
    // Showing is limited to views 0 to 3; visibility, removal and the other modes reach the last
    // view too.
    if (mode != 1)
        ApplyToFaceActorMap(maps[4], id, mode, erase, value, nullptr, 4, nullptr);
}

// Removes the actors from the scene and drops them from the maps, so a later CreateFaceActors
// builds them afresh.
void ZynObject::EraseFaceActors(int id, bool through)
{
    ApplyToFaceActors(through, 2, id, true, nullptr);
}

// Returns early if the object has neither a prediction face nor a non-through face; otherwise both
// kinds are switched together.
void ZynObject::RefreshFaceActors(bool shown)
{
    if (!HasPredictionFace() && !HasNonThroughFace())
        return;
    for (bool through : { true, false }) {
        for (const auto& map : FaceActorMaps(through)) {
            for (const auto& actor : map)
                actor->SetVisibility(shown);
        }
    }
}

void ZynObject::SetPredictionFaceActorsVisible(bool shown)
{
    m_predictionFaceActorsShown = shown;
    // Mode 0 acts on the whole map, so the id is just a placeholder.
    ApplyToFaceActors(false, 0, -1, false, &shown);
}

void ZynObject::SetThroughFaceActorsVisible(bool shown)
{
    m_throughFaceActorsShown = shown;
    ApplyToFaceActors(true, 0, -1, false, &shown);
}

// The value goes to SetVisibility as it is: false hides and true shows. The two shown flags are
// not updated, so they keep the last choice made for each kind.
void ZynObject::HideAllFaceActors(bool value)
{
    ApplyToFaceActors(true, 0, -1, false, &value);
    ApplyToFaceActors(false, 0, -1, false, &value);
}

// Gives the actor of view 0, or null if the face has none.
ZynActor* ZynObject::GetFaceActor(int id, bool through) const
{
    const auto& maps = through ? m_throughFaceActors : m_predictionFaceActors;
    return maps[0].value(id);
}

ZynActor* ZynObject::GetFaceActorOfView(int id, bool through, int view) const
{
    if (view < 0 || view >= ViewCount)
        return nullptr;
    const auto& maps = through ? m_throughFaceActors : m_predictionFaceActors;
    return maps[view].value(id);
}

QList<int> ZynObject::GetFaceActorIds(bool through) const
{
    const auto& maps = through ? m_throughFaceActors : m_predictionFaceActors;
    // The last view's map holds the same ids as the others, because actors are created and erased
    // in all views together.
    return maps[4].keys();
}

// Brings existing face actors up to date after the object has changed. With a shape the triangles
// are built again and transform is ignored; without one the actors are only moved, and a null
// transform leaves them where they are.
void ZynObject::RemeshFaces(vtkLinearTransform* transform)
{
    const GeometryLock lock = LockGeometry();
    for (bool through : { false, true }) {
        std::array<ZynFaceActorMap, ViewCount>& maps = FaceActorMaps(through);
        const auto& records = through ? m_throughFaceRecords : m_predictionFaceRecords;
        for (int id : maps[0].keys()) {
            const auto record = records.find(id);
            if (record == records.end())
                continue;
            if (HasOccShape()) {
                vtkNew<vtkPolyData> face;
                BuildFacePolyData(0, nullptr, id, nullptr, face);
                // All views share the one new mesh.
                for (int view = 0; view < ViewCount; ++view)
                    ApplyToFaceActorMap(maps[view], id, 5, false, nullptr, nullptr, view, face);
            } else if (transform) {
                vtkNew<vtkTransform> moved;
                moved->Concatenate(transform);
                const FaceOffsetRecord& r = *record->second;
                // A new vtkTransform multiplies from the right, so the offset is applied first, in
                // the object's own axes, and transform after it. With offset 2, direction (0, 0,
                // 1) and a transform that shifts by (5, 0, 0), the origin lands at (5, 0, 2).
                moved->Translate(
                    r.offset * r.direction[0], r.offset * r.direction[1], r.offset * r.direction[2]);
                for (int view = 0; view < ViewCount; ++view)
                    ApplyToFaceActorMap(maps[view], id, 4, false, nullptr, moved, view, nullptr);
            }
        }
    }
}

void ZynObject::SetFaceActorsDisplayMode(bool on)
{
    // Culling needs both the mode and a non-planar object; in any other case it is switched off
    // again on all face actors.
    const bool culling = on && IsNonPlanar();
    for (bool through : { false, true }) {
        for (const auto& map : FaceActorMaps(through)) {
            for (const auto& actor : map)
                actor->GetProperty()->SetBackfaceCulling(culling);
        }
    }
}

void ZynObject::ShowFaceActor(int id, bool through)
{
    ApplyToFaceActors(through, 1, id, false, nullptr);
}

// Takes the actors out of the scene but keeps them in the maps, so ShowFaceActor can bring the
// same ones back; DeleteFaceActor drops them for good.
void ZynObject::RemoveFaceActor(int id, bool through)
{
    ApplyToFaceActors(through, 2, id, false, nullptr);
}

void ZynObject::DeleteFaceActor(int id, bool through, bool render)
{
    EraseFaceActors(id, through);
    // A caller that deletes several faces can pass render as true for the last one only.
    if (render)
        ZynSceneObservers::OfModel().OnRenderRequested();
}
