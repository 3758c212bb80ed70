// Undo and redo lists of a project, newest first; owns its actions. Both lists
// are kept within the history size of the application settings.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <vector>

class ZynAction;
class ZynActionExecution;

class ZynActionHistory
{
public:
    ZynActionHistory() = default;
    ~ZynActionHistory();

    ZynActionHistory(const ZynActionHistory&) = delete;
    ZynActionHistory& operator=(const ZynActionHistory&) = delete;

    // Takes the action to the head of the undo list, deletes the redo list and
    // trims. The action may be deleted at once (history size 0): do not use it
    // afterwards. A null action is ignored.
    void AddAction(ZynAction* action);
    // Replays the head of the undo (0) or redo (1) list; on success it moves to
    // the head of the other list. A failed action stays where it is.
    bool PerfromLastAction(const int& direction, ZynActionExecution* execution);
    void TrimToHistorySize();
    void ClearRedoList();
    void Clear();
    // Deletes the actions of both lists for which `drop` holds.
    void RemoveActions(const std::function<bool(const ZynAction&)>& drop);

    const QList<ZynAction*>& GetUndoList() const { return m_undo; }
    const QList<ZynAction*>& GetRedoList() const { return m_redo; }
    int GetUndoCount() const { return m_undo.size(); }
    int GetRedoCount() const { return m_redo.size(); }
    // (caption, timestamp) of each action of `list`, newest first.
    static std::vector<QPair<QString, QString>> GetHistoryEntries(const QList<ZynAction*>& list);

private:
    QList<ZynAction*> m_undo;
    QList<ZynAction*> m_redo;
};
