// The column loudspeaker settings panel, offscreen and without a canvas
// manager: its form, the refresh, position and rotation edits with their
// undo bracket, names, model, processor and channel, layer moves, express
// settings, the Tab rule and the electrical cells.
#include "VeskSettingsFixture.h"

#include "dialogs/loudspeakers/common/ZynColumnElectricalStatus.h"
#include "main/ZynNotesWidget.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProjectSettings.h"
#include "ui_ZynVESKLSObjectSettings.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

#include <cmath>

namespace {

// A null combo gives an empty list, because the loop condition tests the pointer before it asks
// for the count.
QStringList Items(QComboBox* combo)
{
    QStringList items;
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A finished edit of a field: one value change with the new value.
void Type(ZynDoubleSpinBox* box, double value)
{
    // A spin box reports a change only when the value differs from the one it holds, so a test has
    // to type a number other than the one shown.
    box->setValue(value);
}

// Setting text by code does not emit editingFinished, so the signal is sent by hand after the text
// is in place. The panel then reads the new text in its slot.
void Rename(QLineEdit* field, const QString& text)
{
    field->setText(text);
    emit field->editingFinished();
}

} // namespace

// Counts calls of the ten slots that the form connects by name.
class FormProbe : public QMainWindow
{
    Q_OBJECT
public:
    // Raised by every slot below. The slot names follow Qt's on_object_signal pattern, so a slot
    // whose object name or signature does not match the form is simply not connected.
    int calls = 0;
public slots:
    void on_centreLine_toggled(bool) { ++calls; }
    void on_referencePointComboBox_currentIndexChanged(int) { ++calls; }
    void on_insertObjectName_editingFinished() { ++calls; }
    void on_indiLS_layersComboBox_activated(const QString&) { ++calls; }
    void on_xRefPos_valueChanged(double) { ++calls; }
    void on_yRefPos_valueChanged(double) { ++calls; }
    void on_zRefPos_valueChanged(double) { ++calls; }
    void on_rollAngle_valueChanged(double) { ++calls; }
    void on_tiltAngle_valueChanged(double) { ++calls; }
    void on_toeAngle_valueChanged(double) { ++calls; }
};

// Qt Test runs the private slots as test functions in the order declared, with init() before and
// cleanup() after each one. State kept in singletons, such as the weight unit, lives outside the
// fixture, so a test that changes it has to think of the tests after it.
class TestVeskObjectSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void refresh();
    void acceptedPositionEdit();
    void refusedEdits();
    void names();
    void renameFromOutside();
    void modelChange();
    void processorAndChannel();
    void processorAndChannelRenames();
    void layerMoves();
    void expressSettings();
    void notesCentreLineAndReferencePoint();
    void tabInToeWraps();
    void electricalCells();

private:
    // Borrowed pointer: the fixture owns the panel, so it is valid only until cleanup() resets f.
    ZynVESKLSObjectSettings* panel() const { return f->panel.get(); }
    // Loads the fixture's column into the panel by its starting name. A test that renames the
    // column cannot use this to show it again under the new name.
    void Show() { panel()->updateObjectSettings(QStringLiteral("Col 1")); }
    std::unique_ptr<VeskSettingsFixture> f;
};

void TestVeskObjectSettings::initTestCase()
{
    UseProgramLocale();
    // A failure here stops the whole run, since Qt Test skips the test functions when
    // initTestCase() fails.
    QVERIFY(PrepareVeskServices());
}

void TestVeskObjectSettings::init()
{
    // cleanup() has already emptied f. Without that, the assignment would build the new fixture
    // while the old one was still alive.
    f = std::make_unique<VeskSettingsFixture>();
    QVERIFY(f->array);
    QVERIFY(f->object);
    QVERIFY(f->page.p1);
    // No message may be left over from building the fixture, because later tests expect exactly
    // one message after a refused edit.
    QVERIFY2(f->messages().messages.empty(), qPrintable(f->messages().texts().join('|')));
}

void TestVeskObjectSettings::cleanup()
{
    f.reset();
}

