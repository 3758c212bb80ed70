// The element tables of the flown and ground-stacked object-settings panels
// on the shipped rigging registry: the fill, model changes carried along the
// rigging rules, inserting and deleting, splay angles, the multi-assign
// dialogs, processors and centre lines, and the table and the array kept in
// step after every edit.
#include "ArrayPanelFixture.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/settings/ZynFlownLSObjectSettings.h"
#include "dialogs/loudspeakers/settings/ZynGroundStackedLSObjectSettings.h"
#include "model/project/ZynProjectSettings.h"
#include "ui_ZynFlownLSObjectSettings.h"
#include "ui_ZynGroundStackedLSObjectSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using Col = ZynLoudSpeakerModel::Column;

namespace {

// Element 0 of the flown arrays below, apart from one cascade row. The text has to match the
// registry's model name exactly, since fillFlown looks for it among the options of the Model cell.
const QString kFlownGrid("VRAK-BRASK-Forward");
const QString kStackGrid("HARL-TAMSIN (Ground Stack)");

// Returns count + 1 names, because first comes on top of the repeated model. Repeat(kFlownGrid,
// "BRASK-W", 5) gives six elements, with the grid at index 0, so the index of a BRASK-W is also
// its position under the grid.
QStringList Repeat(const QString& first, const QString& model, int count)
{
    QStringList models { first };
    for (int i = 0; i < count; ++i)
        models << model;
    return models;
}

// Reads one column from the top row down. Values become strings, so numeric and text cells compare
// alike. On a ground-stacked panel the result runs from the last element to the first.
QStringList Column(const ZynLoudSpeakerModel& model, int column, int role = Qt::EditRole)
{
    QStringList values;
    for (int row = 0; row < model.rowCount(); ++row)
        values << model.index(row, column).data(role).toString();
    return values;
}

// The table and the bound array hold the same elements and counts.
template <class Panel> bool InStep(Panel& panel, QString* why)
{
    // Checks the size first, then each row's model, then the totals, and stops at the first
    // difference. why is written only when the result is false.
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    const ZynSystemLoudSpeakerArray* array = panel.GetCurrentArray();
    // The size check comes before the row loop, so the loop has an array to read. A panel without
    // an array is reported as -1 elements.
    if (!array || int(array->GetElements().size()) != model.rowCount()) {
        *why = QStringLiteral("%1 rows, %2 elements")
                   .arg(model.rowCount())
                   .arg(array ? int(array->GetElements().size()) : -1);
        return false;
    }
    QMap<QString, int> counts;
    for (int row = 0; row < model.rowCount(); ++row) {
        // The row's own SpeakerIndex leads to the element, not the row number. That lets one check
        // serve both panels: flown rows follow element order, ground-stacked rows run against it.
        const int element = model.index(row, Col::Id).data(ZynSettingsModel::SpeakerIndex).toInt();
        const QString name = model.index(row, Col::Model).data(Qt::EditRole).toString();
        counts[name] += 1;
        if (array->GetElements()[size_t(element)].GetModel() != name) {
            *why = QStringLiteral("row %1 shows %2").arg(row).arg(name);
            return false;
        }
    }
    // The array reports its own count per model, so this catches a tally that an edit left behind
    // even though every row matched its element.
    if (counts != array->GetModelCounts()) {
        *why = QStringLiteral("model counts differ");
        return false;
    }
    return true;
}

// A macro rather than a function because QVERIFY2 returns from the function it is expanded in: a
// mismatch ends the test itself and is reported at the line that used the macro. The do/while
// makes it a single statement and keeps why local.
#define VERIFY_IN_STEP(panel)                                                                                \
    do {                                                                                                     \
        QString why;                                                                                         \
        QVERIFY2(InStep(panel, &why), qPrintable(why));                                                      \
    } while (false)

// The combo box a persistent editor shows in a cell.
QComboBox* CellCombo(QTableView* table, int row, int column)
{
    // indexWidget gives null for a cell without an open persistent editor. Callers have to verify
    // the result before using it.
    QWidget* editor = table->indexWidget(table->model()->index(row, column));
    if (!editor)
        return nullptr;
    // The editor may be the combo box itself or a widget that holds one. In the second case the
    // search below returns null if there is no combo box inside.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo;
    return editor->findChild<QComboBox*>();
}

} // namespace

// Each test places arrays by name in a fresh project, fills a panel by that name, edits through
// the table model, a slot or a real click, then compares the project's array with the rows. Qt
// Test runs init and cleanup around every data row too, so names such as "Sys" can be reused.
// Model edits take two steps, the cell and then the slot, because setData alone stands only for
// the delegate's half.
class TestArrayPanelTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fillFlown();
    void fillGroundStacked_data();
    void fillGroundStacked();
    void modelChangeThroughTheCell();
    void cascade_data();
    void cascade();
    void groundStackedRearReferenceKeepsItsPlace();
    void flownInsertUpToForty();
    void groundStackedInsertAndDelete();
    void splayChoice();
    void multiAssignSplay();
    void multiAssignProcessor_data();
    void multiAssignProcessor();
    void processorAndChannelChoice();
    void clearedPanelIgnoresTheTable();

