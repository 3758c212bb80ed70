// One LINE, ARC, CIRCLE or ELLIPSE drawn outside blocks. Its segments are a
// run of points of its layer's polydata of its kind, two points per segment,
// held there once; the entity's own polydata (the same points, colours and
// one line per segment) is made only when something asks for it.
#pragma once

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

class ZynDxfEntity
{
public:
    // An entity whose points begin at `firstPoint` of `layerData` (null: an
    // entity with nothing drawn).
    ZynDxfEntity(vtkPolyData* layerData, vtkIdType firstPoint);

    // The layer polydata has grown: the entity's run ends at its last point.
    void EndRun();
    vtkPolyData* GetLayerData() const { return m_layerData; }
    vtkIdType GetFirstPoint() const { return m_firstPoint; }
    vtkIdType GetPointCount() const { return m_pointCount; }
    // The entity's own polydata, made from its run on the first call.
    vtkPolyData* GetPolyData() const;
    // The polydata was made.
    bool HasPolyData() const { return m_polyData != nullptr; }

private:
    vtkSmartPointer<vtkPolyData> m_layerData;
    vtkIdType m_firstPoint = 0;
    vtkIdType m_pointCount = 0;
    mutable vtkSmartPointer<vtkPolyData> m_polyData;
};
