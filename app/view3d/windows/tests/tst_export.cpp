// Image export of the model-space views under Xvfb with small windows: the
// paper frame, raster scaling, vector and PDF output and the viewport page.
#include "common/ZynCommonUtils.h"
#include "common/ZynLogWriter.h"
#include "common/ZynMachineKey.h"
#include "common/ZynUISettings.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectManager.h"
#include "model/project/ZynProjectSettings.h"
#include "tests/support/ProjectTestFakes.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynBorderWidget.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynImageExport.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkBorderRepresentation.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkProperty2D.h>
#include <vtkRenderWindow.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMainWindow>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Checks the picture files that a view writes and the sizes behind them. For each test and data
// row, init opens a small window with a fresh project and a temporary folder, and cleanup takes
// them down again. Most tests export through save, which forwards to SaveImage on window 0, and
// then judge the files found in that folder. The tests of the paper frame and of the page tiles
// check the numbers those exports depend on. The accessors look up the canvas and project on each
// call, so they follow the project that init has just created.
class TestExport : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tileLayout_data();
    void tileLayout();
    void exportFrame();
    void pngOnPaperAndScaled();
    void nothingWritten();
    void pdfLeavesNoPicture();
    void vectorFormats();
    void viewportPage();

private:
    ZynCanvasWindows* canvas() const { return ZynCanvasWindows::Instance(); }
    ZynProject* project() const { return ZynProjectManager::GetInstance()->GetActiveProject(); }
    ZynModelSpaceView* view() const { return ZynCanvasWindows::ViewOf(canvas(), 0); }
    // Size in pixels as the render window reports it, the measure the exported images are compared
    // with. GetSize returns a pointer into the render window, so the two numbers are copied at
    // once.
    QSize windowSize() const
    {
        const int* size = view()->renderWindow()->GetSize();
        return QSize(size[0], size[1]);
    }
    QString path(const QString& name) const { return m_folder->filePath(name); }
    // The defaults give a landscape export at 72 dpi without paper, so a test names just the
    // arguments it is about.
    void save(const QString& file, int format, ZynExportResolution resolution = ZYN_EXPORT_72_DPI,
        int paper = ZYN_PAPER_NONE, bool portrait = false)
    {
        view()->SaveImage(file, format, false, false, QString(), false, paper, resolution, portrait);
    }

    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestExport::initTestCase()
{
    ZynMachineKey::setKeyForTesting("export-test");
    QVERIFY(ZynUISettings::GetInstance());
    ZynLogWriter::GetWriter()->Init();
}

// Runs before every data row as well as every plain test. The axis limits belong to a singleton
// that outlives a test, so they are set again here.
void TestExport::init()
{
    ZynModelViewAxisLimits::GetInstance()->SetLimits(-100, 100, -100, 100, -100, 100);
    m_messages = std::make_unique<FakeMessageHandler>();
    m_folder = std::make_unique<QTemporaryDir>();
    // Small windows: the x 4 and x 6 captures stay cheap under llvmpipe.
    OpenCanvasWindow(QSize(220, 200));
    QCOMPARE(ZynProjectManager::GetInstance()->CreateProject(QString()), int(ZynProjectManager::Created));
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    canvas()->SetActiveProject(project());
    // An exposed main window does not yet mean that the layout has given the view its final size.
    // The tests read windowSize() first and derive their expected numbers from it, so this waits
    // for a usable height.
    QTRY_VERIFY(windowSize().height() > 60);
}

// The window is closed while the project it was given still exists, and the message handler stays
// alive until the projects are closed. Resetting m_folder deletes the folder with everything
// exported into it.
void TestExport::cleanup()
{
    CloseCanvasWindow();
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_messages.reset();
    m_folder.reset();
}

void TestExport::tileLayout_data()
{
    QTest::addColumn<int>("views");
    QTest::addColumn<bool>("frameOn");
    QTest::addColumn<QSize>("tile");
    QTest::addColumn<QVector<QPoint>>("positions");
    QTest::addColumn<bool>("keepAspect");
    QTest::newRow("1") << 1 << false << QSize(1169, 654) << QVector<QPoint> { { 10, 10 } } << false;
    // The tiles share a 1169 x 654 area that starts at 10, 10, with gaps of 20 between them. Two
    // rows give (654 - 20) / 2 = 317, and the second row starts at 10 + 317 + 20 = 347.
    QTest::newRow("2") << 2 << false << QSize(1169, 317) << QVector<QPoint> { { 10, 10 }, { 10, 347 } }
                       << true;
    // Here the division leaves a rest that is dropped: (654 - 40) / 3 = 204.67 becomes 204, so the
    // rows start 224 apart at 10, 234 and 458.
    QTest::newRow("3") << 3 << false << QSize(1169, 204)
                       << QVector<QPoint> { { 10, 10 }, { 10, 234 }, { 10, 458 } } << true;
    // Row by row, left to right. The columns are (1169 - 20) / 2 = 574 wide, so the second one
    // starts at 10 + 574 + 20 = 604.
    const QVector<QPoint> four { { 10, 10 }, { 604, 10 }, { 10, 347 }, { 604, 347 } };
    QTest::newRow("4") << 4 << false << QSize(574, 317) << four << false;
    // The frame changes neither tile size nor positions. It just turns keepAspect on for one and
    // four views, where it is otherwise off.
    QTest::newRow("4 frame") << 4 << true << QSize(574, 317) << four << true;
    QTest::newRow("1 frame") << 1 << true << QSize(1169, 654) << QVector<QPoint> { { 10, 10 } } << true;
}

