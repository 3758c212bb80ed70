// Delay integration in the processor settings window: the chooser's answers
// for the shown and another output (bank preset, polarity, filters, product
// delay, parametric band), what a connected ALDREN device is sent, and the
// delay and polarity that the gradient panels set.
#include "LinkedProcessorScene.h"

#include "dialogs/processors/ZynDelayIntegrationPopUp.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/responses/ZynArrayPresets.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "dialogs/processors/ZynDelayIntegrationAlert.h"
#include "ui_ZynDelayIntegrationAlert.h"
#include "ui_ZynDelayIntegrationPopUp.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QtTest>

namespace {

using Scene = LinkedProcessorScene;

// Plays the user's answers to the delay integration chooser and checks the model, the window's
// controls and the commands a connected device receives. Most tests open the chooser from the
// shown output or from an overview row, then emit its signals directly, so the window's handlers
// run without clicks in the dialog. An answer loads a key's preset into the output's bank and may
// also change delay, polarity, filters or a parametric band. The gradient tests skip the chooser
// and call the window with processor names and output labels. Model indexes start at 0, device
// paths at 1.
ZynAllPassSettings* Bank(Scene& scene, int output)
{
    return scene.Output(output)->GetDelayIntegration();
}

// Bands 1..14 switched on.
QList<int> BandsOn(Scene& scene, int output)
{
    QList<int> on;
    const QVector<bool> enabled = Bank(scene, output)->GetEnabled();
    // The enabled list has 15 entries and entry 0 is not a band, so band n is enabled[n].
    // Frequencies, Q values and the window's buttons start at band 1 instead: band 2 is enabled[2]
    // but frequency index 1.
    for (int band = 1; band < enabled.size(); ++band) {
        if (enabled[band])
            on << band;
    }
    return on;
}

QList<float> FactoryFrequencies()
{
    // Copied into a QList because QCOMPARE needs the same type on both sides, and the bank returns
    // its frequencies as a QList.
    QList<float> frequencies;
    for (float frequency : DelayIntegrationDefaultFrequencies())
        frequencies << frequency;
    return frequencies;
}

// The chooser opened for the shown output (Channel Settings) or for an overview row.
void OpenChooser(Scene& scene, int row, bool shown)
{
    // The Channel Settings button acts on whichever output is shown, so row has no effect when
    // shown is true. Callers pass 0 there to match the output shown at the start.
    if (shown)
        scene.ui()->call_CS_DelayIntegration->click();
    else
        scene.access.delayIntegrationButtons()[std::size_t(row)]->click();
}

QStringList Containing(const QStringList& lines, const QString& part)
{
    // Plain case-sensitive substring match that keeps the sending order, so the caller can ask for
    // the first or the last command of a kind.
    return lines.filter(part);
}

} // namespace

// Every test builds its own scene. keyPresets runs once per row of keyPresets_data, and a failed
// initTestCase keeps all the others from running.
class TestProcessorDelayIntegration : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shownOutputTakesAndLeavesGarven();
    void otherOutputTakesItsPresetAndIsShown();
    void productDelayInTheOutputsUnit();
    void leavingTheSubwooferKeyRestoresItsFilters();
    void acceptedHighPassRaisesTheLowPass();
    void subwooferAdviceNamesWhatItSets();
    void onlyAllPassEnablesTheBankControls();
    void keyPresets_data();
    void keyPresets();
    void withoutProcessorOnlyTheOpenerFollows();
    void gradientOutputOfAnotherProcessor();
    void gradientOutputOfTheShownProcessor();
    void gradientUnknownOutputChangesNothing();
};

void TestProcessorDelayIntegration::initTestCase()
{
    QVERIFY(ProcessorWindowFixture::Prepare());
}

