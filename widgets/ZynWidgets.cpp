#include "widgets/ZynWidgets.h"

namespace ZynWidgets {
QString libraryName()
{
    return QStringLiteral("ZynWidgets");
}
} // namespace ZynWidgets
