// Stand-in for the rotation panel (rotation about x, y and z) that the
// properties tab embeds as its "RotateWidget" sub-panel; the real panel
// replaces this class in place.
#pragma once

#include <QWidget>

class ZynRotateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ZynRotateWidget(QWidget* parent = nullptr);

    // Chooses the rotation target and zeroes the rotations; empty here.
    void ResetPanel();
};
