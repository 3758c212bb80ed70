#include "main/ZynHomePagePrimitives.h"

#include "common/ZynLogWriter.h"

ZynHomePagePrimitives::ZynHomePagePrimitives(Ui_ZynHomePageSideBarWidget*, ZynPropertiesTab*, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynHomePagePrimitives"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePagePrimitives created (stand-in)"));
}
