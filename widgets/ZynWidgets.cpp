/*
 * Gives the library its name and registers its resources.
 */
#include "widgets/ZynWidgets.h"

#include <QtGlobal>

// Sits at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void initZynWidgetsResources()
{
    Q_INIT_RESOURCE(ZynWidgets);
}

namespace ZynWidgets {
QString libraryName()
{
    return QStringLiteral("ZynWidgets");
}

void initResources()
{
    initZynWidgetsResources();
}
} // namespace ZynWidgets
