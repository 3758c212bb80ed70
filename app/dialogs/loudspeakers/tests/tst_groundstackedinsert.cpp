// The ground-stacked insert page without a 3D view: its form, the default
// stack from the shipped rigging data, the default name and the bottom-model
// refresh, the Tab handling of the last rotation field, the axis-limit test
// and the position fields in millimetres.
#include "GroundStackedFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/systems/ZynProductNames.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "ui_ZynGroundStackedLSInsert.h"

#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {
using Col = ZynLoudSpeakerModel::Column;
// Product name expected in the bottom row. The gap registry below spells the same name out as
// plain text, so the two must be changed together.
const QString kFrame = QStringLiteral("HARL-TAMSIN (Ground Stack)");

// Counts the form's auto-connected slots.
class SlotSpy : public QWidget
{
    Q_OBJECT
public:
    // The slots append in the order they run, so one list comparison shows a missing call, a
    // double call and a wrong order alike.
    QStringList calls;
public slots:
    // Qt connects these slots by the pattern on_objectName_signal when setupUi runs. A slot or
    // form widget renamed on one side still compiles but is no longer connected, and its entry is
    // then missing from the recorded calls.
    void on_refresh_clicked() { calls << "refresh"; }
    void on_frontRefPt_clicked(bool) { calls << "front"; }
    void on_rearRefPt_clicked(bool) { calls << "rear"; }
    // Unlike clicked, toggled also fires when code changes the checked state. The button starts
    // checked, so this slot would run during setupUi if the form were connected before its initial
    // states were set.
    void on_centreLine_toggled(bool) { calls << "centreLine"; }
    void on_insertElementGroundStackLS_clicked() { calls << "insert"; }
    void on_deleteElementGroundStackLS_clicked() { calls << "delete"; }
};

// The frame carries "Test A", which carries "Test B", which has no rigging rules.
const char* const kGapRegistry = R"GAP(# Gap fixture

## Registry

| Product name | Class |
|---|---|
| "HARL-TAMSIN (Ground Stack)" | `GapFrameRigConstraints` |
| "Test A" | `GapARigConstraints` |

## Gap family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `GapFrameRigConstraints` | "HARL-TAMSIN (Ground Stack)" | G | yes | — | — | 0 / 0 / 0 |
| `GapARigConstraints` | "Test A" | G | no | — | — | 0 / 0 / 0 |

| Class | Kind | Products |
|---|---|---|
| `GapFrameRigConstraints` | G | "Test A" |
| `GapARigConstraints` | G | "Test B", "Test A" |

| Class | Kind | Neighbours | Angles |
|---|---|---|---|
| `GapARigConstraints` | G | "HARL-TAMSIN (Ground Stack)" | 0 |
)GAP";
} // namespace

// Row 0 of the element table is the top of the stack and row 5 the bottom, which carries the
// frame. A test that needs a page creates m_project first, sets up what the page should find, and
// then calls makePage; the default stack can be read as soon as that returns. The distance unit,
// the rigging registry and the axis limits are shared beyond a single test and have to be put back
// after a change.
class TestGroundStackedInsert : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void formBuildsWithoutRunningSlots();
    void signalsAndSlotsInOrder();
    void defaultStack();
    void defaultStackWithoutProcessors();
    void stackEndsAtModelWithoutRules();
    void namesAndBottomModelRefresh();
    void tabFromToeGoesToPositionGroup();
    void axisLimitsIncludeBounds();
    void positionInMillimetres();

private:
    // An empty cell comes back as an invalid QVariant, which the tests check with isValid() to
    // tell an unfilled cell from one holding a placeholder text.
    QVariant cell(int row, int column, int role = Qt::EditRole) const
    {
        const ZynLoudSpeakerModel& table = m_page->GetElementModel();
        return table.data(table.index(row, column), role);
    }
    // A page on a fake dialog over the active project.
    void makePage()
    {
        // Needs m_project, which is dereferenced on the next line. The host is filled before the
        // page is constructed, because the page receives the host as its constructor argument.
        m_host = std::make_unique<FakeInsertHost>();
        m_host->Fill(m_project->project(), QStringLiteral("Stack"));
        m_page = new ZynGroundStackedLSInsert(m_host.get());
    }
    // Both the object name and the type T must match; otherwise findChild returns null.
    template <class T> T* widget(const char* name) const
    {
        return m_page->findChild<T*>(QLatin1String(name));
    }

    // Members are destroyed in reverse order, so the host declared below goes before the project
    // it was filled from, the same order that cleanup() uses.
    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<FakeInsertHost> m_host;
    ZynGroundStackedLSInsert* m_page = nullptr;
};

