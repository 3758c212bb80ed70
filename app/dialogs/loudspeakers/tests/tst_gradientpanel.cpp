// The gradient object-settings panel on placed gradient systems, offscreen:
// its two-row table, the exclusion of the rows' outputs, the writing of the
// rows into the facing groups, model, quantity and steering delay, and the
// polarity hand-over to the processor window.
#include "ArrayPanelFixture.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/settings/ZynGradientLSObjectSettings.h"
#include "model/systems/ZynGradientComposition.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "ui_ZynGradientLSObjectSettings.h"

#include "tests/support/NearCompare.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Row 0 is the front group and row 1 the rear one. The tests use column 4 for the processor and
// column 5 for the output.
QComboBox* Cell(ZynGradientLSObjectSettings& panel, int row, int column)
{
    return GetCellComboBox(panel.GetForm()->systemElements_tableWidget, row, column);
}

// The entries in their order. A null combo box gives an empty list, so a missing cell fails the
// comparison instead of crashing the test.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The processor must exist in the project: the lookup's result is used unchecked.
QStringList Outputs(ZynProject* project, const QString& processor)
{
    return project->GetSignalProcessor(processor)->GetOutputMap()->GetChannelNames();
}

// Builds the arguments expected from DelayCheckBoxClicked: the apply flag, the delay in
// milliseconds, then processor and output of the group that plays reversed (a, b) and of the one
// that plays normal (c, d).
QList<QVariant> Delay(
    bool apply, double delay, const QString& a, const QString& b, const QString& c, const QString& d)
{
    return { apply, delay, a, b, c, d };
}

} // namespace

// Each test places its own gradient system in a fresh project, binds a panel to it by name, works
// the panel's cells and buttons, and then reads the array back. Both sides are checked because the
// panel's texts and the array's fields are separate copies of the same choice.
class TestGradientPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bindingFillsTheTableSilently();
    void steeringDelayAndQuantityText_data();
    void steeringDelayAndQuantityText();
    void modelChangeKeepsOrResetsQuantity();
    void polarityAndDelayHandOver();
    void outputsExcluded_data();
    void outputsExcluded();
    void removedProcessorGivesOwnLists();
    void processorReachesItsFacingGroup();
    void listsFollowRenamesAndRemovals();
    void unboundPanelStillSeparatesRows();
    void centreLineButtonsSetTheirGroup();
    void referencePointStaysOnModelChange_data();
    void referencePointStaysOnModelChange();

private:
    // A placed gradient system of `quantity` subwoofers of `model`; the
    // front group on (p0, c0), the rear group on (p1, c1).
    ZynGradientLoudSpeakerArray* place(const QString& name, const QString& model, int quantity,
        const QString& p0 = "Select Processor", const QString& c0 = "Select Channel",
        const QString& p1 = "Select Processor", const QString& c1 = "Select Channel");
    ZynProject* project() const { return m_project->project(); }

    std::unique_ptr<ArrayPanelProject> m_project;
};

void TestGradientPanel::initTestCase()
{
    // The spies store signal arguments as variants, which needs the array pointer types to be
    // registered first.
    qRegisterMetaType<ZynGradientLoudSpeakerArray*>("ZynGradientLoudSpeakerArray*");
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>("ZynSystemLoudSpeakerArray*");
    QVERIFY(PrepareGroundStackServices());
}

void TestGradientPanel::init()
{
    m_project = std::make_unique<ArrayPanelProject>();
}

void TestGradientPanel::cleanup()
{
    // No test here expects a message, so one raised anywhere along the way fails the test, with
    // the texts in the report.
    QVERIFY2(m_project->messages().messages.empty(), qPrintable(m_project->messages().texts().join('|')));
    m_project.reset();
}

ZynGradientLoudSpeakerArray* TestGradientPanel::place(const QString& name, const QString& model, int quantity,
    const QString& p0, const QString& c0, const QString& p1, const QString& c1)
{
    // The grid comes first and the subwoofers after it, so a system of quantity 6 has seven
    // elements and subwoofer i is element i + 1.
    QStringList models { ZynGradientLoudSpeakerArray::GridOfSubwoofer(model) };
    for (int i = 0; i < quantity; ++i)
        models << model;
    ZynSystemObject* system = m_project->Place(ZYN_INVENTORY_GRADIENT_ARRAY, name, models);
    // Null when the placing failed or gave another kind of array; the callers check for it.
    auto* array
        = system ? dynamic_cast<ZynGradientLoudSpeakerArray*>(system->GetLoudSpeakerArray()) : nullptr;
    if (!array)
        return nullptr;
    // The array keeps its quantity as the text of the combo box entry, not as a number.
    array->SetQuantity(QStringLiteral("Quantity %1").arg(quantity));
    // True marks a subwoofer of the front group. Quantity 6 gives F R F F R F, so elements 1, 3, 4
    // and 6 are front and elements 2 and 5 rear.
    const QList<bool> front = GradientFrontFacing(quantity);
    for (int i = 0; i < quantity; ++i) {
        ZynLoudSpeakerElement& element = array->GetElements()[size_t(i + 1)];
        element.SetProcessorName(front[i] ? p0 : p1);
        element.SetOutputChannelName(front[i] ? c0 : c1);
        // Front on and rear off at the start, so the two groups can be told apart by their flags.
        element.SetCenterLine(front[i]);
    }
    // Off means that the front group plays normal and the rear group reversed.
    array->GetKindData()->SetNormal(false);
    // The array holds the rear group's settings a second time, beside those of its elements; both
    // places have to agree before a panel is bound.
    array->SetRearProcessorName(p1);
    array->SetRearOutputChannel(c1);
    array->SetRearCenterLine(false);
    return array;
}

