/*
 * Keeps the model-space box of the active project and answers whether boxes, points and
 * transformed data lie within it. SetLimits stores the six limits and derives centre and extent
 * from them. The box test reads centre and extent, while the point and scaled-box tests read the
 * raw limits, so all three must change together. ValidateLimits judges a candidate box without
 * storing it, and ZynLimitsMessage turns its code into text. A new instance starts with an
 * all-zero box, so SetLimits has to run before the inside tests mean anything.
 */
#include "model/project/ZynModelViewAxisLimits.h"

#include "common/ZynCommonUtils.h"

#include <vtkDataSet.h>
#include <vtkNew.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <cmath>

namespace {
// The process-wide instance; created on first use, GUI thread only.
ZynModelViewAxisLimits* instance = nullptr;
} // namespace

// Codes without a case, such as the unused values 3 to 8, give an empty string just as
// ZYN_LIMITS_VALID does.
QString ZynLimitsMessage(int code)
{
    switch (code) {
    case ZYN_LIMITS_X_INVERTED:
        return QStringLiteral("Minimum x value is greater than maximum x value");
    case ZYN_LIMITS_Y_INVERTED:
        return QStringLiteral("Minimum y value is greater than maximum y value");
    case ZYN_LIMITS_Z_INVERTED:
        return QStringLiteral("Minimum z value is greater than maximum z value");
    case ZYN_LIMITS_WIDTH_TOO_SMALL:
        return QStringLiteral("Width exceeds the minimum limit of 0.5 m");
    case ZYN_LIMITS_DEPTH_TOO_SMALL:
        return QStringLiteral("Depth exceeds the minimum limit of 0.5 m");
    case ZYN_LIMITS_HEIGHT_TOO_SMALL:
        return QStringLiteral("Height exceeds the minimum limit of 0.5 m");
    case ZYN_LIMITS_WIDTH_TOO_LARGE:
        return QStringLiteral("Width exceeds the maximum limit of 1 km");
    case ZYN_LIMITS_DEPTH_TOO_LARGE:
        return QStringLiteral("Depth exceeds the maximum limit of 1 km");
    case ZYN_LIMITS_HEIGHT_TOO_LARGE:
        return QStringLiteral("Height exceeds the maximum limit of 1 km");
    default:
        return QString();
    }
}

// Creation takes no lock, which is why calls have to stay on the GUI thread.
ZynModelViewAxisLimits* ZynModelViewAxisLimits::GetInstance()
{
    if (!instance)
        instance = new ZynModelViewAxisLimits();
    return instance;
}

// Pointers obtained earlier dangle after this call. The next GetInstance builds a new object whose
// limits are zero again.
void ZynModelViewAxisLimits::DestroyInstance()
{
    delete instance;
    instance = nullptr;
}

void ZynModelViewAxisLimits::SetLimits(const double box[6])
{
    for (int i = 0; i < 6; ++i)
        m_limits[i] = box[i];
    // For x from -20 to 30 the centre is 5 and the extent 50. The absolute value keeps the extent
    // non-negative even for an inverted pair.
    for (int axis = 0; axis < 3; ++axis) {
        m_centre[axis] = (box[2 * axis] + box[2 * axis + 1]) / 2.0;
        m_extent[axis] = std::fabs(box[2 * axis + 1] - box[2 * axis]);
    }
}

void ZynModelViewAxisLimits::SetLimits(
    double xMin, double xMax, double yMin, double yMax, double zMin, double zMax)
{
    const double box[6] = { xMin, xMax, yMin, yMax, zMin, zMax };
    // Delegating keeps centre and extent in step with the limits.
    SetLimits(box);
}

void ZynModelViewAxisLimits::GetLimits(double box[6]) const
{
    for (int i = 0; i < 6; ++i)
        box[i] = m_limits[i];
}

