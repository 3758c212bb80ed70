// The snapshot library of the processor settings window, driven through the
// table and its buttons: names, numbering and the "Current" mark, edits that
// mark it, update, recall and delete with their questions and guards, Ctrl
// multi-selection and renaming.
#include "ProcessorWindowFixture.h"

#include "processors/model/ZynDeviceSnapshot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// Exercises the snapshot table of the processor settings window together with the records the
// device keeps behind it. A scene opens the window on one processor, creates "Factory Defaults"
// and as many further snapshots as asked for, and then clicks, renames or presses buttons as a
// user would. Questions are answered by a script that a test must set before the click that raises
// them. After each action the tests compare the table with the device records, and look for the
// "Current" mark that ties one row to the live settings.
const QString kIndent(18, ' ');

// "P", an ALDREN 816 inserted as the main window inserts one: shown, with
// its "Factory Defaults" snapshot, on the Snapshot Library page.
struct SnapshotScene
{
    // The first creation yields "Factory Defaults" and each extra one a numbered snapshot, with
    // the mark on the newest. SnapshotScene(2) thus gives rows 0 to 2, "Factory Defaults",
    // "Snapshot 1" and "Snapshot 2", with row 2 marked.
    explicit SnapshotScene(int extraSnapshots = 0)
    {
        project = fixture.CreateProject({ { "ALDREN 816", "P" } });
        window.resize(1600, 1000);
        window.show();
        window.AddProcessor("P", true);
        device = access.device();
        window.on_createNew_clicked();
        for (int i = 0; i < extraSnapshots; ++i)
            window.on_createNew_clicked();
        window.showSnapshots();
        table = window.ui->snapShotTable;
        // The clicks below are aimed at cell rectangles, so the window has to be on screen and
        // laid out before a test uses them.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    // The whole text of the number column: 18 spaces, the row number counted from one, then "
    // Current" on the marked row and " *" after that once the live settings differ. Tests compare
    // the full text, so the layout is fixed too.
    QString number(int row) const { return table->item(row, 0)->text(); }
    QString name(int row) const { return table->item(row, 1)->text(); }
    QStringList names() const
    {
        QStringList list;
        for (int row = 0; row < table->rowCount(); ++row)
            list << name(row);
        return list;
    }
    // The same list as names(), but read from the device records. Comparing the two shows that
    // table and model stayed in step after a create, rename or delete.
    QStringList recordNames() const
    {
        QStringList list;
        for (const ZynDeviceSnapshot* snapshot : device->GetSnapshots())
            list << snapshot->GetSnapShotName();
        return list;
    }
    // Rows whose number carries the mark.
    QList<int> currentRows() const
    {
        QList<int> rows;
        for (int row = 0; row < table->rowCount(); ++row)
            if (number(row).contains("Current"))
                rows << row;
        return rows;
    }

    // Sends a real mouse event to the viewport, whose coordinates visualItemRect() uses, so
    // selection and button states change the way they do for a user.
    void click(int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect cell = table->visualItemRect(table->item(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
    }
    // Ctrl held on the table while clicking the rows.
    void ctrlClick(std::initializer_list<int> rows)
    {
        // Ctrl is given twice on purpose: as a key event to the table, which can react to the key
        // itself, and as a modifier of each click. The release at the end returns the table to its
        // normal state for later clicks.
        QTest::keyPress(table, Qt::Key_Control);
        for (int row : rows)
            click(row, Qt::ControlModifier);
        QTest::keyRelease(table, Qt::Key_Control);
    }
    // Calls the double-click handler first, as a user's edit would begin, then sets the text,
    // which makes the table emit its item change. The row's text can be different on return,
    // because the window may trim or restore it.
    void rename(int row, const QString& text)
    {
        window.on_snapShotTable_itemDoubleClicked(table->item(row, 1));
        table->item(row, 1)->setText(text);
    }
    // True only if all three buttons match, where false means that the button must be disabled,
    // not that its state is ignored.
    bool buttons(bool recall, bool update, bool remove) const
    {
        return window.ui->recallBtn->isEnabled() == recall && window.ui->updateBtn->isEnabled() == update
            && window.ui->deleteBtn->isEnabled() == remove;
    }

    // The fixture comes first so that it outlives the window, which works on the project the
    // fixture created. The access object needs the window and therefore follows it.
    ProcessorWindowFixture fixture;
    ZynProject* project = nullptr;
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
    ZynDeviceConfigurationSettings* device = nullptr;
    QTableWidget* table = nullptr;
};

} // namespace

class TestProcessorSnapshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ProcessorWindowFixture::Prepare()); }
    void factoryDefaultsAndNewNames();
    void editMarksAndUpdateMovesTheMark();
    void deletingTheCurrentOrAnotherRow();
    void ctrlSelectionDeletesOnlySelectedRows();
    void buttonStatesBySelection();
    void duplicateOrEmptyNameIsRestored();
    void recallKeepsTheLiveNameAndAsks();
    void recallNeverChangesTheType();
    void anotherProcessorsMarkDecidesNothing();
    void fullLibraryRefusesANewSnapshot();
};

