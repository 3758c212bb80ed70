// Groups and mirrored copies through undo, redo and re-creation, with the
// views' actors and without them: a mirrored group is placed once and is
// one named group, a re-created group keeps its own transform, mirror
// images stay mirror images, loudspeaker panel edits undo as property edits
// do, and angles come back as they were typed.
#include "ReplayFixture.h"

#include <QVector3D>
#include <QtTest>

#include <vtkNew.h>
#include <vtkPointSet.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <algorithm>
#include <array>

class TestGroupReplay : public QObject, public ReplayFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpReplayRun(); }
    void init()
    {
        QFETCH(bool, actors);
        StartReplayTest(actors);
    }
    void cleanup() { TearDownTest(); }

    void mirroredLoudspeakerGroupIsOneGroupPlacedOnce_data();
    void mirroredLoudspeakerGroupIsOneGroupPlacedOnce();
    void mirroredGeometryGroupIsPlacedOnce_data();
    void mirroredGeometryGroupIsPlacedOnce();
    void mirroredGroupKeepsFaceStates_data();
    void mirroredGroupKeepsFaceStates();
    void pastedGroupComesBackWhereItWas_data() { AddActorRows(); }
    void pastedGroupComesBackWhereItWas();
    void movedGroupComesBackMoved_data() { AddActorRows(); }
    void movedGroupComesBackMoved();
    void reflectedCopiesStayReflected_data();
    void reflectedCopiesStayReflected();
    void panelEditsUndoAsPropertyEdits_data() { AddActorRows(); }
    void panelEditsUndoAsPropertyEdits();
    void anglesComeBackAsTyped_data() { AddActorRows(); }
    void anglesComeBackAsTyped();

private:
    // A cuboid at (-6, 9) and a rectangle at (-10, -8), grouped: three steps.
    ZynObjectAssembly* GroupCuboidAndRectangle()
    {
        ZynObject* cuboid = Add(ZYN_CUBOID, -6, 9);
        Step(QStringLiteral("add"));
        ZynObject* rectangle = Add(ZYN_RECTANGLE, -10, -8);
        Step(QStringLiteral("add"));
        return GroupPicked({ cuboid, rectangle }, QStringLiteral("group"));
    }

    ZynObjectAssembly* GroupPicked(const QList<ZynObject*>& objects, const QString& what)
    {
        pick(objects);
        if (project()->GroupPickedObjects() != 0)
            return nullptr;
        Settle();
        Step(what);
        return dynamic_cast<ZynObjectAssembly*>(project()->GetPickedObjects().value(0));
    }

    // The one object the last step added to the layers.
    ZynObject* NewTopLevel(const SceneState& before) const
    {
        ZynObject* found = nullptr;
        for (ZynObject* object : TopLevelObjects()) {
            if (before.objects.contains(object->GetGUID()))
                continue;
            if (found)
                return nullptr;
            found = object;
        }
        return found;
    }

    // Bounds of a member in the model: through its group's transform.
    static void WorldBounds(ZynObject* member, ZynObjectAssembly* group, double bounds[6])
    {
        vtkSmartPointer<vtkPolyData> output = member->GetTransformedOutput();
        vtkNew<vtkTransformFilter> place;
        place->SetTransform(group->GetTransform());
        place->SetInputData(output);
        place->Update();
        vtkPointSet::SafeDownCast(place->GetOutput())->GetBounds(bounds);
    }

    static QString Compare(const double* have, const double* want, int count, double tolerance = 1e-3)
    {
        for (int i = 0; i < count; ++i) {
            if (std::fabs(have[i] - want[i]) > tolerance)
                return QStringLiteral("value %1 is %2, expected %3").arg(i).arg(have[i]).arg(want[i]);
        }
        return QString();
    }

    // The prediction's sources of a grouped system in the system's own frame.
    QList<QVector3D> InOwnBox(ZynObject* member, ZynObjectAssembly* group) const
    {
        QList<QVector3D> points = SourcePositions(member, group);
        vtkNew<vtkTransform> placed;
        placed->Concatenate(group->GetTransform());
        placed->Concatenate(member->GetTransform());
        placed->Inverse();
        for (QVector3D& point : points) {
            double p[3] = { point.x(), point.y(), point.z() };
            placed->TransformPoint(p, p);
            point = QVector3D(float(p[0]), float(p[1]), float(p[2]));
        }
        return points;
    }

    // Every point of `want` has one of `have` within a millimetre.
    static QString SameSet(const QList<QVector3D>& have, const QList<QVector3D>& want)
    {
        if (have.size() != want.size())
            return QStringLiteral("%1 points, expected %2").arg(have.size()).arg(want.size());
        for (const QVector3D& point : want) {
            if (!std::any_of(have.begin(), have.end(),
                    [&point](const QVector3D& other) { return (other - point).length() < 1e-3f; }))
                return QStringLiteral("none at %1 among %2").arg(Points({ point }), Points(have));
        }
        return QString();
    }
};

