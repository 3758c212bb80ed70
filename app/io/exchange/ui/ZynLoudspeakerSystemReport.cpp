/*
 * Sets up a dialog with a fixed object name and logs at debug level that it was created.
 */
#include "io/exchange/ui/ZynLoudspeakerSystemReport.h"

#include "common/ZynLogWriter.h"

ZynLoudspeakerSystemReport::ZynLoudspeakerSystemReport(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynLoudspeakerSystemReport"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynLoudspeakerSystemReport created (stand-in)"));
}
