// Device synchronisation of the processor settings window: control points
// that a device (a fake on loopback) publishes refresh the window without a
// line back; updates of other processors and out-of-range indices change
// nothing; the "Current" snapshot follows the device; the window follows the
// device link of the shown processor.
#include "ProcessorWindowFixture.h"

#include "FloodingAldrenPeer.h"
#include "LinkedProcessorScene.h"

#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "main/tests/LogReader.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynControlPointParser.h"
#include "processors/network/ZynDiscoveredDevice.h"
#include "processors/network/ZynProtocolLines.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

// "P", an ALDREN 816, shown in the window with output 0 current.
struct SyncScene : LinkedProcessorScene
{
    SyncScene()
        : LinkedProcessorScene("ALDREN 816")
    { }

    // Counts outputs from 0, while the device lines count from 1: "/processing/output/5/..."
    // concerns channel(4). The result of FindChannel is used unchecked by settings(), so the index
    // has to be one the processor has, 0 to 15 here.
    ZynOutputChannel* channel(int output) const { return device->GetOutputMap()->FindChannel(output); }
    ZynOutputChannelSettings* settings(int output) const { return channel(output)->GetSettings(); }

    // P's node, linked to the fake device and bound by the window.
    bool Connect()
    {
        // The order matters: the node has to be in the project before UpdateAldrenNode() is
        // called, since that is where the window looks for the link of the shown processor. The
        // final comparison fails the scene if the window bound no node or a different one.
        if (!ConnectInProject("P"))
            return false;
        node = Node("P");
        window.UpdateAldrenNode();
        return access.aldrenNode() == node;
    }

    // Publishes a line and waits until the parser has announced it.
    bool Publish(const QString& line, int announcements = 1)
    {
        // The spy counts from its creation on, so it has to exist before the line goes out. Some
        // lines are announced twice, and the caller then has to pass 2.
        QSignalSpy parsed(node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
        Fake("P")->publish(line);
        // Waits for at most 200 rounds of 10 ms, about 2 seconds. qWait() runs the event loop,
        // without which the socket would deliver nothing. The loop ends as soon as the count is
        // reached, and the equality after it also rejects a surplus that came in the same round.
        for (int i = 0; i < 200 && parsed.count() < announcements; ++i)
            QTest::qWait(10);
        return parsed.count() == announcements;
    }

    ZynAldrenNode* node = nullptr;
};

// The block values of output 1 and of beam array 2 that the device lines below
// touch, in one list.
QVariantList BlockValues(ZynDeviceConfigurationSettings* processor)
{
    // Positions here are one less than the numbers in the device lines: "eq/2" is at(1),
    // "velform/4" is at(3), "delay_integration/14" is at(13) and "beam_control_array/2" is array
    // 1. The order of the list has to match the accepted lines and the expected values in
    // outOfRangeBlockValuesAreIgnoredAndSaved().
    const ZynOutputChannel* channel = processor->GetOutputMap()->FindChannel(0);
    const ZynBeamControlArray* array = processor->GetBeamControlArray(1);
    return { channel->GetParametric()->GetBandFrequencies().at(1),
        channel->GetParametric()->GetBandGains().at(1), channel->GetParametric()->GetBandwidths().at(1),
        channel->GetShaping()->GetBandGains().at(0), channel->GetShaping()->GetCornerFrequencies().at(0),
        channel->GetShaping()->GetCornerFrequencies().at(3), channel->GetAllPass()->GetQPoints().at(2),
        channel->GetDelayIntegration()->GetFrequencies().at(13), channel->GetLowMid()->GetFrequency(),
        channel->GetLowMid()->GetQ(), channel->GetSettings()->GetAtmosCorrectionDistance(),
        array->GetBeamAngle(), array->GetElementsPerOutput(), array->GetStartOnOutput(),
        array->GetNumberOfElements(), array->GetElementLocation() };
}

// The active project saved into `dir` and opened as a new project; its
// processor `name`, or null.
ZynDeviceConfigurationSettings* SavedAndReopened(const QTemporaryDir& dir, const QString& name)
{
    // The file lies in the caller's temporary directory, which is deleted with the QTemporaryDir
    // object, so `dir` has to live until this function is done.
    const QString path = dir.filePath("Device.tarvek");
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    ZynProject* saved = manager->GetActiveProject();
    if (!manager->SaveProject(path, false, false))
        return nullptr;
    // The file is loaded into a different project on purpose. If the active project were still the
    // saved one, the values would simply be those left in memory and the comparison would prove
    // nothing about the file, hence the check for `reopened == saved`.
    manager->CreateProject(QString());
    ZynProject* reopened = manager->GetActiveProject();
    ZynReplacementNameCallback callback;
    if (!reopened || reopened == saved || !manager->OpenProject(reopened, path, callback, {}))
        return nullptr;
    return reopened->GetSignalProcessor(name);
}

} // namespace

// The tests follow one path in both directions. A device line is parsed into the model, the parser
// announces which parameter changed, and the window then reads the value from the model. In the
// other direction TakeLines() gives what reached the fake device, so an empty list after an update
// shows that the window did not mistake the device's value for a user's edit. Each test builds a
// scene or fixture of its own, so none depends on the values another one left.
class TestProcessorDeviceSync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gainOfAnotherOutput();
    void highPassBypassOfTheCurrentOutput();
    void outOfRangeBlockValuesAreIgnoredAndSaved();
    void unreadableAndOutOfRangeValuesAreIgnored();
    void bandUpdatesReachTheirControls_data();
    void bandUpdatesReachTheirControls();
    void foreignAndOutOfRangeUpdatesChangeNothing_data();
    void foreignAndOutOfRangeUpdatesChangeNothing();
    void snapshotFollowsTheDevice();
    void windowFollowsTheShownProcessorsLink();
    void recallSendsEveryOutput();
    void lowMidArrayUpdates();
    void anotherProjectsLinkIsNotTaken();
    void floodOfReportsIsCoalesced();
    void pongsInAFloodAnswerEachPing();
    void windowStaysLiveDuringAFlood();
};

