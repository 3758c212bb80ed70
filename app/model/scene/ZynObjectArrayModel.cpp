// Array model of a loudspeaker system after splay changes, and the aiming
// step of the automatic splay.
#include "model/scene/ZynObject.h"

#include "common/ZynLogWriter.h"
#include "model/scene/vtk/ZynAxesIndicator.h"
#include "model/systems/ZynArrayElementList.h"
#include "model/systems/ZynProductFamilies.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSpeakerPhysicalData.h"

#include <vtkAppendPolyData.h>
#include <vtkMapper.h>
#include <vtkMath.h>
#include <vtkMatrix4x4.h>
#include <vtkTransformFilter.h>

#include <algorithm>
#include <cmath>

namespace {

// The copy is deep, so the returned mesh stays valid once the local filter is destroyed and shares
// no arrays with `mesh`.
vtkSmartPointer<vtkPolyData> placed(vtkPolyData* mesh, vtkTransform* transform)
{
    vtkNew<vtkTransformFilter> filter;
    filter->SetInputData(mesh);
    filter->SetTransform(transform);
    filter->Update();
    auto result = vtkSmartPointer<vtkPolyData>::New();
    result->DeepCopy(filter->GetOutput());
    return result;
}

// Element transform by the chain rule of the system kind (0 flown and 4
// individual or column share the flown rule).
void elementTransform(const ZynArrayElementList* list, int kind, vtkTransform* transform, int mode, int k)
{
    switch (kind) {
    case 1:
        list->GetGroundStackElementTransform(transform, mode, k);
        break;
    case 2:
        list->GetPointSourceElementTransform(transform, mode, k);
        break;
    case 3:
        list->GetNPointSourceElementTransform(transform, mode, k);
        break;
    case 5:
        list->GetGradientElementTransform(transform, mode, k);
        break;
    default:
        list->GetElementTransform(transform, mode, k);
        break;
    }
}

} // namespace

// Places the product mesh of each element in the Array frame and merges the results, while the
// World transforms go to m_elementPlacements. The merged mesh is copied into the existing output
// object instead of replacing it, so a pipeline that already points at that object picks up the
// new geometry.
void ZynObject::RebuildArrayModel()
{
    if (!m_arrayElements)
        return;
    vtkNew<vtkAppendPolyData> append;
    {
        // The geometry lock and the read guard cover just the loop. The merge below runs after
        // both are released, which works because the appended meshes are deep copies and no longer
        // refer to the store.
        const GeometryLock lock = LockGeometry();
        ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
        const ZynSpeakerDataStore::ReadGuard guard(store);
        const int count = m_arrayElements->GetElementCount();
        for (int i = 0; i < count; ++i) {
            const QString product = m_arrayElements->GetElementName(i);
            const ZynSpeakerModel* model = store->GetModel(product);
            // Without a model the mesh stays empty: the element draws nothing, yet its placement
            // is still updated.
            vtkSmartPointer<vtkPolyData> mesh = vtkSmartPointer<vtkPolyData>::New();
            if (model && model->mesh)
                mesh->DeepCopy(model->mesh);
            const ZynSpeakerPhysicalData* data = i == 0 ? store->GetPhysicalData(product) : nullptr;
            if (data && ZynProductFamilies::IsRearwardFrame(data->name)) {
                // Mesh and "Depth" are both in millimetres.
                vtkNew<vtkTransform> turn;
                // Post-multiplying applies the turn first and the shift second. With Depth 500, x
                // = 0 goes to -500, and x = -500 turns to 500 and shifts to 0, so the range -500
                // to 0 maps onto itself.
                turn->PostMultiply();
                turn->RotateZ(180.0);
                turn->Translate(-data->Depth, 0.0, 0.0);
                mesh = placed(mesh, turn);
            }
            vtkNew<vtkTransform> ta, tb;
            elementTransform(m_arrayElements.get(), GetSubType(), ta, ZynArrayElementList::Array, i);
            elementTransform(m_arrayElements.get(), GetSubType(), tb, ZynArrayElementList::World, i);
            if (i < m_elementPlacements.size())
                m_elementPlacements[i].transform->DeepCopy(tb);
            append->AddInputData(placed(mesh, ta));
        }
    }
    append->Update();

    vtkActor* actor = GetActor();
    vtkPolyData* target = vtkPolyData::SafeDownCast(GetOutputData());
    // Without poly data of its own, the object writes into whatever mesh the actor's mapper reads.
    if (!target && actor && actor->GetMapper())
        target = vtkPolyData::SafeDownCast(actor->GetMapper()->GetInputDataObject(0, 0));
    if (target) {
        target->DeepCopy(append->GetOutput());
        target->Modified();
    }
    if (actor) {
        if (vtkMapper* mapper = actor->GetMapper())
            mapper->Modified();
        actor->Modified();
    }
    if (auto* main = ZynActor::SafeDownCast(actor); main && m_arrayElements->GetElementCount() > 0) {
        if (ZynAxesIndicator* indicator = main->GetAxesIndicator()) {
            double world[3], local[3], offset[3], depth = 0.0;
            m_arrayElements->GetElementPosition(0, ZynArrayElementList::World, world);
            m_arrayElements->GetElementPosition(0, ZynArrayElementList::Array, local);
            GetRearAnchorOffset(offset, depth);
            for (int k = 0; k < 3; ++k) {
                world[k] += offset[k];
                local[k] += offset[k];
            }
            main->ApplyAxesIndicatorTransform(m_arrayElements->GetTransform());
            indicator->SetPlacement(world, local);
        }
    }
}

