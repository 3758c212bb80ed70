// Flown array model over generated products: element chaining, the grid's
// attach point, a rearward grid's turn, rear-facing subwoofers, the PELTO
// pivot and point rules, metres and the kept model of an empty array.
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynLoudSpeakerArrayKinds.h"
#include "model/systems/ZynSystemObject.h"

#include <QtTest>

#include <vtkMatrix4x4.h>

namespace {

// Writes the markdown that the rig registry is set up from: one table mapping product names to
// class names, then a family table with the properties of each class. The class name
// FixtureNRigConstraints is the link between the two, so both loops must number the same rows in
// the same order.
QString rigTable()
{
    QString text = QStringLiteral("# Fixture\n\n## Registry\n\n| Product name | Class |\n|---|---|\n");
    // The second string of a pair carries a column bar of its own and so fills two cells, Grid and
    // Rigging flags: "yes | —" makes a grid without flags, "no | rear hinge" a loudspeaker with
    // one.
    const QList<QPair<QString, QString>> rows { { "Generic Frame", "yes | grid option 1, grid option 2" },
        { "HARL-TAMSIN-Rearward", "yes | —" }, { "HARL-PELTO forward", "yes | —" },
        { "HARL-PELTO rearward", "yes | —" }, { "Box", "no | —" }, { "PELTO", "no | —" },
        { "420-SUBRA rear facing", "no | rear hinge" } };
    int n = 0;
    for (const auto& row : rows)
        text += QStringLiteral("| \"%1\" | `Fixture%2RigConstraints` |\n").arg(row.first).arg(n++);
    text += QStringLiteral(
        "\n## Test family\n\n| Class | Product name | Kinds | Grid | Rigging flags | Safety "
        "references | Current draw |\n|---|---|---|---|---|---|---|\n");
    // Counting starts again at 0 so that each row gets the class name it had in the first table.
    n = 0;
    for (const auto& row : rows)
        text += QStringLiteral("| `Fixture%1RigConstraints` | \"%2\" | F | %3 | — | 0 / 0 / 0 |\n")
                    .arg(n++)
                    .arg(row.first, row.second);
    return text;
}

// Returns the result instead of asserting, so the check macro stands in the test itself. The bound
// of 1e-6 is the same for millimetre points, metre positions and, with n = 16, whole matrices.
tarvek::test::NearResult near(const double* a, const double* b, int n = 3)
{
    return tarvek::test::nearEach(a, b, n, 1e-6, tarvek::test::NearBound::AtMost);
}

// Turns the out-parameter call into a value, so a getter can follow directly. The element is a
// temporary: a pointer taken from it with data() must not be kept beyond the statement.
ZynArrayElement element(const ZynArrayElementList* list, int index)
{
    ZynArrayElement result;
    list->GetElement(index, result);
    return result;
}

} // namespace

// Qt Test calls initTestCase() once and wraps init() and cleanup() around each test and each data
// row, so the product data and registry are shared while project and object are new each time.
class TestFlown : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chainedLoudspeakers();
    void gridAlone();
    void rearwardGridIsTurned();
    void rearFacingSubwoofers();
    void peltoRules_data();
    void peltoRules();
    void emptyArrayKeepsModel();
    void baseMarkerOfAGridAlone();
    void cogLineModes();
    void markersFollowTheCentreOfGravity();
    void groundStackMarkers();

private:
    // The returned pointer is owned by m_object. A second call in the same test destroys the first
    // object, and pointers to it or its parts are then dangling.
    ZynSystemObject* build(const QStringList& models, const QList<double>& splay, double z = 0.0);
    // Element i hangs at pivot v from the attach point of element i-1.
    tarvek::test::NearResult hangsAt(int i, const ZynPoint3& pivot) const;

    QMap<QString, ZynPoint3> m_points;
    std::unique_ptr<ZynSystemObject> m_object;
};

