// The surface table of the automatic splay window: one row per listening
// surface record of the shown system, filled, shared out and narrowed here.
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"

#include "ui_ZynAutoSplay.h"

#include "model/scene/ZynObject.h"
#include "widgets/ZynCustomComboBox.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {

using ZynAutoSplayRules::kSelectPlane;
// Dynamic property holding a cell widget's table row; SenderRow reads it back, so it must match
// the row the widget sits in.
const char* const kRowProperty = "Row";

QStringList AimingFactors()
{
    QStringList factors;
    for (int i = 0; i < 10; ++i)
        factors << QString::number(i * 0.5, 'g', 6);
    return factors;
}

QStringList Counts(int last)
{
    QStringList counts;
    for (int i = 0; i <= last; ++i)
        counts << QString::number(i);
    return counts;
}

// Without a match the current entry stays; on a list just refilled that is the first one, which
// QComboBox selects by itself when items join an empty list.
void ShowTextIfPresent(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

ZynCustomComboBox* ZynAutoSplay::RowCombo(int row, int column) const
{
    QWidget* frame = ui->predictionPlaneTable->cellWidget(row, column);
    return frame ? frame->findChild<ZynCustomComboBox*>() : nullptr;
}

QLabel* ZynAutoSplay::CoverageLabel(int row) const
{
    QWidget* frame = ui->predictionPlaneTable->cellWidget(row, CoverageColumn);
    return frame ? frame->findChild<QLabel*>() : nullptr;
}

// Wires the cell while it is still empty; FillRow adds the entries with signals blocked. The table
// owns the frame and its combo box, so dropping rows discards their choices too.
ZynCustomComboBox* ZynAutoSplay::MakeRowCombo(int row, int column)
{
    auto* combo = new ZynCustomComboBox;
    if (column == PlaneColumn) {
        combo->setFixedHeight(28);
        combo->setMinimumWidth(180);
    } else {
        combo->setFixedSize(72, 28);
    }
    combo->setProperty(kRowProperty, row);
    auto* frame = new QFrame;
    auto* layout = new QHBoxLayout(frame);
    if (column == PlaneColumn)
        layout->setContentsMargins(3, 0, 3, 0);
    else
        layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo, 0, Qt::AlignCenter);
    ui->predictionPlaneTable->setCellWidget(row, column, frame);
    // Indexed by Column, so the order must follow the enum: surface, count, factor, smallest,
    // largest. CoverageColumn has no handler and must not be passed here.
    void (ZynAutoSplay::*handlers[])(const QString&) = { &ZynAutoSplay::OnPredcitionPlaneSelected,
        &ZynAutoSplay::OnAssignedElementsChanged, &ZynAutoSplay::OnAimingFactorChanged,
        &ZynAutoSplay::OnSmallSplayLimitChanged, &ZynAutoSplay::OnLargeSplayLimitChanged };
    connect(combo, &QComboBox::currentTextChanged, this, handlers[column]);
    return combo;
}

// Looks before indexing, because operator[] would add an empty entry for a system without rows.
// The pointer leads into m_planeRows and holds only until that map changes.
std::vector<AutoSplayPlaneRow>* ZynAutoSplay::CurrentRows()
{
    if (m_currentSystem < 0 || !m_planeRows.contains(m_currentSystem))
        return nullptr;
    return &m_planeRows[m_currentSystem];
}

// Must run while a slot is handling a signal: called directly there is no sender and the result is
// -1. With needRecord the row is also checked against the records, so callers may index
// m_planeRows with any result that is not negative.
int ZynAutoSplay::SenderRow(bool needRecord) const
{
    const QObject* source = sender();
    const int row = source ? source->property(kRowProperty).toInt() : -1;
    if (!needRecord)
        return row;
    if (m_currentSystem < 0 || !m_planeRows.contains(m_currentSystem))
        return -1;
    return row >= 0 && row < int(m_planeRows.value(m_currentSystem).size()) ? row : -1;
}

