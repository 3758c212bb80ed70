// The main window's run modes, update banners, speaker-data refresh, web
// links and agreement window, driven through the real menus and widgets
// with a recording URL opener and a recording canvas.
#include "common/ZynUISettings.h"
#include "common/ZynUrlOpener.h"
#include "main/ZynLicenseAgreement.h"
#include "main/tests/FixedHttpServer.h"
#include "main/tests/MainWindowFixture.h"
#include "main/tests/RecordingPanelCalls.h"
#include "model/project/ZynLayer.h"
#include "model/project/ZynLayerManager.h"
#include "model/project/ZynProject.h"
#include "model/project/ZynProjectSettings.h"
#include "model/project/tests/SystemFixture.h"
#include "model/systems/ZynVersionCheck.h"
#include "model/systems/windows/ZynVersionUpdate.h"
#include "ui_ZynHomePage.h"
#include "view3d/ZynCanvasManager.h"
#include "view3d/windows/ZynCanvasWindows.h"
#include "widgets/ZynUpdateBanner.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVTKOpenGLNativeWidget.h>
#include <QtTest>

#include <memory>

namespace {

// Counts the pressure-map clearings and redisplays; the views stay the window's.
class CountingCanvas : public ZynCanvasWindows
{
public:
    // Takes the place of the canvas instance for as long as it lives. The tests pass
    // ZynCanvasManager::GetInstance(), which is evaluated before this body runs, so m_real is the
    // manager that was in force before the swap. Build it after the window, so that calls made
    // while the window is being set up are not counted.
    explicit CountingCanvas(ZynCanvasManager* real)
        : m_real(real)
    {
        SetInstanceForTesting(this);
    }
    // Withdraws the override. In each test the canvas is declared after the window, so it is
    // destroyed first and the window's own destruction no longer reaches these counters.
    ~CountingCanvas() override { SetInstanceForTesting(nullptr); }
    // Asks the manager that was replaced, so code that looks up a view through this object still
    // gets one of the window's views.
    ZynModelSpaceView* GetView(int index) override { return ZynCanvasWindows::ViewOf(m_real, index); }
    // Left empty so that a redisplay asked for by the window draws nothing here.
    void RenderViews() override { }
    // Each call counts, whatever its three flags are; the tests compare the running total and not
    // a difference.
    void UpdateScene(bool, bool, bool) override { ++scenes; }
    void ClearPressureMap(bool) override { ++clears; }
    int clears = 0;
    int scenes = 0;

private:
    // Not owned. It has to outlive this object, because GetView reads it on each call.
    ZynCanvasManager* m_real;
};

// A loudspeaker system that counts its rebuilds.
class CountingSystem : public ZynSystemObject
{
public:
    // Neither override calls the base class, so no geometry is built. Both feed one counter, which
    // is enough because each test system has one array kind.
    void BuildFlownArray() override { ++builds; }
    void BuildPointSourceArray(int) override { ++builds; }
    int builds = 0;
};

// A system of the inventory kind in the project's current layer.
template <typename System = ZynSystemObject>
System* addSystem(
    ZynProject* project, int inventoryKind, int subType, const QString& name, const QStringList& models)
{
    // One element per name in the list, duplicates included, so { "MODEL-A", "MODEL-B", "MODEL-B"
    // } makes three elements of which two share a model.
    std::vector<ZynLoudSpeakerElement> elements;
    for (const QString& model : models)
        elements.emplace_back(model, 0.0, true, QString(), QString());
    auto anchor
        = std::make_unique<ZynSystemLoudSpeakerAnchor>(name, QString(), 0, 0, 0, 0, 0, 0, false, true, 0, 0);
    ZynSystemLoudSpeakerArray* array = nullptr;
    // Flown and point-source arrays have their own class and their own insert call. Every other
    // inventory kind ends in the last branch and becomes an individual array, so a new kind needs
    // a branch here before a test can use it.
    if (inventoryKind == ZYN_INVENTORY_FLOWN_ARRAY) {
        array = new ZynFlownLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertFlownArray(array);
    } else if (inventoryKind == ZYN_INVENTORY_POINT_SOURCE_ARRAY) {
        array = new ZynPointSourceLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertPointSourceArray(array);
    } else {
        array = new ZynIndividualLoudSpeakerArray(std::move(anchor), nullptr, std::move(elements), {});
        project->InsertIndividualArray(array);
    }
    // The template type decides what is created, which lets a test put a CountingSystem in place
    // of a plain system. The array and the system are then linked in both directions, and this is
    // complete before the object enters the current layer.
    auto* system = new System;
    system->SetObjectType(ZYN_SYSTEM_OBJECT);
    system->SetSubType(subType);
    system->SetName(name);
    system->SetLoudSpeakerArray(array);
    array->SetSystemObject(system);
    project->GetLayerManager()->GetCurrentLayer()->InsertObject(system);
    return system;
}

// Null when the window has no menu of that object name, which is exactly what the public-mode test
// checks for.
QMenu* modesMenu(ZynHomePage& window)
{
    return window.findChild<QMenu*>(QStringLiteral("menuModes"));
}

// The texts come in menu order, so comparing the list checks the order and the absence of extra
// entries as well as the wording.
QStringList actionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

// The banner can hold several labels; the message is recognised by its rich-text format, and the
// first such label is taken. Null when there is none, so callers check it or rely on the banner
// being built.
QLabel* bannerText(ZynUpdateBanner* banner)
{
    for (QLabel* label : banner->findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::RichText)
            return label;
    }
    return nullptr;
}

} // namespace

