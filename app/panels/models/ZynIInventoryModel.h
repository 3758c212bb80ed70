// Look-ups that every inventory model and filter answers: the column-0 index
// of the first item with the name or id, invalid when absent or filtered out.
#pragma once

#include <QModelIndex>
#include <QString>

class ZynIInventoryModel
{
public:
    virtual ~ZynIInventoryModel() = default;
    virtual QModelIndex FindByName(const QString& name) const = 0;
    virtual QModelIndex FindById(const QString& id) const = 0;
};
