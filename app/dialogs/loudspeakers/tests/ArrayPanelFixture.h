// Placed flown, ground-stacked and gradient systems of the shipped rigging
// registry, with their 3D models built from the synthetic speaker data, for
// the object-settings panel tests. Each system sits in the current layer.
#pragma once

#include "GroundStackedFixture.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"

#include <QStringList>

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

    // A system of the inventory kind with its model built; ground-stacked
    // systems stand on their front centre bottom point (5).
    ZynSystemObject* Place(
        int kind, const QString& name, const QStringList& models, const QList<double>& splays = {})
    {
        const int point = kind == ZYN_INVENTORY_GROUND_STACKED_ARRAY ? 5 : 0;
        ZynSystemObject* system = m_project.AddSystem(kind, name, models, splays, point);
        if (!system)
            return nullptr;
        system->GetLoudSpeakerArray()->SetLayerId(project()->GetLayerManager()->GetCurrentLayer()->GetGUID());
        if (kind == ZYN_INVENTORY_FLOWN_ARRAY)
            system->BuildFlownArray();
        else if (kind == ZYN_INVENTORY_GROUND_STACKED_ARRAY)
            system->BuildGroundStackedArray();
        else if (kind == ZYN_INVENTORY_GRADIENT_ARRAY)
            system->BuildGradientArray();
        return system;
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
