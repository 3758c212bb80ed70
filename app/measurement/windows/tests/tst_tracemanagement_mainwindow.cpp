// Stored traces and the viewer state inside the real main window: the trace
// management command and what its window's changes do to the viewer, a
// microphone rename in the inventory, and the viewer state of two projects
// through the Project entries.
#include "dialogs/processors/plot/ZynPlot.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynFileChooser.h"
#include "main/tests/MainWindowFixture.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynTraceManagement.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/systems/ZynMicrophone.h"
#include "model/systems/ZynSystemObject.h"
#include "panels/ZynMicrophoneInsert.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynMeasurementViewer.h"
#include "ui_ZynTraceManagement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Drives the real main window through its actions and form widgets and compares what must stay in
// step: the rows of the trace table, the project's settings record and, for stored traces, the
// list the XML parser reads. init builds a new window for each test function and cleanup removes
// it, while the temporary directory lasts for the whole run. Trace management windows have no
// parent, so the tests find them among the application's top-level widgets. Project switches and
// opening load through a thread, so the tests wait until GetLoadThread returns null before they
// compare anything.
class TestTraceManagementMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void commandOpensTheProjectsTraces();
    void renamedMicrophoneKeepsDelayAndRow();
    void switchingProjectsRestoresTheViewer();
    void openedProjectShowsItsViewerState();
    void switchingWithTheImpulseBottomLeft();

private:
    // Asks the window afresh on each call, so it may be used only between init and cleanup, while
    // m_window is set.
    ZynMeasurementViewer* viewer() const { return m_window->GetMeasurementViewer(); }
    // Reads the edit role, the stored value of the cell. An empty cell comes back as an empty
    // string.
    QString cell(int row, int column) const
    {
        const ZynTraceModel* model = viewer()->GetTraceModel();
        return model->data(model->index(row, column), Qt::EditRole).toString();
    }
    // Counts visible windows only, so one that is closed but not yet destroyed is left out. The
    // tests rely on this when they wait for a window to go.
    static QList<ZynTraceManagement*> openWindows()
    {
        QList<ZynTraceManagement*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = qobject_cast<ZynTraceManagement*>(widget); window && window->isVisible())
                windows << window;
        }
        return windows;
    }

    // Declared first and so destroyed last: the directory is removed after the window and the
    // message handler are gone.
    QTemporaryDir m_appData;
    // Collects the message texts and supplies the answers a test has queued, so that no question
    // waits for a person.
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

// The application data directory is redirected before the services are prepared and before a main
// window exists, so whoever asks the settings for it afterwards gets the temporary one.
void TestTraceManagementMainWindow::initTestCase()
{
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    QVERIFY(PreparePanelServices());
    StartMainWindowTestLog();
}

// The message handler is set up before the window is built. Clearing the messages comes last, so a
// test that compares the full list sees none from the start-up.
void TestTraceManagementMainWindow::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    QVERIFY(ShowMainWindow(*m_window));
    QVERIFY(viewer());
    m_messages->messages.clear();
}