// When this check fails, Qt Test runs none of the test functions.
void TestGroundStackedInsert::initTestCase()
{
    QVERIFY(PrepareGroundStackServices());
}

// Runs after each test, including one that a failed check has ended early, so the unit and the
// registry are restored here and not at the end of the tests that change them.
void TestGroundStackedInsert::cleanup()
{
    // The host goes while the project still exists. The page pointer is cleared as well, so that
    // it cannot be used after the host is gone.
    m_host.reset();
    m_page = nullptr;
    m_project.reset();
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // Called without a text, this replaces the gap registry that stackEndsAtModelWithoutRules
    // loads.
    QVERIFY(UseRigRegistry());
}

// setupUi builds the tree, connects the six slots by name and runs none of
// them; the named widgets have their classes and initial states.
void TestGroundStackedInsert::formBuildsWithoutRunningSlots()
{
    SlotSpy spy;
    Ui_ZynGroundStackedLSInsert ui;
    ui.setupUi(&spy);
    QVERIFY(spy.calls.isEmpty());

    const std::pair<const char*, const char*> classes[] = { { "xRefPos", "ZynDoubleSpinBox" },
        { "toeAngle", "ZynDoubleSpinBox" }, { "systemElements_tableWidget", "QTableView" },
        { "frontRefPt", "QRadioButton" }, { "centreLine", "QPushButton" }, { "widget_44", "QWidget" },
        { "topBoxAngle", "QLabel" }, { "groundStackedWidget", "QWidget" } };
    for (const auto& [name, className] : classes) {
        QObject* object = spy.findChild<QObject*>(QLatin1String(name));
        QVERIFY2(object, name);
        // Compares the exact class name, so a plain QDoubleSpinBox in place of the project's own
        // spin box fails here although findChild would have found it.
        QCOMPARE(QString::fromLatin1(object->metaObject()->className()), QString::fromLatin1(className));
    }
    QVERIFY(ui.frontRefPt->isChecked());
    QVERIFY(!ui.rearRefPt->isChecked());
    QVERIFY(ui.centreLine->isChecked());
    // The trailing space belongs to the expected label, as the comparison is exact.
    QCOMPARE(ui.frontRefPt->text(), QString("Front "));
    QCOMPARE(ui.label_55->text(), QString("z (Pan)"));
    for (ZynDoubleSpinBox* box :
        { ui.xRefPos, ui.yRefPos, ui.zRefPos, ui.rollAngle, ui.tiltAngle, ui.toeAngle })
        QCOMPARE(box->value(), 0.0);
    QVERIFY(ui.xRefPos->unitType() == ZYN_UNIT_DISTANCE);
    QCOMPARE(ui.toeAngle->maximum(), 360.0);
    QVERIFY(ui.widget_44->findChildren<QWidget*>().isEmpty());
    QCOMPARE(ui.widget_44->height(), ui.widget_44->maximumHeight());
    QCOMPARE(ui.widget_44->maximumHeight(), 139);
    QCOMPARE(spy.minimumWidth(), 965);
    // Stretch factors are relative weights. They add up to 637, so item 2 with 226 is given about
    // 35 percent of the height where size limits allow it. The check goes by position, so
    // inserting or moving a layout item shifts the values.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(ui.verticalLayout_12->stretch(i), QList<int>({ 179, 26, 226, 26, 64, 116 })[i]);

    ui.refresh->click();
    // This click also unchecks the front button, but that button's slot listens to clicked and not
    // to toggled, so just "rear" is recorded.
    ui.rearRefPt->click();
    ui.frontRefPt->click();
    ui.centreLine->click();
    ui.insertElementGroundStackLS->click();
    ui.deleteElementGroundStackLS->click();
    QCOMPARE(spy.calls, QStringList({ "refresh", "rear", "front", "centreLine", "insert", "delete" }));
}

