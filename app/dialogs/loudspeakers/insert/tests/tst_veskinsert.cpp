// The column loudspeaker insert page, offscreen: its form, the element row's
// lists, the first insert and later edits through Apply and OK, the name
// checks, refused inserts, Revert, renames of processors and channels and
// the Tab rule of the toe field.
#include "VeskPageFixture.h"

#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "ui_ZynVESKLSInsert.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

namespace {

// A null combo gives an empty list, so a missing cell shows up as a failed comparison and not as a
// crash.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Looks only at row 0, where column 0 is the model, 1 the processor and 2 the output channel. The
// combo is a child of the widget set in the cell, hence the second search. Call it afresh for each
// use and don't keep the pointer, because the page can rebuild the row, as Revert does.
QComboBox* Cell(ZynVESKLSInsert* page, int column)
{
    auto* table = page->findChild<QTableWidget*>("systemElements_tableWidget");
    QWidget* cell = table ? table->cellWidget(0, column) : nullptr;
    return cell ? cell->findChild<QComboBox*>() : nullptr;
}

// T may be a base class of the real widget, since findChild matches by cast: QDoubleSpinBox finds
// the form's ZynDoubleSpinBox fields. An unknown name gives null.
template <class T> T* Child(QWidget* page, const char* name)
{
    return page->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

// Records calls of the three slots that the form connects by name.
class FormProbe : public QWidget
{
    Q_OBJECT
public:
    // Stays 0 as long as setupUi sets its initial values without reaching a slot.
    int calls = 0;
public slots:
    // Qt connects these slots by the pattern on_object_signal, so each name must match the object
    // name in the form exactly.
    void on_refresh_clicked() { ++calls; }
    void on_centreLine_toggled(bool) { ++calls; }
    void on_referencePointComboBox_currentTextChanged(const QString&) { ++calls; }
};

// Every test works on its own VeskPageFixture, which init builds and cleanup destroys. Tests set
// the name and layer on the fixture's host and the other values on its page, then call the page's
// handlers directly, without a button click. Results are read from three places: the project's
// column systems, the page's signals and the recorded messages. The global veskLSApplied tells
// whether the page currently has an applied system, and several tests check it after each step.
class TestVeskInsert : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void form();
    void formDecimalsFollowTheDistanceUnit_data();
    void formDecimalsFollowTheDistanceUnit();
    void elementRowLists();
    void applyInsertsThenEdits();
    void laterNames();
    void outsideTheLimits();
    void modelChangeAsksForANewProcessor();
    void userProcessorOfTheSameNameIsLeftAlone();
    void refusedInsertLeavesNothing();
    void cancelAfterApplyKeepsTheSystem();
    void revertRestoresTheInsertedSystem();
    void renamesThroughTheBase();
    void tabInToeReturnsToPosition();

private:
    // Fills the name, position (display unit) and inserts through Apply.
    ZynSystemLoudSpeakerArray* ApplyInsert(const QString& name, double x = 0, double y = 0, double z = 0);
    // Null between tests. It owns the page and the host, so pointers taken from it are valid only
    // within one test.
    std::unique_ptr<VeskPageFixture> f;
};

void TestVeskInsert::initTestCase()
{
    // Resources linked in from a static library are not registered by themselves. The image checks
    // in form() need this call.
    Q_INIT_RESOURCE(TarvekImages);
    UseProgramLocale();
    QVERIFY(PrepareVeskServices());
}

void TestVeskInsert::init()
{
    // A check that fails in init makes QtTest skip the test function, so the tests can use
    // project, p1 and column without testing them again.
    f = std::make_unique<VeskPageFixture>();
    QVERIFY(f->project());
    QVERIFY(f->p1);
    QVERIFY(f->column);
}

void TestVeskInsert::cleanup()
{
    f.reset();
}

// Name and position must be set before onApply, which reads them. The result is looked up by name,
// so it is null when the insert was refused. Once the page has an inserted system, the same call
// edits that system and can rename it, as laterNames does with "Col 2".
ZynSystemLoudSpeakerArray* TestVeskInsert::ApplyInsert(const QString& name, double x, double y, double z)
{
    f->host.name = name;
    f->page->SetReferencePosition(x, y, z);
    f->page->UpdateElectricalStatus();
    f->page->onApply();
    return f->columns().value(name);
}

void TestVeskInsert::form()
{
    FormProbe probe;
    Ui::ZynVESKLSInsert form;
    form.setupUi(&probe);
    // Filling in the form must not look like user input: the centre line button starts checked,
    // yet its toggled slot has not run.
    QCOMPARE(probe.calls, 0);
    QCOMPARE(probe.objectName(), QString("ZynVESKLSInsert"));
    QCOMPARE(probe.size(), QSize(1199, 651));
    QCOMPARE(probe.accessibleName(), QString("veskInsert_mainWindow"));

    QTableWidget* table = form.systemElements_tableWidget;
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QString("Model"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QString("Processor Name"));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QString("Output Channel"));
    QCOMPARE(table->horizontalHeaderItem(0)->background().color(), QColor(255, 0, 0));
    QCOMPARE(form.referencePointComboBox->count(), 0);

