// Whether a signal already reaches a slot through a function-pointer
// connection: a unique connection of the same pair is refused then. A pair
// that was not connected is left unconnected.
#pragma once

#include <QObject>

template <typename Sender, typename Signal, typename Receiver, typename Slot>
bool IsWired(const Sender* sender, Signal signal, const Receiver* receiver, Slot slot)
{
    const QMetaObject::Connection probe
        = QObject::connect(sender, signal, receiver, slot, Qt::UniqueConnection);
    if (!probe)
        return true;
    QObject::disconnect(probe);
    return false;
}
