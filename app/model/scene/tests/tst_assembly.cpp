// Groups: the grouping rules, face states carried through grouping and
// ungrouping, and the placed compound shape.
#include "model/project/ZynLayer.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/systems/ZynSystemObject.h"

#include "tests/support/NearCompare.h"

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include <vtkTransform.h>

#include <QtTest>

#include <memory>

namespace {

// The faces are set up here because a cuboid without them adds no states to a group. The shape is
// built last so that it includes the shift along x, which keeps two cuboids apart. The result is a
// plain pointer.
ZynCuboid* cuboidWithFaces(double x = 0.0)
{
    auto* cuboid = new ZynCuboid();
    cuboid->CreateGeometry();
    cuboid->InitializeFaces();
    vtkNew<vtkTransform> move;
    move->Translate(x, 0.0, 0.0);
    cuboid->ApplyTransform(move, false);
    cuboid->BuildShape();
    return cuboid;
}

// Face k of the cuboid tagged by `tag`: reflective state tag + k, through
// state 0 on even faces.
void tagFaces(ZynObject* object, int tag)
{
    // Tag 10 gives reflective states 10 to 15 and tag 50 gives 50 to 55, so states handed to the
    // wrong face or member show at once. An object without faces is left as it is.
    for (int k = 0; k < object->GetFaceCount(); ++k) {
        object->SetFaceReflectiveState(k, tag + k);
        // This state is the bare tag, the same on every face.
        object->SetPartialPredictionState(k, tag);
    }
}

ZynFreeDraw* bentDrawing()
{
    auto* drawing = new ZynFreeDraw();
    // The first three points lie in the plane z = 0 and the fourth at z = 1, so no plane holds all
    // four. No shape is built here.
    drawing->FinishWithPoints({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 1 } }, true);
    return drawing;
}

// Lower x bound of the shape's box. The box includes a small gap, which cancels out when two
// results are compared with each other.
double minX(const TopoDS_Shape& shape)
{
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    return x0;
}

} // namespace

class TestAssembly : public QObject
{
    Q_OBJECT
private slots:
    void groupingRules_data();
    void groupingRules();
    void groupsOnly();
    void factoryMakesGroups();
    void faceStatesTravelThroughTheGroup();
    void keptMembersStayInTheGroup();
    void shortSavedStatesKeepDefaults();
    void movedGroupMovesItsShape();
    void unsweptMemberChangesNothing();
    void rotationTurnsTheGroup();
    void mirroredGroupHoldsMirroredMembers();
    void faceStateRecordsNeedTheSameTree();
    void hiddenMemberKeepsLaterSlicesAligned();
};

void TestAssembly::groupingRules_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<int>("code");
    // Each letter of a selection stands for an object built in the test below, and a trailing 2
    // puts it on the second layer. The code is the expected return value; 0 is expected for the
    // two pairs of one plain kind.
    QTest::newRow("one object") << "c" << 62;
    QTest::newRow("first object decides the layer") << "c1 c2 c1" << 40;
    QTest::newRow("cuboid and system") << "c s" << 59;
    QTest::newRow("two systems") << "s s" << 0;
    QTest::newRow("two cuboids") << "c c" << 0;
    QTest::newRow("microphone") << "s m" << 63;
    QTest::newRow("column") << "s v" << 61;
    QTest::newRow("group inside") << "c g" << 60;
    QTest::newRow("MLVA group") << "c a" << 64;
    QTest::newRow("closed non-planar free draw") << "c d" << 2;
}

