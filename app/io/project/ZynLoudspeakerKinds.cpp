/*
 * Binds six system kinds to their readers and writers on one parser, keyed by subtype; the parser
 * passes over a kind without a handler when reading and saving.
 */
#include "io/project/ZynLoudspeakerKinds.h"

#include "model/systems/ZynSystemObject.h"

void ZynLoudspeakerKinds::InstallAll(ZynLoudspeakerXMLParser& parser)
{
    parser.SetKindHandler(ZynSystemObject::Flown, Flown());
    parser.SetKindHandler(ZynSystemObject::GroundStacked, GroundStacked());
    parser.SetKindHandler(ZynSystemObject::PointSource, PointSource());
    parser.SetKindHandler(ZynSystemObject::NPointSource, NPointSource());
    parser.SetKindHandler(ZynSystemObject::Individual, Individual());
    parser.SetKindHandler(ZynSystemObject::Gradient, Gradient());
}
