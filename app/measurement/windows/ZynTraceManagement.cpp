/*
 * Fills a two-column table with the stored traces of a project and turns check marks and typed
 * names into deletions and renames. listedNames keeps the names known to the stored-trace file
 * while the cells hold what the user has typed, so the difference between the two is the set of
 * pending renames. Deletion acts at once, renaming waits for OK. Both go to
 * ZynMeasurementViewerXMLParser first, and the project is marked modified and the signal emitted
 * after it succeeds. Row i of the table, entry i of listedNames and rowCount have to change
 * together.
 */
#include "measurement/windows/ZynTraceManagement.h"

#include "common/ZynMessageHandler.h"
#include "io/project/ZynMeasurementViewerXMLParser.h"
#include "model/project/ZynProject.h"
#include "ui_ZynTraceManagement.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableWidgetItem>

namespace {

// The ":/Images/" paths are resolved in Qt's resource system. The window's test compares the
// beginning of this text and the item border rule literally, double blanks included.
const QString kTableStyle = QStringLiteral(
    "QTableWidget::indicator:unchecked {image: url(:/Images/check_box_without_tick.png);}"
    "QTableWidget::indicator:checked {image: url(:/Images/Checkbox-selected.png);}"
    "QTableWidget::item{padding-left:10px;border-bottom:1px solid  #222222;border-right:1px solid  #222222;}"
    "QScrollBar:vertical{border-left: 1px solid #222222;background:#404040; width: 7px; height: 20px;margin: "
    "0px;}"
    "QScrollBar::handle:vertical {background: #9a9a9a;min-height: 20px;width: 1px;}"
    "QScrollBar::sub-line:vertical {border-left: 1px solid #222222;background: #404040;height: "
    "27px;subcontrol-position: top;subcontrol-origin: margin;}"
    "QScrollBar::add-line:vertical {border-left: 1px solid #222222;background: #404040;height: "
    "20px;subcontrol-position: bottom;subcontrol-origin: bottom;}"
    "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical {border: none;width: 0px;height: "
    "0px;background: #222222; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}");

const QString kFileError = QStringLiteral("The stored-trace file could not be written.");

void ShowMessage(ZynMessageType type, const QString& text)
{
    ZynMessageHandler::instance()->ShowMessage(type, text, QString(), -1);
}

// A name the table offers itself, which no stored trace may take.
bool IsReservedName(const QString& name)
{
    // The same two texts are LiveTraceText and SelectTraceText in ZynTraceModel, so a change there
    // has to be repeated here. The comparison is exact: "live trace" passes.
    return name == QLatin1String("Live Trace") || name == QLatin1String("Select Trace");
}

} // namespace

ZynTraceManagement::ZynTraceManagement(ZynProject* project, QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynTraceManagement)
    , project(project)
{
    ui->setupUi(this);
    // Qt::CustomizeWindowHint switches off the default title bar hints, so the bar gets just the
    // title and the close button named here, with no minimise button.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);

    QTableWidget* table = ui->TraceTable;
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(30);
    // With no edit triggers the view opens no editor by itself. A name is edited through
    // editItem() in the double-click slot, which still needs the item's editable flag.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    // The columns have to exist before their header sections can be given a resize mode.
    table->setColumnCount(2);
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
    table->setColumnWidth(0, 40);
    table->setColumnWidth(1, 359);
    ui->okButton->setFocus();
    // The focused button receives key events before the window does, so the filter passes Return
    // and Enter on to keyPressEvent().
    ui->okButton->installEventFilter(this);

    ListStoredTraces();
}

ZynTraceManagement::~ZynTraceManagement()
{
    delete ui;
}

void ZynTraceManagement::ListStoredTraces()
{
    listedNames.clear();
    rowCount = 0;
    if (!project)
        return;
    QTableWidget* table = ui->TraceTable;
    // Filling the table is no edit.
    const QSignalBlocker blocker(table);
    for (const QString& name : ZynMeasurementViewerXMLParser::GetInstance()->GetStoredTraceList(project)) {
        listedNames << name;
        const int row = table->rowCount();
        table->setRowCount(row + 1);
        auto* check = new QTableWidgetItem();
        // These flags leave out ItemIsEditable, so a double click cannot open a text editor on the
        // check box column.
        check->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        check->setCheckState(Qt::Unchecked);
        table->setItem(row, 0, check);
        auto* text = new QTableWidgetItem(name);
        text->setFlags(Qt::ItemIsEditable | Qt::ItemIsEnabled);
        table->setItem(row, 1, text);
        table->setStyleSheet(kTableStyle);
        ++rowCount;
    }
}

void ZynTraceManagement::on_closeWindow_clicked()
{
    close();
}

void ZynTraceManagement::on_TraceTable_itemDoubleClicked(QTableWidgetItem* item)
{
    // Column 0 is left out because its cells hold a check mark and no text.
    if (item && item->column() == 1 && item->row() < rowCount)
        ui->TraceTable->editItem(item);
}

