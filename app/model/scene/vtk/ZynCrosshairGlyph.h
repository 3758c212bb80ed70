// Crosshair marker: a ring of radius 30 with three 150-long axis lines,
// copied to each of a list of positions and drawn by the view actors that
// its owner (a view or a loudspeaker system) gives it. Construction builds it.
#pragma once

#include "model/scene/vtk/ZynActor.h"

#include <vtkDataSetMapper.h>
#include <vtkPolyData.h>
#include <vtkSmartPointer.h>
#include <vtkTransform.h>

#include <QList>

#include <array>

class ZynCrosshairGlyph
{
public:
    ZynCrosshairGlyph();
    ~ZynCrosshairGlyph() = default;

    ZynCrosshairGlyph(const ZynCrosshairGlyph&) = delete;
    ZynCrosshairGlyph& operator=(const ZynCrosshairGlyph&) = delete;

    // Ring, lines and the hidden main actor (kind 2, wireframe, no layer
    // colour, no highlight).
    void Build();
    // Marks the glyph modified and sets lighting off, colour (0, 0.8, 0.9)
    // and line width 3 again.
    void Refresh();
    void Rebuild() { Refresh(); }
    // A copy of the glyph at every point, drawn by the main and view actors.
    void SetPositions(const QList<std::array<double, 3>>& positions);
    const QList<std::array<double, 3>>& GetPositions() const { return m_positions; }
    // Shows or hides the main actor and the view actors.
    void SetVisibility(bool visible);
    bool GetVisibility() const { return m_visible; }
    // Pickability of the main and view actors.
    void SetPickable(bool pickable);
    // The glyph transform becomes a copy of `transform` (the main actor's
    // user transform); the view actors take `transform` itself.
    void SetTransform(vtkTransform* transform);

    // Actors that show the glyph in the views (held, so a view that drops
    // its actor first leaves no dangling pointer here).
    void AddViewActor(ZynActor* actor);
    const QList<vtkSmartPointer<ZynActor>>& GetViewActors() const { return m_viewActors; }
    ZynActor* GetActor() const { return m_mainActor; }
    vtkPolyData* GetGlyphPolyData() const { return m_glyph; }

private:
    double m_length = 150.0;
    double m_innerSize = 90.0;
    QList<vtkSmartPointer<ZynActor>> m_viewActors;
    vtkSmartPointer<ZynActor> m_mainActor;
    vtkSmartPointer<vtkTransform> m_transform = vtkSmartPointer<vtkTransform>::New();
    vtkSmartPointer<vtkPolyData> m_glyph;
    vtkSmartPointer<vtkDataSetMapper> m_mapper;
    QList<std::array<double, 3>> m_positions;
    bool m_visible = false;
};
