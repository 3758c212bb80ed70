// The filter handles of the output plot: which handles each sub-tab puts on
// output1_2 and where, what the four-plot view clears, how a drag reaches
// the matching control (and through its slot the model and a connected
// ALDREN device), and which plateau a press on a shaping plot picks.
#include "ProcessorWindowFixture.h"

#include "LinkedProcessorScene.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/network/ZynAldrenNode.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A handle that is not drawn is parked at this point instead of being removed, so its key stays in
// the map and the numbering of the others does not shift.
const QPoint kHidden(-10, -10);
// The drawers go by button captions, not by checked states, so the tests switch an equalization on
// by writing this text.
const QString kEqualizationEnabled = QStringLiteral("Equalization\n Enabled");

// One processor "P" of a type, selected, populated and shown at a size on
// which the plot's axes have room.
struct HandleScene : LinkedProcessorScene
{
    // The size is set before the window is shown, so that At() already works with axes of the
    // final size.
    explicit HandleScene(const QString& type)
        : LinkedProcessorScene(type)
    {
        window.resize(1600, 1000);
        window.show();
    }
    // Shows a sub-tab; its change redraws the handles.
    void ShowSubTab(int index)
    {
        // Selecting the tab that is already current emits no change, so the redraw is also asked
        // for directly.
        ui()->secondwidgetTabs_2->setCurrentIndex(index);
        window.UpdatePlotHandles(true);
    }
    // Channel index 0 is output 1, the number that appears in the lines sent to the device.
    ZynOutputChannel* Shown() const { return device->GetOutputMap()->FindChannel(0); }
    ZynPlot* plot() const { return window.ui->output1_2; }
    QPoint At(double frequency, double gain) const
    {
        // The cast cuts off the fraction, so 100.7 becomes 100 and not 101. Handle positions are
        // compared exactly, and rounding here would put some of them a pixel off.
        return QPoint(int(plot()->TransformX(float(frequency))), int(plot()->TransformY(float(gain))));
    }
};

void SetBlocked(ZynDoubleSpinBox* box, double value)
{
    // Blocked until the function returns, so the box takes the value without its slots running.
    // The tests can prepare several boxes and then redraw once.
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

// Corner frequencies and plateau gains of the shaping page, without their slots.
void SetShaping(HandleScene& scene, const QList<double>& corners, const QList<double>& gains)
{
    // Either list may be shorter than its bank, and the remaining boxes then keep their values.
    // There is one gain more than there are corners, since n corners separate n + 1 plateaus: the
    // Clarivex test passes three and four.
    for (int i = 0; i < corners.size(); ++i)
        SetBlocked(scene.access.shapeFreqBoxes()[std::size_t(i)], corners[i]);
    for (int i = 0; i < gains.size(); ++i)
        SetBlocked(scene.access.shapeGainBoxes()[std::size_t(i)], gains[i]);
}

void Press(HandleScene& scene, QPoint position)
{
    // The plot's signal is emitted directly, without going through the window system. The event
    // lives on the stack and is valid only until this function returns.
    QMouseEvent event(QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    emit scene.plot()->GetGainHandlesActiveNode(&event);
}

using BoxOf = std::function<ZynDoubleSpinBox*(HandleScene&)>;
using Drag = std::function<void(ZynPlot*)>;

} // namespace

// Test data columns travel through QVariant, which needs both function types registered. The macro
// specialises a global Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(BoxOf)
Q_DECLARE_METATYPE(Drag)

class TestProcessorHandles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void bandwidthDragSetsOctaves();
    void parametricDragSendsOneLinePerValue();
    void parametricHandles_data();
    void parametricHandles();
    void fourPlotViewClearsTheOutputPlot();
    void clarivexHandles();
    void dragsSetTheOneBasedBox_data();
    void dragsSetTheOneBasedBox();
    void plateauPress();
};

void TestProcessorHandles::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so none of them runs without its
    // preparation.
    QVERIFY(ProcessorWindowFixture::Prepare());
}

