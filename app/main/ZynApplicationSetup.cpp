/*
 * Takes the application from process start to a visible main window, and back down again.
 * PrepareApplication sets what Qt must know before a QApplication exists; InitializeServices then
 * needs that object, because it installs the style and its sheet. ZynStartup wraps the second
 * stage: it owns the message box, the window and the open settings file, and remembers whether
 * crash reporting began so that its destructor can undo it. InitializeServices must come before
 * ShowMainWindow, since the window's demonstration notice depends on a flag set there.
 * ShutdownServices is not called by the destructor, so the caller has to run it.
 */
#include "main/ZynApplicationSetup.h"

#include "common/ZynCrashHandler.h"
#include "common/ZynLockedTemporaryDir.h"
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "dialogs/reports/ZynReportWebContent.h"
#include "main/ZynCrashReportSender.h"
#include "main/ZynHomePage.h"
#include "main/ZynLocalHelp.h"
#include "main/ZynMessageBox.h"
#include "main/ZynMoveAxisDialog.h"
#include "model/project/ZynViewport.h"
#include "model/systems/ZynSpeakerDataPassphrase.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "panels/ZynCustomMenu.h"
#include "style/ZynStyle.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynWidgets.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMetaType>
#include <QSurfaceFormat>
#include <QSysInfo>
#include <QVTKOpenGLNativeWidget.h>

Q_DECLARE_METATYPE(ZynViewport*)

// Q_INIT_RESOURCE may not stand inside a namespace.
static void initProgramResources()
{
    Q_INIT_RESOURCE(TarvekImages);
}

namespace ZynApplicationSetup {

// Bundles the real start and stop functions as a pair, so a caller of ZynStartup can pass
// different ones without touching the startup sequence.
CrashReporting DefaultCrashReporting()
{
    return { &ZynCrashHandler::initialize, &ZynCrashHandler::shutdown };
}

void PrepareApplication()
{
    // The default surface format and context sharing only take full effect if set before the
    // QApplication is constructed; VTK's widget needs its own format as the default. High-DPI
    // scaling and custom URL scheme registration have the same deadline.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvek"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvek 3D"));
    // The report preview's web engine: its own URL scheme, and a renderer
    // that can start when the program runs as root.
    ZynReportWebContent::PrepareSandboxForRoot();
    ZynReportWebContent::RegisterScheme();
}

// Returns a message box that the caller must own; ZynMessageHandler keeps using the same object,
// so it has to be detached before the box is deleted. crashReportingStarted may be null, and is
// set only once crash.initialize has returned.
ZynMessageBox* InitializeServices(
    const CrashReporting& crash, bool* crashReportingStarted, bool* demonstrationDataWritten)
{
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const QDir appData(settings->getAppDataLocalDir());
    // An empty data folder gets the generated loudspeaker data before the
    // main window loads it.
    ZynSpeakerDataGen::EnsureSyntheticSpeakerData(appData.absolutePath(), demonstrationDataWritten);
    // Crash reporting: a local record in "Sentry"; a sender only when an
    // endpoint is configured.
    if (ZynCrashHandler::isUsableEndpoint(settings->GetCrashReportEndpoint()))
        ZynCrashHandler::setUploader(std::make_unique<ZynCrashReportSender>());
    crash.initialize(QDir(appData.absoluteFilePath(QStringLiteral("Sentry"))).absolutePath().toStdString());
    if (crashReportingStarted)
        *crashReportingStarted = true;
    // The templates are deciphered with the speaker-data passphrase, which
    // reads the finished settings.
    ZynUISettings::SetTemplatePassphraseProvider(&ZynSpeakerDataPassphrase::Current);
    settings->GatherTemplates();
    // The log is initialised before the system information, the sandbox note and the folder
    // clean-up, which all write to it.
    ZynLogWriter::GetWriter()->Init();
    ZynLocalHelp::InstallLocalHelp();
    LogSystemInformation();
    if (ZynReportWebContent::SandboxDisabledForRoot())
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
            QStringLiteral(
                "Running as root: the web engine's sandbox is disabled (QTWEBENGINE_DISABLE_SANDBOX=1)"));
    RemoveFoldersOfEndedRuns();

    // Becomes the locale of every QLocale default-constructed later, whatever the user's system
    // uses. Numbers take a decimal point, and input with group separators is refused: "1,234"
    // fails to convert instead of becoming 1234.
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);

    // The style reads its colour file and images while it is built; the
    // sheet uses the style's images.
    initProgramResources();
    ZynStyle::initResources();
    ZynWidgets::initResources();
    qApp->setStyleSheet(ReadStyleSheet());
    // QApplication takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(new ZynStyle());

    // The 3D views' context menu and move-axis dialog come from the window layer.
    ZynModelSpaceView::UiFactory viewWidgets;
    viewWidgets.createMenu = [](QWidget* parent) -> QMenu* { return new ZynCustomMenu(parent); };
    // The position must point to three doubles. The dialog is modal and lives on the stack, so the
    // callback returns only after it closes.
    viewWidgets.runMoveAxisDialog = [](const double position[3]) {
        ZynMoveAxisDialog dialog(nullptr);
        dialog.SetOffsets(position);
        dialog.exec();
    };
    ZynModelSpaceView::SetUiFactory(std::move(viewWidgets));
    auto* messageBox = new ZynMessageBox();
    ZynMessageHandler::initialize(messageBox);
    return messageBox;
}

