// A slider whose handle jumps to a left click off the handle, and which a
// double-click returns to resetValue.
#pragma once

#include <QSlider>

class ZynCustomSlider : public QSlider
{
    Q_OBJECT
public:
    explicit ZynCustomSlider(QWidget* parent = nullptr);

    // The value a double-click restores (truncated to an integer).
    double resetValue = 0.0;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The value for a press at `position`; false where the standard
    // handling applies (a horizontal slider no wider than its handle).
    bool JumpValue(const QPoint& position, int handleWidth, int& value) const;
};
