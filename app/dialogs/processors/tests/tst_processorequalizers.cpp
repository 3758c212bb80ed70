// Editing the shown output's parametric bands, shaping corners and gains,
// master equalization and both all-pass banks: what the model, the controls
// and a connected ALDREN device end up with.
#include "LinkedProcessorScene.h"

#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynProcessorArray.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynProcessorSettings.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using Scene = LinkedProcessorScene;

// Builds the lines expected for output 1, with bands counted from 1. The value is a bypass state,
// the inverse of the model's enabled flag: BandLines("allpass", 3, "false") gives three lines, for
// bands 1 to 3, that switch the bands on.
QStringList BandLines(const QString& block, int count, const QString& value)
{
    QStringList lines;
    for (int band = 1; band <= count; ++band)
        lines << QString("/processing/output/1/%1/%2/band_bypass=%3").arg(block).arg(band).arg(value);
    return lines;
}

// Shows corners in the boxes and the model without running the slots.
void SetCorners(Scene& scene, const QList<float>& corners)
{
    for (int i = 0; i < 4; ++i) {
        // The blocker lives for one pass of the loop, so only this setValue is silent. With
        // signals on, setting one box could push its neighbours before the remaining corners are
        // in place.
        const QSignalBlocker blocker(scene.access.shapeFreqBoxes()[std::size_t(i)]);
        scene.access.shapeFreqBoxes()[std::size_t(i)]->setValue(double(corners[i]));
    }
    // Boxes and model must start from the same corners, since the tests later compare both with
    // one expected list.
    scene.Shown()->GetShaping()->SetCornerFrequencies(corners);
}

// Reads the boxes as float so that the result can be compared directly with the corner list of the
// model.
QList<float> BoxCorners(const Scene& scene)
{
    QList<float> corners;
    for (ZynDoubleSpinBox* box : scene.access.shapeFreqBoxes())
        corners << float(box->value());
    return corners;
}

// Whether each output's product-integration all-pass was recomputed since it was emptied.
QVector<bool> ProductIntRecomputed(const Scene& scene)
{
    QVector<bool> recomputed;
    // The count is fixed at 16, so the scene must use a processor type with at least that many
    // outputs.
    for (int i = 0; i < 16; ++i)
        recomputed << !scene.Output(i)->GetProductIntegrationAllPassResponse().isEmpty();
    return recomputed;
}

// An empty response serves as the marker that ProductIntRecomputed reads. Call this after the
// setup and right before the step under test, or recomputations caused by the setup would be
// counted.
void EmptyProductIntResponses(Scene& scene)
{
    for (int i = 0; i < 16; ++i)
        scene.Output(i)->SetProductIntegrationAllPassResponse({});
}

} // namespace

// Each test builds a Scene for one processor type, edits through the window's controls or slots,
// and then reads back the model, the controls and, where it has connected, the lines sent. Buttons
// are brought to a known state with setChecked, which does not emit clicked, before click()
// toggles them and runs the slot. Model responses are emptied beforehand, so a filled one shows
// that it was computed again.
class TestProcessorEqualizers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void selectAllOffBypassesTenBands();
    void allPassSelectAllAndBandButtons();
    void productIntFlagZeroWithTheLastBand();
    void polarityToggles();
    void otherFamiliesSendNothing_data();
    void otherFamiliesSendNothing();
    void shapingCorners_data();
    void shapingCorners();
    void shapingCornerTypedOutOfRange();
    void nt9GainsMoveTogether_data();
    void nt9GainsMoveTogether();
    void nt9ClickMarksTheSnapshot();
    void peltoMidShapingMovesTheThirdGain_data();
    void peltoMidShapingMovesTheThirdGain();
    void allPassSwitchKeepsItsPlaceOnOstrel_data();
    void allPassSwitchKeepsItsPlaceOnOstrel();
    void equalizationBypassRecomputesEveryBlock();
    void rowEqualizationOfAnotherOutput();
    void allPassEditRecomputesItsGroup_data();
    void allPassEditRecomputesItsGroup();
    void refreshAllPassFilters_data();
    void refreshAllPassFilters();
    void loadLmbcControlsEndsPendingCodeChange_data();
    void loadLmbcControlsEndsPendingCodeChange();
};

