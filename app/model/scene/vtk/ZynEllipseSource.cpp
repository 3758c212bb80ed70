/*
 * Generates an ellipse parallel to the x-y plane as a VTK source. The setters call Modified only
 * when a value changes, so setting the same value again does not make the pipeline run
 * RequestData. RequestData rebuilds points, outline, polygon and point normals from the radii,
 * centre and resolution. The starting resolution is read from the application settings at
 * construction; later changes to the settings do not reach an existing source.
 */
#include "model/scene/vtk/ZynEllipseSource.h"

#include "common/ZynUISettings.h"

#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataNormals.h>

#include <algorithm>
#include <cmath>

vtkStandardNewMacro(ZynEllipseSource);

ZynEllipseSource::ZynEllipseSource()
{
    // vtkPolyDataAlgorithm starts with one input port; left in place, the pipeline would ask for a
    // connection that a source does not have.
    SetNumberOfInputPorts(0);
    m_resolution = DefaultResolution();
}

int ZynEllipseSource::DefaultResolution()
{
    const double step = ZynUISettings::GetInstance()->decimation;
    // A step of 7 degrees gives trunc(51.4) = 51 points, 0.1 gives 3600 and so 1024, zero or less
    // gives 2. The clamp works on the double, so a tiny step cannot overflow the int.
    const double count = step > 0.0 ? std::trunc(360.0 / step) : 2.0;
    return int(std::clamp(count, 2.0, 1024.0));
}

void ZynEllipseSource::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    os << indent << "MajorRadius: " << m_majorRadius << "\n";
    os << indent << "MinorRadius: " << m_minorRadius << "\n";
    os << indent << "Resolution: " << m_resolution << "\n";
    os << indent << "Center: (" << m_centre[0] << ", " << m_centre[1] << ", " << m_centre[2] << ")\n";
}

void ZynEllipseSource::SetMajorRadius(double radius)
{
    if (m_majorRadius == radius)
        return;
    m_majorRadius = radius;
    Modified();
}

void ZynEllipseSource::SetMinorRadius(double radius)
{
    if (m_minorRadius == radius)
        return;
    m_minorRadius = radius;
    Modified();
}

void ZynEllipseSource::SetCenter(const double centre[3])
{
    SetCenter(centre[0], centre[1], centre[2]);
}

void ZynEllipseSource::SetCenter(double x, double y, double z)
{
    if (m_centre[0] == x && m_centre[1] == y && m_centre[2] == z)
        return;
    m_centre[0] = x;
    m_centre[1] = y;
    m_centre[2] = z;
    Modified();
}

void ZynEllipseSource::GetCenter(double centre[3]) const
{
    std::copy(m_centre, m_centre + 3, centre);
}

void ZynEllipseSource::SetResolution(int resolution)
{
    // Clamped before the comparison, so asking for 5000 at 1024 counts as no change.
    resolution = std::clamp(resolution, GetResolutionMinValue(), GetResolutionMaxValue());
    if (m_resolution == resolution)
        return;
    m_resolution = resolution;
    Modified();
}

int ZynEllipseSource::RequestData(vtkInformation*, vtkInformationVector**, vtkInformationVector* outputVector)
{
    vtkPolyData* output = vtkPolyData::GetData(outputVector);
    if (!output)
        return 0;

    const vtkIdType n = m_resolution;
    vtkNew<vtkPoints> points;
    points->SetDataTypeToDouble();
    points->SetNumberOfPoints(n);
    vtkNew<vtkCellArray> lines;
    vtkNew<vtkCellArray> polygons;
    polygons->InsertNextCell(n);
    for (vtkIdType i = 0; i < n; ++i) {
        // The first point is not repeated at the end. With n = 4 and radii 1 and 0.5 the points
        // around the centre are (1, 0), (0, 0.5), (-1, 0), (0, -0.5), and the closing segment 3-0
        // joins the ends.
        const double theta = 2.0 * vtkMath::Pi() * double(i) / double(n);
        points->SetPoint(i, m_majorRadius * std::cos(theta) + m_centre[0],
            m_minorRadius * std::sin(theta) + m_centre[1], m_centre[2]);
        polygons->InsertCellPoint(i);
        if (i >= 1) {
            const vtkIdType segment[2] = { i - 1, i };
            lines->InsertNextCell(2, segment);
        }
    }
    const vtkIdType closing[2] = { n - 1, 0 };
    lines->InsertNextCell(2, closing);

    output->SetPoints(points);
    output->SetLines(lines);
    output->SetPolys(polygons);
    if (n < 3) {
        // The normals filter cannot take a polygon of fewer than three points;
        // the ellipse lies in its x-y plane.
        vtkNew<vtkDoubleArray> up;
        up->SetName("Normals");
        up->SetNumberOfComponents(3);
        for (vtkIdType i = 0; i < n; ++i)
            up->InsertNextTuple3(0.0, 0.0, 1.0);
        output->GetPointData()->SetNormals(up);
        return 1;
    }
    vtkNew<vtkPolyData> surface;
    surface->SetPoints(points);
    surface->SetPolys(polygons);
    vtkNew<vtkPolyDataNormals> normals;
    normals->SetInputData(surface);
    normals->ComputePointNormalsOn();
    normals->ComputeCellNormalsOff();
    normals->ConsistencyOn();
    normals->AutoOrientNormalsOn();
    // Splitting could duplicate points; without it the filter returns one normal per point,
    // matching the n points of the output.
    normals->SplittingOff();
    normals->Update();
    output->GetPointData()->SetNormals(normals->GetOutput()->GetPointData()->GetNormals());
    return 1;
}
