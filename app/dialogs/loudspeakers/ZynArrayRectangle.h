// Stand-in: the constructor and the members the main window uses, until
// the real ZynArrayRectangle replaces this file.
#pragma once

#include <QDialog>

class ZynArrayRectangle : public QDialog
{
    Q_OBJECT
public:
    explicit ZynArrayRectangle(QWidget* parent = nullptr);
    // Stand-in: true while the array worker changes the project.
    bool IsRunning() const { return false; }
    // Stand-in: the spacing labels follow the current distance unit.
    void UpdateUnitLabels() { }
    // Stand-in: fills the dialog from the picked object before it is shown.
    void PrepareForShow() { }
};
