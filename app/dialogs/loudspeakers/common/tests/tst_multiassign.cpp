// The two multi-assign dialogs driven through their real combo boxes, radio
// buttons and buttons, run through the dialog-runner seam.
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynMultiProcessorDialog.h"
#include "dialogs/loudspeakers/common/ZynMultiSplayDialog.h"
#include "panels/tests/fixtures/PanelProjectFixture.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// findChild gives null when no child has both this type and this object name, and the tests use
// the result at once, so each name must match the dialog's widget exactly.
template <typename T> T* Child(QWidget& dialog, const char* name)
{
    return dialog.findChild<T*>(QString::fromLatin1(name));
}

QComboBox* Combo(QWidget& dialog, const char* name)
{
    return Child<QComboBox>(dialog, name);
}

// Keeps the list order, so a comparison with the result checks the order of the items as well as
// their texts.
QStringList Texts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Picks an item as the user does, with the keyboard (emits `activated`).
void Choose(QComboBox* combo, int index)
{
    // Home brings the combo to item 0 first, so the number of Down presses equals the wanted index
    // whatever was current before. The dialog also reacts to each item passed: index 2 is reached
    // over 0 and 1.
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    // A failed check here marks the test as failed but returns from this helper alone; the calling
    // test goes on. An index past the end stops at the last item and is reported here.
    QCOMPARE(combo->currentIndex(), index);
}

// Both ends are included and the direction follows from their order: Range(1, 3) gives 1, 2, 3 and
// Range(5, 1) gives 5, 4, 3, 2, 1. Equal ends give one number.
std::vector<int> Range(int from, int to)
{
    std::vector<int> numbers;
    for (int n = from; from <= to ? n <= to : n >= to; n += from <= to ? 1 : -1)
        numbers.push_back(n);
    return numbers;
}

// A processor with exactly `count` outputs labelled out1, out2, ...
ZynDeviceConfigurationSettings* AddProcessor(ZynProject* project, const QString& name, int count)
{
    ZynDeviceConfigurationSettings* processor = project->AddSignalProcessor("Marrick 408", name);
    // Null goes back to the caller, where QVERIFY around the call ends the test before the dialog
    // is built.
    if (!processor)
        return nullptr;
    QMap<int, ZynOutputChannel*> kept;
    // A copy of the map, so the loop does not depend on the one that SetChannels replaces at the
    // end.
    const QMap<int, ZynOutputChannel*> all = processor->GetOutputMap()->GetChannels();
    // QMap runs in ascending key order, so the channels with the lowest keys are kept. A device
    // with fewer than `count` channels keeps what it has.
    for (auto it = all.begin(); it != all.end() && kept.size() < count; ++it) {
        // The size is read before the insert, so numbering starts at 1: the first label for "Amp"
        // is "Amp out1".
        it.value()->GetSettings()->SetLabel(QStringLiteral("%1 out%2").arg(name).arg(kept.size() + 1));
        kept.insert(it.key(), it.value());
    }
    processor->GetOutputMap()->SetChannels(kept);
    return processor;
}

// Takes one column out of the assignments in run order. Position i here and position i in Elements
// belong to the same assignment.
QList<QString> Channels(const std::vector<ZynProcessorAssignment>& assignments)
{
    QList<QString> channels;
    for (const ZynProcessorAssignment& a : assignments)
        channels << a.outputChannelName;
    return channels;
}

QList<int> Elements(const std::vector<ZynProcessorAssignment>& assignments)
{
    QList<int> elements;
    for (const ZynProcessorAssignment& a : assignments)
        elements << a.element;
    return elements;
}
} // namespace

// QtTest calls the private slots by itself: initTestCase once at the start, cleanup after each
// test, and the others in the order declared. Each test builds its own dialog, so no choice
// carries over.
class TestMultiAssign : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void splayForm();
    void splayRuns();
    void splayFallingList();
    void splayFallingListUntilStart();
    void splayAcceptAndCancelThroughRunner();
    void processorForm();
    void processorUntilLists();
    void processorAssignments();
    void processorChangeKeepsUntil();
    void processorEmptyListsGivePlaceholders();
    void processorFallingListUntilStart();
};

