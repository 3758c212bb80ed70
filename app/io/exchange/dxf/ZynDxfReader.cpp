/*
 * Turns a DXF text file into calls on the geometry builder. ReadFile takes two lines at a time, a
 * group code and a value, and passes each pair to ReadEntity, which stores the value until a pair
 * of code 0 or 9 arrives. That pair goes to Boundary, which first completes the entity gathered so
 * far through EndEntity and only then clears the stored values and notes the kind of the next one.
 * An entity therefore reaches the builder one boundary late, and the last one depends on a closing
 * keyword such as EOF. LWPOLYLINE vertices repeat their codes and are gathered in a separate list.
 */
#include "io/exchange/dxf/ZynDxfReader.h"

#include "common/ZynMessageHandler.h"
#include "io/exchange/dxf/ZynDxfBuilder.h"
#include "io/exchange/dxf/ZynDxfPolyData.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <fstream>
#include <locale>
#include <sstream>

namespace {

// Space, tab, line feed and carriage return off both ends.
std::string trimmed(const std::string& text)
{
    // The carriage return matters because files are opened in binary mode: a code line "  0\r" has
    // first and last both at 2 and gives "0". Text of blanks alone gives an empty string.
    const char* blanks = " \t\n\r";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The leading integer as a stream extraction reads it (blanks skipped, a
// sign allowed, the rest ignored; out of range saturates). False without one.
bool leadingInt(const std::string& text, int& value)
{
    const char* p = text.data();
    const char* end = p + text.size();
    // std::from_chars skips no blanks and accepts no plus sign, so both are handled by hand. The
    // cast is needed because std::isspace is undefined for negative char values.
    while (p < end && std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    // The plus is left in place before a minus, so "+-5" fails instead of being read as -5.
    if (p < end && *p == '+' && p + 1 < end && *(p + 1) != '-')
        ++p;
    value = 0;
    const auto result = std::from_chars(p, end, value);
    // On overflow std::from_chars leaves value untouched, so the limit is chosen from the sign:
    // "99999999999" gives INT_MAX and still counts as a number.
    if (result.ec == std::errc::result_out_of_range) {
        value = (p < end && *p == '-') ? INT_MIN : INT_MAX;
        return true;
    }
    return result.ec == std::errc();
}

// The leading number in the C locale (never the environment's: a comma
// locale would read "1.5" as 1); 0 without one.
double leadingDouble(const std::string& text)
{
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    double value = 0.0;
    stream >> value;
    return value;
}

// Longest line read. No group value comes near it; a longer line is taken
// for damage, and reading it whole could exhaust memory.
constexpr std::size_t MaxLineLength = 64 * 1024;

// Line also stands for a last line without a line feed, such as a final "EOF"; the call after it
// returns End.
enum class LineRead { Line, End, TooLong };

// One line without its line feed, as std::getline reads it (End when the
// stream is at its end before the first character), but never more than
// MaxLineLength characters: TooLong stops there.
LineRead readLine(std::streambuf& buffer, std::string& line)
{
    line.clear();
    for (;;) {
        // Reads from the stream buffer directly, so the stream's own state flags are not updated
        // and the end shows only in the return value. After TooLong the rest of the line is still
        // unread, so a caller that went on would lose the pairing of codes and values.
        const int c = buffer.sbumpc();
        if (c == std::char_traits<char>::eof())
            return line.empty() ? LineRead::End : LineRead::Line;
        if (c == '\n')
            return LineRead::Line;
        if (line.size() >= MaxLineLength)
            return LineRead::TooLong;
        line.push_back(char(c));
    }
}

// Keywords that start an entity the reader can complete. The match is exact and case-sensitive; a
// keyword not listed here makes the pending kind ZYN_DXF_NONE, so its values are gathered and then
// dropped.
const std::map<std::string, int>& keywordKinds()
{
    static const std::map<std::string, int> kinds {
        { "LAYER", ZYN_DXF_LAYER },
        { "BLOCK", ZYN_DXF_BLOCK },
        { "ENDBLK", ZYN_DXF_ENDBLK },
        { "POINT", ZYN_DXF_POINT },
        { "LINE", ZYN_DXF_LINE },
        { "POLYLINE", ZYN_DXF_POLYLINE },
        { "LWPOLYLINE", ZYN_DXF_LWPOLYLINE },
        { "VERTEX", ZYN_DXF_VERTEX },
        { "ARC", ZYN_DXF_ARC },
        { "ELLIPSE", ZYN_DXF_ELLIPSE },
        { "CIRCLE", ZYN_DXF_CIRCLE },
        { "INSERT", ZYN_DXF_INSERT },
        { "3DFACE", ZYN_DXF_3DFACE },
        { "SEQEND", ZYN_DXF_SEQEND },
    };
    return kinds;
}

// These keywords only raise the flag behind HasUnsupportedEntities. Within ENTITIES or BLOCKS they
// are counted as skipped as well.
bool isUnsupportedKeyword(const std::string& value)
{
    static const char* const names[] = { "MESH", "POLYFACE MESH", "EXTRUDED SURFACE", "LOFTED SURFACE",
        "REVOLVED SURFACE", "SWEPT SURFACE", "3DSOLID" };
    return std::find(std::begin(names), std::end(names), value) != std::end(names);
}

} // namespace

// True means only that the file could be opened. A truncated or damaged file also returns true, so
// the caller has to ask ReachedEndOfFile before using the drawing.
bool ZynDxfReader::ReadFile(const std::string& path)
{
    m_entityKind = ZYN_DXF_NONE;
    m_endOfFile = false;
    m_section.clear();
    m_sectionNameNext = false;
    // Binary mode keeps the bytes as they are on every platform; the carriage returns this leaves
    // in the lines are removed by trimmed.
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.good())
        return false;
    std::streambuf& buffer = *stream.rdbuf();
    std::string codeLine;
    std::string valueLine;
    // The loop runs to the end of the stream and not just to the EOF keyword, so an over-long line
    // behind that keyword still marks the file as damaged.
    for (;;) {
        const LineRead code = readLine(buffer, codeLine);
        if (code == LineRead::End)
            break;
        // An over-long code line is passed on as the value's result, so one test handles both. If
        // the file ends after a code line, valueLine is empty and the pair is still handled: a
        // lone final "0" completes the pending entity.
        const LineRead value = code == LineRead::TooLong ? code : readLine(buffer, valueLine);
        if (value == LineRead::TooLong) {
            // Damaged: reading stops short of the end-of-file marker, so
            // the drawing is not loaded.
            m_endOfFile = false;
            break;
        }
        int number = 0;
        // leadingInt leaves 0 behind when it finds no number, and code 0 would close the pending
        // entity. With -1 ReadEntity drops the pair, while both lines are consumed and the pairing
        // holds.
        if (!leadingInt(trimmed(codeLine), number))
            number = -1;
        ReadEntity(number, trimmed(valueLine));
    }
    // This warning and the three below appear only for a file that reached its EOF keyword, at
    // most once each per read, with the total that the builder counted.
    if (m_endOfFile && m_builder && m_builder->GetSkippedArcCount() > 0) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QString::number(m_builder->GetSkippedArcCount())
                + QStringLiteral(" Arc(s) exceeding the maximum number of 30000 segments are not loaded"),
            QString(), -1);
    }
    if (m_endOfFile && m_builder && m_builder->GetSkippedInsertCount() > 0) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QString::number(m_builder->GetSkippedInsertCount())
                + QStringLiteral(" block reference(s) beyond the drawing's limit of %1 points are not loaded")
                      .arg(ZynDxfBuilder::MaxDrawingInsertPoints),
            QString(), -1);
    }
    if (m_endOfFile && m_builder && m_builder->GetSkippedLayerCount() > 0) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QString::number(m_builder->GetSkippedLayerCount())
                + QStringLiteral(
                    " layer(s) beyond the drawing's limit of %1 layers with drawing are not loaded")
                      .arg(ZynDxfBuilder::MaxDrawnLayers),
            QString(), -1);
    }
    if (m_endOfFile && m_builder && m_builder->GetSkippedNestedCount() > 0) {
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QString::number(m_builder->GetSkippedNestedCount())
                + QStringLiteral(" block reference(s) that insert a block they lie in, or lie more than %1 "
                                 "blocks deep, are not loaded")
                      .arg(ZynDxfBuilder::MaxBlockNesting),
            QString(), -1);
    }
    return true;
}

