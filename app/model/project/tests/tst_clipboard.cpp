// Copy, cut, paste and duplicate: the clipboard shared by the projects, the
// hidden-layer question, view-aware pasting, the limit checks, names of
// copied systems, one Paste action, and the rebuilt lists of a copied
// gradient array.
#include "EditingTestFixture.h"

#include "model/project/ZynAction.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/scene/ZynObjectPropertiesMapper.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Drives a project's copy, cut, paste and duplicate and checks the objects in the layers, the
// clipboard list, the undo list, the messages and the recorded canvas calls. A typical test adds
// objects through the fixture, picks them, runs one operation and compares the ids found in the
// layers before and after it. init and cleanup run around each test function and around each row
// of a data-driven one, so a test sets up its own objects and picks. The last two tests call
// static functions that turn a quantity text into a number and into element lists, and need no
// picked object.
class TestClipboard : public QObject, private EditingTestFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockedLayerCopiesNothingAndCopiesReplace();
    void cutClearsTheMapsItMust();
    void pasteAsksForAHiddenLayerAndKeepsTheViewsDepth();
    void partlyOutsideAsksAndNoChangesNothing();
    void duplicateScalesThePosition();
    void pastedLoudspeakerIsOneActionAndGetsAName();
    void cutLoudspeakerIsNamedAtOnce();
    void pasteAfterTheSourceProjectClosed();
    void gradientCopyLists_data();
    void gradientCopyLists();
    void quantityValue();

private:
    ZynObject* addCuboid(double x, double y = 0.0, double z = 0.0) { return AddTestCuboid(x, y, z); }
    ZynSystemObject* addFlown(const QString& name, double x) { return AddFlownBoxes(name, x, 2); }
    // Returns a new list holding the same raw pointers. The next copy replaces and frees the held
    // objects, so an object fetched here must not be used after another copy or cut.
    QList<ZynObject*> clipboard() const { return *project()->GetClipboard(); }
    int objectCount() const;
    ZynObject* newestObject(const QList<QString>& before) const;
    QList<QString> objectIds() const;
    void setView(int type);
};

void TestClipboard::initTestCase()
{
    SetUpRun();
}

void TestClipboard::init()
{
    SetUpTest();
}

void TestClipboard::cleanup()
{
    TearDownTest();
}

// Collects ids by walking the layers, so an object without a layer does not appear. That is why
// clipboard copies leave objectCount unchanged.
QList<QString> TestClipboard::objectIds() const
{
    QList<QString> ids;
    ZynLayerManager* layers = project()->GetLayerManager();
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (const QString& id : (*layer)->GetObjectIds())
            ids.append(id);
    }
    return ids;
}

int TestClipboard::objectCount() const
{
    return objectIds().size();
}

// Finds an added object by difference: the first id in layer order that is not in the earlier
// list. Gives null when nothing was added, and just the first when several were, so take the list
// immediately before the operation.
ZynObject* TestClipboard::newestObject(const QList<QString>& before) const
{
    for (const QString& id : objectIds()) {
        if (!before.contains(id))
            return project()->GetObject(id);
    }
    return nullptr;
}

// Puts a new view of the given type into window 1 and makes that window current, which is what a
// view-aware paste goes by. A failing QVERIFY in here returns from this helper and not from the
// calling test, which then runs on.
void TestClipboard::setView(int type)
{
    ZynViewManager* views = project()->GetViewManager();
    ZynViewport* view = views->CreateViewport(type, QString(), false, false);
    QVERIFY(view);
    views->SetIdOfView1(view->id);
    views->SetCurrentViewportName("Viewport 1");
}

