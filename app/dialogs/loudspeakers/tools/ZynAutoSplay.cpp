/*
 * Lets the user place a loudspeaker system and assign its elements to surfaces, then asks for the
 * splay through a signal. LoadSelection takes the systems and their intersection data and builds
 * element counts and plane rows, both keyed by the system's index in m_systems, while names link
 * the systems to the combo box and to m_data. Position edits are announced at once through
 * UpdateSpeakerFromAutosplay. Apply checks the shown system's rows, copies the rows of all systems
 * into m_data, moves the shown system and emits PerformAutosplay. m_applied records that nothing
 * was edited since the last apply, and EditStep clears it.
 */
#include "dialogs/loudspeakers/tools/ZynAutoSplay.h"

#include "ui_ZynAutoSplay.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynUnitManager.h"
#include "model/project/ZynProjectManager.h"
#include "model/scene/ZynObject.h"
#include "model/scene/ZynPrimitiveProperties.h"
#include "widgets/ZynCustomComboBox.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <cmath>

namespace {

using ZynAutoSplayRules::kSelectPlane;

double MetresToDisplay()
{
    return ZynUnitManager::MetresToDisplay();
}

void ShowSplayWarning(const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(
        ZYN_MESSAGE_WARNING, text, QStringLiteral("Autosplay error"), 0);
}

// The layout makes the widget a child of the frame, and the table takes over the frame as its cell
// widget, so the table ends up deleting both.
QFrame* CentredFrame(QWidget* widget)
{
    auto* frame = new QFrame;
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget, 0, Qt::AlignCenter);
    return frame;
}

} // namespace

ZynAutoSplay::ZynAutoSplay(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::ZynAutoSplay)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint
        | Qt::MSWindowsFixedSizeDialogHint);
    ui->errorMessageWidget->hide();

    QTableWidget* systems = ui->loudspeakerTable;
    systems->verticalHeader()->hide();
    systems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    systems->setSelectionMode(QAbstractItemView::NoSelection);
    systems->setShowGrid(true);
    systems->verticalHeader()->setDefaultSectionSize(35);
    QHeaderView* header = systems->horizontalHeader();
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->resizeSection(0, 300);
    header->resizeSection(1, 161);
    header->resizeSection(2, 161);

    ui->okBtn->setFocus(Qt::OtherFocusReason);
    ui->widget_4->setFocusPolicy(Qt::ClickFocus);

    QTableWidget* planes = ui->predictionPlaneTable;
    planes->verticalHeader()->hide();
    planes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    planes->setSelectionMode(QAbstractItemView::NoSelection);
    planes->verticalHeader()->setDefaultSectionSize(35);
    planes->horizontalHeader()->setSectionResizeMode(PlaneColumn, QHeaderView::Stretch);
    // Counts through the column enumerators, so those from AssignedColumn to LargestColumn must
    // stay consecutive.
    for (int column = AssignedColumn; column <= LargestColumn; ++column) {
        planes->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
        planes->horizontalHeader()->resizeSection(column, 80);
    }

    BuildSystemRow();

    planes->setShowGrid(false);
    // -1 stands for no system chosen yet.
    m_currentSystem = -1;
    ui->rearReferenceNote->hide();
    // Sends the key events of zRot through eventFilter, which turns Tab there into a jump back to
    // xPos.
    ui->zRot->installEventFilter(this);
    m_tabFlag = true;
}

ZynAutoSplay::~ZynAutoSplay()
{
    delete ui;
}

void ZynAutoSplay::BuildSystemRow()
{
    QTableWidget* table = ui->loudspeakerTable;
    table->setRowCount(1);
    m_systemCombo = new ZynCustomComboBox;
    m_systemCombo->setObjectName(QStringLiteral("systemCombo"));
    m_systemCombo->setFixedSize(292, 28);
    table->setCellWidget(0, 0, CentredFrame(m_systemCombo));
    connect(m_systemCombo, &QComboBox::currentTextChanged, this, &ZynAutoSplay::OnSpeakerSystemSelected);
    // Each entry points to a member, so the loop can store the new label in it: pass 0 fills
    // column 1 and m_unassignedLabel, pass 1 fills column 2 and m_totalLabel.
    QLabel** labels[] = { &m_unassignedLabel, &m_totalLabel };
    const char* names[] = { "unassignedElementsLabel", "totalElementsLabel" };
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QStringLiteral("0"));
        label->setObjectName(QLatin1String(names[i]));
        label->setFixedSize(151, 20);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("padding:0px;padding-bottom:4px;"));
        table->setCellWidget(0, i + 1, CentredFrame(label));
        *labels[i] = label;
    }
}