void ZynDxfReader::CountSkipped(const std::string& keyword)
{
    // A damaged file could name endless kinds: a hundred are kept, by a
    // name of at most 64 characters.
    const std::string name = keyword.substr(0, 64);
    // Once a hundred names are held, new ones are ignored but the known ones go on counting.
    // Keywords that agree in their first 64 characters share one count.
    auto it = m_skippedEntities.find(name);
    if (it != m_skippedEntities.end())
        ++it->second;
    else if (m_skippedEntities.size() < 100)
        m_skippedEntities.emplace(name, 1);
}

// Scans the file on its own and touches no reader state, so the units can be asked for without a
// reader or a builder.
int ZynDxfReader::ReadHeaderUnits(const std::string& path)
{
    std::ifstream stream(path, std::ios::in | std::ios::binary);
    if (!stream.good())
        return 0;
    std::streambuf& buffer = *stream.rdbuf();
    std::string codeLine, valueLine;
    bool unitsNext = false;
    bool sectionNameNext = false;
    int pairs = 0;
    // Headers hold a few thousand pairs; a file that holds none ends the
    // search at its first other section (or after a bounded number of pairs).
    while (++pairs < 1000000 && readLine(buffer, codeLine) == LineRead::Line
        && readLine(buffer, valueLine) == LineRead::Line) {
        int code = -1;
        if (!leadingInt(trimmed(codeLine), code))
            continue;
        const std::string value = trimmed(valueLine);
        // The unit is taken only from a group 70 that follows the variable's name: the pairs (9,
        // "$INSUNITS") and (70, "6") return 6. Any other numbered pair in between resets
        // unitsNext.
        if (unitsNext && code == 70) {
            int units = 0;
            leadingInt(value, units);
            return units;
        }
        unitsNext = code == 9 && value == "$INSUNITS";
        // Stops at the first ENDSEC or EOF, or as soon as the pair after SECTION names something
        // other than HEADER, so a large drawing without a header is not read through.
        if ((code == 0 && (value == "ENDSEC" || value == "EOF")) || (sectionNameNext && value != "HEADER"))
            return 0;
        sectionNameNext = code == 0 && value == "SECTION";
    }
    return 0;
}

