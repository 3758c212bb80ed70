#include "model/project/ZynLayerManager.h"

#include "model/project/ZynLayer.h"

ZynLayerManager::~ZynLayerManager()
{
    qDeleteAll(m_layers);
}

ZynLayer* ZynLayerManager::AddLayer(const std::string& name)
{
    auto* layer = new ZynLayer(name);
    m_layers.append(layer);
    return layer;
}

ZynLayer* ZynLayerManager::GetLayerByGuid(const QString& guid) const
{
    for (ZynLayer* layer : m_layers) {
        if (layer->guid == guid)
            return layer;
    }
    return nullptr;
}

ZynObject* ZynLayerManager::GetObject(const QString& id) const
{
    for (ZynLayer* layer : m_layers) {
        if (ZynObject* object = layer->GetObject(id))
            return object;
    }
    return nullptr;
}
