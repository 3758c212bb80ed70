/*
 * Moves each action between two lists as it is undone and redone, and deletes it when it is
 * trimmed, dropped or cleared. Actions enter at the front, so trimming from the back discards
 * those furthest from the current state. A replay runs the front action of one list and, on
 * success, puts it at the front of the other.
 */
#include "model/project/ZynActionHistory.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynAction.h"

namespace {
// Sizes are compared widened to 64 bits and unsigned: a negative limit never trims.
void TrimList(QList<ZynAction*>& list, int historySize)
{
    // A limit of -1 becomes 2^64 - 1, which no list size exceeds; with limit 2 and four actions,
    // the last two are deleted.
    const quint64 limit = static_cast<quint64>(static_cast<qint64>(historySize));
    while (static_cast<quint64>(static_cast<qint64>(list.size())) > limit)
        delete list.takeLast();
}
} // namespace

ZynActionHistory::~ZynActionHistory()
{
    Clear();
}

void ZynActionHistory::AddAction(ZynAction* action)
{
    if (!action)
        return;
    m_undo.prepend(action);
    ClearRedoList();
    TrimToHistorySize();
}

bool ZynActionHistory::PerfromLastAction(const int& direction, ZynActionExecution* execution)
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Perform last action... Method ZynActionHistory::PerfromLastAction Start"));

    bool result = false;
    if (direction == ZYN_ACTION_UNDO || direction == ZYN_ACTION_REDO) {
        QList<ZynAction*>& source = direction == ZYN_ACTION_UNDO ? m_undo : m_redo;
        QList<ZynAction*>& target = direction == ZYN_ACTION_UNDO ? m_redo : m_undo;
        if (!source.isEmpty()) {
            // The action stays listed while it runs, so clearing the history inside PerformAction
            // would delete the running action.
            ZynAction* action = source.first();
            action->SetDirection(direction);
            result = action->PerformAction(execution);
            if (result) {
                source.removeFirst();
                action->UpdateTimestamp();
                target.prepend(action);
                // With a history size of 0 this deletes the action just moved, so only the saved
                // result is used below.
                TrimToHistorySize();
            }
        }
    }

    log->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("Method ZynActionHistory::PerfromLastAction End"));
    return result;
}

void ZynActionHistory::TrimToHistorySize()
{
    // Read on every trim, so a lowered setting takes effect at the next added or successfully
    // replayed action.
    const int historySize = ZynUISettings::GetInstance()->getHistorySize();
    TrimList(m_undo, historySize);
    TrimList(m_redo, historySize);
}

void ZynActionHistory::ClearRedoList()
{
    qDeleteAll(m_redo);
    m_redo.clear();
}

void ZynActionHistory::RemoveActions(const std::function<bool(const ZynAction&)>& drop)
{
    for (QList<ZynAction*>* list : { &m_undo, &m_redo }) {
        for (auto it = list->begin(); it != list->end();) {
            if (*it && drop(**it)) {
                delete *it;
                it = list->erase(it);
            } else {
                ++it;
            }
        }
    }
}

void ZynActionHistory::Clear()
{
    // qDeleteAll leaves the dangling pointers in the list, so it must be emptied right after.
    qDeleteAll(m_undo);
    m_undo.clear();
    ClearRedoList();
}

std::vector<QPair<QString, QString>> ZynActionHistory::GetHistoryEntries(const QList<ZynAction*>& list)
{
    // Entries are dereferenced unchecked, which relies on AddAction refusing null.
    std::vector<QPair<QString, QString>> entries;
    entries.reserve(static_cast<size_t>(list.size()));
    for (const ZynAction* action : list)
        entries.push_back(action->GetDescription());
    return entries;
}
