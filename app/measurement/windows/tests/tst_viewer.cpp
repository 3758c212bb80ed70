// The measurement viewer's form and window: the built widget tree, the state
// after construction, the trace-table columns per tab and mode, and the
// inventory, processor and channel operations the main window calls.
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "ui_ZynMeasurementViewer.h"

#include "measurement/windows/tests/MeasurementViewerFixture.h"
#include "tests/support/NearCompare.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Tests a ZynMeasurementViewer without the main window, through its form widgets, its trace model
// and the record bound to it. Each test starts with all projects closed and a newly opened viewer;
// those that need a project create one, and those that need just a record bind a local one and
// unbind it before it goes out of scope. Inventory items come with a kind number: 8 fills the
// processor box, 0 the microphone choices, and 1 changes neither. The helpers turn icons, choice
// lists and hidden columns into plain values that can be compared.
QColor centreColour(const QIcon& icon, QIcon::State state)
{
    const QImage image = icon.pixmap(QSize(9, 9), QIcon::Normal, state).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

QStringList options(const ZynTraceModel& model, int row, int column)
{
    QStringList texts;
    for (const QVariant& option : model.data(model.index(row, column), ZynSettingsModel::Options).toList())
        texts << option.toString();
    return texts;
}

// Lists the columns in ascending order, so the expected lists have to be ascending too.
QList<int> hiddenColumns(const QTableView* view)
{
    QList<int> hidden;
    for (int column = 0; column < ZynTraceModel::ColumnCount; ++column) {
        if (view->isColumnHidden(column))
            hidden << column;
    }
    return hidden;
}

} // namespace

// QObject has to be the first base for moc. The private fixture base supplies m_viewer and m_form
// and the calls that open and close the viewer.
class TestViewer : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formOnPlainWindow();
    void axisButtonTips();
    void stateAfterConstruction();
    void traceColumnsFollowTabAndMode();
    void processorItemsMatchExactly();
    void removingProcessors();
    void microphones();
    void liveDataWithoutLiveRows();
    void selectionWithoutProject();
    void selectedOutputOfColumnProcessor();
    void hiddenPlotCells();

private:
    ZynProject* createProject();
};

// Projects are closed before the viewer opens, so it starts without one even if the test before
// left a project behind.
void TestViewer::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    OpenViewer();
}

void TestViewer::cleanup()
{
    CloseViewer();
}

// Reports failure as a null pointer, because QVERIFY returns without a value and cannot be used in
// a function that returns one. Callers check the result with QVERIFY themselves.
ZynProject* TestViewer::createProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    if (manager->CreateProject(QStringLiteral("Viewer")) != ZynProjectManager::Created)
        return nullptr;
    return manager->GetActiveProject();
}

