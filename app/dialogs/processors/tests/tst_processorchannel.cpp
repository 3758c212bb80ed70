// Channel settings of the processor settings window: edits through the real
// controls reach the model, the signals and, for a connected ALDREN
// processor, the device (a fake on loopback); delay units, renaming, the
// express settings edits and the output response plots.
#include "LinkedProcessorScene.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynProcessorEnvironment.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynDiscoveredDevice.h"
#include "processors/network/ZynProtocolLines.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include "tests/support/NearCompare.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// One processor "P" of the given type in an active project, shown in the
// window with the given output current and its channel controls filled as a
// populate fills them.
struct ChannelScene : LinkedProcessorScene
{
    // A type that yields no device leaves the controls unfilled, so a test can check device before
    // it uses the scene.
    explicit ChannelScene(const QString& type, int current = 0)
        : LinkedProcessorScene(type)
    {
        if (device)
            ShowOutput(current);
    }

    // Makes the given output the selected one and copies its stored settings into the channel
    // controls and the names into all rows. The row gain and delay boxes are left as they are.
    // Calling it again with another output moves the scene there, as the four-plot tests do with
    // output 5.
    void ShowOutput(int output)
    {
        Ui_ZynProcessorSettings* ui = window.ui;
        // With this flag down the window takes a change as a refill and does not mark the device
        // as modified. It goes up again once all controls are filled.
        access.populated() = false;
        device->GetOutputMap()->SetSelectedOutput(output);
        const ZynOutputChannelSettings* s = settings(output);
        // Without the blockers each setter would run the window's edit handlers, which write to
        // the model and send lines to the device. They are released when the function returns.
        const QSignalBlocker b1(ui->call_CS_Gain), b2(ui->call_CS_Delay), b3(ui->call_CS_DelayTime),
            b4(ui->call_CS_HighPassFrequency), b5(ui->call_CS_LowPassFrequency),
            b6(ui->call_CS_AtmosCorrectionMeters), b7(ui->call_CS_AtmosCorrectionFeet),
            b8(ui->call_CS_AtmosGainFactor), b9(ui->channelName_LineEdit);
        ui->call_CS_Gain->setValue(s->GetGain());
        ui->call_CS_DelayTime->setCurrentText(s->GetDelayUnit());
        ui->call_CS_Delay->setValue(s->GetDelay());
        ui->call_CS_HighPassFrequency->setValue(s->GetHighPassFrequency());
        ui->call_CS_LowPassFrequency->setValue(s->GetLowPassFrequency());
        ui->call_CS_AtmosCorrectionMeters->setValue(s->GetAtmosCorrectionDistance());
        ui->call_CS_AtmosGainFactor->setCurrentText(s->GetAtmosCorrectionGainFactor());
        ui->channelName_LineEdit->setText(s->GetLabel());
        // Names are set with setText, which does not emit editingFinished, so these fields need no
        // blocker. An output without a channel is skipped.
        for (int i = 0; i < device->GetOutputMap()->GetChannelCount(); ++i)
            if (const ZynOutputChannelSettings* row = settings(i))
                access.outputNameEdits()[i]->setText(row->GetLabel());
        access.populated() = true;
    }

    // Takes a zero-based output and gives null when the map has no such channel. Most callers use
    // the result unchecked, so they must pass outputs the type really has.
    ZynOutputChannelSettings* settings(int output) const
    {
        ZynOutputChannel* channel = device->GetOutputMap()->FindChannel(output);
        return channel ? channel->GetSettings() : nullptr;
    }

    // P's project node linked to the fake device and handed to the window;
    // lines sent before this are dropped.
    bool Connect()
    {
        // On failure node stays null and the window keeps the node it had, so tests wrap the call
        // in QVERIFY.
        if (!ConnectInProject("P"))
            return false;
        node = Node("P");
        access.aldrenNode() = node;
        return true;
    }

    // Null until Connect has succeeded.
    ZynAldrenNode* node = nullptr;
};

// Types a value into a box and presses Enter.
void typeInto(ZynDoubleSpinBox* box, const QString& text)
{
    // Selecting the old text first makes the typed digits replace it instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Searches from the newest line back, because one edit can send several lines for the same key and
// the last one holds the final value. The result is trimmed, and empty when nothing matches.
QString lastLineWith(const QStringList& lines, const QString& part)
{
    for (int i = lines.size() - 1; i >= 0; --i)
        if (lines[i].contains(part))
            return lines[i].trimmed();
    return {};
}

// Reads the number after the first equals sign, so "/processing/output/1/delay=960" gives 960.
// Text that is not a number gives 0.
float valueOf(const QString& line)
{
    return line.mid(line.indexOf('=') + 1).toFloat();
}

} // namespace

