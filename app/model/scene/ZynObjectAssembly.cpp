/*
 * Combines scene objects into one group and takes the group apart again. SetMembers collects the
 * ids and calls UpdateAssembly, which picks the system or the geometry builder, recentres the
 * position record and refreshes mapper, shape and actor. The builders store the members' face
 * states in parallel lists, in member order, and BreakAssembly cuts those lists back into slices
 * and moves the group's placement into the members. m_output and m_initialCompound stay in the
 * group's own frame and m_transform places them, so a placement must not be worked into them. The
 * free functions check a selection before grouping and record face states over an object tree.
 */
#include "model/scene/ZynObjectAssembly.h"

#include "common/ZynTrace.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynSectionPlane.h"
#include "model/scene/ZynShapeUtils.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"

#include <BRepBuilderAPI_Copy.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shape.hxx>

#include <vtkAppendFilter.h>
#include <vtkDataSetMapper.h>
#include <vtkGeometryFilter.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>
#include <vtkUnstructuredGrid.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

bool isGroupType(ZYN_OBJECT_TYPE type)
{
    return type == ZYN_GROUP_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT;
}

bool isDrawing(ZYN_OBJECT_TYPE type)
{
    return type == ZYN_DXF_OBJECT || type == ZYN_SKP_OBJECT;
}

// A loudspeaker system, or a geometry group with one inside.
bool isSystemMember(ZynObject* member)
{
    if (member->GetObjectType() == ZYN_SYSTEM_OBJECT)
        return true;
    auto* group = dynamic_cast<ZynObjectAssembly*>(member);
    return member->GetObjectType() == ZYN_GROUP_OBJECT && group && group->ContainsSystemObject();
}

// The append filter yields an unstructured grid, so the geometry filter is needed to get its
// surface as poly data. The deep copy detaches the result from the local filter.
vtkSmartPointer<vtkPolyData> toPolyData(vtkAlgorithmOutput* port)
{
    vtkNew<vtkGeometryFilter> geometry;
    geometry->SetInputConnection(port);
    geometry->Update();
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    copy->DeepCopy(geometry->GetOutput());
    return copy;
}

// QList::mid shortens a range that runs past the end instead of failing, so the caller has to
// check the lengths first.
template <class T> QList<T> slice(const QList<T>& list, int first, int count)
{
    return list.mid(first, count);
}

// A null transform counts as identity, which lets GetMirroredOutput skip its correction step
// without a separate null test.
bool isIdentity(vtkTransform* transform)
{
    if (!transform)
        return true;
    vtkMatrix4x4* matrix = transform->GetMatrix();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (std::fabs(matrix->GetElement(row, column) - (row == column ? 1.0 : 0.0)) > 1e-12)
                return false;
        }
    }
    return true;
}

} // namespace

ZynObjectAssembly::ZynObjectAssembly(ZYN_OBJECT_TYPE type)
{
    SetObjectType(type);
    SetPropertiesRecords(
        ZynPrimitiveProperties::CreateDefault(type), ZynPrimitiveProperties::CreateDefault(type));
    m_hasLabel = true;
    m_axesIndicatorKind = 4;
}

ZynObjectAssembly::~ZynObjectAssembly()
{
    // Clears the pointer held elsewhere to this group, so its holder does not keep a dangling
    // address.
    if (m_backReference)
        *m_backReference = nullptr;
    // The group owns what is still in m_members. BreakAssembly takes out the members it hands to a
    // layer, which keeps them from being deleted here.
    qDeleteAll(m_members);
}

// --- ZynObject overrides -----------------------------------------------------

void ZynObjectAssembly::SetPosition(double x, double y, double z)
{
    // The old height has to be read before the base call changes the position, since the section
    // planes move by the difference: from z = 2 to z = 5 they get 3.
    const double before = m_properties ? m_properties->z : 0.0;
    ZynObject::SetPosition(x, y, z);
    MoveMemberSectionPlanes(z - before);
}

// The transform is applied to a separate mesh and m_output stays in the group's frame. Without
// output the pointer is null, and the callers here test for that before appending.
vtkSmartPointer<vtkPolyData> ZynObjectAssembly::GetTransformedOutput()
{
    const GeometryLock lock = LockGeometry();
    if (!m_output)
        return {};
    vtkNew<vtkTransformFilter> transform;
    transform->SetTransform(m_transform);
    transform->SetInputData(m_output);
    return toPolyData(transform->GetOutputPort());
}

void ZynObjectAssembly::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly)
{
    if (m_actorsCreated)
        return;
    try {
        // The actors may be built before there is data. UpdateMapper later fills this same mapper
        // object, so the views need no rebuilding.
        if (!m_outlineMapper)
            m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
        BuildViewActors(interactors, previewOnly, m_outlineMapper);
        m_actor = GetMainActor(0);
    } catch (const std::exception& error) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Exception during update: ") + error.what());
        // With the flag cleared, a later call tries to build the actors again instead of returning
        // early.
        m_actorsCreated = false;
    }
}