// The picked cuboid stays picked throughout; the lock on its layer alone decides whether it is
// copied. With the lock the clipboard stays empty, without it the same call yields one entry.
void TestClipboard::lockedLayerCopiesNothingAndCopiesReplace()
{
    ZynObject* cuboid = addCuboid(1.0);
    pick({ cuboid });
    cuboid->GetLayer()->SetLocked(true);
    project()->CopyPickedObjects();
    QVERIFY(clipboard().isEmpty());

    cuboid->GetLayer()->SetLocked(false);
    project()->CopyPickedObjects();
    QCOMPARE(clipboard().size(), 1);
    ZynObject* first = clipboard().first();
    // A held copy is cut off from the project: it has no layer, cannot be picked and has no update
    // callback. The project therefore still counts one object.
    QVERIFY(first->IsClipboardCopy());
    QVERIFY(!first->GetLayer());
    QVERIFY(!first->IsPickable());
    QVERIFY(!first->GetUpdateCallback());
    QCOMPARE(objectCount(), 1);
    // The second copy frees the first (LeakSanitizer watches the old one).
    project()->CopyPickedObjects();
    QCOMPARE(clipboard().size(), 1);
    // Position is kept in the copy as it was in the source, x 1, since the shift to a new place
    // happens when pasting.
    QCOMPARE(clipboard().first()->GetProperties()->x, 1.0f);
}

// Two cuts show how much is cleared. Cutting plain objects removes the maps of the prediction
// surface alone; cutting a loudspeaker system clears all maps and also signals that the trace is
// to be cleared.
void TestClipboard::cutClearsTheMapsItMust()
{
    ZynObject* surface = addCuboid(1.0);
    // One of the two cuboids gets a prediction state on its face, so the cut of both is expected
    // to make a single removeMaps call.
    surface->SetFacePredictionState(0, 1, 0.0, false, false);
    ZynObject* other = addCuboid(3.0);
    pick({ surface, other });
    QSignalSpy traces(ZynObjectPropertiesMapper::GetInstance(), &ZynObjectPropertiesMapper::ClearMVTrace);
    project()->CutPickedObjects();
    QCOMPARE(clipboard().size(), 2);
    QCOMPARE(objectCount(), 0);
    // The list lookup compares whole entries, so this says that no removal was made under the id
    // of the first clipboard entry. The filter on the next line matches by part of the text and
    // counts the removals whatever id they carry.
    QVERIFY(m_canvas->calls.contains("removeMaps:" + clipboard().first()->GetGUID()) == false);
    QVERIFY(m_canvas->calls.filter("removeMaps:").size() == 1);
    QVERIFY(!m_canvas->calls.contains("clearMaps:1"));
    QCOMPARE(traces.count(), 0);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_DELETE));

    // Forgets the calls of the first cut, so that the clearMaps entry found below must come from
    // the second. The signal spy is not reset: its count goes from 0 to 1.
    m_canvas->calls.clear();
    ZynSystemObject* system = addFlown("Fly", 0);
    QVERIFY(system);
    pick({ system });
    project()->CutPickedObjects();
    QVERIFY(m_canvas->calls.contains("clearMaps:1"));
    QCOMPARE(traces.count(), 1);
    QCOMPARE(project()->GetPickedObjectCount(), 0);
}

// The source stands at (1, 2, 3) and every paste aims at (10, 20, 30), so each coordinate of a
// pasted object shows by its value whether it was moved or kept.
void TestClipboard::pasteAsksForAHiddenLayerAndKeepsTheViewsDepth()
{
    ZynObject* cuboid = addCuboid(1.0, 2.0, 3.0);
    pick({ cuboid });
    project()->CopyPickedObjects();
    const double target[3] = { 10.0, 20.0, 30.0 };

    ZynLayer* layer = project()->GetLayerManager()->GetInsertionLayer();
    QVERIFY(layer);
    // With the insertion layer hidden, the paste asks first. The handler's preset reply is not a
    // yes, so the object count stays at 1.
    layer->SetLayerVisibility(false, false, false, std::string());
    project()->PasteObjects(target, true);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages.back().type, ZYN_MESSAGE_QUESTION);
    QCOMPARE(objectCount(), 1);
    // Shows the layer again; otherwise each paste below would raise the same question and add
    // nothing.
    layer->SetLayerVisibility(true, false, false, std::string());

    // A view type with the position expected after pasting in it. Type 1 gives (10, 20, 3) because
    // the depth z comes from the source, type 3 gives (1, 20, 30) because x does, and type 12
    // takes the whole target.
    struct Case
    {
        int view;
        float x, y, z;
    };
    // Top keeps z, front keeps x, a view without axes moves all three.
    for (const Case& c : { Case { 1, 10, 20, 3 }, Case { 3, 1, 20, 30 }, Case { 12, 10, 20, 30 } }) {
        setView(c.view);
        // Earlier pastes remain in the layer, so the ids are taken anew in each round to single
        // out the object of this round.
        const QList<QString> before = objectIds();
        project()->PasteObjects(target, true);
        ZynObject* pasted = newestObject(before);
        QVERIFY(pasted);
        const ZynPrimitiveProperties* record = pasted->GetProperties();
        QCOMPARE(record->x, c.x);
        QCOMPARE(record->y, c.y);
        QCOMPARE(record->z, c.z);
        QVERIFY(pasted->IsPickable());
    }
    // Without the view the three axes move.
    const QList<QString> before = objectIds();
    project()->PasteObjects(target, false);
    QCOMPARE(newestObject(before)->GetProperties()->x, 10.0f);
    QCOMPARE(newestObject(before)->GetProperties()->z, 30.0f);
}

