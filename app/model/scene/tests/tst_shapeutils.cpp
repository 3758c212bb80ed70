/*
 * Tests the free functions that turn OCC shapes into VTK data, copy shapes with a placement and
 * answer small geometric questions. The conversion tests pass a shape and a sampling step to
 * ConvertShapeToPolyData and inspect the polygons, lines, points and normals it writes, including
 * when the work is spread over threads. The mesh tests compare triangulation handles, whose
 * identity shows whether a stored mesh was kept or made again. The last tests check coplanarity,
 * Euler angles and polygon orientation against tables or hand-made points. No window system is
 * needed, as the main macro creates no GUI application.
 */
#include "model/scene/ZynShapeUtils.h"

#include "tests/support/NearCompare.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Plane.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax1.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pnt.hxx>

#include <vtkCellArray.h>
#include <vtkDataArray.h>
#include <vtkIdList.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>

#include <QtTest>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

class TestShapeUtils : public QObject
{
    Q_OBJECT

private slots:
    void boxGivesSixPolygonsWithOutwardNormals();
    void planarFaceGivesLinesOnly();
    void storedMeshReusedWhenFineEnough();
    void edgeSampledAtStep();
    void nullInputsDoNothing();
    void manyFacesGiveTheOutlineOfEachPartInOrder();
    void placedCopyKeepsTheMesh_data();
    void placedCopyKeepsTheMesh();
    void coplanar_data();
    void coplanar();
    void axisAngleToEuler_data();
    void axisAngleToEuler();
    void polygonOrientation();
};

void TestShapeUtils::boxGivesSixPolygonsWithOutwardNormals()
{
    BRepPrimAPI_MakeBox box(2.0, 2.0, 2.0);
    vtkNew<vtkPolyData> data;
    ConvertShapeToPolyData(box.Shape(), data, 0.5);
    // One polygon for each face of the box and no lines.
    QCOMPARE(data->GetNumberOfPolys(), vtkIdType(6));
    QCOMPARE(data->GetNumberOfLines(), vtkIdType(0));
    vtkDataArray* normals = data->GetPointData()->GetNormals();
    QVERIFY(normals);
    QCOMPARE(normals->GetNumberOfTuples(), data->GetNumberOfPoints());

    // The middle of the 2 x 2 x 2 box. For a point on a face, the vector from here has a positive
    // component along that face's outward normal, whichever face it is.
    const double center[3] = { 1.0, 1.0, 1.0 };
    vtkNew<vtkIdList> ids;
    vtkCellArray* polys = data->GetPolys();
    polys->InitTraversal();
    while (polys->GetNextCell(ids)) {
        QVERIFY(ids->GetNumberOfIds() > 0);
        double first[3];
        normals->GetTuple(ids->GetId(0), first);
        for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i) {
            double n[3], p[3], out[3];
            normals->GetTuple(ids->GetId(i), n);
            // One normal holds for the whole polygon. A box corner belongs to three faces with
            // different normals, so the faces cannot share its point in the output.
            QCOMPARE(n[0], first[0]);
            QCOMPARE(n[1], first[1]);
            QCOMPARE(n[2], first[2]);
            data->GetPoint(ids->GetId(i), p);
            vtkMath::Subtract(p, center, out);
            QVERIFY(vtkMath::Dot(n, out) > 0.0); // outward
        }
    }
}

