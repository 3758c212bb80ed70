// The data a face actor of a scene object draws, in world coordinates.
#pragma once

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

class ZynObject;

// Face `id`'s prediction (or with `through`, through) actor of view 1: its
// polydata placed by the actor's user transform; null without such an actor
// or polydata.
vtkSmartPointer<vtkPolyData> GetWorldFaceData(const ZynObject* object, int id, bool through);
