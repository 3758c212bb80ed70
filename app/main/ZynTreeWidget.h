// Stand-in: the constructor and the members the main window uses, until
// the real ZynTreeWidget replaces this file.
#pragma once

#include <QTreeWidget>

class ZynTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ZynTreeWidget(QWidget* parent = nullptr);
public slots:
    void deleteSelectedLayer();
    void AddNewLayer();
};