void TestProcessorSnapshots::factoryDefaultsAndNewNames()
{
    SnapshotScene scene;
    QVERIFY(scene.device);
    QCOMPARE(scene.table->rowCount(), 1);
    QCOMPARE(scene.number(0), kIndent + "1 Current");
    QCOMPARE(scene.name(0), QString("Factory Defaults"));
    QCOMPARE(scene.table->item(0, 2)->text(), QString("All settings are set to default values"));
    for (int column : { 1, 2 })
        QVERIFY(!(scene.table->item(0, column)->flags() & Qt::ItemIsEditable));
    const ZynDeviceSnapshot* defaults = scene.device->GetSnapshot(0);
    QCOMPARE(defaults->GetSnapShotName(), QString("Factory Defaults"));
    QCOMPARE(defaults->GetSnapShotDescription(), QString("All settings are set to default values"));
    QCOMPARE(defaults->GetSnapShotID(), 1);
    // The stored configuration equals the live one right after creation, which is what the mark
    // without a star stands for.
    QVERIFY(!defaults->GetConfiguration()->IsDifferentFrom(scene.device));

    scene.window.on_createNew_clicked();
    scene.window.on_createNew_clicked();
    QCOMPARE(scene.names(), QStringList({ "Factory Defaults", "Snapshot 1", "Snapshot 2" }));
    QCOMPARE(scene.recordNames(), scene.names());
    QCOMPARE(scene.currentRows(), QList<int> { 2 });
    QCOMPARE(scene.number(0), kIndent + "1");
    // Record IDs count from one, so the record at index 2 has ID 3, the same number its row shows.
    QCOMPARE(scene.device->GetSnapshot(2)->GetSnapShotID(), 3);
    QVERIFY(scene.table->item(2, 1)->flags() & Qt::ItemIsEditable);

    // A name taken by hand is skipped.
    scene.rename(2, "Snapshot 3");
    QCOMPARE(scene.device->GetSnapshot(2)->GetSnapShotName(), QString("Snapshot 3"));
    // Now "Snapshot 2" is free and "Snapshot 3" is taken, with three rows in the table. The new
    // name is "Snapshot 4", so numbering goes on upwards and does not fill the gap.
    scene.window.on_createNew_clicked();
    QCOMPARE(scene.name(3), QString("Snapshot 4"));
    QCOMPARE(scene.number(3), kIndent + "4 Current");
}

