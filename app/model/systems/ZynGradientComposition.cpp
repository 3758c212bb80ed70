#include "model/systems/ZynGradientComposition.h"

#include "model/systems/ZynLoudSpeakerArrayKinds.h"

QStringList ZynGradientComposition::Models() const
{
    QStringList models { accessory };
    for (int i = 0; i < frontFacing.size(); ++i)
        models.append(model);
    return models;
}

QMap<QString, int> ZynGradientComposition::ModelCounts() const
{
    QMap<QString, int> counts;
    for (const QString& name : Models())
        ++counts[name];
    return counts;
}

QList<bool> GradientFrontFacing(int quantity)
{
    QList<bool> front;
    const bool grouped = quantity == 6 || quantity == 9 || quantity == 12 || quantity == 15;
    // Odd positions face forward. Grouped arrays skip one position at 4 and
    // after every further three subwoofers, so each group of three runs
    // front, rear, front.
    int position = 0;
    int skipped = 0;
    for (int k = 1; k <= quantity; ++k) {
        ++position;
        if (grouped
            && (position == 4 || position - skipped == 7 || position - skipped == 10
                || position - skipped == 13)) {
            ++position;
            ++skipped;
        }
        front.append(position % 2 == 1);
    }
    return front;
}

ZynGradientComposition ComposeGradientArray(const QString& model, int quantity)
{
    ZynGradientComposition composition;
    composition.accessory = ZynGradientLoudSpeakerArray::GridOfSubwoofer(model);
    composition.model = model;
    composition.frontFacing = GradientFrontFacing(quantity);
    return composition;
}
