/*
 * Checks PullBackAngleSolver at two levels: EvaluateLinkStatics, reached through Kernel with
 * joints and spacings given by hand, and Solve, which derives them from the element pins and fills
 * a value and three result records. The tests start from TwoElementHang and change the fields they
 * probe, so expected factors trace back to 150 N at joint 0 and 50 N at joint 1. Degenerate input
 * is expected to come back as infinity, NaN, zero or empty arrays.
 */
#include "model/rigging/PullBackAngleSolver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const double kInf = std::numeric_limits<double>::infinity();

// Grid (100 N) and one box (50 N) hanging from level pins at x = +0.1 (front) and
// -0.1 (rear), every CoG on the pin vertical.
PullBackSolverInput TwoElementHang()
{
    PullBackSolverInput in;
    in.elementNumbers = { 1, 2 };
    in.weights = { 100, 50 };
    in.linksExtendFromTop = { 0, 0 };
    in.cogX = { 0, 0 };
    in.cogZ = { -0.1, -0.35 };
    in.topFrontX = { 0.1, 0.1 };
    in.topFrontZ = { 0, -0.2 };
    in.topRearX = { -0.1, -0.1 };
    in.topRearZ = { 0, -0.2 };
    // The grid's bottom pins coincide with the box's top pins, so in this base hang it makes no
    // difference which pair a joint is taken from.
    in.bottomFrontX = { 0.1, 0.1 };
    in.bottomFrontZ = { -0.2, -0.5 };
    in.bottomRearX = { -0.1, -0.1 };
    in.bottomRearZ = { -0.2, -0.5 };
    // The four link ratings all differ, so an expected factor shows which rating was used: 1000 /
    // 75 can only be front tension.
    in.frontTensionCapacity = { 1000, 1000 };
    in.frontCompressionCapacity = { 100, 100 };
    in.rearTensionCapacity = { 2000, 2000 };
    in.rearCompressionCapacity = { 200, 200 };
    in.totalShearCapacity = { 500, 500 };
    return in;
}

// For n elements jointX needs n + 1 entries and spacings n. The two zero vectors are arguments
// that no kernel test varies.
LinkStatics Kernel(
    const PullBackSolverInput& in, const std::vector<double>& jointX, const std::vector<double>& spacings)
{
    const std::size_t n = in.weights.size();
    return PullBackAngleSolver::EvaluateLinkStatics(n, in.weights, in.cogX, in.frontTensionCapacity,
        in.frontCompressionCapacity, in.rearTensionCapacity, in.rearCompressionCapacity,
        in.totalShearCapacity, jointX, std::vector<double>(n + 1, 0.0), std::vector<double>(n, 0.0),
        spacings);
}

void ExpectEmpty(const std::array<PullBackCaseResult, 3>& results)
{
    for (const PullBackCaseResult& r : results) {
        EXPECT_TRUE(r.frontFactors.empty() && r.rearFactors.empty() && r.shearFactors.empty()
            && r.overallFactors.empty());
    }
}

} // namespace

TEST(PullBackKernel, LevelHangSplitsLoadsEvenly)
{
    // Joint 0 carries 100 + 50 = 150 N and joint 1 the box's 50 N. With no moment each link takes
    // half: 75 N and 25 N.
    const LinkStatics s = Kernel(TwoElementHang(), { 0, 0, 0 }, { 0.2, 0.2 });
    EXPECT_EQ(s.verticalForce, (std::vector<double> { 150, 50, 0 }));
    EXPECT_EQ(s.moment, (std::vector<double> { 0, 0, 0 }));
    EXPECT_EQ(s.frontLinkForce, (std::vector<double> { 75, 25 }));
    EXPECT_EQ(s.rearLinkForce, (std::vector<double> { 75, 25 }));
    EXPECT_EQ(s.shearFactor[0], kInf);
    // Both links in tension: the tension ratings apply.
    EXPECT_DOUBLE_EQ(s.frontFactor[0], 1000.0 / 75.0);
    EXPECT_DOUBLE_EQ(s.rearFactor[0], 2000.0 / 75.0);
    // The weaker side decides: 1000 / 75 against 2000 / 75. Joint 1 gives 1000 / 25 = 40, so joint
    // 0 also sets the minimum.
    EXPECT_DOUBLE_EQ(s.linkFactor[0], 1000.0 / 75.0);
    EXPECT_DOUBLE_EQ(s.overallFactor[0], 1000.0 / 75.0);
    EXPECT_DOUBLE_EQ(s.minimumOverallFactor, 1000.0 / 75.0);
}

TEST(PullBackKernel, ForwardCentreOfGravityLoadsTheFrontLink)
{
    PullBackSolverInput in = TwoElementHang();
    // The moment is 50 * 0.05 = 2.5 Nm, which over a spacing of 0.2 moves 12.5 N from the rear
    // link to the front: 25 + 12.5 and 25 - 12.5.
    in.cogX[1] = 0.05;
    const LinkStatics s = Kernel(in, { 0, 0, 0 }, { 0.2, 0.2 });
    EXPECT_DOUBLE_EQ(s.frontLinkForce[1], 37.5);
    EXPECT_DOUBLE_EQ(s.rearLinkForce[1], 12.5);
}

