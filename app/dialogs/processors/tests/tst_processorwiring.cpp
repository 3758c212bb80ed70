// The processor settings window's wiring as its constructor leaves it: the
// controls of every group reach their slots (two on the channel delay, in
// order), and Tab walks the device overview rows and the pages in their
// chains, wrapping from the last overview row to the first and back.
#include "ProcessorWindowFixture.h"
#include "WiringProbe.h"

#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynDelayIntegrationPopUp.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/ZynPlotClipboardOptions.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/tests/LogReader.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"
#include "widgets/ZynTableView.h"

#include "ui_ZynProcessorSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace {

// QDoubleSpinBox::valueChanged can have a second overload that passes text, and a bare member
// pointer would then be ambiguous. The cast picks the double version once for all the checks
// below.
const auto spinValueChanged = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
using W = ZynProcessorSettings;

// The window over a project whose processor "A" is listed and current.
struct WiredWindow
{
    // Members are built in this order and destroyed in reverse: the project comes out of the
    // fixture, and the window goes away before both.
    ProcessorWindowFixture fixture;
    ZynProject* project = fixture.CreateProject({ { "ALDREN 816", "A" } });
    ZynProcessorSettings window;
    WiredWindow()
    {
        // The product-integration bands take input (and Tab) with "All Pass" only.
        project->GetSignalProcessor("A")->GetOutputMap()->FindChannel(0)->GetSettings()->SetDelayIntegration(
            QStringLiteral("All Pass"));
        // The processor is listed only after its mode has been set, so the tests don't depend on
        // the window noticing a later change of the model.
        window.AddProcessor("A", false);
    }
};

// The focus after a Tab (or Shift+Tab) in `from`.
QWidget* tabFrom(QWidget* from, bool backwards = false)
{
    from->setFocus(Qt::OtherFocusReason);
    // Focus arrives only in an active window and may take some event loop turns. After two seconds
    // without it the result is null, which fails a comparison with a real widget instead of
    // sending the key elsewhere.
    if (!QTest::qWaitFor([from] { return from->hasFocus(); }, 2000))
        return nullptr;
    // hasFocus() is also true when a focus proxy of `from` holds the focus, so the key goes to the
    // widget that really has it. Qt reports Shift+Tab as Key_Backtab with the Shift modifier,
    // hence the pair of choices.
    QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
        backwards ? Qt::ShiftModifier : Qt::NoModifier);
    return QApplication::focusWidget();
}

} // namespace

// Qt Test calls initTestCase first and then the other private slots in the order declared, with
// pageTabChains run once for each row of its _data function. Every test builds its own
// WiredWindow, so a value set in one window doesn't carry over to the next test's window.
class TestProcessorWiring : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void groupsReachTheirSlots();
    void channelDelayReachesTwoSlots();
    void delaySlotsRunInConnectionOrder();
    void signalsCarryRegisteredTypes();
    void overviewTabWraps();
    void pageTabChains_data();
    void pageTabChains();
};

