// Every way of changing a processor output, on the real main window and by
// clicks and keys: the current snapshot is marked modified, the level map and
// the live measurement traces the change makes stale go, and the window shows
// what the model holds, whether the changed output is the one shown or not.
// Also: a paste's level is what the next Predict computes, a mute clears the
// viewer's processor curves, the Measurement View offers Predict, a deleted
// or renamed processor takes its traces, the overview shows the unit it
// holds (also after a paste or a reset from its row), an open shows the first
// processor, the delay-integration chooser refuses a choice without setting
// and opens on the output's own choice, and the express settings table fits.
#include "main/tests/InventoryTestObjects.h"
#include "main/tests/MainWindowFixture.h"

#include "ProcessorWindowFixture.h"

#include "common/ZynMachineKey.h"
#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynDelayIntegrationAlert.h"
#include "dialogs/processors/ZynDelayIntegrationPopUp.h"
#include "dialogs/processors/ZynExpressSettingsTab.h"
#include "dialogs/processors/ZynPlotClipboardOptions.h"
#include "dialogs/processors/ZynProcessorInsert.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynFileChooser.h"
#include "main/ZynHomePageForms.h"
#include "main/ZynRename.h"
#include "main/ZynSettingsView.h"
#include "main/ZynToolBar.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "measurement/windows/ZynTraceModel.h"
#include "model/measurement/ZynMeasurementViewerData.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/tests/RectangleFixture.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/systems/ZynMicrophone.h"
#include "panels/models/ZynInventoryFilterModel.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "prediction/ZynPredictionDataManager.h"
#include "prediction/tests/MapLevels.h"
#include "prediction/tests/OmniBoxFixture.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "ui_ZynArrayCorrectionTab.h"
#include "ui_ZynChannelClipboardOptions.h"
#include "ui_ZynDelayIntegrationPopUp.h"
#include "ui_ZynExpressSettings.h"
#include "ui_ZynHomePage.h"
#include "ui_ZynMeasurementViewer.h"
#include "ui_ZynPlotClipboardOptions.h"
#include "ui_ZynProcessorSettings.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDetachableTabWidget.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynTableView.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

const QString kProcessor = QStringLiteral("Amp");
// The loudspeaker plays output 1; output 3 is the other one shown.
constexpr int kPatched = 0;
constexpr int kOther = 2;
// The output whose settings a copy takes.
constexpr int kSource = 4;

QTabBar* tabBarOf(QTabWidget* tabs)
{
    return tabs->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

// A click on the visible tab of that title; true when it is then current.
bool clickTab(QTabWidget* tabs, const QString& title)
{
    QTabBar* bar = tabBarOf(tabs);
    for (int i = 0; bar && i < bar->count(); ++i) {
        if (bar->tabText(i) == title && bar->isTabVisible(i)) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
            return tabs->currentIndex() == i;
        }
    }
    return false;
}

// Selects the box's text and types `text`, then Return.
void typeInto(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void rightClickCell(QTableWidget* table, int row, int column)
{
    const QModelIndex cell = table->model()->index(row, column);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::RightButton, {}, table->visualRect(cell).center());
}

void clickCell(QTableWidget* table, int row, int column)
{
    const QModelIndex cell = table->model()->index(row, column);
    table->scrollTo(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
}

} // namespace

class TestProcessorStaleness : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void outputChangeMakesResultsStale_data();
    void outputChangeMakesResultsStale();
    void beamEditsMarkTheSnapshot_data();
    void beamEditsMarkTheSnapshot();
    void pastedLevelIsPredicted();
    void muteClearsTheViewersProcessorCurves();
    void measurementViewOffersPredict();
    void deletedOrRenamedProcessorTakesItsTraces();
    void overviewShowsTheUnitItHolds();
    void overviewRowShowsUnitAfterPasteOrReset_data();
    void overviewRowShowsUnitAfterPasteOrReset();
    void openShowsTheFirstProcessor();
    void chooserWithoutSettingDisablesOk();
    void chooserShowsTheOutputsChoice();
    void expressTableFitsItsColumns();

private:
    // A new project: the processor `type` named "Amp" inserted as the
    // window inserts one, a "Solo Box" on its output 1 over a predicted
    // floor, and a microphone on the first live row of the measurement
    // viewer, which looks through output 1.
    void BuildScene(const QString& type);
    // The live traces from the Measurement View and the level map from the
    // Model View, then the Processor Settings page in front.
    void PredictMapAndTraces();
    // Predict on the Model View; the levels of the map.
    QVector<double> PredictMap();
    bool Settles() const;
    // Ctrl and a digit on the main window, active again after a progress
    // window: the central page of that number in front.
    void ShowPage(Qt::Key digit);
    // An "ALDREN 816" named "Amp" in the active project, as the window inserts one.
    void InsertAldren();
    // The tool bar's Predict wears its highlight.
    bool PredictHighlighted() const;
    bool MapShown() const;
    bool TracesHeld() const;
    QString SnapshotMark(int row) const;
    // Makes output `output` the shown one by its button.
    void ShowOutput(int output);
    ZynOutputChannel* Output(int output) const;
    ZynOutputChannelSettings* Settings(int output) const;
    // What the shown controls and the changed output's row show differs
    // from the model: the first difference, else empty.
    QString ControlsDifferFromModel(int changed) const;
    // The channel dialog of a row of the overview, or the EQ dialog of the
    // large plot of output `output` (the four-plot view shows its group).
    ZynChannelClipboardOptions* OpenChannelDialog(int row);
    ZynPlotClipboardOptions* OpenEqDialog(int output);

    std::unique_ptr<FakeMessageHandler> m_messages;
    SharedMainWindow m_shared;
    ZynHomePage* m_window = nullptr;
    ZynProcessorSettings* m_settings = nullptr;
    std::unique_ptr<ProcessorWindowAccess> m_access;
    ZynProject* m_project = nullptr;
    ZynDeviceConfigurationSettings* m_device = nullptr;
    QString m_chosenFile;
    // The questions of the choice box, and the button they answer with.
    QStringList m_choices;
    int m_choice = 1;
};

