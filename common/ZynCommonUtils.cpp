/*
 * Gathers small helpers that work from their arguments: fixed texts for enum values, comparisons
 * within a tolerance, unit and resolution conversions, the choice of an allowed splay angle, and
 * file and image handling. The point comparisons all rest on one scalar test, which the removal of
 * repeated points uses too. The font lookup depends on the settings singleton, which supplies the
 * folders and is handed the search to run. Failures are told through return values such as an
 * empty string or a null image, except that the DPI update returns silently.
 */
#include "common/ZynCommonUtils.h"

#include "common/ZynMathUtils.h"
#include "common/ZynTrace.h"
#include "common/ZynUISettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>

#include <cmath>

namespace {

// Both tolerances are absolute, in whatever unit the caller's values have; they do not scale with
// the size of the numbers.
const double kEqualTolerance = 1e-5;
const double kZeroTolerance = 1e-8;
const QChar kDegreeSign(0x00B0);

} // namespace

QString ZynCommonUtils::stringForType(ZYN_INVENTORY_TYPE type)
{
    // There is no default case: a value outside the enumerators falls through to the return after
    // the switch and is named like a microphone.
    switch (type) {
    case ZYN_INVENTORY_MICROPHONE:
        return QStringLiteral("Microphone");
    case ZYN_INVENTORY_FLOWN_ARRAY:
        return QStringLiteral("Flown Loudspeaker System");
    case ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER:
        return QStringLiteral("Individual Loudspeaker");
    case ZYN_INVENTORY_COLUMN_ARRAY:
        return QStringLiteral("VESK Loudspeaker");
    case ZYN_INVENTORY_GRADIENT_ARRAY:
        return QStringLiteral("Gradient Flown Subwoofer Array");
    case ZYN_INVENTORY_GROUND_STACKED_ARRAY:
        return QStringLiteral("Groundstacked Loudspeaker System");
    case ZYN_INVENTORY_POINT_SOURCE_ARRAY:
        return QStringLiteral("Point Source Array System");
    case ZYN_INVENTORY_N_POINT_SOURCE_ARRAY:
        return QStringLiteral("N-Point Source Array System");
    case ZYN_INVENTORY_PROCESSOR:
        return QStringLiteral("Processor");
    case ZYN_INVENTORY_GEOMETRY:
        return QStringLiteral("Geometry");
    case ZYN_INVENTORY_GROUPED_LOUDSPEAKERS:
        return QStringLiteral("Grouped Loudspeakers");
    case ZYN_INVENTORY_GROUPED_MICROPHONES:
        return QStringLiteral("Grouped Microphone");
    case ZYN_INVENTORY_NONE:
        return QString();
    }
    return QStringLiteral("Microphone");
}

QString ZynCommonUtils::groupStringForType(ZYN_INVENTORY_TYPE type)
{
    switch (type) {
    case ZYN_INVENTORY_MICROPHONE:
    case ZYN_INVENTORY_GROUPED_MICROPHONES:
        return QStringLiteral("Microphone");
    case ZYN_INVENTORY_PROCESSOR:
        return QStringLiteral("Signal Processor");
    case ZYN_INVENTORY_GEOMETRY:
        return QStringLiteral("Geometry");
    case ZYN_INVENTORY_NONE:
        return QString();
    // A type not listed above counts as a loudspeaker, as it does in isLoudspeaker; a new type of
    // another sort has to be added in both switches.
    default:
        return QStringLiteral("Loudspeaker");
    }
}

bool ZynCommonUtils::isLoudspeaker(ZYN_INVENTORY_TYPE type)
{
    switch (type) {
    case ZYN_INVENTORY_MICROPHONE:
    case ZYN_INVENTORY_PROCESSOR:
    case ZYN_INVENTORY_GEOMETRY:
    case ZYN_INVENTORY_GROUPED_MICROPHONES:
    case ZYN_INVENTORY_NONE:
        return false;
    default:
        return true;
    }
}

QString ZynCommonUtils::meshTypeString(ZYN_MESH_TYPE type)
{
    switch (type) {
    case ZYN_TRADITIONAL_MESH:
        return QStringLiteral("traditionalMesh");
    case ZYN_RECURSIVE_MESH:
        return QStringLiteral("recursiveMesh");
    case ZYN_VTK_MESH:
        return QStringLiteral("vtkMesh");
    default:
        return QStringLiteral("unknownMesh");
    }
}

