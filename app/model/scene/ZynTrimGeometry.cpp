/*
 * Cuts an outline wherever another outline's edges cross it and appends the resulting stretches to
 * the caller's list as polydata pieces. Both splitters first check their input, then turn point
 * lists into float segments, test these against every cutter edge and hand the results to one
 * helper that builds the pieces. The polyline splitter works on a flat segment list in which a cut
 * replaces one segment by two neighbours. The closed-curve splitter works on runs of segments and
 * keeps cutting the remaining run until nothing crosses it. No state outlives a call, and entries
 * already in the caller's list stay there.
 */
#include "model/scene/ZynTrimGeometry.h"

#include "common/ZynLogWriter.h"

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>

#include <cstdint>

namespace {

struct Segment
{
    // The direction matters: (x1, y1) to (x2, y2) follows the outline's point order, which the
    // splitters rely on when they join stretches.
    float x1, y1, x2, y2;
    // Set to 1 by the polyline splitter on both halves of a cut segment, and then used as the
    // piece's pickable value.
    std::uint8_t flag;
};

using Segments = std::vector<Segment>;

struct Edge
{
    float a[2], b[2];
};

// Consecutive point pairs of a data set in x and y, and the closing pair.
std::vector<Edge> EdgesOf(vtkPolyData* data, bool closed)
{
    std::vector<Edge> edges;
    vtkPoints* points = data->GetPoints();
    const vtkIdType count = points ? points->GetNumberOfPoints() : 0;
    const auto edge = [points](vtkIdType i, vtkIdType j) {
        // GetPoint returns a pointer into a buffer that the next GetPoint call overwrites, so the
        // first point is copied before the second is fetched.
        const double* p = points->GetPoint(i);
        Edge e;
        e.a[0] = float(p[0]);
        e.a[1] = float(p[1]);
        p = points->GetPoint(j);
        e.b[0] = float(p[0]);
        e.b[1] = float(p[1]);
        return e;
    };
    // Writing the bound as i + 1 < count yields no edge for zero or one point.
    for (vtkIdType i = 0; i + 1 < count; ++i)
        edges.push_back(edge(i, i + 1));
    // With a single point the closing edge runs from the point to itself. Its determinant is zero
    // in the intersection test, so it cuts nothing.
    if (closed && count > 0)
        edges.push_back(edge(count - 1, 0));
    return edges;
}

// 27 or 33 when the data cannot be split, else 0.
int CheckData(vtkPolyData* cutter, vtkPolyData* outline)
{
    // The null test has to come first because the second test calls into both data sets. Callers
    // return the code before they append a piece.
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    if (!cutter || !outline) {
        log->WriteLog(ZYN_LOG_ERROR, QStringLiteral("Either of the data is NULL"));
        return ZYN_TRIM_NULL_DATA;
    }
    if (cutter->GetNumberOfPoints() == 0 || outline->GetNumberOfPoints() == 0) {
        log->WriteLog(ZYN_LOG_ERROR, QStringLiteral("One of the data set is having zero number of points"));
        return ZYN_TRIM_EMPTY_DATA;
    }
    return ZYN_TRIM_DONE;
}

// The cutter edge is P1P2, the segment Q1Q2.
bool Cut(const Edge& edge, const Segment& segment, float& x, float& y)
{
    const float q1[2] = { segment.x1, segment.y1 };
    const float q2[2] = { segment.x2, segment.y2 };
    double px = 0.0, py = 0.0;
    // On a miss x and y stay untouched. On a hit the point is narrowed to float, so both halves of
    // a cut store exactly the same end point.
    if (!IntersectSegments2D(edge.a, edge.b, q1, q2, px, py))
        return false;
    x = float(px);
    y = float(py);
    return true;
}

std::unique_ptr<ZynTrimPiece> PieceOf(const Segments& segments, int pickable)
{
    // Each segment brings its own two points, so n segments give 2n points and n line cells; a
    // corner shared by neighbours is stored twice.
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> lines;
    for (const Segment& s : segments) {
        const vtkIdType a = points->InsertNextPoint(s.x1, s.y1, 0.0);
        const vtkIdType b = points->InsertNextPoint(s.x2, s.y2, 0.0);
        const vtkIdType ids[2] = { a, b };
        lines->InsertNextCell(2, ids);
    }
    auto piece = std::make_unique<ZynTrimPiece>();
    piece->polyData = vtkSmartPointer<vtkPolyData>::New();
    piece->polyData->SetPoints(points);
    piece->polyData->SetLines(lines);
    piece->pickable = pickable;
    return piece;
}

} // namespace

