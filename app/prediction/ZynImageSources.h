// Mirror-image sources of a reflecting plane: the ground-plane square and its
// transform, the reflection matrix and the image positions and orientations.
#pragma once

#include <QVector>

#include <vtkSmartPointer.h>

class vtkPolyData;
class vtkTransform;

class ZynImageSources
{
public:
    // The +-50 m square in z = 0, one polygon.
    static vtkSmartPointer<vtkPolyData> GroundPlanePolyData();
    // Translate, then rotate about x, y and z (degrees) of plane `row`;
    // null when the lists hold no such plane.
    static vtkSmartPointer<vtkTransform> GroundPlaneTransform(
        const QVector<double>& positions, const QVector<double>& rotations, int row);
    // The unit normal (P1 - P2) x (P2 - P3) of the transformed square and its centre.
    static bool GroundPlane(vtkTransform* transform, double normal[3], double centre[3]);
    // Fills transform with the reflection in n.x = d; n is normalised in place.
    static void BuildReflectionTransform(double plane[4], vtkTransform* transform);
    // Images of the sources in the plane through centre with the unit normal:
    // 2 * foot - p, oriented by R x S.
    static void Mirror(const double normal[3], const double centre[3], const QVector<double>& positions,
        const QVector<vtkSmartPointer<vtkTransform>>& transforms, QVector<double>& imagePositions,
        QVector<vtkSmartPointer<vtkTransform>>& imageTransforms);
};