// Runs once before the tests. If the preparation fails here, Qt Test runs none of the test
// functions.
void TestProcessorEqualizers::initTestCase()
{
    QVERIFY(ProcessorWindowFixture::Prepare());
}

// One click on the select-all button must reach all ten bands in the model, the band buttons, the
// count and the device, and a second click must undo it.
void TestProcessorEqualizers::selectAllOffBypassesTenBands()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    QPushButton* selectAll = scene.ui()->parametricSelectAllButton;
    // Puts the button in the checked state without running the slot, so the click that follows
    // switches it off.
    selectAll->setChecked(true);
    selectAll->click();

    QCOMPARE(scene.Sent(10), BandLines("eq", 10, "true"));
    const ZynParametricEqSettings* parametric = scene.Shown()->GetParametric();
    // The model stores enabled flags while the lines carry bypass flags, so "true" on the wire
    // goes with false here.
    QCOMPARE(parametric->GetBandEnabled(), QVector<bool>(10, false));
    QVERIFY(!parametric->GetSelectAllEnabled());
    for (int band = 0; band < 10; ++band) {
        QPushButton* button = scene.access.parametricEnableButtons()[std::size_t(band)];
        QCOMPARE(button->text(), QString("%1 Bypassed").arg(band + 1));
        QVERIFY(!button->isChecked());
    }
    QCOMPARE(selectAll->text(), QString("<<<"));
    QCOMPARE(scene.access.parametricBandCount(), 0);
    // Ten lines were sent, but the click counts as a single edit.
    QCOMPARE(scene.access.editMarks(), 1);

    // Back on: ten enabling lines and a full count.
    selectAll->click();
    // The sent lines pile up over the test, so the first ten, from switching off, are skipped.
    QCOMPARE(scene.Sent(20).mid(10), BandLines("eq", 10, "false"));
    QCOMPARE(parametric->GetBandEnabled(), QVector<bool>(10, true));
    QCOMPARE(selectAll->text(), QString(">>>"));
    QCOMPARE(scene.access.parametricBandCount(), 10);
}

// In this bank index 0 stands for the whole group and indices 1 to 3 for the bands, both in the
// buttons and in the four model flags. Index 0 has no line of its own: switching it on sends three
// lines.
void TestProcessorEqualizers::allPassSelectAllAndBandButtons()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    const auto& buttons = scene.access.newAllPassEnableButtons();
    ZynAllPassSettings* bank = scene.Shown()->GetAllPass();
    // Starts with all flags off so that each flag the click sets can be seen to change.
    bank->SetEnabled(QVector<bool>(4, false));

    buttons[0]->setChecked(false);
    buttons[0]->click();
    QCOMPARE(scene.Sent(3), BandLines("allpass", 3, "false"));
    QCOMPARE(bank->GetEnabled(), QVector<bool>(4, true));
    QCOMPARE(buttons[0]->text(), QString(">>>"));
    for (int band = 1; band <= 3; ++band) {
        QVERIFY(buttons[std::size_t(band)]->isChecked());
        QCOMPARE(buttons[std::size_t(band)]->text(), QString("Enabled"));
    }

    buttons[2]->click();
    QCOMPARE(scene.Sent(4).mid(3), QStringList { "/processing/output/1/allpass/2/band_bypass=true" });
    // Switching band 2 off also clears flag 0, because not all bands are on any more. Bands 1 and
    // 3 keep their state.
    QCOMPARE(bank->GetEnabled(), QVector<bool>({ false, true, false, true }));
    QVERIFY(!buttons[0]->isChecked());
    QCOMPARE(buttons[0]->text(), QString("<<<"));
    QCOMPARE(buttons[2]->text(), QString("Bypassed"));
    // The three-band bank is the output's, not the product-integration one.
    QCOMPARE(scene.Shown()->GetDelayIntegration()->GetEnabled(), QVector<bool>(15, false));
}