ZYN_MESH_TYPE ZynCommonUtils::parseMeshType(const QString& text)
{
    if (text == QLatin1String("traditionalMesh"))
        return ZYN_TRADITIONAL_MESH;
    if (text == QLatin1String("recursiveMesh"))
        return ZYN_RECURSIVE_MESH;
    // "mixedMesh" is accepted on reading only: meshTypeString turns the resulting type into
    // "vtkMesh", so the old text does not survive a round trip.
    if (text == QLatin1String("vtkMesh") || text == QLatin1String("mixedMesh"))
        return ZYN_VTK_MESH;
    return ZYN_UNKNOWN_MESH;
}

QString ZynCommonUtils::referencePointName(ZynAnchorPoints point)
{
    switch (point) {
    // This pair, like the rear pair below, shares one text, so a name cannot be mapped back to a
    // single enumerator.
    case ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER:
    case ZYN_ANCHOR_FRONT_OF_LOUDSPEAKER_ALT:
        return QStringLiteral("Front of Loudspeaker");
    case ZYN_ANCHOR_FRONT_LEFT_TOP:
        return QStringLiteral("Front Left Top");
    case ZYN_ANCHOR_FRONT_CENTER_TOP:
        return QStringLiteral("Front Center Top");
    case ZYN_ANCHOR_FRONT_RIGHT_TOP:
        return QStringLiteral("Front Right Top");
    case ZYN_ANCHOR_FRONT_LEFT_BOTTOM:
        return QStringLiteral("Front Left Bottom");
    case ZYN_ANCHOR_FRONT_CENTER_BOTTOM:
        return QStringLiteral("Front Center Bottom");
    case ZYN_ANCHOR_FRONT_RIGHT_BOTTOM:
        return QStringLiteral("Front Right Bottom");
    case ZYN_ANCHOR_REAR_LEFT_TOP:
        return QStringLiteral("Rear Left Top");
    case ZYN_ANCHOR_REAR_CENTER_TOP:
        return QStringLiteral("Rear Center Top");
    case ZYN_ANCHOR_REAR_RIGHT_TOP:
        return QStringLiteral("Rear Right Top");
    case ZYN_ANCHOR_REAR_LEFT_BOTTOM:
        return QStringLiteral("Rear Left Bottom");
    case ZYN_ANCHOR_REAR_CENTER_BOTTOM:
        return QStringLiteral("Rear Center Bottom");
    case ZYN_ANCHOR_REAR_RIGHT_BOTTOM:
        return QStringLiteral("Rear Right Bottom");
    case ZYN_ANCHOR_CRDM:
        return QStringLiteral("CRDM");
    case ZYN_ANCHOR_REAR_OF_LOUDSPEAKER:
    case ZYN_ANCHOR_REAR_OF_LOUDSPEAKER_ALT:
        return QStringLiteral("Rear of Loudspeaker");
    }
    return QString();
}

bool ZynCommonUtils::IsEqual(const double& a, const double& b)
{
    // The bound is exclusive, and NaN equals nothing, itself included. Equality is not transitive:
    // 0 equals 0.000008 and that equals 0.000016, but 0 does not equal 0.000016.
    return std::fabs(a - b) < kEqualTolerance;
}

bool ZynCommonUtils::ArePointsEqual(const Point3D& a, const Point3D& b)
{
    return ArePointsEqual(a.data(), b.data());
}

bool ZynCommonUtils::ArePointsEqual(const double a[3], const double b[3])
{
    // Compares axis by axis, not by distance, so equal points can lie slightly further apart than
    // the tolerance along a diagonal.
    return IsEqual(a[0], b[0]) && IsEqual(a[1], b[1]) && IsEqual(a[2], b[2]);
}

void ZynCommonUtils::CheckZero(double& value)
{
    // Also turns -0.0 into 0.0, since its magnitude is below the tolerance.
    if (std::fabs(value) < kZeroTolerance)
        value = 0.0;
}

void ZynCommonUtils::CheckZero(double values[3])
{
    for (int i = 0; i < 3; ++i)
        CheckZero(values[i]);
}

void ZynCommonUtils::RemoveDuplicates(std::vector<Point3D>& points, const bool& dropLast)
{
    if (points.empty())
        return;
    // The last point goes without being compared with any other. A list of one point is empty
    // afterwards, hence the second check: below, kept starts at 1 and resize would add a point to
    // an empty list.
    if (dropLast)
        points.pop_back();
    if (points.empty())
        return;
    // Compacts in place: the first kept entries are the result so far, and each point is compared
    // with the last of them. Only neighbouring repeats go, so A, A, B, A becomes A, B, A.
    // Comparing with the last kept point rather than the previous one stops a slow drift from
    // being swallowed: of x = 0, 0.000006, 0.000012 the third stays.
    std::size_t kept = 1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (!ArePointsEqual(points[i], points[kept - 1]))
            points[kept++] = points[i];
    }
    points.resize(kept);
}

