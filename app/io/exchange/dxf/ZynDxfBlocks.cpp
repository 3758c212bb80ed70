// Block references: each one copies its block's geometry, and that of the
// blocks it inserts, into the layer's one reference polydata.
#include "io/exchange/dxf/ZynDxfBuilder.h"

#include "io/exchange/dxf/ZynDxfPolyData.h"

#include <vtkCellArrayIterator.h>
#include <vtkMath.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ZynDxfPolyData;

namespace {

// The largest value stands for "too many to count": a sum or product that reaches it stays above
// the point bound instead of wrapping round to a small number that would pass.
constexpr std::size_t Saturated = std::numeric_limits<std::size_t>::max();

std::size_t saturatingAdd(std::size_t a, std::size_t b)
{
    return a > Saturated - b ? Saturated : a + b;
}

std::size_t saturatingMultiply(std::size_t a, std::size_t b)
{
    // The zero test keeps the division defined; dividing, unlike multiplying first, cannot
    // overflow.
    return a != 0 && b > Saturated / a ? Saturated : a * b;
}

// MINSERT counts: a plain INSERT (or a count below 1) is one cell.
std::size_t cellCount(const ZynDxfInsertData& data)
{
    // Clamping comes before the cast, since -1 cast first would be huge, and the cast before the
    // product, since 100,000 columns by 100,000 rows overflow an int.
    return saturatingMultiply(std::size_t(std::max(data.columns, 1)), std::size_t(std::max(data.rows, 1)));
}

// One NaN or infinite angle or spacing would spoil every coordinate computed from it, so such a
// value gives way to the fallback.
double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// Copies the cells of `source`, their points through `map`, into `target`.
template <typename Map> void copyCells(vtkPolyData* source, vtkPolyData* target, const Map& map)
{
    const vtkIdType count = source->GetNumberOfPoints();
    vtkDataArray* colours = source->GetPointData()->GetScalars();
    // Taken before any point is added: cell ids count from the start of the source, so with 10
    // points already in the target a source line (0, 1) becomes (10, 11).
    const vtkIdType offset = target->GetNumberOfPoints();
    for (vtkIdType i = 0; i < count; ++i) {
        double p[3];
        source->GetPoint(i, p);
        float placed[3];
        map(p, placed);
        AddPoint(target, placed, colours ? float(colours->GetTuple1(i)) : 255.0f);
    }
    const std::pair<vtkCellArray*, vtkCellArray*> arrays[] = { { source->GetVerts(), target->GetVerts() },
        { source->GetLines(), target->GetLines() }, { source->GetPolys(), target->GetPolys() } };
    std::vector<vtkIdType> shifted;
    for (const auto& array : arrays) {
        if (!array.first || !array.second)
            continue;
        auto cells = vtk::TakeSmartPointer(array.first->NewIterator());
        for (cells->GoToFirstCell(); !cells->IsDoneWithTraversal(); cells->GoToNextCell()) {
            vtkIdType size = 0;
            const vtkIdType* ids = nullptr;
            cells->GetCurrentCell(size, ids);
            shifted.assign(ids, ids + size);
            for (vtkIdType& id : shifted)
                id += offset;
            array.second->InsertNextCell(size, shifted.data());
        }
    }
}

} // namespace

void ZynDxfBuilder::AddInsert(const ZynDxfInsertData& data)
{
    if (m_legacyRules) {
        AddLegacyInsert(data);
        return;
    }
    if (m_inBlock) {
        // Placed with the block that holds it, through that block's reference.
        m_pendingBlock.inserts.push_back(data);
        return;
    }
    // Only blocks already ended are found; a reference that comes before its block draws nothing
    // and is not counted as skipped.
    auto block = m_blocks.find(data.blockName);
    if (block == m_blocks.end() || !block->second)
        return;
    std::vector<std::string> open;
    const std::size_t points = saturatingMultiply(ExpandedPoints(data.blockName, 0, open), cellCount(data));
    // A count of 0 is final unless it was cut short; a cut one goes on, so that the references
    // left out are still counted. Leaving here also keeps an empty reference from taking up one of
    // the drawn layers.
    if (points == 0 && m_cutCounts.count(data.blockName) == 0)
        return;
    // Refused before anything is copied: with 4,999,000 points placed, a reference of 2,000 is
    // skipped while a later one of 500 still fits. m_insertPoints stays within the bound, so the
    // subtraction cannot wrap.
    if (points > MaxDrawingInsertPoints - m_insertPoints) {
        ++m_skippedInsertCount;
        return;
    }
    vtkPolyData* target = LayerInserts();
    if (!target)
        return;
    open.clear();
    PlaceCells(data, nullptr, target, 0, open);
}