void TestProcessorHandles::bandwidthDragSetsOctaves()
{
    HandleScene scene("ALDREN 816");
    const double centre = scene.access.parametricFreqBoxes()[0]->value();
    // The bandwidth comes from the ratio of the dragged frequency to the centre, so a centre of
    // zero would make both drags below meaningless.
    QVERIFY(centre > 0.0);
    // The dragged edge is mirrored around the centre, so the width is twice the distance in
    // octaves: a factor of sqrt(2) is half an octave to each side, one octave in all.
    emit scene.plot()->ChangeBWParm(1, float(centre * std::sqrt(2.0)));
    QCOMPARE(scene.ui()->bandwidthValue1->value(), 1.00);
    // The signal counts bands from one and the model from zero, so band 1 is found at index 0.
    // Checking both box and model shows that the drag went through the box's slot.
    QCOMPARE(scene.Shown()->GetParametric()->GetBandwidths()[0], 1.0f);

    // A whole octave above: two octaves wide; the other bands keep theirs.
    const double second = scene.ui()->bandwidthValue2->value();
    emit scene.plot()->ChangeBWParm(1, float(centre * 2.0));
    QCOMPARE(scene.ui()->bandwidthValue1->value(), 2.00);
    QCOMPARE(scene.ui()->bandwidthValue2->value(), second);
}

void TestProcessorHandles::parametricDragSendsOneLinePerValue()
{
    HandleScene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    // One signal carries both values of band 3, which lives at index 2 in the box bank and in the
    // model.
    emit scene.plot()->FreqGainChangedParametric(3, 1000.0f, 6.0f);

    QCOMPARE(scene.access.parametricFreqBoxes()[2]->value(), 1000.0);
    QCOMPARE(scene.ui()->gainValue3->value(), 6.0);
    const ZynParametricEqSettings* parametric = scene.Shown()->GetParametric();
    QCOMPARE(parametric->GetBandFrequencies()[2], 1000.0f);
    QCOMPARE(parametric->GetBandGains()[2], 6.0f);
    const QStringList sent = scene.Sent(2);
    QCOMPARE(sent.count("/processing/output/1/eq/3/frequency=1000"), 1);
    QCOMPARE(sent.count("/processing/output/1/eq/3/gain=6"), 1);
    // Together with the two counts this rules out any further line: setting the gain must not send
    // the frequency again, nor the other way round.
    QCOMPARE(sent.size(), 2);
}

// The second column is the number of bands the type draws. The form has ten band columns for
// either type.
void TestProcessorHandles::parametricHandles_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("drawn");
    QTest::newRow("ALDREN 816: ten bands") << "ALDREN 816" << 10;
    QTest::newRow("Ostrel 616 AES: five bands") << "Ostrel 616 AES" << 5;
}

void TestProcessorHandles::parametricHandles()
{
    QFETCH(QString, type);
    QFETCH(int, drawn);
    HandleScene scene(type);
    // The section, its equalization and each band have a caption of their own, and all of them are
    // set to enabled so that a hidden handle has only the cause the test gives it.
    scene.ui()->call_CS_ParametricEnabled->setText("Parametric\n Enabled");
    scene.ui()->parametricEqualizationEnabledButton->setText(kEqualizationEnabled);
    // All ten bands are enabled for the five-band type as well, so bands 6 to 10 can be hidden
    // there only because of the type.
    for (int band = 0; band < 10; ++band)
        scene.access.parametricEnableButtons()[std::size_t(band)]->setText(
            QString("%1 Enabled").arg(band + 1));
    // Band 3 at the lowest frequency that gets no handle, band 4 switched off.
    SetBlocked(scene.access.parametricFreqBoxes()[2], 11.9);
    // A value of its own, by which band 3 is recognised in the bandwidth list further down.
    SetBlocked(scene.ui()->bandwidthValue3, 0.7);
    scene.access.parametricEnableButtons()[3]->setText("4 Bypassed");
    SetBlocked(scene.access.parametricFreqBoxes()[0], 250.0);
    SetBlocked(scene.ui()->gainValue1, -4.0);
    // A leftover from another sub-tab, planted to show that drawing the parametric handles clears
    // the Velform ones.
    scene.plot()->velformFreqHandles[1] = QPoint(5, 5);
    scene.ShowSubTab(1);

    ZynPlot* plot = scene.plot();
    QCOMPARE(scene.access.handleMode(plot), QString("PARAMETRIC"));
    QCOMPARE(plot->parametricHandles.value(1), scene.At(250.0, -4.0));
    // value() returns the point (0, 0) for a missing key, which differs from kHidden, so this
    // passes only if the entry exists and is parked.
    QCOMPARE(plot->parametricHandles.value(3), kHidden);
    QCOMPARE(plot->parametricHandles.value(4), kHidden);
    QVERIFY(plot->parametricHandles.value(5) != kHidden);
    // For the ten-band type the loop does not run. For the five-band type it covers bands 6 to 10.
    for (int band = drawn + 1; band <= 10; ++band)
        QCOMPARE(plot->parametricHandles.value(band), kHidden);
    QCOMPARE(plot->parametricHandles.size(), 10);
    // One bandwidth per drawn band, hidden ones too, in band order.
    QCOMPARE(plot->bandwidths.size(), drawn);
    // The handles are keyed from one but the bandwidths are a list from zero, so index 2 is band
    // 3, whose handle is hidden.
    QCOMPARE(plot->bandwidths[2], 0.7f);
    QVERIFY(plot->velformFreqHandles.isEmpty());

    // Parametric bypassed: no handles.
    scene.ui()->call_CS_ParametricEnabled->setText("Parametric\n Bypassed");
    // Changing a caption does not redraw by itself. With the whole section bypassed the maps are
    // emptied and the mode is reset, unlike a single band, which is only parked at kHidden.
    scene.window.UpdatePlotHandles(true);
    QVERIFY(plot->parametricHandles.isEmpty());
    QVERIFY(plot->bandwidths.isEmpty());
    QCOMPARE(scene.access.handleMode(plot), QString());
}

