// Rigging calculator against in-memory physical data and a small rigging table.
#include "model/rigging/PullBackAngleSolver.h"
#include "model/rigging/ZynLinkForces.h"
#include "model/rigging/ZynPullBackStatus.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/rigging/ZynRiggingCalculator.h"
#include "model/rigging/ZynRiggingSources.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "common/ZynUnitManager.h"

#include "tests/support/NearCompare.h"
#include "tests/support/UnitDefaults.h"

#include <QtTest>

#include <vtkCubeSource.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

#include <cmath>
#include <map>
#include <memory>

namespace {

// The delimiter T is needed because names such as "HARL-TAMSIN (Ground Stack)" contain a closing
// parenthesis followed by a quote, which would end a plain raw string. Classes with 1000 for
// references 12 to 16 give capacities that the tests calculate with: 1000 becomes 4448.22 N, the
// value of 1000 pound-force. The two classes with 1e7 have link capacities far above any load used
// here, so in quillPickUpChoices the pick-up limits decide the state.
const char* kTable = R"T(# Fixture

## Registry

| Product name | Class |
|---|---|
| "HARL-Sorrel rearward" | `SorrelGridRig` |
| "HARL-TAMSIN (Ground Stack)" | `TamsinBaseRig` |
| "VRAK-QUILL-Forward" | `QuillGridRig` |
| "Box" | `BoxRig` |
| "TAMSIN" | `TamsinRig` |
| "QUILL-M" | `BoxRig` |
| "VRAK-QUILL-Rearward" | `HeavyGridRig` |
| "Heavy" | `HeavyRig` |
| "PELTO" | `BoxRig` |
| "CADDO" | `BoxRig` |
| "RearBox" | `RearHingeRig` |
| "970-SUBRA rear facing" | `RearLinkRig` |
| "420-SUBRA rear facing" | `RearLinkRig` |
| "HARL-TAMSIN-Rearward" | `PlainGridRig` |
| "HARL-PELTO (310 rearward)" | `PlainGridRig` |

## Test family

| Class | Product name | Kinds | Grid | Rigging flags | Safety references | Current draw |
|---|---|---|---|---|---|---|
| `SorrelGridRig` | "HARL-Sorrel rearward" | F | yes | — | — | 0 / 0 / 0 |
| `TamsinBaseRig` | "HARL-TAMSIN (Ground Stack)" | G | yes | — | — | 0 / 0 / 0 |
| `QuillGridRig` | "VRAK-QUILL-Forward" | F | yes | — | 12=1000, 13=1000, 14=1000, 15=1000, 16=1000 | 0 / 0 / 0 |
| `BoxRig` | "Box", "QUILL-M", "PELTO", "CADDO" | F, G | no | — | 12=1000, 13=1000, 14=1000, 15=1000, 16=1000 | 0 / 0 / 0 |
| `TamsinRig` | "TAMSIN" | G | no | — | — | 0 / 0 / 0 |
| `HeavyGridRig` | "VRAK-QUILL-Rearward" | F | yes | — | 12=1e7, 13=1e7, 14=1e7, 15=1e7, 16=1e7 | 0 / 0 / 0 |
| `HeavyRig` | "Heavy" | F | no | — | 12=1e7, 13=1e7, 14=1e7, 15=1e7, 16=1e7 | 0 / 0 / 0 |
| `RearHingeRig` | "RearBox" | F, G | no | rear hinge | — | 0 / 0 / 0 |
| `RearLinkRig` | "970-SUBRA rear facing", "420-SUBRA rear facing" | F, G | no | rear hinge, rear link | — | 0 / 0 / 0 |
| `PlainGridRig` | "HARL-TAMSIN-Rearward", "HARL-PELTO (310 rearward)" | F | yes | — | — | 0 / 0 / 0 |
)T";

class FakeProject : public ZynRiggingProjectAccess
{
public:
    bool HasActiveProject() const override { return true; }
    // Returns the current array for the one matching kind and null for others. currentKind starts
    // at -1, which matches none of the kinds the tests pass, so a test that sets nothing has no
    // current array.
    ZynSystemLoudSpeakerArray* GetCurrentArray(int kind) const override
    {
        return kind == currentKind ? current : nullptr;
    }
    // The kind is ignored, so one stored array can be calculated as flown, ground stack or
    // gradient under the same name. An unknown name gives null.
    ZynSystemLoudSpeakerArray* GetArray(int, const QString& name) const override
    {
        return arrays.count(name) ? arrays.at(name).get() : nullptr;
    }
    // Derives the facing from the model name alone. One flag per model is appended in order,
    // without clearing the list first, and the result says whether at least one model faces
    // rearward: { "Plain", "530-SUBRA rear facing" } appends false, true and returns true.
    bool GetRearFacingElements(const QStringList& models, QList<bool>& flags) const override
    {
        bool any = false;
        for (const QString& m : models) {
            flags.append(m.contains("rear facing"));
            any = any || flags.last();
        }
        return any;
    }
    // Owns the arrays; `current` merely borrows one of them, so an array must stay in the map
    // while `current` points to it.
    std::map<QString, std::unique_ptr<ZynSystemLoudSpeakerArray>> arrays;
    ZynSystemLoudSpeakerArray* current = nullptr;
    int currentKind = -1;
};

// Physical data and meshes by model name. The getters return pointers into the maps; std::map
// keeps its nodes in place, so adding another model leaves earlier pointers valid, while assigning
// to an existing model changes the record behind them.
class FakeData : public ZynRiggingDataSource
{
public:
    const ZynSpeakerPhysicalData* GetPhysicalData(const QString& model) const override
    {
        return data.count(model) ? &data.at(model) : nullptr;
    }
    // The map's smart pointer keeps the mesh alive; the caller gets a plain pointer without a
    // reference of its own. A model without a mesh gives null, which is the usual case here, since
    // few tests need extents.
    vtkPolyData* GetMesh(const QString& model) const override
    {
        return meshes.count(model) ? meshes.at(model).Get() : nullptr;
    }
    std::map<QString, ZynSpeakerPhysicalData> data;
    std::map<QString, vtkSmartPointer<vtkPolyData>> meshes;
};

// Every key gets a distinct point so a result shows which key a rule chose.
ZynSpeakerPhysicalData Distinct(const QString& name, double weight)
{
    // Points not listed below, such as GRP_FLM, GRP_FRM and CoG, keep their defaults, so a test
    // that depends on them has to set them itself.
    ZynSpeakerPhysicalData d;
    d.name = name;
    d.Weight = weight;
    // The order fixes the numbers: the n-th key becomes (-n, 0, -2n). LRP_FC_RP1 is (-1, 0, -2),
    // LRP_RCT as the seventh is (-7, 0, -14) and GRP_B_AP4 as the last is (-18, 0, -36). The
    // numbers depend on the key and not on the name, so two models built here have identical
    // points, which rearFacingElements relies on.
    ZynPoint3* keys[] = { &d.LRP_FC_RP1, &d.LRP_FC_RP2, &d.LRP_FCT, &d.LRP_FCB, &d.LRP_MCT, &d.LRP_MCB,
        &d.LRP_RCT, &d.LRP_RCB, &d.LRP_RC_RP1, &d.LRP_DDF_RP1, &d.LRP_DDF_RP2, &d.LRP_DDF_RP3, &d.GRP_T_AP1,
        &d.GRP_T_AP2, &d.GRP_B_AP1, &d.GRP_B_AP2, &d.GRP_B_AP3, &d.GRP_B_AP4 };
    double k = 1.0;
    for (ZynPoint3* p : keys) {
        *p = { -k, 0.0, -2.0 * k };
        k += 1.0;
    }
    return d;
}

// Builds an array from angles as the user sees them. Only tilt and toe of the anchor can be
// chosen; its position stays at the origin.
std::unique_ptr<ZynSystemLoudSpeakerArray> MakeArray(const QString& name, const QStringList& models,
    const QList<double>& shown, double tilt = 0, double toe = 0)
{
    std::vector<ZynLoudSpeakerElement> elements;
    // Elements store the negative of the shown angle, so a shown 5 is stored as -5. value(i)
    // yields 0 when the angle list is shorter than the model list, so missing angles mean a level
    // element.
    for (int i = 0; i < models.size(); ++i)
        elements.emplace_back(models[i], -shown.value(i), false, QString(), QString());
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, "", 0, 0, 0, tilt, toe, 0, false, false, 0, 0);
    return std::make_unique<ZynSystemLoudSpeakerArray>(
        std::move(anchor), std::move(elements), QMap<QString, int>());
}

// Box mesh centred on the origin, in millimetres: Cube(400, 600, 1000) reaches from -200 to 200 in
// x, -300 to 300 in y and -500 to 500 in z. Expected extents and lowest points in the tests follow
// from these halves.
vtkSmartPointer<vtkPolyData> Cube(double x, double y, double z)
{
    auto cube = vtkSmartPointer<vtkCubeSource>::New();
    cube->SetXLength(x);
    cube->SetYLength(y);
    cube->SetZLength(z);
    // A VTK source builds its geometry when the pipeline runs; without this call the output would
    // still be empty.
    cube->Update();
    // The smart pointer takes its own reference, so the mesh outlives the cube source, which is
    // released on return.
    vtkSmartPointer<vtkPolyData> out = cube->GetOutput();
    return out;
}

// Exact comparison without a tolerance. It suits hinge rules, which are expected to hand back a
// stored key, or one computed with the same arithmetic as in Key().
bool Same(const ZynPoint3& a, const ZynPoint3& b)
{
    return a == b;
}

