// Tessellation of DXF arcs, circles and ellipses into straight segments.
#include "io/exchange/dxf/ZynDxfBuilder.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynTrace.h"
#include "io/exchange/dxf/ZynDxfPolyData.h"

#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkTransform.h>

#include <algorithm>
#include <cmath>

using namespace ZynDxfPolyData;

namespace {

// Multiplying by this turns degrees into radians; the bulge and ellipse code divide by it to go
// back.
constexpr double DegreesToRadians = 3.14159265358979323846 / 180.0;

// Angle in degrees, counter-clockwise from x in the centre's z plane. The sum is made in double
// and narrowed last. A negative radius gives the opposite point: -5 at 0 degrees lands at centre x
// - 5, which AddArc can ask for.
std::array<float, 3> pointAt(const double centre[3], double radius, double degrees)
{
    const double a = degrees * DegreesToRadians;
    return { ToFloat(centre[0] + radius * std::cos(a)), ToFloat(centre[1] + radius * std::sin(a)),
        ToFloat(centre[2]) };
}

} // namespace

// The tilt is the turn between the extrusion direction and z. Its axis is n x z = (ny, -nx, 0), so
// axis[0] is nonzero when the direction leans along y and axis[1] when it leans along x; callers
// choose their centre formulas by that. (1, 0, 0) gives axis (0, -1, 0) and 90 degrees, in
// radians.
ZynDxfBuilder::Tilt ZynDxfBuilder::TiltOf(float ex, float ey, float ez)
{
    Tilt tilt;
    double n[3] = { ex, ey, ez };
    // Normalize returns the former length; 0 means no direction was given, so the axis comes out
    // zero and the angle keeps its initial value.
    if (vtkMath::Normalize(n) == 0.0)
        n[0] = n[1] = n[2] = 0.0;
    ZynCommonUtils::CheckZero(n);
    const double z[3] = { 0.0, 0.0, 1.0 };
    vtkMath::Cross(n, z, tilt.axis);
    ZynCommonUtils::CheckZero(tilt.axis);
    // CheckZero has had n since it was normalized, so the length is measured again. The clamp
    // matters because rounding can give a cosine just above 1, for which acos returns NaN.
    if (vtkMath::Norm(n) > 0.0)
        tilt.angle = std::acos(std::clamp(vtkMath::Dot(n, z) / vtkMath::Norm(n), -1.0, 1.0));
    return tilt;
}

// Turns the points in place about the pivot; the angle is in radians.
void ZynDxfBuilder::ApplyTilt(
    std::vector<Point>& points, const double pivot[3], const double axis[3], double angle)
{
    if (angle == 0.0 || (axis[0] == 0.0 && axis[1] == 0.0 && axis[2] == 0.0))
        return;
    vtkNew<vtkTransform> transform;
    // vtkTransform applies the call made last first: a point is moved by -pivot, turned, then
    // moved back. In another order the curve would swing about the origin instead of its own
    // centre.
    transform->Translate(pivot);
    transform->RotateWXYZ(vtkMath::DegreesFromRadians(angle), axis);
    transform->Translate(-pivot[0], -pivot[1], -pivot[2]);
    for (Point& p : points) {
        double in[3] = { p[0], p[1], p[2] };
        double out[3];
        transform->TransformPoint(in, out);
        p = { ToFloat(out[0]), ToFloat(out[1]), ToFloat(out[2]) };
    }
}