void TestProcessorDelayIntegration::shownOutputTakesAndLeavesGarven()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    ZynDelayIntegrationPopUp* chooser = scene.access.delayIntegrationPopUp();
    OpenChooser(scene, 0, true);
    // The window remembers which button opened the chooser. The answer is applied to the output
    // that this button stands for.
    QCOMPARE(scene.access.chooserOpener(), scene.ui()->call_CS_DelayIntegration);
    // The signal is emitted from outside the dialog, and the window's handlers have finished by
    // the time emit returns, so the results can be read at once.
    emit chooser->YesInDeviceIntPopUpClicked("GARVEN pc125");

    for (QPushButton* button : scene.access.allPassEnableButtons()) {
        QVERIFY(button->isChecked());
        QCOMPARE(button->text(), QString("Enabled"));
    }
    // Entry 0 lies outside the 14 band buttons checked above, so it gets a check of its own.
    QVERIFY(Bank(scene, 0)->GetEnabled().at(0));
    QCOMPARE(Bank(scene, 0)->GetFrequencies().at(0), 2030.0f);
    QCOMPARE(Bank(scene, 0)->GetFrequencies().at(13), 16400.0f);
    QCOMPARE(Bank(scene, 0)->GetQPoints().at(0), 1.3f);
    QCOMPARE(scene.ui()->polarityBtn->text(), QString("Reversed"));
    // In this flag true means normal, so false goes with the text "Reversed".
    QVERIFY(!scene.Output(0)->GetSettings()->GetDiPolarity());
    QCOMPARE(scene.ui()->call_CS_DelayIntegration->text(), QString("GARVEN pc125"));
    QCOMPARE(scene.access.delayIntegrationButtons()[0]->text(), QString("GARVEN pc125"));
    QCOMPARE(scene.Output(0)->GetSettings()->GetDelayIntegration(), QString("GARVEN pc125"));
    // The preset must reach the device as one type command plus band values, with no separate
    // bypass or polarity command.
    const QStringList sent = scene.Sent();
    QCOMPARE(Containing(sent, "/delay_integration/type="),
        QStringList { "/processing/output/1/delay_integration/type=10" });
    QVERIFY(Containing(sent, "band_bypass").isEmpty());
    QVERIFY(Containing(sent, "polarity_reversal").isEmpty());
    // The band values reach the device through the band boxes.
    QVERIFY(!Containing(sent, "/processing/output/1/delay_integration/1/frequency=2030").isEmpty());

    // Leaving the key has to undo everything the preset did: factory frequencies, all 15 switches
    // off, normal polarity, and both buttons for the output released.
    emit chooser->NoInDeviceIntPopUpClicked("OFF");
    QCOMPARE(Bank(scene, 0)->GetFrequencies(), FactoryFrequencies());
    QCOMPARE(Bank(scene, 0)->GetEnabled(), QVector<bool>(15, false));
    for (int k = 0; k < 14; ++k) {
        // Compares the controls as well as the model, since the controls could keep the old preset
        // while the bank underneath is already reset.
        QCOMPARE(scene.access.allPassFreqBoxes()[std::size_t(k)]->value(), double(FactoryFrequencies()[k]));
        QCOMPARE(scene.access.allPassEnableButtons()[std::size_t(k)]->text(), QString("Bypassed"));
    }
    QCOMPARE(scene.ui()->polarityBtn->text(), QString("Normal"));
    QVERIFY(scene.Output(0)->GetSettings()->GetDiPolarity());
    QVERIFY(!scene.ui()->call_CS_DelayIntegration->isChecked());
    QVERIFY(!scene.access.delayIntegrationButtons()[0]->isChecked());
}

void TestProcessorDelayIntegration::otherOutputTakesItsPresetAndIsShown()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    OpenChooser(scene, 5, false);
    QVERIFY(scene.access.delayIntegrationPopUp()->isVisible());
    // Opening the chooser from a row already makes that output current, before any answer is
    // given.
    QCOMPARE(scene.access.currentOutput(), 5);
    // No does not mean that nothing happens: the bank preset of the key is still loaded, as the
    // checks below show.
    emit scene.access.delayIntegrationPopUp()->NoInDeviceIntPopUpClicked("TAMSIN pc100");

    QCOMPARE(BandsOn(scene, 5), QList<int> { 2 });
    // Index 1 is band 2, the only band this key uses. Index 0 is checked afterwards for its
    // default 32 Hz and Q of 1, so a preset written one place too low is caught.
    QCOMPARE(Bank(scene, 5)->GetFrequencies().at(1), 100.0f);
    QCOMPARE(Bank(scene, 5)->GetQPoints().at(1), 0.6f);
    QCOMPARE(Bank(scene, 5)->GetFrequencies().at(0), 32.0f);
    QCOMPARE(Bank(scene, 5)->GetQPoints().at(0), 1.0f);
    // The shown output's bank is left alone.
    QVERIFY(BandsOn(scene, 0).isEmpty());
    QCOMPARE(scene.device->GetOutputMap()->GetSelectedOutput(), 5);
    QCOMPARE(scene.access.delayIntegrationButtons()[5]->text(), QString("TAMSIN pc100"));
    QVERIFY(scene.access.delayIntegrationButtons()[5]->isChecked());
    // Written directly: only the type reaches the device.
    QCOMPARE(scene.Sent(), QStringList { "/processing/output/6/delay_integration/type=8" });
}

