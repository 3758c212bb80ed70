// Opens addresses in the desktop's handler (the web browser for web pages).
// Every window opens links through here, so that tests can record them
// instead of starting a browser.
#pragma once

#include "common/ZynCommonExport.h"

#include <QUrl>

#include <functional>

namespace ZynUrlOpener {
// Hands the address to the desktop (QDesktopServices::openUrl unless a test
// replaced it); false when it could not be opened.
ZYNCOMMON_EXPORT bool open(const QUrl& address);

// An absolute http or https address with a host.
ZYNCOMMON_EXPORT bool isWebAddress(const QUrl& address);

// Opens a web page: anything but an absolute http or https address is
// refused (logged, nothing opened) and gives false.
ZYNCOMMON_EXPORT bool openWebPage(const QUrl& address);

// Test seam: replaces the desktop's handler; an empty function restores it.
using Handler = std::function<bool(const QUrl& address)>;
ZYNCOMMON_EXPORT void setHandlerForTesting(Handler handler);
} // namespace ZynUrlOpener
