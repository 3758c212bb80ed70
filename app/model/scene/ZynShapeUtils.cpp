/*
 * Turns OpenCASCADE shapes into VTK outlines and triangles, builds small shapes from corner points
 * and copies shapes under a placement. An outline conversion lists the sub-shapes as parts,
 * samples the parts into separate buffers, on several threads when there are many, and then joins
 * the buffers in part order on the calling thread. Triangles are read from the mesh stored on the
 * faces, which is made there when absent or too coarse. The shape builders log an OpenCASCADE
 * failure and return a null shape, while the placement functions let it reach the caller.
 */
#include "model/scene/ZynShapeUtils.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRepTools_TrsfModification.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_UniformAbscissa.hxx>
#include <GC_MakeSegment.hxx>
#include <Geom_Plane.hxx>
#include <Poly_Polygon3D.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <ShapeExtend_WireData.hxx>
#include <ShapeFix_Wire.hxx>
#include <Standard_Failure.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax1.hxx>
#include <gp_Trsf.hxx>

#include <vtkCellArray.h>
#include <vtkCellCenters.h>
#include <vtkDoubleArray.h>
#include <vtkIdList.h>
#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The outline of one face (a polygon) or of one face-less part (a
// polyline): its points with their normal, in order. `failed` when an
// OpenCASCADE failure ended it; its points so far are kept.
struct Outline
{
    // Flat x, y, z triples: the two points (1, 2, 3) and (4, 5, 6) are held as six numbers.
    std::vector<double> points;
    double normal[3] = { 0.0, 0.0, 1.0 };
    bool failed = false;
};

// Samples every edge of `wire` (after fixing its edge order) into `outline`.
// Only the order is fixed: the other fixes of a wire (curves on planes and
// the like) cost most of an open of a shape of many faces, changed the
// object's own edges and add no point to the outline.
void SampleWire(const TopoDS_Wire& wire, const TopoDS_Face* face, double step, Outline& outline)
{
    // The explorer gives the edges in stored order, which need not be the order in which they
    // join. They are collected as they come and chained by the reorder below.
    Handle(ShapeExtend_WireData) data = new ShapeExtend_WireData;
    for (TopExp_Explorer edges(wire, TopAbs_EDGE); edges.More(); edges.Next())
        data->Add(TopoDS::Edge(edges.Current()));

    ShapeFix_Wire fixer;
    fixer.Load(data);
    if (face)
        fixer.SetFace(*face);
    fixer.FixReorder();
    Handle(ShapeExtend_WireData) fixed = fixer.WireData();

    for (int i = 1; i <= fixed->NbEdges(); ++i) {
        const TopoDS_Edge edge = fixed->Edge(i);
        // A degenerated edge, such as the pole of a sphere, has no 3D curve to sample.
        if (BRep_Tool::Degenerated(edge))
            continue;
        BRepAdaptor_Curve curve(edge);
        // The step is a length along the curve, not a parameter distance: a straight edge 2 long
        // with step 0.5 gives points at 0, 0.5, 1, 1.5 and 2. An edge that cannot be sampled is
        // passed over and the rest of the wire goes on.
        GCPnts_UniformAbscissa sampler(curve, step);
        if (!sampler.IsDone())
            continue;
        std::vector<double> params;
        for (int k = 1; k <= sampler.NbPoints(); ++k)
            params.push_back(sampler.Parameter(k));
        std::sort(params.begin(), params.end());
        // The parameters follow the curve, but a reversed edge is walked against it. Without the
        // flip its points would run backwards and the outline would cross itself. Internal and
        // external edges bound nothing and are left out.
        if (edge.Orientation() == TopAbs_REVERSED)
            std::reverse(params.begin(), params.end());
        else if (edge.Orientation() != TopAbs_FORWARD)
            continue;
        for (double u : params) {
            const gp_Pnt p = curve.Value(u);
            double xyz[3] = { p.X(), p.Y(), p.Z() };
            ZynCommonUtils::CheckZero(xyz);
            outline.points.insert(outline.points.end(), xyz, xyz + 3);
        }
    }
}

