// Geometry across all objects of a project: the lines where a prediction
// rectangle cuts the other prediction faces, the nearest solid face on a
// line (centre lines stop there) and the section planes of loudspeaker
// systems.
#include "model/project/ZynProject.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynLayerObjects.h"
#include "model/project/ZynSceneObservers.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynSectionPlane.h"
#include "model/scene/ZynWorldFaceData.h"
#include "model/systems/ZynObserveVTKError.h"
#include "model/systems/ZynSystemObject.h"

#include <vtkAppendPolyData.h>
#include <vtkIntersectionPolyDataFilter.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkOBBTree.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTriangleFilter.h>

#include <cmath>
#include <limits>

namespace {

// Heights at or below this value count as on the ground. The small margin also catches rounding
// remainders, so a z of 1e-9 is treated like 0.
constexpr double GroundLevel = 1e-7;

void warnBelowGround()
{
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral("Loudspeaker must be above ground level to add section plane"), QString(), -1);
}

// Height that sizes a system's section plane: its height above ground, plus
// the height of its bounds for a ground stack standing on the floor.
double sectionPlaneHeight(ZynSystemObject* system, double z)
{
    // A flown system at 6 gives 6. A ground stack at 0.5 whose bounds run from 0 to 2 gives 0.5 +
    // 2 = 2.5. If the bounds are not available, the plain height is used.
    double height = z;
    if (system->GetSubType() == ZynSystemObject::GroundStacked) {
        double bounds[6];
        if (system->GetBounds(bounds))
            height += bounds[5] - bounds[4];
    }
    return height;
}

std::string layerNameOf(const ZynObject* object)
{
    return object->GetLayer() ? object->GetLayer()->GetName() : std::string();
}

// Faces are rebuilt first so that the prediction status and the scene observers are notified only
// after the geometry is up to date.
void refreshAfterSectionPlanes(ZynProject& project)
{
    project.UpdateAllIntersections();
    ZynObjectPropertiesMapper::GetInstance()->EmitUpdatePredictionStatus();
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
}

} // namespace

// Returns a new data set that is never null: it is empty when the face is missing or has no cells,
// or when nothing is cut. The guid names the object to leave out, so that a rectangle is not cut
// against its own faces.
vtkSmartPointer<vtkPolyData> ZynProject::CalculateIntersections(const QString& guid, vtkPolyData* face) const
{
    vtkNew<vtkAppendPolyData> append;
    if (face && face->GetNumberOfCells() > 0) {
        // The intersection filter works on triangles, so the given face is triangulated once here
        // and reused for each face it is compared with.
        vtkNew<vtkTriangleFilter> given;
        given->SetInputData(face);
        given->Update();
        ForEachLayerObject(m_layerManager.get(), [&](ZynObject* object, ZynLayer*) {
            if (object->GetObjectType() == ZYN_SYSTEM_OBJECT || object->GetGUID() == guid
                || !object->IsPickable())
                return;
            for (int id = 0; id < object->GetFaceCount(); ++id) {
                // Only faces with a non-zero prediction state take part; the others are not even
                // placed in world coordinates.
                vtkSmartPointer<vtkPolyData> placed
                    = object->GetFacePredictionState(id) != 0 ? GetWorldFaceData(object, id, false) : nullptr;
                if (!placed || placed->GetNumberOfCells() == 0)
                    continue;
                // VTK reports failures as events: watch both filters.
                vtkNew<ZynObserveVTKError> errors;
                vtkNew<vtkTriangleFilter> triangles;
                triangles->AddObserver(vtkCommand::ErrorEvent, errors);
                triangles->SetInputData(placed);
                vtkNew<vtkIntersectionPolyDataFilter> cut;
                cut->AddObserver(vtkCommand::ErrorEvent, errors);
                cut->SetInputConnection(0, triangles->GetOutputPort());
                cut->SetInputConnection(1, given->GetOutputPort());
                // Only the intersection lines are needed, which are output 0, so splitting the two
                // input surfaces is switched off.
                cut->SplitFirstOutputOff();
                cut->SplitSecondOutputOff();
                cut->Update();
                // The observer is created anew for each face, so one failure drops that face alone
                // and the lines of the others are kept.
                if (errors->GetError()) {
                    ZynLogWriter::GetWriter()->WriteLog(
                        ZYN_LOG_ERROR, QStringLiteral("Failed to calculate intersections for geometry"));
                    continue;
                }
                vtkNew<vtkPolyData> lines;
                lines->DeepCopy(cut->GetOutput(0));
                append->AddInputData(lines);
            }
        });
    }
    auto result = vtkSmartPointer<vtkPolyData>::New();
    // The append filter is run only when it has at least one input; otherwise the result stays an
    // empty data set.
    if (append->GetNumberOfInputConnections(0) > 0) {
        append->Update();
        result->DeepCopy(append->GetOutput());
    }
    return result;
}

