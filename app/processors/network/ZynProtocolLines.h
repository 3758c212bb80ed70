// Lines of the processor text protocol that the program sends: one function
// per kind of set line, the complete push, the subscriptions and the ping.
// Each returns the finished lines (CR LF included), none when the
// configuration, the output or the record a line needs is missing.
#pragma once

#include <QString>
#include <QStringList>

class ZynDeviceConfigurationSettings;

namespace ZynProtocolLines {

// Value encodings.
QString Real(float value); // %g with 6 significant digits
QString Flag(bool value); // "true" / "false"
QString Name(const QString& text); // between apostrophes, control characters removed
// The output delay as 96 kHz samples, rounded up.
float DelaySamples(float delay, const QString& unit);

// Setters of one output (0-based index); selectors as the node's setters.
QStringList Gain(const ZynDeviceConfigurationSettings* configuration, int output);
QStringList Mute(const ZynDeviceConfigurationSettings* configuration, int output);
QStringList PolarityReversal(const ZynDeviceConfigurationSettings* configuration, int output);
QStringList Delay(const ZynDeviceConfigurationSettings* configuration, int output);
QStringList DelayType(const ZynDeviceConfigurationSettings* configuration, int output);
QStringList OutputName(const ZynDeviceConfigurationSettings* configuration, int output);
QStringList Bypass(const ZynDeviceConfigurationSettings* configuration, int output, int block);
QStringList EqBand(const ZynDeviceConfigurationSettings* configuration, int output, int band, int parameter);
QStringList AllPass(const ZynDeviceConfigurationSettings* configuration, int output, int band, int parameter);
QStringList DelayIntegration(
    const ZynDeviceConfigurationSettings* configuration, int output, int band, int parameter);
QStringList DelayIntegrationType(
    const ZynDeviceConfigurationSettings* configuration, int output, int selector);
QStringList BeamControlAllPass(
    const ZynDeviceConfigurationSettings* configuration, int output, int parameter);
QStringList Velform(const ZynDeviceConfigurationSettings* configuration, int output, int band, int parameter);
QStringList HighPass(
    const ZynDeviceConfigurationSettings* configuration, int output, const QString& parameter);
QStringList LowPass(
    const ZynDeviceConfigurationSettings* configuration, int output, const QString& parameter);
QStringList Atmospheric(
    const ZynDeviceConfigurationSettings* configuration, int output, const QString& parameter);
// One beam-control array (0-based position in the list).
QStringList BeamControlArray(const ZynDeviceConfigurationSettings* configuration, int array, int parameter);

// Every setting: outputs from index 0 until one is missing (16 at most), then
// every beam-control array.
QStringList CompletePush(const ZynDeviceConfigurationSettings* configuration);
QStringList Subscriptions();
QString Ping();

} // namespace ZynProtocolLines
