/*
 * Builds a ground plane as a transformed square, derives its normal and centre, and mirrors
 * sources in a plane. GroundPlane yields the normal and centre in the form Mirror takes. Mirror
 * gets the image orientations through BuildReflectionTransform, but works out the image positions
 * separately from each source's distance to the plane. Nothing is kept between calls; results
 * leave through return values and output arguments.
 */
#include "prediction/ZynImageSources.h"

#include <vtkCellArray.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolygon.h>
#include <vtkQuaternion.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <cmath>

vtkSmartPointer<vtkPolyData> ZynImageSources::GroundPlanePolyData()
{
    vtkNew<vtkPoints> points;
    points->InsertNextPoint(-50.0, -50.0, 0.0);
    points->InsertNextPoint(-50.0, 50.0, 0.0);
    points->InsertNextPoint(50.0, 50.0, 0.0);
    points->InsertNextPoint(50.0, -50.0, 0.0);
    vtkNew<vtkCellArray> polygons;
    const vtkIdType ids[4] = { 0, 3, 2, 1 };
    polygons->InsertNextCell(4, ids);
    auto square = vtkSmartPointer<vtkPolyData>::New();
    square->SetPoints(points);
    square->SetPolys(polygons);
    return square;
}

vtkSmartPointer<vtkTransform> ZynImageSources::GroundPlaneTransform(
    const QVector<double>& positions, const QVector<double>& rotations, int row)
{
    if (row < 0 || 3 * row + 2 >= positions.size() || 3 * row + 2 >= rotations.size())
        return nullptr;
    const auto axisQuaternion = [](double degrees, double x, double y, double z) {
        const double half = vtkMath::RadiansFromDegrees(degrees) / 2.0;
        const double s = std::sin(half);
        return vtkQuaterniond(std::cos(half), s * x, s * y, s * z);
    };
    const vtkQuaterniond q = axisQuaternion(rotations[3 * row + 2], 0, 0, 1)
        * axisQuaternion(rotations[3 * row + 1], 0, 1, 0) * axisQuaternion(rotations[3 * row], 1, 0, 0);
    double axis[3] = { q.GetX(), q.GetY(), q.GetZ() };
    double w = q.GetW();
    const double s = vtkMath::Norm(axis);
    if (s != 0.0) {
        for (double& a : axis)
            a /= s;
    } else {
        // Without a rotation there is no axis to divide by; w = 1 makes the angle below 2 *
        // atan2(0, 1) = 0.
        axis[0] = axis[1] = axis[2] = 0.0;
        w = 1.0;
    }
    auto transform = vtkSmartPointer<vtkTransform>::New();
    transform->Identity();
    // A vtkTransform premultiplies by default, so points are rotated about the origin first and
    // then translated, which puts the square's centre at the given position.
    transform->Translate(positions[3 * row], positions[3 * row + 1], positions[3 * row + 2]);
    // For 90 degrees about z, s and w are both 0.7071, atan2 gives 45 degrees and doubling
    // restores the 90.
    transform->RotateWXYZ(vtkMath::DegreesFromRadians(2.0 * std::atan2(s, w)), axis);
    return transform;
}

bool ZynImageSources::GroundPlane(vtkTransform* transform, double normal[3], double centre[3])
{
    if (!transform)
        return false;
    vtkNew<vtkTransformFilter> filter;
    filter->SetInputData(GroundPlanePolyData());
    filter->SetTransform(transform);
    filter->Update();
    vtkPolyData* plane = vtkPolyData::SafeDownCast(filter->GetOutput());
    if (!plane || plane->GetNumberOfPoints() < 4)
        return false;
    double bounds[6];
    plane->GetBounds(bounds);
    for (int i = 0; i < 3; ++i)
        centre[i] = (bounds[2 * i] + bounds[2 * i + 1]) / 2.0;
    double p1[3], p2[3], p3[3], a[3], b[3];
    plane->GetPoint(1, p1);
    plane->GetPoint(2, p2);
    plane->GetPoint(3, p3);
    // On the untransformed square a is (-100, 0, 0) and b is (0, 100, 0), so the normal is (0, 0,
    // -1).
    vtkMath::Subtract(p1, p2, a);
    vtkMath::Subtract(p2, p3, b);
    vtkMath::Cross(a, b, normal);
    // A transform that collapses the square gives a zero cross product and so false, with centre
    // already filled.
    return vtkMath::Normalize(normal) > 0.0;
}

void ZynImageSources::BuildReflectionTransform(double plane[4], vtkTransform* transform)
{
    if (!transform)
        return;
    transform->Identity();
    vtkMath::Normalize(plane);
    vtkNew<vtkMatrix4x4> matrix;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            matrix->SetElement(i, j, (i == j ? 1.0 : 0.0) - 2.0 * plane[i] * plane[j]);
        matrix->SetElement(i, 3, -2.0 * plane[i] * plane[3]);
    }
    transform->SetMatrix(matrix);
}

void ZynImageSources::Mirror(const double normal[3], const double centre[3], const QVector<double>& positions,
    const QVector<vtkSmartPointer<vtkTransform>>& transforms, QVector<double>& imagePositions,
    QVector<vtkSmartPointer<vtkTransform>>& imageTransforms)
{
    // Cleared before the inputs are read, so the output lists must not be the same objects as the
    // input lists.
    imagePositions.clear();
    imageTransforms.clear();
    double plane[4] = { normal[0], normal[1], normal[2], vtkMath::Dot(normal, centre) };
    vtkNew<vtkTransform> reflection;
    BuildReflectionTransform(plane, reflection);
    for (int i = 0; i + 2 < positions.size(); i += 3) {
        auto image = vtkSmartPointer<vtkTransform>::New();
        image->Identity();
        // Premultiplied, so the source's own transform acts first and the reflection second. A
        // source without a transform gets the reflection alone.
        image->Concatenate(reflection);
        if (i / 3 < transforms.size() && transforms[i / 3])
            image->Concatenate(transforms[i / 3]);
        image->Update();
        imageTransforms.append(image);
        const double p[3] = { positions[i], positions[i + 1], positions[i + 2] };
        double d[3];
        vtkMath::Subtract(p, centre, d);
        // plane holds the unit normal by now, because BuildReflectionTransform normalised it in
        // place. With normal (0, 0, -1), centre at the origin and p = (1, 2, 3), dist is -3, the
        // foot is (1, 2, 0) and the image (1, 2, -3).
        const double dist = vtkMath::Dot(d, plane);
        for (int k = 0; k < 3; ++k)
            imagePositions.append(2.0 * (p[k] - dist * plane[k]) - p[k]);
    }
}
