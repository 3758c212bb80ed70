// Image export of the measurement viewer's plots for screenshots and
// reports: preview PNG files in the application's temporary folder, PNG or
// JPEG composites of 1189 x 674 pixels, PDF pages and Encapsulated
// PostScript files.
#include "measurement/windows/ZynMeasurementViewer.h"

#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynPdfPages.h"
#include "ui_ZynMeasurementViewer.h"

#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextStream>

#include <memory>

namespace {

// RasterLayoutOf hard-codes its cells for this canvas: 10 + 1169 + 10 = 1189 across and 10 + 654 +
// 10 = 674 down. Changing either number means working out the cell sizes and origins again.
constexpr int kCompositeWidth = 1189;
constexpr int kCompositeHeight = 674;

// Format codes of the callers.
constexpr int kJpeg = 1;
constexpr int kPostScript = 2;
constexpr int kPdf = 4;

// Code 0 has no constant of its own; it passes here and RasterFormat turns it into PNG. Code 3
// matches no constant, so ExportPlotImages logs it as unknown.
bool IsRaster(int format)
{
    return format == 0 || format == kJpeg;
}

// The string serves both as the suffix of the temporary files and as the format name given to
// SaveImage and QImage. Every code but kJpeg yields "png", so callers test IsRaster first.
const char* RasterFormat(int format)
{
    return format == kJpeg ? "jpg" : "png";
}

// The resolution does not change the pixel size of an export. It picks the quality number for
// SaveImage here and is handed to UpdateImageDPI once the file exists. Values without a case of
// their own also end at 100.
int QualityOf(ZynExportResolution resolution)
{
    switch (resolution) {
    case ZYN_EXPORT_150_DPI:
        return 200;
    case ZYN_EXPORT_300_DPI:
        return 400;
    case ZYN_EXPORT_600_DPI:
        return 800;
    case ZYN_EXPORT_72_DPI:
    case ZYN_EXPORT_SCREEN_DPI:
        break;
    }
    return 100;
}

// The callers pass fixed names, so a later export uses the same paths again.
QString TempPath(const QString& name)
{
    return ZynUISettings::GetInstance()->getAppTempDir() + QLatin1Char('/') + name;
}

// Cell size and origins of a composite of n plots.
struct RasterLayout
{
    QSize cell;
    QVector<QPoint> origins;
};

// Cells are separated by 20 pixels inside a 10 pixel margin. For two plots the second origin is 10
// + 317 + 20 = 347, and 347 + 317 + 10 gives the full 674. For four, the right column starts at 10
// + 574 + 20 = 604.
RasterLayout RasterLayoutOf(int n)
{
    switch (n) {
    case 1:
        return { QSize(1169, 654), { QPoint(10, 10) } };
    case 2:
        return { QSize(1169, 317), { QPoint(10, 10), QPoint(10, 347) } };
    case 3:
        return { QSize(1169, 204), { QPoint(10, 10), QPoint(10, 234), QPoint(10, 458) } };
    case 4:
        return { QSize(574, 317), { QPoint(10, 10), QPoint(604, 10), QPoint(10, 347), QPoint(604, 347) } };
    default:
        // A count of 0 or above 4 has no origins. ExportRaster checks its index against that list,
        // so it draws nothing and the composite stays plain background.
        return { QSize(1169, 654), {} };
    }
}

// A PDF printer onto `path`, a page of width x height pixels, and its painter.
struct PdfPage
{
    // The printer is declared before the painter so that it is destroyed after it: a painter must
    // not outlive the device it paints on.
    QPrinter printer { QPrinter::ScreenResolution };
    QPainter painter;

