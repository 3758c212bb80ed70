// Base of the parametric primitives, free drawings, extrusions and modified
// objects: the output data set with its main actor, and the per-face
// prediction planes that the prediction mesher asks for (GetFaceMesh, on the
// prediction worker thread).
#pragma once

#include "model/scene/ZynObject.h"
#include "model/scene/ZynShapeUtils.h"

#include <vtkAlgorithm.h>
#include <vtkDataSet.h>
#include <vtkSmartPointer.h>
#include <vtkTransformFilter.h>

#include <atomic>
#include <functional>
#include <vector>

class TopoDS_Shape;
class gp_Trsf;

class ZynPrimitive : public ZynObject
{
public:
    // `className` names the kind in the failure logs of Update and SetInput.
    explicit ZynPrimitive(int faceCount, const char* className = "ZynPrimitive");
    ~ZynPrimitive() override;

    bool IsParametric() const override { return m_objectType != ZYN_MODIFIED_OBJECT; }

    // The output run through the object transform, as a new polydata; null without output.
    vtkSmartPointer<vtkPolyData> GetTransformedOutput() override;
    vtkDataSet* GetOutputData() override;
    // Creates the actors of all views once, over the outline mapper.
    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override;
    // Adopts a copy of `data` (polydata or unstructured grid) only while there is no output.
    void SetInput(vtkDataSet* data) override;
    // Brings the points of a transformed output (GetTransformedOutput) back
    // into this object's own frame through the inverse of `placement`; only
    // when the output holds as many points, so that every point id keeps its
    // meaning. False when nothing changed.
    bool RestoreOutputPoints(vtkPolyData* transformed, vtkLinearTransform* placement);
    vtkActor* GetActor() override;
    vtkSmartPointer<vtkPolyData> CopyOutputData() override;
    // 0 wireframe with lighting off, anything else surface with lighting on.
    void SetRepresentation(int representation) override;
    // The outline mapper (created when missing) shows the output.
    void UpdateMapper() override;
    // Appends the scale of GetAxisScale.
    void ApplyScaleToTransform(vtkTransform* transform) override;

    // Builds the plane of one face at the resolution level of `meshSize` (metres).
    virtual void GetFacePlaneCells(double meshSize, int faceIndex) = 0;
    // Carries one face's plane into model coordinates.
    virtual void BuildTransformPipeline(int faceIndex);
    // 3 for solids, 2 for flat kinds.
    virtual int GetDimension() const = 0;

    // The face's plane in model coordinates, offset along the face normal;
    // null for a face index out of range. Holds the geometry lock throughout.
    vtkSmartPointer<vtkPolyData> GetFaceMesh(double meshSize, int faceIndex);
    // 1.6 -> 0, 0.8 -> 1, 0.4 -> 2, 0.2 -> 3, 0.1 -> 4, anything else 0.
    static int ResolutionLevelForMeshSize(double meshSize);

    bool IsFaceRebuildMarked() const { return m_faceRebuildMark.load(); }
    int GetPrimitiveFaceCount() const { return int(faceSources.size()); }
    int GetFaceLevel(int faceIndex) const;
    bool IsFaceBuilt(int faceIndex) const
    {
        return IsFaceIndexValid(faceIndex) && faceBuilt[size_t(faceIndex)];
    }

protected:
    // For a primitive symmetric in its own y about its centre: `copy`, a
    // mirrored copy holding geometry that is not reflected, takes the turn
    // that this placement reflected through the plane of `axis` (after the
    // reflection of y) makes, the mirrored reference position and the y
    // partner of this object's reference point. It then is the mirror image
    // and stays one however it is rebuilt from its record.
    void PlaceMirrorImageAsTurn(ZynObject* copy, int axis);
    // The mirrored copy of such a primitive whose display data come from its
    // construction: this object's data, placed as the mirror image.
    ZynObject* TurnedMirrorCopy(int axis, bool reflect);
    void MarkFacesForRebuild() override { m_faceRebuildMark.store(true, std::memory_order_seq_cst); }
    // Scale current / initial of the primitive's axes x, y, z (depth, width, height).
    virtual void GetAxisScale(double scale[3]) const;
    bool IsFaceIndexValid(int faceIndex) const
    {
        return faceIndex >= 0 && faceIndex < GetPrimitiveFaceCount();
    }
    // Records a built plane as the head of the face's pipeline.
    void SetFacePlane(int faceIndex, vtkAlgorithm* plane, int level);
    // Second stage of a face's pipeline: `placed` (the plane in model
    // coordinates) through the face transform and moved along the face normal
    // by the prediction offset; the result becomes the face's filter.
    void OffsetFacePlane(int faceIndex, vtkAlgorithm* placed);

    // The representation of the two-mapper objects: the base representation,
    // then the main actor on the outline mapper (0) or the surface mapper
    // (otherwise); the copies in the other views get the same data.
    void SetRepresentationWithMappers(int representation);

    // Steps of Update with the main actor over `mapper`; a failure is logged
    // and leaves the actors-created flag clear so that Update can try again.
    void UpdateActors(
        const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly, vtkDataSetMapper* mapper);
    // Appends what `points` gives for the polydata output to its points and
    // marks points and polygons modified; nothing without a polydata output.
    // A non-empty `tag` brackets it with the debug lines "Begin -> <tag>" and
    // "End <- <tag>"; a failure is logged as "Error while updating reference
    // point for <kind>" with its text.
    void AppendReferencePoints(const QString& tag, const QString& kind,
        const std::function<std::vector<ZynPoint3>(vtkPolyData*)>& points);
    // The rotation of the object transform about the axis through `centre`;
    // false without a transform (the identity when it has no rotation).
    bool GetShapeRotation(const double centre[3], gp_Trsf& rotation) const;

    // Rotates `shape` by the object transform about the axis through `centre`
    // and keeps the result as the OCC shape; nothing without a transform or
    // for a null shape (the shape stays as it was).
    void SetRotatedShape(const TopoDS_Shape& shape, const double centre[3]);

    // A new object of class T with this object's type, transform and output
    // (the output first with `inputFirst`); it takes this object's GUID unless
    // `keepOwnGuid`. This object restores its transform at its next Update.
    template <class T> ZynObject* ClonePrimitive(bool keepOwnGuid, bool inputFirst = false)
    {
        const GeometryLock lock = LockGeometry();
        auto* clone = new T;
        clone->SetObjectType(m_objectType);
        if (inputFirst)
            clone->SetInput(outputData);
        clone->ApplyTransform(m_transform, true);
        if (!inputFirst)
            clone->SetInput(outputData);
        SetRestoreTransformOnUpdate(true);
        if (!keepOwnGuid)
            clone->SetGUID(m_guid);
        return clone;
    }

    // Main actor (the first of view 1's list) and output data set.
    vtkSmartPointer<ZynActor> actor;
    vtkSmartPointer<vtkDataSet> outputData;

    std::vector<vtkSmartPointer<vtkAlgorithm>> faceSources;
    std::vector<vtkSmartPointer<vtkTransformFilter>> faceFilters;
    std::vector<bool> faceBuilt;
    std::vector<int> faceLevels;

private:
    const char* m_className;
    // Set whenever the geometry changes; cleared only by GetFaceMesh.
    std::atomic<bool> m_faceRebuildMark { false };
};
