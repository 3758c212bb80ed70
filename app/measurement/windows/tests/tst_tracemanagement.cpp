// The trace management window on a project's stored-trace file: its form,
// the list, deleting, editing names with their refusals, applying them with
// OK and the keys, and a file it cannot change.
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "measurement/windows/ZynTraceManagement.h"
#include "model/measurement/ZynHeadroomTrace.h"
#include "model/measurement/ZynMeasurementTrace.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynTraceManagement.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

class TestTraceManagement : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy can record the argument of RenameMVStoreTraces only if its map type is registered
    // with Qt's meta-type system.
    void initTestCase() { qRegisterMetaType<QMap<QString, QString>>(); }
    void init();
    void cleanup();

    void formAndList();
    void deleting();
    void editingNames();
    void applyingNames();
    void keysApply_data();
    void keysApply();
    void fileThatCannotChange();

private:
    void store(const QStringList& names);
    QStringList stored() const
    {
        // Asks the parser, not the window, so a test can tell an applied change from a merely
        // typed one.
        return ZynMeasurementViewerXMLParser::GetInstance()->GetStoredTraceList(m_project).toList();
    }
    QString filePath() const
    {
        return QDir(m_project->GetTemporaryFolder())
            .filePath(ZynMeasurementViewerXMLParser::StoredTraceFileName());
    }
    // A new window for the project, shown.
    ZynTraceManagement* open();
    // The row has to exist in an open window. Calling setText() on the result emits itemChanged,
    // so it runs the same checks as a name typed in the editor.
    QTableWidgetItem* name(int row) const { return m_window->GetForm()->TraceTable->item(row, 1); }
    QTableWidgetItem* check(int row) const { return m_window->GetForm()->TraceTable->item(row, 0); }
    // Lets a closed window delete itself.
    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Owned by the project manager and made anew for each test.
    ZynProject* m_project = nullptr;
    std::unique_ptr<ScriptedMessageHandler> m_messages;
    // Becomes null when the window deletes itself, which is how the tests recognise that it has
    // closed.
    QPointer<ZynTraceManagement> m_window;
};

void TestTraceManagement::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    manager->CloseAllProjects(false);
    QCOMPARE(manager->CreateProject(QStringLiteral("Traces")), int(ZynProjectManager::Created));
    m_project = manager->GetActiveProject();
}

// The window goes before the projects because it holds a plain pointer to one of them. Deleting a
// null QPointer, after a test that closed its window, does nothing.
void TestTraceManagement::cleanup()
{
    delete m_window;
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
}

void TestTraceManagement::store(const QStringList& names)
{
    for (const QString& traceName : names) {
        ZynMeasurementTrace trace;
        trace.SetTraceName(traceName);
        ZynHeadroomTrace spectra;
        // A failing QVERIFY leaves this helper only; the calling test is marked as failed but runs
        // on.
        QVERIFY(ZynMeasurementViewerXMLParser::GetInstance()->AddTrace(m_project, &trace, &spectra));
    }
}

// The window has no parent: it is deleted on closing, by the test or by cleanup(). A missing
// exposure gives a warning and no failure, as many checks work on the table items directly.
ZynTraceManagement* TestTraceManagement::open()
{
    m_window = new ZynTraceManagement(m_project, nullptr);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("the window was not exposed");
    return m_window;
}

void TestTraceManagement::formAndList()
{
    store({ "A", "B", "C" });
    ZynTraceManagement* window = open();
    QCOMPARE(window->windowTitle(), QString("Trace Management"));
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    // A minimum width of 0 leaves the width to the layout.
    QCOMPARE(window->minimumHeight(), 397);
    // Minimum and maximum height are both 397, so the height is fixed while the width may grow to
    // 641.
    QCOMPARE(window->maximumSize(), QSize(641, 397));
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    QTableWidget* table = window->GetForm()->TraceTable;
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(window->GetListedNames(), (QStringList { "A", "B", "C" }));
    QVERIFY(table->verticalHeader()->isHidden());
    QVERIFY(table->horizontalHeader()->isHidden());
    QCOMPARE(table->columnWidth(0), 40);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 30);
    QCOMPARE(check(1)->checkState(), Qt::Unchecked);
    // Compares the whole flag set, so an added selectable or editable flag fails here as well.
    QCOMPARE(check(1)->flags(), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    QCOMPARE(name(2)->text(), QString("C"));
    QCOMPARE(name(2)->flags(), Qt::ItemIsEditable | Qt::ItemIsEnabled);
    QVERIFY(
        table->styleSheet().contains("border-bottom:1px solid  #222222;border-right:1px solid  #222222;"));
    QVERIFY(table->styleSheet().startsWith(
        "QTableWidget::indicator:unchecked {image: url(:/Images/check_box_without_tick.png);}"));
}

