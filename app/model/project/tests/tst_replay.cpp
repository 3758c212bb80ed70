// Undo and redo put every object back exactly: each sequence of edits is
// undone step by step and redone again, and after every step the scene must
// equal the one the user saw at that point of the sequence, with the views'
// actors and without them.
#include "ReplayFixture.h"

#include "model/project/ZynAction.h"
#include "model/project/ZynActionExecution.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynSectionPlane.h"

#include <QVector3D>
#include <QtTest>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

class TestReplay;
using Sequence = std::function<void(TestReplay&)>;

Q_DECLARE_METATYPE(Sequence)

namespace {

// The corners of the object's faces (the points its cells use; the named
// reference points are not drawn) as the model places them.
QList<QVector3D> worldCorners(ZynObject* object)
{
    QList<QVector3D> points;
    vtkSmartPointer<vtkPolyData> output = object->GetTransformedOutput();
    if (!output)
        return points;
    vtkNew<vtkIdList> ids;
    for (vtkIdType cell = 0; cell < output->GetNumberOfCells(); ++cell) {
        output->GetCellPoints(cell, ids);
        for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i) {
            const double* p = output->GetPoint(ids->GetId(i));
            points << QVector3D(float(p[0]), float(p[1]), float(p[2]));
        }
    }
    return points;
}

} // namespace

class TestReplay : public QObject, public ReplayFixture
{
    Q_OBJECT
public:
    // After each recorded step of a sequence.
    void Step(const QString& what = QString())
    {
        m_states.append(Snapshot());
        m_steps.append(what);
    }

private slots:
    void initTestCase() { SetUpRun(); }
    void init()
    {
        QFETCH(bool, actors);
        SetUpReplayTest(actors);
        m_states.clear();
        m_steps.clear();
        Step();
    }
    void cleanup() { TearDownTest(); }

    void undoAndRedoRestoreEveryStep_data();
    void undoAndRedoRestoreEveryStep();
    void failedUndoChangesNothing_data() { addActorRows(); }
    void failedUndoChangesNothing();
    void removedLayerLeavesOlderStepsUndoable_data() { addActorRows(); }
    void removedLayerLeavesOlderStepsUndoable();
    void undoneSectionPlaneDeleteIsLinkedAgain_data() { addActorRows(); }
    void undoneSectionPlaneDeleteIsLinkedAgain();
    void mirroredCopyIsTheMirrorImage_data();
    void mirroredCopyIsTheMirrorImage();
    void randomEditsUndoAndRedo_data();
    void randomEditsUndoAndRedo();

private:
    void UndoAndRedoAll(double tolerance = 1e-3);
    // The objects the layers hold (not group members).
    QList<ZynObject*> TopLevelObjects() const;
    static void addActorRows()
    {
        QTest::addColumn<bool>("actors");
        QTest::newRow("with actors") << true;
        QTest::newRow("without actors") << false;
    }

    QList<SceneState> m_states;
    QStringList m_steps; // what each step was, where known
};

void TestReplay::UndoAndRedoAll(double tolerance)
{
    const int steps = m_states.size() - 1;
    QCOMPARE(history().GetUndoCount(), steps);
    for (int i = steps - 1; i >= 0; --i) {
        QVERIFY2(Undo(), qPrintable(QStringLiteral("undo to step %1").arg(i)));
        const QString differences = Differences(m_states[i], Snapshot(), tolerance);
        QVERIFY2(differences.isEmpty(),
            qPrintable(QStringLiteral("after undo of step %1 (%2):\n%3")
                           .arg(i + 1)
                           .arg(m_steps[i + 1], differences)));
    }
    for (int i = 1; i <= steps; ++i) {
        QVERIFY2(Redo(), qPrintable(QStringLiteral("redo to step %1").arg(i)));
        const QString differences = Differences(m_states[i], Snapshot(), tolerance);
        QVERIFY2(differences.isEmpty(),
            qPrintable(
                QStringLiteral("after redo of step %1 (%2):\n%3").arg(i).arg(m_steps[i], differences)));
    }
}

