// The reset of the channel dialog: a whole output from the device overview,
// one block from its sub-tab, what each leaves alone and what follows it.
#include "ProcessorWindowFixture.h"

#include "dialogs/processors/ZynArrayCorrectionTab.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynLowMidBeamSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"
#include "processors/responses/ZynArrayPresets.h"

#include "ui_ZynProcessorSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QSignalSpy>
#include <QTabWidget>
#include <QtTest>

namespace {

// Drives the reset button of the processor settings window and checks the model, the controls and
// the emitted signals afterwards. A scene builds a project with four processors, opens the window
// on one of them, and offers two ways to reset: a whole output by its row, or the sub-tab with a
// given title. Tests usually disturb an output first, so that a value left alone can be told from
// one set back, then reset and compare. The spies listen from the moment the window exists, so a
// test that counts reports clears them after its setup.
struct ResetScene
{
    // Member order matters here: the project must exist before the window is built, and reverse
    // destruction takes the window down before the fixture. The access object and both spies refer
    // to the window, so they have to stay below it.
    ProcessorWindowFixture fixture;
    ZynProject* project = fixture.CreateProject(
        { { "Marrick 616", "M" }, { "ALDREN 816", "A" }, { "Ostrel 616", "O" }, { "Ostrel 616 AES", "E" } });
    ZynProcessorSettings window;
    // Mutable so that the const lookups below can still reach the device through it.
    mutable ProcessorWindowAccess access { window };
    QSignalSpy updated { &window, &ZynProcessorSettings::processorUpdated };
    QSignalSpy cleared { &window, &ZynProcessorSettings::ClearModelViewPressureMap };

    // Adds all four processors without showing them, then selects the one under test, so each test
    // runs with other processors present whose names must not turn up in its signals.
    explicit ResetScene(const QString& processor)
    {
        for (const char* name : { "M", "A", "O", "E" })
            window.AddProcessor(name, false);
        window.SelectProcessor(processor);
    }
    ZynOutputChannel* output(int index) const { return access.device()->GetOutputMap()->FindChannel(index); }
    ZynOutputChannelSettings* settings(int index) const { return output(index)->GetSettings(); }
    // A whole reset of `index` as from its overview row.
    void resetWhole(int index)
    {
        // The three steps belong together: the flag and the row are state that the button handler
        // reads, so both must be in place before the click is simulated.
        access.resetWholeChannel() = true;
        access.contextOutput() = index;
        window.ResetButtonClicked();
    }
    // A reset from the sub-tab titled `title`; false when the page has none.
    bool resetTab(const QString& title)
    {
        QTabWidget* tabs = window.ui->secondwidgetTabs_2;
        // The tab is found by its visible title and not by a fixed index, so a test names the
        // section it means. A wrong title returns false, which the callers turn into a failure
        // through QVERIFY.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == title) {
                access.resetWholeChannel() = false;
                access.resetTabIndex() = i;
                window.ResetButtonClicked();
                return true;
            }
        }
        return false;
    }
    // Lists the second argument of each report in the order of emission, so a test compares kinds
    // and order in one step. The third argument, the output index, is checked separately by the
    // tests.
    QList<int> updatedKinds() const
    {
        QList<int> kinds;
        for (const QList<QVariant>& call : updated)
            kinds << call.at(1).value<ZYN_CHANNEL_SETTINGS>();
        return kinds;
    }
    // Settings away from every reset value.
    void disturb(int index)
    {
        ZynOutputChannelSettings* s = settings(index);
        s->SetGain(-6.0f);
        s->SetMuted(true);
        s->SetDelay(12.0f);
        s->SetDelayUnit("feet");
        s->SetPolarity(false);
        s->SetDiPolarity(false);
        s->SetHighPassFilter("Elliptical");
        s->SetHighPassFrequency(120.0f);
        s->SetHighPassEnabled(true);
        s->SetLowPassFilter("Elliptical High Pass");
        s->SetLowPassFrequency(900.0f);
        s->SetLowPassEnabled(true);
        s->SetAtmosCorrectionDistance(30.0f);
        s->SetAtmosCorrectionEnabled(true);
        s->SetLabel("Left hang");
        ZynOutputChannel* o = output(index);
        o->SetParametricEnabled(false);
        o->SetShapingEnabled(false);
        o->SetEqualizationEnabled(false);
        o->SetAllPassFlagEnabled(true);
        o->SetDelayIntApfFlagEnabled(false);
        // The three blocks from here on are optional in the model, so a null one is skipped. That
        // lets the same helper serve every processor type in the scene.
        if (ZynAllPassSettings* bank = o->GetDelayIntegration()) {
            // Frequency and enabled state are changed in different bands, 0 and 1, so a reset that
            // handles only the first band is caught by the second.
            bank->SetFrequency(0, 777.0f);
            bank->SetEnabled(1, true);
        }
        if (ZynShapingSettings* shaping = o->GetShaping()) {
            for (int i = 0; i < shaping->GetBandGainCount(); ++i)
                shaping->SetBandGain(i, 4.0f);
            for (int i = 0; i < shaping->GetCornerFrequencyCount(); ++i)
                shaping->SetCornerFrequency(i, 3000.0f + float(i));
        }
        if (ZynLowMidBeamSettings* lowMid = o->GetLowMid()) {
            lowMid->SetFrequency(250.0f);
            lowMid->SetQ(2.0f);
            lowMid->SetEnabled(true);
        }
    }
};

} // namespace

