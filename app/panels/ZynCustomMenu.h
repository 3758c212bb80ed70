// Stand-in until the small custom widgets land: a pop-up menu that keeps
// itself open for checkable "NoClose" entries and lets a sub-menu's own
// "MenuAction" entry be clicked.
#pragma once

#include <QMenu>

class ZynCustomMenu : public QMenu
{
public:
    explicit ZynCustomMenu(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
