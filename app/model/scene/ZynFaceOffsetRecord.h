// Offset of one face's prediction or through plane along a direction.
#pragma once

#include <vtkSmartPointer.h>
#include <vtkTransform.h>

struct FaceOffsetRecord
{
    double direction[3] = { 0.0, 0.0, 1.0 };
    double offset = 0.0; // metres along the direction
    vtkSmartPointer<vtkTransform> transform = vtkSmartPointer<vtkTransform>::New();
};
