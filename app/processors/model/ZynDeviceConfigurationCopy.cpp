// Deep copy, difference test and snapshot removal of a processor
// configuration.
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/responses/ZynArrayPresets.h"

#include <stdexcept>

namespace {

// Returns a new object, or null for null, so an output without settings gets a copy without
// settings. The fields must stay in step with SettingsDiffer: one that is compared there but not
// copied here could make a fresh copy look changed.
ZynOutputChannelSettings* CopySettings(const ZynOutputChannelSettings* s)
{
    if (!s)
        return nullptr;
    auto* copy = new ZynOutputChannelSettings(s->GetLabel(), s->GetGain(), s->GetDelay(), s->GetDelayUnit(),
        s->GetPolarity(), s->GetDelayIntegration(), s->GetMuted(), s->GetHighPassFilter(),
        s->GetHighPassFrequency(), s->GetHighPassEnabled(), s->GetLowPassFrequency(), s->GetLowPassEnabled(),
        s->GetAtmosCorrectionDistance(), s->GetAtmosCorrectionEnabled(), s->GetAtmosCorrectionGainFactor(),
        s->GetButtonText());
    // The constructor call has no argument for this value or the next one, so without the two
    // setters the copy would keep those of a new object.
    copy->SetLowPassFilter(s->GetLowPassFilter());
    copy->SetDiPolarity(s->GetDiPolarity());
    return copy;
}

// Starts from a default record and overwrites it through the setters. The band lists go over
// whole, so their lengths come from the source and not from the defaults.
ZynParametricEqSettings* CopyParametric(const ZynParametricEqSettings* p)
{
    if (!p)
        return nullptr;
    auto* copy = new ZynParametricEqSettings;
    copy->SetSelectAllEnabled(p->GetSelectAllEnabled());
    copy->SetBandGains(p->GetBandGains());
    copy->SetBandFrequencies(p->GetBandFrequencies());
    copy->SetBandwidths(p->GetBandwidths());
    copy->SetBandEnabled(p->GetBandEnabled());
    return copy;
}

ZynShapingSettings* CopyShaping(const ZynShapingSettings* s)
{
    return s ? new ZynShapingSettings(s->GetBandGains(), s->GetCornerFrequencies(), s->GetSlopes()) : nullptr;
}

// Serves two records of an output, the delay integration and the all-pass bank. The enabled list
// is passed on whole, so its additional entry 0, the switch of the bank, is copied as well.
ZynAllPassSettings* CopyAllPass(const ZynAllPassSettings* a)
{
    return a ? new ZynAllPassSettings(a->GetEnabled(), a->GetFrequencies(), a->GetQPoints()) : nullptr;
}

ZynLowMidBeamSettings* CopyLowMid(const ZynLowMidBeamSettings* l)
{
    return l ? new ZynLowMidBeamSettings(l->GetFrequency(), l->GetQ(), l->GetEnabled()) : nullptr;
}

// A new output with copies of the flags and records; its response arrays are
// those of a new output.
ZynOutputChannel* CopyOutput(const ZynOutputChannel* o)
{
    // The records are duplicated rather than shared, so a later change to the copy does not reach
    // the source output. Missing records stay null. The output itself must not be null;
    // CopySettingsFrom checks that before the call.
    auto* copy = new ZynOutputChannel(o->GetParametricEnabled(), o->GetShapingEnabled(),
        o->GetEqualizationEnabled(), o->GetAllPassFlagEnabled(), CopySettings(o->GetSettings()),
        CopyParametric(o->GetParametric()), CopyShaping(o->GetShaping()),
        CopyAllPass(o->GetDelayIntegration()), CopyAllPass(o->GetAllPass()), CopyLowMid(o->GetLowMid()));
    // This flag is not among the constructor arguments above, and OutputsDiffer compares it, so it
    // has to be set here.
    copy->SetDelayIntApfFlagEnabled(o->GetDelayIntApfFlagEnabled());
    return copy;
}

// Element by element with !=, so that a NaN differs even from itself (the
// containers' own == returns true for shared data).
template <typename List> bool ListsDiffer(const List& a, const List& b)
{
    // Must come before the loop, which indexes both lists up to the size of a: a shorter b would
    // be read past its end.
    if (a.size() != b.size())
        return true;
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return true;
    }
    return false;
}

// Both null: equal; one null: different; else `differ` decides.
template <typename T, typename Differ> bool RecordsDiffer(const T* a, const T* b, Differ differ)
{
    if (!a || !b)
        return a != b;
    // There is no shortcut for a and b being the same object, so a record with a NaN in a compared
    // field reports a difference even against itself, in line with ListsDiffer.
    return differ(*a, *b);
}

