// The DXF reader over files written by the test: pairs with blanks, tabs
// and CR/LF, entity boundaries, header variables, polylines and the
// numbers in the C locale.
#include "DxfLargeDrawings.h"
#include "DxfTestFiles.h"

#include "common/ZynUnitManager.h"
#include "io/exchange/dxf/ZynDxfBuilder.h"
#include "io/exchange/dxf/ZynDxfReader.h"

#include "tests/support/NearCompare.h"
#include "tests/support/UnitDefaults.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <clocale>
#include <cmath>
#include <iterator>
#include <locale>

using namespace DxfTestFiles;

namespace {

// Pairs laid out by hand: blanks and tabs around codes and values, CR/LF ends.
QByteArray handWritten(const QList<QPair<int, QByteArray>>& pairs)
{
    QByteArray text;
    int n = 0;
    for (const auto& pair : pairs) {
        const QByteArray pad = (n++ % 3 == 0) ? "  " : (n % 3 == 1 ? "\t" : " \t");
        // Code and value each have blanks or tabs on both sides, so the reader has to trim both
        // ends of a line: an untrimmed "SECTION" would match no keyword.
        text += pad + QByteArray::number(pair.first) + pad + "\r\n" + pad + pair.second + "\t \r\n";
    }
    return text;
}

// Besides plain entities it holds a line with colour 256 (by layer), a polyline with more vertex
// pairs than it announces, lines without z values, and an entity type the reader does not support,
// placed between two lines that must both survive it.
QByteArray fixture()
{
    return handWritten({
        { 0, "SECTION" },
        { 2, "TABLES" },
        { 0, "LAYER" },
        { 2, "WALLS" },
        { 70, "0" },
        { 62, "7" },
        { 0, "LAYER" },
        { 2, "0" },
        { 70, "0" },
        { 62, "3" },
        { 0, "ENDSEC" },
        { 0, "SECTION" },
        { 2, "ENTITIES" },
        { 0, "LINE" },
        { 8, "WALLS" },
        { 62, "256" },
        { 10, "0" },
        { 20, "0" },
        { 30, "0" },
        { 11, "2.5" },
        { 21, "1.5" },
        { 31, "0" },
        { 0, "ARC" },
        { 8, "WALLS" },
        { 10, "0" },
        { 20, "0" },
        { 30, "0" },
        { 40, "1.0" },
        { 50, "0" },
        { 51, "90" },
        { 0, "LWPOLYLINE" },
        { 8, "WALLS" },
        { 90, "3" },
        { 70, "0" },
        { 10, "0" },
        { 20, "0" },
        { 10, "1" },
        { 20, "0" },
        { 10, "1" },
        { 20, "1" },
        { 10, "0.5" },
        { 20, "4.25" },
        { 0, "LINE" },
        { 8, "0" },
        { 10, "0" },
        { 20, "0" },
        { 11, "0" },
        { 21, "1" },
        { 0, "MESH" },
        { 8, "0" },
        { 10, "5" },
        { 20, "5" },
        { 0, "LINE" },
        { 8, "0" },
        { 10, "1" },
        { 20, "0" },
        { 11, "1" },
        { 21, "1" },
        { 0, "ENDSEC" },
        { 0, "EOF" },
    });
}

// One complete reading, with its parts kept for inspection. `data` is declared before `builder`,
// which is given its address, and is destroyed after it.
struct Reading
{
    ZynDxfModelData data;
    ZynDxfBuilder builder { &data };
    ZynDxfReader reader;
    bool ok = false;

    // Legacy: drawn as drawings stored before the sound rules.
    explicit Reading(const QByteArray& text, bool legacy = false)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("drawing.dxf"));
        // If the file cannot be written, `ok` stays false and the data stay empty.
        if (!Write(path, text))
            return;
        // Rules, unit factor and builder are all set before ReadFile, which draws into the builder
        // as it goes. The temporary folder is gone once the constructor ends, so the tests work on
        // what is in memory.
        builder.SetLegacyRules(legacy);
        builder.SetUnitFactor(1.0);
        reader.SetBuilder(&builder);
        ok = reader.ReadFile(path.toStdString());
    }
    // The result tests as false when the layer holds no drawing of this kind, as the bounded
    // layers test relies on.
    vtkPolyData* Kind(const std::string& layer, const std::string& kind) const
    {
        return DxfTestFiles::Kind(data, layer, kind);
    }
};

QVector<double> pointOf(vtkPolyData* data, vtkIdType id)
{
    double p[3];
    data->GetPoint(id, p);
    return { p[0], p[1], p[2] };
}

// Every point and scalar of every kind of every layer, for comparisons.
QList<double> flatten(const ZynDxfModelData& data)
{
    QList<double> values;
    for (const auto& layer : data.layers) {
        for (const auto& kind : layer.second->kinds) {
            // Four numbers per point: x, y, z and the scalar, which carries the colour. Each point
            // must have a scalar, since GetScalars is used directly.
            for (vtkIdType i = 0; i < kind.second->GetNumberOfPoints(); ++i) {
                const QVector<double> p = pointOf(kind.second, i);
                values << p[0] << p[1] << p[2] << kind.second->GetPointData()->GetScalars()->GetTuple1(i);
            }
        }
    }
    return values;
}

