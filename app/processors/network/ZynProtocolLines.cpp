#include "processors/network/ZynProtocolLines.h"

#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynControlPointMap.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/network/ZynControlPointParser.h"

#include <algorithm>
#include <cmath>

namespace {

const QLatin1String kOutputPath("/processing/output/");
const QLatin1String kArrayPath("/processing/beam_control_array/");
const QLatin1String kDeviceOutputPath("/device/output/");
const QLatin1String kEq("/eq/");
const QLatin1String kAllPass("/allpass/");
const QLatin1String kDelayIntegration("/delay_integration/");
const QLatin1String kVelform("/velform/");
const QLatin1String kHighPass("/highpass/");
const QLatin1String kLowPass("/lowpass/");
const QLatin1String kAtmospheric("/atmospheric/");
const QLatin1String kBeamControlAllPass("/beam_control_allpass");
const QLatin1String kGain("/gain=");
const QLatin1String kMute("/mute=");
const QLatin1String kDelay("/delay=");
const QLatin1String kDelayType("/delay_type=");
const QLatin1String kPolarityReversal("/polarity_reversal=");
const QLatin1String kEqualizationBypass("/equalization_bypass=");
const QLatin1String kName("/name=");
const QLatin1String kFrequency("/frequency=");
const QLatin1String kQ("/q=");
const QLatin1String kBandwidth("/bandwidth=");
const QLatin1String kBandBypass("/band_bypass=");
const QLatin1String kSlope("/slope=");
const QLatin1String kBypass("/bypass=");
const QLatin1String kBlockBypass("bypass=");
const QLatin1String kType("type=");
const QLatin1String kBlockPolarityReversal("polarity_reversal=");
const QLatin1String kBlockFrequency("frequency=%1");
const QLatin1String kBlockGain("gain=%1");
const QLatin1String kDistance("distance=");
const QLatin1String kProductType("/product_type=");
const QLatin1String kBeamAngle("/beam_angle=");
const QLatin1String kControlType("/control_type=");
const QLatin1String kElementsPerOutput("/elements_per_output=");
const QLatin1String kStartingOutputNumber("/starting_output_number=");
const QLatin1String kNumberOfElements("/number_of_elements=");
const QLatin1String kStartingElement("/starting_element=");
const QLatin1String kLineEnd("\r\n");

const float kMaxDelaySamples = 192000.0f; // two seconds

QStringList Line(const QString& text)
{
    return { text + kLineEnd };
}

QString Number(int index)
{
    return QString::number(index + 1);
}

QString OutputPath(int output)
{
    return kOutputPath + Number(output);
}

QString Code(ZynControlPointMap::Table table, const QString& name)
{
    return QString::number(ZynControlPointMap::GetInstance()->GetValue(table, name));
}

QString RemoveControlCharacters(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text) {
        if (ch.category() != QChar::Other_Control)
            kept.append(ch);
    }
    return kept;
}

const ZynOutputChannel* FindOutput(const ZynDeviceConfigurationSettings* configuration, int output)
{
    if (!configuration || !configuration->GetOutputMap())
        return nullptr;
    return configuration->GetOutputMap()->FindChannel(output);
}

const ZynOutputChannelSettings* FindSettings(const ZynDeviceConfigurationSettings* configuration, int output)
{
    const ZynOutputChannel* channel = FindOutput(configuration, output);
    return channel ? channel->GetSettings() : nullptr;
}

template <typename List> bool InRange(const List& list, int index)
{
    return index >= 0 && index < list.size();
}

// The three band lines of an all-pass bank; enables are offset by the bank switch.
QStringList BankLine(
    const ZynAllPassSettings* bank, int output, const QLatin1String& block, int band, int parameter)
{
    if (!bank)
        return {};
    const QString path = OutputPath(output) + block + Number(band);
    switch (parameter) {
    case 0:
        return InRange(bank->GetFrequencies(), band)
            ? Line(path + kFrequency + ZynProtocolLines::Real(bank->GetFrequencies().at(band)))
            : QStringList();
    case 1:
        return InRange(bank->GetQPoints(), band)
            ? Line(path + kQ + ZynProtocolLines::Real(bank->GetQPoints().at(band)))
            : QStringList();
    case 2:
        return InRange(bank->GetEnabled(), band + 1)
            ? Line(path + kBandBypass + ZynProtocolLines::Flag(!bank->GetEnabled().at(band + 1)))
            : QStringList();
    default:
        return {};
    }
}

