// The processor list as the main window drives it: adding, selecting,
// renaming, removing and clearing entries, and the output channel buttons
// clicked on behalf of the measurement viewer, and the refresh from the
// project's Channel Settings record.
#include "ProcessorWindowFixture.h"

#include "ui_ZynProcessorSettings.h"

#include "tests/support/NearCompare.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A project holding "A" and "B", and the window over it.
struct EntriesScene
{
    ProcessorWindowFixture fixture;
    ZynProject* project = fixture.CreateProject({ { "ALDREN 816", "A" }, { "Marrick 408", "B" } });
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
    QComboBox* list = window.ui->deviceNameComboBox;
};

} // namespace

class TestProcessorEntries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void addRemoveSelect();
    void renameSelectsTheRenamedEntry();
    void listedNameMissingFromProject();
    void clearEmptiesListAndDevice();
    void clickOutputChannelButton();
    void refreshReadsThePanelRecord_data();
    void refreshReadsThePanelRecord();
    void refreshShowsTheFirstEntry();
    void refreshWithoutProjectOrWithDefaults();
};

void TestProcessorEntries::initTestCase()
{
    QVERIFY(ProcessorWindowFixture::Prepare());
}

void TestProcessorEntries::addRemoveSelect()
{
    EntriesScene scene;
    QVERIFY(scene.project);
    QSignalSpy switched(scene.list, QOverload<int>::of(&QComboBox::currentIndexChanged));

    scene.window.AddProcessor("A", false);
    QCOMPARE(scene.list->currentText(), QString("A"));
    QVERIFY(!scene.window.centralWidget()->isHidden());
    QCOMPARE(scene.access.device(), scene.project->GetSignalProcessor("A"));
    QCOMPARE(switched.count(), 1);

    scene.window.AddProcessor("B", false);
    QCOMPARE(scene.list->currentText(), QString("A"));
    scene.window.AddProcessor("B", true);
    QCOMPARE(scene.list->count(), 2);
    QCOMPARE(scene.list->currentText(), QString("A"));
    QCOMPARE(switched.count(), 1);

    // Names differing only in case are different entries.
    scene.window.AddProcessor("a", false);
    QCOMPARE(scene.list->count(), 3);
    QCOMPARE(scene.list->currentText(), QString("A"));

    const int redraws = scene.access.channelPlotRedraws();
    QVERIFY(scene.window.SelectProcessor("A"));
    QCOMPARE(scene.access.channelPlotRedraws(), redraws);
    QCOMPARE(switched.count(), 1);
    QVERIFY(scene.window.SelectProcessor("B"));
    QCOMPARE(scene.list->currentText(), QString("B"));
    QCOMPARE(scene.access.device(), scene.project->GetSignalProcessor("B"));
    QVERIFY(scene.access.channelPlotRedraws() > redraws);
    QVERIFY(!scene.window.SelectProcessor("X"));
    QCOMPARE(scene.list->currentText(), QString("B"));

    // Removing the current entry selects the next one through the switch.
    QVERIFY(scene.window.RemoveProcessor("B"));
    QVERIFY(scene.access.device() != scene.project->GetSignalProcessor("B"));
    QVERIFY(scene.window.RemoveProcessor("A"));
    QVERIFY(!scene.window.centralWidget()->isHidden());
    QVERIFY(scene.window.RemoveProcessor("a"));
    QVERIFY(scene.window.centralWidget()->isHidden());
    QVERIFY(!scene.window.RemoveProcessor("X"));

    scene.window.AddProcessor("A", false);
    QVERIFY(!scene.window.centralWidget()->isHidden());
    QCOMPARE(scene.list->currentText(), QString("A"));
    QVERIFY(scene.fixture.messages.messages.empty());
}

