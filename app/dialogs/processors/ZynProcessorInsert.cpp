/*
 * Lets the user pick a type and a name and emits the pair. The proposed name joins the type's text
 * to a counter kept in the active project, so a change of type or a call of AdvanceProposedName()
 * replaces what stands in the name field. The closing flag tells closeEvent() that a button has
 * already settled the outcome, and closeEvent() clears it again for the next showing.
 */
#include "dialogs/processors/ZynProcessorInsert.h"

#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "processors/model/ZynProcessorTypes.h"
#include "ui_ZynProcessorInsert.h"
#include "widgets/ZynCustomComboBox.h"

#include <QCloseEvent>
#include <QKeyEvent>

namespace {

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

// Return without modifiers, or Enter with the keypad modifier only.
bool isInsertKey(const QKeyEvent* event)
{
    // Qt reports the main Return key and the keypad's Enter as different keys, the latter with
    // KeypadModifier; Shift+Return matches neither case.
    return (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier)
        || (event->key() == Qt::Key_Enter && event->modifiers() == Qt::KeypadModifier);
}

// The column-loudspeaker types at the end of the list are not offered.
constexpr int kOfferedTypes = 8;

} // namespace

ZynProcessorInsert::ZynProcessorInsert(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui_ZynProcessorInsert)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);

    auto* delegate = new ZynComboBoxDelegate();
    delegate->setParent(ui->typeList);
    ui->typeList->setItemDelegate(delegate);
    {
        // Filling the list proposes no name; the proposal follows below.
        const QSignalBlocker blocker(ui->typeList);
        ui->typeList->clear();
        ui->typeList->addItems(ZynProcessorTypes::TypeNames());
        // Removal runs from the end because removeItem() moves later entries forward. With 11
        // names, entries 10, 9 and 8 go and 0 to 7 stay, which keeps the default index 6 valid.
        for (int index = ui->typeList->count() - 1; index >= kOfferedTypes; --index)
            ui->typeList->removeItem(index);
        ui->typeList->setCurrentIndex(defaultTypeIndex);
    }
    ui->processorName->setText(ui->typeList->currentText() + QStringLiteral(" 1"));

    // The default button would click itself on any Return or Enter: the
    // window's key rule decides instead.
    ui->insertButton->installEventFilter(this);
    ui->insertButton->setFocus();
    ui->centralwidget->setFocusPolicy(Qt::ClickFocus);
}

ZynProcessorInsert::~ZynProcessorInsert()
{
    delete ui;
}

void ZynProcessorInsert::ProposeName(int counter)
{
    ui->processorName->setText(ui->typeList->currentText() + QLatin1Char(' ') + QString::number(counter));
}

void ZynProcessorInsert::AdvanceProposedName()
{
    ZynProject* project = activeProject();
    if (!project)
        return;
    int counter = project->GetProcessorCount() + 1;
    // A counter still at 0 gives 0 + 1 = 1, but the name ending in 1 was already proposed by the
    // constructor, so it is raised to 2. Later calls just count on: 2 becomes 3.
    if (counter == 1)
        counter = 2;
    project->SetProcessorCount(counter);
    ProposeName(counter);
    // A real change of index runs the type handler, which proposes the name again from the
    // project's counter; the counter therefore has to be stored before this.
    if (counter == 2)
        ui->typeList->setCurrentIndex(defaultTypeIndex);
}

void ZynProcessorInsert::on_insertButton_clicked()
{
    const QString type = ui->typeList->currentText().trimmed();
    const QString name = ui->processorName->text().trimmed();
    if (!ZynProcessorTypes::IsTypeName(type))
        return;
    // Set before the signals, since a receiver may close the window while handling them and
    // closeEvent() must then leave the chosen type alone.
    closing = true;
    emit insertSignalProcessor(type, name);
    emit procInsertedFromInsertMicMenu(false);
}

void ZynProcessorInsert::on_typeList_currentIndexChanged(const QString& type)
{
    Q_UNUSED(type)
    ZynProject* project = activeProject();
    if (!project)
        return;
    if (project->GetProcessorCount() == 0)
        project->SetProcessorCount(1);
    ProposeName(project->GetProcessorCount());
}

void ZynProcessorInsert::on_typeList_highlighted(const QString& type)
{
    Q_UNUSED(type)
    // The list's pop-up took the mouse: no release will end the drag.
    m_dragger.EndDrag();
}

void ZynProcessorInsert::onCloseBtnClicked()
{
    closing = true;
    close();
    ui->typeList->setCurrentIndex(defaultTypeIndex);
}

void ZynProcessorInsert::on_cancelButton_clicked()
{
    onCloseBtnClicked();
}

void ZynProcessorInsert::keyPressEvent(QKeyEvent* event)
{
    if (!activeProject())
        return;
    if (isInsertKey(event))
        on_insertButton_clicked();
}

bool ZynProcessorInsert::eventFilter(QObject* watched, QEvent* event)
{
    if (QKeyEvent* key = ZynDefaultButtonKey(watched, event, ui->insertButton)) {
        keyPressEvent(key);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ZynProcessorInsert::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The title bar's close button brings the default type back; an insertion
    // or Cancel has already decided.
    if (!closing) {
        closing = true;
        ui->typeList->setCurrentIndex(defaultTypeIndex);
    }
    closing = false;
}

void ZynProcessorInsert::mousePressEvent(QMouseEvent* event)
{
    m_dragger.MousePress(event);
}

void ZynProcessorInsert::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragger.MouseRelease(event);
}

void ZynProcessorInsert::mouseMoveEvent(QMouseEvent* event)
{
    m_dragger.MouseMove(this, event);
}
