// Axis menus, scales, impulse time windows and plot contents of the
// measurement viewer, driven through the menus' own items.
#include "dialogs/processors/plot/ZynPlot.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "ui_ZynMeasurementViewer.h"

#include "measurement/windows/tests/MeasurementViewerFixture.h"

#include <QActionGroup>
#include <QMenu>
#include <QtTest>

namespace {

// Hidden items are included, in the order they were added. A time-window menu therefore gives ten
// texts here while visibleTexts gives two.
QStringList texts(const QMenu* menu)
{
    QStringList list;
    for (const QAction* action : menu->actions())
        list << action->text();
    return list;
}

// Comparing the returned list with a one-element list checks two things at once: the expected item
// is checked, and no other item in the menu is.
QStringList checkedTexts(const QMenu* menu)
{
    QStringList list;
    for (const QAction* action : menu->actions()) {
        if (action->isChecked())
            list << action->text();
    }
    return list;
}

// QAction::isVisible is the action's own flag, so the menu doesn't have to be open on screen for
// this to work.
QStringList visibleTexts(const QMenu* menu)
{
    QStringList list;
    for (const QAction* action : menu->actions()) {
        if (action->isVisible())
            list << action->text();
    }
    return list;
}

// Returns the first action whose text matches exactly, or null if there is none. The tests trigger
// the result without a null check, so the text they pass must be in the menu as it stands at that
// moment.
QAction* item(const QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A value copy of the impulse time window a plot holds, so that start, end and index can be
// compared in one QCOMPARE and a snapshot survives later changes to the plot.
struct Window
{
    // Whole milliseconds, whereas the plot axis holds floats: an axis that starts at -63.7 goes
    // with a start of -63.
    int start;
    int end;
    // Position of the window in the viewer's entry list, for example 6 for "+/- 56 ms". A window
    // name that isn't known can also leave 0 here, see mouseRangeOfImpulsePlot.
    int index;
};

Window windowOf(const ZynPlot* plot)
{
    return { plot->IfftWindowStart(), plot->IfftWindowEnd(), plot->IfftWindowIndex() };
}

// QCOMPARE needs this operator for a type of our own.
bool operator==(const Window& a, const Window& b)
{
    return a.start == b.start && a.end == b.end && a.index == b.index;
}

// QCOMPARE finds this overload through the namespace of Window and uses it to print both values
// when they differ. The returned buffer is allocated by QTest::toString and released by the test
// library, so it must not point to static or local memory.
char* toString(const Window& window)
{
    return QTest::toString(
        QStringLiteral("(%1, %2, %3)").arg(window.start).arg(window.end).arg(window.index));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init and cleanup around
// each test function and around each row of a data-driven one, so no test sees the viewer state of
// another. QObject has to stay the first base class because moc requires it. The fixture is
// inherited privately and supplies the viewer, its form, the project and the settings record.
class TestViewerAxisMenus : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuLooks();
    void resolutionMenus_data();
    void resolutionMenus();
    void rangeItemsStoreTheirTexts();
    void axisScale_data();
    void axisScale();
    void frequencyRanges();
    void contentsAndTheirMenus();
    void contentsWithoutRecord();
    void windowEntries();
    void analysisTime();
    void restoredWindowsReachTheImpulsePlot();
    void mouseRangeOfImpulsePlot();
    void restoreKeepsTheStoredChoices();

private:
};

// QVERIFY leaves the function on failure, so the viewer is opened only after the project was
// created.
void TestViewerAxisMenus::init()
{
    QVERIFY(NewViewerProject(QStringLiteral("Axes")));
    OpenViewer();
    // As a restore does: every plot drawn once for its content.
    m_viewer->RefreshGraphs();
}

void TestViewerAxisMenus::cleanup()
{
    CloseViewer();
}

// Checks the menus as a new viewer shows them, before any stored choice plays a part: widest
// range, coarsest step and the full frequency range.
void TestViewerAxisMenus::menuLooks()
{
    const QMenu* yMenu = m_form->widgetRoomYAxis->menu();
    const QMenu* resolution = m_form->widgetRoomYAxisResolution->menu();
    const QMenu* xMenu = m_form->widgetRoomXAxis->menu();
    // The same object name and style sheet are expected on all three menus, while the accessible
    // names below differ between the y and x axes.
    for (const QMenu* menu : { yMenu, resolution, xMenu }) {
        QCOMPARE(menu->objectName(), QString("MVMenu"));
        QCOMPARE(menu->styleSheet(), QString("QMenu{font-size:11px;}"));
    }
    QCOMPARE(yMenu->accessibleName(), QString("mvDropdownYAxis"));
    QCOMPARE(resolution->accessibleName(), QString("mvDropdownYAxis"));
    QCOMPARE(xMenu->accessibleName(), QString("mvDropdownXAxis"));
    QCOMPARE(xMenu->minimumWidth(), 115);
    QCOMPARE(xMenu->maximumWidth(), 115);
    QCOMPARE(
        texts(yMenu), QStringList({ "90 dB", "60 dB", "45 dB", "30 dB", "20 dB", "15 dB", "10 dB", "6 dB" }));
    QCOMPARE(checkedTexts(yMenu), QStringList { "90 dB" });
    QCOMPARE(
        texts(resolution), QStringList({ "30 dB/div", "20 dB/div", "15 dB/div", "12 dB/div", "10 dB/div" }));
    QCOMPARE(checkedTexts(resolution), QStringList { "30 dB/div" });
    QCOMPARE(
        texts(xMenu), QStringList({ "Full Range", "15 Hz to 400 Hz", "200 Hz to 4 kHz", "2 kHz to 20 kHz" }));
    QCOMPARE(checkedTexts(xMenu), QStringList { "Full Range" });
    // Only one y-range item at a time.
    item(yMenu, "30 dB")->trigger();
    QCOMPARE(checkedTexts(yMenu), QStringList { "30 dB" });

    // The bottom-left amplitude menu has no accessible name.
    m_form->comboBoxPhase->setCurrentText("Result Amplitude");
    QVERIFY(m_form->widgetPhaseYAxis->menu()->accessibleName().isEmpty());
    // The headroom menus.
    QCOMPARE(texts(m_form->widgetHeadroomYAxis->menu()).size(), 8);
    QCOMPARE(m_form->widgetHeadroomXAxis->menu()->accessibleName(), QString("mvDropdownXAxis"));
    QCOMPARE(checkedTexts(m_form->widgetHeadroomResolution->menu()), QStringList { "30 dB/div" });
}

// Each row gives a range, the step remembered from before, the items the new menu must offer and
// the step that must end up checked. The choice is the offered step closest to the remembered one.
void TestViewerAxisMenus::resolutionMenus_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("remembered");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("chosen");
    // 12 isn't offered for 20 dB. 10 is 2 away, 6 is 6 away and 3 is 9 away, so 10 is chosen.
    QTest::newRow("20 dB from 12") << "20 dB" << 12 << QStringList({ "10 dB/div", "6 dB/div", "3 dB/div" })
                                   << 10;
    // 25 lies 5 from both 30 and 20, and the larger step wins.
    QTest::newRow("tie to the larger")
        << "90 dB" << 25 << QStringList({ "30 dB/div", "20 dB/div", "15 dB/div", "12 dB/div", "10 dB/div" })
        << 30;
    // 2 is below every offered step, so the smallest one, 10, is the closest.
    QTest::newRow("nearest") << "90 dB" << 2
                             << QStringList(
                                    { "30 dB/div", "20 dB/div", "15 dB/div", "12 dB/div", "10 dB/div" })
                             << 10;
    // The opposite end: 30 is above both offered steps, and 3 is closer than 1.
    QTest::newRow("6 dB from 30") << "6 dB" << 30 << QStringList({ "3 dB/div", "1 dB/div" }) << 3;
}

// Calls BuildResolutionMenu directly and checks that the returned step, the checked item, the
// plot's left axis and the stored setting all agree.
void TestViewerAxisMenus::resolutionMenus()
{
    QFETCH(QString, range);
    QFETCH(int, remembered);
    QFETCH(QStringList, items);
    QFETCH(int, chosen);
    QPushButton* button = m_form->widgetResultYAxisResolution;
    const int result
        = m_viewer->BuildResolutionMenu(range, remembered, button, m_form->widgetResult, "Result Amplitude");
    QCOMPARE(result, chosen);
    QCOMPARE(texts(button->menu()), items);
    QCOMPARE(checkedTexts(button->menu()), QStringList { QStringLiteral("%1 dB/div").arg(chosen) });
    QCOMPARE(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalResolution(), chosen);
    // The range is stored without its unit: section cuts "20 dB" at the first space and leaves
    // "20".
    QCOMPARE(m_settings->GetResultYAxisRange(), range.section(' ', 0, 0));
    QCOMPARE(m_settings->GetResultYAxisResolution(), QString::number(chosen));

    // An unknown range keeps the menu and the working values but applies and stores them.
    m_viewer->BuildResolutionMenu("25 dB", 1, button, m_form->widgetResult, "Result Amplitude");
    QCOMPARE(texts(button->menu()), items);
    QCOMPARE(m_viewer->GetAxisResolution(), chosen);
    QCOMPARE(m_settings->GetResultYAxisResolution(), QString::number(chosen));
}

// The record holds a range in two forms. Triggering an item stores its text, "60 dB", while
// rebuilding the menu stores the plain number, "60". Code that reads the setting has to cope with
// both.
void TestViewerAxisMenus::rangeItemsStoreTheirTexts()
{
    item(m_form->widgetResultYAxis->menu(), "60 dB")->trigger();
    QCOMPARE(m_settings->GetResultYAxisRange(), QString("60 dB"));
    QCOMPARE(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 60);
    // Unlike the range, a resolution is stored as a bare number from the start: "12 dB/div"
    // becomes "12".
    item(m_form->widgetResultYAxisResolution->menu(), "12 dB/div")->trigger();
    QCOMPARE(m_settings->GetResultYAxisResolution(), QString("12"));
    QCOMPARE(m_form->widgetResult->GetAxis(PLOT_AXIS_LEFT)->GetVerticalResolution(), 12);
    // A rebuild keeps the range and resolution and stores the plain number.
    m_viewer->on_comboBoxResult_currentIndexChanged("Result Amplitude");
    QCOMPARE(m_settings->GetResultYAxisRange(), QString("60"));
    QCOMPARE(checkedTexts(m_form->widgetResultYAxis->menu()), QStringList { "60 dB" });
    QCOMPARE(checkedTexts(m_form->widgetResultYAxisResolution->menu()), QStringList { "12 dB/div" });

    // The headroom plot stores into its own record.
    item(m_form->widgetHeadroomYAxis->menu(), "45 dB")->trigger();
    const ZynHeadroomSettings* headroom = m_project->GetMeasurementViewerData()->GetHeadroom();
    QCOMPARE(headroom->GetHeadRoomYAxisRange(), QString("45 dB"));
    QCOMPARE(headroom->GetHeadRoomYAxisResolution(), QString("15"));
}

// The rows list the inputs of ApplyAxisScale first, then the expected axis limits, the tick values
// and whether the y range is still armed afterwards.
void TestViewerAxisMenus::axisScale_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("range");
    QTest::addColumn<int>("resolution");
    QTest::addColumn<int>("top");
    QTest::addColumn<float>("maximumAmplitude");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<QVector<float>>("ticks");
    QTest::addColumn<bool>("armed");
    // The axis hangs down from its top value: 85 - 45 = 40, and steps of 15 from there give 40,
    // 55, 70 and 85.
    QTest::newRow("window 85") << "Result Amplitude" << 45 << 15 << 85 << 85.0f << 40.0f << 85.0f
                               << QVector<float>({ 40, 55, 70, 85 }) << true;
    // A processor curve is centred on 0 and ignores the top value. Half of 45 in whole numbers is
    // 22, so the axis runs from -22 to 22, with ticks on the multiples of 10 inside it rather than
    // on its ends.
    QTest::newRow("processor") << "Processor Amplitude" << 45 << 10 << 85 << 85.0f << -22.0f << 22.0f
                               << QVector<float>({ -20, -10, 0, 10, 20 }) << true;
    // With a top of 0 and no amplitude the axis still spans the full range, 0 to 90, and doesn't
    // collapse or run down to -90.
    QTest::newRow("nothing drawn") << "Room Amplitude" << 90 << 30 << 0 << 0.0f << 0.0f << 90.0f
                                   << QVector<float>({ 0, 30, 60, 90 }) << true;
    // 20 - 30 = -10 gives the lower limit. This is the one row in which the call must disarm the y
    // range.
    QTest::newRow("small maximum") << "Room Amplitude" << 30 << 10 << 20 << 3.0f << -10.0f << 20.0f
                                   << QVector<float>({ -10, 0, 10, 20 }) << false;
    // A resolution of 0 from a file ends with the default step.
    QTest::newRow("no resolution") << "Room Amplitude" << 90 << 0 << 90 << 90.0f << 0.0f << 90.0f
                                   << QVector<float>({ 0, 30, 60, 90 }) << true;
}

