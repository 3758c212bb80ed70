// Flat face meshes for the prediction and the trim tool's outline splitting.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/scene/ZynFacePlanes.h"
#include "model/scene/ZynTrimGeometry.h"
#include "model/scene/tests/ShapeMeasures.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <vtkCellData.h>
#include <vtkIdList.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolygon.h>
#include <vtkTriangle.h>
#include <vtkTriangleStrip.h>

#include <cmath>

namespace {

using Points2D = QList<QPointF>;
// (pickable, length) per piece.
using PieceList = QList<QPair<int, double>>;

// Stores the points alone, without line cells. The splitting functions take the order of the
// points as the curve and learn from a separate flag whether it is closed.
vtkSmartPointer<vtkPolyData> polyline(const Points2D& points)
{
    vtkNew<vtkPoints> coordinates;
    for (const QPointF& p : points)
        coordinates->InsertNextPoint(p.x(), p.y(), 0.0);
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(coordinates);
    return data;
}

// A 10 m x 2 m quad as a four-point triangle strip, in the plane through the
// origin spanned by the unit vectors u (10 m side) and v (2 m side).
vtkSmartPointer<vtkTriangleStrip> stripQuad(const double u[3], const double v[3])
{
    auto strip = vtkSmartPointer<vtkTriangleStrip>::New();
    // SetId and SetPoint do not grow their arrays, so both are sized first.
    strip->GetPointIds()->SetNumberOfIds(4);
    strip->GetPoints()->SetNumberOfPoints(4);
    // Strip order zigzags between the long sides: triangles 0-1-2 and 1-2-3 together cover the
    // quad. Listing the corners around the border would make the triangles overlap and leave part
    // of the quad uncovered.
    const double lengths[4][2] = { { 0, 0 }, { 0, 2 }, { 10, 0 }, { 10, 2 } };
    for (int i = 0; i < 4; ++i) {
        double p[3];
        for (int k = 0; k < 3; ++k)
            p[k] = lengths[i][0] * u[k] + lengths[i][1] * v[k];
        strip->GetPointIds()->SetId(i, i);
        strip->GetPoints()->SetPoint(i, p);
    }
    return strip;
}

// Counts over the whole log file, so the result is a running total and not the number since the
// last call. The -1 for an unreadable file cannot be mistaken for a count.
int countInLog(const QString& text)
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return QString::fromUtf8(file.readAll()).count(text);
}

// (pickable, length) of each piece with one segment.
PieceList describe(const ZynTrimPieces& pieces)
{
    PieceList out;
    for (const auto& piece : pieces) {
        // Reads just points 0 and 1, so it suits pieces made of one segment; closedCurveSplitting
        // has longer pieces and inspects them directly.
        double a[3], b[3];
        piece->polyData->GetPoint(0, a);
        piece->polyData->GetPoint(1, b);
        out.append({ piece->pickable, std::sqrt(vtkMath::Distance2BetweenPoints(a, b)) });
    }
    return out;
}

// Eight points on a circle of radius 2 and the first point again, as the
// view hands over an ellipse outline.
vtkSmartPointer<vtkPolyData> circle()
{
    Points2D points;
    // Nine points give eight segments. The i % 8 makes the last point equal the first bit for bit;
    // sin(2 * pi) computed directly would be slightly off zero, and closedCurveSplitting compares
    // that point exactly.
    for (int i = 0; i <= 8; ++i)
        points.append({ 2.0 * std::cos(i % 8 * M_PI / 4.0), 2.0 * std::sin(i % 8 * M_PI / 4.0) });
    return polyline(points);
}

} // namespace

class TestPlanarMesh : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void quadKeepsTheCellsInside_data();
    void quadKeepsTheCellsInside();
    void degenerateCellGivesNothing();
    void segmentIntersection();
    void polylineSplitting_data();
    void polylineSplitting();
    void missingOrEmptyData();
    void closedCurveSplitting();
};

void TestPlanarMesh::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    QVERIFY(ZynUISettings::GetInstance());
    // missingOrEmptyData reads this writer's file through countInLog, so the writer is set up
    // before any test runs.
    ZynLogWriter::GetWriter()->Init();
}

