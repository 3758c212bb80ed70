/*
 * Presents a ZynLayerManager as a two-level tree: layers on top and, below a DXF or SketchUp
 * layer, the entries of the manager's matching table. The model stores just the order of guids, a
 * key per guid and the child counts announced to views; names, flags and colours are read from the
 * manager on demand. Edits go to the manager, whose signals come back as model notifications, so
 * setData emits nothing itself. A child index carries its layer's key as internal id and a layer
 * index carries 0, which is how parent() finds the way back.
 */
#include "panels/models/ZynLayerModel.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"

#include <QColor>
#include <QIcon>

#include <iterator>

namespace {
const QString kLockIcon = QStringLiteral(":/Images/Lock.png");
const QString kUnlockIcon = QStringLiteral(":/Images/unlock.png");
const QString kShowIcon = QStringLiteral(":/Images/show.png");
const QString kHideIcon = QStringLiteral(":/Images/hide.png");

// Fits either table type, as long as its entries pair a std::string name with a value that has a
// visible member. The outputs stay untouched when the table is null or the position lies outside
// it.
template <typename Table> bool entryAt(const Table* table, int child, QString& name, bool& visible)
{
    if (!table || child < 0 || std::size_t(child) >= table->size())
        return false;
    auto it = std::next(table->begin(), child);
    name = QString::fromStdString(it->first);
    visible = it->second.visible;
    return true;
}

QVariant kindData(int role, bool drawing, bool dxf, bool sketchUp)
{
    switch (role) {
    case ZynLayerModel::DrawingRole:
        return drawing;
    case ZynLayerModel::DxfRole:
        return dxf;
    case ZynLayerModel::SketchUpRole:
        return sketchUp;
    default:
        return QVariant();
    }
}
} // namespace

ZynLayerModel::ZynLayerModel(QObject* parent)
    : QAbstractItemModel(parent)
{ }

void ZynLayerModel::SetLayerManager(ZynLayerManager* manager)
{
    // Cuts all connections from the old manager, including the lambdas, which have this model as
    // their context. Otherwise its signals would still act on the rows of the new one.
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    beginResetModel();
    m_manager = manager;
    ClearRows();
    if (manager) {
        for (auto it = manager->LayersBegin(); it != manager->LayersEnd(); ++it) {
            const QString guid = (*it)->GetGUID();
            m_guids.append(guid);
            // Children that exist now count as announced at once, because views read the whole
            // tree afresh after the reset.
            m_announced.insert(AssignKey(guid), SubLayerMapSize(it->get()));
        }
    }
    endResetModel();
    if (!manager)
        return;
    connect(manager, &ZynLayerManager::layerAdded, this, &ZynLayerModel::OnLayerAdded);
    connect(manager, &ZynLayerManager::subLayersAdded, this, &ZynLayerModel::AnnounceSubLayers);
    connect(manager, &ZynLayerManager::aboutToRemoveLayer, this, &ZynLayerModel::OnAboutToRemoveLayer);
    // The values sent with these signals are ignored: the cell is marked as changed and views read
    // the current state from the layer.
    connect(manager, &ZynLayerManager::layerNameChanged, this,
        [this](const QString& guid, const QString&) { NotifyCell(guid, NameColumn); });
    connect(manager, &ZynLayerManager::layerLockedChanged, this,
        [this](const QString& guid, bool) { NotifyCell(guid, LockColumn); });
    connect(manager, &ZynLayerManager::layerVisibilityChanged, this,
        [this](const QString& guid, bool) { NotifyCell(guid, VisibilityColumn); });
    connect(
        manager, &ZynLayerManager::sublayerVisibilityChanged, this, &ZynLayerModel::NotifySubLayerVisibility);
    connect(manager, &ZynLayerManager::layerColourChanged, this,
        [this](const QString& guid, const QColor&) { NotifyCell(guid, ColourColumn); });
    connect(manager, &QObject::destroyed, this, &ZynLayerModel::OnManagerDestroyed);
}

QModelIndex ZynLayerModel::IndexForGuid(const QString& guid) const
{
    const int row = RowOfGuid(guid);
    return row < 0 ? QModelIndex() : index(row, 0);
}

int ZynLayerModel::RowOfGuid(const QString& guid) const
{
    return m_guids.indexOf(guid);
}

