// The channel and EQ clipboards of the processor window: what a paste
// writes, how filter types move between processor families, the question
// about incompatible parts and a copy whose processor has gone.
#include "ProcessorWindowFixture.h"

#include "dialogs/processors/ZynChannelClipboardOptions.h"
#include "dialogs/processors/ZynPlotClipboardOptions.h"
#include "processors/model/ZynAllPassSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/model/ZynParametricEqSettings.h"
#include "processors/model/ZynShapingSettings.h"

#include "ui_ZynChannelClipboardOptions.h"
#include "ui_ZynPlotClipboardOptions.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Copies channels, EQs and filters between the outputs of four processors and checks what a paste
// leaves in the target, the project and the dialogs. A test prepares a source output, runs a copy
// slot through a simulated context menu, then runs a paste slot on another output. The clipboards
// follow the live source instead of storing its values, so edits made after the copy count and a
// removed source empties them. Parts that do not fit the target raise one fixed question, answered
// by a reply set on the fixture and counted from its recorded messages.
const QString kQuestion = QStringLiteral("Incompatible filters will not be copied. Do you wish to proceed?");

using CopySlot = void (ZynProcessorSettings::*)();

// A and B are two models of one family, M and O belong to two others, which gives the tests both
// matching and foreign targets. Member order matters: the project is made by the fixture and the
// access object refers to the window, and destruction runs in reverse, so the window goes before
// the fixture.
struct ClipboardScene
{
    ProcessorWindowFixture fixture;
    // Each pair holds the device type and the short name under which the tests look the processor
    // up.
    ZynProject* project = fixture.CreateProject(
        { { "ALDREN 816", "A" }, { "Marrick 616", "M" }, { "Ostrel 616", "O" }, { "ALDREN 408", "B" } });
    ZynProcessorSettings window;
    ProcessorWindowAccess access { window };

    ClipboardScene()
    {
        // The window keeps its own list of processors beside the project's, so creating the
        // project is not enough for SelectProcessor to find them. Removal takes two calls for the
        // same reason.
        for (const char* name : { "A", "M", "O", "B" })
            window.AddProcessor(name, false);
    }
    // Of the active project.
    ZynDeviceConfigurationSettings* device(const QString& name) const
    {
        // The lookup is repeated on every call and follows the active project. Once a test makes a
        // second project active, "A" can no longer be reached this way, while "Z" can.
        return ZynProjectManager::GetInstance()->GetActiveProject()->GetSignalProcessor(name);
    }
    ZynOutputChannel* output(const QString& name, int index) const
    {
        return device(name)->GetOutputMap()->FindChannel(index);
    }
    ZynOutputChannelSettings* settings(const QString& name, int index) const
    {
        return output(name, index)->GetSettings();
    }
    // What the context menu of an output does before either dialog opens.
    void openContextMenu(const QString& name, int index)
    {
        // A failed QVERIFY returns from this helper only. The test is marked as failed, but copy()
        // and paste() still go on to run their slot.
        QVERIFY(window.SelectProcessor(name));
        // The index is zero-based, unlike the numbers shown to the user: index 4 appears as "5" in
        // the dialog.
        access.contextOutput() = index;
        access.contextProcessorType() = device(name)->GetDeviceType();
        // Clearing this flag lets the next paste ask again. channelPasteFilterQuestion depends on
        // it when its count goes from 1 after the first paste to 2 after the second.
        access.incompatibleFiltersWarned() = false;
    }
    void copy(const QString& name, int index, CopySlot slot)
    {
        // The slots take no arguments and read their output from the context menu state, so that
        // state has to be set first. This helper and paste() do the same two steps; only the slot
        // passed in makes it a copy or a paste.
        openContextMenu(name, index);
        (window.*slot)();
    }
    void paste(const QString& name, int index, CopySlot slot)
    {
        openContextMenu(name, index);
        (window.*slot)();
    }
    // Counts recorded messages whose text equals the question exactly. The number grows over the
    // life of a scene until a test clears the messages, so later checks expect a running total.
    int questions() const { return int(fixture.messages.texts().count(kQuestion)); }
};