void TestTraceManagement::deleting()
{
    // Nothing stored: the list is empty and Delete still reports and marks.
    ZynTraceManagement* window = open();
    QSignalSpy deleted(window, &ZynTraceManagement::DeleteTraces);
    QCOMPARE(window->GetForm()->TraceTable->rowCount(), 0);
    // With no rows the name list is empty and no question is asked, yet the signal is emitted with
    // an empty list.
    window->GetForm()->deleteButton->click();
    QCOMPARE(deleted.size(), 1);
    QVERIFY(deleted.takeFirst().value(0).toStringList().isEmpty());
    QVERIFY(m_project->IsModified());
    delete window;

    store({ "A", "B", "C" });
    // Clears the mark left by the empty deletion above, so that the later checks see the effect of
    // this window alone.
    m_project->SetModified(false);
    window = open();
    QSignalSpy deletedAgain(window, &ZynTraceManagement::DeleteTraces);
    // Deleting asks first; No keeps every trace and the project unchanged.
    name(1)->setText("Edited");
    // Row 1 now shows "Edited" while its listed name is still B, so the steps below show which of
    // the two names is used.
    check(1)->setCheckState(Qt::Checked);
    window->GetForm()->deleteButton->click();
    // The one message is the question; the edit to "Edited" was accepted without a warning.
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_QUESTION);
    QCOMPARE(m_messages->messages[0].title, QString("Delete Trace"));
    QCOMPARE(m_messages->messages[0].text, QString("Are you sure you want to delete the stored trace 'B'?"));
    QVERIFY(deletedAgain.isEmpty());
    QCOMPARE(stored(), (QStringList { "A", "B", "C" }));
    QCOMPARE(window->GetForm()->TraceTable->rowCount(), 3);
    QVERIFY(!m_project->IsModified());

    // Yes: an edited, unapplied row is deleted under its listed name.
    m_messages->answers = { ZYN_RESPONSE_YES };
    // The check mark survived the refused deletion, so a second click with the scripted Yes is
    // enough.
    window->GetForm()->deleteButton->click();
    QCOMPARE(deletedAgain.takeFirst().value(0).toStringList(), QStringList { "B" });
    QCOMPARE(stored(), (QStringList { "A", "C" }));
    QCOMPARE(window->GetListedNames(), (QStringList { "A", "C" }));
    // Removing row 1 moved C up from row 2, in the table and in the listed names alike.
    QCOMPARE(name(1)->text(), QString("C"));
    QVERIFY(m_project->IsModified());
    QVERIFY(window->isVisible());

    // The box above the list checks every row; rows go last first.
    window->GetForm()->checkBox->click();
    QCOMPARE(check(0)->checkState(), Qt::Checked);
    m_messages->answers = { ZYN_RESPONSE_YES };
    window->GetForm()->deleteButton->click();
    QCOMPARE(
        m_messages->texts().last(), QString("Are you sure you want to delete the 2 selected stored traces?"));
    // The window collects checked rows from the bottom up, so C comes before A in the signal.
    QCOMPARE(deletedAgain.takeFirst().value(0).toStringList(), (QStringList { "C", "A" }));
    QVERIFY(stored().isEmpty());
    QCOMPARE(window->GetForm()->TraceTable->rowCount(), 0);
}

void TestTraceManagement::editingNames()
{
    store({ "A", "B", "C" });
    ZynTraceManagement* window = open();
    QTableWidget* table = window->GetForm()->TraceTable;

    // A double click opens the editor; typed blanks go.
    const QPoint centre = table->visualItemRect(name(0)).center();
    // A single click must not open an editor, because the table has no edit triggers.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!table->viewport()->findChild<QLineEdit*>());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    auto* editor = table->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText("  X  ");
    QTest::keyClick(editor, Qt::Key_Return);
    // The delegate commits on Return through a queued call, so the new text appears only after the
    // event loop has run.
    QTRY_COMPARE(name(0)->text(), QString("X"));
    QVERIFY(m_messages->messages.empty());

    // Another row's name, with or without blanks, brings back the listed name.
    for (const char* typed : { "X", " X ", "C" }) {
        // Row 0 shows X and row 2 shows C at this point. " X " is trimmed before the comparison,
        // so its message names X without blanks.
        name(1)->setText(typed);
        QCOMPARE(name(1)->text(), QString("B"));
    }
    QCOMPARE(m_messages->texts(),
        (QStringList { "Trace name 'X' is already exists", "Trace name 'X' is already exists",
            "Trace name 'C' is already exists" }));
    QCOMPARE(int(m_messages->messages.front().type), int(ZYN_MESSAGE_WARNING));

    // A refusal restores the listed name, not an edit accepted before.
    m_messages->messages.clear();
    // Y is accepted and X refused, after which the cell shows C, the listed name, and not Y.
    name(2)->setText("Y");
    name(2)->setText("X");
    QCOMPARE(name(2)->text(), QString("C"));
    name(2)->setText("   ");
    QCOMPARE(name(2)->text(), QString("C"));
    name(2)->setText("Live Trace");
    QCOMPARE(name(2)->text(), QString("C"));
    // Two messages for three refusals: the blank name was put back silently.
    QCOMPARE(m_messages->texts(),
        (QStringList { "Trace name 'X' is already exists", "Trace name 'Live Trace' is reserved" }));
    // Names compare exactly.
    name(2)->setText("x");
    QCOMPARE(name(2)->text(), QString("x"));
}

