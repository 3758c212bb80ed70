// Elements of a loudspeaker array with the array's position, rotation and
// transform (minimal form: elements, position, rotation and transform).
#pragma once

#include "model/systems/ZynArrayElement.h"

#include <QList>

#include <vtkMath.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <cmath>

class ZynArrayElementList
{
public:
    ZynArrayElementList() { m_transform->Identity(); }

    void SetPosition(double x, double y, double z)
    {
        m_position[0] = x;
        m_position[1] = y;
        m_position[2] = z;
    }
    void SetRotation(double x, double y, double z)
    {
        m_rotation[0] = x;
        m_rotation[1] = y;
        m_rotation[2] = z;
    }
    const double* GetPosition() const { return m_position; }
    const double* GetRotation() const { return m_rotation; }
    vtkTransform* GetTransform() const { return m_transform; }

    // Transform = translation by the position, then the rotation q = qz·qy·qx.
    void UpdateTransform()
    {
        const double h[3] = { vtkMath::RadiansFromDegrees(m_rotation[0]) / 2.0,
            vtkMath::RadiansFromDegrees(m_rotation[1]) / 2.0,
            vtkMath::RadiansFromDegrees(m_rotation[2]) / 2.0 };
        const double qx[4] = { std::cos(h[0]), std::sin(h[0]), 0, 0 };
        const double qy[4] = { std::cos(h[1]), 0, std::sin(h[1]), 0 };
        const double qz[4] = { std::cos(h[2]), 0, 0, std::sin(h[2]) };
        double qzy[4], q[4];
        vtkMath::MultiplyQuaternion(qz, qy, qzy);
        vtkMath::MultiplyQuaternion(qzy, qx, q);
        const double length = std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        m_transform->Identity();
        m_transform->Translate(m_position);
        if (length > 0.0)
            m_transform->RotateWXYZ(vtkMath::DegreesFromRadians(2.0 * std::atan2(length, q[0])),
                q[1] / length, q[2] / length, q[3] / length);
    }

    int GetElementCount() const { return m_elements.size(); }
    // Appends a copy.
    void AddElement(const ZynArrayElement& element) { m_elements.append(element); }
    // Copy of element i; an invalid element beyond the list.
    ZynArrayElement GetElement(int i) const
    {
        if (i >= 0 && i < m_elements.size())
            return m_elements.at(i);
        ZynArrayElement none;
        none.valid = false;
        return none;
    }
    void SetElement(const ZynArrayElement& element, int i)
    {
        if (i >= 0 && i < m_elements.size())
            m_elements[i] = element;
    }
    void SetSplayAngle(int i, double angle)
    {
        if (i >= 0 && i < m_elements.size())
            m_elements[i].SetSplayAngle(angle);
    }

private:
    QList<ZynArrayElement> m_elements;
    double m_position[3] = { 0, 0, 0 };
    double m_rotation[3] = { 0, 0, 0 };
    vtkSmartPointer<vtkTransform> m_transform = vtkSmartPointer<vtkTransform>::New();
};