void TestExport::tileLayout()
{
    QFETCH(int, views);
    QFETCH(bool, frameOn);
    const ZynExportTiles tiles = ZynImageExport::TileLayout(views, frameOn);
    QTEST(tiles.tile, "tile");
    QTEST(tiles.positions, "positions");
    QTEST(tiles.keepAspect, "keepAspect");
}

void TestExport::exportFrame()
{
    const QSize window = windowSize();
    const int dpi = view()->renderWindow()->GetDPI();
    // Built from the same conversion and dpi as the window under test, so that any rounding in it
    // affects both sides of the comparison alike. The value is near 0.707, short side over long
    // side.
    const double r
        = ZynCommonUtils::MillimeterToPixel(210, dpi) / ZynCommonUtils::MillimeterToPixel(297, dpi);
    int w = -1;
    int h = -1;
    // 7 is not a known paper here, and both sizes must come out as -1 instead of some default
    // paper.
    view()->GetExportFrameSize(w, h, 7, false);
    QCOMPARE(QSize(w, h), QSize(-1, -1));
    view()->GetExportFrameSize(w, h, ZYN_PAPER_A4, true);
    // Portrait fills the window height less 10 pixels and takes the width from the ratio: a height
    // of 180 gives a width of about 127. Landscape divides by the ratio instead, about 254 for the
    // same height.
    QCOMPARE(h, window.height() - 10);
    QCOMPARE(w, int(h * r));
    view()->GetExportFrameSize(w, h, ZYN_PAPER_A4, false);
    QCOMPARE(w, int(h / r));

    // Centred, black on the light background, white on the dark one.
    project()->GetSettings()->backgroundMode = false;
    view()->ShowExportFrame(true, true, ZYN_PAPER_A4);
    QVERIFY(view()->IsExportFrameShown());
    // Fetched once and read again after the later ShowExportFrame calls, so the frame has to keep
    // the same representation when it is shown anew.
    vtkBorderRepresentation* border = view()->GetExportFrame()->GetBorderRepresentation();
    view()->GetExportFrameSize(w, h, ZYN_PAPER_A4, true);
    const double* corner = border->GetPositionCoordinate()->GetValue();
    QCOMPARE(int(corner[0]), (window.width() - w) / 2);
    QCOMPARE(int(corner[1]), (window.height() - h) / 2);
    QCOMPARE(border->GetBorderColor()[0], 0.0);
    project()->GetSettings()->backgroundMode = true;
    // The background mode is a plain field whose change notifies nobody. The frame is shown again
    // so that it picks its colour from the new value.
    view()->ShowExportFrame(true, true, ZYN_PAPER_A4);
    QCOMPARE(border->GetBorderColor()[0], 1.0);
    view()->ShowExportFrame(false, true, ZYN_PAPER_A4);
    QVERIFY(!view()->IsExportFrameShown());
}

void TestExport::pngOnPaperAndScaled()
{
    const QSize window = windowSize();
    // x 4 without paper.
    save(path("big.png"), ZYN_IMAGE_PNG, ZYN_EXPORT_300_DPI, ZYN_PAPER_A4);
    // Although A4 is passed, the frame has not been shown yet, and the result follows the window:
    // a view of 200 x 150 would give 800 x 600.
    QCOMPARE(QImage(path("big.png")).size(), window * 4);

    // A4 landscape with the frame on: the paper's pixel size, long side horizontal.
    project()->GetSettings()->exportOverlayLines = true;
    view()->ShowExportFrame(true, false, ZYN_PAPER_A4);
    save(path("a4.png"), ZYN_IMAGE_PNG, ZYN_EXPORT_72_DPI, ZYN_PAPER_A4, false);
    const int dpi = view()->renderWindow()->GetDPI();
    const int longSide = int(ZynCommonUtils::MillimeterToPixel(297, dpi));
    const int shortSide = int(ZynCommonUtils::MillimeterToPixel(210, dpi));
    const QSize a4 = QImage(path("a4.png")).size();
    // Both sides are cut to whole pixels, so one of them may be a pixel off when it follows from
    // the other. Either side may be the exact one, but the long side has to be horizontal.
    QVERIFY2((a4.width() == longSide && qAbs(a4.height() - shortSide) <= 1)
            || (a4.height() == shortSide && qAbs(a4.width() - longSide) <= 1),
        qPrintable(QStringLiteral("%1 x %2").arg(a4.width()).arg(a4.height())));
    // The window and the frame are back.
    QCOMPARE(windowSize(), window);
    QVERIFY(view()->IsExportFrameShown());

    save(path("a4.jpg"), ZYN_IMAGE_JPEG, ZYN_EXPORT_72_DPI, ZYN_PAPER_A4, true);
    const QSize portrait = QImage(path("a4.jpg")).size();
    QVERIFY(portrait.height() > portrait.width());
}

