// The Predict command of the main window and its prediction controls, driven
// headless: the refused requests, a level-map run on its own thread behind
// the modal progress window, cancelling, and the tool-bar settings.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynHomePage.h"
#include "main/ZynToolBar.h"
#include "main/tests/InventoryTestObjects.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/ZynPredictionWorkerThread.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "prediction/tests/RecordingMeshSteps.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynMeasurementViewer.h"
#include "ui_ZynProcessorInsert.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

ZynProjectManager* manager()
{
    return ZynProjectManager::GetInstance();
}

// Runs `action` once, inside the modal loop of the progress window, as soon
// as that window is the active modal widget.
void whenProgressShown(ZynHomePage& window, std::function<void()> action)
{
    // The window owns the timer and is also the connection's context, so a poll whose progress
    // window never appears ends with the window.
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, &window, [poll, &window, action] {
        QWidget* modal = QApplication::activeModalWidget();
        // Another modal widget does not count; the poll goes on until the progress window itself
        // is in front.
        if (!modal || modal != window.GetProgressWindow())
            return;
        // Stopped before the action runs, because an action may turn the event loop itself and the
        // 10 ms timer would then start it a second time. The timer is deleted later since this
        // code runs inside its own signal.
        poll->stop();
        poll->deleteLater();
        action();
    });
    poll->start(10);
}

// True once the run is over and the worker and thread are gone; a progress
// window still modal after 60 s is closed and reported.
bool settles(ZynHomePage& window)
{
    // Set by the watchdog and read by the wait below. The watchdog is local, so its reference
    // captures cannot be used after this function returns.
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        // Hiding the modal window ends its hold on the application, so a stuck run fails one test
        // and does not block the whole program.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->hide();
    });
    watchdog.start(60000);
    // The outer limit of 90 s lies beyond the watchdog's 60 s, so the watchdog acts first. The
    // wait needs all three signs of the end: the running state, the worker and the thread.
    const bool done = QTest::qWaitFor(
        [&] {
            return timedOut
                || (!window.IsPredictionRunning() && !window.GetPredictionWorker()
                    && !window.GetPredictionThread());
        },
        90000);
    // The wait also ends with true when the watchdog fired, so `done` alone would report a timeout
    // as success.
    return done && !timedOut;
}

// Calls `action` when the watched widget is hidden.
class HideWatcher : public QObject
{
public:
    // The action is taken over by the watcher. What it captures by reference must live at least
    // until the watched widget is hidden.
    explicit HideWatcher(std::function<void()> action)
        : m_action(std::move(action))
    { }
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The member is emptied before the call, so the action runs once even if it causes another
        // hide event or the widget is shown and hidden again.
        if (event->type() == QEvent::Hide && m_action)
            std::exchange(m_action, nullptr)();
        // The event is only observed; returning false lets the widget handle it as usual.
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

// Each test builds its own window, starts a run through a button or slot, acts inside the run by
// whenProgressShown() and waits for its end by settles(). Project manager, mesh monitor and test
// handlers are process-wide, so init() and cleanup() bring back a known state around each test.
class TestPredict : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void levelMapRunsOnItsOwnThread();
    void refusedRequests();
    void predictShownAvailableOnlyWhereItRuns();
    void qNoiseCopyIsChecked();
    void unassignedLoudspeakerAsks();
    void cancelDuringARun();
    void predictingWhileMeshingTakesTheQueue();
    void closingEndsACancelledRun();
    void splRangeLabels();
    void toolBarSettings();
    void activationKeepsProjectSettings();
    void gainChangesMakeOneTimer();
    void measurementRowPredictsItsMicrophone();

private:
    // Project 1 of the window: an omni box at (0, 0, 3) m on an unmuted
    // output, a 10 x 10 m predicted rectangle centred on the origin, and
    // with `withUnassigned` a second box at (4, 0, 3) m on no output.
    void BuildFixture(ZynHomePage& window, bool withUnassigned = false);

    // New for each test. It records the messages shown, which lets a test compare the complete
    // list of texts, including an empty one.
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestPredict::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    // qNoiseCopyIsChecked() writes a file into this folder, and QFile does not create missing
    // folders.
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAudioDataDir()));
}

void TestPredict::init()
{
    // The manager outlives each window, so projects of an earlier test are closed before a new
    // window asks for its active one.
    manager()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    // A fixed width of 1600 makes the windows independent of the screen the tests run on.
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    // Several tests mark the mesh thread busy to hold a run. One that failed before releasing it
    // must not stall the next test's run.
    ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(true);
}

void TestPredict::cleanup()
{
    // unassignedLoudspeakerAsks() installs a handler that refers to its locals. It is removed here
    // because cleanup() also runs after a failed check.
    ZynChoiceBox::SetHandlerForTesting({});
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    manager()->CloseAllProjects(false);
}

