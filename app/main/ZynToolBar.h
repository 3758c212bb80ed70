// Stand-in: the prediction tool bar's widgets and signals that the main window
// uses, until the real ZynToolBar replaces this file.
#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;
class QSpacerItem;
class ZynHighlightButton;

class ZynToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit ZynToolBar(QWidget* parent = nullptr);

    ZynHighlightButton* predict = nullptr;
    QPushButton* clear = nullptr;
    // The spacer item before `clear`.
    QSpacerItem* clearSpacer = nullptr;
    QWidget* splWidget = nullptr;
    QComboBox* freqRange = nullptr;
    QComboBox* bandwidth = nullptr;
    QComboBox* predictionFreq = nullptr;

public slots:
    void ECValuesInHomePg(int index);
    void EcValuesInHomePgConvertToIndividual(int index);

signals:
    void CurrentFrequencyChanged(double frequency, int index);
    void BandwidthChanged(int index);
    void OctaveRangeChanged(int index);
    void onNoiseComboBoxCurrentIndexChanged(const QString& text);
    void onGenLevelValueChanged(float value);
    void UpdateLsOnEcIndexChanged();
};
