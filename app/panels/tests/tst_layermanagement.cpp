// The layer management window and its layer memories over a real project.
#include "fixtures/PanelProjectFixture.h"

#include "io/exchange/ZynDrawingFileReaders.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/drawings/ZynSKPModel.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynLayerSnapshotManager.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/PlacedObject.h"
#include "model/scene/ZynObject.h"
#include "panels/ZynLayerManagement.h"
#include "widgets/ZynPaintedButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

// Each test fills a fresh project, opens the window on it, edits rows and presses a button. The
// rows are a working copy: rowNames() reads the window and layerNames() the project, and comparing
// the two shows what is still pending and what has been applied.
class TestLayerManagement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addThenOkOrCancel();
    void mergeIntoANewRow();
    void deleteWarnsAboutLockedAndDefaultRows();
    void lockAllLeavesDrawingLayersUnlocked();
    void applyIsNotRecordedAndDrivesTheDrawing();
    void colourHeaderFollowsShownRows();
    void renameKeepsRowsApartFromRemovedLayers();
    void refusedMergeTargetKeepsTheObjects();
    void rowEditsAndKeys();
    void memories();
    void recallRefusesNamesInUse();

private:
    // Asked from the current project on each call, so it must not be used before init() or after
    // cleanup().
    ZynLayerManager* layers() const { return m_project->project()->GetLayerManager(); }
    // Answers are set just before the click that raises a question; the recorded messages are read
    // after it.
    ScriptedMessages& messages() const { return m_project->messages; }
    ZynLayer* addLayer(const std::string& name, int objects = 0);
    QString addObject(ZynLayer* layer);
    void open();
    // Looks up by Qt object name and gives null when name or type does not match.
    template <typename T> T* child(const char* name) const { return m_window->findChild<T*>(name); }
    QTreeWidget* tree() const { return child<QTreeWidget>("treeWidget"); }
    QTreeWidgetItem* row(const QString& name) const;
    QStringList rowNames() const;
    void tick(const QString& name);
    QPushButton* cellButton(const QString& name, int column) const;
    QStringList layerNames() const;

    // Declared before the window, so that implicit destruction also takes the window down first,
    // as cleanup() does.
    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<ZynLayerManagement> m_window;
};

void TestLayerManagement::initTestCase()
{
    // The project manager is a singleton, so the readers are installed once for the whole run and
    // not per project.
    ZynProjectManager::GetInstance()->SetDrawingReaders(std::make_unique<ZynDrawingFileReaders>());
    QVERIFY(PreparePanelServices());
}

// Runs before each test. No layer manager is set here; open() does that after the test has added
// its layers.
void TestLayerManagement::init()
{
    m_project = std::make_unique<PanelProject>();
    m_window = std::make_unique<ZynLayerManagement>();
}

// The window goes first because it still holds the project's layer manager.
void TestLayerManagement::cleanup()
{
    m_window.reset();
    m_project.reset();
}

// The new layer also becomes the current one, which several tests rely on: the layer added last is
// the "active" one whose locking or hiding raises a question.
ZynLayer* TestLayerManagement::addLayer(const std::string& name, int objects)
{
    ZynLayerDescription description;
    description.name = name;
    ZynLayer* layer = layers()->CreateLayer(description, layers()->GetCurrentLayerName());
    for (int i = 0; i < objects; ++i)
        addObject(layer);
    return layer;
}

QString TestLayerManagement::addObject(ZynLayer* layer)
{
    auto* object = new PlacedObject(0.0);
    // Both sides are set: the layer lists the object and the object points back to its layer. The
    // merge test reads both.
    layer->InsertObject(object);
    object->SetLayer(layer);
    return object->GetGUID();
}

// What the main window's Layer Management command does.
void TestLayerManagement::open()
{
    // The manager must be set before the rest, and the rows must be filled before the header
    // states are brought up to date. Calling open() again on the same window drops pending edits
    // and shows the project's state.
    m_window->SetLayerManager(layers());
    m_window->show();
    m_window->ApplyApplicationMode();
    m_window->EnableSnapshotButtons(false);
    // New rows are numbered on from this value.
    m_window->SetLayerCounter(layers()->GetCreatedLayerCounter());
    layers()->GetSnapshotManager()->PopulateLayerManagementView();
    m_window->UpdateHeaderStates();
}