void TestProcessorStaleness::initTestCase()
{
    // The program's style: the tool bar's Predict wears its colours.
    QVERIFY(ProcessorWindowFixture::Prepare());
    StartMainWindowTestLog();
    const QString fixtureError = WriteOmniSoloBox();
    QVERIFY2(fixtureError.isEmpty(), qPrintable(fixtureError));
    QVERIFY(QDir().mkpath(ZynUISettings::GetInstance()->getAudioDataDir()));
    ZynFileChooser::SetHandlerForTesting([this](const ZynFileChooser::Request&) { return m_chosenFile; });
    ZynChoiceBox::SetHandlerForTesting([this](const ZynChoiceBox::Request& request) {
        m_choices << request.text;
        return m_choice;
    });
}

void TestProcessorStaleness::init()
{
    // The handler installs itself: the one of the last test is gone.
    m_messages.reset();
    m_messages = std::make_unique<FakeMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    ZynMeshThreadMonitor::GetInstance()->SetMeshThreadIdle(true);
    ZynPredictionDataManager::GetInstance()->SetNoiseType(0);
    m_window = &m_shared.Get(*m_messages);
    QVERIFY(ShowMainWindow(*m_window));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_settings = m_window->GetProcessorSettings();
    m_access = std::make_unique<ProcessorWindowAccess>(*m_settings);
}

void TestProcessorStaleness::cleanup()
{
    m_access.reset();
    m_project = nullptr;
    m_device = nullptr;
    m_chosenFile.clear();
    m_choices.clear();
    m_choice = 1;
    ZynHomePage::SetScreenWidthProvider(nullptr);
}

void TestProcessorStaleness::cleanupTestCase()
{
    ZynFileChooser::SetHandlerForTesting({});
    ZynChoiceBox::SetHandlerForTesting({});
    m_shared.End();
    m_messages.reset();
}

// Scene

void TestProcessorStaleness::BuildScene(const QString& type)
{
    // The window's construction reloads the speaker data.
    WriteFixtureProducts({ { "Solo Box", 400.0, DistinctPoints(), true, true, QString() } });
    m_project = m_window->GetActiveProject();
    QVERIFY(m_project && m_project->GetLayerManager()->GetCurrentLayer());
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    emit m_window->GetProcessorInsert()->insertSignalProcessor(type, kProcessor);
    m_device = m_project->GetSignalProcessor(kProcessor);
    QVERIFY(m_device);
    QCOMPARE(m_access->device(), m_device);
    const double position[3] = { 0.0, 0.0, 3.0 }, rotation[3] = { 0.0, 0.0, 0.0 };
    QVERIFY(AddPatchedSoloBox(m_project, "Solo", position, rotation, kProcessor));
    QVERIFY(AddPredictedFloor(m_project));

    const std::string layer = m_project->GetLayerManager()->GetCurrentLayer()->GetName();
    ZynObject* microphone = addMicrophone(m_project, "Mic 1", layer);
    QVERIFY(microphone);
    ZynMicrophone* record = m_project->GetMicrophoneMap().value("Mic 1");
    QVERIFY(record);
    record->x = 6.0;
    record->y = 2.0;
    record->z = 1.5;
    m_window->AddMicrophoneToInventory("Mic 1", microphone->GetGUID(), true, ZYN_INVENTORY_MICROPHONE);

    // The viewer looks through the processor's first output at the microphone.
    ZynMeasurementViewer* viewer = m_window->GetMeasurementViewer();
    Ui_ZynMeasurementViewer* form = viewer->GetForm();
    viewer->UpdateProcessorList();
    const int amp = form->comboBoxSelectProcessor->findText(kProcessor);
    QVERIFY(amp > 0);
    form->comboBoxSelectProcessor->setCurrentIndex(amp);
    viewer->on_comboBoxSelectProcessor_activated(amp);
    QVERIFY(Settles());
    ZynTraceModel* model = viewer->GetTraceModel();
    const QModelIndex cell = model->index(0, ZynTraceModel::MicrophoneColumn);
    model->setData(cell, "Mic 1", Qt::EditRole);
    viewer->onMicrophoneComboBoxChange(cell, QStringLiteral("Mic 1"));
    QCOMPARE(m_project->GetMicrophonesForPrediction(), QStringList { "Mic 1" });
    QVERIFY(Settles());
    m_messages->messages.clear();

    ShowPage(Qt::Key_3);
    QVERIFY(m_settings->isVisible());
}

void TestProcessorStaleness::ShowPage(Qt::Key digit)
{
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, digit, Qt::ControlModifier);
}

void TestProcessorStaleness::InsertAldren()
{
    m_project = m_window->GetActiveProject();
    emit m_window->GetProcessorInsert()->insertSignalProcessor("ALDREN 816", kProcessor);
    m_device = m_project->GetSignalProcessor(kProcessor);
}

bool TestProcessorStaleness::Settles() const
{
    return QTest::qWaitFor(
        [this] {
            return !m_window->IsPredictionRunning() && !m_window->GetPredictionWorker()
                && !m_window->GetPredictionThread();
        },
        60000);
}

