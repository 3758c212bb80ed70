// Moves the model's reference point: every object of the ordinary layers is
// moved by the negated offset (metres), the model-space limits follow when
// the objects would leave them. Apply may run several times; Cancel moves
// everything back and restores the limits found at construction.
#pragma once

#include <QDialog>

#include <memory>

class Ui_ZynMoveAxisDialog;

class ZynMoveAxisDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ZynMoveAxisDialog(QWidget* parent = nullptr);
    ~ZynMoveAxisDialog() override;

    // Fills the three offset boxes (metres).
    void SetOffsets(const double point[3]);

    // True when an object's actor box, moved by minus the offset, leaves the
    // current limits (drawing models and group members are not tested).
    static bool IsAnyObjectOutsideLimits(double x, double y, double z);

private slots:
    void onOk();
    void onApply();
    void onCancel();

private:
    // Stores `limits`, writes their minimum corner into the grid settings
    // with AutoGrid 1 and rebuilds the grids.
    static void StoreLimits(const double limits[6]);

    double m_moved[3] = { 0.0, 0.0, 0.0 };
    double m_savedLimits[6] = { 0.0, 0.0, 0.0, 0.0, 0.0, 0.0 };
    std::unique_ptr<Ui_ZynMoveAxisDialog> m_ui;
};
