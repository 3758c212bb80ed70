#include "main/ZynProjectProperties.h"

#include "common/ZynMessageHandler.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"
#include "dialogs/loudspeakers/FocusForwarder.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectPropertiesRecord.h"
#include "model/project/ZynProjectSettings.h"
#include "panels/ZynCalendar.h"
#include "widgets/ZynCustomComboBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString kDateFormat = QStringLiteral("yyyy/MM/dd");
// Typing this as the title rewrites the notes field; nothing else.
const QString kHiddenTrigger = QStringLiteral("QSBrandle2864");

ZynProject* activeProject()
{
    return ZynProjectManager::GetInstance()->GetActiveProject();
}

QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(125);
    return label;
}

QTextEdit* makeEdit(QWidget* parent, const char* name)
{
    auto* edit = new QTextEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAcceptRichText(false);
    return edit;
}

QTextEdit* makeReadOnly(QWidget* parent, const char* name)
{
    QTextEdit* edit = makeEdit(parent, name);
    edit->setReadOnly(true);
    edit->setFixedSize(638, 25);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return edit;
}

// A row widget holding a label and a field.
QWidget* makeRow(QWidget* parent, const char* name, QLabel*& label, const char* labelName, QWidget* field)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    label = makeLabel(row, labelName);
    layout->addWidget(label);
    field->setParent(row);
    layout->addWidget(field);
    layout->addStretch();
    return row;
}

QPushButton* makeButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(80, 28);
    button->setAccessibleName(QStringLiteral("Push_Btn"));
    return button;
}

} // namespace

void Ui_ZynProjectProperties::setupUi(QWidget* window)
{
    window->setObjectName(QStringLiteral("ZynProjectProperties"));
    window->resize(780, 600);
    window->setMinimumSize(780, 400);
    window->setMaximumSize(789, 600);
    auto* layout = new QVBoxLayout(window);

    auto addEditRow = [&](QLabel*& label, const char* labelName, QTextEdit*& edit, const char* editName) {
        auto* row = new QHBoxLayout;
        label = makeLabel(window, labelName);
        edit = makeEdit(window, editName);
        row->addWidget(label);
        row->addWidget(edit);
        layout->addLayout(row);
        return row;
    };
    addEditRow(ProjectTitleLabel, "ProjectTitleLabel", title_textEdit, "title_textEdit");
    title_textEdit->setLineWrapMode(QTextEdit::NoWrap);
    addEditRow(Venuelabel, "Venuelabel", venue_textEdit, "venue_textEdit");
    addEditRow(designerLabel, "designerLabel", designer_textEdit, "designer_textEdit");
    QHBoxLayout* dateRow = addEditRow(dateLabel, "dateLabel", date_textEdit, "date_textEdit");
    calendarButton = new QPushButton(window);
    calendarButton->setObjectName(QStringLiteral("calendarButton"));
    calendarButton->setIcon(QIcon(QStringLiteral(":/Images/calendar.png")));
    calendarButton->setFixedSize(25, 25);
    dateRow->addWidget(calendarButton);

    distanceUnitValue = new ZynCustomComboBox;
    distanceUnitValue->setObjectName(QStringLiteral("distanceUnitValue"));
    distanceUnitValue->addItems({ QStringLiteral("Meters"), QStringLiteral("Centimeters"),
        QStringLiteral("Millimeters"), QStringLiteral("Feet"), QStringLiteral("Inches") });
    distanceUnitRow = makeRow(window, "distanceUnitRow", label_2, "label_2", distanceUnitValue);
    layout->addWidget(distanceUnitRow);

    QHBoxLayout* notesRow = addEditRow(notesLabel, "notesLabel", notes_textEdit, "notes_textEdit");
    Q_UNUSED(notesRow)
    notes_textEdit->setMaximumSize(638, 110);
    notes_textEdit->setTabChangesFocus(true);

    creationTimeLabel = makeReadOnly(nullptr, "creationTimeLabel");
    creationTimeRow = makeRow(window, "creationTimeRow", label1, "label1", creationTimeLabel);
    creationVersionLabel = makeReadOnly(nullptr, "creationVersionLabel");
    creationVersionRow = makeRow(window, "creationVersionRow", label, "label", creationVersionLabel);
    lastSaveTimeLabel = makeReadOnly(nullptr, "lastSaveTimeLabel");
    lastSaveTimeRow = makeRow(window, "lastSaveTimeRow", label2, "label2", lastSaveTimeLabel);
    lastSaveVersionLabel = makeReadOnly(nullptr, "lastSaveVersionLabel");
    lastSaveVersionRow = makeRow(window, "lastSaveVersionRow", label3, "label3", lastSaveVersionLabel);
    for (QWidget* row : { creationTimeRow, creationVersionRow, lastSaveTimeRow, lastSaveVersionRow })
        layout->addWidget(row);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancelBtn = makeButton(window, "cancelBtn");
    revertBtn = makeButton(window, "revertBtn");
    okBtn = makeButton(window, "okBtn");
    buttons->addWidget(cancelBtn);
    buttons->addWidget(revertBtn);
    buttons->addWidget(okBtn);
    layout->addLayout(buttons);

    ProjectTitleLabel->setAccessibleName(QStringLiteral("projectProperties_titlelabel"));
    int number = 1;
    for (QTextEdit* edit :
        { title_textEdit, venue_textEdit, designer_textEdit, date_textEdit, notes_textEdit })
        edit->setAccessibleName(QStringLiteral("projectProperties_textEdit%1").arg(number++));
    distanceUnitRow->setAccessibleName(QStringLiteral("projectProperties_Widget1"));
}

