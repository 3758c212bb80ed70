// The main window of Tarvek 3D.
#pragma once

#include <QMainWindow>

class ZynHomePage : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynHomePage(QWidget* parent = nullptr);
    ~ZynHomePage() override;
};
