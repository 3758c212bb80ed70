// The point-source object-settings panel on a system placed by the insert
// page: the form, showing a system, position and angle edits with their undo
// bracket, renames, layer moves, processor and channel choices, express
// refreshes, the table filling, refusals and the Tab rule.
#include "PointSourceSettingsFixture.h"

#include "dialogs/loudspeakers/common/ZynDialogRunner.h"
#include "dialogs/loudspeakers/common/ZynPointSourceTableRules.h"
#include "main/ZynItemDelegates.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynActionHistory.h"
#include "model/project/tests/SystemFixture.h"
#include "widgets/ZynCustomComboBox.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include <vtkPolyData.h>

namespace {

using Column = ZynLoudSpeakerModel::Column;
// Compared word for word with the recorded message text, both for a typed position and for a roll
// that leaves the limits.
const QString kOutside = QStringLiteral("Insert position is outside Model View Axis Limits");

// Looks a widget up by object name at any depth below the panel. The result is null when the name
// or the type does not match, so a widget renamed in the panel has to be renamed here too. T
// cannot be deduced and is spelled out at each call.
template <typename T> T* child(QObject* panel, const char* name)
{
    return panel->findChild<T*>(QString::fromLatin1(name));
}

// Keeps the combo's order, so comparing the result also checks the order of the entries.
QStringList items(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// The user picks `text` in the layer combo: activated(int), then activated(QString).
void chooseLayer(ZynPointSourceLSObjectSettings& panel, const QString& text)
{
    // A text that is not in the list gives index -1, which clears the selection instead of picking
    // a layer.
    auto* combo = child<QComboBox>(&panel, "layersComboBox");
    combo->setCurrentIndex(combo->findText(text));
    // Setting the index from code does not make Qt emit activated, which is reserved for user
    // choices, so both overloads are emitted by hand.
    emit combo->activated(combo->currentIndex());
    // The text is read again after the first signal was handled. If a handler has put the combo
    // back, this signal carries the restored layer and not the one asked for.
    emit combo->activated(combo->currentText());
}

// A delegate's edit of a cell: the value is written, then valueChanged.
void editCell(ZynPointSourceLSObjectSettings& panel, int row, int column, const QVariant& value)
{
    auto* table = child<QTableView>(&panel, "systemElements_tableWidget");
    const QModelIndex index = panel.GetElementModel().index(row, column);
    // The model must hold the new value before the signal goes out, so that whatever reacts to the
    // signal reads the edited cell and not the old one.
    panel.GetElementModel().setData(index, value);
    auto* delegate = qobject_cast<ComboDelegate*>(table->itemDelegateForColumn(column));
    // A failing QVERIFY returns from this helper alone. The failure is recorded, but the calling
    // test carries on with its next line.
    QVERIFY(delegate);
    emit delegate->valueChanged(index, value, row);
}

// The tests compare this with a count taken earlier in the same test, so steps recorded while the
// system was being placed do not disturb the result.
int undoSteps(const PlacedPointSource& p)
{
    return p.fixture.project()->GetActionExecution()->GetHistory().GetUndoCount();
}

} // namespace

// Qt Test runs initTestCase first and then the slots in declared order; the two _data slots supply
// the rows that QFETCH reads. Apart from form, which needs just a bare panel, each test builds its
// own PlacedPointSource, whose event list and message list are cleared before a step so that the
// comparison covers that step alone.
class TestPointSourceSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void form();
    void showsSystem_data();
    void showsSystem();
    void positionEdits();
    void rename_data();
    void rename();
    void inventoryRenames();
    void layerMoves();
    void layerRecordOnLockedLayer();
    void processorAndChannel();
    void expressSettings();
    void modelWithoutConstraints();
    void splayRefusal();
    void tabAndClearedObject();
    void pointerEvents();
};

void TestPointSourceSettings::initTestCase()
{
    // Queued signals look their argument types up by name at run time, so the names given here
    // have to match the spelling used in the signal declarations.
    qRegisterMetaType<ZYN_INVENTORY_TYPE>("ZYN_INVENTORY_TYPE");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<ZynSystemLoudSpeakerArray*>("ZynSystemLoudSpeakerArray*");
    // When this fails, Qt Test skips the test functions, so none of them runs without the
    // services.
    QVERIFY(PreparePointSourceServices());
}

