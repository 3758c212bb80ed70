// Move/rotate indicator of a scene-object actor: holds the transform it hands
// to its actor, its orientation, placement and the interactor it is bound to.
#pragma once

#include <vtkMatrix4x4.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <cmath>

class vtkRenderWindowInteractor;

class ZynAxesIndicator
{
public:
    ZynAxesIndicator() { m_transform->Identity(); }

    vtkTransform* GetTransform() const { return m_transform; }
    void SetTransform(vtkLinearTransform* transform)
    {
        if (transform)
            m_transform->SetMatrix(transform->GetMatrix());
        else
            m_transform->Identity();
    }

    // Current directions of the indicator's x, y and z axes (unit vectors;
    // the model axes while its transform is the identity).
    void GetAxisDirections(double x[3], double y[3], double z[3]) const
    {
        double* axes[3] = { x, y, z };
        vtkMatrix4x4* m = m_transform->GetMatrix();
        for (int column = 0; column < 3; ++column) {
            double length = 0.0;
            for (int row = 0; row < 3; ++row) {
                axes[column][row] = m->GetElement(row, column);
                length += axes[column][row] * axes[column][row];
            }
            length = std::sqrt(length);
            for (int row = 0; row < 3; ++row)
                axes[column][row] = length > 0.0 ? axes[column][row] / length : (row == column ? 1.0 : 0.0);
        }
    }

    bool IsBound() const { return m_interactor != nullptr; }
    vtkRenderWindowInteractor* GetInteractor() const { return m_interactor; }
    void Bind(vtkRenderWindowInteractor* interactor) { m_interactor = interactor; }

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    int GetKind() const { return m_kind; }
    void SetKind(int kind) { m_kind = kind; }
    bool IsMovable() const { return m_movable; }
    void SetMovable(bool movable) { m_movable = movable; }
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // Re-applies the indicator's own state (nothing to redraw without a view).
    void Refresh() { }

    void SetOrientation(double x, double y, double z)
    {
        m_orientation[0] = x;
        m_orientation[1] = y;
        m_orientation[2] = z;
    }
    const double* GetOrientation() const { return m_orientation; }

    void SetPlacement(const double world[3], const double local[3])
    {
        for (int i = 0; i < 3; ++i) {
            m_world[i] = world[i];
            m_local[i] = local[i];
        }
    }
    // Clears the second placement record (the one SetPlacement fills from `local`).
    void ResetPlacement()
    {
        for (double& value : m_local)
            value = 0.0;
    }
    const double* GetWorldPlacement() const { return m_world; }
    const double* GetLocalPlacement() const { return m_local; }

private:
    vtkSmartPointer<vtkTransform> m_transform = vtkSmartPointer<vtkTransform>::New();
    vtkRenderWindowInteractor* m_interactor = nullptr;
    int m_state = 0;
    int m_kind = 0;
    bool m_movable = true;
    bool m_shown = false;
    bool m_enabled = true;
    double m_orientation[3] = { 0, 0, 0 };
    double m_world[3] = { 0, 0, 0 };
    double m_local[3] = { 0, 0, 0 };
};