bool IntersectSegments2D(
    const float p1[2], const float p2[2], const float q1[2], const float q2[2], double& x, double& y)
{
    // Solves P1 + t * (P2 - P1) = Q1 + u * (Q2 - Q1). For P from (0, 0) to (2, 0) and Q from (1,
    // -1) to (1, 1), d is 4, t and u are both 0.5, and the result is (1, 0).
    const float dx = p2[0] - p1[0], dy = p2[1] - p1[1];
    const float ex = q2[0] - q1[0], ey = q2[1] - q1[1];
    const float fx = p1[0] - q1[0], fy = p1[1] - q1[1];
    const float d = dx * ey - dy * ex;
    // Besides parallel segments this catches overlapping collinear ones and zero-length ones, and
    // it protects the divisions below.
    if (d == 0.0f)
        return false;
    const float t = (fy * ex - fx * ey) / d;
    const float u = (fy * dx - fx * dy) / d;
    // The ranges include both ends, so segments that merely touch at an end point meet. The
    // splitters must therefore step past a fresh cut point themselves.
    if (t < 0.0f || t > 1.0f || u < 0.0f || u > 1.0f)
        return false;
    x = double(p1[0] + t * dx);
    y = double(p1[1] + t * dy);
    return true;
}

int SplitPolylineForTrim(
    vtkPolyData* cutter, vtkPolyData* outline, ZynTrimPieces& pieces, bool cutterClosed, bool outlineClosed)
{
    if (const int check = CheckData(cutter, outline); check != ZYN_TRIM_DONE)
        return check;

    Segments segments;
    for (const Edge& e : EdgesOf(outline, outlineClosed))
        segments.push_back({ e.a[0], e.a[1], e.b[0], e.b[1], 0 });

    bool found = false;
    for (const Edge& edge : EdgesOf(cutter, cutterClosed)) {
        // The size is read again on each pass because a cut lengthens the list. Later cutter edges
        // see the halves made by earlier ones: a segment from x = 0 to 4 cut at 1 and then at 3
        // ends up as 0-1, 1-4 and finally 0-1, 1-3, 3-4.
        for (size_t j = 0; j < segments.size();) {
            float x = 0.0f, y = 0.0f;
            if (!Cut(edge, segments[j], x, y)) {
                ++j;
                continue;
            }
            // Copied because the slot is overwritten next while the second half still needs the
            // old end point.
            const Segment whole = segments[j];
            segments[j] = { whole.x1, whole.y1, x, y, 1 };
            segments.insert(
                segments.begin() + std::ptrdiff_t(j) + 1, Segment { x, y, whole.x2, whole.y2, 1 });
            // Both halves touch this edge at the cut point and would count as cut again, so the
            // scan moves on to the segment after them.
            j += 2;
            found = true;
        }
    }
    // Each segment becomes a piece of its own, even between uncut neighbours, in the order of the
    // outline.
    for (const Segment& s : segments)
        pieces.push_back(PieceOf({ s }, s.flag));
    return found ? ZYN_TRIM_DONE : ZYN_TRIM_NO_INTERSECTION;
}

