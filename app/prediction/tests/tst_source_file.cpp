/*
 * Checks how a source model's name becomes the name of its data file and how that file is then
 * looked up. Table rows feed the name mapping and the plain-name check, one row per case, while
 * the lookup runs against real, empty files in a temporary folder tree. The functions under test
 * are called without an instance and each test builds its own input, so no state passes between
 * tests.
 */
#include "prediction/ZynSourceDataFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSourceFile : public QObject
{
    Q_OBJECT

private slots:
    void fileName_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("file");
        QTest::newRow("facing variant") << "310-SUBRA rear facing, middle slot"
                                        << "310-subra.pol3d";
        QTest::newRow("max variant") << "MAXSUBRA front facing"
                                     << "maxsubra.pol3d";
        QTest::newRow("sorrel") << "Sorrel"
                                << "sorrel.pol3d";
        QTest::newRow("first key in map order") << "Model B"
                                                << "b1.pol3d";
        QTest::newRow("empty key ignored") << "Model E"
                                           << "Model E.pol3d";
        QTest::newRow("case-sensitive") << "model b"
                                        << "model b.pol3d";
        QTest::newRow("unlisted") << "Other"
                                  << "Other.pol3d";
    }
    void fileName()
    {
        QFETCH(QString, model);
        QFETCH(QString, file);
        // QMap iterates in key order, so the empty key comes first and b1 precedes b2 whatever the
        // order of this list. "Model B" therefore gives b1.pol3d, while "Model E", found just
        // under the empty key, falls back to its own name plus the extension.
        const QMap<QString, QString> keys { { "", "Model E" }, { "b2", "Model B" }, { "b1", "Model B" } };
        QCOMPARE(ZynSourceDataFile::FileName(model, keys), file);
    }

    void plainNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("file") << "x.pol3d" << true;
        QTest::newRow("dots in name") << "..x.pol3d" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("parent") << "../x.pol3d" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("backslash") << "..\\x.pol3d" << false;
        // Joined from pieces because a plain C string would end at the NUL and leave just "x".
        QTest::newRow("nul") << QString("x") + QChar(0) + "y" << false;
    }
    void plainNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(ZynSourceDataFile::IsPlainName(name), plain);
    }

    // The first folder holding the file wins; a name leaving the folders is not found.
    void find()
    {
        QTemporaryDir root;
        QVERIFY(root.isValid());
        QDir dir(root.path());
        QVERIFY(dir.mkpath("Development Speaker Data/sub") && dir.mkpath("Speaker Data"));
        const QString dev = dir.filePath("Development Speaker Data");
        const QString data = dir.filePath("Speaker Data");
        for (const QString& path :
            { dev + "/a.pol3d", data + "/a.pol3d", data + "/b.pol3d", root.path() + "/x.pol3d" }) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList folders { dev, data };
        QCOMPARE(ZynSourceDataFile::Find("a.pol3d", folders), dev + "/a.pol3d");
        QCOMPARE(ZynSourceDataFile::Find("b.pol3d", folders), data + "/b.pol3d");
        QVERIFY(ZynSourceDataFile::Find("c.pol3d", folders).isEmpty());
        // The target exists, since dev/../x.pol3d is root/x.pol3d, so an empty result shows that
        // the name was refused.
        QVERIFY(ZynSourceDataFile::Find("../x.pol3d", folders).isEmpty());
        QVERIFY(ZynSourceDataFile::Find(root.path() + "/x.pol3d", folders).isEmpty());
        // A plain name that exists in the first folder, but as a folder: existence alone is not
        // enough.
        QVERIFY(ZynSourceDataFile::Find("sub", folders).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSourceFile)
#include "tst_source_file.moc"
