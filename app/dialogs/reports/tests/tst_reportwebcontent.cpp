// The web engine's sandbox switch for runs as root: set only for user id 0
// and only when the user left the variable unset.
#include "dialogs/reports/ZynReportWebContent.h"

#include <QtTest>

#include <unistd.h>

// Checks the sandbox rule twice: as a table of inputs to the pure function, then through the call
// that reads and writes the real process environment. The second part expects a different outcome
// for root and for an ordinary user, so it asks for the effective user id first and holds in both
// kinds of run.
class TestReportWebContent : public QObject
{
    Q_OBJECT
private slots:
    void rule_data();
    void rule();
    void userValueIsKept();
};

void TestReportWebContent::rule_data()
{
    QTest::addColumn<unsigned>("euid");
    QTest::addColumn<bool>("variableSet");
    QTest::addColumn<bool>("disable");
    QTest::newRow("root, unset") << 0u << false << true;
    // Only the set flag reaches the rule, not the value, so an empty value counts as the user's
    // choice.
    QTest::newRow("root, set (even empty)") << 0u << true << false;
    QTest::newRow("user, unset") << 1000u << false << false;
    QTest::newRow("user, set") << 1000u << true << false;
}

void TestReportWebContent::rule()
{
    QFETCH(unsigned, euid);
    QFETCH(bool, variableSet);
    QFETCH(bool, disable);
    QCOMPARE(ZynReportWebContent::ShouldDisableSandbox(euid, variableSet), disable);
}

void TestReportWebContent::userValueIsKept()
{
    const char* name = "QTWEBENGINE_DISABLE_SANDBOX";
    // qgetenv alone cannot tell an unset variable from an empty one, so the flag decides how the
    // end restores it.
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray saved = qgetenv(name);
    const bool root = geteuid() == 0;

    qputenv(name, QByteArray());
    QCOMPARE(ZynReportWebContent::PrepareSandboxForRoot(), false);
    QVERIFY(qEnvironmentVariableIsSet(name));
    QCOMPARE(qgetenv(name), QByteArray());

    qputenv(name, "0");
    QCOMPARE(ZynReportWebContent::PrepareSandboxForRoot(), false);
    QCOMPARE(qgetenv(name), QByteArray("0"));

    // Only now may the call write the variable: root gets true and a set variable, a user false
    // and none.
    qunsetenv(name);
    QCOMPARE(ZynReportWebContent::PrepareSandboxForRoot(), root);
    QCOMPARE(qEnvironmentVariableIsSet(name), root);
    QCOMPARE(ZynReportWebContent::SandboxDisabledForRoot(), root);

    if (wasSet)
        qputenv(name, saved);
    else
        qunsetenv(name);
}

QTEST_GUILESS_MAIN(TestReportWebContent)
#include "tst_reportwebcontent.moc"
