/*
 * Builds a synthetic loudspeaker data set from a list of product keys: a box mesh and a mechanical
 * text per key, directivity files for chosen keys, and a JSON catalog describing them. The
 * spelling of a key gives its class, and the class gives size, weight, rigging points and catalog
 * family, so both texts can be rebuilt from the key alone. Generate writes meshes and mechanical
 * texts first, then directivity, then the catalog, because the catalog holds checksums of the
 * files on disk. The first line of each mesh and mechanical text carries a mark and a data
 * version. The upgrade reads these to tell older generated files from foreign ones and rewrites
 * the older ones in place. Catalog queries at the end decide whether a directivity file may be
 * written on demand.
 */
#include "model/systems/tools/speakerdata-gen/ZynSpeakerDataGenerator.h"

#include "model/systems/tools/speakerdata-gen/ZynDemonstrationDirectivity.h"

#include "common/ZynCryptFile.h"
#include "model/systems/ZynProductTables.h"
#include "model/systems/ZynSpeakerDataPassphrase.h"
#include "prediction/core/ZynPol3dWriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace ZynSpeakerDataGen {

namespace {
constexpr double kMillimetresPerInch = 25.4;
constexpr double kPoundsPerKilogram = 2.2046232402;
const QString kSyntheticMarker = QStringLiteral("synthetic");
const QString kDataVersionKey = QStringLiteral("dataVersion");
// The marks are both written and searched for. Changing their wording makes files already on disk
// read as version 0, and the upgrade then leaves them alone.
const QByteArray kMeshMark = "# Synthetic mesh (millimetres)";
const QByteArray kPhysicalMark = "# Synthetic mechanical data for ";
const QByteArray kVersionSuffix = ", data version ";
// These keys also end in "-krv", so ClassOf makes them subwoofers; the list affects just the
// position of their LRP-RC-RP1 link.
const QStringList kFrontLinkedKeys = { QStringLiteral("240-krv"), QStringLiteral("250-krv") };
const QString kCatalogFile = QStringLiteral("catalog.json");
const QString kPol3dExtension = QStringLiteral(".pol3d");

struct Point
{
    double x, y, z;
};

// Fifteen significant digits, with a point as decimal separator whatever the user's locale is.
QByteArray number(double value)
{
    return QByteArray::number(value, 'g', 15);
}

// Takes millimetres and writes inches, so callers work in the mesh's unit throughout: an x of 254
// mm appears as 10.
QByteArray pointLine(const char* key, const Point& mm)
{
    return QByteArray(key) + " : " + number(mm.x / kMillimetresPerInch) + ' '
        + number(mm.y / kMillimetresPerInch) + ' ' + number(mm.z / kMillimetresPerInch);
}

QByteArray valueLine(const char* key, double value)
{
    return QByteArray(key) + " : " + number(value);
}

// Rigging has no radiation: these classes go to the catalog's parts list, get zero EC-MC values
// and are left out of LoudspeakerKeys.
bool isRigging(KeyClass keyClass)
{
    return keyClass == KeyClass::Grid || keyClass == KeyClass::Frame || keyClass == KeyClass::Plate
        || keyClass == KeyClass::Bracket;
}

// Kilograms; PhysicalDataText converts to pounds, so the 45 of a line module is written as about
// 99.2.
double weightOf(KeyClass keyClass)
{
    switch (keyClass) {
    case KeyClass::LineModule:
        return 45.0;
    case KeyClass::Subwoofer:
        return 90.0;
    case KeyClass::Grid:
        return 60.0;
    case KeyClass::Frame:
        return 35.0;
    case KeyClass::Plate:
        return 4.0;
    case KeyClass::Bracket:
        return 6.0;
    case KeyClass::Column:
        return 25.0;
    case KeyClass::PointSource:
        return 30.0;
    case KeyClass::Omni:
        return 20.0;
    }
    return 0.0;
}

// The default covers line modules. Rigging classes would land there too, but catalogJson files
// them under parts before it asks for a family.
QString familyOf(KeyClass keyClass)
{
    switch (keyClass) {
    case KeyClass::Subwoofer:
        return QStringLiteral("Subwoofers");
    case KeyClass::Column:
        return QStringLiteral("Column arrays");
    case KeyClass::PointSource:
        return QStringLiteral("Point sources");
    case KeyClass::Omni:
        return QStringLiteral("Omnidirectional sources");
    default:
        return QStringLiteral("Line arrays");
    }
}

// The bytes go to a temporary file that takes the target's place at commit. If opening, writing or
// committing fails, a file already at the path keeps its old content.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = QStringLiteral("Cannot write ") + path;
    return false;
}

