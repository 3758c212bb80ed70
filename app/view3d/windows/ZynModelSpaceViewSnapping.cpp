// Hover aids of the model-space view (snap points, distance-tape vertex,
// centre-line impact points) and the reference-point and pivot markers.
#include "view3d/windows/ZynModelSpaceView.h"

#include "common/ZynUnitManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "view3d/ZynPointsPicker.h"
#include "view3d/windows/ZynSceneDisplay.h"

#include <vtkAreaPicker.h>
#include <vtkCellArray.h>
#include <vtkCellLocator.h>
#include <vtkCellPicker.h>
#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkIdList.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkPointPicker.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkPolyDataMapper.h>
#include <vtkProp3DCollection.h>
#include <vtkProperty.h>
#include <vtkSphereSource.h>
#include <vtkTextProperty.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The VTK pickers read this as a fraction of the render window's diagonal, so a diagonal of 1000
// pixels gives a reach of about 5 pixels.
constexpr double kPickerTolerance = 0.005;
constexpr double kMarkerColour[3] = { 0.35, 0.52, 0.83 };
// Metres are divided by this to get milliseconds: 3.43 m / 0.343 gives 10 ms.
constexpr double kMetresPerMillisecond = 0.343;
// World distance between a hit and the picked position on the line. A hit at exactly 0.5 is kept,
// a farther one is dropped.
constexpr double kImpactCaptureRadius = 0.5;
constexpr double kImpactTolerance = 0.1;
// Share of a segment's own length added past its end, so that a surface lying right at the end
// point is still crossed despite rounding.
constexpr double kCentreLineExtension = 0.01;
// Half the side of the pick square in pixels: a pointer at x = 100 searches from 94 to 106.
constexpr int kImpactSquare = 6;
constexpr int kImpactLabelOffset = 8;

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Renders the view when it goes out of scope (every way out of a handler).
class ScopedRenderGuard
{
public:
    explicit ScopedRenderGuard(ZynModelSpaceView* view)
        : m_view(view)
    { }
    ~ScopedRenderGuard()
    {
        if (m_armed)
            m_view->Render();
    }
    // A copied guard would render a second time when it is destroyed, so copying is ruled out.
    ScopedRenderGuard(const ScopedRenderGuard&) = delete;
    ScopedRenderGuard& operator=(const ScopedRenderGuard&) = delete;

private:
    ZynModelSpaceView* m_view;
    bool m_armed = true;
};

// Reads the owner at once, so callers must rule out null first. A mode without a case of its own
// accepts every owner.
bool acceptedBySnapType(ZYN_SNAP_TYPE snapType, ZynObject* owner)
{
    const ZYN_OBJECT_TYPE type = owner->GetObjectType();
    const bool drawing = type == ZYN_DXF_OBJECT || type == ZYN_SKP_OBJECT;
    const bool geometry = type == ZYN_GROUP_OBJECT || IsPrimitiveType(type);
    switch (snapType) {
    case ZYN_SNAP_DRAWINGS:
        return drawing;
    case ZYN_SNAP_GEOMETRY: {
        ZynProject* project = activeProject();
        // The project's free-draw object does not count as geometry in this mode. With no active
        // project there is nothing to exclude and the type alone decides.
        return geometry && !(project && project->GetFreeDrawObject() == owner);
    }
    case ZYN_SNAP_BOTH:
        return drawing || geometry;
    default:
        return true;
    }
}

// The input of an actor's mapper in world coordinates.
vtkSmartPointer<vtkDataSet> placedInput(vtkActor* actor)
{
    // Null is returned for an actor without a mapper or input, and the caller skips it. Only the
    // user transform is applied below; an actor's own position or scale is not taken into account.
    vtkDataSet* input = actor->GetMapper() ? actor->GetMapper()->GetInput() : nullptr;
    if (!input)
        return {};
    // Starts as the identity, so an actor without a user transform keeps its coordinates.
    vtkNew<vtkTransform> transform;
    if (vtkLinearTransform* user = actor->GetUserTransform())
        transform->SetMatrix(user->GetMatrix());
    vtkNew<vtkTransformFilter> placed;
    placed->SetInputData(input);
    placed->SetTransform(transform);
    placed->Update();
    // The returned smart pointer takes a reference, which keeps the output alive after the local
    // filter is destroyed.
    return placed->GetOutput();
}