QVector<double> TestProcessorStaleness::PredictMap()
{
    ShowPage(Qt::Key_1);
    QTest::mouseClick(m_window->GetToolBar()->predict, Qt::LeftButton);
    if (!Settles())
        return {};
    return MapLevels(m_project->GetPredictionData());
}

void TestProcessorStaleness::PredictMapAndTraces()
{
    // The Measurement View predicts its microphones when it comes to the
    // front; the map's prediction then leaves the live traces.
    ShowPage(Qt::Key_4);
    QVERIFY(Settles());
    if (!TracesHeld()) {
        QTest::mouseClick(m_window->GetToolBar()->predict, Qt::LeftButton);
        QVERIFY(Settles());
    }
    QVERIFY(TracesHeld());
    QVERIFY(!PredictMap().isEmpty());
    QVERIFY(MapShown());
    QVERIFY(TracesHeld());
    ShowPage(Qt::Key_3);
    QVERIFY(m_settings->isVisible());
    QVERIFY2(m_messages->messages.empty(), qPrintable(m_messages->texts().join("; ")));
}

bool TestProcessorStaleness::PredictHighlighted() const
{
    const ZynHighlightButton plain;
    return m_window->GetToolBar()->predict->paintColors().fill != plain.paintColors().fill;
}

bool TestProcessorStaleness::MapShown() const
{
    const ZynSplPredictionData* record = m_project->GetPredictionData();
    return record && record->IsMapResultsValid() && !record->GetViewActors(1).isEmpty();
}

bool TestProcessorStaleness::TracesHeld() const
{
    const ZynMeasurementTrace* trace
        = m_project->GetMeasurementViewerData()->GetSettings()->GetTrace("Live Trace 1");
    return trace && !trace->ResultAmplitude().y.isEmpty();
}

QString TestProcessorStaleness::SnapshotMark(int row) const
{
    const QTableWidgetItem* item = m_settings->ui->snapShotTable->item(row, 0);
    return item ? item->text().trimmed() : QString();
}

void TestProcessorStaleness::ShowOutput(int output)
{
    QVERIFY(clickTab(m_settings->ui->deviceConfigTabWidget, "Output Processing"));
    QTest::mouseClick(m_access->outputChannelButtons()[std::size_t(output)], Qt::LeftButton);
    QCOMPARE(m_settings->GetShownOutput(), output);
}

ZynOutputChannel* TestProcessorStaleness::Output(int output) const
{
    return m_device->GetOutputMap()->FindChannel(output);
}

ZynOutputChannelSettings* TestProcessorStaleness::Settings(int output) const
{
    return Output(output)->GetSettings();
}

QString TestProcessorStaleness::ControlsDifferFromModel(int changed) const
{
    const int shown = m_settings->GetShownOutput();
    const ZynOutputChannel* channel = Output(shown);
    const ZynOutputChannelSettings* settings = channel->GetSettings();
    Ui_ZynProcessorSettings* ui = m_settings->ui;
    const auto differs = [](double a, double b) { return std::abs(a - b) > 1e-3; };
    if (differs(ui->call_CS_Gain->value(), settings->GetGain()))
        return QStringLiteral("shown gain %1, model %2")
            .arg(ui->call_CS_Gain->value())
            .arg(settings->GetGain());
    if (differs(ui->call_CS_Delay->value(), settings->GetDelay()))
        return QStringLiteral("shown delay");
    if (ui->call_CS_Mute->isChecked() != settings->GetMuted())
        return QStringLiteral("shown mute");
    if (ui->call_CS_HighPassBypassed->isChecked() != settings->GetHighPassEnabled())
        return QStringLiteral("shown high-pass switch");
    if (const ZynParametricEqSettings* parametric = channel->GetParametric()) {
        const auto& boxes = m_access->parametricFreqBoxes();
        if (!parametric->GetBandFrequencies().isEmpty()
            && differs(boxes[0]->value(), parametric->GetBandFrequencies().first()))
            return QStringLiteral("shown band 1 frequency");
    }
    for (std::size_t i = 0; i < 16; ++i) {
        const bool checked = m_access->outputChannelButtons()[i]->isChecked();
        if (checked != (int(i) == shown))
            return QStringLiteral("output button %1").arg(i + 1);
    }
    const ZynOutputChannelSettings* row = Settings(changed);
    if (differs(m_access->gainSpinBoxes()[std::size_t(changed)]->value(), row->GetGain()))
        return QStringLiteral("row gain");
    if (differs(m_access->delaySpinBoxes()[std::size_t(changed)]->value(), row->GetDelay()))
        return QStringLiteral("row delay");
    return QString();
}

ZynChannelClipboardOptions* TestProcessorStaleness::OpenChannelDialog(int row)
{
    if (!clickTab(m_settings->ui->deviceConfigTabWidget, "Device Overview"))
        return nullptr;
    rightClickCell(m_settings->ui->deviceTable, row, 0);
    ZynChannelClipboardOptions* dialog = m_access->channelClipboardDialog();
    return dialog->isVisible() ? dialog : nullptr;
}

ZynPlotClipboardOptions* TestProcessorStaleness::OpenEqDialog(int output)
{
    if (!clickTab(m_settings->ui->deviceConfigTabWidget, "Output Processing"))
        return nullptr;
    ZynPlot* const plots[] = { m_settings->ui->output1_2, m_settings->ui->output2_2,
        m_settings->ui->output3_2, m_settings->ui->output4_2 };
    const bool four = m_settings->ui->call_CS_MultipleChannelSelect->isChecked();
    ZynPlot* plot = four ? plots[output % 4] : plots[0];
    QTest::mouseClick(plot, Qt::RightButton, {}, plot->rect().center());
    ZynPlotClipboardOptions* dialog = m_access->plotClipboardDialog();
    return dialog->isVisible() && m_access->contextOutput() == output ? dialog : nullptr;
}