// The reply to the question decides: without a yes the project and its undo list stay as they are,
// with a yes the copies that fit are pasted.
void TestClipboard::partlyOutsideAsksAndNoChangesNothing()
{
    pick({ addCuboid(0.0), addCuboid(80.0) });
    project()->CopyPickedObjects();
    // Both counts are read after the set-up, so the checks below measure the pastes and not the
    // adding of the two cuboids.
    const int actions = history().GetUndoCount();
    const int objects = objectCount();
    // Centre 40: the copies would stand at 40 and 120.
    const double target[3] = { 80.0, 0.0, 0.0 };
    project()->PasteObjects(target, false);
    QCOMPARE(m_messages->messages.back().type, ZYN_MESSAGE_QUESTION);
    QVERIFY(m_messages->messages.back().text.startsWith("Some of the copied objects falls beyond"));
    QCOMPARE(objectCount(), objects);
    QCOMPARE(history().GetUndoCount(), actions);

    // Yes: the one inside is pasted.
    m_messages->reply = ZYN_RESPONSE_YES;
    // The clipboard survived the declined attempt and is pasted again. The copy at 40 fits and the
    // one at 120 is dropped, hence one more object and one more undo action.
    project()->PasteObjects(target, false);
    QCOMPARE(objectCount(), objects + 1);
    QCOMPARE(history().GetUndoCount(), actions + 1);

    // A paste point outside the limits pastes nothing.
    const double outside[3] = { 0.0, 0.0, 500.0 };
    // The reply is still yes, yet nothing is added: here the paste point itself is out of range,
    // at z 500, and the text is a refusal instead of the question.
    project()->PasteObjects(outside, false);
    QCOMPARE(m_messages->messages.back().text,
        QStringLiteral("Object(s) cannot be placed outside Model View Axis Limits"));
    QCOMPARE(objectCount(), objects + 1);
}

// A duplicate is set off from its source by scaling. An x of 10 becomes 11; an x of 0 would not
// move by scaling and becomes 0.1; z stays at 4. The third cuboid would go from 95 to 104.5, which
// is outside, so two copies result from three picked objects.
void TestClipboard::duplicateScalesThePosition()
{
    ZynObject* atZero = addCuboid(0.0, 0.0, 4.0);
    ZynObject* atTen = addCuboid(10.0, 10.0, 4.0);
    ZynObject* nearEdge = addCuboid(95.0, 0.0, 4.0);
    pick({ atZero, atTen, nearEdge });
    const QList<QString> before = objectIds();
    // Drops the actions of the set-up, so the single undo entry checked below is the duplicate
    // itself, with both copies as its operands.
    history().Clear();
    project()->DuplicatePickedObjects();
    QList<ZynObject*> copies;
    for (const QString& id : objectIds()) {
        if (!before.contains(id))
            copies.append(project()->GetObject(id));
    }
    QCOMPARE(copies.size(), 2);
    QList<float> xs;
    for (ZynObject* copy : copies) {
        xs.append(copy->GetProperties()->x);
        QCOMPARE(copy->GetProperties()->z, 4.0f);
    }
    // The copies arrive in layer order, which this test does not mean to fix, so the values are
    // sorted before they are compared.
    std::sort(xs.begin(), xs.end());
    QCOMPARE(xs, QList<float>({ 0.1f, 11.0f }));
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages.front().text,
        QStringLiteral("Objects outside of the Model View Axis Limits will not be created"));
    QCOMPARE(m_messages->messages.front().title, QStringLiteral("Object out of bounds"));
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_PASTE));
    QCOMPARE(int(history().GetUndoList().first()->GetObjectOperands().size()), 2);
}

