/*
 * Classifies processor type names by exact string comparison, against the shared name list or a
 * fixed family.
 */
#include "processors/model/ZynProcessorTypes.h"

#include "common/ZynConstants.h"

namespace ZynProcessorTypes {

const QStringList& TypeNames()
{
    return kProcessorTypeList;
}

bool IsTypeName(const QString& name)
{
    return TypeNames().contains(name, Qt::CaseSensitive);
}

bool IsColumnType(const QString& type)
{
    // The families are spelled out by name, so a type added to the shared list joins none of them
    // by itself.
    return type == QLatin1String("VESK 32") || type == QLatin1String("VESK 64")
        || type == QLatin1String("VESK 96");
}

bool HasDeviceLink(const QString& type)
{
    return type == QLatin1String("ALDREN 408") || type == QLatin1String("ALDREN 816")
        || type == QLatin1String("ALDREN 816 AES");
}

} // namespace ZynProcessorTypes
