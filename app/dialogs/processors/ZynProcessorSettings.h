// Stand-in: the constructor and the members the main window uses, until
// the real ZynProcessorSettings replaces this file.
#pragma once

#include <QMainWindow>

class ZynProcessorSettings : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynProcessorSettings(QWidget* parent = nullptr);
};
