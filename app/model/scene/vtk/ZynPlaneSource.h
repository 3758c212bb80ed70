// Plane source whose X and Y resolution follow from a resolution level and the
// plane's extents: trunc(side * 2^level / (1.6 / sqrt 2)), at least 2.
#pragma once

#include <vtkPlaneSource.h>

class ZynRectangle;

namespace tarvek3d {
namespace graphics {

class ZynPlaneSource : public vtkPlaneSource
{
public:
    static ZynPlaneSource* New();
    vtkTypeMacro(ZynPlaneSource, vtkPlaneSource);
    void PrintSelf(ostream& os, vtkIndent indent) override;

    int GetResolutionLevel() const { return m_resolutionLevel; }
    // Level 0 to 4; recomputes the resolution.
    void SetResolutionLevel(int level);

    // Extent of point 1 along the plane's own x axis (metres), keeping centre and normal.
    void SetSizeX(double length);
    // Extent of point 2 along the plane's own y axis.
    void SetSizeY(double length);

    // Fits the plane to a rectangle: centre at the origin, normal +z, size X
    // its depth, size Y its width (current record), level 0; updated.
    void SetSizeFromRectangle(ZynRectangle* rectangle);

    // Resolution of one side of the given length at the current level.
    int ResolutionForLength(double length) const;

protected:
    ZynPlaneSource();
    ~ZynPlaneSource() override = default;

private:
    ZynPlaneSource(const ZynPlaneSource&) = delete;
    void operator=(const ZynPlaneSource&) = delete;

    void SetSize(int axis, double length);
    void UpdateResolutionFromLevel();

    int m_resolutionLevel = 0;
};

} // namespace graphics
} // namespace tarvek3d
