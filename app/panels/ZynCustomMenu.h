// A pop-up menu that ignores the right button and can stay open for toggle
// entries. An enabled checkable action with the property "NoClose" set
// toggles without closing the menu; an enabled action with "MenuAction" set
// and a submenu is triggered and then closes the menu.
#pragma once

#include <QMenu>

class ZynCustomMenu : public QMenu
{
    Q_OBJECT
public:
    explicit ZynCustomMenu(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
