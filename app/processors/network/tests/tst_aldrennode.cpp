// The processor node and its link against a fake device on loopback.
#include "FakeAldrenDevice.h"
#include "FloodingAldrenPeer.h"

#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "processors/model/ZynDeviceConfigurationFactory.h"
#include "processors/model/ZynDeviceConfigurationSettings.h"
#include "processors/model/ZynOutputChannel.h"
#include "processors/model/ZynOutputChannelMap.h"
#include "processors/model/ZynOutputChannelSettings.h"
#include "processors/network/ZynAldrenNode.h"
#include "processors/network/ZynControlPointParser.h"
#include "processors/network/ZynProtocolLines.h"
#include "processors/network/ZynTelnetCommunication.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Reads the whole file anew on each call. The log goes on growing from test to test, so a check
// for a new entry needs the size or count from before the action.
QString LogText()
{
    QFile file(ZynLogWriter::GetWriter()->FileName());
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// The last argument is true for any port but 25003, the port that a node without a device reports.
ZynDiscoveredDevice Device(const QString& contactIp, const QString& port)
{
    return ZynDiscoveredDevice("upk-1", "System", "Stage Left", "type", "ALDREN 816", "123", "1.0", contactIp,
        port, port != QLatin1String("25003"));
}

// Takes off the CR LF of each line, because the fake records its lines without it.
QStringList Chopped(const QStringList& lines)
{
    QStringList result;
    for (const QString& line : lines)
        result.append(line.chopped(2));
    return result;
}

} // namespace

// QtTest runs the private slots in the order declared, with init() before and cleanup() after each
// test and each data row. So every test gets a fresh configuration, fake device and unconnected
// node; the log file is what they share.
class TestAldrenNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newNodeAndDevice();
    void pushThenSubscribe();
    void withoutPushOnlySubscriptions();
    void refusedPortLeavesNodeIdle();
    void disconnectOnRequest();
    void linkedNodeKeepsItsDevice();
    void deviceClosing();
    void keepAliveDropsSilentDevice();
    void pongsKeepTheLinkAlive_data();
    void pongsKeepTheLinkAlive();
    void mergedPongAndControlPoints();
    void controlPointSplitOverTwoReads();
    void overlongLineIsDropped();
    void manyCompleteLinesInOneGo();
    void releasedProcessorTakesNoUpdates();
    void destroyedWhileConnected();
    void linkRefusesLinesWithBreaks();
    void closeEndsWhenDeviceTakesNothing();
    void floodKeepsTheLoopResponsive();

private:
    // Connects the node to the fake; false when the fake never sees it.
    bool Connect(bool push = true);
    // `output` counts from 0 while the paths on the wire count from 1: Settings(4) belongs to
    // /processing/output/5.
    ZynOutputChannelSettings* Settings(int output) const
    {
        return m_configuration->GetOutputMap()->FindChannel(output)->GetSettings();
    }

    // The node works with a bare pointer to this configuration, so the configuration has to
    // outlive it. Members are destroyed from the last to the first, which keeps that order even
    // without cleanup().
    std::unique_ptr<ZynDeviceConfigurationSettings> m_configuration;
    std::unique_ptr<FakeAldrenDevice> m_device;
    std::unique_ptr<ZynAldrenNode> m_node;
};

void TestAldrenNode::initTestCase()
{
    ZynMachineKey::setKeyForTesting("test");
    // Needed before the first test, since LogText() reads the file that the writer names.
    ZynLogWriter::GetWriter()->Init();
}

void TestAldrenNode::init()
{
    m_configuration = CreateDeviceConfiguration(QStringLiteral("ALDREN 816"), QStringLiteral("Stage"));
    m_device = std::make_unique<FakeAldrenDevice>();
    // The fake listens first: its free port is known only afterwards, and the node's device record
    // below needs it.
    QVERIFY(m_device->start());
    m_node = std::make_unique<ZynAldrenNode>();
    m_node->SetDeviceConfiguration(m_configuration.get());
    const ZynDiscoveredDevice device = Device("127.0.0.1", QString::number(m_device->port()));
    m_node->SetDevice(&device);
}

