// Microphone driver of the data manager: prepares the run's sources once,
// then computes every chosen microphone and stores its response, with the
// headroom of every connected direct source, for the measurement viewer.
#include "model/results/ZynSplPredictionTypes.h"
#include "prediction/ZynPredictionDataManager.h"

#include "common/ZynLogWriter.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

constexpr char kExcitationFileName[] = "qNoise_48.bin";

} // namespace

bool ZynPredictionDataManager::CalculateResult(
    const QVector<ZynSplSourceRecord>& sources, const QVector<ZynComplexResponse>& responses, QString* error)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Begin -> Calculate Result"));
    if (sources.isEmpty())
        return false;
    sourceCount = static_cast<int32_t>(directPositions.size() / 3 + imagePositions.size() / 3);

    PreparedSources prepared;
    if (!PrepareSources(sources, responses, &prepared, error))
        return false;

    // Headroom entries of the connected direct sources, in source order.
    const int directCount = std::min(static_cast<int>(directPositions.size() / 3), sources.size());
    QList<ZynSourceHeadroomEntry> headroom;
    QVector<int> headroomSource;
    for (int v = 0; v < directCount; ++v) {
        const ZynSplSourceRecord& record = sources[v];
        if (record.responseIndex == -1)
            continue;
        headroom.append(
            ZynSourceHeadroomEntry { record.systemName, record.processorName, record.outputName, 0.0, 0 });
        headroomSource.append(v);
    }
    if (IsCancelRequested())
        return false;

    QVector<double> excess(sourceCount, 0.0);
    QVector<bool> overloaded(sourceCount, false);
    const QString excitationFile = audioDataDir.absoluteFilePath(QString::fromLatin1(kExcitationFileName));
    const QVector<double> unusedGains(sourceCount, 0.0);

    // The lock is held for one microphone's computation: the viewer waits at
    // most that long. The excitation analysis keeps its storage from one
    // microphone to the next and gives it back when the loop ends.
    struct WorkspaceRelease
    {
        ZynSplCalculator* calculator;
        ~WorkspaceRelease() { calculator->ReleaseExcitationWorkspace(); }
    } release { calculator.get() };
    for (const ZynPredictionMicrophone& microphone : qAsConst(microphones)) {
        QMutexLocker locker(&responsesLock);
        const double position[3] = { microphone.x, microphone.y, microphone.z };
        ZynPredictedResponse result = calculator->CalculatePointResponse(sourceCount, prepared.positions,
            prepared.orientations, prepared.filePaths, unusedGains, unusedGains, prepared.gains,
            prepared.responses, prepared.delays, position, excess, overloaded, excitationFile);
        for (int e = 0; e < headroom.size(); ++e) {
            const int s = headroomSource[e];
            headroom[e].excess = excess.value(s);
            headroom[e].overloaded = overloaded.value(s) ? 1 : 0;
        }
        result.sourceHeadroom = headroom;
        predictedResponses[microphone.name] = std::move(result);
    }
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("End <- Calculate Result"));
    return true;
}
