// Choosing a processor in the processor settings window: the layout of each
// processor family, the page kept across a switch, the fill of every control
// from the configuration, showing another output and the Channel Settings
// record of the project.
#include "ProcessorWindowFixture.h"

#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "model/project/ZynProjectSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"

#include "ui_ZynArrayCorrectionTab.h"
#include "ui_ZynProcessorSettings.h"

#include "tests/support/NearCompare.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {

using Processors = QVector<QPair<QString, QString>>;

// A project with the given processors (type, name), the window over it and
// every processor listed; the first listed is shown.
struct LayoutScene
{
    // The project comes from the fixture in the initialiser list. The mode is set before any
    // processor is listed, since the first one listed is shown at once and its layout depends on
    // the mode. The default 2 is the mode the data rows call PUBLIC.
    explicit LayoutScene(const Processors& processors, int mode = 2)
        : project(fixture.CreateProject(processors))
    {
        // A project that could not be created is left to the tests, each of which checks the
        // pointer before using the scene.
        if (project)
            project->GetSettings()->applicationMode = mode;
        for (const auto& processor : processors)
            window.AddProcessor(processor.second, false);
    }

    // Needs a project; the lookup is by the processor's name, not its type.
    ZynDeviceConfigurationSettings* Device(const QString& name) const
    {
        return project->GetSignalProcessor(name);
    }
    // The index counts from 0, so index 3 is the output labelled "Output Channel 4". The processor
    // must exist in the project.
    ZynOutputChannel* Output(const QString& name, int index) const
    {
        return Device(name)->GetOutputMap()->FindChannel(index);
    }
    QTabWidget* Pages() const { return window.ui->deviceConfigTabWidget; }
    QTabWidget* SubTabs() const { return window.ui->secondwidgetTabs_2; }
    // Indices of the visible pages of a tab widget, e.g. "0234".
    static QString VisibleTabs(const QTabWidget* tabs)
    {
        // Each index is appended as it is, so the result is readable as long as the widget has at
        // most ten pages.
        QString visible;
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->isTabVisible(i))
                visible += QString::number(i);
        }
        return visible;
    }
    static QStringList Items(const QComboBox* combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // The order of these members matters. They are constructed from top to bottom, so the fixture
    // is ready when it creates the project and the window exists when the access object binds to
    // it. Destruction runs the other way, which takes the window down before the fixture.
    ProcessorWindowFixture fixture;
    ZynProject* project = nullptr;
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };
};

// The entries expected in the low-pass list of the networked types, in display order. ALDREN types
// have 8, the others 7, because the 48 dB/oct Butterworth sits between the 24 dB/oct one and the
// Linkwitz-Riley pair.
QStringList lowPassItems(bool aldren)
{
    QStringList items { "Low Pass", "Butterworth 6 dB/oct", "Butterworth 12 dB/oct", "Butterworth 18 dB/oct",
        "Butterworth 24 dB/oct" };
    if (aldren)
        items << "Butterworth 48 dB/oct";
    return items << "Linkwitz-Riley 12 dB/oct"
                 << "Linkwitz-Riley 24 dB/oct";
}

} // namespace

class TestProcessorLayout : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aldrenToMarrick408HidesHighOutputs();
    void layoutPerTypeAndMode_data();
    void layoutPerTypeAndMode();
    void slopeListsComeBackOnce();
    void fiveBandEqualiserAndBandCount();
    void lowMidPageAcrossSwitchByMode_data();
    void lowMidPageAcrossSwitchByMode();
    void freshAldrenFill();
    void columnProcessors();
    void marrickFill();
    void refreshShowsTheFirstEntry();
    void unknownNameLeavesTheWindow();
    void channelSettingsRecordAndShowOutput();
    void applicationModeTabs();
};

void TestProcessorLayout::initTestCase()
{
    // When this fails, Qt Test skips the test functions, so none of them runs without the prepared
    // services.
    QVERIFY(ProcessorWindowFixture::Prepare());
}

