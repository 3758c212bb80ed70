#include "prediction/ZynProjectPredictionSteps.h"

#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynSplPredictionData.h"
#include "prediction/meshing/ZynListeningSurfaces.h"
#include "prediction/meshing/ZynObjectFaceMeshing.h"
#include "prediction/sources/ZynLoudspeakerSources.h"

#include <algorithm>
#include <limits>

bool ZynProjectPredictionSteps::CollectSelectedSources(ZynPredictionWorkerThread& worker)
{
    return ZynLoudspeakerSources(worker).CollectSelectedSources();
}

bool ZynProjectPredictionSteps::CollectAllSources(ZynPredictionWorkerThread& worker)
{
    return ZynLoudspeakerSources(worker).CollectAllSources();
}

bool ZynProjectPredictionSteps::MeshListeningSurfaces(
    ZynPredictionWorkerThread& worker, ZynPredictionProgressCallback progress)
{
    return ZynListeningSurfaces::MeshListeningSurfaces(worker, progress);
}

void ZynProjectPredictionSteps::GenerateObjectMesh(ZynPredictionWorkerThread& worker, ZynObject* object)
{
    ZynObjectFaceMeshing::GenerateObjectMesh(worker, object);
}

bool ZynProjectPredictionSteps::RunPrediction(
    ZynSplPredictionData& record, ZynPredictionProgressCallback progress, bool modelView, QString& error)
{
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    record.SetMapResultsValid(false);
    manager->ResetCancel();
    if (!modelView || !manager->HasSources())
        return true;

    // Levels only grow the maximum; surfaces without a non-zero level keep the minimum.
    double maximum = std::numeric_limits<double>::min();
    double minimum = 0.0;
    QVector<double> minima;
    double progressBase = 0.0;
    if (!manager->PreRequisiteForSplMapPrediction(record.Sources(), record.Responses(), record.GetFrequency(),
            record.GetOctaveFraction(), &progressBase, 0.0, progress, &error))
        return false;
    const int count = record.GetSurfaceResultCount();
    int computed = 0;
    for (int i = 0; i < count; ++i) {
        ZynSplSurfaceResult* result = record.GetSurfaceResult(i);
        if (!result || !result->polyData)
            continue;
        const bool ok = manager->MultiPointSourceCalculation(result->polyData, &maximum, &minimum);
        minima.append(minimum);
        if (progress) {
            int percentage = computed * 100 / count;
            QString text = QStringLiteral("Pressure map prediction...");
            progress(&percentage, &text);
        }
        ++computed;
        if (!ok) {
            manager->ReleaseCalculatorArrays();
            return false;
        }
    }
    if (progress) {
        int percentage = 100;
        QString text = QStringLiteral("Pressure map prediction...");
        progress(&percentage, &text);
    }
    manager->ReleaseCalculatorArrays();
    record.SetMaxSpl(maximum);
    if (!minima.isEmpty())
        record.SetMinSpl(*std::min_element(minima.cbegin(), minima.cend()));
    record.SetMapResultsValid(true);
    return true;
}
