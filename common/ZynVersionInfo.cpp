/*
 * Supplies the version and build number as fixed texts, copied per call.
 */
#include "common/ZynVersionInfo.h"

namespace ZynVersionInfo {

std::string versionNumber()
{
    return "1.26.1";
}

std::string buildNumber()
{
    return "8137";
}

} // namespace ZynVersionInfo