void TestReplay::undoAndRedoRestoreEveryStep_data()
{
    QTest::addColumn<bool>("actors");
    QTest::addColumn<Sequence>("sequence");

    const auto addMoveDelete = [](ZYN_OBJECT_TYPE type) {
        return Sequence([type](TestReplay& t) {
            ZynObject* object = t.Add(type, 5, 2);
            QVERIFY(object);
            double centre[3];
            Centre(object, centre);
            QVERIFY(qAbs(centre[0] - 5) < 1e-6 && qAbs(centre[1] - 2) < 1e-6);
            t.Step();
            t.Move(object, 4, 1.5);
            t.Step();
            t.Delete({ object });
            t.Step();
        });
    };
    const Sequence duplicateAndMove = [](TestReplay& t) {
        ZynObject* cuboid = t.Add(ZYN_CUBOID, 5, 2);
        t.Step();
        const SceneState before = t.Snapshot();
        t.pick({ cuboid });
        t.project()->DuplicatePickedObjects();
        t.Settle();
        t.Step();
        ZynObject* copy = t.NewObject(before, ZYN_CUBOID);
        QVERIFY(copy);
        t.Move(copy, 3, 0);
        t.Step();
    };
    const Sequence pasteRotateMove = [](TestReplay& t) {
        ZynObject* cuboid = t.Add(ZYN_CUBOID, 5, 2);
        t.Step();
        const SceneState before = t.Snapshot();
        t.pick({ cuboid });
        t.project()->CopyPickedObjects();
        const double origin[3] = { 0, 0, 0 };
        t.project()->PasteObjects(origin, false);
        t.Settle();
        t.Step();
        ZynObject* copy = t.NewObject(before, ZYN_CUBOID);
        QVERIFY(copy);
        t.RotateZ(copy, 30);
        t.Step();
        t.Move(copy, 3, 0);
        t.Step();
    };
    const Sequence unionAndMove = [](TestReplay& t) {
        ZynObject* first = t.Add(ZYN_CUBOID, 0, 0);
        t.Step();
        t.Move(first, 4, 0);
        t.Step();
        ZynObject* second = t.Add(ZYN_CUBOID, 6, 3);
        t.Step();
        const SceneState before = t.Snapshot();
        t.pick({ first, second });
        QCOMPARE(t.project()->ApplyModifiers(0), 0);
        t.Settle();
        t.Step();
        ZynObject* result = t.NewObject(before, ZYN_MODIFIED_OBJECT);
        QVERIFY(result);
        t.Move(result, 0, 5);
        t.Step();
    };

    const Sequence groupAndUngroup = [](TestReplay& t) {
        ZynObject* first = t.Add(ZYN_CUBOID, 0, 0);
        t.Step();
        ZynObject* second = t.Add(ZYN_CYLINDER, 12, 0);
        t.Step();
        t.pick({ first, second });
        QCOMPARE(t.project()->GroupPickedObjects(), 0);
        t.Settle();
        t.Step();
        t.project()->ExplodePickedObjects();
        t.Settle();
        t.Step();
    };
    // Every size a user can type in; a size a primitive does not have stays 0.
    const auto resize = [](ZYN_OBJECT_TYPE type) {
        return Sequence([type](TestReplay& t) {
            ZynObject* object = t.Add(type, 5, 2);
            t.Step();
            t.Edit(object, [type](ZynPrimitiveProperties& p) {
                p.width *= 1.5f;
                p.depth *= 0.8f;
                p.height *= 1.25f;
                p.rearWidth *= 1.5f;
                if (type == ZYN_CYLINDER)
                    p.radius *= 1.25f;
            });
            t.Step();
            t.Move(object, 1, 1);
            t.Step();
        });
    };

    // A group holding a turned trapezoid, its mirrored copy pasted, the
    // pasted one duplicated.
    const Sequence mirroredGroupPasted = [](TestReplay& t) {
        ZynObject* trapezoid = t.Add(ZYN_TRAPEZOID, 10, 4);
        t.Step();
        t.RotateZ(trapezoid, 30);
        t.Step();
        ZynObject* cuboid = t.Add(ZYN_CUBOID, -3, 6);
        t.Step();
        t.pick({ cuboid, trapezoid });
        QCOMPARE(t.project()->GroupPickedObjects(), 0);
        t.Settle();
        t.Step();
        const SceneState grouped = t.Snapshot();
        ZynObject* group = t.NewObject(t.m_states[t.m_states.size() - 2], ZYN_GROUP_OBJECT);
        QVERIFY(group);
        t.pick({ group });
        t.project()->MirrorPickedObjects(group->GetGUID(), 0, true);
        t.Settle();
        t.Step();
        ZynObject* mirrored = t.NewObject(grouped, ZYN_GROUP_OBJECT);
        QVERIFY(mirrored);
        t.pick({ mirrored });
        t.project()->CopyPickedObjects();
        const double at[3] = { 7, -9, 0 };
        t.project()->PasteObjects(at, false);
        t.Settle();
        t.Step();
        // Each copied member's solid (outline, meshes, unions) is where its
        // surface is, turn included.
        const auto solidsFollowSurfaces = [&t]() {
            for (ZynObject* top : t.TopLevelObjects()) {
                auto* group = dynamic_cast<ZynObjectAssembly*>(top);
                for (ZynObject* member : group ? group->GetMembers() : QList<ZynObject*>()) {
                    QVERIFY(member->HasOccShape());
                    double surface[6];
                    member->GetBounds(surface);
                    Bnd_Box box;
                    BRepBndLib::Add(member->GetOccShape(), box);
                    double solid[6];
                    box.Get(solid[0], solid[2], solid[4], solid[1], solid[3], solid[5]);
                    for (int i = 0; i < 4; ++i)
                        QVERIFY2(qAbs(solid[i] - surface[i]) < 0.01,
                            qPrintable(QStringLiteral("%1 in %2: bound %3 is %4, surface %5")
                                           .arg(member->GetName(), top->GetName())
                                           .arg(i)
                                           .arg(solid[i])
                                           .arg(surface[i])));
                }
            }
        };
        solidsFollowSurfaces();
        if (QTest::currentTestFailed())
            return;
        ZynObject* pasted = t.NewObject(t.m_states[t.m_states.size() - 2], ZYN_GROUP_OBJECT);
        QVERIFY(pasted);
        t.pick({ pasted });
        t.project()->DuplicatePickedObjects();
        t.Settle();
        t.Step();
        solidsFollowSurfaces();
    };

    for (const bool actors : { true, false }) {
        const char* mode = actors ? "with actors" : "without actors";
        QTest::addRow("cuboid moved and deleted, %s", mode) << actors << addMoveDelete(ZYN_CUBOID);
        QTest::addRow("rectangle moved and deleted, %s", mode) << actors << addMoveDelete(ZYN_RECTANGLE);
        QTest::addRow("cylinder moved and deleted, %s", mode) << actors << addMoveDelete(ZYN_CYLINDER);
        QTest::addRow("ellipse moved and deleted, %s", mode) << actors << addMoveDelete(ZYN_ELLIPSE);
        QTest::addRow("duplicate moved, %s", mode) << actors << duplicateAndMove;
        QTest::addRow("pasted copy turned and moved, %s", mode) << actors << pasteRotateMove;
        QTest::addRow("union moved, %s", mode) << actors << unionAndMove;
        QTest::addRow("grouped and ungrouped, %s", mode) << actors << groupAndUngroup;
        QTest::addRow("group with a turned member copied, %s", mode) << actors << mirroredGroupPasted;
        for (const ZYN_OBJECT_TYPE type :
            { ZYN_CUBOID, ZYN_CYLINDER, ZYN_RECTANGLE, ZYN_ELLIPSE, ZYN_HALF_OCTAGON, ZYN_TRAPEZOID })
            QTest::addRow("type %d reshaped, %s", int(type), mode) << actors << resize(type);
    }
}