// Draws a curve given as point pairs, two per segment, so inner points appear twice. Besides the
// lines it marks snap points at the ends and the middle; m_legacyRules decides how these are
// chosen.
void ZynDxfBuilder::EmitCurve(const std::vector<Point>& points, vtkPolyData* target, float colour)
{
    const std::size_t count = points.size();
    if (!m_legacyRules) {
        // Start, end and the curve's middle (the middle segment's middle
        // for an odd number of segments).
        if (count < 2)
            return;
        vtkPolyData* snaps = LayerKind(ZynDxfKind::Point);
        if (snaps) {
            ZynDxfPolyData::AddVertex(snaps, points.front().data(), colour);
            ZynDxfPolyData::AddVertex(snaps, points.back().data(), colour);
        }
        const std::size_t segments = count / 2;
        // Four segments (8 points) give index 3, the joint after the second segment, and a and b
        // are the same point. Three segments (6 points) give points 2 and 3, the ends of the
        // middle segment, whose average is marked.
        const Point& a = points[2 * (segments / 2) - (segments % 2 == 0 ? 1 : 0)];
        const Point& b = segments % 2 == 0 ? a : points[2 * (segments / 2) + 1];
        AddMidPoint((a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f);
        for (std::size_t i = 0; i + 1 < count; i += 2)
            ZynDxfPolyData::AddLine(target, points[i].data(), colour, points[i + 1].data(), colour);
        return;
    }
    // The test is i + 1 < count because count - 1 would wrap for an empty vector. The branches
    // exclude one another, so a lone segment marks its start only. As i is even, the middle test
    // can match only for an odd number of segments: 10 points match at i = 4, the third segment,
    // and its end is marked.
    for (std::size_t i = 0; i + 1 < count; i += 2) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        if (i == 0) {
            if (vtkPolyData* snaps = LayerKind(ZynDxfKind::Point))
                ZynDxfPolyData::AddVertex(snaps, a.data(), colour);
        } else if (i == count - 2) {
            if (vtkPolyData* snaps = LayerKind(ZynDxfKind::Point))
                ZynDxfPolyData::AddVertex(snaps, b.data(), colour);
        } else if (i == count / 2 - 1) {
            AddMidPoint(b[0], b[1], b[2]);
        }
        ZynDxfPolyData::AddLine(target, a.data(), colour, b.data(), colour);
    }
}

// Foretells whether AddArc's stepping loops would run into the point limit, so that such an arc
// costs nothing. It must follow the same start, end and step rules as those loops.
bool ZynDxfBuilder::ArcReachesLimit(float s, float e, float step)
{
    // Equal angles make no points and so reach no limit. NaN differs from itself, so a NaN angle
    // counts as reaching it.
    if (!std::isfinite(s) || !std::isfinite(e) || !std::isfinite(step) || step <= 0.0f)
        return s != e;
    // The angle does not move where the step is below the floats' spacing.
    if (s + step == s || e + step == e)
        return s != e;
    // Each step makes two points, hence half of MaxCurvePoints. The difference is taken in double
    // so that large floats cannot overflow.
    if (e > s)
        return (double(e) - double(s)) / double(step) >= double(MaxCurvePoints) / 2.0;
    if (e < s)
        // The angle runs within (-360, 360) until it falls between end and
        // start: never, where they lie beyond that range.
        return s <= -360.0f || e >= 360.0f;
    return false;
}

