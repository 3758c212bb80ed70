/*
 * Turns a name and a kind into one text key and keeps the keys in a list, so every change and
 * look-up is a text match on MakeKey's result.
 */
#include "model/project/ZynInventoryRecorder.h"

namespace {
const QString separator = QStringLiteral("|{}[];'`~!@#$&()_-+=^\"");
}

ZynInventoryRecorder::~ZynInventoryRecorder()
{
    m_keys.clear();
}

QString ZynInventoryRecorder::MakeKey(const QString& name, int type)
{
    return name + separator + QString::number(type);
}

void ZynInventoryRecorder::AddInventory(const QString& name, int type)
{
    m_keys.append(MakeKey(name, type));
}

void ZynInventoryRecorder::RemoveInventory(const QString& name, int type)
{
    // Drops one occurrence at most: AddInventory lets equal keys repeat, and an absent key changes
    // nothing.
    m_keys.removeOne(MakeKey(name, type));
}

void ZynInventoryRecorder::RenameInventory(const QString& newName, const QString& oldName, int type)
{
    const int index = m_keys.indexOf(MakeKey(oldName, type));
    if (index >= 0)
        m_keys[index] = MakeKey(newName, type);
}

int ZynInventoryRecorder::GetInventoryType(const QString& name) const
{
    static const int kinds[] = { 1, 2, 3, 4, 5, 6, 7, 10, 11 };
    // Lowest kind wins: a name held as 3 and 10 gives 3.
    for (int kind : kinds) {
        if (m_keys.contains(MakeKey(name, kind)))
            return kind;
    }
    return ZYN_INVENTORY_NONE;
}

void ZynInventoryRecorder::Clear()
{
    m_keys.clear();
}
