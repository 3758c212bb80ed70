// Block updaters of a processor's outputs and the build of a whole device.
#if defined(__FAST_MATH__)
#error "ZynDeviceConfigurationResponses.cpp must be built without -ffast-math"
#endif

#include "processors/model/ZynDeviceConfigurationSettings.h"

#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynProcessorEnvironment.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/responses/ZynArrayPresets.h"
#include "processors/responses/ZynAtmosphericFilterTable.h"
#include "processors/responses/ZynFilterSections.h"

#include <algorithm>

namespace {

// Limit that UpdateAtmosphericResponse puts on the stored bandwidths before the peaking sections
// are computed; a stored 2.5 octaves would be used as 2.
constexpr float kAtmosphericBandwidthCap = 2.0f; // octaves

ZynComplexResponse UnityResponse()
{
    // One value 1 + 0j per response point, that is 0 dB and zero phase. The updaters store this
    // for a block that is switched off.
    return ZynComplexResponse(ZynResponsePointCount, ZynComplex(1.0, 0.0));
}

bool IsOneOf(const QString& text, std::initializer_list<const char*> names)
{
    return std::any_of(
        names.begin(), names.end(), [&text](const char* name) { return text == QLatin1String(name); });
}

bool IsMarrickType(const QString& type)
{
    return IsOneOf(type, { "Marrick 408", "Marrick 616", "Marrick 616 AES" });
}

bool IsOstrelType(const QString& type)
{
    return IsOneOf(type, { "Ostrel 616", "Ostrel 616 AES" });
}

int ParametricBandCount(const QString& type)
{
    // A type that is not listed gets ten bands, so "Ostrel 616" has ten while "Ostrel 616 AES" has
    // five.
    return IsOneOf(type, { "VESK 32", "VESK 64", "VESK 96", "Ostrel 616 AES" }) ? 5 : 10;
}

// Output membership of a processor array: array on, output equalisation on
// and the output's channel bit set.
bool BelongsTo(const ZynProcessorArray* array, const ZynOutputChannel* output, int index)
{
    // Only the array may be null here; callers must have checked the output already. The null test
    // has to come first because the later terms use the array.
    return array && array->GetEnabled() && output->GetEqualizationEnabled() && array->GetChannel(index);
}

// Band k of an all-pass bank is switched by enable entry k + 1.
void CollectEnabledBands(
    const ZynAllPassSettings& bank, int bandCount, QMap<int, float>* frequencies, QMap<int, float>* qPoints)
{
    const QVector<bool> enabled = bank.GetEnabled();
    const QList<float> bandFrequencies = bank.GetFrequencies();
    const QList<float> bandQs = bank.GetQPoints();
    for (int k = 0; k < bandCount; ++k) {
        // Enable entry 0 is skipped: band 0 reads enabled[1]. The size tests drop bands for which
        // one of the three lists is too short.
        if (k + 1 < enabled.size() && enabled[k + 1] && k < bandFrequencies.size() && k < bandQs.size()) {
            // The key stays the band number, so with bands 0 and 2 on the maps hold keys 0 and 2,
            // not a packed sequence.
            frequencies->insert(k, bandFrequencies[k]);
            qPoints->insert(k, bandQs[k]);
        }
    }
}

// One all-pass bank into its block, gated by the equalisation and the block
// flag; a bank without enables is left alone and nothing is recombined.
void UpdateAllPassBank(ZynOutputChannel* channel, const ZynAllPassSettings* bank, int bandCount, bool blockOn,
    void (ZynOutputChannel::*compute)(const QMap<int, float>&, const QMap<int, float>&),
    void (ZynOutputChannel::*set)(const ZynComplexResponse&))
{
    if (!bank || bank->GetEnabled().isEmpty())
        return;
    // When the gate is open but no band is enabled, the compute method is still called, with two
    // empty maps.
    if (channel->GetEqualizationEnabled() && blockOn) {
        QMap<int, float> frequencies, qPoints;
        CollectEnabledBands(*bank, bandCount, &frequencies, &qPoints);
        (channel->*compute)(frequencies, qPoints);
    } else {
        (channel->*set)(UnityResponse());
    }
    channel->CombineResponses();
}

QVector<float> FirstOf(const QList<float>& list, int count)
{
    // A list shorter than `count` is returned at its own length, without padding.
    return list.mid(0, count).toVector();
}

ZynOutputChannel* FindOutput(const ZynOutputChannelMap* map, int index)
{
    // Null when there is no map, so callers test the result before using it.
    return map ? map->FindChannel(index) : nullptr;
}

} // namespace