class TestProcessorReset : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void marrickWholeReset();
    void aldrenWholeReset();
    void sectionResets();
    void wholeResetOfAnotherRow();
    void productIntResetLeavesTheArray();
    void switchOnlyResetMarksTheProject();
    void withoutProcessorNothingHappens();
};

void TestProcessorReset::initTestCase()
{
    // When this fails, Qt Test runs none of the test functions, so they can rely on the
    // preparation.
    QVERIFY(ProcessorWindowFixture::Prepare());
}

void TestProcessorReset::marrickWholeReset()
{
    ResetScene scene("M");
    scene.disturb(0);
    scene.access.device()->GetOutputMap()->SetClarivexNt9Mode(true);
    // Taken after the disturbance, so it holds the 777 in band 0. The comparison further down
    // therefore proves that the reset left the changed bank alone, not merely that the bank has
    // its defaults.
    const QList<float> bank = scene.output(0)->GetDelayIntegration()
        ? scene.output(0)->GetDelayIntegration()->GetFrequencies()
        : QList<float>();
    scene.updated.clear();
    scene.cleared.clear();

    scene.resetWhole(0);
    const ZynOutputChannelSettings* s = scene.settings(0);
    QCOMPARE(s->GetLowPassFilter(), QString("Low Pass"));
    QCOMPARE(s->GetLowPassFrequency(), 80.0f);
    QVERIFY(!s->GetLowPassEnabled());
    QCOMPARE(s->GetGain(), 0.0f);
    QVERIFY(!s->GetMuted() && s->GetPolarity());
    QCOMPARE(s->GetDelayUnit(), QString("milliseconds"));
    QCOMPARE(s->GetDelayIntegration(), QString("OFF"));
    QCOMPARE(s->GetLabel(), QString("Left hang"));
    const ZynShapingSettings* shaping = scene.output(0)->GetShaping();
    // Only the leading entries are compared, four gains and three corners, so the test says
    // nothing about further entries the lists may hold.
    QCOMPARE(shaping->GetBandGains().mid(0, 4), (QList<float> { 0, 0, 0, 0 }));
    QCOMPARE(shaping->GetCornerFrequencies().mid(0, 3), (QList<float> { 125, 500, 4000 }));
    QVERIFY(!scene.access.device()->GetOutputMap()->GetClarivexNt9Mode());
    QVERIFY(!scene.window.ui->clarivexNT9Mode->isChecked());
    // Product integration and its polarity are not the Marrick's to reset.
    QVERIFY(!s->GetDiPolarity());
    if (scene.output(0)->GetDelayIntegration())
        QCOMPARE(scene.output(0)->GetDelayIntegration()->GetFrequencies(), bank);
    // Both the set and the order are fixed: one report for each kind, from 3 down to 0. A
    // duplicate or a swapped report fails here.
    QCOMPARE(scene.updatedKinds(), (QList<int> { 3, 2, 1, 0 }));
    for (const QList<QVariant>& call : scene.updated)
        QCOMPARE(call.at(2).toInt(), 0);
    QVERIFY(!scene.cleared.isEmpty());
    for (const QList<QVariant>& call : scene.cleared)
        QCOMPARE(call.at(0).toString(), QString("M"));
    QCOMPARE(scene.window.GetShownOutput(), 0);
}