void TestProcessorDelayIntegration::productDelayInTheOutputsUnit()
{
    Scene scene("ALDREN 816");
    ZynOutputChannelSettings* settings = scene.Output(2)->GetSettings();
    // The unit is set before the answer arrives, because the product delay is expected as a number
    // in the output's own unit: 9.06 with the label "ft".
    settings->SetDelayUnit("feet");
    OpenChooser(scene, 2, false);
    emit scene.access.delayIntegrationPopUp()->YesInDeviceIntPopUpClicked("QUILL pc125");

    // The model holds a float and the spin box a double, hence the two forms of the same number.
    QCOMPARE(settings->GetDelay(), 9.06f);
    QCOMPARE(scene.access.delaySpinBoxes()[2]->value(), 9.06);
    QCOMPARE(scene.access.delayUnitLabels()[2]->text(), QString("ft"));
    QCOMPARE(BandsOn(scene, 2), QList<int> { 1 });
}

void TestProcessorDelayIntegration::leavingTheSubwooferKeyRestoresItsFilters()
{
    Scene scene("ALDREN 816");
    ZynOutputChannelSettings* settings = scene.Output(0)->GetSettings();
    ZynParametricEqSettings* parametric = scene.Output(0)->GetParametric();
    // Puts the output in the state that accepting the subwoofer key leaves behind, written
    // straight into the model. All values differ from the defaults, so each reset below is
    // visible.
    settings->SetDelayIntegration("ZYN-Sub(=530-SUBRA) pc125");
    settings->SetHighPassEnabled(true);
    settings->SetHighPassFrequency(60.0f);
    settings->SetLowPassEnabled(true);
    settings->SetLowPassFrequency(150.0f);
    parametric->SetBandFrequency(0, 65.0f);
    parametric->SetBandwidth(0, 0.3f);
    parametric->SetBandGain(0, -4.0f);
    // Loads the values just written to the model into the controls, so that the answer starts from
    // a window that agrees with the output.
    scene.access.showOutput(0, false);

    OpenChooser(scene, 0, true);
    emit scene.access.delayIntegrationPopUp()->NoInDeviceIntPopUpClicked("OFF");

    QCOMPARE(parametric->GetBandFrequencies().at(0), 32.0f);
    QCOMPARE(parametric->GetBandwidths().at(0), 1.0f);
    QCOMPARE(parametric->GetBandGains().at(0), 0.0f);
    // The low pass and the first parametric band return to their defaults: 160 Hz and switched
    // off, and 32 Hz, bandwidth 1, gain 0.
    QCOMPARE(settings->GetLowPassFilter(), QString("Low Pass"));
    QCOMPARE(settings->GetLowPassFrequency(), 160.0f);
    QVERIFY(!settings->GetLowPassEnabled());
    QVERIFY(!scene.ui()->call_CS_LowPassBypassed->isChecked());
    // The high pass is the exception. It stays on at its 60 Hz when the key is left.
    QVERIFY(settings->GetHighPassEnabled());
    QCOMPARE(settings->GetHighPassFrequency(), 60.0f);
    QCOMPARE(settings->GetDelayIntegration(), QString("OFF"));
}

