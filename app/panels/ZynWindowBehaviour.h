// Behaviour shared by the program's frameless and reusable windows: dragging
// a window by pressing the left button anywhere on its own surface, and
// hiding instead of closing, so that the window and its state survive.
#pragma once

#include <QPoint>

class QCloseEvent;
class QEvent;
class QObject;
class QKeyEvent;
class QMouseEvent;
class QWidget;

// A window holds one and forwards its mouse press, move and release
// handlers to it, without calling the base handlers.
class ZynWindowDragger
{
public:
    void MousePress(const QMouseEvent* event);
    // Moves `window` so that the grabbed point stays under the cursor.
    void MouseMove(QWidget* window, const QMouseEvent* event) const;
    void MouseRelease(const QMouseEvent* event);
    // Ends a drag without a release (a pop-up list took the mouse).
    void EndDrag() { m_dragging = false; }

    bool IsDragging() const { return m_dragging; }
    QPoint PressPosition() const { return m_pressPosition; }

private:
    bool m_dragging = false;
    QPoint m_pressPosition; // window coordinates
};

// Body of a close handler that only hides: hides `window` and ignores the event.
void ZynHideOnClose(QWidget* window, QCloseEvent* event);

// Return without modifiers, or Shift+Enter: the keys that accept a tool window.
bool ZynIsAcceptKey(const QKeyEvent* event);

// For an event filter on a default button, which clicks itself on any Return
// or Enter: that key press, for the window's own key rule; null otherwise.
QKeyEvent* ZynDefaultButtonKey(const QObject* watched, QEvent* event, const QObject* button);
