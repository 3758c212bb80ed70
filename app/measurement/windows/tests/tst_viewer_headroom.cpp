// The measurement viewer's headroom tab: spectra names, window and colours,
// the loudspeaker gain table with its status, the test-noise choice and the
// options restored from a project.
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynPredictedResponse.h"
#include "prediction/ZynPredictionDataManager.h"
#include "ui_ZynMeasurementViewer.h"

#include "measurement/windows/tests/MeasurementViewerFixture.h"

#include <QSignalSpy>
#include <QTextDocument>
#include <QtTest>

namespace {

// 33 band levels that peak at `peak`.
QVector<float> spectrum(float peak)
{
    // The peak sits at index 16, the middle of the 33 bands, and the levels fall 1 dB per band to
    // peak - 16 at both ends.
    QVector<float> levels(33);
    for (int i = 0; i < levels.size(); ++i)
        levels[i] = peak - float(std::abs(i - 16));
    return levels;
}

// Sets visibility for the headroom view alone; configure() adds the flag for the frequency plots
// later.
ZynConfiguredTrace headroomRow(const QString& name, bool live, bool shown)
{
    ZynConfiguredTrace row;
    row.SetTraceName(name);
    row.SetIsLive(live);
    row.SetHeadRoomVisible(shown);
    return row;
}

// The excess decides the text and the colour of a table row. Processor and output are the same for
// all entries, as the test reads their joined text from one row.
ZynSourceHeadroomEntry entry(const QString& system, double excess)
{
    ZynSourceHeadroomEntry e;
    e.systemName = system;
    e.processorName = QStringLiteral("P1");
    e.outputName = QStringLiteral("Output Channel 1");
    e.excess = excess;
    return e;
}

} // namespace

// The fixture supplies the project, the viewer, its form and the headroom settings that the tests
// read and change directly.
class TestViewerHeadroom : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void gainTableAndStatus();
    void gainTableWithoutEntriesOrLiveRow();
    void spectraWindow();
    void spectraNamesFollowRowPositions();
    void maximaHiddenInPublicMode();
    void olderNoiseNameAndColours();
    void noiseChoiceAsksForPrediction();

private:
    ZynHeadroomTrace* addHeadroomTrace(const QString& name, const QString& microphone, float peak);
    void configure(const QMap<int, ZynConfiguredTrace>& rows);
    // Leaves the viewer's working span at `span` through a drawing.
    void useSpan(int span);
};

void TestViewerHeadroom::init()
{
    QVERIFY(NewViewerProject(QStringLiteral("Headroom")));
    // Mode 0 lets the held maxima be drawn. maximaHiddenInPublicMode() later switches to mode 2,
    // which suppresses them.
    m_project->GetSettings()->applicationMode = 0;
    OpenViewer();
}

void TestViewerHeadroom::cleanup()
{
    CloseViewer();
    // The prediction manager is a singleton and outlives the viewer, so responses set by one test
    // would still be there in the next.
    ZynPredictionDataManager::GetInstance()->ClearPredictedResponses();
}

// The microphone name connects the trace to a predicted response: the gain table tests store
// theirs under the same "Mic 1". The four curves get equal levels, so the window's peak is the
// same whichever of them is shown.
ZynHeadroomTrace* TestViewerHeadroom::addHeadroomTrace(
    const QString& name, const QString& microphone, float peak)
{
    auto* trace = new ZynHeadroomTrace();
    trace->SetMicName(microphone);
    for (ZynTraceCurve* c : { &trace->RMSSpectrum(), &trace->PeakSpectrum(), &trace->RMSSpectrumMax(),
             &trace->PeakSpectrumMax() })
        c->y = spectrum(peak);
    m_headroom->AddTrace(name, trace);
    return m_headroom->GetTrace(name);
}

void TestViewerHeadroom::configure(const QMap<int, ZynConfiguredTrace>& rows)
{
    // Shown on the frequency plots too, so that a drawing there can set the span.
    QMap<int, ZynConfiguredTrace> shown = rows;
    // The loop variable must be a reference; with a copy the flag would be lost and the rows would
    // reach the project unchanged.
    for (ZynConfiguredTrace& row : shown)
        row.SetFrequencyVisible(true);
    m_project->GetMeasurementViewerData()->SetConfiguredTraces(shown);
    m_viewer->RebuildTraceTable();
}

