// Stand-in: the program's message-handler implementation; it logs each
// message and answers "no" to questions, until the real ZynMessageBox
// replaces this file.
#pragma once

#include "common/ZynMessageHandler.h"

class ZynMessageBox : public ZynMessageHandlerImpl
{
public:
    void ShowMessage(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeout) override;
    ZynMessageResponse GetReply() const override { return ZYN_RESPONSE_NO; }
};
