// The DXF geometry builder driven directly: curve tessellation, colours,
// blocks and their references, polylines and polyface meshes; the legacy
// rules that stored drawings keep, and the sound ones of new imports.
#include "DxfTestFiles.h"

#include "io/exchange/dxf/ZynDxfBuilder.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <vtkMatrix4x4.h>

#include <cmath>
#include <limits>

using namespace DxfTestFiles;

namespace {

struct Builder
{
    ZynDxfModelData data;
    ZynDxfBuilder builder { &data };

    // Legacy: drawn as drawings stored before the sound rules.
    explicit Builder(bool legacy = false)
    {
        builder.SetLegacyRules(legacy);
        builder.SetUnitFactor(1.0);
        Layer("A", 1);
        On("A");
    }
    void Layer(const std::string& name, int colour)
    {
        builder.SetAttributes({ colour, -1, "0" });
        builder.AddLayer(name);
    }
    void On(const std::string& layer, int colour = 256) { builder.SetAttributes({ colour, -1, layer }); }
    vtkPolyData* Kind(const std::string& layer, const std::string& kind) const
    {
        return DxfTestFiles::Kind(data, layer, kind);
    }
    vtkPolyData* Block(const std::string& name) const
    {
        auto it = builder.GetBlocks().find(name);
        return it == builder.GetBlocks().end() ? nullptr : it->second.Get();
    }
    void Arc(double start, double end)
    {
        ZynDxfArcData arc;
        arc.radius = 1.0;
        arc.ez = 1.0;
        arc.startAngle = start;
        arc.endAngle = end;
        builder.AddArc(arc);
    }
};

// Angle in degrees (0 to 360) of a point on a circle about the origin.
double degreesOf(vtkPolyData* data, vtkIdType id)
{
    double p[3];
    data->GetPoint(id, p);
    const double a = qRadiansToDegrees(std::atan2(p[1], p[0]));
    return a < -1e-6 ? a + 360.0 : a;
}

void extent(vtkPolyData* data, double& dx, double& dy)
{
    double b[6];
    data->GetBounds(b);
    dx = b[1] - b[0];
    dy = b[3] - b[2];
}

} // namespace

class TestDxfBuilder : public QObject
{
    Q_OBJECT
private slots:
    void modelSpaceArcs_data();
    void modelSpaceArcs();
    void wrappingArcs_data();
    void wrappingArcs();
    void endlessArcsEnd();
    void circle();
    void ellipses();
    void colours();
    void insertsAndLayers();
    void insertPlacement();
    void polyfaceEdges();
    void sequenceWithoutEnd();
    void blockBasePointsNestingAndGrids();
    void blockExpansionIsBounded();
    void bulgesAndEllipticalArcs();
};

void TestDxfBuilder::modelSpaceArcs_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("mids");
    QTest::addColumn<double>("last"); // angle of the end snap point
    // Legacy: one step past the end.
    QTest::newRow("legacy 0 to 90") << true << 90.0 << 91 << 1 << 91.0;
    QTest::newRow("legacy 0 to 45.5") << true << 45.5 << 46 << 0 << 46.0;
    QTest::newRow("legacy 0 to 0.5") << true << 0.5 << 20 << 0 << 0.5;
    QTest::newRow("legacy 0 to 0 (full turn)") << true << 0.0 << 361 << 1 << 1.0;
    // Sound: exactly to the end, 1 degree steps (20 steps up to 1 degree).
    QTest::newRow("0 to 90") << false << 90.0 << 90 << 1 << 90.0;
    QTest::newRow("0 to 45.5") << false << 45.5 << 46 << 1 << 45.5;
    QTest::newRow("0 to 0.5") << false << 0.5 << 20 << 1 << 0.5;
    QTest::newRow("0 to 0 (full turn)") << false << 0.0 << 360 << 1 << 0.0;
    QTest::newRow("0 to 45 (odd)") << false << 45.0 << 45 << 1 << 45.0;
}

