// The canvas as the engine sees it, without windows: what an update of the
// scene and the removal of pressure maps do to the project, what they ask of
// the windows, and the render batches and lock.
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynRenderBatch.h"
#include "view3d/ZynCanvasManager.h"

#include <vtkActor.h>
#include <vtkPolyData.h>
#include <vtkProp.h>

#include <QtTest>

#include <memory>
#include <thread>
#include <type_traits>
#include <utility>

namespace {

// Engine code cannot name an operation of the windows: the prop overload of
// RemovePropFromViews (once declared here and defined only by the window
// library) and the view commands belong to ZynCanvasWindows.
template <typename Canvas, typename = void> struct NamesPropRemoval : std::false_type
{
};
template <typename Canvas>
struct NamesPropRemoval<Canvas,
    std::void_t<decltype(std::declval<Canvas&>().RemovePropFromViews(std::declval<vtkProp*>()))>>
    : std::true_type
{
};
template <typename Canvas, typename = void> struct NamesZoomToExtents : std::false_type
{
};
template <typename Canvas>
struct NamesZoomToExtents<Canvas, std::void_t<decltype(std::declval<Canvas&>().ZoomToExtents())>>
    : std::true_type
{
};
static_assert(!NamesPropRemoval<ZynCanvasManager>::value);
static_assert(!NamesZoomToExtents<ZynCanvasManager>::value);

// Records what the canvas asks of its windows.
class WindowlessCanvas : public ZynCanvasManager
{
public:
    WindowlessCanvas() { SetInstanceForTesting(this); }
    ~WindowlessCanvas() override { SetInstanceForTesting(nullptr); }

    QStringList placed;
    QList<QStringList> mapsRemoved;
    int legendsHidden = 0;
    int renderPasses = 0;
    int reframes = 0;

protected:
    void PlaceObjectInWindows(ZynObject* object, bool grouped, bool) override
    {
        placed << object->GetGUID() + (grouped ? QStringLiteral(" grouped") : QString());
    }
    void RemovePressureMapActors(const QStringList& surfaceIds) override { mapsRemoved << surfaceIds; }
    void HideLegends() override { ++legendsHidden; }
    void RenderPass() override { ++renderPasses; }
    void ReframeDefaultViews() override { ++reframes; }
};

ZynProject* project()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// A map of surface `owner` in the project's results, shown in the four windows.
void addMap(const QString& owner)
{
    ZynSplPredictionData* record = project()->GetPredictionData();
    auto result = std::make_unique<ZynSplSurfaceResult>();
    result->polyData = vtkSmartPointer<vtkPolyData>::New();
    result->ownerGuid = owner;
    record->AddSurfaceResult(std::move(result));
    ZynPressureMapViewEntry entry;
    entry.actor = vtkSmartPointer<vtkActor>::New();
    entry.ownerGuid = owner;
    record->AddViewActors(entry, entry, entry, entry);
    record->SetMapsShown(true);
}

} // namespace

class TestCanvasInterface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sceneUpdateBringsObjectsUpToDate();
    void pressureMapsLeaveTheProject();
    void loadThreadClearWaitsForHandOver_data();
    void loadThreadClearWaitsForHandOver();
    void batchesAndLockHoldRenders();
    void batchEndsOnTheCanvasItBeganOn();

private:
    std::unique_ptr<WindowlessCanvas> m_canvas;
};

void TestCanvasInterface::initTestCase()
{
    ZynMachineKey::setKeyForTesting("canvas-interface-test");
    QVERIFY(ZynUISettings::GetInstance());
}

void TestCanvasInterface::init()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    m_canvas = std::make_unique<WindowlessCanvas>();
    m_canvas->SetActiveProject(project());
}

void TestCanvasInterface::cleanup()
{
    m_canvas.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestCanvasInterface::sceneUpdateBringsObjectsUpToDate()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    const QString id = project()->AddObject(request).id;
    ZynObject* object = project()->GetObject(id);
    QVERIFY(object);
    QVERIFY(!object->AreActorsCreated());

    m_canvas->UpdateScene(false, true, true);
    QVERIFY(object->AreActorsCreated());
    QVERIFY(object->GetActor());
    QCOMPARE(m_canvas->placed, QStringList { id });
    QCOMPARE(m_canvas->reframes, 1);
    QCOMPARE(m_canvas->renderPasses, 1);

    // Objects with actors are placed again only when the limits are checked.
    m_canvas->placed.clear();
    m_canvas->UpdateScene(false, false, true);
    QVERIFY(m_canvas->placed.isEmpty());
    QCOMPARE(m_canvas->reframes, 1);
    object->SetGrouped(true);
    m_canvas->UpdateScene(true, false, true);
    QCOMPARE(m_canvas->placed, QStringList { id + " grouped" });
}

