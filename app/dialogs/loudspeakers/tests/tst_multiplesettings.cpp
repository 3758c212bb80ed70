// The multiple-loudspeaker settings panel driven through its real widgets:
// the form, the fit rule of the element table, common height and tilt (also
// in feet), element edits through the persistent combo editors, both
// multi-assign roads through the dialog-runner seam, centre lines and
// section planes. Systems are placed in a real project from generated data.
#include "ElementTableDriver.h"
#include "MultipleSettingsFixture.h"
#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/settings/ZynMultipleLSObjectSettings.h"

#include "common/ZynUnitManager.h"
#include "main/ZynItemDelegates.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "ui_ZynMultipleLSObjectSettings.h"
#include "widgets/ZynCheckList.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <cmath>

// Drives a real settings panel over a real project and checks that edits reach the systems behind
// it. Most tests place two systems, which Place leaves picked, call updateObjectSettings to fill
// the panel from that selection, then act on its widgets through the driver helpers. Results are
// read back from the systems, the element model, the emitted signals and the messages collected by
// the project fixture. Systems and their anchors have to be set up before the panel is filled, and
// a changed selection needs another fill. Project and panel are built anew for each test, while
// the product data is written once.
Q_DECLARE_METATYPE(ZynSystemLoudSpeakerArray*)

using namespace ElementTableDriver;

namespace {

using Column = ZynLoudSpeakerModel::Column;
using Flag = ZynSettingsModel::Flag;

// Compared as a whole with the label in the form, so spacing and line breaks count, including the
// space before the colon. The bullets are outside ASCII, hence the explicit UTF-8 decoding.
const QString kWarningText = QString::fromUtf8(
    "A multi-selection including Loudspeakers Systems with common settings can be edited.\n"
    "To create an editable selection, either :\n"
    " \u2022 Make sure that most components are the same (varies per system)\n"
    " \u2022 Create a Loudspeaker System, then use Mirror, or Copy and Paste.\n"
    "Processors and processor outputs are assigned to Loudspeakers on a separate basis.");

// Two point sources of four elements hung at the mid anchor `point`
// between elements 1 and 2, picked in that order.
std::pair<ZynSystemObject*, ZynSystemObject*> MidAnchoredPair(
    ZynProject* project, int point, const QList<double>& first, const QList<double>& second)
{
    // Four elements, so that elements 1 and 2 around the anchor have an outer neighbour on both
    // sides whose angle also counts towards the total.
    const QStringList models { "Test L", "Test L", "Test L", "Test L" };
    ZynSystemObject* a = Place(project, kPoint, "P1", models, first);
    ZynSystemObject* b = Place(project, kPoint, "P2", models, second);
    for (ZynSystemObject* system : { a, b }) {
        // QVERIFY contains a plain return and cannot be used in a function that returns a value. A
        // failed placement therefore yields a pair of null pointers, which the callers catch with
        // their own check.
        if (!system)
            return {};
        // The anchor is changed directly on the array, without telling the panel. Callers must
        // fill the panel after this helper, or it would not have seen the mid anchor.
        system->GetLoudSpeakerArray()->GetAnchor()->SetAnchorPoint(point);
        system->GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(1);
    }
    return { a, b };
}

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared. A slot
// ending in _data supplies the rows for the slot of the same name, and init and cleanup run around
// every row, so no row sees the systems or the panel of the one before.
class TestMultipleSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void fitRule_data();
    void fitRule();
    void columnsComeBackAfterIndividuals();
    void mixedSplayPickedForAll();
    void commonHeightAndTilt();
    void heightInFeet();
    void modelReachesEverySystem();
    void pointSourceRefusal();
    void midAnchorMirror();
    void midAnchorTotalCountsThePartner();
    void processorAndChannel();
    void processorOnMixedRow();
    void multiAssignSplay();
    void multiAssignProcessor();
    void centreLinesAndSectionPlanes();
    void noProjectShowsNothing();
    void editsMarkTheProjectModified_data();
    void editsMarkTheProjectModified();

private:
    // Declared before the panel so that, even without cleanup, members destroyed in reverse order
    // would let the panel go while the project still exists.
    std::unique_ptr<PanelProject> m_project;
    std::unique_ptr<ZynMultipleLSObjectSettings> m_panel;
};

void TestMultipleSettings::initTestCase()
{
    // Signals carrying the array pointer are recorded by QSignalSpy as QVariants. Together with
    // the metatype declaration this lets the tests read the pointer back and compare it with the
    // array of a given system.
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>();
    // A failure in initTestCase makes Qt Test skip all the test functions, so nothing runs on
    // half-prepared services.
    QVERIFY(PreparePanelServices());
    // Has to come before the first placement, since the tests name models such as "Test L" and
    // "Test Grid" from this generated data.
    WriteMultipleSettingsProducts();
}

void TestMultipleSettings::init()
{
    // The project comes first: the unit set below would be lost if the project were constructed
    // after it, and the panel is created into a state where project and unit are both settled.
    m_project = std::make_unique<PanelProject>();
    QVERIFY(m_project->project());
    // The project's constructor resets the units.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    m_panel = std::make_unique<ZynMultipleLSObjectSettings>();
    // isVisible is true only when all ancestors are shown as well. Without this call the
    // visibility checks on the element table, the warning and the section plane row would fail
    // whatever the panel decides.
    m_panel->show();
}

// Runs after a failed test too, so it must cope with a test that stopped halfway: a handler still
// installed, the unit still in feet, or a project already gone.
void TestMultipleSettings::cleanup()
{
    // The handlers installed by tests write to local variables such as the run counter. Those are
    // dead once the test function has returned, so the handler must not outlive it.
    ZynDialogRunner::setHandlerForTesting({});
    // The panel goes before the project, so that it is not left holding systems of a destroyed
    // project. Resetting a pointer that is already empty does nothing.
    m_panel.reset();
    m_project.reset();
    // A height test that fails between switching to feet and switching back would otherwise leave
    // feet as the unit.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
}