// Checks the panel before any system is shown, so the texts and the layer names here are the
// form's own placeholders.
void TestPointSourceSettings::form()
{
    ZynPointSourceLSObjectSettings panel;
    QCOMPARE(panel.size(), QSize(950, 547));
    QCOMPARE(panel.minimumWidth(), 900);
    QCOMPARE(panel.windowTitle(), QString("Insert Loudspeaker"));
    QCOMPARE(child<QLineEdit>(&panel, "insertObjectName")->text(), QString("Point Source Array System 1"));
    auto* notes = child<ZynNotesWidget>(&panel, "notes");
    QVERIFY(notes);
    // Equal minimum and maximum pin the height of the notes field, whatever the layout would like
    // to give it.
    QCOMPARE(notes->minimumHeight(), 90);
    QCOMPARE(notes->maximumHeight(), 90);
    QCOMPARE(child<QLabel>(&panel, "pointSrcEcLabel")->text(), QString("Current @ 230 V"));
    QCOMPARE(child<QLabel>(&panel, "label_43")->text(), QString("Max Continuous (A)"));
    QCOMPARE(child<QLabel>(&panel, "label_38")->text(), QString("Totals+30"));
    // Placeholder entries. Once a system is shown they give way to the project's layers, as
    // showsSystem checks.
    QCOMPARE(
        items(child<QComboBox>(&panel, "layersComboBox")), QStringList({ "Layer 1", "Layer 2", "Layer 3" }));
    QVERIFY(child<QPushButton>(&panel, "insertElementPointSourceArrayOS"));
    QVERIFY(child<QPushButton>(&panel, "deleteElementPointSourceArrayOS"));
    QVERIFY(panel.GetElementTable()->isColumnHidden(Column::Forces));

    // The combo delegates go with the panel.
    auto* owned = new ZynPointSourceLSObjectSettings;
    // A QPointer turns null when its object is destroyed, which lets the test look at the
    // delegates after the panel is gone without touching freed memory.
    const QPointer<QAbstractItemDelegate> layerDelegate
        = child<QComboBox>(owned, "layersComboBox")->itemDelegate();
    const QPointer<QAbstractItemDelegate> referenceDelegate
        = child<QComboBox>(owned, "referenceLS")->itemDelegate();
    // These casts also prove that the pointers were set to begin with. Without them the null
    // checks after the delete would pass even if no delegate had been installed.
    QVERIFY(qobject_cast<ZynComboBoxDelegate*>(layerDelegate.data()));
    QVERIFY(qobject_cast<ZynComboBoxDelegate*>(referenceDelegate.data()));
    delete owned;
    QVERIFY(layerDelegate.isNull());
    QVERIFY(referenceDelegate.isNull());
}

// Showing a system with a front reference must not edit it, so no event is expected. With a rear
// reference, one "updated" arrives while the panel loads.
void TestPointSourceSettings::showsSystem_data()
{
    QTest::addColumn<bool>("front");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("front reference") << true << QStringList();
    QTest::newRow("rear reference") << false << QStringList { "updated" };
}