void ZynDeviceConfigurationSettings::UpdateHighPassLowPassResponse(int output)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    const ZynOutputChannelSettings* settings = channel ? channel->GetSettings() : nullptr;
    if (!settings)
        return;
    const bool equalization = channel->GetEqualizationEnabled();

    if (IsMarrickType(m_deviceType)) {
        // One combined filter in the low-pass fields; its code picks the array.
        if (!equalization || !settings->GetLowPassEnabled()) {
            channel->SetHighPassResponse(UnityResponse());
            channel->SetLowPassResponse(UnityResponse());
        } else {
            // Both responses are emptied first, because the filter code decides which of the two
            // is filled and a result of the previous choice must not remain in the other.
            channel->SetHighPassResponse({});
            channel->SetLowPassResponse({});
            // The filter name comes from the low-pass field but is looked up in the high-pass
            // family, unlike the low-pass call for the other types further down.
            channel->EvaluateHighPassLowPass(settings->GetLowPassFrequency(),
                FilterTypeCode(settings->GetLowPassFilter(), ZynHighPassFamily));
        }
        channel->CombineResponses();
        return;
    }

    // For the other types the two filters are separate: each is evaluated or set to unity on its
    // own, and they are combined once at the end.
    if (equalization && settings->GetHighPassEnabled()) {
        channel->EvaluateHighPassLowPass(settings->GetHighPassFrequency(),
            FilterTypeCode(settings->GetHighPassFilter(), ZynHighPassFamily));
    } else {
        channel->SetHighPassResponse(UnityResponse());
        // This branch is reached with the equalisation off or with just the high-pass off. Only
        // the first case ends here; in the second the low-pass still has to be handled.
        if (!equalization) {
            channel->SetLowPassResponse(UnityResponse());
            channel->CombineResponses();
            return;
        }
    }
    // The equalisation is known to be on at this point, so the low-pass switch alone decides.
    if (settings->GetLowPassEnabled()) {
        channel->EvaluateHighPassLowPass(
            settings->GetLowPassFrequency(), FilterTypeCode(settings->GetLowPassFilter(), ZynLowPassFamily));
    } else {
        channel->SetLowPassResponse(UnityResponse());
    }
    channel->CombineResponses();
}

void ZynDeviceConfigurationSettings::UpdateParametricEqResponse(int output)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    if (!channel)
        return;
    const ZynParametricEqSettings* parametric = channel->GetParametric();
    if (parametric && channel->GetParametricEnabled() && channel->GetEqualizationEnabled()) {
        const QVector<float> frequencies = parametric->GetBandFrequencies();
        const QVector<float> bandwidths = parametric->GetBandwidths();
        const QVector<float> gains = parametric->GetBandGains();
        const QVector<bool> enabled = parametric->GetBandEnabled();
        // The smallest of the type's band count and the four list lengths, so the loop cannot
        // index past a short list: ten allowed bands with eight gains give eight.
        const int bands = std::min({ ParametricBandCount(m_deviceType), frequencies.size(), bandwidths.size(),
            gains.size(), enabled.size() });
        // Enabled bands are packed together, so their numbers are lost. Here enabled[k] belongs to
        // band k, without the offset of one that the all-pass banks have.
        QVector<float> centres, widths, levels;
        for (int k = 0; k < bands; ++k) {
            if (!enabled[k])
                continue;
            centres.append(frequencies[k]);
            widths.append(bandwidths[k]);
            levels.append(gains[k]);
        }
        channel->ComputePeakingResponse(centres, widths, levels, ZynPeakingTarget::Parametric);
    } else {
        channel->SetParametricResponse(UnityResponse());
    }
    channel->CombineResponses();
}

