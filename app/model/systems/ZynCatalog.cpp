/*
 * Turns the text of a catalog document into a tree of owned records: rigging parts in one list,
 * speakers grouped by family in another. Parse reads the JSON through variant maps, so an absent
 * object or list reads as empty instead of stopping the parse. Each part and speaker must pass the
 * prefix check before a record is built, because its prefix later becomes a file name. The file
 * records hang off the entries and are filled by one shared helper.
 */
#include "model/systems/ZynCatalog.h"

#include "common/ZynLogWriter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QVariantMap>

namespace {

// The result is not null, even when the catalog has no such file: an absent value becomes an empty
// map, which gives an empty checksum, size 0 and an empty date. A size that is not a number also
// reads as 0.
std::unique_ptr<ZynCatalogFileInfo> fileInfo(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    auto info = std::make_unique<ZynCatalogFileInfo>();
    info->checksum = map.value(QStringLiteral("checksum")).toString();
    info->size = map.value(QStringLiteral("size")).toInt();
    info->updated = map.value(QStringLiteral("updated")).toString();
    return info;
}

bool acceptPrefix(const QVariantMap& entry)
{
    const QString prefix = entry.value(QStringLiteral("prefix")).toString();
    if (ZynCatalog::IsValidPrefix(prefix))
        return true;
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_ERROR,
        QStringLiteral("catalog.json entry skipped, invalid prefix : \"") + prefix
            + QStringLiteral("\" of \"") + entry.value(QStringLiteral("name")).toString()
            + QStringLiteral("\""));
    return false;
}

} // namespace

ZynCatalogRiggingEntry::ZynCatalogRiggingEntry(const QString& entryName, const QString& entryPrefix)
    : name(entryName)
    , prefix(entryPrefix)
{ }

ZynCatalogSpeakerEntry::ZynCatalogSpeakerEntry(const QString& entryName, const QString& entryPrefix)
    : name(entryName)
    , prefix(entryPrefix)
{ }

// The first character class needs one character, so an empty prefix fails. "ab_1-x" passes, while
// "Ab", "-ab" and "ab.c" do not.
bool ZynCatalog::IsValidPrefix(const QString& prefix)
{
    // Anchored to the whole text: "$" would also match before a final line break.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9_-]*")));
    return pattern.match(prefix).hasMatch();
}

std::unique_ptr<ZynCatalog> ZynCatalog::Parse(const QByteArray& json)
{
    // The trip through QString replaces malformed UTF-8 with the replacement character. Without
    // it, one bad byte in a name would make the JSON reader refuse the whole document.
    const QJsonObject root = QJsonDocument::fromJson(QString::fromUtf8(json).toUtf8()).object();
    if (root.isEmpty()) {
        ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG, QStringLiteral("catalog.json object is empty"));
        return nullptr;
    }
    auto catalog = std::make_unique<ZynCatalog>();
    const QVariantMap top = root.toVariantMap();
    // A non-empty root without "catalog" still gives a catalog, with an empty name and two empty
    // lists. Callers can't take a non-null result as proof of content.
    const QVariantMap body = top.value(QStringLiteral("catalog")).toMap();
    const QVariantMap rigging = body.value(QStringLiteral("rigging")).toMap();
    catalog->name = rigging.value(QStringLiteral("name")).toString();

    for (const QVariant& item : rigging.value(QStringLiteral("parts")).toList()) {
        const QVariantMap part = item.toMap();
        if (!acceptPrefix(part))
            continue;
        auto entry = std::make_unique<ZynCatalogRiggingEntry>(
            part.value(QStringLiteral("name")).toString(), part.value(QStringLiteral("prefix")).toString());
        entry->model = fileInfo(part.value(QStringLiteral("obj")));
        entry->mechanical = fileInfo(part.value(QStringLiteral("phy")));
        catalog->riggingParts.push_back(std::move(entry));
    }

    for (const QVariant& item : body.value(QStringLiteral("speaker_families")).toList()) {
        const QVariantMap familyMap = item.toMap();
        // A family is kept even when all its speakers are skipped, so its list may be empty.
        auto family = std::make_unique<ZynCatalogSpeakerFamily>();
        family->name = familyMap.value(QStringLiteral("name")).toString();
        for (const QVariant& speakerItem : familyMap.value(QStringLiteral("speakers")).toList()) {
            const QVariantMap speaker = speakerItem.toMap();
            if (!acceptPrefix(speaker))
                continue;
            auto entry
                = std::make_unique<ZynCatalogSpeakerEntry>(speaker.value(QStringLiteral("name")).toString(),
                    speaker.value(QStringLiteral("prefix")).toString());
            entry->model = fileInfo(speaker.value(QStringLiteral("obj")));
            entry->mechanical = fileInfo(speaker.value(QStringLiteral("phy")));
            entry->directivity = fileInfo(speaker.value(QStringLiteral("pol3d")));
            family->speakers.push_back(std::move(entry));
        }
        catalog->speakerFamilies.push_back(std::move(family));
    }
    return catalog;
}