// Codes 0 and 9 both end what was being gathered: 0 starts an entity or a section keyword, 9 names
// a header variable.
void ZynDxfReader::ReadEntity(int code, const std::string& value)
{
    if (code == 0 || code == 9) {
        Boundary(value);
        return;
    }
    // No store for these: a stored -1 would become a header variable's lowest code.
    if (code < 0 || code >= 1100)
        return;
    // Only the pair directly after SECTION can name the section, since the flag is dropped below
    // by whatever pair comes next. A group 2 further on is the name of a block or layer.
    if (m_sectionNameNext && code == 2)
        m_section = value;
    m_sectionNameNext = false;
    // These codes occur once per vertex, and m_codes keeps just the last value of a code, so
    // storing them there would lose all vertices but one.
    if (m_entityKind == ZYN_DXF_LWPOLYLINE
        && (code == 90 || code == 10 || code == 20 || code == 30 || code == 42)) {
        ReadLwPolylineCode(code, value);
        return;
    }
    m_codes[code] = value;
}

// The order matters: the finished entity is completed from m_codes and m_headerVariable before
// they are cleared, and m_entityKind changes last.
void ZynDxfReader::Boundary(const std::string& value)
{
    ZynDxfAttributes attributes;
    // The attributes must be set before EndEntity, because the calls that add geometry do not
    // carry them. AddLayer likewise passes just name and flags, so a layer's colour reaches the
    // builder this way. The defaults 256 and -1 mean "by layer" in DXF.
    attributes.colour = GetInt(62, 256);
    attributes.lineWeight = GetInt(370, -1);
    attributes.layer = GetString(8, "0");
    if (m_builder)
        m_builder->SetAttributes(attributes);
    // Group 60 with value 1 marks an entity as invisible; it is dropped here without reaching the
    // builder.
    if (GetInt(60, 0) != 1) {
        m_elevation = m_entityKind == ZYN_DXF_LWPOLYLINE ? GetDouble(38, 0.0) : GetDouble(30, 0.0);
        EndEntity();
    }
    m_codes.clear();
    m_headerVariable.clear();

    if (!value.empty() && value[0] == '$') {
        m_entityKind = ZYN_DXF_HEADER_VARIABLE;
        m_headerVariable = value;
        return;
    }
    if (value == "EOF")
        m_endOfFile = true;
    m_sectionNameNext = value == "SECTION";
    if (value == "ENDSEC")
        m_section.clear();
    const auto& kinds = keywordKinds();
    auto it = kinds.find(value);
    if (it != kinds.end()) {
        m_entityKind = it->second;
    } else {
        m_entityKind = ZYN_DXF_NONE;
        if (isUnsupportedKeyword(value))
            m_unsupportedEntities = true;
        // Counts keywords that are neither handled nor structural. Other sections are left out
        // because their table entries and objects are not drawing content.
        if ((m_section == "ENTITIES" || m_section == "BLOCKS") && !value.empty() && value != "ENDSEC"
            && value != "EOF" && value != "SECTION")
            CountSkipped(value);
    }
    // With count and index both 0, vertex codes that arrive before group 90 fail the range test in
    // ReadLwPolylineCode and are ignored.
    if (m_entityKind == ZYN_DXF_LWPOLYLINE) {
        // Each LWPOLYLINE starts with no vertices of its own.
        m_lwVertexCount = 0;
        m_lwVertexIndex = 0;
        m_lwVertices.clear();
    }
}

