/*
 * Checks how actions and their undo/redo history behave by running them against an execution
 * object that logs the name of each call instead of changing a project. Table-driven cases pair an
 * action type and a direction with the calls expected, while the history cases add actions, undo
 * and redo them, and compare the resulting lists by pointer, newest first. Actions performed
 * directly need their direction set beforehand; those run through a history get it from there. The
 * history length lives in a settings singleton shared by all cases, so it is reset before each
 * one.
 */
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayerOperand.h"
#include "model/project/ZynObjectPropertiesRecord.h"

#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"

#include <QtTest>

namespace {
// Records every execution call and answers with `result`.
class RecordingExecution : public ZynActionExecution
{
public:
    bool CreateObjectsFromOperandList(const ObjectOperands&) override { return Call("create"); }
    bool DeleteObjectsFromOperandList(const ObjectOperands&) override { return Call("delete"); }
    bool UndoPastedObjectsFromList(const ObjectOperands&) override { return Call("undoPasted"); }
    // Answers false whatever `result` says. The "add undo" row still expects true, so the answer
    // of a size update must not decide the outcome of the action or stop the calls after it.
    bool UpdateLastSizeFromObjects(const ObjectOperands&) override { return Call("sizeFromObjects", false); }
    bool UpdateLastSizeFromOperands(const ObjectOperands&) override
    {
        return Call("sizeFromOperands", false);
    }
    bool ApplyTransformFromOperandList(const ObjectOperands&) override { return Call("transform"); }
    bool ApplyPredictionSurfaceFromOperandList(const ObjectOperands&, bool undo) override
    {
        // The flag becomes part of the logged name, so a table row can tell undo from redo by
        // comparing strings: undo gives "surface:true", redo "surface:false".
        return Call(QStringLiteral("surface:%1").arg(undo ? "true" : "false"));
    }
    bool ChangeObjectLayerFromOperandList(const ObjectOperands&, bool undo) override
    {
        return Call(QStringLiteral("layer:%1").arg(undo ? "true" : "false"));
    }
    bool ApplyLayerStatesFromOperandList(const LayerOperands&, bool lock) override
    {
        return Call(QStringLiteral("layerStates:%1").arg(lock ? "true" : "false"));
    }
    bool CreateModifiedObjectsFromOperandList(const ObjectOperands&, int sources) override
    {
        return Call(QStringLiteral("createModified:%1").arg(sources));
    }
    bool DeleteModifiedObjectsFromOperandList(const ObjectOperands&, int sources) override
    {
        return Call(QStringLiteral("deleteModified:%1").arg(sources));
    }

    QStringList calls;
    bool result = true;

private:
    // Logs before answering, so a call that fails still shows up in `calls`. With `result` false
    // every call fails; with `answer` false the call fails regardless of `result`.
    bool Call(const QString& name, bool answer = true)
    {
        calls << name;
        return answer && result;
    }
};

ZynObjectPropertiesRecord* Operand(int objectType, bool loudSpeaker = false)
{
    auto* record = new ZynObjectPropertiesRecord;
    record->objectType = ZYN_OBJECT_TYPE(objectType);
    record->loudSpeaker = loudSpeaker;
    return record;
}

// The constructor arguments come last, so a caller that needs them must spell out both operand
// lists, even an empty one. The default operand is created anew on each call, so two actions never
// share a record.
template <class Action = ZynAction, class... Args>
Action* MakeAction(int type, ZynAction::ObjectOperands objects = { Operand(ZYN_CUBOID) },
    ZynAction::LayerOperands layers = {}, Args... args)
{
    auto* action = new Action(args...);
    action->SetActionData(type, objects, layers);
    return action;
}
} // namespace

class TestHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void dispatch_data();
    void dispatch();
    void modifierAction_data();
    void modifierAction();
    void emptyOperandsTouchNothing();
    void historyLimitAndRedo();
    void failingActionStaysAtHead();
    void transformUndoRedoCallSameOperation();
    void historySizeZeroAndNegative();
    void captions_data();
    void captions();
    void typesWithoutCaption();
    void historyEntriesNewestFirst();

