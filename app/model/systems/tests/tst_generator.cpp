// Synthetic speaker-data generator: geometry of the mechanical data, the
// catalog's checksums and the directivity file layout.
#include "common/ZynMachineKey.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "prediction/core/ZynPol3dWriter.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

using namespace ZynSpeakerDataGen;

class TestGenerator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { ZynMachineKey::setKeyForTesting("test"); }
    void pointsLieInTheirBox();
    void referencePointsSpanTheHeight();
    void riggingPartClasses_data();
    void riggingPartClasses();
    void catalogMatchesFiles();
    void ensureKeepsAnExistingCatalog();
    void demonstrationFolderOnlyForTheSyntheticSet();
    void pol3dLayout();
};

void TestGenerator::pointsLieInTheirBox()
{
    const double tolerance = 1e-6;
    for (const QString& key : GeneratedKeys()) {
        const BoxSize box = SizeOf(ClassOf(key));
        const QByteArray text = PhysicalDataText(key);
        // The reader ends at the first empty line, the one after a last line break too.
        QVERIFY(!text.endsWith("\n") && !text.contains("\n\n"));
        for (const QByteArray& line : text.split('\n')) {
            const QList<QByteArray> values = line.mid(line.indexOf(':') + 1).simplified().split(' ');
            if (line.startsWith('#') || values.size() != 3 || line.startsWith("CL-XYZ"))
                continue;
            const double x = values[0].toDouble() * 25.4, y = values[1].toDouble() * 25.4,
                         z = values[2].toDouble() * 25.4;
            QVERIFY2(x <= tolerance && x >= -box.depth - tolerance && qAbs(y) <= box.width / 2 + tolerance
                    && qAbs(z) <= box.height / 2 + tolerance,
                qPrintable(key + ": " + line));
        }
    }
}

void TestGenerator::referencePointsSpanTheHeight()
{
    for (const QString& key : GeneratedKeys()) {
        const auto data = ZynSpeakerPhysicalData::Parse(PhysicalDataText(key), key);
        const double h = SizeOf(ClassOf(key)).height;
        for (int i = 0; i < 3; ++i) {
            const double expected = i == 2 ? h : 0.0;
            QVERIFY(qAbs(data->LRP_FC_RP1[i] - data->LRP_FCB[i] - expected) < 1e-6);
            QVERIFY(qAbs(data->LRP_RC_RP1[i] - data->LRP_RCB[i] - expected) < 1e-6);
        }
        QVERIFY(qAbs(data->Depth - SizeOf(ClassOf(key)).depth) < 1e-6);
        QCOMPARE(data->version, 1);
    }
}

Q_DECLARE_METATYPE(ZynSpeakerDataGen::KeyClass)

void TestGenerator::riggingPartClasses_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<KeyClass>("keyClass");
    QTest::newRow("cluster plate 50") << "grol50-k7" << KeyClass::Plate;
    QTest::newRow("cluster plate 70") << "grol70-k7" << KeyClass::Plate;
    QTest::newRow("top bracket") << "fenk-k7" << KeyClass::Bracket;
    QTest::newRow("transition frame") << "dolk-quill-brask" << KeyClass::Frame;
    QTest::newRow("HARL grid") << "harl-tamsin" << KeyClass::Grid;
    QTest::newRow("HARL-GARVEN grid") << "harl-yng" << KeyClass::Grid;
    QTest::newRow("VRAK grid") << "vrak-quill" << KeyClass::Grid;
    QTest::newRow("transition grid") << "vrak-970" << KeyClass::Grid;
    QTest::newRow("point source") << "pyrra-k7_110x50" << KeyClass::PointSource;
    QTest::newRow("line module") << "tamsin" << KeyClass::LineModule;
}

void TestGenerator::riggingPartClasses()
{
    QFETCH(QString, key);
    QFETCH(KeyClass, keyClass);
    QVERIFY(GeneratedKeys().contains(key));
    QCOMPARE(ClassOf(key), keyClass);
    // Rigging parts draw no current and get no directivity file.
    const bool loudspeaker = keyClass == KeyClass::PointSource || keyClass == KeyClass::LineModule;
    QCOMPARE(LoudspeakerKeys().contains(key), loudspeaker);
    QCOMPARE(ZynSpeakerPhysicalData::Parse(PhysicalDataText(key), key)->EC_MC230 > 0, loudspeaker);
}

