// Creation of scene objects by type, with the project callbacks installed and,
// on request, the project's next default name.
#pragma once

#include "model/scene/ZynObject.h"
#include "model/scene/ZynObjectTypes.h"

class ZynProject;

namespace ZynObjectFactory {

// A new object owned by the caller, or null for a type without a class.
ZynObject* CreateObject(ZYN_OBJECT_TYPE type, ZynTransformCallback transformCallback,
    ZynUpdateCallback updateCallback, bool giveDefaultName);
// As CreateObject with the callbacks bound to the project's SaveObjectTransform
// and ModifyObject.
ZynObject* CreateObjectForProject(ZynProject* project, ZYN_OBJECT_TYPE type, bool giveDefaultName);

} // namespace ZynObjectFactory
