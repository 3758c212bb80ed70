// The beam page of the column-loudspeaker processors: the layouts and their
// icons, the beam outputs' gain, delay units and mutes, the five-band beam
// equaliser with its handles, and the master controls, which change no
// output. Edits mark the project and the configuration (its predicted
// results no longer hold), and nothing is sent or reported as a processor
// update.
#include "ProcessorWindowFixture.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QSignalBlocker>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// Lies outside the plot area, where handles of bands that are off or do not exist are parked.
// Tests compare with this exact point.
const QPoint kHidden(-10, -10);

// One column processor "V", selected and populated.
struct BeamScene
{
    // Clears both modified flags once the processor has been added, so a flag found set later
    // comes from the test's own edits and not from the setup.
    explicit BeamScene(const QString& type)
        : project(fixture.CreateProject({ { type, "V" } }))
    {
        window.AddProcessor("V", true);
        device = access.device();
        access.populated() = true;
        if (project)
            project->SetModified(false);
        if (device)
            device->SetModified(false);
    }

    // These shortcuts do not check for null, so they may be used only with an output index the
    // processor has.
    ZynOutputChannel* Output(int index) const { return device->GetOutputMap()->FindChannel(index); }
    ZynOutputChannelSettings* Settings(int index) const { return Output(index)->GetSettings(); }
    ZynBeamSettings* Beam() const { return device->GetBeamSettings(); }
    void SelectOutput(int index) const { device->GetOutputMap()->SetSelectedOutput(index); }
    Ui_ZynProcessorSettings* ui() const { return window.ui; }

    // Members are built in the order declared: the fixture creates the project, and the access
    // object needs a finished window. Destruction runs the other way, so the window goes before
    // the fixture.
    ProcessorWindowFixture fixture;
    ZynProject* project = nullptr;
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
    ZynDeviceConfigurationSettings* device = nullptr;
};

// Counts processorUpdated, whose configuration pointer a signal spy cannot hold.
struct UpdateCounter
{
    // The lambda captures this object's address, which is why copying is deleted below: a copy
    // would hold the same connection while the count went on in the original.
    explicit UpdateCounter(ZynProcessorSettings& window)
        : connection(QObject::connect(&window, &ZynProcessorSettings::processorUpdated, &window,
            [this](ZynDeviceConfigurationSettings*, ZYN_CHANNEL_SETTINGS, int) { ++count; }))
    { }
    // Counters are declared after the scene and so end before its window. Without the disconnect,
    // a later signal would write to a counter that no longer exists.
    ~UpdateCounter() { QObject::disconnect(connection); }
    UpdateCounter(const UpdateCounter&) = delete;
    UpdateCounter& operator=(const UpdateCounter&) = delete;

    int count = 0;
    QMetaObject::Connection connection;
};

// Renders both icons at one size and compares the pixels, because separately loaded icons cannot
// be compared directly. The null check matters: with a wrong resource path and a button without an
// icon, two null images would compare as equal.
bool ShowsIcon(const QAbstractButton* button, const QString& resource)
{
    const QImage expected = QIcon(resource).pixmap(QSize(61, 121)).toImage();
    return !expected.isNull() && button->icon().pixmap(QSize(61, 121)).toImage() == expected;
}

} // namespace

// Each test opens its own BeamScene on a column type chosen for the layouts it offers: one beam
// only, one split, or two different splits.
class TestProcessorBeams : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void singleBeamColumn();
    void beamTypeButtons_data();
    void beamTypeButtons();
    void unknownStoredTypeLoadsAsLowerSplit();
    void angleAndSpreadPerBeam();
    void firstBeamControlsActOnTheUpperBeam();
    void delayUnitConversion();
    void beamBandSwitches();
    void beamBandwidthDrag();
    void masterControlsChangeNoOutput();
    void defaultParametricFrequencies();
};

void TestProcessorBeams::initTestCase()
{
    QVERIFY(ProcessorWindowFixture::Prepare());
}

