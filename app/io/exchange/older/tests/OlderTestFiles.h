// Small older-product scenario documents and archives written by the tests.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>
#include <QtTest>

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

namespace OlderTestFiles {

// A scenario document with `body` inside its root.
inline QByteArray Scenario(const QByteArray& body, const QByteArray& savedFrom = "Tarvek XT 1.2.0")
{
    // The body goes in as raw XML without escaping, so a test can pass broken markup on purpose.
    // Both strings are joined as bytes.
    return "<?xml version=\"1.0\"?>\n<ns2:scenario xmlns:ns2=\"urn:older\" savedFrom=\"" + savedFrom + "\">"
        + body + "</ns2:scenario>\n";
}

// Replaces a file already at the path. A failed check returns from this helper only, and the
// calling test goes on.
inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// QuaZip's create mode starts a new archive even when one exists at the path, which lets a test
// reuse one name. Each entry must be closed before the next is opened.
inline void MakeZip(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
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

} // namespace OlderTestFiles
