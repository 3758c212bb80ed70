// Detachable tabs: detaching and re-attaching pages, the place a page comes
// back to, auto-hide, removal, the visibility signals and their log lines.
#include "WidgetTestSetup.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "widgets/ZynDetachableTabWidget.h"

#include <QFile>
#include <QMouseEvent>
#include <QPointer>
#include <QTabBar>
#include <QtTest>

namespace {
// Makes a page without a parent. The window title identifies it: the tests expect it as the tab
// text and as the title of a detached window, and the tab widget treats some titles in a special
// way.
QWidget* page(const QString& title)
{
    auto* widget = new QWidget;
    widget->setWindowTitle(title);
    widget->resize(200, 100);
    return widget;
}

// Reads the tabs from left to right as they stand in the bar, so moved tabs appear in their new
// place.
QStringList tabTexts(const ZynDetachableTabWidget& tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs.tabBar()->count(); ++i)
        texts.append(tabs.tabBar()->tabText(i));
    return texts;
}

void doubleClickTab(ZynDetachableTabWidget& tabs, int index)
{
    QTest::mouseDClick(tabs.tabBar(), Qt::LeftButton, Qt::NoModifier, tabs.tabBar()->tabRect(index).center());
}

// Returns the floating window that holds a page. For an attached page window() is the top-level
// widget around the tabs, so the cast gives null.
ZynDetachableDialog* windowOf(QWidget* page)
{
    return qobject_cast<ZynDetachableDialog*>(page->window());
}

// Carries out pending deleteLater() calls at once. They normally wait for the event loop, which
// does not run between two lines of a test, so a closed window would still exist in the checks.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestDetachableTabs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void lastCentralPageStays();
    void reattachedPageFollowsInsertionOrder();
    void windowClosesByTitleBarAndEscape();
    void autoHide();
    void removedPagesBelongToNobody();
    void visibilitySignals();
    void visibilityLogLines();
};

void TestDetachableTabs::initTestCase()
{
    WidgetTestSetup::initialize();
}

void TestDetachableTabs::lastCentralPageStays()
{
    ZynDetachableTabWidget tabs;
    QWidget* model = page("Model View");
    tabs.addWidget(model);
    // Model View is the only tab here, and a double click must not take the last central page
    // away.
    doubleClickTab(tabs, 0);
    QVERIFY(!tabs.isFloating(model));

    QWidget* settings = page("Object Settings");
    tabs.addWidget(settings);
    // With a second page in place the same double click detaches Model View.
    doubleClickTab(tabs, 0);
    QVERIFY(tabs.isFloating(model));
    QVERIFY(windowOf(model));
    QCOMPARE(windowOf(model)->windowTitle(), QString("Model View"));
    QVERIFY(windowOf(model)->isVisible());
    tabs.detachWidget(settings);
    // Object Settings is now the only page still attached, so the rule applies to detachWidget()
    // as well as to double clicks.
    QVERIFY(!tabs.isFloating(settings));
    QCOMPARE(tabTexts(tabs), QStringList { "Object Settings" });

    // A page with another title may leave even as the last one.
    ZynDetachableTabWidget side;
    QWidget* layers = page("Layers");
    side.addWidget(layers);
    side.detachWidget(layers);
    QVERIFY(side.isFloating(layers));
    windowOf(layers)->close();
    deleteClosedWindows();
    // Closing the window of one tab widget must leave the floating page of the other alone.
    QVERIFY(windowOf(model));
    windowOf(model)->close();
    deleteClosedWindows();
    // Model View was added first, so it comes back in front of Object Settings and not at the end.
    QCOMPARE(tabTexts(tabs), QStringList({ "Model View", "Object Settings" }));
}