// The second beam's controls are hidden on this column, except the lower mute, which stays in
// place but is disabled and reads "N/A".
void TestProcessorBeams::singleBeamColumn()
{
    BeamScene scene("VESK 32");
    Ui_ZynProcessorSettings* ui = scene.ui();
    QVERIFY(!ui->singleBeamBtn->isHidden());
    QVERIFY(ui->topSplitBtn->isHidden());
    QVERIFY(ui->bottomSplitBtn->isHidden());
    QVERIFY(ui->lowerBeamAngle->isHidden());
    QVERIFY(ui->dualBeamPlotPreview->isHidden());
    QVERIFY(ui->beam_channel_gain_2->isHidden());
    QCOMPARE(ui->BeamControlUpperMute->text(), QString("Single"));
    QCOMPARE(ui->BeamControlLowerMute->text(), QString("N/A"));
    QVERIFY(!ui->BeamControlLowerMute->isEnabled());
    QVERIFY(ShowsIcon(ui->singleBeamBtn, ":/Images/singleBeam.png"));
    QCOMPARE(ui->singleBeamBtn->iconSize(), QSize(61, 121));
}

void TestProcessorBeams::beamTypeButtons_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("button");
    // The stored layout is 0 for the single beam, 1 for the top split and 2 for the bottom split.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("icons"); // single, top split, bottom split ("" unchecked)
    const QString p = ":/Images/";
    // On this type the top split button shows the centre split images, and the empty third entry
    // leaves the bottom split button unchecked.
    QTest::newRow("VESK 64 split") << "VESK 64"
                                   << "topSplitBtn" << 1
                                   << QStringList { p + "singelBeamNotSelected.png", p + "centerSplit.png",
                                          "" };
    QTest::newRow("VESK 64 single") << "VESK 64"
                                    << "singleBeamBtn" << 0
                                    << QStringList { p + "singleBeam.png", p + "centerSplitNotSelected.png",
                                           "" };
    QTest::newRow("VESK 96 bottom split")
        << "VESK 96"
        << "bottomSplitBtn" << 2
        << QStringList { p + "singelBeamNotSelected.png", p + "topSplitNotSelected.png",
               p + "bottomSplitSelected.png" };
    QTest::newRow("VESK 96 top split") << "VESK 96"
                                       << "topSplitBtn" << 1
                                       << QStringList { p + "singelBeamNotSelected.png",
                                              p + "topSplitSelected.png", p + "bottomSplitNotSelected.png" };
    QTest::newRow("VESK 96 single") << "VESK 96"
                                    << "singleBeamBtn" << 0
                                    << QStringList { p + "singleBeam.png", p + "topSplitNotSelected.png",
                                           p + "bottomSplitNotSelected.png" };
}

