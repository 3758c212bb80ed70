// The side bar's layer tree over a real project's layer manager, driven by
// mouse clicks: adding up to the layer limit, deleting with its questions and
// refusals, lock and hide questions, ignored clicks, colour cells, drawing
// sub-layers and the name editor.
#include "model/project/tests/EditingTestFixture.h"

#include "main/ZynTreeWidget.h"
#include "model/drawings/ZynDXFModel.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "panels/models/ZynLayerModel.h"
#include "widgets/ZynColourWidget.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Each test clicks cells of a shown ZynTreeWidget, or calls its commands, and then compares three
// things: the layer manager, the tree's selection and the messages kept by the fixture's handler.
// Rows are found by layer GUID, and the columns are 0 for the name, 1 for lock, 2 for visibility
// and 3 for colour. A question is answered inside the command that asks it, so a test fills
// m_messages->answers before it clicks. The project and the tree are set up anew for every test
// function and data row, so no test sees another's layers.
class TestLayerTree : public QObject, private EditingTestFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addUpToTheLimit();
    void defaultLayerIsNeverDeleted();
    void deleteAsksByContent_data();
    void deleteAsksByContent();
    void lockedLayerRefusedAfterYes();
    void lockAndHideAskOnlyForTheActiveLayer_data();
    void lockAndHideAskOnlyForTheActiveLayer();
    void modifiedAndRightClicksChangeNothing();
    void colourCells();
    void drawingRowsAndEditors();

private:
    ZynLayerManager* layers() const { return project()->GetLayerManager(); }
    ZynLayer* addLayer(const std::string& name);
    // A DXF layer whose drawing brings the given sub-layers.
    ZynLayer* addDxfLayer(const QStringList& subLayers);
    QModelIndex cell(ZynLayer* layer, int column) const;
    void click(const QModelIndex& index, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    bool selected(ZynLayer* layer) const;
    QStringList questions() const;

    std::unique_ptr<ZynTreeWidget> m_tree;
};

void TestLayerTree::initTestCase()
{
    SetUpRun();
}

// Qt Test runs this before every test function and once more for each data row. A failed check
// here skips the test it was preparing.
void TestLayerTree::init()
{
    SetUpTest();
    // The tests count on one layer being present from the start: deleting "Stage" must leave
    // exactly one row.
    if (!layers()->GetLayerCount())
        project()->CreateDefaultLayer();
    m_tree = std::make_unique<ZynTreeWidget>();
    // A fixed size gives the rows real rectangles in the viewport, which click() needs to aim at.
    m_tree->resize(300, 600);
    m_tree->SetLayerManager(layers());
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
}

void TestLayerTree::cleanup()
{
    // The tree goes first because it was handed the layer manager of the project that
    // TearDownTest() takes down.
    m_tree.reset();
    TearDownTest();
}

// The new layer also becomes the current one. The delete tests depend on that, since
// deleteSelectedLayer() takes no argument and acts on the layer added last.
ZynLayer* TestLayerTree::addLayer(const std::string& name)
{
    ZynLayerDescription description;
    description.name = name;
    return layers()->CreateLayer(description, std::string());
}

ZynLayer* TestLayerTree::addDxfLayer(const QStringList& subLayers)
{
    layers()->AddDXFModelLayer(QStringLiteral("plan.dxf"), 0, {});
    // AddDXFModelLayer() is used for its effect only; the new layer is then picked up as the
    // current one.
    ZynLayer* dxf = layers()->GetCurrentLayer();
    ZynDxfLayerTable* table = dxf->GetDXFModel()->GetLayerTable();
    for (const QString& name : subLayers)
        (*table)[name.toStdString()] = {};
    // The table was filled behind the manager's back, so the signal is emitted by hand to tell its
    // listeners about the new sub-layers.
    emit layers()->subLayersAdded(dxf->GetGUID());
    return dxf;
}

// The GUID lookup gives the layer's row and sibling() moves along it to the wanted column. An
// unknown layer yields an invalid index, which click() then reports through its rectangle check.
QModelIndex TestLayerTree::cell(ZynLayer* layer, int column) const
{
    const QModelIndex name = m_tree->GetLayerModel()->IndexForGuid(layer->GetGUID());
    return name.sibling(name.row(), column);
}