QModelIndex ZynLayerModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex tests against rowCount and columnCount, which also guarantees that parent.row() is
    // a valid position in m_guids below.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // Id 0 marks a layer row throughout the model, so it must not serve as a layer's key.
    if (!parent.isValid())
        return createIndex(row, column, quintptr(0));
    const QString& guid = m_guids.at(parent.row());
    // The key stands in for the parent's row, because rows shift and keys do not: a child of the
    // layer in row 2 still finds its parent after another layer is inserted at row 0 and moves it
    // to row 3.
    return createIndex(row, column, m_keyOfGuid.value(guid, 0));
}

QModelIndex ZynLayerModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return QModelIndex();
    // Once the layer has left m_guids no row is found, and an old child index gets an invalid
    // parent.
    const int row = RowOfGuid(m_guidOfKey.value(child.internalId()));
    return row < 0 ? QModelIndex() : createIndex(row, 0, quintptr(0));
}

int ZynLayerModel::rowCount(const QModelIndex& parent) const
{
    if (!m_manager)
        return 0;
    if (!parent.isValid())
        return m_guids.size();
    // Sub-layers are leaves, and by Qt's convention children hang on column 0 alone.
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return ChildCount(parent.row());
}

int ZynLayerModel::columnCount(const QModelIndex&) const
{
    return 4;
}

QVariant ZynLayerModel::data(const QModelIndex& index, int role) const
{
    if (!m_manager || !index.isValid())
        return QVariant();
    if (index.internalId() == 0)
        return TopLevelData(LayerAt(index.row()), index.column(), role);
    const QModelIndex top = parent(index);
    // Tested against ChildCount, so a table entry that has not been announced gives no data.
    if (!top.isValid() || index.row() >= ChildCount(top.row()))
        return QVariant();
    return ChildData(LayerAt(top.row()), index.row(), index.column(), role);
}

bool ZynLayerModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!m_manager || role != Qt::EditRole || !index.isValid())
        return false;
    const bool child = index.internalId() != 0;
    const QModelIndex top = child ? parent(index) : index;
    if (!top.isValid())
        return false;
    // The manager's toggles address rows by name. A layer passes its own name and an empty
    // sub-layer name; a sub-layer passes its parent's name, its own name and the flag of the table
    // it belongs to.
    const std::string rowName = index.sibling(index.row(), NameColumn).data().toString().toStdString();
    std::string layerName = rowName;
    std::string subLayer;
    bool dxf = false;
    bool sketchUp = false;
    if (child) {
        subLayer = rowName;
        layerName = top.data().toString().toStdString();
        dxf = index.data(DxfRole).toBool();
        sketchUp = index.data(SketchUpRole).toBool();
    }
    switch (index.column()) {
    case NameColumn: {
        const QString text = value.toString();
        // Sub-layers cannot be renamed. Trimming serves the emptiness test alone; the manager
        // receives the text as typed.
        if (child || text.trimmed().isEmpty())
            return false;
        ZynLayer* layer = LayerAt(top.row());
        return layer && m_manager->RenameLayer(layer, text.toStdString()) == ZynLayerManager::Done;
    }
    case LockColumn:
        // The manager is asked to toggle, not to set, so a value equal to the current one has to
        // stop here: setting false on an unlocked layer would otherwise lock it.
        if (index.data(Qt::EditRole).toBool() == value.toBool())
            return false;
        return m_manager->ToggleLayerLock(layerName, dxf, sketchUp, subLayer) == ZynLayerManager::Done;
    case VisibilityColumn:
        if (index.data(Qt::EditRole).toBool() == value.toBool())
            return false;
        return m_manager->ToggleLayerVisibility(layerName, dxf, sketchUp, subLayer) == ZynLayerManager::Done;
    case ColourColumn: {
        ZynLayer* layer = child ? nullptr : LayerAt(top.row());
        if (!layer)
            return false;
        QColor colour;
        // A value that cannot become a QColor leaves colour invalid, and the manager is called
        // with it all the same.
        if (value.canConvert<QColor>())
            colour = value.value<QColor>();
        m_manager->SetLayerColour(layer, colour);
        return true;
    }
    default:
        return false;
    }
}

Qt::ItemFlags ZynLayerModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    // The layer in row 0 and the DXF and SketchUp layers are not offered for renaming. Views go by
    // this flag; setData does not consult it.
    if (index.isValid() && index.internalId() == 0 && index.column() == NameColumn && index.row() != 0
        && !index.data(DrawingRole).toBool())
        result |= Qt::ItemIsEditable;
    return result;
}

