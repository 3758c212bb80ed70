// Crash reporting: breadcrumbs that lead up to a crash (this form only keeps
// the breadcrumb entry point; the crash-report client is attached later).
#pragma once

#include "common/ZynCommonExport.h"

#include <functional>
#include <string>

namespace ZynCrashHandler {
// Adds an error breadcrumb with the message under the category.
ZYNCOMMON_EXPORT void addBreadcrumb(const std::string& category, const std::string& message);

// Test seam: every breadcrumb is also handed to `sink` (an empty sink removes it).
using BreadcrumbSink = std::function<void(const std::string& category, const std::string& message)>;
ZYNCOMMON_EXPORT void setBreadcrumbSinkForTesting(BreadcrumbSink sink);
} // namespace ZynCrashHandler