    bool Begin(const QString& path, int width, int height)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Full page puts the painter's origin at the paper's corner instead of inside the margins,
        // so the callers' (0, 0) is the page corner.
        printer.setFullPage(true);
        // Callers count in printer pixels but the page size is given in points, hence the factor
        // for this printer's own resolution. The size is set before painting begins because the
        // first page starts with begin(). FuzzyMatch lets a size very close to a standard one be
        // taken as that standard size.
        const double points = ZynCommonUtils::pixelToPointMultiplier(printer.resolution());
        printer.setPageSize(QPageSize(
            QSizeF(width * points, height * points), QPageSize::Point, QString(), QPageSize::FuzzyMatch));
        if (!painter.begin(&printer))
            return false;
        // These are the pen, brush and font with which the painter reaches PaintForExport. The
        // font is sized in pixels, like the page, so text keeps its proportion to the plots at
        // other printer resolutions.
        painter.setPen(Qt::darkGray);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setBrush(Qt::NoBrush);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(11);
        painter.setFont(font);
        return true;
    }

    // The printer reports no write error: only a complete file counts.
    bool End(const QString& path)
    {
        // Ending the painter finishes the PDF on disk, so it has to come before the completeness
        // check.
        painter.end();
        return ZynPdfPages::IsCompletePdf(path);
    }
};

} // namespace

// Preview takes precedence: path, imageType and resolution are then ignored, all four plots are
// rendered, and the selection decides nothing but their size. Otherwise imageType picks one
// exporter. The watermark flag reaches the previews and the raster branch, not PDF or PostScript.
bool ZynMeasurementViewer::ExportPlotImages(const QString& path, const QList<int>& selection, int imageType,
    bool includeWatermark, ZynExportResolution resolution, bool preview)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral("Export plot images... Method ZynMeasurementViewer::ExportPlotImages Start"));
    bool written = false;
    if (preview) {
        const QSize size = selection.size() == 1 ? QSize(560, 290) : QSize(270, 150);
        const struct
        {
            ZynPlot* plot;
            const char* withMark;
            const char* withoutMark;
        } previews[] = {
            { ui->widgetResult, "ResultFilePreview.png", "ResultFilePreviewNoWatermark.png" },
            { ui->widgetRoomProcessor, "RoomProcessorPreview.png", "RoomProcessorPreviewNoWatermark.png" },
            { ui->widgetPhase, "PhaseFilePreview.png", "PhaseFilePreviewNoWatermark.png" },
            { ui->widgetImpulse, "ImpulseFilePreview.png", "ImpulseFilePreviewNoWatermark.png" },
        };
        // SaveImage stands to the left of && so that it still runs after an earlier failure: one
        // bad preview does not stop the others, yet the result stays false.
        written = true;
        for (const auto& entry : previews) {
            written = entry.plot->SaveImage(TempPath(QLatin1String(entry.withMark)), "PNG", size.width(),
                          size.height(), 1.0f, -1, includeWatermark)
                && written;
        }
        // The second set is written without a mark whatever includeWatermark says, while the first
        // set follows the flag.
        for (const auto& entry : previews) {
            written = entry.plot->SaveImage(TempPath(QLatin1String(entry.withoutMark)), "PNG", size.width(),
                          size.height(), 1.0f, -1, false)
                && written;
        }
    } else if (IsRaster(imageType)) {
        written = ExportRaster(path, selection, RasterFormat(imageType), includeWatermark, resolution);
    } else if (imageType == kPdf) {
        written = ExportPdf(path, selection);
    } else if (imageType == kPostScript) {
        written = ExportPostScriptFile(path, selection);
    } else {
        ZynLogWriter::GetWriter()->WriteLog(
            ZYN_LOG_ERROR, QStringLiteral("Plot images not exported: unknown format %1").arg(imageType));
    }
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::ExportPlotImages End"));
    return written;
}

