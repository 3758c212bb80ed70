// A shape file (OpenCASCADE's BRep text form) read as a modified object's
// shape is: counts, cut-short files and structures the meshing cannot take
// are refused. Seeds: shapes of the modelling operations, as the geometry
// writer saves them.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "io/project/ZynShapeFile.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <TopoDS_Shape.hxx>

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>

namespace {

QString g_path;

void writeSeeds()
{
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(2.0, 2.0, 2.0).Shape();
    const TopoDS_Shape cylinder = BRepPrimAPI_MakeCylinder(0.5, 3.0).Shape();
    TopoDS_Shape meshed = BRepAlgoAPI_Cut(box, cylinder).Shape();
    BRepMesh_IncrementalMesh(meshed, 0.2);
    const TopoDS_Shape shapes[] = { box, BRepAlgoAPI_Fuse(box, cylinder).Shape(), meshed };
    int n = 0;
    for (const TopoDS_Shape& shape : shapes) {
        if (BRepTools::Write(shape, QFile::encodeName(g_path).constData()))
            ZynFuzz::WriteSeed(QStringLiteral("shape%1.brep").arg(++n), ZynFuzz::ReadWhole(g_path));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_shape");
    g_path = ZynFuzz::InputPath(QStringLiteral("input.brep"));
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!ZynFuzz::WriteInput(g_path, data, size))
        return 0;
    TopoDS_Shape shape;
    QString error;
    const bool read = ZynShapeFile::Read(g_path, shape, &error);
    // What is accepted is a shape the meshing can take; what is refused says why.
    if (read == shape.IsNull() || read == !error.isEmpty())
        __builtin_trap();
    if (read && !ZynShapeFile::Problem(shape).isEmpty())
        __builtin_trap();
    return 0;
}