void TestProcessorHandles::fourPlotViewClearsTheOutputPlot()
{
    HandleScene scene("ALDREN 816");
    ZynPlot* plot = scene.plot();
    Ui_ZynProcessorSettings* ui = scene.ui();
    // Each sub-tab gets its captions set to enabled first, so that handles missing later can be
    // put down to the four-plot view and not to a bypass.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { ui->call_CS_EqualizationEnabled,
             ui->parametricEqualizationEnabledButton, ui->velformEqualizationEnabled, ui->eqEnableAllPass_2 })
        button->setText(kEqualizationEnabled);
    ui->velformBtn->setText("Velform\n Enabled");
    ui->call_CS_ParametricEnabled->setText("Parametric\n Enabled");
    ui->allPassEnabledButton->setText("All Pass\n Enabled");
    // Despite the button names, checked means that the filter is in use: the checked high pass
    // gets a handle and the unchecked low pass is hidden.
    ui->call_CS_HighPassBypassed->setChecked(true);
    ui->call_CS_LowPassBypassed->setChecked(false);
    SetBlocked(ui->call_CS_HighPassFrequency, 80.0);
    SetShaping(scene, { 100.0, 400.0, 1600.0, 6400.0 }, { 1.0, 2.0, 3.0, 4.0, 5.0 });

    // Single view: the high pass drawn, the low pass hidden; Velform plateaus from 12.5 Hz to 19900 Hz.
    scene.ShowSubTab(0);
    QCOMPARE(plot->channelSettingsHandles.value(1), scene.At(80.0, 0.0));
    QCOMPARE(plot->channelSettingsHandles.value(2), kHidden);
    QCOMPARE(scene.access.handleMode(plot), QString("CHANNEL_SETTINGS"));
    scene.ShowSubTab(2);
    QCOMPARE(scene.access.handleMode(plot), QString("Velform"));
    QCOMPARE(plot->velformFreqHandles.value(2), scene.At(400.0, 0.0));
    // Gain handles sit on a corner at the level of a neighbouring plateau: 7 is at corner 2 with
    // the gain above it (3.0), 12 at corner 4 with the gain below it (4.0).
    QCOMPARE(plot->velformGainHandles.value(7), scene.At(400.0, 3.0));
    QCOMPARE(plot->velformGainHandles.value(12), scene.At(6400.0, 4.0));
    // Plateau p has key 12 + p, so 13 is the first and 17 the fifth. Inner plateaus run from
    // corner to corner, as 16 does from 1600 Hz, and the outer two end at the fixed limits.
    QCOMPARE(plot->velformLevelStarts.value(13), scene.At(12.5, 1.0));
    QCOMPARE(plot->velformLevelEnds.value(13), scene.At(100.0, 1.0));
    QCOMPARE(plot->velformLevelStarts.value(16), scene.At(1600.0, 4.0));
    QCOMPARE(plot->velformLevelEnds.value(17), scene.At(19900.0, 5.0));
    // Copies of the plateaus as drawn in the single view, to be compared after the four-plot view
    // has had its turn.
    const QMap<int, QPoint> starts = plot->velformLevelStarts;
    const QMap<int, QPoint> ends = plot->velformLevelEnds;
    QCOMPARE(starts.size(), 5);

    // From here on the same sub-tabs are shown again in the four-plot view. Each drawer has to
    // empty its own maps, so each sub-tab is visited in turn.
    ui->call_CS_MultipleChannelSelect->setChecked(true);
    scene.ShowSubTab(0);
    QVERIFY(plot->channelSettingsHandles.isEmpty());
    QCOMPARE(scene.access.handleMode(plot), QString());
    scene.ShowSubTab(1);
    QVERIFY(plot->parametricHandles.isEmpty());
    QVERIFY(plot->bandwidths.isEmpty());
    QCOMPARE(scene.access.handleMode(plot), QString());
    scene.ShowSubTab(2);
    QVERIFY(plot->velformFreqHandles.isEmpty());
    QVERIFY(plot->velformGainHandles.isEmpty());
    QCOMPARE(scene.access.handleMode(plot), QString());
    // The plateaus are overwritten by a draw, never cleared.
    QCOMPARE(plot->velformLevelStarts, starts);
    QCOMPARE(plot->velformLevelEnds, ends);
    // The all-pass drawer keeps its mode while it clears.
    plot->allPassHandles[1] = QPoint(3, 3);
    // This sub-tab has not been shown before, so without the planted handle the map could be empty
    // without having been cleared.
    scene.ShowSubTab(3);
    QVERIFY(plot->allPassHandles.isEmpty());
    QCOMPARE(scene.access.handleMode(plot), QString("AllPass"));
}