QTreeWidgetItem* TestLayerManagement::row(const QString& name) const
{
    // Column 1 holds the name. Without the recursive flag the search covers top-level rows only,
    // so a drawing's sub-layers are not found. A name that no row bears gives null, which the
    // tests use to show that a row is gone.
    const QList<QTreeWidgetItem*> found = tree()->findItems(name, Qt::MatchExactly, 1);
    return found.isEmpty() ? nullptr : found.first();
}

// Top-level rows in the order shown; sub-layers are left out.
QStringList TestLayerManagement::rowNames() const
{
    QStringList names;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        names << tree()->topLevelItem(i)->text(1);
    return names;
}

void TestLayerManagement::tick(const QString& name)
{
    QTreeWidgetItem* item = row(name);
    // A missing row fails the test here, but the macro returns from this helper only and the
    // calling test runs on.
    QVERIFY2(item, qPrintable(name));
    qobject_cast<QCheckBox*>(tree()->itemWidget(item, 0))->setChecked(true);
}

// Column 2 holds the lock button and column 3 the visibility button. Their state is in the dynamic
// properties "Lock" and "Visibility", 1 or 0. An unset property would read as 0 too.
QPushButton* TestLayerManagement::cellButton(const QString& name, int column) const
{
    QTreeWidgetItem* item = row(name);
    return item ? qobject_cast<QPushButton*>(tree()->itemWidget(item, column)) : nullptr;
}

// The names of the project's own layers in its order, untouched by edits that wait for OK.
QStringList TestLayerManagement::layerNames() const
{
    QStringList names;
    for (auto it = layers()->LayersBegin(); it != layers()->LayersEnd(); ++it)
        names << QString::fromStdString((*it)->GetName());
    return names;
}