// The table shows the array; binding emits nothing and writes nothing.
void TestGradientPanel::bindingFillsTheTableSilently()
{
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P1"));
    const QStringList outputs = Outputs(project(), "P1");
    QCOMPARE(outputs.size(), 16);
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 6, "P1", outputs[0], "P1", outputs[1]);
    QVERIFY(array);
    // A copy, not a reference: it is compared with the elements after the binding to show that
    // none was rewritten.
    const std::vector<ZynLoudSpeakerElement> before = array->GetElements();

    ZynGradientLSObjectSettings panel;
    // The model box and the polarity labels belong to the table's rows, so they do not exist
    // before the first binding.
    QVERIFY(!panel.modelComboBox && !panel.frontPolarityLabel && !panel.rearPolarityLabel);
    // The spies are connected before the binding, because a signal sent while the table is being
    // filled is just what they must catch.
    QSignalSpy delay(&panel, &ZynGradientLSObjectSettings::DelayCheckBoxClicked);
    QSignalSpy changed(&panel, &ZynGradientLSObjectSettings::GradientSpeakerSettingsChanged);
    panel.show();
    panel.updateObjectSettings("Subs");
    QCOMPARE(delay.count(), 0);
    QCOMPARE(changed.count(), 0);

    QTableWidget* table = panel.GetForm()->systemElements_tableWidget;
    QCOMPARE(table->rowCount(), 2);
    // One model serves both groups, so its cell spans the two rows.
    QCOMPARE(table->rowSpan(0, 1), 2);
    QCOMPARE(panel.modelComboBox->currentText(), QString("530-SUBRA"));
    QCOMPARE(panel.modelComboBox->toolTip(), QString("530-SUBRA"));
    QCOMPARE(panel.GetForm()->quantityComboBox->currentText(), QString("Quantity 6"));
    QCOMPARE(panel.GetForm()->quantityComboBox->count(), 7);
    QCOMPARE(panel.GetForm()->label_2->text(), QString("Steering Delay: 3.4 ms"));
    QCOMPARE(Cell(panel, 0, 4)->currentText(), QString("P1"));
    QCOMPARE(Cell(panel, 1, 4)->currentText(), QString("P1"));
    QCOMPARE(Cell(panel, 0, 5)->currentText(), outputs[0]);
    QCOMPARE(Cell(panel, 1, 5)->currentText(), outputs[1]);
    // The cells carry their row number as a property, under one name in the output box and another
    // in the processor box; the rear row has 1.
    QCOMPARE(Cell(panel, 1, 5)->property("outputChannel").toInt(), 1);
    QCOMPARE(Cell(panel, 1, 4)->property("processorName").toInt(), 1);
    // Each row's list leaves out the other row's output.
    QVERIFY(!Items(Cell(panel, 0, 5)).contains(outputs[1]));
    QVERIFY(!Items(Cell(panel, 1, 5)).contains(outputs[0]));
    auto* front = table->cellWidget(0, 3)->findChild<QPushButton*>();
    auto* rear = table->cellWidget(1, 3)->findChild<QPushButton*>();
    QVERIFY(front && rear);
    QVERIFY(front->isChecked());
    QVERIFY(!rear->isChecked());
    // The front centre-line button carries row number 0.
    QCOMPARE(front->property("id").toInt(), 0);
    // `normal` unchecked: the front group plays normal.
    QCOMPARE(panel.frontPolarityLabel->text(), QString("Normal"));
    QCOMPARE(panel.rearPolarityLabel->text(), QString("Reversed"));

    const std::vector<ZynLoudSpeakerElement>& after = array->GetElements();
    QCOMPARE(after.size(), before.size());
    // Only the processor and output names are compared, the two values the rows' combo boxes could
    // have written back.
    for (size_t i = 0; i < after.size(); ++i) {
        QCOMPARE(after[i].GetProcessorName(), before[i].GetProcessorName());
        QCOMPARE(after[i].GetOutputChannelName(), before[i].GetOutputChannelName());
    }

    // A new binding replaces the rows; the old cells go with them.
    QPointer<QComboBox> oldModels = panel.modelComboBox;
    panel.updateObjectSettings("Subs");
    QCOMPARE(table->rowCount(), 2);
    // Replaced cells are deleted later, through the event loop. Sending the pending deletions by
    // hand makes the check below independent of when that loop runs next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!oldModels);
    // The member has to point at the new row's box, not at the deleted one.
    QVERIFY(panel.modelComboBox);
}