void TestPlanarMesh::quadKeepsTheCellsInside_data()
{
    QTest::addColumn<QVector<double>>("u");
    QTest::addColumn<QVector<double>>("v");
    QTest::addColumn<double>("meshSize");
    QTest::newRow("x-y plane") << QVector<double> { 1, 0, 0 } << QVector<double> { 0, 1, 0 } << 0.4;
    QTest::newRow("x-y plane, coarse") << QVector<double> { 1, 0, 0 } << QVector<double> { 0, 1, 0 } << 1.6;
    // Makes (s, 0, s) a unit vector, since 0.5 + 0.5 = 1, so the tilted quad also measures 10 by 2
    // and the same checks apply.
    const double s = std::sqrt(0.5);
    QTest::newRow("tilted") << QVector<double> { s, 0, s } << QVector<double> { 0, 1, 0 } << 0.2;
}

// The plane is about 10.2 m wide (twice the half diagonal); only the part
// inside the quad remains, in the quad's plane.
void TestPlanarMesh::quadKeepsTheCellsInside()
{
    QFETCH(QVector<double>, u);
    QFETCH(QVector<double>, v);
    QFETCH(double, meshSize);
    vtkSmartPointer<vtkTriangleStrip> strip = stripQuad(u.data(), v.data());
    vtkNew<vtkPolyData> mesh;
    ZynFacePlanes::BuildPlanarFaceMesh(strip, meshSize, mesh);

    // More cells than the two triangles of the input strip, so the face really was subdivided.
    QVERIFY(mesh->GetNumberOfCells() > 4);
    // The area must be 10 * 2 = 20 almost exactly. That holds only if the mesh ends at the quad's
    // edges, without cells sticking out or gaps along the border.
    TARVEK_COMPARE_NEAR(shapemeasures::meshArea(mesh), 20.0, 1e-6);
    QVERIFY(!mesh->GetCellData()->GetArray("ImprintedCells"));
    // Near 10, neighbouring float values lie about 1e-6 apart, as much as the tolerances used
    // here, so the points need double precision.
    QCOMPARE(mesh->GetPoints()->GetDataType(), VTK_DOUBLE);
    double normal[3];
    // u and v are perpendicular unit vectors, so their cross product is a unit normal. As the
    // quad's plane passes through the origin, the dot product with it is the point's distance from
    // that plane.
    vtkMath::Cross(u.data(), v.data(), normal);
    for (vtkIdType i = 0; i < mesh->GetNumberOfPoints(); ++i) {
        const double* p = mesh->GetPoint(i);
        TARVEK_COMPARE_NEAR(vtkMath::Dot(p, normal), 0, 1e-6);
        const double along = vtkMath::Dot(p, u.data());
        const double across = vtkMath::Dot(p, v.data());
        QVERIFY(along > -1e-6 && along < 10.0 + 1e-6);
        QVERIFY(across > -1e-6 && across < 2.0 + 1e-6);
    }
}

// Three points on the x axis span no plane. The result has to be a mesh without cells.
void TestPlanarMesh::degenerateCellGivesNothing()
{
    vtkNew<vtkPolygon> collinear;
    collinear->GetPointIds()->SetNumberOfIds(3);
    collinear->GetPoints()->SetNumberOfPoints(3);
    for (int i = 0; i < 3; ++i) {
        collinear->GetPointIds()->SetId(i, i);
        collinear->GetPoints()->SetPoint(i, i, 0.0, 0.0);
    }
    vtkNew<vtkPolyData> mesh;
    ZynFacePlanes::BuildPlanarFaceMesh(collinear, 0.4, mesh);
    QCOMPARE(mesh->GetNumberOfCells(), vtkIdType(0));
}