// The point of a record that a rule names; "zero" is (0, 0, 0), and the two
// mirrored forms are those of the rearward rules.
ZynPoint3 Key(const ZynSpeakerPhysicalData& d, const QString& key)
{
    // A mirrored x is measured from the other end of the cabinet. With Depth 500 and LRP_RC_RP1 at
    // (-9, 0, -18), "LRP-RC-RP1 mirrored" is x = -500 + 9 = -491 with y and z unchanged.
    const std::map<QString, ZynPoint3> points { { "LRP-FC-RP1", d.LRP_FC_RP1 },
        { "LRP-FC-RP2", d.LRP_FC_RP2 }, { "LRP-FCT", d.LRP_FCT }, { "LRP-RCT", d.LRP_RCT },
        { "LRP-RC-RP1", d.LRP_RC_RP1 }, { "LRP-DDF-RP1", d.LRP_DDF_RP1 }, { "LRP-DDF-RP2", d.LRP_DDF_RP2 },
        { "LRP-DDF-RP3", d.LRP_DDF_RP3 }, { "GRP-T-AP1", d.GRP_T_AP1 }, { "GRP-B-AP1", d.GRP_B_AP1 },
        { "GRP-B-AP2", d.GRP_B_AP2 }, { "GRP-B-AP4", d.GRP_B_AP4 }, { "GRP-FRM", d.GRP_FRM },
        { "GRP-RRM", d.GRP_RRM }, { "GRP-FOSB-AP1", d.GRP_FOSB_AP1 }, { "zero", { 0, 0, 0 } },
        { "LRP-RC-RP1 mirrored", { -d.Depth - d.LRP_RC_RP1[0], d.LRP_RC_RP1[1], d.LRP_RC_RP1[2] } },
        { "GRP-B-AP4 mirrored", { -d.Depth - d.GRP_B_AP1[0], d.GRP_B_AP4[1], d.GRP_B_AP4[2] } } };
    // at() throws for a name that is not in the map, so a misspelled key in a data row stops the
    // test instead of being compared with (0, 0, 0).
    return points.at(key);
}

// The forward grid of the flown cases, "VRAK-QUILL-Forward", of `weight`
// kilograms: its rear pick-up 1000 mm behind the front one at `front`.
ZynSpeakerPhysicalData ForwardGrid(double weight = 0, const ZynPoint3& front = {})
{
    // Only the two upper pick-ups, the name and the weight are set. With the default front at the
    // origin the rear pick-up is at x = -1000; with a front of (10, 0, 5) it is at (-990, 0, 5).
    // The box hangs from the grid's lower points, which stay at their defaults unless the test
    // sets them.
    ZynSpeakerPhysicalData grid;
    grid.name = "VRAK-QUILL-Forward";
    grid.Weight = weight;
    grid.GRP_FLM = front;
    grid.GRP_RLM = { front[0] - 1000, front[1], front[2] };
    return grid;
}

} // namespace

// Each test builds its own FakeProject and FakeData and hands them to a calculator. They are
// declared before the calculator and so outlive it, and the calculator reads them at call time:
// elementPoints adds the "Box" record after constructing it. What the tests share is static: the
// constraints registry, the current units and the log settings.
class TestRiggingCalculator : public QObject
{
    Q_OBJECT

private slots:
    // The table must be handed to the registry before Initialize() reads it, and both must happen
    // before a test asks for the rules of a product. If the final check fails, Qt Test runs none
    // of the test functions, so a table that can't be read shows up here once and not as many
    // unrelated failures.
    void initTestCase()
    {
        ZynMachineKey::setKeyForTesting("test");
        ZynRigConstraintsRegistry::ResetForTesting(QString::fromUtf8(kTable));
        ZynRigConstraintsRegistry::Initialize();
        QVERIFY(ZynRigConstraintsRegistry::GetRigConstraints("Box"));
    }

    // Runs before every test function and every data row. The distance unit is shared static state
    // and several tests change it, elementPoints even twice, so without the reset a result would
    // depend on which test ran before.
    void init() { tarvek::test::resetUnits(); }

    // Checks the angles at which a hinge rule changes from one key to another, with a value on
    // either side of each limit. The ground-stack base and lower hinges must change together,
    // since they are the two halves of one joint.
    void hingeTable()
    {
        FakeProject project;
        FakeData data;
        for (const char* n : { "HARL-TAMSIN (Ground Stack)", "TAMSIN", "HARL-Sorrel rearward", "Sorrel",
                 "Box", "VRAK-QUILL-Forward" })
            data.data[n] = Distinct(n, 10);
        ZynRiggingCalculator calc(project, data);
        const ZynSpeakerPhysicalData& base = data.data["HARL-TAMSIN (Ground Stack)"];
        const ZynSpeakerPhysicalData& tamsin = data.data["TAMSIN"];
        const QStringList ground { "HARL-TAMSIN (Ground Stack)", "TAMSIN" };
        ZynPoint3 mid;
        // With 8 degrees the stack stands on the rear pair, GRP_T_AP2 and LRP_RCB; with 7 it
        // stands on the front pair, GRP_T_AP1 and LRP_FCB. The limit therefore lies above 7 and
        // not above 8.
        QVERIFY(Same(calc.GetGroundStackBaseHinge(ground, { 0, 8 }), base.GRP_T_AP2));
        QVERIFY(Same(calc.GetGroundStackLowerHinge(ground, { 0, 8 }, 1, mid), tamsin.LRP_RCB));
        QVERIFY(Same(calc.GetGroundStackBaseHinge(ground, { 0, 7 }), base.GRP_T_AP1));
        QVERIFY(Same(calc.GetGroundStackLowerHinge(ground, { 0, 7 }, 1, mid), tamsin.LRP_FCB));

        const ZynSpeakerPhysicalData& sorrelGrid = data.data["HARL-Sorrel rearward"];
        const QStringList sorrel { "HARL-Sorrel rearward", "Sorrel" };
        // -6 selects GRP_B_AP4 and -5 still selects GRP_B_AP3, so the boundary value 5 belongs to
        // the smaller angles.
        QVERIFY(Same(calc.GetFlownGridHinge(sorrel, { 0, -6 }), sorrelGrid.GRP_B_AP4));
        QVERIFY(Same(calc.GetFlownGridHinge(sorrel, { 0, -5 }), sorrelGrid.GRP_B_AP3));

        const ZynSpeakerPhysicalData& box = data.data["Box"];
        const QStringList inner { "Box", "VRAK-QUILL-Forward", "Box" };
        // The two calls must stay in this order: the lower-hinge call for element 1 leaves a state
        // in the calculator that the upper-hinge call for element 2 then uses. Under such an inner
        // grid the key changes between -5 and -5.5.
        auto afterGrid = [&](double a) {
            calc.GetFlownLowerHinge(inner, { 0, 0, a }, 1); // a grid inside the array sets the transition
            return calc.GetFlownUpperHinge(inner, { 0, 0, a }, 2, mid);
        };
        QVERIFY(Same(afterGrid(-5.5), box.LRP_FC_RP2));
        QVERIFY(Same(afterGrid(-5), box.LRP_FC_RP1));
        const QStringList plain { "Box", "Box" };
        // Below an ordinary box the same change from LRP_FC_RP1 to LRP_FC_RP2 comes later, between
        // -10 and -10.5. The value -10 itself still gives LRP_FC_RP1.
        QVERIFY(Same(calc.GetFlownUpperHinge(plain, { 0, -10.5 }, 1, mid), box.LRP_FC_RP2));
        QVERIFY(Same(calc.GetFlownUpperHinge(plain, { 0, -10 }, 1, mid), box.LRP_FC_RP1));
    }

