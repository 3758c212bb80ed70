#include "model/scene/vtk/ZynRenderBatch.h"

#include "common/ZynTrace.h"
#include "model/project/ZynSceneObservers.h"

ZynRenderBatch::ZynRenderBatch()
{
    ZynSceneObservers& observers = ZynSceneObservers::OfModel();
    if (observers.IsEmpty())
        return;
    m_open = true;
    observers.OnRenderBatchBegun();
}

ZynRenderBatch::~ZynRenderBatch()
{
    if (!m_open)
        return;
    // The held-back renders run here: nothing may leave the destructor.
    ZynGuardedCall(QStringLiteral("ZynRenderBatch::~ZynRenderBatch"),
        [] { ZynSceneObservers::OfModel().OnRenderBatchEnded(); });
}
