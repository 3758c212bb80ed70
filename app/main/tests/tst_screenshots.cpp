// The main window's screenshot export: overwrite questions, the in-use
// probe, replacing the target only with a written picture, and a real vector
// export of the model view.
#include "main/ZynScreenShotPreview.h"
#include "main/tests/MainWindowFixture.h"
// With the preview's header in one unit: the image types have one definition.
#include "view3d/windows/ZynImageExport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

namespace {

// Every entry of a folder, hidden ones included.
QStringList entries(const QString& folder)
{
    // Hidden entries are included so that a temporary file left beside the target shows up even
    // under a dot name. Sorting by name lets the tests compare whole lists.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each test builds a main window and calls its screenshot export on a path in a temporary folder,
// then checks the file, the messages and what else lies in the folder. All but the last replace
// the renderer through renderWith(), which writes known bytes and notes the path it was given.
// Answers to the overwrite question are scripted in m_messages before the call. The renderer is
// static to ZynHomePage, so cleanup() has to remove it.
class TestScreenshots : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void savedThenUpdated();
    void declinedWritesNothing();
    void directoryIsInUse();
    void rendererWritingNothingKeepsTheFile();
    void compressedOutputTakesTheChosenName();
    void vectorExportOfTheModelView();

private:
    // Renders `content` into the path it is given (nothing for an empty one).
    void renderWith(const QByteArray& content, bool compressed = false);
    QStringList successTexts() const;

    std::unique_ptr<FakeMessageHandler> m_messages;
    // The paths handed to the renderer, in order. An empty list proves that the export stopped
    // before rendering.
    QStringList m_rendered;
};

void TestScreenshots::initTestCase()
{
    StartMainWindowTestLog();
}

void TestScreenshots::init()
{
    StartMainWindowTest(m_messages);
    m_rendered.clear();
}

void TestScreenshots::cleanup()
{
    // The installed renderer captures this object and stays set across windows. Clearing it also
    // lets vectorExportOfTheModelView run the real one.
    ZynHomePage::SetScreenshotRenderer(nullptr);
    EndMainWindowTest(m_messages);
}

void TestScreenshots::renderWith(const QByteArray& content, bool compressed)
{
    ZynHomePage::SetScreenshotRenderer(
        [this, content, compressed](const QString& path, ZYN_IMAGE_TYPES, ZynScreenShotContents) {
            // Noted before the content is looked at, so a renderer that writes nothing still
            // counts as called.
            m_rendered << path;
            if (!content.isEmpty())
                writeFile(compressed ? path + ".gz" : path, content);
        });
}

QStringList TestScreenshots::successTexts() const
{
    return MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS);
}

void TestScreenshots::savedThenUpdated()
{
    ZynHomePage window;
    QTemporaryDir folder;
    const QString path = folder.filePath("hall.png");
    renderWith("first");
    // The target does not exist yet, so no question comes up and no answer is scripted. The
    // message says "Saved"; replacing the file later says "Updated".
    window.ExportScreenshot(path, ZYN_IMAGE_PNG, ZYN_SCREENSHOT_MODEL_VIEW, true, "hall");
    QCOMPARE(readFile(path), QByteArray("first"));
    QCOMPARE(successTexts(), QStringList { "Screenshot Saved" });
    // A file that starts as a temporary one can be readable by its owner alone. The finished
    // picture must be readable by others, both when new and when replaced.
    QVERIFY(QFile::permissions(path) & QFile::ReadOther);
    // Rendered beside the target under a name with the same extension.
    QCOMPARE(QFileInfo(m_rendered.value(0)).absolutePath(), QFileInfo(path).absolutePath());
    QVERIFY(m_rendered.value(0).endsWith(".png"));
    QVERIFY(m_rendered.value(0) != path);

    // Cleared so that front() below is the overwrite question and the success texts hold only the
    // second export.
    m_messages->messages.clear();
    m_messages->answers = { ZYN_RESPONSE_YES };
    renderWith("second");
    window.ExportScreenshot(path, ZYN_IMAGE_PNG, ZYN_SCREENSHOT_MODEL_VIEW, true, "hall");
    QCOMPARE(m_messages->messages.front().type, ZYN_MESSAGE_QUESTION);
    QCOMPARE(m_messages->messages.front().text,
        QString(" File hall already exists. Do you want to overwrite it ?"));
    QCOMPARE(readFile(path), QByteArray("second"));
    QVERIFY(QFile::permissions(path) & QFile::ReadOther);
    QCOMPARE(successTexts(), QStringList { "Screenshot Updated" });
    // Two exports have run, and neither may leave its intermediate file behind.
    QCOMPARE(entries(folder.path()), QStringList { "hall.png" });

    // The preview's Save reaches the export.
    m_messages->messages.clear();
    renderWith("from the preview");
    const QString other = folder.filePath("stage.png");
    // Emitting the signal directly tests the window's connection to it without going through the
    // dialog's fields.
    emit window.GetScreenShotPreview()->SaveScreenshot(
        other, ZYN_IMAGE_PNG, ZYN_SCREENSHOT_MODEL_VIEW, true, "stage", false, ZYN_EXPORT_SCREEN_DPI);
    QCOMPARE(readFile(other), QByteArray("from the preview"));
    QCOMPARE(successTexts(), QStringList { "Screenshot Saved" });
}