bool ZynMeasurementViewer::ExportRaster(const QString& path, const QList<int>& selection, const char* format,
    bool watermark, ZynExportResolution resolution)
{
    // The layout follows the length of the selection, before ids outside 1 to 4 are skipped. A
    // selection of {1, 9} therefore uses the two-plot layout and fills its upper cell.
    const RasterLayout layout = RasterLayoutOf(selection.size());
    const int quality = QualityOf(resolution);
    QImage composite(kCompositeWidth, kCompositeHeight, QImage::Format_RGB32);
    composite.fill(QColor(QStringLiteral("#555555")));
    bool written = true;
    {
        // The inner block ends the painter before the composite is saved, so no painting is
        // pending on the image by then.
        QPainter painter(&composite);
        // Counts the plots placed, not their ids, so they fill the cells in selection order: {2,
        // 4} puts plot 2 at (10, 10) and plot 4 at (10, 347).
        int cell = 0;
        for (const int id : selection) {
            if (id < 1 || id > 4)
                continue;
            ZynPlot* plot = Cell(PlotId(id - 1)).plot;
            const QString file = TempPath(QStringLiteral("Image_%1.").arg(id) + QLatin1String(format));
            if (!plot->SaveImage(
                    file, format, layout.cell.width(), layout.cell.height(), 1.0f, quality, watermark)) {
                // A failed plot rules out the composite, but the loop still renders the remaining
                // temporary files.
                written = false;
                continue;
            }
            const QImage image(file, format);
            if (cell < layout.origins.size())
                painter.drawImage(layout.origins[cell], image);
            ++cell;
        }
    }
    // The format follows the file name's suffix.
    if (!written || !composite.save(path))
        return false;
    // This works on the finished file, so it must follow the save. Its outcome does not affect the
    // return value.
    ZynCommonUtils::UpdateImageDPI(path, resolution);
    return true;
}

bool ZynMeasurementViewer::ExportPdf(const QString& path, const QList<int>& selection)
{
    // No name would print to the default printer.
    if (path.isEmpty())
        return false;
    // The result plot's widget sets the cell size for all four plots. At 600 x 300 a page for
    // several plots is 1200 x 600, and a page for one is 600 x 300.
    const int width = ui->widgetResult->width();
    const int height = ui->widgetResult->height();
    const int m = selection.size() == 1 ? 1 : 2;
    PdfPage page;
    if (!page.Begin(path, m * width, m * height))
        return false;
    // Unlike the raster composite, the place depends on the id and not on the selection order: {1,
    // 4} fills the upper left and lower right and leaves the other two corners blank.
    const QPoint corners[] = { QPoint(0, 0), QPoint(width, 0), QPoint(0, height), QPoint(width, height) };
    for (const int id : selection) {
        if (id < 1 || id > 4)
            continue;
        const PlotCell cell = Cell(PlotId(id - 1));
        const QRect rect(selection.size() == 1 ? QPoint(0, 0) : corners[id - 1], QSize(width, height));
        // The plot rectangle is saved and put back around the export, so the plot on screen keeps
        // its own geometry.
        const QRect kept = cell.plot->GetPlotRect();
        cell.plot->PaintForExport(rect, &page.painter, rect.topLeft(), cell.combo->currentText(), false);
        cell.plot->SetPlotRect(kept);
    }
    return page.End(path);
}