// One crossing of a line segment with a surface. The start distance runs from the first point of
// that segment, the pointer distance from the picked position, and the element number counts line
// cells from 1.
struct ImpactRecord
{
    double point[3];
    double startDistance;
    double pointerDistance;
    int element;
};

} // namespace

double ZynModelSpaceView::MarkerScale() const
{
    // With a grid spacing of 2 the scale is 0.6, which turns a cube with sides of 0.5 into one
    // with sides of 0.3.
    return 0.3 * m_style->GetGridSpacing();
}

// Markers made here share one mapper, so a change to it shows in all of them, while colour,
// position and scale belong to each actor. The caller has to add the marker to the renderer.
vtkSmartPointer<ZynActor> ZynModelSpaceView::NewSphereMarker(const double position[3], const double colour[3])
{
    CreateMarkerSphere();
    auto marker = vtkSmartPointer<ZynActor>::New();
    marker->SetMapper(m_markerSphereMapper);
    marker->GetProperty()->SetOpacity(1.0);
    marker->GetProperty()->SetColor(colour[0], colour[1], colour[2]);
    marker->SetPosition(position[0], position[1], position[2]);
    marker->SetScale(MarkerScale());
    return marker;
}

// Takes each actor out of the renderer before dropping the pointer, because the renderer holds its
// own reference and would go on drawing it. The hover marker in slot 2 goes too. Whether the next
// point starts a tape is left as it was.
void ZynModelSpaceView::RemoveTapeActors()
{
    for (auto& marker : m_tapeMarkers) {
        if (marker)
            m_renderer->RemoveActor(marker);
        marker = nullptr;
    }
    if (m_tapeLine)
        m_renderer->RemoveActor(m_tapeLine);
    m_tapeLine = nullptr;
    if (m_tapeLabel)
        m_renderer->RemoveActor2D(m_tapeLabel);
    m_tapeLabel = nullptr;
}

// Does not render; the hover handler does that once at its end. The flag and text are reset with
// the actors so that they agree with what is on screen.
void ZynModelSpaceView::RemoveSnapMarker()
{
    if (m_snapMarker)
        m_renderer->RemoveActor(m_snapMarker);
    if (m_snapLabel)
        m_renderer->RemoveActor2D(m_snapLabel);
    m_snapMarker = nullptr;
    m_snapLabel = nullptr;
    m_snapMarkerShown = false;
    m_snapText.clear();
}

// Drops the last marker, picks again and marks the first prop whose owner passes the snap type.
// The position argument is ignored because the place comes from the pick itself.
void ZynModelSpaceView::onSnapDXFObject(int x, int y, double[3], ZynTools tool)
{
    if (tool != ZYN_TOOL_DRAWING_SNAP)
        return;
    if (m_snapMarkerShown)
        RemoveSnapMarker();
    vtkNew<ZynPointsPicker> picker;
    picker->SetTolerance(kPickerTolerance);
    const bool picked = picker->Pick(x, y, 0, m_renderer) != 0;
    if (picked && InsideModelLimits(picker->GetPickPosition())) {
        vtkProp3DCollection* props = picker->GetProp3Ds();
        vtkIdList* ids = picker->GetPointIds();
        for (vtkIdType i = 0; i < props->GetNumberOfItems(); ++i) {
            auto* actor = ZynActor::SafeDownCast(props->GetItemAsObject(int(i)));
            ZynObject* owner = actor ? actor->GetOwner() : nullptr;
            // Props without an owner, or of a type the mode refuses, are passed over so that an
            // accepted one behind them can still be found.
            if (!owner || !acceptedBySnapType(m_snapType, owner))
                continue;
            // Point ids are matched to props by index: prop 2 takes id 2. A null or shorter list
            // gives -1.
            const vtkIdType pointId = ids && i < ids->GetNumberOfIds() ? ids->GetId(i) : -1;
            vtkSmartPointer<vtkDataSet> point = ExtractPickedPoint(actor, pointId);
            if (!point)
                break;
            vtkNew<vtkDataSetMapper> mapper;
            mapper->SetInputData(point);
            auto marker = vtkSmartPointer<vtkActor>::New();
            marker->SetMapper(mapper);
            marker->GetProperty()->SetPointSize(8);
            // Without lighting the point keeps its exact colour from every viewing angle, which
            // matters because the colour tells the kinds of snap point apart.
            marker->GetProperty()->LightingOff();
            const ZYN_OBJECT_TYPE type = owner->GetObjectType();
            // Owners that are not drawings always give a vertex. For drawings the actor's tag
            // decides, and any tag other than MID_POINT counts as an end point.
            if (type != ZYN_DXF_OBJECT && type != ZYN_SKP_OBJECT) {
                m_snapText = QStringLiteral("Vertex");
                marker->GetProperty()->SetColor(0.6, 0.8, 0.9);
            } else if (actor->GetTag() == "MID_POINT") {
                m_snapText = QStringLiteral("Mid Point");
                marker->GetProperty()->SetColor(1.0, 0.0, 1.0);
            } else {
                m_snapText = QStringLiteral("End Point");
                marker->GetProperty()->SetColor(0.0, 1.0, 0.0);
            }
            m_snapMarker = marker;
            m_renderer->AddActor(marker);
            m_snapMarkerShown = true;
            ShowSnapLabel(m_snapText);
            break;
        }
    }
    // Reached without a pick as well, so that a marker removed above also disappears from the
    // screen.
    Render();
}

