/*
 * Computes how much reserve the pin joints of a hanging chain of elements have. Solve first checks
 * that the input arrays agree in length, then reduces the pins of each joint to a midpoint, an
 * angle and a spacing. It judges the hang from the total centre of gravity, while
 * EvaluateLinkStatics sums loads from the bottom joint upwards and turns them into factors. The
 * lowest overall factor becomes the value of a valid hang; the factor arrays are returned even
 * when the hang is invalid.
 */
#include "model/rigging/PullBackAngleSolver.h"

#include <cmath>

namespace {

template <typename T> void ReserveFor(std::vector<T>& array, std::size_t n)
{
    array.reserve(PullBackAngleSolver::GrowthCapacity(n));
}

std::vector<double> ExactCopy(const std::vector<double>& source)
{
    return std::vector<double>(source.begin(), source.end());
}

// |capacity / force|, tension capacity for a force >= 0, compression otherwise (NaN included).
double LinkFactor(double force, double tension, double compression)
{
    const double capacity = force >= 0.0 ? tension : compression;
    // A zero force with a non-zero capacity gives infinity, so that link sets no limit. Zero
    // capacity with zero force gives NaN, which LinkFactorOfSafety later skips in favour of the
    // other link.
    return std::fabs(capacity / force);
}

struct PinPair
{
    double midX;
    double midZ;
    double angle; // from the rear pin to the front pin
    double spacing;
};

PinPair MakePinPair(double frontX, double frontZ, double rearX, double rearZ)
{
    PinPair pair;
    pair.midX = (frontX + rearX) / 2.0;
    pair.midZ = (frontZ + rearZ) / 2.0;
    pair.angle = std::atan2(frontZ - rearZ, frontX - rearX);
    pair.spacing = std::sqrt((frontX - rearX) * (frontX - rearX) + (frontZ - rearZ) * (frontZ - rearZ));
    return pair;
}

// Solve and EvaluateLinkStatics index these arrays up to n - 1 without further checks, so this
// test must come before them.
bool HasLength(const PullBackSolverInput& in, std::size_t n)
{
    const std::size_t sizes[] = { in.elementNumbers.size(), in.weights.size(), in.linksExtendFromTop.size(),
        in.cogX.size(), in.cogZ.size(), in.topFrontX.size(), in.topFrontZ.size(), in.topRearX.size(),
        in.topRearZ.size(), in.bottomFrontX.size(), in.bottomFrontZ.size(), in.bottomRearX.size(),
        in.bottomRearZ.size(), in.frontTensionCapacity.size(), in.frontCompressionCapacity.size(),
        in.rearTensionCapacity.size(), in.rearCompressionCapacity.size(), in.totalShearCapacity.size() };
    for (std::size_t size : sizes) {
        if (size != n)
            return false;
    }
    return true;
}

} // namespace

std::size_t PullBackAngleSolver::GrowthCapacity(std::size_t n)
{
    const std::size_t cap = 2147483647u;
    std::size_t capacity = 16;
    // For n = 17 the loop goes from 16 to 32 and stops. Doubling 2^30 would pass the cap, so that
    // step goes straight to the cap.
    while (capacity < n && capacity < cap)
        capacity = capacity > cap / 2 ? cap : capacity * 2;
    return capacity;
}

LinkStatics PullBackAngleSolver::EvaluateLinkStatics(std::size_t n, const std::vector<double>& weights,
    const std::vector<double>& cogX, const std::vector<double>& frontTension,
    const std::vector<double>& frontCompression, const std::vector<double>& rearTension,
    const std::vector<double>& rearCompression, const std::vector<double>& totalShear,
    const std::vector<double>& jointX, const std::vector<double>& /*jointZ*/,
    const std::vector<double>& jointAngles, const std::vector<double>& jointSpacings)
{
    LinkStatics s;
    std::vector<double>* perJoint[] = { &s.axialForce, &s.shearForce, &s.frontLinkForce, &s.rearLinkForce,
        &s.frontFactor, &s.rearFactor, &s.shearFactor, &s.linkFactor, &s.overallFactor };
    for (std::vector<double>* array : perJoint) {
        ReserveFor(*array, n);
        array->assign(n, 0.0);
    }
    // One entry more than there are joints: the zero at index n lets the upward sum start without
    // a special case for the last element.
    ReserveFor(s.verticalForce, n + 1);
    ReserveFor(s.moment, n + 1);
    s.verticalForce.assign(n + 1, 0.0);
    s.moment.assign(n + 1, 0.0);

    // Loads below each joint, and their moment about the joint point (positive
    // when the loads lie behind it, i.e. when they pull the rear link).
    for (std::size_t k = n; k-- > 0;) {
        // Runs from the bottom up because entry k needs entry k + 1. With weights 100 and 100,
        // jointX 0, -0.1, -0.2 and cogX -0.05, -0.15, joint 1 gets force 100 and moment 5. Joint 0
        // gets force 200 and moment 5 + 0.05 * 100 + 0.1 * 100 = 20.
        s.verticalForce[k] = s.verticalForce[k + 1] + weights[k];
        s.moment[k] = s.moment[k + 1] + (jointX[k] - cogX[k]) * weights[k]
            + (jointX[k] - jointX[k + 1]) * s.verticalForce[k + 1];
    }

    for (std::size_t k = 0; k < n; ++k) {
        const double axial = s.verticalForce[k] * std::cos(jointAngles[k]);
        const double shear = s.verticalForce[k] * std::sin(jointAngles[k]);
        // The two links share the axial force equally and the moment acts as a couple over the pin
        // spacing. Axial 200, moment 20 and spacing 0.5 give front 100 - 40 = 60 and rear 100 + 40
        // = 140; their sum stays the axial force.
        const double front = axial / 2.0 - s.moment[k] / jointSpacings[k];
        const double rear = axial / 2.0 + s.moment[k] / jointSpacings[k];
        s.axialForce[k] = axial;
        s.shearForce[k] = shear;
        s.frontLinkForce[k] = front;
        s.rearLinkForce[k] = rear;

        const double frontFactor = LinkFactor(front, frontTension[k], frontCompression[k]);
        const double rearFactor = LinkFactor(rear, rearTension[k], rearCompression[k]);
        const double shearFactor = std::fabs(totalShear[k] / shear);
        const double link = LinkFactorOfSafety(frontFactor, rearFactor);
        // Combines the two utilisations as a root of squares, so the result is no higher than
        // either factor: link 3 and shear 4 give 2.4. An infinite shear factor adds 0 and leaves
        // the link factor.
        const double overall
            = 1.0 / std::sqrt((1.0 / link) * (1.0 / link) + (1.0 / shearFactor) * (1.0 / shearFactor));
        s.frontFactor[k] = frontFactor;
        s.rearFactor[k] = rearFactor;
        s.shearFactor[k] = shearFactor;
        s.linkFactor[k] = link;
        s.overallFactor[k] = overall;
    }

    if (n > 0) {
        s.minimumOverallFactor = s.overallFactor[0];
        for (std::size_t k = 1; k < n; ++k) {
            if (s.overallFactor[k] < s.minimumOverallFactor)
                s.minimumOverallFactor = s.overallFactor[k];
        }
    }
    return s;
}