// Each coordinate may differ by 1e-5. z defaults to 0, so comparisons in the plane also check that
// a point was not lifted out of it.
tarvek::test::NearResult near(const QVector<double>& p, double x, double y, double z = 0.0)
{
    const double expected[3] = { x, y, z };
    return tarvek::test::nearEach(p.constData(), expected, 3, 1e-5);
}

} // namespace

// Most tests build a drawing in memory and hand it to Reading. Those that read a file already on
// disk set up data, builder and reader themselves.
class TestDxfReader : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void handWrittenFixture();
    void fixtureReadsAlikeUnderACommaLocale();
    void vertexFlags_data();
    void vertexFlags();
    void skippedEntities_data();
    void skippedEntities();
    void headerVariables();
    void lwPolylineCounts_data();
    void lwPolylineCounts();
    void hugeAnnouncedVertexCount();
    void longArcsWarnOnce();
    void arcPointsHaveADrawingBudget();
    void bulgesAndEllipsesShareTheArcBudget_data();
    void bulgesAndEllipsesShareTheArcBudget();
    void ellipseSpans_data();
    void ellipseSpans();
    void manyInsertsCostTheirPoints();
    void insertPointsHaveADrawingBudget();
    void nestedBlocksPastTheBoundAreSaid();
    void cyclicBlocksEndAtOnce();
    void layersWithDrawingAreBounded();
    void overlongLineIsDamage_data();
    void overlongLineIsDamage();
    void missingAndTruncatedFiles();
    void mutatedFilesReadSafely();
};

void TestDxfReader::init()
{
    // Qt Test calls this before each test function and each data row, so a unit set by one test,
    // as in headerVariables, does not reach the next.
    tarvek::test::resetUnits();
}

void TestDxfReader::handWrittenFixture()
{
    // The legacy rules matter for the arc below, whose expected end and mid point are not the
    // exact ones.
    Reading r(fixture(), true);
    QVERIFY(r.ok);
    QVERIFY(r.reader.ReachedEndOfFile());
    // The MESH entity causes this; reading carries on behind it all the same.
    QVERIFY(r.reader.HasUnsupportedEntities());

    vtkPolyData* line = r.Kind("WALLS", ZynDxfKind::Line);
    QCOMPARE(Cells(line), vtkIdType(1));
    QCOMPARE(line->GetNumberOfPoints(), vtkIdType(2));
    // The line's own colour is 256, by layer, so the scalar is the 7 of the layer WALLS.
    QCOMPARE(line->GetPointData()->GetScalars()->GetTuple1(0), 7.0);
    TARVEK_VERIFY_NEAR(near(pointOf(line, 1), 2.5, 1.5));

    vtkPolyData* mids = r.Kind("WALLS", ZynDxfKind::MidPoint);
    QVERIFY(mids);
    TARVEK_VERIFY_NEAR(near(pointOf(mids, 0), 1.25, 0.75)); // the line's mid point comes first

    // The arc is given as 0 to 90 degrees, but the legacy rules draw 91 segments: it ends at 91
    // degrees and its mid point lies at 46, not at 45.
    QCOMPARE(Cells(r.Kind("WALLS", ZynDxfKind::Arcs)), vtkIdType(91));
    vtkPolyData* snaps = r.Kind("WALLS", ZynDxfKind::Point);
    QCOMPARE(Cells(snaps), vtkIdType(2));
    const double a91 = qDegreesToRadians(91.0), a46 = qDegreesToRadians(46.0);
    TARVEK_VERIFY_NEAR(near(pointOf(snaps, 0), 1.0, 0.0));
    TARVEK_VERIFY_NEAR(near(pointOf(snaps, 1), std::cos(a91), std::sin(a91)));
    TARVEK_VERIFY_NEAR(near(pointOf(mids, 1), std::cos(a46), std::sin(a46)));

    // Three vertices announced, four pairs: the third holds the fourth pair.
    vtkPolyData* polyline = r.Kind("WALLS", ZynDxfKind::Triangle);
    QCOMPARE(Cells(polyline), vtkIdType(2));
    // Segments do not share points: ids 0 and 1 belong to the first, 2 and 3 to the second. Id 3
    // is thus the last vertex, where (0.5, 4.25) has taken the place of (1, 1).
    TARVEK_VERIFY_NEAR(near(pointOf(polyline, 3), 0.5, 4.25));
    QCOMPARE(Cells(mids), vtkIdType(4)); // line, arc, two polyline segments

    // One line stands before the MESH and one after it, and both are drawn.
    QCOMPARE(Cells(r.Kind("0", ZynDxfKind::Line)), vtkIdType(2));
    // The polyline adds no entry here, although it is drawn.
    QCOMPARE(r.builder.GetEntityPolyData().size(), std::size_t(4)); // three lines, one arc
}