void TestDxfBuilder::modelSpaceArcs()
{
    QFETCH(bool, legacy);
    QFETCH(double, end);
    QFETCH(int, segments);
    QFETCH(int, mids);
    QFETCH(double, last);
    Builder b(legacy);
    b.Arc(0.0, end);
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::Arcs)), vtkIdType(segments));
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::Point)), vtkIdType(2));
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::MidPoint)), vtkIdType(mids));
    QCOMPARE(degreesOf(b.Kind("A", ZynDxfKind::Point), 0), 0.0);
    const double lastAngle = std::fmod(degreesOf(b.Kind("A", ZynDxfKind::Point), 1), 360.0);
    QVERIFY2(std::fabs(lastAngle - last) < 1e-3 || std::fabs(lastAngle - last - 360.0) < 1e-3,
        qPrintable(QString::number(lastAngle)));
    QCOMPARE(b.builder.GetEntityPolyData().size(), std::size_t(1));
    QCOMPARE(Cells(b.builder.GetEntityPolyData()[0]), vtkIdType(segments));
}

void TestDxfBuilder::wrappingArcs_data()
{
    QTest::addColumn<bool>("legacy");
    QTest::addColumn<bool>("block");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("segments");
    QTest::addColumn<QList<double>>("angles"); // of the listed points
    QTest::newRow("legacy 350 to 10, model")
        << true << false << 350.0 << 10.0 << 21 << QList<double> { 350, 0, 11 };
    QTest::newRow("legacy 350 to 10, block")
        << true << true << 350.0 << 10.0 << 2 << QList<double> { 350, 7, 7, 24 };
    QTest::newRow("legacy 30 to 90, block")
        << true << true << 30.0 << 90.0 << 21 << QList<double> { 30, 33, 90, 93 };
    QTest::newRow("350 to 10, model")
        << false << false << 350.0 << 10.0 << 20 << QList<double> { 350, 0, 10 };
    QTest::newRow("350 to 10, block")
        << false << true << 350.0 << 10.0 << 20 << QList<double> { 350, 351, 9, 10 };
    QTest::newRow("30 to 90, block") << false << true << 30.0 << 90.0 << 20
                                     << QList<double> { 30, 33, 87, 90 };
}

void TestDxfBuilder::wrappingArcs()
{
    QFETCH(bool, legacy);
    QFETCH(bool, block);
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(int, segments);
    QFETCH(QList<double>, angles);
    Builder b(legacy);
    if (block)
        b.builder.AddBlock({ "B", 0, 0, 0, 0 });
    b.Arc(start, end);
    b.builder.EndBlock();
    vtkPolyData* lines = block ? b.Block("B") : b.Kind("A", ZynDxfKind::Arcs);
    QCOMPARE(Cells(lines), vtkIdType(segments));
    const vtkIdType last = lines->GetNumberOfPoints() - 1;
    const QList<vtkIdType> ids
        = block ? QList<vtkIdType> { 0, 1, last - 1, last } : QList<vtkIdType> { 0, 20, last };
    for (int i = 0; i < ids.size(); ++i)
        QVERIFY2(std::fabs(std::fmod(degreesOf(lines, ids[i]), 360.0) - std::fmod(angles[i], 360.0)) < 1e-3,
            qPrintable(QStringLiteral("point %1: %2").arg(ids[i]).arg(degreesOf(lines, ids[i]))));
    // Blocks get no snap points.
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::Point)), vtkIdType(block ? 0 : 2));
}

