#include "panels/ZynAboutTarvek3D.h"

#include "common/ZynLogWriter.h"

ZynAboutTarvek3D::ZynAboutTarvek3D(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynAboutTarvek3D"));
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("ZynAboutTarvek3D created (stand-in)"));
}
