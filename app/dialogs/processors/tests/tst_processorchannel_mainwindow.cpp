// Channel settings in the real main window: a gain edit reaches the express
// settings table and the automatic prediction, an express settings edit comes
// back into the window, an output rename re-patches the loudspeakers and the
// project settings' Apply recomputes the shown output's air correction.
#include "main/tests/LogReader.h"
#include "main/tests/MainWindowFixture.h"

#include "ProcessorWindowFixture.h"

#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynHomePage.h"
#include "model/project/ZynProjectEnvironment.h"
#include "model/project/ZynProjectSettings.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynLoudSpeakerElement.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "panels/models/ZynSimpleProcessorModel.h"
#include "preferences/ZynProjectPreferences.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynProcessorSettings.h"
#include "widgets/ZynCustomComboBox.h"

#include <QtTest>

// A single long test on one window. Its steps build on each other: the processor inserted first is
// used to the end, and the output selected at the start is the one renamed later.
class TestProcessorChannelMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { StartMainWindowTestLog(); }
    void init() { StartMainWindowTest(m_messages); }
    void cleanup() { EndMainWindowTest(m_messages); }
    void editsTravelThroughTheMainWindow();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
};

void TestProcessorChannelMainWindow::editsTravelThroughTheMainWindow()
{
    ZynHomePage window;
    ZynProject* project = ShowMainWindow(window, MainWindowProject::New);
    QVERIFY(project);
    ZynProcessorSettings* settings = window.GetProcessorSettings();
    ProcessorWindowAccess access(*settings);

    // The insert dialog's own signal is emitted, so the window's real connection is used without
    // filling in the dialog. The new processor must then be the one shown.
    emit window.GetProcessorInsert()->insertSignalProcessor(
        QStringLiteral("ALDREN 816"), QStringLiteral("Rack"));
    ZynDeviceConfigurationSettings* device = project->GetSignalProcessor("Rack");
    QVERIFY(device);
    QCOMPARE(access.device(), device);
    // Ctrl+3 brings up the processor settings.
    QTest::keyClick(&window, Qt::Key_3, Qt::ControlModifier);
    QVERIFY(settings->isVisible());
    device->GetOutputMap()->SetSelectedOutput(0);
    // Raised by hand so that the edits below count as the user's and not as part of a refill.
    access.populated() = true;
    // Gives the settings of a zero-based output. There is no null check, so the index must exist
    // on this type.
    const auto output = [device](int i) { return device->GetOutputMap()->FindChannel(i)->GetSettings(); };

    // The express settings tab shows the processor's outputs.
    const QModelIndex row = window.GetSwitchInventoryModel()->FindById(device->GetIdentifier());
    QVERIFY(row.isValid());
    // Deselecting first makes the next call a real change. The combo box would stay silent if the
    // row were already current.
    window.GetForm()->comboBoxSwitch->setCurrentIndex(-1);
    window.GetForm()->comboBoxSwitch->setCurrentIndex(row.row());
    ZynExpressSettingsTab* express = window.GetExpressSettingsTab();
    QCOMPARE(express->GetProcessorModel()->rowCount(), 16);

    {
        // The log shows that the functions behind the signals ran, which the values in the window
        // alone could not prove for the prediction.
        LogReader log;
        access.gainSpinBoxes()[2]->setValue(-6.0);
        QCOMPARE(output(2)->GetGain(), -6.0f);
        QVERIFY(log.Reached("ZynExpressSettingsTab::updateExpressSettingsTable") >= 1);
        QCOMPARE(
            express->GetProcessorModel()->index(2, ZynSimpleProcessorModel::Gain).data().toDouble(), -6.0);
        QVERIFY(log.Reached("ZynHomePage::autoPredictOnGain") >= 1);
    }

    // An express edit already in the model comes back into the row.
    output(4)->SetGain(-3.0f);
    // The signal names output and setting but carries no value, so the model has to be set before
    // it is emitted.
    emit express->expressSettingsProcessorUpdated(4, ZYN_CHANNEL_GAIN);
    QCOMPARE(access.gainSpinBoxes()[4]->value(), -3.0);

    // Loudspeakers patched to the renamed output follow it.
    const QString oldName = output(0)->GetLabel();
    // The first element is patched to the output that will be renamed, the second to output 1 as a
    // control that must keep its name.
    std::vector<ZynLoudSpeakerElement> elements;
    elements.emplace_back(QStringLiteral("OMNI 1"), 0.0, false, QStringLiteral("Rack"), oldName);
    elements.emplace_back(
        QStringLiteral("OMNI 1"), 0.0, false, QStringLiteral("Rack"), output(1)->GetLabel());
    auto anchor = std::make_unique<ZynSystemLoudSpeakerAnchor>(
        QStringLiteral("Main"), QString(), 0, 0, 3, 0, 0, 0, false, true, 0, 0);
    // The test keeps ownership and gives the project a bare pointer. That is why the array is
    // taken out again by its name, Main, before flown is destroyed.
    std::unique_ptr<ZynFlownLoudSpeakerArray> flown(
        new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {}));
    project->InsertFlownArray(flown.get());
    // The channel name field belongs to the selected output, 0, so its rename is the one the first
    // element has to follow.
    settings->ui->channelName_LineEdit->setText(QStringLiteral("Main L"));
    emit settings->ui->channelName_LineEdit->editingFinished();
    QCOMPARE(output(0)->GetLabel(), QString("Main L"));
    QCOMPARE(flown->GetElements()[0].GetOutputChannelName(), QString("Main L"));
    QCOMPARE(flown->GetElements()[1].GetOutputChannelName(), output(1)->GetLabel());
    project->RemoveSystemName("Main", 0, false);

    // Apply in the project settings: the shown output's air at 35 degrees.
    ZynOutputChannelSettings* shown = output(settings->GetShownOutput());
    shown->SetAtmosCorrectionDistance(60.0f);
    shown->SetAtmosCorrectionEnabled(true);
    project->GetSettings()->temperature = 35.0f;
    auto* preferences = window.findChild<ZynProjectPreferences*>();
    QVERIFY(preferences);
    emit preferences->ProcessorSettingsUpdate();
    // Kept as a copy, since the two direct computations below overwrite the response of the same
    // output.
    const ZynComplexResponse applied
        = device->GetOutputMap()->FindChannel(settings->GetShownOutput())->GetAtmosphericResponse();
    // A default environment must give something else. Otherwise the match below would also pass if
    // Apply had ignored the project's temperature.
    device->UpdateAtmosphericResponse(settings->GetShownOutput(), ZynProcessorEnvironment());
    QVERIFY(
        applied != device->GetOutputMap()->FindChannel(settings->GetShownOutput())->GetAtmosphericResponse());
    // Computed again from the project's own environment, the response must be exactly what Apply
    // left.
    device->UpdateAtmosphericResponse(settings->GetShownOutput(), environmentOf(*project));
    QCOMPARE(
        applied, device->GetOutputMap()->FindChannel(settings->GetShownOutput())->GetAtmosphericResponse());
}

QTEST_MAIN(TestProcessorChannelMainWindow)
#include "tst_processorchannel_mainwindow.moc"