void TestAldrenNode::cleanup()
{
    // The node goes before the fake, so its link is closed from the node's side, and before the
    // configuration it points to.
    m_node.reset();
    m_device.reset();
    // No event loop runs between tests, so objects released with deleteLater() are deleted here,
    // while the configuration still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_configuration.reset();
}

// Brings the link up and waits until the fake has seen the client and, unless it ignores pings,
// until no ping is unanswered. The policy and the keep-alive interval therefore have to be set
// before this call.
bool TestAldrenNode::Connect(bool push)
{
    m_node->SetPushOnConnect(push);
    m_node->ConnectToDevice();
    // ConnectToDevice() has succeeded or failed by the time it returns, so the state can be
    // checked without waiting.
    if (!m_node->IsConnected())
        return false;
    // The test calls this step itself; the push and the subscriptions are expected on the wire
    // after it.
    m_node->OnConnected();
    if (!m_device->waitForClient())
        return false;
    // The answer to the ping after the transfer's lines is in before a test
    // publishes, which it would otherwise split.
    return m_device->pongPolicy() == FakeAldrenDevice::Ignore
        || QTest::qWaitFor([this] { return m_node->GetMissedPings() == 0; }, 5000);
}

void TestAldrenNode::newNodeAndDevice()
{
    ZynAldrenNode node;
    QCOMPARE(node.GetState(), int(ZynAldrenNode::NoDevice));
    QVERIFY(!node.IsConnected());
    QVERIFY(node.GetPushOnConnect());
    QCOMPARE(node.GetPort(), quint16(25003));
    node.ConnectToDevice(); // no device: stays as it is
    QCOMPARE(node.GetState(), int(ZynAldrenNode::NoDevice));

    node.SetDevice(nullptr);
    QCOMPARE(node.GetDiscoveredDevice(), nullptr);
    // A record without an address is kept and can be read back, but it does not make the node
    // ready: the state stays NoDevice and the host empty.
    ZynDiscoveredDevice noAddress = Device("", "25103");
    node.SetDevice(&noAddress);
    QCOMPARE(node.GetState(), int(ZynAldrenNode::NoDevice));
    QVERIFY(node.GetHost().isEmpty());
    QCOMPARE(node.GetDiscoveredDevice()->GetMarrickName(), QString("Stage Left"));

    // The node keeps its own copy of the record.
    {
        // The zone "%2" has to come through unchanged, because a link-local address is reachable
        // only together with its interface.
        ZynDiscoveredDevice other = Device("fe80::1%2", "25103");
        node.SetDevice(&other);
    }
    QCOMPARE(node.GetState(), int(ZynAldrenNode::Idle));
    QCOMPARE(node.GetHost(), QString("fe80::1%2"));
    QCOMPARE(node.GetPort(), quint16(25103));
    QCOMPARE(node.GetDiscoveredDevice()->GetContactIp(), QString("fe80::1%2"));

    // Text that is not a number gives port 0 rather than the default 25003 or the port set before.
    ZynDiscoveredDevice badPort = Device("10.0.0.1", "port");
    node.SetDevice(&badPort);
    QCOMPARE(node.GetPort(), quint16(0));

    // Nothing to disconnect.
    QSignalSpy disconnected(&node, &ZynAldrenNode::disconnected);
    // Without a link the request changes no state and emits no signal, so a listener is not told
    // of an end that never happened.
    node.DisconnectFromDevice();
    QCOMPARE(node.GetState(), int(ZynAldrenNode::Idle));
    QCOMPARE(disconnected.count(), 0);
}

