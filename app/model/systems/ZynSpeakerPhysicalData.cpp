/*
 * Turns the text of a ".phy" file into a record of points, lengths and weights in metric units.
 * Parse splits the text into lines and looks up the part before the colon in a table that ties
 * each key to a record member and a unit; readField then converts the numbers and writes them
 * there. Unknown keys are skipped, a line without a colon ends the reading, and a value that is
 * not finite refuses the whole file. GetAnchorPoint picks a point of the finished record by its
 * enumerator.
 */
#include "model/systems/ZynSpeakerPhysicalData.h"

#include "common/ZynLogWriter.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace {

// Files hold inches and pounds, records millimetres and kilograms: lengths are multiplied by the
// first factor, weights divided by the second.
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPoundsPerKilogram = 2.2046232402;

// Decides how many numbers a value has and how they are converted: the point and triple kinds take
// three, the others one.
enum class FieldKind { PointInches, LengthInches, Pounds, Raw, RawTriple, Version };

// One row of the key table. kind must agree with the pointer that is set, because readField
// follows point or scalar by kind without a null check; Version uses neither.
struct Field
{
    FieldKind kind;
    ZynPoint3 ZynSpeakerPhysicalData::*point = nullptr;
    double ZynSpeakerPhysicalData::*scalar = nullptr;
    bool versionedOnly = false;
};

using R = ZynSpeakerPhysicalData;

Field pointField(ZynPoint3 R::*member, bool versionedOnly = false)
{
    return Field { FieldKind::PointInches, member, nullptr, versionedOnly };
}

Field scalarField(FieldKind kind, double R::*member)
{
    return Field { kind, nullptr, member, false };
}