// Takes the normal at the low corner of the face's parameter range, so a curved face gets the
// normal of that one spot for its whole outline. A reversed face has the surface normal turned
// round. Where the surface defines no normal there, +z stays.
void FaceNormal(const TopoDS_Face& face, double normal[3])
{
    normal[0] = 0.0;
    normal[1] = 0.0;
    normal[2] = 1.0;
    double umin = 0, umax = 0, vmin = 0, vmax = 0;
    BRepTools::UVBounds(face, umin, umax, vmin, vmax);
    BRepAdaptor_Surface surface(face);
    BRepLProp_SLProps props(surface, umin, vmin, 1, 0.01);
    if (props.IsNormalDefined()) {
        gp_Dir n = props.Normal();
        if (face.Orientation() == TopAbs_REVERSED)
            n.Reverse();
        normal[0] = n.X();
        normal[1] = n.Y();
        normal[2] = n.Z();
    }
    ZynCommonUtils::CheckZero(normal);
}

// Looks at the type of the surface, not its form: a flat surface stored as another type, such as a
// trimmed surface or a spline, gives false.
bool isPlane(const TopoDS_Face& face)
{
    return !Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face)).IsNull();
}

} // namespace

namespace {

// One polygon or polyline of the output: a face, or a part without faces.
struct OutlinePart
{
    TopoDS_Shape shape;
    bool face = false;
};

// Catches an OpenCASCADE failure per part, so it ends this outline and is passed on as a flag, not
// as an exception. Other exceptions, such as out of memory, go through to the worker loop of
// SampleOutlines.
void SampleOutline(const OutlinePart& part, double step, Outline& outline)
{
    try {
        if (part.face) {
            const TopoDS_Face& face = TopoDS::Face(part.shape);
            FaceNormal(face, outline.normal);
            for (TopExp_Explorer wires(face, TopAbs_WIRE); wires.More(); wires.Next())
                SampleWire(TopoDS::Wire(wires.Current()), &face, step, outline);
        } else {
            for (TopExp_Explorer wires(part.shape, TopAbs_WIRE); wires.More(); wires.Next())
                SampleWire(TopoDS::Wire(wires.Current()), nullptr, step, outline);
        }
    } catch (const Standard_Failure& failure) {
        outline.failed = true;
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QString("ConvertShapeToPolyData failed: %1").arg(QString::fromUtf8(failure.GetMessageString())));
    }
}

// Below this many parts the outline is sampled on the calling thread.
constexpr size_t parallelParts = 2048;

// Samples the parts on several threads: each part on its own only reads
// the shape, and the outlines are put together in part order afterwards,
// so the output is what one thread makes. Parts after the first one whose
// sampling failed are left out (the output ends there).
std::vector<Outline> SampleOutlines(
    const std::vector<OutlinePart>& parts, double step, const ZynOutlineThreadStarter& start)
{
    // Sized before a thread starts and not resized afterwards, so the threads can write to
    // different elements without a lock.
    std::vector<Outline> outlines(parts.size());
    // The count includes the calling thread: 5000 parts on four hardware threads start three more.
    // An unknown hardware count is reported as 0 and raised to 1.
    const size_t threads = parts.size() < parallelParts
        ? 1
        : std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), 8);
    std::atomic<size_t> next { 0 };
    std::atomic<size_t> firstFailed { parts.size() };
    std::mutex errorMutex;
    std::exception_ptr error;
    // Called from a catch block, since it takes the exception in flight. The first one is kept for
    // the caller. Moving `next` to the end means no further chunk is handed out, though threads
    // finish the chunk they hold.
    const auto stop = [&]() {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (!error)
            error = std::current_exception();
        next = parts.size();
    };
    const auto work = [&]() {
        try {
            constexpr size_t chunk = 256;
            // The atomic add hands each chunk to one thread. With 5000 parts the last chunk begins
            // at 4864 and holds 136 parts.
            for (size_t begin = next.fetch_add(chunk); begin < parts.size(); begin = next.fetch_add(chunk)) {
                for (size_t i = begin; i < std::min(parts.size(), begin + chunk) && i < firstFailed; ++i) {
                    SampleOutline(parts[i], step, outlines[i]);
                    size_t failed = firstFailed;
                    // Lowers `firstFailed` to the smallest failed index, whichever thread comes
                    // first: failures at 900 and 300 end at 300 in either order. A lost exchange
                    // reloads `failed`, and the loop stops once a lower index is stored. As the
                    // value only falls, the parts before it have been sampled when the threads end
                    // normally.
                    while (
                        outlines[i].failed && i < failed && !firstFailed.compare_exchange_weak(failed, i)) { }
                }
            }
        } catch (...) {
            stop();
        }
    };
    std::vector<std::thread> workers;
    try {
        // Room is reserved first so that push_back does not have to allocate while it holds a
        // running thread. A failed allocation there would destroy a joinable thread, which ends
        // the program.
        workers.reserve(threads);
        for (size_t t = 1; t < threads; ++t)
            workers.push_back(start(work));
    } catch (const std::system_error&) {
        // Fewer threads: the ones started and this one share the parts.
    } catch (...) {
        // The exception is stored, not thrown on, because the threads already started use the
        // locals of this function and must be joined first.
        stop();
    }
    work();
    for (std::thread& worker : workers)
        worker.join();
    if (error)
        std::rethrow_exception(error);
    return outlines;
}

} // namespace

