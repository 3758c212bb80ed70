// The measurement viewer inside the real main window: raising it and asking
// for a prediction from the keyboard, the tool bar's generator level, a
// processor inserted by the main window and the application modes.
#include "common/ZynMachineKey.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynToolBar.h"
#include "main/tests/LogReader.h"
#include "main/tests/MainWindowFixture.h"
#include "measurement/ZynMeasurementViewerData.h"
#include "measurement/ui/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "preferences/ZynProjectPreferences.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynMeasurementViewer.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Every test gets its own main window, built in init and destroyed in cleanup, while the
// application data folder and the log setup serve the whole run.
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

private:
    // Asks the window on each call, because m_window is a new object in every test and a kept
    // pointer would dangle.
    ZynMeasurementViewer* viewer() const { return m_window->GetMeasurementViewer(); }

    QTemporaryDir m_appData;
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Declared last and so destroyed first: should a window still exist at the end, it goes before
    // the message handler and the temporary folder.
    std::unique_ptr<ZynHomePage> m_window;
};

// Qt Test runs this once before the first init, so the key, the data folder and the log are ready
// before any main window is built. The temporary folder keeps the tests away from the user's own
// application data.
void TestViewerMainWindow::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings::GetInstance()->setAppDataLocalDir(m_appData.path());
    StartMainWindowTestLog();
}

void TestViewerMainWindow::init()
{
    StartMainWindowTest(m_messages);
    // Set ahead of the constructor, so that the mode is already in place while the window is being
    // built.
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    m_window = std::make_unique<ZynHomePage>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Window shortcuts need the active window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The tests use viewer() without a null check, so a missing viewer has to stop them here.
    QVERIFY(viewer());
}

