// The point-source insert page without a 3D view: its form, default rows,
// renames, the first insertion and its refusals, later Apply and OK on the
// inserted system, Revert, Shift+Tab and the page in the real insert dialog.
#include "PointSourceInsertFixture.h"

#include "common/ZynUnitManager.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "model/systems/ZynSystemObject.h"
#include "tests/support/ProjectTestFakes.h"
#include "ui_ZynPointSourceLSInsert.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using Column = ZynLoudSpeakerModel::Column;

// A canvas without views that records the pressure-map clearing.
class RecordingCanvas : public ZynCanvasManager
{
public:
    // The object registers itself on construction and withdraws the pointer on destruction, so it
    // has to be alive during every page call whose canvas use is tested. Declare it before the
    // page: locals are destroyed in reverse order, so the page goes first.
    RecordingCanvas() { SetInstanceForTesting(this); }
    ~RecordingCanvas() override { SetInstanceForTesting(nullptr); }
    void ClearPressureMap(bool clearResults) override { cleared << clearResults; }
    void UpdateScene(bool, bool, bool) override { ++scenes; }

    // One entry for each ClearPressureMap call, holding its argument, so the list shows both how
    // often and in which mode the map was cleared: empty after a refusal, { true } after one
    // insertion.
    QList<bool> cleared;
    // Counts UpdateScene calls whatever their arguments. It is never reset, so the value 1 after
    // the second Apply also shows that the first insertion made no such call.
    int scenes = 0;
};

// Tests that need a project build their own fixture and page and share no members. What does carry
// over between them is global: the pointSourceLSApplied flag, the log and the current distance
// unit. Tests therefore reset it, restore it or compare differences.
class TestPointSourceInsert : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void form();
    void defaultRows();
    void defaultRowsWithoutProcessor();
    void renamesThroughTheBase();
    void refusedFirstApply_data();
    void refusedFirstApply();
    void applyInsertsThenChanges();
    void withoutPreviewObject();
    void firstApplyTakesTypedPosition_data();
    void firstApplyTakesTypedPosition();
    void okAfterApply();
    void revertBeforeApply();
    void shiftTabFocusesPositionCard();
    void pageInTheInsertDialog();

private:
    static QString cell(const ZynPointSourceLSInsert* page, int row, int column)
    {
        const ZynLoudSpeakerModel& model = page->GetElementModel();
        return model.data(model.index(row, column)).toString();
    }
    // The search goes through all descendants and gives null unless both the object name and the
    // type T match. Callers use the result directly, so the names passed here have to stay equal
    // to the object names in the forms.
    template <typename T> static T* child(QObject* page, const char* name)
    {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    // Inserts a point-source system with its name and pretends a preview
    // was built, as a page switch would.
    static ZynSystemObject* apply(PointSourcePage& page, const QString& name)
    {
        // The name must be in the host before onApply(), which takes it from there. Null means
        // that the page holds no inserted system. A later Apply that is refused still returns the
        // system inserted earlier, so a non-null result alone does not show that this call was
        // accepted.
        page.host.name = name;
        page.page->onApply();
        auto* array = page.page->GetInsertedSystem();
        return array ? array->GetSystemObject() : nullptr;
    }
};

void TestPointSourceInsert::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, which needs these types known to the
    // meta-object system under the names used in the signal signatures.
    qRegisterMetaType<ZYN_INVENTORY_TYPE>("ZYN_INVENTORY_TYPE");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>("ZynSystemLoudSpeakerArray*");
    // When a check in initTestCase() fails, QtTest runs none of the test functions, so nothing
    // below works with services that did not start.
    QVERIFY(PreparePointSourceServices());
}

