// The processor settings window behind the array-correction tab: labels of
// the assigned outputs, the Marrick array correction with PELTO mid shaping,
// the Ostrel product pairs, array names and the status of the low-mid
// beam-control arrays, driven through the tab's own buttons and signals.
#include "LinkedProcessorScene.h"

#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "dialogs/processors/ZynLowMidBeamTab.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynBeamControlArray.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynArrayCorrectionTab.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

using Scene = LinkedProcessorScene;

ZynArrayCorrectionTab* Tab(Scene& scene)
{
    return scene.access.arrayCorrectionTab();
}

// Output k (1..16) of a row's assignment cell.
QPushButton* AssignmentButton(Scene& scene, int row, int k)
{
    // Child 0 is never asked for, because callers count outputs from 1 here. The cast gives null
    // when child k is not a push button, so adding or reordering children of the cell breaks
    // Assign.
    return qobject_cast<QPushButton*>(
        Tab(scene)->ui->arrayCorrectionTableWidget->cellWidget(row, 4)->children().at(k));
}

// Clicks only when the state differs, so asking twice for the same state does not flip it back. A
// click is used instead of setChecked because setChecked emits no clicked signal, and handlers
// bound to that signal would not run.
void SetRowEnabled(Scene& scene, int row, bool enabled)
{
    ZynBypassButton* status = Tab(scene)->m_statusButtons[row];
    if (status->isChecked() != enabled)
        status->click();
}

void SetRowSize(Scene& scene, int row, int size)
{
    ZynDoubleSpinBox* box = Tab(scene)->m_sizeBoxes[row];
    // setValue alone does not emit editingFinished, which Qt raises on Return or loss of focus.
    // The test emits it by hand so that the row takes the new size as it would from a user.
    box->setValue(size);
    emit box->editingFinished();
}

// An enabled row of a type and size.
void SetUpRow(Scene& scene, int row, const QString& type, int size = 1)
{
    // The row is enabled first, so the size and type edits that follow act on an enabled row.
    // Choosing the text that is already current emits no change signal from the combo box.
    SetRowEnabled(scene, row, true);
    SetRowSize(scene, row, size);
    Tab(scene)->m_typeCombos[row]->setCurrentText(type);
}

// Output k (0-based) through its output button.
void ShowOutput(Scene& scene, int output)
{
    scene.access.outputChannelButtons()[std::size_t(output)]->click();
}

// Toggles rather than sets: a second call with the same row and output takes the output out again.
// Outputs count from 0 here and the cell's children from 1, so output 2 presses child 3.
void Assign(Scene& scene, int row, int output)
{
    AssignmentButton(scene, row, output + 1)->click();
}

// Reads the text on the window's edit button. The output's settings hold a text of their own, so
// tests that care about both compare GetButtonText as well.
QString Label(Scene& scene, int output)
{
    return scene.access.editButtons()[std::size_t(output)]->text();
}

bool LabelChecked(Scene& scene, int output)
{
    return scene.access.editButtons()[std::size_t(output)]->isChecked();
}

// The model's side of a row, used to check what was stored apart from what the window shows. Rows
// count from 0, so row 1 is the array first named "Array 2".
ZynProcessorArray* Array(Scene& scene, int row)
{
    return scene.device->GetProcessorArray(row);
}

} // namespace

// Qt Test runs the private slots in order of declaration, with initTestCase first and a slot
// ending in _data supplying the rows of its namesake. Each test builds its own Scene, so no
// assignment, name or message carries over to the next.
class TestProcessorArrayCorrection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void marrickLabelsFollowTypeSizeAndStatus();
    void movedOutputKeepsOneLabel();
    void typeChangeLeavesOutputsOutsideTheRow();
    void midShapingTakesTheClarivexControls();
    void lowSizeWithoutMidShapingChangesNoOutput();
    void assignmentKeepsClarivexWithoutMidShaping();
    void duplicateAndBlankNames();
    void marrick408WalksEightOutputs();
    void ostrelPairsSetTheBank();
    void ostrelLabelsHaveNoSize();
    void lowMidBypassResetsItsOutputs_data();
    void lowMidBypassResetsItsOutputs();
    void lowMidStatusReachesAConnectedAldren();
};

