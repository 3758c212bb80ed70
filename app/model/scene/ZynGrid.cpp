/*
 * Draws a reference grid and coloured axis lines into a renderer, rebuilding both whenever an
 * update finds one. Update settles the spacing first, passes it to the ruler, then finds the four
 * view corners in the world, turns them into whole-number line ranges and fills two line actors,
 * one for the grid and one for the axes. The settings object carries the shared state:
 * AdjustSpacing writes divisionSize there and the line builders read it back, so ranges are valid
 * only for the spacing they were computed with. Three-dimensional views use a rectangle taken from
 * the settings; the others follow the working plane and the zoom.
 */
#include "model/scene/ZynGrid.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynGridSettings.h"
#include "model/scene/ZynGridRuler.h"
#include "model/scene/vtk/ZynGridStyle.h"

#include <vtkActor.h>
#include <vtkCellArray.h>
#include <vtkCellData.h>
#include <vtkCoordinate.h>
#include <vtkInteractorStyle.h>
#include <vtkMath.h>
#include <vtkPlane.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkUnsignedCharArray.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr double kMetricDecades[6] = { 0.001, 0.01, 0.1, 1.0, 10.0, 100.0 };
// What the inch presets give in metres, tested exactly.
constexpr double kInchPresetValues[6] = { 0.000254, 0.00254, 0.0254, 0.254, 2.54, 25.4 };
// What the foot presets give in metres: (12 x 0.0254) x 10^k, k = -3 .. 2.
constexpr double kFootPresetValues[6] = { 0.0003048, 0.0030479999999999995, 0.030479999999999997,
    0.30479999999999996, 3.0479999999999996, 30.479999999999997 };
constexpr unsigned char kGridColour[3] = { 64, 64, 64 };
constexpr unsigned char kBlue[3] = { 0, 0, 255 };

// Compares with exact equality, so a spacing that is off in its last bit does not count as a
// preset. This is why computed spacings are rounded before they are stored and tested again.
template <size_t N> bool isOneOf(double value, const double (&values)[N])
{
    return std::find(std::begin(values), std::end(values), value) != std::end(values);
}

// Axis colours by view kind: along the second direction, along the first.
void axisColours(int viewKind, unsigned char second[3], unsigned char first[3])
{
    static const unsigned char red[3] = { 255, 0, 0 }, green[3] = { 0, 255, 0 }, blue[3] = { 0, 0, 255 };
    // View kinds not listed below keep the grid grey for both axes, so their axis lines do not
    // stand out by colour.
    const unsigned char *s = kGridColour, *f = kGridColour;
    switch (viewKind) {
    case 0:
    case 1:
    case 2:
    case 8:
    case 9:
    case 10:
        s = green;
        f = red;
        break;
    case 3:
    case 4:
        s = blue;
        f = green;
        break;
    case 5:
    case 6:
        s = blue;
        f = red;
        break;
    case 7:
        s = red;
        f = green;
        break;
    default:
        break;
    }
    std::memcpy(second, s, 3);
    std::memcpy(first, f, 3);
}

// The colours are cell scalars with three unsigned bytes each, which the mapper takes directly as
// RGB. Tuple n colours line n, so each inserted line needs exactly one colour tuple.
vtkSmartPointer<vtkPolyData> newLineData(vtkSmartPointer<vtkUnsignedCharArray>& colours)
{
    auto data = vtkSmartPointer<vtkPolyData>::New();
    data->SetPoints(vtkSmartPointer<vtkPoints>::New());
    data->SetLines(vtkSmartPointer<vtkCellArray>::New());
    colours = vtkSmartPointer<vtkUnsignedCharArray>::New();
    colours->SetNumberOfComponents(3);
    data->GetCellData()->SetScalars(colours);
    return data;
}

// A display position of a world point through the renderer.
void toDisplay(vtkRenderer* renderer, const double world[3], double display[2])
{
    vtkNew<vtkCoordinate> coordinate;
    coordinate->SetCoordinateSystemToWorld();
    coordinate->SetValue(world[0], world[1], world[2]);
    // The pointer refers to storage inside the coordinate object, so the values are copied out
    // before it goes out of scope. The double variant keeps fractions of a pixel for the spacing
    // measurement.
    const double* d = coordinate->GetComputedDoubleDisplayValue(renderer);
    display[0] = d[0];
    display[1] = d[1];
}