void TestGradientPanel::steeringDelayAndQuantityText_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("label");
    QTest::newRow("420") << "420-SUBRA"
                         << "Quantity 9"
                         << "Steering Delay: 3.2 ms";
    // The three rows of this model show that the delay depends on the quantity as well: 12 gives
    // 3.37 ms, 9 gives 3.45 ms and 5 gives 3.4 ms.
    QTest::newRow("530 x12") << "530-SUBRA"
                             << "Quantity 12"
                             << "Steering Delay: 3.37 ms";
    QTest::newRow("530 x9") << "530-SUBRA"
                            << "Quantity 9"
                            << "Steering Delay: 3.45 ms";
    QTest::newRow("530 x5") << "530-SUBRA"
                            << "Quantity 5"
                            << "Steering Delay: 3.4 ms";
    QTest::newRow("970") << "970-SUBRA"
                         << "Quantity 15"
                         << "Steering Delay: 3.4 ms";
    QTest::newRow("310 has no row of its own") << "310-SUBRA"
                                               << "Quantity 3"
                                               << "Steering Delay: 3.3 ms";
}

// The label follows the model and the quantity; the quantity text is read
// from its trailing digits, and the array gets as many subwoofers.
void TestGradientPanel::steeringDelayAndQuantityText()
{
    QFETCH(QString, model);
    QFETCH(QString, quantity);
    QFETCH(QString, label);
    // The start differs from each data row in the model or in the quantity or in both, so the
    // label is checked after a real change.
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 3);
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.updateObjectSettings("Subs");
    // setModels takes an index into the model list, not a name.
    panel.setModels(panel.modelComboBox->findText(model));
    panel.GetForm()->quantityComboBox->setCurrentText(quantity);
    QCOMPARE(panel.GetForm()->label_2->text(), label);
    QCOMPARE(array->GetQuantity(), quantity);
    // One more than the quantity, for the grid: "Quantity 9" gives ten elements.
    QCOMPARE(int(array->GetElements().size()), panel.getSpeakerval(quantity) + 1);
    // The grid at the front must be the one that fits the new model, not the one placed at the
    // start.
    QCOMPARE(array->GetElements().front().GetModel(), ZynGradientLoudSpeakerArray::GridOfSubwoofer(model));

    // The number is the whole run of digits at the end, so "Quantity 12" is 12 and not 2. The word
    // is not needed, and a text without digits gives 0.
    const std::pair<const char*, int> texts[]
        = { { "Quantity 12", 12 }, { "Quantity 9", 9 }, { "12", 12 }, { "Quantity", 0 } };
    for (const auto& [text, value] : texts)
        QCOMPARE(panel.getSpeakerval(text), value);
}

