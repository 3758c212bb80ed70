// The program's message box: the box of each message type, the "never show
// again" state, replies per calling thread, time-outs and plain text.
#include "common/ZynUISettings.h"
#include "main/ZynMessageBox.h"
#include "style/ZynStyle.h"

#include <QCheckBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QtTest>

#include <functional>

// Checks the message box without a user: a script set as its runner records each box and then
// answers it, so a call returns without waiting for input. Only the time-out test keeps the
// default runner and waits for a real modal box. Dismissed ids are kept in an ini file that is
// deleted before each test, so no tick carries over. The thread tests ask from workers while the
// GUI thread keeps handling events, because that is where the boxes are run.
class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void boxOfEachType_data();
    void boxOfEachType();
    void dismissedMessageStaysHidden();
    void checkBoxOnlyForIdentifiedNonQuestions();
    void repliesOfQuestions();
    void timeoutClosesARealBox();
    void workerThreadWaitsForTheAnswer();
    void workersReadTheirOwnReplies();
    void markupIsShownLiterally();
};

namespace {
// Records what each box showed and answers it with `answer`.
struct Script
{
    // Holds copies instead of a pointer to the box, since the tests read them after ShowMessage
    // has returned. The runner fills it by position, so a new member needs its value at the same
    // place there.
    struct Seen
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        bool hasPixmap;
        QMessageBox::StandardButtons buttons;
        bool checkBox;
        Qt::TextFormat format;
        // True if the runner ran on the application's thread, the one on which widgets may be
        // used.
        bool guiThread;
    };
    // One entry per box that reached the runner. A suppressed message adds none, so the size tells
    // shown from hidden.
    QList<Seen> seen;
    // The default clicks nothing and suits tests that only look at the box.
    std::function<void(QMessageBox&)> answer = [](QMessageBox& box) { box.defaultButton(); };

    // The returned function keeps a pointer to this Script, which must therefore outlive the last
    // message shown through it. It reads answer at call time, so a test can swap the answer
    // between two messages without setting the runner again.
    ZynMessageBox::Runner runner()
    {
        return [this](QMessageBox& box) {
            seen.append({ box.windowTitle(), box.text(), box.icon(), !box.iconPixmap().isNull(),
                box.standardButtons(), box.checkBox() != nullptr, box.textFormat(),
                QThread::currentThread() == qApp->thread() });
            // Answering comes after recording, because an answer may tick, show or close the box.
            answer(box);
        };
    }
};

// Clicks `button`, or Ok on a box without it.
void click(QMessageBox& box, QMessageBox::StandardButton button)
{
    QAbstractButton* target = box.button(button);
    // button() gives null when the box lacks that button. A question has Yes and No but no Ok, so
    // for a question the caller must name one of those two.
    if (!target)
        target = box.button(QMessageBox::Ok);
    target->click();
}

QString statesPath()
{
    // Ticks are stored here under dismissed-messages/ and the id; the tests both clear this file
    // and read it back.
    return QDir(ZynUISettings::GetInstance()->getAppDataLocalDir()).filePath("messagestates.ini");
}
} // namespace

void TestMessageBox::initTestCase()
{
    ZynStyle::initResources();
}

// No message starts dismissed.
void TestMessageBox::init()
{
    // Removing a file that does not exist just returns false, so the first run needs no special
    // case.
    QFile::remove(statesPath());
}

void TestMessageBox::boxOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("pixmap");
    QTest::addColumn<int>("buttons");
    const int ok = QMessageBox::Ok;
    QTest::newRow("warning") << 0 << "WARNING" << int(QMessageBox::Warning) << true << ok;
    QTest::newRow("information") << 1 << "Tarvek 3D" << int(QMessageBox::Information) << true << ok;
    QTest::newRow("error") << 2 << "ERROR" << int(QMessageBox::Critical) << true << ok;
    // Every row passes "Caller title", but only the question is expected to show it.
    QTest::newRow("question") << 3 << "Caller title" << int(QMessageBox::Question) << true
                              << int(QMessageBox::Yes | QMessageBox::No);
    QTest::newRow("success") << 4 << "SUCCESS" << int(QMessageBox::NoIcon) << true << ok;
    // 7 stands for a value outside the known types: no title, icon or pixmap, yet still an Ok
    // button to close the box with.
    QTest::newRow("unknown") << 7 << "" << int(QMessageBox::NoIcon) << false << ok;
}

