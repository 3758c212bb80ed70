/*
 * Shows one table row per array, with its name, status, type, size, output buttons and PELTO
 * controls, and turns the user's edits into signals. The constructor builds the rows in order, so
 * the lists of widgets are indexed by row. Each control carries its row number as a dynamic
 * property; a slot reads it back from the sender, adjusts the other widgets of that row and then
 * emits. The array type decides whether a row shows an editable size or a fixed range with PELTO
 * controls. An output belongs to at most one row, which the assignment handler enforces across
 * rows.
 */
#include "dialogs/processors/ZynArrayCorrectionTab.h"

#include "common/ZynMessageHandler.h"
#include "dialogs/processors/ZynProcessorSettingsHelpers.h"
#include "ui_ZynArrayCorrectionTab.h"
#include "widgets/ZynColoredButton.h"
#include "widgets/ZynCustomComboBox.h"
#include "widgets/ZynDoubleSpinBox.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Keys of the dynamic properties that hold a control's row. BuildRow writes them and SenderRow
// reads them in the slots, so a control and its slot must use the same key.
const char* const kNameProperty = "ArrayNameIndex";
const char* const kStatusProperty = "BypassNum";
const char* const kTypeProperty = "arrayCorrectionType";
const char* const kSizeProperty = "arrayCorrectionSize";
const char* const kSizeLabelProperty = "arrayCorrectionLabelSize";
const char* const kPeltoStatusProperty = "PELTO_ArrayCorrectionStatus";
const char* const kPeltoLowProperty = "PELTO_ArrayCorrectionLowSize";
const char* const kPeltoLowMidProperty = "PELTO_ArrayCorrectionLowMidSize";

// Must match the place of the PELTO cell in the table; the width list in the constructor has its
// entry at this same index.
constexpr int kPeltoColumn = 5;

const QString kTypeStyle = QStringLiteral(
    "QComboBox{background:#6a6a6a;color:#dedede;padding-left:10px;border: 1px solid #404040;font-size:11px;}"
    "QComboBox::drop-down{image: url(:/Images/drop_down_arrow.png);border:0px;}"
    "QComboBox QAbstractItemView{background-color: #404040;selection-background-color: #5a85d6;width:5px;}"
    "QListView{color: #dedede;}");

const QString kPeltoQuestion = QStringLiteral(
    "Are you sure you want to enable PELTO Mid Shaping? \n This will cause the Clarivex controls for each \n "
    "channel in this array group to be overwritten");

// A cell frame with its horizontal layout (the frame's first child).
QHBoxLayout* cellLayout(QTableWidget* table, int row, int column, Qt::Alignment alignment = Qt::AlignHCenter)
{
    // The frame is created before its layout, and the layout before any control, so the layout is
    // child 0 of the frame. SetHighOutputAssignmentsVisible counts on this order.
    auto* frame = new QFrame(table);
    frame->setStyleSheet(QStringLiteral("background:transparent;"));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(alignment);
    // The table takes ownership of the frame and, through it, of the controls placed in the cell.
    table->setCellWidget(row, column, frame);
    return layout;
}

// Makes a small number box without arrows. Decimals and range are set before the value because the
// box rounds and clamps a value to whatever holds at that moment; its default range starts at 0
// and would refuse a negative value.
ZynDoubleSpinBox* valueBox(QWidget* parent, int decimals, double minimum, double maximum, double value)
{
    auto* box = new ZynDoubleSpinBox(parent);
    box->setFixedSize(45, 22);
    box->setDecimals(decimals);
    box->setRange(minimum, maximum);
    box->setValue(value);
    box->setAlignment(Qt::AlignCenter);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

} // namespace

