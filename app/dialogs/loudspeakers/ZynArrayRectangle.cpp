#include "dialogs/loudspeakers/ZynArrayRectangle.h"

#include "common/ZynLogWriter.h"

ZynArrayRectangle::ZynArrayRectangle(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynArrayRectangle"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynArrayRectangle created (stand-in)"));
}
