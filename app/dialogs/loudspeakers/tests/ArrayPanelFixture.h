// Placed flown, ground-stacked and gradient systems of the shipped rigging
// registry, with their 3D models built from the synthetic speaker data, for
// the object-settings panel tests. Each system sits in the current layer.
#pragma once

#include "GroundStackedFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/models/ZynLoudSpeakerModel.h"

#include <QStringList>
#include <QVector3D>

class ArrayPanelProject
{
public:
    ArrayPanelProject()
    {
        // A new project resets the units: set them after it.
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);
        ZynModelViewAxisLimits::GetInstance()->GetLimits(m_limits);
        ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    }
    ~ArrayPanelProject() { ZynModelViewAxisLimits::GetInstance()->SetLimits(m_limits); }

    ZynProject* project() const { return m_project.project(); }

    ScriptedMessages& messages() { return m_project.messages; }

    // A system of the inventory kind placed at `position` (m) as the insert
    // pages place theirs, with its model built, in the current layer; flown
    // and gradient systems hang from their front point (0), ground-stacked
    // ones stand on their front centre bottom point (5).
    ZynSystemObject* Place(int kind, const QString& name, const QStringList& models,
        const QList<double>& splays = {}, const QVector3D& position = QVector3D(0, 0, 5))
    {
        const bool ground = kind == ZYN_INVENTORY_GROUND_STACKED_ARRAY;
        const int point = ground ? 5 : 0;
        const QString layer = project()->GetCurrentLayerName();
        std::vector<ZynLoudSpeakerElement> elements;
        QMap<QString, int> counts;
        for (int i = 0; i < models.size(); ++i) {
            elements.emplace_back(models[i], splays.value(i, 0.0), true, QString(), QString());
            counts[models[i]] += 1;
        }
        const double at[3] = { position.x(), position.y(), ground ? 0.0 : position.z() };
        auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
            name, QString(), at[0], at[1], at[2], 0.0, 0.0, 0.0, true, true, 0, 0);
        anchor->SetAnchorPoint(point);
        const QString layerId = project()->GetLayerManager()->GetCurrentLayer()->GetGUID();
        std::unique_ptr<ZynSystemLoudSpeakerArray> array;
        if (kind == ZYN_INVENTORY_FLOWN_ARRAY)
            array = std::make_unique<ZynFlownLoudSpeakerArray>(std::move(anchor),
                std::make_unique<ZynLineArrayData>(true, 0.0, layerId), std::vector(elements), counts);
        else if (ground)
            array = std::make_unique<ZynGroundLoudSpeakerArray>(std::move(anchor),
                std::make_unique<ZynLineArrayData>(true, 0.0, layerId), std::vector(elements), counts);
        else
            array = std::make_unique<ZynGradientLoudSpeakerArray>(std::move(anchor),
                std::make_unique<ZynGradientArrayData>(true, true, layerId), std::vector(elements), counts);
        const double cog[3] = { 0.0, 0.0, 0.0 };
        const int systemKind = ground ? 1 : kind == ZYN_INVENTORY_GRADIENT_ARRAY ? 5 : 0;
        ZynInsertPreviewSupport::AddCall call = ZynInsertPreviewSupport::PreviewCall(
            at, 0.0, 0.0, 0.0, elements, layer, name, true, cog, point, systemKind);
        call.isPreview = false;
        if (kind == ZYN_INVENTORY_FLOWN_ARRAY)
            project()->InsertFlownArray(array.get());
        else if (ground)
            project()->InsertGroundArray(array.get());
        else
            project()->InsertGradientArray(array.get());
        if (!ZynInsertPreviewSupport::Add(*project(), call) || !array->GetSystemObject())
            return nullptr;
        array->SetModelCounts(counts);
        return array.release()->GetSystemObject(); // owned by its system object
    }

private:
    PanelProject m_project;
    double m_limits[6];
};

// The models of a panel's element table, top row first.
template <class Panel> QStringList TableModels(Panel& panel)
{
    QStringList models;
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    for (int row = 0; row < model.rowCount(); ++row)
        models << model.index(row, ZynLoudSpeakerModel::Model).data(Qt::EditRole).toString();
    return models;
}

// The models of an array's elements, first element first.
inline QStringList ElementModels(const ZynSystemLoudSpeakerArray& array)
{
    QStringList models;
    for (const ZynLoudSpeakerElement& element : array.GetElements())
        models << element.GetModel();
    return models;
}