// The tests change application-wide settings, which outlive the window of each test. init()
// therefore saves or resets them before every test and cleanup() puts them back after it.
class TestModesAndLinks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void publicModeHasNoModesMenu();
    void inHouseMenuClearsMapOncePerChange();
    void triggeringTheModeInForce();
    void developmentOnlyProductsFollowTheMode();
    void bannersQueueAndForgetTheirKeys();
    void bannerTextsAndLinksAreSafe();
    void speakerDataRefreshRebuildsChangedSystems();
    void helpAndWebPages();
    void agreementWindow();

private:
    // Filled by StartMainWindowTest and given back to EndMainWindowTest; in between it holds the
    // messages the window would have shown to the user.
    std::unique_ptr<FakeMessageHandler> m_messages;
    // Each address handed to the opener, in order, including those for which the opener then
    // reported failure.
    QList<QUrl> m_opened;
    // The answer the recording opener gives. False plays a machine on which nothing could open the
    // address.
    bool m_openResult = true;
    // One directory for the whole run, deleted together with the test object. Files written by one
    // test are therefore still there in the next.
    QTemporaryDir m_appData;
    QString m_previousAppData;
};

void TestModesAndLinks::initTestCase()
{
    StartMainWindowTestLog();
}

void TestModesAndLinks::init()
{
    StartMainWindowTest(m_messages);
    ZynUISettings* settings = ZynUISettings::GetInstance();
    // Read before the next line replaces it; the other way round cleanup() would restore the
    // temporary path.
    m_previousAppData = settings->getAppDataLocalDir();
    settings->setAppDataLocalDir(m_appData.path());
    // With an empty probe address the window takes the network as unreachable, which makes offline
    // the starting state of every test. A test that wants to be online sets an address of its own.
    settings->SetNetworkProbeAddress(QString());
    // Keys written by an earlier test must not be present when the next window is built.
    QFile::remove(ZynVersionCheck::NoticeFilePath());
    m_opened.clear();
    m_openResult = true;
    // The handler captures this test object and writes to its members, so cleanup() has to replace
    // it with an empty one. The address is recorded before the result is returned, so a refused
    // opening also leaves an entry.
    ZynUrlOpener::setHandlerForTesting([this](const QUrl& url) {
        m_opened << url;
        return m_openResult;
    });
}