void TestExport::nothingWritten()
{
    // An empty path would name files relative to the working folder.
    const QString before = QDir::currentPath();
    // Makes the temporary folder the working folder, so that a file written under a relative name
    // would show up in the listing below.
    QVERIFY(QDir::setCurrent(m_folder->path()));
    // The opposite case to the loop: a usable path, but no format to write.
    save(path("none.png"), ZYN_IMAGE_NONE);
    for (int format : { ZYN_IMAGE_PNG, ZYN_IMAGE_JPEG, ZYN_IMAGE_EPS, ZYN_IMAGE_PDF, ZYN_IMAGE_SVG })
        save(QString(), format);
    view()->ExportViewImages(
        QString(), { 1 }, ZYN_IMAGE_PNG, 0, 0, false, false, ZYN_EXPORT_72_DPI, 0, false);
    // Restored before the comparison, because a failing QCOMPARE leaves the function at once and
    // the process would stay in a folder that cleanup deletes.
    QDir::setCurrent(before);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestExport::pdfLeavesNoPicture()
{
    // The name has no extension, and the PDF must appear under exactly that name.
    save(path("plan"), ZYN_IMAGE_PDF);
    QVERIFY(QFile::exists(path("plan")));
    QFile plan(path("plan"));
    QVERIFY(plan.open(QIODevice::ReadOnly));
    QVERIFY(plan.read(5).startsWith("%PDF"));

    // The folder name contains the extension too, and the file has it in capitals. A picture name
    // derived from the wrong part of the path would end up in either folder, so both are searched.
    QVERIFY(QDir(m_folder->path()).mkdir("a.pdf"));
    save(path("a.pdf/b.PDF"), ZYN_IMAGE_PDF);
    QVERIFY(QFile::exists(path("a.pdf/b.PDF")));
    const QStringList pictures { "*.png", "*.PNG" };
    QCOMPARE(QDir(m_folder->path()).entryList(pictures, QDir::Files), QStringList());
    QCOMPARE(QDir(path("a.pdf")).entryList(pictures, QDir::Files), QStringList());
    // The listings above cover files alone. This also catches a folder called a.png.
    QVERIFY(!QFile::exists(path("a.png")));
}

void TestExport::vectorFormats()
{
    save(path("view.eps"), ZYN_IMAGE_EPS);
    QFile eps(path("view.eps"));
    QVERIFY(eps.open(QIODevice::ReadOnly));
    QVERIFY(eps.read(4) == "%!PS");
    save(path("view.svg"), ZYN_IMAGE_SVG);
    QFile svg(path("view.svg"));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    // An SVG file may begin with an XML declaration, so the tag is searched for in the whole text
    // instead of at the start.
    QVERIFY(svg.readAll().contains("<svg"));
    // The legend's normal look is back.
    ZynScalarBarActor* legend = view()->GetScalarBar();
    // Read after both exports, since any look the legend takes on for a vector file must not stay
    // on screen.
    QVERIFY(legend->GetDrawBackground());
    QVERIFY(!legend->GetDrawFrame());
    QCOMPARE(legend->GetBackgroundProperty()->GetOpacity(), 0.7);
}

void TestExport::viewportPage()
{
    canvas()->GetViewportPanel()->SetViewportLayout(ZYN_VIEWPORT(4));
    for (int i = 0; i < 4; ++i) {
        ZynModelSpaceView* window = ZynCanvasWindows::ViewOf(canvas(), i);
        QTRY_VERIFY(window->isVisible());
        // A visible widget may not have its OpenGL context yet. QTRY_VERIFY keeps the event loop
        // running until each render window can draw, which the capture of all four views needs.
        QTRY_VERIFY(
            vtkGenericOpenGLRenderWindow::SafeDownCast(window->renderWindow())->GetReadyForRendering());
    }
    // Views are numbered from 1 in this list, while ViewOf counts from 0.
    view()->ExportViewImages(
        path("page.png"), { 1, 2, 3, 4 }, ZYN_IMAGE_PNG, 0, 0, false, false, ZYN_EXPORT_72_DPI, 0, false);
    const QImage page(path("page.png"));
    // The tile area plus a margin of 10 on each side: 1169 + 20 by 654 + 20.
    QCOMPARE(page.size(), QSize(1189, 674));
    // The background shows between the tiles.
    QCOMPARE(page.pixelColor(595, 5), QColor("#555555"));
    // Pictures made for the single tiles must not remain beside the page.
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList({ "page.png" }));
}

int main(int argc, char** argv)
{
    // The surface format and context sharing have to be set before the application object exists.
    // QTEST_MAIN would construct that object first, hence the handwritten main.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_export.moc"
