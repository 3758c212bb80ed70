#include "model/project/ZynModelViewAxisLimits.h"

#include <vtkAbstractTransform.h>
#include <vtkBoundingBox.h>
#include <vtkDataSet.h>

#include <cmath>

ZynModelViewAxisLimits::ZynModelViewAxisLimits() = default;

ZynModelViewAxisLimits* ZynModelViewAxisLimits::GetInstance()
{
    static ZynModelViewAxisLimits limits;
    return &limits;
}

void ZynModelViewAxisLimits::SetLimits(
    double xMin, double xMax, double yMin, double yMax, double zMin, double zMax)
{
    const double mins[3] = { xMin, yMin, zMin };
    const double maxs[3] = { xMax, yMax, zMax };
    for (int i = 0; i < 3; ++i) {
        m_centre[i] = (mins[i] + maxs[i]) / 2.0;
        m_extent[i] = maxs[i] - mins[i];
    }
}

void ZynModelViewAxisLimits::GetLimits(double limits[6]) const
{
    for (int i = 0; i < 3; ++i) {
        limits[2 * i] = m_centre[i] - m_extent[i] / 2.0;
        limits[2 * i + 1] = m_centre[i] + m_extent[i] / 2.0;
    }
}

bool ZynModelViewAxisLimits::IsBoxInsideLimits(const double bounds[6]) const
{
    for (int i = 0; i < 3; ++i) {
        const double half = m_extent[i] / 2.0;
        if (std::fabs(bounds[2 * i] - m_centre[i]) > half
            || std::fabs(bounds[2 * i + 1] - m_centre[i]) > half)
            return false;
    }
    return true;
}

bool ZynModelViewAxisLimits::IsTransformedDataInsideLimits(
    vtkDataSet* data, vtkAbstractTransform* transform) const
{
    if (!data || data->GetNumberOfPoints() == 0)
        return true;
    vtkBoundingBox box;
    for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i) {
        double point[3];
        data->GetPoint(i, point);
        if (transform)
            transform->TransformPoint(point, point);
        box.AddPoint(point);
    }
    double bounds[6];
    box.GetBounds(bounds);
    return IsBoxInsideLimits(bounds);
}
