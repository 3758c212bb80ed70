/*
 * Finds the mirror plane of a reflection, as a normal and a centre, and stores the image sources
 * mirrored in it on the prediction record. One entry point mirrors in the selected ground plane,
 * the other uses the normal of the project's reflective face. Both return false only on an abort;
 * having nothing to reflect is a success that stores empty lists, so images of an earlier call do
 * not linger. Positions and transforms are always set together.
 */
#include "prediction/meshing/ZynMeshingImageSources.h"

#include "common/ZynCommonUtils.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "model/scene/ZynObject.h"
#include "prediction/ZynImageSources.h"
#include "prediction/ZynPredictionWorkerThread.h"

#include <vtkMath.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkTransform.h>
#include <vtkTransformFilter.h>

namespace {

// The row comes from the project's settings, the planes from the record. The settings are
// dereferenced unchecked, so ReflectionOn must have passed first. The result may be null, which
// both callers treat as no reflection.
vtkSmartPointer<vtkTransform> SelectedGroundPlane(
    const ZynProject& project, const ZynSplPredictionData& record)
{
    const QList<double> positions = record.GetGroundPlanePositions();
    const QList<double> rotations = record.GetGroundPlaneRotations();
    return ZynImageSources::GroundPlaneTransform(QVector<double>(positions.cbegin(), positions.cend()),
        QVector<double>(rotations.cbegin(), rotations.cend()), project.GetSettings()->groundPlaneRow);
}

bool ReflectionOn(const ZynProject* project)
{
    return project && project->GetSettings() && project->GetSettings()->enableReflectiveProperty;
}

// Reads the worker's source positions and transforms, so these must be in place before either
// entry point runs.
void HandOver(ZynPredictionWorkerThread& worker, ZynSplPredictionData& record, const double normal[3],
    const double centre[3])
{
    QVector<double> positions;
    QVector<vtkSmartPointer<vtkTransform>> transforms;
    ZynImageSources::Mirror(
        normal, centre, worker.SourcePositions(), worker.SourceTransforms(), positions, transforms);
    record.SetImageSourcePositions(positions);
    record.SetImageSourceTransforms(ZynTransformList(transforms.cbegin(), transforms.cend()));
}

} // namespace

void ZynMeshingImageSources::HandOverEmptyImages(ZynSplPredictionData& record)
{
    record.SetImageSourcePositions({});
    record.SetImageSourceTransforms({});
}

bool ZynMeshingImageSources::HandOverGroundPlaneImages(
    ZynPredictionWorkerThread& worker, ZynSplPredictionData& record)
{
    const ZynProject* project = worker.GetProject();
    if (!ReflectionOn(project)) {
        HandOverEmptyImages(record);
        return true;
    }
    if (worker.IsAbortRequested())
        return false;
    const vtkSmartPointer<vtkTransform> plane = SelectedGroundPlane(*project, record);
    double normal[3], centre[3];
    if (!plane || !ZynImageSources::GroundPlane(plane, normal, centre)) {
        HandOverEmptyImages(record);
        return true;
    }
    if (worker.IsAbortRequested())
        return false;
    HandOver(worker, record, normal, centre);
    // An abort seen here returns false although the images are already on the record.
    return !worker.IsAbortRequested();
}

bool ZynMeshingImageSources::HandOverReflectiveFaceImages(
    ZynPredictionWorkerThread& worker, ZynSplPredictionData& record)
{
    const ZynProject* project = worker.GetProject();
    const ZynReflectiveFace* reflective = project ? project->GetReflectiveFace() : nullptr;
    ZynObject* object = reflective ? project->GetObject(reflective->objectId) : nullptr;
    // The order matters: a null project or face leaves `object` null, and the face state is asked
    // only of an existing object. Any state other than 1 means no images.
    if (!ReflectionOn(project) || !object || object->GetFaceReflectiveState(reflective->faceIndex) != 1) {
        HandOverEmptyImages(record);
        return true;
    }
    if (worker.IsAbortRequested())
        return false;
    const vtkSmartPointer<vtkTransform> plane = SelectedGroundPlane(*project, record);
    const QList<float> faceNormal = object->GetFaceNormal(reflective->faceIndex);
    if (!plane || faceNormal.size() < 3) {
        HandOverEmptyImages(record);
        return true;
    }
    // The stored normal is a direction: only the plane's rotation applies.
    double normal[3] = { faceNormal[0], faceNormal[1], faceNormal[2] };
    plane->TransformVector(normal, normal);
    ZynCommonUtils::CheckZero(normal);
    // Normalize returns the length before scaling; 0 means the face has no direction to mirror
    // along.
    if (vtkMath::Normalize(normal) == 0.0) {
        HandOverEmptyImages(record);
        return true;
    }
    ZynCommonUtils::CheckZero(normal);

    // The normal has already been turned by the plane, so the shift must be applied after the
    // plane's transform. PostMultiply does that; without it the translation would be rotated a
    // second time.
    const double offset = object->GetFacePredictionOffset(reflective->faceIndex);
    vtkNew<vtkTransform> shift;
    shift->Concatenate(plane);
    shift->PostMultiply();
    shift->Translate(-offset * normal[0], -offset * normal[1], -offset * normal[2]);
    vtkNew<vtkTransformFilter> moved;
    moved->SetInputData(ZynImageSources::GroundPlanePolyData());
    moved->SetTransform(shift);
    moved->Update();
    // The centre is the middle of the moved plane's bounds. With normal (0, 0, 1), offset 0.5 and
    // a level plane at z = 2, both z bounds become 1.5, and so does the centre's z.
    double bounds[6];
    moved->GetOutput()->GetBounds(bounds);
    const double centre[3]
        = { (bounds[0] + bounds[1]) / 2.0, (bounds[2] + bounds[3]) / 2.0, (bounds[4] + bounds[5]) / 2.0 };
    if (worker.IsAbortRequested())
        return false;
    HandOver(worker, record, normal, centre);
    return !worker.IsAbortRequested();
}