void ConvertShapeToPolyData(const TopoDS_Shape& shape, vtkPolyData* output, double step)
{
    ConvertShapeToPolyData(
        shape, output, step, [](std::function<void()> work) { return std::thread(std::move(work)); });
}

void ConvertShapeToPolyData(
    const TopoDS_Shape& shape, vtkPolyData* output, double step, const ZynOutlineThreadStarter& start)
{
    // An early return leaves the output as it was, with whatever it held before.
    if (!output || shape.IsNull())
        return;

    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> polys;
    vtkNew<vtkCellArray> lines;
    vtkNew<vtkDoubleArray> normals;
    normals->SetNumberOfComponents(3);
    normals->SetName("Normals");

    std::vector<OutlinePart> parts;
    try {
        // The iterator hands down the orientation and location of `shape`, so the parts are in its
        // frame. It goes one level deep: a compound of two boxes gives twelve face parts, while a
        // face passed in directly has only wires below it and becomes polylines.
        for (TopoDS_Iterator it(shape, true, true); it.More(); it.Next()) {
            const TopoDS_Shape& sub = it.Value();
            TopExp_Explorer faces(sub, TopAbs_FACE);
            if (!faces.More())
                parts.push_back({ sub, false });
            for (; faces.More(); faces.Next())
                parts.push_back({ faces.Current(), true });
        }
    } catch (const Standard_Failure& failure) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QString("ConvertShapeToPolyData failed: %1").arg(QString::fromUtf8(failure.GetMessageString())));
    }

    // A failure ends the output: the points of its part are kept, without its cell.
    const std::vector<Outline> outlines = SampleOutlines(parts, step, start);
    vtkNew<vtkIdList> cell;
    for (size_t i = 0; i < outlines.size(); ++i) {
        const Outline& outline = outlines[i];
        cell->Reset();
        // Points are appended per outline and not shared between cells, so neighbouring faces can
        // carry different normals at the same place. One normal goes in with each point, which
        // keeps the two arrays the same length.
        for (size_t k = 0; k + 2 < outline.points.size(); k += 3) {
            cell->InsertNextId(points->InsertNextPoint(&outline.points[k]));
            normals->InsertNextTuple(outline.normal);
        }
        if (outline.failed)
            break;
        (parts[i].face ? polys : lines)->InsertNextCell(cell);
    }

    output->SetPoints(points);
    // VTK numbers the lines of a polydata before its polygons, so a cell id is not a part index
    // when both occur: parts face, polyline, face become cells 1, 0, 2.
    output->SetLines(lines);
    output->SetPolys(polys);
    output->GetPointData()->SetNormals(normals);
}

// Finds the first three consecutive points that span a plane and measures the later points against
// it. With no points, fewer than three, or no such triple, the answer is true.
bool ArePointsCoplanar(vtkPoints* points, const double& tolerance)
{
    if (!points)
        return true;
    const vtkIdType n = points->GetNumberOfPoints();
    if (n <= 2)
        return true;

    double normal[3] = { 0, 0, 0 };
    vtkIdType base = -1;
    for (vtkIdType i = 0; i < n - 2; ++i) {
        double p0[3], p1[3], p2[3], a[3], b[3];
        points->GetPoint(i, p0);
        points->GetPoint(i + 1, p1);
        points->GetPoint(i + 2, p2);
        vtkMath::Subtract(p1, p0, a);
        vtkMath::Subtract(p2, p0, b);
        vtkMath::Cross(a, b, normal);
        // The length of the cross product is twice the triangle's area, so `tolerance` bounds an
        // area here and a distance below. For (0,0,0), (1,0,0), (2,0,0), (2,1,0) the first triple
        // gives 0 and the second gives 1, so the base is point 1.
        if (vtkMath::Norm(normal) > tolerance) {
            base = i;
            break;
        }
    }
    if (base < 0)
        return true;

    // With a unit normal the dot product below is a distance in model units.
    vtkMath::Normalize(normal);
    double origin[3];
    points->GetPoint(base, origin);
    for (vtkIdType i = 3; i < n; ++i) {
        double p[3], d[3];
        points->GetPoint(i, p);
        vtkMath::Subtract(p, origin, d);
        if (std::fabs(vtkMath::Dot(d, normal)) > tolerance)
            return false;
    }
    return true;
}

