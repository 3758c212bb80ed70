// The mesh record of one product in the speaker-data store.
#pragma once

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

struct ZynSpeakerModel
{
    // x min, x max, y min, y max, z min, z max in the mesh file's coordinates.
    double bounds[6] = { 0, 0, 0, 0, 0, 0 };
    double centre[3] = { 0, 0, 0 };
    vtkSmartPointer<vtkPolyData> mesh;
};
