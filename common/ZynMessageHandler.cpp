/*
 * Routes messages and questions from the program to one installed implementation. Callers fetch
 * the shared facade, and the show methods all end in ShowMessageWithId, which passes the message
 * on or, with nothing installed, writes it to the general log. The answer to a question is fetched
 * afterwards with GetReply.
 */
#include "common/ZynMessageHandler.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"

ZynMessageHandler* ZynMessageHandler::s_instance = nullptr;

ZynMessageHandler::ZynMessageHandler(ZynMessageHandlerImpl* impl)
    : m_impl(impl)
{ }

void ZynMessageHandler::initialize(ZynMessageHandlerImpl* impl)
{
    instance()->m_impl.store(impl);
}

ZynMessageHandler* ZynMessageHandler::instance()
{
    // Made on first use (thread-safe) and kept for the whole run.
    static ZynMessageHandler* const facade = s_instance = new ZynMessageHandler(nullptr);
    return facade;
}

ZynMessageHandler& ZynMessageHandler::operator=(const ZynMessageHandler& other)
{
    m_impl.store(other.m_impl.load());
    return *this;
}

void ZynMessageHandler::ShowMessage(
    ZynMessageType type, const QString& text, const QString& title, int timeout)
{
    // A message sent without an id reaches the implementation with the id -1.
    ShowMessageWithId(-1, type, text, title, timeout);
}

void ZynMessageHandler::ShowMessageWithId(
    int id, ZynMessageType type, const QString& text, const QString& title, int timeout)
{
    // Loaded once into a local, so the pointer tested is the pointer called even if initialize
    // replaces it in between.
    ZynMessageHandlerImpl* impl = m_impl.load();
    if (!impl) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL, QStringLiteral("Message (no handler): ") + text);
        return;
    }
    impl->ShowMessage(id, type, text, title, timeout);
}

ZynMessageResponse ZynMessageHandler::GetReply() const
{
    const ZynMessageHandlerImpl* impl = m_impl.load();
    return impl ? impl->GetReply() : ZYN_RESPONSE_NO;
}

void ZynMessageHandler::showExistingObjectWarning(ZYN_INVENTORY_TYPE type, const QString& name)
{
    ShowMessage(ZYN_MESSAGE_WARNING,
        QStringLiteral("%1 with name %2 already exists").arg(ZynCommonUtils::groupStringForType(type), name),
        QString(), -1);
}

// Only poses the question and returns no answer; the caller reads it with GetReply.
void ZynMessageHandler::showHiddenLyerChangeWarning()
{
    ShowMessage(ZYN_MESSAGE_QUESTION,
        QStringLiteral("You are trying to move an object to a hidden layer.\n Do you want to proceed?"),
        QString(), -1);
}