// The order matters: the product files are written first, the shared grid files are copied from
// them, and then the data store is loaded from disk. The registry gets its table before
// Initialize() runs. The closing checks catch a broken fixture here instead of in a later test.
void TestFlown::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    m_points = DistinctPoints();
    QList<FixtureProduct> products;
    for (const char* name : { "Generic Frame", "HARL-TAMSIN-Rearward", "HARL-PELTO forward",
             "HARL-PELTO rearward", "Box", "PELTO", "420-SUBRA rear facing" })
        products.append({ QString::fromLatin1(name), 1000.0, m_points, true, true, QString() });
    WriteFixtureProducts(products);
    // The grids read shared mechanical data files; give them the fixture's points.
    const QString folder = ZynUISettings::GetInstance()->getAppDataLocalDir() + "/Development Speaker Data/";
    // QFile::copy() does not overwrite, so a file of that name left in the folder makes this check
    // fail.
    for (const char* shared : { "harl-tamsin", "harl-pelto" })
        QVERIFY(QFile::copy(folder + "fixture0.phy", folder + shared + ".phy"));
    QHash<QString, QString> paths;
    // The number in the path is the product's index, so this list must keep the order in which the
    // products were written. The path has no extension.
    for (int i = 0; i < products.size(); ++i)
        paths.insert(products.at(i).name, QStringLiteral("Development Speaker Data/fixture%1").arg(i));
    // Drops a store that may already exist, so that LoadAll() fills a new one with the fixture's
    // products alone.
    ZynSpeakerDataStore::DeleteInstance();
    ZynSpeakerDataStore::GetInstance()->LoadAll(paths, true);
    QVERIFY(ZynSpeakerDataStore::GetInstance()->GetPhysicalData("HARL-PELTO forward"));
    ZynRigConstraintsRegistry::ResetForTesting(rigTable());
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("PELTO"));
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("HARL-PELTO forward")->IsGrid());
}

void TestFlown::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
}

void TestFlown::cleanup()
{
    // Releases the array object while its project is still open; init() makes a new project for
    // the next test.
    m_object.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

// Sets up a flown array at list position (1, 2, z) and builds it. The array and the subtype have
// to be set before BuildFlownArray(), which works from them.
ZynSystemObject* TestFlown::build(const QStringList& models, const QList<double>& splay, double z)
{
    std::vector<ZynLoudSpeakerElement> elements;
    // QList::value() gives 0.0 for an index past the end, so a splay list shorter than the model
    // list leaves the remaining elements straight.
    for (int i = 0; i < models.size(); ++i)
        elements.push_back({ models.at(i), splay.value(i), false, "P", "1" });
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>("Fly", QString(), 1, 2, z, 0, 0, 0, false, true, 0, 0);
    m_object = std::make_unique<ZynSystemObject>();
    m_object->SetName("Fly");
    m_object->SetStateFlag(true);
    m_object->SetSubType(ZynSystemObject::Flown);
    m_object->SetLoudSpeakerArray(
        new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), QMap<QString, int>()));
    m_object->BuildFlownArray();
    return m_object.get();
}

// Sends the pivot through the transform of element i and the attach point through that of element
// i-1. If the two are joined, both land on the same spot whatever the splay. Element i must have a
// predecessor, so i starts at 1.
tarvek::test::NearResult TestFlown::hangsAt(int i, const ZynPoint3& pivot) const
{
    const QList<ZynElementPlacement> records = m_object->GetPlacements();
    // GetPoint5() is the point of an element from which the next one hangs, in that element's own
    // coordinates.
    const ZynElementPoint a = element(m_object->GetArrayElements(), i - 1).GetPoint5();
    const double attach[3] = { a[0], a[1], a[2] };
    double hung[3], from[3];
    records.at(i).transform->TransformPoint(pivot.data(), hung);
    records.at(i - 1).transform->TransformPoint(attach, from);
    return near(hung, from);
}

