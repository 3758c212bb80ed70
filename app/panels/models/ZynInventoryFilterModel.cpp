/*
 * Proxies that can be stacked on an inventory model, each narrowing the rows its source offers. A
 * look-up asks the source first and maps the found index into the proxy, so a chain of filters
 * resolves from the innermost model outwards. The row tests read data roles from column 0 and do
 * not depend on the source's class, which lets a filter sit on top of another filter.
 */
#include "panels/models/ZynInventoryFilterModel.h"

#include "panels/models/ZynInventoryModel.h"

ZynInventoryFilterModel::ZynInventoryFilterModel(QAbstractItemModel* source)
    : QSortFilterProxyModel(source)
{
    setSourceModel(source);
}

QModelIndex ZynInventoryFilterModel::FindByName(const QString& name) const
{
    // The source is known only as a QAbstractItemModel, hence the cast; one without the look-ups
    // gives an invalid index, as mapFromSource does for a row this filter hides.
    const auto* inventory = dynamic_cast<const ZynIInventoryModel*>(sourceModel());
    return inventory ? mapFromSource(inventory->FindByName(name)) : QModelIndex();
}

QModelIndex ZynInventoryFilterModel::FindById(const QString& id) const
{
    const auto* inventory = dynamic_cast<const ZynIInventoryModel*>(sourceModel());
    return inventory ? mapFromSource(inventory->FindById(id)) : QModelIndex();
}

ZynTypedInventoryModel::ZynTypedInventoryModel(
    const QVector<ZYN_INVENTORY_TYPE>& types, QAbstractItemModel* source)
    : ZynInventoryFilterModel(source)
    , m_types(types)
{ }

ZynTypedInventoryModel::ZynTypedInventoryModel(
    const QList<ZYN_INVENTORY_TYPE>& types, QAbstractItemModel* source)
    : ZynTypedInventoryModel(types.toVector(), source)
{ }

ZynTypedInventoryModel::ZynTypedInventoryModel(
    std::initializer_list<ZYN_INVENTORY_TYPE> types, QAbstractItemModel* source)
    : ZynTypedInventoryModel(QVector<ZYN_INVENTORY_TYPE>(types), source)
{ }

void ZynTypedInventoryModel::SetTypes(const QVector<ZYN_INVENTORY_TYPE>& types)
{
    m_types = types;
    // Without this the proxy would keep the rows it chose under the previous kinds.
    invalidateFilter();
}

void ZynTypedInventoryModel::SetTypes(const QList<ZYN_INVENTORY_TYPE>& types)
{
    SetTypes(types.toVector());
}

void ZynTypedInventoryModel::SetTypes(std::initializer_list<ZYN_INVENTORY_TYPE> types)
{
    SetTypes(QVector<ZYN_INVENTORY_TYPE>(types));
}

bool ZynTypedInventoryModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex cell = sourceModel()->index(sourceRow, 0, sourceParent);
    const auto type = static_cast<ZYN_INVENTORY_TYPE>(cell.data(ZynInventoryModel::InventoryType).toInt());
    return m_types.contains(type);
}

ZynVisibleInventoryModel::ZynVisibleInventoryModel(QAbstractItemModel* source)
    : ZynInventoryFilterModel(source)
{ }

bool ZynVisibleInventoryModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    return sourceModel()->index(sourceRow, 0, sourceParent).data(ZynInventoryModel::Visible).toBool();
}