void TestProcessorArrayCorrection::initTestCase()
{
    // A failure here makes Qt Test skip the remaining test functions, so none of them runs without
    // the prepared fixture.
    QVERIFY(ProcessorWindowFixture::Prepare());
}

// Follows two assigned outputs through a size change, a type change, a bypass and a return. At
// each stage the window's label is compared with the model or with the calculated response.
void TestProcessorArrayCorrection::marrickLabelsFollowTypeSizeAndStatus()
{
    Scene scene("Marrick 616");
    SetUpRow(scene, 0, "ZYM", 6);
    Assign(scene, 0, 2);
    Assign(scene, 0, 3);
    for (int k : { 2, 3 }) {
        QCOMPARE(Label(scene, k), QString("ZYM(6)"));
        QVERIFY(LabelChecked(scene, k));
        // The label lives in two places, the button and the output's settings, and both have to
        // change together.
        QCOMPARE(scene.Output(k)->GetSettings()->GetButtonText(), QString("ZYM(6)"));
        QVERIFY(Array(scene, 0)->GetChannel(k));
    }
    // An output outside the row is the control: labelling must reach the members only.
    QCOMPARE(Label(scene, 4), QString("Edit"));
    const auto correctionOf = [&](int k) { return scene.Output(k)->GetArrayCorrectionResponse(); };
    // Kept as an object of its own, so the response for size 6 is still there to compare with
    // after the row is recalculated.
    const ZynComplexResponse zym6 = correctionOf(2);

    // A size change relabels without touching the checked state.
    scene.access.editButtons()[3]->setChecked(false);
    // Output 3 was unchecked just before, so the two members differ. A relabel that also checked
    // or unchecked its buttons would make them equal and fail below.
    SetRowSize(scene, 0, 8);
    QCOMPARE(Label(scene, 2), QString("ZYM(8)"));
    QCOMPARE(Label(scene, 3), QString("ZYM(8)"));
    QVERIFY(LabelChecked(scene, 2));
    QVERIFY(!LabelChecked(scene, 3));
    QCOMPARE(Array(scene, 0)->GetSize(), 8);
    QVERIFY(correctionOf(2) != zym6);

    Tab(scene)->m_typeCombos[0]->setCurrentText("PELTO (4-9)");
    // This type's label carries no size: the row still has size 8, yet the text is the bare type
    // and not the type followed by "(8)".
    QCOMPARE(Label(scene, 2), QString("PELTO (4-9)"));
    QCOMPARE(Array(scene, 0)->GetType(), QString("PELTO (4-9)"));

    // Bypassed: "Edit", unchecked, and unity correction; enabled again: the labels come back.
    SetRowEnabled(scene, 0, false);
    for (int k : { 2, 3 }) {
        QCOMPARE(Label(scene, k), QString("Edit"));
        QVERIFY(!LabelChecked(scene, k));
        QCOMPARE(scene.Output(k)->GetSettings()->GetButtonText(), QString("Edit"));
    }
    QVERIFY(!Array(scene, 0)->GetEnabled());
    // Taken while the row is bypassed and compared after it is enabled again. The test proves only
    // that the two responses differ, not what values the bypassed one holds.
    const ZynComplexResponse bypassed = correctionOf(2);
    SetRowEnabled(scene, 0, true);
    QCOMPARE(Label(scene, 2), QString("PELTO (4-9)"));
    QVERIFY(LabelChecked(scene, 2));
    QVERIFY(correctionOf(2) != bypassed);
    QVERIFY(scene.project->IsModified());

    // Assigned to a bypassed row: stored, but no label.
    SetRowEnabled(scene, 1, false);
    Assign(scene, 1, 7);
    // Membership is stored whatever the row's status; only the label depends on the row being
    // enabled.
    QVERIFY(Array(scene, 1)->GetChannel(7));
    QCOMPARE(Label(scene, 7), QString("Edit"));
}

