// Prediction worker on a real thread with faked steps: signals of a run, the
// wait for the mesh thread, cancel, failures, exceptions and the mesh queue.
#include "prediction/ZynPredictionWorkerThread.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionSteps.h"

#include <QFile>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <stdexcept>

namespace {

// Smallest concrete object for the mesh queue: it has a name and the base class's mesh flags, but
// builds no geometry.
class MeshObject : public ZynObject
{
public:
    explicit MeshObject(const QString& name) { SetName(name); }
    bool CreateGeometry() override { return true; }
    void Update(const QList<vtkRenderWindowInteractor*>&, bool) override { }
};

// Stands in for the real steps and lets a test choose where a run stalls, throws or fails. The
// switches are plain members, so set them before the thread starts or after it has been joined.
// The counters and meshingEntered are atomic because the test thread may read them while the
// worker writes.
class FakeSteps : public ZynPredictionSteps
{
public:
    bool CollectSelectedSources(ZynPredictionWorkerThread&) override { return false; }
    bool CollectAllSources(ZynPredictionWorkerThread& worker) override
    {
        ++collectCalls;
        // One source: three coordinates and one transform, which the first test expects to find in
        // the data manager after the run.
        worker.SourcePositions() << 1.0 << 2.0 << 3.0;
        worker.SourceTransforms().append(vtkSmartPointer<vtkTransform>::New());
        return true;
    }
    bool MeshListeningSurfaces(
        ZynPredictionWorkerThread& worker, ZynPredictionProgressCallback progress) override
    {
        // The callback takes pointers to these locals, which live only until this method returns.
        int percent = 50;
        QString text = QStringLiteral("Meshing");
        progress(&percent, &text);
        if (throwInMeshing)
            throw std::runtime_error("surface failure");
        // The result is stored before the wait for a cancel and before the pass runs, so cancelled
        // and failed runs have something to withdraw: their tests expect a count of 0.
        auto result = std::make_unique<ZynSplSurfaceResult>();
        result->layerName = QStringLiteral("Stage");
        worker.GetProject()->GetPredictionData()->AddSurfaceResult(std::move(result));
        if (slowMeshing) {
            meshingEntered.store(true);
            // Ends only on an abort request, so a test that sets slowMeshing must cancel the run
            // or the thread never finishes.
            while (!worker.IsAbortRequested())
                QThread::msleep(1);
        }
        return true;
    }
    // When it throws, neither flag has been touched, so clearing the meshing state is left to the
    // worker.
    void GenerateObjectMesh(ZynPredictionWorkerThread&, ZynObject* object) override
    {
        if (throwInObjectMesh)
            throw std::runtime_error("gmsh failure");
        object->SetMeshed(true);
        object->SetMeshing(false);
    }
    bool RunPrediction(ZynSplPredictionData&, ZynPredictionProgressCallback, bool, QString& error) override
    {
        ++runCalls;
        if (slowPass)
            QThread::msleep(20);
        // Assigned on success too: an empty text means the pass succeeded, so result and message
        // cannot disagree.
        error = runError;
        return runError.isEmpty();
    }