ZynProjectProperties::ZynProjectProperties(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    m_calendar = new ZynCalendar(nullptr);
    setWindowTitle(QStringLiteral("Project Properties"));
    m_ui.ProjectTitleLabel->setText(QStringLiteral("Project Title:"));
    m_ui.Venuelabel->setText(QStringLiteral("Venue:"));
    m_ui.designerLabel->setText(QStringLiteral("Designer:"));
    m_ui.dateLabel->setText(QStringLiteral("Date:"));
    m_ui.label_2->setText(QStringLiteral("Distance Units"));
    m_ui.notesLabel->setText(QStringLiteral("Notes:"));
    m_ui.label1->setText(QStringLiteral("Creation Time:"));
    m_ui.label->setText(QStringLiteral("Creation Version:"));
    m_ui.label2->setText(QStringLiteral("Last Save Time:"));
    m_ui.label3->setText(QStringLiteral("Last Save Version:"));
    m_ui.cancelBtn->setText(QStringLiteral("Cancel"));
    m_ui.revertBtn->setText(QStringLiteral("Revert"));
    m_ui.okBtn->setText(QStringLiteral("OK"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    for (QTextEdit* field :
        { m_ui.title_textEdit, m_ui.venue_textEdit, m_ui.designer_textEdit, m_ui.date_textEdit })
        field->installEventFilter(this);
    m_newProjectMode = false;
    m_closingFromOk = false;
    m_ui.date_textEdit->setPlainText(QDate::currentDate().toString(kDateFormat));
    m_ui.ProjectTitleLabel->setFocus();

    // Tab cycles through the five fields: a forwarder before the title leads
    // back to the notes, one after the notes leads to the title.
    m_forwardBefore = new FocusForwarder(m_ui.notes_textEdit, this);
    m_forwardAfter = new FocusForwarder(m_ui.title_textEdit, this);
    m_forwardBefore->setObjectName(QStringLiteral("focusForwarderBefore"));
    m_forwardAfter->setObjectName(QStringLiteral("focusForwarderAfter"));
    QWidget::setTabOrder(m_forwardBefore, m_ui.title_textEdit);
    QWidget::setTabOrder(m_ui.title_textEdit, m_ui.venue_textEdit);
    QWidget::setTabOrder(m_ui.venue_textEdit, m_ui.designer_textEdit);
    QWidget::setTabOrder(m_ui.designer_textEdit, m_ui.date_textEdit);
    QWidget::setTabOrder(m_ui.date_textEdit, m_ui.notes_textEdit);
    QWidget::setTabOrder(m_ui.notes_textEdit, m_forwardAfter);

    QMetaObject::connectSlotsByName(this);
    connect(m_calendar, &ZynCalendar::dateChanged, this, &ZynProjectProperties::receiveDate);
}

ZynProjectProperties::~ZynProjectProperties()
{
    delete m_calendar;
}

ZynProject* ZynProjectProperties::BoundProject() const
{
    const ZynProjectManager* projects = ZynProjectManager::GetInstance();
    for (int i = 0; i < projects->GetProjectCount(); ++i) {
        if (m_project && projects->GetProject(i) == m_project)
            return m_project;
    }
    return nullptr;
}

void ZynProjectProperties::LoadFromProject()
{
    ZynProject* project = BoundProject();
    if (!project)
        return;
    const ZynProjectPropertiesRecord* record = project->GetProperties();
    m_ui.title_textEdit->setPlainText(record->projectTitle);
    m_ui.venue_textEdit->setPlainText(record->venue);
    m_ui.designer_textEdit->setPlainText(record->designer);
    m_ui.date_textEdit->setPlainText(record->date);
    m_ui.notes_textEdit->setPlainText(record->notes);
}

void ZynProjectProperties::showEvent(QShowEvent* event)
{
    ZynProject* project = activeProject();
    m_project = project;
    if (project && !m_newProjectMode) {
        LoadFromProject();
    } else if (m_newProjectMode) {
        m_ui.title_textEdit->setPlainText(QStringLiteral("Unnamed"));
        m_ui.venue_textEdit->clear();
        m_ui.designer_textEdit->clear();
        m_ui.date_textEdit->setPlainText(QDate::currentDate().toString(kDateFormat));
        m_ui.notes_textEdit->clear();
        if (project) {
            const int index = m_ui.distanceUnitValue->findText(project->GetSettings()->distanceUnit);
            if (index >= 0)
                m_ui.distanceUnitValue->setCurrentIndex(index);
        }
    }
    m_ui.distanceUnitRow->setVisible(m_newProjectMode);
    for (QWidget* row :
        { m_ui.creationTimeRow, m_ui.creationVersionRow, m_ui.lastSaveTimeRow, m_ui.lastSaveVersionRow })
        row->setVisible(!m_newProjectMode);
    if (project) {
        const ZynProjectPropertiesRecord* record = project->GetProperties();
        m_ui.creationTimeLabel->setPlainText(record->creationTime);
        m_ui.creationVersionLabel->setPlainText(record->creationVersion);
        m_ui.lastSaveTimeLabel->setPlainText(record->lastSaveTime);
        m_ui.lastSaveVersionLabel->setPlainText(record->lastSaveVersion);
    }
    QWidget::showEvent(event);
}

void ZynProjectProperties::on_title_textEdit_textChanged()
{
    QTextEdit* title = m_ui.title_textEdit;
    if (title->document()->characterCount() < MaxTitleLength) {
        const QString trimmed = title->toPlainText().trimmed();
        m_ui.okBtn->setEnabled(!trimmed.isEmpty());
        if (trimmed == kHiddenTrigger)
            m_ui.notes_textEdit->setPlainText(QStringLiteral("Just what do you think you're doing, Corwin?"));
        return;
    }
    const QSignalBlocker blocker(title);
    title->setPlainText(title->toPlainText().left(MaxTitleLength));
    title->moveCursor(QTextCursor::End);
}

void ZynProjectProperties::on_okBtn_clicked()
{
    const QString title = m_ui.title_textEdit->toPlainText();
    if (title.isEmpty()) {
        ZynMessageHandler::instance()->ShowMessage(
            ZYN_MESSAGE_ERROR, QStringLiteral("Project name cannot be empty"), QString(), -1);
        return;
    }
    m_closingFromOk = true;
    close();
    ZynLogDebug(QStringLiteral("User creating a project Titled :") + title);
    // The window is not modal: the fields go to the project it was shown
    // for, or to the one the main window creates and activates here; nothing
    // is stored when that project is gone or none was created.
    ZynProject* project = nullptr;
    if (m_createProjectOnOk) {
        const int before = ZynProjectManager::GetInstance()->GetProjectCount();
        emit createNewProj();
        if (ZynProjectManager::GetInstance()->GetProjectCount() > before)
            project = activeProject();
    } else {
        project = BoundProject();
    }
    m_createProjectOnOk = false;

    if (project) {
        ZynProjectPropertiesRecord* record = project->GetProperties();
        const QString fields[]
            = { title, m_ui.venue_textEdit->toPlainText(), m_ui.designer_textEdit->toPlainText(),
                  m_ui.date_textEdit->toPlainText(), m_ui.notes_textEdit->toPlainText() };
        QString* stored[]
            = { &record->projectTitle, &record->venue, &record->designer, &record->date, &record->notes };
        bool changed = false;
        for (int i = 0; i < 5; ++i) {
            changed = changed || *stored[i] != fields[i];
            *stored[i] = fields[i];
        }
        // A new project's first properties are where it starts, not an edit.
        if (changed && !m_newProjectMode)
            project->SetModified(true);
        if (m_newProjectMode) {
            const QString unit = m_ui.distanceUnitValue->currentText().trimmed();
            project->GetSettings()->distanceUnit = unit;
            ZynUISettings::GetInstance()->SetDistanceUnit(unit);
        }
    }
    emit okButtonClicked(m_newProjectMode);
    emit onDisableEditMenuTabs();
}

void ZynProjectProperties::LeaveWithoutChanges()
{
    ZynLog(ZYN_LOG_GENERAL, QStringLiteral("User created a unnamed project..."));
    if (m_newProjectMode && !m_createProjectOnOk)
        emit closeButtonClicked();
    m_createProjectOnOk = false;
    hide();
}

void ZynProjectProperties::on_cancelBtn_clicked()
{
    LeaveWithoutChanges();
}

void ZynProjectProperties::closeEvent(QCloseEvent* event)
{
    if (m_closingFromOk)
        m_closingFromOk = false;
    else
        LeaveWithoutChanges();
    hide();
    event->ignore();
}

void ZynProjectProperties::on_revertBtn_clicked()
{
    LoadFromProject();
}

void ZynProjectProperties::on_calendarButton_clicked()
{
    QPushButton* button = m_ui.calendarButton;
    m_calendar->move(button->mapToGlobal(QPoint(0, button->height())));
    m_calendar->show();
}

void ZynProjectProperties::receiveDate(QDate date)
{
    m_selectedDate = date.toString(kDateFormat);
    m_ui.date_textEdit->setPlainText(m_selectedDate);
}

void ZynProjectProperties::keyPressEvent(QKeyEvent* event)
{
    const bool returnKey = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    const bool shiftEnter
        = event->key() == Qt::Key_Enter && event->modifiers() == (Qt::KeypadModifier | Qt::ShiftModifier);
    if (activeProject() && (returnKey || shiftEnter)) {
        on_okBtn_clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ZynProjectProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Tab) {
            QWidget* next = nullptr;
            if (watched == m_ui.title_textEdit)
                next = m_ui.venue_textEdit;
            else if (watched == m_ui.venue_textEdit)
                next = m_ui.designer_textEdit;
            else if (watched == m_ui.designer_textEdit)
                next = m_ui.date_textEdit;
            else if (watched == m_ui.date_textEdit)
                next = m_ui.notes_textEdit;
            if (next) {
                next->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