// Each test builds its own ChannelScene, changes a real control and then compares four things: the
// model's settings, the mirrored control, the emitted signals and the lines the fake device
// received. TakeLines hands over the lines since its last call, so a test that compares whole
// lists has to drain it between steps. Outputs count from 0 in the window and from 1 in the
// device's paths.
class TestProcessorChannel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowGainReachesModelSignalsAndDevice();
    void channelMuteGoesThroughItsKey();
    void editMarksTheCurrentSnapshot();
    void rowDelayAndPolarity();
    void filterCoupling_data();
    void filterCoupling();
    void atmosphericCorrection();
    void otherTypesSendNothing_data();
    void otherTypesSendNothing();
    void delayUnits();
    void renaming();
    void expressSettingsEdit();
    void plotAxesAndGroups();
    void atmosphericEnvironment();
};

// Qt Test runs none of the tests when this check fails, so they can rely on the prepared fixture.
void TestProcessorChannel::initTestCase()
{
    QVERIFY(ProcessorWindowFixture::Prepare());
}

void TestProcessorChannel::rowGainReachesModelSignalsAndDevice()
{
    ChannelScene scene("ALDREN 816");
    QVERIFY(scene.device);
    QVERIFY(scene.Connect());
    // Cleared first, so that the check further down shows the gain edit itself marked the project.
    scene.project->SetModified(false);
    // Both signals write into one list, which fixes their order as well as their number: the model
    // update is announced before the prediction is asked for.
    QStringList order;
    QObject::connect(&scene.window, &ZynProcessorSettings::processorUpdated,
        [&](ZynDeviceConfigurationSettings* device, ZYN_CHANNEL_SETTINGS kind, int output) {
            // A failed comparison leaves just the lambda. The entry is then missing from the list,
            // so the comparison of the order fails too.
            QCOMPARE(device, scene.device);
            order << QString("processorUpdated %1 %2").arg(int(kind)).arg(output);
        });
    QObject::connect(&scene.window, &ZynProcessorSettings::autoPredict, [&] { order << "autoPredict"; });
    QSignalSpy cleared(&scene.window, &ZynProcessorSettings::ClearModelViewPressureMap);

    // Row 2 is the third output, hence output/3 in the line. In "processorUpdated 2 2" the first
    // number is the setting kind, here gain, and the second is the zero-based output.
    scene.access.gainSpinBoxes()[2]->setValue(-6.0);
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/3/gain=-6" });
    QCOMPARE(order, QStringList({ "processorUpdated 2 2", "autoPredict" }));
    QCOMPARE(scene.settings(2)->GetGain(), -6.0f);
    QCOMPARE(scene.settings(0)->GetGain(), 0.0f);
    // Output 0 is selected, so an edit in row 2 must not show in the channel box.
    QCOMPARE(scene.window.ui->call_CS_Gain->value(), 0.0);
    QVERIFY(scene.device->IsModified());
    QVERIFY(scene.project->IsModified());
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(cleared.first().first().toString(), QString("P"));

    // The current output's row mirrors into the channel box.
    scene.access.gainSpinBoxes()[0]->setValue(-3.0);
    QCOMPARE(scene.window.ui->call_CS_Gain->value(), -3.0);
    // The mirror works in both directions. Each of the two edits gives one line, so writing the
    // mirrored box does not send the value a second time.
    scene.window.ui->call_CS_Gain->setValue(-9.0);
    QCOMPARE(scene.access.gainSpinBoxes()[0]->value(), -9.0);
    QCOMPARE(scene.settings(0)->GetGain(), -9.0f);
    QCOMPARE(
        scene.TakeLines(), QStringList({ "/processing/output/1/gain=-3", "/processing/output/1/gain=-9" }));

    // While the window refills, an edit is stored but marks nothing.
    scene.device->SetModified(false);
    scene.access.populated() = false;
    scene.access.gainSpinBoxes()[5]->setValue(-1.0);
    QCOMPARE(scene.settings(5)->GetGain(), -1.0f);
    QVERIFY(!scene.device->IsModified());
}