// An output belongs to one array at a time. The test moves output 5 from row 0 to row 1 without
// unassigning it first, then edits the old row and finally clears the new one.
void TestProcessorArrayCorrection::movedOutputKeepsOneLabel()
{
    Scene scene("Marrick 616");
    SetUpRow(scene, 0, "ZYK", 3);
    SetUpRow(scene, 1, "GARVEN", 4);
    Assign(scene, 0, 5);
    QCOMPARE(Label(scene, 5), QString("ZYK(3)"));
    Assign(scene, 1, 5);
    QCOMPARE(Label(scene, 5), QString("GARVEN(4)"));
    // The assignment to row 1 must itself remove the output from row 0; otherwise both arrays
    // would go on relabelling it.
    QVERIFY(!Array(scene, 0)->GetChannel(5));
    QVERIFY(Array(scene, 1)->GetChannel(5));
    // Row 1's edits no longer reach the moved output.
    SetRowSize(scene, 0, 5);
    // Had row 0 kept its hold on the output, the label would now read "ZYK(5)".
    QCOMPARE(Label(scene, 5), QString("GARVEN(4)"));
    // Unassigned from row 2: back to "Edit".
    Assign(scene, 1, 5);
    QCOMPARE(Label(scene, 5), QString("Edit"));
    QVERIFY(!Array(scene, 1)->GetChannel(5));
}

void TestProcessorArrayCorrection::typeChangeLeavesOutputsOutsideTheRow()
{
    Scene scene("Marrick 616");
    SetUpRow(scene, 0, "ZYK", 2);
    // The assignment shows output 7; output 1, outside the row, is shown again.
    Assign(scene, 0, 6);
    QCOMPARE(scene.device->GetOutputMap()->GetSelectedOutput(), 6);
    // Assigning moved the selection to output 6. Going back to output 0 separates the shown output
    // from the row's member, so a type change that relabelled whatever is shown would be caught.
    ShowOutput(scene, 0);
    QCOMPARE(scene.device->GetOutputMap()->GetSelectedOutput(), 0);
    Tab(scene)->m_typeCombos[0]->setCurrentText("VERRO");
    QCOMPARE(Label(scene, 6), QString("VERRO(2)"));
    QCOMPARE(scene.Output(0)->GetSettings()->GetButtonText(), QString("Edit"));
    // This button belongs to the shown output, here output 0, so it must keep "Edit" along with
    // that output's settings.
    QCOMPARE(scene.ui()->settingBtn->text(), QString("Edit"));
    // A bypassed row's type change relabels nothing.
    SetRowEnabled(scene, 0, false);
    Tab(scene)->m_typeCombos[0]->setCurrentText("ZYN");
    QCOMPARE(Label(scene, 6), QString("Edit"));
    QCOMPARE(scene.Output(0)->GetSettings()->GetButtonText(), QString("Edit"));
    // The type is stored even while the row is bypassed; just the labels are held back.
    QCOMPARE(Array(scene, 0)->GetType(), QString("ZYN"));
}