void TestVeskObjectSettings::form()
{
    FormProbe probe;
    Ui_ZynVESKLSObjectSettings form;
    form.setupUi(&probe);
    // The form gives its widgets their defaults before the named slots are connected, so filling
    // it in must not look like an edit.
    QCOMPARE(probe.calls, 0);
    QCOMPARE(probe.objectName(), QString("ZynVESKLSObjectSettings"));
    QCOMPARE(probe.minimumWidth(), 900);
    QCOMPARE(probe.centralWidget(), form.centralwidget);
    QCOMPARE(form.indiLS_layersComboBox->count(), 3);
    QCOMPARE(form.indiLS_layersComboBox->currentText(), QString("Layer 1"));
    QVERIFY(form.insertObjectName->text().isEmpty());
    QCOMPARE(form.systemElements_tableWidget->columnCount(), 3);
    QCOMPARE(form.systemElements_tableWidget->rowCount(), 0);
    for (QDoubleSpinBox* box :
        { form.xRefPos, form.yRefPos, form.zRefPos, form.rollAngle, form.tiltAngle, form.toeAngle })
        QCOMPARE(box->value(), 0.0);
    QVERIFY(form.centreLine->isChecked());
    QCOMPARE(form.label_20->text(), QString("VESK Loudspeaker"));
    QCOMPARE(form.indivEcLabel->text(), QString("Current @ 230 V"));
    QVERIFY(!probe.findChild<QPushButton*>("refresh"));
    QVERIFY(!probe.findChild<QWidget*>("widget_5"));
    QCOMPARE(form.notes->maximumHeight(), 80);
    QCOMPARE(form.widget_10->accessibleName(), QString("mainHeader_Background_Obj"));
    // The requested width of 400 is below the minimum of 900, so Qt holds the window at 900.
    probe.resize(400, 300);
    QCOMPARE(probe.width(), 900);

    // The panel: its name, one element row and the fourteen reference points.
    ZynVESKLSObjectSettings fresh;
    QCOMPARE(fresh.findChild<QLineEdit*>("insertObjectName")->text(), QString("VESK Loudspeaker 1"));
    auto* table = fresh.findChild<QTableWidget*>("systemElements_tableWidget");
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(fresh.GetProcessorCombo()->property("processorName").toInt(), 1);
    QCOMPARE(fresh.GetChannelCombo()->property("outputChannel").toInt(), 0);
    // With no processor chosen there are no outputs to offer, so the channel list is a single
    // "N/A" entry.
    QCOMPARE(Items(fresh.GetChannelCombo()), QStringList { "N/A" });
    // "Direct" is not in the list yet. It appears once a column has been loaded, as refresh()
    // checks.
    QCOMPARE(Items(fresh.GetProcessorCombo()), QStringList({ "Select Processor", "P1" }));
    QCOMPARE(fresh.findChild<QComboBox*>("referencePointComboBox")->count(), 14);
    QCOMPARE(fresh.centralWidget()->property("name").toString(), QString("CentralWidget"));
    // The current loudspeaker stays null until updateObjectSettings() finds one by name.
    QVERIFY(!fresh.GetCurrentLoudspeaker());
}