// Checks two layers. The bare form on a plain main window shows what the form file alone provides;
// the second half checks what the panel adds to it, such as the model, the hidden columns and the
// section widths.
void TestMultipleSettings::form()
{
    QMainWindow bare;
    Ui_ZynMultipleLSObjectSettings form;
    form.setupUi(&bare);
    QCOMPARE(bare.objectName(), QString("ZynMultipleLSObjectSettings"));
    QCOMPARE(bare.size(), QSize(950, 866));
    QCOMPARE(bare.minimumWidth(), 900);
    QCOMPARE(form.label_20->text(), QString("Multiple Loudspeakers"));
    QCOMPARE(form.refPosLabel->text(), QString("Reference Point Position (m)"));
    // The bare form has neither a table model nor list entries. These come from the panel, so
    // finding them here would mean the form file had gained content of its own.
    QVERIFY(!form.systemElements_tableWidget->model());
    QCOMPARE(form.centerLines->count(), 0);
    QCOMPARE(form.sectionPlane->count(), 0);
    QCOMPARE(form.referencePointComboBox->count(), 0);
    QCOMPARE(form.centerLines->minimumSize(), QSize(100, 28));
    for (ZynDoubleSpinBox* box : { form.xRefPos, form.yRefPos, form.zRefPos, form.rollAngleMember,
             form.tiltAngleMember, form.toeAngleMember }) {
        // Of the six boxes the tilt box alone starts enabled in the form. The height box is
        // enabled later by the panel, when the selected systems agree on a height.
        QCOMPARE(box->isEnabled(), box == form.tiltAngleMember);
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
        QCOMPARE(box->decimals(), 2);
    }
    QCOMPARE(form.zRefPos->maximum(), 99999.99);
    QCOMPARE(form.tiltAngleMember->minimum(), -360.0);
    QCOMPARE(form.incompatibleWarning->text(), kWarningText);
    QVERIFY(form.incompatibleWarning->wordWrap());
    QCOMPARE(form.incompatibleWarning->margin(), 20);
    QCOMPARE(form.horizontalWidget->accessibleName(), QString("loudspeakerSystemElementsBackground"));
    QCOMPARE(form.label->accessibleName(), QString("loudspeakerSystemElementsBackground"));

    // The panel itself: position boxes without arrows, the table set up.
    ZynMultipleLSObjectSettings& panel = *m_panel;
    QVERIFY(!Child<QWidget>(panel, "referencePointComboBox")->isEnabled());
    QTableView* table = Table(panel);
    // QCOMPARE takes two arguments of the same type, so the address of the concrete model is cast
    // to the base type that the table returns.
    QCOMPARE(table->model(), static_cast<QAbstractItemModel*>(&panel.GetElementModel()));
    QVERIFY(!table->verticalHeader()->isVisible());
    QCOMPARE(table->selectionMode(), QAbstractItemView::NoSelection);
    QVERIFY(table->isColumnHidden(Column::CenterLine));
    QVERIFY(table->horizontalHeader()->isSectionHidden(Column::Forces));
    QCOMPARE(table->horizontalHeader()->sectionSize(Column::Id), 41);
    QCOMPARE(table->horizontalHeader()->sectionSize(Column::Splay), 88);
    QCOMPARE(panel.centralWidget()->property("name").toString(), QString("CentralWidget"));
    QSignalSpy tools(&panel, &ZynMultipleLSObjectSettings::enableToolsForOS);
    // A hand-made Enter event stands for the mouse coming over the panel. sendEvent delivers it
    // synchronously, so the signal can be counted without running the event loop.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(panel.centralWidget(), &enter);
    QCOMPARE(tools.count(), 1);
    QCOMPARE(tools.first().first().toBool(), true);
}

void TestMultipleSettings::fitRule_data()
{
    // The expectations are separate because they do not follow from one another. Two individuals
    // fit but lose the Id and Splay columns, mixed kinds do not fit yet keep them unhidden, and
    // two point sources fit with both columns but without multi-assign buttons.
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<bool>("idAndSplay");
    QTest::addColumn<bool>("buttons");
    QTest::newRow("flown and point source") << QList<int> { kFlown, kPoint } << false << true << false;
    QTest::newRow("N-point source with flown") << QList<int> { kFlown, kNPoint } << false << true << false;
    QTest::newRow("gradient with flown") << QList<int> { kGradient, kFlown } << false << true << false;
    QTest::newRow("two individuals") << QList<int> { kIndividual, kIndividual } << true << false << false;
    QTest::newRow("two flown") << QList<int> { kFlown, kFlown } << true << true << true;
    QTest::newRow("two ground-stacked") << QList<int> { kGround, kGround } << true << true << true;
    QTest::newRow("two point sources") << QList<int> { kPoint, kPoint } << true << true << false;
}