// If this check fails, QtTest runs none of the test functions.
void TestMultiAssign::initTestCase()
{
    QVERIFY(PreparePanelServices());
}

// The handler is static and would outlive the test that set it. One of them captures a local
// counter by reference, and a failed check leaves a test early, so the reset belongs here and not
// at the end of a test.
void TestMultiAssign::cleanup()
{
    ZynDialogRunner::setHandlerForTesting({});
}

void TestMultiAssign::splayForm()
{
    ZynMultiSplayDialog dialog;
    QCOMPARE(dialog.objectName(), QString("ZynMultiSplayDialog"));
    QCOMPARE(dialog.windowTitle(), QString("Multi-Assign System Angles"));
    QCOMPARE(dialog.size(), QSize(408, 142));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(Child<QLabel>(dialog, "label")->text(), QString("Start at element"));
    QCOMPARE(Combo(dialog, "startCombo")->minimumSize(), QSize(80, 28));
    QCOMPARE(Combo(dialog, "startCombo")->maximumSize(), QSize(80, 28));

    // Whole angles show no decimals, a fraction keeps its own and the sign stays: "0", "-2.5" and
    // "10", each followed by the degree sign.
    dialog.setAngles({ 0, -2.5, 10 });
    QCOMPARE(Texts(Combo(dialog, "angleCombo")),
        (QStringList {
            QString("0") + QChar(0x00B0), QString("-2.5") + QChar(0x00B0), QString("10") + QChar(0x00B0) }));
    Choose(Combo(dialog, "angleCombo"), 1);
    // The angle comes back as a number, without the degree sign the item shows.
    QCOMPARE(dialog.selectedAngle(), -2.5);
}

// Elements 1 to 5 from element 3: until 3, 4, 5 with 3 proposed; a later
// start keeps the until element while it is offered, else falls back.
void TestMultiAssign::splayRuns()
{
    ZynMultiSplayDialog dialog;
    dialog.setElements(Range(1, 5), 3);
    QComboBox* start = Combo(dialog, "startCombo");
    QComboBox* until = Combo(dialog, "endCombo");
    QCOMPARE(start->currentText(), QString("3"));
    QCOMPARE(Texts(until), (QStringList { "3", "4", "5" }));
    QCOMPARE(until->currentText(), QString("3"));
    // Each until item carries its element number as data, which differs from its index: item 2 is
    // element 5.
    QCOMPARE(until->itemData(2).toInt(), 5);
    QCOMPARE(dialog.selectedElements(), (std::vector<int> { 3 }));
    Choose(until, 2);
    QCOMPARE(dialog.selectedElements(), (std::vector<int> { 3, 4, 5 }));

    // Item 1 is element 2. The start passes element 1 on the way, and until 5 is offered for both,
    // so it survives.
    Choose(start, 1);
    QCOMPARE(Texts(until), (QStringList { "2", "3", "4", "5" }));
    QCOMPARE(until->currentText(), QString("5"));
    QCOMPARE(dialog.selectedElements(), (std::vector<int> { 2, 3, 4, 5 }));
    Choose(until, 1); // 3
    // The start passes 1, 2 and 3 before it reaches 4. Until 3 is offered for those three, so the
    // last step alone drops it and falls back to the new start.
    Choose(start, 3); // 4: until 3 is gone
    QCOMPARE(until->currentText(), QString("4"));
    QCOMPARE(dialog.selectedElements(), (std::vector<int> { 4 }));

    ZynMultiSplayDialog unknown;
    // Element 9 is not in the list, so the start falls back to the first element and the run is
    // that one element.
    unknown.setElements(Range(1, 3), 9);
    QCOMPARE(Combo(unknown, "startCombo")->currentText(), QString("1"));
    QCOMPARE(unknown.selectedElements(), (std::vector<int> { 1 }));
}