void TestViewerMainWindow::cleanup()
{
    // The window goes first, so that a message raised while it closes still meets the test's
    // handler.
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestViewerMainWindow::keysRaiseViewerAndPredict()
{
    QSignalSpy predict(viewer(), &ZynMeasurementViewer::predict);
    // Hidden behind the model view, the viewer's shortcut does not fire.
    QTest::keyClick(m_window.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(predict.size(), 0);

    QTest::keyClick(m_window.get(), Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(m_window->GetCentralTabs()->getCentralTabInFocus(), ZYN_MEASUREMENT_VIEW_TAB);
    QVERIFY(viewer()->isVisible());
    LogReader log;
    QTest::keyClick(m_window.get(), Qt::Key_R, Qt::ControlModifier);
    // The spy has counted since before the first key press, so a total of 1 means that only the
    // second press asked for a prediction.
    QCOMPARE(predict.size(), 1);
    QCOMPARE(log.Count("autoPredictMvTraces Start"), 1);
}

void TestViewerMainWindow::generatorLevelBurstPredictsOnce()
{
    ZynProject* project = m_window->GetActiveProject();
    QVERIFY(project);
    // Viewer and project must share one data object, otherwise the signal level read from the
    // project below would say nothing about the viewer.
    QCOMPARE(viewer()->GetMeasurementViewerData(), project->GetMeasurementViewerData());
    QSignalSpy cleared(viewer(), &ZynMeasurementViewer::clearModelViewPressureMap);
    QSignalSpy predict(viewer(), &ZynMeasurementViewer::predict);
    QSignalSpy floating(viewer(), &ZynMeasurementViewer::autoPredictWhenTabFloating);

    ZynDoubleSpinBox* level = m_window->GetToolBar()->genLevelValue;
    // One burst: no event is processed between the changes.
    for (const double value : { -10.0, -8.0, -6.0 })
        level->setValue(value);
    // Clearing happens at once for each change, while the prediction waits for the event loop: 3
    // against 0. The count of 3 also needs each level to differ from the one before, as a spin box
    // does not signal an unchanged value.
    QCOMPARE(cleared.size(), 3);
    QCOMPARE(predict.size(), 0);
    // Runs the event loop until the prediction arrives, for at most three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(predict.size(), 1, 3000);
    QCOMPARE(floating.size(), 1);
    // The last level of the burst is the one kept: -6, not -10 or -8.
    QCOMPARE(project->GetMeasurementViewerData()->GetHeadroom()->GetSignalLevel(), -6.0);
    // The timer was not restarted by the later changes, and is gone.
    QTest::qWait(1200);
    QCOMPARE(predict.size(), 1);

    // A change after the prediction has to start the timer again, so every total grows by one: 3
    // to 4 for clearing, 1 to 2 for predicting.
    level->setValue(-4.0);
    QCOMPARE(cleared.size(), 4);
    QTRY_COMPARE_WITH_TIMEOUT(predict.size(), 2, 3000);
    QCOMPARE(floating.size(), 2);
}

void TestViewerMainWindow::insertedProcessorIsCurrent()
{
    m_window->onInsertSignalProcessor(QStringLiteral("ALDREN 816"), QStringLiteral("Stage Left"));
    QComboBox* processors = viewer()->GetForm()->comboBoxSelectProcessor;
    // findText returns -1 for a missing name, and 0 would be the first entry, so the test asks for
    // a place behind that one.
    QVERIFY(processors->findText("Stage Left") > 0);
    QCOMPARE(processors->currentText(), QString("Stage Left"));
    QCOMPARE(viewer()->GetSelectedProcessorName(), QString("Stage Left"));
}

void TestViewerMainWindow::modesShowSpectrumMaxima()
{
    // The viewer tab is not raised in this test, so isVisible would be false in any mode. isHidden
    // tells whether a box itself was hidden, which is what the modes change.
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    const QList<QWidget*> maxima
        = { form->compensateGain, form->showPeakSpectrumMax, form->showRMSSpectrumMax };
    QAction* inHouse = m_window->GetModeAction(1);
    QAction* publicMode = m_window->GetModeAction(2);
    QVERIFY(inHouse && publicMode);

    // Going public, in-house and public again checks both hiding and showing, whatever state the
    // boxes started in.
    publicMode->trigger();
    QCOMPARE(m_window->GetActiveProject()->GetSettings()->applicationMode, 2);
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

void TestViewerMainWindow::noiseChoiceFromToolBar()
{
    QTest::keyClick(m_window.get(), Qt::Key_4, Qt::ControlModifier);
    QSignalSpy predict(viewer(), &ZynMeasurementViewer::predict);
    QComboBox* noise = m_window->GetToolBar()->NoiseComboBox;
    // If the text were missing, findText would give -1 and clear the selection, and the next
    // comparison would fail.
    noise->setCurrentIndex(noise->findText("R-Noise - dB"));
    QCOMPARE(m_window->GetActiveProject()->GetMeasurementViewerData()->GetHeadroom()->GetSelectedNoise(),
        QString("R-Noise - dB"));
    // The axis title takes the noise name without its unit: R-Noise - dB becomes SPL (dBSPL -
    // R-Noise).
    QCOMPARE(viewer()->GetForm()->widgetHeadRoom->GetAxis(PLOT_AXIS_LEFT)->title,
        QString("SPL (dBSPL - R-Noise)"));
    // Compared without waiting, so the prediction must be requested during the index change
    // itself, unlike the delayed one for the generator level.
    QCOMPARE(predict.size(), 1);
}

void TestViewerMainWindow::colourSchemeFromPreferences()
{
    auto* preferences = m_window->findChild<ZynProjectPreferences*>();
    QVERIFY(preferences);
    // The setting is written directly and the signal emitted by hand, in place of a user working
    // in the preferences. The setting has to come first, so that the slots find the new value.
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

void TestViewerMainWindow::switchingProjectsRestoresSpectraBoxes()
{
    Ui_ZynMeasurementViewer* form = viewer()->GetForm();
    QVERIFY(form->showPeakSpectrum->isChecked());
    // click() acts like a user and emits clicked as well as toggled; setChecked would leave out
    // clicked.
    form->showPeakSpectrum->click();
    ZynProject* first = m_window->GetActiveProject();
    QVERIFY(!first->GetMeasurementViewerData()->GetHeadroom()->GetShowPeakSpectrum());

    m_window->CreateNewProject();
    QVERIFY(m_window->GetActiveProject() != first);
    QAction* entries[] = { m_window->GetForm()->actionProject_1, m_window->GetForm()->actionProject_2 };
    // Project numbers start at 1 and the array at 0, so project 2 is entries[1]. A failed check in
    // here leaves only the lambda; the test goes on but is still marked as failed.
    const auto switchTo = [&](int number) {
        entries[number - 1]->trigger();
        // The load thread must be gone before the index is compared, since the switch may still be
        // under way until then.
        QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
        QCOMPARE(ZynProjectManager::GetInstance()->GetActiveProjectIndex(), number);
    };
    switchTo(1);
    QCOMPARE(m_window->GetActiveProject(), first);
    // The first project brings back its cleared box; the second was never changed, so after the
    // next switch both boxes must be checked.
    QVERIFY(!form->showPeakSpectrum->isChecked());
    switchTo(2);
    QVERIFY(form->showPeakSpectrum->isChecked());
    QVERIFY(form->showRMSSpectrum->isChecked());
}

QTEST_MAIN(TestViewerMainWindow)
#include "tst_viewer_mainwindow.moc"
