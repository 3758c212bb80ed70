// Live traces of the measurement viewer on seeded predictions: the refresh
// through a processor output, the rescale of the amplitude window, clearing,
// the channel lists of the processor types, activation, microphone choice,
// automatic delay and the polarity view.
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/tests/MeasurementViewerFixture.h"
#include "measurement/windows/tests/ViewerPredictions.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "prediction/ZynPredictionDataManager.h"
#include "processors/model/ZynBeamSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynMeasurementViewer.h"

#include <QSignalSpy>
#include <QtTest>

#include <cmath>

namespace {

// Checks a flat curve of 512 points against one value, with a tolerance of 0.001. With an expected
// value of -6, a point at -6.0005 passes and one at -6.01 fails.
bool allNear(const QVector<float>& values, float expected)
{
    // The length is tested first because an empty curve would otherwise run through the loop
    // without a mismatch and count as near.
    if (values.size() != 512)
        return false;
    for (const float value : values) {
        if (std::abs(value - expected) > 1e-3f)
            return false;
    }
    return true;
}

// Returns the combo's texts in index order, so one comparison covers the placeholder, the order
// and the number of entries.
QStringList items(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

} // namespace

// The viewer, its form, the project and the trace containers come from the fixture base; this
// class adds a processor and a scripted message handler. Qt Test runs init and cleanup around each
// test function, and around each data row of the functions that have a _data partner, so no test
// sees rows or processors left by another.
class TestViewerLiveTraces : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refreshThroughOutput();
    void clearingAllOrOneRow();
    void rescaleFromLiveMaximum_data();
    void rescaleFromLiveMaximum();
    void channelListPerType_data();
    void channelListPerType();
    void channelListWithoutOutputs();
    void activation();
    void microphoneChoice();
    void autoDelayAndPolarity();

private:
    // Live rows 0 .. count-1, each with its trace and headroom record on `mic`.
    void addLiveRows(int count, const QString& mic = QString());
    // Lists the project's processors and chooses `name` in the combo.
    void choose(const QString& name);
    // Reads the edit role as text. A cell without a value gives an empty string, which is what the
    // clearing checks look for.
    QString cell(int row, int column) const;

    // Processor "Amp", added to the new project in init. It is a plain pointer that this class
    // does not delete, and each init replaces it.
    ZynDeviceConfigurationSettings* m_amp = nullptr;
    // Collects the messages the program raises, so that tests can compare their number and
    // content. It exists before the project and the viewer are made and goes after the viewer is
    // closed.
    std::unique_ptr<ScriptedMessageHandler> m_messages;
};

// The order matters: the message handler comes first, then the project, then the processor that
// belongs to it, and the viewer opens last on a project that is already set up. A failed check
// returns early and the test function is then skipped.
void TestViewerLiveTraces::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    QVERIFY(NewViewerProject(QStringLiteral("Live")));
    // The windows expected in rescaleFromLiveMaximum hold with centring off; the main window tests
    // run with it on.
    m_project->GetSettings()->enableWindowCentering = false;
    m_amp = m_project->AddSignalProcessor("ALDREN 408", "Amp");
    QVERIFY(m_amp);
    // The prediction manager is one instance for the whole process, so a response seeded for "Mic
    // 1" by an earlier test would still be found here.
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
    OpenViewer();
}

// Runs after a failed test as well. The viewer goes first, while the predictions and the message
// handler it may still reach exist.
void TestViewerLiveTraces::cleanup()
{
    CloseViewer();
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
    m_messages.reset();
}

