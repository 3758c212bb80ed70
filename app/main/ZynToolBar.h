// Prediction tool bar of the main window: relative bandwidth, octave range and
// centre frequency, excitation signal and generator level, Predict and Clear,
// the level range of the SPL map on show, and the mains voltage with the
// project's maximum continuous current. Choices are reported by signals; the
// electrical summary is computed here from the active project and stored in
// it. GUI thread only.
#pragma once

#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <array>

class QSpacerItem;
class Ui_ZynToolBar;

class ZynToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit ZynToolBar(QWidget* parent = nullptr);
    ~ZynToolBar() override;

    // Fills `predictionFreq` with the list of the current bandwidth that
    // holds `frequency` and makes the nearest entry current.
    void SelectFrequency(double frequency);
    // Electrical summary for "100 V", "115 V" or "230 V".
    void CalculateElectricalConsumption(const QString& voltage);
    // Position of the entry nearest to `frequency`; -1 when the list is empty
    // or no neighbouring pair holds it; 0 for a one-entry list.
    static int FindFrequencyIndex(double frequency, const QStringList& list);

    // The frequency in Hz of an entry such as "31.5 Hz" or "1.25 kHz"; false
    // for a text without a blank.
    static bool ReadFrequencyEntry(const QString& text, double& frequency);

    // The built lists: octave, third octave, and the finer lists (6, 12 or 24
    // bands per octave) of an octave range 0 to 9.
    const QStringList& OctaveList() const { return m_octaveList; }
    const QStringList& ThirdOctaveList() const { return m_thirdOctaveList; }
    QStringList FinerList(int bandsPerOctave, int range) const;

    double CurrentFrequency() const { return m_currentFrequency; }
    double LastTotal() const { return m_lastTotal; }
    double LastTotalPlus30() const { return m_lastTotalPlus30; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The form; its widgets are public.
    Ui_ZynToolBar* ui = nullptr;

    // Shortcuts to form widgets that the main window uses by these names.
    ZynHighlightButton* predict = nullptr;
    // The spacer between `predict` and `clear`.
    QSpacerItem* clearSpacer = nullptr;
    QPushButton* clear = nullptr;
    QLabel* noiseCaption = nullptr; // "Gen"
    QLabel* levelCaption = nullptr; // "Level"
    ZynCustomComboBox* NoiseComboBox = nullptr;
    ZynDoubleSpinBox* genLevelValue = nullptr;
    ZynCustomComboBox* bandwidth = nullptr;
    ZynCustomComboBox* freqRange = nullptr;
    ZynCustomComboBox* predictionFreq = nullptr;
    QWidget* splWidget = nullptr;
    QLabel* maxSPLValue = nullptr;
    QLabel* minSPLValue = nullptr;
    QLabel* deltaSPLValue = nullptr;
    QPushButton* headroomWarning = nullptr;
    ZynCustomComboBox* electricalConsumption = nullptr;
    QLabel* ecMaxValue = nullptr;
    QLabel* ecMaxVal_Plus_30Percent = nullptr;

signals:
    void CurrentFrequencyChanged(double frequency, int index);
    void BandwidthChanged(int index);
    void OctaveRangeChanged(int index);
    void UpdateLsOnEcIndexChanged();
    void onNoiseComboBoxCurrentIndexChanged(const QString& text);
    void onGenLevelValueChanged(float level);

public slots:
    // Bound by name when the form is set up.
    void on_bandwidth_currentIndexChanged(int index);
    void on_freqRange_currentIndexChanged(int index);
    void on_predictionFreq_currentIndexChanged(const QString& text);
    void ECValuesInHomePg(int voltageIndex);
    void EcValuesInHomePgConvertToIndividual(int voltageIndex);
    void on_VoltageOutOfRange_clicked();
    void on_electricalConsumption_currentIndexChanged(const QString& voltage);
    void on_electricalConsumption_activated(const QString& voltage);
    void on_electricalConsumption_currentIndexChanged(int index);
    void on_NoiseComboBox_currentIndexChanged(const QString& text);
    void on_genLevelValue_valueChanged(double value);

    // Older names the main window calls.
    void UpdateElectricalConsumption(const QString& voltage);
    void UpdateConsumptionForVoltage(const QString& voltage);
    void UpdateFrequencyList(double frequency);

private:
    void InitFrequencyLists();
    // The finer lists of a bandwidth index 2, 3 or 4; null for any other.
    const std::array<QStringList, 10>* FinerLists(int bandwidthIndex) const;
    // Replaces the entries of `predictionFreq` by `list`.
    void ShowFrequencyList(const QStringList& list);

    QStringList m_octaveList;
    QStringList m_thirdOctaveList;
    std::array<QStringList, 10> m_sixthOctaveLists;
    std::array<QStringList, 10> m_twelfthOctaveLists;
    std::array<QStringList, 10> m_twentyFourthOctaveLists;

    std::array<double, 3> m_workingSums {};
    std::array<float, 3> m_processorCurrents { 0.7f, 0.6f, 0.3f };
    double m_currentFrequency = 4000.0;
    double m_lastTotal = 0.0;
    double m_lastTotalPlus30 = 0.0;
};