void TestGroupReplay::mirroredLoudspeakerGroupIsOneGroupPlacedOnce_data()
{
    QTest::addColumn<bool>("actors");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("reflect");
    QTest::addColumn<bool>("moved");
    const struct
    {
        int kind;
        const char* name;
    } kinds[] = { { ZynSystemObject::Individual, "individual" }, { ZynSystemObject::Flown, "flown" },
        { ZynSystemObject::GroundStacked, "ground-stacked" },
        { ZynSystemObject::PointSource, "point source" }, { ZynSystemObject::NPointSource, "N-point source" },
        { ZynSystemObject::Gradient, "gradient" } };
    for (const bool actors : { true, false }) {
        for (const auto& kind : kinds) {
            for (const int axis : { 0, 1 }) {
                for (const bool reflect : { true, false }) {
                    // Every kind on both axes; a moved group for individual loudspeakers.
                    for (const bool moved : { false, true }) {
                        if (moved && kind.kind != ZynSystemObject::Individual)
                            continue;
                        QTest::addRow("%s, axis %d, %s%s, %s", kind.name, axis,
                            reflect ? "reflected" : "placement only", moved ? ", group moved" : "",
                            actors ? "with actors" : "without actors")
                            << actors << kind.kind << axis << reflect << moved;
                    }
                }
            }
        }
    }
}