    std::atomic<int> collectCalls { 0 };
    std::atomic<int> runCalls { 0 };
    std::atomic<bool> meshingEntered { false };
    bool slowMeshing = false;
    bool slowPass = false;
    bool throwInMeshing = false;
    bool throwInObjectMesh = false;
    QString runError;
};

// A worker on its own thread; its signals are recorded on the test thread.
class WorkerRun : public QObject
{
public:
    // Takes over the shared pointer by move, so the body uses the member steps and not the emptied
    // argument. The worker is configured before it moves to the thread, while no other thread can
    // reach it.
    WorkerRun(ZynProject* project, std::shared_ptr<FakeSteps> fake, bool meshing = false)
        : steps(std::move(fake))
    {
        worker = new ZynPredictionWorkerThread;
        worker->SetProject(project);
        worker->SetModelViewPrediction(true);
        worker->SetSteps(steps);
        worker->moveToThread(&thread);
        // With this as the context object, which lives on the test thread, the lambdas are queued
        // to that thread. The event list and the progress count therefore need no lock, but they
        // change only while the test thread processes events.
        connect(worker, &ZynPredictionWorkerThread::Started, this, [this] { events << "Started"; });
        connect(worker, &ZynPredictionWorkerThread::Finished, this, [this] { events << "Finished"; });
        connect(
            worker, &ZynPredictionWorkerThread::AbortMeshProcess, this, [this] { events << "AbortMesh"; });
        connect(worker, &ZynPredictionWorkerThread::ErrorMessage, this,
            [this](const QString& text) { events << "Error:" + text; });
        connect(worker, &ZynPredictionWorkerThread::Progress, this,
            [this](double, const QString&) { ++progress; });
        // Either entry point runs on the worker's thread, since the worker has already been moved
        // there.
        if (meshing)
            connect(&thread, &QThread::started, worker, &ZynPredictionWorkerThread::GenerateMesh);
        else
            connect(&thread, &QThread::started, worker, &ZynPredictionWorkerThread::PredictionThreadStart);
    }
    ~WorkerRun() override
    {
        // The thread must have ended before its worker is deleted from this one. After Stop() both
        // calls have nothing left to do.
        thread.quit();
        thread.wait();
        delete worker;
    }
    // Ends the thread and delivers what it still sent.
    void Stop()
    {
        // Takes effect when the running slot returns to the event loop; it does not interrupt a
        // run.
        thread.quit();
        QVERIFY(thread.wait(5000));
        // Signals queued just before the thread ended are still pending here. Without this step a
        // surplus Finished would go unseen by the comparisons that follow.
        QCoreApplication::processEvents();
    }
    int Count(const QString& event) const { return events.count(event); }

    QThread thread;
    ZynPredictionWorkerThread* worker = nullptr;
    std::shared_ptr<FakeSteps> steps;
    QStringList events;
    int progress = 0;
};

// Returns the whole log, or nothing if it cannot be opened. The text builds up over the tests, so
// counts need a message that no other test writes.
QByteArray LogText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runEmitsStartedThenOneFinished();
    void waitsForTheMeshThreadAndRunsOnce();
    void cancelDuringMeshing();
    void cancelWhileWaitingForTheMeshThread();
    void failedPassReportsItsError();
    void exceptionInARunEndsItCleanly();
    void exceptionInObjectMeshing();
    void queueKeepsOneEntryPerObject();
    void statusTextWhileARunGoesOn();
    void responseKeysArePairs();

private:
    // Declared before the project so that it is destroyed after it; the properties mapper keeps
    // using the raw pointer handed over in initTestCase().
    std::unique_ptr<ZynPrimitiveProperties> m_properties;
    std::unique_ptr<ZynProject> m_project;
};

void TestWorker::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // The tests look for timing and end-of-run lines in the log, so debug output stays on except
    // where one test turns it off for a moment.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    m_properties = std::make_unique<ZynPrimitiveProperties>();
    ZynObjectPropertiesMapper::GetInstance()->SetCurrentProperties(m_properties.get());
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestWorker::init()
{
    m_project = std::make_unique<ZynProject>(nullptr);
    // The monitor is shared by the whole process, and two tests set it to busy; each test starts
    // from idle again.
    ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(true);
}

void TestWorker::cleanup()
{
    m_project.reset();
    // The cancel flag sits in a shared manager and outlives the run that set it, so it is cleared
    // before the next test.
    ZynPredictionDataManager::GetInstance()->ResetCancel();
}