void ZynModelSpaceView::onSnapDistanceMeasure(int x, int y, double[3], ZynTools tool)
{
    if (tool != ZYN_TOOL_DISTANCE_TAPE)
        return;
    // Slot 2 holds the marker that follows the pointer, so it is cleared on each call before a new
    // vertex is looked for.
    if (m_tapeMarkers[2])
        m_renderer->RemoveActor(m_tapeMarkers[2]);
    m_tapeMarkers[2] = nullptr;
    vtkNew<vtkPointPicker> picker;
    picker->SetTolerance(kPickerTolerance);
    picker->Pick(x, y, 0, m_renderer);
    auto* actor = ZynActor::SafeDownCast(picker->GetActor());
    // The point id is -1 when the picker found no point, so it is tested before it is used for the
    // extraction.
    if (picker->GetPointId() >= 0 && InsideModelLimits(picker->GetPickPosition()) && actor
        && actor->GetOwner()) {
        if (vtkSmartPointer<vtkDataSet> point = ExtractPickedPoint(actor, picker->GetPointId())) {
            double colour[3];
            GetContrastColor(colour);
            m_tapeMarkers[2] = NewSphereMarker(point->GetPoint(0), colour);
            m_renderer->AddActor(m_tapeMarkers[2]);
        }
    }
    Render();
}

// Switching on only stores the setting, since the marker and label are made on the first hit.
// Switching off removes both, and a later hit creates them anew.
void ZynModelSpaceView::onImpactPointsToggled(bool on)
{
    m_style->SetImpactPointSnapping(on);
    if (on)
        return;
    if (m_impactMarker)
        m_renderer->RemoveActor(m_impactMarker);
    if (m_impactLabel)
        m_renderer->RemoveActor2D(m_impactLabel);
    m_impactMarker = nullptr;
    m_impactLabel = nullptr;
    Render();
}

