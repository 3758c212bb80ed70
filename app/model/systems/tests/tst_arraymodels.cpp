// Model builders of ground-stacked, gradient, point-source and N-point-source
// systems over generated test products: hand-on points and pivots, the
// stack's base point, gradient positions and turns, the build order from the
// reference element, cluster plates, and the checks that keep the old model.
#include "model/project/tests/ArrayTestSupport.h"
#include "model/project/tests/SystemFixture.h"
#include "tests/support/LoudSpeakerFixture.h"
#include "tests/support/NearCompare.h"

#include "common/ZynMachineKey.h"
#include "model/project/ZynProjectManager.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynGradientComposition.h"

#include <QtTest>

#include <vtkMatrix4x4.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QString RigTable = QStringLiteral(R"TABLE(# Fixture

## Registry

| Product name | Class |
|---|---|
| "HARL-TAMSIN (Ground Stack)" | `GroundFrameRigConstraints` |
| "HARL-TAMSIN-420 (420 forward)" | `GradientFrameRigConstraints` |
| "GROL50-K7" | `PlateRigConstraints` |
| "FENK-K7" | `BracketRigConstraints` |
| "TAMSIN" | `TamsinRigConstraints` |
| "Box" | `BoxRigConstraints` |
| "Offset Box" | `OffsetBoxRigConstraints` |
| "Rear Box" | `RearBoxRigConstraints` |
| "310-SUBRA" | `Subra310RigConstraints` |
| "CADDO" | `CaddoRigConstraints` |
| "420-SUBRA" | `Subra420RigConstraints` |
| "530-SUBRA rear facing" | `Subra530RearRigConstraints` |
| "970-SUBRA rear facing" | `Subra970RearRigConstraints` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `GroundFrameRigConstraints` | "HARL-TAMSIN (Ground Stack)" | F | yes | — | — | 0 / 0 / 0 |
| `GradientFrameRigConstraints` | "HARL-TAMSIN-420 (420 forward)" | F | yes | — | — | 0 / 0 / 0 |
| `PlateRigConstraints` | "GROL50-K7" | F | yes | — | — | 0 / 0 / 0 |
| `BracketRigConstraints` | "FENK-K7" | F | yes | — | — | 0 / 0 / 0 |
| `TamsinRigConstraints` | "TAMSIN" | F | no | — | — | 0 / 0 / 0 |
| `BoxRigConstraints` | "Box" | F | no | — | — | 0 / 0 / 0 |
| `OffsetBoxRigConstraints` | "Offset Box" | F | no | — | — | 0 / 0 / 0 |
| `RearBoxRigConstraints` | "Rear Box" | F | no | rear hinge | — | 0 / 0 / 0 |
| `Subra310RigConstraints` | "310-SUBRA" | F | no | — | — | 0 / 0 / 0 |
| `CaddoRigConstraints` | "CADDO" | F | no | — | — | 0 / 0 / 0 |
| `Subra420RigConstraints` | "420-SUBRA" | F | no | — | — | 0 / 0 / 0 |
| `Subra530RearRigConstraints` | "530-SUBRA rear facing" | F | no | rear hinge | — | 0 / 0 / 0 |
| `Subra970RearRigConstraints` | "970-SUBRA rear facing" | F | no | rear hinge | — | 0 / 0 / 0 |
)TABLE");

// Points of a box mesh (BoxMeshText).
constexpr int BoxPoints = 8;

ZynArrayElement elementAt(const ZynSystemObject& system, int index)
{
    return ElementAt(*system.GetArrayElements(), index);
}

ZynPoint3 point5(const ZynSystemObject& system, int index)
{
    return Point5(*system.GetArrayElements(), index);
}

ZynPoint3 point1(const ZynSystemObject& system, int index)
{
    const ZynElementPoint p = elementAt(system, index).GetPoint1();
    return { p[0], p[1], p[2] };
}

// The turn about z of placement i relative to placement i - 1 (degrees).
double relativeTurn(ZynSystemObject& system, int i)
{
    vtkNew<vtkMatrix4x4> inverse, relative;
    vtkMatrix4x4::Invert(system.ElementPlacements().at(i - 1).transform->GetMatrix(), inverse);
    vtkMatrix4x4::Multiply4x4(inverse, system.ElementPlacements().at(i).transform->GetMatrix(), relative);
    return vtkMath::DegreesFromRadians(std::atan2(relative->GetElement(1, 0), relative->GetElement(0, 0)));
}

