// Renders per user operation on the real main window: a venue of mixed
// geometry on three layers, two flown systems and a microphone; each
// operation renders every view at most once (the views show the state once,
// after the operation; a view whose size changes is redrawn once more by Qt
// at its new size), and one that changes what the shown windows draw renders
// each of them exactly once. The render counts of each operation and the timings
// of a layer of 200 cuboids are printed for comparison with
// TARVEK_RENDER_BATCH=off.
#include "LogReader.h"
#include "MainWindowFixture.h"
#include "SpeakerWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/tests/SystemFixture.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynHomePageViewPorts.h"
#include "view3d/ZynModelSpaceView.h"
#include "view3d/ZynModelSpaceWidget.h"

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkNew.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A small drawing: one line on layer "0".
const QByteArray kDrawing = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1.0\n20\n2.0\n30\n0.0\n11\n"
                            "30.0\n21\n22.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n";

// The canvas looks these previews up by name. In renderCounts they follow the viewports, so an
// index of ViewCount or more in its result is a preview.
const char* const kPreviews[]
    = { "PreviewForBeamControl", "PreviewForObjectSettings", "PreviewForObjectInsert" };

} // namespace

// Every data row gets a new window and venue from init, so a row does not see the changes of the
// one before. The application data folder is the exception: it is shared by the whole run.
class TestRenders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void oneRenderPerViewAndOperation_data();
    void oneRenderPerViewAndOperation();
    void largeLayerLockAndVisibility();

private:
    // One data row. The renders caused by `prepare` are not counted, because rendersOf takes its
    // first counts after it has waited for quiet views. Both functions take the test object as an
    // argument, since the table is built in a static function that has no `this`.
    struct Operation
    {
        // Serves as the tag of the data row and as the label of the printed render counts.
        const char* name;
        std::function<void(TestRenders&)> prepare;
        std::function<void(TestRenders&)> run;
        // The operation changes what every shown window draws: each renders
        // once (not only at most once).
        bool showsChange = false;
    };
    static const std::vector<Operation>& Operations();

    // Asked from the window on each call, because operations such as "new project" or "open
    // project" change which project is active; a pointer kept from before would refer to the wrong
    // one.
    ZynProject* project() const { return m_window->GetActiveProject(); }
    ZynLayerManager* layers() const { return project()->GetLayerManager(); }
    void buildVenue();
    ZynObject* addGeometry(ZYN_OBJECT_TYPE type, double x, const std::string& layer);
    ZynSystemObject* addFlown(const QString& name, double x, const std::string& layer);
    void pick(const QList<ZynObject*>& objects);
    QString saveVenue();
    void waitForLoad();
    // Every view of the canvas with its render count.
    std::vector<std::pair<ZynModelSpaceView*, int>> renderCounts() const;
    // Settles queued work, runs `operation`, settles again; the renders of
    // each view in between (those after the operation returned too), printed
    // under `name`.
    struct Renders
    {
        QString view;
        // Counted from the quiet state before the operation to the quiet state after it, so
        // renders that were queued and came late are included.
        int count;
        // Its size changed: Qt redraws it once more at the new size.
        bool resized;
        // A viewport window shown before the operation.
        bool shownWindow;
    };
    std::vector<Renders> rendersOf(const char* name, const std::function<void()>& operation);
    // The views of `renders` that rendered more than once (twice when
    // resized), as texts.
    static QStringList Excess(const std::vector<Renders>& renders);

    // Venue.tarvek and hall.dxf are written here under fixed names and stay until the run ends.
    QTemporaryDir m_appData;
    // Supplies the mesh that buildVenue hands to the microphone.
    vtkNew<vtkCubeSource> m_cube;
    // Declared before m_window, so it is destroyed after it: the window never outlives the message
    // handler, which is the order cleanup keeps too.
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
    // Not owned: the objects belong to the venue's project. Indices 0 to 8 lie on "Stage" and 9 to
    // 17 on "Hall". The rows read the list in their prepare steps, while the venue is still as it
    // was built.
    std::vector<ZynObject*> m_geometry;
};

void TestRenders::initTestCase()
{
    StartSpeakerWindowTestCase(m_appData.path());
    // A VTK source has no geometry in its output until the pipeline has run, so this must come
    // before the first GetOutput in buildVenue.
    m_cube->Update();
}

