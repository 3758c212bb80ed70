// What the model tells the scene observers registered on the project
// manager, with no canvas and no window: the notifications of each kind of
// edit, in order, to every observer in the order they were added.
#include "tests/support/ProjectTestFakes.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAddObjectRequest.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynSceneObserver.h"
#include "model/scene/ZynObject.h"
#include "model/scene/vtk/ZynRenderBatch.h"

#include <QtTest>

#include <memory>

namespace {

// Writes what it is told into a log shared with other observers, under its
// own tag; the id of the edited object reads "#box".
class RecordingObserver : public ZynSceneObserver
{
public:
    // The tag starts each line this observer writes, so one shared log shows both who was told and
    // in what order. The log is kept by reference and has to outlive the observer.
    RecordingObserver(QString tag, QStringList& log)
        : m_tag(std::move(tag))
        , m_log(log)
    { }

    // Settable from outside because an added box gets its id after the observers are already
    // registered.
    QString box;

    void OnSceneChanged(bool limits, bool reframe, bool noRender) override
    {
        // The flags print as digits in parameter order: OnSceneChanged(true, false, false) reads
        // "scene 100".
        note(QStringLiteral("scene %1%2%3").arg(int(limits)).arg(int(reframe)).arg(int(noRender)));
    }
    void OnObjectsRemoving(const QStringList& ids) override { note("removing " + ids.join(',')); }
    void OnObjectActorsReleased(ZynObject* object) override { note("released " + object->GetGUID()); }
    void OnLayerObjectsChanged(const QString& layer) override { note("layer " + layer); }
    void OnFaceActorChanged(vtkActor*, bool shown, int view) override
    {
        note(QStringLiteral("face %1 %2").arg(int(shown)).arg(view));
    }
    void OnRenderRequested() override { note("render"); }
    void OnRenderBatchBegun() override { note("batch begun"); }
    void OnRenderBatchEnded() override { note("batch ended"); }
    void OnSurfaceResultsInvalidated(const QString& id) override { note("results " + id); }
    // Ids are joined with commas under the same "results" prefix as the call above, so a list of
    // one id reads exactly like the single-id notification.
    void OnSurfacesResultsInvalidated(const QStringList& ids) override { note("results " + ids.join(',')); }
    void OnAllResultsInvalidated(bool drop) override
    {
        note(QStringLiteral("all results %1").arg(int(drop)));
    }
    void OnFreeDrawingUndone() override { note("drawing undone"); }
    void onViewportAdded(ZynViewport*) override { note("viewport added"); }
    void onViewportRemoved(const QString&) override { note("viewport removed"); }
    void onViewAssignmentsChanged() override { note("assignments"); }
    void OnViewpointGlyphAdded(ZynViewpointGlyph*) override { note("glyph added"); }
    void OnViewpointGlyphRemoved(ZynViewpointGlyph*) override { note("glyph removed"); }
    void OnUnsavedViewMoved(ZynViewport*, int, int, bool) override { note("unsaved moved"); }
    ZynViewport* OnUnsavedViewNeeded(ZynViewManager*, const QString&, int) override
    {
        note("unsaved needed");
        return nullptr;
    }

private:
    void note(QString what)
    {
        // An empty search string matches between the characters in QString::replace, which would
        // scatter "#box" through the text, so an unset box leaves the note as it is.
        if (!box.isEmpty())
            what.replace(box, QStringLiteral("#box"));
        m_log << m_tag + what;
    }

    QString m_tag;
    QStringList& m_log;
};

// Picks the branch of the switch in editsAreToldInOrder(); the data rows pair each value with its
// expected notes.
enum Edit { Add, Delete, UndoDelete, Change, RemoveLayer, Batch };

} // namespace

// Lets QtTest carry an Edit in a data column. The macro specializes a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestSceneObserver : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void editsAreToldInOrder_data();
    void editsAreToldInOrder();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    QString addBox();

    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestSceneObserver::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
}

// QtTest calls init() and cleanup() around each data row, so a row starts with a new project and
// an empty layer "A", the name that addBox() and the RemoveLayer case rely on.
void TestSceneObserver::init()
{
    m_messages = std::make_unique<FakeMessageHandler>();
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynLayerDescription description;
    description.name = "A";
    QVERIFY(project()->GetLayerManager()->CreateLayer(description, std::string()));
}