// Refills the table for a system and tries to keep what the user chose. Rows are reused only if
// the new record count equals the present row count; otherwise, or with reset, they are dropped
// and start afresh. The read-back at the end goes to the rows of m_currentSystem, so that must
// already be the system being filled.
void ZynAutoSplay::FillElementTable(int system, bool reset)
{
    QTableWidget* table = ui->predictionPlaneTable;
    ZynObject* object = SystemAt(system);
    const QString name = object ? object->GetName() : QString();
    int noted = 0;
    if (reset) {
        table->setRowCount(0);
    } else if (m_data.contains(name)) {
        if (m_data.value(name).isEmpty())
            table->setRowCount(0);
        else
            noted = table->rowCount();
    }

    const QString total = QStringLiteral("%1").arg(m_elementCounts.value(system).totalElements);
    m_unassignedLabel->setText(total);
    m_totalLabel->setText(total);

    if (m_data.contains(name)) {
        const QVector<LSIntersectionData> records = m_data.value(name);
        const int n = records.size();
        if (n != noted)
            table->setRowCount(0);
        m_rowPlaneNames.clear();
        QList<int> positions;
        for (int j = 0; j < n; ++j) {
            if (j >= table->rowCount())
                table->insertRow(j);
            FillRow(j, records, system, positions);
        }
        // Signals live: every row whose surface comes back narrows the others.
        for (int j = 0; j < n; ++j) {
            ZynCustomComboBox* plane = RowCombo(j, PlaneColumn);
            if (!plane)
                continue;
            // Position 0 is the placeholder, so record k sits at k + 1. The lookup goes by text
            // because rows restored earlier may have shortened this list and shifted its indices.
            const int position = positions.value(j);
            if (position == 0 || position > n)
                plane->setCurrentIndex(0);
            else
                ShowTextIfPresent(plane, records.at(position - 1).surfaceName);
        }
        ui->okBtn->setEnabled(n > 0);
        ui->applyBtn->setEnabled(n > 0);
    }

    // FillRow worked with signals blocked, so the handlers did not record the refilled cells;
    // their texts are read back here. The counts are shared out last, since they may ask for more
    // than this system has: 6 and 4 on 8 elements become 6 and 2.
    if (std::vector<AutoSplayPlaneRow>* rows = CurrentRows()) {
        for (int j = 0; j < int(rows->size()) && j < table->rowCount(); ++j) {
            AutoSplayPlaneRow& row = (*rows)[size_t(j)];
            if (QComboBox* combo = RowCombo(j, PlaneColumn))
                row.planeName = combo->currentText();
            if (QComboBox* combo = RowCombo(j, AssignedColumn))
                row.assignedElements = combo->currentText().toInt();
            if (QComboBox* combo = RowCombo(j, FactorColumn))
                row.aimingFactor = combo->currentText().toDouble();
            if (QComboBox* combo = RowCombo(j, SmallestColumn))
                row.smallestSplayLimit = combo->currentText().toDouble();
            if (QComboBox* combo = RowCombo(j, LargestColumn))
                row.largestSplayLimit = combo->currentText().toDouble();
        }
        UpdateAssignedElements();
    }
    // Cleared only now, as every FillRow call of this fill reads it.
    m_forgetRowChoices = false;
}