// Every output change

void TestProcessorStaleness::outputChangeMakesResultsStale_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("shown");
    const struct
    {
        const char* operation;
        const char* type;
        bool both;
    } rows[] = {
        { "row gain", "ALDREN 816", true },
        { "channel paste", "ALDREN 816", true },
        { "EQ paste", "ALDREN 816", true },
        { "whole reset", "ALDREN 816", true },
        { "section reset", "ALDREN 816", false },
        { "snapshot recall", "ALDREN 816", false },
        { "delay integration", "ALDREN 816", true },
        { "array correction", "Marrick 616", true },
    };
    for (const auto& row : rows) {
        QTest::addRow("%s, shown", row.operation) << row.operation << row.type << true;
        if (row.both)
            QTest::addRow("%s, not shown", row.operation) << row.operation << row.type << false;
    }
}

void TestProcessorStaleness::outputChangeMakesResultsStale()
{
    QFETCH(QString, operation);
    QFETCH(QString, type);
    QFETCH(bool, shown);
    BuildScene(type);
    if (QTest::currentTestFailed())
        return;
    Ui_ZynProcessorSettings* ui = m_settings->ui;
    const int shownOutput = shown ? kPatched : kOther;
    // The output the operation changes, and what it holds after.
    const int changed = kPatched;
    std::function<void()> act;
    std::function<bool()> done;

    if (operation == "row gain") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Device Overview"));
        act = [this] { typeInto(m_access->gainSpinBoxes()[kPatched], "-12"); };
        done = [this] { return Settings(kPatched)->GetGain() == -12.0f; };
    } else if (operation == "channel paste") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Device Overview"));
        typeInto(m_access->gainSpinBoxes()[kSource], "-20");
        QCOMPARE(Settings(kSource)->GetGain(), -20.0f);
        ZynChannelClipboardOptions* dialog = OpenChannelDialog(kSource);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->ui->copyButton, Qt::LeftButton);
        act = [this] {
            ZynChannelClipboardOptions* dialog = OpenChannelDialog(kPatched);
            QVERIFY(dialog && dialog->ui->pasteButton->isEnabled());
            m_messages->reply = ZYN_RESPONSE_YES;
            QTest::mouseClick(dialog->ui->pasteButton, Qt::LeftButton);
        };
        done = [this] { return Settings(kPatched)->GetGain() == -20.0f; };
    } else if (operation == "EQ paste") {
        ShowOutput(kSource);
        QVERIFY(clickTab(ui->secondwidgetTabs_2, "Channel Settings"));
        QTest::mouseClick(ui->call_CS_HighPassBypassed, Qt::LeftButton);
        QVERIFY(Settings(kSource)->GetHighPassEnabled());
        ZynPlotClipboardOptions* dialog = OpenEqDialog(kSource);
        QVERIFY(dialog);
        QTest::mouseClick(dialog->ui->CopyHighFilter, Qt::LeftButton);
        if (!shown) {
            // The four-plot view shows output 1 beside output 3.
            ShowOutput(kOther);
            QTest::mouseClick(ui->call_CS_MultipleChannelSelect, Qt::LeftButton);
            QVERIFY(ui->call_CS_MultipleChannelSelect->isChecked());
        }
        act = [this] {
            ZynPlotClipboardOptions* dialog = OpenEqDialog(kPatched);
            QVERIFY(dialog && dialog->ui->pasteButton->isEnabled());
            m_messages->reply = ZYN_RESPONSE_YES;
            QTest::mouseClick(dialog->ui->pasteButton, Qt::LeftButton);
        };
        done = [this] { return Settings(kPatched)->GetHighPassEnabled(); };
    } else if (operation == "whole reset") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Device Overview"));
        typeInto(m_access->gainSpinBoxes()[kPatched], "-6");
        QCOMPARE(Settings(kPatched)->GetGain(), -6.0f);
        act = [this] {
            ZynChannelClipboardOptions* dialog = OpenChannelDialog(kPatched);
            QVERIFY(dialog);
            m_messages->reply = ZYN_RESPONSE_YES;
            QTest::mouseClick(dialog->ui->resetPushBtn, Qt::LeftButton);
        };
        done = [this] { return Settings(kPatched)->GetGain() == 0.0f; };
    } else if (operation == "section reset") {
        ShowOutput(kPatched);
        QVERIFY(clickTab(ui->secondwidgetTabs_2, "Parametric"));
        typeInto(m_access->parametricFreqBoxes()[0], "50");
        QCOMPARE(Output(kPatched)->GetParametric()->GetBandFrequencies().first(), 50.0f);
        act = [this, ui] {
            QTabBar* bar = tabBarOf(ui->secondwidgetTabs_2);
            const int tab = ui->secondwidgetTabs_2->currentIndex();
            QTest::mouseClick(bar, Qt::RightButton, {}, bar->tabRect(tab).center());
            ZynChannelClipboardOptions* dialog = m_access->channelClipboardDialog();
            QVERIFY(dialog->isVisible());
            m_messages->reply = ZYN_RESPONSE_YES;
            QTest::mouseClick(dialog->ui->resetPushBtn, Qt::LeftButton);
        };
        done = [this] { return Output(kPatched)->GetParametric()->GetBandFrequencies().first() == 32.0f; };
    } else if (operation == "snapshot recall") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Device Overview"));
        typeInto(m_access->gainSpinBoxes()[kPatched], "-6");
        QCOMPARE(SnapshotMark(0), QString("1 Current *"));
        act = [this, ui] {
            QVERIFY(clickTab(ui->deviceConfigTabWidget, "Snapshot Library"));
            clickCell(ui->snapShotTable, 0, 0);
            QVERIFY(ui->recallBtn->isEnabled());
            m_messages->reply = ZYN_RESPONSE_YES;
            QTest::mouseClick(ui->recallBtn, Qt::LeftButton);
        };
        done = [this] { return Settings(kPatched)->GetGain() == 0.0f; };
    } else if (operation == "delay integration") {
        act = [this, ui] {
            QVERIFY(clickTab(ui->deviceConfigTabWidget, "Device Overview"));
            QTest::mouseClick(m_access->delayIntegrationButtons()[kPatched], Qt::LeftButton);
            ZynDelayIntegrationPopUp* chooser = m_access->delayIntegrationPopUp();
            QVERIFY(chooser->isVisible());
            QTableWidget* products = chooser->ui->delayIntTable;
            const QList<QTableWidgetItem*> brask = products->findItems("BRASK", Qt::MatchExactly);
            QVERIFY(!brask.isEmpty());
            clickCell(products, brask.first()->row(), 0);
            QTest::mouseClick(chooser->ui->okButton, Qt::LeftButton);
            QVERIFY(!chooser->isVisible());
        };
        done = [this] { return Settings(kPatched)->GetDelayIntegration() == "BRASK pc63"; };
    } else if (operation == "array correction") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Array Correction"));
        ZynArrayCorrectionTab* tab = m_access->arrayCorrectionTab();
        QTest::mouseClick(tab->m_statusButtons[0], Qt::LeftButton);
        act = [tab] {
            for (QPushButton* button : tab->ui->arrayCorrectionTableWidget->findChildren<QPushButton*>()) {
                if (button->property("arrayCorrectionOutputAssignment1").toInt() == 0
                    && button->property("arrayCorrectionOutputAssignment1").isValid()) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    return;
                }
            }
            QFAIL("no assignment button of output 1 in row 1");
        };
        done = [this] { return m_device->GetProcessorArray(0)->GetChannel(kPatched); };
    }
    QVERIFY2(act, qPrintable(operation));

    ShowOutput(shownOutput);
    if (QTest::currentTestFailed())
        return;
    PredictMapAndTraces();
    if (QTest::currentTestFailed())
        return;
    const QString before = SnapshotMark(0);

    act();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(done(), qPrintable(operation + ": the model did not change"));
    if (operation == "snapshot recall") {
        QCOMPARE(before, QString("1 Current *"));
        QCOMPARE(SnapshotMark(0), QString("1 Current"));
    } else {
        QCOMPARE(SnapshotMark(0), QString("1 Current *"));
        QVERIFY(m_device->IsModified());
    }
    QVERIFY(m_project->IsModified());
    QVERIFY2(!MapShown(), "the level map stays");
    QVERIFY2(!TracesHeld(), "the live trace stays");
    const QString difference = ControlsDifferFromModel(changed);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY2(m_messages->messages.size() <= 2, qPrintable(m_messages->texts().join("; ")));
}