void TestProcessorWiring::initTestCase()
{
    // A failed check in initTestCase makes Qt Test skip the remaining test functions, so none of
    // them runs on an environment that could not be prepared.
    QVERIFY(ProcessorWindowFixture::Prepare());
    // delaySlotsRunInConnectionOrder finds out the order of two slots from their trace lines, so
    // debug logging is turned on before any window exists.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

// Looks only at connections between a sender, signal, receiver and slot. No control is clicked or
// changed here, so what the slots do with the input is outside this test.
void TestProcessorWiring::groupsReachTheirSlots()
{
    WiredWindow scene;
    ZynProcessorSettings& w = scene.window;
    ProcessorWindowAccess access(w);
    Ui_ZynProcessorSettings* ui = w.ui;

    // A: plot handles, and the channel-view click of all six plots.
    QVERIFY(IsWired(ui->output1_2, &ZynPlot::FreqChangedAllPass, &w, &W::UpdateFreqChangedAllPass));
    QVERIFY(IsWired(ui->beamOutput_2, &ZynPlot::ChangeBWParm, &w, &W::UpdateBWChangedByHandleParametric));
    // The negative check pins the bandwidth handle to particular plots: connecting it for all six
    // in a loop, as is right for the channel-view click below, would fail here.
    QVERIFY(!IsWired(ui->output2_2, &ZynPlot::ChangeBWParm, &w, &W::UpdateBWChangedByHandleParametric));
    for (ZynPlot* plot :
        { ui->output1_2, ui->output2_2, ui->output3_2, ui->output4_2, ui->beamOutput_1, ui->beamOutput_2 })
        QVERIFY(IsWired(plot, &ZynPlot::ClickedOnChannelView, &w, &W::UpdateChannelViewButton));
    // B, C.
    QVERIFY(IsWired(ui->dualBeamPlotPreview, &ZynPlot::beamProcessingTabClicked, &w, &W::showBeamPRocessing));
    QVERIFY(
        IsWired(ui->beamParametricMute2, &QAbstractButton::clicked, &w, &W::OnLowerBeamMuteButtonClicked));
    // D: the window's own value report.
    QVERIFY(IsWired(&w, &W::deviceValueChanged, &w, &W::OnDeviceValueChanged));
    // F: both parametric switches reach one slot; the multiple-channel box
    // is wired here as well as by name.
    QVERIFY(IsWired(
        ui->parametricParametricEnabledButton, &QAbstractButton::clicked, &w, &W::ParametricBtnClicked));
    QVERIFY(IsWired(ui->call_CS_ParametricEnabled, &QAbstractButton::clicked, &w, &W::ParametricBtnClicked));
    QVERIFY(IsWired(
        ui->call_CS_MultipleChannelSelect, &QAbstractButton::clicked, &w, &W::OnMultipleChannelViewChecked));
    QVERIFY(IsWired(
        ui->velformEqualizationEnabled, &QAbstractButton::clicked, &w, &W::EqualizationEnableBtnClicked));
    // G: the four "All Pass" buttons over three bands, each with its index.
    const std::array<QPushButton*, 4>& newAllPass = access.newAllPassEnableButtons();
    for (int i = 0; i < 4; ++i) {
        // The four buttons share one slot, so the index stored on each button must match its place
        // in the array, 0 to 3.
        QCOMPARE(newAllPass[std::size_t(i)]->property("NewAllPassEnableBtnNo").toInt(), i);
        QVERIFY(IsWired(
            newAllPass[std::size_t(i)], &QAbstractButton::clicked, &w, &W::NewAllPassEnableButtonClicked));
        // The two button families have separate slots. A button connected to both would pass the
        // check above and still run two handlers on one click.
        QVERIFY(!IsWired(
            newAllPass[std::size_t(i)], &QAbstractButton::clicked, &w, &W::AllPassEnableButtonClicked));
    }
    for (QPushButton* button : access.allPassEnableButtons())
        QVERIFY(IsWired(button, &QAbstractButton::clicked, &w, &W::AllPassEnableButtonClicked));
    QVERIFY(IsWired(ui->doubleSpinBox_17, spinValueChanged, &w, &W::QModelValueChangedNewAllPass));
    // editingFinished comes when the user ends the edit with Enter or by leaving the box, whereas
    // valueChanged follows every change, including one made by setValue(). Swapping the two
    // signals would change when the slot runs.
    QVERIFY(IsWired(
        ui->G_sliderDoubleSpinBox_33, &QAbstractSpinBox::editingFinished, &w, &W::RoundOfFrequencyValue));
    QVERIFY(IsWired(ui->gainValue10, &QAbstractSpinBox::editingFinished, &w, &W::SetParametricGain));
    QVERIFY(
        IsWired(ui->beamBandwidthValue5, spinValueChanged, &w, &W::SetBeamParametricBandWidthValueChanged));
    QVERIFY(
        IsWired(ui->shapeSlope4, &QComboBox::currentTextChanged, &w, &W::OnShapeSlopeCurrentIndexChanged));
    // E, H: the shaping corners and single controls.
    QVERIFY(IsWired(ui->shapeFreq4, spinValueChanged, &w, &W::ShapeFreqEditFinished));
    // Qt's connection by name would pair this slot with an object called beam_gain, not
    // beam_channel_gain, so this control depends on an explicit connection.
    QVERIFY(IsWired(ui->beam_channel_gain, spinValueChanged, &w, &W::on_beam_gain_valueChanged));
    QVERIFY(IsWired(
        ui->call_CS_AtmosCorrectionFeet, spinValueChanged, &w, &W::OnCSAtmosCorrectionFeetEditingFinished));
    // J, K: the table's right click, the beam-control mutes, the project manager.
    QVERIFY(IsWired(ui->deviceTable, &ZynTableWidget::rightClicked, &w, &W::deviceTableRightClickEvent));
    // The same slot also serves beamParametricMute2, checked above, so a change to it affects both
    // mute buttons.
    QVERIFY(
        IsWired(ui->BeamControlLowerMute, &QAbstractButton::clicked, &w, &W::OnLowerBeamMuteButtonClicked));
    // The sender is a shared instance rather than a child of the window. Qt drops the connection
    // when the window, its receiver, is destroyed.
    QVERIFY(IsWired(ZynProjectManager::GetInstance(), &ZynProjectManager::activeProjectChanged, &w,
        &W::UpdateAldrenNode));
    // Slots connected by name are not connected a second time.
    QVERIFY(!IsWired(ui->call_CS_Mute, &QAbstractButton::clicked, &w, &W::on_call_CS_Mute_clicked));
}

// Proves only that both connections exist; the order in which they run is the subject of the next
// test.
void TestProcessorWiring::channelDelayReachesTwoSlots()
{
    WiredWindow scene;
    QVERIFY(IsWired(
        scene.window.ui->call_CS_Delay, spinValueChanged, &scene.window, &W::OnCSDelayEditingFinished));
    QVERIFY(IsWired(
        scene.window.ui->call_CS_Delay, spinValueChanged, &scene.window, &W::onCallCSDelayValueChanged));
}

// Qt calls directly connected slots in the order in which they were connected. The test sees that
// order from outside, by comparing the positions of the trace lines the two slots write.
void TestProcessorWiring::delaySlotsRunInConnectionOrder()
{
    WiredWindow scene;
    LogReader log;
    // valueChanged is emitted only if 12.0 differs from the value already in the box. Direct
    // connections run inside setValue(), so both slots have returned before the log is read.
    scene.window.ui->call_CS_Delay->setValue(12.0);
    const QStringList lines = log.Lines();
    // Gives the index of the first line that contains the text, or -1 if there is none.
    const auto lineOf = [&lines](const QString& text) {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].contains(text))
                return i;
        }
        return -1;
    };
    const int first = lineOf("Method ZynProcessorSettings::OnCSDelayEditingFinished End");
    const int second = lineOf("Method ZynProcessorSettings::onCallCSDelayValueChanged Start");
    // Skips only when both traces are absent. If just one is missing, the test goes on and fails:
    // a first of -1 stops at the first check, and a second of -1 can't exceed a valid first.
    if (first < 0 && second < 0)
        QSKIP("The Channel Settings delay slots write no trace on this build");
    QVERIFY(first >= 0);
    QVERIFY(second > first);
}