void TestRenders::init()
{
    QVERIFY(ShowSpeakerWindow(m_messages, m_window));
    // The pointers of the previous row refer to a project of a window that is gone. The list must
    // also be empty because addGeometry derives the y position from its size.
    m_geometry.clear();
    buildVenue();
}

void TestRenders::cleanup()
{
    // The window goes first, while m_messages is still held.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

// Adds the object through a request and looks it up again by the returned id. If the lookup gives
// null, nothing is recorded, and the QVERIFY in buildVenue reports it.
ZynObject* TestRenders::addGeometry(ZYN_OBJECT_TYPE type, double x, const std::string& layer)
{
    ZynAddObjectRequest request;
    request.type = type;
    request.x = x;
    // Cycles through 0, 4 and 8 with the number of objects so far: the fifth object finds four in
    // the list, 4 % 3 is 1, so y is 4.
    request.y = double(m_geometry.size() % 3) * 4.0;
    request.layerName = layer;
    request.defaultName = true;
    ZynObject* object = project()->GetObject(project()->AddObject(request).id);
    if (object)
        m_geometry.push_back(object);
    return object;
}

ZynSystemObject* TestRenders::addFlown(const QString& name, double x, const std::string& layer)
{
    return AddTestFlownSystem(project(), name, x, layer);
}

// A QVERIFY that fails in here returns from this helper, not from init, but the failure is still
// recorded for the running test.
void TestRenders::buildVenue()
{
    // With the layer that the project already has, these make the four layers that the "open
    // project" row expects after loading.
    for (const char* name : { "Stage", "Hall", "Speakers" }) {
        ZynLayerDescription description;
        description.name = name;
        QVERIFY(layers()->CreateLayer(description, layers()->GetCurrentLayerName()));
    }
    const ZYN_OBJECT_TYPE kinds[]
        = { ZYN_CUBOID, ZYN_CYLINDER, ZYN_RECTANGLE, ZYN_HALF_OCTAGON, ZYN_TRAPEZOID, ZYN_ELLIPSE };
    // Three objects of each kind, 5 apart from x = -40 to x = 45. Both layers hold all six kinds:
    // "Stage" gets the six and then the first three again, "Hall" the last three and then the six.
    for (int i = 0; i < 18; ++i)
        QVERIFY(addGeometry(kinds[i % 6], -40.0 + 5.0 * i, i < 9 ? "Stage" : "Hall"));
    QVERIFY(addFlown(QStringLiteral("Fly L"), -10.0, "Speakers"));
    QVERIFY(addFlown(QStringLiteral("Fly R"), 10.0, "Speakers"));
    QVERIFY(AddTestMicrophone(project(), QStringLiteral("Mic 1"), 20.0, m_cube->GetOutput()));
    // Brings the finished venue into the views before anything is measured, so its first drawing
    // is not charged to an operation.
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
}

void TestRenders::pick(const QList<ZynObject*>& objects)
{
    // The old selection is cleared first, so that afterwards exactly `objects` are picked.
    project()->SetPickedObjectIds({});
    for (ZynObject* object : objects)
        project()->AddPickedObject(object->GetGUID(), false);
}

// Returns an empty string on failure instead of using QVERIFY, which expands to a plain `return;`
// and does not compile in a function with a result. The caller checks the path.
QString TestRenders::saveVenue()
{
    const QString path = QDir(m_appData.path()).filePath(QStringLiteral("Venue.tarvek"));
    if (!ZynProjectManager::GetInstance()->SaveProject(path, false, false))
        return QString();
    return path;
}

void TestRenders::waitForLoad()
{
    // Polls while events are processed, so the load can finish on this thread, for at most 30
    // seconds. A timeout leaves just this function; the test function notices it through
    // currentTestFailed.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 30000);
}

// The order is fixed, viewports first and previews after them, because rendersOf matches its
// snapshots by index.
std::vector<std::pair<ZynModelSpaceView*, int>> TestRenders::renderCounts() const
{
    std::vector<std::pair<ZynModelSpaceView*, int>> counts;
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (int i = 0; i < ZynCanvasManager::ViewCount; ++i) {
        ZynModelSpaceView* view = canvas->GetModelSpaceWidget(i)->GetView();
        counts.emplace_back(view, view->GetRenderCount());
    }
    for (const char* name : kPreviews) {
        ZynModelSpaceView* view = canvas->GetPreview(QString::fromLatin1(name));
        counts.emplace_back(view, view->GetRenderCount());
    }
    return counts;
}

std::vector<TestRenders::Renders> TestRenders::rendersOf(
    const char* name, const std::function<void()>& operation)
{
    // Queued work and repaints settle first: no view renders for 100 ms.
    auto settle = [this] {
        auto counts = renderCounts();
        // At most 30 rounds, about 3 seconds: a view that keeps rendering cannot hang the test,
        // and its high count then shows up in the result.
        for (int i = 0; i < 30; ++i) {
            QTest::qWait(100);
            const auto now = renderCounts();
            if (now == counts)
                break;
            counts = now;
        }
        return counts;
    };
    const auto before = settle();
    // Taken after the views have settled and compared after the second settling, so a resize that
    // arrives late is found as well.
    std::vector<QSize> sizes;
    for (const auto& entry : before)
        sizes.push_back(entry.first->size());
    operation();
    // Read the moment the operation returns, to tell direct renders from queued ones. With counts
    // of 5 before, 6 here and 7 after settling, the line prints "=2 (1 later)".
    const auto during = renderCounts();
    const auto after = settle();
    std::vector<Renders> renders;
    QStringList line;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const QString view = before[i].first->GetViewName().isEmpty()
            ? QStringLiteral("Viewport %1").arg(i + 1)
            : before[i].first->GetViewName();
        const int count = after[i].second - before[i].second;
        const bool shownWindow = i < std::size_t(ZynCanvasManager::ViewCount) && before[i].first->isVisible();
        renders.push_back({ view, count, before[i].first->size() != sizes[i], shownWindow });
        line << QStringLiteral("%1=%2 (%3 later%4)")
                    .arg(view)
                    .arg(count)
                    .arg(after[i].second - during[i].second)
                    .arg(before[i].first->size() != sizes[i] ? QStringLiteral(", resized") : QString());
    }
    qInfo().noquote() << QStringLiteral("renders of %1: %2").arg(QString::fromLatin1(name), line.join(", "));
    return renders;
}