// Deleting the main window would not take the parentless trace windows with it, so they go first.
// openWindows returns its own list, which stays valid while the loop deletes.
void TestTraceManagementMainWindow::cleanup()
{
    for (ZynTraceManagement* window : openWindows())
        delete window;
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestTraceManagementMainWindow::commandOpensTheProjectsTraces()
{
    ZynProject* project = m_window->GetActiveProject();
    // Row 0 is made live to give the copies a source, Live Trace 1. Each stored copy then takes
    // the next row, Old row 1 and Other row 2, and the checks below count on these places.
    viewer()->EnsureLiveTrace(0);
    viewer()->AddNewTrace("Old", "Live Trace 1");
    viewer()->AddNewTrace("Other", "Live Trace 1");
    QCOMPARE(cell(1, ZynTraceModel::TraceNameColumn), QString("Old"));

    // The trigger returns while the window is still open: it is modal for the application but does
    // not block the caller, so the test can go on to work its widgets.
    m_window->GetForm()->action_Trace_Management->trigger();
    QList<ZynTraceManagement*> windows = openWindows();
    QCOMPARE(windows.size(), 1);
    ZynTraceManagement* window = windows.front();
    QVERIFY(window->isWindow() && !window->parentWidget());
    QCOMPARE(window->windowModality(), Qt::ApplicationModal);
    QCOMPARE(window->GetListedNames(), (QStringList { "Old", "Other" }));

    // Delete asks first; confirmed, it reaches the viewer: the row that
    // showed the trace empties.
    window->GetForm()->TraceTable->item(1, 0)->setCheckState(Qt::Checked);
    // The answer has to be queued before the click, because the click runs the whole deletion,
    // question included. Table row 1 is Other, as the listed names above show.
    m_messages->answers = { ZYN_RESPONSE_YES };
    window->GetForm()->deleteButton->click();
    // Comparing the whole list also proves that exactly one question was asked.
    QCOMPARE(
        m_messages->texts(), QStringList { "Are you sure you want to delete the stored trace 'Other'?" });
    QCOMPARE(cell(2, ZynTraceModel::TraceNameColumn), QString("Select Trace"));
    QVERIFY(!project->GetMeasurementViewerData()->GetSettings()->HasTrace("Other"));

    // OK with a new name renames it in the file, the rows and the choices.
    project->SetModified(false);
    // The modified flag was cleared just before, so the check at the end of this step shows that
    // the rename itself marks the project as modified. Column 1 of the table holds the name.
    window->GetForm()->TraceTable->item(0, 1)->setText("New");
    window->GetForm()->okButton->click();
    // The window may close only after the click has returned, so this keeps events running until
    // it is gone.
    QTRY_VERIFY(openWindows().isEmpty());
    // One name is left of two: Other was deleted and Old became New, both in what the parser reads
    // and not just on screen.
    QCOMPARE(ZynMeasurementViewerXMLParser::GetInstance()->GetStoredTraceList(project).toList(),
        QStringList { "New" });
    QCOMPARE(cell(1, ZynTraceModel::TraceNameColumn), QString("New"));
    // The configured trace is a record apart from the table cell. If it kept the old name, the row
    // would refer to a trace that no longer exists.
    QCOMPARE(
        project->GetMeasurementViewerData()->GetConfiguredTraces().value(1).GetTraceName(), QString("New"));
    QVERIFY(project->GetMeasurementViewerData()->GetSettings()->HasTrace("New"));
    // Row 3 never showed a stored trace, so its list proves that the rename and the deletion reach
    // the choices of unconcerned rows too.
    const QVariantList options = viewer()
                                     ->GetTraceModel()
                                     ->index(3, ZynTraceModel::TraceNameColumn)
                                     .data(ZynSettingsModel::Options)
                                     .toList();
    QCOMPARE(options, (QVariantList { "Live Trace", "Select Trace", "New" }));
    QVERIFY(project->IsModified());

    // Every trigger opens a window of its own.
    m_window->GetForm()->action_Trace_Management->trigger();
    // Modality holds back user input but not a trigger from code, so the second call works while
    // the first window is open. The window of the earlier step has closed, which makes the count
    // exactly two.
    m_window->GetForm()->action_Trace_Management->trigger();
    QCOMPARE(openWindows().size(), 2);
}

void TestTraceManagementMainWindow::renamedMicrophoneKeepsDelayAndRow()
{
    ZynProject* project = m_window->GetActiveProject();
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    // The insert panel is a top-level widget and is found by its type. If there were several, the
    // last one listed would be used.
    ZynMicrophoneInsert* insert = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ZynMicrophoneInsert*>(widget))
            insert = found;
    }
    QVERIFY(insert);
    m_window->GetForm()->actionMicrophone->trigger();
    QTest::mouseClick(insert->findChild<QPushButton*>("insertButton"), Qt::LeftButton);
    // A missing name yields a null pointer here, which the next check turns into a failure before
    // the pointer is used.
    ZynMicrophone* microphone = project->GetMicrophoneMap().value("Microphone 1");
    QVERIFY(microphone && microphone->GetSystemObject());

    // Row 0's microphone box, as its delegate sets it.
    ZynTraceModel* model = viewer()->GetTraceModel();
    const QModelIndex microphoneCell = model->index(0, ZynTraceModel::MicrophoneColumn);
    // The choice must already be offered, which proves that inserting the microphone updated the
    // table's lists.
    QVERIFY(microphoneCell.data(ZynSettingsModel::Options).toList().contains("Microphone 1"));
    model->setData(microphoneCell, "Microphone 1", Qt::EditRole);
    viewer()->onMicrophoneComboBoxChange(microphoneCell, "Microphone 1");
    ZynMeasurementViewerSettings* settings = project->GetMeasurementViewerData()->GetSettings();
    // Delays are keyed by microphone name, so a rename has to move the entry. Otherwise the 12.5
    // would stay behind under a name that nothing uses.
    settings->SetMicrophoneDelays({ { "Microphone 1", 12.5 } });

    m_window->UpdateNameInInventory(microphone->GetSystemObject()->GetGUID(), "Lead");
    // Compares pointers: the same microphone object is now filed under the new name and was not
    // built anew.
    QCOMPARE(project->GetMicrophoneMap().value("Lead"), microphone);
    QCOMPARE(cell(0, ZynTraceModel::MicrophoneColumn), QString("Lead"));
    QCOMPARE(settings->GetMicrophoneDelays(), (ZynMicrophoneDelays { { "Lead", 12.5 } }));
    // Row 2 has no microphone chosen, yet its list has to swap the old name for the new one.
    const QVariantList options
        = model->index(2, ZynTraceModel::MicrophoneColumn).data(ZynSettingsModel::Options).toList();
    QVERIFY(options.contains("Lead"));
    QVERIFY(!options.contains("Microphone 1"));
}

