// The speaker-data catalog ("catalog.json") and the web API's replies as the
// synchronisation reads them. Seeds: a catalog with rigging parts and
// speaker families, a catalog-address reply and a file-addresses reply.
#include "FuzzSeeds.h"
#include "FuzzSetup.h"

#include "model/systems/ZynCatalog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

QJsonObject fileObject(const char* checksum, int size)
{
    return { { "checksum", QString::fromLatin1(checksum) }, { "size", size },
        { "updated", "2024-01-01T00:00:00Z" } };
}

void writeSeeds()
{
    const QJsonObject part { { "name", "Grid A" }, { "prefix", "grid-a" }, { "obj", fileObject("1a2b", 120) },
        { "phy", fileObject("3c4d", 80) } };
    const QJsonObject speaker { { "name", "Speaker B" }, { "prefix", "speaker_b" },
        { "obj", fileObject("5e6f", 4000) }, { "phy", fileObject("7a8b", 300) },
        { "pol3d", fileObject("9c0d", 133459968) } };
    const QJsonObject catalog { { "rigging",
                                    QJsonObject { { "name", "Rigging" }, { "parts", QJsonArray { part } } } },
        { "speaker_families",
            QJsonArray { QJsonObject { { "name", "F" }, { "speakers", QJsonArray { speaker } } } } } };
    ZynFuzz::WriteSeed("catalog.json", QJsonDocument(QJsonObject { { "catalog", catalog } }).toJson());
    ZynFuzz::WriteSeed("address.json",
        QJsonDocument(QJsonObject { { "url", "https://example.org/catalog.json?sig=x" } }).toJson());
    ZynFuzz::WriteSeed("files.json",
        QJsonDocument(
            QJsonObject { { "urls", QJsonObject { { "speaker_b.5e6f.obj", "https://example.org/b.obj" } } } })
            .toJson());
}

} // namespace

// Qt's JSON parser (inside libQt5Core, which has no symbols here) leaks a few
// bytes on some malformed documents; for this target alone LeakSanitizer
// passes over leaks made inside that library, so that the run goes on to
// explore. Leaks of the program's own code are still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ZynFuzz::Setup("fuzz_catalog");
    ZynFuzz::SeedsOnly(writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    if (std::unique_ptr<ZynCatalog> catalog = ZynCatalog::Parse(bytes)) {
        // Every prefix kept names a file inside the speaker-data folder.
        for (const auto& part : catalog->riggingParts) {
            if (!ZynCatalog::IsValidPrefix(part->prefix))
                __builtin_trap();
        }
        for (const auto& family : catalog->speakerFamilies) {
            for (const auto& speaker : family->speakers) {
                if (!ZynCatalog::IsValidPrefix(speaker->prefix))
                    __builtin_trap();
            }
        }
    }
    // The replies, read as the synchronisation reads them.
    const QJsonObject reply = QJsonDocument::fromJson(bytes).object();
    (void)QUrl(reply.value(QStringLiteral("url")).toString()).isValid();
    (void)reply.value(QStringLiteral("urls")).toObject().keys();
    return 0;
}