// The dialog connects by signature; the order is the page's published one.
void TestGroundStackedInsert::signalsAndSlotsInOrder()
{
    const QMetaObject& meta = ZynGroundStackedLSInsert::staticMetaObject;
    QStringList signalNames;
    QStringList slotNames;
    // Starting at methodOffset() leaves out the methods inherited from the base classes. The
    // meta-object keeps declaration order, so reordering signals or public slots in the page's
    // header fails the comparisons below. Slots that are not public are skipped.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal)
            signalNames << QString::fromLatin1(method.methodSignature());
        else if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public)
            slotNames << QString::fromLatin1(method.methodSignature());
    }
    QCOMPARE(signalNames,
        QStringList({ "groundLoudspeakerInserted(QString,QString,bool,ZYN_INVENTORY_TYPE)",
            "updateLStransform(QString)", "GroundStackedLSCancel()",
            "LoudspeakerUpdatedFromObjSettingsGS(ZynSystemLoudSpeakerArray*)", "UpdateApplySettingsGS()",
            "ModelsChangedUpdateGS(ZynSystemLoudSpeakerArray*)", "ElectricalConsumptionValueChangedGS(int)",
            "LoudSpeakerNameChanged(QString)", "LoudspeakerLayerChanged(std::string)",
            "GroundStackSpeakerNameChanged(QString,QString)" }));
    // The six slots of SlotSpy appear here with the same signatures. Renaming one affects this
    // list, the spy and the object name in the form.
    QCOMPARE(slotNames,
        QStringList({ "onAccept()", "onCancel()", "onApply()", "onRevert()", "onRiggingReport()",
            "on_insertElementGroundStackLS_clicked()", "on_deleteElementGroundStackLS_clicked()",
            "SetModels(QModelIndex,QVariant)", "SetRotation()", "on_centreLine_toggled(bool)",
            "onIndividualCenterlineToggled()", "onMultiAssignSplay(QModelIndex)",
            "onMultiAssignProcessor(QModelIndex)", "RigcalculatorSlot()", "on_refresh_clicked()",
            "on_frontRefPt_clicked(bool)", "on_rearRefPt_clicked(bool)", "onLeftViewClicked()",
            "onRightViewClicked()", "setPreviewAngle(double)" }));
}

// The shipped rigging data gives the frame and five TAMSIN; every row takes
// the first processor and its first output.
void TestGroundStackedInsert::defaultStack()
{
    m_project = std::make_unique<PanelProject>();
    // The processor has to be in the project before the page is made, so that the default stack
    // can pick it up.
    QVERIFY(m_project->project()->AddSignalProcessor("ALDREN 816", "P1"));
    makePage();

    QCOMPARE(m_page->GetElementModel().rowCount(), 6);
    QCOMPARE(cell(5, Col::Model).toString(), kFrame);
    QCOMPARE(cell(5, Col::Model, ZynSettingsModel::Options).toStringList(),
        ZynProductNames::GetGroundStackProducts());
    // The frame has an ID, but its cell is flagged hidden. It holds "1", the same as the first
    // loudspeaker above it: row 4 gives 5 - 4 = 1.
    QVERIFY(m_page->GetElementModel().TestFlag(
        m_page->GetElementModel().index(5, Col::Id), ZynSettingsModel::Flag::Hidden));
    QCOMPARE(cell(5, Col::Id).toString(), QString("1"));
    for (int row = 0; row < 6; ++row) {
        // The speaker index counts from the bottom, starting at 0 for the frame: row 5 gives 0,
        // row 4 gives 1 and row 0 gives 5.
        QCOMPARE(cell(row, Col::Id, ZynSettingsModel::SpeakerIndex).toInt(), 5 - row);
        QCOMPARE(cell(row, Col::Processor).toString(), QString("P1"));
        QCOMPARE(cell(row, Col::Output).toString(), QString("Output Channel 1"));
        QVERIFY(cell(row, Col::CenterLine).toBool());
        // The frame's model and ID were checked above. The ID formula below would give 5 - 5 = 0
        // for it, not "1".
        if (row == 5)
            continue;
        QCOMPARE(cell(row, Col::Model).toString(), QString("TAMSIN"));
        QCOMPARE(cell(row, Col::Id).toString(), QString::number(5 - row));
        QVERIFY(!m_page->GetElementModel().TestFlag(
            m_page->GetElementModel().index(row, Col::Id), ZynSettingsModel::Flag::Hidden));
    }
    // The default splay is the first angle in the option list. The frame has no splay value at
    // all, so its cell stays invalid.
    QCOMPARE(cell(4, Col::Splay).toDouble(), -2.0);
    QCOMPARE(cell(4, Col::Splay, ZynSettingsModel::Options).toList(), QVariantList({ -2.0, -5.0, -8.0 }));
    QVERIFY(!cell(5, Col::Splay).isValid());
    // The list position equals the channel number here, 16 for channel 16. QStringList::value()
    // returns an empty string past the end, so a list that is too short fails the comparison
    // instead of asserting.
    QCOMPARE(cell(0, Col::Output, ZynSettingsModel::Options).toStringList().value(16),
        QString("Output Channel 16"));
    QCOMPARE(m_page->windowTitle(), QString("Insert Loudspeaker"));
    QCOMPARE(m_page->GetInsertWidget(), widget<QWidget>("groundStackedWidget"));
    // In a QDialog, Return typed in another field can press an auto-default button. With the
    // property off, Return does not add an element that way.
    QVERIFY(!widget<QPushButton>("insertElementGroundStackLS")->autoDefault());
    QVERIFY(widget<QTableView>("systemElements_tableWidget")->isColumnHidden(Col::Forces));
}

