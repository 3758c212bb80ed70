#include "main/ZynHomePagePrimitives.h"

#include "common/ZynLogWriter.h"

ZynHomePagePrimitives::ZynHomePagePrimitives(Ui_ZynHomePageSideBarWidget*, ZynPropertiesTab*, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynHomePagePrimitives"));
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePagePrimitives created (stand-in)"));
}

namespace {
void logStandIn(const char* member)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePagePrimitives::%1 (stand-in)").arg(QLatin1String(member)));
}
} // namespace

void ZynHomePagePrimitives::onCuboidPrimitiveBtnClicked()
{
    logStandIn("onCuboidPrimitiveBtnClicked");
}

void ZynHomePagePrimitives::onCylinderPrimitiveBtnClicked()
{
    logStandIn("onCylinderPrimitiveBtnClicked");
}

void ZynHomePagePrimitives::onHalfOctagonBtnClicked()
{
    logStandIn("onHalfOctagonBtnClicked");
}

void ZynHomePagePrimitives::onRectangleBtnClicked()
{
    logStandIn("onRectangleBtnClicked");
}

void ZynHomePagePrimitives::onTrapezoidBtnClicked()
{
    logStandIn("onTrapezoidBtnClicked");
}

void ZynHomePagePrimitives::onEllipseBtnClicked()
{
    logStandIn("onEllipseBtnClicked");
}

void ZynHomePagePrimitives::onFreeDrawClicked()
{
    logStandIn("onFreeDrawClicked");
}