// Loudspeakers at (-8, 2) and (-4, -3), grouped and mirrored: one new named
// group whose members are drawn where, and have their sources where, the
// mirror of each loudspeaker on its own puts them (a placement only moves
// the anchor to the mirrored place); undo and redo give back each state whole.
void TestGroupReplay::mirroredLoudspeakerGroupIsOneGroupPlacedOnce()
{
    QFETCH(int, kind);
    QFETCH(int, axis);
    QFETCH(bool, reflect);
    QFETCH(bool, moved);
    const double z = kind == ZynSystemObject::Flown || kind == ZynSystemObject::Gradient ? 10.0 : 0.0;
    const int boxes = kind == ZynSystemObject::Individual ? 1 : 2;
    ZynSystemObject* first = AddSystem(kind, -8, 2, z, boxes);
    QVERIFY(first);
    Step(QStringLiteral("add"));
    ZynSystemObject* second = AddSystem(kind, -4, -3, z, boxes);
    QVERIFY(second);
    Step(QStringLiteral("add"));

    // Each loudspeaker mirrored on its own, and that undone: where the
    // mirrored group must draw its members and put their sources.
    QList<std::array<double, 6>> bounds;
    QList<QList<QVector3D>> sources;
    for (ZynSystemObject* system : { first, second }) {
        const SceneState before = Snapshot();
        pick({ system });
        project()->MirrorPickedObjects(system->GetGUID(), axis, reflect);
        Settle();
        ZynObject* image = NewTopLevel(before);
        QVERIFY(image);
        std::array<double, 6> b;
        image->GetBounds(b.data());
        bounds << b;
        sources << SourcePositions(image, nullptr);
        QVERIFY(!sources.last().isEmpty());
        QVERIFY(Undo());
        const QString differences = Differences(m_states.last(), Snapshot());
        QVERIFY2(differences.isEmpty(), qPrintable(differences));
    }

    ZynObjectAssembly* group = GroupPicked({ first, second }, QStringLiteral("group"));
    QVERIFY(group);
    QCOMPARE(group->GetObjectType(), ZYN_SYSTEM_GROUP_OBJECT);
    QList<QList<QVector3D>> ownBox;
    if (moved) {
        // The group's own placement is mirrored with its members: each is
        // drawn at the mirror of where the group puts it, its sources in its
        // box as before.
        GroupPanelMove(group, group->GetProperties()->x + 1.0, group->GetProperties()->y - 2.0, z);
        Step(QStringLiteral("move group"));
        bounds.clear();
        for (ZynObject* member : group->GetMembers()) {
            std::array<double, 6> b;
            WorldBounds(member, group, b.data());
            double anchor[3];
            member->GetPosition(anchor);
            group->GetTransform()->TransformPoint(anchor, anchor);
            const double low = b[2 * axis];
            b[2 * axis] = reflect ? -b[2 * axis + 1] : b[2 * axis] - 2 * anchor[axis];
            b[2 * axis + 1] = reflect ? -low : b[2 * axis + 1] - 2 * anchor[axis];
            bounds << b;
            ownBox << InOwnBox(member, group);
        }
    }

    const SceneState before = Snapshot();
    pick({ group });
    project()->MirrorPickedObjects(group->GetGUID(), axis, reflect);
    Settle();
    Step(QStringLiteral("mirror"));
    ZynObject* copy = NewTopLevel(before);
    QVERIFY2(copy, "not one new object in the layers");
    auto* mirrored = dynamic_cast<ZynObjectAssembly*>(copy);
    QVERIFY(mirrored);
    QCOMPARE(copy->GetObjectType(), ZYN_SYSTEM_GROUP_OBJECT);
    QVERIFY(!copy->GetName().isEmpty());
    QVERIFY(copy->GetName() != group->GetName());
    QCOMPARE(project()->GetLoudspeakerObjects().value(copy->GetName()), copy);
    const QList<ZynObject*> members = mirrored->GetMembers();
    QCOMPARE(members.size(), 2);
    for (int i = 0; i < members.size(); ++i) {
        QCOMPARE(members[i]->GetObjectType(), ZYN_SYSTEM_OBJECT);
        QVERIFY(members[i]->IsGrouped());
        QVERIFY(!before.objects.contains(members[i]->GetGUID()));
        double have[6];
        WorldBounds(members[i], mirrored, have);
        const QString drawn = Compare(have, bounds[i].data(), 6);
        QVERIFY2(drawn.isEmpty(), qPrintable(QStringLiteral("member %1 drawn: ").arg(i) + drawn));
        const QString placed = moved ? SameSet(InOwnBox(members[i], mirrored), ownBox[i])
                                     : SameSet(SourcePositions(members[i], mirrored), sources[i]);
        QVERIFY2(placed.isEmpty(), qPrintable(QStringLiteral("member %1 sources: ").arg(i) + placed));
    }
    QVERIFY(m_states.last().repeated.isEmpty());
    UndoAndRedoAll();
}

void TestGroupReplay::mirroredGeometryGroupIsPlacedOnce_data()
{
    QTest::addColumn<bool>("actors");
    QTest::addColumn<int>("axis");
    QTest::addColumn<bool>("reflect");
    QTest::addColumn<bool>("moved");
    for (const bool actors : { true, false }) {
        for (const int axis : { 0, 1 }) {
            for (const bool reflect : { true, false }) {
                for (const bool moved : { false, true })
                    QTest::addRow("axis %d, %s%s, %s", axis, reflect ? "reflected" : "placement only",
                        moved ? ", group moved" : "", actors ? "with actors" : "without actors")
                        << actors << axis << reflect << moved;
            }
        }
    }
}