// A stored face mesh is drawn as it stands when it is fine enough: a plane
// meshed exactly (deflection 0) or a mesh of a small deflection. A curved
// face whose mesh claims a deflection of 0 is meshed again.
void TestShapeUtils::storedMeshReusedWhenFineEnough()
{
    // Collects the mesh handle of every face in explorer order. Handles compare by identity, so
    // two equal lists mean that no face was meshed again; equal triangle counts would not prove
    // that.
    const auto meshes = [](const TopoDS_Shape& shape) {
        QVector<Handle(Poly_Triangulation)> found;
        for (TopExp_Explorer faces(shape, TopAbs_FACE); faces.More(); faces.Next()) {
            TopLoc_Location location;
            found.append(BRep_Tool::Triangulation(TopoDS::Face(faces.Current()), location));
        }
        return found;
    };
    const auto isPlane = [](const TopoDS_Shape& face) {
        // DownCast gives a null handle when the surface is not a plane.
        return !Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(TopoDS::Face(face))).IsNull();
    };
    TopoDS_Shape box = BRepPrimAPI_MakeBox(1.0, 2.0, 3.0).Shape();
    BRepMesh_IncrementalMesh(box, 0.1);
    const auto boxMeshes = meshes(box);
    QCOMPARE(boxMeshes.size(), 6);
    for (const auto& mesh : boxMeshes)
        QCOMPARE(mesh->Deflection(), 0.0);
    // Six rectangles of two triangles each.
    QCOMPARE(TriangulateShapeFaces(box)->GetNumberOfCells(), vtkIdType(12));
    QCOMPARE(meshes(box), boxMeshes);

    TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(0.5, 1.0).Shape();
    // A deflection of 2.0 on a radius of 0.5 lets the side be very coarse, which leaves room for a
    // finer mesh to show by its triangle count.
    BRepMesh_IncrementalMesh(cylinder, 2.0);
    const auto coarse = meshes(cylinder);
    int coarseSideTriangles = 0;
    TopExp_Explorer faces(cylinder, TopAbs_FACE);
    for (int i = 0; faces.More(); faces.Next(), ++i) {
        if (!isPlane(faces.Current())) {
            coarseSideTriangles = coarse[i]->NbTriangles();
            // The handle refers to the mesh stored in the shape, so this changes the cylinder
            // itself: its curved face now claims to be exact while keeping its coarse triangles.
            // The flat ends are left as they are.
            coarse[i]->Deflection(0.0);
        }
    }
    QVERIFY(coarseSideTriangles > 0);
    TriangulateShapeFaces(cylinder);
    const auto after = meshes(cylinder);
    // The explorer starts again and visits the faces in the same order, so index i still matches
    // the lists before and after.
    faces.Init(cylinder, TopAbs_FACE);
    for (int i = 0; faces.More(); faces.Next(), ++i) {
        const bool plane = isPlane(faces.Current());
        // The two flat ends must keep their handles and the side must get a new one.
        QCOMPARE(after[i] == coarse[i], plane);
        if (!plane)
            QVERIFY(after[i]->NbTriangles() > coarseSideTriangles);
    }
}

void TestShapeUtils::planarFaceGivesLinesOnly()
{
    BRepBuilderAPI_MakePolygon square(
        gp_Pnt(0, 0, 0), gp_Pnt(1, 0, 0), gp_Pnt(1, 1, 0), gp_Pnt(0, 1, 0), Standard_True);
    // The true flag builds the face only if the wire is planar.
    BRepBuilderAPI_MakeFace face(square.Wire(), Standard_True);
    vtkNew<vtkPolyData> data;
    ConvertShapeToPolyData(face.Face(), data, 0.5);
    // A single planar face comes out as its outline, unlike the faces of the box above, which
    // become polygons.
    QCOMPARE(data->GetNumberOfPolys(), vtkIdType(0));
    QVERIFY(data->GetNumberOfLines() >= 1);
    QVERIFY(data->GetNumberOfPoints() > 0);
}

void TestShapeUtils::edgeSampledAtStep()
{
    BRepBuilderAPI_MakeEdge edge(gp_Pnt(0, 0, 0), gp_Pnt(2, 0, 0));
    BRepBuilderAPI_MakeWire wire(edge.Edge());
    // Face-less parts are read wire by wire from the shape's direct sub-shapes.
    TopoDS_Compound compound;
    BRep_Builder builder;
    builder.MakeCompound(compound);
    builder.Add(compound, wire.Wire());
    vtkNew<vtkPolyData> data;
    ConvertShapeToPolyData(compound, data, 0.5);
    // Length 2 at a step of 0.5 makes four segments and so five points with both ends, joined in a
    // single line cell.
    QCOMPARE(data->GetNumberOfPoints(), vtkIdType(5));
    QCOMPARE(data->GetNumberOfLines(), vtkIdType(1));
}