// Every edit of a column processor's beams makes its predicted results stale:
// the processor is marked modified and the window asks for the level map and
// the live traces to go (the same requests as any other edit above).
void TestProcessorStaleness::beamEditsMarkTheSnapshot_data()
{
    QTest::addColumn<QString>("edit");
    for (const char* edit :
        { "layout", "beam angle", "master gain", "master mute", "beam gain", "beam delay", "beam mute" })
        QTest::newRow(edit) << QString(edit);
}

void TestProcessorStaleness::beamEditsMarkTheSnapshot()
{
    QFETCH(QString, edit);
    m_project = m_window->GetActiveProject();
    m_window->onInsertVESKSignalProcessor(QStringLiteral("VESK 64"), QStringLiteral("Column"));
    m_device = m_project->GetSignalProcessor("Column");
    QVERIFY(m_device);
    ShowPage(Qt::Key_3);
    QVERIFY(m_settings->SelectProcessor("Column"));
    Ui_ZynProcessorSettings* ui = m_settings->ui;
    QVERIFY(!m_device->IsModified());
    QSignalSpy maps(m_settings, &ZynProcessorSettings::ClearModelViewPressureMap);
    QSignalSpy traces(m_settings, &ZynProcessorSettings::ClearMeasurementLiveTrace);

    if (edit == "layout") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Beam Control"));
        QTest::mouseClick(ui->topSplitBtn, Qt::LeftButton);
    } else if (edit == "beam angle") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Beam Control"));
        typeInto(ui->singleBeamAngle, "4");
    } else if (edit == "master gain") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Beam Control"));
        typeInto(ui->beamMasterGain, "-3");
    } else if (edit == "master mute") {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Beam Control"));
        QTest::mouseClick(ui->beamMasterMute, Qt::LeftButton);
    } else {
        QVERIFY(clickTab(ui->deviceConfigTabWidget, "Beam 1 Processing"));
        if (edit == "beam gain")
            typeInto(ui->beam_channel_gain, "-6");
        else if (edit == "beam delay")
            typeInto(ui->beam_channel_delay, "5");
        else
            QTest::mouseClick(ui->beamParametricMute, Qt::LeftButton);
    }
    // A column processor keeps no snapshot library: only its mark.
    QVERIFY(m_device->IsModified());
    QVERIFY(m_project->IsModified());
    QVERIFY(!maps.isEmpty() && maps.last().first().toString() == "Column");
    QVERIFY(!traces.isEmpty() && traces.last().first().toString() == "Column");
}