// This bank has 15 flags: flag 0 for the whole group and flags 1 to 14 for the bands. Unlike the
// bank above, its button array holds no group button, so band 1 belongs to button 0.
void TestProcessorEqualizers::productIntFlagZeroWithTheLastBand()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    // The ALDREN types take these bands with "All Pass" only.
    scene.Shown()->GetSettings()->SetDelayIntegration("All Pass");
    scene.access.populate();
    ZynAllPassSettings* bank = scene.Shown()->GetDelayIntegration();
    bank->SetEnabled(QVector<bool>(15, false));
    const auto& buttons = scene.access.allPassEnableButtons();
    for (int band = 1; band <= 14; ++band) {
        buttons[std::size_t(band - 1)]->click();
        QCOMPARE(bank->GetEnabled().at(band), true);
        // Flag 0 must stay false through band 13 and turn true only with band 14, when the last
        // band is on.
        QCOMPARE(bank->GetEnabled().at(0), band == 14);
        QCOMPARE(buttons[std::size_t(band - 1)]->text(), QString("Enabled"));
    }
    const QStringList sent = scene.Sent(14);
    // Fourteen clicks give fourteen lines, so the change of flag 0 on the last click sends nothing
    // extra.
    QCOMPARE(sent.size(), 14);
    QCOMPARE(sent.first(), QString("/processing/output/1/delay_integration/1/band_bypass=false"));
    QCOMPARE(sent.last(), QString("/processing/output/1/delay_integration/14/band_bypass=false"));
}

// The flag, the text and the line have to agree in both directions: true goes with "Normal" and
// polarity_reversal=false, false with "Reversed" and polarity_reversal=true.
void TestProcessorEqualizers::polarityToggles()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    QSignalSpy updated(&scene.window, &ZynProcessorSettings::processorUpdated);
    QSignalSpy cleared(&scene.window, &ZynProcessorSettings::ClearMVTrace);
    ZynOutputChannelSettings* settings = scene.Shown()->GetSettings();
    settings->SetDiPolarity(true);
    settings->SetDelayIntegration("All Pass");
    // Loads the edited settings into the controls, so the button shows the state the model now
    // holds.
    scene.access.populate();
    QCOMPARE(scene.ui()->polarityBtn->text(), QString("Normal"));
    // The setup changed settings, so both modified flags are cleared here. Otherwise the checks
    // below could not tell the click's effect from the setup's.
    scene.project->SetModified(false);
    scene.device->SetModified(false);

    scene.ui()->polarityBtn->click();
    QCOMPARE(scene.ui()->polarityBtn->text(), QString("Reversed"));
    QVERIFY(!settings->GetDiPolarity());
    QCOMPARE(scene.Sent(1), QStringList { "/processing/output/1/delay_integration/polarity_reversal=true" });
    QVERIFY(scene.project->IsModified());

    scene.ui()->polarityBtn->click();
    QCOMPARE(scene.ui()->polarityBtn->text(), QString("Normal"));
    QVERIFY(settings->GetDiPolarity());
    QCOMPARE(scene.Sent(2).last(), QString("/processing/output/1/delay_integration/polarity_reversal=false"));

    // Each click asks for the trace to be cleared once, but does not announce an updated
    // processor.
    QCOMPARE(cleared.count(), 2);
    QCOMPARE(updated.count(), 0);
    // An edit of the output: the current snapshot no longer holds.
    QVERIFY(scene.device->IsModified());
    QCOMPARE(scene.access.editMarks(), 2);
}

