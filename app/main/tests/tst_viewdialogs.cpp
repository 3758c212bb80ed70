// Paste to coordinates (metres and millimetres, an empty clipboard, a
// refused paste), the DXF export options and the history dialog (mode,
// size limit, Clear, no project).
#include "model/project/tests/EditingTestFixture.h"

#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"
#include "main/ZynDXFExportDialog.h"
#include "main/ZynHistoryWidget.h"
#include "main/ZynPasteToCoordinatesDialog.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/scene/ZynObject.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

#include <algorithm>

// Drives the paste, DXF export and history dialogs through their named child widgets, without
// running them modally. A test first prepares the shared state (clipboard, distance unit,
// application mode, history size), then builds the dialog, clicks or types, and reads the outcome
// from the project, its history or the settings. The dialogs show that state as soon as they are
// built, so the preparation has to come before the constructor. The paste tests note the object
// ids before the click and treat ids that appear afterwards as the pasted objects.
class TestViewDialogs : public QObject, private EditingTestFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pasteInMetres();
    void pasteInMillimetres();
    void emptyClipboardAndRefusedPaste();
    void dxfFactor_data();
    void dxfFactor();
    void dxfEscapeRejects();
    void historyLimitsFollowTheMode();
    void historySizeAndClearEmptyTheLists();
    void historyWithoutProject();
    void typedHistorySizeAppliesOnReturn();

private:
    // Copies cuboids at x = 0 and x = 2.
    void copyTwoCuboids();
    QStringList ids() const;
    // x, y, z of the objects not in `before`, sorted by x.
    QList<QVector<double>> newPositions(const QStringList& before) const;
    // The lookup result is dereferenced at once, so the name has to belong to a QLabel below the
    // dialog: findChild() gives null for a wrong name or type.
    static QString text(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    static ZynDoubleSpinBox* box(QWidget* dialog, const char* name)
    {
        return dialog->findChild<ZynDoubleSpinBox*>(QString::fromLatin1(name));
    }
};

void TestViewDialogs::initTestCase()
{
    SetUpRun();
}

void TestViewDialogs::init()
{
    SetUpTest();
    // Set after the fixture's own setup, so that metres hold whatever unit that setup leaves
    // behind.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

void TestViewDialogs::cleanup()
{
    // Qt Test runs cleanup() after a failed test too. A test can therefore leave early from a
    // QVERIFY and the unit, size and mode it changed are still put back for the next one.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynUISettings::GetInstance()->setHistorySize(100);
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("PUBLIC"));
    TearDownTest();
}

QStringList TestViewDialogs::ids() const
{
    // Goes layer by layer, in the order each layer gives its ids. Tests that expect no paste
    // compare the whole list, so a changed order would fail them just as a new object would.
    QStringList list;
    ZynLayerManager* layers = project()->GetLayerManager();
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (const QString& id : (*layer)->GetObjectIds())
            list.append(id);
    }
    return list;
}

QList<QVector<double>> TestViewDialogs::newPositions(const QStringList& before) const
{
    QList<QVector<double>> positions;
    for (const QString& id : ids()) {
        if (before.contains(id))
            continue;
        const auto* properties = project()->GetObject(id)->GetProperties();
        positions.append({ properties->x, properties->y, properties->z });
    }
    // Lets the tests index the result without knowing the order of the ids. Only x is compared, so
    // objects with the same x would come out in no fixed order.
    std::sort(positions.begin(), positions.end(),
        [](const QVector<double>& a, const QVector<double>& b) { return a[0] < b[0]; });
    return positions;
}

void TestViewDialogs::copyTwoCuboids()
{
    ZynObject* first = AddTestCuboid(0.0);
    ZynObject* second = AddTestCuboid(2.0);
    QVERIFY(first && second);
    pick({ first, second });
    project()->CopyPickedObjects();
    // A failed check returns from this helper only; the calling test is marked as failed but still
    // runs on.
    QCOMPARE(project()->GetClipboard()->size(), 2);
}

