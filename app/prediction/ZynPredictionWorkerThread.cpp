/*
 * Runs one acoustic prediction per worker object and, in a second role, drains a queue of objects
 * to be meshed. PredictionThreadStart goes on only when the mesh thread is idle; Run then collects
 * sources, copies microphones and settings into the project's result record, meshes the surfaces
 * and hands the record to the steps object for the pass. A cancel is polled between those stages
 * through an atomic flag. Every way out of a run leads to EmitFinished, which lets Finished out
 * once. The queue and the status text share one mutex.
 */
#include "prediction/ZynPredictionWorkerThread.h"

#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/systems/ZynMicrophone.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionSteps.h"

#include <QMutexLocker>

#include <exception>
#include <utility>

namespace {

// The progress callback is a static function with no context argument, so it finds the worker to
// emit on through this pointer. Run sets it and the destructor clears it.
std::atomic<ZynPredictionWorkerThread*> activeWorker { nullptr };

QString ExceptionText(const std::exception_ptr& error)
{
    // An exception_ptr does not expose what it holds, so the exception is thrown again here just
    // to sort it by type.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace

ZynPredictionWorkerThread::ZynPredictionWorkerThread(QObject* parent)
    : QObject(parent)
{ }

ZynPredictionWorkerThread::~ZynPredictionWorkerThread()
{
    // A failed compare_exchange overwrites its first argument, hence the local copy of this. The
    // pointer is cleared only while it still names this worker, so destroying an older worker
    // leaves a newer run's progress target in place.
    ZynPredictionWorkerThread* self = this;
    activeWorker.compare_exchange_strong(self, nullptr);
}

bool ZynPredictionWorkerThread::ReportProgress(int* percentage, QString* text)
{
    // Null arguments are accepted: a missing percentage goes out as 0.0 and a missing text as an
    // empty string. With no active worker nothing is emitted.
    if (ZynPredictionWorkerThread* worker = activeWorker.load())
        emit worker->Progress(percentage ? static_cast<double>(*percentage) : 0.0, text ? *text : QString());
    return true;
}

ZynSplPredictionData* ZynPredictionWorkerThread::Record() const
{
    return m_project ? m_project->GetPredictionData() : nullptr;
}

void ZynPredictionWorkerThread::CancelPrediction()
{
    // Without a project or a record there is nothing to pass the request through, so the data
    // manager is told directly. m_abort is the flag that Run polls between its stages.
    if (ZynSplPredictionData* record = Record())
        record->AbortPrediction();
    else
        ZynPredictionDataManager::GetInstance()->RequestCancel();
    m_abort.store(true);
}

void ZynPredictionWorkerThread::ResetCancel()
{
    ZynPredictionDataManager::GetInstance()->ResetCancel();
    m_abort.store(false);
}

void ZynPredictionWorkerThread::EmitFinished()
{
    // The flag is never reset, so a receiver sees Finished at most once per worker, even if an
    // exception arrives after the normal end.
    if (m_finishedEmitted)
        return;
    m_finishedEmitted = true;
    emit Finished();
}

void ZynPredictionWorkerThread::EndEarly(bool clearResults)
{
    // The record is cleared and the flag set before the signal goes out, so a directly connected
    // receiver already sees the final state.
    if (clearResults)
        if (ZynSplPredictionData* record = Record())
            record->ClearResults();
    m_endedEarly = true;
    EmitFinished();
}

QString ZynPredictionWorkerThread::ElapsedSeconds(float offset) const
{
    return QStringLiteral("%1").arg(RunSeconds() - offset, 0, 'g', -1);
}

void ZynPredictionWorkerThread::PredictionThreadStart()
{
    // Started goes out on the first call even if the mesh thread is busy and the prediction itself
    // has to wait.
    if (!m_started) {
        m_started = true;
        emit Started();
    }
    // Returning before m_runBegun is touched keeps the run available for a later call.
    if (!ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle())
        return;
    // The mesh-thread signal stays connected for the worker's life: only the
    // first start past this point runs.
    if (m_runBegun.exchange(true))
        return;

    // Qt does not support exceptions that leave a slot, so whatever Run throws is caught here,
    // logged and turned into an early end.
    std::exception_ptr error;
    try {
        Run();
    } catch (...) {
        error = std::current_exception();
    }
    if (!error)
        return;
    ZynLog(ZYN_LOG_ERROR, QStringLiteral("Prediction stopped by an exception: %1").arg(ExceptionText(error)));
    try {
        // Clearing the record can itself throw. The inner catch then skips the clearing but still
        // delivers Finished, so a receiver waiting for the end is not left hanging.
        EndEarly(m_modelView);
    } catch (...) {
        m_endedEarly = true;
        EmitFinished();
    }
}

void ZynPredictionWorkerThread::Run()
{
    ZynLogDebug(QStringLiteral("Begin -> PredictionThreadStart"));

    activeWorker.store(this);
    m_endedEarly = false;
    m_twoBeam = false;
    m_sourcePositions.clear();
    m_sourceTransforms.clear();
    m_runTimer.start();

    if (!m_project)
        return FinishRun();
    // The record is created on demand and owned by the project; the pointer used below is read
    // back from it.
    if (!m_project->GetPredictionData())
        m_project->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    ZynSplPredictionData* record = m_project->GetPredictionData();
    if (m_modelView)
        record->ClearResults();

    bool collected = false;
    if (m_steps) {
        // Picked objects are tried first. If they yield no source, collection falls back to the
        // whole project; if that yields none either, the run ends normally, not as ended early.
        if (!m_project->GetPickedObjectIds().isEmpty())
            collected = m_steps->CollectSelectedSources(*this);
        if (!collected)
            collected = m_steps->CollectAllSources(*this);
    }
    if (!collected)
        return FinishRun();
    if (m_abort.load())
        return EndEarly(true);

    record->SetSourcePositions(m_sourcePositions);
    record->SetSourceTransforms(ZynTransformList(m_sourceTransforms.cbegin(), m_sourceTransforms.cend()));

    QVector<ZynPredictionMicrophone> microphones;
    // A chosen name with no entry in the map is skipped. With A and B chosen and only B in the
    // map, one microphone is stored; what counts below is the microphones found, not the names.
    const QStringList names = m_project->GetMicrophonesForPrediction();
    if (!names.isEmpty()) {
        const QMap<QString, ZynMicrophone*> map = m_project->GetMicrophoneMap();
        for (const QString& name : names)
            if (const ZynMicrophone* microphone = map.value(name, nullptr))
                microphones.append(ZynPredictionMicrophone { name, static_cast<double>(microphone->x),
                    static_cast<double>(microphone->y), static_cast<double>(microphone->z) });
        record->SetMicrophones(microphones);
    }
    const bool microphonesPresent = !microphones.isEmpty();
    if (m_abort.load())
        return EndEarly(true);

    record->SetPredictMicrophones(!m_sourcePositions.isEmpty() && microphonesPresent);

    ZynLogDebug(QStringLiteral("Meshing started.."));
    const bool meshed = m_steps->MeshListeningSurfaces(*this, &ZynPredictionWorkerThread::ReportProgress);
    // The cancel is tested before the meshing result; otherwise a meshing that failed because of
    // the cancel could pass for a normal end. Microphones need no surface mesh, so with at least
    // one of them the run goes on after failed meshing.
    if (m_abort.load())
        return EndEarly(true);
    if (!meshed && !microphonesPresent)
        return FinishRun();

    const QString meshingSeconds = ElapsedSeconds();
    SetStatusText(meshingSeconds);
    ZynLog(
        ZYN_LOG_GENERAL, QStringLiteral("Time taken for Meshing: ") + meshingSeconds + QStringLiteral("s"));

    const ZynProjectSettings* settings = m_project->GetSettings();
    // The lower end is derived from the top: a maximum of 100 with a range of 30 gives 70 to 100.
    record->SetScaleRange(settings->splMaxValue - settings->splRange, settings->splMaxValue);
    record->SetRelativeSpl(settings->SplorAtt);
    // Temperature scales can differ by an offset, so temperature goes through a conversion
    // function, while a single factor is enough for pressure.
    const double celsius = ZynUnitManager::ConvertTemperature(
        settings->temperatureUnit, QStringLiteral("Celcius"), settings->temperature);
    const double pascals = settings->pressure
        * ZynUnitManager::GetUnitFactor(settings->pressureUnit, QStringLiteral("Pascals"), ZYN_UNIT_PRESSURE);
    record->SetEnvironment(celsius, settings->relativeHumidity, pascals, settings->useAirAttenuation);
    record->SetDithering(settings->ditherPercent.toDouble(), settings->useDithering);

    // The run timer has been counting since before meshing, so the pass is timed as a difference:
    // a start at 2.5 s and an end at 4 s give 1.5.
    const float passStart = RunSeconds();
    QString error;
    const bool predicted
        = m_steps->RunPrediction(*record, &ZynPredictionWorkerThread::ReportProgress, m_modelView, error);
    const QString passSeconds = ElapsedSeconds(passStart);
    SetStatusText(passSeconds);
    ZynLogDebug(QStringLiteral("Pressure Map Calculation Completed- Time Taken: ") + passSeconds
        + QStringLiteral("s"));
    // A pass can also answer false because of a cancel, with no text to show; hence the test
    // before the message is emitted.
    if (!predicted) {
        if (!error.isEmpty())
            emit ErrorMessage(error);
        return EndEarly(m_modelView);
    }
    // A cancel that came in during the pass ends the run here.
    if (m_abort.load())
        return EndEarly(true);
    FinishRun();
}

void ZynPredictionWorkerThread::FinishRun()
{
    m_runTimer.invalidate();
    ZynLogDebug(QStringLiteral("End <- PredictionThreadStart"));
    EmitFinished();
}

void ZynPredictionWorkerThread::GenerateMesh()
{
    try {
        MeshQueue();
    } catch (...) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("Background meshing stopped by an exception: %1")
                .arg(ExceptionText(std::current_exception())));
        // m_objectBeingMeshed is reset only after this handler, so it still names the object whose
        // meshing threw and its meshing flag can be taken back.
        if (ZynObject* object = m_objectBeingMeshed.load())
            object->SetMeshing(false);
    }
    // Reset before the signal, so a receiver that asks for the current object gets null. The
    // signal follows an empty queue, an abort and an exception alike.
    m_objectBeingMeshed.store(nullptr);
    emit AbortMeshProcess();
}