// A failed check returns only from this helper. The callers therefore ask
// QTest::currentTestFailed() after the call and stop by themselves.
void TestPredict::BuildFixture(ZynHomePage& window, bool withUnassigned)
{
    // The window's construction reloads the speaker data.
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project && project->GetLayerManager()->GetCurrentLayer());
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("ALDREN 816", "Amp");
    QVERIFY(processor && processor->GetOutputMap()->FindChannel(0));
    // The label is read from the channel, so the patch below names the output exactly as the
    // processor does.
    const QString output = processor->GetOutputMap()->FindChannel(0)->GetSettings()->GetLabel();
    const struct
    {
        const char* name;
        double x;
        bool patched;
    } systems[] = { { "Solo", 0.0, true }, { "Spare", 4.0, false } };
    for (const auto& system : systems) {
        // "Spare" is the box without an output; it is built only for the test that needs an
        // unassigned loudspeaker.
        if (!system.patched && !withUnassigned)
            continue;
        std::vector<ZynLoudSpeakerElement> elements { { "Solo Box", 0.0, false, system.patched ? "Amp" : "",
            system.patched ? output : QString() } };
        auto array = std::make_unique<ZynIndividualLoudSpeakerArray>(
            std::make_unique<ZynSystemLoudSpeakerAnchor>(
                system.name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0),
            nullptr, std::move(elements), QMap<QString, int>());
        // The project receives the raw pointer while the unique_ptr still owns the array. The
        // release() at the end of the pass gives that ownership up, otherwise the array would be
        // destroyed with the loop body.
        project->InsertIndividualArray(array.get());
        const double position[3] = { system.x, 0.0, 3.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
        bool addToLayer = true;
        // The loudspeaker is added under the same system name as the array's anchor. Afterwards
        // the array has its system object, which the next check requires and the position update
        // uses.
        QVERIFY(project->AddLoudSpeaker(position, rotation, { "Solo Box" }, { 0.0 },
            project->GetLayerManager()->GetCurrentLayer()->GetName(), true, system.name, false, { true }, 0,
            0, 0, {}, false, 0, 4, false, addToLayer, false, false));
        QVERIFY(array->GetSystemObject());
        // Placed after insertion; the acoustic centres follow.
        array.release()->GetSystemObject()->UpdateElementPositions();
    }

    QVERIFY(AddPredictedFloor(project));
    // The window's start-up notices are not part of the tests.
    m_messages->messages.clear();
}