void TestShapeUtils::nullInputsDoNothing()
{
    vtkNew<vtkPolyData> data;
    // A default TopoDS_Shape is null, so nothing is written to the output.
    ConvertShapeToPolyData(TopoDS_Shape(), data, 0.5);
    QCOMPARE(data->GetNumberOfPoints(), vtkIdType(0));
    BRepPrimAPI_MakeBox box(1.0, 1.0, 1.0);
    ConvertShapeToPolyData(box.Shape(), nullptr, 0.5); // no crash
}

// A shape of many faces is sampled on several threads: the output is the
// outlines of its parts one after the other, as each part alone gives them.
void TestShapeUtils::manyFacesGiveTheOutlineOfEachPartInOrder()
{
    TopoDS_Compound compound;
    BRep_Builder builder;
    builder.MakeCompound(compound);
    std::vector<TopoDS_Shape> parts;
    for (int i = 0; i < 800; ++i) {
        // One part in the middle is a bare wire, the only one to give a line. Its points shift the
        // ids of all cylinders after it, so a wrong offset around face-less parts shows in the
        // comparison.
        if (i == 300) {
            parts.push_back(
                BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 5), gp_Pnt(2, 0, 5)).Edge())
                    .Wire());
        } else {
            // The cylinders have radius 1 and stand 3 apart, so no two touch. The position differs
            // for each and the height cycles from 1 to 5, which makes a swapped pair visible in
            // the points.
            BRepPrimAPI_MakeCylinder cylinder(
                gp_Ax2(gp_Pnt(i * 3.0, 0.0, 0.0), gp_Dir(0, 0, 1)), 1.0, 1.0 + i % 5);
            parts.push_back(cylinder.Shape());
        }
        builder.Add(compound, parts.back());
    }
    vtkNew<vtkPolyData> whole;
    ConvertShapeToPolyData(compound, whole, 0.5);
    // A system that refuses the second sampling thread gives the same outline.
    int started = 0;
    vtkNew<vtkPolyData> fewerThreads;
    ConvertShapeToPolyData(compound, fewerThreads, 0.5, [&](std::function<void()> work) {
        // Stands in for the thread constructor: the first request gets a real thread, the second
        // throws the error a system out of threads would raise. The conversion must still finish
        // the work without it.
        if (++started > 1)
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(work));
    });
    // With three or more hardware threads exactly two starts are expected, so nothing more is
    // requested after the refusal. With fewer, or when the count is unknown and reported as 0,
    // this is not checked.
    QVERIFY(std::thread::hardware_concurrency() < 3 || started == 2);

    std::vector<double> points;
    std::vector<double> normals;
    std::vector<std::vector<vtkIdType>> polys;
    std::vector<std::vector<vtkIdType>> lines;
    // Copies each cell's point ids, raised by the offset. Ids in a part's own data start at 0, so
    // they must be shifted before they can equal those of the whole.
    const auto cellsOf
        = [](vtkCellArray* cells, vtkIdType offset, std::vector<std::vector<vtkIdType>>& into) {
              vtkNew<vtkIdList> ids;
              for (cells->InitTraversal(); cells->GetNextCell(ids);) {
                  into.emplace_back();
                  for (vtkIdType k = 0; k < ids->GetNumberOfIds(); ++k)
                      into.back().push_back(ids->GetId(k) + offset);
              }
          };
    for (const TopoDS_Shape& part : parts) {
        // Each part gets a compound of its own, because the wire is read only as a direct
        // sub-shape of what is converted.
        TopoDS_Compound alone;
        builder.MakeCompound(alone);
        builder.Add(alone, part);
        vtkNew<vtkPolyData> data;
        ConvertShapeToPolyData(alone, data, 0.5);
        // Counts the points of the parts already gathered, so it has to be taken before this
        // part's points are appended. With 40 points gathered, id 3 of this part becomes 43.
        const vtkIdType offset = vtkIdType(points.size() / 3);
        for (vtkIdType i = 0; i < data->GetNumberOfPoints(); ++i) {
            const double* p = data->GetPoint(i);
            points.insert(points.end(), p, p + 3);
            const double* n = data->GetPointData()->GetNormals()->GetTuple3(i);
            normals.insert(normals.end(), n, n + 3);
        }
        cellsOf(data->GetPolys(), offset, polys);
        cellsOf(data->GetLines(), offset, lines);
    }
    // The 799 cylinders have 2397 faces, so one polygon for each face is enough to pass.
    QVERIFY(polys.size() > 2048);
    QCOMPARE(lines.size(), size_t(1));
    QCOMPARE(whole->GetNumberOfPoints(), vtkIdType(points.size() / 3));
    for (vtkIdType i = 0; i < whole->GetNumberOfPoints(); ++i) {
        const double* p = whole->GetPoint(i);
        const double* n = whole->GetPointData()->GetNormals()->GetTuple3(i);
        // Coordinates and normals must be equal to the last bit, with no tolerance, and in the
        // same order.
        QVERIFY(std::equal(p, p + 3, points.begin() + 3 * i));
        QVERIFY(std::equal(n, n + 3, normals.begin() + 3 * i));
    }
    std::vector<std::vector<vtkIdType>> wholePolys;
    std::vector<std::vector<vtkIdType>> wholeLines;
    cellsOf(whole->GetPolys(), 0, wholePolys);
    cellsOf(whole->GetLines(), 0, wholeLines);
    QVERIFY(wholePolys == polys);
    QVERIFY(wholeLines == lines);

    QCOMPARE(fewerThreads->GetNumberOfPoints(), whole->GetNumberOfPoints());
    for (vtkIdType i = 0; i < whole->GetNumberOfPoints(); ++i)
        QVERIFY(std::equal(whole->GetPoint(i), whole->GetPoint(i) + 3, fewerThreads->GetPoint(i)));
    std::vector<std::vector<vtkIdType>> fewerPolys;
    std::vector<std::vector<vtkIdType>> fewerLines;
    cellsOf(fewerThreads->GetPolys(), 0, fewerPolys);
    cellsOf(fewerThreads->GetLines(), 0, fewerLines);
    QVERIFY(fewerPolys == polys);
    QVERIFY(fewerLines == lines);
}