// Clicks one layout button and checks all that depends on it: the stored type, which controls are
// shown, their texts and icons, and the signals sent to the rest of the program.
void TestProcessorBeams::beamTypeButtons()
{
    QFETCH(QString, type);
    QFETCH(QString, button);
    QFETCH(int, stored);
    QFETCH(QStringList, icons);
    BeamScene scene(type);
    Ui_ZynProcessorSettings* ui = scene.ui();
    // Start from the other layout, so that every click changes it.
    scene.Beam()->SetBeamControlType(stored == 0 ? 1 : 0);
    // Brings the window in line with the type just written to the model. The spies are created
    // afterwards, so their counts cover the click alone.
    scene.access.populate();
    QSignalSpy lines(&scene.window, &ZynProcessorSettings::updateVESKBeamLines);
    QSignalSpy maps(&scene.window, &ZynProcessorSettings::ClearModelViewPressureMap);
    QSignalSpy traces(&scene.window, &ZynProcessorSettings::ClearMeasurementLiveTrace);
    UpdateCounter updates(scene.window);
    // The beam mutes show the stored mute of the layout's first beam.
    const bool split = stored != 0;
    // Output 0 carries the single beam, 1 the upper and 2 the lower. The mute is set before the
    // click, so the button can show it only if the layout change reads it from the model.
    scene.Settings(split ? 1 : 0)->SetMuted(true);

    // The data row gives the button's object name, so renaming the widget in the form makes this
    // lookup return null.
    QPushButton* clicked = scene.window.findChild<QPushButton*>(button);
    QVERIFY(clicked);
    clicked->click();
    QCOMPARE(scene.Beam()->GetBeamControlType(), stored);
    QVERIFY(ui->BeamControlUpperMute->isChecked());
    // Just one output was muted, so the lower button must stay unchecked; showing the first beam's
    // mute on both would fail.
    QVERIFY(!ui->BeamControlLowerMute->isChecked());
    QCOMPARE(ui->lowerBeamAngle->isHidden(), !split);
    QCOMPARE(ui->lowerBeamLabel->isHidden(), !split);
    QCOMPARE(ui->dualBeamPlotPreview->isHidden(), !split);
    // The first processing row is for the single beam, and the next two replace it in a split.
    QCOMPARE(ui->outputProcessingChannel1_2->isHidden(), split);
    QCOMPARE(ui->outputProcessingChannel2_2->isHidden(), !split);
    QCOMPARE(ui->outputProcessingChannel3_2->isHidden(), !split);
    QCOMPARE(ui->beam_channel_gain_2->isHidden(), !split);
    QCOMPARE(ui->BeamControlLowerMute->isEnabled(), split);
    QCOMPARE(ui->BeamControlUpperMute->text(), QString(split ? "Upper" : "Single"));
    QCOMPARE(ui->singleBeamLabel->text(), QString(split ? "Upper Beam" : "Single Beam"));
    const QList<QPushButton*> buttons { ui->singleBeamBtn, ui->topSplitBtn, ui->bottomSplitBtn };
    for (int i = 0; i < buttons.size(); ++i) {
        if (!icons[i].isEmpty())
            QVERIFY2(ShowsIcon(buttons[i], icons[i]), qPrintable(buttons[i]->objectName() + " " + icons[i]));
    }
    // One click announces the change once to each listener, naming the processor, while
    // processorUpdated must not fire at all.
    QCOMPARE(lines.count(), 1);
    QCOMPARE(lines.first().first().toString(), QString("V"));
    QCOMPARE(maps.count(), 1);
    QCOMPARE(traces.count(), 1);
    QCOMPARE(updates.count, 0);
    QVERIFY(scene.project->IsModified());
    QVERIFY(scene.device->IsModified());
}

void TestProcessorBeams::unknownStoredTypeLoadsAsLowerSplit()
{
    BeamScene scene("VESK 96");
    QSignalSpy lines(&scene.window, &ZynProcessorSettings::updateVESKBeamLines);
    // 7 is none of the stored layouts 0 to 2. Loading it must fall back to the lower split and
    // also write 2 into the model.
    scene.window.LoadVESKSignalProcessor(ZYN_BEAM_TYPE(7));
    QCOMPARE(scene.Beam()->GetBeamControlType(), 2);
    // Loading a layout is not an edit by the user, so no beam lines are announced.
    QCOMPARE(lines.count(), 0);

    // A stored split comes back selected when the processor is shown again.
    scene.Beam()->SetBeamControlType(1);
    scene.access.populate();
    // The selection flag, the lower beam's controls and the icon must agree after the reload,
    // since each could be left over from the layout shown before.
    QVERIFY(scene.access.topSplitSelected());
    QVERIFY(!scene.ui()->lowerBeamAngle->isHidden());
    QVERIFY(ShowsIcon(scene.ui()->topSplitBtn, ":/Images/topSplitSelected.png"));
}