void TestProcessorSnapshots::editMarksAndUpdateMovesTheMark()
{
    SnapshotScene scene(2);
    scene.click(1);
    // Update is disabled at this point because the live settings still equal the marked snapshot;
    // the edit below enables it.
    QVERIFY(scene.buttons(true, false, true));
    scene.device->SetModified(false);
    QSignalSpy traces(&scene.window, &ZynProcessorSettings::ClearMeasurementLiveTrace);
    QSignalSpy maps(&scene.window, &ZynProcessorSettings::ClearModelViewPressureMap);

    // Row 1 is selected while row 2 has the mark. The star appears on row 2, so it follows the
    // mark and not the selection, and one edit clears the trace and the map exactly once.
    scene.access.gainSpinBoxes()[3]->setValue(-6.0);
    QCOMPARE(scene.number(2), kIndent + "3 Current *");
    QCOMPARE(traces.count(), 1);
    QCOMPARE(maps.count(), 1);
    QCOMPARE(traces.first().first().toString(), QString("P"));
    QCOMPARE(maps.first().first().toString(), QString("P"));
    QVERIFY(scene.window.ui->updateBtn->isEnabled());

    // Update asks, copies the settings into row 1 and moves the mark there.
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(scene.window.ui->updateBtn, Qt::LeftButton);
    QCOMPARE(scene.fixture.messages.messages.back().title, QString("Update Snapshot"));
    QCOMPARE(scene.fixture.messages.messages.back().text,
        QString("Are you sure you want to update the selected snapshot with the current device settings?"));
    QCOMPARE(scene.number(1), kIndent + "2 Current");
    QCOMPARE(scene.number(2), kIndent + "3");
    QVERIFY(!scene.device->IsModified());
    QVERIFY(!scene.device->GetSnapshot(1)->GetConfiguration()->IsDifferentFrom(scene.device));
    // Row 2 loses mark and star but keeps its stored settings, without the gain of -6, so it now
    // differs from the device. Updating must write to the selected row only.
    QVERIFY(scene.device->GetSnapshot(2)->GetConfiguration()->IsDifferentFrom(scene.device));

    // "Factory Defaults" is never overwritten, and not asked about.
    scene.click(0);
    const std::size_t asked = scene.fixture.messages.messages.size();
    // The handler is called directly, so its own guard is tested whatever the state of the button.
    // An unchanged message count shows that it returned before asking.
    scene.window.on_updateBtn_clicked();
    QCOMPARE(scene.fixture.messages.messages.size(), asked);
}

void TestProcessorSnapshots::deletingTheCurrentOrAnotherRow()
{
    SnapshotScene scene(3);
    // No: nothing goes.
    scene.click(3);
    scene.fixture.messages.answers = { ZYN_RESPONSE_NO };
    QTest::mouseClick(scene.window.ui->deleteBtn, Qt::LeftButton);
    QCOMPARE(scene.fixture.messages.messages.back().title, QString("Delete Snapshot"));
    QCOMPARE(scene.fixture.messages.messages.back().text,
        QString("Are you sure you want to delete the selected snapshot?"));
    QCOMPARE(scene.table->rowCount(), 4);

    // Another row: the mark moves to the last row.
    scene.click(1);
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(scene.window.ui->deleteBtn, Qt::LeftButton);
    QCOMPARE(scene.names(), QStringList({ "Factory Defaults", "Snapshot 2", "Snapshot 3" }));
    QCOMPARE(scene.recordNames(), scene.names());
    QCOMPARE(scene.currentRows(), QList<int> { 2 });
    QCOMPARE(scene.number(1), kIndent + "2");

    // The current row: no row keeps the mark, also after another delete.
    scene.click(2);
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(scene.window.ui->deleteBtn, Qt::LeftButton);
    QCOMPARE(scene.names(), QStringList({ "Factory Defaults", "Snapshot 2" }));
    QCOMPARE(scene.currentRows(), QList<int>());
    scene.click(1);
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    // With no mark left after the previous deletion, this one must not give the last remaining row
    // a mark it never had.
    QTest::mouseClick(scene.window.ui->deleteBtn, Qt::LeftButton);
    QCOMPARE(scene.names(), QStringList({ "Factory Defaults" }));
    QCOMPARE(scene.currentRows(), QList<int>());
}