private:
    // Passes the number on unchecked; historySizeZeroAndNegative() relies on 0 and -1 getting
    // through.
    void SetHistorySize(int size) { ZynUISettings::GetInstance()->setHistorySize(size); }
};

void TestHistory::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // When this fails, QtTest skips the test functions, so the settings pointer is known to be
    // non-null wherever SetHistorySize() uses it.
    QVERIFY(ZynUISettings::GetInstance());
}

// QtTest calls this before each test function and each data row. It undoes the sizes 3, -1 and 0
// that other cases leave in the shared settings, which makes the cases independent of their order.
void TestHistory::init()
{
    SetHistorySize(100);
}

// Directions are 0 for undo, 1 for redo and 2 for none. The calls are compared as an ordered list,
// so a row fixes their sequence as well as their names.
void TestHistory::dispatch_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("result");
    QTest::newRow("delete undo") << 0 << 0 << QStringList { "create" } << true;
    // Redoing a delete goes through the undo-paste call, not through the plain delete that undoing
    // an add uses.
    QTest::newRow("delete redo") << 0 << 1 << QStringList { "undoPasted" } << true;
    QTest::newRow("delete none") << 0 << 2 << QStringList() << false;
    // The order differs by direction: undo updates the size while the objects still exist and then
    // deletes them, whereas redo creates them first and then takes the size from the operands.
    QTest::newRow("add undo") << 1 << 0 << QStringList { "sizeFromObjects", "delete" } << true;
    QTest::newRow("add redo") << 1 << 1 << QStringList { "create", "sizeFromOperands" } << true;
    QTest::newRow("paste undo") << 2 << 0 << QStringList { "undoPasted" } << true;
    QTest::newRow("paste redo") << 2 << 1 << QStringList { "create", "sizeFromOperands" } << true;
    // A transform runs even without a direction, unlike the surface action, which does nothing at
    // 2.
    QTest::newRow("transform none") << 3 << 2 << QStringList { "transform" } << true;
    // Type 4 does nothing in the base class; ZynModifierAction carries it out, as modifierAction()
    // shows.
    QTest::newRow("plain modify") << 4 << 0 << QStringList() << false;
    QTest::newRow("surface undo") << 5 << 0 << QStringList { "surface:true" } << true;
    QTest::newRow("surface redo") << 5 << 1 << QStringList { "surface:false" } << true;
    QTest::newRow("surface none") << 5 << 2 << QStringList() << false;
    QTest::newRow("layer undo") << 6 << 0 << QStringList { "layer:true" } << true;
    QTest::newRow("layer redo") << 6 << 1 << QStringList { "layer:false" } << true;
    QTest::newRow("add layer") << 7 << 0 << QStringList() << false;
    QTest::newRow("delete layer") << 8 << 1 << QStringList() << false;
    // Here the flag tells the two layer state types apart, not undo from redo: type 9 passes true,
    // type 10 false.
    QTest::newRow("lock none") << 9 << 2 << QStringList { "layerStates:true" } << true;
    QTest::newRow("visibility redo") << 10 << 1 << QStringList { "layerStates:false" } << true;
    QTest::newRow("11") << 11 << 0 << QStringList() << false;
    QTest::newRow("12") << 12 << 1 << QStringList() << false;
    // Ungroup mirrors add, since undo creates and redo deletes, but it leaves the last size alone.
    QTest::newRow("ungroup undo") << 13 << 0 << QStringList { "create" } << true;
    QTest::newRow("ungroup redo") << 13 << 1 << QStringList { "delete" } << true;
    QTest::newRow("14") << 14 << 0 << QStringList() << false;
}

void TestHistory::dispatch()
{
    QFETCH(int, type);
    QFETCH(int, direction);
    QFETCH(QStringList, calls);
    QFETCH(bool, result);
    RecordingExecution execution;
    // Gives the action one object and one layer operand, so no type is turned down merely for lack
    // of operands.
    std::unique_ptr<ZynAction> action(MakeAction(type, { Operand(ZYN_CUBOID) }, { new ZynLayerOperand }));
    action->SetDirection(direction);
    QCOMPARE(action->PerformAction(&execution), result);
    QCOMPARE(execution.calls, calls);
    // Without an execution object the action must report failure, even for rows that have just
    // succeeded.
    QVERIFY(!action->PerformAction(nullptr));
}

