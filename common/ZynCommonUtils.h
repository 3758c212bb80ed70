// Shared helpers: inventory, mesh-type and reference-point texts, tolerance
// comparisons of numbers and points, splay-angle choice, file names, images
// and pixel helpers.
#pragma once

#include "common/ZynCommonExport.h"
#include "common/ZynCommonTypes.h"
#include "common/ZynUnitManager.h"

#include <QColor>
#include <QDebug>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <vector>

namespace ZynCommonUtils {

// A point x, y, z.
using Point3D = std::array<double, 3>;

// Display text, group text and loudspeaker test of an inventory kind.
ZYNCOMMON_EXPORT QString stringForType(ZYN_INVENTORY_TYPE type);
ZYNCOMMON_EXPORT QString groupStringForType(ZYN_INVENTORY_TYPE type);
ZYNCOMMON_EXPORT bool isLoudspeaker(ZYN_INVENTORY_TYPE type);

ZYNCOMMON_EXPORT QString meshTypeString(ZYN_MESH_TYPE type);
// Also accepts "mixedMesh" (older settings files) as the VTK mesh.
ZYNCOMMON_EXPORT ZYN_MESH_TYPE parseMeshType(const QString& text);

ZYNCOMMON_EXPORT QString referencePointName(ZynAnchorPoints point);

// Numbers and coordinates are equal when they differ by less than 1e-5.
ZYNCOMMON_EXPORT bool IsEqual(const double& a, const double& b);
ZYNCOMMON_EXPORT bool ArePointsEqual(const Point3D& a, const Point3D& b);
ZYNCOMMON_EXPORT bool ArePointsEqual(const double a[3], const double b[3]);
// Snaps values whose magnitude is below 1e-8 to zero.
ZYNCOMMON_EXPORT void CheckZero(double& value);
ZYNCOMMON_EXPORT void CheckZero(double values[3]);
// Removes consecutive equal points in place; with `dropLast` the last point
// (the closing repeat of a closed outline) is removed first.
ZYNCOMMON_EXPORT void RemoveDuplicates(std::vector<Point3D>& points, const bool& dropLast);

ZYNCOMMON_EXPORT int decimalsForUnit(ZynDistanceUnits unit);
ZYNCOMMON_EXPORT double MillimeterToPixel(int millimeters, int dpi);
ZYNCOMMON_EXPORT double pixelToPointMultiplier(int dpi);

// The allowed angle nearest to `angle`; on equal distance the one of smaller
// magnitude, then the earlier one. 0 for an empty list.
ZYNCOMMON_EXPORT double getAlternativeSplayAngle(double angle, const QVariantList& allowedAngles);
// The allowed angle text to use for an angle text, from a list sorted
// ascending or descending (see the implementation for the rule).
ZYNCOMMON_EXPORT QString getAlternativeSplayAngleString(
    const QString& angle, const QStringList& allowedAngles);

// False for an empty text or the placeholder entries "Select Processor" and
// "Select Channel".
ZYNCOMMON_EXPORT bool isValidProcessorAndChannel(const QString& processor, const QString& channel);

// The path itself when free, else "<folder>/<base> <n>.<suffix>" for the first
// free n = 1, 2, ...
ZYNCOMMON_EXPORT QString GetNextFileName(const QString& path);
// Keeps a copy of a damaged file beside it, named `path` + ".damaged" (an
// older copy is replaced) with the file's permissions, and logs the copy and
// `reason`. Returns the copy's path, empty when none could be made.
ZYNCOMMON_EXPORT QString KeepDamagedCopy(const QString& path, const QString& reason);
// Looks for a font file in the system, all-users and current-user font folders.
// Returns true with `fontPath` set to the file found; false with `fontPath`
// empty. The folders are walked once per name and run.
ZYNCOMMON_EXPORT bool GetFontFileName(const QString& fontName, QString& fontPath);

// Renders an SVG centred into a transparent image of `size` and, when `colour`
// is valid, tints its shape with it. A null image for an empty size.
ZYNCOMMON_EXPORT QImage TintedImageFromSVG(const QString& svgPath, const QSize& size, const QColor& colour);
// Rewrites an image file with the dots per metre of the export resolution.
ZYNCOMMON_EXPORT void UpdateImageDPI(const QString& imagePath, ZynExportResolution resolution);

} // namespace ZynCommonUtils

ZYNCOMMON_EXPORT QDebug operator<<(QDebug debug, const ZynCommonUtils::Point3D& point);