void TestProcessorDelayIntegration::acceptedHighPassRaisesTheLowPass()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    ZynOutputChannelSettings* settings = scene.Output(0)->GetSettings();
    {
        // The blocker keeps the window from reacting to this value. The inner braces end it before
        // the answers are emitted, otherwise the later change of this box would go unnoticed as
        // well.
        const QSignalBlocker blocker(scene.ui()->call_CS_LowPassFrequency);
        scene.ui()->call_CS_LowPassFrequency->setValue(800.0);
    }
    settings->SetLowPassFrequency(800.0f);
    settings->SetLowPassEnabled(true);
    scene.ui()->call_CS_LowPassBypassed->setChecked(true);
    ZynDelayIntegrationPopUp* chooser = scene.access.delayIntegrationPopUp();
    OpenChooser(scene, 0, true);
    emit chooser->YesInDeviceIntPopUpClicked("GARVEN pc125");
    // Leaves the commands caused by choosing the key out of the list, so the four checked below
    // come from the filter advice alone.
    scene.Rebase();
    const QString highPassType = scene.ui()->call_CS_HighPass->currentText();
    // The current high-pass type is passed back, so only switches and frequencies change. The
    // flags ask for high pass on and low pass off. The last number, 160, is a low-pass frequency
    // that must not be applied, because that filter is being switched off.
    emit chooser->SetHighPassLowPassTextAndFreq(true, false, highPassType, "Low Pass", 500.0f, 160.0f);

    // The low pass must stay at least at twice the high pass. With a high pass of 500 Hz the limit
    // is 1000 Hz, so the 800 Hz set above is raised to 1000.
    QCOMPARE(scene.ui()->call_CS_LowPassFrequency->value(), 1000.0);
    QCOMPARE(settings->GetLowPassFrequency(), 1000.0f);
    QCOMPARE(settings->GetHighPassFrequency(), 500.0f);
    QVERIFY(settings->GetHighPassEnabled());
    QCOMPARE(scene.ui()->call_CS_HighPassBypassed->text(), QString("Enabled"));
    // The advice switches the low pass off: the control follows the output and the device.
    QVERIFY(!settings->GetLowPassEnabled());
    QVERIFY(!scene.ui()->call_CS_LowPassBypassed->isChecked());
    QCOMPARE(scene.ui()->call_CS_LowPassBypassed->text(), QString("Bypassed"));
    // Handling the advice ends the exchange, and the window forgets which button opened the
    // chooser.
    QVERIFY(!scene.access.chooserOpener());
    const QStringList sent = scene.Sent(QString(), 4);
    // Checked before the entries are read. QCOMPARE leaves the test on failure, so the indexes
    // below cannot run past the end of the list.
    QCOMPARE(sent.size(), 4);
    QVERIFY(sent[0].startsWith("/processing/output/1/lowpass/bypass="));
    QVERIFY(sent[1].startsWith("/processing/output/1/highpass/bypass="));
    // Both switches go out first, then the low pass before the high pass. The low pass is thus
    // already at 1000 when 500 arrives, and the device never holds 500 against 800.
    QCOMPARE(sent[2], QString("/processing/output/1/lowpass/frequency=1000"));
    QCOMPARE(sent[3], QString("/processing/output/1/highpass/frequency=500"));
}

// ZYN-Sub pc100 on the shown output, its high pass at 100 Hz: the advice
// names the low pass it sets and the high pass the boxes then move, and Yes
// sets exactly those, in the model, the boxes and the device.
void TestProcessorDelayIntegration::subwooferAdviceNamesWhatItSets()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    ZynOutputChannelSettings* settings = scene.Output(0)->GetSettings();
    // Set through the boxes without a blocker, so the window itself carries both values into the
    // model. The next two checks confirm this before the chooser is opened.
    scene.ui()->call_CS_LowPassFrequency->setValue(400.0);
    scene.ui()->call_CS_HighPassFrequency->setValue(100.0);
    QCOMPARE(settings->GetHighPassFrequency(), 100.0f);
    QCOMPARE(settings->GetLowPassFrequency(), 400.0f);
    scene.Rebase();

    ZynDelayIntegrationPopUp* chooser = scene.access.delayIntegrationPopUp();
    OpenChooser(scene, 0, true);
    QVERIFY(chooser->isVisible());
    QTableWidget* table = chooser->ui->delayIntTable;
    const QList<QTableWidgetItem*> rows = table->findItems("ZYN-Sub(=530-SUBRA)", Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    // visualItemRect gives a position inside the visible part of the table. Without scrolling, the
    // click could fall outside the viewport and select nothing.
    table->scrollToItem(rows.first());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(rows.first()).center());
    QTest::mouseClick(chooser->ui->PC100button, Qt::LeftButton);
    QTest::mouseClick(chooser->ui->okButton, Qt::LeftButton);
    // The message names only the filters that Yes will change, and the test reads it before
    // clicking, so text and effect are checked against the same numbers.
    Ui_ZynDelayIntegrationAlert* alert = chooser->GetAlert()->ui;
    const QStringList lines = alert->customMessage->text().split('\n');
    QCOMPARE(lines.size(), 4);
    QCOMPARE(lines[0].trimmed(), QString("Low Pass Butterworth 24 dB/oct will be set at 150 Hz."));
    // The same factor of two as in the previous test, now from the other side: a low pass at 150
    // Hz leaves room for a high pass of at most 75 Hz, so the 100 Hz set above is lowered.
    QCOMPARE(lines[2].trimmed(), QString("High Pass will be set at 75 Hz."));
    QTest::mouseClick(alert->yesBtn, Qt::LeftButton);

    QCOMPARE(settings->GetLowPassFrequency(), 150.0f);
    QCOMPARE(scene.ui()->call_CS_LowPassFrequency->value(), 150.0);
    QCOMPARE(settings->GetHighPassFrequency(), 75.0f);
    QCOMPARE(scene.ui()->call_CS_HighPassFrequency->value(), 75.0);
    const QStringList sent = scene.Sent(QString(), 4);
    // contains comes first because last() must not be called on an empty list. Looking at the last
    // command allows intermediate values on the way but requires the device to end on the advised
    // one.
    QVERIFY2(sent.contains("/processing/output/1/lowpass/frequency=150"), qPrintable(sent.join('|')));
    QVERIFY2(sent.contains("/processing/output/1/highpass/frequency=75"), qPrintable(sent.join('|')));
    QCOMPARE(sent.filter("lowpass/frequency=").last(), QString("/processing/output/1/lowpass/frequency=150"));
    QCOMPARE(
        sent.filter("highpass/frequency=").last(), QString("/processing/output/1/highpass/frequency=75"));
}

