// Stand-in: the constructor and the members the main window uses, until
// the real ZynHomePageModifiers replaces this file.
#pragma once

#include "model/scene/ZynModifiedObjectParameters.h"
#include "view3d/ZynViewTypes.h"

#include <QWidget>

class QPushButton;
class Ui_ZynHomePageSideBarWidget;
class ZynActor;
class ZynPropertiesTab;

// The modifier kind the controller asks the main window to apply.
using ZYN_MODIFIERS = ZYN_MODIFIER_TYPE;

class ZynHomePageModifiers : public QWidget
{
    Q_OBJECT
public:
    explicit ZynHomePageModifiers(
        Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties, QWidget* parent = nullptr);
signals:
    void setModelButtonState(QPushButton* button, bool checked, bool enabled);
    void setModifiersButtonState(QPushButton* button);
    void enableTools(bool enable);
    void doApplyModifiers(ZYN_MODIFIERS kind);
    void resetModifiersMenuOptions(bool reset);
    void enableSingleTrim(ZynActor* actor);
    void enableMultipleTrim(ZynActor* first, ZynActor* second);
    void selectPrimitiveTool(ZynTools tool);
    void escapeKeyPressed();

public slots:
    void onExtrudeBtnClicked();
    void onTrimBtnClicked();
    void onOffsetBtnClicked();
    void onUnionBtnClicked();
    void onIntersectBtnClicked();
    void onSubtractBtnClicked();
};
