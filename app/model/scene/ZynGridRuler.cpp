/*
 * Draws a legend of model coordinates along the bottom and left borders of a view. The constructor
 * wires points and value arrays into two line actors and two label actors once; Update then
 * refills those same objects. It projects the window edges onto the working plane, turns each into
 * a range of division indices and thins the labels by screen distance. Two flags carry state
 * between calls: ToggleVisibility flips shown, added tells Update whether it has already put the
 * actors in a renderer, and RemoveFromView clears both.
 */
#include "model/scene/ZynGridRuler.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynUnitManager.h"
#include "model/scene/vtk/ZynGridStyle.h"

#include <vtkActor.h>
#include <vtkActor2D.h>
#include <vtkCellArray.h>
#include <vtkDoubleArray.h>
#include <vtkInteractorStyle.h>
#include <vtkLabeledDataMapper.h>
#include <vtkMath.h>
#include <vtkPlane.h>
#include <vtkPointData.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkTextProperty.h>

#include <cmath>
#include <utility>

namespace {

// The caller keeps the points object and moves the line by rewriting points 0 and 1, which must
// therefore exist from the start: SetPoint does not grow the array.
vtkSmartPointer<vtkActor> makeLine(vtkPoints* points)
{
    points->SetNumberOfPoints(2);
    points->SetPoint(0, 0.0, 0.0, 0.0);
    points->SetPoint(1, 0.0, 0.0, 0.0);
    vtkNew<vtkCellArray> lines;
    const vtkIdType ids[2] = { 0, 1 };
    lines->InsertNextCell(2, ids);
    vtkNew<vtkPolyData> data;
    data->SetPoints(points);
    data->SetLines(lines);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(data);
    auto actor = vtkSmartPointer<vtkActor>::New();
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(0.33, 0.33, 0.33);
    actor->GetProperty()->SetLineWidth(1.0);
    actor->PickableOff();
    return actor;
}

// Points and values must stay parallel, as value i is the text drawn at point i. The mapper finds
// the array by name, so the strings given to SetName and SetFieldDataName must be the same.
void makeLabels(vtkPoints* points, vtkDoubleArray* values, vtkSmartPointer<vtkPolyData>& data,
    vtkSmartPointer<vtkLabeledDataMapper>& mapper, vtkSmartPointer<vtkActor2D>& actor,
    const QString& fontFile)
{
    values->SetName("Divisions");
    data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(points);
    // One value per anchor: vtkLabeledDataMapper looks the named array up among the
    // point arrays of its input, so a dataset-level field array draws no label.
    data->GetPointData()->AddArray(values);
    mapper = vtkSmartPointer<vtkLabeledDataMapper>::New();
    mapper->SetInputData(data);
    mapper->SetLabelModeToLabelFieldData();
    mapper->SetFieldDataName("Divisions");
    mapper->SetLabelFormat("%3.1lf");
    vtkTextProperty* text = mapper->GetLabelTextProperty();
    text->SetFontSize(10);
    text->SetColor(0.66, 0.66, 0.66);
    if (!fontFile.isEmpty()) {
        text->SetFontFamily(VTK_FONT_FILE);
        text->SetFontFile(fontFile.toLocal8Bit().constData());
    }
    actor = vtkSmartPointer<vtkActor2D>::New();
    actor->SetMapper(mapper);
    actor->GetProperty()->SetColor(0.66, 0.66, 0.66);
    actor->PickableOff();
}

// Where the ray through a display point meets the working plane; false when it does not.
bool projectToPlane(vtkRenderer* renderer, vtkPlane* plane, double x, double y, double point[3])
{
    // Depth 0 is the near clipping plane and depth 1 the far one. World points come back
    // homogeneous, so each is divided by its fourth component once that is known not to be zero.
    // IntersectWithLine returns 0 for a parallel plane and also for a hit outside the two ends.
    double ends[2][3];
    for (int depth = 0; depth < 2; ++depth) {
        renderer->SetDisplayPoint(x, y, double(depth));
        renderer->DisplayToWorld();
        double world[4];
        renderer->GetWorldPoint(world);
        if (world[3] == 0.0)
            return false;
        for (int i = 0; i < 3; ++i)
            ends[depth][i] = world[i] / world[3];
    }
    double t = 0.0;
    return plane->IntersectWithLine(ends[0], ends[1], t, point) != 0;
}

// Index range of an edge, widened and forced to contain 0.
std::pair<int, int> widenedRange(double low, double high, double x)
{
    // The margin is 3 * x indices, cut to 30 at x = 100 and raised to 3.3 at x = 0.1. Edges at -5
    // and 7 become -8 and 10 for x = 1; for x = 0.01 the margin of 0.03 is lost in truncation and
    // they stay -5 and 7. Edges at 2 and 7 start from 0, where placeLabels begins counting.
    const double t = x == 100.0 ? x / 10.0 : x;
    const double extra = x == 0.1 ? 3.0 : 0.0;
    const double lowEnd = low > 0.0 ? 0.0 : low - 3.0 * t - extra;
    const double highEnd = high < 0.0 ? 0.0 : high + 3.0 * t + extra;
    // The clamp comes before the cast because converting a double beyond int's range is undefined.
    auto toInt = [](double v) { return int(std::trunc(std::max(-2.0e9, std::min(2.0e9, v)))); };
    return { toInt(lowEnd), toInt(highEnd) };
}

// The labels of one edge in two passes, at least 50 pixels apart within a pass.
void placeLabels(int low, int high, double pixels, double x, const double along[3], const double across[3],
    double offset, double factor, vtkPoints* anchors, vtkDoubleArray* values)
{
    // Division k lies x * k along the edge, shifted sideways by offset. With perpendicular unit
    // vectors the dot product gives x * k back: k = 5, x = 0.01 and a factor of 1000 are labelled
    // 50.
    auto place = [&](int k) {
        double p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = along[i] * (x * k) + across[i] * offset;
        anchors->InsertNextPoint(p);
        values->InsertNextValue(vtkMath::Dot(p, along) * factor);
    };
    // Measuring from the far end lets division 0 itself pass the distance test. With low = -5,
    // high = 8 and 20 pixels per division, this pass labels 0, 3 and 6; the next, measured from
    // 160, labels 0 and -3. The end indices themselves get no label.
    double last = low * pixels;
    for (int k = 0; k < high; ++k) {
        if ((k * pixels - last) / 50.0 >= 1.0) {
            place(k);
            last = k * pixels;
        }
    }
    last = high * pixels;
    for (int k = 0; k > low; --k) {
        if ((last - k * pixels) / 50.0 >= 1.0) {
            place(k);
            last = k * pixels;
        }
    }
}

} // namespace