void TestProcessorChannel::channelMuteGoesThroughItsKey()
{
    ChannelScene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    QSignalSpy updated(&scene.window, &ZynProcessorSettings::deviceUpdated);
    // Watches the row button, which must follow the channel button without a click of its own. A
    // click there would run the row's handler and toggle the mute again.
    QSignalSpy rowClicks(scene.access.muteButtons()[0], &QPushButton::clicked);

    // One click on the channel button has to send one line, mute the model and change both
    // buttons' text and state.
    QTest::mouseClick(scene.window.ui->call_CS_Mute, Qt::LeftButton);
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/1/mute=true" });
    QVERIFY(scene.settings(0)->GetMuted());
    QCOMPARE(scene.access.muteButtons()[0]->text(), QString("Muted"));
    QVERIFY(scene.access.muteButtons()[0]->isChecked());
    QCOMPARE(scene.window.ui->call_CS_Mute->text(), QString("Muted"));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(rowClicks.count(), 0);

    // A row click: its signals, then the mirror into the channel button.
    QStringList order;
    // Connected after the first click, so the list holds the row click alone.
    QObject::connect(&scene.window, &ZynProcessorSettings::processorUpdated,
        [&](ZynDeviceConfigurationSettings*, ZYN_CHANNEL_SETTINGS kind, int output) {
            order << QString("processorUpdated %1 %2").arg(int(kind)).arg(output);
        });
    QObject::connect(&scene.window, &ZynProcessorSettings::processorSettingsMuteButtonClicked,
        [&](bool muted, int output, ZYN_CHANNEL_SETTINGS kind) {
            order << QString("mute %1 %2 %3").arg(muted).arg(output).arg(int(kind));
        });
    // The output was muted above, so this click unmutes it. "mute 0 0 3" reads as muted false,
    // output 0, kind 3, and it must come after processorUpdated.
    QTest::mouseClick(scene.access.muteButtons()[0], Qt::LeftButton);
    QCOMPARE(order, QStringList({ "processorUpdated 3 0", "mute 0 0 3" }));
    QVERIFY(!scene.settings(0)->GetMuted());
    QVERIFY(!scene.window.ui->call_CS_Mute->isChecked());
    QCOMPARE(scene.window.ui->call_CS_Mute->text(), QString("Mute"));
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/1/mute=false" });
}

void TestProcessorChannel::editMarksTheCurrentSnapshot()
{
    ChannelScene scene("ALDREN 816");
    QTableWidget* table = scene.window.ui->snapShotTable;
    // The table is filled by hand with the text layout the window looks for: padding, the snapshot
    // number and the word Current on the active one.
    table->setRowCount(2);
    const QString spaces(18, ' ');
    table->setItem(0, 0, new QTableWidgetItem(spaces + "1"));
    table->setItem(1, 0, new QTableWidgetItem(spaces + "2 Current"));
    table->selectRow(1);
    QPushButton* update = scene.window.ui->updateBtn;
    // Button and device flag both start cleared, so the edits have to be what sets them.
    update->setEnabled(false);
    scene.device->SetModified(false);
    QSignalSpy traces(&scene.window, &ZynProcessorSettings::ClearMeasurementLiveTrace);

    // Two edits, to -2 and then -3, show that the star is added once while the live trace is
    // cleared for each edit.
    for (int edit = 0; edit < 2; ++edit)
        scene.access.gainSpinBoxes()[3]->setValue(-2.0 - edit);
    QCOMPARE(table->item(1, 0)->text(), spaces + "2 Current *");
    QCOMPARE(table->item(0, 0)->text(), spaces + "1");
    QVERIFY(scene.device->IsModified());
    QVERIFY(update->isEnabled());
    QCOMPARE(traces.count(), 2);
    QCOMPARE(traces.first().first().toString(), QString("P"));

    // With the first row chosen the button stays as it is.
    table->selectRow(0);
    update->setEnabled(false);
    // The value must differ from the -3 left by the loop, because a spin box emits no change
    // signal for a value it already holds.
    scene.access.gainSpinBoxes()[3]->setValue(-6.0);
    QVERIFY(!update->isEnabled());
}