void TestDxfReader::fixtureReadsAlikeUnderACommaLocale()
{
    // Read before the locale changes, as the reference. The values are compared exactly, without a
    // tolerance, so both readings must give the same doubles.
    const QList<double> plain = flatten(Reading(fixture()).data);
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // setlocale tries the name first, because the std::locale constructor throws on a name the
    // system does not know.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        QSKIP("de_DE.UTF-8 is not generated on this machine");
    const std::locale savedGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
    const QList<double> german = flatten(Reading(fixture()).data);
    std::locale::global(savedGlobal);
    std::setlocale(LC_ALL, saved.c_str());
    // Two failed readings would both be empty and so equal; this rules that out.
    QVERIFY(!plain.isEmpty());
    QCOMPARE(german, plain);
}

void TestDxfReader::vertexFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("face");
    QTest::newRow("128: face record") << 128 << true;
    // 192 is 128 + 64. Bit 128 marks a face record only when bit 64 is not set; with both, the
    // VERTEX is a mesh vertex with a position.
    QTest::newRow("192: vertex") << 192 << false;
    QTest::newRow("32: vertex") << 32 << false;
}

void TestDxfReader::vertexFlags()
{
    QFETCH(int, flags);
    QFETCH(bool, face);
    Dxf dxf;
    // Flag 64 on the POLYLINE makes it a polyface mesh, whose VERTEX entities are positions first
    // and then faces that refer to them.
    dxf.Layer("A", 1).Pair(0, "POLYLINE").Pair(8, "A").Pair(70, 64);
    for (int i = 0; i < 3; ++i)
        dxf.Pair(0, "VERTEX").Pair(8, "A").Pair(70, 192).Pair(10, double(i)).Pair(20, 0.0);
    dxf.Pair(0, "VERTEX").Pair(8, "A").Pair(70, flags).Pair(10, 9.0).Pair(20, 9.0);
    // Vertex numbers of a face count from 1. They are written for each row, and must have no
    // effect when the flags make the entity a plain vertex.
    dxf.Pair(71, 1).Pair(72, 2).Pair(73, 3).Pair(0, "SEQEND").Pair(8, "A");
    Reading r(dxf.End());
    // A face record draws the triangle 1-2-3; a fourth vertex makes a chain of three.
    QCOMPARE(Cells(r.Kind("A", ZynDxfKind::Triangle)), vtkIdType(3));
    vtkPolyData* edges = r.Kind("A", ZynDxfKind::Triangle);
    // Both cases give three segments, so the count cannot tell them apart. Only the chain of four
    // vertices contains the point (9, 9).
    bool reachesFourth = false;
    for (vtkIdType i = 0; i < edges->GetNumberOfPoints(); ++i)
        reachesFourth = reachesFourth || near(pointOf(edges, i), 9.0, 9.0);
    QCOMPARE(reachesFourth, !face);
}

void TestDxfReader::skippedEntities_data()
{
    QTest::addColumn<QByteArray>("extra");
    QTest::newRow("invisible (60 = 1)") << QByteArray("60\n1\n");
    QTest::newRow("paper space (67 = 1)") << QByteArray("67\n1\n");
}

void TestDxfReader::skippedEntities()
{
    QFETCH(QByteArray, extra);
    Dxf dxf;
    // The extra pair follows the first line's own pairs and so belongs to it: an entity lasts
    // until the next code 0.
    dxf.Layer("A", 1).Line("A", 0, 0, 1, 0).Raw(extra).Line("A", 0, 0, 0, 1);
    dxf.Pair(0, "line").Pair(8, "A").Pair(10, 5.0).Pair(11, 6.0); // keywords are case-sensitive
    Reading r(dxf.End());
    QCOMPARE(Cells(r.Kind("A", ZynDxfKind::Line)), vtkIdType(1));
    // The end point (0, 1) shows that the second line is the one drawn, and that the first line's
    // end (1, 0) was not carried over into it.
    TARVEK_VERIFY_NEAR(near(pointOf(r.Kind("A", ZynDxfKind::Line), 1), 0.0, 1.0));
    // An entity that is hidden, in paper space or under an unknown lower-case keyword does not
    // count as unsupported.
    QVERIFY(!r.reader.HasUnsupportedEntities());
}

void TestDxfReader::headerVariables()
{
    // Chosen before the reading, because the builder looks up the unit when it meets "$INSUNITS";
    // this replaces the factor 1.0 set by Reading.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_MILLIMETERS);
    Dxf dxf;
    dxf.Pair(0, "SECTION").Pair(2, "HEADER");
    dxf.Pair(9, "$INSUNITS").Pair(70, 4);
    dxf.Pair(9, "$INSUNITS").Pair(70, 6);
    dxf.Pair(9, "$EXTMIN").Pair(10, 1.0).Pair(20, 2.0).Pair(30, 0.0);
    // A code line without a number is dropped, not stored as a lower code.
    dxf.Pair(9, "$LTSCALE").Raw("x\nnoise\n").Pair(40, 2.5);
    dxf.Pair(0, "ENDSEC").Layer("A", 1).Line("A", 0, 0, 1000, 0);
    Reading r(dxf.End());
    // Set back right after the reading and before the first check, which could leave the function.
    // The factor tested below is the one kept from the reading.
    ZynUnitManager::SetCurrentUnit(ZYN_UNIT_DXF_DISTANCE, ZYN_METERS);
    int units = 0;
    QVERIFY(r.builder.GetHeaderVariable("$INSUNITS", &units));
    // The variable was given twice, 4 and then 6: the first value stays.
    QCOMPARE(units, 4);
    // "$INSUNITS" turns the factor to that of the chosen drawing unit.
    QCOMPARE(r.builder.GetUnitFactor(), 0.001);
    // The line is 1000 drawing units long, and 1000 * 0.001 gives 1.
    TARVEK_VERIFY_NEAR(near(pointOf(r.Kind("A", ZynDxfKind::Line), 1), 1.0, 0.0));
    QVERIFY(!r.builder.GetHeaderVariable("$NONE", &units));
    // A null target just asks whether the variable exists.
    QVERIFY(r.builder.GetHeaderVariable("$EXTMIN", nullptr));
    QVERIFY(r.builder.GetHeaderVariable("$LTSCALE", &units));
    QCOMPARE(units, 3); // the double 2.5, rounded (a string variable would give 0)
}