// Replaces the project's configured rows with `count` live ones. The name ties three records
// together: row 0 becomes "Live Trace 1" in the configured rows, in the measurement traces and in
// the headroom traces, and a row that lacks one of them cannot show its results fully. A failed
// check in here ends this helper, not the calling test.
void TestViewerLiveTraces::addLiveRows(int count, const QString& mic)
{
    QMap<int, ZynConfiguredTrace> rows;
    for (int row = 0; row < count; ++row) {
        const QString name = QStringLiteral("Live Trace %1").arg(row + 1);
        ZynConfiguredTrace configured;
        configured.SetTraceName(name);
        configured.SetIsLive(true);
        configured.SetFrequencyVisible(true);
        configured.SetHeadRoomVisible(true);
        configured.SetTraceColor(QColor(4, 97, 251));
        // Gives each row a different offset, 1 for row 0 and 2 for row 1, so clearingAllOrOneRow
        // can tell that clearing left the offsets alone and did not mix up the rows.
        configured.SetResultOffset(row + 1);
        rows.insert(row, configured);
        auto* trace = new ZynMeasurementTrace();
        trace->SetMicName(mic);
        // The new object is handed over here and not deleted by the test; the same holds for the
        // headroom record below.
        QVERIFY(m_settings->AddTrace(name, trace));
        auto* headroom = new ZynHeadroomTrace();
        headroom->SetMicName(mic);
        QVERIFY(m_headroom->AddTrace(name, headroom));
    }
    m_project->GetMeasurementViewerData()->SetConfiguredTraces(rows);
    // The table is rebuilt last, once the configured rows and the records they name are in place.
    m_viewer->RebuildTraceTable();
}

// Works in two steps because a combo that is not editable can select by text just what it already
// lists. Changing the index also makes the viewer fill its channel list and, for a processor with
// outputs, select the first one. It does not stand for a user's activation, which activation()
// calls separately.
void TestViewerLiveTraces::choose(const QString& name)
{
    m_viewer->UpdateProcessorList();
    m_form->comboBoxSelectProcessor->setCurrentText(name);
}

QString TestViewerLiveTraces::cell(int row, int column) const
{
    const ZynTraceModel* model = m_viewer->GetTraceModel();
    return model->data(model->index(row, column), Qt::EditRole).toString();
}

// Follows one prediction through a processor output to curves, table cells and plots. The seeded
// response of 0 dB at the microphone already includes the output's gain of 6 dB. The room part is
// therefore 0 - 6 = -6 dB, the processor part 6 dB, and their sum is the result of 0 dB again.
void TestViewerLiveTraces::refreshThroughOutput()
{
    addLiveRows(1, "Mic 1");
    ZynOutputChannel* output = m_amp->GetOutputMap()->FindChannel(0);
    // A gain other than 0 keeps the three curves apart; at 0 dB, room, processor and result would
    // all be the same flat line and a mix-up would go unseen.
    output->GetSettings()->SetGain(6.0f);
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting("Mic 1", flatResponse(0.0));
    choose("Amp");
    // The output with key 0 is entry 1 of the channel combo, after the placeholder, and choosing
    // the processor selects it.
    QCOMPARE(m_viewer->GetSelectedOutputChannel(), output);

    m_viewer->updateFrequencyResponseResults(true);
    m_viewer->UpdateHeadroomResults();
    const ZynMeasurementTrace* trace = m_settings->GetTrace("Live Trace 1");
    QVERIFY(allNear(trace->ResultAmplitude().y, 0.0f));
    QVERIFY(allNear(trace->RoomAmplitude().y, -6.0f));
    QVERIFY(allNear(trace->ProcessorAmplitude().y, 6.0f));
    // The refresh also notes in the trace which processor and output the results belong to; the
    // table's output cell shows the same label.
    QCOMPARE(trace->GetProcName(), QString("Amp"));
    QCOMPARE(trace->GetChanName(), output->GetSettings()->GetLabel());
    QVERIFY(m_settings->GetIsPredicted());

    QCOMPARE(cell(0, ZynTraceModel::OutputChannelColumn), output->GetSettings()->GetLabel());
    QCOMPARE(cell(0, ZynTraceModel::ResultTimeColumn), QString("0"));
    // The row's delay is 0, so the relative peak is the full arrival time of the seeded response,
    // shown with two decimals. In autoDelayAndPolarity a delay equal to the arrival brings it to
    // 0.00.
    QCOMPARE(cell(0, ZynTraceModel::RelativePeakColumn), QString("3.50"));
    const QStringList levels = { "80.00 dB", "81.00 dB", "82.00 dB", "83.00 dB", "84.26 dB" };
    // Walks five neighbouring columns from SplAColumn on, so the order of the column enum must
    // match the order of the levels. A column inserted between them breaks this loop.
    for (int i = 0; i < levels.size(); ++i)
        QCOMPARE(cell(0, ZynTraceModel::SplAColumn + i), levels[i]);
    // The first results redraw every plot from its content.
    QVERIFY(m_form->widgetResult->GetTrace("Result Amplitude0"));
    QVERIFY(m_form->widgetRoomProcessor->GetTrace("Room + Processor Amplitude0"));

    // Without a chosen output only the result plots are redrawn.
    m_form->comboBox->setCurrentIndex(0);
    // The room plot still holds its curve from the first refresh. Emptying it here means the curve
    // could be found below only if the second refresh had drawn it again.
    m_form->widgetRoomProcessor->ClearTraces();
    m_viewer->updateFrequencyResponseResults(false);
    QVERIFY(m_form->widgetResult->GetTrace("Result Amplitude0"));
    QVERIFY(!m_form->widgetRoomProcessor->GetTrace("Room + Processor Amplitude0"));
}

