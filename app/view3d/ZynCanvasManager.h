// Owner of the model-space views (stand-in: no views exist yet, so there is
// nothing to take objects out of or to render).
#pragma once

#include <QStringList>

class vtkActor;

class ZynCanvasManager
{
public:
    static ZynCanvasManager* GetInstance()
    {
        static ZynCanvasManager manager;
        return &manager;
    }

    void RemoveObjectsFromViews(const QStringList& /*objectIds*/) { }
    void RenderViews() { }
    void RefreshDisplay() { RenderViews(); }
    // Mode 1 adds a face actor to view 0..4, mode 2 removes it.
    void ShowFaceActor(vtkActor* /*actor*/, int /*mode*/, int /*view*/) { }

private:
    ZynCanvasManager() = default;
};