void TestTraceManagementMainWindow::switchingProjectsRestoresTheViewer()
{
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    ZynProject* first = m_window->GetActiveProject();
    ZynMeasurementViewerData* data = first->GetMeasurementViewerData();

    // The user's choices in the first project.
    form->comboBoxRoomProcessor->setCurrentText("Room Phase");
    viewer()->GetYRangeItems(form->widgetResult).value(1)->trigger();
    // Resolution entries are picked by their text, whereas the range and time-window entries are
    // picked by position.
    for (QAction* item : form->widgetResultYAxisResolution->menu()->actions()) {
        if (item->text() == QLatin1String("10 dB/div"))
            item->trigger();
    }
    // Confirms that range entry 1 means 60. The default is 90, as the second project shows further
    // down, so a restored 60 cannot be mistaken for it.
    QCOMPARE(form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 60);
    QCOMPARE(form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalResolution(), 10);
    viewer()->GetIfftEntries(form->widgetImpulse).value(6)->trigger();
    QCOMPARE(form->widgetImpulse->IfftWindowIndex(), 6);
    form->smoothing->setCurrentText("1/6 Octave Smoothing");
    // click() is used because setChecked() would not emit clicked(). It does nothing on a disabled
    // box, so the check of the record below also proves that both boxes were enabled when clicked.
    form->checkBoxDynamicZoom->click();
    form->checkBoxLinkScroll->click();
    QVERIFY(data->GetZoom() && data->GetLinkAll());
    form->pushButtonMaxPhase->click();
    QVERIFY(!viewer()->IsPlotAtNormalSize(3));
    // A zoomed frequency axis, as the mouse leaves it.
    data->GetSettings()->SetResultXAxisChanged(true);
    // The range goes into the record as text and the plot itself is not touched. The axis can
    // therefore show 100 to 1000 later only if the switch applies the record.
    data->GetSettings()->SetResultXAxisMin("100");
    data->GetSettings()->SetResultXAxisMax("1000");

    m_window->CreateNewProject();
    QVERIFY(m_window->GetActiveProject() != first);
    // One form serves both projects, so a new project must put it back to the defaults and not
    // leave the first project's choice standing.
    QCOMPARE(form->comboBoxRoomProcessor->currentText(), QString("Room + Processor Amplitude"));
    // The array counts from 0 and the project numbers from 1: switchTo(2) triggers entries[1].
    QAction* entries[] = { m_window->GetForm()->actionProject_1, m_window->GetForm()->actionProject_2 };
    const auto switchTo = [&](int number) {
        entries[number - 1]->trigger();
        // The form is filled by the end of the load, so comparing before the thread is gone could
        // still see the other project's state.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
        QCOMPARE(ZynProjectManager::GetInstance()->GetActiveProjectIndex(), number);
    };
    const auto checkRestored = [&]() {
        QCOMPARE(form->comboBoxRoomProcessor->currentText(), QString("Room Phase"));
        // This choice was never changed, so restoring its neighbour must leave it at the default.
        QCOMPARE(form->comboBoxResult->currentText(), QString("Result Amplitude"));
        const ZynPlotAxis* left = form->widgetResult->GetAxis(PLOT_AXIS_LEFT);
        QCOMPARE(left->GetVerticalRange(), 60);
        QCOMPARE(left->GetVerticalResolution(), 10);
        // The tick in the menu and the range of the axis are separate states, and both have to
        // follow the record.
        QVERIFY(viewer()->GetYRangeItems(form->widgetResult).value(1)->isChecked());
        QCOMPARE(form->widgetImpulse->IfftWindowIndex(), 6);
        QCOMPARE(form->smoothing->currentText(), QString("1/6 Octave Smoothing"));
        QVERIFY(form->checkBoxDynamicZoom->isChecked());
        QVERIFY(form->checkBoxLinkScroll->isChecked() && form->checkBoxLinkScroll->isEnabled());
        QVERIFY(!viewer()->IsPlotAtNormalSize(3));
        const ZynPlotAxis* bottom = form->widgetResult->GetAxis(PLOT_AXIS_BOTTOM);
        QCOMPARE(bottom->minimum, 100.0f);
        QCOMPARE(bottom->maximum, 1000.0f);
    };
    switchTo(1);
    QCOMPARE(m_window->GetActiveProject(), first);
    checkRestored();

    // The second project keeps its own defaults, and the first survives leaving again.
    switchTo(2);
    QCOMPARE(form->comboBoxRoomProcessor->currentText(), QString("Room + Processor Amplitude"));
    QCOMPARE(form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 90);
    QVERIFY(!form->checkBoxDynamicZoom->isChecked());
    QVERIFY(viewer()->IsPlotAtNormalSize(3));
    // A second return shows that leaving the first project with restored values wrote the same
    // values back, and that the second project's defaults did not overwrite them.
    switchTo(1);
    checkRestored();
}

