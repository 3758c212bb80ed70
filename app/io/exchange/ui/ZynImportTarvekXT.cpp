/*
 * Sets up a dialog with a fixed object name and logs its creation at debug level.
 */
#include "io/exchange/ui/ZynImportTarvekXT.h"

#include "common/ZynLogWriter.h"

ZynImportTarvekXT::ZynImportTarvekXT(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynImportTarvekXT"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynImportTarvekXT created (stand-in)"));
}