// Builds the form without the viewer class, so every value here comes from setupUi and not from
// the viewer's constructor.
void TestViewer::formOnPlainWindow()
{
    QMainWindow unnamed;
    Ui_ZynMeasurementViewer form;
    // A window without a name gets the form's name, while the second window below keeps the one it
    // already has.
    form.setupUi(&unnamed);
    QCOMPARE(unnamed.objectName(), QString("ZynMeasurementViewer"));
    QMainWindow named;
    named.setObjectName(QStringLiteral("host"));
    Ui_ZynMeasurementViewer second;
    second.setupUi(&named);
    QCOMPARE(named.objectName(), QString("host"));

    QCOMPARE(unnamed.centralWidget(), form.splitter);
    QCOMPARE(form.tabWidget->currentIndex(), 0);
    // The doubled ampersand is how a tab text shows a single one; one alone would mark a shortcut
    // key.
    QCOMPARE(form.tabWidget->tabText(0), QString("Frequency && IFFT Response (QMX)"));
    QCOMPARE(form.tabWidget->tabText(1), QString("Headroom"));
    QCOMPARE(form.ifftAnalysisTime->currentIndex(), 2);
    QCOMPARE(form.ifftAnalysisTime->currentText(), QString("+/- 280 ms"));
    // Nine entries have the indexes 0 to 8, so IFFT is the last.
    QCOMPARE(form.comboBoxImpulse->count(), 9);
    QCOMPARE(form.comboBoxImpulse->itemText(8), QString("IFFT"));

    // The polarity button: amber while unchecked, green while checked.
    QVERIFY(form.processorState->isChecked());
    QCOMPARE(form.processorState->text(), QString("Processor Inverted"));
    QCOMPARE(centreColour(form.processorState->icon(), QIcon::Off), QColor("#ca7400"));
    QCOMPARE(centreColour(form.processorState->icon(), QIcon::On), QColor("#008200"));

    QVERIFY(!form.checkBoxLinkScroll->isEnabled());
    QVERIFY(form.checkBoxDynamicZoom->isEnabled());
    QCOMPARE(form.autoBtn->minimumWidth(), 210);
    QCOMPARE(form.autoBtn->maximumWidth(), 195);
    QCOMPARE(form.loudspeakerGainTable->columnCount(), 3);
    // The delta sign is written as a character code, which keeps the test independent of the
    // encoding of the source file.
    QCOMPARE(form.loudspeakerGainTable->horizontalHeaderItem(1)->text(), QString(QChar(0x2206)) + " dB");
    QVERIFY(form.compensateGain->isChecked() && form.showPeakSpectrum->isChecked());
    QVERIFY(!form.showPeakSpectrumMax->isChecked() && !form.showRMSSpectrumMax->isChecked());
    QCOMPARE(form.ResultWidgets->accessibleName(), QString("graphsBC"));
    QCOMPARE(form.comboBoxResult->accessibleName(), QString("blackCombo"));
    QCOMPARE(form.traceBackground->accessibleName(), QString("meaTableBC"));
    // The form leaves the table empty; the viewer attaches the trace model during its
    // construction.
    QVERIFY(!form.tableViewStoreTrace->model());
    // The grid gets its cells bottom left, bottom right, top right, top left.
    QCOMPARE(form.gridLayout->itemAt(0)->widget(), form.phaseWidgets);
    // itemAt counts in the order in which the cells were added, not by their place in the grid, so
    // the top left cell is number 3.
    QCOMPARE(form.gridLayout->itemAt(3)->widget(), form.ResultWidgets);
}

void TestViewer::axisButtonTips()
{
    const struct
    {
        QPushButton* button;
        QString tip;
        // In milliseconds. -1 is Qt's default, which derives the time from the length of the text,
        // and it goes with the buttons that have no tip.
        int duration;
    } cases[] = {
        { m_form->widgetResultYAxis, "Range", 1 },
        { m_form->widgetResultYAxisResolution, "Resolution", 1 },
        { m_form->widgetRoomYAxis, "Range", 1 },
        { m_form->widgetRoomYAxisResolution, "Resolution", 0 },
        { m_form->widgetPhaseYAxisResolution, "Resolution", 1 },
        { m_form->widgetImpulseYAxis, "Range", 1 },
        { m_form->widgetHeadroomResolution, "Resolution", 1 },
        { m_form->widgetHeadroomYAxis, "", -1 },
        { m_form->widgetResultXAxis, "", -1 },
        { m_form->widgetHeadroomXAxis, "", -1 },
    };
    for (const auto& c : cases) {
        QCOMPARE(c.button->toolTip(), c.tip);
        QCOMPARE(c.button->toolTipDuration(), c.duration);
        // Every axis button carries its menu.
        QVERIFY(c.button->menu());
    }
    QCOMPARE(m_form->widgetRoomYAxisResolution->maximumSize(), QSize(18, 18));
    QCOMPARE(m_form->widgetRoomYAxisResolution->minimumSize(), QSize(26, 26));
}

