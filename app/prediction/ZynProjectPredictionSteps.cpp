/*
 * Carries out the stages of a prediction run by handing collection and meshing to helper classes
 * and doing the calculation pass itself. The pass drives the shared data manager: it prepares the
 * sources, calculates the microphones if the record asks for them, then computes levels surface by
 * surface and writes them together at the end. Results become visible to readers of the record
 * through two validity flags, which are lowered at the start and raised only after the matching
 * part has succeeded.
 */
#include "prediction/ZynProjectPredictionSteps.h"

#include "common/ZynLogWriter.h"
#include "model/results/ZynSplPredictionData.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/meshing/ZynListeningSurfaces.h"
#include "prediction/meshing/ZynObjectFaceMeshing.h"
#include "prediction/sources/ZynLoudspeakerSources.h"

#include <QElapsedTimer>

#include <algorithm>
#include <limits>

bool ZynProjectPredictionSteps::CollectSelectedSources(ZynPredictionWorkerThread& worker)
{
    // The helper lives for this one call and works on the worker's own run state, so nothing is
    // kept here between runs.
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
    QElapsedTimer timer;
    timer.start();
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Prediction started..."));

    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    // Lowered before anything can fail, so an early return never leaves a flag raised by an
    // earlier pass.
    record.SetMapResultsValid(false);
    record.SetMicrophoneResultsValid(false);
    if (!manager->PrepareDemonstrationData(record.Sources(), progress, &error))
        return false;

    // Microphone results are marked valid on their own. A later failure or cancel in the map part
    // does not lower this flag again.
    if (record.GetPredictMicrophones()) {
        if (!manager->CalculateResult(QVector<ZynSplSourceRecord>(record.Sources()),
                QVector<ZynComplexResponse>(record.Responses()), &error))
            return false;
        record.SetMicrophoneResultsValid(true);
    }

    // Success without a map: the map flag stays lowered, so true from this method does not by
    // itself mean that there are levels to show.
    if (!manager->HasSources() || !modelView)
        return true;

    const int count = record.GetSurfaceResultCount();
    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Number of listening surface: %1. Iterating..").arg(count));
    // Levels only raise the maximum; a surface without a level keeps the minimum.
    double maximum = std::numeric_limits<double>::min();
    double minimum = 0.0;
    QVector<double> minima;
    double progressBase = 0.0;
    if (!manager->PreRequisiteForSplMapPrediction(record.Sources(), record.Responses(), record.GetFrequency(),
            record.GetOctaveFraction(), &progressBase, 0.0, progress, &error))
        return false;
    int computed = 0;
    // The levels of every surface, written into the surfaces' point data all
    // at once when the last is done.
    QVector<ZynPredictionDataManager::SurfaceLevels> levels;
    levels.reserve(count);
    for (int i = 0; i < count; ++i) {
        ZynSplSurfaceResult* result = record.GetSurfaceResult(i);
        // Surfaces without geometry are passed over, so levels, minima and computed grow more
        // slowly than i and must not be indexed with it.
        if (!result || !result->polyData)
            continue;
        const float before = static_cast<float>(timer.elapsed() / 1000.0);
        levels.append(ZynPredictionDataManager::SurfaceLevels());
        const bool ok = manager->ComputeSurfaceLevels(result->polyData, levels.last(), &minimum);
        minima.append(minimum);
        if (progress) {
            // Reported before computed is raised: with 4 usable surfaces the calls send 0, 25, 50
            // and 75. The 100 follows once the levels have been written.
            int percentage = computed * 100 / count;
            QString text = QStringLiteral("Pressure map prediction...");
            progress(&percentage, &text);
        }
        const float taken = static_cast<float>(timer.elapsed() / 1000.0) - before;
        log->WriteLog(ZYN_LOG_DEBUG,
            QStringLiteral("Listening surface ") + QStringLiteral("%1 - ").arg(computed)
                + QStringLiteral(" SPL Calculation ") + QStringLiteral("Time Taken: ")
                + QString::number(taken, 'g', 6) + QStringLiteral("s"));
        ++computed;
        if (!ok) {
            // The surfaces done before keep their levels.
            levels.removeLast();
            // The write needs somewhere to put a maximum, but that of an incomplete map must not
            // reach the record, so a copy is handed over.
            double unused = maximum;
            manager->WriteSurfaceLevels(levels, &unused);
            manager->ReleaseCalculatorArrays();
            return false;
        }
    }
    manager->WriteSurfaceLevels(levels, &maximum);
    // A cancel noticed only now comes after the levels were written; the map flag stays lowered,
    // so they are not declared valid.
    if (manager->IsCancelRequested()) {
        manager->ReleaseCalculatorArrays();
        return false;
    }
    if (progress) {
        int percentage = 100;
        QString text = QStringLiteral("Pressure map prediction...");
        progress(&percentage, &text);
    }
    manager->ReleaseCalculatorArrays();
    record.SetMaxSpl(maximum);
    // Without any surface minimum the previous minimum stays.
    if (!minima.isEmpty())
        record.SetMinSpl(*std::min_element(minima.cbegin(), minima.cend()));
    // Runs after the maximum and minimum have been stored, and the map is declared valid last,
    // when the record is complete.
    if (record.GetRelativeSpl() == 1)
        record.ApplyRelativeSpl(true);
    record.SetMapResultsValid(true);
    return true;
}
