// The background mesh queue without a window: one run for what is queued
// while it lasts, the order of the meshes, what a load holds back, removal,
// and what a closing project leaves to mesh.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/scene/ZynObject.h"
#include "prediction/ZynMeshQueue.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/tests/RecordingMeshSteps.h"
#include "tests/support/ProjectTestFakes.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <memory>

// Each test owns its queue on the stack, while the project manager and the thread monitor are
// process-wide, which is why init() and cleanup() put those back. Tests steer the worker with two
// semaphores of the recording steps: acquiring from started shows that a mesh step has begun, and
// permits released to gate let steps finish.
class TestMeshQueue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void meshTypeTwoStartsNothing();
    void objectsShareOneRun();
    void objectQueuedAsRunEndsIsMeshed();
    void loadHoldsObjectsBack();
    void removedObjectLeavesEveryQueue();
    void predictionRunHoldsTheQueue();
    void closingProjectKeepsWhatStaysOpen();

private:
    ZynProjectManager* manager() const { return ZynProjectManager::GetInstance(); }
    ZynProject* active() const { return manager()->GetActiveProject(); }
    // A queue with recording steps on a new active project that meshes faces.
    void start(ZynMeshQueue& queue)
    {
        // The steps go in before any object is added, so the first run already uses them. The mesh
        // type is set only on the project active at this moment; a project created later needs its
        // own setting, as closingProjectKeepsWhatStaysOpen() does.
        queue.SetSteps(m_steps);
        active()->GetSettings()->meshType = 0;
    }
    // The object lands in whichever project is active at the call, so the same helper fills a
    // second project once that has been created.
    ZynObject* rectangle(const char* name, double x)
    {
        return AddTestRectangle(active(), QString::fromLatin1(name), x, 0, 0, 4, 6);
    }

    // Replaced for each test and released only after cleanup() has closed the projects, so closing
    // still happens with the fake handler in place.
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Shared with the queue under test, so the fixture can read what was meshed after the run and
    // its thread are gone.
    std::shared_ptr<RecordingMeshSteps> m_steps;
};

