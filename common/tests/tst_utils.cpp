/*
 * Exercises the helpers of ZynCommonUtils with QtTest: enum-to-text tables, tolerant geometry,
 * unit conversion, splay angle choice, file naming, font lookup and image output. Table-driven
 * tests come as pairs: a slot ending in _data fills named rows, and QtTest then runs the slot of
 * the same name once per row, where QFETCH reads the columns back by name. The remaining slots
 * hold their cases inline. Tests that need files work in a QTemporaryDir, which deletes its
 * contents when the slot returns. The font test also redirects environment variables, because the
 * folder it searches comes from the ZynUISettings singleton.
 */
#include "common/ZynCommonUtils.h"
#include "common/ZynUISettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ZynCommonUtils::Point3D;

namespace {
// Given as a code point, so the degree sign does not depend on the encoding of this source file.
const QChar kDegree(0x00B0);

// Builds the list form the string-based splay lookup takes: degrees({ 0, 2 }) gives "0°", "2°", in
// the order passed in. That order matters, because the lookup answers differently for rising and
// falling lists.
QStringList degrees(std::initializer_list<int> values)
{
    QStringList texts;
    for (int v : values)
        texts << QString::number(v) + kDegree;
    return texts;
}

// Creates an empty file, or empties an existing one; the QFile destructor closes it. The parent
// folder must exist already, otherwise open() fails and the result is false.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}
} // namespace

// The slot names are part of the mechanism: QtTest finds a table by adding _data to the test's
// name, so both must be renamed together.
class TestUtils : public QObject
{
    Q_OBJECT

private slots:
    void inventoryTexts_data();
    void inventoryTexts();
    void meshTypes();
    void referencePointNames_data();
    void referencePointNames();
    void tolerances();
    void removeDuplicates();
    void unitAndPixelHelpers();
    void splayAngle_data();
    void splayAngle();
    void splayAngleString_data();
    void splayAngleString();
    void processorAndChannel_data();
    void processorAndChannel();
    void nextFileName();
    void fontFileName();
    void tintedImageFromSvg();
    void updateImageDpi();
    void pointDebugOutput();
};

void TestUtils::inventoryTexts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("loudspeaker");

    QTest::newRow("0") << 0 << "Microphone"
                       << "Microphone" << false;
    QTest::newRow("1") << 1 << "Flown Loudspeaker System"
                       << "Loudspeaker" << true;
    QTest::newRow("2") << 2 << "Individual Loudspeaker"
                       << "Loudspeaker" << true;
    QTest::newRow("3") << 3 << "VESK Loudspeaker"
                       << "Loudspeaker" << true;
    QTest::newRow("4") << 4 << "Gradient Flown Subwoofer Array"
                       << "Loudspeaker" << true;
    QTest::newRow("5") << 5 << "Groundstacked Loudspeaker System"
                       << "Loudspeaker" << true;
    QTest::newRow("6") << 6 << "Point Source Array System"
                       << "Loudspeaker" << true;
    QTest::newRow("7") << 7 << "N-Point Source Array System"
                       << "Loudspeaker" << true;
    QTest::newRow("8") << 8 << "Processor"
                       << "Signal Processor" << false;
    QTest::newRow("9") << 9 << "Geometry"
                       << "Geometry" << false;
    QTest::newRow("10") << 10 << "Grouped Loudspeakers"
                        << "Loudspeaker" << true;
    QTest::newRow("11") << 11 << "Grouped Microphone"
                        << "Microphone" << false;
    // 12 is a listed value with empty texts, unlike the unlisted 42 below, which gets fallback
    // texts.
    QTest::newRow("12") << 12 << ""
                        << "" << false;
    // 42 has no row of its own above and pins the fallbacks, which differ by function: the type
    // text falls back to "Microphone", while the group is "Loudspeaker" and isLoudspeaker answers
    // true.
    QTest::newRow("other") << 42 << "Microphone"
                           << "Loudspeaker" << true;
}

void TestUtils::inventoryTexts()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, group);
    QFETCH(bool, loudspeaker);
    // The rows carry plain ints so that a number outside the named kinds, such as 42, can be
    // passed as well.
    const auto kind = static_cast<ZYN_INVENTORY_TYPE>(type);
    QCOMPARE(ZynCommonUtils::stringForType(kind), text);
    QCOMPARE(ZynCommonUtils::groupStringForType(kind), group);
    QCOMPARE(ZynCommonUtils::isLoudspeaker(kind), loudspeaker);
}

