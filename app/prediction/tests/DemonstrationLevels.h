// Levels of a finished prediction run at chosen points, through the level-map
// driver, and what the demonstration data say they should be: for the tests
// that check the demonstration loudspeakers through the whole prediction.
#pragma once

#include "model/results/ZynSplPredictionData.h"
#include "model/systems/tools/speakerdata-gen/ZynDemonstrationDirectivity.h"
#include "prediction/ZynAnalysisBand.h"
#include "prediction/ZynPredictionDataManager.h"

#include <QVector>

#include <vtkDataArray.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <array>
#include <cmath>

using ZynPoint = std::array<double, 3>;

// Level-map levels at `points` of the sources the last run collected (source
// `only` alone when given), for the record's band around `frequency`; empty
// when the driver refuses. The data manager keeps the run's sources.
inline QVector<double> RunMapLevels(
    ZynSplPredictionData& record, double frequency, const QVector<ZynPoint>& points, int only = -1)
{
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    QVector<ZynSplSourceRecord> sources = record.Sources();
    const QVector<double> positions = manager->GetSourcePositions();
    const ZynTransformList transforms = manager->GetSourceTransforms();
    const QVector<double> images = manager->GetImageSourcePositions();
    const ZynTransformList imageTransforms = manager->GetImageSourceTransforms();
    manager->SetImageSourcePositions({});
    manager->SetImageSourceTransforms({});
    if (only >= 0) {
        sources = { sources.value(only) };
        manager->SetSourcePositions(positions.mid(3 * only, 3));
        manager->SetSourceTransforms({ transforms.value(only) });
    }
    double base = 0.0;
    QString error;
    QVector<double> levels;
    if (manager->PreRequisiteForSplMapPrediction(sources, record.Responses(), frequency,
            record.GetOctaveFraction(), &base, 0.0, nullptr, &error)) {
        vtkNew<vtkPoints> vertices;
        for (const ZynPoint& p : points)
            vertices->InsertNextPoint(p.data());
        vtkNew<vtkPolyData> surface;
        surface->SetPoints(vertices);
        double maximum = 0.0, minimum = 0.0;
        if (manager->MultiPointSourceCalculation(surface, &maximum, &minimum))
            for (vtkIdType i = 0; i < surface->GetNumberOfPoints(); ++i)
                levels.append(surface->GetPointData()->GetScalars()->GetTuple1(i));
    }
    manager->ReleaseCalculatorArrays();
    manager->SetSourcePositions(positions);
    manager->SetSourceTransforms(transforms);
    manager->SetImageSourcePositions(images);
    manager->SetImageSourceTransforms(imageTransforms);
    return levels;
}

// Power sum over the level map's band of 10^(level / 10), the band's first
// and last frequency counted half (as the map counts them).
template <typename Level> double BandPower(double frequency, int octaveFraction, Level level)
{
    const QVector<double> band = ZynAnalysisBand::BandFrequencies(frequency, octaveFraction);
    double power = 0.0;
    for (int k = 0; k < band.size(); ++k) {
        if (band[k] <= 0.0)
            continue;
        const double weight = (k == 0 || k == band.size() - 1) ? 0.5 : 1.0;
        power += weight * std::pow(10.0, level(band[k]) / 10.0);
    }
    return power;
}

// The data's front-to-back ratio over the map's band, each frequency weighed
// by the product's on-axis level, dB.
inline double BandFrontToBackRatio(const QString& key, double frequency, int octaveFraction)
{
    const ZynSpeakerDataGen::ZynDemonstrationRadiator radiator(key);
    const auto front = [&](double f) { return radiator.OnAxisLevel(f); };
    const auto behind = [&](double f) { return radiator.OnAxisLevel(f) - radiator.FrontToBackRatio(f); };
    return 10.0
        * std::log10(
            BandPower(frequency, octaveFraction, front) / BandPower(frequency, octaveFraction, behind));
}