void TestMultiAssign::splayFallingList()
{
    ZynMultiSplayDialog dialog;
    dialog.setElements(Range(5, 1), 4);
    // The until list holds what follows the start in list order, not the larger numbers; for start
    // 4 in 5, 4, 3, 2, 1 that is 4 down to 1.
    QCOMPARE(Texts(Combo(dialog, "endCombo")), (QStringList { "4", "3", "2", "1" }));
    Choose(Combo(dialog, "endCombo"), 2); // 2
    QCOMPARE(dialog.selectedElements(), (std::vector<int> { 4, 3, 2 }));
}

// In a falling list, until equal to start is the start element alone, as
// first filled and after choosing it again.
void TestMultiAssign::splayFallingListUntilStart()
{
    ZynMultiSplayDialog dialog;
    dialog.setElements(Range(5, 1), 4);
    QCOMPARE(Combo(dialog, "endCombo")->currentText(), QString("4"));
    QCOMPARE(dialog.selectedElements(), (std::vector<int> { 4 }));
    // Moves away to element 1 first, because pressing Home on an item that is already current
    // would change nothing and the dialog would not react.
    Choose(Combo(dialog, "endCombo"), 3); // 1
    Choose(Combo(dialog, "endCombo"), 0); // 4
    QCOMPARE(dialog.selectedElements(), (std::vector<int> { 4 }));
}