    // The hinge rules of the subwoofer, PELTO and CADDO products, the rear-link
    // branch and the ground-stack upper hinge. Each row calls the rule as the
    // element placement does (the hinge below element i - 1 first).
    void hingeRules_data()
    {
        // The columns are the rule to call, the chain of models, the angle of each model, the
        // element asked about, the data version of that element's record and the name of the
        // expected point as Key() knows it.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QStringList>("models");
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("key");
        // Three zeros serve the two-model rows too; the third is then surplus.
        const QList<double> level { 0, 0, 0 };
        auto row = [&](const char* name, const char* rule, const QStringList& models,
                       const QList<double>& angles, int i, int version, const char* key) {
            QTest::newRow(name) << QString(rule) << models << angles << i << version << QString(key);
        };
        // Ground stack, the point of element i on which element i + 1 stands.
        row("ground: grid", "groundUpper", { "Box", "HARL-TAMSIN (Ground Stack)" }, level, 1, 1, "GRP-T-AP1");
        // With no element above it the answer depends on the element's own class: BoxRig gives
        // LRP-FCT, and RearHingeRig with its rear hinge flag gives LRP-RCT. In the next row an
        // ordinary box gives LRP-RCT as well, because the element above it has the flag.
        row("ground: last box", "groundUpper", { "Box", "Box" }, level, 1, 1, "LRP-FCT");
        row("ground: last rear-hinge box", "groundUpper", { "Box", "RearBox" }, level, 1, 1, "LRP-RCT");
        row("ground: under a rear hinge", "groundUpper", { "Box", "Box", "RearBox" }, level, 1, 1, "LRP-RCT");
        // Both rear-facing names belong to RearLinkRig, so the different results come from the
        // product name and not from the rigging class. For the 970 the data version matters too:
        // version 1 uses the mirrored rear point, version 2 the same LRP-FC-RP1 as the 420.
        row("ground: 420 rear facing under a rear hinge", "groundUpper",
            { "Box", "420-SUBRA rear facing", "RearBox" }, level, 1, 1, "LRP-FC-RP1");
        row("ground: 970 rear facing under a rear hinge", "groundUpper",
            { "Box", "970-SUBRA rear facing", "RearBox" }, level, 1, 1, "LRP-RC-RP1 mirrored");
        row("ground: 970 rear facing, version 2", "groundUpper",
            { "Box", "970-SUBRA rear facing", "RearBox" }, level, 1, 2, "LRP-FC-RP1");
        // The angle that counts is that of the TAMSIN above, element 2, and not that of the
        // element asked about. Exactly 10 still gives LRP-FC-RP1; 10.5 gives LRP-FC-RP2.
        row("ground: under TAMSIN above 10", "groundUpper", { "Box", "Box", "TAMSIN" }, { 0, 0, 10.5 }, 1, 1,
            "LRP-FC-RP2");
        row("ground: under TAMSIN at 10", "groundUpper", { "Box", "Box", "TAMSIN" }, { 0, 0, 10 }, 1, 1,
            "LRP-FC-RP1");
        // "310-SUBRA" has no entry in kTable, so this pair also covers a model without rig
        // constraints. Which of its points is used depends on the element above: the rear one
        // under a box, the front one under CADDO.
        row("ground: 310 under a box", "groundUpper", { "Box", "310-SUBRA", "Box" }, level, 1, 1, "LRP-RCT");
        row("ground: 310 under CADDO", "groundUpper", { "Box", "310-SUBRA", "CADDO" }, level, 1, 1,
            "LRP-FCT");
        row("ground: under a grid", "groundUpper", { "Box", "RearBox", "HARL-TAMSIN (Ground Stack)" }, level,
            1, 1, "LRP-RCT");
        // Flown, the point of element i that hangs from element i - 1.
        row("flown: 970 rear facing, rear link", "flownUpper", { "Box", "970-SUBRA rear facing" }, level, 1,
            1, "LRP-RC-RP1 mirrored");
        // Same link as the row before; only the record's version differs, which exchanges the
        // mirrored rear point for LRP-FC-RP1.
        row("flown: 970 rear facing, rear link, version 2", "flownUpper", { "Box", "970-SUBRA rear facing" },
            level, 1, 2, "LRP-FC-RP1");
        row("flown: 420 rear facing", "flownUpper", { "Box", "420-SUBRA rear facing" }, level, 1, 1,
            "LRP-FC-RP1");
        // Directly under a grid the rear point is expected as stored, (-9, 0, -18), while under a
        // box it is mirrored to x = -491.
        row("flown: rear link under a grid", "flownUpper",
            { "Box", "VRAK-QUILL-Forward", "970-SUBRA rear facing" }, level, 2, 1, "LRP-RC-RP1");
        row("flown: PELTO under its grid", "flownUpper", { "HARL-PELTO forward", "PELTO" }, { 0, -2.5 }, 1, 1,
            "LRP-FCT");
        // For the first box, PELTO moves to the rear point at -2.5 while at 0 it stays at the
        // front. CADDO at -5 keeps the front point, so the two products can't share one limit.
        row("flown: PELTO first, -2.5", "flownUpper", { "Box", "PELTO" }, { 0, -2.5 }, 1, 1, "LRP-RCT");
        row("flown: CADDO first, -5", "flownUpper", { "Box", "CADDO" }, { 0, -5 }, 1, 1, "LRP-FCT");
        row("flown: PELTO first, 0", "flownUpper", { "Box", "PELTO" }, { 0, 0 }, 1, 1, "LRP-FCT");
        row("flown: CADDO lower down", "flownUpper", { "Box", "Box", "CADDO" }, { 0, 0, -7.5 }, 2, 1,
            "LRP-FCT");
        // Under this 310 the change for PELTO lies between -4 and -5, and -5 itself already gives
        // the rear point. The model above is chosen by the "(CADDO Forward)" part of its name.
        row("flown: PELTO under a CADDO-forward 310, -4", "flownUpper",
            { "Box", "310-SUBRA front facing (CADDO Forward)", "PELTO" }, { 0, 0, -4 }, 2, 1, "LRP-FCT");
        row("flown: PELTO under a CADDO-forward 310, -5", "flownUpper",
            { "Box", "310-SUBRA front facing (CADDO Forward)", "PELTO" }, { 0, 0, -5 }, 2, 1, "LRP-RCT");
        // Front facing hangs from LRP-RCT and rear facing from LRP-FCT, because turning the
        // cabinet swaps which end is ahead.
        row("flown: 310 front facing", "flownUpper", { "Box", "Box", "310-SUBRA front facing" }, level, 2, 1,
            "LRP-RCT");
        row("flown: 310 rear facing", "flownUpper", { "Box", "Box", "310-SUBRA rear facing" }, level, 2, 1,
            "LRP-FCT");
        row("flown: middle slot under the 310 grid", "flownUpper",
            { "HARL-PELTO (310 rearward)", "310-SUBRA front facing, middle slot" }, level, 1, 1, "LRP-FCT");
        // Flown, the point of element i from which element i + 1 hangs.
        row("flown lower: 310 front facing", "flownLower", { "Box", "310-SUBRA front facing", "Box" }, level,
            1, 1, "LRP-DDF-RP3");
        // Counterpart of the front-facing row: turning the 310 moves the lower point from
        // LRP-DDF-RP3 to LRP-DDF-RP1.
        row("flown lower: 310 rear facing", "flownLower", { "Box", "310-SUBRA rear facing", "Box" }, level, 1,
            1, "LRP-DDF-RP1");
        // Over PELTO the angle of the element below selects the point, with the same limit as in
        // the upper-hinge rows above: -4 gives LRP-DDF-RP1 and -5 gives LRP-DDF-RP2. The two
        // halves of this joint must change at the same angle.
        row("flown lower: 310 over PELTO, -4", "flownLower", { "Box", "310-SUBRA front facing", "PELTO" },
            { 0, 0, -4 }, 1, 1, "LRP-DDF-RP1");
        row("flown lower: 310 over PELTO, -5", "flownLower", { "Box", "310-SUBRA front facing", "PELTO" },
            { 0, 0, -5 }, 1, 1, "LRP-DDF-RP2");
        row("flown lower: CADDO over PELTO", "flownLower", { "Box", "CADDO", "PELTO" }, level, 1, 1,
            "LRP-DDF-RP1");
        // The grid's point from which element 1 hangs.
        row("grid: 310 rearward over the middle slot", "flownGrid",
            { "HARL-PELTO (310 rearward)", "310-SUBRA front facing, middle slot" }, level, 0, 1, "zero");
        row("grid: 310 rearward over a 310", "flownGrid",
            { "HARL-PELTO (310 rearward)", "310-SUBRA front facing" }, level, 0, 1, "GRP-B-AP4 mirrored");
    }

    // Runs one row: every model gets a record with numbered points, the rule is called and its
    // point is compared with the named key of the indexed model.
    void hingeRules()
    {
        QFETCH(QString, rule);
        QFETCH(QStringList, models);
        QFETCH(QList<double>, angles);
        QFETCH(int, index);
        QFETCH(int, version);
        QFETCH(QString, key);
        FakeProject project;
        FakeData data;
        for (const QString& model : models) {
            data.data[model] = Distinct(model, 10);
            // Only the mirrored keys use Depth. 500 is far larger than the key numbers 1 to 18, so
            // a mirrored result can't be mistaken for a plain one.
            data.data[model].Depth = 500;
        }
        // Records are stored by model name, so the version applies to each element of that name.
        // In the version 2 rows the name occurs once, and the neighbours keep their default
        // version.
        data.data[models[index]].version = version;
        ZynRiggingCalculator calc(project, data);
        ZynPoint3 mid;
        ZynPoint3 point;
        if (rule == "groundUpper") {
            point = calc.GetGroundStackUpperHinge(models, angles, index);
        } else if (rule == "flownLower") {
            point = calc.GetFlownLowerHinge(models, angles, index);
        } else if (rule == "flownGrid") {
            point = calc.GetFlownGridHinge(models, angles);
        } else {
            // The returned point is dropped; the call is made for the state it leaves behind for
            // the upper-hinge rule. Element 1 hangs from element 0, whose lower point comes from
            // the grid rule, and later elements hang from an ordinary lower hinge.
            if (index == 1)
                calc.GetFlownGridHinge(models, angles);
            else
                calc.GetFlownLowerHinge(models, angles, index - 1);
            point = calc.GetFlownUpperHinge(models, angles, index, mid);
        }
        // Taken from the record after Depth and version have been set, since the mirrored keys
        // depend on Depth.
        const ZynPoint3 expected = Key(data.data[models[index]], key);
        // The message prints the point that came back, which identifies the rule that ran: (-7, 0,
        // -14), for example, is LRP-RCT.
        QVERIFY2(Same(point, expected),
            qPrintable(QString("(%1, %2, %3)").arg(point[0]).arg(point[1]).arg(point[2])));
    }

