// The side-bar view and transform tools: each button checks what its tool
// needs, sets the tool number on every model-space view, asks the main
// window to mark the pressed button and arranges the properties tab.
#pragma once

#include "main/ZynPropertiesSections.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

class QPushButton;
class Ui_ZynHomePageSideBarWidget;
class ZynArrayRectangle;
class ZynCustomMenu;
class ZynHomePageModifiers;
class ZynObject;
class ZynPropertiesTab;

class ZynHomePageTools : public QWidget
{
    Q_OBJECT
public:
    ZynHomePageTools(Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties,
        ZynArrayRectangle* array, ZynHomePageModifiers* modifiers, QWidget* parent = nullptr);
    ~ZynHomePageTools() override;

    // The tool button pressed now, or null (written by the main window).
    QPushButton* GetCurrentButton() const { return m_currentToolButton; }
    void SetCurrentButton(QPushButton* button) { m_currentToolButton = button; }
    // The single object selected in the inventory tables (null allowed).
    void SetSelectedObject(ZynObject* object) { m_selectedObject = object; }
    ZynObject* GetSelectedObject() const { return m_selectedObject; }
    QPoint GetMirrorMenuPosition() const { return m_mirrorMenuPosition; }
    // The mirror menu built for the selected object, without showing it:
    // null when nothing is selected; empty on a locked layer or without a project.
    ZynCustomMenu* BuildMirrorMenu();
    // While rotating or scaling: `propertiesWidget` back, rotate and scale sections hidden.
    void RestorePropertiesPanel();

signals:
    void setModelButtonStateTools(QPushButton* button, bool disable = true, bool setCursor = false);
    void enableRotatePan();
    void xMirrorTool();
    void yMirrorTool();
    void zMirrorTool();
    void flipMirrorTool();
    void selectedObject();
    void escKeyEnabled();
    // The mirror menu was popped up (tests read its entries without a modal loop).
    void mirrorMenuShown(ZynCustomMenu* menu);

public slots:
    void onArrowBtnClicked();
    void onMoveBtnClicked();
    void onRotateBtnClicked();
    void onArrayBtnClicked();
    void onMirrorBtnClicked();
    void onPalmBtnClicked();
    void onAlignBtnClicked();
    void onOrbitBtnClicked();
    void onZoomInClicked();
    void onZoomOutBtnClicked();
    void onZoomToExtentBtnClicked();
    void onDistanceBtnClicked();
    void xMirrorToolClicked();
    void yMirrorToolClicked();
    void zMirrorToolClicked();
    void flipMirroredObjectClicked();
    void HideAllProperties();

private:
    // True when `button` is not the pressed one (the guarded steps then run).
    bool Unguarded(QPushButton* button) const { return button != m_currentToolButton; }
    void CloseModifierPanels();
    void Press(QPushButton* button);
    // Zoom in and out share one sequence.
    void Zoom(int tool, QPushButton* button);

    QPushButton* m_currentToolButton = nullptr;
    QPoint m_mirrorMenuPosition;
    ZynPropertiesSections m_sections;
    // The array dialog; the main window deletes it.
    QPointer<ZynArrayRectangle> m_arrayDialog;
    Ui_ZynHomePageSideBarWidget* m_sideBar = nullptr;
    QPointer<ZynHomePageModifiers> m_modifiers;
    ZynObject* m_selectedObject = nullptr;
};
