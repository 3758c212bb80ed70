/*
 * Reads the weight and current draw of one model, turns them into texts and puts those on labels.
 * Reading copies plain numbers out of the speaker data, so formatting and showing never go back to
 * the store.
 */
#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"

#include "common/ZynUnitManager.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSpeakerPhysicalData.h"

#include <QLabel>

ZynColumnElectricalValues ReadColumnElectricalValues(const QString& model)
{
    ZynColumnElectricalValues values;
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    if (!store)
        return values;
    // The guard lives until the function returns, so it covers both the lookup and the copying
    // through the pointer.
    const ZynSpeakerDataStore::ReadGuard guard(store);
    if (const ZynSpeakerPhysicalData* data = store->GetPhysicalData(model)) {
        values.weightKg = data->Weight;
        values.current100 = data->EC_MC100;
        values.current115 = data->EC_MC115;
        values.current230 = data->EC_MC230;
    }
    return values;
}

QString CurrentCaptionForVoltage(int voltageIndex)
{
    static const char* const kCaptions[] = { "Current @ 100 V", "Current @ 115 V", "Current @ 230 V" };
    // The same index picks a current in FormatColumnElectricalStatus, so this table and the array
    // there must keep the same voltage order.
    return voltageIndex >= 0 && voltageIndex < 3 ? QString::fromLatin1(kCaptions[voltageIndex]) : QString();
}

ZynColumnElectricalTexts FormatColumnElectricalStatus(
    const ZynColumnElectricalValues& values, int voltageIndex)
{
    ZynColumnElectricalTexts texts;
    const int weightUnit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_WEIGHT);
    // The weight arrives in kilograms; factor and unit name both follow the current weight unit,
    // so number and label agree.
    const double weight
        = values.weightKg * ZynUnitManager::GetUnitFactor(ZYN_KILOGRAMS, weightUnit, ZYN_UNIT_WEIGHT);
    texts.weight = QString::number(weight, 'f', 2) + QLatin1Char(' ')
        + ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_WEIGHT, false);
    texts.quantity = QStringLiteral("1");

    const double currents[] = { values.current100, values.current115, values.current230 };
    if (voltageIndex >= 0 && voltageIndex < 3) {
        const double current = currents[voltageIndex];
        texts.caption = CurrentCaptionForVoltage(voltageIndex);
        texts.maxCurrent = QString::number(current, 'f', 2);
        // Adds 30 percent to the unrounded current: 2.5 A gives 0.75 + 2.5, shown as "3.25".
        texts.maxCurrent30 = QString::number(current * 0.3 + current, 'f', 2);
    }
    texts.refPos = QStringLiteral("Reference Point Position (")
        + ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false) + QLatin1Char(')');
    return texts;
}

void ShowColumnElectricalStatus(
    const ZynElectricalStatusLabels& labels, const ZynColumnElectricalValues& values, int voltageIndex)
{
    // The caption is left out of this list, so an index outside 0 to 2 leaves its text standing
    // while both current labels end up empty.
    for (QLabel* label : { labels.quantity, labels.quantity30, labels.maxCurrent, labels.maxCurrent30,
             labels.weight, labels.refPos })
        label->clear();
    const ZynColumnElectricalTexts texts = FormatColumnElectricalStatus(values, voltageIndex);
    labels.weight->setText(texts.weight);
    labels.quantity->setText(texts.quantity);
    labels.quantity30->setText(texts.quantity);
    if (!texts.caption.isEmpty()) {
        labels.caption->setText(texts.caption);
        labels.maxCurrent->setText(texts.maxCurrent);
        labels.maxCurrent30->setText(texts.maxCurrent30);
    }
    labels.refPos->setText(texts.refPos);
}
