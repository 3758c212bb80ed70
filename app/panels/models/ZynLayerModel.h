// The layer tree of the side bar: one top-level row per layer of a
// ZynLayerManager, in its order, with the sub-layers of an imported DXF
// drawing or SketchUp model as child rows. Holds only the row order; all
// values come from the manager, edits go to it, and its signals refresh the
// rows. GUI thread only.
#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVector>

class ZynLayer;
class ZynLayerManager;

class ZynLayerModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column { NameColumn = 0, LockColumn = 1, VisibilityColumn = 2, ColourColumn = 3 };
    // Bool roles describing the kind of row, valid in every column.
    enum KindRole { DrawingRole = 257, DxfRole = 258, SketchUpRole = 259 };

    explicit ZynLayerModel(QObject* parent = nullptr);

    // Binds the model to `manager` (null: no rows) and rebuilds every row.
    void SetLayerManager(ZynLayerManager* manager);
    // Column-0 index of the layer's top-level row; invalid when not listed.
    QModelIndex IndexForGuid(const QString& guid) const;
    // Top-level row of the layer; -1 when not listed.
    int RowOfGuid(const QString& guid) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Announces the child rows of a layer whose sub-layer map was filled.
    void AnnounceSubLayers(const QString& guid);
    void OnLayerAdded(const QString& guid, int position);
    void OnAboutToRemoveLayer(const QString& guid);
    void OnManagerDestroyed();
    void NotifyCell(const QString& guid, int column);
    void NotifySubLayerVisibility(const QString& guid);

    ZynLayer* LayerAt(int row) const;
    // Size of the sub-layer map the layer's children come from (0 for a plain layer).
    int SubLayerMapSize(const ZynLayer* layer) const;
    // Child rows shown under the top-level row: never more than announced.
    int ChildCount(int row) const;
    // Name and visibility of child `child` of the layer; false when out of range.
    bool SubLayerAt(const ZynLayer* layer, int child, QString& name, bool& visible) const;
    QVariant TopLevelData(const ZynLayer* layer, int column, int role) const;
    QVariant ChildData(const ZynLayer* layer, int child, int column, int role) const;
    quintptr AssignKey(const QString& guid);
    void ForgetKey(const QString& guid);
    void ClearRows();

    QVector<QString> m_guids; // one per top-level row
    QPointer<ZynLayerManager> m_manager;
    // A child index carries its layer's key as internal id (keys start at 1,
    // are never reused, and survive row moves of the top-level rows).
    QHash<QString, quintptr> m_keyOfGuid;
    QHash<quintptr, QString> m_guidOfKey;
    QHash<quintptr, int> m_announced; // child rows announced per key
    quintptr m_nextKey = 1;
};