void TestProcessorLayout::aldrenToMarrick408HidesHighOutputs()
{
    LayoutScene scene({ { "ALDREN 816", "A" }, { "Marrick 408", "B" } });
    QVERIFY(scene.project);
    // Output 12 and page 2 are both chosen because a Marrick 408 has neither: it stops at 8
    // outputs and hides page 2. The switch has to move away from both.
    scene.window.SetCurrentOutput(11);
    scene.Pages()->setCurrentIndex(2);

    QVERIFY(scene.window.SelectProcessor("B"));
    // Output index 11 does not exist on B, so the window falls back to the first output. Title,
    // current output, shown output and the device's own selection must agree on it.
    QCOMPARE(scene.access.currentOutputTitle(), QString("Output 1"));
    QCOMPARE(scene.access.currentOutput(), 0);
    QCOMPARE(scene.access.shownOutput(), 0);
    QCOMPARE(scene.Device("B")->GetOutputMap()->GetSelectedOutput(), 0);
    for (int output = 0; output < 16; ++output) {
        const bool hidden = output >= 8;
        // isHidden() reads the widget's own flag and so works without the window being on screen,
        // where isVisible() would be false for everything. Outputs 0 to 7 stay and 8 to 15 go.
        QCOMPARE(scene.access.outputChannelButtons()[std::size_t(output)]->isHidden(), hidden);
        QCOMPARE(scene.window.ui->deviceTable->isRowHidden(output), hidden);
        QCOMPARE(scene.access.overviewPlots()[std::size_t(output)]->isHidden(), hidden);
    }
    QTableWidget* table = scene.access.arrayCorrectionTab()->ui->arrayCorrectionTableWidget;
    for (int row = 0; row < ZynArrayCorrectionTab::RowCount; ++row) {
        // Child 0 of the cell widget is not one of the buttons, so child k is the button of output
        // k. This relies on the buttons being created in ascending order.
        const QObjectList children = table->cellWidget(row, 4)->children();
        for (int k = 1; k <= 16; ++k) {
            auto* button = qobject_cast<QPushButton*>(children.at(k));
            QVERIFY(button);
            QCOMPARE(button->text(), QString::number(k));
            QCOMPARE(button->isHidden(), k > 8);
        }
    }
    // Page 2 was current and is hidden for this type, so the window shows page 1.
    QCOMPARE(scene.Pages()->currentIndex(), 1);
    QCOMPARE(scene.window.ui->processorNameLabel->text(), QString("Processor Type: Marrick 408"));
    QVERIFY(scene.access.populated());

    // Back on the ALDREN the outputs come back.
    QVERIFY(scene.window.SelectProcessor("A"));
    // Hiding must be undone as well as done; the last output stands for the upper eight.
    QVERIFY(!scene.access.outputChannelButtons()[15]->isHidden());
    QVERIFY(!scene.window.ui->deviceTable->isRowHidden(15));
}

void TestProcessorLayout::layoutPerTypeAndMode_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("pages");
    // Visible sub-tabs among 3, 4 and 5; empty for the column types, which leave them.
    QTest::addColumn<QString>("subTabs");
    QTest::addColumn<QString>("shapingTitle");
    QTest::addColumn<QStringList>("lowPass");
    QTest::addColumn<double>("lowPassMaximum");

    // The first entry is the default choice, as in lowPassItems(); the Marrick list shares no
    // other entry with the networked types.
    const QStringList marrickLowPass { "Low Pass", "2nd Order High Pass", "Elliptical High Pass" };
    for (const int mode : { 0, 2 }) {
        const bool development = mode == 0;
        // Used in the row's name alone; the test itself works with the number.
        const QString modeName = development ? "DEVELOPMENT" : "PUBLIC";
        for (const char* type : { "ALDREN 408", "ALDREN 816", "ALDREN 816 AES" })
            QTest::addRow("%s %s", type, qPrintable(modeName))
                << type << mode << "0234" << (development ? "345" : "3") << "Velform" << lowPassItems(true)
                << 20000.0;
        // Unlike the ALDREN types these show page 1 and lose sub-tab 3, so in mode 2 none of the
        // three sub-tabs is left.
        for (const char* type : { "Ostrel 616", "Ostrel 616 AES" })
            QTest::addRow("%s %s", type, qPrintable(modeName))
                << type << mode << "01234" << (development ? "45" : "") << "Velform" << lowPassItems(false)
                << 20000.0;
        // The mode makes no difference here: sub-tab 3 alone shows in both, page 2 is hidden and
        // the low-pass frequency ends at 2000.
        for (const char* type : { "Marrick 408", "Marrick 616", "Marrick 616 AES" })
            QTest::addRow("%s %s", type, qPrintable(modeName)) << type << mode << "0134"
                                                               << "3"
                                                               << "Clarivex" << marrickLowPass << 2000.0;
        // The empty list and the 0.0 are fillers, because the test returns before it compares them
        // for these types.
        for (const char* type : { "VESK 32", "VESK 64", "VESK 96" })
            QTest::addRow("%s %s", type, qPrintable(modeName))
                << type << mode << "56" << QString() << "Velform" << QStringList() << 0.0;
    }
}