void TestProcessorHandles::clarivexHandles()
{
    HandleScene scene("Marrick 616");
    Ui_ZynProcessorSettings* ui = scene.ui();
    ZynPlot* plot = scene.plot();
    // On this device type velformBtn carries a "Clarivex" caption, and the shaping page has three
    // corners and four plateaus.
    ui->velformEqualizationEnabled->setText(kEqualizationEnabled);
    ui->velformBtn->setText("Clarivex\n Enabled");
    for (int band = 0; band < 3; ++band)
        scene.access.parametricEnableButtons()[std::size_t(band)]->setText(
            QString("%1 Enabled").arg(band + 1));
    SetShaping(scene, { 200.0, 800.0, 3200.0 }, { 1.0, 2.0, 3.0, 4.0 });
    QCOMPARE(ui->secondwidgetTabs_2->tabText(2), QString("Clarivex"));

    // Output 1 in a PELTO array with mid shaping: only the top plateau.
    ZynProcessorArray* array = scene.device->GetProcessorArray(0);
    QVERIFY(array);
    // Both calls matter: the output must belong to the array, and the array's correction must be
    // on, before the lower plateaus disappear.
    array->SetChannel(0, true);
    array->SetCorrectionStatus(true);
    scene.ShowSubTab(2);
    QCOMPARE(scene.access.handleMode(plot), QString("Clarivex"));
    for (int corner = 1; corner <= 3; ++corner)
        QCOMPARE(plot->velformFreqHandles.value(corner), kHidden);
    // Two gain handles for each of the three corners, keys 5 to 10, all parked.
    for (int step = 5; step <= 10; ++step)
        QCOMPARE(plot->velformGainHandles.value(step), kHidden);
    for (int plateau = 13; plateau <= 15; ++plateau) {
        QCOMPARE(plot->velformLevelStarts.value(plateau), kHidden);
        QCOMPARE(plot->velformLevelEnds.value(plateau), kHidden);
    }
    // Plateau 4 starts at the last corner and ends at the upper limit, so it remains although that
    // corner's own handle is hidden.
    QCOMPARE(plot->velformLevelStarts.value(16), scene.At(3200.0, 4.0));
    QCOMPARE(plot->velformLevelEnds.value(16), scene.At(19900.0, 4.0));

    // Without the mid shaping the corners follow the parametric band buttons.
    array->SetCorrectionStatus(false);
    // A real click this time, which has to change the caption too, because the drawer reads the
    // caption to decide whether corner 2 is shown.
    scene.access.parametricEnableButtons()[1]->click();
    QCOMPARE(scene.access.parametricEnableButtons()[1]->text(), QString("2 Bypassed"));
    scene.window.UpdatePlotHandles(true);
    QCOMPARE(plot->velformFreqHandles.value(1), scene.At(200.0, 0.0));
    QCOMPARE(plot->velformFreqHandles.value(2), kHidden);
    QCOMPARE(plot->velformFreqHandles.value(3), scene.At(3200.0, 0.0));
    QCOMPARE(plot->velformGainHandles.value(10), scene.At(3200.0, 4.0));
    // Only the corner handle of band 2 is hidden. Plateau 3 is still drawn up to corner 3 at its
    // own gain.
    QCOMPARE(plot->velformLevelEnds.value(15), scene.At(3200.0, 3.0));

    // The Clarivex plot is drawn even when the caller asks for no drawing.
    plot->velformFreqHandles.clear();
    // The map was emptied just before, so the handle checked next can only come from this call.
    scene.window.UpdatePlotHandles(false);
    QCOMPARE(plot->velformFreqHandles.value(1), scene.At(200.0, 0.0));
}

