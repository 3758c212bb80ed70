// The View menu's drawing-aid toggles of the real main window act on the
// model view: each shows and hides its aid of a loudspeaker system in all
// four windows, is stored in the project and survives a save and reopen.
#include "FlownFixture.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynGridSettings.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/ZynViewManager.h"
#include "model/project/ZynViewport.h"
#include "model/project/tests/LoudSpeakerFixture.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "model/scene/ZynGrid.h"
#include "model/scene/ZynGridRuler.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynCrosshairGlyph.h"
#include "view3d/ZynInteractorStyle.h"
#include "view3d/ZynModelSpaceView.h"
#include "view3d/ZynViewpointGlyph.h"
#include "view3d/ZynViewportsModel.h"

#include <QAction>
#include <QApplication>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>
#include <vtkRenderer.h>

#include <functional>
#include <memory>

namespace {

using Aids = std::function<QList<vtkActor*>(const ZynSystemObject&)>;
using Flag = std::function<bool(const ZynProjectSettings&)>;

QList<vtkActor*> marker(const ZynSystemObject& system, ZynSystemObject::Marker which)
{
    const ZynCrosshairGlyph* glyph = system.GetMarker(which);
    return { glyph ? glyph->GetActor() : nullptr };
}

QList<vtkActor*> actors(const QList<vtkSmartPointer<vtkActor>>& list)
{
    QList<vtkActor*> plain;
    for (const vtkSmartPointer<vtkActor>& actor : list)
        plain << actor.Get();
    return plain;
}

} // namespace

Q_DECLARE_METATYPE(Aids)
Q_DECLARE_METATYPE(Flag)

class TestDisplayToggles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void toggleShowsItsAidInEveryWindow_data();
    void toggleShowsItsAidInEveryWindow();
    void gridScaleShowsTheRulerOfTheFlatWindows();
    void cameraPointsShowTheSavedViews();
    void impactPointDistanceSwitchesEveryWindow();

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    ZynSystemObject* addSystem();
    // Saves the active project and opens it again through File > Open.
    void saveAndReopen(const QString& name);
    // Whether every window shows all of the aids (in its renderer and visible).
    static bool shownEverywhere(const QList<vtkActor*>& aids, bool visible);

    QTemporaryDir m_appData;
    QTemporaryDir m_folder;
    std::unique_ptr<FakeMessageHandler> m_messages;
    std::unique_ptr<ZynHomePage> m_window;
};

void TestDisplayToggles::initTestCase()
{
    StartFlownFixtureSuite(m_appData.path());
}

