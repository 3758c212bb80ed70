// Scene objects and project helpers for the meshing tests: a cuboid whose
// face normals can be set, an object with bare face states and a group
// stand-in with faces of its own.
#pragma once

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/vtk/ZynActor.h"

#include <vtkCellArray.h>
#include <vtkDataSetMapper.h>
#include <vtkGenericDataObjectReader.h>
#include <vtkPoints.h>
#include <vtkPolyData.h>
#include <vtkUnstructuredGrid.h>

#include <memory>

class MeshCuboid : public ZynCuboid
{
public:
    // A cuboid with faces; `face` is a prediction face with the normal and offset.
    MeshCuboid(int face, const QList<float>& normal, double offset)
    {
        CreateGeometry();
        InitializeFaces();
        ComputeFaceNormals();
        if (face >= 0)
            AddPredictionFace(face, normal, offset);
    }
    void AddPredictionFace(int face, const QList<float>& normal, double offset)
    {
        m_faceNormals[face] = normal;
        SetFacePredictionState(face, 1, offset, true, false);
        SetFacePredictionOffset(face, offset);
    }
    void DropNormal(int face) { m_faceNormals.remove(face); }
};

// Face states only (no geometry): for progress values.
class BareFacesObject : public ZynObject
{
public:
    explicit BareFacesObject(int faces)
    {
        for (int i = 0; i < faces; ++i)
            FacePredictionState().append(0);
    }
    bool CreateGeometry() override { return true; }
    void Update(const QList<vtkRenderWindowInteractor*>&, bool) override { }
};

// Gives an object a prediction face 0 with an actor, a normal and an offset.
template <typename Base> class WithFaceZero : public Base
{
public:
    using Base::Base;
    void AddFaceZero(const QList<float>& normal, double offset)
    {
        if (this->FacePredictionState().isEmpty())
            this->FacePredictionState().append(1);
        this->FacePredictionState()[0] = 1;
        this->m_faceNormals[0] = normal;
        auto record = std::make_unique<FaceOffsetRecord>();
        record->offset = offset;
        this->m_predictionFaceRecords[0] = std::move(record);
        vtkNew<vtkDataSetMapper> mapper;
        mapper->SetInputData(vtkSmartPointer<vtkPolyData>::New());
        auto actor = vtkSmartPointer<ZynActor>::Take(ZynActor::New());
        actor->SetMapper(mapper);
        this->FaceActorMaps(false)[0].insert(0, actor);
    }
};

inline ZynProject* ActiveProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

inline ZynLayer* AddLayer(const std::string& name, bool visible = true, bool locked = false)
{
    ZynLayerDescription description;
    description.name = name;
    description.visible = visible;
    description.locked = locked;
    return ActiveProject()->GetLayerManager()->CreateLayer(description, std::string());
}

template <typename T> T* Place(ZynLayer* layer, T* object)
{
    object->SetLayer(layer);
    layer->InsertObject(object);
    return object;
}

inline vtkSmartPointer<vtkUnstructuredGrid> ReadGrid(const QString& fileName)
{
    vtkNew<vtkGenericDataObjectReader> reader;
    reader->SetFileName(fileName.toLocal8Bit().constData());
    reader->Update();
    return vtkSmartPointer<vtkUnstructuredGrid>(reader->GetUnstructuredGridOutput());
}

inline int TriangleCount(vtkDataSet* data)
{
    int count = 0;
    for (vtkIdType i = 0; data && i < data->GetNumberOfCells(); ++i)
        count += data->GetCellType(i) == VTK_TRIANGLE ? 1 : 0;
    return count;
}