void ZynObjectAssembly::SetInput(vtkDataSet* data)
{
    const GeometryLock lock = LockGeometry();
    // The first data set wins: once there is output, or when `data` is null, the call changes
    // nothing. Poly data and unstructured grids are deep-copied, and other data set types are
    // ignored.
    if (m_output || !data)
        return;
    if (auto* poly = vtkPolyData::SafeDownCast(data)) {
        auto copy = vtkSmartPointer<vtkPolyData>::New();
        copy->DeepCopy(poly);
        m_output = copy;
    } else if (auto* grid = vtkUnstructuredGrid::SafeDownCast(data)) {
        auto copy = vtkSmartPointer<vtkUnstructuredGrid>::New();
        copy->DeepCopy(grid);
        m_output = copy;
    }
}

// Returns a mesh in any case, empty when there is no output, so a caller need not test for null.
vtkSmartPointer<vtkPolyData> ZynObjectAssembly::CopyOutputData()
{
    const GeometryLock lock = LockGeometry();
    auto copy = vtkSmartPointer<vtkPolyData>::New();
    if (m_output)
        copy->DeepCopy(m_output);
    return copy;
}

void ZynObjectAssembly::SetRepresentation(int representation)
{
    if (!m_actor)
        return;
    if (representation == 0) {
        m_actor->GetProperty()->SetRepresentationToWireframe();
        m_actor->GetProperty()->LightingOff();
    } else {
        m_actor->GetProperty()->SetRepresentationToSurface();
        m_actor->GetProperty()->LightingOn();
    }
}

// The outline mapper reads m_output, while the surface mapper gets faces meshed from the shape and
// is left alone when there is none. Right after a geometry build m_initialCompound is empty, but
// the shape is still unplaced then, so the fallback is in the same frame.
void ZynObjectAssembly::UpdateMapper()
{
    const GeometryLock lock = LockGeometry();
    if (!m_output)
        return;
    if (!m_outlineMapper)
        m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_outlineMapper->SetInputData(m_output);
    if (!HasOccShape())
        return;
    if (!m_surfaceMapper)
        m_surfaceMapper = vtkSmartPointer<vtkDataSetMapper>::New();
    // The actors carry the group transform: mesh the compound in the group's own frame.
    m_surfaceMapper->SetInputData(
        TriangulateShapeFaces(m_initialCompound ? *m_initialCompound : GetOccShape()));
}

void ZynObjectAssembly::BuildShape()
{
    const GeometryLock lock = LockGeometry();
    if (!HasOccShape()) {
        ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Occ shape is NULL"));
        return;
    }
    try {
        // The first call keeps an unplaced copy and each call places from that copy, so repeated
        // calls do not add up: a shift of 2 applied twice stays 2, not 4. The first call must
        // therefore come while the shape is still unplaced. The flags copy the geometry but not
        // its triangulation.
        if (!m_initialCompound) {
            BRepBuilderAPI_Copy copy(GetOccShape(), Standard_True, Standard_False);
            m_initialCompound = std::make_unique<TopoDS_Shape>(copy.Shape());
        }
        if (m_transform)
            SetOccShape(PlaceShapeByTransform(*m_initialCompound, m_transform));
    } catch (const Standard_Failure& failure) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("Group shape not placed: ") + failure.GetMessageString());
    }
}

// --- members -----------------------------------------------------------------

void ZynObjectAssembly::SetMembers(const QList<ZynObject*>& members)
{
    if (members != m_members)
        m_members = members;
    // Ids and assembly are rebuilt even for an unchanged list, so the call also serves as a
    // refresh. Members that drop out of the list are not deleted here.
    RebuildMemberIds();
    UpdateAssembly();
}

