// Stored traces in the measurement viewer's trace table, on a predicted live
// trace: the name proposals, storing through the rename pop-up and its
// refusals, the rows' views, offsets, rows and export menu, and the renames
// and deletions that arrive from the trace management window.
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/tests/MeasurementViewerFixture.h"
#include "measurement/windows/tests/ViewerPredictions.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "prediction/ZynPredictionDataManager.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynMeasurementViewer.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Stores copies of a predicted live trace and follows them through the table, the records and the
// project. init builds what a store needs: a processor, a microphone with a flat predicted
// response, and computed results on row 0. Tests then either go through the pop-up with clickStore
// and accept, or call the viewer directly with AddNewTrace, RenameStoredTraces and its slots. The
// same trace is looked up in several places that must agree: the table model, the viewer's
// configured rows, the project's copy of those rows, the settings and headroom records, and the
// stored-trace list. The pop-up and the prediction manager are singletons shared by the tests, so
// cleanup hides the one and clears the other.
class TestViewerStoredTraces : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void proposalsAndStoring();
    void storeRefusals_data();
    void storeRefusals();
    void acceptedNames();
    void missingHeadroomRecordStoresNothing();
    void unwritableFileStoresNothing();
    void rowsViewsAndOffsets();
    void exportMenu();
    void renamesAndDeletions();

private:
    // Clicks the store button of the row; the pop-up shows what it proposes.
    void clickStore(int row = 0);
    // Types the name into the pop-up and presses its rename button.
    void accept(const QString& name);
    QString cell(int row, int column) const;
    QStringList traceOptions(int row) const;
    QStringList storedNames() const;
    // Found by object name: if the line edit is renamed in the pop-up this returns null, which the
    // callers use without a check.
    QLineEdit* popupEdit() const { return ZynRename::GetInstance()->findChild<QLineEdit*>("renameTextEdit"); }

    // Collects the messages shown during a test; the refusal tests read their text, type and order
    // from it. It is created before the viewer and released after it.
    std::unique_ptr<ScriptedMessageHandler> m_messages;
};

// Order matters: the prediction and the microphone must be in place before the results are
// computed, and the results before any test stores the trace.
void TestViewerStoredTraces::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    QVERIFY(NewViewerProject(QStringLiteral("Stored")));
    m_project->GetSettings()->enableWindowCentering = false;
    QVERIFY(m_project->AddSignalProcessor("ALDREN 408", "Amp"));
    // The manager lives on between tests, so old responses go first. The new one is filed under
    // "Mic 1", the name the live trace is given below.
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting("Mic 1", flatResponse(0.0));

    OpenViewer();
    // Row 0 of a new project is the live trace; give it a microphone and a prediction.
    m_viewer->AddMicrophoneOption("Mic 1");
    // Makes the records for row 0. Rows count from 0 and live trace names from 1, hence "Live
    // Trace 1". The settings and the headroom record hold separate trace objects, so the
    // microphone is set on both.
    m_viewer->EnsureLiveTrace(0);
    m_settings->GetTrace("Live Trace 1")->SetMicName("Mic 1");
    m_headroom->GetTrace("Live Trace 1")->SetMicName("Mic 1");
    // The microphone names were written straight to the records, past the table, so the rows are
    // rebuilt to show them.
    m_viewer->RebuildTraceTable();
    m_viewer->UpdateProcessorList();
    // Works only after the list has been filled: on a combo box that is not editable,
    // setCurrentText ignores a text it has no item for.
    m_form->comboBoxSelectProcessor->setCurrentText("Amp");
    m_viewer->updateFrequencyResponseResults(true);
    m_viewer->UpdateHeadroomResults();
    // An empty response makes a store refuse, so a broken setup is reported here instead of as a
    // puzzling failure in a later test.
    QVERIFY(!m_settings->GetTrace("Live Trace 1")->GetResultFrequencyResponse().isEmpty());
    // Clears the mark left by the setup, so that the tests can tell whether a store, or a refused
    // one, modified the project.
    m_project->SetModified(false);
}

void TestViewerStoredTraces::cleanup()
{
    // Some tests end with the pop-up open. Left visible, it would carry its old text into the next
    // test, since a store click proposes nothing while it shows.
    ZynRename::GetInstance()->hide();
    CloseViewer();
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
    m_messages.reset();
}

