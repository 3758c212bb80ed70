// The inventory of the active project: one row per nameable object
// (loudspeaker systems, microphones, processors, geometry, groups) in the
// order added, with its name, id, kind, sub kind, visibility and lock. Renames
// through it follow the project's naming rules. GUI thread only.
#pragma once

#include "common/ZynCommonTypes.h"
#include "model/scene/ZynObjectPropertiesMapper.h" // declares ZYN_INVENTORY_TYPE as a meta-type
#include "panels/models/ZynIInventoryModel.h"

#include <QAbstractTableModel>
#include <QVariant>
#include <QVector>

struct ZynInventoryItem
{
    QString name;
    QString id;
    ZYN_INVENTORY_TYPE type = ZYN_INVENTORY_NONE;
    QVariant subType; // the processor type text for a processor
    bool visible = true;
    bool locked = false;
};

class ZynInventoryModel : public QAbstractTableModel, public ZynIInventoryModel
{
    Q_OBJECT

public:
    enum Roles { InventoryType = 256, Id = 257, Visible = 258, Locked = 259, SubType = 260 };

    explicit ZynInventoryModel(QObject* parent = nullptr);
    ~ZynInventoryModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Column 0 of an unlocked item, edit role: RenameItem.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A locked item is selectable but not enabled; an unlocked name is editable.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    QModelIndex FindByName(const QString& name) const override;
    QModelIndex FindById(const QString& id) const override;

    // Appends an unlocked item; false, nothing changed, when the id is present.
    bool AddItem(const QString& name, const QString& id, ZYN_INVENTORY_TYPE type, bool visible,
        const QVariant& subType = QVariant());
    // False when no item has the id.
    bool RemoveItem(const QString& id);
    // Removes every item with a model reset.
    void Clear();
    // Stores the trimmed name when IsValidItemName accepts it, then emits
    // itemRenamed and dataChanged {0}.
    bool RenameItem(const QModelIndex& index, const QString& newName);
    bool RenameItemById(const QString& id, const QString& newName);
    // Puts a name back without validation and without signals (the caller
    // announces the change); false for a row outside the list.
    bool RestoreItemName(int row, const QString& name);
    // Both always signal the row's change; nothing happens for an absent id.
    void SetVisible(const QString& id, bool visible);
    void SetLocked(const QString& id, bool locked);

    // The Type column: the kind's text, the sub kind's text for a processor.
    static QString TypeString(ZYN_INVENTORY_TYPE type, const QVariant& subType);
    // True when the name is the kind's type text, which no item may bear;
    // with `warn` the user is told so.
    static bool IsTypeName(ZYN_INVENTORY_TYPE type, const QVariant& subType, const QString& name, bool warn);
    // False for an empty or unchanged name, a row outside the list, a name the
    // active project refuses for the item's group (its warning), or the item's
    // own type text (a warning here). False without an active project.
    bool IsValidItemName(const QModelIndex& index, const QString& name) const;

signals:
    void itemRenamed(const QModelIndex& index, const QString& oldName);

private:
    int RowOfId(const QString& id) const;

    QVector<ZynInventoryItem> m_items;
};