// Setting the range on an axis is not enough, as the viewer takes over its working span when it
// draws a frequency plot. A visible "Live Trace 1" row must have been configured before, or that
// drawing would have no curve to work with.
void TestViewerHeadroom::useSpan(int span)
{
    ZynMeasurementViewerSettings* settings = m_project->GetMeasurementViewerData()->GetSettings();
    // A test may call this more than once, so the flat 50 dB measurement is added just the first
    // time.
    if (!settings->HasTrace("Live Trace 1")) {
        auto* trace = new ZynMeasurementTrace();
        trace->ResultAmplitude() = { m_viewer->GetFrequencies(), QVector<float>(512, 50.0f) };
        settings->AddTrace("Live Trace 1", trace);
    }
    for (ZynPlot* plot : { m_form->widgetResult, m_form->widgetHeadRoom })
        plot->GetAxis(PLOT_AXIS_LEFT)->SetVerticalRange(span);
    m_viewer->DisplayTraces(m_form->widgetResult, "Result Amplitude");
    // Confirms that the span arrived, for example 88 - 68 = 20. A failure leaves this helper but
    // not the test that called it.
    QCOMPARE(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->maximum
            - m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->minimum,
        float(span));
}

void TestViewerHeadroom::gainTableAndStatus()
{
    addHeadroomTrace("Live Trace 1", "Mic 1", 80.0f);
    configure({ { 0, headroomRow("Live Trace 1", true, true) } });
    ZynPredictedResponse response;
    // The values sit on and next to the limits: -3.1 is still green, -3.0 and 0.0 are both yellow
    // and 0.1 is red. The yellow range therefore includes both of its ends.
    response.sourceHeadroom
        = { entry("<b>Left</b>", -3.1), entry("Centre", -3.0), entry("Right", 0.0), entry("Sub", 0.1) };
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting("Mic 1", response);
    // The spies start after configure(), so signals sent while the table was being set up do not
    // enter the counts.
    QSignalSpy colour(m_viewer.get(), &ZynMeasurementViewer::setGenLevelTextColor);
    QSignalSpy status(m_viewer.get(), &ZynMeasurementViewer::headroomStatusChanged);

    m_viewer->UpdateLoudspeakerGainTable();
    QTableWidget* table = m_form->loudspeakerGainTable;
    // isHidden() asks for the table's own flag, while isVisible() would also depend on whether its
    // parent widgets are on screen.
    QVERIFY(!table->isHidden());
    QCOMPARE(table->rowCount(), 4);
    const char* colours[] = { "#00CA88", "#FFED3C", "#FFED3C", "#F65B5B" };
    const char* texts[] = { "-3.1", "-3.0", "0.0", "0.1" };
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(table->item(row, 1)->text(), QString(texts[row]));
        QCOMPARE(table->rowHeight(row), 55);
        for (int column = 0; column < 3; ++column)
            QCOMPARE(table->item(row, column)->foreground().color(), QColor(colours[row]));
    }
    // Qt displays a tooltip as rich text when it looks like markup, so such names must be escaped
    // first. A plain name like this one comes through unchanged.
    QCOMPARE(table->item(3, 0)->toolTip(), QString("Sub"));
    // A name from a project file that looks like markup is shown as written.
    QCOMPARE(table->item(0, 0)->toolTip(), Qt::convertFromPlainText("<b>Left</b>"));
    QCOMPARE(table->item(3, 2)->text(), QString("P1-Output Channel 1"));
    QCOMPARE(table->item(1, 1)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(colour.size(), 1);
    // One colour is sent for the whole table, not one per row: here that of the entry with the
    // highest excess, 0.1, which is also the last row.
    QCOMPARE(colour.front().front().value<QColor>(), QColor("#F65B5B"));
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.front().front().toBool(), true);
    // The rows are kept in the headroom settings as well, not just in the table widget.
    QCOMPARE(m_headroom->GetHeadroomRows().size(), 4);
}

void TestViewerHeadroom::gainTableWithoutEntriesOrLiveRow()
{
    addHeadroomTrace("Live Trace 1", "Mic 1", 80.0f);
    configure({ { 0, headroomRow("Live Trace 1", true, true) } });
    // A response exists for the microphone but lists no sources. That is reported with a neutral
    // colour and a status of false, unlike the case without a live row further down.
    ZynPredictionDataManager::GetInstance()->SetPredictedResponseForTesting("Mic 1", ZynPredictedResponse());
    QSignalSpy colour(m_viewer.get(), &ZynMeasurementViewer::setGenLevelTextColor);
    QSignalSpy status(m_viewer.get(), &ZynMeasurementViewer::headroomStatusChanged);
    m_viewer->UpdateLoudspeakerGainTable();
    QCOMPARE(m_form->loudspeakerGainTable->rowCount(), 0);
    QCOMPARE(colour.size(), 1);
    QCOMPARE(colour.front().front().value<QColor>(), QColor("#dedede"));
    QCOMPARE(status.front().front().toBool(), false);

    // No live row in headroom view: hidden, and nothing is reported.
    configure({ { 0, headroomRow("Live Trace 1", true, false) }, { 1, headroomRow("Stored", false, true) } });
    m_viewer->UpdateLoudspeakerGainTable();
    QVERIFY(m_form->loudspeakerGainTable->isHidden());
    // The spies have been recording since the first part, so a count that is still 1 means that
    // the second update sent nothing.
    QCOMPARE(colour.size(), 1);
    QCOMPARE(status.size(), 1);
}

