#include "main/ZynApplicationSetup.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "style/ZynStyle.h"
#include "widgets/ZynWidgets.h"

#include <QApplication>
#include <QLocale>
#include <QSurfaceFormat>
#include <QSysInfo>
#include <QVTKOpenGLNativeWidget.h>

namespace ZynApplicationSetup {

void PrepareApplication()
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvek"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvek 3D"));
}

void InitializeServices()
{
    ZynUISettings::GetInstance();
    ZynLogWriter::GetWriter()->Init();
    LogSystemInformation();

    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);

    // The style reads its colour file and images while it is built.
    ZynStyle::initResources();
    ZynWidgets::initResources();
    QApplication::setStyle(new ZynStyle());
}

void LogSystemInformation()
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Software and Hardware Information..."));
    log->WriteLog(ZYN_LOG_GENERAL, ZynUISettings::GetInstance()->GetDetailedVersionString());
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("OS: ") + QSysInfo::prettyProductName());
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("CPU: ") + QSysInfo::currentCpuArchitecture());
    log->WriteLog(ZYN_LOG_GENERAL,
        QStringLiteral("Logging level: ")
            + (ZynUISettings::GetInstance()->GetEnableDebugLogs() ? QStringLiteral("Debug")
                                                                  : QStringLiteral("General")));
}

void ShutdownServices()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SaveSettings();
    settings->RemoveAppTempDirectory();
    ZynLogWriter::DeleteWriter();
}

} // namespace ZynApplicationSetup