// Uses two rows on the same microphone, so one seeded response fills both. Row index 1 is cleared
// alone first, which lets row 0 serve as the untouched comparison, then -1 clears the rest.
void TestViewerLiveTraces::clearingAllOrOneRow()
{
    addLiveRows(2, "Mic 1");
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting("Mic 1", flatResponse(80.0));
    choose("Amp");
    m_viewer->updateFrequencyResponseResults(true);
    m_viewer->UpdateHeadroomResults();
    // The columns that hold results. Offset and delay are left out on purpose, since they are
    // settings of the row and must survive clearing; they are checked separately below.
    const QList<int> cleared = { ZynTraceModel::OutputChannelColumn, ZynTraceModel::RelativePeakColumn,
        ZynTraceModel::SplAColumn, ZynTraceModel::SplCColumn, ZynTraceModel::SplZColumn,
        ZynTraceModel::PeakSplColumn, ZynTraceModel::MaxPeakSplColumn };

    // One row: only its cells and curves go; the prediction stays.
    m_viewer->ClearLiveTrace(1);
    for (const int column : cleared) {
        QVERIFY(!cell(0, column).isEmpty());
        QVERIFY(cell(1, column).isEmpty());
    }
    QVERIFY(!m_settings->GetTrace("Live Trace 1")->ResultAmplitude().y.isEmpty());
    QVERIFY(m_settings->GetTrace("Live Trace 2")->ResultAmplitude().y.isEmpty());
    QVERIFY(m_headroom->GetTrace("Live Trace 2")->RMSSpectrum().y.isEmpty());
    // Clearing a row empties its cells and curves but not the level stored in the headroom record,
    // so the number is still there although the cell no longer shows it.
    QCOMPARE(m_headroom->GetTrace("Live Trace 2")->GetSPL_A(), 80.0);

    // The spies start after the single-row clear, so what they count belongs to the call with -1.
    QSignalSpy status(m_viewer.get(), &ZynMeasurementViewer::headroomStatusChanged);
    QSignalSpy colour(m_viewer.get(), &ZynMeasurementViewer::setGenLevelTextColor);
    // The index -1 stands for all live rows. Unlike the call for one row, it also drops the stored
    // predictions, resets the predicted flag and the environment fields, empties the gain table
    // and announces the new headroom status.
    m_viewer->ClearLiveTrace(-1);
    for (const int column : cleared)
        QVERIFY(cell(0, column).isEmpty());
    // Offsets, names and the delay stay.
    QCOMPARE(cell(0, ZynTraceModel::ResultOffsetColumn), QString("1"));
    QCOMPARE(cell(1, ZynTraceModel::ResultOffsetColumn), QString("2"));
    QCOMPARE(cell(0, ZynTraceModel::ResultTimeColumn), QString("0"));
    QCOMPARE(m_settings->GetTrace("Live Trace 1")->GetMicName(), QString("Mic 1"));
    QVERIFY(!m_settings->GetIsPredicted());
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.front().front().toBool(), false);
    QCOMPARE(colour.front().front().value<QColor>(), QColor("#000000"));
    QCOMPARE(m_form->loudspeakerGainTable->rowCount(), 0);
    QCOMPARE(m_form->tempValue->text(), QString("--"));
    QCOMPARE(m_form->pressureValue->text(), QString("--"));
    QCOMPARE(m_form->relativeHumidity->text(), QString("--"));
    // The stored predictions are gone: a refresh fills nothing.
    ZynHeadroomTrace probe;
    // A fresh record on the same microphone. Had the response for "Mic 1" survived, applying it
    // would set the A level to 80 as it did for the rows above; it stays at its initial 0.
    probe.SetMicName("Mic 1");
    ZynPredictionDataManager::GetInstance()->ApplyResponseToTrace(&probe);
    QCOMPARE(probe.GetSPL_A(), 0.0);
}

