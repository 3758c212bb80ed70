// The main window's array conversions: a gradient subwoofer array becomes a
// flown system with front- and rear-facing subwoofers, and flown,
// ground-stacked, gradient and point-source arrays become one individual
// loudspeaker per element.
#include "main/ZynHomePage.h"

#include "common/ZynConstants.h"

#include <QSet>

namespace {

// The facing variants a gradient grid carries; `copySplay` keeps each
// subwoofer's own splay angle.
struct GradientGrid
{
    QString front;
    QString rear;
    bool copySplay;
};

bool LookUpGradientGrid(const QString& grid, GradientGrid& out)
{
    if (grid == kProduct_VRAK_530)
        out = { kProduct_530_SUBRA_front_facing, kProduct_530_SUBRA_rear_facing, true };
    else if (grid == kProduct_VRAK_970)
        out = { kProduct_970_SUBRA_front_facing, kProduct_970_SUBRA_rear_facing, true };
    else if (grid == kProduct_HARL_TAMSIN_420_420_forward)
        out = { kProduct_420_SUBRA_front_facing, kProduct_420_SUBRA_rear_facing, false };
    else if (grid == kProduct_HARL_PELTO_TOVA_310_310_forward)
        out = { kProduct_310_SUBRA_front_facing, kProduct_310_SUBRA_rear_facing, false };
    else if (grid == kProduct_HARL_Sorrel_forward)
        out = { QString(), QString(), false };
    else
        return false;
    return true;
}

} // namespace

void ZynHomePage::BuildGradientElementList(const std::vector<ZynLoudSpeakerElement>& source,
    std::vector<ZynLoudSpeakerElement>& elements, QMap<QString, int>& models)
{
    if (source.empty())
        return;
    GradientGrid grid;
    if (!LookUpGradientGrid(source.front().GetModel(), grid))
        return;
    int n = int(source.size());
    // Six or more subwoofers behind the grid hang in groups of three, each
    // group starting the front/rear pattern again.
    const bool grouped = n == 7 || n == 10 || n == 13 || n == 16;
    int skipped = 0;
    for (int i = 0; i < n; ++i) {
        int s = i - skipped;
        if (grouped && (i == 4 || s == 7 || s == 10 || s == 13)) {
            ++skipped;
            ++n;
            ++i;
            s = i - skipped;
        }
        const ZynLoudSpeakerElement& from = source[size_t(s)];
        if (i == 0) {
            elements.push_back(from);
        } else {
            const QString model = i % 2 == 1 ? grid.front : grid.rear;
            elements.emplace_back(model, grid.copySplay ? from.GetSplayAngle() : 0.0, from.IsCenterLine(),
                from.GetProcessorName(), from.GetOutputChannelName());
        }
        models[elements.back().GetModel()] += 1;
    }
}

QString ZynHomePage::ReducedModelName(const QString& model)
{
    static const QMap<QString, QString> reductions = [] {
        QMap<QString, QString> map;
        for (const QString& name : { kProduct_530_SUBRA_front_facing, kProduct_530_SUBRA_rear_facing })
            map.insert(name, kProduct_530_SUBRA);
        for (const QString& name : { kProduct_MAXSUBRA_front_facing, kProduct_MAXSUBRA_rear_facing })
            map.insert(name, kProduct_MAXSUBRA);
        for (const QString& name : { kProduct_970_SUBRA_front_facing, kProduct_970_SUBRA_rear_facing })
            map.insert(name, kProduct_970_SUBRA);
        for (const QString& name : { kProduct_310_SUBRA_front_facing, kProduct_310_SUBRA_front_facing_CADDO_Forward,
                 kProduct_310_SUBRA_rear_facing, kProduct_310_SUBRA_front_facing_middle_slot,
                 kProduct_310_SUBRA_front_facing_middle_slot_CADDO_forward,
                 kProduct_310_SUBRA_rear_facing_middle_slot })
            map.insert(name, kProduct_310_SUBRA);
        for (const QString& name : { kProduct_420_SUBRA_front_facing_TAMSIN_forward,
                 kProduct_420_SUBRA_front_facing, kProduct_420_SUBRA_rear_facing })
            map.insert(name, kProduct_420_SUBRA);
        return map;
    }();
    return reductions.value(model, model);
}