void TestProcessorDeviceSync::initTestCase()
{
    QVERIFY(ProcessorWindowFixture::Prepare());
    // Several tests look for messages in the log, so logging is set up once here, before the first
    // window exists.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestProcessorDeviceSync::gainOfAnotherOutput()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    // Output 0 is current, so the channel page must keep its gain while row 4 of the overview
    // changes.
    const double channelGain = scene.window.ui->call_CS_Gain->value();
    QStringList updates;
    QObject::connect(&scene.window, &ZynProcessorSettings::processorUpdated,
        [&](ZynDeviceConfigurationSettings* device, ZYN_CHANNEL_SETTINGS kind, int output) {
            // Writes one entry per refresh as "same device, kind as a number, output index". For
            // "output/5" the entry ends in 4, and the comparison with a list of one also proves
            // that a single line causes a single refresh.
            updates << QString("%1 %2 %3").arg(device == scene.device).arg(int(kind)).arg(output);
        });

    QVERIFY(scene.Publish("/processing/output/5/gain=-7"));
    QCOMPARE(scene.access.gainSpinBoxes()[4]->value(), -7.0);
    QCOMPARE(updates, QStringList { "1 2 4" });
    QCOMPARE(scene.window.ui->call_CS_Gain->value(), channelGain);

    // A new name: the row shows it and the loudspeakers follow from the old one.
    const QString oldName = scene.settings(2)->GetLabel();
    // The old label was read before publishing because the model holds only the new one
    // afterwards, and receivers of the signal need both to find what refers to the output. The
    // quotes around the name in the line are not part of the label.
    QSignalSpy renamed(&scene.window, &ZynProcessorSettings::UpdateOutputChannels);
    QVERIFY(scene.Publish("/processing/output/3/name='Sub L'"));
    QCOMPARE(scene.access.outputNameEdits()[2]->text(), QString("Sub L"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.first(), QVariantList({ "P", oldName, "Sub L" }));
    QCOMPARE(scene.TakeLines(), QStringList());
}

// The garbage a broken or hostile device may send: the user's values stay in
// the model and in every control showing them, each line is logged; a switch
// is "true" or "false" and nothing else; a name longer than the name fields
// take is cut to their length. The saved
// project reopens with the values the window shows.
void TestProcessorDeviceSync::unreadableAndOutOfRangeValuesAreIgnored()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    // The edits go through the controls, not the model, so that they are stored and pushed as a
    // user's would be. Five spin box changes and three clicks give the 8 lines taken below; taking
    // them also empties the list for the last check. The values differ from what the refused lines
    // carry, so an overwritten one would be noticed.
    scene.access.gainSpinBoxes()[0]->setValue(-4.5);
    scene.access.gainSpinBoxes()[6]->setValue(-3.0);
    scene.access.gainSpinBoxes()[7]->setValue(2.0);
    scene.access.delaySpinBoxes()[8]->setValue(12.5);
    scene.access.delaySpinBoxes()[9]->setValue(7.25);
    QTest::mouseClick(scene.access.muteButtons()[11], Qt::LeftButton);
    QTest::mouseClick(scene.access.polarityButtons()[12], Qt::LeftButton);
    QTest::mouseClick(scene.access.eqEnableButtons()[13], Qt::LeftButton);
    QCOMPARE(scene.settings(0)->GetGain(), -4.5f);
    QVERIFY(scene.settings(11)->GetMuted());
    QVERIFY(!scene.settings(12)->GetPolarity());
    QVERIFY(!scene.channel(13)->GetEqualizationEnabled());
    QCOMPARE(scene.TakeLines().size(), 8); // the user's edits, pushed
    // The frequency and the switch were not edited, so their present values are remembered rather
    // than written into the test as numbers.
    const float highPass = scene.settings(10)->GetHighPassFrequency();
    const bool highPassOn = scene.settings(10)->GetHighPassEnabled();
    LogReader log;

    // The lines fail in different ways: text that is no number, "nan", 1e309, which exceeds the
    // largest double of about 1.8e308, numbers outside the range of the control, a frequency of 0,
    // and switch words other than lower-case "true" and "false". Even "1" and "FALSE" are refused.
    // "output/7/gain=-999" aims at settings(6), where the user's -3.0 has to survive.
    const QStringList refused { "/processing/output/1/gain=abc", "/processing/output/6/gain=nan",
        "/processing/output/5/gain=1e309", "/processing/output/7/gain=-999", "/processing/output/8/gain=999",
        "/processing/output/9/delay=-50", "/processing/output/10/delay=99999999",
        "/processing/output/11/highpass/frequency=0", "/processing/output/12/mute=maybe",
        "/processing/output/13/polarity_reversal=yes", "/processing/output/14/equalization_bypass=1",
        "/processing/output/11/highpass/bypass=FALSE" };
    QSignalSpy parsed(scene.node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    for (const QString& line : refused)
        scene.Fake("P")->publish(line);
    // This name comes under "/device" and without quotes, the one in gainOfAnotherOutput() under
    // "/processing" and with them; both end up in the label.
    scene.Fake("P")->publish("/device/output/14/name=" + QString(5000, 'X'));
    scene.Fake("P")->publish("/processing/output/3/gain=-2");
    // Exactly two announcements are expected, one for the name and one for the gain. A refused
    // line that was announced after all would raise the count. The gain line was published last,
    // so by the time it has been announced the refused lines before it have been dealt with.
    QTRY_COMPARE(parsed.count(), 2);

    const QString name(ZynOutputControlRanges::NameLength, 'X');
    QCOMPARE(scene.settings(13)->GetLabel(), name);
    QCOMPARE(scene.access.outputNameEdits()[13]->text(), name);
    QCOMPARE(scene.settings(2)->GetGain(), -2.0f);
    const struct
    {
        // The gains used here are exact in binary, so the float in the model and the double in the
        // box compare equal without any rounding. The same goes for the delays 12.5 and 7.25.
        int output;
        float gain;
    } gains[] = { { 0, -4.5f }, { 6, -3.0f }, { 7, 2.0f } };
    for (const auto& g : gains) {
        QCOMPARE(scene.settings(g.output)->GetGain(), g.gain);
        QCOMPARE(scene.access.gainSpinBoxes()[g.output]->value(), double(g.gain));
    }
    // The refused "output/1/gain=abc" concerns the current output, so the channel page is checked
    // as well as the row.
    QCOMPARE(scene.window.ui->call_CS_Gain->value(), -4.5);
    QCOMPARE(scene.settings(8)->GetDelay(), 12.5f);
    QCOMPARE(scene.access.delaySpinBoxes()[8]->value(), 12.5);
    QCOMPARE(scene.settings(9)->GetDelay(), 7.25f);
    QCOMPARE(scene.access.delaySpinBoxes()[9]->value(), 7.25);
    QCOMPARE(scene.settings(10)->GetHighPassFrequency(), highPass);
    QCOMPARE(scene.settings(10)->GetHighPassEnabled(), highPassOn);
    QVERIFY(scene.settings(11)->GetMuted());
    QVERIFY(scene.access.muteButtons()[11]->isChecked());
    QCOMPARE(scene.access.muteButtons()[11]->text(), QString("Muted"));
    // The polarity button is checked for normal polarity, so reversed means false in the model, an
    // unchecked button and the text "Reversed". The mute button works the other way round: checked
    // means muted.
    QVERIFY(!scene.settings(12)->GetPolarity());
    QVERIFY(!scene.access.polarityButtons()[12]->isChecked());
    QCOMPARE(scene.access.polarityButtons()[12]->text(), QString("Reversed"));
    QVERIFY(!scene.channel(13)->GetEqualizationEnabled());
    QVERIFY(!scene.access.eqEnableButtons()[13]->isChecked());
    const QString lines = log.Lines().join('\n');
    for (const QString& line : refused)
        QVERIFY2(lines.contains("Device value ignored (unreadable or outside its control's range): " + line),
            qPrintable(line));
    QCOMPARE(scene.TakeLines(), QStringList());

    // Saved and reopened, the project holds the values the window shows.
    QTemporaryDir dir;
    ZynDeviceConfigurationSettings* processor = SavedAndReopened(dir, "P");
    QVERIFY(processor);
    // Reads from the processor of the reopened project, whereas scene.settings() still refers to
    // the one the window was built with.
    const auto saved
        = [processor](int output) { return processor->GetOutputMap()->FindChannel(output)->GetSettings(); };
    for (const auto& g : gains)
        QCOMPARE(saved(g.output)->GetGain(), g.gain);
    QCOMPARE(saved(2)->GetGain(), -2.0f);
    QCOMPARE(saved(8)->GetDelay(), 12.5f);
    QCOMPARE(saved(9)->GetDelay(), 7.25f);
    QCOMPARE(saved(10)->GetHighPassFrequency(), highPass);
    QCOMPARE(saved(10)->GetHighPassEnabled(), highPassOn);
    QVERIFY(saved(11)->GetMuted());
    QVERIFY(!saved(12)->GetPolarity());
    QVERIFY(!processor->GetOutputMap()->FindChannel(13)->GetEqualizationEnabled());
    QCOMPARE(saved(13)->GetLabel(), name);
}

// Band, all-pass, atmospheric and beam array values outside the range of the
// controls showing them leave the model and the window as they were, each line
// logged; the saved project reopens with the values the window shows.
void TestProcessorDeviceSync::outOfRangeBlockValuesAreIgnoredAndSaved()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    // These lines put known values into the blocks first. The refused lines below address mostly
    // the same parameters, so a value that slipped through would replace one of these numbers and
    // show up in the comparison.
    const QStringList accepted { "/processing/output/1/eq/2/frequency=1250",
        "/processing/output/1/eq/2/gain=-4.5", "/processing/output/1/eq/2/bandwidth=0.5",
        "/processing/output/1/velform/1/gain=3", "/processing/output/1/velform/1/frequency=100",
        "/processing/output/1/velform/4/frequency=8000", "/processing/output/1/allpass/3/q=2.5",
        "/processing/output/1/delay_integration/14/frequency=800",
        "/processing/output/1/beam_control_allpass/frequency=300",
        "/processing/output/1/beam_control_allpass/q=3", "/processing/output/1/atmospheric/distance=30",
        "/processing/beam_control_array/2/beam_angle=15",
        "/processing/beam_control_array/2/elements_per_output=2",
        "/processing/beam_control_array/2/starting_output_number=3",
        "/processing/beam_control_array/2/number_of_elements=16",
        "/processing/beam_control_array/2/starting_element=4" };
    for (const QString& line : accepted)
        scene.Fake("P")->publish(line);
    // Serves as an end marker: lines are handled in the order sent, so once this gain has arrived
    // the ones before it have been processed. Output 3 is not among the block values, which leaves
    // the list untouched.
    scene.Fake("P")->publish("/processing/output/3/gain=-1");
    QTRY_COMPARE(scene.settings(2)->GetGain(), -1.0f);
    const QVariantList values = BlockValues(scene.device);
    QCOMPARE(values,
        QVariantList({ 1250.0f, -4.5f, 0.5f, 3.0f, 100.0f, 8000.0f, 2.5f, 800.0f, 300.0f, 3.0f, 30.0f, 15.0f,
            2, 3, 16, 4 }));
    // Created after the accepted lines have been handled, so that the reader covers the refused
    // ones that follow.
    LogReader log;

    // Many of the values lie just outside a limit, such as 9 and 20001 for a band frequency. The
    // limits depend on the band: "velform/1" refuses 2501 while "velform/4" holds 8000, and
    // "velform/4" refuses 150 while "velform/1" holds 100. "velform/5" takes a gain, as
    // bandUpdatesReachTheirControls() shows, but no frequency. A number between accepted ones can
    // be refused too, as with 3 elements per output or 7 elements in an array.
    const QStringList refused { "/processing/output/1/eq/2/frequency=9",
        "/processing/output/1/eq/2/frequency=20001", "/processing/output/1/eq/2/gain=18.5",
        "/processing/output/1/eq/2/gain=-19", "/processing/output/1/eq/2/bandwidth=0.05",
        "/processing/output/1/eq/2/bandwidth=2.5", "/processing/output/1/velform/1/gain=15.5",
        "/processing/output/1/velform/1/gain=-16", "/processing/output/1/velform/1/frequency=19",
        "/processing/output/1/velform/1/frequency=2501", "/processing/output/1/velform/4/frequency=150",
        "/processing/output/1/velform/4/frequency=20001", "/processing/output/1/velform/5/frequency=1000",
        "/processing/output/1/allpass/3/q=0.4", "/processing/output/1/allpass/3/q=11",
        "/processing/output/1/allpass/3/frequency=5",
        "/processing/output/1/delay_integration/14/frequency=30000",
        "/processing/output/1/delay_integration/14/q=abc",
        "/processing/output/1/beam_control_allpass/frequency=9",
        "/processing/output/1/beam_control_allpass/q=10.5", "/processing/output/1/atmospheric/distance=-1",
        "/processing/output/1/atmospheric/distance=151", "/processing/beam_control_array/2/beam_angle=9",
        "/processing/beam_control_array/2/beam_angle=100",
        "/processing/beam_control_array/2/elements_per_output=3",
        "/processing/beam_control_array/2/starting_output_number=17",
        "/processing/beam_control_array/2/number_of_elements=7",
        "/processing/beam_control_array/2/number_of_elements=33",
        "/processing/beam_control_array/2/starting_element=0",
        "/processing/beam_control_array/2/starting_element=x" };
    for (const QString& line : refused)
        scene.Fake("P")->publish(line);
    // The marker has to differ from the earlier -1; with the same value the wait would succeed at
    // once, before the refused lines had been read.
    scene.Fake("P")->publish("/processing/output/3/gain=-2");
    QTRY_COMPARE(scene.settings(2)->GetGain(), -2.0f);

    QCOMPARE(BlockValues(scene.device), values);
    const QString lines = log.Lines().join('\n');
    for (const QString& line : refused)
        QVERIFY2(lines.contains("Device value ignored (unreadable or outside its control's range): " + line),
            qPrintable(line));
    // The window shows the values held.
    ZynLowMidBeamTab* tab = scene.access.lowMidBeamTab();
    // Finds a control by its object name. A missing control gives -1.0, which none of the
    // comparisons below expects, so a renamed control fails the test instead of crashing it.
    auto shown = [&scene](const char* name) {
        auto* box = scene.window.findChild<ZynDoubleSpinBox*>(QString::fromLatin1(name));
        return box ? box->value() : -1.0;
    };
    // The numbers in the control names do not always follow the bands: "doubleSpinBox_17" shows
    // the Q of all-pass band 3 and "G_sliderDoubleSpinBox_33" the frequency of delay integration
    // band 14.
    QCOMPARE(shown("G_sliderDoubleSpinBox_02"), 1250.0);
    QCOMPARE(shown("gainValue2"), -4.5);
    QCOMPARE(shown("bandwidthValue2"), 0.5);
    QCOMPARE(shown("shapeGain1"), 3.0);
    QCOMPARE(shown("doubleSpinBox_17"), 2.5);
    QCOMPARE(shown("G_sliderDoubleSpinBox_33"), 800.0);
    QCOMPARE(shown("call_CS_AtmosCorrectionMeters"), 30.0);
    QCOMPARE(tab->m_beamAngleSpinBoxes[1]->value(), 15.0);
    QCOMPARE(tab->m_noOfElementsCombos[1]->currentText(), QString("16"));
    QCOMPARE(scene.TakeLines(), QStringList());

    // Saved and reopened, the project holds the same values.
    QTemporaryDir dir;
    ZynDeviceConfigurationSettings* processor = SavedAndReopened(dir, "P");
    QVERIFY(processor);
    QCOMPARE(BlockValues(processor), values);
}