// Each row pairs a drag signal with the one box it must reach. The order of arguments differs
// between the signals: the Product Int and All Pass ones take the value first, the Velform ones
// the number first. A swap would still compile, because int and float convert into each other.
void TestProcessorHandles::dragsSetTheOneBasedBox_data()
{
    QTest::addColumn<Drag>("drag");
    QTest::addColumn<BoxOf>("box");
    QTest::addColumn<double>("value");
    // Wraps a pointer to a form member so that the box is looked up only when the row runs. No
    // scene exists yet while the table is being built.
    const auto ui
        = [](auto member) { return BoxOf([member](HandleScene& scene) { return scene.ui()->*member; }); };
    QTest::newRow("product-integration frequency 3")
        << Drag([](ZynPlot* plot) { emit plot->FreqChangedDelayInt(500.0f, 3); })
        << BoxOf([](HandleScene& scene) { return scene.access.allPassFreqBoxes()[2]; }) << 500.0;
    // The highest band of the bank: number 14 must end up at index 13.
    QTest::newRow("product-integration Q 14")
        << Drag([](ZynPlot* plot) { emit plot->ChangeQnodeDelayInt(2.5f, 14); })
        << BoxOf([](HandleScene& scene) { return scene.access.allPassQBoxes()[13]; }) << 2.5;
    QTest::newRow("all-pass frequency 3")
        << Drag([](ZynPlot* plot) { emit plot->FreqChangedAllPass(700.0f, 3); })
        << BoxOf([](HandleScene& scene) { return scene.access.newAllPassFreqBoxes()[2]; }) << 700.0;
    QTest::newRow("all-pass Q 1") << Drag([](ZynPlot* plot) {
        emit plot->ChangeQnodeAllPass(3.5f, 1);
    }) << BoxOf([](HandleScene& scene) { return scene.access.newAllPassQBoxes()[0]; })
                                  << 3.5;
    QTest::newRow("Velform corner 2") << Drag([](ZynPlot* plot) { emit plot->FreqChangedVelform(2, 450.0f); })
                                      << ui(&Ui_ZynProcessorSettings::shapeFreq2) << 450.0;
    QTest::newRow("Velform gain 5") << Drag([](ZynPlot* plot) { emit plot->GainChangedVelform(5, -2.5f); })
                                    << ui(&Ui_ZynProcessorSettings::shapeGain5) << -2.5;
    // Signals without a number belong to filters that have a single box for the value.
    QTest::newRow("high pass") << Drag(
        [](ZynPlot* plot) { emit plot->HighFreqChangedChannelSettings(90.0f); })
                               << ui(&Ui_ZynProcessorSettings::call_CS_HighPassFrequency) << 90.0;
    QTest::newRow("low pass") << Drag(
        [](ZynPlot* plot) { emit plot->LowFreqChangedChannelSettings(9000.0f); })
                              << ui(&Ui_ZynProcessorSettings::call_CS_LowPassFrequency) << 9000.0;
    QTest::newRow("low-mid frequency") << Drag([](ZynPlot* plot) { emit plot->FreqChangedLowMid(320.0f); })
                                       << ui(&Ui_ZynProcessorSettings::LMBCFreq) << 320.0;
    QTest::newRow("low-mid Q") << Drag([](ZynPlot* plot) { emit plot->ChangeQnodeLowMid(4.0f); })
                               << ui(&Ui_ZynProcessorSettings::LMBCQ) << 4.0;
}