// Row edits of delay and polarity, first on outputs that are not selected and then on the selected
// one, to show when the channel controls follow.
void TestProcessorChannel::rowDelayAndPolarity()
{
    ChannelScene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    QStringList emitted;
    QObject::connect(&scene.window, &ZynProcessorSettings::processorUpdated,
        [&](ZynDeviceConfigurationSettings*, ZYN_CHANNEL_SETTINGS kind, int output) {
            emitted << QString("processorUpdated %1 %2").arg(int(kind)).arg(output);
        });
    QObject::connect(&scene.window, &ZynProcessorSettings::autoPredict, [&] { emitted << "autoPredict"; });

    // Another output's row: the channel box keeps the current output's delay.
    scene.access.delaySpinBoxes()[3]->setValue(5.0);
    QCOMPARE(scene.settings(3)->GetDelay(), 5.0f);
    QCOMPARE(ui->call_CS_Delay->value(), 0.0);
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/4/delay=480" });
    QCOMPARE(emitted, QStringList({ "processorUpdated 1 3", "autoPredict" }));
    // The window's current output moves to the edited row, although the channel box goes on
    // showing output 0. The next edit, in row 0, still mirrors into that box.
    QCOMPARE(scene.access.currentOutput(), 3);
    scene.access.delaySpinBoxes()[0]->setValue(2.5);
    QCOMPARE(ui->call_CS_Delay->value(), 2.5);
    QCOMPARE(scene.settings(0)->GetDelay(), 2.5f);
    // Drops the line of the 2.5 ms edit, so the polarity check below sees its own line alone.
    scene.TakeLines();

    // A row polarity click reverses the output and redraws its response.
    emitted.clear();
    // Copied before the click, since the same channel is read again afterwards for its new phase.
    const QVector<float> normalPhase = scene.device->GetOutputMap()->FindChannel(2)->GetPhaseDeg();
    QTest::mouseClick(scene.access.polarityButtons()[2], Qt::LeftButton);
    // The model's flag is true for normal polarity, while the device key is true for reversed
    // polarity, so the two have opposite values.
    QVERIFY(!scene.settings(2)->GetPolarity());
    QCOMPARE(scene.access.polarityButtons()[2]->text(), QString("Reversed"));
    QVERIFY(scene.device->GetOutputMap()->FindChannel(2)->GetPhaseDeg() != normalPhase);
    // Unlike the delay edit above, a polarity click does not ask for a prediction.
    QCOMPARE(emitted, QStringList { "processorUpdated 0 2" });
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/3/polarity_reversal=true" });
    // Checked stands for normal here. Output 0 was not touched, so its channel button stays
    // checked.
    QVERIFY(ui->call_CS_Polarity->isChecked());

    // The channel button goes through its key and shows on the current row.
    QTest::mouseClick(ui->call_CS_Polarity, Qt::LeftButton);
    QVERIFY(!scene.settings(0)->GetPolarity());
    QCOMPARE(ui->call_CS_Polarity->text(), QString("Reversed"));
    QCOMPARE(scene.access.polarityButtons()[0]->text(), QString("Reversed"));
    // The row button has to lose its check along with its text, or the next click on it would
    // start from the wrong state.
    QVERIFY(!scene.access.polarityButtons()[0]->isChecked());
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/1/polarity_reversal=true" });
}

// The low pass is kept at twice the high pass or more. Whichever filter is edited keeps its value
// and the other one moves to make room.
void TestProcessorChannel::filterCoupling_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("edits"); // box=value, in order; "lp~v" is typed
    QTest::addColumn<QString>("line"); // the only line of the last edit
    QTest::addColumn<double>("highPass");
    QTest::addColumn<double>("lowPass");

    // 6000 needs a low pass of at least 12000. The 10000 set first is too low, so it is raised.
    QTest::newRow("high pass raises the low pass")
        << "ALDREN 816"
        << "lp=10000 hp=6000"
        << "/processing/output/1/highpass/frequency=6000" << 6000.0 << 12000.0;
    // The low pass of 100 allows a high pass of at most 50, so the 60 set first is lowered.
    QTest::newRow("low pass lowers the high pass")
        << "ALDREN 816"
        << "hp=60 lp=100"
        << "/processing/output/1/lowpass/frequency=100" << 50.0 << 100.0;
    // The typed 20 ends at this type's floor of 32, and the high pass follows to half of that, 16.
    QTest::newRow("typed below the 32 Hz floor")
        << "ALDREN 816"
        << "lp~20"
        << "/processing/output/1/lowpass/frequency=32" << 16.0 << 32.0;
    // The same typing on a type with a higher floor gives 40 and 20, so the floor depends on the
    // processor type.
    QTest::newRow("typed below the 40 Hz floor")
        << "ALDREN 408"
        << "lp~20"
        << "/processing/output/1/lowpass/frequency=40" << 20.0 << 40.0;
}

