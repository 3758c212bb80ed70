// "PointSourceLSArray" and "NPointSourceLSArray": arrays built outwards from a
// reference loudspeaker; not rigging-calculated.
#include "io/project/ZynLoudspeakerKinds.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"

#include <QDomElement>
#include <QXmlStreamWriter>

#include <cmath>

using Parser = ZynLoudspeakerXMLParser;

namespace {

// The top bracket of an N-point-source array: one element more.
const QString topBracket = QStringLiteral("FENK-K7");

// The writer's offset: the rear offset by the reference flag, or for a
// rear-referenced point source hung from the alternative rear point its
// reference position along x.
void pointOffset(ZynSystemObject& system, const ZynSystemLoudSpeakerArray& array, double offset[3])
{
    // The flag falls back to the default-constructed data when the record has none, as in
    // writePointArray, so the offset fits the ReferencePoint that is written.
    const ZynPointSourceArrayData* data = ZynLoudspeakerKinds::KindDataOf<ZynPointSourceArrayData>(&array);
    const bool front = data ? data->IsFrontReference() : ZynPointSourceArrayData().IsFrontReference();
    offset[0] = offset[1] = offset[2] = 0.0;
    // The special case needs all three: rear reference, a point source (not an N-point source) and
    // the alternative rear anchor point. Everything else goes through RearOffset, which yields
    // zero for a front reference.
    if (!front && system.GetSubType() == ZynSystemObject::PointSource && array.GetAnchor()
        && array.GetAnchor()->GetAnchorPoint() == ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT) {
        double reference[3];
        system.GetReferencePosition(reference);
        // Only x is shifted, straight from the reference position without the object's transform:
        // a reference x of 0.4 gives an offset of -0.4, with y and z left at 0.
        offset[0] = -reference[0];
    } else {
        Parser::RearOffset(system, array, front, offset);
    }
}

// Reads one point-source or N-point-source system. The elements and values are collected first,
// the record is registered once a layer is known, and AddSystem then creates the object and runs
// the rebuild step set up at the end.
void readPointArray(
    Parser::ReadState& state, const QDomElement& system, const Parser::SystemNode& node, int kind)
{
    const bool point = kind == ZynSystemObject::PointSource;
    Parser::ElementRules rules;
    rules.childName = Parser::ElementChildName(kind);
    rules.angleOptions = Parser::AngleOptions::AsStored;
    rules.missingMeshCheck = true;
    if (!point) {
        // An array without elements gives an empty name here, which selects the limit of five.
        QString first = Parser::ReadText(system.firstChildElement(rules.childName), QStringLiteral("Name"));
        Parser::FixAccessoryNames(first);
        // Elements beyond the limit are not read: with the top bracket in front, a list of eight
        // keeps its first six, otherwise its first five.
        rules.maxElements = first == topBracket ? 6 : 5;
    }
    Parser::ElementsRead read = Parser::ReadElements(state, system, rules);
    const Parser::SystemValues values = Parser::ReadSystemValues(state, system, node);
    // The return has to come before RegisterArray, so that a system without a layer leaves no
    // record behind.
    if (!values.layer.layer) {
        Parser::NoteMissingLayer(state, values.name, values.layer);
        return;
    }

    // A missing or unreadable index reads as 0, the first element, and not as -1.
    const int speakerIndex = Parser::ReadInteger(system, QStringLiteral("SpeakerIndex"));
    const QString reference = Parser::ReadText(system, QStringLiteral("RefLs"));
    auto data = std::make_unique<ZynPointSourceArrayData>(values.front,
        Parser::ReadReal(system, QStringLiteral("TopSplayAngle")), values.layer.guid, reference);
    std::unique_ptr<ZynSystemLoudSpeakerArray> array;
    if (point) {
        array = std::make_unique<ZynPointSourceLoudSpeakerArray>(
            Parser::MakeAnchor(values, QStringLiteral("Point Source Array System")), std::move(data),
            std::move(read.elements), read.modelCounts);
    } else {
        array = std::make_unique<ZynNPointSourceLoudSpeakerArray>(
            Parser::MakeAnchor(values, QStringLiteral("N-Point Source Array System")), std::move(data),
            std::move(read.elements), read.modelCounts);
    }
    // The point-source insertion takes -1 or an element; a stored index
    // beyond the elements falls back to the reference loudspeaker.
    int handedIndex = speakerIndex;
    if (point && speakerIndex != -1 && (speakerIndex < 0 || speakerIndex >= read.models.size())) {
        // With 4 elements, a stored index of 7 and the reference text "3", the fallback is 2 and
        // is handed on. With the text "9" the fallback would be 8, which is outside as well, so -1
        // is used.
        const int fallback = ZynLoudspeakerKinds::ReferenceIndex(reference);
        handedIndex = fallback >= 0 && fallback < read.models.size() ? fallback : -1;
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Point source '%1': speaker index %2 lies outside its %3 elements; %4 is used")
                .arg(values.name)
                .arg(speakerIndex)
                .arg(read.models.size())
                .arg(handedIndex));
    }
    // The anchor keeps the checked index, and the writer saves it as SpeakerIndex, so a replaced
    // value is not carried into the next file.
    array->GetAnchor()->SetReferenceIndex(handedIndex);
    ZynSystemLoudSpeakerArray* registered = Parser::RegisterArray(state, std::move(array));
    Parser::ReadCurrentDraws(system, *registered->GetAnchor());