// Compares the 18 values that CopySettings carries over, exactly and without a tolerance; the
// first difference ends the test. A field added to the settings belongs in both functions.
bool SettingsDiffer(const ZynOutputChannelSettings& a, const ZynOutputChannelSettings& b)
{
    return a.GetLabel() != b.GetLabel() || a.GetDelayIntegration() != b.GetDelayIntegration()
        || a.GetDelayUnit() != b.GetDelayUnit() || a.GetHighPassFilter() != b.GetHighPassFilter()
        || a.GetLowPassFilter() != b.GetLowPassFilter()
        || a.GetAtmosCorrectionGainFactor() != b.GetAtmosCorrectionGainFactor()
        || a.GetButtonText() != b.GetButtonText() || a.GetPolarity() != b.GetPolarity()
        || a.GetDiPolarity() != b.GetDiPolarity() || a.GetMuted() != b.GetMuted()
        || a.GetHighPassEnabled() != b.GetHighPassEnabled() || a.GetLowPassEnabled() != b.GetLowPassEnabled()
        || a.GetAtmosCorrectionEnabled() != b.GetAtmosCorrectionEnabled()
        || a.GetHighPassFrequency() != b.GetHighPassFrequency() || a.GetGain() != b.GetGain()
        || a.GetDelay() != b.GetDelay() || a.GetLowPassFrequency() != b.GetLowPassFrequency()
        || a.GetAtmosCorrectionDistance() != b.GetAtmosCorrectionDistance();
}

bool ParametricDiffer(const ZynParametricEqSettings& a, const ZynParametricEqSettings& b)
{
    return a.GetSelectAllEnabled() != b.GetSelectAllEnabled()
        || ListsDiffer(a.GetBandGains(), b.GetBandGains())
        || ListsDiffer(a.GetBandFrequencies(), b.GetBandFrequencies())
        || ListsDiffer(a.GetBandwidths(), b.GetBandwidths())
        || ListsDiffer(a.GetBandEnabled(), b.GetBandEnabled());
}

bool ShapingDiffer(const ZynShapingSettings& a, const ZynShapingSettings& b)
{
    return ListsDiffer(a.GetBandGains(), b.GetBandGains())
        || ListsDiffer(a.GetCornerFrequencies(), b.GetCornerFrequencies())
        || ListsDiffer(a.GetSlopes(), b.GetSlopes());
}

bool AllPassDiffer(const ZynAllPassSettings& a, const ZynAllPassSettings& b)
{
    return ListsDiffer(a.GetEnabled(), b.GetEnabled()) || ListsDiffer(a.GetFrequencies(), b.GetFrequencies())
        || ListsDiffer(a.GetQPoints(), b.GetQPoints());
}

bool LowMidDiffer(const ZynLowMidBeamSettings& a, const ZynLowMidBeamSettings& b)
{
    return a.GetFrequency() != b.GetFrequency() || a.GetQ() != b.GetQ() || a.GetEnabled() != b.GetEnabled();
}

// Tests the five flags first and then the six records, the same set that CopyOutput carries over.
// The response arrays are left out, because a copy starts with those of a new output and would
// otherwise be able to count as changed.
bool OutputsDiffer(const ZynOutputChannel& a, const ZynOutputChannel& b)
{
    return a.GetParametricEnabled() != b.GetParametricEnabled()
        || a.GetShapingEnabled() != b.GetShapingEnabled()
        || a.GetEqualizationEnabled() != b.GetEqualizationEnabled()
        || a.GetAllPassFlagEnabled() != b.GetAllPassFlagEnabled()
        || a.GetDelayIntApfFlagEnabled() != b.GetDelayIntApfFlagEnabled()
        || RecordsDiffer(a.GetSettings(), b.GetSettings(), SettingsDiffer)
        || RecordsDiffer(a.GetParametric(), b.GetParametric(), ParametricDiffer)
        || RecordsDiffer(a.GetShaping(), b.GetShaping(), ShapingDiffer)
        || RecordsDiffer(a.GetDelayIntegration(), b.GetDelayIntegration(), AllPassDiffer)
        || RecordsDiffer(a.GetAllPass(), b.GetAllPass(), AllPassDiffer)
        || RecordsDiffer(a.GetLowMid(), b.GetLowMid(), LowMidDiffer);
}

// The end output counts here although it is not stored in files, so two arrays that would be saved
// alike can still differ.
bool BeamControlArraysDiffer(const ZynBeamControlArray& a, const ZynBeamControlArray& b)
{
    return a.GetName() != b.GetName() || a.GetEnabled() != b.GetEnabled()
        || a.GetControlType() != b.GetControlType() || a.GetElementsPerOutput() != b.GetElementsPerOutput()
        || a.GetStartOnOutput() != b.GetStartOnOutput() || a.GetNumberOfElements() != b.GetNumberOfElements()
        || a.GetElementLocation() != b.GetElementLocation() || a.GetProductType() != b.GetProductType()
        || a.GetBeamAngle() != b.GetBeamAngle() || a.GetAssociatedOutputs() != b.GetAssociatedOutputs()
        || a.GetEndOutput() != b.GetEndOutput();
}