// Enciphers into memory first and hands the finished bytes to writeFile, so a cipher failure
// leaves the target path untouched.
bool writeEnciphered(
    const QString& path, const QByteArray& plain, const QByteArray& passphrase, QString* error)
{
    auto buffer = std::make_shared<QBuffer>();
    ZynCryptFile crypt(buffer, passphrase);
    if (!crypt.open(QIODevice::WriteOnly)
        || crypt.writeData(plain.constData(), plain.size()) != plain.size()) {
        if (error)
            *error = QStringLiteral("Cannot encipher ") + path;
        return false;
    }
    // The device is closed before the buffer is read, so that anything written on closing is part
    // of the file.
    crypt.close();
    return writeFile(path, buffer->data(), error);
}

// A file that cannot be opened gives an empty object, and the catalog entry then still has its
// "obj" or "phy" member, without checksum or size.
QJsonObject fileObject(const QString& path)
{
    QJsonObject object;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return object;
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(&file);
    // The checksum is the first four hex digits of the MD5 of the bytes on disk, which for an
    // enciphered file means the enciphered bytes.
    object.insert(QStringLiteral("checksum"), QString::fromLatin1(md5.result().toHex().left(4)));
    object.insert(QStringLiteral("size"), qint64(file.size()));
    object.insert(QStringLiteral("updated"), QStringLiteral("synthetic"));
    return object;
}

// withDirectivity: entries for the directivity files in dataDir too.
QByteArray catalogJson(const QDir& dataDir, bool withDirectivity)
{
    QJsonArray parts;
    // The map sorts by family name, so the families appear alphabetically, while the speakers
    // inside each keep the order of GeneratedKeys.
    QMap<QString, QJsonArray> families;
    for (const QString& key : GeneratedKeys()) {
        QJsonObject entry;
        entry.insert(QStringLiteral("name"), CatalogName(key));
        entry.insert(QStringLiteral("prefix"), key);
        entry.insert(QStringLiteral("obj"), fileObject(dataDir.filePath(key + QStringLiteral(".obj"))));
        entry.insert(QStringLiteral("phy"), fileObject(dataDir.filePath(key + QStringLiteral(".phy"))));
        const KeyClass keyClass = ClassOf(key);
        if (isRigging(keyClass)) {
            parts.append(entry);
            continue;
        }
        // Unlike the mesh and the mechanical text, directivity exists for some keys only, so its
        // member is left out when there is no file.
        if (withDirectivity && dataDir.exists(key + QStringLiteral(".pol3d")))
            entry.insert(
                QStringLiteral("pol3d"), fileObject(dataDir.filePath(key + QStringLiteral(".pol3d"))));
        families[familyOf(keyClass)].append(entry);
    }
    QJsonArray familyArray;
    for (auto it = families.constBegin(); it != families.constEnd(); ++it) {
        QJsonObject family;
        family.insert(QStringLiteral("name"), it.key());
        family.insert(QStringLiteral("speakers"), it.value());
        familyArray.append(family);
    }
    QJsonObject rigging;
    rigging.insert(QStringLiteral("name"), QStringLiteral("Rigging"));
    rigging.insert(QStringLiteral("parts"), parts);
    QJsonObject catalog;
    catalog.insert(QStringLiteral("rigging"), rigging);
    catalog.insert(QStringLiteral("speaker_families"), familyArray);
    QJsonObject root;
    root.insert(QStringLiteral("catalog"), catalog);
    // Tells this set from downloaded data: only this set may have its
    // directivity files written on demand.
    root.insert(kSyntheticMarker, true);
    root.insert(kDataVersionKey, kDataVersion);
    return QJsonDocument(root).toJson();
}