void TestViewerAxisMenus::axisScale()
{
    QFETCH(QString, kind);
    QFETCH(int, range);
    QFETCH(int, resolution);
    QFETCH(int, top);
    QFETCH(float, maximumAmplitude);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(QVector<float>, ticks);
    QFETCH(bool, armed);
    ZynPlot* plot = m_form->widgetRoomProcessor;
    // The result and room maxima get the same values, so a row's numbers apply whichever pair its
    // kind makes the viewer read.
    plot->SetResultMaxVal(top);
    plot->SetResultMaxAmp(maximumAmplitude);
    plot->SetRoomMaxVal(top);
    plot->SetRoomMaxAmp(maximumAmplitude);
    ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    left->SetVerticalRange(range);
    left->SetVerticalResolution(resolution);
    // Armed before the call in every row, so a false afterwards can only come from ApplyAxisScale.
    m_viewer->SetYRangeArmed(true);
    m_viewer->ApplyAxisScale(plot, kind);
    // QCOMPARE allows floats a small relative difference. That leaves no room around 0, so rows
    // expecting a limit of 0 need it exactly.
    QCOMPARE(left->minimum, minimum);
    QCOMPARE(left->maximum, maximum);
    QCOMPARE(left->tickValues, ticks);
    QCOMPARE(m_viewer->IsYRangeArmed(), armed);
    // The plot keeps its own maximum amplitude.
    QCOMPARE(plot->GetRoomMaxAmp(), maximumAmplitude);
}