void TestProcessorDelayIntegration::onlyAllPassEnablesTheBankControls()
{
    Scene scene("ALDREN 816");
    ZynDelayIntegrationPopUp* chooser = scene.access.delayIntegrationPopUp();
    // The first entry is written as std::pair so that the type of the whole list can be deduced.
    // The "All Pass" key comes twice, so the controls are also seen to come back after a fixed
    // preset has locked them.
    for (const auto& [key, enabled] : { std::pair { "All Pass", true }, { "QUILL pc100", false },
             { "All Pass", true }, { "OFF", false } }) {
        OpenChooser(scene, 0, true);
        emit chooser->NoInDeviceIntPopUpClicked(key);
        QCOMPARE(scene.access.allPassFreqBoxes()[0]->isEnabled(), enabled);
        // Index 13 is the last of the 14 bands. Together with index 0 it covers both ends of the
        // bank.
        QCOMPARE(scene.access.allPassEnableButtons()[13]->isEnabled(), enabled);
        QCOMPARE(scene.ui()->polarityBtn->isEnabled(), enabled);
    }
}

void TestProcessorDelayIntegration::keyPresets_data()
{
    // Each entry of "values" holds a band number counted from 1, its frequency and its Q, all as
    // floats. "normal" is the polarity flag expected afterwards, true for not reversed.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QList<int>>("bands");
    // Band: frequency and Q, checked where given.
    QTest::addColumn<QList<QVector<float>>>("values");
    QTest::addColumn<bool>("normal");
    const QList<int> oneToTen { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
    // Every key runs twice, once through the shown output and once through an overview row, since
    // the two take different paths in the window. Seven keys give 14 rows.
    for (bool shown : { true, false }) {
        const char* path = shown ? "shown" : "row";
        QTest::addRow("QUILL pc125 %s", path)
            << "QUILL pc125" << QList<int> { 1 } << QList<QVector<float>> { { 1, 50, 1.0f } } << true;
        QTest::addRow("RUNDEL pc100 %s", path)
            << "RUNDEL pc100" << QList<int> { 2 } << QList<QVector<float>> { { 2, 68, 0.5f } } << true;
        QTest::addRow("ZYM pc100 %s", path) << "ZYM pc100" << QList<int> { 1, 13, 14 }
                                            << QList<QVector<float>> { { 13, 13500, 8.0f } } << true;
        QTest::addRow("TKR-4 pc125 %s", path) << "TKR-4 pc125" << QList<int> { 11, 12, 13, 14 }
                                              << QList<QVector<float>> { { 14, 18500, 10.0f } } << true;
        QTest::addRow("Sorrel pc125 %s", path)
            << "Sorrel pc125" << oneToTen << QList<QVector<float>> { { 1, 2140, 0.7f }, { 3, 4830, 3.7f } }
            << false;
        // The subwoofer keys switch on no band at all. The two variants differ here only in
        // polarity: pc125 reverses it and pc100 does not.
        QTest::addRow("ZYN-Sub pc125 %s", path)
            << "ZYN-Sub(=530-SUBRA) pc125" << QList<int>() << QList<QVector<float>>() << false;
        QTest::addRow("ZYN-Sub pc100 %s", path)
            << "ZYN-Sub(=530-SUBRA) pc100" << QList<int>() << QList<QVector<float>>() << true;
    }
}

void TestProcessorDelayIntegration::keyPresets()
{
    QFETCH(QString, key);
    QFETCH(QList<int>, bands);
    QFETCH(QList<QVector<float>>, values);
    QFETCH(bool, normal);
    // The path is read from the row's tag, so the words in the data function decide it: a tag
    // ending in "shown" uses output 0, any other uses row 3.
    const bool shown = QString(QTest::currentDataTag()).endsWith("shown");
    Scene scene("Ostrel 616");
    const int output = shown ? 0 : 3;
    OpenChooser(scene, output, shown);
    emit scene.access.delayIntegrationPopUp()->NoInDeviceIntPopUpClicked(key);

    QCOMPARE(BandsOn(scene, output), bands);
    for (const QVector<float>& band : values) {
        // Turns the band number into a list index. Band 13 reads index 12, where 13500 Hz and a Q
        // of 8 are expected.
        const int i = int(band[0]) - 1;
        QCOMPARE(Bank(scene, output)->GetFrequencies().at(i), band[1]);
        QCOMPARE(Bank(scene, output)->GetQPoints().at(i), band[2]);
    }
    QCOMPARE(scene.Output(output)->GetSettings()->GetDiPolarity(), normal);
    // The output ends shown with its bank in the controls.
    QCOMPARE(scene.ui()->polarityBtn->text(), QString(normal ? "Normal" : "Reversed"));
    // Looks at all 14 buttons, so a band left on by mistake fails just like a missing one.
    for (int band = 1; band <= 14; ++band)
        QCOMPARE(
            scene.access.allPassEnableButtons()[std::size_t(band - 1)]->isChecked(), bands.contains(band));
}

void TestProcessorDelayIntegration::withoutProcessorOnlyTheOpenerFollows()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    ProcessorWindowAccess access(window);
    window.ui->call_CS_DelayIntegration->click();
    QVERIFY(access.delayIntegrationPopUp()->isVisible());
    // The chooser opens, but no opener is kept because there is no output that an answer could go
    // to.
    QVERIFY(!access.chooserOpener());
    // No opener, no processor: nothing to apply, nothing breaks.
    emit access.delayIntegrationPopUp()->YesInDeviceIntPopUpClicked("QUILL pc125");
    // No check follows these signals. The test passes as long as the handlers return without a
    // processor to work on.
    emit access.delayIntegrationPopUp()->ApplyParametricFromDI(65.0f, 0.3f, -4.0f);
    emit access.delayIntegrationPopUp()->SetHighPassLowPassTextAndFreq(true, true, "", "", 40.0f, 160.0f);
    access.delayIntegrationPopUp()->close();
}