// Scrolling comes before the rectangle is read, because visualRect() is in viewport coordinates
// and changes with the scroll position. The event goes to the viewport, which is where an item
// view receives its mouse input. A failed QVERIFY leaves only this helper: the test is marked as
// failed, but its caller runs on.
void TestLayerTree::click(const QModelIndex& index, Qt::KeyboardModifiers modifiers)
{
    m_tree->scrollTo(index);
    const QRect rect = m_tree->visualRect(index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, modifiers, rect.center());
}

bool TestLayerTree::selected(ZynLayer* layer) const
{
    const QModelIndex index = cell(layer, 0);
    return m_tree->selectionModel()->isRowSelected(index.row(), index.parent());
}

// Only questions are listed, each as title, colon and text. A question without a title therefore
// starts with ": ", as the lock and hide test expects.
QStringList TestLayerTree::questions() const
{
    QStringList list;
    for (const auto& message : m_messages->messages) {
        if (message.type == ZYN_MESSAGE_QUESTION)
            list << message.title + QStringLiteral(": ") + message.text;
    }
    return list;
}

void TestLayerTree::addUpToTheLimit()
{
    // Filling stops at 99 so that the tree's own command makes the hundredth layer and then meets
    // the limit. Starting from one layer, the loop runs 98 times.
    while (layers()->GetLayerCount() < 99)
        QVERIFY(addLayer(std::string()));
    m_tree->AddNewLayer();
    QCOMPARE(layers()->GetLayerCount(), 100);
    ZynLayer* hundredth = layers()->GetCurrentLayer();
    QVERIFY(selected(hundredth));
    QVERIFY(m_messages->messages.empty());

    // One more add must change nothing: the count stays at 100 and the hundredth layer stays
    // current.
    m_tree->AddNewLayer();
    QCOMPARE(layers()->GetLayerCount(), 100);
    QCOMPARE(layers()->GetCurrentLayer(), hundredth);
    QCOMPARE(m_messages->texts(),
        QStringList({ "Cannot add new layer as the number of layers has reached the maximum limit(i.e. 100 "
                      "layers)" }));
    // texts() compares wording only, so the kind of message is checked separately.
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_WARNING);
}

void TestLayerTree::defaultLayerIsNeverDeleted()
{
    QCOMPARE(layers()->GetCurrentLayerName(), std::string("Layer 0"));
    // The refusal comes before any question, so no answer is prepared.
    m_tree->deleteSelectedLayer();
    QCOMPARE(m_messages->texts(), QStringList({ "Cannot delete 'Layer 0." }));
    QVERIFY(questions().isEmpty());
    QVERIFY(layers()->GetLayerByName("Layer 0"));
}

void TestLayerTree::deleteAsksByContent_data()
{
    QTest::addColumn<bool>("withObject");
    QTest::addColumn<QString>("question");
    QTest::newRow("empty") << false << "Delete layer: Do you really want to delete the layer?";
    QTest::newRow("with objects") << true
                                  << "Delete layer: Object(s) which are lying on the layer will also be "
                                     "deleted.\nDo you really want to delete the layer?";
}

void TestLayerTree::deleteAsksByContent()
{
    QFETCH(bool, withObject);
    QFETCH(QString, question);
    ZynLayer* stage = addLayer("Stage");
    QVERIFY(stage);
    if (withObject)
        QVERIFY(AddTestCuboid(1.0));
    // The cuboid goes to the current layer, so a count of 1 proves that "Stage" is current and
    // really has content before the delete.
    QCOMPARE(stage->GetObjectCount(), withObject ? 1 : 0);

    // The first round answers No and must leave both the layer and its object in place. The second
    // answers Yes to the same question.
    m_messages->answers = { ZYN_RESPONSE_NO };
    m_tree->deleteSelectedLayer();
    QCOMPARE(questions(), QStringList({ question }));
    QVERIFY(layers()->GetLayerByName("Stage"));
    QCOMPARE(stage->GetObjectCount(), withObject ? 1 : 0);

    m_messages->answers = { ZYN_RESPONSE_YES };
    m_tree->deleteSelectedLayer();
    // The layer is looked up by name because the stage pointer must not be used once the delete
    // has gone through.
    QVERIFY(!layers()->GetLayerByName("Stage"));
    QCOMPARE(m_tree->GetLayerModel()->rowCount(), 1);
    QVERIFY(selected(layers()->GetCurrentLayer()));
    QCOMPARE(m_messages->texts().size(), 2); // the two questions only
}

