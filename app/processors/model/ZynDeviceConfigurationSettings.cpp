/*
 * Manages the lifetime of one processor's records and decides which of its outputs count. Three
 * raw pointer lists go through ZynOwnedList, while the output map and the beam settings sit in
 * unique_ptrs. GetOutputChannelNames and FindOutputByName use GetOutputCount as their upper limit,
 * so the device type has to be set before their answers fit the device. A missing output map is a
 * normal state and gives an empty, null or zero-based answer.
 */
#include "processors/model/ZynDeviceConfigurationSettings.h"

#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOwnedList.h"
#include "processors/model/ZynProcessorArray.h"

#include <QUuid>

#include <stdexcept>

namespace {
template <typename T> T* CheckedAt(const QList<T*>& list, int index, const char* what)
{
    // QList::at checks its range by assertion only, which release builds drop, so the test has to
    // come first. An index equal to the size is refused too.
    if (index < 0 || index >= list.size())
        throw std::out_of_range(what);
    return list.at(index);
}
} // namespace

ZynDeviceConfigurationSettings::ZynDeviceConfigurationSettings()
    : m_identifier(QUuid::createUuid().toString())
{
    SetInventoryType(ZYN_INVENTORY_PROCESSOR);
}

ZynDeviceConfigurationSettings::~ZynDeviceConfigurationSettings()
{
    // The lists hold raw pointers and need explicit deletion; the unique_ptr members release the
    // map and beam settings after this body.
    ZynOwnedList::DeleteAll(m_snapshots);
    ZynOwnedList::DeleteAll(m_processorArrays);
    ZynOwnedList::DeleteAll(m_beamControlArrays);
}

void ZynDeviceConfigurationSettings::SetBeamControlArrays(const QList<ZynBeamControlArray*>& arrays)
{
    ZynOwnedList::Replace(m_beamControlArrays, arrays);
}

ZynBeamControlArray* ZynDeviceConfigurationSettings::GetBeamControlArray(int index) const
{
    return CheckedAt(m_beamControlArrays, index, "beam-control array index out of range");
}

void ZynDeviceConfigurationSettings::SetProcessorArrays(const QList<ZynProcessorArray*>& arrays)
{
    ZynOwnedList::Replace(m_processorArrays, arrays);
}

ZynProcessorArray* ZynDeviceConfigurationSettings::GetProcessorArray(int index) const
{
    return m_processorArrays.value(index, nullptr);
}

void ZynDeviceConfigurationSettings::SetOutputMap(ZynOutputChannelMap* map)
{
    // Calling reset with the pointer already held would delete the map and leave the member
    // dangling, so setting the same map again does nothing.
    if (m_outputMap.get() != map)
        m_outputMap.reset(map);
}

void ZynDeviceConfigurationSettings::SetSnapshots(const QList<ZynDeviceSnapshot*>& snapshots)
{
    ZynOwnedList::Replace(m_snapshots, snapshots);
}

void ZynDeviceConfigurationSettings::AppendSnapshot(ZynDeviceSnapshot* snapshot)
{
    // Appending the same snapshot twice would give one object two slots in an owning list.
    if (snapshot && !m_snapshots.contains(snapshot))
        m_snapshots.append(snapshot);
}

ZynDeviceSnapshot* ZynDeviceConfigurationSettings::GetSnapshot(int index) const
{
    return CheckedAt(m_snapshots, index, "snapshot index out of range");
}

void ZynDeviceConfigurationSettings::SetBeamSettings(ZynBeamSettings* settings)
{
    if (m_beamSettings.get() != settings)
        m_beamSettings.reset(settings);
}

int ZynDeviceConfigurationSettings::GetOutputCount() const
{
    if (m_deviceType == QLatin1String("Marrick 408"))
        return 8;
    static const char* const sixteen[] = { "Marrick 616", "Marrick 616 AES", "Ostrel 616", "Ostrel 616 AES",
        "ALDREN 816", "ALDREN 816 AES" };
    for (const char* type : sixteen) {
        if (m_deviceType == QLatin1String(type))
            return 16;
    }
    return m_outputMap ? m_outputMap->GetChannelCount() : 0;
}

QStringList ZynDeviceConfigurationSettings::GetOutputChannelNames() const
{
    QStringList names;
    if (!m_outputMap)
        return names;
    const int count = GetOutputCount();
    const QMap<int, ZynOutputChannel*> channels = m_outputMap->GetChannels();
    // QMap iterates in ascending key order, so the first key at or above the count ends the walk:
    // with keys 0 to 15 on a "Marrick 408" it stops at 8.
    for (auto it = channels.cbegin(); it != channels.cend() && it.key() < count; ++it) {
        if (it.key() >= 0 && it.value() && it.value()->GetSettings())
            names.append(it.value()->GetSettings()->GetLabel());
    }
    return names;
}

ZynOutputChannel* ZynDeviceConfigurationSettings::FindOutputByName(const QString& name) const
{
    ZynOutputChannel* output = m_outputMap ? m_outputMap->FindChannelByName(name) : nullptr;
    if (!output)
        return nullptr;
    const QMap<int, ZynOutputChannel*> channels = m_outputMap->GetChannels();
    // Looks up the key by value; the fallback of -1 fails the range test below, as does index 9 on
    // a "Marrick 408".
    const int index = channels.key(output, -1);
    return index >= 0 && index < GetOutputCount() ? output : nullptr;
}

QVector<int> ZynDeviceConfigurationSettings::GetEnabledOutputIndices() const
{
    QVector<int> indices;
    if (!m_outputMap)
        return indices;
    const QMap<int, ZynOutputChannel*> channels = m_outputMap->GetChannels();
    for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
        // Outputs without a low-mid record are passed over, so a factory-built Marrick gives an
        // empty list.
        if (it.value() && it.value()->GetLowMid() && it.value()->GetLowMid()->GetEnabled())
            indices.append(it.key());
    }
    return indices;
}

void ZynDeviceConfigurationSettings::Clear()
{
    if (m_deviceName.isEmpty())
        return;
    // Setting an empty list frees the records it held. The name, type and identifier stay as they
    // are.
    SetBeamControlArrays({});
    SetProcessorArrays({});
    m_outputMap.reset();
    SetSnapshots({});
    m_beamSettings.reset();
}

void ZynDeviceConfigurationSettings::UpdatePolarityResponse(int output)
{
    ZynOutputChannel* channel = m_outputMap ? m_outputMap->FindChannel(output) : nullptr;
    if (channel)
        channel->CombineResponses();
}