// Adds the block's own points and, by recursion, those of its references times their cells: 4 own
// points and a 2 by 3 MINSERT of a 10-point block make 64. Counts are kept by name until EndBlock
// stores another block. If A inserts B and B inserts A, counting A reaches A again, marks both as
// cut and keeps a count for B that lacks A's points.
std::size_t ZynDxfBuilder::ExpandedPoints(const std::string& name, int depth, std::vector<std::string>& open)
{
    auto block = m_blocks.find(name);
    if (block == m_blocks.end() || !block->second)
        return 0;
    auto known = m_expandedPoints.find(name);
    if (known != m_expandedPoints.end())
        return known->second;
    // A reference back into a block being counted, or past the nesting
    // bound, counts nothing: every count is kept, some of them short, which
    // is safe as each placement checks the bound itself.
    auto inProgress = std::find(open.begin(), open.end(), name);
    if (depth > MaxBlockNesting || inProgress != open.end()) {
        m_cutCounts.insert(inProgress, open.end());
        return 0;
    }
    std::size_t points = std::size_t(block->second->GetNumberOfPoints());
    open.push_back(name);
    for (const ZynDxfInsertData& inner : m_blockFrames[name].inserts) {
        const std::size_t innerPoints = ExpandedPoints(inner.blockName, depth + 1, open);
        // A count built on a cut one is short too, so the mark passes up to the holder.
        if (m_cutCounts.count(inner.blockName))
            m_cutCounts.insert(name);
        points = saturatingAdd(points, saturatingMultiply(innerPoints, cellCount(inner)));
        if (points == Saturated)
            break;
    }
    open.pop_back();
    m_expandedPoints[name] = points;
    return points;
}

// With unit factor 1, base (1, 0, 0), scale 2, a quarter turn and position (10, 0, 0), the point
// (3, 0, 0) becomes (10, 4, 0): 2 away from the base, doubled to 4, turned onto y.
ZynDxfBuilder::Placement ZynDxfBuilder::PlacementOf(
    const ZynDxfInsertData& data, const BlockFrame& frame, int row, int column) const
{
    // p -> position + R(rotation) (scale * (p - base)), the MINSERT cell's
    // offset turned with the reference; block points are in metres already.
    const double angle = vtkMath::RadiansFromDegrees(finiteOr(data.rotation, 0.0));
    const double c = std::cos(angle), s = std::sin(angle);
    const double scale[3] = { data.sx, data.sy, data.sz };
    const double u = m_unitFactor;
    const double dx = column * finiteOr(data.columnSpacing, 0.0) * u;
    const double dy = row * finiteOr(data.rowSpacing, 0.0) * u;
    const double base[3] = { frame.base[0] * u, frame.base[1] * u, frame.base[2] * u };
    // The cell offset is turned but not scaled: at 90 degrees, column 2 with spacing 5 moves by
    // (0, 10).
    const double position[3] = { data.x * u + c * dx - s * dy, data.y * u + s * dx + c * dy, data.z * u };
    const double rotation[3][3] = { { c, -s, 0 }, { s, c, 0 }, { 0, 0, 1 } };
    Placement placement;
    for (int i = 0; i < 3; ++i) {
        double shift = position[i];
        for (int j = 0; j < 3; ++j) {
            placement.m[i][j] = rotation[i][j] * scale[j];
            shift -= placement.m[i][j] * base[j];
        }
        placement.m[i][3] = shift;
    }
    return placement;
}

// Charges the bound with this block's own points, copies them and hands nested references to
// PlaceCells, which comes back here one level deeper with the composed map. `open` must leave as
// it came, so that a block refused inside itself can still be placed twice side by side.
void ZynDxfBuilder::PlaceBlock(const std::string& name, const Placement& placement, vtkPolyData* target,
    int depth, std::vector<std::string>& open)
{
    auto block = m_blocks.find(name);
    if (block == m_blocks.end() || !block->second)
        return;
    if (depth > MaxBlockNesting || std::find(open.begin(), open.end(), name) != open.end()) {
        ++m_skippedNestedCount;
        return;
    }
    vtkPolyData* source = block->second;
    const std::size_t own = std::size_t(source->GetNumberOfPoints());
    if (own > MaxDrawingInsertPoints - m_insertPoints) {
        ++m_skippedInsertCount;
        return;
    }
    m_insertPoints += own;
    copyCells(source, target, [&placement](const double p[3], float out[3]) {
        for (int i = 0; i < 3; ++i) {
            const double* row = placement.m[i];
            out[i] = ToFloat(row[0] * p[0] + row[1] * p[1] + row[2] * p[2] + row[3]);
        }
    });
    open.push_back(name);
    for (const ZynDxfInsertData& inner : m_blockFrames[name].inserts) {
        if (m_blockFrames.count(inner.blockName) == 0)
            continue;
        std::vector<std::string> counting;
        if (ExpandedPoints(inner.blockName, 0, counting) == 0 && m_cutCounts.count(inner.blockName) == 0)
            continue;
        if (depth + 1 > MaxBlockNesting
            || std::find(open.begin(), open.end(), inner.blockName) != open.end()) {
            m_skippedNestedCount = saturatingAdd(m_skippedNestedCount, cellCount(inner));
            continue;
        }
        PlaceCells(inner, &placement, target, depth + 1, open);
        if (m_insertPoints == MaxDrawingInsertPoints)
            break;
    }
    open.pop_back();
}