bool ZynMeasurementViewer::ExportPostScriptFile(const QString& path, const QList<int>& selection)
{
    if (path.isEmpty())
        return false;
    const int w = ui->widgetResult->width();
    const int h = ui->widgetResult->height();
    // PostScript's y axis points up from the lower left corner, so the first plot gets the largest
    // y. With w = 600 and h = 300, three plots are each 1200 x 200 with origins at y = 400, 200
    // and 0, and the top one ends at 600 = 2h.
    QRect drawing;
    QVector<QPoint> origins;
    switch (selection.size()) {
    case 1:
        drawing = QRect(0, 0, 2 * w, 2 * h);
        origins = { QPoint(0, 0) };
        break;
    case 2:
        drawing = QRect(0, 0, 2 * w, h);
        origins = { QPoint(0, h), QPoint(0, 0) };
        break;
    case 3:
        drawing = QRect(0, 0, 2 * w, 2 * h / 3);
        origins = { QPoint(0, 4 * h / 3), QPoint(0, 2 * h / 3), QPoint(0, 0) };
        break;
    case 4:
        drawing = QRect(0, 0, w, h);
        origins = { QPoint(0, h), QPoint(w, h), QPoint(0, 0), QPoint(w, 0) };
        break;
    // With no origins the loop below stops at the first valid id, and the file holds just its
    // header.
    default:
        break;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream stream(&file);
    // The bounding box is 2w x 2h for every number of plots. Its units are points, so one widget
    // pixel counts as one point here.
    stream << "%!PS-Adobe-3.0 EPSF-3.0\n"
           << "%%BoundingBox: 0 0 " << 2 * w << ' ' << 2 * h << '\n'
           << "0.3 setlinewidth\n";
    int cell = 0;
    for (const int id : selection) {
        if (id < 1 || id > 4)
            continue;
        if (cell >= origins.size())
            break;
        const PlotCell plotCell = Cell(PlotId(id - 1));
        const int origin[2] = { origins[cell].x(), origins[cell].y() };
        const QRect kept = plotCell.plot->GetPlotRect();
        // The plot must have the export rectangle while it writes itself; its screen rectangle
        // returns right afterwards.
        plotCell.plot->SetPlotRect(drawing);
        plotCell.plot->ExportPostScript(stream, drawing, origin, plotCell.combo->currentText());
        plotCell.plot->SetPlotRect(kept);
        ++cell;
    }
    stream.flush();
    // The text stream buffers on its own, so it is flushed into the file before the file is
    // flushed. The result is taken before close(), which can clear an earlier error, and the error
    // is read again afterwards because closing can fail too.
    const bool written = stream.status() == QTextStream::Ok && file.flush() && file.error() == QFile::NoError;
    file.close();
    return written && file.error() == QFile::NoError;
}

// Follows the same preview, PDF and raster choice as ExportPlotImages, but for one plot, which
// SaveImage writes straight to the path without a composite. A format without a branch leaves the
// result false.
bool ZynMeasurementViewer::ExportHeadroomPlotImage(
    const QString& path, int imageType, bool includeWatermark, ZynExportResolution resolution, bool preview)
{
    ZynLogWriter::GetWriter()->WriteLog(ZYN_LOG_DEBUG,
        QStringLiteral(
            "Export headroom plot image... Method ZynMeasurementViewer::ExportHeadroomPlotImage Start"));
    ZynPlot* plot = ui->widgetHeadRoom;
    bool written = false;
    if (preview) {
        written = plot->SaveImage(
            TempPath(QStringLiteral("HeadRoomPreview.png")), "PNG", 560, 290, 1.0f, -1, includeWatermark);
        written = plot->SaveImage(TempPath(QStringLiteral("HeadRoomPreviewNoWatermark.png")), "PNG", 560, 290,
                      1.0f, -1, false)
            && written;
    } else if (imageType == kPdf) {
        PdfPage page;
        if (!path.isEmpty()
            && page.Begin(path, 2 * ui->widgetResult->width(), 2 * ui->widgetResult->height())) {
            const QRect kept = plot->GetPlotRect();
            // The page size comes from the result widget, as in ExportPdf, while the plot is drawn
            // at its own widget's size less 30 pixels of height.
            const QRect rect(0, 0, plot->width(), plot->height() - 30);
            plot->PaintForExport(rect, &page.painter, QPoint(0, 0), QString(), true);
            plot->SetPlotRect(kept);
            written = page.End(path);
        }
    } else if (IsRaster(imageType)) {
        written = plot->SaveImage(path, RasterFormat(imageType), kCompositeWidth, kCompositeHeight, 1.0f,
            QualityOf(resolution), includeWatermark);
        // The resolution is stamped only on a file that was actually written.
        if (written)
            ZynCommonUtils::UpdateImageDPI(path, resolution);
    }
    // The headroom plot has no PostScript form; other codes are unknown.
    ZynLogWriter::GetWriter()->WriteLog(
        ZYN_LOG_DEBUG, QStringLiteral("Method ZynMeasurementViewer::ExportHeadroomPlotImage End"));
    return written;
}
