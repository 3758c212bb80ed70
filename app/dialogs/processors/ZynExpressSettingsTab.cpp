#include "dialogs/processors/ZynExpressSettingsTab.h"

#include "common/ZynLogWriter.h"

ZynExpressSettingsTab::ZynExpressSettingsTab(Ui_ZynExpressSettings* form, QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("ZynExpressSettingsTab"));
    m_form = form;
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynExpressSettingsTab created (stand-in)"));
}