QString OperatingSystemLine(const QString& kernelType)
{
    // kernelType is a parameter, so each answer can be had on any machine. "darwin", the macOS
    // kernel, matches neither test and reaches the last return, as does any other name.
    if (kernelType == QLatin1String("winnt"))
        return QStringLiteral("Operating system: Windows");
    if (kernelType == QLatin1String("linux"))
        return QStringLiteral("Operating system: Linux");
    return QStringLiteral("Operating system: Mac");
}

// Returns an empty string when the file can't be opened, which leaves the application without a
// style sheet rather than stopping the start.
QString ReadStyleSheet(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = file.readAll();
    // Text ends at the first NUL byte: for "a{}" followed by NUL and more bytes, indexOf gives 3
    // and the result is "a{}". Without a NUL, indexOf gives -1 and the whole file is kept.
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromLatin1(bytes);
}

void LogSystemInformation()
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Logging level: General"));
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Software and Hardware Information..."));
    log->WriteLog(ZYN_LOG_GENERAL, ZynUISettings::GetInstance()->GetDetailedVersionString());
    log->WriteLog(ZYN_LOG_GENERAL, OperatingSystemLine(QSysInfo::kernelType()));
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Version: ") + QSysInfo::productVersion());
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("CPU arch: ") + QSysInfo::buildCpuArchitecture());
}

void RemoveFoldersOfEndedRuns()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // Project working folders; the application temp folder (also the default
    // name of other scratch folders) and the folders of deciphered meshes.
    const QString projects = QDir(settings->getAppDataLocalDir()).filePath(QStringLiteral("Projects"));
    // Every name in Projects is a candidate, whereas the system temp folder is shared with other
    // programs and so is searched by prefix only.
    QStringList removed = ZynLockedTemporaryDir::RemoveStaleFolders(projects, { QStringLiteral("*") });
    // With the name set in PrepareApplication the pattern becomes "Tarvek 3D-*". Changing that
    // name means folders left under the old one no longer match.
    QString application = QCoreApplication::applicationName();
    if (application.isEmpty())
        application = QStringLiteral("Tarvek3D");
    removed += ZynLockedTemporaryDir::RemoveStaleFolders(
        QDir::tempPath(), { application + QStringLiteral("-*"), QStringLiteral("zyn-speaker-*") });
    for (const QString& folder : removed)
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_GENERAL, QStringLiteral("Removed the folder left by an earlier run: ") + folder);
}

// Deletes the log writer last, so that saving the settings and removing the temp folder can still
// log.
void ShutdownServices()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SaveSettings();
    settings->RemoveAppTempDirectory();
    ZynLogWriter::DeleteWriter();
}

} // namespace ZynApplicationSetup

int registerViewportMetaType()
{
    // The function-local static registers the type once; later calls return the same id. The name
    // lets queued signals and slots carry the pointer.
    static const int id = qRegisterMetaType<ZynViewport*>("ZynViewport*");
    return id;
}

ZynStartup::ZynStartup(ZynApplicationSetup::CrashReporting crash)
    : m_crash(std::move(crash))
{ }

// The window goes first, while messages can still be displayed and crash reporting is still
// active. The handler is detached before the box is deleted so it never holds a dangling pointer,
// and crash reporting stops last to cover the teardown before it.
ZynStartup::~ZynStartup()
{
    m_settingsFile.close();
    m_window.reset();
    // Messages after this point are only logged.
    if (m_messageBox) {
        ZynMessageHandler::initialize(nullptr);
        m_messageBox.reset();
    }
    if (m_crashReportingStarted && m_crash.shutdown)
        m_crash.shutdown();
}

void ZynStartup::InitializeServices()
{
    m_messageBox.reset(ZynApplicationSetup::InitializeServices(
        m_crash, &m_crashReportingStarted, &m_demonstrationDataWritten));
}

// The returned pointer stays owned by ZynStartup and is valid until its destructor runs.
ZynHomePage* ZynStartup::ShowMainWindow()
{
    m_window = std::make_unique<ZynHomePage>();
    m_window->showMaximized();
    registerViewportMetaType();
    if (m_demonstrationDataWritten)
        m_window->ShowDemonstrationDataNotice();

    ZynLogWriter* log = ZynLogWriter::GetWriter();
    m_settingsFile.setFileName(
        QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).filePath(QStringLiteral("settings.xml")));
    if (!m_settingsFile.exists()) {
        log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Settings XML file does not exists."));
        // Opening with ReadWrite creates the missing file, so the next launch takes the branch for
        // an existing one. The file stays open until the destructor closes it.
        if (m_settingsFile.open(QIODevice::ReadWrite))
            m_window->ShowWelcomeOnLaunch();
    } else if (m_settingsFile.open(QIODevice::ReadOnly)) {
        log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("In main() -> Show Welcome Dialog."));
        m_window->ShowWelcomeOnLaunch();
    } else {
        log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Settings XML file not found."));
    }
    return m_window.get();
}