// Follows a flown system from the copy to the paste. While held it is outside the inventory; the
// paste gives it a name, enters it there and leaves one undo action for all of that.
void TestClipboard::pastedLoudspeakerIsOneActionAndGetsAName()
{
    ZynSystemObject* system = addFlown("Fly", 0);
    QVERIFY(system);
    pick({ system });
    project()->CopyPickedObjects();
    QCOMPARE(clipboard().size(), 1);
    ZynObject* held = clipboard().first();
    // A copied system is held under a stand-by name that the inventory does not know, so the
    // project still lists one flown array, the source.
    QCOMPARE(held->GetName(), QStringLiteral("SystemObjects 0"));
    QCOMPARE(project()->GetInventoryType(held->GetName()), ZYN_INVENTORY_NONE);
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).size(), 1);

    history().Clear();
    const QList<QString> before = objectIds();
    const double target[3] = { 5.0, 0.0, 10.0 };
    project()->PasteObjects(target, false);
    QCOMPARE(history().GetUndoCount(), 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_PASTE));
    auto* pasted = dynamic_cast<ZynSystemObject*>(newestObject(before));
    QVERIFY(pasted);
    QCOMPARE(objectCount(), before.size() + 1);
    QCOMPARE(pasted->GetName(), QStringLiteral("Flown Loudspeaker System 2"));
    QCOMPARE(project()->GetInventoryType(pasted->GetName()), ZYN_INVENTORY_FLOWN_ARRAY);
    // The paste point has to reach the anchor of the array and not just the scene object: x goes
    // from 0 to 5.
    QCOMPARE(pasted->GetLoudSpeakerArray()->GetAnchor()->GetX(), 5.0);
    QCOMPARE(int(pasted->GetLoudSpeakerArray()->GetElements().size()), 2);
    // The processor "P" is not in this project: the elements were unassigned.
    QCOMPARE(pasted->GetLoudSpeakerArray()->GetElements().front().GetProcessorName(),
        QStringLiteral("Select Processor"));
    QVERIFY(m_messages->messages.back().text.startsWith("Some Loudspeakers were assigned to processors"));
}

// Unlike a copy, which is held as "SystemObjects 0", a cut system has its new name while still on
// the clipboard. The source has left the inventory by then, so the map of flown arrays is empty.
void TestClipboard::cutLoudspeakerIsNamedAtOnce()
{
    ZynSystemObject* system = addFlown("Fly", 0);
    QVERIFY(system);
    pick({ system });
    project()->CutPickedObjects();
    QCOMPARE(clipboard().size(), 1);
    QCOMPARE(clipboard().first()->GetName(), QStringLiteral("Flown Loudspeaker System 2"));
    QVERIFY(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).isEmpty());
}

// The clipboard must not lean on the project it was filled from. After that project is closed,
// both held objects are pasted into another one.
void TestClipboard::pasteAfterTheSourceProjectClosed()
{
    ZynObject* cuboid = addCuboid(2.0);
    ZynSystemObject* system = addFlown("Fly", 0);
    QVERIFY(system);
    pick({ cuboid, system });
    project()->CopyPickedObjects();
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    // Read before the new project is created, because project() follows the active project and
    // would then give the name of the new one.
    const QString source = project()->GetProjectName();
    QCOMPARE(manager->CreateProject(QString()), int(ZynProjectManager::Created));
    ZynProject* target = project();
    // Closing acts on the active project: the source.
    QVERIFY(manager->SetActiveProject(1));
    QVERIFY(project() != target);
    manager->CloseProject(source, false);
    QCOMPARE(manager->GetActiveProject(), target);
    QCOMPARE(clipboard().size(), 2);
    // Gives the new project a layer, so that the paste below has an insertion layer to put the
    // objects in.
    QCOMPARE(project()->CreateDefaultLayer(), 0);

    const double position[3] = { 20.0, 0.0, 10.0 };
    project()->PasteObjects(position, false);
    QCOMPARE(objectCount(), 2);
    QCOMPARE(project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).size(), 1);
    // Every pasted object has to belong to the target's insertion layer and not point back to a
    // layer of the closed project.
    for (const QString& id : objectIds())
        QCOMPARE(project()->GetObject(id)->GetLayer(), project()->GetLayerManager()->GetInsertionLayer());
}