// Holds the run at its start, notes its thread and modality from inside the progress window, lets
// it go, and then checks the finished map against the tool bar and against the geometry.
void TestPredict::levelMapRunsOnItsOwnThread()
{
    ZynHomePage window;
    BuildFixture(window);
    if (QTest::currentTestFailed())
        return;
    ZynProject* project = window.GetActiveProject();
    QCOMPARE(project->GetPredictionStatus(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Held by a busy mesh thread until the progress window is up; the end of
    // the mesh thread starts the run.
    ZynMeshThreadMonitor* monitor = ZynMeshThreadMonitor::GetInstance();
    monitor->SetMeshThreadIdle(false);
    // Filled in inside the modal loop and used after the run. By then the thread may be deleted,
    // so the pointer is only compared, not followed.
    QThread* runThread = nullptr;
    bool modalSeen = false;
    // The run's end reaches the window while the run's thread still runs: the
    // worker's mesh queue is taken before that thread is told to quit.
    bool threadRanAtFinish = false;
    // Runs on the window's thread when the progress window hides. The 100 ms pause would let a
    // thread that had already been told to quit finish, so a thread still running afterwards had
    // not been told yet.
    HideWatcher atFinish([&] {
        QThread::msleep(100);
        threadRanAtFinish = runThread && !runThread->isFinished();
    });
    whenProgressShown(window, [&] {
        modalSeen = window.GetProgressWindow()->isModal();
        runThread = window.GetPredictionWorker() ? window.GetPredictionWorker()->thread() : nullptr;
        // Installed while the progress window is up, so the first hide it sees is the one that
        // ends the run.
        window.GetProgressWindow()->installEventFilter(&atFinish);
        // Comes last: it frees the waiting worker, and the worker, thread and filter must be dealt
        // with before the run can end.
        monitor->MeshThreadDeleted();
    });
    window.GetToolBar()->predict->click();
    // The run is still held when the click returns, so its thread can be checked here. settles()
    // then turns the event loop until the end.
    QVERIFY(window.GetPredictionThread());
    QVERIFY(settles(window));
    QVERIFY(modalSeen);
    QVERIFY(runThread && runThread != QThread::currentThread());
    QVERIFY(threadRanAtFinish);
    QCOMPARE(m_messages->texts(), QStringList());
    // Storing a prediction counts as a change to the project.
    QVERIFY(project->IsModified());

    const QProgressDialog* progress = window.GetProgressWindow();
    QCOMPARE(progress->height(), 65);
    QVERIFY(progress->windowFlags().testFlag(Qt::FramelessWindowHint));
    auto* label = progress->findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->accessibleName(), QStringLiteral("progressLabel"));

    ZynSplPredictionData* record = project->GetPredictionData();
    QVERIFY(record && record->IsMapResultsValid());
    ZynToolBar* toolBar = window.GetToolBar();
    // The labels show whole decibels that enclose the levels: the maximum is rounded up and the
    // minimum down. The difference is taken from the rounded values.
    const double maximum = std::ceil(record->GetMaxSpl());
    const double minimum = std::floor(record->GetMinSpl());
    QCOMPARE(toolBar->maxSPLValue->text(), QString::number(maximum, 'g', 6));
    QCOMPARE(toolBar->minSPLValue->text(), QString::number(minimum, 'g', 6));
    QCOMPARE(toolBar->deltaSPLValue->text(), QString::number(static_cast<int>(maximum - minimum)));
    // Spherical spreading from the box 3 m above the centre of the floor. The nearest point is 3 m
    // away, a corner at (5, 5) is sqrt(25 + 25 + 9) = sqrt(59), about 7.68 m, away. That gives 20
    // log10(7.68 / 3), about 8.2 dB; the 0.5 dB tolerance leaves room for the map's sample points.
    const double expected = 20.0 * std::log10(std::sqrt(59.0) / 3.0);
    QVERIFY2(std::abs(record->GetMaxSpl() - record->GetMinSpl() - expected) < 0.5,
        qPrintable(QString::number(record->GetMaxSpl() - record->GetMinSpl())));
    QVERIFY(!record->GetViewActors(1).isEmpty());
    QVERIFY(!toolBar->clear->isHidden());
    QVERIFY(toolBar->clear->isEnabled());
}

// Goes through the refusals by tab, by project status and by a run in progress. Each check looks
// for the message and, where nothing may start, for the absence of a prediction thread.
void TestPredict::refusedRequests()
{
    ZynHomePage window;
    BuildFixture(window);
    if (QTest::currentTestFailed())
        return;
    ZynProject* project = window.GetActiveProject();
    ZynDetachableTabWidget* tabs = window.GetCentralTabs();

    // Object Settings in focus with the Model View attached.
    tabs->raiseTab(window.GetObjectSettingsPage());
    QCOMPARE(tabs->getCentralTabInFocus(), ZYN_OBJECT_SETTINGS_TAB);
    window.OnPredictButtonClickedToolBar();
    QCOMPARE(m_messages->texts(), QStringList { "Prediction can not be performed in current tab" });
    QCOMPARE(m_messages->messages.front().id, -1);
    QVERIFY(m_messages->messages.front().title.isEmpty());
    QVERIFY(!window.GetPredictionThread());
    QVERIFY(!window.IsPredictionRunning());

    // The status codes of the model view.
    tabs->raiseTab(window.GetModelViewPage());
    // Each code is forced onto a project that could be predicted, so the message shown depends on
    // the code alone.
    const struct
    {
        int status;
        const char* text;
    } rows[] = {
        { 1, "Loudspeaker is required to perform prediction" },
        { 2, "Prediction Plane is required to perform prediction" },
        { 4, "Loudspeaker is either not linked to processor or processor channel is muted" },
    };
    for (const auto& row : rows) {
        // Cleared for each row, since the comparison covers the whole list of messages.
        m_messages->messages.clear();
        project->SetPredictionStatus(row.status);
        window.OnPredictButtonClicked();
        QCOMPARE(m_messages->texts(), QStringList { row.text });
        QVERIFY(!window.GetPredictionThread());
    }

    // With the Model View floating, Object Settings in focus starts the run.
    project->CheckPredictionStatus(QString(), false);
    m_messages->messages.clear();
    tabs->raiseTab(window.GetObjectSettingsPage());
    tabs->detachWidget(window.GetModelViewPage());
    QVERIFY(tabs->isFloating(window.GetModelViewPage()));
    QCOMPARE(tabs->getCentralTabInFocus(), ZYN_OBJECT_SETTINGS_TAB);
    // A second request during the run is refused.
    ZynMeshThreadMonitor* monitor = ZynMeshThreadMonitor::GetInstance();
    monitor->SetMeshThreadIdle(false);
    // The second request is made inside the first run's modal loop and before the mesh thread is
    // reported gone. The first run is therefore certain to be still waiting.
    whenProgressShown(window, [&] {
        window.OnPredictButtonClicked();
        monitor->MeshThreadDeleted();
    });
    window.OnPredictButtonClicked();
    QVERIFY(window.GetPredictionThread());
    QVERIFY(settles(window));
    QCOMPARE(m_messages->texts(), QStringList { "Please wait... Previous prediction is in progress" });
    // The run counts as a model-view prediction although Object Settings has the focus.
    QVERIFY(window.IsModelViewPrediction());
}

// Predict looks available (highlighted) only where a click would run it: not
// on Processor Settings after an insert there, again on the Model View. (The
// tabs are raised as their tab-bar clicks raise them.)
void TestPredict::predictShownAvailableOnlyWhereItRuns()
{
    ZynHomePage window;
    BuildFixture(window);
    if (QTest::currentTestFailed())
        return;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ZynDetachableTabWidget* tabs = window.GetCentralTabs();
    ZynHighlightButton* predict = window.GetToolBar()->predict;
    tabs->raiseTab(window.GetModelViewPage());
    QCOMPARE(tabs->getCentralTabInFocus(), ZYN_MODEL_VIEW_TAB);
    window.checkPredictButtonStatus();
    QVERIFY(predict->isHighlighted());

    tabs->raiseTab(window.GetProcessorSettings());
    QCOMPARE(tabs->getCentralTabInFocus(), ZYN_PROCESSOR_SETTINGS_TAB);
    // No status check is called here; changing the tab must by itself have removed the highlight.
    QVERIFY(!predict->isHighlighted());
    window.GetForm()->actionSignal_Processor->trigger();
    ZynProcessorInsert* insert = window.GetProcessorInsert();
    // The panel is waited for because a mouse click needs the button to be shown.
    QTRY_VERIFY(insert->isVisible());
    QTest::mouseClick(insert->ui->insertButton, Qt::LeftButton);
    // On Processor Settings Predict is shown unavailable and a click refuses.
    const auto refusedOnProcessorSettings = [&] {
        QCOMPARE(tabs->getCentralTabInFocus(), ZYN_PROCESSOR_SETTINGS_TAB);
        // The status is worked out anew first, so the check covers a refresh and not just what the
        // last tab change left behind.
        window.checkPredictButtonStatus();
        QVERIFY(!predict->isHighlighted());
        m_messages->messages.clear();
        QTest::mouseClick(predict, Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList { "Prediction can not be performed in current tab" });
    };
    refusedOnProcessorSettings();
    if (QTest::currentTestFailed())
        return;

    // A processor chosen in the measurement view leaves a measurement run
    // pending; the toolbar's Predict drops it, so on Processor Settings it
    // stays shown unavailable and a click still refuses.
    tabs->raiseTab(window.GetMeasurementViewer());
    ZynMeasurementViewer* viewer = window.GetMeasurementViewer();
    Ui_ZynMeasurementViewer* form = viewer->GetForm();
    viewer->UpdateProcessorList();
    const int amp = form->comboBoxSelectProcessor->findText("Amp");
    // Rules out both -1, the result when the name is missing, and entry 0, which stands ahead of
    // the processors.
    QVERIFY(amp > 0);
    form->comboBoxSelectProcessor->setCurrentIndex(amp);
    // setCurrentIndex() does not emit activated(), which QComboBox sends only for a user's choice,
    // so the slot is called directly.
    viewer->on_comboBoxSelectProcessor_activated(amp);
    // The choice may start a run of its own. It has to be over before the tab changes, or the next
    // click would meet a run in progress.
    QVERIFY(settles(window));
    tabs->raiseTab(window.GetProcessorSettings());
    refusedOnProcessorSettings();
    if (QTest::currentTestFailed())
        return;

    // Returning to the Model View must bring the highlight back, which shows that the refusals
    // left no lasting state.
    tabs->raiseTab(window.GetModelViewPage());
    window.checkPredictButtonStatus();
    QVERIFY(predict->isHighlighted());
}

void TestPredict::qNoiseCopyIsChecked()
{
    ZynHomePage window;
    BuildFixture(window);
    if (QTest::currentTestFailed())
        return;
    // Chosen before the measurement view shows: there the choice predicts at once.
    QComboBox* noise = window.GetToolBar()->NoiseComboBox;
    // A missing entry would give index -1 and an empty selection; the comparison that follows
    // catches that.
    noise->setCurrentIndex(noise->findText("Music-Noise - dB"));
    QCOMPARE(noise->currentText(), QStringLiteral("Music-Noise - dB"));
    QVERIFY(!window.GetPredictionThread());
    ZynDetachableTabWidget* tabs = window.GetCentralTabs();
    tabs->raiseTab(window.GetMeasurementViewer());
    QCOMPARE(tabs->getCentralTabInFocus(), ZYN_MEASUREMENT_VIEW_TAB);
    QFile copy(ZynUISettings::GetInstance()->getAudioDataDir() + "/qNoise_48.bin");
    // WriteOnly truncates the file, so the content becomes just these few bytes. It is closed
    // before the command so that they are on disk when the file is read.
    QVERIFY(copy.open(QIODevice::WriteOnly));
    copy.write("altered");
    copy.close();

    // Created after the noise choice and the tab change, so it counts only the signals caused by
    // the Predict command.
    QSignalSpy cleared(window.GetMeasurementViewer(), &ZynMeasurementViewer::headroomStatusChanged);
    window.OnPredictButtonClicked();
    QCOMPARE(
        m_messages->texts(), QStringList { "Q-Noise file is corrupted. Q-Noise SPL can not be calculated" });
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_ERROR);
    // The live traces are cleared once, which resets the headroom status.
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(cleared.front().front().toBool(), false);
    // The corrupted file is noticed before a thread is made, so there is no run to wait for.
    QVERIFY(!window.GetPredictionThread());
    QVERIFY(!window.IsPredictionRunning());
}