void TestReplay::undoAndRedoRestoreEveryStep()
{
    QFETCH(Sequence, sequence);
    sequence(*this);
    if (QTest::currentTestFailed())
        return;
    UndoAndRedoAll();
}

// An undo that cannot run whole leaves the scene as it was and stays: a
// re-creation refused for an id another object holds, or failing half way
// for a layer that is gone, and a move of an object whose layer is hidden.
void TestReplay::failedUndoChangesNothing()
{
    for (const bool idTaken : { true, false }) {
        ZynObject* first = Add(ZYN_CUBOID, 0, 0);
        ZynObject* second = Add(ZYN_CYLINDER, 20, 0);
        std::vector<ZynObjectPropertiesRecord*> operands;
        project()->GetActionExecution()->CreateOperandFromObject(first, operands, false);
        project()->GetActionExecution()->CreateOperandFromObject(second, operands, false);
        bool touched = false;
        if (idTaken) {
            project()->DeleteObjects({ first->GetGUID() }, touched, 0);
        } else {
            project()->DeleteObjects({ first->GetGUID(), second->GetGUID() }, touched, 0);
            operands.back()->layerId = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
        }
        project()->GetActionExecution()->RecordAction(ZYN_ACTION_DELETE, operands);
        Settle();
        const SceneState before = Snapshot();
        const int undoCount = history().GetUndoCount();
        QVERIFY(!Undo());
        const QString differences = Differences(before, Snapshot());
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
        QCOMPARE(history().GetUndoCount(), undoCount);
        history().Clear();
    }

    ZynLayerDescription description;
    description.name = "Hidden";
    ZynLayer* hidden = project()->GetLayerManager()->CreateLayer(description, std::string());
    ZynObject* cuboid = Add(ZYN_CUBOID, 5, 5);
    ZynObject* other = Add(ZYN_CUBOID, 30, 5, 0, "Hidden");
    QVERIFY(cuboid && other);
    const SceneState placed = Snapshot();
    history().Clear();
    std::vector<ZynObjectPropertiesRecord*> operands;
    project()->GetActionExecution()->CreateOperandFromObject(cuboid, operands, false);
    project()->GetActionExecution()->CreateOperandFromObject(other, operands, false);
    Move(cuboid, 1, 0);
    Move(other, 1, 0);
    history().Clear();
    project()->GetActionExecution()->RecordAction(ZYN_ACTION_TRANSFORM, operands);
    const SceneState moved = Snapshot();
    hidden->SetLayerVisibility(false, false, false, std::string());
    QVERIFY(!Undo());
    hidden->SetLayerVisibility(true, false, false, std::string());
    QVERIFY(Differences(moved, Snapshot()).isEmpty());
    QVERIFY(Undo());
    const QString differences = Differences(placed, Snapshot());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

void TestReplay::removedLayerLeavesOlderStepsUndoable()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    for (const char* name : { "A", "B" }) {
        ZynLayerDescription description;
        description.name = name;
        QVERIFY(layers->CreateLayer(description, std::string()));
    }
    ZynObject* onA = Add(ZYN_CUBOID, 0, 0, 0, "A");
    ZynObject* onB = Add(ZYN_CUBOID, 20, 0, 0, "B");
    QVERIFY(onA && onB);
    QCOMPARE(onB->GetLayer()->GetName(), std::string("B"));
    const QString idA = onA->GetGUID();
    Move(onB, 1, 0);
    QCOMPARE(layers->RemoveLayer("B"), int(ZynLayerManager::Removed));
    QCOMPARE(history().GetUndoCount(), 1);
    QVERIFY(Undo());
    QVERIFY(!project()->GetObject(idA));
    QVERIFY(Redo());
    QVERIFY(project()->GetObject(idA));
}