void TestProcessorEqualizers::otherFamiliesSendNothing_data()
{
    QTest::addColumn<QString>("type");
    for (const char* type : { "Marrick 616", "Ostrel 616", "VESK 32" })
        QTest::newRow(type) << QString(type);
}

// Runs the same kinds of edits as the ALDREN tests on other connected types. The line format
// belongs to ALDREN devices, so nothing may be sent, while the edits still have to reach the
// model.
void TestProcessorEqualizers::otherFamiliesSendNothing()
{
    QFETCH(QString, type);
    Scene scene(type);
    QVERIFY(scene.Connect());
    scene.ui()->parametricSelectAllButton->setChecked(true);
    scene.ui()->parametricSelectAllButton->click();
    scene.access.newAllPassEnableButtons()[0]->click();
    scene.ui()->polarityBtn->setText("Normal");
    scene.ui()->polarityBtn->click();
    scene.window.EqualizationEnableBtnClicked(false);
    // Checked once after all the edits, so a line from any one of them would fail the test.
    QCOMPARE(scene.Sent(), QStringList());
    // The model still follows the edits.
    QCOMPARE(scene.Shown()->GetParametric()->GetBandEnabled().at(0), false);
    QCOMPARE(scene.Shown()->GetAllPass()->GetEnabled().at(1), true);
    QVERIFY(!scene.Shown()->GetEqualizationEnabled());
}

// The rows start from corners 62, 250, 1000 and 4000. The edited corner keeps its value, and a
// neighbour it reaches or passes is moved to stay 1 away in rising order.
void TestProcessorEqualizers::shapingCorners_data()
{
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QList<float>>("expected");
    // Setting f2 to 1500 passes f3 at 1000, which moves to 1501. That is still below 4000, so f4
    // stays.
    QTest::newRow("f2 past f3") << QList<int> { 1 } << QList<double> { 1500 }
                                << QList<float> { 62, 1500, 1501, 4000 };
    QTest::newRow("f4 below f3 and f2")
        << QList<int> { 3 } << QList<double> { 200 } << QList<float> { 62, 198, 199, 200 };
    // Two edits in a row: 2500 in f1 gives 2500, 2501, 2502, 4000. Then 160 in f4 pulls the others
    // down to 159, 158 and 157.
    QTest::newRow("f1 past all, then f4 below all")
        << QList<int> { 0, 3 } << QList<double> { 2500, 160 } << QList<float> { 157, 158, 159, 160 };
    QTest::newRow("f1 past f2 and f3")
        << QList<int> { 0 } << QList<double> { 2500 } << QList<float> { 2500, 2501, 2502, 4000 };
    // Setting f3 to 100 moves f2 from 250 to 99. The push ends there, because f1 at 62 is already
    // lower.
    QTest::newRow("f3 below f2") << QList<int> { 2 } << QList<double> { 100 }
                                 << QList<float> { 62, 99, 100, 4000 };
}

// Boxes and model must end with the same corners, however many neighbours an edit has pushed.
void TestProcessorEqualizers::shapingCorners()
{
    QFETCH(QList<int>, boxes);
    QFETCH(QList<double>, values);
    QFETCH(QList<float>, expected);
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    SetCorners(scene, { 62, 250, 1000, 4000 });
    // No blocker here: the value changes have to run the slots, which do the pushing and the
    // sending.
    for (int i = 0; i < boxes.size(); ++i)
        scene.access.shapeFreqBoxes()[std::size_t(boxes[i])]->setValue(values[i]);
    QCOMPARE(BoxCorners(scene), expected);
    QCOMPARE(scene.Shown()->GetShaping()->GetCornerFrequencies(), expected);
    // Every run sends the corner it edited, the nested ones first.
    const QStringList sent = scene.Sent(1);
    // Also protects the calls to last() below, which need a list that is not empty.
    QVERIFY(!sent.isEmpty());
    for (const QString& line : sent)
        QVERIFY2(line.contains("/velform/") && line.contains("/frequency="), qPrintable(line));
    // Box indices start at 0 and the corners in the line at 1. For the row that edits boxes 0 and
    // 3, the last line is for corner 4 with frequency 160.
    QCOMPARE(sent.last(),
        QString("/processing/output/1/velform/%1/frequency=%2").arg(boxes.last() + 1).arg(values.last()));
}

