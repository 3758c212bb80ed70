/*
 * Web pages pass a check of scheme and host before they reach open(), which hands the address to
 * the replacement handler if one is set, else to QDesktopServices. A refused address is logged
 * without its query, fragment and user information.
 */
#include "common/ZynUrlOpener.h"

#include "common/ZynLogWriter.h"

#include <QDesktopServices>
#include <QRegularExpression>

namespace {

ZynUrlOpener::Handler& testHandler()
{
    // Built on the first call, so it is ready whatever the order of static initialisation; starts
    // empty.
    static ZynUrlOpener::Handler handler;
    return handler;
}

// The address without query and user information, safe for one log line.
QString logText(const QUrl& address)
{
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    return address.adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo | QUrl::RemoveFragment)
        .toDisplayString()
        .left(200)
        .replace(control, QStringLiteral("?"));
}

} // namespace

bool ZynUrlOpener::open(const QUrl& address)
{
    if (testHandler())
        return testHandler()(address);
    return QDesktopServices::openUrl(address);
}

bool ZynUrlOpener::isWebAddress(const QUrl& address)
{
    if (!address.isValid() || address.isRelative() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool ZynUrlOpener::openWebPage(const QUrl& address)
{
    if (!isWebAddress(address)) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_GENERAL,
            QStringLiteral("Not opened, not a web address: \"") + logText(address) + QLatin1Char('"'));
        return false;
    }
    return open(address);
}

void ZynUrlOpener::setHandlerForTesting(Handler handler)
{
    testHandler() = std::move(handler);
}
