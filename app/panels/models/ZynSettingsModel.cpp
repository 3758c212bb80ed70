/*
 * Stores a table as a flat, row-by-row list of cells plus one speaker index per row. CellIndex
 * turns row and column into a list position, or -1 outside the table, and CellAt passes that on as
 * null, so reads, writes and flag calls reject bad indexes. Both stores must change together
 * between the begin and end calls, or rows and cells drift apart. The block and visible-row
 * queries share one helper that collects numbers from the first column.
 */
#include "panels/models/ZynSettingsModel.h"

#include "common/ZynLogWriter.h"

#include <algorithm>

namespace {
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter; // 132

// Looks only at the two ends, so it expects a list that runs one way: 5, 4, 3 becomes 3, 4, 5,
// while 1, 3, 2 stays as it is.
void ReverseWhenDescending(QVector<int>& numbers)
{
    if (!numbers.isEmpty() && numbers.first() > numbers.last())
        std::reverse(numbers.begin(), numbers.end());
}
} // namespace

int ZynSettingsModel::RegisterFlagsType()
{
    // The static initialiser runs once per process, so the converters are registered a single time
    // however many models are created.
    static const int id = [] {
        const int type = qRegisterMetaType<ZynSettingsModel::Flags>("ZynSettingsModel::Flags");
        QMetaType::registerConverter<ZynSettingsModel::Flags, int>(
            [](ZynSettingsModel::Flags flags) { return int(flags); });
        QMetaType::registerConverter<int, ZynSettingsModel::Flags>(
            [](int bits) { return ZynSettingsModel::Flags(bits); });
        return type;
    }();
    return id;
}

// At least one column is enforced because rowCount divides by the column count.
ZynSettingsModel::ZynSettingsModel(int columnCount, QObject* parent)
    : QAbstractTableModel(parent)
    , m_columnCount(std::max(1, columnCount))
{
    RegisterFlagsType();
}

ZynSettingsModel::~ZynSettingsModel() = default;

// With 7 columns, row 2 and column 3 give 2 * 7 + 3 = 17.
int ZynSettingsModel::CellIndex(int row, int column) const
{
    if (row < 0 || row >= m_speakerIndexes.size() || column < 0 || column >= m_columnCount)
        return -1;
    return row * m_columnCount + column;
}

const ZynSettingsModel::Cell* ZynSettingsModel::CellAt(const QModelIndex& index) const
{
    const int cell = CellIndex(index.row(), index.column());
    return cell < 0 ? nullptr : &m_cells[cell];
}

// The pointer leads into m_cells, so it must not be kept across a call that adds or removes rows.
ZynSettingsModel::Cell* ZynSettingsModel::CellAt(const QModelIndex& index)
{
    const int cell = CellIndex(index.row(), index.column());
    return cell < 0 ? nullptr : &m_cells[cell];
}

int ZynSettingsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_cells.size() / m_columnCount;
}

int ZynSettingsModel::columnCount(const QModelIndex&) const
{
    return m_columnCount;
}

QVariant ZynSettingsModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (row < 0 || row >= m_speakerIndexes.size())
        return {};
    // Belongs to the row, so it is answered before the cell lookup and is the same in each column.
    if (role == SpeakerIndex)
        return m_speakerIndexes[row];
    const Cell* cell = CellAt(index);
    if (!cell)
        return {};
    const bool hidden = cell->flags.testFlag(Flag::Hidden);
    switch (role) {
    case Qt::DisplayRole:
        // Hidden blanks the display text and the tooltip only; EditRole still returns the value.
        return hidden ? QVariant() : cell->value;
    case Qt::EditRole:
        return cell->value;
    case Qt::ToolTipRole:
        return hidden ? QVariant() : QVariant(cell->toolTip);
    case Qt::TextAlignmentRole:
        return kCentred;
    case EditorFlags:
        return QVariant::fromValue(cell->flags);
    case Options:
        return cell->options;
    case Configuration:
        return cell->configuration;
    default:
        return {};
    }
}

bool ZynSettingsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const int row = index.row();
    if (row < 0 || row >= m_speakerIndexes.size())
        return false;
    if (role == SpeakerIndex) {
        // No dataChanged is sent for this role, so views are not told of the new index.
        m_speakerIndexes[row] = value.toInt();
        return true;
    }
    Cell* cell = CellAt(index);
    if (!cell)
        return false;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // False here means unchanged, not failed, and no signal is sent.
        if (cell->value == value)
            return false;
        cell->value = value;
        break;
    case Qt::ToolTipRole:
        if (QVariant(cell->toolTip) == value)
            return false;
        cell->toolTip = value.toString();
        break;
    case EditorFlags: {
        const int type = RegisterFlagsType();
        if (value.userType() == type) {
            cell->flags = value.value<Flags>();
        } else {
            // A plain int goes through the converter set up in RegisterFlagsType. A value that
            // cannot be converted resets the cell to None.
            QVariant converted = value;
            cell->flags = converted.convert(type) ? converted.value<Flags>() : Flags(Flag::None);
        }
        break;
    }
    case Options:
        // An invalid variant becomes an empty list, which is how a caller clears the options.
        cell->options = value.toList();
        break;
    case Configuration:
        cell->configuration = value.toHash();
        break;
    default:
        return false;
    }
    // Options, Configuration and EditorFlags are announced even when the new content equals the
    // old.
    emit dataChanged(index, index, { role });
    return true;
}

