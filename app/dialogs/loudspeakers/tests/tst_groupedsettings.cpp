// The grouped-loudspeakers panel driven through its real widgets on groups
// made in a real project from generated products: the form, the rule that
// makes a group's element table editable, element edits reaching every
// member, both multi-assign roads through the dialog-runner seam, the
// group's placement with its undo bracket, member tilt, name, layer,
// section planes and the keyboard.
#include "ElementTableDriver.h"
#include "MultipleSettingsFixture.h"
#include "dialogs/loudspeakers/settings/ZynGroupedLSObjectSettings.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/scene/ZynElementPlacement.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "ui_ZynGroupedLSObjectSettings.h"
#include "widgets/ZynCheckList.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QVector3D>
#include <QtTest>

// Exercises the grouped-loudspeakers panel on groups built in a real project, and checks that one
// edit in the panel reaches the members, the element table, the undo history and the signals. A
// test places systems with place(), joins them with group() and loads the result by name through
// updateObjectSettings(). It then picks cells, types into boxes or clicks buttons, and reads the
// members back directly. The project, panel and recorded messages are new for each test, while the
// unit, axis limits and dialog handler are shared by the process and reset in cleanup(). Dialogs
// do not wait for a user, since a test handler answers them.
Q_DECLARE_METATYPE(ZynObject*)
Q_DECLARE_METATYPE(std::string)

using namespace ElementTableDriver;

namespace {

using Column = ZynLoudSpeakerModel::Column;
using Flag = ZynSettingsModel::Flag;
using Panel = ZynGroupedLSObjectSettings;

// Compared word for word with the form's label. The text holds bullet characters, so it is decoded
// as UTF-8.
const QString kWarningText = QString::fromUtf8(
    "Groups created including Loudspeaker Systems with common settings can be edited.\n"
    "To create an editable group, either :\n"
    " \u2022 Make sure that most components are the same (varies per system)\n"
    " \u2022 Create a Loudspeaker System, then use Mirror, or Copy and Paste, then create a group.\n"
    "Processors and processor outputs are assigned to Loudspeakers on a separate basis. It is "
    "recommended to route signals before creating a group.");

// Emits editingFinished itself, since setting the text in code does not, and the panel reacts to
// the end of an edit.
void Rename(Panel& panel, const QString& text)
{
    auto* name = Child<QLineEdit>(panel, "insertObjectName");
    name->setText(text);
    emit name->editingFinished();
}

// The non-zero angles offered by the splay editor of a row.
QList<double> OfferedSplays(Panel& panel, int row)
{
    // Stays empty when the cell has no editor. Both callers notice: one checks for an empty list,
    // the other ends with an angle of 0, which fails its range check.
    QList<double> angles;
    if (QComboBox* editor = Editor(panel, row, Column::Splay)) {
        // Item data that is not a number converts to 0, so entries such as a "Multiple" text drop
        // out together with the zero angle.
        for (int i = 0; i < editor->count(); ++i)
            if (const double angle = editor->itemData(i).toDouble(); angle != 0.0)
                angles << angle;
    }
    return angles;
}

} // namespace

class TestGroupedSettings : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this once, then init() and cleanup() around each test function and each data
    // row.
    void initTestCase();
    void init();
    void cleanup();
    void form();
    // Tied to editableRule() by the _data suffix, which makes the test run once for each row.
    void editableRule_data();
    void editableRule();
    void differentModelsAtOnePosition();
    void splayReachesEveryMember();
    void individualModelsWrittenToBoth();
    void processorAndChannel();
    void pointSourceRefusalKeepsTheFirst();
    void midAnchorPartner();
    void midAnchorRefusalMixesThePartner();
    void multiAssign();
    void memberTilt();
    void groupPosition();
    void groupRotationRefused();
    void positionInFeet();
    void rename();
    void layerMove();
    void sectionPlanes();
    void tabWrapsToTheHeader();
    void unknownGroupAndClearing();

private:
    // Places systems of the kinds (models as given) and groups them.
    ZynObjectAssembly* group(const QList<ZynSystemObject*>& members);
    // Can give null; group() passes that on, so most tests check just the finished group.
    ZynSystemObject* place(int kind, const QString& name, const QStringList& models,
        const QList<double>& splays = {}, double z = 2.0);
    ZynActionHistory& history() const { return m_project->project()->GetActionExecution()->GetHistory(); }

    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<Panel> m_panel;
    // Limits in force before the first test, kept because the tests overwrite the shared ones.
    double m_limits[6] = {};
};

void TestGroupedSettings::initTestCase()
{
    // Needed by the spies, which hold the object pointer and the layer name as QVariant values.
    qRegisterMetaType<ZynObject*>();
    qRegisterMetaType<std::string>();
    QVERIFY(PreparePanelServices());
    // Writes the generated products once for the run; the model names used below, such as "Test
    // L", come from them.
    WriteMultipleSettingsProducts();
    ZynModelViewAxisLimits::GetInstance()->GetLimits(m_limits);
}

void TestGroupedSettings::init()
{
    m_project = std::make_unique<PanelProject>();
    QVERIFY(m_project->project());
    // The project's constructor resets the units.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // A cube of 100 m to each side, wide enough for the groups placed here. groupRotationRefused()
    // narrows it for its own purpose.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_panel = std::make_unique<Panel>();
    // Several tests ask isVisible(), which is false for a child while its window is hidden.
    m_panel->show();
}

void TestGroupedSettings::cleanup()
{
    // Handlers in multiAssign() point to a local counter. They are dropped here because this runs
    // even when a test stops at a failed check, after which the counter is gone.
    ZynDialogRunner::setHandlerForTesting({});
    // Panel before project, so that the panel does not outlive the group it shows.
    m_panel.reset();
    m_project.reset();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(m_limits);
}

ZynSystemObject* TestGroupedSettings::place(
    int kind, const QString& name, const QStringList& models, const QList<double>& splays, double z)
{
    return Place(m_project->project(), kind, name, models, splays, z, false);
}

