/*
 * Pairs BeginRenderBatch with EndRenderBatch over one scope. m_canvas is set only when a batch is
 * begun and, as a QPointer, turns null if the canvas dies first, so the destructor then ends
 * nothing.
 */
#include "view3d/ZynRenderBatch.h"

#include "common/ZynTrace.h"
#include "view3d/ZynCanvasManager.h"

#include <QThread>

ZynRenderBatch::ZynRenderBatch()
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (!canvas || QThread::currentThread() != canvas->thread())
        return;
    m_canvas = canvas;
    canvas->BeginRenderBatch();
}

ZynRenderBatch::~ZynRenderBatch()
{
    if (!m_canvas)
        return;
    // The held-back renders run here: nothing may leave the destructor.
    ZynGuardedCall(QStringLiteral("ZynRenderBatch::~ZynRenderBatch"), [this] { m_canvas->EndRenderBatch(); });
}