void TestShapeUtils::placedCopyKeepsTheMesh_data()
{
    // "box", "located box", "compound" (two placements of the box) or
    // "cylinder" (curved, its seam edge on one face twice).
    QTest::addColumn<QString>("base");
    QTest::addColumn<double>("scale");
    // Four bases, each once at scale 1 and once at scale 2, give eight rows.
    for (const char* base : { "box", "located box", "compound", "cylinder" }) {
        QTest::newRow(base) << QString::fromLatin1(base) << 1.0;
        QTest::newRow(QByteArray(base) + ", scaled") << QString::fromLatin1(base) << 2.0;
    }
}

// A placed copy has geometry of its own. A rigid placement moves each face's
// mesh with it (the copy, and the file a save writes of it, is not meshed
// again); a scale leaves none, as the copy always did. Its geometry is the
// plain transform's either way.
void TestShapeUtils::placedCopyKeepsTheMesh()
{
    QFETCH(QString, base);
    QFETCH(double, scale);
    const TopoDS_Shape box = base == QLatin1String("cylinder")
        ? BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(0.5, -1.0, 0.2), gp_Dir(0, 1, 1)), 1.5, 2.0).Shape()
        : BRepPrimAPI_MakeBox(gp_Pnt(0.5, -1.0, 0.2), 2.0, 1.0, 3.0).Shape();
    // The mesh is made before any placement. Moved shapes share it and add only a location, so
    // both boxes of the compound carry the same mesh.
    BRepMesh_IncrementalMesh(box, 0.1);
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.3);
    TopoDS_Shape shape = box;
    if (base == QLatin1String("located box")) {
        shape = box.Moved(TopLoc_Location(turn));
    } else if (base == QLatin1String("compound")) {
        BRep_Builder builder;
        TopoDS_Compound compound;
        builder.MakeCompound(compound);
        builder.Add(compound, box);
        builder.Add(compound, box.Moved(TopLoc_Location(turn)));
        shape = compound;
    }
    gp_Trsf rotation, move, scaling;
    rotation.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(0.3, 0.4, 0.8)), 0.7);
    move.SetTranslation(gp_Vec(5, -2, 1));
    scaling.SetScale(gp_Pnt(0, 0, 0), scale);
    // A product of transforms applies from right to left: rotate, move, then scale. With a scale
    // of 1 the last factor changes nothing and the placement is rigid.
    const gp_Trsf placement = scaling * move * rotation;

    const TopoDS_Shape copy = CopyShapePlaced(shape, placement);
    // The true flag copies the geometry. This plain transform serves as the reference for the
    // vertex positions.
    const TopoDS_Shape plain = BRepBuilderAPI_Transform(shape, placement, Standard_True).Shape();
    int faces = 0;
    // The three explorers advance together, so the comparison also depends on the copy keeping the
    // order of the faces.
    TopExp_Explorer from(shape, TopAbs_FACE), to(copy, TopAbs_FACE), reference(plain, TopAbs_FACE);
    for (; from.More(); from.Next(), to.Next(), reference.Next()) {
        QVERIFY(to.More() && reference.More());
        ++faces;
        const TopoDS_Face& face = TopoDS::Face(to.Current());
        // A different TShape shows that the copy does not share its face with the source, which a
        // mere change of location would do.
        QVERIFY(face.TShape() != from.Current().TShape());
        for (TopExp_Explorer a(face, TopAbs_VERTEX), b(reference.Current(), TopAbs_VERTEX); a.More();
             a.Next(), b.Next())
            QVERIFY(BRep_Tool::Pnt(TopoDS::Vertex(a.Current()))
                        .Distance(BRep_Tool::Pnt(TopoDS::Vertex(b.Current())))
                < 1e-9);
        TopLoc_Location baseFrame, copyFrame;
        const Handle(Poly_Triangulation) baseMesh
            = BRep_Tool::Triangulation(TopoDS::Face(from.Current()), baseFrame);
        const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(face, copyFrame);
        QVERIFY(!baseMesh.IsNull());
        // A scaled copy has no mesh, so the node checks below do not apply to it.
        if (scale != 1.0) {
            QVERIFY(mesh.IsNull());
            continue;
        }
        QVERIFY(!mesh.IsNull());
        QVERIFY(mesh != baseMesh);
        QCOMPARE(mesh->NbNodes(), baseMesh->NbNodes());
        QCOMPARE(mesh->NbTriangles(), baseMesh->NbTriangles());
        // OCC numbers mesh nodes from 1.
        for (int i = 1; i <= mesh->NbNodes(); ++i) {
            // Nodes are stored in the frame of their face, so the face's own location applies
            // first and the placement after it. For the located box that location is the turn by
            // 0.3 radians; leaving it out would put the expected points in the wrong place.
            const gp_Pnt expected = baseMesh->Node(i).Transformed(placement * baseFrame.Transformation());
            QVERIFY2(mesh->Node(i).Transformed(copyFrame.Transformation()).Distance(expected) < 1e-9,
                qPrintable(QStringLiteral("face %1, node %2").arg(faces).arg(i)));
        }
        // The edges keep their polygons on the new mesh.
        for (TopExp_Explorer edges(face, TopAbs_EDGE); edges.More(); edges.Next())
            QVERIFY(
                !BRep_Tool::PolygonOnTriangulation(TopoDS::Edge(edges.Current()), mesh, copyFrame).IsNull());
    }
    // The copy must not have faces beyond those of the source.
    QVERIFY(!to.More());
    // Guards against a loop that compared too little: 2 x 6 faces for the compound, 3 for the
    // cylinder and 6 for a box.
    QCOMPARE(faces, base == QLatin1String("compound") ? 12 : base == QLatin1String("cylinder") ? 3 : 6);
}

