// A SketchUp model as one scene object (stand-in: no reader yet; the sub-layer
// table is filled by the caller).
#pragma once

#include "io/exchange/ZynDrawingModel.h"

class ZynSKPModel : public ZynDrawingModel<ZynSkpLayerTable>
{
public:
    explicit ZynSKPModel(const QString& path)
        : ZynDrawingModel(path, ZYN_SKP_OBJECT)
    { }

    bool CreateGeometry() override { return false; }
    void Update(const QList<vtkRenderWindowInteractor*>&, bool) override { }

    // Visibility (or, with `isLock`, the lock) of one sub-layer or of "ALL".
    void SetSkpLayerState(
        const bool& state, const bool& parentState, const std::string& layerName, const bool& isLock) override
    {
        (void)parentState;
        UpdateSubLayerState(state, layerName, isLock);
    }
};
