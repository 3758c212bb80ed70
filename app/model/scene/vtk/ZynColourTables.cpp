/*
 * Turns rows of red, green and blue into VTK lookup tables and files them by name. The DXF and jet
 * sources are 256-row arrays, built on first use and then shared by the table builder and the
 * static row readers. InitializeColourTables has buildTable pick the recipe by name and keeps the
 * new table's reference in the registry. GetColourTable only looks up, so a name gives null until
 * it has been initialised.
 */
#include "model/scene/vtk/ZynColourTables.h"

#include "prediction/core/ZynNumericArray.h"
#include "prediction/core/ZynSignalUtilities.h"

#include <vtkLookupTable.h>
#include <vtkMath.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Row = std::array<double, 3>;
using Table = std::array<Row, 256>;

// Half-up to four decimals; the small offset keeps products such as
// 0.65 × 0.625 (0.40625 in exact arithmetic) rounding up.
double round4(double value)
{
    // 0.40625 becomes 4062.5, then 4063.0000001, and floor gives 0.4063; a product a hair below
    // 4062.5 would drop to 0.4062 without the offset.
    return std::floor(value * 10000.0 + 0.5 + 1e-7) / 10000.0;
}

// The DXF colour index table: rows 0 to 9 and 250 to 255 fixed, rows 10 to
// 249 ten shades of 24 hues 15 degrees apart.
Table buildDxfTable()
{
    Table table {};
    const Row fixed[10] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 1, 1 }, { 0, 0, 1 },
        { 1, 0, 1 }, { 1, 1, 1 }, { 0.5, 0.5, 0.5 }, { 0.75, 0.75, 0.75 } };
    for (int i = 0; i < 10; ++i)
        table[size_t(i)] = fixed[i];
    const double greys[6] = { 0.33, 0.464, 0.598, 0.732, 0.866, 1.0 };
    for (int i = 0; i < 6; ++i)
        table[size_t(250 + i)] = { greys[i], greys[i], greys[i] };

    const double factors[5] = { 1.0, 0.65, 0.5, 0.3, 0.15 };
    for (int hue = 0; hue < 24; ++hue) {
        double full[3];
        vtkMath::HSVToRGB(hue * 15.0 / 360.0, 1.0, 1.0, &full[0], &full[1], &full[2]);
        for (int shade = 0; shade < 10; ++shade) {
            const bool pale = shade % 2 == 1;
            const double factor = factors[shade / 2];
            // Even shades are the pure hue, odd ones its mean with white, each pair darkened by
            // one factor. Hue 2 (30 degrees, full = 1, 0.5, 0) with shade 3 lands in row 33 as (1,
            // 0.75, 0.5) * 0.65 = (0.65, 0.4875, 0.325).
            Row& row = table[size_t(10 + hue * 10 + shade)];
            for (int c = 0; c < 3; ++c)
                row[size_t(c)] = round4((pale ? 0.5 + 0.5 * full[c] : full[c]) * factor);
        }
    }
    return table;
}

// The classic 256-row jet map: a ramp u of 64 rising steps, 63 ones and 64
// falling steps laid over green, with red 64 rows later and blue 64 earlier.
Table buildJetTable()
{
    Table table {};
    constexpr int n = 64;
    for (int k = 1; k <= 3 * n - 1; ++k) {
        const double u = k <= n ? double(k) / n : (k < 2 * n ? 1.0 : double(3 * n - k) / n);
        // Channel positions count from 1, and those off either end are dropped. Blue reaches
        // position 1 at k = 33, so row 0 is (0, 0, 0.5156); red reaches 256 at k = 160, so row 255
        // is (0.5, 0, 0).
        const int g = n / 2 + k;
        const int channels[3] = { g + n, g, g - n };
        for (int c = 0; c < 3; ++c) {
            if (channels[c] >= 1 && channels[c] <= 256)
                table[size_t(channels[c] - 1)][size_t(c)] = round4(u);
        }
    }
    return table;
}

const Table& dxfTable()
{
    static const Table table = buildDxfTable();
    return table;
}

const Table& jetTable()
{
    static const Table table = buildJetTable();
    return table;
}

void fillFromRows(vtkLookupTable* lut, const Table& rows)
{
    lut->SetNumberOfTableValues(256);
    lut->Build();
    for (int i = 0; i < 256; ++i) {
        const Row& row = rows[size_t(i)];
        lut->SetTableValue(i, row[0], row[1], row[2], 1.0);
    }
    // Build does not regenerate a table whose entries were set by hand after the last build, so
    // the rows just written stay.
    lut->Build();
}

