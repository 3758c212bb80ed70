// Main tool bar of the window (prediction controls and levels).
// Stand-in: the controls and signals the window uses, without the form and
// the consumption logic, which come with the prediction tool bar.
#pragma once

#include <QFrame>

class QComboBox;
class QLabel;
class QPushButton;
class QSpacerItem;
class ZynDoubleSpinBox;
class ZynHighlightButton;

class ZynToolBar : public QFrame
{
    Q_OBJECT
public:
    explicit ZynToolBar(QWidget* parent = nullptr);

    QSpacerItem* predictSpacerBefore = nullptr;
    ZynHighlightButton* predict = nullptr;
    // The spacer item after `predict`, before `clear`.
    QSpacerItem* clearSpacer = nullptr;
    QPushButton* clear = nullptr;
    QLabel* noiseCaption = nullptr;
    QComboBox* NoiseComboBox = nullptr;
    QLabel* levelCaption = nullptr;
    ZynDoubleSpinBox* genLevelValue = nullptr;
    QComboBox* bandwidth = nullptr;
    QComboBox* freqRange = nullptr;
    QComboBox* predictionFreq = nullptr;
    QWidget* splWidget = nullptr;
    QLabel* maxSPLValue = nullptr;
    QLabel* minSPLValue = nullptr;
    QLabel* deltaSPLValue = nullptr;
    QWidget* headroomWarning = nullptr;
    QComboBox* electricalConsumption = nullptr;
    QLabel* ecMaxValue = nullptr;
    QLabel* ecMaxVal_Plus_30Percent = nullptr;

public slots:
    void ECValuesInHomePg(int voltageIndex);
    void EcValuesInHomePgConvertToIndividual(int voltageIndex);
    void UpdateElectricalConsumption(const QString& voltage);
    void UpdateFrequencyList(double frequency);

signals:
    void CurrentFrequencyChanged(double frequency, int index);
    void BandwidthChanged(int index);
    void OctaveRangeChanged(int index);
    void UpdateLsOnEcIndexChanged();
    void onNoiseComboBoxCurrentIndexChanged(const QString& text);
    void onGenLevelValueChanged(float level);
};
