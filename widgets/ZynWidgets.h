// Library-wide helpers of the custom widgets.
#pragma once

#include "widgets/ZynWidgetsExport.h"

#include <QString>

namespace ZynWidgets {
// Name of the widget library, shown in the log's software information.
ZYNWIDGETS_EXPORT QString libraryName();
// Registers the library's images (banner and header icons); calling it
// again does no harm.
ZYNWIDGETS_EXPORT void initResources();
} // namespace ZynWidgets
