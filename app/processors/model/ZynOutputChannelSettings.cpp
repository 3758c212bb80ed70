/*
 * Builds the settings record of one output by copying a long argument list straight into its
 * members.
 */
#include "processors/model/ZynOutputChannelSettings.h"

// Nothing is range-checked here. Several neighbouring parameters share a type or convert to one
// another, gain and delay for instance, so swapped arguments still compile. Low-pass filter name
// and DI polarity have no parameter and keep their in-class defaults.
ZynOutputChannelSettings::ZynOutputChannelSettings(const QString& label, float gain, float delay,
    const QString& delayUnit, bool polarity, const QString& delayIntegration, bool muted,
    const QString& highPassFilter, float highPassFrequency, bool highPassEnabled, float lowPassFrequency,
    bool lowPassEnabled, float atmosCorrectionDistance, bool atmosCorrectionEnabled,
    const QString& atmosCorrectionGainFactor, const QString& buttonText)
    : m_label(label)
    , m_delayIntegration(delayIntegration)
    , m_delayUnit(delayUnit)
    , m_highPassFilter(highPassFilter)
    , m_atmosCorrectionGainFactor(atmosCorrectionGainFactor)
    , m_buttonText(buttonText)
    , m_polarity(polarity)
    , m_muted(muted)
    , m_highPassEnabled(highPassEnabled)
    , m_lowPassEnabled(lowPassEnabled)
    , m_atmosCorrectionEnabled(atmosCorrectionEnabled)
    , m_highPassFrequency(highPassFrequency)
    , m_gain(gain)
    , m_delay(delay)
    , m_lowPassFrequency(lowPassFrequency)
    , m_atmosCorrectionDistance(atmosCorrectionDistance)
{ }