// A deep copy of a processor's configuration, to compare against later.
std::unique_ptr<ZynDeviceConfigurationSettings> snapshot(const ZynDeviceConfigurationSettings* device)
{
    // An independent object is needed because the pointer from device() follows every edit;
    // comparing that pointer with itself would never show a difference.
    auto copy = std::make_unique<ZynDeviceConfigurationSettings>();
    copy->CopySettingsFrom(device);
    return copy;
}

} // namespace

// QtTest runs each private slot as a test, initTestCase first, and feeds
// filterTypesBetweenFamilies once per row of its _data slot. Every test builds its own scene, so
// no clipboard or message carries over from one to the next.
class TestProcessorClipboard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void pasteReadsTheSourceAtPasteTime();
    void vanishedSourcePastesNothing();
    void filterTypesBetweenFamilies_data();
    void filterTypesBetweenFamilies();
    void outputEqAcrossFamilies();
    void channelPasteFilterQuestion();
    void channelPasteShapingQuestionWritesNothing();
    void eachClipboardKeepsItsFamily();
    void eqDialogFollowsTheFamily();
};

void TestProcessorClipboard::initTestCase()
{
    // When this check fails, QtTest skips all the test functions, since none of them can work
    // without the prepared environment.
    QVERIFY(ProcessorWindowFixture::Prepare());
}

void TestProcessorClipboard::pasteReadsTheSourceAtPasteTime()
{
    ClipboardScene scene;
    scene.copy("A", 0, &ZynProcessorSettings::parEqCopyButtonClicked);
    QPushButton* paste = scene.access.plotClipboardDialog()->ui->pasteButton;
    QVERIFY(paste->isEnabled());
    QCOMPARE(paste->text(), QString("Paste Output Parametric EQ"));

    // The source is edited only after the copy. Values stored at copy time would therefore differ
    // from those compared below.
    ZynParametricEqSettings* source = scene.output("A", 0)->GetParametric();
    // Gives every band its own gain, -4.5 for band 0, -3.5 for band 1 and so on, so a shifted or
    // partial paste cannot compare equal.
    for (int band = 0; band < source->GetBandCount(); ++band)
        source->SetBandGain(band, float(band) - 4.5f);
    scene.output("A", 0)->SetParametricEnabled(false);
    // The edits above may have marked the project. Clearing the mark here makes the later
    // IsModified check speak for the paste alone.
    scene.project->SetModified(false);
    scene.paste("A", 1, &ZynProcessorSettings::EqPasteButtonClicked);
    QCOMPARE(scene.output("A", 1)->GetParametric()->GetBandGains(), source->GetBandGains());
    QVERIFY(!scene.output("A", 1)->GetParametricEnabled());
    QVERIFY(scene.project->IsModified());
    // The paste also brings its target into view: output 1, not the source output 0.
    QCOMPARE(scene.window.GetShownOutput(), 1);
}