void TestDisplayToggles::init()
{
    StartMainWindowTest(m_messages);
    m_window = MakeFlownFixtureWindow();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestDisplayToggles::cleanup()
{
    ZynFileChooser::SetHandlerForTesting({});
    m_window.reset();
    EndMainWindowTest(m_messages);
}

ZynSystemObject* TestDisplayToggles::addSystem()
{
    const std::string layer = project()->GetCurrentLayerName().toStdString();
    ZynSystemObject* system = AddFixtureFlown(project(), QStringLiteral("Fly"), 0.0, layer, true);
    // Saved with its layer, as an inserted array is.
    if (ZynSystemLoudSpeakerArray* array = system ? system->GetLoudSpeakerArray() : nullptr)
        array->SetLayerId(project()->GetLayerManager()->GetLayerByName(layer)->GetGUID());
    return system;
}

bool TestDisplayToggles::shownEverywhere(const QList<vtkActor*>& aids, bool visible)
{
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    for (int view = 0; view < 4; ++view) {
        vtkRenderer* renderer = canvas->GetView(view)->GetRenderer();
        for (vtkActor* aid : aids) {
            if (!aid || !renderer->HasViewProp(aid) || bool(aid->GetVisibility()) != visible)
                return false;
        }
    }
    return true;
}

void TestDisplayToggles::toggleShowsItsAidInEveryWindow_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Aids>("aids");
    QTest::addColumn<Flag>("stored");
    QTest::newRow("Center Lines") << "actionCenter_Lines_On_Off" << Aids([](const ZynSystemObject& s) {
        return actors(s.GetCenterLineActors());
    }) << Flag([](const ZynProjectSettings& s) { return s.centreLinesVisible; });
    QTest::newRow("Center of Gravity") << "actionCOG_On_Off" << Aids([](const ZynSystemObject& s) {
        return actors(s.GetCogLineActors()) + marker(s, ZynSystemObject::CogMarker);
    }) << Flag([](const ZynProjectSettings& s) { return s.cogLineVisible; });
    QTest::newRow("Base Marker") << "actionBase_Marker_On_Off" << Aids([](const ZynSystemObject& s) {
        return marker(s, ZynSystemObject::BaseMarker);
    }) << Flag([](const ZynProjectSettings& s) { return s.baseRPmarkerVisible; });
    QTest::newRow("Front Rig Point Marker")
        << "actionFront_Rig_Point_Marker_On_Off"
        << Aids([](const ZynSystemObject& s) { return marker(s, ZynSystemObject::FrontMarker); })
        << Flag([](const ZynProjectSettings& s) { return s.frontRPmarkerVisible; });
    QTest::newRow("Rear Rig Point Marker")
        << "actionRear_Rig_Point_Marker_On_Off"
        << Aids([](const ZynSystemObject& s) { return marker(s, ZynSystemObject::RearMarker); })
        << Flag([](const ZynProjectSettings& s) { return s.rearRPmarkerVisible; });
}

void TestDisplayToggles::toggleShowsItsAidInEveryWindow()
{
    QFETCH(QString, action);
    QFETCH(Aids, aids);
    QFETCH(Flag, stored);
    auto* toggle = m_window->findChild<QAction*>(action);
    QVERIFY(toggle && !toggle->isChecked());
    ZynSystemObject* system = addSystem();
    QVERIFY(system);
    QVERIFY(shownEverywhere(aids(*system), false));

    toggle->trigger();
    QVERIFY(toggle->isChecked());
    QVERIFY(stored(*project()->GetSettings()));
    QVERIFY(shownEverywhere(aids(*system), true));
    toggle->trigger();
    QVERIFY(!stored(*project()->GetSettings()));
    QVERIFY(shownEverywhere(aids(*system), false));

    // Shown, saved and opened again.
    toggle->trigger();
    saveAndReopen(QStringLiteral("Aids"));
    if (QTest::currentTestFailed())
        return;
    ZynSystemLoudSpeakerArray* reopened = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Fly");
    QVERIFY(reopened && reopened->GetSystemObject());
    QVERIFY(toggle->isChecked());
    QVERIFY(stored(*project()->GetSettings()));
    QVERIFY(shownEverywhere(aids(*reopened->GetSystemObject()), true));
}

void TestDisplayToggles::saveAndReopen(const QString& name)
{
    {
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(project(), name + QStringLiteral(".tarvek"), m_folder.path()));
    }
    const QString path = m_folder.filePath(name + QStringLiteral(".tarvek"));
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    QCOMPARE(project()->GetProjectName(), name);
}

