// Base of the parametric primitives, free drawings, extrusions and modified
// objects: adds the per-face prediction planes that the prediction mesher
// asks for (GetFaceMesh, on the prediction worker thread).
#pragma once

#include "model/scene/ZynObject.h"

#include <vtkAlgorithm.h>
#include <vtkSmartPointer.h>
#include <vtkTransformFilter.h>

#include <atomic>
#include <vector>

class ZynPrimitive : public ZynObject
{
public:
    explicit ZynPrimitive(int faceCount);
    ~ZynPrimitive() override;

    bool IsParametric() const override { return m_objectType != ZYN_MODIFIED_OBJECT; }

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

protected:
    void MarkFacesForRebuild() override { m_faceRebuildMark.store(true, std::memory_order_seq_cst); }
    // Scale current / initial of the primitive's axes x, y, z (depth, width, height).
    virtual void GetAxisScale(double scale[3]) const;
    bool IsFaceIndexValid(int faceIndex) const
    {
        return faceIndex >= 0 && faceIndex < GetPrimitiveFaceCount();
    }
    // Records a built plane as the head of the face's pipeline.
    void SetFacePlane(int faceIndex, vtkAlgorithm* plane, int level);

    std::vector<vtkSmartPointer<vtkAlgorithm>> faceSources;
    std::vector<vtkSmartPointer<vtkTransformFilter>> faceFilters;
    std::vector<bool> faceBuilt;
    std::vector<int> faceLevels;

private:
    // Set whenever the geometry changes; cleared only by GetFaceMesh.
    std::atomic<bool> m_faceRebuildMark { false };
};
