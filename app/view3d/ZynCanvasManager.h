// Owner of the model-space views (stand-in: no views exist yet, so there is
// nothing to take objects out of or to render).
#pragma once

#include <QStringList>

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

private:
    ZynCanvasManager() = default;
};