// Settles the angles, the centre, the sign of the radius and the tilt, then makes the points by
// one of two routes: ArcPoints and AddArcPoints, or the stepping loops below under m_legacyRules.
// Both routes draw on the same drawing-wide point budget.
void ZynDxfBuilder::AddArc(const ZynDxfArcData& data)
{
    ZynLogDebug("Inside AddArc");
    const float colour = float(ResolveColour());
    vtkPolyData* target = nullptr;
    // In a block the target stays null, since the segments go to the block's polydata. Elsewhere a
    // missing layer target drops the arc before it is counted or given an entity.
    if (!m_inBlock) {
        target = LayerKind(ZynDxfKind::Arcs);
        if (!target)
            return;
    }

    float s = ToFloat(data.startAngle);
    float e = ToFloat(data.endAngle);
    // An end of 0 means a full turn: 270 to 0 becomes 270 to 360, and 0 to 0 becomes a whole
    // circle. A start of 360 likewise becomes 0, so 360 to 90 runs from 0 to 90.
    if (e == 0.0f)
        e = 360.0f;
    if (s == 360.0f)
        s = 0.0f;

    const Tilt tilt = TiltOf(data.ex, data.ey, data.ez);
    const double X = data.cx * m_unitFactor, Y = data.cy * m_unitFactor, Z = data.cz * m_unitFactor;
    double R = data.radius * m_unitFactor;
    double C[3] = { X, Y, Z };
    double angle = tilt.angle;
    // Outside blocks the centre itself is carried into drawing space here, and the points are
    // later turned about that new centre. In a block the centre stays as given.
    if (!m_inBlock) {
        const bool allSet = data.ex != 0.0f && data.ey != 0.0f && data.ez != 0.0f;
        const double g = allSet ? -1.0 : 1.0;
        // The formulas read X, Y and Z, not C, so overwriting C midway does no harm. For the
        // direction (0, 1, 0) the axis is (1, 0, 0) and the angle 90 degrees, which puts the
        // centre at (X, -Z, Y).
        if (tilt.axis[0] != 0.0) {
            C[0] = g * X;
            C[1] = std::cos(angle) * Y - std::sin(angle) * Z;
            C[2] = std::cos(angle) * Z + std::sin(angle) * Y;
            if (g < 0) {
                angle = -angle;
                R = -R;
            } else if (tilt.axis[0] < 0) {
                angle = -angle;
            }
        }
        // When both axis components are nonzero this block runs as well: it replaces the whole of
        // C and reads the angle as the block above left it, so the two cannot change places.
        if (tilt.axis[1] != 0.0) {
            C[0] = -(std::cos(angle) * Y - std::sin(angle) * Z);
            C[1] = g * X;
            C[2] = std::cos(angle) * Z + std::sin(angle) * Y;
            if (g < 0) {
                angle = -angle;
                R = -R;
            } else if (tilt.axis[1] < 0) {
                angle = -angle;
            }
        }
    }

    if (!m_legacyRules) {
        AddArcPoints(ArcPoints(s, e, C, R), target, colour, C, tilt.axis, angle);
        return;
    }

    // A twentieth of the difference, or 1 degree outside blocks when the angles are more than 1
    // degree apart: 0 to 90 goes in steps of 4.5 in a block and 1 elsewhere. Equal angles leave 0,
    // and neither loop runs.
    float step = 0.0f;
    if (e > s)
        step = (e - s) / 20.0f;
    else if (e < s)
        step = (s - e) / 20.0f;
    if (!m_inBlock && std::fabs(e - s) > 1.0f)
        step = 1.0f;

    // Angles far outside 0 to 360 degrees, or a step too small to move the
    // angle, would loop for ever: generation ends at the point limit, or
    // earlier where the drawing's arc budget runs out. An arc that would
    // surely reach the limit is not tessellated at all.
    std::vector<Point> points;
    // Additions to m_arcPoints are capped at what is left, so this unsigned difference cannot
    // wrap.
    const std::size_t budgetLeft = MaxDrawingArcPoints - m_arcPoints;
    // The limit is 0 for an arc foretold to be too long and for a spent budget alike. Arcs in
    // blocks are not foretold; their loops stop at the limit itself.
    const std::size_t limit
        = !m_inBlock && ArcReachesLimit(s, e, step) ? 0 : std::min(std::size_t(MaxCurvePoints), budgetLeft);
    // With a limit of 0 this is true even without points, which sends the arc to the skipping
    // branch below.
    const auto full = [&points, limit] { return points.size() >= limit; };
    if (limit == 0) {
        // Counted as too long below, like an arc that filled the limit.
    } else if (e > s) {
        // At least one segment is made, and the loop still runs when a equals e: 0 to 90 in steps
        // of 1 gives 91 segments.
        float a = s;
        do {
            points.push_back(pointAt(C, R, a));
            a = a + step;
            points.push_back(pointAt(C, R, a));
        } while (e >= a && !full());
    } else if (e < s) {
        // The arc passes through 0 degrees. From 350 to 10 the angle runs to 359, wraps to 0 and
        // stops at 11, the first value between end and start. Without the wrap before the test it
        // would grow past 360 and never fall between them.
        float a = s;
        while (!full()) {
            a = std::fmod(a, 360.0f);
            if (s > a && a > e)
                break;
            points.push_back(pointAt(C, R, a));
            a = a + step;
            points.push_back(pointAt(C, R, a));
        }
    }
    // Every point made counts against the drawing's budget, drawn or not:
    // arcs that are thrown away must not cost without bound either.
    m_arcPoints += std::min(points.size(), budgetLeft);
    // True as well for a limit of 0, so an arc foretold to be too long is counted here. One that
    // fills MaxCurvePoints itself is not, and is counted further down.
    const bool overBudget = limit < std::size_t(MaxCurvePoints) && points.size() >= limit;
    if (overBudget)
        ++m_skippedArcCount;
    else
        ApplyTilt(points, C, tilt.axis, angle);

    if (m_inBlock) {
        if (overBudget)
            return;
        vtkPolyData* block = EnsureBlockPolyData();
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            ZynDxfPolyData::AddLine(block, points[i].data(), colour, points[i + 1].data(), colour);
        return;
    }
    // A skipped arc keeps an entity with nothing drawn.
    ZynDxfEntity& entity = BeginEntity(target);
    // Without EndRun the entity's run keeps its zero length. The check on overBudget stops an arc
    // from being counted twice.
    if (full()) {
        if (!overBudget)
            ++m_skippedArcCount;
    } else {
        EmitCurve(points, target, colour);
        entity.EndRun();
    }
}