void TestProcessorClipboard::vanishedSourcePastesNothing()
{
    ClipboardScene scene;
    scene.copy("B", 0, &ZynProcessorSettings::ChannelCopyButtonClicked);
    scene.copy("B", 0, &ZynProcessorSettings::parEqCopyButtonClicked);
    QCOMPARE(
        scene.access.channelClipboardDialog()->ui->pasteButton->text(), QString("Paste Output Channel 1"));
    // Makes B differ from the outputs of A after both copies, so a paste that still reached the
    // old source would show up in the snapshot comparison.
    scene.settings("B", 0)->SetGain(-9.0f);
    scene.output("B", 0)->GetParametric()->SetBandGain(0, 7.0f);

    // The processor goes, as the main window removes it.
    QVERIFY(scene.window.RemoveProcessor("B"));
    // The window lets go of the processor first and the project removes it second. After both
    // steps neither clipboard may still point at it.
    scene.project->RemoveSignalProcessor("B");
    QVERIFY(!scene.access.channelClipboard());
    QVERIFY(!scene.access.eqClipboard());
    // Sets the context once for the dialog and for both paste slots below, which are called
    // directly. Going through paste() would select the processor again after the snapshot was
    // taken.
    scene.openContextMenu("A", 1);
    scene.window.showEQCopyPasteDialog();
    QVERIFY(!scene.access.plotClipboardDialog()->ui->pasteButton->isEnabled());
    scene.access.plotClipboardDialog()->close();

    // Taken after the selection, so that only the two pastes lie between the snapshot and the
    // comparison.
    const auto before = snapshot(scene.device("A"));
    scene.window.EqPasteButtonClicked();
    scene.window.ChannelPasteButtonClicked();
    QVERIFY(!scene.device("A")->IsDifferentFrom(before.get()));

    // A copy in one project pastes into another until its project closes.
    scene.copy("A", 0, &ZynProcessorSettings::parEqCopyButtonClicked);
    // Edited after the copy again, this time to show that the live link also holds across
    // projects: 5.5 has to arrive in Z.
    scene.output("A", 0)->GetParametric()->SetBandGain(2, 5.5f);
    ZynProject* second = scene.fixture.CreateProject({ { "ALDREN 816", "Z" } });
    QVERIFY(second && second != scene.project);
    scene.window.AddProcessor("Z", true);
    // The helper finds Z through the active project, so this line also relies on the new project
    // having become the active one.
    scene.paste("Z", 3, &ZynProcessorSettings::EqPasteButtonClicked);
    // Reads from the second project directly. value(2) yields 0 for a list that is too short, so a
    // missing band fails the comparison instead of stopping the program.
    QCOMPARE(second->GetSignalProcessor("Z")
                 ->GetOutputMap()
                 ->FindChannel(3)
                 ->GetParametric()
                 ->GetBandGains()
                 .value(2),
        5.5f);
    QVERIFY(scene.access.eqClipboard());

    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    // The first project has to be active before it is closed, because CloseProject is called
    // without a name. The next check confirms that index 1 is that project at this point.
    QVERIFY(manager->SetActiveProject(1));
    QCOMPARE(manager->GetActiveProject(), scene.project);
    // Dropped before the close so that the scene holds no pointer to a project that is about to
    // go.
    scene.project = nullptr;
    manager->CloseProject(QString(), false);
    QCOMPARE(manager->GetProjectCount(), 1);
    QVERIFY(!scene.access.eqClipboard());
    scene.window.showEQCopyPasteDialog();
    QVERIFY(!scene.access.plotClipboardDialog()->ui->pasteButton->isEnabled());
}

void TestProcessorClipboard::filterTypesBetweenFamilies_data()
{
    // The source filter always runs at 80 Hz, while the target starts at 30 Hz and 5000 Hz. An 80
    // in either frequency column therefore marks the slot that received the filter, and a row
    // without an 80 expects both slots untouched.
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("highPassCopy");
    QTest::addColumn<QString>("copiedType");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("highPassAfter");
    QTest::addColumn<float>("highPassFrequencyAfter");
    QTest::addColumn<QString>("lowPassAfter");
    QTest::addColumn<float>("lowPassFrequencyAfter");
    QTest::addColumn<int>("questions");

    // The target starts at HP "Butterworth 24 dB/oct" 30 Hz, LP "Low Pass" 5000 Hz.
    QTest::newRow("ALDREN HP 2nd Order into Marrick low-pass slot")
        << "A" << true << "2nd Order"
        << "M"
        << "Butterworth 24 dB/oct" << 30.0f << "2nd Order High Pass" << 80.0f << 0;
    // The source keeps this high pass in its low-pass slot, so it is copied with highPassCopy
    // false. It lands in the high-pass slot of the target under the shorter name "Elliptical", and
    // the target's low pass stays at 5000 Hz.
    QTest::newRow("Marrick Elliptical High Pass into ALDREN high-pass slot")
        << "M" << false << "Elliptical High Pass"
        << "A"
        << "Elliptical" << 80.0f << "Low Pass" << 5000.0f << 0;
    // No counterpart exists in the target family. The question appears once, and although the test
    // answers Yes, both slots keep their starting values.
    QTest::newRow("ALDREN HP Butterworth into Marrick: incompatible")
        << "A" << true << "Butterworth 24 dB/oct"
        << "M"
        << "Butterworth 24 dB/oct" << 30.0f << "Low Pass" << 5000.0f << 1;
    QTest::newRow("ALDREN HP Butterworth 48 into Ostrel: incompatible")
        << "A" << true << "Butterworth 48 dB/oct"
        << "O"
        << "Butterworth 24 dB/oct" << 30.0f << "Low Pass" << 5000.0f << 1;
    // Same family, so the type name passes unchanged and the filter stays in the low-pass slot;
    // only that slot moves to 80 Hz.
    QTest::newRow("ALDREN LP into ALDREN")
        << "A" << false << "Butterworth 24 dB/oct"
        << "B"
        << "Butterworth 24 dB/oct" << 30.0f << "Butterworth 24 dB/oct" << 80.0f << 0;
}

