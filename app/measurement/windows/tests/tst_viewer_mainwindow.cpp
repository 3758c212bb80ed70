// The measurement viewer inside the real main window: raising it and asking
// for a prediction from the keyboard, the tool bar's generator level, a
// processor inserted by the main window, the application modes, and the
// amplitude windows after a prediction and a choice from the y-range menus.
#include "common/ZynMachineKey.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynApplicationSetup.h"
#include "main/ZynChoiceBox.h"
#include "main/ZynRename.h"
#include "main/ZynToolBar.h"
#include "main/tests/LogReader.h"
#include "main/tests/MainWindowFixture.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynTraceModel.h"
#include "measurement/windows/tests/ViewerPredictions.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "prediction/ZynPredictionDataManager.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynMeasurementViewer.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace {

// Clicks an axis button, then the item `text` of the menu it pops up.
bool ChooseFromMenu(QPushButton* button, const QString& text)
{
    // Set by the timer's handler while the click at the end of this function is still in progress,
    // so it must live outside the lambda.
    bool chosen = false;
    // If the button runs its menu in a nested event loop, the click does not return until the menu
    // closes. The timer keeps firing inside that loop and can work on the pop-up from there. The
    // menu has to be dealt with before the click returns, otherwise the result is false.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the click, which can process events itself, so the handler does not start
        // a second time on the same menu.
        poll.stop();
        for (QAction* action : menu->actions()) {
            if (action->text() == text) {
                // Clicks at the item's place in the menu rather than triggering the action, so the
                // choice takes the same way as a user's.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                chosen = true;
            }
        }
        // Closes the menu even when no item has the text. Without this a menu waiting in its own
        // loop would never return, and the test would hang instead of failing.
        menu->close();
    });
    poll.start(20);
    QTest::mouseClick(button, Qt::LeftButton);
    return chosen;
}

// The drawn curve's highest value lies in the left axis's window, which
// spans the axis's vertical range.
bool WindowHoldsCurve(const ZynPlot* plot, const QString& curve, QString* why)
{
    // `why` is filled on every path before returning, so the caller can hand it to QVERIFY2 as the
    // failure text.
    const ZynPlotTrace* trace = plot->GetTrace(curve);
    // Covers a missing curve and one without points. For an empty curve max_element would return
    // the end iterator, which must not be dereferenced below.
    if (!trace || trace->yData.isEmpty()) {
        *why = curve + " is not drawn";
        return false;
    }
    const float highest = *std::max_element(trace->yData.cbegin(), trace->yData.cend());
    const ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    *why = QStringLiteral("%1 at %2 dB, window %3 to %4 dB, range %5 dB")
               .arg(curve)
               .arg(double(highest))
               .arg(double(left->minimum))
               .arg(double(left->maximum))
               .arg(left->GetVerticalRange());
    // Just the highest point has to lie inside; lower parts of the curve may leave the window. The
    // span is compared exactly, so with a range of 30 dB a window from 60 to 90 passes and one
    // from 60 to 91 does not.
    return left->minimum <= highest && highest <= left->maximum
        && left->maximum - left->minimum == float(left->GetVerticalRange());
}

} // namespace

// Each test function, and each data row, gets its own main window from init and reaches the viewer
// through it. The application data directory is set up once and shared by them all.
class TestViewerMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void keysRaiseViewerAndPredict();
    void generatorLevelBurstPredictsOnce();
    void insertedProcessorIsCurrent();
    void modesShowSpectrumMaxima();
    void noiseChoiceFromToolBar();
    void colourSchemeFromPreferences();
    void switchingProjectsRestoresSpectraBoxes();
    void amplitudeWindowsHoldTheCurves_data();
    void amplitudeWindowsHoldTheCurves();
    void closingAProjectLeavesTheOthersWindow();
    void storeTracePopupShowsItsLabel();

private:
    // Goes through m_window on each call, so it may be used only between init and cleanup.
    ZynMeasurementViewer* viewer() const { return m_window->GetMeasurementViewer(); }
    // A live trace on "Mic 1" through a new processor's first output, and a
    // finished prediction that found `level` dB there.
    void predictAt(double level);

    // Temporary directory for the application data, so the tests do not touch the user's own
    // settings. It is removed together with the test object.
    QTemporaryDir m_appData;
    // Declared before the window: members are destroyed in reverse order, so the window would go
    // before the handler even without cleanup.
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

