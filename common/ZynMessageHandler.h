// Message facade: every subsystem shows messages and asks questions through
// it; the program hands over the implementation (the message box) at start-up.
#pragma once

#include "common/ZynCommonExport.h"
#include "common/ZynCommonTypes.h"

#include <QString>

#include <atomic>

class ZYNCOMMON_EXPORT ZynMessageHandlerImpl
{
public:
    virtual ~ZynMessageHandlerImpl() = default;
    virtual void ShowMessage(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeout)
        = 0;
    virtual ZynMessageResponse GetReply() const = 0;
};

class ZYNCOMMON_EXPORT ZynMessageHandler
{
public:
    // Installs the implementation (not owned); a second call replaces the
    // first. The facade itself is made once and never destroyed, so pointers
    // from instance() stay valid and reach the implementation installed last.
    static void initialize(ZynMessageHandlerImpl* impl);
    // Never null: before initialize the facade only logs and answers "no".
    static ZynMessageHandler* instance();

    // Copies the implementation pointer.
    ZynMessageHandler& operator=(const ZynMessageHandler& other);

    void ShowMessage(ZynMessageType type, const QString& text, const QString& title, int timeout);
    void ShowMessageWithId(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeout);
    ZynMessageResponse GetReply() const;

    void showExistingObjectWarning(ZYN_INVENTORY_TYPE type, const QString& name);
    void showHiddenLyerChangeWarning();

private:
    explicit ZynMessageHandler(ZynMessageHandlerImpl* impl);

    static ZynMessageHandler* s_instance;
    std::atomic<ZynMessageHandlerImpl*> m_impl { nullptr };
};
