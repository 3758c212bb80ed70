/*
 * Looks up the actor of a face, takes the polydata its mapper draws and returns a copy moved by
 * the actor's user matrix.
 */
#include "model/scene/ZynWorldFaceData.h"

#include "model/scene/ZynObject.h"

#include <vtkMapper.h>
#include <vtkNew.h>
#include <vtkTransform.h>
#include <vtkTransformPolyDataFilter.h>

vtkSmartPointer<vtkPolyData> GetWorldFaceData(const ZynObject* object, int id, bool through)
{
    // Each step passes a null on to the next, so one test at the end covers a missing object,
    // actor, mapper or polydata.
    ZynActor* actor = object ? object->GetFaceActor(id, through) : nullptr;
    vtkMapper* mapper = actor ? actor->GetMapper() : nullptr;
    auto* data = mapper ? vtkPolyData::SafeDownCast(mapper->GetInputDataObject(0, 0)) : nullptr;
    if (!data)
        return nullptr;
    vtkNew<vtkTransform> transform;
    // Without a user matrix the transform stays the identity and the points keep their
    // coordinates.
    if (vtkMatrix4x4* user = actor->GetUserMatrix())
        transform->SetMatrix(user);
    vtkNew<vtkTransformPolyDataFilter> placed;
    placed->SetInputData(data);
    placed->SetTransform(transform);
    placed->Update();
    auto result = vtkSmartPointer<vtkPolyData>::New();
    // The copy shares nothing with the filter's output, so the caller may change it without
    // touching the drawn data.
    result->DeepCopy(placed->GetOutput());
    return result;
}