void ZynDxfBuilder::PlaceCells(const ZynDxfInsertData& data, const Placement* outer, vtkPolyData* target,
    int depth, std::vector<std::string>& open)
{
    // The callers have checked that the block exists; operator[] would otherwise create an empty
    // frame. References into a std::map stay valid while the recursion looks up others.
    const BlockFrame& frame = m_blockFrames[data.blockName];
    const int rows = std::max(data.rows, 1), columns = std::max(data.columns, 1);
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Placement local = PlacementOf(data, frame, row, column);
            Placement composed = local;
            if (outer) {
                for (int i = 0; i < 3; ++i) {
                    for (int j = 0; j < 4; ++j) {
                        // Outer after local, so the fourth column also takes the outer shift: an
                        // outer scale of 2 and shift of 10 over a local shift of 3 give 10 + 2 * 3
                        // = 16.
                        double value = j == 3 ? outer->m[i][3] : 0.0;
                        for (int k = 0; k < 3; ++k)
                            value += outer->m[i][k] * local.m[k][j];
                        composed.m[i][j] = value;
                    }
                }
            }
            const std::size_t pointsBefore = m_insertPoints;
            const std::size_t nestedBefore = m_skippedNestedCount;
            const int boundBefore = m_skippedInsertCount;
            PlaceBlock(data.blockName, composed, target, depth, open);
            if (m_skippedInsertCount != boundBefore || m_insertPoints == MaxDrawingInsertPoints)
                return;
            if (m_insertPoints == pointsBefore) {
                // Every cell places alike: one that draws nothing stands for
                // the rest, whose cut references are counted at once.
                const std::size_t placed = std::size_t(row) * std::size_t(columns) + std::size_t(column) + 1;
                // The product includes the present cell, hence the start from nestedBefore: if the
                // first of 6 cells cut one reference, 1 * (6 - 1 + 1) = 6 are added.
                m_skippedNestedCount = saturatingAdd(nestedBefore,
                    saturatingMultiply(m_skippedNestedCount - nestedBefore, cellCount(data) - placed + 1));
                return;
            }
        }
    }
}

void ZynDxfBuilder::AddLegacyInsert(const ZynDxfInsertData& data)
{
    // Legacy drawings: the block where it stands (no base point), scaled,
    // turned about z and moved to the insertion point; references inside
    // blocks are placed at once, and a MINSERT places one cell.
    auto block = m_blocks.find(data.blockName);
    if (block == m_blocks.end() || !block->second)
        return;
    vtkPolyData* source = block->second;
    const vtkIdType count = source->GetNumberOfPoints();
    // Tested before LayerInserts, so a refused reference makes no actor and takes no place among
    // the drawn layers.
    if (std::size_t(count) > MaxDrawingInsertPoints - m_insertPoints) {
        ++m_skippedInsertCount;
        return;
    }
    vtkPolyData* target = LayerInserts();
    if (!target)
        return;
    m_insertPoints += std::size_t(count);
    const double angle = vtkMath::RadiansFromDegrees(finiteOr(data.rotation, 0.0));
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double position[3]
        = { double(data.x) * m_unitFactor, double(data.y) * m_unitFactor, double(data.z) * m_unitFactor };
    // Scale first, then turn: with sx = 2 and 90 degrees, (1, 0, 0) lands at (0, 2, 0) from the
    // insertion point.
    copyCells(source, target, [&](const double p[3], float out[3]) {
        const double x = p[0] * data.sx;
        const double y = p[1] * data.sy;
        out[0] = ToFloat(c * x - s * y + position[0]);
        out[1] = ToFloat(s * x + c * y + position[1]);
        out[2] = ToFloat(p[2] * data.sz + position[2]);
    });
}
