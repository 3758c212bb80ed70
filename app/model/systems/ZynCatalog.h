// Records of the loudspeaker catalog ("catalog.json") and its reader.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

struct ZynCatalogFileInfo
{
    QString checksum;
    qint32 size = 0;
    QString updated;
};

struct ZynCatalogRiggingEntry
{
    ZynCatalogRiggingEntry(const QString& entryName, const QString& entryPrefix);

    QString name;
    QString prefix;
    std::unique_ptr<ZynCatalogFileInfo> model;
    std::unique_ptr<ZynCatalogFileInfo> mechanical;
};

struct ZynCatalogSpeakerEntry
{
    ZynCatalogSpeakerEntry(const QString& entryName, const QString& entryPrefix);

    QString name;
    QString prefix;
    std::unique_ptr<ZynCatalogFileInfo> model;
    std::unique_ptr<ZynCatalogFileInfo> mechanical;
    std::unique_ptr<ZynCatalogFileInfo> directivity;
};

struct ZynCatalogSpeakerFamily
{
    QString name;
    std::vector<std::unique_ptr<ZynCatalogSpeakerEntry>> speakers;
};

struct ZynCatalog
{
    QString name;
    std::vector<std::unique_ptr<ZynCatalogRiggingEntry>> riggingParts;
    std::vector<std::unique_ptr<ZynCatalogSpeakerFamily>> speakerFamilies;

    // Parses a catalog document. An empty, invalid or empty-object document
    // gives null and logs "catalog.json object is empty". Entries whose
    // prefix is not a safe file stem are skipped and logged.
    static std::unique_ptr<ZynCatalog> Parse(const QByteArray& json);

    // A prefix becomes a file name: lower-case letters, digits, "_" and "-",
    // not starting with "_" or "-", no dot, no folder separator.
    static bool IsValidPrefix(const QString& prefix);
};

// The catalog tree as the synchronisation names it.
using ZynSpeakerCatalog = ZynCatalog;