void TestProcessorLayout::layoutPerTypeAndMode()
{
    QFETCH(QString, type);
    QFETCH(int, mode);
    QFETCH(QString, pages);
    QFETCH(QString, subTabs);
    QFETCH(QString, shapingTitle);
    QFETCH(QStringList, lowPass);
    QFETCH(double, lowPassMaximum);

    LayoutScene scene(Processors { { type, "P" } }, mode);
    QVERIFY(scene.project);
    QCOMPARE(scene.access.device(), scene.Device("P"));
    QCOMPARE(LayoutScene::VisibleTabs(scene.Pages()), pages);
    QCOMPARE(scene.SubTabs()->tabText(2), shapingTitle);
    if (type.startsWith("VESK")) {
        // Page 0 is hidden for these types, so the first visible page becomes the current one.
        // What follows concerns controls that a column type leaves as they were.
        QCOMPARE(scene.Pages()->currentIndex(), 5);
        return;
    }
    QString visibleSubTabs;
    // Just the tabs that depend on type or mode are gathered; the first three are left out of the
    // comparison.
    for (int tab = 3; tab <= 5; ++tab) {
        if (scene.SubTabs()->isTabVisible(tab))
            visibleSubTabs += QString::number(tab);
    }
    QCOMPARE(visibleSubTabs, subTabs);
    QCOMPARE(LayoutScene::Items(scene.window.ui->call_CS_LowPass), lowPass);
    QCOMPARE(scene.window.ui->call_CS_LowPass->currentText(), QString("Low Pass"));
    QCOMPARE(scene.window.ui->call_CS_LowPassFrequency->maximum(), lowPassMaximum);

    // True for the ALDREN and Ostrel types. The Marrick types hide the separate high-pass list and
    // offer their high passes in the low-pass list instead.
    const bool networked = !type.startsWith("Marrick");
    QCOMPARE(scene.window.ui->call_CS_HighPass->isHidden(), !networked);
    if (networked) {
        const QStringList highPass = LayoutScene::Items(scene.window.ui->call_CS_HighPass);
        // The two leading entries are common to both networked families; the 48 dB/oct slope marks
        // the ALDREN list.
        QCOMPARE(highPass.mid(0, 2), QStringList({ "2nd Order", "Elliptical" }));
        QCOMPARE(highPass.contains("Butterworth 48 dB/oct"), type.startsWith("ALDREN"));
        QCOMPARE(scene.window.ui->call_CS_HighPass->currentText(), QString("2nd Order"));
    }
    // The two families give page 1 different titles. ALDREN types hide that page, so its title is
    // not compared for them.
    if (type.startsWith("Ostrel"))
        QCOMPARE(scene.Pages()->tabText(1), QString("Delay Integration"));
    if (type.startsWith("Marrick"))
        QCOMPARE(scene.Pages()->tabText(1), QString("Array Correction"));
}

void TestProcessorLayout::slopeListsComeBackOnce()
{
    // The order of the three is the point. The Ostrel cuts the lists to 4 entries, the first
    // ALDREN adds two back, and the second ALDREN must leave them at 6 instead of adding the pair
    // again and reaching 8.
    LayoutScene scene({ { "Ostrel 616", "O" }, { "ALDREN 816", "A" }, { "ALDREN 408", "B" } });
    QVERIFY(scene.project);
    QCOMPARE(scene.window.ui->shapeSlope3->count(), 4);
    QCOMPARE(scene.window.ui->shapeSlope4->count(), 4);
    for (const char* name : { "A", "B" }) {
        QVERIFY(scene.window.SelectProcessor(name));
        for (const QComboBox* slopes : { scene.window.ui->shapeSlope3, scene.window.ui->shapeSlope4 }) {
            const QStringList items = LayoutScene::Items(slopes);
            QCOMPARE(items.size(), 6);
            // The restored entries have to come back at the end, behind the four common ones,
            // because a position in the list stands for a slope.
            QCOMPARE(items.mid(4), QStringList({ "30 dB/oct", "36 dB/oct" }));
        }
    }
}

