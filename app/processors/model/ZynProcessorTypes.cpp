#include "processors/model/ZynProcessorTypes.h"

namespace ZynProcessorTypes {

const QStringList& TypeNames()
{
    static const QStringList names { QStringLiteral("Marrick 408"), QStringLiteral("Marrick 616"),
        QStringLiteral("Marrick 616 AES"), QStringLiteral("Ostrel 616"), QStringLiteral("Ostrel 616 AES"),
        QStringLiteral("ALDREN 408"), QStringLiteral("ALDREN 816"), QStringLiteral("ALDREN 816 AES"),
        QStringLiteral("VESK 32"), QStringLiteral("VESK 64"), QStringLiteral("VESK 96") };
    return names;
}

bool IsTypeName(const QString& name)
{
    return TypeNames().contains(name, Qt::CaseSensitive);
}

bool IsColumnType(const QString& type)
{
    return type == QLatin1String("VESK 32") || type == QLatin1String("VESK 64")
        || type == QLatin1String("VESK 96");
}

bool HasDeviceLink(const QString& type)
{
    return type == QLatin1String("ALDREN 408") || type == QLatin1String("ALDREN 816")
        || type == QLatin1String("ALDREN 816 AES");
}

} // namespace ZynProcessorTypes