void TestDxfReader::lwPolylineCounts_data()
{
    QTest::addColumn<int>("announced");
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("segments");
    // The smaller of the announced count and the pairs decides: 3 announced with 4 pairs gives 3
    // vertices and 2 segments, 4 announced with 2 pairs gives 1 segment. A negative count draws
    // nothing.
    QTest::newRow("3 announced, 4 pairs") << 3 << 4 << 2;
    QTest::newRow("4 announced, 2 pairs") << 4 << 2 << 1;
    QTest::newRow("negative count") << -5 << 2 << 0;
}

void TestDxfReader::lwPolylineCounts()
{
    QFETCH(int, announced);
    QFETCH(int, pairs);
    QFETCH(int, segments);
    Dxf dxf;
    // The elevation, code 38, comes before the vertices, so it is known when they are read and
    // could have been applied to them.
    dxf.Layer("A", 1).Pair(0, "LWPOLYLINE").Pair(8, "A").Pair(38, 5.0).Pair(90, announced);
    for (int i = 0; i < pairs; ++i)
        dxf.Pair(10, double(i)).Pair(20, double(i * i));
    Reading r(dxf.End()); // the last entity before ENDSEC is still emitted
    QCOMPARE(Cells(r.Kind("A", ZynDxfKind::Triangle)), vtkIdType(segments));
    if (segments > 0)
        QCOMPARE(pointOf(r.Kind("A", ZynDxfKind::Triangle), 0)[2], 0.0); // group 38 moves nothing
}

void TestDxfReader::hugeAnnouncedVertexCount()
{
    // The announced count allocates nothing: two pairs give two vertices.
    Dxf dxf;
    dxf.Layer("A", 1).Pair(0, "LWPOLYLINE").Pair(8, "A").Pair(90, "2000000000");
    dxf.Pair(10, 0.0).Pair(20, 0.0).Pair(10, 3.0).Pair(20, 4.0);
    Reading r(dxf.End());
    QVERIFY(r.ok);
    vtkPolyData* segment = r.Kind("A", ZynDxfKind::Triangle);
    QCOMPARE(Cells(segment), vtkIdType(1));
    TARVEK_VERIFY_NEAR(near(pointOf(segment, 1), 3.0, 4.0));
}

void TestDxfReader::longArcsWarnOnce()
{
    Messages messages;
    Dxf dxf;
    // The first two arcs start just behind their end angle, at 10.1 and 10.0, and under the legacy
    // rules they exceed the segment limit. The third is an ordinary quarter and must still be
    // drawn after them.
    dxf.Layer("A", 1).Arc("A", 1.0, 10.1, 10.0).Arc("A", 1.0, 10.1, 10.0).Arc("A", 1.0, 0, 90);
    Reading r(dxf.End(), true);
    QCOMPARE(r.builder.GetSkippedArcCount(), 2);
    QCOMPARE(Cells(r.Kind("A", ZynDxfKind::Arcs)), vtkIdType(91));
    QCOMPARE(r.builder.GetEntityPolyData().size(), std::size_t(3)); // skipped arcs keep an empty one
    // Two skipped arcs make one message that carries their number.
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(messages.shown[0].text,
        QStringLiteral("2 Arc(s) exceeding the maximum number of 30000 segments are not loaded"));
    QVERIFY(messages.shown[0].title.isEmpty());
    QCOMPARE(messages.shown[0].timeout, -1);
}