// 420-SUBRA offers no 15: the quantity falls back to 3 and the array is
// rebuilt F R F, each group on its own row's outputs.
void TestGradientPanel::modelChangeKeepsOrResetsQuantity()
{
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P1"));
    const QStringList outputs = Outputs(project(), "P1");
    // Starts at 15, a quantity the next model lacks, so that the fallback is taken.
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 15, "P1", outputs[0], "P1", outputs[1]);
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.updateObjectSettings("Subs");
    QCOMPARE(panel.GetForm()->quantityComboBox->currentText(), QString("Quantity 15"));
    QSignalSpy rebuilt(&panel, &ZynGradientLSObjectSettings::ModelChangedGradient);

    panel.setModels(panel.modelComboBox->findText("420-SUBRA"));
    QComboBox* quantity = panel.GetForm()->quantityComboBox;
    // One entry fewer than the seven offered for 530-SUBRA and 970-SUBRA.
    QCOMPARE(quantity->count(), 6);
    QCOMPARE(quantity->currentText(), QString("Quantity 3"));
    QCOMPARE(panel.modelComboBox->toolTip(), QString("420-SUBRA"));
    // The model and the quantity both change here, yet the rebuild may be announced just once.
    QCOMPARE(rebuilt.count(), 1);
    QCOMPARE(ElementModels(*array),
        QStringList({ "HARL-TAMSIN-420 (420 forward)", "420-SUBRA", "420-SUBRA", "420-SUBRA" }));
    const QStringList channels { array->GetElements()[1].GetOutputChannelName(),
        array->GetElements()[2].GetOutputChannelName(), array->GetElements()[3].GetOutputChannelName() };
    // The groups are dealt out anew for three subwoofers: front, rear, front, so outputs 0, 1, 0.
    // Keeping the first three settings of the old fifteen by position would not prove that the
    // rows were used.
    QCOMPARE(channels, QStringList({ outputs[0], outputs[1], outputs[0] }));
    // The counts include the grid, and the 530-SUBRA entries must be gone from them.
    QCOMPARE(array->GetModelCounts(),
        (QMap<QString, int> { { "HARL-TAMSIN-420 (420 forward)", 1 }, { "420-SUBRA", 3 } }));
    QCOMPARE(array->GetQuantity(), QString("Quantity 3"));
    // The system object's own elements have to follow the array: one grid and three subwoofers.
    QCOMPARE(array->GetSystemObject()->GetArrayElements()->GetElementCount(), 4);

    // A quantity the new model offers stays.
    quantity->setCurrentText("Quantity 9");
    panel.setModels(panel.modelComboBox->findText("970-SUBRA"));
    QCOMPARE(quantity->currentText(), QString("Quantity 9"));
    QCOMPARE(quantity->count(), 7);
    // Nine subwoofers and the grid, so the kept quantity is also the one the array was rebuilt
    // with.
    QCOMPARE(int(array->GetElements().size()), 10);
}

// `normal` decides which row plays reversed; the delay box applies the
// steering delay or asks for none.
void TestGradientPanel::polarityAndDelayHandOver()
{
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P1"));
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P2"));
    const QString a = Outputs(project(), "P1")[0];
    // Another processor and another output number than row 0 has, so a swapped pair shows in the
    // signal's arguments.
    const QString b = Outputs(project(), "P2")[1];
    ZynGradientLoudSpeakerArray* array = place("Subs", "420-SUBRA", 5, "P1", a, "P2", b);
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.show();
    panel.updateObjectSettings("Subs");
    QSignalSpy delay(&panel, &ZynGradientLSObjectSettings::DelayCheckBoxClicked);

    // The button's name and its effect run opposite ways: checked, it reads "Reversed" and the
    // front group plays reversed, while the array's flag IsNormal is true.
    QPushButton* normal = panel.GetForm()->normal;
    QTest::mouseClick(normal, Qt::LeftButton);
    QVERIFY(normal->isChecked());
    QCOMPARE(normal->text(), QString("Reversed"));
    QCOMPARE(panel.frontPolarityLabel->text(), QString("Reversed"));
    QCOMPARE(panel.rearPolarityLabel->text(), QString("Normal"));
    QVERIFY(array->GetKindData()->IsNormal());
    QCOMPARE(delay.count(), 1);
    // The reversed group comes first. With the front reversed that is P1 and its output, then P2.
    // The delay box is still off, so the flag is false, but the model's 3.2 ms goes along.
    QCOMPARE(delay.last(), Delay(false, 3.2, "P1", a, "P2", b));

    QTest::mouseClick(normal, Qt::LeftButton);
    QCOMPARE(normal->text(), QString("Normal"));
    QVERIFY(!array->GetKindData()->IsNormal());
    // Back to a normal front, the rear group is the reversed one, so the two pairs change places.
    QCOMPARE(delay.last(), Delay(false, 3.2, "P2", b, "P1", a));

    QCheckBox* box = panel.GetForm()->checkBox;
    QTest::mouseClick(box, Qt::LeftButton);
    // The delay box alters the flag and leaves the order of the pairs as the polarity set it.
    QCOMPARE(delay.last(), Delay(true, 3.2, "P2", b, "P1", a));
    QTest::mouseClick(box, Qt::LeftButton);
    // Clearing the box sends 0.0 and not 3.2, which tells it apart from a polarity click with the
    // box off.
    QCOMPARE(delay.last(), Delay(false, 0.0, "P2", b, "P1", a));
    // Two polarity clicks and two on the delay box: one signal for each.
    QCOMPARE(delay.count(), 4);
}

void TestGradientPanel::outputsExcluded_data()
{
    QTest::addColumn<QString>("type0");
    QTest::addColumn<QString>("type1");
    QTest::addColumn<bool>("oneProcessor");
    QTest::addColumn<bool>("excluded");
    // With a single processor the second type is not used; the row repeats the first.
    QTest::newRow("one processor") << "Marrick 616"
                                   << "Marrick 616" << true << true;
    QTest::newRow("two of one type") << "Marrick 616"
                                     << "Marrick 616" << false << true;
    // Equal output numbers on processors of different types do not stand in each other's way, so
    // nothing is left out.
    QTest::newRow("different types") << "Marrick 616"
                                     << "Ostrel 616" << false << false;
}