// While mid shaping is on, the array's sizes drive the first shaping bands of its outputs and the
// matching controls are locked. Switching it off releases the controls and writes plain values.
void TestProcessorArrayCorrection::midShapingTakesTheClarivexControls()
{
    Scene scene("Marrick 616");
    SetUpRow(scene, 0, "PELTO (2-5)");
    Assign(scene, 0, 0);
    Assign(scene, 0, 1);
    // The sizes go straight into the model before the status signal, because switching on copies
    // them to the gains: -3 appears in band 1 and -2 in band 2.
    Array(scene, 0)->SetLowSize(-3.0f);
    Array(scene, 0)->SetLowMidSize(-2.0f);
    Ui_ZynProcessorSettings* ui = scene.ui();

    // Emitting the tab's own signal enters the window's handler directly, with the row first and
    // the status second.
    emit Tab(scene)->PELTO_ArrayStatusChanged(0, true);
    QVERIFY(Array(scene, 0)->GetCorrectionStatus());
    QCOMPARE(ui->shapeGain1->value(), -3.0);
    QCOMPARE(ui->shapeGain2->value(), -2.0);
    QCOMPARE(ui->shapeFreq1->value(), 800.0);
    // Corners 2 and 3 are expected to hold the same frequency, so the equal values on this line
    // and the next are intended.
    QCOMPARE(ui->shapeFreq2->value(), 4600.0);
    QCOMPARE(ui->shapeFreq3->value(), 4600.0);
    for (QWidget* box : std::initializer_list<QWidget*> {
             ui->shapeGain1, ui->shapeGain2, ui->shapeGain3, ui->shapeFreq1, ui->shapeFreq2, ui->shapeFreq3 })
        QVERIFY(!box->isEnabled());
    // The lock stops at the third band; the fourth gain stays with the user.
    QVERIFY(ui->shapeGain4->isEnabled());
    // isHidden reports the widget's own hidden state, so the check does not depend on the window
    // being on screen, as isVisible would.
    QVERIFY(!ui->PELTO_IndicationLabel->isHidden());
    QCOMPARE(ui->PELTO_IndicationLabel->text(),
        QString("     Note: Clarivex is in use with PELTO Array Correction Mid Shaping."));
    QVERIFY(!ui->PELTO_ClarivexIndicationBtn->isHidden());
    QCOMPARE(ui->PELTO_ClarivexIndicationBtn->text(), QString("PELTO (2-5)"));
    // Every output of the array, shown or not.
    for (int k : { 0, 1 }) {
        const ZynShapingSettings* shaping = scene.Output(k)->GetShaping();
        // Only the two gains fed by the array's sizes are compared; the third band's gain is
        // locked in the window but not checked here.
        QCOMPARE(shaping->GetBandGains().mid(0, 2), (QList<float> { -3.0f, -2.0f }));
        QCOMPARE(shaping->GetCornerFrequencies().mid(0, 3), (QList<float> { 800.0f, 4600.0f, 4600.0f }));
    }

    // A new low size reaches every output while mid shaping is on.
    Tab(scene)->m_peltoLowBoxes[0]->setValue(-5.0);
    emit Tab(scene)->m_peltoLowBoxes[0]->editingFinished();
    QCOMPARE(Array(scene, 0)->GetLowSize(), -5.0f);
    QCOMPARE(scene.Output(1)->GetShaping()->GetBandGains().at(0), -5.0f);
    QCOMPARE(ui->shapeGain1->value(), -5.0);

    emit Tab(scene)->PELTO_ArrayStatusChanged(0, false);
    // The gains go to 0 and the corners to 125, 500 and 4000. Neither the last size of -5 nor the
    // 800 and 4600 corners may remain.
    QCOMPARE(ui->shapeGain1->value(), 0.0);
    QCOMPARE(ui->shapeGain2->value(), 0.0);
    QCOMPARE(ui->shapeFreq1->value(), 125.0);
    QCOMPARE(ui->shapeFreq2->value(), 500.0);
    QCOMPARE(ui->shapeFreq3->value(), 4000.0);
    QVERIFY(ui->shapeGain1->isEnabled());
    QVERIFY(ui->PELTO_IndicationLabel->isHidden());
    QVERIFY(ui->PELTO_ClarivexIndicationBtn->isHidden());
    QCOMPARE(scene.Output(1)->GetShaping()->GetCornerFrequencies().mid(0, 3),
        (QList<float> { 125.0f, 500.0f, 4000.0f }));
}

