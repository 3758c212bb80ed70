// tarvek3d-mesher: meshes one face with gmsh in a process of its own, so that
// the program can mesh several faces at once (gmsh keeps process-wide state).
// Usage: tarvek3d-mesher SHAPE.brep OUT.vtk LENGTH REFINEMENTS KEEP
// SHAPE is an OpenCASCADE binary shape already in place; KEEP 1 writes the
// mesh gmsh holds after an error in generation or refinement. Exit codes as
// ZynMeshHelperExit.
#include "prediction/meshing/ZynGmshShapeMesh.h"

#include <BinTools.hxx>
#include <TopoDS_Shape.hxx>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s SHAPE.brep OUT.vtk LENGTH REFINEMENTS KEEP\n", argv[0]);
        return ZynMeshHelperBadInput;
    }
    char* end = nullptr;
    errno = 0;
    ZynGmshShapeSettings settings;
    settings.characteristicLength = std::strtod(argv[3], &end);
    if (errno || *end || !std::isfinite(settings.characteristicLength) || settings.characteristicLength <= 0)
        return ZynMeshHelperBadInput;
    const long refinements = std::strtol(argv[4], &end, 10);
    if (errno || *end || refinements < 0 || refinements > 16)
        return ZynMeshHelperBadInput;
    settings.refinements = int(refinements);
    settings.keepMeshOnGenerateError = argv[5][0] == '1' && argv[5][1] == '\0';

    TopoDS_Shape shape;
    try {
        if (!BinTools::Read(shape, argv[1]) || shape.IsNull())
            return ZynMeshHelperBadInput;
    } catch (...) {
        return ZynMeshHelperBadInput;
    }
    switch (ZynGmshMeshShape(shape, settings, argv[2])) {
    case ZynGmshOutcome::Written:
        return ZynMeshHelperWritten;
    case ZynGmshOutcome::WrittenAfterGenerateError:
        return ZynMeshHelperWrittenAfterGenerateError;
    case ZynGmshOutcome::Stopped:
    case ZynGmshOutcome::Failed:
        break;
    }
    std::remove(argv[2]);
    return ZynMeshHelperFailed;
}