void TestPredict::unassignedLoudspeakerAsks()
{
    ZynHomePage window;
    BuildFixture(window, true);
    if (QTest::currentTestFailed())
        return;
    ZynProject* project = window.GetActiveProject();
    QVERIFY(project->HasUnassignedLoudspeakers());
    // Status 0 means that the unassigned box does not refuse the prediction; it only leads to a
    // question.
    QCOMPARE(project->GetPredictionStatus(), 0);
    QList<ZynChoiceBox::Request> asked;
    // The answers are indexes into the request's buttons: first 1, "Cancel", then 0, "Predict".
    // They cover exactly two questions; a third would find the list empty.
    QList<int> answers { 1, 0 };
    // Keeps a copy of each request, so title, text and buttons can be checked after the box has
    // been answered.
    ZynChoiceBox::SetHandlerForTesting([&](const ZynChoiceBox::Request& request) {
        asked << request;
        return answers.takeFirst();
    });

    window.OnPredictButtonClicked();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked[0].title, QStringLiteral("WARNING"));
    QCOMPARE(asked[0].icon, QMessageBox::Warning);
    QCOMPARE(asked[0].text,
        QStringLiteral("Some loudspeakers visible in the model view are not assigned to a processor output"));
    QCOMPARE(asked[0].buttons.size(), 2);
    QCOMPARE(asked[0].buttons[0].text, QStringLiteral("Predict"));
    QCOMPARE(asked[0].buttons[0].role, QMessageBox::AcceptRole);
    QCOMPARE(asked[0].buttons[1].text, QStringLiteral("Cancel"));
    // Answering "Cancel" leaves neither a thread nor a running state behind, so the same command
    // can be given again at once.
    QVERIFY(!window.GetPredictionThread());
    QVERIFY(!window.IsPredictionRunning());

    window.OnPredictButtonClicked();
    QCOMPARE(asked.size(), 2);
    QVERIFY(window.GetPredictionThread());
    QVERIFY(settles(window));

    // An automatic measurement-view request runs without asking.
    ZynDetachableTabWidget* tabs = window.GetCentralTabs();
    tabs->raiseTab(window.GetMeasurementViewer());
    // Marks a measurement prediction as pending, as a gain change does. The command that follows
    // is then taken as the automatic request.
    window.autoPredictOnGain();
    window.OnPredictButtonClicked();
    // Still two questions, although the unassigned box is still in the project.
    QCOMPARE(asked.size(), 2);
    QVERIFY(window.GetPredictionThread());
    QVERIFY(settles(window));
}

