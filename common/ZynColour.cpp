/*
 * Implements the multi-component changes of a colour, contrast and XOR, which leave alpha alone.
 */
#include "common/ZynColour.h"

namespace {
double xorComponent(double component)
{
    // Works in steps of 1/256 and flips the bit worth 1.0: 0.5 becomes 128, then 384, so 1.5.
    return (static_cast<int>(component * 256.0) ^ 256) / 256.0;
}
} // namespace

ZynColour::ZynColour(const double& red, const double& green, const double& blue, const double& alpha)
    : m_red(red)
    , m_green(green)
    , m_blue(blue)
    , m_alpha(alpha)
{ }

void ZynColour::SetContrastOf(const ZynColour& other)
{
    m_red = 1.0 - other.m_red;
    m_green = 1.0 - other.m_green;
    m_blue = 1.0 - other.m_blue;
}

void ZynColour::XOR(const double* rgb)
{
    if (!rgb)
        return;
    m_red = xorComponent(rgb[0]);
    m_green = xorComponent(rgb[1]);
    m_blue = xorComponent(rgb[2]);
}

void ZynColour::XOR(ZynColour other)
{
    const double rgb[3] = { other.m_red, other.m_green, other.m_blue };
    XOR(rgb);
}
