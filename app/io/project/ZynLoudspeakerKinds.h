// The six system kinds of "loudspeaker.xml", each a reader and a writer
// plugged into the loudspeaker frame: flown and ground-stacked arrays,
// point-source and N-point-source arrays, individual and column loudspeakers,
// gradient subwoofer arrays.
#pragma once

#include "io/project/ZynLoudspeakerXMLParser.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"

#include <vector>

namespace ZynLoudspeakerKinds {

ZynLoudspeakerXMLParser::KindHandler Flown();
ZynLoudspeakerXMLParser::KindHandler GroundStacked();
ZynLoudspeakerXMLParser::KindHandler PointSource();
ZynLoudspeakerXMLParser::KindHandler NPointSource();
ZynLoudspeakerXMLParser::KindHandler Individual();
ZynLoudspeakerXMLParser::KindHandler Gradient();

// The kind data of a record of a kind that carries `Data`; null otherwise.
template <class Data> const Data* KindDataOf(const ZynSystemLoudSpeakerArray* array)
{
    const auto* kind = dynamic_cast<const ZynKindLoudSpeakerArray<Data>*>(array);
    return kind ? kind->GetKindData() : nullptr;
}

// Every kind of the file.
void InstallAll(ZynLoudspeakerXMLParser& parser);

// Element index of a "RefLs" text: floor(value - 1); -1 when the text is no
// number or names no element before the first.
int ReferenceIndex(const QString& referenceText);

// The elements of a gradient array as written: every element once, in list
// order, its output channel chosen by its write position (odd positions take
// element 1's, even positions after the first the rear output).
std::vector<ZynLoudSpeakerElement> GradientWriteOrder(
    const std::vector<ZynLoudSpeakerElement>& elements, const QString& rearChannel);

} // namespace ZynLoudspeakerKinds