void TestVeskObjectSettings::refresh()
{
    // These values go straight into the model before the panel loads it, so whatever the fields
    // show afterwards must have been read from there.
    f->element().SetProcessorName("P1");
    f->element().SetOutputChannelName("B");
    f->anchor()->SetTilt(7.0);
    const int undo = f->undoCount();
    Show();
    QCOMPARE(panel()->GetCurrentLoudspeaker(), f->array);
    QCOMPARE(f->child<QLineEdit>("insertObjectName")->text(), QString("Col 1"));
    QCOMPARE(f->child<ZynDoubleSpinBox>("xRefPos")->value(), 1.0);
    QCOMPARE(f->child<ZynDoubleSpinBox>("zRefPos")->value(), 3.0);
    QCOMPARE(f->child<ZynDoubleSpinBox>("tiltAngle")->value(), 7.0);
    QCOMPARE(f->child<QComboBox>("indiLS_layersComboBox")->currentText(), f->page.layer1);
    QCOMPARE(Items(panel()->GetModelCombo()), QStringList({ "VESK 32", "VESK 64", "VESK 96" }));
    QCOMPARE(panel()->GetModelCombo()->currentText(), f->element().GetModel());
    QCOMPARE(Items(panel()->GetProcessorCombo()), QStringList({ "Select Processor", "Direct", "P1" }));
    QCOMPARE(panel()->GetProcessorCombo()->currentText(), QString("P1"));
    QCOMPARE(panel()->GetProcessorCombo()->property("currentProcessor").toString(), QString("P1"));
    // Only the first three entries are compared, so the test does not depend on how many outputs
    // the processor has.
    QCOMPARE(Items(panel()->GetChannelCombo()).mid(0, 3), QStringList({ "Select Channel", "A", "B" }));
    QCOMPARE(panel()->GetChannelCombo()->currentText(), QString("B"));
    // Loading writes into the same fields that a user edits. An unchanged undo count and an empty
    // log show that those writes are not taken for edits.
    QCOMPARE(f->undoCount(), undo);
    QVERIFY(f->log.isEmpty());

    // Splay exactly 180 shows 180; a column processor shows "Direct".
    f->element().SetSplayAngle(180.0);
    f->element().SetProcessorName("V");
    Show();
    // The anchor's tilt was set to 7 above and the test has not touched it since, so the 180 in
    // the field has to come from the element's splay angle.
    QCOMPARE(f->child<ZynDoubleSpinBox>("tiltAngle")->value(), 180.0);
    QCOMPARE(panel()->GetProcessorCombo()->currentText(), QString("Direct"));

    // An unknown name keeps the fields and the current loudspeaker.
    panel()->updateObjectSettings("Nobody");
    QCOMPARE(f->child<QLineEdit>("insertObjectName")->text(), QString("Col 1"));
    QCOMPARE(f->child<ZynDoubleSpinBox>("tiltAngle")->value(), 180.0);
    QCOMPARE(panel()->GetCurrentLoudspeaker(), f->array);
}

void TestVeskObjectSettings::acceptedPositionEdit()
{
    Show();
    // Brings the element positions up to date before they are copied, so that the later difference
    // measures this edit alone.
    f->object->UpdateElementPositions();
    const QList<QVector3D> before = f->object->ElementPositions();
    QVERIFY(!before.isEmpty());
    const int undo = f->undoCount();

    Type(f->child<ZynDoubleSpinBox>("xRefPos"), 1.5);
    // The order matters: the bracket opens before the model changes and closes after the update
    // and beam signals, so the whole edit becomes one undo step. The change flag comes last.
    QCOMPARE(f->log, QStringList({ "bracket true", "updated", "beam", "bracket false", "changed true" }));
    QCOMPARE(f->anchor()->GetX(), 1.5);
    QCOMPARE(f->undoCount(), undo + 1);
    QCOMPARE(f->lastActionType(), int(ZYN_ACTION_TRANSFORM));
    const QList<QVector3D> after = f->object->ElementPositions();
    QCOMPARE(after.size(), before.size());
    // The column starts at x = 1.0 and moves to 1.5, so each element must shift by 0.5 in x and by
    // nothing in y. The tolerance allows for float rounding.
    for (int i = 0; i < after.size(); ++i) {
        TARVEK_COMPARE_NEAR(after[i].x() - before[i].x(), 0.5f, 1e-4f);
        TARVEK_COMPARE_NEAR(after[i].y(), before[i].y(), 1e-4f);
    }
    QVERIFY(f->messages().messages.empty());
}