void TestWorker::runEmitsStartedThenOneFinished()
{
    WorkerRun run(m_project.get(), std::make_shared<FakeSteps>());
    run.thread.start();
    QTRY_COMPARE(run.Count("Finished"), 1);
    // Joining the thread before comparing the events makes sure that a second Finished would be in
    // the list.
    run.Stop();
    QCOMPARE(run.events, QStringList({ "Started", "Finished" }));
    QCOMPARE(run.steps->runCalls.load(), 1);
    // The single report comes from the fake's meshing step.
    QCOMPARE(run.progress, 1);
    QVERIFY(!run.worker->IsEndedEarly());
    QCOMPARE(m_project->GetPredictionData()->GetSurfaceResultCount(), 1);
    QCOMPARE(ZynPredictionDataManager::GetInstance()->GetSourcePositions(), QVector<double>({ 1, 2, 3 }));
    QCOMPARE(ZynPredictionDataManager::GetInstance()->GetSourceTransforms().size(), 1);
    const QByteArray log = LogText();
    QVERIFY(log.contains("Time taken for Meshing: "));
    QVERIFY(log.contains("End <- PredictionThreadStart"));
}

void TestWorker::waitsForTheMeshThreadAndRunsOnce()
{
    ZynMeshThreadMonitor* monitor = ZynMeshThreadMonitor::GetInstance();
    monitor->SetMeshThreadIdle(false);
    WorkerRun run(m_project.get(), std::make_shared<FakeSteps>());
    // The start slot is entered twice: first by the thread's start, when it emits Started and
    // returns to wait, then by this signal, which lets it go on.
    connect(monitor, &ZynMeshThreadMonitor::meshThreadDeletedSuccessfully, run.worker,
        &ZynPredictionWorkerThread::PredictionThreadStart);
    run.thread.start();
    QTRY_COMPARE(run.Count("Started"), 1);
    // Gives a run that wrongly goes on time to show itself; the sources must still be uncollected
    // afterwards.
    QTest::qWait(50);
    QCOMPARE(run.events, QStringList({ "Started" }));
    QCOMPARE(run.steps->collectCalls.load(), 0);

    monitor->MeshThreadDeleted();
    QTRY_COMPARE(run.Count("Finished"), 1);
    // The run is over by now, so another notice from the monitor must not start it again.
    monitor->MeshThreadDeleted();
    QTest::qWait(50);
    run.Stop();
    QCOMPARE(run.events, QStringList({ "Started", "Finished" }));
    QCOMPARE(run.steps->collectCalls.load(), 1);
    disconnect(monitor, nullptr, run.worker, nullptr);
}

void TestWorker::cancelDuringMeshing()
{
    auto steps = std::make_shared<FakeSteps>();
    steps->slowMeshing = true;
    WorkerRun run(m_project.get(), steps);
    run.thread.start();
    QTRY_VERIFY(steps->meshingEntered.load());
    // Called directly from the test thread: the worker's own thread is busy in the meshing step
    // and would not deliver a queued call.
    run.worker->CancelPrediction();
    QTRY_COMPARE(run.Count("Finished"), 1);
    run.Stop();
    QCOMPARE(run.events, QStringList({ "Started", "Finished" }));
    QCOMPARE(steps->runCalls.load(), 0);
    QVERIFY(run.worker->IsEndedEarly());
    QCOMPARE(m_project->GetPredictionData()->GetSurfaceResultCount(), 0);
    // The request stays set after the run has ended; cleanup() clears it.
    QVERIFY(ZynPredictionDataManager::GetInstance()->IsCancelRequested());
}

