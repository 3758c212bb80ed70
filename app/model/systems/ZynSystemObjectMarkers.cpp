// Marker glyphs of a loudspeaker system: front, rear and base reference
// points, the centre-of-gravity marker and the vertical centre-of-gravity line.
#include "model/systems/ZynSystemObject.h"

#include "common/ZynTrace.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynLayer.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerDataStore.h"

#include <vtkCellArray.h>
#include <vtkNew.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkProperty.h>

#include <cmath>

namespace {

// Half height (mm) used for an element without physical data.
constexpr double DefaultHalfHeight = 141.0;

// Five decimals are 0.01 mm for a value in metres: 0.1234567 becomes 0.12346.
double round5(double value)
{
    return std::round(value * 1e5) / 1e5;
}

} // namespace

// Works from the placements and element list of a built model and changes nothing before there is
// one. The placement records give the front and rear points, and the list's position gives the
// centre-of-gravity line and marker. zMin and zHeight are the vertical span of that line in
// metres.
void ZynSystemObject::UpdateSpeakerMarkers(double zMin, double zHeight, int cogLineMode, int anchorPoint)
{
    ZynLogDebug(QStringLiteral("Begin -> UpdateSpeakerMarkers"));
    ZynArrayElementList* list = GetArrayElements();
    if (!m_loudspeaker || m_elementPlacements.isEmpty() || !list)
        return;

    for (int k = 0; k < 3; ++k)
        m_drawnCog[k] = m_cog[k];
    const double* cog = m_drawnCog;
    vtkNew<vtkTransform> b;
    // The system's transform goes in front of each placement record. While the model is dirty b
    // stays the identity, and the points are drawn where the records alone put them.
    if (!m_modelDirty)
        b->Concatenate(GetTransform());
    const double t = ZynUnitManager::GetUnitFactor(ZYN_MILLIMETERS, ZYN_METERS, ZYN_UNIT_DISTANCE);

    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    const ZynSpeakerDataStore::ReadGuard guard(store);
    const auto data = [&](int i) -> const ZynSpeakerPhysicalData* {
        // Null past the end of the list as well as for a name without data, so each user of the
        // result tests it.
        return i < list->GetElementCount() ? store->GetPhysicalData(list->GetElementName(i)) : nullptr;
    };
    const ZynSpeakerPhysicalData* d0 = data(0);
    const ZynElementPlacement& r0 = m_elementPlacements.first();
    const int kind = GetSubType();

    // Front and rear reference points, below record 0's start and end points.
    vtkNew<vtkTransform> front;
    front->DeepCopy(b);
    front->Concatenate(r0.transform);
    front->Translate(r0.frontPoint);
    QList<std::array<double, 3>> frontPositions, rearPositions;
    vtkNew<vtkTransform> rear;
    rear->DeepCopy(b);
    rear->Concatenate(r0.transform);
    rear->Translate(r0.rearPoint);
    if (d0 && kind == GroundStacked) {
        frontPositions.append({ 0.0, 0.0, -d0->FrontHeight / 2.0 });
        rearPositions.append({ 0.0, 0.0, -d0->RearHeight / 2.0 });
    } else if (d0 && kind == Flown) {
        frontPositions.append(d0->GRP_FLM);
        frontPositions.append(d0->GRP_FRM);
        const double* e = r0.rearPoint;
        // The rear transform has already moved to the end point, so that offset is taken out
        // again: with e at -900, a point at -850 is passed as 50.
        rearPositions.append({ d0->GRP_RLM[0] - e[0], d0->GRP_RLM[1] - e[1], d0->GRP_RLM[2] - e[2] });
        rearPositions.append({ d0->GRP_RRM[0] - e[0], d0->GRP_RRM[1] - e[1], d0->GRP_RRM[2] - e[2] });
    }
    if (ZynCrosshairGlyph* glyph = m_markers[FrontMarker].get()) {
        glyph->SetTransform(front);
        glyph->SetPositions(frontPositions);
        glyph->Rebuild();
    }
    if (ZynCrosshairGlyph* glyph = m_markers[RearMarker].get()) {
        glyph->SetTransform(rear);
        glyph->SetPositions(rearPositions);
        glyph->Rebuild();
    }

    // Base reference point: the lowest element.
    int lowest = 0;
    // Heights are compared after the full transform, with element 0 measured at its origin and the
    // others at half their front height below theirs. The strict test lets the earlier element win
    // a tie.
    double lowestZ = 0.0;
    QList<std::array<double, 3>> halfPoints;
    for (int i = 0; i < m_elementPlacements.size(); ++i) {
        const ZynSpeakerPhysicalData* d = data(i);
        const std::array<double, 3> q { 0.0, 0.0, d ? -d->FrontHeight / 2.0 : -DefaultHalfHeight };
        halfPoints.append(q);
        const double origin[3] = { 0.0, 0.0, 0.0 };
        vtkNew<vtkTransform> world;
        world->DeepCopy(b);
        world->Concatenate(m_elementPlacements.at(i).transform);
        double z[3];
        world->TransformPoint(i == 0 ? origin : q.data(), z);
        if (i == 0 || z[2] < lowestZ) {
            lowestZ = z[2];
            lowest = i;
        }
    }
    // For these two values the list takes over the system's position. This has to come before p is
    // read, because the line, the marker and a base point on element 0 start from p.
    if (anchorPoint == 14 || anchorPoint == 11) {
        double position[3];
        GetTransform()->GetPosition(position);
        list->SetPosition(position[0], position[1], position[2]);
    }
    const double* p = list->GetPosition();
    vtkNew<vtkTransform> base;
    if (lowest > 0) {
        // The records of a flown array already carry the scale to metres, so this branch adds
        // none, unlike the two below that start from the list's position.
        base->DeepCopy(b);
        base->Concatenate(m_elementPlacements.at(lowest).transform);
        base->Translate(halfPoints.at(lowest).data());
    } else if (d0) {
        const double h = d0->FrontHeight / 2.0 * t;
        const double hr = round5(h);
        vtkNew<vtkTransform> element;
        list->GetElementTransform(element, 3, 0);
        double wxyz[4];
        element->GetOrientationWXYZ(wxyz);
        vtkNew<vtkTransform> turn;
        // Keeps the orientation and drops the element's position and scale, so the offset is
        // turned but its length stays in metres.
        turn->RotateWXYZ(wxyz[0], wxyz[1], wxyz[2], wxyz[3]);
        const double up[3] = { 0.0, 0.0, hr };
        double o[3];
        turn->TransformPoint(up, o);
        o[2] = round5(o[2] + h) - hr;
        base->Translate(p[0] + o[0], p[1] + o[1], p[2] + o[2]);
        base->Scale(t, t, t);
    } else {
        base->Translate(p[0], p[1], p[2]);
        base->Scale(t, t, t);
    }
    if (ZynCrosshairGlyph* glyph = m_markers[BaseMarker].get()) {
        glyph->SetTransform(base);
        glyph->SetPositions({ { 0.0, 0.0, 0.0 } });
        glyph->Rebuild();
    }

    // Centre-of-gravity line; a mode other than 1, 2 or 3 draws none.
    const double g[3] = { p[0] + t * cog[0], p[1] + t * cog[1], p[2] + t * cog[2] };
    vtkNew<vtkPoints> points;
    vtkNew<vtkCellArray> lines;
    // Both ends share x and y with the centre of gravity, which keeps the line vertical. Mode 1
    // runs up from it, mode 2 down from it, and mode 3 spans the full height.
    const double top[3] = { g[0], g[1], zMin + zHeight }, bottom[3] = { g[0], g[1], zMin };
    const double* ends[2] = { nullptr, nullptr };
    if (cogLineMode == 1) {
        ends[0] = top;
        ends[1] = g;
    } else if (cogLineMode == 2) {
        ends[0] = g;
        ends[1] = bottom;
    } else if (cogLineMode == 3) {
        ends[0] = top;
        ends[1] = bottom;
    }
    // Without ends the new points and lines stay empty, and setting them below clears a line drawn
    // earlier.
    if (ends[0]) {
        const vtkIdType ids[2] = { points->InsertNextPoint(ends[0]), points->InsertNextPoint(ends[1]) };
        lines->InsertNextCell(2, ids);
    }
    m_cogLineData->SetPoints(points);
    m_cogLineData->SetLines(lines);
    m_cogLineData->Modified();
    // The line's points are already final coordinates in metres, so another transform on the actor
    // would displace them.
    vtkNew<vtkTransform> identity;
    for (const vtkSmartPointer<vtkActor>& actor : m_cogLineActors) {
        actor->SetUserTransform(identity);
        actor->GetProperty()->SetColor(0.0, 0.8, 0.9);
        actor->GetProperty()->SetLineWidth(3.0f);
        actor->Modified();
    }
    if (!m_cogLineActors.isEmpty())
        ZynLogDebug("COG Line of " + GetName() + " is updated");

    // Centre-of-gravity marker.
    vtkNew<vtkTransform> marker;
    marker->Translate(p[0], p[1], p[2]);
    marker->Scale(t, t, t);
    // Lands on the same place as g: the millimetre offset is applied first, then scaled and moved
    // to p.
    marker->Translate(cog);
    if (ZynCrosshairGlyph* glyph = m_markers[CogMarker].get()) {
        glyph->SetTransform(marker);
        glyph->SetPositions({ { 0.0, 0.0, 0.0 } });
        glyph->Rebuild();
    }

    // Visibility.
    const bool layerShown = !GetLayer() || GetLayer()->IsVisible();
    const bool pointKinds = kind == PointSource || kind == NPointSource || kind == Individual;
    const auto show = [&](Marker which, bool flag) {
        // Layer and kind override the caller's flag, so the three point kinds show no marker at
        // all.
        if (ZynCrosshairGlyph* glyph = m_markers[size_t(which)].get())
            glyph->SetVisibility(flag && layerShown && !pointKinds);
    };
    show(FrontMarker, m_showFront);
    show(RearMarker, m_showRear);
    show(BaseMarker, m_showBase && kind != GroundStacked);
    // The marker needs the line switched on too, while the line does not depend on the marker's
    // flag.
    show(CogMarker, m_showCogLine && m_showCogMarker);
    for (const vtkSmartPointer<vtkActor>& actor : m_cogLineActors)
        actor->SetVisibility(m_showCogLine && layerShown && !pointKinds);
    ZynLogDebug(QStringLiteral("End <- UpdateSpeakerMarkers"));
}
