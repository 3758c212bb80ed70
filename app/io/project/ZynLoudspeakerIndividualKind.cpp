// "IndividualLS": individual loudspeakers and column loudspeakers, told apart
// by the first element's model. A model without speaker data is replaced by
// the one the replacement callback names, asked once per read.
#include "io/project/ZynLoudspeakerKinds.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"

#include <QDomElement>
#include <QXmlStreamWriter>

using Parser = ZynLoudspeakerXMLParser;

namespace {

// Entry for entry parallel to olderColumnModels, so both lists must keep the same order and
// length. readIndividual also picks the array class by this list.
const QStringList columnModels { QStringLiteral("VESK 32"), QStringLiteral("VESK 64"),
    QStringLiteral("VESK 96") };
const QStringList olderColumnModels { QStringLiteral("VESK32"), QStringLiteral("VESK64"),
    QStringLiteral("VESK96") };

bool hasPhysicalData(const QString& model)
{
    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    // The guard covers the lookup and only a bool leaves the function, so no pointer into the
    // store outlives it.
    const ZynSpeakerDataStore::ReadGuard guard(store);
    return store->GetPhysicalData(model) != nullptr;
}

// Older column spelling, remembered replacement, then the callback for a
// model without data; false when the callback answers nothing.
bool takeModel(Parser& parser, Parser::ReadState& state, QString& model)
{
    // The index found leads to the current spelling: "VESK64" is at 1 and becomes "VESK 64". This
    // runs first so that the replacement lookup and the data check see one spelling.
    const int older = olderColumnModels.indexOf(model);
    if (older >= 0)
        model = columnModels.at(older);
    const auto remembered = state.replacements.constFind(model);
    if (remembered != state.replacements.constEnd())
        model = remembered.value();
    const ZynReplacementNameCallback& replace = parser.GetReplacementCallback();
    // Without a callback, a model lacking data keeps its name and is accepted.
    if (replace && !hasPhysicalData(model)) {
        const QString replacement = replace(model);
        if (replacement.isEmpty())
            return false;
        // Stored under the name that was asked for, so this must come before model is overwritten;
        // later elements with that name find the answer in the lookup above.
        state.replacements.insert(model, replacement);
        model = replacement;
    }
    state.NoteMissingMesh(model);
    return true;
}

// The world position of the loudspeaker's reference point, whatever anchor
// point the system hangs from.
void individualOffset(ZynSystemObject& system, const ZynSystemLoudSpeakerArray& array, double offset[3])
{
    // Set first because the returns below leave the offset at zero: an anchor point outside the
    // range, no elements, or a model without data.
    offset[0] = offset[1] = offset[2] = 0.0;
    const ZynSystemLoudSpeakerAnchor& anchor = *array.GetAnchor();
    const int point = anchor.GetAnchorPoint();
    if (point <= ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER || point > ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT
        || array.GetElements().empty())
        return;
    // Filled inside the block so that the guard is released before the system is asked for its
    // position.
    ZynPoint3 a;
    {
        const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
        const ZynSpeakerDataStore::ReadGuard guard(store);
        const ZynSpeakerPhysicalData* data = store->GetPhysicalData(array.GetElements().front().GetModel());
        if (!data)
            return;
        a = data->GetAnchorPoint(ZynAnchorPoints(point));
    }
    double reference[3];
    system.GetReferencePosition(reference);
    // The anchor point is scaled by 0.001 before it is taken off: a reference of 2.0 and an anchor
    // component of 250 give 1.75.
    for (int i = 0; i < 3; ++i)
        reference[i] -= a[size_t(i)] * 0.001;
    Parser::WorldOffset(system, anchor, reference, offset);
}

void readIndividual(
    Parser& parser, Parser::ReadState& state, const QDomElement& system, const Parser::SystemNode& node)
{
    const QString childName = Parser::ElementChildName(ZynSystemObject::Individual);
    // Checked before ReadSystemValues runs, which is why the message takes the name from node.
    const QDomElement first = system.firstChildElement(childName);
    if (first.isNull() || !first.hasChildNodes()) {
        // Written for a system that had no array: nothing to rebuild.
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QStringLiteral("Individual loudspeaker '%1' has no elements and is not loaded").arg(node.name));
        return;
    }
    if (Parser::RefusesDevelopmentModel(state, system, childName))
        return;
    Parser::ElementRules rules;
    rules.childName = childName;
    // takeModel rewrites the name through the reference and answers false when a replacement is
    // left unnamed. The lambda refers to parser and state, so rules must not be kept beyond this
    // call.
    rules.checkModel = [&parser, &state](QString& model) { return takeModel(parser, state, model); };
    Parser::ElementsRead read = Parser::ReadElements(state, system, rules);
    // Nothing is registered yet, so an abandoned read leaves out the whole system rather than a
    // part of it.
    if (read.abandoned)
        return;
    const Parser::SystemValues values = Parser::ReadSystemValues(state, system, node);
    if (!values.layer.layer) {
        Parser::NoteMissingLayer(state, values.name, values.layer);
        return;
    }

