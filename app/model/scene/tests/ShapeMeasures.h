// Measures of shapes and meshes for the geometry tests: bounding boxes of
// OpenCASCADE shapes and VTK data sets, volumes, areas and mesh areas.
#pragma once

#include "tests/support/NearCompare.h"

#include <QVector>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include <vtkCell.h>
#include <vtkDataSet.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTriangle.h>

#include <cmath>

namespace shapemeasures {

// xmin, xmax, ymin, ymax, zmin, zmax.
using Bounds = QVector<double>;

// From the faces' triangulation where they have one, unless `useTriangulation` is false.
inline Bounds boxOf(const TopoDS_Shape& shape, bool useTriangulation = true)
{
    Bnd_Box box;
    BRepBndLib::Add(shape, box, useTriangulation);
    box.SetGap(0.0);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    return { x0, x1, y0, y1, z0, z1 };
}

inline Bounds boundsOf(vtkDataSet* data)
{
    double b[6];
    data->GetBounds(b);
    return { b[0], b[1], b[2], b[3], b[4], b[5] };
}

inline tarvek::test::NearResult near(const Bounds& a, const Bounds& b, double tolerance)
{
    return tarvek::test::nearEach(a.data(), b.data(), 6, tolerance, tarvek::test::NearBound::AtMost);
}

inline Bounds shifted(Bounds bounds, double dx, double dy, double dz)
{
    const double d[3] = { dx, dy, dz };
    for (int i = 0; i < 6; ++i)
        bounds[i] += d[i / 2];
    return bounds;
}

inline double volumeOf(const TopoDS_Shape& shape)
{
    GProp_GProps properties;
    BRepGProp::VolumeProperties(shape, properties);
    return properties.Mass();
}

inline double areaOf(const TopoDS_Shape& shape)
{
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(shape, properties);
    return properties.Mass();
}

// Total area of the cells of a mesh; 0 for none.
inline double meshArea(vtkPolyData* mesh)
{
    double area = 0.0;
    for (vtkIdType i = 0; mesh && i < mesh->GetNumberOfCells(); ++i) {
        vtkNew<vtkIdList> ids;
        vtkNew<vtkPoints> corners;
        mesh->GetCell(i)->Triangulate(0, ids, corners);
        for (vtkIdType t = 0; t + 2 < corners->GetNumberOfPoints(); t += 3) {
            double a[3], b[3], c[3];
            corners->GetPoint(t, a);
            corners->GetPoint(t + 1, b);
            corners->GetPoint(t + 2, c);
            area += vtkTriangle::TriangleArea(a, b, c);
        }
    }
    return area;
}

} // namespace shapemeasures