// Each row gives a level, the axis span, and the window expected from them. The bottom is the top
// less the span: 100 - 90 = 10, 98 - 20 = 78, 165 - 60 = 105 and -5 - 90 = -95.
void TestViewerLiveTraces::rescaleFromLiveMaximum_data()
{
    QTest::addColumn<double>("level");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("bottom");
    QTest::newRow("97.3 over 90") << 97.3 << 90 << 100 << 10;
    // The same level as above gets a lower top with the small span, 98 instead of 100, so the step
    // to which the top is rounded depends on the span.
    QTest::newRow("97.3 over 20") << 97.3 << 20 << 98 << 78;
    QTest::newRow("161.2 over 60") << 161.2 << 60 << 165 << 105;
    // The negative case does not stop at -10, the next multiple of 5. The expected tops at spans
    // 60 and 90 fit a quotient cut towards zero plus one step: -12.4 / 5 gives -2, plus 1 is -1,
    // times 5 is -5. In the same way 97.3 / 5 gives 19, plus 1 is 20, hence 100.
    QTest::newRow("-12.4 over 90") << -12.4 << 90 << -5 << -95;
}

void TestViewerLiveTraces::rescaleFromLiveMaximum()
{
    QFETCH(double, level);
    QFETCH(int, span);
    QFETCH(int, top);
    QFETCH(int, bottom);
    addLiveRows(1, "Mic 1");
    // A room offset in use makes every amplitude plot redraw and rescale.
    QMap<int, ZynConfiguredTrace> rows = m_project->GetMeasurementViewerData()->GetConfiguredTraces();
    // The map is a local copy, so the changed row has to be set back and the table rebuilt before
    // the offset counts.
    rows[0].SetRoomOffset(3);
    m_project->GetMeasurementViewerData()->SetConfiguredTraces(rows);
    m_viewer->RebuildTraceTable();
    // The span must be set before the refresh, which derives the window from it. All four plots
    // get the same one, so the expected bottom does not depend on which plot supplies it.
    for (ZynPlot* plot :
        { m_form->widgetResult, m_form->widgetRoomProcessor, m_form->widgetPhase, m_form->widgetImpulse })
        plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalRange(span);
    choose("Amp");
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting("Mic 1", flatResponse(level));

    m_viewer->updateFrequencyResponseResults(false);
    QCOMPARE(m_viewer->GetWindowTop(), float(top));
    QCOMPARE(m_viewer->GetPlotMaximum(), top);
    QCOMPARE(m_viewer->GetPlotMinimum(), bottom);
}