void TestMultiAssign::splayAcceptAndCancelThroughRunner()
{
    ZynMultiSplayDialog dialog;
    dialog.setElements(Range(1, 2), 1);
    int runs = 0;
    // The handler receives the dialog from ZynDialogRunner::run and returns the result code that
    // the click left in it, which run then hands back to the test.
    ZynDialogRunner::setHandlerForTesting([&runs](QDialog& shown) {
        ++runs;
        QTest::mouseClick(shown.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
        return shown.result();
    });
    QCOMPARE(ZynDialogRunner::run(dialog), int(QDialog::Accepted));
    ZynDialogRunner::setHandlerForTesting([](QDialog& shown) {
        QTest::mouseClick(shown.findChild<QPushButton*>("cancelBtn"), Qt::LeftButton);
        return shown.result();
    });
    // The same dialog was accepted just before, so this also shows that the earlier result does
    // not carry over.
    QCOMPARE(ZynDialogRunner::run(dialog), int(QDialog::Rejected));
    // Still 1, as the second handler replaced the first instead of joining it.
    QCOMPARE(runs, 1);
}

void TestMultiAssign::processorForm()
{
    ZynMultiProcessorDialog dialog;
    QCOMPARE(dialog.objectName(), QString("ZynMultiProcessorDialog"));
    QCOMPARE(dialog.windowTitle(), QString("Multi-Assign Processor Outputs"));
    QCOMPARE(dialog.size(), QSize(503, 247));
    QVERIFY(!dialog.windowFlags().testFlag(Qt::WindowContextHelpButtonHint));
    QCOMPARE(Child<QLabel>(dialog, "label")->text(), QString("Start at Element"));
    QVERIFY(Child<QRadioButton>(dialog, "oneOutputRadio")->isChecked());
    QCOMPARE(Child<QRadioButton>(dialog, "sameOutputRadio")->text(),
        QString("Assign same Output Channel to all Elements"));
}

// Eight channels from the seventh, elements 1 to 10 from 1.
void TestMultiAssign::processorUntilLists()
{
    PanelProject fixture;
    QVERIFY(AddProcessor(fixture.project(), "Amp", 8));
    // Built after the processor was added; its combo lists "Amp" without a further call.
    ZynMultiProcessorDialog dialog;
    QCOMPARE(Texts(Combo(dialog, "processorCombo")), QStringList { "Amp" });
    QCOMPARE(Combo(dialog, "channelCombo")->count(), 8);
    dialog.setElements(Range(1, 10), 1);
    QComboBox* until = Combo(dialog, "endCombo");
    // With one output for each element, eight channels serve eight of the ten elements, and the
    // last one that can be served is proposed.
    QCOMPARE(until->count(), 8);
    QCOMPARE(until->currentText(), QString("8"));

    Choose(Combo(dialog, "channelCombo"), 6);
    QCOMPARE(Texts(until), (QStringList { "1", "2" }));
    // From out7 two channels are left, so until 8 is no longer offered. This dialog then falls
    // back to the last element offered, while the splay dialog falls back to the start.
    QCOMPARE(until->currentText(), QString("2"));
    Child<QRadioButton>(dialog, "twoOutputRadio")->click();
    // Two channels with two elements each reach element 4. Until 2 is still offered and stays,
    // although the list has grown.
    QCOMPARE(Texts(until), (QStringList { "1", "2", "3", "4" }));
    QCOMPARE(until->currentText(), QString("2"));
    Child<QRadioButton>(dialog, "sameOutputRadio")->click();
    // One shared channel sets no limit, so the whole element list is offered.
    QCOMPARE(until->count(), 10);
    QCOMPARE(until->currentText(), QString("2"));
    QCOMPARE(Channels(dialog.assignments()), (QList<QString> { "Amp out7", "Amp out7" }));
}

void TestMultiAssign::processorAssignments()
{
    PanelProject fixture;
    QVERIFY(AddProcessor(fixture.project(), "Amp", 8));
    ZynMultiProcessorDialog dialog;
    dialog.setElements(Range(1, 4), 1);
    Choose(Combo(dialog, "channelCombo"), 6);
    Child<QRadioButton>(dialog, "twoOutputRadio")->click();
    Choose(Combo(dialog, "endCombo"), 3);
    const std::vector<ZynProcessorAssignment> two = dialog.assignments();
    QCOMPARE(Elements(two), (QList<int> { 1, 2, 3, 4 }));
    // The channel moves on after every second element: 1 and 2 take out7, 3 and 4 take out8.
    QCOMPARE(Channels(two), (QList<QString> { "Amp out7", "Amp out7", "Amp out8", "Amp out8" }));
    QCOMPARE(two.front().processorName, QString("Amp"));

    Child<QRadioButton>(dialog, "oneOutputRadio")->click();
    // Back to one output each, two channels reach element 2; until 4 is gone, so the run is cut to
    // elements 1 and 2.
    QCOMPARE(Channels(dialog.assignments()), (QList<QString> { "Amp out7", "Amp out8" }));

    // From element 2 with one output each, from the first channel.
    Choose(Combo(dialog, "channelCombo"), 0);
    Choose(Combo(dialog, "startCombo"), 1);
    // The until list now starts at element 2, so item 2 is element 4.
    Choose(Combo(dialog, "endCombo"), 2);
    const std::vector<ZynProcessorAssignment> one = dialog.assignments();
    QCOMPARE(Elements(one), (QList<int> { 2, 3, 4 }));
    // Channels count from the start of the run, not from the element number: element 2 takes out1.
    QCOMPARE(Channels(one), (QList<QString> { "Amp out1", "Amp out2", "Amp out3" }));
}

void TestMultiAssign::processorChangeKeepsUntil()
{
    PanelProject fixture;
    QVERIFY(AddProcessor(fixture.project(), "Amp", 8));
    QVERIFY(AddProcessor(fixture.project(), "Sub", 2));
    ZynMultiProcessorDialog dialog;
    dialog.setElements(Range(1, 10), 1);
    Choose(Combo(dialog, "endCombo"), 1); // 2
    // From out4 five channels remain, so until 2 is still offered and stays.
    Choose(Combo(dialog, "channelCombo"), 3);
    Choose(Combo(dialog, "processorCombo"), 1);
    QCOMPARE(Texts(Combo(dialog, "channelCombo")), (QStringList { "Sub out1", "Sub out2" }));
    // Index 3 does not exist on "Sub", so the channel goes back to the first one.
    QCOMPARE(Combo(dialog, "channelCombo")->currentIndex(), 0);
    QCOMPARE(Texts(Combo(dialog, "endCombo")), (QStringList { "1", "2" }));
    QCOMPARE(Combo(dialog, "endCombo")->currentText(), QString("2"));
    Choose(Combo(dialog, "processorCombo"), 0);
    QCOMPARE(Combo(dialog, "endCombo")->currentText(), QString("2"));
    // Eight entries again mean that the channel is at the first of "Amp", not at the out4 chosen
    // before.
    QCOMPARE(Combo(dialog, "endCombo")->count(), 8);
}

// No processor or no channel: the placeholders the tables store, not "".
void TestMultiAssign::processorEmptyListsGivePlaceholders()
{
    {
        // The inner block destroys this project and its dialog before the second project is built.
        PanelProject fixture;
        ZynMultiProcessorDialog dialog;
        dialog.setElements(Range(1, 3), 2);
        // Without channels the until list still holds the start element, so a run is never empty
        // here.
        QCOMPARE(Texts(Combo(dialog, "endCombo")), QStringList { "2" });
        ZynDialogRunner::setHandlerForTesting([](QDialog& shown) {
            QTest::mouseClick(shown.findChild<QPushButton*>("okBtn"), Qt::LeftButton);
            return shown.result();
        });
        QCOMPARE(ZynDialogRunner::run(dialog), int(QDialog::Accepted));
        const std::vector<ZynProcessorAssignment> result = dialog.assignments();
        QCOMPARE(int(result.size()), 1);
        QCOMPARE(result[0].element, 2);
        QCOMPARE(result[0].processorName, QString("Select Processor"));
        QCOMPARE(result[0].outputChannelName, QString("Select Channel"));
    }
    // An index past the channel list also gives the placeholder.
    PanelProject fixture;
    QVERIFY(AddProcessor(fixture.project(), "Amp", 2));
    ZynMultiProcessorDialog dialog;
    dialog.setElements(Range(1, 3), 1);
    Child<QRadioButton>(dialog, "sameOutputRadio")->click();
    // The shared channel lets the run reach element 3, which two channels with one element each
    // cannot serve.
    Choose(Combo(dialog, "endCombo"), 2);
    Child<QRadioButton>(dialog, "oneOutputRadio")->click();
    // The until list shrank to two; the run stays within the channels.
    QCOMPARE(Channels(dialog.assignments()), (QList<QString> { "Amp out1", "Amp out2" }));
}

// A falling list with until equal to start assigns that element only, with
// and without channels to assign.
void TestMultiAssign::processorFallingListUntilStart()
{
    {
        PanelProject fixture;
        ZynMultiProcessorDialog dialog;
        dialog.setElements(Range(5, 1), 4);
        QCOMPARE(Texts(Combo(dialog, "endCombo")), QStringList { "4" });
        const std::vector<ZynProcessorAssignment> result = dialog.assignments();
        QCOMPARE(Elements(result), QList<int> { 4 });
        QCOMPARE(Channels(result), QList<QString> { "Select Channel" });
    }
    PanelProject fixture;
    QVERIFY(AddProcessor(fixture.project(), "Amp", 8));
    ZynMultiProcessorDialog dialog;
    dialog.setElements(Range(5, 1), 4);
    // Choosing the start itself must give one element; a run that went on to the end of the list
    // would give 4, 3, 2, 1.
    Choose(Combo(dialog, "endCombo"), 0); // 4
    QCOMPARE(Elements(dialog.assignments()), QList<int> { 4 });
    QCOMPARE(Channels(dialog.assignments()), QList<QString> { "Amp out1" });
    Choose(Combo(dialog, "endCombo"), 2); // 2
    QCOMPARE(Elements(dialog.assignments()), (QList<int> { 4, 3, 2 }));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMultiAssign)
#include "tst_multiassign.moc"