QVariant ZynSettingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0 || section >= m_columnCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // Without labels Qt's default applies, which numbers the sections from 1 for display.
        if (m_headerLabels.isEmpty())
            return QAbstractTableModel::headerData(section, orientation, role);
        return m_headerLabels.at(section);
    }
    if (role == Qt::TextAlignmentRole)
        return kCentred;
    return {};
}

QHash<int, QByteArray> ZynSettingsModel::roleNames() const
{
    return { { SpeakerIndex, QByteArrayLiteral("SpeakerIndex") }, { Options, QByteArrayLiteral("Options") } };
}

// Adds or drops rows at the end only, so the remaining rows keep their cells. Going from 5 rows to
// 3 removes rows 3 and 4; going from 3 to 5 inserts those two. A negative count is ignored.
void ZynSettingsModel::setRowCount(int rows)
{
    const int current = m_speakerIndexes.size();
    if (rows < 0 || rows == current)
        return;
    if (rows < current) {
        beginRemoveRows(QModelIndex(), rows, current - 1);
        m_cells.resize(rows * m_columnCount);
        m_speakerIndexes.resize(rows);
        endRemoveRows();
        return;
    }
    beginInsertRows(QModelIndex(), current, rows - 1);
    m_cells.resize(rows * m_columnCount);
    m_speakerIndexes.resize(rows);
    // Resizing leaves 0 in the new entries, which would read as the first element; -1 marks a row
    // not yet tied to one.
    std::fill(m_speakerIndexes.begin() + current, m_speakerIndexes.end(), -1);
    endInsertRows();
}

void ZynSettingsModel::insertRow(int row)
{
    if (row < 0) {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("ZynSettingsModel::insertRow: The row value is negative"));
        return;
    }
    // A row equal to the current count is allowed and appends.
    if (row > m_speakerIndexes.size())
        return;
    beginInsertRows(QModelIndex(), row, row);
    // With 7 columns, inserting at row 2 puts seven default cells at positions 14 to 20 and pushes
    // the later rows down.
    m_cells.insert(row * m_columnCount, m_columnCount, Cell());
    m_speakerIndexes.insert(row, -1);
    endInsertRows();
}

void ZynSettingsModel::RemoveRow(int row)
{
    if (row < 0 || row >= m_speakerIndexes.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    // Later rows move up by one but keep their stored speaker index, which is not renumbered.
    m_cells.remove(row * m_columnCount, m_columnCount);
    m_speakerIndexes.remove(row);
    endRemoveRows();
}

// The mask may combine several flags, which are set or cleared together while the others stay. The
// signal goes out even if nothing changed.
bool ZynSettingsModel::SetFlag(const QModelIndex& index, const QVariant& on, Flags mask)
{
    Cell* cell = CellAt(index);
    if (!cell)
        return false;
    if (on.toBool())
        cell->flags |= mask;
    else
        cell->flags &= ~mask;
    emit dataChanged(index, index, { EditorFlags });
    return true;
}

bool ZynSettingsModel::TestFlag(const QModelIndex& index, Flags mask) const
{
    const Cell* cell = CellAt(index);
    if (!cell)
        return false;
    // An empty mask asks whether the cell has no flags at all; the general test below would answer
    // true for any cell.
    if (int(mask) == 0)
        return int(cell->flags) == 0;
    return (cell->flags & mask) == mask;
}

void ZynSettingsModel::SetHeaderLabels(const QStringList& labels)
{
    // A list of the wrong length is dropped and the old labels stay, so headerData can look up any
    // section it has checked against the column count.
    if (labels.size() != m_columnCount)
        return;
    m_headerLabels = labels;
    emit headerDataChanged(Qt::Horizontal, 0, labels.size() - 1);
}

// Returns the numbers in ascending order even when the table counts downwards. A blank first cell,
// or a hidden one that is not skipped, contributes 0.
QVector<int> ZynSettingsModel::FirstColumnNumbers(int firstRow, int lastRow, bool skipHidden) const
{
    QVector<int> numbers;
    for (int row = firstRow; row <= lastRow; ++row) {
        const QModelIndex first = this->index(row, 0);
        if (skipHidden && TestFlag(first, Flag::Hidden))
            continue;
        numbers.append(data(first, Qt::DisplayRole).toInt());
    }
    ReverseWhenDescending(numbers);
    return numbers;
}

// The block is the unbroken run of rows around the index with equal options in its column. With
// options A, B, B, A, an index in row 1 covers rows 1 and 2, while one in row 0 covers that row
// alone.
QVector<int> ZynSettingsModel::SameOptionsBlockValues(const QModelIndex& index) const
{
    const Cell* reference = CellAt(index);
    if (!reference)
        return {};
    const int column = index.column();
    auto sameOptions = [&](int row) { return m_cells[CellIndex(row, column)].options == reference->options; };
    int top = index.row();
    while (top > 0 && sameOptions(top - 1))
        --top;
    int bottom = index.row();
    while (bottom + 1 < m_speakerIndexes.size() && sameOptions(bottom + 1))
        ++bottom;
    return FirstColumnNumbers(top, bottom, false);
}

// In an empty table the last row is -1, so the loop never runs and the result is empty.
QVector<int> ZynSettingsModel::VisibleFirstColumnValues() const
{
    return FirstColumnNumbers(0, m_speakerIndexes.size() - 1, true);
}