int SplitClosedCurveForTrim(
    vtkPolyData* cutter, vtkPolyData* curve, ZynTrimPieces& pieces, bool cutterClosed, bool /*curveClosed*/)
{
    if (const int check = CheckData(cutter, curve); check != ZYN_TRIM_DONE)
        return check;

    // The last point repeats the first and is not used.
    vtkPoints* points = curve->GetPoints();
    const vtkIdType count = points->GetNumberOfPoints();
    Segments all;
    const auto add = [&all, points](vtkIdType i, vtkIdType j) {
        // The first point is copied to floats before the second call reuses the buffer behind the
        // returned pointer.
        const double* a = points->GetPoint(i);
        const float a0 = float(a[0]), a1 = float(a[1]);
        const double* b = points->GetPoint(j);
        all.push_back({ a0, a1, float(b[0]), float(b[1]), 0 });
    };
    // Five points, the fifth repeating the first, give segments 0-1, 1-2, 2-3 and the closing 3-0.
    // With fewer than three points the list stays empty, and the call returns 0 without adding a
    // piece.
    if (count >= 3) {
        for (vtkIdType i = 0; i + 2 < count; ++i)
            add(i, i + 1);
        add(count - 2, 0);
    }

    struct Group
    {
        Segments segments;
        // True once the group needs no further search for cuts; a cut sets it back to false on the
        // remainder.
        bool processed = false;
    };
    // Group 0 is always the stretch still to be searched. Finished stretches are appended behind
    // it in curve order, so group 1 is the one that starts at the curve's first point.
    std::vector<Group> groups { Group { all, false } };
    const std::vector<Edge> edges = EdgesOf(cutter, cutterClosed);

    // Each round makes at most one cut, because a cut replaces the segments being scanned. The
    // loop ends after a round that finds none and leaves group 0 processed.
    for (;;) {
        size_t g = 0;
        while (g < groups.size() && groups[g].processed)
            ++g;
        if (g == groups.size())
            break;
        groups[g].processed = true;
        // A remainder starts at the previous cut point: its first segment is not cut again.
        const size_t start = groups.size() == 1 ? 0 : 1;
        bool cut = false;
        for (size_t s = start; s < groups[g].segments.size() && !cut; ++s) {
            const Segment segment = groups[g].segments[s];
            for (const Edge& edge : edges) {
                float x = 0.0f, y = 0.0f;
                if (!Cut(edge, segment, x, y))
                    continue;
                Group head;
                // A cut in segment s gives the head everything before s plus the part of s up to
                // the cut; the tail gets the rest of s and everything after it. Both are copied
                // out before group 0 is overwritten.
                head.segments.assign(
                    groups[g].segments.begin(), groups[g].segments.begin() + std::ptrdiff_t(s));
                head.segments.push_back({ segment.x1, segment.y1, x, y, 0 });
                head.processed = true;
                Segments tail { { x, y, segment.x2, segment.y2, 0 } };
                tail.insert(
                    tail.end(), groups[g].segments.begin() + std::ptrdiff_t(s) + 1, groups[g].segments.end());
                groups[g].segments = std::move(tail);
                groups[g].processed = false;
                // Appending may move the groups in memory, which is why they are addressed by
                // index and the current segment is held as a copy.
                groups.push_back(std::move(head));
                cut = true;
                break;
            }
        }
    }

    // An odd count of three or more: the tail after the last cut and the head
    // before the first one are one piece through the curve's first point.
    if (groups.size() >= 3 && groups.size() % 2 == 1) {
        // Two cuts leave three groups: the tail, the first head and the middle stretch. The tail
        // ends where the first head starts, so appending in this order keeps the run continuous
        // and two pieces remain. A single cut leaves two groups and no merge.
        groups[0].segments.insert(
            groups[0].segments.end(), groups[1].segments.begin(), groups[1].segments.end());
        groups.erase(groups.begin() + 1);
    }
    // Without a crossing the whole curve comes out as one pickable piece, and the result is still
    // 0.
    for (const Group& group : groups) {
        if (!group.segments.empty())
            pieces.push_back(PieceOf(group.segments, 1));
    }
    return ZYN_TRIM_DONE;
}
