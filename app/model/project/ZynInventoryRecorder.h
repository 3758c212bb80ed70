// Inventory kind of every named item of a project, kept as a list of keys
// made of the item name, a fixed separator and the kind.
#pragma once

#include "common/ZynCommonTypes.h"

#include <QObject>
#include <QStringList>

class ZynInventoryRecorder : public QObject
{
    Q_OBJECT

public:
    ZynInventoryRecorder() = default;
    ~ZynInventoryRecorder() override;

    static QString MakeKey(const QString& name, int type);

    void AddInventory(const QString& name, int type);
    void RemoveInventory(const QString& name, int type);
    void RenameInventory(const QString& newName, const QString& oldName, int type);
    // The first of the kinds 1 to 7, 10 and 11 recorded for the name; 12 when none is.
    int GetInventoryType(const QString& name) const;
    void Clear();

    const QStringList& GetKeys() const { return m_keys; }

signals:
    void inventoryCreated(QString);
    void inventoryRenamed(QString, QString, ZYN_INVENTORY_TYPE);
    void inventoryDeleted(QString, ZYN_INVENTORY_TYPE);

private:
    QStringList m_keys;
};