void TestProcessorChannel::filterCoupling()
{
    QFETCH(QString, type);
    QFETCH(QString, edits);
    QFETCH(QString, line);
    QFETCH(double, highPass);
    QFETCH(double, lowPass);
    ChannelScene scene(type);
    QVERIFY(scene.Connect());
    ZynDoubleSpinBox* hp = scene.window.ui->call_CS_HighPassFrequency;
    ZynDoubleSpinBox* lp = scene.window.ui->call_CS_LowPassFrequency;
    QStringList lines;
    // Edits are separated by single spaces. Each starts with a two-letter box name, then one
    // character for the way of entry, then the value.
    for (const QString& edit : edits.split(' ')) {
        // Drained before each edit, so that lines ends up holding what the last edit sent.
        scene.TakeLines();
        ZynDoubleSpinBox* box = edit.startsWith("hp") ? hp : lp;
        // For "lp~20" character 2 is the tilde and the text from position 3 is "20", which goes in
        // by keyboard. With an equals sign the value is set directly.
        if (edit[2] == '~')
            typeInto(box, edit.mid(3));
        else
            box->setValue(edit.mid(3).toDouble());
        lines = scene.TakeLines();
    }
    QCOMPARE(lines.last(), line);
    // The device is told about the edited filter alone. The other filter's new value shows in its
    // box and in the model, but no line for it may appear.
    QVERIFY(!lines.join(' ').contains(line.contains("highpass") ? "lowpass" : "highpass"));
    QCOMPARE(hp->value(), highPass);
    QCOMPARE(lp->value(), lowPass);
    QCOMPARE(scene.settings(0)->GetHighPassFrequency(), float(highPass));
    QCOMPARE(scene.settings(0)->GetLowPassFrequency(), float(lowPass));
}

// Metres and feet are two boxes for one stored distance in metres, and the device gets metres.
void TestProcessorChannel::atmosphericCorrection()
{
    ChannelScene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    ui->call_CS_AtmosCorrectionMeters->setValue(10.0);
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/1/atmospheric/distance=10" });
    // 10 m times 3.2808 is 32.808 ft, shown with two decimals as 32.81.
    QCOMPARE(ui->call_CS_AtmosCorrectionFeet->value(), 32.81);
    QCOMPARE(scene.settings(0)->GetAtmosCorrectionDistance(), 10.0f);

    ui->call_CS_AtmosCorrectionFeet->setValue(50.0);
    // 50 ft is 15.24 m. The metres box shows 15.2, yet the model must keep 15.24, so the rounded
    // display must not be written back to the model.
    QCOMPARE(ui->call_CS_AtmosCorrectionMeters->value(), 15.2);
    QCOMPARE(scene.settings(0)->GetAtmosCorrectionDistance(), 15.24f);

    ui->call_CS_AtmosGainFactor->setCurrentText("20%");
    const QStringList lines = scene.TakeLines();
    // The feet edit's lines have not been taken yet and come first in the list, so the last one is
    // compared. The percent sign is dropped for the device and kept in the model.
    QCOMPARE(lines.last(), QString("/processing/output/1/atmospheric/gain=20"));
    QCOMPARE(scene.settings(0)->GetAtmosCorrectionGainFactor(), QString("20%"));
}

// One data row for each processor type whose channel edits must stay inside the program.
void TestProcessorChannel::otherTypesSendNothing_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : { "Marrick 616", "Ostrel 616", "VESK 64" })
        QTest::newRow(type) << type;
}

void TestProcessorChannel::otherTypesSendNothing()
{
    QFETCH(QString, type);
    ChannelScene scene(type);
    // Linked all the same, so the silence comes from the processor type and not from a missing
    // connection.
    QVERIFY(scene.Connect());
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    scene.access.gainSpinBoxes()[2]->setValue(-6.0);
    QTest::mouseClick(ui->call_CS_Mute, Qt::LeftButton);
    // Within every family's filter range (Marrick: 40 to 2000 Hz).
    ui->call_CS_LowPassFrequency->setValue(1000.0);
    ui->call_CS_HighPassFrequency->setValue(600.0);
    ui->call_CS_AtmosCorrectionMeters->setValue(10.0);
    ui->call_CS_AtmosGainFactor->setCurrentText("20%");
    scene.access.outputNameEdits()[1]->setText("Sub");
    // setText alone does not finish an edit, so the signal that leaving the field would give is
    // emitted by hand.
    emit scene.access.outputNameEdits()[1]->editingFinished();
    QCOMPARE(scene.TakeLines(), QStringList());
    // The model took every edit.
    QCOMPARE(scene.settings(2)->GetGain(), -6.0f);
    // The low pass was set to 1000, then the high pass of 600 raised it to 2 x 600. The filter
    // coupling thus works for these types as well.
    QCOMPARE(scene.settings(0)->GetLowPassFrequency(), 1200.0f);
    QCOMPARE(scene.settings(1)->GetLabel(), QString("Sub"));
}

