/*
 * Shows messages and questions as modal boxes in the thread this object lives in, whichever thread
 * asks. ShowMessage brings the call to that thread, ShowMessageImpl builds the box, runs it and
 * works out the reply, and ShowMessage then stores the reply for the calling thread, where
 * GetReply reads it. A settings file holds the ids of dismissed messages, which are skipped before
 * a box is built.
 */
#include "main/ZynMessageBox.h"

#include "common/ZynUISettings.h"

#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QThread>
#include <QTimer>

ZynMessageBox::ZynMessageBox(QObject* parent)
    : QObject(parent)
    , m_states(QDir(ZynUISettings::GetInstance()->getAppDataLocalDir())
                   .filePath(QStringLiteral("messagestates.ini")),
          QSettings::IniFormat)
    , m_runner([](QMessageBox& box) { box.exec(); })
{
    // The queued call in ShowMessage passes this type by name, which Qt can do only once it is
    // registered.
    qRegisterMetaType<ZynMessageType>("ZynMessageType");
}

ZynMessageBox::~ZynMessageBox()
{
    m_reply.setLocalData(nullptr);
}

void ZynMessageBox::SetRunner(Runner runner)
{
    m_runner = std::move(runner);
}

QString ZynMessageBox::StateKey(int id)
{
    return QStringLiteral("dismissed-messages/%1").arg(id);
}

void ZynMessageBox::ShowMessage(
    int id, ZynMessageType type, const QString& text, const QString& title, int timeout)
{
    int reply = -1;
    // A blocking queued call to the own thread would deadlock, hence the direct call here.
    if (QThread::currentThread() == thread()) {
        reply = ShowMessageImpl(id, type, text, title, timeout);
    } else {
        // The caller sleeps until the box is closed, so it must not hold a lock that the receiving
        // thread needs meanwhile.
        QMetaObject::invokeMethod(this, "ShowMessageImpl", Qt::BlockingQueuedConnection,
            Q_RETURN_ARG(int, reply), Q_ARG(int, id), Q_ARG(ZynMessageType, type), Q_ARG(QString, text),
            Q_ARG(QString, title), Q_ARG(int, timeout));
    }
    // A reply of -1 leaves the thread's earlier answer in place. setLocalData deletes the previous
    // value of this thread.
    if (reply >= 0)
        m_reply.setLocalData(new int(reply));
}

ZynMessageResponse ZynMessageBox::GetReply() const
{
    const int* reply = m_reply.hasLocalData() ? m_reply.localData() : nullptr;
    return reply && *reply == ZYN_RESPONSE_YES ? ZYN_RESPONSE_YES : ZYN_RESPONSE_NO;
}

std::unique_ptr<QMessageBox> ZynMessageBox::BuildBox(
    ZynMessageType type, const QString& text, const QString& title, bool offerCheckBox)
{
    auto box = std::make_unique<QMessageBox>();
    box->setStandardButtons(QMessageBox::Ok);
    switch (type) {
    case ZYN_MESSAGE_WARNING:
        box->setIcon(QMessageBox::Warning);
        box->setWindowTitle(QStringLiteral("WARNING"));
        break;
    case ZYN_MESSAGE_INFORMATION:
        box->setIcon(QMessageBox::Information);
        box->setWindowTitle(QStringLiteral("Tarvek 3D"));
        break;
    case ZYN_MESSAGE_ERROR:
        box->setIcon(QMessageBox::Critical);
        box->setWindowTitle(QStringLiteral("ERROR"));
        break;
    case ZYN_MESSAGE_QUESTION:
        box->setIcon(QMessageBox::Question);
        // The caller's title is used for questions only; the other types have fixed titles.
        box->setWindowTitle(title);
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case ZYN_MESSAGE_SUCCESS:
        box->setIconPixmap(QPixmap(QStringLiteral(":/Images/Success.svg")));
        box->setWindowTitle(QStringLiteral("SUCCESS"));
        break;
    }
    // Texts carry names from project files: never interpret them as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    if (offerCheckBox)
        box->setCheckBox(new QCheckBox(QStringLiteral("Don't show this message again.")));
    return box;
}

int ZynMessageBox::ShowMessageImpl(
    int id, ZynMessageType type, const QString& text, const QString& title, int timeoutMs)
{
    // A question always needs an answer, so it can't be dismissed for good; id -1 marks a message
    // without a state of its own.
    const bool offerCheckBox = type != ZYN_MESSAGE_QUESTION && id != -1;
    if (offerCheckBox && m_states.value(StateKey(id), false).toBool())
        return -1;

    std::unique_ptr<QMessageBox> box = BuildBox(type, text, title, offerCheckBox);
    // The timer must start before the modal run, which blocks. Zero or a negative timeout leaves
    // the box open until the user closes it.
    if (timeoutMs > 0) {
        QPointer<QMessageBox> target(box.get());
        QTimer::singleShot(timeoutMs, box.get(), [target] {
            // Closing a Yes/No box this way counts as its escape button, No, so a question that
            // times out is answered with no.
            if (target)
                target->close();
        });
    }
    m_runner(*box);

    if (offerCheckBox && box->checkBox() && box->checkBox()->isChecked()) {
        m_states.setValue(StateKey(id), true);
        // Writes the choice to disk at once instead of at some later point.
        m_states.sync();
    }
    if (type != ZYN_MESSAGE_QUESTION)
        return -1;
    return box->standardButton(box->clickedButton()) == QMessageBox::Yes ? ZYN_RESPONSE_YES : ZYN_RESPONSE_NO;
}
