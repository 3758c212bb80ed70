/*
 * Builds a fixed-size, application-modal dialog around a tree view whose rows are painted by a
 * delegate. The delegate's two signals carry the clicked row here, the row's view id is read
 * through a model role, and the canvas manager carries out the rename or delete. Nothing in the
 * dialog changes the model itself. The constructor must build the form before anything touches
 * m_form's widgets. Finishing goes through Done, which marks the project modified, while the title
 * bar's close button goes straight to closeEvent and skips that step.
 */
#include "view3d/windows/ZynViewManagement.h"

#include "common/ZynMessageHandler.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynViewportsModel.h"
#include "view3d/windows/ZynModelSpaceWidget.h"
#include "view3d/windows/ZynViewportDelegate.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

ZynProject* activeProject()
{
    // Null both when there is no project manager and when no project is active, so callers need
    // one test.
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    return manager ? manager->GetActiveProject() : nullptr;
}

} // namespace

ZynViewManagement::ZynViewManagement(QWidget* parent)
    : QDialog(parent)
    , m_form(std::make_unique<Form>())
{
    SetupForm();
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
        | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);

    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    // Without a canvas manager the filter model gets a null source and the list simply has no
    // rows.
    m_customViews = new ZynCustomViewsModel(canvas ? canvas->GetViewportsModel() : nullptr, this);
    m_form->ViewPointTable->setModel(m_customViews);

    m_delegate = new ZynViewportDelegate(m_form->ViewPointTable);
    m_form->ViewPointTable->setItemDelegate(m_delegate);
    connect(m_delegate, &ZynViewportDelegate::requestEdit, this, &ZynViewManagement::onEditTriggered);
    connect(m_delegate, &ZynViewportDelegate::requestDelete, this, &ZynViewManagement::onDeleteTriggered);

    // No inline editor opens on a row. Mouse events still reach the delegate's editorEvent, which
    // is how the painted buttons work.
    m_form->ViewPointTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_form->ViewPointTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_form->ViewPointTable->setIndentation(0);

    // Without this filter the focused button would handle Return and Enter itself and bypass the
    // modifier rules in keyPressEvent.
    m_form->okButton->installEventFilter(this);
    m_form->okButton->setFocus(Qt::OtherFocusReason);
    m_closing = false;
}

ZynViewManagement::~ZynViewManagement() = default;

void ZynViewManagement::SetupForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZynViewManagement"));
    setWindowModality(Qt::ApplicationModal);
    resize(641, 397);
    setMinimumSize(641, 397);
    setMaximumSize(641, 397);
    setStyleSheet(QString());

    // The form holds plain pointers. The widgets belong to their Qt parents and the spacer to its
    // layout, so destroying m_form deletes none of them.
    Form& f = *m_form;
    f.verticalLayout = new QVBoxLayout(this);
    f.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    f.verticalLayout->setSpacing(12);
    f.verticalLayout->setContentsMargins(12, 12, 12, 12);

    f.ViewPointTable = new QTreeView(this);
    f.ViewPointTable->setObjectName(QStringLiteral("ViewPointTable"));
    f.verticalLayout->addWidget(f.ViewPointTable);

    f.widget_4 = new QWidget(this);
    f.widget_4->setObjectName(QStringLiteral("widget_4"));
    f.horizontalLayout_3 = new QHBoxLayout(f.widget_4);
    f.horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    f.horizontalLayout_3->setSpacing(0);
    f.horizontalLayout_3->setContentsMargins(0, 0, 0, 0);
    f.horizontalSpacer = new QSpacerItem(424, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
    f.horizontalLayout_3->addItem(f.horizontalSpacer);
    f.okButton = new QPushButton(f.widget_4);
    f.okButton->setObjectName(QStringLiteral("okButton"));
    f.okButton->setFixedSize(80, 28);
    f.okButton->setStyleSheet(QString());
    f.horizontalLayout_3->addWidget(f.okButton);
    f.verticalLayout->addWidget(f.widget_4);

    setWindowTitle(QStringLiteral("View Management"));
    setAccessibleName(QStringLiteral("viewManagement_MainWindow"));
    setAccessibleDescription(QString());
    f.okButton->setAccessibleName(QStringLiteral("viewManagament_okBtn"));
    f.okButton->setText(QStringLiteral("Done"));
    f.okButton->setDefault(true);

    // Connects on_okButton_clicked to the button by its object name. It has to run after the names
    // are set, and renaming either side breaks the link without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void ZynViewManagement::onDeleteTriggered(const QModelIndex& index)
{
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->DeleteViewpoint(index.data(ZynViewportsModel::ViewIdRole).toString());
}

void ZynViewManagement::onEditTriggered(const QModelIndex& index)
{
    // The row may go while the prompt runs: keep what is needed first.
    const QString id = index.data(ZynViewportsModel::ViewIdRole).toString();
    QString name;
    // A cancelled prompt leaves the view as it is without a message. Only an accepted but empty
    // name gets the warning below.
    if (!ZynModelSpaceWidget::AskName(
            QStringLiteral("Rename View"), index.data(Qt::DisplayRole).toString(), name, this))
        return;
    if (name.isEmpty()) {
        ZynMessageHandler::instance()->ShowMessage(
            ZYN_MESSAGE_WARNING, QStringLiteral("Invalid view name"), QString(), -1);
        return;
    }
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenameViewpoint(id, name);
}

void ZynViewManagement::onCloseWindowClicked()
{
    close();
}

void ZynViewManagement::Done()
{
    // Set on every Done, whether or not a view was renamed or deleted.
    if (ZynProject* project = activeProject())
        project->SetModified(true);
    m_closing = true;
    close();
}

void ZynViewManagement::on_okButton_clicked()
{
    Done();
}

void ZynViewManagement::closeEvent(QCloseEvent* event)
{
    hide();
    // Ignoring the event makes close() report failure and keeps the dialog and its model for the
    // next showing.
    event->ignore();
    if (!m_closing) {
        m_closing = true;
        close();
    }
    // The flag ends false on each path, so the next close starts from the same state.
    m_closing = false;
}

bool ZynViewManagement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form->okButton && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            keyPressEvent(key);
            // Consumed even when keyPressEvent did nothing: keypad Enter without Shift on the
            // button has no effect.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ZynViewManagement::keyPressEvent(QKeyEvent* event)
{
    // The base class is not called from here, so Escape does not reject the dialog.
    if (!activeProject())
        return;
    const bool plainReturn = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
    // Keypad Enter also carries the keypad modifier: test Shift alone.
    const bool shiftEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::ShiftModifier);
    if (plainReturn || shiftEnter)
        Done();
}