void TestProcessorDeviceSync::highPassBypassOfTheCurrentOutput()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    // The setter changes the model without going through a control, so showOutput() comes after
    // it: making output 2 current loads the page from the model. Despite its name the button is
    // checked while the high pass is enabled, so "bypass=true" has to uncheck it.
    scene.settings(2)->SetHighPassEnabled(true);
    scene.access.showOutput(2, false);
    QPushButton* bypass = scene.window.ui->call_CS_HighPassBypassed;
    QVERIFY(bypass->isChecked());
    // Qt emits clicked() for a user's click or a call of click(), but not for setChecked(). A
    // count of 0 therefore shows that the state was set directly and the handler for clicks did
    // not run.
    QSignalSpy clicks(bypass, &QPushButton::clicked);
    // Publish() keeps its spy to itself, so a second one is needed to read the arguments.
    QSignalSpy parsed(scene.node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);

    // The parser announces this line twice, first as a general bypass and then as a high pass
    // change. The kind is the sixth argument, at index 5, and the order of the two is part of what
    // is checked.
    QVERIFY(scene.Publish("/processing/output/3/highpass/bypass=true", 2));
    QCOMPARE(parsed.count(), 2);
    QCOMPARE(parsed.at(0).at(5).value<ZYN_QUENOR_SUBS_DATA>(), SUBS_BYPASS);
    QCOMPARE(parsed.at(1).at(5).value<ZYN_QUENOR_SUBS_DATA>(), SUBS_HIGHPASS);
    QVERIFY(!scene.settings(2)->GetHighPassEnabled());
    QVERIFY(!bypass->isChecked());
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(scene.TakeLines(), QStringList());
}