// The walk of a user: a predicted map, output 3 shown, output 5 at -20 dB
// pasted into output 1 from the overview: the map goes at once, and the next
// Predict is 20 dB lower everywhere.
void TestProcessorStaleness::pastedLevelIsPredicted()
{
    BuildScene("ALDREN 816");
    if (QTest::currentTestFailed())
        return;
    Ui_ZynProcessorSettings* ui = m_settings->ui;
    QVERIFY(clickTab(ui->deviceConfigTabWidget, "Device Overview"));
    typeInto(m_access->gainSpinBoxes()[kSource], "-20");
    ZynChannelClipboardOptions* dialog = OpenChannelDialog(kSource);
    QVERIFY(dialog);
    QTest::mouseClick(dialog->ui->copyButton, Qt::LeftButton);
    ShowOutput(kOther);
    const QVector<double> before = PredictMap();
    QVERIFY(!before.isEmpty());
    QVERIFY(MapShown());

    ShowPage(Qt::Key_3);
    dialog = OpenChannelDialog(kPatched);
    QVERIFY(dialog);
    m_messages->reply = ZYN_RESPONSE_YES;
    QTest::mouseClick(dialog->ui->pasteButton, Qt::LeftButton);
    QVERIFY(!MapShown());
    QCOMPARE(m_window->GetToolBar()->maxSPLValue->text(), QString("0"));

    const QVector<double> after = PredictMap();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        QVERIFY2(std::abs(before[i] - after[i] - 20.0) < 1e-3,
            qPrintable(QStringLiteral("point %1: %2 -> %3").arg(i).arg(before[i]).arg(after[i])));
}

// A mute of the output the viewer looks through empties its processor curves
// and tells whether Predict can run; the unmute draws the viewer again.
void TestProcessorStaleness::muteClearsTheViewersProcessorCurves()
{
    BuildScene("ALDREN 816");
    if (QTest::currentTestFailed())
        return;
    ShowOutput(kPatched);
    PredictMapAndTraces();
    if (QTest::currentTestFailed())
        return;
    const ZynMeasurementTrace* trace
        = m_project->GetMeasurementViewerData()->GetSettings()->GetTrace("Live Trace 1");
    QVERIFY(!trace->ProcessorAmplitude().y.isEmpty());
    QCOMPARE(m_window->GetMeasurementViewer()->GetSelectedChannelIndex(), kPatched + 1);

    QVERIFY(clickTab(m_settings->ui->deviceConfigTabWidget, "Device Overview"));
    QTest::mouseClick(m_access->muteButtons()[kPatched], Qt::LeftButton);
    QVERIFY(Settings(kPatched)->GetMuted());
    QVERIFY(trace->ProcessorAmplitude().y.isEmpty());
    QVERIFY(trace->ResultAmplitude().y.isEmpty());
    QVERIFY(!MapShown());
    // Its only loudspeaker is silent now: no prediction can run.
    QVERIFY(!PredictHighlighted());
    QCOMPARE(m_project->GetPredictionStatus(), 4);

    QTest::mouseClick(m_access->muteButtons()[kPatched], Qt::LeftButton);
    QVERIFY(!Settings(kPatched)->GetMuted());
    // It can run again: Predict is offered where a click runs it, the model view.
    ShowPage(Qt::Key_1);
    QVERIFY(Settles());
    QVERIFY(PredictHighlighted());
}

// The Measurement View in front predicts its microphones and offers Predict;
// another page that does not predict takes the offer back.
void TestProcessorStaleness::measurementViewOffersPredict()
{
    BuildScene("ALDREN 816");
    if (QTest::currentTestFailed())
        return;
    ShowPage(Qt::Key_4);
    QVERIFY(Settles());
    QVERIFY(TracesHeld());
    QCOMPARE(m_project->GetPredictionStatus(), 0);

    QVERIFY(!m_window->IsModelViewPrediction());
    QVERIFY(PredictHighlighted());

    // Away from it, Predict waits for the page that predicts.
    ShowPage(Qt::Key_3);
    QVERIFY(!PredictHighlighted());
    QCOMPARE(m_project->GetPredictionStatus(), 5);
}

// A processor deleted or renamed takes the live traces it shaped with it.
void TestProcessorStaleness::deletedOrRenamedProcessorTakesItsTraces()
{
    BuildScene("ALDREN 816");
    if (QTest::currentTestFailed())
        return;
    PredictMapAndTraces();
    if (QTest::currentTestFailed())
        return;

    // Renamed with the processor window's rename button.
    QTest::mouseClick(m_settings->ui->renameBtn, Qt::LeftButton);
    ZynRename* popup = ZynRename::GetInstance();
    QVERIFY(popup->isVisible());
    auto* field = popup->findChild<QLineEdit*>("renameTextEdit");
    QVERIFY(field);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, "Main Amp");
    QTest::mouseClick(popup->findChild<QPushButton*>("renameBtn"), Qt::LeftButton);
    QCOMPARE(m_project->GetSignalProcessor("Main Amp"), m_device);
    QVERIFY(!TracesHeld());

    PredictMapAndTraces();
    if (QTest::currentTestFailed())
        return;
    // Deleted from the processor window, after its question.
    m_choice = 0;
    QTest::mouseClick(m_settings->ui->deleteProcessorBtn, Qt::LeftButton);
    QCOMPARE(m_choices.size(), 1);
    QVERIFY(QTest::qWaitFor([this] { return !m_project->GetSignalProcessor("Main Amp"); }, 5000));
    QVERIFY(!TracesHeld());
    QVERIFY(!MapShown());
}

// Item 2 ----------------------------------------------------------------------