void TestAssembly::groupingRules()
{
    QFETCH(QString, selection);
    QFETCH(int, code);
    // The layers are declared before the owning list, so they are destroyed after the objects that
    // were given pointers to them.
    ZynLayer one("one", nullptr, {});
    ZynLayer two("two", nullptr, {});
    std::vector<std::unique_ptr<ZynObject>> owned;
    QList<ZynObject*> objects;
    for (const QString& token : selection.split(' ')) {
        ZynObject* object = nullptr;
        switch (token.at(0).toLatin1()) {
        case 'c':
            object = new ZynCuboid();
            break;
        case 'd':
            object = bentDrawing();
            break;
        case 's':
        case 'm':
        case 'v': {
            auto* system = new ZynSystemObject();
            // Only the token m clears this flag, and only v sets the loudspeaker flag below. The
            // plain system s has the first on and the second off.
            system->SetStateFlag(token != "m");
            system->SetVeskLoudSpeaker(token == "v");
            object = system;
            break;
        }
        case 'g':
        case 'a':
            object = new ZynObjectAssembly();
            object->SetMultilevelVisualAid(token == "a");
            break;
        }
        // Tokens without a digit go to the first layer, so layers play no part in those rows.
        object->SetLayer(token.endsWith('2') ? &two : &one);
        // One list owns the objects, the other passes them on in the order of the selection, which
        // matters for the rule about the first object.
        owned.emplace_back(object);
        objects.append(object);
    }
    QCOMPARE(CheckObjectsCanBeGrouped(objects), code);
}

void TestAssembly::groupsOnly()
{
    ZynObjectAssembly geometry(ZYN_GROUP_OBJECT);
    ZynObjectAssembly systems(ZYN_SYSTEM_GROUP_OBJECT);
    ZynCuboid cuboid;
    // An empty selection does not count as groups, although it holds nothing that is not one.
    QVERIFY(!CheckObjectsAreGroups({}));
    QVERIFY(CheckObjectsAreGroups({ &geometry, &systems }));
    // One object of another kind is enough to turn the answer to false.
    QVERIFY(!CheckObjectsAreGroups({ &geometry, &cuboid }));
    QVERIFY(!geometry.ContainsSystemObject());
}

void TestAssembly::factoryMakesGroups()
{
    for (ZYN_OBJECT_TYPE type : { ZYN_GROUP_OBJECT, ZYN_SYSTEM_GROUP_OBJECT }) {
        std::unique_ptr<ZynObject> object(ZynObjectFactory::CreateObject(type, {}, {}, false));
        // The cast checks the class that was made, the next line that the requested type was kept
        // and not replaced by a default.
        QVERIFY(dynamic_cast<ZynObjectAssembly*>(object.get()));
        QCOMPARE(object->GetObjectType(), type);
    }
}

void TestAssembly::faceStatesTravelThroughTheGroup()
{
    ZynCuboid* a = cuboidWithFaces();
    ZynCuboid* b = cuboidWithFaces(20.0);
    tagFaces(a, 10);
    tagFaces(b, 50);
    auto group = std::make_unique<ZynObjectAssembly>(ZYN_GROUP_OBJECT);
    // Grouping saves the face states in member order: entries 0 to 5 come from a, 6 to 11 from b.
    group->SetMembers({ a, b });

    QCOMPARE(group->SavedReflectiveStates().size(), 12);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(group->SavedReflectiveStates()[k], 10 + k);
        QCOMPARE(group->SavedReflectiveStates()[6 + k], 50 + k);
    }
    QVERIFY(a->IsGrouped() && b->IsGrouped());
    QCOMPARE(group->GetMemberIds(), (std::vector<QString> { a->GetGUID(), b->GetGUID() }));
    QVERIFY(group->HasOccShape());

    // Members are reset while grouped; ungrouping hands each its slice back.
    a->SetFaceReflectiveState(0, 0);
    // The zero written to face 0 just before must not survive: the saved 10 comes back, which
    // shows that the states come from the group and not from the member.
    group->BreakAssembly(false);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(a->GetFaceReflectiveState(k), 10 + k);
        QCOMPARE(b->GetFaceReflectiveState(k), 50 + k);
        // The through-side states travel too; b was tagged with the bare 50 on every face.
        QCOMPARE(b->GetPartialPredictionState(k), 50);
    }
    QVERIFY(!a->IsGrouped() && !b->IsGrouped());
}