// Type and frequency lines of the high-pass and low-pass blocks.
QStringList FilterLine(const QString& path, const QLatin1String& block, ZynControlPointMap::Table table,
    const QString& type, float frequency, const QString& parameter)
{
    if (parameter == QLatin1String("type"))
        return Line(path + block + kType + Code(table, type));
    if (parameter == QLatin1String("frequency"))
        return Line(path + block + QString(kBlockFrequency).arg(ZynProtocolLines::Real(frequency)));
    return {};
}

} // namespace

namespace ZynProtocolLines {

QString Real(float value)
{
    return QString::number(static_cast<double>(value), 'g', 6);
}

QString Flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString Name(const QString& text)
{
    return QLatin1Char('\'') + RemoveControlCharacters(text) + QLatin1Char('\'');
}

float DelaySamples(float delay, const QString& unit)
{
    return std::ceil(ZynControlPointParser::ConvertDelay(delay, QStringLiteral("samples (96kHz)"), unit));
}

QStringList Gain(const ZynDeviceConfigurationSettings* configuration, int output)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    return settings ? Line(OutputPath(output) + kGain + Real(settings->GetGain())) : QStringList();
}

QStringList Mute(const ZynDeviceConfigurationSettings* configuration, int output)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    return settings ? Line(OutputPath(output) + kMute + Flag(settings->GetMuted())) : QStringList();
}

QStringList PolarityReversal(const ZynDeviceConfigurationSettings* configuration, int output)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    return settings ? Line(OutputPath(output) + kPolarityReversal + Flag(!settings->GetPolarity()))
                    : QStringList();
}

QStringList Delay(const ZynDeviceConfigurationSettings* configuration, int output)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    if (!settings)
        return {};
    const float samples
        = std::min(DelaySamples(settings->GetDelay(), settings->GetDelayUnit()), kMaxDelaySamples);
    return Line(OutputPath(output) + kDelay + Real(samples));
}

QStringList DelayType(const ZynDeviceConfigurationSettings* configuration, int output)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    if (!settings)
        return {};
    const QString path = OutputPath(output);
    return Line(path + kDelayType + Code(ZynControlPointMap::DelayUnits, settings->GetDelayUnit()))
        + Line(path + kDelay + Real(DelaySamples(settings->GetDelay(), settings->GetDelayUnit())));
}

QStringList OutputName(const ZynDeviceConfigurationSettings* configuration, int output)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    return settings ? Line(kDeviceOutputPath + Number(output) + kName + Name(settings->GetLabel()))
                    : QStringList();
}

QStringList Bypass(const ZynDeviceConfigurationSettings* configuration, int output, int block)
{
    const ZynOutputChannel* channel = FindOutput(configuration, output);
    if (!channel)
        return {};
    const QString path = OutputPath(output);
    const ZynOutputChannelSettings* settings = channel->GetSettings();
    switch (block) {
    case 0:
        return Line(path + kEqualizationBypass + Flag(!channel->GetEqualizationEnabled()));
    case 1:
        return Line(path + kEq + kBlockBypass + Flag(!channel->GetParametricEnabled()));
    case 2:
        return Line(path + kAllPass + kBlockBypass + Flag(!channel->GetAllPassFlagEnabled()));
    case 3:
        return Line(path + kVelform + kBlockBypass + Flag(!channel->GetShapingEnabled()));
    case 4:
        return Line(path + kDelayIntegration + kBlockBypass + Flag(!channel->GetDelayIntApfFlagEnabled()));
    case 5:
        return settings ? Line(path + kLowPass + kBlockBypass + Flag(!settings->GetLowPassEnabled()))
                        : QStringList();
    case 6:
        return settings ? Line(path + kHighPass + kBlockBypass + Flag(!settings->GetHighPassEnabled()))
                        : QStringList();
    case 7:
        return settings
            ? Line(path + kAtmospheric + kBlockBypass + Flag(!settings->GetAtmosCorrectionEnabled()))
            : QStringList();
    default:
        return {};
    }
}

QStringList EqBand(const ZynDeviceConfigurationSettings* configuration, int output, int band, int parameter)
{
    const ZynOutputChannel* channel = FindOutput(configuration, output);
    const ZynParametricEqSettings* parametric = channel ? channel->GetParametric() : nullptr;
    if (!parametric)
        return {};
    const QString path = OutputPath(output) + kEq + Number(band);
    auto real = [&](const QVector<float>& values, const QLatin1String& piece) {
        return InRange(values, band) ? Line(path + piece + Real(values.at(band))) : QStringList();
    };
    switch (parameter) {
    case 0:
        return real(parametric->GetBandFrequencies(), kFrequency);
    case 1:
        return real(parametric->GetBandwidths(), kBandwidth);
    case 2:
        return real(parametric->GetBandGains(), kGain);
    case 3: {
        const QVector<bool> enabled = parametric->GetBandEnabled();
        return InRange(enabled, band) ? Line(path + kBandBypass + Flag(!enabled.at(band))) : QStringList();
    }
    default:
        return {};
    }
}

