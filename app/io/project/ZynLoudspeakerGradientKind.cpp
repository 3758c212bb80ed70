// "GradientLSArray": a grid with its subwoofers. The writer patches the
// elements by their write position; the reader rebuilds the model list from
// the quantity text and the grid of the subwoofer model.
#include "io/project/ZynLoudspeakerKinds.h"

#include "common/ZynLogWriter.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"

#include <QDomElement>
#include <QXmlStreamWriter>

#include <algorithm>

using Parser = ZynLoudspeakerXMLParser;

namespace {

void log(const QString& text)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, text);
}

// The writer's rear offset, by the array's reference flag.
void gradientOffset(ZynSystemObject& system, const ZynSystemLoudSpeakerArray& array, double offset[3])
{
    // An array without gradient data takes the flag of a default-built ZynGradientArrayData.
    // writeGradient falls back the same way for "ReferencePoint", so the position and the flag
    // written beside it agree.
    const ZynGradientArrayData* data = ZynLoudspeakerKinds::KindDataOf<ZynGradientArrayData>(&array);
    Parser::RearOffset(
        system, array, data ? data->IsFrontReference() : ZynGradientArrayData().IsFrontReference(), offset);
}

// Every early return stands before RegisterArray, so a refused, too short or layerless array is
// never registered. The rear link and quantity are set while the array is still owned here;
// current draws and rigging go through the registered pointer.
void readGradient(Parser::ReadState& state, const QDomElement& system, const Parser::SystemNode& node)
{
    const QString childName = Parser::ElementChildName(ZynSystemObject::Gradient);
    if (Parser::RefusesDevelopmentModel(state, system, childName))
        return;
    Parser::ElementRules rules;
    rules.childName = childName;
    rules.missingMeshCheck = true;
    Parser::ElementsRead read = Parser::ReadElements(state, system, rules);
    const Parser::SystemValues values = Parser::ReadSystemValues(state, system, node);
    if (read.models.size() < 2) {
        // The grid alone names no subwoofer to hang from it.
        log(QStringLiteral("Gradient array '%1' has fewer than two elements and is not loaded")
                .arg(values.name));
        return;
    }
    if (!values.layer.layer) {
        Parser::NoteMissingLayer(state, values.name, values.layer);
        return;
    }

    auto data = std::make_unique<ZynGradientArrayData>(
        values.front, Parser::ReadTrue(system, QStringLiteral("Normal")), values.layer.guid);
    // Taken before read.elements is moved into the array, because the clamp of the quantity needs
    // the count afterwards.
    const int elementCount = int(read.elements.size());
    auto array = std::make_unique<ZynGradientLoudSpeakerArray>(
        Parser::MakeAnchor(values, QStringLiteral("Gradient Flown Subwoofer Array")), std::move(data),
        std::move(read.elements), read.modelCounts);
    const QString quantity = Parser::ReadText(system, QStringLiteral("quantity"));
    array->SetQuantity(quantity);
    array->SetRearCenterLine(Parser::ReadOn(system, QStringLiteral("isRearCentreLine")));
    // The rear link is checked as the elements' are: a missing processor or
    // output leaves it unpatched and is named in the open message.
    QString rearProcessor = Parser::ReadText(system, QStringLiteral("rearProcessorName"));
    QString rearChannel = Parser::ReadText(system, QStringLiteral("rearOutputChannel"));
    Parser::CheckProcessorAssignments(state, rearProcessor, rearChannel);
    array->SetRearOutputChannel(rearChannel);
    array->SetRearProcessorName(rearProcessor);
    // Ownership leaves the unique_ptr here, so array is null from now on and the later steps use
    // the returned pointer.
    ZynSystemLoudSpeakerArray* registered = Parser::RegisterArray(state, std::move(array));
    Parser::ReadCurrentDraws(system, *registered->GetAnchor());

    // One subwoofer per element after the grid at most: files of this
    // program always match, a larger quantity would drive an unbounded list.
    const int asked = ZynGradientLoudSpeakerArray::QuantityFromText(quantity);
    // The grid is element 0 and is not counted: with 5 elements a quantity of 8 gives 4, a
    // negative one gives 0, and 3 stays 3.
    const int count = std::clamp(asked, 0, elementCount - 1);
    if (count != asked)
        log(QStringLiteral("Gradient array '%1': quantity %2 taken as %3")
                .arg(values.name)
                .arg(asked)
                .arg(count));
    // Index 1 exists because shorter lists returned above. This one model stands for every
    // subwoofer of the request, whatever the later elements name.
    const QString subwoofer = read.models.at(1);
    ZynSystemAddOperations::Request request;
    request.kind = ZynSystemObject::Gradient;
    // The grid comes from the subwoofer model, not from models.at(0) of the file. Each model gets
    // one splay angle: a count of 4 gives 5 models and 5 zero angles.
    request.models.append(ZynGradientLoudSpeakerArray::GridOfSubwoofer(subwoofer));
    request.splayAngles.append(0.0);
    for (int k = 1; k <= count; ++k) {
        request.models.append(subwoofer);
        request.splayAngles.append(0.0);
    }
    request.centreLines = read.centreLines;
    Parser::RiggingValues(state, *registered, request.rigging);
    Parser::AddSystem(state, registered, request, values, node, gradientOffset);
}

