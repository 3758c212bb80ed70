#include "dialogs/loudspeakers/ZynAdvancedProperties.h"

#include "common/ZynLogWriter.h"

ZynAdvancedProperties::ZynAdvancedProperties(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynAdvancedProperties"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynAdvancedProperties created (stand-in)"));
}