void TestAldrenNode::pushThenSubscribe()
{
    // Remembered so that the check below looks only at text written by this connection and not at
    // entries of earlier tests.
    const int logSize = LogText().size();
    QVERIFY(Connect());
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Connected));
    QVERIFY(LogText().mid(logSize).contains("Connected to Aldren"));

    const QStringList expected
        = Chopped(ZynProtocolLines::CompletePush(m_configuration.get()) + ZynProtocolLines::Subscriptions());
    // The expected lines come from the program's own ZynProtocolLines, so a line missing there
    // would be missing on both sides. The fixed count catches that.
    QCOMPARE(expected.size(), 2119);
    QVERIFY(m_device->waitForLines(expected.size()));
    // waitForLines() returns as soon as the count is reached; the extra time lets surplus lines
    // arrive and fail the comparison.
    QTest::qWait(50);
    QCOMPARE(m_device->lines(), expected);

    // A setter after a change.
    Settings(4)->SetGain(-6.5f);
    // Changing the settings object and sending the value are two steps; SetGain() on the node
    // takes the output's index from 0, so 4 is written as output 5.
    m_node->SetGain(4);
    QVERIFY(m_device->waitForLines(expected.size() + 1));
    QCOMPARE(m_device->lines().last(), QString("/processing/output/5/gain=-6.5"));
}

void TestAldrenNode::withoutPushOnlySubscriptions()
{
    QVERIFY(Connect(false));
    // Three lines are all that is expected. The ping that also arrives is counted apart by the
    // fake and does not show up in lines().
    QVERIFY(m_device->waitForLines(3));
    QTest::qWait(50);
    QCOMPARE(m_device->lines(),
        QStringList(
            { "+/processing/output/.*", "+/processing/beam_control_array/.*", "+/device/output/.*" }));
}

void TestAldrenNode::refusedPortLeavesNodeIdle()
{
    // A port that refuses connections is found by letting a server pick a free one and closing
    // that server at the end of the block.
    quint16 closedPort = 0;
    {
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        closedPort = server.serverPort();
    }
    const ZynDiscoveredDevice device = Device("127.0.0.1", QString::number(closedPort));
    m_node->SetDevice(&device);
    QSignalSpy lost(m_node.get(), &ZynAldrenNode::connectionLost);
    QSignalSpy disconnected(m_node.get(), &ZynAldrenNode::disconnected);
    const int logSize = LogText().size();

    m_node->ConnectToDevice();
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Idle));
    QVERIFY(!m_node->IsConnected());
    // Deferred deletions and late signals get their chance before the counts are read; otherwise a
    // signal from the failed link could slip past the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(50);
    QCOMPARE(lost.count(), 0);
    QCOMPARE(disconnected.count(), 0);
    // A refused attempt writes nothing to the log, so even its size must be unchanged.
    QCOMPARE(LogText().size(), logSize);

    // It can be connected once the device is there.
    const ZynDiscoveredDevice live = Device("127.0.0.1", QString::number(m_device->port()));
    m_node->SetDevice(&live);
    QVERIFY(Connect(false));
}

void TestAldrenNode::disconnectOnRequest()
{
    QVERIFY(Connect(false));
    QSignalSpy lost(m_node.get(), &ZynAldrenNode::connectionLost);
    QSignalSpy disconnected(m_node.get(), &ZynAldrenNode::disconnected);
    // The close finishes later in the event loop, hence the retrying comparison. An end that was
    // asked for is reported by disconnected() alone; connectionLost() is kept for ends that were
    // not.
    m_node->DisconnectFromDevice();
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(lost.count(), 0);
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Idle));
    QVERIFY(LogText().contains("Disconnected from Aldren"));
    QVERIFY(m_device->waitForClientGone());
}