// Output 3 in row 0 leaves row 1's list, output 5 in row 1 then leaves row
// 0's list while row 1 still lacks 3; processors of different types keep
// their full lists.
void TestGradientPanel::outputsExcluded()
{
    QFETCH(QString, type0);
    QFETCH(QString, type1);
    QFETCH(bool, oneProcessor);
    QFETCH(bool, excluded);
    QVERIFY(project()->AddSignalProcessor(type0, "P1"));
    // Names the processor of row 1, which is the same as row 0's when there is just one.
    const QString second = oneProcessor ? "P1" : "P2";
    if (!oneProcessor)
        QVERIFY(project()->AddSignalProcessor(type1, second));
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 6, "P1", "Select Channel", second);
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.show();
    panel.updateObjectSettings("Subs");
    // The lists begin with the placeholder, so front[3] is the third output of the processor and
    // index 0 is no output at all.
    const QStringList front = QStringList("Select Channel") + Outputs(project(), "P1");
    const QStringList rear = QStringList("Select Channel") + Outputs(project(), second);
    // Both rows still have the placeholder chosen, which must not count as an assigned output:
    // neither list is shortened yet.
    QCOMPARE(Items(Cell(panel, 0, 5)), front);
    QCOMPARE(Items(Cell(panel, 1, 5)), rear);

    Cell(panel, 0, 5)->setCurrentText(front[3]);
    // Written as an equality so that one line serves both cases: contained exactly when no
    // exclusion is expected.
    QCOMPARE(Items(Cell(panel, 1, 5)).contains(front[3]), !excluded);
    Cell(panel, 1, 5)->setCurrentText(rear[5]);
    QCOMPARE(Items(Cell(panel, 0, 5)).contains(rear[5]), !excluded);
    // Row 1's own choice triggers another exclusion, which must not bring row 0's output back into
    // its list.
    QCOMPARE(Items(Cell(panel, 1, 5)).contains(front[3]), !excluded);
    // Refilling a list must keep the row's selected output, though the entries around it change.
    QCOMPARE(Cell(panel, 0, 5)->currentText(), front[3]);
    QCOMPARE(Cell(panel, 1, 5)->currentText(), rear[5]);
    if (!excluded) {
        QCOMPARE(Items(Cell(panel, 0, 5)), front);
        QCOMPARE(Items(Cell(panel, 1, 5)), rear);
    }
    // The choices reach their groups (quantity 6: F R F F R F).
    QCOMPARE(array->GetElements()[4].GetOutputChannelName(), front[3]);
    QCOMPARE(array->GetElements()[5].GetOutputChannelName(), rear[5]);
    // A rear choice goes to the array's rear field as well as to the rear elements.
    QCOMPARE(array->GetRearOutputChannel(), rear[5]);
}

// A row still naming a processor the project no longer has is of no type:
// no crash, and each row offers its own list.
void TestGradientPanel::removedProcessorGivesOwnLists()
{
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P1"));
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P2"));
    const QStringList outputs = Outputs(project(), "P1");
    // Both rows start with an output taken, so row 0's list lacks row 1's outputs[1] from the
    // binding on.
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 3, "P1", outputs[2], "P2", outputs[1]);
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.show();
    panel.updateObjectSettings("Subs");
    // Removed, but the rows are refreshed only later.
    project()->RemoveSignalProcessor("P2");
    // This choice starts an exclusion while row 1 still names P2, which the project can no longer
    // look up.
    Cell(panel, 0, 5)->setCurrentText(outputs[3]);
    // With no processor behind it, the row's own list is the placeholder alone.
    QCOMPARE(Items(Cell(panel, 1, 5)), QStringList("Select Channel"));
    // Row 1's former output comes back to row 0 with the next exclusion.
    QVERIFY(!Items(Cell(panel, 0, 5)).contains(outputs[1]));
    panel.ExcludeAssignedChannels();
    // Row 1 holds no output any more, so there is nothing left to keep out of row 0's list.
    QCOMPARE(Items(Cell(panel, 0, 5)), QStringList("Select Channel") + outputs);
    // The refilled list must not lose the choice made before it.
    QCOMPARE(Cell(panel, 0, 5)->currentText(), outputs[3]);
}

