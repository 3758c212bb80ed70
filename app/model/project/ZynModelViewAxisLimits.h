// Process-wide model-space limits (centre and extent per axis, metres) and the
// test whether data lies inside them.
#pragma once

class vtkAbstractTransform;
class vtkDataSet;

class ZynModelViewAxisLimits
{
public:
    static ZynModelViewAxisLimits* GetInstance();

    void SetLimits(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax);
    // xMin, xMax, yMin, yMax, zMin, zMax.
    void GetLimits(double limits[6]) const;

    // True when every bound lies within half the extent of the centre on its axis.
    bool IsBoxInsideLimits(const double bounds[6]) const;
    // True for a data set without points; else the bounds of its points passed
    // through `transform` (identity when null) are tested.
    bool IsTransformedDataInsideLimits(vtkDataSet* data, vtkAbstractTransform* transform) const;

private:
    ZynModelViewAxisLimits();

    double m_centre[3] = { 0.0, 0.0, 50.0 };
    double m_extent[3] = { 600.0, 600.0, 200.0 };
};
