// The ground-stacked insert page with the canvas manager's insert preview
// view under an X display: building the preview once, the side views, a
// refused preview on a locked layer, removing the preview from two pages,
// switching the reference point, and the page inside the real insert dialog.
#include "GroundStackedFixture.h"

#include "dialogs/loudspeakers/insert/ZynGroundStackedLSInsert.h"
#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "main/ZynApplicationSetup.h"
#include "model/project/ZynLayerDescription.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynSystemLoudSpeakerAnchor.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynDoubleSpinBox.h"

#include "tests/support/NearCompare.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSurfaceFormat>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkCamera.h>
#include <vtkPropCollection.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <cfloat>
#include <cmath>
#include <memory>

namespace {
ZynSystemObject* PreviewObject(ZynProject* project)
{
    return dynamic_cast<ZynSystemObject*>(project->GetPreviewObject(ZynProject::GroundStackedPreview));
}

// Camera direction about the vertical axis, in degrees.
double CameraAngle(vtkRenderer* renderer)
{
    vtkCamera* camera = renderer->GetActiveCamera();
    const double* position = camera->GetPosition();
    const double* focal = camera->GetFocalPoint();
    return std::atan2(position[1] - focal[1], position[0] - focal[0]) * 180.0 / M_PI;
}

bool SameBounds(const double a[6], const double b[6])
{
    for (int i = 0; i < 6; ++i) {
        if (std::abs(a[i] - b[i]) > 1e-6)
            return false;
    }
    return true;
}
} // namespace

class TestGroundStackedPreview : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void previewBuiltOnceAndSideViews();
    void lockedLayerRefusesUntilUnlocked();
    void removedOnceFromTwoPages();
    void referencePointFrontToRear();
    void previewFollowsTheChosenLayer();
    void pageInTheInsertDialog();

private:
    ZynProject* project() const { return m_project->project(); }
    ZynModelSpaceView* view() const
    {
        return ZynCanvasWindows::Instance()->GetPreview("PreviewForObjectInsert");
    }
    ZynGroundStackedLSInsert* makePage(FakeInsertHost& host)
    {
        host.Fill(project(), QStringLiteral("Stack"));
        auto* page = new ZynGroundStackedLSInsert(&host);
        page->hide();
        host.layout()->addWidget(page->GetInsertWidget());
        host.resize(1000, 700);
        host.show();
        return page;
    }
    // A widget of the page's form, which now lives in the host.
    template <class T> static T* child(ZynGroundStackedLSInsert* page, const char* name)
    {
        return page->GetInsertWidget()->findChild<T*>(QLatin1String(name));
    }

    std::unique_ptr<PanelProject> m_project;
};

void TestGroundStackedPreview::initTestCase()
{
    QVERIFY(PrepareGroundStackServices());
}

void TestGroundStackedPreview::init()
{
    OpenCanvasWindow();
    m_project = std::make_unique<PanelProject>();
    ZynCanvasManager::GetInstance()->SetActiveProject(project());
}

void TestGroundStackedPreview::cleanup()
{
    m_project.reset();
    CloseCanvasWindow();
}

// The first ShowPreview builds the preview system and draws it; a second
// only re-attaches. The side views look along the toe angle plus or minus 90.
void TestGroundStackedPreview::previewBuiltOnceAndSideViews()
{
    FakeInsertHost host;
    ZynGroundStackedLSInsert* page = makePage(host);
    page->ShowPreview();
    ZynSystemObject* preview = PreviewObject(project());
    QVERIFY(preview);
    QVERIFY(preview->IsPreview());
    QCOMPARE(preview->GetLoudSpeakerArray()->GetAnchor()->GetName(), QString("GROUND_PREVIEW"));
    QCOMPARE(int(preview->GetLoudSpeakerArray()->GetElements().size()), 6);
    QVERIFY(view());
    QVERIFY(page->GetInsertWidget()->isAncestorOf(view()));
    vtkRenderer* renderer = view()->GetRenderer();
    QVERIFY(!preview->GetActorList(0).isEmpty());
    QVERIFY(renderer->GetViewProps()->IsItemPresent(preview->GetActorList(0).first()));
    QVERIFY(renderer->GetViewProps()->IsItemPresent(preview->GetCenterLineActors().first()));

    page->ShowPreview();
    QCOMPARE(PreviewObject(project()), preview);
    QVERIFY(renderer->GetViewProps()->IsItemPresent(preview->GetActorList(0).first()));

    child<ZynDoubleSpinBox>(page, "toeAngle")->setValue(30.0);
    child<QPushButton>(page, "leftSideView")->click();
    TARVEK_COMPARE_NEAR(CameraAngle(renderer), 120.0, 1e-6);
    child<QPushButton>(page, "rightSideView")->click();
    TARVEK_COMPARE_NEAR(CameraAngle(renderer), -60.0, 1e-6);
    page->ResetPreviewCamera();
}

// A locked layer refuses the preview; once it is unlocked, the next page
// switch builds it.
void TestGroundStackedPreview::lockedLayerRefusesUntilUnlocked()
{
    FakeInsertHost host;
    ZynGroundStackedLSInsert* page = makePage(host);
    ZynLayer* layer = project()->GetLayerManager()->GetCurrentLayer();
    layer->SetLocked(true);
    page->ShowPreview();
    QVERIFY(!PreviewObject(project()));
    QVERIFY(m_project->messages.texts().contains("Objects cannot be inserted in Locked layer"));

    layer->SetLocked(false);
    page->ShowPreview();
    QVERIFY(PreviewObject(project()));
}