    for (ZynDoubleSpinBox* box :
        { form.xRefPos, form.yRefPos, form.zRefPos, form.rollAngle, form.tiltAngle, form.toeAngle }) {
        QCOMPARE(box->value(), 0.0);
        QCOMPARE(box->buttonSymbols(), QAbstractSpinBox::NoButtons);
    }
    // Only the position fields are tied to the distance unit. The angles have no unit.
    QCOMPARE(form.xRefPos->unitType(), ZYN_UNIT_DISTANCE);
    QCOMPARE(form.rollAngle->unitType(), ZynDoubleSpinBox::NoUnit);
    QCOMPARE(form.toeAngle->minimum(), -360.0);
    QCOMPARE(form.toeAngle->maximum(), 360.0);
    QCOMPARE(form.toeAngle->decimals(), 2);

    QVERIFY(form.centreLine->isCheckable());
    QVERIFY(form.centreLine->isChecked());
    // The checked button shows the ON image.
    const QSize size = form.centreLine->iconSize();
    QCOMPARE(size, QSize(66, 28));
    // QIcon has no comparison of its own, so both sides are rendered at the same size and in the
    // same pixel format. Images of different formats would compare as unequal.
    const auto image = [size](const QIcon& icon, QIcon::State state) {
        return icon.pixmap(size, QIcon::Normal, state).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage on = image(QIcon(":/Images/Toggle_button_ON.png"), QIcon::Off);
    const QImage off = image(QIcon(":/Images/Toggle_button_OFF.png"), QIcon::Off);
    // These two checks keep the comparisons below meaningful, since two missing or identical
    // pictures would also compare as equal.
    QVERIFY(!on.isNull());
    QVERIFY(on != off);
    QCOMPARE(image(form.centreLine->icon(), QIcon::On), on);
    QCOMPARE(image(form.centreLine->icon(), QIcon::Off), off);

    QCOMPARE(form.ec_label->text(), QString("Current @ 100 V"));
    QCOMPARE(form.weight->text(), QString("151.01 Kg"));
    QCOMPARE(form.refPos->text(), QString("Reference Point Position (m)"));
}

// Each row runs the test function once with its unit and the decimals expected for it.
void TestVeskInsert::formDecimalsFollowTheDistanceUnit_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("decimals");
    QTest::newRow("metres") << int(ZYN_METERS) << 3;
    QTest::newRow("feet") << int(ZYN_FEET) << 2;
}

void TestVeskInsert::formDecimalsFollowTheDistanceUnit()
{
    QFETCH(int, unit);
    QFETCH(int, decimals);
    // The unit is set before setupUi because the decimals are read right after it, with no later
    // unit change to update them.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, unit);
    FormProbe probe;
    Ui::ZynVESKLSInsert form;
    form.setupUi(&probe);
    QCOMPARE(form.xRefPos->decimals(), decimals);
    QCOMPARE(form.zRefPos->decimals(), decimals);
}