// Every object rebuilds its faces before observers are told once, so they do not see a scene that
// is only partly rebuilt.
void ZynProject::UpdateAllIntersections()
{
    ++m_intersectionUpdates;
    ForEachLayerObject(
        m_layerManager.get(), [](ZynObject* object, ZynLayer*) { object->RebuildFacePolyData(); });
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
}

// Adapts a finder without an object name to the stored five-argument form. Since the adapter
// ignores the last argument, a hit through it gives an empty object name. An empty finder removes
// the override and brings back the search through the layers.
void ZynProject::SetIntersectionFinder(IntersectionFinder finder)
{
    m_intersectionFinder = nullptr;
    if (finder)
        m_intersectionFinder
            = [finder = std::move(finder)](const double* start, const double* end, double& distance,
                  QString& face, QString&) { return finder(start, end, distance, face); };
}

// Measures from start and keeps the smallest distance. With start at z = 5, end at z = 0 and faces
// at 3 and 1, the distances are 2 and 4, and the face at 3 wins. In the layer search a miss leaves
// distance at the largest double and faceName unchanged, so the return value must be tested first.
bool ZynProject::GetNearestIntersection(const double start[3], const double end[3], double& distance,
    QString& faceName, QString* objectName) const
{
    distance = std::numeric_limits<double>::max();
    if (m_intersectionFinder) {
        QString object;
        const bool hit = m_intersectionFinder(start, end, distance, faceName, object);
        if (hit && objectName)
            *objectName = object;
        return hit;
    }
    if (!m_layerManager)
        return false;
    bool hit = false;
    ForEachLayerObject(m_layerManager.get(), [&](ZynObject* object, ZynLayer*) {
        if (object->GetObjectType() == ZYN_SYSTEM_OBJECT || !object->IsPickable())
            return;
        QString name;
        int id = -1;
        bool last = object->GetFaceCount() == 0;
        object->BeginFaceIteration(name, id);
        // The walk ends when the object reports its last face, and the face count bounds it as
        // well, so it stops even if that report never comes. An object without faces is skipped
        // because last starts as true.
        for (int walked = 0; !last && walked < object->GetFaceCount(); ++walked) {
            vtkSmartPointer<vtkPolyData> placed
                = object->GetFaceThroughState(id) == 0 ? GetWorldFaceData(object, id, true) : nullptr;
            if (placed && placed->GetNumberOfPoints() > 0 && placed->GetNumberOfCells() > 0) {
                vtkNew<vtkOBBTree> tree;
                tree->SetDataSet(placed);
                tree->BuildLocator();
                vtkNew<vtkPoints> points;
                tree->IntersectWithLine(start, end, points, nullptr);
                // All hits are compared, so the result does not depend on their order. On equal
                // distances the face found first is kept.
                for (vtkIdType i = 0; i < points->GetNumberOfPoints(); ++i) {
                    double point[3];
                    points->GetPoint(i, point);
                    const double d = std::sqrt(vtkMath::Distance2BetweenPoints(start, point));
                    if (d < distance) {
                        distance = d;
                        faceName = name;
                        if (objectName)
                            *objectName = object->GetName();
                        hit = true;
                    }
                }
            }
            object->NextFaceName(name, id, last);
        }
    });
    return hit;
}

namespace {

// A plane on a locked layer cannot be deleted: it stays, linked to its
// system, rather than be left behind unlinked.
bool sectionPlaneLocked(const ZynProject& project, const QString& planeId)
{
    // An empty id, an id that finds no object and a plane without a layer all count as not locked,
    // so the caller goes on and clears the link.
    const ZynObject* plane = planeId.isEmpty() ? nullptr : project.GetObject(planeId);
    if (!plane || !plane->GetLayer() || !plane->GetLayer()->IsLocked())
        return false;
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
        QStringLiteral("Section plane %1 is on a locked layer; not removed").arg(plane->GetName()));
    return true;
}

} // namespace

