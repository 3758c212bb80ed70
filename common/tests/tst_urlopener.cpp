// The URL opener: web pages open only for absolute http and https addresses,
// and every address reaches the replaceable handler unchanged.
#include "common/ZynUrlOpener.h"

#include <QtTest>

class TestUrlOpener : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ZynUrlOpener::setHandlerForTesting({}); }
    void webPages_data();
    void webPages();
    void openPassesEveryAddress();
};

void TestUrlOpener::webPages_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.org/download?x=1" << true;
    QTest::newRow("http, upper-case scheme") << "HTTP://example.org/" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("other scheme") << "ftp://example.org/x" << false;
    QTest::newRow("relative") << "download.html" << false;
    QTest::newRow("no host") << "https:///path" << false;
    QTest::newRow("empty") << "" << false;
}

void TestUrlOpener::webPages()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QList<QUrl> seen;
    ZynUrlOpener::setHandlerForTesting([&seen](const QUrl& url) {
        seen << url;
        return true;
    });
    QCOMPARE(ZynUrlOpener::openWebPage(QUrl(address)), opened);
    QCOMPARE(seen, opened ? QList<QUrl>({ QUrl(address) }) : QList<QUrl>());
}

void TestUrlOpener::openPassesEveryAddress()
{
    // Local files (offline help) go through the same handler; its answer is returned.
    QList<QUrl> seen;
    ZynUrlOpener::setHandlerForTesting([&seen](const QUrl& url) {
        seen << url;
        return false;
    });
    const QUrl local = QUrl::fromLocalFile("/tmp/help/index.html");
    QVERIFY(!ZynUrlOpener::open(local));
    QCOMPARE(seen, QList<QUrl>({ local }));
}

QTEST_MAIN(TestUrlOpener)
#include "tst_urlopener.moc"
