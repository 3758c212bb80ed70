// The processor settings window as its constructor leaves it: the empty
// state before any project, the limits it gives the controls, the index
// properties of its widget arrays, its fixed tables, and a teardown that
// leaves the project's processors and device links alone.
#include "ProcessorWindowFixture.h"

#include "dialogs/processors/plot/ZynPlot.h"
#include "main/tests/LogReader.h"
#include "processors/network/ZynAldrenNode.h"
#include "style/ZynStyle.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QSet>
#include <QtTest>

// Apart from initTestCase, each test builds its own ProcessorWindowFixture first and the window
// after it. Locals are destroyed in reverse order, so the window goes before the fixture; keep
// that declaration order in new tests. ProcessorWindowAccess wraps a window and reaches state that
// the tests don't read through the window itself.
class TestProcessorWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void emptyBeforeAnyProject();
    void limits_data();
    void limits();
    void shapeFrequencyClipping();
    void indexProperties();
    void fixedTables();
    void teardownLeavesProcessorsAlone();
};

// Qt Test runs this once before the other slots and skips them all if the QVERIFY fails.
void TestProcessorWindow::initTestCase()
{
    QVERIFY(ProcessorWindowFixture::Prepare());
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestProcessorWindow::emptyBeforeAnyProject()
{
    ProcessorWindowFixture fixture;
    LogReader log;
    // The reader exists before the window is built, and the later count of 1 means exactly one log
    // line may contain the text.
    ZynProcessorSettings window;
    ProcessorWindowAccess access(window);
    QCOMPARE(log.Lines().filter("Processor settings Initializing...").size(), 1);
    // isHidden rather than !isVisible: the window is never shown here, so every child would count
    // as not visible, whether or not it had been hidden explicitly.
    QVERIFY(window.centralWidget()->isHidden());
    QCOMPARE(access.device(), nullptr);
    QVERIFY(access.aldrenNode().isNull());
    QCOMPARE(window.ui->deviceNameComboBox->count(), 0);
    QCOMPARE(window.ui->deviceConfigTabWidget->currentIndex(), 0);
    QCOMPARE(window.ui->secondwidgetTabs_2->currentIndex(), 0);
    for (QPushButton* button : { window.ui->recallBtn, window.ui->updateBtn, window.ui->deleteBtn })
        QVERIFY(!button->isEnabled());
    QCOMPARE(window.ui->op1Container_2->styleSheet(), QString("background:#333333;"));
    // The highlighted container has to agree with the output index: op1 alone has the grey
    // background while the current and shown outputs are 0.
    for (QWidget* other : { window.ui->op2Container_2, window.ui->op3Container_2, window.ui->op4Container_2 })
        QCOMPARE(other->styleSheet(), QString("background:none;"));
    QCOMPARE(access.currentOutput(), 0);
    QCOMPARE(access.shownOutput(), 0);
    QCOMPARE(window.GetShownOutput(), 0);
    QVERIFY(window.ui->PELTO_ClarivexIndicationBtn->isHidden());
    QVERIFY(window.ui->PELTO_IndicationLabel->isHidden());
    QCOMPARE(window.ui->deviceTable->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!window.ui->deviceTable->tabKeyNavigation());
    QVERIFY(access.renamePopup()->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(access.renamePopup()->testAttribute(Qt::WA_TranslucentBackground));
    // Checked last, so it covers messages raised by the constructor and by all the reads above.
    QVERIFY(fixture.messages.messages.empty());
}

// Qt Test pairs this with limits() by the _data suffix and runs limits() once per row. The row
// name serves twice, as the tag in the test output and as the object name to look up, so it must
// match the form exactly.
void TestProcessorWindow::limits_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("step");
    // The typed fields turn literals such as 10 into doubles. Streamed directly, an int would not
    // match a double column and would trip Qt Test's type check.
    const struct
    {
        const char* name;
        double minimum, maximum;
        int decimals;
        double step;
    } rows[] = {
        { "call_CS_Gain", -89.9, 10, 1, 0.1 },
        { "beam_channel_gain", -89.9, 10, 1, 0.1 },
        { "beam_channel_gain_2", -89.9, 10, 1, 0.1 },
        { "beamMasterGain", -59.9, 0, 1, 0.1 },
        { "beam_channel_delay", 0, 24000, 2, 0.01 },
        { "beam_channel_delay_2", 0, 24000, 2, 0.01 },
        // 192000 first, then the millisecond range of the delay unit.
        { "call_CS_Delay", 0, 2000, 2, 0.01 },
        { "call_CS_HighPassFrequency", 16, 10000, 1, 0.1 },
        { "call_CS_LowPassFrequency", 16, 20000, 1, 0.1 },
        { "LMBCFreq", 10, 20000, 1, 0.1 },
        { "LMBCQ", 0.5, 10, 2, 0.01 },
        { "call_CS_AtmosCorrectionMeters", 0, 150, 1, 0.1 },
        { "call_CS_AtmosCorrectionFeet", 0, 492.06, 2, 1 },
        { "shapeFreq1", 20, 2500, 1, -1 },
        { "shapeFreq4", 160, 20000, 1, -1 },
        { "shapeGain3", -15, 15, -1, 0.1 },
        { "bandwidthValue7", 0.1, 2.0, 2, 0.01 },
        { "beamBandwidthValue2", 0.1, 2.0, 2, 0.01 },
        { "doubleSpinBox_9", 0.5, 10, 2, 0.01 },
        { "doubleSpinBox_16", 0.5, 10, 2, 0.01 },
        { "G_sliderDoubleSpinBox_13", -1, -1, 1, 0.1 },
        { "gainValue4", -1, -1, 1, -1 },
        { "singleBeamAngle", -1, -1, 0, -1 },
        { "lowerBeamSpread", -1, -1, 0, -1 },
    };
    // Values are streamed in the order of the addColumn calls; change both together.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString(row.name) << row.minimum << row.maximum << row.decimals
                                << row.step;
}

void TestProcessorWindow::limits()
{
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);
    QFETCH(double, step);
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    // findChild returns null when either the name or the class doesn't match, so the check below
    // must come before any use of box.
    const auto* box = window.findChild<ZynDoubleSpinBox*>(name);
    QVERIFY(box);
    // -1: the form's value stands.
    if (minimum != -1) {
        // A minimum of -1 skips the maximum as well, so a row cannot check just one end of the
        // range. It also means -1 cannot be tested as a real minimum, decimals or step.
        QCOMPARE(box->minimum(), minimum);
        QCOMPARE(box->maximum(), maximum);
    }
    if (decimals != -1)
        QCOMPARE(box->decimals(), decimals);
    if (step != -1)
        QCOMPARE(box->singleStep(), step);
}