void TestPointSourceInsert::form()
{
    // The generated form is set up on a plain widget, without the page class. The values checked
    // here are the form's own, before any page code replaces them.
    QWidget host;
    Ui_ZynPointSourceLSInsert ui;
    ui.setupUi(&host);
    QCOMPARE(host.objectName(), QString("ZynPointSourceLSInsert"));
    QCOMPARE(host.size(), QSize(1199, 645));
    QWidget named;
    named.setObjectName("kept");
    // setupUi() names the host only when it has no name yet. The first host was unnamed and got
    // the form's name, while this one keeps "kept".
    Ui_ZynPointSourceLSInsert().setupUi(&named);
    QCOMPARE(named.objectName(), QString("kept"));

    // Texts are compared exactly, so the leading blanks in " 251.01kg" and " Max Continuous (A)"
    // count, as does the trailing one in "Front " below.
    const QList<QPair<QLabel*, QString>> placeholders { { ui.arraySpanLabel, "4.9m" },
        { ui.arrayDepthLabel, "0.9m" }, { ui.arrayWidthLabel, "22m" }, { ui.totalWeightLabel, " 251.01kg" },
        { ui.ecCountTotal, "10" }, { ui.ecCountTotal_30Percent, "10" }, { ui.ecTotals, "37.6" },
        { ui.ecTotals_30_percent, "48.8" }, { ui.label_42, "Current @ 100 V" },
        { ui.label_43, " Max Continuous (A)" }, { ui.splayAngle, "" } };
    for (const auto& [label, text] : placeholders)
        QCOMPARE(label->text(), text);
    QCOMPARE(ui.frontRefPt->text(), QString("Front "));
    // These three entries belong to the bare form. On a real page the list follows the rows
    // instead, as defaultRows() checks with "1", "1.5" and "2".
    QCOMPARE(ui.referenceLS->count(), 3);
    QCOMPARE(ui.referenceLS->itemText(2), QString("Last Loudspeaker"));
    QCOMPARE(ui.xRefPos->minimum(), -99999.99);
    QCOMPARE(ui.zRefPos->maximum(), 99999.99);
    QCOMPARE(int(ui.xRefPos->unitType()), int(ZYN_UNIT_DISTANCE));
    QCOMPARE(ui.toeAngle->minimum(), -360.0);
    QCOMPARE(ui.rollAngle->maximum(), 360.0);
    QVERIFY(ui.centreLine->isCheckable() && ui.centreLine->isChecked());
    QCOMPARE(ui.centreLine->iconSize(), QSize(66, 28));
    QVERIFY(!ui.pointSourceArrayWidget->isAncestorOf(ui.widget_7));
    QCOMPARE(ui.verticalLayout_10->parentWidget(), ui.widget_5);
    QCOMPARE(ui.verticalLayout_10->count(), 0);
    // Qt makes radio buttons exclusive among those with the same parent, so the clicks below
    // depend on this shared parent.
    QCOMPARE(ui.frontRefPt->parentWidget(), ui.rearRefPt->parentWidget());
    QCOMPARE(ui.widget_9->accessibleName(), QString("referenceLSComboBoxBackground"));

    // The radio buttons are exclusive.
    host.show();
    // Rear is clicked first and front second, so the second click has a checked button to displace
    // whichever one the form starts with.
    QTest::mouseClick(ui.rearRefPt, Qt::LeftButton);
    QVERIFY(ui.rearRefPt->isChecked() && !ui.frontRefPt->isChecked());
    QTest::mouseClick(ui.frontRefPt, Qt::LeftButton);
    QVERIFY(ui.frontRefPt->isChecked() && !ui.rearRefPt->isChecked());
}

void TestPointSourceInsert::defaultRows()
{
    // The fixture comes before the page because the rows are filled from the project, here with
    // processor P1. It is also destroyed after the page, which may still use the project until
    // then.
    PointSourceProject fixture;
    PointSourcePage page;
    const ZynPointSourceLSInsert* p = page.page;
    QCOMPARE(p->GetElementModel().rowCount(), 2);
    QCOMPARE(cell(p, 0, Column::Model), QString("WF-1P"));
    QCOMPARE(cell(p, 1, Column::Model), QString("WF-1P"));
    QCOMPARE(cell(p, 0, Column::Splay).toDouble(), 0.0);
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(cell(p, row, Column::Processor), QString("P1"));
        // Both rows start on the same channel; the output does not advance from A to B with the
        // row number.
        QCOMPARE(cell(p, row, Column::Output), QString("A"));
        QCOMPARE(
            p->GetElementModel().data(p->GetElementModel().index(row, Column::CenterLine)).toBool(), true);
    }
    // Two rows give three choices: loudspeaker 1, the joint between 1 and 2 written as 1.5, and
    // loudspeaker 2. The labels count from one, but GetReferenceRow() counts from zero, so choice
    // "1" is row 0.
    auto* reference = child<ZynCustomComboBox>(page.page, "referenceLS");
    QCOMPARE(reference->count(), 3);
    QCOMPARE(reference->itemText(0), QString("1"));
    QCOMPARE(reference->itemText(1), QString("1.5"));
    QCOMPARE(reference->itemText(2), QString("2"));
    QCOMPARE(p->GetReferenceRow(), 0);

    auto* table = child<QTableView>(page.page, "systemElements_tableWidget");
    QCOMPARE(table->horizontalHeader()->sectionSize(Column::Id), 41);
    QCOMPARE(table->horizontalHeader()->sectionSize(Column::Splay), 88);
    QCOMPARE(table->horizontalHeader()->sectionSize(Column::CenterLine), 68);
    QVERIFY(table->horizontalHeader()->isSectionHidden(Column::Forces));
    QCOMPARE(table->verticalHeader()->defaultSectionSize(), 35);
    QCOMPARE(page.page->windowTitle(), QString("Insert Loudspeaker"));
}