ZynGridRuler::ZynGridRuler()
    : bottomLinePoints(vtkSmartPointer<vtkPoints>::New())
    , leftLinePoints(vtkSmartPointer<vtkPoints>::New())
    , bottomLabelPoints(vtkSmartPointer<vtkPoints>::New())
    , leftLabelPoints(vtkSmartPointer<vtkPoints>::New())
    , bottomValues(vtkSmartPointer<vtkDoubleArray>::New())
    , leftValues(vtkSmartPointer<vtkDoubleArray>::New())
{
    bottomLine = makeLine(bottomLinePoints);
    leftLine = makeLine(leftLinePoints);
    // The shipped font when the system has it; otherwise the renderer's own.
    QString fontFile;
    if (!ZynCommonUtils::GetFontFileName(QStringLiteral("arial.ttf"), fontFile))
        fontFile.clear();
    makeLabels(bottomLabelPoints, bottomValues, bottomLabelData, bottomLabelMapper, bottomLabels, fontFile);
    makeLabels(leftLabelPoints, leftValues, leftLabelData, leftLabelMapper, leftLabels, fontFile);
}

ZynGridRuler::~ZynGridRuler() = default;

// Returns null for a null view, or when the style has no current renderer and the window is absent
// or holds none; callers test for it.
vtkRenderer* ZynGridRuler::RendererOf(vtkRenderWindowInteractor* view)
{
    if (!view)
        return nullptr;
    if (auto* style = vtkInteractorStyle::SafeDownCast(view->GetInteractorStyle())) {
        if (vtkRenderer* renderer = style->GetCurrentRenderer())
            return renderer;
    }
    vtkRenderWindow* window = view->GetRenderWindow();
    return window ? window->GetRenderers()->GetFirstRenderer() : nullptr;
}

