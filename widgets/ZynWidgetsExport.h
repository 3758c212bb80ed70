// Symbol export of the ZynWidgets shared library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZYNWIDGETS_LIBRARY)
#define ZYNWIDGETS_EXPORT Q_DECL_EXPORT
#else
#define ZYNWIDGETS_EXPORT Q_DECL_IMPORT
#endif