// Output assignments start at -1, meaning that no row holds the output. The rows are built only
// after the row count is set and the button groups exist, and the tab order only after all editors
// exist.
ZynArrayCorrectionTab::ZynArrayCorrectionTab(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynArrayCorrectionTab)
    , m_outputAssignments(OutputCount, -1)
    , m_checkedAssignmentButtons(OutputCount, nullptr)
    , m_assignmentButtons(OutputCount, nullptr)
{
    ui->setupUi(this);
    QTableWidget* table = ui->arrayCorrectionTableWidget;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setShowGrid(true);
    table->setRowCount(RowCount);
    QHeaderView* header = table->horizontalHeader();
    // Column 4, the outputs, stretches over the space left, so its 0 is a placeholder that is
    // never applied.
    const int widths[] = { 80, 80, 110, 50, 0, 200 };
    for (int column = 0; column < 6; ++column) {
        header->setSectionResizeMode(column, column == 4 ? QHeaderView::Stretch : QHeaderView::Fixed);
        if (column != 4)
            table->setColumnWidth(column, widths[column]);
    }
    // No row starts with a PELTO type, so the column stays hidden until Set_PELTO_ControlsVisible
    // needs it.
    table->hideColumn(kPeltoColumn);

    // One group per output, running down all rows. It is not exclusive, because an exclusive group
    // would not let the user click a checked button off again; AssignmentClicked keeps the single
    // choice itself. BuildRow indexes these groups, so they must be filled first.
    for (int output = 0; output < OutputCount; ++output) {
        auto* group = new QButtonGroup(this);
        group->setExclusive(false);
        m_outputGroups << group;
    }
    for (int row = 0; row < RowCount; ++row)
        BuildRow(row);

    // Tab goes from a row's name to its size and on to the name in the next row, passing over the
    // other controls in this chain.
    for (int row = 0; row < RowCount; ++row) {
        setTabOrder(m_nameEdits[row], m_sizeBoxes[row]);
        if (row + 1 < RowCount)
            setTabOrder(m_sizeBoxes[row], m_nameEdits[row + 1]);
    }
    // Tab on the last editor is handled in eventFilter. Both the last name and the last size are
    // watched, since either can be the end of the chain, depending on whether the size column is
    // hidden.
    m_nameEdits.last()->installEventFilter(this);
    m_sizeBoxes.last()->installEventFilter(this);
    // Otherwise the table would use Tab to move between its cells instead of leaving it to the tab
    // order set above.
    table->setTabKeyNavigation(false);
}

ZynArrayCorrectionTab::~ZynArrayCorrectionTab()
{
    // The cells go with the window base, after this object's members: a name
    // edit losing its focus then must not reach the slots any more.
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
    // Frees only the generated structure of pointers; the widgets themselves belong to the
    // window's object tree.
    delete ui;
}