void TestProcessorArrayCorrection::lowSizeWithoutMidShapingChangesNoOutput()
{
    Scene scene("Marrick 616");
    SetUpRow(scene, 0, "PELTO (8-12)");
    Assign(scene, 0, 0);
    const QList<float> gains = scene.Output(0)->GetShaping()->GetBandGains();
    // These two signals take the value first and the row second, the reverse of
    // PELTO_ArrayStatusChanged. Swapped arguments would still compile, because float and int
    // convert into each other.
    emit Tab(scene)->PELTO_arrayLowSizeChanged(-7.0f, 0);
    emit Tab(scene)->PELTO_arrayLowMidSizeChanged(-4.0f, 0);
    QCOMPARE(Array(scene, 0)->GetLowSize(), -7.0f);
    QCOMPARE(Array(scene, 0)->GetLowMidSize(), -4.0f);
    // The sizes wait in the array: with mid shaping off they must not reach the gains of its
    // member.
    QCOMPARE(scene.Output(0)->GetShaping()->GetBandGains(), gains);
}

void TestProcessorArrayCorrection::assignmentKeepsClarivexWithoutMidShaping()
{
    Scene scene("Marrick 616");
    SetUpRow(scene, 0, "ZYM", 4);
    Assign(scene, 0, 1);
    // Output 2's own values, set while another output is shown.
    ShowOutput(scene, 0);
    // This pointer refers to the output's live settings, while gains and corners below are copies.
    // Each copy must be written back with its setter to take effect, and then serves as the
    // expected value at the end.
    ZynShapingSettings* shaping = scene.Output(1)->GetShaping();
    QList<float> gains = shaping->GetBandGains();
    gains[0] = 2.0f;
    gains[1] = -3.0f;
    shaping->SetBandGains(gains);
    QList<float> corners = shaping->GetCornerFrequencies();
    corners[0] = 200.0f;
    shaping->SetCornerFrequencies(corners);
    // The tab switches the row's mid shaping off before each assignment;
    // it was off, so no member's Clarivex values are overwritten.
    Assign(scene, 0, 2);
    QCOMPARE(shaping->GetBandGains(), gains);
    QCOMPARE(shaping->GetCornerFrequencies(), corners);
}

void TestProcessorArrayCorrection::duplicateAndBlankNames()
{
    Scene scene("Marrick 616");
    QLineEdit* name = Tab(scene)->m_nameEdits[1];
    const QString third = Array(scene, 2)->GetName();
    // The padding checks that the name is trimmed before the comparison; the expected message
    // quotes it without the spaces.
    name->setText("  " + third + "  ");
    emit name->editingFinished();
    // Compares the whole list of messages, so a second warning for the same edit would fail too.
    QCOMPARE(
        scene.fixture.messages.texts(), QStringList { "Array with name " + third + " is already exists" });
    QCOMPARE(scene.fixture.messages.messages.front().type, ZYN_MESSAGE_WARNING);
    QCOMPARE(name->text(), QString("Array 2"));
    QCOMPARE(Array(scene, 1)->GetName(), QString("Array 2"));
    // A refused name must leave no trace. This holds only because nothing earlier in the test
    // edits the device.
    QVERIFY(!scene.device->IsModified());

    name->setText("   ");
    emit name->editingFinished();
    QCOMPARE(name->text(), QString("Array 2"));
    // The blank name is put back silently: the count stays at the one message from the duplicate.
    QCOMPARE(scene.fixture.messages.messages.size(), std::size_t(1));

    name->setText("Left hang");
    emit name->editingFinished();
    QCOMPARE(Array(scene, 1)->GetName(), QString("Left hang"));
    QVERIFY(scene.device->IsModified());
}