void TestShapeUtils::coplanar_data()
{
    QTest::addColumn<double>("fourthZ");
    QTest::addColumn<bool>("collinear");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<bool>("expected");
    // The first three points span z = 0 and the fourth lies 0.01 above it: too far for a tolerance
    // of 0.001, near enough for 0.1 in the next row.
    QTest::newRow("above, tight") << 0.01 << false << 0.001 << false;
    QTest::newRow("above, loose") << 0.01 << false << 0.1 << true;
    QTest::newRow("in plane") << 0.0 << false << 1e-8 << true;
    // Points on one line do not fix a single plane, and they count as coplanar.
    QTest::newRow("collinear") << 0.0 << true << 0.001 << true;
}

void TestShapeUtils::coplanar()
{
    QFETCH(double, fourthZ);
    QFETCH(bool, collinear);
    QFETCH(double, tolerance);
    vtkNew<vtkPoints> points;
    if (collinear) {
        for (int i = 0; i < 4; ++i)
            points->InsertNextPoint(i, 2.0 * i, 0.0);
    } else {
        points->InsertNextPoint(0, 0, 0);
        points->InsertNextPoint(1, 0, 0);
        points->InsertNextPoint(0, 1, 0);
        points->InsertNextPoint(1, 1, fourthZ);
    }
    QTEST(ArePointsCoplanar(points, tolerance), "expected");
}