void TestProcessorReset::aldrenWholeReset()
{
    ResetScene scene("A");
    scene.disturb(0);
    // Moves the setting off its reset value first; otherwise the "OFF" expected below, in the
    // model and on the button, would prove nothing.
    scene.settings(0)->SetDelayIntegration("All Pass");
    scene.resetWhole(0);

    const ZynOutputChannelSettings* s = scene.settings(0);
    QCOMPARE(s->GetHighPassFilter(), QString("2nd Order"));
    QCOMPARE(s->GetHighPassFrequency(), 40.0f);
    QVERIFY(!s->GetHighPassEnabled());
    QCOMPARE(s->GetLowPassFilter(), QString("Low Pass"));
    QCOMPARE(s->GetLowPassFrequency(), 160.0f);
    QVERIFY(!s->GetLowPassEnabled());
    QCOMPARE(s->GetDelayIntegration(), QString("OFF"));
    QCOMPARE(s->GetAtmosCorrectionDistance(), 0.0f);
    QCOMPARE(s->GetAtmosCorrectionGainFactor(), QString("10%"));
    QVERIFY(!s->GetAtmosCorrectionEnabled());
    QVERIFY(s->GetDiPolarity());
    QCOMPARE(scene.window.ui->call_CS_DelayIntegration->text(), QString("OFF"));
    QVERIFY(!scene.window.ui->call_CS_DelayIntegration->isChecked());

    const ZynOutputChannel* o = scene.output(0);
    QVERIFY(o->GetParametricEnabled() && o->GetShapingEnabled() && o->GetEqualizationEnabled());
    QVERIFY(!o->GetAllPassFlagEnabled());
    QVERIFY(o->GetDelayIntApfFlagEnabled());
    const ZynAllPassSettings* bank = o->GetDelayIntegration();
    const QVector<float>& factory = DelayIntegrationDefaultFrequencies();
    // Pins the length of the factory list, so the loop below cannot pass by running over an empty
    // or shortened one.
    QCOMPARE(factory.size(), 14);
    for (int band = 0; band < factory.size(); ++band) {
        // value() yields a default for an index past the end, so a bank that is too short ends in
        // a failed comparison and not in an out-of-range access.
        QCOMPARE(bank->GetFrequencies().value(band), factory[band]);
        QCOMPARE(bank->GetQPoints().value(band), 1.0f);
    }
    QVERIFY(!bank->GetEnabled().contains(true));
    const ZynShapingSettings* shaping = o->GetShaping();
    QCOMPARE(shaping->GetCornerFrequencies(), (QList<float> { 62, 250, 1000, 4000 }));
    QCOMPARE(shaping->GetSlopes(), (QList<QString> { "12 dB/oct", "12 dB/oct", "12 dB/oct", "12 dB/oct" }));
    // This shows that none of the disturbed gains of 4 is left; it does not state what the gains
    // are now.
    QVERIFY(!shaping->GetBandGains().contains(4.0f));
    const ZynLowMidBeamSettings* lowMid = o->GetLowMid();
    QCOMPARE(lowMid->GetFrequency(), 400.0f);
    QCOMPARE(lowMid->GetQ(), 0.64f);
    QVERIFY(!lowMid->GetEnabled());
    QCOMPARE(scene.window.ui->LMBCFreq->value(), 400.0);
    // The shown controls and the overview row follow the model.
    QCOMPARE(scene.window.ui->call_CS_HighPassFrequency->value(), 40.0);
    QCOMPARE(scene.access.gainSpinBoxes()[0]->value(), 0.0);
    QCOMPARE(scene.access.delaySpinBoxes()[0]->value(), 0.0);
}

