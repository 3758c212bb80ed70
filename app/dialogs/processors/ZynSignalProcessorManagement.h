// Stand-in: the constructor and the members the main window uses, until
// the real ZynSignalProcessorManagement replaces this file.
#pragma once

#include <QMainWindow>

class ZynSignalProcessorManagement : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynSignalProcessorManagement(QWidget* parent = nullptr);
};