void TestPointSourceInsert::defaultRowsWithoutProcessor()
{
    // With false the project has no processor to offer, and the rows show prompts in place of a
    // processor and a channel.
    PointSourceProject fixture(false);
    PointSourcePage page;
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(cell(page.page, row, Column::Processor), QString("Select Processor"));
        QCOMPARE(cell(page.page, row, Column::Output), QString("Select Channel"));
    }
}

void TestPointSourceInsert::renamesThroughTheBase()
{
    PointSourceProject fixture;
    PointSourcePage page;
    ZynDeviceConfigurationSettings* p1 = fixture.project()->GetSignalProcessor("P1");
    p1->GetOutputMap()->FindChannel(0)->GetSettings()->SetLabel("Front");
    ZynLSInsertBase* base = page.page;
    // The outer key is the processor, the inner pairs run from old label to new. This step uses
    // the key "P1", so it has to come before the processor is renamed; afterwards the rows would
    // no longer hold that name.
    base->UpdateOutputChannelOptions({ { "P1", { { "A", "Front" } } } });
    // RenameSignalProcessor() takes the new name first and the old one second, while the map
    // passed to UpdateProcessorOptions() runs from old to new. The project is renamed before the
    // page is told.
    QVERIFY(fixture.project()->RenameSignalProcessor("Main", "P1"));
    base->UpdateProcessorOptions({ { "P1", "Main" } });
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(cell(page.page, row, Column::Processor), QString("Main"));
        QCOMPARE(cell(page.page, row, Column::Output), QString("Front"));
    }
}

void TestPointSourceInsert::refusedFirstApply_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QStringList>("warnings");
    // An empty name and a missing layer are reported together in this order, so the checks do not
    // stop at the first failure.
    QTest::newRow("no name, no layer")
        << ""
        << "" << QStringList { "Loudspeaker name cannot be empty", "At least one layer should be unlocked" };
    QTest::newRow("type name") << "Point Source Array System"
                               << "L1"
                               << QStringList { "Loudspeaker name cannot be the same as loudspeaker type" };
    QTest::newRow("taken name") << "Taken"
                                << "L1" << QStringList { "Loudspeaker with name Taken already exists" };
}

void TestPointSourceInsert::refusedFirstApply()
{
    QFETCH(QString, name);
    QFETCH(QString, layer);
    QFETCH(QStringList, warnings);
    PointSourceProject fixture;
    PointSourcePage page;
    page.host.name = "Previewed";
    page.host.layer = "L1";
    // This insertion only puts the name "Taken" into the project for the third data row. The
    // system has to stay there while the page forgets it.
    QVERIFY(apply(page, "Taken"));
    // The successful Apply set this global flag. Clearing it and dropping the page's preview
    // objects puts the page back to the state before a first insertion, so the next onApply()
    // takes that path.
    pointSourceLSApplied = false;
    page.page->DeletePreviewObject();

    // A preview array supplies the previewed name.
    page.host.name = "Previewed";
    page.page->ShowPreview();
    QVERIFY(page.page->GetPreviewArray());
    fixture.messages.messages.clear();
    // The log keeps entries from earlier data rows, so only the difference between the counts
    // before and after is compared.
    const int logged = countInLog("Inserted Point source loudspeaker: " + name);
    page.host.layer = layer;
    page.host.name = name;
    page.page->onApply();

    QCOMPARE(fixture.messages.texts(), warnings);
    // The log line is written for a refused Apply as well, so the line by itself does not tell
    // that a system was inserted.
    QCOMPARE(countInLog("Inserted Point source loudspeaker: " + name), logged + 1);
    QVERIFY(!pointSourceLSApplied);
    QVERIFY(!page.page->GetInsertedSystem());
    // A refusal puts the previewed name back into the host: with "Taken" typed, the field reads
    // "Previewed" again.
    QCOMPARE(page.host.name, QString("Previewed"));
}