// The data version of text whose first line is `mark`, optionally followed
// by ", data version N": 1 without the suffix (the first generator's files).
int markedVersion(const QByteArray& text, const QByteArray& mark)
{
    // The first line is split into mark and rest. With the mark of key "tamsin", the rest ", data
    // version 3" gives 3 and an empty rest gives 1. For a file of a longer key that starts the
    // same way, the rest begins with other text and the result is 0, meaning not ours.
    const QByteArray line = text.left(text.indexOf('\n'));
    if (!line.startsWith(mark))
        return 0;
    const QByteArray rest = line.mid(mark.size());
    if (rest.isEmpty())
        return 1;
    if (!rest.startsWith(kVersionSuffix))
        return 0;
    bool ok = false;
    const int version = rest.mid(kVersionSuffix.size()).toInt(&ok);
    // Version 1 files carry no suffix, so a suffix naming version 1 or less, or no number, counts
    // as foreign.
    return ok && version > 1 ? version : 0;
}

QByteArray versionSuffix()
{
    return kVersionSuffix + QByteArray::number(kDataVersion);
}

// The mark has to be the first line, where markedVersion looks for it. Face indices count vertices
// from 1, as the OBJ format does.
QByteArray meshText(const QVector<Point>& vertices, const QVector<std::array<int, 3>>& faces)
{
    QByteArray text = kMeshMark + versionSuffix() + '\n';
    for (const Point& v : vertices)
        text += "v " + number(v.x) + ' ' + number(v.y) + ' ' + number(v.z) + '\n';
    for (const auto& f : faces)
        text += "f " + QByteArray::number(f[0]) + ' ' + QByteArray::number(f[1]) + ' '
            + QByteArray::number(f[2]) + '\n';
    return text;
}

// Version-901 directivity files of the keys in dataDir: each product's own
// radiation (or the same level in every direction), the travel time over
// the reference distance in the header.
bool writeDirectivityFiles(const QDir& dataDir, const QStringList& keys, Pol3dMode mode, QString* error)
{
    // Stops at the first key that fails; files written for earlier keys stay. A mode other than
    // Omni gives the directional pattern.
    for (const QString& key : keys) {
        const ZynDemonstrationRadiator radiator(key, mode == Pol3dMode::Omni);
        const QString path = dataDir.filePath(key + kPol3dExtension);
        std::string message;
        if (!ZynCore::WritePol3dFile(QFile::encodeName(path).toStdString(),
                ZynCore::ZynPol3dFormat::Version901, radiator.Header(), radiator.Pattern(),
                ZynCore::ZynPol3dLayout(), &message)) {
            if (error)
                *error = QStringLiteral("Cannot write ") + path + QStringLiteral(": ")
                    + QString::fromStdString(message);
            return false;
        }
    }
    return true;
}

} // namespace

// The order here is also the order of entries in the catalog. Shared keys that the fixed table
// already holds are skipped, so they are not written or listed a second time.
QStringList GeneratedKeys()
{
    QStringList keys;
    for (const auto& entry : ZynProductTables::FixedFileKeys())
        keys.append(entry.first);
    for (const QString& key : ZynProductTables::SharedFileKeys()) {
        if (!keys.contains(key))
            keys.append(key);
    }
    keys.append(QStringLiteral("maxsubra"));
    return keys;
}

QStringList LoudspeakerKeys()
{
    QStringList keys;
    for (const QString& key : GeneratedKeys()) {
        if (!isRigging(ClassOf(key)))
            keys.append(key);
    }
    return keys;
}

// Used when the options name no directivity keys. The keys cover line modules, subwoofers, point
// sources and a column, and two of them carry their coverage angles in the name.
QStringList DefaultPol3dKeys()
{
    return { "tamsin", "sorrel", "530-subra", "970-subra", "kts-1p_50x80", "ktw-1p", "pyrra-k7_110x50",
        "vesk-32" };
}

