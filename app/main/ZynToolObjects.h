// The objects a side-bar tool acts on: the picked objects, or every object
// of every layer (layers in the manager's order, objects in insertion order).
#pragma once

#include <QList>

class ZynObject;
class ZynProject;

namespace ZynToolObjects {

// The project the tools act on; null when none is open.
ZynProject* ActiveProject();
QList<ZynObject*> Picked(const ZynProject* project);
QList<ZynObject*> All(const ZynProject* project);

} // namespace ZynToolObjects
