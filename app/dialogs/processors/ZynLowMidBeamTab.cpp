/*
 * Builds the four array rows of the low-mid table, turns edits into signals and writes the outcome
 * of the checks into each row's last field. A slot finds its row through an index property on the
 * sending widget, emits the new value and then, where a check is due, enters ValidateOutputRanges,
 * which compares the rows, applies the row rules and calls ComputeBoundaryFrequency for rows that
 * pass. Row settings live only in the widgets and are read afresh for each validation; between
 * validations only the conflict lists and the error flag carry over. Rows must be created before
 * they are connected and placed, and placed before their widths are measured.
 */
#include "dialogs/processors/ZynLowMidBeamTab.h"

#include "dialogs/processors/ZynProcessorSettingsHelpers.h"
#include "processors/model/ZynOutputControlRanges.h"
#include "ui_ZynLowMidBeamTab.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"
#include "widgets/ZynLineEdit.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>
#include <utility>

namespace {

// Each input widget stores its 0-based row under one of these names. Creation and the matching
// slot must use the same constant, or the slot cannot find its row.
const char* const kNameProperty = "ArrayNameIndex";
const char* const kStatusProperty = "BypassNum";
const char* const kControlTypeProperty = "ControlType";
const char* const kElementsPerOutProperty = "ElePerOutRowNum";
const char* const kStartProperty = "StartOnInput";
const char* const kElementsProperty = "NoOfEleRowNum";
const char* const kLocationProperty = "ElementLocRowNum";
const char* const kProductProperty = "Index";
const char* const kAngleProperty = "BeamAngle";

// These indices follow the order of the cell list in PlaceRowWidgets. Moving a column there means
// changing them and the width list in the constructor too.
constexpr int kLocationColumn = 6;
constexpr int kAssociatedColumn = 9;
constexpr int kRowHeight = 40;
// The number lists' width in their 63-pixel columns, where their entries fit.
constexpr int kNumberWidth = 55;

const QString kComboStyle
    = QStringLiteral("QComboBox::drop-down{image: url(:/Images/drop_down_arrow.png);border:0px;}");
const QString kLocationErrorStyle = QStringLiteral("QLineEdit{background:#5D0000;}");
// Stands in a new row's field until the first validation clears it for a bypassed row or replaces
// it for an enabled one.
const QString kInitialAssociatedText = QStringLiteral("Device Name-Gradie...");

// Both ends are included, so numbers(14, 16) gives 14, 15, 16; a last below first gives an empty
// list.
QStringList numbers(int first, int last)
{
    QStringList texts;
    for (int n = first; n <= last; ++n)
        texts << QString::number(n);
    return texts;
}

// The name must contain %1, which the row replaces. The entries and the preset are set before any
// slot is connected, so building a box reports no edit. The box has no parent until
// PlaceRowWidgets puts it into a cell.
ZynCustomComboBox* combo(
    const QStringList& items, const QString& current, int row, const char* property, const QString& name)
{
    auto* box = new ZynCustomComboBox;
    auto* delegate = new ZynComboBoxDelegate;
    // A view or combo box does not take ownership of its item delegate, so the box is made its
    // parent and deletes it.
    delegate->setParent(box);
    box->setItemDelegate(delegate);
    box->setStyleSheet(kComboStyle);
    box->setFixedHeight(28);
    box->addItems(items);
    box->setCurrentText(current);
    box->setProperty(property, row);
    box->setObjectName(name.arg(row));
    return box;
}

// The width of a fixed column: its designed width, or what its widest cell
// needs when that is more.
int cellsWidth(const QTableWidget* table, int column, int designed)
{
    // The cell is the frame around the widget, so its hint includes the 4-pixel margins on both
    // sides: a number list 55 wide asks for 63, just the designed width.
    int width = designed;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (const QWidget* cell = table->cellWidget(row, column))
            width = qMax(width, cell->sizeHint().width());
    }
    return width;
}

// Appends the items of `texts` the combo box lacks, in order.
void appendMissing(ZynCustomComboBox* box, const QStringList& texts)
{
    for (const QString& text : texts) {
        if (box->findText(text) < 0)
            box->addItem(text);
    }
}

// Texts that are not in the list are skipped, so a repeated call does nothing. Removing the
// current entry makes the box select a neighbour and signal it, which is why callers pass the
// texts from the highest down.
void removeItems(ZynCustomComboBox* box, const QStringList& texts)
{
    for (const QString& text : texts) {
        const int index = box->findText(text);
        if (index >= 0)
            box->removeItem(index);
    }
}

} // namespace