void TestVeskObjectSettings::refusedEdits()
{
    // Limits of -10 to 10 on each axis make 50 an impossible position and leave little room beside
    // 9.9, which the two refusals below rely on.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-10, 10, -10, 10, -10, 10);
    Show();
    // A widget reports focus only inside the active window, so the panel is activated before any
    // focus check.
    QApplication::setActiveWindow(panel());
    auto* x = f->child<ZynDoubleSpinBox>("xRefPos");
    // Focus starts on another field, so finding it on x afterwards proves that the refusal moved
    // it there.
    f->child<ZynDoubleSpinBox>("zRefPos")->setFocus();
    const int undo = f->undoCount();

    Type(x, 50.0);
    QCOMPARE(x->value(), 1.0);
    QCOMPARE(f->anchor()->GetX(), 1.0);
    QVERIFY(x->hasFocus());
    // A refused position is caught before the undo bracket opens, so nothing is logged. The
    // refused roll below gets one step further.
    QVERIFY(f->log.isEmpty());
    QCOMPARE(f->messages().messages.size(), size_t(1));
    QCOMPARE(f->messages().messages[0].text, QString("Insert position is outside Model View Axis Limits"));
    QCOMPARE(f->messages().messages[0].title, QString("Insert loudspeaker error"));
    QCOMPARE(f->undoCount(), undo);

    // A roll that turns the column out of the room: only the opening bracket.
    f->messages().messages.clear();
    // 9.9 is still inside the limit of 10 and is accepted. It places the column so close to the
    // edge that a quarter turn carries part of it outside.
    Type(f->child<ZynDoubleSpinBox>("yRefPos"), 9.9);
    f->log.clear();
    // Counted after the y edit, because that accepted edit adds an undo step of its own.
    const int undoBefore = f->undoCount();
    auto* roll = f->child<ZynDoubleSpinBox>("rollAngle");
    Type(roll, 90.0);
    // The roll has to be applied before its result can be tested, so the bracket is already open
    // when the edit is refused. No update, closing bracket or change flag follows.
    QCOMPARE(f->log, QStringList { "bracket true" });
    QCOMPARE(roll->value(), 0.0);
    // The field, the object's rotation and the anchor's roll must all return to zero, or the panel
    // and the model would disagree.
    QCOMPARE(double(f->object->GetProperties()->GetRotationX()), 0.0);
    QCOMPARE(f->anchor()->GetRoll(), 0.0);
    QCOMPARE(f->messages().messages.size(), size_t(1));
    QCOMPARE(f->messages().messages[0].title, QString("Insert loudspeaker error"));
    QCOMPARE(f->undoCount(), undoBefore);
}

void TestVeskObjectSettings::names()
{
    // A loudspeaker of another kind takes the name "Fly 1", so the used-name check below has to
    // look beyond columns.
    QVERIFY(f->page.AddFlown("Fly 1"));
    Show();
    auto* name = f->child<QLineEdit>("insertObjectName");

    // Spaces around the typed name are cut off: " Col 2 " is stored and announced as "Col 2".
    Rename(name, " Col 2 ");
    QCOMPARE(f->anchor()->GetName(), QString("Col 2"));
    QCOMPARE(f->log, QStringList { "name Col 2" });
    f->log.clear();
    // Finishing the edit with the name already in use is no change, so no signal goes out.
    Rename(name, "Col 2");
    QVERIFY(f->log.isEmpty());

    // Refused: the type word, the type text and a used name put the old one back.
    struct Case
    {
        QString typed;
        QString message;
    };
    // An empty message means that the text is not compared; for "Fly 1" only the count of one
    // message is checked.
    const Case refused[] = { { "VESK", " Loudspeaker name cannot be the same as loudspeaker type" },
        { "VESK Loudspeaker", " Loudspeaker name cannot be the same as loudspeaker type" }, { "Fly 1", {} } };
    for (const Case& each : refused) {
        f->messages().messages.clear();
        Rename(name, each.typed);
        QCOMPARE(name->text(), QString("Col 2"));
        QCOMPARE(f->anchor()->GetName(), QString("Col 2"));
        QCOMPARE(f->messages().messages.size(), size_t(1));
        if (!each.message.isEmpty())
            QCOMPARE(f->messages().messages[0].text, each.message);
    }
    QVERIFY(f->log.isEmpty());

    f->messages().messages.clear();
    // An empty name is put back without a message, unlike the refusals above.
    Rename(name, "");
    QCOMPARE(name->text(), QString("Col 2"));
    QVERIFY(f->messages().messages.empty());

    // The comparison with the type word is case-sensitive: "VESK" is refused but "vesk" is a valid
    // name.
    Rename(name, "vesk");
    QCOMPARE(f->anchor()->GetName(), QString("vesk"));
    QCOMPARE(f->log, QStringList { "name vesk" });
}

