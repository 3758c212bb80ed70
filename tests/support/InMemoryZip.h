// A zip archive built in memory from (entry name, contents) pairs, for tests
// and fuzz seeds that need archives the program did not write.
#pragma once

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

using ZipEntries = QList<QPair<QString, QByteArray>>;

// The archive's bytes; empty when QuaZip refused to write it.
inline QByteArray InMemoryZip(const ZipEntries& entries)
{
    QBuffer buffer;
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    for (const auto& entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
            return {};
        file.write(entry.second);
        file.close();
    }
    zip.close();
    return buffer.data();
}