void TestShapeUtils::axisAngleToEuler_data()
{
    QTest::addColumn<double>("ax");
    QTest::addColumn<double>("ay");
    QTest::addColumn<double>("az");
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("ex");
    QTest::addColumn<double>("ey");
    QTest::addColumn<double>("ez");
    // The axis has length 2 and must give the same angles as the unit axis in the next row, so its
    // length does not matter.
    QTest::newRow("z unnormalised") << 0.0 << 0.0 << 2.0 << 90.0 << 0.0 << 0.0 << 90.0;
    QTest::newRow("z unit") << 0.0 << 0.0 << 1.0 << 90.0 << 0.0 << 0.0 << 90.0;
    QTest::newRow("x") << 1.0 << 0.0 << 0.0 << 30.0 << 30.0 << 0.0 << 0.0;
    // At 90 degrees about y the x and z rotations act about the same line, so many pairs describe
    // the same turn. The expected answer leaves both at 0.
    QTest::newRow("y gimbal") << 0.0 << 1.0 << 0.0 << 90.0 << 0.0 << 90.0 << 0.0;
    // An axis of length zero has no direction. The result is no rotation, whatever the angle.
    QTest::newRow("zero axis") << 0.0 << 0.0 << 0.0 << 45.0 << 0.0 << 0.0 << 0.0;
}

void TestShapeUtils::axisAngleToEuler()
{
    QFETCH(double, ax);
    QFETCH(double, ay);
    QFETCH(double, az);
    QFETCH(double, angle);
    const double axis[3] = { ax, ay, az };
    double euler[3];
    const double z = AxisAngleToEulerAngles(axis, angle, euler);
    QFETCH(double, ex);
    QFETCH(double, ey);
    QFETCH(double, ez);
    TARVEK_COMPARE_NEAR(euler[0], ex, 1e-9);
    // An angle recovered from its sine is sensitive near 90 degrees, where a rounding error of
    // 1e-16 moves it by about 1e-8 radians. The gimbal row lies exactly there, and y has the wider
    // tolerance.
    TARVEK_COMPARE_NEAR(euler[1], ey, 1e-6);
    TARVEK_COMPARE_NEAR(euler[2], ez, 1e-9);
    // The function also returns the z angle it wrote to the array.
    QCOMPARE(z, euler[2]);
}

void TestShapeUtils::polygonOrientation()
{
    vtkNew<vtkPoints> square;
    square->InsertNextPoint(0, 0, 0);
    square->InsertNextPoint(0.5, 0, 0);
    square->InsertNextPoint(0.5, 0.5, 0);
    square->InsertNextPoint(0, 0.5, 0);
    // Seen from +z the points run counterclockwise, which gives 1; the same points in reverse give
    // -1.
    QCOMPARE(GetPolygonOrientation(square), 1);

    vtkNew<vtkPoints> reversed;
    // vtkIdType is signed, so the count down can pass 0 and end the loop.
    for (vtkIdType i = 3; i >= 0; --i)
        reversed->InsertNextPoint(square->GetPoint(i));
    QCOMPARE(GetPolygonOrientation(reversed), -1);
}

QTEST_GUILESS_MAIN(TestShapeUtils)
#include "tst_shapeutils.moc"