// Follows the row from its state after construction, through LoadDefaults, to changes by hand. The
// channel list depends on the processor cell, so each processor choice is followed by a look at
// the channels.
void TestVeskInsert::elementRowLists()
{
    ZynVESKLSInsert* page = f->page;
    QCOMPARE(Items(Cell(page, 0)), QStringList({ "VESK 32", "VESK 64", "VESK 96" }));
    QCOMPARE(Cell(page, 0)->toolTip(), QString("VESK 32"));
    // The constructor's list has no "Direct" and never a column processor.
    QCOMPARE(Items(Cell(page, 1)), QStringList({ "Select Processor", "P1" }));
    QCOMPARE(Items(Cell(page, 2)), QStringList({ "N/A" }));
    QCOMPARE(Cell(page, 1)->property("processorName").toInt(), 1);
    QCOMPARE(Cell(page, 2)->property("outputChannel").toInt(), 1);
    auto* reference = Child<QComboBox>(page, "referencePointComboBox");
    QCOMPARE(reference->count(), 14);
    QCOMPARE(reference->itemText(13), QString("CRDM"));
    QCOMPARE(page->GetDefaultSystemName(), QString("VESK Loudspeaker 1"));

    // LoadDefaults adds "Direct" to the processor list and selects it, and a direct feed has no
    // channel to choose.
    page->LoadDefaults();
    QCOMPARE(Items(Cell(page, 1)), QStringList({ "Select Processor", "Direct", "P1" }));
    QCOMPARE(Cell(page, 1)->currentText(), QString("Direct"));
    QCOMPARE(Items(Cell(page, 2)), QStringList({ "N/A" }));

    // On a list that can't be edited, setCurrentText selects an entry only if the text is in it.
    // The channel list is refilled during the call.
    Cell(page, 1)->setCurrentText("P1");
    const QStringList channels = Items(Cell(page, 2));
    // Only the start of the list is compared; how many channels follow depends on the processor.
    QCOMPARE(channels.mid(0, 3), QStringList({ "Select Channel", "A", "B" }));
    QCOMPARE(Cell(page, 2)->currentText(), QString("Select Channel"));
    Cell(page, 1)->setCurrentText("Select Processor");
    QCOMPARE(Items(Cell(page, 2)), QStringList({ "Select Channel" }));
    Cell(page, 1)->setCurrentText("Direct");
    QCOMPARE(Items(Cell(page, 2)), QStringList({ "N/A" }));
}

void TestVeskInsert::applyInsertsThenEdits()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynVESKLSInsert* page = f->page;
    page->LoadDefaults();
    QSignalSpy inserted(page, &ZynVESKLSInsert::individualLSInserted);
    QSignalSpy processor(page, &ZynVESKLSInsert::insertVESKSignalProcessor);
    QSignalSpy layerChanged(page, &ZynVESKLSInsert::LoudspeakerLayerChanged);
    QSignalSpy renamed(page, &ZynVESKLSInsert::IndividualSpeakerNameChanged);

    // The position is in feet here and the anchor holds metres: 3.28 * 0.3048 = 0.9997 and 6.56 *
    // 0.3048 = 1.9995, both within the 0.001 allowed below.
    ZynSystemLoudSpeakerArray* array = ApplyInsert("VESK Loudspeaker 1", 3.28, 6.56, 0.0);
    QVERIFY(array);
    QVERIFY(veskLSApplied);
    QCOMPARE(page->GetInsertedSystem(), array);
    QCOMPARE(f->columns().size(), 1);
    const ZynSystemLoudSpeakerAnchor* anchor = array->GetAnchor();
    QCOMPARE(anchor->GetType(), QString("VESK Loudspeaker System"));
    TARVEK_COMPARE_NEAR(anchor->GetX(), 1.0, 1e-3);
    TARVEK_COMPARE_NEAR(anchor->GetY(), 2.0, 1e-3);
    QVERIFY(anchor->IsSolo());
    QCOMPARE(anchor->GetCurrentDraw230(), 1.9);
    QCOMPARE(array->GetElements().size(), size_t(1));
    QCOMPARE(array->GetElements().front().GetModel(), QString("VESK 32"));
    QCOMPARE(array->GetElements().front().GetSplayAngle(), 0.0);
    QCOMPARE(array->GetElements().front().GetProcessorName(), QString("Direct"));
    QCOMPARE(array->GetModelCounts(), (QMap<QString, int> { { "VESK 32", 1 } }));

    ZynSystemObject* object = array->GetSystemObject();
    QVERIFY(object);
    QCOMPARE(object->GetLoudSpeakerArray(), array);
    // The acoustic centre sits at the placed loudspeaker, not at the origin.
    QVERIFY(!object->ElementPositions().isEmpty());
    const QVector3D centre = object->ElementPositions().first();
    // The bound is loose but still rejects the origin: |0 - 1| = 1 and |0 - 2| = 2, and neither is
    // below 1.
    QVERIFY2(std::abs(centre.x() - 1.0f) < 1.0f && std::abs(centre.y() - 2.0f) < 1.0f,
        qPrintable(QString("%1 %2 %3").arg(centre.x()).arg(centre.y()).arg(centre.z())));

    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(0).toString(), QString("VESK Loudspeaker 1"));
    QCOMPARE(inserted.first().at(1).toString(), object->GetGUID());
    QCOMPARE(inserted.first().at(3).value<ZYN_INVENTORY_TYPE>(), ZYN_INVENTORY_COLUMN_ARRAY);
    QCOMPARE(processor.size(), 1);
    QCOMPARE(processor.first(), QVariantList({ "VESK 32", "VESK Loudspeaker 1" }));
    // The first insert places the system on its layer without this signal. Only later edits send
    // it.
    QVERIFY(layerChanged.isEmpty());

    // A second Apply edits the same system and moves it to its layer again.
    page->onApply();
    QCOMPARE(f->columns().size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(processor.size(), 1);
    QCOMPARE(layerChanged.size(), 1);
    QCOMPARE(QString::fromStdString(layerChanged.first().at(0).value<std::string>()), f->layer1);
    QCOMPARE(renamed.size(), 1);
    // The rename signal is sent even when the name stays the same, so a receiver has to compare
    // the names itself.
    QCOMPARE(renamed.first(), QVariantList({ object->GetGUID(), "VESK Loudspeaker 1" }));
    QVERIFY(f->messages().messages.empty());
}

