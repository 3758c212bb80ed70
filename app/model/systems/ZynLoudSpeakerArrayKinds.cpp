#include "model/systems/ZynLoudSpeakerArrayKinds.h"

#define ZYN_DEFINE_ARRAY_KIND(Kind, Data, Type)                                                              \
    Kind::Kind(std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor, std::unique_ptr<Data> data,               \
        std::vector<ZynLoudSpeakerElement>&& elements, const QMap<QString, int>& modelCounts)                \
        : ZynKindLoudSpeakerArray<Data>(                                                                     \
            Type, std::move(anchor), std::move(data), std::move(elements), modelCounts)                      \
    { }                                                                                                      \
    Kind::Kind(const Kind& source, const QString& newName, const QString& newLayerId)                        \
        : ZynKindLoudSpeakerArray<Data>(source, newName, newLayerId)                                         \
    { }                                                                                                      \
    std::unique_ptr<ZynSystemLoudSpeakerArray> Kind::Clone(                                                  \
        const QString& newName, const QString& newLayerId) const                                             \
    {                                                                                                        \
        return std::unique_ptr<ZynSystemLoudSpeakerArray>(new Kind(*this, newName, newLayerId));             \
    }

ZYN_DEFINE_ARRAY_KIND(ZynFlownLoudSpeakerArray, ZynLineArrayData, ZYN_INVENTORY_FLOWN_ARRAY)
ZYN_DEFINE_ARRAY_KIND(
    ZynIndividualLoudSpeakerArray, ZynIndividualArrayData, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER)
ZYN_DEFINE_ARRAY_KIND(ZynVeskLoudSpeakerArray, ZynIndividualArrayData, ZYN_INVENTORY_COLUMN_ARRAY)
ZYN_DEFINE_ARRAY_KIND(ZynGroundLoudSpeakerArray, ZynLineArrayData, ZYN_INVENTORY_GROUND_STACKED_ARRAY)
ZYN_DEFINE_ARRAY_KIND(
    ZynPointSourceLoudSpeakerArray, ZynPointSourceArrayData, ZYN_INVENTORY_POINT_SOURCE_ARRAY)
ZYN_DEFINE_ARRAY_KIND(
    ZynNPointSourceLoudSpeakerArray, ZynPointSourceArrayData, ZYN_INVENTORY_N_POINT_SOURCE_ARRAY)

#undef ZYN_DEFINE_ARRAY_KIND

ZynGradientLoudSpeakerArray::ZynGradientLoudSpeakerArray(std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor,
    std::unique_ptr<ZynGradientArrayData> data, std::vector<ZynLoudSpeakerElement>&& elements,
    const QMap<QString, int>& modelCounts)
    : ZynKindLoudSpeakerArray<ZynGradientArrayData>(
        ZYN_INVENTORY_GRADIENT_ARRAY, std::move(anchor), std::move(data), std::move(elements), modelCounts)
{ }

ZynGradientLoudSpeakerArray::ZynGradientLoudSpeakerArray(
    const ZynGradientLoudSpeakerArray& source, const QString& newName, const QString& newLayerId)
    : ZynKindLoudSpeakerArray<ZynGradientArrayData>(source, newName, newLayerId)
    , m_rearCenterLine(source.m_rearCenterLine)
    , m_rearProcessorName(source.m_rearProcessorName)
    , m_rearOutputChannel(source.m_rearOutputChannel)
    , m_quantity(source.m_quantity)
{ }

std::unique_ptr<ZynSystemLoudSpeakerArray> ZynGradientLoudSpeakerArray::Clone(
    const QString& newName, const QString& newLayerId) const
{
    return std::unique_ptr<ZynSystemLoudSpeakerArray>(
        new ZynGradientLoudSpeakerArray(*this, newName, newLayerId));
}