QList<int> placementIndexes(ZynSystemObject& system)
{
    QList<int> indexes;
    for (const ZynElementPlacement& placement : system.ElementPlacements())
        indexes << placement.elementIndex;
    return indexes;
}

int inventoryTypeOf(int kind)
{
    switch (kind) {
    case ZynSystemObject::GroundStacked:
        return ZYN_INVENTORY_GROUND_STACKED_ARRAY;
    case ZynSystemObject::PointSource:
        return ZYN_INVENTORY_POINT_SOURCE_ARRAY;
    case ZynSystemObject::NPointSource:
        return ZYN_INVENTORY_N_POINT_SOURCE_ARRAY;
    default:
        return ZYN_INVENTORY_GRADIENT_ARRAY;
    }
}

} // namespace

class TestArrayModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void groundStackLinks_data();
    void groundStackLinks();
    void groundStackBase_data();
    void groundStackBase();
    void groundStackRearFacing();
    void groundStackRefusals();
    void gradientFrontFacing_data();
    void gradientFrontFacing();
    void gradientPositions_data();
    void gradientPositions();
    void gradientGivenQuantity();
    void gradientNeedsASubwoofer();
    void gradientGridOfSubwoofer();
    void quantityText_data();
    void quantityText();
    void pointSourceOrder();
    void pointSourceBetweenElements();
    void pointSourcePivots_data();
    void pointSourcePivots();
    void pointSourceReference();
    void nPointSourcePlateMeshedTwice();
    void nPointSourceReference_data();
    void nPointSourceReference();
    void nPointSourceRefusals_data();
    void nPointSourceRefusals();
    void nPointSourceHangsFromItsReference();
    void nPointSourceReferenceInside_data();
    void nPointSourceReferenceInside();

private:
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    // A system of `kind` over the given stored splay angles, not yet built.
    std::unique_ptr<ZynSystemObject> make(int kind, const QStringList& models,
        const QList<double>& splay = {}, int reference = -1, int anchorPoint = 0);

    QMap<QString, ZynPoint3> m_points;
    QMap<QString, ZynPoint3> m_offsetPoints;
    int m_count = 0;
};

void TestArrayModels::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    m_points = ArrayKindPoints();
    QList<FixtureProduct> products;
    for (const char* name : { "GROL50-K7", "FENK-K7", "TAMSIN", "Box", "Rear Box", "310-SUBRA", "CADDO",
             "530-SUBRA rear facing", "Unrigged" })
        products.append({ QString::fromLatin1(name), 1000.0, m_points, true, true, QString(), 600.0 });
    // Both grids read the shared data file of their family.
    for (const char* name : { "HARL-TAMSIN (Ground Stack)", "HARL-TAMSIN-420 (420 forward)" })
        products.append({ QString::fromLatin1(name), 1000.0, m_points, true, true, "harl-tamsin", 600.0 });
    // A deeper subwoofer with its mesh centre away from the origin, and a
    // version-2 data file.
    products.append({ "420-SUBRA", 800.0, m_points, true, true, QString(), 600.0 });
    products.append({ "970-SUBRA rear facing", 1000.0, m_points, true, true, QString(), 600.0, 2 });
    // A box whose points all lie elsewhere.
    QMap<QString, ZynPoint3> offset = m_points;
    for (ZynPoint3& p : offset)
        p = { p[0] + 7.0, p[1] - 11.0, p[2] + 13.0 };
    m_offsetPoints = offset;
    products.append({ "Offset Box", 1000.0, offset, true, true, QString(), 600.0 });
    // "280-KRV" hangs from "VRAK-280".
    products.append({ "280-KRV", 1000.0, m_points, true, true, QString(), 600.0 });
    products.append({ "VRAK-280", 1000.0, m_points, true, true, QString(), 600.0 });
    // A mesh without mechanical data.
    products.append({ "Bare", 1000.0, m_points, true, false });
    WriteFixtureProducts(products);
    ZynRigConstraintsRegistry::ResetForTesting(RigTable);
    ZynRigConstraintsRegistry::Initialize();
    QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("530-SUBRA rear facing")->HasRearHinge());
    QVERIFY(!ZynRigConstraintsRegistry::GetRigConstraints("Unrigged"));
    QCOMPARE(ZynSpeakerDataStore::GetInstance()->GetPhysicalData("970-SUBRA rear facing")->version, 2);
    QVERIFY(!ZynSpeakerDataStore::GetInstance()->GetPhysicalData("Bare"));
}

