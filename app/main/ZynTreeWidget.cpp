/*
 * Shows a manager's layers through a ZynLayerModel and turns mouse clicks into layer changes.
 * Presses on columns 1 to 3 are swallowed; the work is done on release, where the column decides
 * between making current, locking, hiding and colouring. The user cannot select rows: the selected
 * row mirrors the manager's current layer, set on attaching and then by its currentLayerChanged
 * signal. ToggleCell relies on this when it takes the selected row for the current layer.
 */
#include "main/ZynTreeWidget.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "main/ZynLayerEditorDelegate.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerDescription.h"
#include "model/project/ZynLayerManager.h"
#include "panels/models/ZynLayerModel.h"
#include "view3d/ZynCanvasManager.h"
#include "widgets/ZynColourWidget.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPersistentModelIndex>

namespace {

const char* const kDefaultLayerName = "Layer 0";

void warn(ZynMessageType type, const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(type, text, QString(), -1);
}

bool ask(const QString& text, const QString& title)
{
    // The reply is read back from the shared message handler, so no other message may come between
    // the two calls. A reply other than Yes counts as a refusal.
    ZynMessageHandler* messages = ZynMessageHandler::instance();
    messages->ShowMessage(ZYN_MESSAGE_QUESTION, text, title, -1);
    return messages->GetReply() == ZYN_RESPONSE_YES;
}

} // namespace

ZynTreeWidget::ZynTreeWidget(QWidget* parent)
    : QTreeView(parent)
    , m_model(new ZynLayerModel())
{
    setModel(m_model);
    // Connected after setModel because Qt calls slots in the order of connection: the view takes
    // in the new rows first, then they are expanded.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &ZynTreeWidget::ExpandInsertedRows);
    // This bars selection by the user only; SelectLayerRow still selects through the selection
    // model.
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::DoubleClicked);
    setItemDelegate(new ZynLayerEditorDelegate(this));
    setIndentation(8);
    header()->hide();
    header()->setCascadingSectionResizes(true);
    // Equals the smallest width in sizeHintForColumn; a larger minimum would widen columns 1 and
    // 2.
    header()->setMinimumSectionSize(22);
    for (int column = 0; column < 4; ++column)
        resizeColumnToContents(column);
}

ZynTreeWidget::~ZynTreeWidget()
{
    // The model is created without a parent and a view does not own its model, so it is deleted
    // here, after the manager and the view have let go of it.
    ClearLayerManager();
    setModel(nullptr);
    delete m_model;
}

int ZynTreeWidget::sizeHintForColumn(int column) const
{
    switch (column) {
    case 0:
        return 88;
    case 1:
    case 2:
        return 22;
    case 3:
        return 34;
    default:
        return QTreeView::sizeHintForColumn(column);
    }
}

void ZynTreeWidget::SetLayerManager(ZynLayerManager* manager)
{
    // Without this the former manager would go on moving the selection. On the first call the
    // connection is still empty and disconnecting it does nothing.
    disconnect(m_currentLayerConnection);
    m_model->SetLayerManager(manager);
    m_manager = manager;
    if (!manager)
        return;
    m_currentLayerConnection
        = connect(manager, &ZynLayerManager::currentLayerChanged, this, &ZynTreeWidget::SelectLayerRow);
    // The signal reports later changes only, so the layer that is already current is selected
    // here. The model must have its manager by now, since SelectLayerRow looks the row up there.
    if (ZynLayer* current = manager->GetCurrentLayer())
        SelectLayerRow(current->GetGUID());
}

void ZynTreeWidget::ClearLayerManager()
{
    disconnect(m_currentLayerConnection);
    m_model->SetLayerManager(nullptr);
    m_manager = nullptr;
}

void ZynTreeWidget::SetCurrentLayerByName(const QString& name, bool showLayerColour)
{
    if (m_manager)
        m_manager->SetCurrentLayerByName(name.toStdString(), showLayerColour);
}

