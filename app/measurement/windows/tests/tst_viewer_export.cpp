// Image export of the measurement viewer's plots: previews, PNG and JPEG
// composites, PDF pages and PostScript files, and what is refused.
#include "common/ZynCommonUtils.h"
#include "common/ZynUISettings.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynPdfPages.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "ui_ZynMeasurementViewer.h"

#include "measurement/windows/tests/MeasurementViewerFixture.h"
#include "tests/support/NearCompare.h"

#include <QImage>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Four plots, first in the normal form and then without the watermark. The names are fixed, so a
// later preview export overwrites the files of an earlier one.
const QStringList kPreviews = { "ResultFilePreview.png", "RoomProcessorPreview.png", "PhaseFilePreview.png",
    "ImpulseFilePreview.png", "ResultFilePreviewNoWatermark.png", "RoomProcessorPreviewNoWatermark.png",
    "PhaseFilePreviewNoWatermark.png", "ImpulseFilePreviewNoWatermark.png" };

// Previews and the single images behind a composite go to the application's temporary folder, not
// to the test's own directory, so they can outlast a test.
QString tempFile(const QString& name)
{
    return ZynUISettings::GetInstance()->getAppTempDir() + QLatin1Char('/') + name;
}

} // namespace

class TestViewerExport : public QObject, private MeasurementViewerFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void previews();
    void rasterComposite();
    void jpegResolution();
    void pdfPage();
    void postScript();
    void headroom();
    void refusedAndFailed();

private:
    // Created in init() and reset in cleanup(), which removes the directory with the files
    // exported into it, so one test's output cannot satisfy the checks of another.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestViewerExport::init()
{
    QVERIFY(NewViewerProject(QStringLiteral("Export")));
    OpenViewer();
    m_viewer->RefreshGraphs();
    // The window gets a fixed size and is really shown, since the PDF and PostScript tests derive
    // the expected page from the plots' laid-out width and height.
    m_viewer->resize(1200, 800);
    m_viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    m_dir = std::make_unique<QTemporaryDir>();
    // Previews left by an earlier test or run would let previews() pass without an export. The
    // result of remove() is ignored, because a missing file is the normal case here.
    for (const QString& name : kPreviews)
        QFile::remove(tempFile(name));
}

void TestViewerExport::cleanup()
{
    CloseViewer();
    m_dir.reset();
}

void TestViewerExport::previews()
{
    const QString folder = ZynUISettings::GetInstance()->getAppTempDir();
    // For previews the path is a folder and the file names are chosen by the export. Although one
    // plot is asked for, the eight files for the four plots are expected.
    QVERIFY(m_viewer->ExportPlotImages(folder, { 3 }, 0, true, ZYN_EXPORT_SCREEN_DPI, true));
    for (const QString& name : kPreviews)
        QCOMPARE(QImage(tempFile(name)).size(), QSize(560, 290));
    // With three plots the previews are expected at the smaller size. As the names stay the same,
    // the new size also proves that the files were written again. A missing file would load as a
    // null image of size 0 by 0 and fail as well.
    QVERIFY(m_viewer->ExportPlotImages(folder, { 1, 2, 3 }, 0, true, ZYN_EXPORT_SCREEN_DPI, true));
    for (const QString& name : kPreviews)
        QCOMPARE(QImage(tempFile(name)).size(), QSize(270, 150));
    // A drawn plot renders its own pixels: not a blank image.
    const QImage result(tempFile("ResultFilePreview.png"));
    // Fails just when the top-left pixel is white and the centre has the same colour, as on an
    // empty white page.
    QVERIFY(result.pixel(0, 0) != result.pixel(result.width() / 2, result.height() / 2)
        || result.pixel(0, 0) != QColor(Qt::white).rgb());
}

