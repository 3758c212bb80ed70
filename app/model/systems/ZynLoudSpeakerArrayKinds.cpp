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

int ZynGradientLoudSpeakerArray::QuantityFromText(const QString& text)
{
    int start = text.size();
    while (start > 0 && text.at(start - 1).isDigit() && text.at(start - 1).unicode() < 128)
        --start;
    // Leading digits that would overflow are dropped, as no real count has them.
    for (; start < text.size(); ++start) {
        bool ok = false;
        const int value = text.mid(start).toInt(&ok, 10);
        if (ok)
            return value;
    }
    return 0;
}

QString ZynGradientLoudSpeakerArray::GridOfSubwoofer(const QString& model)
{
    if (model == QLatin1String("420-SUBRA"))
        return QStringLiteral("HARL-TAMSIN-420 (420 forward)");
    if (model == QLatin1String("280-KRV"))
        return QStringLiteral("VRAK-280");
    if (model == QLatin1String("530-SUBRA"))
        return QStringLiteral("VRAK-530");
    if (model == QLatin1String("970-SUBRA"))
        return QStringLiteral("VRAK-970");
    return QStringLiteral("HARL-PELTO (TOVA-310-310 forward)");
}

std::unique_ptr<ZynSystemLoudSpeakerArray> ZynGradientLoudSpeakerArray::Clone(
    const QString& newName, const QString& newLayerId) const
{
    return std::unique_ptr<ZynSystemLoudSpeakerArray>(
        new ZynGradientLoudSpeakerArray(*this, newName, newLayerId));
}

namespace {

template <class Kind, class Data>
std::unique_ptr<ZynSystemLoudSpeakerArray> copyOfKind(
    const Kind& source, std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor)
{
    std::vector<ZynLoudSpeakerElement> elements = source.GetElements();
    return std::make_unique<Kind>(std::move(anchor), std::make_unique<Data>(*source.GetKindData()),
        std::move(elements), source.GetModelCounts());
}

template <class Kind, class Data>
bool tryCopy(const ZynSystemLoudSpeakerArray& source, std::unique_ptr<ZynSystemLoudSpeakerAnchor>& anchor,
    std::unique_ptr<ZynSystemLoudSpeakerArray>& copy)
{
    const auto* typed = dynamic_cast<const Kind*>(&source);
    if (typed)
        copy = copyOfKind<Kind, Data>(*typed, std::move(anchor));
    return typed != nullptr;
}

} // namespace

std::unique_ptr<ZynSystemLoudSpeakerArray> CopyArrayOfKind(
    const ZynSystemLoudSpeakerArray& source, std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor)
{
    std::unique_ptr<ZynSystemLoudSpeakerArray> copy;
    if (const auto* gradient = dynamic_cast<const ZynGradientLoudSpeakerArray*>(&source)) {
        copy = copyOfKind<ZynGradientLoudSpeakerArray, ZynGradientArrayData>(*gradient, std::move(anchor));
        auto* typed = static_cast<ZynGradientLoudSpeakerArray*>(copy.get());
        typed->SetQuantity(gradient->GetQuantity());
        typed->SetRearCenterLine(gradient->IsRearCenterLine());
        typed->SetRearProcessorName(gradient->GetRearProcessorName());
        typed->SetRearOutputChannel(gradient->GetRearOutputChannel());
        return copy;
    }
    tryCopy<ZynFlownLoudSpeakerArray, ZynLineArrayData>(source, anchor, copy)
        || tryCopy<ZynGroundLoudSpeakerArray, ZynLineArrayData>(source, anchor, copy)
        || tryCopy<ZynPointSourceLoudSpeakerArray, ZynPointSourceArrayData>(source, anchor, copy)
        || tryCopy<ZynNPointSourceLoudSpeakerArray, ZynPointSourceArrayData>(source, anchor, copy)
        || tryCopy<ZynIndividualLoudSpeakerArray, ZynIndividualArrayData>(source, anchor, copy)
        || tryCopy<ZynVeskLoudSpeakerArray, ZynIndividualArrayData>(source, anchor, copy);
    return copy;
}