// In these rows -1 means "leave as created", for the beam type as well as for the outputs. An
// empty expected list has two meanings: with a beam type it is meant literally, without one the
// test builds the list from the processor's own channel names.
void TestViewerLiveTraces::channelListPerType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("beamType");
    QTest::addColumn<int>("outputs");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("signalled");
    // Processors with beams list the beams without a placeholder, so index 0 is already a real
    // choice. With outputs, index 0 is "Select Channel" and the first output is index 1.
    QTest::newRow("two beams") << "VESK 64" << 2 << -1 << QStringList { "Upper Beam", "Lower Beam" } << 0
                               << false;
    // Sets the same beam type as the row above but expects a single entry: for this processor type
    // the setting makes no difference to the list.
    QTest::newRow("always one beam") << "VESK 32" << 2 << -1 << QStringList { "Single Beam" } << 0 << false;
    QTest::newRow("one beam") << "VESK 96" << 0 << -1 << QStringList { "Single Beam" } << 0 << false;
    // A beam type the viewer does not know leaves the combo empty, and an empty combo has the
    // current index -1.
    QTest::newRow("unknown beam type") << "VESK 96" << 7 << -1 << QStringList() << -1 << false;
    QTest::newRow("eight outputs") << "ALDREN 408" << -1 << -1 << QStringList() << 1 << true;
    QTest::newRow("five of sixteen") << "Marrick 616" << -1 << 5 << QStringList() << 1 << true;
}

// Prepares a processor as the data row says, chooses it, and compares the channel list, the
// selected index and whether the selection was signalled.
void TestViewerLiveTraces::channelListPerType()
{
    QFETCH(QString, type);
    QFETCH(int, beamType);
    QFETCH(int, outputs);
    QFETCH(QStringList, expected);
    QFETCH(int, index);
    QFETCH(bool, signalled);
    ZynDeviceConfigurationSettings* processor = m_project->AddSignalProcessor(type, "P");
    QVERIFY(processor);
    // Beam type and outputs are changed before the processor is chosen, because the choice is what
    // fills the list.
    if (beamType >= 0) {
        QVERIFY(processor->GetBeamSettings());
        processor->GetBeamSettings()->SetBeamControlType(beamType);
    }
    if (outputs >= 0) {
        QMap<int, ZynOutputChannel*> kept;
        // Iterates over a copy of the channels. The map is sorted by key, so the ones kept are
        // those with the lowest keys.
        const QMap<int, ZynOutputChannel*> all = processor->GetOutputMap()->GetChannels();
        for (auto it = all.cbegin(); it != all.cend() && kept.size() < outputs; ++it)
            kept.insert(it.key(), it.value());
        processor->GetOutputMap()->SetChannels(kept);
    }
    // The condition on the beam type keeps the "unknown beam type" row at its literal empty list.
    // For the others the list is the placeholder plus at most eight names, so a full processor
    // gives 1 + 8 = 9 entries and one reduced to five outputs gives 6. The size checks keep a
    // short name list from passing unnoticed.
    if (expected.isEmpty() && !processor->GetOutputMap()->GetChannelNames().isEmpty() && beamType < 0) {
        expected << "Select Channel" << processor->GetOutputMap()->GetChannelNames().mid(0, 8);
        if (outputs >= 0)
            QCOMPARE(expected.size(), outputs + 1);
        else
            QCOMPARE(expected.size(), 9);
    }
    QSignalSpy selection(m_viewer.get(), &ZynMeasurementViewer::ChannelDropDownSetPScurrentSelection);
    choose("P");
    QCOMPARE(items(m_form->comboBox), expected);
    QCOMPARE(m_form->comboBox->currentIndex(), index);
    QCOMPARE(selection.size(), signalled ? 1 : 0);
    // The choice is stored in the settings in every row, even where the channel list stays empty,
    // and none of these cases raises a message.
    QCOMPARE(m_settings->GetSelectedProcessor(), QString("P"));
    QVERIFY(m_messages->messages.empty());
}

