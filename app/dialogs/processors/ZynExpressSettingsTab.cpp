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

void ZynExpressSettingsTab::on_processor_updated_externally(ZynDeviceConfigurationSettings* device)
{
    Q_UNUSED(device)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynExpressSettingsTab::on_processor_updated_externally"));
}

void ZynExpressSettingsTab::updateExpressSettingsTable(
    ZynDeviceConfigurationSettings* device, ZYN_CHANNEL_SETTINGS setting, int output)
{
    Q_UNUSED(device)
    Q_UNUSED(setting)
    Q_UNUSED(output)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynExpressSettingsTab::updateExpressSettingsTable"));
}

void ZynExpressSettingsTab::on_microphone_updated_externally(ZynMicrophone* microphone)
{
    Q_UNUSED(microphone)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynExpressSettingsTab::on_microphone_updated_externally"));
}

void ZynExpressSettingsTab::on_grouped_object_updated_externally(ZynObject* group)
{
    Q_UNUSED(group)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynExpressSettingsTab::on_grouped_object_updated_externally"));
}

void ZynExpressSettingsTab::on_loudspeaker_updated_externally(ZynSystemLoudSpeakerArray* array)
{
    Q_UNUSED(array)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynExpressSettingsTab::on_loudspeaker_updated_externally"));
}