void TestProcessorClipboard::filterTypesBetweenFamilies()
{
    QFETCH(QString, from);
    QFETCH(bool, highPassCopy);
    QFETCH(QString, copiedType);
    QFETCH(QString, to);
    ClipboardScene scene;
    ZynOutputChannelSettings* source = scene.settings(from, 2);
    if (highPassCopy) {
        source->SetHighPassFilter(copiedType);
        source->SetHighPassFrequency(80.0f);
        source->SetHighPassEnabled(true);
    } else {
        source->SetLowPassFilter(copiedType);
        source->SetLowPassFrequency(80.0f);
        source->SetLowPassEnabled(true);
    }
    // Both switches start off and both types are known, so each column checks either a real change
    // or a value that was left alone.
    ZynOutputChannelSettings* target = scene.settings(to, 5);
    target->SetHighPassFilter("Butterworth 24 dB/oct");
    target->SetHighPassFrequency(30.0f);
    target->SetHighPassEnabled(false);
    target->SetLowPassFilter("Low Pass");
    target->SetLowPassFrequency(5000.0f);
    target->SetLowPassEnabled(false);

    scene.copy(from, 2,
        highPassCopy ? &ZynProcessorSettings::HighFilterCopyButtonClicked
                     : &ZynProcessorSettings::LowFilterCopyButtonClicked);
    // Yes is set for every row, so an untouched target proves that the filter was left out and not
    // that the paste was cancelled.
    scene.fixture.messages.reply = ZYN_RESPONSE_YES;
    scene.paste(to, 5, &ZynProcessorSettings::EqPasteButtonClicked);

    // QTEST compares the value with the named column of the current row, which is why these
    // columns are not fetched at the top.
    QTEST(target->GetHighPassFilter(), "highPassAfter");
    QTEST(target->GetHighPassFrequency(), "highPassFrequencyAfter");
    QTEST(target->GetLowPassFilter(), "lowPassAfter");
    QTEST(target->GetLowPassFrequency(), "lowPassFrequencyAfter");
    QTEST(scene.questions(), "questions");
    // The copied switch travels with a converted filter.
    if (target->GetLowPassFrequency() == 80.0f)
        QVERIFY(target->GetLowPassEnabled());
    if (target->GetHighPassFrequency() == 80.0f)
        QVERIFY(target->GetHighPassEnabled());
}

void TestProcessorClipboard::outputEqAcrossFamilies()
{
    ClipboardScene scene;
    ZynOutputChannel* source = scene.output("A", 0);
    source->GetParametric()->SetBandGain(1, 6.0f);
    source->SetShapingEnabled(false);
    for (int i = 0; i < source->GetShaping()->GetBandGainCount(); ++i)
        source->GetShaping()->SetBandGain(i, -3.0f);
    // Read before the paste as the reference for shaping gains that must survive it. The source
    // gains are all -3, so a wrongly copied band is visible.
    const QList<float> targetShaping = scene.output("M", 0)->GetShaping()->GetBandGains();

    scene.copy("A", 0, &ZynProcessorSettings::OutputEqCopyButtonClicked);
    scene.fixture.messages.reply = ZYN_RESPONSE_YES;
    scene.paste("M", 0, &ZynProcessorSettings::EqPasteButtonClicked);
    // One question covers the whole EQ. After Yes the parametric bands cross over, the shaping
    // gains stay behind, and the shaping switch is still taken from the source.
    QCOMPARE(scene.questions(), 1);
    QCOMPARE(scene.output("M", 0)->GetParametric()->GetBandGains().value(1), 6.0f);
    QCOMPARE(scene.output("M", 0)->GetShaping()->GetBandGains(), targetShaping);
    QVERIFY(!scene.output("M", 0)->GetShapingEnabled());

    // All-pass bands never reach an Ostrel output; the switch does, unasked.
    ZynAllPassSettings* bands = scene.output("A", 1)->GetAllPass();
    bands->SetFrequency(0, 500.0f);
    scene.output("A", 1)->SetAllPassFlagEnabled(true);
    const QList<float> ostrelBands = scene.output("O", 1)->GetAllPass()->GetFrequencies();
    // Drops the question from the first half so that the zero expected below counts only the
    // all-pass paste.
    scene.fixture.messages.messages.clear();
    scene.copy("A", 1, &ZynProcessorSettings::AllPassCopyButtonClicked);
    scene.paste("O", 1, &ZynProcessorSettings::EqPasteButtonClicked);
    QCOMPARE(scene.questions(), 0);
    QCOMPARE(scene.output("O", 1)->GetAllPass()->GetFrequencies(), ostrelBands);
    QVERIFY(scene.output("O", 1)->GetAllPassFlagEnabled());
}