// Once a system is inserted, a name that can't be used is replaced by the system's current name,
// both in the model and in the name field. The table runs such names through Apply and OK.
void TestVeskInsert::laterNames()
{
    ZynVESKLSInsert* page = f->page;
    QVERIFY(f->AddFlown("Fly A"));
    ZynSystemLoudSpeakerArray* array = ApplyInsert("VESK Loudspeaker 1");
    QVERIFY(array);
    ApplyInsert("Col 2");
    QCOMPARE(f->columns().size(), 1);
    // Renamed by the Apply above; a second column for the map check.
    QCOMPARE(array->GetAnchor()->GetName(), QString("Col 2"));

    struct Case
    {
        const char* name;
        // True presses OK, false presses Apply.
        bool accept;
        // Empty means that no message may appear. "flown" is a marker for exactly one message
        // whose text is not compared. Anything else is the full text of a warning.
        QString warning;
    };
    const QString typeWarning(" Loudspeaker name cannot be the same as loudspeaker type");
    // An empty name is put back silently by both buttons. The type names are put back silently by
    // Apply but bring a warning from OK. The name of the flown system brings a message from both.
    const Case cases[] = {
        { "", false, QString() },
        { "VESK Loudspeaker", false, QString() },
        { "Fly A", false, QStringLiteral("flown") },
        { "", true, QString() },
        { "VESK Loudspeaker System", true, typeWarning },
        { "VESK Loudspeaker", true, typeWarning },
        { "Fly A", true, QStringLiteral("flown") },
    };
    for (const Case& each : cases) {
        // Messages pile up in the fixture, so each case has to start from an empty list for the
        // count of 1 to hold.
        f->messages().messages.clear();
        f->host.name = QString::fromLatin1(each.name);
        if (each.accept)
            page->onAccept();
        else
            page->onApply();
        const QString label = QString("%1 %2").arg(each.name).arg(each.accept ? "OK" : "Apply");
        // A refused OK leaves the page in use. An accepted one would clear this flag, and the next
        // case would no longer edit the same system.
        QVERIFY2(veskLSApplied, qPrintable(label));
        QCOMPARE(array->GetAnchor()->GetName(), QString("Col 2"));
        QCOMPARE(f->host.name, QString("Col 2"));
        if (each.warning.isEmpty()) {
            QVERIFY2(f->messages().messages.empty(), qPrintable(label));
        } else {
            QCOMPARE(int(f->messages().messages.size()), 1);
            if (each.warning != "flown") {
                QCOMPARE(f->messages().messages.front().type, ZYN_MESSAGE_WARNING);
                QCOMPARE(f->messages().messages.front().text, each.warning);
            }
        }
    }
}