// Another device picked while the link is up leaves the node as it is:
// Disconnect still closes the link and the settings still go to the device
// that is linked; once disconnected the new device is taken and connects.
void TestAldrenNode::linkedNodeKeepsItsDevice()
{
    QVERIFY(Connect(false));
    QVERIFY(m_device->waitForLines(3));
    FakeAldrenDevice second;
    QVERIFY(second.start());
    const ZynDiscoveredDevice other = Device("127.0.0.1", QString::number(second.port()));
    // The refusal is told by the return value; port and device record must both still be those of
    // the linked device.
    QVERIFY(!m_node->SetDevice(&other));
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Connected));
    QCOMPARE(m_node->GetPort(), m_device->port());
    QCOMPARE(m_node->GetDiscoveredDevice()->GetPort(), QString::number(m_device->port()));

    Settings(1)->SetGain(-3.0f);
    m_node->SetGain(1);
    QVERIFY(m_device->waitForLines(4));
    QCOMPARE(m_device->lines().last(), QString("/processing/output/2/gain=-3"));

    QSignalSpy disconnected(m_node.get(), &ZynAldrenNode::disconnected);
    m_node->DisconnectFromDevice();
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Idle));
    QVERIFY(m_device->waitForClientGone());

    // The same record that was refused is accepted now that the node is idle.
    QVERIFY(m_node->SetDevice(&other));
    QCOMPARE(m_node->GetPort(), second.port());
    m_node->ConnectToDevice();
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Connected));
    QVERIFY(second.waitForClient());
    m_node->DisconnectFromDevice();
    // The spy has been counting since the first link, so the second close brings it to 2.
    QTRY_COMPARE(disconnected.count(), 2);
}

void TestAldrenNode::deviceClosing()
{
    QVERIFY(Connect(false));
    QSignalSpy lost(m_node.get(), &ZynAldrenNode::connectionLost);
    QSignalSpy disconnected(m_node.get(), &ZynAldrenNode::disconnected);
    // The device ends the link here, so both signals are due, each once, and the node must be
    // ready for a new connection.
    m_device->dropConnection();
    QTRY_COMPARE(disconnected.count(), 1);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Idle));

    // Connects again.
    QVERIFY(Connect(false));
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Connected));
}

void TestAldrenNode::keepAliveDropsSilentDevice()
{
    // Set before Connect(), which under this policy does not wait for a pong that would never
    // come.
    m_device->setPongPolicy(FakeAldrenDevice::Ignore);
    m_node->SetKeepAliveInterval(50);
    QVERIFY(Connect(false));
    QSignalSpy lost(m_node.get(), &ZynAldrenNode::connectionLost);
    QSignalSpy disconnected(m_node.get(), &ZynAldrenNode::disconnected);

    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 5000);
    // Four more intervals of 50 ms: a keep-alive timer still running after the drop would show up
    // as a fourth ping or a second signal.
    QTest::qWait(200);
    // Three pings go unanswered before the node gives up, the one sent on connecting included.
    QCOMPARE(m_device->pingCount(), 3);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(disconnected.count(), 1);
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Idle));
    QVERIFY(m_device->waitForClientGone());

    // A new connection starts counting again.
    m_device->setPongPolicy(FakeAldrenDevice::Answer);
    QVERIFY(Connect(false));
    // Pings missed on the old link must not count against the new one, or it would be dropped too
    // early.
    QCOMPARE(m_node->GetMissedPings(), 0);
}

// Both rows must give the same result: a pong counts whether it comes in one piece or in halves 20
// ms apart.
void TestAldrenNode::pongsKeepTheLinkAlive_data()
{
    QTest::addColumn<int>("policy");
    QTest::newRow("answer") << int(FakeAldrenDevice::Answer);
    QTest::newRow("pong split over two reads") << int(FakeAldrenDevice::Split);
}

void TestAldrenNode::pongsKeepTheLinkAlive()
{
    QFETCH(int, policy);
    m_device->setPongPolicy(FakeAldrenDevice::PongPolicy(policy));
    // Wide enough that a delayed second half of the pong still lands within its interval on a
    // loaded machine.
    m_node->SetKeepAliveInterval(250);
    QVERIFY(Connect(false));
    QSignalSpy lost(m_node.get(), &ZynAldrenNode::connectionLost);
    // Eight pings are well beyond the three after which a silent device is dropped, so the pongs
    // must have been recognised.
    QVERIFY(QTest::qWaitFor([&]() { return m_device->pingCount() >= 8; }, 10000));
    QCOMPARE(lost.count(), 0);
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Connected));
    // One may be open at this moment: a ping just sent whose pong is still on its way.
    QVERIFY(m_node->GetMissedPings() <= 1);
}