void TestUtils::meshTypes()
{
    QCOMPARE(ZynCommonUtils::parseMeshType("traditionalMesh"), ZYN_TRADITIONAL_MESH);
    QCOMPARE(ZynCommonUtils::parseMeshType("recursiveMesh"), ZYN_RECURSIVE_MESH);
    QCOMPARE(ZynCommonUtils::parseMeshType("vtkMesh"), ZYN_VTK_MESH);
    QCOMPARE(ZynCommonUtils::parseMeshType("mixedMesh"), ZYN_VTK_MESH);
    // Matching is case-sensitive: this differs from the accepted "vtkMesh" only in its capitals.
    QCOMPARE(ZynCommonUtils::parseMeshType("VTKMesh"), ZYN_UNKNOWN_MESH);
    // A settings file holding "mixedMesh" is written back as "vtkMesh".
    QCOMPARE(ZynCommonUtils::meshTypeString(ZynCommonUtils::parseMeshType("mixedMesh")),
        QStringLiteral("vtkMesh"));
    QCOMPARE(ZynCommonUtils::meshTypeString(ZYN_TRADITIONAL_MESH), QStringLiteral("traditionalMesh"));
    QCOMPARE(ZynCommonUtils::meshTypeString(ZYN_RECURSIVE_MESH), QStringLiteral("recursiveMesh"));
    QCOMPARE(ZynCommonUtils::meshTypeString(ZYN_UNKNOWN_MESH), QStringLiteral("unknownMesh"));
}

void TestUtils::referencePointNames_data()
{
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("name");

    QTest::newRow("0") << 0 << "Front of Loudspeaker";
    // 0 and 15 share a name, as do 14 and 16 below, so a point cannot be recovered from its name.
    QTest::newRow("15") << 15 << "Front of Loudspeaker";
    QTest::newRow("3") << 3 << "Front Right Top";
    QTest::newRow("5") << 5 << "Front Center Bottom";
    QTest::newRow("7") << 7 << "Rear Left Top";
    QTest::newRow("12") << 12 << "Rear Right Bottom";
    QTest::newRow("13") << 13 << "CRDM";
    QTest::newRow("14") << 14 << "Rear of Loudspeaker";
    QTest::newRow("16") << 16 << "Rear of Loudspeaker";
    // A number past the named points gives an empty string rather than a default name.
    QTest::newRow("17") << 17 << "";
}

void TestUtils::referencePointNames()
{
    QFETCH(int, point);
    QFETCH(QString, name);
    QCOMPARE(ZynCommonUtils::referencePointName(static_cast<ZynAnchorPoints>(point)), name);
}

void TestUtils::tolerances()
{
    // These two lines bracket the tolerance: a difference of 9e-6 still counts as equal, 2e-5 does
    // not.
    QVERIFY(ZynCommonUtils::IsEqual(1.0, 1.0 + 9e-6));
    QVERIFY(!ZynCommonUtils::IsEqual(1.0, 1.0 + 2e-5));
    // Two coordinates are off at once, in opposite directions, so the sign of a difference must
    // not matter.
    QVERIFY(ZynCommonUtils::ArePointsEqual(Point3D { 1, 2, 3 }, Point3D { 1, 2 - 9e-6, 3 + 9e-6 }));
    QVERIFY(!ZynCommonUtils::ArePointsEqual(Point3D { 1, 2, 3 }, Point3D { 1, 2, 3.001 }));

    // CheckZero changes its argument in place. QCOMPARE on doubles is relative, so against 0.0 it
    // passes only for an exact zero: a leftover -9e-9 would fail.
    double value = -9e-9;
    ZynCommonUtils::CheckZero(value);
    QCOMPARE(value, 0.0);
    // The array form treats components separately. 5e-9 is cleared and 2e-8 kept, so the threshold
    // lies between them, far below that of IsEqual. -1.0 must survive, which shows that the
    // magnitude is compared, not the signed value.
    double normal[3] = { 5e-9, 2e-8, -1.0 };
    ZynCommonUtils::CheckZero(normal);
    QCOMPARE(normal[0], 0.0);
    QCOMPARE(normal[1], 2e-8);
    QCOMPARE(normal[2], -1.0);
}