// Each member is mirrored where the model shows it, and the copy is a new
// group of those images, placed by them alone: mirroring the group's own
// placement as well would move every member a second time.
ZynObject* ZynObjectAssembly::GetMirroredOutput(int axis, bool reflect)
{
    if (axis < 0 || axis > 2 || m_members.isEmpty())
        return nullptr;
    QList<ZynObject*> images;
    bool complete = true;
    int faceOffset = 0;
    for (ZynObject* member : qAsConst(m_members)) {
        // A null member or one without an image ends the whole mirror; the images made so far are
        // discarded below.
        ZynObject* image = member ? member->GetMirroredOutput(axis, reflect) : nullptr;
        if (!image) {
            complete = false;
            break;
        }
        images.append(image);
        // The member's face states are this group's slice: the image takes
        // them before it is grouped, as the member had them.
        if (member->GetObjectType() != ZYN_SYSTEM_OBJECT) {
            // States are taken over when the face counts agree, but the offset moves on by the
            // member's count either way. Members with 6, 4 and 5 faces own the slices starting at
            // 0, 6 and 10.
            if (image->GetFaceCount() == member->GetFaceCount())
                RestoreSavedSlice(image, faceOffset, member->GetFaceCount());
            faceOffset += member->GetFaceCount();
        }
        if (!isIdentity(m_transform))
            PlaceAndRebuild(image, MirrorIntoModel(member, axis, reflect));
    }
    ZynObject* created
        = complete ? CreateObjectOfType(m_objectType, m_transformCallback, m_updateCallback) : nullptr;
    auto* copy = dynamic_cast<ZynObjectAssembly*>(created);
    // An incomplete set of images and an object that is not an assembly both end here. Nothing
    // owns the images yet, so they must be disposed of before returning.
    if (!copy) {
        delete created;
        DiscardMirrorImages(images);
        return nullptr;
    }
    // A loudspeaker system's image is made by its project, in a layer:
    // the group owns it instead.
    for (ZynObject* image : qAsConst(images)) {
        // The identity test keeps a different object that carries the same GUID in the layer. Left
        // in place, the image would belong to both the layer and the group.
        if (ZynLayer* layer = image->GetLayer(); layer && layer->GetObject(image->GetGUID()) == image)
            layer->RemoveObject(image->GetGUID());
        image->SetGrouped(true);
    }
    copy->SetRepresentationValue(m_representation);
    copy->SetMembers(images);
    copy->MoveToPropertiesPosition(true, false);
    copy->SetMirrored(!m_mirrored);
    if (m_objectType == ZYN_GROUP_OBJECT) {
        copy->InitializeFaces();
        copy->ComputeFaceNormals();
    }
    return copy;
}

// The transform that takes a member's mirror image, made in the group's own
// frame, to the mirror image of the member as the group places it. With M
// the mirror, G the group transform and c the point the mirror moves (a
// system's position, else the centre): M G M for a reflection, and
// T(M G c - G c) G T(c - M c) for a mirrored placement.
vtkSmartPointer<vtkTransform> ZynObjectAssembly::MirrorIntoModel(
    ZynObject* member, int axis, bool reflect) const
{
    auto correction = vtkSmartPointer<vtkTransform>::New();
    // In post-multiply mode the steps apply in the order they are written. The image is M p and
    // the goal is M G p, which M G M reaches because the two adjacent mirrors cancel.
    correction->PostMultiply();
    if (reflect) {
        vtkNew<vtkMatrix4x4> mirror;
        mirror->SetElement(axis, axis, -1.0);
        correction->Concatenate(mirror);
        correction->Concatenate(m_transform->GetMatrix());
        correction->Concatenate(mirror);
        return correction;
    }
    double c[3];
    if (member->GetObjectType() == ZYN_SYSTEM_OBJECT)
        member->GetPosition(c);
    else
        member->GetCenterFromReference(c);
    double placed[3];
    m_transform->TransformPoint(c, placed);
    double before[3] = { 0.0, 0.0, 0.0 };
    // Example on axis 0 with G shifting x by 5 and c at x = 2: `placed` is at 7 and the image at
    // -2. Adding 4 gives 2, G gives 7, and adding -14 gives -7, the mirror of 7.
    before[axis] = 2.0 * c[axis];
    double after[3] = { 0.0, 0.0, 0.0 };
    after[axis] = -2.0 * placed[axis];
    correction->Translate(before);
    correction->Concatenate(m_transform->GetMatrix());
    correction->Translate(after);
    return correction;
}

// Images of a mirror that is not made: a loudspeaker system's goes with
// its names through its project.
void ZynObjectAssembly::DiscardMirrorImages(const QList<ZynObject*>& images)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    for (ZynObject* image : images) {
        // A successful DeleteObject has already disposed of the image, so the loop must skip the
        // plain delete. Other images, and systems without a project or layer, are deleted
        // directly.
        if (image->GetObjectType() == ZYN_SYSTEM_OBJECT && project && image->GetLayer()
            && project->DeleteObject(image, false, true))
            continue;
        delete image;
    }
}

// Compares addresses of direct members; an object inside a nested group is not found.
bool ZynObjectAssembly::ContainsMember(const ZynObject* object) const
{
    for (const ZynObject* member : m_members) {
        if (member == object)
            return true;
    }
    return false;
}

// Nested groups contribute their members' ids in place of their own, and loudspeaker systems are
// left out: a box A beside a group holding B and a system gives A, B. The nested group's list is
// taken as it stands, so it has to be current.
void ZynObjectAssembly::RebuildMemberIds()
{
    m_memberIds.clear();
    for (ZynObject* member : m_members) {
        if (!member)
            continue;
        if (auto* group = dynamic_cast<ZynObjectAssembly*>(member);
            group && isGroupType(member->GetObjectType())) {
            const std::vector<QString> inner = group->GetMemberIds();
            m_memberIds.insert(m_memberIds.end(), inner.begin(), inner.end());
        } else if (member->GetObjectType() != ZYN_SYSTEM_OBJECT) {
            m_memberIds.push_back(member->GetGUID());
        }
    }
}