void TestProcessorEntries::renameSelectsTheRenamedEntry()
{
    EntriesScene scene;
    QVERIFY(scene.project);
    scene.window.AddProcessor("A", false);
    scene.window.AddProcessor("B", false);

    QVERIFY(scene.project->RenameSignalProcessor("B2", "B"));
    scene.window.RenameProcessor("B2", "B");
    QCOMPARE(scene.list->count(), 2);
    QCOMPARE(scene.list->itemText(1), QString("B2"));
    QCOMPARE(scene.list->currentText(), QString("B2"));
    QCOMPARE(scene.access.device(), scene.project->GetSignalProcessor("B2"));

    // Renaming the current entry keeps it current; an unknown old name does nothing.
    QVERIFY(scene.project->RenameSignalProcessor("B3", "B2"));
    scene.window.RenameProcessor("B3", "B2");
    QCOMPARE(scene.list->currentText(), QString("B3"));
    scene.window.RenameProcessor("Z", "X");
    QCOMPARE(scene.list->itemText(0), QString("A"));
    QCOMPARE(scene.list->itemText(1), QString("B3"));
}

void TestProcessorEntries::listedNameMissingFromProject()
{
    EntriesScene scene;
    QVERIFY(scene.project);
    scene.window.AddProcessor("A", false);
    scene.window.AddProcessor("Ghost", false);
    const int redraws = scene.access.channelPlotRedraws();
    QVERIFY(!scene.window.SelectProcessor("Ghost"));
    QCOMPARE(scene.access.device(), nullptr);
    QCOMPARE(scene.access.channelPlotRedraws(), redraws);
    scene.window.RenameProcessor("Ghost2", "Ghost");
    scene.window.SelectProcessor("A");
    scene.window.RenameProcessor("Ghost3", "Ghost2");
    QCOMPARE(scene.window.ui->deviceNameComboBox->currentText(), QString("Ghost3"));
    QCOMPARE(scene.access.device(), nullptr);
    QCOMPARE(scene.access.channelPlotRedraws(), redraws + 16);
}

void TestProcessorEntries::clearEmptiesListAndDevice()
{
    EntriesScene scene;
    QVERIFY(scene.project);
    scene.window.AddProcessor("A", false);
    scene.window.AddProcessor("B", true);
    QVERIFY(scene.access.device());
    scene.window.ClearProcessors();
    QCOMPARE(scene.window.ui->deviceNameComboBox->count(), 0);
    QCOMPARE(scene.access.device(), nullptr);

    // Without a project the switch leaves the device alone.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    scene.window.AddProcessor("A", false);
    QCOMPARE(scene.access.device(), nullptr);
}

void TestProcessorEntries::clickOutputChannelButton()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    ProcessorWindowAccess access(window);
    QSignalSpy first(access.outputChannelButtons()[0], &QPushButton::clicked);
    QSignalSpy last(access.outputChannelButtons()[18], &QPushButton::clicked);
    window.ClickOutputChannelButton(0);
    window.ClickOutputChannelButton(20);
    QCOMPARE(first.count(), 0);
    window.ClickOutputChannelButton(1);
    QCOMPARE(first.count(), 1);
    QCOMPARE(first.at(0).at(0).toBool(), true);
    QCOMPARE(access.outputChannelButtons()[0]->objectName(), QString("outputProcessingChannel1"));
    window.ClickOutputChannelButton(19);
    QCOMPARE(last.count(), 1);
    QCOMPARE(first.count(), 1);
}

void TestProcessorEntries::refreshReadsThePanelRecord_data()
{
    QTest::addColumn<QString>("delayIntegration");
    QTest::addColumn<bool>("delayIntegrationChecked");
    QTest::addColumn<QString>("settingsText");
    QTest::addColumn<bool>("settingsChecked");
    QTest::newRow("off, edit") << "OFF" << false << "edit" << false;
    QTest::newRow("named, custom") << "GARVEN pc125" << true << "Custom" << true;
    QTest::newRow("empty, EDIT") << "" << true << "EDIT" << false;
}