void TestProcessorHandles::dragsSetTheOneBasedBox()
{
    QFETCH(Drag, drag);
    QFETCH(BoxOf, box);
    QFETCH(double, value);
    HandleScene scene("ALDREN 816");
    drag(scene.plot());
    // The signals carry floats, but the values in the table are exactly representable, so the
    // comparison with a double holds.
    QCOMPARE(box(scene)->value(), value);

    // Band numbers outside the banks reach no box.
    const double third = scene.access.allPassFreqBoxes()[2]->value();
    // Just past the ends of each bank: 0 and 15 for fourteen bands, 4 for three, 11 for ten. Such
    // numbers must be dropped before they are used as an index, and 600 must not turn up in box 3.
    emit scene.plot()->FreqChangedDelayInt(600.0f, 0);
    emit scene.plot()->FreqChangedDelayInt(600.0f, 15);
    emit scene.plot()->FreqChangedAllPass(600.0f, 4);
    emit scene.plot()->FreqGainChangedParametric(11, 600.0f, 1.0f);
    QCOMPARE(scene.access.allPassFreqBoxes()[2]->value(), third);
}

void TestProcessorHandles::plateauPress()
{
    HandleScene scene("ALDREN 816");
    // The output processing page, laid out at the window's size.
    scene.ui()->deviceConfigTabWidget->setCurrentIndex(3);
    scene.ui()->secondwidgetTabs_2->setCurrentIndex(2);
    // Lets the page take its final size before any pixel position is worked out. Positions from an
    // earlier layout would make the presses land elsewhere.
    QCoreApplication::processEvents();
    SetShaping(scene, { 100.0, 400.0, 1600.0, 6400.0 }, { 0.0, 3.0, -3.0, 6.0, -6.0 });
    const auto x = [&scene](double frequency) { return scene.At(frequency, 0.0).x(); };
    // Only the vertical part is used, so the frequency given to At() does not matter.
    const auto y = [&scene](double gain) { return scene.At(0.0, gain).y(); };
    // These two checks guard the presses below: the corners must be far enough apart for the
    // midpoint to be near neither, and one decibel must span enough pixels for a press 1 dB off to
    // miss the plateau.
    QVERIFY(x(400.0) - x(100.0) > 40);
    QVERIFY(y(2.5) - y(3.5) > 4);

    ZynPlot* plot = scene.plot();
    // No handle has this number, the highest being 17, so an unchanged 99 shows that a press
    // picked nothing.
    plot->activeHandle = 99;
    // The midpoint is taken in pixels, not in hertz, so it stays equally far from both corners
    // whatever the scale of the axis.
    const int betweenFirstCorners = (x(100.0) + x(400.0)) / 2;
    Press(scene, QPoint(betweenFirstCorners, y(4.0)));
    QCOMPARE(plot->activeHandle, 99);
    // A null event must be ignored and leave the active handle alone.
    emit plot->GetGainHandlesActiveNode(nullptr);
    QCOMPARE(plot->activeHandle, 99);

    // Between 100 and 400 Hz at 3 dB lies plateau 2, whose key is 12 + 2 = 14.
    Press(scene, QPoint(betweenFirstCorners, y(3.0)));
    QCOMPARE(plot->activeHandle, 14);
    // Next to a corner belongs to the corner, not the plateau.
    plot->activeHandle = 99;
    Press(scene, QPoint(x(400.0) - 3, y(3.0)));
    QCOMPARE(plot->activeHandle, 99);
    // 50 Hz is below the first corner, so the press at 0 dB meets plateau 1, key 13. The next two
    // presses each expect another number, so the marker need not be set again.
    Press(scene, QPoint(x(50.0), y(0.0)));
    QCOMPARE(plot->activeHandle, 13);
    Press(scene, QPoint(x(12000.0), y(-6.0)));
    QCOMPARE(plot->activeHandle, 17);
    // 3000 Hz lies between the corners at 1600 and 6400 Hz, where plateau 4 stands at 6 dB: key
    // 16.
    Press(scene, QPoint(x(3000.0), y(6.0)));
    QCOMPARE(plot->activeHandle, 16);
}

QTEST_MAIN(TestProcessorHandles)
#include "tst_processorhandles.moc"