// Qt Test runs this after every test function, also when a check in it failed and the function
// returned early. Shared settings are put back here for that reason and not at the end of each
// test.
void TestModesAndLinks::cleanup()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    ZynUrlOpener::setHandlerForTesting({});
    settings->setApplicationMode(QStringLiteral("PUBLIC"));
    settings->SetNetworkProbeAddress(QString());
    settings->SetDownloadPageAddress(QString());
    // Switching to the public or in-house mode turns debug logging off, so it is turned on again
    // for the tests that follow.
    settings->SetEnableDebugLogs(true);
    settings->setAppDataLocalDir(m_previousAppData);
    EndMainWindowTest(m_messages);
}

void TestModesAndLinks::publicModeHasNoModesMenu()
{
    // The mode has to be set before the window is built: the window decides on its Modes menu, and
    // its project takes its mode number, from this setting.
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("PUBLIC"));
    ZynHomePage window;
    QVERIFY(!modesMenu(window));
    // The same numbers serve as index of the mode actions and as applicationMode in a project: 0
    // is Development, 1 is InHouse and 2 is Public.
    for (int mode = 0; mode < 3; ++mode)
        QVERIFY(!window.GetModeAction(mode));
    QCOMPARE(window.GetActiveProject()->GetSettings()->applicationMode, 2);
    QVERIFY(!window.GetForm()->action_Beam_Lines->isVisible());
    // A project opened later runs in the same mode.
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    // Both sides are cast to int so that QCOMPARE gets two values of one type.
    QCOMPARE(manager->CreateProject("Second"), int(ZynProjectManager::Created));
    // Starts at 0 so that the project that came with the window is checked again too: opening
    // another one must not change it.
    for (int i = 0; i < manager->GetProjectCount(); ++i)
        QCOMPARE(manager->GetProject(i)->GetSettings()->applicationMode, 2);
}

void TestModesAndLinks::inHouseMenuClearsMapOncePerChange()
{
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("IN_HOUSE"));
    ZynHomePage window;
    CountingCanvas canvas(ZynCanvasManager::GetInstance());
    QMenu* menu = modesMenu(window);
    QVERIFY(menu);
    QCOMPARE(menu->title(), QString("    Modes"));
    // Development is missing from this menu, yet InHouse is still fetched as GetModeAction(1)
    // below. The index is the mode number and not the position in the menu.
    QCOMPARE(actionTexts(menu), QStringList({ "    InHouse", "    Public" }));
    QVERIFY(window.GetModeAction(1)->isChecked());
    ZynProjectSettings* settings = window.GetActiveProject()->GetSettings();
    QCOMPARE(settings->applicationMode, 1);

    // The clearings are counted from the building of the canvas on: the first change takes the
    // total from 0 to 1, the change back takes it to 2. Setting the check mark while switching
    // must not trigger a further change, which would show as a higher total.
    window.GetModeAction(2)->trigger();
    QCOMPARE(settings->applicationMode, 2);
    QCOMPARE(canvas.clears, 1);
    QVERIFY(window.GetModeAction(2)->isChecked());
    QVERIFY(!window.GetModeAction(1)->isChecked());

    window.GetModeAction(1)->trigger();
    QCOMPARE(settings->applicationMode, 1);
    QCOMPARE(canvas.clears, 2);
    QVERIFY(window.GetModeAction(1)->isChecked());
    QVERIFY(!window.GetModeAction(2)->isChecked());
}