QStringList TestRenders::Excess(const std::vector<Renders>& renders)
{
    QStringList excess;
    for (const Renders& entry : renders) {
        // Two renders pass for a view whose size differs before and after the operation; for any
        // other view two renders are already reported.
        if (entry.count > (entry.resized ? 2 : 1))
            excess << QStringLiteral("%1 rendered %2 times").arg(entry.view).arg(entry.count);
    }
    return excess;
}

// Built once, on the first call, and shared by the data function and the test, so the row index
// means the same operation in both. The lambdas capture plain values, never a test object, and can
// therefore be kept for the whole run.
const std::vector<TestRenders::Operation>& TestRenders::Operations()
{
    using T = TestRenders;
    auto nothing = [](T&) {};
    // Capturing the bare pointer is sound because the layer names passed in are string literals,
    // which live as long as the program.
    auto toggleLock = [](const char* layer) {
        return [layer](T& t) { t.layers()->ToggleLayerLock(layer, false, false, std::string()); };
    };
    auto toggleVisibility = [](const char* layer) {
        return [layer](T& t) { t.layers()->ToggleLayerVisibility(layer, false, false, std::string()); };
    };
    // `count` is not checked against m_geometry; the largest used is 3 of the 18 objects, all of
    // them on "Stage".
    auto pickFirst = [](int count) {
        return [count](T& t) {
            QList<ZynObject*> objects;
            for (int i = 0; i < count; ++i)
                objects << t.m_geometry[std::size_t(i)];
            t.pick(objects);
        };
    };
    // A toggle has no target state, so "layer unlock" and "layer show" make the same toggle in
    // `prepare` and measure the way back. The two colour rows set showsChange; the other rows are
    // held to the upper limit alone.
    static const std::vector<Operation> operations {
        { "layer unlock", toggleLock("Stage"), toggleLock("Stage") },
        { "layer lock", nothing, toggleLock("Hall") },
        { "layer hide", nothing, toggleVisibility("Stage") },
        { "layer show", toggleVisibility("Stage"), toggleVisibility("Stage") },
        { "layer hide in four windows",
            [](T&) {
                // The layout changes in `prepare`, so the resizing and first drawing of the extra
                // windows are over before counting begins.
                ZynCanvasManager::GetInstance()->GetViewportPanel()->SetViewportLayout(ZYN_VIEWPORT_ALL);
            },
            toggleVisibility("Hall") },
        { "layer colour", nothing,
            [](T& t) { t.layers()->SetLayerColour(t.layers()->GetLayerByName("Hall"), QColor(200, 40, 40)); },
            true },
        { "layer colour in four windows",
            [](T&) {
                ZynCanvasManager::GetInstance()->GetViewportPanel()->SetViewportLayout(ZYN_VIEWPORT_ALL);
            },
            [](T& t) {
                t.layers()->SetLayerColour(t.layers()->GetLayerByName("Stage"), QColor(40, 200, 40));
            },
            true },
        { "layer removal", nothing, [](T& t) { t.layers()->RemoveLayer("Hall"); } },
        { "new project", nothing, [](T& t) { t.m_window->CreateNewProject(); } },
        { "open project",
            [](T& t) {
                const QString path = t.saveVenue();
                QVERIFY(!path.isEmpty());
                // The measured step triggers the first action of the recent files menu, so the
                // path must be in the list before the menu is updated from it.
                ZynUISettings::GetInstance()->AddToRecentList(path);
                t.m_window->UpdateRecentFileMenu(false);
            },
            [](T& t) {
                t.m_window->GetForm()->menu_Open_Recent->actions().front()->trigger();
                // Waiting inside the operation counts the renders of the load with it, and the
                // comparisons below need the loaded project.
                t.waitForLoad();
                QCOMPARE(t.project()->GetLayerManager()->GetLayerCount(), 4);
                // The venue's loudspeakers come back with it.
                QCOMPARE(t.project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).size(), 2);
            } },
        { "switch project", [](T& t) { t.m_window->CreateNewProject(); },
            [](T& t) {
                t.m_window->onActionProject1Triggered();
                t.waitForLoad();
                // The project made in `prepare` was not given this layer, so finding it shows that
                // the venue is active again.
                QVERIFY(t.project()->GetLayerManager()->GetLayerByName("Stage"));
            } },
        { "close project", [](T& t) { t.m_window->CreateNewProject(); },
            [](T& t) { t.m_window->CloseProject(false); } },
        { "delete", pickFirst(3), [](T& t) { t.m_window->onActionDeleteTriggered(); } },
        { "undo",
            [](T& t) {
                t.pick({ t.m_geometry[0], t.m_geometry[1] });
                t.m_window->onActionDeleteTriggered();
            },
            [](T& t) { t.m_window->onActionUndoTriggered(); } },
        { "redo",
            [](T& t) {
                t.pick({ t.m_geometry[0], t.m_geometry[1] });
                t.m_window->onActionDeleteTriggered();
                // Redo needs something undone, so the deletion and its undo both happen before the
                // measurement.
                t.m_window->onActionUndoTriggered();
            },
            [](T& t) { t.m_window->onActionRedoTriggered(); } },
        { "paste",
            [](T& t) {
                t.pick({ t.m_geometry[0], t.m_geometry[1] });
                t.m_window->onActionCopyTriggered();
            },
            [](T& t) { t.m_window->onActionPasteTriggered(); } },
        { "duplicate", pickFirst(2), [](T& t) { t.m_window->onActionDuplicateTriggered(); } },
        { "group", pickFirst(2), [](T& t) { t.m_window->onActionGroupTriggered(); } },
        { "ungroup",
            [](T& t) {
                t.pick({ t.m_geometry[0], t.m_geometry[1] });
                t.m_window->onActionGroupTriggered();
            },
            [](T& t) { t.m_window->onActionExplodeTriggered(); } },
        { "object settings", nothing,
            [](T& t) { t.m_window->onFlownLSAdvancedSettingsButtonClicked(true, QStringLiteral("Fly L")); } },
        { "advanced properties", pickFirst(1), [](T& t) { t.m_window->ShowAdvancedProperties(); } },
        { "project settings", nothing, [](T& t) { t.m_window->ApplyProjectSettings(false, false, false); } },
        { "prediction clearing", nothing, [](T& t) { t.m_window->OnClearButtonClicked(); } },
        { "drawing import",
            [](T& t) {
                QVERIFY(writeFile(QDir(t.m_appData.path()).filePath(QStringLiteral("hall.dxf")), kDrawing));
            },
            [](T& t) {
                t.m_window->LoadDXFFile(
                    QDir(t.m_appData.path()).filePath(QStringLiteral("hall.dxf")), true, false);
            } },
    };
    return operations;
}

