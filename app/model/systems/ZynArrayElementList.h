// Placement geometry of the elements of a loudspeaker array: the list's own
// position (metres) and rotation (degrees), its transform, and the element
// chains that give each element's transform for every kind of array.
#pragma once

#include "model/systems/ZynArrayElement.h"

#include <QList>

#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <vector>

class vtkPlane;

class ZynArrayElementList
{
public:
    // Chain modes: identity, one element alone, array coordinates, world coordinates.
    enum Mode { Identity = 0, Single = 1, Array = 2, World = 3 };

    ZynArrayElementList();

    void SetPosition(double x, double y, double z);
    void SetRotation(double x, double y, double z);
    const double* GetPosition() const { return m_position; }
    const double* GetRotation() const { return m_rotation; }
    vtkTransform* GetTransform() const { return m_transform; }
    void SetReferenceIndex(int index) { m_referenceIndex = index; }
    int GetReferenceIndex() const { return m_referenceIndex; }

    // Transform = translation by the position, then the rotation q = qz·qy·qx.
    void UpdateTransform();

    void AddElement(const ZynArrayElement& element) { m_elements.push_back(element); }
    int GetElementCount() const { return int(m_elements.size()); }
    // False, with `element` untouched, for an index out of range.
    bool GetElement(int index, ZynArrayElement& element) const;
    // Product name of element `index`; empty beyond the list.
    QString GetElementName(int index) const;
    // Out-of-range indices are ignored.
    void SetElement(int index, const ZynArrayElement& element);
    void SetElementAngle(int index, double angle);
    // Sum of the angles of elements 0 to index; 0 out of range.
    double GetCumulativeAngle(int index) const;
    int CountTransitionFrames() const;
    static bool IsTransitionFrame(const QString& name);

    // Element transforms; an index out of range leaves `transform` untouched.
    void GetElementTransform(vtkTransform* transform, int mode, int k) const;
    void GetGradientElementTransform(vtkTransform* transform, int mode, int k) const;
    void GetGroundStackElementTransform(vtkTransform* transform, int mode, int k) const;
    void GetPointSourceElementTransform(vtkTransform* transform, int mode, int k) const;
    void GetNPointSourceElementTransform(vtkTransform* transform, int mode, int k) const;

    // Point 3 of element k through the element transform of the rule; the
    // output is untouched out of range.
    void GetElementPosition(int k, int mode, double position[3]) const;
    void GetGradientElementPosition(int k, int mode, double position[3]) const;
    void GetGroundStackElementPosition(int k, int mode, double position[3]) const;
    void GetPointSourceElementPosition(int k, int mode, double position[3]) const;
    // Mid-point of points 3 and 4 of element k through the flown rule.
    void GetElementCentre(int k, int mode, double centre[3]) const;

    void SetPlaneAlongX(vtkPlane* plane) const;
    void SetPlaneAlongY(vtkPlane* plane) const;
    // The point projected onto the list's local x-z plane, as (x, z) coordinates.
    void ProjectToLocalAxes(const double point[3], double result[2]) const;

    // Rear-mounting offset of a gradient subwoofer model (0 for other names).
    static double GradientRearOffset(const QString& name);

private:
    bool InRange(int k) const { return k >= 0 && k < int(m_elements.size()); }
    double AngleAt(int i) const { return InRange(i) ? m_elements[size_t(i)].GetAngle() : 0.0; }
    // Modes 0 and 1 and the start of modes 2 and 3; false when the chain must follow.
    bool BeginChain(vtkTransform* transform, int mode, int k) const;
    void FlownChain(vtkTransform* transform, int k, bool rearFlags) const;
    void PointSourceChain(vtkTransform* transform, int k, bool absoluteFirst) const;
    void NPointSourceChainFromFirst(vtkTransform* transform, int k) const;
    void RearFlip(vtkTransform* transform, const ZynArrayElement& element) const;
    using TransformRule = void (ZynArrayElementList::*)(vtkTransform*, int, int) const;
    // Point 3 of element k through the transform of `rule`; untouched out of range.
    void PlacePoint3(TransformRule rule, int k, int mode, double position[3]) const;
    // One flag per element from the active project; false when none is rear-facing.
    bool RearFacingFlags(QList<bool>& flags) const;

    double m_rotation[3] = { 0, 0, 0 };
    double m_position[3] = { 0, 0, 0 };
    std::vector<ZynArrayElement> m_elements;
    vtkSmartPointer<vtkTransform> m_transform = vtkSmartPointer<vtkTransform>::New();
    int m_referenceIndex = 0;
};