// The ruler belongs to the flat (orthographic) windows only; the 3D windows
// never show it.
void TestDisplayToggles::gridScaleShowsTheRulerOfTheFlatWindows()
{
    QAction* toggle = m_window->GetForm()->actionGrid_Scale_Show_Hide;
    QVERIFY(!toggle->isChecked());
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    auto rulersMatch = [&](bool shown) {
        int flat = 0;
        for (int view = 0; view < 4; ++view) {
            ZynGrid* grid = canvas->GetView(view)->GetGrid();
            if (!grid || !grid->GetRuler())
                return false;
            const bool threeD = ZynGrid::IsThreeDimensionalView(grid->GetSettings()->viewKind);
            flat += threeD ? 0 : 1;
            if (bool(grid->GetRuler()->IsShown()) != (shown && !threeD))
                return false;
        }
        return flat > 0;
    };
    QVERIFY(rulersMatch(false));
    toggle->trigger();
    QVERIFY(project()->GetGridSettings()->showGridScale);
    QVERIFY(project()->IsModified());
    QVERIFY(rulersMatch(true));
    toggle->trigger();
    QVERIFY(!project()->GetGridSettings()->showGridScale);
    QVERIFY(rulersMatch(false));

    toggle->trigger();
    saveAndReopen(QStringLiteral("Scale"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(toggle->isChecked());
    QVERIFY(project()->GetGridSettings()->showGridScale);
    QVERIFY(rulersMatch(true));
}

void TestDisplayToggles::cameraPointsShowTheSavedViews()
{
    QAction* toggle = m_window->GetForm()->action_View_points;
    QVERIFY(!toggle->isChecked());
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    ZynViewport* saved
        = canvas->CaptureViewport(project()->GetViewManager(), QStringLiteral("Balcony"), 0, false);
    QVERIFY(saved && saved->GetGlyph());
    auto glyphShown = [&](bool shown) {
        ZynViewManager* views = project()->GetViewManager();
        if (views->GetViewpointGlyphs().size() != 1)
            return false;
        // One actor of the glyph per window.
        const ZynViewpointGlyph* glyph = views->GetViewpointGlyphs().front();
        if (glyph->IsVisible() != shown || glyph->GetActors().size() != 4)
            return false;
        for (int view = 0; view < 4; ++view) {
            ZynActor* actor = glyph->GetActors()[view];
            if (!canvas->GetView(view)->GetRenderer()->HasViewProp(actor)
                || bool(actor->GetVisibility()) != shown)
                return false;
        }
        return true;
    };
    QVERIFY(glyphShown(false));
    toggle->trigger();
    QCOMPARE(int(project()->GetSettings()->cameraPoint), 1);
    QVERIFY(project()->IsModified());
    QVERIFY(glyphShown(true));
    toggle->trigger();
    QCOMPARE(int(project()->GetSettings()->cameraPoint), 0);
    QVERIFY(glyphShown(false));

    toggle->trigger();
    saveAndReopen(QStringLiteral("Cameras"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(toggle->isChecked());
    QCOMPARE(int(project()->GetSettings()->cameraPoint), 1);
    QVERIFY(project()->GetViewManager()->HasViewportNamed(QStringLiteral("Balcony")));
    QVERIFY(glyphShown(true));
    // The views read on the load thread reach the window's list of views.
    QString id;
    for (const ZynViewport* view : project()->GetViewManager()->GetViewportList())
        if (view->name == QStringLiteral("Balcony"))
            id = view->id;
    auto* listed = static_cast<ZynViewportsModel*>(canvas->GetViewportsModel());
    QVERIFY(!id.isEmpty() && listed && listed->RowOf(id) >= 0);
}

// A view option, not a project setting: every window takes it, switching it
// off removes the marker of the last pick.
void TestDisplayToggles::impactPointDistanceSwitchesEveryWindow()
{
    QAction* toggle = m_window->GetForm()->action_Impact_Point_Distance;
    QVERIFY(toggle->isCheckable() && !toggle->isChecked());
    ZynCanvasManager* canvas = ZynCanvasManager::GetInstance();
    auto everyWindow = [&](bool on) {
        for (int view = 0; view < 4; ++view) {
            if (canvas->GetView(view)->GetInteractorStyle()->GetImpactPointSnapping() != on)
                return false;
        }
        return true;
    };
    QVERIFY(everyWindow(false));
    toggle->trigger();
    QVERIFY(everyWindow(true));
    toggle->trigger();
    QVERIFY(everyWindow(false));
}

int main(int argc, char** argv)
{
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestDisplayToggles test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_displaytoggles.moc"
