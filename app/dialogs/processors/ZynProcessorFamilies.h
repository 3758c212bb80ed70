// The processor families the processor settings window lays itself out by.
// Every test compares a configuration's device type exactly and
// case-sensitively.
#pragma once

#include "processors/model/ZynProcessorTypes.h"

#include <QString>

namespace ZynProcessorFamilies {

// "ALDREN 408", "ALDREN 816", "ALDREN 816 AES".
inline bool IsAldrenType(const QString& type)
{
    return ZynProcessorTypes::HasDeviceLink(type);
}

// "VESK 32", "VESK 64", "VESK 96".
inline bool IsVeskType(const QString& type)
{
    return ZynProcessorTypes::IsColumnType(type);
}

// "Ostrel 616", "Ostrel 616 AES".
inline bool IsOstrelType(const QString& type)
{
    return type == QLatin1String("Ostrel 616") || type == QLatin1String("Ostrel 616 AES");
}

// "Marrick 408", "Marrick 616", "Marrick 616 AES".
inline bool IsMarrickType(const QString& type)
{
    return type == QLatin1String("Marrick 408") || type == QLatin1String("Marrick 616")
        || type == QLatin1String("Marrick 616 AES");
}

// The ALDREN and Ostrel types.
inline bool IsNetworkedType(const QString& type)
{
    return IsAldrenType(type) || IsOstrelType(type);
}

// Number of outputs the window walks: 8 on "Marrick 408", else 16.
inline int WalkedOutputCount(const QString& type)
{
    return type == QLatin1String("Marrick 408") ? 8 : 16;
}

} // namespace ZynProcessorFamilies