// Typed text takes another path than setValue: an entry below the minimum is reported in a
// message, and the box then takes the nearest allowed value, here 40 for a typed 10.
void TestProcessorEqualizers::shapingCornerTypedOutOfRange()
{
    Scene scene("ALDREN 816");
    // f1 is 30 here instead of 62. The corrected f2 of 40 then still lies above it, so no
    // neighbour is pushed and only f2 changes.
    SetCorners(scene, { 30, 250, 1000, 4000 });
    scene.window.show();
    // Focus and key input need a window that is really on screen, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
    ZynDoubleSpinBox* box = scene.ui()->shapeFreq2;
    box->setFocus();
    // Selects the old text so that the typed digits replace it instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, "10");
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->value(), 40.0);
    QCOMPARE(scene.fixture.messages.texts(),
        QStringList { "Entered value 10 is out of range. Valid range is between 40 and 5000" });
    // The outer parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE(scene.Shown()->GetShaping()->GetCornerFrequencies(), (QList<float> { 30, 40, 1000, 4000 }));
}

void TestProcessorEqualizers::nt9GainsMoveTogether_data()
{
    QTest::addColumn<int>("subTab");
    QTest::addColumn<float>("fourth");
    QTest::newRow("shaping tab shown") << 2 << -4.0f;
    QTest::newRow("another tab shown") << 1 << 0.0f;
}

// With the NT9 mode on, a change of gain 3 is copied to gain 4, but only while sub-tab 2 is shown.
// With another sub-tab open, gain 4 stays at 0.
void TestProcessorEqualizers::nt9GainsMoveTogether()
{
    QFETCH(int, subTab);
    QFETCH(float, fourth);
    Scene scene("Marrick 616");
    scene.ui()->deviceConfigTabWidget->setCurrentIndex(3);
    scene.ui()->secondwidgetTabs_2->setCurrentIndex(subTab);
    scene.ui()->clarivexNT9Mode->show();
    // The mode is kept in the output map, not in the settings of a single output.
    scene.device->GetOutputMap()->SetClarivexNt9Mode(true);
    ZynShapingSettings* shaping = scene.Shown()->GetShaping();
    shaping->SetBandGains({ 0, 0, 0, 0, 0 });

    scene.ui()->shapeGain3->setValue(-4.0);
    QCOMPARE(shaping->GetBandGains().at(2), -4.0f);
    QCOMPARE(shaping->GetBandGains().at(3), fourth);
    QCOMPARE(float(scene.ui()->shapeGain4->value()), fourth);
    // The copy goes to gain 4 only, so gain 2 must not move.
    QCOMPARE(shaping->GetBandGains().at(1), 0.0f);
}

// Clicking the NT9 button changes the mode and marks project and device as modified, as one edit.
void TestProcessorEqualizers::nt9ClickMarksTheSnapshot()
{
    Scene scene("Marrick 616");
    scene.ui()->deviceConfigTabWidget->setCurrentIndex(3);
    scene.ui()->secondwidgetTabs_2->setCurrentIndex(2);
    scene.ui()->clarivexNT9Mode->show();
    scene.project->SetModified(false);
    scene.device->SetModified(false);
    scene.Shown()->SetClarivexResponse({});
    QSignalSpy updated(&scene.window, &ZynProcessorSettings::processorUpdated);

    scene.ui()->clarivexNT9Mode->click();
    QVERIFY(scene.device->GetOutputMap()->GetClarivexNt9Mode());
    QVERIFY(scene.project->IsModified());
    QVERIFY(scene.device->IsModified());
    QCOMPARE(scene.access.editMarks(), 1);
    // The response was emptied before the click and must still be empty: the click alone does not
    // compute it again.
    QVERIFY(scene.Shown()->GetClarivexResponse().isEmpty());
    QCOMPARE(updated.count(), 0);
}

