// Process-wide registry of named colour lookup tables: the DXF colour index
// table of imported drawings and the jet tables of the pressure maps and
// their legend. Created on first use and never destroyed.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class vtkLookupTable;

class ZynColourTables
{
public:
    static ZynColourTables* GetInstance();

    ZynColourTables(const ZynColourTables&) = delete;
    ZynColourTables& operator=(const ZynColourTables&) = delete;

    // Creates the table `name` ("dxfLookupTable", "parulacolormap",
    // "jetcolormap", "jetMatlabColorMap"; any other name gets VTK's default
    // table). An existing table is kept unless `replace`; a replaced table is
    // released. `count` is read only by the two jet tables.
    void InitializeColourTables(const std::string& name, int count, bool replace);
    // The table of that name, or null; the registry keeps ownership.
    vtkLookupTable* GetColourTable(const std::string& name) const;

    // Row `row` (0 to 255) of the stored jet source and DXF colour index
    // tables (red, green, blue); lookup tables keep them as bytes.
    static void GetJetRow(int row, double rgb[3]);
    static void GetDxfRow(int row, double rgb[3]);

private:
    ZynColourTables() = default;
    ~ZynColourTables() = default;

    std::map<std::string, vtkLookupTable*> m_tables;
};

// Entries 0 .. count - 1 of `table` (sized to count by the caller) get the
// colours of ZynCore::JetColorMap(count), opacity 1. Touches no core state
// but its initialised flag: safe on the GUI thread while a prediction runs.
void FillJetColorLookupTable(uint32_t count, vtkLookupTable* table);