void ZynPredictionWorkerThread::MeshQueue()
{
    ZynLogDebug(QStringLiteral("Begin -> GenerateMesh"));
    while (!m_abortMeshing.load()) {
        ZynObject* object = nullptr;
        {
            // The object is published before the lock is released, so a thread that finds it gone
            // from the queue can already see it as being meshed. The lock ends with this block,
            // leaving the queue open to edits during the meshing.
            QMutexLocker locker(&m_queueMutex);
            if (m_meshQueue.isEmpty())
                break;
            object = m_meshQueue.takeFirst();
            m_objectBeingMeshed.store(object);
            object->SetMeshing(true);
        }
        // Cleared before the meshing, so a change flagged while it is under way is not wiped out
        // afterwards.
        object->SetGeometryChanged(false);
        if (m_steps)
            m_steps->GenerateObjectMesh(*this, object);
        else
            object->SetMeshing(false);
        // After an abort the object counts as not meshed, whatever the step achieved. The rest of
        // the queue stays, and the abort flag must be lowered through SetAbortMeshing before
        // another call takes anything from it.
        if (m_abortMeshing.load()) {
            object->SetMeshed(false);
            object->SetMeshing(false);
            break;
        }
    }
}

void ZynPredictionWorkerThread::AddtoMeshObjectList(ZynObject* object)
{
    // m_statusText is written directly below because SetStatusText locks this same non-recursive
    // mutex and would deadlock. Null and already queued objects are ignored.
    QMutexLocker locker(&m_queueMutex);
    ZynLogDebug(QStringLiteral("Begin -> AddtoMeshObjectList"));
    if (object && !m_meshQueue.contains(object)) {
        m_statusText
            = QStringLiteral("Adding Object ") + object->GetName() + QStringLiteral(" to Queued List");
        ZynLogDebug(m_statusText);
        m_meshQueue.append(object);
    }
    ZynLogDebug(QStringLiteral("End <- AddtoMeshObjectList"));
}

