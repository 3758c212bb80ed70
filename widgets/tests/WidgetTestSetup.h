// Common set-up of the widget tests: the program's locale, resources and
// style, and a message handler that records instead of showing.
#pragma once

#include "common/ZynMessageHandler.h"
#include "style/ZynStyle.h"
#include "widgets/ZynWidgets.h"

#include <QApplication>
#include <QLocale>
#include <QStringList>

#include <functional>

namespace WidgetTestSetup {

// As the program's start-up does.
inline void initialize()
{
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    QLocale::setDefault(locale);
    ZynStyle::initResources();
    ZynWidgets::initResources();
    QApplication::setStyle(new ZynStyle());
}

class FakeMessages : public ZynMessageHandlerImpl
{
public:
    void ShowMessage(
        int /*id*/, ZynMessageType type, const QString& text, const QString& title, int timeout) override
    {
        types.append(type);
        texts.append(text);
        titles.append(title);
        timeouts.append(timeout);
        if (whileShown)
            whileShown();
    }
    ZynMessageResponse GetReply() const override { return ZYN_RESPONSE_NO; }

    void clear()
    {
        types.clear();
        texts.clear();
        titles.clear();
        timeouts.clear();
    }

    QList<ZynMessageType> types;
    QStringList texts;
    QStringList titles;
    QList<int> timeouts;
    // Runs while a message is "on screen", as a modal box would.
    std::function<void()> whileShown;
};

} // namespace WidgetTestSetup