void ZynModelSpaceView::onSnapImpactPoints(int x, int y)
{
    // The actors are hidden rather than removed so they can be reused. Being invisible also keeps
    // them out of the picks below, where the marker could otherwise be hit in front of the line.
    if (m_impactMarker)
        m_impactMarker->SetVisibility(0);
    if (m_impactLabel)
        m_impactLabel->SetVisibility(0);
    // Stands after the hiding and before the first return, so every exit shows either the hidden
    // state or the finished label.
    ScopedRenderGuard guard(this);

    vtkNew<vtkCellPicker> picker;
    picker->SetTolerance(kPickerTolerance);
    if (!picker->Pick(x, y, 0, m_renderer))
        return;
    ZynActor* line = nullptr;
    double q[3] = { 0.0, 0.0, 0.0 };
    vtkProp3DCollection* picked = picker->GetProp3Ds();
    vtkPoints* pickedPositions = picker->GetPickedPositions();
    for (int i = 0; i < picked->GetNumberOfItems(); ++i) {
        auto* actor = ZynActor::SafeDownCast(picked->GetItemAsObject(i));
        // The first picked actor of kind 1 is taken as the line. Picked positions run parallel to
        // the picked props, so index i gives the point on this very actor; the general pick
        // position is only a fallback.
        if (actor && actor->GetActorKind() == 1) {
            line = actor;
            if (pickedPositions && i < pickedPositions->GetNumberOfPoints())
                pickedPositions->GetPoint(i, q);
            else
                picker->GetPickPosition(q);
            break;
        }
    }
    if (!line)
        return;
    auto* lineData = vtkPolyData::SafeDownCast(line->GetMapper() ? line->GetMapper()->GetInput() : nullptr);
    if (!lineData || !lineData->GetLines())
        return;

    vtkNew<vtkAreaPicker> area;
    // Limits the costly intersection tests to props near the pointer.
    area->AreaPick(x - kImpactSquare, y - kImpactSquare, x + kImpactSquare, y + kImpactSquare, m_renderer);
    std::vector<vtkSmartPointer<vtkCellLocator>> locators;
    vtkProp3DCollection* props = area->GetProp3Ds();
    for (int i = 0; i < props->GetNumberOfItems(); ++i) {
        auto* actor = vtkActor::SafeDownCast(props->GetItemAsObject(i));
        if (!actor)
            continue;
        vtkSmartPointer<vtkDataSet> surface;
        auto* zynActor = ZynActor::SafeDownCast(actor);
        // Kind 5 actors are brought into world coordinates through their user transform, whereas
        // the pressure map's input is used just as its mapper holds it.
        if (zynActor && zynActor->GetActorKind() == 5)
            surface = placedInput(actor);
        else if (ZynSceneDisplay::ObjectName(actor) == QLatin1String("PressureMap") && actor->GetMapper())
            surface = actor->GetMapper()->GetInput();
        if (!surface || surface->GetNumberOfCells() == 0)
            continue;
        auto locator = vtkSmartPointer<vtkCellLocator>::New();
        locator->SetDataSet(surface);
        // Each search structure is built once per surface and then serves all segments of the
        // line.
        locator->BuildLocator();
        locators.push_back(locator);
    }

    // The segment ends get the line's user transform so that they can be compared with the placed
    // surfaces.
    vtkNew<vtkTransform> lineTransform;
    if (vtkLinearTransform* user = line->GetUserTransform())
        lineTransform->SetMatrix(user->GetMatrix());
    std::vector<ImpactRecord> records;
    vtkCellArray* cells = lineData->GetLines();
    vtkNew<vtkIdList> cell;
    cells->InitTraversal();
    int element = 0;
    while (cells->GetNextCell(cell)) {
        // Counted before the size test, so a skipped cell still uses up its number: if cell 2 has
        // one point, the next is still element 3.
        ++element;
        if (cell->GetNumberOfIds() < 2)
            continue;
        double a[3], b[3];
        // Only the first two points of a cell are used. GetPoint returns a pointer that a later
        // call may overwrite, so each point is transformed into its own array straight away.
        lineTransform->TransformPoint(lineData->GetPoint(cell->GetId(0)), a);
        lineTransform->TransformPoint(lineData->GetPoint(cell->GetId(1)), b);
        // From a = 0 to b = 10 the end moves to 10.1. The start stays put, so distances measured
        // from it are unaffected.
        for (int k = 0; k < 3; ++k)
            b[k] += (b[k] - a[k]) * kCentreLineExtension;
        for (const auto& locator : locators) {
            double t = 0.0, hit[3], pcoords[3];
            int subId = 0;
            // Reports one hit per call, so a segment adds at most one record for each surface.
            if (locator->IntersectWithLine(a, b, kImpactTolerance, t, hit, pcoords, subId)) {
                ImpactRecord record {};
                std::copy(hit, hit + 3, record.point);
                record.startDistance = std::sqrt(vtkMath::Distance2BetweenPoints(a, hit));
                record.pointerDistance = std::sqrt(vtkMath::Distance2BetweenPoints(hit, q));
                record.element = element;
                records.push_back(record);
            }
        }
    }
    records.erase(std::remove_if(records.begin(), records.end(),
                      [](const ImpactRecord& r) { return r.pointerDistance > kImpactCaptureRadius; }),
        records.end());
    if (records.empty())
        return;
    // The hit nearest the pointer comes first; equal distances keep the order in which they were
    // found, the lower element ahead.
    std::stable_sort(records.begin(), records.end(),
        [](const ImpactRecord& l, const ImpactRecord& r) { return l.pointerDistance < r.pointerDistance; });
    // Refers into the vector, which must therefore not be changed from here on.
    const ImpactRecord& shown = records.front();

    if (!m_impactMarker) {
        double colour[3];
        GetContrastColor(colour);
        m_impactMarker = NewSphereMarker(shown.point, colour);
        m_renderer->AddActor(m_impactMarker);
    }
    if (!m_impactLabel) {
        m_impactLabel = vtkSmartPointer<vtkTextActor>::New();
        vtkTextProperty* text = m_impactLabel->GetTextProperty();
        text->SetFrame(1);
        text->SetFrameWidth(5);
        text->SetFrameColor(0.33, 0.33, 0.33);
        text->SetBackgroundColor(0.33, 0.33, 0.33);
        text->SetBackgroundOpacity(1.0);
        text->SetColor(0.87, 0.87, 0.87);
        text->SetFontSize(13);
        m_renderer->AddActor2D(m_impactLabel);
    }
    m_impactMarker->SetVisibility(1);
    m_impactLabel->SetVisibility(1);
    // Needed for a reused marker, which still stands at the previous hit.
    m_impactMarker->SetPosition(shown.point[0], shown.point[1], shown.point[2]);

    // Applies to the displayed distance only. The time is worked out from the unconverted metres,
    // so it does not vary with the chosen unit.
    const double factor = ZynUnitManager::GetUnitFactor(
        ZYN_METERS, ZynUnitManager::GetCurrentUnit(ZYN_UNIT_DISTANCE), ZYN_UNIT_DISTANCE);
    ZynObject* system = line->GetOwner();
    const QString text = QStringLiteral("Distance: %1 %2\nTime: %3 ms\nTo %4\nElement %5")
                             .arg(shown.startDistance * factor, 0, 'f', 2)
                             .arg(ZynUnitManager::GetCurrentUnitAsString(ZYN_UNIT_DISTANCE, false))
                             .arg(shown.startDistance / kMetresPerMillisecond, 0, 'f', 2)
                             .arg(system ? system->GetName() : QString())
                             .arg(shown.element);
    m_impactLabel->SetInput(text.toUtf8().constData());
    // The renderer converts through its own stored point: set world, convert, then read display. A
    // hit shown at pixel (200, 150) puts the label at (208, 158), clear of the marker.
    m_renderer->SetWorldPoint(shown.point[0], shown.point[1], shown.point[2], 1.0);
    m_renderer->WorldToDisplay();
    const double* display = m_renderer->GetDisplayPoint();
    m_impactLabel->SetDisplayPosition(
        int(display[0]) + kImpactLabelOffset, int(display[1]) + kImpactLabelOffset);
}