QStringList AllPass(const ZynDeviceConfigurationSettings* configuration, int output, int band, int parameter)
{
    const ZynOutputChannel* channel = FindOutput(configuration, output);
    return channel ? BankLine(channel->GetAllPass(), output, kAllPass, band, parameter) : QStringList();
}

QStringList DelayIntegration(
    const ZynDeviceConfigurationSettings* configuration, int output, int band, int parameter)
{
    const ZynOutputChannel* channel = FindOutput(configuration, output);
    return channel ? BankLine(channel->GetDelayIntegration(), output, kDelayIntegration, band, parameter)
                   : QStringList();
}

QStringList DelayIntegrationType(
    const ZynDeviceConfigurationSettings* configuration, int output, int selector)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    if (!settings)
        return {};
    const QString path = OutputPath(output) + kDelayIntegration;
    if (selector == 3)
        return Line(path + kType
            + Code(ZynControlPointMap::DelayIntegrationPresets, settings->GetDelayIntegration()));
    if (selector == 4)
        return Line(path + kBlockPolarityReversal + Flag(!settings->GetDiPolarity()));
    return {};
}

QStringList BeamControlAllPass(const ZynDeviceConfigurationSettings* configuration, int output, int parameter)
{
    const ZynOutputChannel* channel = FindOutput(configuration, output);
    const ZynLowMidBeamSettings* lowMid = channel ? channel->GetLowMid() : nullptr;
    if (!lowMid)
        return {};
    const QString path = OutputPath(output) + kBeamControlAllPass;
    switch (parameter) {
    case 0:
        return Line(path + kFrequency + Real(lowMid->GetFrequency()));
    case 1:
        return Line(path + kQ + Real(lowMid->GetQ()));
    case 2:
        return Line(path + kBandBypass + Flag(!lowMid->GetEnabled()));
    default:
        return {};
    }
}

QStringList Velform(const ZynDeviceConfigurationSettings* configuration, int output, int band, int parameter)
{
    const ZynOutputChannel* channel = FindOutput(configuration, output);
    const ZynShapingSettings* shaping = channel ? channel->GetShaping() : nullptr;
    if (!shaping)
        return {};
    const QString path = OutputPath(output) + kVelform + Number(band);
    auto real = [&](const QList<float>& values, const QLatin1String& piece) {
        return InRange(values, band) ? Line(path + piece + Real(values.at(band))) : QStringList();
    };
    switch (parameter) {
    case 0:
        return real(shaping->GetCornerFrequencies(), kFrequency);
    case 1:
        return real(shaping->GetBandGains(), kGain);
    case 2: {
        const QList<QString> slopes = shaping->GetSlopes();
        return InRange(slopes, band) ? Line(path + kSlope + Code(ZynControlPointMap::Slopes, slopes.at(band)))
                                     : QStringList();
    }
    default:
        return {};
    }
}

QStringList HighPass(
    const ZynDeviceConfigurationSettings* configuration, int output, const QString& parameter)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    return settings ? FilterLine(OutputPath(output), kHighPass, ZynControlPointMap::HighPassTypes,
               settings->GetHighPassFilter(), settings->GetHighPassFrequency(), parameter)
                    : QStringList();
}

QStringList LowPass(const ZynDeviceConfigurationSettings* configuration, int output, const QString& parameter)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    return settings ? FilterLine(OutputPath(output), kLowPass, ZynControlPointMap::LowPassTypes,
               settings->GetLowPassFilter(), settings->GetLowPassFrequency(), parameter)
                    : QStringList();
}

QStringList Atmospheric(
    const ZynDeviceConfigurationSettings* configuration, int output, const QString& parameter)
{
    const ZynOutputChannelSettings* settings = FindSettings(configuration, output);
    if (!settings)
        return {};
    const QString path = OutputPath(output) + kAtmospheric;
    if (parameter == QLatin1String("gain")) {
        // The factor without its percent sign: "100%" gives 100, "10%" 10.
        const QString factor = RemoveControlCharacters(settings->GetAtmosCorrectionGainFactor());
        const int length = factor == QLatin1String("100%") ? 3 : 2;
        return Line(path + QString(kBlockGain).arg(factor.left(length)));
    }
    if (parameter == QLatin1String("distance"))
        return Line(path + kDistance + Real(settings->GetAtmosCorrectionDistance()));
    return {};
}

