#include "model/project/ZynActionHistory.h"

#include "model/project/ZynAction.h"

ZynActionHistory::~ZynActionHistory()
{
    Clear();
}

void ZynActionHistory::Clear()
{
    qDeleteAll(m_undo);
    qDeleteAll(m_redo);
    m_undo.clear();
    m_redo.clear();
}