// Makes the conversion to int defined for any input: NaN and infinity give 0, and the limit of
// 2.0e9 stays below the 32-bit maximum of 2147483647, so a loop counter can still step past the
// upper index without overflowing.
int clampedIndex(double value)
{
    if (!std::isfinite(value))
        return 0;
    return int(std::max(-2.0e9, std::min(2.0e9, value)));
}

} // namespace

ZynGrid::ZynGrid()
    : m_settings(std::make_unique<ZynGridSettings>())
    , m_ruler(std::make_unique<ZynGridRuler>())
{ }

// Defaulted here, where the settings and ruler types are complete, as unique_ptr needs that to
// delete them.
ZynGrid::~ZynGrid() = default;

bool ZynGrid::IsThreeDimensionalView(int viewKind)
{
    return viewKind == 0 || (viewKind >= 8 && viewKind <= 10);
}

// Goes through decimal text, so the result is the double nearest to a short decimal number and can
// equal a literal in the preset tables.
double ZynGrid::RoundToSixDecimals(double value)
{
    return QString::number(value, 'f', 6).toDouble();
}

// With resolution type 1 and a factor of 4 the result is 10 / 4 = 2.5. A type outside 0 to 2
// returns the current spacing undivided, so assigning the result changes nothing.
double ZynGrid::UnitPreset(double factor) const
{
    static const double presets[3] = { 1.0, 10.0, 100.0 };
    const int preset = m_settings->resolutionType;
    return preset >= 0 && preset <= 2 ? presets[preset] / factor : m_settings->divisionSize;
}

void ZynGrid::Update(const QList<vtkRenderWindowInteractor*>& interactors, bool)
{
    // Only the first interactor is served; without a renderer for it the settings and actors stay
    // as they were.
    vtkRenderWindowInteractor* interactor = interactors.isEmpty() ? nullptr : interactors.first();
    vtkRenderer* renderer = ZynGridRuler::RendererOf(interactor);
    if (!renderer)
        return;
    ZynGridSettings& settings = *m_settings;
    const bool threeD = IsThreeDimensionalView(settings.viewKind);

    // 1-2.
    if (m_gridActor)
        renderer->RemoveActor(m_gridActor);
    m_gridActor = vtkSmartPointer<vtkActor>::New();
    // An opacity of zero or less is not applied and the new actor keeps VTK's default of 1; hiding
    // the grid is the job of showGrid.
    if (settings.gridOpacity > 0.0f)
        m_gridActor->GetProperty()->SetOpacity(settings.gridOpacity);
    vtkSmartPointer<vtkUnsignedCharArray> colours;
    vtkSmartPointer<vtkPolyData> data = newLineData(colours);

    // 3. Presets of the three-dimensional views.
    const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    const double c = ZynUnitManager::MetresToDisplay();
    // Runs on every update, so the preset replaces whatever spacing was stored before. In inches
    // the preset counts feet: type 0 gives 12 / c, twelve displayed units.
    if (threeD && settings.resolutionType >= 0 && settings.resolutionType <= 2) {
        static const double presets[3] = { 1.0, 10.0, 100.0 };
        double division = presets[settings.resolutionType];
        if (unit == ZYN_FEET)
            division /= c;
        else if (unit == ZYN_INCHES)
            division = presets[settings.resolutionType] * 12.0 / c;
        settings.divisionSize = settings.divisionSizeCopy = division;
    }

    // 4-5.
    AdjustSpacing(interactor, !threeD);
    // The ruler is toggled only when its state differs from the wanted one, since a second toggle
    // would undo the first. It must come after AdjustSpacing, which sets the spacing and pixel
    // size passed on here.
    if (settings.showGridScale && !threeD) {
        if (m_ruler->IsShown() == 0)
            m_ruler->ToggleVisibility(interactor);
        m_ruler->Update(interactor, settings.divisionSize, settings.viewKind, settings.divisionPixels);
    } else if (m_ruler->IsShown()) {
        m_ruler->ToggleVisibility(interactor);
    }

    // 6.
    ComputeViewCorners(interactor);
    const double e = settings.divisionSize;
    double u[3], v[3];
    // Corner 0 is the shared start of both edges, so u and v point along the view's width and
    // height.
    vtkMath::Subtract(m_worldCorners[1], m_worldCorners[0], u);
    vtkMath::Subtract(m_worldCorners[3], m_worldCorners[0], v);
    Range first, second;
    // Zero-length edges or a spacing that is not positive skip this block, which prevents a
    // division by zero and keeps the previous directions.
    if (vtkMath::Normalize(u) > 0.0 && vtkMath::Normalize(v) > 0.0 && e > 0.0) {
        std::copy(u, u + 3, m_u);
        std::copy(v, v + 3, m_v);
        // Indices count spacings from the world origin and are rounded outward so that the lines
        // cover the whole view. With e = 0.5 and corners at -2.3 and 4.1 along u, -4.6 becomes -5
        // and 8.2 becomes 9.
        first = { clampedIndex(std::floor(vtkMath::Dot(m_worldCorners[0], u) / e)),
            clampedIndex(std::ceil(vtkMath::Dot(m_worldCorners[1], u) / e)) };
        second = { clampedIndex(std::floor(vtkMath::Dot(m_worldCorners[0], v) / e)),
            clampedIndex(std::ceil(vtkMath::Dot(m_worldCorners[3], v) / e)) };
    }

    // 7-8.
    if (settings.showGrid) {
        AddLinesAlongSecond(first, second, data, colours, 0);
        AddLinesAlongFirst(first, second, data, colours, 0);
    }
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(data);
    mapper->ReleaseDataFlagOn();
    m_gridActor->PickableOff();
    m_gridActor->SetMapper(mapper);
    renderer->AddActor(m_gridActor);

    // 9.
    DrawAxes(first, second, interactor);
}

