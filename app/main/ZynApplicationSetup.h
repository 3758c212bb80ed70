// Start-up and shut-down steps of the program around the main window.
#pragma once

#include <QString>

namespace ZynApplicationSetup {
// Before the application object exists: OpenGL surface format, DPI scaling.
void PrepareApplication();
// After the application object exists: names, settings, log, locale, style.
void InitializeServices();
// Writes the software and hardware information into the log.
void LogSystemInformation();
// After the event loop: saves settings, removes temp files, closes the log.
void ShutdownServices();
} // namespace ZynApplicationSetup