// Follows one frequency choice into the axis, the menu, the record and the plot, then repeats it
// with names that don't match an item's text exactly.
void TestViewerAxisMenus::frequencyRanges()
{
    ZynPlot* plot = m_form->widgetResult;
    const QMenu* menu = m_form->widgetResultXAxis->menu();
    item(menu, "2 kHz to 20 kHz")->trigger();
    const ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
    QCOMPARE(bottom->minimum, 2000.0f);
    QCOMPARE(bottom->maximum, 20159.0f);
    QCOMPARE(checkedTexts(menu), QStringList { "2 kHz to 20 kHz" });
    QCOMPARE(m_settings->GetResultXAxisRange(), QString("2 kHz to 20 kHz"));
    QCOMPARE(plot->GetFrequencyRange(), QString("2 kHz to 20 kHz"));

    // The stored padded form of a name.
    m_viewer->SetFreqRangeToResultWidget("   Full Range");
    QCOMPARE(checkedTexts(menu), QStringList { "Full Range" });
    QCOMPARE(bottom->minimum, 12.0f);
    QCOMPARE(bottom->maximum, 20159.0f);
    QCOMPARE(m_settings->GetResultXAxisRange(), QString("   Full Range"));

    // An unknown name is stored and changes nothing else.
    m_viewer->SetFreqRangeToResultWidget("Bass");
    QCOMPARE(checkedTexts(menu), QStringList { "Full Range" });
    QCOMPARE(bottom->minimum, 12.0f);
    QCOMPARE(m_settings->GetResultXAxisRange(), QString("Bass"));
}