// A processor without an output map must still leave a usable combo and report the problem once.
void TestViewerLiveTraces::channelListWithoutOutputs()
{
    ZynDeviceConfigurationSettings* processor = m_project->AddSignalProcessor("ALDREN 816", "Bare");
    QVERIFY(processor);
    processor->SetOutputMap(nullptr);
    QSignalSpy selection(m_viewer.get(), &ZynMeasurementViewer::ChannelDropDownSetPScurrentSelection);
    choose("Bare");
    QCOMPARE(items(m_form->comboBox), QStringList { "Select Channel" });
    // The combo must not be left blocked on this early way out, or later choices of the user would
    // have no effect.
    QVERIFY(!m_form->comboBox->signalsBlocked());
    QCOMPARE(selection.size(), 0);
    // The cast is needed because QCOMPARE wants both sides to have the same type, and the
    // container's size is a size_t.
    QCOMPARE(m_messages->messages.size(), size_t(1));
    const ScriptedMessageHandler::Message& message = m_messages->messages.front();
    QCOMPARE(message.text, QString("Failed to fetch output channel"));
    QCOMPARE(message.type, ZYN_MESSAGE_ERROR);
    QVERIFY(message.title.isEmpty());
    QCOMPARE(message.timeout, -1);

    // A name the project lacks: only the placeholder, no message.
    m_viewer->OnIfftProcessorNameChange("Nobody");
    QCOMPARE(items(m_form->comboBox), QStringList { "Select Channel" });
    // Still the one message from the processor without outputs; the unknown name added none. That
    // name goes straight to the slot because the combo cannot select an entry it does not list.
    QCOMPARE(m_messages->messages.size(), size_t(1));
}

// Counts the signals over a series of choices. Each real change of processor or output clears the
// live traces and asks for one prediction, and repeating a choice does neither. The running totals
// for predictions are 1 for Amp, 2 for its third output, 3 for Col, 4 for the placeholder and 5
// for gain compensation.
void TestViewerLiveTraces::activation()
{
    ZynDeviceConfigurationSettings* column = m_project->AddSignalProcessor("VESK 64", "Col");
    QVERIFY(column);
    column->GetBeamSettings()->SetBeamControlType(1);
    m_viewer->UpdateProcessorList();
    QCOMPARE(items(m_form->comboBoxSelectProcessor), QStringList({ "Select Processor", "Amp", "Col" }));
    QSignalSpy inView(m_viewer.get(), &ZynMeasurementViewer::processorInView);
    QSignalSpy predict(m_viewer.get(), &ZynMeasurementViewer::predict);
    QSignalSpy cleared(m_viewer.get(), &ZynMeasurementViewer::headroomStatusChanged);
    QSignalSpy channel(m_viewer.get(), &ZynMeasurementViewer::ChannelInView);
    QComboBox* processors = m_form->comboBoxSelectProcessor;
    // Setting the index from code emits currentIndexChanged but not activated, which Qt reserves
    // for the user, so the slot is called by hand afterwards, in the order a real choice would
    // give.
    const auto activate = [&](int index) {
        processors->setCurrentIndex(index);
        m_viewer->on_comboBoxSelectProcessor_activated(index);
    };

    activate(1);
    QCOMPARE(inView.size(), 1);
    // takeFirst also removes the entry, so the spy is empty again before the next processor and
    // front() always means the latest choice.
    QCOMPARE(inView.takeFirst().front().toString(), m_amp->GetIdentifier());
    QCOMPARE(predict.size(), 1);
    QCOMPARE(cleared.size(), 1);
    // Index 1 is the first output after the placeholder, selected together with the processor.
    QCOMPARE(m_viewer->GetLastChannelIndex(), 1);
    QCOMPARE(m_viewer->GetSelectedChannelIndex(), 1);
    QVERIFY(m_viewer->IsChannelChanged());

    // The same index again: nothing.
    activate(1);
    QCOMPARE(predict.size(), 1);
    QCOMPARE(cleared.size(), 1);

    // Another output, then the same output again.
    m_form->comboBox->setCurrentIndex(3);
    m_viewer->on_comboBox_activated(3);
    m_viewer->on_comboBox_activated(3);
    // The second call with index 3 found the same channel and added nothing.
    QCOMPARE(channel.size(), 1);
    QCOMPARE(channel.front().front().toInt(), 3);
    QCOMPARE(predict.size(), 2);
    QCOMPARE(m_viewer->GetSelectedChannelIndex(), 3);
    QCOMPARE(m_settings->GetSelectedChannel(), m_form->comboBox->itemText(3));

    // A column processor's first beam is index 0.
    activate(2);
    QCOMPARE(inView.takeFirst().front().toString(), column->GetIdentifier());
    QCOMPARE(m_viewer->GetLastChannelIndex(), 0);

    activate(0);
    QCOMPARE(m_viewer->GetSelectedChannelIndex(), 0);
    // Going back to the placeholder counts as a change too and asks for a prediction, but it
    // announces no processor, as the empty spy below shows.
    QCOMPARE(predict.size(), 4);
    // Amp, its output, Col and the placeholder each cleared the live traces.
    QCOMPARE(cleared.size(), 4);
    QVERIFY(inView.isEmpty());
    QCOMPARE(m_viewer->GetLastProcessorIndex(), 0);

    // Gain compensation asks for a prediction with the new state.
    m_form->compensateGain->setChecked(false);
    // Called by hand because setChecked does not emit clicked.
    m_viewer->on_compensateGain_clicked(false);
    QVERIFY(!m_project->GetMeasurementViewerData()->GetHeadroom()->GetCompensateGain());
    QCOMPARE(predict.size(), 5);
}