// Checks a name as soon as its cell changes, whether through the editor or setText(). Blanks at
// both ends are dropped, so " X " becomes "X". An empty, reserved or already shown name falls back
// to the listed name, not to an earlier accepted edit: C edited to Y and then to a taken X shows C
// again. Nothing is written here; on_okButton_clicked() collects the result.
void ZynTraceManagement::on_TraceTable_itemChanged(QTableWidgetItem* item)
{
    if (!item || item->column() != 1 || item->row() >= listedNames.size())
        return;
    QTableWidget* table = ui->TraceTable;
    const QString listed = listedNames.at(item->row());
    const QString typed = item->text().trimmed();
    QString accepted = typed;
    if (typed.isEmpty()) {
        accepted = listed;
    } else if (IsReservedName(typed)) {
        ShowMessage(ZYN_MESSAGE_WARNING, QStringLiteral("Trace name '%1' is reserved").arg(typed));
        accepted = listed;
    } else {
        // Compares with the names shown now, not with listedNames, so a name given up by one row
        // is free for another: once C has become Q, A may become C. The row itself is skipped,
        // since it already shows the typed text.
        for (int row = 0; row < table->rowCount(); ++row) {
            const QTableWidgetItem* other = table->item(row, 1);
            if (row != item->row() && other && other->text() == typed) {
                ShowMessage(
                    ZYN_MESSAGE_WARNING, QStringLiteral("Trace name '%1' is already exists").arg(typed));
                accepted = listed;
                break;
            }
        }
    }
    if (item->text() != accepted) {
        // setText() would emit itemChanged and enter this slot again.
        const QSignalBlocker blocker(table);
        item->setText(accepted);
    }
}

void ZynTraceManagement::on_checkBox_clicked(bool checked)
{
    for (int row = 0; row < rowCount; ++row) {
        // Each changed check mark emits itemChanged too; that slot ignores it because the item is
        // in column 0.
        if (QTableWidgetItem* check = ui->TraceTable->item(row, 0))
            check->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

void ZynTraceManagement::on_deleteButton_clicked()
{
    QTableWidget* table = ui->TraceTable;
    QStringList names;
    QList<int> rows;
    // Going from the last row up puts the higher indices first in rows, so the removals below do
    // not shift a row still to be removed. With rows 0 and 2 checked, rows is {2, 0}.
    for (int row = rowCount - 1; row >= 0; --row) {
        const QTableWidgetItem* check = table->item(row, 0);
        if (check && check->checkState() == Qt::Checked) {
            // Takes the listed name because the file does not know an edit that has not been
            // applied.
            names << listedNames.at(row);
            rows << row;
        }
    }
    // A stored trace cannot be computed again: the user confirms first.
    if (!names.isEmpty()) {
        ZynMessageHandler* messages = ZynMessageHandler::instance();
        messages->ShowMessage(ZYN_MESSAGE_QUESTION,
            names.size() == 1
                ? QStringLiteral("Are you sure you want to delete the stored trace '%1'?").arg(names.first())
                : QStringLiteral("Are you sure you want to delete the %1 selected stored traces?")
                      .arg(names.size()),
            QStringLiteral("Delete Trace"), -1);
        if (messages->GetReply() != ZYN_RESPONSE_YES)
            return;
    }
    // The file first: a deletion it did not take changes nothing here.
    if (!ZynMeasurementViewerXMLParser::GetInstance()->DeleteTraces(project, names)) {
        ShowMessage(ZYN_MESSAGE_ERROR, kFileError);
        return;
    }
    for (const int row : qAsConst(rows)) {
        listedNames.removeAt(row);
        table->removeRow(row);
        --rowCount;
    }
    if (project)
        project->SetModified(true);
    emit DeleteTraces(names);
}

void ZynTraceManagement::on_okButton_clicked()
{
    // Maps listed name to shown name for the changed rows and passes them on in one call, so
    // chains such as A to C, B to A and C to Q need no particular order.
    QMap<QString, QString> renames;
    for (int row = 0; row < rowCount; ++row) {
        const QTableWidgetItem* text = ui->TraceTable->item(row, 1);
        if (text && text->text() != listedNames.at(row))
            renames.insert(listedNames.at(row), text->text());
    }
    if (!renames.isEmpty()) {
        // The viewer follows only what the file took.
        if (ZynMeasurementViewerXMLParser::GetInstance()->RenameTraces(project, renames)) {
            emit RenameMVStoreTraces(renames);
            if (project)
                project->SetModified(true);
        } else {
            ShowMessage(ZYN_MESSAGE_ERROR, kFileError);
        }
    }
    // Closes after a failed write as well; the typed names are then dropped.
    close();
}

void ZynTraceManagement::keyPressEvent(QKeyEvent* event)
{
    // Keypad keys carry KeypadModifier, which is masked out so that it does not count as a held
    // modifier. Return applies the names only without modifiers, so Shift+Return goes to the base
    // class; Enter applies them with any modifier.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return && modifiers == Qt::NoModifier) || event->key() == Qt::Key_Enter) {
        on_okButton_clicked();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool ZynTraceManagement::eventFilter(QObject* watched, QEvent* event)
{
    if (QKeyEvent* key = ZynDefaultButtonKey(watched, event, ui->okButton)) {
        keyPressEvent(key);
        // Returning true keeps the key from the button, which could otherwise act on it a second
        // time.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ZynTraceManagement::mousePressEvent(QMouseEvent* event)
{
    dragger.MousePress(event);
}

void ZynTraceManagement::mouseReleaseEvent(QMouseEvent* event)
{
    dragger.MouseRelease(event);
}

void ZynTraceManagement::mouseMoveEvent(QMouseEvent* event)
{
    dragger.MouseMove(this, event);
}