// Checks which kind of menu each plot gets for its content, and whether its y-axis buttons show.
// The top left plot differs from the others as long as no channel is selected.
void TestViewerAxisMenus::contentsAndTheirMenus()
{
    QCOMPARE(m_form->comboBox->currentText(), QString("Select Channel"));
    // Top left without a channel: the frequency menu, buttons left alone.
    m_form->comboBoxResult->setCurrentText("IFFT");
    QCOMPARE(m_form->widgetResult->objectName(), QString("IFFT"));
    QCOMPARE(texts(m_form->widgetResultXAxis->menu()).size(), 4);
    // isHidden reports whether the button itself was hidden, so it gives the right answer even if
    // the viewer window isn't on screen. isVisible would depend on the parents too.
    QVERIFY(!m_form->widgetResultYAxis->isHidden());
    QVERIFY(m_viewer->GetIfftEntries(m_form->widgetResult).isEmpty());
    // The choice is stored although the frequency menu stayed in place.
    QCOMPARE(m_settings->GetFrequencyResponse1(), QString("IFFT"));

    // Elsewhere the time-window menu, buttons hidden.
    m_form->comboBoxRoomProcessor->setCurrentText("IFFT");
    const QMenu* timeMenu = m_form->widgetRoomXAxis->menu();
    // All ten windows exist as actions. Only the pair that fits the current analysis time is
    // visible, here 280 ms and a tenth of it.
    QCOMPARE(texts(timeMenu).size(), 10);
    QCOMPARE(visibleTexts(timeMenu), QStringList({ "+/- 28 ms", "+/- 280 ms" }));
    QVERIFY(timeMenu->accessibleName().isEmpty());
    QVERIFY(m_form->widgetRoomYAxis->isHidden() && m_form->widgetRoomYAxisResolution->isHidden());
    // Each entry carries the name of its plot, which tells apart the otherwise equal entries of
    // several plots.
    for (const QAction* entry : timeMenu->actions())
        QCOMPARE(entry->objectName(), QString("Room"));
    QVERIFY(!m_form->widgetRoomProcessor->GetAxis(PLOT_AXIS_BOTTOM)->logScale);

    // A phase content hides them too; an amplitude content shows them again,
    // and switching back and forth keeps one group per menu.
    m_form->comboBoxRoomProcessor->setCurrentText("Room Phase");
    QVERIFY(m_form->widgetRoomYAxis->isHidden());
    QCOMPARE(texts(m_form->widgetRoomXAxis->menu()).size(), 4);
    m_form->comboBoxRoomProcessor->setCurrentText("Room Amplitude");
    QVERIFY(!m_form->widgetRoomYAxis->isHidden() && !m_form->widgetRoomYAxisResolution->isHidden());
    // Taken after the first switches, so the loop measures only what repeated switching adds.
    const int groups = m_viewer->GetActionGroupCount();
    for (int i = 0; i < 3; ++i) {
        m_form->comboBoxRoomProcessor->setCurrentText("Result Phase");
        m_form->comboBoxRoomProcessor->setCurrentText("Room Amplitude");
    }
    QCOMPARE(m_viewer->GetActionGroupCount(), groups);
    // The viewer's own count could be right while old groups live on as its children. This counts
    // the real objects. The test doesn't return to the event loop in between, so a child group
    // merely waiting for deleteLater would still be counted.
    QCOMPARE(m_viewer->findChildren<QActionGroup*>().size(), groups);
    QCOMPARE(m_settings->GetFrequencyResponse2(), QString("Room Amplitude"));

    // Bottom right keeps its span and resolution as plain numbers.
    m_form->comboBoxImpulse->setCurrentText("Room Amplitude");
    QCOMPARE(m_settings->GetIfftYAxisRange(), QString("90"));
    QCOMPARE(m_settings->GetIfftYAxisResolution(), QString("30"));
    QCOMPARE(m_settings->GetIfftXAxisRange(), QString("Full Range"));

    // Bottom left: the processor curve symmetric about 0.
    m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT)->SetVerticalRange(45);
    // The range is set both on the axis and as the viewer's working value, so the content change
    // starts from 45 in both places. Half of 45 in whole numbers gives the limits of -22 and 22.
    m_viewer->SetYAxisRange(45);
    m_form->comboBoxPhase->setCurrentText("Processor Amplitude");
    QCOMPARE(m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT)->minimum, -22.0f);
    QCOMPARE(m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT)->maximum, 22.0f);
}

