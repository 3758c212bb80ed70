// Update banner: notice order, the check box and callbacks, hiding.
#include "WidgetTestSetup.h"

#include "widgets/ZynPaintedButtons.h"
#include "widgets/ZynUpdateBanner.h"

#include <QCheckBox>
#include <QLabel>
#include <QtTest>

namespace {
// Finds the notice label by its rich text format, since the icon is a QLabel child too but keeps
// the default Qt::AutoText. Returns null if there is no such label.
QLabel* messageLabel(const ZynUpdateBanner& banner)
{
    for (QLabel* label : banner.findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::RichText)
            return label;
    }
    return nullptr;
}

// Clicks the real button instead of calling dismiss(), so the signal connection is tested as well.
// A failing QVERIFY returns from this helper only; the calling test runs on.
void clickClose(ZynUpdateBanner& banner)
{
    auto* close = banner.findChild<ZynToolButton*>();
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
}
} // namespace

class TestBanner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void priorityOrder();
    void checkBoxReachesCallback();
    void linksAreOnlyForwarded();
};

void TestBanner::initTestCase()
{
    WidgetTestSetup::initialize();
}

void TestBanner::priorityOrder()
{
    QWidget window;
    auto* banner = new ZynUpdateBanner(&window);
    window.show();
    // The banner hid itself in its constructor, so showing the parent does not bring it up.
    QVERIFY(!banner->isVisible());
    QSignalSpy dismissed(banner, &ZynUpdateBanner::dismissed);
    QStringList called;
    auto notice = [&](const QString& text, int priority, bool checkBox) {
        // The text is captured by value because the callback runs long after this lambda has
        // returned; the list is captured by reference and outlives the banner's use of it.
        banner->showUpdateMessage(
            text, priority, [&called, text](bool) { called.append(text); }, checkBox);
    };

    notice("one", 1, false);
    QVERIFY(banner->isVisible());
    QCOMPARE(messageLabel(*banner)->text(), QString("one"));
    notice("three first", 3, true); // replaces the shown notice at once
    QCOMPARE(messageLabel(*banner)->text(), QString("three first"));
    QVERIFY(banner->findChild<QCheckBox*>()->isVisible());
    notice("two", 2, false); // waits: label and box unchanged
    notice("three second", 3, false);
    QCOMPARE(messageLabel(*banner)->text(), QString("three first"));
    QVERIFY(banner->findChild<QCheckBox*>()->isVisible());

    QStringList shown;
    // Each click closes one notice and the last one hides the banner, which ends the loop. The
    // priorities arrived as 1, 3, 2, 3 and leave as 3, 3, 2, 1.
    while (banner->isVisible()) {
        shown.append(messageLabel(*banner)->text());
        clickClose(*banner);
    }
    QCOMPARE(shown, QStringList({ "three first", "three second", "two", "one" }));
    QCOMPARE(called, shown);
    QCOMPARE(dismissed.count(), 4);

    // Closing an empty banner calls nothing and only hides it.
    banner->show();
    banner->dismiss();
    QVERIFY(!banner->isVisible());
    // Still 4, because dismissed() is emitted only when a notice was taken off the queue.
    QCOMPARE(dismissed.count(), 4);
}

void TestBanner::checkBoxReachesCallback()
{
    QWidget window;
    auto* banner = new ZynUpdateBanner(&window);
    window.show();
    QList<bool> answers;
    banner->showUpdateMessage(
        "new data", 2, [&answers](bool ticked) { answers.append(ticked); }, true);
    banner->showUpdateMessage(
        "new version", 1, [&answers](bool ticked) { answers.append(ticked); }, true);
    banner->showUpdateMessage("no callback", 0, nullptr, false);
    auto* box = banner->findChild<QCheckBox*>();
    QCOMPARE(box->text(), QString("Don't show again"));

    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked());
    clickClose(*banner);
    QCOMPARE(answers, QList<bool>({ true }));
    // The tick belonged to the first notice. The second one also shows the box, but starts
    // unticked, so its callback gets false.
    QVERIFY(!box->isChecked());
    QVERIFY(box->isVisible());

    clickClose(*banner);
    QCOMPARE(answers, QList<bool>({ true, false }));
    QVERIFY(!box->isVisible());
    clickClose(*banner);
    // The third notice has no callback: closing it adds no answer but still empties the queue and
    // hides the banner.
    QCOMPARE(answers.size(), 2);
    QVERIFY(!banner->isVisible());
}

void TestBanner::linksAreOnlyForwarded()
{
    ZynUpdateBanner banner;
    QSignalSpy links(&banner, &ZynUpdateBanner::linkActivated);
    banner.showUpdateMessage("See <a href=\"https://example.org/notes\">notes</a>", 1, nullptr, false);
    QLabel* label = messageLabel(banner);
    QVERIFY(!label->openExternalLinks());
    // Emits the label's signal directly, so the test does not depend on where the link is drawn.
    emit label->linkActivated("https://example.org/notes");
    QCOMPARE(links.count(), 1);
    QCOMPARE(links.first().first().toString(), QString("https://example.org/notes"));
}

QTEST_MAIN(TestBanner)
#include "tst_banner.moc"