ZynLowMidBeamTab::ZynLowMidBeamTab(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynLowMidBeamTab)
{
    ui->setupUi(this);
    QTableWidget* table = ui->lowMidBeamTable;
    table->setAccessibleName(QStringLiteral("DeviceConfigurationTables"));
    table->horizontalHeader()->setVisible(true);
    table->setShowGrid(true);
    // With cell navigation off, Tab follows the widget order set at the end of this constructor
    // instead of stepping through the cells.
    table->setTabKeyNavigation(false);

    // The order matters: connecting after creation keeps the presets from firing slots, and
    // fitting after placing lets the table's style count in the measured widths.
    for (int row = 0; row < RowCount; ++row) {
        CreateRowWidgets(row);
        ConnectRowWidgets(row);
        PlaceRowWidgets(row);
        FitChoosers(row);
        table->setRowHeight(row, kRowHeight);
    }
    // One designed width for each column before the associated outputs, which takes the remaining
    // space. The rows must already hold their widgets, because cellsWidth widens a column to its
    // largest cell.
    const int widths[] = { 112, 90, 120, 63, 63, 63, 63, 105, 63 };
    QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < kAssociatedColumn; ++column) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        table->setColumnWidth(column, cellsWidth(table, column, widths[column]));
    }
    table->setColumnWidth(kAssociatedColumn, 174);
    header->setSectionResizeMode(kAssociatedColumn, QHeaderView::Stretch);

    m_elementSpacings = ZynLowMidAllPass::ElementSpacings();
    m_reducedLayout = false;
    m_tabToTable = false;
    ui->warningLabel->hide();
    ui->lmbcWarningLabel->hide();
    ui->errorLabel->hide();

    // Tab runs from a row's name to its beam angle and on to the next row's name. The last angle
    // box has no successor here; the event filter takes over from it.
    for (int row = 0; row < RowCount; ++row) {
        setTabOrder(m_arrayNameEdits[row], m_beamAngleSpinBoxes[row]);
        if (row + 1 < RowCount)
            setTabOrder(m_beamAngleSpinBoxes[row], m_arrayNameEdits[row + 1]);
    }
    m_beamAngleSpinBoxes[RowCount - 1]->installEventFilter(this);
}

ZynLowMidBeamTab::~ZynLowMidBeamTab()
{
    // The cells go with the window base after this object's members: a name
    // edit losing its focus then must not reach the slots any more.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // This frees only the struct of pointers. The widgets it points to are children of the window
    // and are deleted by the base class.
    delete ui;
}