// Without a record the viewer still has to draw the content and follow the menus, but it must not
// write anything.
void TestViewerAxisMenus::contentsWithoutRecord()
{
    m_viewer->SetMeasurementViewerData(nullptr);
    // Emptied after the record was detached from the viewer. Any later write by the viewer would
    // show up as a text that isn't empty.
    m_settings->SetFrequencyResponse3(QString());
    m_settings->SetPhaseYAxisRange(QString());
    m_form->comboBoxPhase->setCurrentText("Room Amplitude");
    item(m_form->widgetPhaseYAxis->menu(), "30 dB")->trigger();
    QCOMPARE(m_form->widgetPhase->objectName(), QString("Room Amplitude"));
    QCOMPARE(m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT)->GetVerticalRange(), 30);
    QVERIFY(m_settings->GetFrequencyResponse3().isEmpty());
    QVERIFY(m_settings->GetPhaseYAxisRange().isEmpty());
}

// Follows a window from the menu entry to the plot, its axis and its stored key, and checks that
// each plot keeps a window of its own.
void TestViewerAxisMenus::windowEntries()
{
    ZynPlot* plot = m_form->widgetImpulse;
    // The entries are guarded pointers into the current menu. They turn null when a content change
    // removes the actions, so the list has to be fetched again after each change, as the later
    // steps do.
    const QVector<QPointer<QAction>> entries = m_viewer->GetIfftEntries(plot);
    QCOMPARE(entries.size(), 10);
    // Triggering by index reaches a window whether or not the analysis time lets its item show.
    entries[6]->trigger();
    QCOMPARE(windowOf(plot), (Window { -56, 56, 6 }));
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->minimum, -56.0f);
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->maximum, 56.0f);
    // The key has no "+/- " in front, unlike the text of the menu item.
    QCOMPARE(m_settings->GetIfftTime(), QString("56 ms"));
    QCOMPARE(checkedTexts(m_form->widgetImpulseXAxis->menu()), QStringList { "+/- 56 ms" });

    // Another plot on "IFFT" changes alone.
    m_form->comboBoxRoomProcessor->setCurrentText("IFFT");
    m_viewer->GetIfftEntries(m_form->widgetRoomProcessor)[2]->trigger();
    QCOMPARE(windowOf(m_form->widgetRoomProcessor), (Window { -14, 14, 2 }));
    QCOMPARE(m_settings->GetRoomProcessorIfftTime(), QString("14 ms"));
    QCOMPARE(windowOf(plot), (Window { -56, 56, 6 }));

    // A new content applies the kept window again.
    m_form->comboBoxImpulse->setCurrentText("Result Phase");
    QVERIFY(m_viewer->GetIfftEntries(plot).front().isNull());
    m_form->comboBoxImpulse->setCurrentText("IFFT");
    QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->minimum, -56.0f);
    QCOMPARE(checkedTexts(m_form->widgetImpulseXAxis->menu()), QStringList { "+/- 56 ms" });

    // Without a record the window changes and nothing is stored.
    m_viewer->SetMeasurementViewerData(nullptr);
    // The plot moves on to 28 ms while the detached record stays at 56 ms.
    m_viewer->GetIfftEntries(plot)[4]->trigger();
    QCOMPARE(windowOf(plot), (Window { -28, 28, 4 }));
    QCOMPARE(m_settings->GetIfftTime(), QString("56 ms"));
}

