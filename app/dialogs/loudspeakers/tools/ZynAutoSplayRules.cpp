/*
 * Computes what the splay window shows without touching a widget: element totals, splay-limit
 * candidates, the split of elements over rows and the surfaces a row may take. Each function works
 * from its arguments alone and keeps no state. The window passes candidates through DisplayedAngle
 * and AngleText to get its entry texts, and calls ShareElements before CoverageText, which needs
 * the shared counts.
 */
#include "dialogs/loudspeakers/tools/ZynAutoSplayRules.h"

#include "model/scene/ZynObject.h"
#include "model/systems/ZynArrayElementList.h"

#include <algorithm>

namespace ZynAutoSplayRules {

int TotalElements(const ZynObject* system)
{
    const ZynArrayElementList* list = system ? system->GetArrayElements() : nullptr;
    if (!list)
        return 0;
    // The extra 1 is the grid; an empty list would give -1, hence the clamp to 0.
    return std::max(0, list->GetElementCount() - list->CountTransitionFrames() - 1);
}

bool HasLoudspeakerElements(const ZynObject* system)
{
    const ZynArrayElementList* list = system ? system->GetArrayElements() : nullptr;
    return list && list->GetElementCount() != list->CountTransitionFrames();
}

QList<double> CandidateAngles(const QList<QList<double>>& allowed)
{
    QList<double> angles;
    for (const QList<double>& list : allowed) {
        const bool onlyZero = std::all_of(list.begin(), list.end(), [](double v) { return v == 0.0; });
        if (list.isEmpty() || onlyZero)
            continue;
        for (double value : list) {
            // Values merge by exact equality, so the same list held by two loudspeakers adds
            // nothing the second time.
            if (!angles.contains(value))
                angles.append(value);
        }
    }
    std::sort(angles.begin(), angles.end(), std::greater<double>());
    return angles;
}

double DisplayedAngle(double held)
{
    // 0.0 - h keeps a held 0 from showing as "-0".
    return 0.0 - held;
}

QString AngleText(double displayed)
{
    return QString::number(displayed, 'g', 6);
}

AutoSplayShare ShareElements(const QList<int>& requested, int total)
{
    AutoSplayShare share;
    int sum = 0;
    for (int value : requested)
        sum += std::max(0, value);
    share.assigned = std::min(sum, total);
    share.remaining = total - share.assigned;
    int cap = total;
    for (int value : requested) {
        // Earlier rows are served first: requests of 6 and 4 with 8 in total keep 6 and 2. A
        // negative request keeps 0.
        const int kept = std::max(0, std::min(cap, value));
        cap -= kept;
        share.rows.append(kept);
    }
    return share;
}

QString CoverageText(double segmentLength, int elements)
{
    if (elements <= 1)
        return QStringLiteral("0");
    return QString::number(segmentLength / elements, 'g', 6);
}

QList<QStringList> PlaneChoices(const QStringList& names, const QStringList& rowPlaneNames, int rowCount)
{
    QList<QStringList> choices;
    const int rows = std::min(rowCount, int(names.size()));
    int start = 0;
    for (int r = 0; r < rows; ++r) {
        QStringList offered;
        for (int k = start; k < names.size(); ++k) {
            const int owner = rowPlaneNames.indexOf(names.at(k));
            if (owner == -1 || owner == r)
                offered.append(names.at(k));
            else if (owner > r)
                break;
        }
        choices.append(offered);
        const int taken = names.indexOf(rowPlaneNames.value(r));
        // A row without a surface yields -1 and leaves the start where the earlier rows put it.
        start = std::max(start, taken);
    }
    return choices;
}

} // namespace ZynAutoSplayRules