// Output 16 at 10 ms, the unit changed to feet on Channel Settings: the
// overview row reads the delay in feet.
void TestProcessorStaleness::overviewShowsTheUnitItHolds()
{
    InsertAldren();
    QVERIFY(m_device);
    ShowPage(Qt::Key_3);
    Ui_ZynProcessorSettings* ui = m_settings->ui;
    ShowOutput(15);
    QVERIFY(clickTab(ui->secondwidgetTabs_2, "Channel Settings"));
    typeInto(ui->call_CS_Delay, "10");
    QCOMPARE(Settings(15)->GetDelay(), 10.0f);
    QComboBox* unit = ui->call_CS_DelayTime;
    const int feet = unit->findText("feet");
    QVERIFY(feet >= 0);
    unit->setFocus(Qt::MouseFocusReason);
    while (unit->currentIndex() < feet)
        QTest::keyClick(unit, Qt::Key_Down);
    QCOMPARE(Settings(15)->GetDelayUnit(), QString("feet"));

    QVERIFY(clickTab(ui->deviceConfigTabWidget, "Device Overview"));
    QCOMPARE(m_access->delayUnitLabels()[15]->text(), QString("ft"));
    TARVEK_COMPARE_NEAR(m_access->delaySpinBoxes()[15]->value(), Settings(15)->GetDelay(), 0.005);
    TARVEK_COMPARE_NEAR(Settings(15)->GetDelay(), 11.26f, 0.01f);
}

// A paste or a reset from an overview row changes the row's unit while the
// overview stays shown: the row shows the unit the output holds.
void TestProcessorStaleness::overviewRowShowsUnitAfterPasteOrReset_data()
{
    QTest::addColumn<bool>("paste");
    QTest::newRow("channel paste") << true;
    QTest::newRow("whole reset") << false;
}

void TestProcessorStaleness::overviewRowShowsUnitAfterPasteOrReset()
{
    QFETCH(bool, paste);
    InsertAldren();
    QVERIFY(m_device);
    ShowPage(Qt::Key_3);
    Ui_ZynProcessorSettings* ui = m_settings->ui;
    // Output 5 (the copied one) or output 1 (the reset one) in feet.
    const int inFeet = paste ? kSource : kPatched;
    ShowOutput(inFeet);
    QVERIFY(clickTab(ui->secondwidgetTabs_2, "Channel Settings"));
    typeInto(ui->call_CS_Delay, "10");
    QComboBox* unit = ui->call_CS_DelayTime;
    const int feet = unit->findText("feet");
    unit->setFocus(Qt::MouseFocusReason);
    while (unit->currentIndex() < feet)
        QTest::keyClick(unit, Qt::Key_Down);
    QCOMPARE(Settings(inFeet)->GetDelayUnit(), QString("feet"));

    ZynChannelClipboardOptions* dialog = OpenChannelDialog(paste ? kSource : kPatched);
    QVERIFY(dialog);
    m_messages->reply = ZYN_RESPONSE_YES;
    if (paste) {
        QTest::mouseClick(dialog->ui->copyButton, Qt::LeftButton);
        dialog = OpenChannelDialog(kPatched);
        QVERIFY(dialog && dialog->ui->pasteButton->isEnabled());
        QTest::mouseClick(dialog->ui->pasteButton, Qt::LeftButton);
        QCOMPARE(Settings(kPatched)->GetDelayUnit(), QString("feet"));
    } else {
        QTest::mouseClick(dialog->ui->resetPushBtn, Qt::LeftButton);
        QCOMPARE(Settings(kPatched)->GetDelayUnit(), QString("milliseconds"));
    }
    QVERIFY(clickTab(ui->deviceConfigTabWidget, "Device Overview"));
    QCOMPARE(m_access->delayUnitLabels()[kPatched]->text(), QString(paste ? "ft" : "ms"));
    TARVEK_COMPARE_NEAR(m_access->delaySpinBoxes()[kPatched]->value(), Settings(kPatched)->GetDelay(), 0.005);
    // The Channel Settings controls show the output too.
    ShowOutput(kPatched);
    QCOMPARE(ui->call_CS_DelayTime->currentText(), Settings(kPatched)->GetDelayUnit());
}

// Item 3 ----------------------------------------------------------------------

// A saved project with two processors opens on the first of them.
void TestProcessorStaleness::openShowsTheFirstProcessor()
{
    m_project = m_window->GetActiveProject();
    emit m_window->GetProcessorInsert()->insertSignalProcessor("ALDREN 816", "First");
    emit m_window->GetProcessorInsert()->insertSignalProcessor("Marrick 616", "Second");
    QCOMPARE(m_settings->ui->deviceNameComboBox->currentText(), QString("Second"));
    QTemporaryDir folder;
    m_chosenFile = folder.filePath("Two.tarvek");
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(QTest::qWaitFor([this] { return QFile::exists(m_chosenFile); }, 10000));
    // File > Close Project, then File > Open Project.
    ResetMainWindowProject(*m_window);
    m_window->GetForm()->actionOpen_Project->trigger();
    QVERIFY(QTest::qWaitFor(
        [this] {
            const ZynProject* project = m_window->GetActiveProject();
            return project && project->GetSignalProcessor("First") && !m_window->GetLoadThread()
                && !m_window->IsProjectLoading();
        },
        20000));
    ZynProject* opened = m_window->GetActiveProject();
    QVERIFY(opened && opened->GetSignalProcessor("First"));
    ShowPage(Qt::Key_3);
    QCOMPARE(m_settings->ui->deviceNameComboBox->currentText(), QString("First"));
    QCOMPARE(m_access->device(), opened->GetSignalProcessor("First"));
    QCOMPARE(m_settings->ui->processorNameLabel->text(), QString("Processor Type: ALDREN 816"));
}

// Item 5 ----------------------------------------------------------------------