// Walks one delay of 10 ms through feet, samples and frames. The upper limit is the same two
// seconds in each unit: 2252 ft, 192000 samples or 50 frames.
void TestProcessorChannel::delayUnits()
{
    ChannelScene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    ZynDoubleSpinBox* channel = ui->call_CS_Delay;
    ZynDoubleSpinBox* row = scene.access.delaySpinBoxes()[0];
    QSignalSpy predicted(&scene.window, &ZynProcessorSettings::autoPredict);
    channel->setValue(10.0);
    QCOMPARE(row->value(), 10.0);
    // Writing the mirrored row must not ask for a second prediction.
    QCOMPARE(predicted.count(), 1);
    // 10 ms times 96 samples per millisecond is 960.
    QCOMPARE(lastLineWith(scene.TakeLines(), "/delay="), QString("/processing/output/1/delay=960"));

    ui->call_CS_DelayTime->setCurrentText("feet");
    QCOMPARE(scene.settings(0)->GetDelayUnit(), QString("feet"));
    // At 1126 ft per second, 10 ms is 11.26 ft. Both boxes and the model take the converted
    // number, so the delay itself stays the same.
    QCOMPARE(channel->value(), 11.26);
    QCOMPARE(row->value(), 11.26);
    QCOMPARE(scene.settings(0)->GetDelay(), 11.26f);
    for (ZynDoubleSpinBox* box : { channel, row }) {
        QCOMPARE(box->maximum(), 2252.0);
        QCOMPARE(box->decimals(), 2);
    }
    // The type line goes with the delay still as 10 (now read in feet,
    // about 853 samples); the delay line sent last carries the converted
    // 11.26 ft (10 ms, whole samples rounded up).
    const QStringList lines = scene.TakeLines();
    // The lines are read by position below, so their number is checked first.
    QVERIFY(lines.size() >= 3);
    QVERIFY(lines[0].contains("/delay_type="));
    // 10 ft divided by 1126 ft per second is about 8.88 ms, and times 96 that is 852.6 samples,
    // which rounds up to 853.
    TARVEK_COMPARE_NEAR_AT_MOST(valueOf(lines[1]), 853.0f, 1.0f);
    // One sample of tolerance, because 11.26 is a rounded number and converting it back can land
    // just beside 960.
    QVERIFY(qAbs(valueOf(lastLineWith(lines, "/delay=")) - 960.0f) <= 1.0f);

    // Samples are whole numbers, hence no decimals and a step of 1. The 11.26 ft come back as the
    // 960 samples of the first step.
    ui->call_CS_DelayTime->setCurrentText("samples (96kHz)");
    for (ZynDoubleSpinBox* box : { channel, row }) {
        QCOMPARE(box->maximum(), 192000.0);
        QCOMPARE(box->decimals(), 0);
        QCOMPARE(box->singleStep(), 1.0);
    }
    QCOMPARE(channel->value(), 960.0);

    ui->call_CS_DelayTime->setCurrentText("frames (25fps)");
    // The unit also changes the prefix, and it must do so in the channel box and in the row alike.
    QCOMPARE(channel->prefix(), QString("0:"));
    QCOMPARE(row->prefix(), QString("0:"));
    QCOMPARE(channel->maximum(), 50.0);
    QCOMPARE(channel->singleStep(), 0.01);
}

void TestProcessorChannel::renaming()
{
    ChannelScene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    QSignalSpy renamed(&scene.window, &ZynProcessorSettings::UpdateOutputChannels);
    QLineEdit* field = scene.access.outputNameEdits()[1];
    const QString oldName = scene.settings(1)->GetLabel();

    // A name of blanks counts as empty: the field goes back to the old label and no rename is
    // announced.
    field->setText("   ");
    emit field->editingFinished();
    QCOMPARE(field->text(), oldName);
    QCOMPARE(renamed.count(), 0);

    // Blanks around the name are cut before it is stored, announced or sent.
    field->setText("  Sub L  ");
    emit field->editingFinished();
    QCOMPARE(scene.settings(1)->GetLabel(), QString("Sub L"));
    QCOMPARE(renamed.count(), 1);
    // The signal carries the processor's name, the old label and the new one. Receivers need the
    // old label to find what was patched to it.
    QCOMPARE(renamed.first(), QVariantList({ "P", oldName, "Sub L" }));
    QVERIFY(scene.TakeLines().join(' ').contains("/2/name='Sub L'"));
    // Not the current output: the channel field keeps its name.
    QCOMPARE(ui->channelName_LineEdit->text(), scene.settings(0)->GetLabel());

    // Another output's label is refused.
    scene.fixture.messages.messages.clear();
    // The trailing blank shows that the name is trimmed before it is compared with the other
    // labels. Otherwise it would pass as a new name.
    ui->channelName_LineEdit->setText("Sub L ");
    emit ui->channelName_LineEdit->editingFinished();
    QCOMPARE(ui->channelName_LineEdit->text(), scene.settings(0)->GetLabel());
    QVERIFY(scene.settings(0)->GetLabel() != "Sub L");
    QCOMPARE(scene.fixture.messages.texts(), QStringList { "Output Channel with name Sub L already exists" });
    QCOMPARE(scene.fixture.messages.messages.front().type, ZYN_MESSAGE_WARNING);
    // Still the one rename from before, so a refused name is not announced.
    QCOMPARE(renamed.count(), 1);

    // Four-plot view: the label of the output's place in its group.
    ui->call_CS_MultipleChannelSelect->setChecked(true);
    // Output 5 belongs to the group of outputs 4 to 7 and is second in it, so its title is the
    // second graph label. The title counts from 1 and reads Output 6.
    scene.ShowOutput(5);
    ui->channelName_LineEdit->setText("Fill");
    emit ui->channelName_LineEdit->editingFinished();
    QCOMPARE(ui->G_graphLabel_2->text(), QString("Output 6: Fill"));
    QCOMPARE(scene.access.currentOutputTitle(), QString("Output 6"));
    QCOMPARE(scene.access.outputNameEdits()[5]->text(), QString("Fill"));
    QCOMPARE(scene.settings(5)->GetLabel(), QString("Fill"));
}

