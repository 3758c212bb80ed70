// The main window's network check, context help and small slots, driven
// headless against a loopback server and a recording URL opener.
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "common/ZynUrlOpener.h"
#include "main/ZynHomePage.h"
#include "main/tests/FixedHttpServer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "prediction/ZynMeshThreadMonitor.h"
#include "tests/support/ProjectTestFakes.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

// Runs the main window's slots against fakes and compares what they did: URLs land in m_opened,
// messages in m_messages, and loopback servers count connections. init and cleanup run around
// every test, so each starts with no projects, an empty probe address and an opener that reports
// success. That empty address means offline, so a test that wants the online path sets a server's
// address first. The windows are locals of the tests and are gone before cleanup drops the message
// handler they report to.
class TestHelpAndNetwork : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void networkCheck();
    void offlineHelpOpensLocalPage();
    void onlineHelpThatCannotOpenWarns();
    void insertProcessorMenu();
    void displayErrorShowsAnError();
    void meshThreadDeleteEmitsOnce();
    void exitClosesWithoutAsking();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
    QList<QUrl> m_opened;
    // What the recording opener returns; false plays a desktop that cannot open the URL.
    bool m_openResult = true;
};

void TestHelpAndNetwork::initTestCase()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestHelpAndNetwork::init()
{
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages = std::make_unique<FakeMessageHandler>();
    ZynHomePage::SetScreenWidthProvider([] { return 1600; });
    ZynUISettings::GetInstance()->SetNetworkProbeAddress(QString());
    m_opened.clear();
    m_openResult = true;
    // The lambda reads m_openResult on each call, so a test can switch from success to failure
    // between two help requests without installing a new handler.
    ZynUrlOpener::setHandlerForTesting([this](const QUrl& url) {
        m_opened << url;
        return m_openResult;
    });
}

void TestHelpAndNetwork::cleanup()
{
    // The installed handler captures this test object, so an empty one takes its place after each
    // test.
    ZynUrlOpener::setHandlerForTesting({});
    ZynUISettings::GetInstance()->SetNetworkProbeAddress(QString());
    ZynHomePage::SetScreenWidthProvider(nullptr);
    m_messages.reset();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
}

void TestHelpAndNetwork::networkCheck()
{
    ZynHomePage window;
    ZynUISettings* settings = ZynUISettings::GetInstance();

    // An empty probe address: offline at once, nothing sent.
    FixedHttpServer silent("never sent");
    QVERIFY(silent.listen());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!window.IsConnectedToNetwork());
    QVERIFY(clock.elapsed() < 500);
    // Lets a connection still waiting in the event loop reach the server, so that the zero below
    // means nothing was sent and not merely that nothing had been processed yet.
    QCoreApplication::processEvents();
    QCOMPARE(silent.connections, 0);

    // A page with a body answers; an empty body does not count.
    FixedHttpServer answering("ok");
    QVERIFY(answering.listen());
    settings->SetNetworkProbeAddress(answering.address());
    QVERIFY(window.IsConnectedToNetwork());
    QCOMPARE(answering.connections, 1);

    FixedHttpServer empty("");
    QVERIFY(empty.listen());
    settings->SetNetworkProbeAddress(empty.address());
    QVERIFY(!window.IsConnectedToNetwork());
    QCOMPARE(empty.connections, 1);

    // Nobody listening: false within about the 1.5 s time-out.
    QString closedAddress;
    {
        // The server runs only to obtain an address on a port that was free; leaving the scope
        // destroys it, and the copied address then has no listener.
        FixedHttpServer gone("");
        QVERIFY(gone.listen());
        closedAddress = gone.address();
    }
    settings->SetNetworkProbeAddress(closedAddress);
    clock.restart();
    QVERIFY(!window.IsConnectedToNetwork());
    // 1700 ms is the 1.5 s time-out plus 200 ms of slack.
    QVERIFY(clock.elapsed() < 1700);
}

void TestHelpAndNetwork::offlineHelpOpensLocalPage()
{
    QTemporaryDir appData;
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const QString previous = settings->getAppDataLocalDir();
    // The page address is built from this directory. Nothing here puts a help page into it, so the
    // URL is expected even without the file.
    settings->setAppDataLocalDir(appData.path());
    ZynHomePage window;
    window.SetHelpPage("layers.html");
    window.HomePageHelp();
    QCOMPARE(m_opened.size(), 1);
    const QString page = appData.path() + "/Help/TARVEK_3D_Help/layers.html";
    QCOMPARE(m_opened.first(), QUrl::fromLocalFile(page));
    QVERIFY(m_messages->messages.empty());
    // A desktop without a program for the page: the user learns where it is.
    m_openResult = false;
    window.HomePageHelp();
    // Put back ahead of the last checks, because a failing QCOMPARE returns from the function at
    // once and the settings object is shared by all tests.
    settings->setAppDataLocalDir(previous);
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_WARNING);
    QVERIFY(m_messages->messages[0].text.endsWith(QDir::toNativeSeparators(page)));
}