// A stored array may flag outputs the processor does not have. Outputs 2 and 10 are set in the
// model directly, and enabling the row must refresh only the first.
void TestProcessorArrayCorrection::marrick408WalksEightOutputs()
{
    Scene scene("Marrick 408");
    ZynProcessorArray* array = Array(scene, 0);
    array->SetType("ZYK");
    array->SetSize(4);
    array->SetChannel(2, true);
    array->SetChannel(10, true);
    Tab(scene)->m_typeCombos[0]->setCurrentText("ZYK");
    // Emptied so that a refresh can be recognised: a response that is filled again must have been
    // recalculated after this point.
    scene.Output(2)->SetArrayCorrectionResponse({});
    if (ZynOutputChannel* high = scene.Output(10))
        high->SetArrayCorrectionResponse({});
    // The counter is cumulative, so the redraws caused by the setup are subtracted from the final
    // figure.
    const int before = scene.access.channelPlotRedraws();
    SetRowEnabled(scene, 0, true);

    QVERIFY(!scene.Output(2)->GetArrayCorrectionResponse().isEmpty());
    if (ZynOutputChannel* high = scene.Output(10))
        QVERIFY(high->GetArrayCorrectionResponse().isEmpty());
    // One member refreshed: the eight overview plots redrawn once.
    QCOMPARE(scene.access.channelPlotRedraws() - before, 8);
}

// Choosing a pair also programs its outputs: polarity and the all-pass bank follow the type, and
// moving an output to another row replaces both.
void TestProcessorArrayCorrection::ostrelPairsSetTheBank()
{
    Scene scene("Ostrel 616");
    SetUpRow(scene, 0, "VERRO");
    Assign(scene, 0, 0);
    Ui_ZynProcessorSettings* ui = scene.ui();
    QCOMPARE(ui->polarityBtn->text(), QString("Reversed"));
    // A stored polarity of false is shown as "Reversed", and true as "Normal" further down.
    QVERIFY(!scene.Output(0)->GetSettings()->GetDiPolarity());
    QCOMPARE(scene.access.allPassFreqBoxes()[0]->value(), 1980.0);
    QCOMPARE(scene.access.allPassQBoxes()[0]->value(), 1.3);
    for (int band = 1; band <= 14; ++band) {
        QPushButton* button = scene.access.allPassEnableButtons()[std::size_t(band - 1)];
        QCOMPARE(button->isChecked(), band <= 10);
        // The window's lists count bands from 0, but the model's list is indexed by the band
        // number itself. Band 10 is therefore button 9 and model entry 10, the last one enabled.
        QCOMPARE(scene.Output(0)->GetDelayIntegration()->GetEnabled().at(band), band <= 10);
    }

    SetUpRow(scene, 1, "TAMSIN with BRASK");
    QCOMPARE(scene.fixture.messages.texts().last(),
        QString(
            "Please add 6.1ms of pure delay to any output channel \n that is driving the TAMSIN loudspeaker "
            "analog input"));
    QCOMPARE(scene.fixture.messages.messages.back().type, ZYN_MESSAGE_INFORMATION);
    // Moves output 0 from the first row to the second. The ten bands switched on there must be
    // cleared, with frequency 100 and Q 1 in all fourteen.
    Assign(scene, 1, 0);
    QCOMPARE(ui->polarityBtn->text(), QString("Normal"));
    QVERIFY(scene.Output(0)->GetSettings()->GetDiPolarity());
    for (int band = 1; band <= 14; ++band) {
        QVERIFY(!scene.access.allPassEnableButtons()[std::size_t(band - 1)]->isChecked());
        QCOMPARE(scene.access.allPassFreqBoxes()[std::size_t(band - 1)]->value(), 100.0);
        QCOMPARE(scene.access.allPassQBoxes()[std::size_t(band - 1)]->value(), 1.0);
    }

    // Only the type is chosen here, with no assignment, which shows that the delay message depends
    // on the type alone.
    Tab(scene)->m_typeCombos[2]->setCurrentText("BRASK with QUILL-M");
    QCOMPARE(scene.fixture.messages.texts().last(),
        QString("Please add 8.05ms of pure delay to any output channel \n that is driving the QUILL-M "
                "loudspeaker "
                "analog input"));
}