void TestProcessorDelayIntegration::gradientOutputOfAnotherProcessor()
{
    Scene scene({ { "ALDREN 816", "Shown" }, { "ALDREN 408", "G" } });
    // Only G is connected, while the window shows the other processor, so every command read below
    // must come from a processor that is not on screen.
    QVERIFY(scene.ConnectInProject("G"));
    ZynDeviceConfigurationSettings* gradient = scene.project->GetSignalProcessor("G");
    ZynOutputChannelMap* map = gradient->GetOutputMap();
    map->FindChannel(6)->GetSettings()->SetLabel("Sub");
    map->FindChannel(7)->GetSettings()->SetLabel("Front");
    // Starts reversed, so that the return to normal polarity is a real change that must also be
    // sent.
    map->FindChannel(7)->GetSettings()->SetPolarity(false);
    scene.project->SetModified(false);
    QSignalSpy updated(&scene.window, &ZynProcessorSettings::deviceUpdated);

    // The first name and label choose the output that gets the delay and is reversed, the second
    // pair the one set back to normal. Outputs are found by label, which is why the labels are set
    // first.
    scene.window.DelayCheckBoxClickedGradient(true, 2.5, "G", "Sub", "G", "Front");

    const ZynOutputChannelSettings* sub = map->FindChannel(6)->GetSettings();
    QCOMPARE(sub->GetDelay(), 2.5f);
    QVERIFY(!sub->GetPolarity());
    QVERIFY(map->FindChannel(7)->GetSettings()->GetPolarity());
    QVERIFY(scene.project->IsModified());
    const QStringList sent = scene.Sent("G", 3);
    QCOMPARE(Containing(sent, "/delay=").size(), 1);
    QVERIFY(Containing(sent, "/delay=").first().startsWith("/processing/output/7/delay="));
    // The device command states the opposite of the model flag: GetPolarity() false is sent as
    // polarity_reversal=true. Indexes 6 and 7 become outputs 7 and 8 in the path.
    QCOMPARE(Containing(sent, "/processing/output/7/polarity_reversal=true").size(), 1);
    QCOMPARE(Containing(sent, "/processing/output/8/polarity_reversal=false").size(), 1);
    // The total rules out any command beyond the three just matched.
    QCOMPARE(sent.size(), 3);
    // The shown processor is not touched.
    QCOMPARE(scene.access.device(), scene.device);
    QCOMPARE(scene.device->GetOutputMap()->GetSelectedOutput(), 0);
    QCOMPARE(updated.count(), 1);
}