void TestLayerTree::lockedLayerRefusedAfterYes()
{
    ZynLayer* stage = addLayer("Stage");
    QVERIFY(stage);
    // The flag is set directly on the layer, so no lock question from the tree gets into the
    // message list.
    stage->SetLocked(true);
    m_messages->answers = { ZYN_RESPONSE_YES };
    m_tree->deleteSelectedLayer();
    // The order matters: the user is asked first, and the lock is looked at only after the Yes.
    QCOMPARE(m_messages->texts(),
        QStringList({ "Do you really want to delete the layer?",
            "Cannot delete locked layer 'Stage'. Unlock it before deleting." }));
    QVERIFY(layers()->GetLayerByName("Stage"));
}

void TestLayerTree::lockAndHideAskOnlyForTheActiveLayer_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("question");
    QTest::newRow("lock") << 1 << "Are you sure you want to lock the active layer?";
    QTest::newRow("hide") << 2 << "Are you sure you want to hide the active layer?";
}

void TestLayerTree::lockAndHideAskOnlyForTheActiveLayer()
{
    QFETCH(int, column);
    QFETCH(QString, question);
    // Lock: the flag goes true; visibility: it goes false.
    auto changed
        = [column](ZynLayer* layer) { return column == 1 ? layer->IsLocked() : !layer->IsVisible(); };
    // "Active" is added last and so is the current layer, while "Other" is an ordinary layer
    // beside it.
    ZynLayer* other = addLayer("Other");
    ZynLayer* active = addLayer("Active");
    QVERIFY(other && active);
    QVERIFY(selected(active));

    // On a layer that is not current the click takes effect at once, without a question.
    click(cell(other, column));
    QVERIFY(changed(other));
    QVERIFY(questions().isEmpty());

    m_messages->answers = { ZYN_RESPONSE_NO };
    // The same cell is clicked twice: No leaves the flag as it was, Yes changes it. That makes two
    // questions, a number that must not grow in the rest of the test.
    click(cell(active, column));
    QCOMPARE(questions(), QStringList({ QStringLiteral(": ") + question }));
    QVERIFY(!changed(active));
    m_messages->answers = { ZYN_RESPONSE_YES };
    click(cell(active, column));
    QVERIFY(changed(active));
    QCOMPARE(questions().size(), 2);

    // Unlocking or showing never asks.
    click(cell(active, column));
    QVERIFY(!changed(active));
    click(cell(other, column));
    QVERIFY(!changed(other));
    QCOMPARE(questions().size(), 2);
}

void TestLayerTree::modifiedAndRightClicksChangeNothing()
{
    ZynLayer* other = addLayer("Other");
    ZynLayer* active = addLayer("Active");
    QVERIFY(other && active);
    // The three clicks cover the name, lock and visibility columns, each with a modifier key held.
    // Without the modifier they would change the current layer, the lock and the visibility.
    click(cell(other, 0), Qt::ControlModifier);
    click(cell(other, 1), Qt::ShiftModifier);
    click(cell(other, 2), Qt::ControlModifier);
    QCOMPARE(layers()->GetCurrentLayer(), active);
    QVERIFY(!other->IsLocked() && other->IsVisible());

    QSignalSpy help(m_tree.get(), &ZynTreeWidget::layerHelpClicked);
    // The right button is sent directly because click() only sends the left one. It must emit the
    // help signal once and leave the selection alone.
    QTest::mouseClick(
        m_tree->viewport(), Qt::RightButton, Qt::NoModifier, m_tree->visualRect(cell(other, 0)).center());
    QCOMPARE(help.count(), 1);
    QCOMPARE(layers()->GetCurrentLayer(), active);
    QVERIFY(selected(active) && !selected(other));

    // A plain click on a name makes that layer current and selects its row.
    click(cell(other, 0));
    QCOMPARE(layers()->GetCurrentLayer(), other);
    QVERIFY(selected(other) && !selected(active));
    QVERIFY(m_messages->messages.empty());
}