void TestViewer::stateAfterConstruction()
{
    QCOMPARE(m_form->tabWidget->currentWidget(), m_form->frequencyTab);
    // Each plot is named after its content.
    QCOMPARE(m_form->widgetResult->objectName(), QString("Result Amplitude"));
    QCOMPARE(m_form->widgetRoomProcessor->objectName(), QString("Room + Processor Amplitude"));
    QCOMPARE(m_form->widgetPhase->objectName(), QString("Result Phase"));
    QCOMPARE(m_form->widgetImpulse->objectName(), QString("IFFT"));

    QCOMPARE(m_form->tableViewStoreTrace->model(), m_viewer->GetTraceModel());
    // The viewer fills the table with five rows by itself, before any project or record is bound.
    QCOMPARE(m_viewer->GetTraceModel()->rowCount(), 5);
    QCOMPARE(m_form->tableViewStoreTrace->currentIndex().row(), 0);
    QCOMPARE(hiddenColumns(m_form->tableViewStoreTrace), QList<int>({ 2, 11, 12, 13, 14, 15 }));
    QVERIFY(m_form->tableViewStoreTrace->verticalHeader()->isHidden());
    QCOMPARE(m_form->tableViewStoreTrace->horizontalHeader()->height(), 30);

    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 1);
    QCOMPARE(m_viewer->GetSelectedProcessorName(), QString("Select Processor"));
    // Index 0 is also reported while no processor is chosen, so it does not prove that there is a
    // channel.
    QCOMPARE(m_viewer->GetSelectedChannelIndex(), 0);
    QVERIFY(!m_viewer->IsChannelChanged());
    QCOMPARE(m_viewer->GetPageInFocus(), 0);
    // Groups are numbered 1 to 4. The numbers just outside, 0 and 5, must answer false.
    for (int group = 1; group <= 4; ++group)
        QVERIFY(m_viewer->IsPlotGroupVisible(group));
    QVERIFY(!m_viewer->IsPlotGroupVisible(0) && !m_viewer->IsPlotGroupVisible(5));

    // The x values of every curve, unrounded.
    const QVector<float>& f = m_viewer->GetFrequencies();
    // The expected values fit 500 * 2^((i - 256) / 48), that is 48 steps to the octave around 500
    // at index 256. Index 0 lies 256/48 = 5.333 octaves below, 500 / 40.317 = 12.4016, and index
    // 511 lies 255/48 = 5.3125 octaves above, 500 * 39.739 = 19869.7.
    QCOMPARE(f.size(), 512);
    TARVEK_COMPARE_NEAR(f[0], 12.4016f, 1e-3f);
    QCOMPARE(f[256], 500.0f);
    TARVEK_COMPARE_NEAR(f[511], 19869.7f, 0.05f);
}

void TestViewer::traceColumnsFollowTabAndMode()
{
    const QList<int> frequencyHidden = { 2, 11, 12, 13, 14, 15 };
    const QList<int> headroomHidden = { 0, 1, 5, 6, 7, 8, 9, 10 };
    ZynSettingsView* view = m_form->tableViewStoreTrace;

    // Without a project the maximum column stays hidden.
    m_form->tabWidget->setCurrentIndex(1);
    // Column 15 is appended at the end, which keeps the list ascending as hiddenColumns returns
    // it.
    QCOMPARE(hiddenColumns(view), headroomHidden + QList<int> { 15 });
    // isHidden tells whether the box itself was hidden. isVisible would also be false whenever a
    // parent is not shown.
    QVERIFY(m_form->checkBoxLinkScroll->isHidden());
    m_form->tabWidget->setCurrentIndex(0);

    ZynProject* project = createProject();
    QVERIFY(project);
    for (const int mode : { 0, 1, 2 }) {
        // The mode is written straight into the settings while the frequency tab is in front. The
        // change to tab 1 that follows is what makes the table pick it up.
        project->GetSettings()->applicationMode = mode;
        m_form->tabWidget->setCurrentIndex(1);
        // Modes 0 and 1 show the maximum column on the headroom tab; mode 2 hides it, as happens
        // without a project.
        QCOMPARE(hiddenColumns(view), mode < 2 ? headroomHidden : headroomHidden + QList<int> { 15 });
        QVERIFY(m_form->checkBoxLinkScroll->isHidden());
        m_form->tabWidget->setCurrentIndex(0);
        QCOMPARE(hiddenColumns(view), frequencyHidden);
        QVERIFY(!m_form->checkBoxLinkScroll->isHidden());
    }
}

void TestViewer::processorItemsMatchExactly()
{
    m_viewer->AddInventoryItem("P1", 8);
    m_viewer->AddInventoryItem("P1", 8);
    // The placeholder Select Processor counts as an item, so one processor makes two. The repeated
    // P1 added nothing.
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 2);
    m_viewer->AddInventoryItem("p1", 8);
    // Names are compared with regard to case, so p1 is a processor of its own next to P1.
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 3);
    QCOMPARE(m_form->comboBoxSelectProcessor->itemText(2), QString("p1"));
    // Other kinds add nothing anywhere.
    m_viewer->AddInventoryItem("Array", 1);
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 3);
    QCOMPARE(options(*m_viewer->GetTraceModel(), 0, ZynTraceModel::MicrophoneColumn),
        QStringList { "Select Microphone" });

    // The insert list: the first name becomes current, later ones are only added.
    m_viewer->AddProcessorToList(QString());
    // An empty name takes the list from three items back to the placeholder alone.
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 1);
    m_viewer->AddProcessorToList("A");
    QCOMPARE(m_viewer->GetSelectedProcessorName(), QString("A"));
    m_viewer->AddProcessorToList("B");
    m_viewer->AddProcessorToList("B");
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 3);
    // Neither the second name nor its repetition moves the selection away from the first.
    QCOMPARE(m_viewer->GetSelectedProcessorName(), QString("A"));
    m_viewer->SetCurrentProcessorIndex();
    m_viewer->ClearProcessorList();
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 1);
    QCOMPARE(m_viewer->GetSelectedProcessorName(), QString("Select Processor"));
}

