// List model of a project's views, shown by the view menus and the
// view-management dialog, and the filter that keeps the user's own views.
#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QString>
#include <QVariantList>
#include <QVector>

struct ZynViewEntry
{
    QString id;
    QString name;
    bool unsaved = false;
    bool standard = false;
};

class ZynViewportsModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { ViewIdRole = 256, IsUnsavedRole = 257, IsStandardViewRole = 258, AssignedViewsRole = 259 };
    // View id -> numbers (int, 1 to 4) of the model-space windows showing it.
    using Assignments = QHash<QString, QVariantList>;

    explicit ZynViewportsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    void AddView(const QString& id, const QString& name, bool unsaved, bool standard);
    // The first row with the id; nothing when none has it.
    void RemoveView(const QString& id);
    void RenameView(const QString& id, const QString& name);
    // Removes every row; the assignment table stays.
    void Clear();
    void SetViewAssignments(const Assignments& assignments);

    // Names the canvas manager uses.
    void AddViewport(const QString& id, const QString& name, bool unsaved, bool standard)
    {
        AddView(id, name, unsaved, standard);
    }
    void RemoveViewport(const QString& id) { RemoveView(id); }
    void RenameViewport(const QString& id, const QString& name) { RenameView(id, name); }

    // Row of the first entry with the id, -1 when absent.
    int RowOf(const QString& id) const;

private:
    QVector<ZynViewEntry> m_rows;
    Assignments m_assignments;
};

// The user's own saved views: rows neither standard nor unsaved.
class ZynCustomViewsModel : public QSortFilterProxyModel
{
public:
    explicit ZynCustomViewsModel(QAbstractItemModel* source = nullptr, QObject* parent = nullptr);
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
};