void TestProcessorLayout::fiveBandEqualiserAndBandCount()
{
    LayoutScene scene({ { "Ostrel 616 AES", "E" }, { "Ostrel 616", "F" } });
    QVERIFY(scene.project);
    // Counts the band buttons whose own hidden flag is clear, which gives the number of bands the
    // layout offers.
    const auto shownBands = [&scene]() {
        int shown = 0;
        for (QPushButton* button : scene.access.parametricEnableButtons())
            shown += button->isHidden() ? 0 : 1;
        return shown;
    };
    QCOMPARE(shownBands(), 5);
    QVERIFY(scene.window.ui->widget_64->isHidden());
    QVERIFY(scene.window.SelectProcessor("F"));
    QCOMPARE(shownBands(), 10);
    QVERIFY(!scene.window.ui->widget_64->isHidden());

    ZynOutputChannel* output = scene.Output("F", 0);
    // Changed in the configuration behind the window's back, so the controls are out of date until
    // populate() reads them again.
    for (const int band : { 1, 4, 8 })
        output->GetParametric()->SetBandEnabled(band, false);
    scene.access.populate();
    // Ten bands less the three bypassed ones leave 7.
    QCOMPARE(scene.access.parametricBandCount(), 7);
    QVERIFY(!scene.access.parametricEnableButtons()[4]->isChecked());
    // Band numbers in the configuration start at 0 while the captions start at 1, so band 4 reads
    // "5 Bypassed".
    QCOMPARE(scene.access.parametricEnableButtons()[4]->text(), QString("5 Bypassed"));
    QCOMPARE(scene.access.parametricEnableButtons()[2]->text(), QString("3 Enabled"));
    QVERIFY(scene.access.populated());

    output->GetParametric()->SetBandEnabled(0, false);
    scene.access.loadParametricControls(output);
    // Bands 0, 1, 4 and 8 are now off, so 10 - 4 = 6. The count has to be made afresh on each
    // load; carrying on from the earlier 7 would give a wrong total.
    QCOMPARE(scene.access.parametricBandCount(), 6);

    // The user's toggles keep the count; a bypass turns select-all off.
    QPushButton* band1 = scene.access.parametricEnableButtons()[0];
    // A toggle adjusts the count by one, here from 6 to 7, without loading the controls again.
    scene.access.toggleParametricBand(band1, output->GetParametric(), true, 0);
    QCOMPARE(scene.access.parametricBandCount(), 7);
    QCOMPARE(band1->text(), QString("1 Enabled"));
    // Select-all is switched on in both the configuration and the button, so the checks below show
    // that one bypass clears both.
    output->GetParametric()->SetSelectAllEnabled(true);
    scene.window.ui->parametricSelectAllButton->setChecked(true);
    QPushButton* band3 = scene.access.parametricEnableButtons()[2];
    scene.access.toggleParametricBand(band3, output->GetParametric(), false, 2);
    QCOMPARE(scene.access.parametricBandCount(), 6);
    QCOMPARE(band3->text(), QString("3 Bypassed"));
    QVERIFY(!output->GetParametric()->GetSelectAllEnabled());
    QVERIFY(!scene.window.ui->parametricSelectAllButton->isChecked());
    QCOMPARE(scene.window.ui->parametricSelectAllButton->text(), QString("<<<"));

    // Outside the ALDREN types the product-integration bands stay editable.
    QVERIFY(scene.window.ui->APFEnabledButton->isEnabled());
    // This output belongs to an Ostrel type. freshAldrenFill() checks the opposite for the same
    // controls.
    QVERIFY(scene.access.allPassEnableButtons()[13]->isEnabled());
}

void TestProcessorLayout::lowMidPageAcrossSwitchByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("page");
    QTest::newRow("DEVELOPMENT") << 0 << 2;
    QTest::newRow("IN_HOUSE") << 1 << 2;
    // In this mode the window returns to page 0, although page 2 is visible on the Ostrel as well.
    // The change therefore follows from the mode and not from a hidden page.
    QTest::newRow("PUBLIC") << 2 << 0;
}

void TestProcessorLayout::lowMidPageAcrossSwitchByMode()
{
    QFETCH(int, mode);
    QFETCH(int, page);
    LayoutScene scene({ { "ALDREN 816", "A" }, { "Ostrel 616", "O" } }, mode);
    QVERIFY(scene.project);
    scene.Pages()->setCurrentIndex(2);
    QVERIFY(scene.window.SelectProcessor("O"));
    QCOMPARE(scene.Pages()->currentIndex(), page);
}

