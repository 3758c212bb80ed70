/*
 * Runs one gmsh session from initialize to finalize and reports how it ended. Each gmsh call goes
 * through Guarded, which turns an exception into false, and GmshSession finalizes on every return.
 * The stop hook is asked between the guarded steps, so a running import or generation is not
 * interrupted.
 */
#include "prediction/meshing/ZynGmshShapeMesh.h"

#include <TopoDS_Shape.hxx>

#include <gmsh.h>

#include <exception>

namespace {

// Runs a gmsh call; false when it threw.
template <typename F> bool Guarded(F&& call)
{
    try {
        call();
        return true;
    } catch (const std::string&) {
    } catch (const std::exception&) {
    } catch (...) { }
    return false;
}

// Finalizes gmsh on every way out.
struct GmshSession
{
    // Set only after initialize succeeded, so that finalize is not called on a session that never
    // began.
    bool initialized = false;
    ~GmshSession()
    {
        if (initialized)
            Guarded([] { gmsh::finalize(); });
    }
};

} // namespace

ZynGmshOutcome ZynGmshMeshShape(const TopoDS_Shape& shape, const ZynGmshShapeSettings& settings,
    const std::string& fileName, const ZynGmshShapeHooks& hooks)
{
    // Called inside the guarded blocks, so that an exception from the hook counts as a failure of
    // that stage.
    const auto checkpoint = [&hooks](ZynGmshStage stage) {
        if (hooks.checkpoint)
            hooks.checkpoint(stage);
    };
    GmshSession session;
    if (!Guarded([] { gmsh::initialize(0, nullptr, false); }))
        return ZynGmshOutcome::Failed;
    session.initialized = true;

    // gmsh's importer takes a non-const pointer; it does not change the shape.
    TopoDS_Shape imported = shape;
    if (!Guarded([&] {
            gmsh::option::setNumber("General.Terminal", 0);
            gmsh::option::setNumber("Mesh.Algorithm", 5);
            gmsh::option::setNumber("General.ExpertMode", 1);
            gmsh::option::setNumber("Mesh.Format", 16);
            // Equal minimum and maximum ask for one element size over the whole shape.
            gmsh::option::setNumber("Mesh.CharacteristicLengthMin", settings.characteristicLength);
            gmsh::option::setNumber("Mesh.CharacteristicLengthMax", settings.characteristicLength);
            gmsh::vectorpair dimTags;
            checkpoint(ZynGmshStage::Import);
            gmsh::model::occ::importShapesNativePointer(&imported, dimTags, false);
            gmsh::model::occ::synchronize();
        }))
        return ZynGmshOutcome::Failed;
    if (hooks.stop && hooks.stop())
        return ZynGmshOutcome::Stopped;

    const bool generated = Guarded([&] {
        checkpoint(ZynGmshStage::Generate);
        gmsh::model::mesh::generate(2);
        // Each pass splits a triangle into four: with 2 refinements, 100 triangles become 1600 and
        // edges of 0.4 become about 0.1.
        for (int i = 0; i < settings.refinements; ++i)
            gmsh::model::mesh::refine();
    });
    if (!generated && !settings.keepMeshOnGenerateError)
        return ZynGmshOutcome::Failed;
    if (hooks.stop && hooks.stop())
        return ZynGmshOutcome::Stopped;
    if (hooks.beforeWrite)
        hooks.beforeWrite();
    if (!Guarded([&] {
            gmsh::write(fileName);
            checkpoint(ZynGmshStage::Write);
        }))
        return ZynGmshOutcome::Failed;
    return generated ? ZynGmshOutcome::Written : ZynGmshOutcome::WrittenAfterGenerateError;
}