void ZynDxfReader::EndEntity()
{
    // Without a builder nothing is delivered, yet Boundary still follows the sections, counts
    // skipped kinds and notices the EOF keyword.
    if (!m_builder)
        return;
    if (m_codes.count(67) && GetInt(67, 0) == 1)
        return; // paper space
    // Coordinates are narrowed to finite floats here, while radii, angles, ratios and spacings go
    // to the builder as doubles.
    auto f = [this](int code, double defaultValue) {
        return ZynDxfPolyData::ToFloat(GetDouble(code, defaultValue));
    };
    switch (m_entityKind) {
    case ZYN_DXF_LAYER: {
        const std::string name = GetString(2, "");
        if (!name.empty())
            m_builder->AddLayer(name, GetInt(70, 0));
        break;
    }
    case ZYN_DXF_BLOCK: {
        ZynDxfBlockData data;
        data.name = GetString(2, "");
        if (data.name.empty())
            break;
        data.flags = GetInt(70, 0);
        data.bx = f(10, 0), data.by = f(20, 0), data.bz = f(30, 0);
        m_builder->AddBlock(data);
        break;
    }
    case ZYN_DXF_ENDBLK:
        m_builder->EndBlock();
        break;
    case ZYN_DXF_HEADER_VARIABLE:
        CompleteHeaderVariable();
        break;
    case ZYN_DXF_POINT:
        m_builder->AddSnapPoint({ f(10, 0), f(20, 0), f(30, 0) });
        break;
    case ZYN_DXF_LINE:
        m_builder->AddLine({ f(10, 0), f(20, 0), f(30, 0), f(11, 0), f(21, 0), f(31, 0) });
        break;
    case ZYN_DXF_POLYLINE:
        CompletePolyline();
        break;
    case ZYN_DXF_LWPOLYLINE:
        CompleteLwPolyline();
        break;
    case ZYN_DXF_VERTEX:
        CompleteVertex();
        break;
    case ZYN_DXF_ARC: {
        ZynDxfArcData data;
        data.cx = f(10, 0), data.cy = f(20, 0), data.cz = f(30, 0);
        data.ex = f(210, 0), data.ey = f(220, 0), data.ez = f(230, 0);
        data.radius = GetDouble(40, 0);
        data.startAngle = GetDouble(50, 0);
        data.endAngle = GetDouble(51, 0);
        m_builder->AddArc(data);
        break;
    }
    case ZYN_DXF_CIRCLE: {
        ZynDxfCircleData data;
        data.cx = f(10, 0), data.cy = f(20, 0), data.cz = f(30, 0);
        data.ex = f(210, 0), data.ey = f(220, 0), data.ez = f(230, 1);
        data.radius = GetDouble(40, 0);
        m_builder->AddCircle(data);
        break;
    }
    case ZYN_DXF_ELLIPSE: {
        ZynDxfEllipseData data;
        data.cx = f(10, 0), data.cy = f(20, 0), data.cz = f(30, 0);
        data.mx = f(11, 0), data.my = f(21, 0), data.mz = f(31, 0);
        data.ratio = GetDouble(40, 1);
        data.startParameter = GetDouble(41, 0);
        // The default is a full turn in radians, so an ellipse without groups 41 and 42 is closed.
        data.endParameter = GetDouble(42, 6.283185307179586);
        data.ex = f(210, 0), data.ey = f(220, 0), data.ez = f(230, 1);
        m_builder->AddEllipse(data);
        break;
    }
    case ZYN_DXF_INSERT: {
        ZynDxfInsertData data;
        data.blockName = GetString(2, "");
        if (data.blockName.empty())
            break;
        data.x = f(10, 0), data.y = f(20, 0), data.z = f(30, 0);
        data.sx = f(41, 1), data.sy = f(42, 1), data.sz = f(43, 1);
        data.rotation = GetDouble(50, 0);
        // MINSERT counts are 16-bit in the format.
        data.columns = std::min(GetInt(70, 1), 32767);
        data.rows = std::min(GetInt(71, 1), 32767);
        data.columnSpacing = GetDouble(44, 0);
        data.rowSpacing = GetDouble(45, 0);
        m_builder->AddInsert(data);
        break;
    }
    case ZYN_DXF_3DFACE: {
        ZynDxfFaceData data;
        // Corner c uses codes 10, 20 and 30 plus c, so the fourth corner is read from 13, 23 and
        // 33.
        for (int c = 0; c < 4; ++c) {
            data.corners[c][0] = f(10 + c, 0);
            data.corners[c][1] = f(20 + c, 0);
            data.corners[c][2] = f(30 + c, 0);
        }
        m_builder->Add3DFace(data);
        break;
    }
    case ZYN_DXF_SEQEND:
        m_builder->EndSequence();
        break;
    default:
        break;
    }
}