void TestPointSourceInsert::applyInsertsThenChanges()
{
    PointSourceProject fixture;
    RecordingCanvas canvas;
    PointSourcePage page;
    ZynPointSourceLSInsert* p = page.page;
    auto* x = child<ZynDoubleSpinBox>(p, "xRefPos");
    page.host.show();
    page.host.activateWindow();
    // A widget reports hasFocus() only while its window is active, so the focus check below has to
    // wait for activation.
    QVERIFY(QTest::qWaitForWindowActive(&page.host));

    // Outside the limits: a warning and the focus in x, nothing else.
    x->setValue(500.0);
    // Focus is moved away from x on purpose, so finding it there after onApply() shows that the
    // page moved it.
    child<ZynDoubleSpinBox>(p, "toeAngle")->setFocus();
    page.host.name = "PS 1";
    fixture.messages.messages.clear();
    p->onApply();
    QCOMPARE(fixture.messages.texts(), QStringList { "Insert position is outside Model View Axis Limits" });
    QCOMPARE(fixture.messages.messages.front().title, QString("Insert loudspeaker error"));
    QVERIFY(x->hasFocus());
    QVERIFY(canvas.cleared.isEmpty());
    QVERIFY(!p->GetInsertedSystem());
    x->setValue(2.0);

    QSignalSpy inserted(p, &ZynPointSourceLSInsert::pointSourceInserted);
    // One shared list records the order across different signals, which separate spies could not
    // show. The cancel signal is connected too, so its absence from the list proves that Apply
    // does not close the page.
    QStringList order;
    connect(
        p, &ZynPointSourceLSInsert::pointSourceInserted, this, [&order] { order << "pointSourceInserted"; });
    connect(p, &ZynPointSourceLSInsert::updateLStransform, this, [&order] { order << "updateLStransform"; });
    connect(p, &ZynPointSourceLSInsert::ElectricalConsumptionValueChangedPS, this,
        [&order] { order << "ElectricalConsumptionValueChangedPS"; });
    connect(
        p, &ZynPointSourceLSInsert::PointSourceLSCancel, this, [&order] { order << "PointSourceLSCancel"; });
    ZynSystemObject* system = apply(page, "PS 1");
    QVERIFY(system);
    QVERIFY(pointSourceLSApplied);
    QCOMPARE(canvas.cleared, QList<bool> { true });
    QCOMPARE(order,
        QStringList({ "pointSourceInserted", "updateLStransform", "ElectricalConsumptionValueChangedPS" }));
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).at(0).toString(), QString("PS 1"));
    QCOMPARE(inserted.at(0).at(1).toString(), system->GetGUID());
    QCOMPARE(inserted.at(0).at(2).toBool(), true);
    QCOMPARE(int(inserted.at(0).at(3).value<ZYN_INVENTORY_TYPE>()), 6);
    QCOMPARE(fixture.project()->GetInventoryType("PS 1"), ZYN_INVENTORY_POINT_SOURCE_ARRAY);
    QCOMPARE(system->GetLayer(), fixture.layer);
    QCOMPARE(fixture.project()->GetPickedObjectIds(), QList<QString> { system->GetGUID() });
    QCOMPARE(system->GetLoudSpeakerArray(), p->GetInsertedSystem());
    QCOMPARE(system->ElementPositions().size(), 2);
    QCOMPARE(p->GetInsertedSystem()->GetAnchor()->GetX(), 2.0);

    // Apply again: renamed, one layer step on the same layer.
    ZynActionHistory& history = fixture.project()->GetActionExecution()->GetHistory();
    // Taken after the first insertion, so the differences below count only the steps added by the
    // second Apply.
    const int steps = history.GetUndoCount();
    QSignalSpy renamed(p, &ZynPointSourceLSInsert::PointSourceSpeakerNameChanged);
    QSignalSpy models(p, &ZynPointSourceLSInsert::ModelsChangedUpdatePS);
    // The same pointer comes back: a later Apply changes the inserted system in place and creates
    // no second one.
    QCOMPARE(apply(page, "PS 2"), system);
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(0).toString(), system->GetGUID());
    QCOMPARE(renamed.at(0).at(1).toString(), QString("PS 2"));
    QCOMPARE(models.count(), 1);
    QCOMPARE(canvas.scenes, 1);
    // The rename and the unchanged layer together cost a single undo step.
    QCOMPARE(history.GetUndoCount(), steps + 1);
    QCOMPARE(history.GetUndoList().first()->GetDescription().first, QString("Change object layer"));
    QCOMPARE(p->GetInsertedSystem()->GetAnchor()->GetName(), QString("PS 2"));

    // The type name on the inserted system: the warning with its blank, no change.
    fixture.messages.messages.clear();
    // The new x is typed along with a name that will be refused. The anchor staying at 2.0 shows
    // that the name is checked before any field is written to the system.
    x->setValue(3.0);
    apply(page, "Point Source Array System");
    QCOMPARE(
        fixture.messages.texts(), QStringList { " Loudspeaker name cannot be the same as loudspeaker type" });
    QCOMPARE(page.host.name, QString("PS 2"));
    QCOMPARE(p->GetInsertedSystem()->GetAnchor()->GetX(), 2.0);
    QCOMPARE(history.GetUndoCount(), steps + 1);
}