// Gain 3 follows gain 4 only if the output's label names a PELTO array in exactly this case and
// the array holding the output has its correction on. Each of the last three rows breaks one of
// these conditions.
void TestProcessorEqualizers::peltoMidShapingMovesTheThirdGain_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("correction");
    QTest::addColumn<float>("third");
    QTest::newRow("PELTO (4-9) corrected") << "PELTO (4-9)" << true << -3.0f;
    QTest::newRow("PELTO (8-12) corrected") << "PELTO (8-12)" << true << -3.0f;
    QTest::newRow("PELTO (2-5) uncorrected") << "PELTO (2-5)" << false << 0.0f;
    QTest::newRow("other case") << "pelto (4-9)" << true << 0.0f;
    QTest::newRow("other array") << "ZYK (4)" << true << 0.0f;
}

void TestProcessorEqualizers::peltoMidShapingMovesTheThirdGain()
{
    QFETCH(QString, label);
    QFETCH(bool, correction);
    QFETCH(float, third);
    Scene scene("Marrick 616");
    scene.Shown()->GetSettings()->SetButtonText(label);
    // The shown output is put in array 2, and the correction is set on that array. The array's
    // type is not touched, so the rows differ only in label and correction.
    ZynProcessorArray* array = scene.device->GetProcessorArray(2);
    QVERIFY(array);
    array->SetChannel(0, true);
    array->SetCorrectionStatus(correction);
    ZynShapingSettings* shaping = scene.Shown()->GetShaping();
    shaping->SetBandGains({ 0, 0, 0, 0, 0 });

    scene.ui()->shapeGain4->setValue(-3.0);
    QCOMPARE(shaping->GetBandGains().at(3), -3.0f);
    QCOMPARE(shaping->GetBandGains().at(2), third);
    QCOMPARE(float(scene.ui()->shapeGain3->value()), third);
}

void TestProcessorEqualizers::allPassSwitchKeepsItsPlaceOnOstrel_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("Ostrel") << "Ostrel 616 AES" << true;
    QTest::newRow("ALDREN") << "ALDREN 408" << false;
}

// On Ostrel the channel's all-pass switch is hidden but keeps its space in the layout. Its state
// and text are still updated, as on ALDREN.
void TestProcessorEqualizers::allPassSwitchKeepsItsPlaceOnOstrel()
{
    QFETCH(QString, type);
    QFETCH(bool, hidden);
    Scene scene(type);
    QAbstractButton* channelSwitch = scene.ui()->call_CS_allPassEnabled;
    // Disabled first, so that finding it enabled afterwards proves the call did it.
    channelSwitch->setEnabled(false);
    scene.window.SettingAllPassUIBtns(true);
    // isHidden reports the widget's own setting, so it gives a useful answer even when the window
    // has not been shown.
    QCOMPARE(channelSwitch->isHidden(), hidden);
    QCOMPARE(channelSwitch->isEnabled(), !hidden);
    if (hidden)
        QVERIFY(channelSwitch->sizePolicy().retainSizeWhenHidden());
    for (QAbstractButton* button :
        std::initializer_list<QAbstractButton*> { scene.ui()->allPassEnabledButton, channelSwitch }) {
        QVERIFY(button->isChecked());
        QCOMPARE(button->text(), QString("All Pass\n Enabled"));
    }
}