// The tests run in order and the first match wins, so "subra" anywhere in a key beats every prefix
// below it. Matching is case-sensitive, and a key that fits no rule becomes a line module. Size,
// weight and radiation all follow from the result. After a change here, files that already carry
// the current data version are not rewritten until kDataVersion is raised.
KeyClass ClassOf(const QString& key)
{
    if (key.contains(QLatin1String("subra")) || key.endsWith(QLatin1String("-krv")))
        return KeyClass::Subwoofer;
    // The VRAK and HARL grids, the DOLK transition frames, the GROL cluster
    // plates and the FENK top bracket.
    if (key.startsWith(QLatin1String("vrak-")) || key.startsWith(QLatin1String("harl-")))
        return KeyClass::Grid;
    if (key.startsWith(QLatin1String("dolk-")))
        return KeyClass::Frame;
    if (key.startsWith(QLatin1String("grol")))
        return KeyClass::Plate;
    if (key.startsWith(QLatin1String("fenk-")))
        return KeyClass::Bracket;
    if (key.startsWith(QLatin1String("vesk-")))
        return KeyClass::Column;
    if (key == QLatin1String("rero-zodorav"))
        return KeyClass::Omni;
    for (const char* prefix : { "kt", "wf-", "pyrra-" }) {
        if (key.startsWith(QLatin1String(prefix)))
            return KeyClass::PointSource;
    }
    return KeyClass::LineModule;
}

// Millimetres. The mesh and the mechanical text both take their dimensions from here, which keeps
// the drawn box and its rigging points in agreement.
BoxSize SizeOf(KeyClass keyClass)
{
    switch (keyClass) {
    case KeyClass::LineModule:
        return { 500.0, 1200.0, 350.0 };
    case KeyClass::Subwoofer:
        return { 800.0, 1200.0, 550.0 };
    case KeyClass::Grid:
        return { 1000.0, 1300.0, 120.0 };
    case KeyClass::Frame:
        return { 800.0, 1200.0, 100.0 };
    case KeyClass::Plate:
        return { 300.0, 400.0, 20.0 };
    case KeyClass::Bracket:
        return { 300.0, 300.0, 150.0 };
    case KeyClass::Column:
        return { 200.0, 150.0, 1500.0 };
    case KeyClass::PointSource:
        return { 400.0, 500.0, 700.0 };
    case KeyClass::Omni:
        return { 600.0, 600.0, 600.0 };
    }
    return { 0.0, 0.0, 0.0 };
}

// Keys without an entry in the fixed table are shown in capitals: "abc-1" becomes "ABC-1".
QString CatalogName(const QString& key)
{
    for (const auto& entry : ZynProductTables::FixedFileKeys()) {
        if (entry.first == key)
            return entry.second;
    }
    return key.toUpper();
}

// The front face lies at x = 0 and the box reaches back to x = -depth, centred on y and z.
// PhysicalDataText places its corner points in the same frame, so the two must change together.
QByteArray BoxMeshText(const BoxSize& size)
{
    const double d = size.depth, w = size.width / 2.0, h = size.height / 2.0;
    const QVector<Point> vertices = { { 0, -w, -h }, { 0, w, -h }, { 0, w, h }, { 0, -w, h }, { -d, -w, -h },
        { -d, w, -h }, { -d, w, h }, { -d, -w, h } };
    // Two triangles per side, each wound counterclockwise as seen from outside. Reversing the
    // order of a face turns its normal inwards.
    const QVector<std::array<int, 3>> faces
        = { { 1, 2, 3 }, { 1, 3, 4 }, { 5, 8, 7 }, { 5, 7, 6 }, { 1, 5, 6 }, { 1, 6, 2 }, { 4, 3, 7 },
              { 4, 7, 8 }, { 1, 4, 8 }, { 1, 8, 5 }, { 2, 6, 7 }, { 2, 7, 3 } };
    return meshText(vertices, faces);
}