void TestProcessorSnapshots::ctrlSelectionDeletesOnlySelectedRows()
{
    {
        // Each case has its own block, so its window and project are gone before the next one is
        // built and no selection carries over.
        SnapshotScene scene(3);
        scene.ctrlClick({ 1, 2 });
        QCOMPARE(scene.table->selectionModel()->selectedRows().size(), 2);
        QVERIFY(scene.buttons(false, false, true));
        // Ctrl-click 2 again: row 2 stays the table's current row, unselected.
        scene.ctrlClick({ 2 });
        // The table's current row and its selection differ here: row 2 is current, row 1 is
        // selected. A delete that went by the current row would remove "Snapshot 2"; the expected
        // result lacks "Snapshot 1".
        QCOMPARE(scene.table->currentRow(), 2);
        scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
        QTest::mouseClick(scene.window.ui->deleteBtn, Qt::LeftButton);
        QCOMPARE(scene.names(), QStringList({ "Factory Defaults", "Snapshot 2", "Snapshot 3" }));
        QCOMPARE(scene.recordNames(), scene.names());
    }
    {
        SnapshotScene scene(2);
        // Row 0 is clicked twice and ends up unselected, so only row 1 goes. "Factory Defaults"
        // blocks a delete while it is selected, not because it was clicked once.
        scene.ctrlClick({ 0, 1, 0 });
        scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
        QTest::mouseClick(scene.window.ui->deleteBtn, Qt::LeftButton);
        QCOMPARE(scene.names(), QStringList({ "Factory Defaults", "Snapshot 2" }));
    }
    {
        // Several rows: one question, every selected row goes.
        SnapshotScene scene(3);
        // Rows 1 and 3 are not neighbours, so shifting indexes matter: once row 1 is gone,
        // "Snapshot 3" sits at row 2 and the old index 3 is past the end. Only "Snapshot 2" may
        // remain beside the defaults.
        scene.ctrlClick({ 1, 3 });
        scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
        QTest::mouseClick(scene.window.ui->deleteBtn, Qt::LeftButton);
        QCOMPARE(scene.fixture.messages.messages.back().text,
            QString("Are you sure you want to delete the selected snapshots?"));
        QCOMPARE(scene.names(), QStringList({ "Factory Defaults", "Snapshot 2" }));
        QCOMPARE(scene.recordNames(), scene.names());
        QVERIFY(scene.buttons(false, false, false));
    }
}

void TestProcessorSnapshots::buttonStatesBySelection()
{
    SnapshotScene scene(1);
    scene.click(0);
    // "Factory Defaults" can be recalled but neither updated nor deleted; an ordinary row, checked
    // next, can be deleted as well.
    QVERIFY(scene.buttons(true, false, false));
    scene.click(1);
    QVERIFY(scene.buttons(true, false, true));
    // Ctrl takes effect from the first click made with it held.
    scene.ctrlClick({ 0, 1 });
    QCOMPARE(scene.table->selectionModel()->selectedRows().size(), 2);
    QVERIFY(scene.buttons(false, false, false));
    // Deleting with "Factory Defaults" among the rows ends silently.
    const std::size_t asked = scene.fixture.messages.messages.size();
    scene.window.on_deleteBtn_clicked();
    QCOMPARE(scene.fixture.messages.messages.size(), asked);
    QCOMPARE(scene.table->rowCount(), 2);
}

void TestProcessorSnapshots::duplicateOrEmptyNameIsRestored()
{
    SnapshotScene scene(2);
    // Row 2 already has this name. The edit is refused with a warning, and both the cell and the
    // record go back to "Snapshot 1".
    scene.rename(1, "Snapshot 2");
    QCOMPARE(
        scene.fixture.messages.texts().last(), QString("Processor with name 'Snapshot 2' is already exists"));
    QCOMPARE(scene.fixture.messages.messages.back().type, ZYN_MESSAGE_WARNING);
    QCOMPARE(scene.name(1), QString("Snapshot 1"));
    QCOMPARE(scene.recordNames(), QStringList({ "Factory Defaults", "Snapshot 1", "Snapshot 2" }));

    // Names are trimmed before they are judged, so blanks alone count as empty and the old name
    // returns. In the next rename the same trimming turns "  Stage left " into "Stage left".
    scene.rename(1, "   ");
    QCOMPARE(scene.name(1), QString("Snapshot 1"));
    scene.rename(1, "  Stage left ");
    QCOMPARE(scene.name(1), QString("Stage left"));
    QCOMPARE(scene.device->GetSnapshot(1)->GetSnapShotName(), QString("Stage left"));
    // Descriptions are set without the double-click step and reach the record straight from the
    // change of the cell.
    scene.table->item(2, 2)->setText("before the show");
    QCOMPARE(scene.device->GetSnapshot(2)->GetSnapShotDescription(), QString("before the show"));
    QVERIFY(scene.project->IsModified());
}