// Quantity 6: the row 0 processor reaches elements 1, 3, 4 and 6, the row 1
// processor elements 2 and 5 and the rear fields; the output goes back to
// "Select Channel".
void TestGradientPanel::processorReachesItsFacingGroup()
{
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P1"));
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P2"));
    const QStringList outputs = Outputs(project(), "P1");
    // Both rows start on P2, so each processor change below is a real one and can be traced to its
    // group.
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 6, "P2", outputs[0], "P2", outputs[1]);
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.show();
    panel.updateObjectSettings("Subs");
    QSignalSpy changed(&panel, &ZynGradientLSObjectSettings::GradientSpeakerSettingsChanged);

    Cell(panel, 0, 4)->setCurrentText("P1");
    // An output belongs to its processor, so a change of processor drops the row's choice.
    QCOMPARE(Cell(panel, 0, 5)->currentText(), QString("Select Channel"));
    QVERIFY(changed.count() > 0);
    // Begins at element 1, since element 0 is the grid. The names are joined in element order,
    // which makes the facing pattern readable in the comparison.
    const auto processors = [array] {
        QStringList names;
        for (size_t i = 1; i < array->GetElements().size(); ++i)
            names << array->GetElements()[i].GetProcessorName();
        return names;
    };
    // P1 has reached the front places of F R F F R F; the rear elements 2 and 5 keep P2.
    QCOMPARE(processors(), QStringList({ "P1", "P2", "P1", "P1", "P2", "P1" }));
    for (size_t i : { 1, 3, 4, 6 })
        QCOMPARE(array->GetElements()[i].GetOutputChannelName(), QString("Select Channel"));
    // Resetting the front row's output must not touch the rear group's.
    QCOMPARE(array->GetElements()[2].GetOutputChannelName(), outputs[1]);

    Cell(panel, 1, 4)->setCurrentText("P1");
    QCOMPARE(processors(), QStringList({ "P1", "P1", "P1", "P1", "P1", "P1" }));
    // The rear row has a second target, the array's rear fields, which the front row does not
    // write.
    QCOMPARE(array->GetRearProcessorName(), QString("P1"));
    QCOMPARE(array->GetRearOutputChannel(), QString("Select Channel"));
    QCOMPARE(array->GetElements()[5].GetOutputChannelName(), QString("Select Channel"));
}

// After a removal the row shows "Select Processor" and keeps its output
// text; an output rename reaches only the row using that output, and a
// processor rename shows the new name.
void TestGradientPanel::listsFollowRenamesAndRemovals()
{
    // Kept to rename one of its outputs further down.
    ZynDeviceConfigurationSettings* p1 = project()->AddSignalProcessor("Marrick 616", "P1");
    QVERIFY(p1 && project()->AddSignalProcessor("Marrick 616", "P2"));
    const QStringList outputs = Outputs(project(), "P1");
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 3, "P1", outputs[0], "P2", outputs[1]);
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.updateObjectSettings("Subs");

    // The output of row 0 gets a new name on P1.
    p1->GetOutputMap()->GetChannels().first()->GetSettings()->SetLabel("Sub Front");
    // The map goes from processor to old output name to new output name. The project already
    // carries the new label, so the refilled list and the moved selection agree.
    panel.UpdateOutputChannelOptions({ { "P1", { { outputs[0], "Sub Front" } } } });
    QCOMPARE(Cell(panel, 0, 5)->currentText(), QString("Sub Front"));
    // Row 1 is on P2, so a rename on P1 must not reach it, whatever its output is called.
    QCOMPARE(Cell(panel, 1, 5)->currentText(), outputs[1]);
    QVERIFY(Items(Cell(panel, 0, 5)).contains("Sub Front"));
    QCOMPARE(array->GetElements()[1].GetOutputChannelName(), outputs[0]); // the window renames stored names

    project()->RemoveSignalProcessor("P2");
    // An empty map means that nothing was renamed; the call just refills the lists from the
    // project.
    panel.UpdateProcessorOptions({});
    QCOMPARE(Cell(panel, 1, 4)->currentText(), QString("Select Processor"));
    // Only the processor falls back to the placeholder. This differs from choosing another
    // processor by hand, which resets the output too.
    QCOMPARE(Cell(panel, 1, 5)->currentText(), outputs[1]);
    QCOMPARE(Items(Cell(panel, 1, 4)), QStringList({ "Select Processor", "P1" }));
    QCOMPARE(Cell(panel, 0, 4)->currentText(), QString("P1"));

    // P1 renamed in the project: row 0 shows the new name and keeps its output.
    QVERIFY(project()->RenameSignalProcessor("Amp A", "P1"));
    // The map goes from old to new name. Without the entry, row 0 would name a processor the
    // project no longer lists, as row 1 did after the removal.
    panel.UpdateProcessorOptions({ { "P1", "Amp A" } });
    QCOMPARE(Cell(panel, 0, 4)->currentText(), QString("Amp A"));
    QCOMPARE(Items(Cell(panel, 0, 4)), QStringList({ "Select Processor", "Amp A" }));
    // A renamed processor is still the same one, so the output chosen on it stays.
    QCOMPARE(Cell(panel, 0, 5)->currentText(), QString("Sub Front"));
    // The refill must not give row 1 a processor again, though the list has a new entry.
    QCOMPARE(Cell(panel, 1, 4)->currentText(), QString("Select Processor"));
}