// Creates the ten widgets of one row with their starting values and stores them in the member
// arrays. The visible name counts from 1 while the row property counts from 0, so row 0 shows
// "Array 1".
void ZynLowMidBeamTab::CreateRowWidgets(int row)
{
    auto* name = new QLineEdit(QStringLiteral("Array %1").arg(row + 1));
    name->setFixedSize(98, 28);
    name->setProperty(kNameProperty, row);
    name->setObjectName(QStringLiteral("arrayNames_%1").arg(row));
    m_arrayNameEdits[row] = name;

    auto* status = new ZynBypassButton(QStringLiteral("Bypassed"));
    status->setCheckable(true);
    // A new row starts bypassed, so it takes no part in conflicts and its edits start no
    // calculation until it is enabled.
    status->setChecked(false);
    status->setFixedSize(80, 28);
    status->setAccessibleName(QStringLiteral("OpEnabledButtons1"));
    status->setProperty(kStatusProperty, row);
    status->setObjectName(QStringLiteral("arrayEnabled_%1").arg(row));
    m_statusButtons[row] = status;

    m_controlTypeCombos[row] = combo({ QStringLiteral("Beam Spread"), QStringLiteral("Steer Up") },
        QStringLiteral("Beam Spread"), row, kControlTypeProperty, QStringLiteral("controlType_%1"));
    m_elementsPerOutCombos[row] = combo(numbers(ZynOutputControlRanges::BeamElementsPerOutputMinimum,
                                            ZynOutputControlRanges::BeamElementsPerOutputMaximum),
        QStringLiteral("1"), row, kElementsPerOutProperty, QStringLiteral("elementsPerOut_%1"));
    m_startOnOutputCombos[row] = combo(numbers(ZynOutputControlRanges::BeamStartOutputMinimum,
                                           ZynOutputControlRanges::BeamStartOutputMaximum),
        QStringLiteral("1"), row, kStartProperty, QStringLiteral("startOnOutput_%1"));
    m_noOfElementsCombos[row] = combo(numbers(ZynOutputControlRanges::BeamElementCountMinimum,
                                          ZynOutputControlRanges::BeamElementCountMaximum),
        QStringLiteral("12"), row, kElementsProperty, QStringLiteral("noOfElements_%1"));
    m_elementLocationCombos[row] = combo(numbers(ZynOutputControlRanges::BeamElementLocationMinimum,
                                             ZynOutputControlRanges::BeamElementLocationMaximum),
        QStringLiteral("1"), row, kLocationProperty, QStringLiteral("elementLocation_%1"));
    m_productTypeCombos[row] = combo(ZynLowMidAllPass::ProductNames(), QStringLiteral("RUNDEL"), row,
        kProductProperty, QStringLiteral("productType_%1"));

    auto* angle = new ZynDoubleSpinBox;
    angle->setRange(ZynOutputControlRanges::BeamAngleMinimum, ZynOutputControlRanges::BeamAngleMaximum);
    angle->setDecimals(2);
    angle->setSingleStep(0.1);
    angle->setValue(15.0);
    angle->setButtonSymbols(QAbstractSpinBox::NoButtons);
    angle->setAlignment(Qt::AlignCenter);
    angle->setFixedSize(50, 22);
    angle->setProperty(kAngleProperty, row);
    angle->setObjectName(QStringLiteral("beamAngle_%1").arg(row));
    m_beamAngleSpinBoxes[row] = angle;

    auto* associated = new ZynLineEdit;
    associated->setReadOnly(true);
    associated->setText(kInitialAssociatedText);
    associated->setCursorPosition(0);
    // No width of its own: it fills what the other columns leave, on a
    // narrow page too, never drawn past its cell.
    associated->setFixedHeight(28);
    associated->setObjectName(QStringLiteral("associatedOutputs_%1").arg(row));
    m_associatedOutputsEdits[row] = associated;
}

void ZynLowMidBeamTab::ConnectRowWidgets(int row)
{
    using Combo = ZynCustomComboBox;
    // The signal is chosen by its int argument, since some Qt versions overload it with a text
    // variant.
    const auto indexChanged = QOverload<int>::of(&Combo::currentIndexChanged);
    // Fires on Return or when focus leaves, not on every keystroke, and setText does not trigger
    // it.
    connect(m_arrayNameEdits[row], &QLineEdit::editingFinished, this, &ZynLowMidBeamTab::OnArrayNameChanged);
    // A click is reported but a setChecked from code is not; code that sets the button this way
    // calls ApplyArrayStatus to get the same effect. The combo and angle signals below, in
    // contrast, also fire for changes made by code.
    connect(m_statusButtons[row], &QAbstractButton::clicked, this, &ZynLowMidBeamTab::OnLowMidStatusChanged);
    connect(
        m_controlTypeCombos[row], &Combo::currentTextChanged, this, &ZynLowMidBeamTab::OnControlTypeChanged);
    connect(m_elementsPerOutCombos[row], indexChanged, this, &ZynLowMidBeamTab::OnLowMidEleChanged);
    connect(m_startOnOutputCombos[row], indexChanged, this, &ZynLowMidBeamTab::OnStartOnOutputChanged);
    connect(m_noOfElementsCombos[row], indexChanged, this, &ZynLowMidBeamTab::OnLowMidNoOfEleChanged);
    connect(m_elementLocationCombos[row], indexChanged, this, &ZynLowMidBeamTab::OnLowMidElementLocChanged);
    connect(
        m_productTypeCombos[row], &Combo::currentTextChanged, this, &ZynLowMidBeamTab::OnProductTypeChanged);
    connect(m_beamAngleSpinBoxes[row], QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &ZynLowMidBeamTab::OnBeamAngleChanged);
}