int ZynCommonUtils::decimalsForUnit(ZynDistanceUnits unit)
{
    // The digits keep the displayed step in the region of a few millimetres or less: 1 mm for
    // millimetres and centimetres, 2.54 mm for inches, about 3 mm for feet.
    switch (unit) {
    case ZYN_MILLIMETERS:
        return 0;
    case ZYN_CENTIMETERS:
    case ZYN_INCHES:
        return 1;
    case ZYN_FEET:
        return 2;
    default:
        return 3;
    }
}

double ZynCommonUtils::MillimeterToPixel(int millimeters, int dpi)
{
    // Multiplied in 64 bits, because the product of two ints can overflow an int. With 25.4 mm to
    // the inch, 254 mm at 96 dpi gives 960; fractions of a pixel are kept.
    const qint64 product = static_cast<qint64>(millimeters) * dpi;
    return static_cast<double>(product) / 25.4;
}

double ZynCommonUtils::pixelToPointMultiplier(int dpi)
{
    // Avoids a division by zero; an unusable resolution leaves sizes unscaled.
    if (dpi <= 0)
        return 1.0;
    // A point is 1/72 inch, so 144 dpi gives 0.5.
    return 72.0 / dpi;
}

double ZynCommonUtils::getAlternativeSplayAngle(double angle, const QVariantList& allowedAngles)
{
    if (allowedAngles.isEmpty())
        return 0.0;
    double best = allowedAngles.first().toDouble();
    double bestDifference = std::fabs(angle - best);
    for (int i = 1; i < allowedAngles.size(); ++i) {
        const double candidate = allowedAngles.at(i).toDouble();
        const double difference = std::fabs(angle - candidate);
        // On a tie the angle nearer to zero wins: 1.5 between 1 and 2 gives 1, and -1.5 between -2
        // and -1 gives -1. If the magnitudes tie as well, as for 0 between -1 and 1, the earlier
        // entry stays.
        if (difference < bestDifference
            || (difference == bestDifference && std::fabs(candidate) < std::fabs(best))) {
            best = candidate;
            bestDifference = difference;
        }
    }
    return best;
}

QString ZynCommonUtils::getAlternativeSplayAngleString(const QString& angle, const QStringList& allowedAngles)
{
    using TARVEK3D::COMMON::RefactorTools::RemoveDegreeSign;
    if (allowedAngles.isEmpty())
        return QStringLiteral("0") + kDegreeSign;
    // With a single choice the angle is not even parsed.
    if (allowedAngles.size() == 1)
        return allowedAngles.first();

    const double value = RemoveDegreeSign(angle);
    // Only the two ends decide the direction, so the list is expected to be sorted; equal ends
    // take the descending branch.
    const bool ascending = RemoveDegreeSign(allowedAngles.last()) > RemoveDegreeSign(allowedAngles.first());
    QString result = allowedAngles.first();
    if (ascending) {
        // The last entry not above the angle.
        for (const QString& entry : allowedAngles) {
            // The scan runs to the end, so the last match wins: 1.5 in 0, 1, 2 gives 1. An angle
            // below every entry keeps the first one.
            if (RemoveDegreeSign(entry) <= value)
                result = entry;
        }
    } else {
        // The smallest entry above the angle.
        bool found = false;
        // Means nothing until found is set; 0 may be a real entry, so it cannot serve as a marker.
        // For 2 in 5, 3, 1 the result moves from 5 to 3. With no entry above the angle the first
        // one stays.
        double smallest = 0.0;
        for (const QString& entry : allowedAngles) {
            const double entryValue = RemoveDegreeSign(entry);
            if (entryValue > value && (!found || entryValue < smallest)) {
                found = true;
                smallest = entryValue;
                result = entry;
            }
        }
    }
    return result;
}

bool ZynCommonUtils::isValidProcessorAndChannel(const QString& processor, const QString& channel)
{
    if (processor.isEmpty() || channel.isEmpty())
        return false;
    // These exact texts stand for "nothing chosen yet", so they must match the entries shown in
    // the selection lists.
    return processor != QLatin1String("Select Processor") && channel != QLatin1String("Select Channel");
}