void TestPointSourceInsert::withoutPreviewObject()
{
    PointSourceProject fixture;
    PointSourcePage page;
    ZynPointSourceLSInsert* p = page.page;
    child<ZynDoubleSpinBox>(p, "yRefPos")->setValue(4.0);
    page.host.name = "Shown";
    p->ShowPreview();
    QVERIFY(fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview));
    // This takes the preview out of the project, so the following OK has no preview object to work
    // from and must build the system from the fields.
    p->RemovePreviewObject();
    QVERIFY(!fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview));

    // OK inserts at the fields' position and closes.
    QSignalSpy cancel(p, &ZynPointSourceLSInsert::PointSourceLSCancel);
    QSignalSpy inserted(p, &ZynPointSourceLSInsert::pointSourceInserted);
    page.host.name = "First";
    p->onAccept();
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(inserted.count(), 1);
    // OK ends the insertion, so the page holds no system afterwards. The test finds it in the
    // project through the GUID, the second argument of the signal.
    QVERIFY(!pointSourceLSApplied);
    QVERIFY(!p->GetInsertedSystem());
    auto* first
        = dynamic_cast<ZynSystemObject*>(fixture.project()->GetObject(inserted.at(0).at(1).toString()));
    QVERIFY(first);
    ZynSystemLoudSpeakerArray* firstArray = first->GetLoudSpeakerArray();
    QCOMPARE(firstArray->GetAnchor()->GetY(), 4.0);

    // A refused insertion after it leaves that system alone.
    child<ZynDoubleSpinBox>(p, "yRefPos")->setValue(5.0);
    fixture.layer->SetLocked(true);
    p->onApply();
    QVERIFY(!p->GetInsertedSystem());
    fixture.layer->SetLocked(false);
    QCOMPARE(fixture.project()->GetInventoryType("First"), ZYN_INVENTORY_POINT_SOURCE_ARRAY);
    QCOMPARE(first->GetLoudSpeakerArray(), firstArray);
    QCOMPARE(firstArray->GetAnchor()->GetY(), 4.0);
}

void TestPointSourceInsert::firstApplyTakesTypedPosition_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("accept");
    // The two rows cover both units and both ways to confirm, but not every combination of them.
    QTest::newRow("metres, Apply") << int(ZYN_METERS) << false;
    QTest::newRow("feet, OK") << int(ZYN_FEET) << true;
}

