// Message facade: forwarding to the implementation and the texts it builds.
#include "common/ZynMessageHandler.h"

#include <QtTest>

namespace {
// One recorded ShowMessage call. The fields stand in the order of its parameters because the
// braced list in FakeMessages fills them by position; swapping text and title, both QString, would
// still compile.
struct Call
{
    int id;
    ZynMessageType type;
    QString text;
    QString title;
    int timeout;
};

// Keeps each call in order instead of showing it. The reply starts as NO and turns to nextAnswer
// only when a question arrives, so GetReply tells a test whether a question came through.
class FakeMessages : public ZynMessageHandlerImpl
{
public:
    void ShowMessage(
        int id, ZynMessageType type, const QString& text, const QString& title, int timeout) override
    {
        calls.append({ id, type, text, title, timeout });
        if (type == ZYN_MESSAGE_QUESTION)
            reply = nextAnswer;
    }
    ZynMessageResponse GetReply() const override { return reply; }

    QVector<Call> calls;
    ZynMessageResponse reply = ZYN_RESPONSE_NO;
    ZynMessageResponse nextAnswer = ZYN_RESPONSE_YES;
};
} // namespace

class TestMessageHandler : public QObject
{
    Q_OBJECT
private slots:
    void withoutImplementation();
    void forwarding();
    void replacementKeepsTheFacade();
    void existingObjectWarning_data();
    void existingObjectWarning();
    void hiddenLayerQuestion();
};

// Has to stay the first slot: Qt Test runs slots in the order of declaration, and the tests below
// install an implementation with initialize. The call must pass quietly and the reply must be NO.
void TestMessageHandler::withoutImplementation()
{
    ZynMessageHandler* facade = ZynMessageHandler::instance();
    QVERIFY(facade);
    facade->ShowMessage(ZYN_MESSAGE_ERROR, "nobody listens", QString(), -1);
    QCOMPARE(facade->GetReply(), ZYN_RESPONSE_NO);
}

void TestMessageHandler::forwarding()
{
    FakeMessages fake;
    ZynMessageHandler::initialize(&fake);
    ZynMessageHandler::instance()->ShowMessage(ZYN_MESSAGE_SUCCESS, "Saved", QString(), 3000);
    ZynMessageHandler::instance()->ShowMessageWithId(1, ZYN_MESSAGE_INFORMATION, "Reset", QString(), -1);
    QCOMPARE(fake.calls.size(), 2);
    // ShowMessage takes no id, and the implementation receives -1 in its place; ShowMessageWithId
    // hands on the 1 it was given.
    QCOMPARE(fake.calls[0].id, -1);
    QCOMPARE(fake.calls[0].type, ZYN_MESSAGE_SUCCESS);
    QCOMPARE(fake.calls[0].timeout, 3000);
    QCOMPARE(fake.calls[1].id, 1);
    QCOMPARE(fake.calls[1].text, QString("Reset"));
    // Neither message was a question, so the fake still holds its starting NO.
    QCOMPARE(ZynMessageHandler::instance()->GetReply(), ZYN_RESPONSE_NO);
}

// A pointer taken before a second initialize stays valid and reaches the new
// implementation.
void TestMessageHandler::replacementKeepsTheFacade()
{
    FakeMessages first;
    FakeMessages second;
    ZynMessageHandler::initialize(&first);
    ZynMessageHandler* facade = ZynMessageHandler::instance();
    ZynMessageHandler::initialize(&second);
    QCOMPARE(ZynMessageHandler::instance(), facade);
    facade->ShowMessage(ZYN_MESSAGE_WARNING, "later", QString(), -1);
    QVERIFY(first.calls.isEmpty());
    QCOMPARE(second.calls.size(), 1);
    // Both fakes are destroyed on return, so null takes the place of second while it is still
    // alive.
    ZynMessageHandler::initialize(nullptr);
}

void TestMessageHandler::existingObjectWarning_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("processor") << 8 << "Signal Processor with name P1 already exists";
    QTest::newRow("flown") << 1 << "Loudspeaker with name P1 already exists";
    QTest::newRow("grouped microphones") << 11 << "Microphone with name P1 already exists";
    QTest::newRow("geometry") << 9 << "Geometry with name P1 already exists";
    // A kind without a name adds nothing in front of the fixed text, so the leading space stays.
    QTest::newRow("none") << 12 << " with name P1 already exists";
}

void TestMessageHandler::existingObjectWarning()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    FakeMessages fake;
    ZynMessageHandler::initialize(&fake);
    ZynMessageHandler::instance()->showExistingObjectWarning(ZYN_INVENTORY_TYPE(kind), "P1");
    QCOMPARE(fake.calls.size(), 1);
    QCOMPARE(fake.calls[0].id, -1);
    QCOMPARE(fake.calls[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(fake.calls[0].text, text);
    QVERIFY(fake.calls[0].title.isEmpty());
    QCOMPARE(fake.calls[0].timeout, -1);
}

void TestMessageHandler::hiddenLayerQuestion()
{
    FakeMessages fake;
    ZynMessageHandler::initialize(&fake);
    ZynMessageHandler::instance()->showHiddenLyerChangeWarning();
    QCOMPARE(fake.calls.size(), 1);
    // The question makes the fake switch from NO to YES, so the YES read below was set by this
    // call.
    QCOMPARE(fake.calls[0].type, ZYN_MESSAGE_QUESTION);
    QCOMPARE(fake.calls[0].text,
        QString("You are trying to move an object to a hidden layer.\n Do you want to proceed?"));
    QCOMPARE(ZynMessageHandler::instance()->GetReply(), ZYN_RESPONSE_YES);
}

QTEST_GUILESS_MAIN(TestMessageHandler)
#include "tst_messagehandler.moc"
