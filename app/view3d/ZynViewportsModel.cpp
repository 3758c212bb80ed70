/*
 * Keeps the view rows in the order they were added and, apart from them, a table of window
 * assignments keyed by view id, which data() looks up at read time. As the two are independent, an
 * assignment may precede its row and outlives its removal. Changes are announced through the Qt
 * model signals, which keep attached views and the proxy in step. The proxy reads the standard and
 * unsaved flags by role and drops a row that has either set.
 */
#include "view3d/ZynViewportsModel.h"

#include <QStringList>

ZynViewportsModel::ZynViewportsModel(QObject* parent)
    : QAbstractListModel(parent)
{ }

int ZynViewportsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant ZynViewportsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const ZynViewEntry& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return row.name;
    case ViewIdRole:
        return row.id;
    case IsUnsavedRole:
        return row.unsaved;
    case IsStandardViewRole:
        return row.standard;
    case AssignedViewsRole: {
        const auto it = m_assignments.constFind(row.id);
        // A view without an entry gives an invalid QVariant, which differs from an empty list.
        if (it == m_assignments.cend())
            return {};
        return it.value();
    }
    default:
        return {};
    }
}

Qt::ItemFlags ZynViewportsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    // An unsaved view stays enabled but cannot be selected.
    if (m_rows[index.row()].unsaved)
        flags &= ~Qt::ItemIsSelectable;
    return flags;
}

QHash<int, QByteArray> ZynViewportsModel::roleNames() const
{
    // Replaces the base class's names, so Qt::DisplayRole has none here.
    return { { ViewIdRole, "ViewId" }, { IsUnsavedRole, "IsUnsaved" },
        { IsStandardViewRole, "IsStandardView" }, { AssignedViewsRole, "AssignedViews" } };
}

void ZynViewportsModel::AddView(const QString& id, const QString& name, bool unsaved, bool standard)
{
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append({ id, name, unsaved, standard });
    endInsertRows();
}

void ZynViewportsModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ZynViewportsModel::RowOf(const QString& id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == id)
            return i;
    }
    return -1;
}

void ZynViewportsModel::RemoveView(const QString& id)
{
    const int row = RowOf(id);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.remove(row);
    endRemoveRows();
}

void ZynViewportsModel::RenameView(const QString& id, const QString& name)
{
    const int row = RowOf(id);
    if (row < 0)
        return;
    m_rows[row].name = name;
    emit dataChanged(index(row), index(row), { Qt::DisplayRole });
}

void ZynViewportsModel::SetViewAssignments(const Assignments& assignments)
{
    // Old and new ids are merged so that a row that loses its windows is announced too: a, b
    // replaced by b, c notifies a, b and c. The table is swapped before the signals, so a slot
    // that calls data() gets the new values.
    QStringList keys = m_assignments.keys();
    keys += assignments.keys();
    keys.removeDuplicates();
    m_assignments = assignments;
    for (const QString& id : qAsConst(keys)) {
        const int row = RowOf(id);
        if (row >= 0)
            emit dataChanged(index(row), index(row), { Qt::DisplayRole, AssignedViewsRole });
    }
}

ZynCustomViewsModel::ZynCustomViewsModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
}

QVariant ZynCustomViewsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && role == Qt::DisplayRole)
        return QStringLiteral("Custom Views");
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool ZynCustomViewsModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (index.data(ZynViewportsModel::IsStandardViewRole).toBool())
        return false;
    return !index.data(ZynViewportsModel::IsUnsavedRole).toBool();
}
