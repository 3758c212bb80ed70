/*
 * Builds the chooser cells of the N point source table, finds them again, and fills and limits
 * their entries. MakeChooserCell marks a cell with a role; RoleCombo looks for that role, and
 * JunctionOfPlate and IsVertical rest on it. Angles are kept as the entries' text, so AngleText
 * and AngleOfText must stay each other's inverse. The remaining functions fill the processor and
 * channel choosers and add up and show the currents.
 */
#include "dialogs/loudspeakers/insert/ZynNPointSourceGridCells.h"

#include "dialogs/loudspeakers/common/ZynCellComboBox.h"
#include "dialogs/loudspeakers/common/ZynLSArraySettings.h"
#include "model/project/ZynProject.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannelMap.h"

#include "widgets/ZynCustomComboBox.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>

#include <algorithm>

namespace {

// The narrowest a chooser cell's combo box is.
constexpr int kChooserWidth = 124;

// Keeps the table column of a chooser cell as wide as the cell needs: when
// the chooser gets entries and when its font or style (its width) changes.
class CellColumnFitter : public QObject
{
public:
    // The cell is the parent, so the fitter is deleted along with it and needs no other owner. It
    // follows the model the combo box has now; a model set later would not be watched.
    CellColumnFitter(QTableWidget* table, QWidget* cell, QComboBox* combo)
        : QObject(cell)
        , m_table(table)
        , m_cell(cell)
        , m_combo(combo)
    {
        combo->installEventFilter(this);
        connect(combo->model(), &QAbstractItemModel::rowsInserted, this, &CellColumnFitter::Fit);
        connect(combo->model(), &QAbstractItemModel::dataChanged, this, &CellColumnFitter::Fit);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::FontChange || type == QEvent::StyleChange
            || type == QEvent::Polish)
            Fit();
        // The event is just observed here: passing it to the base class lets the combo box handle
        // it as usual.
        return QObject::eventFilter(watched, event);
    }

private:
    void Fit()
    {
        // The combo box measures its entries by their ink; the label needs
        // their advance.
        int text = 0;
        for (int item = 0; item < m_combo->count(); ++item)
            text = qMax(text, m_combo->fontMetrics().horizontalAdvance(m_combo->itemText(item)));
        // The style adds its own frame and arrow to the text width, so the result fits the current
        // style and not just the font.
        QStyleOptionComboBox option;
        option.initFrom(m_combo);
        const QSize size = m_combo->style()->sizeFromContents(
            QStyle::CT_ComboBox, &option, QSize(text, m_combo->height()), m_combo);
        m_combo->setMinimumWidth(qMax(kChooserWidth, size.width()));
        // The cell's position is searched for on each call and not stored, so the right column is
        // found even after rows or columns have moved. If the cell is not in the table, no column
        // changes.
        for (int column = 0; column < m_table->columnCount(); ++column) {
            for (int row = 0; row < m_table->rowCount(); ++row) {
                if (m_table->cellWidget(row, column) == m_cell) {
                    // The hint includes the cell's side margins of 4 each, so a combo box 124 wide
                    // needs at least 132. The column is widened but not narrowed here, since cells
                    // in other rows may need its width.
                    const int needed = m_cell->sizeHint().width();
                    if (m_table->columnWidth(column) < needed)
                        m_table->setColumnWidth(column, needed);
                    return;
                }
            }
        }
    }

    QTableWidget* m_table;
    QWidget* m_cell;
    QComboBox* m_combo;
};

} // namespace