// A new analysis time sets the window of all four plots and all four stored keys, including plots
// that show a frequency content at the moment.
void TestViewerAxisMenus::analysisTime()
{
    m_form->ifftAnalysisTime->setCurrentText("+/- 560 ms");
    QCOMPARE(m_settings->GetIfftAnalysisTime(), QString("+/- 560 ms"));
    for (const QString& key : { m_settings->GetResultIfftTime(), m_settings->GetRoomProcessorIfftTime(),
             m_settings->GetPhaseIfftTime(), m_settings->GetIfftTime() })
        QCOMPARE(key, QString("560 ms"));
    for (ZynPlot* plot :
        { m_form->widgetResult, m_form->widgetRoomProcessor, m_form->widgetPhase, m_form->widgetImpulse })
        QCOMPARE(windowOf(plot), (Window { -560, 560, 7 }));
    QCOMPARE(m_form->widgetImpulse->GetAxis(PLOT_AXIS_BOTTOM)->minimum, -560.0f);
    // The top left plot took over the window of 560 ms above, yet its visible axis stays
    // logarithmic and starts at 12. The window only reaches the axis of a plot that shows a time
    // content.
    QVERIFY(m_form->widgetResult->GetAxis(PLOT_AXIS_BOTTOM)->logScale);
    QCOMPARE(m_form->widgetResult->GetAxis(PLOT_AXIS_BOTTOM)->minimum, 12.0f);
    const QMenu* menu = m_form->widgetImpulseXAxis->menu();
    // The visible pair follows the analysis time: 560 ms and a tenth of it.
    QCOMPARE(visibleTexts(menu), QStringList({ "+/- 56 ms", "+/- 560 ms" }));
    QCOMPARE(checkedTexts(menu), QStringList { "+/- 560 ms" });

    // "2 ms" leads to the widest window, -1120 to 1120 with index 9, while the keys keep the text
    // as it was passed.
    m_viewer->SetAllIfftWindows("2 ms");
    for (ZynPlot* plot :
        { m_form->widgetResult, m_form->widgetRoomProcessor, m_form->widgetPhase, m_form->widgetImpulse })
        QCOMPARE(windowOf(plot), (Window { -1120, 1120, 9 }));
    QCOMPARE(m_settings->GetPhaseIfftTime(), QString("2 ms"));
    QCOMPARE(m_settings->GetIfftTime(), QString("2 ms"));
}