void TestPointSourceSettings::showsSystem()
{
    QFETCH(bool, front);
    QFETCH(QStringList, events);
    PlacedPointSource p;
    QVERIFY(p.system);
    // Reference and notes are written straight to the system before the panel loads it, so the
    // values checked below must have been read from there.
    p.array->GetKindData()->SetFrontReference(front);
    p.system->SetNotes("rigged by the crew");
    p.panel.updateObjectSettings("PS 1");
    QCOMPARE(p.events, events);
    QCOMPARE(p.panel.GetEditedArray(), p.array);
    QCOMPARE(child<QLineEdit>(&p.panel, "insertObjectName")->text(), QString("PS 1"));
    // The fields show a thousand times the anchor's value: the anchor's X of 1.5 appears as 1500.
    QCOMPARE(child<ZynDoubleSpinBox>(&p.panel, "xRefPos")->value(), 1500.0);
    QCOMPARE(child<ZynDoubleSpinBox>(&p.panel, "zRefPos")->value(), 2000.0);
    QCOMPARE(child<QAbstractButton>(&p.panel, "rearRefPt")->isChecked(), !front);
    // The locked "L3" is not offered.
    auto* layers = child<QComboBox>(&p.panel, "layersComboBox");
    // The hidden "L2" is still offered; being hidden does not remove a layer from the list, being
    // locked does.
    QCOMPARE(items(layers), QStringList({ "L1", "L2" }));
    QCOMPARE(layers->currentText(), QString("L1"));
    QCOMPARE(child<ZynNotesWidget>(&p.panel, "notes")->text(), QString("rigged by the crew"));

    // One click on the centre-line switch (toggled, then clicked) edits the
    // system once.
    auto* centreLine = child<QPushButton>(&p.panel, "centreLine");
    QVERIFY(centreLine->isChecked());
    p.panel.show();
    p.events.clear();
    QTest::mouseClick(centreLine, Qt::LeftButton);
    QVERIFY(!centreLine->isChecked());
    QVERIFY(!p.array->GetAnchor()->IsCenterLine());
    QCOMPARE(p.events, QStringList { "updated" });
    p.events.clear();

    auto* reference = child<QComboBox>(&p.panel, "referenceLS");
    // Three elements give 2 * 3 - 1 = 5 entries: one for each element and a half step between
    // neighbours.
    QCOMPARE(items(reference), QStringList({ "1", "1.5", "2", "2.5", "3" }));
    QCOMPARE(reference->currentText(), QString("2.5"));
    const ZynLoudSpeakerModel& model = p.panel.GetElementModel();
    QCOMPARE(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(model.data(model.index(row, Column::Id)).toString(), QString::number(row + 1));
        // The visible id counts from 1 and the SpeakerIndex role from 0, so the first row shows
        // "1" and holds 0.
        QCOMPARE(model.data(model.index(row, Column::Id), ZynSettingsModel::SpeakerIndex).toInt(), row);
        QCOMPARE(
            model.data(model.index(row, Column::Model)).toString(), p.array->GetElements()[row].GetModel());
    }
    // The placeholder comes first, ahead of the project's processors.
    QCOMPARE(model.data(model.index(0, Column::Processor), ZynSettingsModel::Options).toStringList(),
        QStringList({ "Select Processor", "P1" }));
    // A name the project does not hold: nothing changes.
    p.panel.updateObjectSettings("Missing");
    QCOMPARE(p.panel.GetEditedArray(), p.array);
}

