// Stand-in: the constructor and the members the main window uses, until
// the real ZynViewManagement replaces this file.
#pragma once

#include <QDialog>

class ZynViewManagement : public QDialog
{
    Q_OBJECT
public:
    explicit ZynViewManagement(QWidget* parent = nullptr);
};