// From 350 to 10 the remainder is -340, which becomes a span of 20 and gives 20 segments. From 0
// to 360 the remainder is 0, which becomes a whole turn. From 0 to 90.5 there are 91 slightly
// shorter steps, so the end is met without a stub.
std::vector<ZynDxfBuilder::Point> ZynDxfBuilder::ArcPoints(
    float start, float end, const double centre[3], double radius) const
{
    // Counter-clockwise from the start to exactly the end angle, in 1 degree
    // steps (an arc of 1 degree or less, and any arc in a block: 20 steps).
    std::vector<Point> points;
    // Equal angles give no points; AddArc has by then turned an end of 0 into 360, so 0 to 0 does
    // not end here.
    if (!std::isfinite(start) || !std::isfinite(end) || start == end)
        return points;
    double span = std::fmod(double(end) - double(start), 360.0);
    if (span <= 0.0)
        span += 360.0;
    const double step = m_inBlock || span <= 1.0 ? span / 20.0 : 1.0;
    // The small subtraction absorbs rounding: a quotient a hair above 20 would otherwise become 21
    // segments.
    const int segments = std::max(1, int(std::ceil(span / step - 1e-9)));
    points.reserve(std::size_t(segments) * 2);
    // Angles are computed from k rather than summed, so no error builds up, and a segment's end
    // uses the same expression as the next one's start, which makes the joints match exactly.
    for (int k = 0; k < segments; ++k) {
        points.push_back(pointAt(centre, radius, double(start) + span * k / segments));
        points.push_back(pointAt(centre, radius, double(start) + span * (k + 1) / segments));
    }
    return points;
}

// Common end of arcs and ellipses: budget, tilt, then block or layer. The points are taken by
// value because they are cleared or turned in place. A curve is drawn whole or not at all.
void ZynDxfBuilder::AddArcPoints(std::vector<Point> points, vtkPolyData* target, float colour,
    const double centre[3], const double axis[3], double angle)
{
    const std::size_t budgetLeft = MaxDrawingArcPoints - m_arcPoints;
    const bool overBudget = points.size() > budgetLeft;
    // A curve that does not fit still uses up the rest: with 100 points left, one of 180 is
    // skipped and leaves 0, so later curves with points are skipped too.
    m_arcPoints += std::min(points.size(), budgetLeft);
    if (overBudget) {
        ++m_skippedArcCount;
        points.clear();
    }
    ApplyTilt(points, centre, axis, angle);
    if (m_inBlock) {
        // A curve without points does not cause a block polydata to be made.
        vtkPolyData* block = points.empty() ? nullptr : EnsureBlockPolyData();
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            ZynDxfPolyData::AddLine(block, points[i].data(), colour, points[i + 1].data(), colour);
        return;
    }
    // A skipped arc keeps an entity with nothing drawn.
    ZynDxfEntity& entity = BeginEntity(target);
    if (!points.empty()) {
        EmitCurve(points, target, colour);
        entity.EndRun();
    }
}