void TestProcessorLayout::freshAldrenFill()
{
    LayoutScene scene(Processors { { "ALDREN 816", "A" } });
    QVERIFY(scene.project);
    ProcessorWindowAccess& access = scene.access;
    // The overview has one row for each of the sixteen outputs, and each row must show the
    // defaults of a new configuration.
    for (std::size_t row = 0; row < 16; ++row) {
        QCOMPARE(access.eqEnableButtons()[row]->text(), QString("Enabled"));
        QVERIFY(access.eqEnableButtons()[row]->isChecked());
        QCOMPARE(access.polarityButtons()[row]->text(), QString("Normal"));
        QCOMPARE(access.muteButtons()[row]->text(), QString("Mute"));
        // Checked means muted here, whereas a checked equaliser button means enabled, so the two
        // defaults are opposite.
        QVERIFY(!access.muteButtons()[row]->isChecked());
        QCOMPARE(access.delaySpinBoxes()[row]->value(), 0.0);
        QCOMPARE(access.delaySpinBoxes()[row]->maximum(), 192000.0);
        QCOMPARE(access.delayUnitLabels()[row]->text(), QString("ms"));
        QCOMPARE(access.gainSpinBoxes()[row]->value(), 0.0);
        QCOMPARE(access.delayIntegrationButtons()[row]->text(), QString("OFF"));
        QVERIFY(!access.delayIntegrationButtons()[row]->isChecked());
        QCOMPARE(access.editButtons()[row]->text(), QString("Edit"));
        QVERIFY(!access.editButtons()[row]->isChecked());
        // Rows count from 0 and the default labels from 1: row 0 reads "Output Channel 1".
        QCOMPARE(access.outputNameEdits()[row]->text(), QString("Output Channel %1").arg(row + 1));
    }
    QCOMPARE(access.currentOutputTitle(), QString("Output 1"));
    QCOMPARE(scene.window.ui->call_CS_HighPassFrequency->value(), 40.0);
    QCOMPARE(scene.window.ui->call_CS_LowPassFrequency->value(), 160.0);
    QVERIFY(scene.window.ui->exportBtn->isEnabled());
    // Delay integration "OFF" on an ALDREN: the product-integration bands are locked.
    QVERIFY(!scene.window.ui->APFEnabledButton->isEnabled());
    QVERIFY(!scene.window.ui->polarityBtn->isEnabled());
    QVERIFY(!scene.access.allPassEnableButtons()[0]->isEnabled());
    QVERIFY(!scene.access.allPassFreqBoxes()[13]->isEnabled());
    QCOMPARE(scene.window.ui->call_CS_EqualizationEnabled->text(), QString("Equalization\n Enabled"));
    QCOMPARE(scene.window.ui->EQLMBCBtn->text(), QString("Equalization\n Enabled"));
    QCOMPARE(scene.window.ui->velformBtn->text(), QString("Velform\n Enabled"));
    QCOMPARE(scene.window.ui->channelName_LineEdit->text(), QString("Output Channel 1"));
    QVERIFY(scene.access.outputChannelButtons()[0]->isChecked());
    QVERIFY(!scene.window.ui->recallBtn->isEnabled());
    // The overview shows each output's delay unit in short.
    scene.Output("A", 1)->GetSettings()->SetDelayUnit("feet");
    scene.Output("A", 2)->GetSettings()->SetDelayUnit("samples (96kHz)");
    scene.window.showDeviceOverview();
    QCOMPARE(access.delayUnitLabels()[1]->text(), QString("ft"));
    QCOMPARE(access.delayUnitLabels()[2]->text(), QString("96kHz"));
    QCOMPARE(scene.Pages()->currentIndex(), 0);
    // The layer name of a processor that had none.
    QCOMPARE(scene.Device("A")->GetLayerName(), scene.project->GetCurrentLayerName());

    // The low-mid rows: named cells, one status update per row, one validation.
    ZynLowMidBeamTab* lowMid = access.lowMidBeamTab();
    // The object names carry the row index counted from 0, so row 2 is "arrayNames_2".
    QCOMPARE(lowMid->m_arrayNameEdits[2]->objectName(), QString("arrayNames_2"));
    QCOMPARE(lowMid->m_statusButtons[3]->objectName(), QString("arrayEnabled_3"));
    QCOMPARE(lowMid->m_statusButtons[3]->text(), QString("Bypassed"));
    // Every row bypassed and checked: its field cleared.
    for (ZynLineEdit* field : lowMid->m_associatedOutputsEdits)
        QCOMPARE(field->text(), QString());
    // Validation is held back while the rows are filled and must be released afterwards, or later
    // edits would go unchecked.
    QVERIFY(!lowMid->m_validationSuspended);

    // The snapshot table holds the configuration's list only, without signals.
    QTableWidget* snapshots = scene.window.ui->snapShotTable;
    // The spy is set up before the second fill, so it would record a cell change from that fill.
    // Filling again must also replace the rows instead of appending to them.
    QSignalSpy changed(snapshots, &QTableWidget::itemChanged);
    scene.access.populate();
    QCOMPARE(snapshots->rowCount(), scene.Device("A")->GetSnapshotCount());
    QCOMPARE(changed.count(), 0);
}