void TestArrayModels::init()
{
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
}

void TestArrayModels::cleanup()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

std::unique_ptr<ZynSystemObject> TestArrayModels::make(
    int kind, const QStringList& models, const QList<double>& splay, int reference, int anchorPoint)
{
    std::vector<ZynLoudSpeakerElement> elements;
    for (int i = 0; i < models.size(); ++i)
        elements.emplace_back(models.at(i), splay.value(i), true, "P", "1");
    std::unique_ptr<ZynSystemObject> system(MakeSystemOfInventoryKind(
        project(), inventoryTypeOf(kind), QStringLiteral("Sys%1").arg(++m_count), std::move(elements)));
    system->SetSubType(kind);
    ZynSystemLoudSpeakerAnchor* anchor = system->GetLoudSpeakerArray()->GetAnchor();
    anchor->SetReferenceIndex(reference);
    anchor->SetAnchorPoint(anchorPoint);
    return system;
}

void TestArrayModels::groundStackLinks_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<double>("s1");
    QTest::addColumn<QString>("handOn"); // of the bottom element
    QTest::addColumn<QString>("pivot"); // of element 1, resting on it
    QTest::newRow("TAMSIN at -8 on its ground frame")
        << QStringList { "HARL-TAMSIN (Ground Stack)", "TAMSIN" } << -8.0 << "GRP-T-AP2"
        << "LRP-RCB";
    QTest::newRow("TAMSIN at -7.9 on its ground frame")
        << QStringList { "HARL-TAMSIN (Ground Stack)", "TAMSIN" } << -7.9 << "GRP-T-AP1"
        << "LRP-FCB";
    QTest::newRow("CADDO on 310-SUBRA") << QStringList { "310-SUBRA", "CADDO" } << 0.0 << "LRP-FCT"
                                        << "LRP-DDF-RP1";
    QTest::newRow("310-SUBRA on 310-SUBRA") << QStringList { "310-SUBRA", "310-SUBRA" } << 2.0 << "LRP-RCT"
                                            << "LRP-DDF-RP3";
}

// Element 1 turns by its stored splay about its pivot, which rests on the
// hand-on point of the bottom element.
void TestArrayModels::groundStackLinks()
{
    QFETCH(QStringList, models);
    QFETCH(double, s1);
    QFETCH(QString, handOn);
    QFETCH(QString, pivot);
    auto system = make(ZynSystemObject::GroundStacked, models, { 0.0, s1 });
    system->BuildArrayModel();
    QVERIFY(system->GetArrayElements());
    QCOMPARE(system->GetArrayElements()->GetElementCount(), 2);
    TARVEK_VERIFY_NEAR(Same(point5(*system, 0), m_points.value(handOn)));

    const QList<ZynElementPlacement>& placements = system->ElementPlacements();
    QCOMPARE(placements.size(), 2);
    vtkNew<vtkTransform> expected;
    expected->DeepCopy(placements.at(0).transform);
    expected->Translate(m_points.value(handOn).data());
    expected->RotateY(s1);
    const ZynPoint3 q = m_points.value(pivot);
    expected->Translate(-q[0], -q[1], -q[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(expected, placements.at(1).transform));
    QCOMPARE(elementAt(*system, 1).GetAngle(), -s1);
    QCOMPARE(system->GetReferencePoints().size(), 2);
}

void TestArrayModels::groundStackBase_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("frame");
    QTest::newRow("ground-stack grid") << "HARL-TAMSIN (Ground Stack)" << true;
    QTest::newRow("bottom loudspeaker") << "Box" << false;
}