void TestProcessorReset::sectionResets()
{
    ResetScene scene("E");
    scene.disturb(0);
    ZynParametricEqSettings* parametric = scene.output(0)->GetParametric();
    // disturb() does not touch the parametric bands, so they are moved off their defaults here:
    // gain 5 and switched off, against the expected 0 and on.
    for (int band = 0; band < parametric->GetBandCount(); ++band) {
        parametric->SetBandGain(band, 5.0f);
        parametric->SetBandEnabled(band, false);
    }
    scene.updated.clear();
    scene.cleared.clear();

    QVERIFY(scene.resetTab("Parametric"));
    QVERIFY(scene.output(0)->GetParametricEnabled());
    QVERIFY(parametric->GetSelectAllEnabled());
    const QVector<float> defaults = scene.access.defaultParametricFrequencies();
    // The list of defaults sets how many bands are checked. When it is empty the loop does
    // nothing, and the fixed frequencies after it are skipped too.
    for (int band = 0; band < defaults.size(); ++band) {
        QCOMPARE(parametric->GetBandFrequencies().value(band), defaults[band]);
        QCOMPARE(parametric->GetBandGains().value(band), 0.0f);
        QCOMPARE(parametric->GetBandwidths().value(band), 1.0f);
        QVERIFY(parametric->GetBandEnabled().value(band));
    }
    if (!defaults.isEmpty())
        QCOMPARE(parametric->GetBandFrequencies().mid(0, 5), (QVector<float> { 32, 63, 125, 250, 500 }));
    // Only the parametric block: the filters keep the disturbed values.
    QCOMPARE(scene.settings(0)->GetHighPassFrequency(), 120.0f);
    QVERIFY(scene.output(0)->GetAllPassFlagEnabled());
    // No output-settings report, but the map of the changed output goes.
    QCOMPARE(scene.updated.count(), 0);
    QVERIFY(!scene.cleared.isEmpty());

    // A title the map does not know resets the whole shown output.
    QCOMPARE(scene.window.ui->secondwidgetTabs_2->tabText(99), QString());
    // Index 99 lies past the last tab, where the title is an empty string, and the whole-channel
    // flag is off. The whole reset seen below can therefore only come from the unknown title.
    scene.access.resetWholeChannel() = false;
    scene.access.resetTabIndex() = 99;
    scene.window.ResetButtonClicked();
    QCOMPARE(scene.settings(0)->GetHighPassFrequency(), 40.0f);
    // The section reset left this spy empty, so these four reports belong to the second reset
    // alone.
    QCOMPARE(scene.updatedKinds(), (QList<int> { 3, 2, 1, 0 }));
}

void TestProcessorReset::wholeResetOfAnotherRow()
{
    ResetScene scene("A");
    scene.access.showOutput(1, false);
    scene.disturb(1);
    scene.disturb(4);
    // The controls show output 2 as disturbed.
    scene.access.showOutput(1, false);

    // Resets index 4 while index 1 is shown with its disturbed values. Output 1 has to keep -6 and
    // 120, so the reset may neither act on the shown output nor carry values of the shown controls
    // across. Afterwards the window and the map both point at 4.
    scene.resetWhole(4);
    QCOMPARE(scene.settings(1)->GetGain(), -6.0f);
    QCOMPARE(scene.settings(1)->GetHighPassFrequency(), 120.0f);
    QCOMPARE(scene.settings(1)->GetDelayUnit(), QString("feet"));
    QVERIFY(!scene.output(1)->GetEqualizationEnabled());
    QCOMPARE(scene.settings(4)->GetGain(), 0.0f);
    QCOMPARE(scene.settings(4)->GetHighPassFrequency(), 40.0f);
    QVERIFY(scene.output(4)->GetEqualizationEnabled());
    QCOMPARE(scene.window.GetShownOutput(), 4);
    QCOMPARE(scene.access.device()->GetOutputMap()->GetSelectedOutput(), 4);
    // The spy was not cleared in this test, so the check covers every report since the window was
    // built, not just those of the reset.
    for (const QList<QVariant>& call : scene.updated)
        QCOMPARE(call.at(2).toInt(), 4);
}