void TestViewDialogs::pasteInMetres()
{
    copyTwoCuboids();
    {
        ZynPasteToCoordinatesDialog dialog;
        QCOMPARE(QStringList({ text(&dialog, "xRef"), text(&dialog, "yRef"), text(&dialog, "zRef") }),
            QStringList({ "1.000", "0.000", "0.000" }));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        // The reference is the middle of the copied pair, x = (0 + 2) / 2 = 1. Pasting at 10 and 5
        // therefore shifts both objects by 9 in x and 5 in y: 0 becomes 9 and 2 becomes 11. The z
        // box is left alone and gives no shift.
        box(&dialog, "xPaste")->setValue(10.0);
        box(&dialog, "yPaste")->setValue(5.0);
        const QStringList before = ids();
        QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const auto pasted = newPositions(before);
        QCOMPARE(pasted.size(), 2);
        QCOMPARE(pasted[0], QVector<double>({ 9.0, 5.0, 0.0 }));
        QCOMPARE(pasted[1], QVector<double>({ 11.0, 5.0, 0.0 }));
    }
    // Unchanged boxes paste onto the originals.
    ZynPasteToCoordinatesDialog dialog;
    // Taken again because the first paste has added two objects. The clipboard still holds the
    // copied pair, so the same positions as the originals are expected, not those of the first
    // paste.
    const QStringList before = ids();
    QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    const auto pasted = newPositions(before);
    QCOMPARE(pasted.size(), 2);
    QCOMPARE(pasted[0], QVector<double>({ 0.0, 0.0, 0.0 }));
    QCOMPARE(pasted[1], QVector<double>({ 2.0, 0.0, 0.0 }));
}

void TestViewDialogs::pasteInMillimetres()
{
    copyTwoCuboids();
    // Changed after the copy and before the dialog is built: the copied positions stay in metres,
    // while the labels and boxes start in the new unit, 1 m being shown as 1000 without decimals.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    ZynPasteToCoordinatesDialog dialog;
    QCOMPARE(QStringList({ text(&dialog, "xRef"), text(&dialog, "yRef"), text(&dialog, "zRef") }),
        QStringList({ "1000", "0", "0" }));
    QCOMPARE(box(&dialog, "xPaste")->value(), 1000.0);
    const QStringList before = ids();
    QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    const auto pasted = newPositions(before);
    QCOMPARE(pasted.size(), 2);
    // Project positions are in metres whatever the unit on screen. A box value of 1000 used
    // without conversion would put the pair near x = 1000 instead of 0 and 2.
    QCOMPARE(pasted[0], QVector<double>({ 0.0, 0.0, 0.0 }));
    QCOMPARE(pasted[1], QVector<double>({ 2.0, 0.0, 0.0 }));
}

void TestViewDialogs::emptyClipboardAndRefusedPaste()
{
    project()->ReplaceClipboard({});
    {
        ZynPasteToCoordinatesDialog dialog;
        QCOMPARE(text(&dialog, "xRef"), QStringLiteral("0.000"));
        QCOMPARE(box(&dialog, "xPaste")->value(), 0.0);
        const QStringList before = ids();
        QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(ids(), before);
    }
    // A locked current layer refuses the paste with the project's message;
    // the dialog is accepted all the same.
    copyTwoCuboids();
    project()->GetLayerManager()->GetCurrentLayer()->SetLocked(true);
    // Drops earlier messages, so that the check for a message below can be met only by the refused
    // paste.
    m_messages->messages.clear();
    ZynPasteToCoordinatesDialog dialog;
    const QStringList before = ids();
    QTest::mouseClick(dialog.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(ids(), before);
    QVERIFY(!m_messages->messages.empty());

    // Cancel pastes nothing and rejects.
    project()->GetLayerManager()->GetCurrentLayer()->SetLocked(false);
    ZynPasteToCoordinatesDialog cancelled;
    QTest::mouseClick(cancelled.findChild<QPushButton*>("cancelBtn"), Qt::LeftButton);
    QCOMPARE(cancelled.result(), int(QDialog::Rejected));
    QCOMPARE(ids(), before);
}

void TestViewDialogs::dxfFactor_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("factor");
    // The expected factor is a tenth of the slider position: 1 gives 0.1 and 10 gives 1.0.
    // Position 0 is where the slider starts, so that row sets no new value.
    QTest::newRow("unchanged") << 0 << 0.0;
    QTest::newRow("one") << 1 << 0.1;
    QTest::newRow("ten") << 10 << 1.0;
}

void TestViewDialogs::dxfFactor()
{
    QFETCH(int, position);
    QFETCH(double, factor);
    ZynDXFExportDialog dialog;
    QCOMPARE(dialog.GetReductionFactor(), 0.0);
    dialog.findChild<QSlider*>("reductionFactorSlider")->setValue(position);
    QCOMPARE(dialog.GetReductionFactor(), factor);
    auto* entry = dialog.findChild<QSpinBox*>("reductionFactorEntry");
    QCOMPARE(entry->value(), position);
    QVERIFY(entry->isReadOnly());
}

void TestViewDialogs::dxfEscapeRejects()
{
    ZynDXFExportDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Rejected is 0, which is also the result of a dialog that has not finished. That the dialog
    // is no longer visible is what shows that Escape closed it.
    QVERIFY(!dialog.isVisible());
}

