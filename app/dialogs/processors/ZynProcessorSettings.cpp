#include "dialogs/processors/ZynProcessorSettings.h"

#include "common/ZynLogWriter.h"
#include "widgets/ZynCustomTabWidget.h"

#include <QVBoxLayout>

ZynProcessorSettings::ZynProcessorSettings(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ZynProcessorSettings"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* layout = new QVBoxLayout(central);
    m_pages = new ZynCustomTabWidget(central);
    m_pages->setObjectName(QStringLiteral("deviceConfigTabWidget"));
    const char* const pages[][2] = { { "deviceTable1", "Device Overview" },
        { "arrayCorrectionTab", "Array Correction" }, { "lowMidForOstrelAldren", "Low-Mid Beam Control" },
        { "outputProcessingTab_2", "Output Processing" }, { "snapshotLibraryTab_2", "Snapshot Library" },
        { "beamControlTab", "Beam Control" }, { "beamControlProcessingTab_1", "Beam 1 Processing" } };
    for (const auto& page : pages) {
        auto* widget = new QWidget(m_pages);
        widget->setObjectName(QLatin1String(page[0]));
        m_pages->addTab(widget, QLatin1String(page[1]));
    }
    m_pages->setCurrentIndex(0);
    layout->addWidget(m_pages);
    setCentralWidget(central);
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynProcessorSettings created (stand-in)"));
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
    m_pages->setCurrentIndex(0);
}
