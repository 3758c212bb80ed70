// Ownership helpers for the pointer lists of the processor records: a record
// owns every entry of its lists, and replacing a list frees what is dropped.
#pragma once

#include <QList>
#include <QSet>

namespace ZynOwnedList {

// Deletes each distinct pointer of the list once.
template <typename T> void DeleteAll(const QList<T*>& list)
{
    QSet<T*> seen;
    for (T* item : list) {
        if (item && !seen.contains(item)) {
            seen.insert(item);
            delete item;
        }
    }
}

// Makes `next` the owned list: entries of `current` that are not in `next` are
// deleted, entries present in both stay alive.
template <typename T> void Replace(QList<T*>& current, const QList<T*>& next)
{
    // A set: lists of thousands (a processor's snapshots) are replaced one
    // append at a time while a project is read.
    const QSet<T*> kept(next.cbegin(), next.cend());
    QList<T*> dropped;
    for (T* item : qAsConst(current)) {
        if (!kept.contains(item))
            dropped.append(item);
    }
    current = next;
    DeleteAll(dropped);
}

} // namespace ZynOwnedList
