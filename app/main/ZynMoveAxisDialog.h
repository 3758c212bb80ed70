// Stand-in until the move-axis dialog lands: the three offset boxes and a
// modal run, without moving anything.
#pragma once

#include <QDialog>

class QDoubleSpinBox;

class ZynMoveAxisDialog : public QDialog
{
public:
    explicit ZynMoveAxisDialog(QWidget* parent = nullptr);
    void SetOffsets(const double point[3]);

private:
    QDoubleSpinBox* m_offsets[3];
};