bool ProcessorArraysDiffer(const ZynProcessorArray& a, const ZynProcessorArray& b)
{
    return a.GetName() != b.GetName() || a.GetEnabled() != b.GetEnabled() || a.GetType() != b.GetType()
        || a.GetSize() != b.GetSize() || a.GetChannelBits() != b.GetChannelBits()
        || a.GetCorrectionStatus() != b.GetCorrectionStatus() || a.GetLowMidSize() != b.GetLowMidSize()
        || a.GetLowSize() != b.GetLowSize();
}

// The selection and the view modes count as well: two maps with identical outputs differ when
// another output is selected.
bool MapsDiffer(const ZynOutputChannelMap& a, const ZynOutputChannelMap& b)
{
    if (a.GetSelectedOutput() != b.GetSelectedOutput()
        || a.GetMultipleChannelView() != b.GetMultipleChannelView()
        || a.GetClarivexNt9Mode() != b.GetClarivexNt9Mode() || a.GetChannelCount() != b.GetChannelCount())
        return true;
    // Both maps are held in local variables so that the begin and end iterators of the loop belong
    // to the same container, whatever way the getter returns it.
    const QMap<int, ZynOutputChannel*> left = a.GetChannels();
    const QMap<int, ZynOutputChannel*> right = b.GetChannels();
    // QMap iterates in key order, so both sides advance in step. Only the left end is tested,
    // which relies on the equal channel counts checked above. Keys 1, 2, 4 against 1, 2, 3 can
    // match twice and then differ at the third pair.
    for (auto l = left.cbegin(), r = right.cbegin(); l != left.cend(); ++l, ++r) {
        if (l.key() != r.key() || RecordsDiffer(l.value(), r.value(), OutputsDiffer))
            return true;
    }
    return false;
}

// Angles and spreads are compared exactly, so 5.0 against 5.0001 is a difference, and so is a
// third beam in one of the lists.
bool BeamSettingsDiffer(const ZynBeamSettings& a, const ZynBeamSettings& b)
{
    return ListsDiffer(a.GetBeamAngles(), b.GetBeamAngles())
        || ListsDiffer(a.GetBeamSpreads(), b.GetBeamSpreads())
        || a.GetBeamControlType() != b.GetBeamControlType() || a.GetMasterMuted() != b.GetMasterMuted()
        || a.GetMasterGain() != b.GetMasterGain() || a.GetMasterDelay() != b.GetMasterDelay()
        || a.GetMasterPolarity() != b.GetMasterPolarity() || a.GetDelayUnit() != b.GetDelayUnit();
}

// Compares contents and not addresses, so a deep copy can equal its source. Position matters: [A,
// B] and [B, A] differ when A and B differ. Two nulls at the same position are equal.
template <typename T, typename Differ>
bool PointerListsDiffer(const QList<T*>& a, const QList<T*>& b, Differ differ)
{
    if (a.size() != b.size())
        return true;
    for (int i = 0; i < a.size(); ++i) {
        if (RecordsDiffer(a[i], b[i], differ))
            return true;
    }
    return false;
}

} // namespace