void TestPredict::cancelDuringARun()
{
    ZynHomePage window;
    BuildFixture(window);
    if (QTest::currentTestFailed())
        return;
    ZynProject* project = window.GetActiveProject();
    // The worker waits for a busy mesh thread: the run is under way but idle.
    ZynMeshThreadMonitor* monitor = ZynMeshThreadMonitor::GetInstance();
    monitor->SetMeshThreadIdle(false);
    // QPointer turns null when its object is deleted, which lets the test see that the worker and
    // its thread are really gone and not merely dropped by the window.
    QPointer<ZynPredictionWorkerThread> worker;
    QPointer<QThread> thread;
    bool cancelled = false;
    whenProgressShown(window, [&] {
        worker = window.GetPredictionWorker();
        thread = window.GetPredictionThread();
        // The signal is emitted directly, so the test does not need a cancel button to click.
        emit window.GetProgressWindow()->canceled();
        // Read right after the signal and before the worker is freed: the abort request must be in
        // place at once, not at the worker's next step.
        cancelled = worker && worker->IsAbortRequested();
        // Without this the worker would go on waiting for the mesh thread and the run would not
        // end.
        monitor->MeshThreadDeleted();
    });
    window.OnPredictButtonClicked();
    QVERIFY(settles(window));
    QVERIFY(cancelled);
    // The objects may be deleted after the window has let go of them, so the event loop is turned
    // for up to 10 s.
    QVERIFY(QTest::qWaitFor([&] { return worker.isNull() && thread.isNull(); }, 10000));
    // A new project has no results, so a valid flag here could only come from the cancelled run.
    QVERIFY(!project->GetPredictionData()->IsMicrophoneResultsValid());
    // The cancel made while the run waited for the mesh thread held.
    QVERIFY(!project->GetPredictionData()->IsMapResultsValid());
    QVERIFY(!window.GetProgressWindow()->isVisible());
}

void TestPredict::predictingWhileMeshingTakesTheQueue()
{
    ZynHomePage window;
    BuildFixture(window);
    if (QTest::currentTestFailed())
        return;
    auto steps = std::make_shared<RecordingMeshSteps>();
    // Set before the first object is queued, so that the mesh worker uses the recording steps from
    // the start. The test keeps its share to read what was meshed.
    window.SetMeshSteps(steps);
    ZynProject* project = window.GetActiveProject();
    // The scenario needs a mesh type other than 2. A changed default would fail here and not in
    // some later wait.
    QVERIFY(project->GetSettings()->meshType != 2);
    ZynObject* busy = AddTestRectangle(project, "Busy", 20.0, 0.0, 0.0, 2.0, 2.0);
    // The run's surface walk takes every object of a visible layer off the
    // queue; objects of a hidden layer stay queued through the run.
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* shown = layers->GetCurrentLayer();
    ZynLayerDescription description;
    description.name = "Parked";
    ZynLayer* parked = layers->CreateLayer(description, shown->GetName());
    QVERIFY(parked);
    // New objects go to the current layer, so it is switched for these two rectangles and set
    // back. "Busy" stays on the visible layer, "Queued" and "Late" go to the one that is hidden
    // next.
    layers->SetCurrentLayer(parked);
    ZynObject* queued = AddTestRectangle(project, "Queued", 30.0, 0.0, 0.0, 2.0, 2.0);
    ZynObject* late = AddTestRectangle(project, "Late", 40.0, 0.0, 0.0, 2.0, 2.0);
    layers->SetCurrentLayer(shown);
    parked->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(busy && queued && late);
    window.AddObjectToMeshList(busy);
    // Waits until the worker has begun with "Busy". Only then is "Queued" added, so it is sure to
    // wait in the queue.
    QVERIFY(steps->started.tryAcquire(1, 5000));
    window.AddObjectToMeshList(queued);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The mesh worker stops after its current object and the run takes its
    // queue; an object added while the run lasts waits for the run's end.
    QList<ZynObject*> meshedDuringRun;
    whenProgressShown(window, [&] {
        window.AddObjectToMeshList(late);
        // Read only while the run is still the window's: the window restarts
        // the mesh worker after it lets go of the run, so a read after the
        // run's end would see the objects meshed afterwards.
        ZynPredictionWorkerThread* run = window.GetPredictionWorker();
        // With no run left nothing is read; the list stays empty and the comparison after the run
        // fails.
        if (!run)
            return;
        // Watches for up to 200 ms, long enough for a mesh worker that had wrongly gone on to show
        // itself by meshing "Queued".
        QDeadlineTimer wait(200);
        // The run is only compared by its address, since qWait() below turns the event loop and
        // the run may end between two passes.
        while (window.GetPredictionWorker() == run) {
            meshedDuringRun = steps->Meshed();
            if (wait.hasExpired())
                break;
            QTest::qWait(5);
        }
    });
    window.GetToolBar()->predict->click();
    QVERIFY(settles(window));
    // "Queued" was waiting and "Late" was added during the run; neither may have been meshed by
    // then.
    QCOMPARE(meshedDuringRun, QList<ZynObject*> { busy });
    QVERIFY(project->GetPredictionData()->IsMapResultsValid());

    // What the run left is meshed afterwards by the mesh worker.
    steps->gate.release(10);
    // The exact list also proves the order of queueing and that no object was meshed twice.
    QTRY_COMPARE_WITH_TIMEOUT(steps->Meshed(), (QList<ZynObject*> { busy, queued, late }), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!window.GetMeshThread(), 10000);
}

