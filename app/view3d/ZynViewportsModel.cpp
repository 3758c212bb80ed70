#include "view3d/ZynViewportsModel.h"

#include <QSet>

ZynViewportsModel::ZynViewportsModel(QObject* parent)
    : QAbstractListModel(parent)
{ }

int ZynViewportsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant ZynViewportsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.name;
    case ViewIdRole:
        return row.id;
    case IsUnsavedRole:
        return row.unsaved;
    case IsStandardViewRole:
        return row.standard;
    case AssignedViewsRole:
        return QVariant::fromValue(m_assignments.value(row.id));
    default:
        return {};
    }
}

Qt::ItemFlags ZynViewportsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    if (m_rows[index.row()].unsaved)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QHash<int, QByteArray> ZynViewportsModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names[ViewIdRole] = "ViewId";
    names[IsUnsavedRole] = "IsUnsaved";
    names[IsStandardViewRole] = "IsStandardView";
    names[AssignedViewsRole] = "AssignedViews";
    return names;
}

void ZynViewportsModel::AddViewport(const QString& id, const QString& name, bool isUnsaved, bool isStandard)
{
    beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size());
    m_rows.append({ id, name, isUnsaved, isStandard });
    endInsertRows();
}

void ZynViewportsModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_assignments.clear();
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

void ZynViewportsModel::RemoveViewport(const QString& id)
{
    const int row = RowOf(id);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.remove(row);
    endRemoveRows();
}

void ZynViewportsModel::RenameViewport(const QString& id, const QString& name)
{
    const int row = RowOf(id);
    if (row < 0)
        return;
    m_rows[row].name = name;
    emit dataChanged(index(row), index(row), { Qt::DisplayRole, Qt::EditRole });
}

void ZynViewportsModel::SetViewAssignments(const QMap<QString, QList<int>>& assignments)
{
    QSet<QString> touched;
    for (auto it = m_assignments.cbegin(); it != m_assignments.cend(); ++it)
        touched.insert(it.key());
    for (auto it = assignments.cbegin(); it != assignments.cend(); ++it)
        touched.insert(it.key());
    m_assignments = assignments;
    for (const QString& id : touched) {
        const int row = RowOf(id);
        if (row >= 0)
            emit dataChanged(index(row), index(row), { AssignedViewsRole });
    }
}

ZynCustomViewsModel::ZynCustomViewsModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{ }

QVariant ZynCustomViewsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return QStringLiteral("Custom Views");
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

bool ZynCustomViewsModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    return !index.data(ZynViewportsModel::IsStandardViewRole).toBool()
        && !index.data(ZynViewportsModel::IsUnsavedRole).toBool();
}
