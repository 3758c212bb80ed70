// The side-bar modifiers: extrude, offset, union, intersect, subtract and
// trim. Each checks the selection its modifier needs, opens the extrude or
// offset section of the properties tab, and asks the main window to run the
// modifier on the active project.
#pragma once

#include "main/ZynPropertiesSections.h"
#include "model/scene/ZynModifiedObjectParameters.h"
#include "view3d/ZynViewTypes.h"

#include <QWidget>

class QPushButton;
class Ui_ZynHomePageSideBarWidget;
class ZynActor;
class ZynExtrudeModifierProperties;
class ZynOffsetModifierProperties;
class ZynPropertiesTab;

// The modifier kind the controller asks the main window to apply.
using ZYN_MODIFIERS = ZYN_MODIFIER_TYPE;

class ZynHomePageModifiers : public QWidget
{
    Q_OBJECT
public:
    explicit ZynHomePageModifiers(
        Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties, QWidget* parent = nullptr);

    // True while the extrude or offset section that a button opened is shown.
    bool IsModifierPanelOpen() const { return m_modifierPanelOpen; }
    void SetModifierPanelOpen(bool open) { m_modifierPanelOpen = open; }
    // Written by the main window while it answers enableSingleTrim or
    // enableMultipleTrim: true when the first view accepted the objects.
    bool IsTrimReady() const { return m_trimReady; }
    void SetTrimReady(bool ready) { m_trimReady = ready; }

signals:
    void setModelButtonState(QPushButton* button, bool disable = true, bool setCursor = false);
    void setModifiersButtonState(QPushButton* button);
    void enableTools(bool enable);
    void doApplyModifiers(ZYN_MODIFIERS kind);
    void resetModifiersMenuOptions(bool reset);
    void enableSingleTrim(ZynActor* actor);
    void enableMultipleTrim(ZynActor* first, ZynActor* second);
    void selectPrimitiveTool(ZynTools tool);
    void escapeKeyPressed();

public slots:
    void onOffsetBtnClicked();
    void onExtrudeBtnClicked();
    void onUnionBtnClicked();
    void onIntersectBtnClicked();
    void onSubtractBtnClicked();
    void onTrimBtnClicked();
    void ApplyOffset();
    void ApplyExtrude();
    void HideAllProperties();
    void OnExtrudeModifierPropsChanged(ZynExtrudeModifierProperties* properties);
    void OnOffsetModifierPropsChanged(ZynOffsetModifierProperties* properties);

private:
    // Union and intersect share one design.
    void Combine(ZYN_MODIFIERS kind, QPushButton* button, const QString& word, const QString& message);
    // Extrude and offset apply alike.
    void Apply(ZYN_MODIFIERS kind, QPushButton* button);
    // Hides the rotate and scale sections while the first view rotates or scales.
    void LeaveRotateAndScale();
    // Writes the picked object's transformed reference point into the extrude boxes.
    void FillExtrudeReferencePoint();

    bool m_modifierPanelOpen = false;
    Ui_ZynHomePageSideBarWidget* m_sideBar = nullptr;
    ZynPropertiesSections m_sections;
    bool m_trimReady = false;
};