// A click on one equalization button has to change the other five with it, compute four responses
// of the shown output again and send a single line.
void TestProcessorEqualizers::equalizationBypassRecomputesEveryBlock()
{
    Scene scene("ALDREN 816");
    QVERIFY(scene.Connect());
    ZynOutputChannel* shown = scene.Shown();
    shown->SetEqualizationEnabled(true);
    // All four responses are emptied, so a size of 512 below can only come from a new computation.
    shown->SetParametricResponse({});
    shown->SetVelformResponse({});
    shown->SetProductIntegrationAllPassResponse({});
    shown->SetAllPassResponse({});

    scene.ui()->EQLMBCBtn->setChecked(true);
    scene.ui()->EQLMBCBtn->click();
    for (QAbstractButton* button :
        std::initializer_list<QAbstractButton*> { scene.ui()->call_CS_EqualizationEnabled,
            scene.ui()->parametricEqualizationEnabledButton, scene.ui()->velformEqualizationEnabled,
            scene.ui()->eqEnableAllPass, scene.ui()->eqEnableAllPass_2, scene.ui()->EQLMBCBtn }) {
        QCOMPARE(button->text(), QString("Equalization\n Bypassed"));
        QVERIFY(!button->isChecked());
    }
    QVERIFY(!shown->GetEqualizationEnabled());
    QCOMPARE(shown->GetParametricResponse().size(), 512);
    QCOMPARE(shown->GetVelformResponse().size(), 512);
    QCOMPARE(shown->GetProductIntegrationAllPassResponse().size(), 512);
    QCOMPARE(shown->GetAllPassResponse().size(), 512);
    QCOMPARE(scene.Sent(1), QStringList { "/processing/output/1/equalization_bypass=true" });
}

// A row button for an output that is not shown changes that output and makes it the current one,
// but leaves the controls of the shown output as they are.
void TestProcessorEqualizers::rowEqualizationOfAnotherOutput()
{
    Scene scene("ALDREN 816");
    const bool switchBefore = scene.ui()->call_CS_EqualizationEnabled->isChecked();
    const QString textBefore = scene.ui()->EQLMBCBtn->text();
    ZynBypassButton row;
    row.setCheckable(true);
    row.setChecked(true);
    // The clicked signal carries no output number, so this property tells which output the row
    // stands for. It counts from 0, so 5 is the sixth output.
    row.setProperty("EqNumber", 5);
    QObject::connect(&row, &QPushButton::clicked, &scene.window, &ZynProcessorSettings::OnEQEnableClicked);
    scene.Output(5)->SetParametricResponse({});

    row.click();
    QVERIFY(!scene.Output(5)->GetEqualizationEnabled());
    QCOMPARE(scene.Output(5)->GetParametricResponse().size(), 512);
    QCOMPARE(scene.access.currentOutput(), 5);
    // Checks the other 15 outputs, so a bypass that reaches too far is caught.
    for (int other = 0; other < 16; ++other) {
        if (other != 5)
            QVERIFY(scene.Output(other)->GetEqualizationEnabled());
    }
    QCOMPARE(scene.ui()->call_CS_EqualizationEnabled->isChecked(), switchBefore);
    QCOMPARE(scene.ui()->EQLMBCBtn->text(), textBefore);
}

// With four plots, outputs are handled in groups of four: output 5 falls in the second group, 4 to
// 7. In the single view only output 5 is computed again.
void TestProcessorEqualizers::allPassEditRecomputesItsGroup_data()
{
    QTest::addColumn<bool>("fourPlots");
    QTest::addColumn<QVector<int>>("recomputed");
    QTest::newRow("four-plot view") << true << QVector<int> { 4, 5, 6, 7 };
    QTest::newRow("single view") << false << QVector<int> { 5 };
}

