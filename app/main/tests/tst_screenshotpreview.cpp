// The screenshot preview: what Save emits (name, path, type, contents,
// resolution), the warning for a blank name, restoring the views, the
// resolution list by format, the previews read from the temporary folder,
// the keys of the two fields and the folder chooser.

#include "common/ZynUISettings.h"
#include "main/ZynFileChooser.h"
#include "main/ZynScreenShotPreview.h"
#include "model/project/ZynProjectManager.h"
#include "tests/support/ScriptedMessageHandler.h"
#include "view3d/windows/ZynCanvasWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// One captured SaveScreenshot emission. init() fills it from a braced list, so the members must
// keep the signal's parameter order. The defaults differ from what saveEmits expects (type -1,
// palette false, watermark true), so a value that never arrives fails a comparison instead of
// passing by luck.
struct Emitted
{
    QString path;
    int type = -1;
    int contents = -1;
    bool palette = false;
    QString name;
    bool watermark = true;
    int resolution = -1;
};

// A canvas without windows, installed while it lives: the test sets its layout.
class LayoutCanvas : public ZynCanvasWindows
{
public:
    // The instance is global and not owned: it is set here and cleared by the destructor. The
    // canvas therefore has to be created before the preview that uses it and destroyed after it.
    LayoutCanvas() { SetInstanceForTesting(this); }
    ~LayoutCanvas() override { SetInstanceForTesting(nullptr); }
};

} // namespace

// Drives a real preview dialog through its widgets and records what comes out. init() builds a
// message handler, a canvas, a project and a preview for each test, then wires the SaveScreenshot
// signal into m_emitted and the restore hook into m_restores. The tests set fields by object name,
// press Save, Cancel or keys, and compare those two records with the messages and the labels.
// Pictures reach the preview through files that writePreview() puts in the temporary folder before
// the dialog is shown. cleanup() takes everything down in reverse order.
class TestScreenShotPreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void blankNameWarnsAndEmitsNothing();
    void saveEmits_data();
    void saveEmits();
    void contentsByTitleAndKind();
    void unknownFormatOnlyRestores();
    void resolutionListFollowsTheFormat();
    void closingHidesAndTheNextShowResets();
    void fourViewportPreviewsFit();
    void onlyListedPlotsShow();
    void returnSavesAndTabCycles();
    void folderChooser();
    void dragEndsOnHighlight();

private:
    // Looks a widget up by its object name, so renaming one in the dialog breaks the tests. A miss
    // ends the whole program through qFatal, which is why callers use the result without a null
    // check.
    template <typename T> T* child(const char* name) const
    {
        T* widget = m_preview->findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }
    // The file name must be the base plus "NoWatermark.png", the name the preview reads:
    // "MVTopLeft" becomes MVTopLeftNoWatermark.png. Write the files before showing the preview.
    void writePreview(const QString& base, const QSize& size) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(m_tempDir + QLatin1Char('/') + base + QStringLiteral("NoWatermark.png")));
    }
    void showPreview()
    {
        m_preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    }
    // Goes through the button like a user, so a disabled Save would ignore the click and nothing
    // would be emitted.
    void save(const QString& name)
    {
        child<QLineEdit>("screenShotName")->setText(name);
        QTest::mouseClick(child<QPushButton>("saveBtn"), Qt::LeftButton);
    }

    std::unique_ptr<ScriptedMessageHandler> m_messages;
    std::unique_ptr<LayoutCanvas> m_canvas;
    // Declared after the handler and the canvas, so it is also destroyed before them if the
    // members go down without cleanup().
    std::unique_ptr<ZynScreenShotPreview> m_preview;
    QList<Emitted> m_emitted;
    // Counts calls of the restore hook that init() installs. Tests read it to tell a refused save
    // (0) from a finished one (1).
    int m_restores = 0;
    QString m_tempDir;
    QString m_folder;
};