// Tests what a microphone choice in the table does to the row's records, to the delays remembered
// per microphone and to the list passed on for prediction.
void TestViewerLiveTraces::microphoneChoice()
{
    addLiveRows(2);
    m_viewer->AddMicrophoneOption("Mic 1");
    m_viewer->AddMicrophoneOption("Mic 2");
    // "Mic 2" has a remembered delay and "Mic 1" has none, so the two picks below cover both
    // cases.
    m_settings->SetMicrophoneDelays({ { "Mic 2", 1.5 } });
    ZynTraceModel* model = m_viewer->GetTraceModel();
    // Puts a marker into the output cells, so it can be seen which rows a choice clears.
    for (int row = 0; row < 2; ++row)
        model->setData(model->index(row, ZynTraceModel::OutputChannelColumn), "Out", Qt::EditRole);
    QSignalSpy forPrediction(m_viewer.get(), &ZynMeasurementViewer::SetMicrophonesForPrediction);
    QSignalSpy chosen(m_viewer.get(), &ZynMeasurementViewer::micIndexChanged);
    // As the microphone delegate does: the value first, then the signal.
    const auto pick = [&](int row, const QString& mic) {
        const QModelIndex index = model->index(row, ZynTraceModel::MicrophoneColumn);
        model->setData(index, mic, Qt::EditRole);
        m_viewer->onMicrophoneComboBoxChange(index, mic);
    };

    pick(0, "Mic 2");
    // The list is gathered from the live rows in row order. Row 1 has no microphone yet and adds
    // no empty entry; after the second pick the list is "Mic 2", "Mic 1", not sorted by name.
    QCOMPARE(forPrediction.takeFirst().front().toStringList(), QStringList { "Mic 2" });
    QCOMPARE(chosen.takeFirst().front().toString(), QString("Mic 2"));
    QCOMPARE(m_settings->GetTrace("Live Trace 1")->GetMicName(), QString("Mic 2"));
    // The remembered 1.5 ms becomes the delay of the row, in the trace as well as in its table
    // cell.
    QCOMPARE(m_settings->GetTrace("Live Trace 1")->GetResultValue(), 1.5);
    QCOMPARE(m_headroom->GetTrace("Live Trace 1")->GetMicName(), QString("Mic 2"));
    QCOMPARE(cell(0, ZynTraceModel::ResultTimeColumn), QString("1.5"));
    // A chosen microphone clears every live row.
    QVERIFY(cell(1, ZynTraceModel::OutputChannelColumn).isEmpty());

    // A new microphone starts at 0 ms and is remembered.
    pick(1, "Mic 1");
    QCOMPARE(forPrediction.takeFirst().front().toStringList(), QStringList({ "Mic 2", "Mic 1" }));
    QCOMPARE(chosen.takeFirst().front().toString(), QString("Mic 1"));
    // The outer parentheses keep the macro from taking the commas inside the braces as separators
    // between its arguments.
    QCOMPARE(m_settings->GetMicrophoneDelays(), (ZynMicrophoneDelays { { "Mic 1", 0.0 }, { "Mic 2", 1.5 } }));
    QCOMPARE(m_settings->GetTrace("Live Trace 2")->GetResultValue(), 0.0);
    QVERIFY(m_project->GetMeasurementViewerData()->GetConfiguredTraces().value(1).GetFrequencyVisible());

    // The placeholder clears its own row only and is not passed on.
    model->setData(model->index(1, ZynTraceModel::OutputChannelColumn), "Out", Qt::EditRole);
    pick(0, "Select Microphone");
    QCOMPARE(forPrediction.takeFirst().front().toStringList(), QStringList { "Mic 1" });
    QVERIFY(chosen.isEmpty());
    QCOMPARE(cell(1, ZynTraceModel::OutputChannelColumn), QString("Out"));
    // Still the two real microphones: the placeholder text was not stored as a third one with a
    // delay.
    QCOMPARE(m_settings->GetMicrophoneDelays().size(), 2);
}