// Builds the six cells of one row and appends its controls to the lists. It must run once per row
// in rising order, because a control's place in its list is taken as its row. Initial values are
// set before the signals are connected, so building a row emits nothing to the outside.
void ZynArrayCorrectionTab::BuildRow(int row)
{
    QTableWidget* table = ui->arrayCorrectionTableWidget;

    QHBoxLayout* nameCell = cellLayout(table, row, 0);
    auto* name = new QLineEdit(tr("Array %1").arg(row + 1), nameCell->parentWidget());
    name->setStyleSheet(QStringLiteral("QLineEdit{background:#222222;}"));
    name->setFixedSize(70, 20);
    name->setEnabled(true);
    name->setProperty(kNameProperty, row);
    nameCell->addWidget(name);
    connect(name, &QLineEdit::editingFinished, this, &ZynArrayCorrectionTab::OnArrayNameChanged);
    m_nameEdits << name;

    QHBoxLayout* statusCell = cellLayout(table, row, 1);
    auto* status = new ZynBypassButton(statusCell->parentWidget());
    status->setCheckable(true);
    status->setFixedSize(70, 28);
    status->setChecked(true);
    status->setText(QStringLiteral("Enabled"));
    status->setProperty(kStatusProperty, row);
    statusCell->addWidget(status);
    connect(status, &QPushButton::clicked, this, &ZynArrayCorrectionTab::OnArrayCorrectionStatusClicked);
    m_statusButtons << status;

    QHBoxLayout* typeCell = cellLayout(table, row, 2);
    auto* type = new ZynCustomComboBox(typeCell->parentWidget());
    // The first item becomes the current text as it is added. The connection comes later, so this
    // does not run the type slot while the row's other widgets do not exist yet. PeltoRange
    // compares with these texts, so a changed PELTO entry must be changed there too.
    for (const char* text :
        { "ZYK", "ZYM", "GARVEN", "ZYN", "VERRO", "SORREL", "PELTO (2-5)", "PELTO (4-9)", "PELTO (8-12)" })
        type->addItem(QIcon(), QString::fromLatin1(text));
    type->setMinimumWidth(100);
    type->setFixedHeight(28);
    type->setStyleSheet(kTypeStyle);
    type->setProperty(kTypeProperty, row);
    typeCell->addWidget(type);
    connect(type, &QComboBox::currentTextChanged, this, &ZynArrayCorrectionTab::OnArrayCorrectionTypeChanged);
    m_typeCombos << type;

    QHBoxLayout* sizeCell = cellLayout(table, row, 3);
    ZynDoubleSpinBox* size = valueBox(sizeCell->parentWidget(), 0, 1, 24, 1);
    size->setProperty(kSizeProperty, row);
    // Shares the cell with the size box. One of the two is shown at a time: the box for an
    // editable size, the label for the fixed range of a PELTO type.
    auto* sizeLabel = new QLabel(sizeCell->parentWidget());
    sizeLabel->setFixedSize(45, 28);
    sizeLabel->setAlignment(Qt::AlignCenter);
    sizeLabel->setStyleSheet(
        QStringLiteral("background-color:#222222;color:#dedede;border:1px solid #000000;"));
    sizeLabel->setProperty(kSizeLabelProperty, row);
    sizeLabel->hide();
    sizeCell->addWidget(size);
    sizeCell->addWidget(sizeLabel);
    connect(
        size, &QAbstractSpinBox::editingFinished, this, &ZynArrayCorrectionTab::OnArrayCorrectionSizeChanged);
    m_sizeBoxes << size;
    m_sizeLabels << sizeLabel;

    QHBoxLayout* outputsCell = cellLayout(table, row, 4);
    outputsCell->setSpacing(5);
    outputsCell->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));
    for (int k = 1; k <= OutputCount; ++k) {
        auto* button = new QPushButton(QString::number(k), outputsCell->parentWidget());
        button->setCheckable(true);
        button->setFixedSize(20, 20);
        // The key includes the output number, so output 3 stores the row under
        // "arrayCorrectionOutputAssignment3". AssignmentClicked builds the same key from its k.
        button->setProperty(QByteArray("arrayCorrectionOutputAssignment" + QByteArray::number(k)), row);
        m_outputGroups[k - 1]->addButton(button);
        outputsCell->addWidget(button);
        // The slot of output k, by its name.
        const QByteArray slot = QByteArray::number(QSLOT_CODE) + "OnArrayCorrectionAssignment"
            + QByteArray::number(k) + "Clicked(bool)";
        // The slot is looked up by its text at run time, for k = 3
        // "OnArrayCorrectionAssignment3Clicked(bool)". A renamed slot would still compile but no
        // longer connect.
        connect(button, SIGNAL(clicked(bool)), this, slot.constData());
        m_assignmentButtons[k - 1] = button;
    }
    outputsCell->addSpacerItem(new QSpacerItem(50, 10, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed));

    QHBoxLayout* peltoCell = cellLayout(table, row, kPeltoColumn, Qt::AlignLeft);
    peltoCell->addSpacerItem(new QSpacerItem(10, 10, QSizePolicy::Fixed, QSizePolicy::Fixed));
    auto* pelto = new ZynBypassButton(peltoCell->parentWidget());
    // Stays uncheckable until a PELTO type is chosen and the row's own status is enabled;
    // Reset_PELTO_ArrayStatus and the status slot switch this.
    pelto->setCheckable(false);
    pelto->setChecked(false);
    pelto->setFixedSize(70, 28);
    pelto->setText(QStringLiteral("Bypassed"));
    pelto->setProperty(kPeltoStatusProperty, row);
    pelto->hide();
    connect(
        pelto, &QPushButton::clicked, this, &ZynArrayCorrectionTab::On_PELTO_ArrayCorrectionStatusClicked);
    peltoCell->addWidget(pelto);
    m_peltoStatusButtons << pelto;
    // The first pass makes the low box and the second the low-mid box, each with its own key, slot
    // and list. Both start disabled and hidden, like the rest of the PELTO cell.
    for (const bool lowMid : { false, true }) {
        ZynDoubleSpinBox* box = valueBox(peltoCell->parentWidget(), 2, -15, 15, 0);
        box->setSingleStep(0.1);
        box->setEnabled(false);
        box->hide();
        box->setProperty(lowMid ? kPeltoLowMidProperty : kPeltoLowProperty, row);
        peltoCell->addWidget(box);
        connect(box, &QAbstractSpinBox::editingFinished, this,
            lowMid ? &ZynArrayCorrectionTab::On_PELTO_LowMidSizeChanged
                   : &ZynArrayCorrectionTab::On_PELTO_LowSizeChanged);
        (lowMid ? m_peltoLowMidBoxes : m_peltoLowBoxes) << box;
    }
}