void TestScreenShotPreview::initTestCase()
{
    QVERIFY(ZynUISettings::GetInstance());
    m_tempDir = ZynUISettings::GetInstance()->getAppTempDir();
    QVERIFY(!m_tempDir.isEmpty());
    QVERIFY(QDir().mkpath(m_tempDir));
    // Only a path to compare with: the emission is recorded, not carried out, so no picture is
    // written there.
    m_folder = QDir::tempPath() + QStringLiteral("/shots");
}

// QtTest calls this before each test function and each data row, so every row of saveEmits starts
// with a fresh dialog and empty records.
void TestScreenShotPreview::init()
{
    m_messages = std::make_unique<ScriptedMessageHandler>();
    m_canvas = std::make_unique<LayoutCanvas>();
    QVERIFY(ZynProjectManager::GetInstance()->CreateProject(QString()) >= 0);
    m_preview = std::make_unique<ZynScreenShotPreview>();
    m_preview->SetRestoreViewsForTesting([this] { ++m_restores; });
    // Enum arguments are stored as int, so the tests compare plain numbers. The list follows the
    // member order of Emitted.
    connect(m_preview.get(), &ZynScreenShotPreview::SaveScreenshot, this,
        [this](const QString& path, ZYN_IMAGE_TYPES type, ZynScreenShotContents contents, bool palette,
            const QString& name, bool watermark, ZynExportResolution resolution) {
            m_emitted.append({ path, type, contents, palette, name, watermark, resolution });
        });
    // The title selects what Save reports as contents: under this one saveEmits expects 0, while
    // the measurement title makes the measurement kind decide.
    m_preview->setWindowTitle(QString::fromLatin1(ZynScreenShotPreview::ModelViewTitle));
    // Adding to an empty combo box selects its first entry, so PNG is the format unless a test
    // picks another; folderChooser relies on that for "x.png". BMP is listed for
    // unknownFormatOnlyRestores.
    child<QComboBox>("exportFileTypeCMB")->addItems({ "PNG", "JPG", "EPS", "PDF", "SVG", "BMP" });
    child<QComboBox>("resolutionCMB")->addItems({ "72 dpi", "150 dpi", "300 dpi", "600 dpi" });
    m_preview->SetDefaultDirectory(m_folder);
    // Cleared last, so nothing recorded during the setup counts towards a test.
    m_emitted.clear();
    m_restores = 0;
}

void TestScreenShotPreview::cleanup()
{
    // The preview goes first, while the canvas and the message handler it may use still exist.
    m_preview.reset();
    // folderChooser installs a handler that refers to its own local variables. It must not outlive
    // that test.
    ZynFileChooser::SetHandlerForTesting({});
    ZynProjectManager::GetInstance()->CloseAllProjects(false);
    m_canvas.reset();
    m_messages.reset();
}

void TestScreenShotPreview::blankNameWarnsAndEmitsNothing()
{
    showPreview();
    // Three spaces rather than an empty text: the name has to be trimmed before it is tested for
    // blank.
    save(QStringLiteral("   "));
    QVERIFY(m_emitted.isEmpty());
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QCOMPARE(m_messages->messages[0].type, ZYN_MESSAGE_WARNING);
    QCOMPARE(m_messages->messages[0].text, QStringLiteral("Please enter the screenshot name"));
    QCOMPARE(m_messages->messages[0].title, QStringLiteral("Export image error"));
    QCOMPARE(m_messages->messages[0].timeout, -1);
    QVERIFY(m_preview->isVisible());
    // A refused save stops before the views are restored, and the dialog stays open for another
    // try.
    QCOMPARE(m_restores, 0);
}

// For JPG and PNG the expected resolution follows the position in the list: "150 dpi" gives 1 and
// "300 dpi" gives 2. PDF, SVG and EPS give 4 whatever is selected; the pdf row picks "600 dpi", at
// position 3, to show that the list is ignored.
void TestScreenShotPreview::saveEmits_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("expectedResolution");
    QTest::newRow("jpg") << "JPG"
                         << "150 dpi"
                         << "jpg" << 1 << 1;
    QTest::newRow("png 300") << "PNG"
                             << "300 dpi"
                             << "png" << 0 << 2;
    QTest::newRow("pdf") << "PDF"
                         << "600 dpi"
                         << "pdf" << 4 << 4;
    QTest::newRow("svg") << "SVG"
                         << "72 dpi"
                         << "svg" << 5 << 4;
    QTest::newRow("eps") << "EPS"
                         << "72 dpi"
                         << "eps" << 2 << 4;
}