// Replaces the names, the output map, both array lists and the beam settings with copies of the
// source's. A null source changes nothing. m_snapshots is not touched here, so the snapshots of
// the source are not taken over.
void ZynDeviceConfigurationSettings::CopySettingsFrom(const ZynDeviceConfigurationSettings* source)
{
    if (!source)
        return;

    // Everything is built before anything of this configuration is released,
    // so a copy from itself reads intact records.
    ZynOutputChannelMap* map = nullptr;
    // Without a map in the source, the null goes on to SetOutputMap, so a missing map is copied as
    // missing and not as an empty one. The beam settings below work the same way.
    if (const ZynOutputChannelMap* from = source->GetOutputMap()) {
        map = new ZynOutputChannelMap;
        map->SetSelectedOutput(from->GetSelectedOutput());
        map->SetMultipleChannelView(from->GetMultipleChannelView());
        map->SetClarivexNt9Mode(from->GetClarivexNt9Mode());
        // Every output of the source under its own key, also where keys leave gaps.
        const QMap<int, ZynOutputChannel*> channels = from->GetChannels();
        for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
            // CopyOutput reads through the pointer at once, so a key with a null output is skipped
            // and does not appear in the new map.
            if (it.value())
                map->InsertChannel(it.key(), CopyOutput(it.value()));
        }
    }

    QList<ZynBeamControlArray*> beamArrays;
    for (const ZynBeamControlArray* a : source->GetBeamControlArrays()) {
        // Null entries are dropped, so later arrays move up: [A, null, B] becomes [A, B].
        if (!a)
            continue;
        auto* copy = new ZynBeamControlArray(a->GetName(), a->GetEnabled(), a->GetControlType(),
            a->GetElementsPerOutput(), a->GetStartOnOutput(), a->GetNumberOfElements(),
            a->GetElementLocation(), a->GetProductType(), a->GetBeamAngle(), a->GetAssociatedOutputs());
        // Without this the copy would keep the default 12, and BeamControlArraysDiffer would
        // report a difference for a source array that ends at another output.
        copy->SetEndOutput(a->GetEndOutput());
        beamArrays.append(copy);
    }

    QList<ZynProcessorArray*> processorArrays;
    for (const ZynProcessorArray* a : source->GetProcessorArrays()) {
        if (!a)
            continue;
        auto* copy = new ZynProcessorArray(a->GetName(), a->GetEnabled(), a->GetType(), a->GetSize());
        copy->SetChannelBits(a->GetChannelBits());
        // The correction status and the two sizes are taken over only for the types that
        // IsPeltoArrayType accepts; an array of another type keeps what its constructor set.
        if (IsPeltoArrayType(a->GetType())) {
            copy->SetCorrectionStatus(a->GetCorrectionStatus());
            copy->SetLowMidSize(a->GetLowMidSize());
            copy->SetLowSize(a->GetLowSize());
        }
        processorArrays.append(copy);
    }

    ZynBeamSettings* beamSettings = nullptr;
    if (const ZynBeamSettings* from = source->GetBeamSettings()) {
        beamSettings = new ZynBeamSettings;
        // Replaces the two default entries, so a source with four beam angles gives a copy with
        // four.
        beamSettings->SetBeamAngles(from->GetBeamAngles());
        beamSettings->SetBeamSpreads(from->GetBeamSpreads());
        beamSettings->SetBeamControlType(from->GetBeamControlType());
        beamSettings->SetMasterMuted(from->GetMasterMuted());
        beamSettings->SetMasterGain(from->GetMasterGain());
        beamSettings->SetMasterDelay(from->GetMasterDelay());
        beamSettings->SetMasterPolarity(from->GetMasterPolarity());
        beamSettings->SetDelayUnit(from->GetDelayUnit());
    }

    // The three names are read before the first member is written, which keeps to the rule above
    // that the source is read completely before this configuration changes.
    const QString name = source->GetDeviceName();
    const QString type = source->GetDeviceType();
    const QString layer = source->GetLayerName();
    m_deviceName = name;
    m_deviceType = type;
    m_layerName = layer;
    // From here on the old parts are replaced. When the source is this same object, its records go
    // with them, so nothing may read from the source after this point.
    SetOutputMap(map);
    SetBeamControlArrays(beamArrays);
    SetProcessorArrays(processorArrays);
    SetBeamSettings(beamSettings);
}

// Compares the names first, then the two array lists, the output map and the beam settings, and
// stops at the first difference. A null other counts as different. Snapshots are not compared, so
// taking or deleting one does not make a configuration different. A NaN in a compared number makes
// a configuration differ even from itself.
bool ZynDeviceConfigurationSettings::IsDifferentFrom(const ZynDeviceConfigurationSettings* other) const
{
    if (!other)
        return true;
    if (m_deviceName != other->m_deviceName || m_deviceType != other->m_deviceType
        || m_layerName != other->m_layerName)
        return true;
    if (PointerListsDiffer(m_beamControlArrays, other->m_beamControlArrays, BeamControlArraysDiffer))
        return true;
    if (PointerListsDiffer(m_processorArrays, other->m_processorArrays, ProcessorArraysDiffer))
        return true;
    if (RecordsDiffer(m_outputMap.get(), other->m_outputMap.get(), MapsDiffer))
        return true;
    return RecordsDiffer(m_beamSettings.get(), other->m_beamSettings.get(), BeamSettingsDiffer);
}

bool ZynDeviceConfigurationSettings::DeleteSnapshot(int position)
{
    // Position -1 is accepted as "nothing to delete" and has to be handled before the range check,
    // which would throw for it. With three snapshots, 0 to 2 are valid, -1 returns false, and -2
    // or 3 throws.
    if (position == -1)
        return false;
    if (position < 0 || position >= m_snapshots.size())
        throw std::out_of_range("snapshot position out of range");
    ZynDeviceSnapshot* snapshot = m_snapshots.at(position);
    // A null entry stays in the list and the result is false, so true means that a snapshot was
    // really deleted.
    if (!snapshot)
        return false;
    // Taken out of the list before the delete, so the list never holds a pointer to a destroyed
    // snapshot. Later entries move down by one: after position 1 is removed, the former position 2
    // is position 1, and positions a caller has kept must be adjusted.
    m_snapshots.removeAt(position);
    delete snapshot;
    return true;
}
