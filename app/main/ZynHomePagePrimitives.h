// The side-bar primitive buttons: each arms the insert tool of its primitive
// in the model-space views and loads the primitive's default sizes into the
// properties tab; free draw starts an outline that the views feed point by point.
#pragma once

#include "main/ZynPropertiesSections.h"
#include "model/scene/ZynObjectTypes.h"

#include <QWidget>

class QPushButton;
class Ui_ZynHomePageSideBarWidget;
class ZynPropertiesTab;

class ZynHomePagePrimitives : public QWidget
{
    Q_OBJECT
public:
    explicit ZynHomePagePrimitives(
        Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties, QWidget* parent = nullptr);

signals:
    void setModelButtonState(QPushButton* button, bool disable = true, bool setCursor = false);
    void enableTools(bool enable);
    void showPropertiesTabOnPrimitivesClick();

public slots:
    void onCuboidPrimitiveBtnClicked();
    void onCylinderPrimitiveBtnClicked();
    void onHalfOctagonBtnClicked();
    void onRectangleBtnClicked();
    void onTrapezoidBtnClicked();
    void onEllipseBtnClicked();
    void onFreeDrawClicked();
    void UpdatePrimitivePropertiesTab(ZYN_OBJECT_TYPE type);
    void HideAllProperties();

private:
    // The sequence of the six fixed primitives.
    void ArmFixedPrimitive(
        const char* word, const char* slot, QPushButton* button, int tool, ZYN_OBJECT_TYPE type);
    // The default record of the type into the tab.
    void LoadDefaults(ZYN_OBJECT_TYPE type);

    ZynPropertiesSections m_sections;
    Ui_ZynHomePageSideBarWidget* m_sideBar = nullptr;
};
