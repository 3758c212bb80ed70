// Undo history of the active project: one row per action, its caption and
// the time it was recorded.
#pragma once

#include <QAbstractTableModel>
#include <QPair>
#include <QString>

#include <vector>

class ZynActionModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Entries = std::vector<QPair<QString, QString>>;

    explicit ZynActionModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // (caption, time) pairs in the history's order.
    void SetActions(Entries actions);

private:
    Entries m_actions;
};