// Gives null for an index outside the list, including the -1 that an empty combo box reports as
// its current index.
ZynObject* ZynAutoSplay::SystemAt(int index) const
{
    return index >= 0 && index < int(m_systems.size()) ? m_systems[size_t(index)] : nullptr;
}

// Fills the fields from the system's record, turning its metres into the display unit while the
// rotations stay unscaled. Without a record the fields keep what they show.
void ZynAutoSplay::ShowPlacement(int index)
{
    ZynObject* system = SystemAt(index);
    ZynPrimitiveProperties* record = system ? system->GetProperties() : nullptr;
    if (!record)
        return;
    // Without the blockers, setValue would trigger PositionEdited, which would report a mere
    // display as a user's move, and do so with half of the fields still old.
    const QSignalBlocker bx(ui->xPos), by(ui->yPos), bz(ui->zPos), br(ui->zRot);
    const double factor = MetresToDisplay();
    ui->xPos->setValue(record->GetX() * factor);
    ui->yPos->setValue(record->GetY() * factor);
    ui->zPos->setValue(record->GetZ() * factor);
    ui->xRot->setText(QString::number(double(record->GetRotationX()), 'g', 6));
    ui->yRot->setText(QString::number(double(record->GetRotationY()), 'g', 6));
    ui->zRot->setValue(record->GetRotationZ());
}

void ZynAutoSplay::LoadSelection(const ListOfObjects& systems, const SpeakerSysLSIntersectionDataMap& data)
{
    ui->rearReferenceNote->setVisible(m_rearReferenceFlag);
    // The caller may pass the members themselves; the address check spares copying a container
    // onto itself.
    if (&systems != &m_systems)
        m_systems = systems;
    if (&data != &m_data)
        m_data = data;

    // Stays true unless the system shown until now is also in the new selection. The name has to
    // be read here, before the combo box is cleared, and the result goes to FillElementTable.
    bool reset = true;
    const QString shown = m_systemCombo->currentText();
    if (!shown.isEmpty()) {
        for (ZynObject* system : m_systems) {
            if (system && system->GetName() == shown)
                reset = false;
        }
    }

    m_unassignedLabel->setFixedWidth(20);
    m_totalLabel->setFixedWidth(20);
    m_elementCounts.clear();
    m_planeRows.clear();
    m_systemCombo->clear();
    m_unassignedLabel->setText(QStringLiteral("0"));
    m_totalLabel->setText(QStringLiteral("0"));

    if (!m_systems.empty()) {
        {
            // Qt makes the first item added to an empty combo box current and signals it, which
            // would select a system before its counts and rows exist. The scope ends the blocking
            // ahead of the setCurrentIndex calls further down.
            const QSignalBlocker blocker(m_systemCombo);
            for (ZynObject* system : m_systems)
                m_systemCombo->addItem(system ? system->GetName() : QString());
        }
        for (int i = 0; i < int(m_systems.size()); ++i) {
            ZynObject* system = m_systems[size_t(i)];
            const int total = ZynAutoSplayRules::TotalElements(system);
            // At first all elements count as unassigned, so both figures start at the total.
            m_elementCounts[i] = { i, total, total };
            const QString name = system ? system->GetName() : QString();
            // A system without intersection data gets counts but no plane rows.
            if (!m_data.contains(name))
                continue;
            std::vector<AutoSplayPlaneRow>& rows = m_planeRows[i];
            for (const LSIntersectionData& record : m_data.value(name)) {
                AutoSplayPlaneRow row;
                row.planeName = record.surfaceName;
                row.smallestSplayLimit = 0.5;
                row.largestSplayLimit = 15.0;
                const double dx = record.endX - record.startX, dy = record.endY - record.startY,
                             dz = record.endZ - record.startZ;
                // The straight distance between the two end points: a segment from (0, 0, 0) to
                // (3, 4, 0) has length 5.
                row.segmentLength = std::sqrt(dx * dx + dy * dy + dz * dz);
                rows.push_back(row);
            }
        }
        // Each system with array elements replaces the one before, so the last of them stays
        // selected: if systems 0 and 2 have elements, 2 is shown at the end.
        for (int i = 0; i < int(m_systems.size()); ++i) {
            ZynObject* system = m_systems[size_t(i)];
            if (!system || !system->GetArrayElements())
                continue;
            const QString total = QStringLiteral("%1").arg(m_elementCounts.value(i).totalElements);
            m_unassignedLabel->setText(total);
            m_totalLabel->setText(total);
            m_currentSystem = i;
            m_systemCombo->setCurrentIndex(i);
            // Needed beside setCurrentIndex: index 0 may already be current and then sends no
            // signal, and the slot behind that signal passes false instead of reset.
            FillElementTable(i, reset);
        }
    }

    ShowPlacement(m_systemCombo->currentIndex());
    // Goes back to the system whose position was last edited, so a reload after a move does not
    // switch the user to another one. In a combo box that is not editable, a name no longer listed
    // leaves the choice as it is.
    if (!m_lastSystemName.isEmpty())
        m_systemCombo->setCurrentText(m_lastSystemName);
}