// Presses the real button embedded in the table cell instead of calling the viewer. A failed check
// returns from this helper only, and the calling test goes on.
void TestViewerStoredTraces::clickStore(int row)
{
    const QModelIndex index = m_viewer->GetTraceModel()->index(row, ZynTraceModel::StoreColumn);
    auto* button = qobject_cast<QPushButton*>(m_form->tableViewStoreTrace->indexWidget(index));
    QVERIFY2(button, "the live row shows its store button");
    button->click();
    // The cell works as a trigger, not as a state: it has to read false again after the click,
    // also when the store was refused.
    QCOMPARE(index.data(Qt::EditRole).toBool(), false);
}

// Goes through the pop-up's own button, so the name passes the same checks as a typed one. It
// reports nothing itself: callers look at the pop-up's visibility and the messages to see whether
// the name was taken.
void TestViewerStoredTraces::accept(const QString& name)
{
    popupEdit()->setText(name);
    ZynRename::GetInstance()->findChild<QPushButton*>("renameBtn")->click();
}

QString TestViewerStoredTraces::cell(int row, int column) const
{
    const ZynTraceModel* model = m_viewer->GetTraceModel();
    return model->data(model->index(row, column), Qt::EditRole).toString();
}

// Reads the choices the name cell offers, kept under a role of their own apart from the cell's
// value. The order is preserved, and renamesAndDeletions compares it.
QStringList TestViewerStoredTraces::traceOptions(int row) const
{
    QStringList texts;
    const ZynTraceModel* model = m_viewer->GetTraceModel();
    for (const QVariant& option :
        model->data(model->index(row, ZynTraceModel::TraceNameColumn), ZynSettingsModel::Options).toList())
        texts << option.toString();
    return texts;
}

// Asks the XML parser rather than the viewer or the trace records, so it can reveal a trace that
// reached one side and not the other.
QStringList TestViewerStoredTraces::storedNames() const
{
    return ZynMeasurementViewerXMLParser::GetInstance()->GetStoredTraceList(m_project).toList();
}

void TestViewerStoredTraces::proposalsAndStoring()
{
    ZynRename* popup = ZynRename::GetInstance();
    clickStore();
    QVERIFY(popup->isVisible());
    // With nothing stored the numbering starts at 0.
    QCOMPARE(popupEdit()->text(), QString("Stored Trace 0"));
    QCOMPARE(popup->findChild<QLabel*>("label")->text(), QString("New Trace Name"));

    // A second click while the pop-up shows proposes nothing new.
    popupEdit()->setText("typed");
    clickStore();
    QCOMPARE(popupEdit()->text(), QString("typed"));

    accept("Stored Trace 0");
    QVERIFY(!popup->isVisible());
    QVERIFY(m_messages->messages.empty());
    QCOMPARE(storedNames(), QStringList { "Stored Trace 0" });
    QVERIFY(m_project->IsModified());
    // Shown in the first row without a trace, offered in every row.
    QCOMPARE(cell(1, ZynTraceModel::TraceNameColumn), QString("Stored Trace 0"));
    // The viewer and the project each hold the configured rows, so a store has to update both.
    QCOMPARE(m_viewer->GetConfiguredTraces().value(1).GetTraceName(), QString("Stored Trace 0"));
    QCOMPARE(m_project->GetMeasurementViewerData()->GetConfiguredTraces().value(1).GetTraceName(),
        QString("Stored Trace 0"));
    // Only the start is compared: the cell shows the processor's name and a dash before the
    // channel.
    QVERIFY(cell(1, ZynTraceModel::OutputChannelColumn).startsWith("Amp-"));
    QCOMPARE(cell(1, ZynTraceModel::MicrophoneColumn), QString("Mic 1"));
    QCOMPARE(cell(1, ZynTraceModel::SplAColumn), QString("80.00 dB"));
    // Five is the row count of a new project; the new name must be offered in rows that show
    // another trace or none.
    for (int row = 0; row < 5; ++row)
        QVERIFY(traceOptions(row).contains("Stored Trace 0"));
    const ZynMeasurementTrace* stored = m_settings->GetTrace("Stored Trace 0");
    QVERIFY(stored);
    QCOMPARE(stored->GetTraceName(), QString("Stored Trace 0"));
    // The stored trace has to be an object of its own. If it shared the live one, the next
    // prediction would change it as well.
    QVERIFY(m_settings->GetTrace("Live Trace 1") != stored);
    QVERIFY(m_headroom->GetTrace("Stored Trace 0"));

    clickStore();
    QCOMPARE(popupEdit()->text(), QString("Stored Trace 1"));
    accept("Stored Trace 1");
    // Typing 3 instead of the next free number leaves a gap: the names are now 0, 1 and 3, so the
    // count of three points at a name already in use.
    clickStore();
    accept("Stored Trace 3");
    // Three stored: "Stored Trace 3" is taken, the count goes on from 2.
    clickStore();
    QCOMPARE(popupEdit()->text(), QString("Stored Trace 2"));
}

