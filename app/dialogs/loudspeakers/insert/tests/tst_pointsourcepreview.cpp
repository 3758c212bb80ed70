// The point-source preview in the insert dialog's 3D view: built on the page
// switch, kept when the user switches away and back, recoloured with the
// layer, removed on Cancel.
#include "PointSourceInsertFixture.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "model/scene/vtk/ZynActor.h"
#include "model/systems/ZynSystemLoudSpeakerArray.h"
#include "model/systems/ZynSystemObject.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"
#include "widgets/ZynCustomComboBox.h"

#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QVTKOpenGLNativeWidget.h>
#include <vtkProperty.h>
#include <vtkRenderer.h>

#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QtTest>

#include <memory>

// Opens a canvas window on a test project, runs the insert dialog inside it and follows one
// preview object from the page switch to Cancel. The dialog borrows the canvas's shared preview
// view, so the test checks both the project, which hands out the preview object, and the view's
// renderer, which must hold that object's actors. Pointers taken at the first page switch are
// compared again later to show that nothing was rebuilt. The canvas window must be open and
// exposed before the dialog is created.
class TestPointSourcePreview : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void previewLifecycle();
};

void TestPointSourcePreview::initTestCase()
{
    QVERIFY(PreparePointSourceServices());
}

void TestPointSourcePreview::previewLifecycle()
{
    // Declared first and so destroyed last: the dialog, the canvas and the main window are gone
    // before the project is.
    PointSourceProject fixture;
    ZynLayerDescription description;
    description.name = "L2";
    description.colour[0] = 1.0;
    description.hasColour = true;
    ZynLayer* second = fixture.project()->GetLayerManager()->CreateLayer(description, "L1");
    QVERIFY(second);
    // The preview has to start on a layer other than L2, or choosing L2 later would be no change
    // of the combo box and would recolour nothing.
    fixture.project()->GetLayerManager()->SetCurrentLayer(fixture.layer);

    QMainWindow main;
    // The canvas goes before its window, also when a check fails.
    struct CanvasGuard
    {
        // QVERIFY and QCOMPARE return from the function on failure, so a plain call at the end
        // could be skipped. Locals are destroyed in reverse order, which puts this before the
        // destructor of main.
        ~CanvasGuard() { ZynCanvasManager::DeleteInstance(); }
    } guard;
    ZynCanvasWindows* canvas = OpenCanvasWindows(main, QSize(1200, 800));
    canvas->SetActiveProject(fixture.project());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    ZynModelSpaceView* view = canvas->GetPreview("PreviewForObjectInsert");
    QVERIFY(view);

    {
        // The inner block ends the dialog's life before the check on the view's parent below.
        ZynLSInsert dialog;
        dialog.RefreshLayers();
        dialog.show();
        auto* chooser = dialog.findChild<QComboBox*>("pageSwitch");
        chooser->setCurrentIndex(chooser->findText("Point Source Array System"));
        auto* page = dialog.findChild<ZynPointSourceLSInsert*>();
        QVERIFY(page);

        // The cast gives null for a missing object as well as for one of another type, so the next
        // check covers both.
        auto* preview = dynamic_cast<ZynSystemObject*>(
            fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview));
        QVERIFY(preview);
        QCOMPARE(preview->GetName(), QString("POINT_PREVIEW"));
        QCOMPARE(fixture.project()->GetInventoryType("POINT_PREVIEW"), ZYN_INVENTORY_NONE);
        QCOMPARE(preview->GetLoudSpeakerArray()->GetAnchor()->GetName(), QString("POINT_PREVIEW"));
        QVERIFY(page->GetInsertWidget()->isAncestorOf(view));
        // Without this check the loop below would pass on an empty list.
        QVERIFY(!preview->GetActorList(4).isEmpty());
        for (const auto& actor : preview->GetActorList(4))
            QVERIFY(view->GetRenderer()->HasViewProp(actor));

        // Away and back: the same preview, nothing rebuilt.
        ZynPointSourceLoudSpeakerArray* array = page->GetPreviewArray();
        chooser->setCurrentIndex(chooser->findText("N-Point Source Array System"));
        chooser->setCurrentIndex(chooser->findText("Point Source Array System"));
        QCOMPARE(fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview), preview);
        QCOMPARE(page->GetPreviewArray(), array);
        for (const auto& actor : preview->GetActorList(4))
            QVERIFY(view->GetRenderer()->HasViewProp(actor));

        // Another layer recolours the layer-coloured actors.
        auto* layers = dialog.findChild<ZynCustomComboBox*>("layersComboBox");
        layers->setCurrentIndex(layers->findText("L2"));
        QCOMPARE(preview->GetLayer(), second);
        // Counts the matches, so that a list without any layer-coloured actor fails instead of
        // passing unseen.
        int recoloured = 0;
        for (const auto& actor : preview->GetActorList(4)) {
            auto* zynActor = ZynActor::SafeDownCast(actor);
            if (zynActor && zynActor->GetFollowsLayerColour()) {
                QCOMPARE(zynActor->GetProperty()->GetColor()[0], second->GetColour().GetRed());
                ++recoloured;
            }
        }
        QVERIFY(recoloured > 0);

        // Cancel removes the preview object and the preview array.
        QTest::mouseClick(dialog.findChild<QPushButton*>("cancelBtn"), Qt::LeftButton);
        QVERIFY(!fixture.project()->GetPreviewObject(ZynProject::PointSourcePreview));
        QVERIFY(!page->GetPreviewArray());
    }
    // The dialog handed the shared view back.
    QVERIFY(view->parentWidget() == nullptr || view->parentWidget() == &main);
}

int main(int argc, char** argv)
{
    // The default format and the context sharing must be set before the QApplication exists, which
    // is why this test has its own main instead of QTEST_MAIN.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestPointSourcePreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pointsourcepreview.moc"
