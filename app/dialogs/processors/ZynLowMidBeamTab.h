// Stand-in of the low-mid beam-control tab: the page with its four rows of
// real cell widgets and the interface the processor settings window uses.
// Its operations only record their calls; tests emit its signals.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

class QLineEdit;
class QPushButton;
class QTableWidget;
class ZynBypassButton;
class ZynCustomComboBox;
class ZynDoubleSpinBox;
class ZynLineEdit;

// The page that the processor settings window places into its form.
struct Ui_ZynLowMidBeamTab
{
    QWidget* lowMidBeamWidget = nullptr;
    QTableWidget* lowMidBeamTable = nullptr;
};

class ZynLowMidBeamTab : public QMainWindow
{
    Q_OBJECT
public:
    explicit ZynLowMidBeamTab(QWidget* parent = nullptr);
    ~ZynLowMidBeamTab() override;
    ZynLowMidBeamTab(const ZynLowMidBeamTab&) = delete;
    ZynLowMidBeamTab& operator=(const ZynLowMidBeamTab&) = delete;

    void ValidateOutputRanges(int row, bool notify);
    void ApplyArrayStatus(QPushButton* button);
    void SetArrayNameSilently(int row, const QString& name);
    void ShowElementLocation();
    void HideElementLocation();

    Ui_ZynLowMidBeamTab* ui;
    bool m_validationSuspended = false;
    std::array<QLineEdit*, 4> m_arrayNameEdits {};
    std::array<ZynBypassButton*, 4> m_statusButtons {};
    std::array<ZynCustomComboBox*, 4> m_controlTypeCombos {};
    std::array<ZynCustomComboBox*, 4> m_elementsPerOutCombos {};
    std::array<ZynCustomComboBox*, 4> m_startOnOutputCombos {};
    std::array<ZynCustomComboBox*, 4> m_noOfElementsCombos {};
    std::array<ZynCustomComboBox*, 4> m_elementLocationCombos {};
    std::array<ZynCustomComboBox*, 4> m_productTypeCombos {};
    std::array<ZynDoubleSpinBox*, 4> m_beamAngleSpinBoxes {};
    std::array<ZynLineEdit*, 4> m_associatedOutputsEdits {};

    // The operations called so far, as "name arguments".
    QStringList calls;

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
};