vtkLookupTable* buildTable(const std::string& name, int count)
{
    vtkLookupTable* lut = vtkLookupTable::New();
    if (name == "dxfLookupTable") {
        fillFromRows(lut, dxfTable());
    } else if (name == "parulacolormap") {
        // Only the map's end rows are known here: a linear ramp between
        // them, not the real map (nothing reads this table yet).
        const Row first { 0.2081, 0.1663, 0.5292 }, last { 0.9763, 0.9831, 0.0538 };
        Table ramp {};
        for (int i = 0; i < 256; ++i) {
            for (int c = 0; c < 3; ++c)
                ramp[size_t(i)][size_t(c)]
                    = first[size_t(c)] + (last[size_t(c)] - first[size_t(c)]) * i / 255.0;
        }
        fillFromRows(lut, ramp);
    } else if (name == "jetcolormap") {
        // A count below 1 leaves VTK's default table.
        if (count >= 1) {
            lut->SetNumberOfTableValues(count);
            lut->SetNumberOfColors(count);
            lut->Build();
            // Takes evenly spaced rows from the first on: 10 colours give step 25 and rows 0 to
            // 225. (count - 1) * step stays below 256, so the row index is in range.
            const int step = 256 / count;
            for (int i = 0; i < count; ++i) {
                const Row& row = jetTable()[size_t(i * step)];
                lut->SetTableValue(i, row[0], row[1], row[2], 1.0);
            }
            lut->Build();
        }
    } else if (name == "jetMatlabColorMap") {
        if (count >= 1) {
            lut->SetNumberOfTableValues(count);
            lut->SetNumberOfColors(count);
            // Two to six colours come from VTK's own ramp, hue 0.667 (blue) to 0 (red), which must
            // be set before Build reads it. Any other count takes the colours of JetColorMap.
            if (count >= 2 && count <= 6) {
                lut->SetHueRange(0.667, 0.0);
                lut->Build();
            } else {
                lut->Build();
                FillJetColorLookupTable(uint32_t(count), lut);
                lut->Build();
            }
        }
    }
    return lut;
}

} // namespace

ZynColourTables* ZynColourTables::GetInstance()
{
    static ZynColourTables* instance = new ZynColourTables();
    return instance;
}

namespace {

void copyRow(const Table& table, int row, double rgb[3])
{
    // Rows outside the table are clamped: -5 reads row 0, 300 reads row 255.
    const Row& source = table[size_t(std::min(255, std::max(0, row)))];
    for (int c = 0; c < 3; ++c)
        rgb[c] = source[size_t(c)];
}

} // namespace

void ZynColourTables::GetJetRow(int row, double rgb[3])
{
    copyRow(jetTable(), row, rgb);
}

void ZynColourTables::GetDxfRow(int row, double rgb[3])
{
    copyRow(dxfTable(), row, rgb);
}

// An existing table is not checked against `count`: asking for 20 colours after 10 keeps the 10
// unless `replace` is set. Replacing gives up the registry's reference, so a pointer got earlier
// from GetColourTable is valid afterwards only if its user holds a reference of its own.
void ZynColourTables::InitializeColourTables(const std::string& name, int count, bool replace)
{
    auto it = m_tables.find(name);
    if (it != m_tables.end() && !replace)
        return;
    vtkLookupTable* table = buildTable(name, count);
    if (it != m_tables.end()) {
        it->second->Delete();
        it->second = table;
    } else {
        m_tables.emplace(name, table);
    }
}

vtkLookupTable* ZynColourTables::GetColourTable(const std::string& name) const
{
    auto it = m_tables.find(name);
    return it == m_tables.end() ? nullptr : it->second;
}

void FillJetColorLookupTable(uint32_t count, vtkLookupTable* table)
{
    if (!table)
        return;
    ZynCore::ZynNumericArray* handle = nullptr;
    ZynCore::InitArray(handle, 2);
    ZynCore::ZynArrayPtr colours(handle);
    ZynCore::JetColorMap(count, *colours);
    const int64_t rows = colours->extents[0];
    const double* J = ZynCore::ArrayData<const double>(*colours);
    // The array is stored column after column: with 8 rows, entry 3 takes red from J[3], green
    // from J[11] and blue from J[19].
    for (int64_t j = 0; j < rows; ++j)
        table->SetTableValue(static_cast<vtkIdType>(j), J[j], J[j + rows], J[j + 2 * rows], 1.0);
}