// One row of a fill; the previous texts of reused cells survive where the new
// entries still hold them. The cells are refilled with their signals blocked.
void ZynAutoSplay::FillRow(
    int row, const QVector<LSIntersectionData>& records, int system, QList<int>& positions)
{
    // Hands back the cell's text from before the refill and leaves the cell empty. A new cell, or
    // one cleared for m_forgetRowChoices, gives an empty text, meaning no earlier choice. The
    // blocker ends with the lambda, so each section sets its own before adding entries.
    auto previousText = [this, row](int column, ZynCustomComboBox*& combo) {
        combo = RowCombo(row, column);
        if (!combo) {
            combo = MakeRowCombo(row, column);
            return QString();
        }
        const QSignalBlocker blocker(combo);
        if (m_forgetRowChoices)
            combo->clear();
        const QString text = combo->currentText();
        combo->clear();
        return text;
    };
    ZynCustomComboBox* combo = nullptr;

    // Surface.
    {
        const QString previous = previousText(PlaneColumn, combo);
        const QSignalBlocker blocker(combo);
        QStringList entries { kSelectPlane };
        for (const LSIntersectionData& record : records)
            entries << record.surfaceName;
        combo->addItems(entries);
        // Only the position is noted, 0 for a surface that is gone. The row shows the placeholder
        // until FillElementTable restores it once all rows are filled.
        positions.append(std::max(0, int(entries.indexOf(previous))));
        combo->setCurrentIndex(0);
        m_rowPlaneNames.append(combo->currentText());
    }
    // Assigned elements.
    {
        const QString previous = previousText(AssignedColumn, combo);
        const QSignalBlocker blocker(combo);
        if (ZynAutoSplayRules::HasLoudspeakerElements(SystemAt(system))) {
            combo->addItems(Counts(m_elementCounts.value(system).totalElements));
            const int index = combo->findText(previous);
            // A count above the new total falls back to the last entry, the total itself: 10
            // becomes 8 on a system of 8. A new cell stays at 0.
            if (index >= 0)
                combo->setCurrentIndex(index);
            else if (!previous.isEmpty())
                combo->setCurrentIndex(combo->count() - 1);
        }
    }
    // Aiming factor.
    {
        const QString previous = previousText(FactorColumn, combo);
        const QSignalBlocker blocker(combo);
        combo->addItems(AimingFactors());
        ShowTextIfPresent(combo, previous);
    }
    // Splay limits.
    {
        ZynCustomComboBox* smallest = nullptr;
        ZynCustomComboBox* largest = nullptr;
        const QString e = previousText(SmallestColumn, smallest);
        const QString w = previousText(LargestColumn, largest);
        const QSignalBlocker b1(smallest), b2(largest);
        ZynObject* object = SystemAt(system);
        const QList<double> candidates
            = object ? ZynAutoSplayRules::CandidateAngles(object->AllowedSplays()) : QList<double>();
        const bool changed = candidates != m_candidates;
        m_candidates = candidates;
        const bool open = changed || w.isEmpty() || e.isEmpty();
        for (double held : candidates) {
            const double d = ZynAutoSplayRules::DisplayedAngle(held);
            const QString text = ZynAutoSplayRules::AngleText(d);
            // With earlier limits kept, both comparisons are strict so that smallest stays below
            // largest: limits 1 and 10 over 0.5, 1, 2, 5, 10 offer 0.5 to 5 and 2 to 10.
            if (open || d < w.toDouble())
                smallest->addItem(text);
            if (open || d > e.toDouble())
                largest->addItem(text);
        }
        if (!open) {
            ShowTextIfPresent(largest, w);
            ShowTextIfPresent(smallest, e);
        } else {
            // The top candidate cannot be a smallest limit nor the bottom one a largest: 0.5, 1,
            // 2, 5, 10 gives 0.5 to 5 and 1 to 10, with 0.5 and 10 chosen. A single candidate
            // leaves both lists empty, and the limits then read back as 0.
            if (smallest->count() > 0)
                smallest->removeItem(smallest->count() - 1);
            if (largest->count() > 0)
                largest->removeItem(0);
            smallest->setCurrentIndex(smallest->count() > 0 ? 0 : -1);
            largest->setCurrentIndex(largest->count() - 1);
        }
    }
    // Coverage.
    if (QLabel* label = CoverageLabel(row)) {
        label->clear();
    } else {
        label = new QLabel;
        label->setFixedHeight(28);
        label->setStyleSheet(QStringLiteral("border:none;"));
        label->setProperty(kRowProperty, row);
        auto* frame = new QFrame;
        auto* layout = new QHBoxLayout(frame);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label, 0, Qt::AlignCenter);
        ui->predictionPlaneTable->setCellWidget(row, CoverageColumn, frame);
    }
}

// Takes the counts shown in the table as requests and writes back what fits. Each row may then go
// up to its own count plus the unassigned rest, but not into another row's share: with 10 elements
// and 6 in the first row, that row offers 0 to 10 and the others 0 to 4.
void ZynAutoSplay::UpdateAssignedElements()
{
    if (m_currentSystem < 0)
        return;
    if (!m_elementCounts.contains(m_currentSystem))
        m_elementCounts[m_currentSystem] = { m_currentSystem, 0, 0 };
    AutoSplayElementCount& count = m_elementCounts[m_currentSystem];
    const int total = count.totalElements;
    std::vector<AutoSplayPlaneRow>* rows = CurrentRows();
    if (!rows)
        return;
    const int rowCount = ui->predictionPlaneTable->rowCount();
    QList<int> requested;
    for (int i = 0; i < rowCount; ++i) {
        QComboBox* combo = RowCombo(i, AssignedColumn);
        requested << (combo ? combo->currentText().toInt() : 0);
    }
    const AutoSplayShare share = ZynAutoSplayRules::ShareElements(requested, total);
    count.assignedElements = share.assigned;
    for (int i = 0; i < rowCount; ++i) {
        const int kept = share.rows.value(i);
        if (QComboBox* combo = RowCombo(i, AssignedColumn)) {
            // Unblocked, the refill would call OnAssignedElementsChanged and re-enter this method
            // half way through the rows.
            const QSignalBlocker blocker(combo);
            combo->clear();
            combo->addItems(Counts(kept + share.remaining));
            combo->setCurrentIndex(kept);
        }
        double length = 0.0;
        if (i < int(rows->size())) {
            (*rows)[size_t(i)].assignedElements = kept;
            length = (*rows)[size_t(i)].segmentLength;
        }
        if (QLabel* label = CoverageLabel(i))
            label->setText(ZynAutoSplayRules::CoverageText(length, kept));
    }
    m_unassignedLabel->setText(QStringLiteral("%1").arg(total - share.assigned));
}