void ZynModelSpaceView::ShowReferencePointMarker(const double point[3])
{
    // The cube is built on the first call only; later calls just move it.
    if (!m_referencePointMarker) {
        vtkNew<vtkCubeSource> cube;
        cube->SetXLength(0.5);
        cube->SetYLength(0.5);
        cube->SetZLength(0.5);
        vtkNew<vtkPolyDataMapper> mapper;
        mapper->SetInputConnection(cube->GetOutputPort());
        vtkNew<ZynActor> marker;
        marker->SetMapper(mapper);
        marker->GetProperty()->SetOpacity(1.0);
        marker->GetProperty()->SetColor(kMarkerColour[0], kMarkerColour[1], kMarkerColour[2]);
        marker->SetScale(MarkerScale());
        m_renderer->AddActor(marker);
        m_referencePointMarker = marker.GetPointer();
    }
    m_referencePointMarker->SetPosition(point[0], point[1], point[2]);
    Render();
}

// Builds its own source and mapper, unlike the markers on the shared sphere. The caller supplies
// the position and adds it to the renderer.
vtkSmartPointer<ZynActor> ZynModelSpaceView::NewCentreSphere() const
{
    vtkNew<vtkSphereSource> sphere;
    sphere->SetRadius(0.5);
    sphere->SetThetaResolution(36);
    sphere->SetPhiResolution(36);
    vtkNew<vtkPolyDataMapper> mapper;
    mapper->SetInputConnection(sphere->GetOutputPort());
    auto marker = vtkSmartPointer<ZynActor>::New();
    marker->SetMapper(mapper);
    marker->GetProperty()->SetOpacity(1.0);
    marker->GetProperty()->SetColor(kMarkerColour[0], kMarkerColour[1], kMarkerColour[2]);
    marker->SetScale(MarkerScale());
    return marker;
}

void ZynModelSpaceView::ShowPivotMarker(const double point[3])
{
    if (!m_pivotMarker) {
        vtkSmartPointer<ZynActor> marker = NewCentreSphere();
        m_renderer->AddActor(marker);
        m_pivotMarker = marker.GetPointer();
    }
    // VTK ignores an actor the renderer already has, so repeating this is harmless and brings back
    // a marker that was taken out in the meantime.
    m_renderer->AddActor(m_pivotMarker);
    m_pivotMarker->SetPosition(point[0], point[1], point[2]);
    Render();
}
