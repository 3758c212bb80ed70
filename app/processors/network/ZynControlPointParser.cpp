#include "processors/network/ZynControlPointParser.h"

#include "common/ZynMathUtils.h"
#include "common/ZynTrace.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace {

struct DelayUnit
{
    const char* name;
    float (*toMilliseconds)(float);
    float (*fromMilliseconds)(float);
};

float Same(float value)
{
    return value;
}

const DelayUnit delayUnits[] = {
    { "milliseconds", &Same, &Same },
    { "feet", &ZynMathUtils::ConvertFeetToMilliseconds, &ZynMathUtils::ConvertMillisecondsToFeet },
    { "meters", &ZynMathUtils::ConvertMetersToMilliSeconds, &ZynMathUtils::ConvertMillisecondsToMeters },
    { "frames (24fps)", &ZynMathUtils::Convert24FpsToMilliseconds,
        &ZynMathUtils::ConvertMillisecondsTo24Fps },
    { "frames (25fps)", &ZynMathUtils::Convert25FpsToMilliseconds,
        &ZynMathUtils::ConvertMillisecondsTo25Fps },
    { "frames (30fps)", &ZynMathUtils::Convert30FpsToMilliseconds,
        &ZynMathUtils::ConvertMillisecondsTo30Fps },
    { "samples (48kHz)", &ZynMathUtils::Convert48SamplesToMilliseconds,
        &ZynMathUtils::ConvertMillisecondsTo48Samples },
    { "samples (96kHz)", &ZynMathUtils::ConvertSamplesToMilliseconds,
        &ZynMathUtils::ConvertMillisecondsToSamples },
};

const DelayUnit* FindDelayUnit(const QString& name)
{
    for (const DelayUnit& unit : delayUnits) {
        if (name == QLatin1String(unit.name))
            return &unit;
    }
    return nullptr;
}