void TestFlown::chainedLoudspeakers()
{
    ZynSystemObject* object = build({ "Generic Frame", "Box", "Box" }, { 0.0, 0.0, 3.0 });
    const QList<ZynElementPlacement> records = object->GetPlacements();
    QCOMPARE(records.size(), 3);
    QCOMPARE(object->GetReferencePoints().size(), 3);
    QCOMPARE(object->GetArrayElements()->GetElementCount(), 3);
    // record 2 = record 1 · T(attach of 1) · Ry(3) · T(-pivot of 2)
    const ZynElementPoint a = element(object->GetArrayElements(), 1).GetPoint5();
    TARVEK_VERIFY_NEAR(near(a.data(), m_points["LRP-FCB"].data()));
    const ZynPoint3 v = m_points["LRP-FC-RP1"];
    // vtkTransform premultiplies by default, so the last call acts on a point first: the pivot
    // moves to the origin, the box turns by 3 degrees about y there, and the pivot then goes to
    // the attach point. Another order would turn the box about the wrong point.
    vtkNew<vtkTransform> expected;
    expected->DeepCopy(records.at(1).transform);
    expected->Translate(a[0], a[1], a[2]);
    expected->RotateWXYZ(3.0, 0, 1, 0);
    expected->Translate(-v[0], -v[1], -v[2]);
    double e[16], got[16];
    vtkMatrix4x4::DeepCopy(e, expected->GetMatrix());
    vtkMatrix4x4::DeepCopy(got, records.at(2).transform->GetMatrix());
    TARVEK_VERIFY_NEAR(near(e, got, 16));
    // The list holds the angle of a forward-facing box with the opposite sign: a splay of 3 is
    // stored as -3. The rear-facing elements tested below keep theirs.
    QCOMPARE(element(object->GetArrayElements(), 2).GetAngle(), -3.0);
    TARVEK_VERIFY_NEAR(hangsAt(1, m_points["LRP-FC-RP1"]));

    // Metres: three 1000 mm boxes stay within a few metres.
    double bounds[6];
    object->GetOutputData()->GetBounds(bounds);
    // One 1000 mm box alone spans about 1 in metres. Output left in millimetres would span about
    // 1000 and break the upper limit.
    QVERIFY(bounds[1] - bounds[0] > 0.9 && bounds[1] - bounds[0] < 5.0);
    QVERIFY(!object->IsModelDirty());
}

void TestFlown::gridAlone()
{
    ZynSystemObject* object = build({ "Generic Frame" }, { 0.0 });
    QCOMPARE(object->GetPlacements().size(), 1);
    QCOMPARE(object->GetReferencePoints().size(), 1);
    QCOMPARE(object->GetArrayElements()->GetElementCount(), 1);
    // With nothing hanging from it, the grid still reports an attach point, its GRP-B-AP1.
    TARVEK_VERIFY_NEAR(
        near(element(object->GetArrayElements(), 0).GetPoint5().data(), m_points["GRP-B-AP1"].data()));
    QVERIFY(object->GetPlacements().at(0).isFrame);
}

void TestFlown::rearwardGridIsTurned()
{
    const ZynSpeakerPhysicalData* grid
        = ZynSpeakerDataStore::GetInstance()->GetPhysicalData("HARL-TAMSIN-Rearward");
    const ZynSpeakerModel* model = ZynSpeakerDataStore::GetInstance()->GetModel("HARL-TAMSIN-Rearward");
    QVERIFY(grid && model && model->mesh);
    const ZynPoint3 p = grid->GetAnchorPoint(ZynAnchorPoints(0));
    // Mesh point 0 serves as a probe: it is read from the model here and found again at the same
    // index in the built output.
    double source[3];
    model->mesh->GetPoint(0, source);
    // Turned 180 degrees about z, then shifted by (-Depth, P.y, P.z), in metres.
    const double expected[3]
        = { (-source[0] - grid->Depth) * 0.001, (-source[1] + p[1]) * 0.001, (source[2] + p[2]) * 0.001 };
    ZynSystemObject* object = build({ "HARL-TAMSIN-Rearward" }, { 0.0 });
    double placed[3];
    object->GetOutputData()->GetPoint(0, placed);
    TARVEK_VERIFY_NEAR(near(placed, expected));
    // The forward grid is drawn as its mesh has it.
    build({ "Generic Frame" }, { 0.0 });
    // Read through m_object, because the second build() has destroyed what object points to. The
    // same source point can be used since both products have the fixture's mesh.
    m_object->GetOutputData()->GetPoint(0, placed);
    const double plain[3] = { source[0] * 0.001, source[1] * 0.001, source[2] * 0.001 };
    TARVEK_VERIFY_NEAR(near(placed, plain));
}