// An octahedron measuring 100 mm from tip to tip. It is centred on the origin, whereas the box has
// its front there, and its faces are also wound outwards.
QByteArray MicrophoneMeshText()
{
    const double r = 50.0;
    const QVector<Point> vertices
        = { { r, 0, 0 }, { -r, 0, 0 }, { 0, r, 0 }, { 0, -r, 0 }, { 0, 0, r }, { 0, 0, -r } };
    const QVector<std::array<int, 3>> faces = { { 1, 3, 5 }, { 3, 2, 5 }, { 2, 4, 5 }, { 4, 1, 5 },
        { 3, 1, 6 }, { 2, 3, 6 }, { 4, 2, 6 }, { 1, 4, 6 } };
    return meshText(vertices, faces);
}

QByteArray DefaultMeshText()
{
    return BoxMeshText({ 300.0, 300.0, 300.0 });
}

// Builds the text in millimetres around the front centre of the box, with pointLine converting
// each point to inches. The same key must later be given to PhysicalDataVersion, because it is
// part of the first line.
QByteArray PhysicalDataText(const QString& key)
{
    const KeyClass keyClass = ClassOf(key);
    const BoxSize size = SizeOf(keyClass);
    const double d = size.depth, w = size.width / 2.0, h = size.height / 2.0;
    const double farX = -0.9 * d;
    // The pick-up points sit 2 % of the depth inside each end: at -20 and -980 mm for a depth of
    // 1000 mm.
    const double pickFrontX = -0.02 * d, pickRearX = -0.98 * d;
    QList<QByteArray> lines;
    lines << kPhysicalMark + key.toUtf8() + versionSuffix() << "phy file version : 1";

    // Enclosure corners and edge centres: front x = 0, rear x = -D, left y > 0.
    lines << pointLine("LAP-FLT", { 0, w, h }) << pointLine("LAP-FCT", { 0, 0, h })
          << pointLine("LAP-FRT", { 0, -w, h }) << pointLine("LAP-FLB", { 0, w, -h })
          << pointLine("LAP-FCB", { 0, 0, -h }) << pointLine("LAP-FRB", { 0, -w, -h })
          << pointLine("LAP-RLT", { -d, w, h }) << pointLine("LAP-RCT", { -d, 0, h })
          << pointLine("LAP-RRT", { -d, -w, h }) << pointLine("LAP-RLB", { -d, w, -h })
          << pointLine("LAP-RCB", { -d, 0, -h }) << pointLine("LAP-RRB", { -d, -w, -h });

    // Reference points at the centres of the top and bottom faces' edges.
    lines << pointLine("LRP-FCT", { 0, 0, h }) << pointLine("LRP-FCB", { 0, 0, -h })
          << pointLine("LRP-MCT", { -d / 2, 0, h }) << pointLine("LRP-MCB", { -d / 2, 0, -h })
          << pointLine("LRP-RCT", { -d, 0, h }) << pointLine("LRP-RCB", { -d, 0, -h });
    // Hinges: every front hinge lies on the front edge and every rear hinge on
    // the rear edge, top above bottom, so that boxes joined front to front or
    // rear to rear at 0 degrees hang (and stack) straight. The second front
    // points, used at large splay angles, lie just behind the front edge.
    // The subwoofers that link to the box above at their rear point but carry
    // the one below at the front have that link above their front hinge.
    const double rearLinkX = kFrontLinkedKeys.contains(key) ? 0.0 : -d;
    // For the front-linked keys only RP1 of the rear link moves to the front edge; RP2 stays at 95
    // % of the depth.
    lines << pointLine("LRP-FC-RP1", { 0, 0, h }) << pointLine("LRP-FC-RP2", { -0.05 * d, 0, h })
          << pointLine("LRP-RC-RP1", { rearLinkX, 0, h }) << pointLine("LRP-RC-RP2", { -0.95 * d, 0, h });
    lines << pointLine("LRP-DDF-RP1", { 0, 0, -h }) << pointLine("LRP-DDF-RP2", { -0.05 * d, 0, -h })
          << pointLine("LRP-DDF-RP3", { -d, 0, -h });

    // Rigging points on the centre line: a grid or frame carries the box below
    // (and stands on the one below) at the middle of its depth, so a box hung
    // by its front or by its rear edge lies under it either way; the pick-up
    // points near its ends span both. Cluster plates and top brackets sit on
    // a point-source box from its front edge, their pick-up points over its
    // centre of gravity.
    const double hingeX = (keyClass == KeyClass::Plate || keyClass == KeyClass::Bracket) ? 0.0 : -d / 2;
    lines << pointLine("GRP-B-AP1", { hingeX, 0, -h }) << pointLine("GRP-B-AP2", { hingeX, 0, -h })
          << pointLine("GRP-B-AP3", { hingeX, 0, -h }) << pointLine("GRP-B-AP4", { hingeX, 0, -h })
          << pointLine("GRP-T-AP1", { hingeX, 0, h }) << pointLine("GRP-T-AP2", { hingeX, 0, h });
    lines << pointLine("GRP-FLM", { pickFrontX, w, 0 }) << pointLine("GRP-FRM", { pickFrontX, -w, 0 })
          << pointLine("GRP-RLM", { pickRearX, w, 0 }) << pointLine("GRP-RRM", { pickRearX, -w, 0 });

    if (keyClass == KeyClass::Plate) {
        // The seven points divide the depth into eight equal parts: for 800 mm they run from -100
        // to -700 mm, with the fourth at the middle.
        for (int i = 1; i <= 7; ++i) {
            const double x = -d * i / 8.0;
            // The temporary key string lives until the end of the whole statement, and pointLine
            // copies it into its result, so the pointer stays valid for as long as it is used.
            lines << pointLine(QByteArray("CRP-FL" + QByteArray::number(i)).constData(), { x, w / 2, h })
                  << pointLine(QByteArray("CRP-FR" + QByteArray::number(i)).constData(), { x, -w / 2, h });
        }
        lines << pointLine("CRP-RL1", { farX, w / 2, h }) << pointLine("CRP-RL2", { farX, w / 4, h })
              << pointLine("CRP-RR1", { farX, -w / 2, h }) << pointLine("CRP-RR2", { farX, -w / 4, h })
              << pointLine("CRP-MC1", { -d / 2, 0, h }) << pointLine("CRP-RC1", { farX, 0, h });
    }

    // The centre of gravity is the geometric centre of the box: half the depth back, and zero in y
    // and z because the box is centred there.
    lines << pointLine("CRDM", { 0, 0, 0 }) << pointLine("CoG", { -d / 2, 0, 0 });
    lines << valueLine("Weight", weightOf(keyClass) * kPoundsPerKilogram);
    const bool powered = !isRigging(keyClass);
    lines << valueLine("EC-MC100", powered ? 4.0 : 0.0) << valueLine("EC-MC115", powered ? 3.5 : 0.0)
          << valueLine("EC-MC230", powered ? 1.9 : 0.0);
    // Front and rear get the same height and width, as the mesh is a plain cuboid without taper.
    lines << valueLine("Front Height", size.height / kMillimetresPerInch)
          << valueLine("Rear Height", size.height / kMillimetresPerInch)
          << valueLine("Depth", d / kMillimetresPerInch)
          << valueLine("Front Width", size.width / kMillimetresPerInch)
          << valueLine("Rear Width", size.width / kMillimetresPerInch);
    // No line break after the last line: the reader takes an empty line as
    // the end of the data and logs it as a format fault.
    return lines.join('\n');
}