private:
    // Shared body of the cascade rows for both panel types. It is a plain private member, so Qt
    // Test does not run it as a test, and QFETCH inside it still reads the current data row.
    template <class Panel> void cascadeOn(Panel& panel, int kind);

    // Owns the project and everything placed in it. Panels are locals of the tests, so they are
    // gone before cleanup resets it.
    std::unique_ptr<ArrayPanelProject> m_project;
    // Borrowed from m_project and valid only between init and cleanup.
    ScriptedMessages* m_messages = nullptr;
};

void TestArrayPanelTable::initTestCase()
{
    // QSignalSpy can record an argument only if the meta-type system knows its type. The array
    // pointer types are therefore registered under their written names before the first spy is
    // built.
    qRegisterMetaType<ZynGroundLoudSpeakerArray*>("ZynGroundLoudSpeakerArray*");
    qRegisterMetaType<ZynFlownLoudSpeakerArray*>("ZynFlownLoudSpeakerArray*");
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>("ZynSystemLoudSpeakerArray*");
    // A failure here makes Qt Test skip the test functions, so none of them runs without the
    // prepared services.
    QVERIFY(PrepareGroundStackServices());
}

void TestArrayPanelTable::init()
{
    // A new project per test keeps processors, patches and arrays of one test out of the next.
    m_project = std::make_unique<ArrayPanelProject>();
    m_messages = &m_project->messages();
}

void TestArrayPanelTable::cleanup()
{
    // The handlers are lambdas that capture locals of the test by reference. Those locals no
    // longer exist here, so the handler has to go before anything else could open a dialog.
    ZynDialogRunner::setHandlerForTesting({});
    // Cleared before the owner is destroyed, so the pointer does not outlive its target.
    m_messages = nullptr;
    m_project.reset();
}

void TestArrayPanelTable::fillFlown()
{
    // The angle list has one entry per element, the grid included: element 3 gets 2 degrees, which
    // is read back from row 3 below.
    m_project->Place(
        ZYN_INVENTORY_FLOWN_ARRAY, "Fly", Repeat(kFlownGrid, "BRASK-W", 5), { 0, 0, 1, 2, 3, 4 });
    m_project->Place(ZYN_INVENTORY_FLOWN_ARRAY, "Short", Repeat(kFlownGrid, "BRASK-W", 2), { 0, 0, 1 });
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    // The grid carries the same edit value "1" as the first BRASK-W under it; numbering then goes
    // on from there. The displayed text tells them apart, as the grid's is empty.
    QCOMPARE(Column(model, Col::Id), QStringList({ "1", "1", "2", "3", "4", "5" }));
    QCOMPARE(Column(model, Col::Id, Qt::DisplayRole), QStringList({ "", "1", "2", "3", "4", "5" }));
    QCOMPARE(model.index(0, Col::Splay).data(Qt::DisplayRole).toString(), QString());
    // The grid has no angle to choose, so its Splay cell offers no options, while the first
    // element under it offers exactly one, 0.
    QVERIFY(model.index(0, Col::Splay).data(ZynSettingsModel::Options).toList().isEmpty());
    QCOMPARE(model.index(0, Col::Processor).data(Qt::DisplayRole).toString(), QString());
    QVERIFY(model.index(0, Col::Model).data(ZynSettingsModel::Options).toStringList().contains(kFlownGrid));
    QCOMPARE(model.index(1, Col::Splay).data(ZynSettingsModel::Options).toList(), QVariantList { 0.0 });
    QCOMPARE(model.index(3, Col::Splay).data(Qt::EditRole).toDouble(), 2.0);
    QVERIFY(model.index(2, Col::Model).data(ZynSettingsModel::Options).toStringList().contains("BRASK-WXT"));
    // A second fill with fewer elements shrinks the table.
    panel.updateObjectSettings("Short");
    // The model reference taken after the first fill is read again here: the panel refills the
    // same model instead of replacing it. Short has a grid and two elements, hence three rows.
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(Column(model, Col::Id), QStringList({ "1", "1", "2" }));
}

