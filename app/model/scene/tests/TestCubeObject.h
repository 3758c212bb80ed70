// A minimal concrete scene object over a cube source, for the base-class tests.
#pragma once

#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"

#include <vtkCubeSource.h>
#include <vtkDataSetMapper.h>
#include <vtkPolyData.h>

class TestCubeObject : public ZynObject
{
public:
    // With `records`, current and initial records of a cuboid and a cube of that size.
    explicit TestCubeObject(bool records = false)
    {
        if (!records)
            return;
        // The records must be in place before the geometry is built, since the cube takes its size
        // from them.
        SetPropertiesRecords(ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID),
            ZynPrimitiveProperties::CreateDefault(ZYN_CUBOID));
        CreateGeometry();
    }

    bool CreateGeometry() override
    {
        // True here does not mean that there is output: without a record it stays null.
        if (m_output || !m_properties)
            return true;
        vtkNew<vtkCubeSource> cube;
        // Depth runs along x, width along y and height along z.
        cube->SetXLength(m_properties->depth);
        cube->SetYLength(m_properties->width);
        cube->SetZLength(m_properties->height);
        cube->Update();
        // The smart pointer keeps the data alive after the local source is gone.
        m_output = cube->GetOutput();
        return true;
    }

    void Update(const QList<vtkRenderWindowInteractor*>& interactors, bool previewOnly) override
    {
        // The mapper is made once and gets its input only at that moment, so the geometry has to
        // exist before the first update.
        if (!m_outlineMapper) {
            m_outlineMapper = vtkSmartPointer<vtkDataSetMapper>::New();
            if (m_output)
                m_outlineMapper->SetInputData(m_output);
        }
        BuildViewActors(interactors, previewOnly, m_outlineMapper);
    }

    vtkDataSet* GetOutputData() override { return m_output; }
    vtkActor* GetActor() override { return GetMainActor(0); }
    void SetInput(vtkDataSet* data) override
    {
        // The first data set wins; later ones are ignored, and data that is not polydata leaves
        // the output null.
        if (!m_output)
            m_output = vtkPolyData::SafeDownCast(data);
    }

    vtkSmartPointer<vtkPolyData> m_output;
};
