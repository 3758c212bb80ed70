// Synthetic speaker-data generator: geometry of the mechanical data, the
// catalog's checksums, the directivity of the demonstration products and the
// data-version marks by which an earlier set is brought up to date.
#include "FirstGeneratorData.h"

#include "common/ZynCryptFile.h"
#include "common/ZynMachineKey.h"
#include "model/systems/ZynSpeakerDataPassphrase.h"
#include "model/systems/ZynSpeakerPhysicalData.h"
#include "model/systems/tools/speakerdata-gen/ZynDemonstrationDirectivity.h"
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"
#include "prediction/core/ZynFrequencyGrids.h"
#include "prediction/core/ZynPol3dWriter.h"
#include "prediction/core/ZynPolarDataFile.h"

#include "tests/support/NearCompare.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

using namespace ZynSpeakerDataGen;

// Each test that writes files does so in its own QTemporaryDir, so the tests do not depend on each
// other or on their order.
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
    void directivityOfTheDemonstrationData();
    void responseOfEachClass_data();
    void responseOfEachClass();
    void productsOfAClassDiffer();
    void dataVersionMarks();
    void anEarlierSetIsRewrittenOnlyWhereItIsTheGenerators();
};

// Checks the text itself, without the parser, so that an error in the parser cannot hide one in
// the generator.
void TestGenerator::pointsLieInTheirBox()
{
    const double tolerance = 1e-6;
    for (const QString& key : GeneratedKeys()) {
        const BoxSize box = SizeOf(ClassOf(key));
        const QByteArray text = PhysicalDataText(key);
        // The reader ends at the first empty line, the one after a last line break too.
        QVERIFY(!text.endsWith("\n") && !text.contains("\n\n"));
        for (const QByteArray& line : text.split('\n')) {
            // Takes what follows the colon, or the whole line if there is none, since indexOf()
            // then gives -1 and mid() starts at 0. simplified() reduces runs of blanks to one, so
            // padding adds no empty values.
            const QList<QByteArray> values = line.mid(line.indexOf(':') + 1).simplified().split(' ');
            // A line counts as a point if it has exactly three values; comments, single numbers
            // and the CL-XYZ line are passed over.
            if (line.startsWith('#') || values.size() != 3 || line.startsWith("CL-XYZ"))
                continue;
            // The file is in inches and the box size in millimetres: 10 in the file is 254 here.
            const double x = values[0].toDouble() * 25.4, y = values[1].toDouble() * 25.4,
                         z = values[2].toDouble() * 25.4;
            // The origin lies in the middle of the front face. x therefore runs from -depth to 0,
            // while y and z extend half the width and height to both sides.
            QVERIFY2(x <= tolerance && x >= -box.depth - tolerance && qAbs(y) <= box.width / 2 + tolerance
                    && qAbs(z) <= box.height / 2 + tolerance,
                qPrintable(key + ": " + line));
        }
    }
}

// Works on the parsed data, where the points are in millimetres. When one box hangs from the next,
// a top point meets a bottom point, so a sideways offset between the two would add up along the
// array.
void TestGenerator::referencePointsSpanTheHeight()
{
    for (const QString& key : GeneratedKeys()) {
        const auto data = ZynSpeakerPhysicalData::Parse(PhysicalDataText(key), key);
        const double h = SizeOf(ClassOf(key)).height;
        // Each top hinge straight above a bottom hinge: boxes hang straight.
        const auto above = [h](const ZynPoint3& top, const ZynPoint3& bottom) {
            // The difference is signed: for a box 300 high, z = 150 over z = -150 passes and the
            // swapped pair fails.
            return qAbs(top[0] - bottom[0]) < 1e-6 && qAbs(top[1] - bottom[1]) < 1e-6
                && qAbs(top[2] - bottom[2] - h) < 1e-6;
        };
        QVERIFY2(above(data->LRP_FC_RP1, data->LRP_FCB) && above(data->LRP_FCT, data->LRP_DDF_RP1)
                && above(data->LRP_RCT, data->LRP_RCB) && above(data->LRP_RCT, data->LRP_DDF_RP3),
            qPrintable(key));
        // The upper rear pivot may stand over the rear or the front bottom hinge; one of the two
        // is enough.
        QVERIFY2(above(data->LRP_RC_RP1, data->LRP_RCB) || above(data->LRP_RC_RP1, data->LRP_FCB),
            qPrintable(key));
        // The rigging points on the centre line.
        for (const ZynPoint3* p : { &data->GRP_B_AP1, &data->GRP_B_AP2, &data->GRP_B_AP3, &data->GRP_B_AP4,
                 &data->GRP_T_AP1, &data->GRP_T_AP2, &data->CoG })
            QVERIFY2(qAbs((*p)[1]) < 1e-9, qPrintable(key));
        TARVEK_COMPARE_NEAR(data->Depth, SizeOf(ClassOf(key)).depth, 1e-6);
        QCOMPARE(data->version, 1);
    }
}

