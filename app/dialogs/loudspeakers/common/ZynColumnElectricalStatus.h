// Electrical consumption and weight of one column loudspeaker, as the column
// insert page and the column settings panel show them: the model's current
// draw at the three mains voltages and its weight, and the label texts made
// from them for a consumption-voltage index.
#pragma once

#include <QString>

struct ZynColumnElectricalValues
{
    double current100 = 0.0; // amperes
    double current115 = 0.0;
    double current230 = 0.0;
    double weightKg = 0.0;
};

// The model's values from the speaker data; all zero for a model without
// physical data.
ZynColumnElectricalValues ReadColumnElectricalValues(const QString& model);

struct ZynColumnElectricalTexts
{
    // "Current @ 100 V", "… 115 V" or "… 230 V"; empty for any other voltage
    // index, whose caption stays as it was.
    QString caption;
    QString quantity; // "1"
    QString maxCurrent; // the current at the voltage, 2 decimals
    QString maxCurrent30; // that current plus 30 percent, 2 decimals
    QString weight; // in the current weight unit, e.g. "25.00 kg"
    QString refPos; // "Reference Point Position (m)" in the current distance unit
};

// The caption of the current column for voltage index 0 ("Current @ 100 V"),
// 1 ("Current @ 115 V") or 2 ("Current @ 230 V"); empty for any other index.
QString CurrentCaptionForVoltage(int voltageIndex);

// Label texts for voltage index 0 (100 V), 1 (115 V) or 2 (230 V); another
// index leaves caption and both currents empty.
ZynColumnElectricalTexts FormatColumnElectricalStatus(
    const ZynColumnElectricalValues& values, int voltageIndex);

class QLabel;

// The summary labels of a single-loudspeaker page or panel.
struct ZynElectricalStatusLabels
{
    QLabel* quantity;
    QLabel* quantity30;
    QLabel* caption;
    QLabel* maxCurrent;
    QLabel* maxCurrent30;
    QLabel* weight;
    QLabel* refPos;
};

// The labels emptied, then filled from the texts of `values` at the voltage
// index; the caption and currents keep their texts for an unknown index.
void ShowColumnElectricalStatus(
    const ZynElectricalStatusLabels& labels, const ZynColumnElectricalValues& values, int voltageIndex);