void TestFlown::rearFacingSubwoofers()
{
    ZynSystemObject* object = build(
        { "Generic Frame", "Box", "420-SUBRA rear facing", "420-SUBRA rear facing" }, { 0.0, 0.0, 2.0, 2.0 });
    QVERIFY(object->HasRearFacingElements());
    const QList<ZynElementPlacement> records = object->GetPlacements();
    // Element (0, 0) of the local matrix is the cosine of the splay, negated if the element is
    // turned by 180 degrees about z relative to the one before.
    const auto localOf = [&](int i) {
        // record i-1 · T(A) followed by the element's own transform L.
        vtkNew<vtkTransform> previous;
        previous->DeepCopy(records.at(i - 1).transform);
        const ZynElementPoint a = element(object->GetArrayElements(), i - 1).GetPoint5();
        previous->Translate(a[0], a[1], a[2]);
        vtkNew<vtkMatrix4x4> inverse, local;
        vtkMatrix4x4::Invert(previous->GetMatrix(), inverse);
        vtkMatrix4x4::Multiply4x4(inverse, records.at(i).transform->GetMatrix(), local);
        return local->GetElement(0, 0);
    };
    // cos(-2°) with the 180-degree turn (negated) once, not again below.
    TARVEK_COMPARE_NEAR(localOf(2), -std::cos(2.0 * M_PI / 180.0), 1e-9);
    TARVEK_COMPARE_NEAR(localOf(3), std::cos(2.0 * M_PI / 180.0), 1e-9);
    // The cosine is the same for 2 and -2 degrees, so the sign of the splay has to be checked by
    // the stored angle.
    QCOMPARE(element(object->GetArrayElements(), 2).GetAngle(), 2.0);
    TARVEK_VERIFY_NEAR(hangsAt(2, m_points["LRP-FC-RP1"]));
}

// Under the forward grid the pivot and the reported points differ. Under the rearward grid they
// are the same point, and the splay picks it: the front one up to and including 5 degrees, the
// rear one above. The rows 5 and 5.0001 hold the limit from both sides.
void TestFlown::peltoRules_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<double>("s1");
    QTest::addColumn<QString>("pivot");
    QTest::addColumn<QString>("points");
    QTest::newRow("forward grid, 3") << "HARL-PELTO forward" << 3.0 << "LRP-FCT"
                                     << "LRP-RCT";
    QTest::newRow("rearward grid, 5") << "HARL-PELTO rearward" << 5.0 << "LRP-FCT"
                                      << "LRP-FCT";
    QTest::newRow("rearward grid, 5.0001") << "HARL-PELTO rearward" << 5.0001 << "LRP-RCT"
                                           << "LRP-RCT";
    QTest::newRow("rearward grid, 0") << "HARL-PELTO rearward" << 0.0 << "LRP-FCT"
                                      << "LRP-FCT";
}

void TestFlown::peltoRules()
{
    QFETCH(QString, grid);
    QFETCH(double, s1);
    QFETCH(QString, pivot);
    QFETCH(QString, points);
    ZynSystemObject* object = build({ grid, "PELTO" }, { 0.0, s1 });
    // operator[] on the map adds a default point for an unknown name, so a misspelt name in the
    // data table shows up as a wrong position, not as a missing key.
    TARVEK_VERIFY_NEAR(hangsAt(1, m_points[pivot]));
    const ZynArrayElement pelto = element(object->GetArrayElements(), 1);
    TARVEK_VERIFY_NEAR(near(pelto.GetPoint1().data(), m_points[points].data()));
    TARVEK_VERIFY_NEAR(near(pelto.GetPoint2().data(), m_points[points].data()));
}

void TestFlown::emptyArrayKeepsModel()
{
    ZynSystemObject* object = build({ "Generic Frame", "Box" }, { 0.0, 0.0 });
    ZynArrayElementList* list = object->GetArrayElements();
    object->GetLoudSpeakerArray()->SetElements({});
    object->BuildFlownArray();
    // Comparing the pointers shows that the element list was kept, not rebuilt with equal content.
    // The two placements of the earlier build remain as well.
    QCOMPARE(object->GetArrayElements(), list);
    QCOMPARE(object->GetPlacements().size(), 2);
}

void TestFlown::baseMarkerOfAGridAlone()
{
    ZynSystemObject* object = build({ "Generic Frame" }, { 0.0 }, 3.0);
    // The visibility wishes are set before UpdateSpeakerMarkers(), which places the glyphs and
    // decides which of them are shown.
    object->SetBaseRPMarkerVisibility(true);
    object->SetFrontRPMarkerVisibility(true);
    object->UpdateSpeakerMarkers(-50, 200, 1, 0);
    // Nothing lies below record 0's origin: the base glyph sits at the list position.
    double position[3];
    vtkTransform::SafeDownCast(object->GetMarker(ZynSystemObject::BaseMarker)->GetActor()->GetUserTransform())
        ->GetPosition(position);
    const double expected[3] = { 1, 2, 3 };
    TARVEK_VERIFY_NEAR(near(position, expected));
    QVERIFY(object->GetMarker(ZynSystemObject::BaseMarker)->GetVisibility());
    QCOMPARE(object->GetMarker(ZynSystemObject::FrontMarker)->GetPositions().size(), 2);
}