void TestProcessorWiring::signalsCarryRegisteredTypes()
{
    // The window registers its own argument types: spies on a fresh
    // executable's window need nothing else.
    WiredWindow scene;
    // A spy stores arguments as QVariants, which needs their types known to the meta-object
    // system. That is why the enum can be read back from argument 1 below.
    QSignalSpy updated(&scene.window, &W::processorUpdated);
    QVERIFY(updated.isValid());
    emit scene.window.processorUpdated(nullptr, ZYN_CHANNEL_MUTE, 5);
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.first().at(1).value<ZYN_CHANNEL_SETTINGS>(), ZYN_CHANNEL_MUTE);
    QCOMPARE(updated.first().at(2).toInt(), 5);

    // Looking a type up by name gives UnknownType unless that exact spelling was registered, so
    // the names in these strings matter.
    QVERIFY(QMetaType::type("ZYN_BEAM_TYPE") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("QVector<float>") != QMetaType::UnknownType);
    QCOMPARE(QVariant::fromValue(ZYN_BEAM_LOWER_SPLIT).value<ZYN_BEAM_TYPE>(), ZYN_BEAM_LOWER_SPLIT);
}

// Row 0 holds the first stop of the chain and row 15 the last, so those two rows are the ends
// where the wrap must happen.
void TestProcessorWiring::overviewTabWraps()
{
    WiredWindow scene;
    ZynProcessorSettings& w = scene.window;
    // The low height keeps rows 0 and 15 from being in view together, which the paired rowShown
    // checks rely on.
    w.resize(1500, 600);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* firstDelay = w.findChild<QWidget*>("delayNumber_0");
    auto* lastName = w.findChild<QWidget*>("outputChannelLabel_15");
    QVERIFY(firstDelay && lastName);

    // The window shows a few rows only; the wrap scrolls the row it reaches into view.
    ZynTableWidget* table = w.ui->deviceTable;
    // Both rectangles are in viewport coordinates, and contains() wants the whole cell of column 6
    // inside, so a row cut off at the edge counts as not shown.
    const auto rowShown = [table](int row) {
        return table->viewport()->rect().contains(table->visualRect(table->model()->index(row, 6)));
    };
    QCOMPARE(tabFrom(lastName), firstDelay);
    QVERIFY(rowShown(0));
    // Row 15 being out of view proves that the table had to scroll for row 0, rather than being
    // tall enough to show both.
    QVERIFY(!rowShown(15));
    QCOMPARE(tabFrom(firstDelay, true), lastName);
    QVERIFY(rowShown(15));
    // The forward wrap is repeated now that the backward one has scrolled the table to its end, so
    // it starts with row 0 out of view.
    QCOMPARE(tabFrom(lastName), firstDelay);
    QVERIFY(rowShown(0));
    // Within and across rows: delay, gain, name, next row's delay.
    QCOMPARE(tabFrom(w.findChild<QWidget*>("delayNumber_3")), w.findChild<QWidget*>("gain_3"));
    QCOMPARE(tabFrom(w.findChild<QWidget*>("gain_3")), w.findChild<QWidget*>("outputChannelLabel_3"));
    QCOMPARE(tabFrom(w.findChild<QWidget*>("outputChannelLabel_3")), w.findChild<QWidget*>("delayNumber_4"));
    QCOMPARE(
        tabFrom(w.findChild<QWidget*>("delayNumber_4"), true), w.findChild<QWidget*>("outputChannelLabel_3"));
}