// The base point stands at the array origin: "LAP-FCB" of a bottom
// loudspeaker, of a grid at half its front height. The model-dirty flag
// keeps its value.
void TestArrayModels::groundStackBase()
{
    QFETCH(QString, base);
    QFETCH(bool, frame);
    for (bool dirty : { true, false }) {
        auto system = make(ZynSystemObject::GroundStacked, { base, "Box" }, { 0.0, 0.0 });
        system->SetModelDirty(dirty);
        system->BuildGroundStackedArray();
        QCOMPARE(system->IsModelDirty(), dirty);
        ZynPoint3 point = m_points.value("LAP-FCB");
        if (frame)
            point[2] = -300.0;
        const ZynPoint3 origin {};
        TARVEK_VERIFY_NEAR(
            Near(Place(system->ElementPlacements().at(0).transform, point).data(), origin.data()));
        QCOMPARE(elementAt(*system, 0).IsFrame(), frame);
        QVERIFY(!elementAt(*system, 1).IsFrame());
    }
}

// A large rear-facing subwoofer linking at its rear turns to face backwards
// and by minus its splay about "LRP-FCB"; one below another rear-linking
// element hands on at "LRP-RC-RP1" mirrored front to back, or "LRP-FC-RP1"
// from a version-2 data file.
void TestArrayModels::groundStackRearFacing()
{
    auto system
        = make(ZynSystemObject::GroundStacked, { "Box", "530-SUBRA rear facing", "Rear Box" }, { 0, 4, 0 });
    system->BuildArrayModel();
    QVERIFY(system->HasRearFacingElements());
    QCOMPARE(system->ElementPlacements().size(), 3);
    vtkNew<vtkTransform> expected;
    expected->DeepCopy(system->ElementPlacements().at(0).transform);
    expected->Translate(m_points.value("LRP-FCT").data());
    expected->RotateZ(180.0);
    expected->RotateY(-4.0);
    const ZynPoint3 q = m_points.value("LRP-FCB");
    expected->Translate(-q[0], -q[1], -q[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(expected, system->ElementPlacements().at(1).transform));
    QCOMPARE(elementAt(*system, 1).GetAngle(), 4.0);
    ZynPoint3 mirrored = m_points.value("LRP-RC-RP1");
    mirrored[0] = -1000.0 - mirrored[0];
    TARVEK_VERIFY_NEAR(Same(point1(*system, 1), mirrored));

    auto version2 = make(ZynSystemObject::GroundStacked, { "Box", "970-SUBRA rear facing", "Rear Box" });
    version2->BuildArrayModel();
    TARVEK_VERIFY_NEAR(Same(point1(*version2, 1), m_points.value("LRP-FC-RP1")));
}

// An empty stack, or a bottom loudspeaker that needs an element above it
// standing alone, is refused without a crash and the old model stays.
void TestArrayModels::groundStackRefusals()
{
    auto system = make(ZynSystemObject::GroundStacked, { "Box", "Box" });
    system->BuildArrayModel();
    const ZynArrayElementList* list = system->GetArrayElements();
    QVERIFY(list);
    vtkDataSet* data = system->GetOutputData();
    for (const QStringList& models :
        { QStringList {}, QStringList { "Rear Box" }, QStringList { "310-SUBRA" } }) {
        std::vector<ZynLoudSpeakerElement> elements;
        for (const QString& model : models)
            elements.emplace_back(model, 0.0, true, "P", "1");
        system->GetLoudSpeakerArray()->SetElements(elements);
        system->BuildArrayModel();
        QCOMPARE(system->GetArrayElements(), list);
        QCOMPARE(system->GetOutputData(), data);
        QCOMPARE(system->ElementPlacements().size(), 2);
    }
}

void TestArrayModels::gradientFrontFacing_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("pattern"); // F front, R rear, element 1 first
    QTest::newRow("3") << 3 << "FRF";
    QTest::newRow("5") << 5 << "FRFRF";
    QTest::newRow("6") << 6 << "FRFFRF";
    QTest::newRow("7") << 7 << "FRFRFRF";
    QTest::newRow("9") << 9 << "FRFFRFFRF";
    QTest::newRow("12") << 12 << "FRFFRFFRFFRF";
    QTest::newRow("15") << 15 << "FRFFRFFRFFRFFRF";
    QTest::newRow("none") << 0 << "";
}

void TestArrayModels::gradientFrontFacing()
{
    QFETCH(int, quantity);
    QFETCH(QString, pattern);
    QString built;
    for (bool front : GradientFrontFacing(quantity))
        built += front ? 'F' : 'R';
    QCOMPARE(built, pattern);
}

