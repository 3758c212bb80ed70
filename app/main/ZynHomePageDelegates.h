// Item delegates of the main window's inventory tables.
#pragma once

#include <QStyledItemDelegate>

class ZynHomePage;

// Draws its cells as bare background.
class BlankDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    BlankDelegate();
    explicit BlankDelegate(QObject* parent);
    void paint(
        QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// Name editing in the inventory tables: Escape cancels; Return, Enter and
// Tab commit; a right-button press keeps the editor open until the pointer
// leaves it; focus-out commits otherwise. Every editor also gets the main
// window as event filter.
class ZynTableWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ZynTableWidgetItemDelegate(ZynHomePage* mainWindow, QObject* parent);

    QWidget* createEditor(
        QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    ZynHomePage* m_mainWindow = nullptr;
    bool m_rightButtonPressed = false;
};
