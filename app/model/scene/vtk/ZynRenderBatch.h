// One render per user operation: while a batch is open the views hold their
// render requests back; when the outermost batch ends, every visible view
// that asked for a render during it renders once. Batches nest and end on
// every path out of a scope, an exception included. The batch is told to the
// project manager's scene observers (ZynSceneObserver) and ends on those it
// began on, even when another one took their place meanwhile; without one,
// or on a thread other than an observer's own, a batch does nothing.
#pragma once

#include <vector>

class ZynSceneObserver;

class ZynRenderBatch
{
public:
    ZynRenderBatch();
    ~ZynRenderBatch();

    ZynRenderBatch(const ZynRenderBatch&) = delete;
    ZynRenderBatch& operator=(const ZynRenderBatch&) = delete;

private:
    std::vector<ZynSceneObserver*> m_told;
};