void TestAldrenNode::mergedPongAndControlPoints()
{
    m_device->setPongPolicy(FakeAldrenDevice::Merged);
    // Both lines set the same key, yet both must reach the parser. The write is far smaller than
    // DirectLineBytes, so it goes out as it came and is not coalesced to the last value.
    m_device->setMergedLines("/processing/output/1/gain=-2\r\n", "/processing/output/1/gain=-4\r\n");
    // Wide enough that a delayed second half of the pong still lands within its interval on a
    // loaded machine.
    m_node->SetKeepAliveInterval(250);
    QVERIFY(Connect(false));
    QSignalSpy lost(m_node.get(), &ZynAldrenNode::connectionLost);
    QList<float> gains;
    // The gain is read at the moment of each signal, so -2 is seen only if that line was applied
    // before the one behind the pong.
    connect(m_node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI, this,
        [&]() { gains.append(Settings(0)->GetGain()); });

    QVERIFY(QTest::qWaitFor([&]() { return m_device->pingCount() >= 8; }, 10000));
    QCOMPARE(lost.count(), 0);
    QVERIFY(gains.size() >= 4);
    // Four values need two answers; their order shows that the lines before and after the pong are
    // both taken, in the order sent.
    QCOMPARE(gains.mid(0, 4), QList<float>({ -2.0f, -4.0f, -2.0f, -4.0f }));
}

void TestAldrenNode::controlPointSplitOverTwoReads()
{
    QVERIFY(Connect(false));
    QSignalSpy updates(m_node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    // The line is cut within a word and then between CR and LF. No update may come until the LF is
    // in, since a CR alone does not end a line.
    m_device->publishRaw("/processing/output/2/gai");
    QTest::qWait(50);
    QCOMPARE(updates.count(), 0);
    m_device->publishRaw("n=-6\r");
    QTest::qWait(50);
    QCOMPARE(updates.count(), 0);
    m_device->publishRaw("\n");
    QTRY_COMPARE(updates.count(), 1);
    QCOMPARE(Settings(1)->GetGain(), -6.0f);
    // Time for a second update, which would come if the joined line were handled twice.
    QTest::qWait(50);
    QCOMPARE(updates.count(), 1);
}

void TestAldrenNode::overlongLineIsDropped()
{
    QVERIFY(Connect(false));
    QSignalSpy updates(m_node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    QSignalSpy lost(m_node.get(), &ZynAldrenNode::connectionLost);
    const QString overflow = QStringLiteral("line longer than 65536 bytes dropped");
    const int before = LogText().count(overflow);

    // 100 KiB in pieces, then the end of that line and a good one.
    const QByteArray junk = "/processing/output/1/gain=" + QByteArray(100 * 1024, '7');
    for (int offset = 0; offset < junk.size(); offset += 16 * 1024) {
        m_device->publishRaw(junk.mid(offset, 16 * 1024));
        QTest::qWait(5);
    }
    // The drop has to happen before the line end is sent: if both came in one read, the line would
    // be complete and pass the limit.
    QTRY_COMPARE(LogText().count(overflow), before + 1);
    // The first "7" still belongs to the dropped line and is discarded up to its CR LF; only the
    // -5 behind it may cause an update.
    m_device->publishRaw("7\r\n/processing/output/1/gain=-5\r\n");
    QTRY_COMPARE(updates.count(), 1);
    QCOMPARE(Settings(0)->GetGain(), -5.0f);
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Connected));
    QCOMPARE(lost.count(), 0);
    // Still one entry, because the rest of the line is thrown away without being logged again.
    QCOMPARE(LogText().count(overflow), before + 1);
}