void TestPredict::closingEndsACancelledRun()
{
    // A cancelled run still waits for a busy mesh thread, its worker on the
    // project, when the project or the window goes.
    enum Ending { CloseProject, CloseWindow, DestroyWindow };
    // Each way of ending gets a new window. It is held by a unique_ptr so that the last case can
    // destroy it in the middle of the test.
    for (const Ending ending : { CloseProject, CloseWindow, DestroyWindow }) {
        auto window = std::make_unique<ZynHomePage>();
        BuildFixture(*window);
        if (QTest::currentTestFailed())
            return;
        // MeshThreadDeleted() is not called in this test, so the cancelled worker is still waiting
        // when its project goes.
        ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(false);
        QPointer<ZynPredictionWorkerThread> worker;
        QPointer<QThread> thread;
        whenProgressShown(*window, [&] {
            worker = window->GetPredictionWorker();
            thread = window->GetPredictionThread();
            emit window->GetProgressWindow()->canceled();
        });
        window->OnPredictButtonClicked();
        // Both pointers are filled in by the poll inside the progress window, so they are waited
        // for.
        QTRY_VERIFY(worker && thread);
        QVERIFY(!window->GetProgressWindow()->isVisible());

        // Another thread's end leaves the current run alone.
        QThread other;
        // Connects an unrelated thread to the slot that clears up after a run. The slot has to
        // tell that thread from the run's own.
        connect(&other, &QThread::finished, window.get(), &ZynHomePage::ProgressThreadDelete);
        other.start();
        other.quit();
        QVERIFY(other.wait(5000));
        // The finished signal comes from another thread and is queued for the window. wait() does
        // not turn the event loop, so this pause is what delivers it.
        QTest::qWait(50);
        QCOMPARE(window->GetPredictionThread(), thread.data());

        // Without changes there is nothing to save, so the closing is not held up by a question.
        window->GetActiveProject()->SetModified(false);
        switch (ending) {
        case CloseProject:
            window->onActionCloseProjectTriggered();
            break;
        case CloseWindow:
            window->close();
            break;
        case DestroyWindow:
            window.reset();
            break;
        }
        // Checked with no event loop in between: the worker must be gone by the time the close or
        // the destructor returns, because it works on the project's data.
        QVERIFY2(worker.isNull(), "the worker outlived its project");
        // The thread object may live a little longer than the worker but must have stopped
        // running; its deletion is waited for further down.
        QVERIFY(!thread || thread->isFinished());
        // In the DestroyWindow case the pointer is empty, and there is no window left to ask.
        if (window) {
            QVERIFY(!window->IsPredictionRunning());
            QVERIFY(!window->GetPredictionThread());
        }
        QVERIFY(thread.isNull() || QTest::qWaitFor([&] { return thread.isNull(); }, 5000));
        // init() runs once per test function and not per pass, so the loop restores the idle state
        // and closes the projects itself.
        ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(true);
        manager()->CloseAllProjects(false);
    }
}

void TestPredict::splRangeLabels()
{
    ZynHomePage window;
    ZynToolBar* toolBar = window.GetToolBar();
    ZynProject* project = window.GetActiveProject();
    const auto labels = [&] {
        return QStringList { toolBar->maxSPLValue->text(), toolBar->minSPLValue->text(),
            toolBar->deltaSPLValue->text() };
    };
    // With false all three labels are reset to "0", whatever the record holds.
    window.updateSPLRangeLabels(false);
    QCOMPARE(labels(), (QStringList { "0", "0", "0" }));
    if (!project->GetPredictionData())
        project->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    ZynSplPredictionData* record = project->GetPredictionData();
    // 97.2 is rounded up to 98 and 61.8 down to 61. The difference shown is 98 - 61 = 37, not the
    // 35.4 between the exact levels.
    record->SetMaxSpl(97.2);
    record->SetMinSpl(61.8);
    window.updateSPLRangeLabels(true);
    QCOMPARE(labels(), (QStringList { "98", "61", "37" }));
    // No record: unchanged.
    project->SetPredictionData(nullptr);
    window.updateSPLRangeLabels(true);
    QCOMPARE(labels(), (QStringList { "98", "61", "37" }));
}

void TestPredict::toolBarSettings()
{
    ZynHomePage window;
    ZynProject* project = window.GetActiveProject();
    if (!project->GetPredictionData())
        project->SetPredictionData(std::make_unique<ZynSplPredictionData>());
    ZynSplPredictionData* record = project->GetPredictionData();

    // Bandwidth: any index above 3 gives 24 bands per octave.
    for (int index : { 4, 7 }) {
        // Set back to 0 before each index, so that the second pass is a real change and does not
        // just find the value of the first.
        project->SetBandwidth(0);
        window.OnBandwidthChanged(index);
        // The index is stored as chosen, 4 or 7, while both give the same fraction of 24.
        QCOMPARE(project->GetBandwidthRangeIndex(), index);
        QCOMPARE(record->GetOctaveFraction(), 24);
    }
    window.OnOctaveRangeChanged(2);
    QCOMPARE(project->GetOctaveRangeIndex(), 2);

    // A frequency change with an equal index changes nothing.
    project->SetFrequency(1000.0, 20);
    window.OnFrequencyValueChanged(1250.0, 20);
    QCOMPARE(project->GetFrequency(), 1000.0f);
    window.OnFrequencyValueChanged(1250.0, 21);
    QCOMPARE(project->GetFrequency(), 1250.0f);
    QCOMPARE(project->GetFrequencyIndex(), 21);

    // The caption follows the ground-plane prediction setting.
    project->GetSettings()->enableReflectiveProperty = true;
    window.UpdatePredictButtonCaption();
    QCOMPARE(window.GetToolBar()->predict->text(), QStringLiteral("Predict GP"));
    project->GetSettings()->enableReflectiveProperty = false;
    // The caption is set back only by this call; the test changes the setting directly in the
    // project.
    window.UpdatePredictButtonCaption();
    QCOMPARE(window.GetToolBar()->predict->text(), QStringLiteral("Predict"));

    // A black generator level shows light captions; the border keeps black.
    window.changeGenLevelTextColor(QColor(Qt::black));
    ZynToolBar* toolBar = window.GetToolBar();
    QCOMPARE(toolBar->levelCaption->styleSheet(), QStringLiteral("color:#dedede;"));
    QCOMPARE(toolBar->noiseCaption->styleSheet(), QStringLiteral("color:#dedede;"));
    const QString blanks(39, QLatin1Char(' '));
    // The style sheet is compared character by character, including the 39 blanks between its
    // rules. The text turns light while the border keeps the level's own colour.
    QCOMPARE(toolBar->genLevelValue->styleSheet(),
        "ZynDoubleSpinBox{background-color:#222222;color:#dedede ;border:1px solid #000000;}" + blanks
            + "ZynDoubleSpinBox::up-button{width:0px;}" + blanks
            + "ZynDoubleSpinBox::down-button{width:0px;}");
}

