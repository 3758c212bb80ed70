// Table model behind the settings tables (element, splay, processor and trace
// tables): a fixed number of columns and a flat, row-major store of cells,
// each carrying what its persistent editor needs (choices, tool tip, editor
// flags, spin-box settings), plus one speaker index per row. GUI thread only.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>
#include <QVector>

class ZynSettingsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Roles { SpeakerIndex = 256, EditorFlags = 257, Options = 258, Configuration = 259 };
    Q_ENUM(Roles)

    // Readonly is 16 + Editable + Hidden: setting or clearing it touches all
    // three bits, and it tests true only when all three are set.
    enum class Flag { None = 0, Hidden = 2, Editable = 4, Varied = 8, Readonly = 22 };
    Q_DECLARE_FLAGS(Flags, Flag)
    Q_FLAG(Flags)

    struct Cell
    {
        QVariant value;
        QVariantList options;
        QString toolTip;
        Flags flags = Flag::Editable;
        QVariantHash configuration;
    };

    // `columnCount` is at least 1.
    explicit ZynSettingsModel(int columnCount, QObject* parent = nullptr);
    ~ZynSettingsModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    virtual QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Grows with default rows (speaker index -1) or cuts rows at the end;
    // rows that stay keep their cells. A negative count changes nothing.
    virtual void setRowCount(int rows);
    // One default row before `row` (0 to the row count). A negative row is
    // logged and ignored; a row beyond the end is ignored.
    virtual void insertRow(int row);
    // A row outside the table is ignored.
    void RemoveRow(int row);

    // Sets the mask's bits when `on` converts to true, clears them otherwise;
    // always signals {EditorFlags}. False for an index outside the table.
    bool SetFlag(const QModelIndex& index, const QVariant& on, Flags mask);
    // Every bit of the mask set; a mask of None: no flag at all.
    bool TestFlag(const QModelIndex& index, Flags mask) const;

    // Taken only with exactly one label per column.
    void SetHeaderLabels(const QStringList& labels);

    // Column-0 numbers of the run of rows around the index whose choices in
    // its column equal the index's, ascending when the run was descending.
    QVector<int> SameOptionsBlockValues(const QModelIndex& index) const;
    // Column-0 numbers of the rows whose column-0 cell is not Hidden.
    QVector<int> VisibleFirstColumnValues() const;

    // Row-major cell number, or -1 outside the table.
    int CellIndex(int row, int column) const;

    // Registers the flag type under "ZynSettingsModel::Flags" with its
    // conversions to and from int; called by the constructor.
    static int RegisterFlagsType();

private:
    const Cell* CellAt(const QModelIndex& index) const;
    Cell* CellAt(const QModelIndex& index);
    QVector<int> FirstColumnNumbers(int firstRow, int lastRow, bool skipHidden) const;

    int m_columnCount;
    QVector<Cell> m_cells;
    QVector<int> m_speakerIndexes;
    QStringList m_headerLabels;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZynSettingsModel::Flags)
Q_DECLARE_METATYPE(ZynSettingsModel::Flags)