void ZynDeviceConfigurationSettings::UpdateAllPassResponse(int output)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    // The fourteen bands match the length of the presets that UpdateProductIntegrationResponse
    // writes into this bank.
    if (channel)
        UpdateAllPassBank(channel, channel->GetDelayIntegration(), 14, channel->GetDelayIntApfFlagEnabled(),
            &ZynOutputChannel::ComputeProductIntegrationAllPass,
            &ZynOutputChannel::SetProductIntegrationAllPassResponse);
}

void ZynDeviceConfigurationSettings::UpdateNewAllPassResponse(int output)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    if (channel)
        UpdateAllPassBank(channel, channel->GetAllPass(), 3, channel->GetAllPassFlagEnabled(),
            &ZynOutputChannel::ComputeAllPass, &ZynOutputChannel::SetAllPassResponse);
}

void ZynDeviceConfigurationSettings::UpdateLmbcAllPassResponse(int output)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    if (!channel)
        return;
    // Outputs without a low-mid record (the Marrick types) get unity.
    const ZynLowMidBeamSettings* lowMid = channel->GetLowMid();
    // Unlike the other two all-pass blocks, a missing record does not end the update: the block is
    // set to unity and the responses are combined again.
    if (channel->GetEqualizationEnabled() && lowMid && lowMid->GetEnabled())
        channel->ComputeLowMidAllPass(lowMid->GetFrequency(), lowMid->GetQ());
    else
        channel->SetLowMidAllPassResponse(UnityResponse());
    channel->CombineResponses();
}

void ZynDeviceConfigurationSettings::UpdateVelformResponse(int output)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    if (!channel)
        return;
    const ZynShapingSettings* shaping = channel->GetShaping();
    // Reads the same shaping record as UpdateClarivexResponse but uses more of it: four corners,
    // five gains and four slopes against three corners and four gains.
    if (shaping && channel->GetEqualizationEnabled() && channel->GetShapingEnabled()) {
        QVector<int> orders;
        for (const QString& slope : shaping->GetSlopes().mid(0, 4))
            orders.append(VelformSlopeOrder(slope));
        channel->ComputeVelformResponse(
            FirstOf(shaping->GetCornerFrequencies(), 4), FirstOf(shaping->GetBandGains(), 5), orders);
    } else {
        channel->SetVelformResponse(UnityResponse());
    }
    channel->CombineResponses();
}

void ZynDeviceConfigurationSettings::UpdateClarivexResponse(int output)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    if (!channel)
        return;
    const ZynShapingSettings* shaping = channel->GetShaping();
    if (shaping && channel->GetEqualizationEnabled() && channel->GetShapingEnabled()) {
        // Gains come before corners in this call, the reverse of ComputeVelformResponse. Both are
        // float lists, so a swap would compile.
        channel->ComputeBandSplitResponse(FirstOf(shaping->GetBandGains(), 4),
            FirstOf(shaping->GetCornerFrequencies(), 3), ZynBandSplitClarivex);
    } else {
        channel->SetClarivexResponse(UnityResponse());
    }
    channel->CombineResponses();
}

