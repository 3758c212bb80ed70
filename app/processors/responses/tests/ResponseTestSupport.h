// Helpers shared by the response tests.
#pragma once

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/responses/ZynResponseFrequencyGrid.h"

#include <QString>

#include <cmath>

namespace ResponseTest {

inline ZynProject* NewActiveProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CreateProject(QString());
    return manager->GetActiveProject();
}

inline double Db(const ZynComplex& z)
{
    return 20.0 * std::log10(std::abs(z));
}

inline double PhaseDeg(const ZynComplex& z)
{
    return std::atan2(z.imag(), z.real()) * 180.0 / std::acos(-1.0);
}

// Difference of two angles in degrees, folded into -180..180.
inline double AngleDifference(double a, double b)
{
    return std::remainder(a - b, 360.0);
}

inline bool IsUnity(const ZynComplexResponse& response)
{
    if (response.size() != ZynResponsePointCount)
        return false;
    for (const ZynComplex& value : response) {
        if (value != ZynComplex(1.0, 0.0))
            return false;
    }
    return true;
}

inline bool AllFinite(const ZynComplexResponse& response)
{
    for (const ZynComplex& value : response) {
        if (!std::isfinite(value.real()) || !std::isfinite(value.imag()))
            return false;
    }
    return true;
}

// Largest |a[i] - b[i]| over the grid (infinite when a size differs).
inline double MaxDistance(const ZynComplexResponse& a, const ZynComplexResponse& b)
{
    if (a.size() != b.size())
        return INFINITY;
    double worst = 0.0;
    for (int i = 0; i < a.size(); ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    return worst;
}

} // namespace ResponseTest