void ZynLowMidBeamTab::PlaceRowWidgets(int row)
{
    // The position in this list is the table column, so it must agree with the column constants
    // and with the width list.
    const QList<QWidget*> cells { m_arrayNameEdits[row], m_statusButtons[row], m_controlTypeCombos[row],
        m_elementsPerOutCombos[row], m_startOnOutputCombos[row], m_noOfElementsCombos[row],
        m_elementLocationCombos[row], m_productTypeCombos[row], m_beamAngleSpinBoxes[row],
        m_associatedOutputsEdits[row] };
    for (int column = 0; column < cells.size(); ++column) {
        auto* frame = new QFrame;
        auto* layout = new QHBoxLayout(frame);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->setAlignment(Qt::AlignHCenter);
        layout->addWidget(cells[column]);
        // The table takes ownership of the frame, and the frame owns the widget through its
        // layout.
        ui->lowMidBeamTable->setCellWidget(row, column, frame);
    }
}

void ZynLowMidBeamTab::FitChoosers(int row)
{
    // Placed first: the table's style sheet and font decide what they need.
    const std::pair<ZynCustomComboBox*, int> choosers[]
        = { { m_controlTypeCombos[row], 110 }, { m_elementsPerOutCombos[row], kNumberWidth },
              { m_startOnOutputCombos[row], kNumberWidth }, { m_noOfElementsCombos[row], kNumberWidth },
              { m_elementLocationCombos[row], kNumberWidth }, { m_productTypeCombos[row], 95 } };
    for (const auto& [box, designed] : choosers)
        box->setFixedWidth(qMax(designed, ZynChooserWidthForEntries(*box)));
}

// ---------------------------------------------------------------------------
// Rows

int ZynLowMidBeamTab::SenderRow(const char* property) const
{
    // Qt sets the sender only while a slot runs because of a signal. A slot called directly
    // therefore gets no row and returns without emitting or validating.
    return ZynProcessorSettingsHelpers::senderIndex(sender(), property, RowCount);
}

ZynLowMidRowValues ZynLowMidBeamTab::RowValues(int row) const
{
    ZynLowMidRowValues values;
    values.enabled = m_statusButtons[row]->isChecked();
    values.startOutput = m_startOnOutputCombos[row]->currentText().toInt();
    values.numberOfElements = m_noOfElementsCombos[row]->currentText().toInt();
    values.elementsPerOut = m_elementsPerOutCombos[row]->currentText().toInt();
    values.elementLocation = m_elementLocationCombos[row]->currentText().toInt();
    values.beamAngle = m_beamAngleSpinBoxes[row]->value();
    values.arrayName = m_arrayNameEdits[row]->text();
    values.controlType = m_controlTypeCombos[row]->currentText();
    values.productType = m_productTypeCombos[row]->currentText();
    // Must come last, since the outputs are worked out from the fields above. The
    // elements-per-output box needs a numeric entry selected: an empty text would convert to 0,
    // which this call does not accept.
    values.DeriveOutputs();
    return values;
}

// A bypassed row is left out of the overlap test and has no frequencies to report, so an edit to
// it needs no check.
void ZynLowMidBeamTab::ValidateIfEnabled(int row)
{
    if (m_statusButtons[row]->isChecked())
        ValidateOutputRanges(row, true);
}

// Shared by the button's slot and ApplyArrayStatus, so a click and a change from code have the
// same effect.
void ZynLowMidBeamTab::ApplyStatus(int row, bool checked)
{
    emit LowMidStatusChanged(row, checked);
    if (checked) {
        m_statusButtons[row]->setText(QStringLiteral("Enabled"));
    } else {
        m_statusButtons[row]->setText(QStringLiteral("Bypassed"));
        // Cleared here as well as in the validation, so a bypassed row's field empties even while
        // validation is suspended.
        m_associatedOutputsEdits[row]->setStatus(ZynLineEdit::Normal);
        m_associatedOutputsEdits[row]->clear();
    }
    // Runs for a bypassed row too, because switching it off can end a conflict that another row
    // still shows.
    ValidateOutputRanges(row, true);
}

void ZynLowMidBeamTab::ApplyArrayStatus(QAbstractButton* statusButton)
{
    const int row = ZynProcessorSettingsHelpers::senderIndex(statusButton, kStatusProperty, RowCount);
    if (row >= 0)
        ApplyStatus(row, statusButton->isChecked());
}

// An index outside the rows is ignored. The edit's signals stay blocked until the function
// returns, and no validation follows, so a conflict text quoting the old name stays until it is
// next written.
void ZynLowMidBeamTab::SetArrayNameSilently(int row, const QString& name)
{
    if (row < 0 || row >= RowCount)
        return;
    const QSignalBlocker blocker(m_arrayNameEdits[row]);
    m_arrayNameEdits[row]->setText(name);
}