// A header variable does not state its type, so the lowest stored code decides it; the map is
// ordered, which makes begin() that code. An $EXTMIN with groups 10, 20 and 30 becomes a point, an
// $INSUNITS with group 70 an integer. A lowest code from 11 to 39 passes nothing on.
void ZynDxfReader::CompleteHeaderVariable()
{
    if (m_codes.empty())
        return;
    const int c = m_codes.begin()->first;
    if (c <= 9 || c >= 100) {
        m_builder->SetHeaderString(m_headerVariable, GetString(c, ""));
    } else if (c == 10) {
        m_builder->SetHeaderPoint(m_headerVariable, GetDouble(10, 0), GetDouble(20, 0), GetDouble(30, 0));
    } else if (c >= 40 && c <= 59) {
        m_builder->SetHeaderDouble(m_headerVariable, GetDouble(c, 0));
    } else if (c >= 60 && c <= 99) {
        m_builder->SetHeaderInt(m_headerVariable, GetInt(c, 0));
    }
}

void ZynDxfReader::CompletePolyline()
{
    ZynDxfPolylineData data;
    // The number of vertices is not known yet: they follow as VERTEX entities of their own until
    // SEQEND ends the sequence.
    data.vertexCount = 0;
    data.m = GetInt(71, 0);
    data.n = GetInt(72, 0);
    data.flags = GetInt(70, 0);
    m_builder->AddPolyline(data);
}