double PullBackAngleSolver::LinkFactorOfSafety(double front, double rear)
{
    if (std::isnan(front))
        return rear;
    if (std::isnan(rear))
        return front;
    return rear < front ? rear : front;
}

void PullBackAngleSolver::Solve(
    const PullBackSolverInput& in, double& value, std::array<PullBackCaseResult, 3>& results)
{
    // Both outputs are reset before the check, so rejected input cannot leave the values of an
    // earlier call behind.
    value = 0.0;
    results = {};
    const std::size_t n = in.elementNumbers.size();
    if (n < 1 || !HasLength(in, n))
        return;

    // Joint k is the pin pair element k hangs from: the bottom pins of the element
    // above when k's links extend from its top, else k's own top pins.
    std::vector<double> jointX, jointZ, jointAngles, jointSpacings;
    ReserveFor(jointX, n + 1);
    ReserveFor(jointZ, n + 1);
    ReserveFor(jointAngles, n);
    ReserveFor(jointSpacings, n);
    for (std::size_t k = 0; k < n; ++k) {
        PinPair pair;
        // Element 0 has nothing above it and uses its own top pins even when its flag is set; this
        // also keeps k - 1 in range.
        if (k >= 1 && in.linksExtendFromTop[k] != 0)
            pair = MakePinPair(
                in.bottomFrontX[k - 1], in.bottomFrontZ[k - 1], in.bottomRearX[k - 1], in.bottomRearZ[k - 1]);
        else
            pair = MakePinPair(in.topFrontX[k], in.topFrontZ[k], in.topRearX[k], in.topRearZ[k]);
        jointX.push_back(pair.midX);
        jointZ.push_back(pair.midZ);
        jointAngles.push_back(pair.angle);
        jointSpacings.push_back(pair.spacing);
    }
    // Closes the chain with point n, which the moment sum reads as jointX[k + 1] for the last
    // element. It is no joint, so its angle and spacing are not stored.
    const PinPair last = MakePinPair(
        in.bottomFrontX[n - 1], in.bottomFrontZ[n - 1], in.bottomRearX[n - 1], in.bottomRearZ[n - 1]);
    jointX.push_back(last.midX);
    jointZ.push_back(last.midZ);

    double totalWeight = 0.0, momentX = 0.0, momentZ = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        totalWeight += in.weights[i];
        momentX += in.cogX[i] * in.weights[i];
        momentZ += in.cogZ[i] * in.weights[i];
    }
    // If the weights are all zero, this is 0 / 0 and the NaN makes the stability comparison below
    // false, so value ends as 0.
    const double cogX = momentX / totalWeight;
    const double cogZ = momentZ / totalWeight;

    // Suspension line through the two top pins of element 0, at the array's CoG.
    const double x1 = in.topFrontX[0], z1 = in.topFrontZ[0];
    const double x2 = in.topRearX[0], z2 = in.topRearZ[0];
    // Height of the pin line at x = cogX, as intercept plus slope times cogX. Pins at (1, 2) and
    // (-1, 2) give 2, so the hang counts as stable when the centre of gravity lies below 2.
    const double h = (z1 * x2 - z2 * x1) / (x2 - x1) + cogX * (z2 - z1) / (x2 - x1);
    const bool stable = h > cogZ;

    // Lever rule between the front (x1) and rear (x2) pick-up points.
    const double rearLoad = totalWeight * (cogX - x1) / (x2 - x1);
    const double frontLoad = totalWeight - rearLoad;
    const bool valid = !(frontLoad < 0.0) && !(rearLoad < 0.0) && stable;

    const LinkStatics statics = EvaluateLinkStatics(n, in.weights, in.cogX, in.frontTensionCapacity,
        in.frontCompressionCapacity, in.rearTensionCapacity, in.rearCompressionCapacity,
        in.totalShearCapacity, jointX, jointZ, jointAngles, jointSpacings);

    value = valid ? statics.minimumOverallFactor : 0.0;
    for (PullBackCaseResult& result : results) {
        result.frontFactors = ExactCopy(statics.frontFactor);
        result.rearFactors = ExactCopy(statics.rearFactor);
        result.shearFactors = ExactCopy(statics.shearFactor);
        result.overallFactors = ExactCopy(statics.overallFactor);
    }
}
