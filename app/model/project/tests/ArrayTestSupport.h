// Shared helpers of the loudspeaker-system insertion and model tests: point
// and transform comparisons, element points, where each placed element sits
// in the world, and the request of a plain flown system.
#pragma once

#include "model/project/ZynAddObjectRequest.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/ZynSystemObject.h"

#include "tests/support/NearCompare.h"

#include <vtkMatrix4x4.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>

#include <QMap>
#include <QSet>

#include <cmath>
#include <memory>

inline tarvek::test::NearResult Near(const double* a, const double* b, int n = 3, double tolerance = 1e-6)
{
    return tarvek::test::nearEach(a, b, n, tolerance, tarvek::test::NearBound::AtMost);
}

inline tarvek::test::NearResult Same(const ZynPoint3& a, const ZynPoint3& b)
{
    return Near(a.data(), b.data());
}

inline ZynPoint3 Place(vtkTransform* t, const ZynPoint3& p)
{
    ZynPoint3 out;
    t->TransformPoint(p.data(), out.data());
    return out;
}

inline tarvek::test::NearResult SameMatrix(vtkTransform* a, vtkTransform* b)
{
    double x[16], y[16];
    vtkMatrix4x4::DeepCopy(x, a->GetMatrix());
    vtkMatrix4x4::DeepCopy(y, b->GetMatrix());
    return Near(x, y, 16);
}

inline ZynArrayElement ElementAt(const ZynArrayElementList& list, int index)
{
    ZynArrayElement element;
    list.GetElement(index, element);
    return element;
}

inline ZynPoint3 Point5(const ZynArrayElementList& list, int index)
{
    const ZynElementPoint p = ElementAt(list, index).GetPoint5();
    return { p[0], p[1], p[2] };
}

// Where each placed element of a system sits in the world (metres): the
// origin and the rear point of its placement, by element index where the
// placements carry distinct ones (point-source kinds), else by their order.
struct WorldPlacement
{
    ZynPoint3 origin;
    ZynPoint3 rear;
};

inline QMap<int, WorldPlacement> WorldPlacements(ZynSystemObject& system)
{
    QMap<int, WorldPlacement> world;
    QSet<int> indexes;
    for (const ZynElementPlacement& placement : system.ElementPlacements())
        indexes.insert(placement.elementIndex);
    const bool byIndex = indexes.size() == system.ElementPlacements().size();
    vtkNew<vtkTransform> t;
    int order = 0;
    for (const ZynElementPlacement& placement : system.ElementPlacements()) {
        t->Identity();
        t->Concatenate(system.GetTransform());
        t->Concatenate(placement.transform);
        t->Update();
        const ZynPoint3 rear { placement.rearPoint[0], placement.rearPoint[1], placement.rearPoint[2] };
        world.insert(byIndex ? placement.elementIndex : order, { Place(t, ZynPoint3 {}), Place(t, rear) });
        ++order;
    }
    return world;
}

// Element indexes whose world placement moved by more than `tolerance` metres
// (or that one of the two lacks).
inline QList<int> Moved(
    const QMap<int, WorldPlacement>& a, const QMap<int, WorldPlacement>& b, double tolerance = 1e-9)
{
    QList<int> moved;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const auto other = b.find(it.key());
        if (other == b.cend() || !Near(it->origin.data(), other->origin.data(), 3, tolerance)
            || !Near(it->rear.data(), other->rear.data(), 3, tolerance))
            moved << it.key();
    }
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        if (!a.contains(it.key()))
            moved << it.key();
    }
    return moved;
}

// The request of a flown loudspeaker system of one mesh at (x, y, z), with an
// empty element list.
inline ZynAddObjectRequest FlownSystemRequest(
    const QString& name, vtkPolyData* data, double x, double y = 0.0, double z = 0.0)
{
    ZynAddObjectRequest request;
    request.type = ZYN_SYSTEM_OBJECT;
    request.x = x;
    request.y = y;
    request.z = z;
    request.data = data;
    request.name = name;
    request.loudspeaker = true;
    request.systemKind = 0;
    request.elements = std::make_unique<ZynArrayElementList>();
    return request;
}
