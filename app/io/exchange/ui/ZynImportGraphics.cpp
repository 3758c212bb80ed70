/*
 * Sets up a dialog with a fixed object name and logs its creation at debug level.
 */
#include "io/exchange/ui/ZynImportGraphics.h"

#include "common/ZynLogWriter.h"

ZynImportGraphics::ZynImportGraphics(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynImportGraphics"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynImportGraphics created (stand-in)"));
}
