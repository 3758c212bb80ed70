// Walk over the objects of every layer of a project, in layer display order.
#pragma once

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"

// Calls visit(object, layer) for every object of every layer; nothing
// without a layer manager.
template <typename Visit> void ForEachLayerObject(const ZynLayerManager* layers, Visit visit)
{
    if (!layers)
        return;
    for (auto it = layers->LayersBegin(); it != layers->LayersEnd(); ++it) {
        ZynLayer* layer = it->get();
        for (auto entry = layer->ObjectsBegin(); entry != layer->ObjectsEnd(); ++entry) {
            if (entry->second)
                visit(entry->second, layer);
        }
    }
}