void TestViewerHeadroom::spectraWindow()
{
    addHeadroomTrace("Live Trace 1", "Mic 1", 87.34f);
    configure({ { 0, headroomRow("Live Trace 1", true, true) } });
    const ZynPlotAxis* left = m_form->widgetHeadRoom->GetAxis(PLOT_AXIS_LEFT);
    m_viewer->DisplayHeadroomSpectra();
    // At the initial span of 90 dB the peak of 87.34 leads to a top of 90 and a bottom of 0.
    QCOMPARE(left->minimum, 0.0f);
    QCOMPARE(left->maximum, 90.0f);
    QCOMPARE(left->tickValues, QVector<float>({ 0, 30, 60, 90 }));
    QCOMPARE(m_headroom->GetWidgetHeadRoomMaxAmp(), 90);
    QCOMPARE(m_form->widgetHeadRoom->GetHeadroomMaxVal(), 90);

    useSpan(20);
    m_viewer->DisplayHeadroomSpectra();
    // With a span of 20 the top is the next whole decibel above 87.34, not the next multiple of
    // five, and the bottom is 88 - 20 = 68.
    QCOMPARE(left->minimum, 68.0f);
    QCOMPARE(left->maximum, 88.0f);
    QCOMPARE(m_headroom->GetWidgetHeadRoomMinVal(), 68);

    // A fixed maximum level holds without any spectrum.
    configure({ { 0, headroomRow("Live Trace 1", true, false) } });
    // The level is stored as text. It is set after the checks above because it replaces the top
    // taken from the peak: 120 with a span of 60 gives 60 to 120.
    m_project->GetSettings()->headroomMaxSPL = QStringLiteral("120");
    useSpan(60);
    m_viewer->DisplayHeadroomSpectra();
    QVERIFY(!m_form->widgetHeadRoom->GetTrace("RMSSpectrum0"));
    QCOMPARE(left->minimum, 60.0f);
    QCOMPARE(left->maximum, 120.0f);
}

// Unlike the frequency plots, the headroom plot numbers its curves by the row's position. Key 7 is
// the third row, so its suffix is 2, and the hidden rows before it still count.
void TestViewerHeadroom::spectraNamesFollowRowPositions()
{
    addHeadroomTrace("Stored C", "Mic 3", 70.0f);
    configure({ { 0, headroomRow("Live Trace 1", true, false) }, { 4, headroomRow("Stored B", false, false) },
        { 7, headroomRow("Stored C", false, true) } });
    m_viewer->DisplayHeadroomSpectra();
    ZynPlot* plot = m_form->widgetHeadRoom;
    QVERIFY(plot->GetTrace("RMSSpectrum2") && plot->GetTrace("PeakSpectrum2"));
    QCOMPARE(plot->GetTrace("RMSSpectrum2")->kind, QString("RMSSpectrum"));
    QCOMPARE(plot->GetTrace("RMSSpectrum2")->pen.width(), 1);
    QCOMPARE(plot->GetTrace("PeakSpectrum2")->pen.width(), 2);
    // Key 7 must not show up as a suffix, and the maximum curve is missing because the maxima are
    // off until they are switched on.
    QVERIFY(!plot->GetTrace("RMSSpectrum7") && !plot->GetTrace("PeakSpectrum_Max2"));
}

void TestViewerHeadroom::maximaHiddenInPublicMode()
{
    addHeadroomTrace("Live Trace 1", "Mic 1", 70.0f);
    configure({ { 0, headroomRow("Live Trace 1", true, true) } });
    // click() toggles the box and runs the connected handlers as a user's click would. The curves
    // are then found without an explicit drawing call, so the handlers redraw by themselves.
    m_form->showPeakSpectrumMax->click();
    m_form->showRMSSpectrumMax->click();
    QVERIFY(m_headroom->GetShowPeakSpectrumMax() && m_headroom->GetShowRMSSpectrumMax());
    ZynPlot* plot = m_form->widgetHeadRoom;
    QVERIFY(plot->GetTrace("PeakSpectrum_Max0") && plot->GetTrace("RMSSpectrum_Max0"));
    QCOMPARE(plot->GetTrace("PeakSpectrum_Max0")->pen.color(), QColor("#FF5800"));
    QCOMPARE(plot->GetTrace("RMSSpectrum_Max0")->pen.color(), QColor("#FF0000"));

    m_project->GetSettings()->applicationMode = 2;
    // Changing the mode does not touch the curves already on the plot; the next drawing leaves the
    // maxima out while the ordinary spectra remain.
    m_viewer->DisplayHeadroomSpectra();
    QVERIFY(!plot->GetTrace("PeakSpectrum_Max0") && !plot->GetTrace("RMSSpectrum_Max0"));
    QVERIFY(plot->GetTrace("RMSSpectrum0"));
    // Unchecking the RMS spectrum takes it off and stores the choice.
    m_form->showRMSSpectrum->click();
    QVERIFY(!m_headroom->GetShowRMSSpectrum());
    QVERIFY(!plot->GetTrace("RMSSpectrum0") && plot->GetTrace("PeakSpectrum0"));
}

