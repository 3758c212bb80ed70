// The processor type names and the families they belong to.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

// The output parameter an edit concerns, carried between the processor
// settings window and the express settings table.
enum ZYN_CHANNEL_SETTINGS {
    ZYN_CHANNEL_POLARITY = 0,
    ZYN_CHANNEL_DELAY = 1,
    ZYN_CHANNEL_GAIN = 2,
    ZYN_CHANNEL_MUTE = 3
};

// The beam layout of a column-loudspeaker processor.
enum ZYN_BEAM_TYPE { ZYN_BEAM_SINGLE = 0, ZYN_BEAM_UPPER_SPLIT = 1, ZYN_BEAM_LOWER_SPLIT = 2 };

Q_DECLARE_METATYPE(ZYN_CHANNEL_SETTINGS)
Q_DECLARE_METATYPE(ZYN_BEAM_TYPE)

namespace ZynProcessorTypes {

// The eleven type names in list order ("Marrick 408" ... "VESK 96").
const QStringList& TypeNames();
// Exact, case-sensitive.
bool IsTypeName(const QString& name);
// "VESK 32", "VESK 64", "VESK 96": the column-loudspeaker processors.
bool IsColumnType(const QString& type);
// "ALDREN 408", "ALDREN 816", "ALDREN 816 AES": the types with device links.
bool HasDeviceLink(const QString& type);

} // namespace ZynProcessorTypes