void TestProcessorDeviceSync::bandUpdatesReachTheirControls_data()
{
    // Each row names a line, the object name of the control that shows the parameter, the value
    // expected there and the number of announcements. The expected values have to be what the box
    // holds after rounding.
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("control");
    QTest::addColumn<double>("value");
    // A band gain is also announced as a gain of the output.
    QTest::addColumn<int>("announcements");
    QTest::newRow("eq band 2 frequency") << "/processing/output/1/eq/2/frequency=1250"
                                         << "G_sliderDoubleSpinBox_02" << 1250.0 << 1;
    QTest::newRow("eq band 10 gain") << "/processing/output/1/eq/10/gain=-4.5"
                                     << "gainValue10" << -4.5 << 2;
    QTest::newRow("velform gain 5") << "/processing/output/1/velform/5/gain=3"
                                    << "shapeGain5" << 3.0 << 2;
    QTest::newRow("all-pass band 3 q") << "/processing/output/1/allpass/3/q=2.5"
                                       << "doubleSpinBox_17" << 2.5 << 1;
    QTest::newRow("product int band 14 frequency")
        << "/processing/output/1/delay_integration/14/frequency=800"
        << "G_sliderDoubleSpinBox_33" << 800.0 << 1;
    QTest::newRow("low pass frequency") << "/processing/output/1/lowpass/frequency=12000"
                                        << "call_CS_LowPassFrequency" << 12000.0 << 1;
    // The device reports metres and the control shows feet: 30 m times 3.28084 is 98.4252, which
    // the box rounds to 98.43.
    QTest::newRow("atmospheric distance in feet") << "/processing/output/1/atmospheric/distance=30"
                                                  << "call_CS_AtmosCorrectionFeet" << 98.43 << 1;
}

