/*
 * Builds and runs one shared pop-up that asks for a new name. ShowPopup stores the kind, context
 * and starting name, then shows the window; Save and Cancel report back through signals that carry
 * the kind. Save leaves the pop-up open, and while it stays visible ShowPopup refuses further
 * requests, so the receiver has to close it.
 */
#include "main/ZynRename.h"

#include "model/project/ZynProjectManager.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ZynRename* ZynRename::s_instance = nullptr;

// The first call creates a widget, so the QApplication must already exist.
ZynRename* ZynRename::GetInstance()
{
    if (!s_instance)
        s_instance = new ZynRename();
    return s_instance;
}

// Harmless when no instance exists; a later GetInstance builds a fresh one.
void ZynRename::DeleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

ZynRename::ZynRename()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("ZynRename"));
    setWindowTitle(QStringLiteral("Form"));
    setFixedSize(395, 100);
    setAccessibleName(QStringLiteral("rename_Widget1"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* frame = new QFrame(this);
    frame->setAccessibleName(QStringLiteral("rename_Widget2"));
    outer->addWidget(frame);
    auto* inner = new QVBoxLayout(frame);

    m_label = new QLabel(QStringLiteral("New Device Name"), frame);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setAccessibleName(QStringLiteral("rename_label"));
    inner->addWidget(m_label);

    m_edit = new QLineEdit(frame);
    m_edit->setObjectName(QStringLiteral("renameTextEdit"));
    m_edit->setFocusPolicy(Qt::StrongFocus);
    m_edit->setStyleSheet(QStringLiteral("font-size: 12px;"));
    m_edit->setPlaceholderText(QStringLiteral("Cannot be empty"));
    m_edit->setAccessibleName(QStringLiteral("rename_lineEdit"));
    inner->addWidget(m_edit);

    auto* buttons = new QHBoxLayout();
    m_cancel = new QPushButton(QStringLiteral("Cancel"), frame);
    m_cancel->setObjectName(QStringLiteral("cancelBtn"));
    m_cancel->setFocusPolicy(Qt::TabFocus);
    m_cancel->setAccessibleName(QStringLiteral("Push_Btn"));
    m_save = new QPushButton(QStringLiteral("Save"), frame);
    m_save->setObjectName(QStringLiteral("renameBtn"));
    m_save->setAccessibleName(QStringLiteral("rename_Btn2"));
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    inner->addLayout(buttons);

    // The slots have the on_<object name>_<signal> form that QMetaObject::connectSlotsByName looks
    // for. Calling that here as well would run them twice per click.
    connect(m_cancel, &QPushButton::clicked, this, &ZynRename::on_cancelBtn_clicked);
    connect(m_save, &QPushButton::clicked, this, &ZynRename::on_renameBtn_clicked);

    setWindowFlags(Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_TranslucentBackground);
    m_save->setFocus();
}

// Clears the shared pointer however the instance is destroyed, so GetInstance cannot return a
// dangling one.
ZynRename::~ZynRename()
{
    if (s_instance == this)
        s_instance = nullptr;
}

bool ZynRename::ShowPopup(
    ZYN_CUSTOM_RENAME_POP_UP kind, const QString& currentName, const QString& context, QWidget* anchor)
{
    if (isVisible())
        return false;
    m_renameContext = context;
    m_edit->setText(currentName.trimmed());
    switch (kind) {
    case ZYN_RENAME_OBJECT:
        m_label->setText(QStringLiteral("New Name"));
        break;
    case ZYN_RENAME_TRACE:
        m_label->setText(QStringLiteral("New Trace Name"));
        break;
    case ZYN_RENAME_LAYER_MEMORY:
        m_label->setText(QStringLiteral("New Layer Memory \n Name"));
        break;
    // Other kinds keep the label of the previous call: after a trace rename it still reads "New
    // Trace Name".
    default:
        break;
    }
    m_kind = kind;
    // Read back from the field and trimmed the same way as in on_renameBtn_clicked, so an unedited
    // name compares equal to the one emitted.
    m_originalName = m_edit->text().trimmed();
    if (anchor) {
        // Centres the pop-up on the anchor, which should be a top-level window because only then
        // is geometry() in screen coordinates. An 800 x 600 anchor at (100, 100) has its centre at
        // (499, 399), which puts the 395 x 100 pop-up at (302, 349).
        const QRect area = anchor->geometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    showNormal();
    return true;
}

void ZynRename::on_renameBtn_clicked()
{
    emit renameOpSuccess(m_edit->text().trimmed(), m_kind, m_renameContext);
}

void ZynRename::on_cancelBtn_clicked()
{
    // Emitted before m_kind is reset and before the window closes, so a directly connected slot
    // still sees the cancelled kind and a visible pop-up.
    emit renameOpCanceled(m_kind);
    close();
    m_kind = ZYN_RENAME_NONE;
}

void ZynRename::keyPressEvent(QKeyEvent* event)
{
    if (ZynProjectManager::GetInstance()->GetActiveProject()) {
        const bool returnKey = event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier;
        const bool keypadEnter = event->key() == Qt::Key_Enter && (event->modifiers() & Qt::KeypadModifier)
            && (event->modifiers() & Qt::ShiftModifier);
        if (returnKey || keypadEnter) {
            on_renameBtn_clicked();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