void TestHelpAndNetwork::onlineHelpThatCannotOpenWarns()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    const QString previousHelp = settings->GetOnlineHelpAddress();
    settings->SetOnlineHelpAddress("https://help.example.com/tarvek/index.html");
    ZynHomePage window;
    // The window has to take the help address while it is constructed: the setting is already
    // restored here, yet the example address is still the one expected to open.
    settings->SetOnlineHelpAddress(previousHelp);
    FixedHttpServer answering("ok");
    QVERIFY(answering.listen());
    settings->SetNetworkProbeAddress(answering.address());
    window.SetHelpPage("layers.html");

    // Online: the help address unchanged, the page not appended.
    window.HomePageHelp();
    // The help page is set to layers.html, but online the opened URL must not contain it; only the
    // local path uses the page name.
    QCOMPARE(m_opened, QList<QUrl>({ QUrl("https://help.example.com/tarvek/index.html") }));
    QVERIFY(m_messages->messages.empty());

    m_openResult = false;
    window.HomePageHelp();
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(m_messages->messages[0].text, QString("Unable to open the Help Link"));
    QCOMPARE(m_messages->messages[0].title, QString());
}

void TestHelpAndNetwork::insertProcessorMenu()
{
    ZynHomePage window;
    QMenu* menu = window.BuildInsertProcessorMenu();
    QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
    const QList<QAction*> actions = menu->actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions[0]->text(), QString("Insert Processor"));
    QVERIFY(actions[0]->actionGroup() && actions[0]->actionGroup()->isExclusive());
    QCOMPARE(actions[1]->text(), QString("Help"));
    // Building the menu also switches the window's help page, which is why the Help entry below
    // leads to the processor page with no SetHelpPage call in this test.
    QCOMPARE(window.GetHelpPage(), QString("processor_settings.html"));

    // Help from the menu opens the processor page (offline here).
    actions[1]->trigger();
    QCOMPARE(m_opened.size(), 1);
    QVERIFY(m_opened.first().toLocalFile().endsWith("/Help/TARVEK_3D_Help/processor_settings.html"));
    // The menu is never shown, so it never closes and WA_DeleteOnClose does not free it.
    delete menu;
}

void TestHelpAndNetwork::displayErrorShowsAnError()
{
    ZynHomePage window;
    window.DisplayError("Prediction failed: no memory");
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_ERROR);
    QCOMPARE(m_messages->messages[0].text, QString("Prediction failed: no memory"));
    QCOMPARE(m_messages->messages[0].title, QString());
    QCOMPARE(m_messages->messages[0].timeout, -1);
}

void TestHelpAndNetwork::meshThreadDeleteEmitsOnce()
{
    ZynHomePage window;
    ZynMeshThreadMonitor* monitor = ZynMeshThreadMonitor::GetInstance();
    QSignalSpy spy(monitor, &ZynMeshThreadMonitor::meshThreadDeletedSuccessfully);
    // Starts from a busy thread so the first call has a change to report. The second call finds it
    // idle already and must stay silent, which leaves the count at 1.
    monitor->SetMeshThreadIdle(false);
    window.MeshThreadDelete();
    window.MeshThreadDelete();
    QCOMPARE(spy.count(), 1);
    QVERIFY(monitor->IsMeshThreadIdle());
}

void TestHelpAndNetwork::exitClosesWithoutAsking()
{
    ZynHomePage window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A modified project gives the window something to ask about, so closing without a question is
    // a real result.
    window.GetActiveProject()->SetModified(true);
    window.ExitApplication();
    QVERIFY(!window.isVisible());
    QVERIFY(!window.IsAskBeforeClosing());
    // Other kinds of message are allowed; only a question fails the test.
    for (const auto& message : m_messages->messages)
        QVERIFY(message.type != ZYN_MESSAGE_QUESTION);
}

int main(int argc, char** argv)
{
    // The default surface format and the context sharing attribute take effect for the OpenGL
    // widgets only if set before the QApplication is constructed.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestHelpAndNetwork test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_helpandnetwork.moc"