void TestAssembly::keptMembersStayInTheGroup()
{
    ZynCuboid* a = cuboidWithFaces();
    ZynCuboid* b = cuboidWithFaces(20.0);
    ZynObjectAssembly group(ZYN_GROUP_OBJECT);
    group.SetMembers({ a, b });
    const std::vector<QString> ids = group.GetMemberIds();
    // With true the members and their ids stay listed in the same order, and only their grouped
    // mark is cleared.
    group.BreakAssembly(true);
    QCOMPARE(group.GetMembers(), (QList<ZynObject*> { a, b }));
    QCOMPARE(group.GetMemberIds(), ids);
    QVERIFY(!a->IsGrouped() && !b->IsGrouped());
}

void TestAssembly::shortSavedStatesKeepDefaults()
{
    // c had no faces when grouped, so the saved states stop short of its
    // slice: it keeps what it has, the others get theirs and nothing throws.
    ZynCuboid* a = cuboidWithFaces();
    ZynCuboid* b = cuboidWithFaces(20.0);
    auto* c = new ZynCuboid();
    c->CreateGeometry();
    tagFaces(a, 10);
    tagFaces(b, 30);
    ZynObjectAssembly group(ZYN_GROUP_OBJECT);
    group.SetMembers({ a, b, c });
    // Three members but only 12 entries: c contributed none.
    QCOMPARE(group.SavedReflectiveStates().size(), 12);
    // With six faces now, c would need entries 12 to 17, which the saved list does not have.
    c->InitializeFaces();
    tagFaces(c, 70);
    group.BreakAssembly(false);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(a->GetFaceReflectiveState(k), 10 + k);
        QCOMPARE(b->GetFaceReflectiveState(k), 30 + k);
        // c keeps the states it was tagged with after grouping.
        QCOMPARE(c->GetFaceReflectiveState(k), 70 + k);
    }
    QVERIFY(!c->IsGrouped());
}

void TestAssembly::movedGroupMovesItsShape()
{
    ZynObjectAssembly group(ZYN_GROUP_OBJECT);
    group.SetMembers({ cuboidWithFaces(), cuboidWithFaces(20.0) });
    // Taken as a baseline, so the test depends neither on the cuboid's default size nor on the gap
    // of the box.
    const double before = minX(group.GetOccShape());
    vtkNew<vtkTransform> move;
    move->Translate(1.0, 0.0, 0.0);
    group.ApplyTransform(move, false);
    // The shape is rebuilt after the transform has changed; the comparison below expects the shift
    // of 1 to be in it.
    group.BuildShape();
    QCOMPARE(minX(group.GetOccShape()), before + 1.0);
    // Placing again starts from the first compound, not from the last result.
    group.BuildShape();
    QCOMPARE(minX(group.GetOccShape()), before + 1.0);
}

void TestAssembly::unsweptMemberChangesNothing()
{
    ZynCuboid* a = cuboidWithFaces();
    tagFaces(a, 10);
    ZynFreeDraw* drawing = bentDrawing();
    ZynObjectAssembly group(ZYN_GROUP_OBJECT);
    group.SetMembers({ a, drawing });
    // The group is refused as a whole: a comes first and has a shape, yet it is not grouped
    // either, keeps state 10 + 3 on face 3, and nothing is saved.
    QVERIFY(!a->IsGrouped());
    QCOMPARE(a->GetFaceReflectiveState(3), 13);
    QVERIFY(group.SavedReflectiveStates().isEmpty());
}

void TestAssembly::rotationTurnsTheGroup()
{
    // The limits belong to a shared instance, so the test sets the ones it needs. The second
    // cuboid, 20 away from the first, stays well inside them while the group turns.
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    ZynObjectAssembly group(ZYN_GROUP_OBJECT);
    group.SetMembers({ cuboidWithFaces(), cuboidWithFaces(20.0) });
    group.ApplyRotationZ(90.0);
    QCOMPARE(group.GetProperties()->rotZ, 90.0f);
    double orientation[3];
    group.GetTransform()->GetOrientation(orientation);
    // The angle in the record and the one in the transform are checked separately. The transform
    // is read before the turn about x, while it holds a single rotation.
    TARVEK_COMPARE_NEAR(orientation[2], 90.0, 1e-6);
    group.ApplyRotationX(30.0);
    QCOMPARE(group.GetProperties()->rotX, 30.0f);
    // The second rotation must add its own angle to the record without disturbing the first.
    QCOMPARE(group.GetProperties()->rotZ, 90.0f);
}