void TestVeskInsert::outsideTheLimits()
{
    f->host.show();
    // Focus can only be checked in an active window, so the test waits for activation before it
    // applies.
    QVERIFY(QTest::qWaitForWindowActive(&f->host));
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, -10, 10, -10, 10);
    f->page->SetReferencePosition(11.0, 0.0, 0.0);
    QVERIFY(!f->page->IsInsideAxisLimits());
    f->page->onApply();
    QCOMPARE(int(f->messages().messages.size()), 1);
    QCOMPARE(
        f->messages().messages.front().text, QString("Insert position is outside Model View Axis Limits"));
    // Focus moves to the field that is out of range, here x with 11 against a limit of 10.
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(f->page, "xRefPos"));
    QVERIFY(f->columns().isEmpty());
    // The limits themselves count as inside: 10, -10 and 10 all lie exactly on a bound.
    f->page->SetReferencePosition(10.0, -10.0, 10.0);
    QVERIFY(f->page->IsInsideAxisLimits());
}

void TestVeskInsert::modelChangeAsksForANewProcessor()
{
    ZynVESKLSInsert* page = f->page;
    ZynProject* project = f->project();
    // As the main window answers the page's requests.
    connect(page, &ZynVESKLSInsert::insertVESKSignalProcessor, this,
        [project](const QString& type, const QString& name) { project->AddSignalProcessor(type, name); });
    // The object still has its old name when the signal arrives, which is how the processor to
    // rename is found. RenameSignalProcessor takes the new name first. The comparison skips the
    // signals that Apply sends without a real change.
    connect(page, &ZynVESKLSInsert::IndividualSpeakerNameChanged, this,
        [project](const QString& id, const QString& name) {
            ZynObject* object = project->GetObject(id);
            if (object && object->GetName() != name)
                project->RenameSignalProcessor(name, object->GetName());
        });
    QSignalSpy changed(page, &ZynVESKLSInsert::ModelsChangedUpdateVesk);
    ApplyInsert("VESK Loudspeaker 1");
    QVERIFY(project->GetSignalProcessor("VESK Loudspeaker 1"));

    // Index 2 is the third model, "VESK 96", while the existing processor is still a "VESK 32".
    // The next Apply therefore finds a processor of the wrong type.
    page->SetModels(2);
    f->host.name = "Col B";
    page->onApply();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first(), QVariantList({ "VESK 96", "Col B" }));

    // Replaces the processor by hand, as the request asked. The types now agree, so another Apply
    // sends nothing and the count stays at 1.
    project->RemoveSignalProcessor("Col B");
    QVERIFY(project->AddSignalProcessor("VESK 96", "Col B"));
    page->onApply();
    QCOMPARE(changed.size(), 1);
}

void TestVeskInsert::userProcessorOfTheSameNameIsLeftAlone()
{
    // A column system named like the user's processor P1 (not a column
    // processor): neither Apply nor OK asks to replace P1.
    ZynVESKLSInsert* page = f->page;
    QSignalSpy changed(page, &ZynVESKLSInsert::ModelsChangedUpdateVesk);
    QVERIFY(ApplyInsert("P1"));
    page->onApply();
    QVERIFY(veskLSApplied);
    page->onAccept();
    QCOMPARE(changed.size(), 0);
    // The device type shows that P1 is still the user's own device and not a column processor that
    // took over its name.
    QCOMPARE(f->project()->GetSignalProcessor("P1")->GetDeviceType(), QString("ALDREN 408"));
}

// A refused insert must leave neither a system in the project nor a trace in the page. Otherwise
// the next Apply would try to edit a system that isn't there.
void TestVeskInsert::refusedInsertLeavesNothing()
{
    f->messages().reply = ZYN_RESPONSE_NO;
    f->host.layer = "Layer 2";
    QVERIFY(!ApplyInsert("VESK Loudspeaker 1"));
    QVERIFY(f->columns().isEmpty());
    QVERIFY(!veskLSApplied);
    QVERIFY(!f->page->GetInsertedSystem());
    QVERIFY(
        f->messages().texts().contains("ERROR: Inserted Loudpseaker is falling beyond acceptable limits"));

    // The reply is still No, so this insert succeeds because of the layer and not because a
    // question was answered differently.
    f->host.layer = f->layer1;
    QVERIFY(ApplyInsert("VESK Loudspeaker 1"));
    QVERIFY(veskLSApplied);
    QCOMPARE(f->columns().size(), 1);
}