void TestWorker::cancelWhileWaitingForTheMeshThread()
{
    ZynPredictionDataManager* manager = ZynPredictionDataManager::GetInstance();
    ZynMeshThreadMonitor* monitor = ZynMeshThreadMonitor::GetInstance();
    monitor->SetMeshThreadIdle(false);
    WorkerRun run(m_project.get(), std::make_shared<FakeSteps>());
    connect(monitor, &ZynMeshThreadMonitor::meshThreadDeletedSuccessfully, run.worker,
        &ZynPredictionWorkerThread::PredictionThreadStart);
    // Setting the run up clears a cancel left from an earlier run...
    manager->RequestCancel();
    run.worker->CancelPrediction();
    // One reset has to clear both the manager's request and the worker's own abort state, as the
    // next two checks show.
    run.worker->ResetCancel();
    QVERIFY(!manager->IsCancelRequested());
    QVERIFY(!run.worker->IsAbortRequested());
    run.thread.start();
    QTRY_COMPARE(run.Count("Started"), 1);

    // ...while one made as the run waits for the mesh thread ends the run.
    run.worker->CancelPrediction();
    // Lets the waiting run continue; it then has to notice the cancel before any pass is made.
    monitor->MeshThreadDeleted();
    QTRY_COMPARE(run.Count("Finished"), 1);
    run.Stop();
    disconnect(monitor, nullptr, run.worker, nullptr);
    QVERIFY(run.worker->IsEndedEarly());
    QCOMPARE(run.steps->runCalls.load(), 0);
    QVERIFY(manager->IsCancelRequested());
}

void TestWorker::failedPassReportsItsError()
{
    auto steps = std::make_shared<FakeSteps>();
    steps->runError = QStringLiteral("x.pol3d speaker file is not found.");
    WorkerRun run(m_project.get(), steps);
    run.thread.start();
    QTRY_COMPARE(run.Count("Finished"), 1);
    run.Stop();
    // The error arrives between Started and Finished, so a listener has the text before it learns
    // that the run is over.
    QCOMPARE(run.events, QStringList({ "Started", "Error:x.pol3d speaker file is not found.", "Finished" }));
    QVERIFY(run.worker->IsEndedEarly());
    QCOMPARE(m_project->GetPredictionData()->GetSurfaceResultCount(), 0);
}

void TestWorker::exceptionInARunEndsItCleanly()
{
    auto steps = std::make_shared<FakeSteps>();
    steps->throwInMeshing = true;
    WorkerRun run(m_project.get(), steps);
    run.thread.start();
    QTRY_COMPARE(run.Count("Finished"), 1);
    run.Stop();
    // No Error event is expected for an exception: its text goes to the log, and Finished is still
    // sent.
    QCOMPARE(run.events, QStringList({ "Started", "Finished" }));
    QVERIFY(run.worker->IsEndedEarly());
    const QByteArray log = LogText();
    const int at = log.indexOf("Prediction stopped by an exception: surface failure");
    QVERIFY(at > 0);
    // Level 0 line: written whatever the debug setting.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(false);
    // The steps still throw, so this run must write the same line with debug output off, which
    // brings the count to 2.
    WorkerRun again(m_project.get(), steps);
    again.thread.start();
    QTRY_COMPARE(again.Count("Finished"), 1);
    again.Stop();
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    QCOMPARE(LogText().count("Prediction stopped by an exception: surface failure"), 2);
}

void TestWorker::exceptionInObjectMeshing()
{
    auto steps = std::make_shared<FakeSteps>();
    steps->throwInObjectMesh = true;
    MeshObject first(QStringLiteral("Floor")), second(QStringLiteral("Balcony"));
    WorkerRun run(m_project.get(), steps, true);
    run.worker->SetMeshObjectList({ &first, &second });
    run.thread.start();
    // In a meshing run AbortMesh marks the end, after a failure as well as after an emptied queue.
    QTRY_COMPARE(run.Count("AbortMesh"), 1);
    run.Stop();
    QCOMPARE(run.events, QStringList({ "AbortMesh" }));
    QVERIFY(!first.IsMeshing());
    QCOMPARE(run.worker->GetObjectBeingMeshed(), nullptr);
    // The failed object has left the queue and the second one is still in it: an exception stops
    // the loop instead of moving on to the next object.
    QCOMPARE(run.worker->GetMeshObjectList(), QList<ZynObject*>({ &second }));

    // Without failures the queue is worked off.
    steps->throwInObjectMesh = false;
    WorkerRun rest(m_project.get(), steps, true);
    rest.worker->SetMeshObjectList({ &first, &second });
    rest.thread.start();
    QTRY_COMPARE(rest.Count("AbortMesh"), 1);
    rest.Stop();
    QVERIFY(first.IsMeshed() && second.IsMeshed());
    QVERIFY(rest.worker->GetMeshObjectList().isEmpty());
    // The loop is over: no object is being meshed any more.
    QCOMPARE(rest.worker->GetObjectBeingMeshed(), nullptr);
}