void TestVeskObjectSettings::renameFromOutside()
{
    Show();
    // The new name comes first and the old one second. The old name "other" is not the shown
    // column, so the call is ignored.
    panel()->lsRename("X", "other");
    QCOMPARE(f->anchor()->GetName(), QString("Col 1"));
    panel()->lsRename(" Col 3 ", "Col 1");
    QCOMPARE(f->anchor()->GetName(), QString("Col 3"));
    QCOMPARE(f->child<QLineEdit>("insertObjectName")->text(), QString("Col 3"));
    // The type word, padded or not, and an empty name are ignored.
    for (const char* refused : { "VESK", " VESK ", "", "   " }) {
        panel()->lsRename(refused);
        QCOMPARE(f->anchor()->GetName(), QString("Col 3"));
        QCOMPARE(f->child<QLineEdit>("insertObjectName")->text(), QString("Col 3"));
    }
}

void TestVeskObjectSettings::modelChange()
{
    Show();
    ZynCustomComboBox* model = panel()->GetModelCombo();
    const QString before = f->element().GetModel();
    // Choosing the model that the element already has must not send a signal or mark the project
    // as changed.
    panel()->setModels(model->findText(before));
    QVERIFY(f->log.isEmpty());

    const int index = model->findText("VESK 96");
    // The signal is sent by hand, as if the user had picked the entry. It does not move the
    // combo's current entry, so the panel has to take the model from the index it is given.
    emit model->activated(index);
    QCOMPARE(f->element().GetModel(), QString("VESK 96"));
    const int voltage = f->project()->GetSettings()->voltageConsumed;
    QCOMPARE(
        f->log, QStringList({ "model VESK 96 Col 1", "changed true", QStringLiteral("ec %1").arg(voltage) }));
    const ZynColumnElectricalValues values = ReadColumnElectricalValues("VESK 96");
    // A model change also copies the new model's current draw to the anchor, so values of the old
    // model do not stay behind.
    QCOMPARE(f->anchor()->GetCurrentDraw230(), values.current230);
    QCOMPARE(f->anchor()->GetCurrentDraw100(), values.current100);
}

void TestVeskObjectSettings::processorAndChannel()
{
    f->element().SetProcessorName("P1");
    f->element().SetOutputChannelName("A");
    Show();
    QComboBox* processor = panel()->GetProcessorCombo();
    QComboBox* channel = panel()->GetChannelCombo();

    processor->setCurrentText("Direct");
    // "Direct" has no outputs, so the list shrinks to "N/A". The element stores "Select Channel"
    // instead, so the text shown and the text stored differ here.
    QCOMPARE(Items(channel), QStringList { "N/A" });
    QCOMPARE(f->element().GetProcessorName(), QString("Direct"));
    QCOMPARE(f->element().GetOutputChannelName(), QString("Select Channel"));

    // Going back to P1 fills the channel list again but does not bring back the earlier channel A;
    // the user has to choose anew.
    processor->setCurrentText("P1");
    QCOMPARE(channel->currentText(), QString("Select Channel"));
    QCOMPARE(Items(channel).mid(0, 3), QStringList({ "Select Channel", "A", "B" }));

    // However many refreshes, one channel change reaches the element once.
    for (int i = 0; i < 5; ++i)
        Show();
    f->log.clear();
    // The combo pointer was fetched before the five refreshes, so a refresh must keep the widget.
    // A connection added on each refresh would show up as repeated "changed true" entries.
    channel->setCurrentText("B");
    QCOMPARE(f->element().GetOutputChannelName(), QString("B"));
    QCOMPARE(f->log, QStringList { "changed true" });
}