// Stops at the first failure and leaves what was written before it. The catalog comes last, so a
// failed run does not write a new one.
bool Generate(const Options& options, QString* error)
{
    // Plain files get a folder of their own, so they do not mix with the enciphered set that the
    // start-up and upgrade functions look for in "Speaker Data".
    const QString folder
        = options.plain ? QStringLiteral("Development Speaker Data") : QStringLiteral("Speaker Data");
    QDir root(options.outDir);
    if (!root.mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Cannot create ") + root.filePath(folder);
        return false;
    }
    const QDir dataDir(root.filePath(folder));
    for (const QString& key : GeneratedKeys()) {
        const QByteArray mesh = BoxMeshText(SizeOf(ClassOf(key)));
        const QByteArray phy = PhysicalDataText(key);
        const QString obj = dataDir.filePath(key + QStringLiteral(".obj"));
        const QString mech = dataDir.filePath(key + QStringLiteral(".phy"));
        const bool ok = options.plain ? writeFile(obj, mesh, error) && writeFile(mech, phy, error)
                                      : writeEnciphered(obj, mesh, options.passphrase, error)
                && writeEnciphered(mech, phy, options.passphrase, error);
        if (!ok)
            return false;
    }

    // This has to come before the catalog, which lists a directivity file only if it finds it on
    // disk.
    if (options.pol3d != Pol3dMode::None
        && !writeDirectivityFiles(dataDir,
            options.pol3dKeys.isEmpty() ? DefaultPol3dKeys() : options.pol3dKeys, options.pol3d, error))
        return false;
    if (!options.writeCatalog)
        return true;
    // The catalog is written unenciphered in either mode, and beside the data folder, not inside
    // it.
    return writeFile(root.filePath(kCatalogFile), catalogJson(dataDir, true), error);
}