void TestModesAndLinks::triggeringTheModeInForce()
{
    ZynUISettings* application = ZynUISettings::GetInstance();
    application->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynHomePage window;
    CountingCanvas canvas(ZynCanvasManager::GetInstance());
    Ui_ZynHomePage* ui = window.GetForm();
    ZynProjectSettings* settings = window.GetActiveProject()->GetSettings();
    QCOMPARE(actionTexts(modesMenu(window)), QStringList({ "    Development", "    InHouse", "    Public" }));

    // Development in force: the check mark stays, the two actions show.
    window.GetModeAction(0)->trigger();
    QCOMPARE(settings->applicationMode, 0);
    QVERIFY(window.GetModeAction(0)->isChecked());
    QVERIFY(ui->action_Beam_Lines->isVisible());
    QVERIFY(ui->actionPrediction_Plain_Data_Report->isVisible());
    QVERIFY(settings->beamLinesVisible);

    // Public, then Public again: one change, debug logging off both times.
    window.GetModeAction(2)->trigger();
    QCOMPARE(settings->applicationMode, 2);
    // One clearing although two actions were triggered by now: choosing Development while in
    // Development added none.
    QCOMPARE(canvas.clears, 1);
    // Logging is turned on by hand so that the second trigger has something to turn off. Without
    // this the later check would pass on the effect of the first trigger alone.
    application->SetEnableDebugLogs(true);
    window.GetModeAction(2)->trigger();
    QCOMPARE(settings->applicationMode, 2);
    QCOMPARE(canvas.clears, 1);
    QVERIFY(window.GetModeAction(2)->isChecked());
    QVERIFY(!window.GetModeAction(0)->isChecked());
    QVERIFY(!ui->action_Beam_Lines->isVisible());
    QVERIFY(!ui->actionPrediction_Plain_Data_Report->isVisible());
    // The flag was true under Development. Leaving that mode resets the project's setting too, not
    // just the visibility of the menu action.
    QVERIFY(!settings->beamLinesVisible);
    QVERIFY(!application->GetEnableDebugLogs());

    // In-house in force, triggered again: nothing changes but the extras.
    window.GetModeAction(1)->trigger();
    application->SetEnableDebugLogs(true);
    window.GetModeAction(1)->trigger();
    QCOMPARE(settings->applicationMode, 1);
    // Public counted one clearing and the first change to InHouse a second; the repeated trigger
    // between that change and this line adds none.
    QCOMPARE(canvas.clears, 2);
    QVERIFY(window.GetModeAction(1)->isChecked());
    QVERIFY(!application->GetEnableDebugLogs());
}

void TestModesAndLinks::developmentOnlyProductsFollowTheMode()
{
    ZynUISettings::GetInstance()->setApplicationMode(QStringLiteral("DEVELOPMENT"));
    ZynHomePage window;
    CountingCanvas canvas(ZynCanvasManager::GetInstance());
    ZynProject* project = window.GetActiveProject();
    // An individual system with this model is the restricted case. The two systems after it differ
    // in one respect each: the spelling of the model name and the kind of array.
    auto* restricted = addSystem(
        project, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZynSystemObject::Individual, "Column", { "VESK 64" });
    // Case matters: this one is an ordinary product.
    auto* ordinary = addSystem(
        project, ZYN_INVENTORY_INDIVIDUAL_LOUDSPEAKER, ZynSystemObject::Individual, "Other", { "vesk 64" });
    // Same model name as the restricted system but in a point-source array, where it stays
    // pickable in every mode used here.
    auto* point = addSystem(
        project, ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZynSystemObject::PointSource, "Point", { "VESK 64" });
    // Gives the restricted system a centre line that the mode change can switch off and bring
    // back. The point-source system is made pickable explicitly, so the later check does not
    // depend on a default.
    restricted->SetCenterLineVisibility(true);
    point->SetPickable(true);
    // Two more open projects follow the active one.
    ZynProjectManager* manager = ZynProjectManager::GetInstance();
    QCOMPARE(manager->CreateProject("Second"), int(ZynProjectManager::Created));
    QCOMPARE(manager->CreateProject("Third"), int(ZynProjectManager::Created));
    ZynProject* second = manager->GetProject(1);
    ZynProject* third = manager->GetProject(2);
    // SetActiveProject counts from 1 while GetProject counts from 0. The argument 1 brings back
    // the first project, as the next check confirms, whereas GetProject(1) above is the second.
    QVERIFY(manager->SetActiveProject(1));
    QCOMPARE(window.GetActiveProject(), project);

    // Leaving Development takes both pickability and centre lines from the restricted system. The
    // new mode goes to every open project, not just the active one, and the other two projects
    // also get the default mesh type.
    window.GetModeAction(1)->trigger();
    QVERIFY(!restricted->IsPickable());
    QVERIFY(!restricted->AreCenterLinesSwitchedOn());
    QVERIFY(ordinary->IsPickable());
    QVERIFY(point->IsPickable());
    for (ZynProject* other : { second, third }) {
        QCOMPARE(other->GetSettings()->applicationMode, 1);
        QCOMPARE(other->GetSettings()->meshType, ZynUISettings::GetInstance()->getDefaultMeshType());
    }

    // Returning to Development must undo both effects without the test setting either of them
    // again.
    window.GetModeAction(0)->trigger();
    QVERIFY(restricted->IsPickable());
    QVERIFY(restricted->AreCenterLinesSwitchedOn());
    QCOMPARE(second->GetSettings()->applicationMode, 0);
    QCOMPARE(third->GetSettings()->applicationMode, 0);
}

