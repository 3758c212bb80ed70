// Automatic splay of a flown array, scene-object side: aiming one element
// along a listening surface and regrouping the surface targets by the
// surfaces that the element centre lines hit.
#include "model/scene/ZynObject.h"

#include "common/ZynLogWriter.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynArrayElementList.h"

#include <vtkMath.h>
#include <vtkMatrix4x4.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// Turning an element can move its centre, so FitElementSplay measures the aim afresh on each pass.
// The number of passes is fixed; there is no test for convergence.
constexpr int SplayPasses = 6;
// Tolerated position of an intersection along the surface segment.
constexpr double SegmentLow = -0.01;
// With S[0] = 10 and E[0] = 30 the window admits x from about 9.8 to 30.2.
constexpr double SegmentHigh = 1.01;

bool hasRules(const QString& model)
{
    return ZynRigConstraintsRegistry::GetRigConstraints(model) != nullptr;
}

bool isFrame(const QString& model)
{
    // A model without registered constraints is not a frame, so the null test has to come first.
    const ZynRigConstraints* rules = ZynRigConstraintsRegistry::GetRigConstraints(model);
    return rules && rules->IsGrid();
}

// Position of `value` between `from` and `to`; a zero span counts as 1.
double segmentFraction(double value, double from, double to)
{
    // The value 1 lies inside the window, so a segment level in z (S[2] = E[2]) passes the z test
    // for any height and x alone decides.
    const double span = to - from;
    return span == 0.0 ? 1.0 : (value - from) / span;
}

bool onSegmentWindow(double fraction)
{
    return fraction >= SegmentLow && fraction <= SegmentHigh;
}

} // namespace

// Gives the element's centre in world coordinates. On false, for a missing list or an index out of
// range, `point` is left as it was.
bool ZynObject::GetElementMidPoint(int index, double point[3])
{
    if (!m_arrayElements || index < 0 || index >= m_arrayElements->GetElementCount())
        return false;
    m_arrayElements->GetElementCentre(index, ZynArrayElementList::World, point);
    return true;
}

// Aims element `a` at P within the splay limits of R. P, onSegment, n and r carry over from one
// call to the next, so elements must be fitted in order. Without M nothing changes.
void ZynObject::FitElementSplay(int a, double x, const double S[3], const double E[3], double P[3],
    const double D[3], int b, int mode, const LSIntersectionData& R, bool useUpperLimit, bool& onSegment,
    vtkMatrix4x4* M, int& n, double& r)
{
    ZynArrayElementList* list = m_arrayElements.get();
    const auto nameAt = [list](int i) { return list ? list->GetElementName(i) : QString(); };
    if (!M)
        return;

    const QString model = nameAt(a);
    if (!hasRules(model) || isFrame(model)) {
        // P stays as passed in, yet the element still gets its limits and its angle below.
        ++n;
    } else if (a != 1) {
        // Where the line of the elements above meets the surface line.
        const int g = isFrame(nameAt(a - 1)) ? a - 2 : a - 1;
        // Index 0 cannot serve as reference: with a = 2 and a frame at 1, g is 0 and P is kept.
        if (g > 0) {
            try {
                double mid[3] = { 0, 0, 0 };
                if (GetElementMidPoint(g, mid)) {
                    double Q[3];
                    TransformPoint(M, mid, Q);
                    const float tr = float(std::tan(vtkMath::RadiansFromDegrees(r)));
                    const float tx = float(std::tan(vtkMath::RadiansFromDegrees(x)));
                    float hit[2] = { 0.0f, 0.0f };
                    const bool crossed = IntersectLines2D(
                        tr, -1.0f, float(Q[2] - tr * Q[0]), tx, -1.0f, float(S[2] - tx * S[0]), hit);
                    const double F = hit[0], G = hit[1];
                    // While onSegment is false any crossing is accepted; once it is true the
                    // crossing must also lie in the window in both x and z.
                    const bool used = crossed
                        && (!onSegment
                            || (onSegmentWindow(segmentFraction(F, S[0], E[0]))
                                && onSegmentWindow(segmentFraction(G, S[2], E[2]))));
                    if (used) {
                        // Keeps the division by n - g from running on zero.
                        if (n == g)
                            throw std::domain_error("no element between the reference element and the last");
                        const double distance = std::hypot(F - E[0], G - E[2]);
                        // Spreads the rest of the surface over the elements after g. A hit 12 away
                        // from E with n = 6 and g = 2 gives a step of 3, and P becomes the hit
                        // plus 3 times D.
                        const double step = distance / double(n - g);
                        P[0] = F + step * D[0];
                        P[2] = G + step * D[2];
                        onSegment = true;
                    }
                }
            } catch (const std::exception& error) {
                // The exception is raised before P or onSegment is written, so the element is
                // aimed at the P passed in.
                ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                    QStringLiteral("Subtract Operation Error ") + QString::fromUtf8(error.what()));
            }
        }
    }

    ZynArrayElement element;
    if (!list || !list->GetElement(a, element))
        return;
    // The sign change swaps the ends: limits 1 and 10 become upper = -1 and lower = -10.
    const double lower = -R.largestSplayLimit;
    const double upper = -R.smallestSplayLimit;
    element.SetLowestAngle(lower);
    element.SetHighestAngle(upper);
    list->SetElement(a, element);

    double f = 0.0;
    for (int pass = 0; pass < SplayPasses; ++pass) {
        double mid[3] = { 0, 0, 0 };
        if (!GetElementMidPoint(a, mid))
            return;
        double Q[3];
        TransformPoint(M, mid, Q);
        // Direction from the centre to P in the x-z plane, less the angle r summed so far. With r
        // = -5 and a direction of -12, f is -7.
        f = vtkMath::DegreesFromRadians(std::atan2(P[2] - Q[2], P[0] - Q[0])) - r;
        if (a == b && mode == 1) {
            // The first element of the first surface tilts the whole array.
            if (useUpperLimit)
                list->SetElementAngle(b, upper);
            else
                list->SetElementAngle(0, f);
        } else {
            // With limits -10 and -1, an f of -14 becomes -10 and an f of 3 becomes -1.
            f = std::max(lower, std::min(f, upper));
            double snapped = f;
            SnapToAllowedAngle(f, m_allowedSplays.value(a), snapped, false);
            // Strict comparison: an angle that ends on a limit leaves onSegment as it is.
            if (snapped > lower && snapped < upper)
                onSegment = false;
            f = snapped;
            list->SetElementAngle(a, f);
        }
    }
    // Added once after the last pass, because every pass must measure against the same r. The
    // early returns leave r unchanged.
    r += f;
}

