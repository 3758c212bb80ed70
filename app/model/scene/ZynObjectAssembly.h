// A group of scene objects (type 19 for geometries, 25 for loudspeaker
// systems). The group owns its members; its own transform is the parent
// transform of its members. While grouped, the members' face states live in
// the group's saved vectors, member after member in member order.
#pragma once

#include "model/project/ZynLayer.h"
#include "model/scene/ZynObject.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vtkDataSet.h>
#include <vtkSmartPointer.h>

#include <memory>
#include <vector>

class TopoDS_Shape;
struct ZynObjectPropertiesRecord;

class ZynObjectAssembly : public ZynObject
{
public:
    explicit ZynObjectAssembly(ZYN_OBJECT_TYPE type = ZYN_GROUP_OBJECT);
    // Clears the back-referenced slot and deletes the members it still owns.
    ~ZynObjectAssembly() override;

    // --- ZynObject overrides -------------------------------------------------
    void SetPosition(double x, double y, double z) override;
    vtkSmartPointer<vtkPolyData> GetTransformedOutput() override;
    vtkDataSet* GetOutputData() override { return m_output; }
    bool CreateGeometry() override { return true; }
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    void SetInput(vtkDataSet* data) override;
    vtkActor* GetActor() override { return m_actor; }
    vtkSmartPointer<vtkPolyData> CopyOutputData() override;
    void SetRepresentation(int representation) override;
    void UpdateMapper() override;
    // The initial compound placed by the group transform.
    void BuildShape() override;
    // A new group of the members' mirror images (flagged grouped), each
    // mirrored where the group places it; the group is built from them with
    // no placement of its own.
    ZynObject* GetMirroredOutput(int axis, bool reflect) override;

    // Takes ownership of the objects, flags them grouped and rebuilds the group.
    void SetMembers(const QList<ZynObject*>& members);
    // An object that BreakAssembly placed in the model by `groupTransform`
    // goes back into the group's own frame, before it becomes a member again;
    // `angles` (rotX, rotY, rotZ), when given, are the ones it had there.
    void ReturnToGroupFrame(ZynObject* member, vtkTransform* groupTransform, const double* angles = nullptr);
    QList<ZynObject*> GetMembers() const { return m_members; }
    int GetMemberCount() const { return m_members.size(); }
    bool ContainsMember(const ZynObject* object) const;
    // GUIDs of the non-system members, nested groups flattened.
    std::vector<QString> GetMemberIds() const { return m_memberIds; }
    void RebuildMemberIds();
    bool IsGeometryOnly() const { return m_geometryOnly; }

    // True when a member is a loudspeaker system; a geometry group member
    // replaces the running answer by its own.
    bool ContainsSystemObject() const;
    // True when a member other than a geometry group is a loudspeaker system
    // (its state flag set); groups of systems are searched too.
    bool AnyMemberStateFlag() const;

    // Rebuilds the output (and for geometry groups the compound shape) from
    // the members and moves their face states into the saved vectors. A
    // member whose profile cannot be swept makes it change nothing.
    void UpdateAssembly();
    // Ungroup: every member gets its slice of the saved face states back and
    // loses the grouped flag; unless kept, each takes the group transform
    // before its own and goes to the group's layer, which owns it from then
    // on (without a layer the group keeps owning them).
    void BreakAssembly(bool keepMembers);
    // Copies the saved face states onto the group's own faces.
    void RestoreFaceStates();
    // Rebuilds the output from the members' current outputs (array models
    // rebuilt first) and keeps the reference position in place.
    void AppendMemberOutputs();
    // Acoustic centres of grouped systems under the group transform.
    void UpdateMemberElementPositions();
    // Re-places the section planes of grouped systems after a move by dz.
    void MoveMemberSectionPlanes(double dz);
    // The slot is cleared when the group is destroyed.
    void SetBackReference(ZynObjectAssembly** slot) { m_backReference = slot; }

    // Gives every member a transform made of the group's transform followed
    // by the member's own; both stay referenced, so later edits of either show.
    void UpdateMemberTransforms();
    // The member's transform of the last UpdateMemberTransforms, or null.
    vtkTransform* GetMemberTransform(const ZynObject* member) const
    {
        return m_memberTransforms.value(const_cast<ZynObject*>(member));
    }
    // The group carries no faces of its own: the saved vectors hold them.
    bool CanHaveFaces() const { return false; }

    // The saved face states (FacePredictionState .. face opacity).
    const QList<int>& SavedPredictionStates() const { return m_savedPrediction; }
    const QList<int>& SavedThroughStates() const { return m_savedThrough; }
    const QList<int>& SavedReflectiveStates() const { return m_savedReflective; }
    const QList<double>& SavedPredictionOffsets() const { return m_savedOffsets; }
    const QList<double>& SavedOpacities() const { return m_savedOpacity; }

private:
    void ClearSavedStates();
    // Appends the member's face states (the opacity too with `withOpacity`).
    void SaveFaceStates(ZynObject* member, bool withOpacity);
    // The saved states from `first` on, `faces` of them, onto the target's
    // faces; false (nothing changed) when they do not reach that far.
    bool RestoreSavedSlice(ZynObject* target, int first, int faces) const;
    bool BuildSystemGroup();
    bool BuildGeometryGroup();
    // Writes the member's new position and angles into its system's anchor.
    void SyncSystemAnchor(ZynObject* member);
    void PlaceMember(ZynObject* member, vtkLinearTransform* placement);
    // PlaceMember, then the member's shape, mapper and face actors follow.
    void PlaceAndRebuild(ZynObject* member, vtkLinearTransform* placement);
    vtkSmartPointer<vtkTransform> MirrorIntoModel(ZynObject* member, int axis, bool reflect) const;
    static void DiscardMirrorImages(const QList<ZynObject*>& images);

    vtkSmartPointer<vtkDataSet> m_output;
    QList<ZynObject*> m_members;
    vtkSmartPointer<ZynActor> m_actor;
    ZynObjectAssembly** m_backReference = nullptr;
    bool m_geometryOnly = true;
    QList<int> m_savedPrediction;
    QList<int> m_savedThrough;
    QList<int> m_savedReflective;
    QList<double> m_savedOffsets;
    QList<int> m_savedPartialPrediction;
    QList<int> m_savedPartialThrough;
    QList<int> m_savedPartialReflective;
    QList<double> m_savedOpacity;
    std::unique_ptr<TopoDS_Shape> m_initialCompound;
    std::vector<QString> m_memberIds;
    QHash<ZynObject*, vtkSmartPointer<vtkTransform>> m_memberTransforms;
};

// Result codes of the grouping check: 0 allowed, otherwise the first failing rule.
int CheckObjectsCanBeGrouped(const QList<ZynObject*>& objects);
// True for a non-empty list of groups only.
bool CheckObjectsAreGroups(const QList<ZynObject*>& objects);
// Members (recursively, in member order) before their group.
void CollectObjectTree(ZynObject* object, QList<ZynObject*>& list);
// Snapshot of the object's face states (prediction, offset, through,
// reflective per face) with its GUID, name, type and face count.
std::unique_ptr<ZynObjectPropertiesRecord> MakeFaceStateRecord(const ZynObject* object);
// The records of CollectObjectTree's order; empty for a null object.
std::vector<std::unique_ptr<ZynObjectPropertiesRecord>> CollectFaceStateRecords(ZynObject* object);
// Writes the records back in the same order; false, changing nothing, for a
// null object, no records or a record count that differs from the tree.
bool RestoreFaceStatesFromRecords(
    ZynObject* object, const std::vector<std::unique_ptr<ZynObjectPropertiesRecord>>& records);