void TestProcessorDelayIntegration::gradientOutputOfTheShownProcessor()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    scene.Output(4)->GetSettings()->SetLabel("Sub");
    scene.Output(9)->GetSettings()->SetLabel("Front");
    scene.window.DelayCheckBoxClickedGradient(true, 3.25, "P", "Sub", "P", "Front");

    QCOMPARE(scene.Output(4)->GetSettings()->GetDelay(), 3.25f);
    QVERIFY(!scene.Output(4)->GetSettings()->GetPolarity());
    QCOMPARE(scene.access.delaySpinBoxes()[4]->value(), 3.25);
    QCOMPARE(scene.access.polarityButtons()[4]->text(), QString("Reversed"));
    QCOMPARE(scene.access.polarityButtons()[9]->text(), QString("Normal"));
    const QStringList sent = scene.Sent(QString(), 3);
    // The delay also changes the overview row's spin box. Exactly one command shows that the box
    // does not send the same value a second time.
    QCOMPARE(Containing(sent, "/processing/output/5/delay=").size(), 1);
    QCOMPARE(Containing(sent, "/processing/output/5/polarity_reversal=true").size(), 1);
    QCOMPARE(Containing(sent, "/processing/output/10/polarity_reversal=false").size(), 1);
    QCOMPARE(sent.size(), 3);
    QVERIFY(scene.device->IsModified());

    // Unchecked: the output keeps its delay and stays reversed; the row box sends nothing new.
    scene.Rebase();
    // The 9.0 passed along with the unchecked state must be ignored, so the delay stays at 3.25.
    scene.window.DelayCheckBoxClickedGradient(false, 9.0, "P", "Sub", "P", "Front");
    QCOMPARE(scene.Output(4)->GetSettings()->GetDelay(), 3.25f);
    QVERIFY(Containing(scene.Sent(QString(), 2), "/delay=").isEmpty());
}

void TestProcessorDelayIntegration::gradientUnknownOutputChangesNothing()
{
    Scene scene("ALDREN 816");
    scene.project->SetModified(false);
    QSignalSpy updated(&scene.window, &ZynProcessorSettings::deviceUpdated);
    QSignalSpy cleared(&scene.window, &ZynProcessorSettings::ClearModelViewPressureMap);
    // The two halves miss in different ways: the first names an existing processor with an unknown
    // label, the second an unknown processor.
    scene.window.DelayCheckBoxClickedGradient(true, 2.5, "P", "Nowhere", "Missing", "Sub");
    for (int k = 0; k < 16; ++k) {
        // All 16 outputs are checked, since a failed lookup that fell back to some default output
        // would show up as a delay or a reversed polarity there.
        QCOMPARE(scene.Output(k)->GetSettings()->GetDelay(), 0.0f);
        QVERIFY(scene.Output(k)->GetSettings()->GetPolarity());
    }
    QVERIFY(!scene.project->IsModified());
    // Listeners are told even though nothing was changed: each signal is sent once, and the second
    // carries the name of the first processor.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(cleared.first().first().toString(), QString("P"));
}

QTEST_MAIN(TestProcessorDelayIntegration)
#include "tst_processordelayintegration.moc"