void TestViewer::removingProcessors()
{
    for (const char* name : { "P1", "P2" })
        m_viewer->AddInventoryItem(name, 8);
    m_form->comboBoxSelectProcessor->setCurrentText("P1");
    // The signal tells whether the removal affected the current processor, so the tests below
    // count how often it is emitted.
    QSignalSpy status(m_viewer.get(), &ZynMeasurementViewer::headroomStatusChanged);

    // Not the current one, or no such item: the live traces stay.
    m_viewer->RemoveInventoryItem("P2", 8);
    m_viewer->RemoveInventoryItem("p1", 8);
    QCOMPARE(status.size(), 0);
    // Only P2 has gone: the placeholder and P1 remain, because p1 in lower case matches no item.
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 2);

    m_viewer->RemoveInventoryItem("P1", 8);
    // Removing the current processor reports the headroom status once, with false.
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.front().front().toBool(), false);
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 1);

    m_viewer->AddInventoryItem("P3", 8);
    m_form->comboBoxSelectProcessor->setCurrentText("P3");
    m_viewer->RemoveProcessor("P3");
    // RemoveProcessor takes out the current item as well but emits nothing, so the count stays at
    // the one signal from before.
    QCOMPARE(status.size(), 1);
    QCOMPARE(m_form->comboBoxSelectProcessor->count(), 1);
}

void TestViewer::microphones()
{
    ZynTraceModel* model = m_viewer->GetTraceModel();
    m_viewer->AddInventoryItem("Mic 1", 0);
    m_viewer->AddInventoryItem("Mic 2", 0);
    // A microphone has to be offered in every row, also in rows that show no trace.
    for (int row = 0; row < model->rowCount(); ++row)
        QCOMPARE(options(*model, row, ZynTraceModel::MicrophoneColumn),
            QStringList({ "Select Microphone", "Mic 1", "Mic 2" }));

    ZynMeasurementViewerData data;
    m_viewer->SetMeasurementViewerData(&data);
    ZynMeasurementViewerSettings* settings = data.GetSettings();
    // An empty delay map stays empty; the choice goes in either case.
    m_viewer->RemoveMicrophone("Mic 1");
    // Removing a microphone that has no delay must not create an entry for it.
    QVERIFY(settings->GetMicrophoneDelays().isEmpty());
    QCOMPARE(
        options(*model, 4, ZynTraceModel::MicrophoneColumn), QStringList({ "Select Microphone", "Mic 2" }));

    // Mic 3 has a delay but was never in the inventory. Its entry has to survive, because only the
    // removed name may leave the map.
    settings->SetMicrophoneDelays({ { "Mic 2", 1.5 }, { "Mic 3", 2.0 } });
    m_viewer->RemoveMicrophone("Mic 2");
    QCOMPARE(settings->GetMicrophoneDelays(), (ZynMicrophoneDelays { { "Mic 3", 2.0 } }));
    QCOMPARE(options(*model, 0, ZynTraceModel::MicrophoneColumn), QStringList { "Select Microphone" });

    m_viewer->AddInventoryItem("Mic 4", 0);
    // The inventory route has to take the choice away just as RemoveMicrophone does.
    m_viewer->RemoveInventoryItem("Mic 4", 0);
    QCOMPARE(options(*model, 0, ZynTraceModel::MicrophoneColumn), QStringList { "Select Microphone" });
    // The record is a local variable, so the viewer must let go of it before the function ends.
    m_viewer->SetMeasurementViewerData(nullptr);
}