void TestTraceManagementMainWindow::openedProjectShowsItsViewerState()
{
    QStringList chosen;
    // Each request takes the next queued path, and an empty string once the list is used up. The
    // handler holds a reference to the local list, which is why it is removed at the end of the
    // function.
    ZynFileChooser::SetHandlerForTesting([&chosen](const ZynFileChooser::Request&) {
        return chosen.isEmpty() ? QString() : chosen.takeFirst();
    });
    ZynChoiceBox::SetHandlerForTesting([](const ZynChoiceBox::Request&) { return -1; });
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    form->comboBoxRoomProcessor->setCurrentText("Room Phase");
    viewer()->GetYRangeItems(form->widgetResult).value(1)->trigger();
    form->smoothing->setCurrentText("1/3 Octave Smoothing");

    const QString path = QDir(m_appData.path()).filePath("Viewer.tarvek");
    // Queued before the action, because the chooser is asked while the action runs.
    chosen << path;
    m_window->onActionSaveAsTriggered();
    QVERIFY(QFileInfo(path).isFile());
    // Closing takes the form back to the defaults, so the values checked after opening can have
    // come only from the file.
    m_window->onActionCloseProjectTriggered();
    QCOMPARE(form->comboBoxRoomProcessor->currentText(), QString("Room + Processor Amplitude"));

    // The record read from the file wins over the defaults of the new binding.
    chosen << path;
    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    // The project takes its name from the file, Viewer.tarvek, without the extension.
    QCOMPARE(m_window->GetActiveProject()->GetProjectName(), QString("Viewer"));
    QCOMPARE(form->comboBoxRoomProcessor->currentText(), QString("Room Phase"));
    QCOMPARE(form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 60);
    QCOMPARE(form->smoothing->currentText(), QString("1/3 Octave Smoothing"));
    ZynFileChooser::SetHandlerForTesting({});
    ZynChoiceBox::SetHandlerForTesting({});
}

void TestTraceManagementMainWindow::switchingWithTheImpulseBottomLeft()
{
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    // Puts the impulse into the plot that normally shows the phase and an amplitude curve into the
    // impulse plot, so that a switch has to restore contents that differ from the default places.
    form->comboBoxPhase->setCurrentText("IFFT");
    form->comboBoxImpulse->setCurrentText("Result Amplitude");
    m_window->CreateNewProject();
    // The new project is number 2 and active, so going to 1, 2 and 1 again makes three real
    // switches and ends on the project with the changed layout.
    for (QAction* entry : { m_window->GetForm()->actionProject_1, m_window->GetForm()->actionProject_2,
             m_window->GetForm()->actionProject_1 }) {
        entry->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    }
    QCOMPARE(form->comboBoxPhase->currentText(), QString("IFFT"));
    QCOMPARE(form->comboBoxImpulse->currentText(), QString("Result Amplitude"));
    // The time-window entries belong to the plot that shows the impulse now.
    QCOMPARE(viewer()->GetIfftEntries(form->widgetPhase).size(), 10);
    // A QPointer turns null once its action is deleted, so this finds entries that are still
    // listed although their menu has been rebuilt.
    for (const QPointer<QAction>& entry : viewer()->GetIfftEntries(form->widgetPhase))
        QVERIFY(entry);
}

// Creates a QApplication, which the widgets need. The moc file is included below because the class
// with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestTraceManagementMainWindow)
#include "tst_tracemanagement_mainwindow.moc"