void TestModesAndLinks::bannersQueueAndForgetTheirKeys()
{
    const QString notices = ZynVersionCheck::NoticeFilePath();
    // The QSettings object lives only inside the lambda. Its destructor writes pending changes, so
    // the keys are in the file before the window is asked to handle them.
    auto writeKeys = [&] {
        QSettings file(notices, QSettings::IniFormat);
        file.setValue("tarvek3dVersion", "99.0.0");
        file.setValue("newLoudspeakers", "ALDREN 816");
    };
    // A new object for each look, so the answer reflects what the banner has done to the file by
    // then.
    auto hasKey = [&](const char* key) { return QSettings(notices, QSettings::IniFormat).contains(key); };
    ZynHomePage window;
    writeKeys();
    ZynUpdateBanner* banner = window.GetForm()->updateMessage;
    // The loudspeaker notice arrives first and the version notice second, yet the version banner
    // is the one expected on screen. The queue goes by the kind of notice and not by arrival.
    window.onNewSpeakerFilesAvailable("ALDREN 816");
    window.onNewVersionAvailable("99.0.0");
    QLabel* text = bannerText(banner);
    auto* box = banner->findChild<QCheckBox*>();
    QAbstractButton* close = nullptr;
    // QCheckBox is itself a QAbstractButton, so the tick box turns up in this search and has to be
    // passed over; what remains is the close button.
    for (QAbstractButton* button : banner->findChildren<QAbstractButton*>()) {
        if (button != box)
            close = button;
    }
    QVERIFY(text && box && close);

    // The version banner first; closed unticked it keeps its key.
    QVERIFY(text->text().startsWith("New! Version 99.0.0 of Tarvek 3D is available"));
    // isHidden() reads the widget's own flag. isVisible() would also depend on every parent being
    // on screen.
    QVERIFY(!box->isHidden());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(hasKey("tarvek3dVersion"));
    QVERIFY(text->text().startsWith("New Loudspeaker model available: ALDREN 816"));
    // The loudspeaker banner offers no tick box, so closing it is enough to remove its key.
    QVERIFY(box->isHidden());
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!hasKey("newLoudspeakers"));

    // Ticked, the version key goes.
    window.onNewVersionAvailable("99.0.0");
    box->setChecked(true);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!hasKey("tarvek3dVersion"));
}

