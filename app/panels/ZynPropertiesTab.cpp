#include "panels/ZynPropertiesTab.h"

#include "common/ZynLogWriter.h"

ZynPropertiesTab::ZynPropertiesTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZynPropertiesTab"));
    auto subPanel = [this](const char* name) {
        auto* panel = new QWidget(this);
        panel->setObjectName(QString::fromLatin1(name));
        return panel;
    };
    extrudeWidget = subPanel("extrudeWidget");
    offsetWidget = subPanel("offsetWidget");
    propertiesWidget = subPanel("propertiesWidget");
    freeDrawWidget = subPanel("freeDrawWidget");
    RotateWidget = subPanel("RotateWidget");
    ScaleWidget = subPanel("ScaleWidget");
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("ZynPropertiesTab created (stand-in)"));
}
