// One gmsh session that meshes a shape (already in place) into triangles and
// writes a legacy VTK file: initialize, options, import, generate, refine,
// write, finalize. Free of Qt, so that the meshing helper process runs the
// very same calls as the program; callers in the program serialise sessions
// (gmsh keeps process-wide state).
#pragma once

#include <functional>
#include <string>

class TopoDS_Shape;

struct ZynGmshShapeSettings
{
    double characteristicLength = 0.4;
    int refinements = 0;
    // An error in generation or refinement still writes the mesh gmsh holds.
    bool keepMeshOnGenerateError = false;
};

enum class ZynGmshOutcome {
    Written,
    // Written after an error in generation or refinement (keepMeshOnGenerateError).
    WrittenAfterGenerateError,
    Stopped,
    Failed
};

// Stages at which `checkpoint` is called inside the guarded gmsh calls (a
// test's checkpoint throws as a failing gmsh call would).
enum class ZynGmshStage { Import = 1, Generate = 2, Write = 3 };

struct ZynGmshShapeHooks
{
    // Checked after the import and after the generation; true stops without writing.
    std::function<bool()> stop;
    // Called between generation and writing.
    std::function<void()> beforeWrite;
    std::function<void(ZynGmshStage)> checkpoint;
};

// Failed leaves removing a partly written file to the caller.
ZynGmshOutcome ZynGmshMeshShape(const TopoDS_Shape& shape, const ZynGmshShapeSettings& settings,
    const std::string& fileName, const ZynGmshShapeHooks& hooks = ZynGmshShapeHooks());

// Exit codes of the meshing helper process (tarvek3d-mesher).
enum ZynMeshHelperExit {
    ZynMeshHelperWritten = 0,
    ZynMeshHelperFailed = 1,
    ZynMeshHelperBadInput = 2,
    ZynMeshHelperWrittenAfterGenerateError = 3
};
