// Processor discovery: the query, the reply parser, the device records and a
// search against a fake responder.
#include "FakeMdnsResponder.h"

#include "processors/network/ZynFindAldrenDevices.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>

using Finder = ZynFindAldrenDevices;
using Fake = FakeMdnsResponder;

namespace {

// Gives the raw-pointer parser the bytes of a QByteArray. The cast is needed because constData()
// yields char, and the pointer stays good for the call because the caller's array outlives it. An
// empty optional means the reply was rejected.
std::optional<ZynReplyRecord> Parse(const QByteArray& bytes)
{
    return Finder::ParseMdnsAnswer(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
}

// Builds a one-TXT reply and parses it back, so the record tests go through the real parser. A
// rejected reply turns into an empty record, so a failure shows up later as missing fields; use
// Parse where the rejection itself matters.
ZynReplyRecord Reply(const QList<QByteArray>& strings)
{
    std::optional<ZynReplyRecord> record = Parse(Fake::txtReply(strings));
    return record ? *record : ZynReplyRecord();
}

bool HasIPv6Interface()
{
    // Qt reports index 0 for an interface whose index is unknown, so such entries don't count.
    // Loopback does count, since ::1 is all that the fake device search needs.
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (interface.index() >= 1 && entry.ip().protocol() == QAbstractSocket::IPv6Protocol)
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, and pairs a slot ending in _data
// with the slot of the same name without the suffix. The tests share no fields, so each can run
// alone.
class TestDiscovery : public QObject
{
    Q_OBJECT

private slots:
    void queryDatagram();
    void parsesTxtAnswers();
    void rejectsReplies_data();
    void rejectsReplies();
    void portFromPortKey_data();
    void portFromPortKey();
    void deviceRecords();
    void filesRepliesByUpk();
    void sourceAddressText();
    void searchFindsFakeDevices();
    void searchWithoutAnswerIsEmpty();
    void searchOverRealMulticast();
};

void TestDiscovery::queryDatagram()
{
    const QByteArray expected = QByteArray::fromHex("000000000001000000000000"
                                                    "055f626d6b6c045f746370056c6f63616c00"
                                                    "000c8001");
    // The three hex pieces hold 12, 18 and 4 bytes. Checking their sum first separates a mistyped
    // expectation from a wrong query.
    QCOMPARE(expected.size(), 34);
    QCOMPARE(Finder::QueryDatagram(), expected);
}

void TestDiscovery::parsesTxtAnswers()
{
    // A PTR answer, then the TXT answer; keys in lower case, blanks stripped,
    // the first value of a repeated key kept.
    const QByteArray bytes = Fake::response({ Fake::ptr(),
        Fake::txt({ "UPK=abc", " marrickName = Stage Left ", "flag", "upk=later", "portkey=65536" }) });
    const std::optional<ZynReplyRecord> record = Parse(bytes);
    QVERIFY(record);
    // Five strings leave four fields, because the second upk is dropped. A string without an
    // equals sign still counts as a field, with an empty value.
    QCOMPARE(record->GetFieldCount(), 4);
    QCOMPARE(record->GetFirstValue("upk"), QString("abc"));
    QCOMPARE(record->GetFirstValue("marrickname"), QString("Stage Left"));
    QVERIFY(record->HasField("flag"));
    QCOMPARE(record->GetFirstValue("flag"), QString());
    QCOMPARE(record->GetFirstValue("portkey"), QString("65536"));

    // Strings end at a zero length; a string running past the data ends the walk.
    Fake::Record txt = Fake::txt({ "upk=1", "a=b" });
    // The first string takes bytes 0 to 5, a length byte and the five characters of upk=1. The
    // zero at index 6 therefore stands where the next length is read, and a=b is never reached.
    txt.data.insert(6, char(0));
    QCOMPARE(Parse(Fake::response({ txt }))->GetFieldCount(), 1);
    Fake::Record cut = Fake::txt({ "upk=1" });
    // The length byte promises 20 characters but 5 follow. The field read before it survives, so
    // the reply is still accepted.
    cut.data.append(char(20)).append("short");
    QCOMPARE(Parse(Fake::response({ cut }))->GetFieldCount(), 1);
    // Bytes after the answers are not read.
    QVERIFY(Parse(Fake::txtReply({ "upk=1" }) + QByteArray(3, '\xff')));
}

void TestDiscovery::rejectsReplies_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = Fake::txtReply({ "upk=1" });
    // The baseline has to parse; otherwise the rows below, most of them small edits of it, could
    // be rejected for some unrelated reason.
    QVERIFY(Parse(good));

    QTest::newRow("33 bytes") << good.left(33);
    QByteArray query = good;
    // Byte 2 of a DNS header is the first flag byte, and its top bit marks a response.
    query[2] = 0;
    QTest::newRow("response bit clear") << query;
    QByteArray twoQuestions = good;
    // The counts are big-endian 16-bit values, so index 5 is the low byte of the question count
    // and index 7, used below, that of the answer count.
    twoQuestions[5] = 2;
    QTest::newRow("two questions") << twoQuestions;
    QByteArray noAnswer = good;
    noAnswer[7] = 0;
    QTest::newRow("no answer") << noAnswer;
    QByteArray otherName = good;
    // The header fills bytes 0 to 11 and the name begins with a length at 12, so index 14 is the
    // second character of the first label.
    otherName[14] = 'x';
    QTest::newRow("other name") << otherName;
    QTest::newRow("TXT past the end") << good.left(good.size() - 1);
    QTest::newRow("TXT only in the additional section")
        << Fake::response({ Fake::ptr() }, { Fake::txt({ "upk=1" }) });
    QTest::newRow("empty TXT") << Fake::response({ Fake::txt({}) });
    // An A record needs 4 bytes of data and an AAAA record 16. In these rows and the empty PTR a
    // good TXT follows the bad record, so one malformed answer must sink the whole reply.
    QTest::newRow("short A") << Fake::response({ { 1, "abc" }, Fake::txt({ "upk=1" }) });
    QTest::newRow("short AAAA") << Fake::response({ { 28, QByteArray(15, 'a') }, Fake::txt({ "upk=1" }) });
    QTest::newRow("empty PTR") << Fake::response({ { 12, {} }, Fake::txt({ "upk=1" }) });
    QByteArray moreAnswers = good;
    moreAnswers[7] = 2;
    QTest::newRow("answer count beyond the records") << moreAnswers;
    // None of the twelve added bytes is zero, so a name read from there finds no terminator before
    // the data runs out.
    QTest::newRow("name without end") << good.left(34) + QByteArray(12, 'a');
}

void TestDiscovery::rejectsReplies()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!Parse(bytes));
}