void TestProcessorWiring::pageTabChains_data()
{
    // The column names and types must match the QFETCH lines in pageTabChains. Each row gives the
    // two tab indexes to open, the object name to start from and the object name one Tab should
    // reach.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("subTab");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("channel settings") << 3 << 0 << "channelName_LineEdit"
                                      << "call_CS_Gain";
    QTest::newRow("channel delay to high pass") << 3 << 0 << "call_CS_Delay"
                                                << "call_CS_HighPassFrequency";
    QTest::newRow("parametric band to band") << 3 << 1 << "gainValue1"
                                             << "G_sliderDoubleSpinBox_02";
    QTest::newRow("parametric in band") << 3 << 1 << "G_sliderDoubleSpinBox_14"
                                        << "bandwidthValue8";
    QTest::newRow("shaping gains to corners") << 3 << 2 << "shapeGain5"
                                              << "shapeFreq1";
    // This row needs the "All Pass" mode set by WiredWindow, because Tab passes over disabled
    // controls.
    QTest::newRow("product int Q to next band") << 3 << 4 << "doubleSpinBox"
                                                << "G_sliderDoubleSpinBox_44";
}

void TestProcessorWiring::pageTabChains()
{
    QFETCH(int, page);
    QFETCH(int, subTab);
    QFETCH(QString, from);
    QFETCH(QString, to);
    WiredWindow scene;
    ZynProcessorSettings& w = scene.window;
    // Both tabs are selected before the window is shown, because a control on a hidden page can't
    // take focus. With page 3 and subTab 1, for example, the parametric bands are in front.
    w.ui->deviceConfigTabWidget->setCurrentIndex(page);
    w.ui->secondwidgetTabs_2->setCurrentIndex(subTab);
    w.resize(1500, 900);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    auto* start = w.findChild<QWidget*>(from);
    auto* expected = w.findChild<QWidget*>(to);
    QVERIFY(start && expected);
    // Separates a wrong tab index from a broken chain: without this check, both would show up as a
    // failed focus comparison.
    QVERIFY2(start->isVisible() && expected->isVisible(), "the page is not shown");
    QCOMPARE(tabFrom(start), expected);
}

// Supplies main() with an application object and runs the class. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestProcessorWiring)
#include "tst_processorwiring.moc"