// Unbound, the rows still keep their outputs apart and nothing is written.
void TestGradientPanel::unboundPanelStillSeparatesRows()
{
    QVERIFY(project()->AddSignalProcessor("Marrick 616", "P1"));
    const QStringList outputs = Outputs(project(), "P1");
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 3, "P1", "Select Channel", "P1");
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.show();
    panel.updateObjectSettings("Subs");
    // Drops the array but leaves the table's rows in place, so the cells can still be worked.
    panel.ClearCurrentObject();
    QVERIFY(!panel.GetCurrentArray());
    Cell(panel, 0, 5)->setCurrentText(outputs[2]);
    QVERIFY(!Items(Cell(panel, 1, 5)).contains(outputs[2]));
    Cell(panel, 1, 5)->setCurrentText(outputs[4]);
    QVERIFY(!Items(Cell(panel, 0, 5)).contains(outputs[4]));
    // The choices above stayed in the cells: the array has the values it was placed with, in its
    // elements and in its rear field.
    QCOMPARE(array->GetElements()[1].GetOutputChannelName(), QString("Select Channel"));
    QCOMPARE(array->GetRearOutputChannel(), QString("Select Channel"));
    // A processor choice does nothing without a bound array.
    Cell(panel, 0, 4)->setCurrentText("Select Processor");
    // With an array bound, the change of processor would have put this back to "Select Channel".
    QCOMPARE(Cell(panel, 0, 5)->currentText(), outputs[2]);
}

// Each centre-line button sets the flag of its own facing group; an array
// without a system object is edited without a refresh.
void TestGradientPanel::centreLineButtonsSetTheirGroup()
{
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 6);
    QVERIFY(array);
    ZynGradientLSObjectSettings panel;
    panel.updateObjectSettings("Subs");
    QTableWidget* table = panel.GetForm()->systemElements_tableWidget;
    auto* front = table->cellWidget(0, 3)->findChild<QPushButton*>();
    auto* rear = table->cellWidget(1, 3)->findChild<QPushButton*>();
    // One character for each subwoofer in element order, 1 where the centre-line flag is set; the
    // grid is skipped.
    const auto flags = [array] {
        QString text;
        for (size_t i = 1; i < array->GetElements().size(); ++i)
            text += array->GetElements()[i].IsCenterLine() ? '1' : '0';
        return text;
    };
    // As place sets them: the front places of F R F F R F are on and the rear ones off.
    QCOMPARE(flags(), QString("101101"));
    QTest::mouseClick(rear, Qt::LeftButton);
    QVERIFY(array->IsRearCenterLine());
    // The rear click fills places 2 and 5 and leaves the other four as they were.
    QCOMPARE(flags(), QString("111111"));
    QTest::mouseClick(front, Qt::LeftButton);
    // The front click clears places 1, 3, 4 and 6, so what remains is the rear group alone.
    QCOMPARE(flags(), QString("010010"));
    // A direct call that is no button press leaves the front group alone.
    panel.onFrontIndividualCenterlineToggled(true);
    QCOMPARE(flags(), QString("010010"));

    // Without a system object the groups are still set; no 3D model is rebuilt.
    ZynSystemObject* system = array->GetSystemObject();
    // The pointer is kept above because the array forgets its system object here and needs it back
    // afterwards.
    array->ClearSystemObject();
    QSignalSpy rebuilt(&panel, &ZynGradientLSObjectSettings::ModelChangedGradient);
    QTest::mouseClick(front, Qt::LeftButton);
    QTest::mouseClick(rear, Qt::LeftButton);
    // Put back before the checks: a failed check leaves the function at once and would otherwise
    // leave the array detached.
    array->SetSystemObject(system);
    // Front on and rear off again: the two clicks took the flags from 010010 to 101101 without a
    // system object.
    QCOMPARE(flags(), QString("101101"));
    QVERIFY(!array->IsRearCenterLine());
    QCOMPARE(rebuilt.count(), 0);
}