void TestGroundStackedInsert::defaultStackWithoutProcessors()
{
    m_project = std::make_unique<PanelProject>();
    makePage();
    // The frame row gets the same placeholders as the loudspeakers, and each placeholder is also
    // the sole entry of its option list.
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(cell(row, Col::Processor).toString(), QString("Select Processor"));
        QCOMPARE(cell(row, Col::Output).toString(), QString("Select Channel"));
        QCOMPARE(cell(row, Col::Processor, ZynSettingsModel::Options).toStringList(),
            QStringList("Select Processor"));
        QCOMPARE(
            cell(row, Col::Output, ZynSettingsModel::Options).toStringList(), QStringList("Select Channel"));
    }
}

// A model without rigging rules keeps its ID and model and ends the stack:
// the rows below stay filled, the rows above empty.
void TestGroundStackedInsert::stackEndsAtModelWithoutRules()
{
    // Must come before makePage, which builds the stack from the rules in force. The text holds
    // dashes outside Latin-1, hence fromUtf8.
    QVERIFY(UseRigRegistry(QString::fromUtf8(kGapRegistry)));
    m_project = std::make_unique<PanelProject>();
    makePage();

    QCOMPARE(cell(5, Col::Model).toString(), kFrame);
    QCOMPARE(cell(4, Col::Model).toString(), QString("Test A"));
    QCOMPARE(cell(4, Col::Processor).toString(), QString("Select Processor"));
    // The first product listed for the model below is the one taken. The frame lists "Test A";
    // "Test A" lists "Test B" ahead of itself, so row 3 becomes "Test B". That model has no rules
    // of its own, and the filling stops there.
    QCOMPARE(cell(3, Col::Model).toString(), QString("Test B"));
    QCOMPARE(
        cell(3, Col::Model, ZynSettingsModel::Options).toStringList(), QStringList({ "Test B", "Test A" }));
    QCOMPARE(cell(3, Col::Id).toString(), QString("2"));
    // These cells are unset, whereas row 4 holds the "Select Processor" placeholder. The ID "2"
    // above still follows the row count, 5 - 3.
    QVERIFY(!cell(3, Col::Processor).isValid());
    QVERIFY(!cell(3, Col::CenterLine).isValid());
    for (int row = 0; row < 3; ++row) {
        QVERIFY(!cell(row, Col::Model).isValid());
        QVERIFY(!cell(row, Col::Id).isValid());
    }
}

void TestGroundStackedInsert::namesAndBottomModelRefresh()
{
    m_project = std::make_unique<PanelProject>();
    makePage();
    QCOMPARE(m_page->GetDefaultSystemName(), QString("Ground Stacked Loudspeaker System 1"));
    QVERIFY(m_project->AddSystem(5, "Ground Stacked Loudspeaker System 1", { kFrame, "TAMSIN" }));
    // The name is worked out again on each call: once a system in the project uses number 1, the
    // same page offers number 2.
    QCOMPARE(m_page->GetDefaultSystemName(), QString("Ground Stacked Loudspeaker System 2"));

    ZynLoudSpeakerModel& table = m_page->GetElementModel();
    const QModelIndex bottom = table.index(5, Col::Model);
    // A near miss in case is not a member of the list.
    table.setData(bottom, QStringLiteral("420-subra"), Qt::EditRole);
    // The outdated option list contains the bad value itself, so the refresh has to test the model
    // against the product list and not against the cell's own options. It then replaces both the
    // model and the options.
    table.setData(bottom, QStringList { "420-subra" }, ZynSettingsModel::Options);
    m_page->RefreshModelList();
    QCOMPARE(cell(5, Col::Model).toString(), kFrame);
    QCOMPARE(cell(5, Col::Model, ZynSettingsModel::Options).toStringList(),
        ZynProductNames::GetGroundStackProducts());

    // A valid model other than the default survives the refresh; the frame is put back just for a
    // name that is not in the list.
    table.setData(bottom, QStringLiteral("420-SUBRA"), Qt::EditRole);
    m_page->RefreshModelList();
    QCOMPARE(cell(5, Col::Model).toString(), QString("420-SUBRA"));
}

