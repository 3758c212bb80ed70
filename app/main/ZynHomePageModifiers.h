// Stand-in: the constructor and the members the main window uses, until
// the real ZynHomePageModifiers replaces this file.
#pragma once

#include <QWidget>

class Ui_ZynHomePageSideBarWidget;
class ZynPropertiesTab;

class ZynHomePageModifiers : public QWidget
{
    Q_OBJECT
public:
    explicit ZynHomePageModifiers(
        Ui_ZynHomePageSideBarWidget* form, ZynPropertiesTab* properties, QWidget* parent = nullptr);
signals:
    void enableTools(bool enable);

public slots:
    void onExtrudeBtnClicked();
    void onTrimBtnClicked();
    void onOffsetBtnClicked();
    void onUnionBtnClicked();
    void onIntersectBtnClicked();
    void onSubtractBtnClicked();
};