void TestDxfBuilder::endlessArcsEnd()
{
    // Legacy: angles far outside 0 to 360 never reach the stop window: the
    // point limit ends the loop (counted in model space, kept in a block).
    Builder b(true);
    b.Arc(400.0, 380.0);
    QCOMPARE(b.builder.GetSkippedArcCount(), 1);
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::Arcs)), vtkIdType(0));
    b.builder.AddBlock({ "B", 0, 0, 0, 0 });
    b.Arc(400.0, 380.0);
    b.builder.EndBlock();
    QCOMPARE(Cells(b.Block("B")), vtkIdType(ZynDxfBuilder::MaxCurvePoints / 2));
    QCOMPARE(b.builder.GetSkippedArcCount(), 1);

    // Model-space arcs that would surely reach the limit are not tessellated
    // at all: 100,000 of them (once 218 s and 15.9 GB) spend none of the
    // drawing's budget, and a plain arc after them is drawn.
    Builder many(true);
    for (int i = 0; i < 100000; ++i)
        many.Arc(i % 2 ? 0.0 : 400.0, i % 2 ? 1e30 : 380.0);
    QCOMPARE(many.builder.GetSkippedArcCount(), 100000);
    QCOMPARE(Cells(many.Kind("A", ZynDxfKind::Arcs)), vtkIdType(0));
    many.Arc(0.0, 90.0);
    QCOMPARE(Cells(many.Kind("A", ZynDxfKind::Arcs)), vtkIdType(91));
    // Arcs thrown away count against the budget as drawn ones do: block arcs
    // that fill the point limit use it up, and the next one is not drawn.
    Builder blocks(true);
    blocks.builder.AddBlock({ "B", 0, 0, 0, 0 });
    const std::size_t filling = ZynDxfBuilder::MaxDrawingArcPoints / ZynDxfBuilder::MaxCurvePoints;
    for (std::size_t i = 0; i < filling; ++i)
        blocks.Arc(400.0, 380.0);
    blocks.Arc(400.0, 380.0);
    blocks.Arc(0.0, 90.0);
    blocks.builder.EndBlock();
    QCOMPARE(Cells(blocks.Block("B")), vtkIdType(filling * (ZynDxfBuilder::MaxCurvePoints / 2)));

    // Sound rules: such angles are an arc of their span (400 to 380 is 340
    // degrees); angles beyond any turn draw at most one turn each, within
    // the drawing's arc budget.
    Builder sound;
    sound.Arc(400.0, 380.0);
    QCOMPARE(Cells(sound.Kind("A", ZynDxfKind::Arcs)), vtkIdType(340));
    for (int i = 0; i < 100000; ++i)
        sound.Arc(0.0, 1e30);
    QCOMPARE(sound.builder.GetSkippedArcCount() > 0, true);
}

void TestDxfBuilder::circle()
{
    Builder b;
    ZynDxfCircleData circle;
    circle.radius = 2.0;
    b.builder.AddCircle(circle);
    vtkPolyData* ring = b.Kind("A", ZynDxfKind::Polygon);
    QCOMPARE(Cells(ring), vtkIdType(37));
    QCOMPARE(ring->GetNumberOfPoints(), vtkIdType(74));
    QVERIFY(!b.Kind("A", ZynDxfKind::Point) && !b.Kind("A", ZynDxfKind::MidPoint));
    QCOMPARE(b.builder.GetEntityPolyData().size(), std::size_t(1));
}

void TestDxfBuilder::ellipses()
{
    Builder b;
    b.builder.SetUnitFactor(0.001);
    ZynDxfEllipseData ellipse;
    ellipse.mx = 2.0;
    ellipse.ratio = 0.5;
    b.builder.AddEllipse(ellipse);
    double dx = 0, dy = 0;
    extent(b.Kind("A", ZynDxfKind::Line), dx, dy);
    TARVEK_COMPARE_NEAR(dx, 0.004, 1e-9);
    TARVEK_COMPARE_NEAR(dy, 0.002, 1e-9);
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::Point)), vtkIdType(2));
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::MidPoint)), vtkIdType(1));
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::Line)), vtkIdType(360)); // 1 degree steps

    // A major axis along y lies along y; legacy: 37 steps of 10 degrees.
    Builder c(true);
    ellipse.mx = 0.0;
    ellipse.my = 2.0;
    c.builder.AddEllipse(ellipse);
    extent(c.Kind("A", ZynDxfKind::Line), dx, dy);
    QVERIFY2(std::fabs(dx - 2.0) < 1e-5 && std::fabs(dy - 4.0) < 1e-5,
        qPrintable(QString("%1 %2").arg(dx).arg(dy)));
    QCOMPARE(Cells(c.Kind("A", ZynDxfKind::Line)), vtkIdType(37));
}