void TestProcessorDeviceSync::bandUpdatesReachTheirControls()
{
    QFETCH(QString, line);
    QFETCH(QString, control);
    QFETCH(double, value);
    QFETCH(int, announcements);
    SyncScene scene;
    QVERIFY(scene.Connect());
    auto* box = scene.window.findChild<ZynDoubleSpinBox*>(control);
    QVERIFY(box);
    // A spin box emits valueChanged() when its value changes unless its signals are blocked. The
    // value does change here, so a count of 0 means that the window blocks the signals while it
    // shows a device value. Otherwise the edit handlers would run and could send the value back to
    // the device.
    QSignalSpy edits(box, qOverload<double>(&QDoubleSpinBox::valueChanged));

    QVERIFY(scene.Publish(line, announcements));
    QCOMPARE(box->value(), value);
    QCOMPARE(edits.count(), 0);
    QCOMPARE(scene.TakeLines(), QStringList());
}

void TestProcessorDeviceSync::foreignAndOutOfRangeUpdatesChangeNothing_data()
{
    // The output counts from 0, while the index is text and counts from 1, so "0" is below the
    // first band. The rows sit at the edges: EQ band 10 and delay integration band 14 are valid
    // elsewhere in these tests, 11 and 15 are not. The limit can also depend on the parameter:
    // velform 5 has a gain but no slope. An update for another processor is normal and logs
    // nothing, whereas an index out of range leaves one line.
    QTest::addColumn<int>("output");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("processor");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("logLines");
    QTest::newRow("another processor") << 4 << "gain"
                                       << "gain"
                                       << "Other" << int(SUBS_GAIN) << 0;
    QTest::newRow("eq band 11") << 0 << "frequency"
                                << "11"
                                << "P" << int(SUBS_EQ) << 1;
    QTest::newRow("eq band 0") << 0 << "band_bypass"
                               << "0"
                               << "P" << int(SUBS_EQ) << 1;
    QTest::newRow("all-pass band 0 frequency") << 0 << "frequency"
                                               << "0"
                                               << "P" << int(SUBS_ALLPASS) << 1;
    QTest::newRow("all-pass band 4 bypass") << 0 << "band_bypass"
                                            << "4"
                                            << "P" << int(SUBS_ALLPASS) << 1;
    QTest::newRow("velform slope 5") << 0 << "slope"
                                     << "5"
                                     << "P" << int(SUBS_VELFORM) << 1;
    QTest::newRow("product int band 15") << 0 << "frequency"
                                         << "15"
                                         << "P" << int(SUBS_DELAY_INTEGRATION) << 1;
    QTest::newRow("output 16") << 16 << "gain"
                               << "gain"
                               << "P" << int(SUBS_GAIN) << 1;
    QTest::newRow("output -1") << -1 << "mute"
                               << "mute"
                               << "P" << int(SUBS_MUTE) << 1;
    QTest::newRow("array 5") << 4 << "beam_angle"
                             << "5"
                             << "P" << int(SUBS_BEAM_CONTROL_ARRAY) << 1;
}

