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

#include "tests/support/NearCompare.h"

#include <QVector3D>
#include <QtTest>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <gp_Pnt.hxx>
#include <vtkCellLocator.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <random>

// Plays sequences of edits on a project and compares the scene with snapshots taken along the way
// while the edits are undone and redone. The helpers come from ReplayFixture: a sequence calls
// Step() after an edit to record the state reached, and UndoAndRedoAll() then goes through the
// recorded states. The rows supply either a Sequence, which is a function working on the test
// object, or a seed from which random edits are drawn. The remaining tests take single cases, such
// as an undo that fails, a layer that is removed, or a copy that is mirrored. Each row has an
// actors column, which init() reads before the test runs.
class TestReplay;
using Sequence = std::function<void(TestReplay&)>;

// Lets a QVariant hold a Sequence, which addColumn() and QFETCH need. The macro has to stand
// outside any namespace and before the first use of the type as test data.
Q_DECLARE_METATYPE(Sequence)

namespace {

// The corners of the object's faces (the points its cells use; the named
// reference points are not drawn) as the model places them.
QList<QVector3D> worldCorners(ZynObject* object)
{
    QList<QVector3D> points;
    vtkSmartPointer<vtkPolyData> output = object->GetTransformedOutput();
    // An object without output gives an empty list. The caller has to check for that, since a loop
    // over no points would pass without testing anything.
    if (!output)
        return points;
    vtkNew<vtkIdList> ids;
    // A corner shared by several cells is listed once for each of them. That is harmless here, as
    // the caller only measures how far each point is from a surface.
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
private slots:
    void initTestCase() { SetUpReplayRun(); }
    // Runs once per data row. QFETCH needs the column to exist, so the data function of a new test
    // has to add actors as well, for instance through AddActorRows().
    void init()
    {
        QFETCH(bool, actors);
        StartReplayTest(actors);
    }
    void cleanup()
    {
        // A failing random sequence, step by step, and how to replay it.
        if (QTest::currentTestFailed() && !m_sequence.isEmpty())
            qWarning().noquote() << m_sequence.join(QStringLiteral("\n  "));
        // Cleared only after the printing above, so that a later failure does not show these
        // edits. The history size is set back because the random test changes it to the number of
        // its edits plus one.
        m_sequence.clear();
        ZynUISettings::GetInstance()->setHistorySize(100);
        TearDownTest();
    }

    void undoAndRedoRestoreEveryStep_data();
    void undoAndRedoRestoreEveryStep();
    // Qt Test takes the rows of a test from the slot of the same name ending in _data. The tests
    // declared with AddActorRows() vary in nothing but the actors mode.
    void failedUndoChangesNothing_data() { AddActorRows(); }
    void failedUndoChangesNothing();
    void refusedResizeChangesNothing_data() { AddActorRows(); }
    void refusedResizeChangesNothing();
    void removedLayerLeavesOlderStepsUndoable_data() { AddActorRows(); }
    void removedLayerLeavesOlderStepsUndoable();
    void deleteUndoneAfterALayerWentKeepsItsPlace_data() { AddActorRows(); }
    void deleteUndoneAfterALayerWentKeepsItsPlace();
    void copiedArrayKeepsItsCentreOfGravity_data() { AddActorRows(); }
    void copiedArrayKeepsItsCentreOfGravity();
    void undoneSectionPlaneDeleteIsLinkedAgain_data() { AddActorRows(); }
    void undoneSectionPlaneDeleteIsLinkedAgain();
    void mirroredCopyIsTheMirrorImage_data();
    void mirroredCopyIsTheMirrorImage();
    void randomEditsUndoAndRedo_data();
    void randomEditsUndoAndRedo();

private:
    QStringList m_sequence; // the random edits of the running seed
};

// Builds the sequences and crosses them with both modes. They run later, when this function has
// returned, so they may capture by value only: a reference to a local variable would dangle by
// then.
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
            // Checked right after the add, because an object put in the wrong place could still be
            // undone and redone without a difference.
            TARVEK_COMPARE_NEAR(centre[0], 5, 1e-6);
            TARVEK_COMPARE_NEAR(centre[1], 2, 1e-6);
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
        // Taken before the copy is made: NewObject() finds the copy as the object of that type
        // which this snapshot does not contain.
        const SceneState before = t.Snapshot();
        t.pick({ cuboid });
        t.project()->DuplicatePickedObjects();
        // In these sequences an edit made directly on the project is followed by Settle() before
        // Step(). The fixture's own helpers, such as Add() and Move(), are used without it.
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
        // Turning and then moving puts a rotation step and a translation step on an object that
        // was itself made by an undoable paste, so the last undo has to remove an object that had
        // been changed since.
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
        // The argument 0 selects the union, the returned 0 means success. The result is an object
        // of its own type, ZYN_MODIFIED_OBJECT, and is looked up by that type.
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
        // Nothing is picked in between, so this relies on the new group being the picked object
        // once GroupPickedObjects() is done.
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
            // Moving the object after the resize checks that undoing and redoing a placement keeps
            // the changed sizes.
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
        // Step() has just added the state with the group, so the last entry is the present scene
        // and size() - 2 is the one before the grouping, in which the cuboid and the trapezoid
        // were still loose.
        ZynObject* group = t.NewObject(t.m_states[t.m_states.size() - 2], ZYN_GROUP_OBJECT);
        QVERIFY(group);
        t.pick({ group });
        // Axis 0 mirrors in x, and true asks for a reflected shape. The random edits also pass
        // false, which mirrors the placement only.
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
                // The cast gives null for an object that is not a group; the empty list then skips
                // the inner loop.
                for (ZynObject* member : group ? group->GetMembers() : QList<ZynObject*>()) {
                    QVERIFY(member->HasOccShape());
                    double surface[6];
                    member->GetBounds(surface);
                    Bnd_Box box;
                    BRepBndLib::Add(member->GetOccShape(), box);
                    double solid[6];
                    // Bnd_Box::Get() returns the three minima first and then the three maxima,
                    // whereas GetBounds() fills minimum and maximum in pairs. The order of the
                    // arguments sorts them: solid[0], solid[2] and solid[4] take the minima.
                    box.Get(solid[0], solid[2], solid[4], solid[1], solid[3], solid[5]);
                    // Indexes 0 to 3 are the bounds in x and y, where a wrong turn about z shows.
                    // The limit of 0.01 leaves room for the margin that BRepBndLib::Add() may put
                    // around a shape.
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
        // A QVERIFY that fails in the lambda returns from the lambda alone. Without this check the
        // sequence would go on editing a scene already known to be wrong.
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

    // A resized trapezoid in a group whose copy is ungrouped: the copy's
    // members keep their sizes through the ungroup's undo and redo.
    const auto copiedGroupUngrouped = [](bool paste) {
        return Sequence([paste](TestReplay& t) {
            ZynObject* trapezoid = t.Add(ZYN_TRAPEZOID, -9, -5);
            t.Step();
            ZynObject* cuboid = t.Add(ZYN_CUBOID, 3, 2);
            t.Step();
            // The four sizes shrink by the same factor. A copy that fell back to the sizes of a
            // new trapezoid would be larger by a third in each direction, 1 / 0.75, far beyond the
            // limit used below.
            t.Edit(trapezoid, [](ZynPrimitiveProperties& p) {
                p.width *= 0.75f;
                p.depth *= 0.75f;
                p.height *= 0.75f;
                p.rearWidth *= 0.75f;
            });
            t.Step();
            t.pick({ trapezoid, cuboid });
            QCOMPARE(t.project()->GroupPickedObjects(), 0);
            t.Settle();
            t.Step();
            ZynObject* group = t.NewObject(t.m_states[t.m_states.size() - 2], ZYN_GROUP_OBJECT);
            QVERIFY(group);
            const SceneState grouped = t.Snapshot();
            t.pick({ group });
            if (paste) {
                t.project()->CopyPickedObjects();
                const double at[3] = { 6, 8, 0 };
                t.project()->PasteObjects(at, false);
            } else {
                t.project()->DuplicatePickedObjects();
            }
            t.Settle();
            t.Step();
            ZynObject* copy = t.NewObject(grouped, ZYN_GROUP_OBJECT);
            QVERIFY(copy);
            // The copied trapezoid is drawn at the size it holds.
            const SceneState copied = t.Snapshot();
            // The original is taken from the same snapshot as its copy. The snapshot lists the
            // members of groups too, so both trapezoids are found although neither is a top-level
            // object.
            const ObjectState& original = copied.objects[trapezoid->GetGUID()];
            int trapezoids = 0;
            for (const ObjectState& object : copied.objects) {
                if (object.type != ZYN_TRAPEZOID)
                    continue;
                ++trapezoids;
                // Bounds come in pairs, so axis 1 compares [3] - [2]. Extents are compared and not
                // bounds, because the copy stands somewhere else than the original.
                for (int axis = 0; axis < 3; ++axis)
                    QVERIFY2(qAbs((object.bounds[2 * axis + 1] - object.bounds[2 * axis])
                                 - (original.bounds[2 * axis + 1] - original.bounds[2 * axis]))
                            < 1e-4,
                        qPrintable(QStringLiteral("%1: extent %2 differs from the original's")
                                       .arg(object.name)
                                       .arg(axis)));
            }
            // The original and one copy. Without the count, a copy missing from the snapshot would
            // go unnoticed, as the original compared with itself matches.
            QCOMPARE(trapezoids, 2);
            t.pick({ copy });
            t.project()->ExplodePickedObjects();
            t.Settle();
            t.Step();
        });
    };

    // Several objects deleted or groups ungrouped at once come back where
    // they were listed.
    const Sequence twoDeleted = [](TestReplay& t) {
        QList<ZynObject*> cuboids;
        for (int i = 0; i < 4; ++i) {
            cuboids << t.Add(ZYN_CUBOID, -20 + 8 * i, 0);
            t.Step();
        }
        // The cuboids stand at x = -20, -12, -4 and 4, and the second and fourth go in one step.
        // They are not neighbours, so an undo that put both at the end of the list would give a
        // different order.
        t.Delete({ cuboids[1], cuboids[3] });
        t.Step();
    };
    const Sequence twoUngrouped = [](TestReplay& t) {
        QList<ZynObject*> cuboids;
        for (int i = 0; i < 6; ++i) {
            cuboids << t.Add(ZYN_CUBOID, -24 + 8 * i, 0);
            t.Step();
        }
        QList<ZynObject*> groups;
        // Cuboids 0 and 1 form the first group, 3 and 4 the second, while 2 and 5 stay loose, so
        // the ungrouped members have to find their places among objects that never moved.
        for (const int first : { 0, 3 }) {
            // Taken anew in each round; against an older snapshot the second search could return
            // the first group.
            const SceneState known = t.Snapshot();
            t.pick({ cuboids[first], cuboids[first + 1] });
            QCOMPARE(t.project()->GroupPickedObjects(), 0);
            t.Settle();
            t.Step();
            groups << t.NewObject(known, ZYN_GROUP_OBJECT);
            QVERIFY(groups.last());
        }
        t.pick(groups);
        t.project()->ExplodePickedObjects();
        t.Settle();
        t.Step();
    };

    // The mode is part of each row's name, so a single sequence can be run by name in one mode,
    // and the same sequence never appears twice under one name.
    for (const bool actors : { true, false }) {
        const char* mode = actors ? "with actors" : "without actors";
        QTest::addRow("two of four deleted at once, %s", mode) << actors << twoDeleted;
        QTest::addRow("two groups ungrouped at once, %s", mode) << actors << twoUngrouped;
        QTest::addRow("duplicated group with a resized trapezoid ungrouped, %s", mode)
            << actors << copiedGroupUngrouped(false);
        QTest::addRow("pasted group with a resized trapezoid ungrouped, %s", mode)
            << actors << copiedGroupUngrouped(true);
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
    // A failed check inside the sequence has only ended the sequence. Going on would replay an
    // incomplete run and bury the first failure under others.
    if (QTest::currentTestFailed())
        return;
    UndoAndRedoAll();
}

// An undo that cannot run whole leaves the scene as it was and stays: a
// re-creation refused for an id another object holds, or failing half way
// for a layer that is gone, and a move of an object whose layer is hidden.
void TestReplay::failedUndoChangesNothing()
{
    // The records are made by hand so that the undo of the deletion cannot run. In the first round
    // only the cuboid is deleted, so the cylinder's record asks for a GUID still in use. In the
    // second round both are deleted and the cylinder's record names a layer that does not exist.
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
            // With 0 as the last argument the deletion records no step of its own; the one
            // recorded below from the prepared records is the only one.
            project()->DeleteObjects({ first->GetGUID(), second->GetGUID() }, touched, 0);
            // Just the last record is changed. The cuboid's record remains valid, so a cuboid that
            // was already re-created must not stay in the scene when the cylinder fails.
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
        // The step cannot succeed in this scene and would stay on the stack, so it is removed
        // before the next round records its own.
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
    // The records hold the placements before the moves. The steps that the two moves leave are
    // cleared, and a single transform step for both objects takes their place, so one undo has to
    // deal with an object on a visible layer and one on a hidden layer.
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
    // The layer is shown again before the comparison, so that both snapshots are taken with the
    // same visibility.
    hidden->SetLayerVisibility(true, false, false, std::string());
    QVERIFY(Differences(moved, Snapshot()).isEmpty());
    // The same step now runs to its end, which shows that the refused attempt left it in the
    // history and intact.
    QVERIFY(Undo());
    const QString differences = Differences(placed, Snapshot());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// A size past the axis limits, typed into the panel, is refused by the
// project: the object keeps the size and place it had, and no step is recorded.
void TestReplay::refusedResizeChangesNothing()
{
    ZynObject* trapezoid = Add(ZYN_TRAPEZOID, 0, 0);
    QVERIFY(trapezoid);
    const SceneState before = Snapshot();
    const int undoCount = history().GetUndoCount();
    // As the panel hands its values over.
    pick({ trapezoid });
    // A copy is changed, so the object's own properties stay untouched until the project accepts
    // the values. The project applies them to whatever is picked, hence the pick just before.
    ZynPrimitiveProperties typed(*trapezoid->GetProperties());
    typed.width = 5000.0f;
    typed.rearWidth = 5000.0f;
    project()->ApplyPropertiesToPickedObject(&typed);
    Settle();
    QCOMPARE(history().GetUndoCount(), undoCount);
    const QString differences = Differences(before, Snapshot());
    QVERIFY2(differences.isEmpty(), qPrintable(differences));
}

// Removing a layer takes the steps of its objects out of the history and leaves the others. Of the
// two adds and the move, one step remains, the add on layer A, and it must still undo and redo.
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
    // The id is copied because the undo deletes the object and the redo makes it again, so the
    // pointer cannot be used for the check afterwards.
    const QString idA = onA->GetGUID();
    Move(onB, 1, 0);
    QCOMPARE(layers->RemoveLayer("B"), int(ZynLayerManager::Removed));
    QCOMPARE(history().GetUndoCount(), 1);
    QVERIFY(Undo());
    QVERIFY(!project()->GetObject(idA));
    QVERIFY(Redo());
    QVERIFY(project()->GetObject(idA));
}

// A flown array pasted or duplicated, and its copy duplicated again: each
// copy's centre of gravity (its marker and line) is the one its rigging
// gives, the same in every run, not whatever memory the copy found.
void TestReplay::copiedArrayKeepsItsCentreOfGravity()
{
    ZynSystemObject* source = AddSystem(ZynSystemObject::Flown, 5, 0, 10, 3);
    QVERIFY(source);
    // GetCog() gives a pointer to three doubles. Copying them into a vector keeps the array's
    // value as it was before the paste and the duplicate.
    const auto cogOf = [](ZynObject* object) {
        const double* cog = static_cast<ZynSystemObject*>(object)->GetCog();
        return QVector3D(float(cog[0]), float(cog[1]), float(cog[2]));
    };
    const QVector3D expected = cogOf(source);
    SceneState known = Snapshot();
    pick({ source });
    project()->CopyPickedObjects();
    const double at[3] = { -8, 4, 10 };
    project()->PasteObjects(at, false);
    Settle();
    ZynObject* pasted = NewObject(known, ZYN_SYSTEM_OBJECT);
    QVERIFY(pasted);
    // Taken again after the paste; against the first snapshot both the pasted and the duplicated
    // array would be new.
    known = Snapshot();
    pick({ pasted });
    project()->DuplicatePickedObjects();
    Settle();
    ZynObject* duplicated = NewObject(known, ZYN_SYSTEM_OBJECT);
    QVERIFY(duplicated);
    // The array stands at (5, 0, 10) and the paste goes to (-8, 4, 10), yet the values must agree,
    // so the centre of gravity does not depend on where the array stands. The limit is a
    // thousandth of a millimetre.
    for (ZynObject* copy : { pasted, duplicated })
        QVERIFY2((cogOf(copy) - expected).length() < 1e-3f,
            qPrintable(QStringLiteral("%1: centre of gravity (%2, %3, %4) mm, the array's is (%5, %6, %7)")
                           .arg(copy->GetName())
                           .arg(cogOf(copy).x())
                           .arg(cogOf(copy).y())
                           .arg(cogOf(copy).z())
                           .arg(expected.x())
                           .arg(expected.y())
                           .arg(expected.z())));
}

// Objects of another layer listed before the deleted ones leave the list
// with their layer (not undoable): the undo still puts each deleted object
// right after the one listed before it, as one object deleted, then two at once.
void TestReplay::deleteUndoneAfterALayerWentKeepsItsPlace()
{
    ZynLayerManager* layers = project()->GetLayerManager();
    ZynLayerDescription description;
    description.name = "B";
    QVERIFY(layers->CreateLayer(description, std::string()));
    const std::string a = project()->GetLayerManager()->GetLayerAt(0)->GetName();
    QVERIFY(a != "B");
    QList<ZynObject*> objects;
    // Objects 0 and 1 go to layer B, 2 to 5 to the first layer, at x = -24 to 16 in steps of 8.
    // Object i is therefore entry i - 2 in the first layer's list: object 3 is before[1], object 5
    // is before[3].
    for (const std::string& layer : { std::string("B"), std::string("B"), a, a, a, a })
        objects << Add(ZYN_CUBOID, -24 + 8 * objects.size(), 0, 0, layer);
    QVERIFY(!objects.contains(nullptr));
    // Reads the ids in the order in which the layer lists them, which is what the undo has to
    // restore. The list is fetched again on each call, as it changes between the calls.
    const auto listedOnA = [layers, &a]() {
        const std::vector<QString> ids = layers->GetLayerByName(a)->GetInsertionObjectIDList();
        return QStringList(ids.begin(), ids.end());
    };
    const QStringList before = listedOnA();
    QCOMPARE(before.size(), 4);
    // The first round deletes object 3, and layer B goes before the undo. The second deletes
    // objects 3 and 5 when B has long been gone.
    for (const QList<int>& deleted : { QList<int> { 3 }, QList<int> { 3, 5 } }) {
        QList<ZynObject*> picked;
        for (int index : deleted)
            picked << objects[index];
        Delete(picked);
        Settle();
        if (deleted.size() == 1)
            QCOMPARE(layers->RemoveLayer("B"), int(ZynLayerManager::Removed));
        QVERIFY(Undo());
        QCOMPARE(listedOnA(), before);
        // The undo makes new objects under the old GUIDs. The pointers are fetched again because
        // the second round picks object 3 once more.
        for (int index : deleted)
            objects[index] = project()->GetObject(before[index - 2]);
    }
}

// An array refers to its section plane by GUID. Deleting the plane clears that reference, and the
// undo has to bring back the plane under the same GUID and the reference with it. The last
// deletion checks the link from the other side: the plane goes when its array does.
void TestReplay::undoneSectionPlaneDeleteIsLinkedAgain()
{
    ZynSystemObject* system = AddFlownBoxes("Fly", 0, 1);
    QVERIFY(system);
    Settle();
    double position[3];
    system->GetPosition(position);
    // Empty if no plane could be made, so it is checked before it is dereferenced.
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

// Six types, two axes, two turns and two modes make 48 rows. The turn of 30 degrees matters
// because a symmetric shape that is not turned looks the same reflected or merely moved.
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

// The copy is the mirror image: its solid is the reflection of the
// original's, and every corner of the original, reflected, lies on the
// copy's drawn surface (a cylinder's outline is a polygon sampled along its
// circles, which the reflection does not keep). The copy takes the next free
// name of its kind, by which the geometry table finds it.
void TestReplay::mirroredCopyIsTheMirrorImage()
{
    QFETCH(ZYN_OBJECT_TYPE, type);
    QFETCH(int, axis);
    QFETCH(double, turn);
    ZynObject* original = Add(type, 10, 4);
    QVERIFY(original);
    if (turn != 0.0)
        RotateZ(original, turn);
    // Taken after the turn and before the mirroring, so the copy is the only new object of its
    // type.
    const SceneState before = Snapshot();
    pick({ original });
    project()->MirrorPickedObjects(original->GetGUID(), axis, true);
    Settle();
    ZynObject* copy = NewObject(before, type);
    QVERIFY(copy);

    QVERIFY(original->HasOccShape() && copy->HasOccShape());
    // AddOptimal() with both flags false works from the exact geometry, without the mesh and
    // without the shape's tolerance, so the bounds are tight enough for a limit of 1e-4. The
    // centre comes from the surface and not the volume, which also works for a flat shape.
    const auto solid = [](ZynObject* object, double bounds[6], double centre[3]) {
        Bnd_Box box;
        BRepBndLib::AddOptimal(object->GetOccShape(), box, false, false);
        box.Get(bounds[0], bounds[2], bounds[4], bounds[1], bounds[3], bounds[5]);
        GProp_GProps properties;
        BRepGProp::SurfaceProperties(object->GetOccShape(), properties);
        const gp_Pnt mass = properties.CentreOfMass();
        centre[0] = mass.X();
        centre[1] = mass.Y();
        centre[2] = mass.Z();
    };
    double bounds[6], centre[3], copyBounds[6], copyCentre[3];
    solid(original, bounds, centre);
    solid(copy, copyBounds, copyCentre);
    // Reflection changes the sign and swaps the two ends: bounds of 8 and 12 become -12 and -8.
    // The lower one is saved first because the next line overwrites it. The bounds on the other
    // axes stay as they are.
    const double low = bounds[2 * axis];
    bounds[2 * axis] = -bounds[2 * axis + 1];
    bounds[2 * axis + 1] = -low;
    centre[axis] = -centre[axis];
    for (int i = 0; i < 6; ++i)
        QVERIFY2(qAbs(copyBounds[i] - bounds[i]) < 1e-4,
            qPrintable(QStringLiteral("solid bound %1 is %2, expected %3")
                           .arg(i)
                           .arg(copyBounds[i])
                           .arg(bounds[i])));
    for (int i = 0; i < 3; ++i)
        QVERIFY2(qAbs(copyCentre[i] - centre[i]) < 1e-4,
            qPrintable(QStringLiteral("solid centre %1 is %2, expected %3")
                           .arg(i)
                           .arg(copyCentre[i])
                           .arg(centre[i])));

    QList<QVector3D> expected = worldCorners(original);
    for (QVector3D& point : expected)
        point[axis] = -point[axis];
    QVERIFY(!expected.isEmpty());
    // The search is over the copy's cells, not its points, because a reflected corner may meet the
    // copy in the middle of an edge or a face. BuildLocator() has to run before the first query.
    vtkNew<vtkCellLocator> surface;
    surface->SetDataSet(copy->GetTransformedOutput());
    surface->BuildLocator();
    // A corner of one cylinder's polygon may fall between two corners of the other and then lies
    // slightly off the straight edge, so 0.05 is allowed there and 0.001 for the other types.
    const double sampled = type == ZYN_CYLINDER ? 0.05 : 1e-3;
    for (const QVector3D& point : expected) {
        const double p[3] = { point.x(), point.y(), point.z() };
        double closest[3], distance2 = 0.0;
        vtkIdType cell = -1;
        int sub = 0;
        surface->FindClosestPoint(p, closest, cell, sub, distance2);
        // FindClosestPoint() returns the square of the distance, so the root is taken before
        // comparing: a distance of 0.001 arrives as 0.000001.
        QVERIFY2(std::sqrt(distance2) < sampled,
            qPrintable(QStringLiteral("(%1, %2, %3) is %4 from the copy's surface")
                           .arg(point.x())
                           .arg(point.y())
                           .arg(point.z())
                           .arg(std::sqrt(distance2))));
    }

    QVERIFY(!copy->GetName().isEmpty());
    QVERIFY(copy->GetName() != original->GetName());
    QCOMPARE(project()->GetGeometryByName(copy->GetName()), copy);
}

// The normal run takes the seeds 1, 6, 11 and so on to 36, eight in each mode. The long test has
// 80 rows; with part 2/4 it keeps the seeds 2, 6, 10 and so on to 38, ten in each mode.
void TestReplay::randomEditsUndoAndRedo_data()
{
    // TARVEK_REPLAY_SEEDS=all runs every seed with 200 edits each (the long
    // test), TARVEK_REPLAY_PART=k/n only the seeds s with s % n == k % n of
    // them; the normal run takes every fifth seed with 40 edits.
    const bool all = qEnvironmentVariable("TARVEK_REPLAY_SEEDS") == QLatin1String("all");
    const QStringList part = qEnvironmentVariable("TARVEK_REPLAY_PART").split('/');
    // Text that is not a number gives 0 from toUInt(), and max() turns that into 1, so the
    // remainders below never divide by zero. A value without exactly one slash counts as a single
    // part.
    const unsigned parts = part.size() == 2 ? std::max(1u, part[1].toUInt()) : 1u;
    const unsigned which = part.size() == 2 ? part[0].toUInt() % parts : 0u;
    QTest::addColumn<bool>("actors");
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<int>("edits");
    for (const bool actors : { true, false }) {
        for (unsigned seed = 1; seed <= 40; ++seed) {
            if (all ? seed % parts == which : seed % 5 == 1)
                QTest::addRow("seed %u, %s", seed, actors ? "with actors" : "without actors")
                    << actors << seed << (all ? 200 : 40);
        }
    }
}

// 40 (or 200) edits drawn from every kind a user makes on primitives, loudspeakers
// and their groups, each checked to record one step (or, refused, to change
// nothing); then every state is met again on the way back and forth. The
// objects are chosen by name, so a seed runs the same sequence every time;
// a failing seed prints it.
void TestReplay::randomEditsUndoAndRedo()
{
    QFETCH(unsigned, seed);
    QFETCH(int, edits);
    // Every edit stays undoable: the history holds them all.
    ZynUISettings::GetInstance()->setHistorySize(edits + 1);
    // The standard fixes what this engine yields for a seed, but leaves to the library how
    // uniform_int_distribution maps it, so a failing seed should be rerun with the same standard
    // library.
    std::mt19937 random(seed);
    // Gives 0 to count - 1, so count has to be at least 1; callers that choose from a list check
    // first that it is not empty.
    const auto below
        = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    // Whole numbers from -30 to 30, as below(61) gives 0 to 60.
    const auto coordinate = [&below]() { return double(below(61) - 30); };
    const ZYN_OBJECT_TYPE types[]
        = { ZYN_CUBOID, ZYN_CYLINDER, ZYN_RECTANGLE, ZYN_ELLIPSE, ZYN_HALF_OCTAGON, ZYN_TRAPEZOID };
    // Relies on the enumerators from ZYN_CUBOID to ZYN_ELLIPSE following one another with nothing
    // but primitives between them. A new type added inside that range would be taken for one.
    const auto isPrimitive = [](ZynObject* object) {
        return object->GetObjectType() >= ZYN_CUBOID && object->GetObjectType() <= ZYN_ELLIPSE;
    };
    const auto isGroup = [](ZynObject* object) {
        return object->GetObjectType() == ZYN_GROUP_OBJECT
            || object->GetObjectType() == ZYN_SYSTEM_GROUP_OBJECT;
    };
    const auto isIndividual = [](ZynObject* object) {
        auto* system = dynamic_cast<ZynSystemObject*>(object);
        return system && system->GetStateFlag() && system->GetSubType() == ZynSystemObject::Individual;
    };
    m_sequence.clear();
    m_sequence << QStringLiteral("randomEditsUndoAndRedo:%1").arg(QTest::currentDataTag());

    for (int edit = 0; edit < edits; ++edit) {
        // Listed anew for each edit, because the edit before may have made, deleted or absorbed
        // objects and old pointers would no longer hold.
        const QList<ZynObject*> objects = TopLevelObjects();
        const int before = history().GetUndoCount();
        // With fewer than two objects only the three kinds that add something are drawn, so the
        // scene fills first. Kinds 16 and 17 have no case of their own and both end in the
        // deletion, which is thus twice as likely as any other kind.
        const int kind = objects.size() < 2 ? below(3) : below(18);
        // The objects an edit of the kind applies to, and a second one for
        // the edits of two.
        QList<ZynObject*> pool;
        for (ZynObject* object : objects) {
            const int type = object->GetObjectType();
            const bool system = type == ZYN_SYSTEM_OBJECT;
            // Kinds 9 and 10 both group two objects, but loudspeakers are only paired with
            // loudspeakers and other loose objects with each other. Kind 14 mirrors a group and
            // kind 13 whatever is drawn, so groups are mirrored more often.
            const bool applies = kind == 5 || kind == 12 ? isPrimitive(object)
                : kind == 6                              ? type == ZYN_TRAPEZOID
                : kind == 9                              ? !system && !isGroup(object)
                : kind == 10                             ? system
                : kind == 11 || kind == 14               ? isGroup(object)
                : kind == 15 ? isIndividual(object) || type == ZYN_SYSTEM_GROUP_OBJECT
                             : true;
            if (applies)
                pool << object;
        }
        // takeAt() also removes the target from the pool, so the second object drawn from it
        // cannot be the same one.
        ZynObject* target = pool.isEmpty() ? nullptr : pool.takeAt(below(pool.size()));
        const bool pair = kind == 9 || kind == 10 || kind == 12;
        ZynObject* other = pair && !pool.isEmpty() ? pool[below(pool.size())] : nullptr;
        // Kinds below 3 add an object and need no target. For the others an empty pool, or a
        // single candidate for an edit of two, uses up the round without an edit; the history and
        // the states stay as they are.
        if (kind >= 3 && (!target || (pair && !other))) {
            m_sequence << QStringLiteral("edit %1 (nothing to edit)").arg(edit);
            qInfo().noquote() << m_sequence.last();
            continue;
        }
        // The names are read before the edit, since a deletion, a union or an ungrouping may
        // destroy the object that the printed line is about.
        const QString name = target ? target->GetName() : QString();
        const QString otherName = other ? other->GetName() : QString();
        QString done;
        // One draw per statement: the order of a call's arguments differs
        // between compilers, and with it the sequence a seed runs.
        switch (kind) {
        case 0: {
            const ZYN_OBJECT_TYPE type = types[below(6)];
            const double x = coordinate();
            const double y = coordinate();
            Add(type, x, y);
            done = QStringLiteral("add type %1 at (%2, %3)").arg(int(type)).arg(x).arg(y);
            break;
        }
        case 1: {
            const double x = coordinate();
            const double y = coordinate();
            AddIndividual(x, y);
            done = QStringLiteral("add individual loudspeaker at (%1, %2)").arg(x).arg(y);
            break;
        }
        case 2: {
            // This kind adds an array only while the project lists none. Otherwise done stays
            // empty, the round is printed as skipped, and the check for an unchanged scene still
            // applies.
            if (!project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).isEmpty())
                break;
            const double x = coordinate();
            AddSystem(ZynSystemObject::Flown, x, 0, 10, 3);
            done = QStringLiteral("add flown array at (%1, 0, 10)").arg(x);
            break;
        }
        case 3: {
            // A third of a coordinate, so a move shifts the object by at most 10 in x and y.
            const double dx = coordinate() / 3.0;
            const double dy = coordinate() / 3.0;
            Move(target, dx, dy);
            done = QStringLiteral("move %1 by (%2, %3)").arg(name).arg(dx).arg(dy);
            break;
        }
        case 4: {
            // Gives 15 to 90 degrees in steps of 15, never 0, so the rotation is never an empty
            // edit.
            const double turn = 15.0 * (1 + below(6));
            RotateZ(target, turn);
            done = QStringLiteral("rotate %1 by %2").arg(name).arg(turn);
            break;
        }
        case 5:
        case 6:
            // The sizes the properties panel offers for the type.
            Edit(target, [kind, type = target->GetObjectType()](ZynPrimitiveProperties& p) {
                // Only trapezoids get here. Rear width and width change in opposite directions, so
                // the shape's slant changes and not just its size.
                if (kind == 6) {
                    p.rearWidth *= 1.5f;
                    p.width *= 0.8f;
                    return;
                }
                // A cylinder changes its radius and height, a rectangle or an ellipse its width
                // and depth, a half octagon its width and height, and a cuboid or a trapezoid all
                // three sizes.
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
            done = QStringLiteral("%1 %2").arg(kind == 5 ? "resize" : "reshape", name);
            break;
        case 7:
            pick({ target });
            project()->DuplicatePickedObjects();
            done = QStringLiteral("duplicate ") + name;
            break;
        case 8: {
            pick({ target });
            project()->CopyPickedObjects();
            const double x = coordinate();
            const double y = coordinate();
            const double at[3] = { x, y, 0.0 };
            project()->PasteObjects(at, false);
            done = QStringLiteral("copy %1 and paste at (%2, %3)").arg(name).arg(x).arg(y);
            break;
        }
        case 9:
        case 10:
            pick({ target, other });
            project()->GroupPickedObjects();
            done = QStringLiteral("group %1 and %2").arg(name, otherName);
            break;
        case 11:
            pick({ target });
            project()->ExplodePickedObjects();
            done = QStringLiteral("ungroup ") + name;
            break;
        case 12:
            pick({ target, other });
            // The result is not checked here: a union may be refused, and the history count below
            // tells whether it took place.
            project()->ApplyModifiers(0);
            done = QStringLiteral("union of %1 and %2").arg(name, otherName);
            break;
        case 13:
        case 14: {
            const int axis = below(2);
            const bool reflect = below(2) == 0;
            pick({ target });
            project()->MirrorPickedObjects(target->GetGUID(), axis, reflect);
            done = QStringLiteral("mirror %1 through %2%3")
                       .arg(name, axis ? "y" : "x", reflect ? "" : ", placement only");
            break;
        }
        case 15: {
            // The loudspeaker panels: an individual loudspeaker's field, a
            // group of loudspeakers' position.
            const int field = below(6);
            // Fields 0 to 2 get -15 to 15 in halves, fields 3 to 5 get 0 to 345 in steps of 15.
            // For a group the latter are divided by 30, which gives 0 to 11.5.
            const double value = field < 3 ? coordinate() / 2.0 : 15.0 * below(24);
            if (isIndividual(target)) {
                PanelEdit(target, field, field == 2 ? std::abs(value) : value);
                done = QStringLiteral("panel field %1 of %2 to %3").arg(field).arg(name).arg(value);
            } else {
                const ZynPrimitiveProperties* p = target->GetProperties();
                double position[3] = { p->x, p->y, p->z };
                const int axis = field % 3;
                const double metres = field < 3 ? value : value / 30.0;
                // Only the drawn axis changes, field 4 for example giving axis 1, and the other
                // two keep the group's present position. The height is made positive, as it is for
                // field 2 of an individual loudspeaker.
                position[axis] = axis == 2 ? std::abs(metres) : metres;
                GroupPanelMove(target, position[0], position[1], position[2]);
                done = QStringLiteral("group panel %1 to (%2, %3, %4)")
                           .arg(name)
                           .arg(position[0])
                           .arg(position[1])
                           .arg(position[2]);
            }
            break;
        }
        default:
            Delete({ target });
            done = QStringLiteral("delete ") + name;
            break;
        }
        Settle();
        const int after = history().GetUndoCount();
        const QString what = QStringLiteral("edit %1 (%2)").arg(edit).arg(done.isEmpty() ? "skipped" : done);
        m_sequence << what + (after == before ? QStringLiteral(", refused") : QString());
        // As it runs, so that a sequence that crashes is printed too.
        qInfo().noquote() << m_sequence.last();
        // One edit may record one step at most; with two, a single undo would take back half of
        // what the user did.
        QVERIFY2(after == before || after == before + 1, qPrintable(what));
        if (after == before + 1) {
            Step(done);
        } else {
            // The last recorded state is the scene after the latest edit that was accepted. A
            // refused edit must leave exactly that scene, otherwise the later undo steps would
            // start from a state that was never recorded.
            const QString differences = Differences(m_states.last(), Snapshot());
            QVERIFY2(
                differences.isEmpty(), qPrintable(what + QStringLiteral(" refused, yet:\n") + differences));
        }
    }
    // A cylinder re-created from its shape is meshed again: its outline may
    // move by a few millimetres.
    UndoAndRedoAll(5e-3);
}

// Creates an application object with GUI support, unlike the re-creation tests, which run without
// one. The moc file is included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(TestReplay)
#include "tst_replay.moc"