// The pc63 preset of a subwoofer product without a pc63 setting: OK is off
// and says why; another preset turns it on again.
void TestProcessorStaleness::chooserWithoutSettingDisablesOk()
{
    InsertAldren();
    QVERIFY(m_device);
    // A type read from a file or a device.
    Settings(3)->SetDelayIntegration("ZYN-Sub(=530-SUBRA) pc63");
    m_access->delayIntegrationButtons()[3]->setText("ZYN-Sub(=530-SUBRA) pc63");
    ShowPage(Qt::Key_3);
    QVERIFY(clickTab(m_settings->ui->deviceConfigTabWidget, "Device Overview"));
    QTest::mouseClick(m_access->delayIntegrationButtons()[3], Qt::LeftButton);
    ZynDelayIntegrationPopUp* chooser = m_access->delayIntegrationPopUp();
    QVERIFY(chooser->isVisible());
    QVERIFY(chooser->ui->PC80button->isChecked());
    QVERIFY(!chooser->ui->okButton->isEnabled());
    QVERIFY(chooser->ui->okButton->toolTip().contains("pc63"));

    QTest::mouseClick(chooser->ui->PC100button, Qt::LeftButton);
    QVERIFY(chooser->ui->okButton->isEnabled());
    QVERIFY(chooser->ui->okButton->toolTip().isEmpty());
    QTest::mouseClick(chooser->ui->okButton, Qt::LeftButton);
    // The advice of the pc100 setting opens: the click was not lost.
    QVERIFY(chooser->GetAlert()->isVisible());
    chooser->GetAlert()->close();
    QTest::mouseClick(chooser->ui->cancelButton, Qt::LeftButton);
}

// The chooser opens on the choice of the output it was opened for, not on
// the row clicked in an earlier, cancelled session.
void TestProcessorStaleness::chooserShowsTheOutputsChoice()
{
    InsertAldren();
    QVERIFY(m_device);
    ShowPage(Qt::Key_3);
    QVERIFY(clickTab(m_settings->ui->deviceConfigTabWidget, "Device Overview"));
    ZynDelayIntegrationPopUp* chooser = m_access->delayIntegrationPopUp();
    QTableWidget* products = chooser->ui->delayIntTable;
    QTest::mouseClick(m_access->delayIntegrationButtons()[2], Qt::LeftButton);
    QVERIFY(chooser->isVisible());
    const int brask = products->findItems("BRASK", Qt::MatchExactly).first()->row();
    clickCell(products, brask, 0);
    QVERIFY(chooser->ui->PC80button->isEnabled());
    QTest::mouseClick(chooser->ui->cancelButton, Qt::LeftButton);
    QVERIFY(!chooser->isVisible());

    QTest::mouseClick(m_access->delayIntegrationButtons()[3], Qt::LeftButton);
    QVERIFY(chooser->isVisible());
    const QList<QTableWidgetItem*> selected = products->selectedItems();
    QVERIFY(!selected.isEmpty());
    QCOMPARE(selected.first()->text(), QString("OFF"));
    QCOMPARE(products->currentRow(), selected.first()->row());
    QVERIFY(!chooser->ui->PC80button->isEnabled());
    QTest::mouseClick(chooser->ui->cancelButton, Qt::LeftButton);
}

// Item 4 ----------------------------------------------------------------------

// The express settings' processor table at the default panel width and on a
// 1366 x 768 screen: every column shows its header and its editors whole,
// and only the editable columns hold editors.
void TestProcessorStaleness::expressTableFitsItsColumns()
{
    m_project = m_window->GetActiveProject();
    emit m_window->GetProcessorInsert()->insertSignalProcessor("ALDREN 816", kProcessor);
    QTabWidget* dock = nullptr;
    for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i)
            dock = tabs->tabText(i) == "Express Settings" ? tabs : dock;
    }
    QVERIFY(dock);
    ZynSettingsView* table = m_window->Forms().express.processorTable;
    const QAbstractItemModel* model = table->model();
    QVERIFY(model && model->rowCount() == 16);
    for (const QSize& screen : { QSize(1366, 768), QSize(1920, 1080) }) {
        m_window->setGeometry(QRect(QPoint(0, 0), screen));
        QVERIFY(clickTab(dock, "Express Settings"));
        QTRY_VERIFY(table->isVisible());
        QCoreApplication::processEvents();
        const QString size = QStringLiteral("%1x%2: ").arg(screen.width()).arg(screen.height());
        const QHeaderView* header = table->horizontalHeader();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int used = 0;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString title = model->headerData(column, Qt::Horizontal).toString();
            const int needed = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
            QVERIFY2(header->sectionSize(column) >= needed, qPrintable(size + title));
            used += header->sectionSize(column);
        }
        QVERIFY2(used <= table->viewport()->width(),
            qPrintable(size + QStringLiteral("%1 of %2").arg(used).arg(table->viewport()->width())));
        // Editors over the settings only, each whole inside the table.
        for (int row = 0; row < model->rowCount(); ++row) {
            QVERIFY2(!table->indexWidget(model->index(row, 0)), qPrintable(size + "an editor on a number"));
            for (int column = 1; column < model->columnCount(); ++column) {
                const QWidget* editor = table->indexWidget(model->index(row, column));
                QVERIFY2(editor, qPrintable(size + QStringLiteral("no editor in column %1").arg(column)));
                QVERIFY2(editor->geometry().right() < table->viewport()->width(),
                    qPrintable(size + QStringLiteral("column %1 cut").arg(column)));
            }
        }
    }
}

QTEST_MAIN(TestProcessorStaleness)
#include "tst_processorstaleness_mainwindow.moc"
