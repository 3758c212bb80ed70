// The point-source insert page's table rules through its real widgets: the
// Model and Splay delegates, the element buttons, the reference choices and
// the reference-point buttons, each reaching the preview at once while the
// project's systems stay as they were; the rigging status on the page's form.
#include "PointSourceInsertFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"
#include "dialogs/loudspeakers/common/tests/PointSourceRigFixture.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

#include <cmath>

namespace {
using Column = ZynLoudSpeakerModel::Column;

// Searches the whole tree below page and returns null unless a child matches both the type and the
// object name.
template <typename T> T* Child(QObject* page, const char* name)
{
    return page->findChild<T*>(QString::fromLatin1(name));
}

// Picks `value` in the cell's combo box as the user does.
bool Pick(QTableView* view, int row, int column, const QVariant& value)
{
    const QModelIndex index = view->model()->index(row, column);
    // Makes the delegate create its editor now, so that indexWidget can return it on the next
    // line; a cell without a combo box ends in false.
    view->openPersistentEditor(index);
    auto* combo = qobject_cast<QComboBox*>(view->indexWidget(index));
    if (!combo)
        return false;
    // Matches the item's data, not its text, so the value needs the type the delegate stored. A
    // value that is not offered gives -1, and the cell stays as it was.
    const int item = combo->findData(value);
    if (item < 0)
        return false;
    combo->setCurrentIndex(item);
    // QComboBox emits activated for user input, not for setCurrentIndex, so the signal is sent by
    // hand to reach whatever listens for the user's choice.
    emit combo->activated(item);
    return true;
}

// Works like Pick, but on a combo box of the form and by the visible text. The text must be one of
// the entries: findText gives -1 otherwise, which clears the selection, and nothing is reported
// back.
void ChooseReference(QComboBox* combo, const QString& text)
{
    const int item = combo->findText(text);
    combo->setCurrentIndex(item);
    emit combo->activated(item);
}

} // namespace

// Each test builds its own project fixture first and the page or dialog after it, so the page goes
// before the project it shows. Values are read back on both sides, from the table or form and from
// the preview's array, because an edit has to arrive in both.
class TestPointSourceTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void splayEditReachesPreview();
    void refusedSplay();
    void modelEditCutsTable();
    void elementButtons();
    void referenceAndPoint();
    void statusOnTheForm();
    void rearReferenceStaysOnFirstModelChange();
    void keepReferencePosition();
    void revertRestoresReference();
    void inTheInsertDialog();

private:
    // Wraps the shared page fixture and brings it to the state the tests start from, with the
    // preview built. In page.page.page the names are this struct, the fixture in it and the insert
    // page itself; the arrow operator is the short way to the last.
    struct Page
    {
        Page()
        {
            // As the dialog's page switch: the first row's models, then the preview.
            page.host.name = "Shown";
            page.page->RefreshFirstRowModels();
            page.page->ShowPreview();
        }
        ZynPointSourceLSInsert* operator->() const { return page.page; }
        QTableView* table() const { return Child<QTableView>(page.page, "systemElements_tableWidget"); }
        QString cell(int row, int column) const
        {
            const ZynLoudSpeakerModel& model = page.page->GetElementModel();
            return model.data(model.index(row, column)).toString();
        }
        // Looked up in the active project on each call instead of being stored, so a test sees the
        // current object after an edit. Null when there is no preview or it is of another type.
        ZynSystemObject* preview() const
        {
            return dynamic_cast<ZynSystemObject*>(
                ZynProjectManager::GetInstance()->GetActiveProject()->GetPreviewObject(
                    ZynProject::PointSourcePreview));
        }
        ZynSystemLoudSpeakerArray* previewArray() const
        {
            return preview() ? preview()->GetLoudSpeakerArray() : nullptr;
        }
        PointSourcePage page;
    };
};