// Arcs of a few bytes each that never reach their end angle, in a block
// where each is drawn to the per-curve limit: the drawing as a whole stays
// within its point budget and the arcs beyond it are reported.
void TestDxfReader::arcPointsHaveADrawingBudget()
{
    const int perArc = ZynDxfBuilder::MaxCurvePoints;
    // Rounded down: the number of arcs at the per-curve limit that fit whole. The 12 added below
    // are the ones to be reported.
    const int fitting = int(ZynDxfBuilder::MaxDrawingArcPoints / std::size_t(perArc));
    const int arcs = fitting + 12;
    Messages messages;
    Dxf dxf;
    dxf.Pair(0, "BLOCK").Pair(2, "B");
    for (int i = 0; i < arcs; ++i)
        dxf.Pair(0, "ARC").Pair(40, 1.0).Pair(50, -10.0).Pair(51, -20.0);
    dxf.Pair(0, "ENDBLK");
    Reading r(dxf.End(), true);
    QVERIFY(r.reader.ReachedEndOfFile());
    // The points are counted in the block itself. The drawing has no reference to it, so the
    // budget applies while blocks are read and not just when they are placed.
    auto block = r.builder.GetBlocks().find("B");
    QVERIFY(block != r.builder.GetBlocks().end() && block->second);
    // Arcs are drawn whole or not at all; room left over in the budget is not filled with part of
    // an arc.
    QCOMPARE(block->second->GetNumberOfPoints(), vtkIdType(fitting) * perArc);
    QVERIFY(std::size_t(block->second->GetNumberOfPoints()) <= ZynDxfBuilder::MaxDrawingArcPoints);
    QCOMPARE(r.builder.GetSkippedArcCount(), arcs - fitting);
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].text,
        QString::number(arcs - fitting)
            + QStringLiteral(" Arc(s) exceeding the maximum number of 30000 segments are not loaded"));
}

// Full-turn bulges (a bulge of 1e300) and whole ellipses, 720 points each,
// past the drawing's arc budget: a bulge beyond it is its chord, an ellipse
// nothing, and the arcs message counts them.
void TestDxfReader::bulgesAndEllipsesShareTheArcBudget_data()
{
    QTest::addColumn<QByteArray>("entity");
    QTest::newRow("lwpolyline bulge")
        << QByteArray("0\nLWPOLYLINE\n90\n2\n70\n0\n10\n0\n20\n0\n42\n1e300\n10\n1\n20\n0\n");
    QTest::newRow("polyline bulge") << QByteArray(
        "0\nPOLYLINE\n66\n1\n70\n0\n0\nVERTEX\n10\n0\n20\n0\n42\n1e300\n"
        "0\nVERTEX\n10\n1\n20\n0\n0\nSEQEND\n");
    QTest::newRow("ellipse") << QByteArray(
        "0\nELLIPSE\n10\n0\n20\n0\n30\n0\n11\n4\n21\n0\n31\n0\n40\n0.5\n41\n0\n42\n6.2831853071795862\n");
}

void TestDxfReader::bulgesAndEllipsesShareTheArcBudget()
{
    QFETCH(QByteArray, entity);
    // A full turn has 360 segments with two points each, which makes the 720.
    const int fitting = int(ZynDxfBuilder::MaxDrawingArcPoints / 720);
    const int entities = fitting + 7;
    Dxf dxf;
    for (int i = 0; i < entities; ++i)
        dxf.Raw(entity);
    Messages messages;
    Reading r(dxf.End());
    QVERIFY(r.reader.ReachedEndOfFile());
    QCOMPARE(r.builder.GetSkippedArcCount(), 7);
    std::size_t points = 0;
    for (const auto& kind : r.data.layers.at("0")->kinds)
        points += std::size_t(kind.second->GetNumberOfPoints());
    // The sum runs over all kinds on the layer, including points that are not part of a curve, and
    // chords of the bulges left out. Eight points per entity allow for these.
    QVERIFY2(points <= ZynDxfBuilder::MaxDrawingArcPoints + std::size_t(entities) * 8,
        qPrintable(QString::number(points)));
    // The lower bound shows that the curves within the budget are really drawn, as an empty
    // drawing would pass the upper one.
    QVERIFY2(points >= std::size_t(fitting) * 720, qPrintable(QString::number(points)));
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].text,
        QStringLiteral("7 Arc(s) exceeding the maximum number of 30000 segments are not loaded"));
}

// An ellipse from a parameter to itself draws nothing, as an arc does;
// whole turns apart it is the whole ring.
void TestDxfReader::ellipseSpans_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<int>("segments");
    // The parameters 1 and 1 + 2 pi describe the same direction, yet the first pair is an empty
    // span and the second a full ring, so the span has to be taken before any reduction to one
    // turn.
    QTest::newRow("start == end") << 1.0 << 1.0 << 0;
    QTest::newRow("zero to zero") << 0.0 << 0.0 << 0;
    QTest::newRow("one turn") << 1.0 << 1.0 + 2 * M_PI << 360;
    QTest::newRow("two turns") << 0.0 << 4 * M_PI << 360;
    QTest::newRow("half") << 0.0 << M_PI << 180;
    // The difference would be 2e308, which overflows a double to infinity; the ellipse is still a
    // ring of 360 segments.
    QTest::newRow("span past double: whole") << -1e308 << 1e308 << 360;
}

void TestDxfReader::ellipseSpans()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(int, segments);
    Dxf dxf;
    dxf.Pair(0, "ELLIPSE")
        .Pair(10, 0.0)
        .Pair(20, 0.0)
        .Pair(30, 0.0)
        .Pair(11, 4.0)
        .Pair(21, 0.0)
        .Pair(31, 0.0);
    // The shape is the same in all rows, a half axis of 4 and a ratio of 0.5; only the two
    // parameters change.
    dxf.Pair(40, 0.5).Pair(41, start).Pair(42, end);
    Reading r(dxf.End());
    QVERIFY(r.reader.ReachedEndOfFile());
    QCOMPARE(Cells(r.Kind("0", ZynDxfKind::Line)), vtkIdType(segments));
}

