// Row painter of the view-management list: the saved view's name, the
// windows that show it and two painted buttons (edit, delete) that report
// their row on release.
#pragma once

#include <QModelIndex>
#include <QRect>
#include <QStyledItemDelegate>

class ZynViewportDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int ButtonSize = 30;

    explicit ZynViewportDelegate(QWidget* view);

    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;

    // Button rectangles of a row rectangle.
    static QRect EditButtonRect(const QRect& row);
    static QRect DeleteButtonRect(const QRect& row);
    // The row's second line: "Not assigned" or "Assigned to Viewport 1, Viewport 3".
    static QString AssignmentText(const QModelIndex& index);

    const QModelIndex& PressedEdit() const { return m_pressedEdit; }
    const QModelIndex& PressedDelete() const { return m_pressedDelete; }

signals:
    void requestDelete(const QModelIndex& index);
    void requestEdit(const QModelIndex& index);

private:
    void PaintButton(QPainter* painter, const QRect& rect, bool pressed, const QIcon& icon) const;
    void Repaint();

    QWidget* m_view = nullptr;
    QPersistentModelIndex m_pressedEdit;
    QPersistentModelIndex m_pressedDelete;
};
