#include "model/scene/vtk/ZynRenderBatch.h"

#include "common/ZynTrace.h"
#include "model/project/ZynSceneObservers.h"

ZynRenderBatch::ZynRenderBatch()
{
    m_told = ZynSceneObservers::OfModel().BeginRenderBatch();
}

ZynRenderBatch::~ZynRenderBatch()
{
    if (m_told.empty())
        return;
    // The held-back renders run here: nothing may leave the destructor.
    ZynGuardedCall(QStringLiteral("ZynRenderBatch::~ZynRenderBatch"),
        [this] { ZynSceneObservers::OfModel().EndRenderBatch(m_told); });
}