void TestViewer::liveDataWithoutLiveRows()
{
    ZynMeasurementViewerData data;
    m_viewer->SetMeasurementViewerData(&data);
    // Binding writes the plot contents into the record.
    QCOMPARE(data.GetSettings()->GetFrequencyResponse1(), QString("Result Amplitude"));
    QCOMPARE(data.GetSettings()->GetFrequencyResponse2(), QString("Room + Processor Amplitude"));
    QCOMPARE(data.GetSettings()->GetFrequencyResponse3(), QString("Result Phase"));
    QCOMPARE(data.GetSettings()->GetFrequencyResponse4(), QString("IFFT"));

    auto* trace = new ZynMeasurementTrace();
    // The first list holds the x values and the second the y values: 80 at 100 and 82 at 200.
    trace->ResultAmplitude() = { { 100.0f, 200.0f }, { 80.0f, 82.0f } };
    QVERIFY(data.GetSettings()->AddTrace("Live Trace 1", trace));
    // The record holds a trace with a live name, but no row of the table shows it. Clearing works
    // from the rows, so the trace keeps its values.
    m_viewer->ClearLiveTracesData();
    QCOMPARE(
        data.GetSettings()->GetTrace("Live Trace 1")->ResultAmplitude().y, QVector<float>({ 80.0f, 82.0f }));
    QVERIFY(m_viewer->GetConfiguredTraceNames().isEmpty());
    m_viewer->SetMeasurementViewerData(nullptr);
    // Called once more with no record bound; it only has to return without touching one.
    m_viewer->ClearLiveTracesData();
}

void TestViewer::selectionWithoutProject()
{
    QVERIFY(!m_viewer->StoredTraceExists("Trace 1"));
    m_viewer->AddInventoryItem("P1", 8);
    m_form->comboBoxSelectProcessor->setCurrentText("P1");
    // The name in the box is not enough: without a project there is no processor behind it, and
    // the result is null.
    QVERIFY(!m_viewer->GetSelectedOutputChannel());
    // The generator level needs a bound record.
    QSignalSpy cleared(m_viewer.get(), &ZynMeasurementViewer::clearModelViewPressureMap);
    // With no record to take the level, the pressure map must not be cleared either, so the signal
    // stays silent.
    m_viewer->SetGeneratorLevel(-6.0f);
    QCOMPARE(cleared.size(), 0);
}

void TestViewer::selectedOutputOfColumnProcessor()
{
    ZynProject* project = createProject();
    QVERIFY(project);
    // The processor is added to the project here and to the viewer's box below, under the same
    // name, which is what links the chosen item to its outputs.
    QVERIFY(project->AddSignalProcessor("VESK 64", "Column 1"));
    QVERIFY(!m_viewer->StoredTraceExists("Trace 1"));
    m_viewer->AddInventoryItem("Column 1", 8);
    m_form->comboBoxSelectProcessor->setCurrentText("Column 1");
    // A column processor of beam type 0 offers its single beam, output 1.
    QCOMPARE(m_viewer->GetSelectedChannelName(), QString("Single Beam"));
    QVERIFY(m_viewer->GetSelectedOutputChannel());
    QCOMPARE(m_viewer->GetSelectedOutputChannel()->GetSettings()->GetLabel(), QString("Output Channel 1"));
    // A second entry is added to the box by hand so that there is an index 1 to choose. The output
    // follows the index, one higher in its label: index 0 is Output Channel 1 and index 1 is
    // Output Channel 2.
    m_form->comboBox->addItem("Upper Beam");
    m_viewer->SetChannelIndex(1);
    QCOMPARE(m_viewer->GetSelectedChannelName(), QString("Upper Beam"));
    ZynOutputChannel* output = m_viewer->GetSelectedOutputChannel();
    QVERIFY(output);
    QCOMPARE(output->GetSettings()->GetLabel(), QString("Output Channel 2"));
}

void TestViewer::hiddenPlotCells()
{
    // The screenshot export asks which cells are shown.
    m_form->phaseWidgets->hide();
    // Group 3 is the phase cell. Hiding it must not affect the answer for group 4.
    QVERIFY(!m_viewer->IsPlotGroupVisible(3));
    QVERIFY(m_viewer->IsPlotGroupVisible(4));
    // The page number is the index of the tab, so the headroom tab gives 1.
    m_form->tabWidget->setCurrentIndex(1);
    QCOMPARE(m_viewer->GetPageInFocus(), 1);
}

// The viewer and its form are widgets, so this test needs a full QApplication.
QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"
