// Colour of a scene object as red, green, blue and alpha doubles (normally 0 to 1).
#pragma once

#include "common/ZynCommonExport.h"

class ZYNCOMMON_EXPORT ZynColour
{
public:
    // Opaque black.
    ZynColour() = default;
    ZynColour(const double& red, const double& green, const double& blue, const double& alpha);

    double GetRed() const { return m_red; }
    double GetGreen() const { return m_green; }
    double GetBlue() const { return m_blue; }
    double GetAlpha() const { return m_alpha; }

    void SetRed(const double& red) { m_red = red; }
    void SetGreen(const double& green) { m_green = green; }
    void SetBlue(const double& blue) { m_blue = blue; }
    void SetAlpha(const double& alpha) { m_alpha = alpha; }

    // Red, green and blue become 1 minus those of `other`; alpha is kept.
    void SetContrastOf(const ZynColour& other);

    // Red, green and blue become (int(c * 256) ^ 256) / 256 of the given
    // components (0 gives 1, 1 gives 0); alpha is kept. A null pointer changes nothing.
    void XOR(const double* rgb);
    void XOR(ZynColour other);

private:
    double m_red = 0.0;
    double m_green = 0.0;
    double m_blue = 0.0;
    double m_alpha = 1.0;
};