// SetImpulseIfftWindow takes the entries of one plot but applies the window to the impulse plot.
// The test passes the phase plot's entries to keep the two effects apart.
void TestViewerAxisMenus::restoredWindowsReachTheImpulsePlot()
{
    m_form->comboBoxPhase->setCurrentText("IFFT");
    QCOMPARE(m_form->comboBoxImpulse->currentText(), QString("IFFT"));
    // Snapshots from before the call, to show that only the check mark of the phase plot changes,
    // not its window or its key.
    const Window phaseWindow = windowOf(m_form->widgetPhase);
    const QString phaseKey = m_settings->GetPhaseIfftTime();

    // The phase plot's entries are checked, the impulse plot shows the window.
    m_viewer->SetImpulseIfftWindow("56 ms", m_viewer->GetIfftEntries(m_form->widgetPhase));
    QCOMPARE(checkedTexts(m_form->widgetPhaseXAxis->menu()), QStringList { "+/- 56 ms" });
    QCOMPARE(windowOf(m_form->widgetPhase), phaseWindow);
    QCOMPARE(m_settings->GetPhaseIfftTime(), phaseKey);
    QCOMPARE(windowOf(m_form->widgetImpulse), (Window { -56, 56, 6 }));
    QCOMPARE(m_form->widgetImpulse->GetAxis(PLOT_AXIS_BOTTOM)->minimum, -56.0f);
    QCOMPARE(checkedTexts(m_form->widgetImpulseXAxis->menu()), QStringList { "+/- 56 ms" });
    QCOMPARE(m_settings->GetIfftTime(), QString("56 ms"));

    // An unknown name counts as the widest window.
    m_viewer->SetImpulseIfftWindow("3 ms", m_viewer->GetIfftEntries(m_form->widgetPhase));
    QCOMPARE(checkedTexts(m_form->widgetPhaseXAxis->menu()), QStringList { "+/- 1120 ms" });
    QCOMPARE(windowOf(m_form->widgetImpulse), (Window { -1120, 1120, 9 }));
    // The record keeps the unknown name itself, not the name of the window that was used in its
    // place.
    QCOMPARE(m_settings->GetIfftTime(), QString("3 ms"));

    // An impulse plot that shows a frequency content keeps its axis.
    m_form->comboBoxImpulse->setCurrentText("Result Amplitude");
    m_viewer->SetImpulseIfftWindow("7 ms", m_viewer->GetIfftEntries(m_form->widgetPhase));
    QVERIFY(m_form->widgetImpulse->GetAxis(PLOT_AXIS_BOTTOM)->logScale);
    QCOMPARE(m_settings->GetIfftTime(), QString("7 ms"));
}