void TestProcessorReset::productIntResetLeavesTheArray()
{
    ResetScene scene("O");
    ZynArrayCorrectionTab* tab = scene.access.arrayCorrectionTab();
    // Entries 0 and 3 share the value 2, so the test can tell taking out one output from clearing
    // everything assigned to 2. They are written directly and the spy is created afterwards, so it
    // counts only what the reset emits.
    tab->m_outputAssignments[0] = 2;
    tab->m_outputAssignments[3] = 2;
    QSignalSpy assignments(tab, &ZynArrayCorrectionTab::arrayAssignmentChanged);

    QVERIFY(scene.resetTab("Product Int (APF)"));
    QCOMPARE(tab->m_outputAssignments[0], -1);
    QCOMPARE(tab->m_outputAssignments[3], 2);
    QCOMPARE(assignments.count(), 1);
    // The signal carries the former value 2, then the output index 0, then false for the removal.
    // The entry itself becomes -1, which stands for no assignment.
    QCOMPARE(assignments.at(0), (QList<QVariant> { 2, 0, false }));

    // An output in no row: nothing to take out.
    assignments.clear();
    QVERIFY(scene.resetTab("Product Int (APF)"));
    QCOMPARE(assignments.count(), 0);
}

void TestProcessorReset::switchOnlyResetMarksTheProject()
{
    ResetScene scene("A");
    // The switch is turned on in the model, the output is shown again, and only then is the
    // modified flag cleared. In any other order the setup could set the flag that the last check
    // wants to see coming from the reset.
    scene.output(0)->SetAllPassFlagEnabled(true);
    scene.access.showOutput(0, false);
    const QList<float> bank = scene.output(0)->GetDelayIntegration()->GetFrequencies();
    scene.project->SetModified(false);

    QVERIFY(scene.resetTab("All Pass"));
    QVERIFY(!scene.output(0)->GetAllPassFlagEnabled());
    QVERIFY(scene.output(0)->GetEqualizationEnabled());
    const ZynAllPassSettings* bands = scene.output(0)->GetAllPass();
    QCOMPARE(bands->GetFrequencies().mid(0, 3), (QList<float> { 32, 64, 128 }));
    QCOMPARE(bands->GetQPoints().mid(0, 3), (QList<float> { 1, 1, 1 }));
    QVERIFY(!bands->GetEnabled().mid(0, 4).contains(true));
    // All Pass and delay integration are separate banks of the same output; resetting the first
    // must leave the frequencies of the second as they were.
    QCOMPARE(scene.output(0)->GetDelayIntegration()->GetFrequencies(), bank);
    QVERIFY(scene.project->IsModified());
}

void TestProcessorReset::withoutProcessorNothingHappens()
{
    ProcessorWindowFixture fixture;
    // A project without processors, so the handler has no device to work on. It has to return
    // before it emits a report or marks the project, even though a whole reset is requested.
    ZynProject* project = fixture.CreateProject();
    ZynProcessorSettings window;
    ProcessorWindowAccess access(window);
    QSignalSpy updated(&window, &ZynProcessorSettings::processorUpdated);
    project->SetModified(false);
    access.resetWholeChannel() = true;
    window.ResetButtonClicked();
    QCOMPARE(updated.count(), 0);
    QVERIFY(!project->IsModified());
}

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestProcessorReset)
#include "tst_processorreset.moc"
