// Tickable list of the objects offered by the loudspeaker system report.
#pragma once

#include <QAbstractTableModel>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

struct ZynSpeakerExportEntry
{
    QString name;
    QString kindText;
    bool ticked = false;
};

class ZynSpeakerExportModel : public QAbstractTableModel
{
public:
    explicit ZynSpeakerExportModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // One unticked row per (name, kind text) pair; ticks do not survive.
    void SetSystems(const QVector<QPair<QString, QString>>& systems);
    QStringList GetTickedNames() const;

    // Names the report dialog uses.
    void SetRows(const QVector<QPair<QString, QString>>& systems) { SetSystems(systems); }
    QStringList GetCheckedNames() const { return GetTickedNames(); }

private:
    QVector<ZynSpeakerExportEntry> m_rows;
};