void TestMeshQueue::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestMeshQueue::init()
{
    m_messages = std::make_unique<FakeMessageHandler>();
    m_steps = std::make_shared<RecordingMeshSteps>();
    // A test that fails halfway can leave projects behind; closing them first means each test
    // begins with exactly the one project created next.
    manager()->CloseAllProjects(false);
    QCOMPARE(manager()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // The idle flag lives in a singleton and would carry over from a run that an earlier test left
    // unfinished.
    ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(true);
}

void TestMeshQueue::cleanup()
{
    manager()->CloseAllProjects(false);
    m_steps.reset();
    m_messages.reset();
}

// Add() has to turn the object away before it creates a thread or a worker, and must not park it
// among the pending ones either, so all three are checked along with the idle flag.
void TestMeshQueue::meshTypeTwoStartsNothing()
{
    ZynMeshQueue queue;
    start(queue);
    ZynObject* floor = rectangle("Floor", 0);
    QVERIFY(floor);
    // Set after start(), which has just put the type to 0.
    active()->GetSettings()->meshType = 2;
    queue.Add(floor);
    QVERIFY(!queue.GetThread());
    QVERIFY(!queue.GetWorker());
    QVERIFY(queue.GetPending().isEmpty());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
    // Without a project (or an object) nothing is queued either.
    queue.SetProjectSource([] { return nullptr; });
    // Meshing is allowed again, so the null project source is the only thing left that can stop
    // the floor from being queued.
    active()->GetSettings()->meshType = 0;
    queue.Add(floor);
    queue.Add(nullptr);
    QVERIFY(!queue.GetThread());
}

void TestMeshQueue::objectsShareOneRun()
{
    ZynMeshQueue queue;
    start(queue);
    ZynProject* project = active();
    ZynObject* pending = rectangle("Pending", 0);
    ZynObject* first = rectangle("First", 10);
    ZynObject* second = rectangle("Second", 20);
    QVERIFY(pending && first && second);
    // Objects already pending are taken into the next run ahead of the one whose Add() starts it,
    // hence the expected order pending, first, second.
    queue.SetPending({ pending });

    // The spy is connected before the run starts so that the end of the thread cannot be missed.
    QSignalSpy deleted(
        ZynMeshThreadMonitor::GetInstance(), &ZynMeshThreadMonitor::meshThreadDeletedSuccessfully);
    queue.Add(first);
    QThread* thread = queue.GetThread();
    QVERIFY(thread);
    QVERIFY(!ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
    // From here the worker is inside the first mesh step and stays there until the gate opens, so
    // the steps that follow are certain to happen during the run.
    QVERIFY(m_steps->started.tryAcquire(1, 5000));

    // While the run lasts, a new object joins its queue and a project switch
    // does not reach the running worker.
    queue.Add(second);
    QCOMPARE(queue.GetThread(), thread);
    // The new project becomes the active one, yet the worker keeps the project it was started
    // with.
    QCOMPARE(manager()->CreateProject(QString()), int(ZynProjectManager::Created));
    QVERIFY(active() != project);
    QCOMPARE(queue.GetWorker()->GetProject(), project);

    // One permit for each of the three objects; with fewer, the run would stay blocked and the
    // wait below would time out.
    m_steps->gate.release(3);
    // The waiting macro runs the event loop, which lets the main thread handle the end of the
    // worker thread.
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, 5000);
    QVERIFY(!queue.GetThread());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
    QCOMPARE(m_steps->Meshed(), (QList<ZynObject*> { pending, first, second }));
    for (ZynProject* meshedFor : m_steps->projects)
        QCOMPARE(meshedFor, project);
}

// Covers the gap between the worker running out of objects and the main thread learning that the
// thread has ended. An object added in that gap finds a thread that still exists but takes no more
// work by itself, and it must not be lost.
void TestMeshQueue::objectQueuedAsRunEndsIsMeshed()
{
    ZynMeshQueue queue;
    start(queue);
    ZynObject* first = rectangle("First", 0);
    ZynObject* late = rectangle("Late", 10);
    QVERIFY(first && late);
    QSignalSpy deleted(
        ZynMeshThreadMonitor::GetInstance(), &ZynMeshThreadMonitor::meshThreadDeletedSuccessfully);

    queue.Add(first);
    QVERIFY(m_steps->started.tryAcquire(1, 5000));
    // The second permit is for the late object, which can then pass the gate without another
    // release.
    m_steps->gate.release(2);
    // The worker has found its queue empty; its thread's end is still queued
    // on this (blocked) event loop when the next object arrives.
    ZynPredictionWorkerThread* worker = queue.GetWorker();
    QElapsedTimer timer;
    timer.start();
    // Sleeping is deliberate: a QTRY macro would process events, deliver the thread's end and
    // close the very gap this test needs. The time limit keeps a stuck worker from hanging the
    // test.
    while (worker->GetObjectBeingMeshed() && timer.elapsed() < 5000)
        QThread::msleep(5);
    QVERIFY(!worker->GetObjectBeingMeshed());
    // The thread is still registered, which proves that its end has not been handled yet when the
    // late object is added.
    QVERIFY(queue.GetThread());
    queue.Add(late);

    QTRY_COMPARE_WITH_TIMEOUT(m_steps->Meshed(), (QList<ZynObject*> { first, late }), 5000);
    // One deletion signal is expected for both objects together.
    QTRY_COMPARE_WITH_TIMEOUT(deleted.count(), 1, 5000);
    QVERIFY(!queue.GetThread());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
}

void TestMeshQueue::loadHoldsObjectsBack()
{
    ZynMeshQueue queue;
    start(queue);
    ZynObject* floor = rectangle("Floor", 0);
    ZynObject* wall = rectangle("Wall", 10);
    QVERIFY(floor && wall);
    bool loading = true;
    // The check captures the flag by reference, so the test can begin and end a load just by
    // changing the variable.
    queue.SetLoadCheck([&loading] { return loading; });

    // Held once each, in order; nothing runs while the load lasts.
    queue.Add(floor);
    queue.Add(wall);
    // Adding the floor a second time neither duplicates it nor moves it behind the wall.
    queue.Add(floor);
    QVERIFY(!queue.GetThread());
    QCOMPARE(queue.GetHeldByLoad(), (QList<ZynObject*> { floor, wall }));

    loading = false;
    // Changing the flag tells the queue nothing; the held objects enter a run through this call.
    queue.AddHeldByLoad();
    QVERIFY(queue.GetHeldByLoad().isEmpty());
    QVERIFY(queue.GetThread());
    m_steps->gate.release(2);
    QTRY_VERIFY_WITH_TIMEOUT(!queue.GetThread(), 5000);
    QCOMPARE(m_steps->Meshed(), (QList<ZynObject*> { floor, wall }));

    // A failed load drops what it held.
    loading = true;
    queue.Add(floor);
    queue.DropHeldByLoad();
    loading = false;
    // With the load over, this call would start a run if the floor were still held, so the missing
    // thread shows that the drop worked.
    queue.AddHeldByLoad();
    QVERIFY(!queue.GetThread());
}

// Puts one object in each place the queue can keep it: being meshed, waiting in the worker's list,
// pending, and held by a load. Remove() has to find the last three wherever they are, while the
// run on the first goes on.
void TestMeshQueue::removedObjectLeavesEveryQueue()
{
    ZynMeshQueue queue;
    start(queue);
    ZynObject* busy = rectangle("Busy", 0);
    ZynObject* waiting = rectangle("Waiting", 10);
    ZynObject* pending = rectangle("Pending", 20);
    ZynObject* held = rectangle("Held", 30);
    QVERIFY(busy && waiting && pending && held);
    queue.Add(busy);
    QVERIFY(m_steps->started.tryAcquire(1, 5000));
    queue.Add(waiting);
    // The object being meshed has already left the worker's list, so only the waiting one shows up
    // here.
    QCOMPARE(queue.GetWorker()->GetMeshObjectList(), QList<ZynObject*> { waiting });
    // Set after the run has started, because Add() would otherwise take the pending object into
    // that run.
    queue.SetPending({ pending });
    bool loading = true;
    queue.SetLoadCheck([&loading] { return loading; });
    queue.Add(held);
    loading = false;

    // Marked as meshed first, so the later check proves that Remove() clears the flag and not
    // merely that it was never set.
    waiting->SetMeshed(true);
    for (ZynObject* object : { waiting, pending, held })
        queue.Remove(object);
    queue.Remove(nullptr);
    QVERIFY(queue.GetWorker()->GetMeshObjectList().isEmpty());
    QVERIFY(!waiting->IsMeshed());
    QVERIFY(queue.GetPending().isEmpty());
    QVERIFY(queue.GetHeldByLoad().isEmpty());
    // A single permit is enough because only the busy object is left; one that had escaped removal
    // would also appear in the meshed list.
    m_steps->gate.release(1);
    QTRY_VERIFY_WITH_TIMEOUT(!queue.GetThread(), 5000);
    QCOMPARE(m_steps->Meshed(), QList<ZynObject*> { busy });
}

void TestMeshQueue::predictionRunHoldsTheQueue()
{
    ZynMeshQueue queue;
    start(queue);
    ZynObject* floor = rectangle("Floor", 0);
    QVERIFY(floor);
    // This worker is never started. It only has to exist, so that its object list can be inspected
    // without a thread emptying it.
    ZynPredictionWorkerThread prediction(nullptr);
    // As soon as the source returns a worker, Add() gives the object to that worker's list instead
    // of starting a thread of its own, and Remove() looks there too.
    queue.SetPredictionWorkerSource([&prediction] { return &prediction; });

    queue.Add(floor);
    QVERIFY(!queue.GetThread());
    QCOMPARE(prediction.GetMeshObjectList(), QList<ZynObject*> { floor });
    queue.Remove(floor);
    QVERIFY(prediction.GetMeshObjectList().isEmpty());
}

void TestMeshQueue::closingProjectKeepsWhatStaysOpen()
{
    ZynMeshQueue queue;
    start(queue);
    ZynProject* kept = active();
    ZynObject* first = rectangle("First", 0);
    ZynObject* second = rectangle("Second", 10);
    QVERIFY(first && second);
    queue.Add(first);
    QVERIFY(m_steps->started.tryAcquire(1, 5000));
    queue.Add(second);

    // Another project's object joins the running queue; that project closes.
    QCOMPARE(manager()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* closing = active();
    QVERIFY(closing != kept);
    // start() set the type on the first project only, so the new one needs it before its object
    // can be queued.
    closing->GetSettings()->meshType = 0;
    ZynObject* gone = rectangle("Gone", 0);
    QVERIFY(gone);
    queue.Add(gone);
    // The project returned is the one whose run was interrupted, not the active one, so the caller
    // knows which run to start again after the close.
    QCOMPARE(queue.StopBeforeClose(false), kept);
    QVERIFY(!queue.GetThread());
    QVERIFY(!queue.GetWorker());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
    // The interrupted object and the one still queued stay; the closing
    // project's goes.
    QCOMPARE(queue.GetPending(), (QList<ZynObject*> { first, second }));
    manager()->CloseProject(QString(), true);
    // The restart needs no new Add(): the run takes its objects from the pending list that the
    // stop left behind.
    QVERIFY(queue.StartRun(kept));
    QVERIFY(m_steps->started.tryAcquire(1, 5000));
    m_steps->gate.release(2);
    QTRY_VERIFY_WITH_TIMEOUT(!queue.GetThread(), 5000);
    // The first object appears twice because its interrupted attempt was recorded as well: once
    // before the stop, once after the restart, then the second object.
    QCOMPARE(m_steps->Meshed(), (QList<ZynObject*> { first, first, second }));
    for (ZynProject* meshedFor : m_steps->projects)
        QCOMPARE(meshedFor, kept);

    // Closing every project ends the run at once and keeps nothing.
    queue.Add(second);
    QVERIFY(m_steps->started.tryAcquire(1, 5000));
    // Null here means that no project is left to resume, in contrast to the partial close above.
    QVERIFY(!queue.StopBeforeClose(true));
    QVERIFY(!queue.GetThread());
    QVERIFY(queue.GetPending().isEmpty());
    QVERIFY(ZynMeshThreadMonitor::GetInstance()->IsMeshThreadIdle());
}

QTEST_MAIN(TestMeshQueue)
#include "tst_meshqueue.moc"