// The VRAK-970 grid loaded from plain data files of a line-module box, so
// it is 0.5 m deep where the VRAK-530 grid is 1 m; the generated grid is
// loaded again on destruction.
class ShallowGrid970
{
public:
    ShallowGrid970()
    {
        const QDir dir(ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Development Speaker Data");
        // The same key gives the size of the mesh box and the physical data, so the two files
        // describe one body.
        const QString key = "shallow-module";
        const QString obj = dir.filePath("vrak-970.obj");
        const QString phy = dir.filePath("vrak-970.phy");
        // Each step runs only if the one before it succeeded, and m_ok tells whether both files
        // were written in full.
        m_ok = dir.mkpath(".")
            && Write(obj,
                ZynSpeakerDataGen::BoxMeshText(ZynSpeakerDataGen::SizeOf(ZynSpeakerDataGen::ClassOf(key))))
            && Write(phy, ZynSpeakerDataGen::PhysicalDataText(key));
        if (m_ok)
            ZynSpeakerDataStore::GetInstance()->LoadProduct("VRAK-970", "VRAK-970", true);
        // The store has read the files by now; left in the folder, they could be picked up by a
        // later load.
        QFile::remove(obj);
        QFile::remove(phy);
    }
    ~ShallowGrid970() { ZynSpeakerDataStore::GetInstance()->LoadProduct("VRAK-970", "VRAK-970", false); }
    // A copy would load the generated grid again when it goes, while the first object still counts
    // on the shallow one.
    ShallowGrid970(const ShallowGrid970&) = delete;
    ShallowGrid970& operator=(const ShallowGrid970&) = delete;
    bool ok() const { return m_ok; }

private:
    // True only when the whole content was accepted; a short write counts as a failure.
    static bool Write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    bool m_ok = false;
};

void TestGradientPanel::referencePointStaysOnModelChange_data()
{
    QTest::addColumn<bool>("rear");
    QTest::addColumn<QVector3D>("front"); // where the grid's front ends
    QTest::addColumn<QVector3D>("back"); // where the grid's rear ends
    // Keeping the front point leaves x = 0 in place and puts the rear of the 0.5 m grid at -0.5.
    QTest::newRow("front point") << false << QVector3D(0, 0, 5) << QVector3D(-0.5f, 0, 5);
    // The 1 m grid has its rear at x = -1. Keeping that point, the front of the 0.5 m grid comes
    // forward from 0 to -0.5.
    QTest::newRow("rear point") << true << QVector3D(-0.5f, 0, 5) << QVector3D(-1, 0, 5);
}

// A model change with a grid of another depth keeps the chosen reference
// point where it was in the room; the other end of the grid moves, and the
// position fields still show the anchor.
void TestGradientPanel::referencePointStaysOnModelChange()
{
    QFETCH(bool, rear);
    QFETCH(QVector3D, front);
    QFETCH(QVector3D, back);
    // Lives until the end of the test, so the shallow grid is in the store when the model changes
    // below.
    const ShallowGrid970 grid;
    QVERIFY(grid.ok());
    ZynGradientLoudSpeakerArray* array = place("Subs", "530-SUBRA", 3);
    QVERIFY(array);
    ZynSystemObject* system = array->GetSystemObject();
    ZynGradientLSObjectSettings panel;
    panel.show();
    panel.updateObjectSettings("Subs");
    // The front point is chosen without a click, so only the rear case presses its button.
    if (rear)
        panel.GetForm()->rearRefPt->click();
    QCOMPARE(panel.GetForm()->rearRefPt->isChecked(), rear);
    // Reads one end of the grid from the system object, by the panel's point number. Being a
    // lambda over the pointer, it gives the position at the time of the call, before or after the
    // change.
    const auto point = [system](int which) {
        double p[3];
        system->GetAnchorPointOffset(which, p);
        return QVector3D(float(p[0]), float(p[1]), float(p[2]));
    };
    const int kept
        = rear ? ZynGradientLSObjectSettings::kRearPoint : ZynGradientLSObjectSettings::kFrontPoint;
    // Taken before the model change; the kept point and the anchor are both measured against it.
    const QVector3D before = point(kept);

    panel.setModels(panel.modelComboBox->findText("970-SUBRA"));
    QCOMPARE(array->GetElements()[0].GetModel(), QString("VRAK-970"));
    // The kept point must not move, while the two checks after it compare both ends with the
    // positions worked out in the data rows.
    QVERIFY((point(kept) - before).length() < 1e-4f);
    QVERIFY((point(ZynGradientLSObjectSettings::kFrontPoint) - front).length() < 1e-4f);
    QVERIFY((point(ZynGradientLSObjectSettings::kRearPoint) - back).length() < 1e-4f);
    // The anchor has to match the kept point, whichever end that is.
    const ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    QVERIFY((QVector3D(anchor->GetX(), anchor->GetY(), anchor->GetZ()) - before).length() < 1e-4f);
    // The fields are read as well, since they could still show an old position while the anchor is
    // right.
    TARVEK_COMPARE_NEAR(panel.GetForm()->xRefPos->value(), double(before.x()), 1e-3);
    TARVEK_COMPARE_NEAR(panel.GetForm()->zRefPos->value(), double(before.z()), 1e-3);
}

QTEST_MAIN(TestGradientPanel)
#include "tst_gradientpanel.moc"