void TestProcessorLayout::columnProcessors()
{
    LayoutScene scene({ { "ALDREN 816", "A" }, { "VESK 64", "V" }, { "VESK 32", "W" } });
    QVERIFY(scene.project);
    {
        // Puts a marker value into the control without its signals firing, so nothing reacts to
        // it. The scope ends the blocking before the processor is switched.
        const QSignalBlocker blocker(scene.window.ui->call_CS_Gain);
        scene.window.ui->call_CS_Gain->setValue(5.5);
    }
    scene.Output("V", 0)->GetSettings()->SetGain(-3.0f);
    QVERIFY(scene.window.SelectProcessor("V"));
    QCOMPARE(scene.Pages()->currentIndex(), 5);
    QVERIFY(!scene.window.ui->exportBtn->isEnabled());
    // The marker survives because a column type leaves the Channel Settings controls alone. Its
    // gain of -3 appears in the beam control instead.
    QCOMPARE(scene.window.ui->call_CS_Gain->value(), 5.5);
    QCOMPARE(scene.window.ui->beam_channel_gain->value(), -3.0);
    // A VESK 64 offers the top split but not the bottom one; the VESK 32 further down offers
    // neither.
    QVERIFY(!scene.window.ui->topSplitBtn->isHidden());
    QVERIFY(scene.window.ui->bottomSplitBtn->isHidden());
    QCOMPARE(scene.window.ui->singleBeamBtn->iconSize(), QSize(61, 121));

    // The single-beam preview's slot shows the beam processing page; the
    // stored single layout is selected, so the single beam is clicked again.
    QSignalSpy beamClicked(scene.access.outputChannelButtons()[16], &QPushButton::clicked);
    scene.window.showBeamPRocessing();
    QCOMPARE(scene.Pages()->currentIndex(), 6);
    QCOMPARE(beamClicked.count(), 2);
    QCOMPARE(scene.window.ui->G_beamGraphLabel->text(), QString("Single Beam"));

    QVERIFY(scene.window.SelectProcessor("W"));
    QVERIFY(!scene.window.ui->singleBeamBtn->isHidden());
    QVERIFY(scene.window.ui->topSplitBtn->isHidden());
    QVERIFY(scene.window.ui->bottomSplitBtn->isHidden());
    QCOMPARE(scene.window.ui->outputProcessingChannel1_2->text(), QString("Single Beam"));

    QVERIFY(scene.window.SelectProcessor("A"));
    // Export was disabled for the column types and has to be available again on an ALDREN.
    QVERIFY(scene.window.ui->exportBtn->isEnabled());
}