void TestProcessorArrayCorrection::ostrelLabelsHaveNoSize()
{
    Scene scene("Ostrel 616");
    SetUpRow(scene, 0, "GARVEN", 3);
    Assign(scene, 0, 4);
    SetRowSize(scene, 0, 6);
    // The same type on a Marrick reads "GARVEN(4)" for size 4; here neither size 3 nor the later 6
    // may appear.
    QCOMPARE(Label(scene, 4), QString("GARVEN"));
}

void TestProcessorArrayCorrection::lowMidBypassResetsItsOutputs_data()
{
    QTest::addColumn<int>("endOutput");
    // Holds how many outputs, counted from the first, must be reset. An end of 20 on 16 outputs
    // expects 0: the range is refused as a whole, not cut to 16.
    QTest::addColumn<int>("reset");
    QTest::newRow("outputs 1 to 12") << 12 << 12;
    QTest::newRow("end beyond the outputs") << 20 << 0;
}

void TestProcessorArrayCorrection::lowMidBypassResetsItsOutputs()
{
    QFETCH(int, endOutput);
    QFETCH(int, reset);
    Scene scene("Ostrel 616");
    ZynBeamControlArray* array = scene.device->GetBeamControlArray(0);
    array->SetEnabled(true);
    // Start and end count outputs from 1, while the loops below count from 0: the range 1 to 12
    // covers k from 0 to 11.
    array->SetStartOnOutput(1);
    array->SetEndOutput(endOutput);
    for (int k = 0; k < 16; ++k) {
        ZynLowMidBeamSettings* lowMid = scene.Output(k)->GetLowMid();
        // Enabled, 250 and 2.0 all differ from the reset values of bypassed, 400 and 0.64, so each
        // field shows by itself whether it was reset.
        lowMid->SetEnabled(true);
        lowMid->SetFrequency(250.0f);
        lowMid->SetQ(2.0f);
    }
    // Shows output 0 in the controls before the status changes, so the last checks can tell
    // whether the window followed the model.
    scene.access.loadLmbcControls(scene.Output(0));

    emit scene.access.lowMidBeamTab()->LowMidStatusChanged(0, false);
    // The array itself is bypassed in both data rows, even when its range is refused and no output
    // changes.
    QVERIFY(!array->GetEnabled());
    for (int k = 0; k < 16; ++k) {
        const ZynLowMidBeamSettings* lowMid = scene.Output(k)->GetLowMid();
        const bool cleared = k < reset;
        QCOMPARE(lowMid->GetEnabled(), !cleared);
        QCOMPARE(lowMid->GetFrequency(), cleared ? 400.0f : 250.0f);
        QCOMPARE(lowMid->GetQ(), cleared ? 0.64f : 2.0f);
    }
    QCOMPARE(scene.ui()->LMBCFreq->value(), reset ? 400.0 : 250.0);
    QCOMPARE(scene.ui()->LMBCEnableBtn->text(), QString(reset ? "Bypassed" : "Enabled"));
}

void TestProcessorArrayCorrection::lowMidStatusReachesAConnectedAldren()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    emit scene.access.lowMidBeamTab()->LowMidStatusChanged(1, false);
    const QStringList sent = scene.Sent(QString(), 1);
    QCOMPARE(sent.size(), 1);
    // The value sent is the inverse of the status: false goes out as "=true" and true as "=false".
    QVERIFY(sent.first().endsWith("=true"));
    emit scene.access.lowMidBeamTab()->LowMidStatusChanged(1, true);
    QVERIFY(scene.Sent(QString(), 2).last().endsWith("=false"));
}

// Supplies the program's main function. The moc include after it is needed because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TestProcessorArrayCorrection)
#include "tst_processorarraycorrection.moc"