// The rows fit 25003 plus 100 times bits 16 to 23 of the number. For example 131072 is 2 x 65536
// and gives 25203, while 256 x 65536 wraps to 0 and gives the base port again.
void TestDiscovery::portFromPortKey_data()
{
    QTest::addColumn<QString>("portKey");
    QTest::addColumn<int>("port");
    QTest::newRow("absent") << QString() << 25003;
    QTest::newRow("0") << "0" << 25003;
    QTest::newRow("65536") << "65536" << 25103;
    QTest::newRow("256 x 65536") << "16777216" << 25003;
    QTest::newRow("255 x 65536") << "16711680" << 50503;
    QTest::newRow("atoi reading") << "  +131072xyz" << 25203;
    QTest::newRow("no digits") << "x65536" << 25003;
    // A reading clamped to the largest long has bits 16 to 23 all set, which gives 25003 + 25500 =
    // 50503, the same as 255 x 65536.
    QTest::newRow("beyond long") << "99999999999999999999999" << 50503;
}

void TestDiscovery::portFromPortKey()
{
    QFETCH(QString, portKey);
    QFETCH(int, port);
    QCOMPARE(Finder::PortFromPortKey(portKey), port);
}

void TestDiscovery::deviceRecords()
{
    // The reply carries no upk, so the one checked below can only come from the first argument.
    // The contact address swaps its @ for the % that scoped IPv6 text uses.
    const ZynDiscoveredDevice device = Finder::MakeDevice("k1",
        Reply({ "systemname=Sys", "marrickname=Left", "systemtype=T", "marricktype=AD-816AES",
            "serialnumber=42", "firmwareversion=2.1", "contactip=fe80::1@12", "portkey=65536" }));
    QCOMPARE(device.GetUpk(), QString("k1"));
    QCOMPARE(device.GetSystemName(), QString("Sys"));
    QCOMPARE(device.GetMarrickName(), QString("Left"));
    QCOMPARE(device.GetSystemType(), QString("T"));
    QCOMPARE(device.GetModel(), QString("ALDREN 816 AES"));
    QCOMPARE(device.GetSerialNumber(), QString("42"));
    QCOMPARE(device.GetFirmwareVersion(), QString("2.1"));
    QCOMPARE(device.GetContactIp(), QString("fe80::1%12"));
    QCOMPARE(device.GetPort(), QString("25103"));
    QVERIFY(device.IsNonDefaultPort());

    const ZynDiscoveredDevice bare = Finder::MakeDevice("k2", Reply({ "upk=k2" }));
    QCOMPARE(bare.GetPort(), QString("25003"));
    QVERIFY(!bare.IsNonDefaultPort());
    QVERIFY(bare.GetContactIp().isEmpty());

    // The AD- prefix is matched with its case, so ad-816 passes through unchanged. The blanks
    // around the last value are gone before it is matched.
    const QList<QPair<QByteArray, QString>> models = { { "AD-816", "ALDREN 816" }, { "AD-408", "ALDREN 408" },
        { "ad-816", "ad-816" }, { " AD-816 ", "ALDREN 816" } };
    for (const auto& model : models)
        QCOMPARE(Finder::MakeDevice("k", Reply({ "marricktype=" + model.first })).GetModel(), model.second);
}