// Goes through a unit quaternion; the angles turn about fixed x, then y, then z. Axis (0, 0, 2)
// with 90 degrees gives w = z = 0.7071, so the last angle is atan2(1, 0), which is 90 degrees. The
// axis may have any length except 0.
double AxisAngleToEulerAngles(const double axis[3], double angleDegrees, double euler[3])
{
    euler[0] = euler[1] = euler[2] = 0.0;
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    if (length == 0.0)
        return 0.0;

    const double half = angleDegrees * 0.017453292519943295 / 2.0;
    const double s = std::sin(half);
    const double w = std::cos(half);
    const double x = axis[0] / length * s;
    const double y = axis[1] / length * s;
    const double z = axis[2] / length * s;

    const double toDegrees = 57.29577951308232;
    euler[0] = std::atan2(2.0 * (w * x + y * z), 1.0 - 2.0 * (x * x + y * y)) * toDegrees;
    const double sinY = 2.0 * (w * y - x * z);
    // Rounding can push the sine slightly past 1, where asin gives NaN, so the angle is set to 90
    // degrees with the sign of the sine.
    euler[1] = (std::fabs(sinY) >= 1.0 ? std::copysign(90.0, sinY) : std::asin(sinY) * toDegrees);
    euler[2] = std::atan2(2.0 * (w * z + x * y), 1.0 - 2.0 * (y * y + z * z)) * toDegrees;
    return euler[2];
}

// Uses the turn at the lowest point, the rightmost one on a tie, because the outline cannot bend
// inwards there. For the square (0,0), (1,0), (1,1), (0,1) that is (1,0), and its cross product of
// 1 means counter-clockwise.
int GetPolygonOrientation(vtkPoints* points)
{
    if (!points || points->GetNumberOfPoints() < 3)
        return 0;
    const vtkIdType n = points->GetNumberOfPoints();

    vtkIdType lowest = 0;
    double low[3];
    points->GetPoint(0, low);
    for (vtkIdType i = 1; i < n; ++i) {
        double p[3];
        points->GetPoint(i, p);
        if (p[1] < low[1] || (p[1] == low[1] && p[0] >= low[0])) {
            lowest = i;
            points->GetPoint(i, low);
        }
    }

    double a[3], b[3], c[3];
    // The neighbours wrap round the ends of the list. One that coincides with the corner, or lies
    // in line with it, makes the cross product 0 and the result undecided.
    points->GetPoint(lowest == 0 ? n - 1 : lowest - 1, a);
    points->GetPoint(lowest, b);
    points->GetPoint(lowest == n - 1 ? 0 : lowest + 1, c);
    const double cross = (b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1]);
    if (cross > 0.0)
        return 1;
    if (cross < 0.0)
        return -1;
    return 0;
}

// Callers find the points by position, so the order must hold. Six quads give 24 edge midpoints,
// the centre and, with `faceCentres`, six cell centres: 31 points.
std::vector<ZynPoint3> SideReferencePoints(vtkPolyData* poly, bool faceCentres)
{
    std::vector<ZynPoint3> result;
    vtkPoints* points = poly ? poly->GetPoints() : nullptr;
    if (!points)
        return result;
    double centre[3];
    poly->GetCenter(centre);

    vtkCellArray* polygons = poly->GetPolys();
    vtkIdType count = 0;
    const vtkIdType* ids = nullptr;
    for (polygons->InitTraversal(); polygons->GetNextCell(count, ids);) {
        for (vtkIdType j = 0; j < count; ++j) {
            double a[3], b[3];
            points->GetPoint(ids[j], a);
            points->GetPoint(ids[(j + 1) % count], b);
            result.push_back({ (a[0] + b[0]) / 2.0, (a[1] + b[1]) / 2.0, (a[2] + b[2]) / 2.0 });
        }
    }
    result.push_back({ centre[0], centre[1], centre[2] });

    if (faceCentres) {
        vtkNew<vtkCellCenters> centres;
        centres->SetInputData(poly);
        centres->Update();
        vtkPoints* cellCentres = centres->GetOutput()->GetPoints();
        const vtkIdType cells = cellCentres ? cellCentres->GetNumberOfPoints() : 0;
        for (vtkIdType i = 0; i < cells; ++i) {
            double p[3];
            cellCentres->GetPoint(i, p);
            result.push_back({ p[0], p[1], p[2] });
        }
    }
    return result;
}