void TestPointSourceTable::initTestCase()
{
    qRegisterMetaType<ZYN_INVENTORY_TYPE>("ZYN_INVENTORY_TYPE");
    qRegisterMetaType<std::string>("std::string");
    ZynMachineKey::setKeyForTesting("test");
    ZynUISettings* settings = ZynUISettings::GetInstance();
    QVERIFY(settings);
    ZynLogWriter::GetWriter()->Init();
    // The rig constraints are set to the fixture's text before Initialize runs, so the tests do
    // not depend on other constraint data.
    ZynRigConstraintsRegistry::ResetForTesting(PointSourceRigFixtureText());
    ZynRigConstraintsRegistry::Initialize();
    // The speaker data must be in the folder before the store loads it. If this fails, the
    // function returns without loading, and Qt Test then runs none of the test functions.
    QVERIFY(ZynSpeakerDataGen::EnsureSyntheticSpeakerData(settings->getAppDataLocalDir()));
    ZynSpeakerDataStore::GetInstance()->LoadSpeakerData();
}

// A splay picked in the table reaches the preview object's array, with the
// anchor at the fields converted to metres; no system of the project changes.
void TestPointSourceTable::splayEditReachesPreview()
{
    PointSourceProject fixture;
    // The distance unit is global, so it is remembered here and put back by Restore, also when a
    // check fails. Restore is declared before the page, so the unit changes back only after the
    // page is gone.
    const int before = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_MILLIMETERS);
    struct Restore
    {
        int unit;
        ~Restore() { ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit); }
    } restore { before };
    Page page;
    QVERIFY(page.previewArray());
    // In millimetres, so 1000, -2500 and 4000 must arrive at the anchor as 1.0, -2.5 and 4.0
    // metres. The tilt is an angle and arrives unconverted as -12.
    page->SetReferencePosition(1000.0, -2500.0, 4000.0);
    Child<ZynDoubleSpinBox>(page.page.page, "tiltAngle")->setValue(-12.0);

    // These are the choices the splay cell offers for the model in row 1; the pick of 10 below
    // works because 10 is among them.
    QCOMPARE(page->GetElementModel()
                 .data(page->GetElementModel().index(1, Column::Splay), ZynSettingsModel::Options)
                 .toList(),
        (QVariantList { 0.0, 5.0, 10.0, 15.0, 20.0 }));
    QVERIFY(Pick(page.table(), 1, Column::Splay, 10.0));
    QCOMPARE(page.cell(1, Column::Splay).toDouble(), 10.0);
    ZynSystemLoudSpeakerArray* array = page.previewArray();
    QCOMPARE(array->GetElements().size(), size_t(2));
    QCOMPARE(array->GetElements()[1].GetSplayAngle(), 10.0);
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    QCOMPARE(anchor->GetX(), 1.0);
    QCOMPARE(anchor->GetY(), -2.5);
    QCOMPARE(anchor->GetZ(), 4.0);
    QCOMPARE(anchor->GetTilt(), -12.0);
    QCOMPARE(Child<QLabel>(page.page.page, "splayAngle")->text(), QString("10"));
    QVERIFY(fixture.project()->GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY).isEmpty());
    QVERIFY(!page->GetInsertedSystem());
}