// A snapshot of another type (as an older file could hold) is not recalled:
// the processor keeps its type, outputs and values, and the user is told.
void TestProcessorSnapshots::recallNeverChangesTheType()
{
    SnapshotScene scene(1);
    // Only the type stored in the snapshot is altered, the live device stays an ALDREN 816. The
    // gain set next gives the device a value that a recall would overwrite.
    scene.device->GetSnapshot(1)->GetConfiguration()->SetDeviceType("Marrick 408");
    scene.access.gainSpinBoxes()[5]->setValue(-9.0);
    scene.click(1);
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(scene.window.ui->recallBtn, Qt::LeftButton);
    // The last message has to be the warning, even though a yes is ready for any question, so
    // consent does not get past the type check.
    QCOMPARE(scene.fixture.messages.messages.back().type, ZYN_MESSAGE_WARNING);
    QCOMPARE(scene.fixture.messages.messages.back().text,
        QString("The snapshot 'Snapshot 1' is of type 'Marrick 408', not 'ALDREN 816' as processor 'P'; it "
                "cannot be recalled."));
    QCOMPARE(scene.device->GetDeviceType(), QString("ALDREN 816"));
    QCOMPARE(scene.device->GetOutputCount(), 16);
    // An unchanged type alone would not show that nothing was copied; the output count of 16 and
    // the gain of -9 rule out a partial recall.
    QCOMPARE(scene.device->GetOutputMap()->FindChannel(5)->GetSettings()->GetGain(), -9.0f);
}

void TestProcessorSnapshots::recallKeepsTheLiveNameAndAsks()
{
    SnapshotScene scene(1);
    ZynOutputChannelSettings* output = scene.device->GetOutputMap()->FindChannel(5)->GetSettings();
    // Read before the gain is edited, so it is the value held by the snapshot and the one expected
    // after the recall.
    const float stored = output->GetGain();
    // The new name comes first and the old one second in both calls. The project is renamed before
    // the window, which then has to find the processor under "Q".
    QVERIFY(scene.project->RenameSignalProcessor("Q", "P"));
    scene.window.RenameProcessor("Q", "P");
    scene.access.gainSpinBoxes()[5]->setValue(-9.0);
    QCOMPARE(output->GetGain(), -9.0f);

    // No: nothing changes, row 0 keeps its texts.
    scene.click(1);
    scene.fixture.messages.answers = { ZYN_RESPONSE_NO };
    QTest::mouseClick(scene.window.ui->recallBtn, Qt::LeftButton);
    QCOMPARE(scene.fixture.messages.messages.back().title, QString("Recall Snapshot"));
    QCOMPARE(scene.fixture.messages.messages.back().text,
        QString("Are you sure you want to overwrite the current device settings with the snapshot 'Snapshot "
                "1'?"));
    QCOMPARE(output->GetGain(), -9.0f);
    QCOMPARE(scene.name(0), QString("Factory Defaults"));

    scene.click(1);
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    // Created after the refused attempt, so the single report belongs to the recall that was
    // accepted. Its argument is 1 while shownOutput() below is 0: both mean the first output.
    QSignalSpy inView(&scene.window, &ZynProcessorSettings::ChannelInView);
    QTest::mouseClick(scene.window.ui->recallBtn, Qt::LeftButton);
    QCOMPARE(inView.count(), 1);
    QCOMPARE(inView.first().first().toInt(), 1);
    QCOMPARE(scene.window.ui->deviceConfigTabWidget->currentIndex(), 4);
    ZynDeviceConfigurationSettings* device = scene.project->GetSignalProcessor("Q");
    // The same object is expected back, so a recall fills the existing device in place and
    // pointers to it, such as the one in the scene, stay usable.
    QCOMPARE(device, scene.device);
    QCOMPARE(device->GetDeviceName(), QString("Q"));
    // Fetched again, so the check does not depend on the channel's settings object surviving the
    // recall.
    output = device->GetOutputMap()->FindChannel(5)->GetSettings();
    QCOMPARE(output->GetGain(), stored);
    QCOMPARE(scene.access.gainSpinBoxes()[5]->value(), double(stored));
    QCOMPARE(scene.window.ui->deviceNameComboBox->currentText(), QString("Q"));
    QCOMPARE(scene.currentRows(), QList<int> { 1 });
    QVERIFY(!device->IsModified());
    QCOMPARE(scene.name(0), QString("Factory Defaults"));
    QVERIFY(!(scene.table->item(0, 1)->flags() & Qt::ItemIsEditable));
    QCOMPARE(scene.access.shownOutput(), 0);
    QVERIFY(scene.window.ui->outputProcessingChannel1->isChecked());
}