void ZynDeviceConfigurationSettings::UpdateArrayCorrectionResponse(int output, ZynProcessorArray* array)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    if (!channel)
        return;
    if (!BelongsTo(array, channel, output)) {
        channel->SetArrayCorrectionResponse(UnityResponse());
        channel->CombineResponses();
        return;
    }
    // "GARVEN" with size 3 gives row 2 * 25 + 3 = 53: gains -3, -1, 0 and 0 dB with corners 816,
    // 4400 and 8000 Hz. The row interleaves gains and corners, so they are separated for the call.
    const ZynBandSplitPreset& row
        = ArrayCorrectionPresets()[ArrayCorrectionPresetRow(array->GetType(), array->GetSize())];
    channel->ComputeBandSplitResponse({ row.gain1, row.gain2, row.gain3, row.gain4 },
        { row.corner1, row.corner2, row.corner3 }, ZynBandSplitArrayCorrection);

    // The second stage goes to the Clarivex target, which UpdateClarivexResponse also fills.
    // BuildOutputs therefore calls that updater first; in the other order it would replace this
    // stage.
    if (IsPeltoArrayType(array->GetType())) {
        const QList<float> shapingGains
            = channel->GetShaping() ? channel->GetShaping()->GetBandGains() : QList<float>();
        // The upper two gains still come from the output's shaping record, with 0 dB when the
        // record is missing or its list is too short.
        const float gain3 = shapingGains.value(2, 0.0f);
        const float gain4 = shapingGains.value(3, 0.0f);
        if (array->GetCorrectionStatus()) {
            // The array's two size values serve as the gains of the lower two bands. The corners
            // 800 and 4600 Hz are those of the PELTO rows in the preset table.
            channel->ComputeBandSplitResponse({ array->GetLowSize(), array->GetLowMidSize(), gain3, gain4 },
                { 800.0f, 4600.0f, 4600.0f }, ZynBandSplitClarivex);
        } else {
            // With the correction off the lower two bands are flat, but the stage is still
            // computed so that the shaping gains of the upper two take effect.
            channel->ComputeBandSplitResponse(
                { 0.0f, 0.0f, gain3, gain4 }, { 125.0f, 500.0f, 4000.0f }, ZynBandSplitClarivex);
        }
    }
    channel->CombineResponses();
}

// Writes to the output's stored settings and bank before it recomputes the response, so values
// held there are replaced. Without a bank only the polarity is set.
void ZynDeviceConfigurationSettings::UpdateProductIntegrationResponse(int output, ZynProcessorArray* array)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    ZynOutputChannelSettings* settings = channel ? channel->GetSettings() : nullptr;
    if (!settings)
        return;
    ZynAllPassSettings* bank = channel->GetDelayIntegration();
    if (BelongsTo(array, channel, output)) {
        const QString type = array->GetType();
        if (IsOneOf(type, { "PELTO", "GARVEN", "VERRO", "Sorrel" }))
            settings->SetDiPolarity(false);
        else if (IsOneOf(type, { "QUILL-M with GARVEN Family", "TAMSIN with BRASK", "BRASK with QUILL-M" }))
            settings->SetDiPolarity(true);
        // A type without a preset leaves the bank's values alone, and a type in neither list above
        // leaves the polarity alone.
        const auto preset = ProductIntegrationPresets().constFind(type);
        if (bank && preset != ProductIntegrationPresets().constEnd()) {
            for (int k = 0; k < preset->size(); ++k) {
                bank->SetFrequency(k, preset->at(k).frequency);
                bank->SetQPoint(k, preset->at(k).q);
                // The presets store "bypassed" while the bank stores "enabled", hence the
                // negation. The k + 1 matches the way CollectEnabledBands reads the entries.
                bank->SetEnabled(k + 1, !preset->at(k).bypassed);
            }
        }
    } else {
        // An output outside the array goes back to its defaults: polarity true and all bands
        // disabled at their default frequencies with Q 1, so nothing of an earlier preset remains.
        settings->SetDiPolarity(true);
        if (bank) {
            const QVector<float>& defaults = DelayIntegrationDefaultFrequencies();
            for (int k = 0; k < defaults.size(); ++k) {
                bank->SetFrequency(k, defaults[k]);
                bank->SetQPoint(k, 1.0f);
                bank->SetEnabled(k + 1, false);
            }
        }
    }
    // The new bank values reach the response only through this call, which applies the
    // equalisation and block switches and combines the responses.
    UpdateAllPassResponse(output);
}