void TestHistory::modifierAction_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("undo") << 4 << 0 << QStringList { "deleteModified:2" };
    QTest::newRow("redo") << 4 << 1 << QStringList { "createModified:2" };
    QTest::newRow("none") << 4 << 2 << QStringList();
    // A modifier action handles its own type alone: type 0 with undo would call "create" on a
    // plain action but does nothing here.
    QTest::newRow("other type") << 0 << 0 << QStringList();
}

void TestHistory::modifierAction()
{
    QFETCH(int, type);
    QFETCH(int, direction);
    QFETCH(QStringList, calls);
    RecordingExecution execution;
    // The trailing 2 goes to the constructor and comes back as `sources` in the logged name,
    // giving "deleteModified:2". It is not the operand count, which is three.
    std::unique_ptr<ZynAction> action(MakeAction<ZynModifierAction>(
        type, { Operand(ZYN_CUBOID), Operand(ZYN_CUBOID), Operand(ZYN_MODIFIED_OBJECT) }, {}, 2));
    action->SetDirection(direction);
    // No result column is needed, because success is expected exactly when a call is expected.
    QCOMPARE(action->PerformAction(&execution), !calls.isEmpty());
    QCOMPARE(execution.calls, calls);
}

void TestHistory::emptyOperandsTouchNothing()
{
    RecordingExecution execution;
    // These types reach the execution in dispatch(), so here the empty list is what stops them.
    // For type 1 even the size update, which would come first, must be left out.
    for (int type : { 0, 1, 3, 9, 13 }) {
        ZynAction action;
        action.SetActionData(type, {}, {});
        action.SetDirection(0);
        QVERIFY(!action.PerformAction(&execution));
    }
    ZynModifierAction modifier(1);
    modifier.SetActionData(4, {}, {});
    modifier.SetDirection(1);
    QVERIFY(!modifier.PerformAction(&execution));
    QVERIFY(execution.calls.isEmpty());
}

void TestHistory::historyLimitAndRedo()
{
    SetHistorySize(3);
    RecordingExecution execution;
    ZynActionHistory& history = execution.GetHistory();
    ZynAction* first = MakeAction(ZYN_ACTION_ADD);
    ZynAction* second = MakeAction(ZYN_ACTION_ADD);
    ZynAction* third = MakeAction(ZYN_ACTION_ADD);
    ZynAction* fourth = MakeAction(ZYN_ACTION_ADD);
    history.AddAction(first);
    history.AddAction(second);
    history.AddAction(third);
    history.AddAction(fourth);
    // The limit of 3 drops the oldest entry, so `first` is gone and must not be used from here on.
    QCOMPARE(history.GetUndoList(), QList<ZynAction*>({ fourth, third, second }));

    QVERIFY(history.PerfromLastAction(ZYN_ACTION_UNDO, &execution));
    QCOMPARE(history.GetUndoList(), QList<ZynAction*>({ third, second }));
    QCOMPARE(history.GetRedoList(), QList<ZynAction*>({ fourth }));
    // The history set this direction; MakeAction() leaves it alone.
    QCOMPARE(fourth->GetDirection(), int(ZYN_ACTION_UNDO));

    // Undoing `third` puts it ahead of `fourth` in the redo list, and redo takes the head, so
    // `third` returns and `fourth` keeps waiting. Taking the tail would bring back `fourth` out of
    // order.
    QVERIFY(history.PerfromLastAction(ZYN_ACTION_UNDO, &execution));
    QVERIFY(history.PerfromLastAction(ZYN_ACTION_REDO, &execution));
    QCOMPARE(history.GetUndoList(), QList<ZynAction*>({ third, second }));
    QCOMPARE(history.GetRedoList(), QList<ZynAction*>({ fourth }));

    // A new action empties the redo list.
    ZynAction* fifth = MakeAction(ZYN_ACTION_DELETE);
    history.AddAction(fifth);
    // `second` survives because the undo list held two entries, and the new one just reaches the
    // limit of 3.
    QCOMPARE(history.GetUndoList(), QList<ZynAction*>({ fifth, third, second }));
    QVERIFY(history.GetRedoList().isEmpty());

    // Invalid directions and empty lists do nothing.
    QVERIFY(!history.PerfromLastAction(2, &execution));
    QVERIFY(!history.PerfromLastAction(ZYN_ACTION_REDO, &execution));
    QCOMPARE(history.GetUndoCount(), 3);
}

