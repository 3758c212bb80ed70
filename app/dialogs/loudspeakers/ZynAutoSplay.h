// Stand-in: the constructor and the members the main window uses, until
// the real ZynAutoSplay replaces this file.
#pragma once

#include <QWidget>

class ZynAutoSplay : public QWidget
{
    Q_OBJECT
public:
    explicit ZynAutoSplay(QWidget* parent = nullptr);
};