void TestDxfBuilder::colours()
{
    Builder b;
    b.Layer("W", 7);
    b.On("W");
    b.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    QCOMPARE(b.Kind("W", ZynDxfKind::Line)->GetPointData()->GetScalars()->GetTuple1(0), 7.0);
    for (int colour : { 0, -4 }) {
        b.On("W", colour);
        b.builder.AddSnapPoint({ 1, 1, 1 });
    }
    vtkPolyData* points = b.Kind("W", ZynDxfKind::Point);
    QCOMPARE(points->GetPointData()->GetScalars()->GetTuple1(0), 255.0);
    QCOMPARE(points->GetPointData()->GetScalars()->GetTuple1(1), 255.0);

    // A layer not in the table: a layer of its own, on, colour 7 (legacy:
    // nothing in model space, 255 inside a block).
    b.On("NOWHERE");
    b.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    b.builder.AddSnapPoint({ 1, 1, 1 });
    QVERIFY(b.data.layers.count("NOWHERE") == 1 && b.data.layers.at("NOWHERE")->on);
    QCOMPARE(b.Kind("NOWHERE", ZynDxfKind::Line)->GetPointData()->GetScalars()->GetTuple1(0), 7.0);
    QCOMPARE(Cells(b.Kind("NOWHERE", ZynDxfKind::Point)), vtkIdType(1));
    QCOMPARE(b.builder.GetEntityPolyData().size(), std::size_t(2));
    Builder legacy(true);
    legacy.On("NOWHERE");
    legacy.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    legacy.builder.AddSnapPoint({ 1, 1, 1 });
    QVERIFY(legacy.data.layers.count("NOWHERE") == 0);
    QCOMPARE(legacy.builder.GetEntityPolyData().size(), std::size_t(0));
    legacy.builder.AddBlock({ "B", 0, 0, 0, 0 });
    legacy.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    legacy.builder.EndBlock();
    QCOMPARE(legacy.Block("B")->GetPointData()->GetScalars()->GetTuple1(0), 255.0);

    // A frozen layer (flag 1) starts off like an off one (legacy: on).
    b.builder.SetAttributes({ 2, -1, "0" });
    b.builder.AddLayer("FROZEN", 1);
    QVERIFY(!b.data.layers.at("FROZEN")->on);
    QCOMPARE(b.data.layers.at("FROZEN")->colour, 2);
    legacy.builder.SetAttributes({ 2, -1, "0" });
    legacy.builder.AddLayer("FROZEN", 1);
    QVERIFY(legacy.data.layers.at("FROZEN")->on);

    // The first of two LAYER entries of a name stays.
    b.Layer("W", 3);
    QCOMPARE(b.data.layers.at("W")->colour, 7);
}

void TestDxfBuilder::insertsAndLayers()
{
    Builder b;
    b.builder.AddBlock({ "SEAT", 0, 0, 0, 0 });
    b.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    b.builder.EndBlock();
    b.builder.AddBlock({ "SEAT", 0, 0, 0, 0 }); // a second definition is dropped
    b.builder.AddLine({ 0, 0, 0, 5, 5, 5 });
    b.builder.EndBlock();
    QCOMPARE(Cells(b.Block("SEAT")), vtkIdType(1));

    b.On("ELSEWHERE");
    b.builder.AddInsert({ "SEAT", 0, 0, 0, 1, 1, 1, 0 });
    b.builder.AddInsert({ "NO BLOCK", 0, 0, 0, 1, 1, 1, 0 });
    QCOMPARE(b.data.insertActors.size(), std::size_t(1));
    QCOMPARE(b.data.insertActors.at("ELSEWHERE").size(), std::size_t(1));
    QVERIFY(b.data.insertActors.at("ELSEWHERE")[0]->GetVisibility());

    b.Layer("OFF", -3);
    QVERIFY(!b.data.layers.at("OFF")->on);
    QCOMPARE(b.data.layers.at("OFF")->colour, -3);
    b.On("OFF");
    b.builder.AddInsert({ "SEAT", 0, 0, 0, 1, 1, 1, 0 });
    QVERIFY(!b.data.insertActors.at("OFF")[0]->GetVisibility());
    b.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    QCOMPARE(b.Kind("OFF", ZynDxfKind::Line)->GetPointData()->GetScalars()->GetTuple1(0), 255.0);
    // The references of a layer share one actor and one polydata, holding a copy of the block each.
    b.builder.AddInsert({ "SEAT", 3, 0, 0, 1, 1, 1, 0 });
    QCOMPARE(b.data.insertActors.at("OFF").size(), std::size_t(1));
    auto* off = vtkPolyData::SafeDownCast(b.data.insertActors.at("OFF")[0]->GetMapper()->GetInput());
    QCOMPARE(off->GetNumberOfPoints(), vtkIdType(4));
    QCOMPARE(off->GetLines()->GetNumberOfCells(), vtkIdType(2));
    QVERIFY(off != b.Block("SEAT"));

    // An anonymous block (flags > 0) draws into the layers at once.
    b.On("A");
    b.builder.AddBlock({ "*U1", 1, 0, 0, 0 });
    b.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    b.builder.EndBlock();
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::Line)), vtkIdType(1));
    QVERIFY(!b.Block("*U1"));
}

