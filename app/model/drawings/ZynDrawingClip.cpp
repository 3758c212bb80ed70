#include "model/drawings/ZynDrawingClip.h"

#include <vtkClipPolyData.h>
#include <vtkDataSet.h>
#include <vtkIdList.h>
#include <vtkInformation.h>
#include <vtkInformationVector.h>
#include <vtkMergePoints.h>
#include <vtkNew.h>
#include <vtkObjectFactory.h>
#include <vtkPlane.h>
#include <vtkPolyData.h>

#include <algorithm>
#include <cmath>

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

namespace {

// vtkClipDataSet merges the points it makes through a locator that by default
// divides every axis alike, so a flat drawing puts hundreds of points into
// each bucket, and clipping a drawing of 100,000 circles took 17 s. These
// divisions follow the input's extent (one across a flat axis) at a few
// points per bucket; the merged points, and their order, are the same.
vtkSmartPointer<vtkMergePoints> sizedLocator(vtkDataSet* input)
{
    constexpr double PointsPerBucket = 4.0;
    constexpr double MostBuckets = double(1 << 24);
    double bounds[6];
    input->GetBounds(bounds);
    double extent[3];
    double largest = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        extent[axis] = std::isfinite(bounds[2 * axis + 1] - bounds[2 * axis])
            ? std::max(0.0, bounds[2 * axis + 1] - bounds[2 * axis])
            : 0.0;
        largest = std::max(largest, extent[axis]);
    }
    double volume = 1.0;
    int spanned = 0;
    for (double e : extent) {
        if (e > largest * 1e-6 && e > 0.0) {
            volume *= e;
            ++spanned;
        }
    }
    const double buckets = std::clamp(double(input->GetNumberOfPoints()) / PointsPerBucket, 1.0, MostBuckets);
    const double scale = spanned > 0 ? std::pow(buckets / volume, 1.0 / spanned) : 0.0;
    int divisions[3];
    for (int axis = 0; axis < 3; ++axis) {
        const bool spans = extent[axis] > largest * 1e-6 && extent[axis] > 0.0;
        divisions[axis] = spans ? int(std::clamp(std::round(extent[axis] * scale), 1.0, MostBuckets)) : 1;
    }
    auto locator = vtkSmartPointer<vtkMergePoints>::New();
    locator->AutomaticOff();
    locator->SetDivisions(divisions);
    return locator;
}

// A clip stage of drawing polydata that yields polydata: the clip of
// vtkClipPolyData with this stage's function, side, value and locator (the
// same cells and points as vtkClipDataSet makes of them), so that the
// mappers of every view draw the clipped drawing itself instead of each
// extracting a surface copy of its own from an unstructured grid.
class PolyDataClipStage : public vtkClipDataSet
{
public:
    static PolyDataClipStage* New();
    vtkTypeMacro(PolyDataClipStage, vtkClipDataSet);

protected:
    PolyDataClipStage() = default;
    ~PolyDataClipStage() override = default;

    int FillInputPortInformation(int, vtkInformation* info) override
    {
        info->Set(vtkAlgorithm::INPUT_REQUIRED_DATA_TYPE(), "vtkPolyData");
        return 1;
    }
    int FillOutputPortInformation(int, vtkInformation* info) override
    {
        info->Set(vtkDataObject::DATA_TYPE_NAME(), "vtkPolyData");
        return 1;
    }
    int RequestData(
        vtkInformation*, vtkInformationVector** inputVector, vtkInformationVector* outputVector) override
    {
        vtkPolyData* input = vtkPolyData::GetData(inputVector[0]);
        vtkPolyData* output = vtkPolyData::GetData(outputVector, 0);
        if (!input || !output)
            return 0;
        vtkNew<vtkClipPolyData> clip;
        clip->SetInputData(input);
        clip->SetClipFunction(GetClipFunction());
        clip->SetInsideOut(GetInsideOut());
        clip->SetValue(GetValue()); // an offset of the function's value, as this stage's
        clip->SetGenerateClipScalars(GetGenerateClipScalars());
        clip->SetOutputPointsPrecision(GetOutputPointsPrecision());
        if (GetLocator())
            clip->SetLocator(GetLocator());
        clip->Update();
        if (GetLocator())
            GetLocator()->Initialize(); // its buckets are not needed again
        output->ShallowCopy(clip->GetOutput());
        return 1;
    }

private:
    PolyDataClipStage(const PolyDataClipStage&) = delete;
    void operator=(const PolyDataClipStage&) = delete;
};

vtkStandardNewMacro(PolyDataClipStage);

} // namespace

// A box's implicit function is a distance, not linear along an edge, so one
// clip by it would cut lines short of the faces. Only the last stage keeps
// its output; the cut-away parts are not generated.
vtkSmartPointer<vtkClipDataSet> ZynMakeBoxClip(vtkDataSet* input, const double limits[6])
{
    vtkSmartPointer<vtkClipDataSet> last;
    const vtkSmartPointer<vtkMergePoints> locator = sizedLocator(input);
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
        vtkSmartPointer<vtkClipDataSet> clip;
        if (vtkPolyData::SafeDownCast(input))
            clip = vtkSmartPointer<PolyDataClipStage>::New();
        else
            clip = vtkSmartPointer<vtkClipDataSet>::New();
        if (last)
            clip->SetInputConnection(last->GetOutputPort(0));
        else
            clip->SetInputData(input);
        clip->SetClipFunction(plane);
        clip->SetLocator(locator);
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
