// Reads a DXF drawing in its text form, one (group code, value) pair at a
// time, and hands each completed entity to the geometry builder.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ZynDxfBuilder;

// Kind of the entity being gathered, from the keyword that started it.
enum ZynDxfEntityKind : int {
    ZYN_DXF_NONE = 0,
    ZYN_DXF_LAYER = 1,
    ZYN_DXF_BLOCK = 2,
    ZYN_DXF_ENDBLK = 3,
    ZYN_DXF_HEADER_VARIABLE = 6,
    ZYN_DXF_POINT = 100,
    ZYN_DXF_LINE = 101,
    ZYN_DXF_POLYLINE = 102,
    ZYN_DXF_LWPOLYLINE = 103,
    ZYN_DXF_VERTEX = 104,
    ZYN_DXF_ARC = 108,
    ZYN_DXF_CIRCLE = 109,
    ZYN_DXF_ELLIPSE = 110,
    ZYN_DXF_INSERT = 111,
    ZYN_DXF_3DFACE = 122,
    ZYN_DXF_SEQEND = 125
};

class ZynDxfReader
{
public:
    ZynDxfReader() = default;

    ZynDxfReader(const ZynDxfReader&) = delete;
    ZynDxfReader& operator=(const ZynDxfReader&) = delete;

    // The builder that receives the geometry (not owned).
    void SetBuilder(ZynDxfBuilder* builder) { m_builder = builder; }
    // Reads the whole file; false when it cannot be opened. Afterwards
    // warns once when arcs were too long to draw.
    bool ReadFile(const std::string& path);
    // The "$INSUNITS" of the file's HEADER section (read up to the end of
    // that section only); 0 when the file has none or cannot be read.
    static int ReadHeaderUnits(const std::string& path);
    // Meshes, surfaces or solids were met (they are not read).
    bool HasUnsupportedEntities() const { return m_unsupportedEntities; }
    // Entities of the ENTITIES and BLOCKS sections that are not drawn (text,
    // splines, meshes, solids and the rest), counted by keyword.
    const std::map<std::string, int>& GetSkippedEntities() const { return m_skippedEntities; }
    // The "EOF" keyword was met: a file without it ends early (truncated).
    // A line over 64 KiB stops reading as damage, and this is false.
    bool ReachedEndOfFile() const { return m_endOfFile; }

    // Handles one pair; a code below 0 (a code line without a number) or of
    // 1100 or more is dropped.
    void ReadEntity(int code, const std::string& value);

    // Stored values of the pending entity, read in the C locale as a stream
    // extraction does (leading number, the rest ignored; 0 without one).
    int GetInt(int code, int defaultValue) const;
    double GetDouble(int code, double defaultValue) const;
    std::string GetString(int code, const std::string& defaultValue) const;

private:
    struct LwVertex
    {
        double x = 0, y = 0, z = 0, bulge = 0;
    };

    void Boundary(const std::string& value);
    void CountSkipped(const std::string& keyword);
    void EndEntity();
    void CompleteHeaderVariable();
    void CompletePolyline();
    void CompleteVertex();
    void CompleteLwPolyline();
    void ReadLwPolylineCode(int code, const std::string& value);

    int m_entityKind = ZYN_DXF_NONE;
    std::map<int, std::string> m_codes;
    std::string m_headerVariable;
    bool m_unsupportedEntities = false;
    std::map<std::string, int> m_skippedEntities;
    std::string m_section; // name of the section being read
    bool m_sectionNameNext = false;
    bool m_endOfFile = false;
    double m_elevation = 0.0;
    // LWPOLYLINE vertices: the list grows as vertices arrive, never beyond
    // the count announced by group 90.
    std::int64_t m_lwVertexCount = 0;
    std::int64_t m_lwVertexIndex = 0;
    std::vector<LwVertex> m_lwVertices;
    ZynDxfBuilder* m_builder = nullptr;
};
