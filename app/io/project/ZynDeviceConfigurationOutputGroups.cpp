// Output keys of "deviceconfiguration.xml" that depend on the processor
// family, written after the common keys of each output, in this order:
//   A  Marrick: Clarivex shaping, NT-9 flag, "MarrickArray…" records
//   B  others:  Velform shaping, delay-integration bank, beam-control arrays,
//               low-mid all-pass
//   C  all but Ostrel: all-pass bank
//   D  column (VESK): beam record and the output's beam keys
//   E  Ostrel: "OstrelArray…" records
// Processor-wide records are written under every output. Keys without the
// output number ("MarrickArray…", "OstrelArray…") are read from their first
// copy; keys with it are read with each output, so the last output's stand.
#include "io/project/ZynDeviceConfigurationKeys.h"

#include "common/ZynConstants.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"

namespace ZynDeviceConfigurationKeys {

namespace {

// Upper limit of the array records in both directions; the loops also stop at the number of arrays
// the configuration holds. These records count from 1 in their keys, the beam-control arrays below
// count from 0.
constexpr int ArrayRecordCount = 8;
constexpr int BeamControlArrayCount = 4;
// Frequencies, angles and spreads below this are not taken from a file.
constexpr double MinimumStoredValue = 10.0;

// Exact, case-sensitive match. The writer and the reader both use this test to decide whether a
// Marrick record has the correction status and the two low sizes, so a type added here changes
// both sides together.
bool isPeltoType(const QString& arrayType)
{
    return arrayType == QLatin1String("PELTO (2-5)") || arrayType == QLatin1String("PELTO (4-9)")
        || arrayType == QLatin1String("PELTO (8-12)");
}

// --- group A ----------------------------------------------------------------

void writeClarivex(
    KeySink& xml, const ZynDeviceConfigurationSettings& configuration, const ZynOutputChannel& output, int n)
{
    // The flag is written even when the output has no shaping object; only the bands below depend
    // on one.
    WriteBool(xml, Key("Output%1_ClarivexEnabled", n), output.GetShapingEnabled());
    if (const ZynShapingSettings* shaping = output.GetShaping()) {
        const QList<float> corners = shaping->GetCornerFrequencies();
        const QList<float> gains = shaping->GetBandGains();
        // Keys count from 1 and lists from 0: for output 2, k = 1 writes corners[0] as
        // "Output2_ClarivexFrequency1". The corner list sets the number of bands; value() gives 0
        // for a gain the list does not have, where the index operator would run past its end.
        for (int k = 1; k <= corners.size(); ++k) {
            WriteNumber(xml, Key("Output%1_ClarivexFrequency%2", n, k), corners[k - 1]);
            WriteNumber(xml, Key("Output%1_ClarivexGain%2", n, k), gains.value(k - 1));
        }
    }
    const ZynOutputChannelMap* map = configuration.GetOutputMap();
    // The mode belongs to the output map, not to one output, so the same value appears under each
    // output number.
    WriteBool(xml, Key("Output%1_NT9ModeEnabled", n), map && map->GetClarivexNt9Mode());

    const QList<ZynProcessorArray*> arrays = configuration.GetProcessorArrays();
    const int outputs = map ? map->GetChannelCount() : 0;
    for (int i = 1; i <= qMin(ArrayRecordCount, arrays.size()); ++i) {
        const ZynProcessorArray* array = arrays[i - 1];
        // A null entry is skipped but still uses up its number. With the second of three arrays
        // null, the keys are "MarrickArray1…" and "MarrickArray3…", so the reader puts the third
        // record back in the third place.
        if (!array)
            continue;
        WriteText(xml, Key("MarrickArray%1_Name", i), array->GetName());
        WriteBool(xml, Key("MarrickArray%1_Enabled", i), array->GetEnabled());
        WriteText(xml, Key("MarrickArray%1_Type", i), array->GetType());
        if (isPeltoType(array->GetType())) {
            WriteBool(xml, Key("MarrickArray%1_PELTOCorrectionStatus", i), array->GetCorrectionStatus());
            WriteNumber(xml, Key("MarrickArray%1_LowSize", i), array->GetLowSize());
            WriteNumber(xml, Key("MarrickArray%1_LowMidSize", i), array->GetLowMidSize());
        }
        WriteInteger(xml, Key("MarrickArray%1_Size", i), array->GetSize());
        // Only as many channel keys as the map has outputs are written; the reader asks for the
        // full ZynProcessorArray::ChannelCount and takes the missing ones as false.
        for (int m = 1; m <= outputs; ++m)
            WriteBool(xml, Key("MarrickArray%1_Channel_%2", i, m), array->GetChannel(m - 1));
    }
}

void readClarivex(
    ZynDeviceConfigurationSettings& configuration, const KeyValues& e, ZynOutputChannel* output, int n)
{
    if (output) {
        // The enable and the bands are read without a presence test: a missing key sets false or 0
        // instead of keeping the held value. The mode flag further down does test, and keeps its
        // value when the key is absent.
        output->SetShapingEnabled(ReadBool(e, Key("Output%1_ClarivexEnabled", n)));
        if (ZynShapingSettings* shaping = output->GetShaping()) {
            // The bands the shaping object holds decide how many are read, not the file; further
            // bands in the file are ignored.
            for (int k = 1; k <= shaping->GetCornerFrequencyCount(); ++k) {
                shaping->SetCornerFrequency(k - 1, ReadNumber(e, Key("Output%1_ClarivexFrequency%2", n, k)));
                shaping->SetBandGain(k - 1, ReadNumber(e, Key("Output%1_ClarivexGain%2", n, k)));
            }
        }
    }
    // Outside the output test on purpose of data flow: the mode lives in the map, so it is read
    // even when this output was not found.
    ZynOutputChannelMap* map = configuration.GetOutputMap();
    if (map && Has(e, Key("Output%1_NT9ModeEnabled", n)))
        map->SetClarivexNt9Mode(ReadBool(e, Key("Output%1_NT9ModeEnabled", n)));
}

// Arrays are read once per processor element: their keys carry no output number.
void readArrayRecords(
    ZynDeviceConfigurationSettings& configuration, const KeyValues& e, const char* prefix, bool marrick)
{
    // Serves both families. The prefix and the array number form the stem, so "MarrickArray" and 3
    // look for "MarrickArray3_Name" and so on. The file is not asked whether a record exists: an
    // array without one gets empty texts, false flags and, for Marrick, size 0.
    const QList<ZynProcessorArray*> arrays = configuration.GetProcessorArrays();
    const QString base = QString::fromLatin1(prefix);
    for (int i = 1; i <= qMin(ArrayRecordCount, arrays.size()); ++i) {
        ZynProcessorArray* array = arrays[i - 1];
        if (!array)
            continue;
        const QString stem = base + QString::number(i);
        array->SetName(ReadText(e, stem + QStringLiteral("_Name")));
        array->SetEnabled(ReadBool(e, stem + QStringLiteral("_Enabled")));
        // Must come before the PELTO test below, which asks the array for the type just set. With
        // the order reversed the test would see the type held before the read, and the low sizes
        // could be skipped or read for the wrong type.
        array->SetType(ReadText(e, stem + QStringLiteral("_Type")));
        // Ostrel records carry no sizes and no correction status, so for them these values stay as
        // the array holds them.
        if (marrick) {
            if (isPeltoType(array->GetType())) {
                array->SetCorrectionStatus(ReadBool(e, stem + QStringLiteral("_PELTOCorrectionStatus")));
                array->SetLowSize(ReadNumber(e, stem + QStringLiteral("_LowSize")));
                array->SetLowMidSize(ReadNumber(e, stem + QStringLiteral("_LowMidSize")));
            }
            array->SetSize(ReadInteger(e, stem + QStringLiteral("_Size")));
        }
        // Runs over all the channels of an array, not just those in the file, so a channel without
        // a key is switched off rather than left as it was.
        for (int m = 1; m <= ZynProcessorArray::ChannelCount; ++m)
            array->SetChannel(m - 1, ReadBool(e, stem + QStringLiteral("_Channel_") + QString::number(m)));
    }
}

// --- group B ----------------------------------------------------------------

void writeVelform(KeySink& xml, const ZynOutputChannel& output, int n)
{
    // As with the Marrick shaping, the flag is written before the null test and so does not depend
    // on a shaping object.
    WriteBool(xml, Key("Output%1_VelformEnabled", n), output.GetShapingEnabled());
    const ZynShapingSettings* shaping = output.GetShaping();
    if (!shaping)
        return;
    const QList<float> corners = shaping->GetCornerFrequencies();
    const QList<float> gains = shaping->GetBandGains();
    const QList<QString> slopes = shaping->GetSlopes();
    // The corner list sets the count here too; a missing gain is written as 0 and a missing slope
    // as empty text.
    for (int k = 1; k <= corners.size(); ++k) {
        WriteNumber(xml, Key("Output%1_VelformFrequency%2", n, k), corners[k - 1]);
        WriteNumber(xml, Key("Output%1_VelformGain%2", n, k), gains.value(k - 1));
        WriteText(xml, Key("Output%1_VelformSlope%2", n, k), slopes.value(k - 1));
    }
    // A shaping with c corners can have c + 1 gains, and the loop above reaches only the first c.
    // With 4 corners and 5 gains this writes Gain1 to Gain5: the first four repeat the values
    // already written, the fifth is new. KeyValues keeps the first element of a name, so the
    // repeats do not change what is read.
    for (int k = 1; k <= qMin(corners.size() + 1, gains.size()); ++k)
        WriteNumber(xml, Key("Output%1_VelformGain%2", n, k), gains[k - 1]);
}

// Restores what writeVelform wrote, with the number of corners taken from the shaping object.
// Missing keys read as 0, false or empty text and replace the held values.
void readVelform(const KeyValues& e, ZynOutputChannel& output, int n)
{
    output.SetShapingEnabled(ReadBool(e, Key("Output%1_VelformEnabled", n)));
    ZynShapingSettings* shaping = output.GetShaping();
    if (!shaping)
        return;
    const int corners = shaping->GetCornerFrequencyCount();
    for (int k = 1; k <= corners; ++k) {
        shaping->SetCornerFrequency(k - 1, ReadNumber(e, Key("Output%1_VelformFrequency%2", n, k)));
        shaping->SetSlope(k - 1, ReadText(e, Key("Output%1_VelformSlope%2", n, k)));
    }
    // Goes one further than the corners: with 4 corners it sets gains 0 to 4, the last one from
    // "…VelformGain5". This is why the gains have a loop of their own.
    for (int k = 1; k <= corners + 1; ++k)
        shaping->SetBandGain(k - 1, ReadNumber(e, Key("Output%1_VelformGain%2", n, k)));
}

// Writes the output's flag, then the bank if there is one. Enables and frequencies take separate
// loops because each list has its own length, and their keys count differently: the enables from
// 0, the frequencies and Q points from 1. The first entries are "Output1_DelayIntEnabled0" and
// "Output1_DelayIntFrequency1".
void writeDelayIntegration(KeySink& xml, const ZynOutputChannel& output, int n)
{
    WriteBool(xml, Key("Output%1_DelayIntAPFFlagEnabled", n), output.GetDelayIntApfFlagEnabled());
    const ZynAllPassSettings* bank = output.GetDelayIntegration();
    if (!bank)
        return;
    const QVector<bool> enabled = bank->GetEnabled();
    for (int i = 0; i < enabled.size(); ++i)
        WriteBool(xml, Key("Output%1_DelayIntEnabled%2", n, i), enabled[i]);
    const QList<float> frequencies = bank->GetFrequencies();
    const QList<float> qPoints = bank->GetQPoints();
    for (int k = 1; k <= frequencies.size(); ++k) {
        WriteNumber(xml, Key("Output%1_DelayIntFrequency%2", n, k), frequencies[k - 1]);
        WriteNumber(xml, Key("Output%1_DelayIntQPoint%2", n, k), qPoints.value(k - 1));
    }
}

// A frequency below 10 Hz (a missing one included) ends the bank: it and the
// later bands keep their values and no enable is read.
void readDelayIntegration(const KeyValues& e, ZynOutputChannel& output, int n)
{
    const QString flagKey = Key("Output%1_DelayIntAPFFlagEnabled", n);
    // Without the key the held flag stays; it is read even when the output has no bank.
    if (Has(e, flagKey))
        output.SetDelayIntApfFlagEnabled(ReadBool(e, flagKey));
    ZynAllPassSettings* bank = output.GetDelayIntegration();
    if (!bank)
        return;
    for (int k = 1; k <= bank->GetFrequencyCount(); ++k) {
        // With 500, 8 and 900 in the file, band 1 takes 500, the 8 ends the read, and the 900 is
        // never looked at. Text that is not a number reads as 0 and ends it in the same way.
        const float frequency = ReadNumber(e, Key("Output%1_DelayIntFrequency%2", n, k));
        if (frequency < MinimumStoredValue)
            return;
        bank->SetFrequency(k - 1, frequency);
        bank->SetQPoint(k - 1, ReadNumber(e, Key("Output%1_DelayIntQPoint%2", n, k)));
    }
    // Reached only when each band had a usable frequency. From here on a missing enable reads as
    // false, unlike in readAllPass, where it keeps the held one.
    for (int i = 0; i < bank->GetEnabledCount(); ++i)
        bank->SetEnabled(i, ReadBool(e, Key("Output%1_DelayIntEnabled%2", n, i)));
}

// The arrays belong to the configuration, so each output carries a full copy under its own number:
// output 3 has "Output3_LMBC_ArrayName0" for the first array. A null entry leaves a gap in the
// numbers and does not shift the later arrays.
void writeBeamControlArrays(KeySink& xml, const ZynDeviceConfigurationSettings& configuration, int n)
{
    const QList<ZynBeamControlArray*> arrays = configuration.GetBeamControlArrays();
    for (int i = 0; i < qMin(BeamControlArrayCount, arrays.size()); ++i) {
        const ZynBeamControlArray* array = arrays[i];
        if (!array)
            continue;
        WriteText(xml, Key("Output%1_LMBC_ArrayName%2", n, i), array->GetName());
        WriteInteger(xml, Key("Output%1_LMBC_ElementsPerOut%2", n, i), array->GetElementsPerOutput());
        WriteText(xml, Key("Output%1_LMBC_ControlType%2", n, i), array->GetControlType());
        WriteInteger(xml, Key("Output%1_LMBC_StartOnOutput%2", n, i), array->GetStartOnOutput());
        WriteInteger(xml, Key("Output%1_LMBC_NoOfElements%2", n, i), array->GetNumberOfElements());
        WriteInteger(xml, Key("Output%1_LMBC_ElementLocation%2", n, i), array->GetElementLocation());
        WriteText(xml, Key("Output%1_LMBC_ProductsType%2", n, i), array->GetProductType());
        WriteNumber(xml, Key("Output%1_LMBC_BeamAngle%2", n, i), array->GetBeamAngle());
        WriteText(xml, Key("Output%1_LMBC_AssociatedOutputs%2", n, i), array->GetAssociatedOutputs());
        WriteBool(xml, Key("Output%1_LMBC_Array_Enabled%2", n, i), array->GetEnabled());
    }
}

// Called for each output index, and each call sets the same arrays again from that output's copy.
// No key is tested for presence: a missing one sets empty text, 0 or false. The key names must
// match writeBeamControlArrays letter for letter, since a misspelt one would read as missing
// without any error.
void readBeamControlArrays(ZynDeviceConfigurationSettings& configuration, const KeyValues& e, int n)
{
    const QList<ZynBeamControlArray*> arrays = configuration.GetBeamControlArrays();
    for (int i = 0; i < qMin(BeamControlArrayCount, arrays.size()); ++i) {
        ZynBeamControlArray* array = arrays[i];
        if (!array)
            continue;
        array->SetName(ReadText(e, Key("Output%1_LMBC_ArrayName%2", n, i)));
        array->SetElementsPerOutput(ReadInteger(e, Key("Output%1_LMBC_ElementsPerOut%2", n, i)));
        array->SetControlType(ReadText(e, Key("Output%1_LMBC_ControlType%2", n, i)));
        array->SetStartOnOutput(ReadInteger(e, Key("Output%1_LMBC_StartOnOutput%2", n, i)));
        array->SetNumberOfElements(ReadInteger(e, Key("Output%1_LMBC_NoOfElements%2", n, i)));
        array->SetElementLocation(ReadInteger(e, Key("Output%1_LMBC_ElementLocation%2", n, i)));
        array->SetProductType(ReadText(e, Key("Output%1_LMBC_ProductsType%2", n, i)));
        array->SetBeamAngle(ReadNumber(e, Key("Output%1_LMBC_BeamAngle%2", n, i)));
        array->SetAssociatedOutputs(ReadText(e, Key("Output%1_LMBC_AssociatedOutputs%2", n, i)));
        array->SetEnabled(ReadBool(e, Key("Output%1_LMBC_Array_Enabled%2", n, i)));
    }
}

// These three keys share the "LMBC" part with the beam-control arrays but belong to the single
// output and have no trailing number: "Output1_LMBC_Enabled" is this filter,
// "Output1_LMBC_Array_Enabled0" the first array.
void writeLowMid(KeySink& xml, const ZynOutputChannel& output, int n)
{
    const ZynLowMidBeamSettings* lowMid = output.GetLowMid();
    if (!lowMid)
        return;
    WriteNumber(xml, Key("Output%1_LMBC_Freq", n), lowMid->GetFrequency());
    WriteBool(xml, Key("Output%1_LMBC_Enabled", n), lowMid->GetEnabled());
    WriteNumber(xml, Key("Output%1_LMBC_Q", n), lowMid->GetQ());
}

// Takes the values as they come: the lower limit used for the banks does not apply, and a missing
// key sets 0 or false.
void readLowMid(const KeyValues& e, ZynOutputChannel& output, int n)
{
    ZynLowMidBeamSettings* lowMid = output.GetLowMid();
    if (!lowMid)
        return;
    lowMid->SetFrequency(ReadNumber(e, Key("Output%1_LMBC_Freq", n)));
    lowMid->SetEnabled(ReadBool(e, Key("Output%1_LMBC_Enabled", n)));
    lowMid->SetQ(ReadNumber(e, Key("Output%1_LMBC_Q", n)));
}

// --- group C ----------------------------------------------------------------

void writeAllPass(KeySink& xml, const ZynOutputChannel& output, int n)
{
    WriteBool(xml, Key("Output%1_AllPassFlagEnabled", n), output.GetAllPassFlagEnabled());
    const ZynAllPassSettings* bank = output.GetAllPass();
    if (!bank)
        return;
    const QVector<bool> enabled = bank->GetEnabled();
    // Numbered from 0, while the frequencies and Q points below start at 1; readAllPass relies on
    // the same split.
    for (int i = 0; i < enabled.size(); ++i)
        WriteBool(xml, Key("Output%1_AllPassEnabled%2", n, i), enabled[i]);
    const QList<float> frequencies = bank->GetFrequencies();
    const QList<float> qPoints = bank->GetQPoints();
    for (int k = 1; k <= frequencies.size(); ++k) {
        WriteNumber(xml, Key("Output%1_AllPassFrequency%2", n, k), frequencies[k - 1]);
        // The Q key has no "AllPass" in its name, unlike its neighbours. The reader looks for
        // exactly this form.
        WriteNumber(xml, Key("Output%1_QPoint%2", n, k), qPoints.value(k - 1));
    }
}

// Every key is read only when present; a frequency below 10 Hz ends the bank.
void readAllPass(const KeyValues& e, ZynOutputChannel& output, int n)
{
    const QString flagKey = Key("Output%1_AllPassFlagEnabled", n);
    if (Has(e, flagKey))
        output.SetAllPassFlagEnabled(ReadBool(e, flagKey));
    ZynAllPassSettings* bank = output.GetAllPass();
    if (!bank)
        return;
    for (int k = 1; k <= bank->GetFrequencyCount(); ++k) {
        const QString frequencyKey = Key("Output%1_AllPassFrequency%2", n, k);
        // A missing frequency keeps the band's value and the loop goes on to its Q point and the
        // next band; in the delay-integration bank it would end the read. Only a key that is
        // present with a value below the limit, unreadable text included, returns here, and then
        // the later bands and all the enables keep what they hold.
        if (Has(e, frequencyKey)) {
            const float frequency = ReadNumber(e, frequencyKey);
            if (frequency < MinimumStoredValue)
                return;
            bank->SetFrequency(k - 1, frequency);
        }
        const QString qKey = Key("Output%1_QPoint%2", n, k);
        if (Has(e, qKey))
            bank->SetQPoint(k - 1, ReadNumber(e, qKey));
    }
    // These keys count from 0, so i goes into the key unchanged.
    for (int i = 0; i < bank->GetEnabledCount(); ++i) {
        const QString key = Key("Output%1_AllPassEnabled%2", n, i);
        if (Has(e, key))
            bank->SetEnabled(i, ReadBool(e, key));
    }
}

// --- group D ----------------------------------------------------------------

void writeBeams(
    KeySink& xml, const ZynDeviceConfigurationSettings& configuration, const ZynOutputChannel& output, int n)
{
    // Angles, spreads, type and gain come from the configuration and are the same under each
    // output; the mute, polarity and delay unit after them are the output's own. Either part is
    // left out when its object is missing.
    if (const ZynBeamSettings* beams = configuration.GetBeamSettings()) {
        const QList<double> angles = beams->GetBeamAngles();
        for (int k = 1; k <= angles.size(); ++k)
            WriteNumber(xml, Key("Output%1_BeamControlAngle%2", n, k), angles[k - 1]);
        const QList<double> spreads = beams->GetBeamSpreads();
        for (int k = 1; k <= spreads.size(); ++k)
            WriteNumber(xml, Key("Output%1_BeamControlSpread%2", n, k), spreads[k - 1]);
        WriteInteger(xml, Key("Output%1_BeamControlType", n), beams->GetBeamControlType());
        WriteNumber(xml, Key("Output%1_BeamGain", n), beams->GetMasterGain());
        // The format carries the master gain under this key as well.
        WriteNumber(xml, Key("Output%1_BeamDelay", n), beams->GetMasterGain());
    }
    if (const ZynOutputChannelSettings* s = output.GetSettings()) {
        WriteBool(xml, Key("Output%1_BeamMuted", n), s->GetMuted());
        WriteBool(xml, Key("Output%1_BeamPolarity", n), s->GetPolarity());
        WriteText(xml, Key("Output%1_BeamDelayUnit", n), s->GetDelayUnit());
    }
}

void readBeams(
    ZynDeviceConfigurationSettings& configuration, const KeyValues& e, ZynOutputChannel* output, int n)
{
    if (ZynBeamSettings* beams = configuration.GetBeamSettings()) {
        // A value that is absent or below the limit skips just that one angle: 9.5 is passed over,
        // 10 is taken, and the next angle is still read. The banks above stop at such a value
        // instead.
        for (int k = 1; k <= beams->GetBeamAngleCount(); ++k) {
            const QString key = Key("Output%1_BeamControlAngle%2", n, k);
            const double angle = ReadDouble(e, key);
            if (Has(e, key) && angle >= MinimumStoredValue)
                beams->SetBeamAngle(k - 1, angle);
        }
        for (int k = 1; k <= beams->GetBeamSpreadCount(); ++k) {
            const QString key = Key("Output%1_BeamControlSpread%2", n, k);
            const double spread = ReadDouble(e, key);
            if (Has(e, key) && spread >= MinimumStoredValue)
                beams->SetBeamSpread(k - 1, spread);
        }
        const QString typeKey = Key("Output%1_BeamControlType", n);
        if (Has(e, typeKey))
            beams->SetBeamControlType(ReadInteger(e, typeKey));
        // Both keys set the master gain, and the later one in this list wins when both are
        // present: a gain of 3 and a delay of 5 leave 5. A file with just one of them still sets
        // the gain.
        for (const char* pattern : { "Output%1_BeamGain", "Output%1_BeamDelay" }) {
            const QString key = Key(pattern, n);
            if (Has(e, key))
                beams->SetMasterGain(ReadNumber(e, key));
        }
    }
    // The beam record above needs no output, so it is read first; only the part from here on
    // depends on one.
    ZynOutputChannelSettings* s = output ? output->GetSettings() : nullptr;
    if (!s)
        return;
    // Each of the three keys is tested first, so one that is absent leaves the output's setting
    // alone.
    if (Has(e, Key("Output%1_BeamMuted", n)))
        s->SetMuted(ReadBool(e, Key("Output%1_BeamMuted", n)));
    if (Has(e, Key("Output%1_BeamPolarity", n)))
        s->SetPolarity(ReadBool(e, Key("Output%1_BeamPolarity", n)));
    if (Has(e, Key("Output%1_BeamDelayUnit", n)))
        s->SetDelayUnit(ReadText(e, Key("Output%1_BeamDelayUnit", n)));
}

// --- group E ----------------------------------------------------------------

void writeOstrelArrays(KeySink& xml, const ZynDeviceConfigurationSettings& configuration)
{
    // Needs no output number, so a call for each output writes the same keys again; KeyValues
    // keeps the first copy. All the channels of an array are written, whatever the number of
    // outputs in the map, and there is no size key.
    const QList<ZynProcessorArray*> arrays = configuration.GetProcessorArrays();
    for (int i = 1; i <= qMin(ArrayRecordCount, arrays.size()); ++i) {
        const ZynProcessorArray* array = arrays[i - 1];
        if (!array)
            continue;
        WriteText(xml, Key("OstrelArray%1_Name", i), array->GetName());
        WriteBool(xml, Key("OstrelArray%1_Enabled", i), array->GetEnabled());
        WriteText(xml, Key("OstrelArray%1_Type", i), array->GetType());
        for (int m = 1; m <= ZynProcessorArray::ChannelCount; ++m)
            WriteBool(xml, Key("OstrelArray%1_Channel_%2", i, m), array->GetChannel(m - 1));
    }
}

} // namespace

// The three family tests compare the whole text, case included. A type that none of them knows is
// not refused: it is written and read as groups B and C.
bool IsMarrickFamily(const QString& type)
{
    return type == kMarrick408 || type == kMarrick616 || type == kMarrick616Aes;
}

bool IsOstrelFamily(const QString& type)
{
    return type == kOstrel616 || type == kOstrel616Aes;
}

// Takes the literal spellings next to the constants, so a file with either form gets its beam keys
// read. Column types are not Marrick or Ostrel, so they have groups B and C as well as D.
bool IsColumnFamily(const QString& type)
{
    return type == kVesk32 || type == kVesk64 || type == kVesk96 || type == QLatin1String("VESK32")
        || type == QLatin1String("VESK64") || type == QLatin1String("VESK96");
}

// Called once for each output. If the map or the channel is missing nothing is written, not even
// the processor-wide records that would stand under this output.
void WriteFamilyGroups(KeySink& xml, const ZynDeviceConfigurationSettings& configuration, int index)
{
    const ZynOutputChannelMap* map = configuration.GetOutputMap();
    const ZynOutputChannel* output = map ? map->FindChannel(index) : nullptr;
    if (!output)
        return;
    const QString type = configuration.GetDeviceType();
    // The index counts from 0 and the keys from 1: index 0 writes "Output1_…".
    const int n = index + 1;
    // Marrick types get groups A and C, Ostrel types B and E, column types B, C and D, and other
    // types B and C. ReadFamilyGroups has to make the same choices, or keys would be written that
    // are not read back.
    if (IsMarrickFamily(type)) {
        writeClarivex(xml, configuration, *output, n);
    } else {
        writeVelform(xml, *output, n);
        writeDelayIntegration(xml, *output, n);
        writeBeamControlArrays(xml, configuration, n);
        writeLowMid(xml, *output, n);
    }
    if (!IsOstrelFamily(type))
        writeAllPass(xml, *output, n);
    if (IsColumnFamily(type))
        writeBeams(xml, configuration, *output, n);
    if (IsOstrelFamily(type))
        writeOstrelArrays(xml, configuration);
}

// Mirror of WriteFamilyGroups, but the family comes from `type` and not from the configuration, so
// the keys looked for are those of the file. Values are found by name, so the order of the groups
// in the file does not matter. A missing output does not end the call: the records of the whole
// processor are still read, and only the output's own groups are left out.
void ReadFamilyGroups(
    ZynDeviceConfigurationSettings& configuration, const KeyValues& element, const QString& type, int index)
{
    const ZynOutputChannelMap* map = configuration.GetOutputMap();
    ZynOutputChannel* output = map ? map->FindChannel(index) : nullptr;
    const int n = index + 1;
    // The array records are read with the first output only: each copy holds the same keys.
    const bool firstOutput = index == 0;
    if (IsMarrickFamily(type)) {
        readClarivex(configuration, element, output, n);
        if (firstOutput)
            readArrayRecords(configuration, element, "MarrickArray", true);
    } else {
        // The output's groups stand under this test, the beam-control arrays between them do not,
        // as they live in the configuration.
        if (output) {
            readVelform(element, *output, n);
            readDelayIntegration(element, *output, n);
        }
        readBeamControlArrays(configuration, element, n);
        if (output)
            readLowMid(element, *output, n);
    }
    if (!IsOstrelFamily(type) && output)
        readAllPass(element, *output, n);
    if (IsColumnFamily(type))
        readBeams(configuration, element, output, n);
    // Index 0 has to be among the calls, or the arrays keep the values they had before the read.
    if (IsOstrelFamily(type) && firstOutput)
        readArrayRecords(configuration, element, "OstrelArray", false);
}

} // namespace ZynDeviceConfigurationKeys