void ZynDeviceConfigurationSettings::UpdateAtmosphericResponse(
    int output, const ZynProcessorEnvironment& environment)
{
    ZynOutputChannel* channel = FindOutput(m_outputMap.get(), output);
    const ZynOutputChannelSettings* settings = channel ? channel->GetSettings() : nullptr;
    if (!settings)
        return;
    // Starts empty, so a switched-off correction and a lookup without a record both end in the
    // unity branch below.
    ZynAtmosphericFilters filters;
    if (settings->GetAtmosCorrectionEnabled() && channel->GetEqualizationEnabled()) {
        // The altitude is passed as the pressure class index, and the humidity is turned from
        // percent into the fraction that the lookup expects.
        filters = LookupAtmosphericFilters(environment.altitude, environment.relativeHumidity / 100.0f,
            environment.temperature, settings->GetAtmosCorrectionDistance(),
            AtmosphericGainFactor(settings->GetAtmosCorrectionGainFactor()));
    }
    if (filters.frequencies.isEmpty()) {
        channel->SetAtmosphericResponse(UnityResponse());
    } else {
        for (float& bandwidth : filters.bandwidths)
            bandwidth = std::min(bandwidth, kAtmosphericBandwidthCap);
        channel->ComputePeakingResponse(
            filters.frequencies, filters.bandwidths, filters.gains, ZynPeakingTarget::Atmospheric);
    }
    channel->CombineResponses();
}

void ZynDeviceConfigurationSettings::BuildOutputs(const ZynProcessorEnvironment& environment)
{
    // Types other than "Marrick 408" run through 16 indices. An index without a channel does no
    // harm, since the updaters return when they find none.
    const int outputs = m_deviceType == QLatin1String("Marrick 408") ? 8 : 16;
    const bool marrick = IsMarrickType(m_deviceType);
    const bool lowMidBlock = IsOneOf(
        m_deviceType, { "Ostrel 616", "Ostrel 616 AES", "ALDREN 408", "ALDREN 816", "ALDREN 816 AES" });
    for (int n = 0; n < outputs; ++n) {
        // The frequency grid is set before the updaters run, because they compute the channel's
        // responses.
        if (ZynOutputChannel* channel = FindOutput(m_outputMap.get(), n))
            channel->SetFrequencies(ResponseFrequencyGrid());
        UpdateParametricEqResponse(n);
        // The shaping record feeds one of two blocks: Clarivex for the Marrick types, Velform for
        // the others.
        if (marrick)
            UpdateClarivexResponse(n);
        else
            UpdateVelformResponse(n);
        UpdateHighPassLowPassResponse(n);
        UpdateAtmosphericResponse(n, environment);
        UpdateAllPassResponse(n);
        UpdateNewAllPassResponse(n);
        if (lowMidBlock)
            UpdateLmbcAllPassResponse(n);
        // Comes after the other blocks because the array updaters overwrite some of their results:
        // the Clarivex response for PELTO types and the delay-integration bank for Ostrel types.
        // qAsConst keeps the loop from detaching a shared container.
        for (ZynProcessorArray* array : qAsConst(m_processorArrays)) {
            // Arrays without this output are skipped, so from here the updaters' branch for
            // outputs outside the array is reached only when the array or the output's
            // equalisation is off.
            if (!array || !array->GetChannel(n))
                continue;
            // For types that are neither Marrick nor Ostrel the arrays change nothing.
            if (marrick)
                UpdateArrayCorrectionResponse(n, array);
            else if (IsOstrelType(m_deviceType))
                UpdateProductIntegrationResponse(n, array);
        }
    }
}