// A cuboid at (-3, 4) and a rectangle at (-9, 8) grouped and mirrored: each
// copied member stands where the mirror puts it, in the group and after an
// ungroup (through y: at y = -4 and -8).
void TestGroupReplay::mirroredGeometryGroupIsPlacedOnce()
{
    QFETCH(int, axis);
    QFETCH(bool, reflect);
    QFETCH(bool, moved);
    ZynObject* cuboid = Add(ZYN_CUBOID, -3, 4);
    Step(QStringLiteral("add"));
    ZynObject* rectangle = Add(ZYN_RECTANGLE, -9, 8);
    Step(QStringLiteral("add"));
    ZynObjectAssembly* group = GroupPicked({ cuboid, rectangle }, QStringLiteral("group"));
    QVERIFY(group);
    if (moved) {
        Move(group, 2, -1.5);
        Step(QStringLiteral("move group"));
    }
    QList<std::array<double, 6>> expected;
    for (ZynObject* member : group->GetMembers()) {
        std::array<double, 6> b;
        WorldBounds(member, group, b.data());
        const double centre = (b[2 * axis] + b[2 * axis + 1]) / 2;
        const double low = b[2 * axis];
        b[2 * axis] = reflect ? -b[2 * axis + 1] : b[2 * axis] - 2 * centre;
        b[2 * axis + 1] = reflect ? -low : b[2 * axis + 1] - 2 * centre;
        expected << b;
    }
    if (axis == 1 && !moved) {
        QCOMPARE((expected[0][2] + expected[0][3]) / 2, -4.0);
        QCOMPARE((expected[1][2] + expected[1][3]) / 2, -8.0);
    }

    const SceneState before = Snapshot();
    pick({ group });
    project()->MirrorPickedObjects(group->GetGUID(), axis, reflect);
    Settle();
    Step(QStringLiteral("mirror"));
    auto* mirrored = dynamic_cast<ZynObjectAssembly*>(NewTopLevel(before));
    QVERIFY2(mirrored, "not one new group in the layers");
    QCOMPARE(mirrored->GetObjectType(), ZYN_GROUP_OBJECT);
    QList<ZynObject*> members = mirrored->GetMembers();
    QCOMPARE(members.size(), 2);
    for (int i = 0; i < members.size(); ++i) {
        double have[6];
        WorldBounds(members[i], mirrored, have);
        const QString placed = Compare(have, expected[i].data(), 6);
        QVERIFY2(placed.isEmpty(), qPrintable(QStringLiteral("member %1 in the group: ").arg(i) + placed));
    }
    double groupBounds[6];
    mirrored->GetBounds(groupBounds);
    QVERIFY2(Compare(groupBounds + 2 * axis,
                 std::array<double, 2> { std::min(expected[0][2 * axis], expected[1][2 * axis]),
                     std::max(expected[0][2 * axis + 1], expected[1][2 * axis + 1]) }
                     .data(),
                 2, 0.05)
                 .isEmpty(),
        "the group is not drawn over its members");

    pick({ mirrored });
    project()->ExplodePickedObjects();
    Settle();
    Step(QStringLiteral("ungroup"));
    for (int i = 0; i < members.size(); ++i) {
        double have[6];
        members[i]->GetBounds(have);
        const QString placed = Compare(have, expected[i].data(), 6);
        QVERIFY2(placed.isEmpty(), qPrintable(QStringLiteral("member %1 ungrouped: ").arg(i) + placed));
    }
    UndoAndRedoAll();
}