void TestProcessorLayout::marrickFill()
{
    // LayoutScene would list the processor at once, but the arrays must be configured before the
    // window reads them, so the scene is put together by hand here.
    ProcessorWindowFixture fixture;
    ZynProject* project = fixture.CreateProject({ { "Marrick 616", "M" } });
    QVERIFY(project);
    ZynDeviceConfigurationSettings* device = project->GetSignalProcessor("M");
    device->GetProcessorArray(1)->SetType("PELTO (4-9)");
    // Channel 2 is flagged in two arrays on purpose, to see which row ends up owning the output.
    device->GetProcessorArray(1)->SetChannel(2, true);
    device->GetProcessorArray(4)->SetChannel(2, true);
    device->GetProcessorArray(4)->SetType("ZYM");
    device->GetProcessorArray(4)->SetSize(6);

    ZynProcessorSettings window;
    ProcessorWindowAccess access(window);
    window.AddProcessor("M", false);
    QCOMPARE(access.device(), device);

    // The Marrick types use the other title on the same two buttons, and a mode control is shown
    // in place of some of the shaping controls.
    QCOMPARE(window.ui->velformBtn->text(), QString("Clarivex\n Enabled"));
    QCOMPARE(window.ui->call_CS_VelformEnabled->text(), QString("Clarivex\n Enabled"));
    QVERIFY(!window.ui->clarivexNT9Mode->isHidden());
    QVERIFY(window.ui->shapeSlope1->isHidden());
    QVERIFY(window.ui->shapeGain5->isHidden());
    // The low-mid rows are neither filled nor checked.
    QCOMPARE(access.lowMidBeamTab()->m_associatedOutputsEdits[0]->text(), QString("Device Name-Gradie..."));

    ZynArrayCorrectionTab* tab = access.arrayCorrectionTab();
    QCOMPARE(tab->m_typeCombos[1]->count(), 9);
    QCOMPARE(tab->m_typeCombos[1]->currentText(), QString("PELTO (4-9)"));
    // A type whose name carries a range shows that range as a label and hides the size box. Row 4
    // has a type without one, so there the box is used and holds the stored 6.
    QCOMPARE(tab->m_sizeLabels[1]->text(), QString("4-9"));
    QVERIFY(!tab->m_sizeLabels[1]->isHidden());
    QVERIFY(tab->m_sizeBoxes[1]->isHidden());
    QVERIFY(!tab->m_peltoStatusButtons[1]->isHidden());
    QVERIFY(tab->m_sizeLabels[4]->isHidden());
    QCOMPARE(tab->m_sizeBoxes[4]->value(), 6.0);

    // The Array Correction button of the Channel Settings leads to page 1.
    window.ui->deviceConfigTabWidget->setCurrentIndex(0);
    window.ui->settingBtn->click();
    QCOMPARE(window.ui->deviceConfigTabWidget->currentIndex(), 1);
    // The button acts as a link, so it must not stay pressed after the jump.
    QVERIFY(!window.ui->settingBtn->isChecked());

    // Output 3 is flagged in rows 2 and 5: the later row owns it.
    QCOMPARE(tab->m_outputAssignments[2], 4);
    QVERIFY(tab->m_checkedAssignmentButtons[2]);
    // The property name counts outputs from 1, hence the 3 at its end, while its value is the row
    // counted from 0.
    QCOMPARE(tab->m_checkedAssignmentButtons[2]->property("arrayCorrectionOutputAssignment3").toInt(), 4);
    QVERIFY(tab->m_checkedAssignmentButtons[2]->isChecked());
}

void TestProcessorLayout::refreshShowsTheFirstEntry()
{
    LayoutScene scene({ { "ALDREN 816", "A" }, { "Marrick 408", "B" } });
    QVERIFY(scene.project);
    QVERIFY(scene.window.SelectProcessor("B"));
    QVERIFY(scene.access.outputChannelButtons()[12]->isHidden());
    // Attached after B was selected, so the one signal expected below comes from the refresh.
    QSignalSpy inView(&scene.window, &ZynProcessorSettings::processorInView);

    scene.window.RefreshFromProject();
    // The refresh does not keep B: it goes back to the first name in the list and shows that
    // processor in full, including the outputs B had hidden.
    QCOMPARE(scene.window.ui->deviceNameComboBox->currentText(), QString("A"));
    QCOMPARE(scene.access.device(), scene.Device("A"));
    for (int output = 8; output < 16; ++output)
        QVERIFY(!scene.access.outputChannelButtons()[std::size_t(output)]->isHidden());
    QCOMPARE(inView.count(), 1);
    QCOMPARE(inView.first().first().toString(), scene.Device("A")->GetIdentifier());
}

void TestProcessorLayout::unknownNameLeavesTheWindow()
{
    LayoutScene scene(Processors { { "Marrick 408", "B" } });
    QVERIFY(scene.project);
    // The name is listed in the window but the project has no such processor. B was listed first
    // and is the one shown.
    scene.window.AddProcessor("X", false);
    QSignalSpy inView(&scene.window, &ZynProcessorSettings::processorInView);
    QSignalSpy inventory(&scene.window, &ZynProcessorSettings::RefreshInventoryTables);

    QVERIFY(!scene.window.SelectProcessor("X"));
    // The device is dropped and the controls count as unfilled, so no later edit can end up in B.
    // The layout itself stays as B left it, and neither signal is sent.
    QVERIFY(!scene.access.device());
    QVERIFY(!scene.access.populated());
    QCOMPARE(inView.count(), 0);
    QCOMPARE(inventory.count(), 0);
    QCOMPARE(LayoutScene::VisibleTabs(scene.Pages()), QString("0134"));
    QCOMPARE(scene.window.ui->processorNameLabel->text(), QString("Processor Type: Marrick 408"));
    QVERIFY(scene.access.outputChannelButtons()[8]->isHidden());

    QVERIFY(scene.window.SelectProcessor("B"));
    // A failed selection does not block the next one; a valid name restores the device and sends
    // each signal once.
    QVERIFY(scene.access.populated());
    QCOMPARE(inView.count(), 1);
    QCOMPARE(inView.first().first().toString(), scene.Device("B")->GetIdentifier());
    QCOMPARE(inventory.count(), 1);
}

