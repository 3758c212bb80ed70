#include "model/project/ZynLayer.h"

#include "model/scene/ZynObject.h"

ZynLayer::ZynLayer(const std::string& layerName)
    : name(layerName)
{ }

ZynLayer::~ZynLayer()
{
    qDeleteAll(m_objects);
}

void ZynLayer::InsertObject(ZynObject* object)
{
    if (!object)
        return;
    m_objects.insert(object->GetGUID(), object);
    object->SetLayer(this);
}

void ZynLayer::RemoveObject(const QString& guid)
{
    m_objects.remove(guid);
}