// The names are the full set of members that should have a plane: listed members gain one if
// needed, and the others lose theirs unless it is on a locked layer. The result lists the
// requested members that have a plane afterwards, so a name missing from it was refused or not
// found.
QStringList ZynProject::AddSectionPlanes(ZynObject* group, const QStringList& names)
{
    QStringList result;
    auto* assembly = dynamic_cast<ZynObjectAssembly*>(group);
    if (!assembly)
        return result;
    const double groupTurn = group->GetProperties() ? group->GetProperties()->rotZ : 0.0;
    QStringList removals;
    bool warned = false;
    for (ZynObject* member : assembly->GetMembers()) {
        auto* system = dynamic_cast<ZynSystemObject*>(member);
        if (!system)
            continue;
        const QString name = system->GetName();
        if (!names.contains(name)) {
            const QString planeId = system->GetSectionPlane();
            if (planeId.isEmpty() || sectionPlaneLocked(*this, planeId))
                continue;
            // The link is cleared now, but the plane is only collected; all planes are deleted
            // together after the loop.
            removals.append(planeId);
            system->SetSectionPlane(QString());
            continue;
        }
        if (!system->GetSectionPlane().isEmpty()) {
            result.append(name);
            continue;
        }
        double local[3], position[3];
        // A member's position is relative to its group, so it is transformed before the ground
        // test. In a group shifted down by 2, a member at local height 1 ends up at -1 and is
        // refused.
        system->GetPosition(local);
        assembly->GetTransform()->TransformPoint(local, position);
        if (position[2] <= GroundLevel) {
            if (!warned)
                warnBelowGround();
            warned = true;
            continue;
        }
        // The turns about z add up: a system turned by 30 in a group turned by 45 gets a plane at
        // 75.
        const double azimuth = (system->GetProperties() ? system->GetProperties()->rotZ : 0.0) + groupTurn;
        const std::optional<QString> id = CreateSectionPlane(
            this, name, layerNameOf(system), position, sectionPlaneHeight(system, position[2]), azimuth);
        if (id) {
            system->SetSectionPlane(*id);
            result.append(name);
        }
    }
    if (!removals.isEmpty()) {
        // Observers are told before the deletion, while the planes can still be looked up by id.
        ZynSceneObservers::OfModel().OnSurfacesResultsInvalidated(removals);
        ZynSceneObservers::OfModel().OnObjectsRemoving(removals);
        bool touched = false;
        DeleteObjects(removals, touched, 0);
    }
    refreshAfterSectionPlanes(*this);
    return result;
}

// The return value says whether the system has a plane afterwards, not whether the call succeeded:
// a removal returns false, and a plane kept because of its locked layer returns true.
bool ZynProject::UpdateSectionPlane(bool add, ZynSystemObject* system)
{
    if (!system)
        return false;
    if (add) {
        if (!system->GetSectionPlane().isEmpty())
            return true;
        double position[3];
        system->GetPosition(position);
        // A plane at ground level would have no height: refuse it, as the
        // group operation does.
        if (position[2] <= GroundLevel) {
            warnBelowGround();
            return false;
        }
        const double azimuth = system->GetProperties() ? system->GetProperties()->rotZ : 0.0;
        const std::optional<QString> id = CreateSectionPlane(this, system->GetName(), layerNameOf(system),
            position, sectionPlaneHeight(system, position[2]), azimuth);
        if (!id)
            return false;
        system->SetSectionPlane(*id);
        refreshAfterSectionPlanes(*this);
        return true;
    }
    const QString planeId = system->GetSectionPlane();
    if (sectionPlaneLocked(*this, planeId))
        return true;
    if (!planeId.isEmpty()) {
        ZynSceneObservers::OfModel().OnSurfaceResultsInvalidated(planeId);
        ZynSceneObservers::OfModel().OnObjectsRemoving({ planeId });
        // The plane may already be gone. The link is cleared below in either case, so no id of a
        // missing plane remains on the system.
        if (ZynObject* plane = GetObject(planeId))
            DeleteObject(plane, false, true);
    }
    system->SetSectionPlane(QString());
    ZynObjectPropertiesMapper::GetInstance()->EmitUpdatePredictionStatus();
    ZynSceneObservers::OfModel().OnSceneChanged(false, false, false);
    return false;
}
