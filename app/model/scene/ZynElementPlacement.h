// Placement of one element of a loudspeaker system: the acoustic axis (front
// and rear point, millimetres, element frame) and the element's cumulative
// transform within its array.
#pragma once

#include <vtkSmartPointer.h>
#include <vtkTransform.h>

struct ZynElementPlacement
{
    double frontPoint[3] = { 0, 0, 0 };
    double rearPoint[3] = { 0, 0, 0 };
    vtkSmartPointer<vtkTransform> transform = vtkSmartPointer<vtkTransform>::New();
    bool anchorCentreLine = false;
    bool elementCentreLine = false;
    int elementIndex = 0;
    bool isFrame = false;
};
