/*
 * Keeps a flat list of rows, each with a name, a type text and a tick, and serves it to a Qt view
 * as three columns. SetSystems replaces the list, the view toggles ticks through setData, and
 * GetTickedNames reads the result back. The rows live only in this model.
 */
#include "panels/models/ZynSpeakerExportModel.h"

ZynSpeakerExportModel::ZynSpeakerExportModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

int ZynSpeakerExportModel::rowCount(const QModelIndex& parent) const
{
    // A table has no child rows, so a valid parent reports zero.
    return parent.isValid() ? 0 : m_rows.size();
}

int ZynSpeakerExportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ZynSpeakerExportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ZynSpeakerExportEntry& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == 1)
            return row.name;
        if (index.column() == 2)
            return row.kindText;
        // The tick is readable as a plain bool for editing, while the display role stays empty so
        // that no text appears beside the check box.
        if (role == Qt::EditRole && index.column() == 0)
            return row.ticked;
        return {};
    case Qt::CheckStateRole:
        if (index.column() == 0)
            return static_cast<int>(row.ticked ? Qt::Checked : Qt::Unchecked);
        return {};
    default:
        return {};
    }
}

bool ZynSpeakerExportModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Ticks change only through the check-state role; an edit-role write is refused.
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::CheckStateRole)
        return false;
    // Any non-zero state, the partial one included, ticks the row.
    m_rows[index.row()].ticked = value.toBool();
    // An empty role list tells views that any role may have changed, which covers both the check
    // state and the edit value.
    emit dataChanged(index, index, {});
    return true;
}

QVariant ZynSpeakerExportModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (section == 1)
        return QStringLiteral("Name");
    if (section == 2)
        return QStringLiteral("Type");
    return {};
}

Qt::ItemFlags ZynSpeakerExportModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Without this flag the view would draw the box but not let the user toggle it.
    if (index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

void ZynSpeakerExportModel::SetSystems(const QVector<QPair<QString, QString>>& systems)
{
    // The reset pair must enclose the whole exchange, since it invalidates the indexes views hold
    // on the old rows.
    beginResetModel();
    m_rows.clear();
    for (const auto& system : systems)
        m_rows.append({ system.first, system.second, false });
    endResetModel();
}

QStringList ZynSpeakerExportModel::GetTickedNames() const
{
    // Names come in row order, and equal names are kept.
    QStringList names;
    for (const ZynSpeakerExportEntry& row : m_rows) {
        if (row.ticked)
            names << row.name;
    }
    return names;
}
