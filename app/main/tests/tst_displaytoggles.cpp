// The View menu's drawing-aid toggles of the real main window act on the
// model view: each shows and hides its aid of a loudspeaker system in all
// four windows, is stored in the project and survives a save and reopen.
#include "FlownFixture.h"
#include "MainWindowFixture.h"
#include "common/ZynMachineKey.h"
#include "io/project/ZynProjectArchive.h"
#include "main/ZynFileChooser.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynModelViewAxisLimits.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/LoudSpeakerFixture.h"
#include "model/rigging/ZynRigConstraintsRegistry.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/ZynCrosshairGlyph.h"
#include "view3d/ZynModelSpaceView.h"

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

private:
    ZynProject* project() const { return m_window->GetActiveProject(); }
    ZynSystemObject* addSystem();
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
    {
        ZynProjectArchive archive;
        QVERIFY(archive.SaveTarvekFile(project(), QStringLiteral("Aids.tarvek"), m_folder.path()));
    }
    const QString path = m_folder.filePath(QStringLiteral("Aids.tarvek"));
    ZynFileChooser::SetHandlerForTesting([path](const ZynFileChooser::Request&) { return path; });
    m_window->GetForm()->actionOpen_Project->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->GetLoadThread(), 20000);
    QCOMPARE(project()->GetProjectName(), QStringLiteral("Aids"));
    ZynSystemLoudSpeakerArray* reopened = project()->GetArrayMap(ZYN_INVENTORY_FLOWN_ARRAY).value("Fly");
    QVERIFY(reopened && reopened->GetSystemObject());
    QVERIFY(toggle->isChecked());
    QVERIFY(stored(*project()->GetSettings()));
    QVERIFY(shownEverywhere(aids(*reopened->GetSystemObject()), true));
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