// These meshes carry the usual mark, but the upgrade does not visit them, since it goes through
// the generated keys' files alone. The second mesh is not attempted if the first fails.
bool WriteBuiltInMeshes(const QString& dir, const QByteArray& passphrase, QString* error)
{
    if (!QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("Cannot create ") + dir;
        return false;
    }
    return writeEnciphered(
               QDir(dir).filePath(QStringLiteral("Mic_Object.obj")), MicrophoneMeshText(), passphrase, error)
        && writeEnciphered(
            QDir(dir).filePath(QStringLiteral("Default_Object.obj")), DefaultMeshText(), passphrase, error);
}

// A folder holding at least one file counts as present and is only upgraded, so missing files are
// not added to it. The result is then true whatever the upgrade achieved, and written tells
// whether it changed something.
bool EnsureSyntheticSpeakerData(const QString& appDataDir, bool* written)
{
    if (written)
        *written = false;
    const QDir data(QDir(appDataDir).filePath(QStringLiteral("Speaker Data")));
    if (data.exists() && !data.entryList(QDir::Files).isEmpty()) {
        const bool upgraded = UpgradeSyntheticSpeakerData(appDataDir);
        if (written)
            *written = upgraded;
        return true;
    }
    Options options;
    options.outDir = appDataDir;
    options.passphrase = ZynSpeakerDataPassphrase::Current();
    // A catalog already there came from elsewhere (a download): never replace it.
    options.writeCatalog = !QFileInfo::exists(QDir(appDataDir).filePath(kCatalogFile));
    const bool ok = Generate(options, nullptr);
    if (written)
        *written = ok;
    return ok;
}

// The key belongs to the mark, so a mechanical file stored under another key's name gives 0 and is
// not upgraded.
int PhysicalDataVersion(const QByteArray& text, const QString& key)
{
    return markedVersion(text, kPhysicalMark + key.toUtf8());
}

int MeshDataVersion(const QByteArray& text)
{
    return markedVersion(text, kMeshMark);
}