void TestPointSourceSettings::positionEdits()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    p.panel.show();
    // The focus checked after the refused edit can be held only in an active window, so the test
    // waits for activation first.
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    p.panel.updateObjectSettings("PS 1");
    p.events.clear();
    const QString guid = p.system->GetGUID();
    auto* x = child<ZynDoubleSpinBox>(&p.panel, "xRefPos");
    ZynModelViewAxisLimits* limits = ZynModelViewAxisLimits::GetInstance();
    // The limits use the anchor's unit, not the field's. Typing 50000 means 50, outside -10 to 10,
    // while 2500 means 2.5 and fits.
    limits->SetLimits(-10, 10, -10, 10, -10, 10);

    // The reference point outside the limits: refused before the bracket.
    x->setValue(50000.0);
    QCOMPARE(p.fixture.messages.texts(), QStringList { kOutside });
    QCOMPARE(p.fixture.messages.messages.front().title, QString("Insert loudspeaker error"));
    // A refused value is taken back to the last accepted one, and the field keeps the focus for
    // another try.
    QCOMPARE(x->value(), 1500.0);
    QVERIFY(x->hasFocus());
    QVERIFY(p.events.isEmpty());

    // Accepted: one bracket, the anchor and the element positions follow.
    const QList<QVector3D> before = p.system->ElementPositions();
    QVERIFY(!before.isEmpty());
    x->setValue(2500.0);
    // The order matters: "properties ... 1" opens the bracket, the system is updated inside it,
    // "properties ... 0" closes it, and the settings change is reported after that.
    QCOMPARE(p.events,
        QStringList({ "properties " + guid + " 1", "updated", "properties " + guid + " 0", "settings 1" }));
    QVERIFY(qFuzzyCompare(p.array->GetAnchor()->GetX(), 2.5));
    const QList<QVector3D> after = p.system->ElementPositions();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        // From 1500 to 2500 in the field is 1.0 in the scene, so each element moves by that much
        // along X and stays where it was along Z.
        TARVEK_COMPARE_NEAR(after[i].x() - before[i].x(), 1.0f, 1e-3f);
        TARVEK_COMPARE_NEAR(after[i].z(), before[i].z(), 1e-3f);
    }

    // A roll that turns the array partly out of the limits: the bracket
    // opens and stays open, the field and the system keep their roll.
    double bounds[6];
    // VTK fills the array as X min, X max, Y min, Y max, Z min, Z max.
    p.system->GetTransformedOutput()->GetBounds(bounds);
    // A roll of 90 degrees about X swaps the Y and Z extents. The box set below leaves 0.02 of
    // slack per axis, so extents that differ by more than 0.05 cannot both fit after the swap.
    // With nearly equal extents the roll might be accepted and the test would show nothing.
    QVERIFY(qAbs((bounds[5] - bounds[4]) - (bounds[3] - bounds[2])) > 0.05);
    // The box is drawn tightly around the system as it stands, with 0.01 to spare on each side, so
    // the unrolled position is still inside.
    limits->SetLimits(bounds[0] - 0.01, bounds[1] + 0.01, bounds[2] - 0.01, bounds[3] + 0.01,
        bounds[4] - 0.01, bounds[5] + 0.01);
    p.events.clear();
    p.fixture.messages.messages.clear();
    auto* roll = child<ZynDoubleSpinBox>(&p.panel, "rollAngle");
    roll->setValue(90.0);
    QCOMPARE(p.events, QStringList { "properties " + guid + " 1" });
    QCOMPARE(p.fixture.messages.texts(), QStringList { kOutside });
    QCOMPARE(roll->value(), 0.0);
    QCOMPARE(p.array->GetAnchor()->GetRoll(), 0.0);
    // The roll is kept both in the anchor and in the object's properties, and a refusal has to
    // leave the two at zero.
    QCOMPARE(p.system->GetProperties()->GetRotationX(), 0.0f);
}

// The warning column has three readings in rename(): empty means no message at all, "*" means
// exactly one message with any text, and anything else is the exact text expected.
void TestPointSourceSettings::rename_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("renamed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("trimmed") << " PS 2 "
                             << "PS 2" << true << QString();
    QTest::newRow("empty") << ""
                           << "PS 1" << false << QString();
    // The leading space belongs to the expected message, since the texts are compared exactly.
    QTest::newRow("type name") << "Point Source Array System"
                               << "PS 1" << false
                               << " Loudspeaker name cannot be the same as loudspeaker type";
    // Depends on rename() having put a second system called "Other" into the project.
    QTest::newRow("taken") << "Other"
                           << "PS 1" << false << "*";
}