void TestVeskInsert::cancelAfterApplyKeepsTheSystem()
{
    QSignalSpy cancelled(f->page, &ZynVESKLSInsert::IndividualLSCancel);
    QVERIFY(ApplyInsert("VESK Loudspeaker 1"));
    // Cancel ends the page's use and clears the flag, but what Apply has already inserted stays in
    // the project.
    f->page->onCancel();
    QCOMPARE(cancelled.size(), 1);
    QVERIFY(!veskLSApplied);
    QCOMPARE(f->columns().size(), 1);
    QVERIFY(f->columns().first()->GetSystemObject());

    // OK inserts a new system and ends the dialog's use.
    f->host.name = f->page->GetDefaultSystemName();
    f->page->onAccept();
    QCOMPARE(f->columns().size(), 2);
    // OK sends the same signal as Cancel when it finishes, which makes this the second one.
    QCOMPARE(cancelled.size(), 2);
    QVERIFY(!veskLSApplied);
}

void TestVeskInsert::revertRestoresTheInsertedSystem()
{
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, ZYN_FEET);
    ZynVESKLSInsert* page = f->page;
    page->LoadDefaults();
    // The order of the cells matters: choosing the processor refills the channel list, so the
    // channel has to come last. Index 1 is "VESK 64".
    Cell(page, 0)->setCurrentIndex(1);
    Cell(page, 1)->setCurrentText("P1");
    Cell(page, 2)->setCurrentText("A");
    Child<QDoubleSpinBox>(page, "rollAngle")->setValue(12.34);
    Child<QDoubleSpinBox>(page, "tiltAngle")->setValue(-5.5);
    Child<QDoubleSpinBox>(page, "toeAngle")->setValue(7.25);
    Child<QComboBox>(page, "referencePointComboBox")->setCurrentIndex(13);
    ZynSystemLoudSpeakerArray* array = ApplyInsert("VESK Loudspeaker 1", 3.28, -6.56, 1.0);
    QVERIFY(array);
    QCOMPARE(array->GetElements().front().GetOutputChannelName(), QString("A"));
    QCOMPARE(array->GetAnchor()->GetAnchorPoint(), 13);

    // These edits are never applied, so the page and the inserted system differ until Revert reads
    // the system again.
    page->SetReferencePosition(20.0, 20.0, 20.0);
    Child<QDoubleSpinBox>(page, "rollAngle")->setValue(0.0);
    Child<QDoubleSpinBox>(page, "toeAngle")->setValue(90.0);
    Child<QComboBox>(page, "referencePointComboBox")->setCurrentIndex(0);
    Cell(page, 0)->setCurrentIndex(2);
    Cell(page, 1)->setCurrentText("Direct");
    Child<QPushButton>(page, "centreLine")->setChecked(false);
    f->host.name = "Other";

    page->onRevert();
    // The position went from feet to metres and back, so it is compared with a tolerance and not
    // exactly. Adding 6.56 tests for -6.56.
    QVERIFY(std::abs(Child<QDoubleSpinBox>(page, "xRefPos")->value() - 3.28) < 0.01);
    QVERIFY(std::abs(Child<QDoubleSpinBox>(page, "yRefPos")->value() + 6.56) < 0.01);
    QVERIFY(std::abs(Child<QDoubleSpinBox>(page, "zRefPos")->value() - 1.0) < 0.01);
    QCOMPARE(Child<QDoubleSpinBox>(page, "rollAngle")->value(), 12.34);
    QCOMPARE(Child<QDoubleSpinBox>(page, "tiltAngle")->value(), -5.5);
    QCOMPARE(Child<QDoubleSpinBox>(page, "toeAngle")->value(), 7.25);
    QCOMPARE(Child<QComboBox>(page, "referencePointComboBox")->currentIndex(), 13);
    QVERIFY(Child<QPushButton>(page, "centreLine")->isChecked());
    QCOMPARE(f->host.name, QString("VESK Loudspeaker 1"));
    QCOMPARE(Cell(page, 0)->currentText(), QString("VESK 64"));
    QCOMPARE(Cell(page, 1)->currentText(), QString("P1"));
    // The processor comes back, but the channel cell is expected at its first entry even though
    // the system was inserted with channel A.
    QCOMPARE(Cell(page, 2)->currentText(), QString("Select Channel"));
    QCOMPARE(Cell(page, 1)->styleSheet(), QString("background: #6c6c6c;"));
    // The rebuilt row still drives the page.
    Cell(page, 1)->setCurrentText("Direct");
    QCOMPARE(Items(Cell(page, 2)), QStringList({ "N/A" }));
    QCOMPARE(Child<QLabel>(page, "weight")->text(), QString("25.00 kg"));
}