bool ZynObjectAssembly::ContainsSystemObject() const
{
    bool contains = false;
    for (ZynObject* member : m_members) {
        if (member->GetObjectType() == ZYN_SYSTEM_OBJECT)
            contains = true;
        else if (auto* group = dynamic_cast<ZynObjectAssembly*>(member);
                 group && member->GetObjectType() == ZYN_GROUP_OBJECT)
            contains = group->ContainsSystemObject();
    }
    return contains;
}

// Geometry groups are passed over even if they contain systems, system groups are searched
// recursively, and other members answer with their own flag.
bool ZynObjectAssembly::AnyMemberStateFlag() const
{
    for (ZynObject* member : m_members) {
        if (member->GetObjectType() == ZYN_GROUP_OBJECT)
            continue;
        if (auto* group = dynamic_cast<ZynObjectAssembly*>(member);
            group && member->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT) {
            if (group->AnyMemberStateFlag())
                return true;
        } else if (member->GetStateFlag()) {
            return true;
        }
    }
    return false;
}

// --- building and breaking ---------------------------------------------------

void ZynObjectAssembly::ClearSavedStates()
{
    // The lists run in parallel, with one running face number across the members as index, so they
    // have to be emptied together.
    m_savedPrediction.clear();
    m_savedThrough.clear();
    m_savedReflective.clear();
    m_savedOffsets.clear();
    m_savedPartialPrediction.clear();
    m_savedPartialThrough.clear();
    m_savedPartialReflective.clear();
    m_savedOpacity.clear();
}

// Gives `target` the saved states from `first` up to first + faces - 1, renumbered from 0. If a
// tested list is too short it returns false before touching the target. Opacity needs a test of
// its own because SaveFaceStates can leave it out.
bool ZynObjectAssembly::RestoreSavedSlice(ZynObject* target, int first, int faces) const
{
    const int end = first + faces;
    if (end > m_savedPrediction.size() || end > m_savedOpacity.size() || end > m_savedOffsets.size()
        || end > m_savedPartialReflective.size())
        return false;
    target->SetFaceStatesFromRange(slice(m_savedPrediction, first, faces),
        slice(m_savedThrough, first, faces), slice(m_savedReflective, first, faces),
        slice(m_savedPartialPrediction, first, faces), slice(m_savedPartialThrough, first, faces),
        slice(m_savedPartialReflective, first, faces), slice(m_savedOpacity, first, faces), 0, faces,
        slice(m_savedOffsets, first, faces), false);
    return true;
}

// Appends without clearing, so the order of the calls fixes where a member's slice begins. It has
// to run before ResetFaceStates, which would otherwise wipe what is to be saved.
void ZynObjectAssembly::SaveFaceStates(ZynObject* member, bool withOpacity)
{
    for (int k = 0; k < member->GetFaceCount(); ++k) {
        m_savedPrediction.append(member->GetFacePredictionState(k));
        m_savedThrough.append(member->GetFaceThroughState(k));
        m_savedReflective.append(member->GetFaceReflectiveState(k));
        m_savedOffsets.append(member->GetFacePredictionOffset(k));
        m_savedPartialPrediction.append(member->GetPartialPredictionState(k));
        m_savedPartialThrough.append(member->GetPartialThroughState(k));
        m_savedPartialReflective.append(member->GetPartialReflectiveState(k));
        if (withOpacity)
            m_savedOpacity.append(member->GetFaceOpacity(k));
    }
}

