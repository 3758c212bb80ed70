// Model-space limits of the active project: an axis-aligned box (metres) with
// fixed bounds on its size, and the inside tests made against it. All tests
// are inclusive. Boxes are xMin, xMax, yMin, yMax, zMin, zMax.
#pragma once

#include <QString>

class vtkAbstractTransform;
class vtkDataSet;

// Results of ValidateLimits; the first failing test gives the code.
enum ZYN_AXIS_LIMITS_CODE : int {
    ZYN_LIMITS_X_INVERTED = 0,
    ZYN_LIMITS_Y_INVERTED = 1,
    ZYN_LIMITS_Z_INVERTED = 2,
    ZYN_LIMITS_WIDTH_TOO_SMALL = 9,
    ZYN_LIMITS_WIDTH_TOO_LARGE = 10,
    ZYN_LIMITS_DEPTH_TOO_SMALL = 11,
    ZYN_LIMITS_DEPTH_TOO_LARGE = 12,
    ZYN_LIMITS_HEIGHT_TOO_SMALL = 13,
    ZYN_LIMITS_HEIGHT_TOO_LARGE = 14,
    ZYN_LIMITS_VALID = 15
};

// The message shown for a failed check; empty for ZYN_LIMITS_VALID.
QString ZynLimitsMessage(int code);

class ZynModelViewAxisLimits
{
public:
    static ZynModelViewAxisLimits* GetInstance();
    static void DestroyInstance();

    ZynModelViewAxisLimits(const ZynModelViewAxisLimits&) = delete;
    ZynModelViewAxisLimits& operator=(const ZynModelViewAxisLimits&) = delete;

    // Stores the box unchecked (callers validate first).
    void SetLimits(const double box[6]);
    void SetLimits(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax);
    void GetLimits(double box[6]) const;

    // Checks a box (not the stored limits) for order and size bounds.
    int ValidateLimits(const double box[6]) const;
    bool IsEqual(const double box[6]) const;

    // Every box value within half the extent of the centre on its axis.
    bool IsBoxInsideLimits(const double box[6]) const;
    // Each box value times `factor` compared with the limits.
    bool IsScaledBoxInsideLimits(const double box[6], double factor) const;
    bool IsPointInsideLimits(const double& x, const double& y, const double& z) const;
    // Adds 1, 2 and 5 to `code` for x, y and z inside; true when all three are.
    bool CountAxesInsideLimits(const double point[3], int& code) const;
    // True for null data or data without points; else the bounds of the data
    // passed through `transform` (identity when null) must be inside.
    bool IsTransformedDataInsideLimits(vtkDataSet* data, vtkAbstractTransform* transform) const;

private:
    ZynModelViewAxisLimits() = default;
    ~ZynModelViewAxisLimits() = default;

    double m_minimumSize[3] = { 0.5, 0.5, 0.5 };
    double m_maximumSize[3] = { 1000.0, 1000.0, 1000.0 };
    double m_limits[6] = { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
    double m_centre[3] = { 0.0, 0.0, 0.0 };
    double m_extent[3] = { 0.0, 0.0, 0.0 };
};