void ZynLayerModel::AnnounceSubLayers(const QString& guid)
{
    ZynLayer* layer = m_manager ? m_manager->GetLayerByGuid(guid) : nullptr;
    const int row = RowOfGuid(guid);
    if (!layer || row < 0)
        return;
    const quintptr key = m_keyOfGuid.value(guid, 0);
    const QModelIndex top = index(row, 0);
    // The old children are removed as one block and the current ones inserted as another, without
    // working out a difference: with 5 announced and 8 now in the table, rows 0 to 4 go and rows 0
    // to 7 come.
    if (const int before = m_announced.value(key, 0); before > 0) {
        beginRemoveRows(top, 0, before - 1);
        // The count changes between the begin and end calls, so that rowCount agrees with what
        // views have been told at each moment.
        m_announced[key] = 0;
        endRemoveRows();
    }
    const int n = SubLayerMapSize(layer);
    if (n < 1)
        return;
    beginInsertRows(top, 0, n - 1);
    m_announced[key] = n;
    endInsertRows();
}

void ZynLayerModel::OnLayerAdded(const QString& guid, int position)
{
    // A guid that already has a row is ignored, as a second one could not be told apart by
    // RowOfGuid. A position equal to the size appends.
    if (RowOfGuid(guid) >= 0 || position < 0 || position > m_guids.size())
        return;
    beginInsertRows(QModelIndex(), position, position);
    m_guids.insert(position, guid);
    // Starts at 0 even if the table already has entries; they appear once subLayersAdded leads to
    // AnnounceSubLayers.
    m_announced.insert(AssignKey(guid), 0);
    endInsertRows();
}

void ZynLayerModel::OnAboutToRemoveLayer(const QString& guid)
{
    const int row = RowOfGuid(guid);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_guids.remove(row);
    endRemoveRows();
    // The key goes last, because parent() may be asked about child indexes while the removal is
    // being announced and needs the key to find the layer.
    ForgetKey(guid);
}

void ZynLayerModel::OnManagerDestroyed()
{
    beginResetModel();
    // No method of the manager may be called here: QObject's destructor emits destroyed, when the
    // ZynLayerManager part of the object is already gone.
    m_manager = nullptr;
    ClearRows();
    endResetModel();
}

void ZynLayerModel::NotifyCell(const QString& guid, int column)
{
    const int row = RowOfGuid(guid);
    if (row < 0)
        return;
    const QModelIndex cell = index(row, column);
    // Sent without a role list, since a change affects the edit value and the icon or text
    // together.
    emit dataChanged(cell, cell);
}

void ZynLayerModel::NotifySubLayerVisibility(const QString& guid)
{
    const int row = RowOfGuid(guid);
    const int n = row < 0 ? 0 : ChildCount(row);
    // Without children the range below would end at row -1, which is no valid index.
    if (n == 0)
        return;
    const QModelIndex top = index(row, 0);
    emit dataChanged(index(0, VisibilityColumn, top), index(n - 1, VisibilityColumn, top));
}

ZynLayer* ZynLayerModel::LayerAt(int row) const
{
    if (!m_manager || row < 0 || row >= m_guids.size())
        return nullptr;
    // The layer is looked up by guid on each call, so the model holds no ZynLayer pointer that
    // could outlive its layer. Callers have to allow for null.
    return m_manager->GetLayerByGuid(m_guids.at(row));
}

int ZynLayerModel::SubLayerMapSize(const ZynLayer* layer) const
{
    if (!m_manager || !layer)
        return 0;
    // SketchUp is tested before DXF here, in SubLayerAt and in ChildData alike; the order must
    // match, or a layer reporting both would be counted from one table and shown from the other.
    if (layer->IsSKPLayer()) {
        const ZynSkpLayerTable* table = m_manager->GetSKPLayerTable();
        return table ? int(table->size()) : 0;
    }
    if (layer->IsDXFLayer()) {
        const ZynDxfLayerTable* table = m_manager->GetDXFLayerTable();
        return table ? int(table->size()) : 0;
    }
    return 0;
}