// Works in two stages: first the spacing is matched to the current distance unit, then it is
// adapted to the zoom. With adapt false the second stage changes nothing, but the first can still
// replace a spacing.
void ZynGrid::AdjustSpacing(vtkRenderWindowInteractor* interactor, bool adapt)
{
    ZynGridSettings& settings = *m_settings;
    const int unit = ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE);
    const double c = ZynUnitManager::MetresToDisplay();
    // A reference, so the unit stage writes straight into the settings, even when the zoom stage
    // returns early.
    double& d = settings.divisionSize;

    // 1. Unit consistency.
    if (unit == ZYN_FEET) {
        // A value from the inch table is replaced by the preset for feet. A metric decade is
        // converted only when adapting: 0.1 becomes 1 / c, one displayed unit.
        if (isOneOf(d, kInchPresetValues))
            d = UnitPreset(c);
        else if (isOneOf(d, kMetricDecades) && adapt)
            d = d * 10.0 / c;
    } else if (unit == ZYN_INCHES) {
        if (isOneOf(d, kFootPresetValues))
            d = UnitPreset(c);
        else if (isOneOf(d, kMetricDecades) && adapt)
            d = RoundToSixDecimals(d * 100.0 / c);
    } else if (!isOneOf(d, kMetricDecades)) {
        // In metric units any spacing that is not a decade is replaced by the preset; a resolution
        // type outside 0 to 2 leaves it alone.
        static const double presets[3] = { 1.0, 10.0, 100.0 };
        if (settings.resolutionType >= 0 && settings.resolutionType <= 2)
            d = presets[settings.resolutionType];
    }

    // 2. Zoom, only with the views' own interactor style.
    if (!interactor || !interactor->GetInteractorStyle()
        || std::strcmp(interactor->GetInteractorStyle()->GetClassName(), "ZynInteractorStyle") != 0)
        return;
    auto* style = dynamic_cast<ZynGridStyle*>(interactor->GetInteractorStyle());
    if (!style)
        return;
    vtkRenderer* renderer = ZynGridRuler::RendererOf(interactor);
    if (!renderer)
        return;
    // Works on a copy, so a step beyond the limits below is dropped and the stored spacing
    // survives.
    double s = d;
    double n[3];
    style->GetWorkingPlane()->GetNormal(n);
    vtkMath::Normalize(n);
    double w[3] = { 1.0, 1.0, 1.0 };
    vtkMath::Normalize(w);
    double t[3];
    const double wn = vtkMath::Dot(w, n);
    // Projects the (1, 1, 1) direction onto the working plane to get a measuring direction lying
    // in it. For the normal (0, 0, 1) this gives about (0.707, 0.707, 0) after normalising.
    for (int i = 0; i < 3; ++i)
        t[i] = w[i] - wn * n[i];
    vtkMath::Normalize(t);
    auto pixelsOf = [&](double size) {
        const double origin[3] = { 0.0, 0.0, 0.0 };
        const double point[3] = { t[0] * size, t[1] * size, t[2] * size };
        double a[2], b[2];
        toDisplay(renderer, origin, a);
        toDisplay(renderer, point, b);
        return std::hypot(b[0] - a[0], b[1] - a[1]);
    };
    const double pixels = pixelsOf(s);
    if (!adapt)
        return;
    // Both tests use the same measurement, so a call moves by one decade at most. The thresholds
    // are a factor of ten apart to avoid flipping back: 210 pixels shrink to about 21, still above
    // 20. A large zoom jump needs several updates.
    if (pixels > 200.0)
        s = RoundToSixDecimals(s / 10.0);
    if (pixels < 20.0)
        s = s * 10.0;
    const double smallest = unit == ZYN_FEET ? 0.01 / c : unit == ZYN_INCHES ? 0.1 / c : 0.001;
    if (s < smallest) {
        style->SetGridZoomState(1);
    } else if (s > 100.0) {
        style->SetGridZoomState(0);
    } else {
        // Measured again because s may have changed by a decade since the first measurement.
        settings.divisionPixels = pixelsOf(s);
        settings.divisionSize = settings.divisionSizeCopy = s;
        // In feet or inches a plain decade is read as a count of displayed units and converted, so
        // 10 is stored as 10 / c.
        if ((unit == ZYN_FEET || unit == ZYN_INCHES) && isOneOf(s, kMetricDecades))
            settings.divisionSize = settings.divisionSizeCopy = RoundToSixDecimals(s / c);
        style->SetGridZoomState(2);
    }
}

