#include "io/exchange/ZynDrawingClip.h"

#include <vtkDataSet.h>
#include <vtkIdList.h>
#include <vtkNew.h>
#include <vtkPlane.h>

#include <algorithm>

void ZynWidenBoxByCells(vtkDataSet* data, double box[6])
{
    vtkNew<vtkIdList> ids;
    double p[3];
    for (vtkIdType cell = 0; cell < data->GetNumberOfCells(); ++cell) {
        data->GetCellPoints(cell, ids);
        for (vtkIdType i = 0; i < ids->GetNumberOfIds(); ++i) {
            data->GetPoint(ids->GetId(i), p);
            for (int axis = 0; axis < 3; ++axis) {
                box[2 * axis] = std::min(box[2 * axis], p[axis]);
                box[2 * axis + 1] = std::max(box[2 * axis + 1], p[axis]);
            }
        }
    }
}

// A box's implicit function is a distance, not linear along an edge, so one
// clip by it would cut lines short of the faces. Only the last stage keeps
// its output; the cut-away parts are not generated.
vtkSmartPointer<vtkClipDataSet> ZynMakeBoxClip(vtkDataSet* input, const double limits[6])
{
    vtkSmartPointer<vtkClipDataSet> last;
    for (int face = 0; face < 6; ++face) {
        const int axis = face / 2;
        const double outward = face % 2 == 0 ? -1.0 : 1.0;
        vtkNew<vtkPlane> plane;
        double origin[3] = { 0.0, 0.0, 0.0 };
        double normal[3] = { 0.0, 0.0, 0.0 };
        origin[axis] = limits[face];
        normal[axis] = outward;
        plane->SetOrigin(origin);
        plane->SetNormal(normal);
        auto clip = vtkSmartPointer<vtkClipDataSet>::New();
        if (last)
            clip->SetInputConnection(last->GetOutputPort(0));
        else
            clip->SetInputData(input);
        clip->SetClipFunction(plane);
        clip->InsideOutOn(); // keeps the inner side
        if (last)
            last->ReleaseDataFlagOn();
        last = clip;
    }
    return last;
}

vtkSmartPointer<vtkClipDataSet> ZynClipToBox(vtkDataSet* input, const double limits[6])
{
    vtkSmartPointer<vtkClipDataSet> last = ZynMakeBoxClip(input, limits);
    last->Update();
    return last;
}