void ZynPredictionWorkerThread::RemoveFromMeshObjectList(ZynObject* object)
{
    QMutexLocker locker(&m_queueMutex);
    ZynLogDebug(QStringLiteral("Begin -> RemoveFromMeshObjectList"));
    // An object that MeshQueue has already taken is no longer found here, so its meshing goes on.
    if (object && m_meshQueue.contains(object)) {
        m_statusText
            = QStringLiteral("Removing Object ") + object->GetName() + QStringLiteral(" from Queued List");
        ZynLogDebug(m_statusText);
        m_meshQueue.removeOne(object);
    }
    ZynLogDebug(QStringLiteral("End <- RemoveFromMeshObjectList"));
}

QString ZynPredictionWorkerThread::GetStatusText() const
{
    QMutexLocker locker(&m_queueMutex);
    return m_statusText;
}

void ZynPredictionWorkerThread::SetStatusText(const QString& text)
{
    QMutexLocker locker(&m_queueMutex);
    m_statusText = text;
}

bool ZynPredictionWorkerThread::TakeFromMeshQueue(ZynObject* object)
{
    QMutexLocker locker(&m_queueMutex);
    return m_meshQueue.removeOne(object);
}

QList<ZynObject*> ZynPredictionWorkerThread::GetMeshObjectList()
{
    QMutexLocker locker(&m_queueMutex);
    return m_meshQueue;
}

QList<ZynObject*> ZynPredictionWorkerThread::TakeMeshObjectList()
{
    QMutexLocker locker(&m_queueMutex);
    return std::exchange(m_meshQueue, {});
}

void ZynPredictionWorkerThread::SetMeshObjectList(const QList<ZynObject*>& objects)
{
    // Replaces the whole queue as given, without the null and duplicate checks of
    // AddtoMeshObjectList.
    QMutexLocker locker(&m_queueMutex);
    m_meshQueue = objects;
}
