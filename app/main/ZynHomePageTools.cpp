#include "main/ZynHomePageTools.h"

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
