// Stand-in: the constructor and the members the main window uses, until
// the real ZynProjectProperties replaces this file.
#pragma once

#include <QWidget>

class ZynProjectProperties : public QWidget
{
    Q_OBJECT
public:
    explicit ZynProjectProperties(QWidget* parent = nullptr);

signals:
    void okButtonClicked(bool changed);
    void createNewProj();
    void closeButtonClicked();
    void onDisableEditMenuTabs();
};