void TestProcessorDeviceSync::foreignAndOutOfRangeUpdatesChangeNothing()
{
    QFETCH(int, output);
    QFETCH(QString, parameter);
    QFETCH(QString, index);
    QFETCH(QString, processor);
    QFETCH(int, kind);
    QFETCH(int, logLines);
    SyncScene scene;
    QVERIFY(scene.device);
    // The setters bypass the controls, which are read only afterwards. If an update that has to be
    // ignored refreshed the row or the band all the same, the control would take over -12 or 333
    // from the model and no longer equal the value remembered.
    scene.settings(4)->SetGain(-12.0f);
    scene.channel(0)->GetParametric()->SetBandFrequency(0, 333.0f);
    const double rowGain = scene.access.gainSpinBoxes()[4]->value();
    const double bandFrequency = scene.access.parametricFreqBoxes()[0]->value();
    QSignalSpy updated(&scene.window, &ZynProcessorSettings::processorUpdated);
    LogReader log;

    // Calls the slot directly, so no device is needed. The arguments come in the order of the
    // parser's signal, with the kind last.
    scene.window.subscribeDataUpdate(
        output, parameter, index, processor, parameter, ZYN_QUENOR_SUBS_DATA(kind));
    QCOMPARE(updated.count(), 0);
    QCOMPARE(scene.access.gainSpinBoxes()[4]->value(), rowGain);
    QCOMPARE(scene.access.parametricFreqBoxes()[0]->value(), bandFrequency);
    // Counts the messages instead of looking for one, so that a duplicate message fails the test
    // as well.
    int ignored = 0;
    for (const QString& line : log.Lines())
        ignored += line.contains("Ignored device update") ? 1 : 0;
    QCOMPARE(ignored, logLines);
}

void TestProcessorDeviceSync::snapshotFollowsTheDevice()
{
    SyncScene scene;
    QVERIFY(scene.device);
    scene.window.on_createNew_clicked();
    QTableWidget* table = scene.window.ui->snapShotTable;
    // The 18 leading spaces belong to the text of the table item, and the mark for a changed
    // processor is appended as " *".
    const QString current = QString(18, ' ') + "1 Current";
    QCOMPARE(table->item(0, 0)->text(), current);
    QSignalSpy cleared(&scene.window, &ZynProcessorSettings::ClearMeasurementLiveTrace);

    // The processor still equals its "Current" snapshot.
    scene.window.subscribeDataUpdate(3, "gain", "gain", "P", "gain", SUBS_GAIN);
    QVERIFY(!scene.device->IsModified());
    QCOMPARE(table->item(0, 0)->text(), current);

    // A value the device changed (here of another processor's update) marks it once.
    scene.settings(3)->SetGain(-4.0f);
    scene.window.subscribeDataUpdate(3, "gain", "gain", "Other", "gain", SUBS_GAIN);
    QVERIFY(scene.device->IsModified());
    QCOMPARE(table->item(0, 0)->text(), current + " *");
    QCOMPARE(cleared.count(), 1);
    // The processor is already marked, so this second change adds no further star, and the live
    // trace is not cleared again. Clearing happens on the step from unchanged to changed.
    scene.settings(3)->SetGain(-5.0f);
    scene.window.subscribeDataUpdate(3, "gain", "gain", "P", "gain", SUBS_GAIN);
    QCOMPARE(cleared.count(), 1);
    QCOMPARE(table->item(0, 0)->text(), current + " *");
}

void TestProcessorDeviceSync::windowFollowsTheShownProcessorsLink()
{
    ProcessorWindowFixture fixture;
    ZynProject* project = fixture.CreateProject({ { "ALDREN 816", "A" }, { "ALDREN 816", "B" } });
    ZynProcessorSettings window;
    ProcessorWindowAccess access(window);
    // The node is made by hand and never connected, since only the binding by name is of interest
    // here. The project takes the node over in AddAldrenNode(), so the test does not delete it.
    auto* nodeA = new ZynAldrenNode;
    QVERIFY(project->AddAldrenNode("A", nodeA));
    nodeA->SetDeviceConfiguration(project->GetSignalProcessor("A"));
    // The parser writes into the model of this processor. It has to be set before
    // ProcessControlPoint() is called below, because the window reads the new gain from there.
    nodeA->GetControlPointParser()->SetDevice(project->GetSignalProcessor("A"));

    window.AddProcessor("A", true);
    // With false, B is added without being shown, so the window stays with A and its node. B has
    // no node in the project, and selecting it has to clear the link rather than leave A's in
    // place.
    window.AddProcessor("B", false);
    QCOMPARE(access.aldrenNode().data(), nodeA);
    QVERIFY(window.SelectProcessor("B"));
    QVERIFY(access.aldrenNode().isNull());
    QVERIFY(window.SelectProcessor("A"));
    QCOMPARE(access.aldrenNode().data(), nodeA);

    QSignalSpy updated(&window, &ZynProcessorSettings::processorUpdated);
    // Feeds the parser without a socket. The first argument counts outputs from 0 and the text "2"
    // from 1; both mean the second row, whose box is read below.
    nodeA->GetControlPointParser()->ProcessControlPoint(1, "gain", "-3", "gain", "2", "output");
    QCOMPARE(updated.count(), 1);
    QCOMPARE(access.gainSpinBoxes()[1]->value(), -3.0);

    // Removing another processor keeps the link; removing A's forgets it.
    QVERIFY(window.RemoveProcessor("B"));
    QCOMPARE(access.aldrenNode().data(), nodeA);
    QVERIFY(window.RemoveProcessor("A"));
    QVERIFY(access.aldrenNode().isNull());

    // Removing A made the window forget the node, but the project still holds it, so adding A
    // again finds the same one.
    window.AddProcessor("A", true);
    QCOMPARE(access.aldrenNode().data(), nodeA);
    window.ClearProcessors();
    QVERIFY(access.aldrenNode().isNull());
}

