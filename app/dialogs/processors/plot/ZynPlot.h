// Stand-in: the frequency-response plot widget with only its parent
// constructor, until the real ZynPlot replaces this file.
#pragma once

#include <QWidget>

class ZynPlot : public QWidget
{
    Q_OBJECT
public:
    explicit ZynPlot(QWidget* parent = nullptr);
};