void TestProcessorWindow::shapeFrequencyClipping()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    QCOMPARE(window.ui->LMBCFreq->value(), 10.0);
    QCOMPARE(window.ui->LMBCQ->value(), 2.0);
    // The same input goes to two boxes to show that each has its own ceiling: the third cuts 20000
    // down to 10000, while the fourth, whose limits are 160 to 20000, keeps it.
    window.ui->shapeFreq3->setValue(20000);
    QCOMPARE(window.ui->shapeFreq3->value(), 10000.0);
    window.ui->shapeFreq4->setValue(20000);
    QCOMPARE(window.ui->shapeFreq4->value(), 20000.0);
    for (ZynDoubleSpinBox* box :
        { window.ui->shapeFreq1, window.ui->shapeFreq4, window.ui->G_sliderDoubleSpinBox_1,
            window.ui->G_sliderDoubleSpinBox_31, window.ui->G_sliderDoubleSpinBox_47 })
        QVERIFY2(box->logStep(), qPrintable(box->objectName()));
    QCOMPARE(window.ui->shapeFreq2->accessibleName(), QString("shapeFreq"));
    // The mask drops the vertical alignment bits, which would otherwise make the comparison fail.
    QCOMPARE(window.ui->call_CS_Gain->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

void TestProcessorWindow::indexProperties()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    ProcessorWindowAccess access(window);
    // Array positions don't follow the numbers in the widget names: index 5 holds box 11 and index
    // 7 holds box 14. Look the widget up in the array instead of working out its name.
    QCOMPARE(access.parametricFreqBoxes()[7], window.ui->G_sliderDoubleSpinBox_14);
    QCOMPARE(access.parametricFreqBoxes()[5], window.ui->G_sliderDoubleSpinBox_11);
    QCOMPARE(access.allPassEnableButtons()[1], window.ui->pushButton_14);
    QCOMPARE(access.allPassFreqBoxes()[2], window.ui->G_sliderDoubleSpinBox_45);
    QCOMPARE(access.allPassQBoxes()[13], window.ui->doubleSpinBox_3);
    // The bases differ: enable buttons count from 1, frequency and Q boxes from 0. At i = 13 the
    // button carries 14 and both boxes carry 13.
    for (int i = 0; i < 14; ++i) {
        QCOMPARE(access.allPassEnableButtons()[i]->property("AllPassEnableBtnNo").toInt(), i + 1);
        QCOMPARE(access.allPassFreqBoxes()[i]->property("AllPassFreqDSBNo").toInt(), i);
        QCOMPARE(access.allPassQBoxes()[i]->property("AllPassQDSBNo").toInt(), i);
    }
    // Unlike the 14 enable buttons above, these four count from 0. A missing property also reads
    // as 0 through toInt, so indices 1 to 3 are what prove it was set.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(access.newAllPassEnableButtons()[i]->property("NewAllPassEnableBtnNo").toInt(), i);
    QCOMPARE(window.ui->pushButton_16->text(), QString("<<<"));
    // Numbering restarts after the first sixteen buttons: index 15 gives 15, 16 gives 0 and 18
    // gives 2. The property alone therefore doesn't identify a button.
    for (int i = 0; i < 19; ++i) {
        QPushButton* button = access.outputChannelButtons()[i];
        QCOMPARE(button->property("activeBtnNumber").toInt(), i < 16 ? i : i - 16);
        QVERIFY(button->isCheckable());
    }
    QCOMPARE(access.outputChannelButtons()[18], window.ui->outputProcessingChannel3_2);
    QCOMPARE(window.ui->G_sliderDoubleSpinBox_15->property("ParametricFreqBoxNum").toInt(), 9);
    QCOMPARE(window.ui->shapeFreq3->property("shapeFreq").toInt(), 2);
    QCOMPARE(window.ui->lowerBeamAngle->property("BeamControlAngleNo").toInt(), 1);
    QCOMPARE(window.ui->dualBeamPlotPreview->property("plotNumber").toInt(), 1);
    QCOMPARE(window.ui->singleBeamPlotPreview->minimumHeight(), 40);
}