void TestCanvasInterface::pressureMapsLeaveTheProject()
{
    ZynSplPredictionData* record = project()->GetPredictionData();
    QVERIFY(record);
    addMap("A");
    addMap("B");

    m_canvas->RemovePressureMap("A");
    QCOMPARE(m_canvas->mapsRemoved, QList<QStringList> { QStringList { "A" } });
    QCOMPARE(record->GetSurfaceResultCount(), 1);
    QVERIFY(record->IsMapsShown());
    QCOMPARE(m_canvas->legendsHidden, 0);

    // The last map gone, the legends hide.
    m_canvas->RemovePressureMaps({ "B" });
    QCOMPARE(record->GetSurfaceResultCount(), 0);
    QVERIFY(!record->IsMapsShown());
    QCOMPARE(m_canvas->legendsHidden, 1);

    addMap("C");
    m_canvas->mapsRemoved.clear();
    m_canvas->ClearPressureMap(false);
    QCOMPARE(m_canvas->mapsRemoved, QList<QStringList> { QStringList() });
    QVERIFY(!record->IsMapsShown());
    QCOMPARE(record->GetSurfaceResultCount(), 1);
    m_canvas->ClearPressureMap(true);
    QCOMPARE(record->GetSurfaceResultCount(), 0);

    // Without a project nothing is asked of the windows.
    m_canvas->ResetViews();
    m_canvas->mapsRemoved.clear();
    m_canvas->RemovePressureMap("C");
    m_canvas->ClearPressureMap(true);
    QVERIFY(m_canvas->mapsRemoved.isEmpty());
}

void TestCanvasInterface::loadThreadClearWaitsForHandOver_data()
{
    QTest::addColumn<QList<bool>>("asked");
    QTest::addColumn<bool>("resultsDropped");
    QTest::newRow("keep results") << QList<bool> { false, false } << false;
    QTest::newRow("one drops results") << QList<bool> { false, true, false } << true;
}

// A clear asked on the load thread neither touches the project being read nor
// queues anything for the canvas's thread; the hand-over does it once.
void TestCanvasInterface::loadThreadClearWaitsForHandOver()
{
    QFETCH(QList<bool>, asked);
    QFETCH(bool, resultsDropped);
    ZynSplPredictionData* record = project()->GetPredictionData();
    QVERIFY(record);
    addMap("A");

    std::thread load([this, asked] {
        for (const bool clearResults : asked)
            m_canvas->ClearPressureMap(clearResults);
    });
    load.join();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QVERIFY(m_canvas->mapsRemoved.isEmpty());
    QCOMPARE(m_canvas->legendsHidden, 0);
    QVERIFY(record->IsMapsShown());
    QCOMPARE(record->GetSurfaceResultCount(), 1);

    m_canvas->TakeOverLoadedProject();
    QCOMPARE(m_canvas->mapsRemoved, QList<QStringList> { QStringList() });
    QCOMPARE(m_canvas->legendsHidden, 1);
    QVERIFY(!record->IsMapsShown());
    QCOMPARE(record->GetSurfaceResultCount(), resultsDropped ? 0 : 1);

    // Done once: a later hand-over without a new request clears nothing.
    m_canvas->TakeOverLoadedProject();
    QCOMPARE(m_canvas->mapsRemoved.size(), 1);
}

void TestCanvasInterface::batchesAndLockHoldRenders()
{
    {
        ZynRenderBatch outer;
        {
            ZynRenderBatch inner;
            m_canvas->RenderViews();
            m_canvas->RenderViews();
            QVERIFY(m_canvas->IsRenderLocked());
        }
        m_canvas->RenderViews();
        QCOMPARE(m_canvas->renderPasses, 0);
    }
    QCOMPARE(m_canvas->renderPasses, 1);
    QVERIFY(!m_canvas->IsRenderLocked());

    m_canvas->SetRenderLock(true);
    m_canvas->RenderViews();
    m_canvas->UpdateScene(true, true, false);
    QCOMPARE(m_canvas->renderPasses, 1);
    QCOMPARE(m_canvas->reframes, 0);
    m_canvas->SetRenderLock(false);
    m_canvas->RenderViews();
    QCOMPARE(m_canvas->renderPasses, 2);
}

void TestCanvasInterface::batchEndsOnTheCanvasItBeganOn()
{
    // Another canvas takes over while a batch of the first is open (a new
    // window opens): the first renders what it held back, and holds no more.
    auto next = std::make_unique<WindowlessCanvas>();
    ZynCanvasManager::SetInstanceForTesting(m_canvas.get());
    {
        ZynRenderBatch batch;
        m_canvas->RenderViews();
        ZynCanvasManager::SetInstanceForTesting(next.get());
        next->RenderViews();
        QCOMPARE(m_canvas->renderPasses, 0);
        QCOMPARE(next->renderPasses, 1);
    }
    QCOMPARE(m_canvas->renderPasses, 1);
    QVERIFY(!m_canvas->IsRenderLocked());
    QVERIFY(!next->IsRenderLocked());

    // Back in use, the first canvas renders at once.
    next.reset();
    ZynCanvasManager::SetInstanceForTesting(m_canvas.get());
    m_canvas->RenderViews();
    QCOMPARE(m_canvas->renderPasses, 2);

    // A batch that outlives its canvas ends on none.
    {
        auto doomed = std::make_unique<WindowlessCanvas>();
        ZynRenderBatch batch;
        doomed.reset();
    }
    ZynCanvasManager::SetInstanceForTesting(m_canvas.get());
    m_canvas->RenderViews();
    QCOMPARE(m_canvas->renderPasses, 3);
}

QTEST_GUILESS_MAIN(TestCanvasInterface)
#include "tst_canvasinterface.moc"
