/*
 * Builds a complete processor configuration from a type name. CreateDeviceConfiguration maps the
 * name to one of three family builders; each fills a FamilyDefaults with what differs and passes
 * it to Build, which creates the arrays, the output map and sixteen outputs through CreateOutput.
 * Records are allocated with plain new and handed at once to an owning parent, so the returned
 * unique_ptr ends up holding the whole tree. Type and name are set last, after the builder has
 * returned.
 */
#include "processors/model/ZynDeviceConfigurationFactory.h"

#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"

#include "common/ZynConstants.h"

namespace {

constexpr int OutputCount = 16;

// What the three builders do differently.
struct FamilyDefaults
{
    bool lowMid = true; // beam-control arrays and per-output low-mid records
    float beamAngle = 15.0f;
    QString arrayType = QStringLiteral("QUILL-M with GARVEN Family");
    bool aldren408Labels = false;
    float lowPassFrequency = 160.0f;
    bool fiveBandLayout = false; // 32, 125, 500, 2000, 8000 in the first five bands
    // Keep four entries here: CreateOutput pairs them with five levels and four slopes, each
    // corner separating two neighbouring levels.
    QList<float> shapingCorners { 62.0f, 250.0f, 1000.0f, 4000.0f };
    bool delayIntApfEnabled = false;
};

// Returns ten bands in either layout, in list order; the caller takes ownership. The five-band
// layout puts its own frequencies first and fills bands six to ten with 1000 to 16000, so 2000 and
// 8000 occur twice.
ZynParametricEqSettings* CreateParametric(bool fiveBandLayout)
{
    auto* parametric = new ZynParametricEqSettings;
    parametric->SetSelectAllEnabled(true);
    QList<float> frequencies;
    if (fiveBandLayout) {
        frequencies
            = { 32.0f, 125.0f, 500.0f, 2000.0f, 8000.0f, 1000.0f, 2000.0f, 4000.0f, 8000.0f, 16000.0f };
    } else {
        // 32, 63, 125, then doubling from 250.
        float frequency = 32.0f;
        for (int band = 0; band < 10; ++band) {
            frequencies.append(frequency);
            frequency *= 2.0f;
            // Doubling alone would give 64 and 126; taking 1 off after the first two bands gives
            // 32, 63, 125, and from there 250, 500 up to 16000.
            if (band == 0 || band == 1)
                frequency -= 1.0f;
        }
    }
    // qAsConst keeps the range loop from calling the non-const begin, which could detach the list.
    for (float frequency : qAsConst(frequencies))
        parametric->AddBand(frequency, 0.0f, 1.0f, true);
    return parametric;
}

// Creates one output with all its records and returns it unowned, for the map to take. The index
// counts from 0 and the label from 1.
ZynOutputChannel* CreateOutput(int index, const FamilyDefaults& family)
{
    QString label = QStringLiteral("Output Channel %1").arg(index + 1);
    // On the ALDREN 408 the upper eight outputs carry the suffix: index 7 gives "Output Channel
    // 8", index 8 gives "Output Channel 9 <AVB>".
    if (family.aldren408Labels && index >= 8)
        label = QStringLiteral("Output Channel %1 <AVB>").arg(index + 1);

    auto* settings = new ZynOutputChannelSettings(label, 0.0f, 0.0f, QStringLiteral("milliseconds"), true,
        QStringLiteral("OFF"), false, QStringLiteral("2nd Order"), 40.0f, false, family.lowPassFrequency,
        false, 0.0f, false, QStringLiteral("10%"), QStringLiteral("Edit"));
    settings->SetLowPassFilter(QStringLiteral("Low Pass"));
    settings->SetDiPolarity(true);

    const QString slope = QStringLiteral("12 dB/oct");
    auto* shaping = new ZynShapingSettings(
        { 0.0f, 0.0f, 0.0f, 0.0f, 0.0f }, family.shapingCorners, { slope, slope, slope, slope });

    QList<float> delayFrequencies;
    QList<float> delayQPoints;
    // Delay-integration bands: the all-pass default frequencies in key order.
    for (int frequency : kAllPassDefaultFrequencies) {
        delayFrequencies.append(float(frequency));
        delayQPoints.append(1.0f);
    }
    // The flag list is one longer than the frequency list and follows its size, so a change to the
    // default frequencies needs no edit here. The all-pass record below keeps the same relation
    // with four flags for three frequencies.
    auto* delayIntegration = new ZynAllPassSettings(
        QVector<bool>(delayFrequencies.size() + 1, false), delayFrequencies, delayQPoints);

    auto* allPass
        = new ZynAllPassSettings(QVector<bool>(4, false), { 32.0f, 64.0f, 128.0f }, { 1.0f, 1.0f, 1.0f });

    // Null is a valid state for an output, so readers have to test GetLowMid() before using it.
    ZynLowMidBeamSettings* lowMid = family.lowMid ? new ZynLowMidBeamSettings(400.0f, 0.64f, false) : nullptr;

    // The four switches are parametric, shaping and equalization on, all-pass off.
    auto* output = new ZynOutputChannel(true, true, true, false, settings,
        CreateParametric(family.fiveBandLayout), shaping, delayIntegration, allPass, lowMid);
    // The constructor has no argument for this flag and leaves it false, so it is set separately.
    output->SetDelayIntApfFlagEnabled(family.delayIntApfEnabled);
    return output;
}

std::unique_ptr<ZynDeviceConfigurationSettings> Build(const FamilyDefaults& family)
{
    auto configuration = std::make_unique<ZynDeviceConfigurationSettings>();

    // Without low-mid the beam-control list stays empty, and GetBeamControlArray then throws for
    // every index.
    if (family.lowMid) {
        QList<ZynBeamControlArray*> beamArrays;
        for (int n = 1; n <= 4; ++n) {
            auto* array = new ZynBeamControlArray(QStringLiteral("Array %1").arg(n), false,
                QStringLiteral("Beam Spread"), 1, 1, 12, 1, QStringLiteral("RUNDEL"), family.beamAngle,
                QString());
            array->SetEndOutput(12);
            beamArrays.append(array);
        }
        configuration->SetBeamControlArrays(beamArrays);
    }

    QList<ZynProcessorArray*> processorArrays;
    // These names repeat the "Array 1" to "Array 4" of the beam-control arrays; the two sets live
    // in separate lists.
    for (int n = 1; n <= 8; ++n)
        processorArrays.append(
            new ZynProcessorArray(QStringLiteral("Array %1").arg(n), false, family.arrayType, 1));
    configuration->SetProcessorArrays(processorArrays);

    auto* map = new ZynOutputChannelMap;
    map->SetSelectedOutput(0);
    map->SetMultipleChannelView(false);
    map->SetClarivexNt9Mode(false);
    // Keys run from 0 to 15 without gaps. GetOutputCount falls back on the size of this map for
    // the types it doesn't list, such as "ALDREN 408" and the VESK ones.
    for (int index = 0; index < OutputCount; ++index)
        map->InsertChannel(index, CreateOutput(index, family));
    configuration->SetOutputMap(map);

    configuration->SetBeamSettings(new ZynBeamSettings);
    configuration->SetSnapshots({});
    return configuration;
}

} // namespace

