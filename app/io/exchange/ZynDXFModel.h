// A DXF drawing as one scene object (stand-in: no reader yet; the sub-layer
// table is filled by the caller).
#pragma once

#include "io/exchange/ZynDrawingLayerStates.h"
#include "model/scene/ZynObject.h"

#include <QString>

class ZynDXFModel : public ZynObject
{
public:
    explicit ZynDXFModel(const QString& path)
        : m_path(path)
    {
        SetObjectType(ZYN_DXF_OBJECT);
        SetStateFlag(false);
    }

    bool CreateGeometry() override { return false; }
    void Update(const QList<vtkRenderWindowInteractor*>&, bool) override { }

    QString GetPath() const { return m_path; }
    bool GetExtentFlag() const { return m_extentFlag; }
    void SetExtentFlag(const bool& flag) { m_extentFlag = flag; }
    ZynDxfLayerTable* GetLayerTable() { return &m_layerTable; }

    // Visibility (or, with `isLock`, the lock) of one sub-layer or of "ALL".
    void SetDxfLayerState(
        const bool& state, const bool& parentState, const std::string& layerName, const bool& isLock) override
    {
        (void)parentState;
        SetDrawingLayerState(m_layerTable, state, layerName, isLock);
    }

private:
    QString m_path;
    bool m_extentFlag = false;
    ZynDxfLayerTable m_layerTable;
};