// 100,000 references of a small block (once 15 s and 4.66 GB, an actor and
// its view copies each): one actor per layer, the block's points once per
// reference, within the drawing's budget of placed points.
void TestDxfReader::manyInsertsCostTheirPoints()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("inserts.dxf");
    constexpr int count = 100000;
    QVERIFY(DxfLargeDrawings::Write(path, DxfLargeDrawings::Kind::Inserts, count));
    // The file is small for what it draws: 100,000 references in less than 8 MiB.
    QVERIFY(QFileInfo(path).size() < 8 * 1024 * 1024);
    Messages messages;
    ZynDxfModelData data;
    ZynDxfBuilder builder(&data);
    builder.SetUnitFactor(1.0);
    ZynDxfReader reader;
    reader.SetBuilder(&builder);
    QVERIFY(reader.ReadFile(path.toStdString()));
    QVERIFY(reader.ReachedEndOfFile());
    auto seat = builder.GetBlocks().find("SEAT");
    QVERIFY(seat != builder.GetBlocks().end());
    const vtkIdType perSeat = seat->second->GetNumberOfPoints();
    // The block has more than a single segment, so points per reference are a real factor in the
    // sum below.
    QVERIFY(perSeat > 2);
    QCOMPARE(data.insertActors.size(), std::size_t(DxfLargeDrawings::Layers));
    vtkIdType points = 0;
    for (const auto& layer : data.insertActors) {
        // The references of a layer are merged into one actor, so the number of actors depends on
        // the layers and not on the references.
        QCOMPARE(layer.second.size(), std::size_t(1));
        points += layer.second.front()->GetMapper()->GetInput()->GetNumberOfPoints();
    }
    // Exactly the block's points for each reference, so none is lost or drawn twice in the
    // merging.
    QCOMPARE(points, perSeat * count);
    QVERIFY(std::size_t(points) <= ZynDxfBuilder::MaxDrawingInsertPoints);
    QCOMPARE(builder.GetSkippedInsertCount(), 0);
    QVERIFY(messages.shown.empty());
}

// References beyond the budget are left out, counted and said once.
void TestDxfReader::insertPointsHaveADrawingBudget()
{
    const int perArc = ZynDxfBuilder::MaxCurvePoints - 1;
    Dxf dxf;
    dxf.Pair(0, "BLOCK").Pair(2, "B");
    dxf.Pair(0, "ARC").Pair(40, 1.0).Pair(50, 0.0).Pair(51, 359.0);
    dxf.Pair(0, "ENDBLK");
    // A first reading of the block alone tells how many points it has, so the test does not assume
    // how finely an arc is divided.
    Reading probe(dxf.End());
    const vtkIdType perBlock = probe.builder.GetBlocks().at("B")->GetNumberOfPoints();
    // The upper bound confirms that the arc was not cut off at the per-curve limit, the lower one
    // that it was drawn at all.
    QVERIFY2(perBlock > 10 && perBlock <= perArc, qPrintable(QString::number(perBlock)));
    const int fitting = int(ZynDxfBuilder::MaxDrawingInsertPoints / std::size_t(perBlock));

    Dxf drawing;
    drawing.Pair(0, "BLOCK").Pair(2, "B");
    drawing.Pair(0, "ARC").Pair(40, 1.0).Pair(50, 0.0).Pair(51, 359.0);
    drawing.Pair(0, "ENDBLK");
    // Five references more than fit whole into the budget.
    for (int i = 0; i < fitting + 5; ++i)
        drawing.Pair(0, "INSERT").Pair(2, "B");
    Messages messages;
    Reading r(drawing.End());
    QVERIFY(r.reader.ReachedEndOfFile());
    QCOMPARE(r.builder.GetSkippedInsertCount(), 5);
    // The references that fit are kept when later ones do not, and none is placed in part.
    QCOMPARE(r.data.insertActors.at("0").front()->GetMapper()->GetInput()->GetNumberOfPoints(),
        perBlock * fitting);
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QVERIFY2(
        messages.shown[0].text.startsWith("5 block reference(s) beyond"), qPrintable(messages.shown[0].text));
}