// The first Tab key event on the last rotation field is swallowed; the next
// moves the focus back to the position group.
void TestGroundStackedInsert::tabFromToeGoesToPositionGroup()
{
    m_project = std::make_unique<PanelProject>();
    makePage();
    m_host->show();
    m_page->show();
    m_host->activateWindow();
    // A widget reports focus only while its window is active, so the wait has to come before
    // setFocus().
    QVERIFY(QTest::qWaitForWindowActive(m_host.get()));
    auto* toe = widget<ZynDoubleSpinBox>("toeAngle");
    toe->setFocus();
    QVERIFY(toe->hasFocus());
    // One keyClick sends a press and then a release, so this single call covers both steps
    // described above.
    QTest::keyClick(toe, Qt::Key_Tab);
    QVERIFY(widget<QWidget>("widget_11")->hasFocus());
}

void TestGroundStackedInsert::axisLimitsIncludeBounds()
{
    m_project = std::make_unique<PanelProject>();
    makePage();
    QVERIFY(m_page->IsInsideAxisLimits());

    // The limits live in a shared instance that cleanup() does not reset, so this test saves them
    // and writes them back itself.
    ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    double saved[6];
    limits->GetLimits(saved);
    // The arguments are a minimum and a maximum for x, y and z in turn.
    limits->SetLimits(-100, 100, -50, 50, 0, 20);
    struct Case
    {
        double x, y, z;
        bool inside;
    };
    // The second and third cases lie exactly on bounds of all three axes and count as inside. The
    // last two are 0.01 m beyond one bound, above the maximum of x and below the minimum of z.
    const Case cases[] = { { 0, 0, 0, true }, { 100, -50, 20, true }, { -100, 50, 0, true },
        { 100.01, 0, 0, false }, { 0, 0, -0.01, false } };
    for (const Case& c : cases) {
        m_page->SetReferencePosition(c.x, c.y, c.z);
        QCOMPARE(m_page->IsInsideAxisLimits(), c.inside);
    }
    // Shown in centimetres, tested in metres.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_CENTIMETERS);
    // 10000 cm is 100 m, exactly on the x bound; 10001 cm is 100.01 m and falls outside. The unit
    // changes while the page exists, so the test must convert with the unit now in force.
    m_page->SetReferencePosition(10000, 0, 0);
    QVERIFY(m_page->IsInsideAxisLimits());
    m_page->SetReferencePosition(10001, 0, 0);
    QVERIFY(!m_page->IsInsideAxisLimits());
    limits->SetLimits(saved);
}

// The metre range scales into millimetres unclamped; a typed value beyond it
// is refused with the bounds in the warning.
void TestGroundStackedInsert::positionInMillimetres()
{
    m_project = std::make_unique<PanelProject>();
    // Set before the page is made, so its fields are in millimetres from the start.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    makePage();
    QSignalSpy changes(
        widget<ZynDoubleSpinBox>("xRefPos"), QOverload<double>::of(&QDoubleSpinBox::valueChanged));
    m_page->SetReferencePosition(150000, 0, 0);
    QCOMPARE(widget<ZynDoubleSpinBox>("xRefPos")->value(), 150000.0);
    // 150000 mm is 150 m. A single signal shows that the field went straight to the value, with no
    // intermediate one announced.
    QCOMPARE(changes.count(), 1);

    auto* box = widget<ZynDoubleSpinBox>("yRefPos");
    QLineEdit* edit = box->findChild<QLineEdit*>();
    QVERIFY(edit);
    // With the old text selected, the typed digits replace it instead of being inserted into it.
    edit->selectAll();
    QTest::keyClicks(box, "100000000");
    QTest::keyClick(box, Qt::Key_Return);
    // Calling back() on an empty container is undefined, so this check must come first.
    QVERIFY(!m_project->messages.messages.empty());
    const QString warning = m_project->messages.messages.back().text;
    // The word "and" is part of the second search because a bare "1e+08" would also match inside
    // "-1e+08" and prove nothing about the upper bound.
    QVERIFY2(warning.contains("-1e+08") && warning.contains("and 1e+08"), qPrintable(warning));
    QVERIFY(box->value() <= 1e8);
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT classes are defined in this source file and not in a header.
QTEST_MAIN(TestGroundStackedInsert)
#include "tst_groundstackedinsert.moc"