// Lets the enum be a column type of the data table below. The macro has to stand at global scope,
// with the full name, and before the first use of the type as a column.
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
    // Checked first, so a key that has left the generated set fails here and not through a class
    // found for an unknown name.
    QVERIFY(GeneratedKeys().contains(key));
    QCOMPARE(ClassOf(key), keyClass);
    // Rigging parts draw no current and get no directivity file.
    const bool loudspeaker = keyClass == KeyClass::PointSource || keyClass == KeyClass::LineModule;
    QCOMPARE(LoudspeakerKeys().contains(key), loudspeaker);
    // The parsed current draw is compared with the same flag, so the mechanical data and the list
    // of loudspeakers cannot drift apart.
    QCOMPARE(ZynSpeakerPhysicalData::Parse(PhysicalDataText(key), key)->EC_MC230 > 0, loudspeaker);
}

// Generates a whole enciphered set and then goes from the catalog to the files: each entry must
// find its two files with the size and checksum it states.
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
    // Starts with the rigging parts and adds the speakers of each family, so that one loop can
    // check both kinds of entry.
    QJsonArray entries = catalog["rigging"].toObject()["parts"].toArray();
    for (const QJsonValue family : catalog["speaker_families"].toArray()) {
        for (const QJsonValue speaker : family.toObject()["speakers"].toArray())
            entries.append(speaker);
    }
    // The catalog must have as many entries as there are keys; a product left out or listed twice
    // changes the count.
    QCOMPARE(entries.size(), GeneratedKeys().size());
    QStringList names;
    for (const QJsonValue entry : entries) {
        const QString prefix = entry.toObject()["prefix"].toString();
        names << entry.toObject()["name"].toString();
        for (const char* ext : { "obj", "phy" }) {
            // Read with a plain QFile on purpose: size and checksum describe the file as it is
            // stored, enciphered, not its text.
            QFile file(dir.filePath("Speaker Data/" + prefix + "." + ext));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const QJsonObject info = entry.toObject()[ext].toObject();
            QCOMPARE(info["size"].toInt(), bytes.size());
            // The checksum is the first four hex digits of the MD5 digest, that is its first two
            // bytes: a digest that begins with the bytes 3a and f1 gives "3af1".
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

// A catalog that is already there has priority: the data files are added beside it, but its bytes
// stay the same. An empty folder gets a catalog too.
void TestGenerator::ensureKeepsAnExistingCatalog()
{
    QTemporaryDir downloaded;
    const QByteArray foreign = R"({"catalog": {"rigging": {"name": "Downloaded"}}})";
    QFile catalog(downloaded.filePath("catalog.json"));
    QVERIFY(catalog.open(QIODevice::WriteOnly) && catalog.write(foreign) == foreign.size());
    // Closed so that the content is on disk before the generator looks at the folder, and so that
    // the same QFile can be opened for reading below.
    catalog.close();
    QVERIFY(EnsureSyntheticSpeakerData(downloaded.path()));
    QVERIFY(QFile::exists(downloaded.filePath("Speaker Data/tamsin.phy")));
    QVERIFY(catalog.open(QIODevice::ReadOnly));
    QCOMPARE(catalog.readAll(), foreign);

    QTemporaryDir fresh;
    QVERIFY(EnsureSyntheticSpeakerData(fresh.path()));
    QVERIFY(QFile::exists(fresh.filePath("catalog.json")));
}

// DemonstrationFolder() answers with a folder for a file name only under several conditions. The
// test starts with a name that meets them and then breaks one at a time: the name, the product's
// mechanical data, and the catalog's marker.
void TestGenerator::demonstrationFolderOnlyForTheSyntheticSet()
{
    QTemporaryDir dir;
    bool written = false;
    QVERIFY(EnsureSyntheticSpeakerData(dir.path(), &written));
    QVERIFY(written);
    QVERIFY(IsSyntheticDataSet(dir.path()));
    const QString speakerData = QDir(dir.filePath("Speaker Data")).absolutePath();
    QCOMPARE(DemonstrationFolder(dir.path(), "pyrra-k7_110x50.pol3d"), speakerData);
    // Four reasons for an empty answer: a rigging part without directivity, an unknown key,
    // another extension, and a name that contains a path.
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
    // The key "synthetic" is present here with another value, so it is the value that must count,
    // not the presence of the key.
    catalog.write(R"({"catalog": {"speaker_families": []}, "synthetic": "no"})");
    catalog.close();
    QVERIFY(!IsSyntheticDataSet(dir.path()));
    QVERIFY(DemonstrationFolder(dir.path(), "pyrra-k7_110x50.pol3d").isEmpty());
}

namespace {

// Gives an empty array if the file cannot be opened, so a comparison with the expected text fails
// instead of passing unnoticed.
QByteArray Decipher(const QString& path)
{
    ZynCryptFile file(path, ZynSpeakerDataPassphrase::Current());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray plain = file.readAll();
    file.close();
    return plain;
}

// Replaces the file with one enciphered under the passphrase that Decipher() uses.
void Encipher(const QString& path, const QByteArray& plain)
{
    QFile::remove(path);
    ZynCryptFile file(path, ZynSpeakerDataPassphrase::Current());
    // QVERIFY returns from this helper only. The running test is marked as failed but goes on
    // after the call.
    QVERIFY(
        file.open(QIODevice::WriteOnly) && file.writeData(plain.constData(), plain.size()) == plain.size());
    file.close();
}

// Gives the bytes as they are stored, without deciphering. An unreadable file gives an empty
// array.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void TestGenerator::directivityOfTheDemonstrationData()
{
    QTemporaryDir dir;
    Options options;
    options.outDir = dir.path();
    // Plain output goes to "Development Speaker Data", not to "Speaker Data" as in the enciphered
    // sets above.
    options.plain = true;
    options.pol3d = Pol3dMode::Directional;
    // Limited to one product, as a single directivity file already takes about 133 MB.
    options.pol3dKeys = QStringList { "pyrra-k7_110x50" };
    QString error;
    QVERIFY2(Generate(options, &error), qPrintable(error));
    const QString path = dir.filePath("Development Speaker Data/pyrra-k7_110x50.pol3d");
    QCOMPARE(QFileInfo(path).size(), qint64(133459968));
    QCOMPARE(DirectivityDataVersion(path), kDataVersion);

    // The reader's view: header values, and the response of a direction in
    // the element frame (x forward, y left, z up).
    const ZynDemonstrationRadiator radiator("pyrra-k7_110x50");
    // The coverage agrees with the end of the key: 110x50 is 110 degrees across and 50 degrees
    // high.
    QCOMPARE(radiator.HorizontalCoverage(), 110.0);
    QCOMPARE(radiator.VerticalCoverage(), 50.0);
    // Holds one direction's response in standard types, so the levels can be worked out after the
    // reader's arrays are gone.
    struct Read
    {
        std::vector<std::complex<double>> response;
        ZynCore::ZynPolarFileParameters parameters;
    };
    // The polar angle is counted from straight up: (0, 90) is in front, (180, 90) behind, (0, 0)
    // above and (55, 90) to the side.
    const auto read = [&path](int azimuth, int polar) {
        ZynCore::ZynArrayPtr name(ZynCore::CreateCharRow(QFile::encodeName(path).toStdString()));
        // InitVector() sets the raw pointer, which ZynArrayPtr then takes over; the reader fills
        // that array through the reference.
        ZynCore::ZynNumericArray* values = nullptr;
        ZynCore::InitVector(values);
        ZynCore::ZynArrayPtr response(values);
        Read r;
        ZynCore::ReadPolarDataFile(*name, azimuth, polar, *response, r.parameters);
        // The data pointer is fetched after the read, since the reader may give the array new
        // storage when it fills it.
        const auto* data = ZynCore::ArrayData<ZynCore::ZynComplexValue>(*response);
        for (int k = 0; k < 512; ++k)
            r.response.emplace_back(data[k].re, data[k].im);
        return r;
    };
    const Read forward = read(0, 90);
    // The travel time over the reference distance is the header's delay.
    const double travel = kReferenceDistance / kReferenceSpeedOfSound;
    QCOMPARE(forward.parameters.delay.value, travel);
    QCOMPARE(forward.parameters.referenceDistance.value, kReferenceDistance);
    QCOMPARE(forward.parameters.maxLevel0.value, radiator.Limits().pinkNoise);
    QCOMPARE(forward.parameters.maxLevel1.value, radiator.Limits().rNoise);
    QCOMPARE(forward.parameters.maxLevel2.value, radiator.Limits().musicNoise);
    const Read behind = read(180, 90), above = read(0, 0), side = read(55, 90);
    // Magnitude to decibels: a magnitude of 10 gives 20 dB. The argument k is an index into the
    // analysis grid, not a frequency.
    const auto level
        = [](const Read& r, int k) { return 20.0 * std::log10(std::abs(r.response[size_t(k)])); };
    // Steps of 17 take 31 of the 512 frequencies, from index 0 to 510, spread over the whole grid.
    for (int k = 0; k < 512; k += 17) {
        const double f = ZynCore::kAnalysisGridFrequencies[k];
        const QString at = QString::number(f);
        // The lobe on the forward axis, zero phase in every direction.
        QVERIFY2(qAbs(level(forward, k) - radiator.OnAxisLevel(f)) < 0.002, qPrintable(at));
        // The travel time is held in the header's delay, so the stored values themselves must have
        // no phase; otherwise the delay would count twice.
        for (const Read* r : { &forward, &behind, &side })
            QVERIFY2(std::abs(std::arg(r->response[size_t(k)])) < 1e-3, qPrintable(at));
        QVERIFY2(
            qAbs(level(forward, k) - level(behind, k) - radiator.FrontToBackRatio(f)) < 0.01, qPrintable(at));
        // The box is hardly directional at low frequencies, so below 500 Hz the level above need
        // only be slightly lower; from 500 Hz on it must be more than 6 dB down.
        QVERIFY2(level(above, k) < level(forward, k) - (f >= 500 ? 6.0 : 0.05), qPrintable(at));
    }
    // The front-to-back ratio of a two-way box rises with frequency.
    QVERIFY(radiator.FrontToBackRatio(100) < 3.0);
    QVERIFY(radiator.FrontToBackRatio(1000) > radiator.FrontToBackRatio(250) + 6.0);
    QVERIFY(radiator.FrontToBackRatio(8000) >= 20.0);
    // About -6 dB at the edge of its nominal coverage (55 degrees to the side) at 4 kHz.
    TARVEK_COMPARE_NEAR(level(side, 400) - level(forward, 400), -6.0, 1.0);
}

void TestGenerator::responseOfEachClass_data()
{
    // The band each class's products lie in: lowest and highest low corner,
    // lowest and highest high corner (Hz), and the range of their pass-band
    // level and of their maximum level (dB at 1 m).
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVector<double>>("corners");
    QTest::addColumn<QVector<double>>("levels");
    QTest::newRow("subwoofer") << "530-subra" << QVector<double> { 25, 36, 90, 125 }
                               << QVector<double> { 128, 134, 137, 146 };
    // This product is held to the same ranges as the one above and also takes the Subwoofer branch
    // of responseOfEachClass().
    QTest::newRow("front-linked subwoofer")
        << "240-krv" << QVector<double> { 25, 36, 90, 125 } << QVector<double> { 128, 134, 137, 146 };
    QTest::newRow("line module") << "tamsin" << QVector<double> { 50, 61, 16500, 19500 }
                                 << QVector<double> { 128, 132, 135.5, 142 };
    QTest::newRow("point source") << "pyrra-k7_110x50" << QVector<double> { 55, 66, 16500, 19600 }
                                  << QVector<double> { 125, 131, 130, 138 };
    QTest::newRow("column") << "vesk-32" << QVector<double> { 91, 110, 14700, 17500 }
                            << QVector<double> { 122, 126, 125, 131 };
    QTest::newRow("omnidirectional") << "rero-zodorav" << QVector<double> { 73, 88, 12800, 15300 }
                                     << QVector<double> { 120, 124, 123, 129 };
}

// Compares the model with its own parameters: corners, orders and pass-band level are read from
// Response(), and OnAxisLevel() must then follow the curve they describe.
void TestGenerator::responseOfEachClass()
{
    QFETCH(QString, key);
    QFETCH(QVector<double>, corners);
    QFETCH(QVector<double>, levels);
    const ZynDemonstrationRadiator radiator(key);
    const ZynDemonstrationResponse response = radiator.Response();
    const double pass = response.passbandLevel;
    // Sent along with the checks, so that a failure shows all the values and not just the
    // condition.
    const QString shown = QString("%1: %2 Hz to %3 Hz, %4 dB, max %5 dB")
                              .arg(key)
                              .arg(response.lowCorner)
                              .arg(response.highCorner)
                              .arg(pass)
                              .arg(radiator.MaximumLevel());
    QVERIFY2(response.lowCorner >= corners[0] && response.lowCorner <= corners[1]
            && response.highCorner >= corners[2] && response.highCorner <= corners[3],
        qPrintable(shown));
    QVERIFY2(pass >= levels[0] && pass <= levels[1] && radiator.MaximumLevel() >= levels[2]
            && radiator.MaximumLevel() <= levels[3],
        qPrintable(shown));
    // -3 dB at each corner, the pass band between them; an octave outside
    // the band at least 6 dB an octave per order below it, and no more than
    // 60 dB below it anywhere.
    const double centre = std::sqrt(response.lowCorner * response.highCorner);
    QVERIFY2(qAbs(radiator.OnAxisLevel(centre) - pass) < 0.25, qPrintable(shown));
    QVERIFY2(qAbs(radiator.OnAxisLevel(response.lowCorner) - pass + 3.0) < 0.1, qPrintable(shown));
    QVERIFY2(qAbs(radiator.OnAxisLevel(response.highCorner) - pass + 3.0) < 0.1, qPrintable(shown));
    // The order sets the slope at 6 dB an octave each: with an order of 4, the level one octave
    // below the corner must be more than 24 dB under the pass band.
    QVERIFY2(
        radiator.OnAxisLevel(response.lowCorner / 2) < pass - 6.0 * response.lowOrder, qPrintable(shown));
    QVERIFY2(
        radiator.OnAxisLevel(response.highCorner * 2) < pass - 6.0 * response.highOrder, qPrintable(shown));
    // The level may not rise above the pass band anywhere on the grid; the small margins allow for
    // rounding at the top and at the floor of 60 dB.
    for (const double f : ZynCore::kAnalysisGridFrequencies)
        QVERIFY2(radiator.OnAxisLevel(f) <= pass + 1e-5 && radiator.OnAxisLevel(f) > pass - 60.1,
            qPrintable(shown + QString(" at %1 Hz").arg(f)));
    if (ClassOf(key) == KeyClass::Subwoofer) {
        // The low range only: at 1 kHz far below its level at 63 Hz.
        QVERIFY2(radiator.OnAxisLevel(1000) < radiator.OnAxisLevel(63) - 40.0, qPrintable(shown));
        QCOMPARE(response.highOrder, 4);
    } else {
        // Full range: falls below its low limit and is level from 200 Hz to 8 kHz.
        QVERIFY2(radiator.OnAxisLevel(response.lowCorner / 1.5) < pass - 10.0, qPrintable(shown));
        for (const double f : { 200.0, 1000.0, 8000.0 })
            QVERIFY2(radiator.OnAxisLevel(f) > pass - 1.0, qPrintable(shown));
    }
    // The limits a source is driven to keep their order.
    const ZynDemonstrationLimits limits = radiator.Limits();
    QVERIFY(limits.musicNoise < limits.pinkNoise && limits.pinkNoise < limits.rNoise);
}

void TestGenerator::productsOfAClassDiffer()
{
    // Products of a class differ in sensitivity, maximum level and band, as
    // real ones do; each product has the same data in every run.
    QMap<KeyClass, QStringList> byClass;
    // Groups the loudspeakers by class; rigging parts are not among these keys, and five classes
    // remain.
    for (const QString& key : LoudspeakerKeys())
        byClass[ClassOf(key)] << key;
    QCOMPARE(byClass.size(), 5);
    for (auto it = byClass.constBegin(); it != byClass.constEnd(); ++it) {
        // The sets keep distinct values, so their size tells how many different figures the class
        // has.
        QSet<double> sensitivities, maxima, lowCorners;
        for (const QString& key : it.value()) {
            const ZynDemonstrationRadiator radiator(key);
            sensitivities.insert(radiator.Response().passbandLevel);
            maxima.insert(radiator.MaximumLevel());
            lowCorners.insert(radiator.Response().lowCorner);
            // A second radiator from the same key must give the same figures: they may depend on
            // the key, but not on chance or on what was made before.
            const ZynDemonstrationRadiator again(key);
            QCOMPARE(again.MaximumLevel(), radiator.MaximumLevel());
            QCOMPARE(again.OnAxisLevel(100.0), radiator.OnAxisLevel(100.0));
        }
        const QString shown = it.value().join(", ");
        // A class with one or two products is excused from the spread check, but its products have
        // already been checked for repeatable figures.
        if (it.value().size() < 3)
            continue;
        // Two different values in each figure are enough; products of a class may share some of
        // them.
        QVERIFY2(
            sensitivities.size() >= 2 && maxima.size() >= 2 && lowCorners.size() >= 2, qPrintable(shown));
    }
}

// Version 0 stands for data without a known mark, 1 for the first generator, and higher numbers
// are read from the mark. DirectivityNeedsWriting() builds on this to decide which files may be
// replaced.
void TestGenerator::dataVersionMarks()
{
    QTemporaryDir dir;
    QVERIFY(WriteFirstGeneratorDirectivity(dir.filePath("old.pol3d")));
    // The same writer with another level gives version 0, so a file of the first generator is
    // known by its content and not by its name.
    QVERIFY(WriteFirstGeneratorDirectivity(dir.filePath("other.pol3d"), 150.0));
    QCOMPARE(DirectivityDataVersion(dir.filePath("old.pol3d")), 1);
    QCOMPARE(DirectivityDataVersion(dir.filePath("other.pol3d")), 0);
    QCOMPARE(DirectivityDataVersion(dir.filePath("missing.pol3d")), 0);
    QFile shortFile(dir.filePath("short.pol3d"));
    // A file of 4096 zero bytes has no mark; it must give 0 and not an error.
    QVERIFY(shortFile.open(QIODevice::WriteOnly) && shortFile.write(QByteArray(4096, '\0')) == 4096);
    shortFile.close();
    QCOMPARE(DirectivityDataVersion(shortFile.fileName()), 0);
    // Files of an earlier version, the first generator's too, are written
    // again; a current file and a file of other origin are not.
    const auto marked = [&dir](const QString& key, const QByteArray& text) {
        ZynCore::ZynPol3dHeader header;
        header.referenceDistance = 1.0;
        header.text = text.toStdString();
        ZynCore::ZynPol3dLayout layout;
        layout.directions = { 0 };
        return ZynCore::WritePol3dFile(QFile::encodeName(dir.filePath(key + ".pol3d")).toStdString(),
            ZynCore::ZynPol3dFormat::Version901, header,
            ZynCore::OmniPattern(ZynCore::MagnitudeCode(130.0), 32768), layout);
    };
    // The fixed 2 must stay below kDataVersion. The next two files take their number from the
    // constant and so move along when it is raised.
    QVERIFY(marked("earlier", "Tarvek 3D demonstration directivity data, version 2\n"));
    QVERIFY(marked("flat",
        "Tarvek 3D demonstration directivity data, version " + QByteArray::number(kDataVersion - 1) + '\n'));
    QVERIFY(marked("current",
        "Tarvek 3D demonstration directivity data, version " + QByteArray::number(kDataVersion) + '\n'));
    QVERIFY(marked("measured", "Measured in the anechoic room\n"));
    QCOMPARE(DirectivityDataVersion(dir.filePath("earlier.pol3d")), 2);
    QCOMPARE(DirectivityDataVersion(dir.filePath("current.pol3d")), kDataVersion);
    QVERIFY(DirectivityNeedsWriting(dir.path(), "earlier"));
    QVERIFY(DirectivityNeedsWriting(dir.path(), "flat"));
    QVERIFY(DirectivityNeedsWriting(dir.path(), "old"));
    // The missing file has version 0, just like "measured" and "other", yet it needs writing and
    // they do not. Version 0 alone therefore does not decide; an existing file without a known
    // mark is left alone.
    QVERIFY(DirectivityNeedsWriting(dir.path(), "missing"));
    QVERIFY(!DirectivityNeedsWriting(dir.path(), "current"));
    QVERIFY(!DirectivityNeedsWriting(dir.path(), "measured"));
    QVERIFY(!DirectivityNeedsWriting(dir.path(), "other"));

    QCOMPARE(PhysicalDataVersion(PhysicalDataText("tamsin"), "tamsin"), kDataVersion);
    QCOMPARE(
        PhysicalDataVersion("# Synthetic mechanical data for tamsin, data version 2\nWeight : 99", "tamsin"),
        2);
    // A mark without a number is the first generator's and counts as version 1.
    QCOMPARE(
        PhysicalDataVersion("# Synthetic mechanical data for tamsin\nphy file version : 1", "tamsin"), 1);
    // The mark must name the product asked for. "tamsin" is the beginning of "tamsin-m80", so a
    // comparison of beginnings alone would be fooled.
    QCOMPARE(PhysicalDataVersion(PhysicalDataText("tamsin"), "tamsin-m80"), 0);
    QCOMPARE(PhysicalDataVersion("# Measured\nWeight : 99", "tamsin"), 0);
}

// Starts from a current set and turns parts of it back to an earlier state, so that each later
// call shows what is rewritten and what is kept.
void TestGenerator::anEarlierSetIsRewrittenOnlyWhereItIsTheGenerators()
{
    QTemporaryDir dir;
    QVERIFY(EnsureSyntheticSpeakerData(dir.path()));
    const QString data = dir.filePath("Speaker Data/");
    const QString catalog = dir.filePath("catalog.json");
    // As the first generator left them: its mechanical data, a catalog
    // without a data version; beside them a product of other origin.
    Encipher(
        data + "tamsin.phy", "# Synthetic mechanical data for tamsin\nphy file version : 1\nWeight : 99");
    const QByteArray foreign = "# Measured data of quill-m\nWeight : 100";
    Encipher(data + "quill-m.phy", foreign);
    // The stored bytes are kept, not the text: the later comparison then also shows a file that
    // was enciphered again with the same content.
    const QByteArray quill = ReadAll(data + "quill-m.phy");
    QJsonObject old = QJsonDocument::fromJson(ReadAll(catalog)).object();
    // Only the version is taken out. The marker that makes the catalog a synthetic one stays, so
    // the set counts as the generator's own but out of date.
    old.remove("dataVersion");
    QFile file(catalog);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(old).toJson());
    file.close();
    QCOMPARE(CatalogDataVersion(dir.path()), 0);

    bool written = false;
    QVERIFY(EnsureSyntheticSpeakerData(dir.path(), &written));
    QVERIFY(written);
    // The old file with its weight of 99 has been replaced by the text that the generator writes
    // today, while the product without the generator's mark keeps its bytes.
    QCOMPARE(Decipher(data + "tamsin.phy"), PhysicalDataText("tamsin"));
    QCOMPARE(ReadAll(data + "quill-m.phy"), quill);
    QCOMPARE(CatalogDataVersion(dir.path()), kDataVersion);
    QVERIFY(IsSyntheticDataSet(dir.path()));
    // The catalog names the rewritten file.
    const QByteArray tamsin = ReadAll(data + "tamsin.phy");
    const QString checksum
        = QString::fromLatin1(QCryptographicHash::hash(tamsin, QCryptographicHash::Md5).toHex().left(4));
    QVERIFY(ReadAll(catalog).contains(checksum.toLatin1()));
    // Up to date: nothing more to do.
    QVERIFY(EnsureSyntheticSpeakerData(dir.path(), &written));
    QVERIFY(!written);

    // A downloaded catalog stays as it is; the generator's own files are
    // still brought up to date.
    const QByteArray downloaded = R"({"catalog": {"speaker_families": []}})";
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(downloaded) == downloaded.size());
    file.close();
    // Puts the old mechanical data back, so that there is something to bring up to date beside the
    // foreign catalog.
    Encipher(
        data + "tamsin.phy", "# Synthetic mechanical data for tamsin\nphy file version : 1\nWeight : 99");
    QVERIFY(EnsureSyntheticSpeakerData(dir.path(), &written));
    // written reports the renewed data file here, although the catalog was not touched.
    QVERIFY(written);
    QCOMPARE(Decipher(data + "tamsin.phy"), PhysicalDataText("tamsin"));
    QCOMPARE(ReadAll(catalog), downloaded);
}

// Runs with a QCoreApplication, as nothing here needs a window system. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGenerator)
#include "tst_generator.moc"