void ZynGrid::ComputeViewCorners(vtkRenderWindowInteractor* interactor)
{
    const ZynGridSettings& settings = *m_settings;
    // The order is lower left, lower right, upper right, upper left; Update relies on it when it
    // takes corners 1 and 3 as the neighbours of corner 0.
    const double corners[4][2] = { { 0.0, 0.0 }, { settings.viewWidth, 0.0 },
        { settings.viewWidth, settings.viewHeight }, { 0.0, settings.viewHeight } };
    std::memcpy(m_displayCorners, corners, sizeof(corners));

    vtkRenderer* renderer = ZynGridRuler::RendererOf(interactor);
    auto* style = interactor ? dynamic_cast<ZynGridStyle*>(interactor->GetInteractorStyle()) : nullptr;
    if (renderer && style) {
        for (int corner = 0; corner < 4; ++corner) {
            double ends[2][3];
            bool valid = true;
            for (int depth = 0; depth < 2; ++depth) {
                // Display depths 0 and 1 give the ends of the line of sight through this corner,
                // which is then cut with the working plane.
                vtkNew<vtkCoordinate> coordinate;
                coordinate->SetCoordinateSystemToDisplay();
                coordinate->SetValue(m_displayCorners[corner][0], m_displayCorners[corner][1], double(depth));
                const double* world = coordinate->GetComputedWorldValue(renderer);
                for (int i = 0; i < 3; ++i) {
                    ends[depth][i] = world[i];
                    valid = valid && std::isfinite(world[i]);
                }
            }
            // If the plane is not hit between the two ends, or a value is not finite, the corner
            // keeps its earlier world position.
            double t = 0.0, point[3];
            if (valid && style->GetWorkingPlane()->IntersectWithLine(ends[0], ends[1], t, point))
                std::copy(point, point + 3, m_worldCorners[corner]);
        }
    }

    // Replaces the corners found above. An origin of -5 with an extent of 10 puts them at -5 and
    // 5.
    if (IsThreeDimensionalView(settings.viewKind)) {
        const double xo = settings.xOrigin, yo = settings.yOrigin, z = settings.cornerHeight;
        const double xe = settings.xExtent, ye = settings.yExtent;
        const double limits[4][3]
            = { { xo, yo, z }, { xo + xe, yo, z }, { xo + xe, yo + ye, z }, { xo, yo + ye, z } };
        std::memcpy(m_worldCorners, limits, sizeof(limits));
    }
}

void ZynGrid::AddLine(double start[3], double end[3], const unsigned char colour[3], bool clamp,
    vtkPolyData* data, vtkUnsignedCharArray* colours, bool axisHeight)
{
    // Clamping changes the caller's arrays and needs extents that are not negative, as std::clamp
    // requires low <= high. Lines that the outward rounding put outside land on the border: with
    // limits -5.5 and 5.5 and spacing 1, the line at -6 is drawn at -5.5.
    if (clamp) {
        const ZynGridSettings& s = *m_settings;
        for (double* p : { start, end }) {
            p[0] = std::clamp(p[0], s.xOrigin, s.xOrigin + s.xExtent);
            p[1] = std::clamp(p[1], s.yOrigin, s.yOrigin + s.yExtent);
            // Lifts the axis slightly above the grid lines at height 0, so that the two do not
            // compete for the same depth.
            if (axisHeight)
                p[2] = 0.00001;
        }
    }
    vtkPoints* points = data->GetPoints();
    const vtkIdType ids[2] = { points->InsertNextPoint(start), points->InsertNextPoint(end) };
    data->GetLines()->InsertNextCell(2, ids);
    colours->InsertNextTypedTuple(colour);
}

