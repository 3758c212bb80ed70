// Log writer: file name, line format, levels, thread safety and lifecycle.
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"

#include <QDir>
#include <QRegularExpression>
#include <QtTest>

#include <stdexcept>
#include <thread>

// The tests share one writer, one settings object and one log folder. cleanup runs after each test
// and resets all three, which is what lets the tests expect exact line counts and, in
// noInitNoFile, an empty folder.
class TestLogWriter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void noInitNoFile();
    void startLineAndName();
    void levels();
    void utf8();
    void outsideTextStaysOnItsLine_data();
    void outsideTextStaysOnItsLine();
    void twoThreadsWholeLines();
    void initBeforeSettings();
    void traceScopeAndGuardedCall();

private:
    QStringList logFiles() const;
    QStringList readLines(const QString& path) const;
    QString m_logDir;
};

void TestLogWriter::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test-key");
    m_logDir = ZynUISettings::GetInstance()->getUserHomeDirPath() + "/Logs";
    // Guards the deletions in cleanup: if the log folder is not below the home folder,
    // initTestCase fails and QtTest runs none of the tests.
    QVERIFY(m_logDir.startsWith(QDir::homePath()));
}

void TestLogWriter::cleanup()
{
    // The writer goes first, so that its end line is written and its file closed before the files
    // are removed. The loop then deletes every file in the folder, whatever its name.
    ZynLogWriter::DeleteWriter();
    ZynUISettings::GetInstance()->SetEnableDebugLogs(false);
    for (const QString& f : logFiles())
        QFile::remove(QDir(m_logDir).filePath(f));
}

QStringList TestLogWriter::logFiles() const
{
    return QDir(m_logDir).entryList(QDir::Files);
}

// Gives an empty list if the file can't be opened, so the callers' size checks fail instead of an
// index running out of range.
QStringList TestLogWriter::readLines(const QString& path) const
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    // Text that ends in a line feed splits into one extra empty part: "a\nb\n" gives "a", "b" and
    // "". Dropping it makes the list size equal the number of lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Before Init a message is dropped and no file appears. The second DeleteWriter finds no writer
// and must do nothing.
void TestLogWriter::noInitNoFile()
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR, "dropped");
    ZynLogWriter::DeleteWriter();
    ZynLogWriter::DeleteWriter();
    QVERIFY(logFiles().isEmpty());
}

void TestLogWriter::startLineAndName()
{
    ZynLogWriter::GetWriter()->Init();
    // The name is fetched while the writer exists, but the lines are read after DeleteWriter,
    // since only that adds the end line.
    const QString path = ZynLogWriter::GetWriter()->FileName();
    QVERIFY(QRegularExpression("/Tarvek 3D/Logs/Tarvek3D_Log_\\d{14}\\.log$").match(path).hasMatch());
    ZynLogWriter::DeleteWriter();
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 2);
    QVERIFY(
        QRegularExpression("^\\d{8},\\d{2}:\\d{2}:\\d{2}> Tarvek 3D Started$").match(lines[0]).hasMatch());
    QVERIFY(lines[1].endsWith("> Tarvek 3D End"));
}

// The debug setting is looked up at each WriteLog, not once in Init, so switching it on takes
// effect for the next line. Four lines are expected: the start line, error, general and "debug
// on".
void TestLogWriter::levels()
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->Init();
    const QString path = log->FileName();
    log->WriteLog(ZYN_LOG_ERROR, "error line");
    log->WriteLog(ZYN_LOG_GENERAL, "general line");
    log->WriteLog(ZYN_LOG_DEBUG, "debug off");
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    log->WriteLog(ZYN_LOG_DEBUG, "debug on");
    // A value outside the named levels writes nothing, even with debug logs on.
    log->WriteLog(static_cast<ZYN_LOG_LEVELS>(3), "level three");
    // Read while the writer is still open, so a line must have reached the file by the time
    // WriteLog returns.
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[1].endsWith("> error line"));
    QVERIFY(lines[2].endsWith("> general line"));
    QVERIFY(QRegularExpression("^\\d{8},\\d{2}:\\d{2}:\\d{2}> debug on$").match(lines[3]).hasMatch());
}

void TestLogWriter::utf8()
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->Init();
    const QString path = log->FileName();
    log->WriteLog(ZYN_LOG_GENERAL, QString::fromUtf8("Höhe 3 m, 20 °C"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The literal is split because C is a hex digit: written together, \xb0C would be read as one
    // escape. The h after \xb6 is no hex digit and needs no split.
    QVERIFY(f.readAll().contains(QByteArray("H\xc3\xb6he 3 m, 20 \xc2\xb0"
                                            "C\n")));
}

void TestLogWriter::outsideTextStaysOnItsLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("logged");
    // Unescaped, this name would add a second line that looks just like a genuine end line.
    QTest::newRow("line feed") << QString("a.xml\n20240101,00:00:00> Tarvek 3D End")
                               << QString("a.xml\\n20240101,00:00:00> Tarvek 3D End");
    QTest::newRow("carriage return") << QString("a\rb") << QString("a\\rb");
    // The length 6 is given because the text contains a NUL, at which a conversion without a
    // length would stop.
    QTest::newRow("tab, NUL and DEL") << QString::fromLatin1("a\tb\0c\x7f", 6) << QString("a\\tb\\x00c\\x7f");
    QTest::newRow("next line") << QString("a") + QChar(0x85) + "b" << QString("a\\x85b");
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b" << QString("a\\u2028b");
    // A backslash already in the text is not doubled, and letters outside ASCII stay as they are.
    QTest::newRow("plain text unchanged")
        << QString::fromUtf8("Höhe \\ 3 m") << QString::fromUtf8("Höhe \\ 3 m");
}