void TestArrayPanelTable::fillGroundStacked_data()
{
    // models is in element order, the order in which the array is placed. ids and shownModels are
    // in row order, from the top of the stack down.
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("shownModels");
    // The grid lies at the bottom of the stack and shares number 1 with the element above it, so
    // four elements give 3, 2, 1, 1.
    QTest::newRow("grid and three") << Repeat(kStackGrid, "TAMSIN", 3) << QStringList({ "3", "2", "1", "1" })
                                    << QStringList({ "TAMSIN", "TAMSIN", "TAMSIN", kStackGrid });
    // Without a grid nothing shares a number, so the same four rows count 4, 3, 2, 1.
    QTest::newRow("four subwoofers") << Repeat("280-KRV", "280-KRV", 3) << QStringList({ "4", "3", "2", "1" })
                                     << QStringList({ "280-KRV", "280-KRV", "280-KRV", "280-KRV" });
}

void TestArrayPanelTable::fillGroundStacked()
{
    QFETCH(QStringList, models);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, shownModels);
    m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", models);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    QCOMPARE(Column(model, Col::Id), ids);
    QCOMPARE(Column(model, Col::Model), shownModels);
    // Both data rows have four elements, so row 3 is element 0 and row 0 is element 3. A data row
    // of another length would need these indexes worked out from the row count.
    QCOMPARE(model.index(3, Col::Id).data(ZynSettingsModel::SpeakerIndex).toInt(), 0);
    QCOMPARE(model.index(0, Col::Id).data(ZynSettingsModel::SpeakerIndex).toInt(), 3);
    VERIFY_IN_STEP(panel);
}

// The Model cell's own editor: one step down its list changes the element.
void TestArrayPanelTable::modelChangeThroughTheCell()
{
    // Row 3 is the last element, so the change has no elements after it to carry along and only
    // this element's model is at stake.
    ZynSystemObject* system = m_project->Place(
        ZYN_INVENTORY_FLOWN_ARRAY, "Fly", Repeat(kFlownGrid, "BRASK-W", 3), { 0, 0, 2, 2 });
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    panel.show();
    // The cell's editor has to be on screen before it is given focus and a key press.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy modelChanged(&panel, &ZynFlownLSObjectSettings::ModelChanged);
    QSignalSpy settings(&panel, &ZynFlownLSObjectSettings::FlownSpeakerSettingsChanged);
    QComboBox* combo = CellCombo(panel.GetForm()->systemElements_tableWidget, 3, Col::Model);
    QVERIFY(combo);
    const int current = combo->currentIndex();
    // Key_Down changes the choice only if an entry follows the current one.
    QVERIFY(current + 1 < combo->count());
    // Read before the key press, because the edit may refill the list.
    const QString next = combo->itemText(current + 1);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(system->GetLoudSpeakerArray()->GetElements()[3].GetModel(), next);
    // One key press counts as one edit: each signal is raised once, not once for the cell and
    // again for the array.
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(settings.count(), 1);
    VERIFY_IN_STEP(panel);
}

void TestArrayPanelTable::cascade_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("models"); // first element first
    QTest::addColumn<QList<double>>("splays");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("expected"); // first element first
    QTest::addColumn<QList<double>>("expectedSplays");
    const int flown = ZYN_INVENTORY_FLOWN_ARRAY;
    const int ground = ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    // Changing element 0 leaves the models after it alone because they may still follow the new
    // grid. Angles are fitted to the new choices: 2.4 becomes 2, while 3 stays.
    QTest::newRow("grid change keeps models, snaps angles")
        << flown << Repeat(kFlownGrid, "BRASK-W", 3) << QList<double>({ 0, 0, 2.4, 3 }) << 0
        << "VRAK-BRASK-Rearward" << Repeat("VRAK-BRASK-Rearward", "BRASK-W", 3)
        << QList<double>({ 0, 0, 2, 3 });
    // Element 1 lies before the change and keeps its model and angle. Element 3 is replaced by the
    // chosen model, and the angles 2 and 3 of the two changed elements both become 8.
    QTest::newRow("middle change replaces the rest")
        << flown << Repeat(kFlownGrid, "BRASK-W", 3) << QList<double>({ 0, 0, 2, 3 }) << 2 << "BRASK-WXT"
        << QStringList({ kFlownGrid, "BRASK-W", "BRASK-WXT", "BRASK-WXT" }) << QList<double>({ 0, 0, 8, 8 });
    // Carrying BRASK-WXT from element 2 to the end would give three of them, at 2, 3 and 4. Two
    // are kept, so the array shrinks from five elements to four and the last angle, 9, goes with
    // its element.
    QTest::newRow("more than two BRASK-WXT trimmed")
        << flown << Repeat(kFlownGrid, "BRASK-W", 4) << QList<double>({ 0, 0, 2, 3, 9 }) << 2 << "BRASK-WXT"
        << QStringList({ kFlownGrid, "BRASK-W", "BRASK-WXT", "BRASK-WXT" }) << QList<double>({ 0, 0, 8, 8 });
    // In the development mode the pull-back frame may follow TAMSIN; nothing follows it.
    QTest::newRow("nothing may follow")
        << flown << Repeat("HARL-TAMSIN-Forward", "TAMSIN", 4) << QList<double>({ 0, 0, 2, 3, 4 }) << 2
        << "NYST-TAMSIN" << QStringList({ "HARL-TAMSIN-Forward", "TAMSIN", "NYST-TAMSIN" })
        << QList<double>({ 0, 0, 2 });
    // Element 3 stays TAMSIN because it may stand on TAMSIN-M80, but its angle moves from -20 to
    // -15. The angles before it, -2 and -4, are unchanged.
    QTest::newRow("ground-stacked keeps allowed elements")
        << ground << Repeat(kStackGrid, "TAMSIN", 3) << QList<double>({ 0, -2, -4, -20 }) << 2 << "TAMSIN-M80"
        << QStringList({ kStackGrid, "TAMSIN", "TAMSIN-M80", "TAMSIN" }) << QList<double>({ 0, -2, -4, -15 });
}

