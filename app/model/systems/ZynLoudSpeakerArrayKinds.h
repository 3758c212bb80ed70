// The seven kinds of loudspeaker-system records. Each owns one kind data record
// (a default one when constructed without) and sets its inventory type.
#pragma once

#include "model/systems/ZynArrayKindData.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

// A record of one kind with its kind data record of type `Data`.
template <class Data> class ZynKindLoudSpeakerArray : public ZynSystemLoudSpeakerArray
{
public:
    Data* GetKindData() const { return m_data.get(); }
    void SetLayerId(const QString& layerId) override { m_data->SetLayerId(layerId); }

protected:
    ZynKindLoudSpeakerArray(ZYN_INVENTORY_TYPE type, std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor,
        std::unique_ptr<Data> data, std::vector<ZynLoudSpeakerElement>&& elements,
        const QMap<QString, int>& modelCounts)
        : ZynSystemLoudSpeakerArray(std::move(anchor), std::move(elements), modelCounts)
        , m_data(data ? std::move(data) : std::make_unique<Data>())
    {
        SetInventoryType(type);
        SetKindDataView(m_data.get());
    }
    // Copy under a new name with the kind data under a new layer id.
    ZynKindLoudSpeakerArray(
        const ZynKindLoudSpeakerArray& source, const QString& newName, const QString& newLayerId)
        : ZynSystemLoudSpeakerArray(source, newName)
        , m_data(std::make_unique<Data>(*source.m_data))
    {
        m_data->SetLayerId(newLayerId);
        SetKindDataView(m_data.get());
    }

private:
    std::unique_ptr<Data> m_data;
};

#define ZYN_DECLARE_ARRAY_KIND(Kind, Data)                                                                   \
    class Kind : public ZynKindLoudSpeakerArray<Data>                                                        \
    {                                                                                                        \
    public:                                                                                                  \
        Kind(std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor, std::unique_ptr<Data> data,                 \
            std::vector<ZynLoudSpeakerElement>&& elements, const QMap<QString, int>& modelCounts);           \
        std::unique_ptr<ZynSystemLoudSpeakerArray> Clone(                                                    \
            const QString& newName, const QString& newLayerId) const override;                               \
                                                                                                             \
    private:                                                                                                 \
        Kind(const Kind& source, const QString& newName, const QString& newLayerId);                         \
    };

ZYN_DECLARE_ARRAY_KIND(ZynFlownLoudSpeakerArray, ZynLineArrayData)
ZYN_DECLARE_ARRAY_KIND(ZynIndividualLoudSpeakerArray, ZynIndividualArrayData)
ZYN_DECLARE_ARRAY_KIND(ZynVeskLoudSpeakerArray, ZynIndividualArrayData)
ZYN_DECLARE_ARRAY_KIND(ZynGroundLoudSpeakerArray, ZynLineArrayData)
ZYN_DECLARE_ARRAY_KIND(ZynPointSourceLoudSpeakerArray, ZynPointSourceArrayData)
ZYN_DECLARE_ARRAY_KIND(ZynNPointSourceLoudSpeakerArray, ZynPointSourceArrayData)

#undef ZYN_DECLARE_ARRAY_KIND

// Gradient arrays add the centre line, processor and channel of the rear
// loudspeakers and the quantity chosen in the gradient dialogs.
class ZynGradientLoudSpeakerArray : public ZynKindLoudSpeakerArray<ZynGradientArrayData>
{
public:
    ZynGradientLoudSpeakerArray(std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor,
        std::unique_ptr<ZynGradientArrayData> data, std::vector<ZynLoudSpeakerElement>&& elements,
        const QMap<QString, int>& modelCounts);
    std::unique_ptr<ZynSystemLoudSpeakerArray> Clone(
        const QString& newName, const QString& newLayerId) const override;

    bool IsRearCenterLine() const { return m_rearCenterLine; }
    void SetRearCenterLine(bool centerLine) { m_rearCenterLine = centerLine; }
    QString GetRearProcessorName() const { return m_rearProcessorName; }
    void SetRearProcessorName(const QString& name) { m_rearProcessorName = name; }
    QString GetRearOutputChannel() const { return m_rearOutputChannel; }
    void SetRearOutputChannel(const QString& channel) { m_rearOutputChannel = channel; }
    QString GetQuantity() const { return m_quantity; }
    void SetQuantity(const QString& quantity) { m_quantity = quantity; }
    // More subwoofers than an array can hold: a quantity read from a file
    // must not have millions of elements listed or meshes placed.
    static constexpr int MaxQuantity = 1000;
    // The number of subwoofers a quantity text gives: the number formed by
    // the decimal digits at its end ("x12" and "Quantity -12" give 12), 0
    // when it ends in no digit ("12a").
    static int QuantityFromText(const QString& text);
    // The rigging grid that carries subwoofers of `model`.
    static QString GridOfSubwoofer(const QString& model);

private:
    ZynGradientLoudSpeakerArray(
        const ZynGradientLoudSpeakerArray& source, const QString& newName, const QString& newLayerId);

    bool m_rearCenterLine = false;
    QString m_rearProcessorName;
    QString m_rearOutputChannel;
    QString m_quantity;
};

// A new record of the kind of `source`, placed by `anchor`, with copies of
// its kind data, elements and model counts (a gradient array's quantity and
// rear patching too); null for a record without a kind.
std::unique_ptr<ZynSystemLoudSpeakerArray> CopyArrayOfKind(
    const ZynSystemLoudSpeakerArray& source, std::unique_ptr<ZynSystemLoudSpeakerAnchor> anchor);