// An unknown product takes the spacing of code 0, as ProductCode returns 0 for it. An index beyond
// the list would give 0 rather than fail.
float ZynLowMidBeamTab::GetElementSpacing(const QString& product) const
{
    return m_elementSpacings.value(ZynLowMidAllPass::ProductCode(product));
}

// ---------------------------------------------------------------------------
// Slots: emit first, so that the window stores the value before the
// validation's own signals reach it.

void ZynLowMidBeamTab::OnLowMidStatusChanged(bool checked)
{
    const int row = SenderRow(kStatusProperty);
    if (row >= 0)
        ApplyStatus(row, checked);
}

void ZynLowMidBeamTab::OnLowMidEleChanged(int)
{
    const int row = SenderRow(kElementsPerOutProperty);
    if (row < 0)
        return;
    // The number is read from the entry's text, so it does not depend on where the list starts.
    emit LowMidElePerOutChanged(row, m_elementsPerOutCombos[row]->currentText().toInt());
    ValidateIfEnabled(row);
}

void ZynLowMidBeamTab::OnLowMidNoOfEleChanged(int)
{
    const int row = SenderRow(kElementsProperty);
    if (row < 0)
        return;
    emit LowMidNoOfElementChanged(row, m_noOfElementsCombos[row]->currentText().toInt());
    ValidateIfEnabled(row);
}

void ZynLowMidBeamTab::OnLowMidElementLocChanged(int)
{
    const int row = SenderRow(kLocationProperty);
    if (row < 0)
        return;
    emit LowMidElementLocChanged(row, m_elementLocationCombos[row]->currentText().toInt());
    ValidateIfEnabled(row);
}

void ZynLowMidBeamTab::OnArrayNameChanged()
{
    const int row = SenderRow(kNameProperty);
    if (row >= 0)
        emit LMBC_ArrayNameChanged(row, m_arrayNameEdits[row]->text());
}

void ZynLowMidBeamTab::OnProductTypeChanged(const QString& text)
{
    const int row = SenderRow(kProductProperty);
    if (row < 0)
        return;
    emit ProductTypeChanged(row, text);
    ValidateIfEnabled(row);
}

void ZynLowMidBeamTab::OnBeamAngleChanged(float)
{
    const int row = SenderRow(kAngleProperty);
    if (row < 0)
        return;
    // The slot's argument is left unused; the value is read from the box and narrowed to float
    // once, the same way ComputeBoundaryFrequency reads it.
    emit BeamAngleChanged(row, float(m_beamAngleSpinBoxes[row]->value()));
    ValidateIfEnabled(row);
}

void ZynLowMidBeamTab::OnStartOnOutputChanged(int index)
{
    const int row = SenderRow(kStartProperty);
    if (row < 0)
        return;
    // Unlike the other number slots this one derives the value from the position: index 0 is
    // output 1. That holds only while the list starts at 1 and has no gaps.
    emit StartOnOutputChanged(row, index + 1);
    // Validates for a bypassed row as well, unlike the other edits.
    ValidateOutputRanges(row, true);
}

void ZynLowMidBeamTab::OnControlTypeChanged(const QString& text)
{
    const int row = SenderRow(kControlTypeProperty);
    if (row < 0)
        return;
    emit ControlTypeChanged(row, text);
    ValidateIfEnabled(row);
}

// ---------------------------------------------------------------------------
// Validation

