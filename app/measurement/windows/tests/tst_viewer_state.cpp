// The measurement viewer's state in the project: restoring a record into the
// plots and options, applying the project's measurement-view settings, the
// defaults and the environment labels.
#include "common/ZynUnitManager.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/tests/MeasurementViewerFixture.h"
#include "model/measurement/ZynHeadroomSettings.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "prediction/ZynPredictionDataManager.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "ui_ZynMeasurementViewer.h"

#include <QAction>
#include <QtTest>

// Drives a viewer opened on a fresh project and checks what ends up in its form, its plots and its
// record. Qt Test runs init and cleanup around each test function and around each data row, so a
// row starts with a newly opened viewer. Tests write to the viewer's record (m_settings, m_data)
// or to the project settings, call one entry point of the viewer, then read the widgets.
// RestoreFromProjectData takes the record as its source, while RestorePlotAxisSettings takes the
// project settings and writes them into both plots and record. The temperature unit is static
// state outside the viewer, so cleanup puts it back.
class TestViewerState : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void spansAndResolutions_data();
    void spansAndResolutions();
    void mouseAxesAndContents();
    void mouseOptions_data();
    void mouseOptions();
    void projectSettingsIntoPlots();
    void headroomTop_data();
    void headroomTop();
    void analysisTimeFromWindow_data();
    void analysisTimeFromWindow();
    void defaults();
    void environmentLabels();

private:
    // Outlives the viewer: init creates it before the project and the viewer, and cleanup releases
    // it after the viewer is closed.
    std::unique_ptr<ScriptedMessageHandler> m_messages;
};

// A failed QVERIFY returns before the viewer is opened, and Qt Test then skips the test function
// that would have used it.
void TestViewerState::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    QVERIFY(NewViewerProject(QStringLiteral("State")));
    OpenViewer();
    // Past the turn of the binding: the record is restored as it stands.
    QCoreApplication::processEvents();
}

void TestViewerState::cleanup()
{
    CloseViewer();
    // environmentLabels switches the unit to Kelvin. Resetting it here rather than at the end of
    // that test covers a failed comparison too, which returns from the test early.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, ZYN_CELSIUS);
    m_messages.reset();
}

// The first two columns are texts as the record stores them, the last two the numbers expected on
// the axis. A unit suffix is optional: "60 dB" and "60" both give 60.
void TestViewerState::spansAndResolutions_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<int>("span");
    QTest::addColumn<int>("division");
    QTest::newRow("with unit") << "60 dB"
                               << "10" << 60 << 10;
    QTest::newRow("number") << "60"
                            << "10" << 60 << 10;
    // Values no menu offers fall back to the project's 90 dB and 10 dB/div.
    QTest::newRow("odd span, zero resolution") << "75"
                                               << "0" << 90 << 10;
    QTest::newRow("empty") << ""
                           << "" << 90 << 10;
    QTest::newRow("text") << "wide"
                          << "fine" << 90 << 10;
    // The step is kept although 3 does not divide the span of 10.
    QTest::newRow("small") << "10 dB"
                           << "3 dB" << 10 << 3;
}

void TestViewerState::spansAndResolutions()
{
    QFETCH(QString, range);
    QFETCH(QString, resolution);
    QFETCH(int, span);
    QFETCH(int, division);
    // An amplitude content comes first, because the span and resolution under test belong to
    // amplitude axes.
    m_settings->SetFrequencyResponse1("Result Amplitude");
    m_settings->SetResultYAxisRange(range);
    m_settings->SetResultYAxisResolution(resolution);
    m_viewer->RestoreFromProjectData();
    const ZynPlotAxis* left = m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT);
    QCOMPARE(left->GetVerticalRange(), span);
    QCOMPARE(left->GetVerticalResolution(), division);
    // The fallback rows need ticks as well: unusable texts must not leave the axis without a
    // scale.
    QVERIFY(!left->tickValues.isEmpty());
}