// The express table writes the model itself and then tells the window which output and setting
// changed. The window has to refresh its controls, mark the device and send the line.
void TestProcessorChannel::expressSettingsEdit()
{
    ChannelScene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    int updates = 0;
    QObject::connect(&scene.window, &ZynProcessorSettings::processorUpdated, [&] { ++updates; });
    // The model is set before the call, because the call carries no value and the window reads it
    // from there.
    scene.settings(4)->SetGain(-3.0f);
    scene.window.onExpressSettingsChanged(4, ZYN_CHANNEL_GAIN);
    QCOMPARE(scene.access.gainSpinBoxes()[4]->value(), -3.0);
    // Output 4 is not the selected one, so the channel box stays at 0.
    QCOMPARE(scene.window.ui->call_CS_Gain->value(), 0.0);
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/5/gain=-3" });
    // No processorUpdated for a change that came from outside: the signal stands for edits made in
    // this window.
    QCOMPARE(updates, 0);
    QVERIFY(scene.device->IsModified());

    scene.settings(0)->SetMuted(true);
    scene.window.onExpressSettingsChanged(0, ZYN_CHANNEL_MUTE);
    // Output 0 is selected, so this time the channel button follows together with the row button.
    QVERIFY(scene.window.ui->call_CS_Mute->isChecked());
    QCOMPARE(scene.access.muteButtons()[0]->text(), QString("Muted"));
    QCOMPARE(scene.TakeLines(), QStringList { "/processing/output/1/mute=true" });
    QCOMPARE(updates, 0);
}

// Render counts show which plots an edit redraws. That has to be the plots concerned and no
// others.
void TestProcessorChannel::plotAxesAndGroups()
{
    ChannelScene scene("ALDREN 816");
    QVERIFY(scene.device);
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    // Indices 0 to 3 are the four large plots, and 4 + n is the overview plot of output n.
    const auto renders = [&] {
        QVector<int> counts;
        for (ZynPlot* plot : { ui->output1_2, ui->output2_2, ui->output3_2, ui->output4_2 })
            counts << plot->GetRenderCount();
        for (ZynPlot* plot : scene.access.overviewPlots())
            counts << plot->GetRenderCount();
        return counts;
    };
    // Gives the indices whose count moved between two snapshots, in rising order.
    const auto changed = [](const QVector<int>& before, const QVector<int>& after) {
        QVector<int> indices;
        for (int i = 0; i < before.size(); ++i)
            if (after[i] != before[i])
                indices << i;
        return indices;
    };

    // Single view: an edit of the current output draws its large plot.
    QVector<int> before = renders();
    ui->call_CS_HighPassFrequency->setValue(80.0);
    // The first large plot and the overview plot of output 0.
    QCOMPARE(changed(before, renders()), QVector<int>({ 0, 4 }));
    ZynPlot* large = ui->output1_2;
    // Thirteen labels starting at +180 with 0 in the middle, at index 6, are 30 degrees apart.
    QCOMPARE(large->GetAxis(3)->GetTickLabels().size(), 13);
    QCOMPARE(large->GetAxis(3)->GetTickLabels().first(), QString("+180") + QChar(176));
    QCOMPARE(large->GetAxis(3)->GetTickLabels()[6], QString("0") + QChar(176));
    QCOMPARE(large->GetAxis(0)->GetTickLabels().last(), QString(" 16k"));
    QCOMPARE(large->GetTrace("ProcessorAmplitude")->yData,
        scene.device->GetOutputMap()->FindChannel(0)->GetMagnitudeDb());
    // Large plots use a thicker pen than the overview plots, which also hide their axes.
    QCOMPARE(large->GetTrace("ProcessorAmplitude")->pen.width(), 2);
    QCOMPARE(scene.access.overviewPlots()[0]->GetTrace("ProcessorPhase")->pen.width(), 1);
    QVERIFY(!scene.access.overviewPlots()[0]->GetAxis(0)->IsVisible());

    // Another output, from outside the channel tab: only its overview plot.
    before = renders();
    // Output 8 is not the one shown, so no large plot may be redrawn.
    scene.window.UpdateAtmosphericCorrection(8);
    QCOMPARE(changed(before, renders()), QVector<int>({ 4 + 8 }));

    // Four-plot view: the group of four of output 6.
    ui->call_CS_MultipleChannelSelect->setChecked(true);
    scene.ShowOutput(5);
    // Taken after the switch of view and output, so drawing done by the switch is not counted as
    // the edit's.
    before = renders();
    ui->call_CS_HighPassFrequency->setValue(100.0);
    // Editing one output redraws its whole group: four large plots and the overview plots of
    // outputs 4 to 7.
    QCOMPARE(changed(before, renders()), QVector<int>({ 0, 1, 2, 3, 4 + 4, 4 + 5, 4 + 6, 4 + 7 }));
    // The smaller plots of this view carry 7 phase labels where the single large plot has 13.
    QCOMPARE(ui->output2_2->GetAxis(3)->GetTickLabels().size(), 7);
    // Output 5 is second in its group, so its curve belongs in the second plot.
    QCOMPARE(ui->output2_2->GetTrace("ProcessorPhase")->yData,
        scene.device->GetOutputMap()->FindChannel(5)->GetPhaseDeg());
}