void TestModesAndLinks::bannerTextsAndLinksAreSafe()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SetDownloadPageAddress("https://downloads.example.com/tarvek");
    ZynHomePage window;
    ZynUpdateBanner* banner = window.GetForm()->updateMessage;
    // The version text ends up in a rich-text label, which would turn markup in it into a working
    // link. It must be escaped: "<" becomes "&lt;" and a double quote becomes "&quot;".
    window.onNewVersionAvailable("<a href=\"file:///etc/passwd\">x</a>");
    QLabel* text = bannerText(banner);
    QVERIFY(!text->text().contains("<a href=\"file:"));
    QVERIFY(text->text().contains("&lt;a href=&quot;file:///etc/passwd&quot;&gt;x&lt;/a&gt;"));

    // Links other than the two the banners write reach no opener.
    for (const QString link : { "file:///etc/passwd", "http://downloads.example.com/tarvek",
             "https://downloads.example.com/tarvek/../other", "" })
        emit text->linkActivated(link);
    // The four links differ from the configured address in scheme and target, in http against
    // https, in a path that merely begins with it, and in being empty. The third one shows that
    // the whole address has to match; comparing the beginning would let it through.
    QVERIFY(m_opened.isEmpty());
    emit text->linkActivated("https://downloads.example.com/tarvek");
    QCOMPARE(m_opened, QList<QUrl>({ QUrl("https://downloads.example.com/tarvek") }));

    // The speaker-data link closes the notice, shows the dialog and synchronises.
    window.onUpdatedSpeakerFilesAvailable();
    banner->dismiss();
    QVERIFY(text->text().startsWith("Updated Loudspeaker Data available"));
    // Cleared here so that the warnings compared below come from the link alone.
    m_messages->messages.clear();
    // This link is a plain word and not a web address. The window handles it itself by opening its
    // update dialog.
    emit text->linkActivated("versionUpdate");
    QVERIFY(banner->isHidden());
    QVERIFY(window.GetVersionUpdate()->isVisible());
    QVERIFY(window.GetVersionUpdate()->PreselectDefaultInstall());
    // The synchronisation runs as the user's (no catalog address here): it
    // says so, where a background one would stay silent.
    QCOMPARE(
        MessageTexts(*m_messages, ZYN_MESSAGE_WARNING), QStringList { "Please check network connection" });
    window.GetVersionUpdate()->close();
}

void TestModesAndLinks::speakerDataRefreshRebuildsChangedSystems()
{
    ZynHomePage window;
    CountingCanvas canvas(ZynCanvasManager::GetInstance());
    // The window takes ownership with the move; the raw pointer is kept for reading the calls and
    // stays usable as long as the window keeps the object.
    auto calls = std::make_unique<RecordingPanelCalls>();
    RecordingPanelCalls* panels = calls.get();
    window.SetPanelCallsForTesting(std::move(calls));
    ZynProject* project = window.GetActiveProject();
    auto* flown = addSystem<CountingSystem>(project, ZYN_INVENTORY_FLOWN_ARRAY, ZynSystemObject::Flown,
        "Main", { "MODEL-A", "MODEL-B", "MODEL-B" });
    auto* point = addSystem<CountingSystem>(
        project, ZYN_INVENTORY_POINT_SOURCE_ARRAY, ZynSystemObject::PointSource, "Fill", { "MODEL-C" });

    // An empty list ends without a redisplay. A list whose models nobody uses still redisplays
    // once, but rebuilds nothing.
    window.SystemObjectsRefresh({});
    QCOMPARE(canvas.scenes, 0);
    window.SystemObjectsRefresh({ "UNUSED" });
    // The counters only go up, so a sum of 0 means that neither system was rebuilt.
    QCOMPARE(flown->builds + point->builds, 0);
    QCOMPARE(canvas.scenes, 1);

    // MODEL-B occurs twice in the flown array and still causes one rebuild: the system is rebuilt,
    // not each matching element. The point-source system holds only MODEL-C and is left alone.
    window.SystemObjectsRefresh({ "MODEL-B" });
    QCOMPARE(flown->builds, 1);
    QCOMPARE(point->builds, 0);
    QCOMPARE(canvas.scenes, 2);
    // The flown panel is not shown: no preview rebuilt.
    QVERIFY(!panels->calls.join(',').contains("RebuildPreview"));
}