void TestDxfBuilder::insertPlacement()
{
    Builder b(true);
    b.builder.SetUnitFactor(0.01);
    b.builder.AddBlock({ "B", 0, 0, 0, 0 });
    b.builder.AddLine({ 1, 0, 0, 2, 0, 0 });
    b.builder.EndBlock();
    b.builder.AddInsert({ "B", 100, 200, 0, 2, 2, 1, 90 });
    ZynActor* actor = b.data.insertActors.at("A")[0];
    // The copy stands where it is drawn: the actor itself is not moved.
    QCOMPARE(QVector<double>({ actor->GetPosition()[0], actor->GetPosition()[1], actor->GetPosition()[2] }),
        QVector<double>({ 0, 0, 0 }));
    auto* placed = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInput());
    QCOMPARE(placed->GetNumberOfPoints(), vtkIdType(2));
    // Block point (0.01, 0, 0): scaled, turned a quarter about z, moved.
    double p[3];
    placed->GetPoint(0, p);
    QVERIFY2(std::fabs(p[0] - 1.0) < 1e-6 && std::fabs(p[1] - 2.02) < 1e-6 && std::fabs(p[2]) < 1e-6,
        qPrintable(QStringLiteral("%1 %2 %3").arg(p[0]).arg(p[1]).arg(p[2])));
    placed->GetPoint(1, p);
    TARVEK_COMPARE_NEAR(p[0], 1.0, 1e-6);
    TARVEK_COMPARE_NEAR(p[1], 2.04, 1e-6);
}

void TestDxfBuilder::polyfaceEdges()
{
    Builder b;
    b.builder.AddPolyline({ 0, 0, 0, 64 });
    const float corners[4][2] = { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } };
    for (const auto& c : corners)
        b.builder.AddVertex({ c[0], c[1], 0, 0 });
    b.builder.AddPolyfaceFace({ 1, 2, -3, 0 }); // edge 3 -> 1 hidden
    b.builder.AddPolyfaceFace({ 9, 1, 2, 0 }); // 9 of 4: its edges are skipped
    b.builder.AddPolyfaceFace({ 4, INT_MIN, 2, 3 });
    b.builder.EndSequence();
    vtkPolyData* edges = b.Kind("A", ZynDxfKind::Triangle);
    // 1->2, 2->3; 1->2; 2->3, 3->4 (4 -> INT_MIN and INT_MIN's own edge drawn nowhere)
    QCOMPARE(Cells(edges), vtkIdType(5));
    double p[3];
    edges->GetPoint(0, p);
    QCOMPARE(p[0], 0.0);
    edges->GetPoint(3, p);
    QCOMPARE(p[0], 1.0);
    QCOMPARE(p[1], 1.0);
    QCOMPARE(Cells(b.Kind("A", ZynDxfKind::MidPoint)), vtkIdType(5));

    // A face record outside a sequence is dropped.
    b.builder.AddPolyfaceFace({ 1, 2, 3, 0 });
    b.builder.EndSequence();
    QCOMPARE(Cells(edges), vtkIdType(5));
}

