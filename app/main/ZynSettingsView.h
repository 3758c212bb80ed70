// Table view of the settings tables whose cells are edited in place: it keeps
// a persistent editor open in exactly the cells whose EditorFlags hold
// Editable, follows flag changes as they happen, and links the editors of the
// chosen tab columns into one keyboard focus chain that wraps around at both
// ends through two 1 by 1 forwarder widgets.
#pragma once

#include "widgets/ZynTableView.h"

#include <QList>
#include <QVector>

class ZynSettingsView;

// Passes the focus it receives on to the first (direction 0) or the last
// (direction 1) editor of the view's focus chain.
class ViewFocusForwarder : public QWidget
{
    Q_OBJECT
public:
    enum Direction { WrapToFirst = 0, WrapToLast = 1 };

    ViewFocusForwarder(ZynSettingsView* view, int direction);

    int direction() const { return m_direction; }

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    ZynSettingsView* m_view;
    int m_direction;
};

class ZynSettingsView : public ZynTableView
{
    Q_OBJECT
public:
    explicit ZynSettingsView(QWidget* parent = nullptr);

    // Follows the new model's dataChanged only; opens no editors by itself.
    void setModel(QAbstractItemModel* model) override;

    // Opens or closes the persistent editor of every cell by its Editable
    // flag, in reading order. Called by the owner after filling the model.
    void updatePersistentEditors();

    // Columns whose editors join the focus chain, kept ascending. Editors
    // opened earlier keep their place in the chain.
    void setTabColumns(const QList<int>& columns);
    void SetTabColumns(const QVector<int>& columns);
    QList<int> tabColumns() const { return m_tabColumns; }

    ViewFocusForwarder* wrapToFirstForwarder() const { return m_wrapToFirst; }
    ViewFocusForwarder* wrapToLastForwarder() const { return m_wrapToLast; }

public slots:
    // Acts only on changes of the EditorFlags role.
    void onModelChanged(
        const QModelIndex& topLeft, const QModelIndex& bottomRight, const QVector<int>& roles);

private:
    void SyncEditor(int row, int column);
    void LinkEditor(int row, int column);

    ViewFocusForwarder* m_wrapToFirst;
    ViewFocusForwarder* m_wrapToLast;
    QList<int> m_tabColumns;
};