// Above the limit: a warning with six blanks and the splays of the preview back.
void TestPointSourceTable::refusedSplay()
{
    PointSourceProject fixture;
    Page page;
    ZynLoudSpeakerModel& model = page->GetElementModel();
    // Here the cells are written directly and SetModels is called by hand, in place of the
    // delegate's combo box. Row 1 is checked afterwards because the call for row 0 must leave it
    // on the same model.
    model.setData(model.index(0, Column::Model), "KTW-D2");
    model.setData(model.index(1, Column::Model), "KTW-D2");
    page->SetModels(model.index(0, Column::Model), "KTW-D2");
    QCOMPARE(page.cell(1, Column::Model), QString("KTW-D2"));
    // Each added row copies the splay above it, so three clicks turn 0, 80 into 0, 80, 80, 80, 80.
    QVERIFY(Pick(page.table(), 1, Column::Splay, 80.0));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(Child<QPushButton>(page.page.page, "insertElementpoitSourceArray"), Qt::LeftButton);
    QCOMPARE(model.rowCount(), 5);
    QCOMPARE(page.previewArray()->GetElements()[4].GetSplayAngle(), 80.0);

    // 0 + 80 * 4 = 320 is the limit: 40 more is refused.
    fixture.messages.messages.clear();
    // Lowers the sum from 320 to 240, which must pass without a message. The pick of 80 below
    // brings it back to exactly 320, and the 40 in row 0 would make it 360.
    model.setData(model.index(4, Column::Splay), 0.0);
    page->SetRotation(model.index(4, Column::Splay), 0.0);
    QVERIFY(fixture.messages.messages.empty());
    QVERIFY(Pick(page.table(), 4, Column::Splay, 80.0));
    model.setData(model.index(0, Column::Splay), 40.0);
    page->SetRotation(model.index(0, Column::Splay), 40.0);
    // The list holds exactly one text, which also shows that reaching 320 itself raised no
    // warning.
    QCOMPARE(fixture.messages.texts(), QStringList { "Maximum angle exceeded      " });
    QCOMPARE(fixture.messages.messages.front().title, QString());
    QCOMPARE(fixture.messages.messages.front().timeout, -1);
    // The cell already held 40 when SetRotation was called, so a refusal has to write the old 0
    // back into the table, not just leave the preview alone.
    QCOMPARE(page.cell(0, Column::Splay).toDouble(), 0.0);
    QCOMPARE(page.previewArray()->GetElements()[0].GetSplayAngle(), 0.0);
}

void TestPointSourceTable::modelEditCutsTable()
{
    PointSourceProject fixture;
    Page page;
    auto* add = Child<QPushButton>(page.page.page, "insertElementpoitSourceArray");
    QTest::mouseClick(add, Qt::LeftButton);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(page->GetElementModel().rowCount(), 4);
    auto* reference = Child<ZynCustomComboBox>(page.page.page, "referenceLS");
    ChooseReference(reference, "2.5");
    // An entry between two elements counts as the upper one: 2.5 lies between elements 2 and 3,
    // and element 2 is row 1.
    QCOMPARE(page->GetReferenceRow(), 1);

    // A product without followers in row 1: the table ends there and the
    // reference moves to the new last element.
    QVERIFY(Pick(page.table(), 1, Column::Model, "KTW-D1"));
    QCOMPARE(page->GetElementModel().rowCount(), 2);
    // A table of n rows has 2n - 1 reference entries, the elements and the gaps between them. Two
    // rows leave 1, 1.5 and 2, so the chosen 2.5 no longer exists.
    QCOMPARE(reference->count(), 3);
    QCOMPARE(reference->currentText(), QString("2"));
    // The row was 1 for 2.5 and is 1 again for 2, so it is the text above that shows the change.
    // The anchor counts from 0 like the row, while the kind data keeps the entry's text.
    QCOMPARE(page->GetReferenceRow(), 1);
    QCOMPARE(page.previewArray()->GetElements().size(), size_t(2));
    QCOMPARE(page.previewArray()->GetAnchor()->GetReferenceIndex(), 1);
    QCOMPARE(page->GetPreviewArray()->GetKindData()->GetReferenceLoudSpeaker(), QString("2"));
}