void TestReplay::undoneSectionPlaneDeleteIsLinkedAgain()
{
    ZynSystemObject* system = AddFlownBoxes("Fly", 0, 1);
    QVERIFY(system);
    Settle();
    double position[3];
    system->GetPosition(position);
    const std::optional<QString> planeId
        = CreateSectionPlane(project(), system->GetName(), std::string(), position, 1.2, 0.0);
    QVERIFY(planeId);
    system->SetSectionPlane(*planeId);
    Settle();
    Delete({ project()->GetObject(*planeId) });
    QVERIFY(system->GetSectionPlane().isEmpty());

    QVERIFY(Undo());
    ZynObject* plane = project()->GetObject(*planeId);
    QVERIFY(plane);
    QVERIFY(plane->IsSectionPlane());
    QCOMPARE(system->GetSectionPlane(), *planeId);
    Delete({ system });
    QVERIFY(!project()->GetObject(*planeId));
}

void TestReplay::mirroredCopyIsTheMirrorImage_data()
{
    QTest::addColumn<bool>("actors");
    QTest::addColumn<ZYN_OBJECT_TYPE>("type");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("turn");
    for (const bool actors : { true, false }) {
        for (const ZYN_OBJECT_TYPE type :
            { ZYN_CUBOID, ZYN_CYLINDER, ZYN_RECTANGLE, ZYN_ELLIPSE, ZYN_HALF_OCTAGON, ZYN_TRAPEZOID }) {
            for (const int axis : { 0, 1 }) {
                for (const double turn : { 0.0, 30.0 })
                    QTest::addRow("type %d, axis %d, turned %g, %s", int(type), axis, turn,
                        actors ? "with actors" : "without actors")
                        << actors << type << axis << turn;
            }
        }
    }
}