int ZynGridRuler::ToggleVisibility(vtkRenderWindowInteractor* view)
{
    vtkRenderer* renderer = RendererOf(view);
    if (shown == 1) {
        if (renderer) {
            renderer->RemoveActor(bottomLine);
            renderer->RemoveActor(leftLine);
            renderer->RemoveActor2D(bottomLabels);
            renderer->RemoveActor2D(leftLabels);
        }
        shown = 0;
        return 0;
    }
    if (renderer) {
        renderer->AddActor(bottomLine);
        renderer->AddActor(leftLine);
        renderer->AddActor2D(bottomLabels);
        renderer->AddActor2D(leftLabels);
    }
    shown = 1;
    return 1;
}

void ZynGridRuler::RemoveFromView(vtkRenderWindowInteractor* view)
{
    if (vtkRenderer* renderer = RendererOf(view)) {
        renderer->RemoveActor(bottomLine);
        renderer->RemoveActor(leftLine);
        renderer->RemoveActor2D(bottomLabels);
        renderer->RemoveActor2D(leftLabels);
    }
    shown = 0;
    // With added cleared, the next Update puts the actors into its renderer again; left set, that
    // call would only mark them modified.
    added = false;
}

QString ZynGridRuler::GetLabelFormat() const
{
    return QString::fromLatin1(bottomLabelMapper->GetLabelFormat());
}

void ZynGridRuler::SetLabelFormat(const char* format)
{
    bottomLabelMapper->SetLabelFormat(format);
    leftLabelMapper->SetLabelFormat(format);
}