// Keys match by exact spelling, case and blanks included. Parse skips a key without a row and
// gives no message, so a new record member stays unfilled until it is listed here.
const QHash<QByteArray, Field>& fieldTable()
{
    static const QHash<QByteArray, Field> table = {
        { "LRP-FC-RP1", pointField(&R::LRP_FC_RP1) },
        { "LRP-FC-RP2", pointField(&R::LRP_FC_RP2) },
        { "LRP-FC-RP3", pointField(&R::LRP_FC_RP3) },
        { "LRP-FC-RP4", pointField(&R::LRP_FC_RP4) },
        { "LRP-FCT", pointField(&R::LRP_FCT) },
        { "LRP-FCB", pointField(&R::LRP_FCB) },
        { "LRP-MCT", pointField(&R::LRP_MCT) },
        { "LRP-MCB", pointField(&R::LRP_MCB) },
        { "LRP-RCT", pointField(&R::LRP_RCT) },
        { "LRP-RCB", pointField(&R::LRP_RCB) },
        { "GRP-B-AP1", pointField(&R::GRP_B_AP1) },
        { "CoG", pointField(&R::CoG) },
        { "Weight", scalarField(FieldKind::Pounds, &R::Weight) },
        { "GRP-B-AP2", pointField(&R::GRP_B_AP2) },
        { "GRP-T-AP1", pointField(&R::GRP_T_AP1) },
        { "GRP-T-AP2", pointField(&R::GRP_T_AP2) },
        { "GRP-B-AP3", pointField(&R::GRP_B_AP3) },
        { "GRP-B-AP4", pointField(&R::GRP_B_AP4) },
        { "GRP-FOSB-AP1", pointField(&R::GRP_FOSB_AP1, true) },
        { "GRP-FOSB-AP2", pointField(&R::GRP_FOSB_AP2, true) },
        { "GRP-FOSB-AP3", pointField(&R::GRP_FOSB_AP3, true) },
        { "GRP-FOSB-AP4", pointField(&R::GRP_FOSB_AP4, true) },
        { "LRP-RC-RP1", pointField(&R::LRP_RC_RP1) },
        { "LRP-RC-RP2", pointField(&R::LRP_RC_RP2) },
        { "CRDM", pointField(&R::CRDM) },
        { "LRP-FC", pointField(&R::LRP_FC) },
        { "FoL", pointField(&R::FoL) },
        { "EC-MC100", scalarField(FieldKind::Raw, &R::EC_MC100) },
        { "EC-MC115", scalarField(FieldKind::Raw, &R::EC_MC115) },
        { "EC-MC230", scalarField(FieldKind::Raw, &R::EC_MC230) },
        { "CL-XYZ", Field { FieldKind::RawTriple, &R::CL_XYZ, nullptr, false } },
        { "phy file version", Field { FieldKind::Version, nullptr, nullptr, true } },
        { "LAP-FLT", pointField(&R::LAP_FLT) },
        { "LAP-FCT", pointField(&R::LAP_FCT) },
        { "LAP-FRT", pointField(&R::LAP_FRT) },
        { "LAP-FLB", pointField(&R::LAP_FLB) },
        { "LAP-FCB", pointField(&R::LAP_FCB) },
        { "LAP-FRB", pointField(&R::LAP_FRB) },
        { "LAP-RLT", pointField(&R::LAP_RLT) },
        { "LAP-RCT", pointField(&R::LAP_RCT) },
        { "LAP-RRT", pointField(&R::LAP_RRT) },
        { "LAP-RLB", pointField(&R::LAP_RLB) },
        { "LAP-RCB", pointField(&R::LAP_RCB) },
        { "LAP-RRB", pointField(&R::LAP_RRB) },
        { "GRP-FLM", pointField(&R::GRP_FLM) },
        { "GRP-FRM", pointField(&R::GRP_FRM) },
        { "GRP-RLM", pointField(&R::GRP_RLM) },
        { "GRP-RRM", pointField(&R::GRP_RRM) },
        { "Front Height", scalarField(FieldKind::LengthInches, &R::FrontHeight) },
        { "Rear Height", scalarField(FieldKind::LengthInches, &R::RearHeight) },
        { "Depth", scalarField(FieldKind::LengthInches, &R::Depth) },
        { "Front Width", scalarField(FieldKind::LengthInches, &R::FrontWidth) },
        { "Rear Width", scalarField(FieldKind::LengthInches, &R::RearWidth) },
        { "LRP-DDF-RP1", pointField(&R::LRP_DDF_RP1) },
        { "LRP-DDF-RP2", pointField(&R::LRP_DDF_RP2) },
        { "LRP-DDF-RP3", pointField(&R::LRP_DDF_RP3) },
        { "LRP-PUF-RP1", pointField(&R::LRP_PUF_RP1) },
        { "LRP-PUF-RP2", pointField(&R::LRP_PUF_RP2) },
        { "LRP-PUR-RP1", pointField(&R::LRP_PUR_RP1) },
        { "LRP-PUR-RP2", pointField(&R::LRP_PUR_RP2) },
        { "LBP-001", pointField(&R::LBP_001) },
        { "LBP-002", pointField(&R::LBP_002) },
        { "LBP-003", pointField(&R::LBP_003) },
        { "LBP-004", pointField(&R::LBP_004) },
        { "LBC-001", pointField(&R::LBC_001) },
        { "LBC-002", pointField(&R::LBC_002) },
        { "LBC-003", pointField(&R::LBC_003) },
        { "LBC-004", pointField(&R::LBC_004) },
        { "LBC-005", pointField(&R::LBC_005) },
        { "CRP-FL1", pointField(&R::CRP_FL1) },
        { "CRP-FL2", pointField(&R::CRP_FL2) },
        { "CRP-FL3", pointField(&R::CRP_FL3) },
        { "CRP-FL4", pointField(&R::CRP_FL4) },
        { "CRP-FL5", pointField(&R::CRP_FL5) },
        { "CRP-FL6", pointField(&R::CRP_FL6) },
        { "CRP-FL7", pointField(&R::CRP_FL7) },
        { "CRP-FR1", pointField(&R::CRP_FR1) },
        { "CRP-FR2", pointField(&R::CRP_FR2) },
        { "CRP-FR3", pointField(&R::CRP_FR3) },
        { "CRP-FR4", pointField(&R::CRP_FR4) },
        { "CRP-FR5", pointField(&R::CRP_FR5) },
        { "CRP-FR6", pointField(&R::CRP_FR6) },
        { "CRP-FR7", pointField(&R::CRP_FR7) },
        { "CRP-RL1", pointField(&R::CRP_RL1) },
        { "CRP-RL2", pointField(&R::CRP_RL2) },
        { "CRP-RR1", pointField(&R::CRP_RR1) },
        { "CRP-RR2", pointField(&R::CRP_RR2) },
        { "CRP-MC1", pointField(&R::CRP_MC1) },
        { "CRP-RC1", pointField(&R::CRP_RC1) },
    };
    return table;
}