int ZynLayerModel::ChildCount(int row) const
{
    if (row < 0 || row >= m_guids.size())
        return 0;
    const int announced = m_announced.value(m_keyOfGuid.value(m_guids.at(row), 0), 0);
    // The smaller count wins: entries not yet announced stay hidden, and announced rows whose
    // entries are gone are not read. With 0 announced and 8 in the table the result is 0; with 5
    // announced and 3 left it is 3.
    return qMin(announced, SubLayerMapSize(LayerAt(row)));
}

bool ZynLayerModel::SubLayerAt(const ZynLayer* layer, int child, QString& name, bool& visible) const
{
    if (!m_manager || !layer)
        return false;
    if (layer->IsSKPLayer())
        return entryAt(m_manager->GetSKPLayerTable(), child, name, visible);
    if (layer->IsDXFLayer())
        return entryAt(m_manager->GetDXFLayerTable(), child, name, visible);
    return false;
}

QVariant ZynLayerModel::TopLevelData(const ZynLayer* layer, int column, int role) const
{
    if (!layer)
        return QVariant();
    const bool dxf = layer->IsDXFLayer();
    const bool sketchUp = layer->IsSKPLayer();
    // Answered ahead of the column tests, so that flags and setData can ask any cell of the row
    // for its kind.
    if (role >= DrawingRole)
        return kindData(role, dxf || sketchUp, dxf, sketchUp);
    switch (role) {
    case Qt::DisplayRole:
        return column == NameColumn ? QVariant(QString::fromStdString(layer->GetName())) : QVariant();
    case Qt::DecorationRole:
        // A DXF or SketchUp layer shows the closed lock whatever its state; the edit role still
        // reports IsLocked, and setData compares against that.
        if (column == LockColumn)
            return QIcon(dxf || sketchUp || layer->IsLocked() ? kLockIcon : kUnlockIcon);
        if (column == VisibilityColumn)
            return QIcon(layer->IsVisible() ? kShowIcon : kHideIcon);
        return QVariant();
    case Qt::EditRole:
        switch (column) {
        case NameColumn:
            return QString::fromStdString(layer->GetName());
        case LockColumn:
            return layer->IsLocked();
        case VisibilityColumn:
            return layer->IsVisible();
        case ColourColumn: {
            const ZynColour c = layer->GetColour();
            return QColor::fromRgbF(c.GetRed(), c.GetGreen(), c.GetBlue(), c.GetAlpha());
        }
        default:
            return QVariant();
        }
    default:
        return QVariant();
    }
}

QVariant ZynLayerModel::ChildData(const ZynLayer* layer, int child, int column, int role) const
{
    QString name;
    bool visible = false;
    if (!SubLayerAt(layer, child, name, visible))
        return QVariant();
    // DrawingRole is true for a DXF or SketchUp layer itself and false for its sub-layers. The
    // other two flags tell setData which table a sub-layer belongs to.
    if (role >= DrawingRole)
        return kindData(role, false, layer->IsDXFLayer() && !layer->IsSKPLayer(), layer->IsSKPLayer());
    switch (role) {
    case Qt::DisplayRole:
        return column == NameColumn ? QVariant(name) : QVariant();
    case Qt::DecorationRole:
        // The lock of a sub-layer is constant, in the icon and in the edit value, and is not read
        // from its table entry.
        if (column == LockColumn)
            return QIcon(kLockIcon);
        if (column == VisibilityColumn)
            return QIcon(visible ? kShowIcon : kHideIcon);
        return QVariant();
    case Qt::EditRole:
        if (column == NameColumn)
            return name;
        if (column == LockColumn)
            return true;
        if (column == VisibilityColumn)
            return visible;
        return QVariant();
    default:
        return QVariant();
    }
}

quintptr ZynLayerModel::AssignKey(const QString& guid)
{
    // Keys are counted upwards and not reused after ForgetKey, so a leftover child index cannot
    // resolve to a layer added later.
    const quintptr key = m_nextKey++;
    m_keyOfGuid.insert(guid, key);
    m_guidOfKey.insert(key, guid);
    return key;
}

void ZynLayerModel::ForgetKey(const QString& guid)
{
    const quintptr key = m_keyOfGuid.take(guid);
    m_guidOfKey.remove(key);
    m_announced.remove(key);
}

void ZynLayerModel::ClearRows()
{
    // m_nextKey is left alone, so keys given out after a reset differ from those before it. The
    // four containers describe the same rows and have to be emptied together, inside the caller's
    // reset.
    m_guids.clear();
    m_keyOfGuid.clear();
    m_guidOfKey.clear();
    m_announced.clear();
}