void ZynLowMidBeamTab::ValidateOutputRanges(int row, bool onlyAffected)
{
    // Leaves everything as it was, including the conflict lists and the error flag, so whoever
    // lifts the suspension has to start a validation to bring the fields up to date.
    if (m_validationSuspended)
        return;
    // After an error the window has reset every output: the rows left
    // untouched would keep them reset.
    if (m_resetByError)
        onlyAffected = false;
    std::array<ZynLowMidRowValues, RowCount> rows;
    for (int r = 0; r < RowCount; ++r)
        rows[r] = RowValues(r);

    // Copied before the lists are emptied, because the skip test further down asks which rows were
    // in conflict last time.
    const std::array<QList<int>, RowCount> previousConflicts = m_rowConflicts;
    for (QList<int>& conflicts : m_rowConflicts)
        conflicts.clear();
    // Each pair is tested once and noted on both sides, so both rows show the conflict.
    for (int a = 0; a < RowCount; ++a) {
        for (int b = a + 1; b < RowCount; ++b) {
            if (!rows[a].enabled || !rows[b].enabled)
                continue;
            // Both ends belong to the range: 1 to 12 and 12 to 16 overlap at output 12, while 1 to
            // 12 and 13 to 16 do not, as 12 is below 13. The uncapped end is used.
            if (rows[a].endOutput >= rows[b].startOutput && rows[b].endOutput >= rows[a].startOutput) {
                m_rowConflicts[a] << b;
                m_rowConflicts[b] << a;
            }
        }
    }

    ui->warningLabel->hide();
    ui->lmbcWarningLabel->hide();
    ui->errorLabel->hide();
    bool anyError = false;

    for (int h = 0; h < RowCount; ++h) {
        const ZynLowMidRowValues& values = rows[h];
        ZynLineEdit* field = m_associatedOutputsEdits[h];
        // Bypassed rows are reset on every pass, even when only affected rows are asked for.
        if (!values.enabled) {
            field->setStyleSheet(QString());
            field->clear();
            field->setStatus(ZynLineEdit::Normal);
            continue;
        }
        // Only the emitted value is capped; an end of 21 is sent as 16, while the field texts
        // receive 21.
        const int shownEnd = qMin(values.endOutput, 16);
        // A conflict comes before the row's own rules. Such a row reports neither an end output
        // nor frequencies in this pass.
        if (!m_rowConflicts[h].isEmpty()) {
            QStringList names;
            for (int other : m_rowConflicts[h])
                names << rows[other].arrayName;
            anyError = true;
            field->setStyleSheet(QString());
            field->setStatus(ZynLineEdit::Error);
            field->setText(ZynLowMidAllPass::ConflictText(values.startOutput, values.endOutput, names));
            field->setCursorPosition(0);
            continue;
        }
        // Only enabled rows without a conflict get here. Skipping is possible only when the
        // previous pass found no error: editing row 2 then leaves rows 0, 1 and 3 with their texts
        // and sends no signals for them.
        if (onlyAffected && h != row && previousConflicts[h].isEmpty())
            continue;

        // A dark-red field from an earlier element-location error goes with
        // the next check of its row.
        field->setStyleSheet(QString());
        // Sent before the row's rules are checked, so a row that fails them has still reported its
        // end output.
        emit OnEndOutputChanged(shownEnd, h);

        const ZynLowMidAllPass::RuleFailure failure
            = ZynLowMidAllPass::FirstFailedRule(values, m_reducedLayout);
        if (failure.kind != ZynLowMidAllPass::RuleFailure::None) {
            anyError = true;
            if (failure.kind == ZynLowMidAllPass::RuleFailure::ElementLocation)
                field->setStyleSheet(kLocationErrorStyle);
            else
                field->setStatus(ZynLineEdit::Error);
            field->setText(failure.text);
            field->setCursorPosition(0);
            continue;
        }

        const bool gratingLobes = ZynLowMidAllPass::ExpectsGratingLobes(values);
        // Comes after the conflict and rule checks, because a valid result emits the frequencies
        // at once. On failure the call has already written the error into the field, so the branch
        // below only records it.
        const ZynBoundaryResult result = ComputeBoundaryFrequency(h);
        if (!result.valid) {
            anyError = true;
            continue;
        }
        // The label was hidden before the loop and is only ever shown inside it, so a later row
        // without the warning does not take it away.
        if (gratingLobes)
            ui->warningLabel->show();
        field->setStatus(gratingLobes ? ZynLineEdit::Warning : ZynLineEdit::Normal);
        field->setText(ZynLowMidAllPass::ValidText(
            values.startOutput, values.endOutput, result.frequency, gratingLobes));
        field->setCursorPosition(0);
    }

    // Stored before the signal, so a validation started by a receiver already sees it. The signal
    // goes out once per pass, after the valid rows have sent their frequencies. If row 0 passes
    // and row 1 fails, the next pass checks row 0 again and sends its values anew.
    m_resetByError = anyError;
    if (anyError) {
        ui->errorLabel->show();
        emit LowMidErrorOccured();
    }
}