void TestMessageBox::boxOfEachType()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(bool, pixmap);
    QFETCH(int, buttons);
    ZynMessageBox messages;
    Script script;
    messages.SetRunner(script.runner());
    // The first -1 means no id, the last one no time-out.
    messages.ShowMessage(-1, static_cast<ZynMessageType>(type), "Text", "Caller title", -1);
    QCOMPARE(script.seen.size(), 1);
    const Script::Seen& seen = script.seen.front();
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.text, QString("Text"));
    QCOMPARE(int(seen.icon), icon);
    QCOMPARE(seen.hasPixmap, pixmap);
    QCOMPARE(int(seen.buttons), buttons);
}

// A ticked box of id 12 is stored and suppresses the message, also for a
// new instance (a restart).
void TestMessageBox::dismissedMessageStaysHidden()
{
    Script script;
    script.answer = [](QMessageBox& box) {
        if (box.checkBox())
            box.checkBox()->setChecked(true);
        click(box, QMessageBox::Ok);
    };
    {
        // The inner scope ends the first instance, so what follows can only know of the tick from
        // the stored file.
        ZynMessageBox messages;
        messages.SetRunner(script.runner());
        messages.ShowMessage(12, ZYN_MESSAGE_WARNING, "Once", QString(), -1);
        messages.ShowMessage(12, ZYN_MESSAGE_WARNING, "Twice", QString(), -1);
    }
    QCOMPARE(script.seen.size(), 1);
    QVERIFY(script.seen.front().checkBox);
    QCOMPARE(QSettings(statesPath(), QSettings::IniFormat).value("dismissed-messages/12").toBool(), true);

    ZynMessageBox restarted;
    restarted.SetRunner(script.runner());
    // Type and text differ from the dismissed message; the id alone decides, so the count stays at
    // 1.
    restarted.ShowMessage(12, ZYN_MESSAGE_INFORMATION, "Again", QString(), -1);
    QCOMPARE(script.seen.size(), 1);
    // Another id and the same text without id are still shown.
    restarted.ShowMessage(13, ZYN_MESSAGE_WARNING, "Other", QString(), -1);
    restarted.ShowMessage(-1, ZYN_MESSAGE_WARNING, "Once", QString(), -1);
    // The one box from before plus the two just shown.
    QCOMPARE(script.seen.size(), 3);
}

void TestMessageBox::checkBoxOnlyForIdentifiedNonQuestions()
{
    ZynMessageBox messages;
    Script script;
    // Ticked but never offered: nothing is written.
    script.answer = [](QMessageBox& box) {
        if (box.checkBox())
            box.checkBox()->setChecked(false);
    };
    messages.SetRunner(script.runner());
    messages.ShowMessage(-1, ZYN_MESSAGE_WARNING, "No id", QString(), -1);
    messages.ShowMessage(40, ZYN_MESSAGE_QUESTION, "Question", "Q", -1);
    messages.ShowMessage(41, ZYN_MESSAGE_ERROR, "Unticked", QString(), -1);
    QCOMPARE(script.seen.size(), 3);
    QVERIFY(!script.seen[0].checkBox);
    QVERIFY(!script.seen[1].checkBox);
    QVERIFY(script.seen[2].checkBox);
    const QSettings states(statesPath(), QSettings::IniFormat);
    // Message 40 had no check box and 41 had one left unticked; neither may leave a key behind.
    QVERIFY(!states.contains("dismissed-messages/40"));
    QVERIFY(!states.contains("dismissed-messages/41"));
}

void TestMessageBox::repliesOfQuestions()
{
    ZynMessageBox messages;
    // Before any question has been asked the reply is no.
    QCOMPARE(messages.GetReply(), ZYN_RESPONSE_NO);
    Script script;
    messages.SetRunner(script.runner());

    script.answer = [](QMessageBox& box) { click(box, QMessageBox::Yes); };
    messages.ShowMessage(-1, ZYN_MESSAGE_QUESTION, "Save?", "Save", -1);
    QCOMPARE(messages.GetReply(), ZYN_RESPONSE_YES);
    // Other messages leave the reply alone.
    messages.ShowMessage(-1, ZYN_MESSAGE_INFORMATION, "Saved", QString(), -1);
    QCOMPARE(messages.GetReply(), ZYN_RESPONSE_YES);

    // Escape and the close button act on a shown box.
    script.answer = [](QMessageBox& box) {
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
    };
    messages.ShowMessage(-1, ZYN_MESSAGE_QUESTION, "Save?", "Save", -1);
    QCOMPARE(messages.GetReply(), ZYN_RESPONSE_NO);

    // Yes is given first, so the no expected after the close cannot be left over from Escape.
    script.answer = [](QMessageBox& box) { click(box, QMessageBox::Yes); };
    messages.ShowMessage(-1, ZYN_MESSAGE_QUESTION, "Save?", "Save", -1);
    script.answer = [](QMessageBox& box) {
        box.show();
        box.close();
    };
    messages.ShowMessage(-1, ZYN_MESSAGE_QUESTION, "Save?", "Save", -1);
    QCOMPARE(messages.GetReply(), ZYN_RESPONSE_NO);
}

