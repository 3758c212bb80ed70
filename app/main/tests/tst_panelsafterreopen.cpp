// After Close Project and Open Recent on the real main window every panel
// shows the project that is open: the status bar names it, the Express
// Settings tab has let go of the closed project's processor, the snapshot
// library marks one row "Current" in the numbers' layout, and the opened
// project is unmodified.
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/ZynProcessorSettings.h"
#include "main/ZynFileChooser.h"
#include "main/ZynStatusBar.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The one scenario runs through in order, each stage using what the previous one left in the
// window. Should cleanup() not have run, the members still go in reverse order of declaration:
// window, message handler, folder.
class TestPanelsAfterReopen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void panelsShowTheOpenedProject();

private:
    QStringList snapshotNumbers() const;

    QTemporaryDir m_folder;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestPanelsAfterReopen::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    StartMainWindowTestLog();
    // WriteOmniSoloBox() returns an error text that is empty on success, so a failure is reported
    // with its own reason.
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAppDataLocalDir()));
}

void TestPanelsAfterReopen::cleanup()
{
    // The handler is process-wide and would outlast this test, so an empty one replaces it even
    // when a check failed halfway.
    ZynFileChooser::SetHandlerForTesting({});
    // The window is destroyed while m_messages still exists; only then is the handler passed to
    // EndMainWindowTest().
    m_window.reset();
    EndMainWindowTest(m_messages);
}

// Returns the text of column 0 for each row. A row without an item gives an empty string, so the
// list keeps one entry per row and a position in it is the row number.
QStringList TestPanelsAfterReopen::snapshotNumbers() const
{
    const QTableWidget* table = m_window->GetProcessorSettings()->ui->snapShotTable;
    QStringList numbers;
    for (int row = 0; row < table->rowCount(); ++row)
        numbers << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
    return numbers;
}

void TestPanelsAfterReopen::panelsShowTheOpenedProject()
{
    StartMainWindowTest(m_messages);
    ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(true);
    m_window = std::make_unique<ZynHomePage>();
    // Written after the window is built, because building the window reloads the speaker data.
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_messages->messages.clear();
    Ui_ZynHomePage* ui = m_window->GetForm();
    ZynProcessorSettings* settings = m_window->GetProcessorSettings();

    // A processor with three snapshots, the last of other settings, the
    // second recalled, and shown in Express Settings.
    emit m_window->GetProcessorInsert()->insertSignalProcessor(
        QStringLiteral("ALDREN 816"), QStringLiteral("Amp"));
    // Valid only until the project is closed; the pointer is fetched again after the reload.
    ZynProject* project = m_window->GetActiveProject();
    const double position[3] = { 0.0, 0.0, 3.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
    QVERIFY(AddPatchedSoloBox(project, "Solo", position, rotation));
    QVERIFY(settings->SelectProcessor("Amp"));
    // Two clicks end in three rows, since the inserted processor already has one. The gain of -3
    // set between them makes the third snapshot differ from the second.
    settings->on_createNew_clicked();
    project->GetSignalProcessor("Amp")->GetOutputMap()->FindChannel(0)->GetSettings()->SetGain(-3.0f);
    settings->on_createNew_clicked();
    // The library in view, as the user finds it, and its second row recalled.
    QTest::keyClick(m_window.get(), Qt::Key_3, Qt::ControlModifier);
    QTableWidget* library = settings->ui->snapShotTable;
    // Climbs from the table to the window. A tab page sits in the stack inside its QTabWidget, so
    // the tab widget is the page's grandparent; each one met on the way is switched to the page
    // holding the table.
    for (QWidget* page = library; page; page = page->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(
                page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(page);
    }
    QTRY_VERIFY(library->isVisible());
    // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to
    // the table.
    QTest::mouseClick(library->viewport(), Qt::LeftButton, Qt::NoModifier,
        library->visualItemRect(library->item(1, 1)).center());
    // The recall asks for confirmation during the click, so the answer has to be queued first.
    m_messages->answers = { ZYN_RESPONSE_YES };
    QTest::mouseClick(settings->ui->recallBtn, Qt::LeftButton);
    // The cell texts are compared verbatim, with 18 leading blanks, so a changed layout fails as
    // well as a wrong "Current" mark.
    const QString indent(18, QLatin1Char(' '));
    QCOMPARE(snapshotNumbers(), (QStringList { indent + "1", indent + "2 Current", indent + "3" }));
    QComboBox* selector = ui->comboBoxSwitch;
    const int amp = selector->findText("Amp");
    QVERIFY(amp >= 0);
    selector->setCurrentIndex(amp);
    // The 16 rows prove the tab was filled, which gives the count of 0 after closing its meaning.
    QCOMPARE(m_window->GetExpressSettingsTab()->GetProcessorModel()->rowCount(), 16);

    const QString path = m_folder.filePath("Show.tarvek");
    // The path is captured by value, so the handler does not depend on this function's locals.
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    QVERIFY(m_window->onActionSaveProjectTriggered());

    // Closed: the tab keeps nothing of it.
    ui->actionClose_Project->trigger();
    QVERIFY(ZynStatusBar::Instance()->GetStatusText(true).endsWith(" :: Unnamed"));
    QCOMPARE(m_window->GetExpressSettingsTab()->GetProcessorModel()->rowCount(), 0);
    QCOMPARE(m_window->GetExpressSettingsTab()->GetForm()->label_114->text(), QString("Type : "));

    // Open Recent.
    QAction* recent = nullptr;
    // The entry is matched by its stored path, not by the text the menu shows.
    for (QAction* action : ui->menu_Open_Recent->actions()) {
        if (action->property("ProjectPath").toString() == path)
            recent = action;
    }
    QVERIFY(recent);
    recent->trigger();
    // Loading runs on its own thread. The active project is read only once that thread is gone.
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    project = m_window->GetActiveProject();
    QCOMPARE(project->GetProjectName(), QString("Show"));
    QCOMPARE(ZynStatusBar::Instance()->GetStatusText(false), QString("Show :: Unnamed"));
    // The close named the project left active then; nothing speaks of it now.
    QCOMPARE(ZynStatusBar::Instance()->GetStatusText(true), QString());
    QVERIFY(settings->SelectProcessor("Amp"));
    // The same list as before saving: the recalled snapshot is still the marked one after the trip
    // through the file.
    QCOMPARE(snapshotNumbers(), (QStringList { indent + "1", indent + "2 Current", indent + "3" }));

    // Checked last, so that neither the load nor selecting the processor may mark the project as
    // changed.
    QVERIFY(!project->IsModified());
}

QTEST_MAIN(TestPanelsAfterReopen)
#include "tst_panelsafterreopen.moc"