void TestPointSourceSettings::rename()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, renamed);
    QFETCH(QString, warning);
    PlacedPointSource p;
    QVERIFY(p.system);
    std::vector<ZynLoudSpeakerElement> elements { { "WF-1P", 0.0, false, QString(), QString() } };
    ZynSystemObject* other = MakeSystemOfInventoryKind(
        p.fixture.project(), ZYN_INVENTORY_POINT_SOURCE_ARRAY, "Other", std::move(elements));
    QVERIFY(other);
    p.fixture.project()->GetLayerManager()->GetCurrentLayer()->InsertObject(other);
    p.panel.show();
    p.panel.updateObjectSettings("PS 1");
    p.events.clear();
    p.fixture.messages.messages.clear();
    const int steps = undoSteps(p);

    auto* name = child<QLineEdit>(&p.panel, "insertObjectName");
    // Setting text from code does not emit editingFinished, so the test sends it as the end of
    // typing.
    name->setText(typed);
    emit name->editingFinished();
    QCOMPARE(name->text(), shown);
    QCOMPARE(p.array->GetAnchor()->GetName(), renamed ? shown : QString("PS 1"));
    // An accepted rename is reported once, with the system's GUID and the trimmed name; a refused
    // one reports nothing.
    QCOMPARE(p.events, renamed ? QStringList { "name " + p.system->GetGUID() + " " + shown } : QStringList());
    if (warning.isEmpty())
        QVERIFY(p.fixture.messages.messages.empty());
    else if (warning == "*")
        QCOMPARE(int(p.fixture.messages.messages.size()), 1);
    else
        QCOMPARE(p.fixture.messages.texts(), QStringList { warning });
    // Holds for accepted names as well: renaming in the panel adds no undo step.
    QCOMPARE(undoSteps(p), steps);
}

// lsRename takes the new name first and the name of the system it concerns second. The calls cover
// a type name, which is refused, a name other than the shown system's, which is ignored, and a
// padded name, which is trimmed and accepted.
void TestPointSourceSettings::inventoryRenames()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    p.panel.updateObjectSettings("PS 1");
    auto* name = child<QLineEdit>(&p.panel, "insertObjectName");
    p.panel.lsRename("Point Source Array System", "PS 1");
    QCOMPARE(p.array->GetAnchor()->GetName(), QString("PS 1"));
    p.panel.lsRename("X", "other system");
    QCOMPARE(p.array->GetAnchor()->GetName(), QString("PS 1"));
    p.panel.lsRename(" Main L ", "PS 1");
    QCOMPARE(p.array->GetAnchor()->GetName(), QString("Main L"));
    QCOMPARE(name->text(), QString("Main L"));
    QCOMPARE(p.panel.GetSystemName(), QString("Main L"));
}

void TestPointSourceSettings::layerMoves()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    p.panel.show();
    p.panel.updateObjectSettings("PS 1");
    p.events.clear();
    const int steps = undoSteps(p);
    auto* layers = child<QComboBox>(&p.panel, "layersComboBox");

    // The hidden "L2", declined: nothing moves, the combo goes back.
    chooseLayer(p.panel, "L2");
    // No answer has been queued at this point. One pick sends two signals, yet just one message is
    // recorded.
    QCOMPARE(p.system->GetLayer(), p.fixture.layer);
    QCOMPARE(layers->currentText(), QString("L1"));
    QCOMPARE(p.array->GetKindData()->GetLayerId(), p.fixture.layer->GetGUID());
    QCOMPARE(undoSteps(p), steps);
    QCOMPARE(p.fixture.messages.messages.size(), size_t(1));

    // Accepted: moved, recorded once.
    p.fixture.messages.answers << ZYN_RESPONSE_YES;
    // The answer has to be queued before the pick, because the question is put while the signals
    // are being handled.
    chooseLayer(p.panel, "L2");
    QCOMPARE(p.system->GetLayer(), p.layer("L2"));
    // The layer is stored twice, as the object's own layer and as an id in the kind data. Both
    // must follow a move, or the two would name different layers.
    QCOMPARE(p.array->GetKindData()->GetLayerId(), p.layer("L2")->GetGUID());
    QCOMPARE(p.events, QStringList { "layer L2" });
    ZynActionHistory& history = p.fixture.project()->GetActionExecution()->GetHistory();
    QCOMPARE(history.GetUndoCount(), steps + 1);
    QCOMPARE(history.GetUndoList().first()->GetDescription().first, QString("Change object layer"));

    // After a rename (the main window re-keys the map) the panel still finds
    // its system.
    auto* name = child<QLineEdit>(&p.panel, "insertObjectName");
    name->setText("PS 2");
    emit name->editingFinished();
    // There is no main window in this test, so the test moves the map key from "PS 1" to "PS 2"
    // itself.
    QVERIFY(p.fixture.project()->MoveInventoryNameKeys(ZYN_INVENTORY_POINT_SOURCE_ARRAY, "PS 1", "PS 2"));
    chooseLayer(p.panel, "L1");
    QCOMPARE(p.system->GetLayer(), p.fixture.layer);
    // Two accepted moves give two steps; the rename between them added none.
    QCOMPARE(history.GetUndoCount(), steps + 2);
    QCOMPARE(history.GetUndoList().first()->GetDescription().first, QString("Change object layer"));
}