void TestGenerator::catalogMatchesFiles()
{
    QTemporaryDir dir;
    Options options;
    options.outDir = dir.path();
    options.passphrase = "abcdefghij";
    QString error;
    QVERIFY2(Generate(options, &error), qPrintable(error));

    QFile catalogFile(dir.filePath("catalog.json"));
    QVERIFY(catalogFile.open(QIODevice::ReadOnly));
    const QJsonObject catalog = QJsonDocument::fromJson(catalogFile.readAll()).object()["catalog"].toObject();
    QJsonArray entries = catalog["rigging"].toObject()["parts"].toArray();
    for (const QJsonValue family : catalog["speaker_families"].toArray()) {
        for (const QJsonValue speaker : family.toObject()["speakers"].toArray())
            entries.append(speaker);
    }
    QCOMPARE(entries.size(), GeneratedKeys().size());
    QStringList names;
    for (const QJsonValue entry : entries) {
        const QString prefix = entry.toObject()["prefix"].toString();
        names << entry.toObject()["name"].toString();
        for (const char* ext : { "obj", "phy" }) {
            QFile file(dir.filePath("Speaker Data/" + prefix + "." + ext));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const QJsonObject info = entry.toObject()[ext].toObject();
            QCOMPARE(info["size"].toInt(), bytes.size());
            QCOMPARE(info["checksum"].toString(),
                QString::fromLatin1(
                    QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(4)));
        }
        // Enciphered: the plain text does not show through.
        QFile phy(dir.filePath("Speaker Data/" + prefix + ".phy"));
        QVERIFY(phy.open(QIODevice::ReadOnly) && !phy.readAll().contains("phy file version"));
    }
    QVERIFY(names.contains("970-SUBRA") && names.contains("MAXSUBRA"));
    QStringList parts;
    for (const QJsonValue part : catalog["rigging"].toObject()["parts"].toArray())
        parts << part.toObject()["prefix"].toString();
    for (const char* rigging : { "grol50-k7", "fenk-k7", "dolk-brask-tamsin", "harl-pelto", "vrak-yk" })
        QVERIFY2(parts.contains(rigging), rigging);
}

void TestGenerator::ensureKeepsAnExistingCatalog()
{
    QTemporaryDir downloaded;
    const QByteArray foreign = R"({"catalog": {"rigging": {"name": "Downloaded"}}})";
    QFile catalog(downloaded.filePath("catalog.json"));
    QVERIFY(catalog.open(QIODevice::WriteOnly) && catalog.write(foreign) == foreign.size());
    catalog.close();
    QVERIFY(EnsureSyntheticSpeakerData(downloaded.path()));
    QVERIFY(QFile::exists(downloaded.filePath("Speaker Data/tamsin.phy")));
    QVERIFY(catalog.open(QIODevice::ReadOnly));
    QCOMPARE(catalog.readAll(), foreign);

    QTemporaryDir fresh;
    QVERIFY(EnsureSyntheticSpeakerData(fresh.path()));
    QVERIFY(QFile::exists(fresh.filePath("catalog.json")));
}

void TestGenerator::demonstrationFolderOnlyForTheSyntheticSet()
{
    QTemporaryDir dir;
    bool written = false;
    QVERIFY(EnsureSyntheticSpeakerData(dir.path(), &written));
    QVERIFY(written);
    QVERIFY(IsSyntheticDataSet(dir.path()));
    const QString speakerData = QDir(dir.filePath("Speaker Data")).absolutePath();
    QCOMPARE(DemonstrationFolder(dir.path(), "pyrra-k7_110x50.pol3d"), speakerData);
    for (const char* name : { "fenk-k7.pol3d", "unknown.pol3d", "pyrra-k7_110x50.phy", "../tamsin.pol3d" })
        QVERIFY2(DemonstrationFolder(dir.path(), name).isEmpty(), name);
    // A product whose mechanical data is not in the set's folder.
    QVERIFY(QFile::remove(dir.filePath("Speaker Data/sorrel.phy")));
    QVERIFY(DemonstrationFolder(dir.path(), "sorrel.pol3d").isEmpty());
    // A second start writes nothing.
    QVERIFY(EnsureSyntheticSpeakerData(dir.path(), &written));
    QVERIFY(!written);

    // Downloaded data: its catalog has no marker.
    QFile catalog(dir.filePath("catalog.json"));
    QVERIFY(catalog.open(QIODevice::WriteOnly));
    catalog.write(R"({"catalog": {"speaker_families": []}, "synthetic": "no"})");
    catalog.close();
    QVERIFY(!IsSyntheticDataSet(dir.path()));
    QVERIFY(DemonstrationFolder(dir.path(), "pyrra-k7_110x50.pol3d").isEmpty());
}

void TestGenerator::pol3dLayout()
{
    QTemporaryDir dir;
    Options options;
    options.outDir = dir.path();
    options.plain = true;
    options.pol3d = Pol3dMode::Cardioid;
    options.pol3dKeys = QStringList { "tamsin" };
    QString error;
    QVERIFY2(Generate(options, &error), qPrintable(error));

    QFile file(dir.filePath("Development Speaker Data/tamsin.pol3d"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.size(), qint64(133459968));
    auto readAt = [&file](qint64 offset, int size) {
        file.seek(offset);
        return file.read(size);
    };
    double version = 0;
    std::memcpy(&version, readAt(1024, 8).constData(), 8);
    QCOMPARE(version, 901.0);
    float f304 = 0;
    std::memcpy(&f304, readAt(10240 + 4 * 304, 4).constData(), 4);
    QCOMPARE(f304, 1000.0f);
    // On axis every frequency has the reference level at phase code 32768.
    quint16 codes[2];
    std::memcpy(codes, readAt(12288 + 4 * 511, 4).constData(), 4);
    QCOMPARE(codes[0], ZynCore::MagnitudeCode(150.0));
    QCOMPARE(codes[1], quint16(32768));
    // 180 degrees off axis at the top frequency the pattern floor is -40 dB.
    std::memcpy(codes, readAt(12288 + 2048 * 180 + 4 * 511, 4).constData(), 4);
    QCOMPARE(codes[0], ZynCore::MagnitudeCode(110.0));
}

QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