void TestVeskObjectSettings::processorAndChannelRenames()
{
    f->element().SetProcessorName("P1");
    f->element().SetOutputChannelName("A");
    Show();
    QComboBox* processor = panel()->GetProcessorCombo();
    QComboBox* channel = panel()->GetChannelCombo();

    // The argument order differs between the two calls: the project takes the new name first,
    // while the panel takes a map from old name to new name.
    QVERIFY(f->project()->RenameSignalProcessor("P2", "P1"));
    panel()->UpdateProcessorOptions({ { "P1", "P2" } });
    QCOMPARE(processor->currentText(), QString("P2"));
    QCOMPARE(channel->currentText(), QString("A"));
    // The panel changes only what it displays. The element still holds "P1", and no edit is
    // signalled.
    QCOMPARE(f->element().GetProcessorName(), QString("P1"));
    QVERIFY(f->log.isEmpty());

    // Channel renames of P2: A itself follows, another channel leaves A.
    f->page.p1->GetOutputMap()->GetChannels().values().value(1)->GetSettings()->SetLabel("B2");
    // The outer key is the processor's new name, and the inner map leads from old channel label to
    // new one.
    panel()->UpdateOutputChannelOptions({ { "P2", { { "B", "B2" } } } });
    QCOMPARE(channel->currentText(), QString("A"));
    f->page.p1->GetOutputMap()->GetChannels().values().value(0)->GetSettings()->SetLabel("A2");
    panel()->UpdateOutputChannelOptions({ { "P2", { { "A", "A2" } } } });
    QCOMPARE(channel->currentText(), QString("A2"));
}

void TestVeskObjectSettings::layerMoves()
{
    Show();
    auto* layers = f->child<ZynCustomComboBox>("indiLS_layersComboBox");
    ZynLayerManager* manager = f->project()->GetLayerManager();
    ZynLayer* first = manager->GetLayerByName(f->page.layer1.toStdString());
    const int undo = f->undoCount();

    // Its own layer: nothing.
    emit layers->activated(layers->currentIndex());
    QCOMPARE(f->object->GetLayer(), first);
    QCOMPARE(f->undoCount(), undo);

    // The hidden layer, answered No: back on its layer, nothing recorded.
    layers->setCurrentText("Layer 2");
    // The reply is set before the signal, because the question is asked and answered while the
    // signal is being handled.
    f->messages().reply = ZYN_RESPONSE_NO;
    emit layers->activated(layers->currentIndex());
    QCOMPARE(f->messages().messages.size(), size_t(1));
    QCOMPARE(layers->currentText(), f->page.layer1);
    QCOMPARE(f->object->GetLayer(), first);
    QCOMPARE(f->undoCount(), undo);

    // After a rename (the main window re-keys the map), Yes moves it.
    Rename(f->child<QLineEdit>("insertObjectName"), "Col 2");
    // The panel's rename reaches only the anchor and a signal. The test therefore renames the
    // object and moves the inventory key itself; otherwise a lookup of "Col 2" would find nothing.
    f->project()->RenameObject(f->object, "Col 2");
    f->project()->MoveInventoryNameKeys(ZYN_INVENTORY_COLUMN_ARRAY, "Col 1", "Col 2");
    QCOMPARE(f->page.columns().value("Col 2"), f->array);
    f->log.clear();
    layers->setCurrentText("Layer 2");
    f->messages().reply = ZYN_RESPONSE_YES;
    emit layers->activated(layers->currentIndex());
    ZynLayer* hidden = manager->GetLayerByName("Layer 2");
    QCOMPARE(f->object->GetLayer(), hidden);
    // The layer is held in two places, the object's layer pointer and the GUID in the array's kind
    // data, and both must follow the move.
    QCOMPARE(f->array->GetKindData()->GetLayerId(), hidden->GetGUID());
    QCOMPARE(f->log, QStringList { "layer Layer 2" });
    // Counted from the start of the test, so neither the rename nor the move answered with No has
    // added an undo step.
    QCOMPARE(f->undoCount(), undo + 1);
    QCOMPARE(f->lastActionType(), int(ZYN_ACTION_CHANGE_LAYER));
}