void TestDetachableTabs::reattachedPageFollowsInsertionOrder()
{
    ZynDetachableTabWidget tabs;
    QWidget* a = page("A");
    QWidget* b = page("B");
    QWidget* c = page("C");
    QWidget* d = page("D");
    for (QWidget* w : { a, b, c, d })
        tabs.addWidget(w);
    doubleClickTab(tabs, 1);
    QVERIFY(tabs.isFloating(b));
    QCOMPARE(tabTexts(tabs), QStringList({ "A", "C", "D" }));
    // Moves D to the front, as a user would by dragging, so that the tab order no longer matches
    // the order of insertion.
    tabs.tabBar()->moveTab(2, 0);
    QCOMPARE(tabTexts(tabs), QStringList({ "D", "A", "C" }));

    windowOf(b)->close();
    deleteClosedWindows();
    // B returns between A and C, its neighbours in insertion order. Going by its old index 1 would
    // give D, B, A, C instead.
    QCOMPARE(tabTexts(tabs), QStringList({ "D", "A", "B", "C" }));
    QCOMPARE(b->parentWidget(), &tabs);
    // Tabs and pages stay paired: each tab shows its own page.
    const QList<QWidget*> order { d, a, b, c };
    // A page counts as visible only if the widgets above it are shown too, so the tab widget has
    // to be shown before the loop.
    tabs.show();
    for (int i = 0; i < order.size(); ++i) {
        tabs.tabBar()->setCurrentIndex(i);
        QVERIFY2(order[i]->isVisible(), qPrintable(order[i]->windowTitle()));
    }
    // Pages are raised by pointer, not by position: A is now at index 1, because D was moved in
    // front of it.
    tabs.raiseTab(a);
    QCOMPARE(tabs.tabBar()->currentIndex(), 1);
    QVERIFY(a->isVisible());
}