void TestUtils::removeDuplicates()
{
    // The second point is 1e-6 away from the first, so it is a duplicate only within the
    // tolerance; the last two are identical.
    const std::vector<Point3D> input = { { 0, 0, 0 }, { 0, 0, 0.000001 }, { 1, 0, 0 }, { 1, 0, 0 } };

    std::vector<Point3D> points = input;
    ZynCommonUtils::RemoveDuplicates(points, false);
    QCOMPARE(points, (std::vector<Point3D> { { 0, 0, 0 }, { 1, 0, 0 } }));

    points = input;
    // With true, the last point is removed as well, even if it is unique: x = 0, 0, 1, 1, 2 ends
    // as 0, 1.
    points.push_back({ 2, 0, 0 });
    ZynCommonUtils::RemoveDuplicates(points, true);
    QCOMPARE(points, (std::vector<Point3D> { { 0, 0, 0 }, { 1, 0, 0 } }));

    // A closed outline whose last point repeats the first loses only the repeat.
    points = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 0, 0 } };
    // The first and last points are equal but not neighbours. Four points less the last leaves
    // three; two would mean that the repeat was dropped as a duplicate and another point with it.
    ZynCommonUtils::RemoveDuplicates(points, true);
    QCOMPARE(points.size(), std::size_t(3));

    // A single point is also the last one, so the list ends up empty. The second call then checks
    // that an empty list is accepted, where removing a last element would be undefined behaviour.
    points = { { 4, 4, 4 } };
    ZynCommonUtils::RemoveDuplicates(points, true);
    QVERIFY(points.empty());
    ZynCommonUtils::RemoveDuplicates(points, true);
    QVERIFY(points.empty());
}

void TestUtils::unitAndPixelHelpers()
{
    // The larger the unit, the more decimals, which keeps the smallest step in the millimetre
    // range: 0.1 cm is 1 mm, 0.1 in is 2.54 mm, 0.01 ft is about 3 mm and 0.001 m is 1 mm.
    QCOMPARE(ZynCommonUtils::decimalsForUnit(ZYN_MILLIMETERS), 0);
    QCOMPARE(ZynCommonUtils::decimalsForUnit(ZYN_CENTIMETERS), 1);
    QCOMPARE(ZynCommonUtils::decimalsForUnit(ZYN_INCHES), 1);
    QCOMPARE(ZynCommonUtils::decimalsForUnit(ZYN_FEET), 2);
    QCOMPARE(ZynCommonUtils::decimalsForUnit(ZYN_METERS), 3);

    // 254 mm are 10 inches, times 96 dots per inch gives 960. The next line, about 3507.87, shows
    // that the result is not rounded to whole pixels.
    QCOMPARE(ZynCommonUtils::MillimeterToPixel(254, 96), 960.0);
    QCOMPARE(ZynCommonUtils::MillimeterToPixel(297, 300), 89100 / 25.4);
    // A point is 1/72 inch, so 72 / 96 = 0.75. A resolution of zero or below gives the neutral
    // factor 1.0, which avoids a division by zero and a negative scale.
    QCOMPARE(ZynCommonUtils::pixelToPointMultiplier(96), 0.75);
    QCOMPARE(ZynCommonUtils::pixelToPointMultiplier(0), 1.0);
    QCOMPARE(ZynCommonUtils::pixelToPointMultiplier(-72), 1.0);
}

void TestUtils::splayAngle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QVariantList>("allowed");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty") << 5.0 << QVariantList {} << 0.0;
    // A lone entry is returned however far it is from the angle.
    QTest::newRow("single") << 5.0 << QVariantList { 2.5 } << 2.5;
    QTest::newRow("nearest") << 4.2 << QVariantList { 0.0, 2.0, 4.0, 6.0 } << 4.0;
    // 0 and 1 are both 0.5 away, so the one nearer to zero wins.
    QTest::newRow("tie -> smaller magnitude") << 0.5 << QVariantList { 0.0, 1.0 } << 0.0;
    // Both are 2 away. -1 wins by magnitude although it comes second, so list order does not
    // decide here.
    QTest::newRow("tie -> negative") << 1.0 << QVariantList { 3.0, -1.0 } << -1.0;
    // Distance and magnitude are both equal, and only now does the position in the list decide.
    QTest::newRow("tie equal magnitude -> earlier") << 0.0 << QVariantList { 2.0, -2.0 } << 2.0;
}

void TestUtils::splayAngle()
{
    QFETCH(double, angle);
    QFETCH(QVariantList, allowed);
    QFETCH(double, expected);
    QCOMPARE(ZynCommonUtils::getAlternativeSplayAngle(angle, allowed), expected);
}

