// Face-mesh files of the prediction (legacy VTK files in a project's working
// folder, which may come in an archive) parsed as the mesh cache parses them.
// Seeds: a meshed face as an unstructured grid and as polydata.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "prediction/meshing/ZynMeshFileCache.h"

#include <vtkAppendFilter.h>
#include <vtkGeometryFilter.h>
#include <vtkNew.h>
#include <vtkPlaneSource.h>
#include <vtkPolyData.h>
#include <vtkPolyDataWriter.h>
#include <vtkTriangleFilter.h>
#include <vtkUnstructuredGrid.h>
#include <vtkUnstructuredGridWriter.h>

#include <cstddef>
#include <cstdint>

namespace {

void writeSeeds()
{
    vtkNew<vtkPlaneSource> plane;
    plane->SetResolution(4, 3);
    vtkNew<vtkTriangleFilter> triangles;
    triangles->SetInputConnection(plane->GetOutputPort());
    triangles->Update();
    vtkNew<vtkPolyDataWriter> polyWriter;
    polyWriter->SetInputData(triangles->GetOutput());
    polyWriter->WriteToOutputStringOn();
    polyWriter->Write();
    ZynFuzz::WriteSeed(QStringLiteral("face-polydata.vtk"),
        QByteArray(polyWriter->GetOutputString(), int(polyWriter->GetOutputStringLength())));
    vtkNew<vtkAppendFilter> grid;
    grid->AddInputData(triangles->GetOutput());
    grid->Update();
    vtkNew<vtkUnstructuredGridWriter> gridWriter;
    gridWriter->SetInputData(grid->GetOutput());
    gridWriter->WriteToOutputStringOn();
    gridWriter->Write();
    ZynFuzz::WriteSeed(QStringLiteral("face-grid.vtk"),
        QByteArray(gridWriter->GetOutputString(), int(gridWriter->GetOutputStringLength())));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_face_mesh");
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool usable = true;
    ZynMeshFileCache::Parse(QByteArray(reinterpret_cast<const char*>(data), int(size)), &usable);
    return 0;
}