// The preview stands where the page switch built it; a position typed after
// that is the one checked and the one inserted at.
void TestPointSourceInsert::firstApplyTakesTypedPosition()
{
    QFETCH(int, unit);
    QFETCH(bool, accept);
    PointSourceProject fixture;
    // The unit is global, so it is saved here and restored by the guard's destructor. That also
    // covers a failed QCOMPARE, which returns from the function at once.
    const int before = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
    struct UnitGuard
    {
        int unit;
        ~UnitGuard() { ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit); }
    } guard { before };
    // Converts typed values to metres, the unit in which the anchor is compared. For metres the
    // factor is 1; for feet it is about 0.3048, so 10, -20 and 30 become roughly 3.048, -6.096 and
    // 9.144.
    const double factor = ZynUnitManager::GetUnitFactor(unit, ZYN_METERS, ZYN_UNIT_DISTANCE);
    PointSourcePage page;
    ZynPointSourceLSInsert* p = page.page;
    page.host.name = "Typed";
    p->SetReferencePosition(1.0, 1.0, 1.0);
    p->ShowPreview();
    ZynSystemObject* preview
        = dynamic_cast<ZynSystemObject*>(fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview));
    QVERIFY(preview);

    // No coordinate equals the preview's 1.0, and the three differ in size and sign, so a leftover
    // preview position or swapped axes would show.
    p->SetReferencePosition(10.0, -20.0, 30.0);
    QSignalSpy inserted(p, &ZynPointSourceLSInsert::pointSourceInserted);
    accept ? p->onAccept() : p->onApply();
    QCOMPARE(inserted.count(), 1);
    // Looked up by the signal's GUID because this works for both rows; after OK the page no longer
    // holds the system.
    auto* system
        = dynamic_cast<ZynSystemObject*>(fixture.project()->GetObject(inserted.at(0).at(1).toString()));
    QVERIFY(system);
    const ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    QCOMPARE(anchor->GetX(), 10.0 * factor);
    QCOMPARE(anchor->GetY(), -20.0 * factor);
    QCOMPARE(anchor->GetZ(), 30.0 * factor);
}

void TestPointSourceInsert::okAfterApply()
{
    PointSourceProject fixture;
    PointSourcePage page;
    QVERIFY(apply(page, "Old"));
    QSignalSpy cancel(page.page, &ZynPointSourceLSInsert::PointSourceLSCancel);
    const int logged = countInLog("Inserted Point source loudspeaker: Old");
    page.host.name = "New";
    page.page->onAccept();
    // The entry written by OK carries "Old", the name the system had when OK was called, not the
    // "New" just typed into the host.
    QCOMPARE(countInLog("Inserted Point source loudspeaker: Old"), logged + 1);
    QCOMPARE(cancel.count(), 1);
    QVERIFY(!pointSourceLSApplied);
    QVERIFY(!page.page->GetInsertedSystem());
    QVERIFY(!page.page->GetPreviewArray());
}