// Covers two controls that act on results already present: the automatic delay and the processor
// polarity.
void TestViewerLiveTraces::autoDelayAndPolarity()
{
    addLiveRows(1, "Mic 1");
    // The second argument is the arrival time, which the table shows as the relative peak while
    // the delay is 0.
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting(
        "Mic 1", flatResponse(80.0, 4.25));
    choose("Amp");
    m_viewer->updateFrequencyResponseResults(true);
    QCOMPARE(cell(0, ZynTraceModel::RelativePeakColumn), QString("4.25"));

    m_viewer->on_autoBtn_clicked();
    // The automatic delay takes over the relative peak, so the delay becomes 4.25 and what is left
    // is 4.25 - 4.25 = 0.00.
    QCOMPARE(cell(0, ZynTraceModel::ResultTimeColumn), QString("4.25"));
    QCOMPARE(cell(0, ZynTraceModel::RelativePeakColumn), QString("0.00"));
    QCOMPARE(m_settings->GetTrace("Live Trace 1")->GetResultValue(), 4.25);

    // At channel index 0 only the button and the stored flag change.
    m_form->comboBox->setCurrentIndex(0);
    // Checked first so that unchecking it below is a real change; a check box that already has the
    // requested state emits nothing. The render count is taken after this step for the same
    // reason.
    m_form->processorState->setChecked(true);
    const int renders = m_form->widgetRoomProcessor->GetRenderCount();
    m_form->processorState->setChecked(false);
    QCOMPARE(m_form->processorState->text(), QString("Processor Normal"));
    QVERIFY(!m_settings->GetProcessorInverted());
    QCOMPARE(m_form->widgetRoomProcessor->GetRenderCount(), renders);

    // With an output the plots showing processor curves are redrawn.
    m_form->comboBox->setCurrentIndex(1);
    m_form->processorState->setChecked(true);
    QCOMPARE(m_form->processorState->text(), QString("Processor Inverted"));
    // Index 1 is the first output, so there is a processor curve to invert and the plot has to be
    // drawn again.
    QVERIFY(m_form->widgetRoomProcessor->GetRenderCount() > renders);
    QVERIFY(m_settings->GetProcessorInverted());
}

// QTEST_MAIN supplies main with the application object and runs the slots. The moc output is
// included below it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(TestViewerLiveTraces)
#include "tst_viewer_livetraces.moc"