    // An empty list gives an empty name here, which counts as no column. Only the spelling with a
    // space matches, so this relies on takeModel having respelled older names.
    const bool column = columnModels.contains(read.models.value(0));
    auto data = std::make_unique<ZynIndividualArrayData>(
        Parser::ReadTrue(system, QStringLiteral("Inverted")), values.layer.guid);
    std::unique_ptr<ZynSystemLoudSpeakerArray> array;
    if (column) {
        array = std::make_unique<ZynVeskLoudSpeakerArray>(
            Parser::MakeAnchor(values, QStringLiteral("VESK Loudspeaker")), std::move(data),
            std::move(read.elements), read.modelCounts);
    } else {
        array = std::make_unique<ZynIndividualLoudSpeakerArray>(
            Parser::MakeAnchor(values, QStringLiteral("Individual Loudspeaker")), std::move(data),
            std::move(read.elements), read.modelCounts);
    }
    ZynSystemLoudSpeakerArray* registered = Parser::RegisterArray(state, std::move(array));
    Parser::ReadCurrentDraws(system, *registered->GetAnchor());

    ZynSystemAddOperations::Request request;
    request.kind = ZynSystemObject::Individual;
    // Only read.elements was moved away above, so these lists are still whole. Unlike a gradient
    // array, the request takes the models as they were read.
    request.models = read.models;
    request.splayAngles = read.splayAngles;
    request.centreLines = read.centreLines;
    Parser::SystemValues placed = values;
    // Individual systems carry no section plane.
    placed.sectionPlane.clear();
    Parser::AddSystem(state, registered, request, placed, node, individualOffset);
}

void writeIndividual(QXmlStreamWriter& xml, ZynProject& project, ZynSystemObject& system,
    ZynSystemLoudSpeakerArray* array, double factor)
{
    const QString elementName = Parser::SystemElementName(ZynSystemObject::Individual);
    // The empty element has no loudspeaker child, so readIndividual logs it and skips it.
    if (!array) {
        xml.writeEmptyElement(elementName);
        return;
    }
    const ZynSystemLoudSpeakerAnchor& anchor = *array->GetAnchor();
    const ZynIndividualArrayData defaults;
    // When the array carries no individual data, data refers to defaults, which must therefore
    // live as long as it does.
    const ZynIndividualArrayData* found = ZynLoudspeakerKinds::KindDataOf<ZynIndividualArrayData>(array);
    const ZynIndividualArrayData& data = found ? *found : defaults;

    xml.writeStartElement(elementName);
    xml.writeTextElement(QStringLiteral("Name"), anchor.GetName());
    double offset[3];
    // The reader hands the same function to AddSystem, so both directions share one rule for the
    // anchor offset.
    individualOffset(system, *array, offset);
    Parser::WritePosition(xml, anchor, offset, factor);
    Parser::WriteAngles(xml, anchor);
    Parser::WriteLayerAndIdentity(xml, project, system, data.GetLayerId());
    Parser::WriteCurrentDraws(xml, anchor);
    xml.writeTextElement(QStringLiteral("CenterLine"), Parser::OnOff(anchor.IsCenterLine()));
    xml.writeTextElement(QStringLiteral("Solo"), Parser::OnOff(anchor.IsSolo()));
    xml.writeTextElement(QStringLiteral("Inverted"), Parser::TrueFalse(data.IsInverted()));
    xml.writeTextElement(QStringLiteral("isVisible"), Parser::OneZero(system.IsPickable()));
    xml.writeTextElement(QStringLiteral("Notes"), system.GetNotes());
    xml.writeTextElement(QStringLiteral("AnchorPoint"), QString::number(anchor.GetAnchorPoint()));
    Parser::WriteElements(xml, Parser::ElementChildName(ZynSystemObject::Individual), array->GetElements());
    xml.writeEndElement();
}

} // namespace

Parser::KindHandler ZynLoudspeakerKinds::Individual()
{
    Parser::KindHandler handler;
    handler.read = readIndividual;
    // The array is passed on as a pointer because writeIndividual has its own output for null;
    // only the parser is dropped.
    handler.write = [](Parser&, QXmlStreamWriter& xml, ZynProject& project, ZynSystemObject& system,
                        ZynSystemLoudSpeakerArray* array,
                        double factor) { writeIndividual(xml, project, system, array, factor); };
    return handler;
}
