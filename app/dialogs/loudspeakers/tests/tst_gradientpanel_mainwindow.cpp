// The gradient object-settings panel reached from the real main window: a
// gradient array inserted through the insert dialog and picked in the
// loudspeaker inventory table shows the panel with its model and quantity;
// its polarity switch hands the reversed and normal outputs over.
#include "GroundStackedFixture.h"
#include "MainWindowInsertPage.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsertState.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "main/ZynHomePage.h"
#include "model/systems/ZynSystemObject.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "ui_ZynGradientLSObjectSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

// Runs one end-to-end scenario in which a single project, window and panel carry state from each
// step to the next. Qt Test calls the private slots by name: one-time type and service setup, then
// a reset of the process-wide project manager and screen width around the scenario. The scenario
// inserts an array, binds the panel to it, patches two outputs, toggles the switch twice and
// finally renames an output. Its steps depend on their order, since the later checks reuse channel
// names read at the start.
class TestGradientPanelMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pickedGradientShowsItsPanel();
};

void TestGradientPanelMainWindow::initTestCase()
{
    // QSignalSpy and queued connections can only carry argument types known to the meta-type
    // system, so registration comes before any window exists.
    qRegisterMetaType<ZYN_INVENTORY_TYPE>();
    qRegisterMetaType<std::string>();
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    qRegisterMetaType<ZynGradientLoudSpeakerArray*>("ZynGradientLoudSpeakerArray*");
    // A failed check here makes Qt Test skip the test function instead of running it without its
    // services.
    QVERIFY(PrepareGroundStackServices());
}

void TestGradientPanelMainWindow::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ResetLSInsertStateForTesting();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
}

void TestGradientPanelMainWindow::cleanup()
{
    // The provider is static and would outlast this test, so it is taken back even when a check
    // failed midway.
    ZynHomePage::SetScreenWidthProvider(nullptr);
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestGradientPanelMainWindow::pickedGradientShowsItsPanel()
{
    // Declared outside the inner block, so it outlives the window and is still there while the
    // window is destroyed.
    ScriptedMessages messages;
    {
        ZynHomePage window;
        window.resize(1600, 900);
        window.show();
        ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
        QVERIFY(project);
        QVERIFY(project->AddSignalProcessor("Marrick 616", "P1"));
        // This copy keeps the names as they were before the rename below, which later needs the
        // old one.
        const QStringList outputs = project->GetSignalProcessor("P1")->GetOutputMap()->GetChannelNames();
        ZynLSInsert* dialog = OpenInsertPage(window, "Gradient Flown Subwoofer Array");
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
        const QMap<QString, ZynSystemLoudSpeakerArray*> arrays
            = project->GetArrayMap(ZYN_INVENTORY_GRADIENT_ARRAY);
        // The size is checked first because first() must not be called on an empty map.
        QCOMPARE(arrays.size(), 1);
        auto* array = dynamic_cast<ZynGradientLoudSpeakerArray*>(arrays.first());
        QVERIFY(array && array->GetSystemObject());

        PickInventoryRow(window, *project, 0);
        auto* panel = FindPanel<ZynGradientLSObjectSettings>();
        QVERIFY(panel);
        // Not hidden only means the panel itself was not hidden; isVisible() below also needs
        // every ancestor to be shown, hence the click in between.
        QVERIFY(!panel->isHidden());
        // The settings button brings the Object Settings page forward.
        auto* settingsButton = window.findChild<QPushButton*>("LSAdvancedSettingsButton");
        QVERIFY(settingsButton);
        QTest::mouseClick(settingsButton, Qt::LeftButton);
        QVERIFY(panel->isVisible());
        QVERIFY(window.GetObjectSettingsPage()->isAncestorOf(panel));
        QCOMPARE(panel->GetCurrentArray(), array);
        QVERIFY(panel->modelComboBox);
        QCOMPARE(panel->modelComboBox->currentText(), array->GetElements()[1].GetModel());
        QCOMPARE(panel->GetForm()->quantityComboBox->currentText(), array->GetQuantity());
        QTableWidget* elements = panel->GetForm()->systemElements_tableWidget;
        QCOMPARE(elements->rowCount(), 2);
        // Both groups patched in the panel: the rows keep their outputs apart.
        for (int row = 0; row < 2; ++row) {
            GetCellComboBox(elements, row, 4)->setCurrentText("P1");
            GetCellComboBox(elements, row, 5)->setCurrentText(outputs[row]);
        }
        const QString frontChannel = outputs[0];
        const QString rearChannel = outputs[1];
        QCOMPARE(GetCellComboBox(elements, 1, 5)->currentText(), rearChannel);
        // findText() gives -1 for an absent text: the output taken by row 1 is no longer offered
        // in row 0.
        QCOMPARE(GetCellComboBox(elements, 0, 5)->findText(rearChannel), -1);
        QCOMPARE(array->GetRearOutputChannel(), rearChannel);
        // Table rows and elements run in opposite order here: row 0 holds the output of element 1.
        QCOMPARE(array->GetElements()[1].GetOutputChannelName(), frontChannel);

        QSignalSpy delay(panel, &ZynGradientLSObjectSettings::DelayCheckBoxClicked);
        QTest::mouseClick(panel->GetForm()->normal, Qt::LeftButton);
        QCOMPARE(delay.count(), 1);
        // The first click reports the front output before the rear one; the second click swaps the
        // two pairs.
        QCOMPARE(delay.last(),
            (QList<QVariant> { false, panel->GetSteeringDelay(), "P1", frontChannel, "P1", rearChannel }));
        QTest::mouseClick(panel->GetForm()->normal, Qt::LeftButton);
        QCOMPARE(delay.last(),
            (QList<QVariant> { false, panel->GetSteeringDelay(), "P1", rearChannel, "P1", frontChannel }));

        // An output renamed in the processor window: the row using it follows.
        project->GetSignalProcessor("P1")->GetOutputMap()->GetChannels().first()->GetSettings()->SetLabel(
            "Sub Front");
        // The label is already changed in the model, so the slot gets the old name from the saved
        // copy. Row 1 uses another output and must keep its text.
        window.onProcessorChannelRenamed("P1", frontChannel, "Sub Front");
        QCOMPARE(GetCellComboBox(elements, 0, 5)->currentText(), QString("Sub Front"));
        QCOMPARE(GetCellComboBox(elements, 1, 5)->currentText(), rearChannel);
        QCOMPARE(array->GetElements()[1].GetOutputChannelName(), QString("Sub Front"));
        QVERIFY2(messages.messages.empty(), qPrintable(messages.texts().join('|')));
    }
}

QTEST_MAIN(TestGradientPanelMainWindow)
#include "tst_gradientpanel_mainwindow.moc"
