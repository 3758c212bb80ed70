// Stand-in: the constructor and the members the main window uses, until
// the real ZynMultilevelVisualAidInsert replaces this file.
#pragma once

#include <QDialog>

class ZynMultilevelVisualAidInsert : public QDialog
{
    Q_OBJECT
public:
    explicit ZynMultilevelVisualAidInsert(QWidget* parent = nullptr);
    // Labels in the current units (stand-in: nothing).
    void UpdateUnitLabels() { }
};