void TestScreenShotPreview::saveEmits()
{
    QFETCH(QString, format);
    QFETCH(QString, resolution);
    QFETCH(QString, extension);
    QFETCH(int, type);
    QFETCH(int, expectedResolution);
    showPreview();
    child<QComboBox>("exportFileTypeCMB")->setCurrentText(format);
    child<QComboBox>("resolutionCMB")->setCurrentText(resolution);
    // The blanks on both sides must vanish from the name and the path alike: "  shot  " as JPG
    // gives "shot" and "/shot.jpg" below m_folder.
    save(QStringLiteral("  shot  "));
    QCOMPARE(m_emitted.size(), 1);
    const Emitted& emitted = m_emitted.first();
    QCOMPARE(emitted.path, m_folder + QStringLiteral("/shot.") + extension);
    QCOMPARE(emitted.name, QStringLiteral("shot"));
    QCOMPARE(emitted.type, type);
    QCOMPARE(emitted.resolution, expectedResolution);
    QCOMPARE(emitted.contents, 0);
    QVERIFY(emitted.palette);
    QVERIFY(!emitted.watermark);
    QCOMPARE(m_restores, 1);
}

void TestScreenShotPreview::contentsByTitleAndKind()
{
    m_preview->setWindowTitle(QString::fromLatin1(ZynScreenShotPreview::MeasurementViewTitle));
    // Pairs of measurement kind and expected contents. The three results differ, so if a pass
    // emitted nothing, last() would still hold the previous pass's value and the comparison would
    // fail.
    const int kinds[3][2] = { { 0, 1 }, { 1, 2 }, { 5, 0 } };
    for (const auto& kind : kinds) {
        m_preview->SetMeasurementKind(kind[0]);
        showPreview();
        child<QCheckBox>("exportPressureMapCHB")->setChecked(false);
        save(QStringLiteral("plots"));
        QCOMPARE(m_emitted.last().contents, kind[1]);
        QVERIFY(!m_emitted.last().palette);
    }
}

// A format in the list that Save does not handle emits nothing, but unlike a blank name it still
// restores the views once.
void TestScreenShotPreview::unknownFormatOnlyRestores()
{
    showPreview();
    child<QComboBox>("exportFileTypeCMB")->setCurrentText(QStringLiteral("BMP"));
    save(QStringLiteral("shot"));
    QVERIFY(m_emitted.isEmpty());
    QCOMPARE(m_restores, 1);
}

void TestScreenShotPreview::resolutionListFollowsTheFormat()
{
    showPreview();
    auto* formats = child<QComboBox>("exportFileTypeCMB");
    // PNG is already current after init(), so this line changes nothing. The real switches are the
    // one to PDF and the one back, which must bring both the list and its label back.
    formats->setCurrentText(QStringLiteral("PNG"));
    QVERIFY(!child<QComboBox>("resolutionCMB")->isHidden());
    formats->setCurrentText(QStringLiteral("PDF"));
    QVERIFY(child<QComboBox>("resolutionCMB")->isHidden());
    QVERIFY(child<QLabel>("resolutionTypeLabel")->isHidden());
    formats->setCurrentText(QStringLiteral("PNG"));
    QVERIFY(!child<QComboBox>("resolutionCMB")->isHidden());
    QVERIFY(!child<QLabel>("resolutionTypeLabel")->isHidden());
}