TEST(PullBackKernel, DegenerateLinks)
{
    PullBackSolverInput in = TwoElementHang();
    in.weights = { 0, 10 };
    in.cogX = { 0, 0.05 };
    in.frontTensionCapacity[0] = 0;
    // Joint 1's pins coincide: infinite link forces, factors 0; NaN without a moment.
    LinkStatics s = Kernel(in, { 0, 0, 0 }, { 0.2, 0 });
    EXPECT_EQ(s.frontFactor[1], 0.0);
    EXPECT_EQ(s.rearFactor[1], 0.0);
    // Without a moment the link force is 0 / 0, and the NaN carries through to both factors.
    in.cogX[1] = 0;
    s = Kernel(in, { 0, 0, 0 }, { 0.2, 0 });
    EXPECT_TRUE(std::isnan(s.frontFactor[1]));
    EXPECT_TRUE(std::isnan(s.rearFactor[1]));

    // Weightless links have zero force: the front rating of 0 gives 0 / 0, the others a positive
    // rating over 0, which is infinity.
    in.weights = { 0, 0 };
    s = Kernel(in, { 0, 0, 0 }, { 0.2, 0.2 });
    EXPECT_TRUE(std::isnan(s.frontFactor[0]));
    EXPECT_EQ(s.rearFactor[0], kInf);
    EXPECT_EQ(s.linkFactor[0], kInf); // the NaN side is passed over
    EXPECT_EQ(s.frontFactor[1], kInf);
}

TEST(PullBackKernel, NanAtTheTopSticks)
{
    PullBackSolverInput in = TwoElementHang();
    // Both ratings are NaN, so the link factor has no number to fall back on. Joint 1's finite
    // factor must not replace the NaN in the minimum.
    in.frontTensionCapacity = { NAN, 1000 };
    in.rearTensionCapacity = { NAN, 2000 };
    const LinkStatics s = Kernel(in, { 0, 0, 0 }, { 0.2, 0.2 });
    EXPECT_TRUE(std::isnan(s.overallFactor[0]));
    EXPECT_FALSE(std::isnan(s.overallFactor[1]));
    EXPECT_TRUE(std::isnan(s.minimumOverallFactor));
}

TEST(PullBackSolve, ValidHangGivesMinimumAndEqualRecords)
{
    double value = -1;
    std::array<PullBackCaseResult, 3> results;
    PullBackAngleSolver::Solve(TwoElementHang(), value, results);
    EXPECT_DOUBLE_EQ(value, 1000.0 / 75.0);
    ASSERT_EQ(results[0].overallFactors.size(), 2u);
    EXPECT_DOUBLE_EQ(results[0].frontFactors[1], 1000.0 / 25.0);
    for (const PullBackCaseResult& r : results) {
        EXPECT_EQ(r.frontFactors, results[0].frontFactors);
        EXPECT_EQ(r.rearFactors, results[0].rearFactors);
        EXPECT_EQ(r.shearFactors, results[0].shearFactors);
        EXPECT_EQ(r.overallFactors, results[0].overallFactors);
    }
}

TEST(PullBackSolve, LinksFromTopUseThePinsAbove)
{
    PullBackSolverInput in = TwoElementHang();
    // The grid's bottom pins move forward by 0.05 while the box's top pins stay. The spacing is
    // still 0.2, but the two candidate centres for joint 1 are now 0.05 and 0.
    in.bottomFrontX[0] = 0.15;
    in.bottomRearX[0] = -0.05;
    in.linksExtendFromTop = { 1, 0 }; // element 0's flag is never used
    double value = 0;
    std::array<PullBackCaseResult, 3> results;
    PullBackAngleSolver::Solve(in, value, results);
    EXPECT_DOUBLE_EQ(results[0].frontFactors[1], 1000.0 / 25.0);

    in.linksExtendFromTop = { 0, 1 };
    PullBackAngleSolver::Solve(in, value, results);
    // Joint 1 at x = 0.05, in front of the CoG: the rear link carries 37.5 N.
    EXPECT_DOUBLE_EQ(results[0].frontFactors[1], 1000.0 / 12.5);
    EXPECT_DOUBLE_EQ(results[0].rearFactors[1], 2000.0 / 37.5);
}

TEST(PullBackSolve, InvalidHangGivesZeroWithFilledArrays)
{
    PullBackSolverInput outside = TwoElementHang();
    // (100 * 0 + 50 * 0.5) / 150 = 0.167, beyond the front pin at 0.1.
    outside.cogX[1] = 0.5; // array CoG in front of the front pick-up
    PullBackSolverInput onLine = TwoElementHang();
    onLine.cogZ = { 0, 0 };
    PullBackSolverInput above = TwoElementHang();
    above.cogZ = { 0.1, 0.2 };
    for (const PullBackSolverInput& in : { outside, onLine, above }) {
        double value = -1;
        std::array<PullBackCaseResult, 3> results;
        PullBackAngleSolver::Solve(in, value, results);
        EXPECT_EQ(value, 0.0);
        for (const PullBackCaseResult& r : results)
            EXPECT_EQ(r.overallFactors.size(), 2u);
    }
}

TEST(PullBackSolve, MalformedInputRunsNothing)
{
    std::array<PullBackCaseResult, 3> results;
    // Old contents show that Solve clears the records even when it rejects the input.
    results[1].frontFactors = { 1, 2 };
    double value = -1;
    PullBackAngleSolver::Solve(PullBackSolverInput(), value, results);
    EXPECT_EQ(value, 0.0);
    ExpectEmpty(results);

    PullBackSolverInput shortWeights = TwoElementHang();
    shortWeights.weights.pop_back();
    value = -1;
    PullBackAngleSolver::Solve(shortWeights, value, results);
    EXPECT_EQ(value, 0.0);
    ExpectEmpty(results);

    PullBackSolverInput shortFlags = TwoElementHang();
    shortFlags.linksExtendFromTop.pop_back();
    PullBackAngleSolver::Solve(shortFlags, value, results);
    EXPECT_EQ(value, 0.0);
    ExpectEmpty(results);
}