ZynObjectAssembly* TestGroupedSettings::group(const QList<ZynSystemObject*>& members)
{
    QList<ZynObject*> objects;
    for (ZynSystemObject* member : members) {
        // One failed placement gives up the whole group, so a caller cannot go on with fewer
        // members than it asked for.
        if (!member)
            return nullptr;
        // Collected as base pointers, the list type that the grouping call takes here.
        objects << member;
    }
    // Null as well when the project returns nothing or an object that is not an assembly.
    return dynamic_cast<ZynObjectAssembly*>(
        m_project->project()->GetObjectsAssembly(objects, ZYN_SYSTEM_GROUP_OBJECT));
}

void TestGroupedSettings::form()
{
    // This form is designed for a main window with a central widget, so a bare QMainWindow hosts
    // it.
    QMainWindow bare;
    Ui_ZynGroupedLSObjectSettings form;
    form.setupUi(&bare);
    QCOMPARE(bare.objectName(), QString("ZynGroupedLSObjectSettings"));
    QCOMPARE(bare.size(), QSize(950, 866));
    QCOMPARE(bare.minimumSize(), QSize(900, 0));
    QCOMPARE(bare.centralWidget(), form.centralwidget);
    QCOMPARE(form.label_20->text(), QString("Grouped Loudspeaker"));
    // Placeholder entry of the design; a loaded group shows the project's layers instead, as
    // layerMove() checks.
    QCOMPARE(form.indiLS_layersComboBox->count(), 1);
    QCOMPARE(form.indiLS_layersComboBox->currentText(), QString("Layer 0"));
    QCOMPARE(form.refPosLabel->text(), QString("Reference Point Position (m)"));
    QCOMPARE(form.label_12->text(), QString::fromUtf8("Rotation About Reference (\u00B0)"));
    QCOMPARE(form.label_121->text(), QString::fromUtf8("Member Rotation (\u00B0)"));
    QCOMPARE(form.preview_label->size(), QSize(209, 22));
    QCOMPARE(form.insertObjectName->maximumSize(), QSize(308, 21));
    for (ZynDoubleSpinBox* box : { form.xRefPos, form.yRefPos, form.zRefPos }) {
        QCOMPARE(box->value(), 0.0);
        QCOMPARE(box->maximum(), 99999.99);
        QCOMPARE(box->minimum(), -99999.99);
    }
    for (ZynDoubleSpinBox* box : { form.rollAngle, form.tiltAngle, form.toeAngle, form.rollAngleMember,
             form.tiltAngleMember, form.toeAngleMember }) {
        QCOMPARE(box->value(), 0.0);
        QCOMPARE(box->minimum(), -360.0);
        // The degree sign stands in the labels, so the boxes carry no suffix.
        QCOMPARE(box->suffix(), QString());
        // Of the three member angles, roll and toe are disabled in the design, and tilt stays open
        // for memberTilt().
        const bool member = box == form.rollAngleMember || box == form.toeAngleMember;
        QCOMPARE(box->isEnabled(), !member);
    }
    // No model comes with the design. The panel attaches its own, which is checked further down.
    QVERIFY(!form.systemElements_tableWidget->model());
    QCOMPARE(form.incompatibleWarning->text(), kWarningText);
    QVERIFY(form.incompatibleWarning->wordWrap());
    QCOMPARE(form.incompatibleWarning->margin(), 20);
    // indexOf() gives -1 for a widget outside the layout, so this proves the frame was put into
    // it.
    QVERIFY(form.verticalLayout_10->indexOf(form.onlyForBorder) >= 0);
    QCOMPARE(form.widget_10->accessibleName(), QString("mainHeader_Background_Obj"));
    QCOMPARE(form.label_16->accessibleName(), QString("table1_centerline_header"));

    // The panel: buttons gone, the table set up, the enter event.
    Panel& panel = *m_panel;
    QVERIFY(!Child<QWidget>(panel, "referencePointComboBox")->isEnabled());
    QCOMPARE(Child<ZynDoubleSpinBox>(panel, "tiltAngle")->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(Child<ZynDoubleSpinBox>(panel, "xRefPos")->unitType(), ZYN_UNIT_DISTANCE);
    QTableView* table = Table(panel);
    QCOMPARE(table->model(), static_cast<QAbstractItemModel*>(&panel.GetElementModel()));
    // Two columns of the shared element model have no use in this panel and are hidden from the
    // start, before a group is loaded.
    QVERIFY(table->isColumnHidden(Column::CenterLine));
    QVERIFY(table->isColumnHidden(Column::Forces));
    QCOMPARE(table->horizontalHeader()->sectionSize(Column::Id), 41);
    QCOMPARE(table->horizontalHeader()->sectionSize(Column::Splay), 88);
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 35);
    QSignalSpy tools(&panel, &Panel::enableToolsForOS);
    QEvent enter(QEvent::Enter);
    // Delivered at once to the central widget, whose enter event the panel turns into the tools
    // signal.
    QApplication::sendEvent(panel.centralWidget(), &enter);
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.first().first().toBool(), true);
}

void TestGroupedSettings::editableRule_data()
{
    // Kinds of the two members, whether the element table is offered, and whether the multi-assign
    // buttons appear in it.
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("two flown") << QList<int> { kFlown, kFlown } << true << true;
    QTest::newRow("two ground-stacked") << QList<int> { kGround, kGround } << true << true;
    // The one editable case without buttons: elements can be edited one at a time but not assigned
    // over a range.
    QTest::newRow("two point sources") << QList<int> { kPoint, kPoint } << true << false;
    // Both kinds are editable in groups of their own; mixing them is what closes the table.
    QTest::newRow("flown and ground-stacked") << QList<int> { kFlown, kGround } << false << false;
    QTest::newRow("with an N-point source") << QList<int> { kNPoint, kNPoint } << false << false;
    QTest::newRow("with a gradient") << QList<int> { kFlown, kGradient } << false << false;
}

