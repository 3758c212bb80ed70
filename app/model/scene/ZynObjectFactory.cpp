/*
 * Builds a scene object from its type: a switch picks the class, then CreateObject installs the
 * two callbacks and may set a default name. CreateObjectForProject takes the same path with
 * lambdas that forward to one given project. The caller owns the result and must expect null,
 * which comes back for a type the switch does not list.
 */
#include "model/scene/ZynObjectFactory.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynAngularExtrusion.h"
#include "model/scene/ZynCuboid.h"
#include "model/scene/ZynCylinder.h"
#include "model/scene/ZynEllipse.h"
#include "model/scene/ZynFreeDraw.h"
#include "model/scene/ZynHalfOctagon.h"
#include "model/scene/ZynLinearExtrusion.h"
#include "model/scene/ZynModifiedObject.h"
#include "model/scene/ZynObjectAssembly.h"
#include "model/scene/ZynRectangle.h"
#include "model/scene/ZynTrapezoid.h"
#include "model/systems/ZynSystemObject.h"

namespace {

// One row per type the factory creates; drawings, visual aids and the other
// kinds are made by their own readers and insert windows and give null.
ZynObject* construct(ZYN_OBJECT_TYPE type)
{
    switch (type) {
    case ZYN_CUBOID:
        return new ZynCuboid();
    case ZYN_FREE_DRAW:
        return new ZynFreeDraw();
    case ZYN_CYLINDER:
        return new ZynCylinder();
    case ZYN_RECTANGLE:
        return new ZynRectangle();
    case ZYN_HALF_OCTAGON:
        return new ZynHalfOctagon();
    case ZYN_TRAPEZOID:
        return new ZynTrapezoid();
    case ZYN_ELLIPSE:
        return new ZynEllipse();
    case ZYN_MODIFIED_OBJECT:
        return new ZynModifiedObject();
    case ZYN_ANGULAR_EXTRUSION:
        return new ZynAngularExtrusion();
    case ZYN_LINEAR_EXTRUSION:
        return new ZynLinearExtrusion();
    case ZYN_GROUP_OBJECT:
    case ZYN_SYSTEM_GROUP_OBJECT:
        // Both group types share one class, so the type is passed on to tell them apart.
        return new ZynObjectAssembly(type);
    case ZYN_SYSTEM_OBJECT:
        return new ZynSystemObject();
    default:
        return nullptr;
    }
}

} // namespace

namespace ZynObjectFactory {

ZynObject* CreateObject(ZYN_OBJECT_TYPE type, ZynTransformCallback transformCallback,
    ZynUpdateCallback updateCallback, bool giveDefaultName)
{
    ZynObject* object = construct(type);
    if (!object)
        return nullptr;
    object->SetTransformCallback(transformCallback);
    object->SetUpdateCallback(updateCallback);
    // The name comes from the active project, which is looked up here and is not passed in. With
    // no active project the object keeps the name it was built with, and a system object is not
    // named here at all.
    if (giveDefaultName && object->GetObjectType() != ZYN_SYSTEM_OBJECT) {
        if (ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject())
            object->SetName(project->GetNextObjectName(type));
    }
    return object;
}

ZynObject* CreateObjectForProject(ZynProject* project, ZYN_OBJECT_TYPE type, bool giveDefaultName)
{
    // Both lambdas hold the bare project pointer, so the project must outlive each object that can
    // still call them.
    ZynTransformCallback onTransform
        = [project](const QString& id, bool hideFaces) { project->SaveObjectTransform(id, hideFaces); };
    ZynUpdateCallback onUpdate = [project](const QString& id, bool notify, bool finish, bool apply,
                                     bool rebuild, bool restoreFaces) {
        return project->ModifyObject(id, notify, finish, apply, rebuild, restoreFaces);
    };
    return CreateObject(type, onTransform, onUpdate, giveDefaultName);
}

} // namespace ZynObjectFactory