TopoDS_Shape MakePolygonFace(const std::vector<ZynPoint3>& corners, bool onlyPlane)
{
    try {
        BRepBuilderAPI_MakePolygon polygon;
        for (const ZynPoint3& corner : corners)
            polygon.Add(gp_Pnt(corner[0], corner[1], corner[2]));
        // Close adds the edge from the last corner to the first, so the first corner need not be
        // repeated at the end of the list.
        polygon.Close();
        if (!polygon.IsDone())
            return {};
        BRepBuilderAPI_MakeFace face(polygon.Wire(), onlyPlane ? Standard_True : Standard_False);
        if (!face.IsDone())
            return {};
        return face.Shape();
    } catch (const Standard_Failure& failure) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QString("Polygon face not built: %1").arg(QString::fromUtf8(failure.GetMessageString())));
        return {};
    }
}

TopoDS_Shape MakeVerticalPrism(const TopoDS_Shape& face, double height)
{
    if (face.IsNull())
        return {};
    try {
        // The two flags share the given face instead of copying it, and turn swept surfaces into
        // simple ones such as planes where possible.
        BRepPrimAPI_MakePrism prism(face, gp_Vec(0.0, 0.0, height), Standard_False, Standard_True);
        if (!prism.IsDone())
            return {};
        return prism.Shape();
    } catch (const Standard_Failure& failure) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QString("Prism not built: %1").arg(QString::fromUtf8(failure.GetMessageString())));
        return {};
    }
}

TopoDS_Shape MakePolylineWire(const std::vector<ZynPoint3>& points)
{
    if (points.size() < 2)
        return {};
    try {
        BRepBuilderAPI_MakeWire wire;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const gp_Pnt a(points[i][0], points[i][1], points[i][2]);
            const gp_Pnt b(points[i + 1][0], points[i + 1][1], points[i + 1][2]);
            GC_MakeSegment segment(a, b);
            // Two equal neighbouring points make no segment, and the whole wire is then given up,
            // not just that edge.
            if (!segment.IsDone())
                return {};
            wire.Add(BRepBuilderAPI_MakeEdge(segment.Value()).Edge());
        }
        wire.Build();
        if (!wire.IsDone())
            return {};
        return wire.Shape();
    } catch (const Standard_Failure& failure) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
            QString("Polyline wire not built: %1").arg(QString::fromUtf8(failure.GetMessageString())));
        return {};
    }
}