// Add numbers new rows from the layer counter; OK creates them and writes the
// counter back, Cancel creates nothing.
void TestLayerManagement::addThenOkOrCancel()
{
    // Read before anything is added: the first new row is named counter + 1, and OK then moves the
    // project's counter on.
    const int counter = layers()->GetCreatedLayerCounter();
    open();
    QCOMPARE(rowNames(), QStringList { "Layer 0" });
    QTest::mouseClick(child<QPushButton>("addLayerButton"), Qt::LeftButton);
    const QString added = QStringLiteral("Layer %1").arg(counter + 1);
    QCOMPARE(rowNames(), QStringList({ "Layer 0", added }));
    // An added row leaves the header plain. A rename brings the star, as rowEditsAndKeys shows.
    QVERIFY(child<QLineEdit>("lineEdit")->text() == QStringLiteral("Name"));
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(layerNames(), QStringList({ "Layer 0", added }));
    QCOMPARE(layers()->GetCreatedLayerCounter(), m_window->GetLayerCounter());
    // The added row was the current one, so OK made its layer current.
    QCOMPARE(layers()->GetCurrentLayerName(), added.toStdString());

    open();
    QCOMPARE(rowNames(), QStringList({ "Layer 0", added }));
    // With no current row the new one goes to the top. The numbers go on from the counter written
    // back: counter + 1 is used up, so the top row is counter + 2, and the second click does not
    // push it down.
    tree()->setCurrentItem(nullptr);
    QTest::mouseClick(child<QPushButton>("addLayerButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("addLayerButton"), Qt::LeftButton);
    QCOMPARE(tree()->topLevelItemCount(), 4);
    QCOMPARE(
        tree()->topLevelItem(0)->text(1), QStringLiteral("Layer %1").arg(counter + 2)); // no current row: top
    QTest::mouseClick(child<QPushButton>("cancelButton"), Qt::LeftButton);
    QCOMPARE(layerNames(), QStringList({ "Layer 0", added }));
    // Opening again shows the two project rows, so the cancelled ones did not survive in the
    // window either.
    open();
    QCOMPARE(rowNames(), QStringList({ "Layer 0", added }));
}

void TestLayerManagement::mergeIntoANewRow()
{
    ZynLayer* a = addLayer("A", 2);
    ZynLayer* b = addLayer("B", 1);
    // Collected now, because OK removes both layers and their pointers must not be used after
    // that.
    const std::vector<QString> objects = [&] {
        std::vector<QString> ids = a->GetObjectIds();
        for (const QString& id : b->GetObjectIds())
            ids.push_back(id);
        return ids;
    }();
    open();
    QTest::mouseClick(child<QPushButton>("addLayerButton"), Qt::LeftButton);
    // The added row is current, and the current row is the target of the merge.
    const QString target = tree()->currentItem()->text(1);
    tick("A");
    tick("B");
    // The default layer is ticked too, yet its row stays after the merge while "A" and "B" go.
    tick("Layer 0");
    messages().answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(child<QPushButton>("mergeLayerButton"), Qt::LeftButton);
    QCOMPARE(messages().messages.back().title, QString("Merge layers"));
    QCOMPARE(rowNames(), QStringList({ "Layer 0", target }));
    QCOMPARE(layerNames().size(), 3); // nothing applied yet
    // The new row holds the merged objects: deleting it says so.
    tick(target);
    // The target has no layer in the project yet, so the longer question can only come from the
    // objects merged in the window. Answering No keeps the row.
    messages().answers = { ZYN_RESPONSE_NO };
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QVERIFY(messages().messages.back().text.startsWith("Object(s) which are lying on the selected layers"));
    QCOMPARE(rowNames(), QStringList({ "Layer 0", target }));
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(layerNames(), QStringList({ "Layer 0", target }));
    ZynLayer* merged = layers()->GetLayerByName(target.toStdString());
    QVERIFY(merged);
    for (const QString& id : objects)
        QCOMPARE(layers()->GetObject(id)->GetLayer(), merged);
    // Two objects from "A" and one from "B".
    QCOMPARE(merged->GetObjectCount(), 3);
}

void TestLayerManagement::deleteWarnsAboutLockedAndDefaultRows()
{
    addLayer("Locked")->SetLocked(true);
    // This one object brings the longer question, which names the objects. "Kept" has none and
    // gets the short one below.
    ZynLayer* gone = addLayer("Gone", 1);
    addLayer("Kept");
    open();
    tick("Layer 0");
    tick("Locked");
    tick("Gone");
    // One answer is enough: the question comes once for all ticked rows, and the refusals for the
    // default and the locked row follow as plain messages, in row order.
    messages().answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(messages().texts(),
        QStringList(
            { "Object(s) which are lying on the selected layers will also be deleted.\nAre you sure you "
              "want to delete the selected layers?",
                "Layer 0 cannot be deleted", "Locked is Locked. Locked layer can't be deleted" }));
    QCOMPARE(messages().messages.front().title, QString("Delete layer"));
    QCOMPARE(rowNames(), QStringList({ "Layer 0", "Locked", "Kept" }));
    // The row is gone but the layer lives until the window is applied, so the pointer is still
    // good here.
    QVERIFY(layers()->GetLayerByGuid(gone->GetGUID()));
    // Return on the window does the same as the OK button.
    QTest::keyClick(m_window.get(), Qt::Key_Return);
    QCOMPARE(layerNames(), QStringList({ "Layer 0", "Locked", "Kept" }));

    // No answer Yes: nothing goes.
    open();
    tick("Kept");
    messages().answers = { ZYN_RESPONSE_NO };
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QCOMPARE(
        messages().messages.back().text, QString("Are you sure you want to delete the selected layers?"));
    QCOMPARE(rowNames().size(), 3);
}

void TestLayerManagement::lockAllLeavesDrawingLayersUnlocked()
{
    addLayer("Plain");
    layers()->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    ZynLayer* dxf = layers()->GetCurrentLayer();
    (*dxf->GetDXFModel()->GetLayerTable())["Walls"] = {};
    const QString dxfName = QString::fromStdString(dxf->GetName());
    open();
    QCOMPARE(row(dxfName)->childCount(), 1);
    QTest::mouseClick(child<QPushButton>("lockButton"), Qt::LeftButton);
    QCOMPARE(cellButton("Plain", 2)->property("Lock").toInt(), 1);
    QCOMPARE(cellButton("Layer 0", 2)->property("Lock").toInt(), 1);
    QCOMPARE(cellButton(dxfName, 2)->property("Lock").toInt(), 0);
    QVERIFY(!cellButton(dxfName, 2)->isEnabled());
    // The header button shows locked although the drawing's row is not: rows that cannot be locked
    // do not count against it.
    QCOMPARE(child<QPushButton>("lockButton")->property("Lock").toInt(), 1);
    // A sub-layer's visibility button toggles only itself and applies by position.
    auto* walls = qobject_cast<QPushButton*>(tree()->itemWidget(row(dxfName)->child(0), 3));
    // The row buttons act on pressed, so emitting that signal is enough.
    emit walls->pressed();
    QCOMPARE(walls->property("Visibility").toInt(), 0);
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QVERIFY(layers()->GetLayerByName("Plain")->IsLocked());
    QVERIFY(!dxf->IsLocked());
    QVERIFY(!dxf->GetDXFModel()->GetLayerTable()->at("Walls").visible);
}

// OK writes no undo entries; sub-layers change through the drawing and keep their locks.
void TestLayerManagement::applyIsNotRecordedAndDrivesTheDrawing()
{
    addLayer("Stage");
    addLayer("Truss");
    layers()->AddSKPModelLayer(QStringLiteral("venue.skp"), false, {});
    ZynLayer* skp = layers()->GetCurrentLayer();
    // The table belongs to the drawing's model. It is read again through this pointer after OK, so
    // applying must change it in place.
    ZynSkpLayerTable* table = skp->GetSKPModel()->GetLayerTable();
    (*table)["Roof"].locked = true;
    (*table)["Seats"] = {};
    const QString skpName = QString::fromStdString(skp->GetName());
    const ZynActionHistory& history = m_project->project()->GetActionExecution()->GetHistory();
    // Taken after the setup, so that entries made while adding layers do not count.
    const int actions = history.GetUndoCount();

    // An unedited OK changes nothing.
    open();
    // A row state that differs from the drawing without an edit must not be written back: "Roof"
    // would lose its lock.
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QVERIFY(table->at("Roof").locked);
    QVERIFY(table->at("Roof").visible);

    open();
    emit cellButton("Stage", 2)->pressed();
    emit cellButton("Truss", 3)->pressed();
    auto* seats = qobject_cast<QPushButton*>(tree()->itemWidget(row(skpName)->child(1), 3));
    QCOMPARE(row(skpName)->child(1)->text(1), QString("Seats"));
    emit seats->pressed();
    // Set up after the row edits, so it counts only what OK sends: one signal for "Seats" and none
    // for the untouched "Roof".
    QSignalSpy subLayers(layers(), &ZynLayerManager::sublayerVisibilityChanged);
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QVERIFY(layers()->GetLayerByName("Stage")->IsLocked());
    QVERIFY(!layers()->GetLayerByName("Truss")->IsVisible());
    // Locking "Stage" and hiding "Truss" reached the project, yet the undo count did not move.
    QCOMPARE(history.GetUndoCount(), actions);
    QCOMPARE(subLayers.count(), 1);
    QCOMPARE(subLayers.at(0).at(0).toString(), skp->GetGUID());
    QVERIFY(!table->at("Seats").visible);
    QVERIFY(table->at("Roof").locked);
    QVERIFY(table->at("Roof").visible);
}

void TestLayerManagement::colourHeaderFollowsShownRows()
{
    addLayer("One");
    addLayer("Two");
    layers()->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    ZynLayer* dxf = layers()->GetCurrentLayer();
    for (const char* name : { "A", "B", "C", "D" })
        (*dxf->GetDXFModel()->GetLayerTable())[name] = {};
    open();
    QLabel* label = child<QLabel>("label_4");
    QTreeWidgetItem* drawing = row(QString::fromStdString(dxf->GetName()));
    QVERIFY(drawing->isExpanded());
    // Four top-level rows and four sub-layers make eight shown rows and the wider label.
    // Collapsed, four rows are left and the width falls back to 45.
    QCOMPARE(label->width(), 52);
    drawing->setExpanded(false);
    QCOMPARE(label->width(), 45);
    addLayer("Three");
    open();
    // Looked up again, because the items may have been built anew by open() and the earlier
    // pointer may be stale.
    row(QString::fromStdString(dxf->GetName()))->setExpanded(false);
    QCOMPARE(tree()->topLevelItemCount(), 5);
    // Five shown rows still give the narrow label, so the rows on show decide and not the
    // drawing's hidden children.
    QCOMPARE(label->width(), 45);
}

// Removed layers are remembered by GUID: a row may take a deleted row's name,
// and a row renamed before it was deleted is still removed. Names that other
// layers give up in the same batch are taken as well.
void TestLayerManagement::renameKeepsRowsApartFromRemovedLayers()
{
    addLayer("Layer 3", 1);
    // The object counts differ, 1 and 2, so the check at the end tells which of the two layers
    // survived under the shared name.
    ZynLayer* five = addLayer("Layer 5", 2);
    const QString fiveGuid = five->GetGUID();
    addLayer("Doomed");
    open();
    tick("Layer 3");
    messages().answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    // The project still has a layer of this name, as the deletion is pending; the window has no
    // such row any more, so the name is free here.
    row("Layer 5")->setText(1, "Layer 3");
    // The layer is still called "Doomed" in the project. A removal remembered by the name
    // "Renamed" would find nothing to delete.
    row("Doomed")->setText(1, "Renamed");
    tick("Renamed");
    messages().answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(child<QPushButton>("deleteButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(layerNames(), QStringList({ "Layer 0", "Layer 3" }));
    ZynLayer* three = layers()->GetLayerByName("Layer 3");
    // The same GUID shows that the layer was renamed and not made anew.
    QCOMPARE(three->GetGUID(), fiveGuid);
    QCOMPARE(three->GetObjectCount(), 2);

    // Names swapped between two rows: both renames reach the project, and the
    // current row's layer becomes current.
    ZynLayer* stage = addLayer("Stage");
    ZynLayer* truss = addLayer("Truss");
    open();
    // Row names must differ after each single edit, so the swap needs a third name: Stage to Swap,
    // Truss to Stage, Swap to Truss. On OK each layer wants a name that the other one still bears.
    row("Stage")->setText(1, "Swap");
    row("Truss")->setText(1, "Stage");
    row("Swap")->setText(1, "Truss");
    // This row now stands for the layer first called "Stage", which is why that layer becomes
    // current.
    tree()->setCurrentItem(row("Truss"));
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(stage->GetName(), std::string("Truss"));
    QCOMPARE(truss->GetName(), std::string("Stage"));
    QCOMPARE(layers()->GetCurrentLayer(), stage);
}

void TestLayerManagement::refusedMergeTargetKeepsTheObjects()
{
    ZynLayer* a = addLayer("A", 1);
    // Ends only because each call really adds a layer, although the name is empty each time.
    while (layers()->GetLayerCount() < ZynLayerManager::MaxLayers)
        addLayer(std::string());
    open();
    // The new row is made next to "A" and becomes current, so "A" is merged into it.
    tree()->setCurrentItem(row("A"));
    QTest::mouseClick(child<QPushButton>("addLayerButton"), Qt::LeftButton);
    tick("A");
    messages().answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(child<QPushButton>("mergeLayerButton"), Qt::LeftButton);
    QVERIFY(!row("A"));
    // The target is created before merged layers are removed. At 100 layers it would be the 101st
    // and is refused, so "A" has to stay: its object has nowhere to go.
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(messages().messages.back().text,
        QString("Layer could not be created: a project holds at most 100 layers"));
    // Compared by pointer: the old layer was kept, not removed and created again.
    QCOMPARE(layers()->GetLayerByName("A"), a);
    QCOMPARE(a->GetObjectCount(), 1);
    QCOMPARE(layers()->GetLayerCount(), ZynLayerManager::MaxLayers);

    // Empty new rows refused at the limit are reported too, once.
    open();
    QTest::mouseClick(child<QPushButton>("addLayerButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>("addLayerButton"), Qt::LeftButton);
    // Cleared so that the full list can be compared: two refused rows give one message.
    messages().messages.clear();
    QTest::mouseClick(child<QPushButton>("okButton"), Qt::LeftButton);
    QCOMPARE(
        messages().texts(), QStringList { "Layer could not be created: a project holds at most 100 layers" });
    QCOMPARE(layers()->GetLayerCount(), ZynLayerManager::MaxLayers);

    // Without a project the window shows no rows.
    m_window->SetLayerManager(nullptr);
    QCOMPARE(tree()->topLevelItemCount(), 0);
}

// Names, lock of the active layer, colours of locked rows and the keys.
void TestLayerManagement::rowEditsAndKeys()
{
    addLayer("Stage");
    // Added last and therefore the active layer, whose lock button asks first.
    ZynLayer* active = addLayer("Active");
    open();
    QLineEdit* header = child<QLineEdit>("lineEdit");
    QTreeWidgetItem* stage = row("Stage");
    // Pairs of typed and kept text, applied to the same row one after the other. A name in use is
    // put back with a warning, blanks are put back silently, and "  Front " is trimmed.
    const std::vector<std::pair<QString, QString>> names { { "Active", "Stage" }, { "   ", "Stage" },
        { "  Front ", "Front" } };
    for (const auto& [typed, kept] : names) {
        stage->setText(1, typed);
        QCOMPARE(stage->text(1), kept);
    }
    QCOMPARE(messages().texts(), QStringList { "Layer name already exists" });
    QVERIFY(header->text().endsWith('*'));

    // The question comes before the state changes, so No leaves the button at 0.
    messages().answers = { ZYN_RESPONSE_NO };
    QPushButton* lock = cellButton("Active", 2);
    emit lock->pressed();
    QCOMPARE(messages().messages.back().text, QString("Are you sure you want to lock the active layer?"));
    QCOMPARE(lock->property("Lock").toInt(), 0);
    messages().answers = { ZYN_RESPONSE_YES };
    emit lock->pressed();
    QCOMPARE(lock->property("Lock").toInt(), 1);
    // Further edits do not add a second star.
    QCOMPARE(header->text().count('*'), 1);

    // Keypad Enter applies only with Shift, also on the focused OK button.
    m_window->activateWindow();
    // Without an active window there is no focus widget and the next lines would have nothing to
    // send keys to.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QWidget* focused = QApplication::focusWidget();
    QCOMPARE(focused, child<QPushButton>("okButton"));
    QTest::keyClick(focused, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(m_window->isVisible());
    // The row is locked but the layer is not, which proves that plain keypad Enter applied
    // nothing.
    QVERIFY(!active->IsLocked());
    QTest::keyClick(focused, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    QVERIFY(!m_window->isVisible());
    QVERIFY(active->IsLocked());
    QVERIFY(layers()->GetLayerByName("Front"));
}

void TestLayerManagement::memories()
{
    // Set before open(), which applies the mode to the window. In mode 1 the memory controls are
    // shown, in mode 2 at the end they are hidden.
    m_project->project()->GetSettings()->applicationMode = 1;
    addLayer("Stage");
    open();
    auto* combo = child<QComboBox>("comboBox");
    QVERIFY(combo->isVisible());
    // Entry 0 is a placeholder; memories start at index 1.
    QCOMPARE(combo->currentText(), QString("Select Layer Memory"));
    QVERIFY(!child<QPushButton>("recallButton")->isEnabled());
    QPushButton* newMemory = child<QPushButton>("newSnapshotButton");
    QTest::mouseClick(newMemory, Qt::LeftButton);
    // Two clicks make "Layer Memory 0" and "Layer Memory 1", and the newest is selected.
    QTest::mouseClick(newMemory, Qt::LeftButton);
    QCOMPARE(combo->currentText(), QString("Layer Memory 1"));
    QCOMPARE(child<QLineEdit>("lineEdit")->text(), QString("Name[Layer Memory 1]"));
    QVERIFY(child<QPushButton>("recallButton")->isEnabled());
    ZynLayerSnapshotManager* store = layers()->GetSnapshotManager();
    // One stored state per layer: "Layer 0" and "Stage".
    QCOMPARE(int(store->GetSnapshot("Layer Memory 1")->size()), 2);

    // Recall puts the stored states back into the rows only.
    QPushButton* visibility = cellButton("Stage", 3);
    messages().answers = { ZYN_RESPONSE_YES }; // hiding the active layer asks
    emit visibility->pressed();
    QCOMPARE(visibility->property("Visibility").toInt(), 0);
    messages().answers = { ZYN_RESPONSE_YES };
    // The memory was taken while "Stage" was visible, so its button goes back to 1. Recalling asks
    // first, like hiding did.
    QTest::mouseClick(child<QPushButton>("recallButton"), Qt::LeftButton);
    QCOMPARE(visibility->property("Visibility").toInt(), 1);

    // Renaming the current memory: same name and empty names change nothing,
    // a name in use is refused by the store.
    const std::vector<std::pair<QString, QString>> renames { { "Layer Memory 1", "Layer Memory 1" },
        { "", "Layer Memory 1" }, { "Layer Memory 0", "Layer Memory 1" },
        { "Front of house", "Front of house" } };
    for (const auto& [typed, shown] : renames) {
        m_window->OnRenameMemorySuccess(typed, ZYN_RENAME_LAYER_MEMORY);
        QCOMPARE(combo->currentText(), shown);
    }
    QCOMPARE(messages().messages.back().text, QString("Layer with name Layer Memory 0 is already exists"));
    // Placeholder, "Layer Memory 0", renamed memory: the new name keeps its old place at index 2.
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(child<QLineEdit>("lineEdit")->text(), QString("Name[Front of house]"));
    QVERIFY(store->GetSnapshot("Front of house"));

    combo->setCurrentText("Layer Memory 0");
    messages().answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(child<QPushButton>("deleteSnapshotButton"), Qt::LeftButton);
    QTest::mouseClick(newMemory, Qt::LeftButton);
    // Numbering goes on and does not fill gaps: 0 was deleted and 1 renamed, yet the next memory
    // is 2.
    QCOMPARE(combo->currentText(), QString("Layer Memory 2"));
    QCOMPARE(rowNames(), QStringList({ "Layer 0", "Stage" }));
    for (int i = 0; i < 2; ++i) {
        messages().answers = { ZYN_RESPONSE_YES };
        // Index 1 both times, because deleting the first memory moves the other one up. Index 0
        // would select the placeholder.
        combo->setCurrentIndex(1);
        QTest::mouseClick(child<QPushButton>("deleteSnapshotButton"), Qt::LeftButton);
    }
    QCOMPARE(combo->count(), 1);
    QCOMPARE(combo->currentText(), QString("Select Layer Memory"));
    QVERIFY(!child<QPushButton>("deleteSnapshotButton")->isEnabled());
    QCOMPARE(child<QLineEdit>("lineEdit")->text(), QString("Name (*)"));
    QCOMPARE(store->GetSnapshotCount(), 0);

    m_project->project()->GetSettings()->applicationMode = 2;
    open();
    // isHidden() is true only for a widget hidden itself, so this does not pass merely because the
    // window is closed.
    QVERIFY(combo->isHidden());
    QVERIFY(newMemory->isHidden());
}

// Recalled names that other rows bear leave the rows' own names, with one warning.
void TestLayerManagement::recallRefusesNamesInUse()
{
    m_project->project()->GetSettings()->applicationMode = 0;
    addLayer("Stage");
    addLayer("Truss");
    open();
    // The memory stores the names "Stage" and "Truss" before the rows are renamed.
    QTest::mouseClick(child<QPushButton>("newSnapshotButton"), Qt::LeftButton);
    row("Stage")->setText(1, "Front");
    row("Truss")->setText(1, "Rear");
    for (const char* name : { "Stage", "Truss" }) {
        // Each new row becomes current and takes one of the stored names, so that the recall finds
        // both in use.
        QTest::mouseClick(child<QPushButton>("addLayerButton"), Qt::LeftButton);
        tree()->currentItem()->setText(1, name);
    }
    QCOMPARE(rowNames(), QStringList({ "Layer 0", "Front", "Rear", "Stage", "Truss" }));
    messages().messages.clear();
    messages().answers = { ZYN_RESPONSE_YES };
    // "Front" should become "Stage" again and "Rear" should become "Truss", but other rows bear
    // those names. Both rows keep their own, and the two clashes share one warning.
    QTest::mouseClick(child<QPushButton>("recallButton"), Qt::LeftButton);
    QCOMPARE(rowNames(), QStringList({ "Layer 0", "Front", "Rear", "Stage", "Truss" }));
    QCOMPARE(messages().texts(),
        QStringList(
            { "Are you sure want to recall the selected layer memory?", "Layer name already exists" }));
}

QTEST_MAIN(TestLayerManagement)
#include "tst_layermanagement.moc"