// Checks the layout by cutting the plots out of the composite and comparing them with the single
// images that the export leaves in the temporary folder.
void TestViewerExport::rasterComposite()
{
    const QString path = m_dir->filePath("plots.png");
    QVERIFY(m_viewer->ExportPlotImages(path, { 4, 1 }, 0, true, ZYN_EXPORT_SCREEN_DPI, false));
    // Comparing two QImages also takes their pixel format into account, so both sides are brought
    // to RGB32 before their pixels are compared.
    const QImage composite = QImage(path).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(composite.size(), QSize(1189, 674));
    // The first and the last pixel lie in the 10 pixel margin, so they show the background and no
    // part of a plot.
    QCOMPARE(QColor(composite.pixel(0, 0)), QColor("#555555"));
    QCOMPARE(QColor(composite.pixel(1188, 673)), QColor("#555555"));
    // The bottom-right plot above, the top-left one below.
    const QImage impulse = QImage(tempFile("Image_4.png")).convertToFormat(QImage::Format_RGB32);
    // The number in the file name is that of the plot, not its place in the list: plot 4 was given
    // first and is still Image_4.
    const QImage result = QImage(tempFile("Image_1.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(impulse.size(), QSize(1169, 317));
    QCOMPARE(composite.copy(QRect(QPoint(10, 10), impulse.size())), impulse);
    // The second image starts at 10 + 317 + 20 = 347. The total height is 347 + 317 + 10 = 674,
    // and the width 10 + 1169 + 10 = 1189.
    QCOMPARE(composite.copy(QRect(QPoint(10, 347), result.size())), result);
    // If both images were the same, the two position checks above could not tell the order of the
    // plots.
    QVERIFY(impulse != result);
    // Four plots: two by two.
    QVERIFY(m_viewer->ExportPlotImages(path, { 1, 2, 3, 4 }, 0, false, ZYN_EXPORT_72_DPI, false));
    // The second export replaced the file at the same path, so it has to be loaded again.
    const QImage grid = QImage(path).convertToFormat(QImage::Format_RGB32);
    const QImage phase = QImage(tempFile("Image_3.png")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(phase.size(), QSize(574, 317));
    // With two columns the third plot opens the second row: it is back at the left margin and at
    // height 347, but 574 wide instead of 1169.
    QCOMPARE(grid.copy(QRect(QPoint(10, 347), phase.size())), phase);
}

void TestViewerExport::jpegResolution()
{
    const QString path = m_dir->filePath("plots.jpg");
    QVERIFY(m_viewer->ExportPlotImages(path, { 2 }, 1, false, ZYN_EXPORT_300_DPI, false));
    const QImage image(path);
    QCOMPARE(image.size(), QSize(1189, 674));
    // 300 dots per inch are 300 / 0.0254 = 11811 dots per metre. The resolution is stored in the
    // image while its size in pixels stays at 1189 by 674.
    QCOMPARE(image.dotsPerMeterX(), 11811);
    QCOMPARE(image.dotsPerMeterY(), 11811);
    QVERIFY(QFileInfo::exists(tempFile("Image_2.jpg")));
}

void TestViewerExport::pdfPage()
{
    const QString path = m_dir->filePath("plot.pdf");
    QVERIFY(m_viewer->ExportPlotImages(path, { 3 }, 4, false, ZYN_EXPORT_SCREEN_DPI, false));
    QVERIFY(ZynPdfPages::IsCompletePdf(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Captures the page's width and height in points. It expects the box to start at 0 0, with one
    // space between the numbers.
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QByteArray bytes = file.readAll();
    // The whole file: a text conversion of the array would stop at its first NUL.
    const QRegularExpressionMatch box = mediaBox.match(QString::fromLatin1(bytes.constData(), bytes.size()));
    QVERIFY(box.hasMatch());
    // A point is 1/72 inch, so at a screen resolution of 96 the factor is 0.75 and a plot 600
    // pixels wide needs a page 450 points wide.
    const double points
        = ZynCommonUtils::pixelToPointMultiplier(QPrinter(QPrinter::ScreenResolution).resolution());
    // The page takes its size from widgetResult although the phase plot is the one exported. The
    // tolerance of one point leaves room for rounding.
    TARVEK_COMPARE_NEAR(box.captured(1).toDouble(), m_form->widgetResult->width() * points, 1.0);
    TARVEK_COMPARE_NEAR(box.captured(2).toDouble(), m_form->widgetResult->height() * points, 1.0);
    // The plot's own drawing rectangle is back.
    QCOMPARE(m_form->widgetPhase->GetPlotRect(), m_form->widgetPhase->rect());
}

void TestViewerExport::postScript()
{
    const QString path = m_dir->filePath("plots.eps");
    QVERIFY(m_viewer->ExportPlotImages(path, { 1, 3, 4 }, 2, false, ZYN_EXPORT_SCREEN_DPI, false));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(file.readAll()).split('\n');
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines[0], QString("%!PS-Adobe-3.0 EPSF-3.0"));
    // Three plots are laid out two by two, so the box is twice the width and twice the height of
    // one plot, with one place left empty.
    QCOMPARE(lines[1],
        QStringLiteral("%%BoundingBox: 0 0 %1 %2")
            .arg(2 * m_form->widgetResult->width())
            .arg(2 * m_form->widgetResult->height()));
    QCOMPARE(lines[2], QString("0.3 setlinewidth"));
    // The plots' titles follow in the given order.
    const QString text = lines.join('\n');
    const int result = text.indexOf(m_form->comboBoxResult->currentText());
    const int impulse = text.indexOf(m_form->comboBoxImpulse->currentText());
    // indexOf() gives -1 for a missing title. The first condition rules that out for the result
    // title, and the second then rules it out for the impulse title too.
    QVERIFY(result > 0 && impulse > result);
    QCOMPARE(m_form->widgetImpulse->GetPlotRect(), m_form->widgetImpulse->rect());
}

void TestViewerExport::headroom()
{
    // The path may be empty for a preview, because the two files go to the temporary folder under
    // fixed names. Their size is that of a preview of a single plot.
    QVERIFY(m_viewer->ExportHeadroomPlotImage(QString(), 0, true, ZYN_EXPORT_SCREEN_DPI, true));
    QCOMPARE(QImage(tempFile("HeadRoomPreview.png")).size(), QSize(560, 290));
    QCOMPARE(QImage(tempFile("HeadRoomPreviewNoWatermark.png")).size(), QSize(560, 290));

    const QString png = m_dir->filePath("headroom.png");
    QVERIFY(m_viewer->ExportHeadroomPlotImage(png, 0, false, ZYN_EXPORT_150_DPI, false));
    const QImage image(png);
    QCOMPARE(image.size(), QSize(1189, 674));
    // 150 dots per inch come to 5905.5 dots per metre, which is cut to 5905 and not rounded up.
    QCOMPARE(image.dotsPerMeterX(), 5905);

    const QString pdf = m_dir->filePath("headroom.pdf");
    QVERIFY(m_viewer->ExportHeadroomPlotImage(pdf, 4, false, ZYN_EXPORT_SCREEN_DPI, false));
    QVERIFY(ZynPdfPages::IsCompletePdf(pdf));

    const QString eps = m_dir->filePath("headroom.eps");
    // PostScript is accepted for the four plots above but refused for the headroom plot, and the
    // refusal must not leave an empty file behind.
    QVERIFY(!m_viewer->ExportHeadroomPlotImage(eps, 2, false, ZYN_EXPORT_SCREEN_DPI, false));
    QVERIFY(!QFileInfo::exists(eps));
}

void TestViewerExport::refusedAndFailed()
{
    // An unknown format writes nothing.
    const QString svg = m_dir->filePath("plots.svg");
    QVERIFY(!m_viewer->ExportPlotImages(svg, { 1 }, 5, false, ZYN_EXPORT_SCREEN_DPI, false));
    QVERIFY(!QFileInfo::exists(svg));
    // No file name: nothing to print to.
    QVERIFY(!m_viewer->ExportPlotImages(QString(), { 1 }, 4, false, ZYN_EXPORT_SCREEN_DPI, false));
    QVERIFY(!m_viewer->ExportPlotImages(QString(), { 1 }, 2, false, ZYN_EXPORT_SCREEN_DPI, false));

    // The parent directory does not exist, so the file cannot be opened; the failure has to come
    // back through the return value.
    const QString missing = m_dir->filePath("missing/plots.png");
    QVERIFY(!m_viewer->ExportPlotImages(missing, { 1 }, 0, false, ZYN_EXPORT_SCREEN_DPI, false));
    QVERIFY(!m_viewer->ExportHeadroomPlotImage(missing, 0, false, ZYN_EXPORT_SCREEN_DPI, false));
    // A full disk cuts the file short.
    if (QFileInfo::exists("/dev/full")) {
        // On Linux this device can be opened, but writes to it fail for lack of space. Success
        // therefore must not be concluded from opening the file alone; errors while writing have
        // to reach the result too.
        QVERIFY(!m_viewer->ExportPlotImages("/dev/full", { 1, 2 }, 4, false, ZYN_EXPORT_SCREEN_DPI, false));
        QVERIFY(!m_viewer->ExportPlotImages("/dev/full", { 1, 2 }, 2, false, ZYN_EXPORT_SCREEN_DPI, false));
        QVERIFY(!m_viewer->ExportHeadroomPlotImage("/dev/full", 4, false, ZYN_EXPORT_SCREEN_DPI, false));
    }
}

// The viewer is a widget, so the test needs the QApplication that this macro creates before it
// runs the slots.
QTEST_MAIN(TestViewerExport)
#include "tst_viewer_export.moc"
