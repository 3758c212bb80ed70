// Factors of safety of a flown array hanging as a chain of rigid elements from
// the two top pins of its grid (element 0). Plain arrays in SI units: metres,
// newtons, radians. No state is kept between calls.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// Entry i of every array belongs to element i (element 0 at the top); every
// array holds N entries, N being the length of elementNumbers.
struct PullBackSolverInput
{
    std::vector<double> elementNumbers; // 1, 2, ..., N
    std::vector<double> weights; // weight force, N
    std::vector<std::uint8_t> linksExtendFromTop; // 1: links reach up into the element above
    std::vector<double> cogX;
    std::vector<double> cogZ;
    std::vector<double> topFrontX;
    std::vector<double> topFrontZ;
    std::vector<double> topRearX;
    std::vector<double> topRearZ;
    std::vector<double> bottomFrontX;
    std::vector<double> bottomFrontZ;
    std::vector<double> bottomRearX;
    std::vector<double> bottomRearZ;
    std::vector<double> frontTensionCapacity; // N
    std::vector<double> frontCompressionCapacity;
    std::vector<double> rearTensionCapacity;
    std::vector<double> rearCompressionCapacity;
    std::vector<double> totalShearCapacity;
};

// Forces and factors of safety per joint; link forces are positive in tension.
struct LinkStatics
{
    std::vector<double> verticalForce; // N + 1, entry N is 0
    std::vector<double> moment; // N + 1, entry N is 0
    std::vector<double> axialForce;
    std::vector<double> shearForce;
    std::vector<double> frontLinkForce;
    std::vector<double> rearLinkForce;
    std::vector<double> frontFactor;
    std::vector<double> rearFactor;
    std::vector<double> shearFactor;
    std::vector<double> linkFactor;
    std::vector<double> overallFactor;
    double minimumOverallFactor = 0.0;
};

struct PullBackCaseResult
{
    std::vector<double> frontFactors;
    std::vector<double> rearFactors;
    std::vector<double> shearFactors;
    std::vector<double> overallFactors;
};

class PullBackAngleSolver
{
public:
    // Hangs the chain from the top front and top rear pins of element 0. value is
    // the minimum overall factor of safety of a valid hang, else 0; the three
    // records get equal copies of the factor arrays. Input with N < 1 or arrays of
    // other lengths gives 0 and three empty records.
    static void Solve(
        const PullBackSolverInput& input, double& value, std::array<PullBackCaseResult, 3>& results);

    // jointX/jointZ hold N + 1 points (joint N is the bottom mid point of the last
    // element); jointAngles and jointSpacings hold N entries. Angles point from the
    // rear pin to the front pin.
    static LinkStatics EvaluateLinkStatics(std::size_t n, const std::vector<double>& weights,
        const std::vector<double>& cogX, const std::vector<double>& frontTension,
        const std::vector<double>& frontCompression, const std::vector<double>& rearTension,
        const std::vector<double>& rearCompression, const std::vector<double>& totalShear,
        const std::vector<double>& jointX, const std::vector<double>& jointZ,
        const std::vector<double>& jointAngles, const std::vector<double>& jointSpacings);

    // Link factor of safety of a joint: the smaller of its front and rear
    // factors; when one of them is NaN the other is taken.
    static double LinkFactorOfSafety(double front, double rear);

    // Capacity reserved for n entries: from 16, doubling, capped at 2^31 - 1.
    static std::size_t GrowthCapacity(std::size_t n);
};