void TestScreenshots::declinedWritesNothing()
{
    ZynHomePage window;
    window.GetScreenShotPreview()->show();
    QTemporaryDir folder;
    const QString path = folder.filePath("hall.jpg");
    QVERIFY(writeFile(path, "kept"));
    renderWith("new");
    // No answer is scripted, so the handler's standing reply applies, and the export takes it as a
    // refusal. The question is the only message, and the dialog stays open.
    window.ExportScreenshot(path, ZYN_IMAGE_JPEG, ZYN_SCREENSHOT_MODEL_VIEW, true, "hall");
    QCOMPARE(readFile(path), QByteArray("kept"));
    QVERIFY(m_rendered.isEmpty());
    QCOMPARE(m_messages->messages.size(), size_t(1));
    QVERIFY(window.GetScreenShotPreview()->isVisible());
}

void TestScreenshots::directoryIsInUse()
{
    ZynHomePage window;
    window.GetScreenShotPreview()->show();
    QTemporaryDir folder;
    const QString path = folder.filePath("hall.png");
    // A directory at the target path exists but cannot be opened for writing as a file, so it
    // triggers the in-use error without a second program holding a file.
    QVERIFY(QDir().mkpath(path));
    m_messages->answers = { ZYN_RESPONSE_YES };
    renderWith("new");
    window.ExportScreenshot(path, ZYN_IMAGE_PNG, ZYN_SCREENSHOT_MODEL_VIEW, true, "hall");
    // The probe runs after the user's yes but before rendering: the messages are the question and
    // then the error, and no picture is produced.
    QVERIFY(m_rendered.isEmpty());
    QCOMPARE(m_messages->messages.size(), size_t(2));
    QCOMPARE(m_messages->messages[1].type, ZYN_MESSAGE_ERROR);
    QCOMPARE(m_messages->messages[1].text, QString(" File hall is in use. Unable to overwrite it"));
    QVERIFY(window.GetScreenShotPreview()->isVisible());
    QVERIFY(QFileInfo(path).isDir());
}

void TestScreenshots::rendererWritingNothingKeepsTheFile()
{
    ZynHomePage window;
    window.GetScreenShotPreview()->show();
    QTemporaryDir folder;
    const QString path = folder.filePath("plots.png");
    QVERIFY(writeFile(path, "old picture"));
    m_messages->answers = { ZYN_RESPONSE_YES };
    // Empty content makes the renderer run without writing a file. The old picture must survive
    // even though the overwrite was confirmed.
    renderWith(QByteArray());
    window.ExportScreenshot(path, ZYN_IMAGE_PNG, ZYN_SCREENSHOT_MEASUREMENT_PLOTS, true, "plots");
    QCOMPARE(m_rendered.size(), 1);
    QCOMPARE(readFile(path), QByteArray("old picture"));
    QVERIFY(successTexts().isEmpty());
    QCOMPARE(entries(folder.path()), QStringList { "plots.png" });
    // The dialog closes all the same.
    QVERIFY(!window.GetScreenShotPreview()->isVisible());
}

void TestScreenshots::compressedOutputTakesTheChosenName()
{
    ZynHomePage window;
    QTemporaryDir folder;
    const QString path = folder.filePath("view.eps");
    // A stale compressed file of the target's name is not taken for the export.
    QVERIFY(writeFile(path + ".gz", "stale"));
    renderWith("%!PS fresh", true);
    window.ExportScreenshot(path, ZYN_IMAGE_EPS, ZYN_SCREENSHOT_MODEL_VIEW, false, "view");
    // The bytes arrive as the renderer wrote them to its ".gz" file: the export gives that file
    // the chosen name and does not unpack it.
    QCOMPARE(readFile(path), QByteArray("%!PS fresh"));
    QCOMPARE(readFile(path + ".gz"), QByteArray("stale"));
    QCOMPARE(successTexts(), QStringList { "Screenshot Saved" });
    QCOMPARE(entries(folder.path()), QStringList({ "view.eps", "view.eps.gz" }));
}

void TestScreenshots::vectorExportOfTheModelView()
{
    ZynHomePage window;
    // The real renderer draws here, so the window is shown first.
    QVERIFY(ShowMainWindow(window));
    QTemporaryDir folder;
    const QString path = folder.filePath("model.eps");
    window.ExportScreenshot(path, ZYN_IMAGE_EPS, ZYN_SCREENSHOT_MODEL_VIEW, false, "model");
    QCOMPARE(entries(folder.path()), QStringList { "model.eps" });
    // The real EPS must be plain text under the chosen name; a compressed file would not begin
    // with this mark.
    QVERIFY(readFile(path).startsWith("%!PS"));
    QCOMPARE(successTexts(), QStringList { "Screenshot Saved" });
}

int main(int argc, char** argv)
{
    // The default surface format and context sharing have to be set before the QApplication is
    // constructed, so this program has its own main() instead of QTEST_MAIN.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestScreenshots test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screenshots.moc"