// Compares the window's result with responses computed directly from a known environment, first
// with a project and then without one.
void TestProcessorChannel::atmosphericEnvironment()
{
    // The responses a configuration computes for 50 m of air.
    const auto response
        = [](ZynDeviceConfigurationSettings& device, const ZynProcessorEnvironment* environment) {
              ZynOutputChannelSettings* s = device.GetOutputMap()->FindChannel(0)->GetSettings();
              s->SetAtmosCorrectionDistance(50.0f);
              s->SetAtmosCorrectionEnabled(true);
              if (environment)
                  device.UpdateAtmosphericResponse(0, *environment);
              return device.GetOutputMap()->FindChannel(0)->GetAtmosphericResponse();
          };
    ZynProcessorEnvironment warm;
    warm.temperature = 30.0f;
    warm.relativeHumidity = 20.0f;
    // Two separate devices of the same type, so that the environment is the one difference between
    // the two references.
    auto defaults = CreateDeviceConfiguration("ALDREN 816", "R");
    auto warmReference = CreateDeviceConfiguration("ALDREN 816", "R");
    const ZynProcessorEnvironment standard;
    const auto atDefaults = response(*defaults, &standard);
    const auto atWarm = response(*warmReference, &warm);
    // If both references were equal, the comparisons below could not tell which environment the
    // window had used.
    QVERIFY(atDefaults != atWarm);

    // A project at 86 °F and 20 %.
    ChannelScene scene("ALDREN 816");
    ZynProjectSettings* settings = scene.project->GetSettings();
    settings->temperatureUnit = "Farenheit";
    // (86 - 32) x 5 / 9 is 30 °C, the temperature of the warm reference. A response equal to that
    // one shows that the unit was converted.
    settings->temperature = 86.0f;
    settings->relativeHumidity = 20.0f;
    response(*scene.device, nullptr);
    scene.window.UpdateAtmosphericCorrection(0);
    QCOMPARE(scene.device->GetOutputMap()->FindChannel(0)->GetAtmosphericResponse(), atWarm);

    // Without a project: 20 °C, 50 %, 1013.25 mbar.
    auto loose = CreateDeviceConfiguration("ALDREN 816", "L");
    response(*loose, nullptr);
    // Closed before the call, so that the window finds no project to read an environment from.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    // The window works on whatever device it holds, so the loose one is put in its place.
    scene.access.device() = loose.get();
    scene.window.UpdateAtmosphericCorrection(0);
    // The loose device is destroyed before the scene, which is declared earlier. Clearing the
    // pointer keeps the window from holding a dead device while it closes.
    scene.access.device() = nullptr;
    QCOMPARE(loose->GetOutputMap()->FindChannel(0)->GetAtmosphericResponse(), atDefaults);
}

QTEST_MAIN(TestProcessorChannel)
#include "tst_processorchannel.moc"