QString ZynCommonUtils::GetNextFileName(const QString& path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.baseName() + QLatin1Char(' ');
    // A name without suffix gets no trailing dot.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // Counts up from 1 until a name is free: "plot.png" leads to "plot 1.png", then "plot 2.png".
    // Nothing is created here, so two calls with no file written in between return the same name.
    for (qint64 n = 1;; ++n) {
        const QString candidate = stem + QString::number(n) + suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

QString ZynCommonUtils::KeepDamagedCopy(const QString& path, const QString& reason)
{
    const QString copy = path + QStringLiteral(".damaged");
    // QFile::copy refuses to overwrite, so an earlier copy has to go first; only the latest
    // damaged state is kept. The file at path itself stays where it is.
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        ZynLog(ZYN_LOG_ERROR,
            QStringLiteral("The file %1 is damaged (%2); no copy of it could be kept")
                .arg(QDir::toNativeSeparators(path), reason));
        // The empty result tells the caller that there is no copy.
        return QString();
    }
    QFile::setPermissions(copy, QFile::permissions(path));
    ZynLog(ZYN_LOG_ERROR,
        QStringLiteral("The file %1 is damaged (%2); it was kept as %3")
            .arg(QDir::toNativeSeparators(path), reason, QDir::toNativeSeparators(copy)));
    return copy;
}

bool ZynCommonUtils::GetFontFileName(const QString& fontName, QString& fontPath)
{
    const ZynUISettings* settings = ZynUISettings::GetInstance();
    // The order is the priority: the first folder with a match wins. The search below refers to
    // this local list, so it may only run during the FontFilePath call.
    const QStringList folders = { settings->GetSystemFontDirectory(), settings->GetAllUserFontDirectory(),
        settings->GetCurrentUserFontDirectory() };
    // Every label asks: the walk over the folders' trees runs once per name.
    fontPath = settings->FontFilePath(fontName, [&folders](const QString& name) {
        for (const QString& folder : folders) {
            const QString path = folder + QLatin1Char('/') + name;
            if (QFileInfo::exists(path))
                return path;
            // Linux distributions keep fonts in sub-folders of the font folders.
            if (folder.isEmpty())
                continue;
            // The name acts as a wildcard filter here. This slower walk starts only after the
            // direct path in the same folder has failed.
            QDirIterator it(folder, QStringList { name }, QDir::Files, QDirIterator::Subdirectories);
            if (it.hasNext())
                return it.next();
        }
        return QString();
    });
    return !fontPath.isEmpty();
}

QImage ZynCommonUtils::TintedImageFromSVG(const QString& svgPath, const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An empty size, or one that cannot be allocated, ends here with a null image, whereas an
    // unreadable SVG below gives a transparent image of the requested size.
    if (image.isNull())
        return QImage();
    // A new QImage holds uninitialised pixels, and the margins around the drawing are never
    // painted.
    image.fill(Qt::transparent);

    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid())
        return image;

    // Fits the drawing inside the image without distortion and centres it: a default size of 100 x
    // 50 in 64 x 64 becomes 64 x 32, placed 16 pixels from the top.
    const QSize scaled = renderer.defaultSize().scaled(image.size(), Qt::KeepAspectRatio);
    const QRectF target((image.width() - scaled.width()) * 0.5, (image.height() - scaled.height()) * 0.5,
        scaled.width(), scaled.height());
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    renderer.render(&painter, target);
    if (colour.isValid()) {
        // SourceIn takes the colour from the fill and multiplies its alpha by that already in the
        // image, so the shape and its soft edges survive while its own colours vanish. An invalid
        // colour keeps the SVG's colours.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), colour);
    }
    painter.end();
    return image;
}

namespace {
int dotsPerMeter(ZynExportResolution resolution)
{
    // Dots per inch divided by 0.0254 m, with the fraction cut off: 72 / 0.0254 is 2834.6, stored
    // as 2834.
    switch (resolution) {
    case ZYN_EXPORT_72_DPI:
    case ZYN_EXPORT_SCREEN_DPI:
        return 2834;
    case ZYN_EXPORT_150_DPI:
        return 5905;
    case ZYN_EXPORT_300_DPI:
        return 11811;
    case ZYN_EXPORT_600_DPI:
        return 23622;
    }
    return 0;
}
} // namespace

void ZynCommonUtils::UpdateImageDPI(const QString& imagePath, ZynExportResolution resolution)
{
    QImage image;
    if (!image.load(imagePath))
        return;
    const int dpm = dotsPerMeter(resolution);
    // Changes only the stored resolution, and so the printed size; the pixel count stays the same.
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);

    // Written to a temporary file first so that a failed save leaves the image intact.
    QSaveFile file(imagePath);
    if (!file.open(QIODevice::WriteOnly))
        return;
    // The format is named explicitly, taken from the suffix, because saving to a device gives
    // QImage no file name to derive it from. The whole image is encoded again, which costs some
    // quality in lossy formats.
    const QByteArray format = QFileInfo(imagePath).suffix().toLower().toLatin1();
    if (image.save(&file, format.constData()))
        file.commit();
    else
        file.cancelWriting();
}

QDebug operator<<(QDebug debug, const ZynCommonUtils::Point3D& point)
{
    // Copies of a QDebug share one stream, so output chained after the returned copy continues the
    // same message.
    debug << "(" << point[0] << "," << point[1] << "," << point[2] << ")";
    return debug;
}
