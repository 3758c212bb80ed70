// Stand-in: the constructor and the members the main window uses, until
// the real ZynMicrophoneObjectSettings replaces this file.
#pragma once

#include <QWidget>

class ZynMicrophoneObjectSettings : public QWidget
{
    Q_OBJECT
public:
    explicit ZynMicrophoneObjectSettings(QWidget* parent = nullptr);
    void updatingValues(const QString& name) { Q_UNUSED(name) }
    void ClearSelection() { }
};