// Reads blank-separated numbers in the C locale: a number that is missing or
// unreadable gives 0, and the numbers after it on the line are not read.
class NumberReader
{
public:
    explicit NumberReader(const QByteArray& values)
        : m_stream(std::string(values.constData(), static_cast<size_t>(values.size())))
    {
        // Without this the stream would follow the global locale, and one with a decimal comma
        // could misread "1.5".
        m_stream.imbue(std::locale::classic());
    }

    double nextDouble()
    {
        double value = 0.0;
        // A failed read leaves the stream in its error state, so later reads fail too: "10 x 5"
        // gives 10, 0, 0. The reset also covers a number too large for a double, for which the
        // stream stores the largest value and fails.
        if (!(m_stream >> value))
            value = 0.0;
        return value;
    }

    qint32 nextInt()
    {
        qint32 value = 0;
        if (!(m_stream >> value))
            value = 0;
        return value;
    }

private:
    std::istringstream m_stream;
};

// False when a value, once converted, is not a finite number (a value near
// the largest double overflows when it becomes millimetres).
bool readField(ZynSpeakerPhysicalData& record, const Field& field, const QByteArray& values)
{
    NumberReader reader(values);
    switch (field.kind) {
    case FieldKind::PointInches:
    case FieldKind::RawTriple: {
        // The two kinds differ only in scale: "1 2 3" becomes 25.4, 50.8 and 76.2 for a point and
        // stays 1, 2, 3 for a triple.
        const double scale = field.kind == FieldKind::PointInches ? kMillimetresPerInch : 1.0;
        ZynPoint3& point = record.*(field.point);
        for (double& coordinate : point)
            coordinate = reader.nextDouble() * scale;
        // The test follows the writing, so on false the record already holds the bad value and
        // Parse has to drop it.
        return std::all_of(point.begin(), point.end(), [](double v) { return std::isfinite(v); });
    }
    case FieldKind::LengthInches:
        record.*(field.scalar) = reader.nextDouble() * kMillimetresPerInch;
        return std::isfinite(record.*(field.scalar));
    case FieldKind::Pounds:
        // 100 pounds become about 45.36 kilograms.
        record.*(field.scalar) = reader.nextDouble() / kPoundsPerKilogram;
        return std::isfinite(record.*(field.scalar));
    case FieldKind::Raw:
        record.*(field.scalar) = reader.nextDouble();
        return std::isfinite(record.*(field.scalar));
    case FieldKind::Version:
        record.version = reader.nextInt();
        return true;
    }
    return true;
}

} // namespace