void TestSceneObserver::cleanup()
{
    // The projects close while the message handler still exists.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

QString TestSceneObserver::addBox()
{
    ZynAddObjectRequest request;
    request.type = ZYN_CUBOID;
    request.layerName = "A";
    return project()->AddObject(request).id;
}

void TestSceneObserver::editsAreToldInOrder_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QStringList>("told");
    // An added object is displayed by the command that added it.
    QTest::newRow("add") << Add << QStringList {};
    QTest::newRow("delete") << Delete << QStringList { "removing #box", "scene 000" };
    // The restored faces ask for a render each (a batch of the caller
    // makes them one), then the box's results go and the scene shows it.
    QTest::newRow("undo of delete") << UndoDelete
                                    << (QStringList()
                                           << QVector<QString>(12, "render").toList() << "results #box"
                                           << "scene 000");
    // Changing one face's state asks for a render and reports no scene change.
    QTest::newRow("change") << Change << QStringList { "render" };
    // The removal is told inside the batch, and no "scene" note follows it, unlike the plain
    // delete.
    QTest::newRow("layer removed in a batch")
        << RemoveLayer << QStringList { "batch begun", "removing #box", "batch ended" };
    // Inner batches announce themselves too, and the render is passed on at once instead of being
    // held until the outer batch ends.
    QTest::newRow("nested batches") << Batch
                                    << QStringList { "batch begun", "batch begun", "render", "batch ended",
                                           "batch ended" };
}

void TestSceneObserver::editsAreToldInOrder()
{
    QFETCH(Edit, edit);
    QFETCH(QStringList, told);

    // The box exists before the observers listen, except for the add.
    const QString before = edit == Add ? QString() : addBox();
    // Used by the Change case alone. The undo case looks the box up again by id, since this
    // pointer was taken before the deletion.
    ZynObject* box = project()->GetObject(before);
    bool touched = false;
    if (edit == UndoDelete) {
        // Deleting before the observers are registered keeps the deletion's own notes out of the
        // log, leaving those of the undo.
        project()->DeleteObjects({ before }, touched, 1);
        QVERIFY(!project()->GetObject(before));
    }

    QStringList log;
    RecordingObserver first("1 ", log), second("2 ", log), removed("3 ", log);
    first.box = second.box = before;
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->AddSceneObserver(&first);
    manager->AddSceneObserver(&second);
    manager->AddSceneObserver(&removed);
    manager->AddSceneObserver(&first); // a second add changes nothing
    // Taken off before the edit, so a "3 " line in the log would fail the comparison.
    manager->RemoveSceneObserver(&removed);

    switch (edit) {
    case Add:
        first.box = second.box = addBox();
        QVERIFY(!first.box.isEmpty());
        break;
    case Delete:
        // The cut works on the picked objects, so the box has to be picked first.
        QVERIFY(project()->AddPickedObject(before, true));
        project()->CutPickedObjects();
        QVERIFY(!project()->GetObject(before));
        break;
    case UndoDelete:
        QVERIFY(project()->Undo());
        QVERIFY(project()->GetObject(before));
        break;
    case Change:
        QVERIFY(box);
        box->SetFaceThroughState(0, 1, true, nullptr);
        break;
    case RemoveLayer:
        QCOMPARE(project()->GetLayerManager()->RemoveLayer("A"), int(ZynLayerManager::Removed));
        break;
    // The batches need names and a block of their own: leaving the block destroys inner, then
    // outer, which writes both "batch ended" notes before the observers are removed below.
    case Batch: {
        const ZynRenderBatch outer;
        const ZynRenderBatch inner;
        ZynSceneObservers::OfModel().OnRenderRequested();
        break;
    }
    }
    manager->RemoveSceneObserver(&first);
    manager->RemoveSceneObserver(&second);

    // Each notification reaches the first observer, then the second.
    QStringList expected;
    // The expected log alternates per note: "removing #box", "scene 000" becomes "1 removing
    // #box", "2 removing #box", "1 scene 000", "2 scene 000".
    for (const QString& each : told)
        expected << "1 " + each << "2 " + each;
    QCOMPARE(log, expected);
}

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestSceneObserver)
#include "tst_sceneobserver.moc"
