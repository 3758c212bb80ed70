#include "dialogs/processors/ZynProcessorSettings.h"

#include "common/ZynLogWriter.h"
#include "ui_ZynProcessorSettings.h"

ZynProcessorSettings::ZynProcessorSettings(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynProcessorSettings)
{
    setObjectName(QStringLiteral("ZynProcessorSettings"));
    ui->setupUi(this);
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynProcessorSettings created (stand-in)"));
}

ZynProcessorSettings::~ZynProcessorSettings()
{
    delete ui;
}

void ZynProcessorSettings::onExpressSettingsChanged(int output, ZYN_CHANNEL_SETTINGS setting)
{
    Q_UNUSED(output)
    Q_UNUSED(setting)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynProcessorSettings::onExpressSettingsChanged"));
}

void ZynProcessorSettings::DelayCheckBoxClickedGradient(
    bool checked, double delay, QString first, QString second, QString third, QString fourth)
{
    Q_UNUSED(checked)
    Q_UNUSED(delay)
    Q_UNUSED(first)
    Q_UNUSED(second)
    Q_UNUSED(third)
    Q_UNUSED(fourth)
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynProcessorSettings::DelayCheckBoxClickedGradient"));
}

void ZynProcessorSettings::UpdateBeamPreviewModel()
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynProcessorSettings::UpdateBeamPreviewModel"));
}

void ZynProcessorSettings::ShowFirstTab()
{
    ui->deviceConfigTabWidget->setCurrentIndex(0);
}