ZynPoint3 ZynSpeakerPhysicalData::GetAnchorPoint(ZynAnchorPoints point) const
{
    switch (point) {
    case ZYN_ANCHOR_FRONT_LEFT_TOP:
        return LAP_FLT;
    case ZYN_ANCHOR_FRONT_CENTER_TOP:
        return LAP_FCT;
    case ZYN_ANCHOR_FRONT_RIGHT_TOP:
        return LAP_FRT;
    case ZYN_ANCHOR_FRONT_LEFT_BOTTOM:
        return LAP_FLB;
    case ZYN_ANCHOR_FRONT_CENTER_BOTTOM:
        return LAP_FCB;
    case ZYN_ANCHOR_FRONT_RIGHT_BOTTOM:
        return LAP_FRB;
    case ZYN_ANCHOR_REAR_LEFT_TOP:
        return LAP_RLT;
    case ZYN_ANCHOR_REAR_CENTER_TOP:
        return LAP_RCT;
    case ZYN_ANCHOR_REAR_RIGHT_TOP:
        return LAP_RRT;
    case ZYN_ANCHOR_REAR_LEFT_BOTTOM:
        return LAP_RLB;
    case ZYN_ANCHOR_REAR_CENTER_BOTTOM:
        return LAP_RCB;
    case ZYN_ANCHOR_REAR_RIGHT_BOTTOM:
        return LAP_RRB;
    case ZYN_ANCHOR_CRDM:
        return CRDM;
    case ZYN_ANCHOR_REAR_OF_LOUDSPEAKER:
        // Computed, not read from a key of its own: with a Depth of 700 the point is (-700, 0, 0).
        return { -Depth, 0.0, 0.0 };
    // A value without a case gives the origin, which a caller cannot tell from a point that lies
    // there.
    default:
        return { 0.0, 0.0, 0.0 };
    }
}

// Null means that the file was refused or held no known key. A record that is returned may still
// be partly filled, since reading can end early; logPath serves only for messages.
std::unique_ptr<ZynSpeakerPhysicalData> ZynSpeakerPhysicalData::Parse(
    const QByteArray& text, const QString& logPath)
{
    // Looked up in the whole text before the loop, so fields tied to a version are read even when
    // they stand above the version line.
    const bool versioned = text.contains("phy file version :");
    auto record = std::make_unique<ZynSpeakerPhysicalData>();
    bool anyKeyRead = false;
    // Splitting keeps the empty piece after a final line feed: it ends the
    // reading with the format message like any other line without a colon.
    const QList<QByteArray> lines = text.split('\n');
    for (QByteArray line : lines) {
        // Windows line ends leave a carriage return after the split.
        if (line.endsWith('\r'))
            line.chop(1);
        // Tested before the colon, so a comment line without one does not end the reading.
        if (line.startsWith('#'))
            continue;
        const int colon = line.indexOf(':');
        // Ends the reading but keeps what was read so far. An empty line in the middle does the
        // same, so keys below it are not seen.
        if (colon < 0) {
            ZynLogWriter::GetWriter()->WriteLog(
                ZYN_LOG_ERROR, logPath + QStringLiteral(" File is not in proper format"));
            break;
        }
        // The character before the colon is dropped as a blank: in "Depth : 20" the colon is at 6,
        // the key is the first 5 characters and the value becomes 508 millimetres. "Depth: 20"
        // would give the unknown key "Dept".
        const QByteArray key = line.left(colon > 0 ? colon - 1 : 0);
        const auto field = fieldTable().constFind(key);
        if (field == fieldTable().constEnd() || (field->versionedOnly && !versioned))
            continue;
        // A key that occurs twice is written twice, and the later value stays.
        if (!readField(*record, *field, line.mid(colon + 1))) {
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                logPath + QStringLiteral(" File is refused: the value of ") + QString::fromLatin1(key)
                    + QStringLiteral(" is not a finite number"));
            return nullptr;
        }
        // Also set when the value was unreadable and became 0: a known key is what counts.
        anyKeyRead = true;
    }
    // Catches a text without a known key, such as an empty file.
    if (!anyKeyRead) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, logPath + QStringLiteral(" holds no physical data: file ignored"));
        return nullptr;
    }
    return record;
}
