// Marker glyph set of a loudspeaker system: a small cross at each of a list
// of positions, drawn by one actor that follows a transform.
#pragma once

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <QList>

#include <array>

class ZynCrosshairGlyph
{
public:
    ZynCrosshairGlyph()
    {
        m_mapper->SetInputData(m_data);
        m_actor->SetMapper(m_mapper);
        m_actor->SetUserTransform(m_transform);
        Rebuild();
    }

    void SetVisibility(bool visible) { m_actor->SetVisibility(visible ? 1 : 0); }
    bool GetVisibility() const { return m_actor->GetVisibility() != 0; }
    void SetPickable(bool pickable) { m_actor->SetPickable(pickable ? 1 : 0); }
    // Deep copy, applied as the actor's user transform.
    void SetTransform(vtkTransform* transform)
    {
        if (transform)
            m_transform->DeepCopy(transform);
    }
    void SetPositions(const QList<std::array<double, 3>>& positions) { m_positions = positions; }
    const QList<std::array<double, 3>>& GetPositions() const { return m_positions; }
    vtkActor* GetActor() const { return m_actor; }

    // A cross of three lines of `size` at every position; colour (0, 0.8, 0.9), line width 3.
    void Rebuild(double size = 0.1)
    {
        vtkNew<vtkPoints> points;
        vtkNew<vtkCellArray> lines;
        for (const auto& p : m_positions) {
            for (int axis = 0; axis < 3; ++axis) {
                double a[3] = { p[0], p[1], p[2] }, b[3] = { p[0], p[1], p[2] };
                a[axis] -= size / 2.0;
                b[axis] += size / 2.0;
                const vtkIdType ids[2] = { points->InsertNextPoint(a), points->InsertNextPoint(b) };
                lines->InsertNextCell(2, ids);
            }
        }
        m_data->SetPoints(points);
        m_data->SetLines(lines);
        m_data->Modified();
        m_actor->GetProperty()->SetColor(0.0, 0.8, 0.9);
        m_actor->GetProperty()->SetLineWidth(3.0f);
    }

private:
    QList<std::array<double, 3>> m_positions;
    vtkSmartPointer<vtkPolyData> m_data = vtkSmartPointer<vtkPolyData>::New();
    vtkSmartPointer<vtkPolyDataMapper> m_mapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    vtkSmartPointer<vtkActor> m_actor = vtkSmartPointer<vtkActor>::New();
    vtkSmartPointer<vtkTransform> m_transform = vtkSmartPointer<vtkTransform>::New();
};