void TestProcessorDeviceSync::recallSendsEveryOutput()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    // Row 0 of the table is "Current", which follows the device, so a snapshot to go back to is
    // needed in row 1. It is taken while output 16 still has a gain of 0.
    scene.window.on_createNew_clicked();
    scene.window.on_createNew_clicked();
    // Changes the model alone. The empty list below shows that nothing is sent before the recall,
    // so the lines taken later come from the recall.
    scene.settings(15)->SetGain(-20.0f);
    QCOMPARE(scene.TakeLines(), QStringList());

    scene.window.ui->snapShotTable->selectRow(1);
    // The recall asks for confirmation, so the answer has to be in place before the slot is
    // called.
    scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
    scene.window.on_recallBtn_clicked();
    QCOMPARE(scene.settings(15)->GetGain(), 0.0f);
    const QStringList sent = scene.TakeLines();
    // Output 1 was not changed and its gain is sent all the same: a recall pushes the whole
    // snapshot and not just the differences, so that the device ends up equal to it.
    QVERIFY(sent.contains("/processing/output/1/gain=0"));
    QVERIFY(sent.contains("/processing/output/16/gain=0"));
}

void TestProcessorDeviceSync::lowMidArrayUpdates()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    ZynLowMidBeamTab* tab = scene.access.lowMidBeamTab();
    // The spies watch the signals by which the tab reports changes. They have to stay at 0
    // although the controls do change, because the values come from the device.
    QSignalSpy angles(tab, &ZynLowMidBeamTab::BeamAngleChanged);
    QSignalSpy states(tab, &ZynLowMidBeamTab::LowMidStatusChanged);

    QVERIFY(scene.Publish("/processing/beam_control_array/2/beam_angle=15"));
    QCOMPARE(tab->m_beamAngleSpinBoxes[1]->value(), 15.0);
    // The line states the bypass and the button the opposite: "bypass=false" gives a checked
    // button with the text "Enabled". Array 2 is at index 1.
    QVERIFY(scene.Publish("/processing/beam_control_array/2/bypass=false"));
    QVERIFY(tab->m_statusButtons[1]->isChecked());
    QCOMPARE(tab->m_statusButtons[1]->text(), QString("Enabled"));
    QVERIFY(scene.Publish("/processing/beam_control_array/2/bypass=true"));
    QVERIFY(!tab->m_statusButtons[1]->isChecked());
    QCOMPARE(tab->m_statusButtons[1]->text(), QString("Bypassed"));
    QCOMPARE(angles.count(), 0);
    QCOMPARE(states.count(), 0);
    QCOMPARE(scene.TakeLines(), QStringList());
}

void TestProcessorDeviceSync::anotherProjectsLinkIsNotTaken()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    // A second project, with a linked processor of the same name, becomes active.
    ZynProject* other = scene.fixture.CreateProject({ { "ALDREN 816", "P" } });
    QVERIFY(other && other != scene.project);
    auto* node = new ZynAldrenNode;
    QVERIFY(other->AddAldrenNode("P", node));
    // Both projects have a processor called "P", so the name alone does not identify the link. The
    // window still shows the first project's processor, and it has to end up with no node rather
    // than with the one of the project now active.
    scene.window.UpdateAldrenNode();
    QVERIFY(scene.access.aldrenNode().isNull());
}

// A device flooding valid lines while the window is shown: each burst shows
// its first report at once and the others, each once, when the event loop
// comes back, so the window's work follows the distinct reports per burst,
// not the lines; the controls end with the last values.
void TestProcessorDeviceSync::floodOfReportsIsCoalesced()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    int refreshes = 0;
    QObject::connect(&scene.window, &ZynProcessorSettings::processorUpdated,
        [&refreshes](ZynDeviceConfigurationSettings*, ZYN_CHANNEL_SETTINGS, int) { ++refreshes; });
    QSignalSpy parsed(scene.node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    constexpr int lines = 20000;
    QByteArray flood;
    // Goes round the 16 outputs with gains from 0 to -39. The last line, i = 19999, sets output 16
    // to -39, as 19999 % 16 is 15 and 19999 % 40 is 39. The last one for output 1 is i = 19984 and
    // sets -24. Raw data needs its own line ends.
    for (int i = 0; i < lines; ++i)
        flood
            += QStringLiteral("/processing/output/%1/gain=%2\r\n").arg(i % 16 + 1).arg(-(i % 40)).toLatin1();
    scene.Fake("P")->publishRaw(flood);
    // The flood can take longer than the 5 seconds QTRY_COMPARE allows by default, hence the
    // timeout of 30 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(scene.access.gainSpinBoxes()[15]->value(), -double((lines - 1) % 40), 30000);
    QTRY_COMPARE(scene.access.gainSpinBoxes()[0]->value(), -double((lines - 16) % 40));
    // The link coalesces a burst before the parser sees it.
    QVERIFY2(parsed.count() < lines, qPrintable(QString::number(parsed.count())));
    // Fewer than 2000 refreshes for 20000 lines. The exact number depends on how the data is split
    // into bursts, so the test sets a ceiling instead of comparing with a fixed count.
    QVERIFY2(refreshes < lines / 10, qPrintable(QString::number(refreshes)));
    QCOMPARE(scene.TakeLines(), QStringList());
}

