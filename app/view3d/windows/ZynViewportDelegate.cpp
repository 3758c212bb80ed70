/*
 * Paints each row of the saved-view list by hand and turns mouse events on the painted buttons
 * into signals. Painting and hit testing share the same two rectangle functions, so a button
 * reacts exactly where it is drawn. A press only records the row to darken its button; the release
 * clears that record and then emits the request.
 */
#include "view3d/windows/ZynViewportDelegate.h"

#include "style/ZynStyle.h"
#include "view3d/ZynViewportsModel.h"

#include <QIcon>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QIcon& editIcon()
{
    static const QIcon icon(QStringLiteral(":/Images/pencil.png"));
    return icon;
}

const QIcon& deleteIcon()
{
    static const QIcon icon(QStringLiteral(":/Images/trash.png"));
    return icon;
}

QRect buttonAt(const QRect& row, int left)
{
    const int size = ZynViewportDelegate::ButtonSize;
    // A row 50 high starting at y = 0 gives top 0 + 25 - 15 = 10, so the button covers y 10 to 39.
    return QRect(left, row.top() + row.height() / 2 - size / 2, size, size);
}

} // namespace

ZynViewportDelegate::ZynViewportDelegate(QWidget* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{ }

QRect ZynViewportDelegate::EditButtonRect(const QRect& row)
{
    // For a row at x = 0 and 400 wide, right() is 399: this button starts at 359 and the delete
    // button at 319, which leaves 10 pixels between them.
    return buttonAt(row, row.right() - ButtonSize - 10);
}

QRect ZynViewportDelegate::DeleteButtonRect(const QRect& row)
{
    return buttonAt(row, row.right() - 2 * ButtonSize - 20);
}

QString ZynViewportDelegate::AssignmentText(const QModelIndex& index)
{
    QStringList names;
    for (const QVariant& window : index.data(ZynViewportsModel::AssignedViewsRole).toList())
        names << QStringLiteral("Viewport %1").arg(window.toInt());
    if (names.isEmpty())
        return QStringLiteral("Not assigned");
    return QStringLiteral("Assigned to ") + names.join(QStringLiteral(", "));
}

void ZynViewportDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect& row = option.rect;
    painter->save();
    painter->setPen("Border"_color);
    painter->drawLine(row.bottomLeft(), row.bottomRight());

    const QRect text = row.adjusted(8, 8, -8, -8);
    painter->setFont(ZynStyle::getFont(ZynStyle::Large));
    painter->setPen("Text"_color);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->setPen("DarkerText"_color);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignBottom, AssignmentText(index));

    // Drawn after the texts, so the buttons cover a name long enough to run under them. An invalid
    // pressed index matches no painted row.
    PaintButton(painter, EditButtonRect(row), m_pressedEdit == index, editIcon());
    PaintButton(painter, DeleteButtonRect(row), m_pressedDelete == index, deleteIcon());
    painter->restore();
}

void ZynViewportDelegate::PaintButton(
    QPainter* painter, const QRect& rect, bool pressed, const QIcon& icon) const
{
    painter->setPen("Border"_color);
    const QColor fill = "Button"_color;
    // A factor of 150 divides the colour's brightness by 1.5.
    painter->setBrush(pressed ? fill.darker(150) : fill);
    painter->drawRoundedRect(rect, 3, 3, Qt::AbsoluteSize);
    icon.paint(painter, rect.adjusted(3, 3, -3, -3), Qt::AlignCenter, QIcon::Normal, QIcon::Off);
}

QSize ZynViewportDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Keeps the style's width and raises the height to at least 50, enough for two text lines and
    // a 30 pixel button.
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(0, 50));
}

void ZynViewportDelegate::Repaint()
{
    if (m_view)
        m_view->update();
}

bool ZynViewportDelegate::editorEvent(
    QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!press && !release)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool onEdit = EditButtonRect(option.rect).contains(mouse->pos());
    const bool onDelete = DeleteButtonRect(option.rect).contains(mouse->pos());
    if (press && (onEdit || onDelete)) {
        (onEdit ? m_pressedEdit : m_pressedDelete) = index;
        Repaint();
        return true;
    }
    // Cleared before a signal goes out, because the receiver may run a prompt or delete the row,
    // and the button should no longer be drawn pressed then.
    if (m_pressedEdit.isValid() || m_pressedDelete.isValid()) {
        m_pressedEdit = QPersistentModelIndex();
        m_pressedDelete = QPersistentModelIndex();
        Repaint();
    }
    // Presses on a button have returned above, so only a release gets here with onEdit or onDelete
    // set. The release position alone picks the signal.
    if (onEdit) {
        emit requestEdit(index);
        return true;
    }
    if (onDelete) {
        emit requestDelete(index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
