// The array-correction page of the processor settings window: eight array
// rows, each with a name, a status, a correction type, a size (or the size
// range of a PELTO type), one toggle per processor output and, for PELTO
// types, the mid-shaping status and its low and low-mid values. An output
// belongs to at most one row. The page keeps no processor data: every change
// leaves it as a signal; the processor settings window fills and reads it.
#pragma once

#include <QMainWindow>
#include <QVector>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class Ui_ZynArrayCorrectionTab;
class ZynBypassButton;
class ZynCustomComboBox;
class ZynDoubleSpinBox;

class ZynArrayCorrectionTab : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int RowCount = 8;
    static constexpr int OutputCount = 16;

    explicit ZynArrayCorrectionTab(QWidget* parent = nullptr);
    ~ZynArrayCorrectionTab() override;

    // The size range a PELTO type shows in place of the size box ("2-5",
    // "4-9", "8-12"); empty for the other types.
    static QString PeltoRange(const QString& type);

    // Puts a name back without a signal.
    void SetArrayName(int row, const QString& name);
    // Shows or hides the buttons of outputs 9 to 16 in every row.
    void SetHighOutputAssignmentsVisible(bool visible);
    // Hides the PELTO column when no row shows its PELTO controls.
    void Update_PELTO_ColumnVisibility();
    void Set_PELTO_ControlsVisible(int row, bool visible);
    // Where the Tab key leaves the last row: the size box, or the name while
    // the size column is hidden.
    void SetSizeColumnHidden(bool hidden) { m_sizeColumnHidden = hidden; }
    // Mid shaping off (button unchecked, "Bypassed"), then PELTO_ArrayStatusChanged(row, false).
    void Reset_PELTO_ArrayStatus(int row);

    Ui_ZynArrayCorrectionTab* ui;
    // Per output the row that owns it, or -1.
    QVector<int> m_outputAssignments;
    // Per output the button last clicked for it, or null.
    QVector<QPushButton*> m_checkedAssignmentButtons;
    // The type combo box the processor settings window is refilling.
    ZynCustomComboBox* m_activeTypeCombo = nullptr;
    // The cell widgets, per row.
    QVector<QLineEdit*> m_nameEdits;
    QVector<ZynBypassButton*> m_statusButtons;
    QVector<ZynCustomComboBox*> m_typeCombos;
    QVector<ZynDoubleSpinBox*> m_sizeBoxes;
    QVector<QLabel*> m_sizeLabels;
    QVector<ZynBypassButton*> m_peltoStatusButtons;
    QVector<ZynDoubleSpinBox*> m_peltoLowBoxes;
    QVector<ZynDoubleSpinBox*> m_peltoLowMidBoxes;
    // The output buttons of the last row built (row 7).
    QVector<QPushButton*> m_assignmentButtons;

signals:
    void ACT_ArrayNameChanged(int row, QString name);
    void ArrayTypeChanged(QString type, int row);
    void arrayStatusChanged(int row, bool enabled);
    void arraySizeChanged(int size, int row);
    void PELTO_ArrayStatusChanged(int row, bool enabled);
    void PELTO_arrayLowSizeChanged(float value, int row);
    void PELTO_arrayLowMidSizeChanged(float value, int row);
    void arrayAssignmentChanged(int row, int output, bool assigned);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnArrayNameChanged();
    void OnArrayCorrectionStatusClicked(bool checked);
    void OnArrayCorrectionTypeChanged(const QString& type);
    void OnArrayCorrectionSizeChanged();
    void On_PELTO_ArrayCorrectionStatusClicked(bool checked);
    void On_PELTO_LowSizeChanged();
    void On_PELTO_LowMidSizeChanged();
    void OnArrayCorrectionAssignment1Clicked(bool checked);
    void OnArrayCorrectionAssignment2Clicked(bool checked);
    void OnArrayCorrectionAssignment3Clicked(bool checked);
    void OnArrayCorrectionAssignment4Clicked(bool checked);
    void OnArrayCorrectionAssignment5Clicked(bool checked);
    void OnArrayCorrectionAssignment6Clicked(bool checked);
    void OnArrayCorrectionAssignment7Clicked(bool checked);
    void OnArrayCorrectionAssignment8Clicked(bool checked);
    void OnArrayCorrectionAssignment9Clicked(bool checked);
    void OnArrayCorrectionAssignment10Clicked(bool checked);
    void OnArrayCorrectionAssignment11Clicked(bool checked);
    void OnArrayCorrectionAssignment12Clicked(bool checked);
    void OnArrayCorrectionAssignment13Clicked(bool checked);
    void OnArrayCorrectionAssignment14Clicked(bool checked);
    void OnArrayCorrectionAssignment15Clicked(bool checked);
    void OnArrayCorrectionAssignment16Clicked(bool checked);

private:
    void BuildRow(int row);
    // The row a slot's sender carries in `property`, or -1 without a sender.
    int SenderRow(const char* property) const;
    // Output k (1..16) of the sender's row was toggled.
    void AssignmentClicked(int k, bool checked);
    bool AnyPeltoControlsShown() const;

    QVector<QButtonGroup*> m_outputGroups;
    bool m_sizeColumnHidden = false;
    bool m_tabPending = false;
};
