// Marker helpers of the model-space view shared by picking, snapping, the
// distance tape and trim: the shared marker sphere, the contrast colour and
// an object's outline points.
#include "view3d/windows/ZynModelSpaceView.h"

#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynObject.h"

#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkRenderer.h>
#include <vtkSphereSource.h>

#include <algorithm>

void ZynModelSpaceView::CreateMarkerSphere()
{
    // Built once; later calls keep the existing mapper.
    if (m_markerSphereMapper)
        return;
    vtkNew<vtkSphereSource> sphere;
    sphere->SetRadius(0.25);
    sphere->SetThetaResolution(36);
    sphere->SetPhiResolution(36);
    sphere->Update();
    m_markerSphereMapper = vtkSmartPointer<vtkPolyDataMapper>::New();
    // The connection keeps the sphere source alive after the local vtkNew goes out of scope.
    m_markerSphereMapper->SetInputConnection(sphere->GetOutputPort());
}

void ZynModelSpaceView::ShowRotationCenterMarker(const double point[3])
{
    // The actor is created and added on first use; later calls only move it.
    if (!m_rotationCenterMarker) {
        m_rotationCenterMarker = NewCentreSphere();
        m_renderer->AddActor(m_rotationCenterMarker);
    }
    m_rotationCenterMarker->SetPosition(point[0], point[1], point[2]);
    Render();
}

void ZynModelSpaceView::GetContrastColor(double color[3])
{
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    // White on a dark background, black otherwise, including when there is no project or settings.
    // The caller supplies room for three values.
    const bool dark = project && project->GetSettings() && project->GetSettings()->backgroundMode;
    std::fill(color, color + 3, dark ? 1.0 : 0.0);
}

// Reduces the transformed geometry to its leading outline points and returns null for a missing
// object or missing points.
vtkSmartPointer<vtkPolyData> ZynModelSpaceView::GetOutlinePolyData(ZynObject* object)
{
    if (!object)
        return {};
    vtkSmartPointer<vtkPolyData> output = object->GetTransformedOutput();
    if (!output || !output->GetPoints())
        return {};
    const vtkIdType total = output->GetNumberOfPoints();
    vtkIdType count = total;
    switch (object->GetObjectType()) {
    case ZYN_CUBOID:
    case ZYN_TRAPEZOID:
        count = 8;
        break;
    case ZYN_RECTANGLE:
        count = 4;
        break;
    case ZYN_ELLIPSE:
        // Drops the last point: 37 points give an outline of 36.
        count = total - 1;
        break;
    default:
        // Free draws and every other kind keep all their points.
        return output;
    }
    // Guards the fixed counts against short data: a cuboid with 5 points yields 5, and an ellipse
    // with none yields 0 instead of -1.
    count = std::max<vtkIdType>(0, std::min(count, total));
    vtkNew<vtkPoints> points;
    // Keeps the source precision, since vtkPoints would otherwise store floats.
    points->SetDataType(output->GetPoints()->GetDataType());
    points->SetNumberOfPoints(count);
    for (vtkIdType i = 0; i < count; ++i)
        points->SetPoint(i, output->GetPoint(i));
    auto outline = vtkSmartPointer<vtkPolyData>::New();
    outline->SetPoints(points);
    // Holds points without cells, so callers must walk them by index. The default case above hands
    // back the object's own output instead of a reduced copy.
    return outline;
}

bool ZynModelSpaceView::InsideModelLimits(const double point[3])
{
    int code = 0;
    return ZynModelViewAxisLimits::GetInstance()->CountAxesInsideLimits(point, code);
}