void TestProcessorClipboard::channelPasteFilterQuestion()
{
    ClipboardScene scene;
    ZynOutputChannelSettings* source = scene.settings("A", 0);
    source->SetHighPassFilter("Elliptical");
    source->SetLowPassFilter("Low Pass");
    source->SetGain(-4.0f);
    source->SetDelay(3.5f);
    source->SetMuted(true);
    source->SetPolarity(false);
    source->SetLabel("Source");
    scene.output("A", 0)->GetParametric()->SetBandGain(0, 2.0f);
    scene.copy("A", 0, &ZynProcessorSettings::ChannelCopyButtonClicked);
    const QString lowPass = scene.settings("M", 2)->GetLowPassFilter();

    // No: nothing written, the dialog closed.
    scene.openContextMenu("M", 2);
    // The menu step and the paste slot are called separately here to fit the snapshot, the visible
    // dialog and the signal spy between them.
    const auto before = snapshot(scene.device("M"));
    scene.fixture.messages.reply = ZYN_RESPONSE_NO;
    scene.access.channelClipboardDialog()->show();
    QSignalSpy updated(&scene.window, &ZynProcessorSettings::processorUpdated);
    scene.window.ChannelPasteButtonClicked();
    QCOMPARE(scene.questions(), 1);
    QVERIFY(!scene.device("M")->IsDifferentFrom(before.get()));
    QVERIFY(!scene.access.channelClipboardDialog()->isVisible());
    QCOMPARE(updated.count(), 0);

    // Yes: everything but the filters, the label stays.
    scene.fixture.messages.reply = ZYN_RESPONSE_YES;
    scene.paste("M", 2, &ZynProcessorSettings::ChannelPasteButtonClicked);
    // A running total: one question per paste, even though both the filters and the shaping are
    // foreign to this target.
    QCOMPARE(scene.questions(), 2);
    const ZynOutputChannelSettings* target = scene.settings("M", 2);
    QCOMPARE(target->GetLowPassFilter(), lowPass);
    QCOMPARE(target->GetGain(), -4.0f);
    QCOMPARE(target->GetDelay(), 3.5f);
    QVERIFY(target->GetMuted());
    QVERIFY(!target->GetPolarity());
    QVERIFY(target->GetLabel() != QLatin1String("Source"));
    QCOMPARE(scene.output("M", 2)->GetParametric()->GetBandGains().value(0), 2.0f);
    // The spy has been listening since before the declined paste, which sent nothing, so all
    // recorded calls belong to the accepted one. Their kinds must come in exactly this order, and
    // each must name output 2.
    QList<int> kinds;
    for (const QList<QVariant>& call : updated) {
        kinds << call.at(1).value<ZYN_CHANNEL_SETTINGS>();
        QCOMPARE(call.at(2).toInt(), 2);
    }
    QCOMPARE(kinds, (QList<int> { 3, 2, 1, 0 }));
    // The overview row shows the pasted values.
    QCOMPARE(scene.access.gainSpinBoxes()[2]->value(), -4.0);
    QVERIFY(scene.access.muteButtons()[2]->isChecked());
}