void TestAldrenNode::manyCompleteLinesInOneGo()
{
    QVERIFY(Connect(false));
    QSignalSpy updates(m_node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    QByteArray burst;
    int count = 0;
    // Gains within the gain boxes' range, which the device's values must keep.
    const auto gain = [](int n) { return -(n % 800) / 10.0; };
    while (burst.size() < 200 * 1024) {
        burst += QStringLiteral("/processing/output/%1/gain=%2\r\n")
                     .arg(count % 16 + 1)
                     .arg(QString::number(gain(count)))
                     .toLatin1();
        ++count;
    }
    // 200 KiB in one write is far above the 16 KiB that are passed on directly, so the reads are
    // large enough to go to the worker.
    m_device->publishRaw(burst);
    // Coalesced: every output ends at the value it was last sent.
    for (int line = count - 16; line < count; ++line)
        QTRY_COMPARE_WITH_TIMEOUT(Settings(line % 16)->GetGain(), float(gain(line)), 10000);
    // Fewer updates than lines shows that outdated values were left out and not merely applied
    // quickly.
    QVERIFY(updates.count() < count);
    QCOMPARE(m_node->GetState(), int(ZynAldrenNode::Connected));
}

void TestAldrenNode::releasedProcessorTakesNoUpdates()
{
    QVERIFY(Connect(false));
    QSignalSpy updates(m_node->GetControlPointParser(), &ZynControlPointParser::UpdateProcessorSettingsUI);
    m_device->publish("/processing/output/1/gain=-3");
    // Shows first that updates do arrive, so that the silence after the release means something.
    QTRY_COMPARE(updates.count(), 1);

    // The link stays up, but reports no longer reach the settings: the gain keeps its -3 although
    // -9 is published.
    m_node->ReleaseDeviceConfiguration();
    m_device->publish("/processing/output/1/gain=-9");
    QTest::qWait(100);
    QCOMPARE(updates.count(), 1);
    QCOMPARE(Settings(0)->GetGain(), -3.0f);
    // Nothing goes out either.
    const int sent = m_device->lines().size();
    m_node->SendOutputSettings();
    m_node->SetGain(0);
    QTest::qWait(50);
    QCOMPARE(m_device->lines().size(), sent);
}

void TestAldrenNode::destroyedWhileConnected()
{
    QVERIFY(Connect(false));
    QSignalSpy lost(m_node.get(), &ZynAldrenNode::connectionLost);
    QSignalSpy disconnected(m_node.get(), &ZynAldrenNode::disconnected);
    // The spies keep their counts after the node is gone. Destroying it closes the connection, as
    // the fake sees, but announces this by neither signal.
    m_node.reset();
    QVERIFY(m_device->waitForClientGone());
    QCOMPARE(lost.count(), 0);
    QCOMPARE(disconnected.count(), 0);
}

void TestAldrenNode::linkRefusesLinesWithBreaks()
{
    // The link is used here without a node, so that nothing but the lines below is sent.
    ZynTelnetCommunication link;
    link.ConnectToHost("127.0.0.1", m_device->port());
    QVERIFY(link.WaitForConnected());
    QVERIFY(m_device->waitForClient());
    const QString refused = QStringLiteral("Line not sent to Aldren");
    const int before = LogText().count(refused);

    // Only the final CR LF is allowed. The one inside the name would make the device read the rest
    // as a second line that sets a gain.
    link.sendData("/processing/output/1/name='A\r\n/processing/output/1/gain=6'\r\n");
    // The NUL is added as a QChar because one inside the literal would end the string there.
    link.sendData(QString("/processing/output/1/name='A") + QChar(0) + "'\r\n");
    link.sendData("/processing/output/1/name='B\n'\r\n");
    // TCP keeps the order, so once this line has arrived as the only one, none of the three before
    // it was sent.
    link.sendData("/processing/output/1/gain=1\r\n");
    QVERIFY(m_device->waitForLines(1));
    QTest::qWait(50);
    QCOMPARE(m_device->lines(), QStringList { "/processing/output/1/gain=1" });
    QCOMPARE(LogText().count(refused), before + 3);
}

void TestAldrenNode::closeEndsWhenDeviceTakesNothing()
{
    // A device whose TCP stack accepts the connection but which never reads:
    // a listener with a small receive buffer that never accepts.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    const auto closeListener = qScopeGuard([listener] { ::close(listener); });
    // Set before listen(), so that the connection the kernel accepts takes over the small buffer.
    const int small = 4096;
    ::setsockopt(listener, SOL_SOCKET, SO_RCVBUF, &small, sizeof(small));
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    QCOMPARE(::listen(listener, 1), 0);
    socklen_t length = sizeof(address);
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);

    ZynTelnetCommunication link;
    link.SetCloseTimeout(200);
    link.ConnectToHost("127.0.0.1", ntohs(address.sin_port));
    QVERIFY(link.WaitForConnected());
    // 200 of these lines are about 12 MB, more than the kernel is expected to buffer, so a part
    // stays in the socket's own write buffer.
    const QString line = "/processing/output/1/name='" + QString(60000, 'x') + "'\r\n";
    for (int i = 0; i < 200; ++i)
        link.sendData(line);
    // Lets the event loop hand the kernel as much as it takes before the remainder is checked.
    QTest::qWait(200);
    // The socket is private to the link but is its child object, so it can be found this way.
    auto* socket = link.findChild<QTcpSocket*>();
    QVERIFY(socket && socket->bytesToWrite() > 0); // the device is stuck

    QSignalSpy disconnected(&link, &ZynTelnetCommunication::disconnected);
    // With bytes unsent the socket would go on waiting; the timer aborts it after the 200 ms set
    // above, and that also emits disconnected().
    link.DisconnectFromHost();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.count(), 1, 3000);
    QCOMPARE(socket->state(), QAbstractSocket::UnconnectedState);
}

