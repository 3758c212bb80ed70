// The free-drawn outline: the drawing steps, replacing and restoring its
// points, its predicates, placement and display.
#include "common/ZynMachineKey.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynObjectPropertiesRecord.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynObjectFactory.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "model/scene/tests/ShapeMeasures.h"

#include "tests/support/NearCompare.h"

#include <QtTest>

#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkPointData.h>
#include <vtkPolyData.h>
#include <vtkTriangle.h>

#include <memory>

namespace {

using Points = QList<QVector<double>>;

std::vector<ZynFreeDraw::Point> toPoints(const Points& points)
{
    std::vector<ZynFreeDraw::Point> out;
    for (const QVector<double>& p : points)
        out.push_back({ p[0], p[1], p[2] });
    return out;
}

QVector<double> pointAt(vtkPoints* points, vtkIdType i)
{
    const double* p = points->GetPoint(i);
    return { p[0], p[1], p[2] };
}

// Line cells as (a, b) pairs.
QList<QPair<vtkIdType, vtkIdType>> lineCells(vtkCellArray* lines)
{
    QList<QPair<vtkIdType, vtkIdType>> pairs;
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    for (lines->InitTraversal(); lines->GetNextCell(count, ids);)
        pairs.append({ ids[0], ids[1] });
    return pairs;
}

// A drawing closed through the drawing steps at three points.
std::unique_ptr<ZynFreeDraw> closedTriangle()
{
    auto drawing = std::make_unique<ZynFreeDraw>();
    drawing->AddPoint(0, 0, 0, ZYN_FREE_DRAW_ADD_POINT);
    drawing->AddPoint(4, 0, 0, ZYN_FREE_DRAW_ADD_POINT);
    drawing->AddPoint(4, 2, 0, ZYN_FREE_DRAW_ADD_POINT);
    drawing->AddPoint(0, 0, 0, ZYN_FREE_DRAW_CLOSE);
    return drawing;
}

} // namespace

class TestFreeDraw : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void construction();
    void firstClick();
    void movesFollowThePointer();
    void closeAfterThreeClicks();
    void closeWithTwoPointsEnds();
    void clickOnFixedPointIsRefused();
    void freeDrawPointsFromThePanel();
    void updatePointsKeepsRubberBand();
    void copyAndRestoreKeepPlacement();
    void dimension_data();
    void dimension();
    void planarity();
    void uniformScaleByLength();
    void mirroredCopyTakesTheOutline();
    void representationSwitchesMapper();
    void profileFaceTurnsCounterClockwise_data();
    void profileFaceTurnsCounterClockwise();
    void openProfileIsAWire();
    void faceMeshOfAClosedOutline();
    void referencePointsOfTheOutline();
};

void TestFreeDraw::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
}

void TestFreeDraw::construction()
{
    std::unique_ptr<ZynObject> object(ZynObjectFactory::CreateObject(ZYN_FREE_DRAW, {}, {}, false));
    auto* drawing = dynamic_cast<ZynFreeDraw*>(object.get());
    QVERIFY(drawing);
    QCOMPARE(drawing->GetObjectType(), ZYN_FREE_DRAW);
    QCOMPARE(drawing->GetAxesIndicatorKind(), 4);
    QVERIFY(drawing->IsFlat());
    QCOMPARE(drawing->GetPrimitiveFaceCount(), 1);
    QCOMPARE(drawing->GetProperties()->length, 1.0f);
    QCOMPARE(drawing->GetNumberOfPoints(), vtkIdType(0));
    QVERIFY(!drawing->IsClosed());
    QVERIFY(!drawing->IsPending());
}

void TestFreeDraw::firstClick()
{
    ZynFreeDraw drawing;
    QVERIFY(drawing.AddPoint(1, 2, 3, ZYN_FREE_DRAW_ADD_POINT));
    QCOMPARE(drawing.GetNumberOfPoints(), vtkIdType(2));
    QCOMPARE(pointAt(drawing.GetLocalPoints(), 0), QVector<double>({ 1, 2, 3 }));
    QCOMPARE(pointAt(drawing.GetLocalPoints(), 1), QVector<double>({ 1, 2, 3 }));
    QCOMPARE(lineCells(drawing.GetLines()), (QList<QPair<vtkIdType, vtkIdType>> { { 0, 1 } }));
    QCOMPARE(drawing.GetPendingIndex(), 1);
    QVERIFY(drawing.IsPending());
    QCOMPARE(drawing.GetReferencePointId(), vtkIdType(0));
}