void ZynObjectAssembly::UpdateAssembly()
{
    // UpdateMapper and BuildShape take this lock again while it is held, so it has to be
    // re-entrant.
    const GeometryLock lock = LockGeometry();
    int systems = 0;
    int geometries = 0;
    for (ZynObject* member : m_members) {
        // Null members and drawings enter neither count. One of them in the list makes both
        // comparisons with `count` fail, as does a mix of systems and geometry, and then no group
        // is built.
        if (!member || isDrawing(member->GetObjectType()))
            continue;
        if (isSystemMember(member))
            ++systems;
        else
            ++geometries;
    }
    if (!m_output)
        m_output = vtkSmartPointer<vtkPolyData>::New();

    const int count = m_members.size();
    bool built = false;
    if (count > 0 && systems == count)
        built = BuildSystemGroup();
    else if (count > 0 && geometries == count)
        built = BuildGeometryGroup();
    // Without a build, the position record, mappers and shape keep their earlier values.
    if (!built)
        return;

    double bounds[6];
    m_output->GetBounds(bounds);
    // The centre comes from the output before the group transform and replaces the stored position
    // on each successful build; the stored angles are not touched.
    const double centre[3]
        = { (bounds[0] + bounds[1]) / 2.0, (bounds[2] + bounds[3]) / 2.0, (bounds[4] + bounds[5]) / 2.0 };
    if (m_properties) {
        m_properties->x = float(centre[0]);
        m_properties->y = float(centre[1]);
        m_properties->z = float(centre[2]);
    }
    m_axesIndicatorKind = 4;
    UpdateMapper();
    BuildShape();
    if (m_actor) {
        if (vtkMapper* mapper = m_actor->GetMapper()) {
            // The builders can put a new object into m_output, and a mapper still pointing at the
            // old one would go on drawing the former geometry.
            mapper->SetInputDataObject(m_output);
            mapper->Modified();
        }
        m_actor->Modified();
        if (ZynAxesIndicator* indicator = m_actor->GetAxesIndicator())
            indicator->SetPlacement(centre, centre);
    }
}

// Merges the members' meshes as their own transforms place them, which gives a mesh in the group's
// frame. No compound is made here.
bool ZynObjectAssembly::BuildSystemGroup()
{
    ClearSavedStates();
    vtkNew<vtkAppendFilter> append;
    for (ZynObject* member : m_members) {
        const ZYN_OBJECT_TYPE type = member->GetObjectType();
        if (type == ZYN_SYSTEM_OBJECT || type == ZYN_SYSTEM_GROUP_OBJECT || isSystemMember(member))
            m_geometryOnly = false;
        if (vtkSmartPointer<vtkPolyData> output = member->GetTransformedOutput())
            append->AddInputData(output);
        member->SetGrouped(true);
        if (type != ZYN_SYSTEM_OBJECT && type != ZYN_SYSTEM_GROUP_OBJECT) {
            SaveFaceStates(member, false);
            member->ResetFaceStates();
        }
    }
    // If no member delivered a mesh, there is nothing to run the filter on and the previous output
    // stays.
    if (append->GetNumberOfInputConnections(0) > 0)
        m_output = toPolyData(append->GetOutputPort());
    return true;
}

bool ZynObjectAssembly::BuildGeometryGroup()
{
    // Every profile is swept before anything changes, so a member that
    // cannot be swept leaves the members and their face states untouched.
    QList<TopoDS_Shape> shapes;
    for (ZynObject* member : m_members) {
        TopoDS_Shape shape;
        // A shape the member already has takes precedence, and a free draw without one is swept.
        // Other members without a shape go on with a null shape.
        if (member->HasOccShape()) {
            shape = member->GetOccShape();
        } else if (member->GetObjectType() == ZYN_FREE_DRAW && !member->BuildSweptShape(shape)) {
            ZynLog(ZYN_LOG_ERROR,
                QStringLiteral("ERROR: Non-planar free draw primitive is not fully supported "));
            return false;
        }
        // Null shapes are appended too, so that shapes[i] belongs to m_members[i] in the second
        // loop.
        shapes.append(shape);
    }

    ClearSavedStates();
    BRep_Builder builder;
    TopoDS_Compound compound;
    builder.MakeCompound(compound);
    for (int i = 0; i < m_members.size(); ++i) {
        ZynObject* member = m_members[i];
        const ZYN_OBJECT_TYPE type = member->GetObjectType();
        if (type == ZYN_SYSTEM_OBJECT)
            m_geometryOnly = false;
        // Adding to a compound refers to the member's shape instead of duplicating it, which is
        // why BuildShape copies the geometry before placing it.
        if (!shapes[i].IsNull())
            builder.Add(compound, shapes[i]);
        member->SetGrouped(true);
        if (type != ZYN_SYSTEM_OBJECT && type != ZYN_SYSTEM_GROUP_OBJECT) {
            SaveFaceStates(member, true);
            member->ResetFaceStates();
        }
    }
    SetOccShape(compound);
    // The stored copy belongs to the former compound. If it stayed, BuildShape would place the old
    // geometry over the new one.
    m_initialCompound.reset();
    auto poly = vtkSmartPointer<vtkPolyData>::New();
    ConvertShapeToPolyData(compound, poly, 0.5);
    m_output = poly;
    return true;
}

// Puts the saved states on the group's own faces as one range from 0, whereas RestoreSavedSlice
// serves a single member.
void ZynObjectAssembly::RestoreFaceStates()
{
    SetFaceStatesFromRange(m_savedPrediction, m_savedThrough, m_savedReflective, m_savedPartialPrediction,
        m_savedPartialThrough, m_savedPartialReflective, m_savedOpacity, 0, m_savedPrediction.size(),
        m_savedOffsets, true);
}