    // Version 1 reads GRP_FRM and GRP_RRM whatever the grid is called; from version 2 on, the
    // grid's name decides. "zero" is the origin of the grid's own coordinates and not a zero
    // result: measured from GRP_FLM at (10, 0, 5) it is (-10, -5).
    void gridPickUpPoints_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("front");
        QTest::addColumn<QString>("rear");
        QTest::newRow("version 1") << "VRAK-QUILL-Forward" << 1 << "GRP-FRM"
                                   << "GRP-RRM";
        QTest::newRow("forward grid") << "VRAK-QUILL-Forward" << 2 << "GRP-FOSB-AP1"
                                      << "GRP-B-AP1";
        QTest::newRow("rearward grid") << "VRAK-QUILL-Rearward" << 2 << "zero"
                                       << "GRP-B-AP2";
        QTest::newRow("rearward HARL grid") << "HARL-TAMSIN-Rearward" << 2 << "zero"
                                            << "GRP-B-AP4";
        QTest::newRow("grid not named") << "HARL-Sorrel rearward" << 2 << "zero"
                                        << "zero";
    }

    // Bottom points of a lone grid: its pick-up points from a version-2 file.
    void gridPickUpPoints()
    {
        QFETCH(QString, grid);
        QFETCH(int, version);
        QFETCH(QString, front);
        QFETCH(QString, rear);
        FakeProject project;
        FakeData data;
        // Distinct() fills the numbered keys; the four points set next are not among them and
        // would otherwise stay at their defaults.
        ZynSpeakerPhysicalData d = Distinct(grid, 60);
        d.version = version;
        d.GRP_FLM = { 10, 0, 5 };
        d.GRP_FRM = { 10, -300, -40 };
        d.GRP_RRM = { -990, -300, -40 };
        d.GRP_FOSB_AP1 = { -20, 0, -60 };
        data.data[grid] = d;
        ZynRiggingCalculator calc(project, data);
        const double pos[3] = { 0, 0, 0 };
        const double level[3] = { 0, 0, 0 };
        ZynArrayElementPoints out;
        calc.ComputeFlownElements(pos, level, { grid }, { 0 }, out);
        // Results are measured from the front pick-up GRP_FLM and keep x and z, so y of -300 drops
        // out. For version 1 the front is (10 - 10, -40 - 5) = (0, -45) and the rear (-1000, -45);
        // for the forward grid of version 2 the front is (-30, -65) and the rear, GRP-B-AP1 at
        // (-15, 0, -30), is (-25, -35).
        auto relative = [&](const QString& key) {
            const ZynPoint3 p = Key(d, key);
            return QVector2D(float(p[0] - d.GRP_FLM[0]), float(p[2] - d.GRP_FLM[2]));
        };
        QCOMPARE(out.bottomFront.value(0), relative(front));
        QCOMPARE(out.bottomRear.value(0), relative(rear));
    }

    // The pick-ups are at x = 0 and x = -1000. -500 lies between them, 200 is ahead of the front
    // one and -1300 behind the rear one. Status 1 and 2 both mean a centre of gravity between the
    // pick-ups, for flown and ground stack.
    void loads_data()
    {
        QTest::addColumn<double>("cogX");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("status");
        QTest::newRow("between") << -500.0 << 0 << 1;
        QTest::newRow("ground stack") << -500.0 << 1 << 2;
        QTest::newRow("ahead of front") << 200.0 << 0 << 4;
        QTest::newRow("behind rear") << -1300.0 << 0 << 3;
    }

    void loads()
    {
        QFETCH(double, cogX);
        QFETCH(int, kind);
        QFETCH(int, status);
        FakeProject project;
        FakeData data;
        // The grid has no weight, so the centre of gravity of the whole array is that of the box.
        ZynSpeakerPhysicalData grid = ForwardGrid();
        ZynSpeakerPhysicalData box;
        box.name = "Box";
        box.Weight = 50;
        box.CoG = { cogX, 0, -300 };
        data.data["VRAK-QUILL-Forward"] = grid;
        data.data["Box"] = box;
        project.arrays["A"] = MakeArray("A", { "VRAK-QUILL-Forward", "Box" }, { 0, 0 });
        ZynRiggingCalculator calc(project, data);
        double x = 0, y = 0, z = 0, rear = 0, front = 0;
        int st = 0;
        calc.CalculateArrayElements("A", kind, x, y, z, st, rear, front, false, false);
        QCOMPARE(st, status);
        TARVEK_COMPARE_NEAR(x, cogX * 0.001, 1e-9);
        // With 50 kg in the middle of the 1000 mm base each side carries 50 * 500 / 1000 = 25.
        // Outside the pick-ups only the status and the position are checked.
        if (status <= 2) {
            TARVEK_COMPARE_NEAR(rear, 25.0, 1e-9);
            TARVEK_COMPARE_NEAR(front, 25.0, 1e-9);
        }
        // A first model without physical data: NaN loads, status kept.
        project.arrays["B"] = MakeArray("B", { "Missing", "Box" }, { 0, 0 });
        // 7 is not a status the rows above expect, so finding it again proves that the call left
        // the status alone.
        st = 7;
        calc.CalculateArrayElements("B", kind, x, y, z, st, rear, front, false, false);
        QVERIFY(std::isnan(rear) && std::isnan(front));
        QCOMPARE(st, 7);
        // Point source writes nothing.
        rear = 1;
        // rear was set to 1 just before, so an unchanged 1 shows that kind 2 returned without
        // writing loads.
        calc.CalculateArrayElements("A", 2, x, y, z, st, rear, front, false, false);
        QCOMPARE(rear, 1.0);
    }

    // Compares one box under three anchors. With the last argument true, a tilt of 10 degrees must
    // leave the centre of gravity where the level anchor puts it; with false, the anchor's toe is
    // applied.
    void anchorOrientation()
    {
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData box;
        box.name = "Box";
        box.Weight = 50;
        box.CoG = { -400, 0, -300 };
        data.data["Box"] = box;
        project.arrays["flat"] = MakeArray("flat", { "Box" }, { 0 }, 0, 0);
        project.arrays["tilted"] = MakeArray("tilted", { "Box" }, { 0 }, 10, 0);
        project.arrays["toed"] = MakeArray("toed", { "Box" }, { 0 }, 0, 90);
        ZynRiggingCalculator calc(project, data);
        double a[3], b[3], c[3], rear, front;
        int st = 0;
        calc.CalculateArrayElements("flat", 0, a[0], a[1], a[2], st, rear, front, false, true);
        calc.CalculateArrayElements("tilted", 0, b[0], b[1], b[2], st, rear, front, false, true);
        for (int k = 0; k < 3; ++k)
            QCOMPARE(a[k], b[k]);
        calc.CalculateArrayElements("toed", 0, c[0], c[1], c[2], st, rear, front, false, false);
        // A toe of 90 degrees turns the x axis onto the y axis, so the level array's x appears as
        // y and x becomes 0. The tolerance is needed because the cosine of 90 degrees isn't
        // exactly 0 in floating point.
        TARVEK_COMPARE_NEAR(c[0], 0, 1e-9);
        TARVEK_COMPARE_NEAR(c[1], a[0], 1e-9);
    }

    // A box without rig constraints still hangs from its bottom front edge.
    void firstBoxWithoutConstraints()
    {
        // "Loose" is missing from kTable, so the registry has no rules for it.
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData loose;
        loose.name = "Loose";
        loose.Weight = 10;
        loose.LAP_FCB = { 0, 0, -300 };
        data.data["Loose"] = loose;
        project.arrays["A"] = MakeArray("A", { "Loose" }, { 0 });
        ZynRiggingCalculator calc(project, data);
        // The 9s are start values that can't be mistaken for a result. The box is moved so that
        // LAP_FCB at z = -300 lies on the anchor; its centre of gravity, at the default origin,
        // therefore ends 300 mm above, at 0.3 m.
        double x = 9, y = 9, z = 9, rear = 0, front = 0;
        int st = 0;
        calc.CalculateArrayElements("A", 0, x, y, z, st, rear, front, false, false);
        QCOMPARE(x, 0.0);
        QCOMPARE(z, 0.3);
    }

    // Angles add up down the array, starting from the tilt: 10 + 5 = 15 and 15 - 2 = 13 for "up",
    // -10 + 5 = -5 and -5 - 2 = -7 for "down". The negative row would fail if the size of the tilt
    // were used without its sign.
    void absoluteAnglesKeepTheTiltSign_data()
    {
        QTest::addColumn<double>("tilt");
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("up") << 10.0 << QList<double> { 15, 13 };
        QTest::newRow("down") << -10.0 << QList<double> { -5, -7 };
    }

    void absoluteAnglesKeepTheTiltSign()
    {
        QFETCH(double, tilt);
        QFETCH(QList<double>, expected);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData grid = ForwardGrid();
        data.data["VRAK-QUILL-Forward"] = grid;
        data.data["Box"] = Distinct("Box", 10);
        ZynRiggingCalculator calc(project, data);
        const double pos[3] = { 0, 0, 0 };
        const double angles[3] = { 0, tilt, 0 };
        ZynArrayElementPoints out;
        // ComputeFlownElements takes the shown angles, so 5 and -2 are passed as they are and not
        // negated as in a stored element.
        calc.ComputeFlownElements(pos, angles, { "VRAK-QUILL-Forward", "Box" }, { 5, -2 }, out);
        QCOMPARE(out.absoluteAngles.size(), 2);
        for (int i = 0; i < 2; ++i)
            QVERIFY2(qAbs(out.absoluteAngles[i] - expected[i]) < 1e-9,
                qPrintable(QString::number(out.absoluteAngles[i])));
    }

    // One side's factor NaN (no capacity, no force): the link takes the other side.
    void nanSideTakesTheOther()
    {
        FakeProject project;
        FakeData data;
        data.data["Box"] = Distinct("Box", 10);
        ZynRiggingCalculator calc(project, data);
        ZynArraySummary s;
        s.models << "Box";
        s.weights << 10;
        // Zero capacity divided by zero force gives NaN on the front side, which is the case under
        // test. The rear side gets 1000 N for tension, compression and shear, so its factor is the
        // same whichever of them governs.
        s.frontTension << 0;
        s.frontCompression << 0;
        s.rearTension << 1000;
        s.rearCompression << 1000;
        s.totalShear << 1000;
        // The centre of gravity under the rear pin: the front link carries nothing.
        s.points.topFront << QVector2D(0, 0);
        s.points.topRear << QVector2D(-1000, 0);
        s.points.bottomFront << QVector2D(0, -500);
        s.points.bottomRear << QVector2D(-1000, -500);
        s.points.cogPoints << QVector3D(-1000, 0, -250);
        // Positive loads, because a negative one would give state 2 whatever the factors are.
        s.frontLoad = s.rearLoad = 5;
        const ZynPullBackStatus status = calc.ComputeElementSafetyFactors(7, s);
        QVERIFY(std::isnan(s.fosFrontRear[0].x()));
        // The rear pin carries the full 10 kg: 1000 / 98.07 = 10.197. That is above the 7 passed
        // in, hence state 1. The tolerance of 1e-4 allows for the factors being kept as floats in
        // a QVector2D.
        const double rear = 1000 / (10 * 9.807);
        QVERIFY2(qAbs(s.fosOverallShear[0].x() - rear) < 1e-4,
            qPrintable(QString::number(s.fosOverallShear[0].x())));
        TARVEK_COMPARE_NEAR(status.GetValue(), rear, 1e-4);
        QCOMPARE(status.GetState(), 1);
        // The rule on its own: a NaN side is ignored and the other side's number is returned, from
        // either position. Only when both sides are NaN is the result NaN.
        QCOMPARE(PullBackAngleSolver::LinkFactorOfSafety(qQNaN(), 3), 3.0);
        QCOMPARE(PullBackAngleSolver::LinkFactorOfSafety(2, qQNaN()), 2.0);
        QVERIFY(std::isnan(PullBackAngleSolver::LinkFactorOfSafety(qQNaN(), qQNaN())));
    }

    // The ground-stack summary reports both loads carried as status 1 (2 is the
    // array-geometry code).
    void groundStackSummary()
    {
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData base;
        base.name = "HARL-TAMSIN (Ground Stack)";
        base.GRP_RLM = { -1000, 0, 0 };
        base.GRP_T_AP1 = { 0, 0, 100 };
        base.CoG = { -500, 0, 50 };
        base.Weight = 10;
        ZynSpeakerPhysicalData box;
        box.name = "Box";
        box.LRP_FCT = { 0, 0, 400 };
        box.LRP_RCT = { -1000, 0, 400 };
        box.CoG = { -500, 0, 200 };
        box.Weight = 30;
        data.data[base.name] = base;
        data.data["Box"] = box;
        ZynRiggingCalculator calc(project, data);
        ZynSystemLoudSpeakerAnchor anchor("A", "", 0, 0, 0, 0, 0, 0, false, false, 0, 0);
        ZynArraySummary s;
        calc.CalculateGroundStackInfo(
            anchor, { { base.name, 0, false, "", "" }, { "Box", 0, false, "", "" } }, 0, 0, s);
        // 10 + 30 = 40 kg. Both centres of gravity lie at x = -500, halfway between the front
        // pick-up at 0 and the rear one at -1000, so each side carries 20.
        QCOMPARE(s.totalWeight, 40.0);
        TARVEK_COMPARE_NEAR(s.cogX, -0.5, 1e-6);
        TARVEK_COMPARE_NEAR(s.rearLoad, 20, 1e-4);
        TARVEK_COMPARE_NEAR(s.frontLoad, 20, 1e-4);
        QCOMPARE(s.loadStatus, 1);
    }

    // The point-source summary hands the stored angle before the reference
    // element and the shown angle from it on.
    void pointSourceSummary()
    {
        // Unit 2 is metres here: the 1000 mm cube of elementPoints measures 1.0 with it and 1000
        // with unit 0.
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 2);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData ps;
        ps.name = "PS";
        ps.Weight = 30;
        ps.EC_MC115 = 2;
        ps.LAP_RLT = { 0, 200, 0 };
        ps.LAP_RRT = { 0, -200, 0 };
        ps.LAP_FLT = { -400, 300, 0 };
        ps.LAP_FRT = { -400, -300, 0 };
        data.data["PS"] = ps;
        data.meshes["PS"] = Cube(400, 600, 1000);
        ZynRiggingCalculator calc(project, data);
        ZynSystemLoudSpeakerAnchor anchor("A", "", 0, 0, 0, 0, 0, 0, false, false, 0, 0);
        // These are stored angles, the negatives of the shown -20, 15 and -30. With element 1 as
        // reference, the summary is expected to pass on 20 as stored for element 0 and the shown
        // 15 and -30 from there on.
        const std::vector<ZynLoudSpeakerElement> elements { { "PS", 20, false, "", "" },
            { "PS", -15, false, "", "" }, { "PS", 30, false, "", "" } };
        double weight = 1, z = 0, y = 0, x = 0, c100 = 0, c115 = 0, c230 = 0;
        calc.CalculatePointSourceInfo(anchor, elements, 1, weight, z, y, x, c100, c115, c230);
        // The weight is added to what the caller passes in: 1 + 3 * 30 = 91. The current starts at
        // 0, so three elements of 2 give 6.
        QCOMPARE(weight, 91.0);
        QCOMPARE(c115, 6.0);

        const double pos[3] = { 0, 0, 0 };
        const double level[3] = { 0, 0, 0 };
        double ez = 0, ey = 0, ex = 0, sz = 0, sy = 0, sx = 0;
        // Calculates the extents twice, with the mixed list the summary should use and with purely
        // shown angles. If both lists gave the same extents, the comparison of z, y and x below
        // would prove nothing.
        calc.ComputePointSourceElements(pos, level, { "PS", "PS", "PS" }, { 20, 15, -30 }, ez, ey, ex, 1);
        calc.ComputePointSourceElements(pos, level, { "PS", "PS", "PS" }, { -20, 15, -30 }, sz, sy, sx, 1);
        QVERIFY(qAbs(sx - ex) > 1e-3 || qAbs(sy - ey) > 1e-3); // the rule shows in the extents
        TARVEK_COMPARE_NEAR(z, ez, 1e-9);
        TARVEK_COMPARE_NEAR(y, ey, 1e-9);
        TARVEK_COMPARE_NEAR(x, ex, 1e-9);
    }

    // Goes through ComputeFlownElements with a lone grid, a lone box with a mesh in two distance
    // units, and three boxes with splay angles.
    void elementPoints()
    {
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 2);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData grid = ForwardGrid(0, { 10, 0, 5 });
        data.data["VRAK-QUILL-Forward"] = grid;
        ZynRiggingCalculator calc(project, data);
        const double pos[3] = { 0, 0, 2 };
        const double angles[3] = { 0, 0, 0 };
        ZynArrayElementPoints out;
        calc.ComputeFlownElements(pos, angles, { "VRAK-QUILL-Forward" }, { 0 }, out);
        // Connection points are in millimetres and measured from the front pick-up: neither the
        // anchor height of 2 nor the grid's own offset of (10, 0, 5) appears in them. value(0)
        // gives a null vector for an empty list, so the rear point is the stronger of the two
        // checks.
        QCOMPARE(out.topFront.value(0), QVector2D(0, 0));
        QCOMPARE(out.topRear.value(0), QVector2D(-1000, 0));

        ZynSpeakerPhysicalData box;
        box.name = "Box";
        box.LRP_FCT = { 0, 0, 0 };
        box.LRP_RCT = { -400, 0, 0 };
        box.LRP_FCB = { 0, 0, -1000 };
        box.LRP_RCB = { -400, 0, -1000 };
        data.data["Box"] = box;
        // The same geometry under a rear-facing name. It gets no mesh, so the last case also runs
        // with an element that has none.
        data.data["530-SUBRA rear facing"] = box;
        data.meshes["Box"] = Cube(400, 600, 1000);
        ZynArrayElementPoints one;
        calc.ComputeFlownElements(pos, angles, { "Box" }, { 0 }, one);
        TARVEK_COMPARE_NEAR(one.span, 1.0, 1e-6);
        TARVEK_COMPARE_NEAR(one.depth, 0.4, 1e-6);
        TARVEK_COMPARE_NEAR(one.width, 0.6, 1e-6);
        // The box hangs by LRP_FCT at its origin and the cube reaches 500 mm below it, which is
        // -0.5 m; the anchor's height of 2 is added, so the lowest point is at 1.5. Unlike the
        // connection points, this value does include the anchor position.
        TARVEK_COMPARE_NEAR(one.lowestZ, -0.5 + 2, 1e-6);
        // The same box in millimetres. Only the unit changes, so each extent must grow by exactly
        // 1000.
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 0);
        ZynArrayElementPoints mm;
        calc.ComputeFlownElements(pos, angles, { "Box" }, { 0 }, mm);
        TARVEK_COMPARE_NEAR(mm.span, 1000, 1e-6);
        TARVEK_COMPARE_NEAR(mm.depth, 400, 1e-6);
        TARVEK_COMPARE_NEAR(mm.width, 600, 1e-6);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 2);

        ZynArrayElementPoints three;
        calc.ComputeFlownElements(pos, angles, { "Box", "Box", "530-SUBRA rear facing" }, { 2, 3, 4 }, three);
        // Running sums of the shown angles: 2, 2 + 3 = 5, 5 + 4 = 9.
        QCOMPARE(three.absoluteAngles, (QList<double> { 2, 5, 9 }));
        QCOMPARE(three.linkFlags, (QList<bool> { true, true, true }));
        QCOMPARE(three.topFront.size(), 3);
    }

    // Shows that a grid's own angle turns its pins about the front pick-up, which stays at (0, 0).
    void turnedGrid()
    {
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 2);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData grid = ForwardGrid(0, { 10, 0, 5 });
        data.data["VRAK-QUILL-Forward"] = grid;
        ZynRiggingCalculator calc(project, data);
        const double pos[3] = { 0, 0, 0 };
        const double tilt[3] = { 0, 10, 0 };
        ZynArrayElementPoints out;
        // Shown angle 5 (stored -5) after the anchor's tilt of 10: the pins turn by R_y(5).
        calc.ComputeFlownElements(pos, tilt, { "VRAK-QUILL-Forward" }, { 5 }, out);
        const double r = qDegreesToRadians(5.0);
        QCOMPARE(out.topFront.value(0), QVector2D(0, 0));
        // A turn by 5 degrees takes (-1000, 0) to (-996.2, 87.2), so the rear pin rises. The
        // points are stored as floats, which is why the tolerance is 1e-3 and not the 1e-9 used
        // for the angle.
        QVERIFY2(qAbs(out.topRear.value(0).x() + 1000 * std::cos(r)) < 1e-3
                && qAbs(out.topRear.value(0).y() - 1000 * std::sin(r)) < 1e-3,
            qPrintable(QString("%1 %2").arg(out.topRear.value(0).x()).arg(out.topRear.value(0).y())));
        QCOMPARE(out.absoluteAngles.size(), 1);
        // The reported angle is tilt plus shown angle, 10 + 5 = 15, and is not the angle by which
        // the pins turn.
        TARVEK_COMPARE_NEAR(out.absoluteAngles[0], 15.0, 1e-9);
    }

    void rearFacingElements()
    {
        FakeProject project;
        FakeData data;
        // Both names get the same numbered points, so differences between the runs come from the
        // facing, which FakeProject reads out of the name.
        data.data["Plain"] = Distinct("Plain", 10);
        data.data["530-SUBRA rear facing"] = Distinct("530-SUBRA rear facing", 10);
        ZynRiggingCalculator calc(project, data);
        const double pos[3] = { 0, 0, 0 };
        const double level[3] = { 0, 0, 0 };
        ZynArrayElementPoints plain, rear, mixed;
        calc.ComputeFlownElements(pos, level, { "Plain", "Plain" }, { 0, 0 }, plain);
        calc.ComputeFlownElements(
            pos, level, { "530-SUBRA rear facing", "530-SUBRA rear facing" }, { 0, 0 }, rear);
        // Same placement (no change of facing, no splay): the rear-facing element's
        // front and rear lists trade places; element 0 keeps its own.
        QCOMPARE(rear.topFront[0], plain.topFront[0]);
        QCOMPARE(rear.topRear[0], plain.topRear[0]);
        QCOMPARE(rear.cogPairs[1], plain.cogPairs[1]);
        // Guards the checks that follow: if front and rear were the same point, swapping them
        // would not be visible.
        QVERIFY(plain.topFront[1] != plain.topRear[1]);
        QCOMPARE(rear.topFront[1], plain.topRear[1]);
        QCOMPARE(rear.topRear[1], plain.topFront[1]);
        QCOMPARE(rear.bottomFront[1], plain.bottomRear[1]);
        QCOMPARE(rear.bottomRear[1], plain.bottomFront[1]);

        // A change of facing turns the element half round about z: x mirrors about
        // element 0's reference point, z stays.
        calc.ComputeFlownElements(pos, level, { "Plain", "530-SUBRA rear facing" }, { 0, 0 }, mixed);
        const double refX = data.data["Plain"].LRP_FCT[0];
        // Element 0's LRP_FCT is at x = -3, so mirrored and plain x must add up to 6. The mirrored
        // front is paired with the plain rear because the half turn and the exchange of the front
        // and rear lists both apply.
        TARVEK_COMPARE_NEAR(mixed.topFront[1].x() + plain.topRear[1].x(), -2 * refX, 1e-3);
        TARVEK_COMPARE_NEAR(mixed.topFront[1].y(), plain.topRear[1].y(), 1e-3);
        TARVEK_COMPARE_NEAR(mixed.bottomRear[1].x() + plain.bottomFront[1].x(), -2 * refX, 1e-3);
    }

    // The cube is 400 mm wide in x. Three of them 400 mm apart measure 2 * 400 + 400 = 1200 mm,
    // and 600 mm apart 2 * 600 + 400 = 1600 mm. A splay of -1e-9 turns nothing measurable but has
    // the sign that selects the front keys.
    void pointSourcePasses_data()
    {
        QTest::addColumn<int>("reference");
        QTest::addColumn<double>("splay");
        QTest::addColumn<double>("width");
        // Level splays use the rear top keys (400 mm apart), any negative splay the
        // front ones (600 mm apart); the reference element decides which passes run.
        QTest::newRow("up from 0") << 0 << 0.0 << 1.2;
        QTest::newRow("both from 1") << 1 << 0.0 << 1.2;
        QTest::newRow("down from 2") << 2 << 0.0 << 1.2;
        QTest::newRow("up from 0, negative") << 0 << -1e-9 << 1.6;
        QTest::newRow("both from 1, negative") << 1 << -1e-9 << 1.6;
        QTest::newRow("down from 2, negative") << 2 << -1e-9 << 1.6;
    }

    // The width must not depend on the reference element, although it decides whether elements are
    // placed upwards, downwards or both ways from it.
    void pointSourcePasses()
    {
        QFETCH(int, reference);
        QFETCH(double, splay);
        QFETCH(double, width);
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 2);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData ps;
        ps.name = "PS";
        ps.LAP_RLT = { 200, 0, 0 };
        ps.LAP_RRT = { -200, 0, 0 };
        ps.LAP_FLT = { 300, 0, 0 };
        ps.LAP_FRT = { -300, 0, 0 };
        data.data["PS"] = ps;
        data.meshes["PS"] = Cube(400, 600, 1000);
        ZynRiggingCalculator calc(project, data);
        // The anchor is away from the origin and the outputs start at -1, so the test also shows
        // that the results are sizes, free of the position, and that they are written.
        const double pos[3] = { 5, 5, 5 };
        const double level[3] = { 0, 0, 0 };
        double z = -1, y = -1, x = -1;
        calc.ComputePointSourceElements(
            pos, level, { "PS", "PS", "PS" }, { splay, splay, splay }, z, y, x, reference);
        TARVEK_COMPARE_NEAR(z, 1.0, 1e-6);
        TARVEK_COMPARE_NEAR(y, 0.6, 1e-6);
        QVERIFY2(qAbs(x - width) < 1e-6, qPrintable(QString::number(x)));
    }

    // "found" says whether "310-SUBRA" is looked up under its front-facing name for that kind: yes
    // for ground stack and gradient, no for flown.
    void renamed310InGradientAndGround_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("found");
        QTest::newRow("flown") << 0 << false;
        QTest::newRow("ground stack") << 1 << true;
        QTest::newRow("gradient") << 5 << true;
    }

    void renamed310InGradientAndGround()
    {
        QFETCH(int, kind);
        QFETCH(bool, found);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData front;
        front.name = "310-SUBRA front facing";
        front.Weight = 30;
        front.CoG = { -250, 0, -100 };
        // Data exists for the front-facing name alone, while the array below asks for "310-SUBRA".
        // A result other than the starting 9 can therefore come only from the changed name.
        data.data["310-SUBRA front facing"] = front;
        project.arrays["A"] = MakeArray("A", { "310-SUBRA" }, { 0 });
        ZynRiggingCalculator calc(project, data);
        double x = 9, y = 9, z = 9, rear = 0, fr = 0;
        int st = 0;
        calc.CalculateArrayElements("A", kind, x, y, z, st, rear, fr, false, false);
        // Found, the centre of gravity is the record's (-250, 0, -100) in metres. Not found, no
        // element has data and the outputs keep their 9.
        QCOMPARE(x, found ? -0.25 : 9.0);
        QCOMPARE(z, found ? -0.1 : 9.0);
        // The same array as the project's current system of that kind.
        project.current = project.arrays["A"].get();
        project.currentKind = kind;
        x = z = 9;
        // No array is called "other", so with the flag set to true the result has to come from the
        // current array. x and z are reset first, because they still hold the values of the first
        // call.
        calc.CalculateArrayElements("other", kind, x, y, z, st, rear, fr, true, false);
        QCOMPARE(x, found ? -0.25 : 9.0);
        QCOMPARE(z, found ? -0.1 : 9.0);
    }

    // With pick-ups at 0 and -1000, the rear carries 500 * |cogX| / 1000 and the front the rest:
    // -400 gives 300 front and 200 rear, -700 gives 150 and 350, -510 gives 245 and 255. Choice 0
    // compares them with 250 and 410, and choice 1 with 410 and 250. Each row places a load so
    // that the state depends on the limits of its choice.
    void quillPickUpChoices_data()
    {
        QTest::addColumn<double>("cogX");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("state");
        // 500 kg; limits front 12*20+10 = 250, rear 20*20+10 = 410 (the forward
        // grid's weight, also under the rearward grid).
        QTest::newRow("front 300 over front limit") << -400.0 << 0 << 3;
        QTest::newRow("choice 1 swaps the limits") << -400.0 << 1 << 1;
        QTest::newRow("rear 350 within rear limit") << -700.0 << 0 << 1;
        QTest::newRow("choice 1, rear 350 over swapped limit") << -700.0 << 1 << 3;
        QTest::newRow("choice 2, front takes rear limit") << -400.0 << 2 << 1;
        QTest::newRow("choice 3, rear 255 over front limit") << -510.0 << 3 << 3;
        QTest::newRow("front 245 within 12B+G") << -510.0 << 0 << 1;
        QTest::newRow("other choice, zero limits") << -510.0 << 4 << 3;
    }

    void quillPickUpChoices()
    {
        QFETCH(double, cogX);
        QFETCH(int, choice);
        QFETCH(int, state);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData forward;
        // This grid is not part of the array below, nor is "QUILL-M". Both records are present
        // because the limits are calculated from their weights, 10 and 20.
        forward.name = "VRAK-QUILL-Forward";
        forward.Weight = 10;
        ZynSpeakerPhysicalData box;
        box.name = "QUILL-M";
        box.Weight = 20;
        ZynSpeakerPhysicalData grid;
        // The rearward grid keeps the default weight, so the two loads add up to the 500 kg of
        // "Heavy". That box hangs from GRP_B_AP2 at x = 0, which leaves its cogX measured from the
        // front pick-up.
        grid.name = "VRAK-QUILL-Rearward";
        grid.GRP_RLM = { -1000, 0, 0 };
        grid.GRP_FRM = { 0, 0, -100 };
        grid.GRP_RRM = { -1000, 0, -100 };
        grid.GRP_B_AP2 = { 0, 0, -100 };
        ZynSpeakerPhysicalData heavy;
        heavy.name = "Heavy";
        heavy.Weight = 500;
        heavy.CoG = { cogX, 0, -300 };
        heavy.LRP_FCB = { 0, 0, -600 };
        heavy.LRP_RCB = { -1000, 0, -600 };
        for (const ZynSpeakerPhysicalData& d : { forward, box, grid, heavy })
            data.data[d.name] = d;
        ZynRiggingCalculator calc(project, data);
        ZynSystemLoudSpeakerAnchor anchor("A", "", 0, 0, 0, 0, 0, 0, false, false, 0, 0);
        ZynArraySummary s;
        calc.CalculateFlownInfo(anchor,
            { { "VRAK-QUILL-Rearward", 0, false, "", "" }, { "Heavy", 0, false, "", "" } }, choice, 0, s);
        // Checks the split before the state: if the loads didn't sum to 500, the state would say
        // nothing about the limits.
        TARVEK_COMPARE_NEAR(s.frontLoad + s.rearLoad, 500, 1e-3);
        QCOMPARE(s.safetyStatus.GetState(), state);
    }

    // Reads the log file back and looks for whole lines, so wording, number format and units are
    // fixed by this test.
    void logTexts()
    {
        // Debug logs have to be enabled and the writer initialised before the calculation, or the
        // lines searched for would not be in the file.
        ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
        ZynLogWriter::GetWriter()->Init();
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 2);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData grid = ForwardGrid(10);
        grid.GRP_B_AP1 = { 0, 0, -100 };
        grid.CoG = { -500, 0, -50 };
        ZynSpeakerPhysicalData box;
        box.name = "Box";
        box.CoG = { -500, 0, -250 };
        box.Weight = 40;
        box.EC_MC230 = 1.5;
        data.data["VRAK-QUILL-Forward"] = grid;
        data.data["Box"] = box;
        data.meshes["Box"] = Cube(400, 600, 1000);
        ZynRiggingCalculator calc(project, data);
        ZynSystemLoudSpeakerAnchor anchor("A", "", 0, 0, 0, 0, 0, 0, false, false, 1, 0);
        ZynArraySummary s;
        calc.CalculateFlownInfo(
            anchor, { { "VRAK-QUILL-Forward", 0, false, "", "" }, { "Box", 0, false, "", "" } }, 0, 1, s);
        QFile file(ZynLogWriter::GetWriter()->FileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString log = QString::fromUtf8(file.readAll());
        // The box hangs 100 mm below the grid's origin, so its centre of gravity is at z = -350.
        // With the grid's 10 kg at -50 this gives (10 * -50 + 40 * -350) / 50 = -290 mm, logged as
        // -0.29. The 50 kg sit midway between the pick-ups, hence 25 and 25. Only EC_MC230 is set,
        // so the other two totals are 0.
        for (const char* line : { "Total Electrical Consumption @100v is : 0",
                 "Total Electrical Consumption @115v is : 0", "Total Electrical Consumption @230v is : 1.5",
                 "Array Span: 1 Array Depth: 0.4 Array Width: 0.6",
                 "xCog: -0.5 yCog: 0 zCog: -0.29 Rear Rigging Load: 25 Front Rigging Load: 25" })
            QVERIFY2(log.contains(QLatin1String(line)), line);
    }

    // A factor at or above the required one gives 1 and one below it gives 3. A negative load
    // gives 2 even with a factor of 100, so the loads are judged first. NaN gives 3 and is not
    // taken as enough.
    void safetyStatus_data()
    {
        QTest::addColumn<double>("front");
        QTest::addColumn<double>("rear");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("required");
        QTest::addColumn<int>("state");
        QTest::newRow("within") << 1.0 << 1.0 << 6.0 << 5.0 << 1;
        QTest::newRow("exceeded") << 1.0 << 1.0 << 6.0 << 7.0 << 3;
        QTest::newRow("negative load") << -1.0 << 1.0 << 100.0 << 5.0 << 2;
        QTest::newRow("nan") << 1.0 << 1.0 << qQNaN() << 5.0 << 3;
    }

    void safetyStatus()
    {
        QFETCH(double, front);
        QFETCH(double, rear);
        QFETCH(double, factor);
        QFETCH(double, required);
        QFETCH(int, state);
        ZynPullBackStatus status;
        status.SetFromSafetyFactor(front, rear, factor, required);
        QCOMPARE(status.GetState(), state);
        // The required factor for each selection: 7, 5, 7, and 0 for selection 3, which therefore
        // demands no margin. These checks don't depend on the row and simply repeat with each.
        QCOMPARE(ZynRiggingCalculator::RequiredSafetyFactor(0), 7.0);
        QCOMPARE(ZynRiggingCalculator::RequiredSafetyFactor(1), 5.0);
        QCOMPARE(ZynRiggingCalculator::RequiredSafetyFactor(2), 7.0);
        QCOMPARE(ZynRiggingCalculator::RequiredSafetyFactor(3), 0.0);
    }

    // Follows link forces from the table's capacities through to the safety factors, for a grid
    // with a box and then for the shorter and longer arrays that follow.
    void summaryLinkForces()
    {
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData grid = ForwardGrid(10);
        grid.GRP_B_AP1 = { 0, 0, -100 };
        grid.GRP_FRM = { 0, 0, -100 };
        grid.GRP_RRM = { -1000, 0, -100 };
        grid.CoG = { -500, 0, -50 };
        ZynSpeakerPhysicalData box;
        box.name = "Box";
        box.LRP_FC_RP1 = { 0, 0, 0 };
        box.LRP_FCT = { 0, 0, 0 };
        box.LRP_RCT = { -1000, 0, 0 };
        box.LRP_FCB = { 0, 0, -500 };
        box.LRP_RCB = { -1000, 0, -500 };
        box.CoG = { -500, 0, -250 };
        box.Weight = 40;
        box.EC_MC230 = 1.5;
        data.data["VRAK-QUILL-Forward"] = grid;
        data.data["Box"] = box;
        ZynRiggingCalculator calc(project, data);
        ZynSystemLoudSpeakerAnchor anchor("A", "", 0, 0, 0, 0, 0, 0, false, false, 1, 0);
        std::vector<ZynLoudSpeakerElement> elements { { "VRAK-QUILL-Forward", 0, false, "", "" },
            { "Box", 0, false, "", "" } };
        ZynArraySummary s;
        calc.CalculateFlownInfo(anchor, elements, 0, 1, s);
        // The table's 1000 for BoxRig arrives as 4448.22 N, 1000 pound-force.
        QCOMPARE(s.frontTension.value(1), 4448.2216152605);
        QCOMPARE(s.loadStatus, 1);
        QCOMPARE(s.fosFrontRear.size(), 2);
        // Element 1 hangs level with its CoG under the joint midpoint: both links carry +V/2.
        const double v = 40 * 9.807;
        // v is 392.28 N. Each of the two links carries half, 196.14 N, so the factor is 4448.22 /
        // 196.14 = 22.68.
        TARVEK_COMPARE_NEAR(s.fosFrontRear[1].x(), 4448.2216152605 / (v / 2), 1e-2);
        QCOMPARE(s.safetyStatus.GetState(), 1);
        // One box draws 1.5, yet the total is 3.0, so code that reads this value must expect the
        // elements to be counted twice after a summary.
        QCOMPARE(calc.GetTotalCurrentDrawText230(), 3.0); // the list is added again

        // One element: state 0, NaN.
        ZynArraySummary single;
        calc.CalculateFlownInfo(anchor, { elements[0] }, 0, 1, single);
        QCOMPARE(single.safetyStatus.GetState(), 0);
        QVERIFY(std::isnan(single.safetyStatus.GetValue()));
        // A non-grid first element: state 0.
        ZynArraySummary boxes;
        // Starts from 5 so that the 0 checked below must have been written by the call and can't
        // be a default.
        boxes.safetyStatus.SetState(5);
        calc.CalculateFlownInfo(anchor, { elements[1], elements[1] }, 0, 1, boxes);
        QCOMPARE(boxes.safetyStatus.GetState(), 0);

        // A registered box without physical data ("QUILL-M" here) adds no weight but
        // passes the box below on: the links above it carry V/2 each, not nothing.
        ZynArraySummary chain;
        calc.CalculateFlownInfo(anchor,
            { elements[0], { "QUILL-M", 0, false, "", "" }, { "Box", 0, false, "", "" } }, 0, 1, chain);
        // An element without physical data still takes its place in the lists, with weight 0, so
        // index 1 is "QUILL-M" and index 2 the box. Leaving it out would shift the later entries
        // against the model list.
        QCOMPARE(chain.fosFrontRear.size(), 3);
        QCOMPARE(chain.weights.value(1), 0.0);
        const double expected = 4448.2216152605 / (v / 2);
        QVERIFY2(qAbs(chain.fosFrontRear[1].x() - expected) < 1e-3 * expected,
            qPrintable(QString::number(chain.fosFrontRear[1].x())));
        TARVEK_COMPARE_NEAR(chain.fosFrontRear[1].y(), expected, 1e-3 * expected);
        // The grid's own top link carries the grid and the box.
        const double all = (10 + 40) * 9.807;
        // 50 kg are 490.35 N, 245.18 N on each link, so the factor is 4448.22 / 245.18 = 18.14. It
        // is lower than for the links below because the grid's own weight is added.
        TARVEK_COMPARE_NEAR(chain.fosFrontRear[0].x(), 4448.2216152605 / (all / 2), 1e-2);
    }

    void quillLimits()
    {
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData grid = ForwardGrid(10);
        ZynSpeakerPhysicalData box;
        box.name = "QUILL-M";
        box.LRP_FCB = { 0, 0, -100 };
        box.LRP_RCB = { -1000, 0, -100 };
        // With the boxes hanging straight, 160 kg act 1000 mm ahead of the front pick-up. The rear
        // then carries -160 and the front 10 + 160 + 160 = 330, more than the whole array weighs.
        box.CoG = { 1000, 0, -50 }; // far ahead of the front pick-up
        box.Weight = 20;
        data.data["VRAK-QUILL-Forward"] = grid;
        data.data["QUILL-M"] = box;
        ZynRiggingCalculator calc(project, data);
        ZynSystemLoudSpeakerAnchor anchor("A", "", 0, 0, 0, 0, 0, 0, false, false, 0, 0);
        std::vector<ZynLoudSpeakerElement> elements { { "VRAK-QUILL-Forward", 0, false, "", "" } };
        for (int i = 0; i < 8; ++i)
            elements.emplace_back("QUILL-M", 0, false, "", "");
        ZynArraySummary s;
        calc.CalculateFlownInfo(anchor, elements, 0, 0, s);
        // The limit is twelve boxes plus the grid, 250. Exceeding it gives state 3 although the
        // rear load is negative, so the pick-up limit takes precedence over state 2.
        QVERIFY(s.frontLoad > 12 * 20 + 10);
        QCOMPARE(s.safetyStatus.GetState(), 3);
    }

    // Exercises the driver on results stored in the anchor, first with a complete set and then
    // with arrays it has to refuse.
    void pullBackDriver()
    {
        ZynPullBackStatus status;
        auto array = MakeArray("A", { "VRAK-QUILL-Forward", "Box" }, { 0, 0 });
        ZynRiggingResults r;
        // Two elements, one below the other: element 1 lies 500 mm lower than element 0, and its
        // top points coincide with the bottom points of the element above.
        for (int i = 0; i < 2; ++i) {
            r.elementWeights << 20;
            r.frontTensionCapacities << 1e5;
            r.frontCompressionCapacities << 1e5;
            r.rearTensionCapacities << 1e5;
            r.rearCompressionCapacities << 1e5;
            r.totalShearCapacities << 1e5;
            r.elementCogs << QVector2D(-500, -250 - 500 * i);
            r.topFrontConnections << QVector2D(0, -500 * i);
            r.topRearConnections << QVector2D(-1000, -500 * i);
            r.bottomFrontConnections << QVector2D(0, -500 - 500 * i);
            r.bottomRearConnections << QVector2D(-1000, -500 - 500 * i);
            r.linksExtendFromTop << false;
        }
        array->GetAnchor()->SetRiggingResults(r);
        FakeProject project;
        FakeData data;
        ZynRiggingCalculator calc(project, data);
        QList<QVector2D> a, b;
        const double load = 10;
        calc.CalculatePullBack(*array, a, b, status, &load, &load, 7);
        // Three cases of two elements give six entries. The lists are appended to and not cleared,
        // so the refused calls below must leave the count at 6.
        QCOMPARE(a.size(), 6);
        QCOMPARE(b.size(), 6);
        QCOMPARE(status.GetState(), 1);

        // A non-grid first element: state 0, nothing appended.
        auto boxes = MakeArray("B", { "Box", "Box" }, { 0, 0 });
        boxes->GetAnchor()->SetRiggingResults(r);
        calc.CalculatePullBack(*boxes, a, b, status, &load, &load, 0);
        QCOMPARE(status.GetState(), 0);
        QCOMPARE(a.size(), 6);
        // Short results: state 0, 0.0.
        auto longer = MakeArray("C", { "VRAK-QUILL-Forward", "Box", "Box" }, { 0, 0, 0 });
        longer->GetAnchor()->SetRiggingResults(r);
        // Set to 1 first, so that the 0 below shows that the refused call resets a status left
        // over from an earlier one. The array has three elements while the stored results cover
        // two.
        status.SetState(1);
        QCOMPARE(calc.CalculatePullBack(*longer, a, b, status, &load, &load, 0), 0.0);
        QCOMPARE(status.GetState(), 0);
        QCOMPARE(a.size(), 6);
    }

    void pullBackDriverConversion()
    {
        // An array turned by 10 degrees in its vertical plane: the driver hands the
        // solver metres, newtons and the stored y as z, and reports its three runs.
        const double r = qDegreesToRadians(10.0);
        // Turns a point about the origin and narrows it to float, as the stored results do. The
        // solver input below is built from these rounded values, which is what makes an exact
        // comparison possible.
        auto turn = [&](double x, double y) {
            return QVector2D(
                float(x * std::cos(r) - y * std::sin(r)), float(x * std::sin(r) + y * std::cos(r)));
        };
        ZynRiggingResults stored;
        PullBackSolverInput in;
        // Unequal weights, and below five different capacities, so that two lists handed over in
        // the wrong order would change the result.
        const double weights[2] = { 20, 40 };
        for (int i = 0; i < 2; ++i) {
            // Element 0 is a 100 mm high grid from 0 to -100, and element 1 a 500 mm high box from
            // -100 to -600. The centre of gravity at x = -450 is off the middle, so front and rear
            // differ.
            const double top = i == 0 ? 0 : -100, bottom = i == 0 ? -100 : -600;
            const QVector2D cog = turn(-450, (top + bottom) / 2), tf = turn(0, top), tr = turn(-1000, top),
                            bf = turn(0, bottom), br = turn(-1000, bottom);
            stored.elementWeights << weights[i];
            stored.frontTensionCapacities << 5000;
            stored.frontCompressionCapacities << 4000;
            stored.rearTensionCapacities << 3000;
            stored.rearCompressionCapacities << 2000;
            stored.totalShearCapacities << 1000;
            stored.elementCogs << cog;
            stored.topFrontConnections << tf;
            stored.topRearConnections << tr;
            stored.bottomFrontConnections << bf;
            stored.bottomRearConnections << br;
            stored.linksExtendFromTop << (i == 1);
            // Elements are numbered from 1 for the solver, while the lists are indexed from 0.
            in.elementNumbers.push_back(i + 1);
            // Kilograms become newtons with 9.807, and positions below become metres with 0.001.
            // The capacities are passed unchanged, since the stored ones are in newtons already.
            in.weights.push_back(weights[i] * 9.807);
            in.linksExtendFromTop.push_back(i == 1 ? 1 : 0);
            in.cogX.push_back(cog.x() * 0.001);
            in.cogZ.push_back(cog.y() * 0.001);
            in.topFrontX.push_back(tf.x() * 0.001);
            in.topFrontZ.push_back(tf.y() * 0.001);
            in.topRearX.push_back(tr.x() * 0.001);
            in.topRearZ.push_back(tr.y() * 0.001);
            in.bottomFrontX.push_back(bf.x() * 0.001);
            in.bottomFrontZ.push_back(bf.y() * 0.001);
            in.bottomRearX.push_back(br.x() * 0.001);
            in.bottomRearZ.push_back(br.y() * 0.001);
            in.frontTensionCapacity.push_back(5000);
            in.frontCompressionCapacity.push_back(4000);
            in.rearTensionCapacity.push_back(3000);
            in.rearCompressionCapacity.push_back(2000);
            in.totalShearCapacity.push_back(1000);
        }
        double expected = 0.0;
        std::array<PullBackCaseResult, 3> cases;
        PullBackAngleSolver::Solve(in, expected, cases);
        QCOMPARE(cases[0].overallFactors.size(), size_t(2));

        auto array = MakeArray("A", { "VRAK-QUILL-Forward", "Box" }, { 0, 0 });
        array->GetAnchor()->SetRiggingResults(stored);
        FakeProject project;
        FakeData data;
        ZynRiggingCalculator calc(project, data);
        QList<QVector2D> a, b;
        ZynPullBackStatus status;
        const double load = 10;
        // Compared for equality and not within a tolerance: the driver must do the same conversion
        // in the same precision as this test.
        QCOMPARE(calc.CalculatePullBack(*array, a, b, status, &load, &load, 1), expected);
        QCOMPARE(a.size(), 6);
        QCOMPARE(b.size(), 6);
        for (int k = 0; k < 6; ++k) {
            // The lists run case by case with two elements each: k = 3 is case 1, element 1.
            // Within an entry, x and y are front and rear factor in the first list, overall and
            // shear factor in the second.
            const PullBackCaseResult& c = cases[size_t(k / 2)];
            const size_t i = size_t(k % 2);
            QCOMPARE(a[k], QVector2D(float(c.frontFactors[i]), float(c.rearFactors[i])));
            QCOMPARE(b[k], QVector2D(float(c.overallFactors[i]), float(c.shearFactors[i])));
        }
        // The status takes the smallest overall factor of the first case only; the other two cases
        // don't enter it. The last argument 1 selects a required factor of 5, which is the limit
        // in the state check.
        const double minimum = std::min(cases[0].overallFactors[0], cases[0].overallFactors[1]);
        QCOMPARE(status.GetValue(), minimum);
        QCOMPARE(status.GetState(), minimum >= 5 ? 1 : 3);
        const double negative = -1;
        // Selection 3 requires a factor of 0, so the factors can't be the reason for the result:
        // state 2 comes from the negative load.
        calc.CalculatePullBack(*array, a, b, status, &negative, &load, 3);
        QCOMPARE(status.GetState(), 2);
    }

    // Covers the front link force, its classification and the model test behind the different
    // limits.
    void linkForces()
    {
        ZynRiggingResults r;
        for (int i = 0; i < 2; ++i) {
            r.elementWeights << (i == 1 ? 20.0 : 0.0);
            r.elementCogs << QVector2D(-500, -250);
            r.topFrontConnections << QVector2D(0, 0);
            r.topRearConnections << QVector2D(-1000, 0);
            r.bottomFrontConnections << QVector2D(0, -500);
            r.bottomRearConnections << QVector2D(-1000, -500);
            r.elementFlags << true;
        }
        const QList<double> forces = ComputeFrontLinkForces(r);
        QCOMPARE(forces.size(), 2);
        // Element 1 weighs 20 kg and its centre of gravity is midway between the pins, so the
        // front link carries half of 196.14 N.
        TARVEK_COMPARE_NEAR(forces[1], 98.07, 1e-9);
        const auto rundel = GetLinkForceThresholds("RUNDEL-M");
        // For this model 98.07 and 80 fall into class 0, -200 into class 1 and 0 into class 2.
        QCOMPARE(ClassifyLinkForce(forces[1], rundel.first, rundel.second), 0);
        QCOMPARE(ClassifyLinkForce(80, rundel.first, rundel.second), 0);
        QCOMPARE(ClassifyLinkForce(-200, rundel.first, rundel.second), 1);
        QCOMPARE(ClassifyLinkForce(0, rundel.first, rundel.second), 2);
        const auto other = GetLinkForceThresholds("Box");
        // Other models have different limits: 0 is class 1 here, though it was class 2 above, and
        // 5 is class 2. The thresholds must therefore come from the model being classified.
        QCOMPARE(ClassifyLinkForce(0, other.first, other.second), 1);
        QCOMPARE(ClassifyLinkForce(5, other.first, other.second), 2);
        // The name is matched without regard to case and beyond the exact "RUNDEL-M". The second
        // argument matters as well: 2 is accepted and 3 is not.
        QVERIFY(IsRundelModel("rundel-x", 2));
        QVERIFY(!IsRundelModel("RUNDEL-M", 3));
        ZynRiggingResults one;
        one.elementWeights << 1;
        // A single element gives an empty list, so callers can't expect one force per element in
        // that case.
        QVERIFY(ComputeFrontLinkForces(one).isEmpty());
    }

    // One box has the same extents in each supported kind: height 1.0, width 0.6 and depth 0.4 m,
    // in that order of outputs.
    void tableData()
    {
        ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DISTANCE, 2);
        FakeProject project;
        FakeData data;
        ZynSpeakerPhysicalData box;
        box.name = "Box";
        box.Weight = 12;
        data.data["Box"] = box;
        data.meshes["Box"] = Cube(400, 600, 1000);
        ZynRiggingCalculator calc(project, data);
        auto array = MakeArray("A", { "Box" }, { 0 });
        for (int kind : { 0, 1, 2, 5 }) {
            double d1 = 0, d2 = 0, d3 = 0, low = 0, w = 0;
            calc.GetRiggingTableData(*array, kind, d1, d2, d3, low, w);
            QVERIFY2(qAbs(d1 - 1.0) < 1e-6 && qAbs(d2 - 0.6) < 1e-6 && qAbs(d3 - 0.4) < 1e-6,
                qPrintable(QString::number(kind)));
            QCOMPARE(w, 12.0);
        }
        double d1 = -1, d2 = -1, d3 = -1, low = -1, w = 1;
        calc.GetRiggingTableData(*array, 3, d1, d2, d3, low, w);
        QCOMPARE(d1, -1.0);
        // Kind 3 leaves the extents at -1 but still adds the weight to the value passed in, 1 + 12
        // = 13. A caller has to start w at 0 to get the weight of the array alone.
        QCOMPARE(w, 13.0);
        // Index 4 is outside an array of one element, so the point-source extents are left alone.
        // -1 is accepted and gives the same extent as the first call, so it must not be treated as
        // out of range.
        array->GetAnchor()->SetReferenceIndex(4);
        calc.GetRiggingTableData(*array, 2, d1, d2, d3, low, w);
        QCOMPARE(d1, -1.0);
        array->GetAnchor()->SetReferenceIndex(-1);
        calc.GetRiggingTableData(*array, 2, d1, d2, d3, low, w);
        TARVEK_COMPARE_NEAR(d1, 1.0, 1e-6);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include that follows
// is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestRiggingCalculator)
#include "tst_calculator.moc"