namespace ZynNPointSourceGrid {

QString ClusterPlateNote()
{
    return QStringLiteral(
        "<html><head/><body><p align='center'><span style=' font-weight:600;'>GROL50-K7 angle options -15, "
        "-25, -35, -45 and GROL70-K7 angle options -45, -55, -65, have been implemented as two symmetrical "
        "half-angles to simplify the User Experience.</span></p></body></html>");
}

QString BracketNote()
{
    return QStringLiteral(
        "<html><head/><body><p align='center'><span style=' font-weight:600;'>Restrictions to the number of "
        "speakers and angles may apply depending on the selected FENK-K7 pickup points. For full "
        "clarification please consult the PYRRA-K7/9 Operating Instructions. </span></p><p "
        "align='center'><span style=' font-weight:600;'>GROL50-K7 angle options -15, -25, -35, -45 and "
        "GROL70-K7 angle options -45, -55, -65, have been implemented as two symmetrical half-angles to "
        "simplify the User Experience.</span></p></body></html>");
}

// The 'g' format drops trailing zeros: 25.0 gives "25°" and 7.5 gives "7.5°". Entries are looked
// up by this exact text, so a change of format must be made wherever angles are compared as text.
QString AngleText(double angle)
{
    return QString::number(angle, 'g', 6) + QChar(0x00B0);
}

// Cuts off the last character, taken to be the degree sign, and reads the rest: "-15°" gives -15.
// Empty or unreadable text gives 0, which a caller cannot tell from a real 0°.
double AngleOfText(QString text)
{
    text.chop(1);
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

// A product without rules or without flown angles gives an empty list, which RefillSplay takes as
// a reason to leave its chooser alone.
QList<double> AngleTable(const QString& product)
{
    QList<double> angles;
    if (ZynRigConstraints* rules = ZynRigConstraintsRegistry::GetRigConstraints(product)) {
        for (const ZynSplayAngleEntry& entry : rules->GetFlownSplayAngles().value(product))
            angles.append(entry.angle);
    }
    return angles;
}

void FillAngles(QComboBox* combo, const QList<double>& angles)
{
    combo->clear();
    for (double angle : angles)
        combo->addItem(AngleText(angle));
}

void ChooseText(QComboBox* combo, const QString& text, bool toolTip)
{
    if (!combo)
        return;
    // Text that is not offered leaves the current choice as it was; the tool tip then shows that
    // choice and not the text asked for.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
    if (toolTip)
        combo->setToolTip(combo->currentText());
}

// The frame has no parent yet, so the caller must put it into a table or otherwise take ownership.
QFrame* MakeTextCell(const QString& text)
{
    auto* frame = new QFrame();
    auto* box = new QHBoxLayout(frame);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(new QLabel(text, frame), 0, Qt::AlignHCenter);
    return frame;
}

ZynCustomComboBox* MakeChooserCell(
    QTableWidget* table, int row, int column, const char* role, Qt::Alignment alignment)
{
    auto* frame = new QFrame();
    auto* box = new QHBoxLayout(frame);
    box->setContentsMargins(4, 0, 4, 0);
    auto* combo = new ZynCustomComboBox(frame);
    // As wide as its longest entry, and its column as wide as the cell.
    combo->setFixedHeight(28);
    combo->setMinimumWidth(kChooserWidth);
    box->addWidget(combo, 0, alignment);
    // RoleCombo tests just that this property exists; the stored pointer value is not read there.
    frame->setProperty(role, QVariant::fromValue(quint64(quintptr(combo))));
    // The table takes ownership of the frame and deletes the widget that was in the cell before,
    // so pointers to an earlier chooser of this cell must not be kept.
    table->setCellWidget(row, column, frame);
    new CellColumnFitter(table, frame, combo);
    return combo;
}

// Gives null for a null table, an empty cell or a cell made for another role, so callers can probe
// cells without knowing the layout.
QComboBox* RoleCombo(const QTableWidget* table, int row, int column, const char* role)
{
    QWidget* frame = table ? table->cellWidget(row, column) : nullptr;
    if (!frame || !frame->property(role).isValid())
        return nullptr;
    return frame->findChild<QComboBox*>(QString());
}

// Rows 0 and 4 are partners with the splay chooser in row 1. Elsewhere the partner is two rows
// away and the splay chooser lies between: a top plate in row 8 leads to rows 10 and 9, and the
// plate in row 10 leads back to 8 and 9. Cells not found leave null pointers.
JunctionCells JunctionOfPlate(const QTableWidget* table, int row, int column)
{
    JunctionCells cells;
    int splayRow = 1;
    if (row == 0) {
        cells.partner = RoleCombo(table, 4, column, kBottomCluster);
    } else if (row == 4) {
        cells.partner = RoleCombo(table, 0, column, kTopCluster);
    } else if (RoleCombo(table, row, column, kTopCluster)) {
        cells.partner = RoleCombo(table, row + 2, column, kBottomCluster);
        splayRow = row + 1;
    } else {
        cells.partner = RoleCombo(table, row - 2, column, kTopCluster);
        splayRow = row - 1;
    }
    cells.splay = RoleCombo(table, splayRow, column, kSplayAngle);
    return cells;
}

void RefillSplay(QComboBox* splay, const QList<double>& angles)
{
    if (!splay || angles.isEmpty())
        return;
    // Read before the refill, which clears the chooser and its choice.
    const QString shown = splay->currentText();
    FillAngles(splay, angles);
    ChooseText(splay, shown, false);
    if (splay->currentText() != shown) {
        const auto largest = std::max_element(angles.begin(), angles.end());
        // An angle no longer offered falls to the largest one if it lies more than 1 above it,
        // otherwise to the first entry. With 0, 30 and 55 offered, 70 becomes 55, but 40 becomes
        // 0.
        splay->setCurrentIndex(AngleOfText(shown) > *largest + 1.0 ? int(largest - angles.begin()) : 0);
    }
}

void OfferQuarterBracket(QComboBox* bracket, int speakers)
{
    if (!bracket)
        return;
    const QString quarter = AngleText(25.0);
    const int found = bracket->findText(quarter, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Testing for the entry first keeps repeated calls from adding 25° twice or removing what is
    // not there.
    if (speakers < 3 && found < 0)
        bracket->addItem(quarter);
    else if (speakers >= 3 && found >= 0)
        bracket->removeItem(found);
}

// Chooses limits by the three angles and hands them to the callbacks; no chooser is touched here.
// With a = 10, b = 50 and three speakers it calls first(55, true) and second(45, true) and returns
// true. The result depends on the angles alone, not on the speaker count.
bool ApplyBracketLimits(
    int a, double b, double c, int speakers, const JunctionLimit& first, const JunctionLimit& second)
{
    const bool three = speakers >= 3;
    // The second junction's own plate range.
    const auto own = [&second] { second(50, false); };
    const auto open = [&first, &own] {
        first(70, true);
        own();
    };
    switch (a) {
    case -5:
    case 0:
        open();
        return true;
    case 5:
        if (!three) {
            open();
        } else if (b == 70) {
            first(65, false);
            second(35, true);
        } else {
            first(65, true);
            if (b == 65)
                second(35, true);
            else if (b == 60)
                second(45, true);
            else
                own();
        }
        return b != 70;
    case 10:
        if (!three) {
            // From b = 60 on, just the second junction is limited, by two calls, and the result is
            // false.
            open();
        } else if (b >= 60) {
            second(55, true);
            second(35, true);
        } else {
            first(55, true);
            if (b == 55)
                second(35, true);
            else if (b == 50)
                second(45, true);
            else
                own();
        }
        return b < 60;
    case 15:
        if (!three) {
            open();
        } else if (b >= 55) {
            second(45, true);
            second(30, true);
        } else {
            first(45, true);
            if (b == 45)
                second(30, true);
            else if (b == 40)
                second(45, true);
            else if (b == 35)
                second(65, true);
            else
                own();
        }
        return b < 50;
    case 20:
        if (!three) {
            open();
        } else {
            // This limit on the first junction applies whatever b is; b decides just the calls for
            // the second.
            first(30, true);
            if (b >= 35) {
                second(30, true);
                second(45, true);
            } else if (b == 30) {
                second(45, true);
            } else if (b == 25) {
                second(65, true);
            } else {
                own();
            }
        }
        return b < 35;
    case 25:
        // No limit is set here, and this is the one case that reads c: either angle being 0 is
        // enough for true.
        return b == 0.0 || c == 0.0;
    default:
        return true;
    }
}

// The chooser in row 0, column 2 decides the layout; if it is missing, the table counts as
// horizontal.
bool IsVertical(const QTableWidget* table)
{
    QComboBox* rigging = RoleCombo(table, 0, 2, kTopRigging);
    return rigging && rigging->currentText() == kBracket;
}

// Speakers count from 0. Speaker 1 has its processor in row 9, column 2 of a vertical table, and
// in row 2, column 4 of a horizontal one.
QComboBox* ProcessorCombo(QTableWidget* table, int speaker)
{
    return IsVertical(table) ? GetCellComboBox(table, 6 * speaker + 3, 2)
                             : GetCellComboBox(table, 2, 2 * speaker + 2);
}

// One row below the processor in both layouts: for speaker 1, row 10, column 2 or row 3, column 4.
QComboBox* ChannelCombo(QTableWidget* table, int speaker)
{
    return IsVertical(table) ? GetCellComboBox(table, 6 * speaker + 4, 2)
                             : GetCellComboBox(table, 3, 2 * speaker + 2);
}

std::array<double, 3> CurrentDraws(const QList<QComboBox*>& models)
{
    std::array<double, 3> totals { { 0.0, 0.0, 0.0 } };
    const ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    for (const QComboBox* model : models) {
        const ZynSpeakerPhysicalData* data
            = model && store ? store->GetPhysicalData(model->currentText()) : nullptr;
        // A null chooser or a model without physical data adds nothing, so the totals cover just
        // the models that are known.
        if (!data)
            continue;
        totals[0] += data->EC_MC100;
        totals[1] += data->EC_MC115;
        totals[2] += data->EC_MC230;
    }
    return totals;
}

void ShowCurrents(
    const std::array<double, 3>& totals, int choice, QLabel* total, QLabel* plus30, QLabel* caption)
{
    total->clear();
    plus30->clear();
    static const char* const kVoltages[] = { "100", "115", "230" };
    // The choice indexes both the totals and the voltage names, so their orders must match.
    // Outside 0 to 2 both figures stay empty and the caption keeps its old text.
    if (choice < 0 || choice > 2)
        return;
    const double current = totals[size_t(choice)];
    total->setText(QString::number(current, 'f', 2));
    caption->setText(QStringLiteral("Current @ %1 V").arg(QLatin1String(kVoltages[choice])));
    // Shows the current with 30 percent added: 10 gives "13.00" beside a total of "10.00".
    plus30->setText(QString::number(current * 0.3 + current, 'f', 2));
}

void FillProcessorCombo(QComboBox* combo, ZynProject* project)
{
    combo->clear();
    // The prompt is entry 0 even without a project, so the chooser is not left empty.
    combo->addItem(ZynLSArraySettings::kSelectProcessor);
    if (project)
        combo->addItems(project->GetSignalProcessorNames(false));
}

void FillChannelCombo(QComboBox* combo, const QString& processor, ZynProject* project)
{
    combo->clear();
    combo->addItem(ZynLSArraySettings::kSelectChannel);
    // Without a project or a device of that name, the prompt stays the only entry.
    ZynDeviceConfigurationSettings* device = project ? project->GetSignalProcessor(processor) : nullptr;
    if (device)
        combo->addItems(device->GetOutputChannelNames());
}

} // namespace ZynNPointSourceGrid