void TestPointSourceTable::elementButtons()
{
    PointSourceProject fixture;
    Page page;
    ZynLoudSpeakerModel& model = page->GetElementModel();
    auto* add = Child<QPushButton>(page.page.page, "insertElementpoitSourceArray");
    auto* remove = Child<QPushButton>(page.page.page, "deleteElementpoitSourceArray");
    auto* reference = Child<ZynCustomComboBox>(page.page.page, "referenceLS");
    QVERIFY(Pick(page.table(), 1, Column::Splay, 15.0));
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 3);
    ChooseReference(reference, "2");
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(reference->count(), 7);
    // The entries run 1, 1.5, 2, 2.5, 3, 3.5, 4, which puts 3.5 at index 5. Refilling the list for
    // the new row must not lose the chosen 2.
    QCOMPARE(reference->itemText(5), QString("3.5"));
    QCOMPARE(reference->currentText(), QString("2"));
    // The new row copies splay, processor and channel, takes the first
    // follower and its centre line on.
    QCOMPARE(page.cell(3, Column::Model), QString("WF-1P"));
    // Compared with row 2 instead of the 15 picked above, because choosing another reference
    // rewrites the splays.
    QCOMPARE(page.cell(3, Column::Splay).toDouble(), page.cell(2, Column::Splay).toDouble());
    QCOMPARE(page.cell(3, Column::Processor), QString("P1"));
    QCOMPARE(page.cell(3, Column::Output), QString("A"));
    QCOMPARE(model.data(model.index(3, Column::CenterLine)).toBool(), true);
    QCOMPARE(page.previewArray()->GetElements().size(), size_t(4));

    // Removing the reference element: the new last element, splay 0.
    ChooseReference(reference, "4");
    // The button takes the last row, here the reference itself. The reference falls back to 3, and
    // the row of a reference element shows splay 0.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(reference->currentText(), QString("3"));
    QCOMPARE(page.cell(2, Column::Splay).toDouble(), 0.0);
    QCOMPARE(page.previewArray()->GetElements().size(), size_t(3));
    QTest::mouseClick(remove, Qt::LeftButton);
    // The first of these clicks goes from three rows to two and the second changes nothing: the
    // table keeps at least two rows.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(model.rowCount(), 2);
}

void TestPointSourceTable::referenceAndPoint()
{
    PointSourceProject fixture;
    Page page;
    auto* add = Child<QPushButton>(page.page.page, "insertElementpoitSourceArray");
    QVERIFY(Pick(page.table(), 1, Column::Splay, 10.0));
    QTest::mouseClick(add, Qt::LeftButton);
    QVERIFY(Pick(page.table(), 2, Column::Splay, 20.0));
    auto* reference = Child<ZynCustomComboBox>(page.page.page, "referenceLS");
    // Reads the cells anew on each call, so one lambda serves every reference choice below.
    const auto splays = [&page] {
        QList<double> values;
        for (int row = 0; row < 3; ++row)
            values << page.cell(row, Column::Splay).toDouble();
        return values;
    };
    ChooseReference(reference, "3");
    // Splays are shown relative to the reference. From 0, 10, 20 with the reference on the last
    // row, each row above takes the negated splay of the row below it: -10, then -20, and the
    // reference itself 0.
    QCOMPARE(splays(), (QList<double> { -10, -20, 0 }));
    ChooseReference(reference, "1.5");
    // With the reference in the gap, the 10 between the first two rows is split into -5 and 5,
    // while the 20 below stays.
    QCOMPARE(splays(), (QList<double> { -5, 5, 20 }));
    // This pointer is used through all the changes below, so the test relies on the array and its
    // anchor staying the same objects.
    ZynSystemLoudSpeakerAnchor* anchor = page.previewArray()->GetAnchor();
    QCOMPARE(anchor->GetAnchorPoint(), 15);
    ChooseReference(reference, "1");
    // Back on the first element the original splays return, so going through the other references
    // lost nothing.
    QCOMPARE(splays(), (QList<double> { 0, 10, 20 }));

    // Rear: the anchor moves to the rear point, the array stays, and the
    // fields show the new reference point.
    page.page.host.show();
    auto* rear = Child<QRadioButton>(page.page.page, "rearRefPt");
    auto* front = Child<QRadioButton>(page.page.page, "frontRefPt");
    auto* x = Child<ZynDoubleSpinBox>(page.page.page, "xRefPos");
    const double before = anchor->GetX();
    QTest::mouseClick(rear, Qt::LeftButton);
    QCOMPARE(anchor->GetAnchorPoint(), 14);
    QVERIFY(anchor->GetX() != before);
    // The field is compared with the anchor's metres directly, which holds while metres are the
    // distance unit. The tolerance covers the rounding of the spin box.
    TARVEK_COMPARE_NEAR(x->value(), anchor->GetX(), 1e-3);
    QTest::mouseClick(front, Qt::LeftButton);
    QCOMPARE(anchor->GetAnchorPoint(), 0);
    // The front again: nothing changes.
    QTest::mouseClick(front, Qt::LeftButton);
    QCOMPARE(anchor->GetAnchorPoint(), 0);
}