void TestRenders::oneRenderPerViewAndOperation_data()
{
    // The column holds an index, which QtTest stores without a registered metatype; a struct with
    // functions would need one.
    QTest::addColumn<int>("row");
    const auto& operations = Operations();
    for (std::size_t i = 0; i < operations.size(); ++i)
        QTest::newRow(operations[i].name) << int(i);
}

void TestRenders::oneRenderPerViewAndOperation()
{
    QFETCH(int, row);
    const Operation& operation = Operations()[std::size_t(row)];
    operation.prepare(*this);
    // A failing QVERIFY inside the `prepare` lambda leaves the lambda and nothing more. Without
    // this test the operation would run on a half-prepared venue.
    if (QTest::currentTestFailed())
        return;
    const LogReader log;
    const auto renders = rendersOf(operation.name, [&] { operation.run(*this); });
    if (QTest::currentTestFailed())
        return;
    const QStringList excess = Excess(renders);
    QVERIFY2(excess.isEmpty(), qPrintable(excess.join(QStringLiteral("; "))));
    for (const Renders& entry : renders) {
        // The lower limit: together with the check above, a shown viewport of unchanged size must
        // have rendered exactly once.
        if (operation.showsChange && entry.shownWindow)
            QVERIFY2(entry.count >= 1, qPrintable(entry.view + QStringLiteral(" did not render")));
    }
    // Objects whose properties wait for their actors are not reported.
    for (const QString& line : log.Lines())
        QVERIFY2(!line.contains(QStringLiteral("are not updated")), qPrintable(line));
}

