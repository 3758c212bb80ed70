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
// Removes the working folders, temp folders and deciphered-data folders that
// an earlier run left behind when it ended without removing them (their lock
// is stale); a running instance keeps its own.
void RemoveFoldersOfEndedRuns();
// After the event loop: saves settings, removes temp files, closes the log.
void ShutdownServices();
} // namespace ZynApplicationSetup
