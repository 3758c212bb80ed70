#include "main/ZynWelcomePage.h"

#include "common/ZynLogWriter.h"

#include <QCloseEvent>

ZynWelcomePage::ZynWelcomePage(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ZynWelcomePage"));
    doNotShowWelcomePage = new QCheckBox(this);
    doNotShowWelcomePage->setObjectName(QStringLiteral("doNotShowWelcomePage"));
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("ZynWelcomePage created (stand-in)"));
}

void ZynWelcomePage::closeEvent(QCloseEvent* event)
{
    m_closedByProgram = false;
    QDialog::closeEvent(event);
}