void ZynGrid::AddLinesAlongSecond(
    Range first, Range second, vtkPolyData* data, vtkUnsignedCharArray* colours, int mode)
{
    const double e = m_settings->divisionSize;
    const bool clamp = IsThreeDimensionalView(m_settings->viewKind);
    unsigned char axisSecond[3], axisFirst[3];
    axisColours(m_settings->viewKind, axisSecond, axisFirst);
    auto line = [&](int i) {
        double a[3], b[3];
        // The points are built from the two directions alone, so the lines lie in the plane
        // through the world origin, whatever the distance of the corners from it.
        for (int k = 0; k < 3; ++k) {
            a[k] = m_u[k] * (i * e) + m_v[k] * (second.low * e);
            b[k] = m_u[k] * (i * e) + m_v[k] * (second.high * e);
        }
        AddLine(a, b, mode == 0 ? kGridColour : axisSecond, clamp, data, colours, mode == 1);
    };
    // Mode 1 draws the single line through the origin in the axis colour; mode 0 draws one grey
    // line per index, both ends of the range included.
    if (mode == 1) {
        line(0);
        return;
    }
    for (int i = first.low; i <= first.high; ++i)
        line(i);
}

// Counterpart of AddLinesAlongSecond with the directions exchanged: j steps along m_v and each
// line spans the first range.
void ZynGrid::AddLinesAlongFirst(
    Range first, Range second, vtkPolyData* data, vtkUnsignedCharArray* colours, int mode)
{
    const double e = m_settings->divisionSize;
    const bool clamp = IsThreeDimensionalView(m_settings->viewKind);
    unsigned char axisSecond[3], axisFirst[3];
    axisColours(m_settings->viewKind, axisSecond, axisFirst);
    auto line = [&](int j) {
        double a[3], b[3];
        for (int k = 0; k < 3; ++k) {
            a[k] = m_u[k] * (first.low * e) + m_v[k] * (j * e);
            b[k] = m_u[k] * (first.high * e) + m_v[k] * (j * e);
        }
        AddLine(a, b, mode == 0 ? kGridColour : axisFirst, clamp, data, colours, mode == 1);
    };
    if (mode == 1) {
        line(0);
        return;
    }
    for (int j = second.low; j <= second.high; ++j)
        line(j);
}

// Uses its own actor, so the axes are drawn even with showGrid off. The ranges are copies, and
// widening them leaves the caller's values alone.
void ZynGrid::DrawAxes(Range first, Range second, vtkRenderWindowInteractor* interactor)
{
    vtkRenderer* renderer = ZynGridRuler::RendererOf(interactor);
    if (!renderer)
        return;
    // 1.
    if (m_axesActor)
        renderer->RemoveActor(m_axesActor);
    m_axesActor = vtkSmartPointer<vtkActor>::New();
    m_axesActor->GetProperty()->SetOpacity(1.0);
    vtkSmartPointer<vtkUnsignedCharArray> colours;
    vtkSmartPointer<vtkPolyData> data = newLineData(colours);

    // 2. Both ranges reach 0.
    for (Range* range : { &first, &second }) {
        // Extends a range lying wholly on one side of zero, so that the axis lines start or end at
        // the origin: 3 to 9 becomes 0 to 9, and -8 to -2 becomes -8 to 0.
        if (range->low >= 1 && range->high >= 1)
            range->low = 0;
        else if (range->low < 0 && range->high < 0)
            range->high = 0;
    }

    // 3-5.
    AddLinesAlongSecond(first, second, data, colours, 1);
    const ZynGridSettings& s = *m_settings;
    if (IsThreeDimensionalView(s.viewKind)) {
        // Not clamped, so this line stays at x = y = 0 even when the rectangle does not contain
        // the origin.
        double bottom[3] = { 0.0, 0.0, s.zOrigin }, top[3] = { 0.0, 0.0, s.zOrigin + s.zExtent };
        AddLine(bottom, top, kBlue, false, data, colours, false);
    }
    AddLinesAlongFirst(first, second, data, colours, 1);

    // 6.
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputData(data);
    mapper->ReleaseDataFlagOn();
    m_axesActor->SetMapper(mapper);
    m_axesActor->PickableOff();
    // The actor is new on each call, so the stored visibility has to be applied again.
    m_axesActor->SetVisibility(m_axisVisible);
    renderer->AddActor(m_axesActor);
}
