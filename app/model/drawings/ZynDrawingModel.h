// What the imported drawings (DXF and SketchUp) share: the file path, the
// project's extent flag and the table of sub-layer states.
#pragma once

#include "model/drawings/ZynDrawingLayerStates.h"
#include "model/scene/ZynObject.h"

#include <QString>

template <typename Table> class ZynDrawingModel : public ZynObject
{
public:
    QString GetPath() const { return m_path; }
    bool GetExtentFlag() const { return m_extentFlag; }
    void SetExtentFlag(const bool& flag) { m_extentFlag = flag; }
    // The sub-layer states, filled from the drawing on the first call that
    // finds the table empty; the layer manager keeps the pointer.
    Table* GetLayerTable()
    {
        if (m_layerTable.empty())
            FillLayerTable(m_layerTable);
        return &m_layerTable;
    }

protected:
    ZynDrawingModel(const QString& path, ZYN_OBJECT_TYPE type)
        : m_path(path)
    {
        SetObjectType(type);
        SetStateFlag(false);
    }

    // The drawing's own sub-layers with their initial states.
    virtual void FillLayerTable(Table& table) { (void)table; }
    // The visibility (or, with `isLock`, the lock) of one sub-layer or of "ALL".
    void UpdateSubLayerState(bool state, const std::string& layerName, bool isLock)
    {
        SetDrawingLayerState(m_layerTable, state, layerName, isLock);
    }
    const Table& LayerTable() const { return m_layerTable; }

private:
    QString m_path;
    bool m_extentFlag = false;
    Table m_layerTable;
};
