// The beam preview under a display with the canvas manager: a column
// loudspeaker placed through its insert page is copied into the beam-control
// preview view once per build; a name without a column loudspeaker and a
// deleted loudspeaker leave the preview alone.
#include "dialogs/loudspeakers/insert/tests/VeskPageFixture.h"
#include "dialogs/processors/ZynBeamPreview.h"
#include "main/tests/LogReader.h"

#include "common/ZynLogWriter.h"
#include "common/ZynUISettings.h"
#include "dialogs/loudspeakers/insert/ZynInsertPreviewSupport.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QApplication>
#include <QMainWindow>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkCamera.h>
#include <vtkProp.h>
#include <vtkPropCollection.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

// Counts the props in the view's renderer. The tests take this number before and after a call: a
// rise means a copy was left behind, a fall means one was removed.
int PropCount(ZynModelSpaceView* view)
{
    return view->GetRenderer()->GetViewProps()->GetNumberOfItems();
}

// Looks up each prop of the system in the view's renderer and stops at the first one missing. A
// system without props gives false, so an empty copy cannot pass as a shown one.
bool ShowsAll(ZynModelSpaceView* view, ZynSystemObject* system)
{
    const QList<vtkProp*> props = ZynInsertPreviewSupport::SystemProps(system);
    for (vtkProp* prop : props) {
        if (!view->GetRenderer()->GetViewProps()->IsItemPresent(prop))
            return false;
    }
    return !props.isEmpty();
}

// Copies the active camera's three coordinates into a vector, so that a position taken before a
// call can be compared as a whole with the one after it.
QVector<double> CameraPosition(ZynModelSpaceView* view)
{
    double position[3];
    view->GetRenderer()->GetActiveCamera()->GetPosition(position);
    return { position[0], position[1], position[2] };
}

} // namespace

// Each test starts from init(), which opens a canvas window, places the column "Col 1" through the
// insert page and builds a new ZynBeamPreview. The tests then change the project's loudspeaker or
// the name passed to CreatePreview() and check the preview's copy, its prop count, its source and
// the camera.
class TestBeamPreview : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createTwiceShowsOneCopy();
    void unknownNameLeavesThePreview();
    void deletedLoudspeakerLeavesThePreview();

private:
    std::unique_ptr<VeskPageFixture> m_page;
    std::unique_ptr<ZynBeamPreview> m_preview;
    // Borrowed from the page fixture and assigned anew by init(). It must be dropped when a test
    // deletes the loudspeaker.
    ZynSystemLoudSpeakerArray* m_array = nullptr;
};

void TestBeamPreview::initTestCase()
{
    UseProgramLocale();
    QVERIFY(PrepareVeskServices());
    // createTwiceShowsOneCopy() and unknownNameLeavesThePreview() count log lines, so debug
    // logging is switched on before the log writer starts.
    ZynUISettings::GetInstance()->SetEnableDebugLogs(true);
    ZynLogWriter::GetWriter()->Init();
}

void TestBeamPreview::init()
{
    OpenCanvasWindow(QSize(1200, 800));
    m_main->show();
    m_page = std::make_unique<VeskPageFixture>();
    // The project becomes the active one of the canvas manager before the page places anything in
    // it.
    ZynCanvasManager::GetInstance()->SetActiveProject(m_page->project());
    m_page->host.name = QStringLiteral("Col 1");
    m_page->page->SetReferencePosition(1.0, 2.0, 3.0);
    m_page->page->onApply();
    // Found under the name given to the page's host above, so both strings must stay the same.
    m_array = m_page->columns().value(QStringLiteral("Col 1"));
    QVERIFY(m_array && m_array->GetSystemObject());
    // A processor named after the loudspeaker is added unless applying the page has already
    // brought one.
    if (!m_page->project()->GetSignalProcessor("Col 1"))
        QVERIFY(m_page->project()->AddSignalProcessor("VESK 32", "Col 1"));
    m_preview = std::make_unique<ZynBeamPreview>();
}

// Releases in the reverse order of init(): the preview first, then the page with its project, and
// the canvas window last.
void TestBeamPreview::cleanup()
{
    m_preview.reset();
    m_page.reset();
    CloseCanvasWindow();
}

