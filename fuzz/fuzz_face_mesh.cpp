// Face-mesh files of the prediction (legacy VTK files in a project's working
// folder, which may come in an archive) parsed as the mesh cache parses them.
// Seeds: a meshed face as an unstructured grid and as polydata.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "prediction/meshing/ZynMeshFileCache.h"

#include <cstddef>
#include <cstdint>

namespace {

// Faces as the meshing writes them (gmsh's ASCII legacy files): a grid of
// points, edges and triangles, and the same face as polydata.
void writeSeeds()
{
    ZynFuzz::WriteSeed(QStringLiteral("face-grid.vtk"),
        "# vtk DataFile Version 2.0\nface_0, Created by Gmsh\nASCII\nDATASET UNSTRUCTURED_GRID\n"
        "POINTS 5 double\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0.5 0.5 0\n\n"
        "CELLS 7 25\n1 0\n2 0 1\n2 1 2\n4 0 1 4 4\n3 0 1 4\n3 1 2 4\n3 2 3 4\n\n"
        "CELL_TYPES 7\n1\n3\n3\n9\n5\n5\n5\n");
    ZynFuzz::WriteSeed(QStringLiteral("face-polydata.vtk"),
        "# vtk DataFile Version 2.0\nface\nASCII\nDATASET POLYDATA\nPOINTS 4 float\n0 0 0 1 0 0 1 1 0 0 1 0\n"
        "POLYGONS 2 8\n3 0 1 2\n3 0 2 3\nLINES 1 3\n2 0 1\nVERTICES 1 2\n1 3\n"
        "POINT_DATA 4\nSCALARS s float 1\nLOOKUP_TABLE default\n0 1 2 3\n");
}

} // namespace

// VTK's geometry filter leaks a small block each time it characterises an
// unstructured grid (VTK 9.1; its libraries keep no frame pointers, so the
// leak is also told by its module). The parse itself holds only smart
// pointers. For this target alone LeakSanitizer passes over them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:vtkGeometryFilterHelper::CharacterizeUnstructuredGrid\n"
           "leak:libvtkFiltersGeometry\n";
}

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