// Gives the text for the size label, and an empty string for any other type. Callers use the empty
// result as the test for "not a PELTO type".
QString ZynArrayCorrectionTab::PeltoRange(const QString& type)
{
    if (type == QLatin1String("PELTO (2-5)"))
        return QStringLiteral("2-5");
    if (type == QLatin1String("PELTO (4-9)"))
        return QStringLiteral("4-9");
    if (type == QLatin1String("PELTO (8-12)"))
        return QStringLiteral("8-12");
    return QString();
}

// Works only inside a slot called by a signal, since it depends on sender(). Callers treat a
// negative result as no valid row and return without emitting.
int ZynArrayCorrectionTab::SenderRow(const char* property) const
{
    return ZynProcessorSettingsHelpers::senderIndex(sender(), property, RowCount);
}

// For a name set by code. It does not emit ACT_ArrayNameChanged, so the caller gets no echo of its
// own change; a row out of range is ignored.
void ZynArrayCorrectionTab::SetArrayName(int row, const QString& name)
{
    if (row < 0 || row >= RowCount)
        return;
    const QSignalBlocker blocker(m_nameEdits[row]);
    m_nameEdits[row]->setText(name);
}

// Shows or hides outputs 9 to 16 in every row. It changes visibility alone: a hidden button keeps
// its checked state and its assignment.
void ZynArrayCorrectionTab::SetHighOutputAssignmentsVisible(bool visible)
{
    for (int row = 0; row < RowCount; ++row) {
        const QWidget* frame = ui->arrayCorrectionTableWidget->cellWidget(row, 4);
        if (!frame)
            continue;
        const QObjectList children = frame->children();
        // Child 0 is the layout and spacers are not child objects, so child n is the button of
        // output n. Adding another widget or object to the frame ahead of the buttons would shift
        // these numbers.
        for (int child = 9; child <= 16 && child < children.size(); ++child) {
            if (auto* button = qobject_cast<QPushButton*>(children.at(child)))
                button->setVisible(visible);
        }
    }
}

bool ZynArrayCorrectionTab::AnyPeltoControlsShown() const
{
    // Asks isHidden rather than isVisible, because isVisible is also false when the tab or the
    // column itself is not shown, although the row wants its controls.
    for (const ZynBypassButton* button : m_peltoStatusButtons) {
        if (!button->isHidden())
            return true;
    }
    return false;
}

// The column stays as long as one row still needs it: with rows 1 and 3 on PELTO types, changing
// row 1 keeps it, and changing row 3 as well hides it.
void ZynArrayCorrectionTab::Update_PELTO_ColumnVisibility()
{
    ui->arrayCorrectionTableWidget->setColumnHidden(kPeltoColumn, !AnyPeltoControlsShown());
}

// Showing the controls also brings back the column, but hiding them leaves it alone, since other
// rows may use it. A caller that hides calls Update_PELTO_ColumnVisibility afterwards.
void ZynArrayCorrectionTab::Set_PELTO_ControlsVisible(int row, bool visible)
{
    if (row < 0 || row >= RowCount)
        return;
    if (visible && ui->arrayCorrectionTableWidget->isColumnHidden(kPeltoColumn))
        ui->arrayCorrectionTableWidget->showColumn(kPeltoColumn);
    m_peltoStatusButtons[row]->setVisible(visible);
    m_peltoLowBoxes[row]->setVisible(visible);
    m_peltoLowMidBoxes[row]->setVisible(visible);
}

// Switches the row's PELTO status off and reports it, even when it was off already. It runs when
// the array is bypassed, a PELTO type is chosen or an output button is clicked, so enabling it
// again goes through the question once more.
void ZynArrayCorrectionTab::Reset_PELTO_ArrayStatus(int row)
{
    if (row < 0 || row >= RowCount)
        return;
    ZynBypassButton* button = m_peltoStatusButtons[row];
    {
        const QSignalBlocker blocker(button);
        button->setChecked(false);
        button->setText(QStringLiteral("Bypassed"));
        // The button can be switched on only while the array itself is enabled. In the status slot
        // the clicked button already has its new state, so this reads the value just chosen.
        button->setCheckable(m_statusButtons[row]->isChecked());
    }
    emit PELTO_ArrayStatusChanged(row, false);
}

