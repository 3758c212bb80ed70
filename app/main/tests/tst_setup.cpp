// Program start-up services: the locale and the application style with its
// colour table, as the running program gets them.
#include "main/ZynApplicationSetup.h"

#include "style/ZynStyle.h"

#include <QApplication>
#include <QLocale>
#include <QtTest>

class TestSetup : public QObject
{
    Q_OBJECT
private slots:
    void styleAndLocale();
};

void TestSetup::styleAndLocale()
{
    ZynApplicationSetup::InitializeServices();
    QVERIFY(qobject_cast<ZynStyle*>(QApplication::style()));
    QCOMPARE("Text"_color, QColor("#dedede"));
    QVERIFY(!QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).isNull());
    QCOMPARE(QLocale().language(), QLocale::English);
    QCOMPARE(QLocale().country(), QLocale::UnitedStates);
    QVERIFY(QLocale().numberOptions() & QLocale::RejectGroupSeparator);
    ZynApplicationSetup::ShutdownServices();
}

QTEST_MAIN(TestSetup)
#include "tst_setup.moc"