// The kind is known only at run time while the panel type is fixed at compile time, so the branch
// builds the matching panel and hands it to the template.
void TestArrayPanelTable::cascade()
{
    QFETCH(int, kind);
    if (kind == ZYN_INVENTORY_FLOWN_ARRAY) {
        ZynFlownLSObjectSettings panel;
        cascadeOn(panel, kind);
    } else {
        ZynGroundStackedLSObjectSettings panel;
        cascadeOn(panel, kind);
    }
}

template <class Panel> void TestArrayPanelTable::cascadeOn(Panel& panel, int kind)
{
    QFETCH(QStringList, models);
    QFETCH(QList<double>, splays);
    QFETCH(int, element);
    QFETCH(QString, chosen);
    QFETCH(QStringList, expected);
    QFETCH(QList<double>, expectedSplays);
    // Set before the array is placed and the panel filled, so that the options and the cascade
    // work under the same mode. The "nothing may follow" row depends on it.
    m_project->project()->GetSettings()->applicationMode = 0;
    ZynSystemObject* system = m_project->Place(kind, "Sys", models, splays);
    panel.updateObjectSettings("Sys");
    ZynLoudSpeakerModel& model = panel.GetElementModel();
    // Flown rows match element numbers. A ground stack is shown from the top: with four rows,
    // element 2 is in row 4 - 1 - 2 = 1.
    const int row = kind == ZYN_INVENTORY_FLOWN_ARRAY ? element : model.rowCount() - 1 - element;
    // Confirms the row calculation before the edit, so a wrong row is not mistaken for a wrong
    // cascade.
    QCOMPARE(model.index(row, Col::Model).data(Qt::EditRole).toString(), models[element]);
    // Copied as numbers, since the anchor object itself is what the edit could move.
    const double anchor[3] = { system->GetLoudSpeakerArray()->GetAnchor()->GetX(),
        system->GetLoudSpeakerArray()->GetAnchor()->GetY(),
        system->GetLoudSpeakerArray()->GetAnchor()->GetZ() };

    // As the Model delegate does: the cell first, then the slot.
    model.setData(model.index(row, Col::Model), chosen, Qt::EditRole);
    panel.setModels(model.index(row, Col::Model), chosen);

    const ZynSystemLoudSpeakerArray* array = system->GetLoudSpeakerArray();
    QCOMPARE(ElementModels(*array), expected);
    // Taken from the array and not from the table, so the angles are known to have been written
    // back. VERIFY_IN_STEP compares models and counts but not angles.
    QList<double> angles;
    for (const ZynLoudSpeakerElement& e : array->GetElements())
        angles << e.GetSplayAngle();
    QCOMPARE(angles, expectedSplays);
    VERIFY_IN_STEP(panel);
    // The front reference point: the anchor stays where it was.
    QCOMPARE(array->GetAnchor()->GetX(), anchor[0]);
    QCOMPARE(array->GetAnchor()->GetZ(), anchor[2]);
}