// Called for each change that makes the last apply out of date: it enables the Apply button again,
// and does nothing if there was no apply since.
void ZynAutoSplay::EditStep()
{
    if (!m_applied)
        return;
    m_applied = false;
    ui->applyBtn->setEnabled(true);
}

// Systems are found by name, so of two with the same name the first is taken. A text that matches
// none leaves the current system and the fields alone.
void ZynAutoSplay::OnSpeakerSystemSelected(const QString& name)
{
    EditStep();
    for (int i = 0; i < int(m_systems.size()); ++i) {
        ZynObject* system = m_systems[size_t(i)];
        if (system && system->GetName() == name) {
            m_currentSystem = i;
            ShowPlacement(i);
            FillElementTable(i, false);
            return;
        }
    }
}

// Sends the values as displayed, not in metres; only MoveShownSystem converts them. The name is
// kept for LoadSelection to return to.
void ZynAutoSplay::PositionEdited()
{
    EditStep();
    m_lastSystemName = m_systemCombo->currentText();
    emit UpdateSpeakerFromAutosplay(
        m_lastSystemName, ui->xPos->value(), ui->yPos->value(), ui->zPos->value(), ui->zRot->value());
}

// The form's setupUi connects this slot and the similar ones by their names, so renaming the
// widget or the slot drops the connection without a compile error.
void ZynAutoSplay::on_xPos_valueChanged(double)
{
    PositionEdited();
}

void ZynAutoSplay::on_yPos_valueChanged(double)
{
    PositionEdited();
}

void ZynAutoSplay::on_zPos_valueChanged(double)
{
    PositionEdited();
}

void ZynAutoSplay::on_zRot_valueChanged(double)
{
    PositionEdited();
}

// Resets the first plane row of the current system only, and does nothing when there are no rows.
void ZynAutoSplay::DefaultAimingFactor()
{
    std::vector<AutoSplayPlaneRow>* rows = CurrentRows();
    if (rows && !rows->empty())
        rows->front().aimingFactor = 0.0;
}

bool ZynAutoSplay::MoveShownSystem()
{
    ZynObject* system = SystemAt(m_systemCombo->currentIndex());
    ZynPrimitiveProperties* record = system ? system->GetProperties() : nullptr;
    if (!record)
        return false;
    // A refused move leaves the record as it was, so that nothing saves or
    // reuses the out-of-limits placement.
    ZynPrimitiveProperties backup;
    backup.SetType(record->GetType());
    backup.CopyValues(*record);
    // The inverse of the factor used in ShowPlacement: with feet on display, 32.8084 is stored as
    // 10 metres.
    const double toMetres = 1.0 / MetresToDisplay();
    record->SetX(float(ui->xPos->value() * toMetres));
    record->SetY(float(ui->yPos->value() * toMetres));
    record->SetZ(float(ui->zPos->value() * toMetres));
    record->SetRotationZ(float(ui->zRot->value()));
    // The move reads the position from the record, so the new values have to be written first and
    // taken back if it is refused.
    if (!system->MoveToPropertiesPosition(true, false)) {
        record->CopyValues(backup);
        return false;
    }
    system->UpdateElementPositions();
    return true;
}

void ZynAutoSplay::On_propertiesUpdated()
{
    MoveShownSystem();
}