void TestDetachableTabs::windowClosesByTitleBarAndEscape()
{
    ZynDetachableTabWidget tabs;
    QWidget* a = page("A");
    QWidget* b = page("B");
    tabs.addWidget(a);
    tabs.addWidget(b);

    tabs.detachWidget(b);
    // A title bar lies outside the client area, hence the negative y. The QTest mouse functions
    // send ordinary client area events, so this one is built by hand.
    QMouseEvent titleBarDoubleClick(QEvent::NonClientAreaMouseButtonDblClick, QPointF(5, -5), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(windowOf(b), &titleBarDoubleClick);
    deleteClosedWindows();
    QVERIFY(!tabs.isFloating(b));

    // Escape closes the window like its close button: the page comes back
    // instead of staying in a hidden window.
    tabs.detachWidget(b);
    // Becomes null when the dialog is deleted, which a plain pointer could not show.
    QPointer<ZynDetachableDialog> window = windowOf(b);
    // QDialog answers Escape with reject() by default, so the window needs handling of its own to
    // end up as if it had been closed.
    QTest::keyClick(window, Qt::Key_Escape);
    deleteClosedWindows();
    QVERIFY(!window);
    QVERIFY(!tabs.isFloating(b));
    QCOMPARE(tabTexts(tabs), QStringList({ "A", "B" }));
}

void TestDetachableTabs::autoHide()
{
    QWidget window;
    // Placed inside another window, so its own visibility can change while the parent stays shown.
    auto* tabs = new ZynDetachableTabWidget(&window);
    QWidget* layers = page("Layers");
    tabs->addWidget(layers);
    window.show();
    QVERIFY(tabs->autoHide());
    QVERIFY(tabs->isVisible());

    tabs->detachWidget(layers);
    // The only page has left, so the empty tab widget hides; it comes back as soon as the page is
    // attached again.
    QVERIFY(!tabs->isVisible());
    windowOf(layers)->close();
    deleteClosedWindows();
    QVERIFY(tabs->isVisible());

    tabs->setAutoHide(false);
    tabs->detachWidget(layers);
    QVERIFY(tabs->isVisible());
    // Takes effect at once: the widget is already empty, so it hides without waiting for the next
    // detach.
    tabs->setAutoHide(true);
    QVERIFY(!tabs->isVisible());
}

void TestDetachableTabs::removedPagesBelongToNobody()
{
    ZynDetachableTabWidget tabs;
    QWidget* a = page("A");
    QWidget* b = page("B");
    QWidget* c = page("C");
    for (QWidget* w : { a, b, c })
        tabs.addWidget(w);

    tabs.detachWidget(b);
    QPointer<ZynDetachableDialog> window = windowOf(b);
    // Guards the page itself, to show that it survives the deletion of the window it was floating
    // in.
    QPointer<QWidget> floating = b;
    tabs.removeWidget(b);
    deleteClosedWindows();
    QVERIFY(!window);
    QVERIFY(floating);
    // The page must have been taken out of the dialog before the dialog was deleted, since Qt
    // deletes children together with their parent.
    QCOMPARE(b->parentWidget(), nullptr);
    QVERIFY(!b->isVisible());
    QCOMPARE(tabTexts(tabs), QStringList({ "A", "C" }));
    tabs.attachWidget(b); // no longer known
    QCOMPARE(tabTexts(tabs), QStringList({ "A", "C" }));

    tabs.removeWidget(c);
    QCOMPARE(c->parentWidget(), nullptr);
    QCOMPARE(tabTexts(tabs), QStringList { "A" });
    tabs.removeWidget(c); // twice: nothing
    // Removed pages have no parent that would delete them, so the caller has to.
    delete b;
    delete c;
}

void TestDetachableTabs::visibilitySignals()
{
    ZynDetachableTabWidget tabs;
    QStringList emitted;
    connect(&tabs, &ZynDetachableTabWidget::ModelSpaceTabVisibilityChanged, this,
        [&emitted](bool visible) { emitted.append(QString("model %1").arg(visible)); });
    connect(&tabs, &ZynDetachableTabWidget::MeasurementViewTabVisibilityChanged, this,
        [&emitted](bool current, bool visible) {
            // Booleans come out as 0 and 1, so "measurement 0 0" means neither current nor
            // visible.
            emitted.append(QString("measurement %1 %2").arg(current).arg(visible));
        });
    QWidget* model = page("Model View");
    QWidget* objects = page("Object Settings");
    QWidget* processors = page("Processor Settings");
    QWidget* measurement = page("Measurement View");
    for (QWidget* w : { model, objects, processors, measurement })
        tabs.addWidget(w);
    QCOMPARE(tabs.getCentralTabInFocus(), ZYN_MODEL_VIEW_TAB);
    // Adding the pages may already have emitted signals, and the steps below compare the complete
    // list.
    emitted.clear();

    tabs.raiseTab(objects);
    // Object Settings covers the central views, so both are reported as not visible, in this
    // order.
    QCOMPARE(emitted, QStringList({ "model 0", "measurement 0 0" }));
    QCOMPARE(tabs.getCentralTabInFocus(), ZYN_OBJECT_SETTINGS_TAB);
    emitted.clear();
    tabs.raiseTab(model);
    // Raising one of the two views reports that view alone.
    QCOMPARE(emitted, QStringList { "model 1" });
    emitted.clear();
    tabs.raiseTab(measurement);
    QCOMPARE(emitted, QStringList { "measurement 1 1" });
    QCOMPARE(tabs.getCentralTabInFocus(), ZYN_MEASUREMENT_VIEW_TAB);

    // Model View floating: the processor page leaves it visible.
    tabs.raiseTab(model);
    tabs.detachWidget(model);
    emitted.clear();
    tabs.raiseTab(processors);
    // Model View floats in its own window, so it is still visible although another page is the
    // current tab.
    QCOMPARE(emitted, QStringList { "model 1" });
    QCOMPARE(tabs.getCentralTabInFocus(), ZYN_PROCESSOR_SETTINGS_TAB);

    // Re-attaching reports whether the model view has the focus.
    emitted.clear();
    windowOf(model)->close();
    deleteClosedWindows();
    // The page is attached again, but Processor Settings remains the current tab, so 0 is
    // reported.
    QCOMPARE(emitted, QStringList { "model 0" });
}

void TestDetachableTabs::visibilityLogLines()
{
    // Switched on before the tabs exist, because the lines looked for below are debug output.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
    ZynDetachableTabWidget tabs;
    tabs.addWidget(page("Model View"));
    tabs.addWidget(page("Object Settings"));
    // Changing the current tab is what triggers the visibility lines.
    tabs.tabBar()->setCurrentIndex(1);
    // The file is read while the writer still exists, so the lines must have reached it without
    // the writer being closed first.
    QFile log(ZynLogWriter::GetWriter()->FileName());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    QVERIFY(text.contains("Visibility Changed.. Method ZynDetachableTabWidget::visibilityChanged Start"));
    QVERIFY(text.contains("Method ZynDetachableTabWidget::visibilityChanged End"));
    // Removes the shared writer again, which would otherwise outlive this test.
    ZynLogWriter::DeleteWriter();
}

QTEST_MAIN(TestDetachableTabs)
#include "tst_detachabletabs.moc"