void TestGroupedSettings::editableRule()
{
    QFETCH(QList<int>, kinds);
    QFETCH(bool, editable);
    QFETCH(bool, buttons);
    QList<ZynSystemObject*> members;
    // The same four models go to each system, so a refusal comes from the kind and not from
    // differing elements.
    const QStringList models { "Test L", "Test L", "Test L", "Test L" };
    // The members are named S0 and S1, because the project does not accept a name twice.
    for (int i = 0; i < kinds.size(); ++i)
        members << place(kinds[i], QString("S%1").arg(i), models);
    ZynObjectAssembly* assembly = group(members);
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    QSignalSpy updated(&panel, &Panel::loudspeakerUpdatedFromObjSettings);
    panel.updateObjectSettings(assembly->GetName());
    QCOMPARE(panel.GetCurrentGroup(), assembly);
    // Loading announces the group once, as one object, and not once for each member.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().value<ZynObject*>(), static_cast<ZynObject*>(assembly));
    QCOMPARE(Child<QLineEdit>(panel, "insertObjectName")->text(), assembly->GetName());
    QCOMPARE(Child<QWidget>(panel, "elementsWidget")->isVisible(), editable);
    // The table and the warning exclude each other, so exactly one of the two is on show after
    // loading.
    QCOMPARE(Child<QWidget>(panel, "incompatibleWarning")->isVisible(), !editable);
    // A refused group leaves the model empty, not merely hidden; an editable one has a row for
    // each of the four elements.
    QCOMPARE(panel.GetElementModel().rowCount(), editable ? 4 : 0);
    if (editable) {
        // Looked up in the last row, for splay and output alike, since both kinds of button follow
        // the same rule.
        QCOMPARE(MultiAssignShown(panel, 3, Column::Splay), buttons);
        QCOMPARE(MultiAssignShown(panel, 3, Column::Output), buttons);
        QVERIFY(!Table(panel)->isColumnHidden(Column::Splay));
    }
    QVERIFY(!Child<QWidget>(panel, "centerLinesWidget")->isVisible());
}

void TestGroupedSettings::differentModelsAtOnePosition()
{
    ZynSystemObject* a = place(kFlown, "F1", { "Test L", "Test L", "Test L" });
    // Same kind and same length as the first system; the model at the second position is the one
    // difference.
    ZynSystemObject* b = place(kFlown, "F2", { "Test L", "Test M", "Test L" });
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    QVERIFY(Child<QWidget>(panel, "incompatibleWarning")->isVisible());
    QVERIFY(!Child<QWidget>(panel, "elementsWidget")->isVisible());
    // Nothing is left in the table that could write to members that do not match.
    QCOMPARE(panel.GetElementModel().rowCount(), 0);
    // Name and position stay editable.
    Rename(panel, "Main Hang");
    QCOMPARE(assembly->GetName(), QString("Main Hang"));
    // No receiver is connected to the position signals here, so the new y is written by the panel
    // itself.
    Type(Child<ZynDoubleSpinBox>(panel, "yRefPos"), "3");
    QCOMPARE(double(assembly->GetProperties()->GetY()), 3.0);
}

void TestGroupedSettings::splayReachesEveryMember()
{
    // Equal models at equal positions make the group editable, and four elements leave neighbours
    // to check for unwanted writes.
    const QStringList models { "Test L", "Test L", "Test L", "Test L" };
    ZynSystemObject* a = place(kFlown, "F1", models);
    ZynSystemObject* b = place(kFlown, "F2", models);
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    QCOMPARE(panel.GetElementModel().rowCount(), 4);
    // Kept for a comparison by address: the rebuild makes a new combined data set and does not
    // refill the old one.
    vtkDataSet* before = assembly->GetOutputData();
    QSignalSpy updated(&panel, &Panel::loudspeakerUpdatedFromObjSettings);
    // RowOf() translates the element number into a table row, as the two need not be the same.
    QVERIFY(Pick(panel, RowOf(panel, 2), Column::Splay, Degrees(-4)));
    QCOMPARE(Element(a, 2).GetSplayAngle(), -4.0);
    QCOMPARE(Element(b, 2).GetSplayAngle(), -4.0);
    // The element next to the edited one keeps its angle, so the write went to one position in
    // each member.
    QCOMPARE(Element(a, 1).GetSplayAngle(), 0.0);
    // The members were rebuilt into a new combined output.
    QVERIFY(assembly->GetOutputData() != before);
    // Two members changed, yet one signal is sent, naming the group.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().value<ZynObject*>(), static_cast<ZynObject*>(assembly));
}

void TestGroupedSettings::individualModelsWrittenToBoth()
{
    ZynSystemObject* a = place(kIndividual, "I1", { "Test L" });
    // Different models at the same position would refuse a flown group, but individual
    // loudspeakers stay editable.
    ZynSystemObject* b = place(kIndividual, "I2", { "Test M" });
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    QVERIFY(Child<QWidget>(panel, "elementsWidget")->isVisible());
    // Each member is a single element, so numbers, splays and multi-assign buttons have nothing to
    // act on.
    QVERIFY(Table(panel)->isColumnHidden(Column::Id));
    QVERIFY(Table(panel)->isColumnHidden(Column::Splay));
    QVERIFY(!MultiAssignShown(panel, 0, Column::Output));
    QComboBox* model = Editor(panel, 0, Column::Model);
    QVERIFY(model && model->isEnabled());
    // Stands for members that disagree. It is a display text and not a model, so the search below
    // steps over it.
    QCOMPARE(model->currentText(), QString("Multiple"));
    QString other;
    // Takes the first real model that is not "Test M", so that the second member has to change.
    // "Test L" may be chosen, in which case the first member keeps its own.
    for (int i = 0; i < model->count() && other.isEmpty(); ++i)
        if (model->itemText(i) != "Multiple" && model->itemText(i) != "Test M")
            other = model->itemText(i);
    QVERIFY(!other.isEmpty());
    QVERIFY(Pick(panel, 0, Column::Model, other));
    QCOMPARE(Element(a, 0).GetModel(), other);
    QCOMPARE(Element(b, 0).GetModel(), other);
}