void TestVeskObjectSettings::expressSettings()
{
    std::vector<ZynLoudSpeakerElement> elements { { "VESK 32", 0.0, false, "Direct", "N/A" } };
    ZynSystemObject* second
        = MakeSystemOfInventoryKind(f->project(), ZYN_INVENTORY_COLUMN_ARRAY, "Col 2", std::move(elements));
    QVERIFY(second);
    f->project()->GetLayerManager()->GetCurrentLayer()->InsertObject(second);
    ZynSystemLoudSpeakerArray* other = second->GetLoudSpeakerArray();
    Show();
    // The second column gets an x of 5 while the shown one has 1. If the panel took over the wrong
    // system, the field would show 5.
    other->GetAnchor()->SetX(5.0);
    other->GetSystemObject()->SetNotes("other notes");
    panel()->onExpressSettingsChanged(other, false, true);
    QCOMPARE(panel()->GetCurrentLoudspeaker(), f->array);
    QCOMPARE(f->child<ZynDoubleSpinBox>("xRefPos")->value(), 1.0);
    QVERIFY(f->log.isEmpty());

    // A model edit afterwards still writes into the shown system only.
    emit panel()->GetModelCombo()->activated(panel()->GetModelCombo()->findText("VESK 64"));
    QCOMPARE(f->element().GetModel(), QString("VESK 64"));
    QCOMPARE(other->GetElements().front().GetModel(), QString("VESK 32"));

    // The anchor is changed behind the panel's back, so the field can reach 4.0 only through the
    // express-settings call.
    f->anchor()->SetX(4.0);
    f->log.clear();
    panel()->onExpressSettingsChanged(f->array, false, true);
    QCOMPARE(f->child<ZynDoubleSpinBox>("xRefPos")->value(), 4.0);
    // With true as the last argument the call marks the project as changed. The later call passes
    // false, and its log has no such entry.
    QCOMPARE(f->log, QStringList { "changed true" });

    // A changed centre-line flag runs the switch's slot: the beam preview follows.
    auto* centreLine = f->child<QPushButton>("centreLine");
    const bool flag = !centreLine->isChecked();
    f->anchor()->SetCenterLine(flag);
    // The fixture's log gets no entry for this signal, so a spy counts it and keeps the flag it
    // carries.
    QSignalSpy beams(panel(), &ZynVESKLSObjectSettings::UpdatePreviewBeamLines);
    f->log.clear();
    panel()->onExpressSettingsChanged(f->array, false, false);
    QCOMPARE(centreLine->isChecked(), flag);
    QCOMPARE(beams.count(), 1);
    QCOMPARE(beams.first().first().toBool(), flag);
    QCOMPARE(f->log, QStringList { "updated" });
}

void TestVeskObjectSettings::notesCentreLineAndReferencePoint()
{
    Show();
    auto* notes = f->child<ZynNotesWidget>("notes");
    QVERIFY(notes);
    notes->setText("hung left of stage");
    // Sent by hand to stand for typing; the note is stored in the object when this signal arrives.
    emit notes->textEdited();
    QCOMPARE(f->object->GetNotes(), QString("hung left of stage"));
    QCOMPARE(f->log, QStringList { "updated" });

    f->log.clear();
    auto* centreLine = f->child<QPushButton>("centreLine");
    const bool flag = !f->anchor()->IsCenterLine();
    QTest::mouseClick(centreLine, Qt::LeftButton);
    QCOMPARE(centreLine->isChecked(), flag);
    QCOMPARE(f->anchor()->IsCenterLine(), flag);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(f->log, (QStringList { "updated", "beam" }));

    auto* reference = f->child<QComboBox>("referencePointComboBox");
    reference->setCurrentIndex(3);
    QCOMPARE(f->anchor()->GetAnchorPoint(), 3);
    // The last of the fourteen entries: the list index from 0 to 13 is stored directly as the
    // anchor point.
    reference->setCurrentIndex(13);
    QCOMPARE(f->anchor()->GetAnchorPoint(), 13);
}

void TestVeskObjectSettings::tabInToeWraps()
{
    Show();
    QApplication::setActiveWindow(panel());
    auto* toe = f->child<ZynDoubleSpinBox>("toeAngle");
    toe->setFocus();
    // Tab on the last angle field must lead to the header widget and must not count as an edit.
    QTest::keyClick(toe, Qt::Key_Tab);
    QVERIFY(f->child<QWidget>("widget_10")->hasFocus());
    QVERIFY(f->log.isEmpty());

    // The mouse entering the panel asks for the object-settings tools.
    QSignalSpy tools(panel(), &ZynVESKLSObjectSettings::enableToolsForOS);
    QEvent enter(QEvent::Enter);
    // The event goes to the central widget, not to the window, so the panel has to watch that
    // widget for it.
    QApplication::sendEvent(panel()->centralWidget(), &enter);
    QCOMPARE(tools.size(), 1);
    QCOMPARE(tools.first().value(0).toBool(), true);

    // A press on the layer combo refreshes its list first.
    ZynLayerDescription stage;
    stage.name = "Stage";
    f->project()->GetLayerManager()->CreateLayer(stage, f->page.layer1.toStdString());
    auto* layers = f->child<QComboBox>("indiLS_layersComboBox");
    // Creating a layer does not update the combo by itself; the new name appears only after the
    // press below.
    QVERIFY(!Items(layers).contains("Stage"));
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(layers, &press);
    QVERIFY(Items(layers).contains("Stage"));
    // Filling the list again must keep the column's own layer selected.
    QCOMPARE(layers->currentText(), f->page.layer1);
}

