/*
 * Fills and refreshes the cells of a five-column table from a processor's output channels, using
 * the cell store of ZynSettingsModel. SetProcessor sizes the table and rewrites every value and
 * edit flag; UpdateChannel then keeps single cells current. Both reach the channel through
 * OutputSettings, and output i always sits in row i.
 */
#include "panels/models/ZynSimpleProcessorModel.h"

#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

namespace {
// Walks processor, output map and channel; a null at any link gives null, so callers test only
// this one result.
ZynOutputChannelSettings* OutputSettings(const ZynDeviceConfigurationSettings* processor, int output)
{
    const ZynOutputChannelMap* map = processor ? processor->GetOutputMap() : nullptr;
    const ZynOutputChannel* channel = map ? map->FindChannel(output) : nullptr;
    return channel ? channel->GetSettings() : nullptr;
}
} // namespace

ZynSimpleProcessorModel::ZynSimpleProcessorModel(QObject* parent)
    : ZynSettingsModel(5, parent)
{
    // The base class takes labels only at one per column, so this list must grow with the 5 passed
    // above.
    SetHeaderLabels({ QStringLiteral("CH"), QString(QChar(0x00D8)), QStringLiteral("Delay"),
        QStringLiteral("Gain (dB)"), QStringLiteral("Mute") });
}

ZynSimpleProcessorModel::~ZynSimpleProcessorModel() = default;

QVariantHash ZynSimpleProcessorModel::DelayConfiguration(const QString& delayUnit)
{
    static const QHash<QString, int> maxima { { QStringLiteral("feet"), 2252 },
        { QStringLiteral("meters"), 687 }, { QStringLiteral("frames (24fps)"), 49 },
        { QStringLiteral("frames (25fps)"), 50 }, { QStringLiteral("frames (30fps)"), 61 },
        { QStringLiteral("samples (48kHz)"), 24000 }, { QStringLiteral("samples (96kHz)"), 192000 } };
    // A unit missing from the table gets a maximum of 2000. "feet", for example, gives 2 decimals,
    // step 0.01 and maximum 2252.
    QVariantHash configuration { { QStringLiteral("Decimals"), 2 }, { QStringLiteral("Step"), 0.01 },
        { QStringLiteral("Maximum"), maxima.value(delayUnit, 2000) } };
    if (delayUnit == QLatin1String("samples (96kHz)")) {
        configuration.insert(QStringLiteral("Decimals"), 0);
        configuration.insert(QStringLiteral("Step"), 1.0);
    }
    return configuration;
}

void ZynSimpleProcessorModel::SetProcessor(ZynDeviceConfigurationSettings* processor)
{
    if (!processor) {
        setRowCount(0);
        return;
    }
    const int n = processor->GetOutputCount();
    // Rows that stay keep their old cells, so the loop has to write every value and flag again,
    // blanks included.
    setRowCount(n);
    for (int i = 0; i < n; ++i) {
        setData(index(i, Id), QString::number(i + 1), Qt::EditRole);
        // The output number is a label: no editor opens over it.
        SetFlag(index(i, Id), false, Flag::Editable);
        const ZynOutputChannelSettings* settings = OutputSettings(processor, i);
        // The order must follow Column from Polarity to Mute: Gain (3) reads values[3 - 1], the
        // third entry. Without settings each entry is an invalid variant, which clears what an
        // earlier processor left.
        const QVariant values[] = { settings ? QVariant(settings->GetPolarity()) : QVariant(),
            settings ? QVariant(settings->GetDelay()) : QVariant(),
            settings ? QVariant(settings->GetGain()) : QVariant(),
            settings ? QVariant(settings->GetMuted()) : QVariant() };
        for (int column = Polarity; column <= Mute; ++column) {
            setData(index(i, column), values[column - Polarity], Qt::EditRole);
            SetFlag(index(i, column), settings != nullptr, Flag::Editable);
        }
    }
}

void ZynSimpleProcessorModel::UpdateChannel(
    ZynDeviceConfigurationSettings* processor, ZYN_CHANNEL_SETTINGS parameter, int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const ZynOutputChannelSettings* settings = OutputSettings(processor, row);
    // A missing processor or output leaves the row as it stands.
    if (!settings)
        return;
    switch (parameter) {
    case ZYN_CHANNEL_POLARITY:
        setData(index(row, Polarity), settings->GetPolarity(), Qt::EditRole);
        break;
    case ZYN_CHANNEL_DELAY:
        setData(index(row, Delay), settings->GetDelay(), Qt::EditRole);
        // The unit can change together with the delay, so the editor's limits are renewed with
        // each delay refresh; SetProcessor does not set them.
        setData(index(row, Delay), DelayConfiguration(settings->GetDelayUnit()), Configuration);
        break;
    case ZYN_CHANNEL_GAIN:
        setData(index(row, Gain), settings->GetGain(), Qt::EditRole);
        break;
    case ZYN_CHANNEL_MUTE:
        setData(index(row, Mute), settings->GetMuted(), Qt::EditRole);
        break;
    }
}
