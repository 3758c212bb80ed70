// One render per user operation: while a batch is open the canvas holds the
// render requests of the model-space views and the previews back; when the
// outermost batch ends, every visible view that asked for a render during it
// renders once. Batches nest and end on every path out of a scope, an
// exception included. Made on the GUI thread only; without a canvas, or on
// another thread, a batch does nothing.
#pragma once

#include <QPointer>

class ZynCanvasManager;

class ZynRenderBatch
{
public:
    // A batch of the canvas in use (ZynCanvasManager::GetInstance).
    ZynRenderBatch();
    ~ZynRenderBatch();

    ZynRenderBatch(const ZynRenderBatch&) = delete;
    ZynRenderBatch& operator=(const ZynRenderBatch&) = delete;

private:
    QPointer<ZynCanvasManager> m_canvas;
};
