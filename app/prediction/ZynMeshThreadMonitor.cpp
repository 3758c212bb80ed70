/*
 * Publishes the end of a mesh thread, setting the idle flag before emitting the signal.
 */
#include "prediction/ZynMeshThreadMonitor.h"

ZynMeshThreadMonitor* ZynMeshThreadMonitor::GetInstance()
{
    static ZynMeshThreadMonitor instance;
    return &instance;
}

void ZynMeshThreadMonitor::MeshThreadDeleted()
{
    m_meshThreadIdle.store(true);
    emit meshThreadDeletedSuccessfully();
}