// Each row names the one condition to break and the message expected for it. A missing trace and
// an empty response share a text, and the microphone refusal is the only one shown as an error.
// The type is held as an int, which Qt's data columns accept without registering the enum.
void TestViewerStoredTraces::storeRefusals_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("no trace") << "no trace" << int(ZYN_MESSAGE_WARNING)
                              << "Please Predict Before Storing Trace";
    QTest::newRow("no response") << "no response" << int(ZYN_MESSAGE_WARNING)
                                 << "Please Predict Before Storing Trace";
    QTest::newRow("microphone") << "microphone" << int(ZYN_MESSAGE_ERROR)
                                << "Select appropriate microphone before saving the current trace";
    QTest::newRow("processor") << "processor" << int(ZYN_MESSAGE_WARNING)
                               << "Select appropriate processor before saving the current trace";
    QTest::newRow("channel") << "channel" << int(ZYN_MESSAGE_WARNING)
                             << "Select appropriate channel before saving the current trace";
}

void TestViewerStoredTraces::storeRefusals()
{
    QFETCH(QString, refusal);
    QFETCH(int, type);
    QFETCH(QString, text);
    ZynMeasurementTrace* live = m_settings->GetTrace("Live Trace 1");
    // Each branch breaks a single condition of the complete setup from init, so the message can be
    // put down to it. Index 0 of the processor and channel boxes counts as nothing selected. The
    // branch that removes the trace does not use the live pointer afterwards.
    if (refusal == "no trace")
        m_settings->RemoveTrace("Live Trace 1");
    else if (refusal == "no response")
        live->SetResultFrequencyResponse({});
    else if (refusal == "microphone")
        live->SetMicName("Select Microphone");
    else if (refusal == "processor")
        m_form->comboBoxSelectProcessor->setCurrentIndex(0);
    else
        m_form->comboBox->setCurrentIndex(0);

    clickStore();
    // Exactly one message: the checks must stop at the first refusal.
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(int(m_messages->messages.front().type), type);
    QCOMPARE(m_messages->messages.front().text, text);
    QCOMPARE(m_messages->messages.front().timeout, -1);
    QVERIFY(!ZynRename::GetInstance()->isVisible());
    QVERIFY(storedNames().isEmpty());
    QCOMPARE(m_settings->CountStoredTraces(), 0);
}

// Walks one pop-up through accepted, refused and ignored names. A refusal leaves it open for
// another try, and only an accepted name closes it.
void TestViewerStoredTraces::acceptedNames()
{
    clickStore();
    accept("First");
    ZynRename* popup = ZynRename::GetInstance();

    clickStore();
    // Cleared after the click, so the modified mark checked below stems from the attempt with the
    // duplicate name.
    m_project->SetModified(false);
    accept("First");
    QCOMPARE(m_messages->texts(), QStringList { "'First' name already exists" });
    QVERIFY(popup->isVisible());
    QVERIFY(m_project->IsModified());

    // The table's own choices cannot name a stored trace.
    accept("Live Trace");
    accept("Select Trace");
    // mid(1) skips the message about the duplicate name, which is still first in the list.
    QCOMPARE(m_messages->texts().mid(1),
        (QStringList { "'Live Trace' name is reserved", "'Select Trace' name is reserved" }));
    QVERIFY(popup->isVisible());

    // Blanks, and the other kinds the shared pop-up serves, do nothing.
    m_messages->messages.clear();
    accept("   ");
    emit popup->renameOpSuccess("Object", ZYN_RENAME_OBJECT, "Live Trace 1");
    QVERIFY(m_messages->messages.empty());
    QVERIFY(popup->isVisible());
    QCOMPARE(storedNames(), QStringList { "First" });

    // Surrounding blanks are cut before the name is stored. Only the exact text "Live Trace" is
    // reserved, so a longer name that starts with it passes.
    accept("  Live Trace 2 ");
    QVERIFY(!popup->isVisible());
    QCOMPARE(storedNames(), (QStringList { "First", "Live Trace 2" }));
    QVERIFY(traceOptions(0).contains("Live Trace 2"));
}