// Every page of the dialog is asked in turn: the first finds the object and
// removes it, the second finds none. The page's own record outlives the
// preview's copy.
void TestGroundStackedPreview::removedOnceFromTwoPages()
{
    FakeInsertHost firstHost;
    FakeInsertHost secondHost;
    ZynGroundStackedLSInsert* first = makePage(firstHost);
    ZynGroundStackedLSInsert* second = makePage(secondHost);
    first->ShowPreview();
    ZynSystemObject* preview = PreviewObject(project());
    QVERIFY(preview);
    vtkActor* body = preview->GetActorList(0).first();
    QVERIFY(view()->GetRenderer()->GetViewProps()->IsItemPresent(body));

    first->RemovePreviewObject();
    QVERIFY(!PreviewObject(project()));
    QVERIFY(!view()->GetRenderer()->GetViewProps()->IsItemPresent(body));
    second->RemovePreviewObject();
    QVERIFY(!PreviewObject(project()));

    // previewArray is still the page's: a re-attach finds no object, a reset frees it.
    first->ShowPreview();
    QVERIFY(!PreviewObject(project()));
    first->DeletePreviewObject();
    first->ShowPreview();
    QVERIFY(PreviewObject(project()));
    first->RemovePreviewObject();
}

// Front to rear: the fields show the rear-centre-bottom corner of the same,
// unmoved stack without any field signal; clicking the active point again
// changes nothing.
void TestGroundStackedPreview::referencePointFrontToRear()
{
    FakeInsertHost host;
    ZynGroundStackedLSInsert* page = makePage(host);
    page->ShowPreview();
    ZynSystemObject* preview = PreviewObject(project());
    QVERIFY(preview);
    const ZynSystemLoudSpeakerAnchor* anchor = preview->GetLoudSpeakerArray()->GetAnchor();
    QCOMPARE(anchor->GetAnchorPoint(), 5);
    double before[6] = { DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX };
    preview->ExpandBounds(before);

    auto* x = child<ZynDoubleSpinBox>(page, "xRefPos");
    auto* y = child<ZynDoubleSpinBox>(page, "yRefPos");
    auto* z = child<ZynDoubleSpinBox>(page, "zRefPos");
    const auto signal = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    QSignalSpy xSpy(x, signal);
    QSignalSpy ySpy(y, signal);
    QSignalSpy zSpy(z, signal);

    child<QRadioButton>(page, "rearRefPt")->click();
    QCOMPARE(anchor->GetAnchorPoint(), 11);
    double after[6] = { DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX, DBL_MAX, -DBL_MAX };
    preview->ExpandBounds(after);
    QVERIFY(SameBounds(before, after));
    QVERIFY(std::abs(anchor->GetX()) > 0.1); // the corner moved behind the front
    QCOMPARE(x->value(), x->valueFromText(x->textFromValue(anchor->GetX())));
    QCOMPARE(y->value(), y->valueFromText(y->textFromValue(anchor->GetY())));
    QCOMPARE(z->value(), z->valueFromText(z->textFromValue(anchor->GetZ())));
    QCOMPARE(xSpy.count() + ySpy.count() + zSpy.count(), 0);

    const double shownX = x->value();
    child<QRadioButton>(page, "rearRefPt")->click();
    QCOMPARE(anchor->GetAnchorPoint(), 11);
    QCOMPARE(x->value(), shownX);
    page->RemovePreviewObject();
}

// The dialog's layer choice moves the preview onto that layer and paints
// its layer-coloured actors.
void TestGroundStackedPreview::previewFollowsTheChosenLayer()
{
    FakeInsertHost host;
    ZynGroundStackedLSInsert* page = makePage(host);
    page->ShowPreview();
    ZynSystemObject* preview = PreviewObject(project());
    QVERIFY(preview);

    ZynLayerDescription description;
    description.name = "Stage";
    description.colour[0] = 0.25;
    description.colour[1] = 0.5;
    description.colour[2] = 0.75;
    description.hasColour = true;
    ZynLayer* stage = project()->GetLayerManager()->CreateLayer(description, std::string());
    QVERIFY(stage);
    host.Fill(project(), QStringLiteral("Stack"));
    host.SetLayerName("Stage");
    QCOMPARE(host.GetLayerName(), QString("Stage"));
    page->SetPreviewLayer();
    QCOMPARE(preview->GetLayer(), stage);
    auto* body = ZynActor::SafeDownCast(preview->GetActorList(0).first());
    QVERIFY(body && body->GetFollowsLayerColour());
    const double* colour = body->GetProperty()->GetColor();
    TARVEK_COMPARE_NEAR(colour[0], 0.25, 1e-9);
    TARVEK_COMPARE_NEAR(colour[1], 0.5, 1e-9);
    TARVEK_COMPARE_NEAR(colour[2], 0.75, 1e-9);
    page->RemovePreviewObject();
}

// The real dialog: choosing the kind shows this page with the next free name
// and builds the preview.
void TestGroundStackedPreview::pageInTheInsertDialog()
{
    ZynLSInsert dialog;
    dialog.ApplyProjectMode(0);
    dialog.RefreshLayers();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* chooser = dialog.findChild<QComboBox*>("pageSwitch");
    QVERIFY(chooser);
    chooser->setCurrentText("Groundstacked Loudspeaker System");
    auto* page = dynamic_cast<ZynGroundStackedLSInsert*>(dialog.GetCurrentPage());
    QVERIFY(page);
    QVERIFY(page->GetInsertWidget()->isVisible());
    QCOMPARE(dialog.findChild<QLineEdit*>("insertObjectName")->text(),
        QString("Ground Stacked Loudspeaker System 1"));
    QVERIFY(PreviewObject(project()));
    dialog.close();
    QVERIFY(!PreviewObject(project()));
}

int main(int argc, char** argv)
{
    ZynApplicationSetup::PrepareApplication();
    QApplication app(argc, argv);
    TestGroundStackedPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_groundstackedpreview.moc"
