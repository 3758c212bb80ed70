// Stand-in: the side-bar view-tool controller with its current button, until
// the real ZynHomePageTools replaces this file.
#pragma once

#include <QWidget>

class QPushButton;
class Ui_ZynHomePageSideBarWidget;
class ZynArrayRectangle;
class ZynHomePageModifiers;
class ZynPropertiesTab;

class ZynHomePageTools : public QWidget
{
    Q_OBJECT
public:
    ZynHomePageTools(Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties,
        ZynArrayRectangle* array, ZynHomePageModifiers* modifiers, QWidget* parent = nullptr);

    // The tool button last pressed, or null.
    QPushButton* GetCurrentButton() const { return m_currentButton; }
    void SetCurrentButton(QPushButton* button) { m_currentButton = button; }

public slots:
    // Selects the orbit tool on every view.
    void onOrbitBtnClicked();
    // Stand-ins of the other tool buttons: each only logs its name.
    void onArrowBtnClicked();
    void onMoveBtnClicked();
    void onRotateBtnClicked();
    void onArrayBtnClicked();
    void onPalmBtnClicked();
    void onAlignBtnClicked();
    void onZoomInClicked();
    void onZoomOutBtnClicked();
    void onZoomToExtentBtnClicked();
    void onDistanceBtnClicked();

signals:
    void setModelButtonStateTools(QPushButton* button, bool checked, bool enabled);
    void enableRotatePan();
    void xMirrorTool();
    void yMirrorTool();
    void zMirrorTool();
    void flipMirrorTool();
    void selectedObject();
    void escKeyEnabled();

private:
    Ui_ZynHomePageSideBarWidget* m_form = nullptr;
    QPushButton* m_currentButton = nullptr;
};
