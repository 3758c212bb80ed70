// The data manager's first use races from eight threads before any project
// or prediction record exists; every caller gets the one instance.
#include "prediction/ZynPredictionDataManager.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"

#include <QtTest>

#include <array>
#include <atomic>
#include <thread>

// The main thread's own call comes after the joins, so the eight worker threads are the first
// users of the manager.
class TestManagerInstance : public QObject
{
    Q_OBJECT

private slots:
    void concurrentFirstUseCreatesOneInstance();
};

void TestManagerInstance::concurrentFirstUseCreatesOneInstance()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());

    // Threads start one after another, so each spins on this flag until all eight exist. Without
    // it an early thread could finish its call before the next one was created, and the calls
    // would hardly overlap.
    std::atomic<bool> go { false };
    std::array<ZynPredictionDataManager*, 8> seen {};
    std::array<std::thread, 8> threads;
    for (std::size_t i = 0; i < threads.size(); ++i)
        threads[i] = std::thread([&go, &seen, i] {
            while (!go.load())
                std::this_thread::yield();
            // Each thread writes only its own element, so the array needs no lock; the joins below
            // make the writes visible to the main thread.
            seen[i] = ZynPredictionDataManager::GetInstance();
        });
    go.store(true);
    for (std::thread& thread : threads)
        thread.join();

    ZynPredictionDataManager* first = ZynPredictionDataManager::GetInstance();
    QVERIFY(first);
    QCOMPARE(ZynPredictionDataManager::GetInstance(), first);
    for (ZynPredictionDataManager* manager : seen)
        QCOMPARE(manager, first);
    QVERIFY(first->GetCalculator());
}

QTEST_GUILESS_MAIN(TestManagerInstance)
#include "tst_manager_instance.moc"
