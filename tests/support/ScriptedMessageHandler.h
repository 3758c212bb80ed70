// The recording, scripted message handler of the tests: installed on the
// facade for its lifetime, it records every message (id, type, text, title,
// time-out) and answers questions from a script of replies, in order; once
// the script is used up `reply` stays as set (No unless a test sets it).
#pragma once

#include "common/ZynMessageHandler.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class ScriptedMessageHandler : public ZynMessageHandlerImpl
{
public:
    struct Message
    {
        ZynMessageType type;
        QString text;
        QString title;
        int timeout;
        int id;
    };

    ScriptedMessageHandler() { ZynMessageHandler::initialize(this); }
    ~ScriptedMessageHandler() override { ZynMessageHandler::initialize(nullptr); }
    ScriptedMessageHandler(const ScriptedMessageHandler&) = delete;
    ScriptedMessageHandler& operator=(const ScriptedMessageHandler&) = delete;

    void ShowMessage(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeout) override
    {
        messages.push_back({ type, text, title, timeout, id });
        if (type == ZYN_MESSAGE_QUESTION && !answers.isEmpty())
            reply = answers.takeFirst();
        if (onShown)
            onShown(messages.back());
    }
    ZynMessageResponse GetReply() const override { return reply; }

    // The texts shown, in order.
    QStringList texts() const
    {
        QStringList list;
        for (const Message& message : messages)
            list << message.text;
        return list;
    }

    std::vector<Message> messages;
    // Replies of the next questions, first first.
    QList<ZynMessageResponse> answers;
    // Called with each message once recorded, on the thread that showed it.
    std::function<void(const Message&)> onShown;
    ZynMessageResponse reply = ZYN_RESPONSE_NO;
};