// Passes ranges to LimitIfftTimeRange as dragging or zooming would and checks how they are held
// inside the chosen window. Each call builds on the state the one before it left, so their order
// matters.
void TestViewerAxisMenus::mouseRangeOfImpulsePlot()
{
    ZynPlot* plot = m_form->widgetImpulse;
    // Entry 1 is the 70 ms window. Its index has to stay 1 through all calls that name "70 ms".
    m_viewer->GetIfftEntries(plot)[1]->trigger();
    const ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
    plot->xDragArmed = true;
    // -75 lies beyond the limit of -70. The result is the whole window, -70 to 70, not the
    // remainder from -70 to 5.
    m_viewer->LimitIfftTimeRange(plot, "70 ms", -75.0f, 5.0f, MouseEvent(1));
    QCOMPARE(windowOf(plot), (Window { -70, 70, 1 }));
    // A range that lies fully inside the limits is taken over as it is, even though it isn't
    // symmetric.
    m_viewer->LimitIfftTimeRange(plot, "70 ms", -60.0f, 10.0f, MouseEvent(1));
    QCOMPARE(windowOf(plot), (Window { -60, 10, 1 }));
    // The axis keeps the fractions, the window drops them towards zero: -63.7 becomes -63 and 6.3
    // becomes 6.
    m_viewer->LimitIfftTimeRange(plot, "70 ms", -63.7f, 6.3f, MouseEvent(1));
    QCOMPARE(bottom->minimum, -63.7f);
    QCOMPARE(windowOf(plot), (Window { -63, 6, 1 }));
    m_viewer->LimitIfftTimeRange(plot, "70 ms", -80.0f, 60.0f, MouseEvent(0));
    QCOMPARE(windowOf(plot), (Window { -70, 70, 1 }));
    // An unknown window records the current range with index 0.
    m_viewer->LimitIfftTimeRange(plot, "9 ms", -5.0f, 5.0f, MouseEvent(0));
    QCOMPARE(windowOf(plot), (Window { -70, 70, 0 }));
}

// A restore sets combo boxes and rebuilds menus, and both write to the same record it reads from.
// The test makes sure that no default overwrites a stored choice on the way.
void TestViewerAxisMenus::restoreKeepsTheStoredChoices()
{
    // As read from a project file.
    m_settings->SetFrequencyResponse2("IFFT");
    m_settings->SetRoomProcessorIfftTime("56 ms");
    m_settings->SetFrequencyResponse3("Room Amplitude");
    m_settings->SetPhaseYAxisRange("60 dB");
    m_settings->SetPhaseYAxisResolution("12");
    m_settings->SetPhaseXAxisRange("200 Hz to 4 kHz");
    m_viewer->RestoreFromProjectData();

    QCOMPARE(m_form->comboBoxRoomProcessor->currentText(), QString("IFFT"));
    QCOMPARE(windowOf(m_form->widgetRoomProcessor), (Window { -56, 56, 6 }));
    QCOMPARE(checkedTexts(m_form->widgetRoomXAxis->menu()), QStringList { "+/- 56 ms" });
    QCOMPARE(m_form->comboBoxPhase->currentText(), QString("Room Amplitude"));
    const ZynPlotAxis* left = m_form->widgetPhase->GetAxis(PLOT_AXIS_LEFT);
    QCOMPARE(left->GetVerticalRange(), 60);
    QCOMPARE(left->GetVerticalResolution(), 12);
    QCOMPARE(checkedTexts(m_form->widgetPhaseYAxis->menu()), QStringList { "60 dB" });
    QCOMPARE(checkedTexts(m_form->widgetPhaseYAxisResolution->menu()), QStringList { "12 dB/div" });
    QCOMPARE(m_form->widgetPhase->GetAxis(PLOT_AXIS_BOTTOM)->minimum, 200.0f);
    // The record still holds the choices, now in the menus' own forms.
    QCOMPARE(m_settings->GetFrequencyResponse3(), QString("Room Amplitude"));
    // Stored as "60 dB" above. Rebuilding the menu during the restore turned it into the plain
    // number.
    QCOMPARE(m_settings->GetPhaseYAxisRange(), QString("60"));
    QCOMPARE(m_settings->GetPhaseYAxisResolution(), QString("12"));
    QCOMPARE(m_settings->GetPhaseXAxisRange(), QString("200 Hz to 4 kHz"));
    QCOMPARE(m_settings->GetRoomProcessorIfftTime(), QString("56 ms"));
    // Later redraws keep them.
    m_viewer->RefreshGraphs();
    QCOMPARE(m_settings->GetFrequencyResponse2(), QString("IFFT"));
    QCOMPARE(m_settings->GetPhaseYAxisRange(), QString("60"));
}

// The test needs a QApplication because it works with real widgets, and QTEST_MAIN creates one.
// The moc output is included below it because the Q_OBJECT class is declared in this source file
// and not in a header.
QTEST_MAIN(TestViewerAxisMenus)
#include "tst_viewer_axismenus.moc"
