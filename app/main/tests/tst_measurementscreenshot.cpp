// The screenshot of the measurement view from the main window: the preview
// of the shown plot cells and the saved composite, and a picture the viewer
// cannot write leaving no file.
#include "common/ZynUISettings.h"
#include "dialogs/processors/plot/ZynPlot.h"
#include "main/ZynScreenShotPreview.h"
#include "main/tests/MainWindowFixture.h"
#include "measurement/windows/ZynMeasurementViewer.h"
#include "model/measurement/ZynMeasurementViewerData.h"
// With the preview's header in one unit: the image types have one definition.
#include "ui_ZynMeasurementViewer.h"
#include "view3d/windows/ZynImageExport.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

// Drives a real main window through its own actions and judges the result from outside, by widget
// state, image files on disk and recorded message texts. A fresh window is built for each test
// over a recording message handler, and afterwards the window goes before the handler does. The
// entry point is written out because the OpenGL settings must be in place before the application
// object exists.
class TestMeasurementScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void maximisedCellPreviewAndSave();
    void unwrittenPictureLeavesNoFile();
    void wheelZoomInTheWindow();

private:
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Declared after m_messages, so destroying the test object also drops the window before the
    // handler.
    std::unique_ptr<ZynHomePage> m_window;
};

void TestMeasurementScreenshot::initTestCase()
{
    StartMainWindowTestLog();
}

void TestMeasurementScreenshot::init()
{
    StartMainWindowTest(m_messages);
    m_window = std::make_unique<ZynHomePage>();
    // A failure here makes QtTest skip the test function, so the tests use the window and its
    // viewer without checking them again.
    QVERIFY(ShowMainWindow(*m_window));
    QVERIFY(m_window->GetMeasurementViewer());
}

void TestMeasurementScreenshot::cleanup()
{
    m_window.reset();
    EndMainWindowTest(m_messages);
}

void TestMeasurementScreenshot::maximisedCellPreviewAndSave()
{
    ZynMeasurementViewer* viewer = m_window->GetMeasurementViewer();
    viewer->GetForm()->pushButtonMaxPhase->click();
    auto* action = m_window->findChild<QAction*>("actionMV_Screenshot");
    QVERIFY(action);
    action->trigger();

    ZynScreenShotPreview* preview = m_window->GetScreenShotPreview();
    // Retries while events are processed, so the preview may also appear later than the trigger.
    QTRY_VERIFY(preview->isVisible());
    // Maximising the phase plot leaves one cell on show, viewport 3, so of the four labels below
    // only previewLabel_3 may be visible.
    QCOMPARE(preview->GetViewports(), QList<int> { 3 });
    for (int i = 1; i <= 4; ++i) {
        auto* label = preview->findChild<QLabel*>(QStringLiteral("previewLabel_%1").arg(i));
        QVERIFY(label);
        QCOMPARE(label->isVisibleTo(preview), i == 3);
    }
    const QString folder = ZynUISettings::GetInstance()->getAppTempDir();
    // A missing or unreadable file gives a null QImage of size 0 x 0, so comparing the size also
    // proves that the file was written.
    QCOMPARE(QImage(folder + "/PhaseFilePreview.png").size(), QSize(560, 290));
    QCOMPARE(QImage(folder + "/PhaseFilePreviewNoWatermark.png").size(), QSize(560, 290));

    QTemporaryDir target;
    const QString path = target.filePath("plots.png");
    // The signal is emitted by the test in place of a user's confirmation. The file is read on the
    // next line, so the save has to finish within the emit.
    emit preview->SaveScreenshot(
        path, ZYN_IMAGE_PNG, ZYN_SCREENSHOT_MEASUREMENT_PLOTS, false, "plots", true, ZYN_EXPORT_SCREEN_DPI);
    QCOMPARE(QImage(path).size(), QSize(1189, 674));
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS), QStringList { "Screenshot Saved" });
    // Hidden files are listed too, so a leftover working file with a dot name would fail the test.
    QCOMPARE(QDir(target.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "plots.png" });
}

void TestMeasurementScreenshot::unwrittenPictureLeavesNoFile()
{
    // The headroom plot has no PostScript form: the viewer writes nothing.
    QTemporaryDir target;
    const QString path = target.filePath("headroom.eps");
    // Goes straight to the window's export, without the preview, and must report no success
    // either.
    m_window->ExportScreenshot(path, ZYN_IMAGE_EPS, ZYN_SCREENSHOT_HEADROOM_PLOT, false, "headroom");
    QVERIFY(QDir(target.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    QVERIFY(MessageTexts(*m_messages, ZYN_MESSAGE_SUCCESS).isEmpty());
}

void TestMeasurementScreenshot::wheelZoomInTheWindow()
{
    ZynMeasurementViewer* viewer = m_window->GetMeasurementViewer();
    // Window shortcuts need the active window.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_4, Qt::ControlModifier);
    QTRY_VERIFY(viewer->isVisible());
    Ui_ZynMeasurementViewer* form = viewer->GetForm();
    QTest::mouseClick(form->checkBoxDynamicZoom, Qt::LeftButton);
    QVERIFY(form->checkBoxDynamicZoom->isChecked());
    ZynPlot* plot = form->widgetResult;
    const ZynPlotAxis* bottom = plot->GetAxis(PLOT_AXIS_BOTTOM);
    const ZynPlotAxis* left = plot->GetAxis(PLOT_AXIS_LEFT);
    // A copy of the value, because left keeps pointing at the axis whose maximum changes with the
    // zoom.
    const float top = left->maximum;
    const QPointF centre(plot->width() / 2.0, plot->height() / 2.0);
    auto turn = [&] {
        // An angle delta of 120 is one notch of a common wheel, 15 degrees in eighths of a degree.
        // sendEvent returns after the plot has handled it, so the axes can be read at once.
        QWheelEvent wheel(centre, plot->mapToGlobal(centre.toPoint()), QPoint(), QPoint(0, 120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(plot, &wheel);
    };
    // A new project: the frequency axis zooms at once, the level axis from
    // the second turn after the drawing.
    turn();
    // Both ends must have moved inwards, while the level axis still has its old top after this
    // first turn.
    QVERIFY(bottom->minimum > 12.f && bottom->maximum < 20159.f);
    QCOMPARE(left->maximum, top);
    turn();
    QVERIFY(left->maximum < top);
}

int main(int argc, char** argv)
{
    // The default surface format and context sharing are taken up when the application and its
    // first contexts are created, so both calls stand before QApplication.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestMeasurementScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_measurementscreenshot.moc"
