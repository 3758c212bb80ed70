/*
 * Keeps a processor's outputs by index and frees them once they leave the map. Every change goes
 * through SetChannels, which compares the old and new pointers. Lookups hand out borrowed
 * pointers, valid only until that output is dropped or the map is destroyed.
 */
#include "processors/model/ZynOutputChannelMap.h"

#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOwnedList.h"

ZynOutputChannelMap::~ZynOutputChannelMap()
{
    ZynOwnedList::DeleteAll(m_channels.values());
}

void ZynOutputChannelMap::SetChannels(const QMap<int, ZynOutputChannel*>& channels)
{
    QList<ZynOutputChannel*> current = m_channels.values();
    // Replace updates only the local list, so m_channels is assigned separately. Going from {0: A,
    // 1: B} to {0: A, 1: C} deletes B alone.
    ZynOwnedList::Replace(current, channels.values());
    m_channels = channels;
}

void ZynOutputChannelMap::InsertChannel(int index, ZynOutputChannel* channel)
{
    // Edited as a copy, so m_channels still holds the displaced output when SetChannels looks for
    // what to free.
    QMap<int, ZynOutputChannel*> channels = m_channels;
    channels.insert(index, channel);
    SetChannels(channels);
}

ZynOutputChannel* ZynOutputChannelMap::FindChannel(int index) const
{
    return m_channels.value(index, nullptr);
}

ZynOutputChannel* ZynOutputChannelMap::FindChannelByName(const QString& name) const
{
    // An alias becomes a label, not an index, so a relabelled output is no longer found by it.
    QString label = name;
    if (label == QLatin1String("Single Beam"))
        label = QStringLiteral("Output Channel 1");
    else if (label == QLatin1String("Upper Beam"))
        label = QStringLiteral("Output Channel 2");
    else if (label == QLatin1String("Lower Beam"))
        label = QStringLiteral("Output Channel 3");

    for (ZynOutputChannel* channel : m_channels) {
        if (channel && channel->GetSettings() && channel->GetSettings()->GetLabel() == label)
            return channel;
    }
    return nullptr;
}

QStringList ZynOutputChannelMap::GetChannelNames() const
{
    QStringList names;
    for (ZynOutputChannel* channel : m_channels) {
        // Skipped entries shift the rest, so a position in this list is not always the map index.
        if (channel && channel->GetSettings())
            names.append(channel->GetSettings()->GetLabel());
    }
    return names;
}