// The rear reference point and a new bottom element: the rear point stays
// where it stood, the stack moves.
void TestArrayPanelTable::groundStackedRearReferenceKeepsItsPlace()
{
    ZynSystemObject* system
        = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", Repeat("280-KRV", "280-KRV", 2));
    // GetKindData is needed from the ground-stacked type. The cast holds because the array was
    // placed as that kind just above.
    auto* array = static_cast<ZynGroundLoudSpeakerArray*>(system->GetLoudSpeakerArray());
    // The reference and anchor point are set before the fill, so that the panel takes them over;
    // the rearRefPt check below confirms it did.
    array->GetKindData()->SetFrontReference(false);
    array->GetAnchor()->SetX(2.0);
    system->SetAnchorPoint(11, std::nullopt, true);
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    QVERIFY(panel.GetForm()->rearRefPt->isChecked());
    // Values copied before the edit. Reading them through the anchor afterwards would compare the
    // new position with itself.
    const double before[3]
        = { array->GetAnchor()->GetX(), array->GetAnchor()->GetY(), array->GetAnchor()->GetZ() };
    double position[3];
    system->GetPosition(position);
    QSignalSpy bracket(&panel, &ZynGroundStackedLSObjectSettings::groundStackedPropertiesChanged);

    ZynLoudSpeakerModel& model = panel.GetElementModel();
    // Three elements without a grid: row 2 is the bottom one, element 0. Changing it carries
    // 240-KRV to both elements above, so the whole stack is rebuilt on the anchor.
    model.setData(model.index(2, Col::Model), QStringLiteral("240-KRV"), Qt::EditRole);
    panel.setModels(model.index(2, Col::Model), QStringLiteral("240-KRV"));

    QCOMPARE(ElementModels(*array), QStringList({ "240-KRV", "240-KRV", "240-KRV" }));
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), 11);
    for (int axis = 0; axis < 3; ++axis)
        TARVEK_COMPARE_NEAR((axis == 0          ? array->GetAnchor()->GetX()
                                    : axis == 1 ? array->GetAnchor()->GetY()
                                                : array->GetAnchor()->GetZ()),
            before[axis], 1e-4);
    // The change has to go through without a message to the user; any raised text is shown in the
    // failure.
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join('|')));
    VERIFY_IN_STEP(panel);
    Q_UNUSED(position)
}