std::unique_ptr<ZynDeviceConfigurationSettings> CreateAldrenDeviceConfiguration(
    bool ostrelAes, bool aldren408, const QString& type)
{
    FamilyDefaults family;
    // Both Ostrel names get 20; any other text, an empty one included, keeps the default of 15.
    if (type == QLatin1String("Ostrel 616") || type == QLatin1String("Ostrel 616 AES"))
        family.beamAngle = 20.0f;
    family.aldren408Labels = aldren408;
    family.fiveBandLayout = ostrelAes;
    family.delayIntApfEnabled = true;
    return Build(family);
}

std::unique_ptr<ZynDeviceConfigurationSettings> CreateMarrickDeviceConfiguration()
{
    FamilyDefaults family;
    // Drops both the beam-control arrays and the low-mid record of each output.
    family.lowMid = false;
    family.arrayType = QStringLiteral("ZYK");
    family.lowPassFrequency = 80.0f;
    family.shapingCorners = { 125.0f, 500.0f, 4000.0f, 4000.0f };
    return Build(family);
}

std::unique_ptr<ZynDeviceConfigurationSettings> CreateVeskDeviceConfiguration()
{
    FamilyDefaults family;
    // Ten entries in the five-band layout; only the first five are used.
    family.fiveBandLayout = true;
    return Build(family);
}

std::unique_ptr<ZynDeviceConfigurationSettings> CreateDeviceConfiguration(
    const QString& type, const QString& name)
{
    std::unique_ptr<ZynDeviceConfigurationSettings> configuration;
    if (type == QLatin1String("Ostrel 616"))
        configuration = CreateAldrenDeviceConfiguration(false, false, type);
    else if (type == QLatin1String("Ostrel 616 AES"))
        configuration = CreateAldrenDeviceConfiguration(true, false, type);
    else if (type == QLatin1String("Marrick 408") || type == QLatin1String("Marrick 616")
        || type == QLatin1String("Marrick 616 AES"))
        configuration = CreateMarrickDeviceConfiguration();
    else if (type == QLatin1String("ALDREN 408"))
        configuration = CreateAldrenDeviceConfiguration(false, true, type);
    else if (type == QLatin1String("ALDREN 816") || type == QLatin1String("ALDREN 816 AES"))
        configuration = CreateAldrenDeviceConfiguration(false, false, type);
    else if (type == QLatin1String("VESK 32") || type == QLatin1String("VESK 64")
        || type == QLatin1String("VESK 96"))
        configuration = CreateVeskDeviceConfiguration();
    // An unknown type matched no branch, so the pointer is still null and must not reach the
    // setters below.
    if (!configuration)
        return nullptr;
    // GetOutputCount depends on this text: a "Marrick 408" is built with sixteen map entries but
    // reports 8 once its type is set.
    configuration->SetDeviceType(type);
    configuration->SetDeviceName(name);
    return configuration;
}