void TestDiscovery::filesRepliesByUpk()
{
    QMap<QString, ZynReplyRecord> table;
    Finder::AddReply(table, Reply({ "upk=A", "marrickname=first" }), "::1");
    Finder::AddReply(table, Reply({ "upk=A", "marrickname=second" }), "::2");
    Finder::AddReply(table, Reply({ "marrickname=keyless" }), "::3");
    Finder::AddReply(table, Reply({ "upk=V", "marricktype=vesk-32" }), "::4");
    Finder::AddReply(table, Reply({ "upk=W", "marricktype=VESK 32" }), "::5");
    Finder::AddReply(table, Reply({ "upk=C", "contactip=fe80::1@12" }), "fe80::9%3");
    // QMap keeps its keys sorted, hence this order. The reply without a upk and the one of type
    // vesk-32 are left out, whereas VESK 32 in capitals is kept.
    QCOMPARE(table.keys(), QStringList({ "A", "C", "W" }));
    // A later reply with the same upk replaces the whole record, its source address included.
    QCOMPARE(table["A"].GetFirstValue("marrickname"), QString("second"));
    // The source is the fallback; a TXT contactip wins.
    QCOMPARE(table["A"].GetFirstValue("contactip"), QString("::2"));
    QCOMPARE(Finder::MakeDevice("C", table["C"]).GetContactIp(), QString("fe80::1%12"));
}

void TestDiscovery::sourceAddressText()
{
    sockaddr_in6 address {};
    address.sin6_family = AF_INET6;
    inet_pton(AF_INET6, "fe80::1", &address.sin6_addr);
    address.sin6_scope_id = 12;
    QCOMPARE(ZynDatagramSocket::SourceAddress(address).toString(), QString("fe80::1%12"));
    inet_pton(AF_INET6, "::1", &address.sin6_addr);
    // The structure is reused, so the scope must be cleared or the 12 from the first half would
    // remain. A zero scope adds no % suffix.
    address.sin6_scope_id = 0;
    QCOMPARE(ZynDatagramSocket::SourceAddress(address).toString(), QString("::1"));
}