// Unlike the numeric version, this one does not look for the nearest entry. It takes the last
// entry reached before the list passes the angle, or the first if that already lies past it. For 3
// the rising list 0, 2, 4, 6 gives 2 and the falling one gives 4, though both are 1 away.
void TestUtils::splayAngleString_data()
{
    QTest::addColumn<QString>("angle");
    QTest::addColumn<QStringList>("allowed");
    QTest::addColumn<QString>("expected");

    const QString three = QString("3") + kDegree;
    QTest::newRow("empty") << three << QStringList {} << QString("0") + kDegree;
    QTest::newRow("single") << three << degrees({ 7 }) << QString("7") + kDegree;
    QTest::newRow("ascending") << three << degrees({ 0, 2, 4, 6 }) << QString("2") + kDegree;
    // The angle is accepted with or without the degree sign; the answer carries it either way.
    QTest::newRow("ascending exact") << "4" << degrees({ 0, 2, 4, 6 }) << QString("4") + kDegree;
    QTest::newRow("ascending below all") << "-1" << degrees({ 0, 2, 4, 6 }) << QString("0") + kDegree;
    QTest::newRow("descending") << three << degrees({ 6, 4, 2, 0 }) << QString("4") + kDegree;
    QTest::newRow("descending above all") << "9" << degrees({ 6, 4, 2, 0 }) << QString("6") + kDegree;
}

void TestUtils::splayAngleString()
{
    QFETCH(QString, angle);
    QFETCH(QStringList, allowed);
    QFETCH(QString, expected);
    QCOMPARE(ZynCommonUtils::getAlternativeSplayAngleString(angle, allowed), expected);
}

void TestUtils::processorAndChannel_data()
{
    QTest::addColumn<QString>("processor");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("valid");

    QTest::newRow("valid") << "DSP 1"
                           << "Out 1" << true;
    QTest::newRow("empty processor") << ""
                                     << "Out 1" << false;
    QTest::newRow("empty channel") << "DSP 1"
                                   << "" << false;
    // The placeholder texts are not empty, so a check for emptiness alone would let them through.
    QTest::newRow("processor placeholder") << "Select Processor"
                                           << "Out 1" << false;
    QTest::newRow("channel placeholder") << "DSP 1"
                                         << "Select Channel" << false;
}

void TestUtils::processorAndChannel()
{
    QFETCH(QString, processor);
    QFETCH(QString, channel);
    QFETCH(bool, valid);
    QCOMPARE(ZynCommonUtils::isValidProcessorAndChannel(processor, channel), valid);
}

void TestUtils::nextFileName()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString shot = dir.filePath("shot.png");
    // A name not yet taken comes back unchanged, without a number.
    QCOMPARE(ZynCommonUtils::GetNextFileName(shot), shot);

    QVERIFY(touch(shot));
    QCOMPARE(ZynCommonUtils::GetNextFileName(shot), dir.filePath("shot 1.png"));
    QVERIFY(touch(dir.filePath("shot 1.png")));
    // The number is counted up from the name passed in: with "shot.png" and "shot 1.png" taken,
    // the answer is "shot 2.png".
    QCOMPARE(ZynCommonUtils::GetNextFileName(shot), dir.filePath("shot 2.png"));

    // A name without suffix gets no trailing dot.
    const QString notes = dir.filePath("notes");
    QVERIFY(touch(notes));
    QCOMPARE(ZynCommonUtils::GetNextFileName(notes), dir.filePath("notes 1"));
}

void TestUtils::fontFileName()
{
    // The settings singleton makes its folders under HOME: keep them in a temporary folder.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // These must be set before the first use of the singleton below. The XDG variables are needed
    // too, since Qt prefers them to HOME for the data and config folders on Linux.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));

    const QString userFonts = ZynUISettings::GetInstance()->GetCurrentUserFontDirectory();
    // Guards the rest of the slot: if the redirection had no effect, the test stops here instead
    // of writing into the user's real font folder.
    QVERIFY(userFonts.startsWith(home.path()));
    // Each name is looked for once per run, so each case has its own.
    auto fontIn = [&userFonts](const char* folder, const char* name) {
        // The folder argument brings its own slashes at both ends; a plain "/" stands for the font
        // folder itself.
        return userFonts + QLatin1String(folder) + QLatin1String(name);
    };

    // Not found: false, the output empty.
    QString path = QStringLiteral("stale");
    QVERIFY(!ZynCommonUtils::GetFontFileName(QStringLiteral("tarvek-missing-font.ttf"), path));
    // The variable held "stale" before the call, so this shows that a failed search clears it.
    QVERIFY(path.isEmpty());

    // Found in a sub-folder, as fonts are laid out on Linux.
    const QString nested = fontIn("/truetype/test/", "tarvek-nested-font.ttf");
    QVERIFY(QDir().mkpath(QFileInfo(nested).path()));
    // An empty file is enough, because the lookup goes by name and does not read the font.
    QVERIFY(touch(nested));
    QVERIFY(ZynCommonUtils::GetFontFileName(QStringLiteral("tarvek-nested-font.ttf"), path));
    QCOMPARE(path, nested);

    // Directly in the folder wins over a sub-folder.
    const QString direct = fontIn("/", "tarvek-both-font.ttf");
    QVERIFY(touch(fontIn("/truetype/test/", "tarvek-both-font.ttf")));
    QVERIFY(touch(direct));
    QVERIFY(ZynCommonUtils::GetFontFileName(QStringLiteral("tarvek-both-font.ttf"), path));
    QCOMPARE(path, direct);

    // A file found before that has gone is looked for again.
    QVERIFY(QFile::remove(nested));
    // Same file name, different folder: an answer from the remembered path would still be the
    // nested one and fail the comparison below.
    const QString moved = fontIn("/", "tarvek-nested-font.ttf");
    QVERIFY(touch(moved));
    QVERIFY(ZynCommonUtils::GetFontFileName(QStringLiteral("tarvek-nested-font.ttf"), path));
    QCOMPARE(path, moved);
}