void TestProcessorWindow::fixedTables()
{
    ProcessorWindowFixture fixture;
    ZynProcessorSettings window;
    ProcessorWindowAccess access(window);
    const QMap<QString, int> tabs { { "Channel Settings", 0 }, { "Parametric", 1 }, { "Velform", 2 },
        { "Product Int (APF)", 3 }, { "Low-Mid(APF)", 4 }, { "All Pass", 5 }, { "Clarivex", 6 } };
    // The whole map is compared, so an added, missing or renamed tab fails just as a moved one
    // does.
    QCOMPARE(access.outputTabIndices(), tabs);
    QCOMPARE(access.currentOutputTitle(), QString("Output 1 "));
    QCOMPARE(access.patchListWidth(), 723);

    // A set collapses duplicates, so a size of 11 for eleven combo boxes proves that no two share
    // a delegate.
    QSet<QAbstractItemDelegate*> delegates;
    for (const char* name : { "deviceNameComboBox", "call_CS_DelayTime", "BeamDelayTime", "BeamDelayTime2",
             "call_CS_HighPass", "call_CS_LowPass", "call_CS_AtmosGainFactor", "shapeSlope1", "shapeSlope2",
             "shapeSlope3", "shapeSlope4" }) {
        const auto* combo = window.findChild<QComboBox*>(name);
        // The null test comes first so that itemDelegate is not called on a combo box that wasn't
        // found; the name is printed on failure.
        QVERIFY2(combo && qobject_cast<ZynComboBoxDelegate*>(combo->itemDelegate()), name);
        delegates.insert(combo->itemDelegate());
    }
    QCOMPARE(delegates.size(), 11);
    QCOMPARE(window.ui->PELTO_ClarivexIndicationBtn->property(ZynStyle::BackGroundColorKey).value<QColor>(),
        "CheckedButton"_color);

    QHeaderView* header = window.ui->snapShotTable->horizontalHeader();
    QCOMPARE(header->defaultSectionSize(), 30);
    QCOMPARE(header->sectionSize(0), 120);
    QCOMPARE(header->sectionSize(1), 335);
    // This section stretches with the view, so its resize mode is checked instead of a width.
    QCOMPARE(header->sectionResizeMode(2), QHeaderView::Stretch);
    for (ZynPlot* plot :
        { window.ui->output1_2, window.ui->beamOutput_2, window.ui->singleBeamPlotPreview }) {
        QCOMPARE(plot->GetAxis(PLOT_AXIS_LEFT)->textColor, QColor(Qt::white));
        QCOMPARE(plot->GetAxis(PLOT_AXIS_BOTTOM)->gridColor, QColor(85, 85, 85));
    }
    // The low-mid page sits in the processor window's form.
    QWidget* page = window.findChild<QWidget*>("lowMidBeamWidget");
    QVERIFY(page);
    // findChild searches the whole window, so this second check is what pins the page to its
    // container.
    QVERIFY(window.ui->lowMidForOstrelAldren->isAncestorOf(page));
}