void TestScreenShotPreview::closingHidesAndTheNextShowResets()
{
    showPreview();
    QVERIFY(m_preview->windowModality() == Qt::ApplicationModal);
    child<QLineEdit>("screenShotName")->setText(QStringLiteral("left over"));
    // Disabled by hand so that the check after the next show proves the show enables it again.
    child<QPushButton>("saveBtn")->setEnabled(false);
    // close() returns false because the dialog refuses the close event, yet it must hide itself
    // and restore the views.
    QVERIFY(!m_preview->close());
    QVERIFY(!m_preview->isVisible());
    QCOMPARE(m_restores, 1);
    showPreview();
    QVERIFY(child<QLineEdit>("screenShotName")->text().isEmpty());
    QVERIFY(child<QPushButton>("saveBtn")->isEnabled());
    QCOMPARE(child<QLineEdit>("screenShotPathTB")->text(), m_folder);

    // Cancel restores and hides too.
    QTest::mouseClick(child<QPushButton>("cancelBtn"), Qt::LeftButton);
    QVERIFY(!m_preview->isVisible());
    // The count was 1 after close(), so the second show and the single Cancel click together add
    // two restores.
    QCOMPARE(m_restores, 3);

    // An unsaved project's "." shows the user data folder.
    ZynScreenShotPreview fresh;
    fresh.SetDefaultDirectory(QStringLiteral("."));
    fresh.show();
    QCOMPARE(fresh.findChild<QLineEdit*>("screenShotPathTB")->text(),
        ZynUISettings::GetInstance()->GetUserDataDirectory());
}

void TestScreenShotPreview::fourViewportPreviewsFit()
{
    for (const char* base : { "MVTopLeft", "MVTopRight", "MVBottomLeft" })
        writePreview(QString::fromLatin1(base), QSize(800, 300));
    // The temporary folder may hold this file from an earlier run; it has to go for label 4 to
    // meet a missing picture.
    QFile::remove(m_tempDir + QStringLiteral("/MVBottomRightNoWatermark.png"));
    // The layout and the viewport list are set before the show, so that the dialog finds both when
    // it fills the labels.
    m_canvas->ApplyViewportLayout(true);
    m_preview->SetViewports({ 1, 2, 3, 4 });
    showPreview();
    for (const char* name : { "previewLabel_1", "previewLabel_2", "previewLabel_3" }) {
        const QPixmap pixmap = child<QLabel>(name)->pixmap(Qt::ReturnByValue);
        QVERIFY2(!pixmap.isNull(), name);
        QVERIFY(pixmap.width() <= 270 && pixmap.height() <= 150);
        // An 800 x 300 picture in a 270 x 150 box is limited by its width: the factor is 270/800 =
        // 0.3375, which gives 270 wide and about 101 high.
        QCOMPARE(pixmap.width(), 270);
        QVERIFY(child<QLabel>(name)->isVisible());
    }
    // A missing file shows as an empty picture.
    QVERIFY(child<QLabel>("previewLabel_4")->pixmap(Qt::ReturnByValue).isNull());

    // One viewport: the page-size picture, up to 750 x 250, in label 1 alone.
    m_preview->hide();
    m_canvas->ApplyViewportLayout(false);
    writePreview(QStringLiteral("ModelSpaceDINA4Size"), QSize(1000, 1000));
    m_preview->SetViewports({ 1 });
    // Page size 2 goes with the ModelSpaceDINA4Size picture written above.
    m_preview->SetPageSize(2);
    showPreview();
    // Here the height is the limit: 1000 x 1000 into 750 x 250 scales by 0.25 to 250 x 250.
    QCOMPARE(child<QLabel>("previewLabel_1")->pixmap(Qt::ReturnByValue).size(), QSize(250, 250));
    QVERIFY(child<QLabel>("previewLabel_2")->isHidden());
}

void TestScreenShotPreview::onlyListedPlotsShow()
{
    // All four pictures exist, so a hidden label can only come from the plot list and not from a
    // missing file.
    for (const char* base :
        { "ResultFilePreview", "RoomProcessorPreview", "PhaseFilePreview", "ImpulseFilePreview" })
        writePreview(QString::fromLatin1(base), QSize(400, 200));
    m_preview->setWindowTitle(QString::fromLatin1(ZynScreenShotPreview::MeasurementViewTitle));
    m_preview->SetMeasurementKind(0);
    m_preview->SetPlotList({ 3 });
    showPreview();
    QVERIFY(child<QLabel>("previewLabel_3")->isVisible());
    for (const char* name : { "previewLabel_1", "previewLabel_2", "previewLabel_4" })
        QVERIFY2(child<QLabel>(name)->isHidden(), name);
    // Measurement pictures stay unscaled.
    QCOMPARE(child<QLabel>("previewLabel_3")->pixmap(Qt::ReturnByValue).size(), QSize(400, 200));
}