int ZynModelViewAxisLimits::ValidateLimits(const double box[6]) const
{
    // Each test is written so that NaN fails it: a NaN limit reads as
    // inverted, and a NaN size (both limits infinite) as too small.
    for (int axis = 0; axis < 3; ++axis)
        if (!(box[2 * axis] <= box[2 * axis + 1]))
            return ZYN_LIMITS_X_INVERTED + axis;
    // The size codes alternate between too small and too large, so they need tables, whereas the
    // inverted codes are consecutive and follow from the axis number.
    const int tooSmall[3]
        = { ZYN_LIMITS_WIDTH_TOO_SMALL, ZYN_LIMITS_DEPTH_TOO_SMALL, ZYN_LIMITS_HEIGHT_TOO_SMALL };
    const int tooLarge[3]
        = { ZYN_LIMITS_WIDTH_TOO_LARGE, ZYN_LIMITS_DEPTH_TOO_LARGE, ZYN_LIMITS_HEIGHT_TOO_LARGE };
    // Every axis passes one kind of test before the next kind starts. A box 0.4 wide and 2000 deep
    // therefore reports the width as too small, not the depth as too large.
    for (int axis = 0; axis < 3; ++axis)
        if (!(box[2 * axis + 1] - box[2 * axis] >= m_minimumSize[axis]))
            return tooSmall[axis];
    for (int axis = 0; axis < 3; ++axis)
        if (!(box[2 * axis + 1] - box[2 * axis] <= m_maximumSize[axis]))
            return tooLarge[axis];
    return ZYN_LIMITS_VALID;
}

bool ZynModelViewAxisLimits::IsEqual(const double box[6]) const
{
    for (int i = 0; i < 6; ++i)
        if (!ZynCommonUtils::IsEqual(box[i], m_limits[i]))
            return false;
    return true;
}

bool ZynModelViewAxisLimits::IsBoxInsideLimits(const double box[6]) const
{
    for (int axis = 0; axis < 3; ++axis) {
        // With limits -20 to 30 the half extent is 25 around 5: a box value of 30 is 25 away and
        // passes, 31 is 26 away and fails. Both ends are tested against both sides, so their order
        // does not matter.
        const double half = m_extent[axis] / 2.0;
        if (std::fabs(m_centre[axis] - box[2 * axis]) > half
            || std::fabs(m_centre[axis] - box[2 * axis + 1]) > half)
            return false;
    }
    return true;
}

bool ZynModelViewAxisLimits::IsScaledBoxInsideLimits(const double box[6], double factor) const
{
    // The lower value is compared with the lower limit and the upper with the upper, so the box
    // must be in min, max order and the factor not negative.
    for (int axis = 0; axis < 3; ++axis)
        if (factor * box[2 * axis] < m_limits[2 * axis]
            || factor * box[2 * axis + 1] > m_limits[2 * axis + 1])
            return false;
    return true;
}

bool ZynModelViewAxisLimits::IsPointInsideLimits(const double& x, const double& y, const double& z) const
{
    const double point[3] = { x, y, z };
    // The code is required by the shared test and dropped here.
    int code = 0;
    return CountAxesInsideLimits(point, code);
}

bool ZynModelViewAxisLimits::CountAxesInsideLimits(const double point[3], int& code) const
{
    // The weights give every combination of axes its own sum: x and y make 3, x and z 6, y and z
    // 7, all three 8. The sum is added to what the caller passed, so `code` should start at 0.
    const int weights[3] = { 1, 2, 5 };
    bool all = true;
    for (int axis = 0; axis < 3; ++axis) {
        if (m_limits[2 * axis] <= point[axis] && point[axis] <= m_limits[2 * axis + 1])
            code += weights[axis];
        else
            all = false;
    }
    return all;
}

bool ZynModelViewAxisLimits::IsTransformedDataInsideLimits(
    vtkDataSet* data, vtkAbstractTransform* transform) const
{
    if (!data || data->GetNumberOfPoints() == 0)
        return true;
    // The filter needs a transform, so the identity stands in for a null one.
    vtkNew<vtkTransform> identity;
    vtkNew<vtkTransformFilter> filter;
    filter->SetInputData(data);
    filter->SetTransform(transform ? transform : identity.GetPointer());
    filter->Update();
    vtkDataSet* output = vtkDataSet::SafeDownCast(filter->GetOutputDataObject(0));
    // The input had points, so an empty result means the filter failed, and that counts as
    // outside.
    if (!output || output->GetNumberOfPoints() == 0)
        return false;
    // These are the axis-aligned bounds of the moved points: a 2 by 2 square turned 45 degrees
    // about z spans about 2.83 on x and y.
    double bounds[6];
    output->GetBounds(bounds);
    return IsBoxInsideLimits(bounds);
}
