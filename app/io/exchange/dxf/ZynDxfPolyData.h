// Small helpers of the DXF builder for its polydata: every cell stores its
// own points, every point carries its colour number as a float scalar.
#pragma once

#include <vtkCellArray.h>
#include <vtkFloatArray.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace ZynDxfPolyData {

enum Cells { Verts = 1, Lines = 2, Polys = 4 };

// Empty polydata with float points, colour scalars and the given cell arrays.
inline vtkSmartPointer<vtkPolyData> Create(int cells)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    auto points = vtkSmartPointer<vtkPoints>::New();
    points->SetDataTypeToFloat();
    data->SetPoints(points);
    auto colours = vtkSmartPointer<vtkFloatArray>::New();
    colours->SetNumberOfComponents(1);
    colours->SetName("DxfColour");
    data->GetPointData()->SetScalars(colours);
    if (cells & Verts)
        data->SetVerts(vtkSmartPointer<vtkCellArray>::New());
    if (cells & Lines)
        data->SetLines(vtkSmartPointer<vtkCellArray>::New());
    if (cells & Polys)
        data->SetPolys(vtkSmartPointer<vtkCellArray>::New());
    return data;
}

// A finite float: values beyond the float range saturate (a received file
// may hold any number), NaN becomes 0.
inline float ToFloat(double value)
{
    if (std::isnan(value))
        return 0.0f;
    return float(std::clamp(value, double(-FLT_MAX), double(FLT_MAX)));
}

inline vtkIdType AddPoint(vtkPolyData* data, const float p[3], float colour)
{
    const vtkIdType id = data->GetPoints()->InsertNextPoint(p);
    data->GetPointData()->GetScalars()->InsertNextTuple1(colour);
    return id;
}

inline void AddVertex(vtkPolyData* data, const float p[3], float colour)
{
    const vtkIdType id = AddPoint(data, p, colour);
    data->GetVerts()->InsertNextCell(1, &id);
}

inline void AddLine(vtkPolyData* data, const float a[3], float colourA, const float b[3], float colourB)
{
    const vtkIdType ids[2] = { AddPoint(data, a, colourA), AddPoint(data, b, colourB) };
    data->GetLines()->InsertNextCell(2, ids);
}

} // namespace ZynDxfPolyData
