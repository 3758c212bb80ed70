// "FlownLSArray" and "GroundStackedLSArray": line arrays with their box angle,
// rigging-calculated while they are read.
#include "io/project/ZynLoudspeakerKinds.h"

#include "model/project/ZynProject.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using Parser = ZynLoudspeakerXMLParser;

namespace {

// False, with the system noted as skipped, when a model has neither physical
// data nor a registry entry; a registry product whose mesh is missing is
// read all the same.
bool flownModelsKnown(Parser::ReadState& state, const QDomElement& system, const QString& systemName)
{
    const QString childName = Parser::ElementChildName(ZynSystemObject::Flown);
    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // The read guard is held for the whole walk, because the physical data is looked up in the
    // shared store once per element.
    const ZynSpeakerDataStore::ReadGuard guard(store);
    // The walk ends at the first element without child nodes, just as ReadElements does, so the
    // models tested here are the ones read later.
    for (QDomElement child = system.firstChildElement(childName); !child.isNull() && child.hasChildNodes();
         child = child.nextSiblingElement(childName)) {
        QString model = Parser::ReadText(child, QStringLiteral("Name"));
        // Older accessory spellings have to be replaced first, because both lookups below compare
        // the name exactly.
        Parser::FixAccessoryNames(model);
        const bool registered = state.SystemProductNames().contains(model);
        if (registered)
            state.NoteMissingMesh(model);
        // One unknown model drops the whole system, not just its element, and the elements after
        // it are not tested.
        if (!store->GetPhysicalData(model) && !registered) {
            state.SkipSystem(systemName, model);
            return false;
        }
    }
    return true;
}

// The writer's rear offset, by the array's reference flag.
void lineOffset(ZynSystemObject& system, const ZynSystemLoudSpeakerArray& array, double offset[3])
{
    // A record without line array data takes the flag of a default-constructed ZynLineArrayData.
    // writeLineArray uses the same fallback, so the offset and the written ReferencePoint agree.
    const ZynLineArrayData* data = ZynLoudspeakerKinds::KindDataOf<ZynLineArrayData>(&array);
    Parser::RearOffset(
        system, array, data ? data->IsFrontReference() : ZynLineArrayData().IsFrontReference(), offset);
}

// Reads one flown or ground-stacked system: refusal checks, elements, system values, record,
// anchor values, then the request that AddSystem carries out. Every early return lies before
// RegisterArray, so a refused system leaves no record in the project.
void readLineArray(
    Parser::ReadState& state, const QDomElement& system, const Parser::SystemNode& node, int kind)
{
    const bool flown = kind == ZynSystemObject::Flown;
    const QString childName = Parser::ElementChildName(kind);
    if (Parser::RefusesDevelopmentModel(state, system, childName))
        return;
    if (flown && !flownModelsKnown(state, system, node.name))
        return;
    Parser::ElementRules rules;
    rules.childName = childName;
    rules.negateSplay = true;
    // Splay angles change sign for both kinds, the selectable angles for flown arrays only. With a
    // stored splay of 3 and table angles 0, 3, 5, a flown array hands on -3 with 0, -3, -5, a
    // ground stack -3 with 0, 3, 5.
    rules.angleOptions = flown ? Parser::AngleOptions::Negated : Parser::AngleOptions::AsStored;
    // For flown arrays flownModelsKnown has already noted the missing meshes.
    rules.missingMeshCheck = !flown;
    Parser::ElementsRead read = Parser::ReadElements(state, system, rules);
    const Parser::SystemValues values = Parser::ReadSystemValues(state, system, node);
    // Without a layer to go into, the system is given up while its record is still a local value.
    if (!values.layer.layer) {
        Parser::NoteMissingLayer(state, values.name, values.layer);
        return;
    }

    // The angle is stored under a different key for each kind; writeLineArray makes the same
    // choice, and a missing key reads as 0.
    const double boxAngle
        = Parser::ReadReal(system, flown ? QStringLiteral("BottomBoxAngle") : QStringLiteral("TopBoxAngle"));
    auto data = std::make_unique<ZynLineArrayData>(values.front, boxAngle, values.layer.guid);
    std::unique_ptr<ZynSystemLoudSpeakerArray> array;
    if (flown) {
        array = std::make_unique<ZynFlownLoudSpeakerArray>(
            Parser::MakeAnchor(values, QStringLiteral("Flown Loudspeaker System")), std::move(data),
            std::move(read.elements), read.modelCounts);
    } else {
        array = std::make_unique<ZynGroundLoudSpeakerArray>(
            Parser::MakeAnchor(values, QStringLiteral("Ground Stacked Loudspeaker System")), std::move(data),
            std::move(read.elements), read.modelCounts);
    }
    // From here on the project holds the record and only a raw pointer remains. The anchor values
    // below are therefore set on the registered record.
    ZynSystemLoudSpeakerArray* registered = Parser::RegisterArray(state, std::move(array));
    ZynSystemLoudSpeakerAnchor* anchor = registered->GetAnchor();
    Parser::ReadCurrentDraws(system, *anchor);
    if (flown) {
        // Both values must be on the anchor before RiggingValues runs, because it copies them into
        // the anchor it calculates with.
        anchor->SetFactorOfSafety(Parser::ReadInteger(system, QStringLiteral("Factor_Of_Safety")));
        anchor->SetPickUpPoint(Parser::ReadInteger(system, QStringLiteral("Pick_Up_Point")));
    }

    ZynSystemAddOperations::Request request;
    request.kind = kind;
    // Needs the elements and the anchor of the registered record; a record without elements gets
    // three zeros.
    Parser::RiggingValues(state, *registered, request.rigging);
    request.models = read.models;
    request.splayAngles = read.splayAngles;
    request.centreLines = read.centreLines;
    request.angleOptions = read.angleOptions;
    // lineOffset is the function the writer uses too, which lets PlaceAsStored put the system
    // where a save would give the file's position again.
    Parser::AddSystem(state, registered, request, values, node, lineOffset);
}

// Writes one system under the keys readLineArray reads. The array must have an anchor, since it is
// dereferenced without a test; missing kind data is replaced by defaults.
void writeLineArray(QXmlStreamWriter& xml, ZynProject& project, ZynSystemObject& system,
    ZynSystemLoudSpeakerArray& array, double factor)
{
    const int kind = system.GetSubType();
    const bool flown = kind == ZynSystemObject::Flown;
    const ZynSystemLoudSpeakerAnchor& anchor = *array.GetAnchor();
    const ZynLineArrayData defaults;
    const ZynLineArrayData* found = ZynLoudspeakerKinds::KindDataOf<ZynLineArrayData>(&array);
    const ZynLineArrayData& data = found ? *found : defaults;

    xml.writeStartElement(Parser::SystemElementName(kind));
    xml.writeTextElement(QStringLiteral("Name"), anchor.GetName());
    Parser::WriteReal(
        xml, flown ? QStringLiteral("BottomBoxAngle") : QStringLiteral("TopBoxAngle"), data.GetBoxAngle());
    xml.writeTextElement(QStringLiteral("ReferencePoint"), Parser::FrontRear(data.IsFrontReference()));
    double offset[3];
    // The offset is zero for a front reference; otherwise it leads from the anchor to the rear
    // reference point.
    lineOffset(system, array, offset);
    Parser::WritePosition(xml, anchor, offset, factor);
    Parser::WriteAngles(xml, anchor);
    Parser::WriteLayerAndIdentity(xml, project, system, data.GetLayerId());
    Parser::WriteCurrentDraws(xml, anchor);
    if (flown) {
        xml.writeTextElement(QStringLiteral("Factor_Of_Safety"), QString::number(anchor.GetFactorOfSafety()));
        xml.writeTextElement(QStringLiteral("Pick_Up_Point"), QString::number(anchor.GetPickUpPoint()));
    }
    xml.writeTextElement(QStringLiteral("CenterLine"), Parser::OnOff(anchor.IsCenterLine()));
    xml.writeTextElement(QStringLiteral("Solo"), Parser::OnOff(anchor.IsSolo()));
    xml.writeTextElement(QStringLiteral("isVisible"), Parser::OneZero(system.IsPickable()));
    xml.writeTextElement(QStringLiteral("SectionPlane"), system.GetSectionPlane());
    xml.writeTextElement(QStringLiteral("Notes"), system.GetNotes());
    xml.writeTextElement(QStringLiteral("AnchorPoint"), QString::number(anchor.GetAnchorPoint()));
    Parser::WriteElements(xml, Parser::ElementChildName(kind), array.GetElements());
    xml.writeEndElement();
}

// Builds the handler pair for one kind. The reader captures the kind because a document element
// carries no number, while the writer takes it from the system's subtype.
Parser::KindHandler lineKind(int kind)
{
    Parser::KindHandler handler;
    handler.read = [kind](Parser&, Parser::ReadState& state, const QDomElement& system,
                       const Parser::SystemNode& node) { readLineArray(state, system, node, kind); };
    handler.write = [](Parser&, QXmlStreamWriter& xml, ZynProject& project, ZynSystemObject& system,
                        ZynSystemLoudSpeakerArray* array, double factor) {
        // A system without an array has nothing to write here and is passed over.
        if (array)
            writeLineArray(xml, project, system, *array, factor);
    };
    return handler;
}

} // namespace

Parser::KindHandler ZynLoudspeakerKinds::Flown()
{
    return lineKind(ZynSystemObject::Flown);
}

Parser::KindHandler ZynLoudspeakerKinds::GroundStacked()
{
    return lineKind(ZynSystemObject::GroundStacked);
}
