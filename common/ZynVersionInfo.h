// Version and build texts of the application.
#pragma once

#include "common/ZynCommonExport.h"

#include <string>

namespace ZynVersionInfo {
ZYNCOMMON_EXPORT std::string versionNumber();
ZYNCOMMON_EXPORT std::string buildNumber();
} // namespace ZynVersionInfo
