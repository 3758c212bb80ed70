// Stand-in: the constructor and the members the main window uses, until
// the real ZynHomePagePrimitives replaces this file.
#pragma once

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
public slots:
    // Stand-ins of the primitive buttons: each only logs its name.
    void onCuboidPrimitiveBtnClicked();
    void onCylinderPrimitiveBtnClicked();
    void onHalfOctagonBtnClicked();
    void onRectangleBtnClicked();
    void onTrapezoidBtnClicked();
    void onEllipseBtnClicked();
    void onFreeDrawClicked();

signals:
    void setModelButtonState(QPushButton* button, bool checked, bool enabled);
    void enableTools(bool enable);
    void showPropertiesTabOnPrimitivesClick();
};