// Every corner of the copy is the reflection of one of the original's, and
// the copy takes the next free name of its kind, by which the geometry
// table finds it.
void TestReplay::mirroredCopyIsTheMirrorImage()
{
    QFETCH(ZYN_OBJECT_TYPE, type);
    QFETCH(int, axis);
    QFETCH(double, turn);
    ZynObject* original = Add(type, 10, 4);
    QVERIFY(original);
    if (turn != 0.0)
        RotateZ(original, turn);
    const SceneState before = Snapshot();
    pick({ original });
    project()->MirrorPickedObjects(original->GetGUID(), axis, true);
    Settle();
    ZynObject* copy = NewObject(before, type);
    QVERIFY(copy);

    QList<QVector3D> expected = worldCorners(original);
    for (QVector3D& point : expected)
        point[axis] = -point[axis];
    const QList<QVector3D> mirrored = worldCorners(copy);
    QVERIFY(!expected.isEmpty());
    for (const QVector3D& point : expected) {
        const bool found = std::any_of(mirrored.begin(), mirrored.end(),
            [&point](const QVector3D& other) { return (other - point).length() < 1e-3f; });
        QVERIFY2(found,
            qPrintable(
                QStringLiteral("no corner at (%1, %2, %3)").arg(point.x()).arg(point.y()).arg(point.z())));
    }

    QVERIFY(!copy->GetName().isEmpty());
    QVERIFY(copy->GetName() != original->GetName());
    QCOMPARE(project()->GetGeometryByName(copy->GetName()), copy);
}

QList<ZynObject*> TestReplay::TopLevelObjects() const
{
    QList<ZynObject*> objects;
    ZynLayerManager* layers = project()->GetLayerManager();
    for (auto layer = layers->LayersBegin(); layer != layers->LayersEnd(); ++layer) {
        for (const QString& id : (*layer)->GetInsertionObjectIDList()) {
            if (ZynObject* object = (*layer)->GetObject(id))
                objects << object;
        }
    }
    return objects;
}

void TestReplay::randomEditsUndoAndRedo_data()
{
    QTest::addColumn<bool>("actors");
    QTest::addColumn<unsigned>("seed");
    for (const bool actors : { true, false }) {
        for (const unsigned seed : { 1u, 7u, 42u, 2026u, 2027u, 99u })
            QTest::addRow("seed %u, %s", seed, actors ? "with actors" : "without actors") << actors << seed;
    }
}

