// Low-mid beam-control all-pass of one output.
#pragma once

// Holds a frequency, a Q and an on flag, stored as given without range checks; a
// default-constructed record has 400, 0.64 and off, the same values the factory passes explicitly.
class ZynLowMidBeamSettings
{
public:
    ZynLowMidBeamSettings() = default;
    ZynLowMidBeamSettings(float frequency, float q, bool enabled)
        : m_frequency(frequency)
        , m_q(q)
        , m_enabled(enabled)
    { }

    float GetFrequency() const { return m_frequency; }
    void SetFrequency(float value) { m_frequency = value; }
    float GetQ() const { return m_q; }
    void SetQ(float value) { m_q = value; }
    bool GetEnabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }

private:
    float m_frequency = 400.0f;
    float m_q = 0.64f;
    bool m_enabled = false;
};