// Each of the four contents differs from the one ResetToDefaults gives the same plot, so a restore
// that only set the defaults would fail here.
void TestViewerState::mouseAxesAndContents()
{
    m_settings->SetFrequencyResponse1("Room Amplitude");
    m_settings->SetFrequencyResponse2("Result Phase");
    m_settings->SetFrequencyResponse3("Processor Amplitude");
    m_settings->SetFrequencyResponse4("Room + Processor Amplitude");
    m_settings->SetRoomProcessorXAxisRange("200 Hz to 4 kHz");
    // The stored maximum of 59.5 lies above the last tick, 29.5, so the test can tell limits read
    // from the minimum and maximum texts from limits derived from the ticks.
    m_settings->SetIfftYAxisTicks({ -30.5f, 0.0f, 29.5f });
    m_settings->SetIfftYAxisMin("-30.5");
    m_settings->SetIfftYAxisMax("59.5");
    // These limits are stored as text beside a flag that marks them as changed; they come back on
    // the bottom axis as 100.0 and 2000.0.
    m_settings->SetPhaseXAxisChanged(true);
    m_settings->SetPhaseXAxisMin("100");
    m_settings->SetPhaseXAxisMax("2000");
    m_viewer->RestoreFromProjectData();

    QCOMPARE(m_form->comboBoxResult->currentText(), QString("Room Amplitude"));
    QCOMPARE(m_form->comboBoxRoomProcessor->currentText(), QString("Result Phase"));
    QCOMPARE(m_form->comboBoxPhase->currentText(), QString("Processor Amplitude"));
    QCOMPARE(m_form->comboBoxImpulse->currentText(), QString("Room + Processor Amplitude"));
    QCOMPARE(m_form->widgetRoomProcessor->GetFrequencyRange(), QString("200 Hz to 4 kHz"));
    const ZynPlotAxis* left = m_form->widgetImpulse->GetAxis(PLOT_AXIS_LEFT);
    QCOMPARE(left->minimum, -30.5f);
    QCOMPARE(left->maximum, 59.5f);
    QCOMPARE(left->tickValues, (QVector<float> { -30.5f, 0.0f, 29.5f }));
    // A whole tick is labelled without decimals, 0.0 as "0", while -30.5 keeps its fraction.
    QCOMPARE(QStringList(left->GetTickLabels()), (QStringList { "-30.5", "0", "29.5" }));
    const ZynPlotAxis* bottom = m_form->widgetPhase->GetAxis(PLOT_AXIS_BOTTOM);
    QCOMPARE(bottom->minimum, 100.0f);
    QCOMPARE(bottom->maximum, 2000.0f);
    // The restored contents stay in the record.
    QCOMPARE(m_settings->GetFrequencyResponse4(), QString("Room + Processor Amplitude"));
}

// linkEnabled is the expected state of the link box, which is usable once pan or zoom is on.
void TestViewerState::mouseOptions_data()
{
    QTest::addColumn<bool>("pan");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("linkEnabled");
    QTest::newRow("neither") << false << false << false;
    QTest::newRow("zoom") << false << true << true;
    QTest::newRow("pan") << true << false << true;
}

void TestViewerState::mouseOptions()
{
    QFETCH(bool, pan);
    QFETCH(bool, zoom);
    QFETCH(bool, linkEnabled);
    m_data->SetPan(pan);
    m_data->SetZoom(zoom);
    // Stored as on in each row, so the "neither" row shows a box that is unchecked and disabled
    // over a stored true.
    m_data->SetLinkAll(true);
    m_viewer->RestoreFromProjectData();
    QCOMPARE(m_form->checkBoxDynamicScroll->isChecked(), pan);
    QCOMPARE(m_form->checkBoxDynamicZoom->isChecked(), zoom);
    QCOMPARE(m_form->checkBoxLinkScroll->isEnabled(), linkEnabled);
    QCOMPARE(m_form->checkBoxLinkScroll->isChecked(), linkEnabled);
    // The record keeps the choice for when a mouse option is on again.
    QVERIFY(m_data->GetLinkAll());
    QCOMPARE(m_data->GetPan(), pan);
}