void TestProcessorSnapshots::anotherProcessorsMarkDecidesNothing()
{
    // Built by hand because the scene holds one processor only. A gets two snapshots and B three,
    // so their marks sit on rows 1 and 2. The window is not shown here, which is why the handlers
    // are called directly and no mouse clicks are used.
    ProcessorWindowFixture fixture;
    ZynProject* project = fixture.CreateProject({ { "ALDREN 816", "A" }, { "ALDREN 816", "B" } });
    ZynProcessorSettings window;
    window.AddProcessor("A", true);
    window.on_createNew_clicked();
    window.on_createNew_clicked();
    window.AddProcessor("B", true);
    window.on_createNew_clicked();
    window.on_createNew_clicked();
    window.on_createNew_clicked();
    QVERIFY(window.SelectProcessor("A"));
    QTableWidget* table = window.ui->snapShotTable;
    QCOMPARE(table->rowCount(), 2);
    // A shown again carries its own mark, in the numbers' layout.
    QCOMPARE(table->item(0, 0)->text(), kIndent + "1");
    QCOMPARE(table->item(1, 0)->text(), kIndent + "2 Current");

    // B's mark sat on row 2; deleting A's current row 1 leaves no row marked.
    table->selectRow(1);
    fixture.messages.answers = { ZYN_RESPONSE_YES };
    window.on_deleteBtn_clicked();
    QCOMPARE(table->rowCount(), 1);
    QVERIFY(!table->item(0, 0)->text().contains("Current"));
    // The record is gone from the project as well, not just the row from the table.
    QCOMPARE(project->GetSignalProcessor("A")->GetSnapshotCount(), 1);
    // ... and none comes back when A is shown again.
    QVERIFY(window.SelectProcessor("B"));
    // Switching to B and back makes the window fill the table again from A's own state, which is
    // where a mark remembered from B or from the deleted row would show up.
    QVERIFY(window.SelectProcessor("A"));
    QCOMPARE(table->item(0, 0)->text(), kIndent + "1");
}

// A processor holds at most MaxSnapshots: Create New says so and adds nothing.
void TestProcessorSnapshots::fullLibraryRefusesANewSnapshot()
{
    SnapshotScene scene;
    // The library is filled through the model, since creating that many through the window would
    // run its whole update each time. Every record gets its own copy of the settings, and the loop
    // stops exactly at the limit.
    while (scene.device->GetSnapshotCount() < ZynDeviceConfigurationSettings::MaxSnapshots) {
        auto* copy = new ZynDeviceConfigurationSettings;
        copy->CopySettingsFrom(scene.device);
        scene.device->AppendSnapshot(new ZynDeviceSnapshot(copy));
    }
    // Records appended to the device do not appear in the table by themselves, so the page is
    // shown again before the button is pressed.
    scene.window.showSnapshots();
    scene.fixture.messages.messages.clear();
    // The setup may have left the flag either way, so the test records it and asks only that the
    // refused creation does not change it.
    const bool modified = scene.project->IsModified();
    QTest::mouseClick(scene.window.ui->createNew, Qt::LeftButton);
    QCOMPARE(scene.device->GetSnapshotCount(), ZynDeviceConfigurationSettings::MaxSnapshots);
    QCOMPARE(scene.fixture.messages.texts(),
        QStringList { "A processor holds at most 1000 snapshots: delete one to create another" });
    QCOMPARE(scene.fixture.messages.messages.front().type, ZYN_MESSAGE_WARNING);
    QCOMPARE(scene.project->IsModified(), modified);

    // One deleted, one can be created again.
    QVERIFY(scene.device->DeleteSnapshot(scene.device->GetSnapshotCount() - 1));
    scene.fixture.messages.messages.clear();
    QTest::mouseClick(scene.window.ui->createNew, Qt::LeftButton);
    QCOMPARE(scene.device->GetSnapshotCount(), ZynDeviceConfigurationSettings::MaxSnapshots);
    QVERIFY(scene.fixture.messages.texts().isEmpty());
}

QTEST_MAIN(TestProcessorSnapshots)
#include "tst_processorsnapshots.moc"