void TestPointSourceInsert::revertBeforeApply()
{
    PointSourceProject fixture;
    PointSourcePage page;
    ZynPointSourceLSInsert* p = page.page;
    p->onRevert(); // no source: nothing
    QCOMPARE(page.host.name, QString());

    auto* z = child<ZynDoubleSpinBox>(p, "zRefPos");
    auto* reference = child<ZynCustomComboBox>(p, "referenceLS");
    // ShowPreview() below captures these values in the preview array, which Revert then uses as
    // its source. Each differs from the value set afterwards, so every restored field can be told
    // from an untouched one.
    z->setValue(1.5);
    reference->setCurrentIndex(2);
    child<QRadioButton>(p, "rearRefPt")->setChecked(true);
    page.host.name = "Kept";
    p->ShowPreview();
    QVERIFY(p->GetPreviewArray());
    QCOMPARE(p->GetPreviewArray()->GetKindData()->GetReferenceLoudSpeaker(), QString("2"));

    z->setValue(7.0);
    reference->setCurrentIndex(0);
    child<QRadioButton>(p, "frontRefPt")->setChecked(true);
    p->GetElementModel().setData(p->GetElementModel().index(1, Column::Model), "KTW-1P");
    page.host.name = "Changed";
    p->onRevert();
    QCOMPARE(z->value(), 1.5);
    QCOMPARE(page.host.name, QString("Kept"));
    QCOMPARE(reference->currentText(), QString("2"));
    QVERIFY(child<QRadioButton>(p, "rearRefPt")->isChecked());
    QVERIFY(!child<QRadioButton>(p, "frontRefPt")->isChecked());
    QCOMPARE(cell(p, 1, Column::Model), QString("WF-1P"));

    // A preview built on a joint: Revert selects that joint.
    p->DeletePreviewObject();
    // Index 1 is the joint "1.5". The box is moved to index 0 before Revert, so the final text has
    // to come from the preview.
    reference->setCurrentIndex(1);
    p->ShowPreview();
    reference->setCurrentIndex(0);
    p->onRevert();
    QCOMPARE(reference->currentText(), QString("1.5"));

    // An element without rig constraints keeps its values, with nothing to choose.
    p->GetPreviewArray()->GetElements()[1] = ZynLoudSpeakerElement("No Rig", 7.0, false, "P1", "B");
    p->onRevert();
    QCOMPARE(cell(p, 1, Column::Model), QString("No Rig"));
    QCOMPARE(cell(p, 1, Column::Splay).toDouble(), 7.0);
    QCOMPARE(cell(p, 1, Column::Output), QString("B"));
    const ZynLoudSpeakerModel& model = p->GetElementModel();
    // The splay has no options to list, yet the row still shows 7.0: a value does not have to be
    // among the options to be kept.
    QVERIFY(model.data(model.index(1, Column::Splay), ZynSettingsModel::Options).toList().isEmpty());
    // SpeakerIndex counts from zero, so the second row gives 1.
    QCOMPARE(model.data(model.index(1, Column::Id), ZynSettingsModel::SpeakerIndex).toInt(), 1);
}

void TestPointSourceInsert::shiftTabFocusesPositionCard()
{
    PointSourceProject fixture;
    PointSourcePage page;
    page.host.show();
    page.host.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page.host));
    auto* toe = child<ZynDoubleSpinBox>(page.page, "toeAngle");
    toe->setFocus();
    QVERIFY(toe->hasFocus());
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier, so the test sends both. Focus
    // goes to the card widget itself.
    QTest::keyClick(toe, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(page.page, "widget_2"));
}

void TestPointSourceInsert::pageInTheInsertDialog()
{
    PointSourceProject fixture;
    ZynLSInsert dialog;
    // An insertion without an unlocked layer is refused, so the dialog gets its layers before the
    // Apply click below.
    dialog.RefreshLayers();
    auto* chooser = child<QComboBox>(&dialog, "pageSwitch");
    const int index = chooser->findText("Point Source Array System");
    QVERIFY(index >= 0);
    // setCurrentIndex() signals a change only when the index differs. If the page were already
    // current, the switch that builds the name and the preview would not run.
    QVERIFY(chooser->currentIndex() != index);
    chooser->setCurrentIndex(index);
    auto* page = dialog.findChild<ZynPointSourceLSInsert*>();
    QVERIFY(page);
    // The suggested name adds a number to the type name, since the bare type name would be
    // refused.
    QCOMPARE(child<QLineEdit>(&dialog, "insertObjectName")->text(), QString("Point Source Array System 1"));
    QVERIFY(!page->GetInsertWidget()->isHidden());
    QVERIFY(page->GetPreviewArray());
    QVERIFY(fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview));

    // The dialog's buttons reach the page, its signals the dialog.
    QSignalSpy inserted(&dialog, SIGNAL(loudspeakerInserted(QString, QString, bool, ZYN_INVENTORY_TYPE)));
    QTest::mouseClick(child<QPushButton>(&dialog, "applyBtn"), Qt::LeftButton);
    QCOMPARE(inserted.count(), 1);
    QVERIFY(page->GetInsertedSystem());
    // Cancel after Apply makes the page let go of the inserted system and removes the preview from
    // the project. Whether the system itself stays in the project is not checked here.
    QTest::mouseClick(child<QPushButton>(&dialog, "cancelBtn"), Qt::LeftButton);
    QVERIFY(!page->GetInsertedSystem());
    QVERIFY(!fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview));
}

// QTEST_MAIN supplies main() with the application object that widgets need and runs the private
// slots as tests. The moc output is included below because a class with Q_OBJECT is defined in
// this source file.
QTEST_MAIN(TestPointSourceInsert)
#include "tst_pointsourceinsert.moc"
