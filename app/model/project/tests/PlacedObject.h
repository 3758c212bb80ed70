// A scene object for layer tests: a one-metre cube with its own actor, to
// be placed straight into a layer.
#pragma once

#include "model/scene/ZynObject.h"

#include <QString>

#include <vtkActor.h>
#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkNew.h>

// Centred at (x, 0, 1).
class PlacedObject : public ZynObject
{
public:
    explicit PlacedObject(double x, const QString& guid = QString())
    {
        if (!guid.isEmpty())
            SetGUID(guid);
        SetObjectType(ZYN_CUBOID);
        SetStateFlag(false);
        vtkNew<vtkCubeSource> cube;
        cube->SetCenter(x, 0.0, 1.0);
        vtkNew<vtkDataSetMapper> mapper;
        mapper->SetInputConnection(cube->GetOutputPort());
        m_actor->SetMapper(mapper);
    }
    bool CreateGeometry() override { return true; }
    void Update(const QList<vtkRenderWindowInteractor*>&, bool) override { }
    vtkActor* GetActor() override { return m_actor; }

private:
    vtkNew<vtkActor> m_actor;
};
