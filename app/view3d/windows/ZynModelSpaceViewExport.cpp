// Image export of a model-space view: the paper frame, single-view pictures
// (PNG, JPEG, EPS, SVG, PDF) and the composite page of viewport pictures.
#include "view3d/windows/ZynModelSpaceView.h"

#include "common/ZynCommonUtils.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "model/results/ZynSplPredictionData.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynBorderWidget.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynImageExport.h"

#include <vtkBorderRepresentation.h>
#include <vtkJPEGWriter.h>
#include <vtkOpenGLGL2PSExporter.h>
#include <vtkPNGWriter.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkTextProperty.h>
#include <vtkWindowToImageFilter.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>

namespace {

ZynProject* exportProject()
{
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    return manager ? manager->GetActiveProject() : nullptr;
}

// A missing project or missing settings counts as off, so callers may pass the result of
// exportProject() unchecked.
bool exportFrameSettingOn(const ZynProject* project)
{
    return project && project->GetSettings() && project->GetSettings()->exportOverlayLines;
}

// Gives the factor by which a capture enlarges the window in each direction. At 300 dpi a window
// 1000 by 600 pixels is captured as 4000 by 2400; a resolution not listed is captured at window
// size.
int resolutionScale(ZynExportResolution resolution)
{
    switch (resolution) {
    case ZYN_EXPORT_150_DPI:
        return 2;
    case ZYN_EXPORT_300_DPI:
        return 4;
    case ZYN_EXPORT_600_DPI:
        return 8;
    default:
        return 1;
    }
}

// The cast drops the fraction rather than rounding, so a paper side can come out up to one pixel
// short.
int pixels(int millimeters, int dpi)
{
    return int(ZynCommonUtils::MillimeterToPixel(millimeters, dpi));
}

// Paper size in pixels, portrait or landscape; empty for no paper.
QSize paperPixels(int paper, bool portrait, int dpi)
{
    int shortSide = 0;
    int longSide = 0;
    if (!ZynImageExport::PaperSize(paper, shortSide, longSide))
        return QSize();
    // An A4 sheet gives 210 mm as w and 297 mm as h; landscape only swaps the two. The default
    // QSize returned above for no paper is empty, which is what callers test with isEmpty().
    const int w = pixels(shortSide, dpi);
    const int h = pixels(longSide, dpi);
    return portrait ? QSize(w, h) : QSize(h, w);
}

// Captures the render window at a resolution scale and writes it as PNG or JPEG.
void captureWindow(vtkRenderWindow* window, const QString& path, int scale, bool jpeg)
{
    vtkNew<vtkWindowToImageFilter> capture;
    // The filter renders the window itself while updating, so the caller must set window size,
    // legend and frame beforehand.
    capture->SetInput(window);
    capture->SetScale(scale);
    capture->SetInputBufferTypeToRGB();
    // Reads the back buffer, so other windows lying over this one on the screen do not end up in
    // the picture.
    capture->ReadFrontBufferOff();
    capture->Update();
    vtkSmartPointer<vtkImageWriter> writer;
    if (jpeg)
        writer = vtkSmartPointer<vtkJPEGWriter>::New();
    else
        writer = vtkSmartPointer<vtkPNGWriter>::New();
    // The path is converted to the platform's file-name encoding, which keeps names with non-ASCII
    // letters usable by the writer.
    writer->SetFileName(QFile::encodeName(path).constData());
    writer->SetInputConnection(capture->GetOutputPort());
    writer->Write();
}

// The size a picture of `image` pixels takes inside `target`. Keeping the
// aspect ratio, a picture whose ratio differs from the target's only by the
// rounding of its own pixels (a capture of the paper frame) fills the target.
QSize fittedSize(const QSize& image, const QSize& target, Qt::AspectRatioMode mode)
{
    // The empty check also protects the division by the image width below.
    if (mode != Qt::KeepAspectRatio || image.isEmpty())
        return target;
    const QSize kept = image.scaled(target, Qt::KeepAspectRatio);
    const double magnification = double(kept.width()) / image.width();
    // A 400x565 picture for a 1600x2263 target is kept at 1600x2260, with magnification 4. The
    // height differs by 3, within 4 + 1, so the full target is used. A 400x300 picture for
    // 1169x317 is kept at 422x317; 747 columns are missing, far over the limit, so that size
    // stays.
    const bool onlyRounding = qAbs(kept.width() - target.width()) <= magnification + 1.0
        && qAbs(kept.height() - target.height()) <= magnification + 1.0;
    return onlyRounding ? target : kept;
}

// Scales a picture file in place; a picture that cannot be read becomes an
// empty image of the target size.
void scaleImageFile(const QString& path, const QSize& size, Qt::AspectRatioMode mode, const char* format)
{
    QImage image(path);
    QImage scaled;
    // Covers a file that was never written as well as a damaged one. ExportViewImages relies on
    // it: a view number without a view still gets a black tile.
    if (image.isNull()) {
        scaled = QImage(size, QImage::Format_RGB32);
        scaled.fill(Qt::black);
    } else {
        // The aspect ratio is already settled by fittedSize, so the scaling itself must ignore it;
        // otherwise the last pixels it filled would be lost again. The saved picture can therefore
        // be smaller than the requested size.
        scaled = image.scaled(
            fittedSize(image.size(), size, mode), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    scaled.save(path, format);
}

} // namespace

namespace ZynImageExport {

// Sizes are in whole millimetres. For any other paper value it returns false and leaves both
// outputs untouched, which callers treat as no paper.
bool PaperSize(int paper, int& shortSide, int& longSide)
{
    if (paper == ZYN_PAPER_LETTER) {
        shortSide = 216;
        longSide = 279;
        return true;
    }
    if (paper == ZYN_PAPER_A4) {
        shortSide = 210;
        longSide = 297;
        return true;
    }
    return false;
}

// Gives tile size and top-left corners for one to four views, with a 10 pixel margin and 20 pixels
// between tiles. For two views the second row starts at 10 + 317 + 20 = 347; for four, the second
// column starts at 10 + 574 + 20 = 604.
ZynExportTiles TileLayout(int views, bool exportFrameOn)
{
    ZynExportTiles tiles;
    switch (views) {
    case 1:
        tiles.tile = QSize(1169, 654);
        tiles.positions = { QPoint(10, 10) };
        break;
    case 2:
        tiles.tile = QSize(1169, 317);
        tiles.positions = { QPoint(10, 10), QPoint(10, 347) };
        tiles.keepAspect = true;
        break;
    case 3:
        tiles.tile = QSize(1169, 204);
        tiles.positions = { QPoint(10, 10), QPoint(10, 234), QPoint(10, 458) };
        tiles.keepAspect = true;
        break;
    case 4:
        tiles.tile = QSize(574, 317);
        tiles.positions = { QPoint(10, 10), QPoint(604, 10), QPoint(10, 347), QPoint(604, 347) };
        break;
    default:
        // Zero views or more than four give no positions, so the composite loop draws nothing and
        // the page stays plain.
        return tiles;
    }
    // Two and three views keep their proportions in any case, as their tiles are very wide. One
    // and four are stretched to the tile unless the export frame is on, when the paper's shape has
    // to survive.
    tiles.keepAspect = tiles.keepAspect || exportFrameOn;
    return tiles;
}

} // namespace ZynImageExport

// Finds the largest frame of the paper's shape that fits the window height less 10 pixels. Without
// a paper the outputs keep the caller's values, so callers set them beforehand.
void ZynModelSpaceView::GetExportFrameSize(int& width, int& height, int paper, bool portrait)
{
    int shortSide = 0;
    int longSide = 0;
    if (!ZynImageExport::PaperSize(paper, shortSide, longSide))
        return;
    vtkRenderWindow* window = renderWindow();
    const int dpi = window->GetDPI();
    const double r = ZynCommonUtils::MillimeterToPixel(shortSide, dpi)
        / ZynCommonUtils::MillimeterToPixel(longSide, dpi);
    const int h = window->GetSize()[1] - 10;
    height = h;
    // r is short side over long side, about 0.707 for A4. In a window 810 pixels high, h is 800
    // and the width becomes about 565 in portrait or 1131 in landscape.
    width = int(portrait ? h * r : h / r);
}

void ZynModelSpaceView::ShowExportFrame(bool show, bool portrait, int paper)
{
    if (show) {
        // The widget is created on first use and kept; hiding only switches it off, so later calls
        // just resize and recolour it.
        if (!m_exportFrame) {
            m_exportFrame = vtkSmartPointer<ZynBorderWidget>::New();
            m_exportFrame->SetInteractor(interactor());
            // Makes sure the view's own style is the one handling the mouse once the widget is
            // attached. The frame itself can be neither selected nor resized.
            interactor()->SetInteractorStyle(m_style);
            m_exportFrame->SelectableOff();
            m_exportFrame->ResizableOff();
        }
        // Zero is what remains when the paper is none, giving a frame without extent.
        int w = 0;
        int h = 0;
        GetExportFrameSize(w, h, paper, portrait);
        const int* size = renderWindow()->GetSize();
        vtkBorderRepresentation* border = m_exportFrame->GetBorderRepresentation();
        // Centres the frame by halving the leftover space: a 1000 pixel frame in a 1200 pixel
        // window starts at 100. The second coordinate takes width and height, not the opposite
        // corner.
        border->GetPositionCoordinate()->SetValue((size[0] - w) / 2, (size[1] - h) / 2);
        border->GetPosition2Coordinate()->SetValue(w, h);
        const ZynProject* project = exportProject();
        const bool dark = project && project->GetSettings() && project->GetSettings()->backgroundMode;
        // White border on a dark background and black otherwise, also when there is no project to
        // ask.
        const double shade = dark ? 1.0 : 0.0;
        border->SetBorderColor(shade, shade, shade);
        border->BuildRepresentation();
        border->Modified();
        m_exportFrame->On();
    } else if (m_exportFrame) {
        m_exportFrame->Off();
    }
    if (ZynCanvasManager* canvas = ZynCanvasManager::GetInstance())
        canvas->RenderViews();
}

ZynBorderWidget* ZynModelSpaceView::GetExportFrame() const
{
    return m_exportFrame;
}

bool ZynModelSpaceView::IsExportFrameShown() const
{
    // The pointer is null until the frame is first shown; after that the widget's enabled state
    // decides.
    return m_exportFrame && m_exportFrame->GetEnabled();
}

// Resizes the window to the paper in pixels. The width and height parameters return the size from
// before, which the caller needs to put the window back.
void ZynModelSpaceView::SetPaperRenderSize(int paper, int& width, int& height, bool portrait)
{
    vtkRenderWindow* window = renderWindow();
    width = window->GetSize()[0];
    height = window->GetSize()[1];
    const QSize size = paperPixels(paper, portrait, window->GetDPI());
    // No paper keeps the window as it is.
    if (!size.isEmpty())
        window->SetSize(size.width(), size.height());
}

void ZynModelSpaceView::SaveImage(const QString& path, int format, const bool& skipDpiUpdate,
    const bool& exportPressureMap, const QString& fileName, bool includeWatermark, int paper,
    ZynExportResolution resolution, const bool& portrait)
{
    Q_UNUSED(fileName)
    Q_UNUSED(includeWatermark)
    ZynProject* project = exportProject();
    if (!project)
        return;
    const bool frameSetting = exportFrameSettingOn(project);
    // The paper counts only while the frame setting is on. Otherwise it becomes none, paperSize is
    // empty, and each format below leaves the window at its own size.
    const int effectivePaper = frameSetting ? paper : ZYN_PAPER_NONE;
    ZynCanvasWindows* canvas = ZynCanvasWindows::Instance();

    // 1. Legend.
    const ZynSplPredictionData* prediction = project->GetPredictionData();
    // The legend is touched only when a result is on display. Exporting the pressure map makes it
    // visible; leaving the map out hides it for the capture and notes that it must come back at
    // the end.
    const bool resultShown = prediction && prediction->IsMapsShown();
    bool restoreLegend = false;
    if (resultShown) {
        if (exportPressureMap) {
            m_scalarBar->SetVisibility(1);
            if (canvas) {
                if (ZynModelSpaceView* first = ZynCanvasWindows::ViewOf(canvas, 0))
                    first->CreateScalarBar();
                canvas->ShowPressureMap(false);
            }
        } else {
            m_scalarBar->SetVisibility(0);
            restoreLegend = true;
        }
    }
    // 2. The frame stays out of the picture.
    const bool frameWasOn = frameSetting && IsExportFrameShown();
    if (frameWasOn)
        m_exportFrame->Off();

    vtkRenderWindow* window = renderWindow();
    const int dpi = window->GetDPI();
    const QSize paperSize = paperPixels(effectivePaper, portrait, dpi);
    if (!path.isEmpty() && (format == ZYN_IMAGE_PNG || format == ZYN_IMAGE_JPEG)) {
        // 3.
        window->Render();
        const int oldWidth = window->GetSize()[0];
        const int oldHeight = window->GetSize()[1];
        if (!paperSize.isEmpty()) {
            // Starting from the current size means that a call which sets nothing leaves the
            // window unchanged.
            int w = oldWidth;
            int h = oldHeight;
            GetExportFrameSize(w, h, effectivePaper, portrait);
            window->SetSize(w, h);
        }
        if (resolution == ZYN_EXPORT_600_DPI && m_axesMarker)
            m_axesMarker->SetZoom(2.0);
        captureWindow(window, path, resolutionScale(resolution), format == ZYN_IMAGE_JPEG);
        // Puts the marker back to zoom 1 whatever the resolution, so the doubled zoom used at 600
        // dpi never stays on screen.
        if (m_axesMarker)
            m_axesMarker->SetZoom(1.0);
        if (!skipDpiUpdate)
            ZynCommonUtils::UpdateImageDPI(path, resolution);
        if (!paperSize.isEmpty()) {
            // The capture has the shape of the export frame, which matches the paper up to
            // rounding, so fittedSize lets it fill the paper's pixel size completely. The file is
            // rewritten in its own format.
            scaleImageFile(path, paperSize, Qt::KeepAspectRatio, format == ZYN_IMAGE_JPEG ? "JPG" : "PNG");
            window->SetSize(oldWidth, oldHeight);
        }
    } else if (!path.isEmpty() && (format == ZYN_IMAGE_EPS || format == ZYN_IMAGE_SVG)) {
        // 4.
        const bool svg = format == ZYN_IMAGE_SVG;
        // The export draws no background, so the white legend text would vanish on a white page.
        // Text and frame turn black for the export, and the lines after it set the on-screen look
        // again.
        m_renderer->GradientBackgroundOff();
        m_scalarBar->SetDrawBackground(svg ? 1 : 0);
        if (svg) {
            m_scalarBar->GetBackgroundProperty()->SetColor(0.35, 0.35, 0.35);
            m_scalarBar->GetBackgroundProperty()->SetOpacity(0.6);
        }
        vtkNew<vtkProperty2D> frame;
        frame->SetColor(0.0, 0.0, 0.0);
        m_scalarBar->SetFrameProperty(frame);
        m_scalarBar->DrawFrameOn();
        m_scalarBar->GetTitleTextProperty()->SetColor(0.0, 0.0, 0.0);
        m_scalarBar->GetLabelTextProperty()->SetColor(0.0, 0.0, 0.0);

        int oldWidth = 0;
        int oldHeight = 0;
        if (!paperSize.isEmpty())
            SetPaperRenderSize(effectivePaper, oldWidth, oldHeight, portrait);
        vtkNew<vtkOpenGLGL2PSExporter> exporter;
        exporter->SetRenderWindow(window);
        // Uncompressed for both: a gzip stream under an ".eps" name is unreadable.
        exporter->CompressOff();
        exporter->BestRootOn();
        exporter->SetLineWidthFactor(0.1);
        exporter->SetPointSizeFactor(5);
        if (svg)
            exporter->SetFileFormatToSVG();
        else
            exporter->SetFileFormatToEPS();
        // BSP sorting splits polygons that cut through each other, so they overlap correctly in a
        // vector file, which has no depth buffer. It costs time on large models.
        exporter->SetSortToBSP();
        exporter->DrawBackgroundOff();
        exporter->Write3DPropsAsRasterImageOff();
        exporter->LandscapeOff();
        exporter->OcclusionCullOff();
        // The exporter appends the extension itself, so the last four characters are removed:
        // "plan.svg" becomes "plan" and is written as "plan.svg". The path must therefore end in a
        // dot and three letters.
        exporter->SetFilePrefix(QFile::encodeName(path.left(path.size() - 4)).constData());
        exporter->Write();
        if (!paperSize.isEmpty())
            window->SetSize(oldWidth, oldHeight);

        // This undoes the changes made for the vector file with fixed values, not saved ones. A
        // change to the legend's normal look elsewhere has to be repeated here.
        m_renderer->GradientBackgroundOn();
        m_scalarBar->DrawBackgroundOn();
        m_scalarBar->GetBackgroundProperty()->SetColor(0.35, 0.35, 0.35);
        m_scalarBar->GetBackgroundProperty()->SetOpacity(0.7);
        m_scalarBar->DrawFrameOff();
        m_scalarBar->GetTitleTextProperty()->SetColor(1.0, 1.0, 1.0);
        m_scalarBar->GetLabelTextProperty()->SetColor(1.0, 1.0, 1.0);
    } else if (!path.isEmpty() && format == ZYN_IMAGE_PDF) {
        // 5. The intermediate picture goes to a private folder, never beside the output.
        window->Render();
        const int oldWidth = window->GetSize()[0];
        const int oldHeight = window->GetSize()[1];
        if (!paperSize.isEmpty()) {
            int w = oldWidth;
            int h = oldHeight;
            GetExportFrameSize(w, h, effectivePaper, portrait);
            window->SetSize(w, h);
        }
        QTemporaryDir folder;
        // Without a temporary folder no PDF is written, but the window size is still restored
        // below.
        if (folder.isValid()) {
            const QString picture = folder.filePath(QStringLiteral("capture.png"));
            // The PDF capture uses a fixed scale of 6; the resolution argument plays no part in
            // this format.
            captureWindow(window, picture, 6, false);
            const QImage image(picture);
            if (!image.isNull()) {
                QPrinter printer(QPrinter::HighResolution);
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
                const double factor = ZynCommonUtils::pixelToPointMultiplier(printer.resolution());
                // The page is cut to the captured picture rather than to a named paper size.
                // Together with zero margins and full-page mode, this puts the picture's corner on
                // the page's corner.
                printer.setPageSize(
                    QPageSize(QSizeF(image.width() * factor, image.height() * factor), QPageSize::Point));
                printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
                printer.setFullPage(true);
                // Created after the page setup, because a size set once painting has begun would
                // not affect the current page. Being declared last, it is destroyed before the
                // printer, which finishes the document.
                QPainter painter(&printer);
                painter.drawImage(QPoint(0, 0), image);
            }
        }
        if (!paperSize.isEmpty())
            window->SetSize(oldWidth, oldHeight);
    }

    // 6.
    if (frameWasOn)
        m_exportFrame->On();
    if (restoreLegend)
        m_scalarBar->SetVisibility(1);
    // Redraws on screen with the legend, frame and window size restored, since the last picture
    // rendered was the one for export.
    Render();
}

void ZynModelSpaceView::ExportViewImages(const QString& path, const std::vector<int>& views, int format,
    int width, int height, bool exportPressureMap, bool includeWatermark, ZynExportResolution resolution,
    int paper, bool portrait)
{
    // The caller's size is not used; TileLayout and the fixed page size decide the dimensions.
    Q_UNUSED(width)
    Q_UNUSED(height)
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    if (!canvas || path.isEmpty())
        return;
    const bool jpeg = format == ZYN_IMAGE_JPEG;
    // Only JPEG and PNG pages are made; any format other than JPEG falls back to PNG. Extension,
    // image format and the format given to SaveImage must agree, as the tile is read back from its
    // file.
    const QString extension = jpeg ? QStringLiteral("jpg") : QStringLiteral("png");
    const char* imageFormat = jpeg ? "JPG" : "PNG";
    const ZynExportTiles tiles
        = ZynImageExport::TileLayout(int(views.size()), exportFrameSettingOn(exportProject()));
    const Qt::AspectRatioMode mode = tiles.keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio;
    // Holds one picture per view and is deleted with its contents when the method returns, on each
    // path out.
    QTemporaryDir folder;
    if (!folder.isValid())
        return;

    QImage page(ZynImageExport::PageWidth, ZynImageExport::PageHeight, QImage::Format_RGB32);
    page.fill(QColor(QStringLiteral("#555555")));
    QPainter painter(&page);
    // Bounded by both lists, so an unsupported number of views, with no positions, skips the loop.
    for (int k = 0; k < int(views.size()) && k < tiles.positions.size(); ++k) {
        // View numbers start at 1 while ViewOf counts from 0: n = 3 gives the file Image_3 and the
        // view at index 2.
        const int n = views[size_t(k)];
        const QString file = folder.filePath(QStringLiteral("Image_%1.").arg(n) + extension);
        if (ZynModelSpaceView* view = ZynCanvasWindows::ViewOf(canvas, n - 1)) {
            // The third argument skips the DPI update for the tile. Tiles are only intermediate,
            // so the resolution is written once, into the finished page.
            view->SaveImage(file, jpeg ? ZYN_IMAGE_JPEG : ZYN_IMAGE_PNG, true, exportPressureMap, QString(),
                includeWatermark, paper, resolution, portrait);
        }
        scaleImageFile(file, tiles.tile, mode, imageFormat);
        // Drawn at its own size from the tile's top-left corner. A picture that kept its aspect
        // ratio can leave page colour showing to its right or below.
        painter.drawImage(tiles.positions[k], QImage(file));
    }
    // Painting has to be finished before the page is saved.
    painter.end();
    page.save(path, imageFormat);
    // Works on the file, so it must follow the save.
    ZynCommonUtils::UpdateImageDPI(path, resolution);
}