void TestBeamPreview::createTwiceShowsOneCopy()
{
    const LogReader log;
    m_preview->CreatePreview("Col 1");
    ZynModelSpaceView* view = m_preview->GetPreviewView();
    QVERIFY(view);
    QCOMPARE(view, ZynCanvasWindows::Instance()->GetPreview("PreviewForBeamControl"));
    QVERIFY(view->isVisible());
    ZynSystemObject* first = m_preview->GetPreviewObject();
    // The preview has to hold an object of its own. If it held the project's loudspeaker, the
    // placement check at the end would pass without any copying.
    QVERIFY(first && first != m_array->GetSystemObject());
    QVERIFY(first->IsVeskLoudSpeaker());
    QVERIFY(ShowsAll(view, first));
    // The prop count with one copy in the view is the baseline for the second build.
    const int shown = PropCount(view);
    QVERIFY(log.Lines().filter("Begin -> CreatePreview").size() == 1);
    QVERIFY(log.Lines().filter("End   <- ApplyZoomToExtent").size() == 1);

    m_preview->CreatePreview("Col 1");
    ZynSystemObject* second = m_preview->GetPreviewObject();
    QVERIFY(second);
    // Had the first copy stayed, the count would be higher by that copy's props. The object is
    // fetched again above because a second build may replace the first one.
    QCOMPARE(PropCount(view), shown);
    QVERIFY(ShowsAll(view, second));

    // The copy follows the loudspeaker's placement.
    m_array->GetAnchor()->SetZ(6.5);
    // The move to 6.5 is made on the project's loudspeaker, and the copy is read after this call
    // has carried it over.
    m_preview->UpdatePreviewModel();
    QCOMPARE(second->GetLoudSpeakerArray()->GetAnchor()->GetZ(), 6.5);
}

void TestBeamPreview::unknownNameLeavesThePreview()
{
    m_preview->CreatePreview("Col 1");
    ZynModelSpaceView* view = m_preview->GetPreviewView();
    ZynSystemObject* copy = m_preview->GetPreviewObject();
    QVERIFY(view && copy);
    const int shown = PropCount(view);

    const LogReader log;
    m_preview->CreatePreview("No such column");
    QCOMPARE(log.Lines().filter("currentVESKLs is NULL").size(), 1);
    QCOMPARE(m_preview->GetPreviewObject(), copy);
    QCOMPARE(PropCount(view), shown);
    // The failed lookup clears the source although the old copy stays in the view. The calls below
    // therefore run with a copy but no source.
    QVERIFY(!m_preview->GetCurrentSource());

    // A known camera position away from the fitted one, so that a zoom which still took effect
    // would show as a change.
    view->GetRenderer()->GetActiveCamera()->SetPosition(40.0, 40.0, 40.0);
    const QVector<double> camera = CameraPosition(view);
    m_preview->ApplyZoomToExtent();
    QCOMPARE(CameraPosition(view), camera);
    const double z = copy->GetLoudSpeakerArray()->GetAnchor()->GetZ();
    // Moving the original by 4.0 from the copy's own height makes the two differ, so a copy that
    // still followed would read z + 4.0 instead of z.
    m_array->GetAnchor()->SetZ(z + 4.0);
    m_preview->UpdatePreviewModel();
    QCOMPARE(copy->GetLoudSpeakerArray()->GetAnchor()->GetZ(), z);
}

void TestBeamPreview::deletedLoudspeakerLeavesThePreview()
{
    m_preview->CreatePreview("Col 1");
    ZynModelSpaceView* view = m_preview->GetPreviewView();
    ZynSystemObject* copy = m_preview->GetPreviewObject();
    QVERIFY(view && copy && m_preview->GetCurrentSource());
    // The beam lines are hidden first, so that a later request to show them would be visible as a
    // change if it reached the copy.
    copy->SetBeamLineVisibility(false);
    // Reads false when the copy has no beam line actors, so the comparison at the end also holds
    // for an empty list.
    const bool beamsShown
        = !copy->GetBeamLineActors(0).isEmpty() && copy->GetBeamLineActors(0).first()->GetVisibility();

    QVERIFY(m_page->project()->DeleteObject(m_array->GetSystemObject(), false, false));
    m_array = nullptr;
    // The source is gone as soon as the loudspeaker is deleted, without another CreatePreview()
    // call, while the copy is still used below.
    QVERIFY(!m_preview->GetCurrentSource());
    view->GetRenderer()->GetActiveCamera()->SetPosition(40.0, 40.0, 40.0);
    const QVector<double> camera = CameraPosition(view);
    m_preview->ApplyZoomToExtent();
    // Without a source, this request and the ones around it must change neither the camera nor the
    // copy's beam lines.
    m_preview->SetBeamLineVisibility(true);
    m_preview->SetCenterLineVisibility(true);
    m_preview->UpdatePreviewModel();
    QCOMPARE(CameraPosition(view), camera);
    QCOMPARE(!copy->GetBeamLineActors(0).isEmpty() && copy->GetBeamLineActors(0).first()->GetVisibility(),
        beamsShown);
}

int main(int argc, char** argv)
{
    // Qt takes the default surface format and the context sharing attribute into account when the
    // application object is built, so both are set before QApplication. QTEST_MAIN would build the
    // application first.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestBeamPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_beampreview.moc"