// The peer is not authenticated: text that does not read as a finite number
// (Qt accepts "nan" and "inf", and gives inf beyond the float range) is none.
std::optional<float> ReadNumber(const QString& value)
{
    bool ok = false;
    const float number = value.toFloat(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<float> ReadInRange(const QString& value, double minimum, double maximum)
{
    const std::optional<float> number = ReadNumber(value);
    // Compared as floats: the stored value is one, and -89.9f lies below -89.9.
    if (!number || *number < float(minimum) || *number > float(maximum))
        return std::nullopt;
    return number;
}

int ReadInteger(const QString& value)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : 0;
}

std::optional<int> ReadIntegerInRange(const QString& value, int minimum, int maximum)
{
    bool ok = false;
    const int number = value.toInt(&ok);
    if (!ok || number < minimum || number > maximum)
        return std::nullopt;
    return number;
}

// The range of a block's numeric parameter, none for the other parameters
// (types, switches, the atmospheric gain factor).
std::optional<std::pair<double, double>> BlockRange(
    ZYN_QUENOR_SUBS_DATA kind, const QString& parameter, int band)
{
    using namespace ZynOutputControlRanges;
    auto is = [&parameter](const char* name) { return parameter == QLatin1String(name); };
    switch (kind) {
    case SUBS_HIGHPASS:
        if (is("frequency"))
            return std::make_pair(HighPassMinimum, HighPassMaximum);
        break;
    case SUBS_LOWPASS:
        if (is("frequency"))
            return std::make_pair(LowPassMinimum, LowPassMaximum);
        break;
    case SUBS_ATMOSPHERIC:
        if (is("distance"))
            return std::make_pair(AtmosDistanceMinimum, AtmosDistanceMaximum);
        break;
    case SUBS_DELAY_INTEGRATION:
    case SUBS_ALLPASS:
    case SUBS_BEAM_CONTROL_ALLPASS:
        if (is("frequency"))
            return std::make_pair(AllPassFrequencyMinimum, AllPassFrequencyMaximum);
        if (is("q"))
            return std::make_pair(AllPassQMinimum, AllPassQMaximum);
        break;
    case SUBS_EQ:
        if (is("frequency"))
            return std::make_pair(EqFrequencyMinimum, EqFrequencyMaximum);
        if (is("gain"))
            return std::make_pair(EqGainMinimum, EqGainMaximum);
        if (is("bandwidth"))
            return std::make_pair(EqBandwidthMinimum, EqBandwidthMaximum);
        break;
    case SUBS_VELFORM:
        if (is("gain"))
            return std::make_pair(ShapingGainMinimum, ShapingGainMaximum);
        if (is("frequency")) {
            // A band the shaping lacks has no range: an empty one refuses the value.
            if (band < 1 || band > ShapingBandCount)
                return std::make_pair(1.0, 0.0);
            return std::make_pair(ShapingFrequencyMinimum[band - 1], ShapingFrequencyMaximum[band - 1]);
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

// A flag is "true" or "false"; any other text is none.
std::optional<bool> ReadFlag(const QString& value)
{
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

bool IsFlagParameter(const QString& parameter)
{
    static const char* const flags[]
        = { "mute", "polarity_reversal", "equalization_bypass", "bypass", "band_bypass" };
    return std::any_of(std::begin(flags), std::end(flags),
        [&parameter](const char* flag) { return parameter == QLatin1String(flag); });
}

QString NameOf(ZynControlPointMap::Table table, const QString& value)
{
    return ZynControlPointMap::GetInstance()->GetName(table, ReadInteger(value));
}

} // namespace

ZynControlPointParser::ZynControlPointParser(QObject* parent)
    : QObject(parent)
{
    qRegisterMetaType<ZYN_QUENOR_SUBS_DATA>("ZYN_QUENOR_SUBS_DATA");
}

void ZynControlPointParser::SetDevice(ZynDeviceConfigurationSettings* configuration)
{
    if (configuration)
        m_configuration = configuration;
}

void ZynControlPointParser::ClearDevice()
{
    m_configuration = nullptr;
}

float ZynControlPointParser::ConvertDelay(float value, const QString& toUnit, const QString& fromUnit)
{
    const DelayUnit* from = FindDelayUnit(fromUnit);
    const DelayUnit* to = FindDelayUnit(toUnit);
    if (!from || !to)
        return 0.0f;
    return to->fromMilliseconds(from->toMilliseconds(value));
}

void ZynControlPointParser::NotifyProcessorSettingsUI(int output, const QString& parameter,
    const QString& index, const QString& block, ZYN_QUENOR_SUBS_DATA kind)
{
    if (!m_configuration)
        return;
    emit UpdateProcessorSettingsUI(output, parameter, index, m_configuration->GetDeviceName(), block, kind);
}

void ZynControlPointParser::ProcessControlPoint(int output, const QString& parameter, const QString& value,
    const QString& block, const QString& index, const QString& root, const QString& line)
{
    if (!m_configuration)
        return;
    m_line = line.isEmpty() ? QStringLiteral("/%1/%2/%3/%4=%5")
                                  .arg(root)
                                  .arg(output + 1)
                                  .arg(block == parameter + QLatin1Char('=') + value ? QString() : block)
                                  .arg(parameter, value)
                            : line;
    // Read once here: a switch a device sends reaches both the output's and the block's handling.
    bool flag = false;
    if (IsFlagParameter(parameter)) {
        const std::optional<bool> read = ReadFlag(value);
        if (!read) {
            Ignore();
            return;
        }
        flag = *read;
    }
    if (root == QLatin1String("beam_control_array")) {
        ProcessBeamControlArray(parameter, value, flag, block, index);
        return;
    }
    if (root != QLatin1String("output"))
        return;
    ZynOutputChannelMap* outputs = m_configuration->GetOutputMap();
    ZynOutputChannel* channel = outputs ? outputs->FindChannel(output) : nullptr;
    if (!channel)
        return;

    const ZynControlPointMap* map = ZynControlPointMap::GetInstance();
    const std::optional<ZYN_QUENOR_SUBS_DATA> parameterKind = map->GetKind(parameter);
    if (parameterKind && *parameterKind >= SUBS_MUTE && *parameterKind <= SUBS_BYPASS) {
        if (ApplyParameter(*channel, *parameterKind, value, flag, block, index))
            NotifyProcessorSettingsUI(output, parameter, index, block, *parameterKind);
    }
    const std::optional<ZYN_QUENOR_SUBS_DATA> blockKind = map->GetKind(block);
    if (blockKind && *blockKind >= SUBS_HIGHPASS && *blockKind <= SUBS_BEAM_CONTROL_ALLPASS) {
        if (ApplyBlock(*channel, *blockKind, parameter, value, flag, index))
            NotifyProcessorSettingsUI(output, parameter, index, block, *blockKind);
    }
}

bool ZynControlPointParser::Ignore() const
{
    // A line may be long: the log keeps its start.
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("Device value ignored (unreadable or outside its control's range): ")
            + m_line.left(200));
    return false;
}

bool ZynControlPointParser::ApplyParameter(ZynOutputChannel& channel, ZYN_QUENOR_SUBS_DATA kind,
    const QString& value, bool flag, const QString& block, const QString& index)
{
    switch (kind) {
    case SUBS_EQUALIZATION_BYPASS:
        channel.SetEqualizationEnabled(!flag);
        return true;
    case SUBS_BYPASS:
        if (block == QLatin1String("eq"))
            channel.SetParametricEnabled(!flag);
        else if (block == QLatin1String("allpass"))
            channel.SetAllPassFlagEnabled(!flag);
        else if (block == QLatin1String("velform"))
            channel.SetShapingEnabled(!flag);
        return true;
    default:
        break;
    }

    ZynOutputChannelSettings* settings = channel.GetSettings();
    if (!settings)
        return false;
    using namespace ZynOutputControlRanges;
    switch (kind) {
    case SUBS_MUTE:
        settings->SetMuted(flag);
        break;
    case SUBS_GAIN:
        if (block != QLatin1String("eq") && block != QLatin1String("velform")
            && block != QLatin1String("atmospheric")) {
            const std::optional<float> gain = ReadInRange(value, GainMinimum, GainMaximum);
            if (!gain)
                return Ignore();
            settings->SetGain(*gain);
        }
        break;
    case SUBS_DELAY: {
        // Samples at 96 kHz, stored in the output's unit within its box's range.
        const std::optional<float> samples = ReadNumber(value);
        const QString unit = settings->GetDelayUnit();
        const float delay = samples ? ConvertDelay(*samples, unit, QStringLiteral("samples (96kHz)")) : -1.0f;
        // The conversion may land a hair above the largest delay the device can hold.
        const float maximum = DelayLimits(unit).maximum;
        if (!samples || *samples < 0.0f || delay < 0.0f || delay > maximum * 1.000001f)
            return Ignore();
        settings->SetDelay(std::min(delay, maximum));
        break;
    }
    case SUBS_POLARITY_REVERSAL:
        if (index != QLatin1String("delay_integration"))
            settings->SetPolarity(!flag);
        break;
    case SUBS_NAME:
        if (value.size() > NameLength)
            ZynLog(ZYN_LOG_GENERAL,
                QStringLiteral("Device output name cut to %1 characters: %2")
                    .arg(NameLength)
                    .arg(m_line.left(200)));
        settings->SetLabel(value.left(NameLength));
        break;
    case SUBS_DELAY_TYPE: {
        const QString oldUnit = settings->GetDelayUnit();
        const QString newUnit = NameOf(ZynControlPointMap::DelayUnits, value);
        settings->SetDelayUnit(newUnit);
        settings->SetDelay(ConvertDelay(settings->GetDelay(), newUnit, oldUnit));
        break;
    }
    default:
        break;
    }
    return true;
}

bool ZynControlPointParser::ApplyBlock(ZynOutputChannel& channel, ZYN_QUENOR_SUBS_DATA kind,
    const QString& parameter, const QString& value, bool flag, const QString& index)
{
    const int band = ReadInteger(index); // 1-based
    auto is = [&parameter](const char* name) { return parameter == QLatin1String(name); };
    // The numeric parameters of the blocks are applied only when they read as a
    // number inside the range of the control that shows them.
    const std::optional<std::pair<double, double>> range = BlockRange(kind, parameter, band);
    std::optional<float> parsed;
    if (range) {
        parsed = ReadInRange(value, range->first, range->second);
        if (!parsed)
            return Ignore();
    }
    const float number = parsed.value_or(0.0f);

    switch (kind) {
    case SUBS_HIGHPASS:
    case SUBS_LOWPASS:
    case SUBS_ATMOSPHERIC: {
        ZynOutputChannelSettings* settings = channel.GetSettings();
        if (!settings)
            return false;
        if (kind == SUBS_HIGHPASS) {
            if (is("frequency"))
                settings->SetHighPassFrequency(number);
            else if (is("type"))
                settings->SetHighPassFilter(NameOf(ZynControlPointMap::HighPassTypes, value));
            else if (is("bypass"))
                settings->SetHighPassEnabled(!flag);
        } else if (kind == SUBS_LOWPASS) {
            if (is("frequency"))
                settings->SetLowPassFrequency(number);
            else if (is("type"))
                settings->SetLowPassFilter(NameOf(ZynControlPointMap::LowPassTypes, value));
            else if (is("bypass"))
                settings->SetLowPassEnabled(!flag);
        } else {
            if (is("distance"))
                settings->SetAtmosCorrectionDistance(number);
            else if (is("gain"))
                settings->SetAtmosCorrectionGainFactor(value + QLatin1Char('%'));
            else if (is("bypass"))
                settings->SetAtmosCorrectionEnabled(!flag);
        }
        return true;
    }
    case SUBS_DELAY_INTEGRATION:
    case SUBS_ALLPASS: {
        ZynAllPassSettings* bank
            = kind == SUBS_ALLPASS ? channel.GetAllPass() : channel.GetDelayIntegration();
        if (is("band_bypass") || is("frequency") || is("q")) {
            if (!bank)
                return false;
            // Enables: element 0 switches the bank, element n is band n.
            if (is("band_bypass"))
                bank->SetEnabled(band, !flag);
            else if (is("frequency"))
                bank->SetFrequency(band - 1, number);
            else
                bank->SetQPoint(band - 1, number);
            return true;
        }
        if (kind == SUBS_ALLPASS)
            return true;
        if (is("bypass")) {
            channel.SetDelayIntApfFlagEnabled(!flag);
            return true;
        }
        ZynOutputChannelSettings* settings = channel.GetSettings();
        if (!settings)
            return false;
        if (is("polarity_reversal"))
            settings->SetDiPolarity(!flag);
        else if (is("type"))
            settings->SetDelayIntegration(NameOf(ZynControlPointMap::DelayIntegrationPresets, value));
        return true;
    }
    case SUBS_EQ: {
        ZynParametricEqSettings* parametric = channel.GetParametric();
        if (!parametric)
            return false;
        if (is("band_bypass"))
            parametric->SetBandEnabled(band - 1, !flag);
        else if (is("frequency"))
            parametric->SetBandFrequency(band - 1, number);
        else if (is("bandwidth"))
            parametric->SetBandwidth(band - 1, number);
        else if (is("gain"))
            parametric->SetBandGain(band - 1, number);
        return true;
    }
    case SUBS_VELFORM: {
        ZynShapingSettings* shaping = channel.GetShaping();
        if (!shaping)
            return false;
        if (is("gain"))
            shaping->SetBandGain(band - 1, number);
        else if (is("frequency"))
            shaping->SetCornerFrequency(band - 1, number);
        else if (is("slope"))
            shaping->SetSlope(band - 1, NameOf(ZynControlPointMap::Slopes, value));
        return true;
    }
    case SUBS_BEAM_CONTROL_ALLPASS: {
        ZynLowMidBeamSettings* lowMid = channel.GetLowMid();
        if (!lowMid)
            return false;
        if (is("band_bypass"))
            lowMid->SetEnabled(!flag);
        else if (is("frequency"))
            lowMid->SetFrequency(number);
        else if (is("q"))
            lowMid->SetQ(number);
        return true;
    }
    default:
        return false;
    }
}

void ZynControlPointParser::ProcessBeamControlArray(
    const QString& parameter, const QString& value, bool flag, const QString& block, const QString& index)
{
    const int number = ReadInteger(index);
    if (number < 1 || number > m_configuration->GetBeamControlArrayCount())
        return;
    ZynBeamControlArray* array = m_configuration->GetBeamControlArray(number - 1);
    auto is = [&parameter](const char* name) { return parameter == QLatin1String(name); };
    if (is("name"))
        array->SetName(value);
    else if (is("bypass"))
        array->SetEnabled(!flag);
    else if (is("control_type"))
        array->SetControlType(NameOf(ZynControlPointMap::BeamControlTypes, value));
    else if (is("product_type"))
        array->SetProductType(NameOf(ZynControlPointMap::BeamControlProductTypes, value));
    else if (is("elements_per_output") || is("starting_output_number") || is("number_of_elements")
        || is("starting_element")) {
        using namespace ZynOutputControlRanges;
        const std::optional<int> count = is("elements_per_output")
            ? ReadIntegerInRange(value, BeamElementsPerOutputMinimum, BeamElementsPerOutputMaximum)
            : is("starting_output_number")
            ? ReadIntegerInRange(value, BeamStartOutputMinimum, BeamStartOutputMaximum)
            : is("number_of_elements")
            ? ReadIntegerInRange(value, BeamElementCountMinimum, BeamElementCountMaximum)
            : ReadIntegerInRange(value, BeamElementLocationMinimum, BeamElementLocationMaximum);
        if (!count) {
            Ignore();
            return;
        }
        if (is("elements_per_output"))
            array->SetElementsPerOutput(*count);
        else if (is("starting_output_number"))
            array->SetStartOnOutput(*count);
        else if (is("number_of_elements"))
            array->SetNumberOfElements(*count);
        else
            array->SetElementLocation(*count);
    } else if (is("beam_angle")) {
        const std::optional<float> angle = ReadInRange(
            value, ZynOutputControlRanges::BeamAngleMinimum, ZynOutputControlRanges::BeamAngleMaximum);
        if (!angle) {
            Ignore();
            return;
        }
        array->SetBeamAngle(*angle);
    }
    NotifyProcessorSettingsUI(number - 1, parameter, index, block, SUBS_BEAM_CONTROL_ARRAY);
}