void TestModesAndLinks::helpAndWebPages()
{
    ZynUISettings* settings = ZynUISettings::GetInstance();
    settings->SetOnlineHelpAddress("https://help.example.com/index.html");
    settings->SetReleaseNotesAddress("https://notes.example.com/");
    ZynHomePage window;
    Ui_ZynHomePage* ui = window.GetForm();

    // Offline: the local index page; the web pages say why they do not open,
    // and those without an address say so.
    ui->actionHelp_Contents->trigger();
    QCOMPARE(m_opened, QList<QUrl>({ QUrl::fromLocalFile(m_appData.path() + "/Help/index.html") }));
    QVERIFY(m_messages->messages.empty());
    ui->actionRelease_notes->trigger();
    ui->actionAbout_Rigging_Safety_Limits_Analysis->trigger();
    QTest::mouseClick(ui->BtuCalculator, Qt::LeftButton);
    // Still the one entry from the local help: a page that is refused never gets as far as the
    // opener.
    QCOMPARE(m_opened.size(), 1);
    // The messages come in the order of the three clicks. Release Notes has an address, so the
    // network is given as the reason; for the other two the absent address is named, although the
    // network is unreachable as well.
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_INFORMATION),
        (QStringList { "Unable to open the Release Notes Link: the network cannot be reached.",
            "Unable to open the Rigging Safety Limits Analysis Link: no web address is set for it in the "
            "settings.",
            "Unable to open the BTU Calculator Link: no web address is set for it in the settings." }));
    m_messages->messages.clear();

    // No program to show the local page: the user is told where it is.
    m_openResult = false;
    ui->actionHelp_Contents->trigger();
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_WARNING),
        QStringList { "Unable to open the local Help: no program to show web pages was found.\n\nThe page is "
            + QDir::toNativeSeparators(m_appData.path() + "/Help/index.html") });
    m_messages->messages.clear();
    // From here the list is built up anew. The trigger below adds the local help page as entry 0,
    // and the two online attempts follow as entries 1 and 2.
    m_opened.clear();
    m_openResult = true;
    ui->actionHelp_Contents->trigger();

    // Online and failing: the warning, then the error of the page.
    FixedHttpServer answering("ok");
    QVERIFY(answering.listen());
    settings->SetNetworkProbeAddress(answering.address());
    m_openResult = false;
    ui->actionHelp_Contents->trigger();
    ui->actionRelease_notes->trigger();
    // Emptied before the comparisons, because a failing QCOMPARE returns at once and would leave
    // the addresses in the shared settings.
    settings->SetOnlineHelpAddress(QString());
    settings->SetReleaseNotesAddress(QString());
    // The same failure is reported differently: the help page ends in a warning, the release notes
    // in an error.
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_WARNING), QStringList { "Unable to open the Help Link" });
    QCOMPARE(MessageTexts(*m_messages, ZYN_MESSAGE_ERROR),
        QStringList { "Unable to open the Release Notes Link." });
    // mid(1) leaves out entry 0, the local help page opened before the server was started.
    QCOMPARE(m_opened.mid(1),
        QList<QUrl>({ QUrl("https://help.example.com/index.html"), QUrl("https://notes.example.com/") }));
}

void TestModesAndLinks::agreementWindow()
{
    ZynHomePage window;
    window.GetForm()->actionEULA->trigger();
    // The agreement is searched among the application's top-level windows by its type, since the
    // menu action returns no pointer to it.
    auto* agreement
        = QApplication::topLevelWidgets().isEmpty() ? nullptr : qobject_cast<ZynLicenseAgreement*>([] {
              for (QWidget* widget : QApplication::topLevelWidgets()) {
                  if (qobject_cast<ZynLicenseAgreement*>(widget))
                      return widget;
              }
              // The cast gives both return statements the type QWidget*, which a lambda with a
              // deduced return type requires.
              return static_cast<QWidget*>(nullptr);
          }());
    QVERIFY(agreement);
    QVERIFY(agreement->isVisible());
    QCOMPARE(agreement->windowTitle(), QString("Tarvek 3D End User License Agreement"));
    // The height is fixed at 410, while the width may vary from 717 to 720.
    QCOMPARE(agreement->minimumSize(), QSize(717, 410));
    QCOMPARE(agreement->maximumSize(), QSize(720, 410));
    QTextEdit* text = agreement->findChild<QTextEdit*>("licenseAgreementTextEdit");
    QVERIFY(text && text->isReadOnly() && !text->isUndoRedoEnabled());
    QVERIFY(!text->toPlainText().isEmpty());
    agreement->close();
}

int main(int argc, char** argv)
{
    // The default surface format and the sharing of contexts must be set before the QApplication
    // is constructed, as Qt applies them from there on. QTEST_MAIN would construct the application
    // itself and leave no room for these two lines.
    QSurfaceFormat::setDefaultFormat(QVTKOpenGLNativeWidget::defaultFormat());
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it.
    TestModesAndLinks test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_modesandlinks.moc"