void TestScreenShotPreview::returnSavesAndTabCycles()
{
    showPreview();
    // QApplication::focusWidget() is null unless a window of the program is active, so the focus
    // checks below depend on this wait.
    QApplication::setActiveWindow(m_preview.get());
    QVERIFY(QTest::qWaitForWindowActive(m_preview.get()));
    auto* name = child<QLineEdit>("screenShotName");
    auto* folder = child<QLineEdit>("screenShotPathTB");
    name->setText(QStringLiteral("keyed"));
    QTest::keyClick(name, Qt::Key_Return);
    QCOMPARE(m_emitted.size(), 1);
    QCOMPARE(m_emitted.first().name, QStringLiteral("keyed"));
    // Key_Enter with the keypad modifier is the keypad's key, Key_Return the main one. The name is
    // still "keyed" from the first save, so this second save is not refused as blank.
    QTest::keyClick(folder, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(m_emitted.size(), 2);

    // Tab moves only between the two fields: from name to folder and from folder back to name.
    name->setFocus();
    QCOMPARE(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), folder);
    QTest::keyClick(folder, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), name);
}

void TestScreenShotPreview::folderChooser()
{
    ZynFileChooser::Request asked;
    QString answer = QStringLiteral("/chosen/folder");
    // Both locals are captured by reference, so changing `answer` later alters what the next click
    // on Browse gets.
    ZynFileChooser::SetHandlerForTesting([&](const ZynFileChooser::Request& request) {
        asked = request;
        return answer;
    });
    showPreview();
    QTest::mouseClick(child<QPushButton>("browseBtn"), Qt::LeftButton);
    QVERIFY(asked.mode == ZynFileChooser::Mode::Directory);
    QCOMPARE(asked.caption, QStringLiteral("Export image"));
    QCOMPARE(asked.folder, m_folder);
    QCOMPARE(child<QLineEdit>("screenShotPathTB")->text(), answer);
    // An empty answer stands for a cancelled chooser. The request must start at the folder now in
    // the field, and the field must keep it.
    answer.clear();
    QTest::mouseClick(child<QPushButton>("browseBtn"), Qt::LeftButton);
    QCOMPARE(asked.folder, QStringLiteral("/chosen/folder"));
    QCOMPARE(child<QLineEdit>("screenShotPathTB")->text(), QStringLiteral("/chosen/folder"));
    save(QStringLiteral("x"));
    QCOMPARE(m_emitted.last().path, QStringLiteral("/chosen/folder/x.png"));
}

void TestScreenShotPreview::dragEndsOnHighlight()
{
    showPreview();
    // The global position is worked out at each send, so it follows the window once that has
    // moved, as a real pointer position would.
    auto mouse = [this](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, m_preview->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_preview.get(), &event);
    };
    m_preview->move(100, 100);
    const QPoint start = m_preview->pos();
    mouse(QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
    mouse(QEvent::MouseMove, QPoint(30, 40), Qt::LeftButton);
    // With the window at (100, 100), the press at (10, 10) and the move to (30, 40) differ by (20,
    // 30), and the window moves by just that.
    QCOMPARE(m_preview->pos(), start + QPoint(20, 30));
    emit child<QComboBox>("resolutionCMB")->highlighted(QStringLiteral("150 dpi"));
    // The event still reports the left button as held, so it is the highlighted signal that must
    // have ended the drag.
    mouse(QEvent::MouseMove, QPoint(60, 60), Qt::LeftButton);
    QCOMPARE(m_preview->pos(), start + QPoint(20, 30));
}

QTEST_MAIN(TestScreenShotPreview)
#include "tst_screenshotpreview.moc"
