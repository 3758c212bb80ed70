// Symbol export of the ZynCommon shared library.
#pragma once

#include <QtCore/qglobal.h>

#if defined(ZYNCOMMON_LIBRARY)
#define ZYNCOMMON_EXPORT Q_DECL_EXPORT
#else
#define ZYNCOMMON_EXPORT Q_DECL_IMPORT
#endif