void TestProcessorClipboard::channelPasteShapingQuestionWritesNothing()
{
    ClipboardScene scene;
    ZynOutputChannelSettings* source = scene.settings("A", 0);
    source->SetHighPassFilter("2nd Order");
    source->SetHighPassFrequency(90.0f);
    source->SetLowPassFilter("Butterworth 24 dB/oct");
    source->SetGain(-4.0f);
    scene.copy("A", 0, &ZynProcessorSettings::ChannelCopyButtonClicked);

    // The filters convert; the shaping does not, and a No stops before any write.
    scene.openContextMenu("M", 1);
    // Checks that the questions come before the first write: the filters alone could have been
    // converted, yet the declined paste must leave M as it was.
    const auto before = snapshot(scene.device("M"));
    scene.fixture.messages.reply = ZYN_RESPONSE_NO;
    scene.window.ChannelPasteButtonClicked();
    QCOMPARE(scene.questions(), 1);
    QVERIFY(!scene.device("M")->IsDifferentFrom(before.get()));

    scene.fixture.messages.reply = ZYN_RESPONSE_YES;
    scene.paste("M", 1, &ZynProcessorSettings::ChannelPasteButtonClicked);
    // The high pass of the source ends in the low-pass slot under its converted name with its 90
    // Hz. The source's own low pass does not take that place.
    QCOMPARE(scene.settings("M", 1)->GetLowPassFilter(), QString("2nd Order High Pass"));
    QCOMPARE(scene.settings("M", 1)->GetLowPassFrequency(), 90.0f);
    QCOMPARE(scene.settings("M", 1)->GetGain(), -4.0f);
}

void TestProcessorClipboard::eachClipboardKeepsItsFamily()
{
    ClipboardScene scene;
    ZynShapingSettings* shaping = scene.output("A", 0)->GetShaping();
    shaping->SetBandGain(0, 2.5f);
    scene.copy("A", 0, &ZynProcessorSettings::ShapingEqCopyButtonClicked);
    QCOMPARE(
        scene.access.plotClipboardDialog()->ui->pasteButton->text(), QString("Paste Output Velform Filter"));
    // A later channel copy from a Marrick output changes nothing for the EQ paste.
    scene.copy("M", 0, &ZynProcessorSettings::ChannelCopyButtonClicked);
    // The channel copy from M lies between the EQ copy from A and this paste into B. If both
    // clipboards shared one source family, A's shaping would be judged as coming from M.
    scene.paste("B", 3, &ZynProcessorSettings::EqPasteButtonClicked);
    QCOMPARE(scene.questions(), 0);
    QCOMPARE(scene.output("B", 3)->GetShaping()->GetBandGains(), shaping->GetBandGains());
}

void TestProcessorClipboard::eqDialogFollowsTheFamily()
{
    ClipboardScene scene;
    ZynPlotClipboardOptions* dialog = scene.access.plotClipboardDialog();
    scene.settings("M", 4)->SetLabel("Fill");
    scene.openContextMenu("M", 4);
    scene.window.showEQCopyPasteDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->ui->pasteButton->isEnabled());
    // isHidden reports an explicit hide of the widget itself, so it does not depend on whether the
    // dialog is open. This family has a single filter button, relabelled for both directions.
    QVERIFY(dialog->ui->CopyHighFilter->isHidden());
    QCOMPARE(dialog->ui->CopyShapingEq->text(), QString("Copy Output Clarivex EQ"));
    QCOMPARE(dialog->ui->CopyLowFilter->text(), QString("Copy High/Low Pass Filter"));
    QCOMPARE(dialog->ui->OutputChannelLabel->text(), QString("Fill"));
    QCOMPARE(dialog->ui->SettingLabel->text(), QString("5"));
    QCOMPARE(dialog->ui->SigProcLabel->text(), QString("M"));
    dialog->close();

    // An all-pass copy cannot be pasted on an Ostrel output.
    scene.copy("A", 0, &ZynProcessorSettings::AllPassCopyButtonClicked);
    scene.openContextMenu("O", 0);
    scene.window.showEQCopyPasteDialog();
    QVERIFY(!dialog->ui->CopyHighFilter->isHidden());
    QVERIFY(dialog->ui->CopyAllPass->isHidden());
    QCOMPARE(dialog->ui->CopyShapingEq->text(), QString("Copy Output Velform EQ"));
    QVERIFY(!dialog->ui->pasteButton->isEnabled());
    dialog->close();
    // The same all-pass copy becomes available again on B, so the disabled button on O came from
    // the target family and not from an empty clipboard.
    scene.openContextMenu("B", 0);
    scene.window.showEQCopyPasteDialog();
    QVERIFY(dialog->ui->pasteButton->isEnabled());
    dialog->close();
}

// The Q_OBJECT class is defined in this source file, so its generated moc code has to be included
// here, after the class.
QTEST_MAIN(TestProcessorClipboard)
#include "tst_processorclipboard.moc"
