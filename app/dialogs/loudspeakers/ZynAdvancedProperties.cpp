#include "dialogs/loudspeakers/ZynAdvancedProperties.h"

#include "common/ZynLogWriter.h"

ZynAdvancedProperties::ZynAdvancedProperties(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynAdvancedProperties"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynAdvancedProperties created (stand-in)"));
}

void ZynAdvancedProperties::ZaxisLimitValueChanged(double minimum, double maximum)
{
    Q_UNUSED(minimum)
    Q_UNUSED(maximum)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynAdvancedProperties::ZaxisLimitValueChanged"));
}
