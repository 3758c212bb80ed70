/*
 * Keeps the inventory items in one vector and serves them as a two-column table, with extra roles
 * for attributes that have no column. The id is the key: adding refuses a duplicate, and removal,
 * visibility and lock changes find their row by it. Renames from an edited cell and from code meet
 * in RenameItem, which checks the item, the active project and the type texts before it stores
 * anything. Insertions, removals and clearing are bracketed by Qt's begin and end calls, so
 * attached views and filters stay in step.
 */
#include "panels/models/ZynInventoryModel.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynMessageHandler.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"

namespace {
enum InventoryColumn { NameColumn = 0, TypeColumn = 1, ColumnCount = 2 };
}

ZynInventoryModel::ZynInventoryModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

ZynInventoryModel::~ZynInventoryModel() = default;

int ZynInventoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

int ZynInventoryModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant ZynInventoryModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, so the range test alone rejects it. The extra roles ignore the
    // column and answer alike for both cells of a row.
    const int row = index.row();
    if (row < 0 || row >= m_items.size())
        return {};
    const ZynInventoryItem& item = m_items[row];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (index.column() == NameColumn)
            return item.name;
        if (index.column() == TypeColumn)
            return TypeString(item.type, item.subType);
        return {};
    case InventoryType:
        return int(item.type);
    case Id:
        return item.id;
    case Visible:
        return item.visible;
    case Locked:
        return item.locked;
    case SubType:
        return item.subType;
    default:
        return {};
    }
}

bool ZynInventoryModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An in-place edit never renames a locked item.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // RenameItem trims and checks the text and emits the signals, so nothing is emitted here.
    return RenameItem(index, value.toString());
}

QVariant ZynInventoryModel::headerData(int section, Qt::Orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (section == NameColumn)
        return QStringLiteral("Name");
    if (section == TypeColumn)
        return QStringLiteral("Type");
    return {};
}

Qt::ItemFlags ZynInventoryModel::flags(const QModelIndex& index) const
{
    const int row = index.row();
    if (!index.isValid() || row >= m_items.size())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    // A locked item's name also misses the editable flag, and that is what makes setData refuse
    // the cell.
    if (m_items[row].locked)
        result &= ~Qt::ItemIsEnabled;
    else if (index.column() == NameColumn)
        result |= Qt::ItemIsEditable;
    return result;
}

QHash<int, QByteArray> ZynInventoryModel::roleNames() const
{
    // These names replace Qt's default ones instead of extending them, so "display" and "edit"
    // cannot be used by name.
    return { { InventoryType, QByteArrayLiteral("InventoryType") }, { Id, QByteArrayLiteral("Id") },
        { Visible, QByteArrayLiteral("Visible") }, { Locked, QByteArrayLiteral("Locked") },
        { SubType, QByteArrayLiteral("SubType") } };
}

QModelIndex ZynInventoryModel::FindByName(const QString& name) const
{
    // AddItem does not compare names, so two items may share one; the lowest row wins.
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items[row].name == name)
            return index(row, NameColumn);
    }
    return {};
}

QModelIndex ZynInventoryModel::FindById(const QString& id) const
{
    const int row = RowOfId(id);
    return row < 0 ? QModelIndex() : index(row, NameColumn);
}

int ZynInventoryModel::RowOfId(const QString& id) const
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items[row].id == id)
            return row;
    }
    return -1;
}

bool ZynInventoryModel::AddItem(
    const QString& name, const QString& id, ZYN_INVENTORY_TYPE type, bool visible, const QVariant& subType)
{
    if (FindById(id).isValid())
        return false;
    const int row = m_items.size();
    // Appending announces a range of one row: with 3 items present, first and last are both 3.
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(ZynInventoryItem { name, id, type, subType, visible, false });
    endInsertRows();
    return true;
}

bool ZynInventoryModel::RemoveItem(const QString& id)
{
    const int row = RowOfId(id);
    if (row < 0)
        return false;
    // Has to precede the removal, since views may still read the row while they are being told
    // about it.
    beginRemoveRows(QModelIndex(), row, row);
    m_items.remove(row);
    endRemoveRows();
    return true;
}

void ZynInventoryModel::Clear()
{
    beginResetModel();
    m_items.clear();
    endResetModel();
}

bool ZynInventoryModel::RenameItem(const QModelIndex& index, const QString& newName)
{
    // Read before the item changes, because itemRenamed must carry the name being overwritten. It
    // comes from the cell of the given index, which therefore has to lie in the name column.
    const QString oldName = data(index, Qt::DisplayRole).toString();
    const QString name = newName.trimmed();
    if (!IsValidItemName(index, name))
        return false;
    m_items[index.row()].name = name;
    // The new name is already stored at this point, so a directly connected listener can read it
    // from the model and gets the old one as an argument.
    emit itemRenamed(index, oldName);
    emit dataChanged(index, index, { Qt::DisplayRole });
    return true;
}

bool ZynInventoryModel::RenameItemById(const QString& id, const QString& newName)
{
    // An unknown id gives an invalid index, which IsValidItemName refuses.
    return RenameItem(FindById(id), newName);
}

void ZynInventoryModel::SetVisible(const QString& id, bool visible)
{
    const int row = RowOfId(id);
    if (row < 0)
        return;
    m_items[row].visible = visible;
    const QModelIndex cell = index(row, NameColumn);
    // Column 0 is the cell from which ZynVisibleInventoryModel reads this role.
    emit dataChanged(cell, cell, { Visible });
}

void ZynInventoryModel::SetLocked(const QString& id, bool locked)
{
    const int row = RowOfId(id);
    if (row < 0)
        return;
    m_items[row].locked = locked;
    const QModelIndex cell = index(row, NameColumn);
    emit dataChanged(cell, cell, { Locked });
}

QString ZynInventoryModel::TypeString(ZYN_INVENTORY_TYPE type, const QVariant& subType)
{
    // All processors share one kind, so the text that tells them apart has to come from the sub
    // kind.
    if (type == ZYN_INVENTORY_PROCESSOR)
        return subType.toString();
    return ZynCommonUtils::stringForType(type);
}

bool ZynInventoryModel::IsTypeName(
    ZYN_INVENTORY_TYPE type, const QVariant& subType, const QString& name, bool warn)
{
    const QString typeText = TypeString(type, subType);
    // The match is exact, so a name that differs from the type text in case alone passes.
    if (name != typeText)
        return false;
    if (warn)
        ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_WARNING,
            QStringLiteral(" %1 name cannot be the same as  %2 type!")
                .arg(ZynCommonUtils::groupStringForType(type), typeText),
            QString(), -1);
    return true;
}

bool ZynInventoryModel::IsValidItemName(const QModelIndex& index, const QString& name) const
{
    // The silent tests come first, because the later ones may show the user a warning: an empty or
    // unchanged name is turned down without a message.
    if (name.isEmpty())
        return false;
    const int row = index.row();
    // The model test rejects an index that belongs to a filter stacked on this model, since its
    // row may stand for a different item here. Such an index has to be mapped to the source first.
    if (!index.isValid() || index.model() != this || row >= m_items.size())
        return false;
    const ZynInventoryItem& item = m_items[row];
    if (name == item.name)
        return false;
    ZynProject* project = ZynProjectManager::GetInstance()->GetActiveProject();
    if (!project || !project->IsNameUnique(name, item.type, true))
        return false;
    return !IsTypeName(item.type, item.subType, name, true);
}

bool ZynInventoryModel::RestoreItemName(int row, const QString& name)
{
    if (row < 0 || row >= m_items.size())
        return false;
    m_items[row].name = name;
    return true;
}