// Each file carries its own version, so a run that stops halfway can be continued by the next one:
// files already rewritten are skipped and the rest still read as older. True means that at least
// one file was replaced.
bool UpgradeSyntheticSpeakerData(const QString& appDataDir)
{
    const QDir data(QDir(appDataDir).filePath(QStringLiteral("Speaker Data")));
    const QByteArray passphrase = ZynSpeakerDataPassphrase::Current();
    bool rewritten = false;
    for (const QString& key : GeneratedKeys()) {
        struct File
        {
            // The functions below capture the key by reference, which holds because they are
            // called within the same pass of the loop.
            QString extension;
            std::function<int(const QByteArray&)> version;
            std::function<QByteArray()> text;
        };
        const File files[] = {
            { QStringLiteral(".phy"), [&key](const QByteArray& t) { return PhysicalDataVersion(t, key); },
                [&key] { return PhysicalDataText(key); } },
            { QStringLiteral(".obj"), [](const QByteArray& t) { return MeshDataVersion(t); },
                [&key] { return BoxMeshText(SizeOf(ClassOf(key))); } },
        };
        for (const File& file : files) {
            const QString path = data.filePath(key + file.extension);
            if (!QFileInfo(path).isFile())
                continue;
            ZynCryptFile crypt(path, passphrase);
            if (!crypt.open(QIODevice::ReadOnly))
                continue;
            const QByteArray plain = crypt.readAll();
            // Closed before the same path is replaced below; on Windows an open file can block the
            // replacement.
            crypt.close();
            const int version = file.version(plain);
            // 0 marks a file that this generator did not write, and the current version or a newer
            // one needs no work. Neither is touched.
            if (version < 1 || version >= kDataVersion)
                continue;
            QString error;
            // A failed write ends the run before the catalog is refreshed. The catalog keeps its
            // older version and so is picked up again next time.
            if (!writeEnciphered(path, file.text(), passphrase, &error))
                return rewritten;
            rewritten = true;
        }
    }
    // The set's own catalog follows its files.
    if (IsSyntheticDataSet(appDataDir) && CatalogDataVersion(appDataDir) < kDataVersion) {
        // Runs after the loop because the checksums must be those of the rewritten files. The
        // false argument leaves directivity entries out of the refreshed catalog.
        QString error;
        if (writeFile(QDir(appDataDir).filePath(kCatalogFile), catalogJson(data, false), &error))
            rewritten = true;
    }
    return rewritten;
}

// A missing or unreadable catalog gives 0, and so does one without a version number, so a
// synthetic catalog lacking the number counts as older than the current data.
int CatalogDataVersion(const QString& appDataDir)
{
    QFile file(QDir(appDataDir).filePath(kCatalogFile));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() ? document.object().value(kDataVersionKey).toInt(0) : 0;
}

// The marker must be the JSON value true; a missing marker or one of another type counts as not
// synthetic. Both the catalog refresh and writing on demand depend on this answer.
bool IsSyntheticDataSet(const QString& appDataDir)
{
    QFile file(QDir(appDataDir).filePath(kCatalogFile));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isObject() && document.object().value(kSyntheticMarker).toBool(false);
}

// Gives the folder in which the named directivity file may be created, or an empty string for no.
// "tamsin.pol3d" gives the key "tamsin", which must be a generated loudspeaker, not rigging, and
// must already have its mechanical file in the folder.
QString DemonstrationFolder(const QString& appDataDir, const QString& fileName)
{
    if (!fileName.endsWith(kPol3dExtension) || !IsSyntheticDataSet(appDataDir))
        return QString();
    const QString key = fileName.chopped(kPol3dExtension.size());
    if (!LoudspeakerKeys().contains(key))
        return QString();
    // Only the folder the start-up fills: plain development data is the user's own.
    const QDir data(QDir(appDataDir).filePath(QStringLiteral("Speaker Data")));
    if (QFileInfo(data.filePath(key + QStringLiteral(".phy"))).isFile())
        return data.absolutePath();
    return QString();
}

// True for a missing file or an older one of this generator. Version 0, for foreign or unreadable
// files, gives false, so that such a file is kept.
bool DirectivityNeedsWriting(const QString& folder, const QString& key)
{
    const QString path = QDir(folder).filePath(key + kPol3dExtension);
    if (!QFileInfo(path).isFile())
        return true;
    const int version = DirectivityDataVersion(path);
    return version >= 1 && version < kDataVersion;
}

// Makes no check of its own on a file already at the path; DirectivityNeedsWriting gives that
// answer and has to be asked beforehand.
bool WriteDemonstrationDirectivity(const QString& folder, const QString& key, QString* error)
{
    return writeDirectivityFiles(QDir(folder), { key }, Pol3dMode::Directional, error);
}

} // namespace ZynSpeakerDataGen