void TestPlanarMesh::segmentIntersection()
{
    const float a[2] = { 0, 0 }, b[2] = { 4, 0 };
    // The starting values lie off the expected point (1, 0), so the comparisons prove that both
    // outputs were written.
    double x = -1.0, y = -1.0;
    // Crossing: the point on the first segment.
    const float c[2] = { 1, -1 }, d[2] = { 1, 3 };
    QVERIFY(IntersectSegments2D(a, b, c, d, x, y));
    QCOMPARE(x, 1.0);
    QCOMPARE(y, 0.0);
    // Parallel segments that overlap never meet.
    const float e[2] = { 1, 0 }, f[2] = { 3, 0 };
    QVERIFY(!IntersectSegments2D(a, b, e, f, x, y));
    // Beyond the end of a segment.
    const float g[2] = { 5, -1 }, h[2] = { 5, 1 };
    QVERIFY(!IntersectSegments2D(a, b, g, h, x, y));
}

// In "crossed twice" the cutter's second side meets the bottom at x = 3, and its closing side,
// present only because the cutter is closed, meets it at x = 1. The pieces must still come in
// outline order, 1, 2 and 1 long. In "through a vertex" both outline sides are cut at the corner
// they share, so each gives a piece of length 4 and one of length 0, and the empty ones are kept.
void TestPlanarMesh::polylineSplitting_data()
{
    QTest::addColumn<Points2D>("cutter");
    QTest::addColumn<bool>("cutterClosed");
    QTest::addColumn<Points2D>("outline");
    QTest::addColumn<bool>("outlineClosed");
    QTest::addColumn<int>("result");
    // (pickable, length) per piece, in order.
    QTest::addColumn<PieceList>("pieces");

    const Points2D square { { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } };
    // A miss returns 44 instead of 0, yet the outline is still delivered, one piece per side and
    // none pickable. A non-zero result therefore does not mean an empty list.
    QTest::newRow("cutter misses") << Points2D { { 10, 10 }, { 12, 10 }, { 12, 12 } } << true << square
                                   << true << 44
                                   << PieceList { { 0, 4.0 }, { 0, 4.0 }, { 0, 4.0 }, { 0, 4.0 } };
    // A closed cutter crossing the bottom side twice.
    QTest::newRow("crossed twice") << Points2D { { 1, -1 }, { 3, -1 }, { 3, 1 }, { 1, 1 } } << true << square
                                   << true << 0
                                   << PieceList { { 1, 1.0 }, { 1, 2.0 }, { 1, 1.0 }, { 0, 4.0 }, { 0, 4.0 },
                                          { 0, 4.0 } };
    // A cutter through the corner (4, 0) of an open outline.
    QTest::newRow("through a vertex")
        << Points2D { { 3, -1 }, { 5, 1 } } << false << Points2D { { 0, 0 }, { 4, 0 }, { 4, 4 } } << false
        << 0 << PieceList { { 1, 4.0 }, { 1, 0.0 }, { 1, 0.0 }, { 1, 4.0 } };
}

void TestPlanarMesh::polylineSplitting()
{
    QFETCH(Points2D, cutter);
    QFETCH(bool, cutterClosed);
    QFETCH(Points2D, outline);
    QFETCH(bool, outlineClosed);
    QFETCH(int, result);
    QFETCH(PieceList, pieces);
    ZynTrimPieces out;
    QCOMPARE(
        SplitPolylineForTrim(polyline(cutter), polyline(outline), out, cutterClosed, outlineClosed), result);
    // The lengths are compared exactly, which works because the rows use whole numbers.
    QCOMPARE(describe(out), pieces);
    for (const auto& piece : out) {
        // Splitting supplies only geometry and the pickable flag; the name and the actor stay
        // unset.
        QVERIFY(piece->name.isEmpty());
        QVERIFY(!piece->actor);
        QCOMPARE(piece->polyData->GetNumberOfLines(), vtkIdType(1));
    }
}