void ZynObjectAssembly::SyncSystemAnchor(ZynObject* member)
{
    auto* system = dynamic_cast<ZynSystemObject*>(member);
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!system || !project)
        return;
    const int inventory
        = ZynSystemObject::InventoryTypeOfKind(system->GetSubType(), system->IsVeskLoudSpeaker());
    // An unknown name yields a null pointer from the map. The array is looked up to make sure that
    // an anchor exists; the update itself goes through the system.
    ZynSystemLoudSpeakerArray* array = inventory == ZYN_INVENTORY_NONE
        ? nullptr
        : project->GetArrayMap(inventory).value(system->GetName());
    if (!array || !array->GetAnchor()) {
        ZynLog(ZYN_LOG_ERROR, QStringLiteral("No array for ungrouped system ") + system->GetName());
        return;
    }
    system->SyncAnchorFromProperties();
}

// The member's placement followed by `placement`; its angles follow.
void ZynObjectAssembly::PlaceMember(ZynObject* member, vtkLinearTransform* placement)
{
    const GeometryLock memberLock = member->LockGeometry();
    vtkNew<vtkTransform> combined;
    // Post-multiplying applies the member's own matrix first and `placement` second. With a member
    // shift of 1 in x and a placement of 90 degrees about Z, the origin goes to (1, 0, 0) and then
    // (0, 1, 0); the reverse order would end at (1, 0, 0).
    combined->PostMultiply();
    combined->SetMatrix(member->GetTransform()->GetMatrix());
    combined->Concatenate(placement->GetMatrix());
    member->ApplyTransform(combined, true);
    // The record follows the new placement whether or not the views gave
    // the member its actors; angles that name its turn stay as they are.
    member->SyncPlacementFromTransform();
    if (member->GetObjectType() == ZYN_SYSTEM_OBJECT)
        SyncSystemAnchor(member);
}

void ZynObjectAssembly::ReturnToGroupFrame(
    ZynObject* member, vtkTransform* groupTransform, const double* angles)
{
    if (!member || !groupTransform)
        return;
    // Concatenating the inverse cancels the group transform that PlaceMember added on ungrouping,
    // which leaves the member's placement within the group. This needs the same group transform as
    // was used then.
    PlaceAndRebuild(member, groupTransform->GetLinearInverse());
    ZynPrimitiveProperties* properties = member->GetProperties();
    if (!angles || !properties)
        return;
    // The angles it had in the group, when they name the turn it has again.
    properties->rotX = float(angles[0]);
    properties->rotY = float(angles[1]);
    properties->rotZ = float(angles[2]);
    member->SyncAnglesFromTransform(member->GetTransform());
    if (member->GetObjectType() == ZYN_SYSTEM_OBJECT)
        SyncSystemAnchor(member);
}

// The placement has to come first, since the shape, the mapper and the face meshes are then
// rebuilt for the member's new transform.
void ZynObjectAssembly::PlaceAndRebuild(ZynObject* member, vtkLinearTransform* placement)
{
    PlaceMember(member, placement);
    const GeometryLock memberLock = member->LockGeometry();
    member->BuildShape();
    member->UpdateMapper();
    if (member->HasOccShape())
        member->RemeshFaces(member->GetTransform());
}

// With `keepMembers` the members stay listed and unplaced, though their states, shapes and mappers
// are refreshed. Without it they take over the group's placement and leave the group, except those
// that no layer can receive.
void ZynObjectAssembly::BreakAssembly(bool keepMembers)
{
    ZynLog(ZYN_LOG_DEBUG,
        QStringLiteral("Ungroup the objects... Method ZynObjectAssembly::BreakAssembly Start"));
    // A group with faces of its own hands those on; otherwise the states
    // saved when it was built are the members' states.
    if (GetFaceCount() > 0) {
        ClearSavedStates();
        SaveFaceStates(this, true);
        ResetFaceStates();
    }

    ZynLayer* layer = GetLayer();
    QList<ZynObject*> owned;
    int restoreOffset = 0;
    int actorOffset = 0;
    // Read after the lists may have been filled anew from the group's own faces, so the count
    // matches what is handed out.
    const int saved = m_savedPrediction.size();
    for (ZynObject* member : m_members) {
        if (!member)
            continue;
        const int faces = member->GetFaceCount();
        const bool system = member->GetObjectType() == ZYN_SYSTEM_OBJECT;
        // Every non-system member owns a slice of the saved states, hidden
        // or not: skipping one would hand its slice to the members after it.
        if (!system && saved > 0) {
            if (!RestoreSavedSlice(member, restoreOffset, faces)) {
                ZynLog(ZYN_LOG_ERROR,
                    QStringLiteral(
                        "Saved face states of the group do not cover %1; its faces keep their defaults")
                        .arg(member->GetName()));
            }
            restoreOffset += faces;
        }
        if (!keepMembers)
            PlaceMember(member, m_transform);
        member->RefreshFaceStateActors(m_savedOffsets, actorOffset, actorOffset + faces);
        actorOffset += faces;
        member->SetPickable(true);
        member->SetGrouped(false);
        {
            const GeometryLock memberLock = member->LockGeometry();
            member->BuildShape();
            member->UpdateMapper();
            if (member->HasOccShape())
                member->RemeshFaces(member->GetTransform());
        }
        if (keepMembers)
            continue;
        // Without a layer the group stays the owner, or nothing would delete the member. With one,
        // the member is inserted unless its GUID is already there, which avoids a second entry.
        if (!layer) {
            owned.append(member);
        } else if (!layer->GetObject(member->GetGUID())) {
            layer->InsertObject(member);
            member->SetLayer(layer);
        }
    }
    if (!keepMembers) {
        // Keeps just the members still owned here. The transform map is keyed by member address,
        // so it must not outlive the membership.
        m_members = owned;
        m_memberIds.clear();
        m_memberTransforms.clear();
    }
    if (m_actor)
        m_actor->SetAxesIndicatorState(0);
    ZynLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynObjectAssembly::BreakAssembly End"));
}