void TestProcessorWindow::teardownLeavesProcessorsAlone()
{
    ProcessorWindowFixture fixture;
    ZynProject* project = fixture.CreateProject();
    QVERIFY(project);
    QCOMPARE(project->GetProcessorMap().size(), 4);
    ZynDeviceConfigurationSettings* device = project->GetProcessorMap().value("ALDREN 816 1");
    QVERIFY(device);
    // QPointer turns null when its object is deleted, which lets the test see whether the window
    // destroyed the node. The node has no parent, so the test deletes it at the end.
    QPointer<ZynAldrenNode> node(new ZynAldrenNode);
    {
        // The inner scope ends the window's life at its closing brace, while the fixture, project
        // and node are still there to be inspected.
        auto window = std::make_unique<ZynProcessorSettings>();
        ProcessorWindowAccess access(*window);
        // device() returns a reference, so this writes the window's own pointer; the window then
        // goes down holding a live device and node.
        access.device() = device;
        access.aldrenNode() = node;
        window->show();
        // Moves off page 0, where the constructor leaves the tabs, so teardown starts from a shown
        // window on another page.
        window->ui->secondwidgetTabs_2->setCurrentIndex(2);
    }
    QVERIFY(!node.isNull());
    // The map must still hold the same pointer, not merely an entry under that name; the next line
    // then reads through the device itself.
    QCOMPARE(project->GetProcessorMap().value("ALDREN 816 1"), device);
    QCOMPARE(device->GetDeviceName(), QString("ALDREN 816 1"));
    delete node;
}

// Supplies a main() with an application object, which widgets need. The moc include follows
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestProcessorWindow)
#include "tst_processorwindow.moc"