void TestHistory::failingActionStaysAtHead()
{
    RecordingExecution execution;
    execution.result = false;
    ZynActionHistory& history = execution.GetHistory();
    ZynAction* older = MakeAction(ZYN_ACTION_DELETE);
    ZynAction* newer = MakeAction(ZYN_ACTION_DELETE);
    history.AddAction(older);
    history.AddAction(newer);
    const QString stamp = newer->GetTimestamp();
    QVERIFY(!history.PerfromLastAction(ZYN_ACTION_UNDO, &execution));
    QCOMPARE(history.GetUndoList(), QList<ZynAction*>({ newer, older }));
    QVERIFY(history.GetRedoList().isEmpty());
    // The direction is set before the outcome is known and stays after a failure, so it tells what
    // was last attempted, not what succeeded.
    QCOMPARE(newer->GetDirection(), int(ZYN_ACTION_UNDO));
    QCOMPARE(newer->GetTimestamp(), stamp);

    // Types that never execute stay too, even without an execution object.
    history.AddAction(MakeAction(ZYN_ACTION_ADD_LAYER));
    QVERIFY(!history.PerfromLastAction(ZYN_ACTION_UNDO, nullptr));
    // The three entries are `older`, `newer` and the layer action.
    QCOMPARE(history.GetUndoCount(), 3);
}

void TestHistory::transformUndoRedoCallSameOperation()
{
    RecordingExecution execution;
    ZynActionHistory& history = execution.GetHistory();
    history.AddAction(MakeAction(ZYN_ACTION_TRANSFORM));
    QVERIFY(history.PerfromLastAction(ZYN_ACTION_UNDO, &execution));
    QVERIFY(history.PerfromLastAction(ZYN_ACTION_REDO, &execution));
    // The transform call carries no undo flag, so the log looks the same in both directions.
    QCOMPARE(execution.calls, QStringList({ "transform", "transform" }));
    QCOMPARE(history.GetUndoCount(), 1);
}

void TestHistory::historySizeZeroAndNegative()
{
    RecordingExecution execution;
    ZynActionHistory& history = execution.GetHistory();
    // A negative size means no limit: all 150 actions stay, although init() had set 100. One undo
    // then splits them into 149 and 1.
    SetHistorySize(-1);
    for (int i = 0; i < 150; ++i)
        history.AddAction(MakeAction(ZYN_ACTION_ADD));
    QVERIFY(history.PerfromLastAction(ZYN_ACTION_UNDO, &execution));
    QCOMPARE(history.GetUndoCount(), 149);
    QCOMPARE(history.GetRedoCount(), 1);

    SetHistorySize(0);
    // Applies the new size to actions already stored, emptying the redo list as well as the undo
    // list.
    history.TrimToHistorySize();
    QCOMPARE(history.GetUndoCount(), 0);
    QCOMPARE(history.GetRedoCount(), 0);
    history.AddAction(MakeAction(ZYN_ACTION_ADD)); // deleted at once
    QCOMPARE(history.GetUndoCount(), 0);
    history.AddAction(nullptr);
    QCOMPARE(history.GetUndoCount(), 0);
}

