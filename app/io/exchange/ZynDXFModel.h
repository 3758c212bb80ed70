// A DXF drawing as one scene object (stand-in: no reader yet; the sub-layer
// table is filled by the caller).
#pragma once

#include "io/exchange/ZynDrawingLayerStates.h"
#include "model/scene/ZynObject.h"

#include <QList>
#include <QString>

#include <vtkPolyData.h>
#include <vtkSmartPointer.h>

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
    // Display data of each drawing layer (none until a reader fills it).
    const QList<vtkSmartPointer<vtkPolyData>>& GetLayerPolyData() const { return m_layerPolyData; }
    void SetLayerPolyData(const QList<vtkSmartPointer<vtkPolyData>>& data) { m_layerPolyData = data; }
    // True when the reader met entities it does not load (meshes, surfaces, solids).
    bool HasUnsupportedEntities() const { return m_unsupportedEntities; }
    void SetUnsupportedEntities(bool found) { m_unsupportedEntities = found; }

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
    QList<vtkSmartPointer<vtkPolyData>> m_layerPolyData;
    bool m_unsupportedEntities = false;
};