void TestArrayModels::gradientPositions_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("pattern"); // F front, R rear, per subwoofer
    QTest::newRow("0: the grid alone") << "0"
                                       << "";
    QTest::newRow("4") << "4"
                       << "FRFR";
    QTest::newRow("6: groups of three") << "6"
                                        << "FRFFRF";
    QTest::newRow("7") << "7"
                       << "FRFRFRF";
    QTest::newRow("text ending in 12") << "Qty 12"
                                       << "FRFFRFFRFFRF";
    QTest::newRow("12a") << "12a"
                         << "";
}

// A rear subwoofer shows the rear centre-line flag and faces the other way
// from a front one; splay angles change nothing.
void TestArrayModels::gradientPositions()
{
    QFETCH(QString, quantity);
    QFETCH(QString, pattern);
    auto system
        = make(ZynSystemObject::Gradient, { "HARL-TAMSIN-420 (420 forward)", "420-SUBRA" }, { 3, -5 });
    auto* record = dynamic_cast<ZynGradientLoudSpeakerArray*>(system->GetLoudSpeakerArray());
    QVERIFY(record);
    record->SetQuantity(quantity);
    record->SetRearCenterLine(false);
    system->BuildArrayModel();
    QVERIFY(system->GetArrayElements());
    QCOMPARE(system->GetArrayElements()->GetElementCount(), pattern.size() + 1);
    TARVEK_VERIFY_NEAR(Same(point5(*system, 0), m_points.value("GRP-B-AP3")));
    const QList<ZynElementPlacement>& placements = system->ElementPlacements();
    QCOMPARE(placements.size(), pattern.size() + 1);
    QVERIFY(!placements.at(0).elementCentreLine);
    for (int i = 1; i <= pattern.size(); ++i) {
        const bool front = pattern.at(i - 1) == 'F';
        QCOMPARE(placements.at(i).elementCentreLine, front);
        QCOMPARE(elementAt(*system, i).GetAngle(), 0.0);
        if (i >= 2) {
            const bool turned = pattern.at(i - 1) != pattern.at(i - 2);
            QVERIFY2(std::abs(std::abs(relativeTurn(*system, i)) - (turned ? 180.0 : 0.0)) < 1e-6,
                qPrintable(QString::number(i)));
        }
    }
}

// Given values replace the project's record.
void TestArrayModels::gradientGivenQuantity()
{
    auto system = make(ZynSystemObject::Gradient, { "HARL-TAMSIN-420 (420 forward)", "420-SUBRA" });
    system->GetLoudSpeakerArray()->GetElements()[1].SetCenterLine(false);
    auto* record = dynamic_cast<ZynGradientLoudSpeakerArray*>(system->GetLoudSpeakerArray());
    record->SetQuantity("5");
    system->BuildGradientArray(true, 3, true);
    QCOMPARE(system->ElementPlacements().size(), 4);
    QVERIFY(!system->ElementPlacements().at(1).elementCentreLine);
    QVERIFY(system->ElementPlacements().at(2).elementCentreLine);
    QVERIFY(!system->ElementPlacements().at(3).elementCentreLine);
}

// Element 1 names the subwoofer: without it nothing is built.
void TestArrayModels::gradientNeedsASubwoofer()
{
    auto system = make(ZynSystemObject::Gradient, { "HARL-TAMSIN-420 (420 forward)" });
    dynamic_cast<ZynGradientLoudSpeakerArray*>(system->GetLoudSpeakerArray())->SetQuantity("4");
    system->BuildArrayModel();
    QVERIFY(!system->GetArrayElements());
    QVERIFY(system->ElementPlacements().isEmpty());
}

// The grid comes from the subwoofer model, not from element 0.
void TestArrayModels::gradientGridOfSubwoofer()
{
    auto system = make(ZynSystemObject::Gradient, { "HARL-TAMSIN-420 (420 forward)", "280-KRV" });
    system->BuildGradientArray(true, 2, false);
    QVERIFY(system->GetArrayElements());
    QCOMPARE(system->ElementPlacements().size(), 3);
    QCOMPARE(elementAt(*system, 0).GetName(), QString("VRAK-280"));
    QCOMPARE(elementAt(*system, 1).GetName(), QString("280-KRV"));
}

void TestArrayModels::quantityText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("number") << "12" << 12;
    QTest::newRow("suffix") << "x 07" << 7;
    QTest::newRow("letter last") << "12a" << 0;
    QTest::newRow("sign before the digits") << "Quantity -5" << 5;
    QTest::newRow("too long for a number") << "99999999999" << 999999999;
    QTest::newRow("empty") << "" << 0;
}