// Covers a system whose own layer is missing from the combo, so that the layer shown and the layer
// it is on differ.
void TestPointSourceSettings::layerRecordOnLockedLayer()
{
    PlacedPointSource p(false);
    QVERIFY(p.system);
    ZynLayer* l3 = p.layer("L3");
    p.fixture.project()->GetLayerManager()->MoveObjectToLayer(p.system, p.fixture.layer, l3);
    // The move and the recorded id are set separately here, so that both name "L3" before the
    // panel loads the system.
    p.array->SetLayerId(l3->GetGUID());
    // Locked after the system has been moved in, and before the panel builds its list, which
    // leaves locked layers out.
    l3->SetLocked(true);
    p.panel.show();
    p.panel.updateObjectSettings("PS 1");
    auto* layers = child<QComboBox>(&p.panel, "layersComboBox");
    // "L3" is not in the list, so the combo stands on "L1" although the system is not there.
    QCOMPARE(layers->currentText(), QString("L1"));

    chooseLayer(p.panel, "L2");
    QCOMPARE(p.system->GetLayer(), l3);
    QCOMPARE(p.array->GetKindData()->GetLayerId(), l3->GetGUID());
}

void TestPointSourceSettings::processorAndChannel()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    p.panel.show();
    p.panel.updateObjectSettings("PS 1");
    p.events.clear();
    const ZynLoudSpeakerModel& model = p.panel.GetElementModel();

    editCell(p.panel, 2, Column::Processor, "P1");
    // Compares the first three entries only, so further channels of the processor do not matter.
    QCOMPARE(model.data(model.index(2, Column::Output), ZynSettingsModel::Options).toStringList().mid(0, 3),
        QStringList({ "Select Channel", "A", "B" }));
    QCOMPARE(model.data(model.index(2, Column::Output)).toString(), QString("Select Channel"));
    // A reference into the array's own elements, so the later checks see each edit without
    // fetching it again. It would dangle if an edit in between rebuilt the list.
    const ZynLoudSpeakerElement& element = p.array->GetElements()[2];
    QCOMPARE(element.GetProcessorName(), QString("P1"));
    // Choosing a processor puts the channel back to the placeholder, in the element as well as in
    // the table.
    QCOMPARE(element.GetOutputChannelName(), QString("Select Channel"));
    QCOMPARE(p.events, QStringList({ "settings 1", "channel" }));

    p.events.clear();
    editCell(p.panel, 2, Column::Output, "B");
    QCOMPARE(element.GetOutputChannelName(), QString("B"));
    // The reverse of the order seen for a processor choice: here the channel is reported before
    // the settings change.
    QCOMPARE(p.events, QStringList({ "channel", "settings 1" }));

    // The placeholder writes nothing but still reports a settings change.
    p.events.clear();
    editCell(p.panel, 2, Column::Output, "Select Channel");
    QCOMPARE(element.GetOutputChannelName(), QString("B"));
    QCOMPARE(p.events, QStringList { "settings 1" });
}