// Blocks that insert the next one twice, 30 levels deep (2^31 points), and
// blocks that insert themselves: nothing is drawn, and the reading says so.
void TestDxfReader::nestedBlocksPastTheBoundAreSaid()
{
    {
        Messages messages;
        ZynDxfModelData data;
        ZynDxfBuilder builder { &data };
        ZynDxfReader reader;
        reader.SetBuilder(&builder);
        QVERIFY(reader.ReadFile(QFINDTESTDATA("data/block-fanout-2p30.dxf").toStdString()));
        // The whole fan of nested references counts as one, namely the single reference outside
        // the blocks, and nothing of it is drawn.
        QCOMPARE(builder.GetSkippedInsertCount(), 1);
        QVERIFY(data.insertActors.empty());
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QCOMPARE(messages.shown[0].text,
            QStringLiteral(
                "1 block reference(s) beyond the drawing's limit of 5000000 points are not loaded"));
    }
    Messages messages;
    Dxf cycle;
    cycle.Layer("A", 1).Pair(0, "BLOCK").Pair(2, "P").Pair(0, "LINE").Pair(8, "A").Pair(11, 1.0);
    // P refers to Q before Q is defined, so nested references can be followed only once the blocks
    // have been read.
    cycle.Pair(0, "INSERT").Pair(8, "A").Pair(2, "Q").Pair(0, "ENDBLK");
    cycle.Pair(0, "BLOCK").Pair(2, "Q").Pair(0, "LINE").Pair(8, "A").Pair(21, 1.0);
    cycle.Pair(0, "INSERT").Pair(8, "A").Pair(2, "P").Pair(0, "ENDBLK");
    cycle.Pair(0, "INSERT").Pair(8, "A").Pair(2, "P");
    Reading r(cycle.End());
    // Two points from P's line and two from Q's. The reference back to P inside Q is where the
    // drawing is cut, and it is the one counted in the message.
    QCOMPARE(r.data.insertActors.at("A").front()->GetMapper()->GetInput()->GetNumberOfPoints(), vtkIdType(4));
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].text,
        QStringLiteral("1 block reference(s) that insert a block they lie in, or lie more than 100 blocks "
                       "deep, are not loaded"));
}

// A block whose MINSERT inserts itself 30000 x 30000 times (counts past
// 32767 are clamped), and 30 blocks that insert the next one twice and the
// first once: counted and cut at once, never walked cell by cell.
void TestDxfReader::cyclicBlocksEndAtOnce()
{
    {
        Messages messages;
        Dxf self;
        self.Pair(0, "BLOCK").Pair(2, "A").Pair(0, "LINE").Pair(11, 1.0);
        // The row count 99999 is clamped to 32767, so the block refers to itself 30000 * 32767 =
        // 983010000 times.
        self.Pair(0, "INSERT").Pair(2, "A").Pair(10, 1.0).Pair(70, 30000).Pair(71, 99999).Pair(0, "ENDBLK");
        self.Pair(0, "INSERT").Pair(2, "A");
        Reading r(self.End());
        QVERIFY(r.reader.ReachedEndOfFile());
        // Just the block's own line remains, once.
        QCOMPARE(
            r.data.insertActors.at("0").front()->GetMapper()->GetInput()->GetNumberOfPoints(), vtkIdType(2));
        QCOMPARE(r.builder.GetSkippedNestedCount(), std::size_t(30000) * 32767);
        QCOMPARE(messages.shown.size(), std::size_t(1));
        QVERIFY(
            messages.shown[0].text.startsWith(QStringLiteral("983010000 block reference(s) that insert")));
    }
    Messages messages;
    Dxf fanout;
    for (int i = 1; i <= 30; ++i) {
        // Each block names the next twice, so the copies double with each level and B30 alone
        // would stand 2^29 times. B30 names B1 again, which closes the ring.
        const QByteArray next = "B" + QByteArray::number(i < 30 ? i + 1 : 1);
        fanout.Pair(0, "BLOCK").Pair(2, "B" + QByteArray::number(i)).Pair(0, "LINE").Pair(11, 1.0);
        fanout.Pair(0, "INSERT").Pair(2, next).Pair(20, 1.0).Pair(0, "INSERT").Pair(2, next).Pair(10, 1.0);
        // A third reference leads from each block straight back to B1, so a cycle is met at each
        // level and not just at the last.
        fanout.Pair(0, "INSERT").Pair(2, "B1").Pair(10, 2.0).Pair(0, "ENDBLK");
    }
    fanout.Pair(0, "INSERT").Pair(2, "B1");
    Reading r(fanout.End());
    QVERIFY(r.reader.ReachedEndOfFile());
    QCOMPARE(r.builder.GetSkippedInsertCount(), 1); // 2^31 points and more: beyond the bound
    QVERIFY(r.data.insertActors.empty());
}

// Each layer that holds drawing costs its actors in every view: past 1,000
// such layers the rest are not drawn, and the reading says how many.
void TestDxfReader::layersWithDrawingAreBounded()
{
    const int layers = int(ZynDxfBuilder::MaxDrawnLayers) + 200;
    Dxf dxf;
    for (int i = 0; i < layers; ++i)
        dxf.Layer("L" + QByteArray::number(i), 1);
    // The layers are all declared before the first line, so what decides is the order in which
    // layers receive drawing, not their place in the table.
    for (int i = 0; i < layers; ++i)
        dxf.Line("L" + QByteArray::number(i), 0, 0, 1, 1);
    Messages messages;
    Reading r(dxf.End());
    int drawn = 0;
    for (const auto& layer : r.data.layers)
        drawn += layer.second->kinds.empty() ? 0 : 1;
    QCOMPARE(drawn, int(ZynDxfBuilder::MaxDrawnLayers));
    QCOMPARE(r.data.layers.size(), std::size_t(layers)); // their table entries stay
    // Names start at L0, so L999 is the thousandth layer with drawing and L1000 the first to be
    // left out.
    QVERIFY(r.Kind("L999", ZynDxfKind::Line) && !r.Kind("L1000", ZynDxfKind::Line));
    QCOMPARE(r.builder.GetSkippedLayerCount(), 200);
    QCOMPARE(messages.shown.size(), std::size_t(1));
    QCOMPARE(messages.shown[0].text,
        QStringLiteral("200 layer(s) beyond the drawing's limit of 1000 layers with drawing are not loaded"));
}

