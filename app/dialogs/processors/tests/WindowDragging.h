// Dragging a small tool window by its body: a right press moves nothing, a
// left press and move carries the window with the pointer, the release ends it.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

inline void verifyWindowDragging(QWidget* window)
{
    window->move(100, 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPoint start = window->pos();
    const QPoint grab(5, 5);
    QMouseEvent rightPress(QEvent::MouseButtonPress, grab, Qt::RightButton, Qt::RightButton, {});
    QApplication::sendEvent(window, &rightPress);
    QMouseEvent rightMove(QEvent::MouseMove, grab + QPoint(30, 20), Qt::NoButton, Qt::RightButton, {});
    QApplication::sendEvent(window, &rightMove);
    QCOMPARE(window->pos(), start);
    QMouseEvent press(QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(window, &press);
    QMouseEvent move(QEvent::MouseMove, grab + QPoint(30, 20), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(window, &move);
    QCOMPARE(window->pos(), start + QPoint(30, 20));
    QMouseEvent release(QEvent::MouseButtonRelease, grab, Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(window, &release);
    QApplication::sendEvent(window, &move);
    QCOMPARE(window->pos(), start + QPoint(30, 20));
}