QStringList BeamControlArray(const ZynDeviceConfigurationSettings* configuration, int array, int parameter)
{
    if (!configuration || array < 0 || array >= configuration->GetBeamControlArrayCount())
        return {};
    const ZynBeamControlArray* record = configuration->GetBeamControlArray(array);
    const QString path = kArrayPath + Number(array);
    switch (parameter) {
    case 0:
        return Line(path + kName + Name(record->GetName()));
    case 1:
        return Line(path + kProductType
            + Code(ZynControlPointMap::BeamControlProductTypes, record->GetProductType()));
    case 2:
        return Line(path + kBeamAngle + Real(record->GetBeamAngle()));
    case 3:
        return Line(
            path + kControlType + Code(ZynControlPointMap::BeamControlTypes, record->GetControlType()));
    case 4:
        return Line(path + kBypass + Flag(!record->GetEnabled()));
    case 5:
        return Line(path + kElementsPerOutput + QString::number(record->GetElementsPerOutput()));
    case 6:
        return Line(path + kStartingOutputNumber + QString::number(record->GetStartOnOutput()));
    case 7:
        return Line(path + kNumberOfElements + QString::number(record->GetNumberOfElements()));
    case 8:
        return Line(path + kStartingElement + QString::number(record->GetElementLocation()));
    default:
        return {};
    }
}

QStringList CompletePush(const ZynDeviceConfigurationSettings* configuration)
{
    QStringList lines;
    if (!configuration)
        return lines;
    const int lastOutput = 15;
    for (int output = 0; output <= lastOutput && FindOutput(configuration, output); ++output) {
        const ZynOutputChannel* channel = FindOutput(configuration, output);
        lines += Bypass(configuration, output, 0);
        lines += Mute(configuration, output);
        lines += Delay(configuration, output);
        lines += Gain(configuration, output);
        lines += PolarityReversal(configuration, output);
        lines += OutputName(configuration, output);
        lines += DelayType(configuration, output);

        lines += Bypass(configuration, output, 1);
        if (const ZynParametricEqSettings* parametric = channel->GetParametric()) {
            const int counts[]
                = { parametric->GetBandFrequencies().size(), parametric->GetBandwidths().size(),
                      parametric->GetBandGains().size(), parametric->GetBandEnabled().size() };
            for (int parameter = 0; parameter < 4; ++parameter) {
                for (int band = 0; band < counts[parameter]; ++band)
                    lines += EqBand(configuration, output, band, parameter);
            }
        }

        lines += Bypass(configuration, output, 2);
        for (int band = 0; band < 3; ++band) {
            for (int parameter = 0; parameter < 3; ++parameter)
                lines += AllPass(configuration, output, band, parameter);
        }

        lines += Bypass(configuration, output, 4);
        lines += DelayIntegrationType(configuration, output, 3);
        lines += DelayIntegrationType(configuration, output, 4);
        for (int band = 0; band < 14; ++band) {
            for (int parameter = 0; parameter < 3; ++parameter)
                lines += DelayIntegration(configuration, output, band, parameter);
        }

        for (int parameter = 0; parameter < 3; ++parameter)
            lines += BeamControlAllPass(configuration, output, parameter);

        lines += Bypass(configuration, output, 3);
        if (const ZynShapingSettings* shaping = channel->GetShaping()) {
            const int counts[] = { shaping->GetCornerFrequencyCount(), shaping->GetBandGainCount(),
                shaping->GetSlopeCount() };
            for (int parameter = 0; parameter < 3; ++parameter) {
                for (int band = 0; band < counts[parameter]; ++band)
                    lines += Velform(configuration, output, band, parameter);
            }
        }

        lines += Bypass(configuration, output, 6);
        lines += HighPass(configuration, output, QStringLiteral("type"));
        lines += HighPass(configuration, output, QStringLiteral("frequency"));
        lines += Bypass(configuration, output, 5);
        lines += LowPass(configuration, output, QStringLiteral("type"));
        lines += LowPass(configuration, output, QStringLiteral("frequency"));
        lines += Bypass(configuration, output, 7);
        lines += Atmospheric(configuration, output, QStringLiteral("gain"));
        lines += Atmospheric(configuration, output, QStringLiteral("distance"));
    }

    const int arraySelectors[] = { 0, 1, 2, 6, 5, 7, 8, 3, 4 };
    for (int array = 0; array < configuration->GetBeamControlArrayCount(); ++array) {
        for (int parameter : arraySelectors)
            lines += BeamControlArray(configuration, array, parameter);
    }
    return lines;
}

QStringList Subscriptions()
{
    return Line(QStringLiteral("+/processing/output/.*"))
        + Line(QStringLiteral("+/processing/beam_control_array/.*"))
        + Line(QStringLiteral("+/device/output/.*"));
}

QString Ping()
{
    return QStringLiteral(":ping TARVEK3D") + kLineEnd;
}

} // namespace ZynProtocolLines