// Turns the elements from `first` to `end` - 1 so that the line from element `end` to the target
// is met. `angle` holds the summed angle before `first` on entry and the sum after the last pass
// on return.
void ZynObject::AimElementsAtTarget(int first, int end, vtkMatrix4x4* base, const double target[3],
    const QString& /*frameName*/, const LSIntersectionData& record, int count, double correction,
    double& angle)
{
    ZynArrayElementList* list = m_arrayElements.get();
    if (!list || !base)
        return;
    const double a = record.smallestSplayLimit;
    const double b = record.largestSplayLimit;
    for (int i = std::max(first, 0); i < end && i < list->GetElementCount(); ++i) {
        ZynArrayElement element;
        list->GetElement(i, element);
        // Splays are held as negative angles, so the limits swap roles: limits of 0.5 and 10
        // become the range -10 to -0.5.
        element.SetLowestAngle(-b);
        element.SetHighestAngle(-a);
        list->SetElement(i, element);
    }
    // Angle of the line from element k (world position through `base`) to the target.
    const auto angleToTarget = [&](int k) {
        double position[3] = { 0, 0, 0 }, q[3];
        list->GetElementPosition(k, ZynArrayElementList::World, position);
        TransformPoint(base, position, q);
        // The angle lies in the XZ plane and y is ignored: from (0, 0, 5) to a target at x = 10, z
        // = 0 it is about -26.6 degrees.
        return vtkMath::DegreesFromRadians(std::atan2(target[2] - q[2], target[0] - q[0]));
    };

    double d = angle;
    // Each pass starts again from the entry angle but measures from the positions left by the pass
    // before, because new splays move the elements.
    for (int pass = 0; pass < 6; ++pass) {
        d = angle;
        const double e = angleToTarget(end);
        // With count 3, a = 1, e = -20 and an entry angle of -10, f is -17, and -7 remains to be
        // shared out once d is subtracted.
        double f = count * a + e;
        if (correction != 0.0 && end != 1) {
            const double previous = angleToTarget(end - 1);
            f -= (e - previous) * 0.5 + a * 0.5;
            if (a > 3.0)
                f -= a / 20.0 + 0.06;
        }
        f -= d;
        for (int i = first; i < end; ++i) {
            // Element 0 takes the whole remainder, unclamped, and element 1 keeps its angle. The
            // later elements then start from zero and clamp to the smallest splay, which the count
            // * a term has allowed for.
            if (first == 1 && i == 1) {
                list->SetElementAngle(0, f);
                d += f;
                f = 0.0;
                continue;
            }
            ZynArrayElement element;
            if (!list->GetElement(i, element))
                continue;
            // std::clamp needs a low bound no greater than the high one; the inner max collapses a
            // reversed range to its lowest angle.
            const double x = std::clamp(
                f, element.GetLowestAngle(), std::max(element.GetLowestAngle(), element.GetHighestAngle()));
            double o = x;
            SnapToAllowedAngle(x, m_allowedSplays.value(i), o, false);
            list->SetElementAngle(i, o);
            d += o;
            // What the limit or the snapping held back passes to the next element: a remainder of
            // -6 with a limit of -4 leaves -2.
            f -= o;
        }
    }
    angle = d;
}