void TestPointSourceTable::statusOnTheForm()
{
    PointSourceProject fixture;
    // Set before the page is built, so the first status already uses it. The value is not the
    // voltage itself: 0 goes with the label for 100 V.
    fixture.project()->GetSettings()->voltageConsumed = 0;
    Page page;
    page->UpdateRiggingStatus();
    QCOMPARE(Child<QLabel>(page.page.page, "label_42")->text(), QString("Current @ 100 V"));
    QCOMPARE(Child<QLabel>(page.page.page, "ecCountTotal")->text(), QString("2"));
    QVERIFY(Child<QLabel>(page.page.page, "RefPosLabel")->text().startsWith("Reference Point Position ("));

    // The position fields move the preview object.
    Child<ZynDoubleSpinBox>(page.page.page, "zRefPos")->setValue(3.0);
    QCOMPARE(double(page.preview()->GetProperties()->z), 3.0);
    QCOMPARE(page.previewArray()->GetAnchor()->GetZ(), 3.0);
}

// With the rear reference point on the first element, a new first model that
// resets the rows below keeps the reference point where it was.
void TestPointSourceTable::rearReferenceStaysOnFirstModelChange()
{
    PointSourceProject fixture;
    Page page;
    page.page.host.show();
    page->SetReferencePosition(1.0, 2.0, 3.0);
    QTest::mouseClick(Child<QRadioButton>(page.page.page, "rearRefPt"), Qt::LeftButton);
    ZynDoubleSpinBox* fields[3] = { Child<ZynDoubleSpinBox>(page.page.page, "xRefPos"),
        Child<ZynDoubleSpinBox>(page.page.page, "yRefPos"),
        Child<ZynDoubleSpinBox>(page.page.page, "zRefPos") };
    // Taken after the click on the rear point, because that click changes the fields; the kept
    // values are those of the rear point, not the 1, 2, 3 set above.
    const double kept[3] = { fields[0]->value(), fields[1]->value(), fields[2]->value() };

    QVERIFY(Pick(page.table(), 0, Column::Model, "KTW-1P"));
    QCOMPARE(page.cell(1, Column::Model), QString("KTW-1P"));
    // Fetched after the model change, so the check does not depend on the array having survived
    // it.
    const ZynSystemLoudSpeakerAnchor* anchor = page.previewArray()->GetAnchor();
    QCOMPARE(anchor->GetAnchorPoint(), 14);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(fields[i]->value(), kept[i]);
    // The fields must stay exactly as they were, while the anchor's position is compared with a
    // tolerance.
    TARVEK_COMPARE_NEAR(anchor->GetX(), kept[0], 1e-3);
    TARVEK_COMPARE_NEAR(anchor->GetZ(), kept[2], 1e-3);
}

// The rear point chosen while the preview still hangs on the front point:
// the anchor moves to the rear point and the fields and the preview object
// stay at the position they showed.
void TestPointSourceTable::keepReferencePosition()
{
    PointSourceProject fixture;
    Page page;
    page->SetReferencePosition(1.0, 2.0, 3.0);
    ZynSystemLoudSpeakerAnchor* anchor = page.previewArray()->GetAnchor();
    QCOMPARE(anchor->GetAnchorPoint(), 0);
    // Unlike a mouse click, setChecked emits toggled but not clicked. The button says rear while
    // the anchor is still on the front point, and KeepReferencePosition has to bring the two
    // together.
    Child<QRadioButton>(page.page.page, "rearRefPt")->setChecked(true);

    page->KeepReferencePosition();
    QCOMPARE(anchor->GetAnchorPoint(), 14);
    const char* const names[3] = { "xRefPos", "yRefPos", "zRefPos" };
    const double kept[3] = { 1.0, 2.0, 3.0 };
    // Read after the call, so these are the positions of the preview object once the anchor has
    // moved.
    const ZynPrimitiveProperties* properties = page.preview()->GetProperties();
    const double shown[3] = { properties->x, properties->y, properties->z };
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(Child<ZynDoubleSpinBox>(page.page.page, names[i])->value(), kept[i]);
        TARVEK_COMPARE_NEAR(shown[i], kept[i], 1e-3);
    }
}

