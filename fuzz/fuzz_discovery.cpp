// Replies to the processor discovery query (multicast DNS): the TXT fields
// of the answer, the device table and the device made of each reply. Seeds:
// replies of the form a processor sends, built on the program's own query.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "processors/network/ZynDiscoveredDevice.h"
#include "processors/network/ZynFindAldrenDevices.h"

#include <QMap>

#include <cstddef>
#include <cstdint>

namespace {

void append16(QByteArray& bytes, int value)
{
    bytes.append(char((value >> 8) & 0xff)).append(char(value & 0xff));
}

// The query turned into a reply with one TXT answer of `strings`.
QByteArray reply(const QList<QByteArray>& strings)
{
    QByteArray bytes = ZynFindAldrenDevices::QueryDatagram();
    if (bytes.size() < 12)
        return bytes;
    bytes[2] = char(0x84);
    bytes[3] = 0;
    bytes[6] = 0;
    bytes[7] = 1; // one answer
    QByteArray txt;
    for (const QByteArray& text : strings)
        txt.append(char(text.size())).append(text);
    bytes.append(char(0xC0)).append(char(12)); // the question's name
    append16(bytes, 16);
    append16(bytes, 0x8001);
    append16(bytes, 0);
    append16(bytes, 120);
    append16(bytes, txt.size());
    return bytes + txt;
}

void writeSeeds()
{
    ZynFuzz::WriteSeed("reply.bin",
        reply({ "upk=0123456789", "marrickname=Stage Left", "portkey=65536", "contactip=192.0.2.1",
            "productname=ALDREN 816" }));
    ZynFuzz::WriteSeed("column.bin", reply({ "upk=42", "productname=VESK 32", "flag" }));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_discovery");
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(ZynFindAldrenDevices::MaxDatagramBytes))
        return 0;
    const std::optional<ZynReplyRecord> record = ZynFindAldrenDevices::ParseMdnsAnswer(data, int(size));
    if (!record)
        return 0;
    QMap<QString, ZynReplyRecord> table;
    ZynFindAldrenDevices::AddReply(table, *record, QStringLiteral("192.0.2.7"));
    for (auto it = table.constBegin(); it != table.constEnd(); ++it)
        (void)ZynFindAldrenDevices::MakeDevice(it.key(), it.value());
    return 0;
}