void writeGradient(QXmlStreamWriter& xml, ZynProject& project, ZynSystemObject& system,
    ZynSystemLoudSpeakerArray& array, double factor)
{
    const ZynSystemLoudSpeakerAnchor& anchor = *array.GetAnchor();
    const ZynGradientArrayData defaults;
    const ZynGradientArrayData* found = ZynLoudspeakerKinds::KindDataOf<ZynGradientArrayData>(&array);
    const ZynGradientArrayData& data = found ? *found : defaults;
    // Null for an array of another class; the quantity and the rear link are then written as empty
    // text.
    const auto* gradient = dynamic_cast<const ZynGradientLoudSpeakerArray*>(&array);
    const QString rearChannel = gradient ? gradient->GetRearOutputChannel() : QString();

    xml.writeStartElement(Parser::SystemElementName(ZynSystemObject::Gradient));
    xml.writeTextElement(QStringLiteral("Name"), anchor.GetName());
    xml.writeTextElement(QStringLiteral("ReferencePoint"), Parser::FrontRear(data.IsFrontReference()));
    double offset[3];
    gradientOffset(system, array, offset);
    Parser::WritePosition(xml, anchor, offset, factor);
    Parser::WriteAngles(xml, anchor);
    Parser::WriteLayerAndIdentity(xml, project, system, data.GetLayerId());
    Parser::WriteCurrentDraws(xml, anchor);
    xml.writeTextElement(QStringLiteral("CenterLine"), Parser::OnOff(anchor.IsCenterLine()));
    xml.writeTextElement(QStringLiteral("Solo"), Parser::OnOff(anchor.IsSolo()));
    xml.writeTextElement(QStringLiteral("Normal"), Parser::TrueFalse(data.IsNormal()));
    xml.writeTextElement(QStringLiteral("isVisible"), Parser::OneZero(system.IsPickable()));
    xml.writeTextElement(QStringLiteral("SectionPlane"), system.GetSectionPlane());
    xml.writeTextElement(QStringLiteral("Notes"), system.GetNotes());
    xml.writeTextElement(QStringLiteral("AnchorPoint"), QString::number(anchor.GetAnchorPoint()));
    xml.writeTextElement(
        QStringLiteral("isRearCentreLine"), Parser::OnOff(gradient && gradient->IsRearCenterLine()));
    xml.writeTextElement(QStringLiteral("quantity"), gradient ? gradient->GetQuantity() : QString());
    xml.writeTextElement(
        QStringLiteral("rearProcessorName"), gradient ? gradient->GetRearProcessorName() : QString());
    xml.writeTextElement(QStringLiteral("rearOutputChannel"), rearChannel);
    // The channels are patched on copies, so a save leaves the array's own elements as they were.
    Parser::WriteElements(xml, Parser::ElementChildName(ZynSystemObject::Gradient),
        ZynLoudspeakerKinds::GradientWriteOrder(array.GetElements(), rearChannel));
    xml.writeEndElement();
}

} // namespace

// Elements keep their stored order and only output channel names change: the grid keeps its own,
// and each subwoofer takes the front or the rear channel by its position.
std::vector<ZynLoudSpeakerElement> ZynLoudspeakerKinds::GradientWriteOrder(
    const std::vector<ZynLoudSpeakerElement>& elements, const QString& rearChannel)
{
    const int n = int(elements.size());
    // Less the grid these are 6, 9, 12 or 15 subwoofers, patched in threes as front, rear, front.
    // Other sizes simply alternate: 5 elements give grid, front, rear, front, rear.
    const bool skipping = n == 7 || n == 10 || n == 13 || n == 16;
    // The first subwoofer's channel serves all front positions; without a subwoofer it stays
    // empty.
    const QString frontChannel = n > 1 ? elements[1].GetOutputChannelName() : QString();
    std::vector<ZynLoudSpeakerElement> written;
    written.reserve(elements.size());
    // The parity of the write position i picks the channel, s counts the positions skipped, and i
    // - s is the element index. The bound grows with s so that the last elements are still
    // reached.
    for (int i = 0, s = 0; i < n + s; ++i) {
        // Each skip makes a group of three start on an odd position. For n = 7, elements 1 to 3
        // sit at 1, 2, 3; at i = 4 both i and s go up, so elements 4 to 6 sit at 5, 6, 7. For n =
        // 10 the next skip comes at i = 8, where i - s is 7, and puts element 7 at 9.
        if (skipping && (i == 4 || i - s == 7 || i - s == 10 || i - s == 13)) {
            ++s;
            ++i;
        }
        ZynLoudSpeakerElement element = elements[size_t(i - s)];
        if (i % 2 == 1)
            element.SetOutputChannelName(frontChannel);
        else if (i != 0)
            element.SetOutputChannelName(rearChannel);
        written.push_back(element);
    }
    return written;
}

Parser::KindHandler ZynLoudspeakerKinds::Gradient()
{
    Parser::KindHandler handler;
    handler.read = [](Parser&, Parser::ReadState& state, const QDomElement& system,
                       const Parser::SystemNode& node) { readGradient(state, system, node); };
    handler.write = [](Parser&, QXmlStreamWriter& xml, ZynProject& project, ZynSystemObject& system,
                        ZynSystemLoudSpeakerArray* array, double factor) {
        // A system without an array writes no element at all, since writeGradient takes everything
        // from the array and its anchor.
        if (array)
            writeGradient(xml, project, system, *array, factor);
    };
    return handler;
}