void TestFlown::cogLineModes()
{
    ZynSystemObject* object = build({ "Generic Frame", "Box" }, { 0.0, 0.0 });
    object->SetCogLineVisibility(true);
    object->SetCogMarkerVisibility(true);
    object->UpdateSpeakerMarkers(-50, 200, 3, 0);
    vtkPolyData* line = object->GetCogLineData();
    QCOMPARE(line->GetNumberOfPoints(), vtkIdType(2));
    // The first two arguments are a bottom and a height: the line runs from -50 + 200 = 150 down
    // to -50.
    QCOMPARE(line->GetPoint(0)[2], 150.0);
    QCOMPARE(line->GetPoint(1)[2], -50.0);
    QVERIFY(object->GetMarker(ZynSystemObject::CogMarker)->GetVisibility());
    // Mode 7 leaves the line data without points, although the line is still switched on.
    object->UpdateSpeakerMarkers(-50, 200, 7, 0);
    QCOMPARE(object->GetCogLineData()->GetNumberOfPoints(), vtkIdType(0));
    object->SetCogLineVisibility(false);
    object->UpdateSpeakerMarkers(-50, 200, 1, 0);
    // The marker's own flag is still set, but with the line switched off the marker is hidden.
    QVERIFY(!object->GetMarker(ZynSystemObject::CogMarker)->GetVisibility());
}

// The marker copy follows the object's centre of gravity (millimetres from the
// list position); a preview copy carries the centre of gravity along.
void TestFlown::markersFollowTheCentreOfGravity()
{
    ZynSystemObject* object = build({ "Generic Frame", "Box" }, { 0.0, 0.0 });
    object->SetCogLineVisibility(true);
    object->SetCogMarkerVisibility(true);
    object->SetCog(500.0, 0.0, -700.0);
    // In mode 2 the line starts at the centre of gravity. The update also takes the copy that
    // GetDrawnCog() returns, so SetCog() has to come first.
    object->UpdateSpeakerMarkers(-50, 200, 2, 0);
    const double cog[3] = { 500.0, 0.0, -700.0 };
    TARVEK_VERIFY_NEAR(near(object->GetDrawnCog(), cog));
    double marker[3];
    vtkTransform::SafeDownCast(object->GetMarker(ZynSystemObject::CogMarker)->GetActor()->GetUserTransform())
        ->GetPosition(marker);
    const double* p = object->GetArrayElements()->GetPosition();
    // The centre of gravity is in millimetres and the list position in metres: 500 and -700 become
    // 0.5 and -0.7, which puts the marker at (1.5, 2, -0.7).
    const double expected[3] = { p[0] + 0.5, p[1], p[2] - 0.7 };
    TARVEK_VERIFY_NEAR(near(marker, expected));
    TARVEK_VERIFY_NEAR(near(object->GetCogLineData()->GetPoint(0), expected));

    ZynSystemObject preview;
    preview.CopyForPreview(object);
    TARVEK_VERIFY_NEAR(near(preview.GetCog(), cog));
}

void TestFlown::groundStackMarkers()
{
    ZynSystemObject* object = build({ "Generic Frame", "Box" }, { 0.0, 0.0 });
    // The array is built as flown and only its subtype is changed afterwards; nothing is rebuilt,
    // so the differences below come from the marker update alone.
    object->SetSubType(ZynSystemObject::GroundStacked);
    object->SetBaseRPMarkerVisibility(true);
    object->SetFrontRPMarkerVisibility(true);
    object->SetRearRPMarkerVisibility(true);
    object->UpdateSpeakerMarkers(-50, 200, 1, 0);
    // A ground stack has one front position, where the flown grid in baseMarkerOfAGridAlone() has
    // two. Its base marker stays hidden though it was switched on.
    QCOMPARE(object->GetMarker(ZynSystemObject::FrontMarker)->GetPositions().size(), 1);
    QCOMPARE(object->GetMarker(ZynSystemObject::RearMarker)->GetPositions().size(), 1);
    QVERIFY(object->GetMarker(ZynSystemObject::FrontMarker)->GetVisibility());
    QVERIFY(!object->GetMarker(ZynSystemObject::BaseMarker)->GetVisibility());
}

QTEST_MAIN(TestFlown)
#include "tst_flown.moc"