vtkSmartPointer<vtkPolyData> TriangulateShapeFaces(const TopoDS_Shape& shape)
{
    constexpr double meshDeflection = 0.1;
    // The faces' triangles in one list of points and one of cells, face after face.
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> triangles;
    if (!shape.IsNull()) {
        try {
            for (TopoDS_Iterator parts(shape); parts.More(); parts.Next()) {
                for (TopExp_Explorer faces(parts.Value(), TopAbs_FACE); faces.More(); faces.Next()) {
                    const TopoDS_Face& face = TopoDS::Face(faces.Current());
                    TopLoc_Location location;
                    Handle(Poly_Triangulation) triangulation = BRep_Tool::Triangulation(face, location);
                    // A face meshed as finely before (a shape file holds its
                    // triangulation) is not meshed again. A deflection of 0
                    // is what the mesher gives a plane bounded by straight
                    // edges, whose mesh is exact; on any other face it tells
                    // nothing of the mesh's fineness.
                    const double deflection = triangulation.IsNull() ? -1.0 : triangulation->Deflection();
                    // A missing triangulation counts as -1 and so fails both tests. A stored
                    // deflection of 0.05 is kept and one of 0.5 is meshed again.
                    const bool fineEnough = deflection > 0.0 ? deflection <= meshDeflection
                                                             : deflection == 0.0 && isPlane(face);
                    if (triangulation.IsNull() || triangulation->NbTriangles() == 0 || !fineEnough) {
                        // The mesher stores its result on the face, so the passed shape is changed
                        // and a later call can reuse the mesh. The handle and location are read
                        // again because those taken before are out of date.
                        BRepMesh_IncrementalMesh mesher(
                            face, meshDeflection, Standard_False, 0.1, Standard_False);
                        triangulation = BRep_Tool::Triangulation(face, location);
                        if (!mesher.IsDone() || triangulation.IsNull())
                            continue;
                    }
                    // Nodes are stored in the face's own frame; without the location a moved face
                    // would appear at its unmoved place.
                    const gp_Trsf placement = location.Transformation();
                    const vtkIdType first = points->GetNumberOfPoints();
                    for (int i = 1; i <= triangulation->NbNodes(); ++i) {
                        const gp_Pnt p = triangulation->Node(i).Transformed(placement);
                        points->InsertNextPoint(p.X(), p.Y(), p.Z());
                    }
                    // Node numbers are 1-based in the triangulation.
                    for (int i = 1; i <= triangulation->NbTriangles(); ++i) {
                        int n1 = 0, n2 = 0, n3 = 0;
                        triangulation->Triangle(i).Get(n1, n2, n3);
                        // Shifts the face's node numbers past the points of earlier faces: after a
                        // face of four nodes `first` is 4, and node 1 of the next face becomes id
                        // 4.
                        const vtkIdType ids[3] = { first + n1 - 1, first + n2 - 1, first + n3 - 1 };
                        triangles->InsertNextCell(3, ids);
                    }
                }
            }
        } catch (const Standard_Failure& failure) {
            ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
                QString("Shape faces not meshed: %1").arg(QString::fromUtf8(failure.GetMessageString())));
        }
    }
    auto mesh = vtkSmartPointer<vtkPolyData>::New();
    if (triangles->GetNumberOfCells() > 0 || points->GetNumberOfPoints() > 0) {
        mesh->SetPoints(points);
        mesh->SetPolys(triangles);
    }
    return mesh;
}

// The product applies from right to left. With position (10, 0, 0), 90 degrees about z and scale
// 2, the point (1, 0, 0) goes to (11, 0, 0), then (10, 1, 0), then (10, 2, 0). `transform` must
// not be null.
gp_Trsf PlacementOfTransform(vtkTransform* transform)
{
    double wxyz[4], position[3], scale[3];
    transform->GetOrientationWXYZ(wxyz);
    transform->GetPosition(position);
    transform->GetScale(scale);
    const gp_Pnt origin(position[0], position[1], position[2]);
    gp_Trsf translation;
    translation.SetTranslation(gp_Vec(position[0], position[1], position[2]));
    gp_Trsf rotation;
    // A direction cannot be made from a zero axis, so without a turn the rotation stays the
    // identity.
    if (vtkMath::Norm(wxyz + 1) > 0.0 && wxyz[0] != 0.0)
        rotation.SetRotation(
            gp_Ax1(origin, gp_Dir(wxyz[1], wxyz[2], wxyz[3])), vtkMath::RadiansFromDegrees(wxyz[0]));
    gp_Trsf scaling;
    if (scale[0] != 0.0)
        scaling.SetScale(origin, scale[0]);
    return scaling * rotation * translation;
}

bool IsRigidPlacement(const gp_Trsf& placement)
{
    // The bound a location itself accepts.
    return !placement.IsNegative()
        && std::abs(std::abs(placement.ScaleFactor()) - 1.0) <= TopLoc_Location::ScalePrec();
}

TopoDS_Shape PlaceShapeByTransform(const TopoDS_Shape& base, vtkTransform* transform)
{
    return CopyShapePlaced(base, PlacementOfTransform(transform));
}