// Two pushes (recalls of a snapshot) answered by a device amid a flood of
// reports that is coalesced: each pong answers its ping, so both pushes count
// as read and the processor is no longer marked; a later push completes too.
void TestProcessorDeviceSync::pongsInAFloodAnswerEachPing()
{
    SyncScene scene;
    QVERIFY(scene.Connect());
    // Waits until no ping is outstanding, so that those counted later belong to the recalls.
    QTRY_COMPARE(scene.node->GetMissedPings(), 0);
    scene.window.on_createNew_clicked();
    scene.window.on_createNew_clicked();
    FakeAldrenDevice* fake = scene.Fake("P");
    // Selects the snapshot and supplies the confirmation anew each time, so that it can be called
    // repeatedly.
    const auto recall = [&scene] {
        scene.window.ui->snapShotTable->selectRow(1);
        scene.fixture.messages.answers = { ZYN_RESPONSE_YES };
        scene.window.on_recallBtn_clicked();
    };
    // The fake leaves pings unanswered from here on, so that the pongs can be placed by hand
    // within the flood. The count is remembered because earlier pings have already been seen.
    fake->setPongPolicy(FakeAldrenDevice::Ignore);
    const int pings = fake->pingCount();
    recall();
    recall();
    QTRY_COMPARE(fake->pingCount(), pings + 2);
    // Until the device has answered the ping that goes with a push, the processor counts as only
    // partly transferred.
    QVERIFY(scene.device->IsDevicePartial());

    QByteArray reports;
    for (int i = 0; i < 2000; ++i)
        reports
            += QStringLiteral("/processing/output/%1/gain=%2\r\n").arg(i % 16 + 1).arg(-(i % 40)).toLatin1();
    QByteArray pongs;
    // Writes one pong for each ping since the remembered count, two in this case.
    for (int i = pings; i < fake->pingCount(); ++i)
        pongs += ":pong TARVEK3D\r\n";
    // The pongs lie between two blocks of reports, so they arrive while reports are being merged.
    // Their text is identical: if they were merged like repeated reports, one ping would stay open
    // and the processor would remain marked.
    fake->publishRaw(reports + pongs + reports);
    QTRY_COMPARE_WITH_TIMEOUT(scene.access.gainSpinBoxes()[15]->value(), -double(1999 % 40), 30000);
    QTRY_VERIFY(!scene.device->IsDevicePartial());
    QCOMPARE(scene.node->GetMissedPings(), 0);

    fake->setPongPolicy(FakeAldrenDevice::Answer);
    recall();
    // Checked before the event loop runs again, so the pong cannot have been read yet. The wait on
    // the next line lets it in.
    QVERIFY(scene.device->IsDevicePartial());
    QTRY_VERIFY(!scene.device->IsDevicePartial());
}

// A device that sends reports as fast as it can for a few seconds while the
// window shows its processor: the window's timers keep ticking and its
// controls end with the last values.
void TestProcessorDeviceSync::windowStaysLiveDuringAFlood()
{
    const int seconds = 4;
    FloodingAldrenPeer peer(
        FloodingAldrenPeer::GainReports(), seconds * 1000, FloodingAldrenPeer::LastGains());
    QVERIFY(peer.port() != 0);
    SyncScene scene;
    scene.window.show();
    // The unique_ptr keeps the node until the project has taken it: a failing QVERIFY returns from
    // the function, and the node is then deleted. release() follows only after AddAldrenNode() has
    // succeeded, otherwise there would be two owners.
    auto node = std::make_unique<ZynAldrenNode>();
    node->SetDeviceConfiguration(scene.device);
    const ZynDiscoveredDevice found("upk-1", "System", "Stage Left", "type", "ALDREN 816", "123", "1.0",
        "127.0.0.1", QString::number(peer.port()), true);
    QVERIFY(node->SetDevice(&found));
    // Set before connecting and far longer than the flood, so that keep-alive traffic does not
    // affect the measurement.
    node->SetKeepAliveInterval(60000);
    node->ConnectToDevice();
    QVERIFY(node->IsConnected());
    QVERIFY(scene.project->AddAldrenNode(QStringLiteral("P"), node.get()));
    ZynAldrenNode* linked = node.release();
    scene.window.UpdateAldrenNode();
    QCOMPARE(scene.access.aldrenNode().data(), linked);

    qint64 elapsed = 0;
    // Also fills in the time actually spent, on which the limit is based. One tick is expected per
    // 100 ms: 4000 ms would give 40, and 20 are enough.
    const int ticks = FloodingAldrenPeer::TicksWhileWaiting(seconds * 1000, elapsed);
    // At least 90 % on a quiet machine; half leaves room for a loaded one.
    QVERIFY2(ticks >= int(elapsed / 100) / 2,
        qPrintable(QStringLiteral("%1 ticks in %2 ms, %3 bytes").arg(ticks).arg(elapsed).arg(peer.sent())));
    // Makes sure that there was a flood at all. With little data sent, the ticks would prove
    // nothing.
    QVERIFY(peer.sent() > 4 * 1024 * 1024);
    QTRY_VERIFY_WITH_TIMEOUT(peer.finished(), 20000);
    // Each output has a final gain of its own, from -1.5 for the first to -16.5 for the last, so a
    // value shown in the wrong row is noticed too. The comparison waits because reports may still
    // be queued when the peer has finished sending.
    for (int output = 0; output < 16; ++output)
        QTRY_COMPARE_WITH_TIMEOUT(scene.access.gainSpinBoxes()[output]->value(), -(output + 1) - 0.5, 20000);
}

QTEST_MAIN(TestProcessorDeviceSync)
#include "tst_processordevicesync.moc"
