/*
 * Builds one crosshair as polygon data and shows a translated copy of it at each given point.
 * Build makes the template and a hidden main actor; SetPositions merges the copies into one data
 * set that the main actor and the view actors take as input. Visibility, pickability and transform
 * are passed on to the actors held at the time of the call, so a view actor added later gets them
 * only from the next call of each setter.
 */
#include "model/scene/vtk/ZynCrosshairGlyph.h"

#include <vtkAppendPolyData.h>
#include <vtkGeometryFilter.h>
#include <vtkLineSource.h>
#include <vtkMapper.h>
#include <vtkProperty.h>
#include <vtkRegularPolygonSource.h>
#include <vtkShaderProperty.h>
#include <vtkTransformPolyDataFilter.h>

namespace {

void paint(vtkActor* actor)
{
    vtkProperty* property = actor->GetProperty();
    property->LightingOff();
    property->SetColor(0.0, 0.8, 0.9);
    property->SetLineWidth(3.0f);
}

void setInput(vtkActor* actor, vtkPolyData* data)
{
    if (vtkMapper* mapper = actor ? actor->GetMapper() : nullptr) {
        mapper->SetInputDataObject(data);
        mapper->Modified();
    }
    if (actor)
        actor->Modified();
}

} // namespace

ZynCrosshairGlyph::ZynCrosshairGlyph()
{
    m_transform->Identity();
    Build();
}

void ZynCrosshairGlyph::Build()
{
    vtkNew<vtkRegularPolygonSource> ring;
    ring->SetCenter(0.0, 0.0, 0.0);
    ring->SetNormal(0.0, 1.0, 0.0);
    // (150 - 90) / 2 gives radius 30, in the x-z plane because the normal is +y; the lines run
    // from -75 to 75, so those along x and z reach 45 beyond the ring.
    ring->SetRadius((m_length - m_innerSize) / 2.0);
    ring->SetNumberOfSides(30);

    vtkNew<vtkAppendPolyData> append;
    append->AddInputConnection(ring->GetOutputPort());
    const double half = m_length / 2.0;
    for (int axis : { 2, 1, 0 }) {
        double from[3] = { 0.0, 0.0, 0.0 }, to[3] = { 0.0, 0.0, 0.0 };
        from[axis] = -half;
        to[axis] = half;
        vtkNew<vtkLineSource> line;
        line->SetPoint1(from);
        line->SetPoint2(to);
        append->AddInputConnection(line->GetOutputPort());
    }
    vtkNew<vtkGeometryFilter> geometry;
    geometry->SetInputConnection(append->GetOutputPort());
    geometry->Update();
    m_glyph = vtkSmartPointer<vtkPolyData>::New();
    // The copy is cut off from the sources and filters, which end with this method, and stays the
    // template that SetPositions translates.
    m_glyph->DeepCopy(geometry->GetOutput());

    m_mainActor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
    m_mainActor->SetFollowsLayerColour(false);
    m_mainActor->SetKind(ZynActor::MarkerGlyph);
    m_mapper = vtkSmartPointer<vtkDataSetMapper>::New();
    m_mapper->SetInputData(m_glyph);
    m_mainActor->SetMapper(m_mapper);
    m_mainActor->GetProperty()->SetRepresentationToWireframe();
    paint(m_mainActor);
    // The actor holds m_transform itself, so SetTransform can move it later by copying into the
    // same object.
    m_mainActor->SetUserTransform(m_transform);
    m_mainActor->SetTakesHighlight(false);
    // A base or centre-of-gravity point lies inside the body it marks: the
    // glyph is drawn at the nearest depth, so an opaque array does not hide it.
    m_mainActor->GetShaderProperty()->AddFragmentShaderReplacement(
        "//VTK::Depth::Impl", true, "gl_FragDepth = 0.0;\n", false);
    m_mainActor->VisibilityOff();
}

void ZynCrosshairGlyph::Refresh()
{
    m_glyph->Modified();
    m_mapper->Modified();
    paint(m_mainActor);
    m_mainActor->Modified();
}

void ZynCrosshairGlyph::SetPositions(const QList<std::array<double, 3>>& positions)
{
    m_positions = positions;
    vtkNew<vtkAppendPolyData> append;
    for (const auto& p : positions) {
        vtkNew<vtkTransform> shift;
        shift->Translate(p.data());
        vtkNew<vtkTransformPolyDataFilter> moved;
        moved->SetInputData(m_glyph);
        moved->SetTransform(shift);
        append->AddInputConnection(moved->GetOutputPort());
    }
    vtkNew<vtkPolyData> copies;
    // With no points the filter has no input and is not run; the actors get an empty data set and
    // draw nothing.
    if (!positions.isEmpty()) {
        append->Update();
        copies->DeepCopy(append->GetOutput());
    }
    setInput(m_mainActor, copies);
    for (const vtkSmartPointer<ZynActor>& actor : m_viewActors)
        setInput(actor, copies);
}

void ZynCrosshairGlyph::SetVisibility(bool visible)
{
    m_visible = visible;
    m_mainActor->SetVisibility(visible);
    for (const vtkSmartPointer<ZynActor>& actor : m_viewActors) {
        if (actor)
            actor->SetVisibility(visible);
    }
}

void ZynCrosshairGlyph::SetPickable(bool pickable)
{
    m_mainActor->SetPickable(pickable);
    for (const vtkSmartPointer<ZynActor>& actor : m_viewActors) {
        if (actor)
            actor->SetPickable(pickable);
    }
}

void ZynCrosshairGlyph::SetTransform(vtkTransform* transform)
{
    if (!transform)
        return;
    m_transform->DeepCopy(transform);
    for (const vtkSmartPointer<ZynActor>& actor : m_viewActors) {
        if (!actor)
            continue;
        // Shared, not copied: a later change to `transform` moves the view actors, while the main
        // actor keeps its copy.
        actor->SetUserTransform(transform);
        actor->Modified();
    }
}

void ZynCrosshairGlyph::AddViewActor(ZynActor* actor)
{
    if (!actor)
        return;
    // An actor already held is not added twice, so each setter reaches it once.
    for (const vtkSmartPointer<ZynActor>& held : m_viewActors) {
        if (held == actor)
            return;
    }
    m_viewActors.append(actor);
}