// Narrows each row's surfaces to those between its neighbours' choices: with S1 to S4 and two rows
// at S1 and S3, the first offers S1 and S2, the second S2 to S4.
void ZynAutoSplay::UpdatePlaneChoices(const QString& text, int row)
{
    if (text.isEmpty() || row < 0 || row >= m_rowPlaneNames.size())
        return;
    // Stored before the choices are worked out, since PlaneChoices reads from this list which row
    // holds which surface.
    m_rowPlaneNames[row] = text;
    ZynObject* object = SystemAt(m_currentSystem);
    const QString system = object ? object->GetName() : QString();
    if (!m_data.contains(system))
        return;
    QStringList names;
    for (const LSIntersectionData& record : m_data.value(system))
        names << record.surfaceName;
    const QList<QStringList> choices
        = ZynAutoSplayRules::PlaneChoices(names, m_rowPlaneNames, ui->predictionPlaneTable->rowCount());
    for (int r = 0; r < choices.size(); ++r) {
        QComboBox* combo = RowCombo(r, PlaneColumn);
        if (!combo)
            continue;
        const QString shown = combo->currentText();
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->addItem(kSelectPlane);
        combo->addItems(choices.at(r));
        ShowTextIfPresent(combo, shown);
    }
}

void ZynAutoSplay::OnPredcitionPlaneSelected(const QString& text)
{
    EditStep();
    const int row = SenderRow(true);
    if (row < 0)
        return;
    UpdatePlaneChoices(text, row);
    auto* combo = qobject_cast<QComboBox*>(sender());
    // UpdatePlaneChoices has just refilled this combo box, yet index 0 is still the placeholder.
    // Giving up the surface sets the count to 0 with signals live, so OnAssignedElementsChanged
    // frees the elements for the other rows.
    if (combo && combo->currentIndex() == 0) {
        if (QComboBox* assigned = RowCombo(row, AssignedColumn))
            assigned->setCurrentIndex(0);
    }
    m_planeRows[m_currentSystem][size_t(row)].planeName = text;
}

void ZynAutoSplay::OnAssignedElementsChanged(const QString&)
{
    EditStep();
    UpdateAssignedElements();
}

void ZynAutoSplay::OnAimingFactorChanged(const QString& text)
{
    EditStep();
    const int row = SenderRow(true);
    if (row >= 0)
        m_planeRows[m_currentSystem][size_t(row)].aimingFactor = text.toDouble();
}

// Drops from the other column whatever is not above the new limit; 2 leaves 5 and 10. The largest
// limit shown survives, because this column only offers angles below it.
void ZynAutoSplay::OnSmallSplayLimitChanged(const QString& text)
{
    EditStep();
    const int row = SenderRow(true);
    if (row < 0)
        return;
    m_planeRows[m_currentSystem][size_t(row)].smallestSplayLimit = text.toDouble();
    RefillLimit(RowCombo(row, LargestColumn), text.toDouble(), true);
}

void ZynAutoSplay::OnLargeSplayLimitChanged(const QString& text)
{
    EditStep();
    const int row = SenderRow(true);
    if (row < 0)
        return;
    m_planeRows[m_currentSystem][size_t(row)].largestSplayLimit = text.toDouble();
    RefillLimit(RowCombo(row, SmallestColumn), text.toDouble(), false);
}

void ZynAutoSplay::RefillLimit(QComboBox* combo, double limit, bool above)
{
    if (!combo)
        return;
    const QString shown = combo->currentText();
    // Blocked, or the two limit handlers would set off refills of each other's column.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (double held : m_candidates) {
        const double d = ZynAutoSplayRules::DisplayedAngle(held);
        if (above ? d > limit : d < limit)
            combo->addItem(ZynAutoSplayRules::AngleText(d));
    }
    ShowTextIfPresent(combo, shown);
}