void TestProcessorBeams::angleAndSpreadPerBeam()
{
    BeamScene scene("VESK 64");
    QSignalSpy lines(&scene.window, &ZynProcessorSettings::updateVESKBeamLines);
    scene.ui()->lowerBeamAngle->setValue(-12.0);
    scene.ui()->singleBeamSpread->setValue(20.0);
    // The upper beam is entry 0 and the lower entry 1. The angle edit touches only entry 1 and the
    // spread edit only entry 0, so the other entries keep 0 and 5.
    QCOMPARE(scene.Beam()->GetBeamAngles(), QList<double>({ 0.0, -12.0 }));
    QCOMPARE(scene.Beam()->GetBeamSpreads(), QList<double>({ 20.0, 5.0 }));
    // Each of the two edits announces the beam lines once and, as checked below, leaves one edit
    // mark.
    QCOMPARE(lines.count(), 2);
    QVERIFY(scene.project->IsModified());
    QVERIFY(scene.device->IsModified());
    QCOMPARE(scene.access.editMarks(), 2);

    // A beam index outside the two beams changes nothing.
    scene.ui()->lowerBeamAngle->setProperty("BeamControlAngleNo", 2);
    // The dynamic property tells the handler which entry to write. Set to 2, it points past the
    // two-entry list, so the value must be dropped and not stored elsewhere.
    scene.ui()->lowerBeamAngle->setValue(7.0);
    QCOMPARE(scene.Beam()->GetBeamAngles(), QList<double>({ 0.0, -12.0 }));
}

void TestProcessorBeams::firstBeamControlsActOnTheUpperBeam()
{
    BeamScene scene("VESK 64");
    scene.ui()->topSplitBtn->click();
    UpdateCounter updates(scene.window);
    // The lower beam's gain before any edit, used to prove that the first gain box leaves it
    // alone.
    const float lowerGain = scene.Settings(2)->GetGain();

    // Selects the lower beam's output on purpose: the first gain box must still write to output 1
    // and not to the selected one.
    scene.SelectOutput(2);
    scene.ui()->beam_channel_gain->setValue(-6.5);
    QCOMPARE(scene.Settings(1)->GetGain(), -6.5f);
    QCOMPARE(scene.Settings(2)->GetGain(), lowerGain);
    QCOMPARE(scene.ui()->beam_channel_gain->value(), -6.5);

    // The second beam's controls act on output 2 whatever is shown.
    scene.SelectOutput(1);
    scene.ui()->beam_channel_gain_2->setValue(-3.0);
    QCOMPARE(scene.Settings(2)->GetGain(), -3.0f);
    QCOMPARE(scene.Settings(1)->GetGain(), -6.5f);
    scene.ui()->beamParametricMute2->click();
    QVERIFY(scene.Settings(2)->GetMuted());
    QVERIFY(!scene.Settings(1)->GetMuted());
    // The lower beam has two mute buttons for one stored state, so clicking one has to update the
    // other.
    QVERIFY(scene.ui()->BeamControlLowerMute->isChecked());
    QCOMPARE(scene.ui()->beamParametricMute2->text(), QString("Muted"));

    // Gain and mute edits mark the project and the device but raise no processor update.
    QCOMPARE(updates.count, 0);
    QVERIFY(scene.project->IsModified());
    QVERIFY(scene.device->IsModified());
}

