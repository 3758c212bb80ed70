/*
 * Hands run settings to the calculator and serves the stored responses, keyed by microphone name.
 * Readers look a name up under responsesLock and copy the result out or fill a trace before
 * releasing it, since CalculateResult replaces entries on the worker thread.
 */
#include "prediction/ZynPredictionDataManager.h"

#include "common/ZynUISettings.h"
#include "model/measurement/ZynPredictionTraces.h"

#include <QMutexLocker>

namespace {

// The application-local data folder entered into `name`; the folder itself
// when `name` does not exist.
QDir DataFolder(const QString& name)
{
    QDir folder(ZynUISettings::GetInstance()->getAppDataLocalDir());
    folder.cd(name);
    return folder;
}

} // namespace

ZynPredictionDataManager* ZynPredictionDataManager::GetInstance()
{
    // Built on the first call, so the data folders are resolved once and kept for the process.
    static ZynPredictionDataManager instance;
    return &instance;
}

ZynPredictionDataManager::ZynPredictionDataManager()
    : speakerDataDir(DataFolder(QStringLiteral("Speaker Data")))
    , developmentSpeakerDataDir(DataFolder(QStringLiteral("Development Speaker Data")))
    , audioDataDir(DataFolder(QStringLiteral("Audio Data")))
{
    // The setters dereference the calculator unchecked, so it must exist before the instance is
    // handed out.
    calculator = std::make_unique<ZynSplCalculator>();
}

void ZynPredictionDataManager::SetEnvironment(
    double temperature, double humidity, double pressure, bool airAttenuation)
{
    calculator->SetEnvironment(temperature, humidity, pressure, airAttenuation);
}

void ZynPredictionDataManager::SetDithering(double percentage, bool enabled)
{
    calculator->SetDithering(percentage, enabled);
}

void ZynPredictionDataManager::SetGeneratorLevel(double level)
{
    // Kept here too, so GetGeneratorLevel reads it without asking the calculator.
    generatorLevel.store(level);
    calculator->SetGeneratorLevel(level);
}

void ZynPredictionDataManager::ClearPredictedResponses()
{
    // May wait while CalculateResult computes one microphone; a clear between two microphones
    // drops only what is stored so far, and the rest are still added.
    QMutexLocker locker(&responsesLock);
    predictedResponses.clear();
}

QList<ZynSourceHeadroomEntry> ZynPredictionDataManager::GetSourceHeadroom(const QString& microphoneName) const
{
    QMutexLocker locker(&responsesLock);
    const auto entry = predictedResponses.constFind(microphoneName);
    // Returned by value, so the list stays valid after the lock is released and the entry
    // replaced.
    return entry == predictedResponses.constEnd() ? QList<ZynSourceHeadroomEntry>() : entry->sourceHeadroom;
}

void ZynPredictionDataManager::ApplyResponseToTrace(ZynHeadroomTraceTarget* trace) const
{
    if (!trace)
        return;
    QMutexLocker locker(&responsesLock);
    const auto entry = predictedResponses.constFind(trace->GetName());
    // With no response under the trace's name, the trace keeps its present values.
    if (entry == predictedResponses.constEnd())
        return;
    trace->SetFromPrediction(entry->bandLevels, entry->bandPeakLevels, entry->maxBandLevels,
        entry->maxBandPeakLevels, entry->levelA, entry->levelC, entry->levelTotal, entry->levelPeak,
        entry->maxLevelPeak);
}

void ZynPredictionDataManager::ApplyResponseToChannel(
    const ZynOutputChannel* channel, ZynLiveTrace* trace) const
{
    if (!trace)
        return;
    QMutexLocker locker(&responsesLock);
    const auto entry = predictedResponses.constFind(trace->GetName());
    if (entry != predictedResponses.constEnd())
        trace->SetFromPrediction(channel, *entry);
}

void ZynPredictionDataManager::SetPredictedResponseForTesting(
    const QString& microphoneName, const ZynPredictedResponse& response)
{
    QMutexLocker locker(&responsesLock);
    // Replaces a response already stored under this name.
    predictedResponses.insert(microphoneName, response);
}