void TestRenders::largeLayerLockAndVisibility()
{
    ZynLayerDescription description;
    description.name = "Seats";
    QVERIFY(layers()->CreateLayer(description, layers()->GetCurrentLayerName()));
    for (int i = 0; i < 200; ++i) {
        ZynAddObjectRequest request;
        request.type = ZYN_CUBOID;
        // A grid of 20 columns and 10 rows, 9 apart. Number 45 has column 45 % 20 = 5 and row 45 /
        // 20 = 2 in integer division, which gives x = -45 and y = -27.
        request.x = -90.0 + 9.0 * (i % 20);
        request.y = -45.0 + 9.0 * (i / 20);
        request.layerName = "Seats";
        request.defaultName = true;
        QVERIFY(project()->AddObject(request).success);
    }
    ZynCanvasManager::GetInstance()->UpdateScene(false, false, false);
    // Locks the layer, so that the first measured toggle is the unlock. The steps therefore depend
    // on their order: the hide runs on the unlocked layer.
    QVERIFY(layers()->ToggleLayerLock("Seats", false, false, std::string()) == ZynLayerManager::Done);

    const struct
    {
        const char* name;
        std::function<int()> run;
    } steps[] = {
        { "unlock 200 cuboids",
            [&] { return layers()->ToggleLayerLock("Seats", false, false, std::string()); } },
        { "hide 200 cuboids",
            [&] { return layers()->ToggleLayerVisibility("Seats", false, false, std::string()); } },
    };
    // Both steps run before the counts are judged, so that a run with the
    // batches off prints the timings of both.
    QStringList excess;
    for (const auto& step : steps) {
        QElapsedTimer timer;
        int result = -1;
        qint64 elapsed = 0;
        const auto renders = rendersOf(step.name, [&] {
            // The time covers the call alone, without the settling around it; renders that are
            // queued for later are not part of it.
            timer.start();
            result = step.run();
            elapsed = timer.elapsed();
        });
        qInfo().noquote() << QStringLiteral("%1 took %2 ms").arg(QString::fromLatin1(step.name)).arg(elapsed);
        // A step that did not succeed ends the test at once, since its counts and time would mean
        // nothing.
        QCOMPARE(result, int(ZynLayerManager::Done));
        for (const QString& text : Excess(renders))
            excess << QString::fromLatin1(step.name) + QStringLiteral(": ") + text;
    }
    QVERIFY2(excess.isEmpty(), qPrintable(excess.join(QStringLiteral("; "))));
}

// Creates the application and runs the slots. The moc include below is needed because a class with
// Q_OBJECT is defined in a source file.
QTEST_MAIN(TestRenders)
#include "tst_renders.moc"