void TestHistory::captions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("objectTypes"); // 20 + 100: a loudspeaker
    QTest::addColumn<QString>("caption");
    QTest::newRow("two microphones") << 0 << QList<int> { 20, 20 } << "Delete Microphones";
    QTest::newRow("one microphone") << 0 << QList<int> { 20 } << "Delete Microphone";
    // Mixed kinds fall back to the general word "Objects".
    QTest::newRow("cuboid and loudspeaker") << 0 << QList<int> { 2, 120 } << "Delete Objects";
    QTest::newRow("one group") << 0 << QList<int> { 19 } << "Delete Group";
    // An empty list gets the group wording, in the plural.
    QTest::newRow("no operands") << 0 << QList<int>() << "Delete Groups";
    QTest::newRow("loudspeaker groups") << 1 << QList<int> { 25, 19 } << "Add Groups";
    QTest::newRow("geometries") << 2 << QList<int> { 2, 5, 28 } << "Paste Geometries";
    QTest::newRow("one geometry") << 3 << QList<int> { 23 } << "Transform Geometry";
    QTest::newRow("loudspeakers") << 3 << QList<int> { 120, 120 } << "Transform Loudspeakers";
    QTest::newRow("one loudspeaker") << 1 << QList<int> { 120 } << "Add Loudspeaker";
    QTest::newRow("drawing counts nowhere") << 0 << QList<int> { 24 } << "Delete Object";
    // The number follows the operand count, not the count of recognised ones: one geometry out of
    // two operands gives neither "Geometry" nor "Object".
    QTest::newRow("type 0 counts nowhere") << 0 << QList<int> { 0, 2 } << "Delete Objects";
    QTest::newRow("fixed caption") << 6 << QList<int> { 2 } << "Change object layer";
    QTest::newRow("ungroup") << 13 << QList<int> { 19 } << "Ungroup";
}

void TestHistory::captions()
{
    QFETCH(int, type);
    QFETCH(QList<int>, objectTypes);
    QFETCH(QString, caption);
    ZynAction::ObjectOperands operands;
    // Splits the table's code into type and flag: 120 becomes type 20 with the loudspeaker flag,
    // and 20 the same type without it.
    for (int objectType : objectTypes)
        operands.push_back(Operand(objectType % 100, objectType >= 100));
    std::unique_ptr<ZynAction> action(MakeAction(type, operands));
    const auto description = action->GetDescription();
    QCOMPARE(description.first, caption);
    QCOMPARE(description.second, action->GetTimestamp());
    QVERIFY(!description.second.isEmpty());
}

void TestHistory::typesWithoutCaption()
{
    for (int type : { 11, 12, 14 }) {
        std::unique_ptr<ZynAction> action(MakeAction(type));
        // Both halves must be empty, so these types give no timestamp in the description either.
        QVERIFY(action->GetDescription() == (QPair<QString, QString>()));
    }
    ZynAction fresh;
    QCOMPARE(fresh.GetType(), int(ZYN_ACTION_NONE));
    QCOMPARE(fresh.GetDirection(), int(ZYN_ACTION_NO_DIRECTION));
    QCOMPARE(fresh.GetDescription().first, QString());
    // Parsing and formatting again must give the same string, which pins the timestamp to
    // Qt::TextDate; a date written in another format would not survive the round trip.
    QCOMPARE(fresh.GetTimestamp(),
        QDateTime::fromString(fresh.GetTimestamp(), Qt::TextDate).toString(Qt::TextDate));
}

void TestHistory::historyEntriesNewestFirst()
{
    ZynActionHistory history;
    // Both operands have the same object type, so the flag alone decides between "Loudspeaker" and
    // "Microphone".
    history.AddAction(MakeAction(ZYN_ACTION_ADD, { Operand(ZYN_SYSTEM_OBJECT, true) }));
    history.AddAction(MakeAction(ZYN_ACTION_DELETE, { Operand(ZYN_SYSTEM_OBJECT) }));
    const auto entries = ZynActionHistory::GetHistoryEntries(history.GetUndoList());
    QCOMPARE(int(entries.size()), 2);
    QCOMPARE(entries[0].first, QStringLiteral("Delete Microphone"));
    QCOMPARE(entries[1].first, QStringLiteral("Add Loudspeaker"));
    QVERIFY(ZynActionHistory::GetHistoryEntries(history.GetRedoList()).empty());
}

// Runs without a GUI application object. The moc include below is needed because the Q_OBJECT
// class is defined in a source file.
QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