// The reverse direction of the restore tests: the project settings are the source, and the
// viewer's record is checked as a destination next to the plots.
void TestViewerState::projectSettingsIntoPlots()
{
    ZynProjectSettings* project = m_project->GetSettings();
    project->verticalAxisRange = "60 dB";
    project->verticalAxisResolution = "20";
    project->horizontalAxisRange = "15 Hz to 400 Hz";
    // Puts a phase content into one plot before the settings arrive. Its amplitude span must still
    // read 60 and its record must still receive "60 dB" and "20".
    m_form->comboBoxRoomProcessor->setCurrentText("Room Phase");
    m_viewer->RestorePlotAxisSettings();

    for (ZynPlot* plot : { m_form->widgetResult, m_form->widgetRoomProcessor, m_form->widgetPhase,
             m_form->widgetImpulse, m_form->widgetHeadRoom }) {
        QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 60);
        QCOMPARE(plot->GetFrequencyRange(), QString("15 Hz to 400 Hz"));
    }
    // The plots keep the top of their windows.
    QCOMPARE(m_form->widgetResult->GetResultMaxAmp(), 90.0f);
    // Every plot stores the project's span and resolution, values its menus
    // offer, the phase and impulse plots for a later amplitude content.
    QCOMPARE(m_settings->GetResultYAxisRange(), QString("60 dB"));
    QCOMPARE(m_settings->GetResultYAxisResolution(), QString("20"));
    QCOMPARE(m_settings->GetRoomProcessorYAxisRange(), QString("60 dB"));
    QCOMPARE(m_settings->GetRoomProcessorYAxisResolution(), QString("20"));
    QCOMPARE(m_settings->GetIfftYAxisRange(), QString("60 dB"));
    QCOMPARE(m_settings->GetIfftYAxisResolution(), QString("20"));
    QCOMPARE(m_data->GetHeadroom()->GetHeadRoomYAxisRange(), QString("60 dB"));
    // The checked amplitude item is the project's span.
    const QVector<QPointer<QAction>> items = m_viewer->GetYRangeItems(m_form->widgetResult);
    // value() gives a null pointer for an index past the end, so the first half of the condition
    // guards the second. Item 1 is the 60 dB entry.
    QVERIFY(items.value(1) && items.value(1)->isChecked());
    QCOMPARE(m_viewer->GetAxisResolution(), 20);

    // A span no menu offers checks the smallest item and stores the project's fallback.
    project->verticalAxisRange = "75";
    project->verticalAxisResolution = "0";
    m_viewer->RestorePlotAxisSettings();
    QCOMPARE(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 90);
    // The same two texts, "75" and "0", give 10 dB/div when they come from the record in
    // spansAndResolutions; from the project settings the division becomes 30.
    QCOMPARE(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalResolution(), 30);
    QVector<QPointer<QAction>> headroomItems = m_viewer->GetYRangeItems(m_form->widgetHeadRoom);
    // The check below receives only the list of items, so the span it looks for has to be set on
    // the viewer first. No item offers 75, which leaves the smallest one, at index 7.
    m_viewer->SetYAxisRange(75);
    m_viewer->CheckYRangeActionOrSmallest(headroomItems);
    QVERIFY(headroomItems.value(7)->isChecked());
}

// "bound" tells whether the viewer has a record to read. The fixed row expects 110 although the
// record holds 100, so a fixed maximum wins over the recorded one.
void TestViewerState::headroomTop_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<int>("top");
    QTest::newRow("auto without record") << false << "Auto" << 90;
    QTest::newRow("auto from record") << true << "Auto" << 100;
    QTest::newRow("fixed") << true << "110" << 110;
}

// The span is 60 dB in each row, so the bottom follows from the top: 90 gives 30, 100 gives 40 and
// 110 gives 50.
void TestViewerState::headroomTop()
{
    QFETCH(bool, bound);
    QFETCH(QString, maximum);
    QFETCH(int, top);
    m_project->GetSettings()->verticalAxisRange = "60 dB";
    m_project->GetSettings()->headroomMaxSPL = maximum;
    m_data->GetHeadroom()->SetWidgetHeadRoomMaxAmp(100);
    // Passing null detaches the viewer while m_data still holds the recorded 100, so the first row
    // shows that the top then comes from the 90 default.
    m_viewer->SetMeasurementViewerData(bound ? m_data : nullptr);
    m_viewer->RestorePlotAxisSettings();
    QCOMPARE(m_form->widgetHeadRoom->GetHeadroomMaxVal(), top);
    QCOMPARE(m_form->widgetHeadRoom->GetHeadroomMinVal(), top - 60);
    QCOMPARE(m_form->widgetHeadRoom->GetHeadroomMaxAmp(), float(top));
}

// The analysis time is not one fixed multiple of the window: 7 ms and 56 ms select ten times their
// length, 70 ms and 1120 ms their own length.
void TestViewerState::analysisTimeFromWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("analysis");
    QTest::newRow("7 ms") << "7 ms"
                          << "+/- 70 ms";
    QTest::newRow("70 ms") << "70 ms"
                           << "+/- 70 ms";
    QTest::newRow("56 ms") << "56 ms"
                           << "+/- 560 ms";
    QTest::newRow("1120 ms") << "1120 ms"
                             << "+/- 1120 ms";
    QTest::newRow("unknown keeps") << "5 ms"
                                   << "+/- 140 ms";
}

