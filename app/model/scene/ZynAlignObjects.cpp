/*
 * Shifts each listed object towards the reference position and then brings its record, OCC shape,
 * face mesh and mapper up to date, in that order. Null entries and objects without a property
 * record are skipped, and the rest are still moved.
 */
#include "model/scene/ZynAlignObjects.h"

#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <vtkNew.h>
#include <vtkTransform.h>

void ZynAlignObjects::Align()
{
    if (!m_reference || !m_factors || m_objects.isEmpty())
        return;
    for (ZynObject* object : m_objects) {
        if (!object)
            continue;
        const ZynPrimitiveProperties* reference = m_reference->GetProperties();
        const ZynPrimitiveProperties* own = object->GetProperties();
        if (!reference || !own)
            continue;
        // With the reference at x = 5, the object at x = 2 and a factor of 1 the shift is 3; a
        // factor of 0 gives 0 and keeps that coordinate.
        const double t[3] = { (double(reference->x) - double(own->x)) * m_factors[0],
            (double(reference->y) - double(own->y)) * m_factors[1],
            (double(reference->z) - double(own->z)) * m_factors[2] };

        // The mesher reads the placement and shape: edit them under the lock.
        const ZynObject::GeometryLock lock = object->LockGeometry();
        // A copy of the present placement (not a link to it), then the translation.
        vtkNew<vtkTransform> moved;
        if (vtkTransform* current = object->GetTransform()) {
            current->Update();
            moved->SetMatrix(current->GetMatrix());
        }
        // The shift is applied after the existing matrix, so it runs along the outer axes. VTK's
        // default pre-multiplication would turn and scale it with the object's own placement.
        moved->PostMultiply();
        moved->Translate(t);
        object->ApplyTransform(moved, true);
        // The record is refreshed before BuildShape, because shapes such as the cuboid's are
        // computed from the record.
        object->UpdateProperties();
        object->BuildShape();
        if (object->HasOccShape())
            object->RemeshFaces(object->GetTransform());
        object->UpdateMapper();
    }
}