// x is the model length of one division and must not be zero, as edge positions are divided by it;
// pixels is its length on screen and only spaces the labels. A null view ends at the first test,
// since RendererOf returns null for it.
void ZynGridRuler::Update(vtkRenderWindowInteractor* view, double x, int viewKind, double pixels)
{
    vtkRenderer* renderer = RendererOf(view);
    if (!renderer || !view->GetRenderWindow())
        return;

    // 1.
    const int* size = view->GetRenderWindow()->GetSize();
    const double width = size[0], height = size[1];
    bottomLabelPoints->Reset();
    leftLabelPoints->Reset();
    bottomValues->Reset();
    leftValues->Reset();

    // 2. Label format (exact comparisons: the foot values are those the presets give).
    const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    if (x >= 1.0 || unit == ZYN_MILLIMETERS) {
        SetLabelFormat("%3.0lf");
    } else {
        // The second chain refines this one: metres at 0.01 get one decimal here, then two below.
        // A unit and size that match no test keep the format of the previous call.
        if (unit == ZYN_METERS || (unit == ZYN_CENTIMETERS && x == 0.001)
            || (unit == ZYN_INCHES && x == 0.00254) || (unit == ZYN_FEET && x == 0.030479999999999997))
            SetLabelFormat("%3.1lf");
        if ((x == 0.01 && unit == ZYN_METERS) || (x == 0.0030479999999999995 && unit == ZYN_FEET)
            || (x == 0.000254 && unit == ZYN_INCHES))
            SetLabelFormat("%3.2lf");
        else if (x == 0.001 && unit == ZYN_METERS)
            SetLabelFormat("%3.3lf");
    }

    // 3. The two edges on the working plane; an edge that misses it keeps the origin.
    double b0[3] = { 0, 0, 0 }, b1[3] = { 0, 0, 0 }, l0[3] = { 0, 0, 0 }, l1[3] = { 0, 0, 0 };
    if (auto* style = dynamic_cast<ZynGridStyle*>(view->GetInteractorStyle())) {
        vtkPlane* plane = style->GetWorkingPlane();
        // Scratch space, because a failed projection can still write a point outside the visible
        // depth. The edges run two pixels inside the window border.
        double p[3];
        if (projectToPlane(renderer, plane, 0.0, 2.0, p))
            std::copy(p, p + 3, b0);
        if (projectToPlane(renderer, plane, width, 2.0, p))
            std::copy(p, p + 3, b1);
        if (projectToPlane(renderer, plane, 2.0, 0.0, p))
            std::copy(p, p + 3, l0);
        if (projectToPlane(renderer, plane, 2.0, height, p))
            std::copy(p, p + 3, l1);
    }

    // 4.
    double d[3], e[3];
    vtkMath::Subtract(b1, b0, d);
    vtkMath::Normalize(d);
    vtkMath::Subtract(l1, l0, e);
    vtkMath::Normalize(e);
    // Swapping the ends and negating the direction together keeps d pointing from b0 to b1. A
    // bottom edge running from 5 to -3 has d = (-1, 0, 0) and would be labelled from -5 to 3;
    // swapped, it runs from -3 to 5 with d = (1, 0, 0).
    if (viewKind == 2 || viewKind == 4 || viewKind == 6) {
        std::swap(b0, b1);
        vtkMath::MultiplyScalar(d, -1.0);
    } else if (viewKind == 7) {
        std::swap(l0, l1);
        vtkMath::MultiplyScalar(e, -1.0);
    }
    // Each offset is the position of an edge's first end along its own direction. The placeLabels
    // calls cross them over: bottom labels are shifted sideways by leftOffset, left labels by
    // bottomOffset.
    const double bottomOffset = vtkMath::Dot(b0, d);
    const double leftOffset = vtkMath::Dot(l0, e);

    // 5.
    const auto [aLow, aHigh]
        = widenedRange(std::floor(vtkMath::Dot(b0, d) / x), std::ceil(vtkMath::Dot(b1, d) / x), x);
    const auto [bLow, bHigh]
        = widenedRange(std::floor(vtkMath::Dot(l0, e) / x), std::ceil(vtkMath::Dot(l1, e) / x), x);

    // 6.
    bottomLinePoints->SetPoint(0, b0);
    bottomLinePoints->SetPoint(1, b1);
    leftLinePoints->SetPoint(0, l0);
    leftLinePoints->SetPoint(1, l1);
    // SetPoint does not update the modification time, so without this the mappers would keep
    // drawing the old lines.
    bottomLinePoints->Modified();
    leftLinePoints->Modified();

    // 7-9.
    if (std::abs(aHigh - aLow) > 0 && std::abs(bHigh - bLow) > 0) {
        bottomValues->Allocate(std::abs(aHigh - aLow));
        leftValues->Allocate(std::abs(bHigh - bLow));
        bottomValues->SetName("Divisions");
        leftValues->SetName("Divisions");
        const double factor = ZynUnitManager::MetresToDisplay();
        placeLabels(aLow, aHigh, pixels, x, d, e, leftOffset, factor, bottomLabelPoints, bottomValues);
        placeLabels(bLow, bHigh, pixels, x, e, d, bottomOffset, factor, leftLabelPoints, leftValues);
    }
    bottomLabelPoints->Modified();
    leftLabelPoints->Modified();
    bottomValues->Modified();
    leftValues->Modified();

    // 10.
    if (added) {
        bottomLine->Modified();
        leftLine->Modified();
        bottomLabels->Modified();
        leftLabels->Modified();
        bottomLabelData->Modified();
        leftLabelData->Modified();
    } else {
        renderer->AddActor(bottomLine);
        renderer->AddActor(leftLine);
        renderer->AddActor2D(bottomLabels);
        renderer->AddActor2D(leftLabels);
        added = true;
    }
}
