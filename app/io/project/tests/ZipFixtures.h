// Zip archives built for the project-file tests.
#pragma once

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QtTest>

using ZipEntries = QList<QPair<QString, QByteArray>>;

// A zip whose entries are named exactly as given.
inline void makeZip(const QString& path, const ZipEntries& entries)
{
    QuaZip zip(path);
    QVERIFY(zip.open(QuaZip::mdCreate));
    for (const auto& entry : entries) {
        QuaZipFile file(&zip);
        QVERIFY(file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)));
        QCOMPARE(file.write(entry.second), qint64(entry.second.size()));
        file.close();
    }
    zip.close();
    QCOMPARE(zip.getZipError(), ZIP_OK);
}
