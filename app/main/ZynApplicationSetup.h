// Start-up and shut-down steps of the program around the main window.
#pragma once

#include <QFile>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class ZynHomePage;
class ZynMessageBox;

namespace ZynApplicationSetup {
// Crash-reporting entry points (tests replace them).
struct CrashReporting
{
    std::function<void(const std::string& databaseFolder)> initialize;
    std::function<void()> shutdown;
};
CrashReporting DefaultCrashReporting();

// Before the application object exists: OpenGL surface format, DPI scaling,
// the report scheme of the web engine and, as root, its sandbox switch.
void PrepareApplication();
// After the application object exists: settings, crash reporting, log,
// locale, style sheet, style and message box. `crashReportingStarted` is set
// as soon as crash reporting runs; `demonstrationDataWritten` when this start
// wrote the synthetic loudspeaker data. Returns the installed message box,
// which lives for the process.
ZynMessageBox* InitializeServices(const CrashReporting& crash = DefaultCrashReporting(),
    bool* crashReportingStarted = nullptr, bool* demonstrationDataWritten = nullptr);
// Writes the software and hardware information into the log.
void LogSystemInformation();
// The operating-system line of the log for a kernel type of QSysInfo.
QString OperatingSystemLine(const QString& kernelType);
// The application style sheet: the resource's bytes up to the first NUL as
// Latin-1; empty when the resource is missing.
QString ReadStyleSheet(const QString& path = QStringLiteral(":/QSS/WindowsStylesheet.qss"));
// Removes the working folders, temp folders and deciphered-data folders that
// an earlier run left behind when it ended without removing them (their lock
// is stale); a running instance keeps its own.
void RemoveFoldersOfEndedRuns();
// After the event loop: saves settings, removes temp files, closes the log.
void ShutdownServices();
} // namespace ZynApplicationSetup

// The meta-type id of "ZynViewport*", registered on the first call.
int registerViewportMetaType();

// One run of the program from the services to the welcome decision; its
// destructor is the shut-down order after the event loop. Crash reporting is
// shut down on every way out once it has started, also by an exception.
class ZynStartup
{
public:
    explicit ZynStartup(
        ZynApplicationSetup::CrashReporting crash = ZynApplicationSetup::DefaultCrashReporting());
    ~ZynStartup();
    ZynStartup(const ZynStartup&) = delete;
    ZynStartup& operator=(const ZynStartup&) = delete;

    void InitializeServices();
    // Builds and shows the main window, then offers the welcome page.
    ZynHomePage* ShowMainWindow();

    ZynHomePage* Window() const { return m_window.get(); }
    ZynMessageBox* MessageBox() const { return m_messageBox.get(); }

private:
    ZynApplicationSetup::CrashReporting m_crash;
    bool m_crashReportingStarted = false;
    bool m_demonstrationDataWritten = false;
    std::unique_ptr<ZynMessageBox> m_messageBox;
    QFile m_settingsFile;
    std::unique_ptr<ZynHomePage> m_window;
};