void TestUtils::tintedImageFromSvg()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString svgPath = dir.filePath("square.svg");
    {
        // The inner block ends the life of this QFile, so the text is flushed and closed before
        // the renderer opens the same path.
        QFile svg(svgPath);
        QVERIFY(svg.open(QIODevice::WriteOnly));
        svg.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\">"
                  "<rect x=\"0\" y=\"0\" width=\"20\" height=\"20\" fill=\"#000000\"/></svg>");
    }

    // The square is scaled to 20 x 20 and centred in a 40 x 20 image: x 10..30.
    const QImage image = ZynCommonUtils::TintedImageFromSVG(svgPath, QSize(40, 20), Qt::red);
    QCOMPARE(image.size(), QSize(40, 20));
    QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(image.pixelColor(20, 10), QColor(Qt::red));
    // Close to the top left corner of the square, so a square drawn too small or off-centre fails
    // here even if the middle pixel is right.
    QCOMPARE(image.pixelColor(12, 2), QColor(Qt::red));
    QCOMPARE(qAlpha(image.pixel(5, 10)), 0);
    QCOMPARE(qAlpha(image.pixel(35, 10)), 0);

    // Without a valid colour the shape keeps its own colour.
    const QImage plain = ZynCommonUtils::TintedImageFromSVG(svgPath, QSize(40, 20), QColor());
    QCOMPARE(plain.pixelColor(20, 10), QColor(Qt::black));

    // Must come before the call that logs the warning. QtTest also fails the slot if the expected
    // message never arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Cannot open file"));
    const QImage missing = ZynCommonUtils::TintedImageFromSVG(dir.filePath("none.svg"), QSize(8, 8), Qt::red);
    // An unreadable SVG still gives an image of the requested size, fully transparent, whereas an
    // empty size below gives a null image.
    QCOMPARE(missing.size(), QSize(8, 8));
    QCOMPARE(qAlpha(missing.pixel(4, 4)), 0);

    QVERIFY(ZynCommonUtils::TintedImageFromSVG(svgPath, QSize(0, 0), Qt::red).isNull());
}

void TestUtils::updateImageDpi()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("export.png");
    QImage source(4, 4, QImage::Format_RGB32);
    source.fill(Qt::green);
    QVERIFY(source.save(path));

    ZynCommonUtils::UpdateImageDPI(path, ZYN_EXPORT_300_DPI);
    QImage written(path);
    // PNG stores resolution as whole dots per metre: 300 / 0.0254 = 11811.02, kept as 11811.
    // Loading the file afresh checks what is on disk.
    QCOMPARE(written.dotsPerMeterX(), 11811);
    QCOMPARE(written.dotsPerMeterY(), 11811);
    // PNG is lossless, so the pixels must come through the rewrite exactly.
    QCOMPARE(written.pixelColor(1, 1), QColor(Qt::green));

    ZynCommonUtils::UpdateImageDPI(path, ZYN_EXPORT_SCREEN_DPI);
    QCOMPARE(QImage(path).dotsPerMeterX(), 2834);

    // A file that cannot be loaded is neither created nor touched.
    const QString missing = dir.filePath("missing.png");
    ZynCommonUtils::UpdateImageDPI(missing, ZYN_EXPORT_150_DPI);
    QVERIFY(!QFile::exists(missing));
}

void TestUtils::pointDebugOutput()
{
    QString text;
    // Writes into the string instead of the log. QDebug adds a space after each item, hence the
    // trimmed() below.
    QDebug(&text) << Point3D { 1.5, -2, 0 };
    QCOMPARE(text.trimmed(), QStringLiteral("( 1.5 , -2 , 0 )"));
}

QTEST_MAIN(TestUtils)
#include "tst_utils.moc"