// Fills the panel from the kinds of one row and compares the table, the warning and the buttons
// with it. Table and warning exclude each other here: exactly one is visible while systems are
// selected.
void TestMultipleSettings::fitRule()
{
    QFETCH(QList<int>, kinds);
    QFETCH(bool, fits);
    QFETCH(bool, idAndSplay);
    QFETCH(bool, buttons);
    ZynProject* project = m_project->project();
    for (int i = 0; i < kinds.size(); ++i) {
        // Individual systems get a single element, the other kinds three. Both systems of a row
        // thus have equally long element lists, and any misfit comes from the kinds alone.
        const QStringList models = kinds[i] == kIndividual ? QStringList { "Test L" }
                                                           : QStringList { "Test L", "Test L", "Test L" };
        // All systems share the height 2.0. The checks on the height and tilt boxes at the end
        // depend on this, because differing values would disable the boxes.
        QVERIFY(Place(project, kinds[i], QString("S%1").arg(i), models, {}, 2.0));
    }
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    QCOMPARE(panel.GetSelectedSystems().size(), kinds.size());
    QCOMPARE(Child<QWidget>(panel, "elementsWidget")->isVisible(), fits);
    QCOMPARE(Child<QWidget>(panel, "incompatibleWarning")->isVisible(), !fits);
    QCOMPARE(panel.GetElementModel().rowCount() > 0, fits);
    QCOMPARE(!Table(panel)->isColumnHidden(Column::Id), idAndSplay);
    QCOMPARE(!Table(panel)->isColumnHidden(Column::Splay), idAndSplay);
    if (fits) {
        // Rows are looked at only when the table fits, since a table that does not fit has no rows
        // and the last index would be -1.
        const int last = panel.GetElementModel().rowCount() - 1;
        QCOMPARE(MultiAssignShown(panel, last, Column::Output), buttons);
        // For individuals the Splay column is hidden, so its button is not asked for; their Output
        // button is still checked above and expected to be absent.
        if (idAndSplay)
            QCOMPARE(MultiAssignShown(panel, last, Column::Splay), buttons);
    }
    // Height and tilt stay editable whatever the table shows.
    QVERIFY(Child<QWidget>(panel, "zRefPos")->isEnabled());
    QVERIFY(Child<QWidget>(panel, "tiltAngleMember")->isEnabled());
}

// Fills the same panel twice, because the hidden state of a column stays on the table between
// fills. A panel that hid the columns for individuals without showing them again would pass a test
// using a fresh panel for each kind.
void TestMultipleSettings::columnsComeBackAfterIndividuals()
{
    ZynProject* project = m_project->project();
    ZynSystemObject* a = Place(project, kIndividual, "I1", { "Test L" });
    ZynSystemObject* b = Place(project, kIndividual, "I2", { "Test L" });
    QVERIFY(a && b);
    m_panel->updateObjectSettings();
    QVERIFY(Table(*m_panel)->isColumnHidden(Column::Splay));
    // Both individuals leave the selection before the flown systems are placed. Otherwise the
    // second fill would see four systems of two kinds.
    project->UnpickObject(a->GetGUID());
    project->UnpickObject(b->GetGUID());
    QVERIFY(Place(project, kFlown, "F1", { "Test L", "Test L" }));
    QVERIFY(Place(project, kFlown, "F2", { "Test L", "Test L" }));
    m_panel->updateObjectSettings();
    QVERIFY(!Table(*m_panel)->isColumnHidden(Column::Id));
    QVERIFY(!Table(*m_panel)->isColumnHidden(Column::Splay));
}

