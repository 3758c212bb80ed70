// Stand-in: the constructor and the members the main window uses, until
// the real ZynAboutTarvek3D replaces this file.
#pragma once

#include <QDialog>

class ZynAboutTarvek3D : public QDialog
{
    Q_OBJECT
public:
    explicit ZynAboutTarvek3D(QWidget* parent = nullptr);
};
