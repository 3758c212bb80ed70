// A group of scene objects (stand-in: the member list and the member
// transforms). The group owns its members; its own transform is the parent
// transform of its members.
#pragma once

#include "model/project/ZynLayer.h"
#include "model/scene/ZynObject.h"

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

class ZynObjectAssembly : public ZynObject
{
public:
    explicit ZynObjectAssembly(ZYN_OBJECT_TYPE type = ZYN_GROUP_OBJECT) { SetObjectType(type); }
    ~ZynObjectAssembly() override { qDeleteAll(m_members); }

    bool CreateGeometry() override { return true; }
    void Update(const QList<vtkRenderWindowInteractor*>&, bool) override { }

    // Takes ownership of the objects.
    void SetMembers(const QList<ZynObject*>& members)
    {
        m_members = members;
        for (ZynObject* member : m_members)
            member->SetGrouped(true);
    }
    QList<ZynObject*> GetMembers() const { return m_members; }
    std::vector<QString> GetMemberIds() const
    {
        std::vector<QString> ids;
        for (ZynObject* member : m_members)
            ids.push_back(member->GetGUID());
        return ids;
    }
    int GetMemberCount() const { return m_members.size(); }

    // True when a member is a loudspeaker system; a geometry group member
    // replaces the running answer by its own.
    bool ContainsSystemObject() const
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
    // True when a member other than a geometry group is a loudspeaker system
    // (its state flag set); groups of systems are searched too.
    bool AnyMemberStateFlag() const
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
    // Ungroup: members lose the grouped flag; unless they are kept, each takes
    // the group transform before its own and goes to the group's layer, which
    // owns it from then on, and leaves the member list.
    // Without a layer the group keeps owning them.
    void BreakAssembly(bool keepMembers)
    {
        QList<ZynObject*> owned;
        for (ZynObject* member : m_members) {
            if (!member)
                continue;
            member->SetGrouped(false);
            if (keepMembers)
                continue;
            vtkNew<vtkTransform> combined;
            combined->Concatenate(GetTransform());
            combined->Concatenate(member->GetTransform());
            member->ApplyTransform(combined, true);
            ZynLayer* layer = GetLayer();
            if (!layer) {
                owned.append(member);
            } else if (!layer->GetObject(member->GetGUID())) {
                layer->InsertObject(member);
                member->SetLayer(layer);
            }
        }
        if (!keepMembers) {
            m_members = owned;
            m_memberTransforms.clear();
        }
    }
    // Gives every member a transform made of the group's transform followed
    // by the member's own; both stay referenced, so later edits of either show.
    void UpdateMemberTransforms()
    {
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
    // The member's transform of the last UpdateMemberTransforms, or null.
    vtkTransform* GetMemberTransform(const ZynObject* member) const
    {
        return m_memberTransforms.value(const_cast<ZynObject*>(member));
    }
    // Whether the group carries faces of its own (not before grouping builds them).
    bool CanHaveFaces() const { return false; }

private:
    QList<ZynObject*> m_members;
    QHash<ZynObject*, vtkSmartPointer<vtkTransform>> m_memberTransforms;
};