// Changing the unit converts the stored delay as well as the box, at 48 samples to the
// millisecond: 10 ms becomes 480 samples.
void TestProcessorBeams::delayUnitConversion()
{
    BeamScene scene("VESK 32");
    Ui_ZynProcessorSettings* ui = scene.ui();
    ZynDoubleSpinBox* delay = ui->beam_channel_delay;
    ZynOutputChannelSettings* settings = scene.Settings(0);
    QCOMPARE(settings->GetDelayUnit(), QString("milliseconds"));
    delay->setValue(10.0);
    QCOMPARE(settings->GetDelay(), 10.0f);

    ui->BeamDelayTime->setCurrentText("samples (48kHz)");
    QCOMPARE(settings->GetDelayUnit(), QString("samples (48kHz)"));
    QCOMPARE(delay->value(), 480.0);
    QCOMPARE(settings->GetDelay(), 480.0f);
    // Samples are whole numbers, so the box drops its decimals and steps by 1.
    QCOMPARE(delay->decimals(), 0);
    QCOMPARE(delay->singleStep(), 1.0);

    ui->BeamDelayTime->setCurrentText("milliseconds");
    delay->setValue(400.0);
    // Beyond the millisecond maximum of 500: the samples range must be in place first.
    ui->BeamDelayTime->setCurrentText("samples (48kHz)");
    // 400 ms times 48 gives 19200. With the millisecond limit still in force, the box would have
    // cut this to 500.
    QCOMPARE(delay->value(), 19200.0);
    QCOMPARE(settings->GetDelay(), 19200.0f);

    ui->BeamDelayTime->setCurrentText("milliseconds");
    // The way back divides by 48, and 19200 returns to exactly 400, inside the restored maximum of
    // 500.
    QCOMPARE(settings->GetDelay(), 400.0f);
    QCOMPARE(delay->decimals(), 2);
    QCOMPARE(delay->maximum(), 500.0);
    QVERIFY(scene.device->IsModified());
}

void TestProcessorBeams::beamBandSwitches()
{
    BeamScene scene("VESK 32");
    Ui_ZynProcessorSettings* ui = scene.ui();
    ui->secondwidgetTabs_5->setCurrentIndex(0);
    QPushButton* selectAll = ui->beamParametricSelectAllButton_4;
    // Fixes the starting state, so the click is sure to switch the button on, whatever the
    // defaults were.
    selectAll->setChecked(false);
    selectAll->click();
    ZynParametricEqSettings* parametric = scene.Output(0)->GetParametric();
    QCOMPARE(parametric->GetBandEnabled().mid(0, 5), QVector<bool>(5, true));
    QCOMPARE(selectAll->text(), QString(">>>"));
    // Selecting all bands left marks of its own; the later check counts from here.
    const int marks = scene.access.editMarks();

    // Index 1 in the button list and in the model is band 2, whereas the plot's handles are keyed
    // by the band number.
    QPushButton* second = scene.access.beamParametricEnableButtons()[1];
    second->click();
    QVERIFY(!parametric->GetBandEnabled()[1]);
    QCOMPARE(second->text(), QString("2 Bypassed"));
    // A single bypassed band ends the "all selected" state, and the button's text, its check mark
    // and the stored flag must change together.
    QCOMPARE(selectAll->text(), QString("<<<"));
    QVERIFY(!selectAll->isChecked());
    QVERIFY(!parametric->GetSelectAllEnabled());
    QCOMPARE(scene.access.editMarks(), marks + 1);
    // Bypassing the band also moves its handle off the plot, so it can no longer be dragged.
    QCOMPARE(ui->beamOutput_1->parametricHandles.value(2), kHidden);
    QCOMPARE(scene.access.handleMode(ui->beamOutput_1), QString("PARAMETRIC"));

    second->click();
    QCOMPARE(second->text(), QString("2 Enabled"));
    // Enabling the one missing band completes the set, so the select-all button returns to its
    // checked state without being clicked.
    QCOMPARE(selectAll->text(), QString(">>>"));
    QVERIFY(selectAll->isChecked());
    QVERIFY(parametric->GetSelectAllEnabled());
    for (QPushButton* button : scene.access.beamParametricEnableButtons())
        QVERIFY(button->isChecked());

    // The frequency box edits its band and moves the band's handle.
    scene.access.beamParametricFreqBoxes()[0]->setValue(100.0);
    QCOMPARE(parametric->GetBandFrequencies()[0], 100.0f);
    ZynPlot* plot = ui->beamOutput_1;
    // Handle positions are whole pixels, so the expected position is truncated in the same way
    // before the comparison.
    QCOMPARE(plot->parametricHandles.value(1).x(), int(plot->TransformX(100.0f)));
    QCOMPARE(plot->bandwidths.size(), 5);
    // The beam equaliser has five bands; a handle numbered 6 must stay parked.
    QCOMPARE(plot->parametricHandles.value(6), kHidden);
}