void TestViewerHeadroom::olderNoiseNameAndColours()
{
    addHeadroomTrace("Live Trace 1", "Mic 1", 70.0f);
    configure({ { 0, headroomRow("Live Trace 1", true, true) } });
    // The options are put into the stored data first, and RestoreHeadroomOptions() then carries
    // them to the form, the axis title and the prediction manager. The older name "Q-Noise" has to
    // appear as "Music-Noise" in the title.
    m_headroom->SetSelectedNoise("Q-Noise - dB");
    m_headroom->SetShowPeakSpectrum(false);
    m_headroom->SetCompensateGain(false);
    m_headroom->SetSignalLevel(-12.0);
    m_viewer->RestoreHeadroomOptions();
    QVERIFY(!m_form->showPeakSpectrum->isChecked());
    QVERIFY(!m_form->compensateGain->isChecked());
    // This option was not changed above, so it has to keep its checked state while the others are
    // switched off.
    QVERIFY(m_form->showRMSSpectrum->isChecked());
    QCOMPARE(ZynPredictionDataManager::GetInstance()->GetGeneratorLevel(), -12.0);
    QCOMPARE(m_form->widgetHeadRoom->GetAxis(PLOT_AXIS_LEFT)->title, QString("SPL (dBSPL - Music-Noise)"));

    m_viewer->DisplayHeadroomSpectra();
    QCOMPARE(m_form->widgetHeadRoom->GetTrace("RMSSpectrum0")->pen.color(), QColor("#E6D282"));
    QVERIFY(!m_form->widgetHeadRoom->GetTrace("PeakSpectrum0"));
    m_headroom->SetSelectedNoise("R-Noise - dB");
    // Recolours the curve already on the plot to suit the new noise, with no call to
    // DisplayHeadroomSpectra() in between.
    m_viewer->UpdateHeadroomSpectraColors();
    QCOMPARE(m_form->widgetHeadRoom->GetTrace("RMSSpectrum0")->pen.color(), QColor("#4C6CD1"));
}

// Calls the slot directly with a text, so the result does not depend on which entries the combo
// box holds or which of them is current.
void TestViewerHeadroom::noiseChoiceAsksForPrediction()
{
    QSignalSpy predict(m_viewer.get(), &ZynMeasurementViewer::predict);
    QSignalSpy floating(m_viewer.get(), &ZynMeasurementViewer::autoPredictWhenTabFloating);
    QSignalSpy cleared(m_viewer.get(), &ZynMeasurementViewer::clearModelViewPressureMap);
    m_viewer->on_noiseCombobox_currentIndexChanged("R-Noise - dB");
    QCOMPARE(m_headroom->GetSelectedNoise(), QString("R-Noise - dB"));
    QCOMPARE(m_form->widgetHeadRoom->GetAxis(PLOT_AXIS_LEFT)->title, QString("SPL (dBSPL - R-Noise)"));
    // One choice of noise sends each of the three signals once; a second emission would ask for
    // the same prediction twice.
    QCOMPARE(predict.size(), 1);
    QCOMPARE(floating.size(), 1);
    QCOMPARE(cleared.size(), 1);

    // An unknown text is stored but changes neither the title nor the noise.
    m_viewer->on_noiseCombobox_currentIndexChanged("Other");
    QCOMPARE(m_form->widgetHeadRoom->GetAxis(PLOT_AXIS_LEFT)->title, QString("SPL (dBSPL - R-Noise)"));

    // Without data the slot has nowhere to store the choice and must return without using the null
    // pointer. The project's headroom settings still exist, which is why m_headroom can be read
    // afterwards.
    m_viewer->SetMeasurementViewerData(nullptr);
    m_viewer->on_noiseCombobox_currentIndexChanged("Pink Noise - dB(V)");
    // The count goes from 1 to 2 over the last two calls together, so just one of them asked for a
    // prediction. The stored name is still "Other", so the call without data changed nothing
    // there.
    QCOMPARE(predict.size(), 2);
    QCOMPARE(m_headroom->GetSelectedNoise(), QString("Other"));
}

// The moc output included below refers to the test class, so it has to come after the class
// definition.
QTEST_MAIN(TestViewerHeadroom)
#include "tst_viewer_headroom.moc"
