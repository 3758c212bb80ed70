/*
 * Screens mouse events before QMenu handles them, using dynamic properties on the active action to
 * choose between toggling, triggering and default behaviour.
 */
#include "panels/ZynCustomMenu.h"

#include <QMouseEvent>

ZynCustomMenu::ZynCustomMenu(QWidget* parent)
    : QMenu(parent)
{ }

void ZynCustomMenu::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    QMenu::mousePressEvent(event);
}

void ZynCustomMenu::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    QAction* action = activeAction();
    if (action && action->property("NoClose").toBool() && action->isEnabled() && action->isCheckable()) {
        // A disabled action neither triggers nor closes the menu on release.
        action->setEnabled(false);
        QMenu::mouseReleaseEvent(event);
        // Must precede trigger(), which does nothing on a disabled action.
        action->setEnabled(true);
        action->trigger();
        return;
    }
    if (action && action->property("MenuAction").toBool() && action->isEnabled() && action->menu()) {
        // Triggered by hand because QMenu would merely open the submenu.
        action->trigger();
        close();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}
