/*
 * Builds an empty dialog that sets its object name and logs its creation at debug level.
 */
#include "view3d/ZynViewManagement.h"

#include "common/ZynLogWriter.h"

ZynViewManagement::ZynViewManagement(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynViewManagement"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynViewManagement created (stand-in)"));
}
