// Undo and redo lists of a project, newest first; owns its actions (minimal form).
#pragma once

#include <QList>

class ZynAction;

class ZynActionHistory
{
public:
    ZynActionHistory() = default;
    ~ZynActionHistory();

    ZynActionHistory(const ZynActionHistory&) = delete;
    ZynActionHistory& operator=(const ZynActionHistory&) = delete;

    void Clear();
    int GetUndoCount() const { return m_undo.size(); }
    int GetRedoCount() const { return m_redo.size(); }

private:
    QList<ZynAction*> m_undo;
    QList<ZynAction*> m_redo;
};