void ZynArrayCorrectionTab::OnArrayNameChanged()
{
    const int row = SenderRow(kNameProperty);
    if (row < 0)
        return;
    QLineEdit* edit = m_nameEdits[row];
    // The trimmed text goes back into the field so that it matches the emitted name. A field with
    // nothing but spaces is emitted as an empty name.
    edit->setText(edit->text().trimmed());
    emit ACT_ArrayNameChanged(row, edit->text());
}

// Bypassing an array also drops its PELTO status, and that signal goes out before
// arrayStatusChanged. Enabling it again only unlocks the PELTO controls; the PELTO status stays
// off until the user switches it on.
void ZynArrayCorrectionTab::OnArrayCorrectionStatusClicked(bool checked)
{
    const int row = SenderRow(kStatusProperty);
    if (row < 0)
        return;
    if (checked) {
        m_statusButtons[row]->setText(QStringLiteral("Enabled"));
    } else {
        m_statusButtons[row]->setText(QStringLiteral("Bypassed"));
        Reset_PELTO_ArrayStatus(row);
    }
    m_peltoStatusButtons[row]->setCheckable(checked);
    m_peltoLowBoxes[row]->setEnabled(checked);
    m_peltoLowMidBoxes[row]->setEnabled(checked);
    emit arrayStatusChanged(row, checked);
}

// Switches the row between its two layouts. A PELTO type, also when changed from another PELTO
// type, starts with status off and both values at 0. "PELTO (4-9)", for example, replaces the size
// box by the label "4-9". ArrayTypeChanged goes out last, when the row's widgets are already up to
// date.
void ZynArrayCorrectionTab::OnArrayCorrectionTypeChanged(const QString& type)
{
    const int row = SenderRow(kTypeProperty);
    if (row < 0)
        return;
    const QString range = PeltoRange(type);
    if (!range.isEmpty()) {
        Set_PELTO_ControlsVisible(row, true);
        Reset_PELTO_ArrayStatus(row);
        m_sizeBoxes[row]->hide();
        m_sizeLabels[row]->show();
        const bool enabled = m_statusButtons[row]->isChecked();
        for (ZynDoubleSpinBox* box : { m_peltoLowBoxes[row], m_peltoLowMidBoxes[row] }) {
            // The zeros are set silently; neither of the two PELTO size signals is emitted for
            // them.
            const QSignalBlocker blocker(box);
            box->setValue(0);
            box->setEnabled(enabled);
        }
        m_sizeLabels[row]->setText(range);
    } else {
        m_sizeBoxes[row]->show();
        m_sizeLabels[row]->hide();
        Set_PELTO_ControlsVisible(row, false);
        // Must follow the hiding of this row's controls, as it looks at what the rows still show.
        Update_PELTO_ColumnVisibility();
    }
    emit ArrayTypeChanged(type, row);
}

void ZynArrayCorrectionTab::OnArrayCorrectionSizeChanged()
{
    const int row = SenderRow(kSizeProperty);
    // The box has no decimals and a range of 1 to 24, so the cast loses nothing. The value comes
    // first and the row second, unlike in arrayStatusChanged; both are int here, so swapped
    // arguments would compile unnoticed.
    if (row >= 0)
        emit arraySizeChanged(int(m_sizeBoxes[row]->value()), row);
}

// Switching on overwrites channel settings, so it needs a confirmed question; switching off is
// reported at once. While the button is not checkable a click arrives with false and takes the
// second path.
void ZynArrayCorrectionTab::On_PELTO_ArrayCorrectionStatusClicked(bool checked)
{
    const int row = SenderRow(kPeltoStatusProperty);
    if (row < 0)
        return;
    ZynBypassButton* button = m_peltoStatusButtons[row];
    if (checked) {
        ZynMessageHandler* messages = ZynMessageHandler::instance();
        messages->ShowMessage(ZYN_MESSAGE_QUESTION, kPeltoQuestion, QString(), -1);
        if (messages->GetReply() != ZYN_RESPONSE_YES) {
            // The click has already checked the button, so any reply but yes must take that back.
            // The text still reads "Bypassed" and nothing has been emitted, so no more needs
            // undoing.
            const QSignalBlocker blocker(button);
            button->setChecked(false);
            return;
        }
        button->setText(QStringLiteral("Enabled"));
        emit PELTO_ArrayStatusChanged(row, true);
        return;
    }
    button->setText(QStringLiteral("Bypassed"));
    emit PELTO_ArrayStatusChanged(row, false);
}