// Runs once before the first init. The key and the data directory must be in place before any main
// window is built.
void TestViewerMainWindow::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
}

// Test functions use viewer() and its form without testing for null, so the last check here
// protects them: when init fails, Qt Test skips the function.
void TestViewerMainWindow::init()
{
    StartMainWindowTest(m_messages);
    // Set before the window is constructed, so the constructor already finds this mode.
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    m_window = std::make_unique<ZynHomePage>();
    QVERIFY(ShowMainWindow(*m_window));
    // Window shortcuts need the active window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(viewer());
}

// The window is destroyed first, while the message handler it was started with still exists.
void TestViewerMainWindow::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestViewerMainWindow::keysRaiseViewerAndPredict()
{
    QSignalSpy predict(viewer(), &ZynMeasurementViewer::predict);
    // Hidden behind the model view, the viewer's shortcut does not fire.
    QTest::keyClick(m_window.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(predict.size(), 0);

    // Ctrl+4 brings the viewer's tab to the front. The same Ctrl+R that was ignored a moment ago
    // now reaches the viewer, which shows that its visibility made the difference.
    QTest::keyClick(m_window.get(), Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(m_window->GetCentralTabs()->getCentralTabInFocus(), ZYN_MEASUREMENT_VIEW_TAB);
    QVERIFY(viewer()->isVisible());
    LogReader log;
    QTest::keyClick(m_window.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(predict.size(), 1);
    QCOMPARE(log.Count("autoPredictMvTraces Start"), 1);
}

// Changes of the generator level are gathered: each one clears the pressure map at once, while the
// prediction waits for a timer that the first change starts. Three quick changes therefore give
// three clears and one prediction, which uses the last value.
void TestViewerMainWindow::generatorLevelBurstPredictsOnce()
{
    ZynProject* project = m_window->GetActiveProject();
    QVERIFY(project);
    // The last check of the burst reads the signal level from the project, so the viewer must be
    // working on that project's data.
    QCOMPARE(viewer()->GetMeasurementViewerData(), project->GetMeasurementViewerData());
    QSignalSpy cleared(viewer(), &ZynMeasurementViewer::clearModelViewPressureMap);
    QSignalSpy predict(viewer(), &ZynMeasurementViewer::predict);
    QSignalSpy floating(viewer(), &ZynMeasurementViewer::autoPredictWhenTabFloating);

    ZynDoubleSpinBox* level = m_window->GetToolBar()->genLevelValue;
    // One burst: no event is processed between the changes.
    for (const double value : { -10.0, -8.0, -6.0 })
        level->setValue(value);
    // The clears have arrived already although no event was processed, so they are sent directly
    // from the change. The prediction cannot have come yet, since its timer needs the event loop.
    QCOMPARE(cleared.size(), 3);
    QCOMPARE(predict.size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(predict.size(), 1, 3000);
    QCOMPARE(floating.size(), 1);
    QCOMPARE(project->GetMeasurementViewerData()->GetHeadroom()->GetSignalLevel(), -6.0);
    // The timer was not restarted by the later changes, and is gone.
    QTest::qWait(1200);
    QCOMPARE(predict.size(), 1);

    // A single change after the timer has run out starts a new one and leads to a second
    // prediction. The value has to differ from the last, because a spin box emits nothing when it
    // is set to what it already shows.
    level->setValue(-4.0);
    QCOMPARE(cleared.size(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(predict.size(), 2, 3000);
    QCOMPARE(floating.size(), 2);
}

void TestViewerMainWindow::insertedProcessorIsCurrent()
{
    m_window->onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Stage Left"));
    QComboBox* processors = viewer()->GetForm()->comboBoxSelectProcessor;
    // Greater than 0 rules out two cases at once: -1 for a missing name and 0 for the placeholder
    // at the top of the list.
    QVERIFY(processors->findText("Stage Left") > 0);
    QCOMPARE(processors->currentText(), QString("Stage Left"));
    QCOMPARE(viewer()->GetSelectedProcessorName(), QString("Stage Left"));
}

// Switches to public, in-house and public again. The last step shows that the boxes are hidden
// again after they have been shown, not just when the window is new.
void TestViewerMainWindow::modesShowSpectrumMaxima()
{
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    const QList<QWidget*> maxima
        = { form->compensateGain, form->showPeakSpectrumMax, form->showRMSSpectrumMax };
    QAction* inHouse = m_window->GetModeAction(1);
    QAction* publicMode = m_window->GetModeAction(2);
    QVERIFY(inHouse && publicMode);

    publicMode->trigger();
    QCOMPARE(m_window->GetActiveProject()->GetSettings()->applicationMode, 2);
    // isHidden asks whether the box itself was hidden. isVisible would not do here, since it is
    // false for every child while the viewer's tab is behind another one.
    for (QWidget* box : maxima)
        QVERIFY(box->isHidden());
    inHouse->trigger();
    QCOMPARE(m_window->GetActiveProject()->GetSettings()->applicationMode, 1);
    for (QWidget* box : maxima)
        QVERIFY(!box->isHidden());
    publicMode->trigger();
    for (QWidget* box : maxima)
        QVERIFY(box->isHidden());
}

// One choice in the tool bar has to reach three places: the project's headroom settings, the
// headroom plot's axis title and a prediction.
void TestViewerMainWindow::noiseChoiceFromToolBar()
{
    QTest::keyClick(m_window.get(), Qt::Key_4, Qt::ControlModifier);
    QSignalSpy predict(viewer(), &ZynMeasurementViewer::predict);
    QComboBox* noise = m_window->GetToolBar()->NoiseComboBox;
    // If the text were missing, findText would give -1, the combo would have no current entry, and
    // the comparison below would fail.
    noise->setCurrentIndex(noise->findText("R-Noise - dB"));
    QCOMPARE(m_window->GetActiveProject()->GetMeasurementViewerData()->GetHeadroom()->GetSelectedNoise(),
        QString("R-Noise - dB"));
    // The title takes the name without its trailing " - dB".
    QCOMPARE(viewer()->GetForm()->widgetHeadRoom->GetAxis(PLOT_AXIS_LEFT)->title,
        QString("SPL (dBSPL - R-Noise)"));
    // The request is there as soon as the index has changed, unlike the generator level, whose
    // prediction waits for a timer.
    QCOMPARE(predict.size(), 1);
}

void TestViewerMainWindow::colourSchemeFromPreferences()
{
    auto* preferences = m_window->findChild<ZynProjectPreferences*>();
    QVERIFY(preferences);
    // The signal below carries no value, so the setting must be written first for the viewer to
    // read it. False stands for the light scheme: white background and black axis text.
    m_window->GetActiveProject()->GetSettings()->backgroundMode = false;
    emit preferences->measurementViewColorSchemeUpdated();
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    for (ZynPlot* plot :
        { form->widgetResult, form->widgetRoomProcessor, form->widgetPhase, form->widgetImpulse }) {
        QCOMPARE(plot->backgroundColor, QColor(Qt::white));
        QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->textColor, QColor(Qt::black));
        QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->textColor, QColor(Qt::black));
    }
    QCOMPARE(form->widgetHeadRoom->backgroundColor, QColor(Qt::white));
}

// The viewer and its check boxes are shared by the open projects, so a switch must load each
// project's own values into the same boxes.
void TestViewerMainWindow::switchingProjectsRestoresSpectraBoxes()
{
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    QVERIFY(form->showPeakSpectrum->isChecked());
    // click() is used instead of setChecked because it also emits clicked, as a user's click
    // would.
    form->showPeakSpectrum->click();
    ZynProject* first = m_window->GetActiveProject();
    QVERIFY(!first->GetMeasurementViewerData()->GetHeadroom()->GetShowPeakSpectrum());

    m_window->CreateNewProject();
    QVERIFY(m_window->GetActiveProject() != first);
    QAction* entries[] = { m_window->GetForm()->actionProject_1, m_window->GetForm()->actionProject_2 };
    // The number counts from 1, as the project index does, while the array counts from 0. A
    // project is loaded on a thread, so the lambda waits up to 20 seconds for that thread to be
    // gone before it compares. A failed check leaves the lambda and not the test.
    const auto switchTo = [&](int number) {
        entries[number - 1]->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
        QCOMPARE(ZynProjectManager::GetInstance()->GetActiveProjectIndex(), number);
    };
    switchTo(1);
    QCOMPARE(m_window->GetActiveProject(), first);
    // The first project gets back the box that was switched off in it; the second one, which was
    // never changed, shows both boxes checked.
    QVERIFY(!form->showPeakSpectrum->isChecked());
    switchTo(2);
    QVERIFY(form->showPeakSpectrum->isChecked());
    QVERIFY(form->showRMSSpectrum->isChecked());
}

// The levels lie 115 dB apart from the lowest to the highest, so no fixed window of 30 or 20 dB
// could hold them all; the window has to follow the curve.
void TestViewerMainWindow::amplitudeWindowsHoldTheCurves_data()
{
    QTest::addColumn<double>("level");
    for (const double level : { 60.0, 120.0, 150.0, 175.0 })
        QTest::newRow(qPrintable(QStringLiteral("%1 dB").arg(level))) << level;
}

// Must keep its order: the new processor becomes current with an output selected, the live trace
// gets its microphone, and the response and its valid flag are stored before ProgressFinished
// takes them over. The level is part of the name, so "Amp 80" and "Amp 150" stay distinct within
// one test. A failed check returns to the caller, which has to ask for it itself.
void TestViewerMainWindow::predictAt(double level)
{
    ZynProject* project = m_window->GetActiveProject();
    const QString processor = QStringLiteral("Amp %1").arg(level);
    m_window->onInsertSignalProcessor(QStringLiteral("ALDREN 816"), processor);
    QCOMPARE(viewer()->GetSelectedProcessorName(), processor);
    QVERIFY(viewer()->GetSelectedOutputChannel());
    ZynMeasurementTrace* live = project->GetMeasurementViewerData()->GetSettings()->GetTrace("Live Trace 1");
    QVERIFY(live);
    live->SetMicName(QStringLiteral("Mic 1"));
    QTest::keyClick(m_window.get(), Qt::Key_4, Qt::ControlModifier);
    // As the prediction reports its results at the microphone.
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting("Mic 1", flatResponse(level));
    project->GetPredictionData()->SetMicrophoneResultsValid(true);
    // Runs the same step as the end of a real prediction, so the viewer refreshes its curves from
    // the seeded response.
    m_window->ProgressFinished();
}

void TestViewerMainWindow::amplitudeWindowsHoldTheCurves()
{
    QFETCH(double, level);
    // The windows checked here depend on centring, which is expected to be on in a new project.
    QVERIFY(m_window->GetActiveProject()->GetSettings()->enableWindowCentering);
    predictAt(level);
    // A failed check in predictAt ends just that helper. Without this test the function would go
    // on with curves that were never drawn.
    if (QTest::currentTestFailed())
        return;
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    QString why;
    QVERIFY2(WindowHoldsCurve(form->widgetResult, "Result Amplitude0", &why), qPrintable(why));
    QVERIFY2(
        WindowHoldsCurve(form->widgetRoomProcessor, "Room + Processor Amplitude0", &why), qPrintable(why));

    // A range from the menu applies at once, around the curves.
    QVERIFY(ChooseFromMenu(form->widgetResultYAxis, "30 dB"));
    // With a level of 175 dB, a window of 30 dB that holds the curve cannot start below 145, so a
    // window kept from before the choice would be noticed.
    QCOMPARE(form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 30);
    QVERIFY2(WindowHoldsCurve(form->widgetResult, "Result Amplitude0", &why), qPrintable(why));
    QVERIFY(ChooseFromMenu(form->widgetRoomYAxis, "20 dB"));
    // Each plot has its own range: this one is now 20 dB, while the result plot keeps its 30 dB,
    // which the checks after the next prediction confirm.
    QCOMPARE(form->widgetRoomProcessor->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 20);
    QVERIFY2(
        WindowHoldsCurve(form->widgetRoomProcessor, "Room + Processor Amplitude0", &why), qPrintable(why));
    // The next prediction keeps them so.
    m_window->ProgressFinished();
    QVERIFY2(WindowHoldsCurve(form->widgetResult, "Result Amplitude0", &why), qPrintable(why));
    QVERIFY2(
        WindowHoldsCurve(form->widgetRoomProcessor, "Room + Processor Amplitude0", &why), qPrintable(why));
    // The responses live in a single manager that outlasts the window, so they are removed for the
    // next test.
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
}

void TestViewerMainWindow::closingAProjectLeavesTheOthersWindow()
{
    // The same axis object serves both projects, which is why the window of one could be left
    // behind in the other.
    ZynPlotAxis* left = viewer()->GetForm()->widgetResult->GetAxis(PLOT_AXIS_LEFT);
    predictAt(80.0);
    // Ticks and limits are copied by value now, since the axis will change with the second
    // project.
    const QVector<float> ticks = left->tickValues;
    const float minimum = left->minimum;
    const float maximum = left->maximum;
    QVERIFY(minimum <= 80.0f && 80.0f <= maximum);

    m_window->CreateNewProject();
    predictAt(150.0);
    // Makes sure the second project really moved the shared axis; if it had not, the comparison at
    // the end would prove nothing.
    QVERIFY(left->maximum >= 150.0f);
    // Closed without saving.
    ZynChoiceBox::SetHandlerForTesting([](const ZynChoiceBox::Request&) { return 1; });
    m_window->onActionCloseProjectTriggered();
    // The handler is set for the whole process, so it is taken out right after use and does not
    // answer later choice boxes.
    ZynChoiceBox::SetHandlerForTesting({});
    QCOMPARE(ZynProjectManager::GetInstance()->GetProjectCount(), 1);
    // The first project's window and ticks, not the closed one's.
    QCOMPARE(left->tickValues, ticks);
    // The limits are compared with those saved before the second project existed, so anything left
    // of the window around 150 dB shows up as a difference.
    QCOMPARE(left->minimum, minimum);
    QCOMPARE(left->maximum, maximum);
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
}

// The live row's Store Trace button opens the name pop-up with its label
// readable above the proposed name.
void TestViewerMainWindow::storeTracePopupShowsItsLabel()
{
    predictAt(100.0);
    QAbstractItemView* table = viewer()->GetForm()->tableViewStoreTrace;
    // The button is a widget set on the table's store cell in row 0, the live row. The cast gives
    // null if there is none or it is no button, which the check below catches.
    auto* store = qobject_cast<QAbstractButton*>(
        table->indexWidget(viewer()->GetTraceModel()->index(0, ZynTraceModel::StoreColumn)));
    QVERIFY(store);
    QTest::mouseClick(store, Qt::LeftButton);
    ZynRename* popup = ZynRename::GetInstance();
    // Waits, because the pop-up need not be on screen yet when the click returns.
    QTRY_VERIFY(popup->isVisible());
    // The program's style sheet, as the program sets it on the application.
    popup->setStyleSheet(ZynApplicationSetup::ReadStyleSheet());
    auto* label = popup->findChild<QLabel*>("label");
    auto* name = popup->findChild<QLineEdit*>("renameTextEdit");
    QVERIFY(label && name);
    QCOMPARE(label->text(), QStringLiteral("New Trace Name"));
    QCOMPARE(name->text(), QStringLiteral("Stored Trace 0"));
    QVERIFY(label->isVisible());
    // Whole, above the name, and in a colour that stands out from the pop-up's
    // painted background (the pop-up itself is translucent).
    QVERIFY(label->height() >= label->sizeHint().height());
    // Both positions are converted to the pop-up's coordinates, where y grows downwards, so the
    // label's lower edge must have the smaller value.
    QVERIFY(label->mapTo(popup, label->rect().bottomLeft()).y() < name->mapTo(popup, QPoint(0, 0)).y());
    // The lower right corner lies inside the pop-up, so the label is not cut off at the edge.
    QVERIFY(popup->rect().contains(label->mapTo(popup, label->rect().bottomRight())));
    const QColor text = label->palette().color(label->foregroundRole());
    const QFrame* frame = popup->findChild<QFrame*>();
    const QColor back = frame->palette().color(frame->backgroundRole());
    // Lightness runs from 0 to 255. Text at 230 on a background at 40 differs by 190 and passes;
    // text at 120 on the same background differs by 80 and fails.
    QVERIFY(std::abs(text.lightness() - back.lightness()) > 100);
    QTest::mouseClick(popup->findChild<QPushButton*>("cancelBtn"), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    // The pop-up is a single shared instance that outlives this test, so the style sheet is taken
    // off again.
    popup->setStyleSheet(QString());
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
}

QTEST_MAIN(TestViewerMainWindow)
#include "tst_viewer_mainwindow.moc"