void ZynTreeWidget::SelectLayerRow(const QString& guid)
{
    const QModelIndex index = m_model->IndexForGuid(guid);
    // A guid unknown to the model leaves the former selection in place.
    if (index.isValid())
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ZynTreeWidget::ExpandInsertedRows(const QModelIndex& parent, int first, int last)
{
    // Both ends are included: first 2 and last 4 expand rows 2, 3 and 4.
    for (int row = first; row <= last; ++row)
        expand(m_model->index(row, 0, parent));
}

void ZynTreeWidget::AddNewLayer()
{
    const ZynTraceScope trace(
        QStringLiteral("ZynTreeWidget::AddNewLayer"), QStringLiteral("Add new layer..."));
    if (!m_manager)
        return;
    if (m_manager->GetLayerCount() >= ZynLayerManager::MaxLayers) {
        // The limit in the text is typed out, not taken from MaxLayers, so the two have to be
        // changed together.
        warn(ZYN_MESSAGE_WARNING,
            QStringLiteral("Cannot add new layer as the number of layers has reached the maximum "
                           "limit(i.e. 100 layers)"));
    } else if (!m_manager->CreateLayer(ZynLayerDescription {}, std::string())) {
        warn(ZYN_MESSAGE_ERROR,
            QStringLiteral("Failed to add new layer '%1'")
                .arg(QString::fromStdString(m_manager->GetCurrentLayerName())));
    }
}

void ZynTreeWidget::deleteSelectedLayer()
{
    if (!m_manager)
        return;
    // Copied before the question is asked, so the layer removed is the one the user was asked
    // about even if the current layer changes meanwhile.
    const std::string name = m_manager->GetCurrentLayerName();
    const QString shown = QString::fromStdString(name);
    if (name == kDefaultLayerName) {
        warn(ZYN_MESSAGE_WARNING, QStringLiteral("Cannot delete '%1.").arg(shown));
        return;
    }
    const ZynLayer* layer = m_manager->GetLayerByName(name);
    // A layer that is not found by name has an unknown object count and gets the stronger
    // question.
    const QString question = !layer || layer->GetObjectCount() > 0
        ? QStringLiteral(
            "Object(s) which are lying on the layer will also be deleted.\nDo you really want to "
            "delete the layer?")
        : QStringLiteral("Do you really want to delete the layer?");
    if (!ask(question, QStringLiteral("Delete layer")))
        return;
    // The lock is tested by RemoveLayer, not before, so a locked layer is refused only after the
    // user has agreed.
    switch (m_manager->RemoveLayer(name)) {
    case ZynLayerManager::NotFound:
        warn(ZYN_MESSAGE_WARNING, QStringLiteral("Failed deleting layer '%1'.").arg(shown));
        break;
    case ZynLayerManager::Locked:
        warn(ZYN_MESSAGE_WARNING,
            QStringLiteral("Cannot delete locked layer '%1'. Unlock it before deleting.").arg(shown));
        break;
    case ZynLayerManager::DefaultLayer:
        warn(ZYN_MESSAGE_WARNING, QStringLiteral("'%1' cannot be deleted.").arg(shown));
        break;
    default:
        break;
    }
}

void ZynTreeWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The event lives only as long as this handler, so receivers must use it during the signal
        // and not keep the pointer.
        emit layerHelpClicked(event);
        return;
    }
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && index.column() >= 1 && index.column() <= 3) {
        event->accept();
        return;
    }
    QTreeView::mousePressEvent(event);
}

void ZynTreeWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with a modifier key held changes nothing and does not reach the base class either.
    if (event->modifiers() != Qt::NoModifier)
        return;
    const QModelIndex index = indexAt(event->pos());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QTreeView::mouseReleaseEvent(event);
        return;
    }
    switch (index.column()) {
    case 0:
        MakeLayerCurrent(index);
        break;
    case 1:
        // Confirmation is wanted only for locking: an unlocked cell reads false, so `confirm` is
        // true; unlocking goes through without a question.
        if (!ToggleCell(index, !index.data(Qt::EditRole).toBool(),
                QStringLiteral("Are you sure you want to lock the active layer?")))
            return;
        break;
    case 2:
        // The reverse of the lock cell: it reads true while the layer is visible, so only hiding
        // needs confirmation.
        if (!ToggleCell(index, index.data(Qt::EditRole).toBool(),
                QStringLiteral("Are you sure you want to hide the active layer?")))
            return;
        break;
    case 3:
        // Rows flagged as SketchUp or DXF get no palette; a click on their colour cell acts like
        // one on the name.
        if (index.data(ZynLayerModel::SketchUpRole).toBool() || index.data(ZynLayerModel::DxfRole).toBool())
            MakeLayerCurrent(index);
        else
            OpenColourPalette(index, event->globalPos());
        break;
    default:
        break;
    }
    QTreeView::mouseReleaseEvent(event);
}

ZynLayer* ZynTreeWidget::LayerOfIndex(const QModelIndex& index) const
{
    if (!m_manager)
        return nullptr;
    // Child row 1 below top row 3 gives 3, the position of the parent layer in the manager.
    const int row = index.parent().isValid() ? index.parent().row() : index.row();
    // GetLayerAt does not check its argument.
    if (row < 0 || row >= m_manager->GetLayerCount())
        return nullptr;
    return m_manager->GetLayerAt(row);
}

void ZynTreeWidget::MakeLayerCurrent(const QModelIndex& index)
{
    if (ZynLayer* layer = LayerOfIndex(index))
        m_manager->SetCurrentLayer(layer);
}

bool ZynTreeWidget::ToggleCell(const QModelIndex& index, bool confirm, const QString& question)
{
    const bool value = index.data(Qt::EditRole).toBool();
    // Asking comes last in the condition because evaluating it opens the dialog.
    if (confirm && selectionModel()->isRowSelected(index.row(), index.parent()) && !ask(question, QString()))
        return false;
    m_model->setData(index, !value, Qt::EditRole);
    return true;
}

void ZynTreeWidget::OpenColourPalette(const QModelIndex& index, const QPoint& globalPosition)
{
    auto* palette = new ZynColorPallete(this);
    palette->setAttribute(Qt::WA_DeleteOnClose);
    // The palette stays open after this method returns, and rows may come or go meanwhile. A
    // persistent index follows its row and turns invalid when the row is removed; a plain one
    // would go stale.
    const QPersistentModelIndex cell(index);
    connect(palette, &ZynColorPallete::selected, this, [this, cell](const QColor& colour) {
        if (!cell.isValid())
            return;
        m_model->setData(cell, colour, Qt::EditRole);
        if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
            canvas->UpdateScene(false, false, false);
    });
    palette->popup(globalPosition);
}