// Needs a nonzero bulge and ends that differ in x or y, as both are divided by. From (0, 0) to (2,
// 0) with bulge 1, theta is pi, the offset 0, the centre (1, 0) and the radius 1; the arc starts
// at 180 degrees and passes through (1, -1).
void ZynDxfBuilder::AddBulgeArc(
    vtkPolyData* target, const float a[3], const float b[3], double bulge, float colour)
{
    // The segment's arc: included angle 4 atan(bulge), counter-clockwise for
    // a positive bulge; its centre lies off the chord's middle along the
    // chord's left normal by chord (1 - bulge^2) / (4 bulge).
    const double theta = 4.0 * std::atan(bulge);
    const double dx = double(b[0]) - a[0], dy = double(b[1]) - a[1];
    const double chord = std::hypot(dx, dy);
    // Beyond a bulge of 1 the offset turns negative and the centre crosses the chord, as an arc
    // longer than a half circle needs.
    const double offset = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
    const double centre[2] = { (double(a[0]) + b[0]) * 0.5 - dy / chord * offset,
        (double(a[1]) + b[1]) * 0.5 + dx / chord * offset };
    const double radius = std::hypot(a[0] - centre[0], a[1] - centre[1]);
    const double first = std::atan2(a[1] - centre[1], a[0] - centre[0]);
    // One segment for each degree begun, whichever way the arc turns.
    const int segments = std::max(1, int(std::ceil(std::fabs(theta) / DegreesToRadians - 1e-9)));
    // Its points share the drawing's arc budget; past it the chord stands in.
    const std::size_t budgetLeft = MaxDrawingArcPoints - m_arcPoints;
    const std::size_t made = std::size_t(segments) * 2;
    m_arcPoints += std::min(made, budgetLeft);
    if (made > budgetLeft) {
        ++m_skippedArcCount;
        ZynDxfPolyData::AddLine(target, a, colour, b, colour);
        AddMidPoint((a[0] + b[0]) * 0.5f, (a[1] + b[1]) * 0.5f, (a[2] + b[2]) * 0.5f);
        return;
    }
    // Height runs evenly from a to b along the arc. The step is a double so that the middle can
    // fall inside a segment.
    auto pointAtStep = [&](double k, float out[3]) {
        const double t = first + theta * k / segments;
        out[0] = ToFloat(centre[0] + radius * std::cos(t));
        out[1] = ToFloat(centre[1] + radius * std::sin(t));
        out[2] = ToFloat(a[2] + (double(b[2]) - a[2]) * k / segments);
    };
    float from[3] = { a[0], a[1], a[2] };
    for (int k = 1; k <= segments; ++k) {
        // The last segment ends at b itself, not at a computed point, so rounding leaves no gap to
        // whatever continues from b.
        float to[3] = { b[0], b[1], b[2] };
        if (k < segments)
            pointAtStep(k, to);
        ZynDxfPolyData::AddLine(target, from, colour, to, colour);
        std::copy(to, to + 3, from);
    }
    float middle[3];
    // With 5 segments this is step 2.5, a point on the true arc rather than on a segment's chord.
    pointAtStep(segments * 0.5, middle);
    AddMidPoint(middle[0], middle[1], middle[2]);
}

// Draws a circle as a fixed set of 10 degree segments. Its size does not depend on the input, so
// it takes nothing from the arc budget.
void ZynDxfBuilder::AddCircle(const ZynDxfCircleData& data)
{
    ZynLogDebug("Inside AddCircle");
    const float colour = float(ResolveColour());
    vtkPolyData* target = m_inBlock ? EnsureBlockPolyData() : LayerKind(ZynDxfKind::Polygon);
    if (target) {
        const Tilt tilt = TiltOf(data.ex, data.ey, data.ez);
        const double X = data.cx * m_unitFactor, Y = data.cy * m_unitFactor, Z = data.cz * m_unitFactor;
        const double R = data.radius * m_unitFactor;
        const double theta = tilt.angle;
        double C[3] = { X, Y, Z };
        double angle = theta;
        // As for arcs, the centre is moved only outside blocks, and the second formula set
        // replaces the first. For the direction (1, 0, 0) the axis is (0, -1, 0) and theta 90
        // degrees, which gives the centre (Z, -X, Y).
        if (!m_inBlock) {
            if (tilt.axis[0] != 0.0) {
                C[1] = std::cos(theta) * Y - std::sin(theta) * Z;
                C[2] = std::cos(theta) * Z + std::sin(theta) * Y;
            }
            if (tilt.axis[1] != 0.0) {
                const double t = tilt.axis[1] < 0 ? -1.0 : 1.0;
                C[0] = (std::cos(theta) * Y - std::sin(theta) * Z) * t;
                C[1] = -X;
                C[2] = std::cos(theta) * Z + std::sin(theta) * Y;
            }
            angle = -theta;
        }
        std::vector<Point> points;
        float a = 0.0f;
        // The angle still equals 360 on the last pass, so there are 37 segments; steps of 10 are
        // exact in float.
        do {
            points.push_back(pointAt(C, R, a));
            a = a + 10.0f;
            points.push_back(pointAt(C, R, a));
        } while (a <= 360.0f);
        ApplyTilt(points, C, tilt.axis, angle);

        // The entity is begun before the lines are added, since EndRun measures from its first
        // point to the layer's last.
        ZynDxfEntity* entity = m_inBlock ? nullptr : &BeginEntity(target);
        for (std::size_t i = 0; i + 1 < points.size(); i += 2)
            ZynDxfPolyData::AddLine(target, points[i].data(), colour, points[i + 1].data(), colour);
        if (entity)
            entity->EndRun();
    }
    ZynLogDebug("Quitting AddCircle");
}