// Gives two projects different settings through the tool bar, then binds them in turn. Filling the
// bar's boxes for one project must not write back into it or into the other.
void TestPredict::activationKeepsProjectSettings()
{
    ZynHomePage window;
    ZynToolBar* toolBar = window.GetToolBar();
    struct Settings
    {
        float frequency;
        int frequencyIndex;
        int bandwidth;
        int range;
        QString entry;
    };
    const auto settingsOf = [&](ZynProject* project) {
        // The values follow the order of the members in Settings; the last is what the frequency
        // box shows.
        return Settings { project->GetFrequency(), project->GetFrequencyIndex(),
            project->GetBandwidthRangeIndex(), project->GetOctaveRangeIndex(),
            toolBar->predictionFreq->currentText() };
    };
    // Chosen through the bar, as a user does.
    const auto choose = [&](ZynProject* project, int bandwidth, int range, const QString& entry) {
        if (!project->GetPredictionData())
            project->SetPredictionData(std::make_unique<ZynSplPredictionData>());
        // Bandwidth and range come first because they determine the entries of the frequency box,
        // in which the text is then looked up.
        toolBar->bandwidth->setCurrentIndex(bandwidth);
        toolBar->freqRange->setCurrentIndex(range);
        toolBar->predictionFreq->setCurrentIndex(toolBar->predictionFreq->findText(entry));
        return settingsOf(project);
    };
    // Compares the project's values and the boxes of the bar, since either side could be wrong
    // while the other is right.
    const auto verifyShown = [&](ZynProject* project, const Settings& expected) {
        const Settings now = settingsOf(project);
        QCOMPARE(now.frequency, expected.frequency);
        QCOMPARE(now.frequencyIndex, expected.frequencyIndex);
        QCOMPARE(now.bandwidth, expected.bandwidth);
        QCOMPARE(now.range, expected.range);
        QCOMPARE(toolBar->bandwidth->currentIndex(), expected.bandwidth);
        QCOMPARE(toolBar->freqRange->currentIndex(), expected.range);
        QCOMPARE(now.entry, expected.entry);
    };

    // Project 1: twelfth octave, 80 Hz to 160 Hz, with a predicted map.
    ZynProject* first = window.GetActiveProject();
    const Settings firstSettings = choose(first, 3, 2, toolBar->FinerList(12, 2).at(2));
    // The stored index is 51 although the entry is at position 2 of the list shown, so it is not
    // the position in the box.
    QCOMPARE(firstSettings.frequencyIndex, 51);
    // An empty surface result stands for a predicted map. It is counted after each binding, which
    // shows that switching projects does not discard results.
    first->GetPredictionData()->AddSurfaceResult(std::make_unique<ZynSplSurfaceResult>());
    first->GetPredictionData()->SetMapResultsValid(true);

    // Project 2: octave bands at 2 kHz.
    manager()->CreateProject(QString());
    window.SetActiveProject(false);
    ZynProject* second = window.GetActiveProject();
    QVERIFY(second && second != first);
    const Settings secondSettings = choose(second, 0, 0, QStringLiteral("2 kHz"));
    QCOMPARE(secondSettings.frequencyIndex, 6);

    // Binding each project in turn only shows its settings.
    for (int number : { 1, 2, 1 }) {
        QVERIFY(manager()->SetActiveProject(number));
        window.BindActiveProject();
        ZynProject* shown = number == 1 ? first : second;
        QCOMPARE(window.GetActiveProject(), shown);
        verifyShown(shown, number == 1 ? firstSettings : secondSettings);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(first->GetPredictionData()->GetSurfaceResultCount(), 1);
    }
    // The first project was bound last; the second must have kept its values while it was not
    // shown.
    QCOMPARE(second->GetFrequency(), secondSettings.frequency);
    QCOMPARE(second->GetFrequencyIndex(), secondSettings.frequencyIndex);
    QCOMPARE(second->GetBandwidthRangeIndex(), secondSettings.bandwidth);
    QCOMPARE(second->GetOctaveRangeIndex(), secondSettings.range);
}