// A stored trace consists of a settings part and a headroom part. If one source is missing,
// neither part may be written, or the two records would disagree.
void TestViewerStoredTraces::missingHeadroomRecordStoresNothing()
{
    clickStore();
    // Removed after the click on purpose: the pop-up has already opened on complete data, so the
    // check has to be made again when the name is accepted.
    m_headroom->RemoveTrace("Live Trace 1");
    accept("Half");
    QCOMPARE(m_messages->texts(), QStringList { "Please Predict Before Storing Trace" });
    QVERIFY(!m_settings->HasTrace("Half"));
    QCOMPARE(m_settings->CountStoredTraces(), 0);
    QVERIFY(storedNames().isEmpty());
    QVERIFY(!m_project->IsModified());
}

void TestViewerStoredTraces::unwritableFileStoresNothing()
{
    // A folder that bears the file's name makes opening it for writing fail without relying on
    // permissions. mkdir reports false for an existing entry, so this also shows that no
    // stored-trace file was there before.
    QVERIFY(
        QDir(m_project->GetTemporaryFolder()).mkdir(ZynMeasurementViewerXMLParser::StoredTraceFileName()));
    clickStore();
    accept("Lost");
    QCOMPARE(m_messages->texts(), QStringList { "The stored-trace file could not be written." });
    QCOMPARE(int(m_messages->messages.front().type), int(ZYN_MESSAGE_ERROR));
    // A failed write leaves the pop-up open with the name in it, like a refused name.
    QVERIFY(ZynRename::GetInstance()->isVisible());
    // Nothing of the failed store may remain: not in either record, not among the choices, not in
    // the row that would have shown it.
    QVERIFY(!m_settings->HasTrace("Lost"));
    QVERIFY(!m_headroom->HasTrace("Lost"));
    QVERIFY(!traceOptions(1).contains("Lost"));
    QCOMPARE(cell(1, ZynTraceModel::TraceNameColumn), QString("Select Trace"));
    QVERIFY(!m_project->IsModified());
}