// With true the window stays open after the splay; with false, as from OK, it closes.
void ZynAutoSplay::Apply(bool apply)
{
    // OK straight after an apply, with no edit between, only closes, so the same splay is not
    // requested twice. The button is enabled again for the next time the window opens.
    if (m_applied && !apply) {
        m_applied = false;
        ui->applyBtn->setEnabled(true);
        CloseAsDialog();
        return;
    }
    // While no system is chosen the index is -1; the lookup then yields an empty list, and the
    // call ends with the warning about missing surfaces.
    const std::vector<AutoSplayPlaneRow>& current = m_planeRows[m_currentSystem];
    int selected = 0;
    int assigned = 0;
    // Rows still showing the placeholder do not count: with 4 elements on one surface, a
    // placeholder row and 6 on another, selected is 2 and assigned is 10. Only the current system
    // is checked, although the rows of all systems are copied below.
    for (const AutoSplayPlaneRow& row : current) {
        if (row.planeName == kSelectPlane)
            continue;
        ++selected;
        assigned += row.assignedElements;
    }
    if (selected == 0) {
        ShowSplayWarning(
            QStringLiteral("No surfaces are selected. Please select at least one surface to splay"));
        return;
    }
    if (assigned == 0) {
        ShowSplayWarning(QStringLiteral("No speakers are assigned to the selected surfaces"));
        return;
    }

    for (int i = 0; i < int(m_systems.size()); ++i) {
        ZynObject* system = m_systems[size_t(i)];
        const QString name = system ? system->GetName() : QString();
        // The reference makes the changes land in m_data itself; a name it does not hold yet gets
        // an empty list.
        QVector<LSIntersectionData>& records = m_data[name];
        const std::vector<AutoSplayPlaneRow>& rows = m_planeRows[i];
        for (LSIntersectionData& record : records) {
            // Zeroed first, so a surface that no row names any more loses its elements. If two
            // rows name the same surface, the later one wins.
            record.assignedElements = 0;
            for (const AutoSplayPlaneRow& row : rows) {
                if (record.surfaceName != row.planeName)
                    continue;
                record.assignedElements = row.assignedElements;
                record.smallestSplayLimit = row.smallestSplayLimit;
                record.largestSplayLimit = row.largestSplayLimit;
                record.aimingFactor = row.aimingFactor;
            }
        }
    }

    ListOfObjects toSplay;
    // All data is sent along, but only systems with the shown name are to be splayed.
    for (ZynObject* system : m_systems) {
        if (system && system->GetName() == m_systemCombo->currentText())
            toSplay.push_back(system);
    }
    // Moved before the signal, so that a directly connected receiver finds the system at its new
    // place.
    MoveShownSystem();
    emit PerformAutosplay(toSplay, m_data);

    if (apply) {
        m_applied = true;
        ui->applyBtn->setEnabled(false);
    } else {
        CloseAsDialog();
    }
}

void ZynAutoSplay::on_applyBtn_clicked()
{
    Apply(true);
}

void ZynAutoSplay::on_okBtn_clicked()
{
    Apply(false);
}

// Enables the Apply button again for the next opening. Position edits already announced are not
// taken back here.
void ZynAutoSplay::on_cancelBtn_clicked()
{
    EditStep();
    CloseAsDialog();
}

void ZynAutoSplay::onCloseBtnClicked()
{
    on_cancelBtn_clicked();
}

void ZynAutoSplay::on_autoSplayPredict_clicked()
{
    emit AutoSplayPredictBtnClicked();
}

// The flag tells closeEvent that the window's own buttons or keys asked for the close.
void ZynAutoSplay::CloseAsDialog()
{
    m_selfClose = true;
    close();
}

// Hides the window and refuses the event, so the widget lives on. A close that did not come
// through CloseAsDialog, such as one from the title bar, gets the same EditStep as Cancel. The
// flag is cleared at the end, so the next close is judged afresh.
void ZynAutoSplay::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
    if (!m_selfClose) {
        EditStep();
        m_selfClose = true;
        close();
    }
    m_selfClose = false;
}

void ZynAutoSplay::keyPressEvent(QKeyEvent* event)
{
    if (!ZynProjectManager::GetInstance()->GetActiveProject())
        return;
    // Key_Return is the main key and Key_Enter the one on the keypad. Return therefore counts only
    // without modifiers and keypad Enter only with Shift; plain keypad Enter or Shift with Return
    // does nothing.
    const bool returnKey = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    const bool shiftEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::ShiftModifier);
    if (returnKey || shiftEnter)
        Apply(false);
}

bool ZynAutoSplay::eventFilter(QObject* watched, QEvent* event)
{
    // The shortcut override before each press counts as well: the release goes
    // to the field that took the focus, so only the override rearms the flag.
    const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
        || event->type() == QEvent::ShortcutOverride;
    // The type is tested before the cast, which is valid for key events only. Shift+Tab arrives as
    // Key_Backtab and so keeps its normal way backwards.
    if (watched == ui->zRot && keyEvent && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        // A normal Tab sends the override, which sets the flag, then the press, which moves the
        // focus and clears it. A further press without an override in between only sets the flag
        // again.
        if (event->type() == QEvent::KeyPress && m_tabFlag) {
            ui->xPos->setFocus(Qt::OtherFocusReason);
            m_tabFlag = false;
        } else {
            m_tabFlag = true;
        }
        // Swallowing the event keeps Qt from moving the focus on by itself after the jump to xPos.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ZynAutoSplay::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPosition = event->pos();
        m_dragging = true;
    }
}

void ZynAutoSplay::mouseMoveEvent(QMouseEvent* event)
{
    // Moves the window by the pointer's offset from the press point: pressed at (10, 10) and now
    // at (15, 12), it shifts by (5, 2), which brings the pointer back over (10, 10).
    if (m_dragging)
        move(pos() + event->pos() - m_pressPosition);
}

void ZynAutoSplay::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}