void TestAssembly::mirroredGroupHoldsMirroredMembers()
{
    ZynCuboid* a = cuboidWithFaces();
    ZynCuboid* b = cuboidWithFaces(20.0);
    ZynObjectAssembly group(ZYN_GROUP_OBJECT);
    group.SetMembers({ a, b });
    // The caller owns the returned copy, so it goes into a smart pointer at once.
    std::unique_ptr<ZynObject> copy(group.GetMirroredOutput(0, true));
    auto* mirrored = dynamic_cast<ZynObjectAssembly*>(copy.get());
    QVERIFY(mirrored);
    QCOMPARE(mirrored->GetObjectType(), ZYN_GROUP_OBJECT);
    const QList<ZynObject*> members = mirrored->GetMembers();
    QCOMPARE(members.size(), 2);
    std::vector<QString> ids;
    for (ZynObject* member : members) {
        // The copy has to hold new objects, already marked as grouped, and not share those of the
        // original.
        QVERIFY(member != a && member != b);
        QVERIFY(member->IsGrouped());
        ids.push_back(member->GetGUID());
    }
    // The copy's id list must name its new members in their order; ids taken over from the
    // original would fail here.
    QCOMPARE(mirrored->GetMemberIds(), ids);
    // The originals stay in their own group.
    QCOMPARE(group.GetMembers(), (QList<ZynObject*> { a, b }));
}

void TestAssembly::faceStateRecordsNeedTheSameTree()
{
    std::unique_ptr<ZynCuboid> single(cuboidWithFaces());
    tagFaces(single.get(), 10);
    const auto records = CollectFaceStateRecords(single.get());
    QCOMPARE(records.size(), size_t(1));
    QCOMPARE(records.front()->faceCount, 6);
    QCOMPARE(records.front()->id, single->GetGUID());
    // Tagged afresh so that the restore has something to undo; otherwise the check below would
    // pass even if nothing were written.
    tagFaces(single.get(), 40);
    QVERIFY(RestoreFaceStatesFromRecords(single.get(), records));
    for (int k = 0; k < 6; ++k)
        QCOMPARE(single->GetFaceReflectiveState(k), 10 + k);

    // A group's tree is its members, then the group: one record is too few.
    ZynCuboid* a = cuboidWithFaces();
    ZynObjectAssembly group(ZYN_GROUP_OBJECT);
    group.SetMembers({ a, cuboidWithFaces(20.0) });
    // Two members and the group itself give three records.
    QCOMPARE(CollectFaceStateRecords(&group).size(), size_t(3));
    tagFaces(a, 70);
    QVERIFY(!RestoreFaceStatesFromRecords(&group, records));
    // The refusal must come before anything is written: a still has its new tag 70.
    QCOMPARE(a->GetFaceReflectiveState(0), 70);
    // Null is tolerated both ways: restoring reports false, and collecting gives an empty list.
    QVERIFY(!RestoreFaceStatesFromRecords(nullptr, records));
    QVERIFY(CollectFaceStateRecords(nullptr).empty());
}

void TestAssembly::hiddenMemberKeepsLaterSlicesAligned()
{
    ZynCuboid* a = cuboidWithFaces();
    ZynCuboid* b = cuboidWithFaces(20.0);
    tagFaces(a, 10);
    tagFaces(b, 50);
    ZynObjectAssembly group(ZYN_GROUP_OBJECT);
    group.SetMembers({ a, b });
    // A member hidden while grouped still gets its own slice, and the
    // members after it theirs.
    a->SetPickable(false);
    group.BreakAssembly(false);
    for (int k = 0; k < 6; ++k) {
        QCOMPARE(a->GetFaceReflectiveState(k), 10 + k);
        QCOMPARE(b->GetFaceReflectiveState(k), 50 + k);
    }
}

QTEST_MAIN(TestAssembly)
#include "tst_assembly.moc"
