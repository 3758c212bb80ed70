// The low-mid beam-control page of the Aldren and Ostrel processors: four
// array rows (name, status, control type, elements per output, first output,
// number of elements, first element, product, splay, associated outputs).
// Every edit leaves as a signal first; then the rows are checked against each
// other and their own rules, and each valid row reports the low-mid all-pass
// frequencies of its outputs. The page keeps no processor data: the processor
// settings window fills its rows, switches its layout and stores what it
// emits. Rows are 0-based (0..3) in every signal and operation.
#pragma once

#include "dialogs/processors/ZynLowMidAllPassComputation.h"

#include <QList>
#include <QMainWindow>
#include <QString>
#include <QVector>

#include <array>

class QAbstractButton;
class QLineEdit;
class Ui_ZynLowMidBeamTab;
class ZynBypassButton;
class ZynCustomComboBox;
class ZynDoubleSpinBox;
class ZynLineEdit;

class ZynLowMidBeamTab : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int RowCount = 4;

    explicit ZynLowMidBeamTab(QWidget* parent = nullptr);
    ~ZynLowMidBeamTab() override;
    ZynLowMidBeamTab(const ZynLowMidBeamTab&) = delete;
    ZynLowMidBeamTab& operator=(const ZynLowMidBeamTab&) = delete;

    // Checks the rows and writes each one's Associated Outputs field; with
    // onlyAffected, rows other than `row` that neither conflict now nor did
    // at the previous validation stay untouched. Does nothing while
    // m_validationSuspended is set.
    void ValidateOutputRanges(int row, bool onlyAffected);
    // The boundary frequency of the row; writes its error into the row's
    // field when out of limits, else emits LMBCFreqChanged first.
    ZynBoundaryResult ComputeBoundaryFrequency(int row);
    float GetElementSpacing(const QString& product) const;
    // What a click on the status button does, for the row that button carries.
    void ApplyArrayStatus(QAbstractButton* statusButton);
    void SetArrayNameSilently(int row, const QString& name);
    // The reduced layout (Ostrel): no Element Location column, outputs up to
    // 13, up to 16 elements. The full layout (Aldren) brings them back.
    void HideElementLocation();
    void ShowElementLocation();

    bool eventFilter(QObject* watched, QEvent* event) override;

    Ui_ZynLowMidBeamTab* ui;
    QVector<float> m_elementSpacings;
    bool m_reducedLayout = false;
    bool m_validationSuspended = false;
    bool m_tabToTable = false;
    // Per row, the rows its outputs overlapped at the last validation.
    std::array<QList<int>, RowCount> m_rowConflicts;
    // The cell widgets; the window reads and writes them directly.
    std::array<ZynBypassButton*, RowCount> m_statusButtons {};
    std::array<ZynCustomComboBox*, RowCount> m_controlTypeCombos {};
    std::array<ZynCustomComboBox*, RowCount> m_elementsPerOutCombos {};
    std::array<ZynCustomComboBox*, RowCount> m_startOnOutputCombos {};
    std::array<ZynCustomComboBox*, RowCount> m_noOfElementsCombos {};
    std::array<ZynCustomComboBox*, RowCount> m_elementLocationCombos {};
    std::array<ZynCustomComboBox*, RowCount> m_productTypeCombos {};
    std::array<ZynDoubleSpinBox*, RowCount> m_beamAngleSpinBoxes {};
    std::array<ZynLineEdit*, RowCount> m_associatedOutputsEdits {};
    std::array<QLineEdit*, RowCount> m_arrayNameEdits {};

signals:
    void LowMidStatusChanged(int row, bool enabled);
    void LowMidElePerOutChanged(int row, int elementsPerOutput);
    void LowMidNoOfElementChanged(int row, int elements);
    void LowMidElementLocChanged(int row, int location);
    void BeamAngleChanged(int row, float angle);
    void LMBC_ArrayNameChanged(int row, QString name);
    void ProductTypeChanged(int row, QString product);
    void StartOnOutputChanged(int row, int output);
    void ControlTypeChanged(int row, QString type);
    void LMBCFreqChanged(QVector<float> frequencies, int row);
    void OnEndOutputChanged(int endOutput, int row);
    void LowMidErrorOccured();

private slots:
    void OnLowMidStatusChanged(bool checked);
    void OnLowMidEleChanged(int index);
    void OnLowMidNoOfEleChanged(int index);
    void OnLowMidElementLocChanged(int index);
    void OnArrayNameChanged();
    void OnProductTypeChanged(const QString& text);
    void OnBeamAngleChanged(float value);
    void OnStartOnOutputChanged(int index);
    void OnControlTypeChanged(const QString& text);

private:
    void CreateRowWidgets(int row);
    void ConnectRowWidgets(int row);
    void PlaceRowWidgets(int row);
    // The row's choosers at their designed widths, wider where their entries
    // need it.
    void FitChoosers(int row);
    // The values validation works on, read from the row's widgets.
    ZynLowMidRowValues RowValues(int row) const;
    // The row of the sender's index property; -1 without a sender.
    int SenderRow(const char* property) const;
    void ApplyStatus(int row, bool checked);
    void ValidateIfEnabled(int row);

    // The last validation found an error, so the window reset every output.
    bool m_resetByError = false;
};