void TestTraceManagement::applyingNames()
{
    store({ "A", "B", "C" });
    // The bytes are taken before the window opens, to show further down that OK without edits
    // leaves the file as it was.
    const QByteArray before = [this] {
        QFile file(filePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ZynTraceManagement* window = open();
    QSignalSpy renamed(window, &ZynTraceManagement::RenameMVStoreTraces);
    window->GetForm()->okButton->click();
    // close() merely schedules the deletion; without this call m_window would still be set.
    flush();
    QVERIFY(!m_window);
    QVERIFY(renamed.isEmpty());
    QVERIFY(!m_project->IsModified());
    QFile file(filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);

    // A to C, then B to A: the check looks at the names shown now.
    window = open();
    QSignalSpy renamedAgain(window, &ZynTraceManagement::RenameMVStoreTraces);
    // Refused, because row 2 still shows C. The same edit succeeds below once row 2 has become Q,
    // which in turn frees A for row 1.
    name(0)->setText("C");
    QCOMPARE(name(0)->text(), QString("A"));
    name(2)->setText("Q");
    name(0)->setText("C");
    name(1)->setText("A");
    window->GetForm()->okButton->click();
    flush();
    QVERIFY(!m_window);
    QCOMPARE(renamedAgain.size(), 1);
    const auto map = renamedAgain.takeFirst().value(0).value<QMap<QString, QString>>();
    // One signal carries the three renames, keyed by listed name. Applied one after the other, A
    // to C followed by C to Q would have ended in Q.
    QCOMPARE(map, (QMap<QString, QString> { { "A", "C" }, { "B", "A" }, { "C", "Q" } }));
    // Renaming keeps the positions: A, B, C have become C, A, Q.
    QCOMPARE(stored(), (QStringList { "C", "A", "Q" }));
    QVERIFY(m_project->IsModified());
}

void TestTraceManagement::keysApply_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("applies");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // A real keypad Enter carries KeypadModifier, so this row fails if the window counts it as a
    // held modifier.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
}

// Sends each key to the OK button with one edit pending. A key that applies closes the window,
// stores "New" and emits one signal; the others leave it open with "A" still stored.
void TestTraceManagement::keysApply()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, applies);
    store({ "A" });
    ZynTraceManagement* window = open();
    QSignalSpy renamed(window, &ZynTraceManagement::RenameMVStoreTraces);
    name(0)->setText("New");
    // The focused OK button and the window itself follow the same rule.
    QTest::keyClick(window->GetForm()->okButton, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    flush();
    QCOMPARE(m_window.isNull(), applies);
    QCOMPARE(stored(), applies ? QStringList { "New" } : QStringList { "A" });
    QCOMPARE(renamed.size(), applies ? 1 : 0);
}

void TestTraceManagement::fileThatCannotChange()
{
    store({ "A", "B" });
    ZynTraceManagement* window = open();
    QSignalSpy deleted(window, &ZynTraceManagement::DeleteTraces);
    QSignalSpy renamed(window, &ZynTraceManagement::RenameMVStoreTraces);
    // The file cannot be replaced while the window is open: a folder stands in its place.
    QVERIFY(QFile::remove(filePath()));
    // The folder takes the file's name, so the writes that follow have to fail.
    QVERIFY(
        QDir(m_project->GetTemporaryFolder()).mkdir(ZynMeasurementViewerXMLParser::StoredTraceFileName()));

    check(0)->setCheckState(Qt::Checked);
    m_messages->answers = { ZYN_RESPONSE_YES };
    window->GetForm()->deleteButton->click();
    QCOMPARE(m_messages->texts().last(), QString("The stored-trace file could not be written."));
    QCOMPARE(int(m_messages->messages.back().type), int(ZYN_MESSAGE_ERROR));
    QVERIFY(deleted.isEmpty());
    // The file is tried before the table is touched, so a failed deletion leaves both rows in
    // place.
    QCOMPARE(window->GetForm()->TraceTable->rowCount(), 2);
    QVERIFY(!m_project->IsModified());

    name(1)->setText("Z");
    window->GetForm()->okButton->click();
    flush();
    QVERIFY(!m_window);
    QVERIFY(renamed.isEmpty());
    // The deletion question, its error and the rename error; editing B to Z gave no message.
    QCOMPARE(m_messages->texts().size(), 3);
    QVERIFY(!m_project->IsModified());

    // Opened again, the window lists what the project holds: the file is
    // read once, when the project opens.
    window = open();
    // Both traces are still listed, so the failed deletion did not remove A from what the parser
    // reports.
    QCOMPARE(window->GetForm()->TraceTable->rowCount(), 2);
}

QTEST_MAIN(TestTraceManagement)
#include "tst_tracemanagement.moc"