// The major axis comes as a vector from the centre; its length is A, and the ratio gives B. Points
// are made flat around the centre and AddArcPoints does the rest.
void ZynDxfBuilder::AddEllipse(const ZynDxfEllipseData& data)
{
    const float colour = float(ResolveColour());
    vtkPolyData* target = m_inBlock ? EnsureBlockPolyData() : LayerKind(ZynDxfKind::Line);
    if (!target)
        return;
    const double C[3] = { data.cx * m_unitFactor, data.cy * m_unitFactor, data.cz * m_unitFactor };
    const double M[3]
        = { C[0] + data.mx * m_unitFactor, C[1] + data.my * m_unitFactor, C[2] + data.mz * m_unitFactor };
    const double A = std::sqrt(vtkMath::Distance2BetweenPoints(M, C));
    const double B = data.ratio * A;
    const Tilt tilt = TiltOf(data.ex, data.ey, data.ez);
    // The major axis is laid along its own direction in the drawing plane.
    const double turn = tilt.angle == 0.0 ? std::atan2(M[1] - C[1], M[0] - C[0]) : 0.0;
    // These turn the flat ellipse onto its major axis: a vector of (0, 3) gives 90 degrees, so
    // parameter 0 lands at the centre plus (0, 3).
    const double ct = std::cos(turn), st = std::sin(turn);

    std::vector<Point> points;
    // Takes the ellipse parameter in degrees, not the direction from the centre: with A = 2 and B
    // = 1, 45 gives (1.41, 0.71), which lies at about 26.6 degrees.
    auto emitAt = [&](double t) {
        const double r = t * DegreesToRadians;
        const double u = A * std::cos(r), v = B * std::sin(r);
        points.push_back({ ToFloat(C[0] + u * ct - v * st), ToFloat(C[1] + u * st + v * ct), ToFloat(C[2]) });
    };
    // Parameters that are not finite are replaced by those of a whole ring.
    double first = data.startParameter, span = data.endParameter - data.startParameter;
    if (!std::isfinite(first) || !std::isfinite(span))
        first = 0.0, span = 2.0 * M_PI;
    // Must be read before the remainder is taken: a span of exactly 2 pi also leaves 0 there, yet
    // means a whole ring. An empty ellipse outside a block still gets its entity.
    const bool empty = span == 0.0; // like an arc from an angle to itself
    span = std::fmod(span, 2.0 * M_PI);
    if (span <= 0.0)
        span += 2.0 * M_PI;
    if (m_legacyRules) {
        // The whole ring in 10 degree steps, whatever the parameters.
        float t = 0.0f;
        do {
            emitAt(t);
            t = t + 10.0f;
            emitAt(t);
        } while (t <= 360.0f);
    } else if (!empty) {
        // From the start to exactly the end parameter (a whole ring when they
        // are whole turns apart) in 1 degree steps of parameter, as arcs.
        if (std::fabs(span - 2.0 * M_PI) < 1e-9)
            span = 2.0 * M_PI;
        // A half ellipse from 0 to pi becomes 180 degrees and 180 segments.
        const double startDegrees = first / DegreesToRadians, spanDegrees = span / DegreesToRadians;
        const int segments = std::max(1, int(std::ceil(spanDegrees - 1e-9)));
        for (int k = 0; k < segments; ++k) {
            emitAt(startDegrees + spanDegrees * k / segments);
            emitAt(startDegrees + spanDegrees * (k + 1) / segments);
        }
    }
    // Within the drawing's arc budget; a block's ellipse is not tilted.
    AddArcPoints(std::move(points), target, colour, C, tilt.axis, m_inBlock ? 0.0 : -tilt.angle);
}
