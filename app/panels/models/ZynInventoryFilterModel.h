// Filters stacked over the inventory: each is a Qt child of its source (an
// inventory model or another inventory filter) and answers the inventory
// look-ups with its own indexes, invalid when it hides the item.
#pragma once

#include "model/scene/ZynObjectPropertiesMapper.h" // declares ZYN_INVENTORY_TYPE as a meta-type
#include "panels/models/ZynIInventoryModel.h"

#include <QList>
#include <QSortFilterProxyModel>
#include <QVector>

#include <initializer_list>

// Forwards everything; the base of the two filters below.
class ZynInventoryFilterModel : public QSortFilterProxyModel, public ZynIInventoryModel
{
public:
    // `source` becomes both the Qt parent and the source model.
    explicit ZynInventoryFilterModel(QAbstractItemModel* source);

    QModelIndex FindByName(const QString& name) const override;
    QModelIndex FindById(const QString& id) const override;
};

// Keeps the items whose kind is in the list; an empty list keeps nothing.
class ZynTypedInventoryModel : public ZynInventoryFilterModel
{
public:
    ZynTypedInventoryModel(const QVector<ZYN_INVENTORY_TYPE>& types, QAbstractItemModel* source);
    ZynTypedInventoryModel(const QList<ZYN_INVENTORY_TYPE>& types, QAbstractItemModel* source);
    ZynTypedInventoryModel(std::initializer_list<ZYN_INVENTORY_TYPE> types, QAbstractItemModel* source);

    // Replaces the kinds and re-filters, also when they are unchanged.
    void SetTypes(const QVector<ZYN_INVENTORY_TYPE>& types);
    void SetTypes(const QList<ZYN_INVENTORY_TYPE>& types);
    void SetTypes(std::initializer_list<ZYN_INVENTORY_TYPE> types);
    QVector<ZYN_INVENTORY_TYPE> GetTypes() const { return m_types; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QVector<ZYN_INVENTORY_TYPE> m_types;
};

// Keeps the items whose Visible role is true.
class ZynVisibleInventoryModel : public ZynInventoryFilterModel
{
public:
    explicit ZynVisibleInventoryModel(QAbstractItemModel* source);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
