// The main window's help, network check and small slots: context help online
// or from the local help folder, the Insert Processor context menu, error and
// version-update dialogs.
#include "main/ZynHomePage.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMessageHandler.h"
#include "common/ZynUISettings.h"
#include "common/ZynUrlOpener.h"
#include "model/systems/windows/ZynVersionUpdate.h"

#include <QAction>
#include <QActionGroup>
#include <QEventLoop>
#include <QMenu>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int NetworkProbeTimeoutMs = 1500;

} // namespace

// Blocks in a nested event loop for at most 1.5 s: true exactly when the
// probe page sent something back. Without a probe address the program counts
// as offline and sends nothing.
bool ZynHomePage::IsConnectedToNetwork()
{
    const QString address = ZynUISettings::GetInstance()->GetNetworkProbeAddress();
    if (address.isEmpty())
        return false;
    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(address)));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(NetworkProbeTimeoutMs);
    // The reply may have finished before the loop runs (a refused connection).
    if (!reply->isFinished())
        loop.exec();
    return reply->bytesAvailable() != 0;
}

void ZynHomePage::HomePageHelp()
{
    if (IsConnectedToNetwork()) {
        // Only a web address is handed to the desktop.
        if (!ZynUrlOpener::openWebPage(QUrl(m_helpAddress))) {
            ZynMessageHandler::instance()->ShowMessage(
                ZYN_MESSAGE_WARNING, QStringLiteral("Unable to open the Help Link"), QString(), -1);
        }
        return;
    }
    OpenLocalHelpPage(ZynUISettings::GetInstance()->getAppDataLocalDir()
        + QStringLiteral("/Help/TARVEK_3D_Help/") + m_helpPage);
}

QMenu* ZynHomePage::BuildInsertProcessorMenu()
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    QAction* insert = menu->addAction(QStringLiteral("Insert Processor"));
    group->addAction(insert);
    connect(insert, &QAction::triggered, this, &ZynHomePage::onActionSignalProcessorTriggered);
    // The group lives as long as the menu.
    connect(menu, &QObject::destroyed, group, &QObject::deleteLater);
    m_helpPage = QStringLiteral("processor_settings.html");
    QAction* help = menu->addAction(QStringLiteral("Help"));
    connect(help, &QAction::triggered, this, &ZynHomePage::HomePageHelp);
    return menu;
}

void ZynHomePage::InsertProcessorMenu(QMouseEvent* event)
{
    if (!event)
        return;
    BuildInsertProcessorMenu()->popup(event->globalPos());
}

void ZynHomePage::DisplayVersionUpdate()
{
    if (!m_versionUpdate)
        return;
    m_versionUpdate->show();
    m_versionUpdate->Synch(false);
}