// Each row gives a quantity text and the expected order of front and rear elements. Counts of 6, 9
// and 12 repeat the group front, rear, front; 4 alternates front and rear. The grid at the head of
// the list is the same in all rows because the subwoofer model is.
void TestClipboard::gradientCopyLists_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("pattern"); // F front (element 1's flag), R rear
    QTest::addColumn<QString>("grid");
    QTest::newRow("6 grouped") << "6"
                               << "FRFFRF"
                               << "HARL-TAMSIN-420 (420 forward)";
    // The number is taken from the end of the text, so words before it do not matter.
    QTest::newRow("9 grouped") << "Qty 9"
                               << "FRFFRFFRF"
                               << "HARL-TAMSIN-420 (420 forward)";
    QTest::newRow("12 grouped") << "12"
                                << "FRFFRFFRFFRF"
                                << "HARL-TAMSIN-420 (420 forward)";
    QTest::newRow("4 alternating") << "4"
                                   << "FRFR"
                                   << "HARL-TAMSIN-420 (420 forward)";
    // A text that does not end in a number counts as 0 elements: the pattern is empty and the list
    // holds the grid alone.
    QTest::newRow("no number") << "12a"
                               << ""
                               << "HARL-TAMSIN-420 (420 forward)";
}

// Entry 0 of the built lists is the grid, with its centre line flag off; the subwoofers follow
// from entry 1. For "6" that makes 7 models, and the flags from entry 1 on spell FRFFRF.
void TestClipboard::gradientCopyLists()
{
    QFETCH(QString, quantity);
    QFETCH(QString, pattern);
    QFETCH(QString, grid);
    QStringList models;
    QList<double> splay;
    QList<bool> centreLines;
    ZynProject::BuildGradientCopyLists(quantity, false, "420-SUBRA", true, models, splay, centreLines);
    QCOMPARE(models.size(), pattern.size() + 1);
    QCOMPARE(models.first(), grid);
    QVERIFY(!centreLines.first());
    QString seen;
    for (int i = 1; i < models.size(); ++i) {
        QCOMPARE(models.at(i), QStringLiteral("420-SUBRA"));
        seen += centreLines.at(i) ? 'F' : 'R';
    }
    QCOMPARE(seen, pattern);
    QVERIFY(std::all_of(splay.begin(), splay.end(), [](double a) { return a == 0.0; }));

    // The grid follows the subwoofer model.
    const QList<QPair<QString, QString>> grids { { "280-KRV", "VRAK-280" }, { "530-SUBRA", "VRAK-530" },
        { "970-SUBRA", "VRAK-970" }, { "Other", "HARL-PELTO (TOVA-310-310 forward)" } };
    for (const auto& entry : grids) {
        // The three lists still hold the previous result when they are passed in. The first model
        // can match the new grid only if the function starts its lists afresh and does not append.
        ZynProject::BuildGradientCopyLists("2", false, entry.first, true, models, splay, centreLines);
        QCOMPARE(models.first(), entry.second);
    }
}

// The number at the end of the text counts: "Quantity 12" gives 12. Text after the digits, text
// without digits and an empty text all give 0.
void TestClipboard::quantityValue()
{
    const QList<QPair<QString, int>> cases { { "12", 12 }, { "Quantity 12", 12 }, { "12a", 0 }, { "", 0 },
        { "x", 0 }, { "6", 6 } };
    for (const auto& entry : cases)
        QCOMPARE(ZynGradientLoudSpeakerArray::QuantityFromText(entry.first), entry.second);
}

QTEST_MAIN(TestClipboard)
#include "tst_clipboard.moc"
