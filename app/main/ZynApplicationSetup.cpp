#include "main/ZynApplicationSetup.h"

#include "common/ZynCrashHandler.h"
#include "common/ZynLockedTemporaryDir.h"
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "main/ZynCrashReportSender.h"
#include "main/ZynMoveAxisDialog.h"
#include "main/ZynMessageBox.h"
#include "model/systems/ZynSpeakerDataPassphrase.h"
#include "panels/ZynCustomMenu.h"
#include "style/ZynStyle.h"
#include "view3d/ZynModelSpaceView.h"
#include "widgets/ZynWidgets.h"

#include <QApplication>
#include <QDir>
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
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // Crash reporting: a local record in "Sentry"; a sender only when an
    // endpoint is configured.
    if (ZynCrashHandler::isUsableEndpoint(settings->GetCrashReportEndpoint()))
        ZynCrashHandler::setUploader(std::make_unique<ZynCrashReportSender>());
    ZynCrashHandler::initialize(
        QDir(settings->getAppDataLocalDir()).filePath(QStringLiteral("Sentry")).toStdString());
    // The templates are deciphered with the speaker-data passphrase, which
    // reads the finished settings.
    ZynUISettings::SetTemplatePassphraseProvider(&ZynSpeakerDataPassphrase::Current);
    settings->GatherTemplates();
    ZynLogWriter::GetWriter()->Init();
    LogSystemInformation();
    RemoveFoldersOfEndedRuns();

    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);

    // The style reads its colour file and images while it is built.
    ZynStyle::initResources();
    ZynWidgets::initResources();
    QApplication::setStyle(new ZynStyle());

    // The 3D views' context menu and move-axis dialog come from the window layer.
    ZynModelSpaceView::UiFactory viewWidgets;
    viewWidgets.createMenu = [](QWidget* parent) -> QMenu* { return new ZynCustomMenu(parent); };
    viewWidgets.runMoveAxisDialog = [](const double position[3]) {
        ZynMoveAxisDialog dialog(nullptr);
        dialog.SetOffsets(position);
        dialog.exec();
    };
    ZynModelSpaceView::SetUiFactory(std::move(viewWidgets));
    // Messages and questions of every subsystem go to the program's message box.
    static ZynMessageBox messageBox;
    ZynMessageHandler::initialize(&messageBox);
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

void RemoveFoldersOfEndedRuns()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // Project working folders; the application temp folder (also the default
    // name of other scratch folders) and the folders of deciphered meshes.
    const QString projects = QDir(settings->getAppDataLocalDir()).filePath(QStringLiteral("Projects"));
    QStringList removed = ZynLockedTemporaryDir::RemoveStaleFolders(projects, { QStringLiteral("*") });
    QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        application = QStringLiteral("Tarvek3D");
    removed += ZynLockedTemporaryDir::RemoveStaleFolders(
        QDir::tempPath(), { application + QStringLiteral("-*"), QStringLiteral("zyn-speaker-*") });
    for (const QString& folder : removed)
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_GENERAL, QStringLiteral("Removed the folder left by an earlier run: ") + folder);
}

void ShutdownServices()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SaveSettings();
    settings->RemoveAppTempDirectory();
    ZynCrashHandler::shutdown();
    ZynLogWriter::DeleteWriter();
}

} // namespace ZynApplicationSetup