    // A point source turns the angles from its speaker index on (a negative
    // index, a new anchor's, from the first); an N-point source all of them.
    QList<double> splay = read.splayAngles;
    // For a point source with speaker index 2, the angles 1, 2, 3, 4 become 1, 2, -3, -4. For an
    // N-point source all four change sign. Only this copy is changed; the elements in the record
    // keep the stored sign.
    for (int i = point ? std::max(0, speakerIndex) : 0; i < splay.size(); ++i)
        splay[i] = -splay[i];

    ZynSystemAddOperations::Request request;
    request.kind = kind;
    request.models = read.models;
    request.splayAngles = splay;
    request.centreLines = read.centreLines;
    request.angleOptions = read.angleOptions;
    request.speakerIndex = handedIndex;
    Parser::Finish finish;
    // This is the element named by RefLs, which may differ from the speaker index handed to the
    // insertion. It serves both the anchor point and the rebuild.
    const int referenceIndex = ZynLoudspeakerKinds::ReferenceIndex(reference);
    finish.referenceIndex = referenceIndex;
    // FinishSystem calls this after it has set the anchor point. Both captures are copies, so the
    // function does not depend on the locals of this reader.
    finish.rebuild = [point, referenceIndex](ZynSystemObject& object) {
        if (point)
            object.BuildPointSourceArray(referenceIndex);
        else
            object.BuildNPointSourceArray(referenceIndex);
    };
    Parser::AddSystem(state, registered, request, values, node, pointOffset, finish);
}

// Writes one system under the keys readPointArray reads. The array must have an anchor; missing
// kind data is replaced by defaults, which also decide the reference flag.
void writePointArray(QXmlStreamWriter& xml, ZynProject& project, ZynSystemObject& system,
    ZynSystemLoudSpeakerArray& array, double factor)
{
    const int kind = system.GetSubType();
    const ZynSystemLoudSpeakerAnchor& anchor = *array.GetAnchor();
    const ZynPointSourceArrayData defaults;
    const ZynPointSourceArrayData* found = ZynLoudspeakerKinds::KindDataOf<ZynPointSourceArrayData>(&array);
    const ZynPointSourceArrayData& data = found ? *found : defaults;
    const bool front = data.IsFrontReference();

    double offset[3];
    // PlaceAsStored calls the same function on reading, so a change to the offset rule takes
    // effect in both directions.
    pointOffset(system, array, offset);

    xml.writeStartElement(Parser::SystemElementName(kind));
    xml.writeTextElement(QStringLiteral("Name"), anchor.GetName());
    Parser::WriteReal(xml, QStringLiteral("TopSplayAngle"), data.GetTopSplayAngle());
    xml.writeTextElement(QStringLiteral("ReferencePoint"), Parser::FrontRear(front));
    Parser::WritePosition(xml, anchor, offset, factor);
    Parser::WriteAngles(xml, anchor);
    xml.writeTextElement(QStringLiteral("RefLs"), data.GetReferenceLoudSpeaker());
    Parser::WriteLayerAndIdentity(xml, project, system, data.GetLayerId());
    Parser::WriteCurrentDraws(xml, anchor);
    xml.writeTextElement(QStringLiteral("CenterLine"), Parser::OnOff(anchor.IsCenterLine()));
    xml.writeTextElement(QStringLiteral("Solo"), Parser::OnOff(anchor.IsSolo()));
    // This is the index on the anchor, while RefLs above is the reference text of the kind data;
    // the reader needs both.
    xml.writeTextElement(QStringLiteral("SpeakerIndex"), QString::number(anchor.GetReferenceIndex()));
    xml.writeTextElement(QStringLiteral("isVisible"), Parser::OneZero(system.IsPickable()));
    xml.writeTextElement(QStringLiteral("Notes"), system.GetNotes());
    xml.writeTextElement(QStringLiteral("AnchorPoint"), QString::number(anchor.GetAnchorPoint()));
    Parser::WriteElements(xml, Parser::ElementChildName(kind), array.GetElements());
    xml.writeEndElement();
}

// Builds the handler pair for one kind. Reading needs the captured kind; writing asks the system
// for its subtype and skips a system without an array.
Parser::KindHandler pointKind(int kind)
{
    Parser::KindHandler handler;
    handler.read = [kind](Parser&, Parser::ReadState& state, const QDomElement& system,
                       const Parser::SystemNode& node) { readPointArray(state, system, node, kind); };
    handler.write = [](Parser&, QXmlStreamWriter& xml, ZynProject& project, ZynSystemObject& system,
                        ZynSystemLoudSpeakerArray* array, double factor) {
        if (array)
            writePointArray(xml, project, system, *array, factor);
    };
    return handler;
}

} // namespace

int ZynLoudspeakerKinds::ReferenceIndex(const QString& referenceText)
{
    bool ok = false;
    const double value = referenceText.toDouble(&ok);
    // The conversion accepts texts such as "inf" and "nan", which could not be turned into an
    // index.
    if (!ok || !std::isfinite(value))
        return -1;
    // No element lies before the first, none beyond any real array's size.
    const double index = std::floor(value - 1.0);
    // "3" gives 2, "2.5" gives 1, and "0" or "-4" gives -1. The upper bound keeps the conversion
    // to int defined for huge numbers: "1e12" gives 1000000, which callers then find out of range.
    return index < -1.0 ? -1 : index > 1.0e6 ? 1000000 : int(index);
}

Parser::KindHandler ZynLoudspeakerKinds::PointSource()
{
    return pointKind(ZynSystemObject::PointSource);
}

Parser::KindHandler ZynLoudspeakerKinds::NPointSource()
{
    return pointKind(ZynSystemObject::NPointSource);
}