void ZynArrayCorrectionTab::On_PELTO_LowSizeChanged()
{
    const int row = SenderRow(kPeltoLowProperty);
    if (row >= 0)
        emit PELTO_arrayLowSizeChanged(float(m_peltoLowBoxes[row]->value()), row);
}

void ZynArrayCorrectionTab::On_PELTO_LowMidSizeChanged()
{
    const int row = SenderRow(kPeltoLowMidProperty);
    if (row >= 0)
        emit PELTO_arrayLowMidSizeChanged(float(m_peltoLowMidBoxes[row]->value()), row);
}

// Gives output k (1 to 16) to the clicked row or takes it away. If row 0 holds output 3 and row 2
// is clicked, the stored assignment becomes 2, the button in row 0 is unchecked, and the signals
// are (0, 2, false) and then (2, 2, true): rows and outputs count from 0 there, and the release
// comes before the new assignment.
void ZynArrayCorrectionTab::AssignmentClicked(int k, bool checked)
{
    const int row
        = SenderRow(QByteArray("arrayCorrectionOutputAssignment" + QByteArray::number(k)).constData());
    if (row < 0)
        return;
    auto* button = qobject_cast<QPushButton*>(sender());
    const int output = k - 1;
    Reset_PELTO_ArrayStatus(row);
    m_outputAssignments[output] = checked ? row : -1;
    QPushButton* previous = m_checkedAssignmentButtons[output];
    if (previous && previous != button) {
        // setChecked does not emit clicked, so the other row's slot does not run and its release
        // has to be emitted here.
        previous->setChecked(false);
        const int previousRow
            = previous->property(QByteArray("arrayCorrectionOutputAssignment" + QByteArray::number(k)))
                  .toInt();
        emit arrayAssignmentChanged(previousRow, output, false);
    }
    emit arrayAssignmentChanged(row, output, checked);
    m_checkedAssignmentButtons[output] = button;
}

// clang-format off
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment1Clicked(bool checked) { AssignmentClicked(1, checked); }
// The sixteen slots differ only in the output number they pass on. BuildRow connects them by name,
// so no direct reference to them appears in the code.
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment2Clicked(bool checked) { AssignmentClicked(2, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment3Clicked(bool checked) { AssignmentClicked(3, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment4Clicked(bool checked) { AssignmentClicked(4, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment5Clicked(bool checked) { AssignmentClicked(5, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment6Clicked(bool checked) { AssignmentClicked(6, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment7Clicked(bool checked) { AssignmentClicked(7, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment8Clicked(bool checked) { AssignmentClicked(8, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment9Clicked(bool checked) { AssignmentClicked(9, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment10Clicked(bool checked) { AssignmentClicked(10, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment11Clicked(bool checked) { AssignmentClicked(11, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment12Clicked(bool checked) { AssignmentClicked(12, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment13Clicked(bool checked) { AssignmentClicked(13, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment14Clicked(bool checked) { AssignmentClicked(14, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment15Clicked(bool checked) { AssignmentClicked(15, checked); }
void ZynArrayCorrectionTab::OnArrayCorrectionAssignment16Clicked(bool checked) { AssignmentClicked(16, checked); }
// clang-format on

bool ZynArrayCorrectionTab::eventFilter(QObject* watched, QEvent* event)
{
    // Takes Tab away from the last editor and gives the focus to the table. Shift+Tab arrives as a
    // different key, Key_Backtab, and passes through untouched.
    const QEvent::Type type = event->type();
    const bool keyEvent
        = type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    // The event type is tested first, because the cast to QKeyEvent is valid only for key events.
    if (!keyEvent || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab)
        return QMainWindow::eventFilter(watched, event);
    // One press of Tab reaches the editor as more than one event, such as ShortcutOverride
    // followed by KeyPress. The first is swallowed and remembered below; the next one lands here,
    // moves the focus and clears the flag for the following press.
    if (m_tabPending) {
        ui->arrayCorrectionTableWidget->setFocus(Qt::OtherFocusReason);
        m_tabPending = false;
        return true;
    }
    // With the size column hidden the chain ends at the last name, otherwise at the last size box.
    // Tab on the other watched editor keeps its normal effect.
    const QObject* last = m_sizeColumnHidden ? static_cast<QObject*>(m_nameEdits.last())
                                             : static_cast<QObject*>(m_sizeBoxes.last());
    if (watched == last) {
        m_tabPending = true;
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
