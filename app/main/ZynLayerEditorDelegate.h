// Item delegate of the layer tree: renames only in the name cell (never the
// first layer), commits on Tab, Backtab, Return and Enter, and paints the
// colour swatch of the colour cell.
#pragma once

#include <QStyledItemDelegate>

class ZynLayerEditorDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit ZynLayerEditorDelegate(QObject* parent = nullptr);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
};