// A device that sends reports as fast as it can for a few seconds, then one
// last value per output: the loop keeps serving its timers, the lines are
// coalesced and the last values win.
void TestAldrenNode::floodKeepsTheLoopResponsive()
{
    const int seconds = 3;
    FloodingAldrenPeer peer(
        FloodingAldrenPeer::GainReports(), seconds * 1000, FloodingAldrenPeer::LastGains());
    QVERIFY(peer.port() != 0);
    // Declared after the peer and so destroyed before it: the link closes first, which ends a
    // send() that the peer's thread may be blocked in and lets its destructor join.
    ZynAldrenNode node;
    node.SetDeviceConfiguration(m_configuration.get());
    const ZynDiscoveredDevice found = Device("127.0.0.1", QString::number(peer.port()));
    QVERIFY(node.SetDevice(&found));
    // The peer never answers pings; an interval of 60 s keeps the missing pongs from ending the
    // link during the flood.
    node.SetKeepAliveInterval(60000);
    node.ConnectToDevice();
    QVERIFY(node.IsConnected());

    qint64 elapsed = 0;
    // 3000 ms allow about 30 ticks of the 100 ms timer, so at least 15 are asked for.
    const int ticks = FloodingAldrenPeer::TicksWhileWaiting(seconds * 1000, elapsed);
    // At least 90 % on a quiet machine; half leaves room for a loaded one.
    QVERIFY2(ticks >= int(elapsed / 100) / 2,
        qPrintable(
            QStringLiteral("%1 ticks in %2 ms, %3 bytes sent").arg(ticks).arg(elapsed).arg(peer.sent())));
    // More than MaxPendingLineBytes, so the peer has sent more than the link lets wait for the
    // worker at one time.
    QVERIFY(peer.sent() > 4 * 1024 * 1024);
    // The peer's sends block while the link pauses reading, so its last lines may go out well
    // after the three seconds.
    QTRY_VERIFY_WITH_TIMEOUT(peer.finished(), 20000);
    // Output 0 must end at -1.5 and output 15 at -16.5. The flood holds whole numbers only, so a
    // half can come from nothing but the last lines.
    for (int output = 0; output < 16; ++output)
        QTRY_COMPARE_WITH_TIMEOUT(Settings(output)->GetGain(), -(output + 1) - 0.5f, 20000);
    QVERIFY(LogText().contains("Aldren reports arrive faster than they can be shown"));
}

// Runs with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestAldrenNode)
#include "tst_aldrennode.moc"