void TestGroupReplay::mirroredGroupKeepsFaceStates_data()
{
    QTest::addColumn<bool>("actors");
    QTest::addColumn<bool>("reflect");
    for (const bool actors : { true, false }) {
        for (const bool reflect : { true, false })
            QTest::addRow(
                "%s, %s", reflect ? "reflected" : "placement only", actors ? "with actors" : "without actors")
                << actors << reflect;
    }
}

// A cuboid predicted on its first face and solid on its second, grouped
// with a rectangle: the group keeps those face states through a delete and
// its undo; mirrored, the image group holds them, and its ungrouped cuboid
// has them as the mirror of the cuboid on its own does, through undo and redo.
void TestGroupReplay::mirroredGroupKeepsFaceStates()
{
    QFETCH(bool, reflect);
    ZynObject* cuboid = Add(ZYN_CUBOID, -3, 4);
    QVERIFY(cuboid->GetFaceCount() > 2);
    cuboid->SetFacePredictionState(0, 1, 0.0, false, false);
    cuboid->SetFaceThroughState(1, 0, false, nullptr);
    cuboid->SetFaceReflectiveState(1, 1);
    ZynObject* rectangle = Add(ZYN_RECTANGLE, -9, 8);
    ZynObjectAssembly* group = GroupPicked({ cuboid, rectangle }, QStringLiteral("group"));
    QVERIFY(group);
    // The face states were set outside the history: the sequence starts here.
    history().Clear();
    m_states.clear();
    m_steps.clear();
    Step();
    // Re-created from its records, the group holds them still.
    const QList<int> predicted = group->SavedPredictionStates();
    const QList<int> through = group->SavedThroughStates();
    const QString id = group->GetGUID();
    Delete({ group });
    Step(QStringLiteral("delete"));
    UndoLastStep();
    group = dynamic_cast<ZynObjectAssembly*>(project()->GetObject(id));
    QVERIFY(group);
    QCOMPARE(group->SavedPredictionStates(), predicted);
    QCOMPARE(group->SavedThroughStates(), through);

    const SceneState before = Snapshot();
    pick({ group });
    project()->MirrorPickedObjects(group->GetGUID(), 1, reflect);
    Settle();
    Step(QStringLiteral("mirror"));
    auto* mirrored = dynamic_cast<ZynObjectAssembly*>(NewTopLevel(before));
    QVERIFY(mirrored);
    QCOMPARE(mirrored->SavedPredictionStates(), group->SavedPredictionStates());
    QCOMPARE(mirrored->SavedThroughStates(), group->SavedThroughStates());
    QCOMPARE(mirrored->SavedReflectiveStates(), group->SavedReflectiveStates());
    ZynObject* image = mirrored->GetMembers().value(0);
    QVERIFY(image);
    pick({ mirrored });
    project()->ExplodePickedObjects();
    Settle();
    Step(QStringLiteral("ungroup"));
    QCOMPARE(image->GetFacePredictionState(0), 1);
    QCOMPARE(image->GetFaceThroughState(1), 0);
    QCOMPARE(image->GetFaceReflectiveState(1), 1);
    QCOMPARE(image->GetFaceThroughState(0), 1);
    UndoAndRedoAll();
}