// A line beyond 64 KiB, as code or value, is damage: reading stops before
// the end-of-file marker (the drawing is not loaded). Up to it, it reads.
void TestDxfReader::overlongLineIsDamage_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("reachesEnd");
    // 65536 characters is the longest line still read; one more is damage. The line end does not
    // count towards it.
    const QByteArray fits(64 * 1024, 'x');
    const QByteArray over(64 * 1024 + 1, 'x');
    // Digits only, so the text is a well-formed number and nothing but its length can be the
    // reason to stop.
    const QByteArray digits(3 * 64 * 1024, '7');
    QTest::newRow("comment at the limit") << Dxf().Pair(999, fits).Pair(0, "LINE").End() << true;
    QTest::newRow("comment over it") << Dxf().Pair(999, over).Pair(0, "LINE").End() << false;
    QTest::newRow("value over it") << Dxf().Layer("A", 1).Pair(0, "LINE").Pair(10, digits).End() << false;
    QTest::newRow("code over it") << Dxf().Raw(digits + "\n1\n").End() << false;
}

void TestDxfReader::overlongLineIsDamage()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, reachesEnd);
    Reading r(text);
    // ReadFile succeeds on a damaged file as well, so callers must also ask ReachedEndOfFile
    // before they use the drawing.
    QVERIFY(r.ok);
    QCOMPARE(r.reader.ReachedEndOfFile(), reachesEnd);
}

void TestDxfReader::missingAndTruncatedFiles()
{
    ZynDxfModelData data;
    ZynDxfBuilder builder(&data);
    ZynDxfReader reader;
    reader.SetBuilder(&builder);
    // A file that cannot be opened is the case in which ReadFile itself returns false.
    QVERIFY(!reader.ReadFile("/nonexistent/drawing.dxf"));

    // Cut anywhere, including inside a pair, or not text at all: the reader
    // neither crashes nor reaches the end-of-file marker.
    const QByteArray whole = fixture();
    // 0 is an empty file, 1 ends inside the first code line, and 7 leaves that line whole but
    // without its value. Taking 9 bytes off the end removes "EOF" with the blanks and line end
    // behind it.
    for (int cut : { 0, 1, 7, whole.size() / 3, whole.size() / 2, whole.size() - 9 }) {
        Reading r(whole.left(cut));
        QVERIFY(r.ok);
        QVERIFY2(!r.reader.ReachedEndOfFile(), qPrintable(QString::number(cut)));
    }
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end.
    Reading binary(QByteArray("AutoCAD Binary DXF\r\n\x1a\0\x00\x01\xff", 26));
    QVERIFY(!binary.reader.ReachedEndOfFile());
    // Input that is not text must not leave layers behind either.
    QVERIFY(binary.data.layers.empty());
}

void TestDxfReader::mutatedFilesReadSafely()
{
    // Damaged copies of the fixture (fixed seed): bytes changed, digits and
    // signs spliced in, lines dropped. Each reads to its end without a fault
    // (the sanitizer builds check the memory accesses).
    QRandomGenerator random(103);
    const QByteArray whole = fixture() + Dxf().Pair(0, "POLYLINE").Pair(70, 65).Text()
        + "0\nVERTEX\n70\n128\n71\n-2147483648\n72\n2\n73\n99999\n0\nSEQEND\n0\nEOF\n";
    // Among them are 2147483648, one more than a 32-bit int holds, 1e39, which is beyond a float,
    // and a lone line end, which swaps codes and values for all that follows.
    const QByteArray splices[] = { "-", "9", "2147483648", "1e39", "\n", "$", "0\nLWPOLYLINE\n90\n", "nan" };
    for (int round = 0; round < 300; ++round) {
        QByteArray text = whole;
        // One to six edits per round. A removal takes at most 39 bytes, so six of them cannot
        // empty the text, and bounded(text.size()) keeps a range above zero.
        for (int edit = 0, edits = 1 + random.bounded(6); edit < edits; ++edit) {
            const int at = random.bounded(text.size());
            switch (random.bounded(3)) {
            case 0:
                text[at] = char(random.bounded(256));
                break;
            case 1:
                text.insert(at, splices[random.bounded(int(std::size(splices)))]);
                break;
            default:
                text.remove(at, random.bounded(40));
                break;
            }
        }
        Reading r(text);
        // Success here means that the file was opened and the reader came back. The end-of-file
        // marker is not asked for, since an edit may have destroyed it.
        QVERIFY(r.ok);
    }
}

QTEST_GUILESS_MAIN(TestDxfReader)
#include "tst_dxfreader.moc"
