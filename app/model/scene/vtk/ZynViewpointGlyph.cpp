/*
 * Draws a stored camera as a small open pyramid placed on its line of sight. SetCamera keeps the
 * camera values, builds the pyramid, derives one rotation from +y to the sight direction and uses
 * it for the saved orientation, the up vector and the actor's placement. The first call also makes
 * three copies of the main actor; later calls keep these actors and give them the new pyramid.
 */
#include "model/scene/vtk/ZynViewpointGlyph.h"

#include <vtkCellArray.h>
#include <vtkMath.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkQuaternion.h>

#include <cmath>

namespace {

// Degenerate-direction threshold of the line-of-sight tests.
constexpr double Tiny = 1.01e-5;

} // namespace

ZynViewpointGlyph::ZynViewpointGlyph(const QString& viewId)
    : m_viewId(viewId)
{ }

ZynViewpointGlyph::~ZynViewpointGlyph()
{
    // Others may still hold references to the actors, which then outlive the glyph; a pointer back
    // to it would dangle.
    for (const auto& actor : m_actors)
        actor->SetViewpointGlyph(nullptr);
    m_actors.clear();
    m_mainActor = nullptr;
}

void ZynViewpointGlyph::SetCamera(const double cameraPoint[3], const double focalPoint[3], double viewAngle,
    double second, double third, double parallelScale)
{
    // Coordinates are narrowed to float here, so both overloads store and draw the same values.
    const float e[3] = { float(cameraPoint[0]), float(cameraPoint[1]), float(cameraPoint[2]) };
    const float f[3] = { float(focalPoint[0]), float(focalPoint[1]), float(focalPoint[2]) };
    SetCamera(e, f, viewAngle, second, third, parallelScale);
}

void ZynViewpointGlyph::SetCamera(const float cameraPoint[3], const float focalPoint[3], double viewAngle,
    double second, double third, double parallelScale)
{
    for (int i = 0; i < 3; ++i) {
        m_cameraPoint[i] = cameraPoint[i];
        m_focalPoint[i] = focalPoint[i];
    }
    m_viewAngle = viewAngle;
    m_second = second;
    m_third = third;
    m_parallelScale = parallelScale;
    double up[3] = { 0.0, 0.0, 1.0 };

    // Open pyramid: four base points on a circle of radius 20 in the x-z
    // plane, apex at (0, -40, 0), no base face.
    vtkNew<vtkPoints> points;
    for (int i = 0; i < 4; ++i) {
        const double angle = vtkMath::RadiansFromDegrees(45.0 + 90.0 * i);
        points->InsertNextPoint(20.0 * std::cos(angle), 0.0, 20.0 * std::sin(angle));
    }
    points->InsertNextPoint(0.0, -40.0, 0.0);
    vtkNew<vtkCellArray> triangles;
    for (vtkIdType i = 0; i < 4; ++i) {
        // Each side joins two neighbouring base points to the apex, point 4; the modulo closes the
        // ring with triangle 3, 4, 0.
        const vtkIdType ids[3] = { i, 4, (i + 1) % 4 };
        triangles->InsertNextCell(3, ids);
    }
    vtkNew<vtkPolyData> pyramid;
    pyramid->SetPoints(points);
    pyramid->SetPolys(triangles);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(pyramid);
    if (!m_mainActor)
        m_mainActor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    m_mainActor->SetMapper(mapper);

    // Turn +y (the pyramid's axis, base to apex reversed) onto the line of sight.
    double d[3] = { double(focalPoint[0]) - cameraPoint[0], double(focalPoint[1]) - cameraPoint[1],
        double(focalPoint[2]) - cameraPoint[2] };
    // If camera and focal point coincide, d stays zero, the axis below is zero too and the pyramid
    // is not turned.
    vtkMath::Normalize(d);
    double check[3];
    vtkMath::Cross(up, d, check);
    if (vtkMath::Norm(check) < Tiny) {
        up[0] = 0.0;
        up[1] = 1.0;
        up[2] = 0.0;
    }
    const double yAxis[3] = { 0.0, 1.0, 0.0 };
    // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents
    // that.
    const double w = vtkMath::DegreesFromRadians(std::acos(std::clamp(vtkMath::Dot(yAxis, d), -1.0, 1.0)));
    double axis[3];
    vtkMath::Cross(yAxis, d, axis);
    vtkQuaterniond turn;
    // Normalize returns the length before scaling and leaves the unit axis the quaternion needs.
    // Sight along +x gives axis (0, 0, -1) and w = 90, which turns +y onto +x.
    if (vtkMath::Normalize(axis) > Tiny) {
        turn.SetRotationAngleAndAxis(vtkMath::RadiansFromDegrees(w), axis);
    } else {
        // Looking along +y or -y: the pyramid stays unrotated.
        axis[0] = axis[1] = axis[2] = 0.0;
    }
    m_orientation[0] = float(turn.GetW());
    m_orientation[1] = float(turn.GetX());
    m_orientation[2] = float(turn.GetY());
    m_orientation[3] = float(turn.GetZ());
    double matrix[3][3];
    turn.ToMatrix3x3(matrix);
    double turned[3];
    vtkMath::Multiply3x3(matrix, up, turned);
    for (int i = 0; i < 3; ++i)
        m_viewUp[i] = float(turned[i]);

    // Share of the way from camera to focal point: scale 0 gives 0.9, 250 gives 0.45, 500 gives 0
    // (at the camera), and larger scales fall behind it.
    const double b = 0.9 - (parallelScale / 500.0) * 0.9;
    // The same transform is reused, so it is cleared first. vtkTransform premultiplies by default:
    // the rotation, added last, acts on the pyramid before the translation and turns it about its
    // own origin.
    m_placement->Identity();
    m_placement->Translate(cameraPoint[0] + (double(focalPoint[0]) - cameraPoint[0]) * b,
        cameraPoint[1] + (double(focalPoint[1]) - cameraPoint[1]) * b,
        cameraPoint[2] + (double(focalPoint[2]) - cameraPoint[2]) * b);
    if (axis[0] != 0.0 || axis[1] != 0.0 || axis[2] != 0.0)
        m_placement->RotateWXYZ(w, axis);
    m_mainActor->SetUserTransform(m_placement);

    vtkProperty* property = m_mainActor->GetProperty();
    property->EdgeVisibilityOn();
    property->SetEdgeColor(0.9, 0.9, 0.0);
    property->SetLineWidth(1.0f);
    property->SetColor(0.4, 0.4, 0.4);
    property->SetOpacity(0.5);

    if (!m_actors.isEmpty()) {
        // Placed again: the copies share the main actor's property and
        // placement; only their input follows the new pyramid.
        for (const auto& actor : m_actors) {
            if (actor != m_mainActor && actor->GetMapper())
                actor->GetMapper()->SetInputDataObject(pyramid);
        }
        return;
    }
    // First call only: the copies are made last, from the finished main actor, which stays first
    // in the list.
    m_actors.append(m_mainActor);
    for (int view = 0; view < 3; ++view)
        m_actors.append(vtkSmartPointer<ZynActor>::Take(ZynActor::CreateCopy(m_mainActor)));
    for (const auto& actor : m_actors)
        actor->SetViewpointGlyph(this);
}

void ZynViewpointGlyph::SetVisibility(bool visible)
{
    // Before the first SetCamera the list is empty and only the flag is stored.
    m_visible = visible;
    for (const auto& actor : m_actors)
        actor->SetVisibility(visible);
}