void ZynDxfReader::CompleteVertex()
{
    const int flags = GetInt(70, 0);
    // Bit 128 without bit 64 marks a face record of a polyface mesh, whose groups 71 to 74 hold
    // vertex numbers instead of a position. Flags of 128 give a face; 192 (128 + 64) is a vertex
    // with coordinates.
    if ((flags & 128) && !(flags & 64)) {
        m_builder->AddPolyfaceFace({ GetInt(71, 0), GetInt(72, 0), GetInt(73, 0), GetInt(74, 0) });
        return;
    }
    ZynDxfVertexData data;
    data.x = ZynDxfPolyData::ToFloat(GetDouble(10, 0));
    data.y = ZynDxfPolyData::ToFloat(GetDouble(20, 0));
    data.z = ZynDxfPolyData::ToFloat(GetDouble(30, 0));
    data.bulge = GetDouble(42, 0);
    m_builder->AddVertex(data);
}

// Replays the gathered vertices through the same builder calls that a POLYLINE with its VERTEX
// entities and SEQEND makes, so the builder sees one kind of sequence.
void ZynDxfReader::CompleteLwPolyline()
{
    ZynDxfPolylineData data;
    data.vertexCount = m_lwVertexCount;
    data.m = GetInt(71, 0);
    data.n = GetInt(72, 0);
    data.flags = GetInt(70, 0);
    m_builder->AddPolyline(data);
    // Limits the loop to the vertices that arrived. With 5 announced and 3 received the index is 2
    // and the count becomes 3, though AddPolyline was already given 5.
    m_lwVertexCount = std::min(m_lwVertexCount, m_lwVertexIndex + 1);
    for (std::int64_t i = 0; i < m_lwVertexCount && i < std::int64_t(m_lwVertices.size()); ++i) {
        const LwVertex& v = m_lwVertices[std::size_t(i)];
        m_builder->AddVertex({ ZynDxfPolyData::ToFloat(v.x), ZynDxfPolyData::ToFloat(v.y),
            ZynDxfPolyData::ToFloat(v.z), v.bulge });
    }
    // LWPOLYLINE has no SEQEND in the file, so the sequence is closed here.
    m_builder->EndSequence();
}

void ZynDxfReader::ReadLwPolylineCode(int code, const std::string& value)
{
    // The announced count is only a limit and reserves no memory, so a huge number in a damaged
    // file costs nothing. The index starts at -1 so that the first group 10 moves it to 0.
    if (code == 90) {
        int count = 0;
        leadingInt(value, count);
        m_lwVertexCount = count;
        m_lwVertices.clear();
        m_lwVertexIndex = -1;
        return;
    }
    // Group 10 opens a vertex; groups 20, 30 and 42 then fill the same one. The index stops at
    // count - 1, so a count of 3 never stores more than 3 vertices, and a zero or negative count
    // stores none.
    if (code == 10 && m_lwVertexIndex < m_lwVertexCount - 1) {
        ++m_lwVertexIndex;
        if (m_lwVertexIndex >= std::int64_t(m_lwVertices.size()))
            m_lwVertices.emplace_back();
    }
    if (m_lwVertexIndex < 0 || m_lwVertexIndex >= m_lwVertexCount
        || m_lwVertexIndex >= std::int64_t(m_lwVertices.size()))
        return;
    LwVertex& vertex = m_lwVertices[std::size_t(m_lwVertexIndex)];
    switch (code) {
    case 10:
        vertex.x = leadingDouble(value);
        break;
    case 20:
        vertex.y = leadingDouble(value);
        break;
    case 30:
        vertex.z = m_elevation;
        break;
    case 42:
        vertex.bulge = leadingDouble(value);
        break;
    default:
        break;
    }
}

// The default applies only when the code is absent. A value that is present but holds no number
// gives 0: a missing group 62 reads as 256 in Boundary, an unreadable one as 0.
int ZynDxfReader::GetInt(int code, int defaultValue) const
{
    auto it = m_codes.find(code);
    if (it == m_codes.end())
        return defaultValue;
    int value = 0;
    leadingInt(it->second, value);
    return value;
}

double ZynDxfReader::GetDouble(int code, double defaultValue) const
{
    auto it = m_codes.find(code);
    return it == m_codes.end() ? defaultValue : leadingDouble(it->second);
}

std::string ZynDxfReader::GetString(int code, const std::string& defaultValue) const
{
    auto it = m_codes.find(code);
    return it == m_codes.end() ? defaultValue : it->second;
}
