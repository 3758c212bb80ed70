#include "main/ZynHomePageTools.h"

#include "common/ZynLogWriter.h"
#include "ui_ZynHomePageSideBarWidget.h"
#include "view3d/ZynCanvasManager.h"

ZynHomePageTools::ZynHomePageTools(Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab*, ZynArrayRectangle*,
    ZynHomePageModifiers*, QWidget* parent)
    : QWidget(parent)
    , m_form(form)
{
    setObjectName(QStringLiteral("ZynHomePageTools"));
}

void ZynHomePageTools::onOrbitBtnClicked()
{
    m_currentButton = m_form->orbitBtn;
    m_form->orbitBtn->setChecked(true);
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->SetActiveTool(ZYN_TOOL_ORBIT);
}

namespace {
void logStandIn(const char* member)
{
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("ZynHomePageTools::%1 (stand-in)").arg(QLatin1String(member)));
}
} // namespace

void ZynHomePageTools::onArrowBtnClicked()
{
    logStandIn("onArrowBtnClicked");
}

void ZynHomePageTools::onMoveBtnClicked()
{
    logStandIn("onMoveBtnClicked");
}

void ZynHomePageTools::onRotateBtnClicked()
{
    logStandIn("onRotateBtnClicked");
}

void ZynHomePageTools::onArrayBtnClicked()
{
    logStandIn("onArrayBtnClicked");
}

void ZynHomePageTools::onPalmBtnClicked()
{
    logStandIn("onPalmBtnClicked");
}

void ZynHomePageTools::onAlignBtnClicked()
{
    logStandIn("onAlignBtnClicked");
}

void ZynHomePageTools::onZoomInClicked()
{
    logStandIn("onZoomInClicked");
}

void ZynHomePageTools::onZoomOutBtnClicked()
{
    logStandIn("onZoomOutBtnClicked");
}

void ZynHomePageTools::onZoomToExtentBtnClicked()
{
    logStandIn("onZoomToExtentBtnClicked");
}

void ZynHomePageTools::onDistanceBtnClicked()
{
    logStandIn("onDistanceBtnClicked");
}
