/*
 * Builds DNS response messages byte by byte and sends them from a thread of its own to whoever
 * queries the socket. Both start functions open the socket and then share run(), which reads the
 * port before the thread begins; the thread works until stop() sets m_stop and joins it. The
 * replies, the query counter and the last query are shared between that thread and the test, and
 * m_mutex guards them.
 */
#include "FakeMdnsResponder.h"

namespace {

void Append16(QByteArray& bytes, int value)
{
    bytes.append(char((value >> 8) & 0xff));
    bytes.append(char(value & 0xff));
}

void AppendRecord(QByteArray& bytes, const FakeMdnsResponder::Record& record)
{
    // The two bytes C0 0C point to offset 12, right behind the twelve header bytes, where
    // response() writes the question name.
    bytes.append(char(0xC0)); // name: pointer to the question name
    bytes.append(char(12));
    Append16(bytes, record.type);
    Append16(bytes, 0x8001); // class IN, cache flush
    Append16(bytes, 0);
    Append16(bytes, 120); // TTL
    Append16(bytes, record.data.size());
    bytes.append(record.data);
}

} // namespace

FakeMdnsResponder::~FakeMdnsResponder()
{
    stop();
}

void FakeMdnsResponder::setReplies(const QList<QByteArray>& replies)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_replies = replies;
}

bool FakeMdnsResponder::start()
{
    return m_socket.Open(QHostAddress::LocalHostIPv6) && run();
}

bool FakeMdnsResponder::startOnGroup(unsigned interfaceIndex)
{
    QHostAddress group(QStringLiteral("ff02::fb"));
    return m_socket.Open() && m_socket.JoinGroup(group, interfaceIndex) && run();
}

bool FakeMdnsResponder::run()
{
    // serve() reads until nothing is left; a blocking socket could hold it there, and stop() would
    // then hang in join().
    if (!m_socket.SetNonBlocking())
        return false;
    m_port = m_socket.LocalPort();
    m_stop = false;
    m_thread = std::thread([this]() { serve(); });
    return true;
}

void FakeMdnsResponder::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // Closed only after the join, since the thread uses the descriptor up to its end.
    m_socket.Close();
}

int FakeMdnsResponder::queryCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_queries;
}

QByteArray FakeMdnsResponder::lastQuery() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastQuery;
}

void FakeMdnsResponder::serve()
{
    QByteArray datagram;
    QHostAddress source;
    quint16 sourcePort = 0;
    QVector<bool> readable;
    while (!m_stop) {
        if (ZynWaitForReadable({ m_socket.Descriptor() }, 20000, readable) <= 0)
            continue;
        while (m_socket.Receive(datagram, source, sourcePort, 2048)) {
            QList<QByteArray> replies;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_queries;
                m_lastQuery = datagram;
                // Copied under the lock, so that sending does not hold up a test that calls
                // setReplies() or queryCount().
                replies = m_replies;
            }
            for (const QByteArray& reply : qAsConst(replies))
                m_socket.SendTo(reply, source, sourcePort);
        }
    }
}

FakeMdnsResponder::Record FakeMdnsResponder::txt(const QList<QByteArray>& strings)
{
    Record record { 16, {} };
    for (const QByteArray& text : strings) {
        // One length byte precedes each string, so a string may hold at most 255 bytes; "a=1"
        // becomes 03 'a' '=' '1'.
        record.data.append(char(text.size()));
        record.data.append(text);
    }
    return record;
}

FakeMdnsResponder::Record FakeMdnsResponder::ptr()
{
    // The literal is in two parts because the 'b' would otherwise be read as a hex digit of \x03.
    return { 12,
        QByteArray("\x03"
                   "box\xC0\x0C",
            6) };
}

QByteArray FakeMdnsResponder::response(const QList<Record>& answers, const QList<Record>& additional)
{
    QByteArray bytes;
    Append16(bytes, 0); // ID
    Append16(bytes, 0x8400); // response, authoritative
    Append16(bytes, 1);
    Append16(bytes, answers.size());
    Append16(bytes, 0);
    Append16(bytes, additional.size());
    // 17 bytes are three labels with their length bytes, 6 + 5 + 6; the zero that ends the name
    // follows separately.
    bytes.append("\x05_bmkl\x04_tcp\x05local", 17);
    bytes.append('\0');
    Append16(bytes, 12);
    Append16(bytes, 1);
    for (const Record& record : answers)
        AppendRecord(bytes, record);
    for (const Record& record : additional)
        AppendRecord(bytes, record);
    return bytes;
}

QByteArray FakeMdnsResponder::txtReply(const QList<QByteArray>& strings)
{
    return response({ txt(strings) });
}