void TestProcessorEqualizers::allPassEditRecomputesItsGroup()
{
    QFETCH(bool, fourPlots);
    QFETCH(QVector<int>, recomputed);
    Scene scene("ALDREN 816");
    scene.device->GetOutputMap()->SetSelectedOutput(5);
    scene.ui()->call_CS_MultipleChannelSelect->setChecked(fourPlots);
    // Comes after the selection and the view switch, so only the edit below can fill a response.
    EmptyProductIntResponses(scene);

    scene.access.allPassFreqBoxes()[0]->setValue(50.0);
    QCOMPARE(scene.Output(5)->GetDelayIntegration()->GetFrequencies().at(0), 50.0f);
    QVector<bool> expected(16, false);
    for (int output : recomputed)
        expected[output] = true;
    // Compares all 16 outputs, so both a missing and an unwanted computation fail the test.
    QCOMPARE(ProductIntRecomputed(scene), expected);
}

void TestProcessorEqualizers::refreshAllPassFilters_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("refreshed");
    QTest::newRow("Marrick") << "Marrick 616" << false;
    QTest::newRow("Ostrel") << "Ostrel 616" << true;
}

// For the Ostrel type the refresh computes all 16 outputs again and returns to sub-tab 0. For the
// Marrick type it does neither.
void TestProcessorEqualizers::refreshAllPassFilters()
{
    QFETCH(QString, type);
    QFETCH(bool, refreshed);
    Scene scene(type);
    scene.device->GetOutputMap()->SetSelectedOutput(3);
    // Starts on sub-tab 1 so that the return to 0 can be seen.
    scene.ui()->secondwidgetTabs_2->setCurrentIndex(1);
    EmptyProductIntResponses(scene);

    scene.window.RefreshAllPassFilters();
    QCOMPARE(ProductIntRecomputed(scene), QVector<bool>(16, refreshed));
    QCOMPARE(scene.ui()->secondwidgetTabs_2->currentIndex(), refreshed ? 0 : 1);
}

void TestProcessorEqualizers::loadLmbcControlsEndsPendingCodeChange_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("sameValues");
    QTest::addColumn<bool>("pendingAfter");
    QTest::newRow("values change") << "ALDREN 816" << false << false;
    QTest::newRow("values unchanged") << "ALDREN 816" << true << false;
    QTest::newRow("no low-mid record") << "Marrick 616" << false << true;
}

// A pending "changed from code" flag must be gone after the controls are loaded, or it could
// swallow the user's next edit. Without a low-mid record there is nothing to load, and the flag
// stays set.
void TestProcessorEqualizers::loadLmbcControlsEndsPendingCodeChange()
{
    QFETCH(QString, type);
    QFETCH(bool, sameValues);
    QFETCH(bool, pendingAfter);
    Scene scene(type);
    ZynOutputChannel* output = scene.Shown();
    if (ZynLowMidBeamSettings* lowMid = output->GetLowMid()) {
        // Taking the box's own value makes the load a change to the same value. A spin box emits
        // no valueChanged then, so the flag cannot depend on that signal to be cleared.
        lowMid->SetFrequency(sameValues ? float(scene.ui()->LMBCFreq->value()) : 512.0f);
        lowMid->SetQ(sameValues ? float(scene.ui()->LMBCQ->value()) : 1.5f);
        lowMid->SetEnabled(true);
    }
    // The accessor returns a reference, so this sets the window's own flag.
    scene.access.lmbcChangeFromCode() = true;

    scene.access.loadLmbcControls(output);
    QCOMPARE(scene.access.lmbcChangeFromCode(), pendingAfter);
    // The Marrick type returns null here, so the control checks are skipped for it.
    if (const ZynLowMidBeamSettings* lowMid = output->GetLowMid()) {
        QCOMPARE(float(scene.ui()->LMBCFreq->value()), lowMid->GetFrequency());
        QCOMPARE(float(scene.ui()->LMBCQ->value()), lowMid->GetQ());
        QVERIFY(scene.ui()->LMBCEnableBtn->isChecked());
        QCOMPARE(scene.ui()->LMBCEnableBtn->text(), QString("Enabled"));
    }
}

QTEST_MAIN(TestProcessorEqualizers)
#include "tst_processorequalizers.moc"
