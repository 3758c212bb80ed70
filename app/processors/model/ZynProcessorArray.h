// One array-correction array of a processor: its type, size and the outputs
// that belong to it (one bit per output).
#pragma once

#include <QString>
#include <QtGlobal>

class ZynProcessorArray
{
public:
    static constexpr int ChannelCount = 16;

    ZynProcessorArray(const QString& name, bool enabled, const QString& type, int size)
        : m_name(name)
        , m_enabled(enabled)
        , m_type(type)
        , m_size(size)
    { }

    QString GetName() const { return m_name; }
    void SetName(const QString& value) { m_name = value; }
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }
    QString GetType() const { return m_type; }
    void SetType(const QString& value) { m_type = value; }
    int GetSize() const { return m_size; }
    void SetSize(int value) { m_size = value; }

    // Membership of output `output` (0-based); outside 0..15 reads false and
    // writes are ignored.
    bool GetChannel(int output) const
    {
        return output >= 0 && output < ChannelCount && (m_channels >> output) & 1u;
    }
    void SetChannel(int output, bool member)
    {
        if (output < 0 || output >= ChannelCount)
            return;
        const quint16 bit = quint16(1u << output);
        m_channels = member ? quint16(m_channels | bit) : quint16(m_channels & ~bit);
    }
    quint16 GetChannelBits() const { return m_channels; }
    void SetChannelBits(quint16 bits) { m_channels = bits; }

    // Meaningful only for the three "PELTO" types.
    bool GetCorrectionStatus() const { return m_correctionStatus; }
    void SetCorrectionStatus(bool value) { m_correctionStatus = value; }
    float GetLowMidSize() const { return m_lowMidSize; }
    void SetLowMidSize(float value) { m_lowMidSize = value; }
    float GetLowSize() const { return m_lowSize; }
    void SetLowSize(float value) { m_lowSize = value; }

private:
    QString m_name;
    bool m_enabled = false;
    QString m_type;
    int m_size = 1;
    quint16 m_channels = 0;
    bool m_correctionStatus = false;
    float m_lowMidSize = 0.0f;
    float m_lowSize = 0.0f;
};
