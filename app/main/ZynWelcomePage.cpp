#include "main/ZynWelcomePage.h"

#include "common/ZynLogWriter.h"

ZynWelcomePage::ZynWelcomePage(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynWelcomePage"));
    doNotShowWelcomePage = new QCheckBox(this);
    doNotShowWelcomePage->setObjectName(QStringLiteral("doNotShowWelcomePage"));
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("ZynWelcomePage created (stand-in)"));
}
