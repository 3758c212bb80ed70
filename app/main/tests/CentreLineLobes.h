// Whether the sources of the last prediction radiate along the centre lines
// their elements draw: for every source, a point 8 m along the drawn centre
// line is louder than the point 8 m behind it by the data's front-to-back
// ratio and louder than the point 8 m above it. Each source alone through the
// level-map driver, with the run's source frames.
#pragma once

#include "model/project/ZynProject.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/tests/DemonstrationLevels.h"

#include <QStringList>

#include <vtkTransform.h>

#include <cmath>
#include <utility>

// Start and unit direction of every drawn centre line of the project's
// loudspeaker systems, in world coordinates.
inline QVector<std::pair<ZynPoint, ZynPoint>> WorldCentreLines(ZynProject* project)
{
    QVector<std::pair<ZynPoint, ZynPoint>> lines;
    for (int kind = ZYN_INVENTORY_FLOWN_ARRAY; kind <= ZYN_INVENTORY_N_POINT_SOURCE_ARRAY; ++kind) {
        for (ZynSystemLoudSpeakerArray* array : project->GetArrayMap(kind)) {
            ZynSystemObject* system = array ? array->GetSystemObject() : nullptr;
            if (!system)
                continue;
            vtkNew<vtkTransform> world;
            if (!system->GetElementTransformsAbsolute())
                world->Concatenate(system->GetTransform());
            for (ZynElementPlacement& placement : system->ElementPlacements()) {
                if (placement.isFrame)
                    continue;
                double front[3], rear[3];
                placement.transform->TransformPoint(placement.frontPoint, front);
                placement.transform->TransformPoint(placement.rearPoint, rear);
                world->TransformPoint(front, front);
                world->TransformPoint(rear, rear);
                ZynPoint d = { front[0] - rear[0], front[1] - rear[1], front[2] - rear[2] };
                const double length = std::hypot(d[0], d[1], d[2]);
                if (length <= 0.0)
                    continue;
                for (double& c : d)
                    c /= length;
                lines.append({ ZynPoint { front[0], front[1], front[2] }, d });
            }
        }
    }
    return lines;
}

// Empty when every source of the last run passes, else what did not.
inline QString CentreLineLobeFaults(ZynProject* project)
{
    ZynSplPredictionData* record = project->GetPredictionData();
    const QVector<double> positions = ZynPredictionDataManager::GetInstance()->GetSourcePositions();
    const QVector<std::pair<ZynPoint, ZynPoint>> lines = WorldCentreLines(project);
    const double frequency = project->GetPredictionFrequency();
    QStringList faults;
    if (!record || record->Sources().isEmpty() || positions.size() != 3 * record->Sources().size())
        return QStringLiteral("no sources");
    for (int s = 0; s < record->Sources().size(); ++s) {
        const ZynPoint p = { positions[3 * s], positions[3 * s + 1], positions[3 * s + 2] };
        const ZynPoint* axis = nullptr;
        for (const auto& line : lines)
            if (std::hypot(line.first[0] - p[0], line.first[1] - p[1], line.first[2] - p[2]) < 1e-3)
                axis = &line.second;
        if (!axis) {
            faults << QStringLiteral("source %1: no centre line starts at it").arg(s);
            continue;
        }
        const auto at = [&p](double distance, const ZynPoint& d) {
            return ZynPoint { p[0] + distance * d[0], p[1] + distance * d[1], p[2] + distance * d[2] };
        };
        const QVector<double> levels
            = RunMapLevels(*record, frequency, { at(8.0, *axis), at(-8.0, *axis), at(8.0, { 0, 0, 1 }) }, s);
        if (levels.size() != 3) {
            faults << QStringLiteral("source %1: no levels").arg(s);
            continue;
        }
        const QString key = record->Sources().at(s).polarFileName.chopped(int(qstrlen(".pol3d")));
        const double ratio = BandFrontToBackRatio(key, frequency, record->GetOctaveFraction());
        const double front = levels[0], behind = levels[1], above = levels[2];
        if (!(ratio > 3.0 && std::abs(front - behind - ratio) < 0.1 && front > above + 1.0))
            faults << QStringLiteral("source %1 (%2): front %3, behind %4 (data ratio %5), above %6")
                          .arg(s)
                          .arg(key)
                          .arg(front)
                          .arg(behind)
                          .arg(ratio)
                          .arg(above);
    }
    return faults.join(QStringLiteral("; "));
}
