// Layer tree of the side bar.
// Stand-in until the layer tree proper: the slots and signal the window uses.
#pragma once

#include <QTreeWidget>

class QMouseEvent;

class ZynTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ZynTreeWidget(QWidget* parent = nullptr);

public slots:
    void deleteSelectedLayer();
    void AddNewLayer();

signals:
    void layerHelpClicked(QMouseEvent* event);
};