void TestPlanarMesh::missingOrEmptyData()
{
    ZynTrimPieces out;
    vtkSmartPointer<vtkPolyData> outline = polyline({ { 0, 0 }, { 1, 0 } });
    QCOMPARE(SplitPolylineForTrim(nullptr, outline, out, false, false), int(ZYN_TRIM_NULL_DATA));
    QCOMPARE(SplitClosedCurveForTrim(outline, nullptr, out, false, true), int(ZYN_TRIM_NULL_DATA));
    // One message from each of the two calls above. The total holds only as long as no earlier
    // test writes the same text to the log.
    QCOMPARE(countInLog(QStringLiteral("Either of the data is NULL")), 2);
    vtkNew<vtkPolyData> empty;
    // The first call has the empty data as cutter and the second as outline; either way the code
    // is the same.
    QCOMPARE(SplitPolylineForTrim(empty, outline, out, false, false), int(ZYN_TRIM_EMPTY_DATA));
    QCOMPARE(SplitClosedCurveForTrim(outline, empty, out, false, true), int(ZYN_TRIM_EMPTY_DATA));
    QCOMPARE(countInLog(QStringLiteral("One of the data set is having zero number of points")), 2);
    // None of the four failed calls may leave a piece behind.
    QVERIFY(out.empty());
}

void TestPlanarMesh::closedCurveSplitting()
{
    // Cut twice by a closed rectangle around the curve's first point (2, 0):
    // the piece inside the rectangle runs through the first point.
    ZynTrimPieces twice;
    // The box cuts the two segments that meet at (2, 0), at y = -0.5 and y = 0.5, where x is about
    // 1.79. The piece inside runs from one cut through (2, 0) to the other, so it has two lines.
    const Points2D box { { 1, -0.5 }, { 3, -0.5 }, { 3, 0.5 }, { 1, 0.5 } };
    QCOMPARE(SplitClosedCurveForTrim(polyline(box), circle(), twice, true, true), 0);
    QCOMPARE(int(twice.size()), 2);
    QCOMPARE(twice[0]->pickable, 1);
    QCOMPARE(twice[1]->pickable, 1);
    vtkPolyData* inside = twice[0]->polyData;
    QCOMPARE(inside->GetNumberOfLines(), vtkIdType(2));
    double bounds[6];
    inside->GetBounds(bounds);
    QVERIFY(bounds[0] > 1.7 && qAbs(bounds[2] + 0.5) < 1e-6 && qAbs(bounds[3] - 0.5) < 1e-6);
    // Six segments stay whole and the two cut ones each leave a remainder outside the box, which
    // makes eight.
    QCOMPARE(twice[1]->polyData->GetNumberOfLines(), vtkIdType(8));

    // Cut once by an open line: two pieces meeting at the first point.
    ZynTrimPieces once;
    // The line y = 0.5 ends at x = 1, so it crosses the curve only near x = 1.79. Piece 0 runs
    // from the cut round to the end of the curve, and piece 1 from the first point to the cut.
    QCOMPARE(SplitClosedCurveForTrim(polyline({ { 3, 0.5 }, { 1, 0.5 } }), circle(), once, false, true), 0);
    QCOMPARE(int(once.size()), 2);
    vtkPolyData* tail = once[0]->polyData;
    vtkPolyData* head = once[1]->polyData;
    // GetPoint returns a pointer into storage that a later call on the same polydata may
    // overwrite. Here each polydata is asked once more at most for its own point, so the two
    // results stay separate.
    const double* end = tail->GetPoint(tail->GetNumberOfPoints() - 1);
    const double* start = head->GetPoint(0);
    QCOMPARE(QVector<double>({ end[0], end[1] }), QVector<double>({ 2.0, 0.0 }));
    QCOMPARE(QVector<double>({ start[0], start[1] }), QVector<double>({ 2.0, 0.0 }));

    // A cutter that misses leaves the whole curve as one piece.
    ZynTrimPieces none;
    // Unlike SplitPolylineForTrim, a miss returns 0 here, and the curve comes back as a single
    // piece with all eight segments.
    QCOMPARE(SplitClosedCurveForTrim(polyline({ { 5, 5 }, { 6, 5 } }), circle(), none, false, true), 0);
    QCOMPARE(int(none.size()), 1);
    QCOMPARE(none[0]->polyData->GetNumberOfLines(), vtkIdType(8));
}

QTEST_GUILESS_MAIN(TestPlanarMesh)
#include "tst_planarmesh.moc"