// 25 edits drawn from every kind a user makes, each checked to record one
// step (or, refused, to change nothing); then every state is met again on
// the way back and forth.
void TestReplay::randomEditsUndoAndRedo()
{
    QFETCH(unsigned, seed);
    std::mt19937 random(seed);
    const auto below
        = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const auto coordinate = [&below]() { return double(below(61) - 30); };
    const ZYN_OBJECT_TYPE types[]
        = { ZYN_CUBOID, ZYN_CYLINDER, ZYN_RECTANGLE, ZYN_ELLIPSE, ZYN_HALF_OCTAGON, ZYN_TRAPEZOID };
    const auto isPrimitive = [](ZynObject* object) {
        return object->GetObjectType() >= ZYN_CUBOID && object->GetObjectType() <= ZYN_ELLIPSE;
    };

    for (int edit = 0; edit < 25; ++edit) {
        const QList<ZynObject*> objects = TopLevelObjects();
        const int before = history().GetUndoCount();
        const int kind = objects.size() < 2 ? 0 : below(12);
        ZynObject* target = objects.isEmpty() ? nullptr : objects[below(objects.size())];
        ZynObject* other = objects.size() < 2 ? nullptr : objects[below(objects.size())];
        const QString name = target ? target->GetName() : QString();
        QString done;
        switch (kind) {
        case 0: {
            // One draw per statement: the order of a call's arguments differs
            // between compilers, and with it the sequence a seed runs.
            const ZYN_OBJECT_TYPE type = types[below(6)];
            const double x = coordinate();
            const double y = coordinate();
            Add(type, x, y);
            done = QStringLiteral("add");
            break;
        }
        case 1: {
            const double dx = coordinate() / 3.0;
            const double dy = coordinate() / 3.0;
            Move(target, dx, dy);
            done = QStringLiteral("move");
            break;
        }
        case 2:
            RotateZ(target, 15.0 * (1 + below(6)));
            done = QStringLiteral("rotate");
            break;
        case 3:
        case 4:
            // Only a trapezoid has a rear width to reshape.
            if (!isPrimitive(target) || (kind == 4 && target->GetObjectType() != ZYN_TRAPEZOID))
                break;
            // The sizes the properties panel offers for the type.
            Edit(target, [kind, type = target->GetObjectType()](ZynPrimitiveProperties& p) {
                if (kind == 4) {
                    p.rearWidth *= 1.5f;
                    p.width *= 0.8f;
                    return;
                }
                if (type == ZYN_CYLINDER)
                    p.radius *= 1.25f;
                else
                    p.width *= 1.25f;
                if (type == ZYN_CUBOID || type == ZYN_RECTANGLE || type == ZYN_ELLIPSE
                    || type == ZYN_TRAPEZOID)
                    p.depth *= 0.8f;
                if (type == ZYN_CUBOID || type == ZYN_CYLINDER || type == ZYN_HALF_OCTAGON
                    || type == ZYN_TRAPEZOID)
                    p.height *= 1.5f;
            });
            done = kind == 3 ? QStringLiteral("resize") : QStringLiteral("reshape");
            break;
        case 5:
            pick({ target });
            project()->DuplicatePickedObjects();
            done = QStringLiteral("duplicate");
            break;
        case 6: {
            pick({ target });
            project()->CopyPickedObjects();
            const double at[3] = { coordinate(), coordinate(), 0.0 };
            project()->PasteObjects(at, false);
            done = QStringLiteral("copy and paste");
            break;
        }
        case 7:
            if (other == target)
                break;
            pick({ target, other });
            project()->GroupPickedObjects();
            done = QStringLiteral("group");
            break;
        case 8:
            if (target->GetObjectType() != ZYN_GROUP_OBJECT)
                break;
            pick({ target });
            project()->ExplodePickedObjects();
            done = QStringLiteral("ungroup");
            break;
        case 9:
            if (other == target)
                break;
            pick({ target, other });
            project()->ApplyModifiers(0);
            done = QStringLiteral("union");
            break;
        case 10:
            pick({ target });
            project()->MirrorPickedObjects(target->GetGUID(), below(2), true);
            done = QStringLiteral("mirror");
            break;
        default:
            Delete({ target });
            done = QStringLiteral("delete");
            break;
        }
        Settle();
        const int after = history().GetUndoCount();
        const QString what = QStringLiteral("edit %1 (%2)").arg(edit).arg(done.isEmpty() ? "skipped" : done);
        QVERIFY2(after == before || after == before + 1, qPrintable(what));
        if (after == before + 1) {
            Step(QStringLiteral("%1 %2").arg(done, name));
        } else {
            const QString differences = Differences(m_states.last(), Snapshot());
            QVERIFY2(
                differences.isEmpty(), qPrintable(what + QStringLiteral(" refused, yet:\n") + differences));
        }
    }
    // A cylinder re-created from its shape is meshed again: its outline may
    // move by a few millimetres.
    UndoAndRedoAll(5e-3);
}

QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