void TestGroupedSettings::processorAndChannel()
{
    ZynProject* project = m_project->project();
    QVERIFY(AddProcessor(project, "P1", 4));
    QVERIFY(AddProcessor(project, "P2", 4));
    ZynSystemObject* a = place(kFlown, "F1", { "Test L", "Test L" });
    ZynSystemObject* b = place(kFlown, "F2", { "Test L", "Test L" });
    // The members sit on different processors, so the shared rows start out mixed.
    PanelProject::Patch(a, "P1", { "P1 out1", "P1 out2" });
    PanelProject::Patch(b, "P2", { "P2 out1", "P2 out2" });
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    const int row = RowOf(panel, 1);
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    const QModelIndex output = model.index(row, Column::Output);
    QCOMPARE(Editor(panel, row, Column::Processor)->currentText(), QString("Multiple"));
    // The mixed state is a flag on the cell, and the displayed text stays empty instead of showing
    // one member's output.
    QVERIFY(model.TestFlag(output, Flag::Varied));
    QVERIFY(output.data(Qt::DisplayRole).toString().isEmpty());

    QSignalSpy changed(&panel, &Panel::GroupedObjectSettingsChanged);
    QSignalSpy channel(&panel, &Panel::SpeakerProcessorChannelChange);
    // The first member already has P1, but its output is reset too: "P1 out2" becomes "Select
    // Channel", as on the other member.
    QVERIFY(Pick(panel, row, Column::Processor, "P1"));
    for (ZynSystemObject* system : { a, b }) {
        QCOMPARE(Element(system, 1).GetProcessorName(), QString("P1"));
        QCOMPARE(Element(system, 1).GetOutputChannelName(), QString("Select Channel"));
    }
    // Element 0 of the second member stays on P2, because a pick reaches its own row and no other.
    QCOMPARE(Element(b, 0).GetProcessorName(), QString("P2"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(channel.count(), 1);

    // Both members get the same output, so the cell writes one shared value and does not count on
    // from member to member.
    QVERIFY(Pick(panel, row, Column::Output, "P1 out3"));
    QCOMPARE(Element(a, 1).GetOutputChannelName(), QString("P1 out3"));
    QCOMPARE(Element(b, 1).GetOutputChannelName(), QString("P1 out3"));
    // One channel signal for the processor pick and one for the output pick.
    QCOMPARE(channel.count(), 2);
    // "Select Channel" writes nothing but still tells of the change.
    QVERIFY(Pick(panel, row, Column::Output, "Select Channel"));
    QCOMPARE(Element(a, 1).GetOutputChannelName(), QString("P1 out3"));
    QCOMPARE(channel.count(), 2);
    // Three picks have given three settings signals, while the channel signal stayed at 2 for the
    // pick that wrote nothing.
    QCOMPARE(changed.count(), 3);
    QCOMPARE(changed.last().first().toBool(), true);
}

void TestGroupedSettings::pointSourceRefusalKeepsTheFirst()
{
    const QStringList models { "Test L", "Test L", "Test L" };
    ZynSystemObject* a = place(kPoint, "P1", models, { 0, -10, -10 });
    // The splays already add up to 305 degrees in size. Picking -30 in place of -10 would make
    // 325, past the total of 320 that the members may reach; the first system comes to just 40.
    ZynSystemObject* b = place(kPoint, "P2", models, { 0, -10, -295 });
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    const int row = RowOf(panel, 1);
    vtkDataSet* before = assembly->GetOutputData();
    QSignalSpy updated(&panel, &Panel::loudspeakerUpdatedFromObjSettings);
    // Members are written in turn, so the first one has taken the angle before the second is
    // refused.
    QVERIFY(Pick(panel, row, Column::Splay, Degrees(-30)));
    // One warning for the whole pick, although two members were tried.
    QCOMPARE(m_project->messages.texts(), QStringList { "Maximum angle exceeded" });
    QCOMPARE(m_project->messages.messages.front().title, QString());
    // There is no rollback: the accepted member keeps -30 and the refused one keeps its old -10.
    QCOMPARE(Element(a, 1).GetSplayAngle(), -30.0);
    QCOMPARE(Element(b, 1).GetSplayAngle(), -10.0);
    // The changed member is rebuilt and announced.
    QVERIFY(assembly->GetOutputData() != before);
    // Announced in spite of the warning, because part of the group did change.
    QCOMPARE(updated.count(), 1);
    const QModelIndex cell = panel.GetElementModel().index(row, Column::Splay);
    // The members now differ at this element, so the cell has to turn to the mixed state and not
    // show the picked angle.
    QVERIFY(panel.GetElementModel().TestFlag(cell, Flag::Varied));
    QCOMPARE(Editor(panel, row, Column::Splay)->currentText(), QString("Multiple"));
}

void TestGroupedSettings::midAnchorPartner()
{
    const QStringList models { "Test L", "Test L", "Test L", "Test L" };
    QList<ZynSystemObject*> members;
    for (const char* name : { "P1", "P2" }) {
        ZynSystemObject* system = place(kPoint, name, models);
        QVERIFY(system);
        // Set before grouping and loading, so the panel meets the members with this anchor already
        // in place.
        system->GetLoudSpeakerArray()->GetAnchor()->SetAnchorPoint(15);
        system->GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(0);
        members << system;
    }
    ZynObjectAssembly* assembly = group(members);
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    // The first offered angle other than the current one.
    const QList<double> offered = OfferedSplays(panel, RowOf(panel, 0));
    QVERIFY(!offered.isEmpty());
    // The zero angle is left out of the list, and zero is the current splay, so this pick is a
    // real change.
    const double x = offered.first();
    QVERIFY(Pick(panel, RowOf(panel, 0), Column::Splay, Degrees(x)));
    // On failure the unexpected warnings are printed, joined into one line.
    QVERIFY2(m_project->messages.messages.empty(), qPrintable(m_project->messages.texts().join('|')));
    for (ZynSystemObject* system : members) {
        QCOMPARE(Element(system, 0).GetSplayAngle(), x);
        // With this anchor, an angle given to element 0 is mirrored onto element 1 with the
        // opposite sign: for 5 the pair would be 5 and -5.
        QCOMPARE(Element(system, 1).GetSplayAngle(), -x);
    }
    // The partner's row is refreshed as well, although the user did not touch it.
    QCOMPARE(panel.GetElementModel().index(RowOf(panel, 1), Column::Splay).data().toDouble(), -x);
}

void TestGroupedSettings::midAnchorRefusalMixesThePartner()
{
    const QStringList models { "Test L", "Test L", "Test L" };
    ZynSystemObject* a = place(kPoint, "P1", models);
    // The third splay uses up 295 of the 320 degrees, leaving 25 for the edited element and its
    // mirror together.
    ZynSystemObject* b = place(kPoint, "P2", models, { 0, 0, -295 });
    QVERIFY(a && b);
    for (ZynSystemObject* system : { a, b }) {
        // Another anchor point than in midAnchorPartner(), with the same mirroring between
        // elements 0 and 1.
        system->GetLoudSpeakerArray()->GetAnchor()->SetAnchorPoint(16);
        system->GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(0);
    }
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    // The widest offered angle: with its mirror it takes the second member
    // past its total (295 degrees already), not the first.
    double x = 0.0;
    for (double angle : OfferedSplays(panel, RowOf(panel, 0)))
        if (qAbs(angle) > qAbs(x))
            x = angle;
    // Guards the test data: the angle must be over 12.5 degrees, so that twice it passes the 25
    // left in the second member, and under 160, so that the first member still accepts it.
    QVERIFY(2 * qAbs(x) + 295 > 320 && 2 * qAbs(x) < 320);
    QVERIFY(Pick(panel, RowOf(panel, 0), Column::Splay, Degrees(x)));
    QCOMPARE(m_project->messages.texts(), QStringList { "Maximum angle exceeded" });
    QCOMPARE(Element(a, 0).GetSplayAngle(), x);
    QCOMPARE(Element(a, 1).GetSplayAngle(), -x);
    // The refused member keeps both old angles. Writing one half of the mirrored pair would break
    // the balance around its anchor.
    QCOMPARE(Element(b, 0).GetSplayAngle(), 0.0);
    QCOMPARE(Element(b, 1).GetSplayAngle(), 0.0);
    // Both rows are mixed now: element 0 holds x against 0, and element 1 holds -x against 0.
    for (int element : { 0, 1 }) {
        const QModelIndex cell = panel.GetElementModel().index(RowOf(panel, element), Column::Splay);
        // Prints the element number on failure, since the loop would not show which of the two
        // rows was wrong.
        QVERIFY2(panel.GetElementModel().TestFlag(cell, Flag::Varied), qPrintable(QString::number(element)));
        QVERIFY(cell.data().toString().isEmpty());
    }
}

void TestGroupedSettings::multiAssign()
{
    ZynProject* project = m_project->project();
    QVERIFY(AddProcessor(project, "P", 4));
    // The grid heads the table; the first box under it has angles of its own.
    const QStringList flown { "Test Grid", "Test L", "Test L", "Test L" };
    // Both members carry the same grid on top, which keeps the group editable.
    ZynSystemObject* a = place(kFlown, "F1", flown);
    ZynSystemObject* b = place(kFlown, "F2", flown);
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    // Counts opened dialogs, which is how the test tells a refusal before the dialog from one
    // after it.
    int runs = 0;
    // Would answer with Cancel, but this handler is not expected to run at all.
    ZynDialogRunner::setHandlerForTesting([&runs](QDialog&) {
        ++runs;
        return int(QDialog::Rejected);
    });
    // Element 1 hangs directly under the grid, so its set of angles is its own and cannot start a
    // range.
    QPushButton* unique = MultiAssignButton(panel, RowOf(panel, 1), Column::Splay);
    QVERIFY(unique);
    unique->click();
    // The refusal comes before the dialog is opened, so the user is not asked for input that
    // cannot be used.
    QCOMPARE(runs, 0);
    QCOMPARE(m_project->messages.messages.size(), size_t(1));
    QCOMPARE(m_project->messages.messages.front().title, QString("Element with unique angles"));
    QCOMPARE(m_project->messages.messages.front().text,
        QString("This element has a unique set of available angles in this Loudspeaker System, generally "
                "because it is connected to a rigging element like a Multi-purpose Grid or a Transition "
                "Frame. Please start at the next element."));

    // Fills the dialog with -4 degrees from element 2 to element 3 and adds to the same counter.
    ZynDialogRunner::setHandlerForTesting(SplayRun(-4, "2", "3", &runs));
    QSignalSpy updated(&panel, &Panel::loudspeakerUpdatedFromObjSettings);
    MultiAssignButton(panel, RowOf(panel, 2), Column::Splay)->click();
    QCOMPARE(runs, 1);
    for (ZynSystemObject* system : { a, b }) {
        // Element 1 lies outside the range and keeps 0.
        QCOMPARE(Element(system, 1).GetSplayAngle(), 0.0);
        QCOMPARE(Element(system, 2).GetSplayAngle(), -4.0);
        QCOMPARE(Element(system, 3).GetSplayAngle(), -4.0);
    }
    // Four elements were written, two in each member, and the group is still announced just once.
    QCOMPARE(updated.count(), 1);
    for (int element : { 2, 3 })
        QCOMPARE(panel.GetElementModel().index(RowOf(panel, element), Column::Splay).data().toDouble(), -4.0);

    // Processors over every element of both members.
    ZynDialogRunner::setHandlerForTesting(ProcessorRun("P"));
    QSignalSpy changed(&panel, &Panel::GroupedObjectSettingsChanged);
    // The processor dialog may start at element 1: unique angles stand in the way of splay ranges
    // but not of outputs.
    MultiAssignButton(panel, RowOf(panel, 1), Column::Output)->click();
    for (ZynSystemObject* system : { a, b }) {
        QCOMPARE(Element(system, 1).GetProcessorName(), QString("P"));
        QCOMPARE(Element(system, 3).GetProcessorName(), QString("P"));
        // Matching elements of the two members share one output, as with a single pick in
        // processorAndChannel().
        QCOMPARE(Element(system, 1).GetOutputChannelName(), Element(a, 1).GetOutputChannelName());
    }
    // Needed beside the comparison above, which two unassigned outputs would also pass.
    QVERIFY(Element(a, 1).GetOutputChannelName().startsWith("P out"));
    QCOMPARE(changed.count(), 1);
}

void TestGroupedSettings::memberTilt()
{
    // One element in each member is enough, as the tilt belongs to the whole member.
    ZynSystemObject* a = place(kFlown, "F1", { "Test L" });
    ZynSystemObject* b = place(kFlown, "F2", { "Test L" });
    QVERIFY(a && b);
    // Just the first member is turned, so the group is loaded with tilts that differ.
    a->GetProperties()->SetRotationY(3.0f);
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    auto* tilt = Child<ZynDoubleSpinBox>(panel, "tiltAngleMember");
    panel.updateObjectSettings(assembly->GetName());
    // There is no common tilt to show, so the box is closed and reads 0 instead of one member's
    // value.
    QVERIFY(!tilt->isEnabled());
    QCOMPARE(tilt->value(), 0.0);

    // Written to the member directly, which the panel does not see, so the group is loaded again.
    // With 3 degrees on both sides the box opens.
    b->GetProperties()->SetRotationY(3.0f);
    panel.updateObjectSettings(assembly->GetName());
    QVERIFY(tilt->isEnabled());
    QCOMPARE(tilt->value(), 3.0);
    const int steps = history().GetUndoCount();
    QSignalSpy updated(&panel, &Panel::loudspeakerUpdatedFromObjSettings);
    Type(tilt, "-7");
    for (ZynSystemObject* member : { a, b }) {
        QCOMPARE(member->GetProperties()->GetRotationY(), -7.0f);
        // The tilt is kept in two places, the member's rotation and its array's anchor, and both
        // have to follow the edit.
        QCOMPARE(member->GetLoudSpeakerArray()->GetAnchor()->GetTilt(), -7.0);
    }
    // Unlike the group's placement, member tilt goes outside the undo bracket: no history entry
    // and no update signal.
    QCOMPARE(history().GetUndoCount(), steps);
    QCOMPARE(updated.count(), 0);
    QCOMPARE(panel.GetCurrentGroup(), assembly);
}

void TestGroupedSettings::groupPosition()
{
    ZynProject* project = m_project->project();
    ZynSystemObject* a = place(kFlown, "F1", { "Test L", "Test L" });
    ZynSystemObject* b = place(kFlown, "F2", { "Test L", "Test L" });
    ZynObjectAssembly* assembly = group({ a, b });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    // Forwards the brackets as the main window does.
    connect(&panel, &Panel::individualPropertiesChanged, this, [project](const QString& id, bool begin) {
        // Saving the transform at begin and handing in the change at end is what gives the single
        // undo step counted after the move.
        if (begin)
            project->SaveObjectTransform(id, false);
        else
            project->ModifyObject(id, true, true, true, true, false);
    });
    // Element sources of a member, so that their world positions can follow.
    if (a->ElementPlacements().isEmpty()) {
        // Two sources, 0.4 apart in height, are enough to show that they move together.
        for (double dz : { 0.0, -0.4 }) {
            ZynElementPlacement placement;
            placement.transform->Translate(0.1, 0.0, dz);
            // The list size before appending gives the index: 0 for the first placement, 1 for the
            // second.
            placement.elementIndex = a->ElementPlacements().size();
            a->ElementPlacements().append(placement);
        }
    }
    if (a->GetElementCentres().isEmpty())
        a->SetElementCentres({ { 0.0f, 0.05f, 0.1f }, { 0.0f, -0.05f, 0.2f } });
    // Brings the world positions up to date, so that the list read next is a true starting point.
    assembly->UpdateMemberElementPositions();
    const QList<QVector3D> sources = a->ElementPositions();
    // An empty list would let the loop over the sources pass without checking one.
    QVERIFY(!sources.isEmpty());
    QSignalSpy brackets(&panel, &Panel::individualPropertiesChanged);
    QSignalSpy changed(&panel, &Panel::GroupedObjectSettingsChanged);
    auto* x = Child<ZynDoubleSpinBox>(panel, "xRefPos");
    const QString id = assembly->GetGUID();
    const double x0 = assembly->GetProperties()->GetX();
    const int steps = history().GetUndoCount();

    // Typed relative to the present x, so the expected offset is 2 m wherever the group's
    // reference point lies.
    Type(x, QString::number(x0 + 2.0));
    // An accepted move sends begin and end, both with the group's id and not a member's.
    QCOMPARE(brackets.count(), 2);
    QCOMPARE(brackets.at(0), QVariantList({ id, true }));
    QCOMPARE(brackets.at(1), QVariantList({ id, false }));
    QCOMPARE(changed.count(), 1);
    // The two signals together make one step, so a single undo takes the move back.
    QCOMPARE(history().GetUndoCount(), steps + 1);
    QCOMPARE(history().GetUndoList().first()->GetType(), int(ZYN_ACTION_TRANSFORM));
    TARVEK_COMPARE_NEAR(assembly->GetProperties()->GetX(), x0 + 2.0, 1e-4);
    // Every element source moved by the same offset.
    const QList<QVector3D> moved = a->ElementPositions();
    // Checked before the loop, which indexes both lists with the same counter.
    QCOMPARE(moved.size(), sources.size());
    for (int i = 0; i < sources.size(); ++i)
        QVERIFY2((moved[i] - sources[i] - QVector3D(2.0f, 0.0f, 0.0f)).length() < 1e-4f,
            qPrintable(QString("source %1").arg(i)));

    // A point outside: warning, old value, focus; nothing sent.
    QApplication::setActiveWindow(&panel);
    // Drops the two signals of the accepted move, so the counts below belong to the refused ones.
    brackets.clear();
    Type(x, "150");
    QCOMPARE(
        m_project->messages.texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(m_project->messages.messages.back().title, QString());
    // The box returns to the last accepted position, not to the one the group had at the start.
    TARVEK_COMPARE_NEAR(x->value(), x0 + 2.0, 0.01);
    // Focus stays with the rejected box for another try. hasFocus() needs an active window, hence
    // the activation above.
    QVERIFY(x->hasFocus());
    QCOMPARE(brackets.count(), 0);

    // Inside, but the group is carried outside: begin only, old x back, no entry.
    m_project->messages.messages.clear();
    // The reference point at 99.9 is within 100, but parts of the group would reach past it, which
    // shows once the move is tried.
    Type(x, "99.9");
    QCOMPARE(
        m_project->messages.texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(brackets.count(), 1);
    QCOMPARE(brackets.first(), QVariantList({ id, true }));
    TARVEK_COMPARE_NEAR(x->value(), x0 + 2.0, 0.01);
    // The model is put back too, not just the number in the box.
    TARVEK_COMPARE_NEAR(assembly->GetProperties()->GetX(), x0 + 2.0, 1e-4);
    // Still the one entry of the accepted move, as a begin without an end leaves nothing in the
    // history.
    QCOMPARE(history().GetUndoCount(), steps + 1);
}

void TestGroupedSettings::groupRotationRefused()
{
    ZynObjectAssembly* assembly = group({ place(kFlown, "F1", { "Test L", "Test L" }, {}, 10.0),
        place(kFlown, "F2", { "Test L", "Test L" }, {}, 10.0) });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    // Limits a hair around the group: any turn about z carries a corner out.
    double b[6];
    // VTK gives the bounds as a minimum and maximum pair for each axis, the same order in which
    // the limits are set below.
    assembly->GetTransformedOutput()->GetBounds(b);
    ZynModelViewAxisLimits::GetInstance()->SetLimits(
        b[0] - 0.01, b[1] + 0.01, b[2] - 0.01, b[3] + 0.01, b[4] - 0.01, b[5] + 0.01);
    QSignalSpy brackets(&panel, &Panel::individualPropertiesChanged);
    auto* pan = Child<ZynDoubleSpinBox>(panel, "toeAngle");
    // The turn is tried on the group and then taken back, because whether it fits depends on where
    // the corners land.
    Type(pan, "45");
    QCOMPARE(
        m_project->messages.texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(pan->value(), 0.0);
    QCOMPARE(assembly->GetProperties()->GetRotationZ(), 0.0f);
    // Begin without end, the same trace that a refused move leaves in groupPosition().
    QCOMPARE(brackets.count(), 1);

    // With room to turn: the pair of brackets and the new angle.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    brackets.clear();
    Type(pan, "30");
    // No receiver is connected to the signals, so the angle comes from the panel itself. The same
    // box accepts an edit again after its refusal.
    QCOMPARE(assembly->GetProperties()->GetRotationZ(), 30.0f);
    QCOMPARE(brackets.count(), 2);
}

void TestGroupedSettings::positionInFeet()
{
    ZynObjectAssembly* assembly
        = group({ place(kFlown, "F1", { "Test L" }, {}, 3.0), place(kFlown, "F2", { "Test L" }, {}, 3.0) });
    QVERIFY(assembly);
    // Changed after the systems are placed, so the placing itself still works in metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    Panel& panel = *m_panel;
    // The labels do not follow the unit by themselves and need this call.
    panel.UpdateUnitLabels();
    panel.updateObjectSettings(assembly->GetName());
    QCOMPARE(Child<QLabel>(panel, "refPosLabel")->text(), QString("Reference Point Position (ft)"));
    const double z = assembly->GetProperties()->GetZ();
    // The model stays in metres and the box converts: a z of 3 m is shown as about 9.84 ft.
    QVERIFY(qAbs(Child<ZynDoubleSpinBox>(panel, "zRefPos")->value() - z / 0.3048) < 0.01);
    Type(Child<ZynDoubleSpinBox>(panel, "yRefPos"), "10");
    // The way back: 10 ft typed are stored as 10 x 0.3048 = 3.048 m.
    TARVEK_COMPARE_NEAR(assembly->GetProperties()->GetY(), 3.048, 1e-3);
}

void TestGroupedSettings::rename()
{
    ZynObjectAssembly* assembly
        = group({ place(kFlown, "F1", { "Test L" }), place(kFlown, "F2", { "Test L" }) });
    QVERIFY(assembly);
    const QString name = assembly->GetName();
    Panel& panel = *m_panel;
    panel.updateObjectSettings(name);
    QSignalSpy renamed(&panel, &Panel::groupedObjectNameChanged);
    auto* box = Child<QLineEdit>(panel, "insertObjectName");

    // Padded on purpose: the name is trimmed before it is compared with the type name, or the
    // spaces would let it through.
    Rename(panel, " Grouped Loudspeakers ");
    QCOMPARE(m_project->messages.texts(),
        QStringList { "Grouped Loudspeakers name cannot be the same as loudspeaker type" });
    QCOMPARE(box->text(), name);
    m_project->messages.messages.clear();
    // An empty name is not worth a warning; the box simply shows the old name again.
    Rename(panel, "");
    QVERIFY(m_project->messages.messages.empty());
    QCOMPARE(box->text(), name);
    // A name another system holds is refused by the project's warning.
    Rename(panel, "F1");
    // Just the number of messages is checked, as the wording belongs to the project.
    QCOMPARE(m_project->messages.messages.size(), size_t(1));
    QCOMPARE(box->text(), name);
    QCOMPARE(assembly->GetName(), name);
    // Covers the three refused names at once; a listener must not hear of a name that was not
    // taken.
    QCOMPARE(renamed.count(), 0);

    Rename(panel, "  Delays ");
    QCOMPARE(assembly->GetName(), QString("Delays"));
    QCOMPARE(renamed.count(), 1);
    // Carries the group's id, which stays the same, and the trimmed name.
    QCOMPARE(renamed.first(), QVariantList({ assembly->GetGUID(), QString("Delays") }));

    // The main window's renames: only the shown group's own.
    panel.lsRename("X", "other");
    QCOMPARE(assembly->GetName(), QString("Delays"));
    // The old name matches here, but the type name is refused on this road as well.
    panel.lsRename("Grouped Loudspeakers", "Delays");
    QCOMPARE(assembly->GetName(), QString("Delays"));
    panel.lsRename("Fills", "Delays");
    QCOMPARE(assembly->GetName(), QString("Fills"));
    // A rename from outside has to reach the box, or the next edit there would start from a stale
    // name.
    QCOMPARE(box->text(), QString("Fills"));
}

void TestGroupedSettings::layerMove()
{
    ZynProject* project = m_project->project();
    ZynLayerManager* layers = project->GetLayerManager();
    ZynLayer* first = layers->GetCurrentLayer();
    ZynLayerDescription hidden;
    hidden.name = "Hidden";
    // A hidden target may be chosen but needs the user's consent, because the group would vanish
    // from view.
    hidden.visible = false;
    ZynLayer* second = layers->CreateLayer(hidden, first->GetName());
    ZynLayerDescription locked;
    locked.name = "Locked";
    locked.locked = true;
    QVERIFY(layers->CreateLayer(locked, first->GetName()));
    // The group is placed on the current layer, so the first one is made current before the
    // members are.
    layers->SetCurrentLayer(first);
    ZynObjectAssembly* assembly
        = group({ place(kFlown, "F1", { "Test L" }), place(kFlown, "F2", { "Test L" }) });
    QVERIFY(assembly && second);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    auto* box = Child<ZynCustomComboBox>(panel, "indiLS_layersComboBox");
    // Locked layers are left out of the list, while the hidden one is offered and answered for
    // below.
    QCOMPARE(box->findText("Locked"), -1);
    QCOMPARE(box->currentText(), QString::fromStdString(first->GetName()));
    QSignalSpy moved(&panel, &Panel::ObjectLayerChanged);
    const int steps = history().GetUndoCount();

    // Prepared before the pick, since the question is asked while setCurrentText() is still
    // running.
    m_project->messages.answers = { ZYN_RESPONSE_NO };
    box->setCurrentText("Hidden");
    // One question in all: setting the box back after No must not count as another pick and ask
    // again.
    QCOMPARE(m_project->messages.messages.size(), size_t(1));
    QCOMPARE(box->currentText(), QString::fromStdString(first->GetName()));
    QCOMPARE(assembly->GetLayer(), first);
    QCOMPARE(moved.count(), 0);

    // The same pick, now answered with Yes, so the answer alone makes the difference.
    m_project->messages.answers = { ZYN_RESPONSE_YES };
    box->setCurrentText("Hidden");
    QCOMPARE(assembly->GetLayer(), second);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.first().first().value<std::string>(), std::string("Hidden"));
    // The move is one undo step; the refused attempt before it left none.
    QCOMPARE(history().GetUndoCount(), steps + 1);
    QCOMPARE(history().GetUndoList().first()->GetDescription().first, QString("Change object layer"));

    // A press on the box refills it and keeps the group's layer.
    box->clear();
    QTest::mousePress(box, Qt::LeftButton);
    // At least the first and the hidden layer are back in the list.
    QVERIFY(box->count() >= 2);
    QCOMPARE(box->currentText(), QString("Hidden"));
    // Filling the box changes its selection, but that must not be taken for a new move of the
    // group.
    QCOMPARE(moved.count(), 1);
}

void TestGroupedSettings::sectionPlanes()
{
    // Three cases in one group: a flown system at height 0, one at 6, and a point source.
    ZynSystemObject* ground = place(kFlown, "Low", { "Test L" }, {}, 0.0);
    ZynSystemObject* high = place(kFlown, "High", { "Test L" }, {}, 6.0);
    ZynSystemObject* point = place(kPoint, "Point", { "Test L", "Test L" }, {}, 6.0);
    ZynObjectAssembly* assembly = group({ ground, high, point });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    auto* planes = Child<ZynCheckList>(panel, "sectionPlane");
    QStringList listed;
    for (int i = 0; i < planes->count(); ++i)
        listed << planes->itemText(i);
    // The flown systems are listed by name between "None" and "All"; the point source gets no
    // entry, although it stands as high as "High".
    QCOMPARE(listed, QStringList({ "None", "Low", "High", "All" }));
    QVERIFY(Child<QWidget>(panel, "sectionPlaneWidget")->isVisible());
    QCOMPARE(Child<ZynCheckList>(panel, "centerLines")->count(), 5);

    QSignalSpy updated(&panel, &Panel::loudspeakerUpdatedFromObjSettings);
    Press(planes, "Low");
    // The system at height 0 cannot take a section plane, so a warning appears and its entry loses
    // its check mark again.
    QCOMPARE(m_project->messages.messages.size(), size_t(1));
    QVERIFY(ground->GetSectionPlane().isEmpty());
    QVERIFY(!planes->checkedOptions().contains("Low"));
    // Sent even though the plane was refused.
    QCOMPARE(updated.count(), 1);

    Press(planes, "High");
    QVERIFY(!high->GetSectionPlane().isEmpty());
    // The earlier refusal leaves no trace in the list, so "High" stands alone.
    QCOMPARE(planes->checkedOptions(), QStringList { "High" });
}

void TestGroupedSettings::tabWrapsToTheHeader()
{
    ZynObjectAssembly* assembly
        = group({ place(kFlown, "F1", { "Test L" }), place(kFlown, "F2", { "Test L" }) });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    panel.updateObjectSettings(assembly->GetName());
    // Without an active window, setFocus() would not give the box real keyboard focus and the Tab
    // key would prove nothing.
    QApplication::setActiveWindow(&panel);
    QVERIFY(QTest::qWaitForWindowActive(&panel));
    auto* toe = Child<ZynDoubleSpinBox>(panel, "toeAngle");
    toe->setFocus();
    QTest::keyClick(toe, Qt::Key_Tab);
    // Tab from the toe box goes round to the header instead of out of the panel.
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(panel, "widget_10"));
}

void TestGroupedSettings::unknownGroupAndClearing()
{
    ZynObjectAssembly* assembly
        = group({ place(kFlown, "F1", { "Test L" }), place(kFlown, "F2", { "Test L" }) });
    QVERIFY(assembly);
    Panel& panel = *m_panel;
    // An unknown name leaves the panel without a group and does not prevent a later load.
    panel.updateObjectSettings("No such group");
    QVERIFY(!panel.GetCurrentGroup());
    panel.updateObjectSettings(assembly->GetName());
    QCOMPARE(panel.GetCurrentGroup(), assembly);
    // Forgotten on the main window's request: edits change nothing.
    panel.ClearCurrentObject();
    QVERIFY(!panel.GetCurrentGroup());
    // Read while the group is already forgotten, as the value that the typed 4 must leave alone.
    const float y = assembly->GetProperties()->GetY();
    Type(Child<ZynDoubleSpinBox>(panel, "yRefPos"), "4");
    Rename(panel, "Other");
    QCOMPARE(assembly->GetProperties()->GetY(), y);
    QVERIFY(assembly->GetName() != QString("Other"));
    // Edits without a group are ignored silently, with no warning for the user.
    QVERIFY(m_project->messages.messages.empty());
}

// Makes main() with a QApplication and runs the private slots as tests. The moc file follows
// because the class with Q_OBJECT is defined in this source.
QTEST_MAIN(TestGroupedSettings)
#include "tst_groupedsettings.moc"