// Grouped, copied, pasted at (7, 0), ungrouped and the ungroup undone, the
// group deleted and the delete undone: the pasted objects stand where the
// paste put them (cuboid (9, 8.5), rectangle (5, -8.5)) after every step.
void TestGroupReplay::pastedGroupComesBackWhereItWas()
{
    ZynObjectAssembly* group = GroupCuboidAndRectangle();
    QVERIFY(group);
    pick({ group });
    project()->CopyPickedObjects();
    const SceneState before = Snapshot();
    const double at[3] = { 7, 0, 0 };
    project()->PasteObjects(at, false);
    Settle();
    Step(QStringLiteral("paste"));
    auto* pasted = dynamic_cast<ZynObjectAssembly*>(NewTopLevel(before));
    QVERIFY(pasted);
    const QString pastedId = pasted->GetGUID();
    const QList<ZynObject*> members = pasted->GetMembers();
    QCOMPARE(members.size(), 2);
    const QString cuboidId = members[0]->GetGUID();
    const QString rectangleId = members[1]->GetGUID();
    const auto placedAt = [this](const QString& id, double x, double y) {
        double centre[3];
        ZynObject* object = project()->GetObject(id);
        if (!object)
            return QStringLiteral("%1 is gone").arg(id);
        Centre(object, centre);
        const double want[2] = { x, y };
        return Compare(centre, want, 2);
    };

    pick({ pasted });
    project()->ExplodePickedObjects();
    Settle();
    Step(QStringLiteral("ungroup"));
    UndoLastStep();
    pasted = dynamic_cast<ZynObjectAssembly*>(project()->GetObject(pastedId));
    QVERIFY(pasted);
    Delete({ pasted });
    Step(QStringLiteral("delete"));
    UndoLastStep();
    pick({ project()->GetObject(pastedId) });
    project()->ExplodePickedObjects();
    Settle();
    Step(QStringLiteral("ungroup"));
    QString where = placedAt(cuboidId, 9, 8.5);
    QVERIFY2(where.isEmpty(), qPrintable(QStringLiteral("cuboid: ") + where));
    where = placedAt(rectangleId, 5, -8.5);
    QVERIFY2(where.isEmpty(), qPrintable(QStringLiteral("rectangle: ") + where));
    UndoAndRedoAll();
}

// A group moved by (1, 1.5) and deleted comes back with that move as its
// transform; a duplicate of it, undone and redone, where the duplicate put it,
// and the undone duplicate leaves the source's recorded position as it was.
void TestGroupReplay::movedGroupComesBackMoved()
{
    ZynObjectAssembly* group = GroupCuboidAndRectangle();
    QVERIFY(group);
    const QString id = group->GetGUID();
    Move(group, 1, 1.5);
    Step(QStringLiteral("move"));
    vtkNew<vtkTransform> shift;
    shift->Translate(1, 1.5, 0);
    double want[16], have[16];
    for (int i = 0; i < 16; ++i)
        want[i] = shift->GetMatrix()->GetElement(i / 4, i % 4);
    Delete({ group });
    Step(QStringLiteral("delete"));
    UndoLastStep();
    group = dynamic_cast<ZynObjectAssembly*>(project()->GetObject(id));
    QVERIFY(group);
    for (int i = 0; i < 16; ++i)
        have[i] = group->GetTransform()->GetMatrix()->GetElement(i / 4, i % 4);
    const QString matrix = Compare(have, want, 16, 1e-6);
    QVERIFY2(matrix.isEmpty(), qPrintable(matrix));

    pick({ group });
    project()->DuplicatePickedObjects();
    Settle();
    Step(QStringLiteral("duplicate"));
    UndoAndRedoAll();
}

void TestGroupReplay::reflectedCopiesStayReflected_data()
{
    QTest::addColumn<bool>("actors");
    QTest::addColumn<ZYN_OBJECT_TYPE>("type");
    QTest::addColumn<int>("axis");
    for (const bool actors : { true, false }) {
        for (const ZYN_OBJECT_TYPE type : { ZYN_HALF_OCTAGON, ZYN_CYLINDER, ZYN_TRAPEZOID }) {
            for (const int axis : { 0, 1 })
                QTest::addRow(
                    "type %d, axis %d, %s", int(type), axis, actors ? "with actors" : "without actors")
                    << actors << type << axis;
        }
    }
}