void TestViewerState::analysisTimeFromWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, analysis);
    // A starting choice that none of the known windows leads to. Those rows fail if the setting is
    // ignored, and the unknown window passes only if the choice is left alone.
    m_form->ifftAnalysisTime->setCurrentText("+/- 140 ms");
    m_project->GetSettings()->ifftWindowSize = window;
    m_viewer->RestorePlotAxisSettings();
    QCOMPARE(m_form->ifftAnalysisTime->currentText(), analysis);
}

// Moves widgets away from their defaults first, so the checks after the reset cannot pass on
// untouched values.
void TestViewerState::defaults()
{
    m_form->comboBoxResult->setCurrentText("Room Phase");
    m_form->comboBoxImpulse->setCurrentText("Result Amplitude");
    m_form->smoothing->setCurrentIndex(2);
    m_form->checkBoxDynamicZoom->setChecked(true);
    m_form->showRMSSpectrum->setChecked(false);
    m_form->showPeakSpectrumMax->setChecked(true);
    m_form->compensateGain->setChecked(false);
    m_data->GetHeadroom()->SetSignalLevel(-6.0);
    // Removed from the settings so that the reset has to create it again; both the settings and
    // the headroom record must hold it afterwards.
    m_settings->RemoveTrace("Live Trace 1");

    m_viewer->ResetToDefaults();
    QCOMPARE(m_form->comboBoxResult->currentText(), QString("Result Amplitude"));
    QCOMPARE(m_form->comboBoxRoomProcessor->currentText(), QString("Room + Processor Amplitude"));
    QCOMPARE(m_form->comboBoxPhase->currentText(), QString("Result Phase"));
    QCOMPARE(m_form->comboBoxImpulse->currentText(), QString("IFFT"));
    QCOMPARE(m_form->smoothing->currentIndex(), 0);
    QVERIFY(!m_form->checkBoxDynamicZoom->isChecked());
    QVERIFY(m_form->showRMSSpectrum->isChecked() && m_form->showPeakSpectrum->isChecked());
    QVERIFY(!m_form->showRMSSpectrumMax->isChecked() && !m_form->showPeakSpectrumMax->isChecked());
    QVERIFY(m_form->compensateGain->isChecked());
    // The project's generator level stays and is the one the prediction uses.
    QCOMPARE(m_data->GetHeadroom()->GetSignalLevel(), -6.0);
    // The prediction manager is a singleton outside the record, so its level is compared
    // separately from the stored one.
    QCOMPARE(ZynPredictionDataManager::GetInstance()->GetGeneratorLevel(), -6.0);
    QVERIFY(m_settings->HasTrace("Live Trace 1"));
    QVERIFY(m_data->GetHeadroom()->HasTrace("Live Trace 1"));
    // The table offers the live trace of a row under the plain name "Live Trace", while the
    // records hold the one of row 0 as "Live Trace 1".
    QCOMPARE(
        m_viewer->GetTraceModel()->index(0, ZynTraceModel::TraceNameColumn).data(Qt::EditRole).toString(),
        QString("Live Trace"));
}

void TestViewerState::environmentLabels()
{
    m_project->GetSettings()->pressure = 1013.25f;
    m_project->GetSettings()->temperature = 20.0f;
    m_project->GetSettings()->relativeHumidity = 50.0f;
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_TEMPERATURE, ZYN_KELVIN);
    m_viewer->UpdateEnvironmentLabels();
    // The degree sign takes two bytes in UTF-8, hence fromUtf8. A hex escape runs on over hex
    // digits: K ends it, but a letter from A to F in its place would be read as part of the
    // escape.
    QCOMPARE(m_form->tempUnitLabel->text(), QString::fromUtf8("\xC2\xB0K"));
    // Compared with the unit manager's own text, so the check holds whichever pressure unit is
    // current.
    QCOMPARE(
        m_form->pressureUnitsLabel->text(), ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_PRESSURE, false));
    QCOMPARE(m_form->relativeHumidity->text(), QString("50.0"));
    QCOMPARE(m_form->pressureValue->text(), QString("1013.25"));
    QCOMPARE(m_form->tempValue->text(), QString("20"));
}

QTEST_MAIN(TestViewerState)
#include "tst_viewer_state.moc"