void TestPointSourceSettings::expressSettings()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    std::vector<ZynLoudSpeakerElement> elements { { "WF-1P", 0.0, false, QString(), QString() } };
    ZynSystemObject* other = MakeSystemOfInventoryKind(
        p.fixture.project(), ZYN_INVENTORY_POINT_SOURCE_ARRAY, "Other", std::move(elements));
    QVERIFY(other);
    p.fixture.project()->GetLayerManager()->GetCurrentLayer()->InsertObject(other);
    ZynSystemLoudSpeakerArray* otherArray = other->GetLoudSpeakerArray();
    // A value that would show as 7000, so the field would give it away if the panel loaded the
    // wrong system.
    otherArray->GetAnchor()->SetX(7.0);
    p.panel.show();
    p.panel.updateObjectSettings("PS 1");
    auto* x = child<ZynDoubleSpinBox>(&p.panel, "xRefPos");

    // The other array is not the one being shown, so the call must leave the panel alone.
    p.panel.onExpressSettingsChanged(otherArray, false, true);
    QCOMPARE(p.panel.GetEditedArray(), p.array);
    QCOMPARE(x->value(), 1500.0);
    // One element here and three in the shown array: had the panel's table been written into the
    // wrong array, the sizes would no longer differ.
    QCOMPARE(otherArray->GetElements().size(), size_t(1));
    QCOMPARE(p.array->GetElements().size(), size_t(3));

    // The shown system changed elsewhere: the fields follow, also after a rename.
    auto* name = child<QLineEdit>(&p.panel, "insertObjectName");
    name->setText("PS 2");
    emit name->editingFinished();
    // Both changes go past the panel, straight into the array. The field and the table show them
    // after the notification below, with 3.0 appearing as 3000.
    p.array->GetAnchor()->SetX(3.0);
    p.array->GetElements()[1].SetProcessorName("P1");
    p.events.clear();
    p.panel.onExpressSettingsChanged(p.array, false, true);
    QCOMPARE(x->value(), 3000.0);
    const ZynLoudSpeakerModel& model = p.panel.GetElementModel();
    QCOMPARE(model.data(model.index(1, Column::Processor)).toString(), QString("P1"));
    QCOMPARE(p.events, QStringList { "settings 1" });
}

// A model without rig constraints: every row keeps its element, and the
// next rebuild writes the same models back.
void TestPointSourceSettings::modelWithoutConstraints()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    ZynLoudSpeakerElement& second = p.array->GetElements()[1];
    // The element is replaced whole, with its angle, centre line, processor and channel carried
    // over, so the model name is the one thing that changes.
    second = ZynLoudSpeakerElement("NO-RULES-1", second.GetSplayAngle(), second.IsCenterLine(),
        second.GetProcessorName(), second.GetOutputChannelName());
    p.panel.show();
    p.panel.updateObjectSettings("PS 1");
    const ZynLoudSpeakerModel& model = p.panel.GetElementModel();
    QCOMPARE(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(
            model.data(model.index(row, Column::Model)).toString(), p.array->GetElements()[row].GetModel());
    // The row after the unconstrained model has no alternatives to offer, but it must still show
    // its own model.
    QVERIFY(model.data(model.index(2, Column::Model), ZynSettingsModel::Options).toStringList().isEmpty());

    // Writes the table back into the array, so a row that had lost its model while loading would
    // show up as a changed element here.
    p.panel.GetTableRules().RecalculateArray();
    QCOMPARE(p.array->GetElements().size(), size_t(3));
    QCOMPARE(p.array->GetElements()[1].GetModel(), QString("NO-RULES-1"));
    QCOMPARE(p.array->GetElements()[2].GetModel(), model.data(model.index(2, Column::Model)).toString());
}

void TestPointSourceSettings::splayRefusal()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    p.panel.show();
    p.panel.updateObjectSettings("PS 1");
    QStringList boxes;
    // Stands in for running the dialog, which would otherwise wait for a user. The "?" marks a
    // dialog that is not a message box, so the comparison below fails on it.
    ZynDialogRunner::setHandlerForTesting([&boxes](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        boxes << (box ? box->windowTitle() + "|" + box->text() : QString("?"));
        return int(QDialog::Accepted);
    });
    // A copy, not a reference, so it keeps the angles from before the edit.
    const std::vector<ZynLoudSpeakerElement> before = p.array->GetElements();
    editCell(p.panel, 2, Column::Splay, 400.0);
    // The handler holds a reference to the local list, so it has to be removed before this
    // function ends.
    ZynDialogRunner::setHandlerForTesting({});
    QCOMPARE(boxes, QStringList { "Error|" + ZynPointSourceTableRules::kMaximumAngleSettingsSplayText });
    QVERIFY(ZynPointSourceTableRules::kMaximumAngleSettingsSplayText.endsWith("       "));
    QCOMPARE(p.array->GetElements().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        QCOMPARE(p.array->GetElements()[i].GetSplayAngle(), before[i].GetSplayAngle());
}