void TestLayerTree::colourCells()
{
    ZynLayer* stage = addLayer("Stage");
    ZynLayer* dxf = addDxfLayer({ "Walls" });
    QVERIFY(stage && dxf);
    // addDxfLayer() left the drawing layer current. Going back to "Stage" makes the next click's
    // change of layer visible.
    layers()->SetCurrentLayer(stage);

    // On a drawing layer the colour cell only makes the layer current; no palette opens.
    click(cell(dxf, 3));
    QCOMPARE(layers()->GetCurrentLayer(), dxf);
    QVERIFY(!m_tree->findChild<ZynColorPallete*>());

    click(cell(stage, 3));
    auto* palette = m_tree->findChild<ZynColorPallete*>();
    QVERIFY(palette);
    QVERIFY(palette->testAttribute(Qt::WA_DeleteOnClose));
    // Earlier calls are dropped so that the "scene" entry found below can come only from the
    // colour change.
    m_canvas->calls.clear();
    // Emitting the palette's signal stands in for the user picking a colour.
    emit palette->selected(QColor(255, 0, 0));
    QCOMPARE(cell(stage, 3).data(Qt::EditRole).value<QColor>(), QColor(255, 0, 0));
    QVERIFY(m_canvas->calls.contains(QStringLiteral("scene")));
    // With the delete-on-close attribute checked above, closing the palette also frees it.
    palette->close();
}

void TestLayerTree::drawingRowsAndEditors()
{
    ZynLayer* stage = addLayer("Stage");
    ZynLayer* dxf = addDxfLayer({ "Doors", "Walls" });
    QVERIFY(stage && dxf);
    const QModelIndex top = cell(dxf, 0);
    QCOMPARE(m_tree->GetLayerModel()->rowCount(top), 2);
    QVERIFY(m_tree->isExpanded(top));

    // A sub-layer's name and colour cells stand for the drawing layer.
    for (int column : { 0, 3 }) {
        // Each round starts from "Stage", otherwise the second click would find the drawing layer
        // already current and prove nothing.
        layers()->SetCurrentLayer(stage);
        click(m_tree->GetLayerModel()->index(1, column, top));
        QCOMPARE(layers()->GetCurrentLayer(), dxf);
        QVERIFY(!m_tree->findChild<ZynColorPallete*>());
    }

    // Only an ordinary layer below the first opens the name editor.
    auto editorOpens = [this](const QModelIndex& index) {
        // edit() returns nothing, so whether an editor opened is read from the line edit that
        // appears in the viewport.
        m_tree->edit(index);
        auto* editor = m_tree->viewport()->findChild<QLineEdit*>();
        if (editor) {
            // Escape closes the editor without committing. The view deletes it later, so the
            // pending deletion is carried out now; otherwise the next call could find the old
            // editor and report a false success.
            QTest::keyClick(editor, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        // The editor may be gone by now, so the pointer is only compared and never followed.
        return editor != nullptr;
    };
    QVERIFY(!editorOpens(cell(layers()->GetLayerAt(0), 0)));
    QVERIFY(!editorOpens(top));
    QVERIFY(!editorOpens(m_tree->GetLayerModel()->index(1, 0, top)));
    QVERIFY(!editorOpens(cell(stage, 3)));
    QVERIFY(editorOpens(cell(stage, 0)));
    // The Escape in editorOpens() must have left the name unchanged.
    QCOMPARE(stage->GetName(), std::string("Stage"));

    // A double click opens it; Return commits the rename.
    const QRect name = m_tree->visualRect(cell(stage, 0));
    click(cell(stage, 0));
    QTest::mouseDClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
    auto* editor = m_tree->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->textMargins().left(), 3);
    // With the whole text selected, typing replaces the old name instead of adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Front of house"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(QString::fromStdString(stage->GetName()), QStringLiteral("Front of house"));
}

QTEST_MAIN(TestLayerTree)
#include "tst_layertree.moc"
