// Symbol export of the ZynStyle shared library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZYNSTYLE_LIBRARY)
#define ZYNSTYLE_EXPORT Q_DECL_EXPORT
#else
#define ZYNSTYLE_EXPORT Q_DECL_IMPORT
#endif
