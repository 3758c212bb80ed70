// The column insert page's preview under a display: the dialog's page switch
// builds one preview object in the project's column slot and shows it in the
// insert preview view inside the page, a second switch re-attaches it, the
// markers follow the project's display settings, and removing empties the slot.
#include "VeskPageFixture.h"

#include "dialogs/loudspeakers/insert/ZynLSInsert.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynProjectSettings.h"
#include "model/scene/vtk/ZynCrosshairGlyph.h"
#include "model/systems/ZynSpeakerDataStore.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "view3d/windows/ZynHomePageViewPorts.h"
#include "view3d/windows/ZynModelSpaceView.h"

#include "tests/support/NearCompare.h"
#include "view3d/windows/tests/CanvasWindowFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSurfaceFormat>
#include <QVBoxLayout>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <vtkActorCollection.h>
#include <vtkRenderer.h>

#include <memory>

namespace {

bool Shows(ZynModelSpaceView* view, vtkActor* actor)
{
    return view && actor && view->GetRenderer()->GetActors()->IsItemPresent(actor);
}

} // namespace

class TestVeskInsertPreview : public QObject, private CanvasWindowFixture
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pageSwitchBuildsAndReattaches();
    void emptyNameBuildsNothing();
    void modelWithoutPhysicalDataStaysInTheColumnSlot();

private:
    ZynSystemObject* slot() const
    {
        return dynamic_cast<ZynSystemObject*>(
            m_fixture->project()->GetPreviewObject(ZynProject::VeskPreview));
    }
    ZynVESKLSInsert* page() const
    {
        return qobject_cast<ZynVESKLSInsert*>(m_dialog->GetPage(ZynLSInsertPageKind::Column));
    }
    void SwitchTo(const QString& kind)
    {
        m_dialog->findChild<QComboBox*>("pageSwitch")->setCurrentText(kind);
        m_dialog->on_pageSwitch_currentIndexChanged(kind);
    }

    std::unique_ptr<VeskPageFixture> m_fixture;
    std::unique_ptr<ZynLSInsert> m_dialog;
};

void TestVeskInsertPreview::initTestCase()
{
    UseProgramLocale();
    QVERIFY(PrepareVeskServices());
}

