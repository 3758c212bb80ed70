// The prediction collects the sources of a flown array on its own thread
// while the GUI thread moves the array and rebuilds its model, as the
// properties and settings panels do during a run. Every collection must see
// one consistent system and keep what it saw. Run it under ThreadSanitizer
// (TARVEK_SANITIZE=thread) as well.
#include "tests/support/LoudSpeakerFixture.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/sources/ZynLoudspeakerSources.h"

#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestSourcesStress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void collectedTransformsStayPut();
    void collectWhileEditing();

private:
    ZynProject* m_project = nullptr;
    ZynSystemObject* m_system = nullptr;
};

void TestSourcesStress::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    QList<FixtureProduct> products;
    for (const char* name : { "Generic Frame", "Box" })
        products.append({ QString::fromLatin1(name), 1000.0, DistinctPoints(), true, true, QString() });
    WriteFixtureProducts(products);
    ZynRigConstraintsRegistry::ResetForTesting(RigTableText());
    ZynRigConstraintsRegistry::Initialize();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

// A flown array of a frame and two patched loudspeakers (two sources) in its layer.
void TestSourcesStress::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    m_project = project;
    ZynLayerDescription stage;
    stage.name = "Stage";
    QVERIFY(project->GetLayerManager()->CreateLayer(stage, std::string()));
    project->SetPredictionData(std::make_unique<ZynSplPredictionData>());

    const QStringList models { "Generic Frame", "Box", "Box" };
    std::vector<ZynLoudSpeakerElement> elements { { "Generic Frame", 0, false, "P", "1" },
        { "Box", 0, false, "P", "1" }, { "Box", 2, false, "P", "2" } };
    auto* array = new ZynFlownLoudSpeakerArray(
        std::make_unique<ZynSystemLoudSpeakerAnchor>("Fly", QString(), 0, 0, 5, 0, 0, 0, false, true, 0, 0),
        nullptr, std::move(elements), QMap<QString, int>());
    project->InsertFlownArray(array); // the scene object owns it from the insertion on
    const double position[3] = { 0, 0, 5 }, rotation[3] = { 0, 0, 0 };
    bool addToLayer = true;
    QVERIFY(project->AddLoudSpeaker(position, rotation, models, { 0, 0, 2 }, "Stage", true, "Fly", false,
        { true, true, true }, 0, 0, 0, {}, false, 0, 0, false, addToLayer, false, false));
    m_system = array->GetSystemObject();
    QVERIFY(m_system);
    m_system->BuildFlownArray();
}

void TestSourcesStress::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_project = nullptr;
    m_system = nullptr;
}

// The run keeps the transforms it collected: moving the system later does not
// move the sources it is computing with.
void TestSourcesStress::collectedTransformsStayPut()
{
    ZynPredictionWorkerThread worker;
    worker.SetProject(m_project);
    QVERIFY(ZynLoudspeakerSources(worker).CollectAllSources());
    QCOMPARE(worker.SourceTransforms().size(), 2);
    double before[3], after[3];
    worker.SourceTransforms()[0]->GetPosition(before);
    m_system->SetPosition(40, 0, 5);
    worker.SourceTransforms()[0]->GetPosition(after);
    QCOMPARE(after[0], before[0]);
}

void TestSourcesStress::collectWhileEditing()
{
    ZynProject* project = m_project;
    ZynSystemObject* system = m_system;
    ZynPredictionWorkerThread worker;
    worker.SetProject(project);
    std::atomic<bool> stop { false };
    std::atomic<int> collections { 0 };
    std::vector<int> misaligned; // the collecting thread's own until joined
    std::thread run([&] {
        while (!stop.load()) {
            ZynLoudspeakerSources sources(worker);
            sources.CollectAllSources();
            const int count = project->GetPredictionData()->Sources().size();
            if (count != 2 || worker.SourcePositions().size() != 3 * count
                || worker.SourceTransforms().size() != count)
                misaligned.push_back(count);
            ++collections;
        }
    });

    for (int i = 0; i < 400; ++i) {
        system->SetPosition(i % 7, -(i % 5), 5 + i % 3);
        system->UpdateElementPositions();
        if (i % 4 == 0)
            system->BuildFlownArray();
    }
    while (collections.load() < 5)
        std::this_thread::yield();
    stop.store(true);
    run.join();

    QVERIFY2(misaligned.empty(), qPrintable(QString::number(misaligned.size())));
}

QTEST_GUILESS_MAIN(TestSourcesStress)
#include "tst_sources_stress.moc"
