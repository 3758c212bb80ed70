// List model of a project's saved views, shown by the window headers and the
// view-management dialog, and the filter that keeps the user's own views.
#pragma once

#include <QAbstractListModel>
#include <QMap>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVector>

class ZynViewportsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ViewIdRole = 256, IsUnsavedRole = 257, IsStandardViewRole = 258, AssignedViewsRole = 259 };

    explicit ZynViewportsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    void AddViewport(const QString& id, const QString& name, bool isUnsaved, bool isStandard);
    void Clear();
    void RemoveViewport(const QString& id);
    void RenameViewport(const QString& id, const QString& name);
    // View id -> window numbers (1-4) showing it.
    void SetViewAssignments(const QMap<QString, QList<int>>& assignments);
    // Row of an id, -1 when absent.
    int RowOf(const QString& id) const;

private:
    struct Row
    {
        QString id;
        QString name;
        bool unsaved = false;
        bool standard = false;
    };
    QVector<Row> m_rows;
    QMap<QString, QList<int>> m_assignments;
};

// The user's custom views: rows neither standard nor unsaved.
class ZynCustomViewsModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit ZynCustomViewsModel(QObject* parent = nullptr);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