void TestDxfBuilder::sequenceWithoutEnd()
{
    // A closed polyline on A whose SEQEND is missing is drawn when the next
    // polyline starts, with its own colours, on its own layer (legacy: on
    // the layer current then).
    for (bool legacy : { true, false }) {
        Builder b(legacy);
        b.Layer("B", 5);
        b.On("A");
        b.builder.AddPolyline({ 0, 0, 0, 1 });
        for (int i = 0; i < 4; ++i)
            b.builder.AddVertex({ float(i & 1), float(i >> 1), 0, 0 });
        b.On("A", 256);
        b.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
        b.On("B");
        b.builder.AddPolyline({ 0, 0, 0, 0 });
        const std::string drawnOn = legacy ? "B" : "A";
        QCOMPARE(Cells(b.Kind(drawnOn, ZynDxfKind::Triangle)), vtkIdType(4));
        QVERIFY(!b.Kind(legacy ? "A" : "B", ZynDxfKind::Triangle));
        QCOMPARE(b.Kind(drawnOn, ZynDxfKind::Triangle)->GetPointData()->GetScalars()->GetTuple1(0), 1.0);
        b.builder.EndSequence(); // empty: nothing more
        QCOMPARE(Cells(b.Kind(drawnOn, ZynDxfKind::Triangle)), vtkIdType(4));
    }
    // A SEQEND that names no layer ends the polyline on the polyline's layer.
    Builder s;
    s.On("A");
    s.builder.AddPolyline({ 0, 0, 0, 0 });
    s.builder.AddVertex({ 0, 0, 0, 0 });
    s.builder.AddVertex({ 1, 0, 0, 0 });
    s.On("0");
    s.builder.EndSequence();
    QCOMPARE(Cells(s.Kind("A", ZynDxfKind::Triangle)), vtkIdType(1));
    QVERIFY(!s.Kind("0", ZynDxfKind::Triangle));
}

namespace {

vtkPolyData* inserts(const Builder& b, const std::string& layer)
{
    auto it = b.data.insertActors.find(layer);
    if (it == b.data.insertActors.end() || it->second.empty())
        return nullptr;
    return vtkPolyData::SafeDownCast(it->second.front()->GetMapper()->GetInput());
}

QString bounds(vtkPolyData* data)
{
    double box[6];
    data->GetBounds(box);
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(box[0], 0, 'f', 4)
        .arg(box[1], 0, 'f', 4)
        .arg(box[2], 0, 'f', 4)
        .arg(box[3], 0, 'f', 4)
        .arg(box[4], 0, 'f', 4)
        .arg(box[5], 0, 'f', 4);
}

} // namespace

