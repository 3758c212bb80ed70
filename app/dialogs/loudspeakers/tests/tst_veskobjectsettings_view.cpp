// The column settings panel under a display with the canvas manager: the
// object-settings preview view lands in the panel, the preview copy with its
// beams is built once per UpdatePreview and never enters the project.
#include "VeskSettingsFixture.h"

#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActor.h>
#include <vtkActorCollection.h>
#include <vtkCamera.h>
#include <vtkNew.h>
#include <vtkPolyData.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

bool Shows(ZynModelSpaceView* view, vtkActor* actor)
{
    return view && actor && view->GetRenderer()->GetActors()->IsItemPresent(actor);
}

int ActorCount(ZynModelSpaceView* view)
{
    return view->GetRenderer()->GetActors()->GetNumberOfItems();
}

} // namespace

class TestVeskObjectSettingsView : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewCopy();
    void previewTakenByAnotherPanel();

private:
    std::unique_ptr<VeskSettingsFixture> f;
};

void TestVeskObjectSettingsView::initTestCase()
{
    UseProgramLocale();
    QVERIFY(PrepareVeskServices());
}

void TestVeskObjectSettingsView::init()
{
    OpenCanvasWindow(QSize(1200, 800));
    f = std::make_unique<VeskSettingsFixture>();
    ZynCanvasManager::GetInstance()->SetActiveProject(f->project());
    QVERIFY(f->array);
    QVERIFY(QTest::qWaitForWindowExposed(f->panel.get()));
}

void TestVeskObjectSettingsView::cleanup()
{
    f.reset();
    CloseCanvasWindow();
}

void TestVeskObjectSettingsView::previewCopy()
{
    ZynVESKLSObjectSettings* panel = f->panel.get();
    // The system's own column processor, whose beams the copy draws.
    QVERIFY(f->project()->AddSignalProcessor("VESK 32", "Col 1"));
    const int objects = f->project()->GetLayerManager()->GetCurrentLayer()->GetObjectCount();
    panel->updateObjectSettings("Col 1");
    ZynModelSpaceView* view = panel->GetPreviewView();
    QVERIFY(view);
    QCOMPARE(view, ZynCanvasWindows::Instance()->GetPreview("PreviewForObjectSettings"));
    auto* column = panel->findChild<QVBoxLayout*>("verticalLayout_10");
    QVERIFY(column && column->indexOf(view) >= 0);

    ZynSystemObject* copy = panel->GetPreviewCopy();
    QVERIFY(copy);
    QVERIFY(copy != f->object);
    QVERIFY(copy->IsPreview());
    QVERIFY(copy->IsVeskLoudSpeaker());
    QCOMPARE(copy->GetLoudSpeakerArray()->GetAnchor()->GetName(), QString("Preview"));
    QVERIFY(!copy->GetActorList(0).isEmpty());
    QVERIFY(Shows(view, copy->GetActorList(0).first()));
    QCOMPARE(f->project()->GetLayerManager()->GetCurrentLayer()->GetObjectCount(), objects);
    const int shown = ActorCount(view);

    // Two builds in a row leave one copy's actors.
    panel->UpdatePreview();
    panel->UpdatePreview();
    ZynSystemObject* second = panel->GetPreviewCopy();
    QCOMPARE(ActorCount(view), shown);
    QVERIFY(Shows(view, second->GetActorList(0).first()));

    // Cleared: the copy stays, its actors leave; the next build is fresh.
    panel->ClearPreview();
    QCOMPARE(panel->GetPreviewCopy(), second);
    QVERIFY(!Shows(view, second->GetActorList(0).first()));
    QVERIFY(ActorCount(view) < shown);
    panel->UpdatePreview();
    QCOMPARE(ActorCount(view), shown);
    QVERIFY(Shows(view, panel->GetPreviewCopy()->GetActorList(0).first()));

    // The beams are recomputed on the copy in place.
    ZynSystemObject* current = panel->GetPreviewCopy();
    QVERIFY(current->GetBeamDisplayData(0)->GetNumberOfPoints() > 0);
    current->ResetBeamDisplay();
    QCOMPARE(current->GetBeamDisplayData(0)->GetNumberOfPoints(), vtkIdType(0));
    panel->UpdateBeamLines();
    QCOMPARE(panel->GetPreviewCopy(), current);
    QVERIFY(current->GetBeamDisplayData(0)->GetNumberOfPoints() > 0);
}

// Another panel docks the shared view and draws into it: the column panel's
// later express edits, preview builds and beam updates leave it alone.
void TestVeskObjectSettingsView::previewTakenByAnotherPanel()
{
    ZynVESKLSObjectSettings* panel = f->panel.get();
    panel->updateObjectSettings("Col 1");
    ZynModelSpaceView* view = panel->GetPreviewView();
    QVERIFY(view && panel->GetPreviewCopy());

    QWidget other;
    auto* layout = new QVBoxLayout(&other);
    layout->addWidget(view);
    other.show();
    // Hands the view back before `other` dies, should a check fail first.
    struct Undock
    {
        QPointer<ZynModelSpaceView> view;
        QWidget* from;
        ~Undock()
        {
            if (view && from->isAncestorOf(view))
                view->setParent(nullptr);
        }
    } undock { view, &other };
    QVERIFY(!panel->isAncestorOf(view));
    view->GetRenderer()->RemoveAllViewProps();
    vtkNew<vtkActor> foreign;
    view->GetRenderer()->AddActor(foreign);
    double position[3];
    view->GetRenderer()->GetActiveCamera()->SetPosition(7.0, 8.0, 9.0);

    f->anchor()->SetCenterLine(!f->anchor()->IsCenterLine());
    panel->onExpressSettingsChanged(f->array, false, true);
    panel->UpdatePreview();
    panel->ResetPreviewCamera();
    panel->UpdateBeamLines();
    QVERIFY(Shows(view, foreign));
    QCOMPARE(ActorCount(view), 1);
    view->GetRenderer()->GetActiveCamera()->GetPosition(position);
    QCOMPARE(position[0], 7.0);
    QCOMPARE(position[2], 9.0);

    // Docked again by the refresh, the panel draws its copy once more.
    panel->updateObjectSettings("Col 1");
    QVERIFY(panel->isAncestorOf(view));
    QVERIFY(!Shows(view, foreign));
    QVERIFY(Shows(view, panel->GetPreviewCopy()->GetActorList(0).first()));
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestVeskObjectSettingsView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_veskobjectsettings_view.moc"