void TestProcessorBeams::beamBandwidthDrag()
{
    BeamScene scene("VESK 32");
    const double centre = scene.access.beamParametricFreqBoxes()[0]->value();
    // The drag is worked out as a ratio to the centre frequency, so a centre of 0 would make the
    // next step meaningless.
    QVERIFY(centre > 0.0);
    // Places the edge half an octave above the centre. With a centre of 100 the edges are about
    // 70.7 and 141.4, a ratio of 2, which is a bandwidth of one octave.
    emit scene.ui()->beamOutput_1->ChangeBWParm(1, float(centre * std::sqrt(2.0)));
    QCOMPARE(scene.ui()->beamBandwidthValue1->value(), 1.00);
    // The signal comes from the second plot, yet on this single-beam column it must edit output 0.
    // Band 2 is entry 1 in the model.
    emit scene.ui()->beamOutput_2->FreqGainChangedParametric(2, 250.0f, -3.0f);
    QCOMPARE(scene.Output(0)->GetParametric()->GetBandFrequencies()[1], 250.0f);
    QCOMPARE(scene.Output(0)->GetParametric()->GetBandGains()[1], -3.0f);
}

void TestProcessorBeams::masterControlsChangeNoOutput()
{
    BeamScene scene("VESK 64");
    Ui_ZynProcessorSettings* ui = scene.ui();
    UpdateCounter updates(scene.window);
    // Captures gain, mute and polarity of each output as text, so one list comparison covers them
    // all and a failure shows the differing output.
    const auto outputs = [&scene]() {
        QStringList state;
        for (int i = 0; i < scene.device->GetOutputMap()->GetChannelCount(); ++i) {
            const ZynOutputChannelSettings* settings = scene.Settings(i);
            state << QString("%1 %2 %3")
                         .arg(settings->GetGain())
                         .arg(settings->GetMuted())
                         .arg(settings->GetPolarity());
        }
        return state;
    };
    const QStringList before = outputs();

    ui->beamMasterGain->setValue(-10.0);
    // setChecked prepares the state opposite to the wanted one, and the click then flips it:
    // polarity ends unchecked, stored as false and shown as "Reversed".
    ui->beamPolarity->setChecked(true);
    ui->beamPolarity->click();
    // The same approach in the other direction: from unchecked, the click leaves the mute on.
    ui->beamMasterMute->setChecked(false);
    ui->beamMasterMute->click();

    QCOMPARE(scene.Beam()->GetMasterGain(), -10.0f);
    QVERIFY(!scene.Beam()->GetMasterPolarity());
    QCOMPARE(ui->beamPolarity->text(), QString("Reversed"));
    QVERIFY(scene.Beam()->GetMasterMuted());
    QCOMPARE(ui->beamMasterMute->text(), QString("Muted"));
    // The master values are kept in the beam settings alone and must not be worked into the
    // outputs' own gain, mute or polarity.
    QCOMPARE(outputs(), before);
    QCOMPARE(updates.count, 0);
    QVERIFY(scene.device->IsModified());
    QVERIFY(scene.project->IsModified());
}

void TestProcessorBeams::defaultParametricFrequencies()
{
    BeamScene column("VESK 32");
    QCOMPARE(column.access.defaultParametricFrequencies(), QVector<float>({ 32, 125, 500, 2000, 8000 }));
    // Adds a second processor of another kind to the same window. The list of defaults must follow
    // the newly selected one: five bands for the column, ten for this type.
    column.project->AddSignalProcessor("ALDREN 816", "A");
    column.window.AddProcessor("A", true);
    QCOMPARE(column.access.defaultParametricFrequencies(),
        QVector<float>({ 32, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000 }));
}

// This test is a program of its own; it cannot be linked together with another source that also
// uses QTEST_MAIN.
QTEST_MAIN(TestProcessorBeams)
#include "tst_processorbeams.moc"