void TestDxfBuilder::blockBasePointsNestingAndGrids()
{
    // Millimetres: every length, base points and spacings included, scales.
    Builder b;
    b.builder.SetUnitFactor(0.001);
    b.builder.AddBlock({ "BASE", 0, 5000, 0, 0 });
    b.builder.AddLine({ 5000, 0, 0, 6000, 0, 0 });
    b.builder.EndBlock();
    b.builder.AddInsert({ "BASE", 0, 20000, 0, 1, 1, 1, 0 });
    QCOMPARE(bounds(inserts(b, "A")), QString("0.0000 1.0000 20.0000 20.0000 0.0000 0.0000"));

    // A reference inside a block goes with its block's reference; the outer
    // block is stored though it holds references only.
    Builder n;
    n.builder.AddBlock({ "INNER", 0, 0, 0, 0 });
    n.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    n.builder.EndBlock();
    n.builder.AddBlock({ "OUTER", 0, 0, 0, 0 });
    n.On("ANY");
    n.builder.AddInsert({ "INNER", 0, 1, 0, 1, 1, 1, 0 });
    n.builder.EndBlock();
    QVERIFY(!inserts(n, "ANY"));
    n.On("A");
    n.builder.AddInsert({ "OUTER", 0, 30, 0, 2, 2, 1, 90 });
    // (0,0)-(1,0) -> (0,1)-(1,1) in OUTER -> scaled 2, turned 90 -> (-2,0)-(-2,2), + (0,30).
    QCOMPARE(bounds(inserts(n, "A")), QString("-2.0000 -2.0000 30.0000 32.0000 0.0000 0.0000"));

    // MINSERT: 4 rows x 3 columns, 6 apart and 0.6 apart, turned with the
    // reference: 12 copies.
    Builder g;
    g.builder.AddBlock({ "SEAT", 0, 0, 0, 0 });
    g.builder.AddLine({ 0, 0, 0, 0.5, 0, 0 });
    g.builder.EndBlock();
    ZynDxfInsertData grid { "SEAT", 10, 18.5, 0, 1, 1, 1, 0 };
    grid.columns = 3, grid.rows = 4, grid.columnSpacing = 6, grid.rowSpacing = 0.6;
    g.builder.AddInsert(grid);
    QCOMPARE(Cells(inserts(g, "A")), vtkIdType(12));
    QCOMPARE(bounds(inserts(g, "A")), QString("10.0000 22.5000 18.5000 20.3000 0.0000 0.0000"));
    grid.rotation = 90;
    g.On("TURNED");
    g.builder.AddInsert(grid);
    QCOMPARE(bounds(inserts(g, "TURNED")), QString("8.2000 10.0000 18.5000 31.0000 0.0000 0.0000"));

    // Legacy: base point, nesting and grid unused.
    Builder legacy(true);
    legacy.builder.AddBlock({ "BASE", 0, 5, 0, 0 });
    legacy.builder.AddLine({ 5, 0, 0, 6, 0, 0 });
    legacy.builder.EndBlock();
    legacy.builder.AddInsert(ZynDxfInsertData { "BASE", 0, 20, 0, 1, 1, 1, 0, 3, 4, 6, 0.6 });
    QCOMPARE(Cells(inserts(legacy, "A")), vtkIdType(1));
    QCOMPARE(bounds(inserts(legacy, "A")), QString("5.0000 6.0000 20.0000 20.0000 0.0000 0.0000"));
}

void TestDxfBuilder::blockExpansionIsBounded()
{
    // Blocks that insert the next one twice, 30 deep: 2^31 points are
    // refused at once, counted as one reference past the point bound.
    Builder b;
    b.builder.AddBlock({ "F30", 0, 0, 0, 0 });
    b.builder.AddLine({ 0, 0, 0, 1, 1, 0 });
    b.builder.EndBlock();
    for (int i = 29; i >= 0; --i) {
        b.builder.AddBlock({ "F" + std::to_string(i), 0, 0, 0, 0 });
        b.builder.AddInsert({ "F" + std::to_string(i + 1), 0, 0, 0, 1, 1, 1, 0 });
        b.builder.AddInsert({ "F" + std::to_string(i + 1), 1, 0, 0, 1, 1, 1, 0 });
        b.builder.EndBlock();
    }
    b.builder.AddInsert({ "F0", 0, 0, 0, 1, 1, 1, 0 });
    QCOMPARE(b.builder.GetSkippedInsertCount(), 1);
    QVERIFY(!inserts(b, "A"));
    // 2^10 copies fit.
    b.builder.AddInsert({ "F20", 0, 0, 0, 1, 1, 1, 0 });
    QCOMPARE(Cells(inserts(b, "A")), vtkIdType(1024));
    // A grid of a billion cells is refused the same way.
    b.builder.AddInsert(ZynDxfInsertData { "F30", 0, 0, 0, 1, 1, 1, 0, 1 << 30, 1 << 30, 1, 1 });
    QCOMPARE(b.builder.GetSkippedInsertCount(), 2);

    // A block that inserts itself, or a pair that insert each other: drawn
    // once each, the reference back counted.
    Builder c;
    c.builder.AddBlock({ "SELF", 0, 0, 0, 0 });
    c.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    c.builder.AddInsert({ "SELF", 0, 0, 0, 1, 1, 1, 0 });
    c.builder.EndBlock();
    c.builder.AddInsert({ "SELF", 0, 0, 0, 1, 1, 1, 0 });
    QCOMPARE(Cells(inserts(c, "A")), vtkIdType(1));
    QCOMPARE(c.builder.GetSkippedNestedCount(), 1);
    // A chain deeper than the nesting bound stops there.
    Builder d;
    const int depth = ZynDxfBuilder::MaxBlockNesting + 50;
    d.builder.AddBlock({ "C" + std::to_string(depth), 0, 0, 0, 0 });
    d.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
    d.builder.EndBlock();
    for (int i = depth - 1; i >= 0; --i) {
        d.builder.AddBlock({ "C" + std::to_string(i), 0, 0, 0, 0 });
        d.builder.AddLine({ 0, 0, 0, 1, 0, 0 });
        d.builder.AddInsert({ "C" + std::to_string(i + 1), 0, 0, 0, 1, 1, 1, 0 });
        d.builder.EndBlock();
    }
    d.builder.AddInsert({ "C0", 0, 0, 0, 1, 1, 1, 0 });
    QCOMPARE(Cells(inserts(d, "A")), vtkIdType(ZynDxfBuilder::MaxBlockNesting + 1));
    QCOMPARE(d.builder.GetSkippedNestedCount(), 1);
}