namespace {

// What `placement` does to nodes stored under `stored`, as they are held
// under `held` in the copy.
gp_Trsf PlacementInFrame(const gp_Trsf& placement, const TopLoc_Location& stored, const TopLoc_Location& held)
{
    // Read from right to left: out of the stored frame, through the placement, into the held
    // frame. With both frames moved by (5, 0, 0) and a 90 degree turn about z, node (0, 0, 0)
    // becomes (-5, 5, 0), which the held frame shows at (0, 5, 0).
    gp_Trsf local = held.Transformation().Inverted();
    local.Multiply(placement);
    local.Multiply(stored.Transformation());
    return local;
}

// A rigid placement whose copy keeps the meshes of the shape: each face's
// triangulation and each edge's polygons move with their geometry (the
// parameters of a surface or curve moved rigidly are those it had). Without
// them the copy, and every file a save writes of it, is meshed again.
class MeshKeepingPlacement : public BRepTools_TrsfModification
{
public:
    explicit MeshKeepingPlacement(const gp_Trsf& placement)
        : BRepTools_TrsfModification(placement)
    { }

    Standard_Boolean NewTriangulation(const TopoDS_Face& face, Handle(Poly_Triangulation) & result) override
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& mesh = BRep_Tool::Triangulation(face, location);
        if (mesh.IsNull())
            return Standard_False;
        // The copy holds it under the face's location, as its surface.
        const gp_Trsf local = PlacementInFrame(Trsf(), location, location);
        // The nodes are moved in a copy, because the base shape still uses the original mesh.
        result = mesh->Copy();
        // Its bounds are those of the moved nodes, not the copied ones.
        result->SetCachedMinMax(Bnd_Box());
        for (int i = 1; i <= mesh->NbNodes(); ++i)
            result->SetNode(i, mesh->Node(i).Transformed(local));
        if (mesh->HasNormals()) {
            for (int i = 1; i <= mesh->NbNodes(); ++i)
                result->SetNormal(i, mesh->Normal(i).Transformed(local));
        }
        return Standard_True;
    }

    Standard_Boolean NewPolygon(const TopoDS_Edge& edge, Handle(Poly_Polygon3D) & result) override
    {
        TopLoc_Location location;
        const Handle(Poly_Polygon3D)& polygon = BRep_Tool::Polygon3D(edge, location);
        if (polygon.IsNull())
            return Standard_False;
        // The copy holds it under the edge's own location, which a polygon
        // stored with a location of its own does not share.
        const gp_Trsf local = PlacementInFrame(Trsf(), location, edge.Location());
        result = polygon->Copy();
        TColgp_Array1OfPnt& nodes = result->ChangeNodes();
        for (int i = nodes.Lower(); i <= nodes.Upper(); ++i)
            nodes.ChangeValue(i).Transform(local);
        return Standard_True;
    }

    // Node numbers of the face's triangulation, which keeps its numbering.
    Standard_Boolean NewPolygonOnTriangulation(const TopoDS_Edge& edge, const TopoDS_Face& face,
        Handle(Poly_PolygonOnTriangulation) & result) override
    {
        TopLoc_Location location;
        const Handle(Poly_Triangulation)& mesh = BRep_Tool::Triangulation(face, location);
        if (mesh.IsNull())
            return Standard_False;
        const Handle(Poly_PolygonOnTriangulation)& polygon
            = BRep_Tool::PolygonOnTriangulation(edge, mesh, location);
        if (polygon.IsNull())
            return Standard_False;
        // The copied indices stay right because NewTriangulation writes node i back as node i.
        // Renumbering the nodes there would detach the edges from the mesh.
        result = polygon->Copy();
        return Standard_True;
    }
};

// A copying transform that places by MeshKeepingPlacement.
class MeshKeepingTransform : public BRepBuilderAPI_Transform
{
public:
    MeshKeepingTransform(const TopoDS_Shape& base, const gp_Trsf& placement)
        : BRepBuilderAPI_Transform(placement)
    {
        // Must be set before Perform, which runs the modification held at that moment. The flag
        // asks for copied geometry; without it a rigid placement would merely give the shape a new
        // location and bypass the modification.
        myModification = new MeshKeepingPlacement(placement);
        Perform(base, Standard_True);
    }
};

} // namespace

TopoDS_Shape CopyShapePlaced(const TopoDS_Shape& base, const gp_Trsf& placement)
{
    // A scaled or mirrored placement takes the plain transform, since the mesh-keeping one relies
    // on parameters and lengths staying the same.
    if (IsRigidPlacement(placement))
        return MeshKeepingTransform(base, placement).Shape();
    return BRepBuilderAPI_Transform(base, placement, Standard_True).Shape();
}