void TestFreeDraw::movesFollowThePointer()
{
    ZynFreeDraw drawing;
    // A move before the first click starts the rubber-band point.
    QVERIFY(!drawing.AddPoint(5, 5, 0, ZYN_FREE_DRAW_MOVE_POINT));
    QCOMPARE(drawing.GetNumberOfPoints(), vtkIdType(1));
    QVERIFY(drawing.AddPoint(0, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(!drawing.AddPoint(3, 1, 0, ZYN_FREE_DRAW_MOVE_POINT));
    QCOMPARE(drawing.GetNumberOfPoints(), vtkIdType(2));
    QCOMPARE(pointAt(drawing.GetLocalPoints(), 1), QVector<double>({ 3, 1, 0 }));
    QCOMPARE(pointAt(drawing.GetLocalPoints(), 0), QVector<double>({ 0, 0, 0 }));
    // An unknown step changes nothing and reports true.
    QVERIFY(drawing.AddPoint(9, 9, 9, 7));
    QCOMPARE(drawing.GetNumberOfPoints(), vtkIdType(2));
}

void TestFreeDraw::closeAfterThreeClicks()
{
    std::unique_ptr<ZynFreeDraw> drawing = std::make_unique<ZynFreeDraw>();
    QVERIFY(drawing->AddPoint(0, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing->AddPoint(4, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing->AddPoint(4, 2, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing->AddPoint(0, 0, 0, ZYN_FREE_DRAW_CLOSE));

    QCOMPARE(drawing->GetNumberOfPoints(), vtkIdType(3));
    QCOMPARE(lineCells(drawing->GetLines()),
        (QList<QPair<vtkIdType, vtkIdType>> { { 0, 1 }, { 1, 2 }, { 2, 0 } }));
    QCOMPARE(drawing->GetPolygons()->GetNumberOfCells(), vtkIdType(1));
    QVERIFY(drawing->IsClosed());
    QVERIFY(!drawing->IsPending());
    QCOMPARE(drawing->GetReferencePointId(), vtkIdType(-1));
    const ZynPrimitiveProperties* p = drawing->GetProperties();
    QCOMPARE(QVector<float>({ p->x, p->y, p->z }), QVector<float>({ 2.0f, 1.0f, 0.0f }));
    QCOMPARE(QVector<float>({ p->rotX, p->rotY, p->rotZ }), QVector<float>({ 0.0f, 0.0f, 0.0f }));
    QCOMPARE(QVector<float>({ p->depth, p->width, p->height, p->length }), QVector<float>(4, 1.0f));
    // Local and model coordinates coincide.
    QCOMPARE(drawing->GetFreeDrawPoints(), QList<double>({ 0, 0, 0, 4, 0, 0, 4, 2, 0 }));
    QVERIFY(drawing->GetOutputData()->GetPointData()->GetNormals());
}

void TestFreeDraw::closeWithTwoPointsEnds()
{
    ZynFreeDraw drawing;
    QVERIFY(drawing.AddPoint(0, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing.AddPoint(4, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(!drawing.AddPoint(0, 0, 0, ZYN_FREE_DRAW_CLOSE));
    QVERIFY(!drawing.IsClosed());
    QVERIFY(!drawing.IsPending());
    QCOMPARE(drawing.GetNumberOfPoints(), vtkIdType(2));
    QCOMPARE(lineCells(drawing.GetLines()), (QList<QPair<vtkIdType, vtkIdType>> { { 0, 1 } }));
    QCOMPARE(drawing.GetPolygons()->GetNumberOfCells(), vtkIdType(0));
    // An ended outline keeps its first point as reference: the position is there.
    QCOMPARE(drawing.GetReferencePointId(), vtkIdType(0));
    QCOMPARE(drawing.GetProperties()->x, 0.0f);
}

void TestFreeDraw::clickOnFixedPointIsRefused()
{
    ZynFreeDraw drawing;
    QVERIFY(drawing.AddPoint(0, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing.AddPoint(4, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(!drawing.AddPoint(0, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QCOMPARE(drawing.GetNumberOfPoints(), vtkIdType(3));
    QCOMPARE(drawing.GetLines()->GetNumberOfCells(), vtkIdType(2));
    QCOMPARE(drawing.GetPendingIndex(), 2);
}

void TestFreeDraw::freeDrawPointsFromThePanel()
{
    std::unique_ptr<ZynFreeDraw> drawing = closedTriangle();
    drawing->SetFreeDrawPoints({ 0.1, 0, 0, 3, 0, 0 });
    QVERIFY(!drawing->IsClosed());
    QCOMPARE(drawing->GetNumberOfPoints(), vtkIdType(2));
    QCOMPARE(drawing->GetFreeDrawPoints().first(), double(0.1f));
    QCOMPARE(drawing->GetLines()->GetNumberOfCells(), vtkIdType(1));

    // The points go through the inverse of the object transform.
    std::unique_ptr<ZynFreeDraw> moved = closedTriangle();
    moved->GetProperties()->x = 12.0f;
    QVERIFY(moved->MoveToPropertiesPosition(false, false));
    moved->SetFreeDrawPoints({ 10, 0, 0, 14, 0, 0, 14, 2, 0 });
    QVERIFY(moved->IsClosed());
    QCOMPARE(pointAt(moved->GetLocalPoints(), 0), QVector<double>({ 0, 0, 0 }));
    QCOMPARE(pointAt(moved->GetLocalPoints(), 2), QVector<double>({ 4, 2, 0 }));
}

void TestFreeDraw::updatePointsKeepsRubberBand()
{
    ZynFreeDraw drawing;
    QVERIFY(drawing.AddPoint(0, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing.AddPoint(4, 0, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(drawing.AddPoint(4, 2, 0, ZYN_FREE_DRAW_ADD_POINT));
    QVERIFY(!drawing.AddPoint(7, 7, 0, ZYN_FREE_DRAW_MOVE_POINT));
    vtkNew<vtkPoints> two;
    two->InsertNextPoint(0, 0, 0);
    two->InsertNextPoint(4, 0, 0);
    const float rubberBand[3] = { 1, 1, 1 };
    drawing.UpdatePoints(two, false, false, rubberBand);
    QCOMPARE(drawing.GetNumberOfPoints(), vtkIdType(3));
    QCOMPARE(pointAt(drawing.GetLocalPoints(), 2), QVector<double>({ 7, 7, 0 }));
    QCOMPARE(drawing.GetPendingIndex(), 2);

    // More points than the drawing holds: the stored rubber-band point.
    ZynFreeDraw empty;
    QVERIFY(!empty.AddPoint(3, 3, 3, ZYN_FREE_DRAW_MOVE_POINT));
    empty.UpdatePoints(two, false, false, rubberBand);
    QCOMPARE(empty.GetNumberOfPoints(), vtkIdType(3));
    QCOMPARE(pointAt(empty.GetLocalPoints(), 2), QVector<double>({ 1, 1, 1 }));

    // A closed outline takes no rubber-band point; a missing list changes nothing.
    vtkNew<vtkPoints> three;
    three->DeepCopy(drawing.GetLocalPoints());
    three->SetPoint(2, 4, 2, 0);
    drawing.UpdatePoints(three, true, false, rubberBand);
    QVERIFY(drawing.IsClosed());
    QCOMPARE(drawing.GetNumberOfPoints(), vtkIdType(3));
    drawing.UpdatePoints(nullptr, false, true, rubberBand);
    QVERIFY(drawing.IsClosed());
}

void TestFreeDraw::copyAndRestoreKeepPlacement()
{
    std::unique_ptr<ZynFreeDraw> source = closedTriangle();
    source->GetProperties()->x = 10.0f;
    source->GetProperties()->rotZ = 90.0f;
    QVERIFY(source->MoveToPropertiesPosition(false, false));

    ZynFreeDraw copy;
    copy.CopyFrom(*source);
    QVERIFY(copy.IsClosed());
    QCOMPARE(copy.GetPolygons()->GetNumberOfCells(), vtkIdType(1));
    const QList<double> expected = source->GetFreeDrawPoints();
    const QList<double> copied = copy.GetFreeDrawPoints();
    QCOMPARE(copied.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        TARVEK_COMPARE_NEAR(copied[i], expected[i], 1e-6);

    ZynObjectPropertiesRecord record;
    record.id = QStringLiteral("{12345678-1234-1234-1234-123456789abc}");
    record.name = QStringLiteral("Outline");
    record.freeDrawPoints = vtkSmartPointer<vtkPoints>::New();
    record.freeDrawPoints->DeepCopy(source->GetLocalPoints());
    record.freeDrawClosed = true;
    record.centre[0] = source->GetProperties()->x;
    record.centre[1] = source->GetProperties()->y;
    record.centre[2] = source->GetProperties()->z;
    record.rotation[2] = 90.0;
    record.depth = record.width = record.height = record.length = 1.0;
    record.referencePointId = 1;
    ZynFreeDraw restored;
    restored.RestoreFromRecord(record);
    QCOMPARE(restored.GetGUID(), record.id);
    QCOMPARE(restored.GetName(), record.name);
    QCOMPARE(restored.GetReferencePointId(), vtkIdType(1));
    const QList<double> back = restored.GetFreeDrawPoints();
    for (int i = 0; i < expected.size(); ++i)
        TARVEK_COMPARE_NEAR(back[i], expected[i], 1e-5);
}

void TestFreeDraw::dimension_data()
{
    QTest::addColumn<Points>("points");
    QTest::addColumn<int>("dimension");
    QTest::newRow("one point") << Points { { 1, 1, 1 } } << 0;
    QTest::newRow("two points") << Points { { 0, 0, 0 }, { 1, 0, 0 } } << 1;
    QTest::newRow("collinear") << Points { { 0, 0, 0 }, { 1, 1, 1 }, { 2, 2, 2 } } << 1;
    QTest::newRow("triangle") << Points { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 } } << 2;
    QTest::newRow("tetrahedron") << Points { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } } << 3;
}

void TestFreeDraw::dimension()
{
    QFETCH(Points, points);
    QFETCH(int, dimension);
    ZynFreeDraw drawing;
    drawing.SetPoints(toPoints(points));
    QCOMPARE(drawing.GetDimension(), dimension);
}

void TestFreeDraw::planarity()
{
    ZynFreeDraw open;
    open.SetPoints(toPoints({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } }));
    QVERIFY(!open.IsPlanar());
    QVERIFY(open.IsNonPlanar());

    std::unique_ptr<ZynFreeDraw> triangle = closedTriangle();
    QVERIFY(triangle->IsPlanar());
    QVERIFY(!triangle->IsNonPlanar());

    ZynFreeDraw bent;
    bent.FinishWithPoints(toPoints({ { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 1 } }), true);
    QVERIFY(bent.IsClosed());
    QVERIFY(!bent.IsPlanar());
}

void TestFreeDraw::uniformScaleByLength()
{
    std::unique_ptr<ZynFreeDraw> drawing = closedTriangle();
    drawing->GetProperties()->length = 2.0f;
    vtkNew<vtkTransform> transform;
    drawing->ApplyScaleToTransform(transform);
    double scale[3];
    transform->GetScale(scale);
    QCOMPARE(QVector<double>({ scale[0], scale[1], scale[2] }), QVector<double>({ 2, 2, 2 }));

    QVERIFY(drawing->MoveToPropertiesPosition(false, false));
    drawing->GetProperties()->length = 1.0f;
    drawing->UpdateDimensionsFromScale();
    QCOMPARE(drawing->GetProperties()->length, 2.0f);
}

void TestFreeDraw::mirroredCopyTakesTheOutline()
{
    std::unique_ptr<ZynFreeDraw> drawing = closedTriangle();
    std::unique_ptr<ZynObject> mirror(drawing->GetMirroredOutput(0, true));
    auto* copy = dynamic_cast<ZynFreeDraw*>(mirror.get());
    QVERIFY(copy);
    QVERIFY(copy->IsClosed());
    QCOMPARE(copy->GetNumberOfPoints(), vtkIdType(3));
    QCOMPARE(copy->GetProperties()->x, -2.0f);
    const QList<double> points = copy->GetFreeDrawPoints();
    QCOMPARE(points.size(), 9);
    double minimumX = 0.0;
    for (int i = 0; i < 9; i += 3)
        minimumX = std::min(minimumX, points[i]);
    TARVEK_COMPARE_NEAR(minimumX, -4.0, 1e-9);
}

void TestFreeDraw::representationSwitchesMapper()
{
    ZynFreeDraw drawing;
    drawing.FinishWithPoints(toPoints({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } }), true);
    QVERIFY(drawing.CreateGeometry());
    drawing.Update({}, false);
    drawing.Update({}, false);
    QCOMPARE(drawing.GetActorList(0).size(), 1);
    QCOMPARE(drawing.GetActorList(3).size(), 1);
    vtkActor* actor = drawing.GetActor();
    QVERIFY(actor);
    // (lines, polygons) shown by a view's main actor.
    const auto shown = [&drawing](int view) {
        vtkMapper* mapper = drawing.GetActorList(view).first()->GetMapper();
        mapper->Update();
        auto* data = vtkPolyData::SafeDownCast(mapper->GetInput());
        return data ? QPair<vtkIdType, vtkIdType>(data->GetNumberOfLines(), data->GetNumberOfPolys())
                    : QPair<vtkIdType, vtkIdType>(-1, -1);
    };
    const QPair<vtkIdType, vtkIdType> outline(4, 1), surface(4, 2);
    QCOMPARE(shown(0), outline);
    drawing.SetRepresentation(1);
    QCOMPARE(shown(0), surface);
    QCOMPARE(shown(2), surface);
    drawing.SetRepresentation(0);
    QCOMPARE(shown(0), outline);
    QCOMPARE(shown(2), outline);
}

void TestFreeDraw::profileFaceTurnsCounterClockwise_data()
{
    QTest::addColumn<Points>("outline");
    QTest::addColumn<Points>("face");
    const Points square { { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } };
    QTest::newRow("counter-clockwise") << square << square;
    const Points clockwise { { 2, 0, 0 }, { 0, 0, 0 }, { 0, 2, 0 }, { 2, 2, 0 } };
    QTest::newRow("clockwise") << clockwise << Points { { 2, 2, 0 }, { 0, 2, 0 }, { 0, 0, 0 }, { 2, 0, 0 } };
    const Points small { { 0, 0.5, 0 }, { 0.5, 0.5, 0 }, { 0.5, 0, 0 }, { 0, 0, 0 } };
    QTest::newRow("small, clockwise")
        << small << Points { { 0, 0, 0 }, { 0.5, 0, 0 }, { 0.5, 0.5, 0 }, { 0, 0.5, 0 } };
}

// The profile face runs through the outline's model points, reversed when
// the outline turns clockwise.
void TestFreeDraw::profileFaceTurnsCounterClockwise()
{
    QFETCH(Points, outline);
    QFETCH(Points, face);
    ZynFreeDraw drawing;
    drawing.FinishWithPoints(toPoints(outline), true);
    TopoDS_Shape shape;
    QVERIFY(drawing.BuildSweptShape(shape));
    QCOMPARE(shape.ShapeType(), TopAbs_FACE);
    QVERIFY(!drawing.HasOccShape());
    Points corners;
    for (BRepTools_WireExplorer edges(BRepTools::OuterWire(TopoDS::Face(shape))); edges.More();
         edges.Next()) {
        const gp_Pnt p = BRep_Tool::Pnt(edges.CurrentVertex());
        corners.append({ p.X(), p.Y(), p.Z() });
    }
    QCOMPARE(corners, face);
}

void TestFreeDraw::openProfileIsAWire()
{
    ZynFreeDraw drawing;
    drawing.FinishWithPoints(toPoints({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 1 } }), false);
    TopoDS_Shape shape;
    QVERIFY(drawing.BuildSweptShape(shape));
    QCOMPARE(shape.ShapeType(), TopAbs_WIRE);
    int edges = 0;
    for (TopExp_Explorer explorer(shape, TopAbs_EDGE); explorer.More(); explorer.Next())
        ++edges;
    QCOMPARE(edges, 2);

    ZynFreeDraw single;
    single.FinishWithPoints(toPoints({ { 1, 1, 0 } }), false);
    TopoDS_Shape untouched = shape;
    QVERIFY(!single.BuildSweptShape(untouched));
    QVERIFY(untouched.IsSame(shape));
}

// The face of a closed outline is meshed for the prediction: a flat outline
// as it is, a bent one triangle by triangle; an open outline has no face.
void TestFreeDraw::faceMeshOfAClosedOutline()
{
    ZynFreeDraw square;
    square.FinishWithPoints(toPoints({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } }), true);
    vtkSmartPointer<vtkPolyData> mesh = square.GetFaceMesh(0.4, 0);
    QVERIFY(mesh);
    QVERIFY(mesh->GetNumberOfCells() > 4);
    TARVEK_COMPARE_NEAR(shapemeasures::meshArea(mesh), 4.0, 1e-6);
    QVERIFY(square.IsFaceBuilt(0));
    QCOMPARE(square.GetFaceLevel(0), 2);
    QCOMPARE(square.GetMeshTriangleCount(), 0);
    // The face follows the placement without being rebuilt.
    square.SetPosition(11.0, 1.0, 0.0);
    double bounds[6];
    square.GetFaceMesh(0.4, 0)->GetBounds(bounds);
    TARVEK_COMPARE_NEAR(bounds[0], 10.0, 1e-9);
    TARVEK_COMPARE_NEAR(bounds[1], 12.0, 1e-9);

    ZynFreeDraw bent;
    bent.FinishWithPoints(toPoints({ { 0, 0, 0 }, { 4, 0, 0 }, { 4, 4, 1 }, { 0, 4, 0 } }), true);
    mesh = bent.GetFaceMesh(0.4, 0);
    QVERIFY(mesh);
    QCOMPARE(bent.GetMeshTriangleCount(), 2);
    const double triangles = 2.0 * 0.5 * std::sqrt(16.0 * 16.0 + 4.0 * 4.0);
    TARVEK_COMPARE_NEAR(shapemeasures::meshArea(mesh), triangles, 0.01); // either diagonal

    ZynFreeDraw open;
    open.FinishWithPoints(toPoints({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 } }), false);
    QVERIFY(!open.GetFaceMesh(0.4, 0));
    QVERIFY(!open.IsFaceBuilt(0));
}

// Midpoints of the segments and the centre are appended to the outline's points.
void TestFreeDraw::referencePointsOfTheOutline()
{
    ZynFreeDraw open;
    open.FinishWithPoints(toPoints({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 } }), false);
    open.CalculateCenterAndSideReferencePoints();
    vtkPoints* points = open.GetLocalPoints();
    QCOMPARE(points->GetNumberOfPoints(), vtkIdType(6));
    QCOMPARE(pointAt(points, 3), QVector<double>({ 1, 0, 0 }));
    QCOMPARE(pointAt(points, 4), QVector<double>({ 2, 1, 0 }));
    QCOMPARE(pointAt(points, 5), QVector<double>({ 1, 1, 0 }));

    ZynFreeDraw square;
    square.FinishWithPoints(toPoints({ { 0, 0, 0 }, { 2, 0, 0 }, { 2, 2, 0 }, { 0, 2, 0 } }), true);
    square.CalculateCenterAndSideReferencePoints();
    points = square.GetLocalPoints();
    QCOMPARE(points->GetNumberOfPoints(), vtkIdType(9));
    QCOMPARE(pointAt(points, 7), QVector<double>({ 0, 1, 0 }));
    QCOMPARE(pointAt(points, 8), QVector<double>({ 1, 1, 0 }));
}

QTEST_GUILESS_MAIN(TestFreeDraw)
#include "tst_freedraw.moc"