void TestViewerStoredTraces::rowsViewsAndOffsets()
{
    ZynTraceModel* model = m_viewer->GetTraceModel();
    QCOMPARE(model->rowCount(), 5);
    // Five rows are the minimum, so removing one from a new table changes nothing.
    m_viewer->removeTraceRow();
    QCOMPARE(model->rowCount(), 5);
    m_viewer->addTraceRow();
    QCOMPARE(model->rowCount(), 6);
    const QColor colour = m_viewer->GetConfiguredTraces().value(5).GetTraceColor();
    QVERIFY(colour.isValid());
    // The new row's colour is checked by range instead of by a fixed value: each channel stays
    // within 20 to 254.
    for (const int channel : { colour.red(), colour.green(), colour.blue() })
        QVERIFY(channel >= 20 && channel <= 254);
    QCOMPARE(model->index(5, ZynTraceModel::ColourColumn).data(Qt::EditRole).value<QColor>(), colour);
    QCOMPARE(m_project->GetMeasurementViewerData()->GetConfiguredTraces().size(), 6);
    m_viewer->removeTraceRow();
    QCOMPARE(model->rowCount(), 5);
    // Removing the row drops its configuration too, so a row added later does not inherit it.
    QVERIFY(!m_viewer->GetConfiguredTraces().contains(5));

    // One row at most in the headroom plot.
    QVERIFY(m_viewer->GetConfiguredTraces().value(0).GetHeadRoomVisible());
    // Row 2 shows no trace, yet switching its view on still switches row 0 off.
    m_viewer->onTraceVisibleChanged(model->index(2, ZynTraceModel::HeadroomViewColumn), true);
    QVERIFY(!m_viewer->GetConfiguredTraces().value(0).GetHeadRoomVisible());
    QCOMPARE(model->index(0, ZynTraceModel::HeadroomViewColumn).data(Qt::EditRole).toBool(), false);
    QVERIFY(m_project->GetMeasurementViewerData()->GetConfiguredTraces().value(2).GetHeadRoomVisible());

    // A delay moves the live trace and stays with its microphone.
    m_viewer->onDelayValueChanged(model->index(0, ZynTraceModel::ResultTimeColumn), 2.5);
    QCOMPARE(m_settings->GetTrace("Live Trace 1")->GetResultValue(), 2.5);
    QCOMPARE(cell(0, ZynTraceModel::RelativePeakColumn), QString("1.00"));
    // The delay is also kept under the microphone's name, apart from the trace it was entered on.
    QCOMPARE(m_settings->GetMicrophoneDelays().value("Mic 1"), 2.5);

    // The result offset is room plus processor, past the editors' limits.
    m_viewer->onOffsetValueChanged(model->index(0, ZynTraceModel::ProcessorOffsetColumn), 150);
    m_viewer->onOffsetValueChanged(model->index(0, ZynTraceModel::RoomOffsetColumn), 150);
    QCOMPARE(m_viewer->GetConfiguredTraces().value(0).GetResultOffset(), 300);
    QCOMPARE(cell(0, ZynTraceModel::ResultOffsetColumn), QString("300"));
    m_viewer->onOffsetValueChanged(model->index(0, ZynTraceModel::ProcessorOffsetColumn), 5);
    // Editing the result leaves the processor offset alone and moves the room offset: 20 - 5 = 15,
    // in place of the 150 entered before.
    m_viewer->onOffsetValueChanged(model->index(0, ZynTraceModel::ResultOffsetColumn), 20);
    // A copy, so its colour can still be compared after the row is cleared below.
    const ZynConfiguredTrace row = m_project->GetMeasurementViewerData()->GetConfiguredTraces().value(0);
    QCOMPARE(row.GetRoomOffset(), 15);
    QCOMPARE(cell(0, ZynTraceModel::RoomOffsetColumn), QString("15"));

    // "Select Trace" keeps the colour and offsets for the next trace.
    m_viewer->onTraceSelected(model->index(0, ZynTraceModel::TraceNameColumn), "Select Trace");
    const ZynConfiguredTrace cleared = m_viewer->GetConfiguredTraces().value(0);
    QVERIFY(cleared.GetTraceName().isEmpty());
    QCOMPARE(cleared.GetRoomOffset(), 15);
    QCOMPARE(cleared.GetTraceColor(), row.GetTraceColor());
    QVERIFY(cell(0, ZynTraceModel::MicrophoneColumn).isEmpty());
    // A row without a trace has nothing to store, so its store cell is locked.
    QVERIFY(!model->TestFlag(model->index(0, ZynTraceModel::StoreColumn), ZynSettingsModel::Flag::Editable));
    // And "Live Trace" brings the row's live trace back.
    m_viewer->onTraceSelected(model->index(0, ZynTraceModel::TraceNameColumn), "Live Trace");
    QCOMPARE(m_viewer->GetConfiguredTraces().value(0).GetTraceName(), QString("Live Trace 1"));
    QCOMPARE(cell(0, ZynTraceModel::MicrophoneColumn), QString("Mic 1"));
}

void TestViewerStoredTraces::exportMenu()
{
    QSignalSpy exported(m_viewer.get(), &ZynMeasurementViewer::exportTrace);
    ZynTraceModel* model = m_viewer->GetTraceModel();
    // Reports whether a right click opened a menu, and triggers its first action if so. The slot
    // must return with the menu still alive, as a menu that blocked would stall the test.
    const auto rightClick = [&](int row) {
        m_viewer->onTraceRightClicked(model->index(row, ZynTraceModel::TraceNameColumn));
        // Looks for a menu of any name directly under the viewer, which is why it is deleted after
        // use: a leftover one would be found by the next call and hide a refusal.
        QMenu* menu = m_viewer->findChild<QMenu*>(QString(), Qt::FindDirectChildrenOnly);
        if (menu) {
            menu->actions().value(0)->trigger();
            delete menu;
        }
        return menu != nullptr;
    };
    QVERIFY(!rightClick(2)); // "Select Trace"
    QVERIFY(rightClick(0));
    // takeFirst also removes the entry, so the isEmpty check at the end shows that the refused
    // clicks exported nothing.
    QCOMPARE(exported.takeFirst().value(0).toString(), QString("Live Trace 1"));

    // Without a microphone there is no export, whether the cell holds the placeholder choice or an
    // empty text.
    model->setData(model->index(0, ZynTraceModel::MicrophoneColumn), "Select Microphone", Qt::EditRole);
    QVERIFY(!rightClick(0));
    model->setData(model->index(0, ZynTraceModel::MicrophoneColumn), QString(), Qt::EditRole);
    QVERIFY(!rightClick(0));

    // Copies the live trace under a new name without the pop-up and shows it in row 1, the first
    // row without a trace. The export then carries the stored trace's own name.
    m_viewer->AddNewTrace("Kept", "Live Trace 1");
    QVERIFY(rightClick(1));
    QCOMPARE(exported.takeFirst().value(0).toString(), QString("Kept"));
    QVERIFY(exported.isEmpty());
}

