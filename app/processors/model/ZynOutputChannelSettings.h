// Scalar settings of one processor output.
#pragma once

#include <QString>

// A plain value record: setters store what they are given, without clamping, converting or telling
// anyone. Code that writes here has to apply the limits of ZynOutputControlRanges itself.
class ZynOutputChannelSettings
{
public:
    // The only way to create a record from values; there is no default constructor.
    ZynOutputChannelSettings(const QString& label, float gain, float delay, const QString& delayUnit,
        bool polarity, const QString& delayIntegration, bool muted, const QString& highPassFilter,
        float highPassFrequency, bool highPassEnabled, float lowPassFrequency, bool lowPassEnabled,
        float atmosCorrectionDistance, bool atmosCorrectionEnabled, const QString& atmosCorrectionGainFactor,
        const QString& buttonText);

    QString GetLabel() const { return m_label; }
    // FindChannelByName compares against this label, so a change here alters which name finds the
    // output. When two outputs share a label, the one with the lower index is found.
    void SetLabel(const QString& value) { m_label = value; }
    QString GetDelayIntegration() const { return m_delayIntegration; }
    void SetDelayIntegration(const QString& value) { m_delayIntegration = value; }
    QString GetDelayUnit() const { return m_delayUnit; }
    // Changes the name alone and leaves the delay number as it is: 10 in "milliseconds" becomes 10
    // in "feet" unless SetDelay follows. DelayLimits recognises only the exact long names of its
    // table.
    void SetDelayUnit(const QString& value) { m_delayUnit = value; }
    QString GetHighPassFilter() const { return m_highPassFilter; }
    void SetHighPassFilter(const QString& value) { m_highPassFilter = value; }
    // Empty until SetLowPassFilter is called, because the constructor takes no such argument.
    QString GetLowPassFilter() const { return m_lowPassFilter; }
    void SetLowPassFilter(const QString& value) { m_lowPassFilter = value; }
    QString GetAtmosCorrectionGainFactor() const { return m_atmosCorrectionGainFactor; }
    void SetAtmosCorrectionGainFactor(const QString& value) { m_atmosCorrectionGainFactor = value; }
    // Caption of the output's button in the processor window; never stored in files.
    QString GetButtonText() const { return m_buttonText; }
    void SetButtonText(const QString& value) { m_buttonText = value; }

    // true = normal, false = reversed
    bool GetPolarity() const { return m_polarity; }
    void SetPolarity(bool value) { m_polarity = value; }
    // False after construction; like the low-pass filter name, it is set only through its setter.
    bool GetDiPolarity() const { return m_diPolarity; }
    void SetDiPolarity(bool value) { m_diPolarity = value; }
    bool GetMuted() const { return m_muted; }
    void SetMuted(bool value) { m_muted = value; }
    bool GetHighPassEnabled() const { return m_highPassEnabled; }
    // The switch is separate from the frequency, so turning the filter off and on again keeps the
    // earlier frequency.
    void SetHighPassEnabled(bool value) { m_highPassEnabled = value; }
    bool GetLowPassEnabled() const { return m_lowPassEnabled; }
    void SetLowPassEnabled(bool value) { m_lowPassEnabled = value; }
    bool GetAtmosCorrectionEnabled() const { return m_atmosCorrectionEnabled; }
    void SetAtmosCorrectionEnabled(bool value) { m_atmosCorrectionEnabled = value; }

    float GetHighPassFrequency() const { return m_highPassFrequency; }
    void SetHighPassFrequency(float value) { m_highPassFrequency = value; }
    float GetGain() const { return m_gain; } // dB
    // The control range is -89.9 to 10, but a value such as -120 would be stored unchanged.
    void SetGain(float value) { m_gain = value; }
    // In the unit named by GetDelayUnit.
    float GetDelay() const { return m_delay; }
    void SetDelay(float value) { m_delay = value; }
    float GetLowPassFrequency() const { return m_lowPassFrequency; }
    void SetLowPassFrequency(float value) { m_lowPassFrequency = value; }
    float GetAtmosCorrectionDistance() const { return m_atmosCorrectionDistance; } // metres
    void SetAtmosCorrectionDistance(float value) { m_atmosCorrectionDistance = value; }

private:
    // Members are initialised in this declaration order, which the constructor's list follows;
    // move a member in both places to keep them in step.
    QString m_label;
    QString m_delayIntegration;
    QString m_delayUnit;
    QString m_highPassFilter;
    QString m_lowPassFilter;
    QString m_atmosCorrectionGainFactor;
    QString m_buttonText;
    // The constructor overwrites this default and the others below, except that of m_diPolarity.
    bool m_polarity = true;
    bool m_diPolarity = false;
    bool m_muted = false;
    bool m_highPassEnabled = false;
    bool m_lowPassEnabled = false;
    bool m_atmosCorrectionEnabled = false;
    float m_highPassFrequency = 0.0f;
    float m_gain = 0.0f;
    float m_delay = 0.0f;
    float m_lowPassFrequency = 0.0f;
    float m_atmosCorrectionDistance = 0.0f;
};