void TestDiscovery::searchFindsFakeDevices()
{
    if (!HasIPv6Interface())
        QSKIP("No IPv6 interface");
    Fake responder;
    responder.setReplies(
        { Fake::txtReply({ "upk=dev-1", "marrickname=Stage Left", "marricktype=AD-816", "portkey=0" }),
            Fake::txtReply({ "upk=dev-2", "marricktype=AD-408", "contactip=fe80::1@12" }),
            Fake::txtReply({ "upk=col-1", "marricktype=vesk" }) });
    QVERIFY(responder.start());

    Finder finder;
    finder.SetDestinations({ { QHostAddress::LocalHostIPv6, responder.port() } });
    // The timeout counts microseconds, so this is half a second. DiscoverDevices returns when the
    // search is over, which is why the devices can be read straight after it.
    finder.SetSearchTimeout(500000);
    finder.DiscoverDevices();

    const QMap<QString, ZynDiscoveredDevice*> devices = finder.GetDiscoveredDevices();
    // The third reply arrives too, but its vesk type keeps col-1 out of the result.
    QCOMPARE(devices.keys(), QStringList({ "dev-1", "dev-2" }));
    QCOMPARE(devices["dev-1"]->GetMarrickName(), QString("Stage Left"));
    QCOMPARE(devices["dev-1"]->GetModel(), QString("ALDREN 816"));
    QCOMPARE(devices["dev-1"]->GetContactIp(), QString("::1"));
    QCOMPARE(devices["dev-1"]->GetPort(), QString("25003"));
    QCOMPARE(devices["dev-2"]->GetContactIp(), QString("fe80::1%12"));
    // A single search with one destination sends the query more than once. This is checked before
    // the second search adds its own queries.
    QVERIFY(responder.queryCount() >= 2);
    QCOMPARE(responder.lastQuery(), Finder::QueryDatagram());

    // A new search replaces the devices.
    responder.setReplies({ Fake::txtReply({ "upk=dev-3" }) });
    // The map is fetched again afterwards because devices is a copy from the first search.
    finder.DiscoverDevices();
    QCOMPARE(finder.GetDiscoveredDevices().keys(), QStringList({ "dev-3" }));
}

void TestDiscovery::searchWithoutAnswerIsEmpty()
{
    quint16 silentPort = 0;
    {
        // The system picks a free port, which is noted while the socket is open. The scope then
        // ends the socket, so nothing is expected to answer there.
        ZynDatagramSocket socket;
        QVERIFY(socket.Open(QHostAddress::LocalHostIPv6));
        silentPort = socket.LocalPort();
    }
    Finder finder;
    finder.SetDestinations({ { QHostAddress::LocalHostIPv6, silentPort } });
    finder.SetSearchTimeout(300000);
    QElapsedTimer clock;
    clock.start();
    finder.DiscoverDevices();
    // With no answer the search waits out its full time: 300000 microseconds are 300 ms.
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY(finder.GetDiscoveredDevices().isEmpty());
}

void TestDiscovery::searchOverRealMulticast()
{
    QNetworkInterface multicast;
    QHostAddress linkLocal;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        // The link-local group needs a real interface that is up and can multicast. An interface
        // left invalid after the loop means none was found, and the test is skipped.
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::CanMulticast)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            if (entry.ip().protocol() == QAbstractSocket::IPv6Protocol && entry.ip().isLinkLocal()) {
                multicast = interface;
                linkLocal = entry.ip();
            }
        }
        if (multicast.isValid())
            break;
    }
    if (!multicast.isValid())
        QSKIP("No multicast IPv6 interface");

    Fake responder;
    responder.setReplies({ Fake::txtReply({ "upk=mc-1" }) });
    QVERIFY(responder.startOnGroup(static_cast<unsigned>(multicast.index())));
    Finder finder;
    // The group of each interface, at the responder's port in place of 5353.
    finder.SetDestinations({ { QHostAddress(), responder.port() } });
    finder.SetSearchTimeout(500000);
    finder.DiscoverDevices();

    const QMap<QString, ZynDiscoveredDevice*> devices = finder.GetDiscoveredDevices();
    QCOMPARE(devices.keys(), QStringList { "mc-1" });
    QHostAddress expected(linkLocal);
    // The scope is set to the interface number because Qt may hold it as a name such as eth0,
    // while the contact address carries the number.
    expected.setScopeId(QString::number(multicast.index()));
    QCOMPARE(devices["mc-1"]->GetContactIp(), expected.toString());
}

QTEST_GUILESS_MAIN(TestDiscovery)
#include "tst_discovery.moc"