void TestViewerStoredTraces::renamesAndDeletions()
{
    for (const char* name : { "A", "B" })
        m_viewer->AddNewTrace(name, "Live Trace 1");
    // Marks the data of each trace, so the checks can tell which data a name holds after renaming,
    // not only that the name exists.
    m_settings->GetTrace("A")->SetProcName("from A");
    m_settings->GetTrace("B")->SetProcName("from B");
    QCOMPARE(cell(1, ZynTraceModel::TraceNameColumn), QString("A"));
    QCOMPARE(cell(2, ZynTraceModel::TraceNameColumn), QString("B"));

    // One pass: A takes B's place and B takes C's.
    m_viewer->RenameStoredTraces({ { "A", "B" }, { "B", "C" } });
    QCOMPARE(cell(1, ZynTraceModel::TraceNameColumn), QString("B"));
    QCOMPARE(cell(2, ZynTraceModel::TraceNameColumn), QString("C"));
    // The two built-in choices come first, then the stored names, each renamed in its own place:
    // A, B becomes B, C in every row.
    for (int row = 0; row < 5; ++row)
        QCOMPARE(traceOptions(row), (QStringList { "Live Trace", "Select Trace", "B", "C" }));
    QCOMPARE(m_settings->GetTrace("B")->GetProcName(), QString("from A"));
    QCOMPARE(m_settings->GetTrace("C")->GetProcName(), QString("from B"));
    QCOMPARE(m_settings->GetTrace("C")->GetTraceName(), QString("C"));
    QVERIFY(!m_settings->HasTrace("A"));
    QVERIFY(m_headroom->HasTrace("C") && !m_headroom->HasTrace("A"));
    QCOMPARE(
        m_project->GetMeasurementViewerData()->GetConfiguredTraces().value(2).GetTraceName(), QString("C"));

    // A swap exchanges the data.
    m_viewer->RenameStoredTraces({ { "B", "C" }, { "C", "B" } });
    QCOMPARE(cell(1, ZynTraceModel::TraceNameColumn), QString("C"));
    QCOMPARE(m_settings->GetTrace("C")->GetProcName(), QString("from A"));
    QCOMPARE(m_settings->GetTrace("B")->GetProcName(), QString("from B"));
    QCOMPARE(m_viewer->GetConfiguredTraces().value(1).GetTraceName(), QString("C"));
    // The choices follow their traces instead of being sorted: the first stored place went from A
    // to B to C.
    QCOMPARE(traceOptions(3), (QStringList { "Live Trace", "Select Trace", "C", "B" }));

    // A deleted trace leaves every row that showed it.
    m_viewer->DeleteTraces({ "C" });
    QCOMPARE(cell(1, ZynTraceModel::TraceNameColumn), QString("Select Trace"));
    QVERIFY(m_viewer->GetConfiguredTraces().value(1).GetTraceName().isEmpty());
    // The project's copy of the row is cleared too; otherwise reopening the project would point
    // the row at a trace that is gone.
    QVERIFY(m_project->GetMeasurementViewerData()->GetConfiguredTraces().value(1).GetTraceName().isEmpty());
    QVERIFY(cell(1, ZynTraceModel::OutputChannelColumn).isEmpty());
    QVERIFY(!m_settings->HasTrace("C") && !m_headroom->HasTrace("C"));
    QCOMPARE(traceOptions(1), (QStringList { "Live Trace", "Select Trace", "B" }));
    // The other rows keep their places: B does not move up into the emptied row 1, and the live
    // trace stays in row 0.
    QCOMPARE(cell(2, ZynTraceModel::TraceNameColumn), QString("B"));
    QCOMPARE(m_viewer->GetConfiguredTraces().value(0).GetTraceName(), QString("Live Trace 1"));
}

QTEST_MAIN(TestViewerStoredTraces)
#include "tst_viewer_storedtraces.moc"