void TestMultipleSettings::mixedSplayPickedForAll()
{
    ZynProject* project = m_project->project();
    const QStringList models { "Test L", "Test L", "Test L" };
    // The systems differ in element 2 alone, 0 against 5, so that one splay cell is mixed while
    // the rest of the table is common.
    ZynSystemObject* a = Place(project, kGround, "G1", models, { 0, 0, 0 });
    ZynSystemObject* b = Place(project, kGround, "G2", models, { 0, 0, 5 });
    QVERIFY(a && b);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    QCOMPARE(panel.GetElementModel().rowCount(), 3);
    const int row = RowOf(panel, 2);
    const QModelIndex cell = panel.GetElementModel().index(row, Column::Splay);
    // A mixed cell carries the Varied flag and has no edit value at all, not a zero or the value
    // of the first system. Its editor shows "Multiple" instead.
    QVERIFY(panel.GetElementModel().TestFlag(cell, Flag::Varied));
    QVERIFY(!cell.data(Qt::EditRole).isValid());
    QCOMPARE(Editor(panel, row, Column::Splay)->currentText(), QString("Multiple"));

    // Created after the fill, so that what it counts comes from the pick and not from filling the
    // panel.
    QSignalSpy updated(&panel, &ZynMultipleLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    // Picking 5 moves the first system from 0 to 5 and finds the second already there. Both then
    // agree, which clears the flag and gives the cell a value again.
    QVERIFY(Pick(panel, row, Column::Splay, Degrees(5)));
    QCOMPARE(Element(a, 2).GetSplayAngle(), 5.0);
    QCOMPARE(Element(b, 2).GetSplayAngle(), 5.0);
    QVERIFY(!panel.GetElementModel().TestFlag(cell, Flag::Varied));
    QCOMPARE(cell.data(Qt::EditRole).toDouble(), 5.0);
    // Only the system whose angle changed is announced.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().value<ZynSystemLoudSpeakerArray*>(), a->GetLoudSpeakerArray());
}

void TestMultipleSettings::commonHeightAndTilt()
{
    ZynProject* project = m_project->project();
    // The height has three decimals while the box shows two. 1.234 appears as 1.23, so a panel
    // that wrote the shown value back would be caught by the exact comparison below.
    ZynSystemObject* a = Place(project, kFlown, "F1", { "Test L" }, {}, 1.234);
    ZynSystemObject* b = Place(project, kFlown, "F2", { "Test L" }, {}, 1.234);
    QVERIFY(a && b);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    auto* z = Child<ZynDoubleSpinBox>(panel, "zRefPos");
    auto* tilt = Child<ZynDoubleSpinBox>(panel, "tiltAngleMember");
    QVERIFY(z->isEnabled());
    QCOMPARE(z->value(), 1.23);
    // Showing the rounded value writes nothing back.
    QCOMPARE(a->GetProperties()->GetZ(), 1.234f);
    QCOMPARE(b->GetProperties()->GetZ(), 1.234f);

    // The tilt is kept in two places, the rotation in the properties and the tilt of the anchor.
    // An edit has to reach both in every selected system, or they would drift apart.
    Type(tilt, "-7");
    for (ZynSystemObject* system : { a, b }) {
        QCOMPARE(system->GetProperties()->GetRotationY(), -7.0f);
        QCOMPARE(system->GetLoudSpeakerArray()->GetAnchor()->GetTilt(), -7.0);
    }

    // Different heights: the box is disabled with 0 and ignores a value.
    ZynSystemObject* c = Place(project, kFlown, "F3", { "Test L" }, {}, 4.0);
    QVERIFY(c);
    panel.updateObjectSettings();
    QVERIFY(!z->isEnabled());
    QCOMPARE(z->value(), 0.0);
    QVERIFY(!tilt->isEnabled()); // nor do their tilts agree
    // Disabling a spin box stops the user but not setValue, which still emits its change signal.
    // The panel itself has to ignore the value, or all systems would be pulled to one height.
    z->setValue(9.0);
    QCOMPARE(a->GetProperties()->GetZ(), 1.234f);
    QCOMPARE(c->GetProperties()->GetZ(), 4.0f);
}

// Follows one height through both units: 1 m is shown as 3.28 ft, 10 ft is stored as 3.048 m, and
// that is shown as 3.05 after the return to metres. The systems hold metres throughout.
void TestMultipleSettings::heightInFeet()
{
    ZynProject* project = m_project->project();
    ZynSystemObject* a = Place(project, kFlown, "F1", { "Test L", "Test L" }, {}, 1.0);
    ZynSystemObject* b = Place(project, kFlown, "F2", { "Test L", "Test L" }, {}, 1.0);
    QVERIFY(a && b);
    // Switched after the placement, whose heights are given in metres, and before the fill, which
    // converts for display.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    panel.UpdateUnitLabels();
    QCOMPARE(Child<QLabel>(panel, "refPosLabel")->text(), QString("Reference Point Position (ft)"));
    auto* z = Child<ZynDoubleSpinBox>(panel, "zRefPos");
    QCOMPARE(z->value(), 3.28);
    for (ZynSystemObject* system : { a, b }) {
        // Gives both elements an acoustic centre at their own origin, then builds the array and
        // moves it to the height in its properties. Without centres there would be no element
        // positions to follow.
        system->SetElementCentres({ { 0.0f, 0.0f, 0.0f }, { 0.0f, 0.0f, 0.0f } });
        system->BuildArrayModel();
        system->MoveToPropertiesPosition(false, false);
    }
    // Takes the starting position at 1.0 m. It must be read before the edit, since the later check
    // compares the difference and not an absolute height.
    a->UpdateElementPositions();
    QCOMPARE(a->ElementPositions().size(), 2);
    const float before = a->ElementPositions().first().z();

    Type(z, "10");
    for (ZynSystemObject* system : { a, b }) {
        // 10 ft times 0.3048 gives 3.048 m. The property is a float and gets a wider tolerance;
        // the anchor is held to 1e-9, finer than the float step of about 2.4e-7 at this size.
        TARVEK_COMPARE_NEAR(system->GetProperties()->GetZ(), 3.048f, 1e-5f);
        TARVEK_COMPARE_NEAR(system->GetLoudSpeakerArray()->GetAnchor()->GetZ(), 3.048, 1e-9);
    }
    // The acoustic centres moved with the systems.
    QCOMPARE(a->ElementPositions().size(), 2);
    // The systems rise by 3.048 - 1.0 = 2.048 m. The test does not call UpdateElementPositions
    // again, so the new position has to be there after the edit alone.
    TARVEK_COMPARE_NEAR(a->ElementPositions().first().z(), before + 2.048f, 1e-3f);

    // Back to metres: the common height is shown again in the new unit.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_METERS);
    // Changing the unit is followed by this call alone, without another fill. It has to refresh
    // the value in the height box as well as the label text.
    panel.UpdateUnitLabels();
    QCOMPARE(z->value(), 3.05);
    QCOMPARE(Child<QLabel>(panel, "refPosLabel")->text(), QString("Reference Point Position (m)"));
}

void TestMultipleSettings::modelReachesEverySystem()
{
    ZynProject* project = m_project->project();
    // The processor must exist before the systems are patched to its outputs by name.
    QVERIFY(AddProcessor(project, "P", 2));
    ZynSystemObject* a = Place(project, kIndividual, "I1", { "Test L" });
    ZynSystemObject* b = Place(project, kIndividual, "I2", { "Test L" });
    QVERIFY(a && b);
    // The two systems use different outputs on purpose. If a model change copied a whole element
    // from one system to the other, both would end up on the same output and the last two checks
    // would fail.
    PanelProject::Patch(a, "P", { "P out1" });
    PanelProject::Patch(b, "P", { "P out2" });
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    QComboBox* editor = Editor(panel, 0, Column::Model);
    QVERIFY(editor && editor->isEnabled());
    // A product of the generated catalog other than the one first offered.
    QVERIFY(editor->count() > 1);
    const QString product = editor->itemText(1);
    QSignalSpy updated(&panel, &ZynMultipleLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    QVERIFY(Pick(panel, 0, Column::Model, product));
    // One signal for each of the two systems, as the model changes in both.
    QCOMPARE(updated.count(), 2);
    QCOMPARE(Element(a, 0).GetModel(), product);
    QCOMPARE(Element(b, 0).GetModel(), product);
    // The rest of each element stays as it was.
    QCOMPARE(Element(a, 0).GetOutputChannelName(), QString("P out1"));
    QCOMPARE(Element(b, 0).GetOutputChannelName(), QString("P out2"));
}

void TestMultipleSettings::pointSourceRefusal()
{
    ZynProject* project = m_project->project();
    const QStringList models { "Test L", "Test L", "Test L" };
    // The total counts angles without their sign and is limited to 320. Setting element 1 to -30
    // gives 30 + 10 = 40 here, but 30 + 295 = 325 in the second system, which started at an
    // allowed 10 + 295 = 305.
    ZynSystemObject* a = Place(project, kPoint, "P1", models, { 0, -10, -10 });
    ZynSystemObject* b = Place(project, kPoint, "P2", models, { 0, -10, -295 });
    QVERIFY(a && b);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    const int row = RowOf(panel, 1);
    QComboBox* editor = Editor(panel, row, Column::Splay);
    QVERIFY(editor);
    QSignalSpy updated(&panel, &ZynMultipleLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    QVERIFY(Pick(panel, row, Column::Splay, Degrees(-30)));
    // One warning, for the second system. The refusal does not undo the first system, which keeps
    // its -30 and is the one announced.
    QCOMPARE(m_project->messages.texts(), QStringList { "Maximum angle exceeded" });
    QCOMPARE(m_project->messages.messages.front().type, ZYN_MESSAGE_WARNING);
    QCOMPARE(m_project->messages.messages.front().title, QString());
    QCOMPARE(m_project->messages.messages.front().timeout, -1);
    QCOMPARE(Element(a, 1).GetSplayAngle(), -30.0);
    QCOMPARE(Element(b, 1).GetSplayAngle(), -10.0);
    QCOMPARE(updated.count(), 1);
    // After the partial edit the systems hold -30 and -10. The cell must turn mixed instead of
    // showing the picked angle as if it applied to both.
    const QModelIndex cell = panel.GetElementModel().index(row, Column::Splay);
    QVERIFY(panel.GetElementModel().TestFlag(cell, Flag::Varied));
    QCOMPARE(Editor(panel, row, Column::Splay)->currentText(), QString("Multiple"));
}

void TestMultipleSettings::midAnchorMirror()
{
    // The partner element differs: its cell starts mixed.
    const auto [a, b] = MidAnchoredPair(m_project->project(), 15, { 0, 10, -10, 10 }, { 0, 10, -12, 10 });
    QVERIFY(a && b);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    const QModelIndex partner = panel.GetElementModel().index(RowOf(panel, 2), Column::Splay);
    QVERIFY(panel.GetElementModel().TestFlag(partner, Flag::Varied));
    const int row = RowOf(panel, 1);
    QComboBox* editor = Editor(panel, row, Column::Splay);
    QVERIFY(editor);
    // The first offered angle other than the current one.
    QString text;
    // Entries without a value are skipped through isValid: their data converts to 0.0, which
    // differs from 10 and would otherwise be taken for an angle.
    for (int i = 0; i < editor->count() && text.isEmpty(); ++i)
        if (editor->itemData(i).toDouble() != 10.0 && editor->itemData(i).isValid())
            text = editor->itemText(i);
    QVERIFY(!text.isEmpty());
    // Read before the pick, so that the expected value does not depend on what the editor holds
    // afterwards. The editor of the partner row is likewise fetched afresh at the end.
    const double x = editor->itemData(editor->findText(text)).toDouble();
    QVERIFY(Pick(panel, row, Column::Splay, text));
    QVERIFY2(m_project->messages.messages.empty(), qPrintable(m_project->messages.texts().join('|')));
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    // Setting element 1 to x gives element 2 the angle -x in both systems, although they started
    // from -10 and -12. The table must show the partner's new value without another fill.
    QCOMPARE(partner.data(Qt::EditRole).toDouble(), -x);
    for (ZynSystemObject* system : { a, b }) {
        QCOMPARE(Element(system, 1).GetSplayAngle(), x);
        QCOMPARE(Element(system, 2).GetSplayAngle(), -x);
    }
    // Both systems agree on the partner now.
    QVERIFY(!model.TestFlag(partner, Flag::Varied));
    QCOMPARE(Editor(panel, partner.row(), Column::Splay)->currentText(), Degrees(-x));
}

void TestMultipleSettings::midAnchorTotalCountsThePartner()
{
    // 15 + 10 + 292 stays under the limit of 320; with the partner mirrored
    // to 15 as well the total is 322.
    const auto [a, b] = MidAnchoredPair(m_project->project(), 16, { 0, 10, -10, 292 }, { 0, 10, -10, 292 });
    QVERIFY(a && b);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    // The starting total is 10 + 10 + 292 = 312, so the pair is valid before the pick. Both
    // systems are refused for the same reason, yet the message is expected once.
    QVERIFY(Pick(panel, RowOf(panel, 1), Column::Splay, Degrees(-15)));
    QCOMPARE(m_project->messages.texts(), QStringList { "Maximum angle exceeded" });
    for (ZynSystemObject* system : { a, b }) {
        // A refusal must leave both elements of the pair alone, in the systems and in the table.
        // Writing element 1 before testing the total with its partner would leave 15 against 10.
        QCOMPARE(Element(system, 1).GetSplayAngle(), 10.0);
        QCOMPARE(Element(system, 2).GetSplayAngle(), -10.0);
    }
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    QCOMPARE(model.index(RowOf(panel, 1), Column::Splay).data(Qt::EditRole).toDouble(), 10.0);
    QCOMPARE(model.index(RowOf(panel, 2), Column::Splay).data(Qt::EditRole).toDouble(), -10.0);
}

void TestMultipleSettings::processorAndChannel()
{
    ZynProject* project = m_project->project();
    QVERIFY(AddProcessor(project, "P", 4));
    ZynSystemObject* a = Place(project, kFlown, "F1", { "Test L", "Test L" });
    ZynSystemObject* b = Place(project, kFlown, "F2", { "Test L", "Test L" });
    QVERIFY(a && b);
    // Elements 0 and 1 start on outputs 1 and 2 in both systems, so the edited row has a common
    // value and output 4 is free to be picked.
    PanelProject::Patch(a, "P", { "P out1", "P out2" });
    PanelProject::Patch(b, "P", { "P out1", "P out2" });
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    const int row = RowOf(panel, 1);
    QSignalSpy changed(&panel, &ZynMultipleLSObjectSettings::ObjectSettingsChanged);
    QSignalSpy channel(&panel, &ZynMultipleLSObjectSettings::SpeakerProcessorChannelChange);

    QVERIFY(Pick(panel, row, Column::Output, "P out4"));
    QCOMPARE(Element(a, 1).GetOutputChannelName(), QString("P out4"));
    QCOMPARE(Element(b, 1).GetOutputChannelName(), QString("P out4"));
    // Both signals come once for the edit, not once per system.
    QCOMPARE(channel.count(), 1);
    QCOMPARE(changed.count(), 1);

    // "Select Channel" writes nothing but still tells of the change.
    QVERIFY(Pick(panel, row, Column::Output, "Select Channel"));
    QCOMPARE(Element(a, 1).GetOutputChannelName(), QString("P out4"));
    QCOMPARE(channel.count(), 1);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().toBool(), true);

    // A new processor resets the row's channel in the table and the systems.
    QVERIFY(Pick(panel, row, Column::Processor, "Select Processor"));
    const QModelIndex output = panel.GetElementModel().index(row, Column::Output);
    QCOMPARE(output.data(Qt::DisplayRole).toString(), QString("Select Channel"));
    for (ZynSystemObject* system : { a, b }) {
        QCOMPARE(Element(system, 1).GetProcessorName(), QString("Select Processor"));
        QCOMPARE(Element(system, 1).GetOutputChannelName(), QString("Select Channel"));
        // Element 0 keeps its output, which shows that the reset is confined to the edited row.
        QCOMPARE(Element(system, 0).GetOutputChannelName(), QString("P out1"));
    }
    QCOMPARE(channel.count(), 2);
    QCOMPARE(changed.count(), 3);
}

void TestMultipleSettings::processorOnMixedRow()
{
    ZynProject* project = m_project->project();
    QVERIFY(AddProcessor(project, "P", 4));
    ZynSystemObject* a = Place(project, kFlown, "F1", { "Test L", "Test L" });
    ZynSystemObject* b = Place(project, kFlown, "F2", { "Test L", "Test L" });
    QVERIFY(a && b);
    // The second system stays unpatched, so processor and output of the row both start mixed.
    PanelProject::Patch(a, "P", { "P out1", "P out2" });
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    const int row = RowOf(panel, 1);
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    const QModelIndex output = model.index(row, Column::Output);
    QVERIFY(model.TestFlag(model.index(row, Column::Processor), Flag::Varied));
    QVERIFY(model.TestFlag(output, Flag::Varied));

    // The first system already has this processor, but its "P out2" is reset as well. Keeping it
    // would leave the row mixed, as the second system has no channel to match.
    QVERIFY(Pick(panel, row, Column::Processor, "P"));
    for (ZynSystemObject* system : { a, b }) {
        QCOMPARE(Element(system, 1).GetProcessorName(), QString("P"));
        QCOMPARE(Element(system, 1).GetOutputChannelName(), QString("Select Channel"));
    }
    // The reset channel is common to all systems: no longer "Multiple".
    QVERIFY(!model.TestFlag(output, Flag::Varied));
    QCOMPARE(output.data(Qt::DisplayRole).toString(), QString("Select Channel"));
    QCOMPARE(Editor(panel, row, Column::Output)->currentText(), QString("Select Channel"));
}

void TestMultipleSettings::multiAssignSplay()
{
    ZynProject* project = m_project->project();
    // The grid heads the table; the first box under it has angles of its own.
    const QStringList flown { "Test Grid", "Test L", "Test L", "Test L" };
    ZynSystemObject* a = Place(project, kFlown, "F1", flown);
    ZynSystemObject* b = Place(project, kFlown, "F2", flown);
    QVERIFY(a && b);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    int runs = 0;
    // Counts the dialogs and rejects them. The count must stay 0, because the message about unique
    // angles has to replace the dialog, not follow it.
    ZynDialogRunner::setHandlerForTesting([&runs](QDialog&) {
        ++runs;
        return int(QDialog::Rejected);
    });
    QVERIFY(ClickMultiAssign(panel, RowOf(panel, 1), Column::Splay));
    QCOMPARE(runs, 0);
    QCOMPARE(m_project->messages.messages.size(), size_t(1));
    QCOMPARE(m_project->messages.messages.front().title, QString("Element with unique angles"));
    QCOMPARE(m_project->messages.messages.front().text,
        QString("This element has a unique set of available angles in this Loudspeaker System, generally "
                "because it is connected to a rigging element like a Multi-purpose Grid or a Transition "
                "Frame. Please start at the next element."));

    // Elements 2 and 3 share their angles: -4 over the run 2..3.
    ZynDialogRunner::setHandlerForTesting(SplayRun(-4, "2", "3", &runs));
    // Created after the refused attempt, so it covers the accepted run alone.
    QSignalSpy updated(&panel, &ZynMultipleLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    QVERIFY(ClickMultiAssign(panel, RowOf(panel, 2), Column::Splay));
    QCOMPARE(runs, 1);
    for (ZynSystemObject* system : { a, b }) {
        // Element 1 keeps its 0: it lies outside the chosen run and has angles of its own.
        QCOMPARE(Element(system, 1).GetSplayAngle(), 0.0);
        QCOMPARE(Element(system, 2).GetSplayAngle(), -4.0);
        QCOMPARE(Element(system, 3).GetSplayAngle(), -4.0);
    }
    // Two systems with two changed elements each give four signals.
    QCOMPARE(updated.count(), 4);
    for (int element : { 2, 3 })
        QCOMPARE(panel.GetElementModel().index(RowOf(panel, element), Column::Splay).data().toDouble(), -4.0);
}

void TestMultipleSettings::multiAssignProcessor()
{
    ZynProject* project = m_project->project();
    QVERIFY(AddProcessor(project, "P", 4));
    const QStringList flown { "Test Grid", "Test L", "Test L", "Test L" };
    ZynSystemObject* a = Place(project, kFlown, "F1", flown);
    ZynSystemObject* b = Place(project, kFlown, "F2", flown);
    QVERIFY(a && b);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    QList<int> offered;
    ZynDialogRunner::setHandlerForTesting(ProcessorRun("P", &offered));
    QSignalSpy changed(&panel, &ZynMultipleLSObjectSettings::ObjectSettingsChanged);
    QSignalSpy channel(&panel, &ZynMultipleLSObjectSettings::SpeakerProcessorChannelChange);
    QVERIFY(ClickMultiAssign(panel, RowOf(panel, 1), Column::Output));
    // The grid row has no number and is not offered.
    QCOMPARE(offered, (QList<int> { 1, 2, 3 }));
    for (ZynSystemObject* system : { a, b }) {
        QCOMPARE(Element(system, 0).GetProcessorName(), QString("Select Processor"));
        for (int element = 1; element <= 3; ++element)
            QCOMPARE(Element(system, element).GetProcessorName(), QString("P"));
        // Outputs are handed out from the first numbered element: element 1 gets output 1 and
        // element 3 output 3, the grid using none up. Both systems receive the same outputs.
        QCOMPARE(Element(system, 1).GetOutputChannelName(), QString("P out1"));
        QCOMPARE(Element(system, 3).GetOutputChannelName(), QString("P out3"));
    }
    const ZynLoudSpeakerModel& model = panel.GetElementModel();
    QCOMPARE(model.index(RowOf(panel, 3), Column::Output).data().toString(), QString("P out3"));
    QCOMPARE(model.index(RowOf(panel, 3), Column::Processor).data().toString(), QString("P"));
    // The whole run over three elements and two systems is announced once, so listeners do not
    // react to every element.
    QCOMPARE(channel.count(), 1);
    QCOMPARE(changed.count(), 1);
}

void TestMultipleSettings::centreLinesAndSectionPlanes()
{
    ZynProject* project = m_project->project();
    // One system at ground level and one at 3 m. The first is the one that will be refused a
    // section plane further down.
    ZynSystemObject* a = Place(project, kFlown, "F1", { "Test L" }, {}, 0.0);
    ZynSystemObject* b = Place(project, kFlown, "F2", { "Test L" }, {}, 3.0);
    QVERIFY(a && b);
    // Set before the fill, so that the list must open with both names checked, taking its state
    // from the anchors.
    a->GetLoudSpeakerArray()->GetAnchor()->SetCenterLine(true);
    b->GetLoudSpeakerArray()->GetAnchor()->SetCenterLine(true);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    auto* lines = Child<ZynCheckList>(panel, "centerLines");
    auto* planes = Child<ZynCheckList>(panel, "sectionPlane");
    // The two system names stand between "None" at the front and "All" at the end, which makes
    // four entries.
    QCOMPARE(lines->count(), 4);
    QCOMPARE(lines->itemText(0), QString("None"));
    QCOMPARE(lines->itemText(3), QString("All"));
    QCOMPARE(lines->checkedOptions(), (QStringList { "F1", "F2" }));
    QVERIFY(Child<QWidget>(panel, "sectionPlaneWidget")->isVisible());

    QSignalSpy updated(&panel, &ZynMultipleLSObjectSettings::loudspeakerUpdatedFromObjSettings);
    // Pressing a checked entry switches it off. The change must concern this system alone, with
    // one signal carrying its array.
    Press(lines, "F2");
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.first().first().value<ZynSystemLoudSpeakerArray*>(), b->GetLoudSpeakerArray());
    QVERIFY(a->GetLoudSpeakerArray()->GetAnchor()->IsCenterLine());
    QVERIFY(!b->GetLoudSpeakerArray()->GetAnchor()->IsCenterLine());

    // A system at ground level gets no plane: its item returns to unchecked.
    updated.clear();
    Press(planes, "F1");
    QVERIFY(!m_project->messages.messages.empty());
    QCOMPARE(planes->checkedOptions(), QStringList());
    QVERIFY(a->GetSectionPlane().isEmpty());
    QCOMPARE(updated.count(), 2);

    // Individual loudspeakers take no section plane.
    project->UnpickObject(a->GetGUID());
    project->UnpickObject(b->GetGUID());
    QVERIFY(Place(project, kIndividual, "I1", { "Test L" }));
    QVERIFY(Place(project, kIndividual, "I2", { "Test L" }));
    panel.updateObjectSettings();
    QVERIFY(!Child<QWidget>(panel, "sectionPlaneWidget")->isVisible());
    QCOMPARE(planes->count(), 2);
}

void TestMultipleSettings::noProjectShowsNothing()
{
    ZynProject* project = m_project->project();
    QVERIFY(Place(project, kFlown, "F1", { "Test L" }));
    QVERIFY(Place(project, kFlown, "F2", { "Test L" }));
    m_panel->updateObjectSettings();
    QCOMPARE(m_panel->GetSelectedSystems().size(), 2);
    // Destroys the project while the panel is alive and still lists two of its systems. The next
    // fill has to drop them. The later reset in cleanup finds an empty pointer and does nothing.
    m_project.reset();
    m_panel->updateObjectSettings();
    QVERIFY(m_panel->GetSelectedSystems().isEmpty());
    QVERIFY(!Child<QWidget>(*m_panel, "elementsWidget")->isVisible());
    // An empty selection is not the same as one that does not fit, so the warning stays hidden
    // along with the table.
    QVERIFY(!Child<QWidget>(*m_panel, "incompatibleWarning")->isVisible());
}

void TestMultipleSettings::editsMarkTheProjectModified_data()
{
    // The edit name selects the branch taken in the test. A name without a branch would change
    // nothing and fail the final check, so a new row needs a matching branch.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("edit");
    for (const char* edit : { "height", "tilt", "centre line", "section plane", "splay", "processor",
             "channel", "multi-assign splay", "multi-assign processor" })
        QTest::newRow(edit) << kFlown << QString(edit);
    QTest::newRow("model") << kIndividual << QString("model");
    QTest::newRow("splay of a point source, second system refused") << kPoint << QString("refused splay");
}

// Every applied edit leaves unsaved changes, so that closing asks first;
// filling the panel leaves none.
void TestMultipleSettings::editsMarkTheProjectModified()
{
    QFETCH(int, kind);
    QFETCH(QString, edit);
    ZynProject* project = m_project->project();
    QVERIFY(AddProcessor(project, "P", 4));
    QStringList models { "Test Grid", "Test L", "Test L", "Test L" };
    // Left empty for all kinds but the point source, so the other systems are placed without given
    // angles.
    QList<double> splays[2];
    if (kind == kIndividual)
        models = QStringList { "Test L" };
    if (kind == kPoint) {
        models = QStringList { "Test L", "Test L", "Test L" };
        // The same angles as in the refusal test: -30 on element 1 totals 40 in the first system
        // and 325 in the second. An edit applied in part must still count as a change.
        splays[0] = { 0, -10, -10 };
        splays[1] = { 0, -10, -295 };
    }
    // The common height of 3.0 serves several rows: it keeps the height and tilt boxes enabled,
    // differs from the 4 typed later, and is above ground level, so a section plane is possible.
    ZynSystemObject* a = Place(project, kind, "S1", models, splays[0], 3.0);
    ZynSystemObject* b = Place(project, kind, "S2", models, splays[1], 3.0);
    QVERIFY(a && b);
    // Assigns the processor without channels. The "processor" row then has something to take away,
    // and the "channel" row has outputs to choose from.
    PanelProject::Patch(a, "P", {});
    PanelProject::Patch(b, "P", {});
    // Cleared after the setup and before the fill, so that the check below speaks for the fill
    // alone and the last one for the edit alone.
    project->SetModified(false);
    ZynMultipleLSObjectSettings& panel = *m_panel;
    panel.updateObjectSettings();
    QVERIFY(!project->IsModified());

    // Meant for the systems with several elements. The "model" row has a single element and uses
    // row 0 instead.
    const int row = RowOf(panel, 2);
    if (edit == "height") {
        Type(Child<ZynDoubleSpinBox>(panel, "zRefPos"), "4");
    } else if (edit == "tilt") {
        Type(Child<ZynDoubleSpinBox>(panel, "tiltAngleMember"), "-3");
    } else if (edit == "centre line") {
        Press(Child<ZynCheckList>(panel, "centerLines"), "S1");
    } else if (edit == "section plane") {
        Press(Child<ZynCheckList>(panel, "sectionPlane"), "S1");
        // Makes sure the plane was really created. A refused press would also touch the list, but
        // leave the system without a plane.
        QVERIFY(!a->GetSectionPlane().isEmpty());
    } else if (edit == "splay") {
        QVERIFY(Pick(panel, row, Column::Splay, Degrees(-4)));
    } else if (edit == "refused splay") {
        QVERIFY(Pick(panel, RowOf(panel, 1), Column::Splay, Degrees(-30)));
        QCOMPARE(m_project->messages.texts(), QStringList { "Maximum angle exceeded" });
        QCOMPARE(Element(a, 1).GetSplayAngle(), -30.0);
    } else if (edit == "processor") {
        QVERIFY(Pick(panel, row, Column::Processor, "Select Processor"));
    } else if (edit == "channel") {
        QVERIFY(Pick(panel, row, Column::Output, "P out2"));
    } else if (edit == "multi-assign splay") {
        ZynDialogRunner::setHandlerForTesting(SplayRun(-4, "2", "3"));
        QVERIFY(ClickMultiAssign(panel, row, Column::Splay));
        // Checked on the far end of the run, to show that the handler's answer was applied and not
        // just the clicked row.
        QCOMPARE(Element(a, 3).GetSplayAngle(), -4.0);
    } else if (edit == "multi-assign processor") {
        ZynDialogRunner::setHandlerForTesting(ProcessorRun("P"));
        QVERIFY(ClickMultiAssign(panel, row, Column::Output));
        QCOMPARE(Element(b, 3).GetOutputChannelName(), QString("P out3"));
    } else if (edit == "model") {
        QComboBox* editor = Editor(panel, 0, Column::Model);
        QVERIFY(editor && editor->count() > 1);
        QVERIFY(Pick(panel, 0, Column::Model, editor->itemText(1)));
    }
    QVERIFY(project->IsModified());
}

// Supplies a main function that creates the QApplication, without which no widget can be
// constructed, and then runs the tests.
QTEST_MAIN(TestMultipleSettings)
#include "tst_multiplesettings.moc"