void TestProcessorLayout::channelSettingsRecordAndShowOutput()
{
    LayoutScene scene(Processors { { "ALDREN 816", "A" } });
    QVERIFY(scene.project);
    Ui_ZynProcessorSettings* ui = scene.window.ui;
    ui->channelName_LineEdit->setText("Front");
    ui->call_CS_Gain->setValue(-2.5);
    ui->call_CS_Mute->setChecked(true);
    ui->call_CS_AtmosCorrectionFeet->setValue(10.0);
    ui->call_CS_LowPassBypassed->setChecked(true);

    // Leaving the sub-tab is what writes the controls into the project's record; the edits above
    // have not been saved to the output yet.
    ui->secondwidgetTabs_2->setCurrentIndex(1);
    // A reference into the project, so it must not be used after the project is closed at the end
    // of this test.
    const ZynChannelSettingsPanel& panel = scene.project->GetChannelSettingsPanel();
    QCOMPARE(panel.label, QString("Front"));
    QCOMPARE(panel.gain, -2.5f);
    QVERIFY(panel.mute);
    QCOMPARE(panel.atmosFeet, 10.0f);
    // The record keeps this switch as a float, 1 for checked, while mute is a plain flag.
    QCOMPARE(panel.lowPassBypassed, 1.0f);
    QCOMPARE(panel.lowPassType, QString("Low Pass"));

    // The edits go into output 1, then output 4 is shown.
    scene.access.showOutput(3, true);
    const ZynOutputChannelSettings* first = scene.Output("A", 0)->GetSettings();
    QCOMPARE(first->GetLabel(), QString("Front"));
    QCOMPARE(first->GetGain(), -2.5f);
    QVERIFY(first->GetMuted());
    // Entered in feet and stored in metres: 10 x 0.3048 = 3.048. The comparison allows for float
    // rounding.
    TARVEK_COMPARE_NEAR(first->GetAtmosCorrectionDistance(), 3.048f, 1e-5f);
    QVERIFY(first->GetLowPassEnabled());
    QCOMPARE(scene.Device("A")->GetOutputMap()->GetSelectedOutput(), 3);
    QCOMPARE(scene.access.shownOutput(), 3);
    QCOMPARE(ui->channelName_LineEdit->text(), QString("Output Channel 4"));
    // Output 4 has its own untouched values, so nothing of the edits made for output 1 may remain
    // in the controls.
    QCOMPARE(ui->call_CS_Gain->value(), 0.0);
    QCOMPARE(ui->call_CS_Mute->text(), QString("Mute"));
    QVERIFY(scene.access.populated());

    // Without saving nothing is written; an absent output is still the shown one.
    ui->channelName_LineEdit->setText("Lost");
    // Index 20 lies past the sixteen outputs. The window records it as shown, but the device's
    // selection stays at 3 and the text "Lost" reaches no output.
    scene.access.showOutput(20, false);
    QCOMPARE(scene.access.shownOutput(), 20);
    QCOMPARE(scene.Device("A")->GetOutputMap()->GetSelectedOutput(), 3);
    QCOMPARE(scene.Output("A", 3)->GetSettings()->GetLabel(), QString("Output Channel 4"));

    // Without a project the record stays as it is and nothing breaks.
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    ui->secondwidgetTabs_2->setCurrentIndex(2);
}

void TestProcessorLayout::applicationModeTabs()
{
    LayoutScene scene({ { "ALDREN 816", "A" }, { "Marrick 616", "M" } }, 2);
    QVERIFY(scene.project);
    QVERIFY(!scene.SubTabs()->isTabVisible(4));
    // The setting changes in the project first, and the window is then told to read it through
    // UpdateTabsForApplicationMode().
    scene.project->GetSettings()->applicationMode = 0;
    scene.window.UpdateTabsForApplicationMode();
    QVERIFY(scene.SubTabs()->isTabVisible(4));
    QVERIFY(scene.SubTabs()->isTabVisible(5));

    // The Marrick types never show them.
    QVERIFY(scene.window.SelectProcessor("M"));
    // The mode is still 0 here, so it is the processor type that keeps tabs 4 and 5 hidden.
    scene.window.UpdateTabsForApplicationMode();
    QVERIFY(!scene.SubTabs()->isTabVisible(4));
    QVERIFY(!scene.SubTabs()->isTabVisible(5));
}

QTEST_MAIN(TestProcessorLayout)
#include "tst_processorlayout.moc"