void TestPredict::gainChangesMakeOneTimer()
{
    ZynHomePage window;
    window.autoPredictOnGain();
    // A QPointer, so that the later deletion can be seen without touching a deleted timer.
    QPointer<QTimer> timer = window.GetGainPredictionTimer();
    QVERIFY(timer);
    window.autoPredictOnGain();
    window.autoPredictOnGain();
    // Further gain changes reuse the timer, so a quick series leads to one prediction. The 1000 ms
    // do not run out here, as the event loop is not turned.
    QCOMPARE(window.GetGainPredictionTimer(), timer.data());
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());
    QVERIFY(window.IsMeasurementPredictionPending());
    // The next Predict command deletes it, also when it refuses to run.
    window.GetActiveProject()->SetPredictionStatus(1);
    window.OnPredictButtonClicked();
    // The timer is gone as soon as the command returns, without a turn of the event loop, and the
    // window no longer holds it either.
    QVERIFY(timer.isNull());
    QVERIFY(!window.GetGainPredictionTimer());
}

// Sets up one live row as a user does, with processor, output and microphone, then predicts and
// checks that the row, the graph and the stored trace all receive results.
void TestPredict::measurementRowPredictsItsMicrophone()
{
    ZynHomePage window;
    BuildFixture(window);
    if (QTest::currentTestFailed())
        return;
    ZynProject* project = window.GetActiveProject();
    ZynObject* microphone
        = addMicrophone(project, "Mic 1", project->GetLayerManager()->GetCurrentLayer()->GetName());
    QVERIFY(microphone);
    ZynMicrophone* record = project->GetMicrophoneMap().value("Mic 1");
    QVERIFY(record);
    // The position is set before the inventory and the prediction use the microphone.
    record->x = 6.0;
    record->y = 2.0;
    record->z = 1.5;
    window.AddMicrophoneToInventory("Mic 1", microphone->GetGUID(), true, ZYN_INVENTORY_MICROPHONE);
    // The viewer's reset gave the first live row its records.
    ZynMeasurementViewerData* data = project->GetMeasurementViewerData();
    QVERIFY(data->GetSettings()->HasTrace("Live Trace 1"));
    QVERIFY(data->GetHeadroom()->HasTrace("Live Trace 1"));
    // Emptied here so that "Mic 1" found in the list later can only come from the choice made in
    // the row.
    project->SetMicrophonesForPrediction({});
    // The excitation lives in the process-wide calculator: earlier tests may
    // have left another test signal there.
    ZynPredictionDataManager::GetInstance()->SetNoiseType(0);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    // The key press below acts as a shortcut, which Qt delivers only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_4, Qt::ControlModifier);
    ZynMeasurementViewer* viewer = window.GetMeasurementViewer();
    QVERIFY(viewer->isVisible());
    Ui_ZynMeasurementViewer* form = viewer->GetForm();

    // Processor, its first output, then the row's microphone.
    viewer->UpdateProcessorList();
    const int amp = form->comboBoxSelectProcessor->findText("Amp");
    QVERIFY(amp > 0);
    form->comboBoxSelectProcessor->setCurrentIndex(amp);
    viewer->on_comboBoxSelectProcessor_activated(amp);
    // Choosing the processor also moves the output box to entry 1, its first output, so the test
    // need not choose one.
    QCOMPARE(form->comboBox->currentIndex(), 1);
    // The choice may start a run; the window is modal until it ends.
    QVERIFY(settles(window));
    ZynTraceModel* model = viewer->GetTraceModel();
    const QModelIndex cell = model->index(0, ZynTraceModel::MicrophoneColumn);
    // The cell is written and the slot then called by hand, in place of the editor a user would
    // open in the row.
    model->setData(cell, "Mic 1", Qt::EditRole);
    viewer->onMicrophoneComboBoxChange(cell, QStringLiteral("Mic 1"));
    QCOMPARE(project->GetMicrophonesForPrediction(), QStringList { "Mic 1" });
    // Choosing the microphone may start a run as well; the click below must not meet it.
    QVERIFY(settles(window));

    // Predict with the measurement view raised.
    window.GetToolBar()->predict->click();
    QVERIFY(settles(window));
    QVERIFY(project->GetPredictionData()->IsMicrophoneResultsValid());
    // No message at all, so none of these runs was refused or reported a problem.
    QCOMPARE(m_messages->texts(), QStringList());
    const auto text
        = [model](int column) { return model->data(model->index(0, column), Qt::EditRole).toString(); };
    QCOMPARE(text(ZynTraceModel::OutputChannelColumn),
        project->GetSignalProcessor("Amp")->GetOutputMap()->FindChannel(0)->GetSettings()->GetLabel());
    for (const int column : { ZynTraceModel::ResultTimeColumn, ZynTraceModel::RelativePeakColumn })
        QVERIFY2(!text(column).isEmpty(), qPrintable(QString::number(column)));
    // Relies on the level columns following one another in the enum, from SplAColumn to
    // MaxPeakSplColumn.
    for (int column = ZynTraceModel::SplAColumn; column <= ZynTraceModel::MaxPeakSplColumn; ++column)
        QVERIFY2(text(column).endsWith(" dB"), qPrintable(text(column)));
    // "0.00 dB" would satisfy the check of the ending above, so one column is also required to
    // hold a real level.
    QVERIFY(text(ZynTraceModel::SplZColumn) != QLatin1String("0.00 dB"));
    // The result has to arrive in two places: as a curve in the result graph and as data in the
    // project's own trace record.
    QVERIFY(form->widgetResult->GetTrace("Result Amplitude0"));
    QVERIFY(!data->GetSettings()->GetTrace("Live Trace 1")->ResultAmplitude().y.isEmpty());
}

QTEST_MAIN(TestPredict)
#include "tst_predict.moc"