void TestVeskInsertPreview::init()
{
    m_fixture = std::make_unique<VeskPageFixture>();
    OpenCanvasWindow(QSize(1200, 800));
    ZynCanvasManager::GetInstance()->SetActiveProject(m_fixture->project());
    m_dialog = std::make_unique<ZynLSInsert>();
    m_dialog->RefreshLayers();
    m_dialog->ApplyProjectMode(0);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void TestVeskInsertPreview::cleanup()
{
    if (page())
        page()->RemovePreviewObject();
    m_dialog.reset();
    CloseCanvasWindow();
    m_fixture.reset();
}

void TestVeskInsertPreview::pageSwitchBuildsAndReattaches()
{
    ZynProjectSettings* settings = m_fixture->project()->GetSettings();
    settings->frontRPmarkerVisible = true;
    settings->rearRPmarkerVisible = true;
    settings->baseRPmarkerVisible = false;
    settings->centreLinesVisible = !settings->centreLinesVisible;

    SwitchTo("VESK Loudspeaker System");
    QCOMPARE(m_dialog->GetCurrentPage(), static_cast<ZynLSInsertBase*>(page()));
    QCOMPARE(m_dialog->findChild<QLineEdit*>("insertObjectName")->text(), QString("VESK Loudspeaker 1"));
    ZynSystemObject* preview = slot();
    QVERIFY(preview);
    QCOMPARE(preview->GetName(), QString("INDIVIDUAL_PREVIEW"));
    QVERIFY(preview->IsPreview());
    QVERIFY(preview->GetLoudSpeakerArray());
    QCOMPARE(preview->GetLoudSpeakerArray()->GetAnchor()->GetName(), QString("INDIVIDUAL_PREVIEW"));
    QCOMPARE(preview->GetLoudSpeakerArray()->GetAnchor()->GetType(), QString("VESK Loudspeaker"));

    ZynModelSpaceView* view = page()->GetPreviewView();
    QVERIFY(view);
    QCOMPARE(view, ZynCanvasWindows::Instance()->GetPreview("PreviewForObjectInsert"));
    // The body moved into the dialog; the layout went with it.
    auto* layout = page()->GetInsertWidget()->findChild<QVBoxLayout*>("verticalLayout_10");
    QVERIFY(layout);
    QVERIFY(layout->indexOf(view) >= 0);
    QVERIFY(!preview->GetActorList(0).isEmpty());
    vtkActor* body = preview->GetActorList(0).first();
    QVERIFY(Shows(view, body));

    // The display switches follow the project's settings; a single
    // loudspeaker shows none of the reference-point markers whatever they say.
    QCOMPARE(preview->IsCenterLineShown(), settings->centreLinesVisible);
    for (auto marker :
        { ZynSystemObject::FrontMarker, ZynSystemObject::RearMarker, ZynSystemObject::BaseMarker })
        QVERIFY(!preview->GetMarker(marker)->GetVisibility());

    // Away and back: the same preview, its actors again in the cleared view.
    SwitchTo("Flown Loudspeaker System");
    view->GetRenderer()->RemoveAllViewProps();
    SwitchTo("VESK Loudspeaker System");
    QCOMPARE(slot(), preview);
    QVERIFY(Shows(view, body));

    // The dialog's layer and the centre-line button reach the preview.
    m_dialog->findChild<QComboBox*>("layersComboBox")->setCurrentText("Layer 2");
    QCOMPARE(QString::fromStdString(preview->GetLayer()->GetName()), QString("Layer 2"));
    page()->GetInsertWidget()->findChild<QPushButton*>("centreLine")->click();
    QVERIFY(!preview->GetLoudSpeakerArray()->GetAnchor()->IsCenterLine());

    // Moving the fields moves the preview.
    page()->SetReferencePosition(2.0, 0.0, 0.0);
    TARVEK_COMPARE_NEAR(preview->GetLoudSpeakerArray()->GetAnchor()->GetX(), 2.0, 1e-6);

    page()->RemovePreviewObject();
    QVERIFY(!slot());
    QVERIFY(!Shows(view, body));
}

void TestVeskInsertPreview::emptyNameBuildsNothing()
{
    SwitchTo("VESK Loudspeaker System");
    page()->RemovePreviewObject();
    page()->DeletePreviewObject();
    m_dialog->findChild<QLineEdit*>("insertObjectName")->clear();
    page()->ShowPreview();
    QVERIFY(!slot());
    // Revert without an insert or a preview record does nothing.
    page()->onRevert();
    QCOMPARE(m_dialog->findChild<QLineEdit*>("insertObjectName")->text(), QString());
}

void TestVeskInsertPreview::modelWithoutPhysicalDataStaysInTheColumnSlot()
{
    // Without its physical data the project cannot tell the model is a
    // column one; the page still keeps (and later frees) its own preview and
    // leaves the individual page's slot alone.
    const QString file
        = ZynUISettings::GetInstance()->getAppDataLocalDir() + QStringLiteral("/Speaker Data/vesk-32.phy");
    QFile data(file);
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QByteArray bytes = data.readAll();
    data.close();
    QVERIFY(data.remove());
    ZynSpeakerDataStore* store = ZynSpeakerDataStore::GetInstance();
    store->Reload({ "vesk-32" }, false);
    const bool hidden = !store->GetPhysicalData("VESK 32");

    SwitchTo("VESK Loudspeaker System");
    ZynSystemObject* preview = slot();
    ZynObject* individual = m_fixture->project()->GetPreviewObject(ZynProject::IndividualPreview);
    page()->RemovePreviewObject();
    const bool freed = !slot();

    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write(bytes);
    data.close();
    store->Reload({ "vesk-32" }, false);
    QVERIFY(store->GetPhysicalData("VESK 32"));

    QVERIFY(hidden);
    QVERIFY(preview);
    QVERIFY(!individual);
    QVERIFY(freed);
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestVeskInsertPreview test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_veskinsert_preview.moc"