void TestLogWriter::outsideTextStaysOnItsLine()
{
    QFETCH(QString, name);
    QFETCH(QString, logged);
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->Init();
    // The name is passed in raw, so the escaping is the work of WriteLog and callers need not do
    // it.
    log->WriteLog(ZYN_LOG_ERROR, QStringLiteral("Archive entry skipped: ") + name);
    const QStringList lines = readLines(log->FileName());
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[1].endsWith("> Archive entry skipped: " + logged));
}

// Two threads with 1000 lines each plus the start line make 2001. A torn or mixed line would break
// the count or the pattern; the order in which the threads' lines alternate is left open.
void TestLogWriter::twoThreadsWholeLines()
{
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->Init();
    const QString path = log->FileName();
    auto writer = [log](const QString& tag) {
        for (int i = 0; i < 1000; ++i)
            log->WriteLog(
                ZYN_LOG_GENERAL, QStringLiteral("%1 line %2 with some padding text").arg(tag).arg(i));
    };
    std::thread a(writer, QStringLiteral("gui"));
    std::thread b(writer, QStringLiteral("worker"));
    // Both threads must be joined before any check: a failing check returns from the function, and
    // destroying a joinable std::thread ends the program.
    a.join();
    b.join();
    const QStringList lines = readLines(path);
    QCOMPARE(lines.size(), 2001);
    const QRegularExpression whole(
        "^\\d{8},\\d{2}:\\d{2}:\\d{2}> (gui|worker) line \\d+ with some padding text$");
    for (int i = 1; i < lines.size(); ++i)
        QVERIFY2(whole.match(lines[i]).hasMatch(), qPrintable(lines[i]));
}

// Init may be the first use of the settings, whose constructor logs itself.
void TestLogWriter::initBeforeSettings()
{
    // Drops the settings made in initTestCase, so that Init has to build them anew. Their
    // constructor then calls back into the writer on the same thread, where a non-recursive lock
    // held by Init would hang.
    ZynUISettings::resetInstanceForTesting();
    ZynLogWriter::GetWriter()->Init();
    QVERIFY(!ZynLogWriter::GetWriter()->FileName().isEmpty());
}

// The trace scope's End line is written however its scope ends; the guarded
// call logs what escapes its body, with the exception's text when it has one,
// and reports whether the body ran to its end.
void TestLogWriter::traceScopeAndGuardedCall()
{
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter* log = ZynLogWriter::GetWriter();
    log->Init();
    bool after = false;
    // The trace object lives inside the body, so unwinding destroys it before ZynGuardedCall
    // catches the exception. Its End line therefore comes before the exception line.
    QVERIFY(!ZynGuardedCall("ZynProject::AddLoudSpeaker", [&] {
        const ZynTraceScope trace("ZynProject::AddLoudSpeaker");
        throw std::runtime_error("no such product");
        after = true;
    }));
    QVERIFY(!after);
    // Here the order is reversed: Guard catches while the temporary scope is still alive, and End
    // follows at the end of the full expression. An int carries no text, so the exception line
    // ends after the name.
    QVERIFY(!ZynTraceScope("ZynHomePage::LoadDXFFile").Guard([] { throw 7; }));
    int ran = 0;
    // A body that runs to its end adds no line of its own, so this name is absent from the
    // expected list.
    QVERIFY(ZynGuardedCall("ZynHomePage::Other", [&] { ++ran; }));
    QCOMPARE(ran, 1);
    QStringList lines = readLines(log->FileName()).mid(1);
    // Cuts off the time stamp, which differs from run to run, and keeps everything after the first
    // "> ".
    for (QString& line : lines)
        line = line.section("> ", 1);
    QCOMPARE(lines,
        QStringList({ "Method ZynProject::AddLoudSpeaker Start", "Method ZynProject::AddLoudSpeaker End",
            "Exception occured in ZynProject::AddLoudSpeaker: no such product",
            "Method ZynHomePage::LoadDXFFile Start", "Exception occured in ZynHomePage::LoadDXFFile",
            "Method ZynHomePage::LoadDXFFile End" }));
}

QTEST_GUILESS_MAIN(TestLogWriter)
#include "tst_logwriter.moc"