// Rebuilds the array models of system members, merges the outputs again and shifts the group's
// position by as much as its reference point moved. If that point sinks by 0.2, a position of z =
// 5 becomes 4.8, and SetPosition moves the section planes along.
void ZynObjectAssembly::AppendMemberOutputs()
{
    double before[3];
    GetReferencePosition(before);
    vtkNew<vtkAppendFilter> append;
    for (ZynObject* member : m_members) {
        if (auto* system = dynamic_cast<ZynSystemObject*>(member))
            system->BuildArrayModel();
        if (vtkSmartPointer<vtkPolyData> output = member->GetTransformedOutput())
            append->AddInputData(output);
    }
    {
        const GeometryLock lock = LockGeometry();
        // Unlike BuildSystemGroup, this drops the old mesh when no member delivers one.
        if (append->GetNumberOfInputConnections(0) > 0)
            m_output = toPolyData(append->GetOutputPort());
        else
            m_output = vtkSmartPointer<vtkPolyData>::New();
    }
    double after[3], position[3];
    GetReferencePosition(after);
    GetPosition(position);
    SetPosition(position[0] + after[0] - before[0], position[1] + after[1] - before[1],
        position[2] + after[2] - before[2]);
}

void ZynObjectAssembly::UpdateMemberElementPositions()
{
    for (ZynObject* member : m_members) {
        vtkNew<vtkTransform> combined;
        // The actor's user transform takes precedence over m_transform when it is set.
        // vtkTransform pre-multiplies by default, so the member's transform concatenated next acts
        // first and the group's second.
        combined->DeepCopy(
            m_actor && m_actor->GetUserTransform() ? m_actor->GetUserTransform() : m_transform.Get());
        combined->Concatenate(member->GetTransform());
        member->UpdateElementPositions(combined);
    }
}

void ZynObjectAssembly::MoveMemberSectionPlanes(double dz)
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project)
        return;
    const float groupTurn = m_properties ? m_properties->rotZ : 0.0f;
    bool moved = false;
    for (ZynObject* member : m_members) {
        auto* system = dynamic_cast<ZynSystemObject*>(member);
        if (!system || system->GetSectionPlane().isEmpty() || !system->GetProperties())
            continue;
        // A member's position is relative to the group, so it goes through the group transform
        // before the plane is placed. The turns about Z simply add up: 30 for the system and 45
        // for the group give 75.
        double local[3], world[3];
        system->GetPosition(local);
        m_transform->TransformPoint(local, world);
        const float azimuth = system->GetProperties()->rotZ + groupTurn;
        PlaceSectionPlane(project, system->GetSectionPlane(), world, azimuth, dz, false);
        moved = true;
    }
    // The intersections are recomputed once after the loop instead of per plane, and not at all if
    // no plane moved.
    if (moved)
        project->UpdateAllIntersections();
}

void ZynObjectAssembly::UpdateMemberTransforms()
{
    // Clearing first removes entries of former members, whose addresses would otherwise stay as
    // keys.
    m_memberTransforms.clear();
    for (ZynObject* member : m_members) {
        auto combined = vtkSmartPointer<vtkTransform>::New();
        combined->Concatenate(GetTransform());
        combined->Concatenate(member->GetTransform());
        m_memberTransforms.insert(member, combined);
        // Acoustic centres of a grouped loudspeaker system in world coordinates.
        if (!member->GetElementCentres().isEmpty())
            member->UpdateElementPositions(combined);
    }
}

// --- free functions ----------------------------------------------------------