void TestProcessorEntries::refreshReadsThePanelRecord()
{
    QFETCH(QString, delayIntegration);
    QFETCH(bool, delayIntegrationChecked);
    QFETCH(QString, settingsText);
    QFETCH(bool, settingsChecked);
    EntriesScene scene;
    QVERIFY(scene.project);
    ZynChannelSettingsPanel& panel = scene.project->GetChannelSettingsPanel();
    panel.label = "Front fill";
    panel.delayIntegration = delayIntegration;
    panel.settingsText = settingsText;
    panel.atmosMeters = 10.0f;
    panel.gain = -3.5f;
    panel.lowPassBypassed = 1.0f;
    panel.velform = true;
    QSignalSpy gainChanged(
        scene.window.ui->call_CS_Gain, QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    scene.window.RefreshFromProject();
    const Ui_ZynProcessorSettings* ui = scene.window.ui;
    QCOMPARE(ui->channelName_LineEdit->text(), QString("Front fill"));
    QCOMPARE(ui->call_CS_DelayIntegration->isChecked(), delayIntegrationChecked);
    QCOMPARE(ui->call_CS_DelayIntegration->text(), delayIntegration);
    QCOMPARE(ui->settingBtn->isChecked(), settingsChecked);
    QCOMPARE(ui->settingBtn->text(), settingsText);
    QCOMPARE(ui->call_CS_AtmosCorrectionMeters->value(), 10.0);
    TARVEK_COMPARE_NEAR(ui->call_CS_AtmosCorrectionFeet->value(), 32.81, 0.006);
    QCOMPARE(ui->call_CS_Gain->value(), -3.5);
    QCOMPARE(gainChanged.count(), 0);
    QVERIFY(ui->call_CS_LowPassBypassed->isChecked());
    QCOMPARE(ui->velformBtn->text(), QString("Velform\n Enabled"));
}

void TestProcessorEntries::refreshShowsTheFirstEntry()
{
    EntriesScene scene;
    QVERIFY(scene.project);
    scene.window.AddProcessor("A", false);
    scene.window.AddProcessor("B", true);
    QCOMPARE(scene.access.device(), scene.project->GetSignalProcessor("B"));
    scene.window.RefreshFromProject();
    QCOMPARE(scene.list->currentText(), QString("A"));
    QCOMPARE(scene.access.device(), scene.project->GetSignalProcessor("A"));
    // The inventory's echo of the switch selects the shown entry: no recursion.
    QVERIFY(scene.window.SelectProcessor("A"));
}

void TestProcessorEntries::refreshWithoutProjectOrWithDefaults()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    window.ui->channelName_LineEdit->setText("untouched");
    window.RefreshFromProject();
    QCOMPARE(window.ui->channelName_LineEdit->text(), QString("untouched"));

    ZynProject* project = fixture.CreateProject({});
    QVERIFY(project);
    const ZynChannelSettingsPanel& panel = project->GetChannelSettingsPanel();
    QCOMPARE(panel.label, QString("Output Channel 1"));
    QCOMPARE(panel.delayUnit, QString("Milliseconds"));
    QCOMPARE(panel.highPassType, QString("2nd Order"));
    QCOMPARE(panel.highPassFrequency, 40.0f);
    QCOMPARE(panel.lowPassType, QString("Low pass (Legacy)"));
    QCOMPARE(panel.lowPassFrequency, 80.0f);
    QCOMPARE(panel.lowPassBypassed, 0.0f);
    QCOMPARE(panel.atmosGainFactor, QString("10%"));
    QCOMPARE(panel.settingsText, QString("Edit"));
    QVERIFY(!panel.polarity && !panel.mute && !panel.parametric && !panel.allPass);

    // Texts that match no item leave the unit and low-pass selectors as they are.
    QComboBox* unit = window.ui->call_CS_DelayTime;
    QComboBox* lowPass = window.ui->call_CS_LowPass;
    const QString unitText = unit->currentText();
    const int unitCount = unit->count();
    const QString lowPassText = lowPass->currentText();
    const int lowPassCount = lowPass->count();
    window.RefreshFromProject();
    QCOMPARE(window.ui->channelName_LineEdit->text(), QString("Output Channel 1"));
    QCOMPARE(unit->currentText(), unitText);
    QCOMPARE(unit->count(), unitCount);
    QCOMPARE(lowPass->currentText(), lowPassText);
    QCOMPARE(lowPass->count(), lowPassCount);
    QVERIFY(fixture.messages.messages.empty());
}

QTEST_MAIN(TestProcessorEntries)
#include "tst_processorentries.moc"
