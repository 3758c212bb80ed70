// The program's message box: shows every message and question of every
// subsystem, from any thread, as a modal box on the GUI thread, and remembers
// the messages the user asked never to see again ("messagestates.ini").
#pragma once

#include "common/ZynMessageHandler.h"

#include <QMetaType>
#include <QObject>
#include <QSettings>
#include <QThreadStorage>

#include <functional>
#include <memory>

class QMessageBox;

Q_DECLARE_METATYPE(ZynMessageType)

class ZynMessageBox : public QObject, public ZynMessageHandlerImpl
{
    Q_OBJECT
public:
    // Runs a built box modally and returns when it is closed.
    using Runner = std::function<void(QMessageBox& box)>;

    explicit ZynMessageBox(QObject* parent = nullptr);
    ~ZynMessageBox() override;

    // On the GUI thread the box is shown directly; another thread waits on a
    // blocking queued call until the box is closed.
    void ShowMessage(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeout) override;
    // Answer to the last question of the calling thread: 0 yes, 1 otherwise
    // (also when the thread never asked).
    ZynMessageResponse GetReply() const override;

    // The box of one message, without parent; the "Don't show this message
    // again." check box only when offerCheckBox.
    static std::unique_ptr<QMessageBox> BuildBox(
        ZynMessageType type, const QString& text, const QString& title, bool offerCheckBox);

    // Test seam: replaces the modal run (default QMessageBox::exec).
    void SetRunner(Runner runner);

public slots:
    // The work, on the GUI thread. Returns the reply of a question that was
    // shown (0 yes, 1 no) or -1 when the reply stays as it was.
    int ShowMessageImpl(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeoutMs);

private:
    static QString StateKey(int id);

    QSettings m_states;
    Runner m_runner;
    // Reply per calling thread: a question of one worker never hands its
    // answer to another. The storage owns each reply; the destroying
    // thread's own is freed with the box (Qt cannot free it once the storage
    // is gone).
    mutable QThreadStorage<int*> m_reply;
};
