/*
 * Builds a runnable Qt test program whose class declares no tests.
 */
#include <QtTest>
class Placeholder : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(Placeholder)
#include "tst_tracemanagement_mainwindow.moc"
