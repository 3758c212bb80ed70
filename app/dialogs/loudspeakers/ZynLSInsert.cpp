/*
 * Constructs the loudspeaker insert dialog under the given parent, names it and logs its creation.
 */
#include "dialogs/loudspeakers/ZynLSInsert.h"

#include "common/ZynLogWriter.h"

ZynLSInsert::ZynLSInsert(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynLSInsert"));
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("ZynLSInsert created (stand-in)"));
}