// The page is told about renames through a base pointer, as by a caller that doesn't know its
// type. Each update passes a map from old to new names, and the selection should follow its entry
// or fall back.
void TestVeskInsert::renamesThroughTheBase()
{
    ZynLSInsertBase* base = f->page;
    ZynProject* project = f->project();
    base->LoadDefaults();
    Cell(f->page, 1)->setCurrentText("P1");
    Cell(f->page, 2)->setCurrentText("A");

    // The project is renamed first and the page is told afterwards. The argument order differs:
    // here the new name comes first, in the map below the old one does.
    QVERIFY(project->RenameSignalProcessor("P1b", "P1"));
    base->UpdateProcessorOptions({ { "P1", "P1b" } });
    QCOMPARE(Cell(f->page, 1)->currentText(), QString("P1b"));
    QCOMPARE(Cell(f->page, 2)->currentText(), QString("A"));

    struct Case
    {
        const char* processor;
        const char* from;
        const char* to;
        const char* shown;
    };
    // The selection follows only a rename of the selected channel on the selected processor. With
    // A of P1b selected, A to A2 shows "A2", while B to B2, or A on processor "Other", ends at
    // "Select Channel".
    const Case cases[] = { { "P1b", "B", "B2", "Select Channel" }, { "Other", "A", "A2", "Select Channel" },
        { "P1b", "A", "A2", "A2" } };
    for (const Case& each : cases) {
        // The previous case may have left "Select Channel" selected, so A is chosen again.
        Cell(f->page, 2)->setCurrentText("A");
        // The label changes on the device before the page is told. "Other" is not a device in the
        // project, so it has no label to set.
        if (QString(each.processor) == "P1b")
            f->p1->GetOutputMap()->FindChannelByName(each.from)->GetSettings()->SetLabel(each.to);
        base->UpdateOutputChannelOptions({ { each.processor, { { each.from, each.to } } } });
        QCOMPARE(Cell(f->page, 2)->currentText(), QString(each.shown));
        // Puts the old label back, since the next case looks up its channel by that name.
        if (QString(each.processor) == "P1b")
            f->p1->GetOutputMap()->FindChannelByName(each.to)->GetSettings()->SetLabel(each.from);
    }

    project->RemoveSignalProcessor("P1b");
    // The processor no longer exists, so the fixture's pointer to it is cleared.
    f->p1 = nullptr;
    // An empty map renames nothing, but the list is still refreshed. The removed P1b disappears
    // and the selection falls back to the first entry.
    base->UpdateProcessorOptions({});
    QCOMPARE(Cell(f->page, 1)->currentText(), QString("Select Processor"));
    QCOMPARE(Items(Cell(f->page, 1)), QStringList({ "Select Processor", "Direct" }));
}

void TestVeskInsert::tabInToeReturnsToPosition()
{
    f->host.show();
    QVERIFY(QTest::qWaitForWindowActive(&f->host));
    auto* toe = Child<QWidget>(f->page, "toeAngle");
    toe->setFocus();
    QCOMPARE(QApplication::focusWidget(), toe);
    QTest::keyClick(toe, Qt::Key_Tab);
    // Tab out of the toe field goes to this container and not to whatever follows in the normal
    // tab order.
    QCOMPARE(QApplication::focusWidget(), Child<QWidget>(f->page, "widget_2"));
}

// Creates the QApplication before initTestCase runs, so the fixture can build widgets.
QTEST_MAIN(TestVeskInsert)
#include "tst_veskinsert.moc"
