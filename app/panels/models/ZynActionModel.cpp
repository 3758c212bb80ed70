/*
 * Serves caption and time pairs as a flat, read-only table that is replaced as a whole.
 */
#include "panels/models/ZynActionModel.h"

#include <utility>

ZynActionModel::ZynActionModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

int ZynActionModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children, so a valid parent yields zero rows.
    return parent.isValid() ? 0 : static_cast<int>(m_actions.size());
}

int ZynActionModel::columnCount(const QModelIndex&) const
{
    return 2;
}

QVariant ZynActionModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() < 0
        || index.row() >= static_cast<int>(m_actions.size()))
        return {};
    const auto& entry = m_actions[static_cast<size_t>(index.row())];
    switch (index.column()) {
    case 0:
        return entry.first;
    case 1:
        return entry.second;
    default:
        return {};
    }
}

void ZynActionModel::SetActions(Entries actions)
{
    // A reset makes views drop their indexes and selection, as the new list need not share any row
    // with the old one.
    beginResetModel();
    if (&actions != &m_actions)
        m_actions = std::move(actions);
    endResetModel();
}