void TestArrayModels::quantityText()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(ZynGradientLoudSpeakerArray::QuantityFromText(text), value);
}

// From reference 1: the list holds elements 1, 2, 0; element 2 turns by its
// splay against element 1; element 0 hangs on a second chain that starts
// with the reference's turn reversed.
void TestArrayModels::pointSourceOrder()
{
    const QList<double> splay { -3, 2, 5 };
    auto system = make(ZynSystemObject::PointSource, { "Box", "Box", "Box" }, splay, 1);
    system->BuildArrayModel();
    QVERIFY(system->GetArrayElements());
    QCOMPARE(placementIndexes(*system), (QList<int> { 1, 2, 0 }));
    QCOMPARE(system->GetArrayElements()->GetReferenceIndex(), 1);
    TARVEK_COMPARE_NEAR(relativeTurn(*system, 1), 5.0, 1e-6);
    QCOMPARE(elementAt(*system, 1).GetAngle(), -5.0);
    QCOMPARE(elementAt(*system, 2).GetAngle(), -3.0);

    vtkNew<vtkTransform> expected;
    expected->RotateZ(-2.0);
    expected->Scale(0.001, 0.001, 0.001);
    expected->Translate(m_points.value("LAP-FLT").data());
    expected->RotateZ(-3.0);
    const ZynPoint3 q = m_points.value("LAP-FRT");
    expected->Translate(-q[0], -q[1], -q[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(expected, system->ElementPlacements().at(2).transform));
    // Reference points follow the element vector.
    QCOMPARE(system->GetReferencePoints().size(), 3);
}

// Anchored between two elements the reference's own turn is taken back for
// the next element, and the backward chain starts turned by +s_ref.
void TestArrayModels::pointSourceBetweenElements()
{
    auto system = make(ZynSystemObject::PointSource, { "Box", "Box", "Box" }, { 4, 2, 5 }, 1,
        ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT);
    system->BuildArrayModel();
    QCOMPARE(elementAt(*system, 1).GetAngle(), -5.0 + 2.0);
    vtkNew<vtkTransform> expected;
    expected->RotateZ(2.0);
    expected->Scale(0.001, 0.001, 0.001);
    expected->Translate(m_points.value("LAP-RLT").data());
    expected->RotateZ(4.0);
    const ZynPoint3 q = m_points.value("LAP-RRT");
    expected->Translate(-q[0], -q[1], -q[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(expected, system->ElementPlacements().at(2).transform));
}

void TestArrayModels::pointSourcePivots_data()
{
    QTest::addColumn<double>("s1");
    QTest::addColumn<QString>("pivot");
    QTest::addColumn<QString>("handOn");
    QTest::newRow("positive") << 2.0 << "LAP-FLT"
                              << "LAP-FRT";
    QTest::newRow("zero") << 0.0 << "LAP-RLT"
                          << "LAP-RRT";
    QTest::newRow("negative") << -2.0 << "LAP-RLT"
                              << "LAP-RRT";
}

// The pivot of the element after the reference rests on the reference's
// hand-on point.
void TestArrayModels::pointSourcePivots()
{
    QFETCH(double, s1);
    QFETCH(QString, pivot);
    QFETCH(QString, handOn);
    auto system = make(ZynSystemObject::PointSource, { "Box", "Box" }, { 0.0, s1 }, 0);
    system->BuildArrayModel();
    TARVEK_VERIFY_NEAR(Same(point5(*system, 0), m_points.value(handOn)));
    const ZynPoint3 a = Place(system->ElementPlacements().at(1).transform, m_points.value(pivot));
    const ZynPoint3 b = Place(system->ElementPlacements().at(0).transform, m_points.value(handOn));
    TARVEK_VERIFY_NEAR(Near(a.data(), b.data()));
}

// A reference without mechanical data has an 850.9 mm centre line; an
// index past the end keeps the old model; "none chosen" builds from element 0.
void TestArrayModels::pointSourceReference()
{
    auto bare = make(ZynSystemObject::PointSource, { "Bare", "Box" }, {}, 0);
    bare->BuildArrayModel();
    QCOMPARE(bare->ElementPlacements().at(0).rearPoint[0], -850.9);

    auto system = make(ZynSystemObject::PointSource, { "Box", "Box", "Box" }, { 0, 1, 2 });
    system->BuildArrayModel();
    QCOMPARE(placementIndexes(*system), (QList<int> { 0, 1, 2 }));
    const ZynArrayElementList* list = system->GetArrayElements();
    system->BuildPointSourceArray(3);
    system->BuildPointSourceArray(-1);
    QCOMPARE(system->GetArrayElements(), list);
    QCOMPARE(placementIndexes(*system), (QList<int> { 0, 1, 2 }));
}

// A plate at the reference with a plate after it: the second plate is
// meshed twice, moved across the plate's cluster offset.
void TestArrayModels::nPointSourcePlateMeshedTwice()
{
    auto system
        = make(ZynSystemObject::NPointSource, { "GROL50-K7", "Box", "GROL50-K7", "Box" }, { 0, 0, 6, 0 }, 0);
    system->BuildArrayModel();
    QVERIFY(system->GetArrayElements());
    QCOMPARE(system->GetArrayElements()->GetElementCount(), 5);
    QCOMPARE(placementIndexes(*system), (QList<int> { 0, 1, 2, 3 }));
    auto* data = vtkPolyData::SafeDownCast(system->GetOutputData());
    QVERIFY(data);
    QCOMPARE(int(data->GetNumberOfPoints()), 5 * BoxPoints);
    // Meshes in build order: plate, box, the plate's two passes, box.
    const double rr2 = m_points.value("CRP-RR2")[2];
    for (int k = 0; k < BoxPoints; ++k) {
        double first[3], second[3];
        data->GetPoint(2 * BoxPoints + k, first);
        data->GetPoint(3 * BoxPoints + k, second);
        const double shift = std::sqrt(vtkMath::Distance2BetweenPoints(first, second));
        QVERIFY2(std::abs(shift - 0.001 * std::abs(2.0 * rr2 + 566.674)) < 1e-6,
            qPrintable(QString::number(shift)));
    }
    // The plate reference lowers the array by 14.2 mm.
    const ZynPoint3 origin {};
    const ZynPoint3 lowered { 0, 0, -0.0142 };
    TARVEK_VERIFY_NEAR(
        Near(Place(system->ElementPlacements().at(0).transform, origin).data(), lowered.data()));
}

void TestArrayModels::nPointSourceReference_data()
{
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("element");
    QTest::newRow("loudspeaker 0") << 0 << 0;
    QTest::newRow("first entry") << -1 << 0;
}

void TestArrayModels::nPointSourceReference()
{
    QFETCH(int, reference);
    QFETCH(int, element);
    auto system
        = make(ZynSystemObject::NPointSource, { "FENK-K7", "Box", "GROL50-K7", "Box" }, {}, reference);
    system->BuildArrayModel();
    QVERIFY(system->GetArrayElements());
    QCOMPARE(system->ElementPlacements().at(0).elementIndex, element);
}

void TestArrayModels::nPointSourceRefusals_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<int>("reference");
    QTest::newRow("no constraints") << QStringList { "Box", "GROL50-K7", "Unrigged", "GROL50-K7", "Box" }
                                    << 1;
    QTest::newRow("reference past the end") << QStringList { "Box", "GROL50-K7", "Box" } << 2;
    // Under a top bracket the chain hangs from the bracket only: a later
    // reference would place the bracket by other rules than loudspeaker 0.
    QTest::newRow("under a bracket, loudspeaker 1")
        << QStringList { "FENK-K7", "Box", "GROL50-K7", "Box" } << 1;
    QTest::newRow("under a bracket, loudspeaker 2")
        << QStringList { "FENK-K7", "Box", "GROL50-K7", "Box", "GROL50-K7", "Box" } << 2;
}

// Refused before anything is read outside the vector; the old model stays.
void TestArrayModels::nPointSourceRefusals()
{
    QFETCH(QStringList, models);
    QFETCH(int, reference);
    auto system = make(ZynSystemObject::NPointSource, models, {}, 0);
    system->BuildArrayModel();
    const ZynArrayElementList* list = system->GetArrayElements();
    QVERIFY(list);
    const int placements = system->ElementPlacements().size();
    system->GetLoudSpeakerArray()->GetAnchor()->SetReferenceIndex(reference);
    system->BuildArrayModel();
    QCOMPARE(system->GetArrayElements(), list);
    QCOMPARE(system->ElementPlacements().size(), placements);
}

// The reference element gives the chain its data and turn: the forward
// chain hangs from its hinge, the backward chain starts from it, and the
// elements before it keep their stored angles, those after it the shown ones.
void TestArrayModels::nPointSourceHangsFromItsReference()
{
    const QList<double> s { 0, 4, 3, 6, 0 };
    auto system
        = make(ZynSystemObject::NPointSource, { "Box", "GROL50-K7", "Offset Box", "GROL50-K7", "Box" }, s, 1);
    system->BuildArrayModel();
    QVERIFY(system->GetArrayElements());
    QCOMPARE(placementIndexes(*system), (QList<int> { 2, 3, 4, 1, 0 }));
    QCOMPARE(elementAt(*system, 0).GetName(), QStringLiteral("Offset Box"));
    // Two loudspeakers after it, one before: the second rear hinge.
    const ZynPoint3 handOn = m_offsetPoints.value("LRP-RC-RP2");
    TARVEK_VERIFY_NEAR(Same(point5(*system, 0), handOn));

    vtkNew<vtkTransform> reference;
    reference->RotateZ(-s[2]);
    reference->Scale(0.001, 0.001, 0.001);
    TARVEK_VERIFY_NEAR(SameMatrix(reference, system->ElementPlacements().at(0).transform));

    // Forward: the plate after it turns by half its angle on its rear left cluster point.
    vtkNew<vtkTransform> forward;
    forward->DeepCopy(reference);
    forward->Translate(handOn.data());
    forward->RotateZ(s[3] / 2.0);
    const ZynPoint3 rl2 = m_points.value("CRP-RL2");
    forward->Translate(-rl2[0], -rl2[1], rl2[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(forward, system->ElementPlacements().at(1).transform));

    // Backward: from the reference's first rear hinge, the plate before it
    // turned back by half its angle.
    vtkNew<vtkTransform> backward;
    backward->DeepCopy(reference);
    backward->Translate(m_offsetPoints.value("LRP-RC-RP1").data());
    backward->RotateZ(-s[1] / 2.0);
    const ZynPoint3 rr2 = m_points.value("CRP-RR2");
    backward->Translate(-rr2[0], -rr2[1], rr2[2]);
    TARVEK_VERIFY_NEAR(SameMatrix(backward, system->ElementPlacements().at(3).transform));

    // Angles: the forward plate -s, the backward plate s (both passes).
    QCOMPARE(elementAt(*system, 1).GetAngle(), -s[3]);
    const int count = system->GetArrayElements()->GetElementCount();
    QCOMPARE(elementAt(*system, count - 2).GetAngle(), s[1]);
}

void TestArrayModels::nPointSourceReferenceInside_data()
{
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<int>("reference");
    QTest::addColumn<int>("element");
    const QString b = QStringLiteral("Box"), p = QStringLiteral("GROL50-K7");
    QTest::newRow("six elements, last loudspeaker") << QStringList { b, p, b, p, b, b } << 3 << 5;
    QTest::newRow("seven alternating, loudspeaker 1") << QStringList { b, p, b, p, b, p, b } << 1 << 2;
    QTest::newRow("seven alternating, loudspeaker 2") << QStringList { b, p, b, p, b, p, b } << 2 << 4;
    QTest::newRow("three loudspeakers, the middle one") << QStringList { b, b, b } << 1 << 1;
}

// Any loudspeaker of the array can be the reference: the chains then place
// every element once, starting with the reference.
void TestArrayModels::nPointSourceReferenceInside()
{
    QFETCH(QStringList, models);
    QFETCH(int, reference);
    QFETCH(int, element);
    auto system = make(ZynSystemObject::NPointSource, models, {}, reference);
    system->BuildArrayModel();
    QVERIFY(system->GetArrayElements());
    QList<int> indexes = placementIndexes(*system);
    QCOMPARE(indexes.value(0), element);
    std::sort(indexes.begin(), indexes.end());
    QList<int> all;
    for (int i = 0; i < models.size(); ++i)
        all << i;
    QCOMPARE(indexes, all);
}

QTEST_MAIN(TestArrayModels)
#include "tst_arraymodels.moc"
