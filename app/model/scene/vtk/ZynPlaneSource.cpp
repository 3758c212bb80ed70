/*
 * Keeps a plane's subdivision in step with its size. SetSize changes one side and puts the normal
 * and centre back, then UpdateResolutionFromLevel measures both sides and sets the resolutions.
 * Sides changed directly through the base class count only from the next size or level call.
 */
#include "model/scene/vtk/ZynPlaneSource.h"

#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/ZynRectangle.h"

#include <vtkMath.h>
#include <vtkObjectFactory.h>

#include <algorithm>
#include <cmath>

namespace tarvek3d {
namespace graphics {

vtkStandardNewMacro(ZynPlaneSource);

ZynPlaneSource::ZynPlaneSource()
{
    UpdateResolutionFromLevel();
}

void ZynPlaneSource::PrintSelf(ostream& os, vtkIndent indent)
{
    Superclass::PrintSelf(os, indent);
    os << indent << "ResolutionLevel: " << m_resolutionLevel << "\n";
}

void ZynPlaneSource::SetResolutionLevel(int level)
{
    m_resolutionLevel = level;
    UpdateResolutionFromLevel();
    Modified();
}

int ZynPlaneSource::ResolutionForLength(double length) const
{
    const double cell = 1.6 / std::sqrt(2.0);
    // At level 0 a side of 10 gives trunc(8.84) = 8 cells, at level 2 trunc(35.36) = 35; a side of
    // 1 gives 0, raised to 2. The cap of a million keeps the conversion to int in range.
    const double cells = std::trunc(std::abs(length) * std::ldexp(1.0, m_resolutionLevel) / cell);
    return std::max(2, int(std::min(cells, 1.0e6)));
}

void ZynPlaneSource::SetSizeX(double length)
{
    SetSize(0, length);
}

void ZynPlaneSource::SetSizeY(double length)
{
    SetSize(1, length);
}

void ZynPlaneSource::SetSizeFromRectangle(ZynRectangle* rectangle)
{
    const ZynPrimitiveProperties* record = rectangle ? rectangle->GetProperties() : nullptr;
    if (!record)
        return;
    SetCenter(0.0, 0.0, 0.0);
    SetNormal(0.0, 0.0, 1.0);
    SetSizeX(record->depth);
    SetSizeY(record->width);
    // The two size calls still used the old level, so the resolution is worked out again for level
    // 0.
    m_resolutionLevel = 0;
    UpdateResolutionFromLevel();
    Update();
    Modified();
}

void ZynPlaneSource::SetSize(int axis, double length)
{
    double center[3], normal[3];
    GetCenter(center);
    GetNormal(normal);

    // Lay the plane flat at the origin, change one extent, then restore.
    SetCenter(0.0, 0.0, 0.0);
    SetNormal(0.0, 0.0, 1.0);
    double origin[3], p1[3], p2[3];
    GetOrigin(origin);
    GetPoint1(p1);
    GetPoint2(p2);
    // Both sides are measured so that the other one survives: a 4 by 2 plane with X set to 6 gets
    // origin (-3, -1, 0), point 1 (3, -1, 0) and point 2 (-3, 1, 0).
    double sx = std::sqrt(vtkMath::Distance2BetweenPoints(origin, p1));
    double sy = std::sqrt(vtkMath::Distance2BetweenPoints(origin, p2));
    (axis == 0 ? sx : sy) = length;
    SetOrigin(-sx / 2.0, -sy / 2.0, 0.0);
    SetPoint1(sx / 2.0, -sy / 2.0, 0.0);
    SetPoint2(-sx / 2.0, sy / 2.0, 0.0);

    SetNormal(normal);
    SetCenter(center);
    UpdateResolutionFromLevel();
}

void ZynPlaneSource::UpdateResolutionFromLevel()
{
    double origin[3], p1[3], p2[3];
    GetOrigin(origin);
    GetPoint1(p1);
    GetPoint2(p2);
    SetXResolution(ResolutionForLength(std::sqrt(vtkMath::Distance2BetweenPoints(origin, p1))));
    SetYResolution(ResolutionForLength(std::sqrt(vtkMath::Distance2BetweenPoints(origin, p2))));
}

} // namespace graphics
} // namespace tarvek3d
