// Stand-in: the rename pop-up singleton, until the real ZynRename replaces
// this file.
#pragma once

#include <QWidget>

class ZynRename : public QWidget
{
    Q_OBJECT
public:
    static ZynRename* GetInstance();
    static void DeleteInstance();

private:
    ZynRename();
    ~ZynRename() override;

    static ZynRename* s_instance;
};