void TestDxfBuilder::bulgesAndEllipticalArcs()
{
    // The stage's apron: from (26, 19) to (14, 19) with bulge -1, a
    // clockwise half circle of radius 6 reaching down to y 13, in 1 degree
    // steps; the straight closing segment follows.
    for (bool legacy : { false, true }) {
        Builder b(legacy);
        b.builder.AddPolyline({ 0, 0, 0, 1 });
        b.builder.AddVertex({ 26, 19, 0, -1.0 });
        b.builder.AddVertex({ 14, 19, 0, 0.0 });
        b.builder.EndSequence();
        vtkPolyData* stage = b.Kind("A", ZynDxfKind::Triangle);
        QCOMPARE(Cells(stage), vtkIdType(legacy ? 2 : 181));
        QCOMPARE(bounds(stage),
            legacy ? QString("14.0000 26.0000 19.0000 19.0000 0.0000 0.0000")
                   : QString("14.0000 26.0000 13.0000 19.0000 0.0000 0.0000"));
    }
    // A small positive bulge bends to the right of the chord's direction
    // (counter-clockwise): 0.25 over a chord of 2 gives a sagitta of 0.25.
    Builder s;
    s.builder.AddPolyline({ 0, 0, 0, 0 });
    s.builder.AddVertex({ 1, 0, 0, 0.25 });
    s.builder.AddVertex({ -1, 0, 0, 0 });
    s.builder.EndSequence();
    double box[6];
    s.Kind("A", ZynDxfKind::Triangle)->GetBounds(box);
    QVERIFY2(std::fabs(box[0] + 1) < 1e-6 && std::fabs(box[1] - 1) < 1e-6 && std::fabs(box[2]) < 1e-6
            && std::fabs(box[3] - 0.25) < 1e-3,
        qPrintable(bounds(s.Kind("A", ZynDxfKind::Triangle))));

    // Half an ellipse (parameter 0 to pi) spans y 0 to 2 only; legacy draws
    // the whole ring.
    for (bool legacy : { false, true }) {
        Builder e(legacy);
        ZynDxfEllipseData half;
        half.mx = 4;
        half.ratio = 0.5;
        half.startParameter = 0;
        half.endParameter = M_PI;
        e.builder.AddEllipse(half);
        QCOMPARE(bounds(e.Kind("A", ZynDxfKind::Line)),
            legacy ? QString("-4.0000 4.0000 -2.0000 2.0000 0.0000 0.0000")
                   : QString("-4.0000 4.0000 0.0000 2.0000 0.0000 0.0000"));
        QCOMPARE(Cells(e.Kind("A", ZynDxfKind::Line)), vtkIdType(legacy ? 37 : 180));
        // Its end snap point is the end of the arc, (-4, 0).
        double p[3];
        e.Kind("A", ZynDxfKind::Point)->GetPoint(1, p);
        if (!legacy)
            QVERIFY2(std::fabs(p[0] + 4) < 1e-5 && std::fabs(p[1]) < 1e-5, qPrintable(QString::number(p[0])));
    }
}

QTEST_GUILESS_MAIN(TestDxfBuilder)
#include "tst_dxfbuilder.moc"