void TestVeskObjectSettings::electricalCells()
{
    Show();
    const QString model = panel()->GetModelCombo()->currentText();
    const ZynColumnElectricalValues values = ReadColumnElectricalValues(model);
    auto* caption = f->child<QLabel>("indivEcLabel");
    auto* current = f->child<QLabel>("ec_Max");
    auto* current30 = f->child<QLabel>("ec_Max_30");
    auto* weight = f->child<QLabel>("weight");
    const char* captions[] = { "Current @ 100 V", "Current @ 115 V", "Current @ 230 V" };
    // Runs parallel to the captions, and voltageConsumed is the index into both: 0 is 100 V, 1 is
    // 115 V and 2 is 230 V.
    const double currents[] = { values.current100, values.current115, values.current230 };
    for (int index = 0; index < 3; ++index) {
        f->project()->GetSettings()->voltageConsumed = index;
        panel()->UpdateElectricalStatus();
        QCOMPARE(caption->text(), QString(captions[index]));
        QCOMPARE(current->text(), QString::number(currents[index], 'f', 2));
        // The second current cell adds 30 percent before rounding, so a current of 2.00 is shown
        // as 2.60.
        QCOMPARE(current30->text(), QString::number(currents[index] * 1.3, 'f', 2));
        QCOMPARE(weight->text(), QString::number(values.weightKg, 'f', 2) + " kg");
        QCOMPARE(f->child<QLabel>("ec_Qty_Total")->text(), QString("1"));
        QCOMPARE(f->child<QLabel>("refPos")->text(), QString("Reference Point Position (m)"));
    }
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_POUNDS);
    panel()->UpdateElectricalStatus();
    // Only the display is converted: 10 kg would read "22.05 lb".
    QCOMPARE(weight->text(), QString::number(values.weightKg * 2.20462, 'f', 2) + " lb");
    // The unit is shared by the whole process, so it is put back before the checks below, which
    // expect kilograms.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_WEIGHT, ZYN_KILOGRAMS);

    // A model without speaker data.
    panel()->GetModelCombo()->addItem("NO DATA");
    // A new entry is added at the end, so its index is the count less one. With no data the values
    // read zero, but the quantity stays 1.
    panel()->setModels(panel()->GetModelCombo()->count() - 1);
    QCOMPARE(weight->text(), QString("0.00 kg"));
    QCOMPARE(f->child<QLabel>("ec_Qty_Tot_30")->text(), QString("1"));
    QCOMPARE(current->text(), QString("0.00"));

    // The combo's layer hidden: the five values empty, the caption kept.
    f->child<QComboBox>("indiLS_layersComboBox")->addItem("Layer 2");
    // Selecting by text does not emit activated, so the column stays on its layer. The cells go
    // empty because of the layer named in the combo.
    f->child<QComboBox>("indiLS_layersComboBox")->setCurrentText("Layer 2");
    panel()->UpdateElectricalStatus();
    for (const char* cell : { "ec_Qty_Total", "ec_Qty_Tot_30", "ec_Max", "ec_Max_30", "weight" })
        QVERIFY2(f->child<QLabel>(cell)->text().isEmpty(), cell);
    // The loop above left voltageConsumed at 2, which is why the caption reads 230 V.
    QCOMPARE(caption->text(), QString("Current @ 230 V"));
}

// Creates the application object that the widgets need and runs the class. The moc file is
// included below because the Q_OBJECT classes are declared in a source file, not in a header.
QTEST_MAIN(TestVeskObjectSettings)
#include "tst_veskobjectsettings.moc"