void TestPointSourceSettings::tabAndClearedObject()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    p.panel.show();
    QVERIFY(QTest::qWaitForWindowActive(&p.panel));
    p.panel.updateObjectSettings("PS 1");
    auto* toe = child<ZynDoubleSpinBox>(&p.panel, "toeAngle");
    toe->setFocus();
    // Focus goes from the toe angle to this container widget, and the check needs the window to be
    // active.
    QTest::keyClick(toe, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QWidget>(&p.panel, "widget_10"));

    // From here on the panel still displays the system's values but has no object to edit, so none
    // of the actions below may reach the system.
    p.panel.ClearCurrentObject();
    p.events.clear();
    const int steps = undoSteps(p);
    child<ZynDoubleSpinBox>(&p.panel, "xRefPos")->setValue(2500.0);
    auto* name = child<QLineEdit>(&p.panel, "insertObjectName");
    name->setText("PS 9");
    emit name->editingFinished();
    // With a "yes" waiting, a layer move would go through if the panel still tried one, so the
    // unchanged layer below cannot be put down to a declined question.
    p.fixture.messages.answers << ZYN_RESPONSE_YES;
    chooseLayer(p.panel, "L2");
    // One insert and two deletes cannot cancel out: if they worked, three elements would become 3
    // + 1 - 2 = 2, and the counts below would differ.
    QTest::mouseClick(child<QPushButton>(&p.panel, "insertElementPointSourceArrayOS"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&p.panel, "deleteElementPointSourceArrayOS"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&p.panel, "deleteElementPointSourceArrayOS"), Qt::LeftButton);
    QVERIFY(p.events.isEmpty());
    QCOMPARE(p.panel.GetElementModel().rowCount(), 3);
    QCOMPARE(p.array->GetElements().size(), size_t(3));
    // The field was set to 2500, which would be 2.5 here; the anchor keeps its 1.5.
    QCOMPARE(p.array->GetAnchor()->GetX(), 1.5);
    QCOMPARE(p.array->GetAnchor()->GetName(), QString("PS 1"));
    QCOMPARE(p.system->GetLayer(), p.fixture.layer);
    QCOMPARE(undoSteps(p), steps);
}

// The pointer entering the panel enables the object-settings tools; a press
// on the layer combo refreshes its layers first.
void TestPointSourceSettings::pointerEvents()
{
    PlacedPointSource p;
    QVERIFY(p.system);
    p.panel.updateObjectSettings("PS 1");
    QList<bool> enabled;
    connect(&p.panel, &ZynPointSourceLSObjectSettings::enableToolsForOS, this,
        [&enabled](bool enable) { enabled << enable; });
    QEvent enter(QEvent::Enter);
    // Sent to the central widget, since that is where the panel has to notice the pointer.
    QApplication::sendEvent(p.panel.centralWidget(), &enter);
    QCOMPARE(enabled, QList<bool> { true });

    ZynLayerDescription description;
    description.name = "L4";
    p.fixture.project()->GetLayerManager()->CreateLayer(description, std::string());
    auto* layers = child<QComboBox>(&p.panel, "layersComboBox");
    // Creating a layer does not refresh the combo by itself; the list stays old until the press.
    QCOMPARE(items(layers), QStringList({ "L1", "L2" }));
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(layers, &press);
    QStringList refreshed = items(layers);
    // Sorted because the test is about which layers are listed, not about their order.
    refreshed.sort();
    QCOMPARE(refreshed, QStringList({ "L1", "L2", "L4" }));
    // Rebuilding the list must not lose the selected layer.
    QCOMPARE(layers->currentText(), QString("L1"));
}

// Supplies main() with an application object, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestPointSourceSettings)
#include "tst_pointsourcesettings.moc"