// The default runner runs the box modally; the time-out closes it and a
// question closed that way answers no.
void TestMessageBox::timeoutClosesARealBox()
{
    ZynMessageBox messages;
    QElapsedTimer clock;
    clock.start();
    messages.ShowMessage(-1, ZYN_MESSAGE_INFORMATION, "Closing", QString(), 200);
    // The lower bound is below the 200 ms asked for, as timers may fire a little early; the upper
    // one leaves room for a slow machine.
    QVERIFY(clock.elapsed() >= 150);
    QVERIFY(clock.elapsed() < 5000);
    messages.ShowMessage(-1, ZYN_MESSAGE_QUESTION, "Closing", "Q", 200);
    QCOMPARE(messages.GetReply(), ZYN_RESPONSE_NO);
}

namespace {
// Runs `work` on a new thread while the GUI event loop keeps running.
void runOnThread(const std::function<void()>& work)
{
    QThread* thread = QThread::create(work);
    QEventLoop loop;
    // Connected before the start, so a very short thread cannot finish unnoticed. The quit is
    // queued to this thread and is still delivered if the loop starts later.
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    // A plain wait() here would block the GUI thread that has to run the worker's box, and neither
    // would go on.
    loop.exec();
    // finished is emitted shortly before the thread really ends, and deleting a running QThread
    // aborts the program.
    thread->wait();
    delete thread;
}
} // namespace

void TestMessageBox::workerThreadWaitsForTheAnswer()
{
    ZynMessageBox messages;
    Script script;
    script.answer = [](QMessageBox& box) { click(box, QMessageBox::Yes); };
    messages.SetRunner(script.runner());
    ZynMessageResponse workerReply = ZYN_RESPONSE_NO;
    int seenWhenReturned = -1;
    runOnThread([&] {
        messages.ShowMessage(-1, ZYN_MESSAGE_QUESTION, "From worker", "Worker", -1);
        // Taken on the worker directly after the call: 1 shows that ShowMessage returned only
        // after the box had been handled, and -1 would mean the line was not reached.
        seenWhenReturned = script.seen.size();
        workerReply = messages.GetReply();
    });
    QCOMPARE(seenWhenReturned, 1);
    QVERIFY(script.seen.front().guiThread);
    QCOMPARE(workerReply, ZYN_RESPONSE_YES);
    // The GUI thread asked nothing.
    QCOMPARE(messages.GetReply(), ZYN_RESPONSE_NO);
}

// Worker A asks and is answered yes; before A reads its reply, worker B asks
// and is answered no. Each reads its own answer.
void TestMessageBox::workersReadTheirOwnReplies()
{
    ZynMessageBox messages;
    Script script;
    script.answer
        = [](QMessageBox& box) { click(box, box.text() == "A" ? QMessageBox::Yes : QMessageBox::No); };
    messages.SetRunner(script.runner());
    // aAsked holds B back until A has its answer; bAnswered holds A's reading back until B has
    // asked and read.
    QSemaphore aAsked, bAnswered;
    // Each starts as the opposite of the expected reply, so a reply that is not set fails the
    // test.
    ZynMessageResponse replyA = ZYN_RESPONSE_NO, replyB = ZYN_RESPONSE_YES;
    QThread* a = QThread::create([&] {
        messages.ShowMessage(-1, ZYN_MESSAGE_QUESTION, "A", "A", -1);
        aAsked.release();
        bAnswered.acquire();
        replyA = messages.GetReply();
    });
    QThread* b = QThread::create([&] {
        aAsked.acquire();
        messages.ShowMessage(-1, ZYN_MESSAGE_QUESTION, "B", "B", -1);
        replyB = messages.GetReply();
        bAnswered.release();
    });
    a->start();
    b->start();
    // The retry keeps events running, which both boxes need; waiting on the threads directly would
    // block them.
    QTRY_VERIFY(a->isFinished() && b->isFinished());
    a->wait();
    b->wait();
    delete a;
    delete b;
    QCOMPARE(script.seen.size(), 2);
    QCOMPARE(replyA, ZYN_RESPONSE_YES);
    QCOMPARE(replyB, ZYN_RESPONSE_NO);
}

void TestMessageBox::markupIsShownLiterally()
{
    ZynMessageBox messages;
    Script script;
    messages.SetRunner(script.runner());
    messages.ShowMessage(-1, ZYN_MESSAGE_ERROR, "<b>x</b>", QString(), -1);
    QCOMPARE(script.seen.front().format, Qt::PlainText);
    // The tags come through unchanged, neither escaped nor removed.
    QCOMPARE(script.seen.front().text, QString("<b>x</b>"));
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
