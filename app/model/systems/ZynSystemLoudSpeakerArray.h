// Array record of a loudspeaker system (minimal form: its anchor and elements;
// the gradient kind adds its rear processor).
#pragma once

#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"

#include <QVector>

#include <memory>

class ZynSystemLoudSpeakerArray
{
public:
    explicit ZynSystemLoudSpeakerArray(
        const QString& name, const QVector<ZynLoudSpeakerElement>& elements = {})
        : m_anchor(std::make_unique<ZynSystemLoudSpeakerAnchor>(name))
        , m_elements(elements)
    { }
    virtual ~ZynSystemLoudSpeakerArray() = default;

    ZynSystemLoudSpeakerAnchor* GetAnchor() const { return m_anchor.get(); }
    QVector<ZynLoudSpeakerElement>& GetElements() { return m_elements; }
    const QVector<ZynLoudSpeakerElement>& GetElements() const { return m_elements; }
    void SetElements(const QVector<ZynLoudSpeakerElement>& elements) { m_elements = elements; }

private:
    std::unique_ptr<ZynSystemLoudSpeakerAnchor> m_anchor;
    QVector<ZynLoudSpeakerElement> m_elements;
};

class ZynGradientLoudSpeakerArray : public ZynSystemLoudSpeakerArray
{
public:
    using ZynSystemLoudSpeakerArray::ZynSystemLoudSpeakerArray;

    QString GetRearProcessorName() const { return m_rearProcessorName; }
    void SetRearProcessorName(const QString& name) { m_rearProcessorName = name; }
    QString GetRearOutputChannel() const { return m_rearOutputChannel; }
    void SetRearOutputChannel(const QString& channel) { m_rearOutputChannel = channel; }

private:
    QString m_rearProcessorName;
    QString m_rearOutputChannel;
};