ZynBoundaryResult ZynLowMidBeamTab::ComputeBoundaryFrequency(int row)
{
    // A row out of range gives an invalid result with frequency 0 and touches no field.
    if (row < 0 || row >= RowCount)
        return {};
    const int elements = m_noOfElementsCombos[row]->currentText().toInt();
    const float angle = float(m_beamAngleSpinBoxes[row]->value());
    const int perOut = m_elementsPerOutCombos[row]->currentText().toInt();
    const float spacing = GetElementSpacing(m_productTypeCombos[row]->currentText());
    const ZynLowMidAllPass::Outcome outcome = ZynLowMidAllPass::Compute(
        elements, angle, perOut, spacing, m_controlTypeCombos[row]->currentText());
    // Writes only the row's field. The error label, the error flag and the error signal are left
    // to ValidateOutputRanges, so a direct caller has to look at the valid flag.
    if (!outcome.result.valid) {
        ZynLineEdit* field = m_associatedOutputsEdits[row];
        field->clear();
        field->setText(outcome.error);
        field->setCursorPosition(0);
        field->setStatus(ZynLineEdit::Error);
        return outcome.result;
    }
    emit LMBCFreqChanged(outcome.frequencies, row);
    return outcome.result;
}

// ---------------------------------------------------------------------------
// Layout switch; the combos' signals stay live, so a removed or reset current
// item reports through its slot.

void ZynLowMidBeamTab::HideElementLocation()
{
    QTableWidget* table = ui->lowMidBeamTable;
    if (!table->isColumnHidden(kLocationColumn))
        table->hideColumn(kLocationColumn);
    // Resets the choosers that are now out of sight to their first entry. A row that held another
    // location reports the change through its slot.
    for (ZynCustomComboBox* box : m_elementLocationCombos)
        box->setCurrentIndex(0);
    // From the highest down, so the remaining entries keep their positions and index + 1 stays the
    // output number. A row at 16 moves to 15, 14 and then 13, and each step is emitted.
    for (ZynCustomComboBox* box : m_startOnOutputCombos)
        removeItems(box, { QStringLiteral("16"), QStringLiteral("15"), QStringLiteral("14") });
    QStringList elements = numbers(17, 32);
    // Reversed for the same reason: a row with 20 elements steps down through 19, 18 and 17 to 16,
    // and an enabled row is validated at each step.
    std::reverse(elements.begin(), elements.end());
    for (ZynCustomComboBox* box : m_noOfElementsCombos)
        removeItems(box, elements);
    m_reducedLayout = true;
}

void ZynLowMidBeamTab::ShowElementLocation()
{
    QTableWidget* table = ui->lowMidBeamTable;
    if (table->isColumnHidden(kLocationColumn))
        table->showColumn(kLocationColumn);
    // Only what the reduced layout took away: the window switches to this
    // layout on every selection of an Aldren processor.
    for (ZynCustomComboBox* box : m_startOnOutputCombos)
        appendMissing(box, numbers(14, 16));
    for (ZynCustomComboBox* box : m_noOfElementsCombos)
        appendMissing(box, numbers(17, 32));
    // The table owns the new header item and deletes the one it replaces.
    table->setHorizontalHeaderItem(
        kLocationColumn, new QTableWidgetItem(QStringLiteral("Element \nLocation")));
    table->setColumnWidth(kLocationColumn, cellsWidth(table, kLocationColumn, 65));
    m_reducedLayout = false;
}

// ---------------------------------------------------------------------------
// Keyboard: Tab on the last splay box arms the move to the table, the next
// Tab key event (its release) makes it.

bool ZynLowMidBeamTab::eventFilter(QObject* watched, QEvent* event)
{
    // Receives the events of the last beam angle box. The cast to a key event is reached only
    // after the type test. Shift+Tab arrives as a different key and passes through, so moving
    // backwards works as usual.
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease)
        || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab)
        return QMainWindow::eventFilter(watched, event);
    // The second Tab event: focus goes to the table and the flag is cleared, so the next round
    // starts unarmed.
    if (m_tabToTable) {
        ui->lowMidBeamTable->setFocus(Qt::OtherFocusReason);
        m_tabToTable = false;
        return true;
    }
    // Returning true keeps the box from handling the event, so the ordinary Tab move does not
    // happen. From the unarmed state, the press sets the flag and the release then moves the
    // focus.
    if (watched == m_beamAngleSpinBoxes[RowCount - 1]) {
        m_tabToTable = true;
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