// Revert before any Apply: the reference entry the preview was built on,
// with the splays of that preview.
void TestPointSourceTable::revertRestoresReference()
{
    PointSourceProject fixture;
    Page page;
    QVERIFY(Pick(page.table(), 1, Column::Splay, 10.0));
    auto* reference = Child<ZynCustomComboBox>(page.page.page, "referenceLS");
    ChooseReference(reference, "2");
    // Confirms that the reference really left the first element, as the checks after the revert
    // would otherwise pass without it doing anything.
    QCOMPARE(page->GetReferenceRow(), 1);

    page->onRevert();
    QCOMPARE(reference->currentText(), QString("1"));
    QCOMPARE(page->GetReferenceRow(), 0);
    QCOMPARE(page.previewArray()->GetAnchor()->GetReferenceIndex(), 0);
    QCOMPARE(page->GetPreviewArray()->GetKindData()->GetReferenceLoudSpeaker(), QString("1"));
    // The expected splays come from the preview's array instead of fixed numbers: after a revert
    // the table and the array must agree row by row.
    const std::vector<ZynLoudSpeakerElement>& built = page->GetPreviewArray()->GetElements();
    for (int row = 0; row < 2; ++row)
        QCOMPARE(page.cell(row, Column::Splay).toDouble(), built[size_t(row)].GetSplayAngle());
}

// The page as the main window's insert dialog shows it: its buttons and
// table edits reach the preview at once.
void TestPointSourceTable::inTheInsertDialog()
{
    PointSourceProject fixture;
    ZynLSInsert dialog;
    dialog.RefreshLayers();
    auto* chooser = Child<QComboBox>(&dialog, "pageSwitch");
    chooser->setCurrentIndex(chooser->findText("Point Source Array System"));
    // The page's content lives in the dialog's page area.
    auto* page = dialog.findChild<ZynPointSourceLSInsert*>();
    QVERIFY(page);
    // The form's widgets are searched below this content widget, not below the page object.
    QWidget* content = page->GetInsertWidget();
    auto* preview
        = dynamic_cast<ZynSystemObject*>(fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview));
    QVERIFY(preview);
    QTest::mouseClick(Child<QPushButton>(content, "insertElementpoitSourceArray"), Qt::LeftButton);
    QCOMPARE(page->GetElementModel().rowCount(), 3);
    // Three rows give 2 * 3 - 1 = 5 reference entries.
    QCOMPARE(Child<ZynCustomComboBox>(content, "referenceLS")->count(), 5);
    // The preview pointer from before the click is used again, so the object has to stay the same;
    // its array is asked for anew each time.
    QCOMPARE(preview->GetLoudSpeakerArray()->GetElements().size(), size_t(3));
    QVERIFY(Pick(Child<QTableView>(content, "systemElements_tableWidget"), 2, Column::Splay, 20.0));
    QCOMPARE(preview->GetLoudSpeakerArray()->GetElements()[2].GetSplayAngle(), 20.0);
    QCOMPARE(Child<QLabel>(content, "ecCountTotal")->text(), QString("3"));
    QVERIFY(fixture.project()->GetArrayMap(ZYN_INVENTORY_POINT_SOURCE_ARRAY).isEmpty());
}

QTEST_MAIN(TestPointSourceTable)
#include "tst_pointsourcetable.moc"
