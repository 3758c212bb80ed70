// Stand-in: the constructor and the members the main window uses, until
// the real ZynGroupedMicObjectSettings replaces this file.
#pragma once

#include <QWidget>

class ZynGroupedMicObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZynGroupedMicObjectSettings(QWidget* parent = nullptr);
    void updatingValues(const QString& name) { Q_UNUSED(name) }
    void ClearCurrentObject() { }
};