// A turned primitive mirrored with its geometry reflected, the copy moved and
// deleted: its area centre is the mirror of the original's, and undo and
// redo give back each state to a tenth of a millimetre.
void TestGroupReplay::reflectedCopiesStayReflected()
{
    QFETCH(ZYN_OBJECT_TYPE, type);
    QFETCH(int, axis);
    ZynObject* original = Add(type, 10, 4);
    QVERIFY(original);
    Step(QStringLiteral("add"));
    RotateZ(original, 30);
    Step(QStringLiteral("rotate"));
    const SceneState before = Snapshot();
    pick({ original });
    project()->MirrorPickedObjects(original->GetGUID(), axis, true);
    Settle();
    Step(QStringLiteral("mirror"));
    ZynObject* copy = NewTopLevel(before);
    QVERIFY(copy);
    // The area centre tells a half octagon or a trapezoid from its unreflected
    // form; a cylinder's outline is a coarse polygon, and its axis is compared.
    const ObjectState& source = m_states.last().objects[original->GetGUID()];
    const ObjectState& image = m_states.last().objects[copy->GetGUID()];
    double want[3] = { source.centroid[0], source.centroid[1], source.centroid[2] };
    double have[3] = { image.centroid[0], image.centroid[1], image.centroid[2] };
    if (type == ZYN_CYLINDER) {
        original->GetCenterFromReference(want);
        copy->GetCenterFromReference(have);
    }
    want[axis] = -want[axis];
    const QString centre = Compare(have, want, 3, 1e-4);
    QVERIFY2(centre.isEmpty(), qPrintable(QStringLiteral("centre: ") + centre));
    Move(copy, 0, 0, 1);
    Step(QStringLiteral("move"));
    Delete({ copy });
    Step(QStringLiteral("delete"));
    UndoAndRedoAll(1e-4);
}

// Positions and angles typed into the individual and the grouped loudspeaker
// panels undo and redo whole: anchor, record, transform and sources.
void TestGroupReplay::panelEditsUndoAsPropertyEdits()
{
    ZynSystemObject* first = AddIndividual(2, 3);
    QVERIFY(first);
    Step(QStringLiteral("add"));
    PanelEdit(first, 0, 5.0);
    Step(QStringLiteral("x"));
    PanelEdit(first, 5, 30.0);
    Step(QStringLiteral("toe"));
    PanelEdit(first, 1, -2.5);
    Step(QStringLiteral("y"));
    ZynSystemObject* second = AddIndividual(-6, 1);
    QVERIFY(second);
    Step(QStringLiteral("add"));
    ZynObjectAssembly* group = GroupPicked({ first, second }, QStringLiteral("group"));
    QVERIFY(group);
    GroupPanelMove(group, 4, 7, 1);
    Step(QStringLiteral("group x, y, z"));
    UndoAndRedoAll();
}

// An angle of 300 degrees stays 300 in the record (the properties panel
// and the saved file show the record) through a move, a group, a moved
// group's ungroup, a delete and their undo and redo.
void TestGroupReplay::anglesComeBackAsTyped()
{
    ZynObject* cuboid = Add(ZYN_CUBOID, 4, 4);
    Step(QStringLiteral("add"));
    Edit(cuboid, [](ZynPrimitiveProperties& p) { p.rotZ = 300.0f; });
    Step(QStringLiteral("turn to 300"));
    QCOMPARE(cuboid->GetProperties()->rotZ, 300.0f);
    Move(cuboid, 1, 0);
    Step(QStringLiteral("move"));
    ZynObject* other = Add(ZYN_CYLINDER, -10, 0);
    Step(QStringLiteral("add"));
    ZynObjectAssembly* group = GroupPicked({ cuboid, other }, QStringLiteral("group"));
    QVERIFY(group);
    QCOMPARE(cuboid->GetProperties()->rotZ, 300.0f);
    pick({ group });
    project()->ExplodePickedObjects();
    Settle();
    Step(QStringLiteral("ungroup"));
    QCOMPARE(cuboid->GetProperties()->rotZ, 300.0f);
    Delete({ cuboid });
    Step(QStringLiteral("delete"));
    UndoAndRedoAll();
}

QTEST_MAIN(TestGroupReplay)
#include "tst_groupreplay.moc"
