// The 2x2 panel of the four viewport windows on the model-view page, and the
// switch between one window and four. (Small working version: the main
// window's tool panels build on it.)
#pragma once

#include "view3d/ZynViewTypes.h"

#include <QWidget>

class QGridLayout;

class ZynHomePageViewPorts : public QWidget
{
    Q_OBJECT
public:
    explicit ZynHomePageViewPorts(QWidget* parent = nullptr);

    // Once only: windows 1 and 2 on the top row, 3 and 4 below.
    void CreateViewportGrid();
    bool HasGrid() const { return m_grid != nullptr; }

public slots:
    // 0-3: window 1 shows the view of that window alone; 4: all four windows.
    void SetViewportLayout(ZYN_VIEWPORT layout);

signals:
    void activeViewPortChanged();

private:
    QGridLayout* m_grid = nullptr;
};