namespace {

// Point projected onto the array's vertical plane (through the array origin,
// normal along its y axis), as coordinates along the array's x and z axes.
void projectToArrayPlane(const ZynArrayElementList* list, const double point[3], double result[2])
{
    double origin[3] = { 0, 0, 0 };
    double axes[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    if (list) {
        // The first three matrix columns are the array's axes and the fourth is its origin.
        // Without a list the world axes apply, and (3, 5, 2) gives (3, 2).
        vtkMatrix4x4* m = list->GetTransform()->GetMatrix();
        for (int k = 0; k < 3; ++k) {
            origin[k] = m->GetElement(k, 3);
            for (int axis = 0; axis < 3; ++axis)
                axes[axis][k] = m->GetElement(k, axis);
        }
        // Removes any scale: on an x axis of length 2, a point 4 away would otherwise read 8.
        for (double* axis : axes)
            vtkMath::Normalize(axis);
    }
    double projected[3];
    ZynObject::ProjectPointOntoPlane(origin, axes[1], point, projected);
    const double local[3] = { projected[0] - origin[0], projected[1] - origin[1], projected[2] - origin[2] };
    result[0] = vtkMath::Dot(local, axes[0]);
    result[1] = vtkMath::Dot(local, axes[2]);
}

} // namespace

// Walks the surfaces in order and appends an adjusted copy of each record to newTargets, which is
// not emptied first. A run of elements hitting another surface is carried over to the next record.
void ZynObject::RegroupSurfaceTargets(QStringList& hitNames, QVector<LSIntersectionData>& targets,
    bool& multipleHits, QVector<LSIntersectionData>& newTargets)
{
    multipleHits = false;
    // Leaves u and v untouched when the element has no centre line, so the record keeps its
    // earlier end.
    const auto lineEndInPlane = [this](int element, double& u, double& v) {
        double start[3], end[3], uv[2];
        if (!GetCentreLineEnds(element, start, end))
            return;
        projectToArrayPlane(m_arrayElements.get(), end, uv);
        u = uv[0];
        v = uv[1];
    };

    // Elements are counted from 1 here; hitNames is read with the same index.
    int first = 1;
    int runStart = -1;
    int runLength = 0;
    for (LSIntersectionData record : targets) {
        int count = record.assignedElements;
        if (runLength > 0) {
            // The run the previous record cut off may begin on this surface.
            int match = -1;
            for (int e = runStart; e < runStart + runLength && match < 0; ++e) {
                if (hitNames.value(e) == record.surfaceName)
                    match = e;
            }
            if (match >= 0) {
                first = match;
                count += runLength;
                if (runLength > 1)
                    multipleHits = true;
            }
            lineEndInPlane(match >= 0 ? match : runStart, record.startU, record.startV);
        }

        runStart = -1;
        runLength = 0;
        for (int e = first; e < first + count; ++e) {
            const QString hit = hitNames.value(e);
            // "<system> - " with nothing after the separator: the line hit nothing.
            if (hit.isEmpty() || hit.endsWith(QLatin1String(" - ")) || hit == record.surfaceName)
                continue;
            if (runStart < 0)
                runStart = e;
            ++runLength;
        }
        if (runStart >= 0) {
            count = runStart + first - 2;
            // A run starting at 5 ends this surface at the line of element 4. A run starting at 1
            // has no element before it, so the end stays.
            if (runStart > 1)
                lineEndInPlane(runStart - 1, record.endU, record.endV);
        }
        record.assignedElements = count;
        newTargets.append(record);
        first += count;
    }
    // Both inputs are used up; callers read the result from newTargets.
    hitNames.clear();
    targets.clear();
}