void TestArrayPanelTable::flownInsertUpToForty()
{
    ZynSystemObject* system
        = m_project->Place(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", Repeat(kFlownGrid, "BRASK-W", 38));
    // The array starts with the grid and 38 BRASK-W, 39 elements in all. That leaves room for
    // exactly one insert before the limit of forty.
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    // A fixed size keeps forty rows taller than the table, which the scroll check further down
    // relies on.
    panel.resize(900, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy settings(&panel, &ZynFlownLSObjectSettings::FlownSpeakerSettingsChanged);
    ZynLoudSpeakerModel& model = panel.GetElementModel();
    // Only the cell of the last row is written and setRotation is not called, so the single
    // settings signal counted below belongs to the insert.
    model.setData(model.index(38, Col::Splay), 5.0, Qt::EditRole);
    QCOMPARE(model.rowCount(), 39);
    QTest::mouseClick(panel.GetForm()->insertElementFlownLSOS, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 40);
    QCOMPARE(system->GetLoudSpeakerArray()->GetElements().size(), size_t(40));
    // Row 39 has number 39, not 40, because the grid and the first element share number 1.
    QCOMPARE(model.index(39, Col::Id).data(Qt::EditRole).toString(), QString("39"));
    QVERIFY(model.index(39, Col::CenterLine).data(Qt::EditRole).toBool());
    // BRASK-W after BRASK-W offers no 0: the previous element's angle.
    QCOMPARE(model.index(39, Col::Splay).data(Qt::EditRole).toDouble(), 5.0);
    QCOMPARE(settings.count(), 1);
    VERIFY_IN_STEP(panel);

    QScrollBar* scroll = panel.GetForm()->systemElements_tableWidget->verticalScrollBar();
    // Without a scroll range the later comparison of value and maximum would hold at 0 without any
    // scrolling.
    QVERIFY(scroll->maximum() > 0);
    // Moved to the top so that the refused insert visibly scrolls to the last row. It adds no row
    // and raises no further signal.
    scroll->setValue(0);
    QTest::mouseClick(panel.GetForm()->insertElementFlownLSOS, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 40);
    QCOMPARE(scroll->value(), scroll->maximum());
    QCOMPARE(settings.count(), 1);
}

void TestArrayPanelTable::groundStackedInsertAndDelete()
{
    ZynSystemObject* system = m_project->Place(
        ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", Repeat(kStackGrid, "TAMSIN", 2), { 0, -2, -6 });
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    ZynLoudSpeakerModel& model = panel.GetElementModel();
    // A stack grows upwards, so the new element appears in row 0 and the others move down one row.
    // It takes over -6, the angle of the element that was on top.
    QTest::mouseClick(panel.GetForm()->insertElementGroundStackLS, Qt::LeftButton);
    QCOMPARE(Column(model, Col::Model), QStringList({ "TAMSIN", "TAMSIN", "TAMSIN", kStackGrid }));
    QCOMPARE(model.index(0, Col::Splay).data(Qt::EditRole).toDouble(), -6.0);
    QCOMPARE(Column(model, Col::Id), QStringList({ "3", "2", "1", "1" }));
    VERIFY_IN_STEP(panel);

    // Two deletions take the stack from four elements to two, removing the top one each time.
    QTest::mouseClick(panel.GetForm()->deleteElementGroundStackLS, Qt::LeftButton);
    QTest::mouseClick(panel.GetForm()->deleteElementGroundStackLS, Qt::LeftButton);
    QCOMPARE(Column(model, Col::Model), QStringList({ "TAMSIN", kStackGrid }));
    // The grid and one element are the least that can remain, so a third click changes nothing.
    QTest::mouseClick(panel.GetForm()->deleteElementGroundStackLS, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(ElementModels(*system->GetLoudSpeakerArray()), QStringList({ kStackGrid, "TAMSIN" }));
    VERIFY_IN_STEP(panel);
}

// A Splay choice writes the angle back; the same angle again does nothing
// and writes no End line.
void TestArrayPanelTable::splayChoice()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // The log setting belongs to a shared instance. Its value is kept here and put back at the end
    // of the test.
    const bool debugLogs = settings->GetEnableDebugLogs();
    settings->SetEnableDebugLogs(true);
    // Opens the file afresh on each call, so the count includes lines written since the last one.
    // -1 means the file could not be opened, which the check on starts below rules out.
    const auto logged = [](const QString& text) {
        QFile file(ZynLogWriter::GetWriter()->FileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).count(text) : -1;
    };
    const QString start("Update Splay Angle... ZynFlownLSObjectSettings::setRotation Start");
    const QString end("Update Splay Angle... ZynFlownLSObjectSettings::setRotation End");
    ZynSystemObject* system = m_project->Place(
        ZYN_INVENTORY_FLOWN_ARRAY, "Fly", Repeat(kFlownGrid, "BRASK-W", 3), { 0, 0, 2, 2 });
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    QSignalSpy modelChanged(&panel, &ZynFlownLSObjectSettings::ModelChanged);
    ZynLoudSpeakerModel& model = panel.GetElementModel();
    // The log may already hold such lines from earlier, so the checks compare against these counts
    // and not against zero.
    const int starts = logged(start);
    const int ends = logged(end);
    QVERIFY(starts >= 0);
    // No cell has changed since the fill, so the slot writes its Start line and leaves before End,
    // without a signal.
    panel.setRotation();
    QCOMPARE(modelChanged.count(), 0);
    QCOMPARE(logged(start), starts + 1);
    QCOMPARE(logged(end), ends);
    // setRotation takes no argument and finds the new angle in the table, so the cell has to be
    // written first.
    model.setData(model.index(2, Col::Splay), 4.0, Qt::EditRole);
    panel.setRotation();
    QCOMPARE(modelChanged.count(), 1);
    QCOMPARE(system->GetLoudSpeakerArray()->GetElements()[2].GetSplayAngle(), 4.0);
    QCOMPARE(logged(end), ends + 1);
    settings->SetEnableDebugLogs(debugLogs);
}

void TestArrayPanelTable::multiAssignSplay()
{
    ZynSystemObject* system = m_project->Place(
        ZYN_INVENTORY_FLOWN_ARRAY, "Fly", Repeat(kFlownGrid, "BRASK-W", 6), { 0, 0, 1, 1, 1, 1, 1 });
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    QSignalSpy settings(&panel, &ZynFlownLSObjectSettings::FlownSpeakerSettingsChanged);
    int dialogs = 0;
    QStringList offered;
    QString preselected;
    // Runs in place of the user: it fills in the dialog's combo boxes and returns the result as if
    // OK had been pressed.
    ZynDialogRunner::setHandlerForTesting([&](QDialog& dialog) {
        ++dialogs;
        auto* start = dialog.findChild<QComboBox*>("startCombo");
        for (int i = 0; i < start->count(); ++i)
            offered << start->itemText(i);
        // Has to be read before the next line picks "3", or the dialog's own preselection would be
        // lost.
        preselected = start->currentText();
        start->setCurrentText("3");
        dialog.findChild<QComboBox*>("endCombo")->setCurrentText("5");
        auto* angles = dialog.findChild<QComboBox*>("angleCombo");
        // The entries carry the degree sign, so the search text needs it too.
        angles->setCurrentIndex(angles->findText(QStringLiteral("7\u00B0")));
        return int(QDialog::Accepted);
    });

    // Element 1 hangs under the grid with angles of its own.
    panel.onMultiAssignSplay(panel.GetElementModel().index(1, Col::Splay));
    QCOMPARE(dialogs, 0);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages.front().title, QString("Element with unique angles"));

    // Row 4 is element 4, which the dialog preselects. The grid and element 1 are left out of the
    // range on offer, so it starts at 2.
    panel.onMultiAssignSplay(panel.GetElementModel().index(4, Col::Splay));
    QCOMPARE(dialogs, 1);
    QCOMPARE(offered, QStringList({ "2", "3", "4", "5", "6" }));
    QCOMPARE(preselected, QString("4"));
    QList<double> angles;
    for (const ZynLoudSpeakerElement& element : system->GetLoudSpeakerArray()->GetElements())
        angles << element.GetSplayAngle();
    // The range 3 to 5 includes both ends: elements 3, 4 and 5 get 7, while 2 and 6 keep 1. The
    // three changes raise one settings signal.
    QCOMPARE(angles, QList<double>({ 0, 0, 1, 7, 7, 7, 1 }));
    QCOMPARE(settings.count(), 1);
    VERIFY_IN_STEP(panel);
}

void TestArrayPanelTable::multiAssignProcessor_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("flown") << int(ZYN_INVENTORY_FLOWN_ARRAY);
    QTest::newRow("ground-stacked") << int(ZYN_INVENTORY_GROUND_STACKED_ARRAY);
}

// One output per element on 2 to 5: exactly those elements, never the grid.
void TestArrayPanelTable::multiAssignProcessor()
{
    QFETCH(int, kind);
    const bool flown = kind == ZYN_INVENTORY_FLOWN_ARRAY;
    // Added before the panels are filled, so that the dialog can offer P1.
    QVERIFY(m_project->project()->AddSignalProcessor("ALDREN 816", "P1"));
    ZynSystemObject* system = m_project->Place(
        kind, "Sys", flown ? Repeat(kFlownGrid, "BRASK-W", 6) : Repeat(kStackGrid, "TAMSIN", 6));
    ZynFlownLSObjectSettings flownPanel;
    ZynGroundStackedLSObjectSettings groundPanel;
    // Both panels share this base, which lets the checks below read either table the same way.
    // Only the panel of the tested kind is filled.
    ZynLSArraySettings& table = flown ? static_cast<ZynLSArraySettings&>(flownPanel) : groundPanel;
    QSignalSpy patched(flown ? static_cast<QObject*>(&flownPanel) : &groundPanel,
        flown ? SIGNAL(SpeakerProcessorChannelChange()) : SIGNAL(SpeakerProcessorChannelChange()));
    if (flown)
        flownPanel.updateObjectSettings("Sys");
    else
        groundPanel.updateObjectSettings("Sys");
    ZynDialogRunner::setHandlerForTesting([&](QDialog& dialog) {
        dialog.findChild<QComboBox*>("processorCombo")->setCurrentText("P1");
        dialog.findChild<QComboBox*>("startCombo")->setCurrentText("2");
        dialog.findChild<QComboBox*>("endCombo")->setCurrentText("5");
        return int(QDialog::Accepted);
    });
    const ZynLoudSpeakerModel& model = table.GetElementModel();
    // Both kinds click element 2: row 2 when flown, and row 7 - 3 = 4 of seven when
    // ground-stacked, since 6 - 4 = 2.
    const int clicked = flown ? 2 : model.rowCount() - 3;
    if (flown)
        flownPanel.onMultiAssignProcessor(model.index(clicked, Col::Output));
    else
        groundPanel.onMultiAssignProcessor(model.index(clicked, Col::Output));
    // Four elements are patched, yet the change is announced once.
    QCOMPARE(patched.count(), 1);
    QStringList processors;
    for (const ZynLoudSpeakerElement& element : system->GetLoudSpeakerArray()->GetElements())
        processors << element.GetProcessorName();
    // Four entries from index 2 are elements 2 to 5. The neighbours on both sides, 1 and 6, and
    // the grid are checked separately.
    QCOMPARE(processors.mid(2, 4), QStringList({ "P1", "P1", "P1", "P1" }));
    QVERIFY(processors[0] != "P1");
    QVERIFY(processors[1] != "P1");
    QVERIFY(processors[6] != "P1");
    QStringList outputs;
    for (int element = 2; element <= 5; ++element)
        outputs << system->GetLoudSpeakerArray()->GetElements()[size_t(element)].GetOutputChannelName();
    // removeDuplicates returns how many entries it removed, so 0 means that the four outputs all
    // differ.
    QCOMPARE(outputs.removeDuplicates(), 0);
    // The rows show what the elements hold.
    for (int element = 0; element < 7; ++element) {
        const int row = flown ? element : 6 - element;
        QCOMPARE(model.index(row, Col::Processor).data(Qt::EditRole).toString(), processors[element]);
    }
}

// A processor choice resets the channel; "Select Channel" patches nothing.
void TestArrayPanelTable::processorAndChannelChoice()
{
    QVERIFY(m_project->project()->AddSignalProcessor("ALDREN 816", "P1"));
    ZynSystemObject* system
        = m_project->Place(ZYN_INVENTORY_GROUND_STACKED_ARRAY, "Stack", Repeat(kStackGrid, "TAMSIN", 2));
    ZynGroundStackedLSObjectSettings panel;
    panel.updateObjectSettings("Stack");
    // Both signals write to one list because their order matters here; two separate spies would
    // give only the counts.
    QStringList events;
    connect(&panel, &ZynGroundStackedLSObjectSettings::GroundStackSpeakerSettingsChanged, this,
        [&events] { events << "settings"; });
    connect(&panel, &ZynGroundStackedLSObjectSettings::SpeakerProcessorChannelChange, this,
        [&events] { events << "patch"; });
    ZynLoudSpeakerModel& model = panel.GetElementModel();
    // Row 0 is the top of the stack, element 2 of the three.
    const QModelIndex processor = model.index(0, Col::Processor);

    // Hidden: ignored.
    model.setData(processor, QStringLiteral("P1"), Qt::EditRole);
    panel.populateOutputChannels(processor, QStringLiteral("P1"));
    QVERIFY(events.isEmpty());

    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.populateOutputChannels(processor, QStringLiteral("P1"));
    QCOMPARE(events, QStringList({ "settings", "patch" }));
    // A reference, so the later checks see what the slots write to this element.
    const ZynLoudSpeakerElement& top = system->GetLoudSpeakerArray()->GetElements()[2];
    QCOMPARE(top.GetProcessorName(), QString("P1"));
    QCOMPARE(top.GetOutputChannelName(), QString("Select Channel"));
    QCOMPARE(model.index(0, Col::Output).data(Qt::EditRole).toString(), QString("Select Channel"));
    const QStringList channels = model.index(0, Col::Output).data(ZynSettingsModel::Options).toStringList();
    // Makes sure there is a second entry, as channels[1] is used below.
    QVERIFY(channels.size() > 1);

    events.clear();
    panel.updateOutputChannel(model.index(0, Col::Output), channels[1]);
    // The order is the reverse of the processor choice: here the patch is announced first and the
    // settings after it.
    QCOMPARE(events, QStringList({ "patch", "settings" }));
    QCOMPARE(top.GetOutputChannelName(), channels[1]);
    events.clear();
    panel.updateOutputChannel(model.index(0, Col::Output), QStringLiteral("Select Channel"));
    // The placeholder entry raises the settings signal but no patch, and the element keeps the
    // channel it had.
    QCOMPARE(events, QStringList({ "settings" }));
    QCOMPARE(top.GetOutputChannelName(), channels[1]);
    VERIFY_IN_STEP(panel);
}

// After ClearCurrentObject the table's buttons and cells change nothing.
void TestArrayPanelTable::clearedPanelIgnoresTheTable()
{
    ZynSystemObject* system
        = m_project->Place(ZYN_INVENTORY_FLOWN_ARRAY, "Fly", Repeat(kFlownGrid, "BRASK-W", 3));
    ZynFlownLSObjectSettings panel;
    panel.updateObjectSettings("Fly");
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    int dialogs = 0;
    // Counts any dialog and accepts it, so one that opened by mistake could also carry its change
    // through to the array.
    ZynDialogRunner::setHandlerForTesting([&dialogs](QDialog&) {
        ++dialogs;
        return int(QDialog::Accepted);
    });
    panel.ClearCurrentObject();
    // Read through the system object, because the project still holds the array after the panel
    // has let go of it.
    const QStringList before = ElementModels(*system->GetLoudSpeakerArray());
    ZynLoudSpeakerModel& model = panel.GetElementModel();
    QTest::mouseClick(panel.GetForm()->insertElementFlownLSOS, Qt::LeftButton);
    QTest::mouseClick(panel.GetForm()->deleteElementFlownLSOS, Qt::LeftButton);
    model.setData(model.index(2, Col::Model), QStringLiteral("BRASK-WXT"), Qt::EditRole);
    panel.setModels(model.index(2, Col::Model), QStringLiteral("BRASK-WXT"));
    panel.setRotation();
    panel.onMultiAssignSplay(model.index(3, Col::Splay));
    panel.onMultiAssignProcessor(model.index(3, Col::Output));
    panel.onIndividualCenterlineToggled(model.index(2, Col::CenterLine), true);
    // Called without an array, as the cleared panel has none to pass; it has to return without
    // touching the placed one.
    panel.ApplyAutoSplayAngles(nullptr);
    QCOMPARE(ElementModels(*system->GetLoudSpeakerArray()), before);
    QCOMPARE(dialogs, 0);
    QVERIFY(!panel.GetCurrentArray());
}

// Supplies main with a QApplication, which the widgets need. The moc output is included below it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestArrayPanelTable)
#include "tst_arraypaneltable.moc"