void TestViewDialogs::historyLimitsFollowTheMode()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->setApplicationMode(QStringLiteral("PUBLIC"));
    {
        ZynHistoryWidget dialog;
        // isHidden() tells whether the child itself was hidden. isVisible() would be false in
        // either mode, because the dialog is not shown.
        QVERIFY(dialog.findChild<QWidget*>("limitsWidget")->isHidden());
    }
    settings->setApplicationMode(QStringLiteral("IN_HOUSE"));
    settings->setHistorySize(7);
    ZynHistoryWidget dialog;
    QVERIFY(!dialog.findChild<QWidget*>("limitsWidget")->isHidden());
    auto* size = dialog.findChild<QSpinBox*>("historySize");
    QCOMPARE(size->value(), 7);
    size->selectAll();
    // Typing replaces the selected 7. The full number lies one above the maximum, and the check
    // leaves open which smaller value remains in the box.
    QTest::keyClicks(size, "1001");
    QVERIFY(size->value() <= 1000);
    QCOMPARE(size->maximum(), 1000);
}

void TestViewDialogs::historySizeAndClearEmptyTheLists()
{
    QVERIFY(AddTestCuboid(0.0));
    QVERIFY(AddTestCuboid(1.0));
    QVERIFY(AddTestCuboid(2.0));
    project()->Undo();
    // Three additions and one undo leave two actions to undo and one to redo, so both lists hold
    // something to lose before the size changes.
    QVERIFY(history().GetUndoCount() >= 2);
    QVERIFY(history().GetRedoCount() >= 1);

    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("IN_HOUSE"));
    {
        ZynHistoryWidget dialog;
        auto* model = dialog.findChild<QTableView*>("tableView")->model();
        QCOMPARE(model->rowCount(), history().GetUndoCount());
        const auto entries = ZynActionHistory::GetHistoryEntries(history().GetUndoList());
        QCOMPARE(model->index(0, 0).data().toString(), entries.front().first);

        // A value set by code takes effect at once, unlike typed digits. Size 0 empties both lists
        // and the open table follows.
        dialog.findChild<QSpinBox*>("historySize")->setValue(0);
        QCOMPARE(ZynUISettings::GetInstance()->getHistorySize(), 0);
        QCOMPARE(history().GetUndoCount(), 0);
        QCOMPARE(history().GetRedoCount(), 0);
        QCOMPARE(model->rowCount(), 0);
    }

    // With the size still at 0 there would be no room for the new actions that Clear has to
    // remove.
    ZynUISettings::GetInstance()->setHistorySize(100);
    QVERIFY(AddTestCuboid(3.0));
    QVERIFY(AddTestCuboid(4.0));
    project()->Undo();
    ZynHistoryWidget dialog;
    auto* model = dialog.findChild<QTableView*>("tableView")->model();
    QVERIFY(model->rowCount() >= 1);
    QTest::mouseClick(dialog.findChild<QPushButton*>("clear"), Qt::LeftButton);
    QCOMPARE(history().GetUndoCount(), 0);
    QCOMPARE(history().GetRedoCount(), 0);
    QCOMPARE(model->rowCount(), 0);
}

void TestViewDialogs::historyWithoutProject()
{
    // With no project open, Clear has no history to work on, yet a new size still reaches the
    // settings.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("IN_HOUSE"));
    ZynHistoryWidget dialog;
    auto* model = dialog.findChild<QTableView*>("tableView")->model();
    QCOMPARE(model->rowCount(), 0);
    QTest::mouseClick(dialog.findChild<QPushButton*>("clear"), Qt::LeftButton);
    dialog.findChild<QSpinBox*>("historySize")->setValue(5);
    QCOMPARE(ZynUISettings::GetInstance()->getHistorySize(), 5);
    QCOMPARE(model->rowCount(), 0);
}

void TestViewDialogs::typedHistorySizeAppliesOnReturn()
{
    for (int i = 0; i < 12; ++i)
        QVERIFY(AddTestCuboid(2.0 * i));
    // There must be more than 10 actions, or the cut to 10 at the end would not show.
    QVERIFY(history().GetUndoCount() > 10);
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("IN_HOUSE"));
    ZynHistoryWidget dialog;
    auto* size = dialog.findChild<QSpinBox*>("historySize");
    size->selectAll();
    // The first digit alone would be a size of 1.
    QTest::keyClicks(size, "10");
    QVERIFY(history().GetUndoCount() > 10);
    // 100 is the size cleanup() restores. It stands until Return, so neither the 1 nor the 10 has
    // been applied while typing, and no actions are lost to a half-typed number.
    QCOMPARE(ZynUISettings::GetInstance()->getHistorySize(), 100);
    QTest::keyClick(size, Qt::Key_Return);
    QCOMPARE(ZynUISettings::GetInstance()->getHistorySize(), 10);
    QCOMPARE(history().GetUndoCount(), 10);
}

QTEST_MAIN(TestViewDialogs)
#include "tst_viewdialogs.moc"