int CheckObjectsCanBeGrouped(const QList<ZynObject*>& objects)
{
    // Returns 0 when the objects may be grouped, otherwise a code for the first rule broken. The
    // loop returns at once, so with several problems the order of the objects and of the tests
    // decides which code comes out.
    if (objects.size() < 2)
        return 62;
    int systems = 0;
    ZynLayer* firstLayer = objects.first() ? objects.first()->GetLayer() : nullptr;
    for (ZynObject* object : objects) {
        if (!object)
            continue;
        const ZYN_OBJECT_TYPE type = object->GetObjectType();
        if (isGroupType(type))
            return object->IsMultilevelVisualAid() ? 64 : 60;
        if (type == ZYN_FREE_DRAW && !object->IsPlanar() && object->IsClosed())
            return 2;
        if (type == ZYN_SYSTEM_OBJECT) {
            auto* system = dynamic_cast<ZynSystemObject*>(object);
            if (system && system->IsVeskLoudSpeaker())
                return 61;
            if (!object->GetStateFlag())
                return 63;
            ++systems;
        }
        if (object->GetLayer() != firstLayer)
            return 40;
    }
    // Either no object or all of them must be systems: one system among three objects gives 59.
    // UpdateAssembly builds nothing for such a mix.
    return systems == 0 || systems == objects.size() ? 0 : 59;
}

bool CheckObjectsAreGroups(const QList<ZynObject*>& objects)
{
    // An empty selection is not a selection of groups, although the loop alone would accept it.
    if (objects.isEmpty())
        return false;
    for (ZynObject* object : objects) {
        if (!object || !isGroupType(object->GetObjectType()))
            return false;
    }
    return true;
}

// Members come before the group that holds them: a group G with A and a nested H holding B gives
// A, B, H, G. The face state records rely on this order.
void CollectObjectTree(ZynObject* object, QList<ZynObject*>& list)
{
    if (!object)
        return;
    if (auto* group = dynamic_cast<ZynObjectAssembly*>(object)) {
        for (ZynObject* member : group->GetMembers())
            CollectObjectTree(member, list);
    }
    list.append(object);
}

std::unique_ptr<ZynObjectPropertiesRecord> MakeFaceStateRecord(const ZynObject* object)
{
    auto record = std::make_unique<ZynObjectPropertiesRecord>();
    // A null object gives a record with default contents instead of a null pointer. Partial states
    // and opacities are not recorded for any object.
    if (!object)
        return record;
    record->id = object->GetGUID();
    record->name = object->GetName();
    record->objectType = object->GetObjectType();
    record->faceCount = object->GetFaceCount();
    for (int k = 0; k < record->faceCount; ++k) {
        record->facePredictionStates.append(object->GetFacePredictionState(k));
        record->facePredictionOffsets.append(object->GetFacePredictionOffset(k));
        record->faceThroughStates.append(object->GetFaceThroughState(k));
        record->faceReflectiveStates.append(object->GetFaceReflectiveState(k));
    }
    return record;
}

// Record i belongs to entry i of the collected tree, and that position is what links the two on
// restoring.
std::vector<std::unique_ptr<ZynObjectPropertiesRecord>> CollectFaceStateRecords(ZynObject* object)
{
    QList<ZynObject*> tree;
    CollectObjectTree(object, tree);
    std::vector<std::unique_ptr<ZynObjectPropertiesRecord>> records;
    for (const ZynObject* item : qAsConst(tree))
        records.push_back(MakeFaceStateRecord(item));
    return records;
}

bool RestoreFaceStatesFromRecords(
    ZynObject* object, const std::vector<std::unique_ptr<ZynObjectPropertiesRecord>>& records)
{
    if (!object || records.empty())
        return false;
    QList<ZynObject*> tree;
    CollectObjectTree(object, tree);
    // The number of objects is the one thing compared; ids and names are not. The tree must
    // therefore have the same structure as when the records were taken.
    if (size_t(tree.size()) != records.size())
        return false;
    for (int i = 0; i < tree.size(); ++i) {
        if (!records[size_t(i)])
            continue;
        ZynObject* item = tree.at(i);
        const ZynObjectPropertiesRecord& record = *records[size_t(i)];
        // The smallest count bounds the loop, so at() stays in range if a list is short or the
        // object has changed: a record of 6 faces for an object that now has 4 restores 4.
        const int faces = std::min({ record.faceCount, item->GetFaceCount(),
            int(record.facePredictionStates.size()), int(record.facePredictionOffsets.size()),
            int(record.faceThroughStates.size()), int(record.faceReflectiveStates.size()) });
        for (int k = 0; k < faces; ++k) {
            item->SetFaceReflectiveState(k, record.faceReflectiveStates.at(k));
            item->SetFaceThroughState(k, record.faceThroughStates.at(k), true, nullptr);
            item->SetFacePredictionState(
                k, record.facePredictionStates.at(k), record.facePredictionOffsets.at(k), true, true);
        }
    }
    return true;
}