void TestWorker::queueKeepsOneEntryPerObject()
{
    // The name appears in no other test, so the log counts below belong to this one alone.
    MeshObject object(QStringLiteral("Queued Floor 7"));
    MeshObject other(QStringLiteral("Other"));
    // No thread is needed: the queue methods are called directly on the test thread.
    ZynPredictionWorkerThread worker;
    worker.AddtoMeshObjectList(&object);
    worker.AddtoMeshObjectList(&object);
    QCOMPARE(worker.GetMeshObjectList(), QList<ZynObject*>({ &object }));
    // The second add is neither queued nor logged, and the status text below repeats the logged
    // line.
    QCOMPARE(LogText().count("Adding Object Queued Floor 7 to Queued List"), 1);
    QCOMPARE(worker.GetStatusText(), QStringLiteral("Adding Object Queued Floor 7 to Queued List"));

    // An object that is not queued is ignored without a log line.
    worker.RemoveFromMeshObjectList(&other);
    QCOMPARE(LogText().count("Removing Object Other"), 0);
    worker.RemoveFromMeshObjectList(&object);
    QVERIFY(worker.GetMeshObjectList().isEmpty());
    QCOMPARE(LogText().count("Removing Object Queued Floor 7 from Queued List"), 1);
}

// The GUI thread reads the status text while runs write it (a race that
// ThreadSanitizer reports unless both sides take the worker's lock; several
// runs, since the sharing of the text's data orders some of the accesses).
void TestWorker::statusTextWhileARunGoesOn()
{
    auto steps = std::make_shared<FakeSteps>();
    // Makes the pass last at least 20 ms, so that the reading loop below overlaps with the run.
    steps->slowPass = true;
    for (int round = 0; round < 5; ++round) {
        WorkerRun run(m_project.get(), steps);
        std::atomic<bool> finished { false };
        // The loop below processes no events, so a queued connection would never set the flag. A
        // direct one sets it on the worker's thread, and relaxed ordering keeps the flag from
        // synchronising the two threads and so hiding a race on the text.
        connect(
            run.worker, &ZynPredictionWorkerThread::Finished, run.worker,
            [&finished] { finished.store(true, std::memory_order_relaxed); }, Qt::DirectConnection);
        run.thread.start();
        QString seen;
        while (!finished.load(std::memory_order_relaxed)) {
            seen = run.worker->GetStatusText();
            QThread::yieldCurrentThread();
        }
        run.Stop();
        QVERIFY(!run.worker->GetStatusText().isEmpty());
    }
}

// ("Amp1", "0") and ("Amp", "10") are different outputs.
void TestWorker::responseKeysArePairs()
{
    ZynPredictionWorkerThread worker;
    QCOMPARE(worker.FindResponseKey(QStringLiteral("Amp1"), QStringLiteral("0")), -1);
    // Joined together, both pairs would read "Amp10", so a lookup on the joined text would find
    // the wrong output here.
    worker.ResponseKeys().append({ QStringLiteral("Amp1"), QStringLiteral("0") });
    QCOMPARE(worker.FindResponseKey(QStringLiteral("Amp"), QStringLiteral("10")), -1);
    worker.ResponseKeys().append({ QStringLiteral("Amp"), QStringLiteral("10") });
    // The result is the position in the list, and appending the second pair leaves the first one's
    // position as it was.
    QCOMPARE(worker.FindResponseKey(QStringLiteral("Amp1"), QStringLiteral("0")), 0);
    QCOMPARE(worker.FindResponseKey(QStringLiteral("Amp"), QStringLiteral("10")), 1);
}

QTEST_GUILESS_MAIN(TestWorker)
#include "tst_worker.moc"
